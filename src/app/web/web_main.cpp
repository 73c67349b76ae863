// The browser game: what the page's JS layer (web/vk.js) calls. The page
// owns the frame clock (requestAnimationFrame), the canvas and the events;
// the game, its layout and its rules are the same code as on the desktop.

#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ad_frame.h"
#include "app/focus_pause.h"
#include "app/frame_clock.h"
#include "app/game.h"
#include "app/headless_game.h"
#include "app/input_text.h"
#include "app/option_reader.h"
#include "app/options.h"
#include "app/kept_sessions.h"
#include "app/recording.h"
#include "app/session_recorder.h"
#include "app/run_setup.h"
#include "app/script_file.h"
#include "app/script_play.h"
#include "app/state_dump.h"
#include "app/web/pause_button.h"
#include "app/web/phone_cues.h"
#include "app/web/web_script_run.h"
#include "core/field_table.h"
#include "core/shared_state.h"
#include "platform/clip_length_table.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/web/web_art.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_device.h"
#include "platform/web/web_renderer.h"
#include "platform/web/web_store.h"
#include "platform/web/web_text_measure.h"

namespace {

using namespace vk;

constexpr const char* kAssets = "/assets";

struct WebGame {
  app::Options options;
  std::unique_ptr<app::Game> game;
  std::unique_ptr<web::WebAudio> audio;
  web::WebDevice device;
  std::unique_ptr<app::RunServices> services;
  web::WebTextMeasure text;
  web::WebArt art;
  std::unique_ptr<web::WebRenderer> renderer;
  InputCollector input;
  app::FocusPause focus;
  // Whether a picture could not be built; its message is on the console once.
  bool artFailed = false;
  // What the last frame gave the player's hand (app/web/phone_cues.h).
  app::Felt felt = app::Felt::Nothing;
  // The session as the game receives it (the page keeps it), and the
  // device the game asks through it.
  app::SessionRecorder recorder;
  std::unique_ptr<app::RecordingDevice> recorded;
  // Watching a recording: it plays on the stand-in advertising, with its own
  // input; the page's input only ends it.
  std::unique_ptr<app::Recording> watched;
  std::unique_ptr<app::StandInAds> watchAds;
  InputCollector replayInput;
  std::unique_ptr<app::ScriptPlayer> player;
};

WebGame* the = nullptr;
std::string scriptDumps;
// The pictures of a scripted run's screen, when it takes screenshots; the
// vk_art_ calls answer for them while they are set, else for the game's.
std::unique_ptr<web::WebArt> scriptArt;

const web::ArtEntry* artEntry(int i) {
  if (scriptArt) return scriptArt->entry(i);
  return the ? the->art.entry(i) : nullptr;
}

void reportArt(const std::string& error) {
  std::cerr << "vurmakline: missing or broken asset: " << error << '\n';
}

// Picture `i` with its SVG text and key, built when first asked for.
const web::ArtEntry* builtArt(int i) {
  if (scriptArt) return scriptArt->entry(i);
  if (!the) return nullptr;
  std::string error;
  if (!the->art.build(i, error)) {
    if (!the->artFailed) reportArt(error);
    the->artFailed = true;
    return nullptr;
  }
  return the->art.entry(i);
}

// The options of the next scripted run, as vk_script_option reads them.
app::Options scriptOptions;

// The longest scripted run the page plays: it runs in one call on the page's
// thread, which holds the tab until it ends. 100000 frames of the browser
// tests' session played over and over take about 1.2 s in Chromium here (a
// phone is several times slower); the desktop's headless mode, which holds
// no page, plays runs up to kMaxFrames.
constexpr long kMaxBrowserFrames = 100000;

// Whether the script's run fits the page: false, with the message, when a
// command stands on a frame past kMaxBrowserFrames - 1 (or when the script
// does not parse, with the line named as the run would name it).
bool withinBrowserRun(const std::string& script, std::string& error) {
  std::vector<app::ScriptCommand> commands;
  if (app::looksLikeRecording(script)) {
    app::Recording read;
    if (!app::readRecording(script, false, read, error)) return false;
    commands = read.commands;
  } else if (!app::parseScript(script, commands, error)) {
    return false;
  }
  if (commands.empty() || commands.back().frame < kMaxBrowserFrames) return true;
  const app::ScriptCommand& last = commands.back();
  error = "line " + std::to_string(last.line) + ": the page plays frames 0 to " + std::to_string(kMaxBrowserFrames - 1) +
          ", not " + std::to_string(last.frame) + " (the desktop's headless mode plays up to " +
          std::to_string(app::kMaxFrames - 1) + ")";
  return false;
}

}  // namespace

