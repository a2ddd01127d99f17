#!/bin/sh
# A walkthrough ends in the same state and takes the same screenshots whether
# only its screenshots' frames are drawn or every frame is, each drawn over
# the one before where it changed.
#   every_frame_drawn.sh TAVI SCRIPT...
tavi=$1
shift
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

failed=0
for script in "$@"; do
    name=$(basename "$script" .txt)
    for way in some every; do
        mkdir -p "$tmp/$way"
        # Screenshots into a folder of this run's own.
        sed "s#^screenshot \(.*/\)\{0,1\}\([^/]*\)\$#screenshot $tmp/$way/\2#" "$script" > "$tmp/$way.txt"
        if [ "$way" = every ]; then extra=--draw-every-frame; else extra=; fi
        if ! "$tavi" --headless $extra --script "$tmp/$way.txt" > "$tmp/$way.out" 2>&1; then
            echo "$name ($way frame drawn) failed:"
            cat "$tmp/$way.out"
            failed=1
            continue 2
        fi
    done
    some=$(grep '^state hash:' "$tmp/some.out")
    every=$(grep '^state hash:' "$tmp/every.out")
    if [ "$some" != "$every" ]; then
        echo "$name: $some with some frames drawn, $every with every frame"
        failed=1
    fi
    for shot in "$tmp"/some/*.png; do
        [ -e "$shot" ] || continue
        if ! cmp -s "$shot" "$tmp/every/$(basename "$shot")"; then
            echo "$name: $(basename "$shot") differs with every frame drawn"
            failed=1
        fi
    done
    rm -rf "$tmp/some" "$tmp/every"
done
exit $failed
