"""Rows of the auxiliary crop database of every crop, and the list copies of its data databases."""
import re

from util import escribe, SI, NO
import comun
import productos

VERSION_BD = "5.3"

# ---------------------------------------------------------------------------------------------------
# Parcel sheet

ROLES = {
    # role: caption, entry type, options
    "ident": ("Identificación de la parcela", 1, dict(cuad=1, maxc=20, busca=SI, exporta=SI)),
    "expl": ("Explotación", 5, dict(cuad=1, abierta=SI, busca=SI, exporta=SI)),
    "cuad": ("Código cuaderno de explotación", 9, dict(cuad=1, busca=SI, exporta=SI)),
    "codce": ("Nº de parcela en el cuaderno", 2, dict(cuad=1, exporta=SI)),
    "tec": ("Técnico responsable", 5, dict(abierta=SI, agenda=2, busca=SI, exporta=SI)),
    "operador": ("Operador de Producción Integrada", 12, dict(agenda=22, cuad=1, busca=SI, exporta=SI)),
    "sup": ("Superficie cultivada", 3, dict(cuad=1, exporta=SI)),
    "comarca": ("Comarca agraria", 0, dict(busca=SI, exporta=SI)),
    "obs": ("Observaciones", 1, dict(maxc=50)),
    "especie": ("Especie", 5, dict(cuad=1, busca=SI, exporta=SI)),
    "variedad": ("Variedad", 5, dict(cuad=1, abierta=SI, busca=SI, exporta=SI)),
    "asoc": ("Parcela asociada (datos de muestreo)", 14, dict()),
    "veso": ("Código parcela en la Red de Alerta", 0, dict(busca=SI, exporta=SI)),
    "riego1": ("Sistema de riego", 301, dict(cuad=1, busca=SI, exporta=SI)),
    "riego2": ("Origen del agua de riego", 302, dict(cuad=1, exporta=SI)),
    "estacion": ("Estación meteorológica de referencia", 6, dict(busca=SI)),
    # an open list: the grower adds the unit codes as the units are formed
    "uhc": ("Unidad homogénea de cultivo (UHC)", 5, dict(iddato=110, maxc=25, abierta=SI)),
    "an_agua": ("Parcela de referencia análisis de agua", 15, dict(iddato=451)),
    "an_suelo": ("Parcela de referencia análisis de suelo", 15, dict(iddato=452)),
    "an_foliar": ("Parcela de referencia análisis foliar", 15, dict(iddato=453)),
}
PAGINA1 = ["ident", "expl", "cuad", "codce", "tec", "operador", "sup", "comarca", "especie", "variedad",
           "obs", "veso"]
PAGINA4 = ["asoc", "uhc", "an_agua", "an_suelo", "an_foliar"]

COLS_XPAR = ["CODDATO", "DESCDATO", "PAGINA", "NORDEN", "TIPOENTRADA", "LISTAABIERTA", "CAMPOAGENDA",
             "CAMPOCUADERNO", "CAMPOBUSCA", "CAMPOEXPORTA", "MAXCARACTER", "IDDATO"]


