// Number entry: building the text of X key by key, the exponent key, backspace
// and Enter, and a whole number entered at once as its keys would enter it.
#pragma once

#include <cstddef>
#include <string_view>

namespace morvante {

struct CalcContext;

// The longest X that typing may build: the 24 columns of the register area, so an
// echo never runs over the box frame or wraps to the next row.
inline constexpr std::size_t kMaxEntryLength = 24;

void onExponentKey(CalcContext& calc);
// True when `c` is one of the characters of a number (a digit or the point),
// whether or not there was room for it: the key then belongs to the typing.
// Any other rings and changes nothing.
bool onTypedChar(CalcContext& calc, char c);
// True for Backspace, which edits the number typed whatever it finds.
bool onControlChar(CalcContext& calc, int code);
// What Enter does: the number typed is pushed, an empty X becomes 0.
void enterNumber(CalcContext& calc);
// `text` as typing writes a number ("-1.5E-3", ".5"), at most kMaxEntryLength
// with its sign column: entered as a new number, as typing its digits, the
// exponent key and chs would, a number being typed first ended as Enter ends it.
void typeNumber(CalcContext& calc, std::string_view text);

// X written over its row of the stack box, the rest of the register blanked;
// the cursor stays after X.
void drawX(CalcContext& calc);
// drawX, then a line end.
void echoX(CalcContext& calc);

}  // namespace morvante
