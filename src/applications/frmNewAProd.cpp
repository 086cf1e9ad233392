#include "applications/frmNewAProd.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

#include "applications/clProducto.h"
#include "applications/frmFertiliz.h"
#include "applications/mdlImagenesProducto.h"
#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/ValorTecleado.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlTeclaDecimal.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Nombrado.h"
#include "core/ui/ValoresLargos.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"
#include "lists/frmOpenList.h"
#include "lists/mdlLeeCombos.h"
#include "lists/mdlProductosRegistro.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlRecursos.h"

using namespace mdlVariables;
using ui::Px;

namespace {

constexpr int kDatosProducto = 13;       // boxes of the product section
constexpr int kMaxDatosAbono = 19;       // data of a fertiliser line
constexpr int kAltoLista = 840;          // twips: the least height of a pick list
const char* const kRotulo = "rotulo";    // property of a product box: its datum's caption
const QString kCabObjeto1 = QStringLiteral("Plaga, enfermedad, mala hierba u objeto... PRINCIPAL");
const QString kCabObjeto2 = QStringLiteral("Plaga, enfermedad, mala hierba u objeto... OTRO");

// A resource cursor by name, or the platform's cursor of that kind when there is none.
QCursor Puntero(const QString& nombre)
{
    const QString ruta = mdlRecursos::RutaRecurso(nombre);
    if (!ruta.isEmpty()) {
        const QPixmap p(ruta);
        if (!p.isNull()) return QCursor(p);
    }
    if (nombre == QLatin1String("ESCRIT")) return QCursor(Qt::IBeamCursor);
    if (nombre == QLatin1String("SINENTRADA")) return QCursor(Qt::ForbiddenCursor);
    return QCursor(Qt::PointingHandCursor);
}

// A caption that reads like a web link.
void ComoEnlace(QLabel* l)
{
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    l->setPalette(p);
}

void PintaFondo(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

// ---------------------------------------------------------------- building the window

frmNewAProd::frmNewAProd(QWidget* parent) : QDialog(parent)
{
    using ui::Nombrado;
    setObjectName("frmNewAProd");
    setWindowTitle("Entrada de Productos");

    imgTipo = Nombrado<QLabel>("imgTipo");
    imgTipo->setScaledContents(true);
    imgTipo->setFixedSize(Px(480), Px(480));
    lblTipoP = Nombrado<QLabel>("lblTipoP");
    QFont negrita = lblTipoP->font();
    negrita.setBold(true);
    lblTipoP->setFont(negrita);

    CreaSeccionProducto();

    // Fertiliser section: one row per fertiliser datum, built at load from these templates.
    fraAbono = Nombrado<QFrame>("fraAbono");
    fraAbono->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* filasAbono = new QGridLayout(fraAbono);
    filasAbono->setVerticalSpacing(Px(30));
    filasAbono->setColumnStretch(1, 1);
    txtDatoF.assign(1, Nombrado<QLineEdit>("txtDatoF0"));
    lblDatoF.assign(1, Nombrado<QLabel>("lblDatoF0"));
    txtDatoF[0]->setMinimumWidth(Px(5190));
    lblDatoF[0]->setMinimumWidth(Px(3900));
    filasAbono->addWidget(lblDatoF[0], 0, 0);
    filasAbono->addWidget(txtDatoF[0], 0, 1);
    txtDatoF[0]->hide();
    lblDatoF[0]->hide();
    fraAbono->installEventFilter(this);
    fraAbono->hide();

    lblVerRegistro = Nombrado<QLabel>("lblVerRegistro",
                                      "Para ver la infomación completa sobre un Producto o Materia activa, haga 'clic' en "
                                      "'Ver registro'");
    lblVerRegistro->setWordWrap(true);
    lblVerRegistro->hide();

    cmdSalir[1] = Nombrado<QPushButton>("cmdSalir1", "Guardar y salir");
    cmdSalir[0] = Nombrado<QPushButton>("cmdSalir0", "Salir sin guardar");
    for (QPushButton* b : cmdSalir) b->setAutoDefault(false);   // Enter in a box does not close the window

    lblLinkVESO = Nombrado<QLabel>("lblLinkVESO",
                                   "Haga clic aqui para ver información actualizada de las sustancias activas por "
                                   "cultivos y plagas");
    ComoEnlace(lblLinkVESO);
    lblLinkVESO->installEventFilter(this);

    CreaPanelInformacion();

    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(imgTipo);
    cabecera->addWidget(lblTipoP, 1);
    auto* pie = new QHBoxLayout;
    pie->addWidget(lblVerRegistro, 1);
    pie->addWidget(cmdSalir[1], 0, Qt::AlignTop);
    pie->addWidget(cmdSalir[0], 0, Qt::AlignTop);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(cabecera);
    // the information on the product highlighted in a register list has its own place over the
    // section: it covers neither the heading nor the list
    capa->addWidget(pctRestricc);
    capa->addWidget(fraProducto);
    capa->addWidget(fraAbono);
    capa->addLayout(pie);
    capa->addWidget(lblLinkVESO);
    capa->setSizeConstraint(QLayout::SetFixedSize);

    // The pick list drops down over the boxes from the box it serves: it lies on the window,
    // not in its layout.
    lstOpc = Nombrado<QListWidget>("lstOpc", this);
    QPalette pl = lstOpc->palette();
    pl.setColor(QPalette::Base, QApplication::palette().color(QPalette::ToolTipBase));
    pl.setColor(QPalette::Text, QApplication::palette().color(QPalette::ToolTipText));
    lstOpc->setPalette(pl);
    lstOpc->installEventFilter(this);
    lstOpc->hide();

    connect(cmdSalir[0], &QPushButton::clicked, this, [this] { cmdSalir_Click(0); });
    connect(cmdSalir[1], &QPushButton::clicked, this, [this] { cmdSalir_Click(1); });
    connect(lstOpc, &QListWidget::itemClicked, this, &frmNewAProd::lstOpc_Click);
    connect(lstOpc, &QListWidget::currentRowChanged, this, &frmNewAProd::lstOpc_Click);
    connect(lstOpc, &QListWidget::itemDoubleClicked, this, &frmNewAProd::lstOpc_DblClick);
    // The type label follows the type box.
    connect(txtDatoP[2], &QLineEdit::textChanged, lblTipoP, &QLabel::setText);
    // neither a default nor a cancel button: Esc acts only in the pick list, which it closes
    ui::TeclasDeVentana(this, nullptr, nullptr);
}

// Product section: its layout is fixed, box i holds product datum i.
void frmNewAProd::CreaSeccionProducto()
{
    using ui::Nombrado;
    fraProducto = Nombrado<QFrame>("fraProducto");
    fraProducto->setFrameStyle(QFrame::Box | QFrame::Plain);
    PintaFondo(fraProducto, ui::ColorQt(0xE0FFFF));
    // datum, caption, row and column of the section's grid, least width (twips)
    struct Caja {
        int n;
        const char* titulo;
        int fila, columna, ancho;
    };
    const Caja cajas[] = {
        {3, " Producto comercial", 1, 1, 4500}, {5, nullptr, 1, 2, 2100},     {4, " Materia activa", 2, 1, 4500},
        {9, " Objeto 1", 6, 1, 6900},           {10, " Objeto 2", 8, 1, 6900}, {11, " Justificación", 9, 1, 6900},
        {12, " Observaciones", 10, 1, 6900},    {13, " Empresa suministradora", 11, 1, 6900},
        {1, nullptr, 0, 0, 600},                {2, nullptr, 0, 0, 600},      {6, nullptr, 0, 0, 600},
        {7, nullptr, 4, 1, 1200},               {8, nullptr, 4, 1, 2100},
    };
    auto* rejilla = new QGridLayout(fraProducto);
    rejilla->setColumnStretch(1, 1);
    auto* dosis = new QHBoxLayout;
    for (const Caja& c : cajas) {
        auto* t = Nombrado<QLineEdit>(QStringLiteral("txtDatoP%1").arg(c.n), fraProducto);
        t->setMinimumWidth(Px(c.ancho));
        ui::LimitaTecleo(t, c.n == 7 ? 6 : 75);
        t->setReadOnly(c.n != 7 && c.n != 12);   // only the dose and the remarks take typing
        t->setProperty("datoP", c.n);
        t->installEventFilter(this);
        ui::ValorEnteroEnAyuda(t);
        txtDatoP[c.n] = t;
        if (c.n == 7 || c.n == 8) dosis->addWidget(t);
        else if (c.fila > 0) rejilla->addWidget(t, c.fila, c.columna, 1, c.columna == 1 && c.ancho > 4500 ? 2 : 1);
        if (c.titulo) {
            lblDatoP[c.n] = Nombrado<QLabel>(QStringLiteral("lblDatoP%1").arg(c.n), QString::fromUtf8(c.titulo));
            rejilla->addWidget(lblDatoP[c.n], c.fila, 0);
        }
    }
    dosis->addStretch();
    rejilla->addLayout(dosis, 4, 1, 1, 2);
    for (int n : {1, 2, 6}) txtDatoP[n]->hide();
    lblCabNombre = Nombrado<QLabel>("lblCabNombre", "Nombre");
    lblCabRiqueza = Nombrado<QLabel>("lblCabRiqueza", "% Riqueza en m.a.");
    lblCabDosis = Nombrado<QLabel>("lblCabDosis", "dosis    y    unidad:");
    lblCabObjeto1 = Nombrado<QLabel>("lblCabObjeto1", kCabObjeto1);
    lblCabObjeto2 = Nombrado<QLabel>("lblCabObjeto2", kCabObjeto2);
    rejilla->addWidget(lblCabNombre, 0, 1);
    rejilla->addWidget(lblCabRiqueza, 0, 2);
    rejilla->addWidget(lblCabDosis, 3, 1);
    rejilla->addWidget(lblCabObjeto1, 5, 0, 1, 3);
    rejilla->addWidget(lblCabObjeto2, 7, 0, 1, 3);
    fraProducto->installEventFilter(this);
}

// The information panel: withholding period, authorisation and integrated production of the
// product highlighted in a register list, each line with its warning sign.
void frmNewAProd::CreaPanelInformacion()
{
    using ui::Nombrado;
    pctRestricc = Nombrado<QFrame>("pctRestricc");
    pctRestricc->setFrameStyle(QFrame::Box | QFrame::Plain);
    PintaFondo(pctRestricc, ui::ColorQt(0xE1FFFF));
    lblPS = Nombrado<QLabel>("lblPS");
    lblPS->setMinimumWidth(Px(2700));
    lblVerTProduc = Nombrado<QLabel>("lblVerTProduc");
    ComoEnlace(lblVerTProduc);
    lblVerTProduc->installEventFilter(this);
    lblLinkRegistro = Nombrado<QLabel>("lblLinkRegistro", " Ver Registro");
    ComoEnlace(lblLinkRegistro);
    lblLinkRegistro->installEventFilter(this);
    lblNoAutorizen = Nombrado<QLabel>("lblNoAutorizen");
    lblPI = Nombrado<QLabel>("lblPI", "Producción integrada:");
    lblRestricc = Nombrado<QLabel>("lblRestricc");
    lblRestricc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblRestricc->setWordWrap(true);
    // room for three lines of authorisation; a longer text makes the panel taller
    lblRestricc->setMinimumHeight(3 * lblRestricc->fontMetrics().lineSpacing());
    auto* rejilla = new QGridLayout(pctRestricc);
    rejilla->setVerticalSpacing(0);
    const QPixmap aviso = style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(Px(240), Px(240));
    for (int i = 1; i <= 3; ++i) {
        imgBomb[i] = Nombrado<QLabel>(QStringLiteral("imgBomb%1").arg(i));
        imgBomb[i]->setPixmap(aviso);
        imgBomb[i]->setScaledContents(true);
        imgBomb[i]->setFixedSize(Px(240), Px(240));
        QSizePolicy sp = imgBomb[i]->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        imgBomb[i]->setSizePolicy(sp);
        rejilla->addWidget(imgBomb[i], i - 1, 0, Qt::AlignTop);
        imgBomb[i]->hide();
    }
    auto* primera = new QHBoxLayout;
    primera->addWidget(lblPS);
    primera->addWidget(lblVerTProduc, 1);
    primera->addWidget(lblLinkRegistro);
    rejilla->addLayout(primera, 0, 1, 1, 2);
    rejilla->addWidget(lblNoAutorizen, 1, 1, 1, 2);
    rejilla->addWidget(lblPI, 2, 1, Qt::AlignTop);
    rejilla->addWidget(lblRestricc, 2, 2);
    rejilla->setColumnStretch(2, 1);
    QSizePolicy sp = pctRestricc->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    pctRestricc->setSizePolicy(sp);
    pctRestricc->hide();
}

QString frmNewAProd::HostRegistro()
{
    return frmOpenList::HostRegistro();
}

QString frmNewAProd::DireccionVESO()
{
    return QStringLiteral("https://www.mapa.gob.es/es/agricultura/temas/sanidad-vegetal/sv_sustancias/");
}

// ---------------------------------------------------------------- entry, loading, showing

int frmNewAProd::Mostrar(clProducto& Producto, int Modo)
{
    (void)Modo;   // a new line and an edited one are entered alike
    pProducto = &Producto;
    Form_Load();
    const int r = ui::Ejecuta(*this);
    pProducto = nullptr;
    // The window's own answer; a window that was accepted without one (a test's window
    // handler that edits the line itself) counts as saved.
    if (resultado_ == -1 && r == QDialog::Accepted) resultado_ = 1;
    return resultado_ == 1 ? 1 : 0;
}

void frmNewAProd::Form_Load()
{
    resultado_ = -1;
    unidades_ = {QStringLiteral("Kg-l/Ha"), QStringLiteral("%"), QStringLiteral("cc-g/L")};
    cajaActual_ = tipoActual_ = datoLista_ = 0;
    tipoLinea_ = pProducto->pTipoMuest.left(5).toUpper() == QLatin1String("TRATF") ? 1 : 2;
    OcultaLista();
    PreparaVentana();
    MuestraDatos();
}

void frmNewAProd::PreparaVentana()
{
    if (tipoLinea_ == 1) {
        for (int n : {1, 2, 6}) txtDatoP[n]->clear();
        frmMain* principal = frmMain::Instancia();
        lblVerTProduc->setText(principal && principal->lblVerTProduc ? principal->lblVerTProduc->text() : QString());
        LeeEntradasProducto();
    } else {
        fraAbono->setPalette(fraProducto->palette());
        fraAbono->setAutoFillBackground(true);
        CreaCamposAbono();
        lblTipoP->setText(QStringLiteral("ABONO FOLIAR"));
    }
    LeeListasAbiertas();
    // each box of the line is described once, by its own datum: its keys and the check before
    // the line is kept read by that description
    const int ultimo = tipoLinea_ == 1 ? kDatosProducto : int(txtDatoF.size()) - 1;
    for (int i = 1; i <= ultimo; ++i) {
        QLineEdit* caja = tipoLinea_ == 1 ? txtDatoP[size_t(i)] : txtDatoF[size_t(i)];
        if (caja) ValorTecleado::Instala(caja, DatoDe(i));
    }

    fraProducto->setVisible(tipoLinea_ == 1);
    fraAbono->setVisible(tipoLinea_ == 2);
    imgTipo->setPixmap(mdlImagenesProducto::Imagen(pProducto->pTipoMuest));   // scaled to the box
    lblLinkRegistro->setCursor(Puntero(QStringLiteral("PULSAR")));
    lblLinkVESO->setCursor(Puntero(QStringLiteral("PULSAR")));
    lblVerTProduc->setCursor(Puntero(QStringLiteral("PULSAR")));

    const bool atria = gModoATRIA == QLatin1String("ATRIA");
    lblPI->setVisible(!atria);
    lblRestricc->setVisible(!atria);
    lblLinkVESO->setVisible(!atria);
    // laid out now, so that a pick list opens over its box before the window first shows
    ui::AplicaDisposicion(this);
}

// Entry types of the product data (X_APLIC rows "P01".."P13" of the common database).
void frmNewAProd::LeeEntradasProducto()
{
    tipoEntrada_.assign(kDatosProducto + 1, 0);
    numDatos_ = 0;
    try {
        Recordset rs = gBDComun().AbreStatic(
            QStringLiteral("SELECT * FROM X_APLIC WHERE CODDATO LIKE 'P*' ORDER BY CODDATO "));
        while (!rs.Eof()) {
            ++numDatos_;
            const int n = rs["CODDATO"].toString().right(2).toInt();
            if (n >= 1 && n <= kDatosProducto) {
                tipoEntrada_[n] = rs["TIPOENTRADA"].toInt();
                txtDatoP[n]->setProperty(kRotulo, rs["DESCDATO"].toString().trimmed());
            }
            rs.MoveNext();
        }
        rs.Close();
    } catch (...) {
        // without the definitions every box is left without entry
    }
    numDatos_ = std::min(numDatos_, kDatosProducto);
    for (int i = 2; i <= numDatos_; ++i) {
        const int t = tipoEntrada_[i];
        txtDatoP[i]->setCursor(Puntero(t != 0 && t < 4 ? QStringLiteral("ESCRIT") : QStringLiteral("PULSAR")));
    }
    lblCabObjeto2->setText(pProducto->pTipoMuest == QLatin1String("TRATFP4") ? QStringLiteral("Momento aplicación")
                                                                             : kCabObjeto2);
}

// One caption and one box per fertiliser datum of the crop's operation definition.
void frmNewAProd::CreaCamposAbono()
{
    for (size_t i = 1; i < txtDatoF.size(); ++i) {
        delete txtDatoF[i];
        delete lblDatoF[i];
    }
    txtDatoF.resize(1);
    lblDatoF.resize(1);
    tipoEntrada_.assign(kMaxDatosAbono + 1, 0);
    txtDatoF.resize(kMaxDatosAbono + 1, nullptr);
    lblDatoF.resize(kMaxDatosAbono + 1, nullptr);
    numDatos_ = 0;
    auto* filas = static_cast<QGridLayout*>(fraAbono->layout());
    QWidget* anterior = nullptr;
    try {
        Recordset rs = gBDAux().AbreStatic(
            QStringLiteral("SELECT * FROM X_OPC WHERE TIPOMUESTREO = 'FERTILI' ORDER BY NORDEN ASC"));
        try {
            while (!rs.Eof()) {
                const int c = rs["CODDATO"].toInt();
                const int k = rs["NORDEN"].toInt();
                if (c >= 1 && c <= kMaxDatosAbono && !txtDatoF[c]) {
                    auto* t = ui::Nombrado<QLineEdit>(QStringLiteral("txtDatoF%1").arg(c), fraAbono);
                    t->setMinimumWidth(txtDatoF[0]->minimumWidth());
                    ui::LimitaTecleo(t, 75);
                    t->setProperty("datoF", c);
                    t->installEventFilter(this);
                    auto* l = ui::Nombrado<QLabel>(QStringLiteral("lblDatoF%1").arg(c), " " + rs["DESCDATO"].toString(),
                                                   fraAbono);
                    l->setMinimumWidth(lblDatoF[0]->minimumWidth());
                    // the rows in the order of the definition
                    filas->addWidget(l, k, 0);
                    filas->addWidget(t, k, 1);
                    txtDatoF[c] = t;
                    lblDatoF[c] = l;
                    if (anterior) QWidget::setTabOrder(anterior, t);
                    anterior = t;
                    numDatos_ = std::max(numDatos_, c);
                    if (c != 12) {   // the link to the order number is kept, never shown
                        const int te = rs["TIPOENTRADA"].toInt();
                        tipoEntrada_[c] = te;
                        if (te >= 1 && te <= 3) {
                            t->setReadOnly(false);
                            t->setCursor(Puntero(QStringLiteral("ESCRIT")));
                        } else if (te == 0) {
                            t->setReadOnly(true);
                            t->setCursor(Puntero(QStringLiteral("SINENTRADA")));
                        } else {
                            t->setReadOnly(true);
                            t->setCursor(Puntero(QStringLiteral("PULSAR")));
                        }
                        t->show();
                        l->show();
                    } else {
                        t->hide();
                        l->hide();
                    }
                }
                rs.MoveNext();
            }
        } catch (const ErrorBD&) {
            // the rows built so far stay
        }
        rs.Close();
    } catch (const ErrorBD&) {
        // no definition rows: the section stays empty
    }
    if (txtDatoF[2]) {
        txtDatoF[2]->setEnabled(false);
        txtDatoF[2]->setText(QStringLiteral("ABONO FOLIAR"));
    }
}

// Which value lists of the line's record type may be extended from the pick list.
void frmNewAProd::LeeListasAbiertas()
{
    listaAbierta_.assign(kMaxDatosAbono + 1, false);
    if (!BD) return;
    try {
        Recordset rs = BD->AbreStatic("SELECT * FROM X_OPC WHERE TIPOMUESTREO = " + mdlSQL::Texto(pProducto->pTipoMuest) +
                                      " ORDER BY CODDATO ");
        while (!rs.Eof()) {
            const int c = rs["CODDATO"].toInt();
            if (c >= 0) {
                if (c >= int(listaAbierta_.size())) listaAbierta_.resize(size_t(c) + 1, false);
                listaAbierta_[size_t(c)] = rs["LISTAABIERTA"].toBool();
            }
            rs.MoveNext();
        }
        rs.Close();
    } catch (...) {
        // no flags: no list offers to be extended
    }
}

void frmNewAProd::MuestraDatos()
{
    clProducto& p = *pProducto;
    if (tipoLinea_ == 1) {
        // every box of the fixed layout, so that saving gives back what was not edited
        for (int i = 2; i <= kDatosProducto; ++i) txtDatoP[i]->setText(" " + p.DatoP(i));
        if (p.pTipoMuest == QLatin1String("TRATFP3") && !p.DatoP(2).isEmpty()) {
            // an "other" product keeps the type it was given
        } else if (p.pTipoMuest == QLatin1String("TRATFP3") && !p.DatoP(4).isEmpty()) {
            txtDatoP[2]->setText(" " + LeeTipoProdOtros(p.DatoP(4)));
        } else {
            txtDatoP[2]->setText(" " + p.TipoProd());
        }
        lblTipoP->setText(txtDatoP[2]->text());
    } else {
        for (int i = 1; i <= numDatos_; ++i)
            if (txtDatoF[i]) txtDatoF[i]->setText(" " + p.DatoF(i));
    }
}

// ---------------------------------------------------------------- saving and closing

int frmNewAProd::CompruebaDatos()
{
    if (tipoLinea_ == 1) {
        if (txtDatoP[4]->text().trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("Es necesario indicar el Producto comercial ") + QStringLiteral("o Materia Activa"),
                       ui::vbInformation);
            return 0;
        }
        if (txtDatoP[9]->text().trimmed().isEmpty()) {
            if (ui::MsgBox(QStringLiteral("No ha indicado una ") + lblCabObjeto1->text() +
                               QStringLiteral(". ¿desea introducir el dato ahora?"),
                           ui::vbQuestion | ui::vbYesNo) == ui::vbYes)
                return 0;
        }
        return 1;
    }
    if (TextoF(3).trimmed().isEmpty() && TextoF(4).trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Es necesario indicar el Producto comercial ") + QStringLiteral("o Composición-Riqueza"),
                   ui::vbInformation);
        return 0;
    }
    return 1;
}

