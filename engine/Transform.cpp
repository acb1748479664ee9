/*
 * Turns local position, rotation and scale into world values by recursing through the owner's
 * parents, and turns world values back into local ones when set. Nothing is cached here, so each
 * read walks up to the root.
 */
#include "engine/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/SceneObject.h"

namespace engine {

glm::mat4 Transform::LocalMatrix() const {
    // Scale acts on a point first, then rotation, then translation: unrotated, with scale 2 and
    // position (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorld() const {
    const SceneObject* parent = owner_.Parent();
    return parent ? parent->GetTransform().LocalToWorld() * LocalMatrix() : LocalMatrix();
}

vec3 Transform::Position() const {
    const SceneObject* parent = owner_.Parent();
    return parent ? parent->GetTransform().TransformPoint(localPosition_) : localPosition_;
}

quat Transform::Rotation() const {
    const SceneObject* parent = owner_.Parent();
    return parent ? parent->GetTransform().Rotation() * localRotation_ : localRotation_;
}

vec3 Transform::LossyScale() const {
    const SceneObject* parent = owner_.Parent();
    return parent ? parent->GetTransform().LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const vec3& world) {
    const SceneObject* parent = owner_.Parent();
    localPosition_ = parent ? parent->GetTransform().InverseTransformPoint(world) : world;
    MarkChanged();
}

void Transform::SetRotation(const quat& world) {
    const SceneObject* parent = owner_.Parent();
    // World is parent times local, so the parent's inverse must stand on the left.
    localRotation_ = glm::normalize(parent ? glm::inverse(parent->GetTransform().Rotation()) * world : world);
    MarkChanged();
}

bool Transform::UnchangedSince(uint64_t since) const {
    for (const Transform* t = this; t; t = t->owner_.Parent() ? &t->owner_.Parent()->GetTransform() : nullptr)
        if (t->changedAt_ > since) return false;
    return true;
}

vec3 Transform::TransformPoint(const vec3& local) const { return vec3(LocalToWorld() * vec4(local, 1.0f)); }

vec3 Transform::InverseTransformPoint(const vec3& world) const {
    return vec3(WorldToLocal() * vec4(world, 1.0f));
}

}  // namespace engine
