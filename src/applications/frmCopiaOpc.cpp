// The window of the copy of an operation or an application to other parcels: its controls,
// the criterion lists, the parcel list and the marking. The copy itself is in
// frmCopiaOpcCopia.cpp.
#include "applications/frmCopiaOpc.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QBoxLayout>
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
#include "core/ui/Disposicion.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"
#include "lists/mdlLeeCombos.h"

using namespace mdlVariables;

namespace {

// A caption that wraps its text inside the width its layout gives it.
QLabel* EtiquetaAjustada(const QString& nombre, const QString& texto)
{
    auto* l = ui::Nombrado<QLabel>(nombre, texto);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// A framed box of options: a heading that wraps, then its rows (options and their notes) one
// under another.
QFrame* CajaOpciones(const QString& nombre, QLabel* titulo, const std::vector<QWidget*>& filas)
{
    // The frame is also the parent its options end up with, and Qt makes radio buttons of one
    // parent exclude each other. The two boxes therefore keep separate choices: putting the
    // surface options and the order-number options in one frame would let only one of the five be
    // checked.
    auto* f = ui::Nombrado<QFrame>(nombre);
    f->setFrameShape(QFrame::StyledPanel);
    auto* capa = new QVBoxLayout(f);
    capa->addWidget(titulo);
    for (QWidget* w : filas) capa->addWidget(w);
    capa->addStretch();
    return f;
}

// A caption indented under the option it explains.
QLabel* NotaDeOpcion(const QString& nombre, const QString& texto)
{
    auto* l = ui::Nombrado<QLabel>(nombre, texto);
    l->setIndent(ui::Px(360));
    return l;
}
}  // namespace

// Builds and wires the controls once; captions, lists and the kept choices come in Form_Load at
// each Mostrar. The controls are given no parent here: the layouts adopt them, so one left out of
// every layout would not belong to the window.
frmCopiaOpc::frmCopiaOpc(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmCopiaOpc");
    setWindowTitle("Copiar ficha ");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    using ui::Nombrado;

    // campaign
    Frame1 = Nombrado<QGroupBox>("Frame1");
    lblAnio = Nombrado<QLabel>("lblAnio");
    lblAnio->setFrameShape(QFrame::Box);
    lblAnio->setAlignment(Qt::AlignCenter);
    lblAnio->setMinimumWidth(ui::Px(1200));
    lblNprovin = Nombrado<QLabel>("lblNprovin");
    lblNprovin->setFrameShape(QFrame::Box);
    auto* campania = new QFormLayout(Frame1);
    campania->addRow(Nombrado<QLabel>("lblCampania", "Campaña: "), lblAnio);
    auto* lblProvincia = Nombrado<QLabel>("lblProvincia", "Provincia: ");
    campania->addRow(lblProvincia, lblNprovin);
    lblProvincia->hide();
    lblNprovin->hide();

    // criterion: a parcel datum and one of its values
    fraCriterio = Nombrado<QGroupBox>("fraCriterio_2");
    cmbDatParc = Nombrado<QComboBox>("cmbDatParc");
    cmbCriterio = Nombrado<QComboBox>("cmbCriterio");
    // Both lists are filled again while the window is open, and AdjustToContents widens them for
    // the new texts each time; Qt's default policy would measure them only at the first show.
    for (QComboBox* c : {cmbDatParc, cmbCriterio}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        c->setMinimumWidth(ui::Px(3720));
    }
    auto* criterio = new QGridLayout(fraCriterio);
    criterio->addWidget(Nombrado<QLabel>("lblDatParc", "Dato parcela:"), 0, 0);
    criterio->addWidget(cmbDatParc, 1, 0);
    criterio->addWidget(Nombrado<QLabel>("lblCriterio", "Criterio búsqueda:"), 0, 1);
    criterio->addWidget(cmbCriterio, 1, 1);
    criterio->setColumnStretch(1, 1);

    // options of an application copy: the treated surface and a repeated order number
    optRellenaSuperf[1] = Nombrado<QRadioButton>("optRellenaSuperf_1", QStringLiteral("Rellenar con la superficie de la parcela *"));
    optRellenaSuperf[0] = Nombrado<QRadioButton>("optRellenaSuperf_0", QStringLiteral("Dejar en blanco para rellenar luego"));
    fraOpcionSuperf = CajaOpciones(
        "fraOpcionSuperf",
        EtiquetaAjustada("lblOpcionSuperf", "Gestión en las nuevas fichas del dato: 'Superficie Tratada (%) / (Ha):"),
        {optRellenaSuperf[1], NotaDeOpcion("lblTotales", "(Aplicaciones totales)"), optRellenaSuperf[0],
         NotaDeOpcion("lblParciales", "(Aplicaciones parciales)"),
         EtiquetaAjustada("lblNotaSuperf", "* Sólo las parcelas que tengan relleno el Dato: Superficie Parcela (Ha).")});
    optRellenaSuperf[1]->setChecked(true);

    // Element 0 is a filler so that rules 1 to 3 index the texts and the buttons directly, with
    // the same number that Form_Load reads from "ModoCopyAplic".
    const char* reglas[4] = {"", "Buscar el primer nº (1, 2, 3...) no utilizado.",
                             "Añadir una letra al nº de orden original.", "Preguntar en cada caso"};
    std::vector<QWidget*> opciones;
    for (int i = 1; i <= 3; ++i) {
        optNoOrdenRepe[size_t(i)] =
            Nombrado<QRadioButton>(QString("optNoOrdenRepe_%1").arg(i), QString::fromUtf8(reglas[i]));
        opciones.push_back(optNoOrdenRepe[size_t(i)]);
        connect(optNoOrdenRepe[size_t(i)], &QRadioButton::toggled, this, [this, i](bool activa) {
            // Changing the rule emits toggled twice, once for the button switched off and once for
            // the one switched on; only the second may set the rule, or the old number could be
            // the one kept.
            if (activa) optNoOrdenRepe_Click(i);
        });
    }
    fraNoOrdenRepe = CajaOpciones(
        "fraNoOrdenRepe", EtiquetaAjustada("lblNoOrdenRepe", "Caso de nº de orden de aplicación repetida al copiar:"),
        opciones);
    // The width limit on the option boxes and the stretch given to the right-hand side send the
    // extra width of a maximised window to the parcel list.
    for (QFrame* f : {fraOpcionSuperf, fraNoOrdenRepe}) f->setMaximumWidth(ui::Px(4560));

    // parcels: the options on the left, the list with its marking buttons on the right
    fraParcelas = Nombrado<QGroupBox>("fraParcelas");
    cmdMarcaTodas[1] = Nombrado<QPushButton>("cmdMarcaTodas_1", "Marca Todas en lista");
    cmdMarcaTodas[0] = Nombrado<QPushButton>("cmdMarcaTodas_0", "Desmarca Todas en lista");
    lstParcelas = Nombrado<QListWidget>("lstParcelas");
    lstParcelas->setSelectionMode(QAbstractItemView::SingleSelection);   // the marks are the check boxes
    lstParcelas->setMinimumSize(ui::Px(6840), ui::Px(2400));
    Label1 = EtiquetaAjustada("Label1", QString());
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(fraOpcionSuperf);
    izquierda->addWidget(fraNoOrdenRepe);
    izquierda->addStretch();
    auto* marcas = new QHBoxLayout;
    marcas->addStretch();
    marcas->addWidget(cmdMarcaTodas[1]);
    marcas->addWidget(cmdMarcaTodas[0]);
    auto* derecha = new QVBoxLayout;
    derecha->addLayout(marcas);
    derecha->addWidget(lstParcelas, 1);
    derecha->addWidget(Label1);
    auto* parcelas = new QHBoxLayout(fraParcelas);
    parcelas->addLayout(izquierda);
    parcelas->addLayout(derecha, 1);

    lblNota1 = EtiquetaAjustada("lblNota1", QString());
    {
        QPalette p = lblNota1->palette();
        p.setColor(QPalette::WindowText, ui::ColorLegible(ui::ColorQt(0x0000C0), palette().color(QPalette::Window)));
        lblNota1->setPalette(p);
    }
    cmdTerminar = Nombrado<QPushButton>("cmdTerminar", "Terminar");
    cmdCancelar = Nombrado<QPushButton>("cmdCancelar", "Salir");
    cmdAyuda = Nombrado<QPushButton>("cmdAyuda", "Ayuda");
    cmdAyuda->setEnabled(false);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Frame1);
    arriba->addWidget(fraCriterio, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(lblNota1, 1);
    for (QPushButton* b : {cmdTerminar, cmdCancelar, cmdAyuda}) abajo->addWidget(b, 0, Qt::AlignBottom);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(arriba);
    capa->addWidget(fraParcelas, 1);
    capa->addLayout(abajo);

    // The combo boxes emit activated only when the user chooses, not on setCurrentIndex. Code that
    // selects an entry itself must call the handler afterwards, as Form_Load and cmbDatParc_Click
    // do.
    connect(cmbDatParc, &QComboBox::activated, this, [this] { cmbDatParc_Click(); });
    connect(cmbCriterio, &QComboBox::activated, this, [this] { cmbCriterio_Click(); });
    connect(cmdMarcaTodas[1], &QPushButton::clicked, this, [this] { cmdMarcaTodas_Click(1); });
    connect(cmdMarcaTodas[0], &QPushButton::clicked, this, [this] { cmdMarcaTodas_Click(0); });
    connect(cmdTerminar, &QPushButton::clicked, this, &frmCopiaOpc::cmdTerminar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmCopiaOpc::cmdCancelar_Click);
    // no default button; Esc is "Salir"
    ui::TeclasDeVentana(this, nullptr, cmdCancelar);
}

frmCopiaOpc::~frmCopiaOpc() = default;

// Stores the mode, year and record sets before Form_Load, which reads them. The record sets are
// held by address, not copied, so the caller must keep both alive while the window is in use.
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
    // Lets Qt handle the events still pending, such as repainting what the window covered, before
    // the caller goes on.
    QApplication::processEvents();
}

