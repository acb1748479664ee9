/*
 * Ties a tab button to the shared selection event in both directions: a tap announces the button's
 * name, and every announcement recolours the button.
 */
#include "game/ui/CategoryButtonController.h"

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace oatvale {

void CategoryButtonController::InitButton(const std::string& name, const std::shared_ptr<CategorySelectedEvent>& event) {
    categoryName = name;
    if (auto* text = GetObject()->GetComponentInChildren<engine::Text>()) text->text = name;
    // Held weakly, so the click listener does not keep the event alive once its owners are gone.
    std::weak_ptr<CategorySelectedEvent> weak = event;
    if (auto* button = GetObject()->GetComponent<engine::Button>())
        button->onClick.AddListener([weak, name] {
            if (auto e = weak.lock()) e->Invoke(name);
        });
    // The event may outlive this button, so the listener goes through a Ref and does nothing once
    // the button is gone.
    engine::Ref<CategoryButtonController> self(this);
    event->AddListener([self](const std::string& selected) {
        CategoryButtonController* c = self.Get();
        if (!c) return;
        if (auto* image = c->GetObject()->GetComponent<engine::Image>())
            image->color = selected == c->categoryName ? c->selectedColor : c->normalColor;
    });
}

}  // namespace oatvale
