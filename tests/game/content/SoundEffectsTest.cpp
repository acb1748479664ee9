#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/Audio.h"
#include "game/content/SoundEffects.h"

namespace oatvale {
namespace {

struct Loudness {
    int peak = 0;
    double rms = 0;
};

Loudness Measure(const engine::SoundClip& clip) {
    Loudness l;
    double sum = 0;
    for (int16_t s : clip.samples) {
        l.peak = std::max(l.peak, std::abs(static_cast<int>(s)));
        sum += static_cast<double>(s) * s;
    }
    l.rms = clip.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(clip.samples.size()));
    return l;
}

TEST(SoundEffectsTest, EveryEffectIsAudibleShortAndNeverClips) {
    for (const std::string& name : SoundEffects::EffectNames()) {
        const engine::SoundClip clip = SoundEffects::Make(name);
        const Loudness l = Measure(clip);
        EXPECT_GT(clip.Seconds(), 0.03f) << name;
        EXPECT_LE(clip.Seconds(), SoundEffects::kMaxEffectSeconds) << name;
        EXPECT_GT(l.rms, 1000) << name << " is nearly silent";
        // Headroom left for several effects at once; a full-scale sample would be a clipped one.
        EXPECT_LT(l.peak, 32767 * 0.85) << name;
        // Ends faded out, so it stops without a click.
        EXPECT_LT(std::abs(clip.samples.back()), 2000) << name;
    }
}

TEST(SoundEffectsTest, TheTuneIsQuietAndLongEnoughToLoop) {
    const engine::SoundClip tune = SoundEffects::Make(SoundEffects::kMusic);
    const Loudness l = Measure(tune);
    EXPECT_GT(tune.Seconds(), 8.0f);
    EXPECT_GT(l.rms, 300);
    EXPECT_LT(l.peak, 32767 * 0.3);
}

TEST(SoundEffectsTest, PlayingRecordsTheLastFiftyButNoUnknownName) {
    engine::Audio::Register("a", SoundEffects::Make("tap"));
    engine::Audio::ClearPlayed();
    for (int i = 0; i < 60; ++i) engine::Audio::Play("a");
    EXPECT_EQ(engine::Audio::Played().size(), engine::Audio::kMaxPlayed);
    engine::Audio::Play("no such sound");
    EXPECT_EQ(engine::Audio::Played().back(), "a");
}

}  // namespace
}  // namespace oatvale
