#include "operators/frmNewCE.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "lists/mdlLeeCombos.h"
#include "notebook/mdlCuaderno.h"

using namespace mdlVariables;

frmNewCE::frmNewCE(QWidget* parent) : QDialog(parent)
{
    using namespace ui;
    setObjectName("frmNewCE");
    setWindowTitle("Nueva explotación");
    setFixedSize(Px(8520), Px(5100));

    Label5 = Etiqueta(this, "Label5", "Campaña:", 240, 240, 1200, 255);
    cmdAtras = Boton(this, "cmdAtras", "<", 1500, 195, 360, 330);
    cmdAtras->setToolTip("Año anterior");
    txtCampania = Crea<QLineEdit>(this, "txtCampaña", 1920, 195, 1200, 330);
    txtCampania->setReadOnly(true);
    txtCampania->setAlignment(Qt::AlignCenter);
    cmdAvance = Boton(this, "cmdAvance", ">", 3180, 195, 360, 330);
    cmdAvance->setToolTip("Año siguiente");

    Label1 = Etiqueta(this, "Label1", QString(), 240, 720, 7200, 255);
    cmbOPI = Crea<QComboBox>(this, "cmbOPI", 240, 990, 7300, 330);
    Label3 = Etiqueta(this, "Label3", "Explotación...", 240, 1470, 7200, 255);
    cmbExplotacion = Crea<QComboBox>(this, "cmbExplotacion", 240, 1740, 7300, 330);

    Label9 = Etiqueta(this, "Label9", QString(), 240, 2280, 1900, 255);
    Label2 = Etiqueta(this, "Label2", "Campaña", 2400, 2280, 900, 255);
    Label4 = Etiqueta(this, "Label4", "* Código ó Nº orden  Explotación (4 dígitos)", 3480, 2280, 4900, 255);
    txtCod = {Crea<QLineEdit>(this, "txtCod_0", 240, 2550, 1900, 330),
              Crea<QLineEdit>(this, "txtCod_1", 2400, 2550, 720, 330),
              Crea<QLineEdit>(this, "txtCod_2", 3480, 2550, 1100, 330)};
    txtCod[0]->setReadOnly(true);
    txtCod[1]->setReadOnly(true);
    LimitaTecleo(txtCod[1], 2);
    LimitaTecleo(txtCod[2], 4);
    txtCod[2]->installEventFilter(this);
    Etiqueta(this, "lblGuion_1", "-", 2190, 2580, 180, 255);
    Etiqueta(this, "lblGuion_2", "-", 3210, 2580, 180, 255);

    lblInfo = Etiqueta(this, "lblInfo", "i", 240, 3120, 300, 300);
    lblInfo->setAlignment(Qt::AlignCenter);
    lblInfo->setStyleSheet("color: white; background-color: #2060c0; font-weight: bold; border-radius: 9px;");
    lblHlp = Etiqueta(this, "lblHlp", QString(), 660, 3090, 6900, 500);
    lblHlp->setWordWrap(true);

    cmdAceptar = {nullptr, Boton(this, "cmdAceptar_1", "Aceptar", 3480, 4200, 1300, 420),
                  Boton(this, "cmdAceptar_2", "Aceptar", 3480, 4200, 1300, 420)};
    cmdCancelar = Boton(this, "cmdCancelar", "Cancelar", 4920, 4200, 1300, 420);
    cmdAyuda = Boton(this, "cmdAyuda", "Ayuda", 6360, 4200, 1100, 420);

    connect(cmdAtras, &QPushButton::clicked, this, [this] { cmdAtras_Click(); });
    connect(cmdAvance, &QPushButton::clicked, this, [this] { cmdAvance_Click(); });
    connect(txtCampania, &QLineEdit::textChanged, this, [this] { txtCampania_Change(); });
    connect(cmbOPI, &QComboBox::activated, this, [this] { cmbOPI_Click(); });
    connect(cmbExplotacion, &QComboBox::activated, this, [this] { cmbExplotacion_Click(); });
    for (int i = 1; i <= 2; ++i)
        connect(cmdAceptar[i], &QPushButton::clicked, this, [this, i] { cmdAceptar_Click(i); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    connect(cmdAyuda, &QPushButton::clicked, this, [this] { cmdAyuda_Click(); });
}

int frmNewCE::Mostrar(int Modo, int AnioC, QString& CodActCE)
{
    modo_ = Modo == 2 ? 2 : 1;
    anio_ = AnioC;
    codigo_ = CodActCE;
    resultado_ = 0;
    explotacion_.clear();
    nuevoCodigo_.clear();
    PreparaVentana();
    ui::Ejecuta(*this);
    if (resultado_ == 1) CodActCE = nuevoCodigo_;
    return resultado_;
}

void frmNewCE::PreparaVentana()
{
    cmdAceptar[1]->hide();
    cmdAceptar[2]->hide();
    cmdAceptar[2]->setGeometry(cmdAceptar[1]->geometry());
    cmdAceptar[modo_]->show();
    cmdAceptar[modo_]->setDefault(true);
    cmdAceptar[3 - modo_]->setDefault(false);

    const QString claveExplotacion = "P" + mdlStdModulo::RellenaCeros(gDatoExplotacion.mid(4).toInt(), 2);
    try {
        mdlLeeCombos::LeeListaDatos(*BD, "Z_DATOS_PAR", cmbExplotacion, "DESCDATO", "CODDATO", claveExplotacion, 0,
                                    false, false);
    } catch (const ErrorBD&) {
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
        if (txtCampania->text() == etiqueta) txtCampania_Change();
        else txtCampania->setText(etiqueta);
        if (codigo_.right(4) == QLatin1String("----")) {
            cmdAtras->setEnabled(false);
            cmdAvance->setEnabled(false);
            cmbOPI->setCurrentIndex(-1);
            mdlStdModulo::BuscaEnLista(false, cmbOPI, codigo_.left(11), -1);
            txtCod[0]->setText(codigo_.left(11));
            txtCod[2]->clear();
        }
        lblHlp->setText("* Se toma por defecto del último Cuaderno de esta explotación");
    } else {
        setWindowTitle("Modificar código .   Código actual: " + codigo_);
        cmdAtras->setEnabled(false);
        cmdAvance->setEnabled(false);
        const QString yy = codigo_.mid(12, 2);
        const int anio = (yy > QLatin1String("50") ? 1900 : 2000) + yy.toInt();
        const QString etiqueta = mdlCampania::NombreCampania(QString::number(anio));
        if (txtCampania->text() == etiqueta) txtCampania_Change();
        else txtCampania->setText(etiqueta);
        cmbOPI->setCurrentIndex(-1);
        mdlStdModulo::BuscaEnLista(false, cmbOPI, codigo_.left(11), -1);
        cmbOPI->setEnabled(false);
        cmbExplotacion->setEnabled(false);
        txtCod[0]->setText(codigo_.left(11));
        txtCod[2]->setText(codigo_.mid(15, 4));
        lblHlp->setText("Se cambiará al nuevo código en todas las parcelas asociadas a este cuaderno");
    }
}

void frmNewCE::txtCampania_Change()
{
    const QString etiqueta = txtCampania->text();
    txtCod[1]->setText(etiqueta.mid(2, 2));
    const int n = mdlLeeCombos::LeeOperadores(*BD, cmbOPI, "D_OPIs", etiqueta.left(4).toInt());
    if (n == 0 || cmbOPI->count() == 0) {
        ui::MsgBox("No se encuentran para campaña " + etiqueta + " Operadores de P.I.");
        return;
    }
    cmbOPI->setCurrentIndex(0);
    cmbOPI_Click();
}

void frmNewCE::cmdAtras_Click()
{
    const int anio = txtCampania->text().left(4).toInt();
    if (anio > 1901) txtCampania->setText(mdlCampania::NombreCampania(QString::number(anio - 1)));
}

void frmNewCE::cmdAvance_Click()
{
    const int anio = txtCampania->text().left(4).toInt();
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
    txtCod[2]->setText(LeeCodigoExplotacion(explotacion_));
}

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
    const QString nuevo = txtCod[0]->text() + "-" + txtCod[1]->text() + "-" + txtCod[2]->text();
    {
        ui::PunteroEspera espera;
        const int anio = txtCampania->text().left(4).toInt();
        const QString explotacion =
            gModoATRIA == QLatin1String("ATRIA") || cmbExplotacion->currentIndex() < 0 ? QString()
                                                                                      : cmbExplotacion->currentText();
        if (Index == 1) r = mdlCuaderno::CreaCuaderno(*BD, nuevo, anio, explotacion, true);
        else r = mdlCuaderno::CambiaCodCuaderno(*BD, codigo_, nuevo);
    }
    if (r > 0) {
        resultado_ = 1;
        nuevoCodigo_ = nuevo;
        done(QDialog::Accepted);
    }
}

void frmNewCE::cmdCancelar_Click() { done(QDialog::Rejected); }

void frmNewCE::cmdAyuda_Click()
{
    mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + "/UlveraN.chm", mdlStdModulo::AyudaContexto, 40);
}

bool frmNewCE::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtCod[2] && e->type() == QEvent::KeyPress)
        return mdlStdModulo::FiltraEventoTecla(txtCod[2], static_cast<QKeyEvent*>(e), [this](int& k) {
            mdlStdModulo::FiltraTeclaEntero(txtCod[2]->text(), k, false);
        });
    return QDialog::eventFilter(o, e);
}
