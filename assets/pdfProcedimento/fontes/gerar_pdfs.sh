#!/usr/bin/env bash
# Renders the procedure documents from their HTML sources with the renderer of
# assets/images/fontes/renderizar.cpp.
set -euo pipefail
cd "$(dirname "$0")"
[ -x /tmp/renderizar ] || g++ -std=c++20 -fPIC ../../images/fontes/renderizar.cpp -o /tmp/renderizar $(pkg-config --cflags --libs Qt6Widgets Qt6Svg)
for f in ProcedimentoOmbrelux ProcedimentoEficienciaCatalitica ProcedimentoSensorAmonia ProcedimentoSensorParticulado; do
  QT_QPA_PLATFORM=offscreen /tmp/renderizar pdf "$f.html" "../$f.pdf"
done
