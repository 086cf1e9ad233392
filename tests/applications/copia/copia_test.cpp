// The copy of an operation or an application to other parcels, driven from the main window on
// the shipped examples: the parcel lists of the copy window, the rows written into each marked
// parcel (keys, surface, order number by each rule, foliar fertilisers), the sowing data carried
// into the parcel sheet, the password and selection checks, and a refused parcel that keeps
// nothing of its copy while the others get theirs.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include "Disposicion.h"
#include "Legibilidad.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "applications/frmCopiaOpc.h"
#include "applications/frmNewAplic2.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlConfig.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/frmClave.h"
#include "startup/mdlPerfilCultivo.h"

using namespace mdlVariables;

namespace {

constexpr int kCampania = 2024;
const QString kCopiada = "Operación copiada en las parcelas seleccionadas";

class CopiaParcelas : public PruebaVentanaPrincipal {
protected:
    void TearDown() override
    {
        bd.Cerrar();
        PruebaVentanaPrincipal::TearDown();
    }

    // The crop's example as the data database, open in 'bd' too.
    void Prepara(const QString& cultivo)
    {
        rutaBD = CopiaEjemplo(cultivo);
        ASSERT_FALSE(rutaBD.isEmpty());
        ASSERT_EQ(bd.AbrirGrupo(rutaBD), 1);
    }

    // A new parcel of the campaign made from an existing one: its sheet with another code and
    // identification, and the columns given changed.
    void ClonaParcela(const QString& prov, const QString& term, const QString& origen, const QString& nueva,
                      const QString& nombre, const QMap<QString, QString>& cambios = {})
    {
        Recordset o = bd.AbreStatic("SELECT * FROM D_PARCELAS WHERE CODPROVINCIA = '" + prov + "' AND CODTERMINO = '" +
                                    term + "' AND CODPARCELA = '" + origen + "' AND ANIO = " +
                                    QString::number(kCampania));
        ASSERT_FALSE(o.Eof());
        Recordset d = bd.AbreDynamic("SELECT * FROM D_PARCELAS");
        d.AddNew();
        for (int i = 0; i < o.NumCampos(); ++i) d[o.NombreCampo(i)] = o[i].Value();
        d["CODPARCELA"] = nueva;
        d["CODIGOPT"] = prov + "-" + term + "-" + nueva;
        d["DATO1"] = nombre;
        for (auto it = cambios.begin(); it != cambios.end(); ++it)
            d[it.key()] = it.value().isEmpty() ? QVariant() : QVariant(it.value());
        d.Update();
    }

    frmMain* AbreEn(const QString& cultivo, const QString& prov, const QString& term, const QString& parc,
                    const QString& nombre, int tab)
    {
        frmMain* f = Abre(mdlPerfilCultivo::NumeroCultivo(cultivo));
        if (!f || !IrA(f, prov, term, kCampania, parc, nombre)) return nullptr;
        f->tbsDatos->Selecciona(tab);
        return f;
    }

    // The holding chosen as the criterion, and that holding as its value, as the user does.
    static void EligeExplotacion(frmCopiaOpc& w, const QString& explotacion)
    {
        Elige(w.cmbDatParc, w.cmbDatParc->findData(gDatoExplotacion.mid(4).toInt()));
        Elige(w.cmbCriterio, w.cmbCriterio->findText(explotacion));
        EXPECT_EQ(w.cmbCriterio->currentText(), explotacion);
    }

    // Marks the entries of the parcel list whose text holds one of the codes.
    static void Marca(frmCopiaOpc& w, const QStringList& parcelas)
    {
        for (int i = 0; i < w.lstParcelas->count(); ++i)
            for (const QString& p : parcelas)
                if (w.lstParcelas->item(i)->text().contains(" " + p + " "))
                    w.lstParcelas->item(i)->setCheckState(Qt::Checked);
    }

    static int Marcadas(const frmCopiaOpc& w)
    {
        int n = 0;
        for (int i = 0; i < w.lstParcelas->count(); ++i) n += w.lstParcelas->item(i)->checkState() == Qt::Checked;
        return n;
    }
    QStringList Filas(const QString& sql) { return FilasTextoDe(bd, sql); }
    QString Uno(const QString& sql)
    {
        const QStringList f = Filas(sql);
        return f.isEmpty() ? QStringLiteral("<sin fila>") : f.front();
    }
    QString Superficie(const QString& prov, const QString& term, const QString& parc)
    {
        return Uno("SELECT DATO" + QString::number(gNumDatoSupCult) + " FROM D_PARCELAS WHERE CODPROVINCIA = '" + prov +
                   "' AND CODTERMINO = '" + term + "' AND CODPARCELA = '" + parc + "' AND ANIO = " +
                   QString::number(kCampania));
    }

