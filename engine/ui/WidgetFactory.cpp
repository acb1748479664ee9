/*
 * Builds widget objects and copies parts of the interface at run time. Create and CreateStretched
 * both add a child, pass it through MakeWidget for its layer and rectangle, then set the
 * placement; AddImage and AddText put visuals on an object that already exists. Embed and Clone
 * work as a pair: Embed leaves a TemplateOrigin holding the template's name, and Clone reads that
 * name to instantiate the template again. No state is kept here between calls.
 */
#include "engine/ui/WidgetFactory.h"

#include <stdexcept>

#include "engine/LayerMask.h"
#include "engine/Scene.h"
#include "engine/TemplateLibrary.h"
#include "engine/ui/AdaptiveRect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TemplateOrigin.h"
#include "engine/ui/Text.h"

namespace engine {

SceneObject* WidgetFactory::CreateCanvas(Scene& scene, const std::string& name) {
    SceneObject* root = scene.CreateObject(name);
    root->SetLayer(LayerMask::kInterface);
    root->AddComponent<RectTransform>()->Stretch();
    root->AddComponent<Canvas>();
    root->AddComponent<EventSystem>();
    return root;
}

// Reuses a RectTransform that is already there, so a repeated call keeps the placement and adds no
// second one.
RectTransform& WidgetFactory::MakeWidget(SceneObject& object) {
    object.SetLayer(LayerMask::kInterface);
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

SceneObject* WidgetFactory::Create(SceneObject& parent, const std::string& name, vec2 anchor, vec2 pivot, vec2 position,
                                   vec2 size) {
    SceneObject* o = parent.CreateChild(name);
    MakeWidget(*o).Place(anchor, pivot, position, size);
    return o;
}

SceneObject* WidgetFactory::CreateStretched(SceneObject& parent, const std::string& name, float inset) {
    SceneObject* o = parent.CreateChild(name);
    MakeWidget(*o).Stretch(inset);
    return o;
}

Image& WidgetFactory::AddImage(SceneObject& o, Color color, float cornerRadius, bool raycastTarget) {
    auto* image = o.AddComponent<Image>();
    image->color = color;
    image->cornerRadius = cornerRadius;
    image->raycastTarget = raycastTarget;
    return *image;
}

Text& WidgetFactory::AddText(SceneObject& o, const std::string& text, float fontSize, Color color, TextAlign align,
                             bool bold) {
    auto* t = o.AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    // Shrinking may go down to half the size but not below 10, and the floor never exceeds the
    // font size itself: 30 gives 15, 16 gives 10, 8 stays 8.
    t->minFontSize = std::min(fontSize, std::max(10.0f, fontSize * 0.5f));
    t->color = color;
    t->alignment = align;
    t->bold = bold;
    return *t;
}

SceneObject* WidgetFactory::Embed(SceneObject& parent, const Template& t) {
    SceneObject* o = parent.GetScene().Instantiate(t, &parent);
    o->SetName(t.Name());
    // Only the name is stored, so Clone depends on TemplateLibrary finding the template under it.
    o->AddComponent<TemplateOrigin>(t.Name());
    return o;
}

// Rebuilds from the template instead of duplicating the live object: changes made to the original
// since, such as a new text or colour, do not carry over, except for the placement and
// AdaptiveRect handled below. Throws before anything is created when the original has no
// TemplateOrigin.
SceneObject* WidgetFactory::Clone(const SceneObject& original, SceneObject* parent) {
    const auto* origin = original.GetComponent<TemplateOrigin>();
    if (!origin) throw std::runtime_error("Cannot clone " + original.Name() + ": not built from a template");
    SceneObject* copy = original.GetScene().Instantiate(TemplateLibrary::Get(origin->templateName), parent);
    copy->SetName(original.Name() + "(Clone)");
    // Marks the copy too, so that it can itself be cloned.
    copy->AddComponent<TemplateOrigin>(origin->templateName);
    copy->GetTransform().SetLocalPosition(original.GetTransform().LocalPosition());
    copy->GetTransform().SetLocalRotation(original.GetTransform().LocalRotation());
    copy->GetTransform().SetLocalScale(original.GetTransform().LocalScale());
    if (const auto* from = original.GetComponent<RectTransform>()) {
        RectTransform& to = MakeWidget(*copy);
        to.anchorMin = from->anchorMin;
        to.anchorMax = from->anchorMax;
        to.pivot = from->pivot;
        to.anchoredPosition = from->anchoredPosition;
        to.sizeDelta = from->sizeDelta;
    }
    // Added to the original after it was built, so not in its template.
    if (const auto* fit = original.GetComponent<AdaptiveRect>(); fit && !copy->GetComponent<AdaptiveRect>())
        fit->CopyInto(*copy);
    return copy;
}

}  // namespace engine
