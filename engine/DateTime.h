#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A local wall-clock date-time (no zone) in 100-nanosecond ticks since 0001-01-01T00:00:00.
// Arithmetic saturates at 0001-01-01T00:00:00 and 9999-12-31T23:59:59.9999999, so every time the
// game works out can still be written as four-digit years and read back.
class DateTime {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999

    DateTime() = default;
    explicit DateTime(int64_t ticks) : ticks_(ticks) {}
    static DateTime FromParts(int year, int month, int day, int hour, int minute, int second, int64_t fractionTicks = 0);
    // "YYYY-MM-DDTHH:MM:SS" with an optional fraction of up to seven digits.
    static std::optional<DateTime> Parse(const std::string& text);
    static DateTime LocalNow();

    int64_t Ticks() const { return ticks_; }
    // "YYYY-MM-DDTHH:MM:SS.fffffff"
    std::string ToString() const;
    DateTime AddSeconds(double seconds) const;  // NaN adds nothing
    DateTime AddTicks(int64_t ticks) const;
    // this - other, in seconds (double, full tick resolution).
    double SecondsSince(const DateTime& other) const;

    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime&) const = default;

private:
    int64_t ticks_ = 0;
};

}  // namespace engine
