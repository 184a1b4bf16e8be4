#!/usr/bin/env bash
# Rebuilds the terrain packs in frontend/public/terrain from the site files in sites/, and the
# backend's copy of the Toktong line-of-sight facts.
#   tools/terrain/regenerate.sh [BUILD_DIR]      (default: build-terrain beside the repository)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
build="${1:-$repo/../build-terrain}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target terrain_gen -j2 >/dev/null
gen="$build/terrain_gen"
out="$repo/frontend/public/terrain"
"$gen" "$here/sites/toktong-pass.json" "$out/toktong-pass" \
  --los-copy "$repo/backend/scenario_data/campaign/toktong/los_facts.json"
"$gen" "$here/sites/meuse-houx.json" "$out/meuse-houx"
"$gen" "$here/sites/ntc-whale-gap.json" "$out/ntc-whale-gap"
