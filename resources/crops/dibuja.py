#!/usr/bin/env python3
"""Draws the crop icons (I<crop>.svg) and crop pictures (P<crop>.svg) of the start window.

Each crop has a symbol drawn in a 100 x 100 box; the icon is the symbol alone, the picture
sets it on a small field landscape. Run: python3 resources/crops/dibuja.py (it also rewrites resources/crops.qrc)
"""
import os

AQUI = os.path.dirname(os.path.abspath(__file__))


def circulo(x, y, r, color, borde="none", ancho=0):
    return f'<circle cx="{x}" cy="{y}" r="{r}" fill="{color}" stroke="{borde}" stroke-width="{ancho}"/>'


def elipse(x, y, rx, ry, color, giro=0, borde="none", ancho=0):
    return (f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="{color}" stroke="{borde}" '
            f'stroke-width="{ancho}" transform="rotate({giro} {x} {y})"/>')


def trazo(d, color, ancho=3, relleno="none"):
    return f'<path d="{d}" fill="{relleno}" stroke="{color}" stroke-width="{ancho}" stroke-linecap="round"/>'


def hoja(x, y, largo, giro, color="#3f8f2f"):
    return elipse(x, y, largo, largo * 0.38, color, giro)


def algodon():
    s = [trazo("M50 95 L50 60", "#6b4a2b", 5)]
    s += [trazo("M30 62 Q50 80 70 62", "#6b4a2b", 5)]
    for (x, y) in [(35, 45), (65, 45), (50, 32), (42, 55), (58, 55), (50, 48)]:
        s.append(circulo(x, y, 16, "#ffffff", "#c9c2b5", 1.5))
    return s


def melocoton():
    return [hoja(68, 20, 16, -30), circulo(50, 58, 34, "#f59a4a"), elipse(40, 50, 14, 20, "#f7b36d"),
            trazo("M50 26 Q44 58 50 90", "#d9763a", 2), circulo(72, 40, 6, "#e8683f")]


def olivo():
    s = [trazo("M10 20 Q50 40 92 85", "#6b4a2b", 4)]
    for (x, y, g) in [(30, 25, 30), (55, 40, 40), (75, 60, 45), (40, 45, -20), (68, 78, 10)]:
        s.append(hoja(x, y, 15, g, "#6f8f4a"))
    for (x, y) in [(35, 38), (58, 55), (80, 72)]:
        s.append(elipse(x, y, 8, 11, "#3d4a22", 20))
    return s


def arroz():
    s = [trazo("M50 98 Q52 50 30 12", "#b79a3c", 3)]
    for i, (x, y) in enumerate([(32, 18), (36, 26), (40, 34), (43, 42), (46, 50), (48, 58)]):
        s.append(elipse(x - 7, y, 4, 7, "#e8c85a", -40))
        s.append(elipse(x + 6, y + 2, 4, 7, "#e8c85a", 30))
    s.append(hoja(66, 75, 22, -60, "#6aa84f"))
    return s


def citricos():
    s = [hoja(68, 16, 15, -25), circulo(50, 56, 36, "#f7a21b"), circulo(50, 56, 28, "#fcd27a")]
    for g in range(0, 360, 45):
        s.append(trazo("M50 56 L50 30", "#f7a21b", 2.5).replace("/>", f' transform="rotate({g} 50 56)"/>'))
    return s


def patata():
    s = [elipse(50, 55, 40, 28, "#c19a5b", -10, "#8a6a3a", 2)]
    for (x, y) in [(32, 48), (55, 40), (66, 62), (42, 66), (72, 46)]:
        s.append(circulo(x, y, 2.5, "#8a6a3a"))
    return s


def fresa():
    s = [trazo("M20 30 Q20 80 50 95 Q80 80 80 30 Q50 20 20 30 Z", "#c0392b", 2, "#e74c3c")]
    for (x, y) in [(35, 42), (50, 38), (65, 42), (40, 58), (58, 58), (48, 74), (30, 54), (70, 54)]:
        s.append(elipse(x, y, 1.8, 3, "#f9e79f"))
    for g in (-50, -15, 15, 50):
        s.append(hoja(50, 24, 14, g - 90, "#2e8b2e"))
    return s


