#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(1) {}
};

}  // namespace engine
