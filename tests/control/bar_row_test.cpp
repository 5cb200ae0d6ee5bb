// What the program tells a backend of the bar at each key wait: the bar's
// function row while the main screen waits, none while the help page or the
// error box waits, whatever colours the row is drawn in.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "console/memory_backend.hpp"
#include "control/program.hpp"
#include "replay/key_script.hpp"

namespace morvante {
namespace {

// Keys from a script; notes the bar's row named for each wait.
class BarWatchingBackend : public ConsoleBackend {
 public:
  explicit BarWatchingBackend(const std::vector<KeyEvent>& keys) : keys_(keys.begin(), keys.end()) {}
  void barRow(int row) override { told_ = row; }
  KeyEvent nextKey(const ScreenModel&) override {
    waits.push_back(told_);
    told_ = -100;  // a wait that names nothing shows as this
    if (keys_.empty()) throw InputExhausted{};
    KeyEvent k = std::move(keys_.front());
    keys_.pop_front();
    return k;
  }
  std::vector<int> waits;

 private:
  std::deque<KeyEvent> keys_;
  int told_ = -100;
};

std::vector<int> barsAtEachWait(const std::string& script, const KeepOptions& keep = {}) {
  const KeyScript parsed = parseKeyScript(script);
  EXPECT_FALSE(parsed.error) << script;
  BarWatchingBackend backend(parsed.keys);
  Console console(backend);
  EXPECT_THROW(runProgram(console, kProgramName, keep), InputExhausted);
  return backend.waits;
}

TEST(BarRow, EachWaitNamesTheBarsRowOrNoPanel) {
  const struct {
    const char* what;
    const char* script;
    std::vector<int> bars;
  } cases[] = {
      {"start-up", "", {7}},
      {"moves wrap both ways", "<Down><Down><Up><Up><Up>", {7, 0, 1, 0, 7, 6}},
      // rad and DEG redraw row 5 white on black: the row is still the bar's.
      {"rad, then DEG", "<Up><Up><F3><F2>", {7, 6, 5, 5, 5}},
      {"the help page has no panel", "<Down>H<Esc>", {7, 0, kNoBar, 0}},
      {"the error box has none; recovery puts the bar on 7", "0<Down><F1>x", {7, 7, 0, kNoBar, 7}},
      {"a paste leaves the bar", "<Up><paste>12</paste>", {7, 6, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(barsAtEachWait(c.script), c.bars);
  }
}

TEST(BarRow, AKeptStartNamesTheKeptRow) {
  KeepOptions keep;
  KeptState kept;
  kept.barRow = 3;
  keep.start = kept;
  EXPECT_EQ(barsAtEachWait("<Down>", keep), (std::vector<int>{3, 4}));
}

}  // namespace
}  // namespace morvante
