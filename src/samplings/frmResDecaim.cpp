/*
 * Lists the parcels of one ATRIA in one campaign year, with their decline data and the dates of
 * their latest positive analyses, and returns the parcel the user picks. Mostrar keeps the code
 * and year, fills the header and the holdings combo, runs the window and hands back resultado_.
 * Choosing a holding, or the entry for all of them, rebuilds the list from D_PARCELAS and then
 * looks up D_ANALISIS for the listed rows. The recordset queries catch ErrorBD where they run, so
 * a failed read shows less data instead of ending the window.
 */
#include "samplings/frmResDecaim.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Nombrado.h"
#include "core/ui/ValoresLargos.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"

using namespace mdlVariables;
using mdlSQL::Texto;

namespace {

// LlenaParcelas recognises this entry by its text, not by its position in the combo.
const QString kTodas = QStringLiteral("(TODAS)");
// Positions in the header labels set by the constructor; moving a column there means changing
// these and the literal indexes in LlenaParcelas and cmdSelParcela_Click.
constexpr int kColExplotacion = 2;   // "Explotacion"
constexpr int kColIdentificacion = 1;
constexpr int kColPositivos = 6;

// Qualifier columns of the decline analysis and the pathogen each one records.
const struct {
    // Goes unquoted into the SQL of FechaUltimoPositivo, so it must be a real column of
    // D_ANALISIS.
    const char* columna;
    const char* nombre;
} kPatogenos[] = {
    {"DATOT1", "P. cinnamomi: "},
    {"DATOT2", "Botryosphaeria spp.: "},
    {"DATOT3", "B. corticola: "},
    {"DATOT4", "B. dothidea: "},
    {"DATOT5", "B. iberica: "},
};

// A null field becomes empty text before CStr is reached.
QString TextoDe(const QVariant& v) { return v.isNull() ? QString() : mdlValores::CStr(v); }

}  // namespace

