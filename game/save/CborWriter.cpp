/*
 * Encodes values as CBOR, appending big-endian bytes to the caller's buffer. Head builds the first
 * byte and length of integers, strings, arrays and maps, and Tree walks a JSON tree through the
 * same methods. An array or map head only announces a count, so the caller has to write exactly
 * that many items, or key and value pairs, after it.
 */
#include "game/save/CborWriter.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace oatvale {

// major is the major type already shifted into the top three bits, such as 0x60 for text. Values
// up to 23 fit in the first byte; 500 with major 0 becomes 19 01 F4.
void CborWriter::Head(uint8_t major, uint64_t value) {
    if (value <= 0x17) {
        out_.push_back(static_cast<uint8_t>(major + value));
        return;
    }
    int bytes = 8;
    uint8_t extra = 0x1B;
    if (value <= 0xFF) bytes = 1, extra = 0x18;
    else if (value <= 0xFFFF) bytes = 2, extra = 0x19;
    else if (value <= 0xFFFFFFFFu) bytes = 4, extra = 0x1A;
    out_.push_back(static_cast<uint8_t>(major + extra));
    for (int i = bytes - 1; i >= 0; --i) out_.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void CborWriter::Int(int64_t v) {
    // CBOR stores a negative v as -1 - v, so -500 becomes 499, or 39 01 F3; even the lowest
    // int64_t does not overflow this way.
    if (v >= 0) Head(0x00, static_cast<uint64_t>(v));
    else Head(0x20, static_cast<uint64_t>(-1 - v));
}

namespace {
// memcpy rather than std::bit_cast: the web build's standard library has no bit_cast yet.
template <typename Bits, typename Value>
Bits BitsOf(Value v) {
    static_assert(sizeof(Bits) == sizeof(Value));
    Bits bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
}  // namespace

void CborWriter::Float(float v) {
    if (std::isnan(v)) {
        out_.insert(out_.end(), {0xF9, 0x7E, 0x00});
        return;
    }
    if (std::isinf(v)) {
        out_.insert(out_.end(), {0xF9, static_cast<uint8_t>(v > 0 ? 0x7C : 0xFC), 0x00});
        return;
    }
    const uint32_t bits = BitsOf<uint32_t>(v);
    out_.push_back(0xFA);
    for (int i = 3; i >= 0; --i) out_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void CborWriter::String(std::string_view s) {
    Head(0x60, s.size());
    out_.insert(out_.end(), s.begin(), s.end());
}

void CborWriter::Tree(const nlohmann::ordered_json& tree) {
    using V = nlohmann::ordered_json::value_t;
    switch (tree.type()) {
        case V::null: Null(); return;
        case V::boolean: Bool(tree.get<bool>()); return;
        case V::number_integer: Int(tree.get<int64_t>()); return;
        case V::number_unsigned: Head(0x00, tree.get<uint64_t>()); return;
        case V::number_float: {
            const double d = tree.get<double>();
            // The range test comes before the cast, because a double outside float's range has no
            // defined conversion. 0.5 survives the round trip and takes five bytes; 0.1 does not
            // and takes nine.
            if (std::isnan(d) || std::isinf(d) ||
                (d >= std::numeric_limits<float>::lowest() && d <= std::numeric_limits<float>::max() &&
                 static_cast<double>(static_cast<float>(d)) == d)) {
                Float(static_cast<float>(d));
                return;
            }
            const uint64_t bits = BitsOf<uint64_t>(d);
            out_.push_back(0xFB);
            for (int i = 7; i >= 0; --i) out_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
            return;
        }
        case V::string: String(tree.get_ref<const std::string&>()); return;
        case V::array:
            Array(tree.size());
            for (const auto& element : tree) Tree(element);
            return;
        case V::object:
            Map(tree.size());
            for (const auto& [key, value] : tree.items()) {
                String(key);
                Tree(value);
            }
            return;
        default: throw std::logic_error("a save member has no CBOR form here");
    }
}

}  // namespace oatvale
