// The number the thousands question gives ("¿Quería escribir 1250?" answered "Sí" after 1.250 was
// typed) goes through the rules of its datum as the same number typed does: refused over the
// maximum, warned over the usual one, and every datum derived from it worked out again before
// anything is stored. On the sugar beet's "Vega del Guadalete": its root sampling and its
// Cercospora sampling of 15/05/25, and a delivery to the sugar factory.
#include <QTest>

#include "AvisoCasilla.h"
#include "PruebaMuestreos.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"

using namespace mdlVariables;

namespace {

const ParcelaEjemplo kVegaPuntoMilesReglas{8, "11", "006", "015-00044-01", "Vega del Guadalete"};
constexpr int kDia = 2025135;   // 15/05/25, the latest sampling of each type

class PuntoDeMilesReglas : public PruebaMuestreos {
protected:
    static QString Pregunta(const QString& rotulo, const QString& tecleado)
    {
        return "«" + rotulo + "»: ¿Quería escribir " + QString(tecleado).remove('.') +
               "? El punto se toma como separador decimal: " + QString(tecleado).replace('.', ',');
    }
    static QString Texto(const QVariant& v) { return v.isNull() ? QStringLiteral("Null") : mdlValores::CStr(v); }
    QString Opc(int diaJes, int dato)
    {
        Recordset rs = bd.AbreStatic("SELECT DATO" + QString::number(dato) + " FROM D_OPC WHERE CODPARCELA = " +
                                     mdlSQL::Texto(kVegaPuntoMilesReglas.parc) + " AND TIPOMUESTREO = 'ENTREGA' AND DIAJES = " +
                                     QString::number(diaJes));
        return rs.Eof() ? QStringLiteral("<sin fila>") : Texto(rs.Valor("DATO" + QString::number(dato)));
    }
};

}  // namespace

// Each sampling datum typed as 1.250 and left with Tab, the question answered, the sheet locked:
// the messages shown, the box's colour and what is stored of the datum and of the datum derived
// from it ("Producción estimada de la parcela (t)", the yield by the parcel's 10,6 Ha).
TEST_F(PuntoDeMilesReglas, ElNumeroDelSiPasaPorLasReglasDelDato)
{
    struct Caso {
        const char* tipo;
        int dato;
        QString rotulo;
        int respuesta;
        QStringList avisos;   // after the question
        bool rosa;
        QString guardado;
        int derivado;         // 0: none
        QString guardadoDerivado;
    };
    const QString maximo = "El valor excede el máximo para el dato";
    const Caso casos[] = {
        // a percentage above 100 is refused, as 1250 typed is
        {"W", 10, "Azúcar extraíble (%)", ui::vbYes, {maximo}, false, "Null", 0, {}},
        // the yield derives the parcel's production
        {"W", 5, "Rendimiento estimado (t/Ha)", ui::vbYes, {}, false, "1250", 19, "13250"},
        {"W", 5, "Rendimiento estimado (t/Ha)", ui::vbNo, {}, false, "1,25", 19, "13,25"},
        // above the usual 10: kept, coloured and told on leaving the box
        {"K", 3, "Superficie foliar afectada (%)", ui::vbYes, {"El valor excede el máximo habitual = 10"}, true,
         "1250", 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.rotulo + (c.respuesta == ui::vbYes ? " Sí" : " No")).toStdString());
        if (frmMain* viejo = frmMain::Instancia()) delete viejo;
        bd.Cerrar();
        NuevoEntorno();
        frmMain* f = Abre(kVegaPuntoMilesReglas);
        ASSERT_NE(f, nullptr);
        QTest::mouseClick(f->optMuestreo[Indice(c.tipo)], Qt::LeftButton);
        ASSERT_EQ(f->TipoFicha[3], c.tipo);
        ASSERT_EQ(f->RecFichas[3].Valor("DIAJES").toInt(), kDia);
        f->BotonToolbar("AbrirBD")->trigger();   // "Desbloquear"
        ASSERT_EQ(f->EstadoBD, 1);
        QLineEdit* caja = f->txtDElabv[c.dato];
        ASSERT_EQ(f->lblDElab[c.dato]->text().trimmed(), c.rotulo);
        Foco(caja);
        caja->selectAll();
        ui::GuionUI guion;
        guion.MsgBox(Pregunta(c.rotulo, "1.250"), c.respuesta);
        for (const QString& a : c.avisos) EsperaAviso(guion, a);
        QTest::keyClicks(caja, "1.250");
        QTest::keyClick(caja, Qt::Key_Tab);
        if (caja->hasFocus()) Desenfoca(caja);   // no window manager to move the focus
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(Fondo(caja) == kRosa, c.rosa);
        ui::GuionUI cierre;
        f->BotonToolbar("AbrirBD")->trigger();   // "Bloquear"
        EXPECT_EQ(f->EstadoBD, -1);
        EXPECT_TRUE(cierre.Errores().isEmpty()) << cierre.Errores().join("\n").toStdString();
        EXPECT_EQ(Texto(Lee(kVegaPuntoMilesReglas, c.tipo, kDia, c.dato)), c.guardado);
        if (c.derivado > 0) {
            EXPECT_EQ(Texto(Lee(kVegaPuntoMilesReglas, c.tipo, kDia, c.derivado)), c.guardadoDerivado);
        }
    }
}

