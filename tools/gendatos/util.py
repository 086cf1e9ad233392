"""Shared helpers of the shipped-data generator: CSV writing and day columns."""
import csv
import datetime
import os

RAIZ = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "data"))

SI = -1
NO = 0


def _texto(v):
    if v is None:
        return ""
    if isinstance(v, bool):
        return "-1" if v else "0"
    if isinstance(v, float):
        t = repr(v)
        return t[:-2] if t.endswith(".0") else t
    return str(v)


def escribe(ruta_rel, columnas, filas):
    """Writes one CSV source (UTF-8, RFC-4180, first line the column names)."""
    ruta = os.path.join(RAIZ, ruta_rel)
    os.makedirs(os.path.dirname(ruta), exist_ok=True)
    with open(ruta, "w", encoding="utf-8", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(columnas)
        for fila in filas:
            if isinstance(fila, dict):
                fila = [fila.get(c) for c in columnas]
            if len(fila) != len(columnas):
                raise ValueError(f"{ruta_rel}: fila de {len(fila)} campos para {len(columnas)} columnas: {fila}")
            w.writerow([_texto(v) for v in fila])


# ---- day columns of a dated record -------------------------------------------------------------

def bisiesto(anio):
    # the program's own calendar: every fourth year (and the means year 1111) is a leap year
    return anio == 1111 or anio % 4 == 0


def dia_juliano(d):
    return d.timetuple().tm_yday


def campania_de(d, ini_camp):
    """Campaign year of a date for the campaign start "dd/mm"."""
    if ini_camp == "01/01":
        return d.year
    mes_ini = int(ini_camp[3:5])
    return d.year - 1 if d.month < mes_ini else d.year


def columnas_dia(d, ini_camp="01/01", campania=None):
    """ANIO, DIAJUL, DIAJES, DIAJUT, CAMPAÑA, DIAORD, DIAOR2 of a date."""
    anio = d.year
    dj = dia_juliano(d)
    diajes = anio * 1000 + dj
    diajut = (d - datetime.date(1900, 1, 1)).days + 1
    c = campania_de(d, ini_camp) if campania is None else campania
    if ini_camp == "01/01":
        diaord = dj
    else:
        ini = datetime.date(c, int(ini_camp[3:5]), int(ini_camp[0:2]))
        s = dia_juliano(ini)
        if anio == c:
            diaord = dj - s + 1
        else:
            diaord = dj - s + 366 + (1 if bisiesto(c) else 0)
    if anio < c:
        dor2 = 0
    elif anio == c:
        dor2 = dj
    elif anio == c + 1:
        dor2 = dj + 365 + (1 if bisiesto(c) else 0)
    else:
        dor2 = 732
    return {"ANIO": anio, "DIAJUL": dj, "DIAJES": diajes, "DIAJUT": diajut,
            "CAMPAÑA": c, "DIAORD": diaord, "DIAOR2": dor2}


def fecha(txt):
    """date from "dd/mm/yyyy"."""
    d, m, a = txt.split("/")
    return datetime.date(int(a), int(m), int(d))


def dato_clave(numero, fila):
    """DATOCLAVE of an operation row, as the program writes it: for a type without a key datum
    (key datum number 0) the day of the year of the record as digits, so that a second record of
    that type on the same day is told a repeat; otherwise the key datum's text, or "---" while
    the datum is empty."""
    if not numero:
        return str(int(fila["DIAJUL"]))
    valor = fila.get("DATO%d" % numero)
    return valor if valor else "---"
