/*
 * Lets the user open a new campaign for an operator or edit an existing one, stored as a row of
 * D_OPIs found by CODOPI and AÑOC. Mostrar copies the caller's values into members, PreparaVentana
 * fills the boxes, the dialog runs modally, and the result goes back through the reference
 * arguments. gModoATRIA decides which of two frames is shown and which columns are written:
 * certification body and API mark, or technician, kind of service and company. For an edit, the
 * row as read is kept in campaniaLeida_ and the starting state of the boxes in the "Inicial"
 * members. GuardaCampaniaOPI uses both to write what the user changed and to detect another user's
 * changes.
 */
#include "operators/frmNewOPIanio2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/RegistroLeido.h"
#include "core/SinError.h"
#include "core/bd/Conexion.h"
#include "core/bd/ErroresArchivo.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/AvisoEscritura.h"
#include "core/ui/TeclasVentana.h"
#include "lists/frmOpenList.h"
#include "lists/mdlLeeCombos.h"
#include "registers/mdlParcelasAgenda.h"

using namespace mdlVariables;
using mdlSQL::Texto;

namespace {
// The match is exact, capitals included; any other value of gModoATRIA leads to the certification
// body and API boxes.
bool ModoATRIAActivo() { return gModoATRIA == QLatin1String("ATRIA"); }
// These texts are stored in TIPOSTAT. The reading side looks for "EXT" in capitals, so the
// external text has to keep those letters and the own-service text must not contain them, or a
// campaign would reopen with the other kind of service marked.
const QString kExterno = QStringLiteral("SERVICIO TÉCNICO EXTERNO");
const QString kPropio = QStringLiteral("SERVICIO TÉCNICO PROPIO");

// Selects the item equal to the text, case ignored; nothing when none is.
void SeleccionaIgual(QComboBox* c, const QString& texto)
{
    // With no match the index stays at -1, which clears an earlier choice instead of leaving it in
    // place. Of two items differing only in case, the first wins.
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
    auto etiqueta = [](const QString& nombre, const QString& texto) { return Nombrado<QLabel>(nombre, texto); };
    auto boton = [](const QString& nombre, const QString& texto) { return Nombrado<QPushButton>(nombre, texto); };

    Label1 = etiqueta("Label1", "Operador:");
    lblNomOPI = etiqueta("lblNomOPI", QString());
    lblNomOPI->setFrameShape(QFrame::Box);
    lblNomOPI->setMinimumWidth(Px(5340));
    Label2 = etiqueta("Label2", "Código:");
    lblCodOPI = etiqueta("lblCodOPI", QString());
    lblCodOPI->setFrameShape(QFrame::Box);
    lblCodOPI->setMinimumWidth(std::max(Px(2000), lblCodOPI->fontMetrics().horizontalAdvance("00000000000") + 8));

    fraAnio = Nombrado<QFrame>("fraAnio");
    lblAnio = etiqueta("lblAnio", "Campaña:");
    cmdAtras = boton("cmdAtras", "<");
    cmdAtras->setToolTip("Año anterior");
    txtCampania = Nombrado<QLineEdit>("txtCampania");
    // The year changes through the arrows and PonCampania, not by typing, so Campania() can rely
    // on the form of the text.
    txtCampania->setReadOnly(true);
    txtCampania->setAlignment(Qt::AlignCenter);
    txtCampania->setFixedWidth(std::max(Px(1500), txtCampania->fontMetrics().horizontalAdvance("0000-00") + 16));
    cmdAvance = boton("cmdAvance", ">");
    cmdAvance->setToolTip("Año siguiente");
    for (QPushButton* b : {cmdAtras, cmdAvance}) b->setFixedWidth(std::max(Px(420), b->sizeHint().height()));
    {
        auto* f = new QHBoxLayout(fraAnio);
        f->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : {static_cast<QWidget*>(lblAnio), static_cast<QWidget*>(cmdAtras),
                           static_cast<QWidget*>(txtCampania), static_cast<QWidget*>(cmdAvance)})
            f->addWidget(w);
        f->addStretch();
    }

