#!/usr/bin/env bash
# Installs what is missing, builds the fuzz configuration with clang (every
# target instrumented, the libFuzzer targets linked with the fuzzer) and runs
# each fuzz target for a while on its seeds. Stops at the first finding; the
# input that caused it is left in <build>/fuzz-artifacts/.
#   scripts/fuzz.sh [seconds per target, default 60] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
seconds=${1:-60}
shift || true
build=${VX_FUZZ_BUILD_DIR:-build/fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DVX_FUZZ=ON -DVX_TESTS=OFF -DVX_BENCH=OFF >/dev/null
# Only the targets and what they link: the libraries above the form component,
# the demo and the examples are fuzzed by nothing and would double the build.
cmake --build "$build" --target vx_fuzz_bmp vx_fuzz_png vx_fuzz_skin_package vx_fuzz_skin_preview \
      vx_fuzz_skin_seed_files

# target, executable in the build, dictionary (- for none), libFuzzer options
# of its own (- for none, commas between them), seed folders. The preview
# target runs without the entropic schedule: each of its inputs reaches some
# twenty thousand features, and keeping their frequencies cost three times
# the drawing itself.
targets=(
  "vx_fuzz_bmp fuzz/platform/codecs/vx_fuzz_bmp - - fuzz/platform/codecs/seeds"
  "vx_fuzz_png fuzz/platform/codecs/vx_fuzz_png - - fuzz/platform/codecs/seeds-png"
  "vx_fuzz_skin_package fuzz/skin/vx_fuzz_skin_package - - fuzz/skin/corpus $build/fuzz/skin/package-seeds"
  "vx_fuzz_skin_preview fuzz/skin/vx_fuzz_skin_preview fuzz/skin/skin_values.dict -entropic=0 $build/fuzz/skin/preview-seeds"
)
mkdir -p "$build/fuzz-artifacts"
for entry in "${targets[@]}"; do
  read -r name exe dict own seeds <<<"$entry"
  if [[ $# -gt 0 && ! " $* " =~ " $name " ]]; then continue; fi
  # New inputs go to a corpus folder in the build, never into the seeds.
  corpus="$build/fuzz-corpus/$name"
  log="$build/fuzz-artifacts/$name.log"
  mkdir -p "$corpus"
  options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$build/fuzz-artifacts/$name-")
  if [[ $dict != - ]]; then options+=(-dict="$dict"); fi
  if [[ $own != - ]]; then IFS=, read -r -a more <<<"$own"; options+=("${more[@]}"); fi
  # shellcheck disable=SC2086
  if ! "$build/$exe" "${options[@]}" "$corpus" $seeds >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "$name: finding, see $log and $build/fuzz-artifacts/" >&2
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1)
  echo "$name: $runs inputs in ${seconds} s, $cov, no finding"
done
