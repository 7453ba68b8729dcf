#!/usr/bin/env bash
# Installs what is missing, builds the quiz and runs every test: the offscreen
# ones, and the real-window ones, each under an X server of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
scripts/build.sh
cd "${BUILD_DIR:-build}"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
