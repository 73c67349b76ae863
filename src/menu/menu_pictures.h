#pragma once

#include <array>

#include "core/screen_fields.h"
#include "core/shared_state.h"
#include "platform/asset_ids.h"
#include "platform/script.h"

namespace vk::game {

// The preview of the chosen car between the car-type arrows.
class ImageCar : public Script {
 public:
  // Pictures by car type (rows) and colour (columns), both 1 ... 4.
  using Pictures = std::array<std::array<PictureId, 4>, 4>;

  ImageCar(SharedState& shared, const Pictures& pictures) : s_(shared), pictures_(pictures) {}
  void firstFrame(Context& ctx) override;
  void perFrame(Context& ctx) override;

  bool sost_Object_New = true;
  bool sost_Object_Tek = true;

 private:
  SharedState& s_;
  Pictures pictures_;
  ScreenFields screen_;
};

// The frame around the chosen control mode's button.
class MarkerControl : public Script {
 public:
  explicit MarkerControl(SharedState& shared) : s_(shared) {}
  void firstFrame(Context& ctx) override;
  void perFrame(Context& ctx) override;

  bool sost_Object_New = true;
  bool sost_Object_Tek = true;

 private:
  SharedState& s_;
  ScreenFields screen_;
};

// The "off" mark over the sound switch (SoundOff) or the music switch
// (MusicOff), shown in the menu while that switch is off.
class SwitchMark : public Script {
 public:
  enum class Which { Sound, Music };
  SwitchMark(SharedState& shared, Which which);
  void firstFrame(Context& ctx) override;
  void perFrame(Context& ctx) override;

  bool sost_Object_New;
  bool sost_Object_Tek;

 private:
  SharedState& s_;
  Which which_;
  ScreenFields screen_;
};

// The background music: plays while music is switched on, in every phase and
// whatever the sound effects' switch says.
class FonMusic : public Script {
 public:
  explicit FonMusic(SharedState& shared) : s_(shared) {}
  void perFrame(Context& ctx) override;

  bool onMusic = false;

 private:
  SharedState& s_;
};

}  // namespace vk::game
