/*
 * Shortens text for messages, stepping back over UTF-8 continuation bytes so the cut falls between
 * two characters.
 */
#include "platform/QuotedInput.h"

namespace platform {

std::string QuotedInput::Cut(std::string_view text) {
    if (text.size() <= kMaxBytes) return std::string(text);
    size_t end = kMaxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "...";
}

}  // namespace platform
