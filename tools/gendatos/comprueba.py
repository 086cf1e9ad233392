#!/usr/bin/env python3
"""Checks the CSV row sources against the schema and against the rules the program relies on."""
import csv
import glob
import os
import re
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from util import RAIZ  # noqa: E402
from perfiles import perfiles  # noqa: E402

ESQ = os.path.join(RAIZ, "schema")
errores = []
TAMANOS = {}


def tablas(fichero, cultivo=None):
    """Columns of every table the schema file creates (for a crop, honouring the --@ lines)."""
    res = {}
    texto = open(os.path.join(ESQ, fichero), encoding="utf-8").read()
    filtro = None
    sentencia = []
    for linea in texto.splitlines():
        l = linea.strip()
        if l.startswith("--@"):
            filtro = l[3:].strip()
            continue
        if l.startswith("--") or not l:
            continue
        sentencia.append(l)
        if l.endswith(";"):
            s = " ".join(sentencia)
            sentencia = []
            aplica = True
            if filtro and filtro != "sqlite" and cultivo:
                neg = filtro.startswith("!")
                lista = [c.strip() for c in filtro.lstrip("!").split(",")]
                aplica = (cultivo not in lista) if neg else (cultivo in lista)
            filtro = None
            m = re.match(r"CREATE TABLE (\S+) \((.*)\);$", s, re.S)
            if m and aplica:
                cols = []
                for parte in re.split(r",(?![^(]*\))", m.group(2)):
                    parte = parte.strip()
                    if parte.upper().startswith("CONSTRAINT"):
                        continue
                    trozos = parte.split()
                    cols.append(trozos[0])
                    mt = re.match(r"TEXT\((\d+)\)", trozos[1]) if len(trozos) > 1 else None
                    TAMANOS[(m.group(1), trozos[0].upper())] = int(mt.group(1)) if mt else None
                res[m.group(1)] = cols
            m = re.match(r"ALTER TABLE (\S+) ADD COLUMN (\S+)", s)
            if m and m.group(1) in res:
                res[m.group(1)].append(m.group(2))
    return res


def cabecera(ruta):
    with open(ruta, encoding="utf-8") as f:
        return next(csv.reader(f))


def filas(ruta):
    with open(ruta, encoding="utf-8") as f:
        return list(csv.DictReader(f))


def compara(carpeta, esquema, donde):
    for ruta in sorted(glob.glob(os.path.join(carpeta, "*.csv"))):
        t = os.path.basename(ruta)[:-4]
        if t not in esquema:
            errores.append("%s: la tabla %s no está en el esquema" % (donde, t))
            continue
        cols = {c.upper() for c in esquema[t]}
        for c in cabecera(ruta):
            if c.upper() not in cols:
                errores.append("%s/%s: columna %s no está en el esquema" % (donde, t, c))
        for i, fila in enumerate(filas(ruta), 2):
            for c, v in fila.items():
                tam = TAMANOS.get((t, c.upper()))
                if tam and v and len(v) > tam:
                    errores.append("%s/%s:%d: %s de %d caracteres (máximo %d): %s" % (donde, t, i, c, len(v), tam, v))


