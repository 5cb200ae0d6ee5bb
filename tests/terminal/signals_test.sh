#!/usr/bin/env bash
# Signals from the shell: every signal that ends the program, a file-size limit
# and a stack overflow leave the terminal as it was; a broken output pipe ends
# the program with the terminal restored, and after a stop (SIGSTOP, which cannot be caught, or SIGTSTP) and fg
# the program has its own terminal settings back and repaints the whole screen.
. "$(dirname "$0")/lib.sh"

# --- SIGPIPE: its output into a pipe that closes, under dash ---
# dash restores no terminal settings of its own, so what the program leaves stays.
start_cmd 80 25 "TERM=xterm-256color LC_ALL=$PANE_LOCALE dash -c \
  '{ \"\$0\"; echo \$? >\"\$1\"; } | head -c 100 >/dev/null' '$MORVANTE' '$WORK/program.status'"
sleep 0.5
# The first screen may fit in the pipe before head is gone; the next one cannot.
for key in 35 36 37; do
  [ -s "$WORK/program.status" ] && break
  send "$key"
  sleep 0.3
done
wait_until exited || fail "SIGPIPE: the program did not end"
[ "$(cat "$WORK/program.status")" = $((128 + $(kill -l PIPE))) ] ||
  fail "the program ended with status $(cat "$WORK/program.status"), not by SIGPIPE"
cmp -s "$WORK/stty.before" "$WORK/stty.after" ||
  fail "SIGPIPE: terminal settings before $(cat "$WORK/stty.before"), after $(cat "$WORK/stty.after")"

# --- a stop, then fg in an interactive shell ---
# bash puts its own settings on the terminal when a job stops, and draws its
# notice and prompt over the program's screen.
for stop in STOP TSTP; do
  start_cmd 80 25 "exec env PS1='$ ' ENV= bash --norc --noprofile -i"
  wait_until eval 'pane_text | grep -q "^\\$"' || fail "$stop: no shell prompt"
  send_text "TERM=xterm-256color LC_ALL=$PANE_LOCALE '$MORVANTE'"
  send 0d
  expect_screen "" "$stop: start-up in the shell"
  send_text "5"
  send 0d
  send_text "7"
  expect_screen "5<Enter>7" "$stop: the stack before the stop"
  tty=$(pane_tty)
  running=$(stty -F "$tty" -g)
  pid=$(pgrep -P "$(program_pid)")
  kill -s "$stop" "$pid"
  wait_until eval 'pane_text | grep -q Stopped' || { pane_text >&2; fail "$stop: the shell did not take over"; }
  [ "$(stty -F "$tty" -g)" != "$running" ] || fail "$stop: the shell kept the program's settings; nothing is tested"
  send_text "fg"
  send 0d
  expect_screen "5<Enter>7" "$stop: after fg, the whole screen repainted"
  wait_until eval '[ "$(stty -F "$tty" -g)" = "$running" ]' ||
    fail "$stop: after fg the settings are $(stty -F "$tty" -g), while running they were $running"
  send_text "+"
  expect_screen "5<Enter>7+" "$stop: keys work after fg"
  [ "$(tm display -p -t m '#{alternate_on}#{cursor_flag}')" = 10 ] ||
    fail "$stop: after fg the program should be on the alternate screen with the cursor hidden"
  send 1b
  wait_until eval 'pane_text | grep -q "^Thank you for using MORVANTE\.$"' || fail "$stop: Escape after fg did not end the program"
done
# --- every signal whose default ends the program ---
# The terminal as it was: its settings, the normal screen, the cursor shown.
restored() {
  local what=$1
  wait_until exited || fail "$what: the program did not end"
  cmp -s "$WORK/stty.before" "$WORK/stty.after" ||
    fail "$what: terminal settings before $(cat "$WORK/stty.before"), after $(cat "$WORK/stty.after")"
  [ "$(tm display -p -t m '#{alternate_on}#{cursor_flag}')" = 01 ] ||
    fail "$what: still on the alternate screen or the cursor hidden"
}
for sig in USR1 USR2 ALRM VTALRM PROF XCPU XFSZ SYS TRAP STKFLT PWR IO TERM HUP RTMIN RTMAX; do
  start_cmd 80 25 "ulimit -c 0; $(program_cmd xterm-256color)"
  expect_screen "" "$sig: start-up"
  kill -s "$sig" "$(program_pid)"
  restored "$sig"
  [ "$(exit_status)" = $((128 + $(kill -l "$sig"))) ] || fail "$sig: exit status $(exit_status)"
done

# --- keys on their way and the paste marks, after SIGUSR1 ---
# Typed while the program was stopped, the keys wait in the terminal; the shell
# that follows must get none of them, and a paste without the paste marks.
start_cmd 80 25 "ulimit -c 0; $(program_cmd xterm-256color | sed 's/^exec //'); \
  bash -c 'IFS= read -r -t 5 line; printf %s \"\$line\" >\"\$0\"' '$WORK/shell.read'"
expect_screen "" "pending: start-up"
pid=$(pgrep -P "$(program_pid)")
kill -STOP "$pid"
send_text "echo INJECTED"
send 0d
kill -USR1 "$pid"
kill -CONT "$pid"
printf 'AFTER\n' >"$WORK/paste"
wait_until eval '! kill -0 "$pid" 2>/dev/null' || fail "pending: the program did not end"
sleep 0.2
tm load-buffer -b after "$WORK/paste"
tm paste-buffer -p -b after -t m
restored "pending"
[ "$(cat "$WORK/shell.read")" = AFTER ] ||
  fail "pending: the shell read '$(od -c "$WORK/shell.read" | head -3)', not the paste alone"

# --- writing past a file-size limit: SIGXFSZ from the kernel ---
start_cmd 80 25 "ulimit -c 0; ulimit -f 0; $(program_cmd xterm-256color) 2>/dev/null >'$WORK/out'"
restored "file-size limit"

# --- a stack overflow once the terminal is set up ---
if [ -n "$UNIT_TESTS" ]; then
  start_cmd 80 25 "ulimit -c 0; exec env TERM=xterm-256color MORVANTE_OVERFLOW_IN_PANE=1 \
    '$UNIT_TESTS' --gtest_filter=TerminalRestoreInAPane.StackOverflowOnARealTerminal 2>/dev/null"
  wait_until eval '[ "$(tm display -p -t m "#{alternate_on}")" = 1 ]' || fail "overflow: the terminal was not set up"
  send_text "x"
  restored "stack overflow"
fi
echo "signals test passed"
