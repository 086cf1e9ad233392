#include "parcels/frmSelParcela.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTreeWidget>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlConfig.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/print/mdlStdModuloImpresion.h"
#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "lists/mdlLeeCombos.h"

using namespace mdlVariables;
using mdlBuscaParcelas::kSinDato;
using mdlBuscaParcelas::kTodas;

namespace {
const QString kApp = QStringLiteral("Ulvera");
bool EsHorticolas() { return gCultivo == QLatin1String("Horticolas"); }
int LeeAjuste(const QString& clave)
{
    bool ok = false;
    const int v = GetSetting(kApp, gCultivo, clave, QStringLiteral("1")).trimmed().toInt(&ok);
    return ok ? v : 1;
}
// The number in the first four characters of a campaign text ("2012-13" -> 2012).
short AnioDeTexto(const QString& t)
{
    return short(t.left(4).toInt());
}
void AvisoError(const ErrorBD& e)
{
    ui::MsgBox("No se ha podido completar la búsqueda de parcelas." + QString("\n") + e.descripcion, ui::vbExclamation);
}
}  // namespace

frmSelParcela::frmSelParcela(QWidget* parent) : QDialog(parent)
{
    using namespace ui;
    setObjectName("frmSelParcela");
    setWindowTitle("..");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Px(11910), Px(8625) - 30);

    auto* marco = Crea<QFrame>(this, "TabStrip1Marco", 90, 60, 11775, 8100);
    marco->setFrameShape(QFrame::StyledPanel);
    TabStrip1 = Crea<QTabBar>(this, "TabStrip1", 90, 60, 11775, 360);
    TabStrip1->addTab("Por Dato Parcela");
    TabStrip1->addTab("Por Dato Operación");
    TabStrip1->addTab("Por Provincia-Campaña");
    TabStrip1->setExpanding(false);

    fraCriterio.assign(4, nullptr);
    for (int i = 1; i <= 3; ++i) {
        fraCriterio[size_t(i)] = Crea<QFrame>(this, "fraCriterio_" + QString::number(i), 270, 525, 11325, 930);
        fraCriterio[size_t(i)]->setVisible(i == 1);
    }
    auto combo = [](QWidget* p, const QString& n, int l, int t, int w) {
        auto* c = Crea<QComboBox>(p, n, l, t, w, 315);
        c->setEditable(false);
        return c;
    };
    QFrame* f1 = fraCriterio[1];
    Etiqueta(f1, "Label1", "Dato Parcela:", 240, 195, 2000, 225);
    cmbDatParc = combo(f1, "cmbDatParc", 240, 420, 3210);
    Etiqueta(f1, "lblCriterio", "Valor Dato:", 3540, 195, 1500, 225);
    cmbCriterios = combo(f1, "cmbCriterios", 3540, 420, 4245);
    Etiqueta(f1, "Label4", "Campaña: ", 7890, 195, 1095, 225);
    cmbAnioC = combo(f1, "cmbAnioC", 7890, 420, 1095);
    cmdSinDato = Boton(f1, "cmdSinDato", "Mostrar parcelas sin este dato", 5325, 135, 2430, 285);
    cmdSinDato->setStyleSheet("background-color: " + ColorQt(0xFFFFC0).name());

    QFrame* f2 = fraCriterio[2];
    Etiqueta(f2, "Label5", "Operación:", 240, 195, 2000, 225);
    cmbOpc = combo(f2, "cmbOpc", 240, 420, 3210);
    Etiqueta(f2, "Label7", "Dato:", 3540, 195, 1500, 225);
    cmbDatOpc = combo(f2, "cmbDatOpc", 3540, 420, 3210);
    Etiqueta(f2, "Label6", "Valor Dato:", 6855, 195, 1500, 225);
    cmbValor = combo(f2, "cmbValor", 6855, 420, 4245);
    cmdSinDatoOPC = Boton(f2, "cmdSinDatoOPC", "Mostrar parcelas sin este dato", 8640, 135, 2430, 285);
    cmdSinDatoOPC->setStyleSheet("background-color: " + ColorQt(0xFFFFC0).name());

    QFrame* f3 = fraCriterio[3];
    Etiqueta(f3, "Label3", "Provincia:", 255, 195, 2000, 225);
    cmbProvincias = combo(f3, "cmbProvincias", 240, 420, 3210);
    Etiqueta(f3, "Label2", "Campaña: ", 3540, 195, 1095, 225);
    cmbAnios = combo(f3, "cmbAnios", 3540, 420, 1095);

    auto* Frame1 = Crea<QFrame>(this, "Frame1", 270, 1515, 11340, 240);
    lblTotal = Etiqueta(Frame1, "lblTotal", "-", 30, 0, 4100, 240);
    lblTotal->setStyleSheet("color: " + ColorQt(0x0000C0).name());
    // the hint in a smaller type, so that it reads whole beside the count
    Label8 = Etiqueta(Frame1, "Label8", "Puede hacer clic sobre cualquier cabecera de columna para ordenar por ese criterio",
                      4200, 30, 7000, 210);
    QFont pequena = Label8->font();
    pequena.setPointSizeF(pequena.pointSizeF() * 0.9);
    Label8->setFont(pequena);
    AjustaAncho(Label8);

    // focus holder only: a one-pixel button under the list
    cmdDummy = Boton(this, "cmdDummy", QString(), 1005, 5460, 1215, 345);
    cmdDummy->resize(1, 1);
    lvwParcelas = Crea<QTreeWidget>(this, "lvwParcelas", 255, 1815, 11370, 6210);
    lvwParcelas->setRootIsDecorated(false);
    lvwParcelas->setColumnCount(4);
    lvwParcelas->setHeaderLabels({"Parcela", "Provincia", "Municipio", "Campaña"});
    const int anchos[] = {3000, 1125, 2600, 1200};
    for (int i = 0; i < 4; ++i) lvwParcelas->setColumnWidth(i, Px(anchos[i]));
    lvwParcelas->header()->setSectionsClickable(true);
    lvwParcelas->setSortingEnabled(false);

    txtCiclo = Crea<QLineEdit>(this, "txtCiclo", 7020, 90, 450, 180);
    txtCiclo->setText("Ciclo:");
    txtCiclo->setReadOnly(true);
    txtCiclo->setFrame(false);
    txtCiclo->hide();
    cmbCiclo = combo(this, "cmbCiclo", 7530, 30, 945);
    cmbCiclo->setStyleSheet("background-color: " + ColorQt(0x80FFFF).name());
    cmbCiclo->setToolTip("Seleccionar ciclo");
    {
        QSignalBlocker b(cmbCiclo);
        const QStringList ciclos = {" Todos", "Ciclo 1", "Ciclo 2", "Ciclo 3"};
        for (int i = 0; i < ciclos.size(); ++i) cmbCiclo->addItem(ciclos[i], i);
        cmbCiclo->setCurrentIndex(-1);
    }
    cmbCiclo->hide();

    chkMarcar = Crea<QCheckBox>(this, "chkMarcar", 285, 8295, 4500, 255, "Seleccionar este grupo de parcelas");
    lblHlpImp = Etiqueta(this, "lblHlpImp", "Seleccione el grupo de parcelas y luego haga 'clic' en el botón Imprimir",
                         90, 8325, 6945, 255);
    lblHlpImp->setStyleSheet("color: " + ColorQt(0x0000FF).name() + "; font-weight: bold;");
    lblHlpImp->hide();
    cmdImprimir = Boton(this, "cmdImprimir", "Imprimir", 7095, 8235, 1005, 360);
    cmdAceptar = Boton(this, "cmdAceptar", "Aceptar", 8355, 8235, 1005, 360);
    cmdCancelar = Boton(this, "cmdCancelar", "Cancelar", 9600, 8235, 1005, 360);
    cmdAyuda = Boton(this, "cmdAyuda", "Ayuda", 10860, 8235, 1005, 360);
    cmdAceptar->setDefault(true);
    cmdAceptar->setAutoDefault(true);

    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int i) { TabStrip1_Click(i + 1); });
    connect(cmbDatParc, &QComboBox::currentIndexChanged, this, [this] { cmbDatParc_Click(); });
    connect(cmbCriterios, &QComboBox::currentIndexChanged, this, [this] { cmbCriterios_Click(); });
    connect(cmbAnioC, &QComboBox::currentIndexChanged, this, [this] { cmbCriterios_Click(); });
    connect(cmdSinDato, &QPushButton::clicked, this, [this] { cmdSinDato_Click(); });
    connect(cmbOpc, &QComboBox::currentIndexChanged, this, [this] { cmbOpc_Click(); });
    connect(cmbDatOpc, &QComboBox::currentIndexChanged, this, [this] { cmbDatOpc_Click(); });
    connect(cmbValor, &QComboBox::currentIndexChanged, this, [this] { cmbValor_Click(); });
    connect(cmdSinDatoOPC, &QPushButton::clicked, this, [this] { cmdSinDatoOPC_Click(); });
    connect(cmbProvincias, &QComboBox::currentIndexChanged, this, [this] { BuscaPorProvincia(); });
    connect(cmbAnios, &QComboBox::currentIndexChanged, this, [this] { BuscaPorProvincia(); });
    connect(cmbCiclo, &QComboBox::currentIndexChanged, this, [this] { cmbCiclo_Click(); });
    connect(lvwParcelas->header(), &QHeaderView::sectionClicked, this, [this](int c) { lvwParcelas_ColumnClick(c); });
    connect(lvwParcelas, &QTreeWidget::itemDoubleClicked, this, [this] { lvwParcelas_DblClick(); });
    connect(chkMarcar, &QCheckBox::toggled, this, [this](bool b) { e_.marcar = b; });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
    connect(cmdAyuda, &QPushButton::clicked, this, [this] { cmdAyuda_Click(); });
}

