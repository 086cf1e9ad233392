// The phenological state dialog: the state text shown and returned, the interval of present
// states, the dominant state checks, the close box and unreadable state definitions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <functional>

#include "Disposicion.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/sheets/frmFenologia.h"

using namespace mdlVariables;

namespace {

// Drives the real phenology dialog from a scripted window action and checks the state text that
// comes back. A state text holds one digit per state: 0 absent, 1 present, 2 present and dominant.
// Each test hands Llama a text and an action, and Llama registers the action before Mostrar, which
// runs it while the dialog is up. SetUp must have filled the auxiliary database first, because
// Mostrar reads the state definitions and gives up when they do not describe all N states.
constexpr int N = 7;

class Fenologia : public ::testing::Test {
protected:
    // The application object comes first because Qt needs it before any widget is built. The state
    // count has to match the seven codes loaded here, or the dialog would refuse to open in the
    // other tests.
    void SetUp() override
    {
        AseguraAplicacion();
        gNumEstadosF = N;
        Definiciones({"F01", "F02", "F03", "F04", "F05", "F06", "F07"});
    }
    // Runs before the fixture's members are destroyed, so the database is closed while entorno
    // still exists.
    void TearDown() override
    {
        gBDAux().Cerrar();
    }
    // The auxiliary database with the phenology rows given (and rows of another type). A list that
    // repeats a code gets a table written by hand without the shipped key, which would refuse it.
    void Definiciones(const QStringList& codigos)
    {
        // The global connection may still hold the file of an earlier call, since
        // DefinicionesIlegibles calls this again after SetUp.
        gBDAux().Cerrar();
        QStringList unicos = codigos;
        unicos.removeDuplicates();
        // With F02 listed twice there are 6 distinct codes against 7 given, so the sizes differ
        // and the table without a key is used; an empty list gives 0 and 0 and keeps the shipped
        // one.
        const QString tabla =
            unicos.size() == codigos.size()
                ? TablaDeSerie("auxiliar.sql", "X_ELABORADOS")
                : QString("CREATE TABLE X_ELABORADOS (TIPOMUESTREO TEXT(10), CODDATO TEXT(12), DESCDATO TEXT(100))");
        // The 'P' row is there in every database, so the dialog reads its seven states correctly
        // only if it leaves other sampling types out.
        QStringList sql{tabla,
                        "INSERT INTO X_ELABORADOS (TIPOMUESTREO, CODDATO, DESCDATO) VALUES ('P', 'P01', 'Pulgón')"};
        for (const QString& c : codigos)
            sql << QString("INSERT INTO X_ELABORADOS (TIPOMUESTREO, CODDATO, DESCDATO) VALUES ('F', '%1', 'Estado %1')").arg(c);
        // Each call gets a new file name (aux1.mdb, aux2.mdb and so on), so no call meets the
        // tables of the one before.
        const QString ruta = entorno.Ruta(QString("aux%1.mdb").arg(++numBD));
        CreaBD(ruta, sql);
        // A fatal assertion in a helper leaves only the helper; the calling test goes on.
        ASSERT_EQ(gBDAux().Abrir(ruta, QString()), 1);
    }

