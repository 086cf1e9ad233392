// The export modes of the exchange window: the selected parcels into a new database made from the
// crop's empty template (one file the user names, or one file per province of the alert network),
// the sender entity that names the files, and the Rorudiz files.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

#include "core/bd/ErroresArchivo.h"
#include "core/ArchivoEntero.h"
#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "exchange/export/frmEmailSend.h"
#include "exchange/export/frmeMail.h"
#include "exchange/export/mdlAct2CampCopia.h"
#include "exchange/export/mdlExpImp.h"
#include "exchange/export/mdlExpRorudiz.h"
#include "exchange/window/frmExpImp.h"
#include "parcels/mdlParcelas.h"

using namespace mdlVariables;

namespace {

// Settings keys are read and written under the section gCultivo, so each crop remembers its own
// sender entity, export folder and mail address.
const QString kClaveEntidad = QStringLiteral("EntidadRemit");
const QString kCarpeta = QStringLiteral("defPathComExport");
const QString kCorreo = QStringLiteral("defEmailExport");
const QString kPreguntaRemitente = QStringLiteral(
    "No hay un nombre de entidad remitente predeterminado para los ficheros exportados. ¿Asignar uno ahora?");

// Compares canonical paths, so links, relative parts and different spellings of one file still
// match. Qt gives an empty canonical path for a file that does not exist; a brand-new export name
// therefore never counts as the same file.
bool MismoFichero(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty()) return false;
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

// An empty folder stays empty: adding the slash would turn a bare file name into a path at the
// root. Either kind of separator at the end is accepted as it is.
QString ConBarra(QString carpeta)
{
    if (!carpeta.isEmpty() && !carpeta.endsWith('/') && !carpeta.endsWith('\\')) carpeta += '/';
    return carpeta;
}

}  // namespace

// Month and day are padded to two digits so that the names sort by date: 5 March 2013 gives
// "_2013-03-05.MDB".
QString frmExpImp::SelloFecha(const QDate& dia)
{
    return QStringLiteral("_") + QString::number(dia.year()) + QStringLiteral("-") +
           mdlStdModulo::RellenaCeros(dia.month(), 2) + QStringLiteral("-") + mdlStdModulo::RellenaCeros(dia.day(), 2) +
           QStringLiteral(".MDB");
}

// The box opens with the stored name and, after a refusal, with the refused text, so the user
// corrects it instead of typing it again. An empty answer contains no forbidden character and ends
// the loop, but it is not saved: cancelling leaves the stored name as it was. Callers in this file
// read the setting again rather than use the returned text.
QString frmExpImp::LeeEntidadRemit()
{
    static const QString prohibidos = QStringLiteral("\\/*:?<>\"");
    QString respuesta = GetSetting(mdlConfig::kApp, gCultivo, kClaveEntidad, QString());
    for (;;) {
        respuesta = ui::InputBox(QStringLiteral("Entidad Remitente:"), QStringLiteral("Nombre Entidad Remitente"),
                                 respuesta);
        bool admitida = true;
        for (const QChar c : prohibidos)
            if (respuesta.contains(c)) admitida = false;
        if (admitida) break;
        // the name stands in file names
        ui::MsgBox(QStringLiteral("No se admiten los caracteres / \\ * : ? < > ") + QStringLiteral("\""),
                   ui::vbInformation);
    }
    if (!respuesta.isEmpty()) SaveSetting(mdlConfig::kApp, gCultivo, kClaveEntidad, respuesta);
    return respuesta;
}

void frmExpImp::cmdConfigEmail_Click()
{
    cmdDummy->setFocus();
    LeeEntidadRemit();
}

