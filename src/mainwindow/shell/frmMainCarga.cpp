// The main window's load for the chosen crop, its activation and its close, and the
// database commands of its tools menu (passwords, description, information, options).
#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QPointer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTreeWidget>

#include "applications/frmNewAplic2.h"
#include "climate/mdlActClima.h"
#include "core/bd/Conexion.h"
#include "core/AperturaExamen.h"
#include "core/bd/ErroresArchivo.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlMuestreos.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/print/mdlGrafic.h"
#include "core/ui/Controles.h"
#include "core/ui/LecturaEntera.h"
#include "core/ui/Prompts.h"
#include "exchange/export/mdlExpRorudiz.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"
#include "mainwindow/shell/mdlCuerpoPrincipal.h"
#include "startup/mdlActualiza.h"
#include "startup/ExamenBDDatos.h"
#include "startup/mdlArranque.h"
#include "startup/mdlRecursos.h"

#include "startup/afrmIntro.h"
#include "startup/frmPrefs.h"
#include "startup/frmAcercaDe.h"
#include "startup/frmAcercaDe2.h"
#include "core/CausaSistema.h"
#include "core/SinError.h"

using namespace mdlVariables;
using mdlGrafic::gColorFondoGraf;
using mdlGrafic::gImagenFondoGraf;

namespace {
QString Ajuste(const QString& clave, const QString& defecto) { return GetSetting(mdlConfig::kApp, gCultivo, clave, defecto); }
void GuardaAjuste(const QString& clave, const QString& valor) { SaveSetting(mdlConfig::kApp, gCultivo, clave, valor); }
}

void frmMain::ActivaVentanasArranque()
{
    mnuPortada->setEnabled(true);
    mnuTools->setEnabled(true);
    for (int i = 1; i <= 3; ++i) mnuAbout[i]->setEnabled(true);
}

// ---------------------------------------------------------------- entry

void frmMain::Mostrar(const QString& NombreCultivo)
{
    gCultivo = NombreCultivo;
    mdlArranque::ElProgramaDecideElFinal();
    if (Instancia()) Instancia()->close();
    auto* f = new frmMain;
    f->setAttribute(Qt::WA_DeleteOnClose);
    try {
        f->Form_Load();
    } catch (const ErrorBD& e) {
        // an engine failure the load does not expect: reported, and the window is shown as far as it got
        f->cargando_ = false;
        ui::MsgBox(e.descripcion);
    } catch (...) {
        // a fatal start-up failure: no window remains
        f->CargaFallida = true;
        delete f;
        throw;
    }
    // it opens showing its whole body (tree, sheets and a history list of a few lines), high
    // enough for the tallest sheet of its tabs to show whole, the history list giving room to
    // it (so that no tab grows the window or scrolls its sheet); or at the size and place it had
    // when last closed; never beyond the screen
    const int altoAnalisis = f->AltoMayorAnalisis();
    f->resize(std::max(1280, f->minimumSizeHint().width()), f->minimumSizeHint().height());
    if (const QScreen* pantalla = f->screen()) {
        const QMargins marco = ui::MarcoDeLaVentana(f);
        const int cabe = pantalla->availableGeometry().height() - marco.top() - marco.bottom();
        const int alto = f->height() + mdlCuerpoPrincipal::AltoQueFaltaALasHojas(f, altoAnalisis);
        f->resize(f->width(), std::max(f->height(), std::min(alto, cabe)));
    }
    ui::RecuerdaGeometria(f);
    f->show();
    // Up now, it takes the start window's place at once rather than when the window system
    // reports it active: a message told as the entry ends (a damage the load passed over)
    // would open over the start window, and once answered the window manager hands the
    // activation back to that window, which then stays over this one.
    afrmIntro::Descarga();
    // the sheet it opens on shows whole where the screen has room for it
    mdlCuerpoPrincipal::AjustaPilaLuego(f);
    // the application card's one-off work is done while the window stands idle, not when the
    // user first opens an application
    frmNewAplic2::PreparaTrasPintar(f);
}

// ---------------------------------------------------------------- load