// Copies the boxes into the line and closes the window; false when the checks refuse.
bool frmNewAProd::Guarda()
{
    if (CompruebaDatos() != 1) return false;
    clProducto& p = *pProducto;
    // a number typed or pasted into a datum is kept only when it reads as the number meant (a
    // point typed before three or more digits is asked about); a value still as the line had it
    // is left as it is
    const bool producto = tipoLinea_ == 1;
    const int ultimo = producto ? kDatosProducto : std::min(numDatos_, int(txtDatoF.size()) - 1);
    for (int i = 1; i <= ultimo; ++i) {
        QLineEdit* caja = producto ? txtDatoP[size_t(i)] : txtDatoF[size_t(i)];
        if (!caja || caja->isReadOnly() || !caja->isEnabled()) continue;
        if (ValorTecleado::CompruebaCaja(caja, producto ? p.DatoP(i) : p.DatoF(i))) continue;
        caja->setFocus();
        return false;
    }
    if (tipoLinea_ == 1) {
        for (int i = 2; i <= kDatosProducto; ++i) p.DatoP(i, txtDatoP[i]->text().trimmed());
        p.DatoP(2, p.pTipoMuest == QLatin1String("TRATFP3") ? LeeTipoProdOtros(p.DatoP(4)) : p.TipoProd());
    } else {
        for (int i = 1; i <= numDatos_; ++i)
            if (txtDatoF[i]) p.DatoF(i, txtDatoF[i]->text().trimmed());
    }
    resultado_ = 1;
    QDialog::accept();
    return true;
}

