#pragma once
#include <optional>
#include <string>

namespace oatvale {

class IStringCollection;

// Durations as the short texts shown on panels, in the active language: "1 hrs 2 min",
// "2 min 5 sec", "2 min", "45 sec" in English, "1 ч 2 мин", "2 мин 5 с", "45 с" in Russian. A day
// or more shows days and hours: "1 days 1 hrs", "1 дн 1 ч".
class SecondsToStringConverter {
public:
    // Throws std::out_of_range for a duration that is not finite or too long to express.
    static std::string Convert(float seconds);
    static std::string Convert(float seconds, const IStringCollection& texts);
    // Convert for a text refreshed every frame: nothing for a duration that cannot be shown, which
    // is logged the first time it comes (the text keeps what it showed).
    static std::optional<std::string> TryConvert(float seconds);
    // TryConvert of a countdown, which never reads "0 sec" while time is left.
    static std::optional<std::string> TryConvertCountdown(float seconds);
};

}  // namespace oatvale
