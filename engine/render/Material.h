#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// How a surface is drawn: named colour properties ("_Color" is the base colour), an optional
// texture and a few switches. A colour with alpha below 1 is blended over what lies behind.
class Material {
public:
    static constexpr const char* kColor = "_Color";

    explicit Material(Color color = {}) : base_(color) {}

    void SetColor(const std::string& property, Color color) {
        if (property == kColor) {
            base_ = color;
            return;
        }
        for (auto& [name, c] : others_)
            if (name == property) {
                c = color;
                return;
            }
        others_.emplace_back(property, color);
    }
    // White when the property was never set.
    Color GetColor(const std::string& property) const {
        if (property == kColor) return base_;
        const Color* c = Find(property);
        return c ? *c : Color{};
    }
    bool HasColor(const std::string& property) const {
        return property == kColor || Find(property);
    }
    Color BaseColor() const { return base_; }

    SpriteRef texture;     // multiplied with the colour; rows from the top
    bool lit = true;       // false: flat colour (markers, shadows, effects)
    bool transparent = false;  // blend even when the colour is opaque (soft-edged textures)
    bool doubleSided = false;
    int sortOrder = 0;     // among blended draws, lower first (shadows under markers under effects)
    bool onTop = false;    // never hidden by what stands in front (status bubbles over trees); give it a high sortOrder

    bool IsBlended() const { return transparent || BaseColor().a < 0.999f; }

private:
    const Color* Find(const std::string& property) const {
        for (const auto& [name, c] : others_)
            if (name == property) return &c;
        return nullptr;
    }

    // The base colour is read for every draw and nearly every material has no other: it is kept
    // apart from the rest, which are few.
    Color base_;
    std::vector<std::pair<std::string, Color>> others_;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace engine
