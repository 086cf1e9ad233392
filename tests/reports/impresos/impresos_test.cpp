// The list printouts reached from the main window on the shipped vegetables example: the
// withdrawn releases of beneficials of a biological-control entity, and the records of the
// operation type shown in the operations grid. Both are listed, sorted and printed to a PDF.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <functional>

#include "ControlesMuertos.h"
#include "PalabrasPDF.h"
#include "PruebaVentanaPrincipal.h"
#include "FlechaOrden.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlCampania.h"
#include "core/mdlMuestreos.h"
#include "core/mdlSQL.h"
#include "core/Recordset.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "parcels/frmSelParcela.h"
#include "reports/print/frmImpDParcelas.h"
#include "reports/print/frmImprOPC.h"
#include "reports/print/frmImprSp.h"

using namespace mdlVariables;

namespace {

constexpr int kAnio = 2024;
struct Parcela {
    QString term, codigo, nombre, entidad;
};
// the example's parcels of province 04: the pepper greenhouse has one withdrawn release
const Parcela kTomate{"902", "012-00045-01-001", "Inv. Tomate Rama", "Agrupación de Lucha Biológica del Poniente"};
const Parcela kPimiento{"902", "013-00102-02-001", "Invernadero Pimiento", "Asociación de Control Integrado de Níjar"};
const Parcela kMelon{"066", "031-00008-01-002", "Parral Melón", "Cooperativa del Campo - Servicio Técnico"};

QString CodigoPT(const Parcela& p) { return "04-" + p.term + "-" + p.codigo; }

class Impresos : public PruebaVentanaPrincipal {
protected:
    void TearDown() override
    {
        Impresoras::SinImpresoras(false);
        PruebaVentanaPrincipal::TearDown();
    }