    fraECCyAPI = Nombrado<QFrame>("fraECCyAPI");
    lblCmbECI = etiqueta("lblCmbECI", "Empresa de certificación:");
    cmbEcc = Nombrado<QComboBox>("cmbEcc");
    cmdNewECI = boton("cmdNewECI", "+");
    cmdNewECI->setToolTip("Nueva Empresa certificación");
    cmdNewECI->setFixedWidth(std::max(Px(420), cmdNewECI->sizeHint().height()));
    chkEsAPI = Nombrado<QCheckBox>("chkEsAPI", "Marcar si el operador es un API:");
    chkEsAPI->setLayoutDirection(Qt::RightToLeft);
    {
        auto* g = new QGridLayout(fraECCyAPI);
        g->setContentsMargins(0, 0, 0, 0);
        g->addWidget(lblCmbECI, 0, 0, 1, 2);
        g->addWidget(cmbEcc, 1, 0);
        g->addWidget(cmdNewECI, 1, 1);
        g->setRowMinimumHeight(2, 8);
        g->addWidget(chkEsAPI, 3, 0, 1, 2, Qt::AlignLeft);
        g->setColumnStretch(0, 1);
        g->setRowStretch(4, 1);
    }

    fraATRIA = Nombrado<QFrame>("fraATRIA");
    fraATRIA->hide();
    // Sized so that the index is the number in the control's name. Slot 0 of the boxes and slots 0
    // and 1 of the options stay null, so loops over them must start at 1 and 2.
    txtServTecnico.assign(3, nullptr);
    optTipoST.assign(4, nullptr);
    lblNombre = etiqueta("lblNombre", "Técnico de ATRIA:");
    txtServTecnico[1] = Nombrado<QLineEdit>("txtServTecnico_1");
    optTipoST[3] = Nombrado<QRadioButton>("optTipoST_3", "Serv. Técnico Propio");
    optTipoST[2] = Nombrado<QRadioButton>("optTipoST_2", "Serv. Técnico externo");
    optTipoST[3]->setChecked(true);
    Label3 = etiqueta("Label3", "Empresa:");
    txtServTecnico[2] = Nombrado<QLineEdit>("txtServTecnico_2");
    for (int i = 1; i <= 2; ++i) {
        // Read-only because the text is picked from lstPar; the event filter installed below turns
        // a mouse press on the box into opening that list.
        txtServTecnico[static_cast<size_t>(i)]->setReadOnly(true);
        LimitaTecleo(txtServTecnico[static_cast<size_t>(i)], 50);
        txtServTecnico[static_cast<size_t>(i)]->installEventFilter(this);
    }
    // Hidden to agree with the own-service option marked above; optTipoST_Click shows both when
    // the external one is chosen.
    Label3->hide();
    txtServTecnico[2]->hide();
    {
        auto* g = new QGridLayout(fraATRIA);
        g->setContentsMargins(0, 0, 0, 0);
        g->addWidget(lblNombre, 0, 0, 1, 2);
        g->addWidget(txtServTecnico[1], 1, 0, 1, 2);
        g->addWidget(optTipoST[3], 2, 0);
        g->addWidget(optTipoST[2], 2, 1);
        g->addWidget(Label3, 3, 0, 1, 2);
        g->addWidget(txtServTecnico[2], 4, 0, 1, 2);
        g->setRowStretch(5, 1);
    }

    // the list of choices opens under the box it fills, over the controls below it
    lstPar = new QListWidget(this);
    // The list is a direct child of the dialog and is not added to a layout, so the geometry
    // txtServTecnico_Click gives it is not overridden.
    lstPar->setObjectName("lstPar");
    lstPar->setSortingEnabled(true);
    lstPar->hide();
    lstPar->installEventFilter(this);

