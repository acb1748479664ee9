#pragma once
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "game/core/FarmBehaviour.h"

namespace oatvale {

// The celebration of a new level: the level, and the buildings and allowances it unlocks. It
// covers the whole screen, so no touch reaches the farm while it shows; a tap closes it, and only
// then is the level-up advertisement shown.
class LevelUpPanelController : public FarmBehaviour {
public:
    static constexpr const char* kTemplate = "LevelUpPanel";

    // Opens the panel on the interface root; false when there is no template or no root (the
    // caller then shows the advertisement at once).
    static bool Show(int newLevel);
    // A level-up's celebration: the panel, or without one the interstitial at once; nothing while
    // the celebration is held back (celebrateNow false).
    static void Celebrate(int newLevel, bool celebrateNow);
    // "Bed +2", one line per buildable kind whose allowance grows at this level, in builder order.
    static std::vector<std::string> UnlocksAt(int level);

    void Init(int newLevel);
    int Level() const { return level; }

protected:
    void Awake() override;
    // Panels the same tap opened come later in the frame; the celebration stays in front of them.
    void LateUpdate() override;

private:
    void OnTapped();
    engine::Routine CloseOnceTheFingerIsUp();

    int level = 0;
    bool closing = false;
};

}  // namespace oatvale
