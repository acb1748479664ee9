#pragma once
#include <initializer_list>
#include <string>

namespace engine {

// Named physics and drawing layers (0..31). The interface layer is number 5, "UI".
class LayerMask {
public:
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kInterface = 5;
    static constexpr int kEverything = ~0;

    static void Define(int layer, const std::string& name);
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string> names);
    static bool Contains(int mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }
    static void ResetToBuiltIn();
};

}  // namespace engine
