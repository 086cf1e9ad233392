// The land-register enclosure panel of the main window, driven headless on the olive and the
// vegetables examples: the panel of the parcel shown, enclosures added, changed and deleted
// through the entry dialog (all or nothing, quotes kept), the cultivated surface written to the
// parcel sheet, the list exported and printed, the unit listing and the parcel-sheet buttons
// that move to a referenced parcel.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>

#include "ControlesMuertos.h"
#include "Legibilidad.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/print/mdlStdModuloImpresion.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "parcels/frmRefParcSIG.h"

using namespace mdlVariables;

namespace {

// One shipped example and the parcel the tests work on, with its one enclosure.
struct Ejemplo {
    int num;
    QString cultivo, prov, term, parcela, ident;
    QString poligono, parcelaSig, recinto, subrecinto, cultivada;   // cultivated surface as listed
    int datoSup;                                                    // parcel datum of the cultivated surface
};

const Ejemplo kOlivo{2, "Olivo", "23", "092", "015-00210-01", "Olivar del Camino",
                     "015", "00210", "01", "-", "14,3", 10};
const Ejemplo kHorticolas{10, "Horticolas", "04", "902", "012-00045-01-001", "Inv. Tomate Rama",
                          "012", "00045", "01", "00", "9800", 20};

// Test names and failure messages name the crop.
void PrintTo(const Ejemplo& e, std::ostream* os) { *os << e.cultivo.toStdString(); }

QString Q(const QString& v) { return "'" + QString(v).replace("'", "''") + "'"; }

QString Ejecuta(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class Recintos : public PruebaVentanaPrincipal {
protected:
    void Prepara(const Ejemplo& e)
    {
        ej = e;
        ruta = CopiaEjemplo(e.cultivo);
        if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        f = Abre(e.num);
        ASSERT_NE(f, nullptr);
        gSepDecimal = ",";
        ASSERT_TRUE(IrA(f, e.prov, e.term, 2024, e.parcela, e.ident));
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        mdlStdModulo::FijaAbridorDocumentos([](const QUrl&) { return true; });
    }
    void TearDown() override
    {
        mdlStdModulo::FijaAbridorDocumentos({});
        bd.Cerrar();
        PruebaVentanaPrincipal::TearDown();
    }
    QString PT() const { return ej.prov + "-" + ej.term + "-" + ej.parcela; }

    // Stored enclosures of the parcel in 2024: "polygon/parcel/enclosure/sub-enclosure=total;cultivated".
    QStringList Guardados()
    {
        QStringList r;
        Recordset rs = bd.AbreStatic("SELECT * FROM zRELPARCELAS_SIG2 WHERE CODIGOPT = " + Q(PT()) +
                                     " AND AÑOC = 2024 ORDER BY POLIGONO, PARCELA, RECINTO, SUBRECINTO");
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.Valor("POLIGONO").toString() + "/" + rs.Valor("PARCELA").toString() + "/" +
                     rs.Valor("RECINTO").toString() + "/" + rs.Valor("SUBRECINTO").toString() + "=" +
                     (rs.Valor("SUPERFTotal").isNull() ? "null" : mdlValores::CStrSingle(mdlValores::CSng(rs.Valor("SUPERFTotal")))) +
                     ";" +
                     (rs.Valor("SUPERFPI").isNull() ? "null" : mdlValores::CStrSingle(mdlValores::CSng(rs.Valor("SUPERFPI"))));
        return r;
    }
    // Rows of the panel's list: polygon/parcel/enclosure/sub-enclosure.
    QStringList Filas() const
    {
        QStringList r;
        for (int i = 0; i < f->lvwRefParcSIG->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = f->lvwRefParcSIG->topLevelItem(i);
            r << it->text(4) + "/" + it->text(5) + "/" + it->text(6) + "/" + it->text(7);
        }
        return r;
    }
    void Selecciona(int fila) { f->lvwRefParcSIG->setCurrentItem(f->lvwRefParcSIG->topLevelItem(fila)); }
    void AbrePanel()
    {
        f->mnuRelParcSIG->trigger();
        ASSERT_FALSE(f->fraRelParcSIG->isHidden());
    }
    // The entry dialog answered with these boxes (an empty text leaves the box as proposed).
    void RespondeDialogo(const QStringList& cajas, const QString& total, const QString& cultivada)
    {
        guion.Ventana("frmRefParcSIG", [=](QDialog& d) {
            auto& v = static_cast<frmRefParcSIG&>(d);
            for (int i = 0; i < cajas.size(); ++i) v.txtCodParc[i + 1]->setText(cajas[i]);
            v.txtSupT->setText(total);
            v.txtSupPI->setText(cultivada);
            v.cmdAceptar->click();
            return v.result();
        });
    }
    void SinErrores() { EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString(); }

    Ejemplo ej;
    QString ruta;
    frmMain* f = nullptr;
    BDatos bd;
    ui::GuionUI guion;
};

class RecintosCultivo : public Recintos, public ::testing::WithParamInterface<Ejemplo> {};

std::string NombreCultivo(const ::testing::TestParamInfo<Ejemplo>& i) { return i.param.cultivo.toStdString(); }

}  // namespace

// The menu command shows the parcel's enclosures over the data tabs, locks the window, and a
// second command closes the panel again.
TEST_P(RecintosCultivo, PanelDeLaParcelaMostrada)
{
    Prepara(GetParam());
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    AbrePanel();
    EXPECT_EQ(f->EstadoBD, -1);
    EXPECT_TRUE(f->tbsDatos->isHidden());
    EXPECT_TRUE(f->BotonToolbar("SIGPAC")->isChecked());
    EXPECT_TRUE(f->fraTitUHC->isHidden());
    EXPECT_FALSE(f->cmdParcSIG[1]->isHidden());
    ASSERT_EQ(Filas(), QStringList({ej.poligono + "/" + ej.parcelaSig + "/" + ej.recinto + "/" + ej.subrecinto}));
    const QTreeWidgetItem* it = f->lvwRefParcSIG->topLevelItem(0);
    EXPECT_EQ(it->text(9), ej.cultivada);
    EXPECT_TRUE(it->text(2).endsWith("(" + ej.prov + ")")) << it->text(2).toStdString();
    EXPECT_TRUE(it->data(0, Qt::UserRole).toString().startsWith("k0001~2024" + PT()));
    EXPECT_EQ(f->lblSuperficies->text(),
              " Sup. Total PARCELA: " + ej.cultivada + "    Sup. cultivada PARCELA: " + ej.cultivada);
    // the hidden columns stay out of sight, the surface headers follow the crop's unit
    EXPECT_TRUE(f->lvwRefParcSIG->isColumnHidden(1));
    EXPECT_TRUE(f->lvwRefParcSIG->isColumnHidden(8));
    EXPECT_EQ(f->lvwRefParcSIG->headerItem()->text(9),
              gUnidadSup == "Ha" ? "Cultivado en Recinto (Ha)" : "Cultivado en Recinto (m²)");
    // every control of the panel shown does something and every caption reads whole
    EXPECT_EQ(ControlesMuertos(f), QStringList());
    EXPECT_TRUE(EtiquetasCortadas(f->fraRelParcSIG).isEmpty()) << EtiquetasCortadas(f->fraRelParcSIG).join(", ").toStdString();
    EXPECT_TRUE(EtiquetasSolapadas(f->fraRelParcSIG).isEmpty()) << EtiquetasSolapadas(f->fraRelParcSIG).join(", ").toStdString();

    f->tlbOpciones_ButtonClick("SIGPAC");
    EXPECT_TRUE(f->fraRelParcSIG->isHidden());
    EXPECT_FALSE(f->tbsDatos->isHidden());
    EXPECT_FALSE(f->BotonToolbar("SIGPAC")->isChecked());
    SinErrores();
}

// An enclosure added through the dialog is stored with its parts zero-filled and comes back at
// its land-register place; its cultivated surface is then applied to the parcel sheet, the
// list is exported and printed.
TEST_P(RecintosCultivo, AnadeAplicaExportaEImprime)
{
    Prepara(GetParam());
    AbrePanel();
    guion.Ventana("frmRefParcSIG", [this](QDialog& d) {
        auto& v = static_cast<frmRefParcSIG&>(d);
        // a new enclosure proposes the parcel's own province and municipality, boxes empty
        EXPECT_EQ(v.cmbProvincias->currentText(), NombreProvincia(ej.prov));
        EXPECT_EQ(v.cmbTerminos->currentText(), NombreTermino(ej.prov, ej.term));
        EXPECT_EQ(v.lblCodParc->text(), PT());
        EXPECT_EQ(v.lblNomParc->text(), ej.ident);
        for (int i = 1; i <= 4; ++i) EXPECT_TRUE(v.txtCodParc[i]->text().isEmpty());
        EXPECT_TRUE(EtiquetasCortadas(&v).isEmpty()) << EtiquetasCortadas(&v).join(", ").toStdString();
        EXPECT_TRUE(EtiquetasSolapadas(&v).isEmpty()) << EtiquetasSolapadas(&v).join(", ").toStdString();
        EXPECT_TRUE(ComboCortado(v.cmbProvincias).isEmpty()) << ComboCortado(v.cmbProvincias).toStdString();
        EXPECT_TRUE(ComboCortado(v.cmbTerminos).isEmpty()) << ComboCortado(v.cmbTerminos).toStdString();
        v.txtCodParc[1]->setText("7");
        v.txtCodParc[2]->setText("12");
        v.txtCodParc[3]->setText("1");
        v.txtSupT->setText("3");
        v.txtSupPI->setText("3");
        v.cmdAceptar->click();
        return v.result();
    });
    f->cmdParcSIG[1]->click();
    const QString nuevo = "007/00012/01/-";
    const QString viejo = ej.poligono + "/" + ej.parcelaSig + "/" + ej.recinto + "/" + ej.subrecinto;
    ASSERT_EQ(Filas(), QStringList({nuevo, viejo}));   // polygon 007 before the parcel's own
    EXPECT_EQ(Guardados().first(), nuevo + "=3;3");
    EXPECT_TRUE(f->lvwRefParcSIG->topLevelItem(1)->data(0, Qt::UserRole).toString().startsWith("k0002~"));

    // the summed cultivated surface goes to the parcel datum, window locked or not
    const float suma = mdlValores::CSng(ej.cultivada) + 3.0f;
    const QString textoSuma = mdlValores::CStrSingle(suma);
    ASSERT_EQ(f->EstadoBD, -1);
    f->cmdAplicaSup->click();
    EXPECT_EQ(f->txtDParc[ej.datoSup]->text(), textoSuma);
    {
        Recordset rs = bd.AbreStatic("SELECT DATO" + QString::number(ej.datoSup) +
                                     " AS S FROM D_PARCELAS WHERE CODIGOPT = " + Q(PT()) + " AND ANIO = 2024");
        EXPECT_EQ(mdlValores::CStrSingle(mdlValores::CSng(rs.Valor("S"))), textoSuma);
    }

    // export: every column, the hidden ones too, codes as texts
    const QString xlsx = entorno->Ruta("recintos.xlsx");
    guion.Espera("Guardar", "", xlsx);
    f->cmdExpExc->click();
    ASSERT_TRUE(QFile::exists(xlsx));
    const QString cadenas = Ejecuta("unzip", {"-p", xlsx, "xl/sharedStrings.xml"});
    for (const QString& t : {QString("Zona Vulnerable"), QString("Sup. parc. Agric"), QString("00012"), ej.parcelaSig})
        EXPECT_TRUE(cadenas.contains(t)) << t.toStdString();

    // print to a PDF file: title with the parcel and campaign, one line per enclosure, foot
    Impresoras::SinImpresoras(false);
    ASSERT_TRUE(Impresoras::Elige("PDF"));
    const QString pdf = entorno->Ruta("recintos.pdf");
    Impresoras::Printer().setArchivoPDF(pdf);
    guion.Ventana("dlgImpresora", [](QDialog& d) {
        auto& v = static_cast<dlgImpresora&>(d);
        v.cboImpresoras->setCurrentIndex(v.cboImpresoras->findText("PDF"));
        v.cmdAceptar->click();
        return int(QDialog::Accepted);
    });
    guion.MsgBox("Documento enviado a la impresora");
    f->cmdImprCE->click();
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = Ejecuta("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(texto.contains("Relación de recintos SIGPAC de la Parcela:")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("2 recintos.")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("00012"));
    EXPECT_EQ(texto.contains("Ciclo:"), ej.cultivo == "Horticolas");
    SinErrores();
}

INSTANTIATE_TEST_SUITE_P(DosCultivos, RecintosCultivo, ::testing::Values(kOlivo, kHorticolas), NombreCultivo);

// The dialog's checks keep it open with their message; a cancel writes nothing.
TEST_F(Recintos, ComprobacionesDelDialogoYCancelacion)
{
    Prepara(kOlivo);
    AbrePanel();
    const QStringList antes = Guardados();
    guion.MsgBox("Es necesario rellenar el Polígono: ");
    guion.MsgBox("La superficie cultivada no puede ser mayor que la total");
    guion.Ventana("frmRefParcSIG", [](QDialog& d) {
        auto& v = static_cast<frmRefParcSIG&>(d);
        v.cmdAceptar->click();                       // polygon empty
        EXPECT_EQ(v.result(), 0);
        v.txtCodParc[1]->setText("5");
        v.txtCodParc[2]->setText("9");
        v.txtCodParc[3]->setText("2");
        v.txtSupT->setText("2,5");
        v.txtSupPI->setText("3");
        v.cmdAceptar->click();                       // cultivated above total
        EXPECT_EQ(v.result(), 0);
        v.cmdCancelar->click();
        return v.result();
    });
    f->cmdParcSIG[1]->click();
    EXPECT_EQ(Guardados(), antes);
    EXPECT_EQ(Filas().size(), 1);
    SinErrores();
}

// A part of the enclosure or a surface that does not read as the number meant is put to the
// user, naming the box, and the dialog stays open: nothing goes in as its leading number or as
// no surface at all. A point typed before three digits of a surface is asked about.
TEST_F(Recintos, ValoresQueNoSonNumerosSePreguntan)
{
    Prepara(kOlivo);
    AbrePanel();
    gSepDecimal = ",";
    struct Caso {
        int caja;   // 1..3 the parts, 4 the total surface, 5 the cultivated one
        const char* pegado;
        const char* aviso;
    };
    const Caso casos[] = {
        {1, "7a", "El valor «7a» del dato «Polígono» no se puede guardar tal cual"},
        {2, "12,5", "El valor «12,5» del dato «Parcela»"},
        {3, "1 2", "El valor «1 2» del dato «Recinto»"},
        {4, "abc", "El valor «abc» del dato «Superficie total del recinto»"},
        {5, "2,5 ha", "El valor «2,5 ha» del dato «Superficie cultivada en recinto»"},
        {4, "1.250", "El valor «1.250» del dato «Superficie total del recinto»"},
        {5, "123456789012345678901234567890123456789012345",
         "del dato «Superficie cultivada en recinto» no se puede guardar: es un número mayor"},
        {1, "-7", "El valor «-7» del dato «Polígono»"},
    };
    for (const Caso& c : casos) guion.MsgBox(c.aviso);
    guion.MsgBox("¿Quería escribir 1250?", ui::vbYes);
    guion.Ventana("frmRefParcSIG", [&](QDialog& d) {
        auto& v = static_cast<frmRefParcSIG&>(d);
        QLineEdit* cajas[6] = {nullptr, v.txtCodParc[1], v.txtCodParc[2], v.txtCodParc[3], v.txtSupT, v.txtSupPI};
        const char* buenos[6] = {"", "7", "12", "1", "3", "3"};
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.pegado);
            for (int i = 1; i <= 5; ++i) cajas[i]->setText(buenos[i]);
            cajas[c.caja]->setText(c.pegado);
            v.cmdAceptar->click();
            EXPECT_EQ(v.result(), 0);
            EXPECT_EQ(cajas[c.caja]->text(), c.pegado);
        }
        for (int i = 1; i <= 5; ++i) cajas[i]->setText(buenos[i]);
        v.txtSupT->clear();
        for (const QChar ch : QString("1.250")) {
            QKeyEvent e(QEvent::KeyPress, ch == '.' ? int(Qt::Key_Period) : int(ch.unicode()), Qt::NoModifier, QString(ch));
            QApplication::sendEvent(v.txtSupT, &e);
        }
        EXPECT_EQ(v.txtSupT->text(), "1,250");
        v.cmdAceptar->click();
        return v.result();
    });
    f->cmdParcSIG[1]->click();
    EXPECT_EQ(Guardados().first(), "007/00012/01/-=1250;3");
    SinErrores();
}

