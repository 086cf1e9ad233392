// A report, a printed list or the notebook read over a database with one damaged page of its
// records: the user is told the database is damaged, and nothing read from it is shown or
// printed with rows missing, from the main window on a copy of the vegetables example.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <functional>

#include "FallosArchivo.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/bd/ErroresArchivo.h"
#include "core/mdlFunciones.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "notebook/frmCuadernExp.h"
#include "operators/frmNewMultiParc2.h"
#include "operators/frmNewOPIanio.h"
#include "notebook/print/fraOpImpCuaderno.h"
#include "parcels/frmSelParcela.h"
#include "reports/frmResumen.h"
#include "reports/frmTotalOpc.h"
#include "reports/print/frmImpDParcelas.h"
#include "reports/print/frmImprSp.h"
#include "registers/frmAgenda.h"
#include "registers/frmMaquinaria.h"
#include "startup/mdlArranque.h"

using namespace mdlVariables;

namespace {

// The example's parcels of province 04 and campaign 2024 the cases read: the tomato greenhouse
// (its notebook, its sowing, treatments and samplings) and the pepper greenhouse, whose
// entity has a withdrawn release of beneficials.
constexpr int kAnio = 2024;
struct Parcela {
    QString term, codigo, nombre;
};
const Parcela kTomateDaniada{"902", "012-00045-01-001", "Inv. Tomate Rama"};
const Parcela kPimientoDaniada{"902", "013-00102-02-001", "Invernadero Pimiento"};

// Rows of a notebook's parcel list whose municipality is blank (shown as its bare code "(…)").
int FilasSinMunicipio(const QTreeWidget* lista)
{
    int n = 0;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) n += lista->topLevelItem(i)->text(3).trimmed().startsWith('(');
    return n;
}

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
    QString Pdf() const { return entorno->Ruta("salida.pdf"); }
    // Printing goes to a PDF; the printer dialog answers with it.
    void ImprimeEnPDF(ui::GuionUI& guion)
    {
        Impresoras::SinImpresoras(false);
        ASSERT_TRUE(Impresoras::Elige("PDF"));
        Impresoras::Printer().setArchivoPDF(Pdf());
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

// Copies of the example's melon parcel in one municipality of the campaign, each with a holding
// of its own. The example's parcel table holds three records, all on one page of the file, which
// the main window reads: the copies spread the table over several pages, the last ones holding
// only copies.
struct Copias {
    const char* provincia = nullptr;   // none: no copies
    const char* termino = nullptr;
};
void CopiasDeParcela(BDatos& bd, const Copias& copias)
{
    Recordset o = bd.AbreStatic("SELECT * FROM D_PARCELAS WHERE CODTERMINO = '066' AND ANIO = 2024");
    ASSERT_FALSE(o.Eof());
    Recordset d = bd.AbreDynamic("SELECT * FROM D_PARCELAS");
    for (int i = 10; i < 70; ++i) {
        const QString parcela = "031-00008-01-" + QString::number(100 + i);
        d.AddNew();
        for (int c = 0; c < o.NumCampos(); ++c) d[c] = o[c].Value();
        d["CODPROVINCIA"] = QString(copias.provincia);
        d["CODTERMINO"] = QString(copias.termino);
        d["CODPARCELA"] = parcela;
        d["CODIGOPT"] = QString(copias.provincia) + "-" + copias.termino + "-" + parcela;
        d["DATO13"] = "Explotación " + QString::number(i);
        d.Update();
    }
}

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
        Copias copias = {};      // parcels added first
        bool comun = false;      // the table is one of an auxiliary database, the crop's (X_...) or the
                                 // common one (the record: 'fila')
    };
    // the operations report of a type over every parcel of the campaign, by one of its data (the
    // second is read from the records themselves, not from an index): the values of that datum
    // offered, then the report's rows
    auto operaciones = [](const QString& tipo, int dato) -> Lectura {
        return [tipo, dato](LecturasDaniadas& t, ui::GuionUI& guion, frmMain* f) {
            int filas = -2;
            EXPECT_TRUE(t.EnResumen(guion, f, [&](frmResumen& v) {
                EXPECT_EQ(v.Pestania(), 2);
                TodasLasParcelas(v);
                int i = -1;
                for (int k = 0; k < v.cmbOpc->count(); ++k)
                    if (gTiposOpc.Valor(0, v.cmbOpc->itemData(k).toInt()) == tipo) i = k;
                ASSERT_GE(i, 0) << tipo.toStdString();
                Elige(v.cmbOpc, i);
                ASSERT_GT(v.cmbDatOpc[1]->count(), dato);
                Elige(v.cmbDatOpc[1], dato);
                filas = v.cmbValor->count();
                v.mnuCalcular->trigger();
                filas += v.lvwDatos[2]->topLevelItemCount();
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
    // the reports window's figures by a parcel datum (the holding, which the copies vary), on the
    // sampling data tab (1) or the operations tab (2): the values offered, the parcel counts, then
    // "Calcular"
    auto porDatoParcela = [](int pestania) -> Lectura {
        return [pestania](LecturasDaniadas& t, ui::GuionUI& guion, frmMain* f) {
            int figuras = -2;
            EXPECT_TRUE(t.EnResumen(guion, f, [&](frmResumen& v) {
                v.tbs1->setCurrentIndex(pestania - 1);
                EXPECT_EQ(v.Pestania(), pestania);
                v.optCriterio[2]->setChecked(true);
                v.optCriterio_Click(2);
                Elige(v.cmbProvincias, v.cmbProvincias->findText(" ~ REGIONAL"));
                const int i = v.cmbDatParc->findData(13);
                ASSERT_GE(i, 0);
                Elige(v.cmbDatParc, i);
                figuras = v.cmbCriterio->count() + !v.txtNoParc->text().isEmpty() +
                          v.lblNoParcOpc->text().contains(QRegularExpression("\\d"));
                v.mnuCalcular->trigger();
                figuras += v.lvwDatos[size_t(pestania)]->topLevelItemCount();
            }));
            return figuras;
        };
    };
    // the parcel selection window: the parcels of Granada in the campaign, by province (tab 3);
    // the rows listed (and, on a cell of them, the municipality shown)
    auto granadaEnSeleccion = [](frmSelParcela& w) {
        w.cmbCiclo->setCurrentIndex(0);
        w.TabStrip1->setCurrentIndex(2);
        const int granada = w.cmbProvincias->findText("Granada");
        EXPECT_GE(granada, 0);
        w.cmbProvincias->setCurrentIndex(granada);
        w.cmbAnios->setCurrentIndex(w.cmbAnios->findText(mdlCampania::NombreCampania(QString::number(kAnio))));
        const int filas = w.lvwParcelas->topLevelItemCount();
        int sinMunicipio = 0;
        for (int i = 0; i < filas; ++i) sinMunicipio += w.lvwParcelas->topLevelItem(i)->text(2).trimmed().isEmpty();
        EXPECT_EQ(sinMunicipio, 0);
        return filas;
    };
    // "Buscar parcela": the parcels of Granada listed, and one chosen; the main window stays
    // on the parcel it showed
    auto buscaParcela = [granadaEnSeleccion](LecturasDaniadas&, ui::GuionUI& guion, frmMain* f) {
        int filas = -2;
        guion.Ventana("frmSelParcela", [&](QDialog& d) {
            auto& w = static_cast<frmSelParcela&>(d);
            filas = granadaEnSeleccion(w);
            w.cmdAceptar->click();
            return 0;
        });
        f->mnuBuscaParc->trigger();
        EXPECT_TRUE(f->cmbParcelas->currentText().contains(kTomateDaniada.codigo)) << f->cmbParcelas->currentText().toStdString();
        return filas;
    };
    // "Imprimir ficha..." on the parcel sheet: the parcels of Granada in the campaign, listed
    // and printed to a PDF
    auto fichasImpresas = [granadaEnSeleccion](LecturasDaniadas& t, ui::GuionUI& guion, frmMain* f) {
        t.ImprimeEnPDF(guion);
        int filas = -2;
        guion.Ventana("frmSelParcela", [&](QDialog& d) {
            auto& w = static_cast<frmSelParcela&>(d);
            filas = granadaEnSeleccion(w);
            w.cmdImprimir->click();
            return 1;
        });
        guion.Ventana("frmImpDParcelas", [&](QDialog& d) {
            auto& v = static_cast<frmImpDParcelas&>(d);
            filas += v.lvwDparcelas->topLevelItemCount();
            v.cmdImprimir->click();
            v.cmdCancelar->click();
            return 0;
        });
        f->mnuImpDatos->trigger();
        EXPECT_FALSE(QFile::exists(t.Pdf()));
        return filas;
    };
    // the machinery window: the uses of the example's sprayer in treatments (all of its machines
    // chosen in turn)
    auto usosMaquina = [](LecturasDaniadas&, ui::GuionUI& guion, frmMain* f) {
        int usos = -2;
        guion.Ventana("frmMaquinaria", [&](QDialog& d) {
            auto& v = static_cast<frmMaquinaria&>(d);
            usos = 0;
            EXPECT_GT(v.icmbMaquina->count(), 0);
            for (int i = 0; i < v.icmbMaquina->count(); ++i) {
                v.icmbMaquina->setCurrentIndex(i);
                v.icmbMaquina_Click();
                usos += v.lvwUsos->topLevelItemCount();
            }
            return 0;
        });
        f->mnuMaquinaria->trigger();
        return usos;
    };
    // the notebook of the tomato greenhouse: the parcels it lists (its cycle's copies of the melon
    // parcel are in another province), none with a blank municipality
    auto parcelasCuaderno = [](LecturasDaniadas&, ui::GuionUI& guion, frmMain* f) {
        int filas = -2;
        guion.Ventana("frmCuadernExp", [&](QDialog& d) {
            auto& v = static_cast<frmCuadernExp&>(d);
            filas = v.lvwParcelas->topLevelItemCount();
            EXPECT_EQ(FilasSinMunicipio(v.lvwParcelas), 0);
            v.mnuSalir->trigger();
            return 0;
        });
        f->mnuCuaderno->trigger();
        return filas;
    };
    // the yearly operators window: the parcels of each notebook of the tomato greenhouse's
    // operator (the same copies of the melon parcel), none with a blank municipality
    auto parcelasOperador = [](LecturasDaniadas&, ui::GuionUI& guion, frmMain* f) {
        int filas = -2;
        guion.Ventana("frmNewOPIanio", [&](QDialog& d) {
            auto& w = static_cast<frmNewOPIanio&>(d);
            EXPECT_GT(w.lvwCExplot->topLevelItemCount(), 0);
            filas = 0;
            for (int n = 0; n < w.lvwCExplot->topLevelItemCount(); ++n) {
                w.lvwCExplot->setCurrentItem(w.lvwCExplot->topLevelItem(n));
                w.lvwCExplot_ItemClick(w.lvwCExplot->topLevelItem(n));
                EXPECT_EQ(FilasSinMunicipio(w.lvwParcelas), 0);
                filas += w.lvwParcelas->topLevelItemCount();
            }
            return 0;
        });
        f->cmdGestOPI->click();
        return filas;
    };
    // the agenda window: the entries listed for each type of entity offered
    auto entradasAgenda = [](LecturasDaniadas&, ui::GuionUI& guion, frmMain* f) {
        int filas = -2;
        guion.Ventana("frmAgenda", [&](QDialog& d) {
            auto& v = static_cast<frmAgenda&>(d);
            EXPECT_GT(v.cmbEntes->count(), 0);
            filas = 0;
            for (int i = 0; i < v.cmbEntes->count(); ++i) {
                v.cmbEntes->setCurrentIndex(i);
                v.cmbEntes_Click();
                filas += v.lvwLista->topLevelItemCount();
            }
            return 0;
        });
        f->mnuAgenda->trigger();
        return filas;
    };
    // the main window's parcel tree, grouped by provinces again as the user chooses it: the nodes it
    // shows, none without a name
    auto arbolParcelas = [](LecturasDaniadas& t, ui::GuionUI& guion, frmMain* f) {
        EXPECT_TRUE(f->chkVerArbol->isChecked());
        const int i = f->cmbModoArbol->findText("Provincias");
        EXPECT_GE(i, 0);
        t.Elige(f->cmbModoArbol, i);
        EXPECT_TRUE(guion.Textos().value(guion.Textos().size() - 1).contains(QString::fromUtf8("árbol de parcelas")));
        int nodos = 0, sinNombre = 0;
        for (QTreeWidgetItemIterator it(f->trvParcelas); *it; ++it) {
            ++nodos;
            sinNombre += (*it)->text(0).trimmed().isEmpty();
        }
        EXPECT_EQ(sinNombre, 0);
        return nodos;
    };
    // "Campaña grupo" of the parcel shown: the parcels it lists on opening (every one registered),
    // none without its municipality
    auto campaniaGrupo = [](LecturasDaniadas&, ui::GuionUI& guion, frmMain* f) {
        int filas = -2;
        guion.Ventana("frmNewMultiParc2", [&](QDialog& d) {
            auto& v = static_cast<frmNewMultiParc2&>(d);
            filas = v.lvwParcelas->topLevelItemCount();
            int sinMunicipio = 0;
            for (int i = 0; i < filas; ++i)
                sinMunicipio +=
                    v.lvwParcelas->topLevelItem(i)->text(frmNewMultiParc2::colProvTerm).trimmed().endsWith('-');
            EXPECT_EQ(sinMunicipio, 0);
            v.cmdSalir->click();
            return 0;
        });
        f->cmdNewCampParc[2]->click();
        return filas;
    };
    const Caso casos[] = {
        {"informe de operaciones, siembra en una página dañada de las operaciones", "D_OPC",
         "TIPOMUESTREO = 'SIEMBRA'", nullptr, operaciones("SIEMBRA", 1)},
        {"informe de muestreos, una página dañada de los muestreos", "D_MUESTREOS", "TIPOMUESTREO = 'B'", nullptr,
         muestreos('B')},
        {"lista impresa de bajas de lucha biológica, una página dañada de las operaciones", "D_OPC",
         "TIPOMUESTREO = 'SUELTA' AND DATO10 IS NOT NULL", &kPimientoDaniada, bajas},
        {"cuaderno, hoja de tratamientos, una página dañada de las operaciones", "D_OPC", "TIPOMUESTREO = 'TRATFP1'",
         &kTomateDaniada, cuaderno},
        {"totales por operaciones, un riego en una página dañada de las operaciones", "D_OPC", "TIPOMUESTREO = 'RIEGO'",
         &kTomateDaniada, totales},
        {"informe de operaciones por un dato de parcela, una página dañada de las parcelas", "D_PARCELAS",
         "CODPARCELA = '031-00008-01-169'", &kTomateDaniada, porDatoParcela(2), {"04", "066"}},
        {"informe de muestreos por un dato de parcela, una página dañada de las parcelas", "D_PARCELAS",
         "CODPARCELA = '031-00008-01-169'", &kTomateDaniada, porDatoParcela(1), {"04", "066"}},
        {"informe de riegos, una página dañada de las operaciones", "D_OPC", "TIPOMUESTREO = 'RIEGO'", nullptr,
         operaciones("RIEGO", 1)},
        {"fichas de parcela impresas, una página dañada de los municipios de la base común", "B_TERMINOS",
         "CODPROVINCIA = '18' AND CODTERMINO = '087'", &kTomateDaniada, fichasImpresas, {"18", "087"}, true},
        {"maquinaria, usos en tratamientos, una página dañada de las operaciones", "D_OPC",
         "TIPOMUESTREO = 'TRATFA0'", &kTomateDaniada, usosMaquina},
        {"buscar parcela, una página dañada de los municipios de la base común", "B_TERMINOS",
         "CODPROVINCIA = '18' AND CODTERMINO = '087'", &kTomateDaniada, buscaParcela, {"18", "087"}, true},
        {"cuaderno, lista de parcelas, una página dañada de los municipios de la base común", "B_TERMINOS",
         "CODPROVINCIA = '18' AND CODTERMINO = '087'", &kTomateDaniada, parcelasCuaderno, {"18", "087"}, true},
        {"operadores, parcelas de un cuaderno, una página dañada de los municipios de la base común", "B_TERMINOS",
         "CODPROVINCIA = '18' AND CODTERMINO = '087'", &kTomateDaniada, parcelasOperador, {"18", "087"}, true},
        {"árbol de parcelas por provincias, una página dañada de los municipios de la base común", "B_TERMINOS",
         "CODPROVINCIA = '18' AND CODTERMINO = '087'", &kTomateDaniada, arbolParcelas, {"18", "087"}, true},
        {"campaña grupo, parcelas registradas, una página dañada de los municipios de la base común", "B_TERMINOS",
         "CODPROVINCIA = '18' AND CODTERMINO = '087'", &kTomateDaniada, campaniaGrupo, {"18", "087"}, true},
        {"agenda, entradas de cada tipo, una página dañada de los datos de parcela de la base auxiliar", "X_PARCELAS",
         "CAMPOAGENDA > 0", nullptr, entradasAgenda, {"18", "087"}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (frmMain::Instancia()) delete frmMain::Instancia();
        NuevoEntorno();
        const QString ruta = CopiaEjemplo("Horticolas");
        if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        if (c.copias.provincia) {
            {
                BDatos bd;
                ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
                ASSERT_NO_FATAL_FAILURE(CopiasDeParcela(bd, c.copias));
            }
            // the program's first start indexes the parcels' notebook codes, reading every parcel:
            // a database in use has been through it before its damage
            ui::GuionUI primera;
            primera.AceptaMensajes();
            ASSERT_NE(Abre(10), nullptr);
            delete frmMain::Instancia();
        }
        // the working copy of the auxiliary database, which the program opens
        const QString daniada = !c.comun ? ruta
                                 : QString(c.tabla).startsWith("X_")
                                     ? mdlConfig::CopiaTrabajo("UCHorti.MDB")
                                     : mdlConfig::CopiaTrabajo("UCCmn.MDB");
        long long rowid = 0;
        {
            BDatos bd;
            ASSERT_EQ(c.comun ? bd.Abrir(daniada, mdlArranque::ClaveAuxiliar) : bd.AbrirGrupo(daniada), 1);
            const QString campania = QString(c.tabla) == "D_PARCELAS" ? "ANIO" : "CAMPAÑA";
            const QStringList filas =
                FilasDe(bd, QString("SELECT rowid FROM ") + c.tabla + " WHERE " +
                                (c.comun ? QString()
                                         : "CODIGOPT LIKE '" + QString(c.copias.provincia ? c.copias.provincia : "04") +
                                               "-*' AND " + campania + " = " + QString::number(kAnio) + " AND ") +
                                c.fila);
            ASSERT_FALSE(filas.isEmpty());
            rowid = filas[0].toLongLong();
            bd.Cerrar();
        }
        ASSERT_GT(DaniaPaginaDeFila(daniada, c.tabla, rowid), 1);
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
            return t.contains(QString::fromUtf8("está dañada")) && t.contains(daniada);
        })) << todos.toStdString();
        // told by the figures a window reads (once while it is open, however often it reads
        // them), and once more by the command that would have shown or printed the rest
        EXPECT_LE(std::count_if(textos.begin(), textos.end(),
                                [](const QString& t) { return t.contains(QString::fromUtf8("está dañada")); }),
                  2)
            << todos.toStdString();
        EXPECT_FALSE(todos.contains("No se encuentra")) << todos.toStdString();
        EXPECT_FALSE(todos.contains("Documento enviado a la impresora")) << todos.toStdString();
        EXPECT_FALSE(todos.contains("No hay ninguna parcela")) << todos.toStdString();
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

// Any window reads under the watch of the user's action without asking for it: a damage a reader
// passes over as "no value" is told once when the window closes or the click that read it ends,
// however often it was met, and not again when the window told it itself or quoted it.
TEST_F(LecturasDaniadas, LaAccionDelUsuarioDiceElDanioQueNadieDijo)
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
    auto leeDaniada = [&] { return mdlFunciones::LeeDato(bd, "D_OPC", "rowid", siembra, {}, {}, 0, "DATO1"); };
    // the damage messages shown so far by the script in use
    ui::GuionUI* guion = nullptr;
    auto avisos = [&] {
        const QStringList textos = guion->Textos();
        return std::count_if(textos.begin(), textos.end(), [&](const QString& t) {
            return t.contains(QString::fromUtf8("está dañada")) && t.contains(ruta);
        });
    };
    struct Caso {
        const char* nombre;
        std::function<void()> enLaVentana;   // what the window does while it is open
        int avisos;                          // damage messages the user reads
    };
    const Caso casos[] = {
        {"lee dos veces la fila dañada y lo pasa por alto", [&] {
             leeDaniada();
             leeDaniada();
         }, 1},
        {"una ventana abierta desde ella lee la fila dañada", [&] {
             QDialog interior;
             ui::Ejecuta(interior);
             leeDaniada();
         }, 1},
        {"un clic en un botón suyo lee la fila dañada dos veces", [&] {
             QPushButton boton;
             boton.resize(80, 24);
             QObject::connect(&boton, &QPushButton::clicked, [&] {
                 leeDaniada();
                 leeDaniada();
             });
             ClicIzquierdo(&boton);
             // told when the click ends, with the window still open
             EXPECT_EQ(avisos(), 1);
         }, 1},
        {"la ventana lo dice ella misma", [&] {
             const auto danio = ui::DanioDe(leeDaniada);
             ASSERT_TRUE(danio.has_value());
             ui::AvisaDanio(*danio);
         }, 1},
        {"la ventana lo cita en un mensaje suyo", [&] {
             const auto danio = ui::DanioDe(leeDaniada);
             ASSERT_TRUE(danio.has_value());
             ui::MsgBox("No se ha podido leer la siembra.\r" + danio->descripcion);
         }, 1},
        {"no lee nada dañado", [] {}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ui::GuionUI guionCaso;
        guion = &guionCaso;
        guionCaso.AceptaMensajes();
        // the window opened from it reads the damaged row too
        int abiertas = 0;
        guionCaso.Ventana("QDialog", [&](QDialog&) {
            if (++abiertas == 1) c.enLaVentana();
            else leeDaniada();
            return 0;
        });
        QDialog ventana;
        ui::Ejecuta(ventana);
        EXPECT_EQ(avisos(), c.avisos) << guionCaso.Textos().join("\n---\n").toStdString();
        EXPECT_TRUE(guionCaso.Errores().isEmpty()) << guionCaso.Errores().join("\n").toStdString();
    }
}

// The working copy of the crop's auxiliary database that the program can no longer read (the
// page of its versions zeroed) after the user added a row of his own to a summary-card layout:
// at the next start the user is told, the damaged file is kept aside under the name told, as it
// was, and the user's row goes into the new copy the program works on.
TEST_F(LecturasDaniadas, UnaCopiaAuxiliarDaniadaSeGuardaAparteYSeDice)
{
    const QString ruta = CopiaEjemplo("Horticolas");
    if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
    {
        ui::GuionUI primera;
        primera.AceptaMensajes();
        ASSERT_NE(Abre(10), nullptr);
        delete frmMain::Instancia();
    }
    const QString copia = mdlConfig::CarpetaAuxiliares() + "/UCHorti.MDB";
    const QString propia = "SELECT DESCDATO FROM X_FICHA_RES WHERE CODFICHA = 'PROPIA'";
    long long version = 0;
    {
        BDatos aux;
        ASSERT_EQ(aux.Abrir(copia, mdlArranque::ClaveAuxiliar), 1);
        aux.Ejecutar("INSERT INTO X_FICHA_RES (CODFICHA, NORDEN, NoMUESTREO, CODDATO, DESCDATO) "
                     "VALUES ('PROPIA', 1, 1, 'D01', 'Dato del usuario')");
        version = FilasDe(aux, "SELECT rowid FROM 0_VERSIONES").value(0).toLongLong();
        aux.Cerrar();
    }
    ASSERT_EQ(DaniaPaginaDeFila(copia, "0_VERSIONES", version), 2);
    QFile f(copia);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray daniada = f.readAll();
    f.close();

    ui::GuionUI guion;
    guion.AceptaMensajes();
    ASSERT_NE(Abre(10), nullptr);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    const QStringList textos = guion.Textos();
    const QString todos = textos.join("\n---\n");
    const auto dicho =
        std::find_if(textos.begin(), textos.end(), [](const QString& t) { return t.contains("aparte"); });
    ASSERT_NE(dicho, textos.end()) << todos.toStdString();
    EXPECT_TRUE(dicho->contains(copia) && dicho->contains(QString::fromUtf8("está dañada"))) << dicho->toStdString();
    // told once
    EXPECT_EQ(std::count_if(textos.begin(), textos.end(), [&](const QString& t) { return t.contains(copia); }), 1)
        << todos.toStdString();
    // the kept file: the line after the words that name it, beside the copy, as it was
    const QStringList lineas = dicho->split('\r');
    const int i = lineas.indexOf(QRegularExpression(".*aparte.*"));
    ASSERT_GE(i, 0);
    ASSERT_LT(i + 1, lineas.size());
    const QString apartada = lineas[i + 1].trimmed();
    EXPECT_NE(apartada, copia);
    EXPECT_EQ(QFileInfo(apartada).absolutePath(), QFileInfo(copia).absolutePath());
    QFile a(apartada);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly)) << apartada.toStdString();
    EXPECT_TRUE(a.readAll() == daniada);
    a.close();
    // the copy the program works on reads whole and keeps the user's row
    delete frmMain::Instancia();
    BDatos aux;
    ASSERT_EQ(aux.Abrir(copia, mdlArranque::ClaveAuxiliar), 1);
    EXPECT_FALSE(FilasDe(aux, "SELECT CODIGO FROM 0_VERSIONES").isEmpty());
    EXPECT_EQ(FilasDe(aux, propia), QStringList{"Dato del usuario"});
}

// The main window's selection lists over a common database with the page of one of their names
// damaged: the list shown at start lacks that name, with its parcels, and the user is told so in
// the program's words, naming the damaged file; choosing the list again does not tell it again.
TEST_F(LecturasDaniadas, UnaListaDeSeleccionIncompletaSeDice)
{
    struct Caso {
        const char* nombre;
        const char* tabla;
        const char* fila;    // the record whose page is damaged
        const char* aviso;   // what the user is told
    };
    const Caso casos[] = {
        {"municipios de Almería, la página de Níjar", "B_TERMINOS", "CODPROVINCIA = '04' AND CODTERMINO = '066'",
         "La lista de municipios de Almería está incompleta"},
        {"provincias, la página de Almería", "B_PROVINCIAS", "CODPROVINCIA = '04'",
         "La lista de provincias está incompleta"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (frmMain::Instancia()) delete frmMain::Instancia();
        NuevoEntorno();
        if (CopiaEjemplo("Horticolas").isEmpty()) GTEST_SKIP() << "sin bases de serie";
        SaveSetting("Ulvera", "Horticolas", "ProvIni", "Almería");
        const QString comun = mdlConfig::CopiaTrabajo("UCCmn.MDB");
        long long rowid = 0;
        {
            BDatos bd;
            ASSERT_EQ(bd.Abrir(comun, mdlArranque::ClaveAuxiliar), 1);
            rowid = FilasDe(bd, QString("SELECT rowid FROM ") + c.tabla + " WHERE " + c.fila).value(0).toLongLong();
            bd.Cerrar();
        }
        ASSERT_GT(rowid, 0);
        ASSERT_GT(DaniaPaginaDeFila(comun, c.tabla, rowid), 1);
        ui::GuionUI guion;
        guion.AceptaMensajes();
        frmMain* f = Abre(10);
        ASSERT_NE(f, nullptr);
        const QString aviso = QString::fromUtf8(c.aviso);
        auto avisos = [&] {
            const QStringList textos = guion.Textos();
            return std::count_if(textos.begin(), textos.end(), [&](const QString& t) { return t.contains(aviso); });
        };
        const QStringList textos = guion.Textos();
        const auto dicho = std::find_if(textos.begin(), textos.end(), [&](const QString& t) { return t.contains(aviso); });
        if (dicho == textos.end()) {
            ADD_FAILURE() << "no se dice: " << textos.join("\n---\n").toStdString();
            continue;
        }
        EXPECT_TRUE(dicho->contains(comun) && dicho->contains(QString::fromUtf8("está dañada"))) << dicho->toStdString();
        EXPECT_EQ(avisos(), 1);
        // the province chosen again by the user
        if (f->cmbProvincias->count() > 0) Elige(f->cmbProvincias, f->cmbProvincias->currentIndex());
        EXPECT_EQ(avisos(), 1) << guion.Textos().join("\n---\n").toStdString();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
}
