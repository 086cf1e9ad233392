"""The vegetables crop (greenhouse and open-field vegetables of the south-east): complete content."""
from util import SI, NO
from pool import LISTAS
from cultivos import D, T, M, fenologia

ESPECIES = ["Tomate", "Pimiento", "Berenjena", "Melón", "Sandía", "Pepino", "Calabacín", "Judía"]

VARIEDADES = {
    "Tomate": [("Daniela", "Larga vida, tipo suelto"), ("Ramyle", "Tipo Raf"), ("Pitenza", "Rama"),
               ("Razymo", "Pera"), ("Angelle", "Cherry"), ("Valenciano", "Tradicional"), ("Marmande", "Tradicional"),
               ("Velasco", "Pera"), ("Genio", "Rama")],
    "Pimiento": [("Melchor", "California rojo"), ("Bellisario", "California amarillo"), ("Requena", "Lamuyo rojo"),
                 ("Palermo", "Italiano"), ("Galileo", "California rojo"), ("Sweet Palermo", "Italiano dulce"),
                 ("Herminio", "Lamuyo")],
    "Berenjena": [("Cristal", "Larga negra"), ("Monarca", "Semilarga"), ("Black Beauty", "Globosa"),
                  ("Listada de Gandía", "Rayada")],
    "Melón": [("Piel de sapo Finura", "Piel de sapo"), ("Galia Solarking", "Galia"), ("Cantaloup Magenta", "Cantaloup"),
              ("Amarillo Canario", "Amarillo"), ("Charentais", "Cantaloup")],
    "Sandía": [("Fashion", "Negra sin semillas"), ("Premium", "Rayada sin semillas"), ("Sugar Baby", "Negra con semillas"),
               ("Crimson Sweet", "Rayada con semillas"), ("Mini Love", "Mini sin semillas")],
    "Pepino": [("Almería largo 'Strategos'", "Holandés largo"), ("Corto español 'Trópico'", "Corto español"),
               ("Mini 'Snack'", "Mini"), ("Francés 'Galeón'", "Francés")],
    "Calabacín": [("Cora", "Verde oscuro"), ("Tosca", "Verde medio"), ("Victoria", "Verde oscuro"),
                  ("Black Beauty", "Verde oscuro")],
    "Judía": [("Helda", "Plana, enrame"), ("Perona", "Redonda, enrame"), ("Contender", "Redonda, mata baja"),
              ("Emerite", "Redonda fina, enrame")],
}

AGENTES = [
    ("Orilaev", "Biocontrol Mediterráneo, S.L.", "Orius laevigatus"),
    ("Swirskii-Mite", "Biocontrol Mediterráneo, S.L.", "Amblyseius swirskii"),
    ("Nesibug", "Insectarios del Poniente, S.L.", "Nesidiocoris tenuis"),
    ("Eretmundus", "Insectarios del Poniente, S.L.", "Eretmocerus mundus"),
    ("Aphicol", "Biocontrol Mediterráneo, S.L.", "Aphidius colemani"),
    ("Persimilis", "Insectarios del Poniente, S.L.", "Phytoseiulus persimilis"),
    ("Californicus", "Biocontrol Mediterráneo, S.L.", "Neoseiulus californicus"),
    ("Enformosa", "Insectarios del Poniente, S.L.", "Encarsia formosa"),
    ("Diglyphus-B", "Biocontrol Mediterráneo, S.L.", "Diglyphus isaea"),
    ("Macrolophus-P", "Insectarios del Poniente, S.L.", "Macrolophus pygmaeus"),
    ("Aphidoletes", "Biocontrol Mediterráneo, S.L.", "Aphidoletes aphidimyza"),
    ("Chrysocarnea", "Insectarios del Poniente, S.L.", "Chrysoperla carnea"),
    ("Feltiae-Nem", "Biocontrol Mediterráneo, S.L.", "Steinernema feltiae"),
    ("Trichoachaeae", "Insectarios del Poniente, S.L.", "Trichogramma achaeae"),
    ("Colmena Bombus", "Polinizadores del Sur, S.L.", "Bombus terrestris (polinizador)"),
]

