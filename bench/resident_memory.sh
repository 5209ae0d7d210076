#!/usr/bin/env bash
# Resident memory of the game in a real window while a full board is played (the built-in
# player picks a mode and taps pairs, about two taps a second), beside the plain SDL program redrawing its board
# 60 times a second through the window's own framebuffer, in the same run on a private virtual
# display. SECONDS (default 10) of play pass before the figure is taken; RUNS (default 1) repeats
# both, each game on a fresh folder, and ends with the medians. The largest parts of the game's
# memory (files mapped, the heap, other anonymous memory) in the last run are listed under it.
#   bench/resident_memory.sh [SECONDS] [RUNS]       (from the project's root, after a build)
set -euo pipefail
seconds=${1:-10}
runs=${2:-1}
source "$(dirname "$0")/support/window_session.sh"
start_display 1920x1080

resident_mb() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

plain_figures=() game_figures=()
for run in $(seq "$runs"); do
  [ "$run" -gt 1 ] && { kill "$game"; wait "$game" 2>/dev/null || true; rm -rf "$work/game" "$work/log"; }
  start_plain --redraw
  sleep "$seconds"
  resident "$plain_pid" "plain SDL program, redrawing"
  plain_figures+=("$(resident_mb "$plain_pid")")
  stop_plain

  start_game --autoplay
  wait_for 'initLogic(): init'
  sleep "$seconds"
  resident "$game" "game screen, full board in play"
  game_figures+=("$(resident_mb "$game")")
done
awk '/^[0-9a-f]+-[0-9a-f]+ / { part = NF >= 6 ? $6 : "[anonymous]" } /^Rss:/ { rss[part] += $2 }
     END { for (p in rss) if (rss[p] >= 1024) printf "  %7.1f MB  %s\n", rss[p] / 1024, p }' \
  "/proc/$game/smaps" | sort -rn | head -8
if [ "$runs" -gt 1 ]; then
  printf '%-44s %6s MB resident over %d runs\n' "median, plain SDL program" \
    "$(printf '%s\n' "${plain_figures[@]}" | median)" "$runs"
  printf '%-44s %6s MB resident over %d runs\n' "median, game screen" "$(printf '%s\n' "${game_figures[@]}" | median)" "$runs"
fi