    QString rutaBD;
    BDatos bd;
};

// ---------------------------------------------------------------- operations

// Vegetables: a fertiliser operation goes to two parcels, one of them in another municipality;
// each copy is the source row with the target's keys and the target's surface of the campaign
// (also when the parcel has a later campaign). "Marca Todas" also marks the source parcel,
// which keeps its one operation and is named as not copied, with its reason.
TEST_F(CopiaParcelas, UnaOperacionVaADosParcelasConSuSuperficie)
{
    ASSERT_NO_FATAL_FAILURE(Prepara("Horticolas"));
    const QString prov = "04", term = "902", parc = "012-00045-01-001";
    InsertaOpc(bd, prov, term, parc, kCampania, 2024, 300, "FERTILI", "Nitrato cálcico",
               {"Abonado de cobertera", "Fertirriego", "Nitrato cálcico", "Nitrato cálcico", "Suministros del Sur",
                "150", "23", "0", "0", "", "Plan de abonado", "", "9800", "15,5-0-0"});
    // the pepper greenhouse has a later campaign whose surface is not this campaign's
    ClonaParcela("04", "902", "013-00102-02-001", "tmp", "tmp");
    bd.Ejecutar("UPDATE D_PARCELAS SET CODPARCELA = '013-00102-02-001', CODIGOPT = '04-902-013-00102-02-001', "
                "DATO1 = 'Invernadero Pimiento', ANIO = 2025, DATO20 = '4000' WHERE CODPARCELA = 'tmp'");
    frmMain* f = AbreEn("Horticolas", prov, term, parc, "Inv. Tomate Rama", 4);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    bool elegida = false;
    for (int i = 0; i < f->cmbFechas[2]->count() && !elegida; ++i) {
        Elige(f->cmbFechas[2], i);
        elegida = f->RecFichas[2].Valor("DATOCLAVE").toString() == "Nitrato cálcico";
    }
    ASSERT_TRUE(elegida);

    ui::GuionUI guion;
    QString titulo;
    QStringList lineas;
    guion.Ventana("frmCopiaOpc", [&](QDialog& d) {
        auto& w = static_cast<frmCopiaOpc&>(d);
        titulo = w.windowTitle();
        EligeExplotacion(w, "Invernaderos San Agustín");   // the holding of the parcel shown
        lineas = Lineas(w.lstParcelas);
        EXPECT_FALSE(w.fraNoOrdenRepe->isVisibleTo(&w));
        // each entry is marked with its check box, none at first; a highlighted entry is not marked
        EXPECT_EQ(w.lstParcelas->selectionMode(), QAbstractItemView::SingleSelection);
        for (int i = 0; i < w.lstParcelas->count(); ++i) {
            EXPECT_TRUE(w.lstParcelas->item(i)->flags().testFlag(Qt::ItemIsUserCheckable));
            EXPECT_EQ(w.lstParcelas->item(i)->checkState(), Qt::Unchecked);
        }
        w.lstParcelas->setCurrentRow(0);
        EXPECT_EQ(w.lstParcelas->item(0)->checkState(), Qt::Unchecked);
        w.cmdMarcaTodas[1]->click();
        for (int i = 0; i < w.lstParcelas->count(); ++i) EXPECT_EQ(w.lstParcelas->item(i)->checkState(), Qt::Checked);
        w.cmdMarcaTodas[0]->click();
        for (int i = 0; i < w.lstParcelas->count(); ++i) EXPECT_EQ(w.lstParcelas->item(i)->checkState(), Qt::Unchecked);
        w.cmdMarcaTodas[1]->click();
        w.cmdTerminar->click();
        return 0;
    });
    guion.MsgBox("No se ha copiado en estas parcelas:");
    f->cmdMultOpc->click();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(titulo, "Copiar ficha Operación");
    ASSERT_EQ(lineas.size(), 3);   // in the order of their codes
    EXPECT_EQ(lineas[0], "Almería Níjar 031-00008-01-002 Parral Melón");
    EXPECT_TRUE(lineas[1].endsWith(" 012-00045-01-001 Inv. Tomate Rama")) << lineas[1].toStdString();
    EXPECT_EQ(guion.Textos().value(0), "No se ha copiado en estas parcelas:\n\n" + lineas[1] +
                                           ": es la parcela de la operación copiada, que ya la tiene\n\n"
                                           "En las demás parcelas seleccionadas la copia se ha hecho.");
    EXPECT_EQ(f->EstadoBD, 1);   // unlocked again

    QStringList datos;
    for (int n = 1; n <= 30; ++n)
        if (n != 13) datos << "DATO" + QString::number(n);
    const QString cols = "CAMPAÑA, ANIO, DIAJUL, DIAJES, DIAJUT, DIAORD, DIAOR2, TIPOMUESTREO, DATOCLAVE, " + datos.join(", ");
    const QString donde = " FROM D_OPC WHERE TIPOMUESTREO = 'FERTILI' AND DATOCLAVE = 'Nitrato cálcico' ";
    const QStringList origen = Filas("SELECT " + cols + donde + "AND CODPARCELA = '" + parc + "'");
    ASSERT_EQ(origen.size(), 1);
    const struct {
        QString term, parc, superficie;
    } destinos[] = {{"902", "013-00102-02-001", "12500"}, {"066", "031-00008-01-002", "8200"}};
    for (const auto& d : destinos) {
        SCOPED_TRACE(d.parc.toStdString());
        const QString suya = "AND CODTERMINO = '" + d.term + "' AND CODPARCELA = '" + d.parc + "'";
        EXPECT_EQ(Filas("SELECT " + cols + donde + suya), origen);
        EXPECT_EQ(Uno("SELECT DATO13, CODIGOPT, CODPROVINCIA" + donde + suya),
                  d.superficie + "|04-" + d.term + "-" + d.parc + "|04");
    }
    EXPECT_EQ(Filas("SELECT DATO13" + donde + "AND CODPARCELA = '" + parc + "'"), QStringList{"9800"});
}

// Vegetables: an operation copied to a parcel that already has it (the same type, day and key,
// here from an earlier copy) is refused for that parcel with the window's own reason, not the
// engine's words, and the parcel keeps its one record.
TEST_F(CopiaParcelas, UnaOperacionQueLaParcelaYaTieneSeRechazaConSuMotivo)
{
    ASSERT_NO_FATAL_FAILURE(Prepara("Horticolas"));
    const QString prov = "04", term = "902", parc = "012-00045-01-001", pimiento = "013-00102-02-001";
    InsertaOpc(bd, prov, term, parc, kCampania, 2024, 300, "FERTILI", "Nitrato cálcico",
               {"Abonado de cobertera", "Fertirriego", "Nitrato cálcico", "Nitrato cálcico", "Suministros del Sur",
                "150", "23", "0", "0", "", "Plan de abonado", "", "9800", "15,5-0-0"});
    frmMain* f = AbreEn("Horticolas", prov, term, parc, "Inv. Tomate Rama", 4);
    ASSERT_NE(f, nullptr);
    bool elegida = false;
    for (int i = 0; i < f->cmbFechas[2]->count() && !elegida; ++i) {
        Elige(f->cmbFechas[2], i);
        elegida = f->RecFichas[2].Valor("DATOCLAVE").toString() == "Nitrato cálcico";
    }
    ASSERT_TRUE(elegida);
    const QString suyas = "SELECT DATOCLAVE FROM D_OPC WHERE CODPARCELA = '" + pimiento +
                          "' AND TIPOMUESTREO = 'FERTILI' AND DIAJES = 2024300";
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        ui::GuionUI guion;
        guion.Ventana("frmCopiaOpc", [&](QDialog& d) {
            auto& w = static_cast<frmCopiaOpc&>(d);
            EligeExplotacion(w, "Invernaderos San Agustín");
            Marca(w, {pimiento});
            w.cmdTerminar->click();
            return 0;
        });
        guion.MsgBox(vez == 1 ? kCopiada : QStringLiteral("No se ha podido copiar en estas parcelas"));
        f->cmdMultOpc->click();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        if (vez == 2) {
            const QString aviso = guion.Textos().value(0);
            EXPECT_TRUE(aviso.contains(pimiento + " Invernadero Pimiento: Operación repetida para esa fecha"))
                << aviso.toStdString();
            EXPECT_FALSE(aviso.contains("índice")) << aviso.toStdString();
        }
        EXPECT_EQ(Filas(suyas), QStringList{"Nitrato cálcico"});
    }
}