int frmSelParcela::Mostrar(const QString& valor, QString& Campania, QString& Prov, QString& Term, QString& NomParc,
                           const QString& Modo, int& Ciclo)
{
    valor_ = valor;
    campania_ = Campania;
    modo_ = Modo;
    ciclo_ = Ciclo;
    descargado_ = false;
    Form_Load();
    Form_Activate();
    ui::Ejecuta(*this);
    Form_QueryUnload();   // a window left without closing it stores its search all the same
    if (resultado_ > 0) {
        Campania = campania_;
        Prov = prov_;
        Term = term_;
        NomParc = nomParc_;
        Ciclo = ciclo_;
    }
    return resultado_;
}

void frmSelParcela::Form_Load()
{
    if (modo_ == QLatin1String("COMPLETO")) {
        chkMarcar->hide();
        cmdAceptar->hide();
        const QRect g = cmdImprimir->geometry();
        cmdImprimir->move(ui::Px(8355), g.y());
        lblHlpImp->show();
    }
    colOrden_ = 0;
    ordenDesc_ = false;
    resultado_ = 0;
    e_.tab = 1;
}

void frmSelParcela::Form_Activate()
{
    e_.listo = false;
    QApplication::processEvents();
    ui::PunteroEspera espera;
    if (!BDs) return;
    try {
        mdlLeeCombos::LeeCamposFicha(gBDAux(), cmbDatParc, true, "X_PARCELAS", "CAMPOBUSCA", QString());
        mdlLeeCombos::LeeTiposOperacion(cmbOpc, true, true, true);
        mdlLeeCombos::LeeProvinciasParcelas(*BDs, cmbProvincias, 0, true, false, 0);
        if (cmbProvincias->count() > 0) mdlStdModulo::BuscaEnLista(false, cmbProvincias, valor_, 0);
        mdlLeeCombos::LeeCampaniasMedias(*BDs, cmbAnioC, QString(), QString(), QString(), true, false, false, 0);
        {
            QSignalBlocker b(cmbAnioC);
            cmbAnioC->addItem(kTodas);
        }
        mdlStdModulo::BuscaEnLista(false, cmbAnioC, campania_, 0);
        mdlLeeCombos::LeeCampanias(*BDs, cmbAnios, QString(), QString(), QString(), true, false, 0);
        if (cmbAnios->count() > 0) mdlStdModulo::BuscaEnLista(false, cmbAnios, campania_, 0);
    } catch (const ErrorBD& e) {
        AvisoError(e);
    }

    // restoring the last search: a failure leaves the window as far as it got
    try {
        // a stored tab that is none of the three opens the first one, so that the window works
        int tipo = LeeAjuste("TipoBusca");
        if (tipo < 1 || tipo > 3) tipo = 1;
        if (tipo >= 1 && tipo <= 3) TabStrip1->setCurrentIndex(tipo - 1);
        critBusca_ = LeeAjuste("CritBusca");
        switch (tipo) {
        case 1:
            e_.listo = true;
            if (critBusca_ == 0 || critBusca_ == cmbDatParc->currentIndex()) cmbDatParc_Click();
            else if (critBusca_ < cmbDatParc->count()) cmbDatParc->setCurrentIndex(critBusca_);
            break;
        case 2:
            if (critBusca_ >= 0 && critBusca_ < cmbOpc->count() && critBusca_ != cmbOpc->currentIndex())
                cmbOpc->setCurrentIndex(critBusca_);
            e_.listo = true;
            critBusca2_ = LeeAjuste("CritBusca2");
            if (critBusca2_ == 0 || critBusca2_ == cmbDatOpc->currentIndex()) cmbDatOpc_Click();
            else if (critBusca2_ < cmbDatOpc->count()) cmbDatOpc->setCurrentIndex(critBusca2_);
            break;
        default:
            e_.listo = true;
            BuscaPorProvincia();
            break;
        }
    } catch (const ErrorBD&) {
    }
    setWindowTitle("Selección de parcelas");
    if (EsHorticolas()) {
        cmbCiclo->show();
        txtCiclo->show();
        if (ciclo_ >= 0 && ciclo_ <= 3) cmbCiclo->setCurrentIndex(ciclo_);
    }
}

