// The message window of an export sent by mail: what it proposes, what "Enviar" sends, and
// that a mail that cannot go is not reported as sent.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "Disposicion.h"
#include "SoporteTest.h"
#include "core/ui/Prompts.h"
#include "exchange/export/frmEmailSend.h"
#include "exchange/export/mdlCorreo.h"

namespace {

// Tests the message window against a replaced mail launcher, so that "Enviar" records an argument
// list instead of starting a program. SetUp writes a small file to attach and installs the
// launcher; each test then scripts the window, calls Mostrar, and compares the fields, the
// recorded calls and the messages. TearDown has to put the previous launcher back, because the
// replacement captures the fixture and must not be called after it is gone.
class VentanaEnvio : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        ASSERT_TRUE(dir.isValid());
        fichero = dir.filePath("ULVTOMAT_exp.mdb");
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        // The lambda reads respuesta at each call, so a test can change the outcome after SetUp
        // has run. The program name is ignored here and only the arguments are kept.
        anterior = mdlCorreo::FijaLanzador([this](const QString&, const QStringList& a) {
            llamadas.append(a);
            return respuesta;
        });
    }
    void TearDown() override { mdlCorreo::FijaLanzador(anterior); }

    QTemporaryDir dir;
    QString fichero;
    QList<QStringList> llamadas;
    mdlCorreo::Resultado respuesta = mdlCorreo::Enviado;
    mdlCorreo::Lanzador anterior;
};

TEST_F(VentanaEnvio, PreparaElMensajeSegunElTipoDeExportacion)
{
    struct Caso { QString provincia, texto; };
    const QList<Caso> casos = {
        {"", "Datos Ulvera Coop Añón "},                 // plain export: ends with the blank
        {"Cáceres", "Datos Ulvera Coop Añón Cáceres"},  // network export: ends with the province
    };
    for (const auto& c : casos) {
        ui::GuionUI g;
        QString para, asunto, texto, adjunto;
        bool visible = false;
        g.Ventana("frmEmailSend", [&](QDialog& d) {
            auto& v = static_cast<frmEmailSend&>(d);
            para = v.lblPara->text();
            asunto = v.txtAsunto->text();
            texto = v.txtMsg->toPlainText();
            adjunto = v.lblAdjuntar->text();
            // isHidden tells whether the frame itself was hidden, whereas isVisible would also
            // depend on its parent window being on screen.
            visible = !v.FraCorreo->isHidden();
            v.cmdCancelar->click();
            return v.result();
        });
        frmEmailSend w;
        w.Mostrar("Coop Añón", "red@atria.es", "ULVTOMAT_exp.mdb", fichero, c.provincia);
        EXPECT_EQ(para, "red@atria.es");
        EXPECT_EQ(asunto, "Datos Ulvera Coop Añón");
        EXPECT_EQ(texto, c.texto);
        EXPECT_EQ(adjunto, fichero);
        EXPECT_TRUE(visible);
        EXPECT_TRUE(llamadas.isEmpty());   // "Cancelar" sends nothing
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("|").toStdString();
    }
}

TEST_F(VentanaEnvio, EnviaLosTextosEditadosYDespuesAvisaDelFinal)
{
    ui::GuionUI g;
    g.MsgBox(QString::fromUtf8("Exportación Terminada"));
    // Starts at a value that is neither accepted (1) nor rejected (0), so a handler that never ran
    // cannot pass the check below.
    int resultado = -1;
    g.Ventana("frmEmailSend", [&](QDialog& d) {
        auto& v = static_cast<frmEmailSend&>(d);
        EXPECT_EQ(AbreYRevisa(&v).join("\n").toStdString(), "");   // whole on the smallest screen
        v.txtAsunto->setText("Parcelas de 'La Vega'");
        v.txtMsg->setPlainText("Hola,\nva el fichero \"exportado\".");
        v.cmdEnviar->click();
        resultado = v.result();
        return resultado;
    });
    frmEmailSend w;
    w.Mostrar("Coop", "tec@coop.es", "ULVTOMAT_exp.mdb", fichero, "");
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("|").toStdString();
    EXPECT_EQ(resultado, QDialog::Accepted);
    ASSERT_EQ(llamadas.size(), 1);
    // The comparison is by element and in order: the line break and the quotes stay inside the
    // single body argument, and the recipient comes last. The subject and body are the edited
    // ones, not those proposed from "Coop".
    const QStringList esperado = {"--utf8", "--subject", "Parcelas de 'La Vega'", "--body",
                                  "Hola,\nva el fichero \"exportado\".", "--attach", fichero, "tec@coop.es"};
    EXPECT_EQ(llamadas[0], esperado);
}

TEST_F(VentanaEnvio, SinProgramaDeCorreoAvisaYNoDaLaExportacionPorEnviada)
{
    respuesta = mdlCorreo::SinCliente;
    ui::GuionUI g;
    g.MsgBox("No se ha encontrado un programa de correo");
    int resultado = -1;
    bool sigueAbierta = false;
    g.Ventana("frmEmailSend", [&](QDialog& d) {
        auto& v = static_cast<frmEmailSend&>(d);
        v.cmdEnviar->click();
        resultado = v.result();
        sigueAbierta = resultado == 0;   // neither accepted nor rejected: the user may cancel
        // A failed send leaves the window open, so the handler has to cancel it; sigueAbierta is
        // taken before this because cancelling also gives 0.
        v.cmdCancelar->click();
        return v.result();
    });
    frmEmailSend w;
    w.Mostrar("Coop", "tec@coop.es", "ULVTOMAT_exp.mdb", fichero, "");
    EXPECT_TRUE(sigueAbierta);
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("|").toStdString();
    // The closing message belongs to a successful send, as in the test above, so it must be
    // missing from the recorded texts here.
    EXPECT_FALSE(g.Textos().join("|").contains(QString::fromUtf8("Exportación Terminada")));
}

}  // namespace
