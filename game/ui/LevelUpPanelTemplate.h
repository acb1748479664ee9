#pragma once

namespace oatvale {

// The level-up panel's template, built in code: a dimmed full-screen cover that takes every touch,
// with a card of the new level and what it unlocks.
class LevelUpPanelTemplate {
public:
    static void Register();
};

}  // namespace oatvale
