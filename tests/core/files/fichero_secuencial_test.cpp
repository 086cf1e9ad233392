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
