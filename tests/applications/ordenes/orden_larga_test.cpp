// An order longer than one sheet, opened from the main window's order menu on the olive example:
// an application with many products, one of them with long names, is previewed on as many sheets
// as it takes, one under the other, and printed to a PDF of those sheets, every product once and
// every value whole.
#include <QAction>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>

#include "SoporteOrdenes.h"
#include "applications/clAplicacion.h"
#include "applications/mdlImprimir.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlSQL.h"
#include "core/ui/Controles.h"

using namespace ordenes;

namespace {

const Ejemplo kOlivo{"Olivo", "23", "092", "015-00210-01", "Olivar del Camino"};
const QString kCodigoPT = "23-092-015-00210-01";
const QString kNombreLargo = "Fungicida Sistémico Concentrado Emulsionable de Amplio Espectro Plus 250 EC";
const QString kMateriaLarga =
    "Azoxistrobin 20% + Difenoconazol 12,5% + Tebuconazol 10% + Fluopyram 5% + Trifloxistrobin 7,5%";

class OrdenLarga : public PruebaOrdenes {
protected:
    // Products 'Producto01'.. added to the first application of the parcel (order 1), the
    // first of them with long trade name and active substance.
    QStringList AniadeProductos(int n)
    {
        rutaBD = CopiaEjemplo(kOlivo.cultivo);
        BDatos bd;
        EXPECT_EQ(bd.Abrir(rutaBD, QString()), 1);
        // the example's first product line of that order, copied with other names
        QStringList columnas, valores;
        {
            Recordset rs = bd.AbreStatic("SELECT * FROM D_OPC WHERE CODIGOPT = " + mdlSQL::Texto(kCodigoPT) +
                                         " AND TIPOMUESTREO = 'TRATFP1' AND DATO1 = '1'");
            EXPECT_FALSE(rs.Eof());
            for (const char* c : {"CODPROVINCIA", "CODTERMINO", "CODPARCELA", "CODIGOPT", "CAMPAÑA", "ANIO", "DIAJUL",
                                  "DIAJES", "DIAJUT", "DIAORD", "DIAOR2", "TIPOMUESTREO", "DATO1", "DATO7", "DATO8",
                                  "DATO9"}) {
                columnas << QString::fromUtf8(c);
                const QVariant v = rs[QString::fromUtf8(c)].Value();
                valores << (v.isNull() ? QString("Null") : mdlSQL::Texto(v.toString()));
            }
        }
        QStringList nombres;
        for (int i = 1; i <= n; ++i) {
            const QString nombre = i == 1 ? kNombreLargo : QString("Producto%1").arg(i, 2, 10, QChar('0'));
            const QString materia = i == 1 ? kMateriaLarga : QString("MATERIA %1").arg(i, 2, 10, QChar('0'));
            bd.Ejecutar("INSERT INTO D_OPC (" + columnas.join(", ") + ", DATOCLAVE, DATO3, DATO4) VALUES (" +
                        valores.join(", ") + ", " + mdlSQL::Texto("1" + materia) + ", " + mdlSQL::Texto(nombre) + ", " +
                        mdlSQL::Texto(materia) + ")");
            nombres << nombre;
        }
        bd.Cerrar();
        return nombres;
    }
};

}  // namespace

