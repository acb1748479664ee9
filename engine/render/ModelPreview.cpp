/*
 * Asks the installed backend for a template's picture and answers a plain square when there is no
 * backend or when it answers null, so callers of Render always get a sprite.
 */
#include "engine/render/ModelPreview.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Template.h"

namespace engine {
namespace {
// The static is built on first use, so SetBackend works even while other static objects are still
// being set up.
ModelPreview::Backend& CurrentBackend() {
    static ModelPreview::Backend backend;
    return backend;
}
// Clamped first, so that out-of-range values cannot wrap round; 0.5 becomes 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

SpriteRef ModelPreview::Render(const Template& t, Color background, int size) {
    if (CurrentBackend()) {
        if (SpriteRef s = CurrentBackend()(t, background, size)) return s;
    } else {
        Log::Debug("ModelPreview: no renderer, " + t.Name() + " is drawn as its plain background");
    }
    return Plain("Preview_" + t.Name(), background, size);
}

void ModelPreview::SetBackend(Backend backend) { CurrentBackend() = std::move(backend); }
bool ModelPreview::HasBackend() { return static_cast<bool>(CurrentBackend()); }

SpriteRef ModelPreview::Plain(const std::string& name, Color background, int size) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    // A size of 0 or less gives one pixel.
    s->width = s->height = std::max(size, 1);
    s->rgba.resize(size_t(s->width) * size_t(s->height) * 4);
    const uint8_t px[4] = {Byte(background.r), Byte(background.g), Byte(background.b), Byte(background.a)};
    for (size_t i = 0; i < s->rgba.size(); i += 4) std::copy(px, px + 4, s->rgba.begin() + long(i));
    return s;
}

}  // namespace engine
