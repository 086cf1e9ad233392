/*
 * Runs a dialog that builds a notebook code from three boxes and passes it to mdlCuaderno, either
 * to create a notebook or to recode an existing one. The campaign label drives the rest: when its
 * text changes, the year digits are rewritten and the operator list is read again, and the
 * operator chosen there fills the first box. The third box is typed or filled from the latest
 * notebook of the chosen holding. Mostrar resets the state, prepares the controls for the mode,
 * runs the window and hands the new code back only on success. BD has to be set before Mostrar,
 * because the lists are read through it without a null check.
 */
#include "operators/frmNewCE.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ValorTecleado.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "lists/mdlLeeCombos.h"
#include "notebook/mdlCuaderno.h"
#include "core/ui/TeclasVentana.h"

using namespace mdlVariables;

frmNewCE::frmNewCE(QWidget* parent) : QDialog(parent)
{
    using namespace ui;
    setObjectName("frmNewCE");
    setWindowTitle("Nueva explotación");
    auto etiqueta = [](const QString& nombre, const QString& texto) { return Nombrado<QLabel>(nombre, texto); };
    auto boton = [](const QString& nombre, const QString& texto) { return Nombrado<QPushButton>(nombre, texto); };

    Label5 = etiqueta("Label5", "Campaña:");
    cmdAtras = boton("cmdAtras", "<");
    cmdAtras->setToolTip("Año anterior");
    txtCampania = Nombrado<QLineEdit>("txtCampaña");
    txtCampania->setReadOnly(true);
    txtCampania->setAlignment(Qt::AlignCenter);
    // The larger of the scaled width and a sample label plus margin, so that a bigger font does
    // not cut the campaign text.
    txtCampania->setFixedWidth(std::max(Px(1200), txtCampania->fontMetrics().horizontalAdvance("0000-00") + 16));
    cmdAvance = boton("cmdAvance", ">");
    cmdAvance->setToolTip("Año siguiente");
    for (QPushButton* b : {cmdAtras, cmdAvance}) b->setFixedWidth(std::max(Px(360), b->sizeHint().height()));
    Label1 = etiqueta("Label1", QString());
    cmbOPI = Nombrado<QComboBox>("cmbOPI");
    Label3 = etiqueta("Label3", "Explotación...");
    cmbExplotacion = Nombrado<QComboBox>("cmbExplotacion");
    cmbExplotacion->setMinimumWidth(Px(7300));
    Label9 = etiqueta("Label9", QString());
    Label2 = etiqueta("Label2", "Campaña");
    Label4 = etiqueta("Label4", "* Código ó Nº orden  Explotación (4 dígitos)");
    txtCod = {Nombrado<QLineEdit>("txtCod_0"), Nombrado<QLineEdit>("txtCod_1"), Nombrado<QLineEdit>("txtCod_2")};
    const QFontMetrics fm = txtCod[0]->fontMetrics();
    // Eleven sample digits because the operator part is the first 11 characters of the code, the
    // same length that cmbOPI_Click and PreparaVentana take with left(11).
    txtCod[0]->setFixedWidth(std::max(Px(1900), fm.horizontalAdvance("00000000000") + 12));
    txtCod[1]->setFixedWidth(std::max(Px(720), fm.horizontalAdvance("000") + 12));
    txtCod[2]->setFixedWidth(std::max(Px(1100), fm.horizontalAdvance("00000") + 12));
    txtCod[0]->setReadOnly(true);
    txtCod[1]->setReadOnly(true);
    LimitaTecleo(txtCod[1], 2);
    LimitaTecleo(txtCod[2], 4);
    // the holding's number is read by its description, typed, pasted and on accepting alike
    ValorTecleado::Dato numero;
    numero.rotulo = QStringLiteral("Código ó Nº orden Explotación");
    numero.entrada = ValorTecleado::Entrada::Entero;
    numero.cifras = 4;
    ValorTecleado::Instala(txtCod[2], numero);
    // Key presses in this box reach eventFilter below, which passes them to ValorTecleado.
    txtCod[2]->installEventFilter(this);
    lblInfo = etiqueta("lblInfo", "i");
    lblInfo->setAlignment(Qt::AlignCenter);
    lblInfo->setFixedSize(Px(300), Px(300));
    lblInfo->setStyleSheet("color: white; background-color: #2060c0; font-weight: bold; border-radius: 9px;");
    lblHlp = etiqueta("lblHlp", QString());
    lblHlp->setWordWrap(true);
    lblHlp->setMinimumHeight(lblHlp->fontMetrics().lineSpacing() * 2);
    // Slot 0 stays null so that the index equals the mode; code that walks this vector has to
    // start at 1.
    cmdAceptar = {nullptr, boton("cmdAceptar_1", "Aceptar"), boton("cmdAceptar_2", "Aceptar")};
    cmdCancelar = boton("cmdCancelar", "Cancelar");
    cmdAyuda = boton("cmdAyuda", "Ayuda");

    // the campaign, the operator, the holding, the three parts of the code, the help and the
    // buttons, one under the other
    auto* capa = new QVBoxLayout(this);
    auto* campania = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(Label5), static_cast<QWidget*>(cmdAtras),
                       static_cast<QWidget*>(txtCampania), static_cast<QWidget*>(cmdAvance)})
        campania->addWidget(w);
    campania->addStretch();
    capa->addLayout(campania);
    capa->addSpacing(8);
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(cmbOPI), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(cmbExplotacion)})
        capa->addWidget(w);
    capa->addSpacing(8);
    auto* codigo = new QGridLayout;
    codigo->addWidget(Label9, 0, 0);
    codigo->addWidget(Label2, 0, 2);
    codigo->addWidget(Label4, 0, 4, 1, 2);
    codigo->addWidget(txtCod[0], 1, 0);
    codigo->addWidget(etiqueta("lblGuion_1", "-"), 1, 1);
    codigo->addWidget(txtCod[1], 1, 2);
    codigo->addWidget(etiqueta("lblGuion_2", "-"), 1, 3);
    codigo->addWidget(txtCod[2], 1, 4);
    codigo->setColumnStretch(5, 1);
    capa->addLayout(codigo);
    auto* ayuda = new QHBoxLayout;
    ayuda->addWidget(lblInfo, 0, Qt::AlignTop);
    ayuda->addWidget(lblHlp, 1);
    capa->addLayout(ayuda);
    capa->addStretch();
    // "Aceptar" of a new notebook and of a changed one share their place
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {cmdAceptar[1], cmdAceptar[2], cmdCancelar, cmdAyuda}) botones->addWidget(b);
    capa->addLayout(botones);
    // The window keeps to the size of its layout, so it shrinks when PreparaVentana hides controls
    // and the user cannot resize it.
    capa->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdAtras, &QPushButton::clicked, this, [this] { cmdAtras_Click(); });
    connect(cmdAvance, &QPushButton::clicked, this, [this] { cmdAvance_Click(); });
    // textChanged also fires for setText from code. The arrow buttons rely on this: they only
    // change the label, and the year digits and operators follow.
    connect(txtCampania, &QLineEdit::textChanged, this, [this] { txtCampania_Change(); });
    // activated fires for a choice by the user but not for setCurrentIndex, so code that selects
    // an entry has to call the handler itself or write txtCod directly.
    connect(cmbOPI, &QComboBox::activated, this, [this] { cmbOPI_Click(); });
    connect(cmbExplotacion, &QComboBox::activated, this, [this] { cmbExplotacion_Click(); });
    for (int i = 1; i <= 2; ++i)
        connect(cmdAceptar[i], &QPushButton::clicked, this, [this, i] { cmdAceptar_Click(i); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    connect(cmdAyuda, &QPushButton::clicked, this, [this] { cmdAyuda_Click(); });
}

int frmNewCE::Mostrar(int Modo, int AnioC, QString& CodActCE)
{
    // Modes other than 2 count as 1, which keeps modo_ a valid index into cmdAceptar.
    modo_ = Modo == 2 ? 2 : 1;
    anio_ = AnioC;
    codigo_ = CodActCE;
    resultado_ = 0;
    explotacion_.clear();
    nuevoCodigo_.clear();
    // Runs after the fields above are set, since it reads modo_, anio_ and codigo_.
    PreparaVentana();
    ui::AplicaDisposicion(this);   // its controls at the places they show at
    ui::Ejecuta(*this);
    // nuevoCodigo_ is filled only on success, so after a cancel the caller's code stays as it was.
    if (resultado_ == 1) CodActCE = nuevoCodigo_;
    return resultado_;
}

void frmNewCE::PreparaVentana()
{
    cmdAceptar[1]->hide();
    cmdAceptar[2]->hide();
    cmdAceptar[modo_]->show();
    // the accept button of the mode is the default one
    ui::TeclasDeVentana(this, cmdAceptar[modo_], cmdCancelar);

    // Turns the column name into the key of its value list: "DATO3" gives 3 from position 4 on,
    // and padded to two digits the key is "P03".
    const QString claveExplotacion = "P" + mdlStdModulo::RellenaCeros(gDatoExplotacion.mid(4).toInt(), 2);
    try {
        mdlLeeCombos::LeeListaDatos(*BD, "Z_DATOS_PAR", cmbExplotacion, "DESCDATO", "CODDATO", claveExplotacion, 0,
                                    false, false);
    } catch (const ErrorBD&) {
        // Without the list the window still works, because the holding code can be typed by hand.
        cmbExplotacion->clear();
    }
    cmbExplotacion->setCurrentIndex(-1);
    Label1->setText(gModoATRIA + " para la campaña seleccionada:");
    Label9->setText(gModoATRIA);
    const bool atria = gModoATRIA == QLatin1String("ATRIA");
    if (atria) {
        Label3->setText("Introduzca un código para la explotación:");
        cmbExplotacion->hide();
        lblInfo->hide();
        lblHlp->hide();
    }

    if (modo_ == 1) {
        setWindowTitle("Nueva explotación");
        cmdAtras->setEnabled(true);
        cmdAvance->setEnabled(true);
        txtCod[2]->clear();
        const int anio = anio_ == 0 ? mdlCampania::CampaniaActual() : anio_;
        const QString etiqueta = mdlCampania::NombreCampania(QString::number(anio));
        // setText with the text already shown emits no textChanged, so the handler is called
        // directly; otherwise the operators would not be read when the window opens again on the
        // same campaign.
        if (txtCampania->text() == etiqueta) txtCampania_Change();
        else txtCampania->setText(etiqueta);
        // A template code: its first 11 characters fix the operator and the campaign cannot be
        // moved. This has to follow the label change above, whose handler selects the first
        // operator and writes its code into txtCod[0].
        if (codigo_.right(4) == QLatin1String("----")) {
            cmdAtras->setEnabled(false);
            cmdAvance->setEnabled(false);
            cmbOPI->setCurrentIndex(-1);
            mdlStdModulo::BuscaEnLista(false, cmbOPI, codigo_.left(11), -1);
            // Written from the given code and not from the list, so the operator part is right
            // even when the list lacks that operator.
            txtCod[0]->setText(codigo_.left(11));
            txtCod[2]->clear();
        }
        lblHlp->setText("* Se toma por defecto del último Cuaderno de esta explotación");
    } else {
        setWindowTitle("Modificar código .   Código actual: " + codigo_);
        cmdAtras->setEnabled(false);
        cmdAvance->setEnabled(false);
        // The code is laid out as operator in 0 to 10, hyphen at 11, year in 12 and 13, hyphen at
        // 14 and holding in 15 to 18.
        const QString yy = codigo_.mid(12, 2);
        // Two digits above "50" belong to the 1900s: "98" gives 1998, while "12" gives 2012 and
        // "50" gives 2050.
        const int anio = (yy > QLatin1String("50") ? 1900 : 2000) + yy.toInt();
        const QString etiqueta = mdlCampania::NombreCampania(QString::number(anio));
        if (txtCampania->text() == etiqueta) txtCampania_Change();
        else txtCampania->setText(etiqueta);
        cmbOPI->setCurrentIndex(-1);
        mdlStdModulo::BuscaEnLista(false, cmbOPI, codigo_.left(11), -1);
        cmbOPI->setEnabled(false);
        cmbExplotacion->setEnabled(false);
        // After the label change on purpose, as its handler has just put the first operator's code
        // in this box.
        txtCod[0]->setText(codigo_.left(11));
        txtCod[2]->setText(codigo_.mid(15, 4));
        lblHlp->setText("Se cambiará al nuevo código en todas las parcelas asociadas a este cuaderno");
    }
}

void frmNewCE::txtCampania_Change()
{
    const QString etiqueta = txtCampania->text();
    // From "2012-13" the code takes "12", and the operators are read for 2012, the first four
    // characters.
    txtCod[1]->setText(etiqueta.mid(2, 2));
    const int n = mdlLeeCombos::LeeOperadores(*BD, cmbOPI, "D_OPIs", etiqueta.left(4).toInt());
    if (n == 0 || cmbOPI->count() == 0) {
        ui::MsgBox("No se encuentran para campaña " + etiqueta + " Operadores de P.I.");
        return;
    }
    // Selecting from code does not emit activated, hence the explicit call that copies the
    // operator's code.
    cmbOPI->setCurrentIndex(0);
    cmbOPI_Click();
}

void frmNewCE::cmdAtras_Click()
{
    const int anio = txtCampania->text().left(4).toInt();
    // 1901 is the lowest year the button reaches. The textChanged handler does the remaining work.
    if (anio > 1901) txtCampania->setText(mdlCampania::NombreCampania(QString::number(anio - 1)));
}

void frmNewCE::cmdAvance_Click()
{
    const int anio = txtCampania->text().left(4).toInt();
    // Stops at 9999, because the year is read back as the first four characters of the label.
    if (anio < 9999) txtCampania->setText(mdlCampania::NombreCampania(QString::number(anio + 1)));
}

void frmNewCE::cmbOPI_Click()
{
    if (cmbOPI->currentIndex() < 0) return;
    txtCod[0]->setText(cmbOPI->currentText().left(11));
}

void frmNewCE::cmbExplotacion_Click()
{
    if (cmbExplotacion->currentIndex() < 0) {
        explotacion_.clear();
        txtCod[2]->clear();
        return;
    }
    explotacion_ = cmbExplotacion->currentText();
    // Only a proposal: the box stays editable, and it is left empty when the holding has no
    // earlier code.
    txtCod[2]->setText(LeeCodigoExplotacion(explotacion_));
}

// Takes the last row in ascending year order as the latest notebook. The third character of its
// code tells where the holding part starts: with "-" it is position 13, so "12-345678-09-0031"
// gives "0031"; with "/" it is position 15. Other shapes, no rows and database errors give an
// empty text.
QString frmNewCE::LeeCodigoExplotacion(const QString& explotacion)
{
    try {
        Recordset rs = BD->AbreStatic("SELECT * FROM D_CUADERNOS WHERE DATO3 = " + mdlSQL::Texto(explotacion) +
                                      " ORDER BY ANIO ASC ");
        if (rs.Eof()) return {};
        rs.MoveLast();
        const QString codigo = mdlValores::Nz(rs["CODIGO"].Value());
        const QString tercero = codigo.mid(2, 1);
        if (tercero == QLatin1String("-")) return codigo.mid(13, 4);
        if (tercero == QLatin1String("/")) return codigo.mid(15, 4);
        return {};
    } catch (const ErrorBD&) {
        return {};
    }
}

bool frmNewCE::CompruebaDatos()
{
    if (txtCod[0]->text().isEmpty() || txtCod[1]->text().isEmpty()) {
        ui::MsgBox("Debe rellenar todos los campos", ui::vbInformation);
        return false;
    }
    // the holding code takes digits only: a pasted "12ab" would otherwise go into the code
    if (!ValorTecleado::CompruebaCaja(txtCod[2])) return false;
    // Short numbers are refused, not padded: "45" has to be typed as "0045", since the code is
    // later cut by fixed positions.
    if (txtCod[2]->text().size() < 4) {
        ui::MsgBox("El código de explotación debe tener 4 dígitos", ui::vbInformation);
        return false;
    }
    return true;
}

void frmNewCE::cmdAceptar_Click(int Index)
{
    if (!CompruebaDatos()) return;
    int r = 0;
    // 11 + 1 + 2 + 1 + 4 characters, the layout that PreparaVentana cuts up again when a code is
    // changed.
    const QString nuevo = txtCod[0]->text() + "-" + txtCod[1]->text() + "-" + txtCod[2]->text();
    {
        // The enclosing block ends the wait pointer before the result is looked at and the window
        // closes.
        ui::PunteroEspera espera;
        const int anio = txtCampania->text().left(4).toInt();
        const QString explotacion =
            gModoATRIA == QLatin1String("ATRIA") || cmbExplotacion->currentIndex() < 0 ? QString()
                                                                                      : cmbExplotacion->currentText();
        if (Index == 1) r = mdlCuaderno::CreaCuaderno(*BD, nuevo, anio, explotacion, true);
        else r = mdlCuaderno::CambiaCodCuaderno(*BD, codigo_, nuevo);
    }
    // With a result of 0 or less the window stays open with its values, so the user can correct
    // them and try again.
    if (r > 0) {
        resultado_ = 1;
        nuevoCodigo_ = nuevo;
        done(QDialog::Accepted);
    }
}

// resultado_ is still 0 here, so Mostrar reports that nothing was done.
void frmNewCE::cmdCancelar_Click() { done(QDialog::Rejected); }

void frmNewCE::cmdAyuda_Click()
{
    mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + "/UlveraN.chm", mdlStdModulo::AyudaContexto, 40);
}

bool frmNewCE::eventFilter(QObject* o, QEvent* e)
{
    // Returning true swallows the key before the box sees it; other objects and events take the
    // normal path.
    if (o == txtCod[2] && e->type() == QEvent::KeyPress)
        return ValorTecleado::FiltraEvento(txtCod[2], static_cast<QKeyEvent*>(e));
    return QDialog::eventFilter(o, e);
}
