#pragma once

namespace vk::game {

enum class LatchChange { None, SwitchedOn, SwitchedOff };

// The activity latch at the top of a script's per-frame step: the wanted
// activity is stored, and when it differs from the current one the current
// one follows and the change is reported so the script can show, hide or set
// itself up.
inline LatchChange updateLatch(bool wanted, bool& sost_Object_New, bool& sost_Object_Tek) {
  sost_Object_New = wanted;
  if (sost_Object_New == sost_Object_Tek) return LatchChange::None;
  sost_Object_Tek = sost_Object_New;
  return sost_Object_Tek ? LatchChange::SwitchedOn : LatchChange::SwitchedOff;
}

}  // namespace vk::game
