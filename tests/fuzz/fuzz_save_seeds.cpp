// fuzz_save_seeds DIR: writes DIR/save/*.oatvale and DIR/json/*.json, seeds for the save fuzzers.
#include <filesystem>
#include <fstream>
#include <string>

#include "game/save/SerialisationManager.h"
#include "tools/SaveFileTool.h"

namespace {

// Builds a few farm saves in code and writes each one twice under the same number, as an encoded
// binary and as JSON text, then adds two hand-made byte strings as binaries only. Farm derives its
// buildings from the loop index so that a small count still mixes filled, unset, empty and null
// parts. Fighting starts from such a farm and adds a battle, and main numbers and writes the
// results. Changing the order of the list in main renumbers the files.
oatvale::SaveData Farm(int buildings) {
    using namespace oatvale;
    SaveData data;
    data.ObjectOnGridSaveData.emplace();
    for (int i = 0; i < buildings; ++i) {
        auto building = std::make_shared<ObjectOnGridSaveData>();
        // The prefix has 35 characters and i % 10 adds one digit, which keeps the id at 36. Ids
        // repeat from the eleventh building on.
        building->Draggable = std::make_shared<Draggable>("00000000-0000-4000-8000-00000000000" + std::to_string(i % 10));
        building->Draggable->Type = static_cast<DraggableItemType>(i % 14);
        // Buildings 0, 3, 6 and so on keep position and rotation unassigned, so the seeds hold
        // both forms.
        if (i % 3) {
            building->Draggable->Position = glm::vec3(i, 0, 0.5f * i);
            building->Draggable->Rotation = glm::quat(1, 0, 0, 0);
        }
        building->Draggable->Level = i % 6;
        building->ProducibleStates.emplace();
        for (int s = 0; s < i % 4; ++s) {
            auto state = std::make_shared<ProducibleState>("state");
            state->Type = static_cast<ProducibleItemType>((i + s) % 20);
            state->TotalTime = 1.5f * s;
            state->IsWaiting = s > 0;
            // The null entry needs i % 4 == 3, so of the farms main builds only Farm(6) has one:
            // building 3 holds two states, then a null.
            building->ProducibleStates->push_back(s == 2 ? nullptr : state);
        }
        data.ObjectOnGridSaveData->push_back(building);
    }
    data.PlayerProgress = std::make_shared<PlayerProgress>(PlayerProgress{450, 1150});
    data.Inventory = std::make_shared<InventorySaveData>();
    data.Inventory->InventoryItemsSaveData.emplace();
    auto corn = std::make_shared<InventoryItemSaveData>();
    corn->Key = "Corn";
    corn->Value = 2;
    data.Inventory->InventoryItemsSaveData->push_back(corn);
    data.TimeTillBattle = 43200;
    data.TimeSaved = engine::DateTime::FromParts(2026, 1, 1, 10, 0, 0, 1);
    return data;
}

// The same farm written mid-battle.
oatvale::SaveData Fighting(int buildings) {
    using namespace oatvale;
    SaveData data = Farm(buildings);
    data.TimeTillBattle = -12.5f;
    data.Battle = std::make_shared<BattleSaveData>();
    data.Battle->TimeLeft = 71.5f;
    data.Battle->WaveSize = 6;
    data.Battle->HouseShareTaken = true;
    data.Battle->Slimes.emplace();
    for (int i = 0; i < 3; ++i) {
        auto slime = std::make_shared<SlimeSaveData>();
        slime->Kind = "Slime";
        slime->Position = glm::vec3(-2.0f - i, 0, 4.5f * i);
        slime->Health = 10.0f * (i + 1);
        data.Battle->Slimes->push_back(slime);
    }
    data.Battle->Stations.emplace();
    auto house = std::make_shared<StationHealthSaveData>();
    // This is the id Farm gives building 0, so the entry refers to a building in the same save as
    // long as there is at least one.
    house->Id = "00000000-0000-4000-8000-000000000000";
    house->Health = -4;
    data.Battle->Stations->push_back(house);
    return data;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir / "save");
    std::filesystem::create_directories(dir / "json");
    int n = 0;
    oatvale::SaveData empty;
    // The default-made save differs from Farm(0), whose building list is present but empty.
    // Numbers follow this order: Farm(6) is 2, the battle is 4.
    for (const oatvale::SaveData& farm : {Farm(0), Farm(1), Farm(6), empty, Fighting(3)}) {
        const auto bytes = oatvale::SerialisationManager::Encode(farm);
        std::ofstream(dir / "save" / (std::to_string(n) + ".oatvale"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(dir / "json" / (std::to_string(n) + ".json")) << oatvale::SaveFileTool::ToText(farm);
        ++n;
    }
    // Nested indefinite-length strings once crashed the decoder by recursion; keep them in.
    for (const char opener : {'\x7F', '\x5F'}) {
        std::string nested("\xD9\xD9\xF7", 3);
        nested.append(60'000, opener);
        // The count runs on from the farms, so these become 5 and 6 and have no JSON twin.
        std::ofstream(dir / "save" / (std::to_string(n++) + ".oatvale"), std::ios::binary) << nested;
    }
    return 0;
}
