#!/usr/bin/env python3
"""Writes the CSV row sources of the shipped databases (data/common, data/crops/*, data/datos, data/rorudiz).

Deterministic: the same sources always give the same files. Run from anywhere:
    python3 tools/gendatos/gendatos.py
The build reads the CSV files; this script is only the way they were authored."""
import os
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from util import escribe, RAIZ, SI, NO  # noqa: E402
import comun  # noqa: E402
import literales  # noqa: E402
import cultivos  # noqa: E402
import contenido  # noqa: E402
import horticolas  # noqa: E402
import productos  # noqa: E402
import lmr  # noqa: E402
import ejemplos  # noqa: E402
import cuaderno  # noqa: E402
import listas_analisis  # noqa: E402
from perfiles import perfiles  # noqa: E402

LMR_COLUMNAS = {
    "Horticolas": ["LMR_Tomate", "LMR_Pimiento", "LMR_Berenjena", "LMR_Melón", "LMR_Sandía", "LMR_Pepino",
                   "LMR_Calabacín", "LMR_Judía"],
    "Olivo": ["LMR", "LMR_ALMAZARA"], "Vid": ["LMR_VINIFICACION", "LMR_MESA"],
    "Melocoton": ["LMR_MELOC", "LMR_CIRUE"], "Citricos": ["LMR_NARAN", "LMR_MANDA", "LMR_LIMON", "LMR_POMEL"],
    "FlorCortada": ["CLAVEL", "ROSA", "CRISANTEMO", "GERBERA", "LILIUM"],
}

VESO_CULTIVO = {"Olivo": "05", "Ajo": "31", "Melocoton": "06", "Almendro": "07", "Patata": "12",
                "FlorCortada": "15", "EsparragoV": "18"}

NEMATOD = {
    "default": ([("Meloidogyne spp. (juveniles J2 / 100 cm³ de suelo)", 3, 81),
                 ("Pratylenchus spp. (individuos / 100 cm³)", 3, 81), ("Heterodera spp. (quistes / 100 cm³)", 3, 81),
                 ("Ditylenchus dipsaci (individuos / 100 cm³)", 3, 81), ("Globodera spp. (quistes / 100 cm³)", 3, 81),
                 ("Nematodos de vida libre (individuos / 100 cm³)", 3, 0),
                 ("Índice de agallas en raíces (0 a 10)", 3, 0)], False, "ANÁLISIS NEMATOLÓGICO"),
    # the qualifier columns DATOT1..DATOT5 of these rows are the ones the decline summary reads
    "Dehesa": ([("Phytophthora cinnamomi", 0, 81), ("Botryosphaeria spp.", 0, 81),
                ("Botryosphaeria corticola", 0, 81), ("Botryosphaeria dothidea", 0, 81),
                ("Botryosphaeria iberica", 0, 81)], True, "ANÁLISIS DE PATÓGENOS DEL DECAIMIENTO (raíz y suelo)"),
}


def contenido_de(nombre):
    if nombre == "Horticolas":
        c = dict(horticolas.CONTENIDO)
        tipos = horticolas.tipos_propios()
        c["tipos_cultivo_previos"] = tipos[:1]
        c["tipos_cultivo"] = tipos[1:]
        return c
    return contenido.CONTENIDO[nombre]


