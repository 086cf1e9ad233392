"""Rows of the example data database of every crop (data/crops/<Crop>/ejemplo/): a small holding with its
parcels, enclosures, notebook, contacts, one campaign of operations, a treatment, samplings, an analysis and
the climate of a nearby station."""
import csv
import datetime
import math
import os
import random

from util import escribe, columnas_dia, dato_clave, fecha, SI, NO
import comun
import contenido
import productos
import horticolas

# crop: province, [(municipality, name)], holding, holder, technician, [(identification, municipality index,
# polygon, parcel, enclosure, surface in the crop's unit)], station (code, name), campaign
EJEMPLOS = {
    "Algodon": ("41", [("053", "Lebrija"), ("020", "Las Cabezas de San Juan")], "Cortijo El Palmar",
                "Manuel Romero Ruiz", "Ana Belén Ortega Gil",
                [("Hoja del Pozo", 0, "022", "00118", "01", 18.4), ("Las Monjas", 0, "022", "00131", "02", 12.75),
                 ("Haza Grande", 1, "011", "00042", "01", 22.1)], ("SE08", "Lebrija"), 2024),
    "Melocoton": ("41", [("005", "Alcalá del Río"), ("018", "Brenes")], "Finca Los Frutales", "Rosario Núñez Vela",
                  "Javier Cano Prieto",
                  [("Nectarinas Viejas", 0, "003", "00027", "01", 6.2), ("Paraguayos", 1, "006", "00090", "03", 4.5)],
                  ("SE11", "La Rinconada"), 2024),
    "Olivo": ("23", [("092", "Úbeda"), ("009", "Baeza")], "Cortijo La Loma", "Francisco Jiménez Moreno",
              "Lucía Martos Cobo",
              [("Olivar del Camino", 0, "015", "00210", "01", 14.3), ("Los Cerrillos", 1, "008", "00066", "02", 9.8),
               ("La Vereda", 0, "015", "00231", "01", 5.6)], ("JA03", "Úbeda"), 2024),
    "Arroz": ("41", [("902", "Isla Mayor"), ("079", "La Puebla del Río")], "Arrozales del Brazo",
              "José Antonio Vargas León", "Mercedes Sáez Durán",
              [("Tabla 7", 0, "004", "00012", "01", 24.6), ("Tabla 9", 0, "004", "00019", "01", 31.2)],
              ("SE20", "Isla Mayor"), 2024),
    "Citricos": ("14", [("049", "Palma del Río")], "Huerta de San Pedro", "Antonio Castro Molina",
                 "Elena Ruiz Benítez",
                 [("Navelinas del Río", 0, "012", "00055", "01", 8.1), ("Clementinas", 0, "012", "00061", "02", 5.4)],
                 ("CO06", "Palma del Río"), 2024),
    "Patata": ("41", [("024", "Carmona")], "Huerta La Vega", "Pedro Luis Gómez Arias", "Sonia Medina Lobo",
               [("Vega Baja", 0, "009", "00150", "01", 11.5), ("El Cañuelo", 0, "009", "00163", "01", 7.9)],
               ("SE03", "Carmona"), 2024),
    "Fresa": ("21", [("050", "Moguer"), ("055", "Palos de la Frontera")], "Fincas Las Madres",
              "Carmen Domínguez Rivas", "Raúl Pérez Garrido",
              [("Las Madres 1", 0, "011", "00034", "01", 3.2), ("El Arenal", 1, "007", "00081", "02", 2.6)],
              ("HU02", "Moguer"), 2024),
    "Vid": ("11", [("020", "Jerez de la Frontera"), ("032", "Sanlúcar de Barrameda")], "Viña Macharnudo",
            "Fernando Lorenzo Ávila", "Pilar Navarro Sanz",
            [("Pago Macharnudo", 0, "041", "00077", "01", 9.4), ("Pago Miraflores", 1, "018", "00023", "01", 6.7)],
            ("CA04", "Jerez de la Frontera"), 2024),
    "Remolacha": ("11", [("020", "Jerez de la Frontera"), ("006", "Arcos de la Frontera")], "Cortijo Guadalcacín",
                  "Luis Miguel Barroso Peña", "Marta Cabello Ríos",
                  [("Los Llanos", 0, "041", "00090", "01", 15.2), ("Vega del Guadalete", 1, "015", "00044", "01", 10.6)],
                  ("CA04", "Jerez de la Frontera"), 2024),
    "FlorCortada": ("11", [("016", "Chipiona")], "Viveros Costa Noroeste", "Dolores Caro Bernal", "Iván Reyes Mora",
                    [("Invernadero Claveles", 0, "005", "00311", "01", 4200.0),
                     ("Invernadero Rosas", 0, "005", "00318", "01", 3600.0)], ("CA01", "Chipiona"), 2024),
    "Horticolas": ("04", [("902", "El Ejido"), ("066", "Níjar")], "Invernaderos San Agustín",
                   "Juan Francisco López Martín", "María del Mar Fernández Cruz",
                   [("Inv. Tomate Rama", 0, "012", "00045", "01", 9800.0),
                    ("Invernadero Pimiento", 0, "013", "00102", "02", 12500.0),
                    ("Parral Melón", 1, "031", "00008", "01", 8200.0)], ("AL07", "El Ejido"), 2024),
    "TomateI": ("41", [("020", "Las Cabezas de San Juan"), ("095", "Utrera")], "Cortijo Las Marismillas",
                "Joaquín Herrera Campos", "Beatriz Luna Soto",
                [("Marismilla Alta", 0, "011", "00050", "01", 16.0), ("El Toruño", 1, "014", "00210", "01", 21.3)],
                ("SE19", "Las Cabezas de San Juan"), 2024),
    "Trigo": ("41", [("039", "Écija"), ("024", "Carmona")], "Cortijo El Cerro", "Rafael Osuna Llamas",
              "Cristina Vega Pardo",
              [("El Cerro", 0, "031", "00007", "01", 42.0), ("Los Pinos", 1, "009", "00201", "01", 27.5)],
              ("SE05", "Écija"), 2024),
    "EsparragoV": ("18", [("100", "Huétor Tájar"), ("122", "Loja")], "Huerta del Genil", "Encarnación Ruiz Páez",
                   "Alberto Molina Rey",
                   [("Vega del Genil", 0, "006", "00140", "01", 5.5), ("El Jaral", 1, "021", "00033", "01", 4.1)],
                   ("GR04", "Loja"), 2024),
    "Dehesa": ("21", [("007", "Aracena"), ("025", "Cortegana")], "Dehesa El Madroñal", "Isidoro Márquez Vázquez",
               "Nuria Carrasco Ponce",
               [("Cerca del Pozo", 0, "017", "00009", "01", 62.0), ("Los Alcornocales", 1, "010", "00051", "02", 48.5)],
               ("HU07", "Aracena"), 2024),
    "Ajo": ("14", [("040", "Montalbán de Córdoba"), ("060", "Santaella")], "Cortijo La Campiña",
            "Francisco Javier Pino Reina", "Laura Gallardo Aguilar",
            [("La Noria", 0, "008", "00066", "01", 8.7), ("Los Llanos", 1, "012", "00019", "01", 6.3)],
            ("CO08", "Santaella"), 2024),
    "Almendro": ("18", [("023", "Baza")], "Finca Los Almendros", "Antonio Sánchez Galera", "Rocío Martín Peña",
                 [("Cerro del Almendral", 0, "020", "00110", "01", 12.4), ("Las Lomas", 0, "020", "00124", "02", 8.9)],
                 ("GR06", "Baza"), 2024),
}

COLS_DIA = ["CODPROVINCIA", "CODTERMINO", "CODPARCELA", "CODIGOPT", "CAMPAÑA", "ANIO", "DIAJUL", "DIAJES",
            "DIAJUT", "DIAORD", "DIAOR2", "TIPOMUESTREO"]


def _fecha_en_campania(ini, campania, dia_mes):
    """A "dd/mm" date of the campaign year (or of the next one when it falls before the campaign start)."""
    d, m = int(dia_mes[:2]), int(dia_mes[3:5])
    mes_ini = int(ini[3:5])
    anio = campania + (1 if (ini != "01/01" and m < mes_ini) else 0)
    return datetime.date(anio, m, d)


def _nombre_provincia(cod):
    with open(os.path.join(comun.COMPARTIDOS, "provincias.csv"), encoding="utf-8") as f:
        return next(r["nombre"] for r in csv.DictReader(f) if r["codprov"] == cod)