    // Copies the example, lets the test change it, and opens the window on the parcel.
    void Prepara(const Parcela& p, const std::function<void(BDatos&)>& cambios = {})
    {
        const QString ruta = CopiaEjemplo("Horticolas");
        if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        {
            BDatos bd;
            ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
            if (cambios) cambios(bd);
            bd.Cerrar();
        }
        f = Abre(10);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(IrA(f, "04", p.term, kAnio, p.codigo, p.nombre));
    }
    // A release of beneficials on the parcel on day 'dia' of the year; name, company and the
    // withdrawal's date, kind and reasons (empty texts stay Null).
    static void Suelta(BDatos& bd, const Parcela& p, int dia, const QString& nombre, const QString& empresa,
                       const QString& fecha, const QString& baja = {}, const QString& motivos = {})
    {
        InsertaOpc(bd, "04", p.term, p.codigo, kAnio, kAnio, dia, "SUELTA", nombre,
                   {nombre, empresa, "Orius laevigatus", "2", "", "", "", "", "", fecha, baja, motivos});
    }
    // Prints to a PDF from now on; the printer dialog answers with it, in portrait or landscape.
    void ImprimeEnPDF(bool horizontal = false)
    {
        pdf = dir.filePath("lista.pdf");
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
    static QStringList TextosImpresos()
    {
        QStringList textos;
        for (const auto& t : Impresoras::Printer().Trazos())
            if (t.tipo == Superficie::Trazo::Texto) textos << t.texto.trimmed();
        return textos;
    }
    static QStringList Columna(QTreeWidget* l, int c)
    {
        QStringList r;
        for (int i = 0; i < l->topLevelItemCount(); ++i) r << l->topLevelItem(i)->text(c);
        return r;
    }
    static QStringList Fila(QTreeWidget* l, int i, int desde, int hasta)
    {
        QStringList r;
        for (int c = desde; c <= hasta; ++c) r << l->topLevelItem(i)->text(c);
        return r;
    }
    void SinErrores() { EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString(); }
    // The operations tab showing the releases of beneficials of the parcel.
    void SueltasDeLaParcela()
    {
        f->tbsDatos->Selecciona(4);
        const int indice = mdlMuestreos::IndiceOpc("SUELTA");
        for (int i = 0; i < f->cmbFechas[2]->count(); ++i)
            if (f->cmbFechas[2]->itemData(i).toInt() == indice) Elige(f->cmbFechas[2], i);
    }
    // "Imprimir ficha..." on the operations tab: 'prepara' sets the printout window, which then
    // prints and closes.
    void ImprimeRejilla(const std::function<void(frmImprOPC&)>& prepara)
    {
        guion.Ventana("frmImprOPC", [&](QDialog& d) {
            auto& v = static_cast<frmImprOPC&>(d);
            prepara(v);
            guion.MsgBox("Documento enviado a la impresora");
            v.cmdImprimir->click();
            v.cmdCancelar->click();
            return 0;
        });
        f->mnuImpDatos->trigger();
        SinErrores();
    }
    // From the parcel sheet, "Imprimir ficha..." on the parcels of the campaign: 'elige' chooses
    // the data in the printout window, which then prints.
    void ImprimeFichas(const std::function<void(frmImpDParcelas&)>& elige)
    {
        guion.Ventana("frmSelParcela", [&](QDialog& d) {
            auto& w = static_cast<frmSelParcela&>(d);
            w.cmbCiclo->setCurrentIndex(0);
            w.TabStrip1->setCurrentIndex(2);
            w.cmbAnios->setCurrentIndex(w.cmbAnios->findText(mdlCampania::NombreCampania(QString::number(kAnio))));
            w.cmdImprimir->click();
            return 1;
        });
        guion.Ventana("frmImpDParcelas", [&](QDialog& d) {
            auto& v = static_cast<frmImpDParcelas&>(d);
            v.cmdSelDatos->click();
            elige(v);
            v.cmdAceptarSel->click();
            guion.MsgBox("Documento enviado a la impresora");
            v.cmdImprimir->click();
            v.cmdCancelar->click();
            return 0;
        });
        f->mnuImpDatos->trigger();
        SinErrores();
    }

    ui::GuionUI guion;
    frmMain* f = nullptr;
    QTemporaryDir dir;
    QString pdf;
};

// ---------------------------------------------------------------- withdrawals of an entity

// The entity of the parcel shown is chosen; its withdrawn releases are listed (the one without
// a withdrawal date is not), sorted as texts, and printed under the title naming the entity.
TEST_F(Impresos, BajasDeLaEntidadListadasOrdenadasEImpresas)
{
    Prepara(kPimiento, [](BDatos& bd) {
        Suelta(bd, kPimiento, 340, "Swirskii-Mite", "Biobest", "05/12/2024");
        Suelta(bd, kPimiento, 345, "Sin baja", "Koppert", "");
        // another entity's withdrawal is not listed
        Suelta(bd, kTomate, 346, "Ajena", "Koppert", "11/12/2024", "Baja total", "Fin del cultivo");
    });
    ASSERT_TRUE(f->mnuBajaLuchaBio->isVisible());
    ImprimeEnPDF();
    const QString titulo = "  Campaña: " + mdlCampania::NombreCampania("2024") +
                           "   Baja en Lucha biológica para las parcelas de la entidad: ";
    guion.Ventana("frmImprSp", [&](QDialog& d) {
        auto& v = static_cast<frmImprSp&>(d);
        EXPECT_EQ(v.windowTitle(), "Informes");
        EXPECT_EQ(v.lblTitulo->text(), titulo);
        EXPECT_EQ(v.lblCriterio->text(), "Nombre Entidad");
        QStringList entidades = Items(v.cmbCrterio);
        entidades.sort();
        EXPECT_EQ(entidades, QStringList({kTomate.entidad, kPimiento.entidad, kMelon.entidad}));
        EXPECT_EQ(v.cmbCrterio->currentText(), kPimiento.entidad);
        EXPECT_EQ(v.lblNoParcelas->text(), "Parcelas encontradas: 2");
        EXPECT_EQ(v.lvwParc->columnCount(), 7);
        // a click on another column sorts ascending by its text, a second one descending
        v.show();
        QApplication::processEvents();
        ClicEnCabecera(v.lvwParc, 4);
        EXPECT_EQ(Columna(v.lvwParc, 4), QStringList({"05/12/2024", "18/11/2024"}));
        ClicEnCabecera(v.lvwParc, 4);
        EXPECT_EQ(Columna(v.lvwParc, 4), QStringList({"18/11/2024", "05/12/2024"}));
        EXPECT_EQ(Fila(v.lvwParc, 0, 0, 6),
                  QStringList({CodigoPT(kPimiento), kPimiento.nombre, "1", NombreTermino("04", "902"), "18/11/2024",
                               "Baja parcial", "Tratamiento químico incompatible"}));
        EXPECT_EQ(Fila(v.lvwParc, 1, 4, 6), QStringList({"05/12/2024", "", ""}));
        // another entity and back: the list read again stands in the order its header shows
        Elige(v.cmbCrterio, v.cmbCrterio->findText(kTomate.entidad));
        Elige(v.cmbCrterio, v.cmbCrterio->findText(kPimiento.entidad));
        EXPECT_EQ(Columna(v.lvwParc, 4), QStringList({"18/11/2024", "05/12/2024"}));
        EXPECT_TRUE(FilasSiguenLaFlecha(v.lvwParc));
        EXPECT_EQ(ControlesMuertos(&v).join(", ").toStdString(), "");
        guion.MsgBox("Documento enviado a la impresora");
        v.cmdImprimir->click();
        v.cmdCancelar->click();
        return 0;
    });
    f->mnuBajaLuchaBio->trigger();
    SinErrores();
    ASSERT_TRUE(QFileInfo(pdf).exists());
    const QStringList textos = TextosImpresos();
    EXPECT_TRUE(textos.contains((titulo + kPimiento.entidad).trimmed())) << textos.join(" | ").toStdString();
    EXPECT_TRUE(textos.contains("18/11/2024"));
    EXPECT_TRUE(textos.contains("05/12/2024"));
    EXPECT_TRUE(textos.contains("Baja parcial"));
    EXPECT_FALSE(textos.contains("11/12/2024"));
}

// An entity holding an apostrophe lists its releases; one without withdrawals gives an empty
// list, whose printing does nothing (no printer dialog, nothing printed).
TEST_F(Impresos, EntidadConApostrofoYEntidadSinBajas)
{
    const QString conApostrofo = "Agrupación d'Almería";
    Prepara(kPimiento, [&](BDatos& bd) {
        bd.Ejecutar("UPDATE D_PARCELAS SET DATO11 = 'Agrupación d''Almería' WHERE CODIGOPT = '" + CodigoPT(kTomate) +
                    "'");
        Suelta(bd, kTomate, 346, "Propia", "Koppert", "11/12/2024", "Baja total", "Fin del cultivo");
    });
    Impresoras::SinImpresoras(false);
    ASSERT_TRUE(Impresoras::Elige("PDF"));
    Impresoras::Printer().BorraTrazos();
    guion.Ventana("frmImprSp", [&](QDialog& d) {
        auto& v = static_cast<frmImprSp&>(d);
        Elige(v.cmbCrterio, v.cmbCrterio->findText(conApostrofo));
        EXPECT_EQ(v.lblNoParcelas->text(), "Parcelas encontradas: 1");
        if (v.lvwParc->topLevelItemCount() == 1) {
            EXPECT_EQ(v.lvwParc->topLevelItem(0)->text(0), CodigoPT(kTomate));
            EXPECT_EQ(v.lvwParc->topLevelItem(0)->text(5), "Baja total");
        }
        Elige(v.cmbCrterio, v.cmbCrterio->findText(kMelon.entidad));
        EXPECT_EQ(v.lvwParc->topLevelItemCount(), 0);
        EXPECT_EQ(v.lblNoParcelas->text(), "Parcelas encontradas: 0");
        v.cmdImprimir->click();
        v.cmdCancelar->click();
        return 0;
    });
    f->mnuBajaLuchaBio->trigger();
    SinErrores();
    EXPECT_TRUE(TextosImpresos().isEmpty());
}

// The parcel's sheet of the campaign before, under another identification and with its entity
// then, does not change the withdrawals of this campaign: each is listed once, under the
// parcel's identification of the campaign, and only for the entity the parcel has in it.
TEST_F(Impresos, BajasDeLaCampaniaSinLaFichaDeOtraCampania)
{
    struct Caso {
        const char* nombre;
        QString entidadAntes;   // the pepper greenhouse's entity in the campaign before
        QString elegida;        // the entity chosen in the window
        QStringList filas;      // code / identification / date of the rows listed
    };
    const QString fila = CodigoPT(kPimiento) + " / " + kPimiento.nombre + " / 18/11/2024";
    const Caso casos[] = {
        {"misma entidad", kPimiento.entidad, kPimiento.entidad, {fila}},
        {"otra entidad antes", kTomate.entidad, kTomate.entidad, {}},
        {"otra entidad antes, la suya ahora", kTomate.entidad, kPimiento.entidad, {fila}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (f) {
            delete f;
            f = nullptr;
            NuevoEntorno();
        }
        Prepara(kPimiento, [&](BDatos& bd) {
            QStringList columnas, valores;
            {
                Recordset rs = bd.AbreStatic("SELECT * FROM D_PARCELAS WHERE ANIO = 0");
                for (int i = 0; i < rs.NumCampos(); ++i) columnas << rs.NombreCampo(i);
            }
            for (const QString& col : columnas)
                valores << (col == "ANIO"     ? QString::number(kAnio - 1)
                            : col == "DATO1"  ? QString("'Pimiento antiguo'")
                            : col == "DATO11" ? mdlSQL::Texto(c.entidadAntes)
                                              : col);
            bd.Ejecutar("INSERT INTO D_PARCELAS (" + columnas.join(", ") + ") SELECT " + valores.join(", ") +
                        " FROM D_PARCELAS WHERE ANIO = " + QString::number(kAnio) + " AND CODIGOPT = " +
                        mdlSQL::Texto(CodigoPT(kPimiento)));
        });
        if (!f) return;
        QStringList filas;
        guion.Ventana("frmImprSp", [&](QDialog& d) {
            auto& v = static_cast<frmImprSp&>(d);
            Elige(v.cmbCrterio, v.cmbCrterio->findText(c.elegida));
            for (int i = 0; i < v.lvwParc->topLevelItemCount(); ++i) {
                const QStringList celdas = Fila(v.lvwParc, i, 0, 4);
                filas << celdas[0] + " / " + celdas[1] + " / " + celdas[4];
            }
            EXPECT_EQ(v.lblNoParcelas->text(), "Parcelas encontradas: " + QString::number(filas.size()));
            v.cmdCancelar->click();
            return 0;
        });
        f->mnuBajaLuchaBio->trigger();
        SinErrores();
        EXPECT_EQ(filas, c.filas);
    }
}

// A parcel without entity (blanks count as none) is refused with a message, and no window opens.
TEST_F(Impresos, SinEntidadNoHayInforme)
{
    Prepara(kMelon, [](BDatos& bd) {
        bd.Ejecutar("UPDATE D_PARCELAS SET DATO11 = '   ' WHERE CODIGOPT = '" + CodigoPT(kMelon) + "'");
    });
    bool abierta = false;
    guion.Ventana("frmImprSp", [&](QDialog&) {
        abierta = true;
        return 0;
    });
    guion.MsgBox("Debe elegir una parcela que tenga relleno el dato 'Nombre entidad'");
    f->mnuBajaLuchaBio->trigger();
    EXPECT_FALSE(abierta);
    SinErrores();
}

// ---------------------------------------------------------------- operations grid printout

// Showing the sheet, "Imprimir ficha..." switches to the grid of the record's type and copies it:
// numbered rows, the dates and the data; an unticked column and the edited titles print as left.
TEST_F(Impresos, RejillaDeOperacionImpresaConColumnaQuitada)
{
    Prepara(kPimiento, [](BDatos& bd) {
        Suelta(bd, kPimiento, 340, "NomX1", "EmpY2", "05/12/2024");
        Suelta(bd, kPimiento, 345, "NomX3", "EmpY4", "");
    });
    f->tbsDatos->Selecciona(4);
    const int indice = mdlMuestreos::IndiceOpc("SUELTA");
    int pos = -1;
    for (int i = 0; i < f->cmbFechas[2]->count() && pos < 0; ++i)
        if (f->cmbFechas[2]->itemData(i).toInt() == indice) pos = i;
    ASSERT_GE(pos, 0);
    Elige(f->cmbFechas[2], pos);
    ASSERT_TRUE(f->MSFOpc->isHidden());
    ASSERT_TRUE(f->mnuImpDatos->isEnabled());
    ImprimeEnPDF();
    const QString campania = f->cmbAnios->currentText();
    QStringList cabecera, fechas, numeros;
    QString quitada;
    guion.Ventana("frmImprOPC", [&](QDialog& d) {
        auto& v = static_cast<frmImprOPC&>(d);
        EXPECT_EQ(v.windowTitle(), "Imprimir operación");
        EXPECT_TRUE(v.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(v.txtTitulo->text(), f->lblDscOpc->text() + " Parcela: " + CodigoPT(kPimiento) + "  -  " +
                                           kPimiento.nombre + "  Campaña: " + campania);
        EXPECT_TRUE(v.txtTitulo2->text().startsWith("Explotación: "));
        EXPECT_TRUE(v.txtTitulo2->text().contains("   Técnico: "));
        EXPECT_EQ(v.txtPie->text(), "Observaciones:");
        // the grid's hidden column is left out; one box per data column, ticked
        const int columnas = f->ColumnasRejillaOpc();
        EXPECT_EQ(v.lvwOPC->columnCount(), columnas);
        EXPECT_EQ(int(v.chkDato.size()), columnas - 1);
        for (int c = 2; c < columnas; ++c) {
            EXPECT_EQ(v.lvwOPC->headerItem()->text(c), f->TextoRejillaOpc(0, c));
            EXPECT_EQ(v.chkDato[size_t(c - 1)]->text(), f->TextoRejillaOpc(0, c));
            EXPECT_TRUE(v.chkDato[size_t(c - 1)]->isChecked());
        }
        for (int r = 1; r < f->FilasRejillaOpc(); ++r)
            for (int c = 2; c < columnas; ++c)
                EXPECT_EQ(v.lvwOPC->topLevelItem(r - 1)->text(c), f->TextoRejillaOpc(r, c)) << r << "/" << c;
        numeros = Columna(v.lvwOPC, 0);
        fechas = Columna(v.lvwOPC, 1);
        // the column of the names is left out of the printout, then the company's comes back
        int colNombre = -1, colEmpresa = -1;
        for (int c = 2; c < columnas; ++c) {
            if (v.lvwOPC->topLevelItem(2)->text(c) == "NomX1") colNombre = c;
            if (v.lvwOPC->topLevelItem(2)->text(c) == "EmpY2") colEmpresa = c;
        }
        EXPECT_GE(colNombre, 2);
        EXPECT_GE(colEmpresa, 2);
        if (colNombre < 2 || colEmpresa < 2) return 0;
        quitada = v.lvwOPC->headerItem()->text(colNombre);
        v.chkDato[size_t(colNombre - 1)]->click();
        EXPECT_TRUE(v.lvwOPC->isColumnHidden(colNombre));
        v.chkDato[size_t(colEmpresa - 1)]->click();
        v.chkDato[size_t(colEmpresa - 1)]->click();
        EXPECT_FALSE(v.lvwOPC->isColumnHidden(colEmpresa));
        EXPECT_EQ(v.lvwOPC->columnWidth(colEmpresa), frmImprOPC::AnchoDato / 15);
        // the dates sort as texts, the first click ascending
        ClicEnCabecera(v.lvwOPC, 1);
        EXPECT_EQ(Columna(v.lvwOPC, 1), QStringList({"05/12/24", "10/12/24", "20/09/24", "30/10/24"}));
        ClicEnCabecera(v.lvwOPC, 1);
        EXPECT_EQ(Columna(v.lvwOPC, 1), QStringList({"30/10/24", "20/09/24", "10/12/24", "05/12/24"}));
        v.txtTitulo->setText("Sueltas del pimiento");
        v.txtTitulo2->setText("Segunda línea");
        v.txtPie->setText("Revisado por el técnico");
        EXPECT_EQ(ControlesMuertos(&v).join(", ").toStdString(), "");
        guion.MsgBox("Documento enviado a la impresora");
        v.cmdImprimir->click();
        v.cmdCancelar->click();
        return 0;
    });
    f->mnuImpDatos->trigger();
    SinErrores();
    EXPECT_TRUE(f->optOpcModo[2]->isChecked());
    EXPECT_FALSE(f->MSFOpc->isHidden());
    EXPECT_EQ(numeros, QStringList({"01", "02", "03", "04"}));
    EXPECT_EQ(fechas, QStringList({"20/09/24", "30/10/24", "05/12/24", "10/12/24"}));
    ASSERT_TRUE(QFileInfo(pdf).exists());
    const QStringList textos = TextosImpresos();
    for (const char* t : {"Sueltas del pimiento", "Segunda línea", "Revisado por el técnico", "EmpY2", "EmpY4", "01",
                          "04", "05/12/24"})
        EXPECT_TRUE(textos.contains(t)) << t << ": " << textos.join(" | ").toStdString();
    EXPECT_FALSE(textos.contains("NomX1"));
    EXPECT_FALSE(textos.contains("NomX3"));
}

// The grid shown for another type than the record the sheet loaded last ("Por Operacion", then
// Laboreo ticked, with a harvest shown on the sheet) prints under the title of the type ticked.
TEST_F(Impresos, RejillaDeOtroTipoTituladaConElTipoElegido)
{
    Prepara(kTomate);
    f->tbsDatos->Selecciona(4);
    const int recolec = mdlMuestreos::IndiceOpc("RECOLEC"), laboreo = mdlMuestreos::IndiceOpc("LABOREO");
    ASSERT_GT(recolec, 0);
    ASSERT_GT(laboreo, 0);
    int pos = -1;
    for (int i = 0; i < f->cmbFechas[2]->count(); ++i)
        if (f->cmbFechas[2]->itemData(i).toInt() == recolec) pos = i;
    ASSERT_GE(pos, 0);
    Elige(f->cmbFechas[2], pos);
    const QString recoleccion = gTiposOpc.Valor(1, recolec), laboreoNombre = gTiposOpc.Valor(1, laboreo);
    ASSERT_EQ(f->lblDscOpc->text(), recoleccion);
    QTest::mouseClick(f->optOpcModo[2], Qt::LeftButton);
    ASSERT_FALSE(f->MSFOpc->isHidden());
    QTest::mouseClick(f->optOpc[size_t(laboreo)], Qt::LeftButton);
    ASSERT_TRUE(f->optOpc[size_t(laboreo)]->isChecked());
    ASSERT_GT(f->FilasRejillaOpc(), 1);
    ImprimeEnPDF();
    QString titulo;
    ImprimeRejilla([&](frmImprOPC& v) { titulo = v.txtTitulo->text(); });
    EXPECT_TRUE(titulo.startsWith(laboreoNombre + " Parcela: ")) << titulo.toStdString();
    ASSERT_TRUE(QFileInfo(pdf).exists());
    QStringList titulos;
    for (const QString& t : TextosImpresos())
        if (t.contains(" Parcela: ")) titulos << t;
    ASSERT_FALSE(titulos.isEmpty());
    for (const QString& t : titulos) {
        EXPECT_TRUE(t.startsWith(laboreoNombre + " Parcela: ")) << t.toStdString();
        EXPECT_FALSE(t.contains(recoleccion)) << t.toStdString();
    }
}

// "Seleccionar datos" open, Esc (the key of "Salir", which the choice hides) only leaves the
// choice, as a close request there does: the window stays with its list; Esc again, with the
// list shown, closes it.
TEST_F(Impresos, EscConLaEleccionDeDatosSoloLaDeja)
{
    Prepara(kPimiento);
    guion.Ventana("frmSelParcela", [&](QDialog& d) {
        auto& w = static_cast<frmSelParcela&>(d);
        w.cmbCiclo->setCurrentIndex(0);
        w.TabStrip1->setCurrentIndex(2);
        w.cmbAnios->setCurrentIndex(w.cmbAnios->findText(mdlCampania::NombreCampania(QString::number(kAnio))));
        w.cmdImprimir->click();
        return 1;
    });
    bool abierta = false;
    guion.Ventana("frmImpDParcelas", [&](QDialog& d) {
        abierta = true;
        auto& v = static_cast<frmImpDParcelas&>(d);
        v.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
        QTest::mouseClick(v.cmdSelDatos, Qt::LeftButton);
        EXPECT_TRUE(v.fraSelDatos->isVisible());
        // the key where the user's focus is, in the choice
        v.cmdAceptarSel->setFocus();
        QTest::keyClick(v.cmdAceptarSel, Qt::Key_Escape);
        EXPECT_FALSE(v.fraSelDatos->isVisible()) << "Esc con «Seleccionar datos» abierto no hizo nada";
        EXPECT_TRUE(v.isVisible());
        EXPECT_TRUE(v.lvwDparcelas->isVisible());
        v.lvwDparcelas->setFocus();
        QTest::keyClick(v.lvwDparcelas, Qt::Key_Escape);
        EXPECT_FALSE(v.isVisible());
        if (v.isVisible()) v.cmdCancelar->click();
        return 0;
    });
    f->mnuImpDatos->trigger();
    EXPECT_TRUE(abierta);
    SinErrores();
}

// The boxes that choose what to print wear their colour as their ground, as they paint
// themselves: a parcel datum's box the colour of its sheet page, an operation column's box light
// green. Each box is measured for the share of its pixels in that colour.
TEST_F(Impresos, LasCasillasDeEleccionLlevanSuColor)
{
    Prepara(kPimiento);
    const QColor paginas[] = {QColor(), QColor(255, 192, 192), QColor(255, 224, 192), QColor(192, 255, 255),
                              QColor(192, 192, 255)};
    QStringList sinColor;
    auto mide = [&](QCheckBox* c, const QColor& color) {
        if (ParteDelColor(c, color) < 0.4)
            sinColor << QString("%1 '%2' (%3)").arg(c->objectName(), c->text(), color.name());
    };
    ImprimeEnPDF(true);
    int datos = 0;
    ImprimeFichas([&](frmImpDParcelas& v) {
        ui::AplicaDisposicion(&v);
        Recordset rs = gBDAux().AbreStatic("SELECT CODDATO, PAGINA FROM X_PARCELAS WHERE PAGINA > 0");
        for (; !rs.Eof(); rs.MoveNext()) {
            const int n = rs.Valor("CODDATO").toString().mid(1).toInt();
            const int pagina = rs.Valor("PAGINA").toInt();
            if (n < 1 || n >= int(v.chkDato.size()) || pagina > 4) continue;
            ++datos;
            mide(v.chkDato[size_t(n)], paginas[pagina]);
        }
    });
    EXPECT_GT(datos, 40);
    SueltasDeLaParcela();
    ImprimeEnPDF();
    int columnas = 0;
    ImprimeRejilla([&](frmImprOPC& v) {
        ui::AplicaDisposicion(&v);
        for (size_t k = 1; k < v.chkDato.size(); ++k, ++columnas) mide(v.chkDato[k], QColor(192, 255, 192));
    });
    EXPECT_GT(columnas, 3);
    EXPECT_EQ(sinColor, QStringList());
}

// A season of releases whose product and company names are longer than their columns, printed
// from the grid in portrait and landscape: the table runs over several pages in readable type
// (a long text goes on in further lines of its row instead of the whole table shrinking), and
// every record is printed once with its names whole.
TEST_F(Impresos, RejillaLargaConNombresLargosEnteraYLegible)
{
    const int registros = 90;
    const QString nombre = "Amblyseius swirskii en sobres de liberación lenta para invernadero tipo parral";
    const QString empresa = "Empresa de control biológico del levante almeriense S.L.";
    auto fecha = [](int i) { return QDate(kAnio, 1, 1).addDays(i * 3).toString("dd/MM/yy"); };
    Prepara(kPimiento, [&](BDatos& bd) {
        bd.Ejecutar("DELETE FROM D_OPC WHERE TIPOMUESTREO = 'SUELTA'");
        for (int i = 0; i < registros; ++i)
            InsertaOpc(bd, "04", kPimiento.term, kPimiento.codigo, kAnio, kAnio, 1 + i * 3, "SUELTA",
                       QString::number(i), {nombre + QString::number(i), empresa, "Orius laevigatus", "2"});
    });
    SueltasDeLaParcela();
    for (bool horizontal : {false, true}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        ImprimeEnPDF(horizontal);
        int filas = 0;
        ImprimeRejilla([&](frmImprOPC& v) { filas = v.lvwOPC->topLevelItemCount(); });
        ASSERT_EQ(filas, registros);
        ASSERT_TRUE(QFileInfo(pdf).exists());
        EXPECT_GT(PaginasPDF(pdf), 1);
        // the table's type is the titles' or a little smaller, never a fraction of it
        double titulo = 0, menor = 1e9;
        for (const auto& t : Impresoras::Printer().Trazos()) {
            if (t.tipo != Superficie::Trazo::Texto) continue;
            if (t.texto.contains("Observaciones:")) titulo = t.puntos;
            menor = std::min(menor, t.puntos);
        }
        EXPECT_GE(menor, 0.75 * titulo - 0.01);
        QMap<QString, int> veces;
        for (int pagina = 1; pagina <= PaginasPDF(pdf); ++pagina)
            for (const QString& palabra : TextoPaginaPDF(pdf, pagina).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
                ++veces[palabra];
        for (int i = 0; i < registros; ++i) {
            EXPECT_EQ(veces.value(fecha(i)), 1) << fecha(i).toStdString();
            EXPECT_EQ(veces.value("parral" + QString::number(i)), 1) << i;
        }
        for (const QString& palabra : (nombre + " " + empresa).split(' '))
            if (palabra != "parral") {
                EXPECT_GE(veces.value(palabra), registros) << palabra.toStdString();
            }
    }
}

// The data of the campaign's parcels with every datum of the sheet ticked, printed in landscape:
// far more columns than a sheet holds in readable type go on paper in parts, one after another,
// each with the parcel's code again; every column and every value is printed whole.
TEST_F(Impresos, FichasConTodosLosDatosEnPartesLegibles)
{
    Prepara(kPimiento);
    ImprimeEnPDF(true);
    QStringList codigos;
    QList<QStringList> columnas;   // header and values of each column printed
    ImprimeFichas([&](frmImpDParcelas& v) {
        for (size_t n = 1; n < v.chkDato.size(); ++n)
            if (!v.chkDato[n]->text().isEmpty()) v.chkDato[n]->setChecked(true);
        v.cmdAceptarSel->click();
        QTreeWidget* l = v.lvwDparcelas;
        for (int c = 0; c < l->columnCount(); ++c) {
            if (l->isColumnHidden(c) || l->columnWidth(c) * 15 <= 90) continue;
            QStringList col{l->headerItem()->text(c)};
            for (int i = 0; i < l->topLevelItemCount(); ++i) col << l->topLevelItem(i)->text(c);
            columnas << col;
        }
        for (int i = 0; i < l->topLevelItemCount(); ++i) codigos << l->topLevelItem(i)->text(0);
    });
    ASSERT_GE(columnas.size(), 40);
    ASSERT_EQ(codigos.size(), 3);
    ASSERT_TRUE(QFileInfo(pdf).exists());
    // the words printed, each within the sheet, and the type of the table and of the titles
    QMap<QString, int> veces, primeraColumna;
    double titulo = 0, menor = 1e9;
    for (const auto& t : Impresoras::Printer().Trazos()) {
        if (t.tipo != Superficie::Trazo::Texto) continue;
        EXPECT_LE(t.x2, 297.0) << t.texto.toStdString();
        if (std::abs(t.x1 - 300 * 25.4 / 1440) < 0.1) ++primeraColumna[t.texto];
        for (const QString& w : t.texto.split(' ', Qt::SkipEmptyParts)) ++veces[w];
        if (t.texto.contains("Parcelas/ciclos encontradas")) titulo = t.puntos;
        menor = std::min(menor, t.puntos);
    }
    EXPECT_GE(menor, 0.75 * titulo - 0.01);
    const int partes = veces.value("Parcela/Invernadero");
    EXPECT_GE(partes, 2);
    EXPECT_EQ(PaginasPDF(pdf), partes);
    for (const QString& codigo : codigos) EXPECT_EQ(primeraColumna.value(codigo), partes) << codigo.toStdString();
    for (const QStringList& col : columnas)
        for (const QString& texto : col)
            for (const QString& w : texto.split(' ', Qt::SkipEmptyParts))
                EXPECT_GE(veces.value(w), 1) << col[0].toStdString() << ": " << w.toStdString();
}

// A parcel's observations brought in with line breaks print as lines of their own cell: under
// one another in their column, the rest of the row on its first line and the next parcel below.
TEST_F(Impresos, FichaConSaltosDeLineaEnSuCelda)
{
    Prepara(kPimiento, [](BDatos& bd) {
        bd.Ejecutar("UPDATE D_PARCELAS SET DATO19 = 'Riego revisado' & Chr(13) & Chr(10) & 'Filtros limpios' WHERE "
                    "CODIGOPT = '" + CodigoPT(kPimiento) + "'");
    });
    ImprimeEnPDF();
    QStringList codigos;
    ImprimeFichas([&](frmImpDParcelas& v) {
        v.chkDato[19]->setChecked(true);
        v.cmdAceptarSel->click();
        for (int i = 0; i < v.lvwDparcelas->topLevelItemCount(); ++i) codigos << v.lvwDparcelas->topLevelItem(i)->text(0);
    });
    ASSERT_TRUE(QFileInfo(pdf).exists());
    const Superficie::Trazo* primera = nullptr;
    const Superficie::Trazo* segunda = nullptr;
    const Superficie::Trazo* codigo = nullptr;
    const Superficie::Trazo* siguiente = nullptr;
    const auto& trazos = Impresoras::Printer().Trazos();
    for (const auto& t : trazos) {
        if (t.tipo != Superficie::Trazo::Texto) continue;
        if (t.texto.contains("Riego revisado")) primera = &t;
        if (t.texto.contains("Filtros limpios")) segunda = &t;
        if (t.texto == CodigoPT(kPimiento)) codigo = &t;
    }
    ASSERT_TRUE(primera && segunda && codigo);
    EXPECT_EQ(primera->texto.trimmed(), "Riego revisado");
    EXPECT_EQ(segunda->texto.trimmed(), "Filtros limpios");
    EXPECT_NEAR(segunda->x1, primera->x1, 0.01);
    EXPECT_NEAR(primera->y1, codigo->y1, 0.01);
    EXPECT_GT(segunda->y1, primera->y1 + 0.5 * (primera->y2 - primera->y1));
    // the other cells of the row stand on its first line; the next parcel starts below both lines
    for (const auto& t : trazos) {
        if (t.tipo != Superficie::Trazo::Texto || &t == segunda) continue;
        if (std::abs(t.y1 - segunda->y1) < 0.01) ADD_FAILURE() << "on the second line: " << t.texto.toStdString();
        const int i = codigos.indexOf(t.texto);
        if (i >= 0 && i + 1 < codigos.size() && codigos[i] == CodigoPT(kPimiento))
            for (const auto& u : trazos)
                if (u.texto == codigos[i + 1]) siguiente = &u;
    }
    if (siguiente) {
        EXPECT_GE(siguiente->y1, segunda->y2 - 0.01);
    }
}

// Titles and foot the user writes longer than the sheet is wide are printed whole in readable
// type, going on in further lines under their own beginning.
TEST_F(Impresos, TitulosLargosEnterosYLegibles)
{
    Prepara(kPimiento);
    SueltasDeLaParcela();
    const QString frase = "Sueltas de Orius laevigatus y Amblyseius swirskii en el invernadero de pimiento";
    const QString titulo = frase + " durante la campaña de otoño, con las dosis por metro cuadrado " +
                           "que recomendó el técnico de la agrupación tras el muestreo de trips de la semana";
    const QString segundo = "Segunda línea: " + frase;
    const QString pie = "Observaciones: " + frase + " y revisión de las bajas de la entidad en diciembre";
    ImprimeEnPDF();
    ImprimeRejilla([&](frmImprOPC& v) {
        v.txtTitulo->setText(titulo);
        v.txtTitulo2->setText(segundo);
        v.txtPie->setText(pie);
    });
    ASSERT_TRUE(QFileInfo(pdf).exists());
    double mayor = 0, menor = 1e9;
    QStringList impreso;
    for (const auto& t : Impresoras::Printer().Trazos()) {
        if (t.tipo != Superficie::Trazo::Texto) continue;
        EXPECT_LE(t.x2, 210.0) << t.texto.toStdString();
        mayor = std::max(mayor, t.puntos);
        menor = std::min(menor, t.puntos);
        impreso << t.texto.simplified();
    }
    EXPECT_GE(menor, 0.75 * mayor - 0.01);
    const QString todo = impreso.join(' ');
    for (const QString& t : {titulo, segundo, pie}) EXPECT_TRUE(todo.contains(t)) << t.toStdString();
}

// The grid of a type without records of the parcel: an empty list, which prints nothing.
TEST_F(Impresos, RejillaSinRegistrosNoImprime)
{
    Prepara(kPimiento, [](BDatos& bd) {
        bd.Ejecutar("DELETE FROM D_OPC WHERE TIPOMUESTREO = 'RIEGO' AND CODIGOPT = '" + CodigoPT(kPimiento) + "'");
    });
    f->tbsDatos->Selecciona(4);
    f->optOpcModo[2]->setChecked(true);
    const int riego = mdlMuestreos::IndiceOpc("RIEGO");
    ASSERT_GT(riego, 0);
    f->optOpc[riego]->setChecked(true);
    ASSERT_EQ(f->FilasRejillaOpc(), 1);
    Impresoras::SinImpresoras(false);
    ASSERT_TRUE(Impresoras::Elige("PDF"));
    Impresoras::Printer().BorraTrazos();
    int columnas = 0;
    guion.Ventana("frmImprOPC", [&](QDialog& d) {
        auto& v = static_cast<frmImprOPC&>(d);
        EXPECT_EQ(v.lvwOPC->topLevelItemCount(), 0);
        columnas = v.lvwOPC->columnCount();
        v.cmdImprimir->click();
        v.cmdCancelar->click();
        return 0;
    });
    f->mnuImpDatos->trigger();
    SinErrores();
    EXPECT_EQ(columnas, f->ColumnasRejillaOpc());
    EXPECT_TRUE(TextosImpresos().isEmpty());
}

}  // namespace