TEST_F(OrdenLarga, VistaYPDFConCadaProductoUnaVezEnSusHojas)
{
    const QStringList nombres = AniadeProductos(12);
    ui::GuionUI guion;
    frmMain* f = AbreEnAplicaciones(kOlivo);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->AplicActual, nullptr);
    ASSERT_EQ(f->AplicActual->NoOrden, "1");
    const QString ruta = entorno->Ruta("orden_larga.pdf");
    AbreOrden(guion, f, 1, [&](frmVistaPrevImp& v) {
        v.show();
        QCoreApplication::processEvents();
        // the box holds two sheets one under the other; the scroller reaches both
        EXPECT_EQ(v.pctPrev->height(), 2 * ui::Px(16000));
        EXPECT_EQ(v.UpDownH->maximum(), 3);
        EXPECT_EQ(v.UpDownH->value(), 3);
        EXPECT_EQ(v.pctPrev->y(), 0);
        EXPECT_FALSE(v.txtOpcional->isHidden());
        v.UpDownH->setValue(0);
        EXPECT_EQ(v.pctPrev->geometry().bottom(), v.scrPagina->viewport()->height() - 1) << "the last sheet's bottom";
        EXPECT_TRUE(v.txtOpcional->isHidden());
        v.UpDownH->setValue(3);
        EXPECT_EQ(v.pctPrev->y(), 0);

        const QList<Trazo> textos = DeTipo(*v.pctPrev, Trazo::Texto);
        QStringList todos;
        for (const Trazo& t : textos) {
            todos << t.texto;
            EXPECT_LE(t.y2, 2 * mdlImprimir::gAltoPag + 0.01) << t.texto.toStdString();
            EXPECT_LE(t.x2, mdlImprimir::gAnchoPag - 4) << t.texto.toStdString();
        }
        const QString junto = todos.join(' ');
        for (const QString& n : nombres.mid(1)) EXPECT_EQ(todos.filter(QRegularExpression("^" + n + "\\b")).size(), 1) << n.toStdString();
        EXPECT_TRUE(junto.contains("MATERIA ACTIVA: " + kMateriaLarga.left(40))) << junto.toStdString();
        EXPECT_EQ(todos.count("OBSERVACIONES"), 1);
        ImprimeEnPDF(guion, v, ruta);
    });
    ASSERT_TRUE(QFile::exists(ruta));
    EXPECT_EQ(PaginasPDF(ruta), 2);
    QString texto;
    for (int pagina = 1; pagina <= 2; ++pagina) texto += TextoPaginaPDF(ruta, pagina);
    texto.remove(QRegularExpression("\\s"));
    for (const QString& n : nombres) EXPECT_EQ(texto.count(QString(n).remove(' ')), 1) << n.toStdString();
    EXPECT_TRUE(texto.contains(QString(kMateriaLarga).remove(' '))) << texto.toStdString();
    EXPECT_EQ(texto.count("CUALIFICADO"), 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// Printing the ticked orders of a week from the search panel: the long order takes its two sheets
// and the other its one, in one PDF; each product once.
TEST_F(OrdenLarga, VariasOrdenesConUnaLargaEnUnPDF)
{
    const QStringList nombres = AniadeProductos(12);
    ui::GuionUI guion;
    frmMain* f = AbreEnAplicaciones(kOlivo);
    ASSERT_NE(f, nullptr);
    const QString ruta = entorno->Ruta("semana.pdf");
    bool abierta = false;
    guion.Ventana("frmVistaPrevImp", [&](QDialog& d) -> int {
        abierta = true;
        auto& v = static_cast<frmVistaPrevImp&>(d);
        v.optModoBusca[3]->click();
        v.DTP[1]->setDate(QDate(2025, 5, 12));
        EXPECT_EQ(v.lvwParcelas->topLevelItemCount(), 2);
        v.cmdSelParc[1]->click();
        guion.Espera("Guardar", "PDF", ruta);
        v.cmdAceptarImp->click();
        return int(QDialog::Rejected);
    });
    f->mnuIOrden[4]->trigger();
    ASSERT_TRUE(abierta);
    ASSERT_EQ(PaginasPDF(ruta), 3);
    QString texto;
    for (int pagina = 1; pagina <= 3; ++pagina) texto += TextoPaginaPDF(ruta, pagina);
    texto.remove(QRegularExpression("\\s"));
    for (const QString& n : nombres) EXPECT_EQ(texto.count(QString(n).remove(' ')), 1) << n.toStdString();
    EXPECT_EQ(texto.count("NºDEORDEN:"), 2);
    EXPECT_EQ(texto.count("CUALIFICADO"), 2);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}
