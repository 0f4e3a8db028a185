#!/usr/bin/env bash
# Starts the game in a window; on a machine without a display it says so instead.
set -u
bin="$1"; shift || true
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "make play: this machine has no display (DISPLAY and WAYLAND_DISPLAY are unset)."
  echo "Run '$bin --headless --frames 600' for a headless run, or '$bin --screenshot shot.png' for a picture."
  exit 1
fi
exec "$bin" "$@"
