# Shared by the windowed bench scripts (source it from the project's root, after a build): a
# private virtual display, the game in a window on it at the top left, the plain SDL program
# (bench/plain/plain_sdl_window.cpp) beside it, and the kernel's account of what each costs.
# QUORVEL_EXE names the game (default build/quorvel), QUORVEL_PLAIN the plain program.
exe=${QUORVEL_EXE:-build/quorvel}
plain=${QUORVEL_PLAIN:-build/bench_plain_sdl_window}
for tool in Xvfb xdotool; do command -v $tool >/dev/null || { echo "$tool is missing" >&2; exit 2; }; done
for program in "$exe" "$plain"; do [ -x "$program" ] || { echo "no $program here; build first" >&2; exit 2; }; done
work=$(mktemp -d /tmp/quorvel-bench.XXXXXX)
started=()
session_end() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap session_end EXIT

start_display() {  # WxH of the screen
  exec 3<> >(:)
  # -noreset: a program started right after the last one ended would otherwise meet a resetting
  # server, which drops it.
  Xvfb -displayfd 3 -noreset -screen 0 "${1}x24" -nolisten tcp >/dev/null 2>&1 & started+=($!)
  local display; read -r display <&3
  export DISPLAY=:$display
}

wait_for() {  # a text the game's log shows
  for _ in $(seq 300); do grep -q "$1" "$work/log" 2>/dev/null && return 0; sleep 0.1; done
  echo "never logged: $1" >&2; exit 1
}

start_game() {  # extra options of the game
  "$exe" --writable-path "$work/game" --seed 3 --log "$work/log" --no-ads "$@" >/dev/null \
    2>${QUORVEL_STDERR:-/dev/null} & game=$!; started+=($game)
  wait_for 'updateByAction 1002 '
  wid=$(xdotool search --name '^Quorvel$' | head -1)
  xdotool windowmove "$wid" 0 0
}

click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
press() { xdotool key --window "$wid" "$1"; }

start_plain() {  # options of the plain program
  "$plain" --framebuffer native "$@" >/dev/null 2>&1 & plain_pid=$!; started+=($plain_pid)
  sleep 1
}
stop_plain() { kill "$plain_pid" 2>/dev/null || true; wait "$plain_pid" 2>/dev/null || true; }

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

cpu_over() {  # pid seconds label: the share of one core the process used over that time
  local before after hz; hz=$(getconf CLK_TCK); before=$(ticks "$1"); sleep "$2"; after=$(ticks "$1")
  awk -v t=$((after - before)) -v hz="$hz" -v s="$2" -v l="$3" \
    'BEGIN { printf "%-44s %6.2f %% of one core over %d s\n", l, 100 * t / hz / s, s }'
}

resident() {  # pid label: resident memory, with its anonymous, file and shared parts
  awk -v l="$2" '/^(VmRSS|RssAnon|RssFile|RssShmem):/ { v[$1] = $2 / 1024 }
    END { printf "%-44s %6.1f MB resident (anonymous %.1f, files %.1f, shared %.1f)\n", l,
          v["VmRSS:"], v["RssAnon:"], v["RssFile:"], v["RssShmem:"] }' "/proc/$1/status"
}