def siembra_y_parcela(p, base, xopc):
    """The sowing's variety datum is the one the profile names, and in the example every sowing
    carries what the parcel sheet shows: the variety, for rice its code (the variety list's) and
    seed type, for garlic the type of garlic."""
    c = p["nombre"]
    siembra = {int(r["CODDATO"]): r["DESCDATO"] for r in xopc if r["TIPOMUESTREO"] == "SIEMBRA"}
    variedades = [n for n, d in siembra.items() if d == "Variedad"]
    v = p["varsiembra"]
    if v and siembra.get(v) != "Variedad":
        errores.append("%s: el dato de variedad de la siembra del perfil (%d) es '%s' en X_OPC" % (c, v, siembra.get(v)))
    if p["tipo"] == "ANUAL" and c != "Remolacha" and variedades and v not in variedades:
        errores.append("%s: la siembra tiene la variedad en el dato %s y el perfil dice %d" % (c, variedades, v))
    parcelas = {(r["CODIGOPT"], r["ANIO"]): r for r in filas(os.path.join(base, "ejemplo", "D_PARCELAS.csv"))}
    zvar = {r["VARIEDAD"]: r for r in filas(os.path.join(base, "aux", "Z_VARIEDADES.csv"))}
    tipo_ajo = [n for n, d in siembra.items() if d.startswith("Tipo de Ajo")]
    for r in filas(os.path.join(base, "ejemplo", "D_OPC.csv")):
        if r["TIPOMUESTREO"] not in ("SIEMBRA", "RESIEMB"):
            continue
        par = parcelas.get((r["CODIGOPT"], r["CAMPAÑA"]))
        donde = "%s/ejemplo: %s de %s" % (c, r["TIPOMUESTREO"], r["CODIGOPT"])
        if par is None:
            errores.append("%s: sin parcela en la campaña %s" % (donde, r["CAMPAÑA"]))
            continue
        # sugar beet's history reads the sown variety from datum 2
        vh = v or (2 if c == "Remolacha" else 0)
        if vh and p["variedad"] and r["DATO%d" % vh] != par["DATO%d" % p["variedad"]]:
            errores.append("%s: variedad '%s' y la parcela dice '%s'" % (donde, r["DATO%d" % vh],
                                                                          par["DATO%d" % p["variedad"]]))
        if c == "Arroz":
            z = zvar.get(r["DATO%d" % v], {})
            codigo = z.get("CODIGO", "")
            codigo = "" if codigo.startswith("?") else codigo
            if r["DATO2"] != codigo or r["DATO6"] != z.get("TIPOSEMILLA", ""):
                errores.append("%s: código '%s' y tipo de semilla '%s' no son los de la variedad '%s'" % (
                    donde, r["DATO2"], r["DATO6"], r["DATO%d" % v]))
            if r["TIPOMUESTREO"] == "SIEMBRA" and par["DATO23"] != r["DATO2"]:
                errores.append("%s: la parcela tiene el código '%s' y la siembra '%s'" % (donde, par["DATO23"],
                                                                                         r["DATO2"]))
        for n in tipo_ajo:
            if r["TIPOMUESTREO"] == "SIEMBRA" and c == "Ajo" and r["DATO%d" % n] != par["DATO32"]:
                errores.append("%s: tipo de ajo '%s' y la parcela dice '%s'" % (donde, r["DATO%d" % n],
                                                                               par["DATO32"]))


def listas_del_ejemplo(p, c, base, xpar):
    """What a grower meets in the example's lists: the crop-unit datum is an open list; the lists of
    the crop-unit and variety data are not empty and hold the values of the example's parcels; the
    other products' targets hold the nematodes when a soil nematicide is shipped; some shipped
    substances are authorised only for other crops."""
    lista = {}
    for d in ("datos", "ejemplo"):
        for r in filas(os.path.join(base, d, "Z_DATOS_PAR.csv")):
            lista.setdefault(r["CODDATO"], set()).add(r["DESCDATO"])
    dpar = filas(os.path.join(base, "ejemplo", "D_PARCELAS.csv"))
    for r in xpar:
        n = int(r["CODDATO"][1:])
        if r["IDDATO"] == "110" and (r["TIPOENTRADA"] != "5" or r["LISTAABIERTA"] != "-1"):
            errores.append("%s: el dato de UHC (%s) no es una lista abierta" % (c, r["CODDATO"]))
        if r["TIPOENTRADA"] != "5" or (r["IDDATO"] != "110" and n != p["variedad"]):
            continue
        if not lista.get(r["CODDATO"]):
            errores.append("%s: la lista del dato %s (%s) está vacía" % (c, r["CODDATO"], r["DESCDATO"]))
        for f in dpar:
            v = f.get("DATO%d" % n)
            if v and v not in lista.get(r["CODDATO"], ()):
                errores.append("%s: la parcela %s tiene en %s '%s', que no está en su lista" % (
                    c, f["CODIGOPT"], r["DESCDATO"], v))
    pi = filas(os.path.join(base, "datos", "PRODUCTOS_PI.csv"))
    if any(r["CODDATO"] == "3" for r in pi):
        otros = [r["DESCDATO"] for r in filas(os.path.join(base, "datos", "Z_DATOS_OPC.csv"))
                 if r["TIPOOPC"] == "TRATFP3" and r["CODDATO"] == "9"]
        if not any(o.lower().startswith("nematodo") for o in otros):
            errores.append("%s: se sirve un nematicida y los objetos de otros productos no tienen nematodos" % c)
    fuera = [r for r in pi if r["PROPUESTOS_PI"] == "NO" and r["NO_AUTORIZADO_EN"].startswith("Autorizado sólo en")]
    if not fuera:
        errores.append("%s: ningún producto autorizado sólo en otros cultivos" % c)


