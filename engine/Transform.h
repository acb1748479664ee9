#pragma once
#include <cstdint>

#include <glm/mat4x4.hpp>

#include "engine/Math.h"

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent.
// World values are computed from the parent chain on demand. Every change is stamped from one
// counter, so a cached world value (a collider's box) can tell whether anything above it moved.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    const vec3& LocalPosition() const { return localPosition_; }
    const quat& LocalRotation() const { return localRotation_; }
    const vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const vec3& p) {
        localPosition_ = p;
        MarkChanged();
    }
    void SetLocalRotation(const quat& q) {
        localRotation_ = glm::normalize(q);
        MarkChanged();
    }
    void SetLocalScale(const vec3& s) {
        localScale_ = s;
        MarkChanged();
    }
    void SetLocalEulerAngles(const vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }
    vec3 LocalEulerAngles() const { return ToEuler(localRotation_); }

    vec3 Position() const;
    quat Rotation() const;
    vec3 LossyScale() const;
    void SetPosition(const vec3& world);
    void SetRotation(const quat& world);
    vec3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(const vec3& degrees) { SetRotation(FromEuler(degrees)); }
    void Translate(const vec3& worldDelta) { SetPosition(Position() + worldDelta); }

    vec3 Right() const { return Rotation() * axis::Right; }
    vec3 Up() const { return Rotation() * axis::Up; }
    vec3 Forward() const { return Rotation() * axis::Forward; }

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    vec3 TransformPoint(const vec3& local) const;
    vec3 InverseTransformPoint(const vec3& world) const;
    vec3 TransformDirection(const vec3& local) const { return Rotation() * local; }

    SceneObject& Owner() const { return owner_; }

    // The stamp clock: every change (here, or a new parent) takes the next value.
    static uint64_t Clock() { return clock_; }
    void MarkChanged() { changedAt_ = ++clock_; }
    // Neither this transform nor any above it changed after the stamp `since`.
    bool UnchangedSince(uint64_t since) const;

private:
    static inline uint64_t clock_ = 0;
    uint64_t changedAt_ = 0;
    SceneObject& owner_;
    vec3 localPosition_{0, 0, 0};
    quat localRotation_{1, 0, 0, 0};
    vec3 localScale_{1, 1, 1};
};

}  // namespace engine
