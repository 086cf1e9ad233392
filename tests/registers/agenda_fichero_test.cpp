// The agenda exchange file: its bytes, round trips, and what the import refuses.
#include <QDate>
#include <QFile>

#include "FixtureRegistros.h"
#include "registers/mdlAgendaFichero.h"

using namespace mdlAgendaFichero;

namespace {

// Checks the text file that carries agenda cards between databases, comparing its bytes, the rows
// read back and the messages shown. Cards are loaded into bd, exported, and imported into a second
// database or back into the same one; handwritten files add headers and column counts that the
// export is not seen to produce. A UI script is told its messages before the call that shows them,
// and its error list is read afterwards.
QByteArray Lee(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// The ASSERT leaves only this helper when the file cannot be opened; the calling test goes on.
// Without text mode, the CR LF pairs are written as given.
void Escribe(const QString& ruta, const QByteArray& b)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

class AgendaFichero : public fixreg::ConRegistros {
protected:
    // Types go in as 2, 24, 6, so an export in insertion order would not match the expected 2, 6,
    // 24. The values bring in accents, Nulls, and quotes, a comma and a line break inside a text.
    void Carga()
    {
        bd.Ejecutar("INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO2, DATO8) VALUES ('Luis Peña', 2, 'Asesor', '950112233')");
        bd.Ejecutar("INSERT INTO D_AGENDA (CODIGO, TIPODATO) VALUES ('Vacía', 24)");
        bd.Ejecutar("INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1, DATO13) VALUES ('O''Neill \"El Rubio\"', 6, "
                    "'a,b', 'línea 1' & Chr(13) & Chr(10) & 'línea 2')");
    }
    QString Exporta(const QString& nombre = "agenda.txt")
    {
        const QString ruta = env.Ruta(nombre);
        ui::GuionUI guion;
        guion.MsgBox("Exportación agenda terminada");
        ExportaAgenda(bd, ruta);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        return ruta;
    }
    // A second database with an empty agenda.
    void Otra(BDatos& b) { CreaBD(b, env.Ruta("otra.mdb"), fixreg::TablasDatos()); }
};

TEST_F(AgendaFichero, BytesDelFichero)
{
    Carga();
    const QByteArray b = Lee(Exporta());
    const QDate hoy = QDate::currentDate();
    // Day, month and year have no leading zeros, and 15 counts the columns CODIGO, TIPODATO and
    // DATO1 to DATO13. Nulls become empty quoted text, inner quotes are doubled and TIPODATO stays
    // unquoted. The literal is split where an "a" follows a hex escape, which would otherwise take
    // that letter as one more hex digit.
    const QByteArray esperado =
        QString("%1,%2,%3\r\n").arg(hoy.day()).arg(hoy.month()).arg(hoy.year()).toLatin1()
        + "\"ULVERAAGENDA\",\"Horticolas\"\r\n\"ver01\"\r\n 15 \r\n"
          "\"Luis Pe\xF1" "a\",2,\"\",\"Asesor\",\"\",\"\",\"\",\"\",\"\",\"950112233\",\"\",\"\",\"\",\"\",\"\"\r\n"
          "\"O'Neill \"\"El Rubio\"\"\",6,\"a,b\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
          "\"l\xEDnea 1\r\nl\xEDnea 2\"\r\n"
          "\"Vac\xED" "a\",24,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    EXPECT_EQ(QString::fromLatin1(b), QString::fromLatin1(esperado));
}

TEST_F(AgendaFichero, IdaYVuelta)
{
    Carga();
    const QString ruta = Exporta();
    const QStringList antes = Filas("SELECT * FROM D_AGENDA ORDER BY TIPODATO");
    BDatos otra;
    Otra(otra);
    // Same name and type as an exported card but other data, to show that the import skips it and
    // does not overwrite.
    otra.Ejecutar("INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1) VALUES ('Luis Peña', 2, 'ya estaba')");
    {
        ui::GuionUI guion;
        guion.MsgBox("Importación Agenda terminada");
        // The result 1 means that the import finished; it is no count of cards, since two are
        // added here and none further down.
        EXPECT_EQ(ImportaAgenda(otra, ruta), 1);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    QStringList despues;
    {
        // Builds each row in the format of Filas, with ~ for Null, but from the other database.
        // TIPODATO differs in every card, which fixes the order.
        Recordset rs = otra.AbreStatic("SELECT * FROM D_AGENDA ORDER BY TIPODATO");
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c;
            for (int i = 0; i < rs.NumCampos(); ++i) c << (rs[i].isNull() ? "~" : rs[i].toString());
            despues << c.join("|");
        }
    }
    // The card already there keeps its lines; the others come back exactly, Nulls included.
    QStringList esperado = antes;
    esperado[0] = "Luis Peña|2|ya estaba|~|~|~|~|~|~|~|~|~|~|~|~";
    EXPECT_EQ(despues, esperado);
    otra.Cerrar();

    // Into the same database: nothing is added, and the import still ends normally.
    ui::GuionUI guion;
    guion.MsgBox("Importación Agenda terminada");
    EXPECT_EQ(ImportaAgenda(bd, ruta), 1);
    EXPECT_EQ(Filas("SELECT * FROM D_AGENDA ORDER BY TIPODATO"), antes);
}

TEST_F(AgendaFichero, AgendaVaciaNoCreaFichero)
{
    ui::GuionUI guion;
    // The script is given only part of the text and still accepts the message; the whole text is
    // compared below through Mostrados.
    guion.MsgBox("No hay ninguna ficha agenda con datos que exportar");
    ExportaAgenda(bd, env.Ruta("nada.txt"));
    EXPECT_TRUE(guion.Errores().isEmpty());
    EXPECT_FALSE(QFile::exists(env.Ruta("nada.txt")));
    ASSERT_EQ(guion.Mostrados().size(), 1);
    EXPECT_EQ(guion.Mostrados()[0].texto,
              QString::fromUtf8("Esta opción sólo exporta las fichas con algún dato.\rNo hay ninguna ficha agenda con "
                                "datos que exportar"));
}

TEST_F(AgendaFichero, CabecerasYVersiones)
{
    struct Caso {
        const char* cabecera;
        const char* mensaje;     // "" none before the end
        int resultado;
        int fichas;
    };
    // The same card line follows every header, so the last case is a file with a card and no
    // header, not an empty one. An older version passes without a word, a later one warns and
    // still imports, and a wrong mark, even in letter case alone, or a column count of 0 stops
    // before any card is stored.
    const Caso casos[] = {
        {"1,2,2024\r\n\"ULVERAAGENDA\",\"Olivo\"\r\n\"ver01\"\r\n 15 \r\n", "", 1, 1},   // another crop
        {"1,2,2024\r\n\"ULVERAAGENDA\",\"Olivo\"\r\n\"ver00\"\r\n 15 \r\n", "", 1, 1},
        {"1,2,2024\r\n\"ULVERAAGENDA\",\"Olivo\"\r\n\"ver02\"\r\n 15 \r\n", "versión posterior", 1, 1},
        {"1,2,2024\r\n\"ulveraagenda\",\"Olivo\"\r\n\"ver01\"\r\n 15 \r\n", "Fichero no válido", 0, 0},
        {"1,2,2024\r\n\"ULVERAAGENDA\",\"Olivo\"\r\n\"ver01\"\r\n 0 \r\n", "Fichero no válido", 0, 0},
        {"", "Fichero no válido", 0, 0},
    };
    for (const Caso& c : casos) {
        bd.Ejecutar("DELETE * FROM D_AGENDA");
        const QString ruta = env.Ruta("entrada.txt");
        Escribe(ruta, QByteArray(c.cabecera)
                          + "\"Sanidad Vegetal\",99,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"x\",\"\"\r\n");
        ui::GuionUI guion;
        if (*c.mensaje) guion.MsgBox(QString::fromUtf8(c.mensaje));
        // A later version therefore shows two messages in this order, and a refused file only the
        // first.
        if (c.resultado == 1) guion.MsgBox("Importación Agenda terminada");
        EXPECT_EQ(ImportaAgenda(bd, ruta), c.resultado) << c.cabecera;
        EXPECT_TRUE(guion.Errores().isEmpty()) << c.cabecera << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM D_AGENDA"), QStringList{QString::number(c.fichas)});
        if (c.fichas) {
            EXPECT_EQ(Filas("SELECT TIPODATO, DATO12 FROM D_AGENDA"), QStringList{"99|x"});
        }
    }
}

TEST_F(AgendaFichero, ColumnasDeMasYDeMenos)
{
    // A later file with 16 items per card: only the local 15 columns are read.
    const QString ruta = env.Ruta("v2.txt");
    Escribe(ruta, "1,2,2030\r\n\"ULVERAAGENDA\",\"Vid\"\r\n\"ver02\"\r\n 16 \r\n"
                  "\"A\",1,\"d1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"d13\",\"nuevo\"\r\n"
                  "\"B\",1,\"e1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"e13\",\"otro\"\r\n");
    {
        ui::GuionUI guion;
        guion.MsgBox("versión posterior").MsgBox("Importación Agenda terminada");
        EXPECT_EQ(ImportaAgenda(bd, ruta), 1);
        EXPECT_TRUE(guion.Errores().isEmpty());
    }
    EXPECT_EQ(Filas("SELECT CODIGO, DATO1, DATO13 FROM D_AGENDA ORDER BY CODIGO"), (QStringList{"A|d1|d13", "B|e1|e13"}));

    // An older file with fewer columns: the remaining columns stay Null.
    bd.Ejecutar("DELETE * FROM D_AGENDA");
    Escribe(ruta, "1,2,2010\r\n\"ULVERAAGENDA\",\"Vid\"\r\n\"ver01\"\r\n 3 \r\n\"C\",5,\"c1\"\r\n\"D\",5,\"\"\r\n");
    ui::GuionUI guion;
    guion.MsgBox("Importación Agenda terminada");
    EXPECT_EQ(ImportaAgenda(bd, ruta), 1);
    // Card D has an empty DATO1 in the file and it arrives as Null, just like DATO2, which the
    // file does not carry.
    EXPECT_EQ(Filas("SELECT CODIGO, TIPODATO, DATO1, DATO2 FROM D_AGENDA ORDER BY CODIGO"),
              (QStringList{"C|5|c1|~", "D|5|~|~"}));
}

TEST_F(AgendaFichero, Ordenes)
{
    Carga();
    // Export: cancelled dialog, then a chosen file; the card being edited is saved first.
    int guardadas = 0;
    {
        ui::GuionUI guion;
        // The empty answer stands for a cancelled dialog. No closing message is scripted, so one
        // shown by mistake would be an error of the script.
        guion.Espera("Guardar", "Fichero Exportación", "");
        ExportarAgenda(bd, [&] { return ++guardadas > 0; });
        EXPECT_TRUE(guion.Errores().isEmpty());
    }
    const QString ruta = env.Ruta("Agenda Ulvera.TXT");
    {
        ui::GuionUI guion;
        guion.Espera("Guardar", "Fichero Exportación", ruta).MsgBox("Exportación agenda terminada");
        ExportarAgenda(bd, [&] { return ++guardadas > 0; });
        EXPECT_TRUE(guion.Errores().isEmpty());
    }
    // One save per order, the cancelled one included: the card is saved whether or not a file is
    // chosen in the end.
    EXPECT_EQ(guardadas, 2);
    EXPECT_TRUE(QFile::exists(ruta));

    BDatos otra;
    Otra(otra);
    {
        ui::GuionUI guion;
        guion.Espera("Abrir", "", "");
        EXPECT_EQ(ImportarAgenda(otra), 0);
        EXPECT_TRUE(guion.Errores().isEmpty());
    }
    ui::GuionUI guion;
    guion.Espera("Abrir", "", ruta).MsgBox("Importación Agenda terminada");
    EXPECT_EQ(ImportarAgenda(otra), 1);
    EXPECT_TRUE(guion.Errores().isEmpty());
    Recordset rs = otra.AbreStatic("SELECT COUNT(*) AS N FROM D_AGENDA");
    EXPECT_EQ(rs["N"].toInt(), 3);
}
}  // namespace