void frmMain::Form_Load()
{
    cargando_ = true;
    ClaveArbol = "~";
    ResultadoActualiza = 0;

    // window icon of the crop, when the program has one
    {
        QIcon icono = gCultivo == "Almendro" ? mdlRecursos::Icono("IPAlmendra") : mdlRecursos::Icono("I" + gCultivo);
        if (icono.isNull()) icono = mdlRecursos::Icono(gCultivo + "I");
        if (!icono.isNull()) setWindowIcon(icono);
    }
    lblVerRestricc->clear();
    IniciaVariables();
    PreparaVentanaCultivo();
    LeePreferencias();

    if (AbreBDAuxiliar() == 0) mdlArranque::TerminaPrograma(1);
    if (AbreBDComun() == 0) mdlArranque::TerminaPrograma(1);
    const int abierta = AbreBDDatos();
    if (abierta == 0) mdlArranque::TerminaPrograma(1);
    // Files that opened read-only are named now rather than when a change fails. A shipped
    // auxiliary file in place of a working copy was announced with the folder at fault.
    for (const BDatos* bd : {&gBDAux(), &gBDComun()})
        if (!mdlConfig::EnCarpetaPrograma(bd->Ruta())) mdlArranque::AvisaSoloLectura(*bd);
    mdlArranque::AvisaSoloLectura(BDDatos);
    // an exchange pair left half renamed by a killed export is made whole before anyone reads it
    mdlExpRorudiz::CompletaParesAlIniciar();
    PreparaCultivo();
    LeeVersionBD(BDDatos);
    if (gLastVers.isEmpty()) RechazaBDDatos();
    // a file older than version 4.0 is refused from its version row, before anything is written
    if (gFechaIniCamp.isEmpty() || gBDCatastral != "1") {
        ui::MsgBox(QStringLiteral("La Base de Batos pertenece a una versión antigua.") + "\n" +
                       "Antes de poder usarse debe actualizarse a la versión 4.0 o posterior",
                   ui::vbInformation);
        RechazaBDDatos();
    }
    if (LeeVersionesAux() == 0) mdlArranque::TerminaPrograma(1);
    // the file is opened to be examined: nothing is written into it nor beside it until the
    // upgrade, which takes it for work once it has found nothing to refuse
    ResultadoActualiza = mdlActualiza::ActualizaBD(BDDatos, abierta > 1 ? 1 : 0);
    if (ResultadoActualiza == -1) {
        // a refusal of the program's own files, or a failure of the pass, leaves the data file as it was
        if (mdlActualiza::NivelRechazado(gLastAct)) RechazaBDDatos();
        mdlArranque::TerminaPrograma(1);
    }
    mdlActClima::ActualizaClima(BDDatos);
    PonTitulo();
    PonMenusClave(1, gClave);
    PonMenusClave(2, gClave2);
    CompruebaBDDatos();
    RecuerdaBDDatos();
    RestauraMarcas();   // the marks left aside by a sampled-parcels filter still on when the program ended

    if (gAnioIni != "-") {
        TxtCampania = mdlCampania::NombreCampania(gAnioIni);
        Anio = gAnioIni.left(4).toInt();
    }
    if (gCultivo == "Horticolas") Ciclo = Ajuste("CicloHortic", "0").toInt();
    // a file received or copied in holds no marks of this user's cycle (a file that cannot be
    // written keeps the marks it has; with no cycle chosen the lists do not read them)
    if (Ciclo > 0) MarcaCicloElegido(false);
    const bool verArbol = Ajuste("LeeArbol", "1").toInt() != 0;
    chkVerArbol->setChecked(verArbol);
    if (!verArbol) cmbModoArbol->setCurrentIndex(0);
    // the tree is emptied and disabled, or built for the campaign about to be shown
    chkVerArbol_Click();
    lblAnioTree->setText(TxtCampania);
    if (gCultivo == "Horticolas") cmbCiclo->setCurrentIndex(qBound(0, Ciclo, 3));
    cargando_ = false;
    // a remembered selection that no longer leads to a parcel gives way to the first parcel, as
    // at the first start
    SeleccionaParcelaListada(gProvIni, gTermIni, TxtCampania,
                             mdlLeeCombos::TextoParcela(gCodParcIni, gNomParcIni));
    gAlgodonActualizado = LeeBDActualizada();
    QApplication::processEvents();
}

