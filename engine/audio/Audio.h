#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/SoundClip.h"

namespace engine {

class AudioBackend;

// The game's sounds by name. Every start is recorded (the last 50) whether or not a device plays
// it, so headless runs can tell what a player would have heard.
class Audio {
public:
    static constexpr size_t kMaxPlayed = 50;

    static void Register(const std::string& name, SoundClip clip);
    // A sound made only when something needs its samples: at once while a backend is installed
    // (so a window never synthesises in the middle of play), else on the first Find. Headless runs
    // record what is played without ever making it.
    static void Register(const std::string& name, std::function<SoundClip()> make);
    static bool Has(const std::string& name);
    static const SoundClip* Find(const std::string& name);
    // An unknown name plays nothing and is not recorded (logged for the developer).
    static void Play(const std::string& name);
    static void PlayLoop(const std::string& name);
    static void Stop(const std::string& name);

    static void SetMuted(bool muted);
    static bool IsMuted() { return muted_; }
    static const std::deque<std::string>& Played() { return played_; }

    // Null for none; the caller keeps it alive while installed.
    static void SetBackend(AudioBackend* backend);
    static void ClearPlayed() { played_.clear(); }

    // The "audio" section of the state dump.
    static nlohmann::json DumpState();
    static void RegisterStateDump();

private:
    static void Start(const std::string& name, bool loop);

    struct Entry {
        std::optional<SoundClip> clip;
        std::function<SoundClip()> make;
    };
    static void MakeAll();

    static inline std::map<std::string, Entry> clips_;
    static inline std::deque<std::string> played_;
    static inline AudioBackend* backend_ = nullptr;
    static inline bool muted_ = false;
};

}  // namespace engine
