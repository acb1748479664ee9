#include "game/combat/CombatManager.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/audio/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/StateDump.h"
#include "engine/Time.h"
#include "game/combat/Attackable.h"
#include "game/combat/BattleResultRecorder.h"
#include "game/combat/BattleResumer.h"
#include "game/combat/Enemy.h"
#include "game/combat/WaveWarningMarker.h"
#include "game/core/GameSession.h"
#include "game/economy/PlayerManager.h"
#include "game/grid/GridManager.h"
#include "game/grid/ObjectOnGridBase.h"
#include "game/save/BattleSaveData.h"
#include "game/services/LanguageManager.h"
#include "game/services/ads/InterstitialAdController.h"
#include "game/ui/BattleResultPanelController.h"
#include "game/ui/BattleStatsPanelController.h"
#include "game/ui/UIManager.h"

namespace oatvale {

void CombatManager::Start() {
    RefreshStatusText();
    // Found now rather than in the frame that starts the battle, which has enough to do; a scene
    // without one of them finds out (and logs) when the battle needs it.
    engine::Scene& scene = GetObject()->GetScene();
    if (scene.FindComponentOfType<UIManager>()) GetUIManager();
    if (scene.FindComponentOfType<GridManager>()) GetGridManager();
    if (scene.FindComponentOfType<GameSession>()) GetGameManager();
    if (scene.FindComponentOfType<PlayerManager>()) GetPlayerManager();
}

void CombatManager::Update() {
    // Taken up on the first frame, once every building has had its first tick.
    if (savedBattle) {
        const std::shared_ptr<BattleSaveData> record = std::move(savedBattle);
        BattleResumer::Resume(*this, *record, savedBattleTimeLeft);
        return;
    }
    const float dt = engine::Time::DeltaTime();
    if (battleInProgress) {
        timeLeft -= dt;
        if (timeLeft <= 0) {
            EndBattle();
            return;
        }
        if (BattleStatsPanelController* panel = battleStatsPanelController.Get()) {
            panel->UpdateTime(timeLeft);
            panel->ShowSlimesLeft(SlimesLeft(), waveSize);
        }
        return;
    }
    timeTillBattle -= dt;
    if (timeTillBattle <= 0) {
        StartBattle();
        return;
    }
    PrepareWave();
    if (timeTillBattle <= kWaveWarningSeconds) WarnOfWave();
    if (BattleStatsPanelController* panel = battleStatsPanelController.Get()) {
        panel->UpdateTime(timeTillBattle);
        panel->SetWarning(timeTillBattle <= kLastMinuteSeconds);
    }
}

void CombatManager::StartBattle() {
    // A scene without its enemy is a configuration fault: nothing starts.
    if (!homeless) throw std::runtime_error("No enemy template set on the combat manager");
    GetUIManager().ShowBattleStartedText();
    engine::Audio::Play("battle");
    CollectStations();
    SpawnWave();
    BeginBattle(static_cast<float>(battleLength));
}

void CombatManager::CollectStations() {
    GetGameManager().CloseBuilderForBattle();
    stations.clear();
    for (Attackable* attackable : ActiveAttackablesUnder(*GetGridManager().GetObject())) stations.emplace_back(attackable);
    // Every building drops what it has open (panels, pending improvements) before the fight. One
    // that fails is logged; the battle starts for all the others.
    for (const auto& station : stations)
        if (auto* building = station->GetObject()->GetComponent<ObjectOnGridBase>()) {
            try {
                building->OnBattleStart();
            } catch (const std::exception& e) {
                engine::Log::Error(e.what());
            }
        }
}

void CombatManager::BeginBattle(float length) {
    RemoveWaveWarning();
    if (BattleStatsPanelController* panel = battleStatsPanelController.Get()) panel->SetWarning(false);
    // A resumed battle counts the house's losses from the resume: what it lost before is not kept.
    if (auto* recorder = GetObject()->GetComponent<BattleResultRecorder>()) recorder->OnBattleStarted();
    GetGameManager().OnBattleStart();
    SetBattleInProgress(true);
    timeLeft = length;
    if (BattleStatsPanelController* panel = battleStatsPanelController.Get()) panel->UpdateTime(timeLeft);
}

void CombatManager::LoadBattle(std::shared_ptr<BattleSaveData> record, float left) {
    savedBattle = std::move(record);
    savedBattleTimeLeft = left;
}

std::shared_ptr<BattleSaveData> CombatManager::SaveBattle() const {
    // Loaded but not taken up yet (saved before the first frame ran): the battle as it was loaded.
    if (savedBattle) {
        auto pending = std::make_shared<BattleSaveData>(*savedBattle);
        pending->TimeLeft = savedBattleTimeLeft;
        return pending;
    }
    return BattleResumer::Record(*this);
}

void CombatManager::EndBattle() {
    SetBattleInProgress(false);
    // Settled while the ruins still lie and before the save, so the reward is kept with the farm.
    std::optional<BattleResult> result;
    if (auto* recorder = GetObject()->GetComponent<BattleResultRecorder>()) {
        try {
            result = recorder->OnBattleEnded(waveSize, SlimesLeft(), stations);
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        }
    }
    // A building that fails to come back is logged; the end goes on, or the survivors would stay
    // and the countdown would start the next battle at once.
    for (const auto& station : stations)
        if (Attackable* attackable = station.Get()) {
            try {
                attackable->OnBattleEnd();
            } catch (const std::exception& e) {
                engine::Log::Error(e.what());
            }
        }
    stations.clear();
    for (const auto& enemy : spawnedEnemies) {
        try {
            if (engine::SceneObject* object = enemy.Get()) object->GetScene().Destroy(object);
        } catch (...) {
            // One enemy that cannot go must not keep the battle from ending.
        }
    }
    spawnedEnemies.clear();
    // A save that fails is logged; the countdown still restarts, or the next frame would start
    // another battle at once.
    try {
        GetGameManager().OnBattleEnd();
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
    timeTillBattle = timeBetweenBattleInSeconds;
    // The result card shows the advertisement once it is closed.
    if (!result)
        InterstitialAdController::ShowAd();
    else if (!BattleResultPanelController::Show(*result))
        BattleResultPanelController::AfterCard(*result);
}

std::vector<Attackable*> CombatManager::ActiveAttackablesUnder(const engine::SceneObject& root) {
    std::vector<Attackable*> out = root.GetScene().ActiveComponentsUnder<Attackable>(root);
    // An offered building put away at the battle's start is gone at the end of the frame.
    std::erase_if(out, [](const Attackable* a) { return !a->IsEnabled() || a->GetObject()->IsDestroyRequested(); });
    return out;
}

int CombatManager::NumberOfEnemies(int levelNumber) {
    if (levelNumber < 5) return 6;
    if (levelNumber < 10) return 12;
    if (levelNumber <= 20) return 21;
    if (levelNumber <= 30) return 24;
    if (levelNumber <= 40) return 30;
    return 36;
}

int CombatManager::GetNumberOfEnemies() {
    baseNumberOfEnemies = 6;
    return NumberOfEnemies(GetPlayerManager().Level().LevelNumber);
}

// The wave is built in the countdown's last second, a few slimes a frame, and only switched on
// when the battle starts: building all of them at once made that frame the longest of the game.
void CombatManager::PrepareWave() {
    if (!homeless || timeTillBattle > kPrepareWaveSeconds) return;
    engine::Scene& scene = GetObject()->GetScene();
    if (!scene.FindComponentOfType<PlayerManager>()) return;  // the battle itself reports that
    const size_t wanted = static_cast<size_t>(GetNumberOfEnemies());
    for (int i = 0; i < kPreparedPerFrame && scene.PreparedCount(*homeless) < wanted; ++i) scene.Prepare(*homeless);
}

void CombatManager::WarnOfWave() {
    if (!waveCentre) waveCentre = GetSpawnPosition();
    if (waveWarningMarker || !waveWarning) return;
    engine::SceneObject* marker = GetObject()->GetScene().Instantiate(*waveWarning);
    waveWarningMarker = marker;
    const auto corners = GetGridManager().Grid().GetGridBounds();
    engine::vec3 low = corners[0], high = corners[0];
    for (const engine::vec3& c : corners) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    if (auto* mark = marker->GetComponent<WaveWarningMarker>()) mark->Place(*waveCentre, low, high, gridSpawnOffset * 0.95f);
}

void CombatManager::RemoveWaveWarning() {
    if (engine::SceneObject* marker = waveWarningMarker.Get()) engine::Destroy(marker);
    waveWarningMarker.Reset();
}

void CombatManager::SpawnWave() {
    // Drawn in the countdown's last seconds when it ran through them, else now.
    const engine::vec3 centre = waveCentre ? *waveCentre : GetSpawnPosition();
    waveCentre.reset();
    const int count = GetNumberOfEnemies();
    waveSize = count;
    engine::Scene& scene = GetObject()->GetScene();
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* enemy = scene.Instantiate(*homeless, GetSpawnPosition(centre), engine::quat(1, 0, 0, 0));
        if (Enemy* e = enemy->GetComponent<Enemy>()) e->SetTarget(target.Get());
        spawnedEnemies.emplace_back(enemy);
    }
}

engine::vec3 CombatManager::SpawnPositionOnSide(const std::array<engine::vec3, 4>& corners, int side, float t,
                                                float d, float height) {
    const engine::vec3 &bl = corners[0], &tl = corners[1], &tr = corners[2], &br = corners[3];
    switch (side) {
        case 1: return {bl.x - d, height, bl.z + (tl.z - bl.z) * t};
        case 2: return {tl.x + (tr.x - tl.x) * t, height, tr.z + d};
        case 3: return {br.x + d, height, br.z + (tr.z - br.z) * t};
        case 4: return {bl.x + (br.x - bl.x) * t, height, bl.z - d};
        default: throw std::runtime_error("Not supported side passed");
    }
}

engine::vec3 CombatManager::GetSpawnPosition() {
    const int side = engine::Random::Range(1, 5);
    const float t = static_cast<float>(engine::Random::Range(0, 100)) / 100.0f;
    return SpawnPositionOnSide(GetGridManager().Grid().GetGridBounds(), side, t, gridSpawnOffset, homelessHeight);
}

engine::vec3 CombatManager::GetSpawnPosition(const engine::vec3& b) const {
    const engine::vec3 v = engine::Random::OnUnitSphere();
    return {b.x + gridSpawnOffset * 0.95f * v.x, b.y, b.z + gridSpawnOffset * 0.95f * v.z};
}

Attackable* CombatManager::GetClosestAttackableStation(const engine::vec3& reference) {
    if (!battleInProgress) return nullptr;
    // The nearest living one, the first listed among equals, from the cells round the reference.
    if (Attackable* nearest = stationGrid.Nearest(stations, reference)) return nearest;
    EndBattle();
    return nullptr;
}

void CombatManager::OnEnemyDied(engine::SceneObject* enemy) {
    const auto it = std::find_if(spawnedEnemies.begin(), spawnedEnemies.end(),
                                 [enemy](const engine::Ref<engine::SceneObject>& e) { return e.Get() == enemy; });
    if (it == spawnedEnemies.end()) return;
    spawnedEnemies.erase(it);
    if (spawnedEnemies.empty()) EndBattle();
}

int CombatManager::SlimesLeft() const {
    int left = 0;
    for (const auto& e : spawnedEnemies)
        if (e) ++left;
    return left;
}

void CombatManager::SetBattleInProgress(bool value) {
    battleInProgress = value;
    RefreshStatusText();
}

void CombatManager::RefreshStatusText() {
    BattleStatsPanelController* panel = battleStatsPanelController.Get();
    if (!panel || !LanguageManager::Active()) return;
    const IStringCollection& texts = *LanguageManager::Active();
    panel->SetMessage(battleInProgress ? texts.BattleInProgress() : texts.BattleStartsIn());
    panel->UpdateTime(battleInProgress ? timeLeft : timeTillBattle);
    if (!battleInProgress) panel->HideSlimesLeft();
}

nlohmann::json CombatManager::DumpState() const {
    nlohmann::json slimes = nlohmann::json::array();
    for (const auto& e : spawnedEnemies)
        if (const engine::SceneObject* object = e.Get())
            if (const auto* enemy = object->GetComponent<Enemy>()) slimes.push_back({{"health", enemy->health}});
    nlohmann::json centre = nullptr;
    if (waveCentre) centre = {waveCentre->x, waveCentre->y, waveCentre->z};
    nlohmann::json dump = {{"TimeTillBattle", TimeTillBattle()},
                           {"BattleInProgress", battleInProgress},
                           {"timeLeft", TimeLeft()},
                           {"enemies", SlimesLeft()},
                           {"waveSize", waveSize},
                           {"waveCentre", centre},
                           {"slimes", std::move(slimes)}};
    const auto* recorder = GetObject()->GetComponent<BattleResultRecorder>();
    dump["lastResult"] = recorder && recorder->Last() ? recorder->Last()->ToJson() : nlohmann::json(nullptr);
    return dump;
}

}  // namespace oatvale
