"""Crop content of the auxiliary crop databases: parcel-sheet specifics, operations, samplings, lists."""
from util import SI, NO
from pool import X, COMUNES, ANUALES, PERENNES, LISTAS
from cultivos import D, T, M, codigo_estado, fenologia


def base(anual, n_datos, **kw):
    c = dict(n_datos=n_datos, extras=COMUNES + (ANUALES if anual else PERENNES), listas=dict(LISTAS),
             analisis=["SUELO", "AGUA", "FOLIAR", "RESIDUO"], inicio="01/01")
    c.update(kw)
    return c


def poda(tipos_poda):
    return T("PODA", "Poda", "Poda", [
        D("Tipo de poda", 5, tipos_poda), D("Nº de jornales / Ha", 3), D("Destino de los restos", 5,
          ["Triturados en la parcela", "Retirados", "Quemados con autorización", "Biomasa"]),
        D("Superficie podada (Ha)", 3), D("Observaciones", 1)], clave=1, icono=14, graf=1, y=30)


CONTENIDO = {}

# --- Algodón ---------------------------------------------------------------------------------------
CONTENIDO["Algodon"] = base(
    True, 44, NoUltLetraF=10,
    fijos={43: ("Zona biológica", 5, dict(busca=SI, exporta=SI))},
    listas=dict(LISTAS, **{"Zona biológica": ["JA/AG/01 VEGA ALTA 1", "JA/AG/02 VEGA BAJA 1", "JA/AG/03 VEGA ALTA 2",
                                               "JA/AG/04 VEGA BAJA 2", "SE/AG/01 BAJO GUADALQUIVIR",
                                               "SE/AG/02 VEGA DE SEVILLA", "CO/AG/01 VEGA DE CÓRDOBA"]}),
    variedades=["Celia", "Delta Opal", "Sicala 33", "Carmen", "Flor", "Julia", "Elsa"],
    variedad_de_siembra=("Algodon",), tipo_variedad_siembra=5,
    muestreos=[
        # each state's caption begins with its code, as the other crops' states do
        M("D", "Estado fenológico", [(codigo_estado(i, e), com, None, 1) for i, (e, com) in enumerate([
            ("Nascencia", "Estado dominante"), ("Cotiledones", "Estado dominante"),
            ("1 a 3 hojas verdaderas", "Estado dominante"), ("Botón floral (cuadro)", "Estado dominante"),
            ("Floración", "Estado dominante"), ("Apertura de cápsulas", "Estado dominante"),
            ("Primer botón floral", "Estado más avanzado"), ("Primera flor", "Estado más avanzado"),
            ("Primera cápsula abierta", "Estado más avanzado"),
            ("60 % de cápsulas abiertas", "Estado más avanzado")], 1)], color=2),
        M("F", "Órganos fructíferos", [
            ("Plantas por metro lineal", None, None, 15), ("Altura de planta (cm)", None, None, 150),
            ("Nº de nudos", None, None, 25), ("Botones florales por planta", None, None, 40),
            ("Flores por planta", None, None, 10), ("Cápsulas verdes por planta", None, None, 30),
            ("Cápsulas abiertas por planta", None, None, 30), ("Total órganos fructíferos por planta", None, None, 80),
            ("Caída de órganos fructíferos (%)", None, 40, 100), ("Nudos sobre la última flor blanca", None, None, 10)]),
        M("H", "Helicoverpa armigera (gusano de la cápsula)", [
            ("Capturas en trampa de feromona (adultos/semana)", None, 30, 200),
            ("Órganos con huevos (%)", None, 5, 100), ("Larvas por 100 órganos", None, 4, 50),
            ("Órganos dañados (%)", None, 10, 100)], color=4),
        M("E", "Earias insulana", [("Capturas en trampa (adultos/semana)", None, 20, 200),
                                    ("Brotes atacados (%)", None, 10, 100), ("Cápsulas dañadas (%)", None, 5, 100)], color=5),
        M("P", "Pulgón del algodón (Aphis gossypii)", [("Hojas con colonias (%)", None, 25, 100),
                                                        ("Melaza en cápsulas abiertas (%)", None, 5, 100),
                                                        ("Colonias parasitadas (%)", None, None, 100)], color=3),
        M("A", "Araña roja (Tetranychus urticae)", [("Hojas ocupadas (%)", None, 30, 100),
                                                     ("Formas móviles por hoja", None, None, 50)], color=12),
        M("B", "Mosca blanca (Bemisia tabaci)", [("Adultos por hoja", None, 5, 100), ("Ninfas por hoja", None, None, 100)],
          color=7),
    ],
    plagas=["Helicoverpa armigera", "Earias insulana", "Pulgón (Aphis gossypii)", "Araña roja", "Mosca blanca",
            "Spodoptera littoralis", "Trips (Thrips tabaci)"],
    enfermedades=["Podredumbre de plántulas (Rhizoctonia)", "Verticilosis", "Alternaria"],
    malas_hierbas=["Juncia (Cyperus rotundus)", "Correhuela (Convolvulus arvensis)", "Cenizo (Chenopodium album)",
                   "Bledo (Amaranthus spp.)", "Verdolaga (Portulaca oleracea)", "Cerrajón (Xanthium strumarium)"],
    otros_objetos=["Defoliación", "Regulador de crecimiento"],
    tipos_cultivo=[T("DEFOLIA", "Defoliación y apertura de cápsulas", "Defoliación", [
        D("Producto", 5, ["Tidiazurón + diurón", "Etefón", "Cianamida"], SI), D("Dosis (l/Ha)", 3),
        D("Cápsulas abiertas en la aplicación (%)", 3), D("Observaciones", 1)], clave=1, icono=15, graf=1, y=80),
                   T("PREVREC", "Previsión de cosecha", "Previsión", [
        D("Fecha prevista de inicio", 4), D("Producción estimada (Kg/Ha)", 3), D("Observaciones", 1)],
        icono=16, graf=2, y=85)],
)

