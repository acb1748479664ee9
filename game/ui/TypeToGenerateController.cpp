#include "game/ui/TypeToGenerateController.h"

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/ui/RecipeSelectedEvent.h"

namespace oatvale {

void TypeToGenerateController::Init(ProducibleItemType type, const std::shared_ptr<RecipeSelectedEvent>& event) {
    if (engine::SceneObject* o = GetObject()->Find("ItemImage"))
        if (auto* image = o->GetComponent<engine::Image>())
            image->sprite = engine::SpriteLibrary::Find(GetProducibleItemsManager().GetProducibleItem(type).ItemSprite);
    if (auto* button = GetObject()->GetComponent<engine::Button>()) {
        std::weak_ptr<RecipeSelectedEvent> weak = event;
        button->onClick.AddListener([weak, type] {
            if (auto e = weak.lock()) e->Invoke(type);
        });
    }
    // The event lives with the panel; a button gone before it is skipped.
    engine::Ref<engine::SceneObject> self(GetObject());
    event->AddListener([self, type](ProducibleItemType selected) {
        engine::SceneObject* o = self.Get();
        if (!o) return;
        // Widgets scale in x and y only; z stays 1 so the transform keeps an inverse.
        const float s = selected == type ? kSelectedScale : 1.0f;
        o->GetTransform().SetLocalScale({s, s, 1});
    });
}

}  // namespace oatvale
