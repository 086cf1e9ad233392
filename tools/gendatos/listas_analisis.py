"""Value lists of the analysis sheets.

A header or qualifier box of an analysis whose entry type is 5 to 49 is filled from the list with that
number: the rows of Z_DATOS_OPC of type "ANALISI" with CODDATO = the entry type. The list editor finds
each list by its X_OPC row of type "ANALISI" (its name, open to new values). The entry types are given
to the boxes in comun.analisis() (common sheets) and gendatos.py (the crop's nematode sheet)."""
from util import SI, NO

# Version of the shipped lists (VERSLISTAS of the auxiliary databases): raised whenever a shipped list
# or an analysis sheet changes. A user's working copy of an auxiliary database with a lower one is
# replaced by the shipped file, and the upgrade step that adds the new analysis lists to the data
# database runs once.
VERSION_LISTAS = "5.4"

# number: name shown by the list editor (each list its own number, so that no two boxes share values)
LABORATORIO = 11
PROFUNDIDAD = 12
METODO_SUELO = 13
ORIGEN_AGUA = 14
METODO_AGUA = 15
ORGANO_FOLIAR = 16
METODO_FOLIAR = 17
PUNTO_SOLUCION = 18
METODO_SOLUCION = 19
PRODUCTO_RESIDUO = 20
METODO_RESIDUO = 21
MATERIAL_NEMATOD = 22
METODO_NEMATOD = 23
TEXTURA_USDA = 24
RIVERSIDE = 25
NIVEL_FOLIAR = 26

NOMBRES = {
    LABORATORIO: "Laboratorio",
    PROFUNDIDAD: "Profundidad de muestreo del suelo",
    METODO_SUELO: "Método de análisis de suelo",
    ORIGEN_AGUA: "Origen del agua",
    METODO_AGUA: "Método de análisis de agua",
    ORGANO_FOLIAR: "Órgano muestreado (análisis foliar)",
    METODO_FOLIAR: "Método de análisis foliar",
    PUNTO_SOLUCION: "Punto de muestreo de la solución",
    METODO_SOLUCION: "Método de análisis de la solución",
    PRODUCTO_RESIDUO: "Producto analizado (residuos)",
    METODO_RESIDUO: "Método de análisis de residuos",
    MATERIAL_NEMATOD: "Material analizado (nematodos y patógenos)",
    METODO_NEMATOD: "Método de extracción e identificación",
    TEXTURA_USDA: "Textura USDA",
    RIVERSIDE: "Clasificación Riverside",
    NIVEL_FOLIAR: "Nivel foliar del nutriente",
}

# Public agri-food laboratories of Andalusia and of the Ministry, the research centres that take
# samples from growers, and the private laboratories of the data set.
LABORATORIOS = [
    "Laboratorio Agroalimentario del Sur",
    "Laboratorio Agroalimentario de Córdoba",
    "Laboratorio Agroalimentario de Granada",
    "Lab. de Producción y Sanidad Vegetal de Almería",
    "Lab. de Producción y Sanidad Vegetal de Jaén",
    "Lab. de Producción y Sanidad Vegetal de Sevilla",
    "Laboratorio Arbitral Agroalimentario (MAPA)",
    "IFAPA Centro Alameda del Obispo (Córdoba)",
    "IRNAS-CSIC (Sevilla)",
    "Agrolab Guadalquivir",
    "Análisis Agrícolas Campiña",
]

PROFUNDIDADES = {
    "arbol": ["0-30 cm", "30-60 cm", "60-90 cm", "0-60 cm (bulbo de riego)"],
    "anual": ["0-20 cm", "0-30 cm", "20-40 cm", "30-60 cm"],
    "Arroz": ["0-20 cm", "0-30 cm", "20-40 cm"],
    "Horticolas": ["0-20 cm (bajo la arena)", "0-30 cm", "20-40 cm"],
}
ARBOLES = ("Olivo", "Melocoton", "Citricos", "Almendro", "Vid", "Dehesa")

