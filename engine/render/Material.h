#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// How a surface is drawn: named colour properties ("_Color" is the base colour), an optional
// texture and a few switches. A colour with alpha below 1 is blended over what lies behind.
class Material {
public:
    static constexpr const char* kColor = "_Color";

    explicit Material(Color color = {}) { colors_[kColor] = color; }

    void SetColor(const std::string& property, Color color) { colors_[property] = color; }
    // White when the property was never set.
    Color GetColor(const std::string& property) const {
        const auto it = colors_.find(property);
        return it == colors_.end() ? Color{} : it->second;
    }
    bool HasColor(const std::string& property) const { return colors_.count(property) != 0; }
    Color BaseColor() const { return GetColor(kColor); }

    SpriteRef texture;     // multiplied with the colour; rows from the top
    bool lit = true;       // false: flat colour (markers, shadows, effects)
    bool transparent = false;  // blend even when the colour is opaque (soft-edged textures)
    bool doubleSided = false;
    int sortOrder = 0;     // among blended draws, lower first (shadows under markers under effects)
    bool onTop = false;    // never hidden by what stands in front (status bubbles over trees); give it a high sortOrder

    bool IsBlended() const { return transparent || BaseColor().a < 0.999f; }

private:
    std::map<std::string, Color> colors_;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace engine
