"""Holding-notebook header definitions and printed sheet layouts, sampling card layouts and decision charts."""
import re

import cultivos
from util import escribe, SI, NO

COLS_BF = ["CODIGO", "TITULO", "NORDEN", "TIPO", "CODLINEAS", "DATEREL", "TABLA", "CAMPOAUX", "CAMPOAUX2",
           "CAMPOAUX3", "CAMPOAUX4", "MRGX", "MRGY", "LNGF", "ALTF", "ALTCAB", "ALTFILA", "COMUN"]
COLS_XF = ["CODIGO", "NORDEN", "COLUMNA", "POSICION", "TABLA", "TIPODATO", "CODDATO", "INICARACT", "MAXCARACT",
           "ESCODIGO", "DECODIGO"]

# A4 landscape: sheet rectangle of 277 x 180 mm, 15 mm heading band, 8 mm rows
MRGX, MRGY, LNGF, ALTF, ALTCAB, ALTFILA = 10, 22, 277, 175, 15, 8


def _hoja(codigo, titulo, tipo, tabla, columnas, daterel=SI, aux=("-", "-", "-", "-")):
    """One sheet: columns = [(heading, width in mm, TABLA of the column, CODDATO, position code)]."""
    fila = [codigo, titulo, 0, tipo, codigo, daterel, tabla, aux[0], aux[1], aux[2], aux[3], MRGX, MRGY, LNGF,
            ALTF, ALTCAB, ALTFILA, 0]
    xf, linv, linh, text = [], [], [], []
    x = 0
    anchos = [c[1] for c in columnas]
    escala = LNGF / float(sum(anchos))
    for i, (cab, ancho, tab, cod, pos) in enumerate(columnas, 1):
        x += ancho * escala
        if i < len(columnas):
            linv.append([codigo, i, round(x, 1), "0", "T"])
        xf.append([codigo, i, i, pos, tab, "T", cod, 0, 0, 0, 0])
        partes = cab.split("|")
        for k, trozo in enumerate(partes):
            y = (ALTCAB - 4.0 * len(partes)) / 2 + 4.0 * k + 0.5
            text.append([codigo, len(text) + 1, trozo, "L%d" % (i - 1), "L%d" % i, round(y, 1)])
    linh.append([codigo, 1, "0", "C3", "L%d" % len(columnas)])
    return fila, xf, linv, linh, text


