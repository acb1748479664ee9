/*
 * Builds a world in which a feed generator can run and gives tests short calls to drive it. SetUp
 * has to finish first, since the helpers lean on the inventory and templates it prepares. A test
 * then usually makes a generator, stocks ingredients, raises the cook event and reads the outcome
 * from the generator's producibles or its ready panel.
 */
#pragma once
// A generator on the small production farm: the feed recipes (CowFeed 50 s from Corn x2 and
// Wheat x3, ChickenFeed 40 s from Corn x3), the real generator panel and ready panel templates,
// and helpers to cook and to read the queue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/catalogue/RecipesCollection.h"
#include "game/production/GeneratorController.h"
#include "game/production/GeneratorProducibleController.h"
#include "game/production/OnCollectClickedEvent.h"
#include "game/production/OnCookEvent.h"
#include "game/ui/UiTemplates.h"
#include "tests/game/production/ProductionFixture.h"

namespace generator_test {

class GeneratorFixture : public production_test::ProductionFixture {
protected:
    void SetUp() override {
        // Set ahead of the base setup, so anything that setup reads from the screen already sees
        // 1280 by 720.
        engine::Screen::SetSize(1280, 720);
        ProductionFixture::SetUp();
        oatvale::UiTemplates::Register();
        for (Type type : {Type::Corn, Type::Wheat, Type::CowFeed, Type::ChickenFeed}) {
            const std::string name = "Icon_" + oatvale::ToString(type);
            // Each type gets its own sprite object, so two icons can be told apart by identity
            // even though both are blank. A name already in the library keeps its sprite.
            if (!engine::SpriteLibrary::Find(name)) engine::SpriteLibrary::Add(name, std::make_shared<engine::Sprite>());
        }
        // The lookup depends on the Register call above having put the template in the library.
        catalogue->ProducibleReadyPanel = engine::TemplateLibrary::Find("ProducibleReadyPanel");
        Frame();  // the inventory takes its keys at its start
    }

    oatvale::GeneratorController* MakeGenerator(int maxQueueLength = 3, const engine::vec3& position = {0, 0, 0}) {
        auto* generator = MakeBuilding<oatvale::GeneratorController>("FeedGenerator", oatvale::DraggableItemType::FeedGenerator,
                                                                     position, 2);
        generator->generatorType = oatvale::GeneratorTypes::Feed;
        generator->maxQueueLength = maxQueueLength;
        engine::SceneObject* emblem = generator->GetObject()->CreateChild("Emblem");
        sprite = emblem->AddComponent<engine::SpriteRenderer>();
        sprite->material->SetColor(engine::Material::kColor, engine::Color{0.9f, 0.7f, 0.2f, 1});
        return generator;
    }

    // Returns a copy of the first match. A type that no feed recipe produces, such as Corn, throws
    // instead of yielding an empty recipe.
    static oatvale::Recipe RecipeFor(Type result) {
        for (const oatvale::Recipe& recipe : oatvale::RecipesCollection::GetCattleFeedRecipes())
            if (recipe.ResultItemType == result) return recipe;
        throw std::runtime_error("no feed recipe");
    }
    // Reaches an exact count by passing on the difference, which may be negative: with 5 held, a
    // target of 2 gives -3.
    void Set(Type type, int count) { Give(type, count - Count(type)); }
    void Give(Type type, int count) { inventory->IncreaseNumberOfItems(oatvale::ToString(type), count); }
    // Goes through the generator's event, so its listeners do the work. The slot is handed on as
    // it is, null by default.
    void Cook(oatvale::GeneratorController* generator, Type result, oatvale::QueueItemBase* slot = nullptr) {
        generator->GetOnCookEvent()->Invoke(RecipeFor(result), slot);
    }
    // An index past the end throws through at(). The reference is valid only as long as the state
    // object itself lives.
    static const oatvale::ProducibleState& State(const oatvale::GeneratorController* generator, size_t i) {
        return *generator->Producibles().at(i)->GetProducibleState();
    }
    // Makes a state by hand, with no generator or cooking involved; fields not set here keep what
    // the constructor gave them.
    static std::shared_ptr<oatvale::ProducibleState> Record(const std::string& id, Type type, float totalTime,
                                                            bool ready, bool waiting) {
        auto state = std::make_shared<oatvale::ProducibleState>(id);
        state->Type = type;
        state->TotalTime = totalTime;
        state->IsReady = ready;
        state->IsWaiting = waiting;
        return state;
    }
    // The picture the generator's ready panel shows, or none without a panel.
    static engine::SpriteRef ReadyPicture(const oatvale::GeneratorController* generator) {
        engine::SceneObject* panel = generator->ProducibleReadyPanel();
        // A panel without this child also yields no picture.
        engine::SceneObject* picture = panel ? panel->Find("Background/Sprite") : nullptr;
        return picture ? picture->GetComponent<engine::SpriteRenderer>()->sprite : nullptr;
    }
    static engine::SpriteRef Icon(Type type) { return engine::SpriteLibrary::Find("Icon_" + oatvale::ToString(type)); }

    // Emblem renderer of the generator made last; null until MakeGenerator runs, and replaced by
    // each further call.
    engine::SpriteRenderer* sprite = nullptr;
};

}  // namespace generator_test