# --- Melocotón - ciruelo ---------------------------------------------------------------------------
CONTENIDO["Melocoton"] = base(
    False, 46, NoUltLetraF=10, especies=["Melocotón", "Nectarino", "Paraguayo", "Ciruelo"],
    variedades=["Royal Glory", "Baby Gold 9", "Sweet Lady", "Big Top", "UFO-4", "Golden Japan", "Angeleno",
                "Red Beaut", "Fortune"],
    patrones=["GF-677", "Garnem", "Mirobolán 29C", "Franco"],
    fenologia=["Yema de invierno (A)", "Yema hinchada (B)", "Cáliz visible (C)", "Corola visible (D)",
               "Estambres visibles (E)", "Flor abierta (F)", "Caída de pétalos (G)", "Cuajado (H)",
               "Fruto joven (I)", "Crecimiento del fruto (J)"],
    muestreos=[
        M("G", "Polilla oriental (Cydia molesta)", [("Capturas en trampa (adultos/semana)", None, 15, 100),
                                                    ("Brotes atacados (%)", None, 2, 100), ("Frutos dañados (%)", None, 1, 100)], color=4),
        M("A", "Anarsia (Anarsia lineatella)", [("Capturas en trampa (adultos/semana)", None, 10, 100),
                                                 ("Brotes atacados (%)", None, 2, 100)], color=5),
        M("P", "Pulgón verde (Myzus persicae)", [("Brotes con colonias (%)", None, 3, 100),
                                                  ("Brotes con auxiliares (%)", None, None, 100)], color=3),
        M("T", "Trips (Frankliniella occidentalis)", [("Trips por flor", None, 2, 20), ("Frutos con daño (%)", None, 2, 100)], color=9),
        M("C", "Mosca de la fruta (Ceratitis capitata)", [("Capturas en mosquero (adultos/semana)", None, 10, 200),
                                                           ("Frutos picados (%)", None, 1, 100)], color=12),
        M("O", "Oídio (Sphaerotheca pannosa)", [("Brotes afectados (%)", None, 5, 100), ("Frutos afectados (%)", None, 1, 100)], color=8),
        M("M", "Monilia (Monilinia spp.)", [("Flores afectadas (%)", None, 5, 100), ("Frutos afectados (%)", None, 1, 100)], color=6),
    ],
    plagas=["Polilla oriental (Cydia molesta)", "Anarsia lineatella", "Pulgón verde", "Trips", "Mosca de la fruta",
            "Piojo de San José", "Araña roja"],
    enfermedades=["Oídio", "Monilia", "Lepra (Taphrina deformans)", "Cribado (Coryneum)", "Roya"],
    malas_hierbas=["Grama (Cynodon dactylon)", "Correhuela", "Malas hierbas anuales"],
    tipos_cultivo=[poda(["Poda de invierno", "Poda en verde", "Poda de formación"]),
                   T("ACLAREO", "Aclareo de frutos", "Aclareo", [
                       D("Tipo de aclareo", 5, ["Manual", "Químico", "Mecánico"]), D("Frutos dejados por árbol", 2),
                       D("Jornales por Ha", 3), D("Observaciones", 1)], clave=1, icono=15, graf=3, y=45)],
)
CONTENIDO["Melocoton"]["listas"]["Especie"] = CONTENIDO["Melocoton"]["especies"]

# --- Olivo -----------------------------------------------------------------------------------------
CONTENIDO["Olivo"] = base(
    False, 52, NoUltLetraF=11, inicio="01/10",
    variedades=["Picual", "Hojiblanca", "Arbequina", "Manzanilla de Sevilla", "Gordal", "Cornicabra", "Lechín",
                "Picudo", "Verdial"],
    patrones=["Franco", "Estaca enraizada"],
    fenologia=["Yema de invierno (A)", "Yema movida (B)", "Formación del racimo floral (C)",
               "Hinchamiento de botones florales (D)", "Diferenciación de la corola (E)", "Floración (F)",
               "Caída de pétalos (G)", "Cuajado (H)", "Endurecimiento del hueso (I)", "Envero", "Maduración"],
    muestreos=[
        M("P", "Prays del olivo (Prays oleae)", [("Capturas en trampa (adultos/semana)", None, None, 500),
                                                  ("Flores con huevos o larvas (%)", None, 10, 100),
                                                  ("Frutos con huevos (%)", None, 20, 100),
                                                  ("Frutos caídos por prays (%)", None, None, 100)], color=4),
        M("M", "Mosca del olivo (Bactrocera oleae)", [("Capturas en mosquero (adultos/semana)", None, 10, 200),
                                                       ("Frutos con picada total (%)", None, None, 100),
                                                       ("Frutos con picada fértil (%)", None, 1, 100)], color=12),
        M("R", "Repilo (Fusicladium oleagineum)", [("Hojas con síntomas (%)", None, 10, 100),
                                                    ("Hojas con infección latente (prueba de sosa) (%)", None, 5, 100),
                                                    ("Defoliación (%)", None, None, 100)], color=2),
        M("C", "Cochinilla de la tizne (Saissetia oleae)", [("Hembras adultas por rama", None, 3, 50),
                                                             ("Eclosión de huevos (%)", None, None, 100),
                                                             ("Larvas por hoja", None, 5, 50)], color=8),
        M("A", "Algodoncillo (Euphyllura olivina)", [("Racimos florales ocupados (%)", None, 20, 100)], color=7),
        M("V", "Verticilosis (Verticillium dahliae)", [("Árboles con síntomas (%)", None, 1, 100),
                                                        ("Árboles muertos", None, None, 100)], color=6),
    ],
    plagas=["Prays del olivo", "Mosca del olivo", "Cochinilla de la tizne", "Algodoncillo", "Barrenillo",
            "Glifodes", "Abichado"],
    enfermedades=["Repilo", "Emplomado (Cercospora)", "Tuberculosis", "Antracnosis (aceituna jabonosa)",
                  "Verticilosis"],
    malas_hierbas=["Malas hierbas anuales de invierno", "Grama (Cynodon dactylon)", "Correhuela", "Conyza",
                   "Malva"],
    tipos_cultivo=[poda(["Poda de producción", "Poda de renovación", "Poda de formación", "Desvareto"])],
    destinos=["Almazara", "Aderezo (mesa)", "Cooperativa"],
)

# --- Arroz -----------------------------------------------------------------------------------------
ZONAS_ARROZ = ["SE/AR/01 ERMITA-CANTARITA", "SE/AR/02 HATOS", "SE/AR/03 REINA VICTORIA", "SE/AR/04 BRAZO DE LA TORRE",
               "SE/AR/05 LA PUEBLA", "SE/AR/06 ABUNDANCIA-MINIMA", "SE/AR/07 COTOS", "SE/AR/08 SECCIÓN 1ª",
               "SE/AR/09 SECCIÓN 2ª"]
# Official code of every rice variety and its seed type, as the variety list carries them.
CODIGOS_ARROZ = {"GLEVA": "791", "J. SENDRA": "782", "PUNTAL": "745", "FONSA": "768", "HISPAGRAN": "737",
                 "SUSAN": "772", "THAIBONNET": "708", "OLESA": "756", "GUADIAMAR": "761"}


def semilla_arroz(variedad):
    return "INDICA" if variedad == "THAIBONNET" else "JAPONICA"


