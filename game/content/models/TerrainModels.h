/*
 * Declares the call that registers the ground and its decorations.
 */
#pragma once

namespace oatvale {

class TerrainModels {
public:
    static void Register();
};

}  // namespace oatvale