// clang-format off
EM_JS(void, vk_js_shot, (const char* name), { vkWeb.shot(UTF8ToString(name)); });
// clang-format on

extern "C" {

// Starts the game on a screen of w x h pixels; 0 when it runs, 1 (with a
// message on the console) when an asset is missing or broken.
EMSCRIPTEN_KEEPALIVE int vk_start(int w, int h, int demoAds, double seed) {
  if (the && the->renderer) the->game->store().flush();
  delete the;
  the = new WebGame;
  the->options.width = w;
  the->options.height = h;
  the->options.demoAds = demoAds != 0;
  the->options.seed = static_cast<std::uint64_t>(std::fabs(seed));
  app::GameOptions go = app::gameOptions(the->options, w, h);
  go.storage = [] { return std::make_unique<web::WebStore>(); };
  the->game = std::make_unique<app::Game>(go);
  // The pictures are built as the first frame asks for them; vk_art_check
  // builds the rest once it is up, as the desktop's asset check does.
  std::string error;
  // The clips' lengths come from the build's table: the page fetches the
  // clips themselves behind the first frame (web/vk_sound.js).
  if (!loadClipLengthTable(the->game->assets(), std::string(kAssets) + "/sound/lengths.txt", error)) {
    reportArt(error);
    return 1;
  }
  the->art.plan(the->game->assets(), std::string(kAssets) + "/art", w, h);
  the->audio = std::make_unique<web::WebAudio>(the->game->assets(), "sound");
  the->services = std::make_unique<app::RunServices>(the->options, the->device, the->game->events());
  app::RecordingHeader header;
  header.seed = the->game->options().seed;
  header.screenW = w;
  header.screenH = h;
  header.language = the->services->device().languageName();
  header.network = the->services->device().networkReachable();
  header.demoAds = the->options.demoAds;
  the->recorded = std::make_unique<app::RecordingDevice>(the->services->device(), the->recorder);
  the->game->start(*the->audio, *the->recorded, the->services->ads());
  header.settings = the->game->startingSettings();
  the->recorder.setHeader(header);
  the->input.watch(&the->recorder);
  the->renderer = std::make_unique<web::WebRenderer>(the->game->assets(), the->art, the->text, w, h);
  the->renderer->setOverlay(the->services->overlay());
  return 0;
}

// Starts watching a recording (`text`, `length` bytes): the game made as its
// header says, on its settings in memory, at its screen (vk_replay_width and
// vk_replay_height tell the page). "" when it plays, with what to tell about
// it (where it stops short, another build) after "notes: "; "error: " and
// why when nothing of it can.
EMSCRIPTEN_KEEPALIVE const char* vk_replay_start(const char* text, int length) {
  static std::string said;
  auto recording = std::make_unique<app::Recording>();
  std::string error;
  const std::string all(text, static_cast<size_t>(length));
  const bool tooLarge = all.size() > app::kMaxRecordingBytes;
  if (!app::looksLikeRecording(all) ||
      !app::readRecording(tooLarge ? all.substr(0, app::kMaxRecordingBytes) : all, tooLarge, *recording, error)) {
    said = "error: " + app::printable(error.empty() ? "not a recording" : error);
    return said.c_str();
  }
  if (the && the->renderer) the->game->store().flush();
  delete the;
  the = new WebGame;
  app::layHeaderUnder(recording->header, the->options);
  const int w = the->options.width, h = the->options.height;
  app::GameOptions go = app::gameOptions(the->options, w, h);
  the->game = std::make_unique<app::Game>(go);
  if (!loadClipLengthTable(the->game->assets(), std::string(kAssets) + "/sound/lengths.txt", error)) {
    reportArt(error);
    said = "error: " + error;
    return said.c_str();
  }
  the->art.plan(the->game->assets(), std::string(kAssets) + "/art", w, h);
  the->audio = std::make_unique<web::WebAudio>(the->game->assets(), "sound");
  the->services = std::make_unique<app::RunServices>(the->options, the->device, the->game->events());
  the->watchAds = std::make_unique<app::StandInAds>(the->options.demoAds, the->game->events());
  the->game->start(*the->audio, the->services->device(), the->watchAds->service());
  the->renderer = std::make_unique<web::WebRenderer>(the->game->assets(), the->art, the->text, w, h);
  the->renderer->setOverlay(the->watchAds->overlay());
  the->watched = std::move(recording);
  the->player = std::make_unique<app::ScriptPlayer>(
      the->watched->commands, the->options,
      app::ScriptTarget{*the->game, the->replayInput, the->services->device(), the->watchAds->service(),
                        the->watchAds->demo()});
  said.clear();
  for (const std::string& note : the->watched->notes) said += note + "\n";
  if (!the->watched->stopped.empty()) said += the->watched->stopped + "\n";
  if (!said.empty()) said = "notes: " + app::printable(said);
  return said.c_str();
}
EMSCRIPTEN_KEEPALIVE int vk_replay_width() { return the ? the->options.width : 0; }
EMSCRIPTEN_KEEPALIVE int vk_replay_height() { return the ? the->options.height : 0; }

// The session being played, closed after its last frame, as the page keeps
// it; "" before a frame has run or while a recording is watched.
EMSCRIPTEN_KEEPALIVE const char* vk_recording() {
  static std::string text;
  text = the && !the->watched ? the->recorder.text() : std::string();
  return text.c_str();
}

// The car types whose records the session raised, as digits ("24"): the
// page keeps the session as theirs too.
EMSCRIPTEN_KEEPALIVE const char* vk_recording_records() {
  static std::string cars;
  cars.clear();
  if (the && the->renderer && !the->watched)
    for (int car : app::recordsRaised(the->game->startingSettings(), the->game->store())) cars += std::to_string(car);
  return cars.c_str();
}

// One frame, `seconds` after the last; 1 once the game asked to quit.
EMSCRIPTEN_KEEPALIVE int vk_frame(double seconds) {
  if (!the || !the->renderer) return 1;
  if (the->watched) {
    // The recording's frame; Back, or the recording's end, ends watching.
    const bool back = the->input.take().backPresses > 0;
    const bool more = !back && !the->watched->commands.empty() && the->player->step([](const app::ScriptCommand&, long) { return true; });
    the->game->events().clear();
    return more ? 0 : 1;
  }
  const int condition = the->game->shared().BasicModule.isprCar;
  const float dt = app::frameStep(seconds);
  app::frameWithAds(*the->game, the->services->demoAds(), dt, the->input.take());
  the->recorder.frameRan(dt);
  the->felt = app::feltOf(condition, the->game->shared().BasicModule);
  the->game->events().clear();  // only the scripted mode reads them
  return the->game->quitRequested() ? 1 : 0;
}

// Where the game stands after the last frame (app::RunPhase): the page keeps
// the screen on while a run plays and asks for full screen when one starts.
EMSCRIPTEN_KEEPALIVE int vk_run_phase() {
  return the && the->renderer ? static_cast<int>(app::runPhase(the->game->shared())) : 0;
}

// What the last frame gave the player's hand (app::Felt): the page buzzes.
EMSCRIPTEN_KEEPALIVE int vk_felt() { return the ? static_cast<int>(the->felt) : 0; }

// The page could not leave (a tab the browser keeps open, with no page
// before the game's to go back to): the game plays on in the menu.
EMSCRIPTEN_KEEPALIVE void vk_quit_refused() {
  if (the && the->renderer) the->game->quitRefused();
}

EMSCRIPTEN_KEEPALIVE void vk_render() {
  if (the && the->renderer) the->renderer->render(the->game->scene());
}

// kind 0 down, 1 move, 2 up; canvas pixels from the top-left corner.
EMSCRIPTEN_KEEPALIVE void vk_pointer(int kind, float x, float y) {
  if (!the) return;
  const float up = static_cast<float>(the->options.height) - y;
  if (kind == 0) the->input.pointerDown(x, up);
  else if (kind == 1) the->input.pointerMove(x, up);
  else the->input.pointerUp(x, up);
}

EMSCRIPTEN_KEEPALIVE void vk_back(int down) {
  if (!the) return;
  if (down) the->input.backDown();
  else the->input.backUp();
}

// The pause button of the game being played (app/web/pause_button.h):
// whether it shows, and its left, top, width and height in canvas pixels
// from the top-left corner, whole.
EMSCRIPTEN_KEEPALIVE const int* vk_pause_button() {
  static int place[5];
  if (!the || !the->renderer) {
    place[0] = 0;
    return place;
  }
  const int h = the->options.height;
  const app::PauseButton b = app::pauseButton(the->game->shared(), the->options.width, h);
  place[0] = b.shown ? 1 : 0;
  place[1] = static_cast<int>(std::lround(b.rect.x));
  place[2] = static_cast<int>(std::lround(h - b.rect.y - b.rect.h));
  place[3] = static_cast<int>(std::lround(b.rect.w));
  place[4] = static_cast<int>(std::lround(b.rect.h));
  return place;
}

// A hidden page is focus loss: time stands still, a pending save is served
// and stored, the sound is silent; shown again, what happened meanwhile is
// dropped and a run comes back paused, as in the desktop's window.
EMSCRIPTEN_KEEPALIVE void vk_focus(int active) {
  if (!the || !the->renderer) return;
  if (the->watched) return;  // a recording's own focus plays
  if (active) {
    the->focus.regain(*the->audio, the->input);
  } else if (!the->focus.away()) {
    the->recorder.focusLost();
    the->focus.lose(*the->game, *the->audio);
  }
}

// 1 while the menu shows with nothing over it (no quit dialog, no full-screen
// ad): the page may load a new build then without taking anything from the
// player.
EMSCRIPTEN_KEEPALIVE int vk_menu_shows() {
  if (!the || !the->renderer) return 0;
  const game::SharedState& s = the->game->shared();
  return s.BasicModule.faza_Game == game::kMenuPhase && !s.BasicModule.flagExitGame && !s.BuferCJ.FullBannerOn ? 1 : 0;
}

// Another tab of the game saved its settings (the storage event): they are
// merged in, and the menu shows them.
EMSCRIPTEN_KEEPALIVE void vk_stored_elsewhere() {
  if (the && the->renderer) the->game->storedElsewhere();
}

// A key of the keyboard, by its place in KeySource (platform/keys.h).
EMSCRIPTEN_KEEPALIVE void vk_key(int source, int down) {
  if (!the || source < 0 || source >= kKeySourceCount) return;
  if (down) the->input.keyDown(static_cast<KeySource>(source));
  else the->input.keyUp(static_cast<KeySource>(source));
}

// Lays the game out again for a screen of w x h pixels (a resize or a turn):
// what is being played goes on as it was; the pictures are planned anew for
// the new size.
EMSCRIPTEN_KEEPALIVE void vk_resize(int w, int h) {
  if (!the || !the->renderer || the->watched) return;
  the->recorder.resized(w, h);
  the->game->resize(w, h);
  the->art.plan(the->game->assets(), std::string(kAssets) + "/art", w, h);
  the->options.width = w;
  the->options.height = h;
  the->renderer = std::make_unique<web::WebRenderer>(the->game->assets(), the->art, the->text, w, h);
  the->renderer->setOverlay(the->services->overlay());
}

// Sets shared fields of the game being played, as the scripted mode's `set`
// does: one "Owner.field VALUE" a line (the benchmark's busy run). 0 when
// every line was applied, else the number of the first that was not, with
// its message on the console.
EMSCRIPTEN_KEEPALIVE int vk_set(const char* assignments) {
  if (!the || !the->renderer) return 1;
  std::string script;
  for (const char* p = assignments; *p;) {
    const char* end = p;
    while (*end && *end != '\n') ++end;
    script += "0 set " + std::string(p, end) + "\n";
    p = *end ? end + 1 : end;
  }
  std::vector<app::ScriptCommand> commands;
  std::string error;
  if (!app::parseScript(script, commands, error)) {
    std::cerr << "vurmakline: " << error << '\n';
    return 1;
  }
  for (const app::ScriptCommand& c : commands) game::applyAssignment(the->game->shared(), c.assignment);
  return 0;
}

EMSCRIPTEN_KEEPALIVE int vk_art_count() {
  if (scriptArt) return scriptArt->count();
  return the ? the->art.count() : 0;
}
EMSCRIPTEN_KEEPALIVE const char* vk_art_svg(int i) {
  const web::ArtEntry* e = builtArt(i);
  return e ? e->svg.c_str() : "";
}
EMSCRIPTEN_KEEPALIVE int vk_art_width(int i) {
  const web::ArtEntry* e = artEntry(i);
  return e ? e->w : 0;
}
EMSCRIPTEN_KEEPALIVE int vk_art_height(int i) {
  const web::ArtEntry* e = artEntry(i);
  return e ? e->h : 0;
}
EMSCRIPTEN_KEEPALIVE const char* vk_art_key(int i) {
  const web::ArtEntry* e = builtArt(i);
  return e ? e->key.c_str() : "";
}

// Where picture `i`'s SVG file is in the file system: the page holds back a
// picture whose file has not arrived yet (web/vk_pack.js).
EMSCRIPTEN_KEEPALIVE const char* vk_art_file(int i) {
  static std::string path;
  const web::ArtEntry* e = artEntry(i);
  path = e ? std::string(kAssets) + "/art/" + e->recipe.file : "";
  return path.c_str();
}

// 1 once a picture of the game being played could not be built.
EMSCRIPTEN_KEEPALIVE int vk_art_failed() { return the && the->artFailed ? 1 : 0; }

// Builds every picture of the game being played not built yet: 0 when all
// are sound, 1 (with a message) when one is missing or broken.
EMSCRIPTEN_KEEPALIVE int vk_art_check() {
  if (!the) return 0;
  if (the->artFailed) return 1;
  std::string error;
  if (the->art.buildAll(error)) return 0;
  reportArt(error);
  the->artFailed = true;
  return 1;
}
EMSCRIPTEN_KEEPALIVE const char* vk_art_words(int i) {
  if (scriptArt) return scriptArt->wordsToDraw(i).c_str();
  return the ? the->art.wordsToDraw(i).c_str() : "[]";
}

// The state dump of the game being played (without its events, which the
// frames let go), for the page's tests and probes; "{}" before the start.
EMSCRIPTEN_KEEPALIVE const char* vk_dump() {
  static std::string text;
  text = the && the->renderer ? app::jsonLine(app::stateDump(*the->game, the->game->engine().frames() - 1, the->text)) : "{}";
  return text.c_str();
}

// Forgets the options given for the next scripted run.
EMSCRIPTEN_KEEPALIVE void vk_script_options_clear() { scriptOptions = app::Options(); }

// The scripted mode's options, one at a time before a run: `name` as on the
// desktop's command line (--screen, --dt, --seed, --lang, --network, ...)
// and `value` its `length` bytes, read by the command line's reader. ""
// when it is read, else the message the command line gives. A refused one
// leaves the options as they were.
EMSCRIPTEN_KEEPALIVE const char* vk_script_option(const char* name, const char* value, int length) {
  static std::string why;
  app::Options read = scriptOptions;
  why = app::readOptionValue(name, std::string(value, static_cast<size_t>(length)), read);
  if (why.empty()) scriptOptions = read;
  else why = app::printable(app::refusedOption(name, why));
  return why.c_str();
}

// Plans the pictures of the scripted run's screen (its --screen, 480x800
// when not given) for a run that takes screenshots; the page rasterises them
// all before it runs the script. The number of pictures, 0 (with a message)
// when one cannot be built.
EMSCRIPTEN_KEEPALIVE int vk_script_art() {
  const int w = scriptOptions.width, h = scriptOptions.height;
  app::GameOptions go;
  go.screenW = w;
  go.screenH = h;
  app::Game catalog(go);
  scriptArt = std::make_unique<web::WebArt>();
  scriptArt->plan(catalog.assets(), std::string(kAssets) + "/art", w, h);
  std::string error;
  if (!scriptArt->buildAll(error)) {
    reportArt(error);
    scriptArt.reset();
    return 0;
  }
  return scriptArt->count();
}

// The input gathered for the next frame, as that frame will take it, for the
// page's tests: the pointer in the game's pixels from the bottom-left corner,
// the Back key and each game key; "{}" before the start.
EMSCRIPTEN_KEEPALIVE const char* vk_input() {
  static std::string text;
  if (!the) return "{}";
  const RawInput& r = the->input.peek();
  app::Json keys = app::Json::object();
  const std::pair<const char*, GameKey> named[] = {
      {"left", GameKey::Left}, {"right", GameKey::Right}, {"enter", GameKey::Enter}, {"pause", GameKey::Pause}};
  for (const auto& [name, key] : named) keys[name] = {{"down", r.key(key).down}, {"presses", r.key(key).presses}};
  keys["back"] = {{"down", r.backDown}, {"presses", r.backPresses}};
  const app::Json pointer = {{"x", r.pointerX},       {"y", r.pointerY},         {"down", r.pointerDown},
                             {"presses", r.pointerPresses}, {"releases", r.pointerReleases}, {"pressX", r.pressX},
                             {"pressY", r.pressY},    {"releaseX", r.releaseX},  {"releaseY", r.releaseY}};
  text = app::Json{{"pointer", pointer}, {"keys", keys}}.dump();
  return text.c_str();
}

// The scripted mode: `script` (`length` bytes) in the headless format, with
// the options given since the last run (vk_script_option) and the flags
// shuffle and demo ads; the browser's language and network where none is
// given, seed 1 where none is (a recording's header where it is one).
// Returns the dump lines, or "error: " and the message. The options are
// reset for the next run.
EMSCRIPTEN_KEEPALIVE const char* vk_run_script(const char* script, int length, int shuffle, int demoAds) {
  app::Options o = scriptOptions;
  scriptOptions = app::Options();
  const std::string text(script, static_cast<size_t>(length));
  o.headless = true;
  if (!o.seed && !app::looksLikeRecording(text)) o.seed = 1;
  o.shuffleOrder = shuffle != 0;
  o.demoAds = demoAds != 0;
  o.scriptFile = "script";
  std::string error;
  if (!withinBrowserRun(text, error)) {
    scriptDumps = "error: " + app::printable(error);
    scriptArt.reset();
    return scriptDumps.c_str();
  }
  web::WebTextMeasure measure;
  app::ScriptShot shot;
  const int w = o.width, h = o.height;
  if (scriptArt)
    shot = [&](const app::Game& game, const std::string& name, std::string&) {
      web::WebRenderer renderer(game.assets(), *scriptArt, measure, w, h);
      renderer.render(game.scene());
      vk_js_shot(name.c_str());
      return true;
    };
  if (!app::runWebScript(text, o, kAssets, measure, shot, scriptDumps, error)) scriptDumps = "error: " + error;
  scriptArt.reset();
  return scriptDumps.c_str();
}

}  // extern "C"

int main() { return 0; }