void frmSelParcela::Form_QueryUnload()
{
    if (descargado_) return;
    descargado_ = true;
    const int tab = TabStrip1->currentIndex() + 1;
    if (tab == 1) critBusca_ = cmbDatParc->currentIndex();
    else if (tab == 2) {
        critBusca_ = cmbOpc->currentIndex();
        critBusca2_ = cmbDatOpc->currentIndex();
    }
    SaveSetting(kApp, gCultivo, "TipoBusca", QString::number(tab));
    SaveSetting(kApp, gCultivo, "CritBusca", QString::number(critBusca_));
    SaveSetting(kApp, gCultivo, "CritBusca2", QString::number(critBusca2_));
}

void frmSelParcela::done(int r)
{
    Form_QueryUnload();
    QDialog::done(r);
}

// ---------------------------------------------------------------- tabs

void frmSelParcela::TabStrip1_Click(int tab)
{
    if (tab == e_.tab || tab < 1 || tab > 3) return;
    fraCriterio[size_t(tab)]->show();
    fraCriterio[size_t(e_.tab)]->hide();
    if (TabStrip1->currentIndex() != tab - 1) {
        QSignalBlocker b(TabStrip1);
        TabStrip1->setCurrentIndex(tab - 1);
    }
    QApplication::processEvents();
    e_.tab = tab;
    if (!e_.listo) return;
    if (tab == 1) {
        if (cmbCriterios->currentIndex() < 0) cmbDatParc_Click();
        else {
            e_.columna = "DATO" + cmbDatParc->currentData().toString();
            cmbCriterios_Click();
        }
    } else if (tab == 2) {
        if (cmbValor->currentIndex() < 0) cmbOpc_Click();
        else {
            const int fila = cmbOpc->currentData().toInt();
            e_.tipoOpc = fila > 0 && fila <= gTiposOpc.UltimaFila() ? gTiposOpc.Valor(0, fila) : QString();
            e_.columna = "DATO" + cmbDatOpc->currentData().toString();
            cmbValor_Click();
        }
    } else {
        BuscaPorProvincia();
    }
    if (cmdAceptar->isVisible()) cmdAceptar->setFocus();
}