PLAGAS = ["Mosca blanca (Bemisia tabaci)", "Mosca blanca (Trialeurodes vaporariorum)",
          "Trips (Frankliniella occidentalis)", "Araña roja (Tetranychus urticae)", "Polilla del tomate (Tuta absoluta)",
          "Pulgones (Aphis gossypii, Myzus persicae)", "Gardama (Spodoptera exigua)", "Rosquilla (Spodoptera littoralis)",
          "Heliotis (Helicoverpa armigera)", "Plusia (Chrysodeixis chalcites)", "Minadores (Liriomyza spp.)",
          "Ácaro del bronceado (Aculops lycopersici)", "Vasates", "Caracoles y babosas"]
ENFERMEDADES = ["Podredumbre gris (Botrytis cinerea)", "Mildiu (Phytophthora infestans)",
                "Mildiu de cucurbitáceas (P. cubensis)", "Oídio (Leveillula taurica)",
                "Oídio de cucurbitáceas (Podosphaera xanthii)", "Cenicilla", "Esclerotinia (Sclerotinia sclerotiorum)",
                "Alternaria", "Cladosporiosis (Fulvia fulva)", "Nematodos (Meloidogyne spp.)",
                "Podredumbre de cuello (Phytophthora capsici)", "Fusariosis"]

PARCELA_FIJOS = {
    2: ("Ciclo de cultivo", 5, dict(cuad=1, busca=SI, exporta=SI, pagina=1)),
    3: ("Sistema de cultivo", 5, dict(cuad=1, busca=SI, exporta=SI, pagina=1)),
    4: ("Tipo de invernadero", 5, dict(busca=SI, exporta=SI, pagina=2)),
    6: ("Superficie del invernadero (m²)", 3, dict(pagina=2)),
    7: ("Año de construcción del invernadero", 4, dict()),
    8: ("Material de cubierta", 5, dict()),
    10: ("Suelo", 5, dict(busca=SI)),
    11: ("Nombre entidad", 5, dict(busca=SI, exporta=SI, pagina=1)),
    15: ("NIF del titular", 1, dict(pagina=1)),
    16: ("Titular de la explotación", 1, dict(cuad=1, pagina=1)),
    21: ("Superficie SIGPAC (Ha)", 3, dict()),
    22: ("Referencia SIGPAC", 1, dict()),
    23: ("Altura de cumbrera (m)", 3, dict()),
    24: ("Ventilación", 5, dict()),
    25: ("Malla antiinsectos en bandas", 5, dict()),
    26: ("Doble puerta o antesala", 10, dict()),
    27: ("Calefacción", 5, dict()),
    28: ("Pantalla térmica o de sombreo", 5, dict()),
    29: ("Blanqueo de la cubierta en verano", 10, dict()),
    30: ("Cabezal de riego", 5, dict()),
    31: ("Capacidad de la balsa (m³)", 3, dict()),
    32: ("CE del agua de riego (dS/m)", 3, dict()),
    33: ("Desinfección del suelo", 5, dict(busca=SI)),
    34: ("Fecha de trasplante prevista", 4, dict()),
    35: ("Densidad de plantación (plantas/m²)", 3, dict()),
    36: ("Marco de plantación (m x m)", 1, dict()),
    37: ("Planta injertada", 10, dict()),
    38: ("Portainjerto", 5, dict()),
    41: ("Semillero de procedencia", 5, dict()),
    42: ("Entutorado", 5, dict()),
    43: ("Polinización", 5, dict()),
    46: ("Caudal de los goteros (l/h)", 3, dict()),
    47: ("Goteros por m²", 3, dict()),
    49: ("Destino de la producción", 5, dict()),
    50: ("Comercializadora o alhóndiga", 5, dict(abierta=SI, agenda=4)),
    51: ("Certificación", 5, dict(busca=SI)),
    52: ("Entidad de certificación", 5, dict(abierta=SI, agenda=6)),
    53: ("Fecha de alta en Producción Integrada", 4, dict()),
    55: ("Programa de control biológico", 10, dict(busca=SI)),
    56: ("Fecha de inicio de las sueltas", 4, dict()),
    57: ("Placas cromotrópicas (nº)", 2, dict()),
    58: ("Trampas de feromona (nº)", 2, dict()),
    59: ("Gestión de restos vegetales", 5, dict()),
    63: ("Zona de producción", 5, dict(busca=SI, exporta=SI)),
}

