// The window of the copy of an operation or an application to other parcels: its controls,
// the criterion lists, the parcel list and the marking. The copy itself is in
// frmCopiaOpcCopia.cpp.
#include "applications/frmCopiaOpc.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "applications/clAplicacion.h"
#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/SinError.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"

using namespace mdlVariables;

namespace {

// A caption that wraps its text inside the width given.
QLabel* EtiquetaAjustada(QWidget* padre, const QString& nombre, const QString& texto, int izq, int arriba, int ancho, int alto)
{
    QLabel* l = ui::Etiqueta(padre, nombre, texto, izq, arriba, ancho, alto);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}
}  // namespace

frmCopiaOpc::frmCopiaOpc(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmCopiaOpc");
    setWindowTitle("Copiar ficha ");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumSize(ui::Px(12000), ui::Px(7700));

    // campaign
    Frame1 = ui::Crea<QGroupBox>(this, "Frame1", 120, 60, 3600, 1215);
    ui::Etiqueta(Frame1, "lblCampania", "Campaña: ", 120, 330, 1080, 255);
    lblAnio = ui::Etiqueta(Frame1, "lblAnio", QString(), 1260, 300, 1200, 315);
    lblAnio->setFrameShape(QFrame::Box);
    lblAnio->setAlignment(Qt::AlignCenter);
    ui::Etiqueta(Frame1, "lblProvincia", "Provincia: ", 120, 750, 1080, 255)->hide();
    lblNprovin = ui::Etiqueta(Frame1, "lblNprovin", QString(), 1260, 720, 2220, 315);
    lblNprovin->setFrameShape(QFrame::Box);
    lblNprovin->hide();

    // criterion: a parcel datum and one of its values
    fraCriterio = ui::Crea<QGroupBox>(this, "fraCriterio_2", 3840, 60, 8040, 1215);
    ui::Etiqueta(fraCriterio, "lblDatParc", "Dato parcela:", 120, 240, 3720, 255);
    cmbDatParc = ui::Crea<QComboBox>(fraCriterio, "cmbDatParc", 120, 540, 3720, 315);
    ui::Etiqueta(fraCriterio, "lblCriterio", "Criterio búsqueda:", 3960, 240, 3960, 255);
    cmbCriterio = ui::Crea<QComboBox>(fraCriterio, "cmbCriterio", 3960, 540, 3960, 315);

    // parcels, and the options of an application copy
    fraParcelas = ui::Crea<QGroupBox>(this, "fraParcelas", 120, 1380, 11760, 5175);
    cmdMarcaTodas[1] = ui::Boton(fraParcelas, "cmdMarcaTodas_1", "Marca Todas en lista", 4800, 240, 2400, 375);
    cmdMarcaTodas[0] = ui::Boton(fraParcelas, "cmdMarcaTodas_0", "Desmarca Todas en lista", 7320, 240, 2400, 375);
    lstParcelas = ui::Crea<QListWidget>(fraParcelas, "lstParcelas", 4800, 720, 6840, 3840);
    lstParcelas->setSelectionMode(QAbstractItemView::MultiSelection);
    Label1 = EtiquetaAjustada(fraParcelas, "Label1", QString(), 4800, 4620, 6840, 495);

    fraOpcionSuperf = ui::Crea<QFrame>(this, "fraOpcionSuperf", 240, 1680, 4560, 2505);
    fraOpcionSuperf->setFrameShape(QFrame::StyledPanel);
    EtiquetaAjustada(fraOpcionSuperf, "lblOpcionSuperf",
          "Gestión en las nuevas fichas del dato: 'Superficie Tratada (%) / (Ha):", 120, 60, 4320, 480);
    optRellenaSuperf[1] =
        ui::Crea<QRadioButton>(fraOpcionSuperf, "optRellenaSuperf_1", 120, 600, 4320, 285,
                               QStringLiteral("Rellenar con la superficie de la parcela *"));
    ui::Etiqueta(fraOpcionSuperf, "lblTotales", "(Aplicaciones totales)", 480, 885, 3840, 255);
    optRellenaSuperf[0] = ui::Crea<QRadioButton>(fraOpcionSuperf, "optRellenaSuperf_0", 120, 1200, 4320, 285,
                                                 QStringLiteral("Dejar en blanco para rellenar luego"));
    ui::Etiqueta(fraOpcionSuperf, "lblParciales", "(Aplicaciones parciales)", 480, 1485, 3840, 255);
    EtiquetaAjustada(fraOpcionSuperf, "lblNotaSuperf",
          "* Sólo las parcelas que tengan relleno el Dato: Superficie Parcela (Ha).", 120, 1860, 4320, 480);
    optRellenaSuperf[1]->setChecked(true);

    fraNoOrdenRepe = ui::Crea<QFrame>(this, "fraNoOrdenRepe", 240, 4305, 4560, 2130);
    fraNoOrdenRepe->setFrameShape(QFrame::StyledPanel);
    EtiquetaAjustada(fraNoOrdenRepe, "lblNoOrdenRepe", "Caso de nº de orden de aplicación repetida al copiar:", 120, 60, 4320,
          480);
    const char* reglas[4] = {"", "Buscar el primer nº (1, 2, 3...) no utilizado.",
                             "Añadir una letra al nº de orden original.", "Preguntar en cada caso"};
    for (int i = 1; i <= 3; ++i) {
        optNoOrdenRepe[size_t(i)] = ui::Crea<QRadioButton>(fraNoOrdenRepe, QString("optNoOrdenRepe_%1").arg(i), 120,
                                                           600 + (i - 1) * 450, 4320, 285, QString::fromUtf8(reglas[i]));
        connect(optNoOrdenRepe[size_t(i)], &QRadioButton::toggled, this, [this, i](bool activa) {
            if (activa) optNoOrdenRepe_Click(i);
        });
    }

    lblNota1 = EtiquetaAjustada(this, "lblNota1", QString(), 120, 6660, 7800, 735);
    {
        QPalette p = lblNota1->palette();
        p.setColor(QPalette::WindowText, ui::ColorQt(0x0000C0));
        lblNota1->setPalette(p);
    }
    cmdTerminar = ui::Boton(this, "cmdTerminar", "Terminar", 8160, 6780, 1140, 420);
    cmdCancelar = ui::Boton(this, "cmdCancelar", "Salir", 9420, 6780, 1140, 420);
    cmdAyuda = ui::Boton(this, "cmdAyuda", "Ayuda", 10680, 6780, 1140, 420);
    cmdAyuda->setEnabled(false);
    // the overlapping frames of the options sit over the parcels frame
    fraOpcionSuperf->raise();
    fraNoOrdenRepe->raise();

    connect(cmbDatParc, &QComboBox::activated, this, [this] { cmbDatParc_Click(); });
    connect(cmbCriterio, &QComboBox::activated, this, [this] { cmbCriterio_Click(); });
    connect(cmdMarcaTodas[1], &QPushButton::clicked, this, [this] { cmdMarcaTodas_Click(1); });
    connect(cmdMarcaTodas[0], &QPushButton::clicked, this, [this] { cmdMarcaTodas_Click(0); });
    connect(cmdTerminar, &QPushButton::clicked, this, &frmCopiaOpc::cmdTerminar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmCopiaOpc::cmdCancelar_Click);
}

