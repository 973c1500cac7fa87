#!/usr/bin/env bash
# Plays the road launch -> loading -> home -> map -> stage start -> first stage -> result -> map in a real window
# on a virtual X screen, with nothing but mouse clicks (xdotool), from a fresh save; prints the game's screen and
# level lines and checks them. Each click waits for the log line of the moment it belongs to, then for the
# screen's animation. Exit code 0 when the road was taken and the first stage is won in the save.
#   bash scripts/window-walkthrough.sh [PROGRAM]     (default build/debug/lumifrax)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${WINDOW_WALKTHROUGH_SCREEN:-}" ]; then
  exec env WINDOW_WALKTHROUGH_SCREEN=1 xvfb-run -a -s "-screen 0 540x960x24 -nolisten tcp" bash "$0" "$@"
fi

program=${1:-build/debug/lumifrax}
tool="$(dirname "$program")/lumifrax-tool"
work=$(mktemp -d)
game=""
trap '[ -n "$game" ] && kill "$game" 2>/dev/null; rm -rf "$work"' EXIT
log="$work/log"

SDL_AUDIODRIVER=dummy "$program" --seed 3 --frame-size 540x960 --writable-dir "$work/save" >"$log" 2>&1 &
game=$!
window=$(xdotool search --sync --onlyvisible --name Lumifrax | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"  # WIDTH, HEIGHT

# Waits (up to 60 s) until the log holds COUNT lines with TEXT.
wait_for() {
  local text=$1 count=${2:-1}
  for _ in $(seq 600); do
    [ "$(grep -cF -- "$text" "$log" || true)" -ge "$count" ] && return 0
    kill -0 "$game" 2>/dev/null || { echo "window-walkthrough: the game ended before '$text'" >&2; exit 1; }
    sleep 0.1
  done
  echo "window-walkthrough: no '$text' (x$count) in the log" >&2
  exit 1
}

# Waits SECONDS, then clicks at a design point (640 wide, y up from the bottom).
click() {
  sleep "$1"
  local x y
  x=$(python3 -c "print(round($2 * $WIDTH / 640))")
  y=$(python3 -c "print(round($HEIGHT - $3 * $WIDTH / 640))")
  xdotool mousemove --window "$window" "$x" "$y" mousedown 1 sleep 0.1 mouseup 1
}

wait_for "====screen HomeLayer"
click 2.5 320 589          # start
wait_for "====screen MapsLayer"
click 1.5 589 980          # the day's VIP dialog: close
click 1.5 614 954          # the lottery wheel: close
click 1.5 367 160          # the first stage's marker
click 1.5 320 178          # the start dialog's play button
wait_for "====screen InGameScene"
click 2.0 320 269          # the tutorial page
click 2.0 59 886           # the first tutorial shot, through its tip
wait_for "preparing -> ready" 1
click 3.0 581 889          # the second tutorial shot
wait_for "preparing -> ready" 2
click 3.0 466 156          # the launcher upgrade tip
click 1.7 211 675          # its free upgrade
click 3.0 589 950          # close the upgrade dialog
click 2.1 320 420          # the overlay about free rainbows and fireballs
click 1.0 521 971          # the rainbow, into the red group
wait_for "preparing -> ready" 3
click 3.0 470 962          # green under the roof's greens
wait_for "preparing -> ready" 4
click 3.0 320 269          # the tutorial page about roof stars
click 2.0 204 901          # green into the second row's greens
wait_for "preparing -> ready" 5
click 3.0 232 1019         # the fireball through the reds
wait_for "preparing -> ready" 6
click 4.0 525 960          # pink under the roof's pinks: the sixth star
wait_for "====level 1:1"
click 4.5 580 918          # the result dialog: close
wait_for "====screen MapsLayer" 2
sleep 1
kill -TERM "$game"
wait "$game" || true
game=""

grep -E "^====(screen|level) " "$log"
road=$(grep -E "^====(screen|level) " "$log" | sed -E 's/^====level 1:1 won.*/won/' | tr '\n' ' ')
expected="====screen LoadingLayer ====screen HomeLayer ====screen MapsLayer ====screen InGameScene won ====screen MapsLayer "
if [ "$road" != "$expected" ]; then
  echo "window-walkthrough: the road was not taken" >&2
  exit 1
fi
if [ -x "$tool" ] && ! "$tool" settings "$work/save" | grep -q '\\"st\\":[1-3],\\"ul\\":true},{\\"sc\\":0,\\"st\\":0,\\"ul\\":true}'; then
  echo "window-walkthrough: the save does not hold the first stage won and the second open" >&2
  exit 1
fi
echo "window-walkthrough: the road by mouse in a window, first stage won"
