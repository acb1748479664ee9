#include "engine/render/SpriteLibrary.h"

#include <stdexcept>

namespace engine {
namespace {
std::map<std::string, SpriteRef>& Sprites() {
    static std::map<std::string, SpriteRef> sprites;
    return sprites;
}
}  // namespace

void SpriteLibrary::Add(const std::string& name, SpriteRef sprite) {
    if (!sprite) throw std::invalid_argument("SpriteLibrary: no picture for " + name);
    sprite->name = name;
    Sprites()[name] = std::move(sprite);
}

SpriteRef SpriteLibrary::Find(const std::string& name) {
    const auto it = Sprites().find(name);
    return it == Sprites().end() ? nullptr : it->second;
}

SpriteRef SpriteLibrary::Get(const std::string& name) {
    if (SpriteRef s = Find(name)) return s;
    throw std::out_of_range("No sprite named " + name);
}

const std::map<std::string, SpriteRef>& SpriteLibrary::All() { return Sprites(); }
void SpriteLibrary::Clear() { Sprites().clear(); }

}  // namespace engine
