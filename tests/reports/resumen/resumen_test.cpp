// The periodic reports window reached from the main window on shipped examples: the sampling
// data and operations tabs computed over the whole campaign and every parcel on a small set of
// records put into the example, then printed to a PDF and copied to a spreadsheet.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "Disposicion.h"
#include "charts/graf2/GraficaControl.h"
#include "charts/graf2/frmGraf2.h"
#include "charts/graf2/frmGraf2Prop.h"
#include "TecleoSeguido.h"
#include "core/ui/NotaCasilla.h"
#include "ContadorTecleado.h"
#include "ControlesMuertos.h"
#include "Legibilidad.h"
#include "PalabrasPDF.h"
#include "PruebaVentanaPrincipal.h"
#include "FlechaOrden.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/print/mdlStdModuloImpresion.h"
#include "core/ui/Prompts.h"
#include "applications/frmVistaPrevImp.h"
#include "exchange/window/frmExpImp.h"
#include "mainwindow/shell/frmMain.h"
#include "reports/frmResumen.h"
#include "startup/mdlPerfilCultivo.h"

using namespace mdlVariables;

namespace {

struct ParcelaFix {
    QString prov, term, parc;
};

// Cells of the first sheet of an .xlsx: reference -> text or number as written.
QMap<QString, QString> Celdas(const QString& xlsx)
{
    auto ejecuta = [](const QStringList& args) {
        QProcess p;
        p.start("unzip", args);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString hoja = ejecuta({"-p", xlsx, "xl/worksheets/sheet1.xml"});
    const QString compartidas = ejecuta({"-p", xlsx, "xl/sharedStrings.xml"});
    QStringList cadenas;
    static const QRegularExpression reSi(R"re(<si><t[^>]*>([^<]*)</t></si>)re");
    for (auto it = reSi.globalMatch(compartidas); it.hasNext();) cadenas << it.next().captured(1);
    QMap<QString, QString> r;
    static const QRegularExpression reC(R"re(<c r="([A-Z]+\d+)"([^>]*)><v>([^<]*)</v></c>)re");
    for (auto it = reC.globalMatch(hoja); it.hasNext();) {
        const auto m = it.next();
        r[m.captured(1)] = m.captured(2).contains("t=\"s\"") ? cadenas.value(m.captured(3).toInt()) : m.captured(3);
    }
    return r;
}

// A row of a list as its cells, trimmed.
QStringList Fila(QTreeWidget* l, int i)
{
    QStringList r;
    for (int c = 0; c < l->columnCount(); ++c) r << l->topLevelItem(i)->text(c).trimmed();
    return r;
}
int BuscaFila(QTreeWidget* l, const QString& texto, const QString& col1 = QString())
{
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        if (l->topLevelItem(i)->text(0) == texto && (col1.isNull() || l->topLevelItem(i)->text(1) == col1)) return i;
    return -1;
}

// A click of the mouse on a column header of the list.
void ClicCabecera(QTreeWidget* l, int c)
{
    QHeaderView* cab = l->header();
    const QPointF punto(cab->sectionViewportPosition(c) + cab->sectionSize(c) / 2, cab->height() / 2);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, punto, cab->viewport()->mapToGlobal(punto), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cab->viewport(), &e);
    }
}

class Resumen : public PruebaVentanaPrincipal, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override
    {
        Impresoras::SinImpresoras(false);
        mdlStdModulo::FijaAbridorDocumentos({});
        PruebaVentanaPrincipal::TearDown();
    }

    // Opens the crop's example on the main window and fixes the records the reports read:
    // the labour operations and the samplings of the second sampling type of the campaign
    // shown are replaced by the test's own on its first two parcels.
    void Prepara()
    {
        const QString cultivo = QString::fromLatin1(GetParam());
        ruta = CopiaEjemplo(cultivo);
        if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        f = Abre(mdlPerfilCultivo::NumeroCultivo(cultivo));
        ASSERT_NE(f, nullptr);
        anio = f->Anio;
        ASSERT_GT(anio, 0);
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        for (const QString& fila : FilasDe(bd, "SELECT CODPROVINCIA, CODTERMINO, CODPARCELA FROM D_PARCELAS WHERE ANIO = " +
                                                   QString::number(anio) + " AND CODTERMINO NOT LIKE '-*' ORDER BY CODIGOPT")) {
            const QStringList c = fila.split('|');
            parcelas << ParcelaFix{c[0], c[1], c[2]};
        }
        ASSERT_GE(parcelas.size(), 2);
        bd.Ejecutar("DELETE FROM D_OPC WHERE TIPOMUESTREO = 'LABOREO'");
        const ParcelaFix &a = parcelas[0], &b = parcelas[1];
        // Grada twice on day 1 of A (one operation), on day 4 of A and on day 1 of B; Subsolado
        // on day 10 of A; a labour without value never counts
        Labor(a, 0, "1", "Grada", "Cultivador");
        Labor(a, 0, "2", "Grada", "Cultivador");
        Labor(a, 3, "3", "Grada", "Cultivador");
        Labor(b, 0, "4", "Grada", "Vertedera");
        Labor(a, 9, "5", "Subsolado", "Subsolador");
        Labor(b, 9, "6", "", "Rulo");
    }

    // The only parcel group of the campaign, "Grupo prueba", made of the first two parcels, and
    // the only plant-protection records: the aphid treated on days 0 and 4 of the first parcel.
    void GrupoConPulgon()
    {
        const QString y = QString::number(anio);
        bd.Ejecutar("DELETE FROM D_OPC WHERE TIPOMUESTREO LIKE 'TRATFP*'");
        bd.Ejecutar("DELETE FROM B_MEDIAS2");
        bd.Ejecutar("DELETE FROM X_MEDIAS2");
        bd.Ejecutar("INSERT INTO B_MEDIAS2 (CODMEDIA, DESCMEDIA, CODPROVINCIA, ANIO) VALUES ('GP1', 'Grupo prueba', "
                    "'-1', " + y + ")");
        for (const ParcelaFix& p : parcelas.mid(0, 2))
            bd.Ejecutar("INSERT INTO X_MEDIAS2 (CODMEDIA, CODIGOPT, ANIO) VALUES ('GP1', " + mdlSQL::Texto(pt(p)) +
                        ", " + y + ")");
        const ParcelaFix& a = parcelas[0];
        for (int k : {0, 4}) {
            QStringList datos(30);
            datos[3] = "Pirimicarb";
            datos[8] = "Pulgón";
            InsertaOpc(bd, a.prov, a.term, a.parc, anio, anio, Dia(k).dayOfYear(), "TRATFP1", "1", datos);
        }
    }
    static QString pt(const ParcelaFix& p) { return p.prov + "-" + p.term + "-" + p.parc; }

    // Day k of December of the campaign year: inside the campaign whatever its start day.
    QDate Dia(int k) const { return QDate(anio, 12, 1).addDays(k); }

    void Labor(const ParcelaFix& p, int k, const QString& clave, const QString& labor, const QString& apero)
    {
        // the labour is datum 1; the implement is the datum captioned "Apero"
        QStringList datos(30);
        datos[0] = labor;
        datos[DatoApero() - 1] = apero;
        InsertaOpc(bd, p.prov, p.term, p.parc, anio, anio, Dia(k).dayOfYear(), "LABOREO", clave, datos);
    }
    int DatoApero()
    {
        if (apero_ == 0)
            apero_ = FilasDe(gBDAux(), "SELECT CODDATO FROM X_OPC WHERE TIPOMUESTREO = 'LABOREO' AND DESCDATO = 'Apero'")
                         .value(0)
                         .toInt();
        return apero_;
    }

    // Samplings of one type: datum n takes 3, 0, nothing and -1 on A and 5 and 0 on B.
    void Muestreos(const QString& letra, int n)
    {
        bd.Ejecutar("DELETE FROM D_MUESTREOS WHERE TIPOMUESTREO = " + mdlSQL::Texto(letra));
        const struct {
            int parcela, dia;
            QString valor;
        } filas[] = {{0, 0, "3"}, {0, 1, "0"}, {0, 2, "Null"}, {0, 3, "-1"}, {1, 0, "5"}, {1, 1, "0"}};
        for (const auto& m : filas) {
            const ParcelaFix& p = parcelas[m.parcela];
            const auto c = mdlCampania::ColumnasDeDia(Dia(m.dia).dayOfYear(), anio, anio);
            bd.Ejecutar("INSERT INTO D_MUESTREOS (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, ANIO, DIAJUL, "
                        "DIAJES, DIAJUT, DIAORD, DIAOR2, TIPOMUESTREO, DATO" +
                        QString::number(n) + ") VALUES (" + mdlSQL::Texto(p.prov) + ", " + mdlSQL::Texto(p.term) + ", " +
                        mdlSQL::Texto(p.parc) + ", " + mdlSQL::Texto(p.prov + "-" + p.term + "-" + p.parc) + ", " +
                        QString::number(anio) + ", " + QString::number(anio) + ", " + QString::number(c.DIAJUL) + ", " +
                        QString::number(c.DIAJES) + ", " + QString::number(c.DIAJUT) + ", " + QString::number(c.DIAORD) +
                        ", " + QString::number(c.DIAOR2) + ", " + mdlSQL::Texto(letra) + ", " + m.valor + ")");
        }
    }

    int ParcelasCampania()
    {
        return FilasDe(bd, "SELECT CODIGOPT FROM D_PARCELAS WHERE ANIO = " + QString::number(anio) +
                               " AND CODTERMINO NOT LIKE '-*'")
            .size();
    }

    // Every parcel of the campaign: all provinces, the whole province.
    static void TodasLasParcelas(frmResumen& v)
    {
        if (!v.optCriterio[1]->isChecked()) {
            v.optCriterio[1]->setChecked(true);
            v.optCriterio_Click(1);
        }
        Elige(v.cmbProvincias, v.cmbProvincias->findText(" ~ REGIONAL"));
        ASSERT_EQ(v.cmbTerminos->currentText(), " ~ PROVINCIAL");
    }

    // Prints to a PDF from now on; the printer dialog answers with it, in portrait or landscape.
    void ImprimeEnPDF(const QString& nombre, bool horizontal = false)
    {
        pdf = dir.filePath(nombre);
        Impresoras::SinImpresoras(false);
        ASSERT_TRUE(Impresoras::Elige("PDF"));
        Impresoras::Printer().setArchivoPDF(pdf);
        Impresoras::Printer().BorraTrazos();
        guion.Ventana("dlgImpresora", [horizontal](QDialog& d) {
            auto& p = static_cast<dlgImpresora&>(d);
            p.cboImpresoras->setCurrentIndex(p.cboImpresoras->findText("PDF"));
            (horizontal ? p.optHorizontal : p.optVertical)->setChecked(true);
            return int(QDialog::Accepted);
        });
    }
    static QStringList PalabrasDe(const QString& pdf)
    {
        QStringList r;
        for (const auto& p : PalabrasPDF(pdf)) r << p.texto;
        return r;
    }
    // The spreadsheet the export wrote (the desktop's opening is caught).
    QString Exporta(frmResumen& v)
    {
        QString hoja;
        mdlStdModulo::FijaAbridorDocumentos([&](const QUrl& u) {
            hoja = u.toLocalFile();
            return true;
        });
        guion.Espera("Guardar", "", dir.filePath("resumen.xlsx"));
        v.cmdExpExc->click();
        return hoja;
    }
    void SinErrores() { EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString(); }
    // Opens the reports window from the main window and runs 'cuerpo' in it (its failures end
    // it); the window must have opened and shown no unexpected prompt.
    void EnResumen(const std::function<void(frmResumen&)>& cuerpo)
    {
        bool abierta = false;
        guion.Ventana("frmResumen", [&](QDialog& d) {
            abierta = true;
            cuerpo(static_cast<frmResumen&>(d));
            return 0;
        });
        f->mnuResumenes->trigger();
        EXPECT_TRUE(abierta);
        SinErrores();
    }

    ui::GuionUI guion;
    frmMain* f = nullptr;
    BDatos bd;
    QString ruta;
    int anio = 0;
    int apero_ = 0;
    QList<ParcelaFix> parcelas;
    QTemporaryDir dir;
    QString pdf;
};

