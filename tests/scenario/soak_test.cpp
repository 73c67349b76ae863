// Hours of play in one game by the restless random player: runs started in
// both control modes, driven, paused, left and wrecked and finished with the
// end-of-run tap, the quit dialog opened and answered, the scripts in a new
// order every frame. After every frame the shared state is sane; across the
// hours the heap stays flat.
//
// The test command plays a few simulated minutes. For the long soak:
//
//     VK_SOAK_HOURS=10 build/asan/tests/scenario/soak_tests
//
// (VK_SOAK_SEED picks another player and game; a line each simulated hour
// tells how far it is.)

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "random_player.h"
#include "sane_state.h"
#include "support/heap_use.h"
#include "support/test_game.h"

namespace vk::test {
namespace {

constexpr long kFramesPerHour = 60L * 60 * 60;

// A number from the environment, or `fallback` when it is unset; a value
// that is not a positive number fails the test rather than play something
// else than asked.
double fromEnvironment(const char* name, double fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (*end != '\0' || !(v > 0.0) || !std::isfinite(v)) {
    ADD_FAILURE() << name << " is not a positive number: '" << text << "'";
    return fallback;
  }
  return v;
}

double mebibytes(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// What holds over the hours: the explosion's frame count never goes below
// 0, and the records only ever rise, from 0.
class RecordWatch {
 public:
  void check(const game::SharedState& s, long frame) {
    ASSERT_GE(s.Vzriv.frame_Vzriv, 0) << frame;
    const game::BasicModuleState& b = s.BasicModule;
    const std::array<int, 4> now{b.recordDistance1, b.recordDistance2, b.recordDistance3, b.recordDistance4};
    for (size_t i = 0; i < now.size(); ++i) {
      ASSERT_GE(now[i], 0) << "record " << i + 1 << " at frame " << frame;
      ASSERT_GE(now[i], last_[i]) << "record " << i + 1 << " fell at frame " << frame;
    }
    last_ = now;
  }

 private:
  std::array<int, 4> last_{};
};

TEST(Soak, HoursOfRandomPlayKeepEveryValueInItsRangeAndTheHeapFlat) {
  // Six simulated minutes unless told otherwise.
  const double hours = fromEnvironment("VK_SOAK_HOURS", 0.1);
  const auto seed = static_cast<std::uint32_t>(fromEnvironment("VK_SOAK_SEED", 11));
  const long frames = std::max(60L * 60, std::lround(hours * kFramesPerHour));
  // The early point: the caches, pools and the first runs' records are
  // filled by then. The late one is the last frame.
  const long early = std::max(60L * 60, frames / 10);

  TestGameOptions o = TestGameOptions::screen(1080, 2400);
  o.seed = seed;
  o.shuffle = true;  // scripts in a new order every frame
  TestGame g(o);
  RandomPlayer player(g, seed);
  RunWatch runs;
  RecordWatch records;

  const size_t heapStart = heapInUse(), residentStart = residentBytes();
  size_t heapEarly = 0, residentEarly = 0, heapPeak = 0, heapEnd = 0, residentEnd = 0;
  double gameSeconds = 0.0;
  long frame = 0;
  for (; frame < frames; ++frame) {
    const FrameStart start = frameStart(g);
    gameSeconds += player.step();
    g.game->events().clear();  // nobody reads them here
    expectSane(g, frame, start);
    runs.check(g.bm(), frame);
    records.check(g.shared(), frame);
    if (HasFatalFailure()) break;

    const long done = frame + 1;
    if (done == early) {
      heapEarly = heapPeak = heapInUse();
      residentEarly = residentBytes();
    } else if (done > early && done % 3600 == 0) {
      heapPeak = std::max(heapPeak, heapInUse());  // once a simulated minute
    }
    if (done == frames) {  // the late point, before anything is printed
      heapEnd = heapInUse();
      residentEnd = residentBytes();
    }
    if (done % kFramesPerHour == 0)
      std::cout << "[ soak ] hour " << done / kFramesPerHour << ": heap " << mebibytes(heapInUse())
                << " MiB, resident " << mebibytes(residentBytes()) << " MiB; " << player.report().line()
                << std::endl;
  }
  const PlayReport& r = player.report();
  std::cout << "[ soak ] seed " << seed << ": " << frame << " frames (" << frame / 3600.0 / 60.0
            << " h at 60 frames a second, " << gameSeconds / 3600.0 << " h of game clock); heap "
            << mebibytes(heapStart) << " MiB at the start, " << mebibytes(heapEarly) << " at frame " << early
            << ", " << mebibytes(heapEnd) << " at the end (peak after the early point " << mebibytes(heapPeak)
            << "); resident " << mebibytes(residentStart) << " MiB, " << mebibytes(residentEarly) << ", "
            << mebibytes(residentEnd) << "; " << r.line() << std::endl;
  RecordProperty("soak", r.line());
  if (HasFatalFailure()) return;

  // Nothing piles up: the heap at the end, and at every minute between,
  // lies within 64 KiB of what it held at the early point.
  EXPECT_LT(heapEnd, heapEarly + 64 * 1024) << "grew from " << heapEarly << " to " << heapEnd << " bytes";
  EXPECT_LT(heapPeak, heapEarly + 64 * 1024) << "rose from " << heapEarly << " to " << heapPeak << " bytes";

  // It played everything, in proportion to the time. In a simulated minute
  // the player starts three or four runs and finishes more than one, opens
  // the quit dialog three times, and so on; a small part of each is asked,
  // so that any seed passes.
  const long minutes = frames / 3600;
  EXPECT_EQ(r.missedTaps, 0) << "first: " << r.firstMiss;
  // Every wreck but perhaps the last is ended by the end-of-run tap, or by
  // the stop dialog's yes when it came while the dialog was open.
  EXPECT_GE(r.finished + r.leftWrecked + 1, r.wrecks);
  EXPECT_LE(r.leftWrecked, r.wrecksPaused);
  EXPECT_GE(r.framesInRun, r.frames / 2);
  EXPECT_GE(r.runsStarted[1], minutes / 2);
  EXPECT_GE(r.runsStarted[2], minutes / 2);
  EXPECT_GE(r.finished, minutes / 3);
  EXPECT_GE(r.stopToMenu, minutes / 3);
  EXPECT_GE(r.stopResumed, minutes / 3);
  EXPECT_GE(r.quitOpened, minutes / 3);
  EXPECT_GE(r.quitAnswered, r.quitOpened - 1);
  EXPECT_GE(r.checkedTaps, 20 * minutes);
}

}  // namespace
}  // namespace vk::test
