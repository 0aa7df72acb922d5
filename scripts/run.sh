#!/usr/bin/env bash
# Installs what is missing, builds Tremor-QS and starts it.
set -euo pipefail
TREMOR_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$TREMOR_ROOT/scripts/common.sh"

ensure_packages
configure_and_build "$TREMOR_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Tremor-QS is built, but no display is available to show its window."
    echo "Start it on a virtual display with:  xvfb-run -a $TREMOR_ROOT/build/bin/Tremor"
    exit 1
fi
exec "$TREMOR_ROOT/build/bin/Tremor" "$@"