// Only builds and connects the controls; no data is read until Mostrar calls Form_Load.
frmResDecaim::frmResDecaim(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmResDecaim");
    setWindowTitle("Decaimiento");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);

    // the header: the holding's code, campaign and chosen holding, their areas under them
    fraCabecera = ui::Nombrado<QGroupBox>("fraCabecera");
    txtATRIA = ui::Nombrado<QLineEdit>("txtATRIA");
    txtATRIA->setReadOnly(true);
    txtATRIA->setMinimumWidth(ui::Px(4200));
    ui::ValorEnteroEnAyuda(txtATRIA);
    txtCampania = ui::Nombrado<QLineEdit>("txtCampaña");
    txtCampania->setReadOnly(true);
    txtCampania->setMinimumWidth(ui::Px(1200));
    ui::ValorEnteroEnAyuda(txtCampania);
    cmbExplotacion = ui::Nombrado<QComboBox>("cmbExplotacion");
    cmbExplotacion->setMinimumWidth(ui::Px(2700));
    cmbExplotacion->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lblSuperfATRIA = ui::Nombrado<QLabel>("lblSuperfATRIA");
    lblSuperfExpl = ui::Nombrado<QLabel>("lblSuperfExpl");
    lblSuperfExpl->hide();
    auto* cabecera = new QGridLayout(fraCabecera);
    cabecera->addWidget(ui::Nombrado<QLabel>("lblATRIA", "ATRIA:"), 0, 0);
    cabecera->addWidget(txtATRIA, 0, 1);
    cabecera->addWidget(ui::Nombrado<QLabel>("lblCampania", "Campaña:"), 0, 2);
    cabecera->addWidget(txtCampania, 0, 3);
    cabecera->addWidget(ui::Nombrado<QLabel>("lblExplotacion", "Explotación:"), 0, 4);
    cabecera->addWidget(cmbExplotacion, 0, 5);
    cabecera->addWidget(lblSuperfATRIA, 1, 1, 1, 3);
    cabecera->addWidget(lblSuperfExpl, 1, 4, 1, 2);
    cabecera->setColumnStretch(1, 1);
    cabecera->setColumnStretch(5, 1);

    lvwParcelas = ui::Nombrado<QTreeWidget>("lvwParcelas");
    lvwParcelas->setRootIsDecorated(false);
    lvwParcelas->setAllColumnsShowFocus(true);
    lvwParcelas->setHeaderLabels({"Codigo Parcela", "Identificación", "Explotacion", "Superficie Ha", "Especie",
                                  "Decaimiento", "Análisis: Últimos positivos"});
    // One width per header label, in the same order; the 7 in the loop has to follow both lists.
    const int anchos[] = {2200, 2400, 3000, 1300, 2200, 1500, 6000};
    for (int i = 0; i < 7; ++i) lvwParcelas->setColumnWidth(i, ui::Px(anchos[i]));
    ui::ColumnasConCabecera(lvwParcelas);
    lvwParcelas->setMinimumSize(ui::Px(11850), ui::Px(3000));

    cmdSelParcela = ui::Nombrado<QPushButton>("cmdSelParcela", "Ver parcela seleccionada");
    cmdSalir = ui::Nombrado<QPushButton>("cmdSalir", "Salir");
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdSelParcela);
    botones->addWidget(cmdSalir);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(fraCabecera);
    capa->addWidget(lvwParcelas, 1);
    capa->addLayout(botones);

    // The activated signal comes only from a user's choice, so filling the combo or setting its
    // index in code does not reload the parcels; MuestraCabecera calls the handler itself for that
    // reason.
    connect(cmbExplotacion, &QComboBox::activated, this, &frmResDecaim::cmbExplotacion_Click);
    mdlFunciones::ConectaOrden(lvwParcelas, [this](int c) { lvwParcelas_ColumnClick(c); });
    connect(lvwParcelas, &QTreeWidget::itemDoubleClicked, this, [this] { cmdSelParcela_Click(); });
    connect(cmdSelParcela, &QPushButton::clicked, this, &frmResDecaim::cmdSelParcela_Click);
    connect(cmdSalir, &QPushButton::clicked, this, &frmResDecaim::cmdSalir_Click);
    // no default button; Esc is "Ver parcela seleccionada"
    ui::TeclasDeVentana(this, nullptr, cmdSelParcela);
}

// Returns what cmdSelParcela_Click composed, or an empty string when no parcel was picked. The
// code and year must be stored before Form_Load, whose queries filter by them.
QString frmResDecaim::Mostrar(const QString& CodATRIA, int anio)
{
    codATRIA_ = CodATRIA;
    anio_ = anio;
    Form_Load();
    ui::AbreMaximizada(this);
    ui::AplicaDisposicion(this);
    ui::Ejecuta(*this);
    return resultado_;
}

void frmResDecaim::Form_Load()
{
    // Cleared on each showing, so leaving without a choice cannot return the parcel picked the
    // time before.
    resultado_.clear();
    // 0 matches neither of the columns LlenaParcelas sorts by (1 and 2), so the first complete
    // fill after loading always applies its sort.
    OrdenDecaim = 0;
    MuestraCabecera();
}

void frmResDecaim::MuestraCabecera()
{
    nombreATRIA_.clear();
    // The name is kept as well as shown: with all holdings chosen, LlenaParcelas filters the
    // parcels by this name, not by the code.
    if (BD) nombreATRIA_ = mdlFunciones::LeeDato(*BD, "D_AGENDA", "CODIGO", codATRIA_, {}, {}, 0, "DATO1");
    txtATRIA->setText(nombreATRIA_);
    txtCampania->setText(mdlCampania::NombreCampania(QString::number(anio_)));
    LeeExplotaciones();
    // With no notebooks for this ATRIA and year the combo is empty and no parcels are loaded;
    // otherwise index 0 is the entry for all holdings.
    if (cmbExplotacion->count() > 0) {
        cmbExplotacion->setCurrentIndex(0);
        cmbExplotacion_Click();
    }
}

