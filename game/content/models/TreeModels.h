/*
 * Declares a stateless class whose one entry point is static.
 */
#pragma once

namespace oatvale {

class TreeModels {
public:
    static void Register();
};

}  // namespace oatvale
