#pragma once

namespace oatvale {

// Registers every model template (names in ModelNames.h) in engine::TemplateLibrary and the item
// icons and shared pictures in engine::SpriteLibrary. Needs no GPU. Safe to call again.
void RegisterModels();

}  // namespace oatvale
