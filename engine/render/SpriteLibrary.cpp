#include "engine/render/SpriteLibrary.h"

#include <stdexcept>

namespace engine {
namespace {
std::map<std::string, SpriteRef>& Sprites() {
    static std::map<std::string, SpriteRef> sprites;
    return sprites;
}
std::map<std::string, std::function<SpriteRef()>>& Painters() {
    static std::map<std::string, std::function<SpriteRef()>> painters;
    return painters;
}
}  // namespace

void SpriteLibrary::Add(const std::string& name, SpriteRef sprite) {
    if (!sprite) throw std::invalid_argument("SpriteLibrary: no picture for " + name);
    sprite->name = name;
    Painters().erase(name);
    Sprites()[name] = std::move(sprite);
}

void SpriteLibrary::AddPainter(const std::string& name, std::function<SpriteRef()> paint) {
    Sprites().erase(name);
    Painters()[name] = std::move(paint);
}

bool SpriteLibrary::Has(const std::string& name) { return Sprites().count(name) || Painters().count(name); }

SpriteRef SpriteLibrary::Find(const std::string& name) {
    if (const auto it = Sprites().find(name); it != Sprites().end()) return it->second;
    const auto painter = Painters().find(name);
    if (painter == Painters().end()) return nullptr;
    const std::function<SpriteRef()> paint = std::move(painter->second);
    Painters().erase(painter);
    SpriteRef sprite = paint();
    if (sprite) Add(name, sprite);
    return sprite;
}

SpriteRef SpriteLibrary::Get(const std::string& name) {
    if (SpriteRef s = Find(name)) return s;
    throw std::out_of_range("No sprite named " + name);
}

const std::map<std::string, SpriteRef>& SpriteLibrary::All() {
    // A copy of the name: painting erases the painter's entry, key and all.
    while (!Painters().empty()) {
        const std::string name = Painters().begin()->first;
        Find(name);
    }
    return Sprites();
}

void SpriteLibrary::Clear() {
    Sprites().clear();
    Painters().clear();
}

}  // namespace engine