void frmResDecaim::LeeExplotaciones()
{
    cmbExplotacion->clear();
    if (!BD) return;
    try {
        Recordset rs = BD->AbreStatic("SELECT * FROM D_CUADERNOS WHERE DATO1 = " + Texto(codATRIA_) +
                                      " AND ANIO = " + QString::number(anio_) + " ");
        // Leaving before the entry for all holdings is added keeps the combo empty, which
        // MuestraCabecera tests.
        if (rs.Eof()) return;
        cmbExplotacion->addItem(kTodas);
        // a holding with several notebooks is listed once per notebook
        while (!rs.Eof()) {
            const QVariant v = rs["DATO3"].Value();
            if (!v.isNull()) cmbExplotacion->addItem(v.toString());
            rs.MoveNext();
        }
    } catch (const ErrorBD&) {
        // the holdings list stays as far as it was filled
    }
}

void frmResDecaim::cmbExplotacion_Click()
{
    if (cmbExplotacion->currentIndex() < 0) return;
    LlenaParcelas(cmbExplotacion->currentText());
}

// Refills the list for one holding or for the whole ATRIA: rows and total surface first, then the
// positives, then the sort and the surface label that goes with the choice.
void frmResDecaim::LlenaParcelas(const QString& entrada)
{
    lvwParcelas->clear();
    if (!BD) return;
    const bool todas = entrada == kTodas;
    if (todas) {
        lvwParcelas->setColumnHidden(kColExplotacion, false);
        lvwParcelas->setColumnWidth(kColExplotacion, ui::Px(3000));
    } else {
        // Every row would repeat the same holding, so the column is hidden; its text is still
        // filled in.
        lvwParcelas->setColumnHidden(kColExplotacion, true);
    }
    // Both settings are column names spliced into the SQL; an empty one would leave a malformed
    // statement.
    if (gDatoExplotacion.isEmpty() || gDatoGrupoATRIA.isEmpty()) return;
    const QString campo = todas ? gDatoGrupoATRIA : gDatoExplotacion;
    const QString valor = todas ? nombreATRIA_ : entrada;
    // With gNumDatoSupCult at 7 this reads "DATO7"; when the setting is not above 0 the name is
    // never used and the surface cells stay empty.
    const QString superficie = "DATO" + QString::number(gNumDatoSupCult);
    float total = 0.0f;
    try {
        Recordset rs = BD->AbreStatic("SELECT * FROM D_PARCELAS WHERE " + campo + " = " + Texto(valor) + " " +
                                      " AND ANIO = " + QString::number(anio_) + " " + " ORDER BY " +
                                      gDatoExplotacion + ", CODIGOPT ");
        if (rs.Eof()) return;
        while (!rs.Eof()) {
            // a parcel without identification ends the list there
            const QVariant id = rs["DATO1"].Value();
            if (id.isNull()) {
                mdlFunciones::RestableceOrden(lvwParcelas);
                return;
            }
            auto* item = new QTreeWidgetItem(lvwParcelas);
            const QString codigo = rs["CODIGOPT"].toString();
            item->setText(0, codigo);
            item->setData(0, Qt::UserRole, "K" + codigo);
            item->setText(1, id.toString());
            item->setText(2, TextoDe(rs[gDatoExplotacion].Value()));
            const QVariant sup = gNumDatoSupCult > 0 ? rs[superficie].Value() : QVariant();
            item->setText(3, TextoDe(sup));
            item->setText(4, TextoDe(rs["DATO29"].Value()));
            item->setText(5, TextoDe(rs["DATO57"].Value()));
            // A surface that is null or not numeric adds nothing to the total, though its text
            // still shows in the row.
            if (!sup.isNull() && mdlValores::IsNumeric(sup)) total += static_cast<float>(mdlValores::ANumero(sup));
            rs.MoveNext();
        }
    } catch (const ErrorBD&) {
        // the list stays as far as it was filled, the surfaces unchanged
        mdlFunciones::RestableceOrden(lvwParcelas);
        return;
    }
    // Runs once the parcel recordset has gone out of scope, and costs one query per pathogen for
    // each row, so five parcels mean 25 queries.
    for (int i = 0; i < lvwParcelas->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvwParcelas->topLevelItem(i);
        item->setText(kColPositivos, UltimosPositivos(item->text(0)));
    }
    // sorted already by the column it is sorted by below, the list keeps its direction
    mdlFunciones::RestableceOrden(lvwParcelas);
    if (!todas) {
        lblSuperfExpl->setText("Superficie Explotación = " + mdlValores::CStrSingle(total) + "  Ha");
        lblSuperfExpl->show();
        ui::AplicaDisposicion(this);
        // Sorts by identification only if that is not already the current order, since a second
        // call would act as another click on the same header.
        if (OrdenDecaim != kColIdentificacion) lvwParcelas_ColumnClick(kColIdentificacion);
    } else {
        lblSuperfExpl->hide();
        ui::AplicaDisposicion(this);
        lblSuperfATRIA->setText("Superficie total ATRIA = " + mdlValores::CStrSingle(total) + "  Ha");
        if (OrdenDecaim != kColExplotacion) lvwParcelas_ColumnClick(kColExplotacion);
    }
}