void frmMain::LeePreferencias()
{
    SoloMarcadas = false;
    ArchivoAyuda = mdlConfig::CarpetaPrograma() + "/ULVERA.CHM";
    OrdenSeleccion = 1;
    gPrefsInicio.ModoListParc = Ajuste("ModoListParc", "2").toInt();
    IndTipoOpc = 1;
    PaginaActual = 1;
    // Numbers are written and read in the program's Spanish form, whatever the system's locale.
    mdlConfig::FijaIdiomaPrograma();
    gSepDecimal = mdlStdModulo::PrimerNoDigito(QLocale().toString(3.3));
    if (gSepDecimal.isEmpty()) gSepDecimal = ",";
    gImagenFondoGraf.clear();
    gColorFondoGraf = 7;
    LeePrefsInicio();
    UltimaFecha = Ajuste("fechaDef", QString());
    EntradaTecladoOpc = false;
    GraficasAbiertas = false;
    gSoloPPI = mdlArranque::LeeBooleano(Ajuste("SoloPPI", "False"));
    CambioFichaRes = true;
    GraficoActual = 1;
    EstiloGrafico[0] = Ajuste("DefTipeMiniCh1", "1").toInt();
    EstiloGrafico[1] = Ajuste("DefTipeMiniCh2", "1").toInt();
    TabActual = 0;
    CodigoPT.clear();
}