// Operations of the labour type over the whole campaign on every parcel: counts, shares,
// operations per parcel and mean date worked out by hand; the small group folded into "~Resto";
// the implement as second datum; printed, sent to PDF and copied to a spreadsheet with the same
// figures; no scratch table left and the records untouched.
TEST_P(Resumen, OperacionesDeLaCampania)
{
    Prepara();
    const auto opcAntes = FilasOrdenadasDe(bd, "SELECT * FROM D_OPC");
    const int n = ParcelasCampania();
    auto porParcela = [n](int cuenta) { return QString::number(double(cuenta) / n, 'f', 3).replace('.', ','); };
    auto fecha = [](const QDate& d) { return d.toString("yyyy/'Mes: 'MM' - Dia: 'dd"); };
    bool abierta = false;
    // the window's handling, run while it is open (its failures end it)
    auto cuerpo = [&](frmResumen& v) {
        EXPECT_EQ(v.windowTitle(), "Ulvera: Informes periódicos");
        // it opens on the operations tab
        EXPECT_EQ(v.Pestania(), 2);
        EXPECT_EQ(v.tbs1->currentIndex(), 1);
        EXPECT_FALSE(v.lvwDatos[2]->isHidden());
        EXPECT_TRUE(v.lvwDatos[1]->isHidden());
        EXPECT_EQ(v.lblTotDias->text(),
                  "Total: " + QString::number(v.DTP[1]->date().daysTo(v.DTP[2]->date()) + 1) + " dias");
        TodasLasParcelas(v);
        EXPECT_EQ(v.NumParcelas, n);
        int laboreo = -1;
        for (int i = 0; i < v.cmbOpc->count(); ++i)
            if (gTiposOpc.Valor(0, v.cmbOpc->itemData(i).toInt()) == "LABOREO") laboreo = i;
        ASSERT_GE(laboreo, 0);
        Elige(v.cmbOpc, laboreo);
        EXPECT_EQ(v.TipoOpc, "LABOREO");
        EXPECT_EQ(v.txtNoParc->text(), "2 parcelas con " + v.cmbOpc->currentText());
        EXPECT_EQ(v.cmbDatOpc[1]->currentText(), "Labor");
        EXPECT_EQ(Items(v.cmbValor), QStringList({"TODO", "Grada", "Subsolado"}));
        EXPECT_EQ(ControlesMuertos(&v).join(", ").toStdString(), "");

        v.Boton("Calcular")->trigger();
        QTreeWidget* l = v.lvwDatos[2];
        ASSERT_EQ(l->topLevelItemCount(), 2);
        EXPECT_EQ(l->headerItem()->text(0), "Labor");
        EXPECT_EQ(l->columnWidth(1), 0);
        int g = BuscaFila(l, "Grada"), s = BuscaFila(l, "Subsolado");
        ASSERT_GE(g, 0);
        ASSERT_GE(s, 0);
        // Grada: days 1 and 4 of A, day 1 of B, mean day 2
        EXPECT_EQ(Fila(l, g), QStringList({"Grada", "", "3", "75,00", porParcela(3), fecha(Dia(1))}));
        EXPECT_EQ(Fila(l, s), QStringList({"Subsolado", "", "1", "25,00", porParcela(1), fecha(Dia(9))}));
        // the first click on the first header turns the list descending, the next ascending
        ClicEnCabecera(l, 0);
        EXPECT_EQ(TextosDeColumna(l, 0), QStringList({"Subsolado", "Grada"}));
        ClicEnCabecera(l, 0);
        EXPECT_EQ(TextosDeColumna(l, 0), QStringList({"Grada", "Subsolado"}));
        g = BuscaFila(l, "Grada");
        s = BuscaFila(l, "Subsolado");
        // every row bears the picture of the operation type, the main window's own
        ASSERT_EQ(v.imgOpc.size(), f->imglOpc.size());
        const int icono = mdlValores::CInt(QVariant(gTiposOpc.Valor(7, v.cmbOpc->currentData().toInt())));
        ASSERT_GE(icono, 1);
        ASSERT_LE(icono, int(f->imglOpc.size()));
        const QImage tipo = f->imglOpc[size_t(icono - 1)].convertToFormat(QImage::Format_ARGB32);
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            const QIcon ic = l->topLevelItem(i)->icon(0);
            ASSERT_FALSE(ic.isNull()) << i;
            EXPECT_EQ(ic.pixmap(tipo.size()).toImage().convertToFormat(QImage::Format_ARGB32), tipo) << i;
        }
        EXPECT_EQ(FilasDe(bd, "SELECT name FROM sqlite_master WHERE name = 'TEMP' COLLATE NOCASE"), QStringList());

        // printed to a PDF: the same figures, under the title of the scope
        ImprimeEnPDF("operaciones.pdf");
        guion.MsgBox("Documento enviado a la impresora");
        v.mnuImprimir->trigger();
        ASSERT_TRUE(QFileInfo(pdf).exists());
        const QStringList palabras = PalabrasDe(pdf);
        for (const QString& p : {QString("Grada"), QString("Subsolado"), QString("75,00"), QString("25,00"),
                                 porParcela(3), QString("REGIONAL"), QString("PROVINCIAL")})
            EXPECT_TRUE(palabras.contains(p)) << p.toStdString() << " | " << palabras.join(" ").toStdString();
        EXPECT_TRUE(v.TituloInforme().startsWith(" ~ REGIONAL  -   ~ PROVINCIAL  Campaña: " + v.cmbAnios->currentText()));

        // the spreadsheet holds what the printout does: the scope with its period, the operation
        // type, a blank row, then the same rows, figures as numbers, and no column for the second
        // datum there is none of
        const QString hoja = Exporta(v);
        ASSERT_FALSE(hoja.isEmpty());
        const auto c = Celdas(hoja);
        EXPECT_EQ(c.value("A1"), " ~ REGIONAL  -   ~ PROVINCIAL  Campaña: " + v.cmbAnios->currentText() + "  de " +
                                     v.DTP[1]->date().toString("dd/MM/yyyy") + "  a  " +
                                     v.DTP[2]->date().toString("dd/MM/yyyy"));
        EXPECT_EQ(c.value("A2"), v.cmbOpc->currentText());
        EXPECT_FALSE(c.contains("A3"));
        EXPECT_EQ(QStringList({c.value("A4"), c.value("B4"), c.value("C4"), c.value("D4"), c.value("E4")}),
                  QStringList({"Labor", "Nº Operaciones Tipo", "% del total", "Operaciones/Parcela", "Fecha Media"}));
        EXPECT_FALSE(c.contains("F4"));
        const QString fg = QString::number(g + 5), fs = QString::number(s + 5);
        EXPECT_EQ(c.value("A" + fg), "Grada");
        EXPECT_DOUBLE_EQ(c.value("B" + fg).toDouble(), 3);
        EXPECT_DOUBLE_EQ(c.value("C" + fg).toDouble(), 75);
        EXPECT_DOUBLE_EQ(c.value("D" + fg).toDouble(), QString::number(3.0 / n, 'f', 3).toDouble());
        EXPECT_EQ(c.value("E" + fg), fecha(Dia(1)));
        EXPECT_EQ(c.value("A" + fs), "Subsolado");
        EXPECT_DOUBLE_EQ(c.value("C" + fs).toDouble(), 25);

        // a click on the share's header sorts by it, ascending first, then the other way; the
        // chart follows the order shown
        v.show();
        QApplication::processEvents();
        ClicCabecera(l, 3);
        EXPECT_EQ(Fila(l, 0)[0], "Subsolado");
        QString tituloOrden;
        ASSERT_TRUE(v.PreparaGraficaOperaciones(tituloOrden));
        EXPECT_EQ(v.NombresGraf, QStringList({"Subsolado", "Grada"}));
        EXPECT_EQ(tituloOrden, v.cmbOpc->currentText() + ": Labor. (" + v.DTP[1]->date().toString("dd/MM/yyyy") +
                                   " a " + v.DTP[2]->date().toString("dd/MM/yyyy") + ")");
        ClicCabecera(l, 3);
        EXPECT_EQ(Fila(l, 0)[0], "Grada");

        // the small group folds into "~Resto"
        v.UpD1->setValue(1);
        v.mnuCalcular->trigger();
        ASSERT_EQ(l->topLevelItemCount(), 2);
        EXPECT_EQ(Fila(l, 1), QStringList({"~Resto", "", "1", "25,0", "", ""}));
        EXPECT_FALSE(l->topLevelItem(1)->icon(0).isNull());
        QString titulo;
        ASSERT_TRUE(v.PreparaGraficaOperaciones(titulo));
        EXPECT_EQ(v.NombresGraf, QStringList({"Grada", "Resto"}));
        EXPECT_EQ(v.ValoresGraf, QList<QVariant>({QVariant(75.0f), QVariant(25.0f)}));
        // the chart button shows those series in the chart window
        int graficas = 0;
        guion.Ventana("frmGraf2", [&](QDialog& d) {
            auto& gr = static_cast<frmGraf2&>(d);
            ++graficas;
            EXPECT_EQ(gr.windowTitle(), "Gráfica Operaciones");
            EXPECT_EQ(gr.BD, v.BDr);
            QStringList etiquetas;
            QList<double> valores;
            for (int i = 1; i <= gr.msc1->NumSeries(); ++i) {
                etiquetas << gr.msc1->EtiquetaSerie(i);
                valores << gr.msc1->ValorSerie(i);
            }
            EXPECT_EQ(etiquetas, QStringList({"Grada 75%", "Resto 25%"}));
            EXPECT_EQ(valores, QList<double>({75.0, 25.0}));
            return 0;
        });
        v.cmdGraf->click();
        EXPECT_EQ(graficas, 1);

        // with the implement as second datum the groups are the pairs
        v.UpD1->setValue(0);
        Elige(v.cmbDatOpc[2], v.cmbDatOpc[2]->findText("Apero"));
        v.mnuCalcular->trigger();
        ASSERT_EQ(l->topLevelItemCount(), 3);
        EXPECT_EQ(l->headerItem()->text(1), "Apero");
        EXPECT_GT(l->columnWidth(1), 0);
        g = BuscaFila(l, "Grada", "Cultivador");
        ASSERT_GE(g, 0);
        EXPECT_EQ(Fila(l, g).mid(0, 4), QStringList({"Grada", "Cultivador", "2", "50,00"}));
        EXPECT_GE(BuscaFila(l, "Grada", "Vertedera"), 0);
        EXPECT_GE(BuscaFila(l, "Subsolado", "Subsolador"), 0);
        EXPECT_EQ(v.EtiquetasFila.value(l->topLevelItem(g)->data(0, Qt::UserRole).toString()), "Grada Cultivador");

        // a value of the first datum keeps its groups only
        v.cmbDatOpc[2]->setCurrentIndex(-1);
        Elige(v.cmbValor, v.cmbValor->findText("Subsolado"));
        v.mnuCalcular->trigger();
        ASSERT_EQ(l->topLevelItemCount(), 1);
        EXPECT_EQ(Fila(l, 0).mid(0, 4), QStringList({"Subsolado", "", "1", "100,00"}));

        // a period without operations says so and leaves the list empty
        v.chkd7->setChecked(true);
        v.DTP[1]->setDate(QDate(anio, 12, 20));
        EXPECT_EQ(v.DTP[2]->date(), QDate(anio, 12, 26));
        EXPECT_EQ(v.lblTotDias->text(), "Total: 7 dias");
        guion.MsgBox("No se encuentra ninguna operación (con datos) de las características especificadas en el "
                     "entorno de Parcelas seleccionado, para el periodo del 20/12/" +
                     QString::number(anio) + " al 26/12/" + QString::number(anio));
        v.mnuCalcular->trigger();
        EXPECT_EQ(l->topLevelItemCount(), 0);
        // nothing to export, nothing printed
        guion.MsgBox("No hay resultados que exportar");
        v.cmdExpExc->click();
        v.mnuImprimir->trigger();
        v.mnuSalir->trigger();
    };
    guion.Ventana("frmResumen", [&](QDialog& d) {
        abierta = true;
        cuerpo(static_cast<frmResumen&>(d));
        return 0;
    });
    const bool visible = f->isVisible();
    f->mnuResumenes->trigger();
    EXPECT_TRUE(abierta);
    SinErrores();
    // shown again once the reports window closes
    EXPECT_EQ(f->isVisible(), visible);
    EXPECT_EQ(FilasOrdenadasDe(bd, "SELECT * FROM D_OPC"), opcAntes);
    EXPECT_EQ(FilasDe(bd, "SELECT name FROM sqlite_master WHERE name = 'TEMP' COLLATE NOCASE"), QStringList());
}

