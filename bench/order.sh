#!/usr/bin/env bash
# Backend time per order, the model excluded: the sidecar judges 50 orders against the fake local
# model server (answering at once), and for each order the fake's own handling time is taken off
# the round trip of POST /api/games/{id}/order. Prints the medians in milliseconds.
#
# Usage: bench/order.sh [path/to/varnok-sidecar]   (default: build/bin/varnok-sidecar)
#        ORDERS=50 WARMUP=5 SCENARIO_DIR=backend/scenario_data
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SIDECAR="${1:-${VARNOK_SIDECAR_BIN:-$ROOT/build/bin/varnok-sidecar}}"
ORDERS="${ORDERS:-50}"
WARMUP="${WARMUP:-5}"
SCENARIO_DIR="${SCENARIO_DIR:-$ROOT/backend/scenario_data}"
[ -x "$SIDECAR" ] || { echo "no sidecar at $SIDECAR (build it first)" >&2; exit 1; }

WORK="$(mktemp -d)"
PIDS=()
cleanup() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

node "$ROOT/tools/fake-models/fake-models.mjs" --tags bench:1b >"$WORK/fake.out" &
PIDS+=($!)
for _ in $(seq 100); do [ -s "$WORK/fake.out" ] && break; sleep 0.05; done
FAKE_HOSTED=$(node -e 'console.log(JSON.parse(require("fs").readFileSync(process.argv[1],"utf8")).hosted_port)' "$WORK/fake.out")
FAKE_LOCAL=$(node -e 'console.log(JSON.parse(require("fs").readFileSync(process.argv[1],"utf8")).local_port)' "$WORK/fake.out")
PORT=$(node -e 'const s=require("net").createServer().listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close()})')

env -u ANTHROPIC_API_KEY -u VARNOK_ACCESS_KEY -u VARNOK_DB_PATH \
  HOME="$WORK" VARNOK_PORT="$PORT" VARNOK_SCENARIO_DIR="$SCENARIO_DIR" \
  VARNOK_HARD_MODEL=bench:1b OLLAMA_BASE_URL="http://127.0.0.1:$FAKE_LOCAL" \
  no_proxy=127.0.0.1,localhost NO_PROXY=127.0.0.1,localhost \
  "$SIDECAR" >/dev/null 2>"$WORK/sidecar.err" &
PIDS+=($!)
API="http://127.0.0.1:$PORT"
for _ in $(seq 200); do curl -sf "$API/api/scenarios" -o "$WORK/scenarios.json" && break; sleep 0.05; done
SCENARIO=$(node -e 'console.log(JSON.parse(require("fs").readFileSync(process.argv[1],"utf8"))[0].id)' "$WORK/scenarios.json")

ORDER='{"order_text":"1st section base of fire from the hedgerow; 2nd section assault the farm from the north; mortars smoke on my call.","overlay":{"elements":[{"kind":"axis","points":[[200,200],[600,700],[900,900]],"label":"SWORD"},{"kind":"position","points":[[400,400],[520,400]],"label":"BP 1"}]}}'
: >"$WORK/round_trips"
: >"$WORK/clock_trips"
for i in $(seq $((ORDERS + WARMUP))); do
  game=$(curl -sf -X POST "$API/api/games" -H 'content-type: application/json' -d "{\"scenario_id\":\"$SCENARIO\"}" |
    node -e 'let s="";process.stdin.on("data",d=>s+=d).on("end",()=>console.log(JSON.parse(s).game_id))')
  c=$(curl -sf -X POST "$API/api/games/$game/clock" -d "" -o /dev/null -w '%{time_total}')
  t=$(curl -sf -X POST "$API/api/games/$game/order" -H 'content-type: application/json' -d "$ORDER" \
    -o /dev/null -w '%{time_total}')
  if [ "$i" -gt "$WARMUP" ]; then
    echo "$t" >>"$WORK/round_trips"
    echo "$c" >>"$WORK/clock_trips"
  fi
done
curl -sf "http://127.0.0.1:$FAKE_HOSTED/__fake/requests" -o "$WORK/requests.json"

node - "$WORK/round_trips" "$WORK/requests.json" "$WARMUP" "$WORK/clock_trips" <<'JS'
const fs = require('fs');
const [rtFile, logFile, warmup, clockFile] = process.argv.slice(2);
const clocks = fs.readFileSync(clockFile, 'utf8').trim().split('\n').map((s) => Number(s) * 1000);
const rts = fs.readFileSync(rtFile, 'utf8').trim().split('\n').map((s) => Number(s) * 1000);
const chats = JSON.parse(fs.readFileSync(logFile, 'utf8')).filter((e) => e.path === '/api/chat').slice(Number(warmup));
if (chats.length !== rts.length) throw new Error(`expected ${rts.length} model calls, saw ${chats.length}`);
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };
const backend = rts.map((rt, i) => rt - chats[i].handled_ms);
console.log(`orders: ${rts.length}`);
console.log(`median round trip of POST /order: ${median(rts).toFixed(2)} ms`);
console.log(`median fake model handling:       ${median(chats.map((c) => c.handled_ms)).toFixed(2)} ms`);
console.log(`median backend time per order:    ${median(backend).toFixed(2)} ms (goal: under 5 ms)`);
console.log(`for scale, median POST /clock (one store write): ${median(clocks).toFixed(2)} ms`);
JS
