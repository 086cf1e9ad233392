// The parcel search of the main window on the shipped examples of two crops, with a second
// campaign added: a search by the value of a parcel datum (a value holding a quote) over every
// campaign, the choice of a parcel that moves the window and the marking of the found group;
// a cancel that writes nothing; the printing of the data sheets of a found group; the
// replacement of a stored value everywhere (all or nothing) and the conversion of old
// notebook codes to operator codes.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QGroupBox>
#include <QImage>
#include <QPixmap>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

#include "ControlesMuertos.h"
#include "Legibilidad.h"
#include "PruebaVentanaPrincipal.h"
#include "FlechaOrden.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlMuestreos.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"
#include "parcels/frmReemplaza.h"
#include "parcels/frmSelParcela.h"
#include "reports/print/frmImpDParcelas.h"
#include "startup/frmClave.h"

using namespace mdlVariables;

namespace {

QString Q(const QString& v) { return "'" + QString(v).replace("'", "''") + "'"; }

constexpr int kAnio = 2024;
constexpr int kAnterior = 2023;
const QString kValor = "Finca d'Ana";   // the searched value carries a quote

// One crop's example and three of its parcels: the one shown at start, and two others.
struct Ejemplo {
    int num;
    QString cultivo;
    QString prov;
    QString termA, parcA;   // shown at start
    QString termB, parcB;
    QString termC, parcC;
};

const Ejemplo kOlivo{2, "Olivo", "23", "092", "015-00210-01", "009", "008-00066-02", "092", "015-00231-01"};
const Ejemplo kHorticolas{10, "Horticolas", "04", "902", "012-00045-01-001", "902", "013-00102-02-001", "066",
                          "031-00008-01-002"};

class Busqueda : public PruebaVentanaPrincipal {
protected:
    // Copies the example, adds the previous campaign of every parcel, and opens the window
    // on parcel A of the current campaign.
    void Prepara(const Ejemplo& e, const std::function<void(BDatos&)>& cambios = {})
    {
        ej = e;
        ruta = CopiaEjemplo(e.cultivo);
        if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        {
            BDatos bd;
            ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
            Recordset o = bd.AbreStatic("SELECT * FROM D_PARCELAS WHERE ANIO = " + QString::number(kAnio));
            Recordset d = bd.AbreDynamic("SELECT * FROM D_PARCELAS");
            while (!o.Eof()) {
                d.AddNew();
                for (int i = 0; i < o.NumCampos(); ++i) d[i] = o[i].Value();
                d["ANIO"] = kAnterior;
                d.Update();
                o.MoveNext();
            }
            if (cambios) cambios(bd);
            bd.Cerrar();
        }
        f = Abre(e.num);
        ASSERT_NE(f, nullptr);
        gSepDecimal = ",";
        ASSERT_TRUE(IrA(f, e.prov, e.termA, kAnio, e.parcA, Dato(e.termA, e.parcA, kAnio, "DATO1")));
    }
    void TearDown() override
    {
        Impresoras::SinImpresoras(false);
        PruebaVentanaPrincipal::TearDown();
    }

    // A column of a parcel-campaign row as text ("<null>" for Null, "<sin fila>" when missing).
    QString Dato(const QString& term, const QString& parc, int anio, const QString& col)
    {
        Recordset rs = f->BDDatos.AbreStatic("SELECT " + col + " FROM D_PARCELAS WHERE CODPROVINCIA = " + Q(ej.prov) +
                                     " AND CODTERMINO = " + Q(term) + " AND CODPARCELA = " + Q(parc) +
                                     " AND ANIO = " + QString::number(anio));
        if (rs.Eof()) return "<sin fila>";
        const QVariant v = rs.Valor(col);
        return v.isNull() ? QString("<null>") : mdlValores::CStr(v);
    }
    // Parcel-campaigns marked, as "term/parcel/year", sorted.
    QStringList Marcadas()
    {
        QStringList r;
        Recordset rs = f->BDDatos.AbreStatic("SELECT CODTERMINO, CODPARCELA, ANIO FROM D_PARCELAS WHERE MARCA = True");
        while (!rs.Eof()) {
            r << rs.Valor("CODTERMINO").toString() + "/" + rs.Valor("CODPARCELA").toString() + "/" +
                     rs.Valor("ANIO").toString();
            rs.MoveNext();
        }
        r.sort();
        return r;
    }
    long Cuenta(const QString& sql)
    {
        Recordset rs = f->BDDatos.AbreStatic(sql);
        return rs.Eof() ? -1 : rs.Valor("N").toLongLong();
    }
    static QStringList Columna(QTreeWidget* l, int c)
    {
        QStringList r;
        for (int i = 0; i < l->topLevelItemCount(); ++i) r << l->topLevelItem(i)->text(c);
        return r;
    }
    void SinErrores() { EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString(); }

