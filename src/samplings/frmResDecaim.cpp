#include "samplings/frmResDecaim.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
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
#include "core/ui/Prompts.h"

using namespace mdlVariables;
using mdlSQL::Texto;

namespace {

const QString kTodas = QStringLiteral("(TODAS)");
constexpr int kColExplotacion = 2;   // "Explotacion"
constexpr int kColIdentificacion = 1;
constexpr int kColPositivos = 6;

// Qualifier columns of the decline analysis and the pathogen each one records.
const struct {
    const char* columna;
    const char* nombre;
} kPatogenos[] = {
    {"DATOT1", "P. cinnamomi: "},
    {"DATOT2", "Botryosphaeria spp.: "},
    {"DATOT3", "B. corticola: "},
    {"DATOT4", "B. dothidea: "},
    {"DATOT5", "B. iberica: "},
};

QString TextoDe(const QVariant& v) { return v.isNull() ? QString() : mdlValores::CStr(v); }

}  // namespace

frmResDecaim::frmResDecaim(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmResDecaim");
    setWindowTitle("Decaimiento");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    resize(ui::Px(12000), ui::Px(7800));

    fraCabecera = ui::Crea<QGroupBox>(this, "fraCabecera", 75, 0, 11850, 1200);
    ui::Etiqueta(fraCabecera, "lblATRIA", "ATRIA:", 120, 270, 900, 285);
    txtATRIA = ui::Crea<QLineEdit>(fraCabecera, "txtATRIA", 1080, 210, 4200, 315);
    txtATRIA->setReadOnly(true);
    ui::Etiqueta(fraCabecera, "lblCampania", "Campaña:", 5460, 270, 1000, 285);
    txtCampania = ui::Crea<QLineEdit>(fraCabecera, "txtCampaña", 6480, 210, 1200, 315);
    txtCampania->setReadOnly(true);
    ui::Etiqueta(fraCabecera, "lblExplotacion", "Explotación:", 7860, 270, 1200, 285);
    cmbExplotacion = ui::Crea<QComboBox>(fraCabecera, "cmbExplotacion", 9060, 210, 2700, 315);
    lblSuperfATRIA = ui::Etiqueta(fraCabecera, "lblSuperfATRIA", {}, 1080, 720, 5000, 285);
    lblSuperfExpl = ui::Etiqueta(fraCabecera, "lblSuperfExpl", {}, 7860, 720, 3900, 285);
    lblSuperfExpl->hide();

    lvwParcelas = ui::Crea<QTreeWidget>(this, "lvwParcelas", 75, 1260, 11850, 5700);
    lvwParcelas->setRootIsDecorated(false);
    lvwParcelas->setAllColumnsShowFocus(true);
    lvwParcelas->setHeaderLabels({"Codigo Parcela", "Identificación", "Explotacion", "Superficie Ha", "Especie",
                                  "Decaimiento", "Análisis: Últimos positivos"});
    lvwParcelas->header()->setSectionsClickable(true);
    lvwParcelas->header()->setSortIndicatorShown(true);
    lvwParcelas->setSortingEnabled(false);
    const int anchos[] = {2200, 2400, 3000, 1300, 2200, 1500, 6000};
    for (int i = 0; i < 7; ++i) lvwParcelas->setColumnWidth(i, ui::Px(anchos[i]));

    cmdSelParcela = ui::Boton(this, "cmdSelParcela", "Ver parcela seleccionada", 7800, 7080, 2400, 420);
    cmdSalir = ui::Boton(this, "cmdSalir", "Salir", 10320, 7080, 1500, 420);

    connect(cmbExplotacion, &QComboBox::activated, this, &frmResDecaim::cmbExplotacion_Click);
    connect(lvwParcelas->header(), &QHeaderView::sectionClicked, this, &frmResDecaim::lvwParcelas_ColumnClick);
    connect(lvwParcelas, &QTreeWidget::itemDoubleClicked, this, [this] { cmdSelParcela_Click(); });
    connect(cmdSelParcela, &QPushButton::clicked, this, &frmResDecaim::cmdSelParcela_Click);
    connect(cmdSalir, &QPushButton::clicked, this, &frmResDecaim::cmdSalir_Click);
}

QString frmResDecaim::Mostrar(const QString& CodATRIA, int anio)
{
    codATRIA_ = CodATRIA;
    anio_ = anio;
    Form_Load();
    if (ui::EnPrueba()) ui::Ejecuta(*this);
    else {
        setWindowState(windowState() | Qt::WindowMaximized);
        ui::Ejecuta(*this);
    }
    return resultado_;
}