def hoja_parcela(p, cont):
    """X_PARCELAS rows and Z_DATOS_PAR values of one crop.
    cont: n_datos, fijos {n: (caption, entry type, options)}, extras [(caption, type, options)], listas
    {caption or role: [values]}."""
    n_datos = cont["n_datos"]
    datos = {}
    roles = {}
    for r in ("expl", "cuad", "codce", "tec", "sup", "comarca", "obs", "operador", "especie", "variedad",
              "asoc", "veso", "riego1", "riego2"):
        if p[r]:
            roles[p[r]] = r
    roles[1] = "ident"
    for n, r in roles.items():
        desc, tipo, opc = ROLES[r]
        opc = dict(opc)
        if r == "sup":
            desc = "Superficie cultivada (%s)" % ("m²" if p["nombre"] in ("Horticolas", "FlorCortada") else "Ha")
        if r == "operador" and p["nombre"] == "Dehesa":
            desc = "Grupo ATRIA"
        if r == "variedad" and p["nombre"] in cont.get("variedad_de_siembra", ()):
            tipo = 11
        datos[n] = (desc, tipo, opc, r)
    for n, (desc, tipo, opc) in cont.get("fijos", {}).items():
        datos[n] = (desc, tipo, dict(opc), cont.get("roles_fijos", {}).get(n, desc))
    # data every sheet has, placed at the first free numbers
    libres = [n for n in range(2, n_datos + 1) if n not in datos]
    for r in ("estacion", "uhc", "an_agua", "an_suelo", "an_foliar"):
        n = libres.pop(0)
        desc, tipo, opc = ROLES[r]
        datos[n] = (desc, tipo, dict(opc), r)
    extras = list(cont["extras"])
    for n in libres:
        desc, tipo, opc = extras.pop(0)
        datos[n] = (desc, tipo, dict(opc), desc)
    # pages
    pag = {}
    p1 = [n for n in sorted(datos) if datos[n][3] in PAGINA1 or datos[n][2].get("pagina") == 1]
    p4 = [n for n in sorted(datos) if datos[n][3] in PAGINA4 or datos[n][2].get("pagina") == 4]
    resto = [n for n in sorted(datos) if n not in p1 and n not in p4]
    for n in p1:
        pag[n] = 1
    for n in p4:
        pag[n] = 4
    cap = 18
    libre = {1: cap - len(p1), 4: cap - len(p4)}
    sobra = max(0, len(resto) - 2 * cap)
    # what pages 2 and 3 cannot hold goes to the end of page 1 and then of page 4
    extra1 = resto[len(resto) - sobra:][:libre[1]]
    extra4 = resto[len(resto) - sobra + len(extra1):]
    resto = resto[:len(resto) - sobra]
    mitad = (len(resto) + 1) // 2
    for i, n in enumerate(resto):
        pag[n] = 2 if i < mitad else 3
    for n in extra1:
        pag[n] = 1
    for n in extra4:
        pag[n] = 4
    filas = []
    orden = {1: 0, 2: 0, 3: 0, 4: 0}
    for n in sorted(datos, key=lambda k: (pag[k], k)):
        desc, tipo, opc, _ = datos[n]
        orden[pag[n]] += 1
        filas.append(["P%02d" % n, desc, pag[n], orden[pag[n]], tipo, opc.get("abierta", NO if tipo != 5 else SI),
                      opc.get("agenda", 0), opc.get("cuad", 0), opc.get("busca", NO), opc.get("exporta", NO),
                      opc.get("maxc", 50 if tipo in (1, 5) else None), opc.get("iddato")])
    assert max(orden.values()) <= 18, (p["nombre"], orden)
    # value lists of the list data
    listas = cont.get("listas", {})
    zpar = []
    for n in sorted(datos):
        desc, tipo, opc, clave = datos[n]
        if tipo == 5:
            valores = listas.get(clave, listas.get(desc))
            if valores is None and clave == "variedad":
                # the parcel's variety is one of those the crop's sowings and plantings name
                valores = cont.get("variedades_parcela", cont.get("variedades"))
            for v in valores or []:
                zpar.append(["P%02d" % n, v])
    return filas, zpar, datos


# ---------------------------------------------------------------------------------------------------
# Operation types

COLS_BOPC = ["TIPOMUESTREO", "DESCOPC", "DESCOPC2", "YGRAFICAS", "DatoClave", "DATODURACION", "NoICO", "DatoGraf",
             "NORDEN"]
COLS_XOPC = ["TIPOMUESTREO", "CODDATO", "NORDEN", "DESCDATO", "TIPOENTRADA", "LISTAABIERTA", "CAMPOAGENDA",
             "FICHACOLOR", "CAMPOBUSCA", "CAMPOEXPORTA", "MAXCARACTER"]


def D(desc, tipo=1, valores=None, abierta=None, agenda=0, color=None, busca=NO):
    """One datum of an operation type."""
    if abierta is None:
        abierta = SI if tipo == 5 else NO
    return dict(desc=desc, tipo=tipo, valores=valores or [], abierta=abierta, agenda=agenda, color=color,
                busca=busca)


def T(codigo, desc, desc2, datos, clave=0, duracion=0, icono=1, graf=0, y=50):
    return dict(codigo=codigo, desc=desc, desc2=desc2, datos=datos, clave=clave, duracion=duracion, icono=icono,
                graf=graf, y=y)


def unidad_sup(p):
    return "m²" if p["nombre"] in ("Horticolas", "FlorCortada") else "Ha"


def codigo_producto(tipo_prod, digitos):
    """Entry types of the four product data (trade name, substance, richness, company)."""
    d = "".join(str(x % 10) for x in digitos)
    return [int(str(k) + d + tipo_prod) for k in (1, 2, 3, 4)]


JUSTIFICACION = ["Superado el umbral de intervención", "Presencia de la plaga en la parcela",
                 "Condiciones favorables a la enfermedad", "Aviso de la Red de Alerta",
                 "Recomendación del técnico", "Tratamiento preventivo"]
UNIDADES_DOSIS = ["Kg-l/Ha", "%", "cc-g/L"]


