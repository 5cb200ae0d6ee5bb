#!/usr/bin/env bash
# Signals from the shell: every signal that ends the program and a stack
# overflow leave the terminal as it was. After SIGSTOP, SIGTSTP or Ctrl+Z the
# shell has its own settings back, and after fg the program has its own and
# repaints the whole screen; where no stop can be had, Ctrl+Z and SIGTSTP change
# nothing.
. "$(dirname "$0")/lib.sh"

# ended PID: the process has ended. A zombie has: all that is left of it is its
# parent's wait, which a loaded machine may put off for a long while.
ended() { ! kill -0 "$1" 2>/dev/null || [ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" = Z ]; }

# --- a stop, then fg in an interactive shell ---
# bash puts its own settings on the terminal when a job stops, and draws its
# notice and prompt over the program's screen. The stop comes from SIGSTOP, which
# cannot be caught, from SIGTSTP, or from Ctrl+Z, which raw mode leaves to us.
for stop in STOP TSTP ctrl-z; do
  start_cmd 80 25 "exec env PS1='$ ' ENV= bash --norc --noprofile -i"
  wait_until eval 'pane_text | grep -q "^\\$"' || fail "$stop: no shell prompt"
  shell_modes=$(stty -F "$(pane_tty)" -g)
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
  if [ "$stop" = ctrl-z ]; then send 1a; else kill -s "$stop" "$pid"; fi
  wait_until eval 'pane_text | grep -q Stopped' || { pane_text >&2; fail "$stop: the shell did not take over"; }
  [ "$shell_modes" != "$running" ] || fail "$stop: the shell's settings are the program's; nothing is tested"
  wait_until eval '[ "$(stty -F "$tty" -g)" = "$shell_modes" ]' ||
    fail "$stop: at the prompt the settings are $(stty -F "$tty" -g), the shell's own were $shell_modes"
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
# --- a signal that ends the program, sent while it is stopped ---
# kill %1 sends it with a continue. The terminal is the shell's by then: the
# program must end at once, not stop again on touching it, and leave the
# shell's settings and screen as they are.
for sig in TERM HUP; do
  start_cmd 80 25 "exec env PS1='$ ' ENV= bash --norc --noprofile -i"
  wait_until eval 'pane_text | grep -q "^\\$"' || fail "$sig while stopped: no shell prompt"
  send_text "TERM=xterm-256color LC_ALL=$PANE_LOCALE '$MORVANTE'"
  send 0d
  expect_screen "" "$sig while stopped: start-up"
  pid=$(pgrep -P "$(program_pid)")
  send 1a
  wait_until eval 'pane_text | grep -q Stopped' || { pane_text >&2; fail "$sig while stopped: Ctrl+Z did not stop it"; }
  tty=$(pane_tty)
  shell_modes=$(stty -F "$tty" -g)
  send_text "kill -$sig %1"
  send 0d
  wait_until ended "$pid" ||
    fail "$sig while stopped: the program did not end, its state is $(awk '{ print $3 }' "/proc/$pid/stat")"
  send_text "echo shell-goes-on"
  send 0d
  wait_until eval 'pane_text | grep -q "^shell-goes-on$"' || { pane_text >&2; fail "$sig while stopped: the shell did not go on"; }
  [ "$(stty -F "$tty" -g)" = "$shell_modes" ] ||
    fail "$sig while stopped: the settings are $(stty -F "$tty" -g), the shell's were $shell_modes"
  screen_restored || fail "$sig while stopped: the shell's screen is not the normal one"
done

# --- Ctrl+Z with the program started by a script ---
# The script is the job the shell waits for: it must stop with the program, as
# it would at the terminal's own Ctrl+Z, and go on after it once fg continues both.
start_cmd 80 25 "exec env PS1='$ ' ENV= bash --norc --noprofile -i"
wait_until eval 'pane_text | grep -q "^\\$"' || fail "script: no shell prompt"
send_text "bash -c \"TERM=xterm-256color LC_ALL=$PANE_LOCALE '$MORVANTE'; echo script-went-on\""
send 0d
expect_screen "" "script: start-up"
send_text "42"
expect_screen "42" "script: the stack before Ctrl+Z"
send 1a
wait_until eval 'pane_text | grep -q Stopped' || { pane_text >&2; fail "script: Ctrl+Z did not stop the job"; }
send_text "fg"
send 0d
expect_screen "42" "script: after fg"
send 1b
wait_until eval 'pane_text | grep -q "^script-went-on$"' || { pane_text >&2; fail "script: it did not go on after the program"; }

# --- where no stop can be had, Ctrl+Z and SIGTSTP change nothing ---
# A stop the kernel would drop (the program leads its session, as under
# `tmux new morvante`) or SIGTSTP ignored from the start: the screen, the raw
# modes and the keys all stay as they were.
unstoppable() {
  local what=$1 pid=$2
  expect_screen "" "$what: start-up"
  send_text "5"
  send 0d
  send_text "7"
  expect_screen "5<Enter>7" "$what: the stack"
  local running
  running=$(stty -F "$(pane_tty)" -g)
  send 1a
  kill -TSTP "$pid"
  sleep 0.3
  # The key after them shows that both were handled, however slowly; the checks
  # then hold for what they did.
  send_text "+"
  expect_screen "5<Enter>7+" "$what: keys after Ctrl+Z and SIGTSTP"
  [ "$(awk '{ print $3 }' "/proc/$pid/stat")" != T ] || fail "$what: the program was stopped"
  [ "$(stty -F "$(pane_tty)" -g)" = "$running" ] || fail "$what: the terminal settings changed"
  [ "$(tm display -p -t m '#{alternate_on}#{cursor_flag}')" = 10 ] || fail "$what: the screen was left"
  send 1b
}
tm kill-session -t m 2>/dev/null || true
tm new-session -d -s m -x 80 -y 25 "exec env TERM=xterm-256color LC_ALL=$PANE_LOCALE '$MORVANTE'"
pid=$(tm display -p -t m '#{pane_pid}')
[ "$(ps -o sid= -p "$pid" | tr -d ' ')" = "$pid" ] || fail "the pane's program does not lead its session"
unstoppable "a session leader" "$pid"
wait_until eval '[ "$(tm display -p -t m "#{pane_dead}")" = 1 ]' || fail "session leader: Escape did not end it"

start_cmd 80 25 "exec env PS1='$ ' ENV= bash --norc --noprofile -i"
wait_until eval 'pane_text | grep -q "^\\$"' || fail "SIGTSTP ignored: no shell prompt"
send_text "bash -c \"trap '' TSTP; exec env TERM=xterm-256color LC_ALL=$PANE_LOCALE '$MORVANTE'\""
send 0d
wait_until eval 'pgrep -P "$(program_pid)" >/dev/null' || fail "SIGTSTP ignored: the program did not start"
unstoppable "SIGTSTP ignored" "$(pgrep -P "$(program_pid)")"
wait_until eval 'pane_text | grep -q "^Thank you for using MORVANTE\.$"' || fail "SIGTSTP ignored: Escape did not end it"

# --- every signal whose default ends the program ---
# The terminal as it was: its settings, the normal screen, the cursor shown.
restored() {
  local what=$1
  wait_until exited || fail "$what: the program did not end"
  cmp -s "$WORK/stty.before" "$WORK/stty.after" ||
    fail "$what: terminal settings before $(cat "$WORK/stty.before"), after $(cat "$WORK/stty.after")"
  wait_until screen_restored || fail "$what: still on the alternate screen or the cursor hidden"
}
for sig in USR1 USR2 ALRM VTALRM PROF XCPU XFSZ SYS TRAP STKFLT PWR IO TERM HUP RTMIN RTMAX; do
  start_cmd 80 25 "ulimit -c 0; $(program_cmd xterm-256color)"
  expect_screen "" "$sig: start-up"
  kill -s "$sig" "$(program_pid)"
  restored "$sig"
  [ "$(exit_status)" = $((128 + $(kill -l "$sig"))) ] || fail "$sig: exit status $(exit_status)"
done

# --- a terminal that stops reading ---
# A pty whose master is never read once the first screen is in, its output
# queue filled to the brim, and a key that makes the program draw into it: the
# ending signals must still end the program, by the signal, with the terminal's
# settings restored, however long the terminal stays frozen.
cat >"$WORK/frozen.py" <<'PY'
import errno, fcntl, os, select, signal, struct, sys, termios, time
program, name = sys.argv[1], sys.argv[2]
sig = getattr(signal, "SIG" + name)
def fail(what):
    print("FAIL: SIG%s on a frozen terminal: %s" % (name, what), file=sys.stderr)
    sys.exit(1)
master, slave = os.openpty()
fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
before = termios.tcgetattr(slave)
pid = os.fork()
if pid == 0:
    os.close(master)
    os.setsid()
    fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
    for fd in (0, 1, 2):
        os.dup2(slave, fd)
    os.execve(program, [program], dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8"))
seen = b""
give_up = time.monotonic() + 20
while b"Esc=exit" not in seen:
    if time.monotonic() > give_up:
        fail("no first screen")
    if select.select([master], [], [], 0.5)[0]:
        seen += os.read(master, 65536)
tty = os.open(os.ttyname(slave), os.O_RDWR | os.O_NONBLOCK | os.O_NOCTTY)
filled = 0
for chunk in (4096, 1):
    while True:
        try:
            filled += os.write(tty, b"x" * chunk)
        except BlockingIOError:
            break
queued = lambda: struct.unpack("i", fcntl.ioctl(tty, termios.FIONREAD, b"\0" * 4))[0]
os.write(master, b"5")
while queued() > 0 and time.monotonic() < give_up:
    select.select([], [], [], 0.01)
os.kill(pid, sig)
while time.monotonic() < give_up:
    done, status = os.waitpid(pid, os.WNOHANG)
    if done:
        break
    select.select([], [], [], 0.01)
else:
    os.kill(pid, signal.SIGKILL)
    fail("the program did not end (output queue of %d bytes unread)" % filled)
if not os.WIFSIGNALED(status) or os.WTERMSIG(status) != sig:
    fail("it ended with status %#x, not by the signal" % status)
after = termios.tcgetattr(tty)
if after[:4] != before[:4]:
    fail("the settings were not restored: %s, before %s" % (after[:4], before[:4]))
PY
for sig in TERM HUP INT; do
  python3 "$WORK/frozen.py" "$MORVANTE" "$sig" || exit 1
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
# tmux hands keys to the terminal in its own time: they must be waiting there
# before the signal, or the shell would get them for no fault of the program's.
wait_until eval '[ "$(pane_input_queued)" -ge 14 ]' || fail "pending: the keys did not reach the terminal"
kill -USR1 "$pid"
kill -CONT "$pid"
printf 'AFTER\n' >"$WORK/paste"
wait_until ended "$pid" || fail "pending: the program did not end"
# Pasted before tmux has read that paste marks are off, the paste would come
# with them; they go off before the screen is left.
wait_until screen_restored || fail "pending: the screen was not restored"
tm load-buffer -b after "$WORK/paste"
tm paste-buffer -p -b after -t m
restored "pending"
[ "$(cat "$WORK/shell.read")" = AFTER ] ||
  fail "pending: the shell read '$(od -c "$WORK/shell.read" | head -3)', not the paste alone"

# --- a stack overflow once the terminal is set up ---
if [ -n "$UNIT_TESTS" ]; then
  start_cmd 80 25 "ulimit -c 0; exec env TERM=xterm-256color MORVANTE_OVERFLOW_IN_PANE=1 \
    '$UNIT_TESTS' --gtest_filter=TerminalRestoreInAPane.StackOverflowOnARealTerminal 2>/dev/null"
  wait_until eval '[ "$(tm display -p -t m "#{alternate_on}")" = 1 ]' || fail "overflow: the terminal was not set up"
  send_text "x"
  restored "stack overflow"
fi
echo "signals test passed"