int frmMain::AbreBDDatos()
{
    gNomBD = "ULV" + mdlArranque::LetrasCultivo(gCultivo);
    const QString archivo = gNomBD + ".MDB";
    const QString defecto = mdlArranque::CarpetaBDDefecto();
    if (!gCarpetaBD.isEmpty() && !gCarpetaBD.endsWith('/') && !gCarpetaBD.endsWith('\\')) gCarpetaBD += '/';
    gRutaBD = gCarpetaBD + archivo;

    // first start: the example database becomes the user's data database
    if (gProvIni == "-~-" && QDir::cleanPath(gCarpetaBD) == QDir::cleanPath(defecto) && !QFile::exists(gRutaBD)) {
        const QString ejemplo = mdlConfig::CarpetaPrograma() + "/" + gNomBD + ".ejp";
        if (QFile::exists(ejemplo)) {
            QDir().mkpath(gCarpetaBD);
            // a disk without room for the copy is named as full
            const qint64 tamanio = QFileInfo(ejemplo).size();
            QString causa = CausaSistema::CarpetaNoEscribible(gCarpetaBD, tamanio);
            if (causa.isEmpty() && !QFile::copy(ejemplo, gRutaBD))
                causa = CausaSistema::CarpetaNoEscribible(gCarpetaBD, tamanio);   // it filled up, or changed, meanwhile
            if (causa.isEmpty() && !QFile::exists(gRutaBD)) causa = QStringLiteral("no se pudo copiar el ejemplo");
            if (causa.isEmpty()) {
                QFile(gRutaBD).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ReadOther);
            } else {
                // without the copy the dialog below opens on an empty folder: say why first
                ui::MsgBox("No se puede crear la base de datos de trabajo en la carpeta " + QDir::toNativeSeparators(QDir::cleanPath(gCarpetaBD)) +
                               ": " + causa + ".\nCompruebe la carpeta o elija una base de datos en otra.",
                           ui::vbExclamation);
            }
        } else {
            gCarpetaBD = mdlConfig::CarpetaPrograma();
        }
    }

    // A file is read before the engine writes anything into it: a folder, another program's
    // database or a damaged one is named and left as it is, and another is asked for; one of
    // another crop is named and the program ends, the file as it was found.
    bool deOtroCultivo = false;
    auto otroCultivo = [this, &deOtroCultivo] {
        if (!deOtroCultivo) return;
        mdlArranque::AvisaOtroCultivo();
        RechazaBDDatos();
    };
    BDRecordada_ = false;
    CarpetaPorGuardar_ = false;
    QString rechazo;
    if (gPrefsInicio.BDRemind) {
        rechazo = mdlArranque::RechazoBDDatos(gRutaBD, &deOtroCultivo);
        if (rechazo.isEmpty()) {
            BDRecordada_ = true;
            otroCultivo();
            const int bloqueo = mdlFunciones::BorraBloqueoBD();
            if (bd::AbrirGrupoEnExamen(BDDatos, gRutaBD) == 1) {
                BDDatos.conexion()->hazPropia();
                return 1 + bloqueo;
            }
            BDRecordada_ = false;
        }
    }

    const QString titulo = "Abrir Base de datos:" + archivo;
    // the data files are named .MDB: both letter cases are offered (file names are case-sensitive here)
    const QString filtro = "Base de datos (*.mdb *.MDB)";
    // whether a file has been refused already: the remembered one, or one chosen in the dialog
    bool rechazada = gPrefsInicio.BDRemind;
    for (;;) {
        if (gPrefsInicio.BDRemind) {
            // a file that is there but does not open is named with its cause, never called missing
            const bool esta = QFileInfo(gRutaBD).isFile();
            const QString texto = !rechazo.isEmpty() ? rechazo + "\n" + "¿desea localizar otra?"
                                  : esta && !bd::CausaApertura().isEmpty()
                                      ? bd::CausaApertura() + "\n" + "¿desea localizar otra?"
                                      : "No se encuentra la Base de datos: " + gRutaBD + "\n" + "¿desea localizarla?";
            const int r = ui::MsgBox(texto, ui::vbYesNo | ui::vbQuestion);
            // the file named is refused: whatever damage was met in it has been told
            ui::AccionUsuario::DanioDicho();
            if (r == ui::vbNo) mdlArranque::TerminaPrograma(1);
        }
        const QString elegido = ui::DialogoAbrir(titulo, gCarpetaBD, filtro);
        QApplication::processEvents();
        // Cancel or the close box: the first time, the data database of the folder is opened;
        // once a file has been refused, or where there is none, no database is chosen and the
        // program ends as a No to the question does, every file left as it was (the refused one
        // would only be refused again).
        if (elegido.isEmpty()) {
            if (rechazada || !QFileInfo(gRutaBD).isFile()) mdlArranque::TerminaPrograma(1);
        } else {
            gRutaBD = elegido;
        }
        rechazada = true;   // what follows either opens the file or refuses it
        rechazo = mdlArranque::RechazoBDDatos(gRutaBD, &deOtroCultivo);
        if (!rechazo.isEmpty()) {
            // the question above names it when it is asked; otherwise it is said here
            if (!gPrefsInicio.BDRemind) ui::MsgBox(rechazo, ui::vbExclamation);
            ui::AccionUsuario::DanioDicho();
            continue;
        }
        otroCultivo();
        const int bloqueo = mdlFunciones::BorraBloqueoBD();
        if (bd::AbrirGrupoEnExamen(BDDatos, gRutaBD) != 1) {
            // the question above names the cause when it is asked; otherwise it is said here
            if (!gPrefsInicio.BDRemind && QFileInfo(gRutaBD).isFile() && !bd::CausaApertura().isEmpty()) {
                ui::MsgBox(bd::CausaApertura(), ui::vbExclamation);
                ui::AccionUsuario::DanioDicho();
            }
            continue;
        }
        BDDatos.conexion()->hazPropia();
        QString nombre, carpeta;
        if (mdlStdModulo::SeparaRuta(gRutaBD, nombre, carpeta) == 1) {
            gCarpetaBD = carpeta;
            CarpetaPorGuardar_ = true;
        }
        return 1 + bloqueo;
    }
}

void frmMain::RecuerdaBDDatos()
{
    if (!CarpetaPorGuardar_) return;
    CarpetaPorGuardar_ = false;
    GuardaAjuste("BDLocate", gCarpetaBD);
    if (gPrefsInicio.BDRemind)
        ui::MsgBox("El programa buscará la base de datos en '" + gCarpetaBD + "' la próxima vez que se inicie",
                   ui::vbInformation);
}

