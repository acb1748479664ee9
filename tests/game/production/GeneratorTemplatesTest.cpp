#include <gtest/gtest.h>

#include <set>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/BuildingTemplates.h"
#include "game/content/Models.h"
#include "game/production/CookingSignController.h"
#include "game/production/GeneratorController.h"
#include "game/production/GeneratorProducibleController.h"

using namespace oatvale;

namespace {

struct ShippedGenerator {
    DraggableItemType building;
    GeneratorTypes kind;
};

// The four generator templates as the game ships them: their kind, a queue, an emblem found as the
// generator's sprite, and the cooking sign switched on only while a cooking is producing.
TEST(GeneratorTemplatesTest, EachShippedGeneratorCooksItsKindWithAQueueAnEmblemAndASignWhileCooking) {
    RegisterModels();
    BuildingTemplates::Register();
    const ShippedGenerator shipped[] = {{DraggableItemType::FeedGenerator, GeneratorTypes::Feed},
                                        {DraggableItemType::Kitchen, GeneratorTypes::Kitchen},
                                        {DraggableItemType::DrinksFactory, GeneratorTypes::Drink},
                                        {DraggableItemType::DairyFactory, GeneratorTypes::DairyFactory}};
    int longestQueue = 0;
    std::set<GeneratorTypes> kinds;
    for (const ShippedGenerator& g : shipped) {
        SCOPED_TRACE(ToString(g.building));
        engine::Engine engine;
        engine::SceneObject* building = engine.GetScene().Instantiate(BuildingTemplates::Get(g.building));
        auto* generator = building->GetComponent<GeneratorController>();
        ASSERT_NE(generator, nullptr);
        EXPECT_EQ(generator->generatorType, g.kind);
        kinds.insert(generator->generatorType);
        EXPECT_GE(generator->maxQueueLength, 1);
        longestQueue = std::max(longestQueue, generator->maxQueueLength);

        const auto* sprite = building->GetComponentInChildren<engine::SpriteRenderer>(true);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->GetObject()->Name(), "Emblem");
        // Painted when first drawn, not when the building is made.
        EXPECT_EQ(sprite->sprite, nullptr);
        EXPECT_NE(sprite->Picture(), nullptr);
        EXPECT_EQ(sprite->Picture()->name, sprite->spriteName);

        auto* sign = building->GetComponent<CookingSignController>();
        ASSERT_NE(sign, nullptr);
        engine.RunFrame(0.1);
        EXPECT_FALSE(sign->Shown());
        // A producing cooking (a loaded record needs no catalogue to count as one).
        auto state = std::make_shared<ProducibleState>("00000000-0000-4000-8000-000000000001");
        generator->LoadProducible(state);
        generator->Producibles()[0]->SetEnabled(false);
        engine.RunFrame(0.1);
        EXPECT_TRUE(sign->Shown());
        state->IsReady = true;
        engine.RunFrame(0.1);
        EXPECT_FALSE(sign->Shown());
    }
    EXPECT_EQ(kinds.size(), 4u);
    EXPECT_GT(longestQueue, 1);
}

}  // namespace