// The address is in column DIRCORREO unless the crop has a column of its own for that province,
// named exactly as gCultivo. With "Olivo", province "41" reads column Olivo while "04" reads
// DIRCORREO. The code must come with its leading zero, since it is compared as text.
QString frmExpImp::LeeCorreoProvincia(const QString& codProvincia)
{
    QString columna = QStringLiteral("DIRCORREO");
    if (gCultivo == QLatin1String("Horticolas") && codProvincia == QLatin1String("04"))
        columna = gCultivo;
    else if ((gCultivo == QLatin1String("Arroz") || gCultivo == QLatin1String("Algodon") ||
              gCultivo == QLatin1String("Olivo") || gCultivo == QLatin1String("Remolacha")) &&
             codProvincia == QLatin1String("41"))
        columna = gCultivo;
    return mdlFunciones::LeeDato(gBDComun(), QStringLiteral("Z_CORREOS"), QStringLiteral("CODPROVINCIA"), codProvincia,
                                 QString(), QString(), 0, columna);
}

// Errors that do not concern the file itself are swallowed, so the copy that calls this goes on.
// It runs inside the caller's transaction on the new database and must never be given the user's
// own one.
void frmExpImp::VaciaEstaciones(BDatos& bd)
{
    try {
        bd.Ejecutar(QStringLiteral("DELETE * FROM ESTACIONES"));
    } catch (const ErrorBD& e) {
        if (EsErrorDeArchivo(e)) throw;   // a file without the table has nothing to empty; a failing file stops the copy
    }
}

