/*
 * Runs a modal dialog that edits one chart icon on working copies and hands the result back
 * through reference arguments. Mostrar fills the copies, lets MuestraDatos put them in the
 * controls and blocks until the dialog closes; meanwhile the controls' handlers write their
 * changes straight into the same copies. The answer hangs on resultado_, which only the accept
 * button sets to 1, so other ways out leave the caller's values as they were. The caption is the
 * exception: it stays in its text box and is read once, after closing.
 */
#include "frmGOpc.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "IconosOperacion.h"
#include "core/mdlStdModulo.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"

namespace {
// Stands in ruta_ where a path would and goes back to the caller as it is, so an accepted dialog
// can turn the path of a file that no longer exists into this mark.
const QString kDefecto = QStringLiteral("~DEF");
}

frmGOpc::frmGOpc(QWidget* parent) : QDialog(parent)
{
    ui::AbreCentrada(this);   // on the screen's middle each time it opens
    setObjectName(QStringLiteral("frmGOpc"));
    setWindowTitle(QStringLiteral("Edición Icono de Operación"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    using ui::Nombrado;

    fraIcono = Nombrado<QGroupBox>(QStringLiteral("fraIcono"), QStringLiteral("Icono operación"));
    // the icon as the chart draws it, at its size there
    imgOpc = Nombrado<QLabel>(QStringLiteral("imgOpc"));
    imgOpc->setScaledContents(true);
    imgOpc->setFixedSize(ui::Px(480), ui::Px(480));
    txtIcoText = Nombrado<QLineEdit>(QStringLiteral("txtIcoText"));
    cmdCambiar = Nombrado<QPushButton>(QStringLiteral("cmdCambiar"), QStringLiteral("Cambiar Icono..."));
    cmdDefecto = Nombrado<QPushButton>(QStringLiteral("cmdDefecto"), QStringLiteral("Icono por defecto"));
    fraTexto = Nombrado<QGroupBox>(QStringLiteral("fraTexto"), QStringLiteral("Imprimir texto"));
    auto* opciones = new QVBoxLayout(fraTexto);
    const QString textos[3] = {QStringLiteral("Sin Texto"), QStringLiteral("Sobre el Icono"), QStringLiteral("Bajo el Icono")};
    // The loop index is the caption place itself. The clicked signal answers the user and not
    // setChecked, which is why MuestraDatos has to call ColocaTexto on its own.
    for (int i = 0; i < 3; ++i) {
        optTexto[static_cast<size_t>(i)] = Nombrado<QRadioButton>(QStringLiteral("optTexto_%1").arg(i), textos[i]);
        opciones->addWidget(optTexto[static_cast<size_t>(i)]);
        connect(optTexto[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { ColocaTexto(i); });
    }
    cmbPosicion = Nombrado<QComboBox>(QStringLiteral("cmbPosicion"));
    // Rows run from the top down, so row i stands for height 10 - i: row 0 is 10 and row 10 is 0.
    // Adding or moving a row breaks this sum in the handler below and in MuestraDatos.
    cmbPosicion->addItems({QStringLiteral("10 (Arriba)"), QStringLiteral("  9"), QStringLiteral("  8"), QStringLiteral("  7"),
                           QStringLiteral("  6 (Centro - Arriba)"), QStringLiteral("  5 (Centro - Abajo)"),
                           QStringLiteral("  4"), QStringLiteral("  3"), QStringLiteral("  2"), QStringLiteral("  1 (Abajo)"),
                           QStringLiteral("  0 (Oculto)")});
    cmdAceptar = Nombrado<QPushButton>(QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"));
    cmdCancelar = Nombrado<QPushButton>(QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"));
    cmdAyuda = Nombrado<QPushButton>(QStringLiteral("cmdAyuda"), QStringLiteral("Ayuda"));

    // in the frame: the icon with its caption over or under it at the left, the icon buttons and
    // the caption's place at the right, the icon's height under both
    columnaIcono_ = new QVBoxLayout;
    columnaIcono_->addStretch();
    columnaIcono_->addWidget(txtIcoText);
    columnaIcono_->addWidget(imgOpc, 0, Qt::AlignHCenter);
    columnaIcono_->addStretch();
    auto* rejilla = new QGridLayout(fraIcono);
    rejilla->addLayout(columnaIcono_, 0, 0, 3, 1);
    rejilla->addWidget(cmdCambiar, 0, 1);
    rejilla->addWidget(cmdDefecto, 1, 1);
    rejilla->addWidget(fraTexto, 2, 1);
    auto* altura = new QHBoxLayout;
    altura->addWidget(Nombrado<QLabel>(QStringLiteral("lblPosicion"), QStringLiteral("Posición Y del Icono:")));
    altura->addWidget(cmbPosicion, 1);
    rejilla->addLayout(altura, 3, 0, 1, 2);
    rejilla->setColumnStretch(0, 1);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(fraIcono);
    capa->addLayout(ui::FilaBotones({cmdAceptar, cmdCancelar, cmdAyuda}));
    capa->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdCambiar, &QPushButton::clicked, this, &frmGOpc::cmdCambiar_Click);
    connect(cmdDefecto, &QPushButton::clicked, this, &frmGOpc::cmdDefecto_Click);
    connect(cmbPosicion, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Row -1 means that nothing is selected; without the test it would give a height of 11.
        if (i >= 0) posIcono_ = 10 - i;
    });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] {
        resultado_ = 1;
        accept();
    });
    connect(cmdCancelar, &QPushButton::clicked, this, &frmGOpc::reject);
    ui::TeclasDeVentana(this, cmdAceptar, cmdCancelar);
    connect(cmdAyuda, &QPushButton::clicked, this, [this] {
        mdlStdModulo::MuestraAyuda(this, QStringLiteral("ULVERA.CHM"), mdlStdModulo::AyudaContexto, 6450);
    });
}

int frmGOpc::Mostrar(int NumIco, QString& icopath, int& IcoPosicion, int& TextPosicion, QString& IcoText)
{
    // The number has to be in place before MuestraDatos runs, since a path that can't be used
    // falls back to the default icon, which is looked up by it.
    numIco_ = NumIco;
    ruta_ = icopath;
    // Both values are forced into range because they later pick a row and an optTexto element: a
    // height of 12 becomes 10, a caption place of -1 becomes 0. Acceptance hands back the forced
    // values.
    posIcono_ = qBound(0, IcoPosicion, 10);
    posTexto_ = qBound(0, TextPosicion, 2);
    texto_ = IcoText;
    resultado_ = 0;
    MuestraDatos();
    ui::AplicaDisposicion(this);   // its controls at the places they show at
    ui::Ejecuta(*this);
    // The caption is taken whatever the way of closing; it is handed back only on acceptance.
    texto_ = txtIcoText->text();
    if (resultado_ == 1) {
        icopath = ruta_;
        IcoPosicion = posIcono_;
        TextPosicion = posTexto_;
        IcoText = texto_;
    }
    return resultado_;
}

void frmGOpc::MuestraDatos()
{
    CargaIcono(ruta_);
    txtIcoText->setText(texto_);
    optTexto[static_cast<size_t>(posTexto_)]->setChecked(true);
    ColocaTexto(posTexto_);
    // Selecting the row can run the handler that writes posIcono_: a height of 7 picks row 3 and
    // comes back as 10 - 3 = 7. The copy keeps the height fixed through that round trip.
    const int pos = posIcono_;
    cmbPosicion->setCurrentIndex(10 - pos);
    posIcono_ = pos;
}

void frmGOpc::IconoDefecto()
{
    ruta_ = kDefecto;
    imgOpc->setPixmap(mdlIconosOpc::IconoTipo(this, numIco_));
}

// A missing file falls back to the default icon silently; a file that is not a picture says so.
void frmGOpc::CargaIcono(const QString& ruta)
{
    ruta_ = ruta;
    if (ruta_ != kDefecto) {
        if (ruta_.isEmpty() || !QFileInfo::exists(ruta_)) {
            ruta_ = kDefecto;
        } else {
            QImageReader lector(ruta_);
            const QImage img = lector.read();
            if (img.isNull()) {
                ui::MsgBox(QStringLiteral("Imagen no válida"), ui::vbExclamation);
                ruta_ = kDefecto;
            } else {
                imgOpc->setPixmap(QPixmap::fromImage(img));
            }
        }
    }
    // The fallbacks above only set the mark; the default picture is put up here for all of them.
    // So ruta_ and the label agree at the end: a path with its own image, or the mark with the
    // default icon.
    if (ruta_ == kDefecto) IconoDefecto();
}

void frmGOpc::cmdDefecto_Click() { IconoDefecto(); }

void frmGOpc::cmdCambiar_Click()
{
    const QString ruta = ui::DialogoAbrir(QStringLiteral("Seleccionar Icono "), mdlIconosOpc::CarpetaIconos(),
                                          QStringLiteral("Iconos (*.ICO *.ico)"));
    if (ruta.isEmpty()) return;   // cancelled: the icon stays
    // A picked file that can't be read does not bring the earlier icon back: CargaIcono moves on
    // to the default one.
    CargaIcono(ruta);
}

void frmGOpc::ColocaTexto(int posicion)
{
    // Place 0 only hides the box. Its text stays, so it returns when another place is chosen and
    // is still handed back on acceptance.
    posTexto_ = posicion;
    if (posicion == 0) {
        txtIcoText->hide();
        return;
    }
    // the caption box goes over (1) or under (2) the icon
    columnaIcono_->removeWidget(txtIcoText);
    // The icon's index is taken after the box has left the column. With a stretch at 0 the icon is
    // then at 1, so the box goes in at 1 (over) or 2 (under); an index taken earlier could be one
    // too high.
    columnaIcono_->insertWidget(columnaIcono_->indexOf(imgOpc) + (posicion == 1 ? 0 : 1), txtIcoText);
    txtIcoText->show();
    ui::AplicaDisposicion(this);
    txtIcoText->setFocus();
}

// Esc and the close box also come through here, so they count as a cancel just like the button.
void frmGOpc::reject()
{
    resultado_ = 0;
    QDialog::reject();
}
