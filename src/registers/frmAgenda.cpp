#include "registers/frmAgenda.h"
#include "operators/frmNewOPI.h"
#include "operators/frmNewOPIanio.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QCollator>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>

#include "core/ui/AvisoEscritura.h"
#include "core/BDatos.h"
#include "core/RegistroLeido.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/mdlFunciones.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlSQL.h"
#include "core/PaginasWeb.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Nombrado.h"
#include "core/ui/LimiteTecleo.h"
#include "core/mdlConfig.h"
#include "core/ui/EntradaAyuda.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "core/ui/ValoresLargos.h"
#include "core/ui/TeclasVentana.h"
#include "registers/mdlAgendaFichero.h"
#include "registers/mdlParcelasAgenda.h"

using namespace mdlVariables;
using ui::Px;

namespace {

constexpr int kLineas = 13;
constexpr int kFilaAgenda0 = 2;      // card line n lies in row kFilaAgenda0 + n of the window's grid
constexpr int kFilasListaPar = 7;   // the lines the advisers' types list covers when it drops down
constexpr int kLimiteLinea = 50;     // characters a card line takes
constexpr int kLimiteLargo = 255;    // the notes, and the logo path of a logo-bearing card
constexpr int kRolClave = Qt::UserRole;
constexpr int kRolTipo = Qt::UserRole + 1;

const QStringList kRotulos = {QString(),
                              QString(),
                              QString(),
                              QString(),
                              QStringLiteral(" CIF/NIF"),
                              QStringLiteral(" Dirección / Código Postal"),
                              QStringLiteral(" Municipio"),
                              QStringLiteral(" Provincia"),
                              QStringLiteral(" Teléfono"),
                              QStringLiteral(" Teléfono móvil"),
                              QStringLiteral(" Fax"),
                              QStringLiteral(" Correo electrónico"),
                              QStringLiteral(" "),
                              QStringLiteral(" Anotaciones")};

const QCollator& Orden()
{
    static const QCollator c = [] {
        QCollator o(QLocale(QLocale::Spanish, QLocale::Spain));
        o.setCaseSensitivity(Qt::CaseInsensitive);
        o.setNumericMode(true);
        return o;
    }();
    return c;
}

// A list entry that sorts in Spanish order on the sort column, then on the other column.
class EntradaAgenda : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& otra) const override
    {
        const int col = treeWidget() ? treeWidget()->sortColumn() : 0;
        const int c = Orden().compare(text(col), otra.text(col));
        if (c != 0) return c < 0;
        const int resto = col == 0 ? 1 : 0;
        return Orden().compare(text(resto), otra.text(resto)) < 0;
    }
};

QString DosDigitos(int n)
{
    return n < 10 && n >= 0 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

}  // namespace

// ---------------------------------------------------------------- building