void frmNewAProd::cmdSalir_Click(int Index)
{
    OcultaLista();
    if (Index == 1) {
        Guarda();
        return;
    }
    resultado_ = 0;
    QDialog::reject();
}

void frmNewAProd::reject()
{
    // Esc closes as the close box does: the question comes first.
    close();
}

void frmNewAProd::closeEvent(QCloseEvent* e)
{
    if (resultado_ == -1) {
        resultado_ = 0;
        if (ui::MsgBox(QStringLiteral("¿Guardar cambios en producto?"), ui::vbQuestion | ui::vbYesNo) == ui::vbYes) {
            if (!Guarda()) {
                // refused: the window stays open, and closing it again asks again
                resultado_ = -1;
                e->ignore();
                return;
            }
        }
    }
    // hidden here, not through reject(): Esc is routed to this question
    if (isVisible()) QDialog::reject();
    e->accept();
}

// ---------------------------------------------------------------- events

bool frmNewAProd::eventFilter(QObject* obj, QEvent* ev)
{
    const QEvent::Type tipo = ev->type();
    if (obj == lstOpc) {
        if (tipo == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(ev)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                EligeEntrada();
                return true;
            }
            if (k == Qt::Key_Escape) {
                OcultaLista();
                return true;
            }
        }
        return QDialog::eventFilter(obj, ev);
    }
    const bool clic = tipo == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton;
    if (obj == fraProducto || obj == fraAbono) {
        if (tipo == QEvent::MouseButtonPress) OcultaLista();
        return QDialog::eventFilter(obj, ev);
    }
    if (clic && obj == lblLinkRegistro) {
        lblLinkRegistro_Click();
        return true;
    }
    if (clic && obj == lblLinkVESO) {
        lblLinkVESO_Click();
        return true;
    }
    if (clic && obj == lblVerTProduc) {
        lblVerTProduc_Click();
        return true;
    }
    auto* caja = qobject_cast<QLineEdit*>(obj);
    if (!caja) return QDialog::eventFilter(obj, ev);
    const int nP = caja->property("datoP").toInt();
    const int nF = caja->property("datoF").toInt();
    if (clic) {
        if (nP > 0) txtDatoP_Click(nP);
        else if (nF > 0) txtDatoF_Click(nF);
        return false;
    }
    if (tipo == QEvent::FocusOut) {
        // a box shows its value after one blank
        const QString t = caja->text();
        if (t != " " + t.trimmed()) caja->setText(" " + t.trimmed());
        return false;
    }
    if (tipo != QEvent::KeyPress || caja->isReadOnly()) return QDialog::eventFilter(obj, ev);
    auto* tecla = static_cast<QKeyEvent*>(ev);
    // a box takes the keys of its own datum, whichever box was clicked last
    if (nP > 0 || nF > 0) return ValorTecleado::FiltraEvento(caja, tecla);
    return QDialog::eventFilter(obj, ev);
}

