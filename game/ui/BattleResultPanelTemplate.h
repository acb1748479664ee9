#pragma once

namespace oatvale {

// The battle result card's template, built in code: a dimmed full-screen cover that takes every
// touch, with a card of how the battle went.
class BattleResultPanelTemplate {
public:
    static void Register();
};

}  // namespace oatvale