def listas_de_analisis(c, base):
    """Every analysis box of the crop chosen from a value list (entry type 5 to 49, header or qualifier)
    has its named, open list with values in the template and the example, and the example's analyses
    hold values of their lists."""
    tipos = {r["TIPOMUESTREO"] for r in filas(os.path.join(base, "aux", "B_ANALISIS.csv"))}
    definicion = [r for r in filas(os.path.join(RAIZ, "common", "X_ANALISIS.csv"))
                  if r["TIPOMUESTREO"] in tipos and r["TIPOMUESTREO"] != "NEMATOD"]
    definicion += filas(os.path.join(base, "aux", "X_ANALISIS.csv"))
    nombres = {r["CODDATO"] for r in filas(os.path.join(base, "aux", "X_OPC.csv"))
               if r["TIPOMUESTREO"] == "ANALISI" and r["LISTAABIERTA"] == "-1" and r["DESCDATO"]}
    valores = {}
    for d in ("datos", "ejemplo"):
        for r in filas(os.path.join(base, d, "Z_DATOS_OPC.csv")):
            if r["TIPOOPC"] == "ANALISI":
                valores.setdefault((d, r["CODDATO"]), set()).add(r["DESCDATO"])
    columnas = {}   # (analysis type, stored column) -> list number
    for t in tipos:
        filas_t = sorted([r for r in definicion if r["TIPOMUESTREO"] == t], key=lambda r: r["CODDATO"])
        b = [r for r in filas_t if r["CODDATO"].startswith("B") and int(r["FILAETI"]) > 0]
        for k, r in enumerate(b, 1):
            columnas[(t, "DATOB%d" % k)] = r["TIPOENTRADA"]
        cal = [r for r in filas_t if r["CODDATO"].startswith("V") and int(r["FILADATO"]) > 0 and
               int(r["POSXDATO2"]) > 0]
        for k, r in enumerate(cal, 1):
            columnas[(t, "DATOT%d" % k)] = r["TIPOENTRADA2"]
    for (t, col), lista in sorted(columnas.items()):
        if not 5 <= int(lista) <= 49:
            continue
        if lista not in nombres:
            errores.append("%s: la lista %s de %s.%s no tiene nombre abierto en X_OPC" % (c, lista, t, col))
        if not valores.get(("datos", lista)):
            errores.append("%s: la lista %s de %s.%s está vacía" % (c, lista, t, col))
        for r in filas(os.path.join(base, "ejemplo", "D_ANALISIS.csv")):
            v = r.get(col)
            if r["TIPOMUESTREO"] == t and v and v not in valores.get(("datos", lista), set()):
                errores.append("%s: el análisis %s tiene en %s '%s', que no está en su lista %s" % (
                    c, t, col, v, lista))


