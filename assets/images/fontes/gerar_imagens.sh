#!/usr/bin/env bash
# Renders the card images and the logo from their SVG sources (see renderizar.cpp).
set -euo pipefail
cd "$(dirname "$0")"
[ -x /tmp/renderizar ] || g++ -std=c++20 -fPIC renderizar.cpp -o /tmp/renderizar $(pkg-config --cflags --libs Qt6Widgets Qt6Svg)
python3 gerar_svgs.py
r() { QT_QPA_PLATFORM=offscreen /tmp/renderizar svg "$1" "../$2" "$3" "$4"; }
r NOx.svg NOx.png 900 900
r catalisador.svg catalisador.png 900 900
r jumpy.svg jumpy.jpg 900 900
r Emitec.svg Emitec.png 900 900
r OBD.svg OBD.png 900 900
r amonia.svg amonia.png 900 900
r particulado.svg particulado.jpg 900 900
r "Sensor temperatura.svg" "Sensor temperatura.png" 900 900
r logo_transparente_Talvoran.svg logo_transparente_Talvoran.png 960 240