// Citrus: no operation listed, and a refused password: the copy window does not open.
TEST_F(CopiaParcelas, SinOperacionOSinContraseniaNoSeAbreLaVentana)
{
    ASSERT_NO_FATAL_FAILURE(Prepara("Citricos"));
    bd.Ejecutar("DELETE FROM D_OPC WHERE TIPOMUESTREO NOT LIKE 'TRAT*'");
    InsertaOpc(bd, "14", "049", "012-00055-01", kCampania, 2025, 150, "RIEGO", "150", {"Goteo", "40"});
    // the sheet of other records lists nothing
    frmMain* f = AbreEn("Citricos", "14", "049", "012-00055-01", "Navelinas del Río", 6);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->cmbFechas[2]->count(), 0);
    int abiertas = 0;
    ui::GuionUI guion;
    guion.Ventana("frmCopiaOpc", [&](QDialog&) {
        ++abiertas;
        return 0;
    });
    guion.MsgBox("No hay ninguna Operación seleccionada");
    f->cmdMultOpc->click();
    EXPECT_EQ(abiertas, 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();

    // with an operation shown, a wrong password stops the copy silently
    f->tbsDatos->Selecciona(4);
    ASSERT_EQ(f->cmbFechas[2]->count(), 1);
    gClave = "secreta";
    gClaveDada = false;
    int pedida = 0;
    ui::GuionUI guion2;
    guion2.Ventana("frmClave", [&](QDialog& d) {
        ++pedida;
        auto& c = static_cast<frmClave&>(d);
        c.txtCodigo[0]->setText("otra");
        c.cmdAceptar->click();
        return 1;
    });
    guion2.Ventana("frmCopiaOpc", [&](QDialog&) {
        ++abiertas;
        return 0;
    });
    guion2.AceptaMensajes();
    f->cmdMultOpc->click();
    EXPECT_EQ(pedida, 1);
    EXPECT_EQ(abiertas, 0);
    EXPECT_EQ(Uno("SELECT COUNT(*) FROM D_OPC WHERE TIPOMUESTREO = 'RIEGO'"), "1");
}

// Rice: a sowing copied to two parcels writes its variety and variety code into each target's
// sheet and its surface column takes the target's surface; values with apostrophes, in the
// criterion and in the sowing, list and copy as typed.
TEST_F(CopiaParcelas, LaSiembraLlevaLaVariedadALaFichaDeCadaParcela)
{
    ASSERT_NO_FATAL_FAILURE(Prepara("Arroz"));
    const QString prov = "41", term = "902", parc = "004-00012-01";
    bd.Ejecutar("UPDATE D_PARCELAS SET DATO7 = 'Arrozales d''Isla' WHERE ANIO = 2024");
    ClonaParcela(prov, term, "004-00019-01", "004-00031-01", "Tabla 12", {{"DATO20", "12,5"}});
    InsertaOpc(bd, prov, term, parc, kCampania, 2024, 140, "SIEMBRA", "Sendra d'Or",
               {"Sendra d'Or", "SD'1", "180", "90000", "24,6", "", "75"});
    frmMain* f = AbreEn("Arroz", prov, term, parc, "Tabla 7", 4);
    ASSERT_NE(f, nullptr);
    bool elegida = false;
    for (int i = 0; i < f->cmbFechas[2]->count() && !elegida; ++i) {
        Elige(f->cmbFechas[2], i);
        elegida = f->RecFichas[2].Valor("DATOCLAVE").toString() == "Sendra d'Or";
    }
    ASSERT_TRUE(elegida);
    ASSERT_EQ(gDatoVariedadSiembra, "DATO1");
    ASSERT_EQ(gDatoVariedad, "DATO22");
    ui::GuionUI guion;
    QStringList lineas;
    guion.Ventana("frmCopiaOpc", [&](QDialog& d) {
        auto& w = static_cast<frmCopiaOpc&>(d);
        EligeExplotacion(w, "Arrozales d'Isla");
        lineas = Lineas(w.lstParcelas);
        Marca(w, {"004-00019-01", "004-00031-01"});
        w.cmdTerminar->click();
        return 0;
    });
    guion.MsgBox(kCopiada);
    f->cmdMultOpc->click();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(lineas.size(), 3);
    for (const QString& p : {QString("004-00019-01"), QString("004-00031-01")}) {
        SCOPED_TRACE(p.toStdString());
        EXPECT_EQ(Uno("SELECT DATO22, DATO23 FROM D_PARCELAS WHERE CODPARCELA = '" + p + "' AND ANIO = 2024"),
                  "Sendra d'Or|SD'1");
        EXPECT_EQ(Uno("SELECT DATO1, " + gDatoSupSiembra + " FROM D_OPC WHERE CODPARCELA = '" + p +
                      "' AND TIPOMUESTREO = 'SIEMBRA' AND DATOCLAVE = 'Sendra d''Or'"),
                  "Sendra d'Or|" + Superficie(prov, term, p));
    }
    // the source parcel's sheet is not touched by its own sowing
    EXPECT_EQ(Uno("SELECT DATO22 FROM D_PARCELAS WHERE CODPARCELA = '" + parc + "' AND ANIO = 2024"), "GLEVA");
}

