"""Maximum residue limits (mg/Kg) used for the residue-limit tables of the crops.

Values are typical EU limits for the commodity group; they are indicative reference data for the program's
lists, not a legal source."""

BASE = {
    "ABAMECTINA": 0.02, "ACETAMIPRID": 0.5, "AZADIRACTINA": 1.0, "CLORANTRANILIPROL": 0.6,
    "EMAMECTINA BENZOATO": 0.02, "SPINOSAD": 1.0, "FLONICAMID": 0.5, "SPIROTETRAMAT": 1.0, "PIRIPROXIFEN": 0.5,
    "DELTAMETRINA": 0.07, "LAMBDA CIHALOTRIN": 0.07, "HEXITIAZOX": 0.5, "SPIROMESIFENO": 1.0, "INDOXACARB": 0.5,
    "ETOXAZOL": 0.2, "BIFENAZATO": 3.0, "CIANTRANILIPROL": 1.0, "FOSMET": 0.1, "DIMETOATO": 0.01,
    "METAFLUMIZONA": 0.05, "AZOXISTROBIN": 3.0, "BOSCALIDA": 3.0, "PIRACLOSTROBIN": 0.3, "CIPRODINIL": 1.5,
    "FLUDIOXONIL": 1.0, "FENHEXAMIDA": 2.0, "PIRIMETANIL": 1.0, "DITIOCARBAMATOS (como CS2)": 5.0,
    "COBRE": 5.0, "METALAXIL-M": 0.5, "CIAZOFAMIDA": 0.6, "MANDIPROPAMID": 3.0, "PENCONAZOL": 0.1,
    "TEBUCONAZOL": 0.9, "BUPIRIMATO": 1.5, "TRIFLOXISTROBIN": 0.5, "PROPAMOCARB": 4.0,
    "FOSETIL-AL (ácido fosfónico)": 100.0, "DIFENOCONAZOL": 0.6, "FLUOPYRAM": 0.9, "GLIFOSATO": 0.1,
    "PENDIMETALINA": 0.05, "METRIBUZINA": 0.1, "S-METOLACLORO": 0.05, "CICLOXIDIM": 1.5, "QUIZALOFOP-P-ETIL": 0.4,
    "OXIFLUORFEN": 0.05, "PROPIZAMIDA": 0.01, "MCPA": 0.05, "PENOXSULAM": 0.02, "1,3-DICLOROPROPENO": 0.01,
    "METAM SODIO (como MITC)": 0.02, "ÁCIDO 4-CLOROFENOXIACÉTICO (4-CPA)": 0.01,
}

