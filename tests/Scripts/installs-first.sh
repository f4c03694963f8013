#!/usr/bin/env bash
# A command of scripts/ run on a machine that lacks every package: it must
# install them before it configures anything. The package tools and the
# build tools are stand-ins that only write down how they were called.
# usage: installs-first.sh REPO WORKDIR SCRIPT [ARGUMENTS]
set -euo pipefail
repo=$1 work=$2 script=$3
shift 3
rm -rf "$work" && mkdir -p "$work/bin"
calls=$work/calls
: > "$calls"
# Nothing is installed.
printf '#!/bin/sh\nexit 1\n' > "$work/bin/dpkg-query"
for tool in apt-get cmake ctest; do
  printf '#!/bin/sh\necho "%s $*" >> "%s"\n' "$tool" "$calls" > "$work/bin/$tool"
done
printf '#!/bin/sh\nexec "$@"\n' > "$work/bin/sudo"
chmod +x "$work/bin"/*
PATH="$work/bin:$PATH" bash "$repo/scripts/$script" "$@" > "$work/out" 2>&1 ||
  { cat "$work/out"; echo "FAIL: scripts/$script ended with an error"; exit 1; }
cat "$calls"
first_install=$(grep -n '^apt-get install' "$calls" | head -1 | cut -d: -f1 || true)
first_cmake=$(grep -n '^cmake' "$calls" | head -1 | cut -d: -f1 || true)
[[ -n $first_cmake ]] || { echo "FAIL: scripts/$script configured nothing"; exit 1; }
[[ -n $first_install ]] || { echo "FAIL: scripts/$script installed no package"; exit 1; }
((first_install < first_cmake)) || { echo "FAIL: scripts/$script configured before it installed"; exit 1; }
# What the build itself needs is among what was installed.
for pkg in cmake ninja-build build-essential; do
  grep '^apt-get install' "$calls" | grep -qw -- "$pkg" || { echo "FAIL: $pkg was not installed"; exit 1; }
done
echo "ok: scripts/$script installed the missing packages first"
