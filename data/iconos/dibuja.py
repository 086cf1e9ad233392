#!/usr/bin/env python3
"""Draws the operation icons (opcNN.svg) shown along the day axis of the curve chart, and the
product-type pictures (tratfp1.svg .. tratfp4.svg, ferti.svg) of the application lines.

Icon n is the default picture of the operation types whose NoICO is n. Each icon is a
coloured disc with a simple symbol, drawn in a 32 x 32 box. The product types differ in colour
and in symbol so that they are told apart at 16 x 16: insecticide a red disc with a beetle,
fungicide a blue one with a mushroom, other products a grey one with a flask, herbicide a green
one with a crossed-out weed, foliar fertiliser an ochre one with a sack. The build turns them
into the icon files of the program folder (IMAGES/OPCnn.ICO, IMAGES/TRATFP1.ICO, ...).
The program's icon (ulvera.svg), which the desktop's menu shows, is a field notebook with a young
plant over furrowed soil, drawn in a 256 x 256 box; the build turns it into the desktop's icon
pictures of every size (icons/hicolor/NxN/apps/ulvera.png).
Run: python3 data/iconos/dibuja.py
"""
import os

AQUI = os.path.dirname(os.path.abspath(__file__))


def disco(color):
    return f'<circle cx="16" cy="16" r="15" fill="{color}" stroke="#303030" stroke-width="1"/>'


def trazo(d, color="#ffffff", ancho=2.5, relleno="none"):
    return (f'<path d="{d}" fill="{relleno}" stroke="{color}" stroke-width="{ancho}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


ICONOS = {
    1: ("#8b5a2b", [trazo("M6 20 L26 20 M8 24 L24 24 M10 12 L22 20")]),            # tillage
    2: ("#a0782c", [trazo("M5 18 L27 18"), trazo("M9 13 L23 13", ancho=1.5)]),    # levelling
    3: ("#5c9e31", [trazo("M16 26 L16 12"), trazo("M16 16 Q9 13 9 7 Q15 8 16 16 Q17 8 23 7 Q23 13 16 16")]),  # sowing
    4: ("#2d7fc1", [trazo("M16 6 Q8 17 10 21 Q16 28 22 21 Q24 17 16 6 Z", relleno="#ffffff")]),  # irrigation
    5: ("#6b8e23", [trazo("M10 24 L22 24 L20 10 L12 10 Z", relleno="#ffffff"), trazo("M12 10 L14 6 L18 6 L20 10", ancho=1.5)]),  # fertiliser
    6: ("#d4a017", [trazo("M16 9 L16 23 M9 16 L23 16 M11 11 L21 21 M21 11 L11 21", ancho=2)]),  # pollination, helpers
    7: ("#c0392b", [trazo("M9 14 L23 14 L21 25 L11 25 Z", relleno="#ffffff"), trazo("M12 14 Q16 6 20 14", ancho=1.5)]),  # harvest
    8: ("#7f8c8d", [trazo("M9 16 L9 16 M16 16 L16 16 M23 16 L23 16", ancho=4)]),   # other
    9: ("#e67e22", [trazo("M16 7 L16 18"), trazo("M16 23 L16 23", ancho=4)]),     # incident
    10: ("#16a085", [trazo("M7 10 L10 10 L13 21 L23 21 L25 13 L11 13"), trazo("M14 25 L14 25 M22 25 L22 25", ancho=3.5)]),  # purchase
    11: ("#27ae60", [trazo("M10 22 L22 10 M14 10 L22 10 L22 18")]),              # sale
    12: ("#8e44ad", [trazo("M8 10 L18 10 L18 14 L8 14 Z", relleno="#ffffff"), trazo("M18 12 L22 12 M22 9 L25 7 M22 12 L26 12 M22 15 L25 17", ancho=1.5)]),  # application
    13: ("#9b59b6", [trazo("M12 8 L20 8 L20 11 L23 14 L23 25 L9 25 L9 14 L12 11 Z", relleno="#ffffff")]),  # product
    14: ("#556b2f", [trazo("M10 26 L10 6 M10 12 L20 8 M10 18 L22 14", ancho=2)]),  # staking, pruning
    15: ("#b03a2e", [trazo("M6 22 L26 22"), trazo("M10 18 Q13 12 16 18 Q19 12 22 18", ancho=2)]),  # soil disinfection
    16: ("#34495e", [trazo("M9 9 L23 23 M23 9 L9 23")]),                          # closing, removal
}


def forma(d, color="#ffffff"):
    return f'<path d="{d}" fill="{color}" stroke="none"/>'


TIPOS_PRODUCTO = {
    # insecticide - acaricide: a beetle seen from above (body, head, three pairs of legs)
    "tratfp1": ("#c62828", [trazo("M10 11 L6 8 M9 16 L5 16 M10 21 L6 24 M22 11 L26 8 M23 16 L27 16 M22 21 L26 24",
                                  ancho=2),
                            forma("M16 9 C22 9 23 15 23 18 C23 23 20 26 16 26 C12 26 9 23 9 18 C9 15 10 9 16 9 Z"),
                            forma("M13 9 C13 5 19 5 19 9 Z")]),
    # fungicide - nematicide: a mushroom (cap and stem)
    "tratfp2": ("#1f5fbf", [forma("M5 17 C5 8 27 8 27 17 Z"), forma("M13 17 L19 17 L20 26 L12 26 Z")]),
    # other products: a laboratory flask
    "tratfp3": ("#6d6d6d", [trazo("M13 6 L19 6 M14 6 L14 13 L8 25 L24 25 L18 13 L18 6", ancho=2),
                            forma("M11 20 L21 20 L24 25 L8 25 Z")]),
    # herbicide: a weed crossed out
    "tratfp4": ("#2e8b32", [trazo("M16 26 L16 14 M16 18 Q10 16 9 9 M16 18 Q22 16 23 9", ancho=2.2),
                            trazo("M7 25 L25 7", color="#ffd54f", ancho=3)]),
    # foliar fertiliser, deficiency corrector: a filled sack with its tied neck
    "ferti": ("#b7791f", [forma("M11 12 L21 12 C25 16 26 22 23 26 L9 26 C6 22 7 16 11 12 Z"),
                          trazo("M12 12 L11 7 M20 12 L21 7 M11 7 L21 7", ancho=1.8)]),
}


def escribe(nombre, color, partes):
    cuerpo = "\n".join([disco(color)] + partes)
    texto = ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
             f"{cuerpo}\n</svg>\n")
    with open(os.path.join(AQUI, nombre + ".svg"), "w", encoding="utf-8") as f:
        f.write(texto)


