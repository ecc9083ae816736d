#!/usr/bin/env bash
# Runs every test of the built tree.
set -euo pipefail
cd "$(dirname "$0")/../build"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure --parallel "$(nproc)"
