// The end of a run: a pane of glass over the road with the star rating in
// the band along its top and the result text below.

#include "run/run_parts.h"

#include <algorithm>
#include <memory>
#include <string>

#include "run/end_game.h"
#include "run/end_star.h"
#include "scene/scene_helpers.h"
#include "scene/world_layout.h"

namespace vk::game {
namespace {

// The result text is centred at 70 % of the height, 160 world units above
// the centre; the glass holds it below a band for the stars, under the
// read-out row. The text's size follows the height, as world units do; where
// the screen is too narrow for the glass, it shrinks about the text's centre
// and the text shrinks onto it.
constexpr float kTextY = 160.0f;
constexpr Vec2 kGlassSize{440.0f, 234.0f};
constexpr float kGlassY = 23.0f;   // the glass's centre above the text's
constexpr float kStarsY = 113.0f;  // the stars' centre above the text's: in the band
constexpr float kGlassMargin = 10.0f;
constexpr Insets kGlassText{12.0f / 440, 54.0f / 234, 12.0f / 440, 8.0f / 234};
constexpr Vec2 kStarsSize{240.0f, 48.0f};

}  // namespace

void registerEndOfRunAssets(AssetCatalog& assets) {
  // A soft gradient: half the resolution loses nothing.
  SpriteSpec glass{{"glass.svg", {}}, kGlassSize, {0.0f, 0.0f}, 1.0f, 0.5f};
  glass.textArea = kGlassText;
  assets.addSprite("Glass", glass);
  for (int stars = 0; stars <= EndStar::kMaxStars; ++stars)
    assets.addSprite("Star" + std::to_string(stars), {{"stars_" + std::to_string(stars) + ".svg", {}}, kStarsSize});
  assets.addClip("DingStar", {"DingStar.wav"});
}

void buildEndOfRunObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env) {
  // Both start shown, as their latches start on; the first menu frame hides them.
  const float fit = std::min(screenItemGrowth(env), (visibleWorldWidth(env) - 2.0f * kGlassMargin) / kGlassSize.x);
  const float textY = worldYAtHeight(env, 0.5f + kTextY / 800.0f);
  GameObject& end = scene.add("EndGame");
  end.transform = {0.0f, textY + kGlassY * fit, world_depth::kEndGlass, 0.0f, fit, fit};
  end.addSprite().sprite = assets.sprite("Glass");
  // Anchored at the bottom-left corner: the script's offset centres the text
  // across and puts it at 70 % of the height.
  addCaption(end, {0.0f, 0.0f}, screen_order::kRunReadouts).plate = &end;
  end.attach(std::make_unique<EndGame>(shared));

  GameObject& rating = scene.add("EndStar");
  rating.transform = {0.0f, textY + kStarsY * fit, world_depth::kStars, 0.0f, fit, fit};
  EndStar::Pictures stars{};
  for (int n = 0; n <= EndStar::kMaxStars; ++n)
    stars[static_cast<size_t>(n)] = assets.sprite("Star" + std::to_string(n));
  rating.addSprite().sprite = stars[0];
  addSoundSource(rating, assets, env);
  rating.attach(std::make_unique<EndStar>(shared, assets.clip("DingStar"), stars));
}

}  // namespace vk::game
