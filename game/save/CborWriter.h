#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace oatvale {

// Writes CBOR items straight into a byte buffer, item by item, exactly as nlohmann's to_cbor
// writes the same values (definite lengths, the shortest integer heads, floats as single
// precision), so a save written this way is the same file, byte for byte, as one written
// through a record tree.
class CborWriter {
public:
    explicit CborWriter(std::vector<uint8_t>& out) : out_(out) {}

    void Null() { out_.push_back(0xF6); }
    void Bool(bool v) { out_.push_back(v ? 0xF5 : 0xF4); }
    void Int(int64_t v);
    // A float member of the save: NaN and the infinities as half-precision specials, any other
    // value as a single-precision float.
    void Float(float v);
    void String(std::string_view s);
    void Array(size_t count) { Head(0x80, count); }
    void Map(size_t count) { Head(0xA0, count); }
    // A small tree (a surrogate's members), written as to_cbor would write it.
    void Tree(const nlohmann::ordered_json& tree);

private:
    void Head(uint8_t major, uint64_t value);
    std::vector<uint8_t>& out_;
};

}  // namespace oatvale
