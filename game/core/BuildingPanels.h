#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "game/core/GeneratorTypes.h"
#include "game/core/PlayerActions.h"
#include "game/core/StationType.h"

namespace engine {
class SceneObject;
}

namespace oatvale {

class OnAddAnimalButtonClickedEvent;
class OnCookEvent;
class OnCollectClickedEvent;
class OnItemLevelIncreasedEvent;
class ProducibleBase;
struct Draggable;

// The panels the buildings open, asked of the interface without including it. UIManager (game/ui)
// is the one implementation; FarmBehaviour caches the UI manager as this, so production never
// includes game/ui. Each Show… returns the fresh panel, which the caller destroys if it keeps it.
class BuildingPanels : public PlayerActions {
public:
    static constexpr const char* kManagerName = "UIManager";

    virtual engine::SceneObject* ShowProducibleTimeLeftPanel(engine::SceneObject& anchor, float currentTime,
                                                             float timeToFinish) = 0;
    // In the world, as a child of the anchor, yOffset above it.
    virtual engine::SceneObject* ShowProducibleReadyPanel(engine::SpriteRef sprite, engine::SceneObject& anchor,
                                                          float yOffset) = 0;
    virtual engine::SceneObject* ShowBuyAnimalsPanel(
        StationType stationTypeToShowFor, engine::SceneObject& anchor, int currentNumberOfAnimals,
        int maxNumberOfAnimals, std::shared_ptr<OnAddAnimalButtonClickedEvent> onAddAnimalButtonClickedEvent) = 0;
    virtual engine::SceneObject* ShowDragItemPanel(std::optional<StationType> stationType) = 0;
    virtual engine::SceneObject* ShowStoragePanel() = 0;
    virtual engine::SceneObject* ShowGeneratorPanel(GeneratorTypes generatorType, std::shared_ptr<OnCookEvent> onCookEvent,
                                                    std::shared_ptr<OnCollectClickedEvent> onCollectClickedEvent,
                                                    int maxQueueLength,
                                                    const std::vector<ProducibleBase*>& generatorProducibleBases) = 0;
    virtual engine::SceneObject* ShowSleepingTextPanel(engine::SceneObject& anchor, float yOffset) = 0;
    virtual engine::SceneObject* ShowLevelPanel(std::shared_ptr<Draggable> draggable,
                                                std::shared_ptr<OnItemLevelIncreasedEvent> onItemLevelIncreasedEvent) = 0;
    // The collected item (and its experience) flying from the world point to the stats.
    virtual void ShowCollectedItem(const engine::vec3& world, const std::string& spriteName, int count, int xp) = 0;
};

}  // namespace oatvale
