#include "game/services/SecondsToStringConverter.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <stdexcept>

#include "engine/Log.h"
#include "game/services/IStringCollection.h"
#include "game/services/LanguageManager.h"

namespace oatvale {

std::string SecondsToStringConverter::Convert(float seconds) { return Convert(seconds, LanguageManager::StringCollection()); }

std::optional<std::string> SecondsToStringConverter::TryConvert(float seconds) {
    try {
        return Convert(seconds);
    } catch (const std::out_of_range& e) {
        // A bad duration stays the same frame after frame (a float that large does not count down).
        static std::set<std::string> logged;
        if (logged.insert(e.what()).second) engine::Log::Error(e.what());
        return std::nullopt;
    }
}

std::optional<std::string> SecondsToStringConverter::TryConvertCountdown(float seconds) {
    // Its last second reads "1 sec" to the end, never "0 sec" while time is left; longer times
    // read as any duration does.
    return TryConvert(seconds > 0 && seconds < 1 ? 1.0f : seconds);
}

std::string SecondsToStringConverter::Convert(float seconds, const IStringCollection& texts) {
    const double milliseconds = static_cast<double>(seconds) * 1000.0;
    // About ten million days, the longest duration the clock type can hold.
    if (!std::isfinite(milliseconds) || std::fabs(milliseconds) > 9.2e14)
        throw std::out_of_range(fmt::format("Duration of {0} seconds cannot be shown", seconds));
    // Rounded to the nearest millisecond, halves away from zero; parts of a negative duration are
    // negative, as the duration type gives them.
    const int64_t total = std::llround(milliseconds);
    const int64_t days = total / 86'400'000;
    const int64_t hours = total / 3'600'000 % 24;
    const int64_t minutes = total / 60'000 % 60;
    const int64_t secs = total / 1'000 % 60;
    const std::string hrs = texts.HoursShort(), min = texts.MinutesShort(), sec = texts.SecondsShort();
    if (days > 0) return fmt::format("{0} {1} {2} {3}", days, texts.DaysShort(), hours, hrs);
    if (hours > 0) return fmt::format("{0} {1} {2} {3}", hours, hrs, minutes, min);
    if (minutes <= 0) return fmt::format("{0} {1}", secs, sec);
    std::string text = fmt::format("{0} {1}", minutes, min);
    if (secs > 0) text += fmt::format(" {0} {1}", secs, sec);
    return text;
}

}  // namespace oatvale
