#pragma once
#include <memory>
#include <string>

namespace engine {

// Base of everything a Ref can point at. The life token dies with the object, so every
// Ref to it tests as none afterwards; nothing can dangle.
class Object {
public:
    Object() : instanceId_(++lastInstanceId_) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Made when the first Ref is taken (on the main thread, as everything of the scene): most
    // objects never get one.
    std::weak_ptr<const void> LifeToken() const {
        if (!life_) life_ = std::make_shared<char>(0);
        return life_;
    }
    // Destroy() was called; the object goes away at the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }
    // The engine's unique integer for this object: never 0 and never reused while the program runs,
    // so game code can key tables by it without holding the object.
    int GetInstanceID() const { return instanceId_; }

protected:
    void MarkDestroyRequested() { destroyRequested_ = true; }

private:
    mutable std::shared_ptr<const void> life_;
    bool destroyRequested_ = false;
    int instanceId_;
    static inline int lastInstanceId_ = 0;
    friend class Scene;
};

}  // namespace engine
