#!/bin/sh
# Runs of tavi that cannot do their job: each must exit non-zero and say why
# in its first line.
#   failing_runs.sh TAVI
tavi=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/content/scenes"
echo '{"objects": [{"name": "A", "colour": 1}]}' > "$tmp/content/scenes/7-broken.json"
echo 'wait 1e30' > "$tmp/long_wait.txt"

failed=0
# expect TEXT ARGS...: the run fails and its first line of output holds TEXT.
expect() {
    want=$1
    shift
    out=$("$tavi" "$@" 2>&1)
    status=$?
    first=$(printf '%s\n' "$out" | head -n 1)
    if [ "$status" -eq 0 ]; then
        echo "FAIL (exit 0): tavi $*"
        failed=1
    elif ! printf '%s\n' "$first" | grep -qF -- "$want"; then
        echo "FAIL (says '$first', not '$want'): tavi $*"
        failed=1
    else
        echo "ok ($status): tavi $* -> $first"
    fi
}

expect "tavi: no scene with build index 999" --headless --scene 999
expect "7-broken.json: A: unknown key" --headless --content "$tmp/content" --scene 7
expect "tavi: --store needs a value, got the option '--headless'" --store --headless
expect "tavi: --screenshot needs at least one frame" --headless --frames 0 --screenshot "$tmp/f.png"
expect "tavi: cannot write '/proc/tavi.png'" --headless --frames 1 --screenshot /proc/tavi.png
expect ": is a folder, not a script" --script "$tmp"
expect "long_wait.txt:1: wait 1e30" --script "$tmp/long_wait.txt"
exit $failed
