#pragma once

// A restless player for long random play. It tells the screens apart by the
// game's state, taps inside the buttons of the menu and the dialogs, starts
// runs in both control modes, steers with the wheel or the arrows, pauses and
// leaves runs, and checks that every button it aimed at did what it should.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <utility>

#include "core/shared_state.h"
#include "support/screen_regions.h"
#include "support/test_game.h"

namespace vk::test {

// What the player did and saw.
struct PlayReport {
  long frames = 0;
  long framesInRun = 0;   // the run phase, dialog or not
  long framesDriving = 0;  // the run phase without the stop dialog
  std::array<int, 3> runsStarted{};  // by control mode 1 and 2
  int quitOpened = 0, quitAnswered = 0;
  int stopOpened = 0, stopToMenu = 0, stopResumed = 0;
  int wrecks = 0;
  // Of them, wrecks under the open stop dialog: a lasting contact knocks the
  // car in every physics step, also while the dialog holds the road still,
  // and the run may then be left by the dialog's yes.
  int wrecksPaused = 0;
  int leftWrecked = 0;  // wrecked runs left by the stop dialog's yes
  int finished = 0;  // wrecked runs ended by the end-of-run tap
  int checkedTaps = 0;  // aimed taps and back presses whose effect was checked
  int missedTaps = 0;
  int missedEndTaps = 0;  // end-of-run taps that found the screen off
  std::string firstMiss;

  std::string line() const {
    std::ostringstream o;
    o << frames << " frames, " << framesInRun << " in a run (" << (frames ? 100 * framesInRun / frames : 0)
      << "%), " << framesDriving << " driving; runs " << runsStarted[1] << " wheel + " << runsStarted[2]
      << " arrows; quit dialogs " << quitAnswered << "/" << quitOpened << " answered; stop dialogs "
      << stopToMenu << " to menu + " << stopResumed << " resumed of " << stopOpened << "; wrecks " << wrecks
      << " (" << wrecksPaused << " paused), " << finished << " finished, " << leftWrecked
      << " left by the stop dialog; " << checkedTaps << " checked taps, " << missedTaps << " missed, " << missedEndTaps
      << " end-of-run taps again";
    return o.str();
  }
};

class RandomPlayer {
 public:
  RandomPlayer(TestGame& game, std::uint32_t seed) : g_(game), rng_(seed) {}

  // Chooses the input for one frame, plays the frame and checks what the
  // input aimed at. Returns the frame's delta.
  float step() {
    const Screen now = screen();
    if (now != seen_) enter(now);
    if (!continueGesture()) {
      if (wait_ > 0) {
        --wait_;
        if (!pointerDown_ && chance(0.01)) hover();
      } else {
        act(now);
      }
    }

    const unsigned roll = rng_() % 100;
    // Sometimes a frame from a slow or a fast device.
    const float dt = roll < 95 ? 1.0f / 60.0f : (roll < 98 ? 0.1f : 1.0f / 144.0f);
    const Before before{g_.bm()};
    g_.frames(1, dt);
    observe(before);
    return dt;
  }

  const PlayReport& report() const { return report_; }

 private:
  enum class Screen { Menu, QuitDialog, Run, StopDialog, Wrecked };
  using Expect = std::function<bool(const game::BasicModuleState&)>;
  enum class Moves { None, Wheel, Arrows };

  struct Before {
    int faza, isprCar;
    bool opros, flagExit;
    explicit Before(const game::BasicModuleState& b)
        : faza(b.faza_Game), isprCar(b.isprCar), opros(b.opros_Stop), flagExit(b.flagExitGame) {}
  };

  const game::BasicModuleState& bm() const { return g_.bm(); }
  float w() const { return static_cast<float>(g_.game->options().screenW); }
  float h() const { return static_cast<float>(g_.game->options().screenH); }

  Screen screen() const {
    const game::BasicModuleState& b = bm();
    if (b.faza_Game == game::kMenuPhase) return b.flagExitGame ? Screen::QuitDialog : Screen::Menu;
    if (b.opros_Stop) return Screen::StopDialog;
    return b.isprCar > 0 ? Screen::Run : Screen::Wrecked;
  }

  // ---- randomness
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  // A point well inside a region, never on its bounds.
  std::pair<float, float> inside(const Region& r) {
    const float mx = 0.1f * (r.x1 - r.x0), my = 0.1f * (r.y1 - r.y0);
    return {uniform(r.x0 + mx, r.x1 - mx), uniform(r.y0 + my, r.y1 - my)};
  }
  // Anywhere, except on the quit dialog's yes while the menu is up.
  std::pair<float, float> anywhere() {
    for (;;) {
      const float fx = uniform(0.0f, 1.0f), fy = uniform(0.0f, 1.0f);
      const Region& yes = regions::kQuitYes;
      const bool onYes = fx >= yes.x0 && fx <= yes.x1 && fy >= yes.y0 && fy <= yes.y1;
      if (!(onYes && bm().faza_Game == game::kMenuPhase)) return {fx, fy};
    }
  }