LISTAS_PARCELA = dict(LISTAS, **{
    "Ciclo de cultivo": ["Otoño-invierno", "Primavera", "Ciclo largo", "Verano", "Otoño"],
    "Sistema de cultivo": ["Invernadero", "Malla", "Túnel", "Aire libre"],
    "Tipo de invernadero": ["Parral plano", "Raspa y amagado", "Multitúnel", "Capilla", "Asimétrico"],
    "Material de cubierta": ["Polietileno térmico 200 µm", "Polietileno tricapa", "Policarbonato",
                             "Malla 10 x 20 hilos"],
    "Suelo": ["Enarenado", "Suelo natural", "Cultivo sin suelo"],
    "Nombre entidad": ["Agrupación de Lucha Biológica del Poniente", "Asociación de Control Integrado de Níjar",
                       "Cooperativa del Campo - Servicio Técnico"],
    "Ventilación": ["Cenital", "Lateral", "Cenital y lateral", "Forzada"],
    "Malla antiinsectos en bandas": ["10 x 20 hilos/cm²", "13 x 30 hilos/cm²", "16 x 10 hilos/cm²", "Sin malla"],
    "Calefacción": ["Sin calefacción", "Aire caliente", "Agua caliente", "Generador de gasoil"],
    "Pantalla térmica o de sombreo": ["Sin pantalla", "Pantalla aluminizada", "Malla de sombreo"],
    "Cabezal de riego": ["Programador con control de pH y CE", "Programador por tiempos", "Manual"],
    "Desinfección del suelo": ["Solarización", "Biosolarización", "Vapor de agua", "Desinfección química",
                               "Sin desinfección"],
    "Portainjerto": ["Beaufort", "Maxifort", "Emperador", "Multifort", "Robusta (pimiento)", "Calabaza (Cucurbita)"],
    "Semillero de procedencia": [],
    "Entutorado": ["Hilo vertical (holandés)", "Malla", "Cañas", "Sin entutorado"],
    "Polinización": ["Abejorros (Bombus terrestris)", "Vibrador", "Hormonas de cuajado", "Abejas"],
    "Destino de la producción": ["Alhóndiga (subasta)", "Cooperativa", "Exportación", "Mercado nacional"],
    "Certificación": ["Producción Integrada", "GlobalG.A.P.", "Producción ecológica", "Sin certificar"],
    "Gestión de restos vegetales": ["Planta de compostaje", "Gestor autorizado", "Biosolarización en la parcela"],
    "Zona de producción": ["Campo de Dalías", "Campo de Níjar", "Bajo Andarax", "Costa de Granada",
                           "Costa Noroeste de Cádiz", "Condado de Huelva", "Vega del Guadalquivir"],
    "Especie": ESPECIES,
})

SIEMBRA = [
    D("Tipo de siembra", 5, ["Trasplante de plántula", "Trasplante de planta injertada", "Siembra directa"]),
    D("Especie", 5, ESPECIES, NO, busca=SI),
    D("Variedad", 530, abierta=SI, color=1, busca=SI),
    D("Marco de plantación (m x m)", 1), D("Densidad (plantas/m²)", 3),
    D("Semillero de procedencia", 5, ["Semilleros Campo de Dalías, S.L.", "Plántulas del Poniente, S.A.",
                                      "Semillero Níjar Verde"], SI),
    D("Nº de pasaporte fitosanitario", 1),
    D("Portainjerto", 5, ["Beaufort", "Maxifort", "Emperador", "Multifort", "Sin injertar"]),
    D("Ciclo", 5, ["Otoño-invierno", "Primavera", "Ciclo largo", "Verano"]),
    D("Superficie plantada (m²)", 3, color=1),
    D("Nº de plantas", 2),
    D("Tratamiento de planta: nombre comercial", 123457), D("Tratamiento de planta: materia activa", 223457),
    D("Tratamiento de planta: riqueza (%)", 323457), D("Tratamiento de planta: casa comercial", 423457),
    D("Dosis del tratamiento", 3), D("Observaciones", 1),
]

