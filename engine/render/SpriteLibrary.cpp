/*
 * Keeps pictures by name in static storage, where a name is finished, waiting with its painter, or
 * in the batch a worker is painting. Find moves a waiting name to finished by running its painter;
 * PaintInBackground hands the waiting ones to the worker, and TakePainted brings the results back.
 * The maps have no lock, so calls belong on one thread; the worker touches only its own painters.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <future>
#include <stdexcept>
#include <utility>
#include <vector>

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
// The pictures a worker is painting, in its order, and what it will hand over.
struct Background {
    // Entry i names picture i of the result, so both must keep the same order.
    std::vector<std::string> names;
    std::future<std::vector<SpriteRef>> painted;
};
Background& Painting() {
    static Background background;
    return background;
}
// Takes what the worker painted (waiting for it); a name added or given a new painter meanwhile
// keeps its newer picture.
void TakePainted() {
    Background& b = Painting();
    // Getting the result leaves the future invalid, so a batch is taken once and later calls
    // return here without waiting.
    if (!b.painted.valid()) return;
    const std::vector<SpriteRef> sprites = b.painted.get();
    const std::vector<std::string> names = std::move(b.names);
    b.names.clear();
    for (size_t i = 0; i < names.size(); ++i)
        if (sprites[i] && !Sprites().count(names[i]) && !Painters().count(names[i])) {
            sprites[i]->name = names[i];
            Sprites()[names[i]] = sprites[i];
        }
}
bool BeingPainted(const std::string& name) {
    const auto& names = Painting().names;
    return std::find(names.begin(), names.end(), name) != names.end();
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

void SpriteLibrary::PaintInBackground() {
    // An earlier batch is taken in first, since there is room for one only and its names must not
    // mix with the new ones.
    TakePainted();
    if (Painters().empty()) return;
    std::vector<std::function<SpriteRef()>> painters;
    Background& b = Painting();
    for (auto& [name, paint] : Painters()) {
        b.names.push_back(name);
        painters.push_back(std::move(paint));
    }
    Painters().clear();
    // The painters paint on canvases of their own and touch nothing shared.
    b.painted = std::async(std::launch::async, [painters = std::move(painters)] {
        std::vector<SpriteRef> sprites;
        for (const auto& paint : painters) sprites.push_back(paint());
        return sprites;
    });
}

bool SpriteLibrary::Has(const std::string& name) {
    return Sprites().count(name) || Painters().count(name) || BeingPainted(name);
}

SpriteRef SpriteLibrary::Find(const std::string& name) {
    if (const auto it = Sprites().find(name); it != Sprites().end()) return it->second;
    // This waits for the whole batch, not just the one picture. The name may still be missing
    // afterwards, if its painter gave none or a newer painter was set, so the search goes on
    // below.
    if (BeingPainted(name)) {
        TakePainted();
        if (const auto it = Sprites().find(name); it != Sprites().end()) return it->second;
    }
    const auto painter = Painters().find(name);
    if (painter == Painters().end()) return nullptr;
    // Taken out before it runs, so a painter runs once even if it gives no picture, and one that
    // asks for its own name gets none instead of calling itself forever.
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
    TakePainted();
    // A copy of the name: painting erases the painter's entry, key and all.
    while (!Painters().empty()) {
        const std::string name = Painters().begin()->first;
        // Removes the entry even when no picture comes of it, so the loop ends.
        Find(name);
    }
    return Sprites();
}

void SpriteLibrary::Clear() {
    // Waits for the worker first, or its pictures would turn up after the clearing.
    TakePainted();
    Sprites().clear();
    Painters().clear();
}

}  // namespace engine
