#pragma once
#include "engine/Component.h"

namespace engine {

// Overrides what a layout group measures for this child (canvas units; negative: not set).
class LayoutElement : public Component {
public:
    float preferredWidth = -1;
    float preferredHeight = -1;
    float minWidth = -1;
    float minHeight = -1;
    bool ignoreLayout = false;
};

}  // namespace engine
