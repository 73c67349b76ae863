#pragma once

#include <array>

#include "core/game_script.h"
#include "platform/asset_ids.h"

namespace vk {
class GameObject;
class SoundSource;
}  // namespace vk

namespace vk::game {

// The record line ("RecordLine"): a line across the road at the place of the
// record of the chosen car type, with the record's figure on it ("BEST 718 m",
// "РЕКОРД 718 м"). The record to beat is the one at the run's start, and
// without one there is no line. The line shows while the distance driven is
// within one screen of it, on either side, and stands where the player's car
// will be when the distance read-out reaches the record; as the car passes
// it, a chime plays once (with the sound effects on). It is scenery: nothing
// touches it.
class RecordLine : public LatchedScript {
 public:
  static constexpr int kDigits = 9;  // enough for the largest distance an int holds
  static constexpr float kCarY = -230.0f;      // where the player's car stands
  static constexpr float kScreen = 800.0f;     // the world's height on the screen
  static constexpr float kParkedY = -600.0f;   // below the screen, while not shown

  // One piece of the figure's lettering: its picture and its advance, the
  // width it takes in the figure (world units).
  struct Piece {
    SpriteId sprite = kNoAsset;
    float advance = 0.0f;
  };
  // The lettering of one language: the word before the metres and the unit.
  struct Wording {
    Piece word;
    Piece unit;
  };
  struct Lettering {
    std::array<Piece, 10> digit;
    Wording english, russian;
    float space = 0.0f;     // between the word, the metres and the unit
    float widest = 0.0f;    // the figure is shrunk to fit this width
  };
  // The objects the figure is set on: the word, the digits, the unit.
  struct Figure {
    GameObject* word = nullptr;
    std::array<GameObject*, kDigits> digits{};
    GameObject* unit = nullptr;
  };

  RecordLine(SharedState& shared, ClipId chime, const Lettering& lettering, const Figure& figure)
      : LatchedScript(shared, false), chime_(chime), lettering_(lettering), figure_(figure) {}

  bool wanted() const override { return s_.BasicModule.faza_Game == kRunPhase; }
  void onSwitchedOn(Context& ctx) override;
  void onSwitchedOff(Context& ctx) override;
  void whileOn(Context& ctx) override;

  // The distance to beat in this run (world units), 0 for none.
  int record() const { return record_; }
  bool passed() const { return passed_; }

 private:
  void onFirstFrame(Context& ctx) override;
  // Sets the figure's pieces for the record in the run's language.
  void setFigure();
  void show(bool shown);
  void place(float y);

  ClipId chime_;
  Lettering lettering_;
  Figure figure_;
  SoundSource* Comp_Sound = nullptr;
  int record_ = 0;
  bool passed_ = false;
  int digitsUsed_ = 0;
};

}  // namespace vk::game
