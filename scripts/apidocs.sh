#!/usr/bin/env bash
# Generates the API reference from the public headers with Doxygen (installing
# the doxygen package when it is missing) into build/docs/apidocs/html.
#   scripts/apidocs.sh        then open build/docs/apidocs/html/index.html
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh doxygen
build=${VX_APIDOCS_BUILD_DIR:-build/docs}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVX_TESTS=OFF -DVX_BENCH=OFF \
      -DVX_PROGRAMS=OFF >/dev/null
cmake --build "$build" --target apidocs
echo "API reference: $build/apidocs/html/index.html"
