"""Parcel-sheet data that fill the numbers a crop profile does not reserve, and their value lists."""
from util import SI, NO


def X(desc, tipo=1, **opc):
    return (desc, tipo, opc)


COMUNES = [
    X("Referencia SIGPAC", 1, exporta=SI), X("Superficie SIGPAC (Ha)", 3), X("Tipo de suelo", 5, busca=SI),
    X("Textura del suelo", 5, busca=SI), X("pH del suelo", 3), X("Materia orgánica del suelo (%)", 3),
    X("Pendiente media (%)", 3), X("Régimen hídrico", 5, busca=SI), X("Caudal disponible (m³/h)", 3),
    X("Nº de sectores de riego", 2), X("Distancia a cauces públicos (m)", 2), X("Titular de la explotación", 1),
    X("NIF del titular", 1), X("Régimen de tenencia", 5), X("Seguro agrario contratado", 10),
    X("Destino de la producción", 5), X("Entidad comercializadora", 5, abierta=SI, agenda=4),
    X("Producción esperada (Kg/Ha)", 3), X("Coordenada UTM X (m)", 2), X("Coordenada UTM Y (m)", 2),
    X("Altitud (m)", 2), X("Fecha de alta en Producción Integrada", 4), X("Entidad de certificación", 5,
                                                                             abierta=SI, agenda=6),
    X("Nº de registro de explotación (REA)", 1), X("Zona vulnerable a nitratos", 10),
    X("Gestión de envases vacíos", 5), X("Red de trampeo", 10), X("Setos y linderos con vegetación", 10),
    X("Enmienda orgánica aportada", 5), X("Análisis de suelo disponible", 10),
]

ANUALES = [
    X("Cultivo anterior", 5, busca=SI), X("Cultivo siguiente previsto", 5), X("Sistema de laboreo", 5),
    X("Rotación de cultivos", 5), X("Restos de cosecha", 5), X("Fecha de siembra prevista", 4),
    X("Cubierta invernal", 10), X("Año de la última nivelación", 4), X("Marco de siembra (cm)", 1),
    X("Densidad objetivo (plantas/Ha)", 2), X("Ciclo del cultivo", 5), X("Semilla certificada", 10),
    X("Acolchado", 5), X("Número de contrato", 1), X("Nivel freático (m)", 3), X("Drenaje", 5),
    X("Parcela en zona de protección de aguas", 10), X("Superficie total de la parcela (Ha)", 3),
    X("Inicio previsto de recolección", 4), X("Recolección", 5),
]

PERENNES = [
    X("Año de plantación", 4, busca=SI), X("Marco de plantación (m x m)", 1), X("Nº de árboles o plantas", 2),
    X("Densidad (plantas/Ha)", 2), X("Patrón / portainjerto", 5), X("Sistema de formación", 5),
    X("Manejo del suelo", 5, busca=SI), X("Cubierta vegetal", 5), X("Edad media de la plantación (años)", 2),
    X("Variedad polinizadora", 5), X("Sistema de poda", 5), X("Orientación de las líneas", 5),
    X("Marras (%)", 3), X("Recolección", 5), X("Protección antiheladas", 5), X("Pies por hectárea regados", 2),
    X("Setos de protección", 10), X("Año de injerto", 4), X("Superficie total de la parcela (Ha)", 3),
    X("Inicio previsto de recolección", 4),
]

LISTAS = {
    "Tipo de suelo": ["Aluvial", "Vertisol (tierra de bujeo)", "Calizo", "Arenoso", "Franco", "Pedregoso",
                      "Arcilloso rojo", "Enarenado"],
    "Textura del suelo": ["Arenosa", "Franco-arenosa", "Franca", "Franco-limosa", "Franco-arcillosa", "Arcillosa"],
    "Régimen hídrico": ["Secano", "Regadío", "Regadío de apoyo"],
    "Régimen de tenencia": ["Propiedad", "Arrendamiento", "Aparcería", "Otros"],
    "Destino de la producción": ["Mercado en fresco", "Industria", "Exportación", "Cooperativa", "Venta directa"],
    "Gestión de envases vacíos": ["Punto SIGFITO", "Gestor autorizado", "Devolución al distribuidor"],
    "Enmienda orgánica aportada": ["Ninguna", "Estiércol", "Compost", "Restos de poda triturados", "Purín"],
    "Cultivo anterior": ["Barbecho", "Trigo", "Girasol", "Algodón", "Remolacha", "Maíz", "Tomate", "Leguminosa",
                         "Hortícola"],
    "Cultivo siguiente previsto": ["Trigo", "Girasol", "Algodón", "Remolacha", "Maíz", "Leguminosa", "Barbecho"],
    "Sistema de laboreo": ["Laboreo convencional", "Mínimo laboreo", "Siembra directa"],
    "Rotación de cultivos": ["Bienal", "Trienal", "Monocultivo", "Sin rotación fija"],
    "Restos de cosecha": ["Incorporados al suelo", "Picados en superficie", "Retirados", "Quemados con permiso"],
    "Ciclo del cultivo": ["Temprano", "Medio", "Tardío"],
    "Acolchado": ["Sin acolchado", "Polietileno negro", "Polietileno transparente", "Biodegradable"],
    "Drenaje": ["Natural", "Drenaje enterrado", "Zanjas abiertas"],
    "Recolección": ["Manual", "Mecanizada", "Mixta"],
    "Patrón / portainjerto": ["Franco", "GF-677", "Mirobolán", "Citrange Carrizo", "Citrus macrophylla", "110 R",
                              "SO4", "161-49"],
    "Sistema de formación": ["Vaso", "Eje central", "Espaldera", "Seto", "Parral", "Libre"],
    "Manejo del suelo": ["Laboreo", "No laboreo con herbicida", "Cubierta vegetal espontánea",
                         "Cubierta vegetal sembrada", "Mixto (laboreo en calles, herbicida en línea)"],
    "Cubierta vegetal": ["Espontánea", "Sembrada de gramíneas", "Sembrada de leguminosas", "Inerte (restos de poda)",
                         "Sin cubierta"],
    "Variedad polinizadora": ["No necesita", "Intercalada en la línea", "En líneas alternas"],
    "Sistema de poda": ["Poda anual", "Poda bienal", "Poda mecanizada", "Poda en verde"],
    "Orientación de las líneas": ["Norte-Sur", "Este-Oeste", "Siguiendo curvas de nivel"],
    "Protección antiheladas": ["Ninguna", "Riego por aspersión", "Ventiladores", "Calefactores"],
    "Entidad comercializadora": [],
    "Entidad de certificación": ["Agrocolor, S.L.", "Certificación Agroalimentaria Andaluza",
                                 "SGS Española de Control, S.A."],
}
