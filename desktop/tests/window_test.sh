#!/usr/bin/env bash
# Window tests of varnok-simulator: the real shell in a real window on its own Xvfb server, with a
# throw-away HOME so nothing it or the backend writes can touch the user's data.
#
# usage: window_test.sh SCENARIO SHELL CLOSE_WINDOW
#   SCENARIO      lifecycle        stand-in backend: window, start of the child, draining, three ways to end
#                 missing-sidecar  no backend beside the shell: message on stderr, window still works
#                 sidecar          the real backend beside the shell (binds 127.0.0.1:8471)
#   SHELL         the built varnok-simulator
#   CLOSE_WINDOW  the built varnok-close-window helper
# Needs Xvfb (xvfb), xwininfo (x11-utils), xdotool and import/convert (imagemagick).
set -euo pipefail

scenario=$1
shell_exe=$(readlink -f "$2")
close_window=$(readlink -f "$3")
bin_dir=$(dirname "$shell_exe")
screenshot_dir=${VARNOK_SCREENSHOT_DIR:-$PWD}

TITLE="Varnok Simulator"
WIDTH=1440
HEIGHT=900
SIDECAR=varnok-sidecar

work=$(mktemp -d "${TMPDIR:-/tmp}/varnok-window-test.XXXXXX")
xvfb_pid=""
shell_pid=""
sidecar_pid=""

alive() {  # a zombie counts as ended: it runs no code and holds no port
  local pid=$1
  [[ -n $pid && -r /proc/$pid/stat ]] || return 1
  local state
  state=$(awk '{ sub(/^.*\) /, ""); print $1 }' "/proc/$pid/stat" 2>/dev/null) || return 1
  [[ -n $state && $state != Z && $state != X ]]
}

cleanup() {
  local pid
  for pid in "$shell_pid" "$sidecar_pid"; do
    if alive "$pid"; then kill -9 "$pid" 2>/dev/null || true; fi
  done
  if alive "$xvfb_pid"; then kill -TERM "$xvfb_pid" 2>/dev/null || true; fi
  # WebKit's helper processes can still be flushing caches into the private home for a moment after
  # the shell has gone; retry instead of letting a late write turn a passed run into a failure.
  local try
  for try in 1 2 3 4 5 6 7 8 9 10; do
    rm -rf "$work" 2>/dev/null && return 0
    sleep 0.2
  done
  echo "window test [$scenario]: could not remove $work" >&2
  return 0
}
trap cleanup EXIT

log() { echo "window test [$scenario]: $*"; }

fail() {
  echo "FAIL [$scenario]: $*" >&2
  if ! alive "$xvfb_pid"; then echo "(the Xvfb server has ended: $(cat "$work/xvfb.err" 2>/dev/null))" >&2; fi
  if [[ -f $work/shell.err ]]; then
    echo "--- shell stderr (last 40 lines) ---" >&2
    tail -n 40 "$work/shell.err" >&2
  fi
  exit 1
}

# wait_until SECONDS COMMAND...: polls every 100 ms; false once the time is up.
wait_until() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

not_alive() { ! alive "$1"; }
file_has() { [[ -s $1 ]]; }
log_has() { grep -qF -- "$1" "$work/shell.err" 2>/dev/null; }

# --- a private X server and home -------------------------------------------------------------------

mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
export XDG_STATE_HOME=$HOME/.local/state XDG_RUNTIME_DIR=$work/runtime
export NO_AT_BRIDGE=1 GDK_BACKEND=x11 MESA_SHADER_CACHE_DISABLE=true
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
export VARNOK_SHELL_TRACE=1

# -displayfd lets the server pick a display number nobody else uses, so parallel runs cannot collide.
# -noreset: by default the server resets when its last client leaves, and a shell that connects during
# that reset is told "cannot open a display"; the scenarios start one shell after another.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.err" &
xvfb_pid=$!
disown "$xvfb_pid"  # ended by cleanup; keeps bash from reporting its end as a job
wait_until 15 file_has "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
export DISPLAY=":$(head -n 1 "$work/display")"
log "Xvfb on $DISPLAY, HOME=$HOME"

# --- the shell -----------------------------------------------------------------------------------------

# launch EXE CWD: starts the shell, its stderr in $work/shell.err; sets shell_pid.
launch() {
  local exe=$1 cwd=$2
  : >"$work/shell.err"
  (cd "$cwd" && exec "$exe") 2>"$work/shell.err" >/dev/null &
  shell_pid=$!
}

