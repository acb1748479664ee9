#pragma once
#include <string>
#include <vector>

#include "game/core/GameSession.h"

namespace oatvale::testing {

// A game manager as the components below it see it: loaded, never in edit mode, and writing the
// to-place refresh to `effects`.
class RecordingSession : public GameSession {
public:
    std::vector<std::string>* effects = nullptr;

    bool GameDataLoaded() const override { return true; }
    void CloseBuilderForBattle() override {}
    void OnBattleStart() override {}
    void OnBattleEnd() override {}
    void OnStartShowingAd() override {}
    void OnEndShowingAd() override {}
    bool IsShowingAd() const override { return false; }
    void OnFarmChanged() override {}
    bool IsInEditMode() const override { return false; }
    void SetIsInEditMode(bool) override {}
    void UpdateTotalNumberOfAvailableItems() override {
        if (effects) effects->push_back("to-place");
    }
};

}  // namespace oatvale::testing
