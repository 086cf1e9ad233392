// Every write of the list editor made while the file refuses it (another program's write held on
// it, a full disk, the file replaced by a copy): a value, an active substance or a product added in
// their frames, a row deleted with its button or the Delete key, a cell of the grid changed. The
// user is told as every window tells a failed write (what was not saved on the first line, the
// warning icon), the window stays with what was typed, the file keeps what it had, and once the
// file is mended the same write stores it.
#include "FixtureEditor.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <optional>
#include <vector>

#include "FallosArchivo.h"
#include "lists/RejillaListas.h"
#include "lists/frmOpenList.h"

using namespace fixed;

namespace {

class EditorFallos : public ConBD {};

using Paso = std::function<void(frmOpenList&)>;

// One kind of write of the editor, from the page it opens on.
struct Escritura {
    const char* nombre;
    int pagina;
    const char* item;
    const char* item2;
    QStringList datos;      // the rows the file holds before
    const char* consulta;   // what the write changes, read back
    QStringList antes;
    QStringList despues;
    const char* confirma;   // the question the write asks first, answered Yes; none when null
    const char* aviso;      // the first line of the failure's message
    Paso prepara;           // up to the write: the frame opened and filled in
    Paso escribe;           // the write itself, as the user makes it
    Paso conserva;          // what stays on the window after the failure
    Paso hecho;             // after the write is made
    Paso abandona;          // giving up a write that cannot be made (may be empty)
};

bool Visible(QWidget* w, frmOpenList& f) { return w->isVisibleTo(&f); }

// A cell of the grid opened for editing, its text replaced by typing and Enter.
void TecleaCelda(frmOpenList& f, int fila, int columna, const QString& texto)
{
    const QModelIndex i = f.Adodc1->index(fila, columna);
    f.DataGrid1->setCurrentIndex(i);
    f.DataGrid1->edit(i);
    auto* caja = f.DataGrid1->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(caja);
    caja->selectAll();
    QTest::keyClicks(caja, texto);
    QTest::keyClick(caja, Qt::Key_Return);
    QCoreApplication::processEvents();
}

void Suprime(frmOpenList& f, int fila)
{
    f.SeleccionaFila(fila);
    QKeyEvent supr(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(f.DataGrid1, &supr);
    QCoreApplication::processEvents();
}

const std::vector<Escritura>& Escrituras()
{
    static const std::vector<Escritura> e = {
        {"valor nuevo", 2, "Laboreo", "Labor", {"INSERT INTO Z_DATOS_OPC VALUES ('LABOREO', 1, 'Arado')"},
         "SELECT DESCDATO FROM Z_DATOS_OPC ORDER BY DESCDATO", {"Arado"}, {"Arado", "Cincel"}, nullptr,
         "No se ha guardado el dato «Cincel».",
         [](frmOpenList& f) {
             f.cmdNuevo->click();
             ASSERT_TRUE(f.txtEntrada->isVisible());
             QTest::keyClicks(f.txtEntrada, "Cincel");
         },
         [](frmOpenList& f) { QTest::keyClick(f.txtEntrada, Qt::Key_Return); },
         [](frmOpenList& f) {
             EXPECT_TRUE(f.txtEntrada->isVisible());
             EXPECT_EQ(f.txtEntrada->text(), "Cincel");
         },
         [](frmOpenList& f) { EXPECT_FALSE(f.txtEntrada->isVisible()); },
         [](frmOpenList& f) { f.cmdCancelarStd->click(); }},
        {"valor eliminado", 2, "Laboreo", "Labor", {"INSERT INTO Z_DATOS_OPC VALUES ('LABOREO', 1, 'Arado')"},
         "SELECT DESCDATO FROM Z_DATOS_OPC ORDER BY DESCDATO", {"Arado"}, {},
         "Está a punto de eliminar el registro seleccionado", "No se ha eliminado el dato «Arado».",
         [](frmOpenList& f) { f.SeleccionaFila(0); }, [](frmOpenList& f) { f.cmdDel->click(); },
         [](frmOpenList& f) {
             EXPECT_EQ(f.Adodc1->Filas(), 1);
             EXPECT_EQ(f.Adodc1->Valor(0, "DESCDATO").toString(), "Arado");
         },
         [](frmOpenList& f) { EXPECT_EQ(f.Adodc1->Filas(), 0); }, nullptr},
        {"materia activa nueva", 3, "", "", {"INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA) VALUES ('1', 'AZUFRE')"},
         "SELECT MATERIA_ACTIVA FROM PRODUCTOS_PI ORDER BY 1", {"AZUFRE"}, {"AZUFRE", "SPINOSAD"}, nullptr,
         "No se ha guardado la materia activa «SPINOSAD».",
         [](frmOpenList& f) {
             f.cmbProductos2->setCurrentIndex(0);
             f.cmdNuevo->click();
             ASSERT_TRUE(Visible(f.fraEditFormulado, f));
             QTest::keyClicks(f.txtFormulado, "SPINOSAD");
             QTest::keyClicks(f.txtPlagas, "TRIPS");
         },
         [](frmOpenList& f) { f.cmdAceptarF->click(); },
         [](frmOpenList& f) {
             EXPECT_TRUE(Visible(f.fraEditFormulado, f));
             EXPECT_EQ(f.txtFormulado->text(), "SPINOSAD");
             EXPECT_EQ(f.txtPlagas->text(), "TRIPS");
         },
         [](frmOpenList& f) { EXPECT_FALSE(Visible(f.fraEditFormulado, f)); },
         [](frmOpenList& f) { f.cmdCancelarF->click(); }},
        {"materia activa eliminada con sus productos", 3, "", "",
         {"INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA) VALUES ('1', 'AZUFRE')",
          "INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL) VALUES ('1', 'AZUFRE', 'THIOVIT')"},
         "SELECT MATERIA_ACTIVA FROM PRODUCTOS_PI UNION ALL SELECT NOMBRE_COMERCIAL FROM PRODUCTOS",
         {"AZUFRE", "THIOVIT"}, {}, "ATENCIÓN!!! Está a punto de eliminar",
         "No se ha eliminado la materia activa «AZUFRE».",
         [](frmOpenList& f) {
             f.cmbProductos2->setCurrentIndex(0);
             f.SeleccionaFila(0);
         },
         [](frmOpenList& f) { f.cmdDel->click(); },
         [](frmOpenList& f) {
             EXPECT_EQ(f.Adodc1->Filas(), 1);
             EXPECT_EQ(f.Adodc1->Valor(0, "MATERIA_ACTIVA").toString(), "AZUFRE");
         },
         [](frmOpenList& f) { EXPECT_EQ(f.Adodc1->Filas(), 0); }, nullptr},
        {"producto nuevo", 4, "", "", {"INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA) VALUES ('1', 'SPINOSAD')"},
         "SELECT NOMBRE_COMERCIAL FROM PRODUCTOS", {}, {"SPINTOR"}, nullptr,
         "No se ha guardado el producto «SPINTOR».",
         [](frmOpenList& f) {
             f.cmbProductos->setCurrentIndex(0);
             f.cmdNuevo->click();
             ASSERT_TRUE(Visible(f.fraEditProducto, f));
             QTest::keyClicks(f.txtNombreComercial, "SPINTOR");
             f.cmbFormulado->setCurrentIndex(0);
             QTest::keyClicks(f.txtRiqueza[1], "44");
         },
         [](frmOpenList& f) { f.cmdAceptarP->click(); },
         [](frmOpenList& f) {
             EXPECT_TRUE(Visible(f.fraEditProducto, f));
             EXPECT_EQ(f.txtNombreComercial->text(), "SPINTOR");
             EXPECT_EQ(f.cmbFormulado->currentText(), "SPINOSAD");
         },
         [](frmOpenList& f) { EXPECT_FALSE(Visible(f.fraEditProducto, f)); },
         [](frmOpenList& f) { f.cmdCancelarP->click(); }},
        {"celda cambiada", 8, "", "", {"INSERT INTO LMR VALUES ('ABAMECTINA', 0.02, 'Suma', Null)"},
         "SELECT * FROM LMR", {"ABAMECTINA|0,02|Suma|~"}, {"ABAMECTINA|0,05|Suma|~"}, nullptr,
         "No se ha guardado el dato «0,05» en la celda «LMR» de «ABAMECTINA».", nullptr,
         [](frmOpenList& f) { TecleaCelda(f, 0, 1, "0,05"); },
         [](frmOpenList& f) {
             // what was typed is kept for the window's closing to offer it again
             ASSERT_TRUE(f.Adodc1->NoGuardada().has_value());
             EXPECT_EQ(f.Adodc1->NoGuardada()->tecleado, "0,05");
             f.Adodc1->OlvidaNoGuardada();
         },
         [](frmOpenList& f) { EXPECT_EQ(f.Adodc1->index(0, 1).data().toString(), "0,05"); }, nullptr},
        {"fila de la rejilla suprimida", 8, "", "", {"INSERT INTO LMR VALUES ('ABAMECTINA', 0.02, 'Suma', Null)"},
         "SELECT M_ACTIVA FROM LMR", {"ABAMECTINA"}, {}, "Está a punto de eliminar este registro",
         "No se ha eliminado el registro «ABAMECTINA».", nullptr, [](frmOpenList& f) { Suprime(f, 0); },
         [](frmOpenList& f) { EXPECT_EQ(f.Adodc1->Filas(), 1); },
         [](frmOpenList& f) { EXPECT_EQ(f.Adodc1->Filas(), 0); }, nullptr},
    };
    return e;
}

TEST_F(EditorFallos, UnValorQueNoSeGuardaSeDiceComoEnLasDemasVentanas)
{
    for (const Escritura& escritura : Escrituras()) {
        SCOPED_TRACE(escritura.nombre);
        const QString consulta = QString::fromUtf8(escritura.consulta);
        for (const FalloEscritura& fallo : kFallosEscritura) {
            SCOPED_TRACE(fallo.nombre);
            QStringList sentencias;
            for (const char* tabla : {"Z_DATOS_OPC", "PRODUCTOS_PI", "PRODUCTOS", "LMR"})
                sentencias << QStringLiteral("DELETE FROM ") + tabla;
            for (const QString& fila : escritura.datos) sentencias << fila;
            QString ruta;
            std::optional<DiscoPequenio> disco;
            if (!PreparaFallo(fallo, sentencias, disco, ruta)) continue;
            const bool arreglable = fallo.reintento || fallo.enDisco;
            ui::GuionUI g;
            auto conduce = [&](frmOpenList& f) {
                f.show();
                EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
                if (escritura.prepara) escritura.prepara(f);
                {
                    const FalloProvocado provocado(fallo, ruta, bd, disco ? &*disco : nullptr);
                    if (escritura.confirma) g.MsgBox(QString::fromUtf8(escritura.confirma), ui::vbYes);
                    g.MsgBox(QString::fromUtf8(fallo.causa), fallo.reintento ? ui::vbCancel : ui::vbOK);
                    escritura.escribe(f);
                    QCoreApplication::processEvents();
                    EXPECT_EQ(g.PasosPendientes(), 0);
                }
                const ui::Mostrado aviso = g.Mostrados().value(g.Mostrados().size() - 1);
                EXPECT_TRUE(aviso.texto.startsWith(QString::fromUtf8(escritura.aviso) + '\r')) << aviso.texto.toStdString();
                EXPECT_EQ(aviso.estilo & 0x70, ui::vbExclamation);
                escritura.conserva(f);
                BDatos otra;   // the file as anyone opening it now finds it
                EXPECT_EQ(AbreComoOtroPrograma(otra, ruta), 1);
                EXPECT_EQ(Filas(otra, consulta), escritura.antes);
                otra.Cerrar();
                if (arreglable) {
                    if (escritura.confirma) g.MsgBox(QString::fromUtf8(escritura.confirma), ui::vbYes);
                    escritura.escribe(f);
                    QCoreApplication::processEvents();
                    escritura.hecho(f);
                } else if (escritura.abandona) {
                    escritura.abandona(f);
                }
            };
            g.Ventana("frmOpenList", [&](QDialog& d) {
                conduce(static_cast<frmOpenList&>(d));
                d.hide();
                return 0;
            });
            frmOpenList dlg;
            dlg.BD = &bd;
            QString a = escritura.item, b = escritura.item2;
            int pagina = escritura.pagina;
            dlg.Mostrar(pagina, a, b);
            EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
            EXPECT_EQ(g.PasosPendientes(), 0);
            bd.Cerrar();
            if (arreglable) {
                BDatos otra;
                ASSERT_EQ(otra.Abrir(ruta, QString()), 1);
                EXPECT_EQ(Filas(otra, consulta), escritura.despues);
            }
        }
    }
}

}  // namespace