// The operations list sorted by clicks on its header and calculated again with "Calcular" stands
// in the order its header shows, and the chart takes the rows in that order.
TEST_P(Resumen, CalcularDeNuevoSigueLaFlecha)
{
    Prepara();
    EnResumen([&](frmResumen& v) {
        TodasLasParcelas(v);
        int laboreo = -1;
        for (int i = 0; i < v.cmbOpc->count(); ++i)
            if (gTiposOpc.Valor(0, v.cmbOpc->itemData(i).toInt()) == "LABOREO") laboreo = i;
        ASSERT_GE(laboreo, 0);
        Elige(v.cmbOpc, laboreo);
        v.Boton("Calcular")->trigger();
        QTreeWidget* l = v.lvwDatos[2];
        ASSERT_EQ(TextosDeColumna(l, 0), QStringList({"Grada", "Subsolado"}));
        const struct {
            int columna;
            Qt::SortOrder orden;
            QStringList filas;
        } casos[] = {
            {0, Qt::DescendingOrder, {"Subsolado", "Grada"}},   // the first click on the first header
            {0, Qt::AscendingOrder, {"Grada", "Subsolado"}},
            {2, Qt::AscendingOrder, {"Subsolado", "Grada"}},    // by the count: 1, 3
            {2, Qt::DescendingOrder, {"Grada", "Subsolado"}},
            {3, Qt::AscendingOrder, {"Subsolado", "Grada"}},    // by the share: 25,00, 75,00
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.columna);
            ClicEnCabecera(l, c.columna);
            ASSERT_EQ(l->header()->sortIndicatorSection(), c.columna);
            ASSERT_EQ(l->header()->sortIndicatorOrder(), c.orden);
            ASSERT_EQ(TextosDeColumna(l, 0), c.filas);
            v.Boton("Calcular")->trigger();
            EXPECT_TRUE(FilasSiguenLaFlecha(l));
            EXPECT_EQ(TextosDeColumna(l, 0), c.filas);
            QStringList serie;
            guion.Ventana("frmGraf2", [&](QDialog& d) {
                auto& gr = static_cast<frmGraf2&>(d);
                for (int i = 1; i <= gr.msc1->NumSeries(); ++i) serie << gr.msc1->EtiquetaSerie(i).section(' ', 0, 0);
                return 0;
            });
            v.cmdGraf->click();
            EXPECT_EQ(serie, c.filas);
        }
        v.mnuSalir->trigger();
    });
}

// Sampling data of the second sampling type over the whole campaign on every parcel: the
// statistics of its first datum worked out by hand, the data without observations empty;
// printed to a PDF and copied to a spreadsheet with the same figures.
TEST_P(Resumen, DatosMuestreosDeLaCampania)
{
    Prepara();
    QString letra, descripcion;
    int dato = 0;
    // the window's handling, run while it is open (its failures end it)
    EnResumen([&](frmResumen& v) {
        v.tbs1->setCurrentIndex(0);
        ASSERT_EQ(v.Pestania(), 1);
        EXPECT_FALSE(v.optCriterio[3]->isEnabled());
        TodasLasParcelas(v);
        ASSERT_GE(v.cmbMuestreos->count(), 2);
        Elige(v.cmbMuestreos, 1);
        letra = QString(QChar(v.cmbMuestreos->currentData().toInt()));
        const QStringList def = FilasDe(gBDAux(), "SELECT CODDATO, DESCDATO FROM X_ELABORADOS WHERE TIPOMUESTREO = " +
                                                      mdlSQL::Texto(letra) + " ORDER BY NORDEN");
        ASSERT_FALSE(def.isEmpty());
        dato = def[0].section('|', 0, 0).mid(1, 2).toInt();
        descripcion = def[0].section('|', 1);
        Muestreos(letra, dato);
        // choosing the type again counts its sampled parcels in the period
        Elige(v.cmbMuestreos, 0);
        Elige(v.cmbMuestreos, 1);
        EXPECT_EQ(v.txtNoParc->text(), "2 parcelas muestreadas para " + v.cmbMuestreos->currentText());
        EXPECT_EQ(ControlesMuertos(&v).join(", ").toStdString(), "");

        v.Boton("Calcular")->trigger();
        QTreeWidget* l = v.lvwDatos[1];
        ASSERT_EQ(l->topLevelItemCount(), def.size());
        EXPECT_EQ(l->topLevelItem(0)->data(0, Qt::UserRole).toString(), "k" + QString::number(dato));
        EXPECT_EQ(Fila(l, 0), QStringList({descripcion, "5", "2", "0", "4", "50,00", "2"}));
        for (int i = 1; i < l->topLevelItemCount(); ++i)
            EXPECT_EQ(Fila(l, i).mid(1), QStringList({"", "", "", "0", "", "0"})) << i;

        ImprimeEnPDF("muestreos.pdf");
        guion.MsgBox("Documento enviado a la impresora");
        v.mnuImprimir->trigger();
        ASSERT_TRUE(QFileInfo(pdf).exists());
        const QStringList palabras = PalabrasDe(pdf);
        for (const QString& p : {QString("50,00"), QString("Observaciones"), QString("Máximo")})
            EXPECT_TRUE(palabras.contains(p)) << p.toStdString() << " | " << palabras.join(" ").toStdString();
        // the sampling type is the second title
        EXPECT_TRUE(palabras.contains(v.cmbMuestreos->currentText().section(' ', 0, 0)));

        const QString hoja = Exporta(v);
        ASSERT_FALSE(hoja.isEmpty());
        // under the scope and the sampling type, as printed
        const auto c = Celdas(hoja);
        EXPECT_EQ(c.value("A1"), v.TituloInforme());
        EXPECT_EQ(c.value("A2"), v.cmbMuestreos->currentText());
        EXPECT_EQ(c.value("A4"), "Dato");
        EXPECT_EQ(c.value("A5"), descripcion);
        EXPECT_DOUBLE_EQ(c.value("B5").toDouble(), 5);
        EXPECT_DOUBLE_EQ(c.value("C5").toDouble(), 2);
        EXPECT_DOUBLE_EQ(c.value("E5").toDouble(), 4);
        EXPECT_DOUBLE_EQ(c.value("F5").toDouble(), 50);
        EXPECT_DOUBLE_EQ(c.value("G5").toDouble(), 2);

        // a change of sampling type empties the list
        Elige(v.cmbMuestreos, 0);
        EXPECT_EQ(l->topLevelItemCount(), 0);
        v.mnuSalir->trigger();
    });
}

// Counts well beyond what a 16-bit number holds: 160 copies of the first parcel, each sampled on
// 250 days of the period (every fifth value 0), give 40,000 observations of one datum; the list
// counts them all and takes the share with presence from the full count.
TEST_P(Resumen, ObservacionesSinTope)
{
    Prepara();
    const int copias = 160, dias = 250;
    const ParcelaFix& a = parcelas[0];
    // the copies of parcel A, the same row under codes of their own
    bd.IniciaTransaccion();
    bd.Ejecutar("CREATE TABLE zNUMS (N LONG)");
    for (int n = 1; n <= dias; ++n) bd.Ejecutar("INSERT INTO zNUMS (N) VALUES (" + QString::number(n) + ")");
    QStringList columnas, valores;
    {
        Recordset rs = bd.AbreStatic("SELECT * FROM D_PARCELAS WHERE ANIO = 0");
        for (int c = 0; c < rs.NumCampos(); ++c) columnas << rs.NombreCampo(c);
    }
    const QString copia = "'" + a.parc + "-M' & zNUMS.N";
    for (const QString& c : columnas)
        valores << (c == "CODPARCELA" ? copia
                    : c == "CODIGOPT" ? "'" + a.prov + "-" + a.term + "-' & " + copia
                                      : "D_PARCELAS." + c);
    bd.Ejecutar("INSERT INTO D_PARCELAS (" + columnas.join(", ") + ") SELECT " + valores.join(", ") +
                " FROM D_PARCELAS, zNUMS WHERE D_PARCELAS.ANIO = " + QString::number(anio) +
                " AND D_PARCELAS.CODPROVINCIA = " + mdlSQL::Texto(a.prov) + " AND D_PARCELAS.CODTERMINO = " +
                mdlSQL::Texto(a.term) + " AND D_PARCELAS.CODPARCELA = " + mdlSQL::Texto(a.parc) +
                " AND zNUMS.N <= " + QString::number(copias));
    bd.ConfirmaTransaccion();
    EnResumen([&](frmResumen& v) {
        v.tbs1->setCurrentIndex(0);
        TodasLasParcelas(v);
        ASSERT_GE(v.cmbMuestreos->count(), 2);
        Elige(v.cmbMuestreos, 1);
        const QString letra = QString(QChar(v.cmbMuestreos->currentData().toInt()));
        const QStringList def = FilasDe(gBDAux(), "SELECT CODDATO FROM X_ELABORADOS WHERE TIPOMUESTREO = " +
                                                      mdlSQL::Texto(letra) + " ORDER BY NORDEN");
        ASSERT_FALSE(def.isEmpty());
        const QString dato = "DATO" + QString::number(def[0].mid(1, 2).toInt());
        const long inicio = v.Ambito.DiaJesIni;
        ASSERT_GE(v.Ambito.DiaJesFin - inicio + 1, dias) << "the period is shorter than the days sampled";
        bd.Ejecutar("DELETE FROM D_MUESTREOS WHERE TIPOMUESTREO = " + mdlSQL::Texto(letra));
        bd.Ejecutar("INSERT INTO D_MUESTREOS (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, ANIO, DIAJUL, "
                    "DIAJES, DIAJUT, DIAORD, DIAOR2, TIPOMUESTREO, " + dato + ") SELECT D_PARCELAS.CODPROVINCIA, "
                    "D_PARCELAS.CODTERMINO, D_PARCELAS.CODPARCELA, D_PARCELAS.CODIGOPT, D_PARCELAS.ANIO, "
                    "D_PARCELAS.ANIO, 1, " + QString::number(inicio - 1) + " + zNUMS.N, 0, 0, 0, " +
                    mdlSQL::Texto(letra) + ", IIf(zNUMS.N MOD 5 = 0, 0, 2) FROM D_PARCELAS, zNUMS WHERE "
                    "D_PARCELAS.ANIO = " + QString::number(anio) + " AND D_PARCELAS.CODPARCELA LIKE " +
                    mdlSQL::Texto(a.parc + "-M*"));
        ASSERT_EQ(FilasDe(bd, "SELECT COUNT(*) FROM D_MUESTREOS WHERE TIPOMUESTREO = " + mdlSQL::Texto(letra)),
                  QStringList{QString::number(copias * dias)});
        v.Boton("Calcular")->trigger();
        QTreeWidget* l = v.lvwDatos[1];
        ASSERT_GT(l->topLevelItemCount(), 0);
        // observations, share with presence (one in five is 0), parcels
        EXPECT_EQ(Fila(l, 0).mid(4), QStringList({"40000", "80,00", QString::number(copias)}));
        v.mnuSalir->trigger();
    });
}

