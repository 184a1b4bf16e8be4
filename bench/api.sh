#!/usr/bin/env bash
# Sidecar benchmarks, each measured side by side in one run:
#   - start-up: process start -> first 200 on GET /api/scenarios, shipped catalogue vs empty one;
#   - throughput and p99 of GET /api/scenarios with wrk, sidecar vs nginx serving the same bytes;
#   - resident memory of the idle sidecar.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BIN="${VARNOK_BIN_DIR:-$ROOT/build/bin}/varnok-sidecar"
SHIPPED="$ROOT/backend/scenario_data"

need=()
command -v wrk >/dev/null || need+=(wrk)
command -v nginx >/dev/null || [ -x /usr/sbin/nginx ] || need+=(nginx-light)
if [ ${#need[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get install -y -qq "${need[@]}" >/dev/null
fi
[ -x "$BIN" ] || { echo "build first: ./test or cmake --build build" >&2; exit 1; }

WORK=$(mktemp -d)
cleanup() { [ -n "${SIDECAR_PID:-}" ] && kill "$SIDECAR_PID" 2>/dev/null; [ -n "${NGINX_PID:-}" ] && kill "$NGINX_PID" 2>/dev/null; rm -rf "$WORK"; }
trap cleanup EXIT
mkdir -p "$WORK/empty" "$WORK/home" "$WORK/www"
port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

echo "== start-up"
python3 "$ROOT/bench/first_answer.py" "$BIN" "$SHIPPED" "$WORK/empty" "$(port)" 10

echo "== GET /api/scenarios throughput (wrk -t2 -c32 -d10s)"
SP=$(port); NP=$(port)
HOME="$WORK/home" VARNOK_PORT=$SP VARNOK_SCENARIO_DIR="$SHIPPED" "$BIN" >/dev/null 2>&1 &
SIDECAR_PID=$!
for _ in $(seq 100); do curl -sf "http://127.0.0.1:$SP/api/scenarios" -o "$WORK/www/scenarios.json" && break; sleep 0.05; done
echo "response size: $(wc -c < "$WORK/www/scenarios.json") bytes"
RSS_KB=$(awk '/VmRSS/ {print $2}' /proc/$SIDECAR_PID/status)

cat > "$WORK/nginx.conf" <<CONF
worker_processes 2;
daemon off;
pid $WORK/nginx.pid;
error_log $WORK/nginx-error.log warn;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path $WORK; proxy_temp_path $WORK; fastcgi_temp_path $WORK; uwsgi_temp_path $WORK; scgi_temp_path $WORK;
  server {
    listen 127.0.0.1:$NP;
    location = /api/scenarios { default_type application/json; alias $WORK/www/scenarios.json; }
  }
}
CONF
NGINX=$(command -v nginx || echo /usr/sbin/nginx)
"$NGINX" -c "$WORK/nginx.conf" -p "$WORK" &
NGINX_PID=$!
sleep 0.5

run_wrk() { wrk -t2 -c32 -d10s --latency "$1" 2>/dev/null; }
parse() { # requests/s and p99 in ms
  local out="$1"
  local rps p99
  rps=$(awk '/Requests\/sec/ {print $2}' <<<"$out")
  p99=$(awk '$1=="99%" {v=$2; if (v ~ /us$/) {sub(/us/,"",v); v/=1000} else if (v ~ /ms$/) {sub(/ms/,"",v)} else if (v ~ /s$/) {sub(/s/,"",v); v*=1000}; print v}' <<<"$out")
  echo "$rps $p99"
}
S=$(parse "$(run_wrk "http://127.0.0.1:$SP/api/scenarios")")
N=$(parse "$(run_wrk "http://127.0.0.1:$NP/api/scenarios")")
read -r SRPS SP99 <<<"$S"; read -r NRPS NP99 <<<"$N"
printf 'sidecar : %10.0f req/s  p99 %7.2f ms\n' "$SRPS" "$SP99"
printf 'nginx   : %10.0f req/s  p99 %7.2f ms\n' "$NRPS" "$NP99"
awk -v s="$SRPS" -v n="$NRPS" 'BEGIN { printf "ratio sidecar / nginx: %.2f (goal >= 0.5)\n", s / n }'

echo "== memory"
printf 'idle sidecar resident memory after start-up: %.1f MB (goal < 30 MB)\n' "$(echo "$RSS_KB / 1024" | bc -l)"
