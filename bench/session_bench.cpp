// Keys per second through the program logic, with the screen kept in memory: a
// typical session of numbers typed, functions applied and the bar moved.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/memory_backend.hpp"
#include "control/program.hpp"

namespace {

using morvante::Key;
using morvante::KeyEvent;
using morvante::KeyName;

const Key kUp = Key::named(KeyName::kUp), kDown = Key::named(KeyName::kDown);
Key functionKey(int n) { return Key::function(n); }
Key typed(char c) { return Key::character(static_cast<unsigned char>(c)); }

void typeText(std::vector<KeyEvent>& keys, const std::string& text) {
  for (char c : text) keys.push_back(typed(c));
}

// One round of what a person does at the calculator; repeated to make a session.
std::vector<KeyEvent> sessionRound() {
  std::vector<KeyEvent> keys;
  typeText(keys, "12.5");
  keys.push_back(Key::named(KeyName::kEnter));
  typeText(keys, "3");
  keys.push_back(functionKey(7));  // 12.5 * 3
  typeText(keys, "4");
  keys.push_back(typed('+'));
  keys.push_back(kUp);  // bar to row 6, then 5, 4 ... for the function rows
  keys.push_back(kUp);
  keys.push_back(kUp);
  keys.push_back(kUp);
  keys.push_back(kUp);
  keys.push_back(kUp);
  keys.push_back(functionKey(3));  // row 1: ln
  keys.push_back(functionKey(4));  // row 1: e^x
  keys.push_back(kUp);
  keys.push_back(functionKey(3));  // row 0: square root
  keys.push_back(functionKey(2));  // row 0: x^2
  typeText(keys, "1.5E3");
  keys.push_back(functionKey(8));  // divide
  keys.push_back(kDown);
  keys.push_back(kDown);
  typeText(keys, "30");
  keys.push_back(functionKey(1));  // row 2: sin
  keys.push_back(typed('S'));
  keys.push_back(Key::named(KeyName::kBackspace));
  keys.push_back(typed('-'));
  keys.push_back(kDown);
  keys.push_back(kDown);
  keys.push_back(kDown);
  keys.push_back(kDown);
  keys.push_back(kDown);
  keys.push_back(typed('c'));
  return keys;
}

constexpr int kRounds = 20;

std::vector<KeyEvent> session() {
  std::vector<KeyEvent> keys;
  for (int i = 0; i < kRounds; ++i) {
    const std::vector<KeyEvent> round = sessionRound();
    keys.insert(keys.end(), round.begin(), round.end());
  }
  keys.push_back(Key::named(KeyName::kEscape));
  return keys;
}

// The whole run from start-up to the closing notice; the session is long enough
// that start-up weighs little in the per-key figure.
void BM_TypicalSession(benchmark::State& state) {
  const std::vector<KeyEvent> keys = session();
  for (auto _ : state) {
    morvante::MemoryBackend backend(keys);
    morvante::Console console(backend);
    benchmark::DoNotOptimize(morvante::runProgram(console));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(keys.size()));
  state.counters["keys"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_TypicalSession);

// Start-up, the first main screen and the exit, with Escape as the only key.
void BM_StartAndExit(benchmark::State& state) {
  for (auto _ : state) {
    morvante::MemoryBackend backend({Key::named(KeyName::kEscape)});
    morvante::Console console(backend);
    benchmark::DoNotOptimize(morvante::runProgram(console));
  }
}
BENCHMARK(BM_StartAndExit);

}  // namespace

BENCHMARK_MAIN();
