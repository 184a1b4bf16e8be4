#!/usr/bin/env bash
# Shared set-up of ./run and ./test: installs what a fresh Debian 12 machine lacks (quietly, only
# when something is missing), installs the interface's npm packages from the lockfile, builds the
# interface and the C++ programs incrementally. Source it; it defines ROOT and BUILD.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${VARNOK_BUILD_DIR:-$ROOT/build}"

DEBIAN_PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libcpp-httplib-dev nlohmann-json3-dev libsimdjson-dev libsqlite3-dev libsqlitecpp-dev uuid-dev
  libgtest-dev libgmock-dev libcurl4-openssl-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libbrotli-dev
  libpng-dev libjpeg-dev
  xvfb xauth x11-utils xdotool imagemagick webkit2gtk-driver
  chromium
)

log() { printf '\033[1m==> %s\033[0m\n' "$*"; }

ensure_debian_packages() {
  local missing=()
  for p in "${DEBIAN_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  command -v node >/dev/null 2>&1 || missing+=(nodejs npm)
  [ ${#missing[@]} -eq 0 ] && return 0
  log "Installing Debian packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq >/dev/null
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

ensure_npm_packages() {
  local dir="$1"
  [ -f "$dir/package-lock.json" ] || return 0
  local stamp="$dir/node_modules/.varnok-lock"
  if [ ! -f "$stamp" ] || ! cmp -s "$dir/package-lock.json" "$stamp"; then
    log "Installing npm packages in ${dir#$ROOT/}"
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    cp "$dir/package-lock.json" "$stamp"
  fi
}

build_interface() {
  local dist="$ROOT/frontend/dist/index.html"
  local newest
  newest=$(find "$ROOT/frontend/src" "$ROOT/frontend/public" "$ROOT/frontend/index.html" \
    "$ROOT/frontend/package-lock.json" "$ROOT/frontend/vite.config.ts" -newer "$dist" -print -quit 2>/dev/null || true)
  if [ ! -f "$dist" ] || [ -n "$newest" ]; then
    log "Building the interface"
    (cd "$ROOT/frontend" && npm run --silent build >/dev/null)
  fi
}

build_programs() {
  log "Building the programs"
  if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  # progress lines are noise; errors and warnings stay visible, and pipefail keeps the status
  cmake --build "$BUILD" -j"$(nproc)" 2>&1 | { grep -vE '^\[[0-9]+/[0-9]+\]' || true; }
}

bootstrap() {
  ensure_debian_packages
  ensure_npm_packages "$ROOT/frontend"
  build_interface
  build_programs
}
