/*
 * Turns parameter names into 32-bit integer ids by hashing and looks up bools, an unset one
 * reading as false.
 */
#include "engine/Animator.h"

namespace engine {

int Animator::StringToHash(const std::string& name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

bool Animator::GetBool(int id) const {
    auto it = bools_.find(id);
    return it != bools_.end() && it->second;
}

}  // namespace engine
