#pragma once

// The game's shared state: every field that scripts read and write across
// each other, one plain record per owning script, with its starting values.
// A new game starts from a value-initialised SharedState.
//
// Each record's fields are one list (see core/field_list.h): the list makes
// the members and visitFields(), and the field table, the state dump and the
// scripted `set` are all built on visitFields().

#include <array>
#include <string>

#include "core/field_list.h"

namespace vk::game {

constexpr int kMenuPhase = 1;
constexpr int kRunPhase = 2;

constexpr int kLaneGroups = 4;
constexpr int kCarsPerGroup = 3;
constexpr int kTrafficCars = kLaneGroups * kCarsPerGroup;
constexpr int kPedestrians = 5;

// Cruising speed of each lane group, world units per second (group 1 first).
constexpr std::array<float, kLaneGroups> kLaneBaseSpeed{260.0f, 230.0f, 200.0f, 170.0f};

// The eight shared fields of one traffic car Car_G_N; in the field table they
// are BasicModule's, named after the car ("BasicModule.speedCar_2_3").
#define VK_TRAFFIC_CAR_FIELDS(FIELD) \
  FIELD(float, speedCar, 0.0f)       \
  FIELD(float, bazSpCar, 0.0f)       \
  FIELD(float, ugolCar, 0.0f)        \
  FIELD(float, xCar, 0.0f)           \
  FIELD(float, yCar, 0.0f)           \
  FIELD(int, tipCar, 0)              \
  FIELD(int, cvetCar, 0)             \
  FIELD(bool, brakeCar, false)

struct TrafficCar {
  VK_TRAFFIC_CAR_FIELDS(VK_FIELD_MEMBER)
};
VK_FIELD_VISITOR(TrafficCar, VK_TRAFFIC_CAR_FIELDS);

// Index 0 ... 11 of Car_G_N: group G 1 ... 4, member N 1 ... 3.
using TrafficCars = std::array<TrafficCar, kTrafficCars>;
constexpr int trafficIndex(int group, int member) { return (group - 1) * kCarsPerGroup + (member - 1); }
// "1_1" ... "4_3".
std::string trafficSuffix(int index);

TrafficCars initialTraffic();

// zadInternet is the keeper's own seconds since the last network poll; it is
// kept here so that the state dump shows it with the rest.
#define VK_BASIC_MODULE_FIELDS(FIELD)        \
  FIELD(std::string, Lanquage, {})           \
  FIELD(bool, Internet, false)               \
  FIELD(int, faza_Game, kMenuPhase)          \
  FIELD(float, timeStart, 0.0f)              \
  FIELD(float, chuvUpr, 80.0f)               \
  FIELD(int, proDistance, 0)                 \
  FIELD(int, isprCar, 20)                    \
  FIELD(float, speedCar, 0.0f)               \
  FIELD(float, ugolPovorota, 0.0f)           \
  FIELD(float, carX, 0.0f)                   \
  FIELD(bool, opros_Stop, false)             \
  FIELD(bool, flagExitGame, false)           \
  FIELD(int, otschetFullBaner, 0)            \
  FIELD(TrafficCars, cars, initialTraffic()) \
  FIELD(int, recordDistance1, 0)             \
  FIELD(int, recordDistance2, 0)             \
  FIELD(int, recordDistance3, 0)             \
  FIELD(int, recordDistance4, 0)             \
  FIELD(int, tipCar, 0)                      \
  FIELD(int, cvetCar, 0)                     \
  FIELD(int, controlCar, 0)                  \
  FIELD(int, soundOn, 0)                     \
  FIELD(int, musicOn, 0)                     \
  FIELD(int, ocenka, 0)                      \
  FIELD(bool, saveDan, false)                \
  FIELD(bool, loadDan, false)                \
  FIELD(float, zadInternet, 0.0f)

struct BasicModuleState {
  VK_BASIC_MODULE_FIELDS(VK_FIELD_MEMBER)

