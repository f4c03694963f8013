#!/usr/bin/env bash
# Runs every example command of tools/battlesim/README.md (the first code
# block, "\" continuing a line; its loadout file is the README's JSON block)
# from the repository root and checks that each prints exactly the output the
# README shows (the second code block).
# usage: readme-examples.sh BATTLESIM README WORKDIR
set -euo pipefail
sim=$1 readme=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
# The code blocks: plain ones in order, and the JSON one.
awk -v dir="$work" '
  /^```json$/ { out = dir "/loadout.json"; next }
  /^```$/ { if (out) { out = ""; next } n++; out = dir "/block" n; next }
  out { print > out }' "$readme"
[[ -s $work/block1 && -s $work/block2 && -s $work/loadout.json ]] || { echo "README blocks missing" >&2; exit 1; }
sed -e ':a' -e '/\\$/N; s/\\\n[[:space:]]*/ /; ta' "$work/block1" > "$work/commands"
status=0
while read -r name args; do
  [[ $name == battlesim ]] || { echo "not a battlesim command: $name" >&2; exit 1; }
  args=${args//hero.json/$work/loadout.json}
  # shellcheck disable=SC2086
  if ! "$sim" $args > "$work/got" 2> "$work/err"; then
    echo "failed: battlesim $args" >&2; cat "$work/err" >&2; status=1; continue
  fi
  if ! diff -u "$work/block2" "$work/got" >&2; then
    echo "the README's output is not what this prints: battlesim $args" >&2; status=1
  fi
done < "$work/commands"
[[ $status == 0 ]] && echo "every README example prints the README's output"
exit $status