def decisiones(c, base, bmu, xel, codigos_opc):
    """Definition rows of the decision charts name sampling types, data and operation types that exist; when
    the crop has decisions, one of them draws a threshold that some parcel of the example crosses (a sampling
    at or below it, a later one above)."""
    if not filas(os.path.join(base, "aux", "B_DECISIONES.csv")):
        return
    tipos = [r["TIPOMUESTREO"] for r in sorted(bmu, key=lambda r: int(r["NORDEN"]))]
    aviso = {r["CODDATO"]: float(r["VALORAVISO"]) for r in xel if r["VALORAVISO"]}
    mue = filas(os.path.join(base, "ejemplo", "D_MUESTREOS.csv"))
    cruzados = []
    for r in filas(os.path.join(base, "aux", "X_DECISIONES.csv")):
        if r["TIPODATO"] == "OPC":
            if r["DATOS"] not in codigos_opc:
                errores.append("%s: decisión %s con un tipo de operación que no existe" % (c, r["DECISION"]))
            continue
        if r["TIPODATO"] not in ("MUESTREO", "AVISO"):
            continue
        n = int(r["NoMUESTREO"])
        if not 1 <= n <= len(tipos):
            errores.append("%s: decisión %s con un tipo de muestreo que no existe" % (c, r["DECISION"]))
            continue
        t = tipos[n - 1]
        datos = [k for k, ch in enumerate(r["DATOS"], 1) if ch == "1"]
        if not datos or any("%s%02d" % (t, k) not in {x["CODDATO"] for x in xel} for k in datos):
            errores.append("%s: decisión %s con datos de %s que no existen" % (c, r["DECISION"], t))
            continue
        if r["TIPODATO"] != "AVISO":
            continue
        for k in datos:
            v = aviso.get("%s%02d" % (t, k))
            if v is None:
                errores.append("%s: decisión %s dibuja el umbral de %s%02d, que no tiene" % (c, r["DECISION"], t, k))
                continue
            serie = {}
            for m in sorted(mue, key=lambda m: int(m["DIAJES"])):
                if m["TIPOMUESTREO"] == t and m["DATO%d" % k]:
                    serie.setdefault(m["CODPARCELA"], []).append(float(m["DATO%d" % k]))
            for valores in serie.values():
                if any(a <= v < b for i, a in enumerate(valores) for b in valores[i + 1:]):
                    cruzados.append("%s%02d" % (t, k))
    if not cruzados:
        errores.append("%s: ninguna parcela del ejemplo cruza el umbral de una decisión" % c)


def claves_de_operaciones(c, base, bopc):
    """DATOCLAVE of every example operation, as the program keeps it: for a type without a key datum
    (key datum number 0) the day of the year of the record, so that the same type twice on one day is
    told a repeat; for a type with one, that datum's text, or "---" while it is empty. Application
    rows (types TRAT*) carry the key of the application card instead."""
    numero = {r["TIPOMUESTREO"]: int(r["DatoClave"]) for r in bopc}
    for i, r in enumerate(filas(os.path.join(base, "ejemplo", "D_OPC.csv")), 2):
        t = r["TIPOMUESTREO"]
        if t.startswith("TRAT"):
            continue
        n = numero.get(t)
        if n is None:
            errores.append("%s/ejemplo/D_OPC:%d: el tipo %s no está en B_OPC" % (c, i, t))
            continue
        esperada = str(int(r["DIAJUL"])) if n == 0 else (r["DATO%d" % n].strip() or "---")
        if r["DATOCLAVE"] != esperada:
            errores.append("%s/ejemplo/D_OPC:%d: %s del día %s con DATOCLAVE '%s' en vez de '%s'" % (
                c, i, t, r["DIAJES"], r["DATOCLAVE"], esperada))


def datos_de_producto(c, xopc, tipos_producto):
    """A product datum's entry type names, in its digits 2 to 5, the boxes of the trade name, substance, richness
    and company of its operation (plus 10 in a sowing); its first digit says which of the four it is, so that it
    names its own box; the four data of one product agree, and the digits after the fifth name a product type."""
    productos = {}
    for r in xopc:
        if not r["TIPOENTRADA"].isdigit() or int(r["TIPOENTRADA"]) < 1000:
            continue
        t, s = r["TIPOMUESTREO"], r["TIPOENTRADA"]
        desplaza = 10 if t in ("SIEMBRA", "RESIEMB") else 0
        clase = int(s[0])
        donde = "%s: X_OPC %s dato %s (%s)" % (c, t, r["CODDATO"], s)
        if not 1 <= clase <= 4:
            errores.append(donde + ": la primera cifra no es 1 a 4")
            continue
        if int(s[clase]) + desplaza != int(r["CODDATO"]):
            errores.append(donde + ": no nombra su propia casilla")
        if "P%02d" % int(s[5:]) not in tipos_producto:
            errores.append(donde + ": el tipo de producto no existe")
        productos.setdefault((t, s[1:]), set()).add(clase)
    for (t, cola), clases in sorted(productos.items()):
        if clases != {1, 2, 3, 4}:
            errores.append("%s: X_OPC %s, producto %s sin sus cuatro datos" % (c, t, cola))


