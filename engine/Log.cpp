/*
 * Keeps log lines in memory and copies them to stderr and to an optional file. Debug and Error add
 * a prefix and pass the line to Keep; Error also stores the bare message in its own bounded list.
 */
#include "engine/Log.h"

#include <cstdio>

#include "engine/io/FileStore.h"

namespace engine {
namespace {
std::deque<std::string> errors;
std::vector<std::string> lines;
bool echo = true;
bool echoDebug = true;
std::FILE* file = nullptr;

void Keep(const std::string& line, bool isError) {
    // Drops the oldest 2500 lines in one go, so the shift of a full vector comes once per 2500
    // lines rather than with each new one.
    if (lines.size() >= Log::kMaxLines) lines.erase(lines.begin(), lines.begin() + Log::kMaxLines / 2);
    lines.push_back(line);
    if (echo && (isError || echoDebug)) std::fprintf(stderr, "%s\n", line.c_str());
    if (file) {
        std::fputs(line.c_str(), file);
        std::fputc('\n', file);
    }
}
}  // namespace

void Log::Debug(const std::string& message) { Keep("[debug] " + message, false); }

void Log::Error(const std::string& message) {
    errors.push_back(message);
    while (errors.size() > kMaxErrors) errors.pop_front();
    Keep("[error] " + message, true);
}

void Log::SetEchoDebug(bool toStderr) { echoDebug = toStderr; }

void Log::OpenFile(const std::string& path) {
    CloseFile();
    file = FileStore::Current().OpenEmptied(path);
    if (!file) return;
    // Line by line, so a crash keeps everything up to it.
    std::setvbuf(file, nullptr, _IOLBF, 4096);
}

void Log::CloseFile() {
    if (file) std::fclose(file);
    // Keep tests this pointer before it writes, so it must not outlive the stream.
    file = nullptr;
}

const std::deque<std::string>& Log::Errors() { return errors; }
const std::vector<std::string>& Log::Lines() { return lines; }
void Log::Clear() {
    errors.clear();
    lines.clear();
}
void Log::SetEcho(bool toStderr) { echo = toStderr; }

}  // namespace engine
