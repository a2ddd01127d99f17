#!/usr/bin/env bash
# Configures and builds one build tree: build.sh DIR [CMAKE ARGS...]
# Shows the build tool's progress; a first build takes a few minutes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [ ! -f "$dir/CMakeCache.txt" ]; then
  echo "Configuring $dir"
  cmake -S "$root" -B "$dir" --log-level=WARNING "${generator[@]}" "$@"
fi
echo "Building $dir"
cmake --build "$dir" --parallel "$(nproc)"
