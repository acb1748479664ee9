/*
 * Synthesises each sound in code: a Buffer sums tones and filtered noise as floats, then ToClip
 * scales the sum to a chosen peak and turns it into 16-bit samples. RegisterAll gives the audio
 * engine a name and a function for each sound, and that function calls Make, which picks the
 * recipe by name. Times are in seconds and pitches in hertz, with Note converting from semitones.
 * EffectNames and the branches of Make must agree, since Make throws for a name it doesn't know.
 */
#include "game/content/SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>

#include "engine/audio/Audio.h"

namespace oatvale {
namespace {

constexpr float kRate = static_cast<float>(engine::SoundClip::kSampleRate);
constexpr float kTau = 6.28318530718f;

// Mixing happens in floats; a clip is scaled to its peak only once, at the end, so no sum clips.
struct Buffer {
    std::vector<float> samples;

    explicit Buffer(float seconds) : samples(static_cast<size_t>(seconds * kRate), 0.0f) {}

    // A tone gliding from one pitch to another with a quick attack and an exponential fade.
    void Tone(float start, float length, float fromHz, float toHz, float volume, float harmonics = 0.0f) {
        const size_t first = static_cast<size_t>(start * kRate);
        const size_t count = static_cast<size_t>(length * kRate);
        float phase = 0;
        for (size_t i = 0; i < count && first + i < samples.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float hz = fromHz + (toHz - fromHz) * (t / length);
            // Phase is summed sample by sample so the wave stays unbroken while the pitch glides;
            // sin(kTau * hz * t) would overshoot the target pitch.
            phase += kTau * hz / kRate;
            // Rises over the first 5 ms, so a note doesn't start with a click.
            const float attack = std::min(1.0f, t / 0.005f);
            const float fade = std::exp(-4.0f * t / length);
            const float wave = std::sin(phase) + harmonics * std::sin(2 * phase) + 0.5f * harmonics * std::sin(3 * phase);
            samples[first + i] += volume * attack * fade * wave;
        }
    }

    // Filtered noise, at about the loudness of white noise: a burst for thumps, pops and explosions.
    // `smooth` near 1 keeps only the lows.
    void Noise(float start, float length, float volume, float smooth, unsigned seed) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> white(-1.0f, 1.0f);
        const size_t first = static_cast<size_t>(start * kRate);
        const size_t count = static_cast<size_t>(length * kRate);
        float low = 0;
        for (size_t i = 0; i < count && first + i < samples.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            low = smooth * low + (1 - smooth) * white(random);
            // Low-pass filtering makes white noise quieter, by sqrt((1 - smooth) / (1 + smooth))
            // in RMS, and the last factor undoes that: at smooth 0.9 it is sqrt(19), about 4.4.
            // smooth must stay below 1, or this divides by zero.
            samples[first + i] += volume * std::exp(-5.0f * t / length) * low * std::sqrt((1 + smooth) / (1 - smooth));
        }
    }

    // The loudest sample ends up at peak, so the volumes in a recipe only set the balance between
    // its parts. peak must not exceed 1, or samples overflow int16_t; at 0.5 the loudest is about
    // 16384. A silent buffer gets scale 0 and stays silent.
    engine::SoundClip ToClip(float peak) const {
        float loudest = 0;
        for (float s : samples) loudest = std::max(loudest, std::abs(s));
        const float scale = loudest > 0 ? peak / loudest : 0;
        engine::SoundClip clip;
        clip.samples.reserve(samples.size());
        for (float s : samples) clip.samples.push_back(static_cast<int16_t>(std::lround(s * scale * 32767.0f)));
        return clip;
    }
};

// Semitones above A4.
float Note(int semitones) { return 440.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f); }

engine::SoundClip Music() {
    // Eight bars of a pentatonic tune over a soft bass, 100 beats a minute; it loops seamlessly
    // because every note has faded before the end.
    constexpr float kBeat = 0.6f;
    // One note per half beat (0.3 s), each sounding for 0.54 s so that it overlaps the next. -99
    // is a rest: a note in the last place would run from 9.3 s to 9.84 s, past the loop point at
    // 9.6 s.
    const int melody[] = {3, 5, 7, 10, 7, 5, 3, -2, 0, 3, 5, 3, 0, -2, 0, -5,
                          3, 5, 7, 10, 12, 10, 7, 5, 3, 5, 3, 0, -2, 0, 3, -99};
    const int bass[] = {-21, -16, -14, -21, -21, -16, -19, -21};
    Buffer b(32 * kBeat / 2 + 0.4f);
    for (int i = 0; i < 32; ++i)
        if (melody[i] > -99) b.Tone(static_cast<float>(i) * kBeat / 2, kBeat * 0.9f, Note(melody[i]), Note(melody[i]), 0.5f, 0.3f);
    for (int i = 0; i < 8; ++i) b.Tone(static_cast<float>(i) * 2 * kBeat, 2 * kBeat, Note(bass[i]), Note(bass[i]), 0.6f, 0.2f);
    // The spare 0.4 s goes, leaving 16 beats, so the beat keeps time when the clip repeats.
    b.samples.resize(static_cast<size_t>(32 * kBeat / 2 * kRate));
    return b.ToClip(0.22f);
}

}  // namespace

