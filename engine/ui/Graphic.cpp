/*
 * Looks up the RectTransform on the same object at each call, and answers nullopt for the centre
 * without one.
 */
#include "engine/ui/Graphic.h"

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return GetObject() ? GetObject()->GetComponent<RectTransform>() : nullptr; }

std::optional<vec2> Graphic::ScreenCenter() const {
    const RectTransform* rt = GetRectTransform();
    return rt ? rt->ScreenCenter() : std::nullopt;
}

}  // namespace engine
