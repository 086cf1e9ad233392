// The samplings sheet of the main window: the sampling types offered, the layout of each type
// from its definition rows with its warning values and summary-card marks, the choice of a
// type and the associated-parcel switch.
#include <set>

#include <QLayout>

#include "PruebaMuestreos.h"
#include "core/mdlValores.h"
#include "core/ui/Controles.h"
#include "core/ui/ValoresLargos.h"

using namespace mdlVariables;

namespace {

struct FilaDef {
    int n, orden;
    QString desc;
    QVariant aviso;
};
std::vector<FilaDef> Definicion(const QString& tipo)
{
    std::vector<FilaDef> v;
    Recordset rs = gBDAux().AbreStatic("SELECT * FROM X_ELABORADOS WHERE TIPOMUESTREO = '" + tipo +
                                       "' ORDER BY NORDEN");
    for (; !rs.Eof(); rs.MoveNext())
        v.push_back({rs["CODDATO"].toString().right(2).toInt(), rs["NORDEN"].toInt(), rs["DESCDATO"].toString(),
                     rs["VALORAVISO"].Value()});
    return v;
}

using HojaMuestreos = PruebaMuestreos;

// ---------------------------------------------------------------- types offered

TEST_F(HojaMuestreos, TiposOfrecidosEnDosColumnasYEnNegritaLosQueTienenMuestreos)
{
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(gNumTipos.Muestreo, 14);
    ASSERT_EQ(int(f->optMuestreo.size()), 25);
    // fourteen types: two columns of seven, in the order of the table, the rest not offered
    f->show();
    for (int k = 0; k < 3; ++k) QApplication::processEvents();
    for (int i = 1; i <= 24; ++i) {
        SCOPED_TRACE(i);
        QRadioButton* o = f->optMuestreo[i];
        ASSERT_NE(o, nullptr);
        if (i <= 14) {
            const QRadioButton* cabeza = f->optMuestreo[i <= 7 ? 1 : 8];
            EXPECT_EQ(o->x(), cabeza->x());
            if (i != 1 && i != 8) {
                EXPECT_GT(o->y(), f->optMuestreo[i - 1]->y());
            }
            if (i >= 8) {
                EXPECT_NEAR(o->geometry().center().y(), f->optMuestreo[i - 7]->geometry().center().y(), 1);
                EXPECT_GE(o->x(), f->optMuestreo[i - 7]->geometry().right());
            }
            EXPECT_TRUE(o->isEnabled());
            EXPECT_EQ(o->text(), gTiposMuestreo.Valor(1, i));
            // the whole caption shows, a long one on two lines (the sheet fits the smallest screen)
            EXPECT_GE(o->width(), o->sizeHint().width());
            EXPECT_GE(o->height(), o->sizeHint().height());
        } else {
            EXPECT_FALSE(o->isEnabled());
            EXPECT_TRUE(o->text().isEmpty());
            EXPECT_TRUE(o->isHidden());
        }
    }
    auto lineas = [f](const char* tipo) {
        return static_cast<ui::OpcionVariasLineas*>(f->optMuestreo[Indice(tipo)])->Lineas().count('\n') + 1;
    };
    EXPECT_EQ(lineas("D"), 2);   // "Mildiu (Phytophthora infestans, Pseudoperonospora cubensis)"
    EXPECT_EQ(lineas("V"), 1);   // "Virosis"
    // the type's own colour from the 16-colour palette, shown darkened enough to read
    EXPECT_EQ(f->optMuestreo[Indice("A")]->property("colorTipo").value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(f->optMuestreo[Indice("T")]->property("colorTipo").value<QColor>(), QColor(0, 0, 255));
    const QColor rojo = f->optMuestreo[Indice("A")]->palette().color(QPalette::WindowText);
    EXPECT_EQ(rojo.hslHue(), 0);
    EXPECT_GE(ui::Contraste(rojo, f->fraDatos[3]->palette().color(QPalette::Window)), 3.0);
    EXPECT_TRUE(f->optMuestreo[1]->isChecked());
    // the charts stand under the type options
    EXPECT_GE(f->MSChart1[1]->mapTo(f->fraDatos[3], QPoint()).y(),
              f->fraTiposMuestreo->mapTo(f->fraDatos[3], QPoint(0, f->fraTiposMuestreo->height())).y());

    // bold: the types the parcel has samplings of in the campaign
    auto negritas = [f] {
        QStringList l;
        for (int i = 1; i <= gNumTipos.Muestreo; ++i)
            if (f->optMuestreo[i]->font().bold()) l << gTiposMuestreo.Valor(0, i);
        return l;
    };
    EXPECT_EQ(negritas(), QStringList({"F", "B", "U", "G"}));
    ASSERT_TRUE(IrA(f, kPimiento));
    EXPECT_EQ(negritas(), QStringList({"F", "T", "A", "P"}));
}

// ---------------------------------------------------------------- layout of a type

TEST_F(HojaMuestreos, CadaTipoSeMaquetaConSusValoresDeAvisoYMarcas)
{
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(gMaxDatosMuestreo, 8);
    ASSERT_EQ(int(f->txtDElabv.size()), 9);
    // the summary-card selection of the data database
    std::set<QString> marcados;
    {
        Recordset rs = bd.AbreStatic("SELECT CODDATO FROM X_MUESTREOS WHERE SELECC = 1");
        for (; !rs.Eof(); rs.MoveNext()) marcados.insert(rs["CODDATO"].toString());
    }
    ASSERT_FALSE(marcados.empty());
    // a long type, then shorter ones, then a long one again
    for (const QString tipo : {"T", "M", "B", "N", "F"}) {
        SCOPED_TRACE(tipo.toStdString());
        const int i = Indice(tipo);
        f->optMuestreo_Click(i);
        EXPECT_EQ(f->IndTipoMuestreo, i);
        EXPECT_EQ(f->TipoFicha[3], tipo);
        EXPECT_EQ(f->NumDatos[3], gTiposMuestreo.Valor(2, i).toInt());
        EXPECT_EQ(f->lblTipoMuestreo->text(), gTiposMuestreo.Valor(1, i));
        EXPECT_EQ(f->DatoGrafico, 1);
        const auto def = Definicion(tipo);
        ASSERT_EQ(int(def.size()), f->NumDatos[3]);
        ASSERT_EQ(int(gValoresAviso.size()), int(def.size()) + 1);
        const int y0 = f->lblDElab[def.front().n]->y();
        const int paso = f->lblDElab[def[1].n]->y() - y0;
        EXPECT_GE(paso, f->txtDElabv[def.front().n]->height());
        for (const auto& d : def) {
            SCOPED_TRACE(d.n);
            EXPECT_EQ(f->lblDElab[d.n]->text(), " " + d.desc);
            // one row per place in the type's order, the mark in the middle of its row
            EXPECT_EQ(f->lblDElab[d.n]->y(), y0 + paso * (d.orden - 1));
            EXPECT_EQ(f->txtDElabv[d.n]->y(), f->lblDElab[d.n]->y());
            EXPECT_NEAR(f->ImgMarcaDM[d.n]->geometry().center().y(), f->txtDElabv[d.n]->geometry().center().y(), 1);
            EXPECT_GT(f->txtDElabv[d.n]->x(), f->lblDElab[d.n]->geometry().right());
            EXPECT_FALSE(f->txtDElabv[d.n]->isHidden());
            EXPECT_EQ(f->txtDElabv[d.n]->property("TabIndex").toInt(), d.orden);
            EXPECT_FLOAT_EQ(gValoresAviso[size_t(d.n)], d.aviso.isNull() ? 0.0f : d.aviso.toFloat());
            const bool marcado = marcados.count(tipo + QString("%1").arg(d.n, 2, 10, QChar('0'))) > 0;
            EXPECT_EQ(f->ImgMarcaDM[d.n]->property("Tag").toString(), marcado ? "1" : "0");
            EXPECT_EQ(f->ImgMarcaDM[d.n]->pixmap().isNull(), !marcado);
        }
        for (int n = int(def.size()) + 1; n <= gMaxDatosMuestreo; ++n) {
            EXPECT_TRUE(f->txtDElabv[n]->isHidden()) << n;
            EXPECT_TRUE(f->lblDElab[n]->isHidden()) << n;
            EXPECT_TRUE(f->ImgMarcaDM[n]->isHidden()) << n;
            EXPECT_EQ(f->txtDElabv[n]->property("TabIndex").toInt(), -1) << n;
        }
        EXPECT_EQ(f->PrimerDato[3], def.front().n);
    }
    // the comment of a datum is the tool tip of its caption
    f->optMuestreo_Click(Indice("B"));
    EXPECT_EQ(f->lblDElab[2]->toolTip(), "Hoja del tercio superior");
    EXPECT_TRUE(f->lblDElab[3]->toolTip().isEmpty());
}

TEST_F(HojaMuestreos, FilasSaltadasYOcultasSeColocanPorSuOrden)
{
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(gBDAux().Ruta().startsWith(entorno->Carpeta()));
    // rows 1, 2 and 5: the fifth row stands 4 x 240 below the first; the walk runs 1, 2, 5
    gBDAux().Ejecutar("UPDATE X_ELABORADOS SET NORDEN = 5 WHERE CODDATO = 'M03'");
    f->optMuestreo_Click(Indice("M"));
    const int paso = f->txtDElabv[2]->y() - f->txtDElabv[1]->y();
    EXPECT_GT(paso, 0);
    EXPECT_EQ(f->txtDElabv[3]->y() - f->txtDElabv[1]->y(), 4 * paso);
    EXPECT_EQ(f->BuscaSiguienteDato(1, 1), 2);
    EXPECT_EQ(f->BuscaSiguienteDato(1, 2), 3);
    EXPECT_EQ(f->BuscaSiguienteDato(-1, 3), 2);
    EXPECT_EQ(f->BuscaSiguienteDato(1, 3), 0);
    EXPECT_EQ(f->BuscaSiguienteDato(-1, 1), 0);
    // a datum of row 0 is hidden and has no place in the walk
    gBDAux().Ejecutar("UPDATE X_ELABORADOS SET NORDEN = 0 WHERE CODDATO = 'M02'");
    f->optMuestreo_Click(Indice("M"));
    EXPECT_TRUE(f->txtDElabv[2]->isHidden());
    EXPECT_TRUE(f->lblDElab[2]->isHidden());
    EXPECT_TRUE(f->ImgMarcaDM[2]->isHidden());
    EXPECT_EQ(f->txtDElabv[2]->property("TabIndex").toInt(), -1);
    EXPECT_FALSE(f->txtDElabv[3]->isHidden());
    EXPECT_EQ(f->BuscaSiguienteDato(1, 1), 3);
}

TEST_F(HojaMuestreos, NotaFenologicaYGruposDeAlgodonSegunCultivoYTipo)
{
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    const QString completa = "Para cada ESTADO: valor 1 = presencia; valor 2 = Estado + abundante";
    struct Caso {
        QString cultivo;
        QString tipo;
        QString nota;
        bool grupos;
    } casos[] = {
        {"Horticolas", "F", completa, false},
        {"Horticolas", "B", "", false},
        {"Arroz", "F", "Para cada ESTADO: valor 1 = presencia; ", false},
        {"Patata", "F", "", false},
        {"Algodon", "F", "", false},
        {"Algodon", "D", "", true},
        {"Horticolas", "D", "", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.cultivo + " " + c.tipo).toStdString());
        gCultivo = c.cultivo;
        f->SeleccionaTipoMuestreo(Indice(c.tipo));
        EXPECT_EQ(f->lblFenol->text(), c.nota);
        EXPECT_EQ(!f->lblEF[1]->isHidden(), c.grupos);
        EXPECT_EQ(!f->lblEF[2]->isHidden(), c.grupos);
    }
    // the headings stand in rows of their own: over the first state and over the seventh
    gCultivo = "Algodon";
    f->SeleccionaTipoMuestreo(Indice("D"));
    const int paso = f->lblDElab[2]->y() - f->lblDElab[1]->y();
    EXPECT_EQ(f->lblEF[1]->y(), f->lblDElab[1]->y() - paso);
    if (!f->lblDElab[7]->isHidden()) {
        EXPECT_EQ(f->lblEF[2]->y(), f->lblDElab[6]->y() + paso);
        EXPECT_EQ(f->lblDElab[7]->y(), f->lblEF[2]->y() + paso);
    }
    // no heading covers a row
    for (int n = 1; n < int(f->lblDElab.size()); ++n)
        for (int i = 1; i <= 2; ++i) {
            if (!f->lblDElab[n]->isHidden()) {
                EXPECT_FALSE(f->lblEF[i]->geometry().intersects(f->lblDElab[n]->geometry())) << n;
            }
        }
    gCultivo = "Horticolas";
}

// ---------------------------------------------------------------- choosing a type

TEST_F(HojaMuestreos, ElegirTipoDesbloqueadoGuardaElAnteriorYVuelveDesbloqueado)
{
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice("B"));
    ASSERT_EQ(f->cmbFechas[3]->count(), 5);
    const int diaJes = f->RecFichas[3].Valor("DIAJES").toInt();
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    f->txtDElabv[1]->setText("44");
    // by the user's click on the option
    f->optMuestreo[Indice("U")]->click();
    EXPECT_EQ(f->TipoFicha[3], "U");
    EXPECT_TRUE(f->optMuestreo[Indice("U")]->isChecked());
    EXPECT_EQ(f->EstadoBD, 1);
    EXPECT_TRUE(f->txtDElabv[1]->isEnabled());
    EXPECT_FLOAT_EQ(Lee(kTomate, "B", diaJes, 1).toFloat(), 44.0f);
    EXPECT_EQ(f->cmbFechas[3]->count(), 5);
    // the pointer stands beside the first datum's caption
    EXPECT_EQ(f->img1->y(), f->lblDElab[f->PrimerDato[3]]->y());
    f->mnuCerrarBD_Click();
    f->optMuestreo_Click(Indice("B"));
    EXPECT_EQ(f->EstadoBD, -1);
    EXPECT_FALSE(f->txtDElabv[1]->isEnabled());
}