// Runs in a fixed order: names and address, target file, marks in BDie, copy into a temporary
// database, replacement of the target, mail. Two members tell cmdMultiExpVESO_Click how it went:
// rutaExport_ is set only once the file is in place, and exportFallida_ is raised when creating,
// marking, copying or replacing fails. Cancelling a dialog changes neither of them.
void frmExpImp::cmdTerminar_Click(int indice)
{
    cmdDummy->setFocus();
    if (!BDie) return;
    if (lstSelecc->count() == 0) {
        ui::MsgBox(mdlStdModulo::LeeLiteral(QStringLiteral("PARCNOERR02")), ui::vbExclamation);
        return;
    }

    // Sender entity, and in the network export the address of the province's office.
    QString entidad, correo, nomProvincia;
    if (indice == 1) {
        entidad = GetSetting(mdlConfig::kApp, gCultivo, kClaveEntidad, QString());
        // Here the sender is optional: answering no leaves entidad empty and the export goes on.
        // Answering yes but cancelling the input box asks the question again, because the setting
        // is still empty.
        while (entidad.isEmpty()) {
            if (ui::MsgBox(kPreguntaRemitente, ui::vbYesNo | ui::vbQuestion) != ui::vbYes) break;
            LeeEntidadRemit();
            entidad = GetSetting(mdlConfig::kApp, gCultivo, kClaveEntidad, QString());
        }
    } else {
        // The combo item carries the province as a number, while the address table is searched by
        // a two-character code: 4 becomes "04".
        const QString codProvincia = mdlStdModulo::RellenaCeros(cmbCriterio->currentData().toInt(), 2);
        nomProvincia = cmbCriterio->currentText();
        // The address is looked up before the sender is asked for, so a province without one ends
        // the export with no needless question. Unlike the single-file export, this one cannot go
        // on without a sender, which heads the file name and is passed to the mail window.
        for (;;) {
            entidad = GetSetting(mdlConfig::kApp, gCultivo, kClaveEntidad, QString());
            correo = LeeCorreoProvincia(codProvincia);
            if (correo.isEmpty()) {
                ui::MsgBox(QStringLiteral("No hay dirección de correo para esta provincia"));
                return;
            }
            if (!entidad.isEmpty()) break;
            if (ui::MsgBox(kPreguntaRemitente, ui::vbYesNo | ui::vbQuestion) != ui::vbYes) return;
            LeeEntidadRemit();
        }
    }

    // The file: the remembered folder, or the data database's one.
    QString carpeta = GetSetting(mdlConfig::kApp, gCultivo, kCarpeta, QString());
    // A remembered folder may have been deleted or be on a drive no longer present; the data
    // folder then takes its place.
    if (carpeta.isEmpty() || !QDir(carpeta).exists()) carpeta = gCarpetaBD;
    carpeta = ConBarra(carpeta);
    QString titulo, propuesto;
    if (indice == 1) {
        titulo = QStringLiteral("Base datos Exportación");
        // Without a sender there is nothing to build a name from, so the name chosen last is
        // offered again, without a new date stamp.
        propuesto = entidad.isEmpty() ? ultimoNombre_ : entidad + SelloFecha(QDate::currentDate());
    } else {
        titulo = QStringLiteral("Base datos Exportación parcelas VESO de ") + nomProvincia;
        // Sender "Coop" and province "Sevilla" on 5 March 2013 propose "Coop_Se_2013-03-05.MDB".
        propuesto = entidad + QStringLiteral("_") + nomProvincia.left(2) + SelloFecha(QDate::currentDate());
    }
    const QString ruta = ui::DialogoGuardar(titulo, carpeta + propuesto, QStringLiteral("Base Datos (*.MDB *.mdb)"));
    if (ruta.isEmpty()) return;
    const QString nombreFichero = QFileInfo(ruta).fileName();
    // Kept before the checks below, so the name is offered again even if this export is refused or
    // fails.
    ultimoNombre_ = nombreFichero;
    QApplication::processEvents();

    // Neither the open database nor the crop's template may be replaced by an export.
    const QString plantilla = mdlConfig::CarpetaPrograma() + QStringLiteral("/") + gNomBD + QStringLiteral("4.MDB");
    if (MismoFichero(ruta, BDie->Ruta()) || MismoFichero(ruta, gRutaBD) || MismoFichero(ruta, plantilla)) {
        ui::MsgBox(QStringLiteral("No se puede exportar sobre la base de datos abierta ni sobre la plantilla del "
                                  "cultivo.\nElija otro nombre de fichero."),
                   ui::vbExclamation);
        return;
    }
    // an existing file of that name: the save dialog has had the user confirm its replacement

    QString fichero, carpetaElegida;
    if (mdlStdModulo::SeparaRuta(ruta, fichero, carpetaElegida) == 1 && QDir(carpetaElegida).exists())
        SaveSetting(mdlConfig::kApp, gCultivo, kCarpeta, carpetaElegida);

    if (!QFileInfo::exists(plantilla)) {
        ui::MsgBox(QStringLiteral("Falta fichero: ") + QStringLiteral("\n") + plantilla + QStringLiteral("\n") +
                       QStringLiteral("para exportar"),
                   ui::vbCritical);
        return;
    }

    // The new database is built beside the chosen file and takes its place only when complete,
    // so that a failed export never leaves a file replaced by half an export.
    ArchivoEntero archivo(ruta);
    const QString temporal = archivo.Temporal();
    // The template may be read-only and its copy too, so write permission is set explicitly before
    // the database is opened. If the copy fails, the permissions are not attempted and the same
    // message covers both cases.
    if (!archivo.CopiaDe(plantilla) ||
        !QFile::setPermissions(temporal, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)) {
        archivo.DescartaBD();
        exportFallida_ = true;
        ui::MsgBox(QStringLiteral("No se ha podido crear el fichero de exportación:\n") +
                       (archivo.Causa().isEmpty() ? ruta : archivo.Causa()),
                   ui::vbExclamation);
        return;
    }
    ui::PunteroEspera espera;
    QApplication::processEvents();

    // Exactly the selected parcel-campaigns carry the mark afterwards.
    try {
        // Clearing and marking share one transaction, so a failure halfway does not leave part of
        // the selection marked. The copy calls below are not given colSelecc: the marks carry the
        // selection to them, so this must be confirmed first. The marks are not cleared after the
        // export.
        TransaccionBD t(*BDie);
        BDie->Ejecutar(QStringLiteral("UPDATE D_PARCELAS SET MARCA = 0 "));
        for (const Parametros& p : colSelecc) mdlParcelas::MarcaParcela(*BDie, p.CodProv, p.CodTerm, Anio, p.CodParc, -1);
        t.Confirma();
    } catch (const ErrorBD& e) {
        espera.Quita();
        archivo.DescartaBD();
        exportFallida_ = true;
        ui::MsgBox(QStringLiteral("No se han podido marcar las parcelas a exportar.\n") + e.descripcion, ui::vbExclamation);
        return;
    }

    BDatos nueva;
    if (nueva.Abrir(temporal, QString()) != 1) {
        espera.Quita();
        archivo.DescartaBD();
        exportFallida_ = true;
        ui::MsgBox(QStringLiteral("Error al abrir B.Datos para exportar"), ui::vbExclamation);
        return;
    }
    // A table read short because the user's database is damaged would leave an export that
    // looks whole and is not: the copies pass such a table over like a row they cannot copy,
    // and this watch tells.
    mdlExpImp::DanioCopia danio;
    // The watch is declared outside the block because the handler still needs it to choose the
    // message. Damage does not interrupt the copies, so it is looked at after the last one and
    // before the confirmation; throwing the kept error there sends it through the same handler as
    // any other failure.
    try {
        TransaccionBD t(nueva);
        mdlExpImp::CopiaParcelasMarcadas(*BDie, nueva, false, QStringLiteral("EI"));
        mdlExpImp::CopiaSeleccionMuestreos(*BDie, nueva);
        if (Opciones.AgendayCE) {
            mdlExpImp::CopiaTabla(*BDie, nueva, QStringLiteral("D_CUADERNOS"), QStringLiteral("CUADERNOS"), QString(), -1);
            mdlExpImp::CopiaTabla(*BDie, nueva, QStringLiteral("D_AGENDA"), QString(), QString(), -1);
            mdlExpImp::CopiaTabla(*BDie, nueva, QStringLiteral("D_OPIs"), QString(), QString(), -1);
        }
        if (Opciones.Maquinaria) {
            mdlExpImp::CopiaTabla(*BDie, nueva, QStringLiteral("D_MAQUINAS"), QString(), QString(), -1);
            mdlExpImp::CopiaTabla(*BDie, nueva, QStringLiteral("D_MAQUINAREV2"), QString(), QString(), -1);
        }
        if (Opciones.ListasyMA) mdlAct2Camp::CopiaListas(*BDie, nueva);
        if (Opciones.Clima) {
            mdlAct2Camp::CopiaClima(*BDie, nueva, Anio);
            // A split campaign covers two calendar years: with Anio 2012, the climate of 2012 and
            // of 2013 is copied.
            if (gCampaniaPartida) mdlAct2Camp::CopiaClima(*BDie, nueva, Anio + 1);
            // the station-years and days travel without the station rows
            VaciaEstaciones(nueva);
        }
        // the copy is undone and the file given up
        if (danio.Danio()) throw *danio.Danio();
        t.Confirma();
    } catch (const ErrorBD& e) {
        // Unwinding has already destroyed the transaction, so the database can be closed here. It
        // has to be closed before DescartaBD, as Windows does not delete a file that is still
        // open.
        nueva.Cerrar();
        espera.Quita();
        // the engine's message names the file chosen, not the one being filled beside it
        const QString causa = archivo.CausaDeErrorBD(e);
        archivo.DescartaBD();
        exportFallida_ = true;
        if (danio.Danio())
            ui::MsgBox(QStringLiteral("No se ha completado la exportación: los datos de la tabla %1 no se han podido "
                                      "leer enteros.\n%2\nNo se ha escrito el fichero %3; el que hubiera con ese "
                                      "nombre se conserva.")
                           .arg(danio.Tabla(), causa, QDir::toNativeSeparators(ruta)),
                       ui::vbExclamation);
        else
            ui::MsgBox(QStringLiteral("No se ha podido completar la exportación.\n") + causa, ui::vbExclamation);
        return;
    }
    // The new database must be closed before it takes the place of the chosen file; an open one
    // could not be moved on Windows.
    nueva.Cerrar();
    if (!archivo.ConfirmaBD()) {
        espera.Quita();
        exportFallida_ = true;
        ui::MsgBox(QStringLiteral("No se ha podido reemplazar el fichero ") + ruta +
                       QStringLiteral(".\nPuede estar abierto en otro programa.") +
                       (archivo.Causa().isEmpty() ? QString() : QStringLiteral("\n") + archivo.Causa()),
                   ui::vbExclamation);
        return;
    }
    espera.Quita();
    // From here the export counts as done: declining or cancelling the mail below leaves the file
    // where it is.
    rutaExport_ = ruta;
    tituloExport_ = nombreFichero;

    // Offer to mail the file.
    if (indice == 1) {
        if (ui::MsgBox(QStringLiteral("¿Enviar el fichero exportado a alguna dirección de correo electrónico?"),
                       ui::vbYesNo | ui::vbQuestion) != ui::vbYes) {
            ui::MsgBox(QStringLiteral("Exportación Terminada"));
            return;
        }
        QString direccion = GetSetting(mdlConfig::kApp, gCultivo, kCorreo, QString());
        QString remitente = GetSetting(mdlConfig::kApp, gCultivo, kClaveEntidad, QString());
        frmeMail destinatario(this);
        destinatario.BD = BDie;
        if (destinatario.Mostrar(direccion, remitente) != 1) return;
        SaveSetting(mdlConfig::kApp, gCultivo, kCorreo, direccion);
        frmEmailSend envio(this);
        envio.Mostrar(remitente, direccion, tituloExport_, rutaExport_, QString());
    } else {
        if (ui::MsgBox(QStringLiteral("enviar a ") + correo, ui::vbYesNo | ui::vbQuestion) != ui::vbYes) return;
        frmEmailSend envio(this);
        envio.Mostrar(entidad, correo, tituloExport_, rutaExport_, nomProvincia);
    }
}

