// The undo history: a snapshot before every key, kept when the key changed the
// calculator, with the typing of one number folded into one step.
#include "control/undo_history.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "control/calculator.hpp"
#include "screen/screen_tables.hpp"

namespace morvante {
namespace {

constexpr std::string_view kEntryCharacters = "0123456789.Ee";
constexpr char kBackspace = 8;
constexpr char kF4Code = 62;
constexpr int kChangeSignRow = 7;

// Everything a step gives back apart from the bar, which moves freely between
// steps without being one.
bool sameApartFromBar(const CalcState& a, const CalcState& b) {
  return a.X == b.X && a.Y == b.Y && a.Z == b.Z && a.T == b.T && a.lastX == b.lastX &&
         a.storage == b.storage && a.liftPending == b.liftPending && a.replaceX == b.replaceX &&
         a.fixDigits == b.fixDigits && a.angleFactor == b.angleFactor;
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
  const CalcState& st = s.state;
  return sizeof(Snapshot) + s.panel.rows.capacity() * sizeof(s.panel.rows[0]) + heapBytes(st.X) +
         heapBytes(st.Y) + heapBytes(st.Z) + heapBytes(st.T) + heapBytes(st.lastX) + heapBytes(st.storage);
}

}  // namespace

void UndoHistory::beforeKey(const Calculator& calc, const KeyText& key) {
  const bool character =
      key.size() == 1 && (kEntryCharacters.find(key[0]) != std::string_view::npos || key[0] == kBackspace);
  // chs belongs to the number only while it is being typed; on a result it is an
  // operation of its own.
  const bool changeSign = key.size() == 2 && key[1] == kF4Code && calc.st.barRow == kChangeSignRow;
  pendingTyping_ = character || (changeSign && typingOpen_);
  pending_ = capture(calc);
}

void UndoHistory::afterKey(const Calculator& calc) {
  if (!pending_) return;
  Snapshot before = std::move(*pending_);
  pending_.reset();
  if (sameApartFromBar(before.state, calc.st)) return;
  const bool joins = pendingTyping_ && typingOpen_;
  if (!joins) record(std::move(before));
  typingOpen_ = pendingTyping_;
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
