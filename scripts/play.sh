#!/usr/bin/env bash
# Builds the game (release) and starts it in a window. Installs missing packages first. Flags go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target lumifrax
exec build/release/lumifrax "$@"