void frmNewAProd::mousePressEvent(QMouseEvent* e)
{
    OcultaLista();
    QDialog::mousePressEvent(e);
}

// ---------------------------------------------------------------- clicks on the boxes

void frmNewAProd::txtDatoP_Click(int Index)
{
    if (Index < 1 || Index > kDatosProducto) return;
    OcultaLista();
    const QString tipoLinea = pProducto ? pProducto->pTipoMuest : QString();
    const bool herbicida = tipoLinea == QLatin1String("TRATFP4");
    if (!herbicida && Index == 10 && txtDatoP[9]->text().trimmed().isEmpty()) {
        // the second target comes after the first
        txtDatoP_Click(9);
        return;
    }
    cajaActual_ = Index;
    datoLista_ = Index;
    const int t = TipoEntradaDe(Index);
    tipoActual_ = t;
    int lineas = 0;
    try {
        if (t < 5) {
            return;
        } else if (t <= 99) {
            QString origen = tipoLinea;
            bool anadir = ListaAbierta(Index);
            if (t == 9) {
                origen = QStringLiteral("TRATFP1");
                anadir = true;
            } else if (t == 59) {
                datoLista_ = herbicida ? 10 : 9;
            }
            lineas = ListaValores(origen, datoLista_, anadir);
        } else if (t == 111) {
            lstOpc->clear();
            lstOpc->addItems(unidades_);
            lineas = lstOpc->count();
        } else if (t < 1000) {
            return;
        } else {
            lineas = CargaListaProductos(Index);
        }
    } catch (const ErrorBD& e) {
        AvisaError(e.descripcion);
        return;
    }
    if (lineas >= 1) MuestraLista(txtDatoP[Index]);
}