def vid():
    s = [trazo("M50 5 L50 22", "#6b4a2b", 4), hoja(70, 14, 16, -20, "#4f8f3a")]
    filas = [(4, 30), (4, 44), (3, 58), (2, 72), (1, 86)]
    for n, y in filas:
        for i in range(n):
            x = 50 + (i - (n - 1) / 2) * 15
            s.append(circulo(x, y, 8, "#6c3483", "#4a235a", 1))
    return s


def remolacha():
    s = [hoja(38, 22, 20, -70, "#3f8f2f"), hoja(62, 22, 20, -110, "#3f8f2f"), hoja(50, 18, 18, -90, "#57a845")]
    s.append(trazo("M25 40 Q50 30 75 40 Q72 75 50 96 Q28 75 25 40 Z", "#b9a58a", 2, "#efe3c8"))
    return s


def florcortada():
    s = [trazo("M50 55 L50 98", "#3f8f2f", 4), hoja(62, 78, 13, -30)]
    for g in range(0, 360, 60):
        s.append(f'<ellipse cx="50" cy="22" rx="10" ry="17" fill="#e84393" transform="rotate({g} 50 40)"/>')
    s.append(circulo(50, 40, 9, "#f9e79f"))
    return s


def horticolas():
    # a tomato and a pepper side by side
    s = [circulo(36, 60, 26, "#e0362a"), hoja(36, 34, 10, 0, "#2e8b2e"), hoja(36, 34, 10, 90, "#2e8b2e")]
    s.append(trazo("M62 30 Q90 30 86 60 Q80 92 66 90 Q56 70 62 30 Z", "#1e7a2a", 2, "#2ecc40"))
    s.append(trazo("M66 30 L70 16", "#1e5a1a", 4))
    return s


def tomatei():
    s = [elipse(50, 60, 30, 36, "#d62d20")]
    for g in (0, 72, 144, 216, 288):
        s.append(f'<ellipse cx="50" cy="20" rx="5" ry="11" fill="#2e8b2e" transform="rotate({g} 50 27)"/>')
    s.append(elipse(40, 50, 7, 12, "#ef6a5a", 20))
    return s


def trigo():
    s = [trazo("M50 98 L50 40", "#c8a24a", 3)]
    for i in range(6):
        y = 12 + i * 9
        s.append(elipse(42, y + 4, 5, 9, "#d4ac3a", -30))
        s.append(elipse(58, y + 4, 5, 9, "#d4ac3a", 30))
    s.append(trazo("M50 6 L50 0", "#c8a24a", 2))
    return s


def esparrago():
    s = []
    for x, alto in ((32, 20), (50, 8), (68, 24)):
        s.append(trazo(f"M{x} 98 L{x} {alto + 12}", "#5b9b3a", 10))
        s.append(elipse(x, alto + 8, 6, 10, "#7a4f8f"))
    return s


def dehesa():
    return [elipse(50, 90, 48, 8, "#9cbf5a"), trazo("M50 88 L50 55", "#5a3d23", 8),
            trazo("M50 62 L32 50 M50 62 L70 48", "#5a3d23", 4),
            elipse(50, 36, 40, 24, "#4b6b2f"), elipse(34, 40, 16, 12, "#5e8038"), elipse(66, 38, 16, 12, "#5e8038")]


def ajo():
    s = [trazo("M50 30 Q20 45 28 78 Q50 96 72 78 Q80 45 50 30 Z", "#cfc6b8", 2, "#f8f4ec")]
    s.append(trazo("M50 34 Q40 60 50 92", "#d8cfc0", 2))
    s.append(trazo("M50 34 Q62 60 58 90", "#d8cfc0", 2))
    s.append(trazo("M50 30 L50 6", "#7aa64a", 4))
    return s


