#include "reports/print/frmImprOPC.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "core/SinError.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "reports/print/mdlListaImpresa.h"

using namespace mdlVariables;

namespace {
constexpr int kIzqCasillaOpc = 90, kArribaCasillaOpc = 300, kAnchoCasillaOpc = 3600, kAltoCasillaOpc = 195;
constexpr int kAnchoMarco = 3800;

void AnadeColumna(QTreeWidget* l, const QString& titulo, const QString& clave, int ancho)
{
    const int col = l->columnCount();
    l->setColumnCount(col + 1);
    l->headerItem()->setText(col, titulo);
    l->headerItem()->setData(col, Qt::UserRole, clave);
    l->setColumnWidth(col, ui::Px(ancho));
}
}  // namespace

frmImprOPC::frmImprOPC(frmMain& principal) : QDialog(&principal), principal_(principal)
{
    using ui::Crea;
    setObjectName("frmImprOPC");
    setWindowTitle(QStringLiteral("Imprimir operación"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    resize(ui::Px(15000), ui::Px(9000));

    txtTitulo = Crea<QLineEdit>(this, "txtTitulo", 90, 90, 14800, 315);
    txtTitulo2 = Crea<QLineEdit>(this, "txtTitulo2", 90, 450, 14800, 315);
    lvwOPC = Crea<QTreeWidget>(this, "lvwOPC", 90, 840, 10900, 6800);
    lvwOPC->setRootIsDecorated(false);
    lvwOPC->setSortingEnabled(false);
    // the list starts as if sorted ascending by its first column
    lvwOPC->header()->setSortIndicator(0, Qt::AscendingOrder);
    lvwOPC->setColumnCount(0);
    txtPie = Crea<QLineEdit>(this, "txtPie", 90, 7700, 14800, 315);
    cmdImprimir = ui::Boton(this, "cmdImprimir", QStringLiteral("Imprimir"), 12450, 8050, 1200, 405);
    cmdCancelar = ui::Boton(this, "cmdCancelar", QStringLiteral("Salir"), 13710, 8050, 1200, 405);
    fraSelCampos = Crea<QGroupBox>(this, "fraSelCampos", 11090, 840, kAnchoMarco, 6800,
                                   QStringLiteral("Selección de columnas para imprimir"));
    chkDato = {Crea<QCheckBox>(fraSelCampos, "chkDato_0", kIzqCasillaOpc, kArribaCasillaOpc, kAnchoCasillaOpc, kAltoCasillaOpc)};
    chkDato[0]->hide();

    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
    mdlListaImpresa::ConectaOrden(lvwOPC, [this](int c) { lvwOPC_ColumnClick(c); });
}

void frmImprOPC::Mostrar(const QString& CodPT, const QString& NomOPC, const QString& Campania)
{
    codPT_ = CodPT;
    nomOPC_ = NomOPC;
    campania_ = Campania;
    Form_Load();
    setWindowState(windowState() | Qt::WindowMaximized);
    ui::Ejecuta(*this);
}

void frmImprOPC::Form_Load()
{
    columnaOrden_ = 0;
    CargaRejillaOperacion();
}

void frmImprOPC::CargaRejillaOperacion()
{
    // a parcel-sheet box named by a datum column ("DATO13" is box 13); empty when there is none
    auto caja = [this](int n) {
        const auto& cajas = principal_.txtDParc;
        return n >= 1 && n < int(cajas.size()) && cajas[size_t(n)] ? cajas[size_t(n)]->text() : QString();
    };
    auto porCampo = [&caja](const QString& campo) {
        return campo.isEmpty() ? QString() : caja(int(mdlValores::Val(campo.mid(4))));
    };
    const QString identificacion = caja(1);
    txtTitulo->setText(nomOPC_ + " Parcela: " + codPT_ + "  -  " + identificacion + "  Campaña: " + campania_);
    txtTitulo2->setText("Explotación: " + porCampo(gDatoExplotacion) + "   Técnico: " + porCampo(gDatoTecnico));
    txtPie->setText(QStringLiteral("Observaciones:"));

    AnadeColumna(lvwOPC, QStringLiteral("Nº"), QStringLiteral("NORDEN"), 450);
    AnadeColumna(lvwOPC, QStringLiteral("FECHA"), QStringLiteral("FECHA"), 870);
    const int columnas = principal_.ColumnasRejillaOpc();
    const QRect plantilla = chkDato[0]->geometry();
    for (int c = 2; c < columnas; ++c) {
        const QString titulo = principal_.TextoRejillaOpc(0, c);
        AnadeColumna(lvwOPC, titulo, "D" + QString::number(c), AnchoDato);
        const int k = c - 1;
        auto* chk = new QCheckBox(titulo, fraSelCampos);
        chk->setObjectName(QString("chkDato_%1").arg(k));
        chk->setAutoFillBackground(true);
        QPalette p = chk->palette();
        p.setColor(QPalette::Window, QColor(192, 255, 192));
        chk->setPalette(p);
        chk->setChecked(true);
        chk->setGeometry(plantilla.x(), k * plantilla.height() + plantilla.y(), plantilla.width(), plantilla.height());
        chk->show();
        connect(chk, &QCheckBox::toggled, this, [this, k] { chkDato_Click(k); });
        chkDato.push_back(chk);
    }
    const int filas = principal_.FilasRejillaOpc();
    for (int r = 1; r < filas; ++r) {
        auto* it = new QTreeWidgetItem(lvwOPC);
        it->setData(0, Qt::UserRole, "k" + QString::number(r));
        it->setText(0, mdlStdModulo::RellenaCeros(r, 2));
        it->setText(1, principal_.TextoRejillaOpc(r, 0));
        for (int c = 2; c < columnas; ++c) it->setText(c, principal_.TextoRejillaOpc(r, c));
    }
}

void frmImprOPC::chkDato_Click(int indice)
{
    if (indice < 1 || indice >= int(chkDato.size())) return;
    const int col = indice + 1;
    // a column of width 0 is a hidden one: the list printer leaves it out
    if (chkDato[size_t(indice)]->isChecked()) {
        lvwOPC->setColumnHidden(col, false);
        lvwOPC->setColumnWidth(col, ui::Px(AnchoDato));
    } else {
        lvwOPC->setColumnHidden(col, true);
    }
}

void frmImprOPC::cmdImprimir_Click()
{
    if (lvwOPC->topLevelItemCount() == 0) return;
    mdlListaImpresa::Imprime(lvwOPC, txtTitulo->text(), txtTitulo2->text(), txtPie->text());
}

void frmImprOPC::lvwOPC_ColumnClick(int columna)
{
    SinError([&] { mdlFunciones::OrdenaColumna(lvwOPC, columna, columnaOrden_); });
}

void frmImprOPC::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    const int ancho = ui::Tw(width()), alto = ui::Tw(height());
    if (ancho < 4000 || alto < 3000) return;
    SinError([&] {
        const int arriba = ui::Tw(lvwOPC->y()), altoPie = 315;
        const int anchoLista = ancho - kAnchoMarco - 150, altoLista = alto - arriba - altoPie - 495;
        ui::PonGeometria(lvwOPC, 90, arriba, anchoLista, altoLista);
        ui::PonGeometria(txtTitulo, 90, ui::Tw(txtTitulo->y()), ancho - 180, 315);
        ui::PonGeometria(txtTitulo2, 90, ui::Tw(txtTitulo2->y()), ancho - 180, 315);
        const int arribaPie = arriba + altoLista + 60;
        ui::PonGeometria(txtPie, 90, arribaPie, anchoLista, altoPie);
        ui::PonGeometria(cmdCancelar, ancho - 90 - 1200, arribaPie + altoPie, 1200, 405);
        ui::PonGeometria(cmdImprimir, ancho - 90 - 1200 - 1260, arribaPie + altoPie, 1200, 405);
        ui::PonGeometria(fraSelCampos, 90 + anchoLista + 30, arriba, kAnchoMarco - 60, altoLista);
    });
}