def genera_cultivo(p):
    nombre = p["nombre"]
    cont = contenido_de(nombre)
    aux = "crops/%s/aux/" % nombre
    dat = "crops/%s/datos/" % nombre
    # versions and crop row
    # VERSAGENDA: the agenda types' captions (X_AGENDA); VERSOPC: the operation types' data (X_OPC, whose
    # product data name their own boxes); VERSMUESTREOS: the sampling data (X_ELABORADOS, whose
    # phenological states each begin with a code of their own); a working copy without one, or with a
    # lower value, is replaced by the shipped file
    vers = [("VERSLISTAS", listas_analisis.VERSION_LISTAS), ("LASTVERSBD", cultivos.VERSION_BD), ("VERSCUADEXP", "2.0"),
            ("VERSAGENDA", "2"), ("VERSOPC", "2"), ("VERSMUESTREOS", "2")]
    escribe(aux + "0_VERSIONES.csv", ["CODIGO", "VALOR"], vers)
    escribe(aux + "0_CULTIVO.csv", ["CULTIVO", "DESCCULTIVO", "TablaMA", "NoUltLetraF", "lblVerRestricc",
                                    "lblVerTProduc"],
            [[nombre, p["desc"], "TablaMA_%s" % nombre, cont["NoUltLetraF"], "Ver tabla de restricciones",
              "Ver tabla de productos" if nombre == "Olivo" else None]])
    # parcel sheet
    xpar, zpar, hoja = cultivos.hoja_parcela(p, cont)
    escribe(aux + "X_PARCELAS.csv", cultivos.COLS_XPAR, xpar)
    escribe(aux + "Z_DATOS_PAR.csv", ["CODDATO", "DESCDATO"], zpar)
    # operation types
    tipos = cultivos.tipos_generales(p, cont)
    bopc, xopc, zopc = cultivos.filas_tipos(p, tipos, colorear=(nombre == "Horticolas"))
    # the value lists of the analysis sheets, named in X_OPC so that the list editor can extend them
    xan, zan = listas_analisis.filas(nombre, horticolas.ESPECIES)
    xopc, zopc = xopc + xan, zopc + zan
    escribe(aux + "B_OPC.csv", cultivos.COLS_BOPC, bopc)
    escribe(aux + "X_OPC.csv", cultivos.COLS_XOPC, xopc)
    zopc = _sin_duplicados(zopc + cultivos.listas_maquinaria(p))
    escribe(aux + "Z_DATOS_OPC.csv", ["TIPOOPC", "CODDATO", "DESCDATO"], zopc)
    # samplings
    bmu, xel = cultivos.filas_muestreos(cont["muestreos"], hoja)
    escribe(aux + "B_MUESTREOS.csv", cultivos.COLS_BMU, bmu)
    escribe(aux + "X_ELABORADOS.csv", cultivos.COLS_XEL, xel)
    # analyses
    an = [["SUELO", "Análisis de suelo"], ["AGUA", "Análisis de agua de riego"], ["FOLIAR", "Análisis foliar"],
          ["SOLUCION", "Análisis de solución del suelo"], ["RESIDUO", "Análisis de residuos fitosanitarios"],
          ["NEMATOD", "Análisis de patógenos del decaimiento" if nombre == "Dehesa" else "Análisis nematológico"]]
    an = [a + [i] for i, a in enumerate([a for a in an if a[0] in cont["analisis"]], 1)]
    escribe(aux + "B_ANALISIS.csv", ["TIPOMUESTREO", "DESCANALISIS", "NORDEN"], an)
    if "NEMATOD" in cont["analisis"]:
        vals, solo, tit = NEMATOD.get(nombre, NEMATOD["default"])
        filas = comun.filas_analisis("NEMATOD", {6: ("Material analizado (suelo / raíz)",
                                                     listas_analisis.MATERIAL_NEMATOD),
                                                 7: ("Método de análisis", listas_analisis.METODO_NEMATOD)},
                                     [("Profundidad de muestreo (cm)", 2)], vals, tit, solo_calificador=solo)
    else:
        filas = []
    escribe(aux + "X_ANALISIS.csv", comun.COLS_AN, filas)
    # agenda types, product types and registers
    escribe(aux + "X_AGENDA.csv", cultivos.COLS_AGENDA, cultivos.agenda(p))
    escribe(aux + "PRODUCTOSTIPOS.csv", cultivos.COLS_PT, cultivos.productostipos())
    pi, prod = productos.para_cultivo(nombre, p["desc"])
    escribe(aux + "PRODUCTOS_PI.csv", cultivos.COLS_PI, pi)
    escribe(aux + "PRODUCTOS.csv", cultivos.COLS_PROD, prod)
    cols = LMR_COLUMNAS.get(nombre, ["LMR"])
    filas_lmr = lmr.filas(cols, [s for _, s in productos.tipos_de_cultivo(nombre)])
    escribe(aux + "LMR.csv", ["M_ACTIVA"] + cols + ["DESCRESIDUO", "ACTUALIZADO"], filas_lmr)
    var = []
    if nombre == "Horticolas":
        for esp in horticolas.ESPECIES:
            for v, tipo in horticolas.VARIEDADES[esp]:
                var.append([esp, v, tipo])
    else:
        for i, v in enumerate(cont.get("variedades", [])):
            var.append([p["desc"] if not cont.get("especies") else cont["especies"][0], v,
                        contenido.semilla_arroz(v) if nombre == "Arroz" else None])
    cols_var = ["ESPECIE", "VARIEDAD", "TIPOSEMILLA"]
    if nombre == "Arroz":
        cols_var = cols_var + ["TIPOOPC", "CODDATO", "CODIGO"]
        var = [r + ["SIEMBRA", 1, contenido.CODIGOS_ARROZ.get(r[1])] for r in var]
    escribe(aux + "Z_VARIEDADES.csv", cols_var, var)
    agentes = horticolas.AGENTES if nombre in ("Horticolas", "Fresa", "FlorCortada", "TomateI") else \
        horticolas.AGENTES[:6]
    escribe(aux + "Z_AGENTESBIO.csv", ["NomComercial", "Empresa", "Especie"], agentes)
    # summary-card shipped selection: the phenology and the first datum of every other type
    selecc = []
    for m in cont["muestreos"]:
        for n, d in enumerate(m["datos"], 1):
            selecc.append(["%s%02d" % (m["letra"], n), SI if (n <= 2) else NO])
    if nombre == "Remolacha":
        selecc = [[c, SI if c in ("W09", "W18") or s == SI else NO] for c, s in selecc]
    marca = dict(selecc)
    escribe(aux + "X_ELABORADOS_FR.csv", cultivos.COLS_XEL[:9] + ["SELECC"],
            [r[:9] + [1 if marca[r[1]] == SI else 0] for r in xel])
    if nombre in VESO_CULTIVO:
        escribe(aux + "VESO_F1.csv", ["CODIGO", "SUBTIPO", "DESCRIPCION"],
                [["<CUL>", VESO_CULTIVO[nombre], "Código del cultivo en la Red de Alerta: %s" % p["desc"]]])
    if nombre == "Horticolas":
        escribe(aux + "PI_MA_PLAGAS.csv", ["MATERIA_ACTIVA"] + horticolas.ESPECIES, horticolas.pi_ma_plagas(pi))
    if nombre == "Remolacha":
        escribe(aux + "ZB.csv", ["Z", "DZ"], [(1, "Zona Sur - Guadalete"), (2, "Zona Sur - Guadalquivir"),
                                              (3, "Zona Sur - Campiña de Sevilla")])
        escribe(aux + "PZB.csv", ["PreCodT", "Zona"], [("11-020-041", 1), ("11-020-042", 1), ("11-006-015", 1),
                                                       ("41-053-022", 2), ("41-024-009", 3)])
        escribe(aux + "Z_IndPrecios.csv", ["Polarizacion", "EscalaPrecios"],
                [[round(13 + i / 10.0, 1), round(100 + (i - 30) * 0.9, 1)] for i in range(0, 81)])
    cuaderno.genera(p, cont, aux)
    # lists shared by the template and the example data database
    escribe(dat + "Z_DATOS_PAR.csv", ["CODDATO", "DESCDATO"], zpar)
    escribe(dat + "Z_DATOS_OPC.csv", ["TIPOOPC", "CODDATO", "DESCDATO"], zopc)
    escribe(dat + "PRODUCTOS_PI.csv", cultivos.COLS_PI, pi)
    escribe(dat + "PRODUCTOS.csv", cultivos.COLS_PROD, prod)
    escribe(dat + "LMR.csv", ["M_ACTIVA"] + cols + ["DESCRESIDUO", "ACTUALIZADO"], filas_lmr)
    escribe(dat + "Z_VARIEDADES.csv", cols_var, var)
    if nombre == "Horticolas":
        escribe(dat + "Z_AGENTESBIO2.csv", ["NomComercial", "Empresa", "Especie"], agentes)
    escribe(dat + "X_MUESTREOS.csv", ["CODDATO", "SELECC", "NoRDEN"],
            [[c, 1 if s == SI else 0, None] for c, s in selecc])
    escribe(dat + "X_PARCELAS.csv", ["CODDATO", "LISTAABIERTA"], [[r[0], r[5]] for r in xpar])
    escribe(dat + "X_OPC.csv", ["TIPOMUESTREO", "CODDATO", "LISTAABIERTA"], [[r[0], r[1], r[5]] for r in xopc])
    escribe(dat + "0VERSION.csv", ["sCULTIVO", "LASTVERS", "LASTACT", "DESCRIPCION", "CLAVE", "CLAVE2", "ACTCLIMA",
                                   "BDCATASTRAL", "FECHAINICAMP", "NUEVOCODIGO", "ESTADO", "ORDEN"],
            [[str(p["num"]), cultivos.VERSION_BD, cultivos.VERSION_BD, None, None, None, "2.0", "1",
              cont["inicio"], "5.D", "53002" if nombre == "Dehesa" else None, None]])
    ejemplos.genera(p, cont, xpar, tipos, cont["muestreos"])


def _sin_duplicados(filas):
    vistos, r = set(), []
    for f in filas:
        k = (f[0], f[1], f[2].upper())
        if k not in vistos:
            vistos.add(k)
            r.append(f)
    return r


def main():
    comun.provincias_y_terminos()
    comun.zonas()
    comun.aplicaciones()
    comun.analisis()
    comun.clima()
    comun.correos_y_codigos()
    literales.literales()
    escribe("common/1MATERIAS_ACTIVAS.csv", ["CODIGO", "MATERIA_ACTIVA"], productos.registro_materias())
    cuaderno.genera_comun()
    for p in perfiles():
        genera_cultivo(p)
    ejemplos.genera_comun_datos()
    ejemplos.genera_rorudiz()


if __name__ == "__main__":
    main()