def tipos_generales(p, cont):
    """The operation types every crop has, shaped by its profile."""
    su = unidad_sup(p)
    anual = p["tipo"] == "ANUAL"
    letra = p["letra"]
    labores = cont.get("labores", ["Alzado con vertedera", "Subsolado", "Pase de chisel", "Pase de grada",
                                   "Pase de cultivador", "Fresado", "Rulado", "Formación de caballones"])
    aperos = cont.get("aperos", ["Arado de vertedera", "Subsolador", "Chisel", "Grada de discos",
                                 "Cultivador", "Fresadora", "Rulo", "Acaballonador"])
    if letra == "A":
        lab = [D("Labor", 5, labores), D("Apero", 5, aperos), D("Superficie labrada (%s)" % su, 3),
               D("Tipo de labor", 5, ["Labor profunda", "Labor superficial", "Preparación del lecho de siembra",
                                      "Labor de cultivo"]),
               D("Tractor", 5, ["Tractor de ruedas", "Tractor de cadenas", "Motocultor"]),
               D("Profundidad (cm)", 3), D("Nº de pases", 2), D("Observaciones", 1)]
    elif letra == "M":
        lab = [D("Labor", 5, labores), D("Nº de pases", 2), D("Apero", 5, aperos),
               D("Zona trabajada", 5, ["Calles", "Líneas de plantas", "Toda la superficie", "Ruedos"]),
               D("Profundidad (cm)", 3), D("Observaciones", 1)]
    else:
        lab = [D("Labor", 5, labores), D("Superficie labrada (Ha)", 3), D("Apero", 5, aperos), D("Nº de pases", 2),
               D("Profundidad (cm)", 3), D("Observaciones", 1)]
    tipos = [T("LABOREO", "Laboreo y preparación del suelo", "Laboreo", lab, clave=1, icono=1, graf=1, y=10)]
    tipos.append(T("LABORE2", "Nivelación del terreno", "Nivelación", [
        D("Tipo de nivelación", 5, ["Nivelación láser", "Refinado", "Nivelación convencional"]),
        D("Superficie nivelada (Ha)", 3), D("Pendiente final (%)", 3),
        D("Empresa", 5, [], SI), D("Observaciones", 1)], clave=1, icono=2, graf=1, y=12))
    tipos.append(T("SIEMBRA", cont.get("siembra_desc", "Siembra / plantación" if anual else
                                        "Plantación y reposición de marras"),
                   cont.get("siembra_desc2", "Siembra" if anual else "Plantación"),
                   cont.get("siembra_completa") or siembra(p, cont),
                   clave=p["varsiembra"] or 1, icono=3, graf=p["varsiembra"] or 1, y=15))
    tipos += cont.get("tipos_cultivo_previos", [])
    riego = [D("Sistema de riego", 5, cont.get("sistemas_riego", ["Goteo", "Aspersión", "Pivot", "Gravedad",
                                                                   "Microaspersión"])),
             D("Origen del agua", 5, ["Pozo", "Comunidad de regantes", "Embalse propio", "Río o canal",
                                      "Agua regenerada"]),
             D("Volumen aplicado (m³/%s)" % ("1000 m²" if su == "m²" else "Ha"), 3), D("Duración (horas)", 3),
             D("Nº de riegos", 2), D("Sector / turno", 5, [], SI), D("Caudal (m³/h)", 3), D("Observaciones", 1)]
    tipos.append(T("RIEGO", "Riego", "Riego", riego, icono=4, graf=3, y=20))
    tipos.append(T("FERTILI", "Abonado / fertilización", "Abonado", abonado(p, cont), clave=3, icono=5, graf=3,
                   y=25))
    tipos += cont.get("tipos_cultivo", [])
    tipos.append(T("SUELTA", "Suelta de organismos de control biológico", "Suelta auxiliares", [
        D("Nombre comercial", 511), D("Empresa", 512), D("Especie", 513),
        D("Dosis (individuos/%s)" % ("m²" if su == "m²" else "Ha"), 3), D("Superficie (%s)" % su, 3),
        D("Nº de lote", 1), D("Estado del cultivo", 1), D("Técnico responsable", 5, [], SI, agenda=2),
        D("Observaciones", 1), D("Fecha de baja en lucha biológica", 4),
        D("Baja", 5, ["Baja total", "Baja parcial"]),
        D("Motivos de la baja", 5, ["Tratamiento químico incompatible", "Fin del cultivo",
                                    "Fallo de instalación del auxiliar", "Virosis en la parcela"], SI)],
        clave=3, icono=6, graf=3, y=35))
    tipos.append(T("RECOLEC", "Recolección", "Recolección", [
        D("Duración de la recolección (días)", 2), D("Producción (Kg)", 3),
        D("Rendimiento (Kg/%s)" % ("m²" if su == "m²" else "Ha"), 3),
        D("Destino", 5, cont.get("destinos", ["Mercado en fresco", "Industria", "Cooperativa", "Autoconsumo"])),
        D("Categoría / calidad", 5, ["Extra", "Primera", "Segunda", "Industria"]),
        D("Comprador / almacén", 5, [], SI), D("Nº de albarán", 1), D("Observaciones", 1)],
        duracion=1, icono=7, graf=2, y=90))
    tipos.append(T("OTRAS", "Otras operaciones de cultivo", "Otras", [
        D("Operación", 5, cont.get("otras", ["Limpieza de lindes", "Mantenimiento de la instalación de riego",
                                              "Colocación de trampas", "Retirada de envases",
                                              "Eliminación de restos de cultivo"])),
        D("Descripción", 1), D("Superficie (%s)" % su, 3), D("Horas de trabajo", 3), D("Observaciones", 1)],
        clave=1, icono=8, graf=1, y=40))
    tipos.append(T("INCID01", "Incidencias en el cultivo", "Incidencia", [
        D("Tipo de incidencia", 5, ["Granizo", "Helada", "Viento", "Inundación", "Golpe de calor", "Sequía",
                                    "Fauna silvestre"]),
        D("Daño estimado (%)", 3), D("Superficie afectada (%s)" % su, 3), D("Parte al seguro", 10),
        D("Descripción", 1)], clave=1, icono=9, graf=1, y=60))
    tipos.append(T("XCOMPRA", "Compra de productos y medios", "Compra", [
        D("Tipo de producto", 5, ["Fitosanitario", "Fertilizante", "Semilla o planta", "Organismos de control",
                                  "Plásticos", "Gasóleo", "Otros"]),
        D("Producto", 1), D("Descripción", 1), D("Cantidad", 3), D("Unidad", 5, ["Kg", "L", "Ud"]),
        D("Importe (€)", 3), D("Proveedor", 5, [], SI), D("Nº de factura", 1)], clave=2, icono=10, graf=2, y=70))
    tipos.append(T("XVENTA", "Venta de la cosecha", "Venta", [
        D("Tipo", 5, ["Cosecha", "Subproducto"]), D("Producto", 1),
        D("Categoría", 5, ["Extra", "Primera", "Segunda", "Industria"]), D("Cantidad", 3),
        D("Unidad", 5, ["Kg", "L", "Ud"]), D("Importe (€)", 3), D("Comprador", 5, [], SI),
        D("Nº de factura o albarán", 1)], clave=2, icono=11, graf=2, y=75))
    tipos += tratamientos(p, cont)
    return tipos