frmCopiaOpc::~frmCopiaOpc() = default;

void frmCopiaOpc::Mostrar(const QString& Modo, int Anio, Recordset& ModRec, Recordset& DParcelas)
{
    modo_ = Modo;
    anio_ = Anio;
    modRec_ = &ModRec;
    dParcelas_ = &DParcelas;
    Form_Load();
    ui::Ejecuta(*this);
    // the criterion is kept however the window was left
    GuardaCriterio();
    QApplication::processEvents();
}

void frmCopiaOpc::Form_Load()
{
    cargando_ = true;
    setWindowState(windowState() | Qt::WindowMaximized);
    lblAnio->setText(mdlCampania::NombreCampania(QString::number(anio_)));
    const bool aplicacion = modo_ == QLatin1String("Aplic");
    setWindowTitle(aplicacion ? QStringLiteral("Copiar ficha Aplicación") : QStringLiteral("Copiar ficha Operación"));
    fraOpcionSuperf->setVisible(aplicacion);
    fraNoOrdenRepe->setVisible(aplicacion);
    Label1->setText(mdlStdModulo::LeeLiteral("HLPCOPYOPC01"));
    lblNota1->setText(mdlStdModulo::LeeLiteral("HLPCOPYOPC02"));

    try {
        mdlLeeCombos::LeeCamposFicha(gBDAux(), cmbDatParc, false, "X_PARCELAS", "CAMPOEXPORTA", QString());
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
    }

    // The datum chosen by default is the holding, the usual way to group parcels.
    const int datoExplotacion = int(mdlValores::Val(gDatoExplotacion.mid(4)));
    int defecto = cmbDatParc->findData(datoExplotacion);
    if (defecto < 0) defecto = 0;
    int pos = int(mdlValores::Val(GetSetting(mdlConfig::kApp, gCultivo, "CritBuscaCopy", QString::number(defecto))));
    if (pos < 0 || pos >= cmbDatParc->count()) pos = defecto;
    int regla = int(mdlValores::Val(GetSetting(mdlConfig::kApp, gCultivo, "ModoCopyAplic", "1")));
    if (regla < 1 || regla > 3) regla = 1;
    reglaOrden_ = regla;
    optNoOrdenRepe[size_t(regla)]->setChecked(true);
    if (cmbDatParc->count() > 0) {
        cmbDatParc->setCurrentIndex(pos);
        cmbDatParc_Click();
    }
    cargando_ = false;
}

