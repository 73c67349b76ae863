#pragma once

#include "core/shared_state.h"

namespace vk::game {

// Contacts count only in a run that is not paused. While the stop dialog is
// open, and in the menu (where the cars stand wherever the last run left
// them, often still overlapping), no contact changes a car, brakes one or
// sounds, so a paused run resumes exactly where it stopped and a new run
// starts from clean cars.
inline bool contactsHeld(const BasicModuleState& b) { return b.opros_Stop || b.faza_Game != kRunPhase; }

}  // namespace vk::game
