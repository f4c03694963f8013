#!/usr/bin/env bash
# scripts/run, from a copy of scripts/ on a machine where everything is
# installed: it builds the game and the play server and nothing else, starts
# the server with the server's own flag, the game with the others, and stops
# the server when the game ends. cmake, the server and the game are stand-ins
# that write down how they were called.
# usage: run-builds-what-it-runs.sh REPO WORKDIR
set -euo pipefail
repo=$1 work=$2
rm -rf "$work" && mkdir -p "$work/bin" "$work/repo/build/dev/tools/playserver" "$work/repo/build/dev/App/Main"
cp -r "$repo/scripts" "$work/repo/"
calls=$work/calls
: > "$calls"
printf '#!/bin/sh\necho "install ok installed"\n' > "$work/bin/dpkg-query"
printf '#!/bin/sh\necho "cmake $*" >> "%s"\n' "$calls" > "$work/bin/cmake"
cat > "$work/repo/build/dev/tools/playserver/playserver" <<EOF
#!/usr/bin/env python3
import os, socket, sys
with open("$calls", "a") as f: f.write("server " + " ".join(sys.argv[1:]) + "\n")
with open("$work/server.pid", "w") as f: f.write(str(os.getpid()))
s = socket.socket()
s.bind(("127.0.0.1", int(sys.argv[sys.argv.index("--port") + 1])))
s.listen()
while True: s.accept()[0].close()
EOF
printf '#!/bin/sh\necho "game $*" >> "%s"\n' "$calls" > "$work/repo/build/dev/App/Main/oru-game"
chmod +x "$work/bin"/* "$work/repo/build/dev/tools/playserver/playserver" "$work/repo/build/dev/App/Main/oru-game"

listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
# Below the kernel's range for port-0 binds, which the suite's own servers take
# meanwhile: a port picked there could be bound between the check and the start.
pick() { echo $((20000 + RANDOM % 12000)); }
port=$(pick)
while listening "$port"; do port=$(pick); done
ORU_PLAYSERVER_PORT=$port PATH="$work/bin:$PATH" \
  bash "$work/repo/scripts/run" --headless --transition-game --frames 60 > "$work/out" 2>&1 ||
  { cat "$work/out"; echo "FAIL: scripts/run ended with an error"; exit 1; }
cat "$calls"
builds=$(grep -c '^cmake --build' "$calls" || true)
[[ $builds == 1 ]] || { echo "FAIL: scripts/run built $builds times"; exit 1; }
grep -Eq '^cmake --build --preset dev .*--target oru-game playserver$' "$calls" ||
  { echo "FAIL: scripts/run did not build the game and the play server alone"; exit 1; }
grep -q "^server --port $port .*--transition-game" "$calls" ||
  { echo "FAIL: the server was not given its port and its flag"; exit 1; }
grep -qx 'game --headless --frames 60' "$calls" || { echo "FAIL: the game was not given the other flags"; exit 1; }
server=$(cat "$work/server.pid")
for _ in $(seq 50); do kill -0 "$server" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$server" 2>/dev/null; then
  kill "$server"
  echo "FAIL: the play server outlived the game"
  exit 1
fi
echo "ok: scripts/run built and started the game and the play server alone"
