/*
 * Writes a running battle into save data and sets it going again from that data. Record walks the
 * manager's spawned enemies and stations, and keeps the living enemies and the buildings that are
 * hurt or dead. Resume works in a fixed order: stations are collected, the house's share is
 * marked, health is restored, the slimes are made, and then BeginBattle sets the clock. Both work
 * directly on the CombatManager's own fields, and buildings are matched by their Draggable Id.
 */
#include "game/combat/BattleResumer.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "game/combat/Attackable.h"
#include "game/combat/CombatManager.h"
#include "game/combat/Enemy.h"
#include "game/grid/DragAndDropComponent.h"
#include "game/production/MainHouseController.h"
#include "game/save/BattleSaveData.h"
#include "game/save/Draggable.h"

namespace oatvale {

namespace {

// The Draggable Id of a station's building; empty for an attackable that is no building.
std::string BuildingId(const Attackable& station) {
    const auto* dragAndDrop = station.GetObject()->GetComponent<DragAndDropComponent>();
    return dragAndDrop && dragAndDrop->GetDraggable() ? dragAndDrop->GetDraggable()->Id : std::string();
}

}  // namespace

std::shared_ptr<BattleSaveData> BattleResumer::Record(const CombatManager& combat) {
    if (!combat.battleInProgress) return nullptr;
    auto record = std::make_shared<BattleSaveData>();
    record->TimeLeft = combat.timeLeft;
    record->WaveSize = combat.waveSize;
    // Both lists are optional values, so they must be created before anything is pushed, and they
    // stay present but empty when there is nothing to record.
    record->Slimes.emplace();
    record->Stations.emplace();
    for (const auto& spawned : combat.spawnedEnemies) {
        const engine::SceneObject* object = spawned.Get();
        const Enemy* enemy = object ? object->GetComponent<Enemy>() : nullptr;
        if (!enemy || enemy->IsDead()) continue;
        auto slime = std::make_shared<SlimeSaveData>();
        // The template's name is preferred to the object's own because Resume compares Kind with
        // the template's name and leaves out a slime that differs.
        slime->Kind = combat.homeless ? combat.homeless->Name() : object->Name();
        slime->Position = object->GetTransform().Position();
        slime->Health = enemy->health;
        record->Slimes->push_back(std::move(slime));
    }
    for (const auto& entry : combat.stations) {
        const Attackable* station = entry.Get();
        if (!station) continue;
        if (const auto* house = station->GetObject()->GetComponent<MainHouseController>(); house && house->ShareTaken())
            record->HouseShareTaken = true;
        // Only changed buildings are written: 100 of 100 is skipped, 60 of 100 is kept, and a dead
        // one is kept whatever its health. The house's share is read above this line so that an
        // undamaged house still reports it.
        if (!station->IsDead() && station->health >= station->BaseHealth()) continue;
        const std::string id = BuildingId(*station);
        if (id.empty()) continue;
        auto health = std::make_shared<StationHealthSaveData>();
        health->Id = id;
        // A fallen building's health may have come back above 0 in no way but a revive.
        health->Health = station->IsDead() ? std::min(station->health, 0.0f) : station->health;
        record->Stations->push_back(std::move(health));
    }
    return record;
}

void BattleResumer::Resume(CombatManager& combat, const BattleSaveData& record, float timeLeft) {
    combat.CollectStations();
    engine::Scene& scene = combat.GetObject()->GetScene();
    // Marked before any health is restored, because RestoreHealth can make the house fall again,
    // and by then it must know that its share is gone.
    if (record.HouseShareTaken)
        for (MainHouseController* house : scene.FindComponentsOfType<MainHouseController>()) house->MarkShareTaken();

    // Null records are skipped, and if an Id appears twice the later health wins. A station
    // without a record keeps the health it has.
    std::map<std::string, float> savedHealth;
    if (record.Stations)
        for (const auto& station : *record.Stations)
            if (station) savedHealth[station->Id] = station->Health;
    for (const auto& entry : combat.stations) {
        Attackable* station = entry.Get();
        if (!station) continue;
        const auto it = savedHealth.find(BuildingId(*station));
        if (it == savedHealth.end()) continue;
        // One building that cannot fall again is logged; the battle goes on for the others.
        try {
            station->RestoreHealth(it->second);
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        }
    }

    int made = 0;
    if (record.Slimes && combat.homeless)
        for (const auto& slime : *record.Slimes) {
            if (!slime) continue;
            if (slime->Kind != combat.homeless->Name()) {
                engine::Log::Error(fmt::format("Saved slime of kind \"{0}\" is not an enemy of this farm; it is left out",
                                               slime->Kind));
                continue;
            }
            engine::SceneObject* object =
                scene.Instantiate(*combat.homeless, slime->Position, engine::quat(1, 0, 0, 0));
            if (Enemy* enemy = object->GetComponent<Enemy>()) {
                enemy->health = slime->Health;
                enemy->SetTarget(combat.target.Get());
            }
            combat.spawnedEnemies.emplace_back(object);
            ++made;
        }
    // Keeps the size the wave began with, so slimes beaten before the save still count: 12
    // recorded and 5 made again means 7 already defeated. It is raised only if more were made than
    // the record says.
    combat.waveSize = std::max(record.WaveSize, made);
    // Called even when no slime was made, so that the EndBattle below closes a battle that has
    // begun and the result is measured from an inventory taken here.
    combat.BeginBattle(timeLeft);
    // Nothing left to fight: the battle is over, as when its last slime falls.
    if (combat.spawnedEnemies.empty()) combat.EndBattle();
}

}  // namespace oatvale