  // ---- the pointer and the back key
  void down(float fx, float fy) {
    g_.input.pointerDown(fx * w(), fy * h());
    pointerDown_ = true;
    fx_ = fx;
    fy_ = fy;
  }
  void up() {
    g_.input.pointerUp();
    pointerDown_ = false;
  }
  void hover() {
    const auto [fx, fy] = anywhere();
    g_.input.pointerMove(fx * w(), fy * h());
  }

  // A press held for `hold` frames (0: down and up before one frame). The
  // check runs after the frame the button acts in: the release, or with
  // `actsWhileHeld` the first frame.
  void tap(const Region& r, int hold, std::string what, Expect expect, bool actsWhileHeld = false) {
    const auto [fx, fy] = inside(r);
    press(fx, fy, hold, Moves::None, std::move(what), std::move(expect), actsWhileHeld);
  }
  void press(float fx, float fy, int hold, Moves moves, std::string what = {}, Expect expect = {},
             bool actsWhileHeld = false) {
    if (pointerDown_) up();
    down(fx, fy);
    moves_ = moves;
    holdLeft_ = hold;
    pendingWhat_ = std::move(what);
    pendingExpect_ = std::move(expect);
    if (hold == 0) {
      up();
      wait_ = between(2, 30);
    }
    armed_ = pendingExpect_ && (hold == 0 || actsWhileHeld);
  }
  void stray() {
    const auto [fx, fy] = anywhere();
    press(fx, fy, chance(0.5) ? 0 : between(1, 6), Moves::None);
  }
  // The back key, pressed for a frame or a few.
  void back(std::string what, Expect expect) {
    if (pointerDown_) up();
    g_.input.backDown();
    backLeft_ = chance(0.7) ? 0 : between(1, 3);
    if (backLeft_ == 0) {
      g_.input.backUp();
      wait_ = between(2, 20);
    }
    pendingWhat_ = std::move(what);
    pendingExpect_ = std::move(expect);
    armed_ = true;
  }

  // Goes on with a held pointer or back key; false when none is held.
  bool continueGesture() {
    if (backLeft_ > 0) {
      if (--backLeft_ == 0) {
        g_.input.backUp();
        wait_ = between(2, 20);
      }
      return true;
    }
    if (!pointerDown_) return false;
    if (holdLeft_ > 0 && --holdLeft_ > 0) {
      steerMove();
      return true;
    }
    up();
    if (pendingExpect_ && !armed_) armed_ = true;
    wait_ = between(2, 30);
    return true;
  }

  // A finger on the control slides about while it is held.
  void steerMove() {
    if (moves_ == Moves::None || !chance(0.15)) return;
    float fx = fx_, fy = fy_;
    if (moves_ == Moves::Wheel) {
      fx = std::clamp(fx + std::normal_distribution<float>(0.0f, 0.1f)(rng_), 0.01f, 0.99f);
    } else if (chance(0.1)) {
      fx = chance(0.5) ? inside(regions::kArrowLeft).first : inside(regions::kArrowRight).first;
    } else if (chance(0.05)) {
      fx = uniform(0.46f, 0.54f);  // the dead middle
    }
    // Now and then the finger slips above the zone, short of the dialogs.
    fy = chance(0.03) ? uniform(0.26f, 0.38f) : inside(regions::kSteer).second;
    g_.input.pointerMove(fx * w(), fy * h());
    fx_ = fx;
    fy_ = fy;
  }

  // ---- the screens
  void enter(Screen s) {
    seen_ = s;
    wait_ = between(3, 30);  // a moment to see the new screen
    if (s == Screen::Menu) fiddles_ = between(2, 12);
    if (s == Screen::Run && !inRun_) {
      inRun_ = true;
      leaving_ = false;
      drivingLeft_ = between(4 * 60, 15 * 60);
      pauseIn_ = between(2 * 60, 12 * 60);
    }
    if (s == Screen::Menu || s == Screen::QuitDialog) inRun_ = false;
  }

  void act(Screen s) {
    switch (s) {
      case Screen::Menu:
        return menu();
      case Screen::QuitDialog:
        return quitDialog();
      case Screen::Run:
        return drive();
      case Screen::StopDialog:
        return stopDialog();
      case Screen::Wrecked:
        return wrecked();
    }
  }

