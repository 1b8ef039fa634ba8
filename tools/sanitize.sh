#!/usr/bin/env bash
# The sanitizer run: builds everything with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-sanitize/, then runs the whole test suite, a few headless matches through the game's
# own executable and every fuzz target for a few seconds (FUZZ_SECONDS, default 10). Any report
# of a sanitizer fails the run. Leaks inside fontconfig and Mesa are known and suppressed
# (tools/lsan.supp).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
source tools/sanitize-env.sh
build_sanitized

# The tests, with the same drivers as tools/run-tests.sh; two jobs keep memory in bounds.
ctest --test-dir build-sanitize --output-on-failure -j "${SANITIZE_JOBS:-2}"

# Whole levels through the executable: the first, a middle and the last, two seeds each.
for level in 0 6 12; do
  for seed in 1 2; do
    build-sanitize/fidgo --headless --demo --seed "$seed" --level "$level" --matches 1 --report - >/dev/null
  done
done
echo "sanitize: headless matches played"

tools/fuzz.sh "${FUZZ_SECONDS:-10}"
