// What a --keep run carries to the next one, and its file: a small versioned
// text a person can read, every register a register text in quotes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/calc_state.hpp"
#include "engine/panel_layout.hpp"

namespace morvante {

// The start-up state as it is kept: every register as the refresh writes it.
struct KeptState {
  std::string X = " 0";
  std::string Y = " 0";
  std::string Z = " 0";
  std::string T = " 0";
  std::string lastX = " 0";
  std::string storage = CalcState{}.storage;
  int fixDigits = CalcState{}.fixDigits;
  bool radians = CalcState{}.radians();
  int barRow = CalcState{}.barRow;
  bool operator==(const KeptState&) const = default;
};

// The first line of the file; a later layout gets a new number.
inline constexpr std::string_view kStateFileHeader = "morvante state 1";
// No state file written by this program comes near it; more is not ours.
inline constexpr std::size_t kMaxStateFileBytes = 4096;

// Each register as it reads: an entry in progress becomes the number it stands
// for, so that what is written is always a register text.
KeptState keptFrom(const CalcState& st);
// The kept fields into the state; the entry flags take their start-up values.
void applyKept(const KeptState& kept, CalcState& st);

std::string formatStateFile(const KeptState& kept);

// Why a file was refused: the 1-based line (0 for the file as a whole) and what.
struct StateFileError {
  int line = 0;
  std::string what;
};
std::variant<KeptState, StateFileError> parseStateFile(std::string_view text);

// Told of the state after every key and at the exit.
class StateKeeper {
 public:
  virtual ~StateKeeper() = default;
  virtual void keep(const KeptState& kept) = 0;
  // The last state, made durable; false when it could not be saved.
  virtual bool finish(const KeptState& kept) = 0;
};

// How a run keeps its state, as its closing notice tells it: Failed is a run
// that kept it until a save went wrong, ReadOnly one that started from a state
// it could read but not write.
enum class Keeping { Off, On, Refused, Failed, ReadOnly };

struct KeepOptions {
  StateKeeper* keeper = nullptr;   // told of every change; null keeps nothing
  std::optional<KeptState> start;  // in place of the start-up values
  Keeping keeping = Keeping::Off;
};

}  // namespace morvante
