// Undo and redo: the calculator as it stood before each step, and as it stood
// before each undo, with the panel exactly as it was drawn then.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "console/screen_model.hpp"
#include "engine/calc_state.hpp"
#include "engine/panel_layout.hpp"

namespace morvante {

struct Calculator;

// The panel's rows that the main screen ever redraws between keys are the
// function rows with the bar (kFirstFunctionRow..kLastFunctionRow), the stack
// box inside them.

// What a key did, as the dispatch that ran it tells: the history keeps a step
// for a key that changed the calculator, and the characters of one number
// typed into X make one step.
enum class StepKind {
  kNothing,         // no handler took the key, or it moved the history itself
  kBarMove,         // the bar moved, which is never a step of its own
  kEntryCharacter,  // a character of a number typed, or Backspace
  kChangeSign,      // chs: part of a number while it is being typed
  kOperation,       // anything else
};

struct Snapshot {
  CalcState state;
  ScreenRows panel;
};

class UndoHistory {
 public:
  // The steps each way that are kept; the oldest goes first.
  static constexpr std::size_t kSteps = 100;

  // Remembers the calculator as the key finds it.
  void beforeKey(const Calculator& calc);
  // Records the key as a step if it changed anything but the bar.
  void afterKey(const Calculator& calc, StepKind kind);
  // A key that faulted is a step, whatever it had changed.
  void afterFault();

  // Each puts the calculator and its panel back as they were; false when there
  // is nothing to take back or do again.
  bool undo(Calculator& calc);
  bool redo(Calculator& calc);

  std::size_t undoSteps() const { return undo_.size(); }
  std::size_t redoSteps() const { return redo_.size(); }
  // What the history holds on the heap and in itself, for the benchmarks.
  std::size_t bytes() const;

 private:
  void record(Snapshot&& before);

  std::optional<Snapshot> pending_;
  // The last step is a number still being typed: its next character joins it.
  bool typingOpen_ = false;
  std::deque<Snapshot> undo_;
  std::deque<Snapshot> redo_;
};

// The "u" and "U" keys: the bell when there is nothing to take back or redo.
void undoKey(Calculator& calc);
void redoKey(Calculator& calc);

}  // namespace morvante
