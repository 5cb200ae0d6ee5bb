// The two key dispatch tables: extended keys with the arithmetic characters, and
// the ordinary characters with the letter shortcuts. First match wins. Each row
// also says what kind of step its key is, for the undo history.
#include <array>
#include <string_view>

#include "console/key.hpp"
#include "control/calculator.hpp"
#include "control/copy_x.hpp"
#include "control/program.hpp"
#include "control/undo_history.hpp"
#include "engine/number_entry.hpp"
#include "engine/operations.hpp"
#include "screen/help_screen.hpp"
#include "screen/main_screen.hpp"

namespace morvante {
namespace {

using Action = void (*)(Calculator&);

// A key and, for F5..F8, the arithmetic character that does the same.
constexpr char kNoCharacter = 0;
struct SpecialKeyRow {
  Key key;
  char alsoCharacter;
  StepKind kind;
  Action action;
};

// The operator characters are matched on their code, and so is any extended
// key: Alt+\ (scan code 43, the code of "+") adds, Alt+X (45, "-") subtracts and
// Alt+V (47, "/") divides, as the PC's own table, which compared codes alone,
// made them do.
constexpr std::array<SpecialKeyRow, 10> kSpecialKeys{{
    {Key::named(KeyName::kUp), kNoCharacter, StepKind::kBarMove,
     [](Calculator& c) { moveBar(c, c.tables, BarDirection::Up); }},
    {Key::named(KeyName::kDown), kNoCharacter, StepKind::kBarMove,
     [](Calculator& c) { moveBar(c, c.tables, BarDirection::Down); }},
    {Key::function(1), kNoCharacter, StepKind::kOperation, [](Calculator& c) { applyFunctionKey(c, 1); }},
    {Key::function(2), kNoCharacter, StepKind::kOperation, [](Calculator& c) { applyFunctionKey(c, 2); }},
    {Key::function(3), kNoCharacter, StepKind::kOperation, [](Calculator& c) { applyFunctionKey(c, 3); }},
    {Key::function(4), kNoCharacter, StepKind::kOperation, [](Calculator& c) { applyFunctionKey(c, 4); }},
    {Key::function(5), '+', StepKind::kOperation, [](Calculator& c) { applyArithmetic(c, ArithOp::Add); }},
    {Key::function(6), '-', StepKind::kOperation, [](Calculator& c) { applyArithmetic(c, ArithOp::Subtract); }},
    {Key::function(7), '*', StepKind::kOperation, [](Calculator& c) { applyArithmetic(c, ArithOp::Multiply); }},
    {Key::function(8), '/', StepKind::kOperation, [](Calculator& c) { applyArithmetic(c, ArithOp::Divide); }},
}};

// A shortcut works as if the bar stood on `barRow` for the one operation.
constexpr int kNotAShortcut = -1;
struct CharacterKeyRow {
  std::string_view characters;
  int barRow;
  StepKind kind;
  Action action;
};

// "c", "S" and "s" go through applyFunctionKey (its lastX copy included); the
// others run the row's operation directly, without it. Undo and redo move the
// history themselves: no step of their own.
constexpr std::array<CharacterKeyRow, 11> kCharacterKeys{{
    {"Ee", kNotAShortcut, StepKind::kEntryCharacter, [](Calculator& c) { onExponentKey(c); }},
    {"Hh", kNotAShortcut, StepKind::kOperation, [](Calculator& c) { showHelp(c, c.tables); }},
    {"c", 7, StepKind::kOperation, [](Calculator& c) { applyFunctionKey(c, 3); }},   // clx
    {"C", 6, StepKind::kOperation, [](Calculator& c) { clearRegistersOperation(c); }},
    {"Dd", 5, StepKind::kOperation, [](Calculator& c) { deleteOperation(c); }},
    {"Ss", 7, StepKind::kOperation, [](Calculator& c) { applyFunctionKey(c, 2); }},  // swap
    {"r", 7, StepKind::kOperation, [](Calculator& c) { rollDownOperation(c); }},
    {"R", 6, StepKind::kOperation, [](Calculator& c) { rollUpOperation(c); }},
    {"u", kNotAShortcut, StepKind::kNothing, [](Calculator& c) { undoKey(c); }},
    {"U", kNotAShortcut, StepKind::kNothing, [](Calculator& c) { redoKey(c); }},
    {"y", kNotAShortcut, StepKind::kOperation, [](Calculator& c) { copyX(c); }},
}};

constexpr std::string_view kArithmeticCharacters = "/*-+";

bool isArithmeticCharacter(unsigned char c) { return c != 0 && kArithmeticCharacters.find(static_cast<char>(c)) != std::string_view::npos; }

// The bar on the screen does not move. A fault in the operation leaves barRow as
// it is; the main screen entry sets it to 7 anyway.
void runShortcut(Calculator& calc, int barRow, Action action) {
  const int remembered = calc.st.barRow;
  calc.st.barRow = barRow;
  action(calc);
  calc.st.barRow = remembered;
}

}  // namespace

StepKind dispatchKey(Calculator& calc, Key key) {
  if (key.ordinary() && !isArithmeticCharacter(key.character()))
    return dispatchCharacterKey(calc, static_cast<char>(key.character()));
  return dispatchSpecialKey(calc, key);
}

StepKind dispatchSpecialKey(Calculator& calc, Key key) {
  for (const SpecialKeyRow& row : kSpecialKeys) {
    if (key == row.key || (row.alsoCharacter != kNoCharacter && key.code() == row.alsoCharacter)) {
      // chs is told apart before it runs: the bar is where it was pressed.
      const int functionKey = key.functionNumber();
      const bool changeSign = functionKey >= 1 && functionKey <= 4 && isChangeSign(calc.st.barRow, functionKey);
      row.action(calc);
      return changeSign ? StepKind::kChangeSign : row.kind;
    }
  }
  return StepKind::kNothing;
}

StepKind dispatchCharacterKey(Calculator& calc, char c) {
  for (const CharacterKeyRow& row : kCharacterKeys) {
    if (row.characters.find(c) == std::string_view::npos) continue;
    if (row.barRow == kNotAShortcut)
      row.action(calc);
    else
      runShortcut(calc, row.barRow, row.action);
    return row.kind;
  }
  const int code = static_cast<unsigned char>(c);
  const bool typing = code >= 32 ? onTypedChar(calc, c) : onControlChar(calc, code);
  return typing ? StepKind::kEntryCharacter : StepKind::kOperation;
}

}  // namespace morvante
