#!/usr/bin/env bash
# Builds the game (release, without the developers' targets) and starts it in a window. Installs the missing
# packages playing needs first. Flags go to the game (lumifrax --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --play
cmake --preset play >/dev/null
cmake --build --preset play -j "$(nproc)" --target lumifrax
exec build/play/lumifrax "$@"