// Plant-protection tab on a parcel group made of the first two parcels: the aphid treated
// twice on A only; the report row worked out by hand, the uses by active substance shown over
// the list and printed as plain lines.
TEST_P(Resumen, FitosanitarioDeUnGrupo)
{
    Prepara();
    GrupoConPulgon();
    const ParcelaFix &a = parcelas[0], &b = parcelas[1];
    EnResumen([&](frmResumen& v) {
        // the campaign's group was applied when the window opened
        ASSERT_EQ(v.cmbPM->count(), 1);
        EXPECT_EQ(v.cmbPM->currentText(), "Grupo prueba         - GP1");
        EXPECT_EQ(v.cmbProvincias->currentText(), " ~ REGIONAL");
        v.tbs1->setCurrentIndex(2);
        ASSERT_EQ(v.Pestania(), 3);
        EXPECT_EQ(v.NumMarcadas, 2);
        EXPECT_EQ(v.txtNoParc->text(), "2 Parcelas preseleccionadas ");
        EXPECT_EQ(v.cmbTipoProd->currentText(), "Plagas");
        EXPECT_EQ(Items(v.cmbObjeto), QStringList({"TODO", "Pulgón"}));
        EXPECT_EQ(ControlesMuertos(&v).join(", ").toStdString(), "");
        Elige(v.cmbObjeto, 1);
        v.cmdCalcIF->click();
        QTreeWidget* l = v.lvwDatos[3];
        ASSERT_EQ(l->topLevelItemCount(), 1);
        // one of two parcels treated, twice: 2 treatments over 2 parcels
        EXPECT_EQ(Fila(l, 0).mid(0, 10),
                  QStringList({"Pulgón", "50,00", "1,00", "0", "50,00", "0", "0", "0", "Pulgón", "100,00"}));
        EXPECT_FALSE(v.TodosObjetos);
        EXPECT_EQ(v.NombresGraf, QStringList({"Pirimicarb"}));

        v.chkVerIFMA[1]->click();
        EXPECT_FALSE(v.lstMAplaga[1]->isHidden());
        EXPECT_TRUE(v.lstMAplaga[2]->isHidden());
        // each list wears the colour of its box: light yellow by substance, light red with mixtures
        for (int b : {1, 2}) {
            const QColor fondo = b == 1 ? QColor(255, 255, 128) : QColor(255, 128, 128);
            EXPECT_EQ(v.lstMAplaga[size_t(b)]->palette().color(QPalette::Base), fondo) << b;
            EXPECT_EQ(v.lstMAplaga[size_t(b)]->viewport()->palette().color(QPalette::Base), fondo) << b;
            EXPECT_EQ(v.chkVerIFMA[size_t(b)]->palette().color(QPalette::Button), fondo) << b;
        }
        const QStringList lineas = Lineas(v.lstMAplaga[1]);
        EXPECT_TRUE(lineas.filter("Pirimicarb").size() == 1) << lineas.join(" / ").toStdString();
        // printed as plain lines, no confirmation
        ImprimeEnPDF("usos.pdf");
        v.mnuImprimir->trigger();
        ASSERT_TRUE(QFileInfo(pdf).exists());
        EXPECT_TRUE(PalabrasDe(pdf).contains("Pirimicarb"));
        // the chart of the uses computes again and names the object
        QString titulo;
        EXPECT_EQ(v.PreparaGraficaFito(titulo), 1);
        EXPECT_EQ(titulo, "Materia Activas para: Pulgón");
        EXPECT_EQ(v.NombresGraf, QStringList({"Pirimicarb"}));
        guion.Ventana("frmGraf2", [&](QDialog& d) {
            auto& gr = static_cast<frmGraf2&>(d);
            EXPECT_EQ(gr.windowTitle(), "Materia Activas para: Pulgón");
            EXPECT_EQ(gr.msc1->NumSeries(), 1);
            EXPECT_EQ(gr.msc1->EtiquetaSerie(1), "Pirimicarb 100%");
            return 0;
        });
        v.cmdGraf2->click();
        v.chkVerIFMA[2]->click();
        EXPECT_FALSE(v.chkVerIFMA[1]->isChecked());
        EXPECT_TRUE(v.lstMAplaga[1]->isHidden());
        EXPECT_FALSE(v.lstMAplaga[2]->isHidden());

        // every object of the group: the chart series of the single object stay
        Elige(v.cmbObjeto, 0);
        v.mnuCalcular->trigger();
        EXPECT_TRUE(v.TodosObjetos);
        EXPECT_EQ(l->topLevelItemCount(), 1);
        EXPECT_EQ(v.NombresGraf, QStringList({"Pirimicarb"}));
        // no chart after a computation over every object
        guion.MsgBox("Seleccionar una plaga u objeto, calcular");
        EXPECT_EQ(v.PreparaGraficaFito(titulo), 0);
        // the list view goes to the spreadsheet even with a list of uses over it
        const QString hoja = Exporta(v);
        ASSERT_FALSE(hoja.isEmpty());
        // under the scope's line (this report has no second title)
        const auto c = Celdas(hoja);
        EXPECT_EQ(c.value("A1"), v.TituloInforme());
        EXPECT_EQ(c.value("A4"), "Pulgón");
        EXPECT_DOUBLE_EQ(c.value("B4").toDouble(), 50);
        v.mnuSalir->trigger();
    });
    // the group's marks stay after the window closes
    EXPECT_EQ(FilasDe(bd, "SELECT CODIGOPT FROM D_PARCELAS WHERE MARCA = True ORDER BY CODIGOPT"),
              QStringList({pt(a), pt(b)}));
}

// The uses of the plant-protection report printed as plain lines, by active substance and by
// mixture, when a mixture's name is longer than the sheet is wide: every line of the list goes
// on paper whole, within the sheet, going on in further lines where it does not fit in one.
TEST_P(Resumen, UsosConMezclaLargaImpresosEnteros)
{
    Prepara();
    GrupoConPulgon();
    const QString mezcla = "Bacillus thuringiensis var. aizawai cepa GC-91 + Bacillus thuringiensis var. kurstaki "
                           "cepa ABTS-351 + Beauveria bassiana cepa ATCC 74040 + Lecanicillium muscarium cepa Ve6";
    QStringList datos(30);
    datos[3] = mezcla;
    datos[8] = "Pulgón";
    InsertaOpc(bd, parcelas[1].prov, parcelas[1].term, parcelas[1].parc, anio, anio, Dia(2).dayOfYear(), "TRATFP1",
               "2", datos);
    auto normal = [](const QString& t) { return t.simplified(); };
    EnResumen([&](frmResumen& v) {
        v.tbs1->setCurrentIndex(2);
        Elige(v.cmbObjeto, v.cmbObjeto->findText("Pulgón"));
        v.cmdCalcIF->click();
        for (int b : {1, 2}) {
            SCOPED_TRACE(b == 1 ? "materias activas" : "mezclas");
            v.chkVerIFMA[size_t(b)]->click();
            ASSERT_TRUE(v.chkVerIFMA[size_t(b)]->isChecked());
            const QStringList lineas = Lineas(v.lstMAplaga[size_t(b)]);
            ASSERT_FALSE(lineas.isEmpty());
            ImprimeEnPDF(b == 1 ? "materias.pdf" : "mezclas.pdf");
            v.mnuImprimir->trigger();
            ASSERT_TRUE(QFileInfo(pdf).exists());
            QString impreso;
            for (int pagina = 1; pagina <= PaginasPDF(pdf); ++pagina) impreso += TextoPaginaPDF(pdf, pagina) + "\n";
            impreso = normal(impreso);
            qsizetype desde = 0;
            for (const QString& linea : lineas) {
                const qsizetype en = impreso.indexOf(normal(linea), desde);
                EXPECT_GE(en, 0) << "not printed whole, or not in order: " << linea.toStdString();
                if (en >= 0) desde = en + normal(linea).size();
            }
            if (b == 2) {
                EXPECT_TRUE(lineas.filter("Lecanicillium").size() == 1) << lineas.join(" / ").toStdString();
            }
            for (const Palabra& p : PalabrasPDF(pdf)) EXPECT_LE(p.x2, 210.0) << p.texto.toStdString();
        }
        v.mnuSalir->trigger();
    });
}

// The words of the printed line whose top is within 1 mm of y, left to right.
static QList<Palabra> LineaImpresa(const QList<Palabra>& ps, double y)
{
    QList<Palabra> r;
    for (const Palabra& p : ps)
        if (std::abs(p.y1 - y) < 1) r << p;
    std::sort(r.begin(), r.end(), [](const Palabra& a, const Palabra& b) { return a.x1 < b.x1; });
    return r;
}

// Checks that the printed line starting with the word 'primera' (the first one found below
// 'debajo' mm) holds the texts in order, whole, each beginning after the one before has ended,
// all within the sheet's width; returns the line's height on the sheet (-1 when not found).
static double CompruebaLinea(const QList<Palabra>& ps, const QStringList& textos, double debajo, double anchoHoja)
{
    QStringList esperadas;
    for (const QString& t : textos) esperadas << t.simplified().split(' ', Qt::SkipEmptyParts);
    if (esperadas.isEmpty()) return -1;
    double y = -1;
    for (const Palabra& p : ps)
        if (p.texto == esperadas[0] && p.y1 > debajo) {
            y = p.y1;
            break;
        }
    EXPECT_GE(y, 0) << "no line begins with " << esperadas[0].toStdString();
    if (y < 0) return -1;
    const QList<Palabra> linea = LineaImpresa(ps, y);
    QStringList leidas;
    for (const Palabra& p : linea) leidas << p.texto;
    EXPECT_EQ(leidas.join(' ').toStdString(), esperadas.join(' ').toStdString());
    if (leidas != esperadas) return y;
    qsizetype w = 0;
    double fin = 0;
    for (const QString& t : textos) {
        const qsizetype n = t.simplified().split(' ', Qt::SkipEmptyParts).size();
        if (n == 0) continue;
        EXPECT_GE(linea[w].x1, fin - 0.05) << t.toStdString() << " begins over the text before it";
        fin = linea[w + n - 1].x2;
        w += n;
    }
    EXPECT_LE(fin, anchoHoja) << "the line runs off the sheet";
    return y;
}