frmAgenda::frmAgenda(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAgenda"));
    setWindowTitle(QStringLiteral("Agenda"));
    // F1 opens the window's help page
    connect(ui::EntradaAyuda(this), &QAction::triggered, this, [this] {
        mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + QStringLiteral("/UlveraN.chm"),
                                   mdlStdModulo::AyudaContexto, 160);
    });
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    barraMenu = ui::Nombrado<QMenuBar>(QStringLiteral("barraMenu"));
    mnuArchivo = barraMenu->addMenu(QStringLiteral("&Archivo"));
    mnuArchivo->setObjectName(QStringLiteral("mnuArchivo"));
    auto accion = [](QMenu* m, const char* nombre, const QString& texto) {
        QAction* a = m->addAction(texto);
        a->setObjectName(QString::fromLatin1(nombre));
        return a;
    };
    mnuNuevo = accion(mnuArchivo, "mnuNuevo", QStringLiteral("Nuevo..."));
    mnuArchivo->addSeparator();
    mnuExportar = accion(mnuArchivo, "mnuExportar", QStringLiteral("&Exportar datos agenda"));
    mnuImportar = accion(mnuArchivo, "mnuImportar", QStringLiteral("&Importar datos agenda"));
    mnuArchivo->addSeparator();
    mnuDelFicha = accion(mnuArchivo, "mnuDelFicha", QStringLiteral("Eliminar ficha"));
    mnuArchivo->addSeparator();
    mnuSalir = accion(mnuArchivo, "mnuSalir", QStringLiteral("&Salir"));
    mnuEdicion = barraMenu->addMenu(QStringLiteral("&Edición"));
    mnuEdicion->setObjectName(QStringLiteral("mnuEdicion"));
    mnuEditar = accion(mnuEdicion, "mnuEditar", QStringLiteral("&Editar ficha"));
    mnuEditar->setCheckable(true);

    // everything else lies below the menu bar
    auto* fondo = ui::Nombrado<QWidget>(QStringLiteral("fondo"));
    fondo_ = fondo;
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setMenuBar(barraMenu);
    capa->addWidget(fondo);

    Toolbar1 = ui::Nombrado<QToolBar>(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tlbEditar = Toolbar1->addAction(QStringLiteral("Editar"));
    tlbEditar->setObjectName(QStringLiteral("tlb_Editar"));
    tlbEditar->setToolTip(QStringLiteral("Editar-modificar ficha"));
    tlbEditar->setCheckable(true);
    tlbDel = Toolbar1->addAction(QStringLiteral("Eliminar"));
    tlbDel->setObjectName(QStringLiteral("tlb_Del"));
    tlbDel->setToolTip(QStringLiteral("Eliminar"));
    tlbSalir = Toolbar1->addAction(QStringLiteral("Salir"));
    tlbSalir->setObjectName(QStringLiteral("tlb_Salir"));
    tlbSalir->setToolTip(QStringLiteral("Salir"));
    Toolbar1->addSeparator();
    txtAdeMail = new QLineEdit(QStringLiteral("Agregar correo electrónico ->"), Toolbar1);
    txtAdeMail->setObjectName(QStringLiteral("txtAdeMail"));
    txtAdeMail->setFrame(false);
    txtAdeMail->setEnabled(false);
    txtAdeMail->setFixedWidth(txtAdeMail->fontMetrics().horizontalAdvance(txtAdeMail->text()) + Px(150));
    Toolbar1->addWidget(txtAdeMail);
    cmdAdeMail = new QPushButton(QStringLiteral("@"), Toolbar1);
    cmdAdeMail->setObjectName(QStringLiteral("cmdAdeMail"));
    Toolbar1->addWidget(cmdAdeMail);

    lblSeleccion = ui::Nombrado<QLabel>(QStringLiteral("lblSeleccion"), QStringLiteral("Selección de entidad:"));
    cmbEntes = ui::Nombrado<QComboBox>(QStringLiteral("cmbEntes"));
    cmbEntes->setMinimumWidth(Px(5000) - ui::AnchoTexto(lblSeleccion));
    {
        QPalette p = cmbEntes->palette();
        p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
        p.setColor(QPalette::Button, QColor(0xFF, 0xFF, 0xC0));
        cmbEntes->setPalette(p);
    }
    cmdNuevoEnte = ui::Nombrado<QPushButton>(QStringLiteral("cmdNuevoEnte"), QStringLiteral("+"));
    cmdNuevoEnte->setFixedWidth(cmdNuevoEnte->fontMetrics().horizontalAdvance(QStringLiteral("+")) + 20);
    cmdNuevoEnte->setToolTip(QStringLiteral("Nuevo..."));
    lblLinkECC = ui::Nombrado<QLabel>(QStringLiteral("lblLinkECC"),
                                      QStringLiteral("Página KOR de Empresas de control y certificación "));
    {
        QFont f = lblLinkECC->font();
        f.setUnderline(true);
        lblLinkECC->setFont(f);
        QPalette p = lblLinkECC->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        lblLinkECC->setPalette(p);
        lblLinkECC->setCursor(Qt::PointingHandCursor);
    }
    lblLinkECC->installEventFilter(this);
    lblLinkECC->hide();

    lvwLista = ui::Nombrado<QTreeWidget>(QStringLiteral("lvwLista"));
    lvwLista->setMinimumSize(Px(7830), Px(1500));   // it grows with the window
    lvwLista->setColumnCount(2);
    lvwLista->setHeaderLabels({QStringLiteral("Entidad"), QStringLiteral("Nombre")});
    lvwLista->setRootIsDecorated(false);
    lvwLista->setUniformRowHeights(true);
    lvwLista->header()->setSectionsClickable(true);

    lblTemaEnte = ui::Nombrado<QLabel>(QStringLiteral("lblTemaEnte"));
    lblNombre = ui::Nombrado<QLabel>(QStringLiteral("lblNombre"));
    {
        QFont f = lblNombre->font();
        f.setBold(true);
        lblNombre->setFont(f);
        lblTemaEnte->setFont(f);
    }

    // Design line 0 of the card: caption and box, hidden; the thirteen lines are copies.
    // captions one line pitch high, so that neighbouring lines do not cover each other
    auto* l0 = ui::Nombrado<QLabel>(QStringLiteral("lblDAgenda_0"), fondo);
    l0->setFrameStyle(QFrame::Box | QFrame::Plain);
    l0->setMinimumWidth(Px(4200));
    l0->hide();
    lblDAgenda.push_back(l0);
    auto* t0 = ui::Nombrado<QLineEdit>(QStringLiteral("txtDAgenda_0"), fondo);
    t0->setMinimumWidth(Px(7005));
    t0->hide();
    txtDAgenda.push_back(t0);

    // the advisers' types drop down over the card's lines from line 2 (laid out with the lines)
    lstPar = ui::Nombrado<QListWidget>(QStringLiteral("lstPar"), fondo);
    lstPar->setSortingEnabled(true);
    {
        QFont f = lstPar->font();
        f.setBold(true);
        lstPar->setFont(f);
    }
    lstPar->installEventFilter(this);
    lstPar->hide();

    // the logo: a framed box, the picture inside it filling it
    fraLogo = ui::Nombrado<QFrame>(QStringLiteral("fraLogo"));
    lblLogotipo = ui::Nombrado<QLabel>(QStringLiteral("lblLogotipo"), QStringLiteral("Logotipo "));
    lblFondo = ui::Nombrado<QLabel>(QStringLiteral("lblFondo"));
    lblFondo->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblFondo->setCursor(Qt::PointingHandCursor);
    lblFondo->setFixedSize(Px(1500), Px(1290));
    lblFondo->installEventFilter(this);
    imgLogoECI = ui::Nombrado<QLabel>(QStringLiteral("imgLogoECI"));
    imgLogoECI->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* marco = new QVBoxLayout(lblFondo);
    marco->setContentsMargins(0, 0, 0, 0);
    marco->addWidget(imgLogoECI);
    imgControl = ui::Nombrado<QLabel>(QStringLiteral("imgControl"), fraLogo);
    imgControl->hide();
    auto* logo = new QVBoxLayout(fraLogo);
    logo->addWidget(lblLogotipo);
    logo->addWidget(lblFondo);
    fraLogo->hide();

    auto* seleccion = new QHBoxLayout;
    seleccion->addWidget(lblSeleccion);
    seleccion->addWidget(cmbEntes, 1);
    seleccion->addWidget(cmdNuevoEnte);
    seleccion->addWidget(lblLinkECC);
    seleccion->addStretch();
    ficha_ = new QGridLayout;
    ficha_->addLayout(seleccion, 0, 0, 1, 3);
    ficha_->addWidget(lvwLista, 1, 0, 1, 2);
    ficha_->addWidget(fraLogo, 1, 2, Qt::AlignTop);
    ficha_->addWidget(lblTemaEnte, 2, 0);
    ficha_->addWidget(lblNombre, 2, 1);
    ficha_->setRowStretch(1, 1);
    ficha_->setVerticalSpacing(Px(30));
    ficha_->setColumnStretch(1, 1);
    auto* cuerpo = new QVBoxLayout(fondo);
    cuerpo->setContentsMargins(0, 0, 0, 0);
    cuerpo->addWidget(Toolbar1);
    cuerpo->addLayout(ficha_, 1);
    ficha_->setContentsMargins(Px(300), Px(60), Px(300), Px(300));

    fondo->installEventFilter(this);
    connect(cmbEntes, &QComboBox::activated, this, [this] {
        // the card being edited is stored before the list changes type; one that cannot be
        // stored keeps its type and what was typed, unless the user gives it up
        if (!GuardaSiEditando(true)) {
            cmbEntes->setCurrentIndex(cmbEntes->findData(tipoLista_));
            return;
        }
        cmbEntes_Click();
    });
    connect(cmdNuevoEnte, &QPushButton::clicked, this, &frmAgenda::cmdNuevoEnte_Click);
    connect(cmdAdeMail, &QPushButton::clicked, this, &frmAgenda::cmdAdeMail_Click);
    connect(lvwLista, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) { lvwLista_ItemClick(it); });
    connect(lvwLista, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* it) {
        if (it && lvwLista->hasFocus()) lvwLista_ItemClick(it);   // moved with the keyboard
    });
    mdlFunciones::ConectaOrden(lvwLista, [this](int c) { lvwLista_ColumnClick(c); });
    connect(lstPar, &QListWidget::itemDoubleClicked, this, [this] { lstPar_DblClick(); });
    connect(mnuNuevo, &QAction::triggered, this, &frmAgenda::mnuNuevo_Click);
    connect(mnuExportar, &QAction::triggered, this, &frmAgenda::mnuExportar_Click);
    connect(mnuImportar, &QAction::triggered, this, &frmAgenda::mnuImportar_Click);
    connect(mnuDelFicha, &QAction::triggered, this, &frmAgenda::mnuDelFicha_Click);
    connect(mnuSalir, &QAction::triggered, this, &frmAgenda::mnuSalir_Click);
    connect(mnuEditar, &QAction::triggered, this, [this] {
        mnuEditar->setChecked(editando_);   // the tick follows the editing state, not the click
        mnuEditar_Click();
    });
    connect(tlbEditar, &QAction::triggered, this, [this] {
        tlbEditar->setChecked(editando_);
        Toolbar1_ButtonClick(QStringLiteral("Editar"));
    });
    connect(tlbDel, &QAction::triggered, this, [this] { Toolbar1_ButtonClick(QStringLiteral("Del")); });
    connect(tlbSalir, &QAction::triggered, this, [this] { Toolbar1_ButtonClick(QStringLiteral("Salir")); });
    // neither a default nor a cancel button: the window closes through "Salir"
    ui::TeclasDeVentana(this, nullptr, nullptr);
}

