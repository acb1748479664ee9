#include "engine/Log.h"

#include <cstdio>

namespace engine {
namespace {
std::deque<std::string> errors;
std::vector<std::string> lines;
bool echo = true;

void Keep(const std::string& line) {
    if (lines.size() >= Log::kMaxLines) lines.erase(lines.begin(), lines.begin() + Log::kMaxLines / 2);
    lines.push_back(line);
    if (echo) std::fprintf(stderr, "%s\n", line.c_str());
}
}  // namespace

void Log::Debug(const std::string& message) { Keep("[debug] " + message); }

void Log::Error(const std::string& message) {
    errors.push_back(message);
    while (errors.size() > kMaxErrors) errors.pop_front();
    Keep("[error] " + message);
}

const std::deque<std::string>& Log::Errors() { return errors; }
const std::vector<std::string>& Log::Lines() { return lines; }
void Log::Clear() {
    errors.clear();
    lines.clear();
}
void Log::SetEcho(bool toStderr) { echo = toStderr; }

}  // namespace engine
