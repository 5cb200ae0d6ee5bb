// What undo and --keep cost: the undo history's memory after 10^5 keys of a
// session, the time a key spends on its history, and one save of the state file
// per key (a fresh file, written and renamed over the old one).
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "arith/fault.hpp"
#include "console/console.hpp"
#include "console/memory_backend.hpp"
#include "control/calculator.hpp"
#include "control/kept_state.hpp"
#include "control/program.hpp"
#include "programs/state_store.hpp"
#include "screen/main_screen.hpp"

namespace {

using morvante::KeyText;

KeyText extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// Numbers typed and pushed, functions of three rows, the bar moved, the stack
// shortcuts: every kind of step the history records.
std::vector<KeyText> round() {
  std::vector<KeyText> keys;
  for (char c : std::string("12.5\r3")) keys.emplace_back(1, c);
  keys.push_back(extended(65));  // F7: multiply
  keys.push_back(extended(72));  // the bar up to row 6
  keys.push_back(extended(61));  // F3: sto
  keys.push_back(extended(72));  // row 5
  keys.push_back(extended(61));  // F3: rad
  keys.push_back(extended(60));  // F2: DEG
  keys.push_back(extended(80));
  keys.push_back(extended(80));  // back to row 7
  keys.push_back("S");
  keys.push_back("R");
  keys.push_back("+");
  return keys;
}

constexpr long kKeys = 100'000;

void BM_UndoHistoryOver100kKeys(benchmark::State& state) {
  const std::vector<KeyText> keys = round();
  std::size_t bytes = 0;
  std::size_t steps = 0;
  for (auto _ : state) {
    morvante::MemoryBackend backend;
    morvante::Console console(backend);
    morvante::Calculator calc(console);
    calc.tables = morvante::buildScreenTables();
    morvante::drawMainScreen(calc, calc.tables);
    for (long i = 0; i < kKeys; ++i) {
      const KeyText& key = keys[static_cast<std::size_t>(i) % keys.size()];
      calc.history.beforeKey(calc, key);
      try {
        morvante::dispatchKey(calc, key);
        calc.history.afterKey(calc);
      } catch (const morvante::Fault&) {
        calc.history.afterFault();
      }
    }
    bytes = calc.history.bytes();
    steps = calc.history.undoSteps();
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
  state.counters["history_bytes"] = static_cast<double>(bytes);
  state.counters["steps_kept"] = static_cast<double>(steps);
}
BENCHMARK(BM_UndoHistoryOver100kKeys)->Unit(benchmark::kMillisecond);

// Two states in turn, so that every call writes.
void BM_SaveStatePerKey(benchmark::State& state) {
  std::string folder = std::filesystem::temp_directory_path().string() + "/morvante_keep_bench_XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    morvante::StateStore store(folder + "/state", false);
    morvante::KeptState a, b;
    b.X = " 12.5";
    bool flip = false;
    for (auto _ : state) {
      store.keep(flip ? a : b);
      flip = !flip;
    }
  }
  std::filesystem::remove_all(folder);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveStatePerKey)->Unit(benchmark::kMicrosecond);

// What every key pays before the comparison that decides whether to save.
void BM_KeptFromState(benchmark::State& state) {
  morvante::CalcState st;
  st.X = " 1.414213562373095";
  st.Y = "-2.5D-16";
  st.lastX = " 3";
  for (auto _ : state) benchmark::DoNotOptimize(morvante::formatStateFile(morvante::keptFrom(st)));
}
BENCHMARK(BM_KeptFromState);

}  // namespace

BENCHMARK_MAIN();
