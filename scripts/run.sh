#!/bin/sh
# Installs what is missing, builds, then starts the general agent with the given options.
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
"$ROOT/scripts/setup.sh" >&2
cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$ROOT/build" -j"$(nproc)" --target ORVA3D >/dev/null
exec "$ROOT/build/ORVA3D" "$@"