// ---------------------------------------------------------------- tab 1

short frmSelParcela::CampaniaFiltro() const
{
    if (cmbAnioC->count() > 0 && cmbAnioC->currentIndex() >= 0 && cmbAnioC->currentText() != kTodas)
        return AnioDeTexto(cmbAnioC->currentText());
    return 0;
}

void frmSelParcela::cmbDatParc_Click()
{
    if (e_.tab != 1 || cmbDatParc->currentIndex() < 0) return;
    e_.columna = "DATO" + cmbDatParc->currentData().toString();
    try {
        mdlLeeCombos::LeeValoresDatoParcela(*BDs, cmbCriterios, e_.columna, QString(), QString(), 0);
    } catch (const ErrorBD& e) {
        AvisoError(e);
        return;
    }
    if (cmbCriterios->count() == 0) {
        VaciaLista();
        lblTotal->setText("Parcelas encontradas = 0");
    } else {
        cmbCriterios->setCurrentIndex(0);
    }
}

void frmSelParcela::cmbCriterios_Click()
{
    if (e_.tab != 1) return;
    e_.valor = cmbCriterios->currentIndex() >= 0 ? cmbCriterios->currentText() : kSinDato;
    e_.campania = CampaniaFiltro();
    BuscaParcelas(e_.columna, e_.valor, e_.campania);
}

