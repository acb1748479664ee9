#pragma once
#include <memory>

namespace oatvale {

struct Draggable;

// What every producing building does when its level rises: check that the level event is its own
// and turn its kind and level into the fraction by which production gets shorter.
class ProducibleImprovement {
public:
    // The accumulated improvement percentage of the building's kind at that level, over 100.
    static float TimeReduction(const Draggable& building, int level);
    // Throws "Incorrect draggable received event. Called for {0} {1}, received {0} {1}" unless the
    // received record is the building's own (same Id).
    static void CheckSameBuilding(const std::shared_ptr<Draggable>& received, const Draggable& own);
};

}  // namespace oatvale
