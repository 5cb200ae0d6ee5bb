#!/usr/bin/env bash
# Windows the screen does not fit: below 80x24 the message says what to do, keys
# ring the bell and are dropped, Escape still ends the program, from under the
# help page too; the window's own size beats stale LINES and
# COLUMNS; a window too large for the screen library gets a message of its own,
# at start-up and on a resize, without a crash and in bounded memory; in a
# larger window the screen stands in the middle.
. "$(dirname "$0")/lib.sh"

# --- smaller than 80x24: the message says what to do; keys ring the bell ---
small() { pane_line | grep -q "MORVANTE needs a window of at least 80x24; this one is $1\. Make it larger, or press Esc to quit\."; }
bells() { tr -cd '\a' <"$WORK/output" | wc -c; }
for size in "79 24" "80 23" "40 10"; do
  set -- $size
  start xterm-256color "$1" "$2"
  wait_until small "$1x$2" || { pane_text >&2; fail "$1x$2: no size message"; }
  : >"$WORK/output"
  tm pipe-pane -t m -o "cat >>'$WORK/output'"
  send_text "5"
  wait_until eval '[ "$(bells)" -ge 1 ]' || fail "$1x$2: a key pressed under the size message rang no bell"
  send 0c  # Ctrl+L repaints the message, silently
  sleep 0.2
  [ "$(bells)" = 1 ] || fail "$1x$2: $(bells) bells for one key and a repaint"
  small "$1x$2" || fail "$1x$2: the message is gone after Ctrl+L"
  tm pipe-pane -t m
  if [ "$1" = 79 ]; then
    # The key rang the bell and was not kept.
    tm resize-window -t m -x 80 -y 25
    expect_screen "" "79x24 grown to 80x25: the key typed under the message was dropped"
  fi
  send 1b
  wait_until exited || fail "$1x$2: Escape did not end the program"
  [ "$(exit_status)" = 0 ] || fail "$1x$2: status $(exit_status) after Escape"
  cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "$1x$2: terminal settings not restored"
  wait_until screen_restored || fail "$1x$2: the alternate screen was not left or the cursor not shown again"
  # The twelve lines of the closing notice scroll past the top of a tiny window.
  [ "$2" -lt 24 ] || pane_text | grep -q '^Thank you for using MORVANTE\.$' || fail "$1x$2: no closing notice"
done

# --- larger than the screen: it stands in the middle ---
# Each row: the window, the rows of the layout it gets, and where the screen
# stands; an odd margin leaves the extra row or column below and to the right.
for size in "100 30 25 2 10" "81 26 25 0 0" "101 31 25 3 10" "120 24 24 0 20"; do
  set -- $size
  REPLAY_ROWS=$3
  start xterm-256color "$1" "$2"
  expect_screen_at "" "$4" "$5" "$1x$2: start-up"
  send_text "5"
  send 0d
  send_text "7"
  expect_screen_at "5<Enter>7" "$4" "$5" "$1x$2: keys"
  send 0c
  expect_screen_at "5<Enter>7" "$4" "$5" "$1x$2: Ctrl+L"
  send_text "H"
  expect_screen_at "5<Enter>7H" "$4" "$5" "$1x$2: the help page"
  send 1b
  send 1b
  wait_until exited || fail "$1x$2: Escape did not end the program"
done
REPLAY_ROWS=25

# --- a window too small for the whole message: its short form, still whole ---
start xterm-256color 20 5
wait_until eval 'pane_line | grep -q "^MORVANTE needs 80x24; this one is 20x5\. Esc quits\. *$"' ||
  { pane_text >&2; fail "20x5: the short size message is not shown whole"; }
send 1b
wait_until exited || fail "20x5: Escape did not end the program"

# The help page waits for a key of its own; an Escape pressed while the window
# is too small must still reach the end of the program.
start xterm-256color
expect_screen "" "start-up before the help page"
send_text "H"
expect_screen "H" "the help page"
tm resize-window -t m -x 80 -y 23
wait_until small 80x23 || fail "help page at 80x23: no size message"
send 1b
wait_until exited || fail "Escape under the help page at 80x23 did not end the program"
[ "$(exit_status)" = 0 ] || fail "help page at 80x23: status $(exit_status)"