def almendro():
    return [hoja(70, 20, 15, -30), elipse(50, 58, 24, 36, "#a8744a", 15, "#7c5230", 2),
            trazo("M44 32 Q40 60 52 88", "#7c5230", 1.5)]


CULTIVOS = {
    "Algodon": algodon, "Melocoton": melocoton, "Olivo": olivo, "Arroz": arroz, "Citricos": citricos,
    "Patata": patata, "Fresa": fresa, "Vid": vid, "Remolacha": remolacha, "FlorCortada": florcortada,
    "Horticolas": horticolas, "TomateI": tomatei, "Trigo": trigo, "EsparragoV": esparrago,
    "Dehesa": dehesa, "Ajo": ajo, "Almendro": almendro,
}
# Crops that have no crop picture (only their icon).
SIN_FOTO = {"FlorCortada", "Almendro"}


def svg(ancho, alto, cuerpo):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{ancho}" height="{alto}" '
            f'viewBox="0 0 {ancho} {alto}">\n' + "\n".join(cuerpo) + "\n</svg>\n")


def icono(nombre):
    return svg(100, 100, CULTIVOS[nombre]())


def foto(nombre):
    fondo = ['<rect width="160" height="120" fill="#cfe8f7"/>', circulo(138, 18, 10, "#f9d34a"),
             '<path d="M0 78 Q40 66 80 74 Q120 82 160 70 L160 120 L0 120 Z" fill="#a7c96b"/>',
             '<path d="M0 92 Q80 84 160 92 L160 120 L0 120 Z" fill="#8a6a3a"/>']
    for i in range(6):
        fondo.append(trazo(f"M{i * 30 - 10} 120 L{i * 30 + 20} 92", "#6f5230", 2))
    cuerpo = fondo + ['<g transform="translate(38 6) scale(0.84)">'] + CULTIVOS[nombre]() + ["</g>"]
    return svg(160, 120, cuerpo)


def emblema():
    """The product emblem of the start window: a leaf over a ploughed field, in a ring."""
    return svg(100, 100, [circulo(50, 50, 46, "#ffffff", "#1f5fa8", 6),
                          '<path d="M12 70 Q50 58 88 70 L80 84 Q50 92 20 84 Z" fill="#8a6a3a"/>',
                          trazo("M50 72 Q48 50 50 34", "#2e7d32", 4),
                          elipse(38, 40, 18, 9, "#43a047", -35), elipse(62, 32, 18, 9, "#66bb6a", 30)])


def sello():
    """The second fixed picture: a notebook with a tick, for the field records."""
    return svg(100, 100, ['<rect x="22" y="10" width="56" height="78" rx="4" fill="#fdfdf5" stroke="#1f5fa8" stroke-width="4"/>',
                          trazo("M32 30 L68 30 M32 44 L68 44 M32 58 L56 58", "#9aa7b8", 3),
                          trazo("M50 74 L60 84 L84 56", "#2e7d32", 7)])


def main():
    with open(os.path.join(AQUI, "Emblema.svg"), "w") as f:
        f.write(emblema())
    with open(os.path.join(AQUI, "Cuaderno.svg"), "w") as f:
        f.write(sello())
    for nombre in CULTIVOS:
        with open(os.path.join(AQUI, f"I{nombre}.svg"), "w") as f:
            f.write(icono(nombre))
        if nombre not in SIN_FOTO:
            with open(os.path.join(AQUI, f"P{nombre}.svg"), "w") as f:
                f.write(foto(nombre))
    # The resource list of the pictures (resources/crops.qrc).
    archivos = sorted(n for n in os.listdir(AQUI) if n.endswith(".svg"))
    with open(os.path.join(AQUI, "..", "crops.qrc"), "w") as f:
        f.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n<qresource prefix="/">\n')
        for n in archivos:
            f.write(f"    <file>crops/{n}</file>\n")
        f.write("</qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
