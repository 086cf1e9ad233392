// An export or a curve chart made over a database with one damaged page of its records: the user
// is told the database is damaged (and, for an export, which table), nothing short is written
// under the chosen name or drawn as if whole, and no message says it went well; from the main
// window on a copy of the vegetables example.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>

#include "FallosArchivo.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "charts/dialogs/frmPreImp.h"
#include "charts/window/frmGraficas.h"
#include "core/BDatos.h"
#include "core/mdlConfig.h"
#include "core/mdlStdModulo.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/ui/Prompts.h"
#include "exchange/window/frmExpImp.h"
#include "mainwindow/shell/frmMain.h"

namespace {

// The example's tomato greenhouse, campaign 2024: the one parcel with a network code, with
// sampling types B, F, G and U.
const QString kParcela = "012-00045-01-001";
const QString kCodigo = "04-902-" + kParcela;
constexpr int kAnio = 2024;

// What a file held before an output chose it: it must still hold it afterwards.
const QByteArray kAnterior = "fichero anterior";

class SalidasDaniadas : public PruebaVentanaPrincipal {
protected:
    void TearDown() override
    {
        Impresoras::SinImpresoras(false);
        PruebaVentanaPrincipal::TearDown();
    }

public:
    QString Salida(const QString& nombre) const
    {
        QDir().mkpath(entorno->Ruta("salida"));
        return entorno->Ruta("salida/" + nombre);
    }
    // A file left by an earlier output under that name.
    QString Anterior(const QString& nombre) const
    {
        const QString ruta = Salida(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kAnterior);
        return ruta;
    }
    // 0 while the file holds what it held before; 1 once anything else took its place.
    static int Reemplazado(const QString& ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) && f.readAll() == kAnterior ? 0 : 1;
    }
    // Files of an interrupted write beside 'ruta'.
    static QStringList Restos(const QString& ruta)
    {
        const QFileInfo fi(ruta);
        return fi.absoluteDir().entryList({"." + fi.fileName() + "*", fi.fileName() + "?*"}, QDir::Files | QDir::Hidden);
    }
};

// What an output left once it ran: files replaced, curves drawn.
using Escritura = std::function<int(SalidasDaniadas&, ui::GuionUI&, frmMain*)>;

}   // namespace

