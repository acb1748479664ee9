/*
 * Turns calendar fields, text and the system clock into one count of 100-nanosecond ticks, and
 * back. Parse and LocalNow both end in FromParts, which numbers the day with DaysFromCivil;
 * ToString splits the count again and gets the date from CivilFromDays, the inverse. Arithmetic
 * works on the bare count: AddSeconds hands a shift within range to AddTicks, which clamps the
 * sum.
 */
#include "engine/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {
// Days from 0001-01-01 to the given civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so a leap day falls at the end of its year and shifts no later
    // month. January 2024 thus counts as month 10 of 2023.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // days since 0000-03-01 shifted to 0001-01-01
}
void CivilFromDays(int64_t z, int64_t& y, int& m, int& d) {
    z += 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days so that the division gives whole years: the last day of a 400-year
    // cycle, 146096, becomes 145999, and 145999 / 365 is 399, not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y += m <= 2;
}
constexpr int64_t kTicksPerDay = 86400 * DateTime::kTicksPerSecond;
const int64_t kEpochOffsetDays = DaysFromCivil(1, 1, 1);
}  // namespace

// Checks nothing: the month must be 1 to 12, while a second of 60 simply carries into the next
// minute.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int64_t fractionTicks) {
    const int64_t days = DaysFromCivil(year, month, day) - kEpochOffsetDays;
    return DateTime(days * kTicksPerDay + (int64_t(hour) * 3600 + minute * 60 + second) * kTicksPerSecond + fractionTicks);
}

std::optional<DateTime> DateTime::Parse(const std::string& text) {
    int y, mo, d, h, mi, s, consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6) return std::nullopt;
    // A short field, such as a one-digit month, leaves consumed below 19. Testing that first also
    // keeps the indexing after it inside the text.
    if (consumed != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return std::nullopt;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > kDays[mo - 1] + (mo == 2 && leap ? 1 : 0)) return std::nullopt;
    int64_t fraction = 0;
    size_t i = 19;
    if (i < text.size()) {
        if (text[i] != '.') return std::nullopt;
        ++i;
        int digits = 0;
        for (; i < text.size(); ++i, ++digits) {
            if (text[i] < '0' || text[i] > '9' || digits >= 7) return std::nullopt;
            fraction = fraction * 10 + (text[i] - '0');
        }
        if (digits == 0) return std::nullopt;
        // Scales to seven digits: ".5" is read as 5 and becomes 5,000,000 ticks, half a second.
        for (; digits < 7; ++digits) fraction *= 10;
    }
    return FromParts(y, mo, d, h, mi, s, fraction);
}

DateTime DateTime::LocalNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t secs = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    const auto sub = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() % 1'000'000'000;
    return FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                     (sub < 0 ? sub + 1'000'000'000 : sub) / 100);
}

std::string DateTime::ToString() const {
    int64_t days = ticks_ / kTicksPerDay, rem = ticks_ % kTicksPerDay;
    // Division truncates towards zero, so a negative count borrows a day to keep the time of day
    // positive.
    if (rem < 0) {
        rem += kTicksPerDay;
        --days;
    }
    int64_t y;
    int m, d;
    CivilFromDays(days + kEpochOffsetDays, y, m, d);
    const int64_t secs = rem / kTicksPerSecond, frac = rem % kTicksPerSecond;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-%02d-%02dT%02lld:%02lld:%02lld.%07lld", static_cast<long long>(y), m, d,
                  static_cast<long long>(secs / 3600), static_cast<long long>(secs / 60 % 60),
                  static_cast<long long>(secs % 60), static_cast<long long>(frac));
    return buf;
}

DateTime DateTime::AddSeconds(double seconds) const {
    // NaN fails both range comparisons below and would reach llround.
    if (std::isnan(seconds)) return *this;
    const double ticks = seconds * kTicksPerSecond;
    // A shift longer than the whole range lands on its end (llround of it would not be defined).
    if (ticks >= static_cast<double>(kMaxTicks)) return DateTime(kMaxTicks);
    if (ticks <= -static_cast<double>(kMaxTicks)) return DateTime(0);
    return AddTicks(std::llround(ticks));
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    int64_t sum = 0;
    // On overflow sum holds a wrapped value, so the sign of the shift picks the end to land on.
    if (__builtin_add_overflow(ticks_, ticks, &sum)) sum = ticks > 0 ? kMaxTicks : 0;
    return DateTime(std::clamp<int64_t>(sum, 0, kMaxTicks));
}

double DateTime::SecondsSince(const DateTime& other) const {
    // Subtracting whole ticks first keeps close times exact; a present-day count, over 6e17, is
    // more than a double holds to the tick.
    return static_cast<double>(ticks_ - other.ticks_) / static_cast<double>(kTicksPerSecond);
}

}  // namespace engine
