#include "engine/Uuid.h"

#include <cstdint>
#include <random>

namespace engine {

namespace {

// Identifiers must never repeat across runs, so they come from the system's entropy and not from
// the seeded gameplay source (a fixed --seed replays the same draws every run).
std::mt19937_64& IdSource() {
    thread_local std::mt19937_64 source = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    return source;
}

}  // namespace

std::string Uuid::NewV4() {
    uint8_t bytes[16];
    for (int i = 0; i < 16; i += 8) {
        const uint64_t r = IdSource()();
        for (int j = 0; j < 8; ++j) bytes[i + j] = static_cast<uint8_t>(r >> (8 * j));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static const char* kHex = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 0x0F];
    }
    return out;
}

bool Uuid::IsValidText(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < 36; ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
