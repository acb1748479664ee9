/*
 * Restores the remembered mute choice, starts the looping music and handles later changes of the
 * toggle. A change takes effect in the audio and the bar before it is saved, so a failed save
 * costs just the memory of it.
 */
#include "game/ui/MuteToggleController.h"

#include <exception>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/services/GameSettings.h"

namespace oatvale {

void MuteToggleController::Start() {
    const bool muted = GameSettings::Load().muted;
    engine::Audio::SetMuted(muted);
    if (auto* toggle = GetObject()->GetComponent<engine::Toggle>()) {
        // Set without notifying, so restoring the choice is not taken for a change and saved
        // again.
        toggle->SetIsOnWithoutNotify(muted);
        toggle->onValueChanged.AddListener([this](bool value) { OnValueChanged(value); });
    }
    ShowState(muted);
    engine::Audio::PlayLoop("music");
}

void MuteToggleController::OnValueChanged(bool muted) {
    engine::Audio::SetMuted(muted);
    ShowState(muted);
    // Loaded afresh so that the other settings are written back as they stand.
    GameSettings settings = GameSettings::Load();
    settings.muted = muted;
    try {
        settings.Save();
    } catch (const std::exception& e) {
        // The choice still holds for this run.
        engine::Log::Error(std::string("Cannot remember the sound setting: ") + e.what());
    }
    if (!muted) engine::Audio::Play("tap");
}

void MuteToggleController::ShowState(bool muted) {
    if (engine::SceneObject* bar = GetObject()->Find("MutedBar")) bar->SetActive(muted);
}

}  // namespace oatvale
