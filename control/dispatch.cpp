// The two key dispatch tables: extended keys with the arithmetic characters, and
// the ordinary characters with the letter shortcuts. First match wins.
#include <array>
#include <string_view>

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

// A key code and, for F5..F8, the arithmetic character that does the same.
constexpr int kNoCode = -1;
struct SpecialKeyRow {
  int code;
  int alsoCode;
  Action action;
};

// Codes are PC scan codes (cursor up 72, down 80, F1..F8 59..66) and ASCII for
// the operators; an extended key is matched on its second character alone, so
// Alt+X (0,45) subtracts and Alt+V (0,47) divides.
constexpr std::array<SpecialKeyRow, 10> kSpecialKeys{{
    {72, kNoCode, [](Calculator& c) { moveBar(c, c.tables, BarDirection::Up); }},
    {80, kNoCode, [](Calculator& c) { moveBar(c, c.tables, BarDirection::Down); }},
    {59, kNoCode, [](Calculator& c) { applyFunctionKey(c, 1); }},
    {60, kNoCode, [](Calculator& c) { applyFunctionKey(c, 2); }},
    {61, kNoCode, [](Calculator& c) { applyFunctionKey(c, 3); }},
    {62, kNoCode, [](Calculator& c) { applyFunctionKey(c, 4); }},
    {63, '+', [](Calculator& c) { applyArithmetic(c, ArithOp::Add); }},
    {64, '-', [](Calculator& c) { applyArithmetic(c, ArithOp::Subtract); }},
    {65, '*', [](Calculator& c) { applyArithmetic(c, ArithOp::Multiply); }},
    {66, '/', [](Calculator& c) { applyArithmetic(c, ArithOp::Divide); }},
}};

// A shortcut works as if the bar stood on `barRow` for the one operation.
constexpr int kNotAShortcut = -1;
struct CharacterKeyRow {
  std::string_view characters;
  int barRow;
  Action action;
};

// "c", "S" and "s" go through applyFunctionKey (its lastX copy included); the
// others run the row's operation directly, without it.
constexpr std::array<CharacterKeyRow, 11> kCharacterKeys{{
    {"Ee", kNotAShortcut, [](Calculator& c) { onExponentKey(c); }},
    {"Hh", kNotAShortcut, [](Calculator& c) { showHelp(c, c.tables); }},
    {"c", 7, [](Calculator& c) { applyFunctionKey(c, 3); }},   // clx
    {"C", 6, [](Calculator& c) { clearRegistersOperation(c); }},
    {"Dd", 5, [](Calculator& c) { deleteOperation(c); }},
    {"Ss", 7, [](Calculator& c) { applyFunctionKey(c, 2); }},  // swap
    {"r", 7, [](Calculator& c) { rollDownOperation(c); }},
    {"R", 6, [](Calculator& c) { rollUpOperation(c); }},
    {"u", kNotAShortcut, [](Calculator& c) { undoKey(c); }},
    {"U", kNotAShortcut, [](Calculator& c) { redoKey(c); }},
    {"y", kNotAShortcut, [](Calculator& c) { copyX(c); }},
}};

// The bar on the screen does not move. A fault in the operation leaves barRow as
// it is; the main screen entry sets it to 7 anyway.
void runShortcut(Calculator& calc, int barRow, Action action) {
  const int remembered = calc.st.barRow;
  calc.st.barRow = barRow;
  action(calc);
  calc.st.barRow = remembered;
}

}  // namespace

void dispatchSpecialKey(Calculator& calc, const KeyText& key) {
  if (key.empty()) return;
  const int code = static_cast<unsigned char>(key.size() == 2 ? key[1] : key[0]);
  for (const SpecialKeyRow& row : kSpecialKeys) {
    if (code == row.code || code == row.alsoCode) {
      row.action(calc);
      return;
    }
  }
}

void dispatchCharacterKey(Calculator& calc, char c) {
  for (const CharacterKeyRow& row : kCharacterKeys) {
    if (row.characters.find(c) == std::string_view::npos) continue;
    if (row.barRow == kNotAShortcut)
      row.action(calc);
    else
      runShortcut(calc, row.barRow, row.action);
    return;
  }
  const int code = static_cast<unsigned char>(c);
  if (code >= 32)
    onTypedChar(calc, c);
  else
    onControlChar(calc, code);
}

}  // namespace morvante
