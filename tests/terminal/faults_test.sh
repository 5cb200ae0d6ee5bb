#!/usr/bin/env bash
# Terminal faults: the settings survive a normal exit, the signals that end the
# program and a crash; a window too small shows the message and the screen comes
# back with the stack as it was; the program idles without using the CPU; fifty
# random sequences and bytes never end it; the command line, standard input or
# output that is not a terminal, and TERM not set.
. "$(dirname "$0")/lib.sh"

# --- the command line ---
out=$("$MORVANTE" --help) || fail "--help: status $?"
grep -q '^Usage: morvante' <<<"$out" || fail "--help prints no usage"
grep -q 'man morvante' <<<"$out" || fail "--help does not name the man page"
[ "$("$MORVANTE" -h)" = "$out" ] || fail "-h is not --help"
[ "$("$MORVANTE" -V)" = "$("$MORVANTE" --version)" ] || fail "-V is not --version"
out=$("$MORVANTE" --version) || fail "--version: status $?"
# The GNU form: name and version, copyright, licence, the free-software and
# no-warranty lines.
[ "$(wc -l <<<"$out")" = 5 ] || fail "--version prints $(wc -l <<<"$out") lines, expected 5"
grep -Eq '^morvante [0-9]+\.[0-9]+\.[0-9]+$' <<<"$(head -n 1 <<<"$out")" || fail "--version starts '$(head -n 1 <<<"$out")'"
grep -q '^Copyright (c) 2026 the MORVANTE developers$' <<<"$out" || fail "--version has no copyright line"
grep -q 'SPDX-License-Identifier: MIT' <<<"$out" || fail "--version names no SPDX licence"
grep -qx 'There is NO WARRANTY, to the extent permitted by law.' <<<"$out" || fail "--version has no warranty line"
[ "$(head -n 1 <<<"$out" | cut -d' ' -f2)" = "$("$REPLAY" --version | head -n 1 | cut -d' ' -f2)" ] ||
  fail "morvante and morvante-replay report different versions"
for args in "--bogus" "x" "--help extra" "-V -h" "-hV" "-v"; do
  status=0
  # shellcheck disable=SC2086
  "$MORVANTE" $args >"$WORK/out" 2>"$WORK/err" </dev/null || status=$?
  [ "$status" = 2 ] || fail "'$args': status $status, expected 2"
  [ -s "$WORK/err" ] && [ ! -s "$WORK/out" ] || fail "'$args': the usage error belongs on standard error"
done
status=0
echo | "$MORVANTE" >"$WORK/out" 2>"$WORK/err" || status=$?
[ "$status" = 1 ] || fail "standard input not a terminal: status $status, expected 1"
[ "$(wc -l <"$WORK/err")" = 1 ] || fail "standard input not a terminal: expected a one-line message"

# --- standard output not a terminal, TERM not set: a message, not a blind run ---
start_cmd 80 25 "env TERM=xterm-256color '$MORVANTE' >'$WORK/out' 2>'$WORK/err'"
wait_until exited || fail "standard output not a terminal: the program did not end"
[ "$(exit_status)" = 1 ] || fail "standard output not a terminal: status $(exit_status), expected 1"
grep -q '^morvante: standard output is not a terminal' "$WORK/err" || fail "standard output not a terminal: no message"
[ ! -s "$WORK/out" ] || fail "standard output not a terminal: the screen went into the file"
cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "standard output not a terminal: terminal settings changed"
for unset in "env -u TERM" "env TERM="; do
  start_cmd 80 25 "exec $unset '$MORVANTE'"
  wait_until exited || fail "$unset: the program did not end"
  [ "$(exit_status)" = 1 ] || fail "$unset: status $(exit_status), expected 1"
  pane_line | grep -q '^morvante: TERM is not set;' || { pane_text >&2; fail "$unset: the message does not say TERM is not set"; }
  cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "$unset: terminal settings changed"