// The copy window opens maximised, for an operation as for an application: it takes the whole
// screen it opens on, and reads whole there.
TEST_F(CopiaParcelas, SeAbreMaximizada)
{
    const struct {
        const char* cultivo;
        const char* prov;
        const char* term;
        const char* parc;
        const char* nombre;
        int tab;             // 4 operations, 3 applications
        const char* titulo;
    } casos[] = {
        {"Horticolas", "04", "902", "012-00045-01-001", "Inv. Tomate Rama", 4, "Copiar ficha Operación"},
        {"Olivo", "23", "092", "015-00210-01", "Olivar del Camino", 3, "Copiar ficha Aplicación"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cultivo);
        frmMain* f = AbreEnMundoNuevo(c.cultivo);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(IrA(f, c.prov, c.term, kCampania, c.parc, c.nombre));
        f->tbsDatos->Selecciona(c.tab);
        ASSERT_GE(f->cmbFechas[c.tab == 4 ? 2 : 5]->currentIndex(), 0);
        ui::GuionUI guion;
        bool abierta = false;
        guion.Ventana("frmCopiaOpc", [&](QDialog& d) {
            abierta = true;
            EXPECT_EQ(d.windowTitle(), c.titulo);
            EXPECT_TRUE(d.windowState() & Qt::WindowMaximized);
            d.show();
            QApplication::processEvents();
            EXPECT_EQ(d.frameGeometry().size(), d.screen()->availableGeometry().size());
            // at the size it takes maximised on the smallest screen (its title bar and frame
            // off): nothing cut, covered or unreadable
            d.setWindowState(Qt::WindowNoState);
            d.resize(kPantallaMinima - QSize(0, 30));
            QApplication::processEvents();
            EXPECT_EQ(d.size(), kPantallaMinima - QSize(0, 30));
            EXPECT_EQ(FallosDeControles(&d).join("\n").toStdString(), "");
            static_cast<frmCopiaOpc&>(d).cmdCancelar->click();
            return 0;
        });
        (c.tab == 4 ? f->cmdMultOpc : f->cmdMultAplic)->click();
        EXPECT_TRUE(abierta);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
}

// With no criterion kept, the window opens on the parcel datum at the position one past the
// number of the crop's holding datum (3 for "DATO2"), the shown parcel's value of it chosen and
// the parcels holding it listed; the position is kept at closing.
TEST_F(CopiaParcelas, CriterioDeSerieTrasElNumeroDelDatoExplotacion)
{
    const struct {
        const char* cultivo;
        const char* prov;
        const char* term;
        const char* parc;
        const char* nombre;
        int tab;                // 4 operations, 3 applications
        const char* dato;       // the holding datum of the crop
        int posicion;
    } casos[] = {
        {"Olivo", "23", "092", "015-00210-01", "Olivar del Camino", 3, "DATO2", 3},
        {"Arroz", "41", "902", "004-00012-01", "Tabla 7", 4, "DATO7", 8},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cultivo);
        frmMain* f = AbreEnMundoNuevo(c.cultivo);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(gDatoExplotacion, c.dato);
        ASSERT_TRUE(IrA(f, c.prov, c.term, kCampania, c.parc, c.nombre));
        f->tbsDatos->Selecciona(c.tab);
        ASSERT_GE(f->cmbFechas[c.tab == 4 ? 2 : 5]->currentIndex(), 0);
        ASSERT_TRUE(GetSetting("Ulvera", c.cultivo, "CritBuscaCopy").isEmpty());
        ui::GuionUI guion;
        bool abierta = false;
        guion.Ventana("frmCopiaOpc", [&](QDialog& d) {
            abierta = true;
            auto& w = static_cast<frmCopiaOpc&>(d);
            EXPECT_EQ(w.cmbDatParc->currentIndex(), c.posicion);
            // the values offered are those of that datum, the shown parcel's one chosen
            const QString columna = "DATO" + QString::number(w.cmbDatParc->currentData().toInt());
            const QString suyo = f->RecDParc.Valor(columna).toString();
            EXPECT_FALSE(suyo.isEmpty()) << columna.toStdString();
            EXPECT_EQ(w.cmbCriterio->currentText(), suyo);
            EXPECT_GT(w.lstParcelas->count(), 0);
            w.cmdCancelar->click();
            return 0;
        });
        (c.tab == 4 ? f->cmdMultOpc : f->cmdMultAplic)->click();
        EXPECT_TRUE(abierta);
        EXPECT_EQ(GetSetting("Ulvera", c.cultivo, "CritBuscaCopy"), QString::number(c.posicion));
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
}

// ---------------------------------------------------------------- applications

struct CasoAplicacion {
    const char* nombre;
    int regla;                 // 1 first free number, 2 a letter added, 3 asked
    bool rellena;              // the treated surface filled from the parcel
    bool marcaTodas;           // "Marca Todas" (source parcel included)
    QStringList respuestas;    // answers to the order-number question
    QString numeroT2;          // number of the copy in the parcel that uses 1 already; empty: not copied
};

void PrintTo(const CasoAplicacion& c, std::ostream* os) { *os << c.nombre; }

class CopiaAplicacion : public CopiaParcelas, public ::testing::WithParamInterface<CasoAplicacion> {};

// Olive: application 1 of "Olivar del Camino" (two products and a foliar fertiliser) goes to
// "Los Cerrillos", where number 1 is free, and to a new parcel without surface that already
// has an application 1 on another day.
TEST_P(CopiaAplicacion, CadaParcelaRecibeLaAplicacionConSuNumero)
{
    const CasoAplicacion& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Prepara("Olivo"));
    const QString prov = "23", term = "092", parc = "015-00210-01";
    const QString t1 = "008-00066-02", t2 = "015-00299-01", otra = "015-00231-01";
    InsertaOpc(bd, prov, term, parc, kCampania, 2025, 135, "FERTILI", "1Quelato de hierro",
               {"Abonado foliar", "FOLIAR", "Quelato de hierro", "Quelato Fe 6%", "Suministros del Sur", "2", "", "", "",
                "", "Carencia de hierro", "1", "", "0-0-0", "", "Fe=6", "Kg/Ha"});
    const QString dia = " AND DIAJES = 2025135 ";
    const QString cabeceraOrigen = Uno("SELECT DATO1, DATO2, DATO3, DATO4, DATO5, DATO6, DATO7, DATO8, DATO9 FROM D_OPC "
                                       "WHERE CODPARCELA = '" + parc + "' AND TIPOMUESTREO = 'TRATFA0'");
    const QStringList origenAntes = FilasOrdenadasDe(bd, "SELECT * FROM D_OPC WHERE CODPARCELA = '" + parc + "'");

    frmMain* f = AbreEn("Olivo", prov, term, parc, "Olivar del Camino", 3);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->FichaActual, 5);
    ASSERT_GE(f->cmbFechas[5]->currentIndex(), 0);
    // a parcel without surface that already has an application 1 on another day
    ASSERT_GT(gNumDatoSupCult, 0);
    ClonaParcela(prov, term, "015-00231-01", t2, "Olivar Nuevo", {{"DATO" + QString::number(gNumDatoSupCult), ""}});
    InsertaOpc(bd, prov, term, t2, kCampania, 2025, 100, "TRATFA0", "1", {"1", "10/04/2025"});
    ui::GuionUI guion;
    guion.Ventana("frmCopiaOpc", [&](QDialog& d) {
        auto& w = static_cast<frmCopiaOpc&>(d);
        EXPECT_EQ(w.windowTitle(), "Copiar ficha Aplicación");
        EXPECT_TRUE(w.fraNoOrdenRepe->isVisibleTo(&w));
        EXPECT_TRUE(w.optRellenaSuperf[1]->isChecked());
        w.optNoOrdenRepe[size_t(c.regla)]->setChecked(true);
        w.optRellenaSuperf[c.rellena ? 1 : 0]->setChecked(true);
        if (c.marcaTodas) w.cmdMarcaTodas[1]->click();
        else Marca(w, {t1, t2});
        w.cmdTerminar->click();
        return 0;
    });
    for (const QString& r : c.respuestas) guion.Espera("InputBox", "Nº orden repetido", r);
    // the source parcel, marked with the others, is named as not copied
    guion.MsgBox(c.marcaTodas ? QStringLiteral("No se ha copiado en estas parcelas:") : kCopiada);
    f->cmdMultAplic->click();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    if (c.marcaTodas) {
        const QString aviso = guion.Textos().value(guion.Textos().size() - 1);
        EXPECT_TRUE(aviso.contains(" " + parc + " Olivar del Camino: es la parcela de la aplicación copiada, que ya la tiene"))
            << aviso.toStdString();
        EXPECT_TRUE(aviso.endsWith("En las demás parcelas seleccionadas la copia se ha hecho.")) << aviso.toStdString();
    }
    if (!c.respuestas.isEmpty()) {
        const QString pregunta = guion.Mostrados().front().texto;
        EXPECT_TRUE(pregunta.contains("23-092-015-00299-01 Olivar Nuevo")) << pregunta.toStdString();
        EXPECT_TRUE(pregunta.contains("usadas en esta parcela: 1)")) << pregunta.toStdString();
        EXPECT_EQ(guion.Mostrados().front().titulo, "Nº de orden Repetido");
    }
    EXPECT_EQ(GetSetting("Ulvera", "Olivo", "ModoCopyAplic"), QString::number(c.regla));

    // the source application comes through whole
    EXPECT_EQ(FilasOrdenadasDe(bd, "SELECT * FROM D_OPC WHERE CODPARCELA = '" + parc + "'"), origenAntes);

    auto compruebaCopia = [&](const QString& p, const QString& n, const QString& superficie) {
        SCOPED_TRACE((p + " nº " + n).toStdString());
        const QString suya = " FROM D_OPC WHERE CODPARCELA = '" + p + "'" + dia;
        const QString codigo = Uno("SELECT CODIGOPT FROM D_PARCELAS WHERE CODPARCELA = '" + p + "' AND ANIO = 2024");
        EXPECT_EQ(Filas("SELECT TIPOMUESTREO, DATOCLAVE, DATO1, DATO12, CODIGOPT" + suya +
                        " AND (DATO1 = '" + n + "' OR DATO12 = '" + n + "') ORDER BY TIPOMUESTREO"),
                  QStringList({"FERTILI|" + n + "Quelato de hierro|Abonado foliar|" + n + "|" + codigo,
                               "TRATFA0|" + n + "|" + n + "|~|" + codigo,
                               "TRATFP1|" + n + "DIMETOATO|" + n + "|~|" + codigo,
                               "TRATFP2|" + n + "OXICLORURO DE COBRE|" + n + "|~|" + codigo}));
        const QString cabecera = " AND TIPOMUESTREO = 'TRATFA0' AND DATO1 = '" + n + "'";
        QString esperada = cabeceraOrigen;
        esperada.replace(0, esperada.indexOf('|'), n);
        EXPECT_EQ(Uno("SELECT DATO1, DATO2, DATO3, DATO4, DATO5, DATO6, DATO7, DATO8, DATO9" + suya + cabecera),
                  esperada);
        EXPECT_EQ(Uno("SELECT DATO10, DATO11, DATO12, DATO13, DATO14, DATO15, DATO16, DATO17, DATO18, DATO19" + suya +
                      cabecera),
                  c.rellena ? "~|~|~|" + (superficie.isEmpty() ? QString("~") : superficie) + "|100|~|~|~|~|~"
                            : QString("~|~|~|~|~|~|~|~|~|~"));
        EXPECT_EQ(Uno("SELECT DATO2, DATO3, DATO7, DATO9" + suya + " AND TIPOMUESTREO = 'TRATFP2' AND DATO1 = '" + n +
                      "'"),
                  "FUNGICIDA - BACTERICIDA|Oxiclo Neo WP|3|Repilo");
    };
    compruebaCopia(t1, "1", Superficie(prov, "009", t1));
    // "Los Cerrillos" keeps its own application 2 of that day
    EXPECT_EQ(Uno("SELECT COUNT(*) FROM D_OPC WHERE CODPARCELA = '" + t1 + "'" + dia + " AND DATO1 = '2'"), "3");
    if (c.numeroT2.isEmpty())
        EXPECT_EQ(Uno("SELECT COUNT(*) FROM D_OPC WHERE CODPARCELA = '" + t2 + "'" + dia), "0");
    else
        compruebaCopia(t2, c.numeroT2, QString());
    EXPECT_EQ(Uno("SELECT COUNT(*) FROM D_OPC WHERE CODPARCELA = '" + t2 + "' AND DIAJES = 2025100"), "1");
    if (c.marcaTodas) compruebaCopia(otra, "1", Superficie(prov, term, otra));
    else EXPECT_EQ(Uno("SELECT COUNT(*) FROM D_OPC WHERE CODPARCELA = '" + otra + "'" + dia), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Reglas, CopiaAplicacion,
    ::testing::Values(CasoAplicacion{"PrimerNumeroLibre", 1, true, true, {}, "2"},
                      CasoAplicacion{"LetraAnadida", 2, false, false, {}, "1-A"},
                      CasoAplicacion{"PreguntaHastaNumeroLibre", 3, true, false, {"1", "7"}, "7"},
                      CasoAplicacion{"PreguntaCancelada", 3, false, false, {""}, ""}),
    [](const ::testing::TestParamInfo<CasoAplicacion>& i) { return std::string(i.param.nombre); });