def siembra(p, cont):
    anual = p["tipo"] == "ANUAL"
    fijos = dict(cont.get("siembra_fijos", {}))
    su = unidad_sup(p)
    if p["varsiembra"]:
        fijos.setdefault(p["varsiembra"], D("Variedad", cont.get("tipo_variedad_siembra", 5),
                                            cont.get("variedades", []), SI, busca=SI))
    if p["supsiembra"]:
        fijos.setdefault(p["supsiembra"], D("Superficie sembrada (%s)" % su, 3))
    libres_producto = [n for n in range(12, 20) if n not in fijos]
    if anual:
        dig = libres_producto[:4]
        cods = codigo_producto("7", dig)
        for n, (desc, c) in zip(dig, zip(["Desinfectante de semilla: nombre comercial", "Desinfectante: materia activa",
                                          "Desinfectante: riqueza (%)", "Desinfectante: casa comercial"], cods)):
            fijos[n] = D(desc, c)
        libres = ["Tipo de siembra", "Dosis de siembra (Kg/Ha)", "Densidad (plantas/%s)" % su,
                  "Distancia entre líneas (cm)", "Procedencia de la semilla o planta", "Lote de semilla",
                  "Sembradora / plantadora", "Profundidad de siembra (cm)", "Dosis de desinfectante",
                  "Observaciones"]
        tipos = {"Tipo de siembra": (5, cont.get("tipos_siembra", ["Siembra directa", "Trasplante"])),
                 "Procedencia de la semilla o planta": (5, ["Semilla certificada", "Semillero profesional",
                                                            "Semilla propia"]),
                 "Sembradora / plantadora": (5, ["Sembradora neumática", "Sembradora a chorrillo",
                                                 "Plantadora", "Manual"]),
                 "Lote de semilla": (1, None), "Observaciones": (1, None),
                 "Distancia entre líneas (cm)": (3, None), "Profundidad de siembra (cm)": (3, None),
                 "Dosis de siembra (Kg/Ha)": (3, None), "Dosis de desinfectante": (3, None)}
    else:
        libres = ["Tipo de plantación", "Variedad", "Patrón", "Nº de plantas", "Marco de plantación",
                  "Vivero de procedencia", "Nº de pasaporte fitosanitario", "Observaciones"]
        tipos = {"Tipo de plantación": (5, ["Plantación nueva", "Reposición de marras", "Reinjerto"]),
                 "Variedad": (5, cont.get("variedades", [])), "Patrón": (5, cont.get("patrones", [])),
                 "Nº de plantas": (2, None), "Marco de plantación": (1, None),
                 "Vivero de procedencia": (5, []), "Nº de pasaporte fitosanitario": (1, None),
                 "Observaciones": (1, None)}
    for x in cont.get("siembra_extra", []):
        libres.insert(-1, x[0])
        tipos[x[0]] = (x[1], x[2])
    fijas = {d["desc"].split(" (")[0].lower() for d in fijos.values()}
    libres = [x for x in libres if x.split(" (")[0].lower() not in fijas and x not in cont.get("siembra_sin", ())]
    total = max(list(fijos) + [0])
    datos = []
    n = 1
    while libres or n <= total:
        if n in fijos:
            datos.append(fijos[n])
        else:
            if not libres:
                break
            d = libres.pop(0)
            t, v = tipos.get(d, (3, None)) if "Densidad" in d else tipos.get(d, (1, None))
            datos.append(D(d, t, v))
        n += 1
    return datos


