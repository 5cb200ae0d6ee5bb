// What undo and --keep cost: the undo history's memory after 10^5 keys of a
// session, the time a key spends on its history, and one save of the state file
// per key (a fresh file, written, synced and renamed over the old one, then the
// folder synced), with the syncs and without them.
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
#include "programs/file_calls.hpp"
#include "programs/state_store.hpp"
#include "screen/main_screen.hpp"

namespace {

using morvante::Key;
using morvante::KeyName;

Key typed(char c) { return Key::character(static_cast<unsigned char>(c)); }

// Numbers typed and pushed, functions of three rows, the bar moved, the stack
// shortcuts: every kind of step the history records.
std::vector<Key> round() {
  const Key up = Key::named(KeyName::kUp), down = Key::named(KeyName::kDown);
  std::vector<Key> keys;
  for (char c : std::string("12.5\r3")) keys.push_back(typed(c));
  keys.push_back(Key::function(7));  // multiply
  keys.push_back(up);                // the bar up to row 6
  keys.push_back(Key::function(3));  // sto
  keys.push_back(up);                // row 5
  keys.push_back(Key::function(3));  // rad
  keys.push_back(Key::function(2));  // DEG
  keys.push_back(down);
  keys.push_back(down);              // back to row 7
  keys.push_back(typed('S'));
  keys.push_back(typed('R'));
  keys.push_back(typed('+'));
  return keys;
}

constexpr long kKeys = 100'000;

void BM_UndoHistoryOver100kKeys(benchmark::State& state) {
  const std::vector<Key> keys = round();
  std::size_t bytes = 0;
  std::size_t steps = 0;
  for (auto _ : state) {
    morvante::MemoryBackend backend;
    morvante::Console console(backend);
    morvante::Calculator calc(console);
    calc.tables = morvante::buildScreenTables();
    morvante::drawMainScreen(calc, calc.tables);
    for (long i = 0; i < kKeys; ++i) {
      const Key key = keys[static_cast<std::size_t>(i) % keys.size()];
      calc.history.beforeKey(calc);
      try {
        const morvante::StepKind step = morvante::dispatchKey(calc, key);
        calc.history.afterKey(calc, step);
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

// The same calls with the two syncs left out, to show what they cost.
const morvante::FileCalls kWithoutSyncs{
    morvante::systemFileCalls().openAt,
    morvante::systemFileCalls().lock,
    [](int) { return 0; },
    morvante::systemFileCalls().renameAt,
};

// Two states in turn, so that every call writes. Argument 1: with the syncs.
void BM_SaveStatePerKey(benchmark::State& state) {
  const bool synced = state.range(0) != 0;
  std::string folder = std::filesystem::temp_directory_path().string() + "/morvante_keep_bench_XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    morvante::StateStore store(folder + "/state", false, synced ? morvante::systemFileCalls() : kWithoutSyncs);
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
BENCHMARK(BM_SaveStatePerKey)->ArgName("synced")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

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