CONTENIDO["Arroz"] = base(
    True, 44, NoUltLetraF=10,
    fijos={16: ("Fecha de la última nivelación láser", 0, dict()),
           19: ("Origen del agua de riego", 5, dict(cuad=1)),
           23: ("Código de la variedad", 0, dict()),
           43: ("Zona biológica", 5, dict(busca=SI, exporta=SI))},
    listas=dict(LISTAS, **{"Zona biológica": ZONAS_ARROZ, "Origen del agua de riego": ["CANAL", "POZO"]}),
    variedades=["GLEVA", "J. SENDRA", "PUNTAL", "FONSA", "HISPAGRAN", "SUSAN", "THAIBONNET", "OLESA", "GUADIAMAR"],
    variedad_de_siembra=("Arroz",), tipo_variedad_siembra=901,
    siembra_fijos={16: D("Tipo de siembra", 5, ["Siembra", "Resiembra total"]),
                   6: D("Tipo de semilla", 1), 2: D("Código de la variedad", 1)},
    fenologia=["Germinación", "Plántula", "Ahijamiento", "Encañado", "Zurrón (embuchado)", "Espigado", "Floración",
               "Grano lechoso", "Grano pastoso", "Madurez"],
    fenologia_comentario="Para cada ESTADO: valor 1 = presencia",
    muestreos=[
        M("B", "Barrenador del arroz (Chilo suppressalis)", [("Capturas en trampa (adultos/semana)", None, 50, 500),
                                                             ("Tallos con daño (%)", None, 5, 100),
                                                             ("Panículas blancas (%)", None, 3, 100)], color=4),
        M("Q", "Quironómidos", [("Larvas por m²", None, 100, 2000), ("Plántulas dañadas (%)", None, 10, 100)], color=5),
        M("P", "Piricularia (Pyricularia oryzae)", [("Hojas con manchas (%)", None, 5, 100),
                                                     ("Cuellos afectados (%)", None, 2, 100)], color=12),
        M("H", "Helmintosporiosis (Bipolaris oryzae)", [("Hojas afectadas (%)", None, 10, 100)], color=6),
        M("E", "Malas hierbas (Echinochloa spp.)", [("Plantas por m²", None, 10, 200), ("Cobertura (%)", None, 5, 100)], color=2),
        M("C", "Cangrejo rojo (Procambarus clarkii)", [("Ejemplares por trampa", None, None, 100),
                                                        ("Daño en plántulas (%)", None, 5, 100)], color=8),
    ],
    plagas=["Barrenador (Chilo suppressalis)", "Quironómidos", "Pulgón del arroz", "Cangrejo rojo"],
    enfermedades=["Piricularia", "Helmintosporiosis", "Podredumbre del tallo"],
    malas_hierbas=["Echinochloa (Pata de gallo)", "Arroz salvaje", "Ciperáceas", "Heteranthera", "Alisma"],
    otros_objetos=["Coadyuvante"],
    tipos_cultivo=[T("MNJAGUA", "Manejo del agua", "Agua", [
        D("Operación", 5, ["Siembra", "Secado", "Inundación", "Mantenimiento de lámina", "Vaciado final"]),
        D("Altura de la lámina (cm)", 3), D("Duración (días)", 2), D("Observaciones", 1),
        D("Estado del agua", 5, ["Inundación", "Secado", "Renovación"])], clave=1, duracion=3, icono=4, graf=1, y=22),
                   T("ESCARDA", "Escarda manual", "Escarda", [
        D("Hierba escardada", 5, ["Arroz salvaje", "Echinochloa", "Ciperáceas"]), D("Peonadas por Ha", 3),
        D("Superficie escardada (Ha)", 3), D("Observaciones", 1)], clave=1, icono=8, graf=1, y=28),
                   T("RESIEMB", "Resiembra", "Resiembra", [
        D("Variedad", 901), D("Código de la variedad", 1), D("Dosis de siembra (Kg/Ha)", 3),
        D("Superficie resembrada (Ha)", 3), D("Observaciones", 1)], clave=1, icono=3, graf=1, y=16)],
    tipos_cultivo_previos=[],
    analisis=["SUELO", "AGUA", "RESIDUO"],
)

# --- Cítricos --------------------------------------------------------------------------------------
CONTENIDO["Citricos"] = base(
    False, 48, NoUltLetraF=10, inicio="01/10",
    fijos={48: ("Destino de la fruta", 5, dict(busca=SI))},
    especies=["Naranjo", "Mandarino", "Limonero", "Pomelo"],
    variedades=["Navelina", "Navel Lane Late", "Valencia Late", "Salustiana", "Clemenules", "Oronules", "Nadorcott",
                "Ortanique", "Fino", "Verna", "Star Ruby"],
    patrones=["Citrange Carrizo", "Citrus macrophylla", "Mandarino Cleopatra", "Forner-Alcaide nº 5"],
    fenologia=["Reposo invernal", "Brotación", "Botón floral", "Floración", "Caída de pétalos", "Cuajado",
               "Caída fisiológica", "Crecimiento del fruto", "Cambio de color", "Maduración"],
    muestreos=[
        M("P", "Piojo rojo de California (Aonidiella aurantii)", [("Capturas en trampa (machos/semana)", None, 60, 1000),
                                                                   ("Frutos ocupados (%)", None, 2, 100),
                                                                   ("Ramas con escudos vivos (%)", None, None, 100)], color=12),
        M("M", "Mosca de la fruta (Ceratitis capitata)", [("Capturas en mosquero (adultos/semana)", None, 5, 200),
                                                           ("Frutos picados (%)", None, 1, 100)], color=4),
        M("A", "Ácaros (Tetranychus urticae, Panonychus citri)", [("Hojas ocupadas (%)", None, 20, 100),
                                                                   ("Frutos con daño (%)", None, 2, 100)], color=5),
        M("C", "Cotonet (Planococcus citri)", [("Frutos ocupados (%)", None, 10, 100)], color=7),
        M("N", "Minador de los cítricos (Phyllocnistis citrella)", [("Brotes atacados (%)", None, 25, 100)], color=3),
        M("B", "Mosca blanca algodonosa (Aleurothrixus floccosus)", [("Brotes ocupados (%)", None, 20, 100)], color=8),
        M("U", "Pulgones (Aphis spiraecola, A. gossypii)", [("Brotes ocupados (%)", None, 25, 100),
                                                             ("Brotes con auxiliares (%)", None, None, 100)], color=2),
    ],
    plagas=["Piojo rojo de California", "Mosca de la fruta", "Araña roja", "Ácaro rojo", "Cotonet",
            "Minador de los cítricos", "Mosca blanca algodonosa", "Pulgones", "Caracoles y babosas"],
    enfermedades=["Aguado (Phytophthora)", "Alternaria", "Negrilla", "Gomosis"],
    malas_hierbas=["Grama", "Juncia", "Malas hierbas anuales"],
    tipos_cultivo=[poda(["Poda de producción", "Poda de formación", "Despuntado", "Eliminación de chupones"])],
)
CONTENIDO["Citricos"]["listas"]["Especie"] = CONTENIDO["Citricos"]["especies"]
CONTENIDO["Citricos"]["listas"]["Destino de la fruta"] = ["Mercado en fresco", "Exportación", "Industria de zumo"]