  void menu() {
    if (startMode_ != 0) {
      const int mode = startMode_;
      startMode_ = 0;
      tap(regions::kStart, holdFrames(), "start in mode " + std::to_string(mode),
          [mode](const game::BasicModuleState& b) { return b.faza_Game == game::kRunPhase && b.controlCar == mode; });
      return;
    }
    if (fiddles_-- <= 0) {
      // Either mode, but never more than one run ahead of the other.
      const int wheel = report_.runsStarted[1], arrows = report_.runsStarted[2];
      const int mode = wheel == arrows ? between(1, 2) : (wheel < arrows ? 1 : 2);
      startMode_ = mode;
      tap(regions::kMode[static_cast<size_t>(mode - 1)], holdFrames(), "control mode " + std::to_string(mode),
          [mode](const game::BasicModuleState& b) { return b.controlCar == mode; });
      return;
    }
    const game::BasicModuleState& b = bm();
    const int roll = between(0, 99);
    if (roll < 10) {
      const int type = b.tipCar > 1 ? b.tipCar - 1 : 4;
      tap(regions::kTypeBack, holdFrames(), "car type back", [type](auto& s) { return s.tipCar == type; });
    } else if (roll < 20) {
      const int type = b.tipCar < 4 ? b.tipCar + 1 : 1;
      tap(regions::kTypeOn, holdFrames(), "car type on", [type](auto& s) { return s.tipCar == type; });
    } else if (roll < 40) {
      const int colour = between(1, 4);
      tap(regions::kColour[static_cast<size_t>(colour - 1)], holdFrames(), "colour " + std::to_string(colour),
          [colour](auto& s) { return s.cvetCar == colour; });
    } else if (roll < 52) {
      const int mode = between(1, 2);
      tap(regions::kMode[static_cast<size_t>(mode - 1)], holdFrames(), "control mode " + std::to_string(mode),
          [mode](auto& s) { return s.controlCar == mode; });
    } else if (roll < 60) {
      const int on = 1 - b.soundOn;
      tap(regions::kSound, holdFrames(), "sound switch", [on](auto& s) { return s.soundOn == on; });
    } else if (roll < 68) {
      const int on = 1 - b.musicOn;
      tap(regions::kMusic, holdFrames(), "music switch", [on](auto& s) { return s.musicOn == on; });
    } else if (roll < 71) {
      const size_t opened = g_.device.opened.size();
      tap(regions::kPrivacy, holdFrames(), "privacy link",
          [this, opened](auto&) { return g_.device.opened.size() == opened + 1; });
    } else if (roll < 84) {
      back("back in the menu", [](auto& s) { return s.flagExitGame; });
    } else if (roll < 96) {
      stray();
    } else {
      wait_ = between(20, 90);  // reads the menu
    }
  }

  int holdFrames() { return chance(0.6) ? 0 : between(1, 8); }

  void quitDialog() {
    const int roll = between(0, 99);
    if (roll < 10) {
      // A tap on the dialog away from both answers.
      const float fx = uniform(0.05f, 0.95f), fy = chance(0.5) ? uniform(0.60f, 0.95f) : uniform(0.05f, 0.38f);
      press(fx, fy, holdFrames(), Moves::None, "a tap beside the answers", [](auto& s) { return s.flagExitGame; });
    } else if (roll < 15) {
      back("back in the quit dialog", [](auto& s) { return s.flagExitGame; });
    } else {
      tap(regions::kQuitNo, holdFrames(), "quit: no", [](auto& s) { return !s.flagExitGame; });
    }
  }

  void drive() {
    const game::BasicModuleState& b = bm();
    // The back key opens the stop dialog, unless a contact in the frame's
    // physics steps, which come first, has just wrecked the car.
    const Expect pauses = [](const game::BasicModuleState& s) { return s.opros_Stop || s.isprCar == 0; };
    if (drivingLeft_ <= 0 && !leaving_) {
      leaving_ = chance(0.8);  // or has a change of heart in the dialog
      drivingLeft_ = between(3 * 60, 10 * 60);
      back("back to leave the run", pauses);
      return;
    }
    if (pauseIn_ <= 0) {
      pauseIn_ = between(2 * 60, 12 * 60);
      back("back to pause", pauses);
      return;
    }
    const Moves moves = b.controlCar == 1 ? Moves::Wheel : Moves::Arrows;
    const int roll = between(0, 99);
    if (roll < 12) {
      // Wears the car down against one roadside.
      const bool left = chance(0.5);
      const float fx = moves == Moves::Wheel ? (left ? uniform(0.01f, 0.08f) : uniform(0.92f, 0.99f))
                                             : (left ? inside(regions::kArrowLeft).first
                                                     : inside(regions::kArrowRight).first);
      press(fx, inside(regions::kSteer).second, between(2 * 60, 6 * 60), Moves::None);
    } else if (roll < 80) {
      const Region& zone = moves == Moves::Wheel ? regions::kSteer
                                                 : (chance(0.5) ? regions::kArrowLeft : regions::kArrowRight);
      const auto [fx, fy] = inside(zone);
      press(fx, fy, between(10, 150), moves);
    } else if (roll < 84) {
      stray();
    } else {
      wait_ = between(10, 90);  // hands off: the heading centres
    }
  }

