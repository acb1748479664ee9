// cmake/EmbedFile.cmake run as a script, as the build runs it: the generated source holds the
// file's bytes as they stand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class EmbedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder per test: ctest runs the two at once.
        dir_ = fs::path(OATVALE_TEST_TMP) / "embed-file" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // The script's exit status for `text` embedded as `symbol`.
    int Embed(const std::string& text, const std::string& symbol) {
        std::ofstream(dir_ / "input.txt", std::ios::binary) << text;
        const fs::path script = fs::path(__FILE__).parent_path() / "../../cmake/EmbedFile.cmake";
        const std::string command = "cmake -DINPUT=" + (dir_ / "input.txt").string() + " -DOUTPUT=" + Output().string() +
                                    " -DSYMBOL=" + symbol + " -P " + script.string() + " >/dev/null 2>&1";
        return std::system(command.c_str());
    }
    fs::path Output() const { return dir_ / "out.cpp"; }
    std::string Generated() const {
        std::ifstream in(Output(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir_;
};

TEST_F(EmbedFileTest, KeepsEveryByteCMakeWouldOtherwiseReadAsSyntax) {
    const std::string text = "a;b\\n \"quoted\" ${NOT_A_VARIABLE} @AT@ [[bracket]] )\"\n\nlast line without an end";
    ASSERT_EQ(Embed(text, "some::nested::Text"), 0);
    const std::string generated = Generated();
    EXPECT_NE(generated.find("R\"oatvale_embed(" + text + ")oatvale_embed\""), std::string::npos) << generated;
    EXPECT_NE(generated.find("namespace some::nested {"), std::string::npos);
    EXPECT_NE(generated.find("std::string_view Text()"), std::string::npos);
}

TEST_F(EmbedFileTest, RefusesTextHoldingItsDelimiterOrAnUnqualifiedName) {
    EXPECT_NE(Embed("x )oatvale_embed\" y", "some::Text"), 0);
    EXPECT_NE(Embed("plain", "Text"), 0);
    EXPECT_FALSE(fs::exists(Output()));
}

}  // namespace
