// A report, a printed list or the notebook read over a database with one damaged page of its
// records: the user is told the database is damaged, and nothing read from it is shown or
// printed with rows missing, from the main window on a copy of the vegetables example.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

#include "FallosArchivo.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/bd/ErroresArchivo.h"
#include "core/mdlFunciones.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "notebook/frmCuadernExp.h"
#include "notebook/print/fraOpImpCuaderno.h"
#include "reports/frmResumen.h"
#include "reports/frmTotalOpc.h"
#include "reports/print/frmImprSp.h"

using namespace mdlVariables;

namespace {

// The example's parcels of province 04 and campaign 2024 the cases read: the tomato greenhouse
// (its notebook, its sowing, treatments and samplings) and the pepper greenhouse, whose
// entity has a withdrawn release of beneficials.
constexpr int kAnio = 2024;
struct Parcela {
    QString term, codigo, nombre;
};
const Parcela kTomate{"902", "012-00045-01-001", "Inv. Tomate Rama"};
const Parcela kPimiento{"902", "013-00102-02-001", "Invernadero Pimiento"};

class LecturasDaniadas : public PruebaVentanaPrincipal {
protected:
    void TearDown() override
    {
        Impresoras::SinImpresoras(false);
        PruebaVentanaPrincipal::TearDown();
    }

public:
    // Every parcel of the campaign in the reports window: all provinces, the whole province.
    static void TodasLasParcelas(frmResumen& v)
    {
        v.optCriterio[1]->setChecked(true);
        v.optCriterio_Click(1);
        Elige(v.cmbProvincias, v.cmbProvincias->findText(" ~ REGIONAL"));
    }
    // Opens the reports window from the main window and runs 'cuerpo' in it.
    static bool EnResumen(ui::GuionUI& guion, frmMain* f, const std::function<void(frmResumen&)>& cuerpo)
    {
        bool abierta = false;
        guion.Ventana("frmResumen", [&](QDialog& d) {
            abierta = true;
            cuerpo(static_cast<frmResumen&>(d));
            return 0;
        });
        f->mnuResumenes->trigger();
        return abierta;
    }
    // Printing goes to a PDF; the printer dialog answers with it.
    void ImprimeEnPDF(ui::GuionUI& guion)
    {
        Impresoras::SinImpresoras(false);
        ASSERT_TRUE(Impresoras::Elige("PDF"));
        Impresoras::Printer().setArchivoPDF(entorno->Ruta("salida.pdf"));
        guion.Ventana("dlgImpresora", [](QDialog& d) {
            auto& v = static_cast<dlgImpresora&>(d);
            v.cboImpresoras->setCurrentIndex(v.cboImpresoras->findText("PDF"));
            v.cmdAceptar->click();
            return int(QDialog::Accepted);
        });
    }
};

// The rows each output shows once it has read (-1 where the output is a printed document).
using Lectura = std::function<int(LecturasDaniadas&, ui::GuionUI&, frmMain*)>;

}   // namespace