# --- Patata ----------------------------------------------------------------------------------------
CONTENIDO["Patata"] = base(
    True, 30, NoUltLetraF=8,
    variedades=["Spunta", "Agria", "Monalisa", "Kennebec", "Red Pontiac", "Vivaldi", "Marabel", "Lady Rosetta"],
    variedad_de_siembra=("Patata",),
    fenologia=["Brotación", "Nascencia", "Desarrollo de hojas", "Formación de tallos", "Inicio de tuberización",
               "Floración", "Engrosamiento de tubérculos", "Senescencia"],
    # The samplings sheet draws, for a type whose option is neither black nor pure red, the shares of the
    # record shown, with as many data as the type's place in the list gives (4th: five data). Only the
    # calibres are shares of a whole: they are fourth with their five classes first and a colour of their
    # own; every other type is black or red and draws its evolution over the campaign.
    fenologia_color=0,
    muestreos=[
        M("E", "Escarabajo de la patata (Leptinotarsa decemlineata)", [("Adultos por planta", None, 1, 20),
                                                                        ("Larvas por planta", None, 5, 50),
                                                                        ("Defoliación (%)", None, 15, 100)], color=0),
        M("M", "Mildiu (Phytophthora infestans)", [("Plantas con síntomas (%)", None, 1, 100),
                                                    ("Superficie foliar afectada (%)", None, None, 100)], color=12),
        M("K", "Calibres y rendimiento", [("Calibre < 35 mm (%)", None, None, 100),
                                           ("Calibre 35-45 mm (%)", None, None, 100), ("Calibre 45-55 mm (%)", None, None, 100),
                                           ("Calibre 55-75 mm (%)", None, None, 100), ("Calibre > 75 mm (%)", None, None, 100),
                                           ("Tubérculos por planta", None, None, 30),
                                           ("Rendimiento estimado (t/Ha)", None, None, 80)], color=9, plaga=False),
        M("A", "Alternaria (Alternaria solani)", [("Hojas afectadas (%)", None, 10, 100)], color=12),
        M("P", "Pulgones", [("Pulgones por 100 hojas", None, 100, 2000)], color=0),
        M("T", "Polilla de la patata (Phthorimaea operculella)", [("Capturas en trampa (adultos/semana)", None, 20, 500),
                                                                  ("Tubérculos dañados (%)", None, 1, 100)], color=0),
    ],
    plagas=["Escarabajo de la patata", "Pulgones", "Polilla de la patata", "Gusano de alambre", "Rosquilla negra"],
    enfermedades=["Mildiu", "Alternaria", "Rizoctonia", "Sarna común"],
    malas_hierbas=["Malas hierbas anuales", "Juncia", "Gramíneas"],
    tipos_cultivo=[T("APORCA", "Aporcado", "Aporcado", [D("Apero", 5, ["Aporcador de discos", "Caballoneadora"]),
                                                         D("Superficie (Ha)", 3), D("Observaciones", 1)],
                     clave=1, icono=1, graf=1, y=18),
                   # the calibre dialog opens from datum 4 (entry type 9) and weighs each class on datum 3
                   T("CALIBRE", "Inspección de calibres de la cosecha", "Calibres", [
                       D("Lote o remolque", 1),
                       D("Destino", 5, ["Mercado en fresco", "Industria de fritura", "Patata de siembra", "Destrío"]),
                       D("Total Kg recogidos", 2), D("Calibres (% de cada clase en mm)", 9),
                       D("Observaciones", 1)], clave=3, icono=7, graf=2, y=92)],
)

# --- Fresa -----------------------------------------------------------------------------------------
CONTENIDO["Fresa"] = base(
    True, 40, NoUltLetraF=8, inicio="01/09",
    variedades=["Fortuna", "Sabrina", "Rociera", "Primoris", "Candonga", "Splendor", "Victory", "Calinda"],
    fenologia=["Parada invernal", "Desarrollo de hojas", "Aparición de flores", "Floración", "Cuajado",
               "Fruto verde", "Fruto blanco", "Fruto maduro"],
    tipos_siembra=["Plantación de planta fresca", "Plantación de planta frigo"],
    muestreos=[
        M("A", "Araña roja (Tetranychus urticae)", [("Foliolos ocupados (%)", None, 20, 100),
                                                     ("Formas móviles por foliolo", None, 2, 50),
                                                     ("Foliolos con fitoseidos (%)", None, None, 100)], color=12),
        M("T", "Trips (Frankliniella occidentalis)", [("Adultos por flor", None, 5, 50), ("Frutos bronceados (%)", None, 2, 100)], color=9),
        M("P", "Pulgones", [("Plantas con colonias (%)", None, 10, 100)], color=3),
        M("O", "Orugas (Spodoptera, Helicoverpa)", [("Plantas con larvas (%)", None, 5, 100),
                                                     ("Frutos dañados (%)", None, 2, 100)], color=5),
        M("B", "Podredumbre gris (Botrytis cinerea)", [("Frutos afectados (%)", None, 3, 100),
                                                       ("Flores afectadas (%)", None, 5, 100)], color=8),
        M("I", "Oídio (Podosphaera aphanis)", [("Foliolos afectados (%)", None, 5, 100),
                                                ("Frutos afectados (%)", None, 1, 100)], color=7),
    ],
    plagas=["Araña roja", "Trips", "Pulgones", "Orugas", "Mosca blanca", "Caracoles y babosas"],
    enfermedades=["Botrytis", "Oídio", "Antracnosis", "Podredumbre de corona (Phytophthora)"],
    malas_hierbas=["Malas hierbas anuales", "Juncia"],
    destinos=["Mercado en fresco", "Exportación", "Industria"],
    analisis=["SUELO", "AGUA", "FOLIAR", "RESIDUO", "NEMATOD"],
)

