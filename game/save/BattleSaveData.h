#pragma once
#include "game/save/RecordPointers.h"
#include "game/save/SlimeSaveData.h"
#include "game/save/StationHealthSaveData.h"

namespace oatvale {

// A battle that was in progress when the file was written, so that coming back carries it on
// instead of starting it again. Only saves written mid-battle have it.
struct BattleSaveData {
    // Seconds of the battle left when the file was written.
    float TimeLeft = 0;
    // Slimes the wave started with.
    int WaveSize = 0;
    // The main house fell and its share of the storage was taken: never taken twice in a battle.
    bool HouseShareTaken = false;
    // The wave still alive.
    RecordList<SlimeSaveData> Slimes;
    // The buildings that were hit, with the health left (destroyed at or below 0).
    RecordList<StationHealthSaveData> Stations;

    bool operator==(const BattleSaveData& other) const {
        return TimeLeft == other.TimeLeft && WaveSize == other.WaveSize && HouseShareTaken == other.HouseShareTaken &&
               SameRecords(Slimes, other.Slimes) && SameRecords(Stations, other.Stations);
    }
};

}  // namespace oatvale
