#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/ComponentCast.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"

namespace engine {

class Collider;
class PhysicsBody;

// The loaded scene: root objects, the component tick lists, routines and the end-of-frame
// destruction queue. The frame order is in Component.h; Engine::RunFrame drives the phases.
class Scene {
public:
    using Builder = std::function<void(Scene&)>;

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // The instance is named after the template followed by "(Clone)".
    SceneObject* Instantiate(const Template& t, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const Template& t, const vec3& position, const quat& rotation,
                             SceneObject* parent = nullptr);
    // Building ahead: an instance of t made now, switched off and outside the hierarchy (no walk,
    // find or dump sees it, no creation hook runs), which the next Instantiate of t at the root
    // takes instead of building one. Its hooks run then, in the order a fresh build runs them.
    void Prepare(const Template& t);
    size_t PreparedCount(const Template& t) const;

    // Takes effect at the end of the frame.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);

    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
    // A name finds the first active object of that name anywhere; "A/B/C" walks from a root A.
    SceneObject* Find(std::string_view path) const;
    void ForEachObject(const std::function<void(SceneObject&)>& visit) const;

    // Every live component of type T on an active object, in hierarchy order.
    template <class T>
    std::vector<T*> FindComponentsOfType(bool includeInactive = false) const {
        // The components are indexed by their class as they are attached, so a type with at most
        // one instance (every manager) is answered without walking the scene.
        Component* only = nullptr;
        switch (CountCandidates<T>(only)) {
            case 0: return {};
            case 1: {
                if (!Qualifies(*only, includeInactive)) return {};
                return {ComponentCast<T>(only)};
            }
            default: break;
        }
        std::vector<T*> out;
        for (const auto& root : roots_) {
            if (root->IsDestroyRequested()) continue;
            for (T* t : root->GetComponentsInChildren<T>(includeInactive))
                if (!t->GetObject()->IsDestroyRequested()) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* FindComponentOfType() const {
        Component* only = nullptr;
        switch (CountCandidates<T>(only)) {
            case 0: return nullptr;
            case 1: return Qualifies(*only, false) ? ComponentCast<T>(only) : nullptr;
            default: break;
        }
        for (const auto& root : roots_)
            if (!root->IsDestroyRequested())
                if (T* t = FirstInChildren<T>(*root)) return t;
        return nullptr;
    }

    // Scene 0: the builder that assembles it (no creation hook runs until it is done), and the
    // reload that destroys everything and builds it again at the start of the next frame.
    void SetBuilder(Builder builder) { builder_ = std::move(builder); }
    bool HasBuilder() const { return static_cast<bool>(builder_); }
    void Build();
    void RequestReload() { reloadRequested_ = true; }
    bool ReloadRequested() const { return reloadRequested_; }
    // Carries out a requested reload; Engine::RunFrame calls it before the frame's first starts.
    void ReloadIfRequested();
    int LoadCount() const { return loadCount_; }

    // Frame phases, in the order Engine::RunFrame calls them.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunRoutines();
    void RunLateUpdate();
    void EndFrame();
    void SendApplicationPause(bool paused);

    // Routines (see Routine.h).
    void StartRoutine(Component& owner, Routine routine);
    void StopRoutines(const Component& owner);
    size_t RoutineCount() const { return routines_.size(); }

    // Physics registry, kept by colliders and bodies as they are enabled and disabled.
    const std::vector<Collider*>& Colliders() const { return colliders_; }
    const std::vector<PhysicsBody*>& Bodies() const { return bodies_; }
    void RegisterCollider(Collider* c);
    void UnregisterCollider(Collider* c);
    void RegisterBody(PhysicsBody* b);
    void UnregisterBody(PhysicsBody* b);

    size_t ComponentCount() const { return components_.size(); }

    // Changes whenever the tree changes shape: an object or component added, destroyed, switched
    // on or off, or moved to another place in the tree. Answers cached for a frame (the widget hit
    // test) are good while it stays the same. Serial tells scenes apart.
    uint64_t StructureVersion() const { return structureVersion_; }
    uint64_t Serial() const { return serial_; }
    void MarkStructureChanged() { ++structureVersion_; }

    // Every live component of type T, active or not (those of prepared instances too), in no
    // particular order; from the class index, without walking the scene.
    template <class T>
    std::vector<T*> ComponentsOfTypeUnordered() const {
        Component* only = nullptr;
        std::vector<T*> out;
        out.reserve(CountCandidates<T>(only));
        for (const ClassEntry* entry : MatchFor(typeid(T)).matching)
            for (Component* c : entry->components)
                if (!c->IsDestroyRequested()) out.push_back(ComponentCast<T>(c));
        return out;
    }

    // The components of type T on root and its descendants that are active in the hierarchy, in
    // the order GetComponentsInChildren lists them, found through the class index rather than by
    // walking everything under root.
    template <class T>
    std::vector<T*> ActiveComponentsUnder(const SceneObject& root) const {
        std::vector<T*> found = ComponentsOfTypeUnordered<T>();
        std::erase_if(found, [&](const T* c) {
            const SceneObject* object = c->GetObject();
            return !object->ActiveInHierarchy() || (object != &root && !object->IsDescendantOf(root));
        });
        if (found.size() < 2) return found;
        // A key is the path from root: at each object, its components (by their index) come
        // before its children (after every component index). All keys share one buffer.
        std::vector<size_t> keys;
        std::vector<std::pair<size_t, size_t>> spans;  // into keys: first, end
        spans.reserve(found.size());
        for (const T* c : found) {
            const size_t first = keys.size();
            const auto& own = c->GetObject()->Components();
            keys.push_back(static_cast<size_t>(
                std::find_if(own.begin(), own.end(), [&](const auto& o) { return o.get() == c; }) - own.begin()));
            for (const SceneObject* at = c->GetObject(); at != &root; at = at->Parent())
                keys.push_back(at->Parent()->Components().size() + at->SiblingIndex());
            std::reverse(keys.begin() + static_cast<std::ptrdiff_t>(first), keys.end());
            spans.emplace_back(first, keys.size());
        }
        std::vector<size_t> order(found.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const auto at = [&](size_t i) { return keys.begin() + static_cast<std::ptrdiff_t>(i); };
            return std::lexicographical_compare(at(spans[a].first), at(spans[a].second), at(spans[b].first),
                                                at(spans[b].second));
        });
        std::vector<T*> out;
        out.reserve(found.size());
        for (size_t i : order) out.push_back(found[i]);
        return out;
    }

private:
    friend class SceneObject;
    friend class Component;
    struct RunningRoutine {
        Ref<Component> owner;
        Routine::Handle handle;
    };

    void OnAttached(Component& c);
    void WakePending();
    void Awaken(Component& c);
    void NotifyEnabled(Component& c);
    void NotifyDisabled(Component& c);
    void OnActiveChanged(SceneObject& object);
    void ResumeRoutine(RunningRoutine& r);
    void FlushDestroyed();
    void DestroyAllNow();
    void MarkDestroyed(SceneObject& object);
    void CollectHierarchy(SceneObject& object, std::vector<Component*>& out);
    template <class Fn>
    void Call(Component& c, Fn&& hook, const char* hookName);

    // Live components by their most derived class, and for each class asked about, which of
    // those classes are (or derive from) it. Entries are never removed, so pointers stay valid.
    struct ClassEntry {
        std::vector<Component*> components;
    };
    struct ClassMatch {
        size_t classesSeen = 0;
        std::vector<const ClassEntry*> matching;
        std::vector<const ClassEntry*> undecided;  // had no instance to test when last seen
    };
    template <class T>
    size_t CountCandidates(Component*& only) const;
    // The first component FindComponentsOfType would list under o, without listing the rest.
    template <class T>
    static T* FirstInChildren(const SceneObject& o) {
        if (!o.ActiveInHierarchy()) return nullptr;
        if (!o.IsDestroyRequested())
            for (const auto& c : o.Components())
                if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyRequested()) return t;
        for (const auto& child : o.Children())
            if (T* t = FirstInChildren<T>(*child)) return t;
        return nullptr;
    }
    // What a walk of the scene would accept.
    bool Qualifies(const Component& c, bool includeInactive) const;
    SceneObject* TakePrepared(const Template& t);
    void IndexAttached(Component& c);
    ClassEntry& EntryFor(const std::type_info& type);
    ClassMatch& MatchFor(const std::type_info& type) const;
    void UnindexDestroyed(const std::vector<Component*>& dying);

