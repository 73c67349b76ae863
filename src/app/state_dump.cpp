/*
 * Builds a JSON picture of a game at one moment. stateDump lays the scene out afresh for the
 * game's screen size, then walks the objects once, filling three maps keyed by object name: every
 * object goes into the first, and those with a label or an image also into the others. The shared
 * fields, the store and the logged events are added around them, and jsonLine turns the result
 * into text.
 */
#include "app/state_dump.h"

#include "app/game.h"
#include "core/field_table.h"
#include "platform/screen_layout.h"

namespace vk::app {
namespace {

Json sharedFields(const game::SharedState& s) {
  Json out = Json::object();
  for (const game::FieldView& f : game::fieldValues(s)) {
    // The visitor is generic because fields have different types; each value reaches the JSON in
    // its own type rather than as text.
    std::visit([&](auto* p) { out[f.name] = *p; }, f.value);
  }
  return out;
}

Json rect(const PixelRect& r) { return Json::array({r.x, r.y, r.w, r.h}); }

// The kinds share the event's members under different names: `detail` is a sound's action but an
// opened address, and `source` is a sound's source but an ad call.
Json eventJson(const Event& e) {
  Json j = Json::object();
  switch (e.kind) {
    case Event::Kind::Sound:
      j["type"] = "sound";
      j["source"] = e.source;
      j["clip"] = e.clip;
      j["action"] = e.detail;
      j["volume"] = e.volume;
      break;
    case Event::Kind::OpenAddress:
      j["type"] = "open";
      j["address"] = e.detail;
      break;
    case Event::Kind::Quit:
      j["type"] = "quit";
      break;
    case Event::Kind::Ads:
      j["type"] = "ads";
      j["call"] = e.source;
      j["code"] = e.code;
      if (!e.detail.empty()) j["detail"] = e.detail;
      break;
  }
  return j;
}

}  // namespace

// An indent of -1 puts everything on one line, which a reader taking one dump per line depends on;
// `false` leaves non-ASCII characters unescaped.
std::string jsonLine(const Json& dump) { return dump.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json stateDump(const Game& game, long frame, TextMeasure& text) {
  const AssetCatalog& assets = game.assets();
  const ArtShapes shapes(assets);
  ScreenLayout layout;
  const int screenW = game.options().screenW, screenH = game.options().screenH;
  // Has to come before the label and image lookups below, which read the placements worked out
  // here.
  layout.update(game.scene(), shapes, text, screenW, screenH);
  Json dump = Json::object();
  dump["frame"] = frame;
  dump["shared"] = sharedFields(game.shared());

  Json objects = Json::object(), labels = Json::object(), images = Json::object();
  for (const auto& o : game.scene().objects()) {
    Json j = Json::object();
    j["x"] = o->transform.x;
    j["y"] = o->transform.y;
    j["rotation"] = o->transform.rotation;
    const SpriteRenderer* sr = o->sprite();
    j["shown"] = sr && sr->enabled;
    j["sprite"] = sr && sr->sprite != kNoAsset ? Json(assets.spriteName(sr->sprite)) : Json(nullptr);
    j["opacity"] = sr ? sr->opacity : 0.0f;
    // The sprite's rectangle before its turn, where it is shown.
    const SpriteShape* shape = sr ? shapes.sprite(sr->sprite) : nullptr;
    // The key is left out when the sprite is not drawn, unlike the drawnRect of labels and images,
    // which is then null.
    if (sr && sr->enabled && shape) j["drawnRect"] = rect(spriteRect(o->transform, *shape, game.scene().camera, screenW, screenH));
    // Keyed by name, so of two objects with the same name the later one's values replace the
    // earlier one's.
    objects[o->name()] = j;

    if (const TextLabel* l = o->label()) {
      Json lj = Json::object();
      lj["text"] = l->text;
      lj["shown"] = l->shown;
      lj["fontSize"] = l->fontSize;
      lj["offset"] = Json::array({l->pixelOffset.x, l->pixelOffset.y});
      // What was drawn: the ink's rectangle and the size it was drawn at.
      const LabelPlacement& placed = layout.label(*o);
      lj["drawnRect"] = placed.drawn ? rect(placed.rect) : Json(nullptr);
      // The size after the layout's scaling: a 40 label placed at scale 0.5 is reported as 20,
      // while fontSize above stays 40.
      lj["drawnFontSize"] = placed.drawn ? Json(l->fontSize * placed.scale) : Json(nullptr);
      lj["plate"] = l->plate ? Json(l->plate->name()) : Json(nullptr);
      labels[o->name()] = lj;
    }
    if (const ScreenImage* img = o->image()) {
      Json ij = Json::object();
      ij["picture"] = img->picture != kNoAsset ? Json(assets.pictureName(img->picture)) : Json(nullptr);
      ij["shown"] = img->shown;
      ij["rect"] = rect(img->rect);
      const ScreenLayout::Image& drawn = layout.image(*o);
      ij["drawnRect"] = drawn.drawn ? rect(drawn.rect) : Json(nullptr);
      images[o->name()] = ij;
    }
  }
  dump["objects"] = objects;
  dump["labels"] = labels;
  dump["images"] = images;

  // The store's keys are its own, each once, so they are appended as they
  // come: the ordered object's operator[] looks each up first, a scan of
  // every key before it.
  Json store = Json::object();
  auto& kept = store.get_ref<Json::object_t&>();
  kept.reserve(game.store().entries().size());
  for (const auto& [key, value] : game.store().entries()) kept.Container::emplace_back(key, value);
  dump["store"] = std::move(store);

  Json events = Json::array();
  for (const Event& e : game.events().events()) events.push_back(eventJson(e));
  dump["events"] = events;
  return dump;
}

}  // namespace vk::app