    Ejemplo ej;
    QString ruta;
    frmMain* f = nullptr;
    ui::GuionUI guion;
};

// The value of parcel datum 2 set to a text with a quote in parcel B of both campaigns and in
// parcel C of the previous one; parcel A's current campaign marked beforehand.
void ValorBuscado(BDatos& bd, const Ejemplo& e)
{
    auto pon = [&](const QString& term, const QString& parc, int anio) {
        bd.Ejecutar("UPDATE D_PARCELAS SET DATO2 = " + Q(kValor) + " WHERE CODTERMINO = " + Q(term) +
                    " AND CODPARCELA = " + Q(parc) + " AND ANIO = " + QString::number(anio));
    };
    pon(e.termB, e.parcB, kAnio);
    pon(e.termB, e.parcB, kAnterior);
    pon(e.termC, e.parcC, kAnterior);
    bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = True WHERE CODPARCELA = " + Q(e.parcA) + " AND ANIO = " +
                QString::number(kAnio));
}

class BusquedaPorCultivo : public Busqueda, public ::testing::WithParamInterface<Ejemplo> {};

// Search by a datum value in every campaign and in one, choose a parcel of the previous
// campaign with the group marked: the window moves to it, the found group (and only it) is
// marked and the main window lists the marked parcels only.
TEST_P(BusquedaPorCultivo, BuscaPorValorEligeParcelaYMarcaElGrupo)
{
    const Ejemplo e = GetParam();
    Prepara(e, [&e](BDatos& bd) { ValorBuscado(bd, e); });
    const QString total = e.cultivo == "Horticolas" ? "Parcelas/ciclos encontradas: " : "Parcelas encontradas: ";
    const QString textoB = mdlLeeCombos::TextoParcela(e.parcB, Dato(e.termB, e.parcB, kAnterior, "DATO1"));
    const QString anterior = mdlCampania::NombreCampania(QString::number(kAnterior));
    bool visto = false;
    guion.Ventana("frmSelParcela", [&](QDialog& d) {
        auto& w = static_cast<frmSelParcela&>(d);
        visto = true;
        EXPECT_EQ(w.windowTitle(), "Selección de parcelas");
        w.cmbCiclo->setCurrentIndex(0);   // every cycle
        EXPECT_EQ(ControlesMuertos(&w), QStringList());
        EXPECT_EQ(EtiquetasCortadas(&w), QStringList());
        EXPECT_EQ(EtiquetasSolapadas(&w), QStringList());
        EXPECT_EQ(OpcionesCortadas(&w), QStringList());
        w.cmbDatParc->setCurrentIndex(w.cmbDatParc->findData(2));
        w.cmbAnioC->setCurrentIndex(w.cmbAnioC->findText("TODAS"));
        const int i = w.cmbCriterios->findText(kValor);
        EXPECT_GE(i, 0);
        w.cmbCriterios->setCurrentIndex(i);
        EXPECT_EQ(w.lvwParcelas->topLevelItemCount(), 3);
        EXPECT_EQ(w.lblTotal->text(), total + "3");
        // ordered by campaign: the previous one first
        EXPECT_EQ(Columna(w.lvwParcelas, 3), QStringList({anterior, anterior, mdlCampania::NombreCampania("2024")}));
        EXPECT_EQ(Columna(w.lvwParcelas, 1), QStringList(3, NombreProvincia(e.prov)));
        // the current campaign only
        w.cmbAnioC->setCurrentIndex(w.cmbAnioC->findText(mdlCampania::NombreCampania("2024")));
        EXPECT_EQ(Columna(w.lvwParcelas, 0), QStringList({mdlLeeCombos::TextoParcela(e.parcB, Dato(e.termB, e.parcB, kAnio, "DATO1"))}));
        w.cmbAnioC->setCurrentIndex(w.cmbAnioC->findText("TODAS"));
        // a click on a header sorts: "Parcela" first descending, then ascending; another column
        // ascending, and again descending
        // each under its arrow
        EXPECT_TRUE(SinFlecha(w.lvwParcelas));
        ClicEnCabecera(w.lvwParcelas, 0);
        EXPECT_TRUE(ColumnaEnOrden(w.lvwParcelas, 0, Qt::DescendingOrder));
        EXPECT_TRUE(FilasSiguenLaFlecha(w.lvwParcelas));
        ClicEnCabecera(w.lvwParcelas, 0);
        EXPECT_TRUE(ColumnaEnOrden(w.lvwParcelas, 0, Qt::AscendingOrder));
        EXPECT_TRUE(FilasSiguenLaFlecha(w.lvwParcelas));
        ClicEnCabecera(w.lvwParcelas, 3);
        EXPECT_EQ(Columna(w.lvwParcelas, 3), QStringList({anterior, anterior, mdlCampania::NombreCampania("2024")}));
        ClicEnCabecera(w.lvwParcelas, 3);
        EXPECT_EQ(Columna(w.lvwParcelas, 3), QStringList({mdlCampania::NombreCampania("2024"), anterior, anterior}));
        EXPECT_TRUE(FilasSiguenLaFlecha(w.lvwParcelas));
        // a new search shows its rows in the order it finds them, and no arrow; the next click on
        // the column sorted last turns its order over again
        w.cmbAnioC->setCurrentIndex(w.cmbAnioC->findText(mdlCampania::NombreCampania("2024")));
        w.cmbAnioC->setCurrentIndex(w.cmbAnioC->findText("TODAS"));
        EXPECT_EQ(Columna(w.lvwParcelas, 3), QStringList({anterior, anterior, mdlCampania::NombreCampania("2024")}));
        EXPECT_TRUE(SinFlecha(w.lvwParcelas));
        ClicEnCabecera(w.lvwParcelas, 3);
        EXPECT_EQ(Columna(w.lvwParcelas, 3), QStringList({anterior, anterior, mdlCampania::NombreCampania("2024")}));
        EXPECT_TRUE(FilasSiguenLaFlecha(w.lvwParcelas));
        ClicEnCabecera(w.lvwParcelas, 3);
        EXPECT_EQ(Columna(w.lvwParcelas, 3), QStringList({mdlCampania::NombreCampania("2024"), anterior, anterior}));
        for (int k = 0; k < w.lvwParcelas->topLevelItemCount(); ++k) {
            QTreeWidgetItem* it = w.lvwParcelas->topLevelItem(k);
            if (it->text(0) == textoB && it->text(3) == anterior) w.lvwParcelas->setCurrentItem(it);
        }
        w.chkMarcar->setChecked(true);
        w.cmdAceptar->click();
        return 1;
    });
    f->mnuBuscaParc->trigger();
    ASSERT_TRUE(visto);
    SinErrores();
    EXPECT_EQ(f->CodParcela, e.parcB);
    EXPECT_EQ(f->CodTermino, e.termB);
    EXPECT_EQ(f->Anio, kAnterior);
    QStringList grupo = {e.termB + "/" + e.parcB + "/2023", e.termB + "/" + e.parcB + "/2024",
                         e.termC + "/" + e.parcC + "/2023"};
    grupo.sort();
    EXPECT_EQ(Marcadas(), grupo);
    EXPECT_TRUE(f->chkSoloMarca->isChecked());
    // the tab and the datum chosen are proposed next time
    EXPECT_EQ(GetSetting("Ulvera", e.cultivo, "TipoBusca", ""), "1");
}