// Each case damages the page holding the tomato greenhouse's first 2024 record of a table, then
// drives an output from the main window on that parcel: a message names the damaged database
// (and, for an export, the table), no message says it went well, and nothing of the output is
// written or drawn.
TEST_F(SalidasDaniadas, ElDanioSeNombraYNoSeEscribeNiDibujaNadaIncompleto)
{
    // the export of every parcel of the campaign to a new database, over a file of that name
    auto exportacion = [](SalidasDaniadas& t, ui::GuionUI& guion, frmMain* f) {
        const QString fichero = t.Anterior("todas.MDB");
        PruebaVentanaPrincipal::EnExportacion(guion, f, 1, [&](frmExpImp& w) {
            w.optCriterio[0]->click();
            w.cmdAddTodos->click();
            EXPECT_EQ(w.lstSelecc->count(), 3);
            guion.Espera("Guardar", "Base datos Exportación", fichero).MsgBox("ya existe", ui::vbYes);
            w.cmdTerminar1->click();
        });
        EXPECT_EQ(Restos(fichero), QStringList());
        return Reemplazado(fichero);
    };
    // the alert-network export: one file for province 04, where the greenhouse is the coded parcel
    auto exportacionRed = [](SalidasDaniadas& t, ui::GuionUI& guion, frmMain* f) {
        const QString fichero = t.Anterior("COOP_Al.MDB");
        PruebaVentanaPrincipal::EnExportacion(guion, f, 2, [&](frmExpImp& w) {
            guion.Espera("Guardar", "Base datos Exportación parcelas VESO", fichero).MsgBox("ya existe", ui::vbYes);
            w.cmdMultiExpVESO->click();
        });
        EXPECT_EQ(Restos(fichero), QStringList());
        return Reemplazado(fichero);
    };
    // the chart window on the greenhouse; 'dibuja' draws in it, and the curves and operation
    // series it shows then are counted
    auto enGrafica = [](ui::GuionUI& guion, frmMain* f, const std::function<void(frmGraficas&)>& dibuja) {
        int dibujado = -2;
        guion.Ventana("frmGraficas", [&](QDialog& d) {
            auto& g = static_cast<frmGraficas&>(d);
            dibuja(g);
            dibujado = g.NumCurvas + g.NumSeriesOpc;
            return 0;
        });
        f->mnuGraficas->trigger();
        return dibujado;
    };
    // the decision chart of the whitefly: two curves of the greenhouse's samplings among them
    auto decision = [enGrafica](SalidasDaniadas&, ui::GuionUI& guion, frmMain* f) {
        return enGrafica(guion, f, [](frmGraficas& g) {
            g.optTipo_Click(2);
            const int i = g.cmbDecisiones->findText("Mosca blanca (Bemisia tabaci)");
            ASSERT_GE(i, 0);
            g.cmbDecisiones->setCurrentIndex(i);
            g.cmdRepresentar->click();
        });
    };
    // a chart of two sampling curves of the greenhouse, saved before the damage
    auto grafica = [enGrafica](SalidasDaniadas& t, ui::GuionUI& guion, frmMain* f) {
        guion.Espera("Guardar", "", t.Salida("dos.GRV"));
        return enGrafica(guion, f, [](frmGraficas& g) {
            ASSERT_GE(g.cmbMuestreos->count(), 2);
            for (int i = 0; i < 2; ++i) {
                g.cmbMuestreos->setCurrentIndex(i);
                emit g.cmbMuestreos->activated(i);
                g.cmdRepresentar->click();
            }
            ASSERT_EQ(g.NumCurvas, 2);
            g.mnuSave_Click();
        });
    };
    // ... opened again: nothing of it drawn, and the file stays as it was
    auto abreGrafica = [enGrafica](SalidasDaniadas& t, ui::GuionUI& guion, frmMain* f) {
        const QString ruta = t.Salida("dos.GRV");
        QFile a(ruta);
        EXPECT_TRUE(a.open(QIODevice::ReadOnly));
        const QByteArray antes = a.readAll();
        guion.Espera("Abrir", "", ruta);
        const int dibujado = enGrafica(guion, f, [](frmGraficas& g) { g.mnuLoad_Click(); });
        QFile b(ruta);
        EXPECT_TRUE(b.open(QIODevice::ReadOnly));
        EXPECT_EQ(b.readAll(), antes);
        return dibujado;
    };
    struct Caso {
        const char* nombre;
        const char* tabla;
        const char* fila;   // the record, among the greenhouse's of 2024, whose page is damaged
        Escritura escribe;
        bool nombraTabla;   // the message names the table too
        Escritura antes = {};  // run on the database before the damage
    };
    const Caso casos[] = {
        {"exportación de parcelas, una página dañada de las operaciones", "D_OPC", "TRUE", exportacion, true},
        {"exportación de parcelas, una página dañada de los muestreos", "D_MUESTREOS", "TRUE", exportacion, true},
        {"exportación a la red de alerta, una página dañada de las operaciones", "D_OPC", "TRUE", exportacionRed,
         true},
        {"exportación a la red de alerta, una página dañada de los muestreos", "D_MUESTREOS", "TRUE", exportacionRed,
         true},
        {"gráfica de toma de decisiones, una página dañada de los muestreos", "D_MUESTREOS", "TIPOMUESTREO = 'B'",
         decision, false},
        {"gráfica guardada y abierta de nuevo, una página dañada de los muestreos", "D_MUESTREOS",
         "TIPOMUESTREO = 'B'", abreGrafica, false, grafica},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (frmMain::Instancia()) delete frmMain::Instancia();
        NuevoEntorno();
        SaveSetting("Ulvera", "Horticolas", "EntidadRemit", "COOP");
        const QString ruta = CopiaEjemplo("Horticolas");
        if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        if (c.antes) {
            ui::GuionUI guion;
            guion.AceptaMensajes();
            frmMain* f = Abre(10);
            ASSERT_NE(f, nullptr);
            ASSERT_TRUE(IrA(f, "04", "902", kAnio, kParcela, "Inv. Tomate Rama"));
            EXPECT_GT(c.antes(*this, guion, f), 0);
            EXPECT_EQ(guion.Errores(), QStringList());
            delete f;
        }
        long long rowid = 0;
        {
            BDatos bd;
            ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
            const QStringList filas = FilasDe(bd, QString("SELECT rowid FROM ") + c.tabla + " WHERE CODIGOPT = '" +
                                                      kCodigo + "' AND CAMPAÑA = " + QString::number(kAnio) +
                                                      " AND " + c.fila);
            ASSERT_FALSE(filas.isEmpty());
            rowid = filas[0].toLongLong();
            bd.Cerrar();
        }
        ASSERT_GT(DaniaPaginaDeFila(ruta, c.tabla, rowid), 1);
        ui::GuionUI guion;
        guion.AceptaMensajes();
        frmMain* f = Abre(10);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(IrA(f, "04", "902", kAnio, kParcela, "Inv. Tomate Rama"));
        const int antes = guion.Textos().size();
        const int escrito = c.escribe(*this, guion, f);
        const QStringList textos = guion.Textos().mid(antes);
        EXPECT_EQ(guion.Errores(), QStringList());
        const QString todos = textos.join("\n---\n");
        EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [&](const QString& t) {
            return t.contains(QString::fromUtf8("está dañada")) && t.contains(ruta) &&
                   (!c.nombraTabla || t.contains(c.tabla));
        })) << todos.toStdString();
        for (const char* logrado : {"Exportación Terminada", "Operación terminada", "Ficheros exportados",
                                    "Documento enviado a la impresora"})
            EXPECT_FALSE(todos.contains(QString::fromUtf8(logrado))) << todos.toStdString();
        EXPECT_EQ(escrito, 0);
    }
}

