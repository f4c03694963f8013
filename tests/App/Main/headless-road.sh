#!/usr/bin/env bash
# The run command's road without a display: the play server on a free port of
# 127.0.0.1, then the game headless from a fresh data folder, which must show
# the agreement, tap through it and the entry screen, and reach the game scene.
# Further arguments go to the game (--frames N for a run of N frames).
# usage: headless-road.sh PLAYSERVER GAME WORKDIR [GAME ARGUMENTS]
set -euo pipefail
playserver=$1 game=$2 work=$3
shift 3
rm -rf "$work" && mkdir -p "$work"
# A port nothing answers on.
listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
port=$((20000 + RANDOM % 40000))
while listening "$port"; do port=$((20000 + RANDOM % 40000)); done
"$playserver" --port "$port" --data "$work/playserver" 2>"$work/playserver.log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
for _ in $(seq 300); do
  listening "$port" && break
  sleep 0.1
done
XDG_DATA_HOME="$work/data" ORU_PLAYSERVER_PORT=$port "$game" --headless "$@"