# --- Vid -------------------------------------------------------------------------------------------
CONTENIDO["Vid"] = base(
    False, 45, NoUltLetraF=14, inicio="01/11",
    variedades=["Palomino Fino", "Pedro Ximénez", "Moscatel de Alejandría", "Tempranillo", "Syrah",
                "Cabernet Sauvignon", "Airén", "Zalema", "Garnacha"],
    patrones=["110 R", "SO4", "161-49", "1103 Paulsen", "41 B"],
    fenologia=["Yema de invierno (A)", "Yema hinchada (B)", "Punta verde (C)", "Salida de hojas (D)",
               "Hojas extendidas (E)", "Racimos visibles (F)", "Racimos separados (G)",
               "Botones florales separados (H)", "Floración (I)", "Cuajado (J)", "Grano tamaño guisante (K)",
               "Cerramiento del racimo (L)", "Envero (M)", "Maduración (N)"],
    muestreos=[
        M("P", "Polilla del racimo (Lobesia botrana)", [("Capturas en trampa (adultos/semana)", None, 30, 300),
                                                         ("Racimos con glomérulos (%)", None, 10, 100),
                                                         ("Racimos con huevos o penetraciones (%)", None, 5, 100)], color=4),
        M("M", "Mildiu (Plasmopara viticola)", [("Hojas con manchas de aceite (%)", None, 1, 100),
                                                 ("Racimos afectados (%)", None, 1, 100)], color=12),
        M("O", "Oídio (Erysiphe necator)", [("Hojas afectadas (%)", None, 5, 100), ("Racimos afectados (%)", None, 1, 100)], color=8),
        M("B", "Podredumbre gris (Botrytis cinerea)", [("Racimos afectados (%)", None, 5, 100)], color=7),
        M("A", "Ácaros (Panonychus ulmi, Eotetranychus)", [("Hojas ocupadas (%)", None, 30, 100)], color=5),
        M("C", "Mosquito verde (Empoasca vitis)", [("Ninfas por hoja", None, 1, 20)], color=3),
    ],
    plagas=["Polilla del racimo", "Mosquito verde", "Ácaros", "Melazo (Planococcus)", "Piral"],
    enfermedades=["Mildiu", "Oídio", "Botrytis", "Excoriosis", "Enfermedades de la madera"],
    malas_hierbas=["Malas hierbas anuales", "Grama", "Correhuela", "Conyza"],
    tipos_cultivo=[poda(["Poda de invierno", "Poda en verde (espergura)", "Deshojado", "Despunte"])],
    destinos=["Bodega (vinificación)", "Uva de mesa", "Pasificación"],
)

# --- Remolacha -------------------------------------------------------------------------------------
CONTENIDO["Remolacha"] = base(
    True, 62, NoUltLetraF=18, inicio="01/09",
    # the varieties dialog edits the main variety (32), its percentage, the second variety, its
    # percentage and the other varieties (57 to 60); the contract data are kept apart from them
    fijos={32: ("Variedad principal", 16, dict(cuad=1, busca=SI, exporta=SI)),
           46: ("Fecha de contratación", 4, dict()), 47: ("Nº de contrato con la azucarera", 1, dict()),
           48: ("Toneladas contratadas", 3, dict()), 49: ("Centro de recepción", 5, dict()),
           56: ("Zona remolachera", 0, dict(busca=SI, exporta=SI)),
           57: ("% de la variedad principal", 16, dict(pagina=1)), 58: ("Variedad secundaria", 16, dict(pagina=1)),
           59: ("% de la variedad secundaria", 16, dict(pagina=1)), 60: ("Otras variedades", 16, dict(pagina=1)),
           61: ("Polarización media (%)", 3, dict()), 62: ("Descuento medio (%)", 3, dict())},
    roles_fijos={32: "variedad"},
    listas=dict(LISTAS, **{"Centro de recepción": ["Azucarera de Guadalete (Jerez)", "Azucarera de Guadalcacín",
                                                   "Báscula de campo"]}),
    variedades=["Bijoux", "Brahms", "Ciclón", "Conil", "Elaya", "Newton", "Sculta"],
    siembra_fijos={2: D("Variedad", 5, ["Bijoux", "Brahms", "Ciclón", "Conil", "Elaya", "Newton", "Sculta"], SI)},
    fenologia=["Semilla en el suelo", "Germinación", "Nascencia", "Cotiledones extendidos", "2 hojas verdaderas",
               "4 hojas", "6 hojas", "8 hojas", "10 hojas", "Cierre de líneas 50 %", "Cierre de líneas 100 %",
               "Desarrollo de la raíz", "Raíz al 20 % del peso final", "Raíz al 40 %", "Raíz al 60 %",
               "Raíz al 80 %", "Raíz a tamaño de cosecha", "Madurez tecnológica"],
    muestreos=[
        M("G", "Cleonus (Cleonus mendicus)", [("Adultos capturados", None, None, 100, (5, "A00")),
                                              ("Hembras fértiles", None, 5, 50),
                                              ("Plantas atacadas (%)", None, 5, 100), ("Larvas por planta", None, 1, 10),
                                              ("Adultos acumulados en la campaña",
                                               "Suma de los adultos capturados desde el primer muestreo de la campaña",
                                               None, 1000)], color=4),
        M("K", "Cercospora (Cercospora beticola)", [("Plantas con síntomas (%)", None, 5, 100),
                                                     ("Manchas por hoja", None, None, 50),
                                                     ("Superficie foliar afectada (%)", None, 5, 100),
                                                     ("Índice de daño (0 a 9)", None, 3, 9)], color=12),
        M("W", "Seguimiento de la raíz (muestreo de rendimiento)", [
            ("Plantas por 10 m de línea", None, None, 100), ("Peso medio de raíz (g)", None, None, 3000),
            ("Peso de hojas (g)", None, None, 3000), ("Polarización (%)", None, None, 25),
            ("Rendimiento estimado (t/Ha)", None, None, 150, (19, ("H", "sup"))), ("Materia seca de raíz (%)", None, None, 30),
            ("Nitrógeno alfa-amínico (mmol/100 g)", None, None, 10), ("Potasio (mmol/100 g)", None, None, 10),
            ("Sodio (mmol/100 g)", None, None, 10), ("Azúcar extraíble (%)", None, None, 25),
            ("Descuento (%)", None, None, 30), ("Tierra adherida (%)", None, None, 30),
            ("Raíces podridas (%)", None, 5, 100), ("Raíces subidas a flor (%)", None, 2, 100),
            ("Diámetro medio (cm)", None, None, 20), ("Índice de recolección", None, None, 100),
            ("Precio estimado (€/t)", None, None, 60), ("Azúcar estimado (t/Ha)", None, None, 25),
            ("Producción estimada de la parcela (t)", "Rendimiento estimado por la superficie cultivada", None,
             5000)], color=9),
        M("P", "Pulguilla (Chaetocnema tibialis)", [("Plantas con daño (%)", None, 20, 100)], color=5),
        M("O", "Oídio (Erysiphe betae)", [("Hojas afectadas (%)", None, 10, 100)], color=8),
    ],
    plagas=["Cleonus", "Pulguilla", "Gusano gris (Agrotis)", "Lixus", "Casida", "Pulgón negro"],
    enfermedades=["Cercospora", "Oídio", "Rizoctonia", "Mildiu"],
    malas_hierbas=["Malas hierbas anuales", "Gramíneas", "Bledo", "Cenizo", "Correhuela"],
    destinos=["Azucarera"],
    tipos_cultivo=[T("ENTREGA", "Entrega en la azucarera", "Entrega", [
        D("Nº de albarán de entrega", 1), D("Centro de recepción", 5, ["Azucarera de Guadalete (Jerez)",
                                                                       "Azucarera de Guadalcacín", "Báscula de campo"]),
        D("Matrícula del camión", 1), D("Remolacha entregada (t)", 3), D("Tierra y cuello (%)", 3),
        D("Polarización (º)", 3), D("Descuento (%)", 3), D("I.E.A. neto (t tipo)", 8), D("Observaciones", 1)],
        clave=1, icono=7, graf=2, y=92)],
    analisis=["SUELO", "AGUA", "FOLIAR", "RESIDUO", "NEMATOD"],
)

