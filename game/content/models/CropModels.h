/*
 * Declares the call that registers the crops' growth stage models.
 */
#pragma once

namespace oatvale {

class CropModels {
public:
    static void Register();
};

}  // namespace oatvale
