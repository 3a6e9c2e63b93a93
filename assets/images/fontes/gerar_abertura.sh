#!/usr/bin/env bash
# Draws the opening animation aberturaTALVORAN.gif (run once; the GIF is committed).
# A green bar sweeps in, the maker's name fades in above it, the product name below.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
W=800; H=600
fonte=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
fonte2=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
n=24
for i in $(seq 0 $((n - 1))); do
  p=$(awk "BEGIN{v=$i/($n-8); if(v>1)v=1; print v}")
  barra=$(awk "BEGIN{printf \"%d\", 40 + ($W-80)*$p}")
  alfa=$(awk "BEGIN{printf \"%.2f\", $p}")
  convert -size ${W}x${H} xc:white \
    -fill "#0E5C31" -draw "rectangle 40,318 $barra,330" \
    -fill "#148245" -draw "rectangle 40,334 $(awk "BEGIN{printf \"%d\", 40 + ($barra-40)*0.6}"),338" \
    -font "$fonte" -pointsize 96 -fill "rgba(14,92,49,$alfa)" -gravity center -annotate +0-40 "TALVORAN" \
    -font "$fonte2" -pointsize 34 -fill "rgba(20,130,69,$alfa)" -gravity center -annotate +0+70 "OMBRELUX" \
    -font "$fonte2" -pointsize 18 -fill "rgba(90,90,90,$alfa)" -gravity center -annotate +0+120 "Diagnóstico de sistemas de pós-tratamento diesel" \
    "$tmp/q$(printf %02d "$i").png"
done
convert -delay 8 -loop 1 "$tmp"/q*.png -delay 300 "$tmp/q$(printf %02d $((n - 1))).png" -layers Optimize ../aberturaTALVORAN.gif
