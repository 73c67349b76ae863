// The end of a run: the glass over the road with the result text, the star
// rating above it and the rate-the-app prompt below it.

#include <algorithm>
#include <memory>
#include <string>

#include "menu/ocenka.h"
#include "run/end_game.h"
#include "run/end_star.h"
#include "scene/scene_helpers.h"
#include "scene/scene_parts.h"
#include "scene/world_layout.h"

namespace vk::game {
namespace {

constexpr Vec2 kGlassSize{480.0f, 800.0f};
constexpr Vec2 kStarsSize{300.0f, 60.0f};
// The stars' centre: below the read-out at the top of the screen and above
// the result text, which is centred at 70 % of the height.
constexpr float kStarsY = 285.0f;

// The prompt's wording lies on its green button, in the picture's own pixels.
PictureSpec ratePrompt(const char* wording) {
  PictureWords words;
  words.text = wording;
  words.box = {44.0f, 50.0f, 312.0f, 64.0f};
  words.fontSize = 30.0f;
  words.outlineColour = {16, 74, 34, 255};
  return {{"rate_prompt.svg", {}}, {400.0f, 170.0f}, {words}};
}

}  // namespace

void registerEndOfRunAssets(AssetCatalog& assets) {
  // A soft gradient: half the resolution loses nothing.
  assets.addSprite("Glass", {{"glass.svg", {}}, kGlassSize, {0.0f, 0.0f}, 1.0f, 0.5f});
  for (int stars = 0; stars <= EndStar::kMaxStars; ++stars)
    assets.addSprite("Star" + std::to_string(stars), {{"stars_" + std::to_string(stars) + ".svg", {}}, kStarsSize});
  assets.addClip("DingStar", {"DingStar.wav"});
  assets.addPicture("OcenkaRus", ratePrompt("ОЦЕНИТЬ ИГРУ"));
  assets.addPicture("OcenkaEng", ratePrompt("RATE THE GAME"));
}

void buildEndOfRunObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env) {
  // Both start shown, as their latches start on; the first menu frame hides them.
  GameObject& end = scene.add("EndGame");
  end.transform = {0.0f, 0.0f, world_depth::kEndGlass};
  end.transform.scaleX = std::max(1.0f, visibleWorldWidth(env) / kGlassSize.x);  // wide screens stay covered
  end.addSprite().sprite = assets.sprite("Glass");
  // Anchored at the bottom-left corner: the script's offset centres the text
  // across and puts it at 70 % of the height.
  addCaption(end, {0.0f, 0.0f}, screen_order::kRunReadouts);
  end.attach(std::make_unique<EndGame>(shared));

  GameObject& rating = scene.add("EndStar");
  rating.transform = {0.0f, kStarsY, world_depth::kStars};
  EndStar::Pictures stars{};
  for (int n = 0; n <= EndStar::kMaxStars; ++n)
    stars[static_cast<size_t>(n)] = assets.sprite("Star" + std::to_string(n));
  rating.addSprite().sprite = stars[0];
  addSoundSource(rating, assets, env);
  rating.attach(std::make_unique<EndStar>(shared, assets.clip("DingStar"), stars));

  // A quarter of the way up, so that its button covers the region the
  // script answers (0.2 ... 0.3 of the height); it starts hidden, as its
  // latch starts off.
  GameObject& prompt = scene.add("Ocenka");
  ScreenImage& image = prompt.addImage();
  image.picture = assets.picture("OcenkaEng");
  image.anchor = {0.5f, 0.25f};
  image.order = screen_order::kRatePrompt;
  image.shown = false;
  addSoundSource(prompt, assets, env);
  prompt.attach(std::make_unique<Ocenka>(shared, assets.clip("clickSound"), assets.picture("OcenkaRus"),
                                         assets.picture("OcenkaEng")));
}

}  // namespace vk::game
