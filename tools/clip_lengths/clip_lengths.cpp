// Build tool of the browser build: writes the table of the sound clips'
// lengths (platform/clip_length_table.h) for the game to start with while
// its clips are still on the way.
//
//   clip_lengths SOUND_DIR TABLE_FILE
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/clip_length_table.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: clip_lengths SOUND_DIR TABLE_FILE\n");
    return 2;
  }
  std::ostringstream table;
  std::string error;
  if (!vk::writeClipLengthTable(argv[1], table, error)) {
    std::fprintf(stderr, "clip_lengths: %s\n", error.c_str());
    return 1;
  }
  // Written whole under another name first, so a failed write leaves no half table.
  const std::string file = argv[2], part = file + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << table.str();
    if (!out.flush()) {
      std::fprintf(stderr, "clip_lengths: cannot write %s\n", part.c_str());
      std::remove(part.c_str());
      return 1;
    }
  }
  if (std::rename(part.c_str(), file.c_str()) != 0) {
    std::fprintf(stderr, "clip_lengths: cannot write %s\n", file.c_str());
    std::remove(part.c_str());
    return 1;
  }
  return 0;
}
