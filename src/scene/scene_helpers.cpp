/*
 * Looks up what belongs to a car's type and colour codes, and sets out the plates and focus rings
 * of a dialog's two answers. Codes run from 1 to 4 and index the tables at code - 1, so reordering
 * a table changes what its codes mean. carSlot builds the keys by which buildTrafficObjects
 * fetches sprites.
 */
#include "scene/scene_helpers.h"

#include <array>

namespace vk::game {
namespace {

// The palette of the car paints.
constexpr std::array<Paint, 4> kPaints{{
    {"K", "#D7263D", "#921A29", "#E77D8B"},  // red
    {"J", "#F4B400", "#A67A00", "#F8D266"},  // yellow
    {"S", "#1E6FD9", "#144B94", "#78A9E8"},  // blue
    {"Z", "#2E9E4F", "#1F6B36", "#82C595"},  // green
}};
// Kept in step with kTypeStems: type 3 gives G here and lorry there.
constexpr std::array<const char*, 4> kTypeLetters{"L", "D", "G", "A"};
constexpr std::array<const char*, 4> kTypeStems{"sedan", "suv", "lorry", "bus"};

}  // namespace

// at() throws std::out_of_range for 5, and for 0 too, whose index wraps to a huge size_t.
const Paint& paint(int colour) { return kPaints.at(static_cast<size_t>(colour - 1)); }

SvgRecipe painted(const std::string& file, int colour) {
  const Paint& p = paint(colour);
  return {file, {{"{{BODY}}", p.body}, {"{{BODY_DARK}}", p.dark}, {"{{BODY_LIGHT}}", p.light}}};
}

const char* typeLetter(int type) { return kTypeLetters.at(static_cast<size_t>(type - 1)); }
const char* typeStem(int type) { return kTypeStems.at(static_cast<size_t>(type - 1)); }
const char* colourLetter(int colour) { return paint(colour).letter; }

void addAnswerPlates(Scene& scene, const AssetCatalog& assets, const GameObject& dialog, const std::string& stem,
                     const ScreenRegion& yes, const ScreenRegion& no, const SceneEnv& env) {
  constexpr int kAnswerLine = 2;  // after the question and an empty line
  // The loop index also goes into word, so this order follows the answer line: 0 is YES, 1 is NO.
  const struct {
    const char* suffix;
    const char* picture;
    const ScreenRegion& band;
  } answers[] = {{"Yes", "AnswerYes", yes}, {"No", "AnswerNo", no}};
  for (int i = 0; i < 2; ++i) {
    ScreenImage& img = addPlate(scene.add(stem + answers[i].suffix), assets.picture(answers[i].picture),
                                pixelsOf(areaOf(answers[i].band), env), screen_order::kDialogBacking, nullptr);
    img.word = {&dialog, kAnswerLine, i, 1.8f};
  }
  // The ring round the answer the keys chose, shown by the game's key input.
  for (int i = 0; i < 2; ++i) {
    ScreenImage& ring = addPlate(scene.add(stem + answers[i].suffix + "Focus"), assets.picture("AnswerFocus"),
                                 pixelsOf(areaOf(answers[i].band), env), screen_order::kDialogBacking, &dialog);
    // Repeats the plate's values; change both together, or ring and plate no longer match.
    ring.word = {&dialog, kAnswerLine, i, 1.8f};
    ring.catchesPointer = false;
    ring.shown = false;
  }
}

// Type 2 with "T" gives "Car_DT".
std::string carSlot(int type, const char* suffix) { return std::string("Car_") + typeLetter(type) + suffix; }

}  // namespace vk::game
