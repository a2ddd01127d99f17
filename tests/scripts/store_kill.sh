#!/bin/sh
# The store survives the process being killed at any moment. A walkthrough on
# the first island walks, sets keys and saves on pause, again and again, over
# one store file, and is killed with SIGKILL at a random moment, 50 times.
# After each kill the file passes SQLite's integrity check and holds every key
# whose save finished before: a screenshot taken after each save is the
# witness that it did.
#   store_kill.sh TAVI WORKDIR [KILLS]
tavi=$1
work=$2
kills=${3:-50}
rm -rf "$work"
mkdir -p "$work/marks"
store=$work/progress.db
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

fail() {
    echo "store_kill: $*"
    exit 1
}

# One run's walkthrough: each step's key, a walk, a save, then its mark.
walkthrough() {
    run=$1
    step=1
    # Where the last run saved her, the first walk might lead nowhere.
    echo "teleport world -62 42"
    while [ $step -le 40 ]; do
        echo "set-key Run${run}Step${step} int ${step}"
        if [ $((step % 2)) -eq 1 ]; then echo "walk-to world -56 38"; else echo "walk-to world -62 42"; fi
        echo "pause"
        echo "resume"
        echo "screenshot $work/marks/${run}-${step}.png"
        step=$((step + 1))
    done
}

# tavi's arguments; started as a simple command, so that in the background
# $! is tavi itself.
set -- --headless --script "$work/walk.txt" --scene 1 --store "$store" --screen 64x64

# One run to the end, to know how long a run takes on this build.
walkthrough 0 > "$work/walk.txt"
started=$(date +%s.%N)
"$tavi" "$@" > "$work/run.log" 2>&1 || { cat "$work/run.log"; fail "the walkthrough does not play"; }
length=$(echo "$started $(date +%s.%N)" | awk '{ printf "%.3f", $2 - $1 }')
echo "a whole run takes ${length}s"

run=1
while [ $run -le $kills ]; do
    walkthrough $run > "$work/walk.txt"
    "$tavi" "$@" > "$work/run.log" 2>&1 &
    pid=$!
    # Anywhere from the start-up to the last steps.
    delay=$(awk -v seed="$run$$" -v span="$length" 'BEGIN { srand(seed); printf "%.3f", rand() * span }')
    sleep "$delay"
    kill -KILL $pid 2>/dev/null
    wait $pid 2>/dev/null

    [ -f "$store" ] || { run=$((run + 1)); continue; }
    verdict=$(sqlite3 "$store" "PRAGMA integrity_check")
    [ "$verdict" = "ok" ] || fail "after kill $run at ${delay}s the file is damaged: $verdict"
    # Every witnessed save as KEY|VALUE, against what the file holds.
    for mark in "$work"/marks/*.png; do
        [ -e "$mark" ] || continue
        name=$(basename "$mark" .png)
        echo "Run${name%-*}Step${name#*-}|${name#*-}"
    done | sort > "$work/witnessed"
    sqlite3 "$store" "SELECT key || '|' || value FROM entries WHERE key LIKE 'Run%'" | sort > "$work/held"
    lost=$(comm -23 "$work/witnessed" "$work/held")
    [ -z "$lost" ] || fail "after kill $run at ${delay}s these saved keys are gone: $lost"
    echo "kill $run at ${delay}s: $(ls "$work/marks" | wc -l) saves witnessed, all there"
    run=$((run + 1))
done
saved=$(ls "$work/marks" | grep -vc '^0-')
[ "$saved" -gt 0 ] || fail "no save ever finished before a kill"
echo "store_kill: $kills kills, $saved saves witnessed, every one kept"
