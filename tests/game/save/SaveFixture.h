/*
 * Gives save tests a folder of their own on disk and sample records to write and compare. SetUp
 * points the static SerialisationManager at that folder; TearDown lets pending writes finish
 * before it changes the path and deletes the files. FullFarm and BattleUnderWay build new objects
 * on every call, so a test can change one result and compare it with another. FullFarm leaves the
 * battle out, and BattleUnderWay supplies one whose station Ids match its first two buildings.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/save/SaveData.h"
#include "game/save/SerialisationManager.h"

namespace oatvale::testing {

// A fresh data folder per test, used as the save folder's parent.
class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The suite, the test and the process id make up the name, so tests run in parallel by
        // separate processes do not share a folder.
        root = std::filesystem::temp_directory_path() /
               ("oatvale-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
        // A run that was cut short may have left a folder of the same name; its files must not
        // pass for this test's saves.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        // The saves folder itself is not created here, so a test starts without one.
        SerialisationManager::SetFolderPath((root / "saves").string());
    }
    void TearDown() override {
        // A write still under way could otherwise land in the folder while it is being deleted, or
        // after the path has changed.
        SerialisationManager::FinishWrites();
        SerialisationManager::SetFolderPath("");
        std::filesystem::remove_all(root);
    }

    // Has to agree with the folder given in SetUp and with the file name the manager uses.
    std::filesystem::path SavePath() const { return root / "saves" / "oatvaleSave.oatvale"; }
    static std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        // Copies the bytes raw, whitespace included. A file that cannot be opened gives an empty
        // vector, not an error, so a test should check the size.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
        // The saves folder may not exist yet, and opening the stream would not create it.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path root;
};

// A farm that uses every member: absent records and positions, an animal farm with an empty slot,
// a generator queue and odd values.
inline SaveData FullFarm() {
    SaveData data;
    // Creates a list that is present but empty, which is a different state from no list at all.
    data.ObjectOnGridSaveData.emplace();

    auto house = std::make_shared<ObjectOnGridSaveData>();
    house->Draggable = std::make_shared<Draggable>("6f1c1f7e-2a0b-4c43-9d1e-0c6a1b7d2e10");
    house->Draggable->Type = DraggableItemType::MainHouse;
    house->Draggable->Position = glm::vec3(15, 0, 15);
    // The parts are set by name, so the order of constructor arguments plays no role. Their
    // squares add up to 0.95, not 1, so a reader that normalised the rotation would change it.
    glm::quat turned;
    turned.x = 0.1f;
    turned.y = -0.2f;
    turned.z = 0.3f;
    turned.w = 0.9f;
    house->Draggable->Rotation = turned;
    // An empty list, as opposed to the building further down that has none.
    house->ProducibleStates.emplace();
    data.ObjectOnGridSaveData->push_back(house);

    auto farm = std::make_shared<ObjectOnGridSaveData>();
    farm->Draggable = std::make_shared<Draggable>("a2b4c6d8-0000-4fff-8aaa-123456789abc");
    farm->Draggable->Type = DraggableItemType::ChickenFarm;
    farm->Draggable->Position = glm::vec3(-3.25f, 0.5f, 1e-7f);
    farm->Draggable->Rotation = glm::quat(1, 0, 0, 0);
    farm->Draggable->Level = 5;
    auto egg = std::make_shared<ProducibleState>("0b7e5f0a-9c1d-4e2f-8a3b-4c5d6e7f8091");
    egg->Type = ProducibleItemType::Egg;
    // 0.1 has no exact binary form, which makes it a good probe for lost digits.
    egg->TotalTime = 0.1f;
    egg->IsReady = true;
    // Three slots with one egg: the empty ones must come back as nulls in their places, not be
    // squeezed out.
    farm->ProducibleStates = std::vector<std::shared_ptr<ProducibleState>>{egg, nullptr, nullptr};
    data.ObjectOnGridSaveData->push_back(farm);

    auto kitchen = std::make_shared<ObjectOnGridSaveData>();
    // A one-letter Id is no UUID; the save format must carry it as plain text.
    kitchen->Draggable = std::make_shared<Draggable>("k");
    kitchen->Draggable->Type = DraggableItemType::Kitchen;  // never confirmed: no position, no rotation
    kitchen->Draggable->Level = -1;
    auto soup = std::make_shared<ProducibleState>("s");
    soup->Type = ProducibleItemType::SoupWithSourCream;
    // The nearest float is 123456.7890625, so too few written digits would bring back a different
    // value.
    soup->TotalTime = 123456.789f;
    soup->IsWaiting = true;
    kitchen->ProducibleStates = std::vector<std::shared_ptr<ProducibleState>>{soup};
    data.ObjectOnGridSaveData->push_back(kitchen);

    data.ObjectOnGridSaveData->push_back(std::make_shared<ObjectOnGridSaveData>());  // no record, no list
    data.ObjectOnGridSaveData->push_back(nullptr);

    // The largest int and a negative amount go through as they are; putting such values right is
    // not the format's job.
    data.PlayerProgress = std::make_shared<PlayerProgress>(PlayerProgress{2147483647, -20});
    data.Inventory = std::make_shared<InventorySaveData>();
    data.Inventory->InventoryItemsSaveData.emplace();
    auto corn = std::make_shared<InventoryItemSaveData>();
    corn->Key = "Corn";
    corn->Value = 2;
    auto russian = std::make_shared<InventoryItemSaveData>();
    // A key outside ASCII takes several bytes per letter, so lengths counted in letters would cut
    // it short.
    russian->Key = "Кукуруза";
    russian->Value = -1;
    data.Inventory->InventoryItemsSaveData->push_back(corn);
    data.Inventory->InventoryItemsSaveData->push_back(russian);
    data.Inventory->InventoryItemsSaveData->push_back(nullptr);

    // This is 43200 less 1/64, which a float holds exactly.
    data.TimeTillBattle = 43199.984375f;
    // One tick past a whole second: the full resolution must survive.
    data.TimeSaved = engine::DateTime::FromParts(2026, 1, 1, 10, 0, 0, 1234567);
    return data;
}

// A battle in progress: a slime hurt and one whole, the house fallen and a bed hit, the share taken.
inline std::shared_ptr<BattleSaveData> BattleUnderWay() {
    auto battle = std::make_shared<BattleSaveData>();
    battle->TimeLeft = 61.25f;
    battle->WaveSize = 12;
    battle->HouseShareTaken = true;
    auto hurt = std::make_shared<SlimeSaveData>();
    hurt->Kind = "Slime";
    hurt->Position = glm::vec3(-2.5f, 0, 17.125f);
    hurt->Health = 12.5f;
    // Copies the slime itself, not the pointer, so the new place and health below leave the hurt
    // one unchanged.
    auto whole = std::make_shared<SlimeSaveData>(*hurt);
    whole->Position = glm::vec3(31, 0, 3);
    whole->Health = 60;
    battle->Slimes = std::vector<std::shared_ptr<SlimeSaveData>>{hurt, whole};
    auto house = std::make_shared<StationHealthSaveData>();
    house->Id = "6f1c1f7e-2a0b-4c43-9d1e-0c6a1b7d2e10";
    // Health below zero is how a fallen building is recorded, so it must not be cut to 0 on the
    // way.
    house->Health = -6;
    auto bed = std::make_shared<StationHealthSaveData>();
    bed->Id = "a2b4c6d8-0000-4fff-8aaa-123456789abc";
    bed->Health = 36;
    battle->Stations = std::vector<std::shared_ptr<StationHealthSaveData>>{house, bed};
    return battle;
}

}  // namespace oatvale::testing
