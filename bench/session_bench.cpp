// Keys per second through the program logic, with the screen kept in memory: a
// typical session of numbers typed, functions applied and the bar moved.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/memory_backend.hpp"
#include "control/program.hpp"

namespace {

using morvante::KeyText;

KeyText extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }
const KeyText kUp = extended(72), kDown = extended(80);
KeyText functionKey(int n) { return extended(58 + n); }  // F1..F8: scan codes 59..66

void typeText(std::vector<KeyText>& keys, const std::string& text) {
  for (char c : text) keys.emplace_back(1, c);
}

// One round of what a person does at the calculator; repeated to make a session.
std::vector<KeyText> sessionRound() {
  std::vector<KeyText> keys;
  typeText(keys, "12.5");
  keys.push_back("\r");
  typeText(keys, "3");
  keys.push_back(functionKey(7));  // 12.5 * 3
  typeText(keys, "4");
  keys.push_back("+");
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
  keys.push_back("S");
  keys.push_back("\b");
  keys.push_back("-");
  keys.push_back(kDown);
  keys.push_back(kDown);
  keys.push_back(kDown);
  keys.push_back(kDown);
  keys.push_back(kDown);
  keys.push_back("c");
  return keys;
}

constexpr int kRounds = 20;

std::vector<KeyText> session() {
  std::vector<KeyText> keys;
  for (int i = 0; i < kRounds; ++i) {
    const std::vector<KeyText> round = sessionRound();
    keys.insert(keys.end(), round.begin(), round.end());
  }
  keys.push_back("\x1b");
  return keys;
}

// The whole run from start-up to the closing notice; the session is long enough
// that start-up weighs little in the per-key figure.
void BM_TypicalSession(benchmark::State& state) {
  const std::vector<KeyText> keys = session();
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
    morvante::MemoryBackend backend({"\x1b"});
    morvante::Console console(backend);
    benchmark::DoNotOptimize(morvante::runProgram(console));
  }
}
BENCHMARK(BM_StartAndExit);

}  // namespace

BENCHMARK_MAIN();
