#include "parcels/frmRefParcSIG.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <algorithm>

#include "core/BDatos.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlStdModulo.h"
#include "core/mdlTeclaDecimal.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"
#include "lists/ControlLista.h"
#include "lists/mdlLeeCombos.h"

namespace {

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
    const QString t = caja->text().trimmed();
    if (t.isEmpty() || !mdlValores::IsNumeric(t)) return 0.0f;
    return float(mdlValores::ANumero(t));
}

}  // namespace

frmRefParcSIG::frmRefParcSIG(QWidget* parent) : QDialog(parent)
{
    using ui::Crea;
    using ui::Etiqueta;
    setObjectName("frmRefParcSIG");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(QString());
    setFixedSize(ui::Px(8325), ui::Px(5580));

    fraParcela = Crea<QGroupBox>(this, "fraParcela", 75, 75, 8205, 960, QStringLiteral(" PARCELA AGRÍCOLA "));
    auto valor = [](QLabel* l) {
        l->setFrameShape(QFrame::Box);
        l->setFrameShadow(QFrame::Plain);
        l->setAutoFillBackground(true);
        return l;
    };
    Label1 = Etiqueta(fraParcela, "Label1", "Identificación:", 225, 255, 3225, 240);
    lblNomParc = valor(Etiqueta(fraParcela, "lblNomParc", QString(), 225, 525, 3225, 300));
    Label2 = Etiqueta(fraParcela, "Label2", "Código:", 3945, 255, 2325, 240);
    lblCodParc = valor(Etiqueta(fraParcela, "lblCodParc", QString(), 3945, 525, 2700, 300));   // a whole vegetables code
    Label3 = Etiqueta(fraParcela, "Label3", "Campaña:", 6765, 255, 1200, 240);
    lblCampania = valor(Etiqueta(fraParcela, "lblCampania", QString(), 6765, 525, 1200, 300));

    fraRecinto = Crea<QGroupBox>(this, "fraRecinto", 75, 1035, 8205, 4095, QStringLiteral("Recinto"));
    lblProvincia = Etiqueta(fraRecinto, "lblProvincia", "Provincia: ", 180, 300, 1935, 225);
    cmbProvincias = Crea<QComboBox>(fraRecinto, "cmbProvincias", 180, 525, 1935, 315);
    Fondo(cmbProvincias, QColor(255, 192, 192));
    lblTermino = Etiqueta(fraRecinto, "lblTermino", "Municipio: ", 2415, 300, 3060, 225);
    cmbTerminos = Crea<QComboBox>(fraRecinto, "cmbTerminos", 2415, 525, 3060, 315);
    Fondo(cmbTerminos, QColor(255, 224, 192));

    lblCodP = {nullptr, Etiqueta(fraRecinto, "lblCodP_1", "Polígono: ", 180, 1140, 1065, 225),
               Etiqueta(fraRecinto, "lblCodP_2", "Parcela: ", 1575, 1140, 1065, 225),
               Etiqueta(fraRecinto, "lblCodP_3", "Recinto: ", 2985, 1140, 1065, 225)};
    Label10 = Etiqueta(fraRecinto, "Label10", "Subrecinto (*): ", 4395, 1140, 1500, 225);
    const int izq[5] = {0, 180, 1575, 2985, 4395};
    const int largo[5] = {0, 3, 5, 2, 2};
    txtCodParc = {nullptr};
    for (int i = 1; i <= 4; ++i) {
        auto* t = Crea<QLineEdit>(fraRecinto, QString("txtCodParc_%1").arg(i), izq[i], 1365, 1065, 315);
        ui::LimitaTecleo(t, largo[i]);
        Fondo(t, QColor(255, 255, 192));
        t->installEventFilter(this);
        txtCodParc.push_back(t);
    }
    Label5 = Etiqueta(fraRecinto, "Label5", "Superficie:                                              ", 180, 2025,
                      3000, 225);
    {
        QFont f = Label5->font();
        f.setUnderline(true);
        Label5->setFont(f);
    }
    Label8 = Etiqueta(fraRecinto, "Label8", "Total del recinto:", 180, 2280, 1395, 225);
    txtSupT = Crea<QLineEdit>(fraRecinto, "txtSupT", 180, 2505, 1065, 315);
    Fondo(txtSupT, QColor(128, 255, 128));
    ui::AjustaAncho(Label8);
    // the cultivated area stands clear of the total's caption, however wide the font makes it
    const int izqPI = std::max(1575, (Label8->geometry().right() + 1) * ui::kTwipsPorPixel + 120);
    Label9 = Etiqueta(fraRecinto, "Label9", "Cultivada en recinto:", izqPI, 2280, 1800, 225);
    txtSupPI = Crea<QLineEdit>(fraRecinto, "txtSupPI", izqPI, 2505, 1065, 315);
    Fondo(txtSupPI, QColor(192, 255, 192));
    for (QLineEdit* t : {txtSupT, txtSupPI}) {
        ui::LimitaTecleo(t, 10);
        t->installEventFilter(this);
    }
    lblHa = Etiqueta(fraRecinto, "lblHa", QString(), izqPI + 1185, 2580, 600, 225);
    Label11 = Etiqueta(fraRecinto, "Label11", "(1) Para indicar fracciones de recinto.", 180, 3720, 4000, 225);
    for (QLabel* l : {Label1, Label2, Label3, lblProvincia, lblTermino, lblCodP[1], lblCodP[2], lblCodP[3], Label10,
                      Label5, Label8, Label9, lblHa, Label11})
        ui::AjustaAncho(l);

    cmdAceptar = ui::Boton(this, "cmdAceptar", "Aceptar", 6000, 5205, 1005, 360);
    cmdAceptar->setDefault(true);
    cmdAceptar->setAutoDefault(true);
    cmdCancelar = ui::Boton(this, "cmdCancelar", "Cancelar", 7260, 5205, 1005, 360);

    connect(cmbProvincias, &QComboBox::currentIndexChanged, this, [this] { cmbProvincias_Click(); });
    connect(cmbTerminos, &QComboBox::currentIndexChanged, this, [this] { cmbTerminos_Click(); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
}

int frmRefParcSIG::Mostrar(const QString& NomParcela, const QString& CodParcelaT, int AnioC, clRecinto& Recinto,
                           int Modo)
{
    nomParcela_ = NomParcela;
    codParcelaT_ = CodParcelaT;
    anioC_ = AnioC;
    recinto_ = Recinto;   // edited as a copy: a cancel leaves the caller's enclosure untouched
    modo_ = Modo;
    Form_Load();
    ui::Ejecuta(*this);
    if (resultado_ == 1) Recinto = recinto_;
    return resultado_;
}

void frmRefParcSIG::Form_Load()
{
    using mdlVariables::gBDComun;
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
        txtCodParc[3]->setText(recinto_.DatoRecinto(5).right(2));
        txtCodParc[4]->setText(recinto_.DatoRecinto(6));
    } else {
        prov = codParcelaT_.mid(0, 2);
        term = codParcelaT_.mid(3, 3);
    }

    // Province and municipality are chosen by name; a code without a name takes the first entry.
    const QString nomProv =
        mdlFunciones::LeeDato(gBDComun(), "B_PROVINCIAS", "CODPROVINCIA", prov, {}, {}, 0, "DESCPROVINCIA");
    mdlStdModulo::BuscaEnLista(true, cmbProvincias, nomProv, 0);   // runs the province handler
    const QString nomTerm = mdlFunciones::LeeDato(gBDComun(), "B_TERMINOS", "CODTERMINO", term, "CODPROVINCIA",
                                                  codProvincia_, 0, "DESCTERMINO");
    mdlStdModulo::BuscaEnLista(true, cmbTerminos, nomTerm, 0);
    if (cmbTerminos->currentIndex() >= 0) cmbTerminos_Click();

    if (recinto_.SuperfT > 0) txtSupT->setText(mdlValores::CStrSingle(recinto_.SuperfT));
    if (recinto_.SuperfPI > 0) txtSupPI->setText(mdlValores::CStrSingle(recinto_.SuperfPI));
    if (modo_ != 2) {
        txtSupT->clear();
        txtSupPI->clear();
    }
}

void frmRefParcSIG::cmbProvincias_Click()
{
    const int k = cmbProvincias->currentIndex();
    if (k < 0) return;
    codProvincia_ = mdlStdModulo::RellenaCeros(cmbProvincias->itemData(k).toInt(), 2);
    {
        const QSignalBlocker b(cmbTerminos);
        mdlLeeCombos::LeeTerminos(mdlVariables::gBDComun(), cmbTerminos, codProvincia_, false);
        mdlLeeCombos::OrdenaPorNombre(cmbTerminos);
    }
    if (cmbTerminos->count() > 0) {
        cmbTerminos->setCurrentIndex(0);
        cmbTerminos_Click();
    }
}

void frmRefParcSIG::cmbTerminos_Click()
{
    const int k = cmbTerminos->currentIndex();
    if (k < 0) return;
    const int dato = cmbTerminos->itemData(k).toInt();
    if (dato < 0) return;
    codTermino_ = QString::number(dato + 1000).right(3);
}

void frmRefParcSIG::cmdAceptar_Click()
{
    for (int i = 1; i <= 3; ++i) {
        if (txtCodParc[i]->text().trimmed().isEmpty()) {
            ui::MsgBox("Es necesario rellenar el " + lblCodP[i]->text(), ui::vbOKOnly);
            txtCodParc[i]->setFocus();
            return;
        }
    }
    const QString t = txtSupT->text().trimmed(), c = txtSupPI->text().trimmed();
    if (!t.isEmpty() && !c.isEmpty() && mdlValores::IsNumeric(t) && mdlValores::IsNumeric(c) &&
        mdlValores::ANumero(t) < mdlValores::ANumero(c)) {
        ui::MsgBox("La superficie cultivada no puede ser mayor que la total", ui::vbInformation);
        txtSupPI->setFocus();
        return;
    }
    auto numero = [this](int i, int ancho) {
        return mdlStdModulo::RellenaCeros(int(mdlValores::Val(txtCodParc[i]->text().trimmed())), ancho);
    };
    recinto_.DatoRecinto(1, codProvincia_);
    recinto_.DatoRecinto(2, codTermino_);
    recinto_.DatoRecinto(3, numero(1, 3));
    recinto_.DatoRecinto(4, numero(2, 5));
    recinto_.DatoRecinto(5, numero(3, 2));
    recinto_.DatoRecinto(6, txtCodParc[4]->text());
    recinto_.SuperfT = Area(txtSupT);
    recinto_.SuperfPI = Area(txtSupPI);
    resultado_ = 1;
    accept();
}

void frmRefParcSIG::cmdCancelar_Click()
{
    resultado_ = 0;
    reject();
}

bool frmRefParcSIG::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* caja = qobject_cast<QLineEdit*>(o);
        auto* k = static_cast<QKeyEvent*>(e);
        if (caja && (caja == txtCodParc[1] || caja == txtCodParc[2] || caja == txtCodParc[3]))
            return mdlStdModulo::FiltraEventoTecla(
                caja, k, [caja](int& c) { mdlStdModulo::FiltraTeclaEntero(caja->text(), c, false); });
        if (caja && (caja == txtSupT || caja == txtSupPI))
            return mdlStdModulo::FiltraEventoTecla(
                caja, k, [caja](int& c) { mdlStdModulo::FiltraTeclaDecimal(caja, c, false); });
    }
    return QDialog::eventFilter(o, e);
}