// Each parcel found shows the crop's icon before its text: the row, as the list paints it (not
// chosen), holds the icon's colours, where text and ground are black, white and grey.
TEST_P(BusquedaPorCultivo, CadaParcelaHalladaLlevaElIconoDelCultivo)
{
    const Ejemplo e = GetParam();
    Prepara(e, [&e](BDatos& bd) { ValorBuscado(bd, e); });
    QStringList sinIcono;
    int filas = 0;
    guion.Ventana("frmSelParcela", [&](QDialog& d) {
        auto& w = static_cast<frmSelParcela&>(d);
        w.cmbCiclo->setCurrentIndex(0);
        w.cmbDatParc->setCurrentIndex(w.cmbDatParc->findData(2));
        w.cmbAnioC->setCurrentIndex(w.cmbAnioC->findText("TODAS"));
        w.cmbCriterios->setCurrentIndex(w.cmbCriterios->findText(kValor));
        w.resize(w.sizeHint().expandedTo(QSize(800, 500)));
        ui::AplicaDisposicion(&w);
        QTreeWidget* l = w.lvwParcelas;
        l->clearSelection();
        l->setCurrentItem(nullptr);
        filas = l->topLevelItemCount();
        const QImage lista = l->viewport()->grab().toImage();
        for (int i = 0; i < filas; ++i) {
            QTreeWidgetItem* it = l->topLevelItem(i);
            const QRect fila = l->visualItemRect(it).intersected(lista.rect());
            int colores = 0;
            for (int y = fila.top(); y <= fila.bottom(); ++y)
                for (int x = fila.left(); x <= fila.right(); ++x) {
                    const QColor c = lista.pixelColor(x, y);
                    if (c.hsvSaturation() >= 100 && c.value() >= 60) ++colores;
                }
            if (it->icon(0).isNull() || colores < 8)
                sinIcono << QString("%1 (%2 px)").arg(it->text(0)).arg(colores);
        }
        w.cmdCancelar->click();
        return 0;
    });
    f->mnuBuscaParc->trigger();
    SinErrores();
    EXPECT_EQ(filas, 3);
    EXPECT_EQ(sinIcono, QStringList());
}

INSTANTIATE_TEST_SUITE_P(DosCultivos, BusquedaPorCultivo, ::testing::Values(kOlivo, kHorticolas),
                         [](const auto& i) { return i.param.cultivo.toStdString(); });

