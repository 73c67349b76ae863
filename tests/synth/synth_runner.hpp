#pragma once
// Runs the real `synth` program and gives each test a folder of its own.
#include <filesystem>
#include <string>
#include <vector>

namespace vk::synth::test {

struct RunResult {
    int exit_code = -1;
    std::string error_text;  // what it printed on stderr
};

RunResult run_synth(const std::vector<std::string>& args);

// A fresh folder under the system temp folder, removed with everything in it at the
// end of its scope. Unique per process, so tests may run in parallel.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& label);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The sound folder the game ships: the build's asset folder when the test runs under
// CTest, otherwise a fresh run of `synth` made once per process.
std::filesystem::path shipped_sound_dir();

// Names of the files in a folder, sorted.
std::vector<std::string> file_names(const std::filesystem::path& dir);

}  // namespace vk::synth::test
