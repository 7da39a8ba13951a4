#!/usr/bin/env bash
# Builds everything and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
# A folder of its own, built without debug information: the same optimisation as the
# developers' build in a fraction of the compile and link time.
export CORVANTIS_BUILD_DIR=${CORVANTIS_BUILD_DIR:-build-test}
export CORVANTIS_DEBUG_INFO=${CORVANTIS_DEBUG_INFO:-OFF}
scripts/build.sh
build_dir=$CORVANTIS_BUILD_DIR
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" --output-on-failure --parallel "${CORVANTIS_JOBS:-$(nproc)}"
