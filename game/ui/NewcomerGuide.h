#pragma once
#include "game/core/OnPlayerActionEvent.h"

namespace oatvale {

// The first loop a new player is led through, in order.
enum class GuideStep { OpenBuilder, BuyBed, PlaceBed, Plant, Harvest, OpenStorage, Sell, Done };

// What of the farm the guide looks at: its beds and crops, and which panel is open.
struct GuideFarm {
    bool builderOpen = false;
    bool bedOffered = false;  // a bought bed waiting for the confirm button
    int beds = 0;             // placed ones
    int bedsGrowing = 0;      // planted, ripe or not
    int cropsHeld = 0;        // crops in the storage
    bool storageOpen = false;
};

// Which step of the first-time guide is shown. A step is finished by the player's own action for
// it, never by time; the farm's state only skips steps already done (a bed already standing) and
// goes back when what a step needs has gone (the builder closed before a bed was picked).
class NewcomerGuide {
public:
    explicit NewcomerGuide(const GuideFarm& farm) { Reconcile(farm); }

    GuideStep Step() const { return step; }
    bool Finished() const { return step == GuideStep::Done; }

    void OnAction(PlayerAction action, DraggableItemType kind);
    // Called whenever the farm may have changed, and at the start.
    void Reconcile(const GuideFarm& farm);
    void Skip() { step = GuideStep::Done; }

    // The furthest step the farm alone shows the player has reached.
    static GuideStep StepShownByFarm(const GuideFarm& farm);

private:
    GuideStep step = GuideStep::OpenBuilder;
};

}  // namespace oatvale
