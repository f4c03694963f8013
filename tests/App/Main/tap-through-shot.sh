#!/usr/bin/env bash
# The run command's screenshot of the main screen: against a play server on
# a free port, --screenshot with --tap-through taps through the agreement and
# the entry screen, reaches the game scene and only then writes the picture.
# usage: tap-through-shot.sh PLAYSERVER GAME WORKDIR
set -euo pipefail
playserver=$1 game=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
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
unset DISPLAY WAYLAND_DISPLAY
XDG_DATA_HOME="$work/data" ORU_PLAYSERVER_PORT=$port "$game" --screenshot "$work/main.png" --tap-through
# A PNG of the game's size.
python3 - "$work/main.png" <<'PY'
import struct, sys
with open(sys.argv[1], "rb") as f:
    head = f.read(24)
assert head[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
print("picture %dx%d" % struct.unpack(">II", head[16:24]))
PY