def genera(p, cont, xpar, tipos, muestreos):
    nombre = p["nombre"]
    prov, terms, expl, titular, tecnico, parcelas, estacion, camp = EJEMPLOS[nombre]
    ini = cont["inicio"]
    dest = "crops/%s/ejemplo/" % nombre
    hort = nombre == "Horticolas"
    ca = "01"
    operador = "%s/%s-%05d" % (ca, prov, 300 + p["num"] * 17)
    # the wooded-pasture holding belongs to an ATRIA group: its card carries the group's name,
    # which the parcels and the notebook name
    atria = "ATRIA Sierra de Aracena" if nombre == "Dehesa" else None
    cuaderno = ("TI-%d-0007" % camp) if nombre == "TomateI" else "%s-%s-0001" % (operador, str(camp)[2:])
    unidad_m2 = nombre in ("Horticolas", "FlorCortada")
    defs = {int(r[0][1:]): r for r in xpar}
    comarcas = {}
    for tcod, _ in terms:
        com = comun.COMARCA_TERMINO.get((prov, tcod))
        comarcas[tcod] = comun.COMARCAS[prov][com - 1] if com else None
    # holdings' parcels
    d_par, recintos, codigos = [], [], []
    for i, (ident, ti, pol, par, rec, sup) in enumerate(parcelas, 1):
        tcod = terms[ti][0]
        codpar = "%s-%s-%s" % (pol, par, rec)
        ciclo = None
        if hort:
            ciclo = 1 if i < 3 else 2
            codpar += "-00%d" % ciclo
        codigopt = "%s-%s-%s" % (prov, tcod, codpar)
        codigos.append((prov, tcod, codpar, codigopt, ident, sup))
        fila = {"TIPOPARC": "PCC", "CODIGOPT": codigopt, "CODPROVINCIA": prov, "CODTERMINO": tcod,
                "CODPARCELA": codpar, "ANIO": camp, "VERSIONDAT": "5.3", "TERMCATAS": tcod, "MARCA": NO,
                "MARCA2": ciclo}
        valores = _datos_parcela(p, cont, defs, i, ident, sup, expl, titular, tecnico, atria or operador, cuaderno,
                                 comarcas[tcod], estacion, codigos, unidad_m2)
        for n, v in valores.items():
            fila["DATO%d" % n] = v
        d_par.append(fila)
        recintos.append([codigopt, camp, prov, tcod, pol, par, rec, "00" if hort else "-", sup, sup])
    cols = ["TIPOPARC", "CODIGOPT", "CODPROVINCIA", "CODTERMINO", "CODPARCELA", "ANIO", "VERSIONDAT", "TERMCATAS",
            "MARCA", "MARCA2"] + ["DATO%d" % n for n in range(1, max(defs) + 1)]
    escribe(dest + "D_PARCELAS.csv", cols, d_par)
    escribe(dest + "zRELPARCELAS_SIG2.csv", ["CODIGOPT", "AÑOC", "CODPROVINCIA", "CODTERMINO", "POLIGONO", "PARCELA",
                                             "RECINTO", "SUBRECINTO", "SUPERFTotal", "SUPERFPI"], recintos)
    # notebook, operator and contacts
    tnombre = dict(terms)[terms[0][0]]
    escribe(dest + "D_CUADERNOS.csv", ["CODIGO", "ANIO"] + ["DATO%d" % n for n in range(1, 15)], [
        [cuaderno, camp, operador, atria or "NO", expl, titular, "Propio Operador cualificado"
         if nombre != "Dehesa" else "SERVICIO TÉCNICO PROPIO", "Servicios Agronómicos del Sur, S.L.", tecnico,
         "Certificación Agroalimentaria Andaluza", "01/%s/%d" % (ini[3:5], camp), "ES%s%s%06d" % (prov, terms[0][0],
                                                                                                 4410 + p["num"]),
         "Paraje %s s/n" % parcelas[0][0], tnombre, "950 %06d" % (480000 + p["num"] * 131), None]])
    escribe(dest + "D_OPIs.csv", ["CODOPI", "AÑOC", "EMPRCERT", "CODAPI", "TECAT", "TIPOSTAT", "EMPRESA"],
            [[operador, camp, "Certificación Agroalimentaria Andaluza", "NO", tecnico,
              "Propio Operador cualificado", "Servicios Agronómicos del Sur, S.L."]])
    apellidos = titular.split(" ")
    nif = lambda k: "%08d%s" % (k, "TRWAGMYFPDXBNJZSQVHLCKE"[k % 23])
    # Cards the notebook cover and the treatment orders read: the operator's line 1 is its whole name
    # (or the ATRIA's), the holding's card (type 3, named as the holding) its holder's tax number and
    # address, the technician's line 4 its tax number and line 8 its telephone, the certification
    # body's line 1 its registration number, the applicator's line 4 its tax number.
    agenda = [
        [operador, 22, atria or titular, None, None, nif(27000000 + p["num"] * 3571),
         "C/ Real, %d" % (10 + p["num"]), tnombre, None, "953 %06d" % (120000 + p["num"] * 977), "6%08d" % (10000000 +
                                                                                                  p["num"] * 7919),
         None, None, None, None],
        [titular, 1, " ".join(apellidos[:-2]), apellidos[-2], apellidos[-1], None, None, tnombre, None, None, None, None,
         None, None, None],
        [expl, 3, " ".join(apellidos[:-2]), apellidos[-2], apellidos[-1], nif(27000000 + p["num"] * 3571),
         "Paraje %s s/n" % parcelas[0][0], tnombre, _nombre_provincia(prov), "953 %06d" % (120000 + p["num"] * 977),
         None, None, "explotacion%d@correo.es" % p["num"], None, None],
        [tecnico, 2, tecnico, "Propio Operador cualificado", "Servicios Agronómicos del Sur, S.L.",
         nif(28000000 + p["num"] * 4297), None, None, None, "6%08d" % (20000000 + p["num"] * 6113), None, None,
         "tecnico%d@serviciosagronomicos.es" % p["num"], None, None],
        ["Servicios Agronómicos del Sur, S.L.", 23, "Servicios Agronómicos del Sur, S.L.", "Responsable técnico",
         "ST-AND-0173", "B41234567", "Avda. de la Agricultura, 12", tnombre, None, None, None, None,
         "info@serviciosagronomicos.es", None, None],
        ["Certificación Agroalimentaria Andaluza", 6, "OC-PI-AND-007", "ENAC 123/C-PR245", None, "B41987654",
         "Avda. de la Innovación, 5", "Sevilla", "Sevilla", "954 000 111", None, None, "certificacion@caa.es", None,
         None],
        ["Laboratorio Agroalimentario del Sur", 12, "Laboratorio Agroalimentario del Sur", "ENAC 987/LE1890", None,
         None, "Polígono La Red, nave 14", "Alcalá de Guadaíra", "Sevilla", "955 000 222", None, None,
         "muestras@labagrosur.es", None, None],
        ["Tratamientos Agrícolas Hermanos Ruiz", 16, "Tratamientos Agrícolas Hermanos Ruiz", "ROPO 0412345",
         None, "B04556677", None, tnombre, None, None, None, None, None, None, None],
        ["Francisco Ruiz Cano", 17, "Francisco Ruiz Cano", "AND-04-2233/C", "Cualificado", nif(75123456), None, None,
         None, None, None, None, None, None, None],
        # the technician as a recipient of exported data
        [tecnico, 24, tecnico, "Técnico responsable", None, None, None, None, None, None, None, None,
         "tecnico%d@serviciosagronomicos.es" % p["num"], None, None],
    ]
    escribe(dest + "D_AGENDA.csv", ["CODIGO", "TIPODATO"] + ["DATO%d" % n for n in range(1, 14)], agenda)
    escribe(dest + "D_MAQUINAS.csv", ["GRUPO", "TIPO", "MARCAMODELO", "IDMAQUINA", "EXPLOTACION"], [
        ["Maquinaria de Aplicación", "Pulverizador hidráulico", "Sanz PH-2000", "ROMA 04-0331", expl],
        ["Maquinaria de Aplicación", "Atomizador", "Pulverizadores Levante AT-1500", "ROMA 04-0517", expl],
        ["Tractores", "Tractor de ruedas", "Tractor 95 CV doble tracción", "%s-1234-ABC" % prov, expl]])
    escribe(dest + "D_MAQUINAREV2.csv", ["GRUPO", "TIPO", "MARCAMODID", "FECHA", "DIAJES", "DATO1", "DATO2", "DATO3",
                                         "DATO4"], [
        ["Maquinaria de Aplicación", "Pulverizador hidráulico", "Sanz PH-2000 ¦ ROMA 04-0331", "14/03/%d" % camp,
         columnas_dia(datetime.date(camp, 3, 14))["DIAJES"], "ITEAF Sur", "Favorable", "%d-0145" % camp,
         "Revisión periódica sin defectos"]])
    # dated records
    opc, mue, ana = _registros(p, cont, tipos, muestreos, codigos, camp, ini, unidad_m2, (xpar, d_par))
    dopc_cols = COLS_DIA + ["DATOCLAVE"] + ["DATO%d" % n for n in range(1, 31)]
    escribe(dest + "D_OPC.csv", dopc_cols, opc)
    dmu_cols = COLS_DIA + ["DATO%d" % n for n in range(1, 21)]
    escribe(dest + "D_MUESTREOS.csv", dmu_cols, mue)
    dan_cols = COLS_DIA + ["DATOB%d" % n for n in range(1, 13)] + ["DATOV%d" % n for n in range(1, 26)] + \
        ["DATOT%d" % n for n in range(1, 26)]
    escribe(dest + "D_ANALISIS.csv", dan_cols, ana)
    # climate station of the holding
    escribe(dest + "ESTACIONES.csv", ["CodProvincia", "CodEstac", "DesEstac"], [[prov, estacion[0], estacion[1]]])
    anios = sorted({camp, camp + 1}) if ini != "01/01" else [camp]
    escribe(dest + "ESTACIONANIO.csv", ["CodEstac", "Anio"], [[estacion[0], a] for a in anios])
    escribe(dest + "DATOS.csv", ["CODESTAC", "ANIO", "DIAJUL", "TempMax", "TempMin", "tempmed", "HumMax", "HumMin",
                                 "HumMed", "Pluviom", "RadSolar", "VVieMed", "DirViento", "ETo"],
            _clima(estacion[0], anios, prov))
    # the example's own list values (holding, technician)
    z = [["P%02d" % p["expl"], expl], ["P%02d" % p["tec"], tecnico]]
    # and the units its parcels belong to
    for n, r in defs.items():
        if r[11] == 110:
            z += [["P%02d" % n, u] for u in sorted({f.get("DATO%d" % n) for f in d_par} - {None})]
    escribe(dest + "Z_DATOS_PAR.csv", ["CODDATO", "DESCDATO"], z)
    # the contacts the records name, as the agenda adds them to the value lists
    zo = [["TRATFA0", 7, "Tratamientos Agrícolas Hermanos Ruiz"], ["TRATFA0", 8, "Francisco Ruiz Cano"],
          ["RECOLEC", 6, "Cooperativa del Campo"], ["XVENTA", 7, "Cooperativa del Campo"],
          ["XCOMPRA", 7, "Suministros Agrícolas del Sur, S.L."], ["TRATFP1", 13, "Suministros Agrícolas del Sur, S.L."],
          ["TRATFP2", 13, "Suministros Agrícolas del Sur, S.L."]]
    if hort:
        zo += [["XVENTA", 7, "Alhóndiga La Unión"], ["RECOLEC", 6, "Alhóndiga La Unión"],
               ["XCOMPRA", 7, "Biocontrol Mediterráneo, S.L."]]
    existentes = {(r[0], r[1], r[2]) for r in zopc_maestra(nombre)}
    escribe(dest + "Z_DATOS_OPC.csv", ["TIPOOPC", "CODDATO", "DESCDATO"],
            [r for r in zo if (r[0], r[1], r[2]) not in existentes])


