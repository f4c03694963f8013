#!/usr/bin/env bash
# A headless run with one fault put in ends within a minute, non-zero, with a
# line saying what is wrong.
# usage: headless-faults.sh PLAYSERVER GAME WORKDIR CONFIGDATA FAULT
#   FAULT: no-server (nothing answers on the game server's port),
#          no-display (DISPLAY names a display nobody serves, no --headless),
#          damaged-data (the design data is cut short inside its last block)
set -uo pipefail
playserver=$1 game=$2 work=$3 data=$4 fault=$5
rm -rf "$work" && mkdir -p "$work"
listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
port=$((20000 + RANDOM % 40000))
while listening "$port"; do port=$((20000 + RANDOM % 40000)); done
args=(--headless)
expect=
case $fault in
  no-server)
    expect="the run stopped at an alert nobody can answer: .+" ;;
  no-display)
    args=()
    export DISPLAY=:97
    unset WAYLAND_DISPLAY SDL_VIDEODRIVER
    export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan-dbus.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
    expect="No window can open: no display answers at DISPLAY=:97" ;;
  damaged-data)
    mkdir -p "$work/config"
    head -c -1 "$data" > "$work/config/AllConfigData.bytes"
    export ORU_CONFIG_DATA=$work/config
    "$playserver" --port "$port" --data "$work/playserver" 2>"$work/playserver.log" &
    server=$!
    trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
    for _ in $(seq 300); do listening "$port" && break; sleep 0.1; done
    expect="the run stopped at an alert nobody can answer: 提示: 游戏数据已损坏，无法读取，请重新安装游戏。" ;;
  *) echo "unknown fault $fault" >&2; exit 2 ;;
esac
start=$SECONDS
XDG_DATA_HOME="$work/data" ORU_PLAYSERVER_PORT=$port timeout 90 "$game" "${args[@]}" > "$work/out" 2>&1
code=$?
took=$((SECONDS - start))
cat "$work/out"
if [[ $code == 0 || $code == 124 ]]; then echo "FAIL: exit code $code" >&2; exit 1; fi
if ((took >= 60)); then echo "FAIL: took $took s" >&2; exit 1; fi
grep -Eq "$expect" "$work/out" || { echo "FAIL: no line matching: $expect" >&2; exit 1; }
echo "ok: $fault ended in $took s with exit code $code"