    std::vector<std::unique_ptr<SceneObject>> roots_;
    struct PreparedInstance {
        // By address and name: a template that went may leave its address to another.
        const Template* made;
        std::string name;
        SceneObject* root;             // a child of staging_
        std::vector<Component*> wake;  // in the order a fresh build would wake them
    };
    std::unique_ptr<SceneObject> staging_;  // switched off, in no list of the scene
    std::vector<PreparedInstance> prepared_;
    static bool IsReadyFor(const PreparedInstance& p, const Template& t);
    std::vector<Component*> components_;
    std::vector<std::unique_ptr<ClassEntry>> classes_;
    std::unordered_map<std::type_index, ClassEntry*> classIndex_;
    mutable std::unordered_map<std::type_index, ClassMatch> classMatches_;
    // The same, by the type_info's address: hashing a type_index hashes the class name. A class
    // with two type_infos (one per shared library) reaches its one entry through either.
    std::unordered_map<const std::type_info*, ClassEntry*> classByAddress_;
    mutable std::unordered_map<const std::type_info*, ClassMatch*> matchByAddress_;
    std::vector<Component*> pendingStart_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<RunningRoutine> routines_;
    std::vector<Collider*> colliders_;
    std::vector<PhysicsBody*> bodies_;
    int buildDepth_ = 0;
    uint64_t structureVersion_ = 0;
    uint64_t serial_;
    static inline uint64_t lastSerial_ = 0;
    std::vector<Component*> pendingAwake_;
    Builder builder_;
    bool reloadRequested_ = false;
    int loadCount_ = 0;
};

template <class T>
size_t Scene::CountCandidates(Component*& only) const {
    ClassMatch& m = MatchFor(typeid(T));
    auto decide = [&](const ClassEntry* entry) {
        if (entry->components.empty()) m.undecided.push_back(entry);
        else if (dynamic_cast<T*>(entry->components.front())) m.matching.push_back(entry);
    };
    if (!m.undecided.empty()) {
        std::vector<const ClassEntry*> again;
        again.swap(m.undecided);
        for (const ClassEntry* entry : again) decide(entry);
    }
    for (; m.classesSeen < classes_.size(); ++m.classesSeen) decide(classes_[m.classesSeen].get());
    size_t count = 0;
    for (const ClassEntry* entry : m.matching) {
        if (!entry->components.empty()) only = entry->components.front();
        count += entry->components.size();
    }
    return count;
}

}  // namespace engine