    cmdAyudaMain = boton("cmdAyudaMain", "Ayuda");
    cmdAceptar = boton("cmdAceptar", "Aceptar");
    cmdCancelar = boton("cmdCancelar", "Cancelar");

    auto* capa = new QGridLayout(this);
    capa->addWidget(Label1, 0, 0);
    capa->addWidget(lblNomOPI, 0, 1);
    capa->addWidget(Label2, 1, 0);
    capa->addWidget(lblCodOPI, 1, 1, Qt::AlignLeft);
    capa->addWidget(fraAnio, 2, 0, 1, 2);
    capa->setRowMinimumHeight(3, 8);
    capa->addWidget(fraECCyAPI, 4, 0, 1, 2);
    // Shares its cell with fraECCyAPI. Just one of the two frames may be visible at a time, which
    // PreparaVentana sees to; the minimum row height set next keeps the space similar for both.
    capa->addWidget(fraATRIA, 4, 0, 1, 2);
    capa->setRowMinimumHeight(4, Px(2400));
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdAyudaMain);
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    capa->addLayout(botones, 5, 0, 1, 2);
    capa->setColumnStretch(1, 1);
    capa->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdAvance, &QPushButton::clicked, this, [this] { cmdAvance_Click(); });
    connect(cmdAtras, &QPushButton::clicked, this, [this] { cmdAtras_Click(); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    connect(cmdNewECI, &QPushButton::clicked, this, [this] { cmdNewECI_Click(); });
    connect(cmdAyudaMain, &QPushButton::clicked, this, [this] { cmdAyudaMain_Click(); });
    // clicked is not emitted by setChecked, so code that marks an option itself has to call
    // optTipoST_Click afterwards to bring the company box into line.
    connect(optTipoST[2], &QRadioButton::clicked, this, [this] { optTipoST_Click(); });
    connect(optTipoST[3], &QRadioButton::clicked, this, [this] { optTipoST_Click(); });
    // choosing the body or the flag closes the pick list of the other boxes
    connect(cmbEcc, &QComboBox::activated, lstPar, &QWidget::hide);
    // Unlike activated, which answers to the user alone, toggled also fires when code changes the
    // mark; hiding a list that is already hidden does nothing.
    connect(chkEsAPI, &QCheckBox::toggled, lstPar, &QWidget::hide);
    connect(lstPar, &QListWidget::itemDoubleClicked, this, [this] { lstPar_DblClick(); });
    // a click on the dialog's ground or on a frame's closes the pick list
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(fraAnio), static_cast<QWidget*>(fraECCyAPI),
                       static_cast<QWidget*>(fraATRIA)})
        ui::AlClic(w, [this] { lstPar->hide(); });
    // no default button and no cancel key: Esc acts only in the pick list, which it closes
    ui::TeclasDeVentana(this, nullptr, nullptr);
}

// Returns the year saved, or 0 when the user cancels or when an edit leaves the body and the API
// mark equal to what came in. sEcc and codAPI are written back in every case. After a refused save
// followed by a cancel they carry the values read again from the database, not the ones passed in.
int frmNewOPIanio2::Mostrar(const QString& CodOPI, const QString& NomOPI, int& AnioC, QString& sEcc, QString& codAPI,
                            int& Modo)
{
    codOPI_ = CodOPI;
    nomOPI_ = NomOPI;
    anio_ = AnioC;
    sEcc_ = sEcc;
    codAPI_ = codAPI;
    modo_ = Modo;
    // Zeroed before the dialog runs, so closing it by any way other than a successful save yields
    // 0.
    resultado_ = 0;
    PreparaVentana();
    ui::AplicaDisposicion(this);   // its controls at the places they show at
    ui::Ejecuta(*this);
    int r = resultado_;
    // Has to come before the assignments below, while sEcc and codAPI still hold the caller's old
    // values. An edit that changed just the technician's data ends here with 0.
    if (r > 0 && modo_ == 2 && sEcc_ == sEcc && codAPI_ == codAPI) r = 0;
    // Tests resultado_ and not r, which the line above may already have set to 0 for a campaign
    // that was saved.
    if (resultado_ > 0) AnioC = resultado_;
    sEcc = sEcc_;
    codAPI = codAPI_;
    return r;
}

