#!/usr/bin/env bash
# The statistics and the score table agree with the stored progress however a run ends. A seeded
# autoplay run wins its first level near frame 1747, and its level-clear message delays the save by
# a few frames: a clean exit (--frames) at every frame from 1700 to 1800, then 100 SIGTERMs and 60
# kill -9s at random moments of a longer run, then (where strace can stop the program) a kill -9
# just before each file the seeded run replaces up to frame 1800, its first save included. After a
# kill the next start reads the files, as the player's would, before they are compared. Agreement
# must hold whatever the moment: the random moments only spread the runs over start-up, play, wins
# and saves.
#   tests/reliability/statistics-agree-with-progress.sh PROGRAM     (QUORVEL_JOBS runs at a time)
set -euo pipefail
program=$(realpath "${1:?usage: $0 PROGRAM}")
jobs=${QUORVEL_JOBS:-4}
work=$(mktemp -d /tmp/quorvel-agreement.XXXXXX)
trap 'rm -rf "$work"' EXIT
export program work

# What disagrees in one writable folder, one line; nothing when the records and the progress agree.
# The stored score only grows from save to save, so the best result of a mode's score tables is
# the last one saved: the stored progress's score, at its level.
disagreement() {
  python3 - "$1" <<'PY'
import json, os, sys
folder = sys.argv[1]
def load(name):
    path = os.path.join(folder, name)
    return json.load(open(path)) if os.path.exists(path) else {}
statistics = load("quorvel_statistics.json")
scores = load("quorvel_scores.json")
stored = load("UserDefault.json").get("user_data_quorvel")
player = json.loads(stored) if stored else {}
faults = []
if "waiting" in statistics:
    faults.append("a game still waits to be kept")
if "waiting" in scores:
    faults.append("a result still waits in the score table")
tables = {"classic": ("classicSmall", "classicMedium", "classicLarge"), "level": ("level",)}
for mode, member in (("classic", "dataClassic"), ("level", "dataModern")):
    progress = json.loads(player[member]) if member in player else {"level": -1, "score": 0}
    record = statistics.get(mode + "Timed", {})
    # Every mode starts at level 1 and a win is one level more.
    wins = max(progress["level"], 1) - 1
    if record.get("won", 0) != wins:
        faults.append("%s: statistics count %d wins, the progress %d" % (mode, record.get("won", 0), wins))
    if record.get("bestScore", 0) > progress["score"]:
        faults.append("%s: best game %d above the stored score %d" % (mode, record["bestScore"], progress["score"]))
    entries = [e for name in tables[mode] for e in scores.get("tables", {}).get(name, [])]
    best = max(((e["score"], e["level"]) for e in entries), default=None)
    # The progress names the level to play next; the level mode's row names the one it cleared
    # (these runs only win), and a run through the levels keeps one row.
    shown = progress["level"] - 1 if mode == "level" else progress["level"]
    if mode == "level" and len(entries) > 1:
        faults.append("level: one run, %d rows in the score table" % len(entries))
    if progress["score"] > 0 and best != (progress["score"], shown):
        faults.append("%s: the score table's best is %s, the progress %d points at level %d"
                      % (mode, best, progress["score"], progress["level"]))
    if progress["score"] <= 0 and best is not None:
        faults.append("%s: the score table holds %s, the progress no points" % (mode, best))
print("; ".join(faults))
PY
}
export -f disagreement

# One run: "clean FRAMES", "TERM N", "KILL N" or "REPLACE N" (killed as it is about to replace its
# Nth file). Prints a line when it ends in disagreement.
one_run() {
  local kind=$1 n=$2 folder="$work/$1-$2" status=0
  mkdir -p "$folder"
  if [ "$kind" = REPLACE ]; then
    # strace ends as the program does, by SIGKILL; the subshell keeps the shell's note of it quiet.
    (strace -f -qq -o /dev/null -e trace=rename -e inject=rename:signal=KILL:when="$n" \
      "$program" --headless --autoplay --frames 1800 --seed 1 --writable-path "$folder" --quiet; true) 2>/dev/null
    "$program" --headless --frames 1 --writable-path "$folder" --quiet || { echo "$kind $n: the next run failed"; return; }
  elif [ "$kind" = clean ]; then
    "$program" --headless --autoplay --frames "$n" --seed 1 --writable-path "$folder" --quiet || status=$?
    [ "$status" = 0 ] || { echo "$kind $n: status $status"; return; }
  else
    "$program" --headless --autoplay --frames 8000 --seed "$n" --writable-path "$folder" --quiet & local pid=$!
    sleep "0.$(printf %03d $((RANDOM % 400 + 5)))"
    kill -s "$kind" "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || status=$?
    # A SIGTERM ends the run cleanly (status 0), unless it came before the program took it over.
    if [ "$kind" = TERM ] && [ "$status" != 0 ] && [ "$status" != 143 ]; then echo "$kind $n: status $status"; return; fi
    if [ "$kind" = KILL ] || [ "$status" != 0 ]; then
      "$program" --headless --frames 1 --writable-path "$folder" --quiet || { echo "$kind $n: the next run failed"; return; }
    fi
  fi
  local fault
  fault=$(disagreement "$folder")
  [ -z "$fault" ] || echo "$kind $n: $fault"
}
export -f one_run

# Every file the seeded run replaces up to frame 1800 (each save is a rename), counted in a run
# that strace watches; none where strace cannot follow the program.
replaced=0
if command -v strace >/dev/null; then
  mkdir -p "$work/count"
  if strace -f -qq -o "$work/renames" -e trace=rename \
      "$program" --headless --autoplay --frames 1800 --seed 1 --writable-path "$work/count" --quiet; then
    replaced=$(grep -c 'rename(' "$work/renames" || true)
  fi
fi
[ "$replaced" -gt 0 ] || echo "note: strace cannot follow the program here; no kill before each file replaced" >&2
runs=$((261 + replaced))

{
  for frames in $(seq 1700 1800); do echo "clean $frames"; done
  for n in $(seq 1 100); do echo "TERM $n"; done
  for n in $(seq 1 60); do echo "KILL $n"; done
  for n in $(seq 1 "$replaced"); do echo "REPLACE $n"; done
} | xargs -P "$jobs" -L 1 bash -c 'one_run "$0" "$1"' >"$work/faults"

# The window of clean exits is meant to hold the first win.
won() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("levelTimed", {}).get("won", 0))' \
  "$work/clean-$1/quorvel_statistics.json" 2>/dev/null || echo 0; }
if [ "$(won 1700)" != 0 ] || [ "$(won 1800)" = 0 ]; then
  echo "note: the first win no longer falls between frames 1700 and 1800 of the seeded run" >&2
fi

if [ -s "$work/faults" ]; then
  echo "$(wc -l <"$work/faults") of $runs runs leave the records and the progress apart:"
  sort "$work/faults"
  exit 1
fi
echo "$runs runs (101 clean exits, 100 SIGTERMs, 60 kill -9s, $replaced kill -9s before a file is replaced):" \
  "statistics, score table and progress agree in every one"
