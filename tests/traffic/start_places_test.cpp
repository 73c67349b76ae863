// At their start places no two traffic cars touch and no sensor sees another
// car or sensor, whatever types the run gives them, so every car starts the
// road at its base speed and no crash sounds under the countdown.

#include <gtest/gtest.h>

#include <string>

#include "traffic_fixture.h"

namespace vk {
namespace {

using test::carName;
using test::shadowName;
using test::Traffic;

TEST(TrafficStart, NoTwoCarsTouchOrSeeEachOtherAtTheirStartPlacesWhateverTheirTypes) {
  Traffic t;
  t.startRun();  // every car at its start place, the countdown running
  for (int a = 0; a < game::kTrafficCars; ++a) {
    for (int b = a + 1; b < game::kTrafficCars; ++b) {
      for (int typeA = 1; typeA <= 4; ++typeA) {
        for (int typeB = 1; typeB <= 4; ++typeB) {
          t.setLook(a, typeA, 1);
          t.setLook(b, typeB, 2);
          for (int i : {a, b}) {
            t.box(carName(i)).enabled = t.box(shadowName(i)).enabled = true;
            t.car(i).brakeCar = false;
          }
          t.steps(1);
          const std::string what = carName(a) + " type " + std::to_string(typeA) + " and " + carName(b) +
                                   " type " + std::to_string(typeB);
          for (int i : {a, b}) {
            EXPECT_FALSE(t.car(i).brakeCar) << what << ": " << carName(i) << "'s sensor saw the other";
            EXPECT_EQ(t.car(i).ugolCar, 0) << what << ": they touched";
            EXPECT_EQ(t.car(i).speedCar, t.car(i).bazSpCar) << what << ": they touched";
            t.box(carName(i)).enabled = t.box(shadowName(i)).enabled = false;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace vk
