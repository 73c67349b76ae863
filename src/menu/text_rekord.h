#pragma once

#include "core/game_script.h"

namespace vk::game {

// The record of the chosen car type, in metres, above the car caption.
class TextRekord : public LatchedScript {
 public:
  explicit TextRekord(SharedState& shared) : LatchedScript(shared, true) {}
  void perFrame(Context& ctx) override;

 private:
  void onLayout(Context& ctx) override;
};

}  // namespace vk::game
