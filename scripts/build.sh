#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/ (program, tests, benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
build_dir=${CORVANTIS_BUILD_DIR:-build}
# Debug information on unless asked off (the test command's own folder builds without).
debug_info=${CORVANTIS_DEBUG_INFO:-ON}
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANTIS_DEBUG_INFO="$debug_info"
fi
cmake --build "$build_dir" --parallel "${CORVANTIS_JOBS:-$(nproc)}"