def hojas(p):
    s = "DATO%d" % p["sup"]
    ce = "DATO%d" % p["codce"]
    var = "DATO%d" % p["variedad"] if p["variedad"] else "DATO1"
    esp = "DATO%d" % p["especie"] if p["especie"] else var
    riego = "DATO%d" % p["riego1"] if p["riego1"] else "-"
    unidad = "(m²)" if p["nombre"] in ("Horticolas", "FlorCortada") else "(Ha)"
    H = []
    H.append(_hoja("PARCELAS", "Relación de parcelas de la explotación", "RELPARC", "D_PARCELAS", [
        ("Nº|parcela", 12, "D_PARCELAS", ce, 2), ("Identificación de la parcela", 55, "D_PARCELAS", "DATO1", 4),
        ("Código de parcela|(Prov-Mun-Pol-Par-Rec)", 55, "D_PARCELAS", "TERMCATAS", 5),
        ("Comarca" if p["comarca"] else "Término|municipal", 40, "D_PARCELAS",
         "DATO%d" % p["comarca"] if p["comarca"] else "CODTERMINO", 4 if p["comarca"] else 5),
        ("Superficie|" + unidad, 22, "D_PARCELAS", s, 6),
        ("Especie / cultivo", 35, "D_PARCELAS", esp if p["especie"] else "CULTIVO", 4),
        ("Variedad", 35, "D_PARCELAS", var, 4),
        ("Sistema de riego", 30, "D_PARCELAS", riego if riego != "-" else "BLANCO", 4)], daterel=NO))
    H.append(_hoja("RECINTOS", "Relación de recintos SIGPAC de las parcelas", "RELRECINT", "zRELPARCELAS_SIG2", [
        ("Nº|parcela", 12, "zRELPARCELAS_SIG2", "CODPARCCE", 2), ("Parcela", 60, "zRELPARCELAS_SIG2", "DATO1", 4),
        ("Provincia", 18, "zRELPARCELAS_SIG2", "CODPROV", 5), ("Municipio", 18, "zRELPARCELAS_SIG2", "NOMTERMINO", 4),
        ("Polígono", 18, "zRELPARCELAS_SIG2", "POLIGONO", 5), ("Parcela|SIGPAC", 20, "zRELPARCELAS_SIG2", "PARCELA", 5),
        ("Recinto", 16, "zRELPARCELAS_SIG2", "RECINTO", 5), ("Subrecinto", 18, "zRELPARCELAS_SIG2", "SUBRECINTO", 5),
        ("Superficie|cultivada " + unidad, 26, "zRELPARCELAS_SIG2", "SUPERFPI", 6)], daterel=NO))
    H.append(_hoja("SIEMBRA", "Siembra y plantación", "OPCSTD", "D_OPC", [
        ("Nº|parcela", 12, "D_OPC", "CODPARCCE", 2), ("Parcela", 50, "D_OPC", "IDPARC", 4),
        ("Fecha", 20, "D_OPC", "DIAJES", 5), ("Tipo de siembra", 40, "D_OPC", "DATO1", 4),
        ("Variedad", 45, "D_OPC", "DATO%d" % (p["varsiembra"] or 2), 4),
        ("Superficie|sembrada", 24, "D_OPC", "DATO%d" % (p["supsiembra"] or 3), 6)]))
    H.append(_hoja("LABORE*", "Labores de preparación y mantenimiento del suelo", "OPCSTD", "D_OPC", [
        ("Nº|parcela", 12, "D_OPC", "CODPARCCE", 2), ("Parcela", 50, "D_OPC", "IDPARC", 4),
        ("Fecha", 20, "D_OPC", "DIAJES", 5), ("Labor", 55, "D_OPC", "DATO1", 4),
        ("Apero", 45, "D_OPC", "DATO2" if p["letra"] == "A" else "DATO3", 4),
        ("Nº de|pases", 15, "D_OPC", {"A": "DATO7", "M": "DATO2", "R": "DATO4"}[p["letra"]], 5)] +
        # rice: the depth of a tillage, and the surface and workforce of a manual weeding
        ([("Profundidad (cm) /|escarda (Ha, peonadas)", 30, "D_OPC", "DATO5", 4)] if p["nombre"] == "Arroz" else []) +
        [("Observaciones", 60, "D_OPC", "DATO8" if p["letra"] == "A" else "DATO6", 4)]))
    H.append(_hoja("RIEGO", "Riegos", "OPCSTD", "D_OPC", [
        ("Nº|parcela", 12, "D_OPC", "CODPARCCE", 2), ("Parcela", 50, "D_OPC", "IDPARC", 4),
        ("Fecha", 20, "D_OPC", "DIAJES", 5), ("Sistema de riego", 40, "D_OPC", "DATO1", 4),
        ("Origen del agua", 40, "D_OPC", "DATO2", 4), ("Volumen|(m³/%s)" % ("1000 m²" if unidad == "(m²)" else "Ha"),
                                                        24, "D_OPC", "DATO3", 6),
        ("Duración|(horas)", 20, "D_OPC", "DATO4", 6), ("Observaciones", 50, "D_OPC", "DATO8", 4)]))
    H.append(_hoja("FERTIL2", "Abonados y fertilización", "OPCSTD", "D_OPC", [
        ("Nº|parcela", 12, "D_OPC", "CODPARCCE", 2), ("Parcela", 40, "D_OPC", "IDPARC", 4),
        ("Fecha", 18, "D_OPC", "DIAJES", 5), ("Forma de|aplicación", 30, "D_OPC", "DATO2", 4),
        ("Producto comercial", 45, "D_OPC", "DATO3", 4), ("Composición / riqueza", 40, "D_OPC", "DATO4", 4),
        ("Dosis", 18, "D_OPC", "DATO6", 6), ("Unidad", 16, "D_OPC", "DATO17", 5),
        ("U.F.|N", 14, "D_OPC", "DATO7", 6), ("U.F.|P2O5", 14, "D_OPC", "DATO8", 6),
        ("U.F.|K2O", 14, "D_OPC", "DATO9", 6)]))
    H.append(_hoja("TRATAM", "Tratamientos fitosanitarios", "TRATAM", "D_OPC", [
        ("Nº|parcela", 11, "D_OPC", "CODPARCCE", 2), ("Fecha", 18, "D_OPC", "DIAJES", 5),
        ("Tipo", 14, "~TRATAM", "TIPOTRATAM", 4), ("Nº orden / producto|comercial", 40, "~TRATAM", "C1", 4),
        ("Máquina / materia activa|y riqueza (%)", 42, "~TRATAM", "C2", 4), ("Caldo (l/Ha)|o dosis", 22, "~TRATAM",
                                                                             "C3", 5),
        ("Superficie / plaga o|motivo del tratamiento", 40, "~TRATAM", "C4", 4),
        ("Justificación /|condiciones", 36, "~TRATAM", "C5", 4), ("Nº de|registro", 18, "~TRATAM", "NoREGISTRO", 5),
        ("Aplicador /|suministrador", 36, "~TRATAM", "C6", 4)]))
    H.append(_hoja("PRODUCT", "Productos fitosanitarios utilizados", "PRODUCT", "PRODUCTOS", [
        ("Producto comercial", 60, "PRODUCTOS", "NOMBRE_COMERCIAL", 4), ("Materia activa", 80, "PRODUCTOS",
                                                                         "MATERIA_ACTIVA", 4),
        ("Riqueza (%)", 25, "PRODUCTOS", "RIQUEZA", 5), ("Nº de registro", 35, "PRODUCTOS", "NoREGISTRO", 5),
        ("Plazo de|seguridad (días)", 30, "PRODUCTOS", "PLAZOSEG", 5), ("Nº de|usos", 20, "PRODUCTOS", "USOPRODUCTO",
                                                                         5)]))
    H.append(_hoja("RECOLEC", "Recolección y comercialización", "OPCSTD", "D_OPC", [
        ("Nº|parcela", 12, "D_OPC", "CODPARCCE", 2), ("Parcela", 50, "D_OPC", "IDPARC", 4),
        ("Fecha", 20, "D_OPC", "DIAJES", 5), ("Producción (Kg)", 28, "D_OPC", "DATO2", 6),
        ("Rendimiento", 24, "D_OPC", "DATO3", 6), ("Destino", 40, "D_OPC", "DATO4", 4),
        ("Comprador / almacén", 50, "D_OPC", "DATO6", 4), ("Nº de albarán", 30, "D_OPC", "DATO7", 5)]))
    H.append(_hoja("SUELO", "Análisis de suelo", "ANALREL", "D_ANALISIS", [
        ("Nº|parcela", 12, "D_ANALISIS", "CODPARCCE", 2), ("Fecha", 22, "D_ANALISIS", "DIAJES", 5),
        ("Nº de boletín", 30, "D_ANALISIS", "DATOB5", 4), ("Laboratorio", 60, "D_ANALISIS", "DATOB4", 4),
        ("pH", 15, "D_ANALISIS", "DATOV5", 6), ("C.E.|(dS/m)", 15, "D_ANALISIS", "DATOV6", 6),
        ("M.O. (%)", 15, "D_ANALISIS", "DATOV7", 6), ("N total|(%)", 15, "D_ANALISIS", "DATOV10", 6),
        ("P Olsen|(mg/Kg)", 18, "D_ANALISIS", "DATOV12", 6), ("K|(mg/Kg)", 18, "D_ANALISIS", "DATOV13", 6)]))
    H.append(_hoja("REVISION", "Revisiones de la maquinaria de aplicación", "REVISIO", "D_MAQUINAREV2", [
        ("Tipo de máquina", 50, "D_MAQUINAREV2", "TIPO", 4), ("Máquina e identificación", 70, "D_MAQUINAREV2",
                                                               "MARCAMODID", 4),
        ("Fecha", 25, "D_MAQUINAREV2", "FECHA", 5), ("Entidad inspectora", 60, "D_MAQUINAREV2", "DATO1", 4),
        ("Resultado", 30, "D_MAQUINAREV2", "DATO2", 5), ("Nº de certificado", 30, "D_MAQUINAREV2", "DATO3", 5)],
        daterel=NO))
    planos = ["PLANOS", "Planos y croquis de la explotación", 0, "RELPARC", "PLANOS", NO, "D_PARCELAS", "-", "-", "-",
              "-", MRGX, MRGY, LNGF, ALTF, ALTCAB, ALTFILA, 0]
    return H, planos