// Takes the starting year from the first four characters: "2023-24", the form the box is sized
// for, gives 2023. A text that is not a number gives 0, which the save rejects as out of range.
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
    // Filling the list ends with no choice made, whether or not the read worked. In an edit the
    // save takes -1 as "leave the stored body alone"; for a new campaign it stores null.
    cmbEcc->setCurrentIndex(-1);
}

void frmNewOPIanio2::PreparaVentana()
{
    lblNomOPI->setText(nomOPI_);
    lblCodOPI->setText(codOPI_);
    PonCampania(anio_);
    // The list must be filled before SeleccionaIgual looks for the body in it.
    LeeEntidades();
    setWindowTitle(" Nueva campaña " + gModoATRIA);
    Label1->setText(gModoATRIA + ":");
    if (ModoATRIAActivo()) {
        fraECCyAPI->hide();
        fraATRIA->show();
    }
    if (modo_ == 2) {
        // The year is part of what identifies the row, so an edit cannot move to another one:
        // without the arrows the box keeps the year received.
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
                // Marking the option by code does not run its click handler, so it is called here
                // to show the company label and box.
                optTipoST_Click();
            }
            txtServTecnico[2]->setText(dato("EMPRESA"));
        }
        // the campaign as the window shows it: what its save compares with (the body and the
        // integrated-production mark as the operators window showed them)
        campaniaLeida_ = RegistroLeido("D_OPIs", "CODOPI = " + Texto(codOPI_) + " AND AÑOC = " + QString::number(anio_));
        if (BD) {
            // An error in this read is not reported here. The save looks at Leido() and reads the
            // row itself if this attempt did not succeed.
            SinError([&] { campaniaLeida_.Lee(*BD); });
            RegistroLeido::Valores leidos;
            for (const char* c : {"TECAT", "TIPOSTAT", "EMPRESA"})
                leidos.append({QString::fromUtf8(c), campaniaLeida_.Valor(QString::fromUtf8(c))});
            // The body and the mark come from the caller and not from the row just read. If the
            // operators window showed body A and the row already holds B, the comparison at save
            // time is made against A, which is what the user saw.
            leidos.append({"EMPRCERT", sEcc_});
            leidos.append({"CODAPI", codAPI_});
            campaniaLeida_.Toma(leidos, campaniaLeida_.Existe());
        }
        // Must follow the filling of the boxes; taken earlier, values loaded by code would count
        // as the user's changes.
        TomaIniciales();
    } else {
        // A new campaign starts from the body and mark of the operator's latest one. No starting
        // state is taken, since the save writes a new row without looking at it.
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
        // Ordered by year, so the last row is the one of the highest campaign, not the last one
        // entered: with 2021, 2023 and 2022 stored, 2023 is used. A null column leaves its
        // argument untouched, and the result is still 1.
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
    // Stops at 9999 because Campania() reads four characters: 10000 would be read back as 1000.
    if (a < 9999) PonCampania(a + 1);
}

void frmNewOPIanio2::cmdAtras_Click()
{
    cmdAceptar->setFocus();
    const int a = Campania();
    // The lowest year the arrow reaches is 1901, from 1902, which lies within the range the save
    // accepts.
    if (a > 1901) PonCampania(a - 1);
}

void frmNewOPIanio2::cmdCancelar_Click()
{
    resultado_ = 0;
    reject();
}


