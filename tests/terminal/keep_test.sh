#!/usr/bin/env bash
# Continuous memory in a real terminal: morvante --keep, a few keys and Escape;
# the next --keep run shows the same screen, and one killed with SIGKILL leaves
# the state of its last key. A bad state file is named after the exit.
# Usage: keep_test.sh PATH_TO_MORVANTE PATH_TO_MORVANTE_REPLAY
. "$(dirname "$0")/lib.sh"

STATE_HOME="$WORK/state"
# start_keeping: the program with --keep in a fresh window "m", the state under
# $STATE_HOME; its standard error goes to the pane, after the closing notice.
start_keeping() {
  tm kill-session -t m 2>/dev/null || true
  rm -f "$WORK/pid"
  tm new-session -d -s m -x 80 -y 25 \
    "sh -c 'echo \$\$ >\"$WORK/pid\"; exec env TERM=xterm-256color LC_ALL=C.UTF-8 XDG_STATE_HOME=\"$STATE_HOME\" \"$MORVANTE\" --keep'; sleep 60"
}

# Lines the terminal wrapped are joined again.
pane_has() { tm capture-pane -p -J -t m | grep -qF -- "$1"; }

keys='12.5<Enter>4*<Up><Up><F3>'
start_keeping
expect_screen "" "the first --keep run starts as usual"
tm send-keys -t m 12.5 Enter 4 '*' Up Up F3
expect_screen "$keys" "the keys of the first run"
tm send-keys -t m Escape
wait_until pane_has 'are kept: --keep starts from them again' || fail "no closing notice of a kept run"
[ "$(stat -c %a "$STATE_HOME/morvante")" = 700 ] || fail "the state folder is not 0700"
[ "$(stat -c %a "$STATE_HOME/morvante/state")" = 600 ] || fail "the state file is not 0600"

start_keeping
expect_screen "$keys" "the second run shows what the first left"

# Killed outright after one more key: that key's state is what the next run finds.
tm send-keys -t m 7 '+'
expect_screen "$keys"'7+' "the key before the kill"
kill -KILL "$(cat "$WORK/pid")"
start_keeping
expect_screen "$keys"'7+' "the run after the kill"
tm send-keys -t m Escape

# A bad file: one line after the closing notice, the file kept aside.
printf 'morvante state 1\nX "nonsense"\n' >"$STATE_HOME/morvante/state"
start_keeping
expect_screen "" "a bad state file: the usual start-up"
tm send-keys -t m Escape
wait_until pane_has "state $STATE_HOME/morvante/state line 2: X is not a register text; moved to" ||
  { pane_text >&2; fail "no line about the bad file after the exit"; }
grep -q nonsense "$STATE_HOME/morvante/state.bad" || fail "the bad file was not kept"
echo "keep test passed"
