#!/usr/bin/env bash
# What the game costs in a window, side by side with Frozen Bubble (Debian's frozen-bubble, also a software-drawn
# SDL game): steady CPU over MEASURE seconds on an idle screen (our loading screen, its menu) and on a playing
# screen driven by xdotool (our --level 5, its solo game), peak RSS, threads and the time to the first full
# screen. Each run has an Xvfb of its own of the same size and SDL's dummy audio driver; the two programs
# alternate ROUNDS times and the table shows the medians with the ratios.
#
#   bash bench/window-cost.sh            (LUMIFRAX=path/to/lumifrax, ROUNDS=3, MEASURE=15, WARMUP=5)
set -euo pipefail
cd "$(dirname "$0")/.."

ROUNDS=${ROUNDS:-3}
MEASURE=${MEASURE:-15}
WARMUP=${WARMUP:-5}
SCREEN_W=640
SCREEN_H=1138
LUMIFRAX=${LUMIFRAX:-build/release/lumifrax}
PEER=/usr/games/frozen-bubble

need=()
for p in frozen-bubble xdotool xvfb xauth libx11-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "window-cost: installing ${need[*]}" >&2
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi
if [ ! -x "$LUMIFRAX" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j3 --target lumifrax >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cc -O2 -o "$work/first-full-screen" bench/first-full-screen.c -lX11

# One run: PROGRAM (ours|peer) SCREEN (idle|play); prints "cpu rss_kib threads first_full_seconds".
run_one() {
  local program=$1 screen=$2 display
  display=$((100 + RANDOM % 800))
  Xvfb ":$display" -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp >/dev/null 2>&1 &
  local xvfb=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  export DISPLAY=":$display"
  local home="$work/home-$program" start pid name
  mkdir -p "$home"
  start=$(date +%s.%N)
  if [ "$program" = ours ]; then
    local args=(--frame-size "${SCREEN_W}x${SCREEN_H}" --writable-dir "$home")
    [ "$screen" = play ] && args+=(--level 5)
    SDL_AUDIODRIVER=dummy "$LUMIFRAX" "${args[@]}" >"$work/log" 2>&1 &
    name=Lumifrax
  else
    local args=(--no-fullscreen)
    [ "$screen" = play ] && args+=(--solo --no-time-limit)
    HOME="$home" SDL_AUDIODRIVER=dummy "$PEER" "${args[@]}" >"$work/log" 2>&1 &
    name=Frozen
  fi
  pid=$!

  # the first full screen: the window mapped and at least half of it drawn
  local first window
  first=$("$work/first-full-screen" "$name" "$start" || true)
  [ -n "$first" ] || first=-1
  window=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -1 || true)

  local driver=""
  if [ "$screen" = play ]; then
    if [ "$program" = ours ]; then
      # drag from the launcher to an aim point and release, every 1.5 s
      ( i=0; while true; do
          x=$((120 + (i * 97) % 400)); y=$((300 + (i * 53) % 300))
          xdotool mousemove 320 940 mousedown 1 sleep 0.1 mousemove 300 800 sleep 0.1 mousemove "$x" "$y" \
            sleep 0.1 mouseup 1 2>/dev/null || true
          sleep 1.2; i=$((i + 1)); done ) &
    else
      # turn the launcher left or right a little and fire, every 1.5 s
      [ -n "$window" ] && xdotool windowfocus "$window" 2>/dev/null || true
      ( i=0; while true; do
          k=Left; [ $((i % 2)) -eq 0 ] && k=Right
          xdotool keydown "$k" sleep 0.$((2 + i % 5)) keyup "$k" keydown Up sleep 0.15 keyup Up 2>/dev/null || true
          sleep 1.2; i=$((i + 1)); done ) &
    fi
    driver=$!
  fi

  sleep "$WARMUP"
  local ticks before after threads=0 t
  ticks=$(getconf CLK_TCK)
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  for _ in $(seq "$MEASURE"); do
    sleep 1
    t=$(awk '/^Threads:/{print $2}' "/proc/$pid/status")
    [ "$t" -gt "$threads" ] && threads=$t
  done
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  local rss
  rss=$(awk '/^VmHWM:/{print $2}' "/proc/$pid/status")
  [ -n "$driver" ] && { kill "$driver" 2>/dev/null || true; wait "$driver" 2>/dev/null || true; }
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  python3 -c "print(round(($after - $before) * 100 / $ticks / $MEASURE, 1), $rss, $threads, $first)"
}

: >"$work/results"
for round in $(seq "$ROUNDS"); do
  for program in ours peer; do
    for screen in idle play; do
      echo "round $round: $program $screen" >&2
      echo "$program $screen $(run_one "$program" "$screen")" >>"$work/results"
    done
  done
done

python3 - "$work/results" "$ROUNDS" "$MEASURE" <<'EOF'
import statistics, sys
rows = [l.split() for l in open(sys.argv[1])]
def med(program, screen, column):
    return statistics.median(float(r[2 + column]) for r in rows if r[0] == program and r[1] == screen)
def ratio(a, b):
    return f"{a / b:.2f}" if b else "-"
lines = [
    ("CPU %, idle screen (our loading screen, its menu)", med("ours", "idle", 0), med("peer", "idle", 0), "<= 0.10"),
    ("CPU %, playing and shooting (our --level 5, its solo game)", med("ours", "play", 0), med("peer", "play", 0), "<= 0.50"),
    ("peak RSS, MiB (the larger of the two screens)", max(med("ours", s, 1) for s in ("idle", "play")) / 1024,
     max(med("peer", s, 1) for s in ("idle", "play")) / 1024, "<= 0.50"),
    ("threads (the most seen)", max(med("ours", s, 2) for s in ("idle", "play")),
     max(med("peer", s, 2) for s in ("idle", "play")), "-"),
    ("first full screen, s (idle run)", med("ours", "idle", 3), med("peer", "idle", 3), "<= 0.25"),
]
print(f"{sys.argv[2]} alternating rounds, CPU over {sys.argv[3]} s, medians")
print()
print("| | ours | Frozen Bubble | ratio | goal |")
print("|---|---|---|---|---|")
for name, ours, peer, goal in lines:
    print(f"| {name} | {ours:.2f} | {peer:.2f} | {ratio(ours, peer)} | {goal} |")
EOF
