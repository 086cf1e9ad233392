// The incidence label of the samplings sheet: whichever way a sampling comes on show (the
// list loaded with the parcel or the sampling type, the browsing buttons, the list itself,
// the sampled-parcels filter), the incidences of its last seven days come with it; a label
// with nothing to show is on the button-face colour, not a grey band left from before.
#include <QTest>

#include "PruebaMuestreos.h"

namespace {

using IncidenciasMuestreos = PruebaMuestreos;

const QColor kGrisIncidencias(0xE0, 0xE0, 0xE0);
// The tomato parcel's incidences: 15/11/24 and 09/11/24 are within seven days of its last
// sampling (15/11/24); 08/11/24 is not.
const QString kIncidencias = QStringLiteral("Incidencias: 15/11/24: Granizo  \u00A6  09/11/24: Golpe de calor  \u00A6  ");

class IncidenciasEnHoja : public IncidenciasMuestreos {
protected:
    frmMain* AbreConIncidencias()
    {
        PreparaBD(kTomate);
        if (HasFatalFailure()) return nullptr;
        for (const auto& [dia, texto] : {std::pair{320, "Granizo"}, {314, "Golpe de calor"}, {313, "Helada"}})
            InsertaOpc(bd, kTomate.prov, kTomate.term, kTomate.parc, kCampania, 2024, dia, "INCID01", "", {texto});
        frmMain* f = Abre(kTomate);
        if (f) {
            f->show();
            QTest::qWait(1);
        }
        return f;
    }
    // The label shows the tomato parcel's two incidences on grey.
    static void VeIncidencias(frmMain* f, const char* via)
    {
        SCOPED_TRACE(via);
        EXPECT_EQ(f->cmbFechas[3]->currentText(), "Nº 005/5 Fecha 15/11/24");
        EXPECT_EQ(f->lblIncidencia->text(), kIncidencias);
        EXPECT_GT(ParteDelColor(f->lblIncidencia, kGrisIncidencias), 0.3);
    }
    // An empty label on the button-face colour, with no grey in it.
    static void SinIncidencias(frmMain* f, const char* via)
    {
        SCOPED_TRACE(via);
        EXPECT_EQ(f->lblIncidencia->text(), "");
        EXPECT_EQ(ParteDelColor(f->lblIncidencia, kGrisIncidencias), 0.0);
    }
};

TEST_F(IncidenciasEnHoja, ElMuestreoMostradoTraeSusIncidenciasPorCualquierCamino)
{
    frmMain* f = AbreConIncidencias();
    ASSERT_NE(f, nullptr);
    // the sheet opens on the parcel's last sampling
    VeIncidencias(f, "al abrir la hoja");

    ClicIzquierdo(f->cmdAtras[3]);
    EXPECT_EQ(f->cmbFechas[3]->currentText(), "Nº 004/5 Fecha 01/11/24");
    SinIncidencias(f, "el muestreo anterior, sin incidencias en su semana");
    ClicIzquierdo(f->cmdAvance[3]);
    VeIncidencias(f, "con >");

    // another sampling type: its list is loaded on its last sampling
    const int otro = Indice("U");
    ASSERT_GT(otro, 0);
    QTest::mouseClick(f->optMuestreo[size_t(otro)], Qt::LeftButton);
    ASSERT_TRUE(f->optMuestreo[size_t(otro)]->isChecked());
    VeIncidencias(f, "al cambiar de tipo de muestreo");

    EligeConRaton(f->cmbFechas[3], "Nº 001/5 Fecha 20/09/24");
    SinIncidencias(f, "en la lista, un muestreo sin incidencias");
    EligeConRaton(f->cmbFechas[3], "Nº 005/5 Fecha 15/11/24");
    VeIncidencias(f, "en la lista");

    QTest::mouseClick(f->chkSoloConMuestr, Qt::LeftButton);
    VeIncidencias(f, "con \"Ver sólo parc. muestreadas\"");
}

TEST_F(IncidenciasEnHoja, OtraParcelaSinIncidenciasNoDejaLaBandaGris)
{
    frmMain* f = AbreConIncidencias();
    ASSERT_NE(f, nullptr);
    // browsed to it, as well as opened on it
    ClicIzquierdo(f->cmdAtras[3]);
    ClicIzquierdo(f->cmdAvance[3]);
    VeIncidencias(f, "con < y >");
    ASSERT_TRUE(IrA(f, kPimiento));
    SinIncidencias(f, "en otra parcela");
}

// "Parcela Asociada" ticked: the label speaks of the associated parcel's record shown, so with no
// associated parcel, or one without incidences, it is empty; unticked, the parcel's own record
// brings its incidences back.
TEST_F(IncidenciasEnHoja, ConLaParcelaAsociadaNoQuedanLasIncidenciasDeLaPropia)
{
    const struct {
        const char* nombre;
        QString referencia;   // the parcel sheet's associated-parcel datum
    } casos[] = {
        {"sin parcela asociada", QString()},
        {"asociada sin incidencias",
         QString(kPimiento.nombre).leftJustified(21) + kPimiento.prov + "-" + kPimiento.term + "-" + kPimiento.parc},
    };
    frmMain* f = AbreConIncidencias();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(mdlVariables::gDatoParcAsociada.isEmpty());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        f->BDDatos.Ejecutar("UPDATE D_PARCELAS SET " + mdlVariables::gDatoParcAsociada + " = " +
                            (c.referencia.isEmpty() ? QString("Null") : "'" + c.referencia + "'") +
                            " WHERE CODIGOPT = '" + kTomate.prov + "-" + kTomate.term + "-" + kTomate.parc + "'");
        ASSERT_TRUE(IrA(f, kTomate));
        VeIncidencias(f, "antes de marcar");
        QTest::mouseClick(f->chkParcAsoc, Qt::LeftButton);
        ASSERT_TRUE(f->chkParcAsoc->isChecked());
        if (c.referencia.isEmpty()) {
            EXPECT_EQ(f->cmbFechasA[3]->currentIndex(), -1);
        }
        SinIncidencias(f, "con la parcela asociada");
        QTest::mouseClick(f->chkParcAsoc, Qt::LeftButton);
        ASSERT_FALSE(f->chkParcAsoc->isChecked());
        VeIncidencias(f, "de vuelta a la propia");
    }
}

}  // namespace
