// The record line: the band across the carriageway with its strip, and the
// figure's pieces lying on the strip (tools/art/record_line.py draws them).

#include "road/road_parts.h"

#include <memory>
#include <string>

#include "platform/asset_catalog.h"
#include "platform/scene.h"
#include "road/record_line.h"
#include "scene/scene_helpers.h"
#include "scene/world_layout.h"

namespace vk::game {
namespace {

constexpr Vec2 kLineSize{410.0f, 34.0f};  // the carriageway, x -205 ... 205
// The figure's room on the strip: the strip is 240 long, its round ends 10.
constexpr float kFigureRoom = 220.0f;

// The lettering is DejaVu Sans Bold at 20 world units. Each piece's picture
// is a whole number of units wide, its advance in the middle with room for
// the outline on both sides, and all are as high, their middle a little
// below the middle of the capitals, where the object stands.
constexpr float kPieceHeight = 22.0f;
constexpr float kPieceCentreY = -1.5f;
constexpr float kSpaceAdvance = 6.96f;

struct PieceArt {
  const char* slot;
  const char* file;
  float advance;
  float width;
};
constexpr float kDigitAdvance = 13.92f, kDigitWidth = 18.0f;  // every digit alike
constexpr PieceArt kWordEnglish{"RecordWordEnglish", "record_word_english.svg", 56.95f, 61.0f};  // BEST
constexpr PieceArt kWordRussian{"RecordWordRussian", "record_word_russian.svg", 94.14f, 99.0f};  // РЕКОРД
constexpr PieceArt kUnitEnglish{"RecordUnitEnglish", "record_unit_english.svg", 20.84f, 25.0f};  // m
constexpr PieceArt kUnitRussian{"RecordUnitRussian", "record_unit_russian.svg", 16.35f, 21.0f};  // м

std::string digitSlot(int d) { return "RecordDigit" + std::to_string(d); }

SpriteSpec pieceSprite(const std::string& file, float width) {
  return {{file, {}}, {width, kPieceHeight}, {0.0f, kPieceCentreY}, 1.0f};
}

RecordLine::Piece piece(const AssetCatalog& assets, const PieceArt& art) {
  return {assets.sprite(art.slot), art.advance};
}

GameObject& addPieceObject(Scene& scene, const std::string& name, SpriteId sprite) {
  GameObject& o = scene.add(name);
  o.transform = {0.0f, RecordLine::kParkedY, world_depth::kRecordLine};
  SpriteRenderer& sr = o.addSprite();
  sr.sprite = sprite;
  sr.enabled = false;
  sr.order = 1;  // over the line's strip
  return o;
}

}  // namespace

void registerRecordLineAssets(AssetCatalog& assets) {
  assets.addSprite("RecordLine", {{"record_line.svg", {}}, kLineSize, {0.0f, 0.0f}, 1.0f});
  for (int d = 0; d <= 9; ++d)
    assets.addSprite(digitSlot(d), pieceSprite("record_digit_" + std::to_string(d) + ".svg", kDigitWidth));
  for (const PieceArt& art : {kWordEnglish, kWordRussian, kUnitEnglish, kUnitRussian})
    assets.addSprite(art.slot, pieceSprite(art.file, art.width));
  assets.addClip("RecordChime", {"RecordChime.wav"});
}

void buildRecordLineObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env) {
  RecordLine::Lettering lettering;
  for (int d = 0; d <= 9; ++d) lettering.digit[static_cast<size_t>(d)] = {assets.sprite(digitSlot(d)), kDigitAdvance};
  lettering.english = {piece(assets, kWordEnglish), piece(assets, kUnitEnglish)};
  lettering.russian = {piece(assets, kWordRussian), piece(assets, kUnitRussian)};
  lettering.space = kSpaceAdvance;
  lettering.widest = kFigureRoom;

  // No trigger box: the line is scenery, and cars and pedestrians pass over it.
  GameObject& line = scene.add("RecordLine");
  line.transform = {0.0f, RecordLine::kParkedY, world_depth::kRecordLine};
  SpriteRenderer& band = line.addSprite();
  band.sprite = assets.sprite("RecordLine");
  band.enabled = false;
  addSoundSource(line, assets, env);

  RecordLine::Figure figure;
  figure.word = &addPieceObject(scene, "RecordLineWord", lettering.english.word.sprite);
  for (int i = 0; i < RecordLine::kDigits; ++i)
    figure.digits[static_cast<size_t>(i)] =
        &addPieceObject(scene, "RecordLineDigit" + std::to_string(i + 1), lettering.digit[0].sprite);
  figure.unit = &addPieceObject(scene, "RecordLineUnit", lettering.english.unit.sprite);
  line.attach(std::make_unique<RecordLine>(shared, assets.clip("RecordChime"), lettering, figure));
}

}  // namespace vk::game
