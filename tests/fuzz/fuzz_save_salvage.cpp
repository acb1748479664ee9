// The salvage of a readable save with bad records. The input is a stream of choices that spoils
// the record tree of a good farm (kinds, counts, places, levels, Ids, repeated and missing
// members, null records); the tree is packed as the game packs a save and loaded through the
// game's own decoding and salvage. Nothing may crash, and what a salvaged farm saves must load
// again with nothing more to mend and save back the same.
//
// The grid's side of the salvage (moving buildings to free cells) needs a scene and is left to the
// unit and scenario tests, and to the replay of these inputs through the real game
// (SalvageReplayScenarioTest); here the buildings stand where their records say.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Log.h"
#include "game/save/SaveSalvage.h"
#include "game/save/SaveSerializer.h"
#include "game/save/SerialisationManager.h"
#include "tests/fuzz/FuzzChecks.h"
#include "tests/fuzz/SpoiledFarm.h"

namespace {

constexpr float kFullCountdown = 43200;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const oatvale::SpoiledFarm::Tree tree = oatvale::SpoiledFarm::Make(std::span(data, size));
    std::optional<oatvale::SaveData> loaded = oatvale::SerialisationManager::Decode(oatvale::SpoiledFarm::Pack(tree));
    engine::Log::Clear();
    if (!loaded) return 0;
    oatvale::SaveSalvage salvage(kFullCountdown);
    salvage.Check(*loaded);

    // What the game writes: the records it rebuilt, then the kept ones; a new player's progress
    // and storage where the file had none.
    oatvale::SaveData written = *loaded;
    salvage.AppendKept(written);
    if (!written.PlayerProgress)
        written.PlayerProgress = std::make_shared<oatvale::PlayerProgress>(oatvale::PlayerProgress{0, 1150});
    if (!written.Inventory) written.Inventory = std::make_shared<oatvale::InventorySaveData>();
    const std::vector<uint8_t> saved = oatvale::SerialisationManager::Encode(written);

    std::optional<oatvale::SaveData> again = oatvale::SerialisationManager::Decode(saved);
    FUZZ_CHECK(again);
    oatvale::SaveSalvage second(kFullCountdown);
    second.Check(*again);
    FUZZ_CHECK(!second.Counts().Any());
    FUZZ_CHECK(second.KeptLines().size() == salvage.KeptLines().size());
    second.AppendKept(*again);
    FUZZ_CHECK(oatvale::SerialisationManager::Encode(*again) == saved);
    return 0;
}
