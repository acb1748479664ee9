/*
 * Starts the save tool through the shell and judges it by exit code, printed text and the files it
 * leaves. Run sends both output streams to files in the test's folder and reads them back into a
 * Result. The tests pack JSON into a save and dump it again, exchange saves with
 * SerialisationManager in both directions, and feed the tool input it has to refuse. Success is
 * exit code 0, and the refusals tested here give 2 with a message on the error stream.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/game/save/SaveFixture.h"

namespace oatvale::testing {
namespace {

// Runs the real oatvale-save executable.
class SaveToolTest : public SaveFolderTest {
protected:
    struct Result {
        int code;
        std::string out, err;
    };
    // The arguments go to the shell as they stand, which splits them at spaces. Every run
    // overwrites the same two output files, so their text is copied into the result before the
    // next run.
    Result Run(const std::string& arguments) {
        const std::string command = std::string(OATVALE_SAVE_BIN) + " " + arguments + " >" + (root / "out").string() +
                                    " 2>" + (root / "err").string();
        const int status = std::system(command.c_str());
        // A tool ended by a signal has no exit code and is given -1, which matches neither of the
        // codes the tests expect.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Text(root / "out"), Text(root / "err")};
    }
    // A file that is empty or cannot be opened gives an empty string.
    static std::string Text(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string WriteText(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the tool is given the path.
        std::ofstream(root / name) << text;
        return (root / name).string();
    }
};

// The refusal test edits this text by searching for exact pieces of it, so spacing and spelling
// matter here as well as the values.
const char* kTree = R"({
  "ObjectOnGridSaveData": [
    {
      "Draggable": {"Id": "6f1c1f7e-2a0b-4c43-9d1e-0c6a1b7d2e10", "Type": 1,
                    "Position": {"x": 3, "y": 0, "z": 0.1}, "Rotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "Level": 2},
      "ProducibleStates": [{"Id": "a", "Type": 0, "TotalTime": 12.5, "IsReady": false, "IsWaiting": false}, null]
    },
    {"Draggable": null, "ProducibleStates": null}
  ],
  "PlayerProgress": {"XPAmount": 0, "CoinsAmount": 1150},
  "Inventory": {"InventoryItemsSaveData": [{"Key": "Corn", "Value": 2}]},
  "TimeTillBattle": 43200.0,
  "TimeSaved": "2026-01-01T10:00:00.0000001"
})";

TEST_F(SaveToolTest, PackThenDumpGivesTheSameTree) {
    const std::string json = WriteText("in.json", kTree);
    const std::string save = (root / "packed.oatvale").string();
    const Result pack = Run("pack " + json + " " + save);
    // The steps after this need the packed file, so a failure ends the test and shows the tool's
    // own message.
    ASSERT_EQ(pack.code, 0) << pack.err;
    const Result dump = Run("dump " + save);
    ASSERT_EQ(dump.code, 0) << dump.err;
    // Comparing parsed trees ignores spacing and member order.
    EXPECT_EQ(nlohmann::json::parse(dump.out), nlohmann::json::parse(kTree));
    // Floats print in their shortest exact form, times with all seven fraction digits.
    EXPECT_NE(dump.out.find("\"z\": 0.1\n"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("\"TotalTime\": 12.5,"), std::string::npos) << dump.out;
    // This needs a text search, because the parsed comparison treats 43200 and 43200.0 as equal.
    EXPECT_NE(dump.out.find("\"TimeTillBattle\": 43200.0"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("\"TimeSaved\": \"2026-01-01T10:00:00.0000001\""), std::string::npos) << dump.out;

    // The game reads what the tool wrote, and the tool reads what the game wrote.
    const auto loaded = SerialisationManager::LoadFile(save);
    ASSERT_TRUE(loaded);
    EXPECT_EQ((*(*loaded->ObjectOnGridSaveData)[0]->ProducibleStates)[0]->TotalTime, 12.5f);
    ASSERT_TRUE(SerialisationManager::Save("oatvaleSave", FullFarm()));
    const Result fromGame = Run("dump " + SavePath().string());
    ASSERT_EQ(fromGame.code, 0) << fromGame.err;
    const auto tree = nlohmann::json::parse(fromGame.out);
    // A float widened to double before printing would read 0.10000000149011612 and fail here. The
    // tool has to print the shortest text that still gives back the same float.
    EXPECT_EQ(tree["ObjectOnGridSaveData"][1]["ProducibleStates"][0]["TotalTime"], 0.1);
    EXPECT_EQ(tree["ObjectOnGridSaveData"][1]["Draggable"]["Position"]["z"], 1e-07);
    EXPECT_EQ(tree["TimeSaved"], "2026-01-01T10:00:00.1234567");
    EXPECT_EQ(tree["Inventory"]["InventoryItemsSaveData"][1]["Key"], "Кукуруза");
}

TEST_F(SaveToolTest, JsonThatDoesNotFitIsRefusedAndLeavesOutAlone) {
    struct Case {
        std::string json, error;
    };
    std::string noLevel = kTree;
    // The removed piece is 12 characters long, from the comma up to the digit 2, so what is left
    // is still valid JSON with one member missing.
    noLevel.replace(noLevel.find(", \"Level\": 2"), 12, "");
    std::string textType = kTree;
    // The first match lies in the production record, because the building's own type is 1.
    textType.replace(textType.find("\"Type\": 0"), 9, "\"Type\": \"Corn\"");
    std::string badTime = kTree;
    badTime.replace(badTime.find("10:00:00"), 8, "25:00:00");
    // Each message begins with the path to the faulty value, with list positions counted from
    // zero. The cut-off list "[1, 2" is 6 bytes long, so byte 6 is its end and $[1] is the element
    // last begun.
    const Case cases[] = {
        {noLevel, "$.ObjectOnGridSaveData[0].Draggable: missing member \"Level\""},
        {textType, "$.ObjectOnGridSaveData[0].ProducibleStates[0].Type: expected an integer, found a string"},
        {badTime, "$.TimeSaved: expected a date-time text YYYY-MM-DDTHH:MM:SS.fffffff"},
        {"[1, 2", "$[1]: unreadable at byte 6"},
        {R"({"PlayerProgress": {"XPAmount": 1, "CoinsAmount": 2, "XPAmount": 3}})",
         "$.PlayerProgress: duplicate member \"XPAmount\""},
    };
    const std::string out = WriteText("existing.oatvale", "keep me");
    for (const Case& c : cases) {
        // The output file already exists in this run, so a refusal must come before the tool
        // touches it.
        const Result r = Run("pack " + WriteText("bad.json", c.json) + " " + out + " " + "");
        EXPECT_EQ(r.code, 2);
        // Finding the text at position 0 means the message starts with it; whatever follows is
        // left open.
        EXPECT_EQ(r.err.rfind(c.error, 0), 0u) << r.err;
        EXPECT_EQ(Text(out), "keep me");
        // The same input is packed again to a path with no file, where a refusal must not leave a
        // new or partial one behind.
        const Result fresh = Run("pack " + (root / "bad.json").string() + " " + (root / "absent.oatvale").string());
        EXPECT_EQ(fresh.code, 2);
        EXPECT_FALSE(std::filesystem::exists(root / "absent.oatvale"));
    }
}

TEST_F(SaveToolTest, DumpOfAnUnreadableFileSaysWhy) {
    const Result missing = Run("dump " + (root / "nothing.oatvale").string());
    EXPECT_EQ(missing.code, 2);
    // The whole message is fixed here, while the next two cases fix only its beginning.
    EXPECT_EQ(missing.err, "cannot read save: no such file\n");
    EXPECT_TRUE(missing.out.empty());

    const Result text = Run("dump " + WriteText("text.oatvale", "hello"));
    EXPECT_EQ(text.code, 2);
    EXPECT_EQ(text.err.rfind("cannot read save: ", 0), 0u) << text.err;

    // A folder exists as a path but cannot be read as a save, so it has to fail like any other
    // unreadable input.
    const Result folder = Run("dump " + root.string());
    EXPECT_EQ(folder.code, 2);
    EXPECT_EQ(folder.err.rfind("cannot read save: ", 0), 0u) << folder.err;

    // An unknown command shares exit code 2 with the other refusals, so only the message tells
    // them apart.
    const Result usage = Run("unpack x");
    EXPECT_EQ(usage.code, 2);
    EXPECT_EQ(usage.err.rfind("usage: ", 0), 0u) << usage.err;
}

}  // namespace
}  // namespace oatvale::testing