done

# --- the terminal's settings after each way out ---
for way in Escape TERM HUP INT QUIT PIPE SEGV ABRT; do
  start xterm-256color
  expect_screen "" "start-up before $way"
  [ "$(tm display -p -t m '#{alternate_on}#{cursor_flag}')" = 10 ] ||
    fail "while running, the program should be on the alternate screen with the cursor hidden"
  case $way in
    Escape) send 1b; expected=0 ;;
    *) kill -s "$way" "$(program_pid)"; expected=$((128 + $(kill -l "$way"))) ;;
  esac
  wait_until exited || fail "$way did not end the program"
  [ "$(exit_status)" = "$expected" ] || fail "$way: status $(exit_status), expected $expected"
  cmp -s "$WORK/stty.before" "$WORK/stty.after" ||
    fail "$way: terminal settings before $(cat "$WORK/stty.before"), after $(cat "$WORK/stty.after")"
  wait_until screen_restored || fail "$way: the alternate screen was not left or the cursor not shown again"
done

# --- resizing ---
start tmux-256color
expect_screen "" "start-up before resizing"
send_text "5"
send 0d
send_text "7"
expect_screen "5<Enter>7" "the stack before resizing"
tm resize-window -t m -x 60 -y 20
small() { pane_text | tr '\n' ' ' | grep -q 'needs a window of at least 80x24; this one is 60x20\. Make it larger, or press Esc to quit\.'; }
wait_until small || { pane_text >&2; fail "no message for a 60x20 window"; }
tm resize-window -t m -x 80 -y 25
expect_screen "5<Enter>7" "the screen after growing back to 80x25"
tm resize-window -t m -x 100 -y 30
expect_screen_at "5<Enter>7" 2 10 "a larger window: the screen in the middle, the rest blank"
send 1b
wait_until exited || fail "Escape did not end the program after resizing"

# --- idle: blocked in the key wait, no CPU spent ---
start xterm-256color
expect_screen "" "start-up before idling"
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$(program_pid)/stat"; }
before=$(cpu_ticks)
sleep 1
after=$(cpu_ticks)
[ $((after - before)) -le 1 ] || fail "idle for a second, the program used $((after - before)) clock ticks"

# --- fifty random sequences and bytes ---
RANDOM=4242
pick() { echo $((lo + RANDOM % (hi - lo + 1))); }
for _ in $(seq 1 50); do
  bytes="1b"
  case $((RANDOM % 5)) in
    0) bytes+=" 5b"; for _ in $(seq 0 $((RANDOM % 5))); do lo=48 hi=63; bytes+=" $(printf %02x "$(pick)")"; done
       lo=64 hi=126; bytes+=" $(printf %02x "$(pick)")" ;;   # CSI
    1) lo=64 hi=126; bytes+=" 4f $(printf %02x "$(pick)")" ;;   # SS3
    2) bytes+=" 5b 4d"; lo=32 hi=255; for _ in 1 2 3; do bytes+=" $(printf %02x "$(pick)")"; done ;;  # mouse
    3) bytes+=" 5b 3c"; lo=48 hi=59; for _ in 1 2 3 4 5; do bytes+=" $(printf %02x "$(pick)")"; done
       bytes+=" 4d" ;;   # SGR mouse
    4) lo=1 hi=255; bytes="$(printf %02x "$(pick)")"; [ "$bytes" = 1b ] && bytes=1c ;;  # one byte, not Escape
  esac
  send $bytes
  exited && fail "the random input $bytes ended the program"
done
sleep 0.3
exited && fail "the random input ended the program"
# The input may have left the help page or an error box up, each of which takes
# one key; then Escape ends the program.
for _ in 1 2 3; do
  send 1b
  POLL_SECONDS=2 wait_until exited && break
done
exited || fail "Escape alone did not end the program after the random input"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status) after the random input"
echo "faults test passed"