// Checks the header of the printed table, between its two rules on the first page: one column
// per text, in order, each holding its text whole (on one line or going on in further ones) and
// ending before the next begins, all within the sheet's width; returns the bottom of the header
// on the sheet (-1 when there is none).
static double CompruebaCabecera(const QStringList& textos, double anchoHoja)
{
    QList<double> reglas;
    for (const auto& t : Impresoras::Printer().Trazos())
        if (t.tipo == Superficie::Trazo::Linea && t.pagina == 1 && std::abs(t.y1 - t.y2) < 0.01) reglas << t.y1;
    std::sort(reglas.begin(), reglas.end());
    EXPECT_GE(reglas.size(), 2) << "no rules around the header";
    if (reglas.size() < 2) return -1;
    // the lines of each column, by where the column begins
    QMap<long, QList<Superficie::Trazo>> columnas;
    for (const auto& t : Impresoras::Printer().Trazos())
        if (t.tipo == Superficie::Trazo::Texto && t.pagina == 1 && t.y1 > reglas[0] - 0.01 && t.y1 < reglas[1] - 0.01)
            columnas[std::lround(t.x1 * 10)] << t;
    QStringList leidas;
    double fin = 0, bajo = -1;
    for (auto it = columnas.begin(); it != columnas.end(); ++it) {
        QList<Superficie::Trazo> lineas = it.value();
        std::sort(lineas.begin(), lineas.end(), [](const auto& a, const auto& b) { return a.y1 < b.y1; });
        QStringList texto;
        for (const auto& l : lineas) {
            texto << l.texto;
            EXPECT_GE(l.x1, fin - 0.05) << l.texto.toStdString() << " begins over the column before it";
            bajo = std::max(bajo, l.y2);
        }
        for (const auto& l : lineas) fin = std::max(fin, l.x2);
        leidas << texto.join(' ').simplified();
    }
    QStringList esperadas;
    for (const QString& t : textos) esperadas << t.simplified();
    EXPECT_EQ(leidas.join(" | ").toStdString(), esperadas.join(" | ").toStdString());
    EXPECT_LE(fin, anchoHoja) << "the header runs off the sheet";
    return bajo;
}

// A printed report list carries every column the list shows, its header and its values whole,
// within the sheet: the samplings list (7 columns) and the plant-protection list (13) in
// portrait and landscape.
TEST_P(Resumen, ListaImpresaConTodasSusColumnas)
{
    Prepara();
    GrupoConPulgon();
    struct Caso {
        int pestania;
        bool horizontal;
    };
    const Caso casos[] = {{3, false}, {3, true}, {1, false}, {1, true}};
    EnResumen([&](frmResumen& v) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::to_string(c.pestania) + (c.horizontal ? " horizontal" : " vertical"));
            QTreeWidget* l = v.lvwDatos[size_t(c.pestania)];
            v.tbs1->setCurrentIndex(c.pestania - 1);
            if (l->topLevelItemCount() == 0 && c.pestania == 3) {
                // the group applied when the window opened, the aphid
                Elige(v.cmbObjeto, 1);
                v.cmdCalcIF->click();
            } else if (l->topLevelItemCount() == 0) {
                TodasLasParcelas(v);
                Elige(v.cmbMuestreos, 1);
                const QString letra = QString(QChar(v.cmbMuestreos->currentData().toInt()));
                const QStringList def = FilasDe(gBDAux(), "SELECT CODDATO FROM X_ELABORADOS WHERE TIPOMUESTREO = " +
                                                              mdlSQL::Texto(letra) + " ORDER BY NORDEN");
                ASSERT_FALSE(def.isEmpty());
                Muestreos(letra, def[0].mid(1, 2).toInt());
                v.Boton("Calcular")->trigger();
            }
            ASSERT_GT(l->topLevelItemCount(), 0);
            ImprimeEnPDF("lista.pdf", c.horizontal);
            guion.MsgBox("Documento enviado a la impresora");
            v.mnuImprimir->trigger();
            ASSERT_TRUE(QFileInfo(pdf).exists());
            // the columns the list shows, and the first row's values
            QStringList cabeceras, valores;
            for (int k = 0; k < l->columnCount(); ++k) {
                if (l->isColumnHidden(k) || l->columnWidth(k) * 15 <= 90) continue;
                cabeceras << l->headerItem()->text(k);
                valores << l->topLevelItem(0)->text(k);
            }
            ASSERT_GE(cabeceras.size(), c.pestania == 1 ? 7 : 12);
            const QList<Palabra> ps = PalabrasPDF(pdf, 1);
            const double hoja = c.horizontal ? 297 : 210;
            // the title names the scope: on the plant-protection tab, the group applied
            if (c.pestania == 3) {
                EXPECT_TRUE(TextoPaginaPDF(pdf, 1).simplified().contains(
                    "Grupo de parcelas preseleccionadas: Grupo prueba - GP1 Campaña:"))
                    << TextoPaginaPDF(pdf, 1).left(300).toStdString();
            }
            const double y = CompruebaCabecera(cabeceras, hoja);
            CompruebaLinea(ps, valores, y, hoja);
        }
        v.mnuSalir->trigger();
    });
}

// The sampling data and operations lists printed to PDF while the reports window keeps the main
// window hidden, with the printer dialog shown and closed as in use: the program goes on (a
// dialog closing with no other window on screen used to end it) and each PDF is written.
TEST_P(Resumen, ImprimirEnPDFNoTerminaElPrograma)
{
    Prepara();
    QStringList escritos;
    auto imprime = [&](frmResumen& v, const QString& nombre) {
        ImprimeEnPDF(nombre);
        guion.Ventana("dlgImpresora", [](QDialog& d) {
            auto& p = static_cast<dlgImpresora&>(d);
            p.cboImpresoras->setCurrentIndex(p.cboImpresoras->findText("PDF"));
            p.show();
            QCoreApplication::processEvents();
            p.cmdAceptar->click();
            return p.result();
        });
        guion.MsgBox("Documento enviado a la impresora");
        v.mnuImprimir->trigger();
        if (QFileInfo(pdf).exists()) escritos << nombre;
    };
    guion.Ventana("frmResumen", [&](QDialog& d) {
        auto& v = static_cast<frmResumen&>(d);
        TodasLasParcelas(v);
        v.tbs1->setCurrentIndex(0);
        Elige(v.cmbMuestreos, 1);
        const QString letra = QString(QChar(v.cmbMuestreos->currentData().toInt()));
        const QStringList def = FilasDe(gBDAux(), "SELECT CODDATO FROM X_ELABORADOS WHERE TIPOMUESTREO = " +
                                                      mdlSQL::Texto(letra) + " ORDER BY NORDEN");
        if (!def.isEmpty()) Muestreos(letra, def[0].mid(1, 2).toInt());
        v.Boton("Calcular")->trigger();
        EXPECT_GT(v.lvwDatos[1]->topLevelItemCount(), 0);
        imprime(v, "muestreos.pdf");
        v.tbs1->setCurrentIndex(1);
        for (int i = 0; i < v.cmbOpc->count(); ++i)
            if (gTiposOpc.Valor(0, v.cmbOpc->itemData(i).toInt()) == "LABOREO") Elige(v.cmbOpc, i);
        v.Boton("Calcular")->trigger();
        EXPECT_GT(v.lvwDatos[2]->topLevelItemCount(), 0);
        imprime(v, "operaciones.pdf");
        v.mnuSalir->trigger();
        return 0;
    });
    QTimer::singleShot(0, [&] {
        f->mnuResumenes->trigger();
        QTimer::singleShot(300, [] { QCoreApplication::exit(7); });
    });
    EXPECT_EQ(QApplication::exec(), 7) << "the program ended before the reports window closed";
    EXPECT_EQ(escritos, QStringList({"muestreos.pdf", "operaciones.pdf"}));
    EXPECT_TRUE(f->isVisible());
    SinErrores();
}

INSTANTIATE_TEST_SUITE_P(Cultivos, Resumen, ::testing::Values("Horticolas", "Olivo", "Citricos", "Arroz"));

// The two grouping boxes take a whole number from 0 to 25 as every whole-number box does: a
// separator or a letter typed is refused with a message naming the box, and a pasted text that
// is not a whole number is refused whole (the spin box alone read "1,5" and "1.5" as 15 and kept
// the digits of "1e1"); a number above 25, typed or pasted, is refused with a message naming the
// box and its limits, and the box keeps the value it had (the spin box alone dropped the digit
// that passed 25 in silence: "30" read 3); a number below 0 is told and refused the same way
// (the box alone dropped the minus: "-1" read 1); the next report groups by the value the box
// shows.
class ResumenAgrupa : public Resumen {};

TEST_P(ResumenAgrupa, LasCajasDeAgruparSoloTomanEnteros)
{
    Prepara();
    GrupoConPulgon();
    const QString operaciones = "Agrupar Nº operaciones menor ó =", valores = "Agrupar valores < ó =";
    // the cases of either box, from 0
    auto casos = [](const QString& rotulo) {
        const auto aviso = [&](const QString& que) { return QStringList{MensajeSoloEnteros(rotulo, que)}; };
        const auto limites = [&](const QString& numero) {
            return QStringList{MensajeFueraDeLimites(rotulo, numero, 0, 25, 0)};
        };
        return std::vector<CasoContador>{
            {"30", 0, limites("30")},
            {"99", 0, limites("99")},
            {"250", 0, limites("250")},
            {"^30", 0, limites("30")},
            {"^99999999999", 0, limites("99999999999")},
            {"25", 25, {}},
            {"^25", 25, {}},
            {"1,", 1, aviso("la coma")},
            {"1.", 1, aviso("el punto")},
            {"1e1", 11, aviso("la letra «e»")},
            {"2,5", 25, aviso("la coma")},
            {"^1,5", 0, aviso("el texto «1,5»")},
            {"^1.5", 0, aviso("el texto «1.5»")},
            {"^1e1", 0, aviso("el texto «1e1»")},
            {"^,", 0, aviso("la coma")},
            {"12", 12, {}},
            {"^7", 7, {}},
            // a number below 0 is told as one above 25 is, typed or pasted, and not taken
            {"-1\t", 0, limites("-1")},
            {"-0\t", 0, limites("-0")},
            {"^-1", 0, limites("-1")},
            {"^-30", 0, limites("-30")},
            // a minus alone, and one after a digit, write no number
            {"-\t", 0, {}},
            {"3-\t", 3, {}},
        };
    };
    EnResumen([&](frmResumen& v) {
        // the labours of the group's two parcels: Grada 3 times, Subsolado once
        int laboreo = -1;
        for (int i = 0; i < v.cmbOpc->count(); ++i)
            if (gTiposOpc.Valor(0, v.cmbOpc->itemData(i).toInt()) == "LABOREO") laboreo = i;
        ASSERT_GE(laboreo, 0);
        Elige(v.cmbOpc, laboreo);
        for (const CasoContador& c : casos(operaciones)) PruebaContador(v.UpD1, 0, c);
        QTreeWidget* l = v.lvwDatos[2];
        // a refused paste leaves the box at 0: nothing folds into "~Resto"
        PruebaContador(v.UpD1, 0, {"^1,5", 0, {MensajeSoloEnteros(operaciones, "el texto «1,5»")}});
        v.mnuCalcular->trigger();
        QStringList grupos = TextosDeColumna(l, 0);
        grupos.sort();
        EXPECT_EQ(grupos, QStringList({"Grada", "Subsolado"}));
        // "1," leaves 1: the single Subsolado folds
        PruebaContador(v.UpD1, 0, {"1,", 1, {MensajeSoloEnteros(operaciones, "la coma")}});
        v.mnuCalcular->trigger();
        EXPECT_EQ(TextosDeColumna(l, 0), QStringList({"Grada", "~Resto"}));
        // "30" typed over 1 keeps 1, not the 3 its first digit gave: Grada (3 times) stays apart
        PruebaContador(v.UpD1, 1, {"30", 1, {MensajeFueraDeLimites(operaciones, "30", 0, 25, 1)}});
        v.mnuCalcular->trigger();
        EXPECT_EQ(TextosDeColumna(l, 0), QStringList({"Grada", "~Resto"}));
        // "-1" typed over 5 keeps 5, not the 1 its digit gave: Grada folds too
        PruebaContador(v.UpD1, 5, {"-1\t", 5, {MensajeFueraDeLimites(operaciones, "-1", 0, 25, 5)}});
        v.mnuCalcular->trigger();
        EXPECT_EQ(TextosDeColumna(l, 0), QStringList({"~Resto"}));

        // the plant-protection tab: Pirimicarb, the only substance used against the aphid
        v.tbs1->setCurrentIndex(2);
        ASSERT_EQ(v.Pestania(), 3);
        Elige(v.cmbObjeto, 1);
        for (const CasoContador& c : casos(valores)) PruebaContador(v.UpD2, 0, c);
        // at 0 the uses chart has no "* Resto"; at 1 it has one
        PruebaContador(v.UpD2, 0, {"^1.5", 0, {MensajeSoloEnteros(valores, "el texto «1.5»")}});
        v.cmdCalcIF->click();
        EXPECT_EQ(v.NombresGraf, QStringList({"Pirimicarb"}));
        // "-2" typed or pasted over 7 keeps 7
        PruebaContador(v.UpD2, 7, {"-2\t", 7, {MensajeFueraDeLimites(valores, "-2", 0, 25, 7)}});
        PruebaContador(v.UpD2, 7, {"^-2", 7, {MensajeFueraDeLimites(valores, "-2", 0, 25, 7)}});
        // "99" typed over 0 keeps 0, not 9
        PruebaContador(v.UpD2, 0, {"99", 0, {MensajeFueraDeLimites(valores, "99", 0, 25, 0)}});
        v.cmdCalcIF->click();
        EXPECT_EQ(v.NombresGraf, QStringList({"Pirimicarb"}));
        PruebaContador(v.UpD2, 0, {"1.", 1, {MensajeSoloEnteros(valores, "el punto")}});
        v.cmdCalcIF->click();
        EXPECT_EQ(v.NombresGraf, QStringList({"Pirimicarb", "* Resto"}));
        v.mnuSalir->trigger();
    });
}