// Each case damages the page holding one record the output reads, then drives that output
// from the main window: a message names the damaged database, no message says there was
// nothing to find or that a document was printed, and the output shows no rows.
TEST_F(LecturasDaniadas, ElDanioSeNombraYNoSeMuestraNadaIncompleto)
{
    struct Caso {
        const char* nombre;
        const char* tabla;
        const char* fila;        // the record whose page is damaged
        const Parcela* parcela;  // the parcel the main window shows first (read before the case)
        Lectura lee;
    };
    // the operations report of a type: every parcel of the campaign, by its second datum (read
    // from the records themselves, not from an index)
    auto operaciones = [](const QString& tipo) -> Lectura {
        return [tipo](LecturasDaniadas& t, ui::GuionUI& guion, frmMain* f) {
            int filas = -2;
            EXPECT_TRUE(t.EnResumen(guion, f, [&](frmResumen& v) {
                EXPECT_EQ(v.Pestania(), 2);
                TodasLasParcelas(v);
                int i = -1;
                for (int k = 0; k < v.cmbOpc->count(); ++k)
                    if (gTiposOpc.Valor(0, v.cmbOpc->itemData(k).toInt()) == tipo) i = k;
                ASSERT_GE(i, 0) << tipo.toStdString();
                Elige(v.cmbOpc, i);
                ASSERT_GE(v.cmbDatOpc[1]->count(), 2);
                Elige(v.cmbDatOpc[1], 1);
                v.mnuCalcular->trigger();
                filas = v.lvwDatos[2]->topLevelItemCount();
            }));
            return filas;
        };
    };
    // the sampling data report of a sampling type over every parcel of the campaign
    auto muestreos = [](QChar letra) -> Lectura {
        return [letra](LecturasDaniadas& t, ui::GuionUI& guion, frmMain* f) {
            int filas = -2;
            EXPECT_TRUE(t.EnResumen(guion, f, [&](frmResumen& v) {
                v.tbs1->setCurrentIndex(0);
                EXPECT_EQ(v.Pestania(), 1);
                TodasLasParcelas(v);
                int i = -1;
                for (int k = 0; k < v.cmbMuestreos->count(); ++k)
                    if (v.cmbMuestreos->itemData(k).toInt() == letra.unicode()) i = k;
                ASSERT_GE(i, 0);
                Elige(v.cmbMuestreos, i);
                v.mnuCalcular->trigger();
                filas = v.lvwDatos[1]->topLevelItemCount();
            }));
            return filas;
        };
    };
    // the printed list of the withdrawn releases of the pepper greenhouse's entity, printed
    auto bajas = [](LecturasDaniadas& t, ui::GuionUI& guion, frmMain* f) {
        t.ImprimeEnPDF(guion);
        int filas = -2;
        guion.Ventana("frmImprSp", [&](QDialog& d) {
            auto& v = static_cast<frmImprSp&>(d);
            filas = v.lvwParc->topLevelItemCount();
            v.cmdImprimir->click();
            v.cmdCancelar->click();
            return 0;
        });
        f->mnuBajaLuchaBio->trigger();
        return filas;
    };
    // the notebook of the tomato greenhouse: its treatments sheet printed to a PDF
    auto cuaderno = [](LecturasDaniadas& t, ui::GuionUI& guion, frmMain* f) {
        t.ImprimeEnPDF(guion);
        guion.AceptaMensajes(ui::vbYes);
        bool abierta = false;
        guion.Ventana("frmCuadernExp", [&](QDialog& d) {
            auto& v = static_cast<frmCuadernExp&>(d);
            abierta = true;
            v.BotonToolbar("Imprimir")->trigger();
            v.panelImp->optSelFicha1->click();
            int marcadas = 0;
            for (QCheckBox* k : v.panelImp->chkFicha)
                if (k) {
                    k->setChecked(k->text().contains("Tratamientos"));
                    marcadas += k->isChecked();
                }
            EXPECT_EQ(marcadas, 1);
            v.panelImp->cmdImp->click();
            v.mnuSalir->trigger();
            return 0;
        });
        f->mnuCuaderno->trigger();
        EXPECT_TRUE(abierta);
        return -1;
    };
    // the totals by operation of the tomato greenhouse: the values shown
    auto totales = [](LecturasDaniadas&, ui::GuionUI& guion, frmMain* f) {
        int valores = -2;
        guion.Ventana("frmTotalOpc", [&](QDialog& d) {
            auto& v = static_cast<frmTotalOpc&>(d);
            valores = 0;
            for (int i = 1; i <= 9; ++i) valores += !v.lblValor[i]->text().trimmed().isEmpty();
            v.cmdCancelar->click();
            return 0;
        });
        f->mnuAcumuladoOpc->trigger();
        return valores;
    };
    const Caso casos[] = {
        {"informe de operaciones, siembra en una página dañada de las operaciones", "D_OPC",
         "TIPOMUESTREO = 'SIEMBRA'", nullptr, operaciones("SIEMBRA")},
        {"informe de muestreos, una página dañada de los muestreos", "D_MUESTREOS", "TIPOMUESTREO = 'B'", nullptr,
         muestreos('B')},
        {"lista impresa de bajas de lucha biológica, una página dañada de las operaciones", "D_OPC",
         "TIPOMUESTREO = 'SUELTA' AND DATO10 IS NOT NULL", &kPimiento, bajas},
        {"cuaderno, hoja de tratamientos, una página dañada de las operaciones", "D_OPC", "TIPOMUESTREO = 'TRATFP1'",
         &kTomate, cuaderno},
        {"totales por operaciones, un riego en una página dañada de las operaciones", "D_OPC", "TIPOMUESTREO = 'RIEGO'",
         &kTomate, totales},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (frmMain::Instancia()) delete frmMain::Instancia();
        NuevoEntorno();
        const QString ruta = CopiaEjemplo("Horticolas");
        if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        long long rowid = 0;
        {
            BDatos bd;
            ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
            const QStringList filas = FilasDe(bd, QString("SELECT rowid FROM ") + c.tabla + " WHERE CODIGOPT LIKE '04-*' "
                                                  "AND CAMPAÑA = " + QString::number(kAnio) + " AND " + c.fila);
            ASSERT_FALSE(filas.isEmpty());
            rowid = filas[0].toLongLong();
            bd.Cerrar();
        }
        ASSERT_GT(DaniaPaginaDeFila(ruta, c.tabla, rowid), 1);
        ui::GuionUI guion;
        guion.AceptaMensajes();
        frmMain* f = Abre(10);
        ASSERT_NE(f, nullptr);
        if (c.parcela) {
            ASSERT_TRUE(IrA(f, "04", c.parcela->term, kAnio, c.parcela->codigo, c.parcela->nombre));
        }
        const int antes = guion.Textos().size();
        const int filas = c.lee(*this, guion, f);
        const QStringList textos = guion.Textos().mid(antes);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        const QString todos = textos.join("\n---\n");
        EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [&](const QString& t) {
            return t.contains(QString::fromUtf8("está dañada")) && t.contains(ruta);
        })) << todos.toStdString();
        EXPECT_FALSE(todos.contains("No se encuentra")) << todos.toStdString();
        EXPECT_FALSE(todos.contains("Documento enviado a la impresora")) << todos.toStdString();
        if (filas != -1) {
            EXPECT_EQ(filas, 0);
        }
    }
}

