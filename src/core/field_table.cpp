#include "core/field_table.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vk::game {

std::vector<FieldRef> fieldTable(SharedState& s) {
  std::vector<FieldRef> t;
  auto add = [&t](std::string name, auto* ptr) { t.push_back({std::move(name), ptr}); };

  BasicModuleState& b = s.BasicModule;
  const std::string bm = "BasicModule.";
  add(bm + "Lanquage", &b.Lanquage);
  add(bm + "Internet", &b.Internet);
  add(bm + "faza_Game", &b.faza_Game);
  add(bm + "timeStart", &b.timeStart);
  add(bm + "chuvUpr", &b.chuvUpr);
  add(bm + "proDistance", &b.proDistance);
  add(bm + "isprCar", &b.isprCar);
  add(bm + "speedCar", &b.speedCar);
  add(bm + "ugolPovorota", &b.ugolPovorota);
  add(bm + "carX", &b.carX);
  add(bm + "opros_Stop", &b.opros_Stop);
  add(bm + "flagExitGame", &b.flagExitGame);
  add(bm + "otschetFullBaner", &b.otschetFullBaner);
  for (int i = 0; i < kTrafficCars; ++i) {
    TrafficCar& c = b.cars[static_cast<size_t>(i)];
    const std::string sfx = "_" + trafficSuffix(i);
    add(bm + "speedCar" + sfx, &c.speedCar);
    add(bm + "bazSpCar" + sfx, &c.bazSpCar);
    add(bm + "ugolCar" + sfx, &c.ugolCar);
    add(bm + "xCar" + sfx, &c.xCar);
    add(bm + "yCar" + sfx, &c.yCar);
    add(bm + "tipCar" + sfx, &c.tipCar);
    add(bm + "cvetCar" + sfx, &c.cvetCar);
    add(bm + "brakeCar" + sfx, &c.brakeCar);
  }
  add(bm + "recordDistance1", &b.recordDistance1);
  add(bm + "recordDistance2", &b.recordDistance2);
  add(bm + "recordDistance3", &b.recordDistance3);
  add(bm + "recordDistance4", &b.recordDistance4);
  add(bm + "tipCar", &b.tipCar);
  add(bm + "cvetCar", &b.cvetCar);
  add(bm + "controlCar", &b.controlCar);
  add(bm + "soundOn", &b.soundOn);
  add(bm + "musicOn", &b.musicOn);
  add(bm + "ocenka", &b.ocenka);
  add(bm + "saveDan", &b.saveDan);
  add(bm + "loadDan", &b.loadDan);
  add(bm + "zadInternet", &b.zadInternet);

  add("Vzriv.frame_Vzriv", &s.Vzriv.frame_Vzriv);
  add("Smok1.sost_Object_New", &s.Smok1.sost_Object_New);

  add("Doroga.Element_D1", &s.Doroga.Element_D1);
  add("Doroga.Element_D2", &s.Doroga.Element_D2);
  add("Doroga.Element_D1Y", &s.Doroga.Element_D1Y);
  add("Doroga.Element_D2Y", &s.Doroga.Element_D2Y);

  add("Perehod.sost_Object_New", &s.Perehod.sost_Object_New);
  add("Perehod.newGenerate", &s.Perehod.newGenerate);
  add("Perehod.PerehodY", &s.Perehod.PerehodY);

  add("Pesok.sost_Object_New", &s.Pesok.sost_Object_New);
  add("Pesok.newGenerate", &s.Pesok.newGenerate);
  add("Pesok.Pesok_X", &s.Pesok.Pesok_X);
  add("Pesok.Pesok_Y", &s.Pesok.Pesok_Y);

  for (int i = 0; i < kPedestrians; ++i) {
    ChelState& c = s.Chel[static_cast<size_t>(i)];
    const std::string owner = "Chel" + std::to_string(i + 1) + ".";
    add(owner + "sost_Object_New", &c.sost_Object_New);
    add(owner + "ChelX", &c.ChelX);
    add(owner + "ChelY", &c.ChelY);
    add(owner + "inicChel", &c.inicChel);
    add(owner + "sbitChel", &c.sbitChel);
  }
  for (int i = 0; i < kPedestrians; ++i)
    add("ChelT" + std::to_string(i + 1) + ".sost_Object_New", &s.ChelT[static_cast<size_t>(i)].sost_Object_New);

  add("ExitGame.sost_Object_New", &s.ExitGame.sost_Object_New);
  add("Ocenka.sost_Object_New", &s.Ocenka.sost_Object_New);

  BokObjectsState& r = s.BokObjects;
  add("BokObjects.Derevo1_Y", &r.Derevo1_Y);
  add("BokObjects.Derevo2_Y", &r.Derevo2_Y);
  add("BokObjects.Derevo3_Y", &r.Derevo3_Y);
  add("BokObjects.Derevo4_Y", &r.Derevo4_Y);
  add("BokObjects.Car_B1X", &r.Car_B1X);
  add("BokObjects.Car_B2X", &r.Car_B2X);
  add("BokObjects.Car_B3X", &r.Car_B3X);

  BuferCJState& f = s.BuferCJ;
  add("BuferCJ.BannerLoad", &f.BannerLoad);
  add("BuferCJ.BannerDel", &f.BannerDel);
  add("BuferCJ.BannerOn", &f.BannerOn);
  add("BuferCJ.BannerOff", &f.BannerOff);
  add("BuferCJ.BannerZagr", &f.BannerZagr);
  add("BuferCJ.FullBannerLoad", &f.FullBannerLoad);
  add("BuferCJ.FullBannerOn", &f.FullBannerOn);
  add("BuferCJ.FullBannerZagr", &f.FullBannerZagr);
  return t;
}