def _datos_parcela(p, cont, defs, i, ident, sup, expl, titular, tecnico, operador, cuaderno, comarca, estacion,
                   codigos, unidad_m2):
    v = {1: ident, p["expl"]: expl, p["cuad"]: cuaderno, p["codce"]: "%02d" % i, p["tec"]: tecnico,
         p["sup"]: _num(sup), p["comarca"]: comarca}
    if p["operador"]:
        v[p["operador"]] = operador
    if p["obs"]:
        v[p["obs"]] = None
    listas = cont.get("listas", {})
    especies = cont.get("especies")
    if p["especie"] and especies:
        v[p["especie"]] = especies[min(i - 1, len(especies) - 1)] if p["nombre"] != "Horticolas" else \
            ["Tomate", "Pimiento", "Melón"][i - 1]
    variedad = None
    if p["variedad"]:
        if p["nombre"] == "Horticolas":
            variedad = {1: "Pitenza", 2: "Melchor", 3: "Galia Solarking"}[i]
        elif cont.get("variedades"):
            variedad = cont["variedades"][(i - 1) % len(cont["variedades"])]
        v[p["variedad"]] = variedad
    if p["riego1"]:
        v[p["riego1"]] = "Goteo" if p["nombre"] != "Arroz" else None
    if p["riego2"]:
        v[p["riego2"]] = "Pozo" if p["nombre"] in ("Horticolas", "Fresa", "Citricos") else "Comunidad de regantes"
    if p["veso"] and i == 1:
        cod = {"Algodon": "14", "Vid": "04", "Fresa": "10", "Remolacha": "13", "Arroz": "09", "TomateI": "23",
               "Trigo": "11", "Dehesa": "28", "Horticolas": "15", "Citricos": "01", "Olivo": "05", "Ajo": "31"}
        v[p["veso"]] = "%s%s%04d" % (codigos[0][0], cod.get(p["nombre"], "00"), 10 + p["num"])
    if p["asoc"] and i > 1:
        a = codigos[0]
        v[p["asoc"]] = a[4].ljust(21) + a[3]
    for n, r in defs.items():
        if n in v:
            continue
        desc, tipo = r[1], r[4]
        val = None
        if r[11] == 110:
            # the unit codes of the example, which its own list of units holds
            val = _texto_para(desc, ident, titular, i, codigos)
        elif tipo == 5:
            vals = listas.get(desc, [])
            val = vals[(i - 1) % len(vals)] if vals else None
        elif tipo == 6:
            val = estacion[1]
        elif tipo == 10:
            val = "Si" if (n + i) % 2 else "No"
        elif tipo in (2, 3):
            val = _numero_para(desc, sup, i, unidad_m2)
        elif tipo == 4:
            val = _fecha_para(desc)
        elif tipo == 1:
            val = _texto_para(desc, ident, titular, i, codigos)
        v[n] = val
    for n, r in defs.items():
        desc = r[1]
        if desc in REALES.get(p["nombre"], {}):
            v[n] = REALES[p["nombre"]][desc]
        elif desc in REALES["*"] and n not in (1,):
            v[n] = REALES["*"][desc](p, cont, sup) if callable(REALES["*"][desc]) else REALES["*"][desc]
    if p["nombre"] == "Remolacha":
        # sugar-beet zone of the parcel's polygon (both example polygons lie in zone 1 of PZB)
        v[56] = "Zona Sur - Guadalete"
    if p["nombre"] == "Arroz":
        v[16] = "12/02/2024" if i == 1 else "Sin dato"
        v[23] = contenido.CODIGOS_ARROZ[variedad]
    if p["nombre"] == "Ajo":
        v[32] = contenido.TIPO_AJO[variedad]
    if p["nombre"] == "Remolacha":
        # main variety and its share, the second variety and its share, as the varieties dialog writes them
        otra = cont["variedades"][i % len(cont["variedades"])]
        v[57], v[58], v[59], v[60] = "80", otra, "20", None
    if p["nombre"] == "Dehesa":
        v[29] = "Encina (Quercus ilex)" if i == 1 else "Alcornoque (Quercus suber)"
        v[57] = "1 - Ligero" if i == 1 else "2 - Moderado"
        # the percentage breakdowns in the form their dialog writes; a dry holding without irrigation
        v[30] = "10% Menores; 25% Jóvenes; 50% Maduros; 15% Viejos"
        v[31] = v[32] = None
        v[59] = "5% Mata baja; 10% Mata alta"
        v[60] = "20% Arbustedo; 15% Vardascal bajo;  0% Vard. alto"
        v[33] = "60% Gramineas; 25% Leguminosas"
    # every text fits the length its datum allows
    for n, val in v.items():
        if val is not None and n in defs:
            maximo = 20 if n == 1 else defs[n][10]
            assert not maximo or len(str(val)) <= maximo, (p["nombre"], n, val)
            assert len(str(val)) <= 50, (p["nombre"], n, val)
    return v


RENDIMIENTO = {"Olivo": 6500, "Arroz": 9000, "Algodon": 4000, "Trigo": 4500, "Patata": 35000, "Fresa": 45000,
               "Vid": 9000, "Remolacha": 90000, "Citricos": 35000, "Melocoton": 30000, "TomateI": 90000,
               "Ajo": 12000, "Almendro": 1800, "EsparragoV": 6000, "Dehesa": 600, "FlorCortada": 25,
               "Horticolas": 9}
MARCO = {"Olivo": ("7 x 7", 204), "Melocoton": ("5 x 3", 666), "Citricos": ("6 x 4", 416),
         "Vid": ("2,5 x 1,2", 3333), "Almendro": ("7 x 6", 238), "EsparragoV": ("1,5 x 0,3", 22000),
         "Dehesa": ("Arbolado disperso", 35)}
PLANTACION = {"Olivo": "1998", "Melocoton": "2015", "Citricos": "2008", "Vid": "2004", "Almendro": "2017",
              "EsparragoV": "2020", "Dehesa": "1900"}


def _plantas(p, cont, sup):
    return str(int(round(MARCO.get(p["nombre"], ("", 0))[1] * sup)))


