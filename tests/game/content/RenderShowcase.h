#pragma once
#include <string>
#include <vector>

#include "engine/render/DrawList2D.h"

namespace engine {
class Scene;
}

namespace rendertest {

// Every model name, in the order the showcase lays them out.
const std::vector<std::string>& AllModelNames();

// A farm scene with the terrain, every model on it in rows and a camera over them.
void BuildShowcase(engine::Scene& scene, float orthographicSize = 15);

// A small interface: panels, rounded buttons, English and Russian text, item icons and a
// clipped scrolling strip, as the widget layer would paint it.
void FillDemoInterface(engine::DrawList2D& out, int width, int height);

// Distinct colours and pixels that differ from `background` in an RGBA picture.
struct PictureStats {
    size_t distinctColors = 0;
    size_t changedPixels = 0;
    size_t pixels = 0;
};
PictureStats Measure(const std::vector<uint8_t>& rgba, const uint8_t background[3]);

}  // namespace rendertest
