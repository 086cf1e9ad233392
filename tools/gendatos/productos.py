"""Register of active substances and commercial products shipped with each crop.

Active substances, richness, formulations and safety intervals are real-world typical values; the trade
names, companies and registration numbers are the data set's own (not those of any real register)."""

# code of product type (PRODUCTOS_PI.CODDATO), active substance, [(richness, formulation)], safety interval
# in days, crops where it is offered ("*" every crop), main targets
SUSTANCIAS = [
    ("1", "ABAMECTINA", [("1,8", "EC")], "3", "HOR FRE CIT MEL VID TOM ALM PAT ALG FLO", "Araña roja, minadores, Tuta absoluta"),
    ("1", "ACETAMIPRID", [("20", "SP")], "7", "HOR FRE CIT MEL OLI PAT ALG TOM FLO ALM", "Pulgones, mosca blanca"),
    ("1", "AZADIRACTINA", [("3,2", "EC")], "3", "HOR FRE CIT MEL TOM FLO", "Mosca blanca, trips, pulgones"),
    ("1", "BACILLUS THURINGIENSIS VAR. KURSTAKI", [("32", "WG")], "0", "*", "Orugas de lepidópteros"),
    ("1", "CLORANTRANILIPROL", [("20", "SC")], "1", "HOR TOM ALG MEL VID ALM PAT ARR", "Orugas, Tuta absoluta"),
    ("1", "EMAMECTINA BENZOATO", [("0,855", "SG")], "3", "HOR TOM FRE ALG VID", "Orugas, Tuta absoluta"),
    ("1", "SPINOSAD", [("48", "SC")], "3", "HOR TOM FRE CIT OLI VID", "Trips, orugas, mosca"),
    ("1", "FLONICAMID", [("50", "WG")], "1", "HOR PAT ALG FRE MEL", "Pulgones, mosca blanca"),
    ("1", "SPIROTETRAMAT", [("10", "SC")], "3", "HOR CIT MEL ALM VID", "Pulgones, mosca blanca, cochinillas"),
    ("1", "PIRIPROXIFEN", [("10", "EC")], "3", "HOR CIT", "Mosca blanca, cochinillas"),
    ("1", "DELTAMETRINA", [("2,5", "EC")], "7", "*", "Orugas, pulgones, mosca del olivo"),
    ("1", "LAMBDA CIHALOTRIN", [("10", "CS")], "7", "*", "Orugas, pulgones, chinches"),
    ("1", "HEXITIAZOX", [("10", "WP")], "7", "HOR FRE CIT MEL VID ALM", "Araña roja (huevos y larvas)"),
    ("1", "SPIROMESIFENO", [("24", "SC")], "3", "HOR FRE TOM", "Mosca blanca, araña roja"),
    ("1", "ACEITE DE PARAFINA", [("83", "EC")], "0", "*", "Cochinillas, araña roja, mosca blanca"),
    ("1", "INDOXACARB", [("30", "WG")], "1", "HOR TOM ALG VID", "Orugas"),
    ("1", "ETOXAZOL", [("11", "SC")], "7", "HOR FRE CIT MEL", "Araña roja"),
    ("1", "BIFENAZATO", [("24", "SC")], "3", "HOR FRE CIT MEL", "Araña roja"),
    ("1", "BEAUVERIA BASSIANA", [("2,15", "OD")], "0", "HOR FRE TOM FLO", "Mosca blanca, trips"),
    ("1", "CIANTRANILIPROL", [("10", "OD")], "3", "HOR TOM", "Mosca blanca, Tuta absoluta, orugas"),
    ("1", "FOSMET", [("50", "WG")], "28", "OLI MEL ALM", "Mosca del olivo, barrenillo"),
    ("1", "DIMETOATO", [("40", "EC")], "28", "OLI", "Mosca del olivo, prays"),
    ("1", "METAFLUMIZONA", [("24", "SC")], "3", "HOR PAT", "Orugas, escarabajo de la patata"),
    ("5", "AZOXISTROBIN", [("25", "SC")], "3", "*", "Oídio, mildiu, alternaria"),
    ("5", "BOSCALIDA + PIRACLOSTROBIN", [("26,7 + 6,7", "WG")], "3", "HOR FRE MEL VID TOM", "Botrytis, oídio, alternaria"),
    ("5", "CIPRODINIL + FLUDIOXONIL", [("37,5 + 25", "WG")], "3", "HOR FRE MEL VID FLO", "Botrytis, podredumbres"),
    ("5", "FENHEXAMIDA", [("50", "WG")], "1", "HOR FRE VID MEL", "Botrytis"),
    ("5", "PIRIMETANIL", [("40", "SC")], "3", "HOR FRE VID", "Botrytis"),
    ("5", "MANCOZEB", [("80", "WP")], "21", "PAT TOM VID ALG", "Mildiu, alternaria"),
    ("5", "OXICLORURO DE COBRE", [("50", "WP")], "10", "*", "Mildiu, repilo, bacteriosis"),
    ("5", "METALAXIL-M + MANCOZEB", [("4 + 64", "WG")], "14", "HOR PAT TOM VID", "Mildiu"),
    ("5", "CIAZOFAMIDA", [("16", "SC")], "3", "HOR PAT TOM VID", "Mildiu"),
    ("5", "MANDIPROPAMID", [("25", "SC")], "3", "HOR PAT TOM VID", "Mildiu"),
    ("5", "PENCONAZOL", [("10", "EC")], "3", "HOR FRE MEL VID", "Oídio"),
    ("5", "TEBUCONAZOL", [("25", "EW")], "7", "HOR MEL ALM TRI AJO", "Oídio, royas, septoria"),
    ("5", "BUPIRIMATO", [("25", "EC")], "3", "HOR FRE", "Oídio"),
    ("5", "TRIFLOXISTROBIN", [("50", "WG")], "3", "HOR MEL VID OLI", "Oídio, repilo"),
    ("5", "BACILLUS SUBTILIS CEPA QST 713", [("1,34", "SC")], "0", "HOR FRE TOM", "Botrytis, oídio"),
    ("5", "PROPAMOCARB", [("72,2", "SL")], "3", "HOR", "Pythium, Phytophthora (semilleros y suelo)"),
    ("5", "FOSETIL-AL", [("80", "WG")], "15", "HOR CIT FRE", "Mildiu, Phytophthora"),
    ("5", "AZUFRE", [("80", "WG"), ("98,5", "DP")], "5", "*", "Oídio, ácaros"),
    ("5", "DIFENOCONAZOL", [("25", "EC")], "7", "OLI MEL ALM AJO HOR", "Repilo, moteado, royas"),
    ("5", "FLUOPYRAM", [("40", "SC")], "3", "HOR PAT FRE", "Nematodos, oídio"),
    ("2", "GLIFOSATO", [("36", "SL")], "NP", "*", "Malas hierbas anuales y vivaces"),
    ("2", "PENDIMETALINA", [("33", "EC")], "NP", "HOR ALG AJO TOM PAT TRI", "Gramíneas y dicotiledóneas anuales"),
    ("2", "METRIBUZINA", [("70", "WG")], "NP", "HOR PAT TOM", "Dicotiledóneas anuales"),
    ("2", "S-METOLACLORO", [("96", "EC")], "NP", "ALG TOM REM", "Gramíneas anuales"),
    ("2", "CICLOXIDIM", [("10", "EC")], "28", "HOR REM ALG PAT", "Gramíneas"),
    ("2", "QUIZALOFOP-P-ETIL", [("5", "EC")], "30", "HOR REM ALG", "Gramíneas"),
    ("2", "OXIFLUORFEN", [("24", "EC")], "NP", "OLI CIT AJO VID ALM", "Dicotiledóneas anuales"),
    ("2", "PROPIZAMIDA", [("40", "SC")], "NP", "HOR", "Gramíneas y dicotiledóneas (lechuga, escarola)"),
    ("2", "MCPA", [("40", "SL")], "NP", "TRI ARR DEH", "Dicotiledóneas"),
    ("2", "PENOXSULAM", [("2,04", "OD")], "NP", "ARR", "Echinochloa, ciperáceas"),
    ("3", "1,3-DICLOROPROPENO", [("116", "EC")], "NP", "HOR FRE TOM PAT", "Nematodos del suelo"),
    ("3", "METAM SODIO", [("50", "SL")], "NP", "HOR FRE FLO", "Nematodos, hongos del suelo, malas hierbas"),
    ("4", "ÁCIDO GIBERÉLICO", [("1,6", "SL")], "NP", "CIT VID HOR ALM FLO", "Cuajado y calibre de frutos"),
    ("4", "ÁCIDO 4-CLOROFENOXIACÉTICO (4-CPA)", [("1,2", "SL")], "3", "HOR", "Cuajado del tomate"),
    ("6", "FOSFATO FÉRRICO", [("2,97", "GB")], "0", "*", "Caracoles y babosas"),
    ("7", "FLUDIOXONIL", [("2,5", "FS")], "NP", "PAT TRI ALG ARR REM AJO HOR", "Hongos de la semilla"),
    ("7", "METALAXIL-M", [("35", "ES")], "NP", "ALG REM HOR", "Pythium en semilla"),
    ("8", "OXICLORURO DE COBRE + ACEITE DE PARAFINA", [("15 + 60", "EC")], "NP", "MEL CIT ALM VID OLI", "Tratamiento de invierno"),
    ("9", "FEROMONA (Z,E)-9,11-TETRADECADIENIL ACETATO", [("1", "VP")], "0", "HOR ALG TOM", "Confusión sexual de Spodoptera"),
    ("9", "ACEITE VEGETAL (COADYUVANTE)", [("92", "EC")], "0", "*", "Coadyuvante mojante"),
]