# xdotool's own --sync can trip over GTK's short-lived helper windows (BadWindow), so poll instead.
find_window() {
  window_id=$(xdotool search --onlyvisible --pid "$shell_pid" --name "^${TITLE}\$" 2>/dev/null |
    head -n 1) || true
  [[ -n $window_id ]]
}

# Finds the shell's visible top-level window and checks its title and size; sets window_id.
expect_window() {
  window_id=""
  wait_until 30 find_window || fail "no visible window titled \"$TITLE\" appeared"
  local name
  name=$(xdotool getwindowname "$window_id")
  [[ $name == "$TITLE" ]] || fail "window title is \"$name\""
  local info width height
  info=$(xwininfo -id "$window_id")
  width=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
  height=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
  [[ $width == "$WIDTH" && $height == "$HEIGHT" ]] || fail "window is ${width}x${height}"
  log "window $window_id \"$name\" ${width}x${height}"
}

expect_page_from_scheme() {
  wait_until 30 log_has "load finished varnok://localhost/index.html" ||
    fail "the page varnok://localhost/index.html did not finish loading"
  log_has "resource varnok://localhost/index.html -> HTTP 200" ||
    fail "index.html was not served by the varnok scheme"
}

# expect_clean_exit SECONDS: the shell ends by itself within SECONDS, with status 0.
expect_clean_exit() {
  wait_until "$1" not_alive "$shell_pid" || fail "the shell did not exit"
  local status=0
  wait "$shell_pid" || status=$?
  [[ $status == 0 ]] || fail "the shell exited with status $status"
  shell_pid=""
}

close_main_window() { "$close_window" "$window_id" || fail "could not send the close request"; }

quit_with_accelerator() {
  xdotool windowfocus --sync "$window_id"
  xdotool key --clearmodifiers ctrl+q
}

terminate_shell() { kill -TERM "$shell_pid"; }

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
# Proportional share: shared libraries counted once across the processes that map them.
pss_kib() { awk '/^Pss:/ { print $2 }' "/proc/$1/smaps_rollup" 2>/dev/null || echo 0; }

# --- scenarios -----------------------------------------------------------------------------------------

# A stand-in backend that records how it was started, floods both output pipes (far beyond a pipe's
# capacity, so it only gets past that if the shell drains them), then idles until it is killed.
write_fake_sidecar() {
  local folder=$1
  cat >"$folder/$SIDECAR" <<'EOF'
#!/bin/sh
record=$VARNOK_WINDOW_TEST_RECORD
{ echo "pid=$$"; echo "ppid=$PPID"; echo "args=$#"; echo "mark=$VARNOK_WINDOW_TEST_MARK"
  echo "cwd=$(pwd -P)"; } >"$record.tmp"
mv "$record.tmp" "$record"
head -c 4194304 /dev/zero
head -c 4194304 /dev/zero >&2
: >"$record.drained"
exec sleep 600
EOF
  chmod 755 "$folder/$SIDECAR"
}

record_value() { sed -n "s/^$1=//p" "$work/record"; }

scenario_lifecycle() {
  mkdir -p "$work/app" "$work/cwd"
  cp "$shell_exe" "$work/app/"
  write_fake_sidecar "$work/app"
  export VARNOK_WINDOW_TEST_RECORD=$work/record VARNOK_WINDOW_TEST_MARK=inherited-$$
  local cwd
  cwd=$(cd "$work/cwd" && pwd -P)

  local way
  for way in close_main_window quit_with_accelerator terminate_shell; do
    rm -f "$work/record" "$work/record.drained"
    launch "$work/app/varnok-simulator" "$work/cwd"
    expect_window
    wait_until 15 file_has "$work/record" || fail "the backend program was not started"
    sidecar_pid=$(record_value pid)
    [[ $(record_value ppid) == "$shell_pid" ]] || fail "backend's parent is $(record_value ppid)"
    [[ $(record_value args) == 0 ]] || fail "backend got $(record_value args) arguments"
    [[ $(record_value mark) == "$VARNOK_WINDOW_TEST_MARK" ]] || fail "backend lost the environment"
    [[ $(record_value cwd) == "$cwd" ]] || fail "backend runs in $(record_value cwd), not $cwd"
    wait_until 20 [ -e "$work/record.drained" ] || fail "backend stalled writing its output"
    expect_page_from_scheme
    alive "$sidecar_pid" || fail "backend ended early"

    "$way"
    expect_clean_exit 15
    wait_until 5 not_alive "$sidecar_pid" || fail "backend still runs after $way"
    if grep -q "failed to" "$work/shell.err"; then fail "unexpected failure message"; fi
    log "$way: shell exited 0, backend $sidecar_pid ended"
    sidecar_pid=""
  done
}