void frmNewAProd::txtDatoF_Click(int Index)
{
    if (Index < 1 || Index >= int(txtDatoF.size()) || !txtDatoF[Index]) return;
    OcultaLista();
    cajaActual_ = Index;
    datoLista_ = Index;
    const int t = TipoEntradaDe(Index);
    tipoActual_ = t;
    if (t == 5) {
        int lineas = 0;
        try {
            lineas = ListaValores(pProducto->pTipoMuest, Index, ListaAbierta(Index));
        } catch (const ErrorBD& e) {
            AvisaError(e.descripcion);
            return;
        }
        if (lineas >= 1) MuestraLista(txtDatoF[Index]);
    } else if (t == 610) {
        EntraRiqueza();
    }
}

// Values of one operation datum, after "(Sin dato - Borrar dato)" and, when asked,
// "(Añadir dato a lista)".
int frmNewAProd::ListaValores(const QString& tipoOrigen, int datoLista, bool conAnadir)
{
    if (!BD) return 0;
    return mdlLeeCombos::LeeListaDatos(*BD, QStringLiteral("Z_DATOS_OPC"), lstOpc, QStringLiteral("DESCDATO"),
                                       QStringLiteral("TIPOOPC"), tipoOrigen, datoLista, true, conAnadir);
}

// The register list of box 3 (trade names), 4 (substances) or 5 (richnesses, once a substance
// and no trade name is chosen); the number of lines listed.
int frmNewAProd::CargaListaProductos(int Index)
{
    if (!BD) return 0;
    int nivel = 0;
    switch (Index) {
    case 3: nivel = 1; break;
    case 4: nivel = 2; break;
    case 5: nivel = 3; break;
    case 6: nivel = 4; break;
    default: return 0;
    }
    return mdlProductosRegistro::ListaRegistro(
        *BD, lstOpc, CodigoTipoProducto(), nivel, txtDatoP[3]->text().trimmed(), txtDatoP[4]->text().trimmed(),
        txtDatoP[5]->text().trimmed(), txtDatoP[6]->text().trimmed(),
        QStringLiteral("No se puede modificar este dato si hay seleccionado un producto comercial\n "));
}