// Modifying keeps the number of rows and writes the parts back; equal areas pass, an empty total
// is stored as Null; a quote in the sub-enclosure is stored as typed.
TEST_F(Recintos, ModificaRecinto)
{
    Prepara(kOlivo);
    AbrePanel();
    Selecciona(0);
    guion.Ventana("frmRefParcSIG", [](QDialog& d) {
        auto& v = static_cast<frmRefParcSIG&>(d);
        EXPECT_EQ(v.txtCodParc[1]->text(), "015");
        EXPECT_EQ(v.txtCodParc[2]->text(), "00210");
        EXPECT_EQ(v.txtCodParc[3]->text(), "01");
        EXPECT_EQ(v.txtCodParc[4]->text(), "-");
        EXPECT_EQ(v.txtSupT->text(), "14,3");
        v.txtCodParc[4]->setText("a'");
        v.txtSupT->clear();
        v.txtSupPI->setText("10");
        v.cmdAceptar->click();
        return v.result();
    });
    f->lvwRefParcSIG_DblClick();
    EXPECT_EQ(Guardados(), QStringList({"015/00210/01/a'=null;10"}));
    EXPECT_EQ(Filas(), QStringList({"015/00210/01/a'"}));
    EXPECT_EQ(f->lvwRefParcSIG->topLevelItem(0)->text(8), "-");

    // a cancelled modification leaves list and storage as they were
    Selecciona(0);
    guion.Ventana("frmRefParcSIG", [](QDialog& d) {
        auto& v = static_cast<frmRefParcSIG&>(d);
        v.txtCodParc[1]->setText("999");
        v.cmdCancelar->click();
        return v.result();
    });
    f->cmdParcSIG[2]->click();
    EXPECT_EQ(Guardados(), QStringList({"015/00210/01/a'=null;10"}));
    SinErrores();
}

