/*
 * Keeps one process-wide table of 32 layer names and turns names into layer numbers and bit masks.
 */
#include "engine/LayerMask.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

void LayerMask::Define(int layer, const std::string& name) {
    if (layer >= 0 && layer < 32) Names()[static_cast<size_t>(layer)] = name;
}

int LayerMask::NameToLayer(const std::string& name) {
    // On duplicate names the lowest layer wins. An empty name is refused, since it would match the
    // first unnamed slot.
    for (size_t i = 0; i < 32; ++i)
        if (!name.empty() && Names()[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[static_cast<size_t>(layer)] : std::string();
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    int mask = 0;
    // Unknown names add nothing to the mask. "Default" and "UI" give 1 << 0 | 1 << 5 = 33.
    for (const auto& n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1 << layer;
    return mask;
}

void LayerMask::ResetToBuiltIn() {
    for (size_t i = 0; i < 32; ++i)
        if (i != 0 && i != 1 && i != 2 && i != 4 && i != 5) Names()[i].clear();
}

}  // namespace engine