// Opens the filled list over the box, on the entry that matches the box's value.
void frmNewAProd::MuestraLista(QLineEdit* caja)
{
    {
        const QSignalBlocker bloqueo(lstOpc);
        mdlLeeCombos::OrdenaLista(lstOpc);
        lstOpc->setCurrentRow(-1);
    }
    // laid over the section, not laid out: from the box's top down to the section's bottom, as
    // wide as the box
    const QWidget* seccion = caja->parentWidget();
    const QPoint sitio = caja->mapTo(this, QPoint(0, 0));
    const int fondo = seccion->mapTo(this, QPoint(0, seccion->height())).y();
    lstOpc->setGeometry(QRect(sitio, QSize(caja->width(), std::max(Px(kAltoLista), fondo - sitio.y()))));
    lblPS->clear();
    mdlStdModulo::BuscaEnLista(true, lstOpc, caja->text().trimmed(), -1);
    lstOpc->show();
    lstOpc->raise();
    lstOpc->setFocus();
}

void frmNewAProd::OcultaLista()
{
    lstOpc->hide();
    pctRestricc->hide();
    lblVerRegistro->hide();
}

// ---------------------------------------------------------------- the pick list

void frmNewAProd::lstOpc_Click()
{
    if (tipoActual_ < 1000 || (cajaActual_ != 3 && cajaActual_ != 4)) return;
    if (!lstOpc->currentItem() || !BD || !pProducto) return;
    try {
        MuestraInformacion();
    } catch (const ErrorBD& e) {
        AvisaError(e.descripcion);
    }
}

// The safety interval and the integrated-production data of the highlighted product or
// substance, in the panel over the box.
void frmNewAProd::MuestraInformacion()
{
    const QString entrada = lstOpc->currentItem()->text();
    QString materia;
    if (cajaActual_ == 3) {
        const QString plazo = mdlFunciones::LeeDato(*BD, QStringLiteral("PRODUCTOS"), QStringLiteral("NOMBRE_COMERCIAL"),
                                                    entrada, QString(), QString(), 0, QStringLiteral("PLAZOSEG"));
        lblPS->setText(QStringLiteral(" P.S. = ") + plazo +
                       (mdlValores::IsNumeric(plazo) ? QStringLiteral(" días") : QString()));
        materia = mdlFunciones::LeeDato(*BD, QStringLiteral("PRODUCTOS"), QStringLiteral("NOMBRE_COMERCIAL"), entrada,
                                        QString(), QString(), 0, QStringLiteral("MATERIA_ACTIVA"));
    } else {
        materia = entrada;
    }
    for (int i = 1; i <= 3; ++i) imgBomb[i]->hide();

    QString noAutorizado, restriccion, propuesto, plagas;
    mdlLeeCombos::LeeDatosPI(*BD, materia, CodigoTipoProducto(), noAutorizado, restriccion, propuesto, plagas);
    if (gCultivo == QLatin1String("Horticolas") && plagas.isEmpty()) {
        // the pests of the parcel's species, from the crop's table of substances by species
        QString especie;
        frmMain* principal = frmMain::Instancia();
        if (principal && gNumDatoEspecie > 0 && gNumDatoEspecie < int(principal->txtDParc.size()) &&
            principal->txtDParc[size_t(gNumDatoEspecie)])
            especie = principal->txtDParc[size_t(gNumDatoEspecie)]->text().trimmed();
        try {
            Recordset rs = gBDAux().AbreStatic("SELECT * FROM PI_MA_PLAGAS WHERE MATERIA_ACTIVA = " +
                                               mdlSQL::Texto(materia));
            if (!rs.Eof() && !especie.isEmpty()) plagas = mdlValores::Nz(rs[especie].Value());
            rs.Close();
        } catch (const ErrorBD&) {
            // a species without a column has no pests listed
        }
        if (plagas.isEmpty()) plagas = "NO en " + especie;
    }

    lblNoAutorizen->setText(noAutorizado);
    if (noAutorizado.contains(QStringLiteral("solo")) || noAutorizado.contains(QStringLiteral("excepto")) ||
        noAutorizado.contains(QStringLiteral("sólo")))
        imgBomb[1]->show();

    QString texto;
    if (propuesto == QLatin1String("SI")) {
        texto = QStringLiteral("    ") + QStringLiteral("Autorizado") + QStringLiteral(" ");
        if (!restriccion.isEmpty()) {
            texto += QStringLiteral("con Restricciones: ") + restriccion;
            imgBomb[3]->show();
        }
        if (!plagas.isEmpty()) texto += QStringLiteral("\n") + plagas;
    } else if (propuesto == QLatin1String("NO")) {
        texto = QStringLiteral("   No ") + QStringLiteral("Autorizado") + QStringLiteral(". ") + restriccion;
        imgBomb[2]->show();
    } else {
        texto = QStringLiteral("   ?? ") + QStringLiteral("Autorizado") + QStringLiteral(". ") + restriccion;
    }
    lblRestricc->setText(texto);

    if (pProducto->pTipoMuest == QLatin1String("TRATFP3")) {
        // "other" products have no integrated-production authorisation
        lblRestricc->clear();
        imgBomb[2]->hide();
        imgBomb[3]->hide();
    }
    lblVerTProduc->setVisible(gNumCultivo == 2);
    pctRestricc->show();
    pctRestricc->raise();
    lblVerRegistro->show();
}

