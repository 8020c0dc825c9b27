#!/bin/sh
# Starts the program; without a display it starts on a virtual one.
program="$1"
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
    echo "No display found: starting the program on a virtual display (Xvfb)."
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$program"
fi
exec "$program"