std::vector<std::string> SoundEffects::EffectNames() {
    return {"tap", "plant", "harvest", "coins", "build", "refuse", "levelup",
            "battle", "shot", "slimehit", "slimedeath", "explosion"};
}

engine::SoundClip SoundEffects::Make(const std::string& name) {
    if (name == kMusic) return Music();
    if (name == "tap") {
        Buffer b(0.06f);
        b.Tone(0, 0.06f, 1200, 900, 1.0f);
        return b.ToClip(0.5f);
    }
    if (name == "plant") {
        Buffer b(0.25f);
        b.Noise(0, 0.12f, 0.8f, 0.9f, 3);
        b.Tone(0.02f, 0.2f, 300, 520, 0.7f, 0.2f);
        return b.ToClip(0.6f);
    }
    if (name == "harvest") {
        Buffer b(0.35f);
        b.Tone(0, 0.12f, Note(3), Note(3), 0.8f, 0.3f);
        b.Tone(0.08f, 0.12f, Note(7), Note(7), 0.8f, 0.3f);
        b.Tone(0.16f, 0.18f, Note(10), Note(10), 0.8f, 0.3f);
        return b.ToClip(0.7f);
    }
    if (name == "coins") {
        Buffer b(0.4f);
        b.Tone(0, 0.25f, 2637, 2637, 0.7f, 0.5f);
        b.Tone(0.09f, 0.3f, 3136, 3136, 0.7f, 0.5f);
        return b.ToClip(0.6f);
    }
    if (name == "build") {
        Buffer b(0.4f);
        b.Noise(0, 0.15f, 1.0f, 0.97f, 5);
        b.Tone(0, 0.2f, 160, 110, 0.9f, 0.4f);
        b.Tone(0.12f, 0.25f, Note(7), Note(12), 0.5f, 0.2f);
        return b.ToClip(0.75f);
    }
    if (name == "refuse") {
        Buffer b(0.3f);
        b.Tone(0, 0.12f, 220, 200, 0.8f, 0.8f);
        b.Tone(0.14f, 0.14f, 196, 180, 0.8f, 0.8f);
        return b.ToClip(0.6f);
    }
    if (name == "levelup") {
        Buffer b(1.2f);
        const int notes[] = {3, 7, 10, 15};
        // Four rising notes start 0.12 s apart, then a two-note chord enters at 0.48 s and ends at
        // 1.18 s, inside the buffer.
        for (int i = 0; i < 4; ++i) b.Tone(0.12f * static_cast<float>(i), 0.5f, Note(notes[i]), Note(notes[i]), 0.6f, 0.4f);
        b.Tone(0.48f, 0.7f, Note(15), Note(15), 0.5f, 0.4f);
        b.Tone(0.48f, 0.7f, Note(10), Note(10), 0.4f, 0.4f);
        return b.ToClip(0.75f);
    }
    if (name == "battle") {
        Buffer b(1.4f);
        b.Tone(0, 0.6f, Note(-14), Note(-14), 0.8f, 0.9f);
        b.Tone(0.55f, 0.8f, Note(-9), Note(-9), 0.8f, 0.9f);
        return b.ToClip(0.8f);
    }
    if (name == "shot") {
        Buffer b(0.2f);
        b.Noise(0, 0.12f, 1.0f, 0.6f, 7);
        b.Tone(0, 0.1f, 900, 300, 0.6f);
        return b.ToClip(0.6f);
    }
    if (name == "slimehit") {
        Buffer b(0.2f);
        b.Tone(0, 0.18f, 180, 90, 1.0f, 0.3f);
        b.Noise(0, 0.08f, 0.4f, 0.95f, 9);
        return b.ToClip(0.6f);
    }
    if (name == "slimedeath") {
        Buffer b(0.5f);
        b.Tone(0, 0.45f, 420, 70, 1.0f, 0.3f);
        b.Noise(0.05f, 0.3f, 0.5f, 0.9f, 11);
        return b.ToClip(0.65f);
    }
    if (name == "explosion") {
        Buffer b(0.9f);
        b.Noise(0, 0.85f, 1.0f, 0.985f, 13);
        b.Tone(0, 0.5f, 90, 40, 0.6f);
        return b.ToClip(0.8f);
    }
    throw std::invalid_argument("No sound effect named " + name);
}

// The lambda copies name, as the list being looped over may be gone by the time the clip is made.
// The music is registered apart because EffectNames leaves it out.
void SoundEffects::RegisterAll() {
    // Made when first needed: a headless run never needs the samples.
    for (const std::string& name : EffectNames()) engine::Audio::Register(name, [name] { return Make(name); });
    engine::Audio::Register(kMusic, [] { return Make(kMusic); });
}

}  // namespace oatvale