void frmCopiaOpc::Form_Load()
{
    // While this is set, cmbDatParc_Click tries to open on the value of the parcel in the main
    // window. It must be cleared at the end, so that a datum the user picks later opens on its
    // first value instead.
    cargando_ = true;
    lblAnio->setText(mdlCampania::NombreCampania(QString::number(anio_)));
    // Only "Aplic" shows the surface and order-number boxes; any other mode is treated as an
    // operation.
    const bool aplicacion = modo_ == QLatin1String("Aplic");
    setWindowTitle(aplicacion ? QStringLiteral("Copiar ficha Aplicación") : QStringLiteral("Copiar ficha Operación"));
    fraOpcionSuperf->setVisible(aplicacion);
    fraNoOrdenRepe->setVisible(aplicacion);
    Label1->setText(mdlStdModulo::LeeLiteral("HLPCOPYOPC01"));
    lblNota1->setText(mdlStdModulo::LeeLiteral("HLPCOPYOPC02"));
    // the wrapped captions need the height the layout gives them at this width: never smaller
    layout()->activate();
    setMinimumSize(sizeHint());
    adjustSize();
    ui::AplicaDisposicion(this);
    // maximised once laid out: a size set afterwards would take the window out of that state
    ui::AbreMaximizada(this);

    // A failure here is reported and the window still opens; if the list of data is left empty,
    // the choice at the end is skipped and no parcels are listed.
    try {
        mdlLeeCombos::LeeCamposFicha(gBDAux(), cmbDatParc, false, "X_PARCELAS", "CAMPOEXPORTA", QString());
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
    }

    // The position chosen when none is kept: one past the number of the crop's holding datum
    // (3 for "DATO2"); a list too short for it opens on its first datum.
    int defecto = 1 + int(mdlValores::Val(gDatoExplotacion.mid(4)));
    if (defecto >= cmbDatParc->count()) defecto = 0;
    // The kept number is a position in the list, not a DATO number, and the list may be shorter
    // than when it was saved. With 10 entries, a kept 12 falls back to the default; 9 is the last
    // one accepted.
    int pos = int(mdlValores::Val(GetSetting(mdlConfig::kApp, gCultivo, "CritBuscaCopy", QString::number(defecto))));
    if (pos < 0 || pos >= cmbDatParc->count()) pos = defecto;
    int regla = int(mdlValores::Val(GetSetting(mdlConfig::kApp, gCultivo, "ModoCopyAplic", "1")));
    // The number indexes optNoOrdenRepe just below, so a setting outside 1 to 3 has to be replaced
    // first.
    if (regla < 1 || regla > 3) regla = 1;
    // Set directly as well, because setChecked emits nothing when that button is already checked,
    // as happens with the same rule on a second opening.
    reglaOrden_ = regla;
    optNoOrdenRepe[size_t(regla)]->setChecked(true);
    if (cmbDatParc->count() > 0) {
        cmbDatParc->setCurrentIndex(pos);
        cmbDatParc_Click();
    }
    cargando_ = false;
}

