#pragma once
#include "game/core/FarmBehaviour.h"

namespace oatvale {

// What the components below the game manager ask of it. GameManager (game/session) is the one
// implementation; FarmBehaviour caches the game manager as this, so the folders under the session
// never include it.
class GameSession : public FarmBehaviour {
public:
    static constexpr const char* kManagerName = "GameManager";

    virtual bool GameDataLoaded() const = 0;
    virtual void CloseBuilderForBattle() = 0;
    virtual void OnBattleStart() = 0;
    virtual void OnBattleEnd() = 0;
    virtual void OnStartShowingAd() = 0;
    virtual void OnEndShowingAd() = 0;
    virtual bool IsShowingAd() const = 0;
    virtual void OnFarmChanged() = 0;
    virtual bool IsInEditMode() const = 0;
    virtual void SetIsInEditMode(bool value) = 0;
    virtual void UpdateTotalNumberOfAvailableItems() = 0;
};

}  // namespace oatvale
