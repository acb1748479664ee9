#pragma once
#include "engine/Component.h"

namespace engine {
class Template;
}

namespace oatvale {

// A steady column of smoke while its object is active: a puff of the smoke effect every
// `interval` seconds. The puffs are children, so switching the object off clears the air at once.
class SmokePlume : public engine::Component {
public:
    const engine::Template* puff = nullptr;
    float interval = 0.45f;

protected:
    void OnEnable() override;
    void Update() override;

private:
    float untilNext = 0;
};

}  // namespace oatvale
