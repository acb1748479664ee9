/*
 * Checks the engine's value types and clocks: date-times, the wall clock, random numbers,
 * identifiers and Euler angles. Most tests compare exact results or send a value through a
 * conversion and back. WallClock and Random hold shared static state, so their tests start or seed
 * them before reading anything.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Uuid.h"
#include "engine/WallClock.h"

using namespace engine;

// Seven decimals is the full resolution, one tick being 0.0000001 seconds. Shorter fractions are
// padded on output, so .5 becomes .5000000, while an eighth digit is refused, not rounded.
TEST(DateTimeTest, ParsesFormatsAndKeepsFullResolution) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"2026-01-01T10:00:00", "2026-01-01T10:00:00.0000000"},
        {"2026-01-01T10:00:01.0166667", "2026-01-01T10:00:01.0166667"},
        {"2024-02-29T23:59:59.5", "2024-02-29T23:59:59.5000000"},
        {"0001-01-01T00:00:00", "0001-01-01T00:00:00.0000000"},
    };
    for (const auto& c : cases) {
        auto t = DateTime::Parse(c.in);
        ASSERT_TRUE(t) << c.in;
        EXPECT_EQ(t->ToString(), c.out);
        EXPECT_EQ(DateTime(t->Ticks()), *t);
    }
    for (const char* bad : {"2026-13-01T00:00:00", "2023-02-29T00:00:00", "2026-01-01 10:00:00", "2026-01-01T10:00:00.",
                            "2026-01-01T10:00:00.12345678", "2026-01-01T24:00:00", ""})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(DateTimeTest, ArithmeticAcrossDaysAndBackwards) {
    const DateTime t = *DateTime::Parse("2026-12-31T23:59:30");
    EXPECT_EQ(t.AddSeconds(45).ToString(), "2027-01-01T00:00:15.0000000");
    EXPECT_EQ(t.AddSeconds(-100).ToString(), "2026-12-31T23:57:50.0000000");
    EXPECT_DOUBLE_EQ(t.AddSeconds(0.0000001).SecondsSince(t), 0.0000001);
    // The sign is this time minus the argument, so an earlier time gives a negative result.
    EXPECT_DOUBLE_EQ(t.SecondsSince(t.AddSeconds(150)), -150);
}

// Whatever the clock is moved by, it names a date-time that can be written and read back.
TEST(DateTimeTest, ArithmeticStopsAtTheEndsOfTheRange) {
    const DateTime last = *DateTime::Parse("9999-12-31T23:59:59.9999999");
    const DateTime first = *DateTime::Parse("0001-01-01T00:00:00");
    const DateTime t = *DateTime::Parse("2026-01-01T10:00:00");
    // Sums past either end stop at that end, infinity included, and NaN leaves the time unchanged.
    // The INT64 cases need the limit checked before adding, because signed overflow is undefined.
    const struct {
        DateTime got;
        DateTime want;
    } cases[] = {
        {t.AddSeconds(1e18), last},
        {t.AddSeconds(-1e18), first},
        {t.AddSeconds(HUGE_VAL), last},
        {t.AddSeconds(std::nan("")), t},
        {last.AddSeconds(0.0000001), last},
        {first.AddSeconds(-0.0000001), first},
        {last.AddTicks(INT64_MAX), last},
        {first.AddTicks(INT64_MIN), first},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.want) << c.got.ToString();
        EXPECT_EQ(DateTime::Parse(c.got.ToString()), c.got);
    }
}

TEST(WallClockTest, StandsStillAtTheEndOfItsRangeAndRefusesSettingsPastTheLastYear) {
    WallClock::Start(WallClock::Mode::GameTime, *DateTime::Parse("9999-12-31T23:59:59.99"));
    WallClock::OnFrame(1);
    EXPECT_EQ(WallClock::Now().ToString(), "9999-12-31T23:59:59.9999999");
    // Starting is refused anywhere in 9999, and the last tick of 9998 is still accepted.
    EXPECT_FALSE(WallClock::CanStartAt(*DateTime::Parse("9999-01-01T00:00:00")));
    EXPECT_TRUE(WallClock::CanStartAt(*DateTime::Parse("9998-12-31T23:59:59.9999999")));

    WallClock::Start(WallClock::Mode::GameTime, *DateTime::Parse("9998-12-31T23:59:00"));
    // From 23:59:00, 59 seconds stays within 9998 and 61 crosses into 9999. Going back 4e11
    // seconds, over 12,000 years, would pass the year 1.
    EXPECT_TRUE(WallClock::CanShiftBy(59));
    EXPECT_FALSE(WallClock::CanShiftBy(61));
    EXPECT_FALSE(WallClock::CanShiftBy(-4e11));
    EXPECT_FALSE(WallClock::CanShiftBy(std::nan("")));
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    Random::Seed(42);
    std::vector<uint32_t> a;
    for (int i = 0; i < 5; ++i) a.push_back(Random::NextUInt());
    Random::Seed(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::NextUInt(), a[static_cast<size_t>(i)]);
    Random::Seed(43);
    EXPECT_NE(Random::NextUInt(), a[0]);
    for (int i = 0; i < 1000; ++i) {
        // Whole-number ranges leave out the upper bound, giving -3 to 3 here, while the float
        // range may return its upper bound. An empty range, as in the 5, 5 below, gives its lower
        // bound.
        const int r = Random::Range(-3, 4);
        EXPECT_GE(r, -3);
        EXPECT_LT(r, 4);
        const float f = Random::Range(0.5f, 1.5f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 1.5f);
        EXPECT_NEAR(glm::length(Random::OnUnitSphere()), 1.0f, 1e-4);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(UuidTest, VersionFourLowerCaseAndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = Uuid::NewV4();
        // Stops the test on a malformed text before the indexing below. Index 14 opens the third
        // group and holds the version; index 19 opens the fourth and holds the variant.
        ASSERT_TRUE(Uuid::IsValidText(id)) << id;
        EXPECT_EQ(id[14], '4');
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_FALSE(Uuid::IsValidText("0E4C8F2A-1B2C-4D3E-8F40-123456789ABC"));
}

TEST(MathTest, EulerRoundTripsAndForwardFollowsYaw) {
    for (vec3 e : {vec3(45, 0, 0), vec3(30, 45, 0), vec3(10, 200, 30), vec3(0, 90, 0)}) {
        const vec3 back = ToEuler(FromEuler(e));
        // Different angles can describe one rotation, so rotations are compared, not angles. A
        // quaternion and its negative turn alike, hence the absolute value of the dot product.
        const quat a = FromEuler(e), b = FromEuler(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4) << e.x << " " << e.y << " " << e.z;
    }
    const vec3 f = FromEuler({0, 90, 0}) * axis::Forward;
    EXPECT_NEAR(f.x, 1, 1e-5);  // turning right by 90 degrees faces +x
    const vec3 down = FromEuler({90, 0, 0}) * axis::Forward;
    EXPECT_NEAR(down.y, -1, 1e-5);  // pitching by 90 degrees looks straight down
}
