#!/bin/sh
# Installs what is missing, builds the five programs, then starts the general
# agent with the given options. Same build type and folder as scripts/test.sh,
# so neither rebuilds what the other built.
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
"$ROOT/scripts/setup.sh" >&2
cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$ROOT/build" -j"$(nproc)" --target ORVA3D QZ8 QZ9 QZ10 QZ11 >/dev/null
exec "$ROOT/build/ORVA3D" "$@"
