/*
 * Holds the credit texts of the crops in one in-memory table and answers the queries about a crop
 * from it. A crop name goes through De, which looks it up in Tabla and hands back one record; the
 * public functions then pick a field of that record. A crop with no entry gives an empty record,
 * and two of the queries put a general text in its place. The cooperative texts and the fixed
 * lines bypass the table. Nothing changes once the table is built, so the calls can come in any
 * order.
 */
#include "startup/mdlCreditos.h"

#include <QHash>

namespace {

// Tabla fills this by position, so the order of the fields is part of the table's format. Swapping
// two of the QString fields would still compile and would show, for example, the collaborators as
// the acknowledgements.
struct Creditos {
    QStringList portada;     // author lines of the cover
    // A crop without an agreement still writes QString() here, so that the values after it keep
    // their place.
    QString convenio;        // agreement line of the cover
    QStringList autores;     // author lines of the credits window
    QString colaboradores;   // collaborators in the crop's help
    // Each entry ends in a comma, as the general text in Agradecimientos does, so both can open a
    // longer sentence.
    QString agradecimientos;
};

const QHash<QString, Creditos>& Tabla()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The keys are the unaccented crop names, spelled as in the first column of kPerfiles,
    // and the match is exact: "Algodon" is found, "algodon" and "Algodón" are not.
    static const QHash<QString, Creditos> t = {
        {QStringLiteral("Algodon"),
         {{QStringLiteral("Elena Arroyo Salvat y Tomás Quirós Lema (Sanidad Vegetal)"),
           QStringLiteral("Adrián Beltrán Oria (Laboratorio de Entomología)"),
           QStringLiteral("Equipo de software de la Red de Avisos")},
          QStringLiteral("Convenio de colaboración con la Agrupación de Productores de Algodón de la Vega"),
          {QStringLiteral("Elena Arroyo Salvat - Ingeniera Agrónoma"), QStringLiteral("Tomás Quirós Lema - Ingeniero Técnico Agrícola"),
           QStringLiteral("Adrián Beltrán Oria - Doctor en Biología"), QStringLiteral("Irene Calvo Duarte - Técnica de Laboratorio"),
           QStringLiteral("Sergio Naranjo Vidal - Programador")},
          QStringLiteral("Técnicos de campo de las agrupaciones de algodón de la Vega Baja y la Campiña Norte."),
          QStringLiteral("Agradecemos a los productores que cedieron sus datos de muestreo de las campañas de ensayo,")}},
        {QStringLiteral("Melocoton"),
         {{QStringLiteral("Lucía Peral Santamaría (Sanidad Vegetal)"), QStringLiteral("Jaime Olmedo Ruiz (Fruticultura)")},
          QString(),
          {QStringLiteral("Lucía Peral Santamaría - Ingeniera Agrónoma"), QStringLiteral("Jaime Olmedo Ruiz - Ingeniero Técnico Agrícola"),
           QStringLiteral("Sergio Naranjo Vidal - Programador")},
          QStringLiteral("Técnicos de las cooperativas frutícolas de la Ribera."),
          QStringLiteral("Agradecemos a los fruticultores que colaboraron en los ensayos de seguimiento,")}},
        {QStringLiteral("Olivo"),
         {{QStringLiteral("Manuel Cordero Tapia (Sanidad Vegetal)"), QStringLiteral("Rosa Alcántara Pino (Olivicultura)")},
          QStringLiteral("Convenio de colaboración con la Federación de Almazaras Cooperativas"),
          {QStringLiteral("Manuel Cordero Tapia - Ingeniero Agrónomo"), QStringLiteral("Rosa Alcántara Pino - Doctora en Biología"),
           QStringLiteral("Sergio Naranjo Vidal - Programador")},
          QStringLiteral("Técnicos de producción integrada de olivar de la Sierra y la Campiña."),
          QStringLiteral("Agradecemos a las almazaras que facilitaron las parcelas de observación,")}},
        {QStringLiteral("Arroz"),
         {{QStringLiteral("Pilar Marismas Ochoa (Sanidad Vegetal)"), QStringLiteral("Andrés Villalba Crespo (Arrozales)")},
          QStringLiteral("Convenio de colaboración con la Federación de Arroceros de las Marismas"),
          {QStringLiteral("Pilar Marismas Ochoa - Ingeniera Agrónoma"), QStringLiteral("Andrés Villalba Crespo - Ingeniero Técnico Agrícola"),
           QStringLiteral("Sergio Naranjo Vidal - Programador")},
          QStringLiteral("Equipo técnico de los arroceros de las Marismas (ver ventana de colaboradores)."),
          QStringLiteral("Agradecemos a los arroceros que anotaron sus tratamientos durante los ensayos,")}},
        {QStringLiteral("Citricos"),
         {{QStringLiteral("Clara Naranjo Bosch (Sanidad Vegetal)"), QStringLiteral("Héctor Llorente Gil (Citricultura)")},
          QString(),
          {QStringLiteral("Clara Naranjo Bosch - Ingeniera Agrónoma"), QStringLiteral("Héctor Llorente Gil - Ingeniero Técnico Agrícola")},
          QStringLiteral("Técnicos de las agrupaciones citrícolas del Valle."),
          QStringLiteral("Agradecemos a los citricultores de las parcelas de referencia,")}},
        {QStringLiteral("Patata"),
         {{QStringLiteral("Inés Barrios Toledo (Sanidad Vegetal)")},
          QString(),
          {QStringLiteral("Inés Barrios Toledo - Ingeniera Agrónoma"), QStringLiteral("Sergio Naranjo Vidal - Programador")},
          QStringLiteral("Técnicos de las cooperativas de patata temprana."),
          QStringLiteral("Agradecemos a los productores de patata que colaboraron en los muestreos,")}},
        {QStringLiteral("Remolacha"),
         {{QStringLiteral("Jorge Azcona Ruiz (Sanidad Vegetal)"), QStringLiteral("Marta Sáez Olivar (Remolacha de siembra otoñal)")},
          QStringLiteral("Convenio de colaboración con la Asociación de Remolacheros del Sur"),
          {QStringLiteral("Jorge Azcona Ruiz - Ingeniero Agrónomo"), QStringLiteral("Marta Sáez Olivar - Ingeniera Técnica Agrícola")},
          QStringLiteral("Técnicos remolacheros de las zonas regables."),
          QStringLiteral("Agradecemos a los remolacheros de las parcelas de seguimiento,")}},
    };
    return t;
}