INSTANTIATE_TEST_SUITE_P(Cultivos, ResumenAgrupa, ::testing::Values("Horticolas"));

// A phenological state (type "F", numbered up to the crop's last state) is a code, not a
// measure: every crop but cotton shows only the parcels where it was seen; cotton, whose "F"
// data are plant counts and heights, shows every column.
class ResumenFenologia : public Resumen {};

TEST_P(ResumenFenologia, EstadosFenologicosSoloMuestranParcelas)
{
    Prepara();
    if (IsSkipped()) return;
    const struct {
        const char* cultivo;
        QStringList columnas;   // after the datum's caption
    } casos[] = {
        {"Horticolas", {"", "", "", "", "", "2"}},
        {"Olivo", {"", "", "", "", "", "2"}},
        {"Vid", {"", "", "", "", "", "2"}},
        {"Algodon", {"5", "2", "0", "4", "50,00", "2"}},
    };
    QStringList esperado;
    for (const auto& c : casos)
        if (QString::fromLatin1(c.cultivo) == QString::fromLatin1(GetParam())) esperado = c.columnas;
    ASSERT_FALSE(esperado.isEmpty());
    ASSERT_GT(gNumEstadosF, 1);
    // the first state, and the last one: the rule holds up to the crop's own count
    const QStringList def = FilasDe(gBDAux(), "SELECT CODDATO, DESCDATO FROM X_ELABORADOS WHERE TIPOMUESTREO = 'F' "
                                              "ORDER BY NORDEN");
    bool abierta = false;
    auto cuerpo = [&](frmResumen& v) {
        v.tbs1->setCurrentIndex(0);
        TodasLasParcelas(v);
        int fenologia = -1;
        for (int i = 0; i < v.cmbMuestreos->count(); ++i)
            if (v.cmbMuestreos->itemData(i).toInt() == 'F') fenologia = i;
        ASSERT_GE(fenologia, 0);
        for (int n : {1, gNumEstadosF}) {
            SCOPED_TRACE(n);
            Muestreos("F", n);
            Elige(v.cmbMuestreos, fenologia);
            v.Boton("Calcular")->trigger();
            QTreeWidget* l = v.lvwDatos[1];
            QString descripcion;
            for (const QString& d : def)
                if (d.section('|', 0, 0).mid(1, 2).toInt() == n) descripcion = d.section('|', 1);
            const int fila = BuscaFila(l, descripcion);
            ASSERT_GE(fila, 0) << descripcion.toStdString();
            EXPECT_EQ(Fila(l, fila).mid(1), esperado);
        }
    };
    guion.Ventana("frmResumen", [&](QDialog& d) {
        abierta = true;
        auto& v = static_cast<frmResumen&>(d);
        cuerpo(v);
        v.mnuSalir->trigger();
        return 0;
    });
    f->mnuResumenes->trigger();
    EXPECT_TRUE(abierta);
    SinErrores();
}

INSTANTIATE_TEST_SUITE_P(Cultivos, ResumenFenologia, ::testing::Values("Horticolas", "Olivo", "Vid", "Algodon"));