LABORES = ["Retirada de restos del cultivo anterior", "Retranqueo del enarenado", "Aporte de estiércol",
           "Pase de fresadora", "Subsolado", "Acolchado plástico", "Formación de mesetas", "Instalación de goteros"]
APEROS = ["Fresadora", "Subsolador", "Rotovator", "Retranqueadora", "Acolchadora", "Manual"]


def tipos_propios():
    return [
        T("DESINSU", "Desinfección del suelo", "Desinfección", [
            D("Método", 5, ["Solarización", "Biosolarización con estiércol", "Vapor de agua", "Desinfección química"]),
            D("Duración (días)", 2), D("Estiércol o enmienda aportada (Kg/m²)", 3),
            D("Producto comercial", 145673), D("Materia activa", 245673), D("Riqueza (%)", 345673),
            D("Casa comercial", 445673), D("Dosis (l/Ha)", 3), D("Observaciones", 1)],
          clave=1, duracion=2, icono=15, graf=1, y=8),
        T("ENTUTOR", "Entutorado y poda de formación", "Entutorado", [
            D("Labor", 5, ["Entutorado", "Poda de formación", "Destallado", "Despunte"]),
            D("Nº de brazos por planta", 2), D("Jornales", 3), D("Observaciones", 1)],
          clave=1, icono=14, graf=1, y=30),
        T("DESHOJ", "Deshojado y limpieza de plantas", "Deshojado", [
            D("Labor", 5, ["Deshojado", "Eliminación de frutos dañados", "Eliminación de plantas con virosis"]),
            D("Destino de los restos", 5, ["Planta de compostaje", "Gestor autorizado"]), D("Jornales", 3),
            D("Observaciones", 1)], clave=1, icono=14, graf=1, y=32),
        T("POLINIZ", "Polinización", "Polinización", [
            D("Método", 5, ["Colmenas de abejorros", "Vibrador", "Hormona de cuajado"]),
            D("Nº de colmenas", 2), D("Proveedor", 5, ["Polinizadores del Sur, S.L."], SI), D("Observaciones", 1)],
          clave=1, icono=6, graf=2, y=37),
        T("SOMBREO", "Blanqueo y sombreo del invernadero", "Blanqueo", [
            D("Labor", 5, ["Blanqueo con carbonato cálcico", "Lavado de la cubierta", "Colocación de malla de sombreo"]),
            D("Dosis (Kg/Ha)", 3), D("Observaciones", 1)], clave=1, icono=8, graf=1, y=42),
    ]


