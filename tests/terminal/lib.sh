# Shared by the real-terminal tests: the program in a pane of a private tmux
# server, reading the pane, and comparing it with the replay tool's output.
# Sourced as: . lib.sh <path-to-morvante> <path-to-morvante-replay> [<path-to-the-unit-tests>]
set -euo pipefail

command -v tmux >/dev/null || { echo "tmux is not installed" >&2; exit 1; }
MORVANTE=$(realpath "$1")
REPLAY=$(realpath "$2")
UNIT_TESTS=${3:+$(realpath "$3")}
SOCKET="morvante-$(basename "$0" .sh)-$$"
WORK=$(mktemp -d)
# Every pane runs in a UTF-8 locale, unless a test asks otherwise, and with the
# PATH of the test unless PANE_PATH is set.
PANE_LOCALE=C.UTF-8
PANE_PATH=$PATH

cleanup() {
  tmux -L "$SOCKET" kill-server 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

cat >"$WORK/tmux.conf" <<'CONF'
set -g status off
set -g remain-on-exit on
set -sg escape-time 0
# A fresh window replaces the last one: with the server kept alive, the next
# new-session cannot meet a server still shutting down after its last session.
set -s exit-empty off
CONF

tm() { tmux -L "$SOCKET" -f "$WORK/tmux.conf" "$@"; }

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# start TERM [COLS ROWS]: the program in a fresh window "m". The pane's terminal
# settings are recorded before and after the run, and the exit status.
start() {
  local term=$1 cols=${2:-80} rows=${3:-25}
  tm kill-session -t m 2>/dev/null || true
  rm -f "$WORK"/stty.before "$WORK"/stty.after "$WORK"/status "$WORK"/pid
  tm new-session -d -s m -x "$cols" -y "$rows" \
    "stty -g >'$WORK/stty.before'; sh -c 'echo \$\$ >\"$WORK/pid\"; exec env TERM=$term LC_ALL=$PANE_LOCALE PATH=\"$PANE_PATH\" \"$MORVANTE\"'; echo \$? >'$WORK/status'; stty -g >'$WORK/stty.after'; sleep 60"
}

# The pane's text, trailing blanks and blank lines dropped.
normalise() { sed 's/ *$//' | awk '{ line[NR] = $0; if ($0 != "") last = NR } END { for (i = 1; i <= last; i++) print line[i] }'; }
pane_text() { tm capture-pane -p -t m | normalise; }

# The screen the replay tool shows after the key script $1, in a window of
# REPLAY_ROWS rows (24 for the short-window layout).
REPLAY_ROWS=25
replay_text() { printf '%s' "$1" | "$REPLAY" --rows "$REPLAY_ROWS" | head -n "$REPLAY_ROWS" | normalise; }
replay_colours() {
  printf '%s' "$1" | "$REPLAY" --colours --rows "$REPLAY_ROWS" | sed -n "$((REPLAY_ROWS + 1)),$((2 * REPLAY_ROWS))p"
}

# How long a poll waits before it gives up, in seconds. A pass takes a fraction
# of it; the margin is for a machine loaded by a parallel test run, where a pane
# may take seconds to show what the program drew.
POLL_SECONDS=20

# wait_for_screen FILE [what]: polls the pane until its text is FILE's.
wait_for_screen() {
  local expected=$1 what=${2:-screen}
  for _ in $(seq 1 $((POLL_SECONDS * 20))); do
    pane_text >"$WORK/got"
    cmp -s "$WORK/got" "$expected" && return 0
    sleep 0.05
  done
  diff "$expected" "$WORK/got" >&2 || true
  fail "$what: the pane does not show the expected screen"
}

# expect_screen SCRIPT [what]: the pane shows what the replay shows after SCRIPT.
expect_screen() {
  replay_text "$1" >"$WORK/expected"
  wait_for_screen "$WORK/expected" "${2:-$1}"
}

# expect_screen_at SCRIPT TOP LEFT [what]: the replay's screen after SCRIPT
# standing TOP rows down and LEFT columns in, as in a window larger than it.
expect_screen_at() {
  replay_text "$1" | awk -v top="$2" -v left="$3" '
    BEGIN { for (i = 0; i < top; i++) print "" }
    { printf "%s%s\n", ($0 == "" ? "" : sprintf("%" left "s", "")), $0 }' >"$WORK/expected"
  wait_for_screen "$WORK/expected" "${4:-$1}"
}

# wait_until CMD...: polls for up to POLL_SECONDS.
wait_until() {
  for _ in $(seq 1 $((POLL_SECONDS * 20))); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

exited() { [ -s "$WORK/status" ] && [ -s "$WORK/stty.after" ]; }
# Whether process $1 has ended: gone, or a zombie its parent has not reaped yet.
# The state follows the parenthesised name, which may itself hold blanks.
ended() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  [ -z "$stat" ] || [ "$(printf '%s' "${stat##*) }" | cut -d ' ' -f 1)" = Z ]
}
exit_status() { cat "$WORK/status"; }
program_pid() { cat "$WORK/pid"; }

# send HEX...: raw bytes to the program, as the terminal would send them.
send() { tm send-keys -t m -H "$@"; }
hex() { printf '%s' "$1" | od -An -tx1 | tr -s ' \n' ' '; }
send_text() { send $(hex "$1"); }

# The pane's colours as the replay prints them: per cell foreground then
# background, one hex digit each, in PC colour numbers; "." for a blank's
# foreground. tmux leaves out cleared cells at the end of a line, so a line may be
# shorter than 160 digits.
pane_colours() {
  tm capture-pane -p -e -t m | perl -CS -ne '
    BEGIN { @pc = (0, 4, 2, 6, 1, 5, 3, 7); ($fg, $bg, $bold) = (-1, -1, 0); }
    sub pc { my ($t, $default) = @_; return $default if $t < 0; return $t < 8 ? $pc[$t] : 8 + $pc[$t - 8]; }
    chomp; my $out = "";
    for my $part (split /(\e\[[0-9;]*m)/) {
      if ($part =~ /^\e\[([0-9;]*)m$/) {
        my @c = map { $_ eq "" ? 0 : $_ } split /;/, $1; @c = (0) unless @c;
        while (@c) {
          my $c = shift @c;
          if ($c == 0) { ($fg, $bg, $bold) = (-1, -1, 0) }
          elsif ($c == 1) { $bold = 1 } elsif ($c == 22) { $bold = 0 }
          elsif ($c >= 30 && $c <= 37) { $fg = $c - 30 } elsif ($c == 39) { $fg = -1 }
          elsif ($c >= 40 && $c <= 47) { $bg = $c - 40 } elsif ($c == 49) { $bg = -1 }
          elsif ($c >= 90 && $c <= 97) { $fg = $c - 82 } elsif ($c >= 100 && $c <= 107) { $bg = $c - 92 }
          elsif ($c == 38 || $c == 48) {
            my $kind = shift @c;
            if ($kind == 5) { my $v = shift @c; if ($c == 38) { $fg = $v } else { $bg = $v } }
            elsif ($kind == 2) { splice @c, 0, 3 }
          }
        }
        next;
      }
      for my $ch (split //, $part) {
        my $f = pc($fg, 7);
        $f += 8 if $bold && $f < 8;   # an eight-colour terminal shows bright as bold
        # A blank shows no foreground, and the terminal may draw it with any.
        $out .= ($ch eq " " ? "." : sprintf("%x", $f)) . sprintf("%x", pc($bg, 0) & 7);
      }
    }
    print "$out\n";'
}

# expect_colours SCRIPT [MIN]: every cell the pane reports has the replay's
# colours, and at least MIN cells were compared.
expect_colours() { compare_colours pane_colours "$1" "${2:-300}" "colours"; }

# compare_colours READER SCRIPT MIN WHAT: the replay's colours after SCRIPT
# against those READER gives of the pane, fg/bg digit pairs; a blank the pane
# shows as "." matches any foreground.
compare_colours() {
  local reader=$1 script=$2 min=$3 what=$4
  replay_colours "$script" >"$WORK/expected.colours"
  "$reader" >"$WORK/got.colours"
  paste -d ' ' "$WORK/expected.colours" "$WORK/got.colours" | awk -v min="$min" '
    { n = length($2); for (i = 1; i <= n; i += 2) {
        compared++
        want = substr($1, i, 2); got = substr($2, i, 2)
        if (substr(got, 1, 1) == ".") want = "." substr(want, 2, 1)
        if (want != got) {
          printf "row %d col %d: expected fg/bg %s, pane has %s\n", NR, (i + 1) / 2, want, got
          bad++; if (bad > 10) exit 1
        } } }
    END { if (bad) exit 1; if (compared / 2 < min) { print "only " compared / 2 " cells compared"; exit 1 } }' >&2 ||
    fail "$what after '$script' differ from the replay"
}

# start_cmd COLS ROWS COMMAND: like start, but the pane runs the shell text
# COMMAND (which execs the program, or a shell that runs it) in place of the plain
# program, so that a test can set up the terminal first or run it under a shell.
start_cmd() {
  local cols=$1 rows=$2 cmd=$3
  tm kill-session -t m 2>/dev/null || true
  rm -f "$WORK"/stty.before "$WORK"/stty.after "$WORK"/status "$WORK"/pid
  printf '%s\n' "echo \$\$ >'$WORK/pid'" "$cmd" >"$WORK/run.sh"
  tm new-session -d -s m -x "$cols" -y "$rows" \
    "stty -g >'$WORK/stty.before'; sh '$WORK/run.sh'; echo \$? >'$WORK/status'; stty -g >'$WORK/stty.after'; sleep 60"
}

# The program run the usual way, for start_cmd: "$(program_cmd TERM [VAR=VALUE...])".
program_cmd() {
  local term=$1
  shift
  printf "exec env TERM='%s' LC_ALL=%s %s '%s'" "$term" "$PANE_LOCALE" "$*" "$MORVANTE"
}

pane_tty() { tm display -p -t m '#{pane_tty}'; }
# Bytes typed into the pane that no one has read yet.
pane_input_queued() {
  python3 -c 'import fcntl, os, struct, sys, termios
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
print(struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0" * 4))[0])' "$(pane_tty)"
}
# The pane shows the normal screen and the cursor, as a program leaves it that
# has restored the terminal; tmux reads what the program wrote in its own time.
screen_restored() { [ "$(tm display -p -t m '#{alternate_on}#{cursor_flag}')" = 01 ]; }
# The pane text joined into one line, for messages that wrap.
pane_line() { pane_text | tr '\n' ' '; }

# Resident memory of the program, in kB.
program_rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$(program_pid)/status"; }

# The pane's colours as pane_colours gives them, for a direct-colour terminal:
# each 24-bit colour is turned back into its PC colour number by the standard PC
# palette, "?" for any other. Palette black may come as the terminal's colour 0,
# which the direct-colour terminfo entries send for values below 8.
pane_rgb_colours() {
  tm capture-pane -p -e -t m | perl -CS -ne '
    BEGIN {
      my @rgb = qw(000000 0000aa 00aa00 00aaaa aa0000 aa00aa aa5500 aaaaaa
                   555555 5555ff 55ff55 55ffff ff5555 ff55ff ffff55 ffffff);
      %pc = map { $rgb[$_] => sprintf("%x", $_) } 0 .. 15;
      ($fg, $bg) = ("aaaaaa", "000000");
    }
    chomp; my $out = "";
    for my $part (split /(\e\[[0-9;]*m)/) {
      if ($part =~ /^\e\[([0-9;]*)m$/) {
        my @c = map { $_ eq "" ? 0 : $_ } split /;/, $1; @c = (0) unless @c;
        while (@c) {
          my $c = shift @c;
          if ($c == 0) { ($fg, $bg) = ("aaaaaa", "000000") }
          elsif ($c == 30) { $fg = "000000" } elsif ($c == 40) { $bg = "000000" }
          elsif ($c == 39) { $fg = "aaaaaa" } elsif ($c == 49) { $bg = "000000" }
          elsif (($c >= 31 && $c <= 37) || ($c >= 90 && $c <= 97)) { $fg = "ansi$c" }
          elsif (($c >= 41 && $c <= 47) || ($c >= 100 && $c <= 107)) { $bg = "ansi$c" }
          elsif ($c == 38 || $c == 48) {
            my $kind = shift @c; my $v;
            if ($kind == 2) { $v = sprintf "%02x%02x%02x", splice @c, 0, 3 } else { $v = "index" . shift @c }
            if ($c == 38) { $fg = $v } else { $bg = $v }
          }
        }
        next;
      }
      for my $ch (split //, $part) {
        my $f = $pc{$fg} // "?"; my $b = $pc{$bg} // "?";
        $b = "?" if $b ne "?" && hex($b) > 7;
        $out .= ($ch eq " " ? "." : $f) . $b;
      }
    }
    print "$out\n";'
}

# expect_rgb_colours SCRIPT [MIN]: expect_colours for a direct-colour terminal.
expect_rgb_colours() { compare_colours pane_rgb_colours "$1" "${2:-300}" "RGB colours"; }

# The pane's attributes per cell: "." a blank, else "n" plain, "b" bold,
# "r" reverse, "R" reverse and bold. For terminals shown without colours.
pane_attributes() {
  tm capture-pane -p -e -t m | perl -CS -ne '
    chomp; my $out = ""; my ($bold, $rev) = (0, 0);
    for my $part (split /(\e\[[0-9;]*m)/) {
      if ($part =~ /^\e\[([0-9;]*)m$/) {
        my @c = map { $_ eq "" ? 0 : $_ } split /;/, $1; @c = (0) unless @c;
        for my $c (@c) {
          if ($c == 0) { ($bold, $rev) = (0, 0) } elsif ($c == 1) { $bold = 1 } elsif ($c == 22) { $bold = 0 }
          elsif ($c == 7) { $rev = 1 } elsif ($c == 27) { $rev = 0 }
        }
        next;
      }
      for my $ch (split //, $part) {
        $out .= $ch eq " " && !$rev ? "." : ("n", "b", "r", "R")[$bold + 2 * $rev];
      }
    }
    $out =~ s/\.+$//;
    print "$out\n";'
}

# Whether the pane shows any colour other than the terminal's defaults.
pane_has_colour() { tm capture-pane -p -e -t m | grep -Eq $'\e\\[([0-9;]*;)?(3[0-8]|4[0-8]|9[0-7]|10[0-7])[;m]'; }

# expect_attributes SCRIPT: without colours, every cell the pane reports is
# reverse where the replay has a light grey background and bold where it has a
# bright foreground; a blank may show as "." when it is not reversed.
expect_attributes() {
  local script=$1 min=${2:-300}
  replay_colours "$script" >"$WORK/expected.colours"
  pane_attributes >"$WORK/got.attributes"
  paste -d ' ' "$WORK/expected.colours" "$WORK/got.attributes" | awk -v min="$min" '
    { n = length($2); for (c = 1; c <= n; c++) {
        fg = index("0123456789abcdef", substr($1, 2 * c - 1, 1)) - 1
        bg = substr($1, 2 * c, 1)
        want = substr("nbrR", 1 + (fg >= 8) + 2 * (bg == "7"), 1); got = substr($2, c, 1)
        compared++
        if (got == "." ? bg == "7" : want != got) {
          printf "row %d col %d: expected %s, pane has %s\n", NR, c, want, got
          bad++; if (bad > 10) exit 1
        } } }
    END { if (bad) exit 1; if (compared < min) { print "only " compared " cells compared"; exit 1 } }' >&2 ||
    fail "attributes after '$script' are not the monochrome look of the replay's colours"
}
