#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/FicheroSecuencial.h"

using namespace ficheroSecuencial;

namespace {

class FicheroSecuencial : public ::testing::Test {
protected:
    QString Ruta(const QString& nombre) const { return dir.filePath(nombre); }
    QByteArray Bytes(const QString& ruta) const
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
    }
    void Escribe(const QString& ruta, const QByteArray& bytes) const
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList Items(const QString& ruta, const Formato& formato) const
    {
        LectorSecuencial lec(formato);
        EXPECT_TRUE(lec.Abre(ruta));
        QStringList items;
        QString item;
        while (!lec.Eof() && lec.LeeItem(item)) items << item;
        return items;
    }
    QTemporaryDir dir;
};

}  // namespace

// Each format's quote policy, written and read back through the same file.
TEST_F(FicheroSecuencial, ComillaDentroDeUnTextoSegunElFormato)
{
    const QString valor = QString::fromUtf8("Peña \"La Vega\", 2");
    struct Caso {
        Comillas comillas;
        QByteArray item;       // as written, in the file's code page
        QString leido;         // as it reads back
    };
    const Caso casos[] = {
        {Comillas::Apostrofo, "\"Pe\xF1" "a 'La Vega', 2\"", QString::fromUtf8("Peña 'La Vega', 2")},
        {Comillas::Guion, "\"Pe\xF1" "a -La Vega-, 2\"", QString::fromUtf8("Peña -La Vega-, 2")},
        {Comillas::Dobladas, "\"Pe\xF1" "a \"\"La Vega\"\", 2\"", valor},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.comillas));
        const QString ruta = Ruta(QStringLiteral("comillas.txt"));
        EscritorSecuencial esc;
        ASSERT_TRUE(esc.Abre(ruta));
        esc.LineaItems({ItemTexto(valor, c.comillas), QStringLiteral("7")});
        ASSERT_TRUE(esc.Cierra());
        EXPECT_EQ(Bytes(ruta), c.item + ",7\r\n");
        EXPECT_EQ(Items(ruta, Formato{c.comillas, false}), (QStringList{c.leido, QStringLiteral("7")}));
    }
}