// Vegetables: an application dated in the second calendar year of the campaign copied twice
// into the same parcel leaves one copy: the second replaces the first.
TEST_F(CopiaParcelas, CopiarDosVecesDejaUnaSolaCopia)
{
    ASSERT_NO_FATAL_FAILURE(Prepara("Horticolas"));
    const QString prov = "04", term = "066", parc = "031-00008-01-002", destino = "012-00045-01-001";
    frmMain* f = AbreEn("Horticolas", prov, term, parc, "Parral Melón", 3);
    ASSERT_NE(f, nullptr);
    ASSERT_GE(f->cmbFechas[5]->currentIndex(), 0);
    ASSERT_EQ(f->RecAplic.Valor("ANIO").toInt(), 2025);
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        ui::GuionUI guion;
        guion.Ventana("frmCopiaOpc", [&](QDialog& d) {
            auto& w = static_cast<frmCopiaOpc&>(d);
            EligeExplotacion(w, f->RecDParc.Valor(gDatoExplotacion).toString());
            Marca(w, {destino});
            w.cmdTerminar->click();
            return 0;
        });
        guion.MsgBox(kCopiada);
        f->cmdMultAplic->click();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(Filas("SELECT TIPOMUESTREO, DATOCLAVE FROM D_OPC WHERE CODPARCELA = '" + destino +
                        "' AND DIAJES = 2025074 ORDER BY TIPOMUESTREO"),
                  QStringList({"TRATFA0|3", "TRATFP2|3AZUFRE"}));
    }
    // the sheet still shows the source application on its head row
    EXPECT_EQ(f->RecAplic.Valor("TIPOMUESTREO").toString(), "TRATFA0");
}

