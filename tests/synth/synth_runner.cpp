/*
 * Runs the synth executable through the shell and hands back its exit code and stderr text, using
 * temporary folders that delete themselves. The same pieces supply a sound folder when the
 * environment names none.
 */
#include "synth_runner.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace vk::synth::test {

namespace fs = std::filesystem;

namespace {

// Single quotes make the shell take everything literally except another single quote, which has to
// be written by closing, escaping and reopening: a'b becomes 'a'\''b'.
std::string shell_quote(const std::string& s) {
    std::string out = "'";
    for (char ch : s) out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return out + "'";
}

}  // namespace

ScratchDir::ScratchDir(const std::string& label) {
    // The process id separates parallel processes; the counter separates folders with the same
    // label inside one process.
    static int counter = 0;
    path_ = fs::temp_directory_path() /
            ("vk_synth_" + label + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    // The error_code overload reports instead of throwing, as an exception leaving a destructor
    // would end the program.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

RunResult run_synth(const std::vector<std::string>& args) {
    ScratchDir scratch("stderr");
    const fs::path err_file = scratch.path() / "stderr.txt";
    std::string cmd = shell_quote(VK_SYNTH_EXE);
    for (const std::string& a : args) cmd += " " + shell_quote(a);
    cmd += " 2> " + shell_quote(err_file.string());
    const int status = std::system(cmd.c_str());
    RunResult r;
    // A status that is not a normal exit becomes -1, so it can never pass for success.
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err_file);
    r.error_text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return r;
}

fs::path shipped_sound_dir() {
    if (const char* assets = std::getenv("VURMAKLINE_ASSET_DIR"); assets && *assets)
        return fs::path(assets) / "sound";
    // Built on the first call that gets here and kept until the process exits, when the folder is
    // removed. If the run throws, the next call tries again.
    static const auto fresh = [] {
        auto dir = std::make_unique<ScratchDir>("fresh");
        const RunResult r = run_synth({dir->path().string()});
        if (r.exit_code != 0) throw std::runtime_error("synth failed: " + r.error_text);
        return dir;
    }();
    return fresh->path();
}

std::vector<std::string> file_names(const fs::path& dir) {
    std::vector<std::string> names;
    // The iteration order is unspecified, hence the sort.
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace vk::synth::test
