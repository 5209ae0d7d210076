#!/usr/bin/env bash
# CPU the game uses in a real window while nothing on screen moves: the pause panel over a
# paused board, then the question the back key asks during a game. Each is measured over
# SECONDS (default 20) from the kernel's account of the process, on a private virtual display.
#   bench/idle_window_cpu.sh [SECONDS]       (from the project's root, after a build)
set -euo pipefail
seconds=${1:-20}
exe=${QUORVEL_EXE:-build/quorvel}
shots=${QUORVEL_SHOTS:-}
for tool in Xvfb xdotool; do command -v $tool >/dev/null || { echo "$tool is missing" >&2; exit 2; }; done
work=$(mktemp -d /tmp/quorvel-idle.XXXXXX)
exec 3<> >(:)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
read -r display <&3
export DISPLAY=:$display
"$exe" --writable-path "$work" --seed 3 --log "$work/log" --no-ads >/dev/null 2>${QUORVEL_STDERR:-/dev/null} & game=$!
cleanup() { kill $game 2>/dev/null || true; wait $game 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
wait_for() { for _ in $(seq 300); do grep -q "$1" "$work/log" 2>/dev/null && return 0; sleep 0.1; done; echo "never logged: $1" >&2; exit 1; }
wait_for 'updateByAction 1002 '
wid=$(xdotool search --name '^Quorvel$' | head -1)
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
ticks() { awk '{ print $14 + $15 }' /proc/$game/stat; }
measure() {  # label
  sleep 2  # let what the last input started (a panel sliding in) come to rest
  [ -n "$shots" ] && import -window root -crop 1280x720+0+0 +repage "$shots/$1.png"
  local before after hz; hz=$(getconf CLK_TCK); before=$(ticks); sleep "$seconds"; after=$(ticks)
  awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" -v l="$1" \
    'BEGIN { printf "%-28s %6.2f %% of one core over %d s\n", l, 100 * t / hz / s, s }'
}
xdotool windowmove "$wid" 0 0
sleep 1                          # the start screen fades in
click 330 387                    # CLASSIC
wait_for 'initLogic(): init'
sleep 3                          # the pieces fly in
click 56 35                      # pause
measure "pause panel over the board"
xdotool key --window "$wid" Escape   # back from the panel: playing again
sleep 1
xdotool key --window "$wid" Escape   # the back key's question whether to quit the game
measure "quit question over the board"
