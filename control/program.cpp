// The program from start-up to the exit: the main screen entry, the main loop
// that classifies each key press, the one place where faults are caught, and the
// closing notice.
#include "control/program.hpp"

#include <array>
#include <string>
#include <string_view>

#include "arith/fault.hpp"
#include "control/calculator.hpp"
#include "control/paste.hpp"
#include "engine/number_entry.hpp"
#include "engine/register_saturation.hpp"
#include "engine/stack_display.hpp"
#include "screen/error_box.hpp"
#include "screen/main_screen.hpp"

namespace morvante {

std::array<std::string, 12> closingNotice(std::string_view startCommand, Keeping keeping) {
  const std::array<std::string_view, 2> kept =
      keeping == Keeping::On
          ? std::array<std::string_view, 2>{"The stack, last X, the storage register, FIX, the angle mode and the bar",
                                            "are kept: --keep starts from them again."}
      : keeping == Keeping::Refused
          ? std::array<std::string_view, 2>{"This run kept nothing: the state file could not be used, as the line",
                                            "below says."}
      : keeping == Keeping::Failed
          ? std::array<std::string_view, 2>{"The last state could not be saved, as the line below says: --keep",
                                            "starts from the one saved before it."}
      : keeping == Keeping::ReadOnly
          ? std::array<std::string_view, 2>{"This run started from the kept state but kept nothing: the state file",
                                            "cannot be written, as the line below says."}
          : std::array<std::string_view, 2>{"Nothing was saved: the stack, the storage register, FIX and the angle mode",
                                            "start afresh every time."};
  return {
    "Thank you for using MORVANTE.",
    "MORVANTE is a keyboard-driven RPN scientific calculator for the text screen.",
    "",
    std::string(kept[0]),
    std::string(kept[1]),
    "",
    "To start it again, type:  " + std::string(startCommand),
    "On the main screen, H shows the help page and Esc ends the program.",
    "",
    "Numbers first, then the operation: 2 Enter 3 F5 gives 5.",
    "Good calculating!",
    "Goodbye.",
  };
}

namespace {

constexpr Key kEscape = Key::named(KeyName::kEscape);

void startUp(Calculator& calc) {
  Console& con = calc.con;
  con.openConsole();
  con.setColours(15, 1);
  con.clearScreen();
  // The error trap is the recovery loop in runProgram; nothing here can fault.
  calc.st = CalcState{};
  calc.tables = buildScreenTables();
}

void exitProgram(Calculator& calc, std::string_view startCommand) {
  Keeping keeping = calc.keeping;
  if (calc.keeper != nullptr && !calc.keeper->finish(keptFrom(calc.st))) keeping = Keeping::Failed;
  Console& con = calc.con;
  con.setColours(15, 0);
  con.clearScreen();
  for (const std::string& line : closingNotice(startCommand, keeping)) con.writeLine(line);
  con.closeConsole();
}

}  // namespace

void mainScreenEntry(Calculator& calc, std::string_view startCommand, int barRow) {
  calc.st.barRow = barRow;
  drawMainScreen(calc, calc.tables);
  showStack(calc);
  // What recovery and the first drawing leave is a state of its own.
  if (calc.keeper != nullptr) calc.keeper->keep(keptFrom(calc.st));
  mainLoop(calc);
  exitProgram(calc, startCommand);
}

void mainLoop(Calculator& calc) {
  echoX(calc);
  for (;;) {
    const KeyEvent event = calc.con.nextKey(calc.st.barRow);
    const Key* key = event.key();
    if (key != nullptr && *key == kEscape) return;
    calc.history.beforeKey(calc);
    // A paste is one step, whatever it enters.
    StepKind step = StepKind::kOperation;
    if (key != nullptr)
      step = dispatchKey(calc, *key);
    else
      onPaste(calc, event.paste()->text);
    calc.history.afterKey(calc, step);
    if (calc.keeper != nullptr) calc.keeper->keep(keptFrom(calc.st));
  }
}

int runProgram(Console& console, std::string_view startCommand, const KeepOptions& keep) {
  Calculator calc(console);
  startUp(calc);
  calc.keeper = keep.keeper;
  calc.keeping = keep.keeping;
  int entryBar = kBarStartRow;
  if (keep.start) {
    applyKept(*keep.start, calc.st);
    calc.matchAngleLabel();
    entryBar = keep.start->barRow;
  }
  // A fault abandons everything below mainScreenEntry. Recovery loops back here
  // rather than calling itself, so a thousand faults in a row cost what one does.
  // Anything that is not a fault (a replay running out of keys) passes untouched.
  for (;;) {
    try {
      mainScreenEntry(calc, startCommand, entryBar);
      break;
    } catch (const Fault&) {
      entryBar = kBarStartRow;
      // The box waits for a key, and the user may stop or kill the program
      // there: what the fault changed is on disk first, with the bar where
      // recovery will put it.
      if (calc.keeper != nullptr) {
        KeptState faulted = keptFrom(calc.st);
        faulted.barRow = entryBar;
        calc.keeper->keep(faulted);
      }
      // Any key dismisses the box; which one does not matter.
      drawErrorBox(calc.con);
      calc.con.waitKey();
      saturateUnreadableRegisters(calc.st);
      calc.history.afterFault();
    }
  }
  return 0;
}

}  // namespace morvante
