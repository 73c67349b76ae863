// The state dump of a game whose settings store holds 80,000 keys (a 1 MB
// settings file): the dump's store is built in one pass over the keys, so
// its time grows with their number and not with its square.

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/state_dump.h"
#include "bench_game.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/settings_store.h"

namespace {

void BM_StateDumpOf80000StoreKeys(benchmark::State& state) {
  constexpr int kKeys = 80000;
  vk::bench::BenchGame g(480, 800, 3);
  for (int k = 0; k < kKeys; ++k) g.game->store().set("key" + std::to_string(10000 + k), k);
  std::string error;
  std::unique_ptr<vk::TextMeasure> text = vk::sdl::openTextMeasure(vk::bench::assetDir(), error);
  if (!text) {
    state.SkipWithError(error.c_str());
    return;
  }
  size_t keys = 0;
  for (auto _ : state) {
    const vk::app::Json dump = vk::app::stateDump(*g.game, 0, *text);
    keys = dump.at("store").size();
    benchmark::DoNotOptimize(keys);
  }
  if (keys < static_cast<size_t>(kKeys)) state.SkipWithError("the dump lost keys of the store");
  state.counters["keys"] = static_cast<double>(keys);
}
BENCHMARK(BM_StateDumpOf80000StoreKeys)->Unit(benchmark::kMillisecond);

}  // namespace