def genera_comun():
    # references of the treatment sheet columns: class 0 head, 1 insecticide, 2 fungicide, 3 herbicide, 4 other
    filas = []
    cab = {1: ("DATO1", "DATO2"), 2: ("DATO5", "DATO6"), 3: ("DATO3", "-"), 4: ("DATO13", "-"),
           5: ("CONDAPLIC", "-"), 6: ("DATO8", "DATO7"), 7: ("CONDAPLIC2", "-")}
    prod = {1: ("DATO3", "-"), 2: ("DATO4", "DATO5"), 3: ("DATO7", "DATO8"), 4: ("DATO9", "DATO10"),
            5: ("DATO11", "-"), 6: ("DATO13", "-"), 7: ("DATO12", "-")}
    tipos = {0: "TRATFA0", 1: "TRATFP1", 2: "TRATFP2", 3: "TRATFP4", 4: "TRATFP3"}
    for clase in range(0, 5):
        for n in range(1, 8):
            a, b = (cab if clase == 0 else prod)[n]
            filas.append([clase, tipos[clase], n, a, b])
    escribe("common/CE_REF.csv", ["NORDEN", "CODIGOOPC", "NODATO", "CODDATO", "CODDATO2"], filas)


def genera(p, cont, aux):
    expl = "P%02d" % p["expl"]
    tec = "P%02d" % p["tec"]
    atria = p["nombre"] == "Dehesa"
    filas = [
        ["C01", 1, "Código del operador" if not atria else "Código del grupo ATRIA", 0, None, "-", 0],
        ["C02", 2, "Grupo de Producción Integrada (API)" if not atria else "Denominación ATRIA", 0, None, "-", 0],
        ["C03", 3, "Explotación", 5, None, expl, 0],
        ["C04", 4, "Titular de la explotación", 5, None, "A01", 1],
        ["C05", 5, "Tipo de servicio técnico", 57, None, "-", 0],
        ["C06", 6, "Empresa de servicio técnico", 5, None, "A23", 23],
        ["C07", 7, "Técnico responsable", 5, None, tec, 2],
        ["C08", 8, "Entidad de control y certificación", 5, None, "A06", 6],
        ["C09", 9, "Fecha de apertura del cuaderno", 4, None, "-", 0],
        ["C10", 10, "Nº de registro de la explotación (REA)", 1, None, "-", 0],
        ["C11", 11, "Dirección de la explotación", 1, None, "-", 0],
        ["C12", 12, "Municipio", 1, None, "-", 0],
        ["C13", 13, "Teléfono de contacto", 1, None, "-", 0],
        ["C14", 14, "Observaciones", 1, None, "-", 0],
    ]
    escribe(aux + "X_CUADERNOS.csv", ["CODDATO", "NORDEN", "DESCDATO", "TIPOENTRADA", "CLAVEOPC", "LISTAABIERTA",
                                      "CAMPOAGENDA"], filas)
    H, planos = hojas(p)
    bf, xf, lv, lh, tx = [], [], [], [], []
    for i, (fila, x, v, h, t) in enumerate(H, 1):
        fila[2] = i
        bf.append(fila)
        xf += x
        lv += v
        lh += h
        tx += t
    planos[2] = len(H) + 1
    bf.append(planos)
    escribe(aux + "B_FICHAS_CE.csv", COLS_BF, bf)
    escribe(aux + "X_FICHAS_CE.csv", COLS_XF, xf)
    escribe(aux + "CE_LINV.csv", ["CODIGO", "NORDEN", "X0LIN", "Y0LIN", "YFLIN"], lv)
    escribe(aux + "CE_LINH.csv", ["CODIGO", "NORDEN", "X0LIN", "Y0LIN", "XFLIN"], lh)
    escribe(aux + "CE_TEXT.csv", ["CODIGO", "NORDEN", "TEXTO", "COORX", "LNGX", "COORY"], tx)
    tarjetas(p, cont, aux)
    decisiones(p, cont, aux)