void frmMain::RechazaBDDatos()
{
    // a file located in this start was never remembered; the remembered one is forgotten
    if (BDRecordada_) mdlArranque::OlvidaBDRecordada();
    mdlArranque::TerminaPrograma(1);
}

void frmMain::CompruebaBDDatos()
{
    gNumTipos.Opc = mdlMuestreos::LeeTiposOpc(gBDAux());
    gNumTipos.Muestreo = mdlMuestreos::LeeTiposMuestreo(gBDAux());
    gNumTipos.Analisis = mdlMuestreos::LeeTiposAnalisis(gBDAux());
    EstadoBD = -1;
    mnuCerrarBD_Click();
    FichaActual = 1;
    NumDatos[1] = CreaFichaParcela();
    ConectaBotonesFicha();
    mdlCuerpoPrincipal::MuestraFicha(this, 1);
    TabStrip1_Click();
    for (int i = 1; i <= 3; ++i) optParcAsocA[i]->setEnabled(gNumDatoParcAnalisis[i - 1] != 0);
    // the operations sheet: its data rows and the operation-type options
    CreaControlesOpc();
    CreaOpcionesOpc();
    // the applications sheet: its nineteen head data
    CreaFichaAplic();
    // the samplings sheet: its datum rows, its type options and the first type laid out
    CreaControlesMuestreo();
    CreaOpcionesMuestreo();
    SeleccionaTipoMuestreo(1);
    // the analyses sheet: its boxes and the header places of the model
    CreaCabeceraAnalisis();
}

// ---------------------------------------------------------------- activation and close

void frmMain::Form_Activate()
{
    const QPointer<frmMain> yo(this);
    QApplication::processEvents();
    // The events read may have closed this window: a click on "Salir" that came with the
    // activation (the click that brought the window forward). The start window that close has
    // shown is the program's only window now and stays.
    if (!yo || cerrado_) return;
    afrmIntro::Descarga();
    if (ResultadoActualiza == mdlActualiza::ResNovedades)
        mnuHelpNew_Click();
    else if (gModoATRIA == "ATRIA" && ResultadoActualiza == mdlActualiza::ResAvisoATRIA)
        mnuNewCampaniaATRIA_Click();
    ResultadoActualiza = 0;
}

void frmMain::closeEvent(QCloseEvent* e)
{
    if (!cerrado_ && !CargaFallida && EstadoBD == 1 && !mnuCerrarBD_Click()) {
        // the failure was shown: leaving now drops what was typed, so the user decides
        if (ui::MsgBox(QStringLiteral("Los datos de la ficha no se han guardado. ¿Desea salir de todos modos?"),
                       ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2) != ui::vbYes) {
            e->ignore();
            return;
        }
        EstadoBD = -1;
    }
    if (!cerrado_ && !CargaFallida) {
        cerrado_ = true;
        Form_QueryUnload();
    }
    e->accept();
}

void frmMain::Form_QueryUnload()
{
    if (!NomProvincia.isEmpty()) {
        GuardaAjuste("ProvIni", NomProvincia);
        GuardaAjuste("TermIni", NomTermino);
        GuardaAjuste("AñoIni", QString::number(Anio));
        GuardaAjuste("CodParcIni", CodParcela);
        GuardaAjuste("NomParcIni", txtDParc.size() > 1 ? txtDParc[1]->text() : NomParcela);
        GuardaAjuste("ModoBusca", QString::number(OrdenSeleccion));
        GuardaAjuste("fechaDef", UltimaFecha);
        GuardaAjuste("DefTipeMiniCh1", QString::number(EstiloGrafico[0]));
        GuardaAjuste("DefTipeMiniCh2", QString::number(EstiloGrafico[1]));
        GuardaAjuste("LeeArbol", chkVerArbol->isChecked() ? "1" : "0");
        if (gCultivo == "Horticolas") GuardaAjuste("CicloHortic", QString::number(Ciclo));
    }
    // from here on nothing may stop the close
    // a failed save is shown by the lock itself; this only keeps any other fault from stopping the close
    SinError([&] { if (EstadoBD == 1) mnuCerrarBD_Click(); });
    SinError([&] {
        RecDParc.Close();
        for (auto& r : RecFichas) r.Close();
        if (!gCultivo.isEmpty()) BDDatos.Cerrar();
    });
    SinError([&] { GuardaBDActualizada(gAlgodonActualizado); });
    if (gMultiCultivo == 1) {
        SinError([&] { afrmIntro::Mostrar(-1, gCultivo); });
        QApplication::processEvents();
        // without the start window the program would stay on with no window: it ends instead
        if (!afrmIntro::Instancia()) mdlArranque::FinNormal();
    } else {
        mdlArranque::FinNormal();
    }
}

