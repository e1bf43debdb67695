#!/usr/bin/env bash
# Installs the Debian packages the game builds and runs with, when any is missing.
# With --fuzz, also clang (its libFuzzer), which only the fuzz build needs.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev nlohmann-json3-dev libcurl4-openssl-dev libsqlite3-dev libspdlog-dev libtweeny-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri libegl-mesa0 fonts-comic-neue
  # The network tests start real local servers: SMTP with STARTTLS, HTTP and HTTPS, and a
  # certificate authority of their own.
  python3 python3-aiosmtpd python3-cryptography openssl
)
if [ "${1:-}" = "--fuzz" ]; then packages+=(clang); fi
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
