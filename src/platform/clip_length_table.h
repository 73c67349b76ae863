#pragma once

#include <ostream>
#include <string>

namespace vk {

class AssetCatalog;

// The sound clips' lengths as a table, one "file seconds" line a clip, for a
// build whose clips arrive after it has started (the browser's, which fetches
// them behind its first frame). The game needs every clip's length from the
// start: whether a clip still plays is kept in game time.

// Writes the length of every clip file in `soundDir` (WAV, or Ogg Vorbis for
// ".ogg"), read as loadClipLengths reads it, in the order of their names;
// each reads back to the same float. False, with `error` naming the file,
// at the first missing or broken clip.
bool writeClipLengthTable(const std::string& soundDir, std::ostream& out, std::string& error);

// Records the length of every clip of the catalog from the table at
// `tableFile`. False, with `error` naming the file and the line, when it
// cannot be read, a line is not "file seconds" with a length of zero or
// more, or a clip of the catalog has no line.
bool loadClipLengthTable(AssetCatalog& assets, const std::string& tableFile, std::string& error);

}  // namespace vk