void frmNewAProd::lstOpc_DblClick()
{
    EligeEntrada();
}

// Takes the chosen entry into the box (a trade name brings its substance, richness and
// company; a substance empties them).
void frmNewAProd::EligeEntrada()
{
    QListWidgetItem* item = lstOpc->currentItem();
    if (!item || lstOpc->isHidden()) return;
    const QString entrada = item->text();
    QString valor;
    if (mdlLeeCombos::EsItemSinDato(entrada)) {
        valor.clear();
    } else if (mdlLeeCombos::EsItemAnadirDato(entrada)) {
        EditaLista();
        return;
    } else {
        valor = entrada;
    }
    OcultaLista();
    if (tipoLinea_ == 1) {
        if (cajaActual_ < 1 || cajaActual_ > kDatosProducto) return;
        txtDatoP[size_t(cajaActual_)]->setText(" " + valor);
        if (cajaActual_ == 3) {
            RellenaProducto(valor);
        } else if (cajaActual_ == 4) {
            LimpiaProducto();
            if (pProducto->pTipoMuest == QLatin1String("TRATFP3")) txtDatoP[2]->setText(" " + LeeTipoProdOtros(valor));
        }
    } else {
        PonF(cajaActual_, " " + valor);
    }
}

void frmNewAProd::RellenaProducto(const QString& NombreComercial)
{
    if (!BD) return;
    try {
        QString materia, riqueza, empresa;
        if (!mdlProductosRegistro::LeeProductoRegistro(*BD, NombreComercial, materia, riqueza, empresa)) return;
        txtDatoP[4]->setText(" " + materia);
        txtDatoP[5]->setText(" " + riqueza);
        txtDatoP[6]->setText(" " + empresa);
        if (pProducto->pTipoMuest == QLatin1String("TRATFP3")) txtDatoP[2]->setText(" " + LeeTipoProdOtros(materia));
    } catch (const ErrorBD& e) {
        AvisaError(e.descripcion);
    }
}

void frmNewAProd::LimpiaProducto()
{
    for (int n : {3, 5, 6}) txtDatoP[size_t(n)]->clear();
}

// The list editor on the operation list of the current box, after both passwords; then the
// box's list opens again with the edited values.
void frmNewAProd::EditaLista()
{
    OcultaLista();
    if (!mdlFunciones::CompruebaClave(gClave, QStringLiteral("ClaveBD"), gClaveDada)) return;
    if (!mdlFunciones::CompruebaClave(gClave2, QStringLiteral("Clave2"), gClave2Dada)) return;
    try {
        frmOpenList editor(this);
        editor.BD = BD;
        const QString origen = tipoActual_ == 9 ? QStringLiteral("TRATFP1") : pProducto->pTipoMuest;
        QString item = mdlFunciones::LeeDato(gBDAux(), QStringLiteral("B_OPC"), QStringLiteral("TIPOMUESTREO"), origen,
                                             QString(), QString(), 0, QStringLiteral("DESCOPC"));
        QString item2 = mdlFunciones::LeeDato(gBDAux(), QStringLiteral("X_OPC"), QStringLiteral("TIPOMUESTREO"), origen,
                                              QStringLiteral("CODDATO"), QString(), cajaActual_,
                                              QStringLiteral("DESCDATO"));
        int lista = 2;
        const int renombres = mdlProductosRegistro::RenombresEnRegistros();
        editor.Mostrar(lista, item, item2);
        if (mdlProductosRegistro::RenombresEnRegistros() != renombres) TomaRenombres();
    } catch (...) {
        // the editor reports its own failures; the list opens again in any case
    }
    if (tipoLinea_ == 1)
        txtDatoP_Click(cajaActual_);
    else
        txtDatoF_Click(cajaActual_);
}

// After the list editor renamed data in the records: the line is read again by its caller, and a
// box that still shows the line's former value shows the new one (what the user typed stays).
void frmNewAProd::TomaRenombres()
{
    if (!ReleeLinea || !pProducto) return;
    const clProducto antes = *pProducto;
    if (!ReleeLinea(*pProducto)) return;
    const bool producto = tipoLinea_ == 1;
    const int ultimo = producto ? kDatosProducto : int(txtDatoF.size()) - 1;
    for (int i = 1; i <= ultimo; ++i) {
        QLineEdit* caja = producto ? txtDatoP[size_t(i)] : txtDatoF[size_t(i)];
        if (!caja || antes.DatoP(i) == pProducto->DatoP(i) || caja->text().trimmed() != antes.DatoP(i).trimmed())
            continue;
        caja->setText(" " + pProducto->DatoP(i));
    }
}

// The richness dialog on the fertiliser's dose, richness and units.
void frmNewAProd::EntraRiqueza()
{
    QString dosis = TextoF(6).trimmed(), riqNPK = TextoF(14).trimmed(), ufN = TextoF(7).trimmed(),
            ufP = TextoF(8).trimmed(), ufK = TextoF(9).trimmed(), riqCaMgS = TextoF(15).trimmed(),
            riqOtros = TextoF(16).trimmed(), uids = TextoF(17).trimmed();
    QString riego = QStringLiteral("---"), densidad, abono;
    frmFertiliz dlg(this);
    if (dlg.Mostrar(dosis, riqNPK, ufN, ufP, ufK, riqCaMgS, riqOtros, uids, riego, densidad, abono) != 1) return;
    PonF(6, " " + dosis);
    PonF(14, " " + riqNPK);
    PonF(7, " " + ufN);
    PonF(8, " " + ufP);
    PonF(9, " " + ufK);
    PonF(15, " " + riqCaMgS);
    PonF(16, " " + riqOtros);
    PonF(17, " " + uids);
}