PROGRAMA = "\n".join([
    '<rect x="8" y="8" width="240" height="240" rx="44" fill="#2e7d32"/>',
    # the notebook, its ruled lines and its ring binding
    '<rect x="56" y="30" width="148" height="176" rx="12" fill="#fdfdf5" stroke="#1b4d1e" stroke-width="6"/>',
    trazo("M84 70 L180 70 M84 98 L180 98 M84 126 L150 126", color="#9aa7b8", ancho=8),
    trazo("M44 60 L68 60 M44 100 L68 100 M44 140 L68 140 M44 180 L68 180", color="#1b4d1e", ancho=8),
    # furrowed soil and the young plant
    '<path d="M24 214 Q128 180 232 214 L232 230 Q232 248 214 248 L42 248 Q24 248 24 230 Z" fill="#8a6a3a"/>',
    trazo("M60 226 Q128 206 196 226", color="#6b4f2a", ancho=6),
    trazo("M150 206 Q146 172 152 140", color="#1b5e20", ancho=9),
    '<ellipse cx="126" cy="150" rx="30" ry="14" fill="#43a047" transform="rotate(-30 126 150)"/>',
    '<ellipse cx="178" cy="138" rx="30" ry="14" fill="#66bb6a" transform="rotate(28 178 138)"/>',
])


def main():
    for n, (color, partes) in ICONOS.items():
        escribe(f"opc{n:02d}", color, partes)
    for nombre, (color, partes) in TIPOS_PRODUCTO.items():
        escribe(nombre, color, partes)
    with open(os.path.join(AQUI, "ulvera.svg"), "w", encoding="utf-8") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
                f"{PROGRAMA}\n</svg>\n")


if __name__ == "__main__":
    main()
