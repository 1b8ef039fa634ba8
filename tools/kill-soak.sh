#!/usr/bin/env bash
# The kill soak: plays headless demo matches on one profile and kills the game (SIGKILL) at
# random moments, N times (default 50). After every kill the profile must still decode, hold no
# damaged file set aside, and never be older than before: the level and the money only grow.
#   tools/kill-soak.sh [N]        FIDGO_BIN picks the executable (default build-tests/fidgo)
set -euo pipefail
cd "$(dirname "$0")/.."

kills="${1:-50}"
bin="${FIDGO_BIN:-build-tests/fidgo}"
if [ ! -x "$bin" ]; then
  cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build-tests --target fidgo
fi
profile="$(mktemp -d "${TMPDIR:-/tmp}/fidgo-kill-soak-XXXXXX")"
trap 'rm -rf "$profile"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# Prints "level money" of the save file, or fails when it does not decode as a profile.
read_profile() {
  python3 - "$profile/MainProfile.json" <<'PY'
import base64, binascii, json, sys
try:
    text = open(sys.argv[1], "rb").read()
    data = json.loads(base64.b64decode(text.strip(), validate=True).decode("utf-8"))
    player = data["PlayerData"]
    print(int(player["IdLastLevel"]), int(player["Money"]))
except (OSError, binascii.Error, UnicodeDecodeError, ValueError, KeyError, TypeError) as error:
    print("unreadable:", error, file=sys.stderr)
    sys.exit(1)
PY
}

level=0
money=0
for ((kill = 1; kill <= kills; kill++)); do
  "$bin" --headless --demo --seed "$kill" --matches 1000000 --profile-dir "$profile" --report /dev/null 2>/dev/null &
  pid=$!
  # Anywhere from the start-up's first write to a few saves in.
  sleep "$(awk -v seed="$RANDOM" 'BEGIN { srand(seed); printf "%.3f", 0.05 + rand() * 3 }')"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  [ -e "$profile/MainProfile.json" ] || continue  # killed before the first save
  if ! read -r nowLevel nowMoney < <(read_profile); then
    echo "kill-soak: after kill $kill the profile does not decode" >&2
    exit 1
  fi
  if compgen -G "$profile/*.corrupt*" >/dev/null; then
    echo "kill-soak: after kill $kill a damaged profile was set aside: $(ls "$profile")" >&2
    exit 1
  fi
  if [ "$nowLevel" -lt "$level" ] || [ "$nowMoney" -lt "$money" ]; then
    echo "kill-soak: after kill $kill the profile went back from level $level, $money coins to $nowLevel, $nowMoney" >&2
    exit 1
  fi
  level="$nowLevel"
  money="$nowMoney"
done
echo "kill-soak: $kills kills survived; the profile ended at level $level with $money coins"
