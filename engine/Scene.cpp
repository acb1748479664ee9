/*
 * Keeps the object tree and takes its components through waking, enabling, starting, updating and
 * destruction. Objects own their children and components, while flat lists of raw pointers beside
 * the tree serve the per-frame passes, the class lookup and physics. While buildDepth_ is above
 * zero, new components wait in pendingAwake_, and WakePending wakes them when the outermost build
 * ends. Destroy only marks and queues; FlushDestroyed runs the last hooks, takes the pointers out
 * of the flat lists and only then frees the memory.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/PhysicsBody.h"
#include "engine/Time.h"

namespace engine {

// An exception ends the hook, not the pass that called it. Callers set their flags first, so an
// Awake or Start that throws still counts as done and is not tried again.
template <class Fn>
void Scene::Call(Component& c, Fn&& hook, const char* hookName) {
    try {
        hook();
    } catch (const std::exception& e) {
        Log::Error(e.what());
    } catch (...) {
        Log::Error(std::string("Unknown error in ") + hookName + " of " + c.TypeName());
    }
}

Scene::Scene() : serial_(++lastSerial_) {}

Scene::~Scene() {
    // Routine frames go first, since a suspended routine's locals may refer to objects freed
    // below. No OnDisable or OnDestroy is called from here; DestroyAllNow is the path that runs
    // them.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();  // a stopped routine leaves an empty handle until the next run
    routines_.clear();
    components_.clear();
    for (auto& entry : classes_) entry->components.clear();  // nothing is found while the tree goes
    roots_.clear();
    prepared_.clear();
    staging_.reset();
}

// The tree owns the new object; the returned pointer is borrowed. A child copies its parent's
// hierarchy state, so one made under a switched-off parent starts inactive.
SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    MarkStructureChanged();
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = owned.get();
    if (parent) {
        raw->parent_ = parent;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(owned));
    } else {
        roots_.push_back(std::move(owned));
    }
    return raw;
}

// A prepared copy serves only a request for a root, because TakePrepared hands it over without a
// parent.
SceneObject* Scene::Instantiate(const Template& t, SceneObject* parent) {
    if (!parent)
        if (SceneObject* ready = TakePrepared(t)) return ready;
    ++buildDepth_;
    SceneObject* root = CreateObject(t.Name() + "(Clone)", parent);
    try {
        t.Build(*root);
    } catch (...) {
        // Without this the depth would stay above zero and WakePending would return early from
        // then on.
        --buildDepth_;
        throw;
    }
    // Creation hooks run once the whole tree exists, so Awake can find its children.
    --buildDepth_;
    WakePending();
    return root;
}

// Traced from depth 0: it is 1 here, 2 inside the inner Instantiate and 1 again when that calls
// WakePending, which therefore returns. The pose is set, the depth drops to 0 and the last call
// wakes the tree.
SceneObject* Scene::Instantiate(const Template& t, const vec3& position, const quat& rotation, SceneObject* parent) {
    ++buildDepth_;  // pose is set before the creation hooks run
    SceneObject* root = nullptr;
    try {
        root = Instantiate(t, parent);
        root->GetTransform().SetPosition(position);
        root->GetTransform().SetRotation(rotation);
    } catch (...) {
        --buildDepth_;
        throw;
    }
    --buildDepth_;
    WakePending();
    return root;
}

void Scene::Prepare(const Template& t) {
    if (!staging_) {
        // This parent is not in roots_, so Find and ForEachObject never reach what hangs under it,
        // and its children inherit the inactive state.
        staging_ = std::make_unique<SceneObject>(*this, "Prepared");
        staging_->activeSelf_ = false;
        staging_->activeInHierarchy_ = false;
    }
    // Its components queue to be woken as in any build; the queue is then taken back for it.
    const size_t queued = pendingAwake_.size();
    ++buildDepth_;
    SceneObject* root = CreateObject(t.Name() + "(Clone)", staging_.get());
    try {
        t.Build(*root);
    } catch (...) {
        --buildDepth_;
        pendingAwake_.resize(queued);
        Destroy(root);
        throw;
    }
    --buildDepth_;
    // With 3 entries waiting before and 5 added by the build, the last 5 move to this instance and
    // the queue goes back to 3. This relies on nothing draining the queue while buildDepth_ is
    // above zero.
    std::vector<Component*> wake(pendingAwake_.begin() + static_cast<std::ptrdiff_t>(queued), pendingAwake_.end());
    pendingAwake_.resize(queued);
    prepared_.push_back({&t, t.Name(), root, std::move(wake)});
}

// The address alone is not enough, since another template may later occupy it, so the name must
// match too.
bool Scene::IsReadyFor(const PreparedInstance& p, const Template& t) {
    return p.made == &t && p.name == t.Name() && !p.root->IsDestroyRequested();
}

size_t Scene::PreparedCount(const Template& t) const {
    return static_cast<size_t>(
        std::count_if(prepared_.begin(), prepared_.end(), [&](const PreparedInstance& p) { return IsReadyFor(p, t); }));
}

SceneObject* Scene::TakePrepared(const Template& t) {
    const auto it =
        std::find_if(prepared_.begin(), prepared_.end(), [&](const PreparedInstance& p) { return IsReadyFor(p, t); });
    if (it == prepared_.end()) return nullptr;
    PreparedInstance ready = std::move(*it);
    prepared_.erase(it);
    // Switched on inside a build, so nothing wakes on the way; then woken as a fresh build is.
    ++buildDepth_;
    ready.root->SetParent(nullptr, false);
    --buildDepth_;
    pendingAwake_.insert(pendingAwake_.end(), ready.wake.begin(), ready.wake.end());
    WakePending();
    return ready.root;
}

void Scene::MarkDestroyed(SceneObject& object) {
    object.MarkDestroyRequested();
    for (auto& c : object.components_) c->MarkDestroyRequested();
    for (auto& child : object.children_) MarkDestroyed(*child);
}

// Null and repeated calls do nothing. A child marked along with its parent is turned away here if
// destroyed later, but a child destroyed before its parent leaves both queued, which
// FlushDestroyed sorts out.
void Scene::Destroy(SceneObject* object) {
    if (!object || object->IsDestroyRequested()) return;
    MarkStructureChanged();
    MarkDestroyed(*object);
    destroyQueue_.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->IsDestroyRequested()) return;
    MarkStructureChanged();
    component->MarkDestroyRequested();
    componentDestroyQueue_.push_back(component);
}

// A bare name is looked for at any depth, while a path is anchored at the roots: "B" finds a
// nested B, "A/B" only a B directly under a root A.
SceneObject* Scene::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (path.find('/') == std::string_view::npos) {
        SceneObject* found = nullptr;
        std::function<bool(SceneObject&)> walk = [&](SceneObject& o) {
            if (!o.activeInHierarchy_ || o.IsDestroyRequested()) return false;
            if (o.name_ == path) {
                found = &o;
                return true;
            }
            for (auto& child : o.children_)
                if (walk(*child)) return true;
            return false;
        };
        for (auto& root : roots_)
            if (walk(*root)) break;
        return found;
    }
    // A path: every segment must match an active object, trying siblings in order.
    std::function<SceneObject*(const std::vector<std::unique_ptr<SceneObject>>&, std::string_view)> descend =
        [&](const std::vector<std::unique_ptr<SceneObject>>& list, std::string_view rest) -> SceneObject* {
        const size_t slash = rest.find('/');
        const std::string_view head = rest.substr(0, slash);
        for (const auto& o : list) {
            if (o->name_ != head || !o->activeInHierarchy_ || o->IsDestroyRequested()) continue;
            if (slash == std::string_view::npos) return o.get();
            // A dead end falls through to the next sibling: with two roots named A where only the
            // second holds B, "A/B" is still found.
            if (SceneObject* hit = descend(o->children_, rest.substr(slash + 1))) return hit;
        }
        return nullptr;
    };
    return descend(roots_, path);
}

// Parents come before children, and inactive or doomed objects are included. Sizes are read again
// at each step, so objects that visit appends are walked too.
void Scene::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        visit(o);
        for (size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
    };
    for (size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

void Scene::Build() {
    ++loadCount_;
    // Like a template, the whole scene is built (and its settings filled in) before any creation
    // hook runs.
    ++buildDepth_;
    try {
        if (builder_) builder_(*this);
    } catch (...) {
        --buildDepth_;
        WakePending();
        throw;
    }
    --buildDepth_;
    WakePending();
}

void Scene::WakePending() {
    if (buildDepth_ > 0) return;
    std::vector<Component*> pending;
    // Swapped out because an Awake below may instantiate something, which fills and drains
    // pendingAwake_ on its own.
    pending.swap(pendingAwake_);
    // Components on inactive objects leave the queue unwoken; OnActiveChanged wakes them when the
    // object is switched on. awoken_ is tested because an earlier Awake may have caused that
    // already.
    for (Component* c : pending)
        if (!c->awoken_ && !c->IsDestroyRequested() && c->object_->activeInHierarchy_) Awaken(*c);
    // The storage goes back for the next template, so a wave of them does not grow it anew each time.
    if (pendingAwake_.empty()) {
        pending.clear();
        pendingAwake_.swap(pending);
    }
}

// --- lifecycle -------------------------------------------------------------------------------

void Scene::OnAttached(Component& c) {
    MarkStructureChanged();
    components_.push_back(&c);
    // Filed by dynamic type, so the component must be fully constructed; called from a base
    // constructor it would land under the base class.
    IndexAttached(c);
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(&c);
        return;
    }
    if (c.object_->activeInHierarchy_) Awaken(c);
}

void Scene::Awaken(Component& c) {
    // Set before the hook, so an Awake that switches its own object off and on does not run a
    // second time.
    c.awoken_ = true;
    Call(c, [&] { c.Awake(); }, "Awake");
    if (c.enabled_ && !c.IsDestroyRequested() && c.object_->activeInHierarchy_) NotifyEnabled(c);
}

void Scene::NotifyEnabled(Component& c) {
    if (c.enableNotified_) return;
    MarkStructureChanged();
    c.enableNotified_ = true;
    Call(c, [&] { c.OnEnable(); }, "OnEnable");
    // Switching off and on before the first Start queues the component twice; RunStarts skips the
    // second entry because started_ is set by then.
    if (!c.started_) pendingStart_.push_back(&c);
}

void Scene::NotifyDisabled(Component& c) {
    if (!c.enableNotified_) return;
    MarkStructureChanged();
    c.enableNotified_ = false;
    Call(c, [&] { c.OnDisable(); }, "OnDisable");
}

void Scene::OnActiveChanged(SceneObject& object) {
    MarkStructureChanged();
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.IsDestroyRequested()) continue;
        if (object.activeInHierarchy_) {
            if (buildDepth_ > 0 && !c.awoken_) continue;  // woken when the template is done
            if (!c.awoken_) Awaken(c);
            else if (c.enabled_) NotifyEnabled(c);
        } else {
            NotifyDisabled(c);
            StopRoutines(c);  // switching an object off ends its routines
        }
    }
}

void Scene::RunStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            // One switched off since it was queued is dropped, but started_ stays false, so
            // NotifyEnabled queues it again the next time.
            if (c->started_ || c->IsDestroyRequested() || !c->enableNotified_ || !c->IsActiveAndEnabled()) continue;
            c->started_ = true;
            Call(*c, [&] { c->Start(); }, "Start");
        }
        if (pendingStart_.empty()) {
            batch.clear();
            pendingStart_.swap(batch);
        }
    }
}

// The count is fixed up front, so components attached during the pass wait for the next one, and
// indexing survives the list growing. Nothing in the pass may call FlushDestroyed, which could
// shorten the list below n.
void Scene::RunFixedUpdate() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c->wantsFixedUpdate_ || !c->started_ || !c->enabled_ || !c->object_->activeInHierarchy_ ||
            c->IsDestroyRequested())
            continue;
        Call(*c, [&] { c->FixedUpdate(); }, "FixedUpdate");
    }
}

void Scene::RunUpdate() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c->wantsUpdate_ || !c->started_ || !c->enabled_ || !c->object_->activeInHierarchy_ ||
            c->IsDestroyRequested())
            continue;
        Call(*c, [&] { c->Update(); }, "Update");
    }
}

void Scene::RunLateUpdate() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c->wantsLateUpdate_ || !c->started_ || !c->enabled_ || !c->object_->activeInHierarchy_ ||
            c->IsDestroyRequested())
            continue;
        Call(*c, [&] { c->LateUpdate(); }, "LateUpdate");
    }
}

// Tests awoken_ rather than started_, so a component still waiting for its Start hears of the
// pause too.
void Scene::SendApplicationPause(bool paused) {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c->awoken_ || !c->IsActiveAndEnabled() || c->IsDestroyRequested()) continue;
        Call(*c, [&] { c->OnApplicationPause(paused); }, "OnApplicationPause");
    }
}

// --- routines --------------------------------------------------------------------------------

void Scene::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    h.resume();  // runs at once up to its first wait
    // A routine that ended without waiting, or destroyed its owner in its first steps, is never
    // listed. A finished frame still exists, because final_suspend suspends, and needs the
    // explicit destroy.
    if (h.done() || owner.IsDestroyRequested()) {
        h.destroy();
        return;
    }
    owner.hadRoutines_ = true;
    routines_.push_back({Ref<Component>(&owner), h});
}

void Scene::StopRoutines(const Component& owner) {
    if (!owner.hadRoutines_) return;
    for (auto& r : routines_)
        if (r.handle && r.owner.Get() == &owner) {
            // The entry is emptied, not erased, since RunRoutines may be walking the list by
            // index; it drops empty entries at its end.
            r.handle.destroy();
            r.handle = {};
        }
}

void Scene::RunRoutines() {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        Routine::Handle h = routines_[i].handle;
        if (!h) continue;
        Component* owner = routines_[i].owner.Get();
        // Only the object's state counts here: a component that is disabled on an active object
        // keeps its routines going.
        if (!owner || owner->IsDestroyRequested() || !owner->object_->activeInHierarchy_) {
            h.destroy();
            routines_[i].handle = {};
            continue;
        }
        auto& p = h.promise();
        // With resumeFrame 12 a routine sleeps while FrameCount() is 11 and goes on at 12, or at
        // the first later pass if that one is missed.
        const bool due = p.wait == Routine::promise_type::Wait::Seconds ? Time::TimeSinceStart() >= p.resumeAt
                                                                        : Time::FrameCount() >= p.resumeFrame;
        if (!due) continue;
        h.resume();
        // The routine may have started others (growing the list) or stopped itself.
        if (routines_[i].handle && h.done()) {
            h.destroy();
            routines_[i].handle = {};
        }
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RunningRoutine& r) { return !r.handle; }),
                    routines_.end());
}

// --- destruction -----------------------------------------------------------------------------

void Scene::CollectHierarchy(SceneObject& object, std::vector<Component*>& out) {
    for (auto& c : object.components_) out.push_back(c.get());
    for (auto& child : object.children_) CollectHierarchy(*child, out);
}

void Scene::FlushDestroyed() {
    // An OnDisable or OnDestroy may destroy more, which lands in the emptied queues and gets a
    // pass of its own.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        MarkStructureChanged();
        std::vector<SceneObject*> objects;
        objects.swap(destroyQueue_);
        std::vector<Component*> loose;
        loose.swap(componentDestroyQueue_);

        // A queued object may sit under another queued one; only the topmost is detached.
        // Flags on the objects rather than sets: all of them are freed by the end of the pass.
        for (SceneObject* o : objects) o->queuedForDestroy_ = true;
        std::vector<SceneObject*> tops;
        for (SceneObject* o : objects) {
            bool underQueued = false;
            // If C, somewhere under A, was queued before A, the climb from C meets A's flag and
            // only A becomes a top; C is freed with it.
            for (SceneObject* p = o->parent_; p && !underQueued; p = p->parent_) underQueued = p->queuedForDestroy_;
            if (!underQueued) tops.push_back(o);
        }
        std::vector<Component*> dying;
        for (SceneObject* o : tops) CollectHierarchy(*o, dying);
        for (Component* c : dying) c->dying_ = true;
        for (Component* c : loose)
            if (!c->dying_) {
                c->dying_ = true;
                dying.push_back(c);
            }

        // Must come while the components are alive, as it reads their dynamic type. It also takes
        // them out of the class lists before their last hooks run.
        UnindexDestroyed(dying);
        for (Component* c : dying) {
            // The dying objects are all still in memory during these hooks, so an OnDestroy can
            // reach its neighbours. A component never woken gets no OnDestroy.
            NotifyDisabled(*c);
            if (c->awoken_) Call(*c, [&] { c->OnDestroy(); }, "OnDestroy");
            StopRoutines(*c);
        }
        // A flag rather than a set: every frame that destroys anything passes over every component.
        auto isDying = [](Component* c) { return c->dying_; };
        // The raw pointers have to leave these lists before the memory goes, or the next pass
        // would read freed components.
        components_.erase(std::remove_if(components_.begin(), components_.end(), isDying), components_.end());
        pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), isDying), pendingStart_.end());
        pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), isDying), pendingAwake_.end());
        colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(), [&](Collider* c) { return isDying(c); }),
                         colliders_.end());
        bodies_.erase(std::remove_if(bodies_.begin(), bodies_.end(), [&](PhysicsBody* b) { return isDying(b); }),
                      bodies_.end());

        for (Component* c : loose) {
            if (c->object_->IsDestroyRequested()) continue;  // goes with its object below
            auto& list = c->object_->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
        }
        // Each list is passed over once however many of its objects go (a battle's end takes
        // hundreds of slimes off the roots); they are freed in the order queued, as one by one.
        std::vector<std::unique_ptr<SceneObject>> taken(tops.size());
        std::vector<std::vector<std::unique_ptr<SceneObject>>*> lists;
        for (size_t i = 0; i < tops.size(); ++i) {
            SceneObject* o = tops[i];
            // Slots count from 1 so that 0 can mean the object stays: tops[0] gets 1 and moves to
            // taken[0].
            o->freeSlot_ = i + 1;
            auto* list = o->parent_ ? &o->parent_->children_ : &roots_;
            if (std::find(lists.begin(), lists.end(), list) == lists.end()) lists.push_back(list);
        }
        for (auto* list : lists) {
            for (auto& p : *list)
                if (p->freeSlot_) taken[p->freeSlot_ - 1] = std::move(p);
            list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
        }
        for (auto& o : taken) o.reset();
    }
}

void Scene::EndFrame() { FlushDestroyed(); }

void Scene::ReloadIfRequested() {
    if (!reloadRequested_) return;
    // Cleared first, so a reload asked for by a hook or the builder during this one is kept for
    // the next call.
    reloadRequested_ = false;
    DestroyAllNow();
    Build();
}

void Scene::DestroyAllNow() {
    for (auto& root : roots_) Destroy(root.get());
    if (staging_)
        for (auto& ready : staging_->children_) Destroy(ready.get());
    // These records point at roots that the flush is about to free.
    prepared_.clear();
    FlushDestroyed();
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
}

// --- class index ---------------------------------------------------------------------------

void Scene::IndexAttached(Component& c) { EntryFor(typeid(c)).components.push_back(&c); }

Scene::ClassEntry& Scene::EntryFor(const std::type_info& type) {
    // The address is a quick first key, but one type may have several type_info objects;
    // type_index compares them as equal, so each address leads to the same entry.
    if (const auto it = classByAddress_.find(&type); it != classByAddress_.end()) return *it->second;
    ClassEntry*& entry = classIndex_[std::type_index(type)];
    if (!entry) {
        classes_.push_back(std::make_unique<ClassEntry>());
        entry = classes_.back().get();
    }
    classByAddress_.emplace(&type, entry);
    return *entry;
}

Scene::ClassMatch& Scene::MatchFor(const std::type_info& type) const {
    if (const auto it = matchByAddress_.find(&type); it != matchByAddress_.end()) return *it->second;
    ClassMatch& match = classMatches_[std::type_index(type)];  // elements of a node map stay put
    matchByAddress_.emplace(&type, &match);
    return match;
}

void Scene::UnindexDestroyed(const std::vector<Component*>& dying) {
    // One pass over each class's list rather than one per component: the end of a battle takes
    // hundreds of components out of lists thousands long.
    std::vector<std::pair<ClassEntry*, Component*>> touched;  // and the one dying there, if only one
    for (Component* c : dying) {
        ClassEntry* entry = &EntryFor(typeid(*c));
        auto seen = std::find_if(touched.begin(), touched.end(), [&](const auto& t) { return t.first == entry; });
        if (seen == touched.end()) touched.emplace_back(entry, c);
        else seen->second = nullptr;
    }
    // With three dying of one class and one of another, the first pair holds null and its list is
    // swept by flag; the second is swept by comparing pointers, which reads no component.
    for (const auto& [entry, only] : touched) {
        auto& list = entry->components;
        if (only) list.erase(std::remove(list.begin(), list.end(), only), list.end());
        else list.erase(std::remove_if(list.begin(), list.end(), [](Component* c) { return c->dying_; }), list.end());
    }
}

bool Scene::Qualifies(const Component& c, bool includeInactive) const {
    const SceneObject* object = c.GetObject();
    if (c.IsDestroyRequested() || object->IsDestroyRequested()) return false;
    if (!includeInactive && !object->ActiveInHierarchy()) return false;
    // An object created under an already doomed root carries no mark itself, so the root is asked
    // too. The staging check keeps prepared copies out even when inactive objects are wanted.
    const SceneObject* root = object;
    while (root->Parent()) root = root->Parent();
    return !root->IsDestroyRequested() && root != staging_.get();
}

// --- physics registry ------------------------------------------------------------------------

void Scene::RegisterCollider(Collider* c) {
    // Registering twice leaves one entry, in order of first registration.
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}
void Scene::UnregisterCollider(Collider* c) {
    // One going with the frame's destruction leaves in its single pass over the list.
    if (c->dying_) return;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
}
void Scene::RegisterBody(PhysicsBody* b) {
    if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
}
void Scene::UnregisterBody(PhysicsBody* b) {
    if (b->dying_) return;  // as for colliders
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), b), bodies_.end());
}

}  // namespace engine
