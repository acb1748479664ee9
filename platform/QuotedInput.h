#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// What a one-line reason quotes of the command line or a script: a huge bad token must not become a
// megabyte of stderr.
class QuotedInput {
public:
    static constexpr size_t kMaxBytes = 200;
    // The text, or its first kMaxBytes bytes (never half a UTF-8 character) and "...".
    static std::string Cut(std::string_view text);
};

}  // namespace platform