def abonado(p, cont):
    return [
        D("Momento de aplicación", 5, ["Abonado de fondo", "Abonado de cobertera", "Fertirrigación",
                                       "Aplicación foliar"]),
        D("Forma de aplicación", 5, ["Abonado de fondo", "Cobertera", "Fertirrigación", "Foliar"]),
        D("Producto comercial", 5, [], SI, busca=SI),
        D("Composición / riqueza", 5, cont.get("abonos") or ABONOS, SI),
        D("Empresa suministradora", 5, [], SI),
        D("Dosis", 610), D("U.F. de nitrógeno (N)", 610), D("U.F. de fósforo (P2O5)", 610),
        D("U.F. de potasio (K2O)", 610), D("Observaciones", 1),
        D("Justificación", 5, ["Análisis de suelo", "Análisis foliar", "Plan de abonado", "Síntomas de carencia",
                               "Extracciones del cultivo"]),
        D("Nº de orden del tratamiento", 411), D("Superficie abonada", 3),
        D("Riqueza N-P-K", 610), D("Riqueza Ca-Mg-S", 610), D("Riqueza en otros elementos", 610),
        D("Unidades de la dosis", 610), D("Densidad (Kg/L)", 610), D("Abono aplicado (Kg)", 610)]


ABONOS = ["Urea (46-0-0)", "Nitrato amónico cálcico (27-0-0)", "Sulfato amónico (21-0-0)",
          "Nitrato potásico (13-0-46)", "Fosfato Diamónico (18-46-0)", "Fosfato monoamónico (12-61-0)",
          "Sulfato potásico (0-0-50)", "Complejo 15-15-15", "Complejo 8-15-15", "Ácido fosfórico (0-54-0)",
          "Nitrato cálcico (15,5-0-0)", "Sulfato de magnesio", "Quelato de hierro EDDHA 6 %",
          "Solución nitrogenada N-32", "Estiércol de ovino", "Compost vegetal"]


def tratamientos(p, cont):
    su = unidad_sup(p)
    cab = []
    for fila in comun.X_APLIC_CAB:
        n, desc, tipo, abierta, agenda = fila[1], fila[2], fila[8], fila[9], fila[10]
        if n == 13:
            desc = "Superficie tratada (%s)" % su
        if n == 14:
            desc = "Superficie tratada (%)"
        valores = {4: ["Pulverización", "Atomización", "Espolvoreo", "Nebulización", "Quimigación",
                       "Cebo", "Aplicación localizada"],
                   9: (["Con bajantes", "Sin bajantes"] if p["nombre"] == "Algodon" else
                       ["Aérea", "Terrestre"] if p["nombre"] == "Arroz" else []),
                   11: ["Viento en calma", "Viento suave", "Nublado", "Soleado", "Humedad alta"],
                   18: ["Boquillas antideriva", "Banda sin tratar", "Pantalla deflectora", "Ninguna"],
                   19: ["Cono hueco", "Abanico plano", "Antideriva de inyección de aire", "Cono lleno"],
                   7: [], 8: []}.get(n, [])
        cab.append(D(desc, tipo, valores, abierta, agenda))
    tipos = [T("TRATFA0", "Aplicación de productos fitosanitarios", "Aplicación", cab, clave=1, icono=12, graf=1,
               y=50)]
    clases = [("TRATFP1", "1", "Producto insecticida / acaricida", "Insecticida", cont.get("plagas", [])),
              ("TRATFP2", "5", "Producto fungicida / nematicida", "Fungicida", cont.get("enfermedades", [])),
              ("TRATFP3", "9", "Otros productos", "Otros", objetos_otros(p, cont)),
              ("TRATFP4", "2", "Producto herbicida", "Herbicida", cont.get("malas_hierbas", []))]
    for cod, tp, desc, desc2, objetos in clases:
        c = codigo_producto(tp, [3, 4, 5, 6])
        datos = [D("Nº de orden", 0), D("Tipo de producto", 0), D("Producto comercial", c[0]),
                 D("Materia activa", c[1]), D("% Riqueza en m.a.", c[2]), D("Casa comercial", c[3]),
                 D("Dosis", 3), D("Unidad de dosis", 5, UNIDADES_DOSIS, NO),
                 D("Plaga, enfermedad o mala hierba", 5, objetos, SI),
                 D("Momento de aplicación" if cod == "TRATFP4" else "Otro objeto", 5,
                   ["Presiembra", "Preemergencia", "Postemergencia temprana", "Postemergencia"]
                   if cod == "TRATFP4" else [], SI),
                 D("Justificación", 5, JUSTIFICACION, SI), D("Observaciones", 1),
                 D("Empresa suministradora", 5, [], SI)]
        tipos.append(T(cod, desc, desc2, datos, clave=4, icono=13, graf=4, y=50))
    return tipos