// A chart drawn whole, printed after the file was damaged under the open window (another program
// wrote the file meanwhile): the printing reads the curves again, meets the damage, says so and
// prints no page without them.
TEST_F(SalidasDaniadas, LaGraficaNoSeImprimeSinLasCurvasQueNoSeLeen)
{
    const QString ruta = CopiaEjemplo("Horticolas");
    if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
    long long rowid = 0;
    {
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        const QStringList filas = FilasDe(bd, "SELECT rowid FROM D_MUESTREOS WHERE CODIGOPT = '" + kCodigo +
                                                  "' AND CAMPAÑA = 2024 AND TIPOMUESTREO = 'B'");
        ASSERT_FALSE(filas.isEmpty());
        rowid = filas[0].toLongLong();
        bd.Cerrar();
    }
    const QString pdf = Salida("grafica.pdf");
    Impresoras::SinImpresoras(false);
    ASSERT_TRUE(Impresoras::Elige("PDF"));
    Impresoras::Printer().setArchivoPDF(pdf);
    ui::GuionUI guion;
    guion.AceptaMensajes();
    guion.MsgBox(mdlStdModulo::LeeLiteral("GRAFMSG01"), ui::vbYes);
    guion.Ventana("frmPreImp", [](QDialog& d) {
        static_cast<frmPreImp&>(d).mnuImprimir->trigger();
        return 1;
    });
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(IrA(f, "04", "902", kAnio, kParcela, "Inv. Tomate Rama"));
    int antes = -1;
    bool abierta = false;
    auto dibujaEImprime = [&](frmGraficas& g) {
        abierta = true;
        ASSERT_GE(g.cmbMuestreos->count(), 2);
        for (int i = 0; i < 2; ++i) {
            g.cmbMuestreos->setCurrentIndex(i);
            emit g.cmbMuestreos->activated(i);
            g.cmdRepresentar->click();
        }
        ASSERT_EQ(g.NumCurvas, 2);
        ASSERT_GT(DaniaPaginaDeFila(ruta, "D_MUESTREOS", rowid), 1);
        {
            // the other program's write: the window's handle reads the file anew
            BDatos otra;
            ASSERT_EQ(otra.AbrirGrupo(ruta), 1);
            otra.Ejecutar("UPDATE D_PARCELAS SET MARCA = MARCA");
            otra.Cerrar();
        }
        antes = guion.Textos().size();
        g.mnuImprimir->trigger();
    };
    guion.Ventana("frmGraficas", [&](QDialog& d) {
        dibujaEImprime(static_cast<frmGraficas&>(d));
        return 0;
    });
    f->mnuGraficas->trigger();
    ASSERT_TRUE(abierta);
    ASSERT_GE(antes, 0);
    EXPECT_EQ(guion.Errores(), QStringList());
    const QStringList textos = guion.Textos().mid(antes);
    const QString todos = textos.join("\n---\n");
    EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [&](const QString& t) {
        return t.contains(QString::fromUtf8("está dañada")) && t.contains(ruta);
    })) << todos.toStdString();
    EXPECT_FALSE(todos.contains("Documento enviado a la impresora")) << todos.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

// A table the user's database lacks is no damage: its copy is passed over without a word, as
// before, and the export of every parcel is written whole otherwise and said to be done.
TEST_F(SalidasDaniadas, UnaTablaQueFaltaNoEsDanioYLaExportacionTermina)
{
    const QString ruta = CopiaEjemplo("Horticolas");
    if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
    long long operaciones = 0;
    {
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        bd.Ejecutar("DROP TABLE zRELPARCELAS_SIG2");
        operaciones = FilasDe(bd, "SELECT COUNT(*) FROM D_OPC WHERE CAMPAÑA = 2024").value(0).toLongLong();
        bd.Cerrar();
    }
    ASSERT_GT(operaciones, 0);
    SaveSetting("Ulvera", "Horticolas", "EntidadRemit", "COOP");
    const QString fichero = Salida("todas.MDB");
    ui::GuionUI guion;
    guion.AceptaMensajes();
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    PruebaVentanaPrincipal::EnExportacion(guion, f, 1, [&](frmExpImp& w) {
        w.optCriterio[0]->click();
        w.cmdAddTodos->click();
        guion.Espera("Guardar", "Base datos Exportación", fichero).MsgBox("Exportación Terminada");
        w.cmdTerminar1->click();
    });
    EXPECT_EQ(guion.Errores(), QStringList());
    EXPECT_FALSE(guion.Textos().join("\n").contains(QString::fromUtf8("está dañada")));
    BDatos bd;
    ASSERT_EQ(bd.AbrirGrupo(fichero), 1);
    EXPECT_EQ(FilasDe(bd, "SELECT COUNT(*) FROM D_OPC").value(0).toLongLong(), operaciones);
    EXPECT_EQ(FilasDe(bd, "SELECT COUNT(*) FROM zRELPARCELAS_SIG2").value(0), "0");
    bd.Cerrar();
}
