#!/usr/bin/env bash
# Runs the README's examples as a reader would type them and compares what they print with what
# the README shows: every "$ kurvo …" line of a code block (and "$ python3 …", which reads what
# an example wrote), in a scratch folder that holds the data files of tests/data and
# tests/data/nist and the lessons of data/lessons, with the built kurvo first on the PATH.
#   check_examples.sh README KURVO_EXECUTABLE
set -euo pipefail
readme=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cp "$(dirname "$readme")"/tests/data/*.txt "$(dirname "$readme")"/tests/data/nist/*.txt \
  "$(dirname "$readme")"/data/lessons/*.kurvo "$work"/
ln -s "$(realpath "$2")" "$work/bin/kurvo"
cd "$work"
export PATH="$work/bin:$PATH" LC_ALL=C.UTF-8 XDG_CONFIG_HOME="$work/config"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

examples=0
failures=0
command=""
expected=""

check() {
  if [[ $command == kurvo\ * || $command == python3\ * ]]; then
    examples=$((examples + 1))
    local actual
    actual=$(bash -c "$command" 2>&1) || true
    if [ "$actual" != "$expected" ]; then
      failures=$((failures + 1))
      echo "FAIL: \$ $command"
      diff <(echo "$expected") <(echo "$actual") || true
    fi
  fi
  command=""
  expected=""
}

in_block=false
while IFS= read -r line; do
  if [[ $line == '```'* ]]; then
    check
    if $in_block; then in_block=false; else in_block=true; fi
  elif $in_block && [[ $line == '$ '* ]]; then
    check
    command=${line#\$ }
  elif $in_block && [ -n "$command" ]; then
    expected+="${expected:+$'\n'}$line"
  fi
done < "$readme"

echo "$examples examples, $failures failed"
[ "$examples" -gt 0 ] && [ "$failures" -eq 0 ]