// Builds the text of the last column in the order of kPatogenos; a pathogen without a positive
// date is left out altogether.
QString frmResDecaim::UltimosPositivos(const QString& codigoPT)
{
    QString r;
    const int n = static_cast<int>(std::size(kPatogenos));
    for (int i = 0; i < n; ++i) {
        const QString fecha = FechaUltimoPositivo(codigoPT, kPatogenos[i].columna);
        if (fecha.isEmpty()) continue;
        r += QString::fromUtf8(kPatogenos[i].nombre) + fecha;
        if (i < n - 1) r += " / ";
    }
    return r;
}

// Gives the date of the latest positive for one pathogen column, or empty text when there is none
// or the query fails; the caller treats both alike.
QString frmResDecaim::FechaUltimoPositivo(const QString& codigoPT, const QString& columna)
{
    if (!BD) return {};
    try {
        Recordset rs = BD->AbreStatic("SELECT * FROM D_ANALISIS WHERE CODIGOPT = " + Texto(codigoPT) +
                                      " AND TIPOMUESTREO = 'NEMATOD'  AND " + columna + " = 'Positivo'  ORDER BY DIAJUT ");
        if (rs.Eof()) return {};
        // Rows come in ascending DIAJUT, so the last one is the most recent by that field; the
        // date shown is taken from its DIAJES.
        rs.MoveLast();
        return mdlCampania::FechaDeDiaJes(rs["DIAJES"].toInt(), 1);
    } catch (const ErrorBD&) {
        return {};
    }
}

void frmResDecaim::lvwParcelas_ColumnClick(int columna)
{
    // OrdenDecaim is shared by header clicks and the sorts LlenaParcelas asks for, so both work
    // from the same current order.
    mdlFunciones::OrdenaColumna(lvwParcelas, columna, OrdenDecaim);
}

void frmResDecaim::cmdSelParcela_Click()
{
    QTreeWidgetItem* item = lvwParcelas->currentItem();
    // Identification, "~", then year and parcel code run together: "Norte", 2015 and "0123" give
    // "Norte~20150123". With no current row the result stays empty, yet the window still closes as
    // accepted, so callers should test the text.
    if (item) resultado_ = item->text(1) + "~" + QString::number(anio_) + item->text(0);
    done(QDialog::Accepted);
}

// Leaves resultado_ as Form_Load cleared it, so Mostrar returns an empty string.
void frmResDecaim::cmdSalir_Click() { done(QDialog::Rejected); }

// Esc picks the selected parcel, as the window's cancel button does.
void frmResDecaim::reject() { cmdSelParcela_Click(); }
