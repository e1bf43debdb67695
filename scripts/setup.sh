#!/usr/bin/env bash
# Installs the Debian packages the game builds and runs with, when any is missing.
# With --play, only what building and playing the game needs (scripts/play.sh): no test or
# benchmark libraries, no test servers. With --fuzz, also clang (its libFuzzer), which only the
# fuzz build needs.
set -euo pipefail
play=(
  build-essential cmake ninja-build
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev nlohmann-json3-dev libcurl4-openssl-dev libsqlite3-dev libspdlog-dev libtweeny-dev
  # OpenGL for the renderer, with a window or offscreen (headless runs).
  libgl1-mesa-dri libegl-mesa0
)
develop=(
  pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  # The format check of every source against .clang-format.
  clang-format
  # The network tests start real local servers: SMTP with STARTTLS, HTTP and HTTPS, and a
  # certificate authority of their own.
  python3 python3-aiosmtpd python3-cryptography openssl
)
packages=("${play[@]}")
case "${1:-}" in
  --play) ;;
  --fuzz) packages+=("${develop[@]}" clang) ;;
  *) packages+=("${develop[@]}") ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