// Vegetables: "Invernadero Pimiento" has an application of its own numbered 1 on the day of
// application 1 of "Inv. Tomate Rama": copying that one onto it leaves Pimiento's application
// whole (its hour, conditions, machine settings and products) and names the parcel at the end,
// as the window's note says; only an earlier copy of the same application is replaced.
TEST_F(CopiaParcelas, UnaAplicacionPropiaDelMismoDiaYNumeroNoSeSobrescribe)
{
    ASSERT_NO_FATAL_FAILURE(Prepara("Horticolas"));
    const QString prov = "04", term = "902", parc = "012-00045-01-001", pimiento = "013-00102-02-001";
    // Pimiento's application of 12/10/2024 renumbered 1, a number free in that parcel
    bd.Ejecutar("UPDATE D_OPC SET DATO1 = '1', DATOCLAVE = '1' || substr(DATOCLAVE, 2) WHERE CODPARCELA = '" +
                pimiento + "' AND DIAJES = 2024286 AND TIPOMUESTREO LIKE 'TRATF*'");
    const QStringList antes = FilasOrdenadasDe(bd, "SELECT * FROM D_OPC WHERE CODPARCELA = '" + pimiento + "'");
    ASSERT_EQ(Uno("SELECT DATO10, DATO11, DATO13 FROM D_OPC WHERE CODPARCELA = '" + pimiento +
                  "' AND DIAJES = 2024286 AND TIPOMUESTREO = 'TRATFA0'"),
              "08:30|Viento en calma|12500");
    frmMain* f = AbreEn("Horticolas", prov, term, parc, "Inv. Tomate Rama", 3);
    ASSERT_NE(f, nullptr);
    const int aplicacion = Items(f->cmbFechas[5]).indexOf(QRegularExpression("Nº 001/.*12/10/(20)?24.*"));
    ASSERT_GE(aplicacion, 0) << Items(f->cmbFechas[5]).join("\n").toStdString();
    Elige(f->cmbFechas[5], aplicacion);
    ui::GuionUI guion;
    guion.Ventana("frmCopiaOpc", [&](QDialog& d) {
        auto& w = static_cast<frmCopiaOpc&>(d);
        Elige(w.cmbDatParc, w.cmbDatParc->findText("Comarca agraria"));
        Elige(w.cmbCriterio, w.cmbCriterio->findText("Campo de Dalías"));
        Marca(w, {pimiento});
        EXPECT_EQ(Marcadas(w), 1);
        w.cmdTerminar->click();
        return 0;
    });
    guion.MsgBox("No se ha podido copiar en estas parcelas");
    f->cmdMultAplic->click();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    const QString aviso = guion.Textos().value(0);
    EXPECT_TRUE(aviso.contains(pimiento + " Invernadero Pimiento: ya tiene su propia aplicación nº 1 de esa fecha"))
        << aviso.toStdString();
    EXPECT_EQ(FilasOrdenadasDe(bd, "SELECT * FROM D_OPC WHERE CODPARCELA = '" + pimiento + "'"), antes);
}

// Vegetables: application 1 of 12/10/24 of "Inv. Tomate Rama" copied to "Parral Melón"; there
// the copy is opened ("Desbloquear", "Editar") and saved untouched ("Guardar y salir"), which
// writes its order date as the card writes it and its empty data as the card leaves them; the
// same copy made again still takes it for the copy it is and replaces it. The same when the
// source holds its order date in the long form, as files of earlier versions do.
struct CasoCopiaGuardada {
    const char* nombre;
    QString fechaOrden;   // the source's order date put in first; empty: as shipped
};
void PrintTo(const CasoCopiaGuardada& c, std::ostream* os) { *os << c.nombre; }
class CopiaGuardadaSinCambios : public CopiaParcelas, public ::testing::WithParamInterface<CasoCopiaGuardada> {};

