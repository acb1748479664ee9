#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class Image;
class RectTransform;
class Scene;
class SceneObject;
class Template;
class Text;

// Shorthands for building interface trees in code (templates, the canvas).
class WidgetFactory {
public:
    // The interface root: Canvas, full-screen rectangle and the event system, on the interface layer.
    static SceneObject* CreateCanvas(Scene& scene, const std::string& name = "Canvas");

    // A child widget on the interface layer with a rectangle placed by anchor, pivot, position and size.
    static SceneObject* Create(SceneObject& parent, const std::string& name, vec2 anchor = {0.5f, 0.5f},
                               vec2 pivot = {0.5f, 0.5f}, vec2 position = {0, 0}, vec2 size = {100, 100});
    // A child that fills its parent, less an inset on every side.
    static SceneObject* CreateStretched(SceneObject& parent, const std::string& name, float inset = 0);
    // Makes an existing object (a template root) a widget.
    static RectTransform& MakeWidget(SceneObject& object);

    static Image& AddImage(SceneObject& o, Color color, float cornerRadius = 0, bool raycastTarget = true);
    static Text& AddText(SceneObject& o, const std::string& text, float fontSize, Color color,
                         TextAlign align = TextAlign::Center, bool bold = false);

    // Builds the template's tree as a child named after the template, marked so it can be cloned.
    static SceneObject* Embed(SceneObject& parent, const Template& t);
    // A fresh copy of an embedded part under the parent, at the original's placement.
    static SceneObject* Clone(const SceneObject& original, SceneObject* parent);
};

}  // namespace engine