// An empty list refuses the choice; a cancel with the group box ticked writes no mark and
// leaves the window on its parcel. The toolbar key opens the same search.
TEST_F(Busqueda, CancelarNoEscribeNada)
{
    Prepara(kOlivo, [](BDatos& bd) { ValorBuscado(bd, kOlivo); });
    const QStringList antes = Marcadas();
    guion.MsgBox("No hay Parcela seleccionada");
    guion.Ventana("frmSelParcela", [&](QDialog& d) {
        auto& w = static_cast<frmSelParcela&>(d);
        w.cmbDatParc->setCurrentIndex(w.cmbDatParc->findData(1));   // every parcel has a name
        w.cmdSinDato->click();
        EXPECT_EQ(w.lvwParcelas->topLevelItemCount(), 0);
        w.chkMarcar->setChecked(true);
        w.cmdAceptar->click();                                     // refused: nothing to choose
        w.cmbDatParc->setCurrentIndex(w.cmbDatParc->findData(2));
        w.cmbCriterios->setCurrentIndex(w.cmbCriterios->findText(kValor));
        EXPECT_GT(w.lvwParcelas->topLevelItemCount(), 0);
        w.cmdCancelar->click();
        return 0;
    });
    f->tlbOpciones_ButtonClick("FindParc");
    SinErrores();
    EXPECT_EQ(Marcadas(), antes);
    EXPECT_EQ(f->CodParcela, kOlivo.parcA);
    EXPECT_EQ(f->Anio, kAnio);
    EXPECT_FALSE(f->chkSoloMarca->isChecked());
}

// The window opens on the tab and criteria of the last search and searches at once; a stored
// tab that is none of the three opens the first one, which works. Closing stores the tab.
TEST_F(Busqueda, RecuperaLaUltimaBusqueda)
{
    Prepara(kOlivo);
    struct Caso {
        QString tipo, crit;
        int tab;          // tab shown, from 0
        int filas;        // parcels listed at once
        QString guardado; // tab stored at close
    };
    const Caso casos[] = {{"3", "1", 2, 3, "3"}, {"7", "0", 0, 1, "1"}, {"1", "99", 0, 0, "1"}};
    for (const Caso& c : casos) {
        SaveSetting("Ulvera", "Olivo", "TipoBusca", c.tipo);
        SaveSetting("Ulvera", "Olivo", "CritBusca", c.crit);
        guion.Ventana("frmSelParcela", [&](QDialog& d) {
            auto& w = static_cast<frmSelParcela&>(d);
            EXPECT_EQ(w.TabStrip1->currentIndex(), c.tab) << c.tipo.toStdString();
            EXPECT_EQ(w.lvwParcelas->topLevelItemCount(), c.filas) << c.tipo.toStdString();
            // the first datum (the parcel's name) of every campaign can be searched whatever was stored
            if (c.tab == 0) {
                w.cmbDatParc->setCurrentIndex(0);
                w.cmbAnioC->setCurrentIndex(w.cmbAnioC->findText("TODAS"));
                EXPECT_EQ(w.lvwParcelas->topLevelItemCount(), 2) << c.tipo.toStdString();
            }
            w.cmdCancelar->click();
            return 0;
        });
        f->mnuBuscaParc->trigger();
        EXPECT_EQ(GetSetting("Ulvera", "Olivo", "TipoBusca", ""), c.guardado);
    }
    SinErrores();
}