MUESTREOS = [
    fenologia(["Semillero o trasplante", "Desarrollo vegetativo", "Inicio de floración", "Cuajado",
               "Engorde de fruto", "Inicio de recolección", "Plena recolección", "Final de cultivo"]),
    M("B", "Mosca blanca (Bemisia tabaci)", [
        ("Plantas muestreadas", "Número de plantas observadas en el muestreo", None, 100),
        ("Adultos por hoja (media)", "Hoja del tercio superior", 5, 50),
        ("Plantas con adultos (%)", None, 30, 100),
        ("Ninfas por hoja (media)", "Hoja del tercio medio", 10, 100),
        ("Ninfas parasitadas (%)", "Parasitismo por Eretmocerus mundus", None, 100),
        ("Adultos en placa amarilla (nº/placa/semana)", None, 100, 1000),
        ("Plantas con síntomas de virus TYLCV (%)", "Virus del rizado amarillo del tomate", 1, 100)], color=7),
    M("T", "Trips (Frankliniella occidentalis)", [
        ("Plantas muestreadas", None, None, 100), ("Adultos por flor", None, 2, 20), ("Larvas por flor", None, None, 20),
        ("Flores ocupadas (%)", None, 30, 100), ("Frutos con daño (%)", None, 2, 100),
        ("Capturas en placa azul (nº/placa/semana)", None, 100, 1000),
        ("Plantas con síntomas de TSWV (%)", "Virus del bronceado del tomate", 1, 100),
        ("Orius por flor", "Presencia del depredador Orius laevigatus", None, 10)], color=9),
    M("A", "Araña roja (Tetranychus urticae)", [
        ("Plantas muestreadas", None, None, 100), ("Hojas ocupadas (%)", None, 20, 100),
        ("Formas móviles por hoja", None, 5, 100), ("Focos en la parcela (nº)", None, 3, 50),
        ("Hojas con fitoseidos (%)", "Phytoseiulus persimilis o Neoseiulus californicus", None, 100)], color=12),
    M("U", "Polilla del tomate (Tuta absoluta)", [
        ("Capturas en trampa de feromona (machos/semana)", None, 30, 1000),
        ("Plantas con galerías (%)", None, 10, 100), ("Galerías activas por planta", None, 2, 50),
        ("Frutos dañados (%)", None, 1, 100), ("Nesidiocoris por planta", "Depredador Nesidiocoris tenuis", None, 20)],
      color=5),
    M("P", "Pulgones (Aphis gossypii, Myzus persicae)", [
        ("Plantas con colonias (%)", None, 5, 100), ("Colonias por planta", None, 2, 50),
        ("Colonias parasitadas (momias) (%)", "Parasitismo por Aphidius colemani", None, 100),
        ("Depredadores por planta", None, None, 20)], color=3),
    M("O", "Orugas (Spodoptera, Helicoverpa, Chrysodeixis)", [
        ("Capturas de Spodoptera exigua en trampa", None, 50, 1000), ("Capturas de Helicoverpa armigera en trampa", None, 20, 500),
        ("Plantas con puestas (%)", None, 5, 100), ("Larvas por planta", None, 1, 20), ("Frutos dañados (%)", None, 1, 100)],
      color=6),
    M("M", "Minadores (Liriomyza spp.)", [
        ("Hojas con galerías (%)", None, 25, 100), ("Galerías activas por hoja", None, 3, 30),
        ("Larvas parasitadas (%)", "Parasitismo por Diglyphus isaea", None, 100)], color=10),
    M("G", "Podredumbre gris (Botrytis cinerea)", [
        ("Plantas con síntomas (%)", None, 5, 100), ("Chancros en tallo por planta", None, 1, 10),
        ("Frutos afectados (%)", None, 2, 100), ("Humedad relativa nocturna > 90 % (horas)", None, 8, 24)], color=8),
    M("D", "Mildiu (Phytophthora infestans, Pseudoperonospora cubensis)", [
        ("Plantas con síntomas (%)", None, 1, 100), ("Hojas afectadas (%)", None, 5, 100),
        ("Frutos afectados (%)", None, 1, 100)], color=4),
    M("I", "Oídio (Leveillula taurica, Podosphaera xanthii)", [
        ("Plantas con síntomas (%)", None, 5, 100), ("Hojas afectadas (%)", None, 10, 100),
        ("Intensidad del ataque (0 a 4)", "0 sin síntomas; 4 más del 50 % de la hoja afectada", 2, 4)], color=13),
    M("V", "Virosis", [
        ("Plantas con TYLCV (%)", "Virus del rizado amarillo del tomate", 1, 100),
        ("Plantas con ToBRFV (%)", "Virus del fruto rugoso marrón del tomate", 0.1, 100),
        ("Plantas con TSWV (%)", "Virus del bronceado del tomate", 1, 100),
        ("Plantas con CGMMV (%)", "Virus del mosaico verde jaspeado del pepino", 1, 100),
        ("Plantas con ToLCNDV (%)", "Virus de Nueva Delhi del rizado del tomate (cucurbitáceas)", 1, 100)], color=14),
    M("N", "Nematodos (Meloidogyne spp.)", [
        ("Plantas con síntomas (%)", None, 5, 100), ("Índice de nodulación (0 a 10)", "Escala de Bridge y Page", 3, 10)],
      color=11),
    M("W", "Fauna auxiliar", [
        ("Nesidiocoris tenuis por planta", None, None, 20), ("Orius laevigatus por flor", None, None, 10),
        ("Amblyseius swirskii por hoja", None, None, 20), ("Parasitismo por Eretmocerus (%)", None, None, 100),
        ("Macrolophus pygmaeus por planta", None, None, 20)], color=2),
]

