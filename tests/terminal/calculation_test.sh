#!/usr/bin/env bash
# A short calculation with the function keys in a real terminal: the screen tmux
# shows must be the replay tool's screen for the same keys, and Escape must leave
# the closing notice and exit status 0.
# Usage: calculation_test.sh PATH_TO_MORVANTE PATH_TO_MORVANTE_REPLAY
set -euo pipefail
program=$1
replay=$2
work=$(mktemp -d)
socket="morvante-calc-$$"
tmx() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() { tmx kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits until the pane shows the given text, or fails after twenty seconds: a
# pass takes a fraction of that, the rest is for a machine loaded by a parallel
# test run.
wait_for() {
  for _ in $(seq 400); do
    tmx capture-pane -p -t calc 2>/dev/null | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  tmx capture-pane -p -t calc >&2 || true
  fail "the screen never showed: $1"
}

export LANG=C.UTF-8 LC_ALL=C.UTF-8
tmx new-session -d -s calc -x 80 -y 25 \
  "env TERM=xterm-256color '$program'; echo \"exit status \$?\" > '$work/status'; sleep 30"
wait_for "Shortcuts:"

# 2 Enter 3 F5, then 7 F7 and the bar two rows up: 35 in X.
tmx send-keys -t calc 2 Enter 3 F5
wait_for "│ 5 "
tmx send-keys -t calc 7 F7 Up Up
wait_for "│ 35 "
# The bar's moves may be drawn after X: the screen is polled until it is whole.
printf '2<Enter>3<F5>7<F7><Up><Up>' | "$replay" | head -25 | sed 's/ *$//' > "$work/expected"
for _ in $(seq 400); do
  tmx capture-pane -p -t calc | sed 's/ *$//' | head -25 > "$work/shown.trimmed"
  cmp -s "$work/expected" "$work/shown.trimmed" && break
  sleep 0.05
done
diff "$work/expected" "$work/shown.trimmed" || fail "the terminal's screen differs from the replay's"

# The bar moved to function row 5 (screen row 13): red background there (SGR 41),
# and none left on row 7 (screen row 15).
tmx capture-pane -p -e -t calc > "$work/colours"
sed -n 13p "$work/colours" | grep -q '41mlstx' || fail "the bar is not on row 5"
if sed -n 15p "$work/colours" | grep -q '41mrol'; then fail "row 7 kept the bar's colours"; fi

tmx send-keys -t calc Escape
for _ in $(seq 400); do [ -s "$work/status" ] && break; sleep 0.05; done
[ "$(cat "$work/status" 2>/dev/null)" = "exit status 0" ] || fail "exit status: $(cat "$work/status" 2>/dev/null)"
tmx capture-pane -p -t calc | grep -qF "Thank you for using MORVANTE." || fail "the closing notice is not on the screen"
echo "calculation in tmux: ok"
