#pragma once

namespace oatvale {

// The generator panel's templates, built in code: the panel "GeneratorPanel", its queue slot, its
// recipe button and its ingredient row. Registering also tells the UI manager how to initialise
// the panel.
class GeneratorPanelTemplate {
public:
    static constexpr const char* kQueueItemTemplate = "QueueItemPanel";
    static constexpr const char* kTypeToGenerateTemplate = "TypeToGeneratePanel";
    static constexpr const char* kIngredientTemplate = "IngredientPanel";

    static void Register();
};

}  // namespace oatvale
