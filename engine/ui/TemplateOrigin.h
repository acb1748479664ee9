#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {

// Remembers which template an embedded part of a bigger template was built from, so the part
// can be cloned at run time (WidgetFactory::Clone).
class TemplateOrigin : public Component {
public:
    explicit TemplateOrigin(std::string name) : templateName(std::move(name)) {}
    std::string templateName;
};

}  // namespace engine