    // Returns what Mostrar returns: 1 when accepted, 0 when cancelled or never shown. The text in
    // estado goes in and comes out through the same reference.
    int Llama(const QString& modo, QString& estado, const std::function<void(frmFenologia&)>& accion)
    {
        // The script is registered before Mostrar because that call does not return until the
        // dialog is finished, leaving no later moment to act on it.
        guion.Ventana("frmFenologia", [&](QDialog& d) {
            auto& f = static_cast<frmFenologia&>(d);
            accion(f);
            return d.result();
        });
        frmFenologia f;
        return f.Mostrar(modo, estado);
    }
    // Gives the boxes in the same positions as the state text, with a dominant state shown as a
    // plain 1. The loop starts at 1 so that an index is also a state number.
    static QString Marcas(frmFenologia& f)
    {
        QString r;
        for (size_t n = 1; n < f.chkEstado.size(); ++n) r += f.chkEstado[n]->isChecked() ? '1' : '0';
        return r;
    }
    // A click of the mouse on a state box.
    static void Pulsa(frmFenologia& f, int n)
    {
        QCheckBox* c = f.chkEstado[static_cast<size_t>(n)];
        const QPointF centro(6, c->height() / 2);   // on the tick mark
        // A check box toggles only on a press followed by a release inside it, so both events are
        // sent. Going through the mouse matters: a click fills the interval between states, while
        // setChecked changes one box.
        QMouseEvent pulsa(QEvent::MouseButtonPress, centro, c->mapToGlobal(centro), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(c, &pulsa);
        QMouseEvent suelta(QEvent::MouseButtonRelease, centro, c->mapToGlobal(centro), Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
        QApplication::sendEvent(c, &suelta);
    }

    EntornoPrueba entorno;
    int numBD = 0;
    ui::GuionUI guion;
};

// Covers accepted dialogs. "012" is padded to "0120000"; in "0202000" the last dominant, 4, wins,
// state 2 drops to plain present and the gap at state 3 is filled, giving "0112000".
TEST_F(Fenologia, MuestraYDevuelveElTexto)
{
    struct Caso {
        const char* nombre;
        QString entrada, marcas;
        // State number expected in the list on opening, with 0 for no dominant state.
        int dominante;
        std::function<void(frmFenologia&)> cambios;
        QStringList respuestas;   // questions answered Yes, in order
        QString salida;
    };
    const std::vector<Caso> casos{
        {"sin cambios", "0121000", "0111000", 3, {}, {}, "0121000"},
        {"corto", "012", "0110000", 3, {}, {}, "0120000"},
        {"varios dominantes", "0202000", "0111000", 4, {}, {}, "0112000"},
        {"intervalo por ratón", "", "0000000", 0,
         [](frmFenologia& f) {
             // Clicking 2 and then 6 marks the states between them as well, hence "0111110".
             Pulsa(f, 2);
             Pulsa(f, 6);
             EXPECT_EQ(Marcas(f), "0111110");
         },
         {"No ha indicado el estado dominante"}, "0111110"},
        {"dominante fuera del intervalo", "0111000", "0111000", 0,
         [](frmFenologia& f) {
             // Choosing a dominant state marks its own box but does not fill the gap: with 2 to 4
             // present, choosing 7 leaves 5 and 6 unmarked.
             f.cmbEstados->setCurrentIndex(7);
             EXPECT_EQ(Marcas(f), "0111001");
         },
         {}, "0111002"},
        {"ninguno marcado", "", "0000000", 0, {},
         {"No ha indicado el estado dominante", "No hay marcado ningún estado"}, "0000000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ui::GuionUI local;
        // Answers are queued before the dialog opens because the questions come up inside the
        // click on accept. With nothing marked there are two, the dominant state first.
        for (const QString& p : c.respuestas) local.MsgBox(p, ui::vbYes);
        QString estado = c.entrada;
        const int r = Llama("", estado, [&](frmFenologia& f) {
            EXPECT_EQ(AbreYRevisa(&f).join("\n").toStdString(), "");   // every state reads whole
            EXPECT_EQ(Marcas(f), c.marcas);
            // An index of -1, nothing selected, is counted the same as entry 0.
            EXPECT_EQ(std::max(f.cmbEstados->currentIndex(), 0), c.dominante);
            // The entry besides the N states sits at index 0, which is what lets an entry's index
            // equal its state number.
            EXPECT_EQ(f.cmbEstados->count(), N + 1);
            if (c.cambios) c.cambios(f);
            f.cmdAceptar->click();
        });
        EXPECT_EQ(r, 1);
        EXPECT_EQ(estado, c.salida);
        EXPECT_TRUE(local.Errores().isEmpty()) << local.Errores().join("\n").toStdString();
    }
}

// Each refusal must leave the dialog open and, after cancelling, the caller's text as it was. Mode
// "VESO" makes the dominant state compulsory, while the empty mode only asks and is answered No
// here.
TEST_F(Fenologia, Rechazos)
{
    struct Caso {
        const char* nombre;
        QString modo, entrada;
        std::function<void(frmFenologia&)> cambios;
        QString mensaje;
        int respuesta;
    };
    const std::vector<Caso> casos{
        {"dominante desmarcado con el teclado", "", "",
         [](frmFenologia& f) {
             f.cmbEstados->setCurrentIndex(3);
             // Unticking through setChecked leaves 3 selected in the list, so accepting finds a
             // dominant state whose box is empty.
             f.chkEstado[3]->setChecked(false);
         },
         "El estado dominante seleccionado no está en el intervalo de estados presentes", ui::vbOK},
        {"dominante obligatorio", "VESO", "0111000", {}, "Debe indicar el estado dominante", ui::vbOK},
        {"sin dominante, no continuar", "", "0111000", {}, "No ha indicado el estado dominante. ¿Continuar de todos modos?",
         ui::vbNo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ui::GuionUI local;
        local.MsgBox(c.mensaje, c.respuesta);
        QString estado = c.entrada;
        bool abierta = false;
        const int r = Llama(c.modo, estado, [&](frmFenologia& f) {
            if (c.cambios) c.cambios(f);
            f.cmdAceptar->click();
            // Read between the two clicks, since the cancel would hide whether accept had closed
            // the dialog. It starts false, so the check also fails if the action never runs.
            abierta = f.result() != QDialog::Accepted;
            f.cmdCancelar->click();
        });
        EXPECT_TRUE(abierta);
        EXPECT_EQ(r, 0);
        EXPECT_EQ(estado, c.entrada);
        EXPECT_TRUE(local.Errores().isEmpty()) << local.Errores().join("\n").toStdString();
    }
}

TEST_F(Fenologia, CierreConLaCruz)
{
    // A stored dominant state counts as a change: the close box asks.
    {
        ui::GuionUI local;
        local.MsgBox("¿Actualizar los cambios?", ui::vbNo);
        QString estado = "0120000";
        EXPECT_EQ(Llama("", estado, [](frmFenologia& f) { f.close(); }), 0);
        EXPECT_EQ(estado, "0120000");
        EXPECT_TRUE(local.Errores().isEmpty()) << local.Errores().join("\n").toStdString();
    }
    {
        ui::GuionUI local;
        local.MsgBox("¿Actualizar los cambios?", ui::vbYes);
        // States 2 and 3 are present and 3 is dominant; clicking 5 brings in 4 too. Answering Yes
        // stores the text as accept would: "0121100".
        QString estado = "0120000";
        EXPECT_EQ(Llama("", estado,
                        [](frmFenologia& f) {
                            Pulsa(f, 5);
                            f.close();
                        }),
                  1);
        EXPECT_EQ(estado, "0121100");
        EXPECT_TRUE(local.Errores().isEmpty()) << local.Errores().join("\n").toStdString();
    }
    {
        // Nothing changed: no question.
        ui::GuionUI local;
        QString estado = "0110000";
        EXPECT_EQ(Llama("", estado, [](frmFenologia& f) { f.close(); }), 0);
        EXPECT_TRUE(local.Mostrados().isEmpty());
    }
}

// Unreadable definitions must stop Mostrar with a message before the window appears, returning 0
// and leaving the text alone.
TEST_F(Fenologia, DefinicionesIlegibles)
{
    const std::vector<QStringList> casos{
        {"F01", "F02", "F03"},                                   // fewer than N
        {"F00", "F01", "F02", "F03", "F04", "F05", "F06"},       // state 0
        {"F01", "F02", "F02", "F03", "F04", "F05", "F06"},       // a state twice
        {},
    };
    for (const QStringList& c : casos) {
        SCOPED_TRACE(c.join(",").toStdString());
        Definiciones(c);
        ui::GuionUI local;
        local.MsgBox("Error al leer estados fenológicos");
        // Set only by the window action, so it stays false as long as the dialog is never shown.
        bool mostrada = false;
        QString estado = "0110000";
        EXPECT_EQ(Llama("", estado, [&](frmFenologia&) { mostrada = true; }), 0);
        EXPECT_FALSE(mostrada);
        EXPECT_EQ(estado, "0110000");
        EXPECT_TRUE(local.Errores().isEmpty()) << local.Errores().join("\n").toStdString();
    }
}

}  // namespace
