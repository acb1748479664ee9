#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "game/core/DraggableItemType.h"

namespace oatvale {

// The record of one building: identity, kind, confirmed position and rotation, improvement level.
struct Draggable {
    Draggable() = default;
    explicit Draggable(std::string id) : Id(std::move(id)) {}

    // A random UUID in its 36-character lower-case form, fixed at creation.
    std::string Id;
    DraggableItemType Type = DraggableItemType::MainHouse;
    // Absent until the building is first confirmed; Rotation is present exactly when Position is.
    std::optional<glm::vec3> Position;
    std::optional<glm::quat> Rotation;
    int Level = 0;

    bool operator==(const Draggable&) const = default;
};

}  // namespace oatvale
