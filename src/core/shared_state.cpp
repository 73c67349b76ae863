#include "core/shared_state.h"

namespace vk::game {

std::string trafficSuffix(int index) {
  return std::to_string(index / kCarsPerGroup + 1) + "_" + std::to_string(index % kCarsPerGroup + 1);
}

TrafficCars initialTraffic() {
  TrafficCars cars{};
  for (int i = 0; i < kTrafficCars; ++i) {
    const float base = kLaneBaseSpeed[static_cast<size_t>(i / kCarsPerGroup)];
    cars[static_cast<size_t>(i)].speedCar = base;
    cars[static_cast<size_t>(i)].bazSpCar = base;
  }
  return cars;
}

int* BasicModuleState::recordFor(int type) {
  switch (type) {
    case 1: return &recordDistance1;
    case 2: return &recordDistance2;
    case 3: return &recordDistance3;
    case 4: return &recordDistance4;
    default: return nullptr;
  }
}

const int* BasicModuleState::recordFor(int type) const {
  return const_cast<BasicModuleState*>(this)->recordFor(type);
}

}  // namespace vk::game