void frmNewOPIanio2::cmdAceptar_Click()
{
    // An empty technician makes the save drop the kind of service and the company too, so the user
    // is asked first. Any answer but yes returns to the dialog with the boxes as they were.
    if (ModoATRIAActivo() && txtServTecnico[1]->text().isEmpty() &&
        ui::MsgBox("No se guardan los datos del Servicio técnico si falta el nombre del técnico. ¿Continuar?",
                   ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
        return;
    // The dialog closes only after a successful save. On 0 it stays open with what the user
    // entered, ready for another try.
    if (GuardaCampaniaOPI(modo_) > 0) accept();
}

// Collects in valores the columns to write, then adds a row (modo 1) or updates the one read
// before. Returns the year, or 0 after telling the user of a failure. The members Mostrar hands
// back are set at the very end, once the write has succeeded.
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
        // the data to write, column by column
        RegistroLeido::Valores valores;
        if (modo == 1) {
            valores.append({"CODOPI", QVariant(codOPI_)});
            valores.append({"AÑOC", QVariant(anio)});
        }
        // an edited campaign keeps every datum whose box the user left as it showed it, even one
        // the lists no longer offer (a body whose agenda card was deleted shows no choice)
        const bool edita = modo == 2;
        if (!ModoATRIAActivo()) {
            // Three cases: an index above 0 stores the chosen body, 0 clears it, and -1 clears it
            // for a new campaign but leaves the column out of an edit.
            if (cmbEcc->currentIndex() > 0) {
                ecc = cmbEcc->currentText();
                valores.append({"EMPRCERT", QVariant(ecc)});
            } else if (cmbEcc->currentIndex() == 0 || !edita) {
                ecc.clear();
                valores.append({"EMPRCERT", QVariant()});
            }
            // An untouched mark is not rewritten: a row whose CODAPI is null shows as unmarked and
            // stays null instead of turning into "No".
            if (!edita || chkEsAPI->isChecked() != apiInicial_) {
                api = chkEsAPI->isChecked() ? QStringLiteral("Si") : QStringLiteral("No");
                valores.append({"CODAPI", QVariant(api)});
            }
        } else {
            const QString tecnico = txtServTecnico[1]->text(), empresa = txtServTecnico[2]->text();
            const bool externo = optTipoST[2]->isChecked();
            // Example of an edit: the technician stays the same and the service goes from own to
            // external with a company picked. tecnicoNuevo is false and tipoNuevo true, so
            // TIPOSTAT and EMPRESA are written and TECAT is not.
            const bool tecnicoNuevo = !edita || tecnico != tecnicoInicial_;
            // the kind of service is written when it was chosen, or with a technician given anew
            const bool tipoNuevo = !edita || externo != externoInicial_ || tecnicoInicial_.isEmpty();
            if (tecnico.isEmpty()) {
                // Removing the technician empties the three columns together. If there was none
                // before and there is none now, an edit writes nothing here, even if the option
                // was changed.
                if (tecnicoNuevo) {
                    valores.append({"TECAT", QVariant()});
                    valores.append({"TIPOSTAT", QVariant()});
                    valores.append({"EMPRESA", QVariant()});
                }
            } else {
                if (tecnicoNuevo) valores.append({"TECAT", QVariant(tecnico)});
                if (externo) {
                    if (tipoNuevo) valores.append({"TIPOSTAT", QVariant(kExterno)});
                    if (!empresa.isEmpty() && (tipoNuevo || empresa != empresaInicial_)) valores.append({"EMPRESA", QVariant(empresa)});
                } else if (tipoNuevo) {
                    valores.append({"TIPOSTAT", QVariant(kPropio)});
                    // Null is written explicitly because choosing own service merely hides the
                    // company box; its text may still be there.
                    valores.append({"EMPRESA", QVariant()});
                }
            }
        }
        if (modo == 1) {
            Recordset nueva = BD->AbreDynamic("SELECT * FROM D_OPIs ");
            nueva.AddNew();
            for (const auto& [campo, valor] : std::as_const(valores)) nueva[campo] = valor;
            // No search for an existing campaign of that year is made beforehand. A duplicate is
            // left to the database to refuse, and the handler below turns that error into the "ya
            // está abierta" message.
            nueva.Update();
            nueva.Close();
        } else {
            // the data changed since the window showed them, only while another user has neither
            // deleted the campaign nor changed those data meanwhile; it is never made again
            const QString donde = "CODOPI = " + Texto(lblCodOPI->text()) + " AND AÑOC = " + QString::number(anio);
            // The condition is compared as text, so it must be built exactly as in PreparaVentana.
            // A difference, even in spacing, would cause a fresh read here, and the save would
            // then compare with the row as it is now instead of what the user was shown.
            if (!campaniaLeida_.Leido() || campaniaLeida_.Donde() != donde) {
                campaniaLeida_ = RegistroLeido("D_OPIs", donde);
                campaniaLeida_.Lee(*BD);
            }
            if (!campaniaLeida_.Existe()) throw bd::ErrorMotor(NumErrorBD::RegistroEliminado);
            campaniaLeida_.Guarda(*BD, valores);
        }
    } catch (const ErrorBD& e) {
        if (e.numero == NumErrorBD::ClaveDuplicada)
            ui::MsgBox("La campaña " + mdlCampania::NombreCampania(QString::number(anio)) + " ya está abierta");
        else if (RegistroLeido::EsRechazo(e)) {
            ui::MsgBox("No se ha guardado la campaña.\r" + e.descripcion, ui::vbExclamation);
            // Only an edit has a stored row to show again; a refused new campaign keeps the boxes
            // as they are.
            if (modo == 2) MuestraGuardadaTrasRechazo();
        } else if (EsErrorDeArchivo(e)) {
            // the file refused the write: nothing of it is stored; the user may try again
            if (ui::AvisaFalloEscritura("No se ha guardado la campaña.", e)) return GuardaCampaniaOPI(modo);
        } else
            ui::MsgBox("Error al abrir/modificar la campaña", ui::vbOKOnly);
        return 0;
    }
    if (modo == 2 && campaniaLeida_.Existe()) {
        // what the caller is given is the campaign as stored now, another user's data with it
        ecc = mdlValores::Nz(campaniaLeida_.Valor("EMPRCERT"));
        api = mdlValores::Nz(campaniaLeida_.Valor("CODAPI"));
    }
    // Reached only after a successful write; every failure above returns first, so a refused save
    // does not set resultado_.
    sEcc_ = ecc;
    codAPI_ = api;
    resultado_ = anio;
    return anio;
}

