// The rate-the-app prompt, over the end-of-run screen.

#include "menu/menu_parts.h"

#include <memory>

#include "menu/ocenka.h"
#include "platform/asset_catalog.h"
#include "platform/scene.h"
#include "scene/scene_helpers.h"

namespace vk::game {
namespace {

// The prompt's wording lies on its green button, in the picture's own pixels.
PictureSpec ratePrompt(const char* wording) {
  PictureWords words;
  words.text = wording;
  words.box = {44.0f, 50.0f, 312.0f, 64.0f};
  words.fontSize = 30.0f;
  words.outlineColour = {16, 74, 34, 255};
  PictureSpec spec{{"rate_prompt.svg", {}}, Ocenka::kSize, {words}};
  spec.fit = PictureFit::Inside;
  return spec;
}

}  // namespace

void registerRatePromptAssets(AssetCatalog& assets) {
  assets.addPicture("OcenkaRus", ratePrompt("ОЦЕНИТЬ ИГРУ"));
  assets.addPicture("OcenkaEng", ratePrompt("RATE THE GAME"));
}

void buildRatePromptObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env) {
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
