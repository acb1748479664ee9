#pragma once

namespace oatvale {

// The player's own tap on a slime in a battle.
struct TapTuning {
    float damage;           // per tap
    float knockBack;        // world units the slime is thrown back (drawn on its model)
    float knockBackSeconds;  // how long the throw lasts; the slime's next hit waits as long
    float flashSeconds;     // the slime lights up this long
    float reach;            // interface units from the slime's centre a tap still hits (radius)
};

}  // namespace oatvale