// "Imprimir ficha..." on the parcel sheet: the province-and-campaign search marks its group,
// whose data are listed with the search description as header and the count as foot; the data
// columns are chosen (the choice kept for the next time) and the list goes to a PDF.
TEST_F(Busqueda, ImprimeLosDatosDelGrupoEnPDF)
{
    Prepara(kHorticolas);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("fichas.pdf");
    Impresoras::SinImpresoras(false);
    ASSERT_TRUE(Impresoras::Elige("PDF"));
    Impresoras::Printer().setArchivoPDF(pdf);
    Impresoras::Printer().BorraTrazos();
    SaveSetting("Ulvera", "Horticolas", "DParcSelImp", QString());
    QString titulo;
    guion.Ventana("frmSelParcela", [&](QDialog& d) {
        auto& w = static_cast<frmSelParcela&>(d);
        EXPECT_TRUE(w.cmdAceptar->isHidden());
        EXPECT_TRUE(w.chkMarcar->isHidden());
        EXPECT_FALSE(w.lblHlpImp->isHidden());
        w.cmbCiclo->setCurrentIndex(0);
        w.TabStrip1->setCurrentIndex(2);
        w.cmbAnios->setCurrentIndex(w.cmbAnios->findText(mdlCampania::NombreCampania("2024")));
        EXPECT_EQ(w.lvwParcelas->topLevelItemCount(), 3);
        titulo = w.TituloBusqueda(3);
        w.cmdImprimir->click();
        return 1;
    });
    QStringList filas;
    int visiblesAntes = 0, visiblesDespues = 0;
    guion.Ventana("frmImpDParcelas", [&](QDialog& d) {
        auto& v = static_cast<frmImpDParcelas&>(d);
        EXPECT_EQ(v.txtCabecera->text(), titulo);
        EXPECT_EQ(v.txtPie->text(), "Parcelas/ciclos encontradas: 3");
        for (int i = 0; i < v.lvwDparcelas->topLevelItemCount(); ++i)
            filas << v.lvwDparcelas->topLevelItem(i)->text(0) + "/" + v.lvwDparcelas->topLevelItem(i)->text(3);
        auto visibles = [&v] {
            int n = 0;
            for (int c = 4; c < v.lvwDparcelas->columnCount(); ++c) n += !v.lvwDparcelas->isColumnHidden(c);
            return n;
        };
        // with no stored choice only the identification is shown among the data
        visiblesAntes = visibles();
        EXPECT_TRUE(v.chkDato[1]->isChecked());
        // choosing the holding's datum widens its column; "Cancelar" after a change keeps the columns
        v.cmdSelDatos->click();
        EXPECT_FALSE(v.fraSelDatos->isHidden());
        v.chkDato[13]->setChecked(true);
        v.cmdAceptarSel->click();
        visiblesDespues = visibles();
        v.cmdSelDatos->click();
        v.chkDato[2]->setChecked(true);
        v.cmdCancelSel->click();
        EXPECT_EQ(visibles(), visiblesDespues);
        // sorting by the first column (already the remembered one) turns it descending
        ClicEnCabecera(v.lvwDparcelas, 0);
        EXPECT_GT(v.lvwDparcelas->topLevelItem(0)->text(0), v.lvwDparcelas->topLevelItem(2)->text(0));
        guion.MsgBox("Documento enviado a la impresora");
        v.cmdImprimir->click();
        // a close request with the panel shown only hides the panel
        v.cmdSelDatos->click();
        v.cmdCancelar->click();
        EXPECT_TRUE(v.fraSelDatos->isHidden());
        EXPECT_EQ(ControlesMuertos(&v).join(", ").toStdString(), "");
        v.cmdCancelar->click();
        return 0;
    });
    guion.Ventana("dlgImpresora", [](QDialog& d) {
        auto& p = static_cast<dlgImpresora&>(d);
        p.cboImpresoras->setCurrentIndex(p.cboImpresoras->findText("PDF"));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(f->mnuImpDatos->isEnabled());
    f->mnuImpDatos->trigger();
    SinErrores();
    EXPECT_EQ(titulo, NombreProvincia("04") + " - " + mdlCampania::NombreCampania("2024") + "     Todos");
    EXPECT_EQ(Marcadas(), QStringList({"066/031-00008-01-002/2024", "902/012-00045-01-001/2024",
                                       "902/013-00102-02-001/2024"}));
    filas.sort();
    const QString camp = mdlCampania::NombreCampania("2024");
    EXPECT_EQ(filas, QStringList({"04-066-031-00008-01-002/" + camp, "04-902-012-00045-01-001/" + camp,
                                  "04-902-013-00102-02-001/" + camp}));
    EXPECT_EQ(visiblesAntes, 1);
    EXPECT_EQ(visiblesDespues, 2);
    // the ticks at closing are kept, the cancelled one included
    const QString eleccion = GetSetting("Ulvera", "Horticolas", "DParcSelImp");
    EXPECT_EQ(eleccion.left(13), "1100000000001");
    ASSERT_TRUE(QFileInfo(pdf).exists());
    QStringList textos;
    for (const auto& t : Impresoras::Printer().Trazos())
        if (t.tipo == Superficie::Trazo::Texto) textos << t.texto.trimmed();
    EXPECT_TRUE(textos.contains(titulo)) << textos.join(" | ").toStdString();
    EXPECT_TRUE(textos.contains("Parcelas/ciclos encontradas: 3"));
    for (const QString& parc : {kHorticolas.parcA, kHorticolas.parcB, kHorticolas.parcC}) {
        const bool nombrada =
            std::any_of(textos.begin(), textos.end(), [&](const QString& t) { return t.contains(parc.left(7)); });
        EXPECT_TRUE(nombrada) << parc.toStdString();
    }
}

// The sheet print serves only the sheets that have a printout (parcels, operations, the samplings
// sheet's summary record card, applications).
TEST_F(Busqueda, ImprimirFichaSoloEnLasFichasConImpresion)
{
    Prepara(kOlivo);
    const bool esperado[] = {false, true, true, true, false, true};
    for (int t = 1; t <= f->tbsDatos->NumTabs(); ++t) {
        f->tbsDatos->Selecciona(t);
        const bool activo = f->FichaActual >= 1 && f->FichaActual <= 5 && esperado[f->FichaActual];
        EXPECT_EQ(f->mnuImpDatos->isEnabled(), activo) << "ficha " << f->FichaActual;
        EXPECT_EQ(f->BotonToolbar("Imprimir")->isEnabled(), activo) << "ficha " << f->FichaActual;
    }
}

// ---------------------------------------------------------------- replacement of values

struct CasoReemplazo {
    const char* nombre;
    QString buscar, reemplazo;
    QString mensaje;          // the closing message
    int resultado;
    bool cambia;              // the data changed
    bool agendaDuplicada;     // an agenda card already holds the replacement (the last step fails)
};

class Reemplazo : public Busqueda, public ::testing::WithParamInterface<CasoReemplazo> {};

// Kind 1 (parcel datum): the value changes in every parcel datum of every campaign, in the
// notebook header fields fed from parcel data and in the agenda codes, or nowhere at all.
TEST_P(Reemplazo, ReemplazaEnTodasLasParcelasONada)
{
    const CasoReemplazo c = GetParam();
    Prepara(kHorticolas, [&c](BDatos& bd) {
        bd.Ejecutar("INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1) VALUES (" + Q(c.buscar) + ", 1, 'Explotación')");
        if (c.agendaDuplicada)
            bd.Ejecutar("INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1) VALUES (" + Q(c.reemplazo) + ", 1, 'Otra')");
    });
    const QString enParcelas = "SELECT COUNT(*) AS N FROM D_PARCELAS WHERE DATO13 = ";
    const long filas = Cuenta(enParcelas + Q(c.buscar));
    ASSERT_EQ(filas, 6);   // three parcels, two campaigns
    const long cuadernos = Cuenta("SELECT COUNT(*) AS N FROM D_CUADERNOS WHERE DATO3 = " + Q(c.buscar));
    ASSERT_EQ(cuadernos, 1);
    if (c.buscar == c.reemplazo) guion.MsgBox("Los textos a buscar y reemplazar son iguales");
    if (!c.mensaje.isEmpty()) guion.MsgBox(c.mensaje);
    guion.Ventana("frmReemplaza", [&](QDialog& d) {
        auto& w = static_cast<frmReemplaza&>(d);
        EXPECT_EQ(w.lblOperacion->text(), "DATO PARCELA");
        EXPECT_EQ(EtiquetasCortadas(&w), QStringList());
        EXPECT_EQ(EtiquetasSolapadas(&w), QStringList());
        EXPECT_EQ(w.lblDato->text(), "Explotación");
        EXPECT_EQ(w.txtReemplaza->text(), c.buscar);
        w.txtReemplaza->setText(c.reemplazo);
        w.cmdReemplazar->click();
        if (w.isVisible() || c.buscar == c.reemplazo) w.cmdSalir->click();
        return 0;
    });
    frmReemplaza r(f);
    r.BD = &f->BDDatos;
    short tipo = 1, dato = 13, analisis = 0;
    QString opc = "P13", buscar = c.buscar;
    EXPECT_EQ(r.Mostrar(tipo, opc, dato, analisis, buscar), c.resultado);
    SinErrores();
    EXPECT_EQ(buscar, c.resultado == 1 ? c.reemplazo : c.buscar);
    const QString queda = c.cambia ? c.reemplazo : c.buscar;
    EXPECT_EQ(Cuenta(enParcelas + Q(queda)), filas);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) AS N FROM D_CUADERNOS WHERE DATO3 = " + Q(queda)), cuadernos);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) AS N FROM D_AGENDA WHERE TIPODATO = 1 AND CODIGO = " + Q(queda)), 1);
    if (c.agendaDuplicada) {
        EXPECT_EQ(Cuenta("SELECT COUNT(*) AS N FROM D_AGENDA WHERE TIPODATO = 1 AND CODIGO = " + Q(c.reemplazo)), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Reemplazo,
    ::testing::Values(
        CasoReemplazo{"ConComilla", "Invernaderos San Agustín", "Invernaderos d'Agustín", "Operación de reemplazar terminada",
                      1, true, false},
        CasoReemplazo{"SoloMayusculas", "Invernaderos San Agustín", "INVERNADEROS SAN AGUSTÍN",
                      "Operación de reemplazar terminada", 1, true, false},
        CasoReemplazo{"TextosIguales", "Invernaderos San Agustín", "Invernaderos San Agustín", "", 0, false, false},
        CasoReemplazo{"FalloDejaTodoComoEstaba", "Invernaderos San Agustín", "Invernaderos Nuevos",
                      "Se produjeron Errores en Operación de reemplazar", 0, false, true}),
    [](const auto& i) { return std::string(i.param.nombre); });

// Kinds 2 and 5: every data column of every operation type; kind 2 also the agenda codes,
// kind 5 never. An empty search text shows nothing.
TEST_F(Busqueda, ReemplazaDatosDeOperacion)
{
    Prepara(kHorticolas, [](BDatos& bd) {
        bd.Ejecutar("INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1) VALUES ('Tractor de ruedas', 9, 'x')");
        bd.Ejecutar("UPDATE D_OPC SET DATO7 = 'Tractor de ruedas' WHERE TIPOMUESTREO <> 'LABOREO'");
    });
    const QString enOpc = "SELECT COUNT(*) AS N FROM D_OPC WHERE DATO5 = %1 OR DATO7 = %1";
    const long antes = Cuenta(enOpc.arg(Q("Tractor de ruedas")));
    ASSERT_GT(antes, 1);
    QString nuevo;
    guion.Ventana("frmReemplaza", [&](QDialog& d) {
        auto& w = static_cast<frmReemplaza&>(d);
        EXPECT_EQ(w.lblOperacion->text(), gTiposOpc.Valor(1, mdlMuestreos::IndiceOpc("LABOREO")));
        w.txtReemplaza->setText(nuevo);
        w.cmdReemplazar->click();
        return 0;
    });
    for (short tipo : {short(5), short(2)}) {
        const QString viejo = tipo == 5 ? "Tractor de ruedas" : "Tractor (ruedas)";
        nuevo = tipo == 5 ? "Tractor (ruedas)" : "Tractor d'ruedas";
        guion.MsgBox("Operación de reemplazar terminada");
        frmReemplaza r(f);
        r.BD = &f->BDDatos;
        short dato = 5, analisis = 0;
        QString opc = "LABOREO", buscar = viejo;
        EXPECT_EQ(r.Mostrar(tipo, opc, dato, analisis, buscar), 1);
        EXPECT_EQ(Cuenta(enOpc.arg(Q(nuevo))), antes);
        EXPECT_EQ(Cuenta(enOpc.arg(Q(viejo))), 0);
    }
    // kind 5 left the agenda alone; kind 2 then found no card with its text either
    EXPECT_EQ(Cuenta("SELECT COUNT(*) AS N FROM D_AGENDA WHERE CODIGO = 'Tractor de ruedas'"), 1);
    frmReemplaza r(f);
    r.BD = &f->BDDatos;
    short tipo = 2, dato = 4, analisis = 0;
    QString opc = "LABOREO", vacio;
    EXPECT_EQ(r.Mostrar(tipo, opc, dato, analisis, vacio), 0);
    SinErrores();
}

// ---------------------------------------------------------------- old notebook codes

// From the tools menu: the old codes of one grouping become codes of the chosen operator; the
// notebook rows take the operator's data, the parcels that named an old code name the new one
// and the operator; a second old code that would give the same new code is left and reported.
TEST_F(Busqueda, CodigosAntiguosPasanAlOperador)
{
    Prepara(kHorticolas, [](BDatos& bd) {
        auto cuaderno = [&bd](const QString& codigo) {
            bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO1, DATO2, DATO4, DATO5, DATO6, DATO8, DATO9) VALUES (" +
                        Q(codigo) + ", 2024, 'AP', 'Si', 'viejo', 'Titular d''Antes', 'x', 'y', 'z')");
        };
        cuaderno("AP-24-000001-0456");
        cuaderno("AP-24-000001-0456B");
        bd.Ejecutar("UPDATE D_PARCELAS SET DATO12 = 'antiguo' WHERE CODPARCELA = " + Q(kHorticolas.parcB));
        bd.Ejecutar("UPDATE D_PARCELAS SET DATO17 = 'AP-24-000001-0456' WHERE CODPARCELA = " +
                    Q(kHorticolas.parcB) + " AND ANIO = 2024");
    });
    ASSERT_EQ(gNumDatoCuaderno, 17);
    ASSERT_EQ(gNumDatoOperador, 12);
    const QString nuevo = "01/04-00470-24-0456";
    guion.MsgBox("Algunos Cuadernos no se pudieron actualizar porque ya se han creado cuadernos con ese código");
    bool visto = false;
    guion.Ventana("frmReemplaza", [&](QDialog& d) {
        auto& w = static_cast<frmReemplaza&>(d);
        visto = true;
        EXPECT_EQ(w.windowTitle(), " Actualizar... ");
        EXPECT_EQ(Items(w.cmbAnios), QStringList({mdlCampania::NombreCampania("2024")}));
        EXPECT_EQ(Items(w.cmbAPI), QStringList({"AP-24-000001"}));
        EXPECT_TRUE(w.cmbOPI->currentText().startsWith("01/04-00470"));
        EXPECT_EQ(w.lblHlpReplace->text(), "ejemplo:  AP-24-000001-XXXX-EC ---> 01/04-00470-XXXX");
        EXPECT_EQ(ControlesMuertos(&w), QStringList());
        EXPECT_EQ(EtiquetasCortadas(&w), QStringList());
        EXPECT_EQ(EtiquetasSolapadas(&w), QStringList());
        EXPECT_EQ(OpcionesCortadas(&w), QStringList());
        w.cmdReemplazar->click();
        // the skipped notebook keeps the grouping listed
        EXPECT_EQ(Items(w.cmbAPI), QStringList({"AP-24-000001"}));
        w.cmdSalir->click();
        return 0;
    });
    ASSERT_TRUE(f->mnuActCodigoAPI->isEnabled());
    f->mnuActCodigoAPI->trigger();
    ASSERT_TRUE(visto);
    SinErrores();
    Recordset rs = f->BDDatos.AbreStatic("SELECT * FROM D_CUADERNOS WHERE CODIGO = " + Q(nuevo));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Valor("DATO1").toString(), "01/04-00470");
    EXPECT_EQ(rs.Valor("DATO2").toString(), "NO");
    EXPECT_EQ(rs.Valor("DATO4").toString(), "Titular d'Antes");
    EXPECT_TRUE(rs.Valor("DATO5").isNull());
    EXPECT_TRUE(rs.Valor("DATO6").isNull());
    EXPECT_EQ(rs.Valor("DATO8").toString(), "Certificación Agroalimentaria Andaluza");
    EXPECT_TRUE(rs.Valor("DATO9").isNull());
    EXPECT_EQ(Cuenta("SELECT COUNT(*) AS N FROM D_CUADERNOS WHERE CODIGO = 'AP-24-000001-0456B'"), 1);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) AS N FROM D_CUADERNOS WHERE CODIGO = 'AP-24-000001-0456'"), 0);
    EXPECT_EQ(Dato(kHorticolas.termB, kHorticolas.parcB, 2024, "DATO17"), nuevo);
    EXPECT_EQ(Dato(kHorticolas.termB, kHorticolas.parcB, 2024, "DATO12"), "01/04-00470");
    // the parcels of other notebooks keep theirs
    EXPECT_EQ(Dato(kHorticolas.termB, kHorticolas.parcB, 2023, "DATO12"), "antiguo");
    EXPECT_EQ(Dato(kHorticolas.termB, kHorticolas.parcB, 2023, "DATO17"), "01/04-00470-24-0001");
}

