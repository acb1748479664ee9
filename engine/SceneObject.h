#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentCast.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

// Only declared here, since Scene.h includes this header.
class Scene;

// A node of the scene tree: name, tag, layer, active flag, transform, ordered children and
// components. Children and components are owned by their object; the scene owns the roots.
class SceneObject : public Object {
public:
    // Joins no list and leaves parent_ null; whoever constructs the object has to link it into the
    // tree.
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    void SetLayerRecursively(int layer);

    // The object's own switch, which can be true while an ancestor is off; ActiveInHierarchy also
    // takes the ancestors into account.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene& GetScene() const { return scene_; }

    // Hierarchy.
    SceneObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    size_t ChildCount() const { return children_.size(); }
    // Throws std::out_of_range when index is not below ChildCount().
    SceneObject* Child(size_t index) const { return children_.at(index).get(); }
    SceneObject* CreateChild(std::string name);
    // Moves this object under newParent (nullptr: a scene root). Keeps the world pose when asked.
    void SetParent(SceneObject* newParent, bool keepWorldPose = true);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    void SetSiblingIndex(size_t index);
    size_t SiblingIndex() const;
    bool IsDescendantOf(const SceneObject& ancestor) const;
    // A direct child by name, or a descendant by "A/B/C".
    SceneObject* Find(std::string_view path) const;
    SceneObject* FindDescendant(std::string_view name) const;
    std::string Path() const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        // The raw pointer is taken before ownership moves into Attach. It is returned after the
        // scene has been notified, and stays valid only as long as this object keeps the
        // component.
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    // The first match in attach order, or null. Neither the object's active state nor the
    // component's enabled state is looked at.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
        return out;
    }
    // Self first, then descendants depth-first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search of its whole branch, as everything below it is
        // inactive too.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Starts with this object itself and climbs to the root, ignoring active flags.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // World bounds: the object's own colliders, else its own renderers, else its descendants'.
    std::optional<Bounds> WorldBounds() const;

private:
    // The scene needs the private links and the active refresh; in return this class is a friend
    // of Scene and edits its root list when an object moves to or from the top.
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    // Appends to one shared vector all the way down, so no lists are merged. An object's
    // components come before those of its children, the order Scene::ActiveComponentsUnder
    // reproduces by sorting.
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
        for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    Scene& scene_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool queuedForDestroy_ = false;  // in the destruction pass under way
    size_t freeSlot_ = 0;            // 1 + its place in that pass's order of freeing, when topmost
    Transform transform_;
    // Null for a scene root.
    SceneObject* parent_ = nullptr;
    // The vector order is the sibling order, and so the order of every walk.
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