NOMBRES = {}
_EMPRESAS = ["Agroquímica del Sur, S.A.", "Fitosanitarios Levante, S.L.", "Protección Vegetal Ibérica, S.A.",
             "Química Agrícola Andaluza, S.A.", "Biocontrol Mediterráneo, S.L."]
_SUFIJOS = ["Plus", "Top", "Max", "Pro", "Forte", "Neo", "Duo", "Star"]


def _nombre_comercial(i, sust, riq, form):
    base = "".join(ch for ch in sust.split(" ")[0].title() if ch.isalpha())[:6]
    return "%s %s %s" % (base, _SUFIJOS[i % len(_SUFIJOS)], form)


ABREV = {"Horticolas": "HOR", "Fresa": "FRE", "Citricos": "CIT", "Melocoton": "MEL", "Olivo": "OLI", "Vid": "VID",
         "TomateI": "TOM", "Almendro": "ALM", "Patata": "PAT", "Algodon": "ALG", "Arroz": "ARR", "Remolacha": "REM",
         "FlorCortada": "FLO", "Trigo": "TRI", "EsparragoV": "ESP", "Dehesa": "DEH", "Ajo": "AJO"}


def _ofrecida(cultivos, ab):
    return cultivos == "*" or ab in cultivos.split()


def tipos_de_cultivo(cultivo):
    """(type code, active substance) of every substance offered for a crop."""
    ab = ABREV[cultivo]
    return [(s[0], s[1]) for s in SUSTANCIAS if _ofrecida(s[4], ab)]


