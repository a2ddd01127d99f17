#!/bin/sh
# Game code reaches the progress store only through GameProgressRecord
# (src/progress/), so every key stays in one catalogue and every value read
# is checked in one place. Prints the lines that break the rule.
src=${1:?usage: store_access.sh SRC_DIR}
found=$(grep -rnE 'store\(\)|platform/(sqlite_)?store\.hpp|KeyValueStore' "$src" \
          --include='*.cpp' --include='*.hpp' | grep -v -e "^$src/platform/" -e "^$src/progress/")
if [ -n "$found" ]; then
  echo "the store is reached outside src/progress (use GameProgressRecord):"
  echo "$found"
  exit 1
fi