CONTENIDO = dict(
    n_datos=64, NoUltLetraF=8, inicio="01/08",
    fijos=PARCELA_FIJOS, extras=[], listas=LISTAS_PARCELA,
    especies=ESPECIES,
    variedades_parcela=list(dict.fromkeys(v for esp in ESPECIES for v, _ in VARIEDADES[esp])),
    siembra_completa=SIEMBRA,
    labores=LABORES, aperos=APEROS,
    sistemas_riego=["Goteo", "Goteo con fertirrigación", "Microaspersión", "Nebulización", "Gravedad"],
    abonos=None,
    muestreos=MUESTREOS,
    plagas=PLAGAS, enfermedades=ENFERMEDADES,
    otros_objetos=["Cuajado de frutos", "Coadyuvante", "Confusión sexual"],
    malas_hierbas=["Juncia (Cyperus rotundus)", "Verdolaga (Portulaca oleracea)", "Bledo (Amaranthus spp.)",
                   "Cenizo (Chenopodium album)", "Malas hierbas de bordes y pasillos"],
    destinos=["Alhóndiga (subasta)", "Cooperativa", "Exportación", "Mercado nacional", "Industria"],
    otras=["Retirada de plásticos usados", "Colocación de placas cromotrópicas", "Colocación de trampas de feromona",
           "Limpieza de balsa", "Reparación de la cubierta", "Retirada de restos vegetales a compostaje"],
    analisis=["SUELO", "AGUA", "FOLIAR", "SOLUCION", "RESIDUO", "NEMATOD"],
)


# Pests of each active substance in each vegetable species, shown when the register gives none.
_USOS = {
    "ABAMECTINA": ("Araña roja, Tuta absoluta, minadores", "Araña roja, minadores", "Araña roja", "Araña roja, minadores",
                   "Araña roja", "Araña roja, minadores", "Araña roja", "Araña roja"),
    "ACETAMIPRID": ("Mosca blanca, pulgones",) * 6 + ("Pulgones", "Pulgones"),
    "SPIROTETRAMAT": ("Mosca blanca, pulgones", "Mosca blanca, pulgones", "Mosca blanca", "Pulgones", "Pulgones",
                      "Mosca blanca, pulgones", "Pulgones", "Pulgones, mosca blanca"),
    "CLORANTRANILIPROL": ("Tuta absoluta, orugas", "Orugas", "Orugas", "Orugas", "Orugas", "Orugas", "Orugas", "Orugas"),
    "EMAMECTINA BENZOATO": ("Tuta absoluta, orugas", "Orugas", "Orugas", "Orugas", "Orugas", "Orugas", "Orugas",
                            "Orugas"),
    "SPINOSAD": ("Trips, Tuta absoluta", "Trips, orugas", "Trips", "Trips, minadores", "Trips", "Trips", "Trips",
                 "Trips, orugas"),
    "AZADIRACTINA": ("Mosca blanca, trips, minadores",) * 8,
    "CIPRODINIL + FLUDIOXONIL": ("Botrytis",) * 8,
    "AZUFRE": ("Oídio, ácaros",) * 8,
    "BOSCALIDA + PIRACLOSTROBIN": ("Botrytis, oídio, alternaria", "Oídio", "Oídio", "Oídio", "Oídio", "Oídio", "Oídio",
                                   "Botrytis"),
    "CIAZOFAMIDA": ("Mildiu", None, None, "Mildiu", "Mildiu", "Mildiu", "Mildiu", None),
}


def pi_ma_plagas(pi):
    sust = {r[1] for r in pi}
    return [[m] + list(u) for m, u in sorted(_USOS.items()) if m in sust]
