#pragma once

// The game's shared state: every field that scripts read and write across
// each other, one plain record per owning script, with its starting values.
// A new game starts from a value-initialised SharedState.

#include <array>
#include <string>

namespace vk::game {

constexpr int kMenuPhase = 1;
constexpr int kRunPhase = 2;

constexpr int kLaneGroups = 4;
constexpr int kCarsPerGroup = 3;
constexpr int kTrafficCars = kLaneGroups * kCarsPerGroup;
constexpr int kPedestrians = 5;

// Cruising speed of each lane group, world units per second (group 1 first).
constexpr std::array<float, kLaneGroups> kLaneBaseSpeed{260.0f, 230.0f, 200.0f, 170.0f};

// The eight shared fields of one traffic car Car_G_N.
struct TrafficCar {
  float speedCar = 0.0f;
  float bazSpCar = 0.0f;
  float ugolCar = 0.0f;
  float xCar = 0.0f;
  float yCar = 0.0f;
  int tipCar = 0;
  int cvetCar = 0;
  bool brakeCar = false;
};

// Index 0 ... 11 of Car_G_N: group G 1 ... 4, member N 1 ... 3.
constexpr int trafficIndex(int group, int member) { return (group - 1) * kCarsPerGroup + (member - 1); }
// "1_1" ... "4_3".
std::string trafficSuffix(int index);

std::array<TrafficCar, kTrafficCars> initialTraffic();

struct BasicModuleState {
  std::string Lanquage;
  bool Internet = false;
  int faza_Game = kMenuPhase;
  float timeStart = 0.0f;
  float chuvUpr = 80.0f;
  int proDistance = 0;
  int isprCar = 20;
  float speedCar = 0.0f;
  float ugolPovorota = 0.0f;
  float carX = 0.0f;
  bool opros_Stop = false;
  bool flagExitGame = false;
  int otschetFullBaner = 0;
  std::array<TrafficCar, kTrafficCars> cars = initialTraffic();
  int recordDistance1 = 0;
  int recordDistance2 = 0;
  int recordDistance3 = 0;
  int recordDistance4 = 0;
  int tipCar = 0;
  int cvetCar = 0;
  int controlCar = 0;
  int soundOn = 0;
  int musicOn = 0;
  int ocenka = 0;
  bool saveDan = false;
  bool loadDan = false;
  // The keeper's own seconds since the last network poll; kept here so that
  // the state dump shows it with the rest.
  float zadInternet = 0.0f;

  // The record of car type 1 ... 4; nullptr for any other type.
  int* recordFor(int type);
  const int* recordFor(int type) const;
};

struct VzrivState {
  int frame_Vzriv = 0;
};

struct Smok1State {
  bool sost_Object_New = false;
};

struct DorogaState {
  int Element_D1 = 1;
  int Element_D2 = 1;
  float Element_D1Y = 0.0f;
  float Element_D2Y = 800.0f;
};

struct PerehodState {
  bool sost_Object_New = false;
  bool newGenerate = false;
  float PerehodY = 0.0f;
};

struct PesokState {
  bool sost_Object_New = false;
  bool newGenerate = false;
  float Pesok_X = 0.0f;
  float Pesok_Y = -530.0f;
};

// One pedestrian Chel1 ... Chel5.
struct ChelState {
  bool sost_Object_New = false;
  float ChelX = 0.0f;
  float ChelY = 0.0f;
  bool inicChel = false;
  bool sbitChel = false;
};

struct ChelTState {
  bool sost_Object_New = false;
};

struct ExitGameState {
  bool sost_Object_New = false;
};

struct OcenkaState {
  bool sost_Object_New = false;
};

struct BokObjectsState {
  float Derevo1_Y = -260.0f;
  float Derevo2_Y = 0.0f;
  float Derevo3_Y = 260.0f;
  float Derevo4_Y = 520.0f;
  float Car_B1X = -300.0f;
  float Car_B2X = -100.0f;
  float Car_B3X = 100.0f;
};

struct BuferCJState {
  bool BannerLoad = false;
  bool BannerDel = false;
  bool BannerOn = false;
  bool BannerOff = false;
  bool BannerZagr = false;
  bool FullBannerLoad = false;
  bool FullBannerOn = false;
  bool FullBannerZagr = false;
};

struct SharedState {
  BasicModuleState BasicModule;
  VzrivState Vzriv;
  Smok1State Smok1;
  DorogaState Doroga;
  PerehodState Perehod;
  PesokState Pesok;
  std::array<ChelState, kPedestrians> Chel{};
  std::array<ChelTState, kPedestrians> ChelT{};
  ExitGameState ExitGame;
  OcenkaState Ocenka;
  BokObjectsState BokObjects;
  BuferCJState BuferCJ;
};

}  // namespace vk::game
