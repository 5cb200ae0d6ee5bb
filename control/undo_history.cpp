// The undo history: a snapshot before every key, kept when the key changed the
// calculator, with the typing of one number folded into one step.
#include "control/undo_history.hpp"

#include <string>
#include <utility>

#include "control/calculator.hpp"

namespace morvante {
namespace {

// Everything a step gives back apart from the bar, which moves freely between
// steps without being one.
bool sameApartFromBar(CalcState& before, const CalcState& after) {
  const int bar = before.barRow;
  before.barRow = after.barRow;
  const bool same = before == after;
  before.barRow = bar;
  return same;
}

Snapshot capture(const Calculator& calc) {
  return Snapshot{calc.st, calc.con.saveRows(kFirstFunctionRow, kLastFunctionRow)};
}

void putBack(Calculator& calc, const Snapshot& s) {
  calc.st = s.state;
  calc.matchAngleLabel();
  calc.con.restoreRows(s.panel);
}

std::size_t heapBytes(const std::string& s) { return s.capacity() > 15 ? s.capacity() + 1 : 0; }

std::size_t snapshotBytes(const Snapshot& s) {
  std::size_t n = sizeof(Snapshot) + s.panel.rows.capacity() * sizeof(s.panel.rows[0]);
  for (const std::string* text : s.state.texts()) n += heapBytes(*text);
  return n;
}

}  // namespace

void UndoHistory::beforeKey(const Calculator& calc) { pending_ = capture(calc); }

void UndoHistory::afterKey(const Calculator& calc, StepKind kind) {
  if (!pending_) return;
  Snapshot before = std::move(*pending_);
  pending_.reset();
  if (kind == StepKind::kNothing || kind == StepKind::kBarMove) return;
  if (sameApartFromBar(before.state, calc.st)) return;
  // chs belongs to the number only while it is being typed; on a result it is an
  // operation of its own.
  const bool typing = kind == StepKind::kEntryCharacter || (kind == StepKind::kChangeSign && typingOpen_);
  const bool joins = typing && typingOpen_;
  if (!joins) record(std::move(before));
  typingOpen_ = typing;
  redo_.clear();
}

void UndoHistory::afterFault() {
  if (!pending_) return;
  Snapshot before = std::move(*pending_);
  pending_.reset();
  record(std::move(before));
  typingOpen_ = false;
  redo_.clear();
}

void UndoHistory::record(Snapshot&& before) {
  undo_.push_back(std::move(before));
  if (undo_.size() > kSteps) undo_.pop_front();
}

bool UndoHistory::undo(Calculator& calc) {
  pending_.reset();
  typingOpen_ = false;
  if (undo_.empty()) return false;
  redo_.push_back(capture(calc));
  putBack(calc, undo_.back());
  undo_.pop_back();
  return true;
}

bool UndoHistory::redo(Calculator& calc) {
  pending_.reset();
  typingOpen_ = false;
  if (redo_.empty()) return false;
  record(capture(calc));
  putBack(calc, redo_.back());
  redo_.pop_back();
  return true;
}

std::size_t UndoHistory::bytes() const {
  std::size_t n = sizeof(*this);
  for (const Snapshot& s : undo_) n += snapshotBytes(s);
  for (const Snapshot& s : redo_) n += snapshotBytes(s);
  return n;
}

void undoKey(Calculator& calc) {
  if (!calc.history.undo(calc)) calc.con.beep();
}

void redoKey(Calculator& calc) {
  if (!calc.history.redo(calc)) calc.con.beep();
}

}  // namespace morvante