# --- Flor cortada ----------------------------------------------------------------------------------
CONTENIDO["FlorCortada"] = base(
    True, 44, NoUltLetraF=8,
    especies=["Clavel", "Rosa", "Crisantemo", "Gerbera", "Lilium"],
    variedades=["Clavel estándar 'Baltico'", "Clavel miniatura 'Gioconda'", "Rosa 'Freedom'", "Rosa 'Vendela'",
                "Crisantemo 'Reagan'", "Gerbera 'Dune'", "Lilium 'Siberia'"],
    tipos_siembra=["Plantación de esqueje enraizado", "Plantación de bulbo", "Plantación de planta injertada"],
    fenologia=["Plantación", "Enraizamiento", "Crecimiento vegetativo", "Pinzado", "Botón floral visible",
               "Botón con color", "Punto de corte", "Flor abierta"],
    muestreos=[
        M("T", "Trips (Frankliniella occidentalis)", [("Adultos por flor", None, 2, 50), ("Placas azules (capturas/semana)", None, 50, 500)], color=9),
        M("A", "Araña roja (Tetranychus urticae)", [("Hojas ocupadas (%)", None, 10, 100)], color=12),
        M("P", "Pulgones", [("Plantas con colonias (%)", None, 5, 100)], color=3),
        M("O", "Orugas (Spodoptera, Chrysodeixis)", [("Plantas con larvas (%)", None, 2, 100)], color=5),
        M("R", "Roya (Uromyces dianthi, Puccinia horiana)", [("Plantas afectadas (%)", None, 1, 100)], color=6),
        M("B", "Botrytis cinerea", [("Flores afectadas (%)", None, 2, 100)], color=8),
    ],
    plagas=["Trips", "Araña roja", "Pulgones", "Orugas", "Minadores", "Mosca blanca"],
    enfermedades=["Roya", "Botrytis", "Fusariosis", "Oídio"],
    malas_hierbas=["Malas hierbas anuales"],
    destinos=["Subasta", "Exportación", "Floristería"],
)
CONTENIDO["FlorCortada"]["listas"]["Especie"] = CONTENIDO["FlorCortada"]["especies"]

# --- Tomate de industria ---------------------------------------------------------------------------
CONTENIDO["TomateI"] = base(
    True, 45, NoUltLetraF=9,
    fijos={44: ("Industria transformadora", 5, dict(busca=SI)), 45: ("Sistema de plantación", 5, dict(busca=SI))},
    listas=dict(LISTAS, **{"Industria transformadora": ["Conservera de las Vegas, S.A.", "Tomates del Guadiana, S.Coop.",
                                                        "Transformados del Sur, S.L."],
                           "Sistema de plantación": ["Siembra directa", "Trasplante en líneas simples",
                                                     "Trasplante en líneas pareadas"]}),
    variedades=["H-9661", "Perfectpeel", "Heinz 1015", "Kalvert", "Vulcan", "Ulises"],
    siembra_fijos={1: D("Siembra o plantación", 5, ["Siembra", "Plantación"]),
                   8: D("Distancia entre plantas (cm)", 3), 14: D("Distancia entre líneas (cm)", 3),
                   11: D("Material de siembra", 5, ["Semilla", "Planta en cepellón", "Planta a raíz desnuda"]),
                   12: D("Densidad (plantas/Ha)", 3)},
    siembra_sin=("Tipo de siembra",),
    fenologia=["Trasplante", "Desarrollo vegetativo", "Primer ramillete floral", "Floración", "Cuajado",
               "Fruto verde", "Inicio de maduración", "30 % de frutos rojos", "80 % de frutos rojos"],
    muestreos=[
        M("H", "Heliotis (Helicoverpa armigera)", [("Capturas en trampa (adultos/semana)", None, 20, 300),
                                                    ("Plantas con huevos (%)", None, 5, 100), ("Frutos dañados (%)", None, 2, 100)], color=4),
        M("U", "Polilla del tomate (Tuta absoluta)", [("Plantas observadas", None, None, 100),
                                                       ("Capturas en trampa (machos/semana)", None, 30, 500),
                                                       ("Plantas con galerías (%)", None, 10, 100),
                                                       ("Frutos dañados (%)", None, 1, 100)], color=5),
        M("A", "Araña roja (Tetranychus urticae)", [("Hojas ocupadas (%)", None, 20, 100)], color=12),
        M("M", "Mildiu (Phytophthora infestans)", [("Plantas afectadas (%)", None, 1, 100)], color=6),
        M("O", "Oídio (Leveillula taurica)", [("Hojas afectadas (%)", None, 10, 100)], color=8),
        M("B", "Mancha bacteriana (Pseudomonas, Xanthomonas)", [("Plantas afectadas (%)", None, 5, 100)], color=7),
    ],
    plagas=["Heliotis", "Tuta absoluta", "Araña roja", "Pulgones", "Gusano de alambre", "Rosquilla negra"],
    enfermedades=["Mildiu", "Oídio", "Alternaria", "Bacteriosis"],
    malas_hierbas=["Juncia", "Cenizo", "Bledo", "Solanum nigrum", "Malas hierbas anuales"],
    tipos_cultivo=[T("PREVREC", "Previsión de cosecha", "Previsión", [
        D("Fecha prevista de inicio", 4), D("Producción estimada (t/Ha)", 3), D("Grados Brix previstos", 3),
        D("Observaciones", 1)], icono=16, graf=2, y=85),
                   T("CONFYTM", "Contrato con la industria", "Contrato", [
        D("Tipo de contrato", 5, ["Contrato de compraventa", "Contrato de cultivo"]),
        D("Nº de contrato", 1), D("Toneladas contratadas", 3), D("Precio (€/t)", 3), D("Observaciones", 1),
        D("Empresa productora de planta", 5, ["Semilleros del Sur, S.L.", "Plantel Vegas Altas"], SI),
        D("Empresa suministradora", 5, ["Suministros Agrícolas del Guadiana", "Agrocentro Vegas Bajas"], SI)],
        clave=2, icono=10, graf=2, y=72)],
    destinos=["Industria"],
    analisis=["SUELO", "AGUA", "FOLIAR", "RESIDUO", "NEMATOD"],
)