// Returns a copy because an unknown crop has no stored record to refer to. The copy is cheap,
// since Qt strings and lists share their data until one is changed.
Creditos De(const QString& cultivo)
{
    // value() gives a default record for a missing key and adds nothing to the table. "Vid" has no
    // entry, so its lists and strings come back empty.
    return Tabla().value(cultivo);
}

}  // namespace

namespace mdlCreditos {

QString Coordinacion() { return QStringLiteral("Coordinación: Dirección General de la Producción Agraria"); }
QString ServicioProductor()
{
    return QStringLiteral("Servicio de Sanidad Vegetal y Laboratorio de Diagnóstico de Plagas y Enfermedades");
}
QString Editor() { return QStringLiteral("Edita: Servicio de Publicaciones Agrarias"); }
QString DisenoPortada() { return QStringLiteral("Diseño de portada: Taller Gráfico de la Vega"); }
QString Cofinanciacion() { return QStringLiteral("Proyecto cofinanciado por los fondos de desarrollo rural"); }
QString Desarrollador() { return QStringLiteral("Equipo de desarrollo de Ulvera Revudeza"); }

QStringList AutoresPortada(const QString& cultivo) { return De(cultivo).portada; }
// Empty both for a crop without an entry and for one whose entry leaves the agreement blank, such
// as "Citricos"; the caller cannot tell the two apart.
QString ConvenioPortada(const QString& cultivo) { return De(cultivo).convenio; }
// The length depends on the crop: five lines for "Algodon", two for "Patata", none without an
// entry. Callers must go by the size of the list.
QStringList Autores(const QString& cultivo) { return De(cultivo).autores; }

QString TituloCooperativas(const QString& cultivo)
{
    // Tests the same crop name as Cooperativas. The two conditions must change together, or a
    // title would appear without its list or a list without its title.
    return cultivo == QStringLiteral("Algodon") ? QStringLiteral("Cooperativas colaboradoras:") : QString();
}

QString Cooperativas(const QString& cultivo)
{
    // One string with a line break between names, not a list; the adjacent literals join into a
    // single text of three lines.
    return cultivo == QStringLiteral("Algodon")
               ? QStringLiteral("Cooperativa Algodonera de la Vega Baja\nCooperativa del Campo Campiña Norte\n"
                                "Sociedad Agraria del Bajo Guadal")
               : QString();
}

QString ColaboradoresAyuda(const QString& cultivo)
{
    const QString t = De(cultivo).colaboradores;
    // Tests the text and not the presence of the crop, so an entry with a blank collaborators
    // field would also show "En proyecto".
    return t.isEmpty() ? QStringLiteral("En proyecto") : t;
}

QString Agradecimientos(const QString& cultivo)
{
    const QString t = De(cultivo).agradecimientos;
    return t.isEmpty() ? QStringLiteral("Agradecemos a los técnicos y productores que han probado el programa,") : t;
}

}  // namespace mdlCreditos
