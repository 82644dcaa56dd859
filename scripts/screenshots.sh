#!/usr/bin/env bash
# Writes the README's screenshots of the demonstration program from headless
# --script runs, so that they follow the program: for each built-in skin the
# Style page, the Controls page with the gallery dropped down, and the File
# menu open on its "New" page (docs/screenshots/<skin>_<view>.png).
#   scripts/screenshots.sh [BUILD_DIR]   (default build/rel; Project1 is built there)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/rel}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVX_BENCH=OFF
fi
cmake --build "$build" --target Project1
out=docs/screenshots
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The screen is a little larger than the window, which is centred in the work
# area (the screen less the 40-pixel task bar): points are the window's own.
W=665 H=560
L=$(( (W - 625) / 2 )) T=$(( (H - 40 - 477) / 2 ))
at() { echo "$(( L + $1 )) $(( T + $2 ))"; }
skin_buttons=("47 98" "119 98" "191 98")
names=(silver blue black)
for i in 0 1 2; do
  name=${names[$i]}
  cat > "$work/$name.txt" <<SCRIPT
wait 400
click $(at ${skin_buttons[$i]})
wait 300
move $(at 600 300)
wait 300
shot $PWD/$out/${name}_style.png
click $(at 175 43)
wait 400
click $(at 236 125)
wait 800
move $(at 110 150)
wait 300
shot $PWD/$out/${name}_gallery.png
key Escape
wait 300
click $(at 40 43)
wait 600
click $(at 40 157)
wait 400
move $(at 180 110)
wait 300
shot $PWD/$out/${name}_filemenu.png
SCRIPT
  "$build/demo/Project1" --script "$work/$name.txt" --size ${W}x${H} > /dev/null
done
echo "screenshots written to $out/"
