#include "traffic/traffic_members.h"

namespace vk::game {
namespace {

constexpr std::array<int, 2> matesOf(int group, int member) {
  std::array<int, 2> mates{};
  int n = 0;
  for (int m = 1; m <= kCarsPerGroup; ++m)
    if (m != member) mates[static_cast<size_t>(n++)] = trafficIndex(group, m);
  return mates;
}

}  // namespace

// Groups 1 and 2 drive left of the centre line, 3 and 4 right of it. The
// right-hand respawn bands lie one unit left of the mirror of the left ones.
const std::array<TrafficMember, kTrafficCars> kTrafficMembers{{
    {1, 400.0f, -120.0f, 118, 160, true, matesOf(1, 1)},
    {1, 660.0f, -155.0f, 118, 160, true, matesOf(1, 2)},
    {1, 920.0f, -120.0f, 118, 160, true, matesOf(1, 3)},
    {2, 490.0f, -60.0f, 27, 67, true, matesOf(2, 1)},
    {2, 620.0f, -45.0f, 27, 67, true, matesOf(2, 2)},
    {2, 800.0f, -30.0f, 27, 67, true, matesOf(2, 3)},
    {3, 410.0f, 30.0f, 26, 66, false, matesOf(3, 1)},
    {3, 600.0f, 45.0f, 26, 66, false, matesOf(3, 2)},
    {3, 850.0f, 60.0f, 26, 66, false, matesOf(3, 3)},
    {4, 420.0f, 120.0f, 117, 159, false, matesOf(4, 1)},
    {4, 650.0f, 130.0f, 117, 159, false, matesOf(4, 2)},
    {4, 870.0f, 150.0f, 117, 159, false, matesOf(4, 3)},
}};

}  // namespace vk::game
