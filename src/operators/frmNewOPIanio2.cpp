#include "operators/frmNewOPIanio2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"
#include "lists/frmOpenList.h"
#include "lists/mdlLeeCombos.h"
#include "registers/mdlParcelasAgenda.h"

using namespace mdlVariables;
using mdlSQL::Texto;

namespace {
bool ModoATRIAActivo() { return gModoATRIA == QLatin1String("ATRIA"); }
const QString kExterno = QStringLiteral("SERVICIO TÉCNICO EXTERNO");
const QString kPropio = QStringLiteral("SERVICIO TÉCNICO PROPIO");

// Selects the item equal to the text, case ignored; nothing when none is.
void SeleccionaIgual(QComboBox* c, const QString& texto)
{
    int i = -1;
    for (int k = 0; k < c->count(); ++k)
        if (c->itemText(k).compare(texto, Qt::CaseInsensitive) == 0) {
            i = k;
            break;
        }
    c->setCurrentIndex(i);
}
}  // namespace

frmNewOPIanio2::frmNewOPIanio2(QWidget* parent) : QDialog(parent)
{
    using namespace ui;
    setObjectName("frmNewOPIanio2");
    setFixedSize(Px(6900), Px(5300));

    Label1 = Etiqueta(this, "Label1", "Operador:", 120, 150, 1200, 255);
    lblNomOPI = Etiqueta(this, "lblNomOPI", QString(), 1380, 120, 5340, 315);
    lblNomOPI->setFrameShape(QFrame::Box);
    Label2 = Etiqueta(this, "Label2", "Código:", 120, 570, 1200, 255);
    lblCodOPI = Etiqueta(this, "lblCodOPI", QString(), 1380, 540, 2000, 315);
    lblCodOPI->setFrameShape(QFrame::Box);

    fraAnio = Crea<QFrame>(this, "fraAnio", 120, 960, 6600, 600);
    lblAnio = Etiqueta(fraAnio, "lblAnio", "Campaña:", 60, 165, 1100, 255);
    cmdAtras = Boton(fraAnio, "cmdAtras", "<", 1260, 120, 420, 345);
    cmdAtras->setToolTip("Año anterior");
    txtCampania = Crea<QLineEdit>(fraAnio, "txtCampania", 1740, 120, 1500, 345);
    txtCampania->setReadOnly(true);
    txtCampania->setAlignment(Qt::AlignCenter);
    cmdAvance = Boton(fraAnio, "cmdAvance", ">", 3300, 120, 420, 345);
    cmdAvance->setToolTip("Año siguiente");

    fraECCyAPI = Crea<QFrame>(this, "fraECCyAPI", 120, 1680, 6600, 2400);
    lblCmbECI = Etiqueta(fraECCyAPI, "lblCmbECI", "Empresa de certificación:", 60, 60, 4000, 255);
    cmbEcc = Crea<QComboBox>(fraECCyAPI, "cmbEcc", 60, 360, 5760, 315);
    cmdNewECI = Boton(fraECCyAPI, "cmdNewECI", "+", 5880, 345, 420, 345);
    cmdNewECI->setToolTip("Nueva Empresa certificación");
    chkEsAPI = Crea<QCheckBox>(fraECCyAPI, "chkEsAPI", 60, 900, 4500, 315);
    chkEsAPI->setText("Marcar si el operador es un API:");
    chkEsAPI->setLayoutDirection(Qt::RightToLeft);

    fraATRIA = Crea<QFrame>(this, "fraATRIA", 120, 1680, 6600, 2400);
    fraATRIA->hide();
    txtServTecnico.assign(3, nullptr);
    optTipoST.assign(4, nullptr);
    lblNombre = Etiqueta(fraATRIA, "lblNombre", "Técnico de ATRIA:", 60, 60, 3000, 255);
    txtServTecnico[1] = Crea<QLineEdit>(fraATRIA, "txtServTecnico_1", 60, 360, 6300, 315);
    optTipoST[3] = Crea<QRadioButton>(fraATRIA, "optTipoST_3", 60, 840, 3000, 285);
    optTipoST[3]->setText("Serv. Técnico Propio");
    optTipoST[2] = Crea<QRadioButton>(fraATRIA, "optTipoST_2", 3180, 840, 3000, 285);
    optTipoST[2]->setText("Serv. Técnico externo");
    optTipoST[3]->setChecked(true);
    Label3 = Etiqueta(fraATRIA, "Label3", "Empresa:", 60, 1320, 3000, 255);
    txtServTecnico[2] = Crea<QLineEdit>(fraATRIA, "txtServTecnico_2", 60, 1620, 6300, 315);
    for (int i = 1; i <= 2; ++i) {
        txtServTecnico[static_cast<size_t>(i)]->setReadOnly(true);
        LimitaTecleo(txtServTecnico[static_cast<size_t>(i)], 50);
        txtServTecnico[static_cast<size_t>(i)]->installEventFilter(this);
    }
    Label3->hide();
    txtServTecnico[2]->hide();

    lstPar = Crea<QListWidget>(this, "lstPar", 300, 2745, 6300, 1800);
    lstPar->setSortingEnabled(true);
    lstPar->hide();
    lstPar->installEventFilter(this);

    cmdAyudaMain = Boton(this, "cmdAyudaMain", "Ayuda", 120, 4680, 1200, 400);
    cmdAceptar = Boton(this, "cmdAceptar", "Aceptar", 3960, 4680, 1320, 400);
    cmdCancelar = Boton(this, "cmdCancelar", "Cancelar", 5400, 4680, 1320, 400);

    connect(cmdAvance, &QPushButton::clicked, this, [this] { cmdAvance_Click(); });
    connect(cmdAtras, &QPushButton::clicked, this, [this] { cmdAtras_Click(); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    connect(cmdNewECI, &QPushButton::clicked, this, [this] { cmdNewECI_Click(); });
    connect(cmdAyudaMain, &QPushButton::clicked, this, [this] { cmdAyudaMain_Click(); });
    connect(optTipoST[2], &QRadioButton::clicked, this, [this] { optTipoST_Click(); });
    connect(optTipoST[3], &QRadioButton::clicked, this, [this] { optTipoST_Click(); });
    // choosing the body or the flag closes the pick list of the other boxes
    connect(cmbEcc, &QComboBox::activated, lstPar, &QWidget::hide);
    connect(chkEsAPI, &QCheckBox::toggled, lstPar, &QWidget::hide);
    connect(lstPar, &QListWidget::itemDoubleClicked, this, [this] { lstPar_DblClick(); });
}

int frmNewOPIanio2::Mostrar(const QString& CodOPI, const QString& NomOPI, int& AnioC, QString& sEcc, QString& codAPI,
                            int& Modo)
{
    codOPI_ = CodOPI;
    nomOPI_ = NomOPI;
    anio_ = AnioC;
    sEcc_ = sEcc;
    codAPI_ = codAPI;
    modo_ = Modo;
    resultado_ = 0;
    PreparaVentana();
    ui::Ejecuta(*this);
    int r = resultado_;
    if (r > 0 && modo_ == 2 && sEcc_ == sEcc && codAPI_ == codAPI) r = 0;
    if (resultado_ > 0) AnioC = resultado_;
    sEcc = sEcc_;
    codAPI = codAPI_;
    return r;
}

int frmNewOPIanio2::Campania() const { return txtCampania->text().left(4).toInt(); }

void frmNewOPIanio2::PonCampania(int anio)
{
    txtCampania->setText(mdlCampania::NombreCampania(QString::number(anio)));
}

void frmNewOPIanio2::LeeEntidades()
{
    if (!BD) return;
    try {
        mdlLeeCombos::LeeListaDatos(*BD, "D_AGENDA", cmbEcc, "CODIGO", "TIPODATO", {}, 6, true, false);
    } catch (const ErrorBD&) {
    }
    cmbEcc->setCurrentIndex(-1);
}

void frmNewOPIanio2::PreparaVentana()
{
    lblNomOPI->setText(nomOPI_);
    lblCodOPI->setText(codOPI_);
    PonCampania(anio_);
    LeeEntidades();
    setWindowTitle(" Nueva campaña " + gModoATRIA);
    Label1->setText(gModoATRIA + ":");
    if (ModoATRIAActivo()) {
        fraECCyAPI->hide();
        fraATRIA->move(fraECCyAPI->pos());
        fraATRIA->show();
        lstPar->move(ui::Px(300), lstPar->y());
    }
    if (modo_ == 2) {
        cmdAtras->hide();
        cmdAvance->hide();
        txtCampania->setStyleSheet("background-color: palette(window);");
        if (!ModoATRIAActivo()) {
            if (!sEcc_.isEmpty()) SeleccionaIgual(cmbEcc, sEcc_);
            chkEsAPI->setChecked(codAPI_ == QLatin1String("Si"));
        } else if (BD) {
            auto dato = [this](const char* campo) {
                return mdlFunciones::LeeDato(*BD, "D_OPIs", "CODOPI", codOPI_, "AÑOC", {}, anio_,
                                             QString::fromUtf8(campo));
            };
            txtServTecnico[1]->setText(dato("TECAT"));
            if (dato("TIPOSTAT").toUpper().contains("EXT")) {
                optTipoST[2]->setChecked(true);
                optTipoST_Click();
            }
            txtServTecnico[2]->setText(dato("EMPRESA"));
        }
    } else {
        QString ecc, api;
        if (LeeUltimaEccApi(ecc, api) == 1) {
            SeleccionaIgual(cmbEcc, ecc);
            chkEsAPI->setChecked(api == QLatin1String("Si"));
        }
    }
}

int frmNewOPIanio2::LeeUltimaEccApi(QString& ecc, QString& api)
{
    if (!BD) return 0;
    try {
        Recordset rs = BD->AbreStatic("SELECT * FROM D_OPIs WHERE CODOPI = " + Texto(codOPI_) + " ORDER BY AÑOC ");
        if (rs.Eof()) return 0;
        rs.MoveLast();
        if (!rs["EMPRCERT"].isNull()) ecc = mdlValores::CStr(rs["EMPRCERT"].Value());
        if (!rs["CODAPI"].isNull()) api = mdlValores::CStr(rs["CODAPI"].Value());
        return 1;
    } catch (const ErrorBD&) {
        return 0;
    }
}

void frmNewOPIanio2::cmdAvance_Click()
{
    lstPar->hide();
    cmdAceptar->setFocus();
    const int a = Campania();
    if (a < 9999) PonCampania(a + 1);
}

void frmNewOPIanio2::cmdAtras_Click()
{
    cmdAceptar->setFocus();
    const int a = Campania();
    if (a > 1901) PonCampania(a - 1);
}

void frmNewOPIanio2::cmdCancelar_Click()
{
    resultado_ = 0;
    reject();
}


void frmNewOPIanio2::cmdAceptar_Click()
{
    if (ModoATRIAActivo() && txtServTecnico[1]->text().isEmpty() &&
        ui::MsgBox("No se guardan los datos del Servicio técnico si falta el nombre del técnico. ¿Continuar?",
                   ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
        return;
    if (GuardaCampaniaOPI(modo_) > 0) accept();
}

int frmNewOPIanio2::GuardaCampaniaOPI(int modo)
{
    const int anio = Campania();
    if (anio < 1900 || anio > 9999) {
        ui::MsgBox("Año no válido", ui::vbOKOnly);
        return 0;
    }
    if (!BD) return 0;
    // what the boxes say, so that a failing save does not change what the caller is given
    QString ecc = sEcc_, api = codAPI_;
    try {
        Recordset rs;
        if (modo == 1) {
            rs = BD->AbreDynamic("SELECT * FROM D_OPIs ");
            rs.AddNew();
            rs["CODOPI"] = codOPI_;
            rs["AÑOC"] = anio;
        } else {
            rs = BD->AbreDynamic("SELECT * FROM D_OPIs WHERE CODOPI = " + Texto(lblCodOPI->text()) +
                                 " AND AÑOC = " + QString::number(anio) + " ");
            rs.Edit();
        }
        if (!ModoATRIAActivo()) {
            if (cmbEcc->currentIndex() > 0) {
                ecc = cmbEcc->currentText();
                rs["EMPRCERT"] = ecc;
            } else {
                ecc.clear();
                rs["EMPRCERT"] = QVariant();
            }
            api = chkEsAPI->isChecked() ? QStringLiteral("Si") : QStringLiteral("No");
            rs["CODAPI"] = api;
        } else if (txtServTecnico[1]->text().isEmpty()) {
            rs["TECAT"] = QVariant();
            rs["TIPOSTAT"] = QVariant();
            rs["EMPRESA"] = QVariant();
        } else {
            rs["TECAT"] = txtServTecnico[1]->text();
            if (optTipoST[2]->isChecked()) {
                rs["TIPOSTAT"] = kExterno;
                if (!txtServTecnico[2]->text().isEmpty()) rs["EMPRESA"] = txtServTecnico[2]->text();
            } else {
                rs["TIPOSTAT"] = kPropio;
                rs["EMPRESA"] = QVariant();
            }
        }
        rs.Update();
        rs.Close();
    } catch (const ErrorBD& e) {
        if (e.numero == NumErrorBD::ClaveDuplicada)
            ui::MsgBox("La campaña " + mdlCampania::NombreCampania(QString::number(anio)) + " ya está abierta");
        else
            ui::MsgBox("Error al abrir/modificar la campaña", ui::vbOKOnly);
        return 0;
    }
    sEcc_ = ecc;
    codAPI_ = api;
    resultado_ = anio;
    return anio;
}

void frmNewOPIanio2::cmdNewECI_Click()
{
    const QString nombre = ui::InputBox("Nombre:", "Nueva Entidad de certificación", QString());
    if (nombre.isEmpty() || !BD) return;
    mdlParcelas::GuardaElementoAgenda(*BD, nombre, 6, nombre, {}, {}, 0, {}, true);
    LeeEntidades();
}

void frmNewOPIanio2::optTipoST_Click()
{
    cmdAceptar->setFocus();
    lstPar->hide();
    const bool externo = optTipoST[2]->isChecked();
    Label3->setVisible(externo);
    txtServTecnico[2]->setVisible(externo);
}

void frmNewOPIanio2::txtServTecnico_Click(int Index)
{
    lstPar->hide();
    if (!mdlFunciones::CompruebaClave(gClave2, "Clave2", gClave2Dada) || !BD) return;
    cajaLista_ = Index;
    try {
        if (Index == 1) {
            const QString num = gDatoTecnico.mid(4);
            mdlLeeCombos::LeeListaDatos(*BD, "Z_DATOS_PAR", lstPar, "DESCDATO", "CODDATO",
                                        "P" + mdlStdModulo::RellenaCeros(num.toInt(), 2), 0, true, true);
            lstPar->move(lstPar->x(), ui::Px(2745));
        } else {
            mdlLeeCombos::LeeListaDatos(*BD, "D_AGENDA", lstPar, "CODIGO", "TIPODATO", {}, 23, true, true);
            lstPar->move(lstPar->x(), ui::Px(3735));
        }
    } catch (const ErrorBD&) {
    }
    mdlStdModulo::BuscaEnLista(true, lstPar, txtServTecnico[static_cast<size_t>(Index)]->text(), 0);
    lstPar->show();
    lstPar->raise();
    lstPar->setFocus();
}

void frmNewOPIanio2::lstPar_DblClick()
{
    QListWidgetItem* it = lstPar->currentItem();
    if (!it || cajaLista_ < 1 || cajaLista_ > 2) return;
    QLineEdit* caja = txtServTecnico[static_cast<size_t>(cajaLista_)];
    const QString t = it->text();
    if (t.left(8) == QLatin1String("(Sin dat")) {
        caja->clear();
    } else if (t.left(8) == QLatin1String("(Añadir ")) {
        if (cajaLista_ == 1) {
            frmOpenList editor(this);
            editor.BD = BD;
            int lista = 1;
            QString item = mdlFunciones::LeeDato(gBDAux(), "X_PARCELAS", "CODDATO",
                                                 "P" + mdlStdModulo::RellenaCeros(gDatoTecnico.mid(4).toInt(), 2),
                                                 {}, {}, 0, "DESCDATO");
            QString item2;
            editor.Mostrar(lista, item, item2);
        } else if (BD) {
            const QString nombre = ui::InputBox("Nombre:", "Nuevo Empresa servicio Técnico", QString());
            if (!nombre.isEmpty()) mdlParcelas::GuardaElementoAgenda(*BD, nombre, 23, nombre, {}, {}, 0, {}, true);
        }
    } else {
        caja->setText(t);
    }
    lstPar->hide();
    caja->setFocus();
}

void frmNewOPIanio2::cmdAyudaMain_Click()
{
    mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + "/UlveraN.chm", mdlStdModulo::AyudaContexto, 20);
}

bool frmNewOPIanio2::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        for (int i = 1; i <= 2; ++i)
            if (o == txtServTecnico[static_cast<size_t>(i)]) {
                txtServTecnico_Click(i);
                return true;
            }
    }
    if (o == lstPar && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        lstPar->hide();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void frmNewOPIanio2::keyPressEvent(QKeyEvent* e)
{
    // the dialog has no cancel key: Esc only hides the pick list
    if (e->key() == Qt::Key_Escape) {
        lstPar->hide();
        return;
    }
    QDialog::keyPressEvent(e);
}
