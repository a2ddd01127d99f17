#!/bin/sh
# Installs the build into a fresh prefix, moves the prefix elsewhere and
# starts the installed game headless: it must take its content from the
# prefix, not from the source or build tree.
# installed_game.sh BUILD_DIR
set -eu
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/first" >/dev/null
mv "$scratch/first" "$scratch/moved"
prefix=$scratch/moved
for f in bin/tavi share/tavi/scenes share/tavi/fonts share/tavi/sounds \
         share/applications/tavi.desktop share/icons/hicolor/scalable/apps/tavi.svg; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
grep -qx 'Exec=tavi' "$prefix/share/applications/tavi.desktop"
grep -qx 'Icon=tavi' "$prefix/share/applications/tavi.desktop"
cd "$scratch"
"$prefix/bin/tavi" --headless --frames 3 --verbose --screenshot "$scratch/shot.png" 2>"$scratch/log" ||
  { cat "$scratch/log"; exit 1; }
grep -qx "content: $prefix/share/tavi" "$scratch/log" || { echo "content not taken from the prefix:"; cat "$scratch/log"; exit 1; }
[ -s "$scratch/shot.png" ] || { echo "no screenshot"; exit 1; }
# A normal run is quiet.
"$prefix/bin/tavi" --headless --frames 3 2>"$scratch/quiet"
[ ! -s "$scratch/quiet" ] || { echo "a normal run printed on stderr:"; cat "$scratch/quiet"; exit 1; }