// The values of the boxes as the campaign was read, to tell what the user changed since.
void frmNewOPIanio2::TomaIniciales()
{
    apiInicial_ = chkEsAPI->isChecked();
    tecnicoInicial_ = txtServTecnico[1]->text();
    externoInicial_ = optTipoST[2]->isChecked();
    empresaInicial_ = txtServTecnico[2]->text();
}

// The campaign's data as the boxes show them, each box the user left untouched as it was read.
RegistroLeido::Valores frmNewOPIanio2::DatosMostrados() const
{
    RegistroLeido::Valores v;
    auto leido = [this](const char* c) { return campaniaLeida_.Valor(QString::fromUtf8(c)); };
    const QVariant eccLeida = leido("EMPRCERT");
    QVariant ecc = eccLeida;
    // Index 0 means the user cleared the body, while -1 keeps the one read. A choice differing
    // from it just in case also keeps the stored spelling, so it does not pass for a change.
    if (cmbEcc->currentIndex() == 0)
        ecc = QVariant();
    else if (cmbEcc->currentIndex() > 0 && cmbEcc->currentText().compare(eccLeida.toString(), Qt::CaseInsensitive) != 0)
        ecc = cmbEcc->currentText();
    v.append({"EMPRCERT", ecc});
    // An unchanged mark gives back the value read, null included, instead of a "No" that would
    // look like the user's own change. The technician's columns below follow the same pattern.
    v.append({"CODAPI", chkEsAPI->isChecked() == apiInicial_ ? leido("CODAPI")
                                                              : QVariant(chkEsAPI->isChecked() ? "Si" : "No")});
    v.append({"TECAT", txtServTecnico[1]->text() == tecnicoInicial_ ? leido("TECAT") : QVariant(txtServTecnico[1]->text())});
    v.append({"TIPOSTAT", optTipoST[2]->isChecked() == externoInicial_
                              ? leido("TIPOSTAT")
                              : QVariant(optTipoST[2]->isChecked() ? kExterno : kPropio)});
    v.append({"EMPRESA", txtServTecnico[2]->text() == empresaInicial_ ? leido("EMPRESA") : QVariant(txtServTecnico[2]->text())});
    return v;
}