def objetos_otros(p, cont):
    """Targets of the "other products": the crop's own, and its nematodes when a soil nematicide (a
    product of type code 3, which the other products take in) is shipped for the crop."""
    objetos = list(cont.get("otros_objetos", []))
    if any(cod == "3" for cod, _ in productos.tipos_de_cultivo(p["nombre"])):
        propios = [o for o in cont.get("enfermedades", []) + cont.get("plagas", []) if o.lower().startswith("nematodo")]
        objetos += [o for o in propios[:1] or ["Nematodos del suelo"] if o not in objetos]
    return objetos


def filas_tipos(p, tipos, colorear=False):
    bopc, xopc, zopc = [], [], []
    for i, t in enumerate(tipos, 1):
        bopc.append([t["codigo"], t["desc"], t["desc2"], str(t["y"]), t["clave"], t["duracion"], t["icono"],
                     t["graf"], i])
        for n, d in enumerate(t["datos"], 1):
            xopc.append([t["codigo"], n, n, d["desc"], d["tipo"], d["abierta"], d["agenda"],
                         (d["color"] if colorear else None), d["busca"], SI if d["tipo"] not in (0,) else NO,
                         None])
            for v in d["valores"]:
                zopc.append([t["codigo"], n, v])
    # treatment types last
    codigos = [t["codigo"] for t in tipos]
    trat = [i for i, c in enumerate(codigos) if c.startswith("TRAT")]
    assert trat == list(range(len(codigos) - len(trat), len(codigos))), codigos
    assert max(len(t["datos"]) for t in tipos) <= 30
    return bopc, xopc, zopc


# ---------------------------------------------------------------------------------------------------
# Machinery value lists (Z_DATOS_OPC of type "MAQUINA"): 2 machine type and 3 make and model of the machine
# card, 52 result of an inspection

TIPOS_MAQUINA = ["Pulverizador hidráulico", "Pulverizador hidroneumático", "Atomizador", "Nebulizador",
                 "Espolvoreador", "Barra de tratamiento herbicida", "Pulverizador de mochila",
                 "Carretilla o carro de tratamiento", "Equipo de tratamiento con pistola", "Tractor de ruedas",
                 "Tractor de cadenas"]
MARCAS_MAQUINA = ["Sanz PH-2000", "Sanz PH-1000", "Pulverizadores Levante AT-1500", "Pulverizadores Levante AT-2000",
                  "Agrimecánica del Sur PN-600", "Talleres Guadalquivir BH-12", "Mochila Campiña 16 L",
                  "Tractor 95 CV doble tracción", "Tractor 75 CV frutero"]
RESULTADOS_REVISION = ["Favorable", "Favorable con defectos leves", "Desfavorable",
                       "Pendiente de subsanar defectos", "Equipo exento de inspección"]


def listas_maquinaria(p):
    tipos = list(TIPOS_MAQUINA)
    if p["nombre"] == "Arroz":
        tipos.append("Aeronave de tratamiento")
    if p["nombre"] in ("Horticolas", "FlorCortada", "Fresa"):
        tipos.append("Cañón nebulizador de invernadero")
    filas = [["MAQUINA", 2, v] for v in tipos] + [["MAQUINA", 3, v] for v in MARCAS_MAQUINA]
    filas += [["MAQUINA", 52, v] for v in RESULTADOS_REVISION]
    assert all(len(f[2]) <= 50 for f in filas)
    return filas


# ---------------------------------------------------------------------------------------------------
# Sampling types

COLS_BMU = ["TIPOMUESTREO", "descMuestreo", "numdatos", "COLORBOTON", "NORDEN"]
COLS_XEL = ["TIPOMUESTREO", "CODDATO", "NORDEN", "DESCDATO", "COMENTARIO", "VALORAVISO", "ValorMax", "RELACION",
            "TIPOENTRADA", "CURVATIPO", "CURVACOLOR", "Posicion", "CURVATRAZO", "CURVAGROSOR"]