REALES = {
    "*": {"Régimen hídrico": lambda p, c, s: "Secano" if p["nombre"] in ("Trigo", "Dehesa", "Almendro") else "Regadío",
          "Textura del suelo": "Franco-arcillosa",
          "Destino de la producción": lambda p, c, s: (c.get("destinos") or ["Cooperativa"])[0],
          "Producción esperada (Kg/Ha)": lambda p, c, s: str(RENDIMIENTO[p["nombre"]]),
          "Marco de plantación (m x m)": lambda p, c, s: MARCO.get(p["nombre"], ("", 0))[0] or None,
          "Nº de árboles o plantas": _plantas,
          "Densidad (plantas/Ha)": lambda p, c, s: str(MARCO.get(p["nombre"], ("", 0))[1] or "") or None,
          "Año de plantación": lambda p, c, s: PLANTACION.get(p["nombre"]),
          "Edad media de la plantación (años)": lambda p, c, s: str(2024 - int(PLANTACION.get(p["nombre"], "2014"))),
          "Patrón / portainjerto": lambda p, c, s: (c.get("patrones") or [None])[0],
          "Sistema de formación": lambda p, c, s: {"Vid": "Espaldera", "Olivo": "Vaso", "Citricos": "Libre",
                                                   "Melocoton": "Vaso", "Almendro": "Vaso"}.get(p["nombre"], "Libre"),
          "Manejo del suelo": "Cubierta vegetal espontánea",
          "Cubierta vegetal": "Espontánea",
          "Variedad polinizadora": lambda p, c, s: "Intercalada en la línea" if p["nombre"] == "Almendro"
          else "No necesita",
          "Recolección": lambda p, c, s: "Mecanizada" if p["nombre"] in ("Olivo", "Almendro", "Arroz", "Algodon",
                                                                        "Trigo", "Remolacha", "TomateI", "Patata")
          else "Manual",
          "Cultivo anterior": lambda p, c, s: {"Algodon": "Trigo", "Trigo": "Girasol", "Remolacha": "Trigo",
                                               "TomateI": "Trigo", "Patata": "Trigo", "Ajo": "Trigo",
                                               "Arroz": "Barbecho"}.get(p["nombre"], "Barbecho"),
          "Cultivo siguiente previsto": lambda p, c, s: "Trigo" if p["nombre"] != "Trigo" else "Girasol",
          "Tipo de suelo": lambda p, c, s: {"Trigo": "Vertisol (tierra de bujeo)", "Remolacha": "Vertisol (tierra de bujeo)",
                                            "Olivo": "Calizo", "Almendro": "Calizo", "Vid": "Calizo",
                                            "Fresa": "Arenoso", "Dehesa": "Pedregoso"}.get(p["nombre"], "Aluvial"),
          "Sistema de laboreo": "Laboreo convencional",
          "Seguro agrario contratado": "Si",
          },
    "Horticolas": {"Régimen hídrico": "Regadío", "Tipo de suelo": "Enarenado", "Marco de plantación (m x m)": None},
}


def _num(x):
    t = ("%.2f" % x).rstrip("0").rstrip(".")
    return t.replace(".", ",")


def _numero_para(desc, sup, i, m2):
    d = desc.lower()
    tabla = [("superficie sigpac", _num(sup / 10000 if m2 else sup * 1.02)), ("superficie", _num(sup)),
             ("ph", "7,8"), ("materia orgánica", "1,4"), ("pendiente", "2"), ("caudal", "18"), ("sectores", "4"),
             ("distancia", "350"), ("producción esperada", "9500" if not m2 else "12"), ("utm x", str(512300 + i * 410)),
             ("utm y", str(4072100 + i * 380)), ("altitud", "42"), ("densidad", "2,2" if m2 else "1650"),
             ("plantas", "1650"), ("árboles", "1650"), ("edad", "18"), ("marras", "2"), ("altura", "4,5"),
             ("balsa", "1200"), ("ce del agua", "1,8"), ("goteros por", "2,5"), ("caudal de los goteros", "3"),
             ("placas", "40"), ("trampas", "4"), ("nivel freático", "3,5"), ("pies", "1650"), ("toneladas", "1100"),
             ("polarización", "17,4"), ("descuento", "9,8"), ("carga", "0,45"), ("contrato", "24")]
    for k, val in tabla:
        if k in d:
            return val
    return str(10 + i)


def _fecha_para(desc):
    d = desc.lower()
    if "año" in d:
        return "2012" if "construcción" in d else "2009"
    return "01/09/2024" if "trasplante" in d else "15/01/2021"