# How the authorised uses name each crop.
NOMBRE_USO = {"HOR": "hortícolas", "FRE": "fresa", "CIT": "cítricos", "MEL": "melocotonero", "OLI": "olivo",
              "VID": "vid", "TOM": "tomate de industria", "ALM": "almendro", "PAT": "patata", "ALG": "algodón",
              "ARR": "arroz", "REM": "remolacha", "FLO": "flor cortada", "TRI": "trigo", "ESP": "espárrago",
              "DEH": "dehesa", "AJO": "ajo"}


def _no_autorizadas(ab):
    """Indexes of the substances shipped to a crop although authorised only for other crops: the
    first two insecticides and the first fungicide not offered for it, so that the product dialog
    can show its authorisation warnings."""
    fuera = [i for i, s in enumerate(SUSTANCIAS) if not _ofrecida(s[4], ab)]
    return [i for i in fuera if SUSTANCIAS[i][0] == "1"][:2] + [i for i in fuera if SUSTANCIAS[i][0] == "5"][:1]


def _solo_en(cultivos):
    nombres = [NOMBRE_USO[c] for c in cultivos.split()]
    return nombres[0] if len(nombres) == 1 else ", ".join(nombres[:-1]) + " y " + nombres[-1]


def para_cultivo(cultivo, descripcion, con_no_autorizadas=True):
    """PRODUCTOS_PI and PRODUCTOS rows offered for a crop; with con_no_autorizadas, also a few
    substances authorised only for other crops (not proposed, their uses naming those crops)."""
    ab = ABREV[cultivo]
    pi, prod = [], []
    otras = _no_autorizadas(ab) if con_no_autorizadas else []
    for i, (cod, sust, riquezas, ps, cultivos, plagas) in enumerate(SUSTANCIAS):
        if i in otras:
            pi.append([cod, sust, "Autorizado sólo en %s" % _solo_en(cultivos),
                       "No autorizado en %s" % descripcion, "NO", plagas])
        elif not _ofrecida(cultivos, ab):
            continue
        else:
            restr = None
            if cod == "2" and ab in ("HOR", "FRE", "FLO"):
                restr = "Sólo en suelo desnudo antes de la plantación" if sust == "GLIFOSATO" else None
            propuesto = "NO" if sust in ("DIMETOATO", "MANCOZEB", "1,3-DICLOROPROPENO", "METAM SODIO") else "SI"
            pi.append([cod, sust, "Autorizado en %s" % descripcion, restr, propuesto, plagas])
        for j, (riq, form) in enumerate(riquezas):
            nombre = _nombre_comercial(i + j, sust, riq, form)
            empresa = _EMPRESAS[(i + j) % len(_EMPRESAS)]
            prod.append([cod, sust, nombre, riq, empresa, "ES-%05d" % (21000 + i * 7 + j), "No procede" if ps == "NP"
                         else ps])
    return pi, prod


def registro_materias():
    """Register codes of the active substances (1MATERIAS_ACTIVAS)."""
    return [["%04d" % (i + 1), s[1]] for i, s in enumerate(SUSTANCIAS)]
