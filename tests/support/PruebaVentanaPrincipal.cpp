/*
 * Gives window tests a temporary set of folders and settings, opens the main window on a copied
 * example database, and drives that window through its own widgets and handlers. The example has
 * to be in the data folder before the window is shown, because the window reopens that file. The
 * window is not owned by the fixture but reached through frmMain::Instancia(), so it is deleted by
 * hand, before the folders it works on. Dialogs are answered through a prompt script filled in
 * before the step that opens them.
 */
#include "PruebaVentanaPrincipal.h"

#include <QAction>
#include <QDir>
#include <QFile>

#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlVariables.h"
#include "core/print/frmIntroFecha.h"
#include "charts/window/frmGraficas.h"
#include "core/ui/Prompts.h"
#include "exchange/window/frmExpImp.h"
#include "mainwindow/shell/frmMain.h"
#include "reports/frmResumen.h"
#include "startup/mdlArranque.h"
#include "startup/mdlPerfilCultivo.h"

void PruebaVentanaPrincipal::SetUp()
{
    AseguraAplicacion();
    NuevoEntorno();
}

void PruebaVentanaPrincipal::NuevoEntorno()
{
    // The old world goes before the new one is built. Assigning directly would construct the
    // second while the first lived, and the first's destructor would then put the old environment
    // variables back over the new ones.
    entorno.reset();
    entorno = std::make_unique<EntornoPrueba>(true);
    mdlArranque::LanzaAlTerminar = true;   // the end of the program ends the test instead
}

void PruebaVentanaPrincipal::TearDown()
{
    // The window is deleted while its folders and settings still exist; the environment goes last.
    if (frmMain::Instancia()) delete frmMain::Instancia();
    mdlArranque::LanzaAlTerminar = false;
    entorno.reset();
}

QString PruebaVentanaPrincipal::CopiaEjemplo(const QString& cultivo)
{
    const QString letras = mdlArranque::LetrasCultivo(cultivo);
    const QString ruta = mdlArranque::CarpetaBDDefecto() + "ULV" + letras + ".MDB";
    QDir().mkpath(mdlArranque::CarpetaBDDefecto());
    // QFile::copy refuses to overwrite, and does not create folders either, hence the mkpath
    // before it.
    QFile::remove(ruta);
    if (!QFile::copy(mdlConfig::CarpetaPrograma() + "/ULV" + letras + ".ejp", ruta)) return {};
    // The copy takes over the permissions of its source, which may be read-only.
    QFile(ruta).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SaveSetting("Ulvera", cultivo, "BDRemind", "True");
    return ruta;
}

frmMain* PruebaVentanaPrincipal::Abre(int numCultivo)
{
    mdlVariables::gNumCultivo = numCultivo;
    frmMain::Mostrar(mdlPerfilCultivo::PerfilCultivo(numCultivo));
    return frmMain::Instancia();
}

frmMain* PruebaVentanaPrincipal::AbreEnMundoNuevo(const QString& cultivo)
{
    // NuevoEntorno leaves an open window alone, so it has to be closed here before its folders
    // disappear.
    if (frmMain::Instancia()) delete frmMain::Instancia();
    NuevoEntorno();
    if (CopiaEjemplo(cultivo).isEmpty()) return nullptr;
    return Abre(mdlPerfilCultivo::NumeroCultivo(cultivo));
}

bool PruebaVentanaPrincipal::IrA(frmMain* f, const QString& prov, const QString& term, int anio,
                                 const QString& parcela, const QString& nombre)
{
    // The window is moved by names, not codes, so the codes are first translated through the
    // common database and the year through NombreCampania.
    f->SeleccionaParcela(0, NombreProvincia(prov), NombreTermino(prov, term),
                         mdlCampania::NombreCampania(QString::number(anio)), parcela, nombre, QString());
    return f->CodParcela == parcela;
}

QString PruebaVentanaPrincipal::NombreProvincia(const QString& prov)
{
    return mdlFunciones::LeeDato(mdlVariables::gBDComun(), "B_PROVINCIAS", "CODPROVINCIA", prov, QString(),
                                 QString(), 0, "DESCPROVINCIA");
}

QString PruebaVentanaPrincipal::NombreTermino(const QString& prov, const QString& term)
{
    return mdlFunciones::LeeDato(mdlVariables::gBDComun(), "B_TERMINOS", "CODTERMINO", term, "CODPROVINCIA", prov,
                                 0, "DESCTERMINO");
}

