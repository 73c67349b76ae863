#include "road/record_line.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/language.h"
#include "platform/game_object.h"
#include "platform/sound_source.h"

namespace vk::game {
namespace {

// The read-out's metres: whole metres of 15 units, cut.
constexpr int kUnitsPerMetre = 15;

void setPiece(GameObject& o, const RecordLine::Piece& piece, float x, float scale) {
  o.sprite()->sprite = piece.sprite;
  o.transform.x = x;
  o.transform.scaleX = o.transform.scaleY = scale;
}

}  // namespace

void RecordLine::onFirstFrame(Context&) { Comp_Sound = object().sound(); }

// The record is read once, as the run starts: a new one is stored only
// after the run, so the line stays the one this run set out to beat.
void RecordLine::onSwitchedOn(Context&) {
  const BasicModuleState& b = s_.BasicModule;
  const int* record = b.recordFor(b.tipCar);
  record_ = record && *record > 0 ? *record : 0;
  passed_ = false;
  setFigure();
  show(false);
  place(kParkedY);
}

void RecordLine::onSwitchedOff(Context&) {
  record_ = 0;
  show(false);
  place(kParkedY);
}

void RecordLine::whileOn(Context&) {
  const BasicModuleState& b = s_.BasicModule;
  if (b.opros_Stop || record_ <= 0) return;
  // In doubles: a distance set from outside may lie anywhere in an int.
  const double ahead = static_cast<double>(record_) - static_cast<double>(b.proDistance);
  const bool near = std::fabs(ahead) <= kScreen;
  show(near);
  place(near ? kCarY + static_cast<float>(ahead) : kParkedY);
  if (!passed_ && ahead <= 0.0) {
    passed_ = true;
    if (b.soundOn == 1) Comp_Sound->playOneShot(chime_, 1.0f);
  }
}

void RecordLine::setFigure() {
  const bool russian = usesRussian(s_.BasicModule.Lanquage);
  const Wording& w = russian ? lettering_.russian : lettering_.english;
  const std::string metres = std::to_string(record_ / kUnitsPerMetre);
  digitsUsed_ = std::min(static_cast<int>(metres.size()), kDigits);

  float width = w.word.advance + lettering_.space + lettering_.space + w.unit.advance;
  for (int i = 0; i < digitsUsed_; ++i) width += lettering_.digit[static_cast<size_t>(metres[i] - '0')].advance;
  const float scale = width > lettering_.widest ? lettering_.widest / width : 1.0f;

  // Each piece's object stands at the middle of its advance.
  float pen = -width * scale / 2.0f;
  auto next = [&](GameObject& o, const Piece& piece) {
    setPiece(o, piece, pen + piece.advance * scale / 2.0f, scale);
    pen += piece.advance * scale;
  };
  next(*figure_.word, w.word);
  pen += lettering_.space * scale;
  for (int i = 0; i < digitsUsed_; ++i)
    next(*figure_.digits[static_cast<size_t>(i)], lettering_.digit[static_cast<size_t>(metres[i] - '0')]);
  pen += lettering_.space * scale;
  next(*figure_.unit, w.unit);
}

void RecordLine::show(bool shown) {
  object().sprite()->enabled = shown;
  figure_.word->sprite()->enabled = figure_.unit->sprite()->enabled = shown;
  for (int i = 0; i < kDigits; ++i) figure_.digits[static_cast<size_t>(i)]->sprite()->enabled = shown && i < digitsUsed_;
}

void RecordLine::place(float y) {
  object().transform.y = y;
  figure_.word->transform.y = figure_.unit->transform.y = y;
  for (GameObject* digit : figure_.digits) digit->transform.y = y;
}

}  // namespace vk::game
