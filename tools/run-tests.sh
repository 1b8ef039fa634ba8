#!/usr/bin/env bash
# Installs what is missing, builds everything (game, tests, benchmarks) and runs the tests.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-tests
# Offscreen GL and silent audio: no display or sound card is needed.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ctest --test-dir build-tests --output-on-failure -j "$(nproc)"
