#!/usr/bin/env bash
# Renders the program's icon from its SVG into the sizes of the hicolor theme. Run after changing
# the SVG; the PNGs are kept in the repository so a build needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons/hicolor"
command -v rsvg-convert >/dev/null || apt-get install -y librsvg2-bin
for size in 16 22 24 32 48 64 128 256 512; do
  mkdir -p "${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" scalable/apps/app.tessaly.Tessaly.svg \
    -o "${size}x${size}/apps/app.tessaly.Tessaly.png"
done