// The watch of a reading keeps a damage of the file that a reader passes over as "no value",
// names the file and raises it when asked; a missing table or column, which readers take as no
// value on purpose, is no damage; without a watch the readers behave as they always did.
TEST_F(LecturasDaniadas, LaVigiaGuardaElDanioQueUnLectorPasaPorAlto)
{
    const QString ruta = CopiaEjemplo("Horticolas");
    if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
    BDatos bd;
    ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
    const QString siembra = FilasDe(bd, "SELECT rowid FROM D_OPC WHERE TIPOMUESTREO = 'SIEMBRA'").value(0);
    ASSERT_FALSE(siembra.isEmpty());
    bd.Cerrar();
    ASSERT_GT(DaniaPaginaDeFila(ruta, "D_OPC", siembra.toLongLong()), 1);
    ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
    struct Caso {
        const char* nombre;
        QString tabla, campo;
        bool danio;
    };
    const Caso casos[] = {
        {"la fila de la página dañada", "D_OPC", "DATO1", true},
        {"una tabla que no existe", "D_NO_EXISTE", "DATO1", false},
        {"un campo que no existe", "D_MUESTREOS", "NO_EXISTE", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto lee = [&] {
            return mdlFunciones::LeeDato(bd, c.tabla, "rowid", siembra, {}, {}, 0, c.campo);
        };
        EXPECT_EQ(lee(), "");   // passed over, watched or not
        bd::VigiaDanio fuera;
        {
            bd::VigiaDanio vigia;
            EXPECT_EQ(lee(), "");
            ASSERT_EQ(vigia.Danio().has_value(), c.danio);
            if (!c.danio) {
                EXPECT_NO_THROW(vigia.Comprueba());
                continue;
            }
            EXPECT_EQ(vigia.Danio()->numero, NumErrorBD::BaseDaniada);
            EXPECT_TRUE(vigia.Danio()->descripcion.contains(ruta)) << vigia.Danio()->descripcion.toStdString();
            EXPECT_THROW(vigia.Comprueba(), ErrorBD);
        }
        // the watch it sat in saw it too
        EXPECT_TRUE(fuera.Danio().has_value());
    }
}