// ---------------------------------------------------------------- links

void frmNewAProd::lblLinkRegistro_Click()
{
    if (gRutaNavegador.isEmpty() || !BD || !lstOpc->currentItem()) return;
    const QString entrada = lstOpc->currentItem()->text();
    try {
        QString direccion;
        if (cajaActual_ == 3) {
            const QString registro = mdlFunciones::LeeDato(*BD, QStringLiteral("PRODUCTOS"),
                                                           QStringLiteral("NOMBRE_COMERCIAL"), entrada, QString(),
                                                           QString(), 0, QStringLiteral("NoREGISTRO"));
            direccion = HostRegistro() + "/agricultura/pags/fitos/registro/productos/pdf/" + registro + ".pdf";
        } else if (cajaActual_ == 4) {
            const QString codigo = mdlFunciones::LeeDato(gBDComun(), QStringLiteral("1MATERIAS_ACTIVAS"),
                                                         QStringLiteral("MATERIA_ACTIVA"), entrada, QString(),
                                                         QString(), 0, QStringLiteral("CODIGO"));
            direccion = HostRegistro() +
                        "/es/agricultura/temas/medios-de-produccion/productos-fitosanitarios/registro/productos/"
                        "forexi.asp?e=0&susActiva=" +
                        codigo;
        }
        if (!direccion.isEmpty()) mdlStdModulo::AbreDireccionWeb(direccion);
    } catch (...) {
        // a link that cannot be followed does nothing
    }
}

void frmNewAProd::lblLinkVESO_Click()
{
    mdlStdModulo::AbreDireccionWeb(DireccionVESO());
}

// The crop's table of active substances.
void frmNewAProd::lblVerTProduc_Click()
{
    if (gTablaMA.isEmpty()) return;
    mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + "/" + gTablaMA, mdlStdModulo::AyudaTema, 0);
}

// ---------------------------------------------------------------- small helpers

QString frmNewAProd::LeeTipoProdOtros(const QString& MateriaAct)
{
    if (!BD) return {};
    try {
        Recordset rs = BD->AbreStatic(QStringLiteral("SELECT * FROM PRODUCTOS_PI ") + "WHERE MATERIA_ACTIVA = " +
                                      mdlSQL::Texto(MateriaAct) + " " + " AND PRODUCTOS_PI.CODDATO > '2' " +
                                      " AND PRODUCTOS_PI.CODDATO <> '5' ");
        if (rs.Eof()) return {};
        rs.MoveLast();
        const QString codigo = mdlValores::Nz(rs["CODDATO"].Value());
        rs.Close();
        return mdlFunciones::LeeDato(gBDAux(), QStringLiteral("PRODUCTOSTIPOS"), QStringLiteral("CODDATO"),
                                     "P0" + codigo, QString(), QString(), 0, QStringLiteral("DESCDATO"));
    } catch (...) {
        return {};
    }
}

// Product-type code of the register lists: 1 insecticide, 5 fungicide, 9 other, 2 herbicide.
QString frmNewAProd::CodigoTipoProducto() const
{
    const QString t = pProducto ? pProducto->pTipoMuest : QString();
    if (t == QLatin1String("TRATFP1")) return QStringLiteral("1");
    if (t == QLatin1String("TRATFP2")) return QStringLiteral("5");
    if (t == QLatin1String("TRATFP3")) return QStringLiteral("9");
    if (t == QLatin1String("TRATFP4")) return QStringLiteral("2");
    return {};
}

int frmNewAProd::TipoEntradaDe(int dato) const
{
    return dato >= 0 && dato < int(tipoEntrada_.size()) ? tipoEntrada_[size_t(dato)] : 0;
}

ValorTecleado::Dato frmNewAProd::DatoDe(int n) const
{
    ValorTecleado::Dato d;
    const int t = TipoEntradaDe(n);
    if (tipoLinea_ == 1) {
        if (n >= 1 && n <= kDatosProducto) d.rotulo = txtDatoP[size_t(n)]->property(kRotulo).toString();
    } else if (n >= 1 && n < int(lblDatoF.size()) && lblDatoF[size_t(n)]) {
        d.rotulo = lblDatoF[size_t(n)]->text().trimmed();
    }
    // entry types of the fertiliser rows keep their kind in the first figure (3.., 2..)
    const QString codigo = QString::number(t);
    d.entrada = ValorTecleado::EntradaDeTipo(codigo.startsWith(QLatin1Char('3'))   ? 3
                                             : codigo.startsWith(QLatin1Char('2')) ? 2
                                                                                   : 0,
                                             d.rotulo);
    // a fertiliser number fills its box with seven digits (eight characters with the decimal sign)
    if (tipoLinea_ != 1 && (d.entrada == ValorTecleado::Entrada::Entero || d.entrada == ValorTecleado::Entrada::Decimal))
        d.cifras = 7;
    return d;
}

bool frmNewAProd::ListaAbierta(int dato) const
{
    return dato >= 0 && dato < int(listaAbierta_.size()) && listaAbierta_[size_t(dato)];
}

QString frmNewAProd::TextoF(int dato) const
{
    return dato >= 1 && dato < int(txtDatoF.size()) && txtDatoF[size_t(dato)] ? txtDatoF[size_t(dato)]->text()
                                                                              : QString();
}

void frmNewAProd::PonF(int dato, const QString& valor)
{
    if (dato >= 1 && dato < int(txtDatoF.size()) && txtDatoF[size_t(dato)]) txtDatoF[size_t(dato)]->setText(valor);
}

void frmNewAProd::AvisaError(const QString& descripcion)
{
    ui::MsgBox(descripcion, ui::vbExclamation);
}
