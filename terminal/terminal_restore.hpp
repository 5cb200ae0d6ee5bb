// Putting the terminal back when the program is killed, stopped or crashes, and
// waking the key wait when the window changes size or the program is continued.
// Everything a signal handler touches is prepared here beforehand, so the
// handlers stay async-signal-safe.
#pragma once

#include <string>

namespace morvante {

// What the wake-up pipe carries: one byte per event, read by the key wait.
inline constexpr char kWakeResize = 'w';
inline constexpr char kWakeContinued = 'c';

// Remembers the terminal modes of `fd` as they are now: the ones to restore.
void saveTerminalModes(int fd);
// The bytes that undo our screen setup (leave the alternate screen, show the
// cursor, reset attributes), written on the way out of a fatal signal and before
// a stop.
void setTerminalResetString(const std::string& bytes);
// From now on every signal whose default action ends the process (SIGTERM,
// SIGHUP, SIGINT, SIGUSR1, SIGXFSZ, the real-time signals, the crash signals and
// the rest) restores the terminal and then ends it by that signal, on a signal
// stack of its own, so a stack overflow restores it too; SIGTSTP restores it
// before the stop; SIGWINCH and SIGCONT write their wake byte to `wakeFd`.
//
// A crash signal the program caused itself (not one sent with kill) goes on, once
// the terminal is restored, to the handler that was there before ours, such as a
// sanitizer's, which then reports the crash where it happened.
void installTerminalSignals(int wakeFd);
// Back to the actions there were before (at a normal exit, once the terminal is
// restored).
void uninstallTerminalSignals();
// Restores the saved modes and writes the reset string, unless another process
// group holds the terminal's foreground. Async-signal-safe, and it never
// blocks: a terminal that takes no output gets what it takes within a fifth of
// a second.
void restoreTerminalNow();

// Ctrl+Z: stops the program as SIGTSTP does, where a stop can be had at all.
// SIGTSTP ignored when the program started stays ignored, and where the kernel
// would drop the stop (an orphaned process group, such as a session leader that
// tmux or xterm -e started) neither the key nor the signal changes anything: the
// program is never left running on a restored terminal.
void stopAsSigtstpDoes();
// Whether a stop sent now would be kept by the kernel. Async-signal-safe.
bool stopWouldBeKept();

// terminfo strings may carry padding ("$<5>") that only the library interprets.
std::string withoutPadding(const std::string& terminfoString);

}  // namespace morvante
