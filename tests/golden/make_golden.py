#!/usr/bin/env python3
"""Writes the expected screens of the replay tests: text (.txt) and colours
(.colours, per cell foreground then background as shown, one hex digit each).

The screens are painted here from the layout as the calculator's design gives it,
cell by cell, with no code shared with the program, so that a test comparing the
two catches a fault in either. Run it from this folder after changing a layout:
    python3 make_golden.py
"""

ROWS, COLS = 25, 80

SCREEN = (15, 1)     # bright white on blue
PANEL = (0, 7)       # black on light grey (15 asked, 7 shown)
HIGHLIGHT = (14, 4)  # yellow on red
SHADOW = (15, 0)     # bright white on black
ACCENT = (14, 1)     # yellow on blue: help title and prompt, error box


class Screen:
    def __init__(self, colours):
        self.text = [[" "] * COLS for _ in range(ROWS)]
        self.colour = [[colours] * COLS for _ in range(ROWS)]

    def put(self, row, col, text, colours):
        """Writes text from (row, col), 1-based, never past column 80."""
        for i, ch in enumerate(text):
            assert col + i <= COLS, (row, col, text)
            self.text[row - 1][col - 1 + i] = ch
            self.colour[row - 1][col - 1 + i] = colours

    def write(self, name):
        with open(name + ".txt", "w", encoding="utf-8") as f:
            for row in self.text:
                f.write("".join(row) + "\n")
        with open(name + ".colours", "w", encoding="ascii") as f:
            for row in self.colour:
                f.write("".join("%x%x" % c for c in row) + "\n")


BANNER = "           MORVANTE  -  Reverse Polish Notation scientific calculator           "

LABELS = [
    "1/x  x^2  √x   y^x ",
    "log  10^x ln   e^x ",
    "sin  cos  tan   π  ",
    "asin acos atan fix ",
    "r→p  p→r  int  frc ",
    "lstx DEG  rad  del ",
    "rol↑ clrg sto  rcl ",
    "rol↓ swap clx  chs ",
]

BOX = [
    "┌────────MORVANTE────────┐",
    "├────────────────────────┤",
    "│" + " " * 24 + "x",
    "│" + " " * 24 + "y",
    "│" + " " * 24 + "z",
    "│" + " " * 24 + "t",
    "└────────────────────────┘",
]


def main_screen(registers, bar_row=7):
    """The main screen with the register texts shown from column 39."""
    s = Screen(SCREEN)
    s.put(1, 1, BANNER, HIGHLIGHT)
    s.put(7, 16, "╔" + "═" * 48 + "╗", PANEL)
    for row in range(8, 19):
        s.put(row, 14, "  ", SHADOW)
    s.put(18, 16, " " * 48, SHADOW)
    for i, label in enumerate(LABELS):
        s.put(8 + i, 16, "║ " + label + " ", PANEL)
        if i < 7:
            s.put(8 + i, 38, BOX[i] + " ║", PANEL)
    s.put(15, 37, " " * 5, PANEL)
    s.put(15, 42, " +    -    *    / ", HIGHLIGHT)
    s.put(15, 60, "     ║", PANEL)
    s.put(8 + bar_row, 18, LABELS[bar_row], HIGHLIGHT)
    edge = "╚══F1═══F2═══F3═══F4═══════F5═══F6═══F7═══F8═════╝"
    assert len(edge) == 50 and edge.index("F5") == 43 - 16 and edge.index("F1") == 19 - 16
    s.put(16, 16, edge, PANEL)
    hint = "     use ↑↓ cursors to select functions F1-F4     "
    assert len(hint) == 50
    s.put(17, 16, hint, PANEL)
    shortcuts = "   Shortcuts:  H=help  C=clrg  c=clx  D=del  S=swap  R=rol↑  r=rol↓  Esc=exit   "
    assert len(shortcuts) == 80
    s.put(25, 1, shortcuts, HIGHLIGHT)
    for i, text in enumerate(registers):
        s.put(10 + i, 39, text, PANEL)
    return s