void frmCopiaOpc::GuardaCriterio()
{
    SaveSetting(mdlConfig::kApp, gCultivo, "CritBuscaCopy", QString::number(posCriterio_));
}

void frmCopiaOpc::cmbDatParc_Click()
{
    const int pos = cmbDatParc->currentIndex();
    if (pos < 0 || !BD) return;
    posCriterio_ = pos;
    campoCriterio_ = "DATO" + QString::number(cmbDatParc->itemData(pos).toInt());
    mdlLeeCombos::LeeValoresDatoParcela(*BD, cmbCriterio, campoCriterio_, QString(), QString(), anio_);
    if (cmbCriterio->count() == 0) {
        lstParcelas->clear();
        provincias_.clear();
        terminos_.clear();
        parcelas_.clear();
        return;
    }
    QString actual;
    if (cargando_ && dParcelas_) {
        // the value of the parcel shown in the main window; none when its row cannot be read
        SinErrorBD([&] {
            if (dParcelas_->Abierto() && !dParcelas_->Eof() && !dParcelas_->Bof())
                actual = mdlValores::Nz((*dParcelas_)[campoCriterio_].Value());
        });
    }
    if (!actual.isEmpty()) {
        mdlStdModulo::BuscaEnLista(true, cmbCriterio, actual, 0);
    } else {
        cmbCriterio->setCurrentIndex(0);
        cmbCriterio_Click();
    }
}

void frmCopiaOpc::cmbCriterio_Click()
{
    if (cmbCriterio->count() > 0 && cmbCriterio->currentIndex() >= 0)
        LlenaListaParcelas(campoCriterio_, cmbCriterio->currentText(), anio_);
}

void frmCopiaOpc::LlenaListaParcelas(const QString& campo, const QString& valor, int campania)
{
    lstParcelas->clear();
    provincias_.clear();
    terminos_.clear();
    parcelas_.clear();
    if (campania == -1 || !BD) return;
    // pseudo-municipalities (codes beginning with "-") hold no real parcel
    const QString sql = "SELECT * FROM D_PARCELAS WHERE D_PARCELAS.CODTERMINO NOT LIKE '-*' AND ANIO = " +
                        QString::number(campania) + " AND " + campo + " = " + mdlSQL::Texto(valor) +
                        " ORDER BY CODIGOPT ";
    try {
        Recordset rs = BD->AbreStatic(sql);
        int i = 0;
        for (; !rs.Eof(); rs.MoveNext(), ++i) {
            const QString prov = mdlValores::Nz(rs["CODPROVINCIA"].Value());
            const QString term = mdlValores::Nz(rs["CODTERMINO"].Value());
            const QString parc = mdlValores::Nz(rs["CODPARCELA"].Value());
            provincias_.push_back(prov);
            terminos_.push_back(term);
            parcelas_.push_back(parc);
            const QString nomProv = mdlFunciones::LeeDato(gBDComun(), "B_PROVINCIAS", "CODPROVINCIA", prov, QString(),
                                                          QString(), 0, "DESCPROVINCIA");
            const QString nomTerm = mdlFunciones::LeeDato(gBDComun(), "B_TERMINOS", "CODTERMINO", term, "CODPROVINCIA",
                                                          prov, 0, "DESCTERMINO");
            auto* item = new QListWidgetItem(nomProv + " " + nomTerm + " " + parc + " " +
                                             mdlValores::Nz(rs["DATO1"].Value()));
            item->setData(Qt::UserRole, i);
            lstParcelas->addItem(item);
        }
        SinErrorBD([&] { rs.Close(); });   // closing the list's rows may fail unnoticed
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
    }
}

void frmCopiaOpc::cmdMarcaTodas_Click(int Index)
{
    mdlFunciones::SeleccionaTodos(lstParcelas, Index == 1);
}

void frmCopiaOpc::optNoOrdenRepe_Click(int Index)
{
    reglaOrden_ = Index;
}

void frmCopiaOpc::cmdCancelar_Click()
{
    lstParcelas->clear();
    provincias_.clear();
    terminos_.clear();
    parcelas_.clear();
    done(0);
}
