"""Crop identities and the roles of the parcel-sheet data of every crop (the program's crop profiles)."""

# n, name, display name, ANUAL/PANUAL, tillage letter,
# holding, notebook, code in notebook, technician, surface, district, remarks, operator/ATRIA group,
# species, variety, associated parcel, alert-network code, irrigation 1, irrigation 2,
# sowing surface datum, sowing variety datum
CULTIVOS = [
    (0, "Algodon", "Algodón", "ANUAL", "A", 2, 25, 26, 9, 5, 12, 13, 24, 0, 21, 32, 38, 3, 19, 7, 1),
    (1, "Melocoton", "Melocotón - Ciruelo", "PANUAL", "M", 2, 9, 4, 8, 10, 7, 28, 5, 18, 19, 34, 0, 45, 16, 0, 0),
    (2, "Olivo", "Olivo", "PANUAL", "M", 2, 9, 4, 8, 10, 7, 26, 5, 0, 18, 40, 51, 49, 16, 0, 0),
    (3, "Arroz", "Arroz", "ANUAL", "R", 7, 12, 13, 6, 15, 5, 14, 0, 0, 22, 44, 42, 0, 0, 5, 1),
    (4, "Citricos", "Cítricos", "PANUAL", "M", 2, 9, 4, 8, 10, 7, 28, 5, 18, 19, 34, 47, 43, 16, 0, 0),
    (5, "Patata", "Patata", "ANUAL", "R", 7, 12, 13, 6, 15, 5, 14, 9, 0, 22, 26, 0, 18, 19, 14, 1),
    (6, "Fresa", "Fresa", "ANUAL", "R", 2, 9, 4, 8, 10, 7, 20, 5, 0, 18, 28, 38, 19, 16, 7, 2),
    (7, "Vid", "Vid", "PANUAL", "M", 2, 9, 4, 8, 10, 7, 25, 5, 0, 18, 30, 44, 42, 15, 0, 0),
    (8, "Remolacha", "Remolacha", "ANUAL", "R", 7, 12, 13, 10, 15, 5, 14, 9, 0, 32, 45, 55, 22, 20, 13, 0),
    (9, "FlorCortada", "Flor Cortada", "ANUAL", "A", 9, 13, 14, 8, 16, 5, 15, 11, 22, 23, 43, 0, 18, 19, 7, 2),
    (10, "Horticolas", "Hortícolas", "ANUAL", "A", 13, 17, 18, 9, 20, 5, 19, 12, 39, 40, 54, 62, 44, 45, 10, 3),
    (11, "TomateI", "Tomate Industria", "ANUAL", "A", 2, 25, 26, 9, 5, 12, 13, 24, 0, 21, 32, 38, 3, 19, 7, 2),
    (12, "Trigo", "Trigo duro", "ANUAL", "R", 7, 12, 13, 10, 15, 5, 14, 9, 0, 27, 33, 25, 22, 20, 12, 2),
    (13, "EsparragoV", "Esparrago verde", "PANUAL", "R", 13, 15, 16, 10, 18, 5, 17, 12, 0, 26, 42, 0, 21, 22, 7, 0),
    (14, "Dehesa", "Dehesa", "PANUAL", "M", 12, 14, 15, 9, 19, 5, 18, 11, 0, 0, 0, 16, 31, 32, 0, 0),
    (15, "Ajo", "Ajo", "ANUAL", "R", 12, 14, 15, 9, 19, 5, 18, 10, 0, 33, 40, 16, 24, 22, 1, 3),
    (16, "Almendro", "Almendro", "PANUAL", "M", 2, 9, 4, 8, 10, 7, 28, 5, 0, 19, 34, 0, 45, 16, 0, 0),
]

CAMPOS = ["num", "nombre", "desc", "tipo", "letra", "expl", "cuad", "codce", "tec", "sup", "comarca", "obs",
          "operador", "especie", "variedad", "asoc", "veso", "riego1", "riego2", "supsiembra", "varsiembra"]


def perfil(nombre):
    for c in CULTIVOS:
        if c[1] == nombre:
            return dict(zip(CAMPOS, c))
    raise KeyError(nombre)


def perfiles():
    return [dict(zip(CAMPOS, c)) for c in CULTIVOS]
