#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/FarmBehaviour.h"

namespace oatvale {

struct ProducibleState;

// A production component as the grid manager saves and dumps it with its building.
// ProducibleBase (game/production) is the one implementation.
class SavableProduction : public FarmBehaviour {
public:
    // The current record (none before the first start and between a reset and the next start).
    // With fromApplicationPause the produce-ready notification is scheduled first.
    virtual std::shared_ptr<ProducibleState> SaveState(bool fromApplicationPause) = 0;
    // One entry of a building's "states" in the state dump: the record with the reduced time
    // beside it, or null for no record.
    virtual nlohmann::json DumpProduction() const = 0;

    // The same entry for a bare record; timeToProduce is null for a record nothing runs.
    static nlohmann::json DumpRecord(const ProducibleState* state, std::optional<float> timeToProduce);
    // The entries of a building's productions, in the order they are saved (null for none).
    static nlohmann::json DumpStates(const std::vector<SavableProduction*>& productions);
};

}  // namespace oatvale
