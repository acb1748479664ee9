/*
 * Declares the call that registers the placement and range markers.
 */
#pragma once

namespace oatvale {

class MarkerModels {
public:
    static void Register();
};

}  // namespace oatvale
