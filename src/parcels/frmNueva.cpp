/*
 * Walks the user through two pages, data and confirmation, and hands the choice back to the
 * caller. Mostrar copies its arguments into members, Form_Load and PreparaPaso fill the data page
 * for the mode, and the handlers keep the members in step with the lists. cmdSiguiente_Click shows
 * the confirmation page once CompruebaPaso returns a positive result. Mostrar copies the members
 * back when cmdTerminar_Click has set resultado_ to 1, so the arguments stay untouched until then.
 * The parcel code is typed in frmCodigo, which opens when its read-only box gets the focus or a
 * click.
 */
#include "parcels/frmNueva.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "lists/mdlLeeCombos.h"
#include "parcels/frmCodigo.h"
#include "parcels/mdlParcelas.h"
#include "startup/mdlRecursos.h"
#include "core/ui/TeclasVentana.h"

using mdlVariables::gCultivo;

namespace {

// The picture on the left is as wide as it was drawn (twips); the pages' data rows are captions
// and controls.
constexpr int kImagenAncho = 2160, kImagenAlto = 3960;
constexpr int kPaginaAncho = 5700, kCtlAncho = 3420;

// Both ends can be reached: cmdAtras_Click steps down while the year is above 1901, so 1902 goes
// to 1901 and 1901 stays where it is.
constexpr int kAnioMin = 1901, kAnioMax = 9999;

bool EsRemolacha() { return gCultivo == QLatin1String("Remolacha"); }

// Returns the label it was given, so that a call can wrap the expression that creates it.
QLabel* NegritaNueva(QLabel* l)
{
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A value of the confirmation page: sunken, bordered, one line.
QLabel* Valor(const QString& nombre)
{
    auto* l = ui::Nombrado<QLabel>(nombre);
    l->setMinimumWidth(ui::Px(kCtlAncho));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    // The Window colour is painted when the label fills its own background. Below, that colour
    // becomes the palette's Base, the one input boxes use, so the value looks like a filled-in
    // box.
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

    using ui::Nombrado;
    Image1 = Nombrado<QLabel>("Image1");
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFixedSize(ui::Px(kImagenAncho), ui::Px(kImagenAlto));   // the picture is scaled to it

    // the two pages, one at a time beside the picture
    fraPaso = {nullptr, nullptr, Nombrado<QFrame>("fraPaso_2"), Nombrado<QFrame>("fraPaso_3")};
    // fraPaso is indexed by the step number kept in paso_, so entries 0 and 1 stay null and must
    // not be dereferenced.
    pilaPasos_ = Nombrado<QStackedWidget>("pilaPasos");
    pilaPasos_->addWidget(fraPaso[2]);
    pilaPasos_->addWidget(fraPaso[3]);
    auto texto = [](const QString& nombre, const QString& t) {
        auto* l = Nombrado<QLabel>(nombre, t);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setMinimumWidth(ui::Px(kPaginaAncho));   // it wraps at the page's width
        return l;
    };

    // data page
    Label2.assign(4, nullptr);
    Label2[1] = NegritaNueva(texto("Label2_1", QString()));
    Label2[2] = texto("Label2_2", QString());
    lblProvincia = Nombrado<QLabel>("lblProvincia", QStringLiteral("Provincia: "));
    cmbProvincias = Nombrado<QComboBox>("cmbProvincias");
    lblTermino = Nombrado<QLabel>("lblTermino", QStringLiteral("Municipio: "));
    cmbTerminos = Nombrado<QComboBox>("cmbTerminos");
    for (QComboBox* c : {cmbProvincias, cmbTerminos}) {
        c->setMinimumWidth(ui::Px(kCtlAncho));
        c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    fraAnio = Nombrado<QFrame>("fraAño");
    lblAnio = Nombrado<QLabel>("lblAño", QStringLiteral("Campaña de cultivo:"));
    cmdAtras = Nombrado<QPushButton>("cmdAtras", QStringLiteral("<"));
    cmdAtras->setToolTip(QStringLiteral("Campaña anterior"));
    txtAnio = Nombrado<QLineEdit>("txtAño");
    // Typing is barred because campania_ is the real value and this text is just its name:
    // PonCampania changes both together.
    txtAnio->setReadOnly(true);
    txtAnio->setAlignment(Qt::AlignCenter);
    {
        QFont f = txtAnio->font();
        f.setPointSizeF(f.pointSizeF() * 1.25);
        f.setBold(true);
        txtAnio->setFont(f);
    }
    txtAnio->setFocusPolicy(Qt::NoFocus);
    txtAnio->setFixedWidth(ui::Px(1500));
    cmdAvance = Nombrado<QPushButton>("cmdAvance", QStringLiteral(">"));
    cmdAvance->setToolTip(QStringLiteral("Campaña siguiente"));
    for (QPushButton* b : {cmdAtras, cmdAvance}) {
        // Push buttons in a QDialog are auto-default, so without this Enter would press the one
        // holding the focus instead of the window's default button. The bottom row is treated
        // alike.
        b->setAutoDefault(false);
        b->setFixedWidth(ui::Px(375) + 8);
    }
    auto* anio = new QHBoxLayout(fraAnio);
    anio->setContentsMargins(0, 0, 0, 0);
    anio->addWidget(cmdAtras);
    anio->addWidget(txtAnio);
    anio->addWidget(cmdAvance);
    anio->addStretch();

    lblCampAzucar = NegritaNueva(Nombrado<QLabel>("lblCampAzucar"));
    lblCampAzucar->setAutoFillBackground(true);
    {
        QPalette p = lblCampAzucar->palette();
        p.setColor(QPalette::WindowText, ui::ColorQt(0x0000C0));
        p.setColor(QPalette::Window, p.color(QPalette::HighlightedText));
        lblCampAzucar->setPalette(p);
    }
    lblCampAzucar->hide();

    lblIdentif = Nombrado<QLabel>("lblIdentif", QStringLiteral("Identificación Parcela:"));
    txtIdentificacion = Nombrado<QLineEdit>("txtIdentificacion");
    ui::LimitaTecleo(txtIdentificacion, 20);
    lblClave = Nombrado<QLabel>("lblClave", QStringLiteral("Código Parcela:"));
    txtCodigo = Nombrado<QLineEdit>("txtCodigo");
    txtCodigo->setReadOnly(true);
    txtCodigo->setFixedWidth(ui::Px(2700));
    ui::LimitaTecleo(txtCodigo, 18);
    // the box acts as a button: reached by Tab or clicked, it opens the code dialog
    txtCodigo->setFocusPolicy(Qt::TabFocus);
    txtCodigo->setCursor(Qt::PointingHandCursor);
    txtCodigo->setToolTip(QStringLiteral("Pulse para introducir el código de la parcela"));
    // The box has no signal for gaining the focus or being pressed, so eventFilter watches for
    // both and turns them into the code dialog.
    txtCodigo->installEventFilter(this);

    auto* p2 = new QGridLayout(fraPaso[2]);
    p2->setContentsMargins(0, 0, 0, 0);
    p2->addWidget(Label2[1], 0, 0, 1, 2);
    p2->addWidget(Label2[2], 1, 0, 1, 2);
    p2->setRowMinimumHeight(2, ui::Px(120));
    p2->addWidget(lblProvincia, 3, 0);
    p2->addWidget(cmbProvincias, 3, 1);
    p2->addWidget(lblTermino, 4, 0);
    p2->addWidget(cmbTerminos, 4, 1);
    p2->addWidget(lblAnio, 5, 0);
    p2->addWidget(fraAnio, 5, 1);
    p2->addWidget(lblCampAzucar, 6, 1);
    p2->addWidget(lblIdentif, 7, 0);
    p2->addWidget(txtIdentificacion, 7, 1);
    p2->addWidget(lblClave, 8, 0);
    p2->addWidget(txtCodigo, 8, 1, Qt::AlignLeft);
    p2->setColumnStretch(1, 1);
    // Row 9 lies below the last control and takes the spare height, which keeps the rows above it
    // together.
    p2->setRowStretch(9, 1);

    // confirmation page
    Label2[3] = texto("Label2_3", QStringLiteral("Se va a registrar la Parcela para la campaña abajo indicada ..."));
    Label8 = Nombrado<QLabel>("Label8", QStringLiteral("Provincia: "));
    lblNprovin = Valor("lblNprovin");
    Label7 = Nombrado<QLabel>("Label7", QStringLiteral("Municipio: "));
    lblNtermin = Valor("lblNtermin");
    Label3 = Nombrado<QLabel>("Label3", QStringLiteral("Campaña:"));
    lblNanio = Valor("lblNaño");
    Label5 = Nombrado<QLabel>("Label5", QStringLiteral("Identificación Parcela"));
    lblNIdent = Valor("lblNIdent");
    Label4 = Nombrado<QLabel>("Label4", QStringLiteral("Código Parcela:"));
    lblNCodigo = Valor("lblNCodigo");
    Label2[0] = Nombrado<QLabel>("Label2_0", QStringLiteral("Si es correcto, haga clic en Terminar."));
    auto* p3 = new QGridLayout(fraPaso[3]);
    p3->setContentsMargins(0, 0, 0, 0);
    p3->addWidget(Label2[3], 0, 0, 1, 2);
    p3->setRowMinimumHeight(1, ui::Px(120));
    const std::pair<QLabel*, QLabel*> filas[] = {
        {Label8, lblNprovin}, {Label7, lblNtermin}, {Label3, lblNanio}, {Label5, lblNIdent}, {Label4, lblNCodigo}};
    // Rows 0 and 1 hold the heading and a gap. The five pairs fill rows 2 to 6, row 7 is another
    // gap, the closing text goes in row 8 and row 9 takes the spare height.
    int fila = 2;
    for (const auto& [rotulo, valor] : filas) {
        p3->addWidget(rotulo, fila, 0);
        p3->addWidget(valor, fila++, 1);
    }
    p3->setRowMinimumHeight(fila++, ui::Px(240));
    p3->addWidget(Label2[0], fila++, 0, 1, 2);
    p3->setColumnStretch(1, 1);
    p3->setRowStretch(fila, 1);

    // an etched separator above the buttons
    Line1 = Nombrado<QFrame>("Line1");
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Line2 = Nombrado<QFrame>("Line2");
    Line2->setFrameShape(QFrame::HLine);
    Line2->setFrameShadow(QFrame::Plain);
    Line2->hide();   // the sunken line already draws both edges of the etching

    cmdAyuda = Nombrado<QPushButton>("cmdAyuda", QStringLiteral("Ayuda"));
    cmdAnterior = Nombrado<QPushButton>("cmdAnterior", QStringLiteral("< &Atrás"));
    cmdSiguiente = Nombrado<QPushButton>("cmdSiguiente", QStringLiteral("Siguiente >"));
    cmdTerminar = Nombrado<QPushButton>("cmdTerminar", QStringLiteral("Terminar"));
    cmdCancelar = Nombrado<QPushButton>("cmdCancelar", QStringLiteral("Cancelar"));
    for (QPushButton* b : {cmdAyuda, cmdAnterior, cmdSiguiente, cmdTerminar, cmdCancelar}) b->setAutoDefault(false);
    cmdAnterior->setEnabled(false);
    cmdTerminar->hide();

    auto* capa = new QVBoxLayout(this);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addWidget(Image1);
    cuerpo->addWidget(pilaPasos_, 1);
    capa->addLayout(cuerpo, 1);
    capa->addWidget(Line1);
    capa->addWidget(Line2);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdAyuda);
    botones->addStretch();
    for (QPushButton* b : {cmdAnterior, cmdSiguiente, cmdTerminar}) botones->addWidget(b);
    botones->addSpacing(ui::Px(240));
    botones->addWidget(cmdCancelar);
    capa->addLayout(botones);
    // The window follows the layout's size hint and the user cannot resize it.
    capa->setSizeConstraint(QLayout::SetFixedSize);

    // activated is emitted when the user picks an item, even the current one again, and not when
    // code changes the index. Filling or searching the lists therefore does not reach the two
    // handlers through these connections.
    connect(cmbProvincias, &QComboBox::activated, this, [this] { cmbProvincias_Click(); });
    connect(cmbTerminos, &QComboBox::activated, this, [this] { cmbTerminos_Click(); });
    connect(cmdAtras, &QPushButton::clicked, this, [this] { cmdAtras_Click(); });
    connect(cmdAvance, &QPushButton::clicked, this, [this] { cmdAvance_Click(); });
    connect(txtAnio, &QLineEdit::textChanged, this, [this] { txtAnio_Change(); });
    connect(cmdSiguiente, &QPushButton::clicked, this, [this] { cmdSiguiente_Click(); });
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { cmdAnterior_Click(); });
    connect(cmdTerminar, &QPushButton::clicked, this, [this] { cmdTerminar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    // "Siguiente >" is the default button until the last step, where "Terminar" is
    ui::TeclasDeVentana(this, cmdSiguiente, cmdCancelar);
    connect(cmdAyuda, &QPushButton::clicked, this, [this] { cmdAyuda_Click(); });
}

// The wizard works on member copies, so leaving at the early return needs no restoring. Anio is
// written but not read, since Form_Load sets the campaign itself, and Parcel passes through
// unchanged.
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
    // The cadastral municipality belongs to an existing code, so it is taken over in mode 2 alone;
    // a new parcel starts without one.
    termCatastral_ = Mode == 2 ? DevCodTCat : QString();
    Form_Load();
    ui::AplicaDisposicion(this);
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

// Needs modo_ and the copied names in place, so Mostrar calls it after storing them and before the
// window runs.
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
    // Mode 0 becomes 1 here. It has to happen before PreparaPaso, which tests for exactly 1, and
    // it is also the value Mostrar hands back.
    if (modo_ != 2) modo_ = 1;
    {
        ui::PunteroEspera espera;
        PreparaPaso();
    }
    pilaPasos_->setCurrentWidget(fraPaso[2]);
    cmdAnterior->setEnabled(false);
}

// The data page for the mode: its headings, the lists it offers and what may be changed.
void frmNueva::PreparaPaso()
{
    const bool nueva = modo_ == 1;
    {
        // Emptying and filling the list changes its current index; the blocker keeps those passing
        // states from being signalled. It ends with the block, before BuscaEnLista looks for the
        // province.
        const QSignalBlocker bloqueo(cmbProvincias);
        cmbProvincias->clear();
        try {
            // A new parcel can go in the provinces LeeProvincias lists, while a registered one is
            // looked up through LeeProvinciasParcelas. Without a database the list stays empty,
            // and in mode 1 CompruebaPaso stops at its first check.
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
        // The code, its cadastral municipality and the two boxes are emptied together, so nothing
        // given by the caller or left from an earlier run is taken as the new parcel's data.
        txtIdentificacion->clear();
        txtCodigo->clear();
        codParcela_.clear();
        termCatastral_.clear();
    } else {
        Label2[1]->setText(QStringLiteral("Nueva campaña para Parcela ya registrada."));
        Label2[2]->setText(mdlStdModulo::LeeLiteral("PARNEW05"));
    }
    // In mode 2 the parcel is fixed and these four are locked. The campaign buttons are not in the
    // list, as the campaign can be changed in both modes.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbProvincias, cmbTerminos, txtIdentificacion, txtCodigo})
        w->setEnabled(nueva);
    // The province goes first because the list of municipalities is filled from it.
    mdlStdModulo::BuscaEnLista(true, cmbProvincias, nomProvincia_, 0);
    mdlStdModulo::BuscaEnLista(true, cmbTerminos, nomTermino_, 0);
}

void frmNueva::cmbProvincias_Click()
{
    const int k = cmbProvincias->currentIndex();
    if (k < 0) return;
    // The numeric item data becomes a code of fixed width: 5 gives "05" here, and a municipality 7
    // gives "007" in cmbTerminos_Click.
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
        // Sorting comes before the search below, so that the position found still holds
        // afterwards.
        mdlLeeCombos::OrdenaPorNombre(cmbTerminos);
    }
    // nomTermino_ is the name received by Mostrar or stored by the last CompruebaPaso; picking a
    // municipality in the list does not update it.
    mdlStdModulo::BuscaEnLista(true, cmbTerminos, nomTermino_, 0);
}

void frmNueva::cmbTerminos_Click()
{
    const int k = cmbTerminos->currentIndex();
    if (k < 0) return;
    codTermino_ = mdlStdModulo::RellenaCeros(cmbTerminos->itemData(k).toInt(), 3);
    // A land-register code carries the cadastral municipality it was built in: in another
    // municipality it would be checked in one and stored in the other, so it is asked for again.
    if (modo_ == 1 && !termCatastral_.isEmpty() &&
        (termCatastral_ != codTermino_ || provinciaCodigo_ != codProvincia_)) {
        // The box and both members go together, since CompruebaPaso tests the box but passes on
        // the members. A code built in "014" is dropped when "021" is picked, and also when "014"
        // of another province is; a free code, with no cadastral municipality, is kept.
        codParcela_.clear();
        termCatastral_.clear();
        txtCodigo->clear();
    }
}

void frmNueva::PonCampania(int anio)
{
    // Must be set before the text: setText calls txtAnio_Change at once, and that reads campania_.
    // For 2010 the beet label then names campaign 2011.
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
        // The focus event goes on to the box after the handler, while the mouse press below is
        // swallowed so that the line edit does not act on it.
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
    // The focus leaves the box before the dialog opens. Otherwise the box would get it back when
    // the dialog closes, and that would open the dialog again.
    SinError([&] { cmdSiguiente->setFocus(); });
    txtCodigo_Click();
}

void frmNueva::txtCodigo_Click()
{
    // The flag stops a second dialog while one is open. The mode and enabled tests are made here
    // because the handler can also be called directly.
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
    // An empty code means the dialog was cancelled, and the code entered before stays valid.
    if (!codigo.isEmpty()) {
        codParcela_ = codigo;
        termCatastral_ = devCodTCat;
        // Kept with the code so that cmbTerminos_Click can tell the same municipality number in
        // another province.
        provinciaCodigo_ = codProvincia_;
        txtCodigo->setText(codigo);
    }
    SinError([&] { cmdSiguiente->setFocus(); });
}

int frmNueva::CompruebaPaso()
{
    // The checks follow the page from top to bottom and stop at the first gap. Mode 2 skips them,
    // its fields being locked.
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
    // cmbTerminos_Click stores just the code, so the name is taken from the list here for the
    // confirmation page and for Mostrar to return.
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
    // Both 0 and -1 keep the user on the data page.
    if (CompruebaPaso() <= 0) return;
    pilaPasos_->setCurrentWidget(fraPaso[3]);
    cmdSiguiente->setEnabled(false);
    cmdTerminar->show();
    ui::TeclasDeVentana(this, cmdTerminar, cmdCancelar);
    cmdAnterior->setEnabled(true);
    paso_ = 3;
}

void frmNueva::cmdAnterior_Click()
{
    // Only the page and the buttons change; the data entered stays in its controls and is checked
    // again on the next "Siguiente >".
    pilaPasos_->setCurrentWidget(fraPaso[2]);
    cmdSiguiente->setEnabled(true);
    ui::TeclasDeVentana(this, cmdSiguiente, cmdCancelar);
    cmdTerminar->hide();
    cmdAnterior->setEnabled(false);
    paso_ = 2;
}

void frmNueva::cmdTerminar_Click()
{
    // Mostrar decides by this value and not by the dialog's own result, so it has to be set before
    // the window closes.
    resultado_ = 1;
    QApplication::processEvents();
    accept();
}

void frmNueva::cmdCancelar_Click()
{
    resultado_ = 0;
    // The base class is called by name: plain reject() is overridden below to call this handler,
    // and the two would call each other without end.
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
    // For a visible dialog QDialog answers a close request by calling reject(), so it ends as
    // "Cancelar" does.
    QDialog::closeEvent(e);
}

void frmNueva::cmdAyuda_Click()
{
    // The data page has a topic for each mode, 1101 for a new parcel and 1102 for a new campaign;
    // the confirmation page uses 1100.
    const long tema = paso_ == 2 ? 1100 + modo_ : 1100;
    mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + "/ULVERA.CHM", mdlStdModulo::AyudaContexto, tema);
}