namespace {

bool parseInt(std::string_view v, int& out) {
  const char* first = v.data();
  const char* last = v.data() + v.size();
  if (first != last && *first == '+') ++first;
  int parsed = 0;
  auto [p, ec] = std::from_chars(first, last, parsed);
  if (ec != std::errc() || p != last || first == last) return false;
  out = parsed;
  return true;
}

bool parseFloat(std::string_view v, float& out) {
  if (v.empty()) return false;
  std::string text(v);
  char* end = nullptr;
  errno = 0;
  const double d = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(d)) return false;
  const float f = static_cast<float>(d);
  if (!std::isfinite(f)) return false;
  out = f;
  return true;
}

}  // namespace

std::vector<FieldView> fieldValues(const SharedState& s) {
  // The table only takes the fields' addresses; nothing is written through them.
  std::vector<FieldRef> fields = fieldTable(const_cast<SharedState&>(s));
  std::vector<FieldView> views;
  views.reserve(fields.size());
  for (FieldRef& f : fields)
    views.push_back({std::move(f.name), std::visit([](auto* p) -> decltype(FieldView::value) { return p; }, f.value)});
  return views;
}

bool setField(SharedState& state, std::string_view name, std::string_view value,
              std::string& error) {
  for (FieldRef& f : fieldTable(state)) {
    if (f.name != name) continue;
    if (auto* i = std::get_if<int*>(&f.value)) {
      if (!parseInt(value, **i)) {
        error = std::string(name) + " takes a whole number, not '" + std::string(value) + "'";
        return false;
      }
    } else if (auto* fl = std::get_if<float*>(&f.value)) {
      if (!parseFloat(value, **fl)) {
        error = std::string(name) + " takes a number, not '" + std::string(value) + "'";
        return false;
      }
    } else if (auto* b = std::get_if<bool*>(&f.value)) {
      if (value == "true") **b = true;
      else if (value == "false") **b = false;
      else {
        error = std::string(name) + " takes true or false, not '" + std::string(value) + "'";
        return false;
      }
    } else {
      *std::get<std::string*>(f.value) = std::string(value);
    }
    return true;
  }
  error = "no shared field named " + std::string(name);
  return false;
}

}  // namespace vk::game
