#!/usr/bin/env python3
"""Writes the SVG sources of the menu cards and the logo (hand-drawn shapes,
one shared style). Render them with renderizar.cpp (see gerar_imagens.sh)."""

DEFS = """<defs>
<radialGradient id="fundo" cx="50%" cy="42%" r="70%"><stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="#D9ECDF"/></radialGradient>
<linearGradient id="metal" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#7E8A93"/><stop offset="0.35" stop-color="#E3E8EB"/><stop offset="0.65" stop-color="#B7C0C6"/><stop offset="1" stop-color="#6B767F"/></linearGradient>
<linearGradient id="metalV" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#E6EBEE"/><stop offset="1" stop-color="#8E99A1"/></linearGradient>
<linearGradient id="verde" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1E9A57"/><stop offset="1" stop-color="#0E5C31"/></linearGradient>
<linearGradient id="escuro" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#46545E"/><stop offset="1" stop-color="#1F2A31"/></linearGradient>
<linearGradient id="azul" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#CFE6F7"/><stop offset="1" stop-color="#7DB6E0"/></linearGradient>
</defs>"""

def cartao(corpo, rotulo):
    # rotulo only names the drawing here; the card's title band carries the translated title.
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="1000" viewBox="0 0 1000 1000">
{DEFS}
<rect width="1000" height="1000" fill="url(#fundo)"/>
<circle cx="500" cy="470" r="330" fill="#FFFFFF" opacity="0.55"/>
<ellipse cx="500" cy="800" rx="330" ry="34" fill="#0E5C31" opacity="0.12"/>
{corpo}
</svg>
"""

def sonda(x, y, escala=1.0, ponta="#5E6A72"):
    """A screw-in exhaust probe: cable gland, hex nut, thread, protection tube."""
    return f"""<g transform="translate({x},{y}) scale({escala})">
  <rect x="-34" y="-150" width="68" height="90" rx="10" fill="url(#escuro)"/>
  <rect x="-60" y="-62" width="120" height="70" rx="8" fill="url(#metal)" stroke="#4E5961" stroke-width="4"/>
  <line x1="-20" y1="-62" x2="-20" y2="8" stroke="#4E5961" stroke-width="3"/>
  <line x1="20" y1="-62" x2="20" y2="8" stroke="#4E5961" stroke-width="3"/>
  <rect x="-40" y="8" width="80" height="60" fill="url(#metal)" stroke="#4E5961" stroke-width="3"/>
  <path d="M-40 20 L40 28 M-40 34 L40 42 M-40 48 L40 56" stroke="#5E6A72" stroke-width="4"/>
  <rect x="-28" y="68" width="56" height="120" rx="6" fill="{ponta}" stroke="#3F4A52" stroke-width="3"/>
  <circle cx="0" cy="110" r="7" fill="#2E383F"/><circle cx="0" cy="140" r="7" fill="#2E383F"/><circle cx="0" cy="170" r="6" fill="#2E383F"/>
</g>"""

def cabo(d, cor="#2B2B2B", largura=16):
    return f'<path d="{d}" fill="none" stroke="{cor}" stroke-width="{largura}" stroke-linecap="round"/>'

def modulo(x, y, l, a, texto):
    return f"""<g transform="translate({x},{y})">
  <rect x="0" y="0" width="{l}" height="{a}" rx="22" fill="url(#escuro)"/>
  <rect x="16" y="16" width="{l-32}" height="{a-32}" rx="14" fill="none" stroke="#6B7A84" stroke-width="4"/>
  <rect x="{l/2-60}" y="{a/2-24}" width="120" height="48" rx="8" fill="url(#verde)"/>
  <text x="{l/2}" y="{a/2+13}" font-family="DejaVu Sans" font-size="34" font-weight="bold" fill="#FFFFFF" text-anchor="middle">{texto}</text>
