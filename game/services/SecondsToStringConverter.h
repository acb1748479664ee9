#pragma once
#include <string>

namespace oatvale {

// Durations as the short texts shown on panels (English in every language): "1 hrs 2 min",
// "2 min 5 sec", "2 min", "45 sec". Whole days are not shown.
class SecondsToStringConverter {
public:
    // Throws std::out_of_range for a duration that is not finite or too long to express.
    static std::string Convert(float seconds);
};

}  // namespace oatvale
