#!/bin/sh
# The win gift of stage 3 of the first map over the won stage: the bot wins stages 1 and 2 on a fresh save, then
# stage 3, whose gift waits a second before the bot takes it; the frame is taken in that second.
# Usage (from the build folder): sh ../../docs/screenshots/win-gift.sh OUT.png
set -e
save=$(mktemp -d)
for stage in 1:1 1:2; do ./lumifrax --headless --writable-dir "$save" --frame-size 540x960 --seed 3 --autoplay $stage; done
./lumifrax --headless --writable-dir "$save" --frame-size 540x960 --seed 3 --autoplay 1:3 --frames 405 --screenshot "$1"
rm -rf "$save"
