/*
 * Makes interface pictures on request and keeps them in the sprite library under a "Ui_" name,
 * where later calls find them before drawing anything.
 */
#include "game/ui/InterfaceSprites.h"

#include "engine/TemplateLibrary.h"
#include "engine/render/ModelPreview.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteLibrary.h"

namespace oatvale {

engine::SpriteRef InterfaceSprites::ReadyBubble() {
    static const std::string name = "Ui_ReadyBubble";
    if (engine::SpriteRef s = engine::SpriteLibrary::Find(name)) return s;
    constexpr int size = 128;
    engine::PixelCanvas canvas(size, size);
    engine::PixelCanvas::Style style(engine::PixelCanvas::Paint::Solid({1, 1, 1, 0.96f}), {0.55f, 0.45f, 0.30f, 0.9f}, 4);
    // The radius is 64 - 4 = 60, leaving a 4-pixel margin to the edges of the canvas.
    canvas.Circle({size * 0.5f, size * 0.5f}, size * 0.5f - 4, style);
    engine::SpriteRef sprite = canvas.ToSprite(name);
    engine::SpriteLibrary::Add(name, sprite);
    return sprite;
}

engine::SpriteRef InterfaceSprites::ModelPicture(const std::string& modelTemplate, const std::string& fallbackSprite) {
    const std::string name = "Ui_Picture_" + modelTemplate;
    if (engine::SpriteRef s = engine::SpriteLibrary::Find(name)) return s;
    const engine::Template* t = engine::TemplateLibrary::Find(modelTemplate);
    // The fallback is not stored under the model's name, so a later call can still render the real
    // picture once the template and a renderer are there.
    if (!t || !engine::ModelPreview::HasBackend()) return engine::SpriteLibrary::Find(fallbackSprite);
    engine::SpriteRef sprite = engine::ModelPreview::Render(*t, {0, 0, 0, 0});
    if (sprite) engine::SpriteLibrary::Add(name, sprite);
    return sprite;
}

}  // namespace oatvale