METODOS_SUELO = [
    "Métodos oficiales de análisis (MAPA)",
    "pH y CE en extracto 1:2,5 (potenciometría)",
    "Fósforo Olsen (espectrofotometría)",
    "Materia orgánica (Walkley-Black)",
    "Bases de cambio (acetato amónico 1N)",
    "Textura (densímetro de Bouyoucos)",
    "Nitrógeno total (Kjeldahl)",
    "Carbonatos (calcímetro de Bernard)",
    "Micronutrientes (extracción DTPA)",
]
ORIGENES_AGUA = ["Pozo", "Sondeo", "Canal de la comunidad de regantes", "Balsa de riego", "Río", "Embalse",
                 "Agua regenerada (depuradora)"]
METODOS_AGUA = [
    "Métodos oficiales de análisis (MAPA)",
    "Standard Methods (APHA)",
    "Aniones por cromatografía iónica",
    "Cationes por ICP-OES",
    "Conductimetría y potenciometría",
]
ORGANOS = {
    "Olivo": ["Hoja de brote del año (julio)", "Hoja de brote del año (enero)"],
    "Vid": ["Peciolo en floración", "Limbo en envero", "Peciolo en envero"],
    "Citricos": ["Hoja de brote de primavera (4-7 meses)", "Hoja de brote sin fruto"],
    "Melocoton": ["Hoja de la parte media del brote (julio)"],
    "Almendro": ["Hoja de brote del año (julio)", "Hoja de dardo"],
    "Patata": ["Foliolo terminal de la 4ª hoja", "Peciolo de la 4ª hoja"],
    "Algodon": ["Hoja del nudo principal en floración", "Peciolo en floración"],
    "Remolacha": ["Limbo de hoja adulta", "Peciolo de hoja adulta"],
    "Fresa": ["Hoja recién madura (trifolio)", "Peciolo de hoja recién madura"],
    "TomateI": ["Hoja opuesta a la inflorescencia", "Hoja recién madura"],
    "Horticolas": ["Hoja recién madura", "Peciolo de hoja recién madura", "Hoja opuesta a la inflorescencia"],
    "FlorCortada": ["Hoja recién madura del tallo floral", "Hoja de la parte media del tallo"],
    "EsparragoV": ["Cladodios de la parte media del tallo", "Turión"],
    "Ajo": ["Hoja más joven totalmente desarrollada"],
}
ORGANOS_COMUNES = ["Planta entera", "Fruto"]
METODOS_FOLIARES = [
    "Métodos oficiales de análisis (MAPA)",
    "Digestión húmeda e ICP-OES",
    "Nitrógeno por combustión (Dumas)",
    "Nitrógeno total (Kjeldahl)",
    "Calcinación seca y absorción atómica",
    "Boro por azometina-H",
]
# the texture classes of the USDA triangle, from the finest soil to the coarsest
TEXTURAS_USDA = ["Arcillosa", "Arcillo-limosa", "Arcillo-arenosa", "Franco-arcillosa", "Franco-arcillo-limosa",
                 "Franco-arcillo-arenosa", "Franca", "Franco-limosa", "Limosa", "Franco-arenosa", "Arenoso-franca",
                 "Arenosa"]
# the Riverside classes of an irrigation water: salinity hazard C1 to C4 by sodium hazard S1 to S4
CLASES_RIVERSIDE = ["C%d-S%d" % (c, s) for c in range(1, 5) for s in range(1, 5)]
NIVELES = ["Deficiente", "Bajo", "Normal", "Alto", "Excesivo"]
PUNTOS_SOLUCION = ["Sonda de succión a 20 cm", "Sonda de succión a 40 cm", "Bulbo de riego junto al gotero",
                   "Gotero (solución aportada)", "Bandeja de drenaje", "Lisímetro"]
METODOS_SOLUCION = ["Conductimetría y potenciometría en campo", "Nitratos por reflectometría (tiras)",
                    "Cromatografía iónica", "Cationes por ICP-OES"]