// "Entrega en la azucarera": 1.250 t, polarisation 17, discount 10 and the net index worked out
// by a click on it (1,22625 for 1,25 t); "Bloquear" asks about the point: with "Sí" the index
// stored is that of 1250 t (1226,25, as with 1250 typed), with "No" that of 1,25 t.
TEST_F(PuntoDeMilesReglas, ElIndiceDeLaEntregaSigueALaCantidadDelSi)
{
    const int dia = 2025250;   // 07/09/25
    struct Caso {
        int respuesta;
        QString cantidad, indice;
    };
    for (const Caso& c : {Caso{ui::vbYes, "1250", "1226,25"}, Caso{ui::vbNo, "1,250", "1,22625"}}) {
        SCOPED_TRACE(c.cantidad.toStdString());
        if (frmMain* viejo = frmMain::Instancia()) delete viejo;
        bd.Cerrar();
        NuevoEntorno();
        PreparaBD(kVegaPuntoMilesReglas);
        InsertaOpc(bd, kVegaPuntoMilesReglas.prov, kVegaPuntoMilesReglas.term, kVegaPuntoMilesReglas.parc, kCampania, dia / 1000, dia % 1000, "ENTREGA", "A-1",
                   {"A-1"});
        frmMain* f = Abre(kVegaPuntoMilesReglas, false);
        ASSERT_NE(f, nullptr);
        f->tbsDatos->Selecciona(4);
        ASSERT_TRUE(EligeOperacion(f, "ENTREGA"));
        f->BotonToolbar("AbrirBD")->trigger();   // "Desbloquear"
        ASSERT_EQ(f->EstadoBD, 1);
        const auto teclea = [](QLineEdit* caja, const QString& texto) {
            Foco(caja);
            caja->selectAll();
            QTest::keyClicks(caja, texto);
        };
        teclea(f->txtDOpc[4], "1.250");
        teclea(f->txtDOpc[6], "17");
        teclea(f->txtDOpc[7], "10");
        QTest::mouseClick(f->txtDOpc[8], Qt::LeftButton);
        ASSERT_EQ(f->txtDOpc[8]->text().trimmed(), "1,22625");
        ui::GuionUI guion;
        guion.MsgBox(Pregunta("Remolacha entregada (t)", "1.250"), c.respuesta);
        f->BotonToolbar("AbrirBD")->trigger();   // "Bloquear"
        EXPECT_EQ(f->EstadoBD, -1);
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(Opc(dia, 4), c.cantidad);
        EXPECT_EQ(Opc(dia, 8), c.indice);
        EXPECT_EQ(f->txtDOpc[8]->text().trimmed(), c.indice);
    }
}
