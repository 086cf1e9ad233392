#include "parcels/frmNueva.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <algorithm>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "lists/mdlLeeCombos.h"
#include "parcels/frmCodigo.h"
#include "parcels/mdlParcelas.h"
#include "startup/mdlRecursos.h"

using mdlVariables::gCultivo;

namespace {

// Geometry in twips: the picture on the left, the pages beside it, the buttons below.
constexpr int kPagIzq = 2400, kPagArriba = 120, kPagAncho = 5700, kPagAlto = 3960;
constexpr int kBotArriba = 4380, kBotAncho = 1155, kBotAlto = 375;
constexpr int kAnchoVentana = 8220, kAltoVentana = kBotArriba + kBotAlto + 180;
// Data rows of the pages: caption on the left, control from kCtlIzq.
constexpr int kCtlIzq = 2220, kCtlAncho = kPagAncho - kCtlIzq - 60;

constexpr int kAnioMin = 1901, kAnioMax = 9999;

bool EsRemolacha() { return gCultivo == QLatin1String("Remolacha"); }

QLabel* NegritaNueva(QLabel* l)
{
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A value of the confirmation page: sunken, bordered, one line.
QLabel* Valor(QWidget* padre, const QString& nombre, int arriba)
{
    auto* l = ui::Etiqueta(padre, nombre, QString(), kCtlIzq, arriba, kCtlAncho, 315);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    l->setPalette(p);
    return l;
}


}  // namespace

frmNueva::frmNueva(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Asistente para el registro de Parcelas y Campañas de datos"));
    // no close box: the window ends only through its buttons
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Image1 = ui::Etiqueta(this, "Image1", QString(), 120, 120, 2160, kPagAlto);
    Image1->setAlignment(Qt::AlignCenter);

    fraPaso = {nullptr, nullptr, ui::Crea<QFrame>(this, "fraPaso_2", kPagIzq, kPagArriba, kPagAncho, kPagAlto),
               ui::Crea<QFrame>(this, "fraPaso_3", kPagIzq, kPagArriba, kPagAncho, kPagAlto)};
    QFrame* p2 = fraPaso[2];
    QFrame* p3 = fraPaso[3];

    // data page
    Label2.assign(4, nullptr);
    Label2[1] = NegritaNueva(ui::Etiqueta(p2, "Label2_1", QString(), 0, 0, kPagAncho, 480));
    Label2[1]->setWordWrap(true);
    Label2[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2[2] = ui::Etiqueta(p2, "Label2_2", QString(), 0, 540, kPagAncho, 660);
    Label2[2]->setWordWrap(true);
    Label2[2]->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblProvincia = ui::Etiqueta(p2, "lblProvincia", QStringLiteral("Provincia: "), 0, 1350, kCtlIzq - 60, 255);
    cmbProvincias = ui::Crea<QComboBox>(p2, "cmbProvincias", kCtlIzq, 1305, kCtlAncho, 315);
    lblTermino = ui::Etiqueta(p2, "lblTermino", QStringLiteral("Municipio: "), 0, 1770, kCtlIzq - 60, 255);
    cmbTerminos = ui::Crea<QComboBox>(p2, "cmbTerminos", kCtlIzq, 1725, kCtlAncho, 315);

    fraAnio = ui::Crea<QFrame>(p2, "fraAño", 0, 2130, kPagAncho, 480);
    lblAnio = ui::Etiqueta(fraAnio, "lblAño", QStringLiteral("Campaña de cultivo:"), 0, 120, kCtlIzq - 60, 255);
    cmdAtras = ui::Boton(fraAnio, "cmdAtras", QStringLiteral("<"), kCtlIzq, 30, 375, 405);
    cmdAtras->setToolTip(QStringLiteral("Campaña anterior"));
    txtAnio = ui::Crea<QLineEdit>(fraAnio, "txtAño", kCtlIzq + 420, 30, 1500, 405);
    txtAnio->setReadOnly(true);
    txtAnio->setAlignment(Qt::AlignCenter);
    {
        QFont f = txtAnio->font();
        f.setPointSizeF(f.pointSizeF() * 1.25);
        f.setBold(true);
        txtAnio->setFont(f);
    }
    txtAnio->setFocusPolicy(Qt::NoFocus);
    cmdAvance = ui::Boton(fraAnio, "cmdAvance", QStringLiteral(">"), kCtlIzq + 1965, 30, 375, 405);
    cmdAvance->setToolTip(QStringLiteral("Campaña siguiente"));
    for (QPushButton* b : {cmdAtras, cmdAvance}) b->setAutoDefault(false);

    lblCampAzucar = NegritaNueva(ui::Etiqueta(p2, "lblCampAzucar", QString(), kCtlIzq, 2655, kCtlAncho, 255));
    lblCampAzucar->setAutoFillBackground(true);
    {
        QPalette p = lblCampAzucar->palette();
        p.setColor(QPalette::WindowText, ui::ColorQt(0x0000C0));
        p.setColor(QPalette::Window, p.color(QPalette::HighlightedText));
        lblCampAzucar->setPalette(p);
    }
    lblCampAzucar->hide();

    lblIdentif = ui::Etiqueta(p2, "lblIdentif", QStringLiteral("Identificación Parcela:"), 0, 3060, kCtlIzq - 60, 255);
    txtIdentificacion = ui::Crea<QLineEdit>(p2, "txtIdentificacion", kCtlIzq, 3015, kCtlAncho, 315);
    ui::LimitaTecleo(txtIdentificacion, 20);
    lblClave = ui::Etiqueta(p2, "lblClave", QStringLiteral("Código Parcela:"), 0, 3480, kCtlIzq - 60, 255);
    txtCodigo = ui::Crea<QLineEdit>(p2, "txtCodigo", kCtlIzq, 3435, 2700, 315);
    txtCodigo->setReadOnly(true);
    ui::LimitaTecleo(txtCodigo, 18);
    // the box acts as a button: reached by Tab or clicked, it opens the code dialog
    txtCodigo->setFocusPolicy(Qt::TabFocus);
    txtCodigo->setCursor(Qt::PointingHandCursor);
    txtCodigo->setToolTip(QStringLiteral("Pulse para introducir el código de la parcela"));
    txtCodigo->installEventFilter(this);

    // confirmation page
    Label2[3] = ui::Etiqueta(p3, "Label2_3",
                             QStringLiteral("Se va a registrar la Parcela para la campaña abajo indicada ..."), 0, 0,
                             kPagAncho, 480);
    Label2[3]->setWordWrap(true);
    Label2[3]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label8 = ui::Etiqueta(p3, "Label8", QStringLiteral("Provincia: "), 0, 750, kCtlIzq - 60, 255);
    lblNprovin = Valor(p3, "lblNprovin", 705);
    Label7 = ui::Etiqueta(p3, "Label7", QStringLiteral("Municipio: "), 0, 1170, kCtlIzq - 60, 255);
    lblNtermin = Valor(p3, "lblNtermin", 1125);
    Label3 = ui::Etiqueta(p3, "Label3", QStringLiteral("Campaña:"), 0, 1590, kCtlIzq - 60, 255);
    lblNanio = Valor(p3, "lblNaño", 1545);
    Label5 = ui::Etiqueta(p3, "Label5", QStringLiteral("Identificación Parcela"), 0, 2010, kCtlIzq - 60, 255);
    lblNIdent = Valor(p3, "lblNIdent", 1965);
    Label4 = ui::Etiqueta(p3, "Label4", QStringLiteral("Código Parcela:"), 0, 2430, kCtlIzq - 60, 255);
    lblNCodigo = Valor(p3, "lblNCodigo", 2385);
    Label2[0] = ui::Etiqueta(p3, "Label2_0", QStringLiteral("Si es correcto, haga clic en Terminar."), 0, 3060,
                             kPagAncho, 255);
    p3->hide();

    // an etched separator above the buttons
    Line1 = ui::Crea<QFrame>(this, "Line1", 120, kBotArriba - 180, kAnchoVentana - 240, 15);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Line2 = ui::Crea<QFrame>(this, "Line2", 120, kBotArriba - 165, kAnchoVentana - 240, 15);
    Line2->setFrameShape(QFrame::HLine);
    Line2->setFrameShadow(QFrame::Plain);
    Line2->hide();   // the sunken line already draws both edges of the etching

    cmdAyuda = ui::Boton(this, "cmdAyuda", QStringLiteral("Ayuda"), 120, kBotArriba, kBotAncho, kBotAlto);
    cmdAnterior = ui::Boton(this, "cmdAnterior", QStringLiteral("< &Atrás"), 3120, kBotArriba, kBotAncho, kBotAlto);
    cmdSiguiente = ui::Boton(this, "cmdSiguiente", QStringLiteral("Siguiente >"), 4320, kBotArriba, kBotAncho,
                             kBotAlto);
    cmdTerminar = ui::Boton(this, "cmdTerminar", QStringLiteral("Terminar"), 5520, kBotArriba, kBotAncho, kBotAlto);
    cmdCancelar = ui::Boton(this, "cmdCancelar", QStringLiteral("Cancelar"), kAnchoVentana - 120 - kBotAncho,
                            kBotArriba, kBotAncho, kBotAlto);
    for (QPushButton* b : {cmdAyuda, cmdAnterior, cmdSiguiente, cmdTerminar, cmdCancelar}) b->setAutoDefault(false);
    cmdSiguiente->setDefault(true);
    cmdAnterior->setEnabled(false);
    cmdTerminar->hide();
    setFixedSize(ui::Px(kAnchoVentana), ui::Px(kAltoVentana));

    connect(cmbProvincias, &QComboBox::activated, this, [this] { cmbProvincias_Click(); });
    connect(cmbTerminos, &QComboBox::activated, this, [this] { cmbTerminos_Click(); });
    connect(cmdAtras, &QPushButton::clicked, this, [this] { cmdAtras_Click(); });
    connect(cmdAvance, &QPushButton::clicked, this, [this] { cmdAvance_Click(); });
    connect(txtAnio, &QLineEdit::textChanged, this, [this] { txtAnio_Change(); });
    connect(cmdSiguiente, &QPushButton::clicked, this, [this] { cmdSiguiente_Click(); });
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { cmdAnterior_Click(); });
    connect(cmdTerminar, &QPushButton::clicked, this, [this] { cmdTerminar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    connect(cmdAyuda, &QPushButton::clicked, this, [this] { cmdAyuda_Click(); });
}

int frmNueva::Mostrar(QString& Provin, QString& CodProvin, QString& Termin, QString& CodTermin, int& Anio,
                      QString& Parcel, QString& Identif, QString& CodParc, int& Mode, QString& DevCodTCat)
{
    resultado_ = 0;
    nomProvincia_ = Provin;
    codProvincia_ = CodProvin;
    nomTermino_ = Termin;
    codTermino_ = CodTermin;
    parcela_ = Parcel;
    identificacion_ = Identif;
    codParcela_ = CodParc;
    modo_ = Mode;
    termCatastral_ = Mode == 2 ? DevCodTCat : QString();
    Form_Load();
    ui::Ejecuta(*this);
    if (resultado_ != 1) return 0;
    Provin = nomProvincia_;
    CodProvin = codProvincia_;
    Termin = nomTermino_;
    CodTermin = codTermino_;
    Anio = campania_;
    Parcel = parcela_;
    Identif = identificacion_;
    CodParc = codParcela_;
    Mode = modo_;
    DevCodTCat = termCatastral_;
    return 1;
}

void frmNueva::Form_Load()
{
    lblCampAzucar->setVisible(EsRemolacha());
    if (!mdlVariables::gTxtCampania.isEmpty()) lblAnio->setText(mdlVariables::gTxtCampania);
    paso_ = 2;
    SinError([&] {
        const QPixmap imagen = mdlRecursos::Imagen(gCultivo + "F");
        if (!imagen.isNull())
            Image1->setPixmap(imagen.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    });
    PonCampania(mdlCampania::CampaniaActual());
    if (modo_ == 2) {
        txtIdentificacion->setText(identificacion_);
        txtCodigo->setText(codParcela_);
    }
    if (modo_ != 2) modo_ = 1;
    {
        ui::PunteroEspera espera;
        PreparaPaso();
    }
    fraPaso[3]->hide();
    fraPaso[2]->show();
    cmdAnterior->setEnabled(false);
}

// The data page for the mode: its headings, the lists it offers and what may be changed.
void frmNueva::PreparaPaso()
{
    const bool nueva = modo_ == 1;
    {
        const QSignalBlocker bloqueo(cmbProvincias);
        cmbProvincias->clear();
        try {
            if (BDat) {
                if (nueva)
                    mdlLeeCombos::LeeProvincias(*BDat, cmbProvincias, false);
                else
                    mdlLeeCombos::LeeProvinciasParcelas(*BDat, cmbProvincias, 0, false, false, 0);
            }
        } catch (const ErrorBD& e) {
            ui::MsgBox(e.descripcion);
        }
    }
    if (nueva) {
        Label2[1]->setText(QStringLiteral("Campaña para Parcela nueva. (no registrada para otras campañas)"));
        Label2[2]->setText(mdlStdModulo::LeeLiteral("PARNEW04"));
        txtIdentificacion->clear();
        txtCodigo->clear();
        codParcela_.clear();
        termCatastral_.clear();
    } else {
        Label2[1]->setText(QStringLiteral("Nueva campaña para Parcela ya registrada."));
        Label2[2]->setText(mdlStdModulo::LeeLiteral("PARNEW05"));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{cmbProvincias, cmbTerminos, txtIdentificacion, txtCodigo})
        w->setEnabled(nueva);
    mdlStdModulo::BuscaEnLista(true, cmbProvincias, nomProvincia_, 0);
    mdlStdModulo::BuscaEnLista(true, cmbTerminos, nomTermino_, 0);
}

void frmNueva::cmbProvincias_Click()
{
    const int k = cmbProvincias->currentIndex();
    if (k < 0) return;
    codProvincia_ = mdlStdModulo::RellenaCeros(cmbProvincias->itemData(k).toInt(), 2);
    nomProvincia_ = cmbProvincias->itemText(k);
    QApplication::processEvents();
    {
        const QSignalBlocker bloqueo(cmbTerminos);
        cmbTerminos->clear();
        try {
            if (BDat) {
                if (modo_ == 1)
                    mdlLeeCombos::LeeTerminos(*BDat, cmbTerminos, codProvincia_, false);
                else
                    mdlLeeCombos::LeeTerminosParcelas(*BDat, cmbTerminos, codProvincia_, 0, "NUNCA", false, 0);
            }
        } catch (const ErrorBD& e) {
            ui::MsgBox(e.descripcion);
        }
        mdlLeeCombos::OrdenaPorNombre(cmbTerminos);
    }
    mdlStdModulo::BuscaEnLista(true, cmbTerminos, nomTermino_, 0);
}

void frmNueva::cmbTerminos_Click()
{
    const int k = cmbTerminos->currentIndex();
    if (k < 0) return;
    codTermino_ = mdlStdModulo::RellenaCeros(cmbTerminos->itemData(k).toInt(), 3);
}

void frmNueva::PonCampania(int anio)
{
    campania_ = anio;
    txtAnio->setText(mdlCampania::NombreCampania(QString::number(anio)));
}

void frmNueva::cmdAtras_Click()
{
    if (campania_ > kAnioMin) PonCampania(campania_ - 1);
}

void frmNueva::cmdAvance_Click()
{
    if (campania_ < kAnioMax) PonCampania(campania_ + 1);
}

void frmNueva::txtAnio_Change()
{
    if (EsRemolacha())
        lblCampAzucar->setText("Campaña azucarera: " + mdlCampania::NombreCampania(QString::number(campania_ + 1)));
}

bool frmNueva::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtCodigo) {
        if (e->type() == QEvent::FocusIn) {
            txtCodigo_GotFocus();
            return false;
        }
        if (e->type() == QEvent::MouseButtonPress) {
            txtCodigo_Click();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void frmNueva::txtCodigo_GotFocus()
{
    SinError([&] { cmdSiguiente->setFocus(); });
    txtCodigo_Click();
}

void frmNueva::txtCodigo_Click()
{
    if (codigoAbierto_ || modo_ == 2 || !txtCodigo->isEnabled()) return;
    codigoAbierto_ = true;
    QString devCodTerm;
    QString devCodTCat = termCatastral_;
    QString codigo;
    {
        frmCodigo dialogo(this);
        dialogo.BDc = BDat;
        codigo = dialogo.Mostrar(1, QString(), QVariant(), QString(), codTermino_, QString(), devCodTerm, devCodTCat);
    }
    codigoAbierto_ = false;
    if (!codigo.isEmpty()) {
        codParcela_ = codigo;
        termCatastral_ = devCodTCat;
        txtCodigo->setText(codigo);
    }
    SinError([&] { cmdSiguiente->setFocus(); });
}

int frmNueva::CompruebaPaso()
{
    if (modo_ == 1) {
        if (cmbProvincias->currentIndex() < 0) {
            ui::MsgBox(QStringLiteral("No hay provincia seleccionado"), ui::vbExclamation);
            return 0;
        }
        if (cmbTerminos->currentIndex() < 0) {
            ui::MsgBox(QStringLiteral("No hay término seleccionado"), ui::vbExclamation);
            return 0;
        }
        if (txtIdentificacion->text().trimmed().isEmpty()) {
            ui::MsgBox(mdlStdModulo::LeeLiteral("PARNEW06"), ui::vbExclamation);
            SinError([&] { txtIdentificacion->setFocus(); });
            return 0;
        }
        if (txtCodigo->text().isEmpty()) {
            ui::MsgBox(mdlStdModulo::LeeLiteral("PARNEW07"), ui::vbExclamation);
            return 0;
        }
    }
    lblNprovin->setText(nomProvincia_);
    nomTermino_ = cmbTerminos->currentText();
    lblNtermin->setText(nomTermino_);
    lblNanio->setText(mdlCampania::NombreCampania(QString::number(campania_)));
    identificacion_ = txtIdentificacion->text().trimmed();
    lblNIdent->setText(identificacion_);
    lblNCodigo->setText(codParcela_);
    if (!BDat) return 0;
    try {
        return mdlParcelas::CompruebaCodigo(*BDat, codProvincia_, termCatastral_, campania_, codParcela_, modo_,
                                            QStringLiteral("NUEVA"), QString());
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
        return 0;
    }
}

void frmNueva::cmdSiguiente_Click()
{
    if (CompruebaPaso() <= 0) return;
    fraPaso[3]->show();
    fraPaso[2]->hide();
    cmdSiguiente->setEnabled(false);
    cmdTerminar->show();
    cmdSiguiente->setDefault(false);
    cmdTerminar->setDefault(true);
    cmdAnterior->setEnabled(true);
    paso_ = 3;
}

void frmNueva::cmdAnterior_Click()
{
    fraPaso[3]->hide();
    fraPaso[2]->show();
    cmdSiguiente->setEnabled(true);
    cmdTerminar->setDefault(false);
    cmdSiguiente->setDefault(true);
    cmdTerminar->hide();
    cmdAnterior->setEnabled(false);
    paso_ = 2;
}

void frmNueva::cmdTerminar_Click()
{
    resultado_ = 1;
    QApplication::processEvents();
    accept();
}

void frmNueva::cmdCancelar_Click()
{
    resultado_ = 0;
    QDialog::reject();
}

void frmNueva::reject()
{
    // Esc: the cancel button
    cmdCancelar_Click();
}

void frmNueva::closeEvent(QCloseEvent* e)
{
    QApplication::processEvents();
    QDialog::closeEvent(e);
}

void frmNueva::cmdAyuda_Click()
{
    const long tema = paso_ == 2 ? 1100 + modo_ : 1100;
    mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + "/ULVERA.CHM", mdlStdModulo::AyudaContexto, tema);
}
