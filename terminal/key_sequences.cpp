// The built-in key sequence tables.
#include "terminal/key_sequences.hpp"


namespace morvante {
namespace {

// Spells out, as constant data, which escape sequence stands for which key, and hands the whole
// list to callers through one function. Each entry joins a family label, the exact bytes and a key
// built at compile time from the constants below, so nothing is filled in at run time and no call
// order matters. A family is only a label on its rows: the same bytes recur under several labels,
// with the same key each time. No listed sequence is the beginning of a longer one, so a full
// match never has to wait for more bytes; a new entry should keep both properties.
constexpr std::string_view kXterm = "xterm and VTE";
constexpr std::string_view kTmux = "tmux and screen";
// F1 to F5 carry a second bracket here, which is what tells them from the cursor keys: ESC [ A is
// Up, while ESC [ [ A is F1.
constexpr std::string_view kLinux = "Linux console";
constexpr std::string_view kRxvt = "rxvt";
// Labels a keypad mode and not a terminal; its rows give typed characters where the other families
// give named or function keys.
constexpr std::string_view kKeypad = "keypad application mode";

constexpr Key kUp = Key::named(KeyName::kUp);
constexpr Key kDown = Key::named(KeyName::kDown);
constexpr Key kLeft = Key::named(KeyName::kLeft);
constexpr Key kRight = Key::named(KeyName::kRight);
// Home and End vary most between families: Home is ESC [ H or ESC O H, ESC [ 1 ~ or ESC [ 7 ~, all
// leading to this one value.
constexpr Key kHome = Key::named(KeyName::kHome);
constexpr Key kEnd = Key::named(KeyName::kEnd);
constexpr Key kPageUp = Key::named(KeyName::kPageUp);
constexpr Key kPageDown = Key::named(KeyName::kPageDown);
constexpr Key kInsert = Key::named(KeyName::kInsert);
constexpr Key kDelete = Key::named(KeyName::kDelete);
// Function keys count from 1. The number in a sequence is not the key's number plus a fixed
// offset, because 16 and 22 are skipped: F5 is 15, F6 is 17, F10 is 21 and F11 is 23.
constexpr Key kF1 = Key::function(1);
constexpr Key kF2 = Key::function(2);
constexpr Key kF3 = Key::function(3);
constexpr Key kF4 = Key::function(4);
constexpr Key kF5 = Key::function(5);
constexpr Key kF6 = Key::function(6);
constexpr Key kF7 = Key::function(7);
constexpr Key kF8 = Key::function(8);
constexpr Key kF9 = Key::function(9);
constexpr Key kF10 = Key::function(10);
constexpr Key kF11 = Key::function(11);
constexpr Key kF12 = Key::function(12);
// The cast keeps a char above 127 from turning negative where char is signed. In the keypad rows
// the final byte is the character's code plus 64: '5' is 53, so its sequence ends in 117, 'u', and
// Enter's 13 gives 77, 'M'.
constexpr Key typed(char c) { return Key::character(static_cast<unsigned char>(c)); }

// Cursor keys come as CSI (ESC [) in normal mode and as SS3 (ESC O) in cursor
// application mode; every family can be in either, so each lists both.
constexpr KeySequence kSequences[] = {
    // family  bytes          key
    {kXterm, "\x1b[A", kUp},      {kXterm, "\x1bOA", kUp},
    {kXterm, "\x1b[B", kDown},    {kXterm, "\x1bOB", kDown},
    {kXterm, "\x1b[C", kRight},   {kXterm, "\x1bOC", kRight},
    {kXterm, "\x1b[D", kLeft},    {kXterm, "\x1bOD", kLeft},
    {kXterm, "\x1b[H", kHome},    {kXterm, "\x1bOH", kHome},
    {kXterm, "\x1b[F", kEnd},     {kXterm, "\x1bOF", kEnd},
    {kXterm, "\x1b[2~", kInsert},    {kXterm, "\x1b[3~", kDelete},
    {kXterm, "\x1b[5~", kPageUp},   {kXterm, "\x1b[6~", kPageDown},
    {kXterm, "\x1bOP", kF1},      {kXterm, "\x1bOQ", kF2},
    {kXterm, "\x1bOR", kF3},      {kXterm, "\x1bOS", kF4},
    {kXterm, "\x1b[15~", kF5},    {kXterm, "\x1b[17~", kF6},
    {kXterm, "\x1b[18~", kF7},    {kXterm, "\x1b[19~", kF8},
    {kXterm, "\x1b[20~", kF9},    {kXterm, "\x1b[21~", kF10},
    {kXterm, "\x1b[23~", kF11},   {kXterm, "\x1b[24~", kF12},

    {kTmux, "\x1b[A", kUp},       {kTmux, "\x1bOA", kUp},
    {kTmux, "\x1b[B", kDown},     {kTmux, "\x1bOB", kDown},
    {kTmux, "\x1b[C", kRight},    {kTmux, "\x1bOC", kRight},
    {kTmux, "\x1b[D", kLeft},     {kTmux, "\x1bOD", kLeft},
    {kTmux, "\x1b[1~", kHome},    {kTmux, "\x1b[4~", kEnd},
    {kTmux, "\x1b[2~", kInsert},     {kTmux, "\x1b[3~", kDelete},
    {kTmux, "\x1b[5~", kPageUp},    {kTmux, "\x1b[6~", kPageDown},
    {kTmux, "\x1bOP", kF1},       {kTmux, "\x1bOQ", kF2},
    {kTmux, "\x1bOR", kF3},       {kTmux, "\x1bOS", kF4},
    {kTmux, "\x1b[15~", kF5},     {kTmux, "\x1b[17~", kF6},
    {kTmux, "\x1b[18~", kF7},     {kTmux, "\x1b[19~", kF8},
    {kTmux, "\x1b[20~", kF9},     {kTmux, "\x1b[21~", kF10},
    {kTmux, "\x1b[23~", kF11},    {kTmux, "\x1b[24~", kF12},

    {kLinux, "\x1b[A", kUp},      {kLinux, "\x1b[B", kDown},
    {kLinux, "\x1b[C", kRight},   {kLinux, "\x1b[D", kLeft},
    {kLinux, "\x1b[1~", kHome},   {kLinux, "\x1b[4~", kEnd},
    {kLinux, "\x1b[2~", kInsert},    {kLinux, "\x1b[3~", kDelete},
    {kLinux, "\x1b[5~", kPageUp},   {kLinux, "\x1b[6~", kPageDown},
    {kLinux, "\x1b[[A", kF1},     {kLinux, "\x1b[[B", kF2},
    {kLinux, "\x1b[[C", kF3},     {kLinux, "\x1b[[D", kF4},
    {kLinux, "\x1b[[E", kF5},     {kLinux, "\x1b[17~", kF6},
    {kLinux, "\x1b[18~", kF7},    {kLinux, "\x1b[19~", kF8},
    {kLinux, "\x1b[20~", kF9},    {kLinux, "\x1b[21~", kF10},
    {kLinux, "\x1b[23~", kF11},   {kLinux, "\x1b[24~", kF12},

    {kRxvt, "\x1b[A", kUp},       {kRxvt, "\x1bOA", kUp},
    {kRxvt, "\x1b[B", kDown},     {kRxvt, "\x1bOB", kDown},
    {kRxvt, "\x1b[C", kRight},    {kRxvt, "\x1bOC", kRight},
    {kRxvt, "\x1b[D", kLeft},     {kRxvt, "\x1bOD", kLeft},
    {kRxvt, "\x1b[7~", kHome},    {kRxvt, "\x1b[8~", kEnd},
    {kRxvt, "\x1b[2~", kInsert},     {kRxvt, "\x1b[3~", kDelete},
    {kRxvt, "\x1b[5~", kPageUp},    {kRxvt, "\x1b[6~", kPageDown},
    {kRxvt, "\x1b[11~", kF1},     {kRxvt, "\x1b[12~", kF2},
    {kRxvt, "\x1b[13~", kF3},     {kRxvt, "\x1b[14~", kF4},
    {kRxvt, "\x1b[15~", kF5},     {kRxvt, "\x1b[17~", kF6},
    {kRxvt, "\x1b[18~", kF7},     {kRxvt, "\x1b[19~", kF8},
    {kRxvt, "\x1b[20~", kF9},     {kRxvt, "\x1b[21~", kF10},
    {kRxvt, "\x1b[23~", kF11},    {kRxvt, "\x1b[24~", kF12},

    // The numeric keypad once the terminal is put in application mode.
    {kKeypad, "\x1bOM", typed('\r')},     {kKeypad, "\x1bOk", typed('+')},
    {kKeypad, "\x1bOm", typed('-')},      {kKeypad, "\x1bOj", typed('*')},
    {kKeypad, "\x1bOo", typed('/')},      {kKeypad, "\x1bOn", typed('.')},
    {kKeypad, "\x1bOp", typed('0')},      {kKeypad, "\x1bOq", typed('1')},
    {kKeypad, "\x1bOr", typed('2')},      {kKeypad, "\x1bOs", typed('3')},
    {kKeypad, "\x1bOt", typed('4')},      {kKeypad, "\x1bOu", typed('5')},
    {kKeypad, "\x1bOv", typed('6')},      {kKeypad, "\x1bOw", typed('7')},
    {kKeypad, "\x1bOx", typed('8')},      {kKeypad, "\x1bOy", typed('9')},
};

}  // namespace

// The span views a constant array of static lifetime, so it stays valid for the whole run and
// takes its length from the array. Repeats are left in: ESC [ A comes four times, each time as Up,
// so a caller must accept the same bytes more than once.
std::span<const KeySequence> builtInKeySequences() { return kSequences; }

}  // namespace morvante
