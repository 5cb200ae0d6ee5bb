#!/usr/bin/env bash
# The Windows build's tests under Wine, in a fresh Wine prefix of their own:
# the unit tests; the golden vectors and key sessions, byte for byte as the
# native build prints them (build/test, or the folder given, built there if
# missing); the replay tool against the native one on a table of key scripts;
# the zip unpacked and run; and morvante.exe in Wine's console in tmux.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
native=${1:-build/test}
morvante_need_packages wine wine64 tmux unzip python3
started=$SECONDS
elapsed() { echo "($((SECONDS - started)) s)"; }
bash scripts/windows.sh --tests >/dev/null
[ -f "$native/build.ninja" ] || cmake -S . -B "$native" -G Ninja -DMORVANTE_WERROR=ON >/dev/null
morvante_quietly "$native/windows-tools.log" ninja -C "$native" morvante-replay morvante-sessions morvante-vectors
win=build/windows-cmake
echo "-- built $(elapsed)"

wine=/usr/lib/wine/wine64
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all
# The prefix's wineserver goes with the prefix.
trap '"$(dirname "$wine")/wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT
morvante_quietly "$work/wineboot.log" "$wine" wineboot -i
echo "-- a fresh Wine prefix $(elapsed)"

# Four shards at once: each test that starts the replay tool waits on Wine's
# process start, not on the processor.
shards=4
pids=()
for ((i = 0; i < shards; ++i)); do
  (cd "$win" && GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i "$wine" morvante_tests.exe --gtest_brief=1) \
    >"$work/unit-$i.log" 2>&1 &
  pids+=($!)
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { cat "$work/unit-$i.log" >&2; echo "unit tests under Wine failed (shard $i)" >&2; exit 1; }
done
passed=$(cat "$work"/unit-*.log | awk '$2 == "PASSED" && $3 == "]" { n += $4 } END { print n + 0 }')
echo "-- unit tests under Wine: $passed passed $(elapsed)"

# The same golden vectors and key sessions as natively, byte for byte.
identical=0
for what in "vectors --count 5000" "sessions --count 20000"; do
  set -- $what
  tool=$1
  shift
  "$native/morvante-$tool" "$@" >"$work/$tool.native"
  "$wine" "$win/morvante-$tool.exe" "$@" >"$work/$tool.windows"
  if ! cmp -s "$work/$tool.native" "$work/$tool.windows"; then
    diff "$work/$tool.native" "$work/$tool.windows" | head -20
    echo "$tool: the Windows build differs from the native one" >&2
    exit 1
  fi
  lines=$(wc -l <"$work/$tool.windows")
  echo "-- $tool under Wine: $lines lines identical"
done

# The replay tool itself, from the unpacked zip in the fresh prefix: each
# script's standard output, standard error and exit status as the native tool's.
zip=$(ls build/windows/morvante-*-windows-x86_64.zip)
unzip -q "$zip" -d "$work/unpacked"
unpacked=$(ls -d "$work"/unpacked/morvante-*)
# What a user and the LGPL need beside the programs: the licences, how to
# relink, and a README that carries the manual's keys.
for file in LICENSE.txt README.txt RELINKING.txt licences/gmp/COPYING.LESSERv3.txt licences/gmp/COPYINGv2.txt \
  licences/mpfr/COPYING.LESSER.txt; do
  [ -s "$unpacked/$file" ] || { echo "the zip holds no $file" >&2; exit 1; }
done
for words in 'LOCALAPPDATA%\\morvante\\state' '^KEYS' 'Alt+1 to Alt+8'; do
  grep -q "$words" "$unpacked/README.txt" || { echo "README.txt does not say '$words'" >&2; exit 1; }