// On a database with an edit password, the conversion asks for it before its window opens: refused,
// no window shows and no notebook or parcel changes; given, the window opens and converts.
class CodigosConClave : public Busqueda, public ::testing::WithParamInterface<bool> {};

TEST_P(CodigosConClave, CodigosAntiguosPidenLaContraseniaAntes)
{
    const bool daLaClave = GetParam();
    Prepara(kHorticolas, [](BDatos& bd) {
        bd.Ejecutar("UPDATE 0VERSION SET CLAVE = 'abc'");
        bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO1, DATO5) VALUES "
                    "('AP-24-000001-0456', 2024, 'AP', 'Titular')");
        bd.Ejecutar("UPDATE D_PARCELAS SET DATO17 = 'AP-24-000001-0456' WHERE CODPARCELA = " + Q(kHorticolas.parcB) +
                    " AND ANIO = 2024");
    });
    QStringList orden;
    guion.Ventana("frmClave", [&](QDialog& d) {
        auto& w = static_cast<frmClave&>(d);
        orden << "clave";
        w.show();
        if (daLaClave) {
            QTest::keyClicks(w.txtCodigo[0], "abc");
            QTest::mouseClick(w.cmdAceptar, Qt::LeftButton);
        } else {
            QTest::mouseClick(w.cmdCancelar, Qt::LeftButton);
        }
        return d.result();
    });
    guion.Ventana("frmReemplaza", [&](QDialog& d) {
        auto& w = static_cast<frmReemplaza&>(d);
        orden << "ventana";
        w.show();
        guion.MsgBox("Terminado");
        QTest::mouseClick(w.cmdReemplazar, Qt::LeftButton);
        return d.result();
    });
    f->mnuActCodigoAPI->trigger();
    SinErrores();
    const long viejos = Cuenta("SELECT COUNT(*) AS N FROM D_CUADERNOS WHERE CODIGO = 'AP-24-000001-0456'");
    const QString cuaderno = Dato(kHorticolas.termB, kHorticolas.parcB, 2024, "DATO17");
    if (daLaClave) {
        EXPECT_EQ(orden, QStringList({"clave", "ventana"}));
        EXPECT_EQ(viejos, 0);
        EXPECT_EQ(cuaderno, "01/04-00470-24-0456");
    } else {
        EXPECT_EQ(orden, QStringList({"clave"}));
        EXPECT_EQ(viejos, 1);
        EXPECT_EQ(cuaderno, "AP-24-000001-0456");
    }
}

INSTANTIATE_TEST_SUITE_P(Clave, CodigosConClave, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Dada" : "Cancelada"; });

// Without old-form notebooks the user is told so and no window shows.
TEST_F(Busqueda, SinCodigosAntiguosLoDice)
{
    Prepara(kOlivo);
    guion.MsgBox("No se encuentran Cuadernos con el código antiguo posteriores a la campaña 2003-04");
    f->mnuActCodigoAPI->trigger();
    SinErrores();
}

}  // namespace
