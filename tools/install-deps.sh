#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing the game need. Packages
# already present are left alone. Run as root (or with sudo available).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev libbullet-dev librecast-dev libglm-dev libpugixml-dev
  nlohmann-json3-dev libstb-dev libfontconfig-dev fonts-dejavu-core fonts-droid-fallback fonts-comfortaa
  libspdlog-dev libfmt-dev libcli11-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  libgl-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0 xvfb xauth
  libnotify-dev appstream desktop-file-utils
  # The sanitizer build and the fuzz targets (clang, its libFuzzer and sanitizer runtimes, the
  # symbolizer), and the kill soak's profile check.
  clang libclang-rt-14-dev llvm python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "Missing packages: ${missing[*]}; run this as root to install them." >&2
    exit 1
  fi
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
