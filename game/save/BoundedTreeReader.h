#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string_view>

namespace oatvale {

// Reads CBOR or JSON into a tree without trusting the input: nesting is capped (the parser
// recurses per level, so deep input would overflow the stack), byte strings and duplicate members
// are refused, and every failure is a SaveFormatError naming the JSON path where it happened.
class BoundedTreeReader {
public:
    static constexpr size_t kMaxDepth = 8;

    static nlohmann::ordered_json ReadCbor(std::span<const uint8_t> bytes);
    static nlohmann::ordered_json ReadJson(std::string_view text);
};

}  // namespace oatvale