void frmResDecaim::Form_Load()
{
    resultado_.clear();
    OrdenDecaim = 0;
    MuestraCabecera();
}

void frmResDecaim::MuestraCabecera()
{
    nombreATRIA_.clear();
    if (BD) nombreATRIA_ = mdlFunciones::LeeDato(*BD, "D_AGENDA", "CODIGO", codATRIA_, {}, {}, 0, "DATO1");
    txtATRIA->setText(nombreATRIA_);
    txtCampania->setText(mdlCampania::NombreCampania(QString::number(anio_)));
    LeeExplotaciones();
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

void frmResDecaim::LlenaParcelas(const QString& entrada)
{
    lvwParcelas->setSortingEnabled(false);
    lvwParcelas->clear();
    if (!BD) return;
    const bool todas = entrada == kTodas;
    if (todas) {
        lvwParcelas->setColumnHidden(kColExplotacion, false);
        lvwParcelas->setColumnWidth(kColExplotacion, ui::Px(3000));
    } else {
        lvwParcelas->setColumnHidden(kColExplotacion, true);
    }
    if (gDatoExplotacion.isEmpty() || gDatoGrupoATRIA.isEmpty()) return;
    const QString campo = todas ? gDatoGrupoATRIA : gDatoExplotacion;
    const QString valor = todas ? nombreATRIA_ : entrada;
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
            if (id.isNull()) return;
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
            if (!sup.isNull() && mdlValores::IsNumeric(sup)) total += static_cast<float>(mdlValores::ANumero(sup));
            rs.MoveNext();
        }
    } catch (const ErrorBD&) {
        return;   // the list stays as far as it was filled, the surfaces unchanged
    }
    for (int i = 0; i < lvwParcelas->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvwParcelas->topLevelItem(i);
        item->setText(kColPositivos, UltimosPositivos(item->text(0)));
    }
    if (!todas) {
        lblSuperfExpl->setText("Superficie Explotación = " + mdlValores::CStrSingle(total) + "  Ha");
        lblSuperfExpl->show();
        if (OrdenDecaim != kColIdentificacion) lvwParcelas_ColumnClick(kColIdentificacion);
    } else {
        lblSuperfExpl->hide();
        lblSuperfATRIA->setText("Superficie total ATRIA = " + mdlValores::CStrSingle(total) + "  Ha");
        if (OrdenDecaim != kColExplotacion) lvwParcelas_ColumnClick(kColExplotacion);
    }
}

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

QString frmResDecaim::FechaUltimoPositivo(const QString& codigoPT, const QString& columna)
{
    if (!BD) return {};
    try {
        Recordset rs = BD->AbreStatic("SELECT * FROM D_ANALISIS WHERE CODIGOPT = " + Texto(codigoPT) +
                                      " AND TIPOMUESTREO = 'NEMATOD'  AND " + columna + " = 'Positivo'  ORDER BY DIAJUT ");
        if (rs.Eof()) return {};
        rs.MoveLast();
        return mdlCampania::FechaDeDiaJes(rs["DIAJES"].toInt(), 1);
    } catch (const ErrorBD&) {
        return {};
    }
}

void frmResDecaim::lvwParcelas_ColumnClick(int columna)
{
    mdlFunciones::OrdenaColumna(lvwParcelas, columna, OrdenDecaim);
    // the list sorts only when asked, not by itself on later fills
    lvwParcelas->setSortingEnabled(false);
}

void frmResDecaim::cmdSelParcela_Click()
{
    QTreeWidgetItem* item = lvwParcelas->currentItem();
    if (item) resultado_ = item->text(1) + "~" + QString::number(anio_) + item->text(0);
    done(QDialog::Accepted);
}

void frmResDecaim::cmdSalir_Click() { done(QDialog::Rejected); }

// Esc picks the selected parcel, as the window's cancel button does.
void frmResDecaim::reject() { cmdSelParcela_Click(); }

void frmResDecaim::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    const int ancho = width() - ui::Px(150);
    const int alto = height();
    const int hBoton = cmdSalir->height();
    if (ancho <= 0) return;
    fraCabecera->setGeometry(fraCabecera->x(), fraCabecera->y(), ancho, fraCabecera->height());
    const int altoLista = alto - lvwParcelas->y() - ui::Px(150) - hBoton;
    if (altoLista > 0) lvwParcelas->setGeometry(lvwParcelas->x(), lvwParcelas->y(), ancho, altoLista);
    cmdSalir->move(width() - ui::Px(60) - cmdSalir->width(), alto - ui::Px(60) - hBoton);
    cmdSelParcela->move(cmdSalir->x() - ui::Px(60) - cmdSelParcela->width(), cmdSalir->y());
}
