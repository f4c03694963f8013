#!/usr/bin/env bash
# What the READMEs point a newcomer at is there: every relative link of each
# README names a file of the checkout, each command of README.md's first
# section is a script of it, and CI's command runs the one that runs the tests.
# usage: readme-holds.sh REPO
set -euo pipefail
repo=$1
cd "$repo"
status=0
for readme in $(find . -path ./build -prune -o -name README.md -print | sed 's|^./||'); do
  dir=$(dirname "$readme")
  # [text](target), without a web address or a place inside the page.
  while read -r target; do
    target=${target%%#*}
    [[ -z $target || $target == *://* ]] && continue
    [[ -e $dir/$target ]] || { echo "FAIL: $readme links to $target, which is not there"; status=1; }
  done < <(grep -o '\](\([^)]*\))' "$readme" | sed 's/^](\(.*\))$/\1/')
done
# The indented commands between the first two headings of level two.
commands=$(awk '/^## /{n++; next} n == 1 && /^    [^ ]/ {print $1}' README.md)
[[ $(wc -w <<< "$commands") == 2 ]] || { echo "FAIL: README.md's first section has not two commands: $commands"; status=1; }
for c in $commands; do
  [[ -x $c ]] || { echo "FAIL: README.md's command $c is not a script of the checkout"; status=1; }
done
tests=$(tail -1 <<< "$commands")
grep -qx "bash $tests" .ci/run || { echo "FAIL: .ci/run does not run $tests"; status=1; }
[[ $status == 0 ]] && echo "ok: the READMEs' links and commands are there"
exit $status