  void stopDialog() {
    if (chance(0.1)) {
      // A touch on the dialog away from both answers leaves it open.
      press(uniform(0.05f, 0.95f), uniform(0.60f, 0.95f), holdFrames(), Moves::None, "a touch beside the answers",
            [](auto& s) { return s.opros_Stop; }, true);
      return;
    }
    if (leaving_) {
      tap(regions::kStopYes, holdFrames(), "stop: yes",
          [](auto& s) { return !s.opros_Stop && s.faza_Game == game::kMenuPhase; }, true);
    } else {
      tap(regions::kStopNo, holdFrames(), "stop: no",
          [](auto& s) { return !s.opros_Stop && s.faza_Game == game::kRunPhase; }, true);
    }
  }

  void wrecked() {
    const game::SharedState& s = g_.shared();
    const bool over = s.BasicModule.speedCar == 0.0f && s.Vzriv.frame_Vzriv >= 15;
    if (!over) {
      // The explosion, the slide and the stars: nothing ends the run yet.
      if (chance(0.2))
        stray();
      else
        wait_ = between(10, 60);
      return;
    }
    // The end-of-run screen answers a held pointer above 0.4 of the height;
    // the steering zone below does nothing.
    if (chance(0.15)) {
      tap(regions::kBelowEndTap, holdFrames(), "a tap below the end-of-run zone",
          [](auto& b) { return b.faza_Game == game::kRunPhase; }, true);
    } else {
      tap(regions::kEndTap, holdFrames(), "end-of-run tap", [](auto& b) { return b.faza_Game == game::kMenuPhase; },
          true);
    }
  }

  // ---- after the frame
  void observe(const Before& before) {
    const game::BasicModuleState& b = bm();
    ++report_.frames;
    if (b.faza_Game == game::kRunPhase) {
      ++report_.framesInRun;
      if (!b.opros_Stop) {
        ++report_.framesDriving;
        --drivingLeft_;
        --pauseIn_;
      }
    }
    if (before.faza == game::kMenuPhase && b.faza_Game == game::kRunPhase && b.controlCar >= 1 && b.controlCar <= 2)
      ++report_.runsStarted[static_cast<size_t>(b.controlCar)];
    if (!before.flagExit && b.flagExitGame) ++report_.quitOpened;
    if (before.flagExit && !b.flagExitGame) ++report_.quitAnswered;
    if (!before.opros && b.opros_Stop) ++report_.stopOpened;
    if (before.opros && !b.opros_Stop) ++(b.faza_Game == game::kMenuPhase ? report_.stopToMenu : report_.stopResumed);
    if (before.opros && before.isprCar == 0 && b.faza_Game == game::kMenuPhase) ++report_.leftWrecked;
    if (before.isprCar > 0 && b.isprCar == 0 && b.faza_Game == game::kRunPhase) {
      ++report_.wrecks;
      report_.wrecksPaused += b.opros_Stop;
    }
    if (before.faza == game::kRunPhase && before.isprCar == 0 && !before.opros && b.faza_Game == game::kMenuPhase)
      ++report_.finished;

    if (armed_) {
      armed_ = false;
      ++report_.checkedTaps;
      if (!pendingExpect_(b)) {
        // A wrecked car resting against a house or the embankment is knocked
        // below speed 0 in every physics step, and the end-of-run screen is
        // off in the frames where that is seen: such a tap may miss, and the
        // player taps again.
        if (pendingWhat_ == "end-of-run tap")
          ++report_.missedEndTaps;
        else if (report_.missedTaps++ == 0)
          report_.firstMiss = pendingWhat_ + " at frame " + std::to_string(report_.frames);
      }
      pendingExpect_ = {};
    }
    // The addresses the game opened only matter to a pending check, which
    // counts them; forgotten afterwards, they do not pile up in the test's
    // device over hours of play.
    if (!pendingExpect_) g_.device.opened.clear();
  }

  TestGame& g_;
  std::mt19937 rng_;
  PlayReport report_;

  Screen seen_ = Screen::Menu;
  int wait_ = 30;
  int fiddles_ = 0;
  int startMode_ = 0;
  bool inRun_ = false;
  bool leaving_ = false;
  long drivingLeft_ = 0;  // frames of driving before it leaves the run
  long pauseIn_ = 0;      // frames of driving before it pauses

  bool pointerDown_ = false;
  float fx_ = 0.0f, fy_ = 0.0f;
  int holdLeft_ = 0;
  Moves moves_ = Moves::None;
  int backLeft_ = 0;
  std::string pendingWhat_;
  Expect pendingExpect_;
  bool armed_ = false;
};

}  // namespace vk::test