// Keeps the list position per crop, under the name Form_Load reads it back from. Only
// cmbDatParc_Click sets posCriterio_ in this code, so leaving with "Salir" keeps the last datum
// chosen too.
void frmCopiaOpc::GuardaCriterio()
{
    SaveSetting(mdlConfig::kApp, gCultivo, "CritBuscaCopy", QString::number(posCriterio_));
}

// First link of the chain datum, values, parcels: the number stored with the entry gives the
// column (5 gives "DATO5"), the column fills the list of values, and the value chosen fills the
// parcel list. With nothing selected or no database open, everything stays as it was.
void frmCopiaOpc::cmbDatParc_Click()
{
    const int pos = cmbDatParc->currentIndex();
    if (pos < 0 || !BD) return;
    posCriterio_ = pos;
    campoCriterio_ = "DATO" + QString::number(cmbDatParc->itemData(pos).toInt());
    mdlLeeCombos::LeeValoresDatoParcela(*BD, cmbCriterio, campoCriterio_, QString(), QString(), anio_);
    // Without values cmbCriterio_Click will not run, so the parcels of the previous datum are
    // removed here; otherwise they would stay on show, ready to be marked, under a criterion they
    // do not belong to.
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
            // At Bof or Eof there is no current row to read, so the text stays empty and the first
            // value is chosen below.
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

// The text on show is itself the value searched for, so the entries of cmbCriterio must read
// exactly as the column stores them. An empty list or no selection leaves the parcels untouched.
void frmCopiaOpc::cmbCriterio_Click()
{
    if (cmbCriterio->count() > 0 && cmbCriterio->currentIndex() >= 0)
        LlenaListaParcelas(campoCriterio_, cmbCriterio->currentText(), anio_);
}

// Fills the visible list and the three code vectors in step: the codes of a row are at the same
// index in provincias_, terminos_ and parcelas_. All four are emptied before any early return, so
// a campaign of -1 or a closed database gives an empty list. Marks are lost at each refill.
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
            // The codes are stored before the names are looked up. If a lookup throws, the rows
            // already listed remain and the vectors may hold one entry more than the list, so
            // their size is not a count of the rows on show.
            provincias_.push_back(prov);
            terminos_.push_back(term);
            parcelas_.push_back(parc);
            const QString nomProv = mdlFunciones::LeeDato(gBDComun(), "B_PROVINCIAS", "CODPROVINCIA", prov, QString(),
                                                          QString(), 0, "DESCPROVINCIA");
            // The municipality is looked up by its code together with the province, so that the
            // same code in another province does not bring the wrong name.
            const QString nomTerm = mdlFunciones::LeeDato(gBDComun(), "B_TERMINOS", "CODTERMINO", term, "CODPROVINCIA",
                                                          prov, 0, "DESCTERMINO");
            auto* item = new QListWidgetItem(nomProv + " " + nomTerm + " " + parc + " " +
                                             mdlValores::Nz(rs["DATO1"].Value()));
            // The index into the vectors travels with the item, since its text is only for reading
            // and cannot be split back into codes: names may contain spaces.
            item->setData(Qt::UserRole, i);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Qt draws a check box only once the item has a check state, so setting Unchecked is
            // what makes it appear, besides starting with no parcel marked.
            item->setCheckState(Qt::Unchecked);
            lstParcelas->addItem(item);
        }
        SinErrorBD([&] { rs.Close(); });   // closing the list's rows may fail unnoticed
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
    }
}

// Index 1 marks every row and 0 unmarks them, matching the positions in cmdMarcaTodas.
void frmCopiaOpc::cmdMarcaTodas_Click(int Index)
{
    mdlFunciones::SeleccionaTodos(lstParcelas, Index == 1);
}

// The rule is only held in memory here; GuardaCriterio saves the datum position, not this number.
void frmCopiaOpc::optNoOrdenRepe_Click(int Index)
{
    reglaOrden_ = Index;
}

// Empties the list and its vectors together, so no marked parcel outlives a cancelled copy, then
// closes with result 0. posCriterio_ is left alone because Mostrar saves it once the window has
// closed.
void frmCopiaOpc::cmdCancelar_Click()
{
    lstParcelas->clear();
    provincias_.clear();
    terminos_.clear();
    parcelas_.clear();
    done(0);
}
