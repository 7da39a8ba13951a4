#!/usr/bin/env bash
# Builds and starts the program; without a display it runs under a virtual one.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
build_dir=${CORVANTIS_BUILD_DIR:-build}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build_dir/corvantis" "$@"
fi
exec "$build_dir/corvantis" "$@"