void frmAgenda::Abre(BDatos* bd, const QString& ente, int tipo, QWidget* padre)
{
    frmAgenda dlg(padre);
    dlg.BD = bd;
    int t = tipo;
    dlg.Mostrar(ente, t);
}

void frmAgenda::Mostrar(const QString& EnteSeleccionado, int& TipoDato)
{
    enteSeleccionado_ = EnteSeleccionado;
    tipoDato_ = TipoDato;
    activado_ = false;
    if (!Form_Activate()) return;
    ui::AbreMaximizada(this);
    ui::Ejecuta(*this);
}

QString frmAgenda::ClaveEnte(int tipo, const QString& nombre)
{
    return DosDigitos(tipo) + QStringLiteral("X") + nombre;
}

// The first activation: card lines, type choice, the requested type and card.
bool frmAgenda::Form_Activate()
{
    if (activado_) return true;
    PreparaFicha();
    LeeTiposAgenda();
    LimpiaFicha();
    if (cmbEntes->count() == 0 || !BD) {
        ui::MsgBox(QStringLiteral("Error al leer configuración agenda"), ui::vbExclamation);
        return false;
    }
    if (!enteSeleccionado_.isEmpty()) cmbEntes->setCurrentIndex(cmbEntes->findData(tipoDato_));
    else cmbEntes->setCurrentIndex(0);
    if (cmbEntes->currentIndex() >= 0) cmbEntes_Click();
    else {
        cmdNuevoEnte->setEnabled(false);
        mnuNuevo->setEnabled(false);
    }

    // ascending by the first column: the order set descending, and a click on that column
    lvwLista->header()->setSortIndicator(0, Qt::DescendingOrder);
    lvwLista_ColumnClick(0);

    SinError([&] {
        QTreeWidgetItem* it = nullptr;
        if (!enteSeleccionado_.isEmpty()) it = Entrada(ClaveEnte(tipoDato_, enteSeleccionado_));
        // the sheets show some values behind a blank: the name is also looked for without it
        if (!it && !enteSeleccionado_.isEmpty()) it = Entrada(ClaveEnte(tipoDato_, enteSeleccionado_.trimmed()));
        if (!it) it = lvwLista->topLevelItem(0);
        if (it) {
            lvwLista->setCurrentItem(it);
            lvwLista_ItemClick(it);
        }
    });
    activado_ = true;
    return true;
}

// The thirteen card lines: a caption and a box each (the last, the notes, two lines high).
void frmAgenda::PreparaFicha()
{
    if (lblDAgenda.size() > 1) return;
    cmdAdeMail->setToolTip(txtAdeMail->text());
    QWidget* fondo = fondo_;
    QFont negrita = txtDAgenda[0]->font();
    negrita.setBold(true);
    for (int n = 1; n <= kLineas; ++n) {
        auto* l = ui::Nombrado<QLabel>(QStringLiteral("lblDAgenda_%1").arg(n), kRotulos.value(n), fondo);
        l->setFrameStyle(lblDAgenda[0]->frameStyle());
        l->setMinimumWidth(lblDAgenda[0]->minimumWidth());
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lblDAgenda.push_back(l);
        ficha_->addWidget(l, kFilaAgenda0 + n, 0);
        if (n < kLineas) {
            auto* t = ui::Nombrado<QLineEdit>(QStringLiteral("txtDAgenda_%1").arg(n), fondo);
            t->setMinimumWidth(txtDAgenda[0]->minimumWidth());
            t->setFont(negrita);
            ui::LimitaTecleo(t, kLimiteLinea);
            ui::FiltraEntrada(t, ui::SinComillas);   // quotes are not taken, typed or pasted
            t->setEnabled(false);
            t->installEventFilter(this);
            txtDAgenda.push_back(t);
            ficha_->addWidget(t, kFilaAgenda0 + n, 1);
        } else {
            // quotes are not taken, typed or pasted
            txtNotas = ui::CajaVariasLineas(ui::SinComillas);
            txtNotas->setObjectName(QStringLiteral("txtDAgenda_13"));
            txtNotas->setParent(fondo);
            txtNotas->setFont(negrita);
            txtNotas->setFixedHeight(2 * txtDAgenda[1]->sizeHint().height());
            txtNotas->setEnabled(false);
            txtNotas->installEventFilter(this);
            ficha_->addWidget(txtNotas, kFilaAgenda0 + n, 1);
        }
    }
    ficha_->addWidget(lstPar, kFilaAgenda0 + 2, 1, kFilasListaPar, 1);
    lstPar->raise();
    ui::AplicaDisposicion(this);
    const int ancho = (lvwLista->width() - Px(705)) / 2;
    lvwLista->setColumnWidth(0, ancho);
    lvwLista->setColumnWidth(1, ancho);
    ui::ColumnasConCabecera(lvwLista);
}

