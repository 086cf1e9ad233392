// An export, an import or a curve chart made over a database with one damaged page of its
// records: the user is told the database is damaged (and, for an export or an import, which
// table), nothing short is written under the chosen name, imported or drawn as if whole, and no
// message says it went well; from the main window on a copy of the vegetables example.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "../../exchange/mobileimport/FixtureDAFE.h"
#include "FallosArchivo.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "charts/dialogs/frmPreImp.h"
#include "charts/window/frmGraficas.h"
#include "core/BDatos.h"
#include "core/mdlConfig.h"
#include "core/mdlMuestreos.h"
#include "core/mdlStdModulo.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/ui/Prompts.h"
#include "exchange/mobileimport/frmImpDAFE.h"
#include "exchange/window/frmExpImp.h"
#include "exchange/window/frmImportW.h"
#include "mainwindow/shell/frmMain.h"

namespace {

// The example's tomato greenhouse, campaign 2024: the one parcel with a network code, with
// sampling types B, F, G and U.
const QString kParcela = "012-00045-01-001";
const QString kCodigo = "04-902-" + kParcela;
constexpr int kAnioSalidasDaniadas = 2024;

// What a file held before an output chose it: it must still hold it afterwards.
const QByteArray kAnterior = "fichero anterior";

// The print preview answers by printing.
void ImprimeEnLaVista(ui::GuionUI& guion)
{
    guion.Ventana("frmPreImp", [](QDialog& d) {
        static_cast<frmPreImp&>(d).mnuImprimir->trigger();
        return 1;
    });
}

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
    // The texts the script was shown since 'antes' tell the damage of the file 'ruta', and none of
    // them says a document was sent to the printer.
    static void DiceElDanioYNoImprime(const ui::GuionUI& guion, int antes, const QString& ruta)
    {
        EXPECT_EQ(guion.Errores(), QStringList());
        const QStringList textos = guion.Textos().mid(antes);
        const QString todos = textos.join("\n---\n");
        EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [&](const QString& t) {
            return t.contains(QString::fromUtf8("está dañada")) && t.contains(ruta);
        })) << todos.toStdString();
        EXPECT_FALSE(todos.contains("Documento enviado a la impresora")) << todos.toStdString();
    }
    static QStringList Restos(const QString& ruta)
    {
        const QFileInfo fi(ruta);
        return fi.absoluteDir().entryList({"." + fi.fileName() + "*", fi.fileName() + "?*"}, QDir::Files | QDir::Hidden);
    }

    // An output of the chart window to the file it chooses, which held an earlier output; without
    // a file, to the clipboard, which held a text of another program.
    struct SalidaGrafica {
        const char* nombre;
        const char* fichero;
        std::function<void(frmGraficas&, ui::GuionUI&, const QString&)> sale;
        const char* logrado = nullptr;   // what the output says when it is done
    };
    static std::vector<SalidaGrafica> SalidasGrafica()
    {
        return {
            {"guardar gráfica", "otra.GRV",
             [](frmGraficas& g, ui::GuionUI& guion, const QString& fichero) {
                 guion.Espera("Guardar", "", fichero);
                 g.mnuSave->trigger();
             }},
            {"guardar como BMP", "grafica.bmp",
             [](frmGraficas& g, ui::GuionUI& guion, const QString& fichero) {
                 guion.Espera("Guardar", "", fichero);
                 g.mnuBMP->trigger();
             }},
            {"imprimir en PDF", "grafica.pdf",
             [](frmGraficas& g, ui::GuionUI& guion, const QString& fichero) {
                 Impresoras::Printer().setArchivoPDF(fichero);
                 guion.MsgBox(mdlStdModulo::LeeLiteral("GRAFMSG01"), ui::vbYes);
                 ImprimeEnLaVista(guion);
                 g.mnuImprimir->trigger();
             }},
            {"copiar en portapapeles", nullptr,
             [](frmGraficas& g, ui::GuionUI&, const QString&) { g.mnuGrafCopy->trigger(); },
             "Gráfica copiada en portapapeles"},
        };
    }
    // "Tipo Datos" chosen with the keys on its list, as the user may: Home, then Down to the type
    static void EligeTipoDatos(frmGraficas& g, const char* tipo)
    {
        const int i = g.cmbTipoDatos->findText(QString::fromUtf8(tipo));
        ASSERT_GE(i, 0);
        g.cmbTipoDatos->setFocus();
        QTest::keyClick(g.cmbTipoDatos, Qt::Key_Home);
        for (int k = 0; k < i; ++k) QTest::keyClick(g.cmbTipoDatos, Qt::Key_Down);
        ASSERT_EQ(g.cmbTipoDatos->currentIndex(), i);
        ASSERT_EQ(g.TipoDatos, g.cmbTipoDatos->currentData().toInt());
    }
    // In the chart window, goes to the parcel of the campaign whose name holds 'parcela' in a
    // municipality of Almería through the selectors, as the user does.
    static void VaA(frmGraficas& g, const QString& termino, const QString& parcela)
    {
        const int t = g.cmbTerminos->findText(NombreTermino("04", termino));
        ASSERT_GE(t, 0) << Items(g.cmbTerminos).join(" | ").toStdString();
        Elige(g.cmbTerminos, t);
        const int a = g.cmbAnios->findText(QString::number(kAnioSalidasDaniadas), Qt::MatchStartsWith);
        ASSERT_GE(a, 0);
        Elige(g.cmbAnios, a);
        const int p = g.cmbParcelas->findText(parcela, Qt::MatchContains);
        ASSERT_GE(p, 0) << Items(g.cmbParcelas).join(" | ").toStdString();
        Elige(g.cmbParcelas, p);
    }
    // What an output will replace: a file of an earlier output, or the clipboard's text.
    QString Prepara(const SalidaGrafica& s) const
    {
        if (s.fichero) return Anterior(s.fichero);
        QApplication::clipboard()->setText(QString::fromLatin1(kAnterior));
        return {};
    }
    // 0 while the output's file, or the clipboard, holds what it held before.
    static int Escrito(const SalidaGrafica& s, const QString& fichero)
    {
        if (s.fichero) return Reemplazado(fichero);
        const QClipboard* portapapeles = QApplication::clipboard();
        return portapapeles->text() == QString::fromLatin1(kAnterior) && portapapeles->image().isNull() ? 0 : 1;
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
            guion.Espera("Guardar", "Base datos Exportación", fichero);
            w.cmdTerminar1->click();
        });
        EXPECT_EQ(Restos(fichero), QStringList());
        return Reemplazado(fichero);
    };
    // the alert-network export: one file for province 04, where the greenhouse is the coded parcel
    auto exportacionRed = [](SalidasDaniadas& t, ui::GuionUI& guion, frmMain* f) {
        const QString fichero = t.Anterior("COOP_Al.MDB");
        PruebaVentanaPrincipal::EnExportacion(guion, f, 2, [&](frmExpImp& w) {
            guion.Espera("Guardar", "Base datos Exportación parcelas VESO", fichero);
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
            ASSERT_TRUE(IrA(f, "04", "902", kAnioSalidasDaniadas, kParcela, "Inv. Tomate Rama"));
            EXPECT_GT(c.antes(*this, guion, f), 0);
            EXPECT_EQ(guion.Errores(), QStringList());
            delete f;
        }
        long long rowid = 0;
        {
            BDatos bd;
            ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
            const QStringList filas = FilasDe(bd, QString("SELECT rowid FROM ") + c.tabla + " WHERE CODIGOPT = '" +
                                                      kCodigo + "' AND CAMPAÑA = " + QString::number(kAnioSalidasDaniadas) +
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
        ASSERT_TRUE(IrA(f, "04", "902", kAnioSalidasDaniadas, kParcela, "Inv. Tomate Rama"));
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
    ASSERT_TRUE(IrA(f, "04", "902", kAnioSalidasDaniadas, kParcela, "Inv. Tomate Rama"));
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
    DiceElDanioYNoImprime(guion, antes, ruta);
    EXPECT_FALSE(QFile::exists(pdf));
}

// A chart left short by a page of the samplings damaged before it was made: a chart file opened
// (emptied, as it would lack its curves: what stays is its header), or a chart of a whole curve of
// another parcel to which a series of the greenhouse's operations, the newest of them on a damaged
// page, could not be added. What the window shows is neither saved as a chart file, nor printed,
// nor saved as a picture under the name chosen, nor copied: the file that had that name, and the
// clipboard, stay as they were, and the damage is named each time.
TEST_F(SalidasDaniadas, LaGraficaQueElDanioDejaCortaNoSeGuardaNiSeImprime)
{
    const QString ruta = CopiaEjemplo("Horticolas");
    if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
    const QString grv = Salida("dos.GRV");
    // the chart saved before the damage: two sampling curves of the greenhouse under a header
    {
        ui::GuionUI guion;
        guion.AceptaMensajes();
        guion.Espera("Guardar", "", grv);
        frmMain* f = Abre(10);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(IrA(f, "04", "902", kAnioSalidasDaniadas, kParcela, "Inv. Tomate Rama"));
        guion.Ventana("frmGraficas", [&](QDialog& d) {
            auto& g = static_cast<frmGraficas&>(d);
            for (int i = 0; i < 2; ++i) {
                g.cmbMuestreos->setCurrentIndex(i);
                emit g.cmbMuestreos->activated(i);
                g.cmdRepresentar->click();
            }
            EXPECT_EQ(g.NumCurvas, 2);
            g.Cabeceras[1].Tex = "Seguimiento del invernadero";
            g.mnuSave_Click();
            return 0;
        });
        f->mnuGraficas->trigger();
        EXPECT_EQ(guion.Errores(), QStringList());
        delete f;
    }
    // the damage: a page of the greenhouse's samplings, and the page of its newest operation
    QString tipoOpc;   // the type of that operation
    {
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        const QStringList filas = FilasDe(bd, "SELECT rowid FROM D_MUESTREOS WHERE CODIGOPT = '" + kCodigo +
                                                  "' AND CAMPAÑA = 2024 AND TIPOMUESTREO = 'B'");
        ASSERT_FALSE(filas.isEmpty());
        const QString opc = " FROM D_OPC WHERE CODIGOPT = '" + kCodigo + "' AND CAMPAÑA = 2024";
        const QStringList operacion = FilasDe(bd, "SELECT MAX(rowid)" + opc);
        ASSERT_FALSE(operacion.isEmpty());
        tipoOpc = FilasDe(bd, "SELECT TIPOMUESTREO" + opc + " AND rowid = " + operacion[0]).value(0);
        bd.Cerrar();
        ASSERT_GT(DaniaPaginaDeFila(ruta, "D_MUESTREOS", filas[0].toLongLong()), 1);
        ASSERT_GT(DaniaPaginaDeFila(ruta, "D_OPC", operacion[0].toLongLong()), 1);
    }
    Impresoras::SinImpresoras(false);
    ASSERT_TRUE(Impresoras::Elige("PDF"));
    struct Corta {
        const char* nombre;
        std::function<void(frmGraficas&, ui::GuionUI&)> hace;
    };
    const Corta cortas[] = {
        {"gráfica abierta de un fichero",
         [&](frmGraficas& g, ui::GuionUI& guion) {
             guion.Espera("Abrir", "", grv);
             g.mnuLoad->trigger();
             EXPECT_EQ(g.NumCurvas, 0);
         }},
        {"una curva de otra parcela y una serie del invernadero que no se dibuja",
         [&](frmGraficas& g, ui::GuionUI&) {
             // the greenhouse's sampling types read short: none is offered, and "Representar"
             // draws none of them
             EXPECT_EQ(g.cmbMuestreos->count(), 0);
             QTest::mouseClick(g.cmdRepresentar, Qt::LeftButton);
             EXPECT_EQ(g.NumCurvas, 0);
             // a curve of the melon parcel, whose samplings read whole
             VaA(g, "066", "Mel");
             ASSERT_GT(g.cmbMuestreos->count(), 0);
             Elige(g.cmbMuestreos, 0);
             QTest::mouseClick(g.cmdRepresentar, Qt::LeftButton);
             ASSERT_EQ(g.NumCurvas, 1);
             // the greenhouse's series of the type whose newest operation the damage keeps from
             // being read: not drawn, and the chart lacks it
             VaA(g, "902", "Tomate");
             QTest::mouseClick(g.optTipo[3], Qt::LeftButton);
             const int i = g.cmbOpc->findData(mdlMuestreos::IndiceOpc(tipoOpc));
             ASSERT_GE(i, 0) << tipoOpc.toStdString();
             Elige(g.cmbOpc, i);
             QTest::mouseClick(g.cmdRepresentar, Qt::LeftButton);
             EXPECT_EQ(g.NumSeriesOpc, 0);
             EXPECT_EQ(g.NumCurvas, 1);
         }},
    };
    for (const Corta& corta : cortas)
        for (const SalidaGrafica& c : SalidasGrafica()) {
            SCOPED_TRACE(std::string(corta.nombre) + ", " + c.nombre);
            const QString fichero = Prepara(c);
            ui::GuionUI guion;
            guion.AceptaMensajes();
            frmMain* f = Abre(10);
            ASSERT_NE(f, nullptr);
            ASSERT_TRUE(IrA(f, "04", "902", kAnioSalidasDaniadas, kParcela, "Inv. Tomate Rama"));
            int antes = -1;
            guion.Ventana("frmGraficas", [&](QDialog& d) {
                auto& g = static_cast<frmGraficas&>(d);
                g.show();
                corta.hace(g, guion);
                antes = guion.Textos().size();
                c.sale(g, guion, fichero);
                return 0;
            });
            f->mnuGraficas->trigger();
            ASSERT_GE(antes, 0);
            DiceElDanioYNoImprime(guion, antes, ruta);
            EXPECT_EQ(Escrito(c, fichero), 0);
            if (c.fichero) {
                EXPECT_EQ(Restos(fichero), QStringList());
            }
            if (c.logrado) {
                EXPECT_FALSE(guion.Textos().mid(antes).join("\n").contains(QString::fromUtf8(c.logrado)));
            }
            delete f;
        }
}

// The chart window over the example whose melon parcel in Níjar has its newest record of the
// campaign (a sampling, or an operation) on a damaged page. Whatever the user met before in the
// window (the damaged parcel's list read short, told once however often the user comes back to it
// or changes the data type; a decision chart or an operation series the damage kept from being
// drawn), a chart that holds only curves read whole is saved, saved as a picture, printed and
// copied as any other, with no word of a damage.
TEST_F(SalidasDaniadas, LaGraficaEnteraQueSigueAUnaListaCortaSeGuardaYSeCopia)
{
    const QString melon = "031-00008-01-002";
    const auto TipoDatos = EligeTipoDatos;
    // the greenhouse in El Ejido, whose records read whole: a curve of its first sampling type
    const auto CurvaDelTomate = [TipoDatos](frmGraficas& g, bool irAlli) {
        TipoDatos(g, "MUESTREOS");
        if (irAlli) VaA(g, "902", "Tomate");
        ASSERT_GT(g.cmbMuestreos->count(), 0);
        Elige(g.cmbMuestreos, 0);
        const int antes = g.NumCurvas;
        QTest::mouseClick(g.cmdRepresentar, Qt::LeftButton);
        ASSERT_EQ(g.NumCurvas, antes + 1);
    };
    QString tipoDaniado;   // the type of the damaged record
    struct Camino {
        const char* nombre;
        const char* tabla;   // the melon parcel's newest record of the campaign in it lies on the damaged page
        bool abreEnMelon;    // the window opens on the melon parcel; else on the greenhouse
        std::function<void(frmGraficas&, const ui::GuionUI&)> dibuja;
        int curvas;          // what the chart drawn holds
        int avisos;          // how often the window tells the damage: once, and once more where the
                             // damage keeps what the user asked for from being drawn after a list told it
    };
    // what the window said last
    const auto UltimoTexto = [](const ui::GuionUI& guion) {
        return guion.Textos().isEmpty() ? QString() : guion.Textos().last();
    };
    const Camino caminos[] = {
        {"la ventana abierta en la parcela dañada, y una curva de otra parcela", "D_MUESTREOS", true,
         [&](frmGraficas& g, const ui::GuionUI&) {
             EXPECT_EQ(g.cmbMuestreos->count(), 0);
             CurvaDelTomate(g, true);
         },
         1, 1},
        {"una curva del invernadero, la parcela dañada, los datos climáticos y la curva de una estación",
         "D_MUESTREOS", false,
         [&](frmGraficas& g, const ui::GuionUI&) {
             CurvaDelTomate(g, false);
             VaA(g, "066", "Mel");
             EXPECT_EQ(g.cmbMuestreos->count(), 0);
             TipoDatos(g, "CLIMÁTICOS");
             ASSERT_GT(g.cmbEstac->count(), 0);
             Elige(g.cmbEstac, 0);
             const int anio = g.cmbAnioEstac->findText(QString::number(kAnioSalidasDaniadas), Qt::MatchStartsWith);
             ASSERT_GE(anio, 0);
             Elige(g.cmbAnioEstac, anio);
             const int dato = g.cmbDClima->findText(QString::fromUtf8("Temperatura máxima"), Qt::MatchStartsWith);
             ASSERT_GE(dato, 0);
             g.cmbDClima->setCurrentIndex(dato);
             QTest::mouseClick(g.cmdRepresentar, Qt::LeftButton);
         },
         2, 1},
        {"la toma de decisiones que falla en la parcela dañada, y una curva de otra parcela", "D_MUESTREOS", true,
         [&](frmGraficas& g, const ui::GuionUI& guion) {
             QTest::mouseClick(g.optTipo[2], Qt::LeftButton);
             const int i = g.cmbDecisiones->findText("Mosca blanca (Bemisia tabaci)");
             ASSERT_GE(i, 0);
             Elige(g.cmbDecisiones, i);
             QTest::mouseClick(g.cmdRepresentar, Qt::LeftButton);
             EXPECT_TRUE(UltimoTexto(guion).contains(QString::fromUtf8("No se muestra la gráfica de toma de decisiones")))
                 << UltimoTexto(guion).toStdString();
             EXPECT_EQ(g.NumCurvas + g.NumSeriesOpc, 0);
             // back from the preview to the selectors
             QTest::mouseDClick(g.pctGraf, Qt::LeftButton);
             ASSERT_TRUE(g.fraParcela->isVisible());
             CurvaDelTomate(g, true);
         },
         1, 2},
        {"una serie de operaciones que falla en la parcela dañada, y una curva de otra parcela", "D_OPC", true,
         [&](frmGraficas& g, const ui::GuionUI& guion) {
             TipoDatos(g, "OPERACIONES");
             const int i = g.cmbOpc->findData(mdlMuestreos::IndiceOpc(tipoDaniado));
             ASSERT_GE(i, 0) << tipoDaniado.toStdString();
             Elige(g.cmbOpc, i);
             QTest::mouseClick(g.cmdRepresentar, Qt::LeftButton);
             EXPECT_TRUE(UltimoTexto(guion).contains("No se dibuja la curva")) << UltimoTexto(guion).toStdString();
             EXPECT_EQ(g.NumSeriesOpc, 0);
             CurvaDelTomate(g, true);
         },
         1, 1},
    };
    Impresoras::SinImpresoras(false);
    for (const Camino& camino : caminos) {
        SCOPED_TRACE(camino.nombre);
        if (frmMain::Instancia()) delete frmMain::Instancia();
        NuevoEntorno();
        const QString ruta = CopiaEjemplo("Horticolas");
        if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        {
            BDatos bd;
            ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
            const QString ultima = QString(" FROM ") + camino.tabla + " WHERE CODIGOPT = '04-066-" + melon +
                                   "' AND CAMPAÑA = " + QString::number(kAnioSalidasDaniadas);
            const QStringList filas = FilasDe(bd, "SELECT MAX(rowid)" + ultima);
            ASSERT_FALSE(filas.isEmpty());
            tipoDaniado = FilasDe(bd, "SELECT TIPOMUESTREO" + ultima + " AND rowid = " + filas[0]).value(0);
            bd.Cerrar();
            ASSERT_GT(DaniaPaginaDeFila(ruta, camino.tabla, filas[0].toLongLong()), 1);
        }
        ASSERT_TRUE(Impresoras::Elige("PDF"));
        for (const SalidaGrafica& c : SalidasGrafica()) {
            SCOPED_TRACE(c.nombre);
            const QString fichero = Prepara(c);
            ui::GuionUI guion;
            guion.AceptaMensajes();
            frmMain* f = Abre(10);
            ASSERT_NE(f, nullptr);
            if (camino.abreEnMelon) ASSERT_TRUE(IrA(f, "04", "066", kAnioSalidasDaniadas, melon, "Parral Melón"));
            else ASSERT_TRUE(IrA(f, "04", "902", kAnioSalidasDaniadas, kParcela, "Inv. Tomate Rama"));
            int abierta = -1, antes = -1;
            auto dibujaYSale = [&](frmGraficas& g) {
                g.show();
                camino.dibuja(g, guion);
                ASSERT_EQ(g.NumCurvas, camino.curvas);
                ASSERT_EQ(g.NumSeriesOpc, 0);
                antes = guion.Textos().size();
                c.sale(g, guion, fichero);
            };
            guion.Ventana("frmGraficas", [&](QDialog& d) {
                dibujaYSale(static_cast<frmGraficas&>(d));
                return 0;
            });
            abierta = guion.Textos().size();
            f->mnuGraficas->trigger();
            ASSERT_GE(antes, 0);
            EXPECT_EQ(guion.Errores(), QStringList());
            // the damage told once in the window, and once more where it kept a chart or a series from
            // being drawn
            const QStringList enVentana = guion.Textos().mid(abierta, antes - abierta);
            EXPECT_EQ(enVentana.filter(QString::fromUtf8("está dañada")).size(), camino.avisos)
                << enVentana.join("\n---\n").toStdString();
            const QString dicho = guion.Textos().mid(antes).join("\n---\n");
            EXPECT_FALSE(dicho.contains(QString::fromUtf8("dañada"))) << dicho.toStdString();
            EXPECT_FALSE(dicho.contains("incomplet")) << dicho.toStdString();
            if (c.logrado) {
                EXPECT_TRUE(dicho.contains(QString::fromUtf8(c.logrado))) << dicho.toStdString();
            }
            EXPECT_EQ(Escrito(c, fichero), 1);
            delete f;
        }
    }
}

// The chart window opened on the greenhouse, over the example whose melon parcel in Níjar has its
// newest samplings on a damaged page: the user goes to Níjar (where the damage is told), to the
// climate data, back to the samplings with "Parral Melón", and asks for its curve. The parcel's
// samplings could not be read, which is what the window says again, with the chart left without
// it; never that the parcel has none. Nothing is drawn.
TEST_F(SalidasDaniadas, LosMuestreosQueNoSeLeenNoSeDicenAusentes)
{
    const QString melon = "031-00008-01-002";
    const QString ruta = CopiaEjemplo("Horticolas");
    if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
    {
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        const QString suyos = " FROM D_MUESTREOS WHERE CODIGOPT = '04-066-" + melon + "' AND CAMPAÑA = " +
                              QString::number(kAnioSalidasDaniadas);
        ASSERT_GT(FilasDe(bd, "SELECT COUNT(*)" + suyos).value(0).toInt(), 0);
        const QStringList ultima = FilasDe(bd, "SELECT MAX(rowid)" + suyos);
        ASSERT_FALSE(ultima.isEmpty());
        bd.Cerrar();
        ASSERT_GT(DaniaPaginaDeFila(ruta, "D_MUESTREOS", ultima[0].toLongLong()), 1);
    }
    ui::GuionUI guion;
    guion.AceptaMensajes();
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(IrA(f, "04", "902", kAnioSalidasDaniadas, kParcela, "Inv. Tomate Rama"));
    bool representado = false;
    const auto recorre = [&](frmGraficas& g) {
        g.show();
        const int abierta = guion.Textos().size();
        const int t = g.cmbTerminos->findText(NombreTermino("04", "066"));
        ASSERT_GE(t, 0) << Items(g.cmbTerminos).join(" | ").toStdString();
        Elige(g.cmbTerminos, t);
        const QStringList enNijar = guion.Textos().mid(abierta);
        EXPECT_EQ(enNijar.filter(QString::fromUtf8("está dañada")).size(), 1) << enNijar.join("\n---\n").toStdString();
        EligeTipoDatos(g, "CLIMÁTICOS");
        EligeTipoDatos(g, "MUESTREOS");
        const int p = g.cmbParcelas->findText(QString::fromUtf8("Parral Melón"), Qt::MatchContains);
        ASSERT_GE(p, 0) << Items(g.cmbParcelas).join(" | ").toStdString();
        Elige(g.cmbParcelas, p);
        const QImage grafica = g.pctGraf->grab().toImage();
        const int antes = guion.Textos().size();
        QTest::mouseClick(g.cmdRepresentar, Qt::LeftButton);
        representado = true;
        const QStringList dicho = guion.Textos().mid(antes);
        const std::string todo = dicho.join("\n---\n").toStdString();
        EXPECT_TRUE(dicho.filter("No hay muestreos").isEmpty()) << todo;
        EXPECT_TRUE(std::any_of(dicho.begin(), dicho.end(), [&](const QString& texto) {
            return texto.contains(QString::fromUtf8("está dañada")) && texto.contains(ruta) &&
                   texto.contains(QString::fromUtf8("No se dibuja la curva: estaría incompleta"));
        })) << todo;
        EXPECT_EQ(g.NumCurvas + g.NumSeriesOpc, 0);
        EXPECT_TRUE(g.pctGraf->grab().toImage() == grafica);
    };
    guion.Ventana("frmGraficas", [&](QDialog& d) {
        recorre(static_cast<frmGraficas&>(d));
        return 0;
    });
    f->mnuGraficas->trigger();
    EXPECT_TRUE(representado);
    EXPECT_EQ(guion.Errores(), QStringList());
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

// An import that meets a damaged page: from another database of the crop (a copy of the example
// with a page of its records damaged) or reading the user's own database, into which it imports;
// and the mobile import, which reads the user's database for the lists it gives the new one. The
// import is undone as a whole, a message names the damaged database and the table, and no message
// says it went well.
TEST_F(SalidasDaniadas, LaImportacionSobreUnDanioSeDeshaceYLoNombra)
{
    enum Danio { EnOrigen, EnPropia };
    struct Caso {
        const char* nombre;
        const char* tabla;
        Danio donde;
        int opcion;   // 1: replace the parcels already there; 2: bring only new dates; 0: mobile import
    };
    const Caso casos[] = {
        {"importación, operaciones dañadas en el origen, sólo fechas nuevas", "D_OPC", EnOrigen, 2},
        {"importación, muestreos dañados en el origen, sólo fechas nuevas", "D_MUESTREOS", EnOrigen, 2},
        {"importación, operaciones dañadas en el origen, reemplazando", "D_OPC", EnOrigen, 1},
        {"importación, muestreos dañados en el origen, reemplazando", "D_MUESTREOS", EnOrigen, 1},
        {"importación, operaciones dañadas en la base propia, reemplazando", "D_OPC", EnPropia, 1},
        {"importación del móvil, maquinaria dañada en la base propia", "D_MAQUINAS", EnPropia, 0},
        {"importación del móvil, productos dañados en la base propia", "PRODUCTOS", EnPropia, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (frmMain::Instancia()) delete frmMain::Instancia();
        NuevoEntorno();
        const QString propia = CopiaEjemplo("Horticolas");
        if (propia.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        const QString fuente = Salida("fuente.mdb");
        QFile::remove(fuente);
        ASSERT_TRUE(QFile::copy(entorno->CarpetaPrograma() + "/ULVHorti.ejp", fuente));
        QFile::setPermissions(fuente, QFile::ReadOwner | QFile::WriteOwner);
        const QString daniada = c.donde == EnOrigen ? fuente : propia;
        // the tables read whole afterwards, as they were before
        QStringList tablas{"D_PARCELAS", "D_OPC", "D_MUESTREOS", "zRELPARCELAS_SIG2"};
        if (c.donde == EnPropia) tablas.removeAll(c.tabla);
        QStringList antes;
        long long rowid = 0;
        {
            BDatos bd;
            ASSERT_EQ(bd.AbrirGrupo(propia), 1);
            // what the source brings is new to the user's database, unless it replaces
            if (c.donde == EnOrigen && c.opcion == 2)
                for (const char* t : {"D_OPC", "D_MUESTREOS", "D_ANALISIS", "D_PARCELAS"})
                    bd.Ejecutar(QString("DELETE FROM ") + t + " WHERE CODPARCELA = '" + kParcela + "'");
            for (const QString& t : tablas) antes << FilasOrdenadasDe(bd, "SELECT * FROM " + t);
            bd.Cerrar();
            ASSERT_EQ(bd.AbrirGrupo(daniada), 1);
            // a record of the greenhouse's 2024, or the first row of a list
            const bool registros = QString(c.tabla) == "D_OPC" || QString(c.tabla) == "D_MUESTREOS";
            const QString filtro = registros ? " WHERE CODIGOPT = '" + kCodigo + "' AND CAMPAÑA = " +
                                                   QString::number(kAnioSalidasDaniadas)
                                             : QString();
            const QStringList filas = FilasDe(bd, QString("SELECT rowid FROM ") + c.tabla + filtro);
            ASSERT_FALSE(filas.isEmpty());
            rowid = filas[0].toLongLong();
            bd.Cerrar();
        }
        ASSERT_GT(DaniaPaginaDeFila(daniada, c.tabla, rowid), 0);
        const QString nueva = c.opcion == 0 ? Anterior("OPI_nueva.MDB") : QString();
        ui::GuionUI guion;
        guion.AceptaMensajes();
        frmMain* f = Abre(10);
        ASSERT_NE(f, nullptr);
        const int inicio = guion.Textos().size();
        if (c.opcion == 0) {
            const QString campo = Salida("campo.TXT");
            fixdafe::EscribeFichero(campo, fixdafe::FicheroHorticolas());
            guion.Ventana("frmImpDAFE", [&](QDialog& d) {
                auto& w = static_cast<frmImpDAFE&>(d);
                guion.Espera("Abrir", "", campo);
                w.cmdAbreFichero->click();
                w.txtCod[2]->setText("12345");
                guion.Espera("Guardar", "", nueva)
                    .MsgBox("Ya existe el fichero", ui::vbYes)
                    .MsgBox("Confirmar la apertura de", ui::vbYes);
                w.cmdImportar[0]->click();
                w.cmdCancelar->click();
                return 0;
            });
            f->mnuImpDAFE->trigger();
            EXPECT_EQ(Reemplazado(nueva), 0);
            EXPECT_EQ(Restos(nueva), QStringList());
        } else {
            guion.Ventana("frmImportW", [&](QDialog& d) {
                auto& w = static_cast<frmImportW&>(d);
                guion.Espera("Abrir", "", fuente);
                w.cmdFichero->click();
                EXPECT_GT(w.lstParcelas->count(), 0);
                w.cmdSelParc[1]->click();
                w.optMachaca[size_t(c.opcion)]->click();
                w.cmdTerminar->click();
                return w.result();
            });
            f->mnuImportar->trigger();
        }
        const QStringList textos = guion.Textos().mid(inicio);
        EXPECT_EQ(guion.Errores(), QStringList());
        const QString todos = textos.join("\n---\n");
        EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [&](const QString& t) {
            return t.contains(QString::fromUtf8("está dañada")) && t.contains(daniada) && t.contains(c.tabla);
        })) << todos.toStdString();
        for (const char* logrado : {"Importación Terminada", "Se ha creado la siguiente Base de Datos"})
            EXPECT_FALSE(todos.contains(QString::fromUtf8(logrado))) << todos.toStdString();
        delete f;
        // the user's database as it was
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(propia), 1);
        QStringList despues;
        for (const QString& t : tablas) despues << FilasOrdenadasDe(bd, "SELECT * FROM " + t);
        bd.Cerrar();
        EXPECT_TRUE(despues == antes) << "la base propia ha cambiado";
    }
}
