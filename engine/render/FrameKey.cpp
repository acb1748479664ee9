/*
 * Feeds everything that shapes a frame through one running hash, in a fixed order, so reordering
 * draws also changes the key. Textures and meshes count by identity and version, not by content,
 * so an edit in place shows only if the version changes.
 */
#include "engine/render/FrameKey.h"

#include <cstring>
#include <string>

namespace engine {
namespace {

// FNV-1a over bytes, 64 bits: collisions between two consecutive frames are out of reach.
class Digest {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void Plain(const T& v) {
        // Hashes raw memory, so T needs to be free of padding, whose bytes may differ between
        // equal values.
        Bytes(&v, sizeof v);
    }
    void Text(const std::string& s) {
        // The length goes first so that neighbouring texts cannot run together: "ab", "c" differs
        // from "a", "bc".
        Plain(s.size());
        Bytes(s.data(), s.size());
    }
    void Colour(const Color& c) { Plain(c); }
    uint64_t Value() const { return value_; }

private:
    uint64_t value_ = 14695981039346656037ull;
};

}  // namespace

uint64_t FrameKey::Take(const View& view, const RenderList& world, const DrawList2D& interface) {
    Digest d;
    taking_.clear();
    auto sprite = [&](const SpriteRef& s) {
        d.Plain(s.get());
        if (!s) return;
        d.Plain(s->version);
        taking_.push_back(s);
    };
    d.Plain(view.width);
    d.Plain(view.height);
    d.Plain(view.hasCamera);
    if (view.hasCamera) {
        d.Plain(view.view);
        d.Plain(view.projection);
        d.Colour(view.background);
    }
    for (const auto* items : {&world.Opaque(), &world.Blended()}) {
        // The count marks where each list ends, so a draw moving from opaque to blended changes
        // the key.
        d.Plain(items->size());
        for (const DrawItem& item : *items) {
            d.Plain(item.mesh->Id());
            d.Plain(item.mesh->version);
            const Material& m = *item.material;
            d.Colour(m.BaseColor());
            d.Plain(m.lit);
            d.Plain(m.transparent);
            d.Plain(m.doubleSided);
            d.Plain(m.sortOrder);
            d.Plain(m.onTop);
            d.Plain(item.model);
            d.Plain(item.inView);
            sprite(item.texture);
        }
    }
    d.Plain(interface.Commands().size());
    for (const DrawCommand2D& c : interface.Commands()) {
        d.Plain(c.kind);
        d.Plain(c.rect);
        d.Colour(c.color);
        d.Plain(c.cornerRadius);
        sprite(c.sprite);
        d.Text(c.text);
        d.Plain(c.fontSize);
        d.Plain(c.align);
        d.Plain(c.bold);
        d.Plain(c.hasClip);
        // An unused clip cannot affect the picture, so its value is left out.
        if (c.hasClip) d.Plain(c.clip);
    }
    // Last frame's textures stay held until this frame's are collected, so no new one could have
    // reused their addresses.
    held_.swap(taking_);
    return d.Value();
}

}  // namespace engine
