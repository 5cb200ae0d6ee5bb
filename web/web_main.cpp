// The web page's entry point: one calculator session after another on the browser
// backend, and the calls the page makes into it (keys, pastes, a restart and the
// replay tool's report of the screen).
#include <emscripten.h>
#include <gmp.h>
#include <mpfr.h>

#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/pc_palette.hpp"
#include "control/program.hpp"
#include "replay/key_script.hpp"
#include "replay/screen_dump.hpp"
#include "web/browser_backend.hpp"

namespace {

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
  for (const morvante::KeyText& key : parsed.keys) backend->queue(key);
  return 0;
}

// Queues one paste of the text, which the program takes as a terminal's
// bracketed paste. As the terminal's collector does, it keeps one byte past the
// longest paste, so that a longer one is refused rather than cut.
EMSCRIPTEN_KEEPALIVE void morvante_paste(const char* text) {
  if (backend == nullptr) return;
  const std::string_view pasted(text);
  backend->queue(morvante::pasteKey(pasted.substr(0, morvante::kMaxPaste + 1)));
}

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
  // A restart abandons the session in its key wait; the loop, not a call, begins
  // the next one.
  for (;;) {
    morvante::BrowserBackend sessionBackend;
    morvante::Console sessionConsole(sessionBackend);
    backend = &sessionBackend;
    console = &sessionConsole;
    try {
      // The installed name, as the replay tool shows it: the page's screens are
      // the replay tool's, key for key.
      morvante::runProgram(sessionConsole, morvante::kProgramName);
      sessionBackend.waitForRestart();
    } catch (const morvante::SessionRestart&) {
      // The page asked for a fresh calculator.
    }
  }
}
