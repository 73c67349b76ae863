// Loading a settings file of 80,000 keys, 1 MB: each load reads the file,
// parses every line and indexes its key (a line per key, so the time grows
// with the file and not with its square).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/settings_store.h"

namespace {

void BM_LoadSettingsOf80000Keys(benchmark::State& state) {
  constexpr int kKeys = 80000;
  std::string folder = (std::filesystem::temp_directory_path() / "vk-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  // 13 bytes a line, "key10000=100" ... "key89999=999": 1,040,000 bytes, just
  // under the 1 MiB the store reads.
  std::string text;
  for (int k = 0; k < kKeys; ++k)
    text += "key" + std::to_string(10000 + k) + "=" + std::to_string(100 + k % 900) + "\n";
  std::ofstream(folder + "/" + vk::SettingsStore::kFileName, std::ios::binary) << text;

  size_t keys = 0;
  for (auto _ : state) {
    vk::SettingsStore store(folder);
    keys = store.entries().size();
    benchmark::DoNotOptimize(keys);
  }
  if (keys != static_cast<size_t>(kKeys)) state.SkipWithError("the keys did not all load");
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["keys"] = static_cast<double>(keys);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadSettingsOf80000Keys)->Unit(benchmark::kMillisecond);

}  // namespace