# --- Trigo duro ------------------------------------------------------------------------------------
CONTENIDO["Trigo"] = base(
    True, 34, NoUltLetraF=14, inicio="01/09",
    fijos={26: ("Tipo de suelo (clasificación regional)", 5, dict(busca=SI))},
    listas=dict(LISTAS, **{"Tipo de suelo (clasificación regional)": ["Bujeo", "Albariza", "Barro", "Arenoso",
                                                                       "Tierra parda"]}),
    variedades=["Athoris", "Amilcar", "Don Ricardo", "Vitrón", "Simeto", "Calero", "Kiko Nick"],
    fenologia=["Nascencia (Z10)", "3 hojas (Z13)", "Inicio del ahijado (Z21)", "Pleno ahijado (Z25)",
               "Inicio del encañado (Z30)", "1 nudo (Z31)", "2 nudos (Z32)", "Hoja bandera (Z39)",
               "Zurrón (Z45)", "Espigado (Z55)", "Floración (Z65)", "Grano lechoso (Z75)", "Grano pastoso (Z85)",
               "Madurez (Z92)"],
    muestreos=[
        M("S", "Septoria (Zymoseptoria tritici)", [("Hojas con síntomas (%)", None, 10, 100),
                                                    ("Superficie afectada en hoja bandera (%)", None, 5, 100)], color=12),
        M("R", "Roya parda (Puccinia triticina)", [("Hojas con pústulas (%)", None, 5, 100)], color=6),
        M("Y", "Roya amarilla (Puccinia striiformis)", [("Plantas con síntomas (%)", None, 1, 100)], color=14),
        M("O", "Oídio (Blumeria graminis)", [("Hojas afectadas (%)", None, 10, 100)], color=8),
        M("P", "Pulgones (Sitobion avenae, Rhopalosiphum padi)", [("Pulgones por espiga", None, 5, 50),
                                                                   ("Tallos con pulgón (%)", None, 20, 100)], color=3),
        M("M", "Malas hierbas", [("Avena loca (plantas/m²)", None, 10, 200), ("Vallico (plantas/m²)", None, 20, 300),
                                 ("Alpiste (plantas/m²)", None, 20, 300), ("Dicotiledóneas (plantas/m²)", None, 30, 300)], color=2),
    ],
    plagas=["Pulgones", "Zabro", "Lema", "Mosquito del trigo"],
    enfermedades=["Septoria", "Roya parda", "Roya amarilla", "Oídio", "Fusariosis de la espiga"],
    malas_hierbas=["Avena loca", "Vallico", "Alpiste", "Amapola", "Jaramago", "Malas hierbas anuales"],
    destinos=["Cooperativa", "Fábrica de sémolas", "Almacén"],
    analisis=["SUELO", "AGUA", "RESIDUO"],
)

# --- Espárrago verde -------------------------------------------------------------------------------
CONTENIDO["EsparragoV"] = base(
    False, 42, NoUltLetraF=9,
    variedades=["Grande", "Atlas", "Placosesp", "Vegalim", "Cumbre", "Darbella"],
    fenologia=["Reposo (garra)", "Inicio de brotación", "Turiones en recolección", "Fin de recolección",
               "Desarrollo de tallos", "Helechos desarrollados", "Floración", "Fructificación", "Agostamiento"],
    muestreos=[
        M("M", "Mosca del espárrago (Platyparea poeciloptera)", [("Capturas en placa amarilla", None, 5, 100),
                                                                  ("Turiones dañados (%)", None, 2, 100)], color=4),
        M("C", "Criocero (Crioceris asparagi)", [("Adultos por metro", None, 5, 50), ("Larvas por metro", None, 10, 100)], color=5),
        M("S", "Stemphylium vesicarium", [("Tallos con manchas (%)", None, 10, 100), ("Defoliación (%)", None, 20, 100)], color=12),
        M("R", "Roya (Puccinia asparagi)", [("Tallos afectados (%)", None, 5, 100)], color=6),
        M("T", "Trips", [("Trips por tallo", None, 5, 50)], color=9),
    ],
    plagas=["Mosca del espárrago", "Criocero", "Trips", "Pulgón del espárrago"],
    enfermedades=["Stemphylium", "Roya", "Fusariosis"],
    malas_hierbas=["Malas hierbas anuales", "Correhuela", "Juncia"],
    tipos_cultivo=[T("SIEGA", "Siega de la parte aérea", "Siega", [
        D("Forma", 5, ["Siega mecánica", "Siega manual"]), D("Destino de los restos", 5, ["Triturados", "Retirados"]),
        D("Observaciones", 1)], clave=1, icono=14, graf=1, y=30)],
)