// ---------------------------------------------------------------- associated parcel

TEST_F(HojaMuestreos, CasillaParcelaAsociadaCambiaCajasPorEtiquetas)
{
    frmMain* f = Abre(kPimiento);
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(gDatoParcAsociada.isEmpty());
    f->optMuestreo_Click(Indice("A"));   // five data
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    f->chkParcAsoc->click();
    EXPECT_EQ(f->EstadoBD, -1);   // switching locks and leaves it locked
    EXPECT_FALSE(f->lblParcelaAso->isHidden());
    for (int n = 1; n <= gMaxDatosMuestreo; ++n) {
        EXPECT_TRUE(f->txtDElabv[n]->isHidden()) << n;
        EXPECT_EQ(f->lblDElabA[n]->isHidden(), n > 5) << n;
    }
    EXPECT_FALSE(f->cmbFechasA[3]->isHidden());
    EXPECT_TRUE(f->txtTituloChart->isHidden());
    EXPECT_TRUE(f->MSChart1[1]->isHidden());
    EXPECT_EQ(f->fraDatos[3]->palette().color(QPalette::Window), QColor(255, 192, 192));
    // a type laid out while ticked shows its labels
    f->optMuestreo_Click(Indice("T"));   // eight data
    for (int n = 1; n <= 8; ++n) {
        EXPECT_TRUE(f->txtDElabv[n]->isHidden()) << n;
        EXPECT_FALSE(f->lblDElabA[n]->isHidden()) << n;
    }
    // unticking gives the boxes back
    f->chkParcAsoc->click();
    for (int n = 1; n <= 8; ++n) {
        EXPECT_FALSE(f->txtDElabv[n]->isHidden()) << n;
        EXPECT_TRUE(f->lblDElabA[n]->isHidden()) << n;
    }
    EXPECT_TRUE(f->cmbFechasA[3]->isHidden());
    EXPECT_FALSE(f->txtTituloChart->isHidden());
    EXPECT_TRUE(f->lblParcelaAso->isHidden());
    // unlocking goes back to the parcel's own samplings
    f->chkParcAsoc->click();
    f->mnuAbrirBD_Click();
    EXPECT_FALSE(f->chkParcAsoc->isChecked());
    EXPECT_FALSE(f->txtDElabv[1]->isHidden());
}