</g>"""

imagens = {}

imagens["NOx"] = cartao(
    modulo(560, 250, 250, 170, "NOx")
    + cabo("M640 420 C 640 560, 420 520, 380 370")
    + sonda(380, 520, 1.25), "Sonda NOx")

imagens["catalisador"] = cartao(f"""
  <rect x="120" y="420" width="140" height="70" fill="url(#metalV)" stroke="#5E6A72" stroke-width="4"/>
  <rect x="740" y="420" width="140" height="70" fill="url(#metalV)" stroke="#5E6A72" stroke-width="4"/>
  <path d="M250 330 L320 300 L680 300 L750 330 L750 580 L680 610 L320 610 L250 580 Z" fill="url(#metalV)" stroke="#4E5961" stroke-width="6"/>
  <rect x="330" y="300" width="24" height="310" fill="#8E99A1" opacity="0.6"/>
  <rect x="646" y="300" width="24" height="310" fill="#8E99A1" opacity="0.6"/>
  <g transform="translate(500,455)">
    <circle r="115" fill="#F2F4F5" stroke="#4E5961" stroke-width="6"/>
    <path d="M-100 -40 H100 M-110 0 H110 M-100 40 H100 M-70 -80 H70 M-70 80 H70 M-40 -110 V110 M0 -115 V115 M40 -110 V110 M-80 -75 V75 M80 -75 V75" stroke="#9AA5AE" stroke-width="5"/>
    <circle r="115" fill="none" stroke="url(#verde)" stroke-width="14"/>
  </g>
  {sonda(200, 260, 0.55)}
  {sonda(800, 260, 0.55)}
  <path d="M150 455 h-60 M850 455 h60" stroke="#1C71E0" stroke-width="10" stroke-linecap="round"/>
  <path d="M70 455 l30 -18 v36 z M930 455 l-30 -18 v36 z" fill="#1C71E0"/>
""", "Catalisador SCR")

imagens["jumpy"] = cartao(f"""
  <rect x="230" y="330" width="540" height="380" rx="60" fill="url(#azul)" stroke="#3E6F94" stroke-width="8"/>
  <path d="M250 520 Q500 490 750 520 L750 650 Q750 690 710 690 L290 690 Q250 690 250 650 Z" fill="#4E9AD1" opacity="0.55"/>
  <rect x="380" y="230" width="240" height="130" rx="20" fill="url(#escuro)"/>
  <rect x="420" y="190" width="60" height="50" rx="8" fill="url(#metal)"/>
  <rect x="520" y="190" width="60" height="50" rx="8" fill="url(#metal)"/>
  <rect x="470" y="360" width="60" height="300" rx="10" fill="url(#metal)" stroke="#5E6A72" stroke-width="4"/>
  <rect x="640" y="380" width="40" height="280" rx="20" fill="#FFFFFF" stroke="#3E6F94" stroke-width="5"/>
  <rect x="648" y="520" width="24" height="132" rx="12" fill="url(#verde)"/>
  {cabo("M600 250 C 760 200, 820 300, 840 420", "#2B2B2B", 18)}
  <text x="370" y="640" font-family="DejaVu Sans" font-size="50" font-weight="bold" fill="#FFFFFF" text-anchor="middle">ARLA</text>
""", "Módulo ARLA")

imagens["Emitec"] = cartao(f"""
  <rect x="230" y="300" width="420" height="300" rx="36" fill="url(#escuro)"/>
  <rect x="260" y="330" width="360" height="240" rx="24" fill="none" stroke="#6B7A84" stroke-width="5"/>
  <circle cx="360" cy="450" r="70" fill="url(#metal)" stroke="#3F4A52" stroke-width="5"/>
  <circle cx="360" cy="450" r="22" fill="#3F4A52"/>
  <rect x="470" y="400" width="120" height="50" rx="8" fill="url(#verde)"/>
  <rect x="470" y="470" width="120" height="50" rx="8" fill="#6B7A84"/>
  <rect x="650" y="420" width="80" height="40" fill="url(#metalV)" stroke="#5E6A72" stroke-width="4"/>
  {cabo("M730 440 C 820 440, 820 560, 760 620", "#E07A1F", 16)}
  <g transform="translate(740,640) rotate(20)">
    <rect x="-24" y="0" width="48" height="110" rx="10" fill="url(#metal)" stroke="#4E5961" stroke-width="4"/>
    <path d="M-14 110 L14 110 L6 150 L-6 150 Z" fill="#4E5961"/>
  </g>
  <path d="M760 800 l-30 40 M775 802 l0 48 M790 800 l30 40" stroke="#4E9AD1" stroke-width="8" stroke-linecap="round"/>
  {cabo("M230 540 C 150 560, 150 660, 240 700", "#1C71E0", 16)}
