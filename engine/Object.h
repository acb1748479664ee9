#pragma once
#include <memory>
#include <string>

namespace engine {

// Base of everything a Ref can point at. The life token dies with the object, so every
// Ref to it tests as none afterwards; nothing can dangle.
class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<const void> LifeToken() const { return life_; }
    // Destroy() was called; the object goes away at the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

protected:
    void MarkDestroyRequested() { destroyRequested_ = true; }

private:
    std::shared_ptr<const void> life_;
    bool destroyRequested_ = false;
    friend class Scene;
};

}  // namespace engine