TEST_F(HojaMuestreos, ValoresDeLaParcelaAsociada)
{
    frmMain* f = Abre(kPimiento);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice("B"));
    // the associated parcel as the parcel-sheet buttons find it
    f->EstadoParcAso = 1;
    f->CodProvinciaAso = kTomate.prov;
    f->CodTerminoAso = kTomate.term;
    f->CodParcelaAso = kTomate.parc;
    EXPECT_EQ(f->LeeMuestreosAsociada("B"), 5);
    ASSERT_EQ(f->cmbFechasA[3]->count(), 5);
    EXPECT_EQ(f->cmbFechasA[3]->itemText(0), "Nº 001/5 Fecha 20/09/24");
    EXPECT_EQ(f->cmbFechasA[3]->currentIndex(), 4);
    const QVariant v = f->RecMuestreosAso.Valor("DATO2");
    ASSERT_FALSE(v.isNull());
    EXPECT_EQ(f->lblDElabA[2]->text(), mdlFunciones::AlineaNumero(mdlValores::CStrSingle(v.toFloat()), 48));
    Elige(f->cmbFechasA[3], 0);
    EXPECT_EQ(f->lblDElabA[1]->text().trimmed(), "50");
    // a type the associated parcel has no samplings of
    EXPECT_EQ(f->LeeMuestreosAsociada("T"), 0);
    EXPECT_EQ(f->cmbFechasA[3]->count(), 0);
    f->EstadoParcAso = 0;
    EXPECT_EQ(f->LeeMuestreosAsociada("B"), 0);
}

}
