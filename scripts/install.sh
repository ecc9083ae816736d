#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing VEK need.
# Runs apt-get only when something is missing, and never asks questions.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-odbc unixodbc-dev tdsodbc
  libsqlite3-dev sqlite3 libxlsxwriter-dev libcurl4-openssl-dev
  libgtest-dev libbenchmark-dev
  python3 python3-pyftpdlib python3-openssl xvfb xauth xdotool poppler-utils
  ccache qt6-translations-l10n postgresql libqt6sql6-psql qt6-svg-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
