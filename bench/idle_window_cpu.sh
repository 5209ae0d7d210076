#!/usr/bin/env bash
# CPU the game uses in a real window while nothing on screen is asked to change, on every
# screen: the start menu (its mode cards keep their looping animations), the statistics and
# the top panels over it, the game screen with the full board, the pause panel over the board
# and the question the back key asks during a game. Beside them, in the same run, the plain
# SDL program at rest (handling its events 60 times a second) and redrawing its whole board 60
# times a second. Each figure is measured over SECONDS (default 20) from the kernel's account
# of the process, on a private virtual display; QUORVEL_SHOTS=folder keeps a picture of each screen.
#   bench/idle_window_cpu.sh [SECONDS]       (from the project's root, after a build)
set -euo pipefail
seconds=${1:-20}
shots=${QUORVEL_SHOTS:-}
source "$(dirname "$0")/support/window_session.sh"
start_display 1920x1080

for mode in rest redraw; do
  start_plain "--$mode"
  cpu_over "$plain_pid" "$seconds" "plain SDL program, $mode"
  stop_plain
done

start_game
measure() {  # label
  sleep 2  # let what the last input started (a panel sliding in) come to rest
  [ -n "$shots" ] && import -window root -crop 1280x720+0+0 +repage "$shots/${1// /_}.png"
  cpu_over "$game" "$seconds" "$1"
}
sleep 1                          # the start screen fades in
measure "start menu"
click 1041 681                   # Statistics
measure "statistics over the menu"
click 881 216                    # closes the statistics
sleep 1
click 950 387                    # Top
measure "top over the menu"
click 1216 160                   # closes the top panel (its button, on the score table's corner)
sleep 1
click 330 387                    # CLASSIC
wait_for 'initLogic(): init'
sleep 3                          # the pieces fly in
press Escape                     # closes the how-to-play page a first game opens with
sleep 1
measure "game screen, full board"
click 56 35                      # pause
measure "pause panel over the board"
press Escape                     # back from the panel: playing again
sleep 1
press Escape                     # the back key's question whether to quit the game
measure "quit question over the board"