COLS_FICHA = ["CODIGO", "NUMORD", "DESCRIPCION", "CODTABLADAT", "NUMDATO", "DATOINI", "DATOFIN", "JIzda", "X0mm",
              "Y0mm", "X1mm", "Y1mm", "NoFilas", "NoColumnas"]
COLS_FR = ["CODFICHA", "NORDEN", "NoMUESTREO", "CODDATO", "DESCDATO", "TIPOENTRADA", "NoDATOFIN", "VALORMAX",
           "RELACION"]


def tarjetas(p, cont, aux):
    """Sampling record card (FICHA, FICHA_R) and summary and network card lines."""
    algodon = p["nombre"] == "Algodon"
    fam = "D" if algodon else "F"
    partes = [["0PARC", 0, "Columnas de fechas", None, None, None, None, None, 63, 52, 203, 80, 1, 10],
              ["0DATOS", 0, "Valores", None, None, None, None, None, 63, 80, 203, 272, 43, 10],
              ["0NDATOS", 0, "Nombres de los datos", None, None, None, None, None, 3, 80, 63, 272, 43, 1]]
    # The theme title is printed on the first row of its box, so that row carries no name of its
    # own: the phenology row (its summary of states) opens the card, and every other theme starts
    # with a header row of its sampling type without name or value.
    datos = [["DATO", 1, None, fam, "-1", None, None, 1, None, None, None, None, None, None]]
    temas = [["TEMA", 1, "FENOLOGÍA", None, None, 1, 1, None, None, None, None, None, None, None]]
    n, t = 2, 2
    muestreos = [m for m in cont["muestreos"] if m["letra"] != fam and not (not algodon and m["letra"] == "F")]
    for m in muestreos:
        filas = m["datos"][:4]
        if n + len(filas) > 43:
            break
        ini = n
        datos.append(["DATO", n, None, m["letra"], None, None, None, 1, None, None, None, None, None, None])
        n += 1
        for k, d in enumerate(filas, 1):
            datos.append(["DATO", n, d[0], m["letra"], "%02d" % k, None, None, 1, None, None, None, None, None, None])
            n += 1
        temas.append(["TEMA", t, m["desc"][:100], None, None, ini, n - 1, None, None, None, None, None, None, None])
        t += 1
    escribe(aux + "FICHA.csv", COLS_FICHA, partes + datos + temas)
    escribe(aux + "FICHA_R.csv", COLS_FICHA, partes)
    res_o = []
    if algodon:
        res_o = [["FICHABASE", 1, 0, "D01", "Estado dominante", 51, 6, None, None],
                 ["FICHABASE", 2, 0, "D07", "Estado más avanzado", 52, 10, None, None]]
    else:
        res_o = [["FICHABASE", 1, 0, "F01", "Estados Fenológicos", 11, 0, None, None]]
    escribe(aux + "X_FICHA_RES_o.csv", COLS_FR, res_o)
    # network card: phenology and the first data of the crop's pests. A line's warning value is its
    # datum's on the samplings sheet, so that the card takes every value the sheet takes and warns
    # where the sheet warns
    aviso = {"%s%02d" % (m["letra"], k): cultivos.aviso_realista(d[0], d[2])
             for m in cont["muestreos"] for k, d in enumerate(m["datos"], 1)}
    veso = list(res_o)
    orden = len(veso)
    for i, m in enumerate([m for m in muestreos if m.get("plaga", True)][:5], 2):
        for k, d in enumerate(m["datos"][:2], 1):
            orden += 1
            cod = "%s%02d" % (m["letra"], k)
            veso.append(["FICHABASE", orden, i, cod, d[0][:100], 0, 0, aviso[cod], None])
    if p["nombre"] == "Horticolas":
        escribe(aux + "X_FICHA_VESO.csv", COLS_FR + ESPECIES_VESO, veso_horticolas(aviso))
    else:
        escribe(aux + "X_FICHA_VESO.csv", COLS_FR, veso)


