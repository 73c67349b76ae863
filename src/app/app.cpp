#include "app/app.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <sys/stat.h>

#include "app/headless_run.h"
#include "app/input_text.h"
#include "app/options.h"
#include "app/window_run.h"

namespace vk::app {
namespace {

bool isFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The asset folder: --assets, else "assets" beside the program (a build),
// else where `cmake --install` puts it from the program's folder (an
// install, under any prefix: ../share/vurmakline/assets), else the build's
// own folder.
std::string findAssets(const Options& o) {
  if (o.assetDir) return *o.assetDir;
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) {
    std::string exe(buf, static_cast<size_t>(n));
    const std::string folder = exe.substr(0, exe.find_last_of('/'));
    for (const std::string& candidate : {folder + "/assets", folder + "/" + VURMAKLINE_INSTALLED_ASSET_DIR})
      if (isFolder(candidate)) return std::filesystem::path(candidate).lexically_normal().string();
  }
  return VURMAKLINE_DEFAULT_ASSET_DIR;
}

}  // namespace

int runApp(int argc, char** argv) {
  int code = 0;
  auto options = parseOptions(argc, argv, code);
  if (!options) return code;
  const std::string assets = findAssets(*options);
  if (!isFolder(assets)) {
    std::cerr << "vurmakline: missing or broken asset: no asset folder at " << printable(assets) << '\n';
    return 1;
  }
  if (options->headless) return runHeadless(*options, assets, std::cout, std::cerr);
  return runWindowed(*options, assets);
}

}  // namespace vk::app
