/*
 * Runs a modal dialog with a folder tree and returns the path picked, or an empty string. Mostrar
 * has Form_Activate place the tree on a starting folder, then runs the dialog. Moves in the tree,
 * by the user or through IrACarpeta, end in dirCarpetas_Change, which checks the folder and writes
 * its path to txtRuta. Accepting copies that text to resultado_, so the text box, not the tree's
 * selection, decides the answer.
 */
#include "frmSelDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include "../ui/Carpetas.h"
#include "../ui/Prompts.h"
#include "core/ui/Controles.h"
#include "core/ui/TeclasVentana.h"

frmSelDir::frmSelDir(QWidget* parent) : QDialog(parent)
{
    ui::AbreCentrada(this);   // on the screen's middle each time it opens
    setObjectName(QStringLiteral("frmSelDir"));
    setWindowTitle(QStringLiteral("Selección de carpeta"));
    setModal(true);

    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblLocalizacion = new QLabel(QStringLiteral("Localización:"), this);
    lblLocalizacion->setObjectName(QStringLiteral("lblLocalizacion"));
    txtRuta = new QLineEdit(this);
    txtRuta->setObjectName(QStringLiteral("txtRuta"));
    // Typing is blocked, so the text comes only from dirCarpetas_Change, which has checked the
    // folder.
    txtRuta->setReadOnly(true);

    modeloCarpetas = new QFileSystemModel(this);
    modeloCarpetas->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modeloCarpetas->setRootPath(QStringLiteral("/"));
    dirCarpetas = new QTreeView(this);
    dirCarpetas->setObjectName(QStringLiteral("dirCarpetas"));
    dirCarpetas->setModel(modeloCarpetas);
    // Column 0, the folder name, stays; the model's remaining detail columns are hidden.
    for (int c = 1; c < modeloCarpetas->columnCount(); ++c) dirCarpetas->hideColumn(c);
    dirCarpetas->header()->hide();
    dirCarpetas->setMinimumSize(300, 260);

    cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));

    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(lblTitulo, 0, 0, 1, 2);
    rejilla->addWidget(lblLocalizacion, 1, 0);
    rejilla->addWidget(txtRuta, 1, 1);
    rejilla->addWidget(dirCarpetas, 2, 0, 1, 2);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    rejilla->addLayout(botones, 3, 0, 1, 2);

    connect(cmdAceptar, &QPushButton::clicked, this, &frmSelDir::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmSelDir::cmdCancelar_Click);
    ui::TeclasDeVentana(this, cmdAceptar, cmdCancelar);
    // Must come after setModel, which gives the view a new selection model; a connection made to
    // an earlier one would not see the moves in this tree.
    connect(dirCarpetas->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& actual, const QModelIndex&) { dirCarpetas_Change(actual); });
}

QString frmSelDir::Mostrar(const QString& Titulo, const QString& PathIni)
{
    titulo_ = Titulo;
    pathIni_ = PathIni;
    Form_Activate();
    ui::Ejecuta(*this);
    // Handles the events still queued once the dialog has ended, before the caller gets its
    // answer; resultado_ is read after them.
    QCoreApplication::processEvents();
    return resultado_;
}

bool frmSelDir::IrACarpeta(const QString& ruta)
{
    const QFileInfo info(ruta);
    if (ruta.isEmpty() || !info.isDir()) return false;
    // The model is asked with an absolute path, so a relative folder is resolved against the
    // current directory first.
    const QModelIndex i = modeloCarpetas->index(info.absoluteFilePath());
    if (!i.isValid()) return false;
    dirCarpetas->setCurrentIndex(i);
    dirCarpetas->scrollTo(i);
    // The view does not signal a change when the folder is already the current one, as when the
    // dialog reopens on the same place; this direct call fills txtRuta in that case too.
    dirCarpetas_Change(i);
    return true;
}

void frmSelDir::Form_Activate()
{
    lblTitulo->setText(titulo_);
    // no folder named (or none that exists): the last folder used or the documents folder,
    // never the root the program happens to run in
    if (!IrACarpeta(ui::CarpetaInicial(pathIni_))) IrACarpeta(QDir::homePath());
    // Drops the answer of an earlier call, so a stale path cannot be returned if this run ends
    // without acceptance.
    resultado_.clear();
}

void frmSelDir::dirCarpetas_Change(const QModelIndex& actual)
{
    const QString ruta = modeloCarpetas->filePath(actual);
    const QFileInfo info(ruta);
    if (!info.isDir() || !info.isReadable()) {
        ui::MsgBox(QStringLiteral("No se puede abrir la carpeta ") + ruta, ui::vbExclamation);
        // An empty box makes cmdAceptar_Click store an empty answer, which the caller cannot tell
        // from a cancel.
        txtRuta->clear();
        return;
    }
    txtRuta->setText(ruta);
}

void frmSelDir::cmdAceptar_Click()
{
    QString ruta = txtRuta->text();
    // Removes one trailing separator: "/datos/" becomes "/datos", while "/" is kept by the length
    // test.
    if (ruta.size() > 1 && (ruta.endsWith(QLatin1Char('/')) || ruta.endsWith(QLatin1Char('\\')))) ruta.chop(1);
    resultado_ = ruta;
    // Only an accepted folder is remembered; cancelling leaves the last folder used as it was.
    ui::RecuerdaCarpeta(ruta);
    accept();
}

void frmSelDir::cmdCancelar_Click()
{
    resultado_.clear();
    // Calls the base version directly, since the override below leads back to this slot and would
    // loop.
    QDialog::reject();
}

void frmSelDir::reject() { cmdCancelar_Click(); }
