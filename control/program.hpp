// Program control: start-up, the main screen entry, the main loop with its key
// dispatch, the error trap and the exit.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/key.hpp"
#include "control/kept_state.hpp"
#include "control/undo_history.hpp"
#include "engine/panel_layout.hpp"

namespace morvante {

struct Calculator;

// The installed name, also what the in-memory runs show, so that a replay does
// not depend on where it runs.
inline constexpr std::string_view kProgramName = "morvante";

// Runs the calculator on the console from start-up to the exit; returns the exit
// status (0). Fault recovery loops back to the main screen entry here. The closing
// notice tells startCommand as the way to start the program again.
// With a keeper in `keep`, the run starts from its state and tells it every change.
int runProgram(Console& console, std::string_view startCommand = kProgramName, const KeepOptions& keep = {});

// Bar to its row (kBarStartRow but at a kept start), the main screen drawn, the main loop, then the exit. Start-up and
// every fault recovery arrive here.
// A --keep run enters the first time with the bar where the last run left it.
void mainScreenEntry(Calculator& calc, std::string_view startCommand, int barRow = kBarStartRow);

// Returns when Escape is pressed.
void mainLoop(Calculator& calc);
// Each dispatcher runs the key's handler and says what kind of step it was.
// dispatchKey hands a key other than Escape to the dispatcher it belongs to:
// an ordinary key other than "/", "*", "-", "+" to dispatchCharacterKey,
// everything else to dispatchSpecialKey.
StepKind dispatchKey(Calculator& calc, Key key);
StepKind dispatchCharacterKey(Calculator& calc, char c);
StepKind dispatchSpecialKey(Calculator& calc, Key key);

// The twelve lines of the closing notice; the third, sixth and ninth are empty.
std::array<std::string, 12> closingNotice(std::string_view startCommand, Keeping keeping = Keeping::Off);

}  // namespace morvante