def _texto_para(desc, ident, titular, i, codigos):
    d = desc.lower()
    if "nif" in d:
        return "%08dK" % (27000000 + i * 991)
    if "titular" in d:
        return titular
    if "sigpac" in d:
        c = codigos[i - 1]
        return "%s:%s:%s" % (c[0], c[1], c[2][:12])
    if "marco" in d:
        return "1,5 x 0,5" if i else None
    if "uhc" in d or "unidad homogénea" in d:
        return "UHC-%02d" % ((i + 1) // 2)
    if "registro" in d or "rea" in d:
        return "ES%09d" % (410000000 + i)
    if "contrato" in d:
        return "CT-2024-%04d" % (200 + i)
    return None


# ---------------------------------------------------------------------------------------------------
# dated records

def _claves(cod, d, ini, campania):
    prov, term, par, cpt = cod[:4]
    c = columnas_dia(d, ini, campania)
    return {"CODPROVINCIA": prov, "CODTERMINO": term, "CODPARCELA": par, "CODIGOPT": cpt, "CAMPAÑA": c["CAMPAÑA"],
            "ANIO": c["ANIO"], "DIAJUL": c["DIAJUL"], "DIAJES": c["DIAJES"], "DIAJUT": c["DIAJUT"],
            "DIAORD": c["DIAORD"], "DIAOR2": c["DIAOR2"]}


def _tipo(tipos, cod):
    for t in tipos:
        if t["codigo"] == cod:
            return t
    return None


def _valor_dato(d, n, ctx):
    """A plausible value for datum n (definition d) of an operation."""
    desc = d["desc"].lower()
    t = d["tipo"]
    if desc == "variedad" and ctx.get("variedad"):
        return ctx["variedad"]
    if t in (5,) and d["valores"]:
        return d["valores"][ctx.get("indice", 0) % len(d["valores"])]
    if t == 530 or t >= 900 and t < 1000:
        return ctx.get("variedad")
    if "superficie" in desc:
        return _num(ctx["sup"])
    if "variedad" in desc:
        return ctx.get("variedad")
    if t == 3 or t == 2:
        for k, v in [("volumen", "32" if ctx["m2"] else "320"), ("duración", "3"), ("nº de riegos", "1"),
                     ("caudal", "18"), ("dosis de siembra", "180"), ("densidad", "2,2" if ctx["m2"] else "90000"),
                     ("distancia", "75"), ("profundidad", "25"), ("pases", "1"), ("producción", "24500"),
                     ("rendimiento", "8,5" if ctx["m2"] else "6200"), ("jornales", "6"), ("horas", "4"),
                     ("dosis", "1"), ("cantidad", "500"), ("importe", "640"), ("nº de plantas", "21500"),
                     ("daño", "10"), ("pendiente", "0,2"), ("frutos dejados", "180"), ("cabezas", "60"),
                     ("días", "30"), ("carga", "0,4"), ("colmenas", "4"), ("brazos", "2"), ("toneladas", "1100"),
                     ("precio", "88")]:
            if k in desc:
                return v
        return "1"
    if t == 10:
        return "No"
    if t == 1:
        if "observaciones" in desc or "descripción" in desc:
            return None
        if "lote" in desc:
            return "L-2024-117"
        if "albarán" in desc or "factura" in desc:
            return "A-%05d" % (1200 + ctx.get("indice", 0))
        if "pasaporte" in desc:
            return "ES-04-0312-A"
        if "marco" in desc:
            return "1,5 x 0,5"
        if "producto" in desc:
            return ctx.get("producto")
        return None
    return None


def _registros(p, cont, tipos, muestreos, codigos, camp, ini, m2, parcelas):
    nombre = p["nombre"]
    anual = p["tipo"] == "ANUAL"
    opc, mue, ana = [], [], []
    pi, prod = productos.para_cultivo(nombre, p["desc"], con_no_autorizadas=False)
    plan = PLANES.get(nombre) or (PLAN_ANUAL if anual else PLAN_PERENNE)
    for ip, cod in enumerate(codigos):
        if ip >= (3 if nombre == "Horticolas" else 2):
            break
        sup = cod[5]
        # the sowing's variety is the one the parcel sheet shows
        variedad = None
        if p["varsiembra"] or p["variedad"]:
            if nombre == "Horticolas":
                variedad = ["Pitenza", "Melchor", "Galia Solarking"][ip]
            elif cont.get("variedades"):
                variedad = cont["variedades"][ip % len(cont["variedades"])]
        for k, (dm, cod_tipo) in enumerate(plan):
            t = _tipo(tipos, cod_tipo)
            if t is None:
                continue
            d = _fecha_en_campania(ini, camp, dm)
            if nombre == "Horticolas" and ip == 2:
                d = _fecha_en_campania(ini, camp, HORT_MELON.get(cod_tipo + dm, dm))
            ctx = dict(sup=sup, m2=m2, variedad=variedad, indice=0, producto=None)
            fila = _claves(cod, d, ini, camp)
            fila["TIPOMUESTREO"] = cod_tipo
            ctx["rendimiento"] = RENDIMIENTO[nombre]
            for n, dd in enumerate(t["datos"], 1):
                fila["DATO%d" % n] = _valor_dato(dd, n, ctx)
            for n, val in _valores_propios(p, cod_tipo, ip, sup, m2).items():
                fila["DATO%d" % n] = val
            if cod_tipo in ("SIEMBRA", "RESIEMB") and nombre == "Arroz":
                # the variety's code and seed type, as choosing it in the sheet fills them
                fila["DATO2"] = contenido.CODIGOS_ARROZ[variedad]
                fila["DATO6"] = contenido.semilla_arroz(variedad)
            if cod_tipo == "SIEMBRA" and nombre == "Ajo":
                fila["DATO2"] = contenido.TIPO_AJO[variedad]
            if cod_tipo == "SIEMBRA" and nombre == "Horticolas":
                esp = ["Tomate", "Pimiento", "Melón"][ip]
                fila["DATO2"] = esp
                fila["DATO3"] = variedad
            if cod_tipo == "RECOLEC" and nombre == "Horticolas":
                n_r = sum(1 for f in opc if f["CODIGOPT"] == cod[3] and f["TIPOMUESTREO"] == "RECOLEC")
                parte = [0.3, 0.4, 0.3][n_r % 3]
                rend = [9.5, 8.0, 4.2][ip] * parte
                fila["DATO1"] = "20"
                fila["DATO2"] = "%d" % round(sup * rend)
                fila["DATO3"] = _num(round(rend, 2))
                fila["DATO7"] = "A-%05d" % (1300 + ip * 10 + n_r)
            if cod_tipo == "SUELTA":
                n_suelta = sum(1 for f in opc if f["CODIGOPT"] == cod[3] and f["TIPOMUESTREO"] == "SUELTA")
                especie = SUELTAS.get(nombre, SUELTAS["*"])[ip % 3][n_suelta % 2]
                ag = [a for a in horticolas.AGENTES if a[2] == especie][0]
                fila["DATO1"], fila["DATO2"], fila["DATO3"] = ag
                fila["DATO4"] = "2" if m2 else "20000"
                fila["DATO7"], fila["DATO8"], fila["DATO9"] = "Plantas recién trasplantadas", tecnico_de(nombre), None
                fila["DATO10"] = fila["DATO11"] = fila["DATO12"] = None
                if nombre == "Horticolas" and ip == 1 and dm == "30/10":
                    fila["DATO10"] = "18/11/%d" % camp
                    fila["DATO11"] = "Baja parcial"
                    fila["DATO12"] = "Tratamiento químico incompatible"
            fila["DATOCLAVE"] = dato_clave(t["clave"], fila)
            opc.append(fila)
        # one treatment with products
        opc += _tratamiento(p, cont, cod, camp, ini, pi, prod, ip, sup, m2)
        # samplings
        mue += _muestreos(p, cont, muestreos, cod, camp, ini, ip, parcelas)
        # one soil analysis on the first parcel, water and residue analysis for vegetables
        if ip == 0:
            ana += _analisis(p, cont, cod, camp, ini)
        if p["nombre"] == "Dehesa":
            ana += _analisis_decaimiento(cod, camp, ini, ip)
    return opc, mue, ana


PRODUCTO_COSECHA = {
    "Algodon": "Algodón bruto", "Melocoton": "Nectarina", "Olivo": "Aceituna de almazara", "Arroz": "Arroz cáscara",
    "Citricos": "Naranja Navelina", "Patata": "Patata temprana", "Fresa": "Fresa", "Vid": "Uva de vinificación",
    "Remolacha": "Remolacha azucarera", "FlorCortada": "Clavel (docenas)", "TomateI": "Tomate para industria",
    "Trigo": "Trigo duro", "EsparragoV": "Espárrago verde", "Dehesa": "Bellota (montanera)", "Ajo": "Ajo seco",
    "Almendro": "Almendra en cáscara", "Horticolas": "Hortalizas"}


def _valores_propios(p, tipo, ip, sup, m2):
    """Values of a record that the definitions alone do not make sensible."""
    nombre = p["nombre"]
    v = {}
    if tipo == "FERTILI":
        v = {1: "Abonado de fondo", 2: "Abonado de fondo", 3: "Abono complejo NPK", 4: "Complejo 15-15-15",
             5: "Suministros Agrícolas del Sur, S.L.", 6: "400", 7: "60", 8: "60", 9: "60", 10: None,
             11: "Plan de abonado", 12: None, 13: _num(sup), 14: "15-15-15", 17: "Kg/Ha"}
    elif tipo == "RIEGO":
        v = {1: "Goteo", 2: "Comunidad de regantes", 3: "320", 4: "4", 5: "1", 6: "Sector 1", 7: "18"}
    elif tipo == "XVENTA":
        v = {1: "Cosecha", 2: PRODUCTO_COSECHA[nombre], 3: "Primera", 4: "12500", 5: "Kg", 6: "6250",
             7: "Cooperativa del Campo", 8: "F-2024-%03d" % (40 + ip)}
    elif tipo == "XCOMPRA":
        v = {1: "Fertilizante", 2: "Nitrato potásico", 3: "Sacos de 25 Kg", 4: "500", 5: "Kg", 6: "640",
             7: "Suministros Agrícolas del Sur, S.L.", 8: "C-2024-%03d" % (210 + ip)}
    elif tipo == "RECOLEC":
        r = RENDIMIENTO[nombre]
        v = {1: "12", 2: "%d" % round(sup * r), 3: _num(r), 5: "Primera",
             6: "Cooperativa del Campo", 7: "A-%05d" % (1200 + ip)}
    elif tipo == "CALIBRE":
        # a potato harvest broken down into its thirteen calibre classes
        v = {1: "Remolque %d" % (ip + 1), 2: "Mercado en fresco", 3: "%d" % round(sup * RENDIMIENTO[nombre]),
             4: "0/ 2/ 4/ 8/ 12/ 18/ 20/ 16/ 10/ 6/ 3/ 1/ 0", 5: None}
    elif tipo == "LABOREO":
        v = {1: "Pase de grada", (2 if p["letra"] == "A" else 3): "Grada de discos"}
        if p["letra"] == "A":
            v[4] = "Preparación del lecho de siembra"
    elif tipo == "SIEMBRA" and p["tipo"] == "ANUAL":
        v = {}
    if nombre == "Horticolas":
        v.update(HORT.get(tipo, {}).get(ip, HORT.get(tipo, {}).get(0, {})))
        if tipo == "RECOLEC":
            v[2] = "%d" % round(sup * [9.5, 8.0, 4.2][ip])
            v[3] = ["9,5", "8", "4,2"][ip]
        if tipo == "SIEMBRA":
            v[10] = _num(sup)
            v[11] = "%d" % round(sup * [2.2, 2.4, 0.9][ip])
    return v


SUELTAS = {
    "Horticolas": [("Nesidiocoris tenuis", "Eretmocerus mundus"), ("Orius laevigatus", "Amblyseius swirskii"),
                   ("Amblyseius swirskii", "Aphidius colemani")],
    "*": [("Phytoseiulus persimilis", "Orius laevigatus")] * 3,
}

HORT = {
    "DESINSU": {0: {1: "Biosolarización con estiércol", 2: "45", 3: "4", 4: None, 5: None, 6: None, 7: None, 8: None}},
    "LABOREO": {0: {1: "Retirada de restos del cultivo anterior", 2: "Manual", 4: "1", 5: "Tractor de ruedas", 6: None},
                2: {1: "Retranqueo del enarenado", 2: "Retranqueadora", 4: "1", 5: "Motocultor", 6: "20"}},
    "SIEMBRA": {0: {1: "Trasplante de planta injertada", 4: "1,5 x 0,5", 5: "1,3", 6: "Semilleros Campo de Dalías, S.L.",
                    7: "ES-04-0312-A", 8: "Maxifort", 9: "Ciclo largo", 12: None, 13: None, 14: None, 15: None,
                    16: None},
                1: {1: "Trasplante de plántula", 4: "1 x 0,4", 5: "2,5", 6: "Plántulas del Poniente, S.A.",
                    7: "ES-04-0288-B", 8: "Sin injertar", 9: "Otoño-invierno", 12: None, 13: None, 14: None,
                    15: None, 16: None},
                2: {1: "Trasplante de planta injertada", 4: "2 x 0,6", 5: "0,8", 6: "Semillero Níjar Verde",
                    7: "ES-04-0405-C", 8: "Calabaza (Cucurbita)", 9: "Primavera", 12: None, 13: None, 14: None,
                    15: None, 16: None}},
    "FERTILI": {0: {1: "Abonado de fondo", 2: "Abonado de fondo", 3: "Estiércol de ovino compostado",
                    4: "Estiércol de ovino", 5: "Suministros Agrícolas del Sur, S.L.", 6: "30000", 7: "150", 8: "90",
                    9: "180", 11: "Plan de abonado", 14: "0,5-0,3-0,6", 17: "Kg/Ha"}},
    "RIEGO": {0: {1: "Goteo con fertirrigación", 2: "Pozo", 3: "18", 4: "1,5", 5: "3", 6: "Sector 1", 7: "12"}},
    "SUELTA": {0: {6: "L2409-117"}},
    "ENTUTOR": {0: {1: "Entutorado", 2: "2", 3: "6"}, 1: {1: "Poda de formación", 2: "3", 3: "5"},
                2: {1: "Entutorado", 2: "1", 3: "3"}},
    "POLINIZ": {0: {1: "Colmenas de abejorros", 2: "4"}, 1: {1: "Vibrador", 2: None, 3: None},
                2: {1: "Colmenas de abejorros", 2: "3"}},
    "DESHOJ": {0: {1: "Deshojado", 2: "Planta de compostaje", 3: "4"}},
    "RECOLEC": {0: {5: "Extra", 6: "Alhóndiga La Unión"}, 1: {5: "Primera", 6: "Alhóndiga La Unión"},
                2: {4: "Cooperativa", 5: "Primera", 6: "Cooperativa del Campo"}},
    "XVENTA": {0: {2: "Tomate rama", 3: "Extra", 4: "9500", 6: "8550", 7: "Alhóndiga La Unión"},
               1: {2: "Pimiento california rojo", 3: "Primera", 4: "11200", 6: "10080", 7: "Alhóndiga La Unión"},
               2: {2: "Melón Galia", 3: "Primera", 4: "3400", 6: "1870", 7: "Cooperativa del Campo"}},
    "XCOMPRA": {0: {1: "Organismos de control", 2: "Orius laevigatus", 3: "Botes de 500 individuos", 4: "40",
                    5: "Ud", 6: "620", 7: "Biocontrol Mediterráneo, S.L."}},
}

PLAN_ANUAL = [("15/01", "LABOREO"), ("10/02", "FERTILI"), ("01/03", "SIEMBRA"), ("20/04", "RIEGO"),
              ("25/05", "RIEGO"), ("12/07", "RECOLEC"), ("20/07", "XVENTA")]
PLAN_PERENNE = [("10/01", "PODA"), ("20/02", "FERTILI"), ("15/03", "LABOREO"), ("05/05", "RIEGO"), ("10/06", "RIEGO"),
                ("15/09", "RECOLEC"), ("30/09", "XVENTA")]
PLANES = {
    "Horticolas": [("20/08", "DESINSU"), ("28/08", "LABOREO"), ("05/09", "SIEMBRA"), ("07/09", "FERTILI"),
                   ("10/09", "RIEGO"), ("20/09", "SUELTA"), ("25/09", "ENTUTOR"), ("02/10", "POLINIZ"),
                   ("15/10", "RIEGO"), ("30/10", "SUELTA"), ("20/11", "DESHOJ"), ("01/12", "RECOLEC"),
                   ("15/12", "XVENTA"), ("20/12", "XCOMPRA"), ("22/12", "RECOLEC"), ("12/01", "RECOLEC")],
    "Olivo": [("15/10", "LABOREO"), ("20/11", "RECOLEC"), ("05/12", "XVENTA"), ("20/02", "PODA"), ("10/03", "FERTILI"),
              ("05/05", "RIEGO"), ("10/07", "RIEGO")],
    "Citricos": [("05/11", "RECOLEC"), ("20/11", "XVENTA"), ("15/02", "PODA"), ("05/03", "FERTILI"), ("10/05", "RIEGO"),
                 ("15/07", "RIEGO")],
    "Arroz": [("10/02", "LABORE2"), ("20/03", "LABOREO"), ("25/04", "FERTILI"), ("05/05", "MNJAGUA"),
              ("10/05", "SIEMBRA"), ("15/06", "ESCARDA"), ("20/09", "RECOLEC")],
    "Fresa": [("20/09", "LABOREO"), ("01/10", "FERTILI"), ("15/10", "SIEMBRA"), ("20/11", "RIEGO"), ("10/01", "SUELTA"),
              ("15/02", "RECOLEC"), ("30/03", "XVENTA")],
    "Vid": [("15/12", "PODA"), ("20/02", "LABOREO"), ("15/03", "FERTILI"), ("10/06", "RIEGO"), ("05/09", "RECOLEC"),
            ("10/09", "XVENTA")],
    "Patata": PLAN_ANUAL + [("13/07", "CALIBRE")],
    "Remolacha": [("20/09", "LABOREO"), ("10/10", "FERTILI"), ("01/11", "SIEMBRA"), ("15/03", "RIEGO"),
                  ("10/07", "RECOLEC")],
    "Trigo": [("15/10", "LABOREO"), ("10/11", "FERTILI"), ("20/11", "SIEMBRA"), ("15/02", "FERTILI"),
              ("20/06", "RECOLEC"), ("01/07", "XVENTA")],
    "Ajo": [("20/10", "LABOREO"), ("25/10", "FERTILI"), ("05/11", "SIEMBRA"), ("15/03", "RIEGO"), ("10/06", "RECOLEC")],
    "Almendro": [("15/12", "PODA"), ("20/02", "FERTILI"), ("15/04", "LABOREO"), ("10/06", "RIEGO"),
                 ("05/09", "RECOLEC")],
    "Dehesa": [("15/01", "PODA"), ("10/03", "REGENER"), ("01/11", "GANADO"), ("15/04", "LABOREO")],
    "EsparragoV": [("20/01", "SIEGA"), ("10/02", "FERTILI"), ("01/03", "RECOLEC"), ("10/06", "RIEGO")],
    "TomateI": [("15/02", "LABOREO"), ("01/03", "FERTILI"), ("20/03", "SIEMBRA"), ("10/05", "RIEGO"),
                ("10/06", "CONFYTM"), ("15/07", "PREVREC"), ("10/08", "RECOLEC")],
    "FlorCortada": [("10/01", "LABOREO"), ("20/01", "FERTILI"), ("01/02", "SIEMBRA"), ("10/03", "RIEGO"),
                    ("10/04", "SUELTA"), ("15/06", "RECOLEC")],
}
HORT_MELON = {"DESINSU20/08": "10/01", "LABOREO28/08": "20/01", "SIEMBRA05/09": "01/02", "FERTILI07/09": "03/02",
              "RIEGO10/09": "05/02", "SUELTA20/09": "20/02", "ENTUTOR25/09": "25/02", "POLINIZ02/10": "05/03",
              "RIEGO15/10": "20/03", "SUELTA30/10": "01/04", "DESHOJ20/11": "20/04", "RECOLEC01/12": "10/05",
              "XVENTA15/12": "25/05", "XCOMPRA20/12": "01/02", "RECOLEC22/12": "20/05", "RECOLEC12/01": "01/06"}

TRATAMIENTOS = {
    # crop: (day, [(record type, substance, dose, unit, target)])
    "Horticolas": ("12/10", [("TRATFP1", "SPIROTETRAMAT", "0,75", "Kg-l/Ha", "Mosca blanca (Bemisia tabaci)"),
                             ("TRATFP2", "CIPRODINIL + FLUDIOXONIL", "1", "Kg-l/Ha",
                              "Podredumbre gris (Botrytis cinerea)")]),
    "Olivo": ("15/05", [("TRATFP1", "DIMETOATO", "1,5", "Kg-l/Ha", "Prays del olivo"),
                        ("TRATFP2", "OXICLORURO DE COBRE", "3", "Kg-l/Ha", "Repilo")]),
    "Vid": ("20/05", [("TRATFP2", "AZUFRE", "20", "Kg-l/Ha", "Oídio"),
                      ("TRATFP2", "MANCOZEB", "2", "Kg-l/Ha", "Mildiu")]),
    "Arroz": ("15/07", [("TRATFP2", "AZOXISTROBIN", "1", "Kg-l/Ha", "Piricularia")]),
    "Trigo": ("05/03", [("TRATFP4", "MCPA", "1,5", "Kg-l/Ha", "Malas hierbas anuales")]),
    "Dehesa": ("10/05", [("TRATFP1", "BACILLUS THURINGIENSIS VAR. KURSTAKI", "1", "Kg-l/Ha",
                          "Lagarta peluda (Lymantria dispar)")]),
}


def _tratamiento(p, cont, cod, camp, ini, pi, prod, ip, sup, m2):
    nombre = p["nombre"]
    dia, lineas = TRATAMIENTOS.get(nombre, ("20/05", [("TRATFP1", "ACETAMIPRID", "0,25", "Kg-l/Ha", None),
                                                     ("TRATFP2", "AZUFRE", "5", "Kg-l/Ha", None)]))
    pis = {(r[0], r[1]) for r in pi}
    lineas = [l for l in lineas if any(s == l[1] for _, s in pis)]
    if not lineas:
        sust = [r for r in pi if r[0] == "1"][0]
        lineas = [("TRATFP1", sust[1], "1", "Kg-l/Ha", None)]
    if nombre == "Horticolas" and ip == 2:
        dia = "15/03"
        lineas = [("TRATFP2", "AZUFRE", "25", "Kg-l/Ha", "Oídio de cucurbitáceas (Podosphaera xanthii)")]
    d = _fecha_en_campania(ini, camp, dia)
    orden = str(ip + 1)
    filas = []
    cab = _claves(cod, d, ini, camp)
    cab.update({"TIPOMUESTREO": "TRATFA0", "DATOCLAVE": orden, "DATO1": orden, "DATO2": d.strftime("%d/%m/%y"),
                "DATO3": "800" if m2 else "600", "DATO4": "Pulverización", "DATO5": "Pulverizador hidráulico",
                "DATO6": "Sanz PH-2000 ¦ ROMA 04-0331", "DATO7": "Tratamientos Agrícolas Hermanos Ruiz",
                "DATO8": "Francisco Ruiz Cano", "DATO9": ("Con bajantes" if nombre == "Algodon" else
                                                          "Terrestre" if nombre == "Arroz" else ""),
                "DATO10": "08:30", "DATO11": "Viento en calma", "DATO12": "", "DATO13": _num(sup), "DATO14": "100",
                "DATO15": "AND-04-2233/C", "DATO16": "10", "DATO17": "4", "DATO18": "Boquillas antideriva",
                "DATO19": "Cono hueco"})
    filas.append(cab)
    tipos_desc = {"TRATFP1": "INSECTICIDA - ACARICIDA", "TRATFP2": "FUNGICIDA - BACTERICIDA", "TRATFP3": "OTROS PRODUCTOS",
                  "TRATFP4": "HERBICIDA"}
    for tipo, sust, dosis, unidad, objetivo in lineas:
        pr = [r for r in prod if r[1] == sust][0]
        f = _claves(cod, d, ini, camp)
        objetivo = objetivo or (cont.get("plagas") if tipo == "TRATFP1" else cont.get("enfermedades") if
                                tipo == "TRATFP2" else cont.get("malas_hierbas"))[0]
        f.update({"TIPOMUESTREO": tipo, "DATOCLAVE": orden + sust, "DATO1": orden, "DATO2": tipos_desc[tipo],
                  "DATO3": pr[2], "DATO4": sust, "DATO5": pr[3], "DATO6": pr[4], "DATO7": dosis, "DATO8": unidad,
                  "DATO9": objetivo, "DATO10": "", "DATO11": "Superado el umbral de intervención", "DATO12": "",
                  "DATO13": "Suministros Agrícolas del Sur, S.L."})
        filas.append(f)
    return filas


def _dato_parcela(p, parcelas, ip, clave):
    """Number in the parcel datum that a derivation names (by role or caption), or None."""
    xpar, d_par = parcelas
    n = p[clave] if clave in p else [int(r[0][1:]) for r in xpar if r[1] == clave][0]
    v = d_par[ip].get("DATO%d" % n)
    try:
        return float(str(v).replace(",", "."))
    except ValueError:
        return None


def _deriva(p, m, f, ip, parcelas, sumas):
    """Derived data of a sampling record, as the samplings sheet computes them while typing."""
    for n, dat in enumerate(m["datos"], 1):
        if len(dat) < 5 or not dat[4]:
            continue
        destino, regla = dat[4]
        S = f.get("DATO%d" % n) or 0
        r = None
        if regla == "A00":
            sumas[(m["letra"], n)] = sumas.get((m["letra"], n), 0) + S
            r = sumas[(m["letra"], n)]
        elif regla == "D50":
            r = S / 50
        elif regla == "X50":
            r = S * 50
        else:
            V = _dato_parcela(p, parcelas, ip, regla[1])
            if V:
                r = {"P": V * S / 100, "H": S * V, "S": S * 100 / V, "A": S / V}[regla[0]]
        f["DATO%d" % destino] = None if r is None else round(r, 2)


# Potato calibre samplings of the example, one per date: the shares (%) of the five calibre classes,
# tubers per plant and the estimated yield (t/Ha).
CALIBRES_PATATA = [(72, 23, 5, 0, 0, 6, 9), (45, 35, 16, 4, 0, 8, 17), (22, 34, 28, 14, 2, 9, 26),
                   (12, 25, 33, 24, 6, 9, 33), (7, 16, 34, 33, 10, 9, 38)]


def _muestreos(p, cont, muestreos, cod, camp, ini, ip, parcelas):
    filas = []
    sumas = {}
    nombre = p["nombre"]
    fen = [m for m in muestreos if m["letra"] == ("D" if nombre == "Algodon" else "F")]
    plagas = [m for m in muestreos if m not in fen][:3]
    if nombre == "Patata":
        # beetle, mildew and early blight, and the calibres of the tubers as they grow
        por_letra = {m["letra"]: m for m in muestreos}
        plagas = [por_letra[x] for x in ("E", "M", "A", "K")]
    if nombre == "Horticolas":
        por_letra = {m["letra"]: m for m in muestreos}
        plagas = [por_letra[x] for x in (["B", "U", "G"], ["T", "A", "P"], ["B", "I", "P"])[ip]]
    ini_m = {"Horticolas": ["20/09", "04/10", "18/10", "01/11", "15/11"]}.get(
        nombre, ["15/03", "01/04", "15/04", "01/05", "15/05"])
    if nombre == "Horticolas" and ip == 2:
        ini_m = ["15/02", "01/03", "15/03", "01/04", "15/04"]
    rnd = random.Random(p["num"] * 31 + ip)
    for k, dm in enumerate(ini_m):
        d = _fecha_en_campania(ini, camp, dm)
        if fen:
            m = fen[0]
            f = _claves(cod, d, ini, camp)
            f["TIPOMUESTREO"] = m["letra"]
            n = len(m["datos"])
            if nombre == "Algodon":
                f["DATO%d" % min(3 + k, 6)] = 1
                f["DATO%d" % min(7 + k // 2, 10)] = 1
            else:
                actual = min(1 + k + (1 if n > 8 else 0), n)
                for s in range(max(1, actual - 1), actual + 1):
                    f["DATO%d" % s] = 1
                f["DATO%d" % actual] = 2
            filas.append(f)
        for m in plagas:
            f = _claves(cod, d, ini, camp)
            f["TIPOMUESTREO"] = m["letra"]
            if nombre == "Patata" and m["letra"] == "K":
                # the tubers grow through the spring: the shares move to the larger calibres
                f.update({"DATO%d" % n: v for n, v in enumerate(CALIBRES_PATATA[k], 1)})
                filas.append(f)
                continue
            for n, dat in enumerate(m["datos"], 1):
                vmax = dat[3] or 100
                aviso = dat[2]
                base = (aviso or vmax * 0.1) * (0.2 + 0.35 * k) * (0.6 + 0.8 * rnd.random())
                if "muestreadas" in dat[0].lower() or "observad" in dat[0].lower():
                    base = 50
                f["DATO%d" % n] = round(min(base, vmax), 1)
            _deriva(p, m, f, ip, parcelas, sumas)
            filas.append(f)
    return filas


def _alta(dia):
    """Date and time at which an analysis was entered, as the program writes it: the morning the
    results came."""
    return dia.strftime("%d/%m/%Y") + " 10:00:00"


def _analisis(p, cont, cod, camp, ini):
    d = _fecha_en_campania(ini, camp, "20/08" if p["nombre"] == "Horticolas" else "10/01" if
                           p["tipo"] == "ANUAL" else "15/02")
    f = _claves(cod, d, ini, camp)
    f["TIPOMUESTREO"] = "SUELO"
    f.update({"DATOB1": _alta(d + datetime.timedelta(days=9)), "DATOB2": d.strftime("%d/%m/%Y"),
              "DATOB3": (d + datetime.timedelta(days=9)).strftime("%d/%m/%Y"),
              "DATOB4": "Laboratorio Agroalimentario del Sur", "DATOB5": "AS-%d-%04d" % (camp, 311 + p["num"]),
              "DATOB6": "0-30 cm", "DATOB7": "Métodos oficiales de análisis (MAPA)", "DATOB8": None,
              "DATOB9": "30", "DATOB10": "15"})
    suelo = ["32", "41", "27", "Franca", "8,1", "0,62", "1,45", "18,5", "7,2", "0,09", "24", "28", "310", "18,4",
             "2,9", "0,4", "22,1", "9,3", "6,8", "0,7"]
    if p["nombre"] == "Horticolas":
        suelo = ["78", "12", "10", "Arenosa (enarenado)", "7,9", "2,35", "1,9", "11,2", "4,1", "0,14", "96", "62",
                 "540", "12,6", "3,1", "1,2", "17,2", "7,9", "9,4", "1,1"]
    for n, v in enumerate(suelo, 1):
        f["DATOV%d" % n] = v
    filas = [f]
    if p["nombre"] == "Horticolas":
        d2 = _fecha_en_campania(ini, camp, "10/12")
        r = _claves(cod, d2, ini, camp)
        r["TIPOMUESTREO"] = "RESIDUO"
        r.update({"DATOB1": _alta(d2 + datetime.timedelta(days=4)), "DATOB2": d2.strftime("%d/%m/%Y"),
                  "DATOB3": (d2 + datetime.timedelta(days=4)).strftime("%d/%m/%Y"),
                  "DATOB4": "Laboratorio Agroalimentario del Sur", "DATOB5": "RF-%d-0877" % camp,
                  "DATOB6": "Tomate", "DATOB7": "Multirresiduo LC-MS/MS y GC-MS/MS", "DATOB9": "L-2024-1210",
                  "DATOB10": "Exportación"})
        # result in the value box, the substance in its qualifier (chosen from the residue-limit list)
        r.update({"DATOV1": "0,12", "DATOT1": "SPIROTETRAMAT", "DATOV2": "0,08", "DATOT2": "CIPRODINIL",
                  "DATOV3": "0,005", "DATOT3": "FLUDIOXONIL"})
        filas.append(r)
    return filas


# Laboratory results for the decline pathogens of a wooded-pasture parcel: the root and soil samples
# of late winter, with the pathogens found ("Positivo") and not found ("Negativo").
DECAIMIENTO = [
    [("15/02", {1: "Positivo", 2: "Negativo", 3: "Positivo", 4: "Negativo", 5: "Negativo"}),
     ("20/10", {1: "Positivo", 2: "Negativo", 3: "Negativo", 4: "Negativo", 5: "Negativo"})],
    [("15/02", {1: "Negativo", 2: "Negativo", 3: "Negativo", 4: "Negativo", 5: "Positivo"})],
]


def _analisis_decaimiento(cod, camp, ini, ip):
    filas = []
    for k, (dia, resultados) in enumerate(DECAIMIENTO[min(ip, len(DECAIMIENTO) - 1)], 1):
        d = _fecha_en_campania(ini, camp, dia)
        f = _claves(cod, d, ini, camp)
        f["TIPOMUESTREO"] = "NEMATOD"
        f.update({"DATOB1": _alta(d + datetime.timedelta(days=21)), "DATOB2": d.strftime("%d/%m/%Y"),
                  "DATOB3": (d + datetime.timedelta(days=21)).strftime("%d/%m/%Y"),
                  "DATOB4": "Laboratorio Agroalimentario del Sur", "DATOB5": "PD-%d-%02d%02d" % (camp, ip + 1, k),
                  "DATOB6": "Raíz", "DATOB7": "Aislamiento en medio selectivo y PCR", "DATOB8": None,
                  "DATOB9": "40"})
        for n, v in resultados.items():
            f["DATOT%d" % n] = v
        filas.append(f)
    return filas


# ---------------------------------------------------------------------------------------------------
# climate of the example station: seasonal model with a fixed seed (the same rows at every run)

CLIMAS = {"04": (17.5, 7.5, 230), "11": (17.8, 7.0, 560), "14": (18.2, 9.5, 540), "18": (14.8, 9.5, 380),
          "21": (17.5, 8.0, 500), "23": (16.5, 9.5, 560), "41": (18.5, 9.0, 530)}


def _clima(estacion, anios, prov):
    media, amplitud, lluvia_anual = CLIMAS.get(prov, (17.0, 8.0, 500))
    rnd = random.Random(sum(ord(c) for c in estacion))
    filas = []
    for anio in anios:
        ndias = 366 if anio % 4 == 0 else 365
        for dj in range(1, ndias + 1):
            fase = 2 * math.pi * (dj - 200) / 365.0
            tmed = media + amplitud * math.cos(fase) + rnd.uniform(-2.5, 2.5)
            rango = 11 + 3 * math.cos(fase) + rnd.uniform(-2, 2)
            tmax, tmin = tmed + rango / 2, tmed - rango / 2
            invierno = (1 - math.cos(fase)) / 2
            llueve = rnd.random() < 0.05 + 0.22 * invierno
            lluvia = round(rnd.expovariate(1 / (lluvia_anual / 55.0)), 1) if llueve else 0.0
            hmed = 62 + 16 * invierno + (12 if llueve else 0) + rnd.uniform(-6, 6)
            rad = 16 + 10 * math.cos(fase) * 0.9 + rnd.uniform(-3, 2) - (6 if llueve else 0)
            viento = round(max(0.4, rnd.gauss(2.3, 0.9)), 1)
            eto = max(0.4, 0.0023 * (tmed + 17.8) * math.sqrt(max(rango, 1)) * rad * 0.408 * 1.1)
            filas.append([estacion, anio, dj, round(tmax, 1), round(tmin, 1), round((tmax + tmin) / 2, 1),
                          round(min(100, hmed + 22), 1), round(max(8, hmed - 28), 1), round(min(100, hmed), 1),
                          lluvia, round(max(2, rad), 1), viento, rnd.randrange(0, 360, 10), round(eto, 1)])
    return filas


def genera_comun_datos():
    """Rows every template and example database holds whatever the crop: the stored chart styles, each with
    every value a style carries (the chart-control window applies a style whole or not at all)."""
    cols = ["CODIGO", "GchartType", "BacFraSty", "BacFraFCo", "BacFilBruFCo", "BacShaSty", "BacShaBruFCo"]
    for caja, ult in (("Tit", ("TitBacFilBruFco", "TitBacShaSty", "TitBacShaBruFil")),
                      ("Leg", ("LegBacFilBruFco", "LegBacShaSty", "LegBacShaBruFco"))):
        cols += [caja + c for c in ("VtFNam", "VtFSiz", "VtFSty", "VtFVtC", "BacFraSty", "BacFraFCo", "BacFilSty",
                                    "BacFilBruSty")] + list(ult)
    cols += ["ValueScaleVMax", "ValueScaleMDiv"]
    cols += ["Foo" + c for c in ("VtFNam", "VtFSiz", "VtFSty", "VtFVtC", "BacFraSty", "BacFraFCo", "BacFilSty",
                                 "BacFilBruSty", "BacFilBruFCo", "BacShaSty", "BacShaBruFco")]
    blanco, negro, gris = 16777215, 0, 12632256

    def caja(fuente, tam, estilo, marco=0):
        # font name, size, style flags (1 bold), colour; frame style and colour; fill style, brush style,
        # brush colour; shadow style and colour
        return [fuente, tam, estilo, negro, marco, negro, 0, 1, blanco, 0, gris]

    def estilo(codigo, modo, leyenda):
        # modo: the chart window's mode (1 pie, 4 bars); the chart's own backdrop: no frame, white, no shadow
        return ([codigo, modo, 0, negro, blanco, 0, gris] + caja("Arial", 12, 1) + caja("Arial", leyenda, 0, 1) +
                [100, 10] + caja("Arial", 8, 0))
    filas = [estilo("Barras (estándar)", 4, 8), estilo("Sectores (estándar)", 1, 9)]
    assert all(len(f) == len(cols) == 42 for f in filas)
    escribe("datos/X_CONFCHART.csv", cols, filas)


def genera_rorudiz():
    """Code tables of the Rorudiz export (processing tomato): parcel and operation values and their codes."""
    import contenido
    t = contenido.CONTENIDO["TomateI"]
    a1 = []
    for i, v in enumerate(t["listas"]["Industria transformadora"], 1):
        a1.append(["DATO44", v, "IND%02d" % i])
    for i, v in enumerate(t["listas"]["Sistema de plantación"], 1):
        a1.append(["DATO45", v, "SPL%02d" % i])
    for i, v in enumerate(["Goteo", "Aspersión", "Pivot", "Gravedad", "Microaspersión"], 1):
        a1.append(["DATO3", v, "RIE%02d" % i])
    escribe("rorudiz/A1_DPARCELAS.csv", ["CODULVERA", "DESCRIPCION", "CODRORUDIZ"], a1)
    a2 = [["SIEMBRA", "Siembra", "SIE01"], ["SIEMBRA", "Plantación", "SIE02"],
          ["SIEMBRA", "Semilla", "MAT01"], ["SIEMBRA", "Planta en cepellón", "MAT02"],
          ["SIEMBRA", "Planta a raíz desnuda", "MAT03"]]
    for i, v in enumerate(t["variedades"], 1):
        a2.append(["SIEMBRA", v, "VAR%02d" % i])
    for i, v in enumerate(["Abonado de fondo", "Abonado de cobertera", "Fertirrigación", "Aplicación foliar"], 1):
        a2.append(["FERTILI", v, "FER%02d" % i])
    for i, v in enumerate(["Urea (46-0-0)", "Nitrato amónico cálcico (27-0-0)", "Complejo 15-15-15",
                           "Nitrato potásico (13-0-46)", "Fosfato Diamónico (18-46-0)", "Abono complejo NPK"], 1):
        a2.append(["FERTILI", v, "ABO%02d" % i])
    for i, v in enumerate(["Goteo", "Aspersión", "Pivot", "Gravedad", "Microaspersión"], 1):
        a2.append(["RIEGO", v, "RIE%02d" % i])
    for i, v in enumerate(["Labor profunda", "Labor superficial", "Preparación del lecho de siembra",
                           "Labor de cultivo"], 1):
        a2.append(["LABOREO", v, "LAB%02d" % i])
    for i, v in enumerate(["Pulverización", "Atomización", "Espolvoreo", "Aplicación localizada"], 1):
        a2.append(["TRATFA0", v, "DIS%02d" % i])
    for tipo, clave in (("TRATFP1", "plagas"), ("TRATFP2", "enfermedades"), ("TRATFP3", "otros_objetos")):
        for i, v in enumerate(t.get(clave, []), 1):
            a2.append([tipo, v, "%s%02d" % (tipo[-2:], i)])
    escribe("rorudiz/A2_DOPC.csv", ["CODOPC", "DESCRIPCION", "CODRORUDIZ"], a2)


def zopc_maestra(nombre):
    import csv
    import os
    from util import RAIZ
    ruta = os.path.join(RAIZ, "crops", nombre, "datos", "Z_DATOS_OPC.csv")
    with open(ruta, encoding="utf-8") as f:
        return [(r["TIPOOPC"], int(r["CODDATO"]), r["DESCDATO"]) for r in csv.DictReader(f)]


def tecnico_de(nombre):
    return EJEMPLOS[nombre][4]