HELP = [
    "     MORVANTE uses Reverse Polish Notation to emulate the QV73.  You      ",
    "  move the sliding bar using the up and down cursors, to determine which  ",
    "  row of math functions is active when you press the F1-F4 keys.  The     ",
    "  F5-F8 keys are permanently assigned (+-*/), or you can use (+-*/) on    ",
    "  the keyboard.                                                           ",
    "     You can only change the sign of a number or exponent with the CHS    ",
    "  function key (pressing '-' just subtracts x from y).  To change the     ",
    "  sign of an exponent, type an 'E' or 'e' immediately after the number    ",
    "  and press CHS.  So to type in a negative number raised to a negative    ",
    "  power you:  type the number; press CHS; type 'E'; press CHS; then       ",
    "  type the exponent.                                                      ",
    "     The FIX key expects a number from 0-16 in the x register, and        ",
    "  trims internal precision to that number of decimals.  The default FIX   ",
    "  setting is 16.  The R-P key takes x and y values and leaves the polar   ",
    "  radius in x with the angle in y.  P-R reverses the calculation.  'DEG'  ",
    "  and 'rad' indicate trig mode by capitalization.  LOG is the base 10     ",
    "  logarithm, while LN is the natural or naperian logarithm (base 'e').    ",
    "  LSTX returns the last x-register value used in a calculation.  STO and  ",
    "  RCL provide access to a single storage register.  Note that there are   ",
    "  several keyboard shortcuts listed for fast stack manipulation:  (R)oll  ",
    "  up; (r)oll down; (D)elete; (S)wap; (C)lear all; (c)lear x register.     ",
]


# The second page, shown by H on the first: the keys MORVANTE adds.
KEYS = [
    "     MORVANTE adds these keys to the ones of the first page:              ",
    "                                                                          ",
    "  u       undo: take back the last key that changed the calculator (the   ",
    "          characters of one number typed into X are one step); the last   ",
    "          100 steps are kept.                                             ",
    "  U       redo: do again what u took back.                                ",
    "  y       copy X to the clipboard, through the terminal where it allows   ",
    "          that.                                                           ",
    "  Alt+1 to Alt+8   the same as F1 to F8, for terminals that keep the      ",
    "          function keys for themselves.                                   ",
    "  Ctrl+L  paint the screen afresh when another program wrote over it.     ",
    "  Ctrl+Z  suspend MORVANTE and go back to the shell; fg brings it back.   ",
    "  Paste   a number, or numbers on lines of their own, pasted into the     ",
    "          terminal go in as if typed, each followed by Enter; any other   ",
    "          paste is refused with the bell.                                 ",
    "  Esc     end the program.  Started as  morvante --keep  it begins with   ",
    "          the stack, last X, storage, FIX, angle mode and bar that the    ",
    "          last such run left.                                             ",
    "                                                                          ",
    "     Any other key that is no number, operator or shortcut rings the      ",
    "  bell and changes nothing.  The manual:  man morvante                    ",
]


def help_over(s, title=" HELP ", text=HELP):
    s.put(2, 3, "╔" + "═" * 33, PANEL)
    s.put(2, 37, title, ACCENT)
    s.put(2, 43, "═" * 35 + "╗", PANEL)
    assert len(text) == 21
    for n, line in enumerate(text):
        assert len(line) == 74
        s.put(3 + n, 3, "║" + line + "║", PANEL)
    s.put(24, 3, "╚" + "═" * 30, PANEL)
    s.put(24, 34, " press any key ", ACCENT)
    s.put(24, 49, "═" * 29 + "╝", PANEL)
    return s


def error_box_over(s):
    lines = [
        "╔" + "═" * 34 + "╗",
        "║     OUCH!  DATA INPUT ERROR!     ║",
        "║  Is that what they pay you for?  ║",
        "╚" + "═" * 34 + "╝",
    ]
    for i, line in enumerate(lines):
        assert len(line) == 36
        s.put(10 + i, 23, line, ACCENT)
    return s


# The replay tool always tells the installed name; the real program tells the
# path of a build that is not on PATH (tests/terminal/screen_test.sh checks it).
NOTICE = [
    "Thank you for using MORVANTE.",
    "MORVANTE is a keyboard-driven RPN scientific calculator for the text screen.",
    "",
    "Nothing was saved: the stack, the storage register, FIX and the angle mode",
    "start afresh every time.",
    "",
    "To start it again, type:  morvante",
    "On the main screen, H shows the help page and Esc ends the program.",
    "",
    "Numbers first, then the operation: 2 Enter 3 F5 gives 5.",
    "Good calculating!",
    "Goodbye.",
]


def closing_notice():
    s = Screen((15, 0))
    for i, line in enumerate(NOTICE):
        assert len(line) <= 79
        s.put(1 + i, 1, line, (15, 0))
    return s


if __name__ == "__main__":
    zeros = [" 0"] * 4
    main_screen(zeros).write("startup")
    help_over(main_screen(zeros)).write("help")
    help_over(main_screen(zeros), " KEYS ", KEYS).write("help_keys")
    # 1 Enter 0 /: the division by zero, its box over the screen as it stood.
    error_box_over(main_screen([" 0", " 1", " 0", " 0"])).write("error_box")
    closing_notice().write("closing_notice")