// After a save refused for another user's doing: the boxes the user left untouched show the
// campaign as stored now, what the user chose stays, and the next save compares with the
// campaign as read now.
void frmNewOPIanio2::MuestraGuardadaTrasRechazo()
{
    if (!BD) return;
    // DatosMostrados still relies on the old starting values, so it has to be evaluated before
    // they are replaced at the end of this method.
    const RegistroLeido::Valores ahora = campaniaLeida_.ReleeTrasRechazo(*BD, DatosMostrados());
    if (ahora.isEmpty()) return;   // gone: nothing to show
    for (const auto& [campo, valor] : ahora) {
        const QString texto = mdlValores::Nz(valor);
        if (campo == QLatin1String("EMPRCERT")) {
            if (texto.isEmpty()) cmbEcc->setCurrentIndex(-1);
            else SeleccionaIgual(cmbEcc, texto);
        } else if (campo == QLatin1String("CODAPI")) {
            chkEsAPI->setChecked(texto == QLatin1String("Si"));
        } else if (campo == QLatin1String("TECAT")) {
            txtServTecnico[1]->setText(texto);
        } else if (campo == QLatin1String("TIPOSTAT")) {
            (texto.toUpper().contains("EXT") ? optTipoST[2] : optTipoST[3])->setChecked(true);
            // Needed after marking the option by code, so that the company box appears or
            // disappears with it.
            optTipoST_Click();
        } else if (campo == QLatin1String("EMPRESA")) {
            txtServTecnico[2]->setText(texto);
        }
    }
    // the read values stand for what the boxes showed before the user changed them
    sEcc_ = mdlValores::Nz(campaniaLeida_.Valor("EMPRCERT"));
    codAPI_ = mdlValores::Nz(campaniaLeida_.Valor("CODAPI"));
    // The starting values are taken from the row and not from the boxes. If the row says "No" and
    // the user had marked the API box, the mark still differs from apiInicial_ and the next save
    // writes it; calling TomaIniciales here would make that choice look untouched and lose it.
    apiInicial_ = codAPI_ == QLatin1String("Si");
    tecnicoInicial_ = mdlValores::Nz(campaniaLeida_.Valor("TECAT"));
    externoInicial_ = mdlValores::Nz(campaniaLeida_.Valor("TIPOSTAT")).toUpper().contains("EXT");
    empresaInicial_ = mdlValores::Nz(campaniaLeida_.Valor("EMPRESA"));
}

void frmNewOPIanio2::cmdNewECI_Click()
{
    const QString nombre = mdlParcelas::PideNombreAgenda("Nombre:", "Nueva Entidad de certificación");
    if (nombre.isEmpty() || !BD) return;
    // Stored with the same 6 that LeeEntidades reads with, so that the refill can offer the new
    // entity. The refill leaves nothing chosen; the user still has to pick it.
    mdlParcelas::GuardaElementoAgenda(*BD, nombre, 6, {}, {}, {}, 0, {}, true);
    LeeEntidades();
}

