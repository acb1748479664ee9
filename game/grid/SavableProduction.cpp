/*
 * Turns production records into JSON entries for the state dump, one for each production in the
 * given order.
 */
#include "game/grid/SavableProduction.h"

#include "game/save/ProducibleState.h"

namespace oatvale {

nlohmann::json SavableProduction::DumpRecord(const ProducibleState* state, std::optional<float> timeToProduce) {
    if (!state) return nullptr;
    return {{"Id", state->Id},
            {"Type", ToString(state->Type)},
            {"TotalTime", state->TotalTime},
            {"IsReady", state->IsReady},
            {"IsWaiting", state->IsWaiting},
            {"TimeToProduce", timeToProduce ? nlohmann::json(*timeToProduce) : nlohmann::json(nullptr)}};
}

nlohmann::json SavableProduction::DumpStates(const std::vector<SavableProduction*>& productions) {
    nlohmann::json states = nlohmann::json::array();
    // A null pointer still adds an entry, so positions hold: three productions with the second one
    // null give a record, null and a record.
    for (const SavableProduction* production : productions)
        states.push_back(production ? production->DumpProduction() : nlohmann::json(nullptr));
    return states;
}

}  // namespace oatvale
