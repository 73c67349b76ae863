#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace vk::test {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vk-test-XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    path_ = made ? made : "";
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// What a folder holds, to compare before and after a run: each entry by name
// with its kind and a file's bytes, a link's target or a folder's contents.
inline std::map<std::string, std::string> folderContents(const std::string& path) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> contents;
  for (const fs::directory_entry& e : fs::directory_iterator(path)) {
    const std::string name = e.path().filename().string();
    const fs::file_status st = e.symlink_status();
    if (fs::is_symlink(st)) {
      contents[name] = "link to " + fs::read_symlink(e.path()).string();
    } else if (fs::is_regular_file(st)) {
      contents[name] = "file: " + readFile(e.path().string());
    } else if (fs::is_directory(st)) {
      std::string inside = "folder:";
      for (const auto& [n, c] : folderContents(e.path().string())) inside += " [" + n + " " + c + "]";
      contents[name] = inside;
    } else {
      contents[name] = fs::is_fifo(st) ? "fifo" : "other";
    }
  }
  return contents;
}

}  // namespace vk::test