void frmSelParcela::cmdSinDato_Click()
{
    cmdDummy->setFocus();
    e_.campania = CampaniaFiltro();
    {
        QSignalBlocker b(cmbCriterios);
        cmbCriterios->setCurrentIndex(-1);
    }
    e_.valor = kSinDato;
    BuscaParcelas(e_.columna, kSinDato, e_.campania);
}

// ---------------------------------------------------------------- tab 2

void frmSelParcela::cmbOpc_Click()
{
    if (cmbOpc->currentIndex() < 0) return;
    const int fila = cmbOpc->currentData().toInt();
    e_.tipoOpc = fila > 0 && fila <= gTiposOpc.UltimaFila() ? gTiposOpc.Valor(0, fila) : QString();
    LeeCamposOpc(e_.tipoOpc);
}

void frmSelParcela::LeeCamposOpc(const QString& tipo)
{
    {
        QSignalBlocker b(cmbDatOpc);
        cmbDatOpc->clear();
        try {
            Recordset rs = gBDAux().AbreStatic("SELECT * FROM X_OPC WHERE TIPOMUESTREO = " + mdlSQL::Texto(tipo) +
                                               " ORDER BY NORDEN ASC");
            while (!rs.Eof()) {
                cmbDatOpc->addItem(rs["DESCDATO"].toString(), rs["CODDATO"].toString().trimmed().toInt());
                rs.MoveNext();
            }
            rs.Close();
        } catch (const ErrorBD& e) {
            AvisoError(e);
        }
        cmbDatOpc->setCurrentIndex(-1);
    }
    if (cmbDatOpc->count() > 0) {
        cmbDatOpc->setCurrentIndex(0);
    } else {
        // a type without data: nothing to search by
        QSignalBlocker b(cmbValor);
        cmbValor->clear();
        if (e_.tab == 2) VaciaLista();
    }
}

