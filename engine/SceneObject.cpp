/*
 * Implements how a scene object keeps its place in the tree, passes its active state down, finds
 * others by name and measures itself. Reordering and reparenting work on one owning list, the
 * parent's children or the scene's roots when there is no parent. Switching an object or moving it
 * under another parent ends in RefreshActiveInHierarchy, which carries the new state downwards and
 * tells the scene. These edits also raise the scene's structure version, so answers cached against
 * it go stale.
 */
#include "engine/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Collider.h"
#include "engine/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

// The explicit clears fix the order: left to the language, members go in reverse order of
// declaration, which would drop components_ before children_.
SceneObject::~SceneObject() {
    // Children first, then own components, mirroring creation.
    children_.clear();
    components_.clear();
}

void SceneObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (auto& child : children_) child->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Marked even when a switched-off ancestor keeps the hierarchy state as it was, because
    // activeSelf_ itself has changed.
    scene_.MarkStructureChanged();  // hit tests and layouts skip switched-off objects themselves
    RefreshActiveInHierarchy();
}

// Recomputes the cached flag from the own switch and the parent's cached flag, so a parent must be
// refreshed before its children. An unchanged result ends the descent, since descendants depend on
// the ancestors only through this flag.
void SceneObject::RefreshActiveInHierarchy() {
    const bool now = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    scene_.OnActiveChanged(*this);
    // Goes by index because the scene is notified along the way, and a child added then could
    // reallocate the vector under an iterator.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveInHierarchy();
}

SceneObject* SceneObject::CreateChild(std::string name) { return scene_.CreateObject(std::move(name), this); }

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // Checked before anything moves, so a throw leaves the tree as it was. A loop would make
    // objects own each other and the walks up parent_ endless.
    if (newParent && (newParent == this || newParent->IsDescendantOf(*this)))
        throw std::runtime_error("Cannot parent " + name_ + " under its own descendant");
    // The world pose has to be read while the old parent chain is still in place.
    const vec3 worldPos = transform_.Position();
    const quat worldRot = transform_.Rotation();
    const vec3 worldScale = transform_.LossyScale();

    auto& from = parent_ ? parent_->children_ : scene_.roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is taken out first; erasing the entry while it still held the pointer would delete
    // this object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    (newParent ? newParent->children_ : scene_.roots_).push_back(std::move(self));
    transform_.MarkChanged();  // the world pose now follows another chain
    scene_.MarkStructureChanged();

    if (keepWorldPose) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        const vec3 parentScale = newParent ? newParent->GetTransform().LossyScale() : vec3(1);
        // Local scale is what remains after the new parent's: a world scale of 6 under a parent
        // scaled by 2 becomes 3.
        transform_.SetLocalScale(worldScale / parentScale);
    }
    // Comes last, so whatever reacts to the switch finds the object in its new place with its
    // final pose.
    RefreshActiveInHierarchy();
}

// The index counts positions after this object has been taken out. With A, B, C, moving A to 1
// gives B, A, C; moving it to 5 is clamped to 2 and gives B, C, A.
void SceneObject::SetSiblingIndex(size_t index) {
    auto& list = parent_ ? parent_->children_ : scene_.roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    scene_.MarkStructureChanged();
}

// The cast gives the largest size_t, which SetSiblingIndex clamps to the end of the list.
void SceneObject::SetAsLastSibling() { SetSiblingIndex(static_cast<size_t>(-1)); }
void SceneObject::SetAsFirstSibling() { SetSiblingIndex(0); }

size_t SceneObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_.roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

// Takes one path segment per level. For "A/B", each child named A is asked for "B", and if the
// first has none the next A is tried, so duplicate names don't hide a match.
SceneObject* SceneObject::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->name_ != head) continue;
        if (slash == std::string_view::npos) return child.get();
        if (SceneObject* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Depth-first: a match deep under the first child wins over a direct second child of the same
// name. The object itself is not tested.
SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (SceneObject* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

std::string SceneObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

// The owner is set and the component listed before the scene hears of it, so it can already be
// found through its object. The reference stays good after the move because only the pointer
// changes hands.
void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& c = *component;
    if (components_.empty()) components_.reserve(4);  // most objects carry a few; fewer regrowths
    components_.push_back(std::move(component));
    scene_.OnAttached(c);
}

std::optional<Bounds> SceneObject::WorldBounds() const {
    // Colliders are what taps hit, so they win over what is drawn.
    std::optional<Bounds> own;
    // Pass 0 merges the colliders and pass 1 everything else; the second runs only if the first
    // gave no bounds.
    for (int pass = 0; pass < 2 && !own; ++pass) {
        for (const auto& c : components_) {
            if (c->IsDestroyRequested() || !c->IsEnabled()) continue;
            const bool isCollider = dynamic_cast<const Collider*>(c.get()) != nullptr;
            if ((pass == 0) != isCollider) continue;
            if (auto b = c->WorldBounds()) {
                if (own) own->Encapsulate(*b);
                else own = b;
            }
        }
    }
    if (own) return own;
    // Descendants count only when nothing on this object gave bounds. The result is empty if they
    // have none either.
    std::optional<Bounds> all;
    for (const auto& child : children_) {
        if (!child->activeInHierarchy_) continue;
        if (auto b = child->WorldBounds()) {
            if (all) all->Encapsulate(*b);
            else all = b;
        }
    }
    return all;
}

}  // namespace engine