TEST_P(CopiaGuardadaSinCambios, SeReconoceComoLaCopiaAlCopiarOtraVez)
{
    ASSERT_NO_FATAL_FAILURE(Prepara("Horticolas"));
    const QString prov = "04", term = "902", parc = "012-00045-01-001", melon = "031-00008-01-002";
    const QString dia = " AND DIAJES = 2024286 AND TIPOMUESTREO LIKE 'TRAT*' AND DATO1 = '1'";
    // the example holds the order date as the card writes it
    if (GetParam().fechaOrden.isEmpty())
        EXPECT_EQ(Uno("SELECT DATO2 FROM D_OPC WHERE CODPARCELA = '" + parc + "'" + dia + " AND TIPOMUESTREO = 'TRATFA0'"),
                  "12/10/24");
    else
        bd.Ejecutar("UPDATE D_OPC SET DATO2 = '" + GetParam().fechaOrden + "' WHERE CODPARCELA = '" + parc + "'" + dia +
                    " AND TIPOMUESTREO = 'TRATFA0'");
    ASSERT_EQ(Uno("SELECT COUNT(*) FROM D_OPC WHERE CODPARCELA = '" + melon + "'" + dia), "0");
    frmMain* f = AbreEn("Horticolas", prov, term, parc, "Inv. Tomate Rama", 3);
    ASSERT_NE(f, nullptr);
    const auto eligeAplicacion = [&] {
        const int i = Items(f->cmbFechas[5]).indexOf(QRegularExpression("Nº 001/.*12/10/(20)?24.*"));
        if (i >= 0) Elige(f->cmbFechas[5], i);
        return i >= 0;
    };
    const auto copia = [&](const QString& mensaje) {
        ui::GuionUI guion;
        guion.Ventana("frmCopiaOpc", [&](QDialog& d) {
            auto& w = static_cast<frmCopiaOpc&>(d);
            EligeExplotacion(w, f->RecDParc.Valor(gDatoExplotacion).toString());
            Marca(w, {melon});
            EXPECT_EQ(Marcadas(w), 1);
            w.cmdTerminar->click();
            return 0;
        });
        guion.MsgBox(mensaje);
        f->cmdMultAplic->click();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        return guion.Textos().value(0);
    };
    ASSERT_TRUE(eligeAplicacion()) << Items(f->cmbFechas[5]).join("\n").toStdString();
    EXPECT_EQ(copia(kCopiada), kCopiada);
    const QString filasCopia = "SELECT * FROM D_OPC WHERE CODPARCELA = '" + melon + "'" + dia;
    const QStringList primera = FilasOrdenadasDe(bd, filasCopia);
    ASSERT_EQ(primera.size(), 3);

    // "Parral Melón" → the copy → "Desbloquear" → "Editar" → "Guardar y salir"
    ASSERT_TRUE(IrA(f, prov, "066", kCampania, melon, "Parral Melón"));
    f->tbsDatos->Selecciona(3);
    ASSERT_TRUE(eligeAplicacion()) << Items(f->cmbFechas[5]).join("\n").toStdString();
    if (f->EstadoBD != 1) f->BotonToolbar("AbrirBD")->trigger();
    ASSERT_EQ(f->EstadoBD, 1);
    {
        ui::GuionUI guion;
        bool guardada = false;
        guion.Ventana("frmNewAplic2", [&](QDialog& d) {
            auto& c = static_cast<frmNewAplic2&>(d);
            c.show();
            QApplication::processEvents();
            QTest::mouseClick(c.cmdSalir[1], Qt::LeftButton);   // "Guardar y salir"
            guardada = c.Resultado() == 1;
            return 0;
        });
        QTest::mouseClick(f->cmdEditFecha[5], Qt::LeftButton);   // "Editar"
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        ASSERT_TRUE(guardada);
    }
    // a datum the user did not touch keeps the form the copy stored it in (the card rewrites only
    // what changed); what is compared below holds either form
    EXPECT_EQ(Uno("SELECT DATO2 FROM D_OPC WHERE CODPARCELA = '" + melon + "'" + dia + " AND TIPOMUESTREO = 'TRATFA0'"),
              GetParam().fechaOrden.isEmpty() ? QString("12/10/24") : GetParam().fechaOrden);

    // the same copy again from "Inv. Tomate Rama": the parcel gets it, as the first time
    ASSERT_TRUE(IrA(f, prov, term, kCampania, parc, "Inv. Tomate Rama"));
    f->tbsDatos->Selecciona(3);
    ASSERT_TRUE(eligeAplicacion());
    const QString aviso = copia(kCopiada);
    EXPECT_EQ(aviso, kCopiada);
    EXPECT_FALSE(aviso.contains("ya tiene su propia aplicación")) << aviso.toStdString();
    EXPECT_EQ(FilasOrdenadasDe(bd, filasCopia), primera);
}

INSTANTIATE_TEST_SUITE_P(
    FechaOrden, CopiaGuardadaSinCambios,
    ::testing::Values(CasoCopiaGuardada{"ComoSeDistribuye", {}}, CasoCopiaGuardada{"FormaLarga", "12/10/2024"}),
    [](const ::testing::TestParamInfo<CasoCopiaGuardada>& i) { return std::string(i.param.nombre); });

