// The arrow pads' light: the held pad lights exactly while Control turns the
// car for that hold, and the light writes nothing of the shared state.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <variant>

#include "core/field_table.h"
#include "player/arrow_light.h"
#include "player_fixture.h"

namespace vk {
namespace {

using test::Player;

// Reads the light from its sprite: a disabled one is "none", StrelkiL is "left", and any other
// picture counts as "right".
const char* lit(Player& p) {
  const SpriteRenderer& s = *p.scene.get("ArrowLight").sprite();
  if (!s.enabled) return "none";
  return p.assets.spriteName(s.sprite) == "StrelkiL" ? "left" : "right";
}

TEST(ArrowLight, TheHeldPadLightsWhileItSteers) {
  struct Case {
    const char* what;
    int mode;
    float speed;
    bool stopped;
    bool held;
    float fx, fy;
    const char* light;
    float turn;  // the heading's sign after the frame: +1 left, -1 right, 0 none
  };
  // Touches are given as fractions of the screen, so the same table serves both sizes. The first
  // two cases steer and light up; the next five do neither. In the last one mode 1 turns the car
  // left with no light, so a changing heading alone must not light a pad.
  const Case cases[] = {
      {"the left pad", 2, 300, false, true, 0.2f, 0.1f, "left", 1},
      {"the right pad", 2, 300, false, true, 0.8f, 0.1f, "right", -1},
      {"between the pads", 2, 300, false, true, 0.5f, 0.1f, "none", 0},
      {"above the steering zone", 2, 300, false, true, 0.2f, 0.4f, "none", 0},
      {"let go", 2, 300, false, false, 0.2f, 0.1f, "none", 0},
      {"standing in the countdown", 2, 0, false, true, 0.2f, 0.1f, "none", 0},
      {"the stop dialog open", 2, 300, true, true, 0.2f, 0.1f, "none", 0},
      {"steered by the wheel", 1, 300, false, true, 0.2f, 0.1f, "none", 1},
  };
  for (const Case& c : cases) {
    for (const auto& [w, h] : {std::pair{480, 800}, std::pair{1080, 2400}}) {
      Player p(w, h);
      p.startRun(1, 1, c.mode);
      p.bm().speedCar = c.speed;
      p.bm().opros_Stop = c.stopped;
      // Starting from 0, the sign of the heading after one frame is exactly what that frame's
      // steering did.
      p.bm().ugolPovorota = 0;
      if (c.held) p.hold(c.fx, c.fy);
      p.frames(1);
      EXPECT_STREQ(lit(p), c.light) << c.what << ", " << w << "x" << h;
      const float heading = p.bm().ugolPovorota;
      // The difference of the two comparisons is 1, -1 or 0, the sign of the heading.
      EXPECT_EQ((heading > 0) - (heading < 0), static_cast<int>(c.turn)) << c.what << ": what Control did";
    }
  }
}

TEST(ArrowLight, LiesOnTheArrowsPictureAndGoesOutWithTheRun) {
  Player p(1080, 2400);
  p.startRun(1, 1, 2);
  p.bm().speedCar = 300;
  p.hold(0.8f, 0.1f);
  p.frames(1);
  const GameObject& light = p.scene.get("ArrowLight");
  const GameObject& control = p.scene.get("Control");
  // Position, scale and depth must equal those of the Control object, which carries the arrows'
  // picture; otherwise the lit pad would lie beside the one it covers.
  EXPECT_FLOAT_EQ(light.transform.x, control.transform.x);
  EXPECT_FLOAT_EQ(light.transform.y, control.transform.y);
  EXPECT_FLOAT_EQ(light.transform.scaleX, control.transform.scaleX);
  EXPECT_FLOAT_EQ(light.transform.depth, control.transform.depth);
  EXPECT_GT(light.sprite()->order, control.sprite()->order) << "drawn over the arrows";
  ASSERT_STREQ(lit(p), "right");
  // The pointer is still down here, so the light has to go out because of the phase and not
  // because the pad was let go.
  p.bm().faza_Game = game::kMenuPhase;
  p.frames(1);
  EXPECT_STREQ(lit(p), "none");
}

// Writes one name=value line per listed field, so two states can be compared as text and a
// difference shows the field's name. The variant holds pointers, hence the dereference in the
// visitor.
std::string everyField(const game::SharedState& s) {
  std::ostringstream out;
  for (const game::FieldView& f : game::fieldValues(s)) std::visit([&](auto* v) { out << f.name << '=' << *v << '\n'; }, f.value);
  return out.str();
}

// The light alone in a scene: whatever it is shown, the shared state stays as it was.
TEST(ArrowLight, WritesNoSharedState) {
  // The scene gets no Control object, whose steering would itself change the heading and hide what
  // the light does.
  test::PartScene p({[](Scene& scene, const AssetCatalog& assets, game::SharedState& shared, const game::SceneEnv&) {
    GameObject& light = scene.add("ArrowLight");
    light.addSprite().sprite = assets.sprite("StrelkiL");
    light.attach(std::make_unique<game::ArrowLight>(shared, assets.sprite("StrelkiL"), assets.sprite("StrelkiP")));
  }});
  // Run phase, mode 2 and a moving car are the conditions under which a held pad lights, so the
  // presses below reach the light's working path.
  p.bm().faza_Game = game::kRunPhase;
  p.bm().controlCar = 2;
  p.bm().speedCar = 250;
  p.start();
  // Taken after start, so that values set while the scene starts don't count as changes.
  const std::string before = everyField(p.shared);
  // Left pad, right pad and the gap between them, each held for three frames and then released for
  // one, so that lighting up and going out are both covered.
  for (float fx : {0.2f, 0.8f, 0.5f}) {
    p.input.pointerDown(fx * 480, 40);
    p.frames(3);
    p.input.pointerUp();
    p.frames(1);
  }
  EXPECT_EQ(everyField(p.shared), before);
  p.input.pointerDown(0.2f * 480, 40);
  p.frames(1);
  EXPECT_TRUE(p.scene.get("ArrowLight").sprite()->enabled) << "and it did light";
}

}  // namespace
}  // namespace vk
