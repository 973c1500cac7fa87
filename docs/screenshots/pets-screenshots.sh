#!/bin/sh
# Makes pets-hunting.png, pets-upgrade-in-play.png, pets-wheel-spinning.png and pets-wheel-prize.png here.
# usage: docs/screenshots/pets-screenshots.sh [path/to/lumifrax]   (from the repository's root)
set -e
GAME=${1:-build/debug/lumifrax}
HERE=docs/screenshots
RUN="--headless --frame-size 540x960"
SAVE=$(mktemp -d)
trap 'rm -rf "$SAVE"' EXIT

# A gift code (the empty one) unlocks the bomb monkey; on the pet page it goes hunting and counts down.
mkdir -p "$SAVE/hunt"
cp $HERE/pets-gift-codes.json "$SAVE/hunt/gift-codes.json"
$GAME --writable-dir "$SAVE/hunt" --dialog redeem:en $RUN --frames 60 --script $HERE/pets-redeem-script.json
$GAME --writable-dir "$SAVE/hunt" --dialog pets:en $RUN --frames 130 --script $HERE/pets-hunting-script.json \
    --screenshot $HERE/pets-hunting.png

# The launcher's upgrade button during play.
$GAME --writable-dir "$SAVE/play" --level 1 --seed 3 $RUN --frames 90 --script $HERE/pets-upgrade-in-play-script.json \
    --screenshot $HERE/pets-upgrade-in-play.png

# The day's free spin: the wheel turning, then its prize.
$GAME --writable-dir "$SAVE/wheel1" --dialog wheel-spin:en --seed 5 $RUN --frames 40 --screenshot $HERE/pets-wheel-spinning.png
$GAME --writable-dir "$SAVE/wheel2" --dialog wheel-spin:en --seed 5 $RUN --frames 78 --screenshot $HERE/pets-wheel-prize.png