// Citrus: a parcel whose rows refuse the copy half way (a product row of that day with the
// same key) keeps none of it and is named to the user; the next parcel gets its copy.
TEST_F(CopiaParcelas, UnaParcelaQueRechazaLaCopiaNoGuardaNadaDeElla)
{
    ASSERT_NO_FATAL_FAILURE(Prepara("Citricos"));
    const QString prov = "14", term = "049", parc = "012-00055-01", malo = "012-00061-02", bueno = "012-00070-01";
    ClonaParcela(prov, term, malo, bueno, "Limoneros");
    InsertaOpc(bd, prov, term, malo, kCampania, 2025, 140, "TRATFP2", "1AZUFRE", {"9", "FUNGICIDA - BACTERICIDA"});
    const QStringList antes = FilasOrdenadasDe(bd, "SELECT * FROM D_OPC WHERE CODPARCELA = '" + malo + "'");
    frmMain* f = AbreEn("Citricos", prov, term, parc, "Navelinas del Río", 3);
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    guion.Ventana("frmCopiaOpc", [&](QDialog& d) {
        auto& w = static_cast<frmCopiaOpc&>(d);
        Marca(w, {malo, bueno});
        w.cmdTerminar->click();
        return 0;
    });
    guion.MsgBox("No se ha podido copiar en estas parcelas");
    f->cmdMultAplic->click();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    const QString aviso = guion.Textos().value(0);
    EXPECT_TRUE(aviso.contains(malo + " Clementinas")) << aviso.toStdString();
    EXPECT_FALSE(aviso.contains(bueno)) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains("la copia se ha hecho")) << aviso.toStdString();
    EXPECT_EQ(FilasOrdenadasDe(bd, "SELECT * FROM D_OPC WHERE CODPARCELA = '" + malo + "'"), antes);
    EXPECT_EQ(Filas("SELECT TIPOMUESTREO, DATOCLAVE FROM D_OPC WHERE CODPARCELA = '" + bueno +
                    "' AND DIAJES = 2025140 ORDER BY TIPOMUESTREO"),
              QStringList({"TRATFA0|1", "TRATFP1|1ACETAMIPRID", "TRATFP2|1AZUFRE"}));
}

// Vegetables: no application listed, and a refused password.
TEST_F(CopiaParcelas, SinAplicacionOSinContraseniaNoSeAbreLaVentana)
{
    ASSERT_NO_FATAL_FAILURE(Prepara("Horticolas"));
    bd.Ejecutar("DELETE FROM D_OPC WHERE CODPARCELA = '013-00102-02-001' AND TIPOMUESTREO LIKE 'TRAT*'");
    frmMain* f = AbreEn("Horticolas", "04", "902", "013-00102-02-001", "Invernadero Pimiento", 3);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->cmdMultAplic->toolTip(), "Pegar la Aplicación seleccionada en un grupo de parcelas a elegir");
    int abiertas = 0;
    auto cuenta = [&](QDialog&) {
        ++abiertas;
        return 0;
    };
    {
        ui::GuionUI guion;
        guion.Ventana("frmCopiaOpc", cuenta);
        guion.MsgBox("No hay ninguna Aplicación seleccionada");
        f->cmdMultAplic->click();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    ASSERT_TRUE(IrA(f, "04", "902", kCampania, "012-00045-01-001", "Inv. Tomate Rama"));
    ASSERT_GE(f->cmbFechas[5]->currentIndex(), 0);
    gClave = "secreta";
    gClaveDada = false;
    ui::GuionUI guion;
    int pedida = 0;
    guion.Ventana("frmClave", [&](QDialog& d) {
        ++pedida;
        auto& c = static_cast<frmClave&>(d);
        c.txtCodigo[0]->setText("otra");
        c.cmdAceptar->click();
        return 1;
    });
    guion.Ventana("frmCopiaOpc", cuenta);
    guion.AceptaMensajes();
    f->cmdMultAplic->click();
    EXPECT_EQ(pedida, 1);
    EXPECT_EQ(abiertas, 0);
}

// ---------------------------------------------------------------- the window itself

// Olive: a saved criterion beyond the list opens on the criterion of no saved one (position 3,
// the operator); the captions read whole; a datum without values leaves nothing to copy to; the
// criterion chosen is kept for next time.
TEST_F(CopiaParcelas, CriterioGuardadoYDatoSinValores)
{
    ASSERT_NO_FATAL_FAILURE(Prepara("Olivo"));
    SaveSetting("Ulvera", "Olivo", "CritBuscaCopy", "999");
    bd.Ejecutar("UPDATE D_PARCELAS SET DATO7 = Null");   // no parcel has its district
    frmMain* f = AbreEn("Olivo", "23", "092", "015-00210-01", "Olivar del Camino", 3);
    ASSERT_NE(f, nullptr);
    int vacio = -1, deSerie = -1;
    QStringList lineas;
    const QStringList antes = FilasOrdenadasDe(bd, "SELECT * FROM D_OPC");
    ui::GuionUI guion;
    guion.Ventana("frmCopiaOpc", [&](QDialog& d) {
        auto& w = static_cast<frmCopiaOpc&>(d);
        deSerie = w.cmbDatParc->currentIndex();
        EXPECT_EQ(w.cmbDatParc->currentText(), "Operador de Producción Integrada");
        EXPECT_EQ(w.cmbCriterio->currentText(), "01/23-00334");
        lineas = Lineas(w.lstParcelas);
        EXPECT_FALSE(w.Label1->text().isEmpty());
        EXPECT_FALSE(w.lblNota1->text().isEmpty());
        // every caption and option of the application's layout reads whole, as it shows
        w.show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_EQ(EtiquetasCortadas(&w), QStringList());
        EXPECT_EQ(EtiquetasSolapadas(&w), QStringList());
        EXPECT_EQ(OpcionesCortadas(&w), QStringList());
        EXPECT_EQ(OpcionesSolapadas(&w), QStringList());
        vacio = w.cmbDatParc->findData(7);
        if (vacio < 0) {
            ADD_FAILURE() << "the district is not a criterion";
            return 0;
        }
        Elige(w.cmbDatParc, vacio);
        EXPECT_EQ(w.cmbCriterio->count(), 0);
        EXPECT_EQ(w.lstParcelas->count(), 0);
        w.cmdTerminar->click();   // "No hay parcelas para ese criterio", and the window stays
        w.cmdCancelar->click();
        return 0;
    });
    guion.MsgBox("No hay parcelas para ese criterio");
    f->cmdMultAplic->click();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(lineas.size(), 3);
    EXPECT_EQ(deSerie, 3);
    EXPECT_EQ(GetSetting("Ulvera", "Olivo", "CritBuscaCopy"), QString::number(vacio));
    EXPECT_EQ(FilasOrdenadasDe(bd, "SELECT * FROM D_OPC"), antes);
    EXPECT_EQ(frmCopiaOpc::OrdenesUsadas(bd, "23-092-015-00210-01", kCampania), "1");
    EXPECT_EQ(frmCopiaOpc::OrdenesUsadas(bd, "23-092-no'existe", kCampania), "");
}

}  // namespace
