#pragma once
#include <memory>
#include <string>

#include "engine/Math.h"
#include "game/core/FarmBehaviour.h"
#include "game/ui/CategorySelectedEvent.h"

namespace oatvale {

// A tab button of the builder panel; it also shows whether its tab is the one open.
class CategoryButtonController : public FarmBehaviour {
public:
    engine::Color selectedColor{0.98f, 0.83f, 0.36f, 1};
    engine::Color normalColor{0.93f, 0.89f, 0.80f, 1};

    void InitButton(const std::string& categoryName, const std::shared_ptr<CategorySelectedEvent>& categorySelectedEvent);
    const std::string& CategoryName() const { return categoryName; }

private:
    std::string categoryName;
};

}  // namespace oatvale