# data that only count the plants looked at: nothing to decide on
_TAMANO_MUESTRA = re.compile(r"muestreadas|observad", re.I)


def datos_decision(m):
    """Numbers of the data a decision chart draws for a sampling type: the first two that measure the
    pest (the sample size is left out)."""
    return [n for n, d in enumerate(m["datos"], 1) if not _TAMANO_MUESTRA.search(d[0])][:2]


def aviso_decision(d):
    """Warning value of a datum as a decision threshold, or None: a scale's top is a limit, not a threshold."""
    if cultivos.ESCALA.search(d[0]):
        return None
    return cultivos.aviso_realista(d[0], d[2])


def banderas(numeros, total):
    """Flag string of a definition row: character n is "1" for every datum n listed."""
    return "".join("1" if n in numeros else "0" for n in range(1, total + 1))


def decisiones(p, cont, aux):
    """Decision charts: for each of the crop's first six pests, the key data of its sampling type this campaign
    and the first one the campaign before, the warning value of those that have one as a threshold line
    (row kind AVISO), and its treatments; every chart also draws the station's temperatures and rain and
    writes the parcel's variety."""
    pestes = [m for m in cont["muestreos"] if m.get("plaga", True) and (
        m["letra"] not in ("F", "D") or (p["nombre"] == "Horticolas" and m["letra"] == "D"))]
    b, x = [], []
    x.append(["ZZZ", 1, "CLIMA", None, None, "1100001"])
    x.append(["ZZZ", 2, "PARCELA", 0, p["variedad"] or 1, "Variedad: " if p["variedad"] else "Parcela: "])
    for i, m in enumerate(pestes[:6], 1):
        nombre = m["desc"][:50]
        b.append([nombre, i, None, None])
        tipo_pos = cont["muestreos"].index(m) + 1
        total = len(m["datos"])
        clave = datos_decision(m)
        if not clave:
            continue
        avisos = [n for n in clave if aviso_decision(m["datos"][n - 1])]
        x.append([nombre, 3, "MUESTREO", 0, tipo_pos, banderas(clave, total)])
        x.append([nombre, 4, "MUESTREO", -1, tipo_pos, banderas(clave[:1], total)])
        if avisos:
            x.append([nombre, 5, "AVISO", 0, tipo_pos, banderas(avisos, total)])
        x.append([nombre, 6, "OPC", None, None, "TRATFA0"])
    escribe(aux + "B_DECISIONES.csv", ["DECISION", "NORDEN", "TIPO", "ESPECIE"], b)
    escribe(aux + "X_DECISIONES.csv", ["DECISION", "NORDEN", "TIPODATO", "DEAÑO", "NoMUESTREO", "DATOS"], x)