""", "Dosadora Emitec")

imagens["OBD"] = cartao(f"""
  <path d="M240 340 L760 340 L700 560 L300 560 Z" fill="url(#escuro)" stroke="#1F2A31" stroke-width="8" stroke-linejoin="round"/>
  <path d="M270 360 L730 360 L680 540 L320 540 Z" fill="#2E383F"/>
  {''.join(f'<rect x="{310+i*55}" y="395" width="30" height="44" rx="6" fill="#E0B84A"/>' for i in range(8))}
  {''.join(f'<rect x="{340+i*47}" y="470" width="26" height="40" rx="6" fill="#E0B84A"/>' for i in range(7))}
  <rect x="440" y="560" width="120" height="80" fill="url(#escuro)"/>
  {cabo("M500 640 C 500 760, 700 720, 760 800", "#2B2B2B", 26)}
  <text x="500" y="300" font-family="DejaVu Sans" font-size="56" font-weight="bold" fill="#0E5C31" text-anchor="middle">OBD-II</text>
""", "Leitura OBD")

imagens["amonia"] = cartao(
    modulo(560, 250, 250, 170, "NH3")
    + cabo("M640 420 C 640 560, 420 520, 380 370", "#2B2B2B")
    + sonda(380, 520, 1.25, "#8C7A5B")
    + '<g fill="#4E9AD1" opacity="0.8"><circle cx="240" cy="760" r="16"/><circle cx="200" cy="710" r="11"/><circle cx="270" cy="690" r="9"/></g>',
    "Sensor de Amônia")

imagens["particulado"] = cartao(f"""
  <rect x="520" y="360" width="330" height="230" rx="110" fill="url(#metalV)" stroke="#4E5961" stroke-width="6"/>
  <g fill="#3F4A52" opacity="0.75">{''.join(f'<circle cx="{590+(i%6)*40}" cy="{420+(i//6)*40}" r="9"/>' for i in range(24))}</g>
  {cabo("M330 300 C 330 180, 600 180, 640 250", "#2B2B2B")}
  {sonda(330, 470, 1.25, "#6B5F55")}
  <g fill="#2B2B2B" opacity="0.55"><circle cx="230" cy="760" r="10"/><circle cx="262" cy="720" r="7"/><circle cx="200" cy="700" r="6"/><circle cx="290" cy="770" r="5"/></g>
""", "Sensor de Particulado")

imagens["Sensor temperatura"] = cartao(f"""
  {cabo("M330 270 C 420 140, 560 360, 640 230 S 760 200, 780 300", "#E07A1F", 14)}
  <rect x="300" y="250" width="60" height="70" rx="10" fill="url(#escuro)"/>
  <rect x="288" y="318" width="84" height="54" rx="6" fill="url(#metal)" stroke="#4E5961" stroke-width="4"/>
  <rect x="316" y="372" width="28" height="380" rx="12" fill="url(#metal)" stroke="#4E5961" stroke-width="4"/>
  <circle cx="330" cy="752" r="20" fill="#9C2317"/>
  <g transform="translate(640,470)">
    <rect x="-34" y="-190" width="68" height="300" rx="34" fill="#FFFFFF" stroke="#0E5C31" stroke-width="8"/>
    <rect x="-14" y="-60" width="28" height="170" rx="14" fill="#9C2317"/>
    <circle cx="0" cy="150" r="64" fill="#9C2317" stroke="#0E5C31" stroke-width="8"/>
    <path d="M44 -150 h36 M44 -100 h24 M44 -50 h36 M44 0 h24" stroke="#0E5C31" stroke-width="8" stroke-linecap="round"/>
  </g>
""", "Sensor de Temperatura")

logo = """<svg xmlns="http://www.w3.org/2000/svg" width="1200" height="300" viewBox="0 0 1200 300">
<g transform="translate(150,150)">
  <circle r="118" fill="none" stroke="#FFFFFF" stroke-width="18"/>
  <path d="M-70 -50 H70 M0 -50 V90" stroke="#FFFFFF" stroke-width="30" stroke-linecap="round"/>
  <path d="M-95 40 Q-50 10 0 40 T95 40" fill="none" stroke="#9FE0B4" stroke-width="12" stroke-linecap="round"/>
</g>
<text x="310" y="190" font-family="DejaVu Sans" font-size="150" font-weight="bold" fill="#FFFFFF" letter-spacing="6">TALVORAN</text>
</svg>
"""

for nome, svg in imagens.items():
    open(f"{nome}.svg", "w").write(svg)
open("logo_transparente_Talvoran.svg", "w").write(logo)