QStringList PruebaVentanaPrincipal::Items(QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
}

QStringList PruebaVentanaPrincipal::Lineas(QListWidget* l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
}

void PruebaVentanaPrincipal::Elige(QComboBox* c, int i)
{
    c->setCurrentIndex(i);
    // setCurrentIndex never emits activated, which Qt keeps for a choice made by the user, so
    // handlers connected to it need this signal.
    emit c->activated(i);
}

// Relies on each chosen date loading its record into RecFichas[2]. The window stays on the match,
// or on the last date when there is none.
bool PruebaVentanaPrincipal::EligeOperacion(frmMain* f, const QString& tipo)
{
    f->tbsDatos->Selecciona(4);
    for (int i = 0; i < f->cmbFechas[2]->count(); ++i) {
        Elige(f->cmbFechas[2], i);
        if (f->RecFichas[2].Valor("TIPOMUESTREO").toString() == tipo) return true;
    }
    return false;
}

QLineEdit* PruebaVentanaPrincipal::CajaOpc(frmMain* f, const QString& rotulo)
{
    // FilaOpc links a box to its caption's row: if FilaOpc[3] is 2, box 3 is returned when
    // lblDOpc[2] reads 'rotulo'. Index 0 is skipped in boxes and rows alike.
    for (int n = 1; n < int(f->txtDOpc.size()) && n < int(f->FilaOpc.size()); ++n) {
        const int fila = f->FilaOpc[size_t(n)];
        // isHidden, unlike isVisible, does not count a box as hidden merely because its tab page
        // is not in front.
        if (!f->txtDOpc[size_t(n)]->isHidden() && fila >= 1 && fila < int(f->lblDOpc.size()) &&
            f->lblDOpc[size_t(fila)]->text().trimmed() == rotulo)
            return f->txtDOpc[size_t(n)];
    }
    return nullptr;
}

void PruebaVentanaPrincipal::AbreFichaAplicacion(frmMain* f, ui::GuionUI& g)
{
    f->tbsDatos->Selecciona(3);   // "Aplicaciones"
    if (f->cmbFechas[5]->currentIndex() >= 0) {
        f->txtDAplic_Click(3);
        return;
    }
    // Queued before NuevaAplicacion, since the date dialog is answered while that call is still
    // running.
    g.Ventana("frmIntroFecha", [](QDialog& d) {
        static_cast<frmIntroFecha&>(d).cmdAceptar->click();
        return 1;
    });
    f->NuevaAplicacion();
}

void PruebaVentanaPrincipal::CalculaOperacionesDeLaRegion(frmResumen& v)
{
    v.optCriterio[1]->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly.
    v.optCriterio_Click(1);
    Elige(v.cmbProvincias, v.cmbProvincias->findText(" ~ REGIONAL"));
    // Stops at the first type whose calculation leaves a row in the list; rows already there would
    // skip the loop.
    for (int i = 0; i < v.cmbOpc->count() && v.lvwDatos[2]->topLevelItemCount() == 0; ++i) {
        Elige(v.cmbOpc, i);
        v.Boton("Calcular")->trigger();
    }
}

void PruebaVentanaPrincipal::EnExportacion(ui::GuionUI& g, frmMain* f, int entrada,
                                           const std::function<void(frmExpImp&)>& prueba)
{
    // Set only from inside the dialog, so a window that never opens fails the test instead of
    // silently skipping 'prueba'.
    bool abierta = false;
    g.Ventana("frmExpImp", [&](QDialog& d) {
        abierta = true;
        prueba(static_cast<frmExpImp&>(d));
        return int(QDialog::Rejected);
    });
    QAction* a = f->mnuExportar[size_t(entrada)];
    if (a->isVisible()) {
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
    } else {
        // an entry the crop does not offer (hidden, so not enabled): its handler
        f->mnuExportar_Click(entrada);
    }
    EXPECT_TRUE(abierta) << "the exchange window did not open";
}

void PonIconoDeTratamiento(frmGraficas& v)
{
    v.TipoOpcIcono[1] = 1;
    v.RutaIcono[1] = "~DEF";
    v.PosIcono[1] = 5;
    v.PosTextoIcono[1] = 1;
    v.TextoIcono[1] = "Tratamiento fitosanitario";
    // Slots are filled from 1, and the count is set rather than increased, so this becomes the
    // only icon counted.
    v.NumIconos = 1;
}
