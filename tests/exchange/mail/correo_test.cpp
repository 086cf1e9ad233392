// Sending an exported database by mail: the message texts, the command line handed to the
// mail program, and what the user is told when the mail cannot go.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "SoporteTest.h"
#include "core/ui/Prompts.h"
#include "exchange/export/mdlCorreo.h"

namespace {

// Records every start of the mail program and answers with a fixed outcome.
struct LanzadorGrabado {
    QList<QPair<QString, QStringList>> llamadas;
    mdlCorreo::Resultado respuesta = mdlCorreo::Enviado;
};

class Correo : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        ASSERT_TRUE(dir.isValid());
        fichero = dir.filePath("Export datos.mdb");
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        anterior = mdlCorreo::FijaLanzador([this](const QString& p, const QStringList& a) {
            grabado.llamadas.append({p, a});
            return grabado.respuesta;
        });
    }
    void TearDown() override { mdlCorreo::FijaLanzador(anterior); }

    QTemporaryDir dir;
    QString fichero;
    LanzadorGrabado grabado;
    mdlCorreo::Lanzador anterior;
};

TEST(CorreoTextos, AsuntoYTextoDelMensaje)
{
    struct Caso { QString entidad, provincia, asunto, texto; };
    const QList<Caso> casos = {
        // plain export: no province, the text ends with the blank
        {"Coop. Añón", "", "Datos Ulvera Coop. Añón", "Datos Ulvera Coop. Añón "},
        // network export: the text ends with the province
        {"ATRIA Norte", "Badajoz", "Datos Ulvera ATRIA Norte", "Datos Ulvera ATRIA Norte Badajoz"},
        {"", "", "Datos Ulvera ", "Datos Ulvera  "},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(mdlCorreo::Asunto(c.entidad), c.asunto);
        EXPECT_EQ(mdlCorreo::Texto(c.entidad, c.provincia), c.texto);
    }
}

TEST_F(Correo, LineaDeOrdenLlevaCadaValorComoUnArgumento)
{
    struct Caso { QString direccion, asunto, texto; };
    const QList<Caso> casos = {
        {"tecnico@coop.es", "Datos Ulvera Coop", "Datos Ulvera Coop "},
        // quotes, blanks, shell characters and line ends stay inside their own argument
        {"o'brien@coop.es", "Datos \"Ulvera\" O'Brien & Hijos", "Línea 1\nLínea 2; $(rm -rf x) `y`"},
        {"a b@c.es", "--body falso", "-x"},
    };
    for (const auto& c : casos) {
        grabado.llamadas.clear();
        ui::GuionUI g;
        EXPECT_TRUE(mdlCorreo::EnviaCorreoMAPI(c.direccion, "Export datos.mdb", fichero, c.asunto, c.texto));
        EXPECT_TRUE(g.Textos().isEmpty()) << g.Textos().join("|").toStdString();
        ASSERT_EQ(grabado.llamadas.size(), 1);
        EXPECT_EQ(grabado.llamadas[0].first, "xdg-email");
        const QStringList esperado = {"--utf8", "--subject", c.asunto, "--body", c.texto,
                                      "--attach", fichero, c.direccion};
        EXPECT_EQ(grabado.llamadas[0].second, esperado);
    }
}

TEST_F(Correo, FallosSeAvisanYNoSeDanPorEnviados)
{
    struct Caso { mdlCorreo::Resultado respuesta; QString mensaje; };
    const QList<Caso> casos = {
        {mdlCorreo::SinCliente, "No se ha encontrado un programa de correo"},
        {mdlCorreo::Fallo, "El programa de correo no ha podido preparar el mensaje"},
    };
    for (const auto& c : casos) {
        grabado.respuesta = c.respuesta;
        ui::GuionUI g;
        g.MsgBox(c.mensaje);
        EXPECT_FALSE(mdlCorreo::EnviaCorreoMAPI("a@b.es", "Export datos.mdb", fichero, "s", "t"));
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("|").toStdString();
        // the user is told where the exported file stays
        ASSERT_EQ(g.Mostrados().size(), 1);
        EXPECT_TRUE(g.Mostrados()[0].texto.contains(fichero));
        EXPECT_EQ(g.Mostrados()[0].estilo & 0x70, ui::vbExclamation);
    }
}

TEST_F(Correo, AdjuntoQueNoExisteNoLanzaElCorreo)
{
    ui::GuionUI g;
    g.MsgBox("No se encuentra el fichero");
    const QString falta = dir.filePath("no existe.mdb");
    EXPECT_FALSE(mdlCorreo::EnviaCorreoMAPI("a@b.es", "no existe.mdb", falta, "s", "t"));
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("|").toStdString();
    EXPECT_TRUE(grabado.llamadas.isEmpty());
}

// The real launcher never starts a program while a test script is active.
TEST(CorreoLanzador, ElLanzadorRealNoArrancaNadaEnPruebas)
{
    AseguraAplicacion();
    QTemporaryDir dir;
    const QString f = dir.filePath("e.mdb");
    QFile q(f);
    ASSERT_TRUE(q.open(QIODevice::WriteOnly));
    q.close();
    mdlCorreo::FijaLanzador({});
    ui::GuionUI g;
    EXPECT_TRUE(mdlCorreo::EnviaCorreoMAPI("a@b.es", "e.mdb", f, "s", "t"));
    EXPECT_TRUE(g.Textos().isEmpty());
}

}  // namespace