void frmAgenda::LeeTiposAgenda()
{
    Recordset rs;
    try {
        rs = gBDAux().AbreStatic(QStringLiteral("SELECT * FROM X_AGENDA ") + QStringLiteral("ORDER BY NORDEN ASC"));
        if (rs.Eof()) return;
    } catch (const ErrorBD&) {
        return;
    }
    struct Tipo {
        QString nombre;
        int numero;
    };
    QList<Tipo> tipos;
    try {
        const int n = int(rs.RecordCount());
        icono_.fill(0, n + 1);
        descTipo_.fill(QString(), n + 1);
        descDato1_.fill(QString(), n + 1);
        descDato2_.fill(QString(), n + 1);
        descDato3_.fill(QString(), n + 1);
        for (; !rs.Eof(); rs.MoveNext()) {
            const int t = rs["NORDEN"].toInt();
            if (t < 1 || t > n) {
                ui::MsgBox(QStringLiteral("Tipo de agenda fuera de intervalo: ") + QString::number(t),
                           ui::vbExclamation);
                break;
            }
            icono_[t] = rs["NOICO"].toInt();
            descTipo_[t] = rs["DESCTIPO"].toString();
            descDato1_[t] = rs["DESCDATO1"].toString();
            descDato2_[t] = rs["DESCDATO2"].toString();
            descDato3_[t] = rs["DESCDATO3"].toString();
            tipos.append({descTipo_[t], t});
        }
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbExclamation);
    }
    std::stable_sort(tipos.begin(), tipos.end(),
                     [](const Tipo& a, const Tipo& b) { return Orden().compare(a.nombre, b.nombre) < 0; });
    cmbEntes->clear();
    for (const Tipo& t : tipos) cmbEntes->addItem(t.nombre, t.numero);
    cmbEntes->setCurrentIndex(-1);
}

int frmAgenda::TipoElegido() const
{
    return cmbEntes->currentIndex() >= 0 ? cmbEntes->currentData().toInt() : 0;
}

// ---------------------------------------------------------------- the entity list

void frmAgenda::cmbEntes_Click()
{
    lblLinkECC->hide();
    lvwLista->clear();
    claves_.clear();
    fraLogo->hide();
    LimpiaFicha();
    tipoLista_ = TipoElegido();
    const bool nuevo = TipoElegido() > 0;
    cmdNuevoEnte->setEnabled(nuevo);
    mnuNuevo->setEnabled(nuevo);
    LlenaListaEntes();
    if (lvwLista->topLevelItemCount() == 0) {
        tipoFicha_ = 0;
        RotulaFicha(TipoElegido());
    } else {
        QTreeWidgetItem* it = lvwLista->topLevelItem(0);
        lvwLista->setCurrentItem(it);
        lvwLista_ItemClick(it);
    }
}

void frmAgenda::LlenaListaEntes()
{
    const int tipo = TipoElegido();
    if (tipo <= 0) return;
    ui::PunteroEspera espera;
    lvwLista->setUpdatesEnabled(false);
    // over a damaged file the list is left empty (it would lack entries), told once
    if (avisoDanio_.Lee([&] { LeeEntes(); })) {
        lvwLista->clear();
        claves_.clear();
    }
    Ordena();
    lvwLista->setUpdatesEnabled(true);
}

// The entries of the chosen type: its cards, then the values of the data tied to it.
void frmAgenda::LeeEntes()
{
    LeeEntesTabla(QStringLiteral("D_AGENDA"), QStringLiteral("CODIGO"), QString(), 0, QString());
    const int nPar = LeeCamposAgenda(QStringLiteral("X_PARCELAS"));
    for (int i = 0; i < nPar && i < campos_.size(); ++i)
        LeeEntesTabla(QStringLiteral("D_PARCELAS"), QStringLiteral("DATO") + QString::number(campos_[i].dato),
                      QString(), campos_[i].tipo, QString());
    const int nOpc = LeeCamposAgenda(QStringLiteral("X_OPC"));
    for (int i = 0; i < nOpc && i < campos_.size(); ++i)
        LeeEntesTabla(QStringLiteral("D_OPC"), QStringLiteral("DATO") + QString::number(campos_[i].dato),
                      campos_[i].tipoMuestreo, campos_[i].tipo, QString());
    LeeEntesTabla(QStringLiteral("D_ANALISIS"), QStringLiteral("DATOB4"), QString(), 12, QString());
    // notebooks of the present form only (code with "/" as third character): the header data of
    // old-form notebooks are not tied to any entity type
    const int nCua = LeeCamposAgenda(QStringLiteral("X_CUADERNOS"));
    for (int i = 0; i < nCua && i < campos_.size(); ++i)
        LeeEntesTabla(QStringLiteral("D_CUADERNOS"), QStringLiteral("DATO") + QString::number(campos_[i].dato),
                      QString(), campos_[i].tipo, QStringLiteral("/"));
}

int frmAgenda::LeeCamposAgenda(const QString& tabla)
{
    try {
        Recordset rs = gBDAux().AbreStatic(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" ")
                                           + QStringLiteral("WHERE CAMPOAGENDA > 0 ")
                                           + QStringLiteral("ORDER BY CAMPOAGENDA ASC"));
        if (rs.Eof()) return 0;
        QVector<CampoAgenda> campos;
        const bool opc = tabla.compare(QLatin1String("X_OPC"), Qt::CaseInsensitive) == 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            CampoAgenda c;
            c.tipo = rs["CAMPOAGENDA"].toInt();
            if (opc) {
                c.dato = rs["CODDATO"].toInt();
                c.tipoMuestreo = rs["TIPOMUESTREO"].toString();
            } else {
                c.dato = rs["CODDATO"].toString().right(2).toInt();
            }
            campos.append(c);
        }
        campos_ = campos;
        return int(campos_.size());
    } catch (const ErrorBD&) {
        return 0;
    }
}

