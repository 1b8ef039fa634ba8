#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it: in a window when a display exists,
# otherwise one headless demo match whose report is printed.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DFIDGO_BUILD_TESTS=OFF -DFIDGO_BUILD_BENCH=OFF
cmake --build build --target fidgo

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/fidgo "$@"
else
  echo "No display found: playing one headless demo match instead."
  exec ./build/fidgo --headless --demo --matches 1 --report - "$@"
fi