ESPECIES_VESO = ["Tomate", "Pimiento", "Berenjena", "Melón", "Sandía", "Pepino", "Calabacín", "Judía"]
# network card of vegetables: line, caption, warning value and the species (T P B M S Pe C J) that use it
_VESO_HORT = [
    ("F01", "Estados Fenológicos", 11, None, "TPBMSECJ"),
    ("B02", "Mosca blanca: adultos por hoja", 0, 5, "TPBMSECJ"),
    ("B04", "Mosca blanca: ninfas por hoja", 0, 10, "TPBMSECJ"),
    ("B07", "Plantas con síntomas de TYLCV (%)", 0, 1, "T"),
    ("T02", "Trips: adultos por flor", 0, 2, "TPBMSECJ"),
    ("T07", "Plantas con síntomas de TSWV (%)", 0, 1, "TP"),
    ("A03", "Araña roja: formas móviles por hoja", 0, 5, "TPBMSECJ"),
    ("U01", "Tuta absoluta: capturas en trampa", 0, 30, "T"),
    ("U02", "Tuta absoluta: plantas con galerías (%)", 0, 10, "T"),
    ("P01", "Pulgones: plantas con colonias (%)", 0, 5, "PBMSECJ"),
    ("O04", "Orugas: larvas por planta", 0, 1, "TPBMSECJ"),
    ("M02", "Minadores: galerías activas por hoja", 0, 3, "TBMSECJ"),
    ("G01", "Botrytis: plantas con síntomas (%)", 0, 5, "TPBECJ"),
    ("D02", "Mildiu: hojas afectadas (%)", 0, 5, "TMSE"),
    ("I02", "Oídio: hojas afectadas (%)", 0, 10, "TPBMSEC"),
    ("V04", "Plantas con CGMMV (%)", 0, 1, "MSE"),
    ("V05", "Plantas con ToLCNDV (%)", 0, 1, "MSEC"),
]


def veso_horticolas(aviso):
    """The vegetables' network card; aviso: the samplings sheet's warning value of each datum code, which
    the card's line of that datum takes (the phenology line has none)."""
    claves = "TPBMSECJ"
    filas = []
    for i, (cod, desc, tipo, _, esp) in enumerate(_VESO_HORT, 1):
        marcas = [1 if claves[k] in esp else 0 for k in range(8)]
        filas.append(["FICHABASE", i, 0, cod, desc, tipo, 0, aviso.get(cod) if tipo == 0 else None, None] + marcas)
    return filas