void frmSelParcela::cmbDatOpc_Click()
{
    if (cmbDatOpc->currentIndex() < 0) return;
    QApplication::processEvents();
    e_.columna = "DATO" + cmbDatOpc->currentData().toString();
    try {
        mdlLeeCombos::LeeValoresDatoOpc(*BDs, "Busca", cmbValor, e_.tipoOpc, e_.columna, QString(), QString(), 0, 0,
                                        QString(), QString(), 0, 0);
    } catch (const ErrorBD& e) {
        AvisoError(e);
        return;
    }
    if (cmbValor->count() == 0) VaciaLista();
    else cmbValor->setCurrentIndex(0);
}

void frmSelParcela::cmbValor_Click()
{
    if (e_.tab != 2) return;
    e_.valor = cmbValor->currentIndex() >= 0 ? cmbValor->currentText() : kSinDato;
    e_.campania = 0;
    BuscaParcelas(e_.columna, e_.valor, 0);
}

void frmSelParcela::cmdSinDatoOPC_Click()
{
    {
        QSignalBlocker b(cmbValor);
        cmbValor->setCurrentIndex(-1);
    }
    e_.valor = kSinDato;
    e_.campania = 0;
    BuscaParcelas(e_.columna, kSinDato, 0);
}

// ---------------------------------------------------------------- tab 3

void frmSelParcela::BuscaPorProvincia()
{
    if (e_.tab != 3) return;
    if (cmbProvincias->count() == 0 || cmbProvincias->currentIndex() < 0) {
        e_.valor.clear();
    } else {
        valor_ = cmbProvincias->currentText();
        e_.valor = mdlStdModulo::RellenaCeros(cmbProvincias->currentData().toInt(), 2);
    }
    if (cmbAnios->count() == 0 || cmbAnios->currentIndex() < 0) {
        anioProv_ = 0;
        campania_.clear();
    } else {
        campania_ = cmbAnios->currentText();
        anioProv_ = AnioDeTexto(campania_);
    }
    e_.columna = "CODPROVINCIA";
    e_.campania = anioProv_;
    BuscaParcelas("CODPROVINCIA", e_.valor, anioProv_);
}

void frmSelParcela::cmbCiclo_Click()
{
    ciclo_ = cmbCiclo->currentIndex();
    e_.ciclo = cmbCiclo->currentIndex() > 0 ? cmbCiclo->currentData().toInt() : 0;
    if (e_.tab == 1) cmbCriterios_Click();
    else if (e_.tab == 2) cmbValor_Click();
    else BuscaPorProvincia();
}

// ---------------------------------------------------------------- search and list

void frmSelParcela::VaciaLista()
{
    lvwParcelas->setSortingEnabled(false);
    lvwParcelas->clear();
}

void frmSelParcela::BuscaParcelas(const QString& columna, const QString& valor, short campania)
{
    QApplication::processEvents();
    if (!e_.listo || !BDs) return;
    VaciaLista();
    lblTotal->clear();
    if (campania == -1 || valor.isEmpty()) return;
    ui::PunteroEspera espera;
    mdlBuscaParcelas::ResultadoBusqueda r;
    try {
        r = mdlBuscaParcelas::BuscaParcelas(*BDs, e_, columna, valor, campania);
    } catch (const ErrorBD& e) {
        AvisoError(e);
        return;
    }
    QList<QTreeWidgetItem*> items;
    items.reserve(r.filas.size());
    for (const auto& f : r.filas) {
        auto* it = new QTreeWidgetItem({f.texto, f.provincia, f.municipio, f.campania});
        it->setData(0, Qt::UserRole, f.clave);
        items << it;
    }
    lvwParcelas->addTopLevelItems(items);
    if (!items.isEmpty()) lvwParcelas->setCurrentItem(items.first());
    lblTotal->setText(r.total);
}

