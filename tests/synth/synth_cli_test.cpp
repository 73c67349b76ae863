// The `synth` program as the build runs it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "synth_runner.hpp"
#include "wav_reader.hpp"

namespace vk::synth::test {
namespace {

namespace fs = std::filesystem;

// The name lists are compared first, so the loop opens only files present in both folders. Two
// empty folders would otherwise count as equal. A failed ASSERT leaves this helper only; the
// calling test carries on.
void expect_same_files(const fs::path& a, const fs::path& b) {
    const std::vector<std::string> names = file_names(a);
    ASSERT_EQ(names, file_names(b));
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names)
        EXPECT_TRUE(read_bytes((a / name).string()) == read_bytes((b / name).string())) << name << " differs";
}

// Two separate processes are compared, so anything that varies from run to run, such as a time or
// an address leaking into the output, would show. The comparison with the asset folder happens
// only when the variable is set and not empty.
TEST(Synth, TwoRunsWriteTheSameBytes) {
    ScratchDir first("run1"), second("run2");
    ASSERT_EQ(run_synth({first.path().string()}).exit_code, 0);
    ASSERT_EQ(run_synth({second.path().string()}).exit_code, 0);
    expect_same_files(first.path(), second.path());
    // The sounds the build put in the asset folder are not stale.
    if (const char* assets = std::getenv("VURMAKLINE_ASSET_DIR"); assets && *assets)
        expect_same_files(first.path(), fs::path(assets) / "sound");
}

// ScratchDir makes only the top folder, so both "a" and "b" are left for the program to create. A
// successful run must also keep stderr empty.
TEST(Synth, CreatesTheOutputFolderWithItsParents) {
    ScratchDir dir("nested");
    const fs::path out = dir.path() / "a" / "b";
    const RunResult r = run_synth({out.string()});
    EXPECT_EQ(r.exit_code, 0) << r.error_text;
    EXPECT_TRUE(fs::exists(out / "music.ogg"));
    EXPECT_TRUE(fs::exists(out / "clickSound.wav"));
    EXPECT_EQ(r.error_text, "");
}

struct FailureCase {
    const char* name;
    // Prepares the scratch folder; returns the arguments and what the message must name.
    std::function<std::pair<std::vector<std::string>, std::string>(const fs::path&)> setup;
};

// Each case is unwritable even for root, so the test holds on any machine.
TEST(Synth, FailsWithAClearMessageWhenItCannotWrite) {
    // Each obstacle is a file where a folder is needed or the reverse, which no permission can
    // override.
    const FailureCase cases[] = {
        {"folder under a file",
         [](const fs::path& dir) {
             // The stream is a temporary that closes at the end of the statement, so the file is
             // complete before the program starts.
             std::ofstream(dir / "file") << "x";
             const std::string out = (dir / "file" / "sound").string();
             return std::make_pair(std::vector<std::string>{out}, out);
         }},
        {"folder is a file",
         [](const fs::path& dir) {
             const std::string out = (dir / "file").string();
             std::ofstream(out) << "x";
             return std::make_pair(std::vector<std::string>{out}, out);
         }},
        {"a clip's name is taken by a folder",
         [](const fs::path& dir) {
             // The output folder itself is usable here, so the failure comes at the one clip, and
             // the message must name that clip's path rather than the folder.
             fs::create_directories(dir / "out" / "music.ogg");
             return std::make_pair(std::vector<std::string>{(dir / "out").string()},
                                   (dir / "out" / "music.ogg").string());
         }},
    };
    for (const FailureCase& c : cases) {
        // A new folder for each case keeps one obstacle from affecting the next.
        ScratchDir dir("fail");
        const auto [args, named] = c.setup(dir.path());
        const RunResult r = run_synth(args);
        EXPECT_NE(r.exit_code, 0) << c.name;
        EXPECT_NE(r.error_text.find("cannot"), std::string::npos) << c.name << ": " << r.error_text;
        // The quotes make the match cover the whole path: a message naming only a parent folder,
        // or a longer path, would not pass.
        EXPECT_NE(r.error_text.find("'" + named + "'"), std::string::npos) << c.name << ": " << r.error_text;
    }
}

TEST(Synth, WithoutAFolderPrintsUsage) {
    // No argument and two arguments sit on either side of the single one accepted.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, std::vector<std::string>{"a", "b"}}) {
        const RunResult r = run_synth(args);
        EXPECT_NE(r.exit_code, 0);
        EXPECT_NE(r.error_text.find("usage: synth OUTDIR"), std::string::npos) << r.error_text;
    }
}

}  // namespace
}  // namespace vk::synth::test
