#!/bin/sh
# Builds the perception fuzz target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer, bounds-checked strings) and runs it for a
# bounded time, seeded with every perception of the recorded captures and
# with the damaged perceptions of tests/fuzz/seeds (faults found before).
# Fails on any finding, an effector message the server would refuse
# included. Usage: scripts/fuzz.sh [seconds, default 30]
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
SECONDS_TO_RUN=${1:-30}
OUT="$ROOT/build-fuzz"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
rm -rf "$OUT/obj"
mkdir -p "$OUT/obj"

FLAGS="-std=c++17 -g -O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -D_GLIBCXX_ASSERTIONS"
INCLUDES=""
for dir in frame worldmodel motion walk decision salt; do
  [ -d "$ROOT/$dir" ] && INCLUDES="$INCLUDES -I$ROOT/$dir"
done
SOURCES=$(ls "$ROOT"/frame/*.cpp "$ROOT"/worldmodel/*.cpp "$ROOT"/motion/*.cpp "$ROOT"/walk/*.cpp \
  "$ROOT"/decision/*.cpp "$ROOT"/salt/*.cpp 2>/dev/null | grep -v '/frame/program.cpp$')

# One object per source, in parallel; the target itself gets the fuzzer's main.
echo "$SOURCES" | xargs -P "$(nproc)" -I{} sh -c \
  'clang++ '"$FLAGS"' -I'"$ROOT"' '"$INCLUDES"' -c "{}" -o "'"$OUT"'/obj/$(echo "{}" | tr / _).o"'
clang++ $FLAGS -I"$ROOT" -I"$ROOT/tests" $INCLUDES -c "$ROOT/tests/fuzz/perception_fuzz.cpp" -o "$OUT/perception_fuzz.o"
clang++ $FLAGS -I"$ROOT" $INCLUDES -c "$ROOT/tests/effector_check.cpp" -o "$OUT/effector_check.o"
clang++ -fsanitize=fuzzer,address,undefined "$OUT/perception_fuzz.o" "$OUT/effector_check.o" "$OUT"/obj/*.o -lm \
  -o "$OUT/perception_fuzz"

# Seeds: each perception of each capture on its own.
mkdir -p "$WORK/corpus" "$WORK/seeds"
for capture in "$ROOT"/tests/data/*.txt; do
  split -l 1 -a 4 "$capture" "$WORK/seeds/$(basename "$capture" .txt)_"
done
cp "$ROOT"/tests/fuzz/seeds/* "$WORK/seeds/"

cd "$WORK"
"$OUT/perception_fuzz" -max_total_time="$SECONDS_TO_RUN" -timeout=5 -max_len=16379 \
  -dict="$ROOT/tests/fuzz/perception.dict" -artifact_prefix="$OUT/" -print_final_stats=1 \
  "$WORK/corpus" "$WORK/seeds"
echo "fuzz: no finding in ${SECONDS_TO_RUN} s"