// Two users on the melon parcel, whose one enclosure holds 8200: the first user shows its
// enclosures and applies their surface (the file holds 8200 already); then the second user saves
// the parcel's sheet with another surface or another datum, and the first applies again. The
// apply writes, or is refused with a message when the surface it would write over is not the one
// the sheet read; either way the sheet then shows every datum as stored, and a refused apply
// done again writes.
TEST_F(Recintos, AplicarTrasElCambioDeOtroUsuarioEscribeODiceQueNo)
{
    const Ejemplo kMelon{10, "Horticolas", "04", "066", "031-00008-01-002", QString::fromUtf8("Parral Melón"),
                         "031", "00008", "01", "00", "8200", 20};
    struct Caso {
        const char* nombre;
        QString superficieB, obsB;   // what the second user saves; empty: left as it was
        bool rechazada;
    };
    const Caso casos[] = {
        {"otra superficie", "7600", "", true},
        {"otro dato", "", "OBS DE B", false},
        {"otra superficie y otro dato", "7600", "OBS DE B", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (f) {
            ui::GuionUI g;
            g.AceptaMensajes(ui::vbNo);
            f->close();
            delete f;
            f = nullptr;
        }
        bd.Cerrar();
        NuevoEntorno();
        Prepara(kMelon);
        if (!f) return;
        int obs = 0;
        for (int n = 1; n < int(f->txtDParc.size()) && n < int(f->lblDParc.size()); ++n)
            if (f->lblDParc[size_t(n)]->text().trimmed() == "Observaciones") obs = n;
        ASSERT_GT(obs, 0);
        const QString colObs = f->DatosParc[size_t(obs)].CampoDatoParc;
        const QString colSup = "DATO" + QString::number(ej.datoSup);
        auto guardado = [&](const QString& columna) {
            Recordset rs = bd.AbreStatic("SELECT " + columna + " AS V FROM D_PARCELAS WHERE CODIGOPT = " + Q(PT()) +
                                         " AND ANIO = 2024");
            return rs.Eof() || rs.Valor("V").isNull() ? QString() : rs.Valor("V").toString();
        };
        const QString obsAntes = guardado(colObs);
        AbrePanel();
        ASSERT_EQ(f->EstadoBD, -1);
        f->cmdAplicaSup->click();
        ASSERT_EQ(guardado(colSup), "8200");
        ASSERT_EQ(f->txtDParc[ej.datoSup]->text(), "8200");
        ASSERT_TRUE(guion.Mostrados().isEmpty()) << guion.Textos().join('\n').toStdString();

        // the second user's sheet saved
        if (!c.superficieB.isEmpty())
            bd.Ejecutar("UPDATE D_PARCELAS SET " + colSup + " = " + Q(c.superficieB) + " WHERE CODIGOPT = " + Q(PT()) +
                        " AND ANIO = 2024");
        if (!c.obsB.isEmpty())
            bd.Ejecutar("UPDATE D_PARCELAS SET " + colObs + " = " + Q(c.obsB) + " WHERE CODIGOPT = " + Q(PT()) +
                        " AND ANIO = 2024");
        const QString obsAhora = c.obsB.isEmpty() ? obsAntes : c.obsB;
        {
            ui::GuionUI g;
            if (c.rechazada) g.MsgBox("No se ha aplicado la superficie a la parcela.");
            f->cmdAplicaSup->click();
            EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
            if (c.rechazada) {
                ASSERT_EQ(g.Mostrados().size(), 1);
                EXPECT_TRUE(g.Mostrados()[0].texto.contains("Otro usuario ha cambiado este registro"))
                    << g.Mostrados()[0].texto.toStdString();
            }
        }
        EXPECT_EQ(guardado(colSup), c.rechazada ? c.superficieB : "8200");
        EXPECT_EQ(f->txtDParc[ej.datoSup]->text(), guardado(colSup));
        EXPECT_EQ(f->txtDParc[size_t(obs)]->text(), obsAhora);
        EXPECT_EQ(f->EstadoBD, -1);
        if (c.rechazada) {
            // the surface shown as stored, the apply done again writes
            ui::GuionUI g;
            f->cmdAplicaSup->click();
            EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
            EXPECT_TRUE(g.Mostrados().isEmpty()) << g.Textos().join('\n').toStdString();
            EXPECT_EQ(guardado(colSup), "8200");
            EXPECT_EQ(f->txtDParc[ej.datoSup]->text(), "8200");
        }
        EXPECT_EQ(guardado(colObs), obsAhora);
        SinErrores();
    }
}

// Deleting asks first; No keeps everything. Without a row chosen, or with an enclosure that
// repeats another, the command says why and storage stays as it was.
TEST_F(Recintos, EliminaYRechazos)
{
    Prepara(kOlivo);
    AbrePanel();
    const QStringList antes = Guardados();
    ASSERT_EQ(antes.size(), 1);

    guion.MsgBox("No hay ningún recinto seleccionado");
    f->lvwRefParcSIG->setCurrentItem(nullptr);
    f->cmdParcSIG[3]->click();
    guion.MsgBox("No hay ningún recinto seleccionado");
    f->cmdParcSIG[2]->click();
    EXPECT_EQ(Guardados(), antes);

    // the same six parts as the enclosure already there: refused whole
    RespondeDialogo({"15", "210", "1", "-"}, "1", "1");
    guion.MsgBox("");   // the engine's own description of the repeated key
    f->cmdParcSIG[1]->click();
    ASSERT_EQ(int(guion.Mostrados().size()), 3);
    EXPECT_FALSE(guion.Mostrados().last().texto.isEmpty());
    EXPECT_EQ(Guardados(), antes);
    EXPECT_EQ(Filas().size(), 1);   // the refused enclosure is not kept in the list either

    Selecciona(0);
    guion.MsgBox("¿Eliminar recinto seleccionado?", ui::vbNo);
    f->cmdParcSIG[3]->click();
    EXPECT_EQ(Guardados(), antes);
    guion.MsgBox("¿Eliminar recinto seleccionado?", ui::vbYes);
    f->cmdParcSIG[3]->click();
    EXPECT_TRUE(Guardados().isEmpty());
    EXPECT_TRUE(Filas().isEmpty());
    EXPECT_EQ(f->lblSuperficies->text(), "    Sup. cultivada PARCELA: ");

    // an empty list: nothing to apply, print or export
    const QString antesSup = f->txtDParc[10]->text();
    f->cmdAplicaSup->click();
    EXPECT_EQ(f->txtDParc[10]->text(), antesSup);
    f->cmdImprCE->click();
    guion.MsgBox("No hay resultados que exportar");
    f->cmdExpExc->click();
    SinErrores();
}

// The enclosure commands ask for the data password when one is set; refused, nothing changes.
TEST_F(Recintos, ClaveRechazada)
{
    Prepara(kOlivo);
    AbrePanel();
    gClave = "secreta";
    gClaveDada = false;
    guion.Ventana("frmClave", [](QDialog&) { return 0; });
    f->cmdParcSIG[1]->click();
    Selecciona(0);
    f->cmdParcSIG[3]->click();
    EXPECT_EQ(Guardados().size(), 1);
    EXPECT_EQ(Filas().size(), 1);
    SinErrores();
}

// The unit button lists the enclosures of every parcel of the unit, read only; a change of
// parcel brings the panel back to the parcel's own enclosures.
TEST_F(Recintos, ListadoDeLaUnidad)
{
    Prepara(kOlivo);
    ASSERT_EQ(gNumDatoUHC, 6);
    QPushButton* b = f->cmdAgenda[6];
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isEnabled());
    b->click();
    EXPECT_FALSE(f->fraRelParcSIG->isHidden());
    EXPECT_FALSE(f->fraTitUHC->isHidden());
    EXPECT_TRUE(f->cmdParcSIG[1]->isHidden());
    EXPECT_TRUE(f->cmdAplicaSup->isHidden());
    EXPECT_EQ(f->lblSIGPACUHC->text(), "UHC-01");
    EXPECT_EQ(f->lblOPI->text(), "01/23-00334");
    EXPECT_EQ(f->lblNoOPI->text(), "(*) Sólo se muestran las parcelas asignadas al operador");
    EXPECT_EQ(f->lblNoParcUHC->text(), "Parcelas agrícolas: 2");
    EXPECT_EQ(Filas().size(), 2);
    EXPECT_TRUE(f->lblSuperficies->text().contains("Sup. cultivada UHC: 24,1")) << f->lblSuperficies->text().toStdString();
    EXPECT_EQ(ControlesMuertos(f), QStringList());
    EXPECT_TRUE(EtiquetasCortadas(f->fraTitUHC).isEmpty()) << EtiquetasCortadas(f->fraTitUHC).join(", ").toStdString();
    EXPECT_TRUE(EtiquetasSolapadas(f->fraTitUHC).isEmpty()) << EtiquetasSolapadas(f->fraTitUHC).join(", ").toStdString();
    EXPECT_TRUE(EtiquetasCortadas(f->fraRelParcSIG).isEmpty()) << EtiquetasCortadas(f->fraRelParcSIG).join(", ").toStdString();

    // read only: a double click asks for the password and does nothing more
    gClave = "secreta";
    gClaveDada = false;
    guion.Ventana("frmClave", [](QDialog&) { return 0; });
    Selecciona(0);
    f->lvwRefParcSIG_DblClick();
    EXPECT_TRUE(guion.Mostrados().isEmpty());

    // printing in unit mode titles the unit
    Impresoras::SinImpresoras(false);
    ASSERT_TRUE(Impresoras::Elige("PDF"));
    const QString pdf = entorno->Ruta("uhc.pdf");
    Impresoras::Printer().setArchivoPDF(pdf);
    guion.Ventana("dlgImpresora", [](QDialog& d) {
        static_cast<dlgImpresora&>(d).cmdAceptar->click();
        return int(QDialog::Accepted);
    });
    guion.MsgBox("Documento enviado a la impresora");
    f->cmdImprCE->click();
    const QString texto = Ejecuta("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(texto.contains("Unidad Homogenea de Cultivo")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("UHC-01"));
    // the unit, "Campaña:" and the campaign stand apart in the title
    EXPECT_TRUE(texto.contains(QRegularExpression("UHC-01\\s+Campaña:\\s+" + f->cmbAnios->currentText())))
        << texto.toStdString();

    // another parcel: back to parcel mode for it
    ASSERT_TRUE(IrA(f, "23", "092", 2024, "015-00231-01", "La Vereda"));
    EXPECT_FALSE(f->fraRelParcSIG->isHidden());
    EXPECT_TRUE(f->fraTitUHC->isHidden());
    EXPECT_FALSE(f->cmdParcSIG[1]->isHidden());
    EXPECT_EQ(Filas(), QStringList({"015/00231/01/-"}));

    f->cmdCerrarSIG->click();
    EXPECT_TRUE(f->fraRelParcSIG->isHidden());
    EXPECT_FALSE(f->tbsDatos->isHidden());
    SinErrores();
}

// Without a notebook code the unit listing warns that every parcel of the unit is shown; an
// empty unit datum asks to fill it; the vegetables crop needs a cycle.
TEST_F(Recintos, UnidadSinCuadernoYRechazos)
{
    Prepara(kOlivo);
    f->txtDParc[9]->clear();
    guion.MsgBox("La parcela no tiene asignado cuaderno de explotación.\rSe muestran todas las parcelas con UHC = UHC-01");
    f->cmdAgenda[6]->click();
    EXPECT_EQ(f->lblNoOPI->text(), "Se muestran todas las parcelas con UHC = UHC-01");
    EXPECT_EQ(Filas().size(), 2);
    f->cmdCierraSIG->click();
    EXPECT_TRUE(f->fraRelParcSIG->isHidden());

    // a quote in the unit value reads as part of the value
    f->txtDParc[6]->setText("UHC d'A");
    guion.MsgBox("Se muestran todas las parcelas con UHC = UHC d'A");
    f->cmdAgenda[6]->click();
    EXPECT_FALSE(f->fraRelParcSIG->isHidden());
    EXPECT_TRUE(Filas().isEmpty());
    EXPECT_EQ(f->lblNoParcUHC->text(), "Parcelas agrícolas: 0");
    f->cmdCerrarSIG->click();

    f->txtDParc[6]->clear();
    guion.MsgBox("Debe rellenar el dato antes");
    f->cmdAgenda[6]->click();
    EXPECT_TRUE(f->fraRelParcSIG->isHidden());
    SinErrores();
}

TEST_F(Recintos, UnidadDeHorticolasPideCiclo)
{
    Prepara(kHorticolas);
    ASSERT_GT(gNumDatoUHC, 0);
    guion.MsgBox("Para esta opción debe seleccionar un ciclo");
    f->cmdAgenda[gNumDatoUHC]->click();
    EXPECT_TRUE(f->fraRelParcSIG->isHidden());
    SinErrores();
}

// The reference-parcel button and the associated-parcel link move the window to the parcel the
// reference names; a reference to a parcel without a row in the campaign says so.
TEST_F(Recintos, ParcelaDeReferenciaYEnlaceAsociada)
{
    Prepara(kOlivo);
    ASSERT_TRUE(IrA(f, "23", "009", 2024, "008-00066-02", "Los Cerrillos"));
    QPushButton* b = f->cmdAgenda[40];
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isEnabled());
    b->click();
    EXPECT_EQ(f->CodigoPT, "23-092-015-00210-01");

    // the link of the selection frame, with the associated parcel shown
    ASSERT_TRUE(IrA(f, "23", "009", 2024, "008-00066-02", "Los Cerrillos"));
    f->chkParcAsoc->setChecked(true);
    f->MuestraParcelaAsociada("muestreos", 0);
    ASSERT_EQ(f->EstadoParcAso, 1);
    ASSERT_FALSE(f->lblParcelaAso->text().startsWith(' '));
    ClicIzquierdo(f->lblLinkPasoc);
    EXPECT_EQ(f->CodigoPT, "23-092-015-00210-01");
    EXPECT_FALSE(f->chkParcAsoc->isChecked());

    // no associated parcel: the link does nothing
    f->lblParcelaAso->setText(" Sin Parc. asociada muestreos");
    ClicIzquierdo(f->lblLinkPasoc);
    EXPECT_EQ(f->CodigoPT, "23-092-015-00210-01");

    // a reference to a parcel the campaign does not have; the reference parcel itself
    f->txtDParc[40]->setText(QString("Otra parcela").leftJustified(21) + "23-092-099-00001-01");
    guion.MsgBox("No se encuentra la parcela asociada");
    f->cmdAgenda[40]->click();
    f->txtDParc[40]->setText("(X - Parcela de referencia)");
    f->cmdAgenda[40]->click();
    EXPECT_EQ(f->CodigoPT, "23-092-015-00210-01");
    SinErrores();
}

// The vulnerable-zone notice opens the panel on Yes, and closes it when it is already shown.
TEST_F(Recintos, AvisoDeZonaVulnerable)
{
    Prepara(kOlivo);
    f->lblZV->setText("Zona Vulnerable 3");
    f->lblZV->setToolTip("Zona vulnerable Campiña. Norte. Hacer clic para más información");
    guion.MsgBox("¿desea ver la información por recintos?", ui::vbYes);
    f->lblZV_Click();
    EXPECT_FALSE(f->fraRelParcSIG->isHidden());
    ASSERT_FALSE(guion.Mostrados().isEmpty());
    EXPECT_EQ(guion.Mostrados().last().titulo, "Zona vulnerable Campiña");
    guion.MsgBox("¿desea ver la información por recintos?", ui::vbYes);
    f->lblZV_Click();
    EXPECT_TRUE(f->fraRelParcSIG->isHidden());
    SinErrores();
}
