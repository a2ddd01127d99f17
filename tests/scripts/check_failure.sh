#!/bin/sh
# Plays a script that must fail: tavi exits with 1 and prints every text the
# script lists in its "# output: " comments.
#   check_failure.sh TAVI SCRIPT [TAVI ARGS...]
tavi=$1
script=$2
shift 2
out=$("$tavi" --headless --script "$script" "$@" 2>&1)
status=$?
printf '%s\n' "$out"
if [ "$status" -ne 1 ]; then
    echo "check_failure: expected exit status 1, got $status"
    exit 1
fi
sed -n 's/^# output: //p' "$script" | {
    missing=0
    while IFS= read -r want; do
        if ! printf '%s\n' "$out" | grep -qF -- "$want"; then
            echo "check_failure: the output lacks: $want"
            missing=1
        fi
    done
    exit $missing
}