# --- LINES and COLUMNS left over from a smaller window ---
start_cmd 80 25 "$(program_cmd xterm-256color LINES=24 COLUMNS=70)"
expect_screen "" "80x25 window with LINES=24 COLUMNS=70 exported"
send 1b
wait_until exited || fail "Escape did not end the program started with stale LINES and COLUMNS"

# --- too large for the screen library ---
large() { pane_line | grep -q "can use a window of at most 1000x1000; this one is $1\. Make it smaller, or press Esc to quit\."; }
start_cmd 80 25 "stty cols 40000; $(program_cmd xterm-256color)"
wait_until large 40000x25 || { pane_text >&2; fail "40000 columns at start-up: no size message"; }
send_text "7"
stty -F "$(pane_tty)" rows 5000 cols 5000
kill -WINCH "$(program_pid)"
wait_until large 5000x5000 || { pane_text >&2; fail "a resize to 5000x5000: no size message"; }
# ncurses keeps three copies of the window; for the message it is told 80x25.
[ "$(program_rss)" -lt 20000 ] || fail "5000x5000: resident memory $(program_rss) kB"
stty -F "$(pane_tty)" rows 25 cols 80
kill -WINCH "$(program_pid)"
expect_screen "" "back to 80x25 after 5000x5000: the keys typed meanwhile were dropped"
stty -F "$(pane_tty)" rows 32768 cols 32768
kill -WINCH "$(program_pid)"
wait_until large 32768x32768 || { pane_text >&2; fail "a resize to 32768x32768: no size message"; }
send 1b
wait_until exited || fail "Escape did not end the program in a window too large"
[ "$(exit_status)" = 0 ] || fail "too large: status $(exit_status) after Escape"
# --- a window of 0x0 from the kernel: LINES and COLUMNS, then terminfo ---
# Every source of a size gets the same bounds, and memory stays small whatever
# the environment says.
zero() { start_cmd 80 25 "stty rows 0 cols 0; $(program_cmd xterm-256color "$@")"; }
zero LINES=25 COLUMNS=80
expect_screen "" "0x0 with LINES=25 COLUMNS=80"
send 1b
wait_until exited || fail "0x0, 80x25 from the environment: Escape did not end the program"
for size in 4000x4000 40000x40000 99999999999999999999x5; do
  zero LINES="${size#*x}" COLUMNS="${size%x*}"
  shown=$size
  [ "$size" = 99999999999999999999x5 ] && shown=2147483647x5
  wait_until large "$shown" || { pane_text >&2; fail "0x0 with $size from the environment: no size message"; }
  [ "$(program_rss)" -lt 20000 ] || fail "0x0 with $size: resident memory $(program_rss) kB"
  send 1b
  wait_until exited || fail "0x0 with $size: Escape did not end the program"
done
zero LINES=5 COLUMNS=20
# Five rows of twenty columns hold the message's short form only.
wait_until eval 'pane_line | grep -q "needs 80x24; this one is 20x5\. Esc quits\."' ||
  { pane_text >&2; fail "0x0 with LINES=5 COLUMNS=20: no size message"; }
send_text "5"
send 1b
wait_until exited || fail "0x0 with 20x5: Escape did not end the program"
# Nothing in the environment: xterm's entry says 80x24, each dimension on its own.
zero
REPLAY_ROWS=24 expect_screen "" "0x0 and nothing set: terminfo's 80x24"
send 1b
wait_until exited || fail "0x0 and nothing set: Escape did not end the program"
zero COLUMNS=20
wait_until small 20x24 || { pane_text >&2; fail "0x0 with COLUMNS=20 and terminfo's 24 lines: no size message"; }
send 1b
wait_until exited || fail "0x0 with 20x24: Escape did not end the program"
echo "window size test passed"
