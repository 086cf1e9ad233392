/*
 * Shows one agricultural parcel and lets the user enter or change the enclosure reference and
 * surfaces that go with it. Mostrar copies the caller's enclosure into recinto_, Form_Load fills
 * the boxes from that copy, and cmdAceptar_Click checks them and writes them back before Mostrar
 * hands the copy to the caller. Province and municipality are picked by name, and their handlers
 * keep the matching codes in codProvincia_ and codTermino_, which is what gets stored. The
 * municipality list depends on the province, so the province has to be chosen first.
 */
#include "parcels/frmRefParcSIG.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/BDatos.h"
#include "core/ValorTecleado.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlStdModulo.h"
#include "core/mdlTeclaDecimal.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Prompts.h"
#include "lists/ControlLista.h"
#include "lists/mdlLeeCombos.h"
#include "core/ui/TeclasVentana.h"

namespace {

// Sets both palette roles because line edits paint their field with Base while combo boxes usually
// take Button, so one helper serves both kinds of box. The palette is copied, changed and set
// back, which leaves its other colours as they were.
void Fondo(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}


// A number typed into an area box; 0 when the box holds no number.
float Area(const QLineEdit* caja)
{
    // Blanks around the number are dropped first, so a box holding only spaces counts as empty and
    // gives 0.
    const QString t = caja->text().trimmed();
    if (t.isEmpty() || !mdlValores::IsNumeric(t)) return 0.0f;
    return float(mdlValores::ANumero(t));
}

}  // namespace

