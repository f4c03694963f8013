#!/usr/bin/env bash
# The game's command line: each case's exit code and a line it must print.
# The content folder is missing, so a case that starts the game fails there.
# usage: flags.sh GAME
set -uo pipefail
game=$1
export ORU_ASSETS=/nonexistent/no-content
fails=0
# expected exit | pattern | arguments
while IFS='|' read -r code pattern args; do
  [[ -z $code ]] && continue
  # shellcheck disable=SC2086
  out=$(timeout 60 "$game" $args 2>&1)
  got=$?
  if [[ $got != "$code" ]] || ! grep -Eq -- "$pattern" <<<"$out"; then
    echo "FAIL: oru-game $args: exit $got (want $code), output:" >&2
    echo "$out" >&2
    fails=$((fails + 1))
  fi
done <<'CASES'
0|--tap-through +press the agreement|--help
0|--screenshot FILE|--headless --help
2|unknown flag "--bogus"|--bogus
2|--tap-through|--bogus
2|unknown flag "--Headless"|--Headless
2|unknown flag "tap-through"|tap-through
2|--frames needs a positive number|--frames
2|--frames needs a positive number, not "3x"|--frames 3x
2|--screenshot needs a file name|--screenshot
CASES
((fails == 0)) && echo "ok: every flag case"
