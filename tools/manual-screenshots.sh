#!/bin/sh
# Retakes the screenshots of the user manual (resources/操作说明/images) on a virtual display. Run by hand after a
# screen changes; the pictures are committed with the manual. The sample workshop is laid out in PROGRAM (a new
# folder, removed afterwards), whose name shows on the backup screen.
set -e
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
PROGRAM=${PROGRAM:-/opt/jjgz}
make configure >/dev/null
cmake --build "$BUILD" --target manualshots -j "${JOBS:-4}"
xvfb-run -a -s "-screen 0 1280x800x24" "$BUILD/manualshots" "resources/操作说明/images" "$PROGRAM"
