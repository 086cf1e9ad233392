#include "reports/print/frmImpDParcelas.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <cmath>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/SinError.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"
#include "reports/print/mdlListaImpresa.h"

using namespace mdlVariables;

namespace {
constexpr int kFijas = 4;   // code, province, municipality, campaign
constexpr int kAnchoCasilla = 5100, kAltoCasilla = 195, kArribaCasilla = 300;

QColor ColorPagina(int pagina)
{
    switch (pagina) {
    case 1: return QColor(255, 192, 192);
    case 2: return QColor(255, 224, 192);
    case 3: return QColor(192, 255, 255);
    case 4: return QColor(192, 192, 255);
    default: return QColor();
    }
}

}  // namespace

frmImpDParcelas::frmImpDParcelas(QWidget* parent) : QDialog(parent)
{
    using ui::Crea;
    setObjectName("frmImpDParcelas");
    setWindowTitle(QStringLiteral("Vista previa de Datos Parcela para imprimir"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    resize(ui::Px(11400), ui::Px(8000));

    lblCabecera = ui::Etiqueta(this, "lblCabecera", QStringLiteral("Texto de cabecera:"), 150, 150, 1500, 225);
    ui::AjustaAncho(lblCabecera);
    txtCabecera = Crea<QLineEdit>(this, "txtCabecera", 1800, 90, 9000, 315);
    lvwDparcelas = Crea<QTreeWidget>(this, "lvwDparcelas", 150, 480, 11000, 6000);
    lvwDparcelas->setRootIsDecorated(false);
    lvwDparcelas->setSortingEnabled(false);
    // the list starts as if sorted ascending by its first column
    lvwDparcelas->header()->setSortIndicator(0, Qt::AscendingOrder);
    lvwDparcelas->setHeaderLabels({QStringLiteral("Parcela/Invernadero"), QStringLiteral("Provincia"),
                                   QStringLiteral("Municipio"), QStringLiteral("Campaña")});
    const int fijas[kFijas] = {2300, 1125, 2100, 900};
    for (int c = 0; c < kFijas; ++c) lvwDparcelas->header()->resizeSection(c, ui::Px(fijas[c]));
    lblPie = ui::Etiqueta(this, "lblPie", QStringLiteral("Texto al pié:"), 150, 6700, 1500, 225);
    ui::AjustaAncho(lblPie);
    txtPie = Crea<QLineEdit>(this, "txtPie", 1800, 6600, 9000, 315);
    cmdSelDatos = ui::Boton(this, "cmdSelDatos", QStringLiteral("Seleccionar datos"), 150, 7400, 1800, 405);
    cmdImprimir = ui::Boton(this, "cmdImprimir", QStringLiteral("Imprimir"), 8600, 7400, 1200, 405);
    cmdCancelar = ui::Boton(this, "cmdCancelar", QStringLiteral("Salir"), 9900, 7400, 1200, 405);

    fraSelDatos = Crea<QGroupBox>(this, "fraSelDatos", 150, 90, 11000, 7700,
                                  QStringLiteral("Selección de datos para imprimir"));
    fraSelDatos->setAutoFillBackground(true);
    chkDato = {Crea<QCheckBox>(fraSelDatos, "chkDato_0", 60, kArribaCasilla, kAnchoCasilla, kAltoCasilla)};
    chkDato[0]->hide();
    cmdAceptarSel = ui::Boton(fraSelDatos, "cmdAceptarSel", QStringLiteral("Aceptar"), 9700, 7200, 1200, 405);
    cmdCancelSel = ui::Boton(fraSelDatos, "cmdCancelSel", QStringLiteral("Cancelar"), 8440, 7200, 1200, 405);
    fraSelDatos->hide();

    connect(cmdSelDatos, &QPushButton::clicked, this, [this] { cmdSelDatos_Click(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdAceptarSel, &QPushButton::clicked, this, [this] { cmdAceptarSel_Click(); });
    connect(cmdCancelSel, &QPushButton::clicked, this, [this] { cmdCancelSel_Click(); });
    mdlListaImpresa::ConectaOrden(lvwDparcelas, [this](int c) { lvwDparcelas_ColumnClick(c); });
}

void frmImpDParcelas::Mostrar(const QString& Cabecera, const QString& Pie)
{
    cabecera_ = Cabecera;
    pie_ = Pie;
    Form_Load();
    ui::Ejecuta(*this);
}

void frmImpDParcelas::Form_Load()
{
    columnaOrden_ = 0;
    fraSelDatos->move(fraSelDatos->x(), txtCabecera->y());
    txtCabecera->setText(cabecera_);
    txtPie->setText(pie_);
    CargaSeleccionDatos();
    LlenaParcelasMarcadas();
}

void frmImpDParcelas::CargaSeleccionDatos()
{
    const int izquierdas[2] = {60, int(std::lround(ui::Tw(fraSelDatos->width()) / 2.0 + 60))};
    for (int n = 1; n <= NumCasillas; ++n) {
        auto* c = new QCheckBox(fraSelDatos);
        c->setObjectName(QString("chkDato_%1").arg(n));
        c->setAutoFillBackground(true);
        c->hide();
        chkDato.push_back(c);
    }
    const QString porDefecto = "1" + QString(NumCasillas - 1, QLatin1Char('0'));
    QString eleccion = GetSetting(mdlConfig::kApp, gCultivo, "DParcSelImp", porDefecto);
    if (eleccion.trimmed().isEmpty()) eleccion = porDefecto;
    SinErrorBD([&] {
        Recordset rs = gBDAux().AbreStatic("SELECT * FROM X_PARCELAS WHERE PAGINA > 0 ORDER BY PAGINA, NORDEN");
        int r = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            ++r;
            const QString cod = mdlValores::Nz(rs.Valor("CODDATO"));
            const QString desc = mdlValores::Nz(rs.Valor("DESCDATO"));
            QTreeWidgetItem* cab = lvwDparcelas->headerItem();
            const int col = lvwDparcelas->columnCount();
            lvwDparcelas->setColumnCount(col + 1);
            cab->setText(col, desc);
            cab->setData(col, Qt::UserRole, cod);
            const int n = int(mdlValores::Val(cod.mid(1)));
            // a datum beyond the boxes, or on a page without a colour, gets a column but no box
            if (n < 1 || n > NumCasillas) continue;
            const int k = r <= 35 ? r : r - 35;
            QCheckBox* c = chkDato[n];
            ui::PonGeometria(c, izquierdas[r <= 35 ? 0 : 1], k * kAltoCasilla + kArribaCasilla, kAnchoCasilla,
                             kAltoCasilla);
            c->setText(desc);
            c->setChecked(eleccion.mid(n - 1, 1) == QLatin1String("1"));
            const QColor color = ColorPagina(int(mdlValores::Val(mdlValores::Nz(rs.Valor("PAGINA")))));
            if (color.isValid()) {
                QPalette p = c->palette();
                p.setColor(QPalette::Window, color);
                c->setPalette(p);
            }
            c->show();
        }
    });
    cmdAceptarSel_Click();
}

void frmImpDParcelas::cmdAceptarSel_Click()
{
    QTreeWidgetItem* cab = lvwDparcelas->headerItem();
    for (int n = 1; n <= NumCasillas && n < int(chkDato.size()); ++n) {
        if (chkDato[n]->text().trimmed().isEmpty()) continue;
        const QString clave = "P" + mdlStdModulo::RellenaCeros(n, 2);
        for (int col = kFijas; col < lvwDparcelas->columnCount(); ++col) {
            if (cab->data(col, Qt::UserRole).toString() != clave) continue;
            // a column of width 0 is a hidden one: the list printer leaves it out
            if (chkDato[n]->isChecked()) {
                const bool estrecha = lvwDparcelas->isColumnHidden(col) || ui::Tw(lvwDparcelas->columnWidth(col)) < 90;
                lvwDparcelas->setColumnHidden(col, false);
                if (estrecha) lvwDparcelas->setColumnWidth(col, ui::Px(3000));
            } else {
                lvwDparcelas->setColumnHidden(col, true);
            }
        }
    }
    fraSelDatos->hide();
}

void frmImpDParcelas::cmdCancelSel_Click() { fraSelDatos->hide(); }

void frmImpDParcelas::cmdSelDatos_Click()
{
    fraSelDatos->show();
    fraSelDatos->raise();
}

void frmImpDParcelas::LlenaParcelasMarcadas()
{
    lvwDparcelas->clear();
    // the rows read before a failure stay
    SinErrorBD([&] {
        Recordset rs = BD->AbreStatic("SELECT * FROM D_PARCELAS WHERE MARCA = True ");
        QTreeWidgetItem* cab = lvwDparcelas->headerItem();
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString pt = mdlValores::Nz(rs.Valor("CODIGOPT"));
            const QString prov = mdlValores::Nz(rs.Valor("CODPROVINCIA"));
            const QString anio = QString::number(mdlValores::CLng(rs.Valor("ANIO")));
            auto* it = new QTreeWidgetItem(lvwDparcelas);
            it->setText(0, pt);
            it->setData(0, Qt::UserRole, "k" + pt + anio);
            it->setText(1, mdlFunciones::LeeDato(gBDComun(), "B_PROVINCIAS", "CODPROVINCIA", prov, QString(),
                                                 QString(), 0, "DESCPROVINCIA"));
            it->setText(2, mdlFunciones::LeeDato(gBDComun(), "B_TERMINOS", "CODTERMINO",
                                                 mdlValores::Nz(rs.Valor("CODTERMINO")), "CODPROVINCIA", prov, 0,
                                                 "DESCTERMINO"));
            it->setText(3, mdlCampania::NombreCampania(anio));
            for (int col = kFijas; col < lvwDparcelas->columnCount(); ++col) {
                const int n = int(mdlValores::Val(cab->data(col, Qt::UserRole).toString().mid(1)));
                const QVariant v = rs.Valor("DATO" + QString::number(n));
                if (!v.isNull()) it->setText(col, mdlValores::CStr(v));
            }
        }
    });
}

void frmImpDParcelas::cmdImprimir_Click()
{
    mdlListaImpresa::Imprime(lvwDparcelas, txtCabecera->text(), QString(), txtPie->text());
}

void frmImpDParcelas::lvwDparcelas_ColumnClick(int columna)
{
    SinError([&] { mdlFunciones::OrdenaColumna(lvwDparcelas, columna, columnaOrden_); });
}

bool frmImpDParcelas::PuedeCerrar()
{
    const bool panel = !fraSelDatos->isHidden();
    if (panel) cmdCancelSel_Click();
    QString eleccion;
    for (int n = 1; n <= NumCasillas; ++n)
        eleccion += n < int(chkDato.size()) && chkDato[n]->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    SaveSetting(mdlConfig::kApp, gCultivo, "DParcSelImp", eleccion);
    return !panel;
}

void frmImpDParcelas::reject()
{
    // "Salir", Esc and the close box (through the dialog's close event) are one close request
    if (PuedeCerrar()) QDialog::reject();
}

void frmImpDParcelas::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    const int ancho = ui::Tw(width()), alto = ui::Tw(height());
    SinError([&] {
        ui::PonGeometria(lvwDparcelas, 150, 480, ancho - 300, alto - 1500);
        const int izqCab = ui::Tw(txtCabecera->x());
        ui::PonGeometria(txtCabecera, izqCab, ui::Tw(txtCabecera->y()), ancho - 150 - izqCab, 315);
        ui::PonGeometria(txtPie, izqCab, alto - 840, ancho - 150 - izqCab, 315);
        ui::PonGeometria(lblPie, 150, alto - 840 + 105, ui::Tw(lblPie->width()), 225);
        ui::PonGeometria(cmdCancelar, ancho - 180 - 1200, alto - 90 - 405, 1200, 405);
        ui::PonGeometria(cmdImprimir, ancho - 180 - 1200 - 1260, alto - 90 - 405, 1200, 405);
        ui::PonGeometria(cmdSelDatos, 150, alto - 90 - 405, 1800, 405);
        ui::PonGeometria(fraSelDatos, 150, ui::Tw(txtCabecera->y()), ancho - 300, alto - 240);
        const int anchoF = ui::Tw(fraSelDatos->width()), altoF = ui::Tw(fraSelDatos->height());
        ui::PonGeometria(cmdAceptarSel, anchoF - 90 - 1200, altoF - 90 - 405, 1200, 405);
        ui::PonGeometria(cmdCancelSel, anchoF - 90 - 1200 - 1260, altoF - 90 - 405, 1200, 405);
    });
}