void frmNewOPIanio2::optTipoST_Click()
{
    cmdAceptar->setFocus();
    lstPar->hide();
    // Also called by code that marks an option, so it reads the state of the button instead of
    // assuming a click. Hiding the company box does not erase its text, which comes back if the
    // user returns to external.
    const bool externo = optTipoST[2]->isChecked();
    Label3->setVisible(externo);
    txtServTecnico[2]->setVisible(externo);
}

void frmNewOPIanio2::txtServTecnico_Click(int Index)
{
    lstPar->hide();
    // Without the key accepted, or without a database, the list does not open and the box keeps
    // its text.
    if (!mdlFunciones::CompruebaClave(gClave2, "Clave2", gClave2Dada) || !BD) return;
    // One list serves both boxes; this index tells lstPar_DblClick which of them to fill.
    cajaLista_ = Index;
    try {
        if (Index == 1) {
            // Drops the first four characters of gDatoTecnico and uses the rest as a number,
            // padded to two digits after "P": a 7 gives P07. lstPar_DblClick builds the same key
            // to find the title of this list, so the two must change together.
            const QString num = gDatoTecnico.mid(4);
            mdlLeeCombos::LeeListaDatos(*BD, "Z_DATOS_PAR", lstPar, "DESCDATO", "CODDATO",
                                        "P" + mdlStdModulo::RellenaCeros(num.toInt(), 2), 0, true, true);
        } else {
            mdlLeeCombos::LeeListaDatos(*BD, "D_AGENDA", lstPar, "CODIGO", "TIPODATO", {}, 23, true, true);
        }
    } catch (const ErrorBD&) {
    }
    mdlStdModulo::BuscaEnLista(true, lstPar, txtServTecnico[static_cast<size_t>(Index)]->text(), 0);
    // under its box, as wide as the box, down to the dialog's bottom at most
    const QLineEdit* caja = txtServTecnico[static_cast<size_t>(Index)];
    const QPoint bajo = caja->mapTo(this, QPoint(0, caja->height()));
    // The height is the room left below the box, held between Px(900) and Px(1800). If those were
    // 60 and 120 pixels, 100 free pixels would give 100, 300 would give 120 and 20 would give 60,
    // the part past the dialog's edge being cut off.
    lstPar->setGeometry(bajo.x(), bajo.y(), caja->width(), std::max(ui::Px(900), std::min(ui::Px(1800), height() - bajo.y())));
    lstPar->show();
    lstPar->raise();
    // The focus goes to the list so that Esc reaches it and eventFilter can close it.
    lstPar->setFocus();
}

void frmNewOPIanio2::lstPar_DblClick()
{
    QListWidgetItem* it = lstPar->currentItem();
    if (!it || cajaLista_ < 1 || cajaLista_ > 2) return;
    QLineEdit* caja = txtServTecnico[static_cast<size_t>(cajaLista_)];
    const QString t = it->text();
    // Special entries are recognised by their first eight characters, so a real name beginning the
    // same way would be taken for one of them.
    if (t.left(8) == QLatin1String("(Sin dat")) {
        caja->clear();
    } else if (t.left(8) == QStringLiteral("(Añadir ")) {
        // Adding does not fill the box: the editor or the agenda stores the new entry, the list
        // closes, and it appears for choosing the next time the box is clicked and the list is
        // read again.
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
            const QString nombre = mdlParcelas::PideNombreAgenda("Nombre:", "Nuevo Empresa servicio Técnico");
            // Uses the same 23 that txtServTecnico_Click reads the companies with, so the new one
            // can be listed there.
            if (!nombre.isEmpty()) mdlParcelas::GuardaElementoAgenda(*BD, nombre, 23, {}, {}, {}, 0, {}, true);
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
                // The press is consumed, so the box does not place a cursor or start a selection
                // while the list opens over it.
                return true;
            }
    }
    if (o == lstPar && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        // Esc ends here: returning true keeps the key from going further, so it closes the list
        // and leaves the dialog open.
        lstPar->hide();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