// The two ways of cutting items: list files take a line end as a separator like a comma;
// the other files pass line ends over. A doubled quote is one quote only in agenda files.
TEST_F(FicheroSecuencial, ElementosSegunElFormato)
{
    struct Caso {
        const char* texto;
        Formato formato;
        QStringList items;
    };
    const Caso casos[] = {
        {"\"x\",\r\n\r\n uno ,ultima\r\n", {Comillas::Apostrofo, false}, {"x", "uno", "ultima"}},
        {"\"x\",\r\n\r\n uno ,ultima\r\n", {Comillas::Guion, true}, {"x", "", "", "uno", "ultima"}},
        {"\"a\"\"b\",\"\"\r\n", {Comillas::Dobladas, false}, {"a\"b", ""}},
        {"\"a\"\"b\",\"\"\r\n", {Comillas::Apostrofo, false}, {"a", ""}},
        {"\"dos\r\nlineas\",3\r\n\x1A", {Comillas::Guion, true}, {"dos\r\nlineas", "3"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const QString ruta = Ruta(QStringLiteral("items.txt"));
        Escribe(ruta, c.texto);
        EXPECT_EQ(Items(ruta, c.formato), c.items);
    }
}

// A whole-file write leaves an existing file as it was until it is closed well; a plain
// write empties it at once; an appending one keeps what was there.
TEST_F(FicheroSecuencial, AperturaDelEscritor)
{
    const QString ruta = Ruta(QStringLiteral("f.txt"));
    Escribe(ruta, "antes\r\n");
    {
        EscritorSecuencial esc;
        ASSERT_TRUE(esc.Abre(ruta, Apertura::ReemplazaAlCerrar));
        esc.Linea(QStringLiteral("a medias"));
        // abandoned without Cierra, as when the data source fails half-way
    }
    EXPECT_EQ(Bytes(ruta), "antes\r\n");
    {
        EscritorSecuencial esc;
        ASSERT_TRUE(esc.Abre(ruta, Apertura::ReemplazaAlCerrar));
        esc.Linea(QStringLiteral("nuevo"));
        EXPECT_TRUE(esc.Cierra());
    }
    EXPECT_EQ(Bytes(ruta), "nuevo\r\n");
    {
        EscritorSecuencial esc;
        ASSERT_TRUE(esc.Abre(ruta, Apertura::Anade));
        esc.Linea(QStringLiteral("mas"));
        EXPECT_TRUE(esc.Cierra());
    }
    EXPECT_EQ(Bytes(ruta), "nuevo\r\nmas\r\n");
    {
        EscritorSecuencial esc;
        ASSERT_TRUE(esc.Abre(ruta, Apertura::Reemplaza));
        EXPECT_EQ(Bytes(ruta), "");
    }
    EscritorSecuencial esc;
    EXPECT_FALSE(esc.Abre(Ruta(QStringLiteral("no/existe/f.txt")), Apertura::ReemplazaAlCerrar));
    EXPECT_FALSE(esc.Cierra());
}

// Files from other systems: the encoding is decided once for the whole file, so the same
// names read the same from a program of the code page, a UTF-8 one with or without a
// byte-order mark, and with either line end.
TEST_F(FicheroSecuencial, CodificacionDecididaPorFichero)
{
    const QStringList esperados{QString::fromUtf8("Almería"), QString::fromUtf8("Peñaflor"), QStringLiteral("3")};
    struct Caso {
        const char* nombre;
        QByteArray bytes;
    };
    const Caso casos[] = {
        {"code page, CR LF", "\"Almer\xED" "a\",\"Pe\xF1" "aflor\",3\r\n"},
        {"code page, LF", "\"Almer\xED" "a\",\"Pe\xF1" "aflor\",3\n"},
        {"UTF-8", "\"Almer\xC3\xAD" "a\",\"Pe\xC3\xB1" "aflor\",3\r\n"},
        {"UTF-8 with BOM", "\xEF\xBB\xBF\"Almer\xC3\xAD" "a\",\"Pe\xC3\xB1" "aflor\",3\r\n"},
        {"BOM, plain ASCII line after", "\xEF\xBB\xBF\"Almer\xC3\xAD" "a\",\"Pe\xC3\xB1" "aflor\"\r\n3\r\n"},
        // one byte that cannot be UTF-8 makes the whole file the code page, its first line too
        {"mixed: code page wins", "\"Almer\xC3\xAD" "a\"\r\n\"Pe\xF1" "aflor\",3\r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ruta = Ruta(QStringLiteral("cod.txt"));
        Escribe(ruta, c.bytes);
        const QStringList items = Items(ruta, Formato{});
        if (QByteArray(c.nombre).startsWith("mixed"))
            EXPECT_EQ(items, (QStringList{QString::fromUtf8("AlmerÃ\u00ADa"), esperados[1], esperados[2]}));
        else
            EXPECT_EQ(items, esperados);
    }
}

// Files that are not text, or far larger than any exchange file, are refused at opening with
// a message naming the file (and the line of a NUL byte), before anything is read into a list.
TEST_F(FicheroSecuencial, FicherosQueNoSonDeTextoSeRechazan)
{
    const QString conNulo = Ruta(QStringLiteral("nulo.txt"));
    Escribe(conNulo, QByteArray("\"uno\",1\r\n\"dos\",2\r\n\"tr", 22) + QByteArray(1, '\0') + "es\",3\r\n");
    LectorSecuencial lec;
    EXPECT_FALSE(lec.Abre(conNulo));
    EXPECT_EQ(lec.ErrorTexto(), QStringLiteral("El fichero ") + conNulo +
                                    QString::fromUtf8(", línea 3: contiene caracteres nulos; no es un fichero de texto"));
    EXPECT_TRUE(lec.Eof());

    const QString grande = Ruta(QStringLiteral("grande.txt"));
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(50LL * 1024 * 1024));   // sparse: no time spent writing it
    }
    EXPECT_FALSE(lec.Abre(grande));
    EXPECT_EQ(lec.ErrorTexto(), QStringLiteral("El fichero ") + grande +
                                    QString::fromUtf8(" es demasiado grande (50 MB; el máximo es 32 MB)"));

    // A line longer than the format allows: the whole file is refused, naming the line.
    const QString larga = Ruta(QStringLiteral("larga.txt"));
    Escribe(larga, "\"a\",1\r\n\"" + QByteArray(10000, 'x') + "\",2\r\n");
    Formato corto;
    corto.maxLinea = 1024;
    LectorSecuencial conLimite(corto);
    EXPECT_FALSE(conLimite.Abre(larga));
    EXPECT_EQ(conLimite.ErrorTexto(), QStringLiteral("El fichero ") + larga +
                                          QString::fromUtf8(", línea 2: la línea tiene 10004 caracteres y el formato "
                                                            "admite como mucho 1024"));
    Escribe(larga, "\"a\",1\r\n" + QByteArray(40000, 'x') + "\r\n");
    EXPECT_FALSE(lec.Abre(larga));
    EXPECT_TRUE(lec.ErrorTexto().contains(QString::fromUtf8("línea 2: la línea tiene 40000 caracteres")));

    // a readable file afterwards reads from its own start
    const QString bueno = Ruta(QStringLiteral("bueno.txt"));
    Escribe(bueno, "\"a\",1\r\n");
    EXPECT_EQ(Items(bueno, Formato{}), (QStringList{"a", "1"}));
}

// Line numbers for messages, and the lines still ahead that bound a declared count.
TEST_F(FicheroSecuencial, LineasParaLosMensajes)
{
    const QString ruta = Ruta(QStringLiteral("lineas.txt"));
    Escribe(ruta, "uno\r\ndos\ntres\rcuatro");
    LectorSecuencial lec;
    ASSERT_TRUE(lec.Abre(ruta));
    EXPECT_EQ(lec.LineasRestantes(), 4);
    QString l;
    QList<qsizetype> lineas;
    for (qsizetype p = lec.Posicion(); lec.LeeLinea(l); p = lec.Posicion()) lineas << lec.LineaDe(p);
    EXPECT_EQ(lineas, (QList<qsizetype>{1, 2, 3, 4}));
    EXPECT_EQ(lec.LineasRestantes(), 0);
}
