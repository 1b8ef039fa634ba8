#!/usr/bin/env bash
# Builds the .deb from a finished build tree, unpacks it into a scratch root (dpkg -x) and plays
# a demo match with the installed binary on its installed data. Usage: install-test.sh BUILD_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack could not build the package"
fi
deb=$(echo "$work"/package/fidgo_*.deb)
[ -f "$deb" ] || fail "no .deb in $work/package"

# Run-time packages only, and the ones the game cannot run without.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
if tr ',' '\n' <<<"$depends" | grep -Eq -- '-dev( |$)'; then fail "a development package among the dependencies"; fi
for needed in libsdl2-2.0-0 libnotify4 libbullet3 librecast1 fonts-dejavu-core fonts-droid-fallback libgl1 libegl1; do
    grep -q "$needed" <<<"$depends" || fail "$needed missing from the dependencies"
done

root="$work/root"
dpkg -x "$deb" "$root"
usr="$root/usr"
[ -x "$usr/bin/fidgo" ] || fail "no bin/fidgo"
[ -f "$usr/share/fidgo/config/ManagersCreator.json" ] || fail "no game data in share/fidgo"
[ -f "$usr/share/fidgo/Localization.xml" ] || fail "no text table in share/fidgo"
desktop="$usr/share/applications/com.quorvelstudios.fidgo.desktop"
metainfo="$usr/share/metainfo/com.quorvelstudios.fidgo.metainfo.xml"
[ -f "$desktop" ] || fail "no desktop entry"
[ -f "$metainfo" ] || fail "no metainfo"
for size in 64 128 256; do
    png="$usr/share/icons/hicolor/${size}x${size}/apps/com.quorvelstudios.fidgo.png"
    [ -f "$png" ] || fail "no ${size}px icon"
    # The PNG header's width and height, big-endian, at bytes 16..23.
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "the ${size}px icon is ${width}x${height}"
done
grep -q '<svg' "$usr/share/icons/hicolor/scalable/apps/com.quorvelstudios.fidgo.svg" || fail "no scalable icon"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --pedantic "$metainfo" || fail "the metainfo does not validate"
fi
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
fi

# The installed game, on its installed data only, with the player's folders in the scratch root.
play() {
    env -u FIDGO_DATA_DIR HOME="$work/home" XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data" \
        SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$usr/bin/fidgo" --headless --demo --seed 7 --level 1 \
        --matches 1 "$@"
}
play --report "$work/report.json" || fail "the installed game did not play"
grep -q '"outcome"' "$work/report.json" || fail "no match report"
cat "$work/report.json"
# A demo on its temporary profile leaves the player's own state and data alone.
[ ! -e "$work/state/fidgo" ] || fail "the demo wrote into the player's state folder"
[ ! -e "$work/data/fidgo" ] || fail "the demo wrote into the player's data folder"
# A profile of its own keeps its analytics beside it.
play --profile-dir "$work/profile" --report "$work/report2.json" || fail "the installed game did not play"
grep -q '"name":"INIT_LOGBOOK"' "$work/profile/analytics.jsonl" || fail "no start-up event beside the profile"
[ ! -e "$work/state/fidgo" ] || fail "the analytics went to the player's state folder"
echo "The package installs and plays."