PRODUCTOS = {
    "Olivo": ["Aceituna de almazara", "Aceituna de mesa", "Aceite de oliva virgen"],
    "Vid": ["Uva de vinificación", "Uva de mesa", "Mosto", "Vino"],
    "Citricos": ["Naranja", "Mandarina", "Limón", "Pomelo"],
    "Melocoton": ["Melocotón", "Nectarina", "Paraguayo", "Ciruela"],
    "Almendro": ["Almendra en grano", "Almendra en cáscara"],
    "Patata": ["Patata (tubérculo)", "Patata de siembra"],
    "Algodon": ["Semilla de algodón", "Fibra de algodón"],
    "Arroz": ["Arroz cáscara", "Arroz blanco", "Paja de arroz"],
    "Trigo": ["Grano de trigo", "Paja de trigo"],
    "Remolacha": ["Raíz de remolacha", "Hojas y coronas"],
    "Fresa": ["Fresa"],
    "TomateI": ["Tomate para industria"],
    "FlorCortada": ["Flor cortada (tallos)", "Hoja"],
    "EsparragoV": ["Espárrago verde (turión)"],
    "Ajo": ["Bulbo de ajo", "Ajo tierno"],
}
METODOS_RESIDUO = [
    "Multirresiduo LC-MS/MS y GC-MS/MS",
    "QuEChERS (UNE-EN 15662) y LC-MS/MS",
    "QuEChERS (UNE-EN 15662) y GC-MS/MS",
    "Ditiocarbamatos como CS2 (GC-MS)",
    "QuPPe: plaguicidas muy polares (LC-MS/MS)",
]
MATERIALES_NEMATOD = ["Suelo de la zona de raíces", "Raíces", "Suelo y raíces", "Plántula del vivero"]
METODOS_NEMATOD = [
    "Centrifugación-flotación en azúcar",
    "Embudo de Baermann",
    "Bandeja de Whitehead",
    "Elutriador de Oostenbrink",
    "Identificación molecular (PCR)",
]
# the decline pathogens of the wooded pasture are isolated, not extracted
MATERIALES_DECAIMIENTO = ["Raíz", "Raicillas de encina", "Suelo de la rizosfera", "Raicillas y suelo", "Corteza del tronco"]
METODOS_DECAIMIENTO = ["Aislamiento en medio selectivo y PCR", "Aislamiento en medio selectivo (NARPH)", "Cebo con hojas (baiting)",
                       "Aislamiento en PDA", "PCR en tiempo real"]


def _valores(nombre, productos_horticolas):
    """Values of each list for one crop."""
    prof = PROFUNDIDADES.get(nombre) or PROFUNDIDADES["arbol" if nombre in ARBOLES else "anual"]
    if "0-30 cm" not in prof:
        prof = prof + ["0-30 cm"]
    productos = PRODUCTOS.get(nombre) or list(productos_horticolas)
    decaimiento = nombre == "Dehesa"
    return {
        LABORATORIO: LABORATORIOS,
        PROFUNDIDAD: prof,
        METODO_SUELO: METODOS_SUELO,
        ORIGEN_AGUA: ORIGENES_AGUA,
        METODO_AGUA: METODOS_AGUA,
        ORGANO_FOLIAR: ORGANOS.get(nombre, ["Hoja recién madura"]) + ORGANOS_COMUNES,
        METODO_FOLIAR: METODOS_FOLIARES,
        PUNTO_SOLUCION: PUNTOS_SOLUCION,
        METODO_SOLUCION: METODOS_SOLUCION,
        PRODUCTO_RESIDUO: productos,
        METODO_RESIDUO: METODOS_RESIDUO + (["Multirresiduo en aceite (GPC y GC-MS/MS)"] if nombre == "Olivo" else []),
        MATERIAL_NEMATOD: MATERIALES_DECAIMIENTO if decaimiento else MATERIALES_NEMATOD,
        METODO_NEMATOD: METODOS_DECAIMIENTO if decaimiento else METODOS_NEMATOD,
        TEXTURA_USDA: TEXTURAS_USDA,
        RIVERSIDE: CLASES_RIVERSIDE,
        NIVEL_FOLIAR: NIVELES,
    }


def filas(nombre, productos_horticolas=()):
    """The X_OPC rows (cultivos.COLS_XOPC) naming the lists and the Z_DATOS_OPC rows holding their values.
    A list's row carries as entry type its own number, the entry type of the analysis boxes it fills (5 is
    an operation's datum chosen from its list)."""
    xopc = [["ANALISI", n, n, NOMBRES[n], n, SI, 0, None, NO, NO, None] for n in sorted(NOMBRES)]
    zopc = []
    for n, valores in sorted(_valores(nombre, productos_horticolas).items()):
        for v in valores:
            assert len(v) <= 50, v
            zopc.append(["ANALISI", n, v])
    return xopc, zopc
