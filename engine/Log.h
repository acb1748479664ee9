#pragma once
#include <deque>
#include <string>
#include <vector>

namespace engine {

// Developer log. Errors are also kept (the last 100) for the state dump and tests.
class Log {
public:
    static void Debug(const std::string& message);
    static void Error(const std::string& message);

    static const std::deque<std::string>& Errors();
    static const std::vector<std::string>& Lines();
    static void Clear();
    static void SetEcho(bool toStderr);
    // Debug lines on the console too (errors always go there while echo is on).
    static void SetEchoDebug(bool toStderr);
    // Every line also goes to this file, emptied first; a file that cannot be opened, or that is
    // a link or not a regular file, is skipped.
    static void OpenFile(const std::string& path);
    static void CloseFile();

    static constexpr size_t kMaxErrors = 100;
    static constexpr size_t kMaxLines = 5000;
};

}  // namespace engine
