/*
 * Checks that sounds made ahead of time replace the registered makers in the audio registry. Each
 * maker counts its runs, so synthesis at the wrong moment shows up when a device is attached or a
 * clip is looked up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "game/content/BackgroundSounds.h"
#include "game/content/SoundEffects.h"

namespace oatvale {
namespace {

class SilentBackend : public engine::AudioBackend {
public:
    void Play(const std::string&, const engine::SoundClip&, bool) override {}
    void Stop(const std::string&) override {}
    void SetMuted(bool) override {}
};

// The made sounds take the place of the makers, so a device installed after them synthesises
// nothing on the thread that draws.
TEST(BackgroundSoundsTest, InstalledSoundsAreTheEffectsMadeAndReplaceTheMakers) {
    std::vector<std::string> names = SoundEffects::EffectNames();
    names.push_back(SoundEffects::kMusic);
    int made = 0;
    for (const std::string& name : names)
        engine::Audio::Register(name, [&made, name] {
            ++made;
            return SoundEffects::Make(name);
        });

    BackgroundSounds sounds;
    sounds.Install();  // not started: leaves the makers alone
    sounds.Start();
    EXPECT_TRUE(sounds.Started());
    // Nothing waits between Start and this call, so Install itself has to see that every clip is
    // finished.
    sounds.Install();

    SilentBackend device;
    engine::Audio::SetBackend(&device);
    // Detaches the device before the local object goes out of scope.
    engine::Audio::SetBackend(nullptr);
    EXPECT_EQ(made, 0);
    for (const std::string& name : {std::string("tap"), std::string("explosion"), std::string(SoundEffects::kMusic)}) {
        const engine::SoundClip* clip = engine::Audio::Find(name);
        ASSERT_NE(clip, nullptr) << name;
        // Comparing with a freshly made clip works only while Make gives the same samples for the
        // same name each time.
        EXPECT_EQ(clip->samples, SoundEffects::Make(name).samples) << name;
    }
    for (const std::string& name : names) EXPECT_TRUE(engine::Audio::Find(name) && !engine::Audio::Find(name)->samples.empty()) << name;
    // Checked again because the lookups above could have run a maker too.
    EXPECT_EQ(made, 0);
}

}  // namespace
}  // namespace oatvale