done
replays=0
replay_case() {
  local script=$1
  shift
  local status_native=0 status_windows=0
  printf '%s' "$script" | "$native/morvante-replay" "$@" >"$work/r.native" 2>"$work/r.native.err" || status_native=$?
  printf '%s' "$script" | "$wine" "$unpacked/morvante-replay.exe" "$@" >"$work/r.windows" 2>"$work/r.windows.err" ||
    status_windows=$?
  if ! cmp -s "$work/r.native" "$work/r.windows" || ! cmp -s "$work/r.native.err" "$work/r.windows.err" ||
    [ "$status_native" != "$status_windows" ]; then
    diff "$work/r.native" "$work/r.windows" | head -10
    diff "$work/r.native.err" "$work/r.windows.err" | head -10
    echo "morvante-replay.exe $* differs from the native tool on '$script' (status $status_native, $status_windows)" >&2
    exit 1
  fi
  replays=$((replays + 1))
}
while IFS= read -r line; do
  replay_case "$line" --colours
  replay_case "$line" --rows 24
done <<'SCRIPTS'

2<Enter>3<F5>
1<Enter>0/x
H
H<Esc><Esc>
12.5E<F4>3<Enter><Up><F2>4<Up><F1><Down><Down><F3>
<paste>-1.5E-3</paste><Enter><paste>abc</paste>
9<Up><Up><Up><Up><F3><Up><F1>uuU
1<Enter>2<Enter>3<Enter>4SRrDcC<F8><F7><F6>
<Alt-a><Ctrl-l><Tab><Home><End><PgUp><PgDn><Ins><Del><F9><F10><F11><F12>
1E400<Enter>1E-400*
<Esc>
SCRIPTS
replay_case "<NoSuchKey>"
replay_case "" --rows 23
replay_case "" --help
replay_case "" --version
replay_case "" --no-such-option
# --keep in files of each tool's own: the same output, messages, status and
# state file; a script with a bad key is refused before the state is touched.
keep_case() {
  local script=$1 status_native=0 status_windows=0
  printf '%s' "$script" | "$native/morvante-replay" --keep="$work/state.native" >"$work/r.native" \
    2>"$work/r.native.err" || status_native=$?
  printf '%s' "$script" | "$wine" "$unpacked/morvante-replay.exe" --keep="$work/state.windows" >"$work/r.windows" \
    2>"$work/r.windows.err" || status_windows=$?
  cmp -s "$work/r.native" "$work/r.windows" && cmp -s "$work/r.native.err" "$work/r.windows.err" &&
    [ "$status_native" = "$status_windows" ] && cmp -s "$work/state.native" "$work/state.windows" ||
    { echo "morvante-replay.exe --keep differs from the native tool on '$script'" >&2; exit 1; }
  replays=$((replays + 1))
}
keep_case "7<Enter>1.5<Up><F3>"
keep_case "<F5>"
cp "$work/state.windows" "$work/state.before"
keep_case "9<Enter><bogus>"
grep -q 'unknown key name <bogus>' "$work/r.windows.err" && cmp -s "$work/state.before" "$work/state.windows" ||
  { echo "morvante-replay.exe --keep ran a script with a bad key: $(cat "$work/r.windows.err")" >&2; exit 1; }
echo "-- morvante-replay.exe from the zip: $replays runs identical to the native tool's"
# The console program from the zip, as a user meets it before it draws.
"$wine" "$unpacked/morvante.exe" --version | grep -q '^morvante 1' || { echo "morvante.exe --version" >&2; exit 1; }
"$wine" "$unpacked/morvante.exe" --help | grep -q 'LOCALAPPDATA' || { echo "morvante.exe --help" >&2; exit 1; }
status=0
"$wine" "$unpacked/morvante.exe" </dev/null 2>"$work/not-a-console" >/dev/null || status=$?
[ "$status" = 1 ] && grep -q 'not a console' "$work/not-a-console" ||
  { echo "morvante.exe without a console: status $status, $(cat "$work/not-a-console")" >&2; exit 1; }
echo "-- morvante.exe from the zip: --version, --help, and the message without a console $(elapsed)"

# The probe that reads the console's settings runs beside the program.
cp "$win/morvante-console-modes.exe" "$unpacked/"
bash tests/windows/console_test.sh "$unpacked" "$native/morvante-replay"
echo "-- Windows stage done $(elapsed)"