# vegetables: Tomate, Pimiento, Berenjena, Melón, Sandía, Pepino, Calabacín, Judía
HORTICOLAS = {
    "ABAMECTINA": (0.09, 0.07, 0.09, 0.03, 0.03, 0.04, 0.04, 0.03),
    "ACETAMIPRID": (0.5, 0.3, 0.2, 0.2, 0.2, 0.3, 0.3, 0.4),
    "AZADIRACTINA": (1, 1, 1, 1, 1, 1, 1, 1),
    "CLORANTRANILIPROL": (0.6, 1, 0.6, 0.3, 0.3, 0.3, 0.3, 0.8),
    "EMAMECTINA BENZOATO": (0.02, 0.02, 0.02, 0.01, 0.01, 0.01, 0.01, 0.02),
    "SPINOSAD": (1, 1, 1, 0.3, 0.3, 0.3, 0.3, 0.3),
    "FLONICAMID": (0.5, 0.3, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5),
    "SPIROTETRAMAT": (1, 2, 1, 0.2, 0.2, 1, 1, 1.5),
    "PIRIPROXIFEN": (1, 1, 1, 0.07, 0.07, 0.07, 0.07, 0.05),
    "DELTAMETRINA": (0.3, 0.2, 0.3, 0.2, 0.2, 0.2, 0.2, 0.2),
    "LAMBDA CIHALOTRIN": (0.07, 0.14, 0.3, 0.06, 0.06, 0.05, 0.05, 0.2),
    "HEXITIAZOX": (0.5, 0.5, 0.1, 0.1, 0.1, 0.1, 0.1, 0.5),
    "SPIROMESIFENO": (1, 2, 1, 0.3, 0.3, 0.3, 0.3, 0.5),
    "INDOXACARB": (0.5, 0.3, 0.5, 0.1, 0.1, 0.5, 0.5, 0.02),
    "ETOXAZOL": (0.2, 0.2, 0.2, 0.1, 0.1, 0.1, 0.1, 0.01),
    "BIFENAZATO": (0.5, 3, 0.5, 0.5, 0.5, 0.5, 0.5, 0.01),
    "CIANTRANILIPROL": (1, 1, 1, 0.3, 0.3, 0.3, 0.3, 1),
    "METAFLUMIZONA": (0.6, 0.6, 0.6, 0.05, 0.05, 0.05, 0.05, 0.05),
    "AZOXISTROBIN": (3, 3, 3, 1, 1, 1, 1, 3),
    "BOSCALIDA": (3, 3, 3, 0.5, 0.5, 3, 3, 3),
    "PIRACLOSTROBIN": (0.3, 0.5, 0.3, 0.5, 0.5, 0.5, 0.5, 0.3),
    "CIPRODINIL": (1.5, 1.5, 1.5, 0.5, 0.5, 0.5, 0.5, 0.5),
    "FLUDIOXONIL": (3, 1, 0.4, 0.5, 0.5, 0.4, 0.4, 1),
    "FENHEXAMIDA": (2, 2, 2, 1, 1, 1, 1, 5),
    "PIRIMETANIL": (1, 2, 1, 0.2, 0.2, 0.8, 0.8, 3),
    "DITIOCARBAMATOS (como CS2)": (5, 5, 0.05, 1, 1, 2, 2, 1),
    "COBRE": (5, 5, 5, 5, 5, 5, 5, 20),
    "METALAXIL-M": (0.5, 0.5, 0.5, 0.2, 0.2, 0.5, 0.5, 0.05),
    "CIAZOFAMIDA": (0.6, 0.01, 0.6, 0.2, 0.2, 0.2, 0.2, 0.01),
    "MANDIPROPAMID": (3, 1, 3, 0.5, 0.5, 0.5, 0.5, 0.01),
    "PENCONAZOL": (0.1, 0.2, 0.1, 0.1, 0.1, 0.1, 0.1, 0.05),
    "TEBUCONAZOL": (0.9, 0.6, 0.4, 0.2, 0.2, 0.6, 0.6, 0.5),
    "BUPIRIMATO": (1.5, 1.5, 1, 0.5, 0.5, 1, 1, 0.05),
    "TRIFLOXISTROBIN": (0.5, 0.4, 0.5, 0.3, 0.3, 0.2, 0.2, 0.5),
    "PROPAMOCARB": (4, 3, 4, 5, 5, 5, 5, 0.01),
    "FOSETIL-AL (ácido fosfónico)": (100, 100, 100, 75, 75, 75, 75, 10),
    "DIFENOCONAZOL": (2, 0.8, 0.6, 0.7, 0.7, 0.3, 0.3, 1),
    "FLUOPYRAM": (0.9, 2, 0.9, 1, 1, 0.7, 0.7, 0.7),
    "GLIFOSATO": (0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1),
    "PENDIMETALINA": (0.05, 0.05, 0.05, 0.05, 0.05, 0.05, 0.05, 0.05),
    "METRIBUZINA": (0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1),
    "CICLOXIDIM": (1.5, 1.5, 1.5, 0.5, 0.5, 0.5, 0.5, 1),
    "QUIZALOFOP-P-ETIL": (0.4, 0.4, 0.4, 0.1, 0.1, 0.1, 0.1, 0.4),
    "PROPIZAMIDA": (0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01),
    "1,3-DICLOROPROPENO": (0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01),
    "METAM SODIO (como MITC)": (0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02),
    "ÁCIDO 4-CLOROFENOXIACÉTICO (4-CPA)": (0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01),
}

ACTUALIZADO = "Reg. (CE) nº 396/2005 - valores de referencia del programa"


def filas(columnas_limite, sustancias_cultivo):
    """LMR rows for a crop with the given limit columns; only substances the crop's register holds."""
    regs = []
    nombres = set()
    for s in sustancias_cultivo:
        for parte in s.split(" + "):
            nombres.add(parte.strip())
    mapa = {"MANCOZEB": "DITIOCARBAMATOS (como CS2)", "OXICLORURO DE COBRE": "COBRE",
            "FOSETIL-AL": "FOSETIL-AL (ácido fosfónico)", "METAM SODIO": "METAM SODIO (como MITC)"}
    claves = sorted({mapa.get(n, n) for n in nombres})
    for m in claves:
        if len(columnas_limite) == 8 and m in HORTICOLAS:
            vals = list(HORTICOLAS[m])
        elif m in BASE:
            vals = [BASE[m]] * len(columnas_limite)
        else:
            continue
        regs.append([m] + vals + ["Suma de %s y sus metabolitos expresada como %s" % (m.lower(), m.lower())
                                  if m in ("ABAMECTINA", "FLONICAMID", "SPIROTETRAMAT", "METALAXIL-M")
                                  else m.capitalize(), ACTUALIZADO])
    return regs