frmRefParcSIG::frmRefParcSIG(QWidget* parent) : QDialog(parent)
{
    ui::AbreCentrada(this);   // on the screen's middle each time it opens
    using ui::Nombrado;
    setObjectName("frmRefParcSIG");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(QString());

    auto etiqueta = [](const char* nombre, const QString& texto) {
        return Nombrado<QLabel>(QString::fromLatin1(nombre), texto);
    };
    // Boxed label for the parcel's data, which the user reads but can't edit; the width is a
    // minimum, so a longer text can still widen it.
    auto valor = [](const char* nombre, int ancho) {
        auto* l = Nombrado<QLabel>(QString::fromLatin1(nombre));
        l->setFrameShape(QFrame::Box);
        l->setFrameShadow(QFrame::Plain);
        l->setAutoFillBackground(true);
        l->setMinimumWidth(ui::Px(ancho));
        return l;
    };
    fraParcela = Nombrado<QGroupBox>("fraParcela", QStringLiteral(" PARCELA AGRÍCOLA "));
    Label1 = etiqueta("Label1", QStringLiteral("Identificación:"));
    lblNomParc = valor("lblNomParc", 3225);
    Label2 = etiqueta("Label2", QStringLiteral("Código:"));
    lblCodParc = valor("lblCodParc", 2700);   // a whole vegetables code
    Label3 = etiqueta("Label3", QStringLiteral("Campaña:"));
    lblCampania = valor("lblCampania", 1200);
    auto* parcela = new QGridLayout(fraParcela);
    parcela->addWidget(Label1, 0, 0);
    parcela->addWidget(lblNomParc, 1, 0);
    parcela->addWidget(Label2, 0, 1);
    parcela->addWidget(lblCodParc, 1, 1);
    parcela->addWidget(Label3, 0, 2);
    parcela->addWidget(lblCampania, 1, 2);
    parcela->setColumnStretch(0, 1);

    fraRecinto = Nombrado<QGroupBox>("fraRecinto", QStringLiteral("Recinto"));
    lblProvincia = etiqueta("lblProvincia", QStringLiteral("Provincia: "));
    cmbProvincias = Nombrado<QComboBox>("cmbProvincias");
    cmbProvincias->setMinimumWidth(ui::Px(1935));
    Fondo(cmbProvincias, QColor(255, 192, 192));
    lblTermino = etiqueta("lblTermino", QStringLiteral("Municipio: "));
    cmbTerminos = Nombrado<QComboBox>("cmbTerminos");
    cmbTerminos->setMinimumWidth(ui::Px(3060));
    Fondo(cmbTerminos, QColor(255, 224, 192));

    // Slot 0 is a filler, so that indexes 1 to 3 match those of txtCodParc and the loops can use
    // one index for a box and its label.
    lblCodP = {nullptr, etiqueta("lblCodP_1", QStringLiteral("Polígono: ")),
               etiqueta("lblCodP_2", QStringLiteral("Parcela: ")), etiqueta("lblCodP_3", QStringLiteral("Recinto: "))};
    Label10 = etiqueta("Label10", QStringLiteral("Subrecinto (*): "));
    // Longest text for each box, by its index. The first three agree with the widths
    // cmdAceptar_Click pads to: 3, 5 and 2 digits.
    const int largo[5] = {0, 3, 5, 2, 2};
    // Starts with the filler at 0; the loop then appends in order, so box i lands at index i.
    txtCodParc = {nullptr};
    for (int i = 1; i <= 4; ++i) {
        auto* t = Nombrado<QLineEdit>(QString("txtCodParc_%1").arg(i));
        t->setFixedWidth(ui::Px(1065));
        ui::LimitaTecleo(t, largo[i]);
        Fondo(t, QColor(255, 255, 192));
        t->installEventFilter(this);
        txtCodParc.push_back(t);
    }
    Label5 = etiqueta("Label5", QStringLiteral("Superficie:                                              "));
    {
        QFont f = Label5->font();
        f.setUnderline(true);
        Label5->setFont(f);
    }
    Label8 = etiqueta("Label8", QStringLiteral("Total del recinto:"));
    txtSupT = Nombrado<QLineEdit>("txtSupT");
    Fondo(txtSupT, QColor(128, 255, 128));
    Label9 = etiqueta("Label9", QStringLiteral("Cultivada en recinto:"));
    txtSupPI = Nombrado<QLineEdit>("txtSupPI");
    Fondo(txtSupPI, QColor(192, 255, 192));
    for (QLineEdit* t : {txtSupT, txtSupPI}) {
        t->setFixedWidth(ui::Px(1065));
        ui::LimitaTecleo(t, 10);
        t->installEventFilter(this);
    }
    lblHa = etiqueta("lblHa", QString());
    Label11 = etiqueta("Label11", QStringLiteral("(1) Para indicar fracciones de recinto."));

    auto* recinto = new QGridLayout(fraRecinto);
    recinto->addWidget(lblProvincia, 0, 0, 1, 2);
    recinto->addWidget(cmbProvincias, 1, 0, 1, 2);
    recinto->addWidget(lblTermino, 0, 2, 1, 3);
    recinto->addWidget(cmbTerminos, 1, 2, 1, 3);
    recinto->setRowMinimumHeight(2, ui::Px(300));
    for (int i = 1; i <= 4; ++i) {
        // The fourth box takes Label10 as its heading because lblCodP ends at index 3.
        recinto->addWidget(i <= 3 ? lblCodP[size_t(i)] : Label10, 3, i - 1);
        recinto->addWidget(txtCodParc[size_t(i)], 4, i - 1, Qt::AlignLeft);
    }
    recinto->setRowMinimumHeight(5, ui::Px(300));
    recinto->addWidget(Label5, 6, 0, 1, 5);
    recinto->addWidget(Label8, 7, 0);
    recinto->addWidget(txtSupT, 8, 0, Qt::AlignLeft);
    recinto->addWidget(Label9, 7, 1, 1, 2);
    auto* cultivada = new QHBoxLayout;
    cultivada->addWidget(txtSupPI);
    cultivada->addWidget(lblHa);
    cultivada->addStretch();
    recinto->addLayout(cultivada, 8, 1, 1, 3);
    recinto->setRowStretch(9, 1);
    recinto->addWidget(Label11, 10, 0, 1, 5);
    recinto->setColumnStretch(4, 1);

    cmdAceptar = Nombrado<QPushButton>("cmdAceptar", QStringLiteral("Aceptar"));
    cmdCancelar = Nombrado<QPushButton>("cmdCancelar", QStringLiteral("Cancelar"));

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(fraParcela);
    capa->addWidget(fraRecinto);
    capa->addLayout(ui::FilaBotones({cmdAceptar, cmdCancelar}));
    // Ties the window to the layout's preferred size: the user can't resize it, and it follows
    // when a label's text changes.
    capa->setSizeConstraint(QLayout::SetFixedSize);

    // This signal comes for changes made by code as well as by the user, which Form_Load relies
    // on, but not when the index set is already the current one.
    connect(cmbProvincias, &QComboBox::currentIndexChanged, this, [this] { cmbProvincias_Click(); });
    connect(cmbTerminos, &QComboBox::currentIndexChanged, this, [this] { cmbTerminos_Click(); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    ui::TeclasDeVentana(this, cmdAceptar, cmdCancelar);
    // each number box's datum, installed once: its keys and the check on accepting read it
    for (QLineEdit* caja : {txtCodParc[1], txtCodParc[2], txtCodParc[3], txtSupT, txtSupPI})
        ValorTecleado::Instala(caja, DatoCaja(caja));
}

// Returns 1 when the user accepted, with Recinto updated, and 0 otherwise, with Recinto as it was.
// Modo 2 fills the boxes from Recinto; other values start with empty boxes and take only province
// and municipality from CodParcelaT.
int frmRefParcSIG::Mostrar(const QString& NomParcela, const QString& CodParcelaT, int AnioC, clRecinto& Recinto,
                           int Modo)
{
    nomParcela_ = NomParcela;
    codParcelaT_ = CodParcelaT;
    anioC_ = AnioC;
    recinto_ = Recinto;   // edited as a copy: a cancel leaves the caller's enclosure untouched
    modo_ = Modo;
    Form_Load();
    ui::AplicaDisposicion(this);
    ui::Ejecuta(*this);
    if (resultado_ == 1) Recinto = recinto_;
    return resultado_;
}

// Runs at each Mostrar, so it first clears what an earlier use left in the boxes. The order
// matters after that: province list, province choice, municipality choice, surfaces.
void frmRefParcSIG::Form_Load()
{
    using mdlVariables::gBDComun;
    // Starting at 0 means that closing the window without either button counts as a cancel, even
    // if the previous use ended in an accept.
    resultado_ = 0;
    lblNomParc->setText(nomParcela_);
    lblCodParc->setText(codParcelaT_);
    lblCampania->setText(mdlCampania::NombreCampania(QString::number(anioC_)));
    lblHa->setText(" " + mdlVariables::gUnidadSup);
    ui::AjustaAncho(lblHa);
    for (int i = 1; i <= 4; ++i) txtCodParc[i]->clear();
    txtSupT->clear();
    txtSupPI->clear();

    {
        // Signals are held while the list is filled, so the province handler doesn't load
        // municipalities for entries nobody chose. Leaving the index at -1 makes the later choice
        // a real change, even of the first entry, and so the handler runs.
        const QSignalBlocker b(cmbProvincias);
        mdlLeeCombos::LeeProvincias(gBDComun(), cmbProvincias, false);
        cmbProvincias->setCurrentIndex(-1);
    }
    QString prov, term;
    if (modo_ == 2) {
        prov = recinto_.DatoRecinto(1);
        term = recinto_.DatoRecinto(2);
        txtCodParc[1]->setText(recinto_.DatoRecinto(3));
        txtCodParc[2]->setText(recinto_.DatoRecinto(4));
        // Only the last two characters are kept, to fit the box: "003" shows as "03".
        txtCodParc[3]->setText(recinto_.DatoRecinto(5).right(2));
        txtCodParc[4]->setText(recinto_.DatoRecinto(6));
    } else {
        // The province is the first two characters and the municipality the three after a
        // one-character gap: a code starting "28-079" gives "28" and "079".
        prov = codParcelaT_.mid(0, 2);
        term = codParcelaT_.mid(3, 3);
    }

    // Province and municipality are chosen by name; a code without a name takes the first entry.
    const QString nomProv =
        mdlFunciones::LeeDato(gBDComun(), "B_PROVINCIAS", "CODPROVINCIA", prov, {}, {}, 0, "DESCPROVINCIA");
    mdlStdModulo::BuscaEnLista(true, cmbProvincias, nomProv, 0);   // runs the province handler
    // Uses codProvincia_, which the province handler has just set, because a municipality is
    // looked up by its code together with its province's.
    const QString nomTerm = mdlFunciones::LeeDato(gBDComun(), "B_TERMINOS", "CODTERMINO", term, "CODPROVINCIA",
                                                  codProvincia_, 0, "DESCTERMINO");
    mdlStdModulo::BuscaEnLista(true, cmbTerminos, nomTerm, 0);
    // Called directly because the province handler already left the first municipality selected;
    // if that is the one wanted, no change signal comes. A second run does no harm, as it only
    // derives the code again.
    if (cmbTerminos->currentIndex() >= 0) cmbTerminos_Click();

    if (recinto_.SuperfT > 0) txtSupT->setText(mdlValores::CStrSingle(recinto_.SuperfT));
    if (recinto_.SuperfPI > 0) txtSupPI->setText(mdlValores::CStrSingle(recinto_.SuperfPI));
    // Outside mode 2 the surfaces start blank, whatever the enclosure passed in carries.
    if (modo_ != 2) {
        txtSupT->clear();
        txtSupPI->clear();
    }
}

void frmRefParcSIG::cmbProvincias_Click()
{
    const int k = cmbProvincias->currentIndex();
    if (k < 0) return;
    // The entry's data is the code as a number, padded here to two digits: 5 becomes "05".
    codProvincia_ = mdlStdModulo::RellenaCeros(cmbProvincias->itemData(k).toInt(), 2);
    {
        // Filling and sorting would otherwise fire the municipality handler for passing
        // selections; the code is set once below, when the list is in its final order.
        const QSignalBlocker b(cmbTerminos);
        mdlLeeCombos::LeeTerminos(mdlVariables::gBDComun(), cmbTerminos, codProvincia_, false);
        mdlLeeCombos::OrdenaPorNombre(cmbTerminos);
    }
    if (cmbTerminos->count() > 0) {
        cmbTerminos->setCurrentIndex(0);
        // Filling a combo box can already leave entry 0 current, and then setting it again sends
        // no signal; without this call codTermino_ would keep the code of the former province's
        // municipality.
        cmbTerminos_Click();
    }
}

void frmRefParcSIG::cmbTerminos_Click()
{
    const int k = cmbTerminos->currentIndex();
    if (k < 0) return;
    const int dato = cmbTerminos->itemData(k).toInt();
    if (dato < 0) return;
    // Adding 1000 and keeping the last three digits pads with zeros: 79 gives 1079 and then "079".
    codTermino_ = QString::number(dato + 1000).right(3);
}

// A box of the window as the datum it takes: polygon, parcel and enclosure are whole numbers,
// the surfaces numbers with decimals; anything else is text. Installed on the boxes when the
// window is made.
ValorTecleado::Dato frmRefParcSIG::DatoCaja(const QLineEdit* caja) const
{
    // Reads the captions of the labels, so the constructor calls it only once they exist. The text
    // is a copy, so removing the colon leaves the label on screen unchanged.
    ValorTecleado::Dato d;
    for (int i = 1; i <= 3; ++i) {
        if (caja != txtCodParc[i]) continue;
        d.rotulo = lblCodP[i]->text().remove(QLatin1Char(':'));
        d.entrada = ValorTecleado::Entrada::Entero;
    }
    for (auto [c, rotulo] : {std::pair{txtSupT, Label8}, std::pair{txtSupPI, Label9}}) {
        if (caja != c) continue;
        // Joins the caption in lower case: "Total del recinto:" becomes "Superficie total del
        // recinto".
        d.rotulo = QStringLiteral("Superficie ") + rotulo->text().remove(QLatin1Char(':')).toLower();
        d.entrada = ValorTecleado::Entrada::Decimal;
    }
    return d;
}

// All checks come before the first write to recinto_; each one that fails puts the focus on the
// box at fault and leaves the window open.
void frmRefParcSIG::cmdAceptar_Click()
{
    for (int i = 1; i <= 3; ++i) {
        if (txtCodParc[i]->text().trimmed().isEmpty()) {
            ui::MsgBox("Es necesario rellenar el " + lblCodP[i]->text(), ui::vbOKOnly);
            txtCodParc[i]->setFocus();
            return;
        }
    }
    // a pasted polygon, parcel or enclosure is taken only when it is a number: "7a" or "1,5"
    // would otherwise go into the enclosure as 007 or 001
    for (int i = 1; i <= 3; ++i) {
        if (ValorTecleado::CompruebaCaja(txtCodParc[i])) continue;
        txtCodParc[i]->setFocus();
        return;
    }
    // a surface is stored as the number meant, never as 0 in place of what could not be read
    for (QLineEdit* caja : {txtSupT, txtSupPI}) {
        if (ValorTecleado::CompruebaCaja(caja)) continue;
        caja->setFocus();
        return;
    }
    const QString t = txtSupT->text().trimmed(), c = txtSupPI->text().trimmed();
    // Compared only when both surfaces are filled in, since either may be left blank. Equal values
    // pass; a total of 2 with 3 cultivated is refused.
    if (!t.isEmpty() && !c.isEmpty() && mdlValores::IsNumeric(t) && mdlValores::IsNumeric(c) &&
        mdlValores::ANumero(t) < mdlValores::ANumero(c)) {
        ui::MsgBox("La superficie cultivada no puede ser mayor que la total", ui::vbInformation);
        txtSupPI->setFocus();
        return;
    }
    // Gives a box's number with leading zeros: "12" in the polygon box, width 3, is stored as
    // "012".
    auto numero = [this](int i, int ancho) {
        return mdlStdModulo::RellenaCeros(int(mdlValores::Val(txtCodParc[i]->text().trimmed())), ancho);
    };
    recinto_.DatoRecinto(1, codProvincia_);
    recinto_.DatoRecinto(2, codTermino_);
    recinto_.DatoRecinto(3, numero(1, 3));
    recinto_.DatoRecinto(4, numero(2, 5));
    recinto_.DatoRecinto(5, numero(3, 2));
    // The subenclosure is stored just as typed, with no padding or number check, and may be empty.
    recinto_.DatoRecinto(6, txtCodParc[4]->text());
    // A blank surface is stored as 0, and Form_Load shows only surfaces above 0, so it comes back
    // as a blank box.
    recinto_.SuperfT = Area(txtSupT);
    recinto_.SuperfPI = Area(txtSupPI);
    // Set before the window closes, because Mostrar reads it afterwards to decide whether to copy
    // recinto_ back.
    resultado_ = 1;
    accept();
}

void frmRefParcSIG::cmdCancelar_Click()
{
    resultado_ = 0;
    reject();
}

// Sees the keys of the boxes before they do. For a box whose datum is a number, FiltraEvento's
// result decides: true stops the key there, false lets the box have it. Other events and text
// boxes go on to QDialog.
bool frmRefParcSIG::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* caja = qobject_cast<QLineEdit*>(o);
        if (caja && ValorTecleado::DatoDe(caja).entrada != ValorTecleado::Entrada::Texto)
            return ValorTecleado::FiltraEvento(caja, static_cast<QKeyEvent*>(e));
    }
    return QDialog::eventFilter(o, e);
}
