#!/usr/bin/env bash
# Renders the application icons from icon.svg. The outputs are checked in; run this only after
# changing the drawing. Needs rsvg-convert (librsvg2-bin), ImageMagick and python3.
set -euo pipefail
cd "$(dirname "$0")"
rsvg-convert -w 32 -h 32 icon.svg -o 32x32.png
rsvg-convert -w 128 -h 128 icon.svg -o 128x128.png
rsvg-convert -w 256 -h 256 icon.svg -o 128x128@2x.png
rsvg-convert -w 512 -h 512 icon.svg -o /tmp/paxolune-icon-512.png
convert 32x32.png -depth 8 rgba:32x32.rgba
convert 32x32.png 128x128.png 128x128@2x.png icon.ico
# The Apple icon container: a header and PNG entries tagged by size.
python3 - <<'PY'
import struct
entries = [(b'ic07', '128x128.png'), (b'ic08', '128x128@2x.png'), (b'ic09', '/tmp/paxolune-icon-512.png')]
body = b''.join(tag + struct.pack('>I', 8 + len(data)) + data
                for tag, data in ((t, open(p, 'rb').read()) for t, p in entries))
open('icon.icns', 'wb').write(b'icns' + struct.pack('>I', 8 + len(body)) + body)
PY
rm -f /tmp/paxolune-icon-512.png