// Exports each province of cmbCriterio in turn by driving the same handlers the user would: choose
// the province, add all its parcels, export with index 2. The selection is emptied first in each
// round, otherwise the second file would also carry the parcels of the first province.
void frmExpImp::cmdMultiExpVESO_Click()
{
    cmdDummy->setFocus();
    const int n = cmbCriterio->count();
    QStringList escritos;   // where each province's file went: the user is told
    exportFallida_ = false;
    for (int i = 0; i < n; ++i) {
        lstSelecc->clear();
        colSelecc.clear();
        cmbCriterio->setCurrentIndex(i);
        cmbCriterio_Click();
        cmdAddTodos_Click();
        // Cleared so that a province the user cancels is not listed with the path left by the
        // previous one.
        rutaExport_.clear();
        cmdTerminar_Click(2);
        if (!rutaExport_.isEmpty() && QFileInfo::exists(rutaExport_))
            escritos << QDir::toNativeSeparators(QFileInfo(rutaExport_).absoluteFilePath());
    }
    // a province whose file failed (said when it did) leaves the whole run unfinished
    QString texto = n == 0            ? QStringLiteral("No hay parcelas para exportar")
                    : exportFallida_ ? QStringLiteral("La exportación no se ha completado: algún fichero no se ha podido escribir")
                                      : QStringLiteral("Operación terminada");
    // Cancelled provinces are not failures: with three provinces, two written and one cancelled,
    // the text is "Operación terminada" followed by two paths. If one fails instead, the two paths
    // are still listed under the message of an unfinished run.
    if (!escritos.isEmpty())
        texto += QStringLiteral("\n\nFicheros exportados:\n") + escritos.join(QLatin1Char('\n'));
    else if (n > 0)
        texto += QStringLiteral("\n\nNo se ha exportado ningún fichero.");
    ui::MsgBox(texto);
    // The window closes whatever the outcome, since the loop has overwritten the user's selection.
    done(QDialog::Rejected);
}

// Works straight from the selected list, without the marks, template or temporary file that
// cmdTerminar_Click uses. An empty selection is passed on as it is.
void frmExpImp::cmdExpRorudiz_Click()
{
    cmdDummy->setFocus();
    if (BDie) mdlExpRorudiz::ExportaRorudiz(*BDie, Anio, colSelecc);
}
