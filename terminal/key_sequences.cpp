// The built-in key sequence tables.
#include "terminal/key_sequences.hpp"

#include <array>

namespace morvante {
namespace {

constexpr std::string_view kXterm = "xterm and VTE";
constexpr std::string_view kTmux = "tmux and screen";
constexpr std::string_view kLinux = "Linux console";
constexpr std::string_view kRxvt = "rxvt";
constexpr std::string_view kKeypad = "keypad application mode";

// Cursor keys come as CSI (ESC [) in normal mode and as SS3 (ESC O) in cursor
// application mode; every family can be in either, so each lists both.
constexpr KeySequence kSequences[] = {
    // family  bytes          key
    {kXterm, "\x1b[A", kScanUp},      {kXterm, "\x1bOA", kScanUp},
    {kXterm, "\x1b[B", kScanDown},    {kXterm, "\x1bOB", kScanDown},
    {kXterm, "\x1b[C", kScanRight},   {kXterm, "\x1bOC", kScanRight},
    {kXterm, "\x1b[D", kScanLeft},    {kXterm, "\x1bOD", kScanLeft},
    {kXterm, "\x1b[H", kScanHome},    {kXterm, "\x1bOH", kScanHome},
    {kXterm, "\x1b[F", kScanEnd},     {kXterm, "\x1bOF", kScanEnd},
    {kXterm, "\x1b[2~", kScanIns},    {kXterm, "\x1b[3~", kScanDel},
    {kXterm, "\x1b[5~", kScanPgUp},   {kXterm, "\x1b[6~", kScanPgDn},
    {kXterm, "\x1bOP", kScanF1},      {kXterm, "\x1bOQ", kScanF2},
    {kXterm, "\x1bOR", kScanF3},      {kXterm, "\x1bOS", kScanF4},
    {kXterm, "\x1b[15~", kScanF5},    {kXterm, "\x1b[17~", kScanF6},
    {kXterm, "\x1b[18~", kScanF7},    {kXterm, "\x1b[19~", kScanF8},
    {kXterm, "\x1b[20~", kScanF9},    {kXterm, "\x1b[21~", kScanF10},
    {kXterm, "\x1b[23~", kScanF11},   {kXterm, "\x1b[24~", kScanF12},

    {kTmux, "\x1b[A", kScanUp},       {kTmux, "\x1bOA", kScanUp},
    {kTmux, "\x1b[B", kScanDown},     {kTmux, "\x1bOB", kScanDown},
    {kTmux, "\x1b[C", kScanRight},    {kTmux, "\x1bOC", kScanRight},
    {kTmux, "\x1b[D", kScanLeft},     {kTmux, "\x1bOD", kScanLeft},
    {kTmux, "\x1b[1~", kScanHome},    {kTmux, "\x1b[4~", kScanEnd},
    {kTmux, "\x1b[2~", kScanIns},     {kTmux, "\x1b[3~", kScanDel},
    {kTmux, "\x1b[5~", kScanPgUp},    {kTmux, "\x1b[6~", kScanPgDn},
    {kTmux, "\x1bOP", kScanF1},       {kTmux, "\x1bOQ", kScanF2},
    {kTmux, "\x1bOR", kScanF3},       {kTmux, "\x1bOS", kScanF4},
    {kTmux, "\x1b[15~", kScanF5},     {kTmux, "\x1b[17~", kScanF6},
    {kTmux, "\x1b[18~", kScanF7},     {kTmux, "\x1b[19~", kScanF8},
    {kTmux, "\x1b[20~", kScanF9},     {kTmux, "\x1b[21~", kScanF10},
    {kTmux, "\x1b[23~", kScanF11},    {kTmux, "\x1b[24~", kScanF12},

    {kLinux, "\x1b[A", kScanUp},      {kLinux, "\x1b[B", kScanDown},
    {kLinux, "\x1b[C", kScanRight},   {kLinux, "\x1b[D", kScanLeft},
    {kLinux, "\x1b[1~", kScanHome},   {kLinux, "\x1b[4~", kScanEnd},
    {kLinux, "\x1b[2~", kScanIns},    {kLinux, "\x1b[3~", kScanDel},
    {kLinux, "\x1b[5~", kScanPgUp},   {kLinux, "\x1b[6~", kScanPgDn},
    {kLinux, "\x1b[[A", kScanF1},     {kLinux, "\x1b[[B", kScanF2},
    {kLinux, "\x1b[[C", kScanF3},     {kLinux, "\x1b[[D", kScanF4},
    {kLinux, "\x1b[[E", kScanF5},     {kLinux, "\x1b[17~", kScanF6},
    {kLinux, "\x1b[18~", kScanF7},    {kLinux, "\x1b[19~", kScanF8},
    {kLinux, "\x1b[20~", kScanF9},    {kLinux, "\x1b[21~", kScanF10},
    {kLinux, "\x1b[23~", kScanF11},   {kLinux, "\x1b[24~", kScanF12},

    {kRxvt, "\x1b[A", kScanUp},       {kRxvt, "\x1bOA", kScanUp},
    {kRxvt, "\x1b[B", kScanDown},     {kRxvt, "\x1bOB", kScanDown},
    {kRxvt, "\x1b[C", kScanRight},    {kRxvt, "\x1bOC", kScanRight},
    {kRxvt, "\x1b[D", kScanLeft},     {kRxvt, "\x1bOD", kScanLeft},
    {kRxvt, "\x1b[7~", kScanHome},    {kRxvt, "\x1b[8~", kScanEnd},
    {kRxvt, "\x1b[2~", kScanIns},     {kRxvt, "\x1b[3~", kScanDel},
    {kRxvt, "\x1b[5~", kScanPgUp},    {kRxvt, "\x1b[6~", kScanPgDn},
    {kRxvt, "\x1b[11~", kScanF1},     {kRxvt, "\x1b[12~", kScanF2},
    {kRxvt, "\x1b[13~", kScanF3},     {kRxvt, "\x1b[14~", kScanF4},
    {kRxvt, "\x1b[15~", kScanF5},     {kRxvt, "\x1b[17~", kScanF6},
    {kRxvt, "\x1b[18~", kScanF7},     {kRxvt, "\x1b[19~", kScanF8},
    {kRxvt, "\x1b[20~", kScanF9},     {kRxvt, "\x1b[21~", kScanF10},
    {kRxvt, "\x1b[23~", kScanF11},    {kRxvt, "\x1b[24~", kScanF12},

    // The numeric keypad once the terminal is put in application mode.
    {kKeypad, "\x1bOM", 0, '\r'},     {kKeypad, "\x1bOk", 0, '+'},
    {kKeypad, "\x1bOm", 0, '-'},      {kKeypad, "\x1bOj", 0, '*'},
    {kKeypad, "\x1bOo", 0, '/'},      {kKeypad, "\x1bOn", 0, '.'},
    {kKeypad, "\x1bOp", 0, '0'},      {kKeypad, "\x1bOq", 0, '1'},
    {kKeypad, "\x1bOr", 0, '2'},      {kKeypad, "\x1bOs", 0, '3'},
    {kKeypad, "\x1bOt", 0, '4'},      {kKeypad, "\x1bOu", 0, '5'},
    {kKeypad, "\x1bOv", 0, '6'},      {kKeypad, "\x1bOw", 0, '7'},
    {kKeypad, "\x1bOx", 0, '8'},      {kKeypad, "\x1bOy", 0, '9'},
};

}  // namespace

std::span<const KeySequence> builtInKeySequences() { return kSequences; }

}  // namespace morvante
