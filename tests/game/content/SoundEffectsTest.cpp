/*
 * Checks the generated sound clips by loudness and length, and the audio registry by what it
 * records and when it makes a clip. Measure reduces a clip to peak and RMS, which the effect and
 * music tests hold against fixed limits on the 16-bit scale. The other tests go through the static
 * engine::Audio calls, so they clear the play history before counting on it. RecordingBackend
 * stands in for a device and has to be uninstalled before it goes out of scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "game/content/SoundEffects.h"

namespace oatvale {
namespace {

struct Loudness {
    int peak = 0;
    double rms = 0;
};

// Peak is the largest magnitude and RMS the root of the mean square: samples 3 and -4 give a peak
// of 4 and an RMS of about 3.54.
Loudness Measure(const engine::SoundClip& clip) {
    Loudness l;
    double sum = 0;
    for (int16_t s : clip.samples) {
        // Widened to int because the magnitude of -32768 does not fit in 16 bits.
        l.peak = std::max(l.peak, std::abs(static_cast<int>(s)));
        sum += static_cast<double>(s) * s;
    }
    // An empty clip counts as silent, which avoids dividing by zero.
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
    // The limit is about 9830, far below the 27851 or so allowed for an effect, so the tune stays
    // under the effects.
    EXPECT_LT(l.peak, 32767 * 0.3);
}

TEST(SoundEffectsTest, PlayingRecordsTheLastFiftyButNoUnknownName) {
    engine::Audio::Register("a", SoundEffects::Make("tap"));
    engine::Audio::ClearPlayed();
    for (int i = 0; i < 60; ++i) engine::Audio::Play("a");
    // Sixty plays leave only kMaxPlayed entries, so the history is bounded.
    EXPECT_EQ(engine::Audio::Played().size(), engine::Audio::kMaxPlayed);
    engine::Audio::Play("no such sound");
    EXPECT_EQ(engine::Audio::Played().back(), "a");
}

class RecordingBackend : public engine::AudioBackend {
public:
    void Play(const std::string& name, const engine::SoundClip& clip, bool) override {
        // Keeps the sample count rather than the samples, enough to tell a made clip from an empty
        // one.
        played.emplace_back(name, clip.samples.size());
    }
    void Stop(const std::string&) override {}
    void SetMuted(bool) override {}
    std::vector<std::pair<std::string, size_t>> played;
};

// Headless runs record sounds without synthesising them; a device gets every one made before play.
TEST(SoundEffectsTest, SoundsAreMadeOnlyWhenADeviceNeedsThem) {
    int made = 0;
    // Counts each synthesis, so the checks on `made` show exactly when a registered sound is
    // built.
    const auto make = [&made] {
        ++made;
        return SoundEffects::Make("tap");
    };
    engine::Audio::Register("lazy", make);
    engine::Audio::ClearPlayed();
    engine::Audio::Play("lazy");
    EXPECT_EQ(made, 0);
    EXPECT_EQ(engine::Audio::Played().back(), "lazy");

    RecordingBackend device;
    engine::Audio::SetBackend(&device);
    EXPECT_EQ(made, 1) << "installing a device makes what it may play";
    engine::Audio::Register("eager", make);
    EXPECT_EQ(made, 2) << "registered while a device is there";
    engine::Audio::Play("lazy");
    engine::Audio::Play("eager");
    // Uninstalled before the local device is destroyed, so Audio is not left with a pointer to it.
    engine::Audio::SetBackend(nullptr);
    // Playing used the clips that were already made; neither call ran the maker again.
    EXPECT_EQ(made, 2);
    ASSERT_EQ(device.played.size(), 2u);
    EXPECT_EQ(device.played[0].second, SoundEffects::Make("tap").samples.size());
    EXPECT_EQ(device.played[1].first, "eager");
}

}  // namespace
}  // namespace oatvale
