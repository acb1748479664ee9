#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

// A progress bar from 0 to 1; shows a value, takes no input.
class Slider : public Graphic {
public:
    Slider() { raycastTarget = false; }

    Color backgroundColor{0.2f, 0.2f, 0.2f, 0.6f};
    Color fillColor{0.35f, 0.8f, 0.35f, 1};
    float cornerRadius = 6;  // canvas units
    float padding = 2;       // canvas units between the track and the fill

    float Value() const { return value_; }
    void SetValue(float v);

    void Draw(DrawList2D& out, const Rect& rect, float scale, const Color& tint) const override;

private:
    float value_ = 0;
};

}  // namespace engine