// ---------------------------------------------------------------- menu commands

void frmMain::mnuSalir_Click() { close(); }

void frmMain::mnuNuevaParcAnio_Click()
{
    // the new parcel-campaign wizard asks for the data password before it opens
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada)) return;
    int modo = 0;
    NuevaParcelaCampania(modo);
}

void frmMain::mnuClave_Click()
{
    if (EstadoBD == 1 && !mnuCerrarBD_Click()) return;
    mdlArranque::CambiaClave(BDDatos, "ClaveBD");
    PonMenusClave(1, gClave);
}

void frmMain::mnuClave2_Click()
{
    mdlArranque::CambiaClave(BDDatos, "Clave2");
    PonMenusClave(2, gClave2);
}

void frmMain::mnuDescBD_Click()
{
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada)) return;
    QString texto = ui::InputBox("Descripción de la base de datos (max. 30 caracteres)", QString(), gDescripcionBD);
    if (texto.isEmpty() && !gDescripcionBD.isEmpty()) {
        if (ui::MsgBox("¿Borrar descripción de la base de datos?", ui::vbYesNo | ui::vbQuestion) == ui::vbNo) return;
    }
    try {
        GuardaDatoVersion(BDDatos, "DESCRIPCION", texto.left(30));
    } catch (const ErrorBD& e) {
        ui::MsgBox("No se ha podido guardar la descripción de la base de datos:\r" + e.descripcion, ui::vbExclamation);
        return;
    }
    gDescripcionBD = texto.left(30);
    PonTitulo();
}

void frmMain::mnuInfoBD_Click()
{
    const bool conClave = !gClave.isEmpty();
    LeeVersionBD(BDDatos);   // both passwords are asked again at their next use
    ui::MsgBox("Base Datos vers: " + gLastAct + "\r" + "Descripción : " + gDescripcionBD + "\r\r" + "Localización: " +
                   "\r" + gRutaBD + "\r\r" + "Protegida por contraseña: " + (conClave ? "Si" : "No"),
               ui::vbInformation);
}

void frmMain::mnuPortada_Click()
{
    afrmIntro::Mostrar(1, gCultivo);
}

void frmMain::mnuTools_Click()
{
    CambiaPreferencias();
}

void frmMain::mnuAbout_Click(int indice)
{
    if (gNumCultivo < 6 || gNumCultivo == 8) {
        if (indice == 2 && gCultivo == "Arroz") {
            frmAcercaDe2 f(this);
            f.Mostrar();
        } else if (gNumCultivo < 4 || indice == 1) {
            frmAcercaDe f(this);
            f.Mostrar(indice);
        } else {
            ui::MsgBox("En proyecto");
        }
    } else {
        ui::MsgBox("En proyecto (ver portada)");
    }
}

void frmMain::mnuHelpNew_Click()
{
    mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + "/UlveraN.chm", mdlStdModulo::AyudaTema, 0);
}

void frmMain::mnuNewCampaniaATRIA_Click()
{
    mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + "/Ayuda_ATRIA.chm", mdlStdModulo::AyudaTema, 0);
}

void frmMain::mnuHelp_Click()
{
    mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + "/Ulvera.chm", mdlStdModulo::AyudaTema, 0);
}

void frmMain::mnuPresent_Click()
{
    mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + "/Presentacion.chm", mdlStdModulo::AyudaTema, 0);
}
