/*
 * Checks that a farm comes back from its save file unchanged, that the bytes keep one fixed CBOR
 * layout, and that neither damaged input nor a failing disk costs the previous save. Most tests
 * start from FullFarm() and either go through Save and Load in the fixture's folder, or spoil
 * bytes or a record tree in memory and pass them to Decode. Content that cannot be understood
 * gives an empty result, with a reason from Decode when asked for, while file system trouble is
 * thrown. Most hand-built input starts with D9 D9 F7, the self-describe tag, to get past the
 * header check to the one being tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <fstream>
#include <random>

#include "engine/PlatformServices.h"
#include "game/save/SaveFormatError.h"
#include "game/save/SaveSerializer.h"
#include "tests/engine/FileSizeLimit.h"
#include "tests/game/save/SaveFixture.h"

namespace oatvale::testing {
namespace {

using SerialisationManagerTest = SaveFolderTest;

TEST_F(SerialisationManagerTest, FirstSaveCreatesTheFolderAndLoadGivesEveryMemberBack) {
    // Without this the test could pass on a folder that was already there, and would not show that
    // Save creates it.
    ASSERT_FALSE(std::filesystem::exists(root / "saves"));
    EXPECT_EQ(SerialisationManager::FilePath("oatvaleSave"), SavePath().string());
    // A file that does not exist is an empty result, not an exception: it is the normal state
    // before the first save.
    EXPECT_FALSE(SerialisationManager::Load("oatvaleSave"));

    const SaveData farm = FullFarm();
    EXPECT_TRUE(SerialisationManager::Save("oatvaleSave", farm));
    ASSERT_TRUE(std::filesystem::is_regular_file(SavePath()));
    const std::optional<SaveData> loaded = SerialisationManager::Load("oatvaleSave");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, farm);

    // Spot checks of what equality could hide behind shared records.
    const auto& chickens = *(*loaded->ObjectOnGridSaveData)[1];
    ASSERT_EQ(chickens.ProducibleStates->size(), 3u);
    // A null entry keeps its place in the list; were it dropped, the size above would be 2 and the
    // later states would shift down.
    EXPECT_EQ((*chickens.ProducibleStates)[1], nullptr);
    EXPECT_FALSE((*loaded->ObjectOnGridSaveData)[2]->Draggable->Position);
    EXPECT_FALSE((*loaded->ObjectOnGridSaveData)[2]->Draggable->Rotation);
    EXPECT_FALSE((*loaded->ObjectOnGridSaveData)[3]->ProducibleStates);
    EXPECT_EQ((*loaded->ObjectOnGridSaveData)[4], nullptr);
    // These ticks are the part below one second, so a time rounded to whole seconds on its way
    // through the file would give 0 here.
    EXPECT_EQ(loaded->TimeSaved.Ticks() % engine::DateTime::kTicksPerSecond, 1234567);
    EXPECT_FALSE(loaded->Battle) << "no battle was in progress";

    // Written in the middle of a battle: the battle comes back member for member.
    SaveData fighting = FullFarm();
    fighting.Battle = BattleUnderWay();
    SerialisationManager::Save("oatvaleSave", fighting);
    const std::optional<SaveData> again = SerialisationManager::Load("oatvaleSave");
    // Stops the test here if the battle is absent, as the lines below dereference it.
    ASSERT_TRUE(again && again->Battle);
    EXPECT_EQ(*again, fighting);
    EXPECT_EQ(again->Battle->Slimes->at(0)->Position, glm::vec3(-2.5f, 0, 17.125f));
    EXPECT_TRUE(again->Battle->HouseShareTaken);
}

TEST_F(SerialisationManagerTest, TheSaveFolderIsUnderThePlatformsDataFolderUnlessSet) {
    const std::string previousFolder = engine::PlatformServices::DataFolder();
    // Configure sets the folder and the language together, so the language is read as well, to be
    // passed through unchanged.
    const std::string language = engine::PlatformServices::DeviceLanguage();
    SerialisationManager::SetFolderPath("");
    engine::PlatformServices::Configure((root / "data").string(), language);
    EXPECT_EQ(SerialisationManager::FilePath("oatvaleSave"), (root / "data" / "saves" / "oatvaleSave.oatvale").string());
    ASSERT_TRUE(SerialisationManager::Save("oatvaleSave", FullFarm()));
    EXPECT_TRUE(std::filesystem::is_regular_file(root / "data" / "saves" / "oatvaleSave.oatvale"));
    engine::PlatformServices::Configure(previousFolder, language);
}

TEST_F(SerialisationManagerTest, QuaternionComponentsKeepTheirRoles) {
    SaveData data = FullFarm();
    // The four components all differ, so any two that trade places on the way through the file
    // show up. The comparisons below are exact, without a tolerance, because the file must return
    // the very floats it was given.
    const glm::quat rotation = *(*data.ObjectOnGridSaveData)[0]->Draggable->Rotation;
    SerialisationManager::Save("q", data);
    const glm::quat back = *(*SerialisationManager::Load("q")->ObjectOnGridSaveData)[0]->Draggable->Rotation;
    EXPECT_EQ(back.x, 0.1f);
    EXPECT_EQ(back.y, -0.2f);
    EXPECT_EQ(back.z, 0.3f);
    EXPECT_EQ(back.w, 0.9f);
    EXPECT_EQ(back, rotation);
}

TEST_F(SerialisationManagerTest, MembersAreStoredByName) {
    const auto tree = SaveSerializer(Vector3SerialisationSurrogate{}, QuaternionSerialisationSurrogate{})
                          .ToTree(FullFarm(), SaveSerializer::Form::Binary);
    const auto& draggable = tree["ObjectOnGridSaveData"][1]["Draggable"];
    EXPECT_EQ(draggable["Type"], 4);
    EXPECT_EQ(draggable["Level"], 5);
    // The kind of number matters as well as its value: an integer in a float member is refused on
    // reading, as the spoilt trees further down show for TimeTillBattle.
    EXPECT_TRUE(draggable["Position"]["z"].is_number_float());
    EXPECT_EQ(draggable["Rotation"]["w"], 1.0);
    EXPECT_TRUE(tree["ObjectOnGridSaveData"][2]["Draggable"]["Position"].is_null());
    // A time is stored as its bare tick count, an integer, which keeps it exact.
    EXPECT_EQ(tree["TimeSaved"], FullFarm().TimeSaved.Ticks());
    EXPECT_EQ(tree["Inventory"]["InventoryItemsSaveData"][0]["Key"], "Corn");
}

// The save is written straight to bytes; it must be the very file the record tree gives, so every
// save ever written still loads and the tool reads what the game writes. A table of farms that
// reach every encoding: absent records and lists, list and string lengths past each CBOR head size,
// floats that are special, negative or tiny, and integers of every width and sign.
TEST_F(SerialisationManagerTest, TheSaveWrittenStraightToBytesIsTheFileTheRecordTreeGives) {
    const SaveSerializer serializer(Vector3SerialisationSurrogate{}, QuaternionSerialisationSurrogate{});
    // The reference encoding: the three tag bytes, to which to_cbor appends the tree. The ordered
    // JSON type keeps members in the order they were added, which a comparison byte by byte
    // depends on.
    auto viaTree = [&](const SaveData& data) {
        std::vector<uint8_t> bytes = {0xD9, 0xD9, 0xF7};
        nlohmann::ordered_json::to_cbor(serializer.ToTree(data, SaveSerializer::Form::Binary), bytes);
        return bytes;
    };
    std::vector<std::pair<std::string, SaveData>> cases;
    cases.emplace_back("the full farm", FullFarm());
    cases.emplace_back("nothing at all", SaveData{});
    {
        SaveData d = FullFarm();
        d.PlayerProgress = nullptr;
        d.Inventory->InventoryItemsSaveData.reset();
        (*d.ObjectOnGridSaveData)[0]->Draggable = nullptr;
        (*d.ObjectOnGridSaveData)[1]->ProducibleStates.reset();
        d.ObjectOnGridSaveData->push_back(nullptr);
        cases.emplace_back("absent records and lists", d);
    }
    {
        SaveData d = FullFarm();
        d.Inventory = nullptr;
        // NaN never equals itself, so comparing loaded farms could not cover this case; comparing
        // the encoded bytes can.
        d.TimeTillBattle = std::numeric_limits<float>::quiet_NaN();
        auto& first = (*d.ObjectOnGridSaveData)[1];
        // Negative zero equals zero as a value but has its own bits, so only the bytes show
        // whether the sign is kept.
        first->Draggable->Position = glm::vec3(std::numeric_limits<float>::infinity(),
                                               -std::numeric_limits<float>::infinity(), -0.0f);
        first->Draggable->Rotation = glm::quat(std::numeric_limits<float>::denorm_min(), -1e38f, 3.4e38f, -7.5f);
        cases.emplace_back("special and extreme floats", d);
    }
    {
        SaveData d = FullFarm();
        d.Battle = BattleUnderWay();
        cases.emplace_back("a battle in progress", d);
        // A new record takes the place of the old one. Emptying the old one instead could also
        // alter the case just added, whose copy may point to the same battle.
        d.Battle = std::make_shared<BattleSaveData>();
        cases.emplace_back("a battle with absent lists", d);
    }
    // Pairs on either side of each step in a CBOR head: up to 23 fits in the first byte, up to 255
    // takes one more byte, up to 65535 two, up to 4294967295 four, and anything above takes eight.
    for (const int64_t n : {0LL, 23LL, 24LL, 255LL, 256LL, 65535LL, 65536LL, 4294967295LL, 4294967296LL}) {
        SaveData d = FullFarm();
        d.PlayerProgress->XPAmount = static_cast<int>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
        // CBOR stores a negative number v as -1 - v, so this makes the stored value n itself: for
        // n = 24 the coins are -25, stored as 24. Clamping comes first, so the largest n gives
        // -2147483647 - 1, the lowest 32-bit integer, without overflowing.
        d.PlayerProgress->CoinsAmount = -static_cast<int>(std::clamp<int64_t>(n, 0, INT32_MAX)) - 1;
        d.TimeSaved = engine::DateTime(n);
        (*d.ObjectOnGridSaveData)[1]->Draggable->Level = static_cast<int>(std::clamp<int64_t>(-n, INT32_MIN, 0));
        // 70000 is enough to pass the 65535 step; the full n would ask for a string of 4 GB.
        const size_t length = static_cast<size_t>(std::min<int64_t>(n, 70000));
        (*d.ObjectOnGridSaveData)[2]->Draggable->Id = std::string(length, 'k');
        // The last letter takes two bytes in UTF-8, and a CBOR text length counts bytes, not
        // letters: with n = 23 the head must say 25, not 24.
        d.Inventory->InventoryItemsSaveData->front()->Key = std::string(std::min<size_t>(length, 300), 'C') + "ж";
        // Up to 300 entries take the list past the steps at 23 and 255. For small n the farm keeps
        // the buildings it has, since the loop below only adds.
        const size_t buildings = std::min<size_t>(length, 300);
        while (d.ObjectOnGridSaveData->size() < buildings) d.ObjectOnGridSaveData->push_back(d.ObjectOnGridSaveData->back());
        cases.emplace_back("integers and lengths around " + std::to_string(n), d);
    }
    for (const auto& [what, data] : cases) {
        const std::vector<uint8_t> straight = serializer.Serialize(data);
        EXPECT_EQ(straight, viaTree(data)) << what;
    }
}

TEST_F(SerialisationManagerTest, EmptyTruncatedAndForeignFilesLoadAsNothing) {
    SerialisationManager::Save("oatvaleSave", FullFarm());
    const std::vector<uint8_t> good = ReadBytes(SavePath());

    // Every proper prefix of a good file, the empty one included.
    for (size_t length = 0; length < good.size(); ++length) {
        // Declared inside the loop, so a reason left over from a shorter prefix cannot satisfy the
        // check for this one.
        std::string why;
        EXPECT_FALSE(SerialisationManager::Decode(std::span(good.data(), length), &why)) << "prefix " << length;
        EXPECT_FALSE(why.empty());
    }
    WriteBytes(SavePath(), {});
    EXPECT_FALSE(SerialisationManager::Load("oatvaleSave"));

    const std::string json = R"({"PlayerProgress": {"XPAmount": 1}})";
    const std::vector<std::vector<uint8_t>> foreign = {
        std::vector<uint8_t>(json.begin(), json.end()),
        std::vector<uint8_t>(good.begin() + 3, good.end()),  // no header
        [&] {  // trailing garbage
            auto bytes = good;
            // The save itself is complete here; one byte after its end is enough for a refusal.
            bytes.push_back(0);
            return bytes;
        }(),
    };
    for (const auto& bytes : foreign) EXPECT_FALSE(SerialisationManager::Decode(bytes));
}

TEST_F(SerialisationManagerTest, TreesOfAnotherShapeAreRefusedWithThePlace) {
    using Tree = nlohmann::ordered_json;
    // With a battle in it, the tree also has the Battle members that the last cases spoil.
    SaveData fighting = FullFarm();
    fighting.Battle = BattleUnderWay();
    const Tree good = SaveSerializer(Vector3SerialisationSurrogate{}, QuaternionSerialisationSurrogate{})
                          .ToTree(fighting, SaveSerializer::Form::Binary);
    auto encode = [](const Tree& tree) {
        std::vector<uint8_t> bytes = {0xD9, 0xD9, 0xF7};
        Tree::to_cbor(tree, bytes);
        return bytes;
    };
    // Shows that encode gives a loadable save when nothing is spoilt; otherwise the refusals below
    // might be due to the encoding itself.
    ASSERT_TRUE(SerialisationManager::Decode(encode(good)));

    struct Case {
        // Changes one thing in a copy of the good tree. The error is the whole message expected,
        // beginning with the path from the root "$", such as $.Battle.Slimes[1].Health for the
        // second slime.
        std::function<void(Tree&)> spoil;
        std::string error;
    };
    // Most cases keep the CBOR well formed and break only the record's shape. The coin count
    // 4294967296 is 2^32, which would quietly become 0 if it were cut to 32 bits, so it has to be
    // refused by range. Assigning to "Extra" works because operator[] adds a key that is absent.
    const Case cases[] = {
        {[](Tree& t) { t.erase("TimeSaved"); }, "$: missing member \"TimeSaved\""},
        {[](Tree& t) { t["Extra"] = 1; }, "$: unknown member \"Extra\""},
        {[](Tree& t) { t["TimeTillBattle"] = 5; }, "$.TimeTillBattle: expected a float, found an integer"},
        {[](Tree& t) { t["TimeSaved"] = -1; }, "$.TimeSaved: tick count outside 0001-01-01 to 9999-12-31"},
        {[](Tree& t) { t["PlayerProgress"]["XPAmount"] = 1.5; },
         "$.PlayerProgress.XPAmount: expected an integer, found a float"},
        {[](Tree& t) { t["PlayerProgress"]["CoinsAmount"] = 4294967296LL; },
         "$.PlayerProgress.CoinsAmount: 4294967296 does not fit a 32-bit integer"},
        {[](Tree& t) { t["ObjectOnGridSaveData"][1]["Draggable"]["Position"].erase("y"); },
         "$.ObjectOnGridSaveData[1].Draggable.Position: missing member \"y\""},
        {[](Tree& t) { t["ObjectOnGridSaveData"][1]["ProducibleStates"][0]["IsReady"] = 1; },
         "$.ObjectOnGridSaveData[1].ProducibleStates[0].IsReady: expected a boolean, found an integer"},
        {[](Tree& t) { t["ObjectOnGridSaveData"][0]["ProducibleStates"] = Tree::object(); },
         "$.ObjectOnGridSaveData[0].ProducibleStates: expected a list or null"},
        {[](Tree& t) { t["Inventory"]["InventoryItemsSaveData"][0]["Key"] = std::string("\xff\xfe"); },
         "$.Inventory.InventoryItemsSaveData[0].Key: text is not valid UTF-8"},
        {[](Tree& t) { t["TimeTillBattle"] = std::numeric_limits<double>::infinity(); },
         "$.TimeTillBattle: not a finite float"},
        {[](Tree& t) { t = Tree::array(); }, "$: expected a record, found a list"},
        {[](Tree& t) { t["Battle"].erase("WaveSize"); }, "$.Battle: missing member \"WaveSize\""},
        {[](Tree& t) { t["Battle"]["Slimes"][1]["Health"] = 3; },
         "$.Battle.Slimes[1].Health: expected a float, found an integer"},
        {[](Tree& t) { t["Battle"]["Stations"][0]["Id"] = 7; }, "$.Battle.Stations[0].Id: expected a string, found an integer"},
        {[](Tree& t) { t["Battle"]["Slimes"][0].erase("Position"); }, "$.Battle.Slimes[0]: missing member \"Position\""},
    };
    // A save of a build before battles were kept has no "Battle" member, and one written between
    // battles none either: both load.
    Tree older = good;
    older.erase("Battle");
    const auto olderFarm = SerialisationManager::Decode(encode(older));
    ASSERT_TRUE(olderFarm);
    EXPECT_FALSE(olderFarm->Battle);
    Tree nullBattle = good;
    nullBattle["Battle"] = nullptr;
    ASSERT_TRUE(SerialisationManager::Decode(encode(nullBattle)));
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one fault does not hide the next.
        Tree spoilt = good;
        c.spoil(spoilt);
        std::string why;
        EXPECT_FALSE(SerialisationManager::Decode(encode(spoilt), &why)) << c.error;
        EXPECT_EQ(why, c.error);
    }
}

TEST_F(SerialisationManagerTest, HostileBytesNeverCrashOrThrow) {
    // Deep nesting would overflow the parser's stack if it were not capped.
    std::vector<uint8_t> deep = {0xD9, 0xD9, 0xF7};
    // 0x81 opens a list of one entry, so a million of them are a million lists, each inside the
    // one before.
    deep.insert(deep.end(), 1'000'000, 0x81);
    std::string why;
    EXPECT_FALSE(SerialisationManager::Decode(deep, &why));
    EXPECT_NE(why.find("nested too deeply"), std::string::npos) << why;
    // A list claiming 2^63 entries, and a string claiming 2^32 bytes.
    EXPECT_FALSE(SerialisationManager::Decode(std::vector<uint8_t>{0xD9, 0xD9, 0xF7, 0x9B, 0x80, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(SerialisationManager::Decode(std::vector<uint8_t>{0xD9, 0xD9, 0xF7, 0x7B, 0, 0, 0, 1, 0, 0, 0, 0}));
    // Random bytes, and a good file with random bytes flipped.
    SerialisationManager::Save("oatvaleSave", FullFarm());
    const std::vector<uint8_t> good = ReadBytes(SavePath());
    // The fixed seed gives the same bytes on each run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::vector<uint8_t> bytes = good;
        // Flips one to four single bits: round 0 flips one, round 3 four, round 4 one again.
        for (int flips = 1 + round % 4; flips > 0; --flips) bytes[random() % bytes.size()] ^= 1u << (random() % 8);
        // The result is left unchecked, because a flipped bit may merely change a number and leave
        // a save that still loads.
        EXPECT_NO_THROW(SerialisationManager::Decode(bytes));
    }
}

// CBOR behind the self-describe tag the save files start with.
std::vector<uint8_t> SelfDescribed(const std::vector<uint8_t>& cbor) {
    std::vector<uint8_t> out{0xD9, 0xD9, 0xF7};
    out.reserve(cbor.size() + 3);
    for (uint8_t b : cbor) out.push_back(b);
    return out;
}

TEST_F(SerialisationManagerTest, NestedStringChunksAreRefusedWithoutRecursing) {
    // Each chunk of an indefinite-length string opening another one: the parser would recurse once
    // per byte. 200 KB crashed it; a few kilobytes already overflow a sanitised stack.
    for (const uint8_t opener : {uint8_t{0x7F}, uint8_t{0x5F}}) {
        std::string why;
        EXPECT_FALSE(SerialisationManager::Decode(SelfDescribed(std::vector<uint8_t>(200'000, opener)), &why));
        EXPECT_NE(why.find("not a definite string"), std::string::npos) << why;
    }
    struct Case {
        const char* what;
        std::vector<uint8_t> cbor;  // after the self-describe tag
        bool structureOk;           // passes the structure walk (it may still not be a save)
    };
    // In these bytes 0x61 is a text of one byte and 0xFF the break that ends an indefinite item.
    // The first row is therefore a proper text "ab", which passes the walk and is refused only
    // because a save must be a record. In the last row 0x65 promises five bytes and two follow.
    const std::vector<Case> cases = {
        {"text in two chunks", {0x7F, 0x61, 'a', 0x61, 'b', 0xFF}, true},
        {"a byte chunk in a text", {0x7F, 0x41, 'a', 0xFF}, false},
        {"a string chunk never closed", {0x7F, 0x61, 'a'}, false},
        {"a break outside any item", {0xFF}, false},
        {"a map with a key but no value", {0xBF, 0x61, 'a', 0xFF}, false},
        {"a reserved header", {0x1C}, false},
        {"tags nested past the limit", std::vector<uint8_t>(100, 0xC6), false},
        {"a text longer than the data", {0x65, 'a', 'b'}, false},
    };
    for (const Case& c : cases) {
        std::string why;
        // Every row is refused, whatever its structureOk says; that flag only tells which stage is
        // expected to do it.
        EXPECT_FALSE(SerialisationManager::Decode(SelfDescribed(c.cbor), &why)) << c.what;
        // The walk's own refusals name the byte; the parser's carry its exception name.
        const bool refusedByWalk =
            why.find("unreadable at byte") != std::string::npos && why.find("json.exception") == std::string::npos;
        EXPECT_EQ(!refusedByWalk, c.structureOk)
            << c.what << ": " << why;
    }
    // A real save goes through the walk.
    SerialisationManager::Save("oatvaleSave", FullFarm());
    EXPECT_TRUE(SerialisationManager::Decode(ReadBytes(SavePath())));
}

TEST_F(SerialisationManagerTest, AnUnreadableSaveIsKeptAsideByTheSaveThatReplacesIt) {
    std::filesystem::create_directories(root / "saves");
    // After the tag this is well-formed CBOR: 0xA1 opens a map of one pair, with the key "x" and
    // the value 1. The file is thus refused for not having a save's members, not for broken bytes.
    const std::vector<uint8_t> bad = {0xD9, 0xD9, 0xF7, 0xA1, 0x61, 'x', 0x01};
    {
        // The block closes the stream, so the bytes are on file before Load reads them.
        std::ofstream out(SavePath(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bad.data()), static_cast<std::streamsize>(bad.size()));
    }
    EXPECT_FALSE(SerialisationManager::Load("oatvaleSave"));
    // A default-made directory_iterator, here {}, marks the end, so the distance is the number of
    // entries in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root / "saves"), {}), 1);  // untouched by loading
    ASSERT_TRUE(SerialisationManager::Save("oatvaleSave", FullFarm()));
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(root / "saves"))
        if (entry.path().filename().string().starts_with("oatvaleSave.oatvale.unreadable-")) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    // The set-aside copy must hold the original bytes untouched, as it is all that remains of the
    // old save.
    EXPECT_EQ(ReadBytes(aside[0]), bad);
    EXPECT_EQ(*SerialisationManager::Load("oatvaleSave"), FullFarm());
    // Only the first save moves it; later ones replace a good file as usual.
    ASSERT_TRUE(SerialisationManager::Save("oatvaleSave", FullFarm()));
    // The two entries are the current save and the one file set aside; a second unreadable copy
    // would make three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root / "saves"), {}), 2);
}

TEST_F(SerialisationManagerTest, AFileThatCannotBeOpenedIsAnErrorNotAFreshStart) {
    std::filesystem::create_directories(SavePath());  // a folder where the file should be
    // An empty result would look the same as having no save, and a caller that then started afresh
    // could go on to replace a file that is merely out of reach.
    EXPECT_THROW(SerialisationManager::Load("oatvaleSave"), std::exception);
}

using testing_support::FileSizeLimit;

TEST_F(SerialisationManagerTest, AWriteBrokenOffMidwayLeavesThePreviousSave) {
    SaveData before = FullFarm();
    ASSERT_TRUE(SerialisationManager::Save("oatvaleSave", before));
    const std::vector<uint8_t> previousBytes = ReadBytes(SavePath());

    SaveData bigger = FullFarm();
    // Fifty more entries, all pointing to the same building, make the new file clearly larger than
    // the old one.
    for (int i = 0; i < 50; ++i) bigger.ObjectOnGridSaveData->push_back((*bigger.ObjectOnGridSaveData)[1]);
    {
        // Half the old size lets the write begin and then fail partway, which is the case that
        // would ruin the old save if it were overwritten in place. The limit ends with the block,
        // so the later Save can succeed.
        FileSizeLimit limit(previousBytes.size() / 2);
        // Save reports a failed write by throwing to its caller, unlike SaveInBackground, whose
        // failures go to the log.
        EXPECT_THROW(SerialisationManager::Save("oatvaleSave", bigger), std::exception);
    }
    EXPECT_EQ(ReadBytes(SavePath()), previousBytes);
    const auto loaded = SerialisationManager::Load("oatvaleSave");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, before);
    // Nothing half-written is left beside it, and the next save goes through.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root / "saves"), {}), 1);
    ASSERT_TRUE(SerialisationManager::Save("oatvaleSave", bigger));
    EXPECT_EQ(*SerialisationManager::Load("oatvaleSave"), bigger);
}

TEST_F(SerialisationManagerTest, AFailedFolderOrFileCreationReachesTheCaller) {
    std::filesystem::create_directories(root);
    {
        // Opening the stream is enough to create an empty file called "saves", and a folder of
        // that name can then no longer be made.
        std::ofstream blocker(root / "saves");  // a file where the folder should be
    }
    EXPECT_THROW(SerialisationManager::Save("oatvaleSave", FullFarm()), std::exception);
}

}  // namespace
}  // namespace oatvale::testing
