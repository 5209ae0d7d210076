#!/usr/bin/env bash
# Resident memory of the game in a real window while a full board is played (the built-in
# player picks a mode and taps pairs, about two taps a second), beside the plain SDL program redrawing its board
# 60 times a second through the window's own framebuffer, in the same run on a private virtual
# display. SECONDS (default 10) of play pass before the figure is taken; the largest parts of the
# game's memory (files mapped, the heap, other anonymous memory) are listed under it.
#   bench/resident_memory.sh [SECONDS]       (from the project's root, after a build)
set -euo pipefail
seconds=${1:-10}
source "$(dirname "$0")/support/window_session.sh"
start_display 1920x1080

start_plain --redraw
sleep "$seconds"
resident "$plain_pid" "plain SDL program, redrawing"
stop_plain

start_game --autoplay
wait_for 'initLogic(): init'
sleep "$seconds"
resident "$game" "game screen, full board in play"
awk '/^[0-9a-f]+-[0-9a-f]+ / { part = NF >= 6 ? $6 : "[anonymous]" } /^Rss:/ { rss[part] += $2 }
     END { for (p in rss) if (rss[p] >= 1024) printf "  %7.1f MB  %s\n", rss[p] / 1024, p }' \
  "/proc/$game/smaps" | sort -rn | head -8