// Tabs and criteria: the toolbar key opens the window; the sampling tab takes criteria 1 and
// 2 only, the plant-protection tab criterion 3 only; each tab puts the period back to the whole
// campaign; "Calcular" on a tab without parcels says so; no enabled control without a handler.
TEST_F(PruebaVentanaPrincipal, ResumenPestaniasYCriterios)
{
    const QString ruta = CopiaEjemplo("Horticolas");
    if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    bool abierta = false;
    guion.Ventana("frmResumen", [&](QDialog& d) {
        abierta = true;
        auto& v = static_cast<frmResumen&>(d);
        const QDate ini = v.DTP[1]->date(), fin = v.DTP[2]->date();
        EXPECT_EQ(ini.toString("dd/MM/yyyy"), gFechaIniCamp + "/" + QString::number(f->Anio));
        // narrowed, then another tab: the whole campaign again
        v.chkd7->setChecked(false);
        v.DTP[1]->setDate(ini.addDays(10));
        EXPECT_EQ(v.DTP[2]->date(), fin);
        v.tbs1->setCurrentIndex(2);
        EXPECT_EQ(v.DTP[1]->date(), ini);
        EXPECT_TRUE(v.optCriterio[3]->isChecked());
        EXPECT_FALSE(v.optCriterio[1]->isEnabled());
        EXPECT_FALSE(v.optCriterio[2]->isEnabled());
        EXPECT_FALSE(v.fraCriterio[3]->isHidden());
        EXPECT_EQ(ControlesMuertos(&v).join(", ").toStdString(), "");
        if (v.NumMarcadas == 0) {
            guion.MsgBox("No hay ninguna parcela para los criterios seleccionados");
            v.mnuCalcular->trigger();
        }
        v.tbs1->setCurrentIndex(0);
        EXPECT_TRUE(v.optCriterio[1]->isChecked());
        EXPECT_FALSE(v.optCriterio[3]->isEnabled());
        EXPECT_EQ(v.Ambito.Criterio, 1);
        // criterion 2: a parcel datum and its value
        v.optCriterio[2]->setChecked(true);
        v.optCriterio_Click(2);
        EXPECT_FALSE(v.fraCriterio[2]->isHidden());
        EXPECT_EQ(v.Ambito.CampoDato, "DATO" + QString::number(v.cmbDatParc->currentData().toInt()));
        EXPECT_EQ(ControlesMuertos(&v).join(", ").toStdString(), "");
        // operations tab with no parcel in the filter: message, the list left as it was
        v.tbs1->setCurrentIndex(1);
        v.NumParcelas = 0;
        guion.MsgBox("No hay ninguna parcela para los criterios seleccionados");
        v.Boton("Calcular")->trigger();
        EXPECT_EQ(v.lvwDatos[2]->topLevelItemCount(), 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // every tab reads whole at the window's opening size
        v.show();
        for (int t : {0, 1, 2}) {
            v.tbs1->setCurrentIndex(t);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QStringList defectos = EtiquetasCortadas(&v) + EtiquetasSolapadas(&v) + OpcionesCortadas(&v) +
                                   OpcionesSolapadas(&v);
            EXPECT_TRUE(defectos.isEmpty()) << "tab " << t << ": " << defectos.join(", ").toStdString();
        }
        v.Boton("Salir")->trigger();
        return 0;
    });
    QAction* tecla = f->BotonToolbar("Resumenes");
    ASSERT_NE(tecla, nullptr);
    EXPECT_TRUE(tecla->isEnabled());
    tecla->trigger();
    EXPECT_TRUE(abierta);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The day count of the period, shown in the toolbar band, reads red and bold as the window shows
// it: its text is drawn in red ink, in a bold face.
TEST_F(PruebaVentanaPrincipal, TotalDeDiasEnRojoYNegrita)
{
    ASSERT_FALSE(CopiaEjemplo("Olivo").isEmpty());
    frmMain* f = Abre(mdlPerfilCultivo::NumeroCultivo("Olivo"));
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    bool abierta = false;
    guion.Ventana("frmResumen", [&](QDialog& d) -> int {
        abierta = true;
        auto& v = static_cast<frmResumen&>(d);
        v.show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QLabel* l = v.lblTotDias;
        EXPECT_TRUE(l->isVisible());
        EXPECT_TRUE(l->text().startsWith("Total: "));
        const QImage img = l->grab().toImage();
        const QColor fondo = img.pixelColor(0, 0);
        int rojos = 0, otros = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c == fondo) continue;
                if (c.red() > 120 && c.red() > 2 * c.green() && c.red() > 2 * c.blue()) ++rojos;
                else if (qAbs(c.red() - c.green()) < 30 && c.value() < 100) ++otros;   // dark grey or black ink
            }
        EXPECT_GT(rojos, 20);
        EXPECT_EQ(otros, 0);
        EXPECT_TRUE(QFontInfo(l->font()).bold());
        v.Boton("Salir")->trigger();
        return 0;
    });
    f->BotonToolbar("Resumenes")->trigger();
    EXPECT_TRUE(abierta);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// ---------------------------------------------------------------------------- the scope of the results

// Figures and what names them, on the shipped examples as they are, the dates set with the keys:
// the results and every title of their printout and chart belong to the scope they were computed
// for, a change of the scope empties them, and a refused date leaves the box at the date in force.
class ResumenAmbito : public Resumen {
protected:
    void AbreEjemplo(const char* cultivo)
    {
        ruta = CopiaEjemplo(cultivo);
        if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        f = Abre(mdlPerfilCultivo::NumeroCultivo(cultivo));
        ASSERT_NE(f, nullptr);
        anio = f->Anio;
    }
    // The window shown, as the user has it.
    static void Muestra(frmResumen& v)
    {
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
    static void Clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    static void ClicTecla(frmResumen& v, const char* clave)
    {
        QWidget* b = v.Toolbar1->widgetForAction(v.Boton(clave));
        ASSERT_NE(b, nullptr);
        Clic(b);
    }
    static void ClicPestania(frmResumen& v, int i)
    {
        QTest::mouseClick(v.tbs1, Qt::LeftButton, Qt::NoModifier, v.tbs1->tabRect(i).center());
    }
    // A date typed whole in a date box and taken with Enter.
    static void Teclea(QDateEdit* caja, const QDate& d)
    {
        caja->setFocus();
        QTest::keyClicks(caja, d.toString("dd/MM/yyyy"));
        QTest::keyClick(caja, Qt::Key_Return);
    }
    // The year of a date box moved with a click on it and the arrow keys.
    static void AnioConFlecha(QDateEdit* caja, Qt::Key flecha)
    {
        QLineEdit* texto = caja->findChild<QLineEdit*>();
        ASSERT_NE(texto, nullptr);
        QTest::mouseClick(texto, Qt::LeftButton, Qt::NoModifier, QPoint(texto->width() - 4, texto->height() / 2));
        ASSERT_EQ(caja->currentSection(), QDateTimeEdit::YearSection);
        QTest::keyClick(caja, flecha);
    }
    // The entry of that text chosen from the keyboard: the box takes the focus, Home goes to its
    // first entry and Down steps on to it.
    static void EligeConTeclas(QComboBox* c, const QString& texto)
    {
        const int i = Indice(c, texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Home);
        for (int k = 0; k < i; ++k) QTest::keyClick(c, Qt::Key_Down);
        ASSERT_EQ(c->currentIndex(), i);
    }
    // The entry of that text, else the first that begins with it.
    static int Indice(QComboBox* c, const QString& empieza)
    {
        const int exacta = c->findText(empieza);
        if (exacta >= 0) return exacta;
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(empieza, Qt::CaseInsensitive)) return i;
        return -1;
    }
    static QStringList Textos(QTreeWidget* l)
    {
        QStringList r;
        for (int i = 0; i < l->topLevelItemCount(); ++i) r << l->topLevelItem(i)->text(0);
        return r;
    }
    // The rows, cell by cell.
    static QStringList Filas(QTreeWidget* l)
    {
        QStringList r;
        for (int i = 0; i < l->topLevelItemCount(); ++i) r << Fila(l, i).join("|");
        return r;
    }
    static QString Dias(int n) { return "Total: " + QString::number(n) + " dias"; }
};

// Vegetables, "Operaciones", "Riego": computed over the whole campaign, then from 10/02 with the
// week box cleared; another tab and back puts the whole campaign in the boxes and leaves no figure
// of 10/02 beside it; computed again, the printout names the whole campaign over its rows. Another
// operation type leaves nothing of the irrigations to print or chart under its name.
TEST_F(ResumenAmbito, LasOperacionesListadasSonLasDelAmbitoQueLasNombra)
{
    AbreEjemplo("Horticolas");
    const QDate ini(anio, 8, 1), fin(anio + 1, 7, 31);
    const QString campania = "  de " + ini.toString("dd/MM/yyyy") + "  a  " + fin.toString("dd/MM/yyyy");
    int graficas = 0;
    guion.Ventana("frmGraf2", [&](QDialog&) {
        ++graficas;
        return 0;
    });
    EnResumen([&](frmResumen& v) {
        Muestra(v);
        ASSERT_EQ(v.DTP[1]->date(), ini);
        ASSERT_EQ(v.DTP[2]->date(), fin);
        QTreeWidget* l = v.lvwDatos[2];
        const int riego = Indice(v.cmbOpc, "Riego");
        ASSERT_GE(riego, 0);
        Elige(v.cmbOpc, riego);
        ClicTecla(v, "Calcular");
        const QStringList campaniaEntera = Textos(l), cifrasCampania = Filas(l);
        ASSERT_FALSE(campaniaEntera.isEmpty());
        EXPECT_EQ(v.TituloInforme().right(campania.size()), campania);

        // from 10/02, to the campaign's end
        Clic(v.chkd7);
        ASSERT_FALSE(v.chkd7->isChecked());
        Teclea(v.DTP[1], QDate(anio + 1, 2, 10));
        ASSERT_EQ(v.DTP[1]->date(), QDate(anio + 1, 2, 10));
        EXPECT_EQ(v.DTP[2]->date(), fin);
        EXPECT_EQ(l->topLevelItemCount(), 0);
        ClicTecla(v, "Calcular");
        const QStringList desdeFebrero = Filas(l);
        ASSERT_FALSE(desdeFebrero.isEmpty());
        ASSERT_NE(desdeFebrero, cifrasCampania);

        // another tab and back: the whole campaign, and no figure of the shorter period
        ClicPestania(v, 0);
        ASSERT_EQ(v.Pestania(), 1);
        ClicPestania(v, 1);
        ASSERT_EQ(v.Pestania(), 2);
        EXPECT_EQ(v.DTP[1]->date(), ini);
        EXPECT_EQ(v.DTP[2]->date(), fin);
        EXPECT_EQ(v.lblTotDias->text(), Dias(ini.daysTo(fin) + 1));
        EXPECT_EQ(Textos(l), QStringList()) << "cifras del 10/02 junto a la campaña entera";

        // computed again: the printout names the whole campaign over all its rows
        ClicTecla(v, "Calcular");
        EXPECT_EQ(Filas(l), cifrasCampania);
        ImprimeEnPDF("riego.pdf");
        guion.MsgBox("Documento enviado a la impresora");
        ClicTecla(v, "Imprimir");
        ASSERT_TRUE(QFileInfo(pdf).exists());
        const QString impreso = PalabrasDe(pdf).join(" ");
        EXPECT_TRUE(impreso.contains(ini.toString("dd/MM/yyyy") + " a " + fin.toString("dd/MM/yyyy")))
            << impreso.toStdString();
        for (const QString& fila : campaniaEntera)
            EXPECT_TRUE(impreso.contains(fila.simplified())) << fila.toStdString() << " | " << impreso.toStdString();
        EXPECT_TRUE(impreso.contains(v.cmbOpc->currentText())) << impreso.toStdString();

        // another operation type: the irrigations go, nothing printed or charted under its name
        const int blanqueo = Indice(v.cmbOpc, "Blanqueo y sombreo del invernadero");
        ASSERT_GE(blanqueo, 0);
        Elige(v.cmbOpc, blanqueo);
        EXPECT_EQ(Textos(l), QStringList()) << "las cifras del riego bajo otro tipo de operación";
        QFile::remove(pdf);
        ClicTecla(v, "Imprimir");
        EXPECT_FALSE(QFileInfo::exists(pdf)) << "impreso con el título de otra operación";
        guion.MsgBox("No se encuentra ninguna operación");
        guion.MsgBox("No hay resultados que representar");
        Clic(v.cmdGraf);
        EXPECT_EQ(graficas, 0) << "gráfica titulada con otra operación";
        EXPECT_EQ(guion.PasosPendientes(), 0);
        v.Boton("Salir")->trigger();
    });
}

// Vegetables, "Operaciones" computed, "Gráfica", "Propiedades", its scale page: "2a50" typed on at
// once into "Valor máximo". The letter is refused and told in the note beside the box, which takes
// no key: the 5 and the 0 are written, and the chart's greatest value is 250.
TEST_F(ResumenAmbito, LaLetraRechazadaEnLaEscalaNoQuitaLasCifrasSiguientes)
{
    AbreEjemplo("Horticolas");
    double maximo = -1;
    QString escrito;
    guion.MuestraCajas();   // a message box would show as the program shows it, and take keys
    guion.Nota("El dato «Valor máximo» admite sólo números enteros: la letra «a» no se ha escrito.");
    guion.Ventana("frmGraf2Prop", [&](QDialog& d) {
        auto& p = static_cast<frmGraf2Prop&>(d);
        p.show();
        QApplication::setActiveWindow(&p);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&p));
        QTest::mouseClick(p.TabStrip1, Qt::LeftButton, {}, p.TabStrip1->tabRect(3).center());
        EXPECT_EQ(p.TabStrip1->tabText(3), "Escala");
        EXPECT_TRUE(p.txtEscala->isVisible());
        QTest::mouseClick(p.txtEscala, Qt::LeftButton);
        QTest::keyClick(p.txtEscala, Qt::Key_A, Qt::ControlModifier);
        EXPECT_TRUE(TecleaSeguido({PasoTecleo::Teclas("2a50")}));
        escrito = p.txtEscala->text();
        QTest::mouseClick(p.cmdAceptar, Qt::LeftButton);
        return p.Resultado;
    });
    guion.Ventana("frmGraf2", [&](QDialog& d) {
        auto& gr = static_cast<frmGraf2&>(d);
        gr.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&gr));
        gr.mnuPropiedades->trigger();
        maximo = gr.msc1->EscalaMaximo();
        return 0;
    });
    EnResumen([&](frmResumen& v) {
        Muestra(v);
        const int riego = Indice(v.cmbOpc, "Riego");
        ASSERT_GE(riego, 0);
        Elige(v.cmbOpc, riego);
        ClicTecla(v, "Calcular");
        ASSERT_GT(v.lvwDatos[2]->topLevelItemCount(), 0);
        Clic(v.cmdGraf);
        v.Boton("Salir")->trigger();
    });
    EXPECT_EQ(escrito, "250");
    EXPECT_EQ(maximo, 250.0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The same in a spin box of whole numbers: "1a2" typed on at once into "Agrupar Nº operaciones
// menor ó =" of "Operaciones": the letter is told beside the box and the 2 is written, 12.
TEST_F(ResumenAmbito, LaLetraRechazadaEnUnContadorNoQuitaLasCifrasSiguientes)
{
    AbreEjemplo("Horticolas");
    guion.MuestraCajas();   // a message box would show as the program shows it, and take keys
    guion.Nota(MensajeSoloEnteros("Agrupar Nº operaciones menor ó =", "la letra «a»"));
    EnResumen([&](frmResumen& v) {
        Muestra(v);
        QApplication::setActiveWindow(&v);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
        auto* caja = v.UpD1->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(caja, nullptr);
        ASSERT_TRUE(caja->isVisible());
        QTest::mouseClick(caja, Qt::LeftButton);
        QTest::keyClick(v.UpD1, Qt::Key_A, Qt::ControlModifier);
        EXPECT_TRUE(TecleaSeguido({PasoTecleo::Teclas("1a2")}));
        EXPECT_EQ(v.UpD1->value(), 12);
        EXPECT_TRUE(ui::NotaALaVista() != nullptr);
        v.Boton("Salir")->trigger();
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// Olive, "Datos Muestreos", "Mosca", Úbeda, the week from 30/03: the end's year moved one back with
// the Down key is refused and the end box shows the end in force again, whole, with a day count of
// seven; the figures stay, and "Calcular" and the printout name that week.
TEST_F(ResumenAmbito, UnaFechaRechazadaDejaLaCajaEnLaFechaEnVigor)
{
    AbreEjemplo("Olivo");
    const QDate ini(2025, 3, 30), fin(2025, 4, 5);
    EnResumen([&](frmResumen& v) {
        Muestra(v);
        ClicPestania(v, 0);
        ASSERT_EQ(v.Pestania(), 1);
        const int jaen = Indice(v.cmbProvincias, "Ja");
        ASSERT_GE(jaen, 0);
        if (jaen != v.cmbProvincias->currentIndex()) Elige(v.cmbProvincias, jaen);
        const int ubeda = Indice(v.cmbTerminos, "Úbeda");
        ASSERT_GE(ubeda, 0);
        Elige(v.cmbTerminos, ubeda);
        const int mosca = Indice(v.cmbMuestreos, "Mosca");
        ASSERT_GE(mosca, 0);
        Elige(v.cmbMuestreos, mosca);
        ASSERT_TRUE(v.chkd7->isChecked());
        Teclea(v.DTP[1], ini);
        ASSERT_EQ(v.DTP[2]->date(), fin);
        ClicTecla(v, "Calcular");
        QTreeWidget* l = v.lvwDatos[1];
        const int filas = l->topLevelItemCount();
        ASSERT_GT(filas, 0);

        guion.MsgBox("La fecha final de periodo debe ser mayor o igual a la fecha inicial");
        AnioConFlecha(v.DTP[2], Qt::Key_Down);
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_EQ(v.DTP[2]->date(), fin) << "la caja no muestra la fecha final en vigor";
        EXPECT_EQ(v.DTP[1]->date(), ini);
        EXPECT_EQ(v.lblTotDias->text(), Dias(7));
        EXPECT_EQ(l->topLevelItemCount(), filas);

        // computed again without a word of the period; the printout names the week computed
        ClicTecla(v, "Calcular");
        EXPECT_EQ(l->topLevelItemCount(), filas);
        ImprimeEnPDF("mosca.pdf");
        guion.MsgBox("Documento enviado a la impresora");
        ClicTecla(v, "Imprimir");
        ASSERT_TRUE(QFileInfo(pdf).exists());
        const QString impreso = PalabrasDe(pdf).join(" ");
        EXPECT_TRUE(impreso.contains("30/03/2025 a 05/04/2025")) << impreso.toStdString();
        EXPECT_FALSE(impreso.contains("05/04/2024")) << impreso.toStdString();
        v.Boton("Salir")->trigger();
    });
}

// Vegetables, a saved group of every parcel of the campaign, "Inf. Fitosanitario": the results,
// the lists of uses and the chart belong to the group and the object they were computed for. The
// chart over "TODO" after one object (and after an operations chart, whose series it shares) is
// refused, never drawn with another computation's rows; a group or object chosen empties the
// results; the operations list emptied by another type drops the caption of the datum computed.
TEST_F(ResumenAmbito, LaGraficaFitosanitariaEsLaDelCalculoQueLaNombra)
{
    AbreEjemplo("Horticolas");
    ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
    const QString y = QString::number(anio);
    bd.Ejecutar("INSERT INTO B_MEDIAS2 (CODMEDIA, DESCMEDIA, CODPROVINCIA, ANIO) VALUES ('G02', 'Invernaderos', '-1', " +
                y + ")");
    bd.Ejecutar("INSERT INTO X_MEDIAS2 (CODMEDIA, CODIGOPT, ANIO) SELECT 'G02', CODIGOPT, ANIO FROM D_PARCELAS WHERE "
                "ANIO = " + y + " AND CODTERMINO NOT LIKE '-*'");
    QStringList graficas;
    guion.Ventana("frmGraf2", [&](QDialog& d) {
        auto& gr = static_cast<frmGraf2&>(d);
        QStringList series;
        for (int i = 1; i <= gr.msc1->NumSeries(); ++i) series << gr.msc1->EtiquetaSerie(i);
        graficas << gr.windowTitle() + ": " + series.join(", ");
        return 0;
    });
    EnResumen([&](frmResumen& v) {
        Muestra(v);
        ClicPestania(v, 2);
        ASSERT_EQ(v.Pestania(), 3);
        ASSERT_EQ(v.cmbPM->currentText().left(12), "Invernaderos");
        QTreeWidget* l = v.lvwDatos[3];
        EligeConTeclas(v.cmbTipoProd, "Enfermedades");
        const int oidio = Indice(v.cmbObjeto, "Oídio");
        ASSERT_GT(oidio, 0);
        auto calculaOidio = [&] {
            EligeConTeclas(v.cmbObjeto, v.cmbObjeto->itemText(oidio));
            Clic(v.cmdCalcIF);
            ASSERT_EQ(Textos(l), QStringList({v.cmbObjeto->itemText(oidio)}));
        };
        calculaOidio();
        if (!v.chkVerIFMA[1]->isChecked()) Clic(v.chkVerIFMA[1]);
        ASSERT_TRUE(v.chkVerIFMA[1]->isChecked());
        ASSERT_GT(v.lstMAplaga[1]->count(), 0);

        // the object's own chart
        Clic(v.cmdGraf2);
        EXPECT_EQ(graficas, QStringList({"Materia Activas para: " + v.cmbObjeto->itemText(oidio) + ": AZUFRE 100%"}));
        graficas.clear();

        // "TODO" chosen: the object's figures go; its chart is refused, not drawn with the
        // object's series under the title of every object
        EligeConTeclas(v.cmbObjeto, "TODO");
        EXPECT_EQ(Textos(l), QStringList()) << "las cifras del oídio bajo «TODO»";
        EXPECT_EQ(v.lstMAplaga[1]->count(), 0);
        guion.MsgBox("Seleccionar una plaga u objeto, calcular");
        Clic(v.cmdGraf2);
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_EQ(graficas, QStringList()) << "gráfica de otro cálculo";
        EXPECT_EQ(Textos(l).size(), 2) << "recalculado sobre todos los objetos";

        // the same after an operations chart, whose series the plant-protection chart shares
        calculaOidio();
        ClicPestania(v, 1);
        const int riego = Indice(v.cmbOpc, "Riego");
        ASSERT_GE(riego, 0);
        EligeConTeclas(v.cmbOpc, v.cmbOpc->itemText(riego));
        ClicTecla(v, "Calcular");
        ASSERT_GT(v.lvwDatos[2]->topLevelItemCount(), 0);
        const QString sistema = v.lvwDatos[2]->headerItem()->text(0);
        EXPECT_NE(sistema, "Dato1");
        graficas.clear();
        Clic(v.cmdGraf);
        ASSERT_EQ(graficas.size(), 1);
        graficas.clear();
        // another type empties the list, and with it the caption of the datum computed
        EligeConTeclas(v.cmbOpc, v.cmbOpc->itemText(riego == 0 ? 1 : 0));
        EXPECT_EQ(v.lvwDatos[2]->topLevelItemCount(), 0);
        EXPECT_EQ(v.lvwDatos[2]->headerItem()->text(0), "Dato1") << "cabecera del cálculo anterior";
        ClicPestania(v, 2);
        if (!v.chkVerIFMA[1]->isChecked()) Clic(v.chkVerIFMA[1]);
        EligeConTeclas(v.cmbObjeto, "TODO");
        guion.MsgBox("Seleccionar una plaga u objeto, calcular");
        Clic(v.cmdGraf2);
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_EQ(graficas, QStringList()) << "gráfica de las operaciones bajo «TODO»";

        // another group or another object: no figure of the one computed stays
        calculaOidio();
        EligeConTeclas(v.cmbTipoProd, "Plagas");
        EXPECT_EQ(Textos(l), QStringList()) << "las enfermedades bajo «Grupo: Plagas»";
        EligeConTeclas(v.cmbTipoProd, "Enfermedades");
        calculaOidio();
        EligeConTeclas(v.cmbObjeto, v.cmbObjeto->itemText(oidio == 1 ? 2 : 1));
        EXPECT_EQ(Textos(l), QStringList()) << "el oídio bajo otro objeto";
        v.Boton("Salir")->trigger();
    });
}

// The uses by active substance printed after another job that ends in a type of its own (the
// sampling cards, a treatment order in Times): the lines are in the type of the list printouts,
// Arial 10, and keep their margins, the first one below the sheet's top and clear of its left edge.
class UsosImpresos : public ResumenAmbito {
protected:
    void ImprimeFichas()
    {
        guion.Ventana("frmExpImp", [&](QDialog& d) {
            auto& w = static_cast<frmExpImp&>(d);
            Clic(w.optCriterio[0]);
            Clic(w.cmdAddTodos);
            ImprimeEnPDF("fichas.pdf");
            Clic(w.cmdImprimir);
            return int(QDialog::Rejected);
        });
        f->mnuImprimir[1]->trigger();
    }
    // The next job to another PDF on the same printer, as it stands after the job before.
    void SiguePDF(const QString& nombre)
    {
        pdf = dir.filePath(nombre);
        Impresoras::Printer().setArchivoPDF(pdf);
        Impresoras::Printer().BorraTrazos();
        guion.Ventana("dlgImpresora", [](QDialog& d) {
            auto& p = static_cast<dlgImpresora&>(d);
            p.cboImpresoras->setCurrentIndex(p.cboImpresoras->findText("PDF"));
            p.optVertical->setChecked(true);
            return int(QDialog::Accepted);
        });
    }
    void ImprimeOrden()
    {
        f->tbsDatos->Selecciona(3);
        ASSERT_GT(f->cmbFechas[5]->count(), 0) << "no application on the parcel shown";
        Elige(f->cmbFechas[5], 0);
        guion.Ventana("frmVistaPrevImp", [&](QDialog& d) {
            auto& v = static_cast<frmVistaPrevImp&>(d);
            ImprimeEnPDF("orden.pdf");
            v.mnuImprimir->trigger();
            return int(QDialog::Rejected);
        });
        f->mnuIOrden[1]->trigger();
    }
};

TEST_P(UsosImpresos, EnSuLetraYSusMargenesTrasOtroImpreso)
{
    Prepara();
    GrupoConPulgon();
    for (const bool orden : {false, true}) {
        SCOPED_TRACE(orden ? "after a treatment order" : "after the sampling cards");
        if (orden)
            ImprimeOrden();
        else
            ImprimeFichas();
        ASSERT_TRUE(QFileInfo::exists(pdf));
        EnResumen([&](frmResumen& v) {
            Muestra(v);
            ClicPestania(v, 2);
            ASSERT_EQ(v.Pestania(), 3);
            EligeConTeclas(v.cmbObjeto, "Pulgón");
            Clic(v.cmdCalcIF);
            Clic(v.chkVerIFMA[1]);
            const QStringList lineas = Lineas(v.lstMAplaga[1]);
            ASSERT_FALSE(lineas.isEmpty());
            SiguePDF("usos.pdf");
            ClicTecla(v, "Imprimir");
            ASSERT_TRUE(QFileInfo::exists(pdf));
            const QString arial = Superficie::FamiliaInstalada("Arial");
            QList<Superficie::Trazo> textos;
            for (const auto& t : Impresoras::Printer().Trazos())
                if (t.tipo == Superficie::Trazo::Texto) textos << t;
            ASSERT_EQ(textos.size(), lineas.size());
            for (const auto& t : textos) {
                SCOPED_TRACE(t.texto.toStdString());
                EXPECT_EQ(t.fuente, arial);
                EXPECT_DOUBLE_EQ(t.puntos, 10);
            }
            // on paper: every line starts at the list printouts' margin, the first three lines down
            const QList<Palabra> ps = PalabrasPDF(pdf);
            ASSERT_FALSE(ps.isEmpty());
            const double margen = 300.0 / 1440.0 * 25.4;
            double izquierda = 1000, arriba = 1000;
            for (const Palabra& p : ps) izquierda = std::min(izquierda, p.x1), arriba = std::min(arriba, p.y1);
            EXPECT_GE(izquierda, margen - 0.1) << "on the sheet's edge";
            EXPECT_GE(arriba, 3 * 10 * 25.4 / 72) << "on the sheet's top";
            v.Boton("Salir")->trigger();
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Cultivos, UsosImpresos, ::testing::Values("Olivo"));

}  // namespace

// The reports window opens whole on the smallest screen in every crop: nothing cut, covered or
// unreadable.
class ResumenEnPantalla : public Resumen {};

TEST_P(ResumenEnPantalla, SeVeEnteraEnLaPantallaMinima)
{
    Prepara();
    bool abierta = false;
    guion.Ventana("frmResumen", [&](QDialog& d) {
        abierta = true;
        EXPECT_EQ(AbreYRevisa(&d).join("\n").toStdString(), "");
        return 0;
    });
    f->mnuResumenes->trigger();
    EXPECT_TRUE(abierta);
    SinErrores();
}

INSTANTIATE_TEST_SUITE_P(Cultivos, ResumenEnPantalla, ::testing::ValuesIn(kCultivosRevisados));
