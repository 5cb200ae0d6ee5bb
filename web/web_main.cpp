// The web page's entry point: one calculator run after another on the browser
// backend, each starting from the state the page kept (or from the start-up
// values), telling the page every change of state in the --keep file's text; and
// the calls the page makes into it (keys, pastes, a restart and the replay tool's
// report of the screen).
#include <emscripten.h>
#include <gmp.h>
#include <mpfr.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "console/console.hpp"
#include "console/pc_palette.hpp"
#include "control/kept_state.hpp"
#include "control/program.hpp"
#include "replay/key_script.hpp"
#include "replay/screen_dump.hpp"
#include "web/browser_backend.hpp"

namespace {

// The page keeps the state in the browser's storage; these reach its script.
// The text a session starts from, or null for the start-up values, as a copy
// the caller frees.
EM_JS(char*, pageStartState, (), {
  var text = Module.morvantePage.startState();
  if (text === null) return 0;
  var bytes = lengthBytesUTF8(text) + 1;
  var at = _malloc(bytes);
  stringToUTF8(text, at, bytes);
  return at;
});
EM_JS(void, pageStateRefused, (const char* why), { Module.morvantePage.stateRefused(UTF8ToString(why)); });
EM_JS(void, pageKeep, (const char* text), { Module.morvantePage.keep(UTF8ToString(text)); });

// Tells the page each state that differs from the last it was told, when the
// program waits for a key with none queued and at the exit: the page stores it
// at once, and since the page can only act, or be closed, while the program
// waits, what is stored is always the state of the last key taken. A batch of
// keys is written once, not once per key.
class PageKeeper : public morvante::StateKeeper {
 public:
  void keep(const morvante::KeptState& kept) override { latest_ = kept; }
  bool finish(const morvante::KeptState& kept) override {
    latest_ = kept;
    tell();
    return true;
  }
  void tell() {
    if (!latest_) return;
    std::string text = morvante::formatStateFile(*latest_);
    latest_.reset();
    if (text == told_) return;
    told_ = std::move(text);
    pageKeep(told_.c_str());
  }

 private:
  std::optional<morvante::KeptState> latest_;
  std::string told_;
};

// The state the page asked this session to start from, as the state file is
// read; a text that does not read is reported to the page, which sets it aside.
std::optional<morvante::KeptState> startState() {
  char* text = pageStartState();
  if (text == nullptr) return std::nullopt;
  const auto parsed = morvante::parseStateFile(text);
  std::free(text);
  if (const auto* kept = std::get_if<morvante::KeptState>(&parsed)) return *kept;
  const auto& error = std::get<morvante::StateFileError>(parsed);
  const std::string why = error.line > 0 ? "line " + std::to_string(error.line) + ": " + error.what : error.what;
  pageStateRefused(why.c_str());
  return std::nullopt;
}

morvante::BrowserBackend* backend = nullptr;
morvante::Console* console = nullptr;
std::string report;  // what morvante_screen last returned, alive until the next call

}  // namespace

extern "C" {

// Queues the keys of a key script, as the replay tool reads them; returns 0, or 1
// when the script is not valid (and then queues none of it).
EMSCRIPTEN_KEEPALIVE int morvante_type(const char* script) {
  const morvante::KeyScript parsed = morvante::parseKeyScript(script);
  if (parsed.error || backend == nullptr) return 1;
  for (const morvante::KeyEvent& key : parsed.keys) backend->queue(key);
  return 0;
}

// Queues one paste of the text's `length` bytes, NULs included, which the program
// takes as a terminal's bracketed paste. As the terminal's collector does, it
// keeps one byte past the longest paste, so that a longer one is refused rather
// than cut; the page cuts a longer text before it copies it in here.
EMSCRIPTEN_KEEPALIVE void morvante_paste(const char* text, int length) {
  if (backend == nullptr || length <= 0) return;
  const std::string_view pasted(text, static_cast<std::size_t>(length));
  backend->queue(morvante::Paste{std::string(pasted.substr(0, morvante::kMaxPaste + 1))});
}

// The longest paste the program takes: the page cuts a longer one to one byte
// more before copying it in.
EMSCRIPTEN_KEEPALIVE int morvante_max_paste() { return static_cast<int>(morvante::kMaxPaste); }

// Ends the run; the next starts from what the page's startState() gives.
EMSCRIPTEN_KEEPALIVE void morvante_restart() {
  if (backend != nullptr) backend->requestRestart();
}

// The screen as morvante-replay prints it, with --colours when `colours` is set.
EMSCRIPTEN_KEEPALIVE const char* morvante_screen(int colours) {
  if (console == nullptr) return "";
  const morvante::ScreenModel& screen = console->screen();
  report = morvante::screenText(screen);
  if (colours) report += morvante::screenColours(screen);
  report += morvante::statusLine(screen, console->beeps(), backend->closed());
  return report.c_str();
}

// The RGB value of PC colour 0..15: the page paints the direct-colour terminal's
// palette.
EMSCRIPTEN_KEEPALIVE int morvante_palette(int colour) { return morvante::pcRgb(colour); }

// The versions of the libraries linked in, for the page's licence notice.
EMSCRIPTEN_KEEPALIVE const char* morvante_libraries() {
  static const std::string text =
      std::string("GMP ") + gmp_version + " and MPFR " + mpfr_get_version();
  return text.c_str();
}

}  // extern "C"

int main() {
  // A restart abandons the run in its key wait; the loop, not a call, begins
  // the next one.
  for (;;) {
    morvante::BrowserBackend runBackend;
    morvante::Console runConsole(runBackend);
    backend = &runBackend;
    console = &runConsole;
    PageKeeper keeper;
    runBackend.beforeEachWait([&keeper] { keeper.tell(); });
    // The closing notice stays the one of a run without --keep, so that every
    // screen is the replay tool's; the page says in its own words what is kept.
    morvante::KeepOptions keep;
    keep.keeper = &keeper;
    keep.start = startState();
    try {
      // The installed name, as the replay tool shows it: the page's screens are
      // the replay tool's, key for key.
      morvante::runProgram(runConsole, morvante::kProgramName, keep);
      runBackend.waitForRestart();
    } catch (const morvante::PageRestart&) {
      // The page asked for a fresh calculator.
    }
  }
}
