/*
 * Turns a building's level into the fraction by which its production time shrinks, and rejects a
 * level event whose record belongs to another building.
 */
#include "game/production/ProducibleImprovement.h"

#include <fmt/format.h>

#include <stdexcept>

#include "game/catalogue/DraggableImprovementsLookup.h"
#include "game/save/Draggable.h"

namespace oatvale {

float ProducibleImprovement::TimeReduction(const Draggable& building, int level) {
    // An accumulated 25 percent becomes 0.25; casting before the division keeps a whole-number
    // percentage from being cut to 0.
    return static_cast<float>(
               DraggableImprovementsLookup::GetAccumulatedPercentageToReduceTimeOnLevel(building.Type, level)) /
           100.0f;
}

void ProducibleImprovement::CheckSameBuilding(const std::shared_ptr<Draggable>& received, const Draggable& own) {
    // Compares Ids, not pointers, so another copy of the same record passes; a null record throws.
    if (received && received->Id == own.Id) return;
    throw std::runtime_error(fmt::format("Incorrect draggable received event. Called for {0} {1},",
                                         received ? received->Id : "", received ? ToString(received->Type) : "") +
                             fmt::format(" received {0} {1}", own.Id, ToString(own.Type)));
}

}  // namespace oatvale