bool frmSelParcela::MarcaSeleccion()
{
    e_.marcar = chkMarcar->isChecked();
    try {
        mdlBuscaParcelas::MarcaSeleccion(*BDs, e_);
    } catch (const ErrorBD& e) {
        ui::MsgBox("No se ha podido seleccionar el grupo de parcelas." + QString("\n") + e.descripcion, ui::vbExclamation);
        return false;
    }
    return true;
}

void frmSelParcela::lvwParcelas_ColumnClick(int columna)
{
    if (lvwParcelas->topLevelItemCount() == 0) return;
    if (columna == colOrden_) ordenDesc_ = !ordenDesc_;
    else ordenDesc_ = false;
    colOrden_ = columna;
    lvwParcelas->sortItems(columna, ordenDesc_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    if (QTreeWidgetItem* it = lvwParcelas->currentItem()) lvwParcelas->scrollToItem(it);
}

void frmSelParcela::lvwParcelas_DblClick()
{
    QTreeWidgetItem* it = lvwParcelas->currentItem();
    if (!it) return;   // nothing to choose
    ui::MsgBox("Seleccionada parcela " + it->text(0), ui::vbOKOnly);
    cmdAceptar_Click();
}

void frmSelParcela::cmdAceptar_Click()
{
    QTreeWidgetItem* it = lvwParcelas->currentItem();
    if (lvwParcelas->topLevelItemCount() == 0 || !it) {
        ui::MsgBox("No hay Parcela seleccionada", ui::vbExclamation);
        return;
    }
    if (!MarcaSeleccion()) return;
    nomParc_ = it->text(0);
    prov_ = it->text(1);
    term_ = it->text(2);
    campania_ = it->text(3);
    resultado_ = chkMarcar->isChecked() ? 2 : 1;
    QApplication::processEvents();
    accept();
}

void frmSelParcela::cmdCancelar_Click()
{
    resultado_ = 0;
    VaciaLista();
    reject();
}

void frmSelParcela::cmdImprimir_Click()
{
    if (lvwParcelas->topLevelItemCount() == 0) {
        ui::MsgBox("No hay parcelas seleccionadas", ui::vbOKOnly);
        return;
    }
    if (modo_ == QLatin1String("COMPLETO")) {
        prov_ = TituloBusqueda(e_.tab);
        term_ = lblTotal->text();
        chkMarcar->setChecked(true);
        QApplication::processEvents();
        if (!MarcaSeleccion()) return;
        resultado_ = 99;
        QApplication::processEvents();
        accept();
        return;
    }
    if (modo_ == QLatin1String("NORMAL")) {
        int orientacion = 1;
        if (!Impresoras::DialogoImpresora(orientacion)) return;   // cancelled: nothing is printed
        mdlStdModulo::ImprimeLista(lvwParcelas, TituloBusqueda(e_.tab), QString(), QString());
        // a refused file name or printer printed nothing
        if (!Impresoras::Printer().UltimoCancelado())
            ui::MsgBox("Documento enviado a la impresora", ui::vbOKOnly);
    }
}

void frmSelParcela::cmdAyuda_Click()
{
    mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + "/ULVERA.CHM", mdlStdModulo::AyudaContexto, 1310);
}

QString frmSelParcela::TituloBusqueda(int tab) const
{
    QString t;
    if (tab == 1)
        t = cmbDatParc->currentText() + ".  " + cmbCriterios->currentText() + "  CAMPAÑA: " + cmbAnioC->currentText();
    else if (tab == 2)
        t = cmbOpc->currentText() + ".  " + cmbDatOpc->currentText() + ":  " + cmbValor->currentText();
    else if (tab == 3)
        t = cmbProvincias->currentText() + " - " + cmbAnios->currentText();
    if (EsHorticolas()) t += "    " + cmbCiclo->currentText();
    return t;
}