  // The record of car type 1 ... 4; nullptr for any other type.
  int* recordFor(int type);
  const int* recordFor(int type) const;
};
VK_FIELD_VISITOR(BasicModuleState, VK_BASIC_MODULE_FIELDS);

#define VK_VZRIV_FIELDS(FIELD) FIELD(int, frame_Vzriv, 0)
struct VzrivState {
  VK_VZRIV_FIELDS(VK_FIELD_MEMBER)
};
VK_FIELD_VISITOR(VzrivState, VK_VZRIV_FIELDS);

#define VK_SMOK1_FIELDS(FIELD) FIELD(bool, sost_Object_New, false)
struct Smok1State {
  VK_SMOK1_FIELDS(VK_FIELD_MEMBER)
};
VK_FIELD_VISITOR(Smok1State, VK_SMOK1_FIELDS);

#define VK_DOROGA_FIELDS(FIELD)   \
  FIELD(int, Element_D1, 1)       \
  FIELD(int, Element_D2, 1)       \
  FIELD(float, Element_D1Y, 0.0f) \
  FIELD(float, Element_D2Y, 800.0f)
struct DorogaState {
  VK_DOROGA_FIELDS(VK_FIELD_MEMBER)
};
VK_FIELD_VISITOR(DorogaState, VK_DOROGA_FIELDS);

#define VK_PEREHOD_FIELDS(FIELD)      \
  FIELD(bool, sost_Object_New, false) \
  FIELD(bool, newGenerate, false)     \
  FIELD(float, PerehodY, 0.0f)
struct PerehodState {
  VK_PEREHOD_FIELDS(VK_FIELD_MEMBER)
};
VK_FIELD_VISITOR(PerehodState, VK_PEREHOD_FIELDS);

#define VK_PESOK_FIELDS(FIELD)        \
  FIELD(bool, sost_Object_New, false) \
  FIELD(bool, newGenerate, false)     \
  FIELD(float, Pesok_X, 0.0f)         \
  FIELD(float, Pesok_Y, -530.0f)
struct PesokState {
  VK_PESOK_FIELDS(VK_FIELD_MEMBER)
};
VK_FIELD_VISITOR(PesokState, VK_PESOK_FIELDS);

// One pedestrian Chel1 ... Chel5.
#define VK_CHEL_FIELDS(FIELD)         \
  FIELD(bool, sost_Object_New, false) \
  FIELD(float, ChelX, 0.0f)           \
  FIELD(float, ChelY, 0.0f)           \
  FIELD(bool, inicChel, false)        \
  FIELD(bool, sbitChel, false)
struct ChelState {
  VK_CHEL_FIELDS(VK_FIELD_MEMBER)
};
VK_FIELD_VISITOR(ChelState, VK_CHEL_FIELDS);

// One pedestrian's shadow ChelT1 ... ChelT5.
#define VK_CHEL_T_FIELDS(FIELD) FIELD(bool, sost_Object_New, false)
struct ChelTState {
  VK_CHEL_T_FIELDS(VK_FIELD_MEMBER)
};
VK_FIELD_VISITOR(ChelTState, VK_CHEL_T_FIELDS);

// Owners 1 ... 5 of one record type; in the field table "Chel1" ... "Chel5".
template <class Owner>
using PerPedestrian = std::array<Owner, kPedestrians>;

#define VK_EXIT_GAME_FIELDS(FIELD) FIELD(bool, sost_Object_New, false)
struct ExitGameState {
  VK_EXIT_GAME_FIELDS(VK_FIELD_MEMBER)
};
VK_FIELD_VISITOR(ExitGameState, VK_EXIT_GAME_FIELDS);

#define VK_OCENKA_FIELDS(FIELD) FIELD(bool, sost_Object_New, false)
struct OcenkaState {
  VK_OCENKA_FIELDS(VK_FIELD_MEMBER)
};
VK_FIELD_VISITOR(OcenkaState, VK_OCENKA_FIELDS);

#define VK_BOK_OBJECTS_FIELDS(FIELD) \
  FIELD(float, Derevo1_Y, -260.0f)   \
  FIELD(float, Derevo2_Y, 0.0f)      \
  FIELD(float, Derevo3_Y, 260.0f)    \
  FIELD(float, Derevo4_Y, 520.0f)    \
  FIELD(float, Car_B1X, -300.0f)     \
  FIELD(float, Car_B2X, -100.0f)     \
  FIELD(float, Car_B3X, 100.0f)
struct BokObjectsState {
  VK_BOK_OBJECTS_FIELDS(VK_FIELD_MEMBER)
};
VK_FIELD_VISITOR(BokObjectsState, VK_BOK_OBJECTS_FIELDS);

#define VK_BUFER_CJ_FIELDS(FIELD)    \
  FIELD(bool, BannerLoad, false)     \
  FIELD(bool, BannerDel, false)      \
  FIELD(bool, BannerOn, false)       \
  FIELD(bool, BannerOff, false)      \
  FIELD(bool, BannerZagr, false)     \
  FIELD(bool, FullBannerLoad, false) \
  FIELD(bool, FullBannerOn, false)   \
  FIELD(bool, FullBannerZagr, false)
struct BuferCJState {
  VK_BUFER_CJ_FIELDS(VK_FIELD_MEMBER)
};
VK_FIELD_VISITOR(BuferCJState, VK_BUFER_CJ_FIELDS);

// The owners, each visited under the name its fields carry ("BasicModule").
#define VK_SHARED_STATE_OWNERS(FIELD)         \
  FIELD(BasicModuleState, BasicModule, {})    \
  FIELD(VzrivState, Vzriv, {})                \
  FIELD(Smok1State, Smok1, {})                \
  FIELD(DorogaState, Doroga, {})              \
  FIELD(PerehodState, Perehod, {})            \
  FIELD(PesokState, Pesok, {})                \
  FIELD(PerPedestrian<ChelState>, Chel, {})   \
  FIELD(PerPedestrian<ChelTState>, ChelT, {}) \
  FIELD(ExitGameState, ExitGame, {})          \
  FIELD(OcenkaState, Ocenka, {})              \
  FIELD(BokObjectsState, BokObjects, {})      \
  FIELD(BuferCJState, BuferCJ, {})

struct SharedState {
  VK_SHARED_STATE_OWNERS(VK_FIELD_MEMBER)
};
VK_FIELD_VISITOR(SharedState, VK_SHARED_STATE_OWNERS);

}  // namespace vk::game
