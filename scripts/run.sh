#!/usr/bin/env bash
# Restores the demo archive with the setup tool, then starts the client.
# Without a display the client runs under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/../build/bin"
launch() {
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then "$@"; else xvfb-run -a "$@"; fi
}
launch ./vekdbsetup
launch ./vekclient "$@"
