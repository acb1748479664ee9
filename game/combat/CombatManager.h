#pragma once
#include <array>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/combat/AttackableGrid.h"
#include "game/combat/Enemy.h"
#include "game/combat/StationGrid.h"
#include "game/core/BattleClock.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

namespace oatvale {

class Attackable;
class BattleStatsPanelController;
struct BattleSaveData;

// Scene-wide battle cycle. A countdown of twelve hours runs between battles; when it runs out the
// banner shows, every attackable on the grid is collected as a target, a wave of slimes spawns
// just outside one edge of the grid and the interface switches to battle mode. The battle ends
// when its time is over, the last slime dies or nothing is left standing: everything collected is
// revived, the survivors removed, the game saved, the countdown restarted and an interstitial
// offered. A battle in progress is saved as well (BattleResumer), and carried on when the farm
// is loaded again.
class CombatManager : public BattleClock {
public:
    static constexpr int timeBetweenBattleInSeconds = 43200;
    // From this many seconds before a battle its wave's centre is drawn and marked on the grid's
    // edge, and the countdown shows red from kLastMinuteSeconds.
    static constexpr float kWaveWarningSeconds = 10;
    static constexpr float kLastMinuteSeconds = 60;

    // Scene settings.
    const engine::Template* homeless = nullptr;  // the enemy template
    const engine::Template* waveWarning = nullptr;  // the mark where the next wave lands; may be none
    float homelessHeight = 0;                    // the template's own height, where enemies spawn
    int battleLength = 120;                      // seconds
    engine::Ref<BattleStatsPanelController> battleStatsPanelController;
    float gridSpawnOffset = 3;                   // outside the grid edge; also scales the scatter
    engine::Ref<Attackable> target;              // the first target of every spawned enemy; may be none

    float TimeTillBattle() const override { return static_cast<float>(timeTillBattle); }
    void LoadTimeTillBattle(float time) { timeTillBattle = time; }
    bool BattleInProgress() const override { return battleInProgress; }
    float TimeLeft() const { return static_cast<float>(timeLeft); }
    // Slimes the battle under way began with.
    int WaveSize() const { return waveSize; }
    int SlimesLeft() const;

    void StartBattle();
    // A battle the save held, with the seconds it has left after the time away: taken up on the
    // first frame tick instead of starting a new one.
    void LoadBattle(std::shared_ptr<BattleSaveData> record, float timeLeft);
    // The battle in progress as the save keeps it; null when none runs.
    std::shared_ptr<BattleSaveData> SaveBattle() const;
    // The nearest living station, by horizontal distance, earlier entries winning ties. None when
    // no battle runs; when every station is dead the battle ends and none is returned.
    Attackable* GetClosestAttackableStation(const engine::vec3& reference);
    void OnEnemyDied(engine::SceneObject* enemy);

    const std::vector<engine::Ref<Attackable>>& Stations() const { return stations; }
    const std::vector<engine::Ref<engine::SceneObject>>& SpawnedEnemies() const { return spawnedEnemies; }
    // The enemies' volumes by place, shared by the turrets' searches.
    AttackableGrid& EnemyGrid() { return enemyGrid; }

    // The enabled attackables on root and its active descendants, in hierarchy order: the
    // targets a battle collects.
    static std::vector<Attackable*> ActiveAttackablesUnder(const engine::SceneObject& root);
    // Enemies in a wave at a player level.
    static int NumberOfEnemies(int levelNumber);
    // A point gridSpawnOffset outside the side (1 left, 2 top, 3 right, 4 bottom) of the grid whose
    // outer corners are BL, TL, TR, BR, a fraction t along it; "Not supported side passed" otherwise.
    static engine::vec3 SpawnPositionOnSide(const std::array<engine::vec3, 4>& corners, int side, float t, float offset,
                                            float height);

    // The "battle" section of the state dump.
    nlohmann::json DumpState() const;

protected:
    void Start() override;
    void Update() override;

private:
    friend class BattleResumer;

    void CollectStations();
    void BeginBattle(float length);
    void EndBattle();
    void PrepareWave();
    void SpawnWave();
    int GetNumberOfEnemies();
    engine::vec3 GetSpawnPosition();
    engine::vec3 GetSpawnPosition(const engine::vec3& basePoint) const;
    // Draws the next wave's centre, once, and marks it.
    void WarnOfWave();
    void RemoveWaveWarning();
    void SetBattleInProgress(bool value);
    void RefreshStatusText();

    static constexpr float kPrepareWaveSeconds = 1;
    static constexpr int kPreparedPerFrame = 4;

    std::vector<engine::Ref<engine::SceneObject>> spawnedEnemies;
    AttackableGrid enemyGrid{Enemy::kTag};
    StationGrid stationGrid;
    std::vector<engine::Ref<Attackable>> stations;
    // Counted down in double: a float near 43200 s loses about a hundredth of every 1/60 s
    // subtracted, and the battle would come minutes early over a countdown.
    double timeLeft = 0;
    double timeTillBattle = timeBetweenBattleInSeconds;
    bool battleInProgress = false;
    int baseNumberOfEnemies = 0;
    int waveSize = 0;
    std::optional<engine::vec3> waveCentre;
    engine::Ref<engine::SceneObject> waveWarningMarker;
    std::shared_ptr<BattleSaveData> savedBattle;
    float savedBattleTimeLeft = 0;
};

}  // namespace oatvale