void frmAgenda::LeeEntesTabla(const QString& tabla, const QString& campo, const QString& tipoMuestreo,
                              int tipoAgenda, const QString& filtroCodigo)
{
    const int elegido = TipoElegido();
    if (tipoAgenda > 0 && tipoAgenda != elegido) return;
    if (!BD) return;
    const bool agenda = tabla.compare(QLatin1String("D_AGENDA"), Qt::CaseInsensitive) == 0;
    QString sql;
    if (agenda) {
        // only the cards of the chosen type are wanted
        sql = QStringLiteral("SELECT ") + campo + QStringLiteral(", TIPODATO FROM D_AGENDA ")
              + QStringLiteral("WHERE TIPODATO = ") + QString::number(elegido);
    } else {
        if (gModoATRIA == QLatin1String("ATRIA") && tipoAgenda == 22
            && tabla.compare(QLatin1String("D_PARCELAS"), Qt::CaseInsensitive) == 0)
            return;
        sql = QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabla + QStringLiteral(" ");
        if (!tipoMuestreo.isEmpty())
            sql += QStringLiteral(" WHERE TIPOMUESTREO = ") + mdlSQL::Texto(tipoMuestreo) + QStringLiteral(" ");
        else if (!filtroCodigo.isEmpty())
            sql += QStringLiteral("WHERE CODIGO LIKE ") + mdlSQL::Texto(QStringLiteral("??") + filtroCodigo + "*")
                   + QStringLiteral(" ");
        sql += QStringLiteral(" GROUP BY ") + campo;
    }
    Recordset rs;
    try {
        rs = BD->AbreStatic(sql);
        rs.Eof();
    } catch (const ErrorBD& e) {
        if (EsDanioArchivo(e)) throw;   // told once by the list's reading
        ui::MsgBox(e.descripcion, ui::vbExclamation);
        return;
    }
    const QString texto = DosDigitos(elegido) + QStringLiteral(" - ") + descTipo_.value(elegido);
    SinErrorBD([&] {
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant v = rs[0].Value();
            if (v.isNull()) continue;
            const QString nombre = v.toString();
            if (nombre.trimmed().isEmpty()) continue;
            if (agenda && rs[1].toInt() != elegido) continue;
            const QString clave = ClaveEnte(elegido, nombre);
            const QString claveBusca = clave.toLower();
            if (claves_.contains(claveBusca)) continue;
            auto* it = new EntradaAgenda(QStringList{texto, nombre});
            it->setData(0, kRolClave, clave);
            it->setData(0, kRolTipo, elegido);
            lvwLista->addTopLevelItem(it);
            claves_.insert(claveBusca, it);
        }
    });
}

QTreeWidgetItem* frmAgenda::Entrada(const QString& clave) const
{
    return claves_.value(clave.toLower(), nullptr);
}

void frmAgenda::Ordena()
{
    mdlFunciones::RestableceOrden(lvwLista);
}

