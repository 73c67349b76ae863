// synth OUTDIR: writes every sound clip and the music as OUTDIR/<slot>.wav or .ogg.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "vk_synth/clips.hpp"
#include "vk_synth/write_file.hpp"

namespace fs = std::filesystem;

// Returns 2 for a wrong argument count and 1 for a folder or write failure. The first failed clip
// ends the run, and clips written before it stay in OUTDIR.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: synth OUTDIR\n  writes every game sound as OUTDIR/<slot>.wav or OUTDIR/<slot>.ogg\n");
        return 2;
    }
    const fs::path out_dir = argv[1];
    std::error_code ec;
    fs::create_directories(out_dir, ec);
    // A folder that already exists is no error, so a rerun passes. The second test covers a path
    // that is no folder while ec is clear, when ec.message() would have nothing useful to say.
    if (ec || !fs::is_directory(out_dir)) {
        const std::string reason = ec ? ec.message() : "exists and is not a folder";
        std::fprintf(stderr, "synth: cannot create folder '%s': %s\n", out_dir.c_str(), reason.c_str());
        return 1;
    }
    for (const vk::synth::Clip& clip : vk::synth::render_all_clips()) {
        const fs::path file = out_dir / vk::synth::file_name(clip);
        // An empty string means the clip was written.
        const std::string reason = vk::synth::write_file(file.string(), vk::synth::encode_clip(clip));
        if (!reason.empty()) {
            std::fprintf(stderr, "synth: cannot write '%s': %s\n", file.c_str(), reason.c_str());
            return 1;
        }
    }
    return 0;
}
