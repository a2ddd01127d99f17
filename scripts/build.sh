#!/usr/bin/env bash
# Configures and builds one build tree: build.sh DIR [CMAKE ARGS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
[ -f "$dir/CMakeCache.txt" ] || cmake -S "$root" -B "$dir" "${generator[@]}" "$@"
cmake --build "$dir" --parallel "$(nproc)"
