#!/usr/bin/env bash
# Sourced by tools/sanitize.sh and tools/fuzz.sh: the sanitizers' options, and build_sanitized,
# which configures and builds build-sanitize/ (clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz targets included; ccache when there is one).
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1:check_initialization_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tools/lsan.supp:print_suppressions=0}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export FIDGO_DATA_DIR="${FIDGO_DATA_DIR:-$root/data}"

# build_sanitized [TARGET...]: everything, or only the targets named. Then every process keeps
# its libraries loaded to the end, so that leaks at exit are told by library (tests/sanitize).
build_sanitized() {
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
    -DFIDGO_SANITIZE=ON -DFIDGO_FUZZ=ON -DFIDGO_BUILD_BENCH=OFF >/dev/null
  if [ $# -gt 0 ]; then
    cmake --build "$root/build-sanitize" --target fidgo_keep_libraries_loaded "$@"
  else
    cmake --build "$root/build-sanitize"
  fi
  export LD_PRELOAD="$root/build-sanitize/libfidgo_keep_libraries_loaded.so"
}
