#include "game/core/FarmBehaviour.h"

#include "game/core/GameSession.h"

namespace oatvale {

FarmBehaviour::FarmBehaviour() = default;

FarmBehaviour::~FarmBehaviour() = default;

GameSession& FarmBehaviour::GetGameManager() { return *gameManagerCachedComponent.Instance(); }

void FarmBehaviour::NotifyFarmChanged() {
    if (GameSession* gameManager = gameManagerCachedComponent.InstanceIfAny()) gameManager->OnFarmChanged();
}

}  // namespace oatvale