void frmAgenda::lvwLista_ColumnClick(int columna)
{
    const bool ascendente = lvwLista->header()->sortIndicatorOrder() == Qt::AscendingOrder;
    mdlFunciones::OrdenaPorColumna(lvwLista, columna, ascendente ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// ---------------------------------------------------------------- the card

bool frmAgenda::EsLogotipo(int tipo) const
{
    return tipo == 6 || (tipo == 14 && gCultivo == QLatin1String("Arroz"));
}

void frmAgenda::lvwLista_ItemClick(QTreeWidgetItem* item)
{
    if (!item) return;
    lstPar->hide();
    lvwLista->scrollToItem(item);
    tipoFicha_ = item->data(0, kRolTipo).toInt();
    const bool logo = EsLogotipo(tipoFicha_);
    fraLogo->setVisible(logo);
    lblLinkECC->setVisible(tipoFicha_ == 6);
    if (txtDAgenda.size() > 3) ui::LimitaTecleo(txtDAgenda[3], logo ? kLimiteLargo : kLimiteLinea);
    LeeFicha(item->text(1), tipoFicha_);
    // the logo and the link take their places before the window next shows
    ui::AplicaDisposicion(this);
}

namespace {
// The condition that finds a card by its name and type.
QString DondeFicha(const QString& nombre, int tipo)
{
    return QStringLiteral("CODIGO = ") + mdlSQL::Texto(nombre) + QStringLiteral(" AND TIPODATO = ") + QString::number(tipo);
}
}  // namespace

void frmAgenda::LeeFicha(const QString& nombre, int tipo)
{
    LimpiaFicha();
    lblNombre->setText(nombre);
    RotulaFicha(tipo);
    fichaLeida_.Olvida();
    if (!BD) return;
    try {
        // the card as the user sees it now: what its save compares with
        fichaLeida_ = RegistroLeido(QStringLiteral("D_AGENDA"), DondeFicha(nombre, tipo));
        fichaLeida_.Lee(*BD);
        if (!fichaLeida_.Existe()) return;
        for (int n = 1; n <= kLineas; ++n) {
            const QVariant v = fichaLeida_.Valor(QStringLiteral("DATO") + QString::number(n));
            if (!v.isNull()) PonLinea(n, v.toString());
        }
        if ((tipo == 6 || tipo == 14) && !TextoLinea(3).isEmpty()) MuestraLogotipo(TextoLinea(3));
    } catch (const ErrorBD& e) {
        fichaLeida_.Olvida();
        ui::MsgBox(e.descripcion, ui::vbExclamation);
    }
}

void frmAgenda::RotulaFicha(int tipo)
{
    if (tipo <= 0 || lblDAgenda.size() <= 3) return;
    lblTemaEnte->setText(descTipo_.value(tipo) + QStringLiteral(":"));
    lblDAgenda[1]->setText(QStringLiteral(" ") + descDato1_.value(tipo));
    lblDAgenda[2]->setText(QStringLiteral(" ") + descDato2_.value(tipo));
    lblDAgenda[3]->setText(QStringLiteral(" ") + descDato3_.value(tipo));
    if (editando_) ModoEdicion(true);   // the lines offered for entry follow the captions
}

void frmAgenda::LimpiaFicha()
{
    lblNombre->clear();
    for (int n = 1; n <= kLineas && n < int(lblDAgenda.size()); ++n) PonLinea(n, QString());
    imgLogoECI->clear();
}

QString frmAgenda::TextoLinea(int n) const
{
    if (n == kLineas) return txtNotas ? txtNotas->toPlainText() : QString();
    if (n < 1 || n >= int(txtDAgenda.size())) return {};
    return txtDAgenda[size_t(n)]->text();
}

void frmAgenda::PonLinea(int n, const QString& texto)
{
    if (n == kLineas) {
        if (txtNotas) txtNotas->setPlainText(texto);
    } else if (n >= 1 && n < int(txtDAgenda.size())) {
        txtDAgenda[size_t(n)]->setText(texto);
    }
}

QWidget* frmAgenda::CajaLinea(int n) const
{
    if (n == kLineas) return txtNotas;
    if (n < 1 || n >= int(txtDAgenda.size())) return nullptr;
    return txtDAgenda[size_t(n)];
}

bool frmAgenda::LineaActiva(int n) const
{
    return n >= 1 && n < int(lblDAgenda.size()) && lblDAgenda[size_t(n)]->text().size() > 2;
}

// Stores the card shown, all at once: its row of D_AGENDA is made or changed with every
// captioned line (an empty line stores Null). False when it could not be stored: the user was
// told why, and the card keeps what was typed.
bool frmAgenda::GuardaFicha(const QString& nombre)
{
    QTreeWidgetItem* it = lvwLista->currentItem();
    if (!it || nombre.isEmpty() || !BD) return true;
    const int tipo = it->data(0, kRolTipo).toInt();
    // the notes take what is pasted into them too: more than they hold is put to the user
    // before anything is written, rather than the engine refusing the whole card
    if (lblDAgenda[size_t(kLineas)]->text() != QLatin1String(" ") && TextoLinea(kLineas).size() > kLimiteLargo) {
        ui::MsgBox(QStringLiteral("Las notas de la ficha tienen %1 caracteres y admiten como mucho %2: la ficha no "
                                  "se ha guardado. Acórtelas y vuelva a guardarla.")
                       .arg(TextoLinea(kLineas).size())
                       .arg(kLimiteLargo),
                   ui::vbExclamation);
        if (txtNotas) txtNotas->setFocus();
        return false;
    }
    // the card is written as the user left it: the lines changed since it was shown, and only
    // while another user has not deleted the card or changed those lines meanwhile
    RegistroLeido::Valores valores{{QStringLiteral("CODIGO"), nombre}, {QStringLiteral("TIPODATO"), tipo}};
    for (int n = 1; n <= kLineas; ++n) {
        if (lblDAgenda[size_t(n)]->text() == QLatin1String(" ")) continue;
        const QString v = TextoLinea(n);
        valores.append({QStringLiteral("DATO") + QString::number(n), v.isEmpty() ? QVariant() : QVariant(v)});
    }
    for (;;) try {
        if (!fichaLeida_.Leido() || fichaLeida_.Donde() != DondeFicha(nombre, tipo)) {
            // a card not shown through LeeFicha: as the file holds it now
            fichaLeida_ = RegistroLeido(QStringLiteral("D_AGENDA"), DondeFicha(nombre, tipo));
            fichaLeida_.Lee(*BD);
        }
        fichaLeida_.Guarda(*BD, valores);
        // the card shows what is stored now, another user's lines too: the next save compares
        // with what the user sees
        for (const auto& [campo, valor] : fichaLeida_.Leidos(valores))
            if (campo.startsWith(QLatin1String("DATO"))) PonLinea(campo.mid(4).toInt(), valor.toString());
        return true;
    } catch (const ErrorBD& e) {
        // a file another program held: the user may try again at once
        if (ui::AvisaFalloEscritura(QStringLiteral("No se ha guardado la ficha ") + nombre + '.', e)) continue;
        if (e.numero == NumErrorBD::RegistroEliminado) {
            // the card is gone: the window shows what the file holds and leaves editing
            ModoEdicion(false);
            LeeFicha(nombre, tipo);
            return true;
        }
        if (e.numero == NumErrorBD::DatosCambiados) {
            // the lines the user did not touch show the other user's values; what was typed stays
            // and is written by the next save, which compares with the card as stored now
            for (const auto& [campo, valor] : fichaLeida_.ReleeTrasRechazo(*BD, valores))
                if (campo.startsWith(QLatin1String("DATO"))) PonLinea(campo.mid(4).toInt(), valor.toString());
        }
        return false;
    }
}

// A card being edited is stored before the window shows another one, as leaving the window
// stores it. One that could not be stored (the user was told why) is put to the user when
// 'dejarla' (another card is about to show): given up, the card shows as stored and leaves
// editing, nothing written. False when the card keeps what was typed.
bool frmAgenda::GuardaSiEditando(bool dejarla)
{
    if (!editando_) return true;
    const QString nombre = lblNombre->text();
    if (GuardaFicha(nombre)) return true;
    if (!dejarla || !editando_) return false;
    if (ui::MsgBox(QStringLiteral("No se ha guardado la ficha ") + nombre
                       + QStringLiteral(".\r\r¿Dejar la ficha sin guardar? Lo guardado queda como estaba."),
                   ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2)
        != ui::vbYes)
        return false;
    ModoEdicion(false);
    LeeFicha(nombre, tipoFicha_);
    return true;
}

// Leaving the window while the card being edited could not be stored (the user was told why):
// true when the user gives the card up, and the window may close with nothing written; "No"
// keeps the window and the card as typed.
bool frmAgenda::SaleSinGuardar()
{
    if (!ui::SalirSinGuardar(QStringLiteral("No se ha guardado la ficha ") + lblNombre->text() + '.')) return false;
    ModoEdicion(false);
    return true;
}

void frmAgenda::ModoEdicion(bool editar)
{
    editando_ = editar;
    mnuEditar->setChecked(editar);
    tlbEditar->setChecked(editar);
    for (int n = 1; n <= kLineas; ++n)
        if (QWidget* c = CajaLinea(n)) c->setEnabled(editar && LineaActiva(n));
    lvwLista->setEnabled(!editar);
    if (!editar) {
        lstPar->hide();
        lvwLista->setFocus();
    }
}

// ---------------------------------------------------------------- commands

void frmAgenda::mnuEditar_Click()
{
    if (!mdlFunciones::CompruebaClave(gClave, QStringLiteral("ClaveBD"), gClaveDada)) return;
    if (editando_) {
        // a card that could not be stored stays in editing with what was typed
        if (!GuardaFicha(lblNombre->text())) return;
        ModoEdicion(false);
    } else if (lvwLista->topLevelItemCount() == 0) {
        ui::MsgBox(QStringLiteral("No hay ningúna ficha del tipo seleccionado"), ui::vbOKOnly);
    } else {
        ModoEdicion(true);
    }
}

void frmAgenda::Form_Click()
{
    mnuEditar_Click();
}

void frmAgenda::mnuNuevo_Click()
{
    cmdNuevoEnte_Click();
}

void frmAgenda::cmdNuevoEnte_Click()
{
    cmbEntes->setFocus();
    if (!mdlFunciones::CompruebaClave(gClave, QStringLiteral("ClaveBD"), gClaveDada)) return;
    if (!GuardaSiEditando(true)) return;
    NuevaFicha();
}

// A new card of the chosen type, named by the user; the list is read again and shows it.
void frmAgenda::NuevaFicha()
{
    const int tipo = TipoElegido();
    if (tipo <= 0 || !BD) return;
    QString nombre;
    if (tipo == 22) {
        // an operator's card is stored by the operator dialog itself, under the operator code
        frmNewOPI operador(this);
        operador.BD = BD;
        nombre = operador.Mostrar(1, QString(), QString(), QString());
        if (nombre.isEmpty()) return;
    } else {
        const QString desc = descTipo_.value(tipo);
        nombre = mdlParcelas::PideNombreAgenda(QStringLiteral("Nombre ") + desc, QStringLiteral("Nuevo ") + desc);
        if (nombre.isEmpty()) return;
        if (mdlParcelas::GuardaElementoAgenda(*BD, nombre, tipo, QString(), QString(), QString(), 0, QString(),
                                              true) != 1)
            return;
    }
    cmbEntes_Click();
    if (QTreeWidgetItem* it = Entrada(ClaveEnte(tipo, nombre))) {
        lvwLista->setCurrentItem(it);
        lvwLista_ItemClick(it);
    }
}

void frmAgenda::cmdAdeMail_Click()
{
    if (!mdlFunciones::CompruebaClave(gClave, QStringLiteral("ClaveBD"), gClaveDada)) return;
    const int i = cmbEntes->findData(24);
    if (i < 0) return;
    if (!GuardaSiEditando(true)) return;
    cmbEntes->setCurrentIndex(i);
    cmbEntes_Click();
    cmbEntes->setFocus();
    NuevaFicha();
}

void frmAgenda::mnuDelFicha_Click()
{
    if (!mdlFunciones::CompruebaClave(gClave, QStringLiteral("ClaveBD"), gClaveDada)) return;
    QTreeWidgetItem* it = lvwLista->currentItem();
    const QString nombre = lblNombre->text();
    if (!it || lvwLista->topLevelItemCount() == 0 || nombre.isEmpty() || !BD) return;
    if (tipoFicha_ == 22) {
        // an operator's campaigns and notebooks hold its code: its card stays while they do
        const QString motivo = frmNewOPIanio::MotivoNoBorrar(*BD, nombre);
        if (!motivo.isEmpty()) {
            ui::MsgBox(motivo, ui::vbExclamation);
            return;
        }
    }
    if (ui::MsgBox(QStringLiteral("¿Eliminar la ficha ") + nombre + QStringLiteral("?"), ui::vbYesNo | ui::vbQuestion)
        != ui::vbYes)
        return;
    // the card as shown, unless another user changed it since; one without a row is no card
    const bool borrada = !fichaLeida_.Existe() || ui::EscribeConAviso(QStringLiteral("No se ha eliminado la ficha ") + nombre + '.', [&] {
        try {
            fichaLeida_.Borra(*BD);
        } catch (const ErrorBD& e) {
            if (e.numero != NumErrorBD::RegistroEliminado) throw;   // deleted already: done
        }
    });
    if (!borrada) {
        LeeFicha(nombre, tipoFicha_);   // the card as the file holds it now
        return;   // the list keeps the card the file still holds
    }
    const QString clave = it->data(0, kRolClave).toString();
    claves_.remove(clave.toLower());
    delete it;
    LimpiaFicha();
    if (QTreeWidgetItem* primero = lvwLista->topLevelItem(0)) {
        lvwLista->setCurrentItem(primero);
        lvwLista_ItemClick(primero);
    } else {
        tipoFicha_ = 0;
        fraLogo->hide();
        lblLinkECC->hide();
    }
}

void frmAgenda::mnuSalir_Click()
{
    if (editando_) {
        // a card that could not be stored keeps the window, with the card as typed, unless the
        // user gives it up
        if (!GuardaFicha(lblNombre->text()) && !SaleSinGuardar()) return;
        ModoEdicion(false);
    }
    done(0);
}

// Closing saves the card being edited first; one that could not be stored keeps the window
// open, so that what was typed is not lost, unless the user gives it up.
void frmAgenda::closeEvent(QCloseEvent* ev)
{
    if (editando_) mnuEditar_Click();
    if (editando_ && !SaleSinGuardar()) {
        ev->ignore();
        return;
    }
    ev->accept();
}

// Esc closes the window like its close box: the card being edited is saved first.
void frmAgenda::reject()
{
    if (editando_) mnuEditar_Click();
    if (editando_ && !SaleSinGuardar()) return;
    QDialog::reject();
}

void frmAgenda::Toolbar1_ButtonClick(const QString& clave)
{
    if (clave == QLatin1String("Editar")) mnuEditar_Click();
    else if (clave == QLatin1String("Del")) mnuDelFicha_Click();
    else if (clave == QLatin1String("Salir")) mnuSalir_Click();
}

void frmAgenda::mnuExportar_Click()
{
    if (!BD) return;
    mdlAgendaFichero::ExportarAgenda(*BD, [this] { return GuardaSiEditando(false); });
}

void frmAgenda::mnuImportar_Click()
{
    if (!BD) return;
    const int r = mdlAgendaFichero::ImportarAgenda(*BD, [this] { return GuardaSiEditando(true); });
    if (r != 1 || TipoElegido() <= 0) return;
    LeeEntesTabla(QStringLiteral("D_AGENDA"), QStringLiteral("CODIGO"), QString(), 0, QString());
    Ordena();
    if (QTreeWidgetItem* it = lvwLista->topLevelItem(0)) {
        lvwLista->setCurrentItem(it);
        lvwLista_ItemClick(it);
    }
}

// ---------------------------------------------------------------- logo, adviser kind, link

void frmAgenda::lblFondo_Click()
{
    if (!editando_) mnuEditar_Click();
    txtDAgenda_Click(3);
}

void frmAgenda::txtDAgenda_Click(int Index)
{
    if (!editando_ || !LineaActiva(Index)) return;
    lineaActual_ = Index;
    if (Index == 3 && (tipoFicha_ == 6 || tipoFicha_ == 14)) {
        const QString ruta = EligeLogotipo();
        if (!ruta.isEmpty()) {
            PonLinea(3, ruta);
            MuestraLogotipo(ruta);
        }
    } else if (Index == 2 && tipoFicha_ == 2) {
        lstPar->clear();
        lstPar->addItem(QStringLiteral("(Sin dato - Borrar dato)"));
        for (const QString& t : gTiposAsesor)
            if (!t.isEmpty()) lstPar->addItem(t);
        lstPar->show();
        lstPar->raise();
        lstPar->setFocus();
    }
}

QString frmAgenda::EligeLogotipo()
{
    return ui::DialogoAbrir(QStringLiteral("Selección Logotipo"), QString(),
                            QStringLiteral("Imágenes (*.bmp *.dib *.jpg *.gif)"));
}

void frmAgenda::MuestraLogotipo(const QString& ruta)
{
    SinError([&] {
        mdlFunciones::CargaImagenAjustada(ruta, imgLogoECI, imgControl, lblFondo, lblFondo->width(),
                                          lblFondo->height());
    });
    // the picture fills its frame again, as the frame's layout places it
    lblFondo->layout()->invalidate();
    lblFondo->layout()->activate();
    fraLogo->show();
}

void frmAgenda::lstPar_DblClick()
{
    QListWidgetItem* it = lstPar->currentItem();
    if (!it) return;
    const QString t = it->text();
    PonLinea(2, t.startsWith(QLatin1String("(Sin dat")) ? QStringLiteral(" ") : t);
    lstPar->hide();
}

void frmAgenda::lblLinkECC_Click()
{
    if (gRutaNavegador.isEmpty()) return;
    const QString pagina = PaginasWeb::Direccion(PaginasWeb::Pagina::CertificacionPI);
    SinError([&] { mdlStdModulo::EjecutaPrograma(gRutaNavegador + QStringLiteral(" ") + pagina); });
}

// ---------------------------------------------------------------- keyboard and mouse

void frmAgenda::SiguienteLinea(int desde, int paso)
{
    for (int n = desde + paso; n >= 1 && n <= kLineas; n += paso) {
        if (!LineaActiva(n)) continue;
        if (QWidget* c = CajaLinea(n)) c->setFocus();
        lineaActual_ = n;
        return;
    }
}

bool frmAgenda::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == lblFondo && ev->type() == QEvent::MouseButtonRelease) {
        lblFondo_Click();
        return true;
    }
    if (obj == lblLinkECC && ev->type() == QEvent::MouseButtonRelease) {
        lblLinkECC_Click();
        return true;
    }
    if (obj == fondo_ && ev->type() == QEvent::MouseButtonRelease) {
        // the window's own background, or a card box shown disabled while browsing
        auto* fondo = static_cast<QWidget*>(obj);
        const QPoint punto = static_cast<QMouseEvent*>(ev)->position().toPoint();
        QWidget* hijo = fondo->childAt(punto);
        bool caja = false;
        for (int n = 1; n <= kLineas; ++n)
            if (hijo && hijo == CajaLinea(n)) caja = true;
        if (!hijo || (caja && !hijo->isEnabled())) {
            Form_Click();
            // the box clicked to start editing takes the keys that follow, the cursor where
            // the click fell, whichever box had the keys before
            if (caja && hijo->isEnabled()) {
                hijo->setFocus(Qt::MouseFocusReason);
                if (auto* linea = qobject_cast<QLineEdit*>(hijo))
                    linea->setCursorPosition(linea->cursorPositionAt(hijo->mapFrom(fondo, punto)));
            }
        }
        return false;
    }
    if (obj == lstPar && ev->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(ev)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            lstPar_DblClick();
            return true;
        }
        if (k == Qt::Key_Escape) {
            lstPar->hide();
            return true;
        }
        return false;
    }
    int linea = 0;
    for (int n = 1; n <= kLineas; ++n)
        if (obj == CajaLinea(n)) linea = n;
    if (linea == 0) return QDialog::eventFilter(obj, ev);
    if (ev->type() == QEvent::FocusIn) {
        lineaActual_ = linea;
    } else if (ev->type() == QEvent::MouseButtonRelease) {
        txtDAgenda_Click(linea);
    } else if (ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        const QString t = k->text();
        if (k->key() == Qt::Key_Down) {
            SiguienteLinea(linea, 1);
            return true;
        }
        if (k->key() == Qt::Key_Up) {
            SiguienteLinea(linea, -1);
            return true;
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && linea < kLineas) {
            SiguienteLinea(linea, 1);
            return true;
        }
        if (linea == kLineas && !t.isEmpty() && (t.at(0).isPrint() || t == QLatin1String("\r"))) {
            const int quedan = int(txtNotas->toPlainText().size() - txtNotas->textCursor().selectedText().size());
            if (quedan + t.size() > kLimiteLargo) return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}
