#include "frmGOpc.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "IconosOperacion.h"
#include "core/mdlStdModulo.h"
#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"

namespace {
const QString kDefecto = QStringLiteral("~DEF");
}

frmGOpc::frmGOpc(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGOpc"));
    setWindowTitle(QStringLiteral("Edición Icono de Operación"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(ui::Px(5400), ui::Px(4200));

    fraIcono = ui::Crea<QGroupBox>(this, QStringLiteral("fraIcono"), 120, 60, 5160, 3360, QStringLiteral("Icono operación"));
    imgOpc = ui::Crea<QLabel>(fraIcono, QStringLiteral("imgOpc"), 900, 1200, 480, 480);
    imgOpc->setScaledContents(true);
    txtIcoText = ui::Crea<QLineEdit>(fraIcono, QStringLiteral("txtIcoText"), 120, 720, 2400, 330);
    cmdCambiar = ui::Boton(fraIcono, QStringLiteral("cmdCambiar"), QStringLiteral("Cambiar Icono..."), 2760, 300, 2250, 390);
    cmdDefecto = ui::Boton(fraIcono, QStringLiteral("cmdDefecto"), QStringLiteral("Icono por defecto"), 2760, 780, 2250, 390);
    fraTexto = ui::Crea<QGroupBox>(fraIcono, QStringLiteral("fraTexto"), 2760, 1290, 2250, 1200, QStringLiteral("Imprimir texto"));
    const QString textos[3] = {QStringLiteral("Sin Texto"), QStringLiteral("Sobre el Icono"), QStringLiteral("Bajo el Icono")};
    for (int i = 0; i < 3; ++i) {
        optTexto[static_cast<size_t>(i)] =
            ui::Crea<QRadioButton>(fraTexto, QStringLiteral("optTexto_%1").arg(i), 120, 240 + i * 300, 2000, 285, textos[i]);
        connect(optTexto[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { ColocaTexto(i); });
    }
    ui::Etiqueta(fraIcono, QStringLiteral("lblPosicion"), QStringLiteral("Posición Y del Icono:"), 120, 2700, 1900, 240);
    cmbPosicion = ui::Crea<QComboBox>(fraIcono, QStringLiteral("cmbPosicion"), 2100, 2640, 2900, 330);
    cmbPosicion->addItems({QStringLiteral("10 (Arriba)"), QStringLiteral("  9"), QStringLiteral("  8"), QStringLiteral("  7"),
                           QStringLiteral("  6 (Centro - Arriba)"), QStringLiteral("  5 (Centro - Abajo)"),
                           QStringLiteral("  4"), QStringLiteral("  3"), QStringLiteral("  2"), QStringLiteral("  1 (Abajo)"),
                           QStringLiteral("  0 (Oculto)")});
    cmdAceptar = ui::Boton(this, QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"), 120, 3600, 1560, 420);
    cmdAceptar->setDefault(true);
    cmdCancelar = ui::Boton(this, QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"), 1920, 3600, 1560, 420);
    cmdAyuda = ui::Boton(this, QStringLiteral("cmdAyuda"), QStringLiteral("Ayuda"), 3720, 3600, 1560, 420);

    connect(cmdCambiar, &QPushButton::clicked, this, &frmGOpc::cmdCambiar_Click);
    connect(cmdDefecto, &QPushButton::clicked, this, &frmGOpc::cmdDefecto_Click);
    connect(cmbPosicion, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) posIcono_ = 10 - i;
    });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] {
        resultado_ = 1;
        accept();
    });
    connect(cmdCancelar, &QPushButton::clicked, this, &frmGOpc::reject);
    connect(cmdAyuda, &QPushButton::clicked, this, [this] {
        mdlStdModulo::MuestraAyuda(this, QStringLiteral("ULVERA.CHM"), mdlStdModulo::AyudaContexto, 6450);
    });
}

int frmGOpc::Mostrar(int NumIco, QString& icopath, int& IcoPosicion, int& TextPosicion, QString& IcoText)
{
    numIco_ = NumIco;
    ruta_ = icopath;
    posIcono_ = qBound(0, IcoPosicion, 10);
    posTexto_ = qBound(0, TextPosicion, 2);
    texto_ = IcoText;
    resultado_ = 0;
    MuestraDatos();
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
    if (ruta_ == kDefecto) IconoDefecto();
}

void frmGOpc::cmdDefecto_Click() { IconoDefecto(); }

void frmGOpc::cmdCambiar_Click()
{
    const QString ruta = ui::DialogoAbrir(QStringLiteral("Seleccionar Icono "), mdlIconosOpc::CarpetaIconos(),
                                          QStringLiteral("Iconos (*.ICO *.ico)"));
    if (ruta.isEmpty()) return;   // cancelled: the icon stays
    CargaIcono(ruta);
}

void frmGOpc::ColocaTexto(int posicion)
{
    posTexto_ = posicion;
    const QRect img = imgOpc->geometry();
    const int alto = txtIcoText->height();
    if (posicion == 0) {
        txtIcoText->hide();
        return;
    }
    const int arriba = posicion == 1 ? img.top() - alto - ui::Px(150) : img.bottom() + 1 + alto - ui::Px(150);
    txtIcoText->move(txtIcoText->x(), arriba);
    txtIcoText->show();
    txtIcoText->setFocus();
}

void frmGOpc::reject()
{
    resultado_ = 0;
    QDialog::reject();
}