scenario_missing_sidecar() {
  mkdir -p "$work/app"
  cp "$shell_exe" "$work/app/"
  launch "$work/app/varnok-simulator" "$work"
  expect_window
  wait_until 10 log_has "failed to spawn $SIDECAR: " || fail "no spawn failure message on stderr"
  grep -F "failed to spawn $SIDECAR: " "$work/shell.err" | grep -qF "$work/app/$SIDECAR" ||
    fail "the spawn message does not name the program"
  log "stderr: $(grep -F "failed to spawn" "$work/shell.err")"
  expect_page_from_scheme
  close_main_window
  expect_clean_exit 15
  log "window closed, shell exited 0"
}

port_8471_taken() { (exec 3<>/dev/tcp/127.0.0.1/8471) 2>/dev/null; }
port_8471_free() { ! port_8471_taken; }

screenshot_shows_content() {
  import -window "$window_id" "$shot" 2>/dev/null || return 1
  colours=$(convert "$shot" -format '%k' info:)
  ((colours > 8))
}

find_sidecar_child() {
  sidecar_pid=$(pgrep -P "$shell_pid" -x "$SIDECAR" | head -n 1) || true
  [[ -n $sidecar_pid ]]
}

scenario_sidecar() {
  [[ -x $bin_dir/$SIDECAR ]] || fail "$bin_dir/$SIDECAR is not built"
  port_8471_free || fail "something already listens on 127.0.0.1:8471"

  # Run 1: the page reaches the backend; closing the window ends both.
  local started=$SECONDS
  launch "$shell_exe" "$work"
  expect_window
  wait_until 10 find_sidecar_child || fail "no $SIDECAR child of the shell"
  log "backend $sidecar_pid is a child of shell $shell_pid"
  expect_page_from_scheme
  wait_until 40 log_has "resource http://127.0.0.1:8471/api/scenarios -> HTTP 200" ||
    fail "the page never got an answer from the backend"
  log "the page fetched /api/scenarios from the backend ($((SECONDS - started)) s after launch)"
  sleep 1  # let the list render before the screenshot

  # The web engine paints from its own process; on a busy machine the first frame can lag the data.
  shot=$screenshot_dir/window-test-sidecar.png
  wait_until 20 screenshot_shows_content || fail "the window stays blank ($colours colours)"
  log "screenshot $shot ($colours colours)"

  local helpers_rss=0 helpers_pss=0 pid
  for pid in $(pgrep -P "$shell_pid"); do
    [[ $pid == "$sidecar_pid" ]] && continue
    helpers_rss=$((helpers_rss + $(rss_kib "$pid")))
    helpers_pss=$((helpers_pss + $(pss_kib "$pid")))
  done
  log "measure: resident memory (RSS/PSS KiB): shell $(rss_kib "$shell_pid")/$(pss_kib "$shell_pid")," \
    "its web engine processes ${helpers_rss}/${helpers_pss}," \
    "backend $(rss_kib "$sidecar_pid")/$(pss_kib "$sidecar_pid")"
  grep -E "window shown|load finished varnok|first paint" "$work/shell.err" | sed 's/^/measure: /'

  close_main_window
  expect_clean_exit 15
  wait_until 5 not_alive "$sidecar_pid" || fail "backend still runs after the window closed"
  wait_until 10 port_8471_free || fail "port 8471 still taken after the window closed"
  log "window closed: shell exited 0, backend ended, port free"
  sidecar_pid=""

  # Run 2: a shell killed outright runs no hooks; the backend's own watchdog must end it.
  launch "$shell_exe" "$work"
  expect_window
  wait_until 10 find_sidecar_child || fail "no $SIDECAR child of the shell"
  wait_until 30 port_8471_taken || fail "backend never listened on 127.0.0.1:8471"
  kill -9 "$shell_pid"
  local killed_at
  killed_at=$(date +%s%N)
  wait "$shell_pid" 2>/dev/null || true
  shell_pid=""
  wait_until 3 not_alive "$sidecar_pid" || fail "backend still runs 3 s after the shell was killed"
  log "backend ended $((($(date +%s%N) - killed_at) / 1000000)) ms after kill -9 of the shell"
  sidecar_pid=""
}

case $scenario in
  lifecycle) scenario_lifecycle ;;
  missing-sidecar) scenario_missing_sidecar ;;
  sidecar) scenario_sidecar ;;
  *) fail "unknown scenario $scenario" ;;
esac
log "passed"
