/*
 * Keeps sounds by name, records each start of a known one, and passes it to the backend if one is
 * installed. Clips may be given ready or as a maker that Find runs once and keeps. Muting does not
 * affect the record.
 */
#include "engine/audio/Audio.h"

#include "engine/Log.h"
#include "engine/StateDump.h"
#include "engine/audio/AudioBackend.h"

namespace engine {

void Audio::Register(const std::string& name, SoundClip clip) { clips_[name] = Entry{std::move(clip), {}}; }

void Audio::Register(const std::string& name, std::function<SoundClip()> make) {
    // The empty clip marks the sound as not made yet; registering a name again discards its old
    // clip.
    clips_[name] = Entry{std::nullopt, std::move(make)};
    if (backend_) Find(name);
}

bool Audio::Has(const std::string& name) { return clips_.count(name) != 0; }

const SoundClip* Audio::Find(const std::string& name) {
    const auto it = clips_.find(name);
    if (it == clips_.end()) return nullptr;
    Entry& entry = it->second;
    // With no maker either, an empty clip is stored, so the result is never null for a known name.
    if (!entry.clip) entry.clip = entry.make ? entry.make() : SoundClip{};
    return &*entry.clip;
}

void Audio::MakeAll() {
    for (const auto& [name, entry] : clips_) Find(name);
}

void Audio::Play(const std::string& name) { Start(name, false); }

void Audio::PlayLoop(const std::string& name) { Start(name, true); }

void Audio::Start(const std::string& name, bool loop) {
    if (!Has(name)) {
        // Scenes built without the game's content (unit fixtures) have no sounds.
        Log::Debug("No sound named " + name);
        return;
    }
    // Recorded before the backend is looked at, so runs without one keep the same list.
    played_.push_back(name);
    while (played_.size() > kMaxPlayed) played_.pop_front();
    if (backend_) backend_->Play(name, *Find(name), loop);
}

void Audio::Stop(const std::string& name) {
    if (backend_) backend_->Stop(name);
}

void Audio::SetMuted(bool muted) {
    muted_ = muted;
    if (backend_) backend_->SetMuted(muted);
}

void Audio::SetBackend(AudioBackend* backend) {
    backend_ = backend;
    if (!backend_) return;
    // A new backend takes over the mute state set before it came.
    backend_->SetMuted(muted_);
    MakeAll();
}

nlohmann::json Audio::DumpState() {
    return {{"muted", muted_}, {"played", nlohmann::json(std::vector<std::string>(played_.begin(), played_.end()))}};
}

void Audio::RegisterStateDump() {
    StateDump::AddSection("audio", [] { return DumpState(); });
}

}  // namespace engine