def estados_con_codigo(c, base, xel, n_estados):
    """The printed card's phenology summary names each state by the first two characters of its caption:
    every state of the type the card summarises has a code, and no two states share one."""
    tipos = {r["CODTABLADAT"] for r in filas(os.path.join(base, "aux", "FICHA.csv")) if r["NUMDATO"] == "-1"}
    if not tipos:
        errores.append("%s: la ficha no tiene fila de fenología" % c)
    for t in sorted(tipos):
        desc = {int(r["CODDATO"][1:]): r["DESCDATO"] for r in xel if r["TIPOMUESTREO"] == t}
        codigos = {}
        for n in range(1, n_estados + 1):
            codigo = desc.get(n, "")[:2].strip()
            if not codigo:
                errores.append("%s: el estado %s%02d no tiene código" % (c, t, n))
            elif codigo in codigos:
                errores.append("%s: los estados %s%02d y %s%02d tienen el mismo código «%s»" % (
                    c, t, codigos[codigo], t, n, codigo))
            else:
                codigos[codigo] = n


def main():
    compara(os.path.join(RAIZ, "common"), tablas("comun.sql"), "common")
    compara(os.path.join(RAIZ, "datos"), tablas("datos.sql"), "datos")
    compara(os.path.join(RAIZ, "rorudiz"), tablas("rorudiz.sql"), "rorudiz")
    nombrados = ["SIEMBRA", "RIEGO", "FERTILI", "RECOLEC", "SUELTA", "INCID01", "TRATFA0", "TRATFP1", "TRATFP2",
                 "TRATFP3", "TRATFP4", "LABOREO", "LABORE2", "XCOMPRA", "XVENTA", "OTRAS"]
    for p in perfiles():
        c = p["nombre"]
        base = os.path.join(RAIZ, "crops", c)
        compara(os.path.join(base, "aux"), tablas("auxiliar.sql", c), c + "/aux")
        compara(os.path.join(base, "datos"), tablas("datos.sql", c), c + "/datos")
        compara(os.path.join(base, "ejemplo"), tablas("datos.sql", c), c + "/ejemplo")
        xpar = filas(os.path.join(base, "aux", "X_PARCELAS.csv"))
        nums = sorted(int(r["CODDATO"][1:]) for r in xpar)
        if nums != list(range(1, len(nums) + 1)):
            errores.append("%s: X_PARCELAS no numera 1..N sin huecos" % c)
        for k in ("expl", "cuad", "codce", "tec", "sup", "comarca", "obs", "operador", "especie", "variedad", "asoc",
                  "veso", "riego1", "riego2"):
            if p[k] and p[k] not in nums:
                errores.append("%s: el dato de perfil %s (%d) no está en X_PARCELAS" % (c, k, p[k]))
        if len(nums) > 65:
            errores.append("%s: más datos de parcela que columnas de D_PARCELAS" % c)
        bopc = filas(os.path.join(base, "aux", "B_OPC.csv"))
        codigos = [r["TIPOMUESTREO"] for r in sorted(bopc, key=lambda r: int(r["NORDEN"]))]
        for n in nombrados:
            if n not in codigos:
                errores.append("%s: falta el tipo %s" % (c, n))
        trat = [i for i, x in enumerate(codigos) if x.startswith("TRAT")]
        if trat != list(range(len(codigos) - len(trat), len(codigos))):
            errores.append("%s: los tipos de tratamiento no son los últimos de B_OPC" % c)
        xopc = filas(os.path.join(base, "aux", "X_OPC.csv"))
        for t in codigos:
            ns = sorted(int(r["CODDATO"]) for r in xopc if r["TIPOMUESTREO"] == t)
            if ns != list(range(1, len(ns) + 1)) or len(ns) > 30:
                errores.append("%s: X_OPC de %s no numera 1..k (k <= 30)" % (c, t))
        bmu = filas(os.path.join(base, "aux", "B_MUESTREOS.csv"))
        xel = filas(os.path.join(base, "aux", "X_ELABORADOS.csv"))
        for m in bmu:
            ns = sorted(int(r["CODDATO"][1:]) for r in xel if r["TIPOMUESTREO"] == m["TIPOMUESTREO"])
            if ns != list(range(1, int(m["numdatos"]) + 1)) or len(ns) > 60:
                errores.append("%s: X_ELABORADOS de %s no cuadra con numdatos" % (c, m["TIPOMUESTREO"]))
        if len(bmu) > 24:
            errores.append("%s: más de 24 tipos de muestreo" % c)
        v = {r["CODIGO"]: r["VALOR"] for r in filas(os.path.join(base, "aux", "0_VERSIONES.csv"))}
        if not all(v.get(k) for k in ("VERSLISTAS", "LASTVERSBD", "VERSCUADEXP")) or float(v["LASTVERSBD"]) < 5:
            errores.append("%s: 0_VERSIONES incompleto" % c)
        ver = filas(os.path.join(base, "datos", "0VERSION.csv"))[-1]
        if int(ver["sCULTIVO"]) != p["num"] or ver["BDCATASTRAL"] != "1" or not ver["FECHAINICAMP"]:
            errores.append("%s: 0VERSION no vale para el cultivo" % c)
        agenda = [int(r["NORDEN"]) for r in filas(os.path.join(base, "aux", "X_AGENDA.csv"))]
        if sorted(agenda) != list(range(1, 25)):
            errores.append("%s: X_AGENDA no numera los tipos 1..24" % c)
        calibres = [r for r in xopc if r["TIPOENTRADA"] == "9"]
        if bool(calibres) != (c == "Patata"):
            errores.append("%s: datos de calibres (tipo de entrada 9) solo en Patata" % c)
        for d in ("aux", "datos"):
            maq = {r["CODDATO"] for r in filas(os.path.join(base, d, "Z_DATOS_OPC.csv")) if r["TIPOOPC"] == "MAQUINA"}
            if maq != {"2", "3", "52"}:
                errores.append("%s/%s: faltan listas de maquinaria (2, 3, 52)" % (c, d))
        if not any(r["TIPOENTRADA"] in ("14", "15") for r in xpar):
            errores.append("%s: ningún dato de parcela de referencia (tipo 14 o 15)" % c)
        datos_de_producto(c, xopc, {r["CODDATO"] for r in filas(os.path.join(base, "aux", "PRODUCTOSTIPOS.csv"))})
        siembra_y_parcela(p, base, xopc)
        listas_del_ejemplo(p, c, base, xpar)
        listas_de_analisis(c, base)
        f = filas(os.path.join(base, "aux", "0_CULTIVO.csv"))[-1]
        fen = [r for r in xel if r["TIPOMUESTREO"] == "F"]
        if c != "Algodon" and len(fen) != int(f["NoUltLetraF"]):
            errores.append("%s: NoUltLetraF no es el número de estados F" % c)
        estados_con_codigo(c, base, xel, int(f["NoUltLetraF"]))
        decisiones(c, base, bmu, xel, codigos)
        claves_de_operaciones(c, base, bopc)
    for r in filas(os.path.join(RAIZ, "datos", "X_CONFCHART.csv")):
        if any(v == "" for v in r.values()) or float(r["ValueScaleVMax"]) <= 0:
            errores.append("X_CONFCHART: estilo %s incompleto" % r["CODIGO"])
    # the program writes the date and time an analysis is entered into its first header datum
    for ruta in [os.path.join(RAIZ, "common", "X_ANALISIS.csv")] + [
            os.path.join(RAIZ, "crops", p["nombre"], "aux", "X_ANALISIS.csv") for p in perfiles()]:
        for r in filas(ruta):
            if r["CODDATO"] == "B01" and r["DESCDATO"] not in ("-", "Alta (fecha y hora)"):
                errores.append("%s: el dato B01 de %s (%s) lo escribe el programa con la fecha y hora de alta" % (
                    ruta, r["TIPOMUESTREO"], r["DESCDATO"]))
    ap = filas(os.path.join(RAIZ, "common", "X_APLIC.csv"))
    if len([r for r in ap if r["CODDATO"].startswith("A")]) != 19:
        errores.append("X_APLIC: no hay 19 datos de cabecera")
    for e in errores:
        print(e)
    print("%d errores" % len(errores))
    return 1 if errores else 0


if __name__ == "__main__":
    sys.exit(main())
