#pragma once

#include <string>

#include "core/game_script.h"
#include "core/screen_region.h"
#include "platform/asset_ids.h"

namespace vk::game {

// The rate-the-app prompt over the end-of-run screen, from the sixth finished
// run on while a network is reported; its button opens the game's store page
// once, and then the prompt never shows again.
class Ocenka : public LatchedScript {
 public:
  static constexpr ScreenRegion kButton{0.15, 0.85, 0.2, 0.3};
  // The value of BasicModule.ocenka that shows the prompt, and the one that
  // says the store page has been opened.
  static constexpr int kDue = 5;
  static constexpr int kRated = 10;

  // The wanted activity is the class's shared static Ocenka.sost_Object_New.
  Ocenka(SharedState& shared, ClipId clickSound, PictureId russian, PictureId english)
      : LatchedScript(shared, false, shared.Ocenka.sost_Object_New),
        clickSound_(clickSound), textureORus(russian), textureOEng(english) {}
  void perFrame(Context& ctx) override;
  void onPress(Context& ctx) override;

  // The game's details page in the Google Play store.
  static std::string storePage();

 private:
  void onLayout(Context& ctx) override;

  ClipId clickSound_;
  PictureId textureORus;
  PictureId textureOEng;
};

}  // namespace vk::game