# curve colours of the data of a type, from the 16-colour palette (white and grey left out)
COLORES_CURVA = [12, 9, 2, 5, 4, 1, 13, 3, 6, 10, 0, 11, 14]


def M(letra, desc, datos, color=0, plaga=True):
    """A sampling type: datos = [(caption, comment, warning value, usual maximum[, derivation])].
    plaga: False for a type that follows the crop, not a pest (left out of the network card). A derivation is (number of the derived datum of the same type, rule): the rule is "D50" (source / 50),
    "X50" (source x 50), "A00" (running sum over the campaign's records) or a letter "P", "H", "S" or "A"
    with the caption or role of the numeric parcel datum that is the second operand, as ("H", "sup")."""
    return dict(letra=letra, desc=desc, datos=datos, color=color, plaga=plaga)


ESCALA = re.compile(r"\(0\s*(?:a|-)\s*(\d+)\)")


def aviso_realista(desc, aviso):
    """Warning value of a sampling datum as the sheet uses it: a value of 5 or less is a hard maximum,
    anything above only warns. A scale ("(0 a 9)", "Nivel (0-3)") gets its maximum; counts and
    percentages get a threshold above 5 (or none), so that ordinary values can always be typed."""
    m = ESCALA.search(desc)
    if m:
        return int(m.group(1))
    if not aviso:
        return None
    if aviso > 5:
        return aviso
    if "%" in desc:
        return 10
    return max(6, 2 * aviso)


def relacion(letra, n, rel, hoja):
    """RELACION text of datum n: derived datum code, then the rule (three characters)."""
    destino, regla = rel
    assert destino != n, (letra, n)
    if isinstance(regla, tuple):
        op, clave = regla
        assert op in ("P", "H", "S", "A"), regla
        nums = [k for k, d in hoja.items() if clave in (d[0], d[3])]
        assert len(nums) == 1 and hoja[nums[0]][1] in (2, 3), (letra, n, clave)
        regla = "%s%02d" % (op, nums[0])
    assert regla in ("000", "D50", "X50", "A00") or re.match(r"^[PHSA]\d\d$", regla), regla
    return "%s%02d%s" % (letra, destino, regla)


def codigo_estado(i, texto):
    """Caption of a phenological state: its two-character code (letter of the scale, or the order number)
    and its name; the card summaries take the first two characters as the state's code."""
    import re
    m = re.match(r"^(.*?)\s*\((?:Z)?([A-Z0-9]{1,2})\)$", texto)
    if m:
        return "%-2s %s" % (m.group(2), m.group(1))
    return "%02d %s" % (i, texto)


def fenologia(estados, letra="F", desc="Estado fenológico", comentario=None, color=2):
    return M(letra, desc, [(codigo_estado(i, e), comentario or "Marque 1 en los estados presentes y 2 en el dominante",
                            None, 2) for i, e in enumerate(estados, 1)], color=color)


def filas_muestreos(muestreos, hoja=None):
    """B_MUESTREOS and X_ELABORADOS rows; hoja: the parcel sheet's data (number: (caption, entry type,
    options, role)) that the derivations name."""
    bmu, xel = [], []
    for i, m in enumerate(muestreos, 1):
        assert len(m["datos"]) <= 20, m["letra"]
        bmu.append([m["letra"], m["desc"], len(m["datos"]), m["color"], i])
        for n, d in enumerate(m["datos"], 1):
            desc, com, aviso, vmax = d[:4]
            aviso = aviso_realista(desc, aviso)
            rel = relacion(m["letra"], n, d[4], hoja or {}) if len(d) > 4 and d[4] else None
            assert rel is None or int(rel[1:3]) <= len(m["datos"]), rel
            fen = (m["letra"] in ("F", "D") and all(x[3] in (1, 2) for x in m["datos"]))
            xel.append([m["letra"], "%s%02d" % (m["letra"], n), n, desc, com, aviso, vmax, rel, 3,
                        7 if fen else 0, COLORES_CURVA[(n - 1) % len(COLORES_CURVA)], 0, 0, 1])
    return bmu, xel


# ---------------------------------------------------------------------------------------------------
# Agenda entity types (the same for every crop)