# --- Dehesa ----------------------------------------------------------------------------------------
CONTENIDO["Dehesa"] = base(
    False, 60, NoUltLetraF=7,
    # 31 and 32 are the irrigation data of the profile; the regeneration breakdown fills a pair of
    # data, the first (entry type 18) and the one right after it (entry type 19)
    fijos={29: ("Especie arbórea dominante", 5, dict(busca=SI, exporta=SI, pagina=1)),
           57: ("Decaimiento (clase de daño)", 5, dict(busca=SI, exporta=SI, pagina=1)),
           30: ("Edad del arbolado", 17, dict()),
           33: ("Composición del pasto", 20, dict()), 34: ("Carga ganadera (UGM/Ha)", 3, dict()),
           35: ("Especie ganadera", 5, dict()),
           59: ("Regenerado: mata baja y mata alta", 18, dict()),
           60: ("Regenerado: arbustedo y vardascales", 19, dict())},
    listas=dict(LISTAS, **{"Especie arbórea dominante": ["Encina (Quercus ilex)", "Alcornoque (Quercus suber)",
                                                         "Quejigo (Quercus faginea)", "Mixta encina-alcornoque"],
                           "Decaimiento (clase de daño)": ["0 - Sin daños", "1 - Ligero", "2 - Moderado", "3 - Grave",
                                                           "4 - Árbol muerto"],
                           "Especie ganadera": ["Porcino ibérico", "Ovino", "Vacuno", "Caprino", "Mixta"]}),
    fenologia=["Reposo", "Brotación", "Floración", "Cuajado de la bellota", "Crecimiento de la bellota",
               "Maduración", "Caída de la bellota"],
    muestreos=[
        M("D", "Decaimiento del arbolado (seca)", [
            ("Árboles observados", None, None, 100), ("Defoliación media (%)", None, 25, 100),
            ("Árboles con clase de daño 2 o más (%)", None, 10, 100, (5, ("P", "Nº de árboles o plantas"))),
            ("Árboles muertos desde el muestreo anterior", None, 1, 50, (6, "A00")),
            ("Árboles con daño 2 o más en la parcela",
             "Estimado del porcentaje de árboles dañados y del número de árboles de la parcela", None, 2000),
            ("Árboles muertos en la campaña", "Suma de los árboles muertos de los muestreos de la campaña", None,
             100)], color=12),
        M("L", "Defoliadores (Lymantria dispar, Tortrix viridana)", [("Defoliación (%)", None, 30, 100),
                                                                      ("Puestas por árbol", None, 2, 50)], color=4),
        M("C", "Perforadores (Cerambyx welensii)", [("Árboles con orificios (%)", None, 10, 100),
                                                    ("Orificios por árbol", None, None, 50)], color=5),
        M("G", "Culebrilla (Coraebus undatus)", [("Alcornoques afectados (%)", None, 10, 100)], color=6),
        M("B", "Producción de bellota", [("Bellotas por m² de copa", None, None, 500), ("Bellotas dañadas (%)", None, 30, 100)], color=9),
    ],
    plagas=["Lagarta peluda (Lymantria dispar)", "Tortrix viridana", "Cerambyx", "Culebrilla", "Balanino"],
    enfermedades=["Podredumbre radical (Phytophthora cinnamomi)", "Chancro carbonoso (Biscogniauxia mediterranea)",
                  "Botryosphaeria"],
    malas_hierbas=["Matorral (jara, retama)", "Cardos"],
    tipos_cultivo=[poda(["Poda de formación", "Poda de mantenimiento", "Olivación"]),
                   T("GANADO", "Aprovechamiento ganadero", "Pastoreo", [
                       D("Especie ganadera", 5, ["Porcino ibérico", "Ovino", "Vacuno", "Caprino"]),
                       D("Nº de cabezas", 2), D("Días de pastoreo", 2), D("Carga (UGM/Ha)", 3), D("Observaciones", 1)],
                     clave=1, duracion=3, icono=15, graf=2, y=65),
                   T("REGENER", "Regeneración del arbolado", "Regeneración", [
                       D("Tipo", 5, ["Siembra de bellota", "Plantación", "Protección de regenerado natural"]),
                       D("Nº de plantas o protectores", 2), D("Observaciones", 1)], clave=1, icono=3, graf=2, y=17)],
    destinos=["Montanera", "Corcho", "Leña", "Pasto"],
    analisis=["SUELO", "AGUA", "NEMATOD"],
)

# --- Ajo -------------------------------------------------------------------------------------------
# Type of garlic of every variety (the parcel sheet's "Tipo de ajo" and the sowing's "Tipo de Ajo").
TIPO_AJO = {"Morado de Las Pedroñeras": "Ajo morado", "Spring violeta": "Ajo spring", "Spring blanco": "Ajo spring",
            "Chino": "Ajo chino", "Garcua": "Ajo blanco", "Gardos": "Ajo blanco"}

CONTENIDO["Ajo"] = base(
    True, 40, NoUltLetraF=8, inicio="01/09",
    fijos={32: ("Tipo de ajo", 5, dict(busca=SI))},
    listas=dict(LISTAS, **{"Tipo de ajo": ["Ajo blanco", "Ajo morado", "Ajo chino", "Ajo spring"]}),
    variedades=["Morado de Las Pedroñeras", "Spring violeta", "Spring blanco", "Chino", "Garcua", "Gardos"],
    siembra_fijos={2: D("Tipo de Ajo", 5, ["Ajo blanco", "Ajo morado", "Ajo chino", "Ajo spring"])},
    fenologia=["Plantación", "Nascencia", "Desarrollo de hojas", "Inicio de bulbificación", "Engrosamiento del bulbo",
               "Formación de dientes", "Senescencia foliar", "Madurez"],
    muestreos=[
        M("T", "Trips (Thrips tabaci)", [("Trips por planta", None, 10, 100)], color=9),
        M("R", "Roya (Puccinia allii)", [("Plantas afectadas (%)", None, 5, 100)], color=6),
        M("M", "Mildiu (Peronospora destructor)", [("Plantas afectadas (%)", None, 1, 100)], color=12),
        M("P", "Podredumbre blanca (Sclerotium cepivorum)", [("Plantas afectadas (%)", None, 1, 100)], color=8),
        M("N", "Nematodo del tallo (Ditylenchus dipsaci)", [("Plantas con síntomas (%)", None, 1, 100)], color=5),
    ],
    plagas=["Trips", "Mosca de la cebolla", "Nematodo del tallo", "Ácaros del ajo"],
    enfermedades=["Roya", "Mildiu", "Podredumbre blanca", "Botrytis", "Stemphylium"],
    malas_hierbas=["Malas hierbas anuales", "Gramíneas", "Juncia"],
    analisis=["SUELO", "AGUA", "FOLIAR", "RESIDUO", "NEMATOD"],
)

# --- Almendro --------------------------------------------------------------------------------------
CONTENIDO["Almendro"] = base(
    False, 46, NoUltLetraF=9, inicio="01/10",
    variedades=["Guara", "Lauranne", "Marinada", "Vairo", "Soleta", "Belona", "Penta", "Antoñeta", "Marcona"],
    patrones=["GF-677", "Garnem", "Rootpac 20", "Franco"],
    fenologia=["Yema de invierno (A)", "Yema hinchada (B)", "Cáliz visible (C)", "Corola visible (D)",
               "Estambres visibles (E)", "Flor abierta (F)", "Caída de pétalos (G)", "Cuajado (H)",
               "Apertura del pericarpio"],
    muestreos=[
        M("A", "Avispilla del almendro (Eurytoma amygdali)", [("Frutos con orificios (%)", None, 1, 100)], color=4),
        M("P", "Pulgones (Brachycaudus helichrysi)", [("Brotes ocupados (%)", None, 10, 100)], color=3),
        M("M", "Mancha ocre (Polystigma ochraceum)", [("Hojas afectadas (%)", None, 5, 100)], color=6),
        M("O", "Ojo de gallo (Fusicoccum amygdali)", [("Brotes afectados (%)", None, 5, 100)], color=12),
    ],
    plagas=["Avispilla del almendro", "Pulgones", "Gusano cabezudo (Capnodis)", "Tigre del almendro"],
    enfermedades=["Mancha ocre", "Fusicoccum", "Moniliosis", "Cribado"],
    malas_hierbas=["Malas hierbas anuales", "Grama", "Conyza"],
    tipos_cultivo=[poda(["Poda de formación", "Poda de fructificación", "Poda de renovación"])],
    destinos=["Cooperativa", "Descascaradora", "Venta directa"],
)

for _c in CONTENIDO.values():
    if "fenologia" in _c:
        _c["muestreos"].insert(0, fenologia(_c["fenologia"], comentario=_c.get("fenologia_comentario"),
                                            color=_c.get("fenologia_color", 2)))