def agenda(p):
    nexpl = "P%02d" % p["expl"]
    ntec = "P%02d" % p["tec"]
    tipos = [
        ("Titular de explotación", "Nombre o razón social", "Primer apellido", "Segundo apellido", "Z_DATOS_PAR",
         nexpl, None),
        ("Técnico", "Nombre y apellidos", "Tipo de asesor", "Servicio técnico", "Z_DATOS_PAR", ntec, None),
        ("Productor", "Nombre o razón social", "Primer apellido", "Segundo apellido", None, None, None),
        ("Cooperativa o comercializadora", "Razón social", "Persona de contacto", None, "Z_DATOS_OPC", "RECOLEC",
         "6"),
        ("Proveedor de fitosanitarios", "Razón social", "Persona de contacto", "Nº ROPO", "Z_DATOS_OPC", "TRATFP1",
         "13"),
        # the card's name is the body's name; the notebook cover prints line 1 as its registration number
        ("Entidad de certificación", "Nº de inscripción", "Nº de acreditación", "Logotipo (fichero)", None, None, None),
        ("Laboratorio", "Razón social", "Nº de acreditación ENAC", None, None, None, None),
        ("Proveedor de fertilizantes", "Razón social", "Persona de contacto", None, "Z_DATOS_OPC", "FERTILI", "5"),
        ("Proveedor de semillas y plantas", "Razón social", "Nº registro de productor", None, None, None, None),
        ("Comunidad de regantes", "Denominación", "Presidente", None, None, None, None),
        ("Administración", "Organismo", "Departamento", None, None, None, None),
        ("Entidad de análisis", "Razón social", "Persona de contacto", None, None, None, None),
        ("Inspección de maquinaria (ITEAF)", "Razón social", "Nº de registro", None, None, None, None),
        ("Asociación de productores", "Denominación", "Persona de contacto", "Logotipo (fichero)", None, None, None),
        ("Empresa de control biológico", "Razón social", "Persona de contacto", None, None, None, None),
        ("Empresa de servicios / aplicadora", "Razón social", "Nº ROPO", None, "Z_DATOS_OPC", "TRATFA0", "7"),
        ("Aplicador", "Nombre y apellidos", "Nº de carné de aplicador", "Nivel del carné", "Z_DATOS_OPC",
         "TRATFA0", "8"),
        ("Transportista", "Razón social", "Matrícula", None, None, None, None),
        ("Gestor de residuos y envases", "Razón social", "Nº de gestor autorizado", None, None, None, None),
        ("Entidad aseguradora", "Razón social", "Nº de póliza", None, None, None, None),
        ("Taller o concesionario de maquinaria", "Razón social", "Persona de contacto", None, None, None, None),
        # the card's name is the operator code; the notebook cover and the treatment orders print line 1
        # alone, so it holds the whole name
        ("Operador / Grupo ATRIA", "Denominación de la ATRIA", None, None, None, None, None) if p["nombre"] == "Dehesa"
        else ("Operador de Producción Integrada", "Nombre y apellidos o razón social", None, None, None, None, None),
        ("Empresa de servicio técnico", "Razón social", "Responsable", "Nº de registro", None, None, None),
        ("Correo electrónico", "Nombre", "Cargo", None, None, None, None),
    ]
    # the program gives a meaning to these numbers: 2 technician, 3 producer (mobile import), 6 certification
    # body, 12 analysis entity, 13 machinery inspection, 22 operator, 23 technical-service firm, 24 e-mail
    assert len(tipos) == 24 and tipos[22][0].startswith("Empresa de servicio") and tipos[23][0] == "Correo electrónico"
    return [[i, i, d, a, b, c, tl, c1, c2] for i, (d, a, b, c, tl, c1, c2) in enumerate(tipos, 1)]


COLS_AGENDA = ["NORDEN", "NOICO", "DESCTIPO", "DESCDATO1", "DESCDATO2", "DESCDATO3", "TablaLista", "Codigo1",
               "Codigo2"]

# ---------------------------------------------------------------------------------------------------
# Product types

PRODUCTOSTIPOS = [
    ("P01", "INSECTICIDA - ACARICIDA", SI), ("P02", "HERBICIDA", SI), ("P03", "NEMATICIDA - DESINFECTANTE DE SUELO", SI),
    ("P04", "FITORREGULADOR", SI), ("P05", "FUNGICIDA - BACTERICIDA", SI), ("P06", "MOLUSQUICIDA - RODENTICIDA", SI),
    ("P07", "DESINFECTANTE DE SEMILLAS", SI), ("P08", "TRATAMIENTO DE INVIERNO", SI),
    ("P09", "OTROS PRODUCTOS (coadyuvantes, feromonas, atrayentes)", SI),
]


def productostipos():
    return [[c, d, a, NO, NO, 0, i] for i, (c, d, a) in enumerate(PRODUCTOSTIPOS, 1)]


COLS_PT = ["CODDATO", "DESCDATO", "LISTAABIERTA", "CAMPOBUSCA", "CAMPOEXPORTA", "PAGINA", "NORDEN"]
COLS_PI = ["CODDATO", "MATERIA_ACTIVA", "NO_AUTORIZADO_EN", "RESTRICCION_PI", "PROPUESTOS_PI", "PLAGAS"]
COLS_PROD = ["CODDATO", "MATERIA_ACTIVA", "NOMBRE_COMERCIAL", "RIQUEZA", "EMPRESA", "NoREGISTRO", "PLAZOSEG"]
