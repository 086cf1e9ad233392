// The analyses sheet of the main window (frame 4): its run-time boxes and captions, the header
// places of the model, the layout of one analysis type from its definition rows, and the
// records behind it (list, show, save, clear, the associated water, soil and leaf parcels).
#include <QApplication>
#include <QSignalBlocker>
#include <QFontMetrics>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <optional>

#include "core/ErrorBD.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlMuestreos.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlTeclaDecimal.h"
#include "core/mdlVariables.h"
#include "core/print/frmIntroFecha.h"
#include "core/ui/Controles.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Nombrado.h"
#include "core/ui/ValoresLargos.h"
#include "core/ui/Prompts.h"
#include "core/ValorTecleado.h"
#include "mainwindow/shell/RotulosParcelaAsociada.h"
#include "mainwindow/shell/frmMain.h"
#include "mainwindow/sheets/ResiduosAnalisis.h"
#include "startup/mdlRecursos.h"
#include "core/SinError.h"
#include "core/ui/AvisoEscritura.h"
#include "core/ui/ValorGuardado.h"

using namespace mdlVariables;

namespace {
constexpr int kCabecera = 8, kCajasB = 12, kValores = 25, kEtiquetas = 30;

// Passes the mouse, focus and key events of the sheet's controls to the window.
class FiltroAnalisis : public QObject {
public:
    explicit FiltroAnalisis(frmMain* f) : QObject(f), f_(f) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        return f_->FiltraEventoAnalisis(o, e) || QObject::eventFilter(o, e);
    }

private:
    frmMain* f_;
};

QCursor CursorCaja(const QString& nombre, Qt::CursorShape defecto)
{
    const QString ruta = mdlRecursos::RutaRecurso(nombre);
    if (!ruta.isEmpty()) {
        const QPixmap p(ruta);
        if (!p.isNull()) return QCursor(p);
    }
    return QCursor(defecto);
}

// Entry type, lock and pointer of a box: below 5 typed, 5 or more chosen from a list.
void PonEntrada(QLineEdit* caja, int tipo, bool sinUso = false)
{
    caja->setProperty("TipoEntrada", tipo);
    if (sinUso) {
        caja->setReadOnly(true);
        caja->setProperty("Puntero", QStringLiteral("SINENTRADA"));
        caja->setCursor(CursorCaja("SINENTRADA", Qt::ForbiddenCursor));
    } else if (tipo >= 5) {
        caja->setReadOnly(true);
        caja->setProperty("Puntero", QStringLiteral("PULSAR"));
        caja->setCursor(CursorCaja("PULSAR", Qt::PointingHandCursor));
    } else {
        caja->setReadOnly(false);
        caja->setProperty("Puntero", QStringLiteral("ESCRIT"));
        caja->setCursor(CursorCaja("ESCRIT", Qt::IBeamCursor));
    }
}

void PonFondo(QWidget* w, const QColor& c, QPalette::ColorRole rol)
{
    QPalette p = w->palette();
    p.setColor(rol, c);
    w->setPalette(p);
}

int Entero(const QVariant& v)
{
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : 0;
}

// Where its definition row puts an element of the sheet: its sheet row, and its left edge and
// width in twips. The left edges of a group of rows give the order of its columns; a box is never
// narrower than its width, nor than a whole date.
constexpr const char* kFilaDef = "filaDefinicion";
constexpr const char* kIzqDef = "izqDefinicion";
constexpr const char* kAnchoDef = "anchoDefinicion";
// The caption of a box's datum, for the warnings about what was typed into it.
constexpr const char* kDescDato = "descDato";

// A box of the sheet as the datum it takes: a header box by its entry type, a value box as a
// number with decimals unless its value comes from a list. Installed on the boxes when the sheet
// is laid out.
ValorTecleado::Dato DatoAnalisis(const QLineEdit* caja, bool valor)
{
    ValorTecleado::Dato d;
    d.rotulo = caja->property(kDescDato).toString();
    const int tipo = caja->property("TipoEntrada").toInt();
    if (valor) d.entrada = tipo >= 5 ? ValorTecleado::Entrada::Texto : ValorTecleado::Entrada::Decimal;
    else d.entrada = tipo == 4 ? ValorTecleado::Entrada::Fecha : ValorTecleado::EntradaDeTipo(tipo, QString());
    return d;
}

void Situa(QWidget* w, int fila, int izq, int ancho)
{
    w->setProperty(kFilaDef, fila);
    w->setProperty(kIzqDef, izq);
    w->setProperty(kAnchoDef, ancho);
}

// A typical value of a header datum, which its box shows whole: the first datum is when the
// record was made (day and time), a date box holds a day, a box filled from a list a name (a
// laboratory, a method of analysis). A longer value shows whole in the box's tooltip.
constexpr const char* kValorTipico = "valorTipico";
QString ValorTipicoCabecera(int dato, int tipoEntrada)
{
    if (dato == 1) return QStringLiteral("00/00/0000 00:00:00");
    if (tipoEntrada == 4) return QStringLiteral("00/00/0000");
    if (tipoEntrada >= 5) return QStringLiteral("Métodos oficiales de análisis (MAPA)");
    return {};
}

// The caption of a header box, laid out beside it.
constexpr const char* kRotuloCaja = "rotuloCaja";

int AnchoMinimoCaja(const QLineEdit* caja)
{
    const QFontMetrics fm = caja->fontMetrics();
    const int fecha = fm.horizontalAdvance(QStringLiteral("00/00/0000")) + 14;
    const int tipico = fm.horizontalAdvance(caja->property(kValorTipico).toString()) + 14;
    return std::max({ui::Px(caja->property(kAnchoDef).toInt()), fecha, tipico});
}

// The header data two to a row, each caption right beside its box, in the order of the model
// (along its rows, then down): a box column as wide as the typical values of its boxes, the two
// sharing what the sheet has left. A box's agenda button stands right beside it. 'elementos'
// are the header's captions and boxes in the model's order.
QGridLayout* RejillaCabecera(const std::vector<QWidget*>& elementos, const std::vector<QPushButton*>& agendas)
{
    constexpr int kDatosPorFila = 2;
    auto* rejilla = new QGridLayout;
    rejilla->setHorizontalSpacing(4);
    rejilla->setVerticalSpacing(1);
    std::vector<int> anchoCaja(kDatosPorFila, 0);
    std::vector<const QWidget*> puestos;
    auto puesto = [&](const QWidget* w) { return std::find(puestos.begin(), puestos.end(), w) != puestos.end(); };
    auto rotuloDe = [&](const QLineEdit* caja) -> QLabel* {
        auto* l = qobject_cast<QLabel*>(caja->property(kRotuloCaja).value<QObject*>());
        return l && std::find(elementos.begin(), elementos.end(), l) != elementos.end() ? l : nullptr;
    };
    auto cajaDe = [&](const QLabel* l) -> QLineEdit* {
        for (QWidget* w : elementos)
            if (auto* caja = qobject_cast<QLineEdit*>(w); caja && rotuloDe(caja) == l) return caja;
        return nullptr;
    };
    int n = 0;
    for (QWidget* w : elementos) {
        if (puesto(w)) continue;
        auto* caja = qobject_cast<QLineEdit*>(w);
        QLabel* rotulo = caja ? rotuloDe(caja) : qobject_cast<QLabel*>(w);
        if (!caja) caja = cajaDe(rotulo);
        const int fila = n / kDatosPorFila, col = 2 * (n % kDatosPorFila);
        if (rotulo) rejilla->addWidget(rotulo, fila, col);
        if (caja) {
            int ancho = AnchoMinimoCaja(caja);
            const int k = caja->property("indiceAnalisisB").toInt();
            QPushButton* agenda = k >= 1 && k < int(agendas.size()) ? agendas[size_t(k)] : nullptr;
            if (agenda) {
                auto* par = new QHBoxLayout;
                par->setSpacing(0);
                par->addWidget(caja, 1);
                par->addWidget(agenda);
                rejilla->addLayout(par, fila, col + 1);
                ancho += agenda->width();
            } else {
                rejilla->addWidget(caja, fila, col + 1);
            }
            anchoCaja[size_t(n % kDatosPorFila)] = std::max(anchoCaja[size_t(n % kDatosPorFila)], ancho);
        }
        puestos.push_back(rotulo);
        puestos.push_back(caja);
        ++n;
    }
    for (int c = 0; c < kDatosPorFila; ++c) {
        rejilla->setColumnMinimumWidth(2 * c + 1, anchoCaja[size_t(c)]);
        rejilla->setColumnStretch(2 * c + 1, 1);
    }
    return rejilla;
}

// A box of the sheet: its width comes from its column, which is at least as wide as its
// definition asks (QGridLayout::setColumnMinimumWidth), not from the box's own size hint.
QLineEdit* CajaHoja(QWidget* hoja, const QString& nombre)
{
    auto* t = ui::Nombrado<QLineEdit>(nombre);
    t->setParent(hoja);
    t->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    t->hide();
    return t;
}

QLabel* EtiquetaHoja(QWidget* hoja, const QString& nombre)
{
    auto* l = ui::Nombrado<QLabel>(nombre);
    l->setParent(hoja);
    l->hide();
    return l;
}
}

// ---------------------------------------------------------------- run-time controls

void frmMain::CreaCabeceraAnalisis()
{
    QFrame* f = fraDatos[4];
    auto* filtro = new FiltroAnalisis(this);
    filtro->setObjectName("filtroAnalisis");

    // the designed controls of the frame: over the sheet, three rows (the record caption with
    // the type's name; the record list with its buttons; the source of the analyses shown with
    // the browsing arrows)
    auto* fechas = ui::Nombrado<QLabel>("lblFechasAnalisis", QStringLiteral("Nº y Fecha toma Muestra:"));
    auto* fuentes = ui::Nombrado<QLabel>("lblParcAsocA", QStringLiteral("Datos análisis de parcelas asociadas..."));
    lblDscAnalisis = ui::Nombrado<QLabel>("lblDscAnalisis");
    {
        QFont fb = lblDscAnalisis->font();
        fb.setBold(true);
        lblDscAnalisis->setFont(fb);
    }
    auto* cabecera = ui::Nombrado<QWidget>("cabeceraAnalisis");
    {
        auto* capa = new QVBoxLayout(cabecera);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->setSpacing(3);
        auto* fila1 = new QHBoxLayout;
        fila1->addWidget(fechas);
        fila1->addWidget(lblDscAnalisis, 1);
        capa->addLayout(fila1);
        auto* fila2 = new QHBoxLayout;
        cmbFechas[4]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        cmbFechas[4]->setMinimumContentsLength(22);
        fila2->addWidget(cmbFechas[4], 1);
        for (QWidget* b : {cmdNuevoMuest[4], cmdEditFecha[4], cmdDelMuestr[4]}) fila2->addWidget(b);
        capa->addLayout(fila2);
        // the browsing arrows stand on the row of the sources, leaving the record list its width
        auto* fila3 = new QHBoxLayout;
        fila3->addWidget(fuentes);
        for (QRadioButton* o : optParcAsocA) fila3->addWidget(o);
        fila3->addStretch(1);
        for (auto* v : {&cmdPrimero, &cmdAtras, &cmdAvance, &cmdUltimo})
            if (v->size() > 4 && (*v)[4]) {
                QPushButton* b = (*v)[4];
                b->setFixedWidth(std::max(b->fontMetrics().horizontalAdvance(b->text()) + 14, 26));
                fila3->addWidget(b);
            }
        capa->addLayout(fila3);
    }
    // the header, the rows of the type shown (laid out again for each type), the residue-limit
    // link; the sheet is as large as they need
    f->setMinimumSize(0, 0);
    auto* hoja = new QVBoxLayout(f);
    hoja->setContentsMargins(6, 4, 6, 4);
    hoja->setSpacing(4);
    hoja->addWidget(cabecera);
    filasAnalisis = new QVBoxLayout;
    filasAnalisis->setObjectName("filasAnalisis");
    filasAnalisis->setSpacing(2);
    hoja->addLayout(filasAnalisis);
    hoja->addWidget(lblLinkLMR, 0, Qt::AlignLeft);
    hoja->addStretch(1);
    connect(cmbFechas[4], &QComboBox::activated, this, [this] { cmbFechas_Click(4); });
    for (int i = 0; i < int(optParcAsocA.size()); ++i)
        connect(optParcAsocA[i], &QRadioButton::toggled, this, [this, i](bool marcada) {
            if (marcada) optParcAsocA_Click(i);
        });
    lblLinkLMR->setText(QStringLiteral("Haga clic aquí para consultar la página web de la UE de LMRs"));
    lblLinkLMR->setCursor(CursorCaja("PULSAR", Qt::PointingHandCursor));
    lblLinkLMR->installEventFilter(filtro);
    lblLinkLMR->hide();

    // the templates, never shown
    auto* lb0 = EtiquetaHoja(f, "lblDAnalisisB_0");
    lb0->setAutoFillBackground(true);
    PonFondo(lb0, QColor(0xC0, 0xC0, 0xC0), QPalette::Window);
    lb0->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblDAnalisisB = {lb0};
    lblDAnalisis = {EtiquetaHoja(f, "lblDAnalisis_0")};
    txtDAnalisisB = {CajaHoja(f, "txtDAnalisisB_0")};
    txtDAnalisisT = {CajaHoja(f, "txtDAnalisisT_0")};

    // the choice list and the residue box: laid over the sheet at the box they serve when they
    // open (ListaDatoAnalisis)
    lstAnalisis = ui::Nombrado<QListWidget>("lstAnalisis");
    lstAnalisis->setParent(f);
    lstAnalisis->hide();
    lstAnalisis->installEventFilter(filtro);
    connect(lstAnalisis, &QListWidget::currentRowChanged, this, [this](int) { lstAnalisis_Click(); });
    connect(lstAnalisis, &QListWidget::itemDoubleClicked, this, [this] { lstAnalisis_DblClick(); });
    pctInfoLMR = ui::Nombrado<QFrame>("pctInfoLMR");
    pctInfoLMR->setParent(f);
    pctInfoLMR->setFrameShape(QFrame::Box);
    pctInfoLMR->setAutoFillBackground(true);
    pctInfoLMR->setFixedWidth(ui::Px(4170));
    lblActLMR = ui::Nombrado<QLabel>("lblActLMR");
    lblActLMR->setWordWrap(true);   // the limit's source may take two lines
    lblDescResiduo = ui::Nombrado<QLabel>("lblDescResiduo");
    lblDescResiduo->setWordWrap(true);
    lblDescResiduo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    {
        auto* info = new QVBoxLayout(pctInfoLMR);
        info->setContentsMargins(3, 2, 3, 3);
        info->setSpacing(2);
        info->addWidget(lblActLMR);
        info->addWidget(lblDescResiduo, 1);
    }
    pctInfoLMR->hide();

    // copies of the templates, hidden
    auto caja = [&](const QString& nombre, int n, const char* propiedad) {
        auto* t = CajaHoja(f, nombre + QString::number(n));
        t->setProperty(propiedad, n);
        // what is typed fits the box's column ("txtDAnalisisV_3" is saved into DATOV3)
        ui::LimitaTecleoCampo(t, BDDatos, QStringLiteral("D_ANALISIS"),
                              "DATO" + nombre.mid(12, 1) + QString::number(n));
        ui::ValorEnteroEnAyuda(t);
        t->setProperty("TipoEntrada", 0);
        t->setEnabled(EstadoBD == 1);
        t->installEventFilter(filtro);
        return t;
    };
    for (int k = 1; k <= kCabecera; ++k) {
        auto* l = EtiquetaHoja(f, QString("lblDAnalisisB_%1").arg(k));
        l->setAutoFillBackground(true);
        l->setPalette(lb0->palette());
        l->setAlignment(lb0->alignment());
        lblDAnalisisB.push_back(l);
    }
    for (int p = 1; p <= kEtiquetas; ++p) lblDAnalisis.push_back(EtiquetaHoja(f, QString("lblDAnalisis_%1").arg(p)));
    for (int k = 1; k <= kCajasB; ++k) txtDAnalisisB.push_back(caja("txtDAnalisisB_", k, "indiceAnalisisB"));
    for (int m = 1; m <= kValores; ++m) txtDAnalisisV.push_back(caja("txtDAnalisisV_", m, "indiceAnalisisV"));
    for (int n = 1; n <= kValores; ++n) txtDAnalisisT.push_back(caja("txtDAnalisisT_", n, "indiceAnalisisT"));
    cmdAgendaAnal.assign(kCabecera + 1, nullptr);

    // the eight header data at the rows and in the order of the model; a failure skips to the
    // next step
    SinErrorBD([&] {
        Recordset rs = gBDComun().AbreStatic("SELECT * FROM X_ANALISIS WHERE TIPOMUESTREO = 'ZMODELO' "
                                             "AND CODDATO LIKE 'B*' ORDER BY CODDATO ");
        int k = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            ++k;
            if (k > kCabecera) continue;
            SinErrorBD([&] {
                const int r = Entero(rs["FILADATO"].Value());
                Situa(lblDAnalisisB[k], r, Entero(rs["POSXETI"].Value()), Entero(rs["LONGETI"].Value()));
                lblDAnalisisB[k]->show();
                QLineEdit* caja = txtDAnalisisB[k];
                Situa(caja, r, Entero(rs["POSXDATO"].Value()), Entero(rs["LONGDATO"].Value()));
                caja->setProperty(kRotuloCaja, QVariant::fromValue<QObject*>(lblDAnalisisB[k]));
                caja->setProperty(kValorTipico, ValorTipicoCabecera(k, Entero(rs["TIPOENTRADA"].Value())));
                caja->show();
                if (Entero(rs["CAMPOAGENDA"].Value()) > 0) {
                    // beside its box, as high as it
                    auto* b = ui::Nombrado<QPushButton>(QString("cmdAgendaAnal_%1").arg(k), QStringLiteral("..."));
                    b->setParent(f);
                    b->setFixedSize(std::max(ui::Px(285), b->fontMetrics().horizontalAdvance(b->text()) + 8),
                                    caja->sizeHint().height());
                    b->setToolTip(QStringLiteral("Agenda"));
                    connect(b, &QPushButton::clicked, this, [this, k] { cmdAgendaAnal_Click(k); });
                    b->show();
                    cmdAgendaAnal[size_t(k)] = b;
                }
            });
        }
        rs.Close();
    });
    AcomodaFichaAnalisis();
}

// ---------------------------------------------------------------- layout of one type

void frmMain::OcultaFichaAnalisis()
{
    lblLinkLMR->hide();
    for (int p = 1; p < int(lblDAnalisis.size()); ++p) {
        lblDAnalisis[p]->hide();
        lblDAnalisis[p]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (int c = kCabecera + 1; c < int(txtDAnalisisB.size()); ++c) txtDAnalisisB[c]->hide();
    for (int n = 1; n < int(txtDAnalisisT.size()); ++n) txtDAnalisisT[n]->hide();
    for (int m = 1; m < int(txtDAnalisisV.size()); ++m) txtDAnalisisV[m]->hide();
}

void frmMain::CreaFichaAnalisis(const QString& TipoMuestreo)
{
    if (lblDAnalisisB.empty()) return;
    OcultaFichaAnalisis();
    QApplication::processEvents();
    Recordset rs;
    try {
        BDatos& bd = TipoMuestreo == QLatin1String("NEMATOD") ? gBDAux() : gBDComun();
        rs = bd.AbreStatic("SELECT * FROM X_ANALISIS WHERE TIPOMUESTREO = " + mdlSQL::Texto(TipoMuestreo) +
                           " ORDER BY CODDATO ");
    } catch (const ErrorBD&) {
        return;
    }
    int p = 1, k = 1, c = kCabecera + 1, m = 1, n = 1;
    const QColor colorCaja = txtDAnalisisB[0]->palette().color(QPalette::Base);
    const QColor colorTira = lblDAnalisisB[0]->palette().color(QPalette::Window);
    // the widest line of the residue-limit list, read once for the type's residue boxes
    std::optional<QString> residuoMasAncho;
    auto residuo = [&] {
        if (!residuoMasAncho) residuoMasAncho = ResiduoMasAncho(*this, txtDAnalisisT[0]->fontMetrics());
        return *residuoMasAncho;
    };
    // puts a box on its row and in its column
    auto coloca = [](QLineEdit* caja, int fila, int izq, int ancho) {
        Situa(caja, fila, izq, ancho);
        caja->show();
    };
    SinErrorBD([&] {
        for (; !rs.Eof(); rs.MoveNext()) {
            SinErrorBD([&] {
                const QString cod = rs["CODDATO"].Value().toString();
                const QString clase = cod.left(1).toUpper();
                const QVariant vDesc = rs["DESCDATO"].Value();
                const QString desc = vDesc.isNull() ? QString() : vDesc.toString();
                const bool sinUso = desc == QLatin1String("-");
                const int filaEti = Entero(rs["FILAETI"].Value());
                const int filaDato = Entero(rs["FILADATO"].Value());
                const int tipo = Entero(rs["TIPOENTRADA"].Value());
                QLabel* rotulo = nullptr;   // the caption of a further header datum, shown beside its box
                if (filaEti > 0) {
                    if (clase != QLatin1String("B")) {
                        if (!sinUso && p < int(lblDAnalisis.size())) {
                            QLabel* l = lblDAnalisis[p];
                            Situa(l, filaEti, Entero(rs["POSXETI"].Value()), Entero(rs["LONGETI"].Value()));
                            // a caption of a further header datum stands right of its box's
                            // column like the header's own; a title is centred on the sheet
                            const Qt::Alignment h = clase == QLatin1String("Z")   ? Qt::AlignHCenter
                                                    : clase == QLatin1String("C") ? Qt::AlignRight
                                                                                  : Qt::AlignLeft;
                            l->setAlignment(h | Qt::AlignVCenter);
                            l->setProperty("claseAnalisis", clase);
                            l->setText(desc + " ");
                            l->show();
                            if (clase == QLatin1String("C")) rotulo = l;
                        }
                        ++p;
                    } else {
                        if (k <= kCabecera) {
                            QLineEdit* caja = txtDAnalisisB[k];
                            if (!sinUso) {
                                lblDAnalisisB[k]->setText(desc + " ");
                                PonFondo(caja, colorCaja, QPalette::Base);
                            } else {
                                lblDAnalisisB[k]->setText(QString());
                                PonFondo(caja, colorTira, QPalette::Base);
                            }
                            PonEntrada(caja, tipo, sinUso);
                            caja->setProperty(kDescDato, desc);
                            caja->setProperty(kValorTipico, sinUso ? QString() : ValorTipicoCabecera(k, tipo));
                            lblDAnalisisB[k]->show();
                        }
                        ++k;
                    }
                }
                if (filaDato > 0) {
                    if (clase == QLatin1String("C")) {
                        if (!sinUso && c <= kCajasB) {
                            coloca(txtDAnalisisB[c], filaDato, Entero(rs["POSXDATO"].Value()),
                                   Entero(rs["LONGDATO"].Value()));
                            PonFondo(txtDAnalisisB[c], colorCaja, QPalette::Base);
                            PonEntrada(txtDAnalisisB[c], tipo);
                            txtDAnalisisB[c]->setProperty(kDescDato, desc);
                            txtDAnalisisB[c]->setProperty(kRotuloCaja, QVariant::fromValue<QObject*>(rotulo));
                            txtDAnalisisB[c]->setProperty(kValorTipico, ValorTipicoCabecera(c, tipo));
                        }
                        ++c;
                    } else if (clase == QLatin1String("V")) {
                        if (Entero(rs["POSXDATO"].Value()) > 0) {
                            if (m <= kValores) {
                                coloca(txtDAnalisisV[m], filaDato, Entero(rs["POSXDATO"].Value()),
                                       Entero(rs["LONGDATO"].Value()));
                                PonEntrada(txtDAnalisisV[m], tipo);
                                txtDAnalisisV[m]->setProperty(kDescDato, desc);
                            }
                            ++m;
                        }
                        if (Entero(rs["POSXDATO2"].Value()) > 0) {
                            if (n <= kValores) {
                                coloca(txtDAnalisisT[n], filaDato, Entero(rs["POSXDATO2"].Value()),
                                       Entero(rs["LONGDATO2"].Value()));
                                const int tipo2 = Entero(rs["TIPOENTRADA2"].Value());
                                PonEntrada(txtDAnalisisT[n], tipo2);
                                // an active substance chosen from the residue limits reads whole
                                txtDAnalisisT[n]->setProperty(kValorTipico, tipo2 == 1000 ? residuo() : QString());
                            }
                            ++n;
                        }
                    }
                }
            });
        }
    });
    rs.Close();
    AcomodaFichaAnalisis();
    // each box's datum, installed once the sheet is laid out: its keys, pastes and the save read
    // it, and a paste too long for the box names it
    const auto instala = [](QLineEdit* caja, const ValorTecleado::Dato& dato) {
        ValorTecleado::Instala(caja, dato);
        ui::NombraCasilla(caja, dato.rotulo);
        // a key refused is told when the box is left, so that the keys typed after it are not lost
        ValorTecleado::AvisaAlSalir(caja);
    };
    for (size_t i = 1; i < txtDAnalisisB.size(); ++i) instala(txtDAnalisisB[i], DatoAnalisis(txtDAnalisisB[i], false));
    for (size_t i = 1; i < txtDAnalisisV.size(); ++i) instala(txtDAnalisisV[i], DatoAnalisis(txtDAnalisisV[i], true));
    // the residue limits' link shows under the rows of the residue analysis once they are laid
    // out: shown before, it would add its line to the rows of the type shown before, and the
    // window would grow for a moment past what either type needs
    lblLinkLMR->setVisible(TipoMuestreo == QLatin1String("RESIDUO"));
}

// Lays the rows of the type shown out in the order of its definition: the header data and their
// further data two to a row (RejillaCabecera), the value rows as a grid whose columns follow the
// left edges of its elements, in order, a title centred on its row. A caption is as wide as its
// text, a box at least as wide as its definition asks. The header's boxes take the width the
// sheet has left; the value rows keep to the left.
void frmMain::AcomodaFichaAnalisis()
{
    if (!filasAnalisis) return;
    // the grids of the type shown before go (their controls stay, hidden or laid out again)
    while (QLayoutItem* it = filasAnalisis->takeAt(0)) delete it;
    struct Elemento {
        QWidget* w;
        int fila, izq;
        char grupo;   // 'C' header, 'V' values, 'Z' title
    };
    std::vector<Elemento> elementos;
    auto anade = [&](QWidget* w, char grupo) {
        if (w && !w->isHidden() && w->property(kFilaDef).isValid())
            elementos.push_back({w, w->property(kFilaDef).toInt(), w->property(kIzqDef).toInt(), grupo});
    };
    for (int k = 1; k < int(lblDAnalisisB.size()); ++k) anade(lblDAnalisisB[k], 'C');
    for (int c = 1; c < int(txtDAnalisisB.size()); ++c) anade(txtDAnalisisB[c], 'C');
    for (int p = 1; p < int(lblDAnalisis.size()); ++p) {
        const QString clase = lblDAnalisis[p]->property("claseAnalisis").toString();
        anade(lblDAnalisis[p], clase == QLatin1String("C") ? 'C' : clase == QLatin1String("Z") ? 'Z' : 'V');
    }
    for (int m = 1; m < int(txtDAnalisisV.size()); ++m) anade(txtDAnalisisV[m], 'V');
    for (int n = 1; n < int(txtDAnalisisT.size()); ++n) anade(txtDAnalisisT[n], 'V');
    std::stable_sort(elementos.begin(), elementos.end(), [](const Elemento& a, const Elemento& b) {
        return a.fila != b.fila ? a.fila < b.fila : a.izq < b.izq;
    });
    const int altoFila = txtDAnalisisB[0]->sizeHint().height();
    for (size_t i = 0; i < elementos.size();) {
        const char grupo = elementos[i].grupo;
        size_t fin = i;
        while (fin < elementos.size() && elementos[fin].grupo == grupo) ++fin;
        if (grupo == 'Z') {
            for (; i < fin; ++i) filasAnalisis->addWidget(elementos[i].w, 0, Qt::AlignHCenter);
            continue;
        }
        if (grupo == 'C') {
            std::vector<QWidget*> cabecera;
            for (; i < fin; ++i) cabecera.push_back(elementos[i].w);
            filasAnalisis->addLayout(RejillaCabecera(cabecera, cmdAgendaAnal));
            continue;
        }
        std::vector<int> columnas;
        for (size_t e = i; e < fin; ++e) columnas.push_back(elementos[e].izq);
        std::sort(columnas.begin(), columnas.end());
        columnas.erase(std::unique(columnas.begin(), columnas.end()), columnas.end());
        std::vector<int> anchoColumna(columnas.size(), 0);
        auto* rejilla = new QGridLayout;
        rejilla->setHorizontalSpacing(4);
        rejilla->setVerticalSpacing(1);
        const int primera = elementos[i].fila;
        std::vector<bool> filaUsada(size_t(elementos[fin - 1].fila - primera + 1), false);
        for (; i < fin; ++i) {
            const Elemento& e = elementos[i];
            const int col = int(std::lower_bound(columnas.begin(), columnas.end(), e.izq) - columnas.begin());
            const int fila = e.fila - primera;
            filaUsada[size_t(fila)] = true;
            rejilla->addWidget(e.w, fila, col);
            if (auto* caja = qobject_cast<QLineEdit*>(e.w))
                anchoColumna[size_t(col)] = std::max(anchoColumna[size_t(col)], AnchoMinimoCaja(caja));
        }
        for (size_t col = 0; col < columnas.size(); ++col) rejilla->setColumnMinimumWidth(int(col), anchoColumna[col]);
        rejilla->setColumnStretch(int(columnas.size()), 1);
        // a row the definition leaves empty keeps its height
        for (size_t r = 0; r < filaUsada.size(); ++r)
            if (!filaUsada[r]) rejilla->setRowMinimumHeight(int(r), altoFila);
        filasAnalisis->addLayout(rejilla);
    }
    // laid out at once, the window around the sheet too when the sheet needs more room
    QList<QWidget*> cadena;
    for (QWidget* w = fraDatos[4]; w; w = w->parentWidget()) cadena.prepend(w);
    fraDatos[4]->layout()->activate();
    for (QWidget* w : cadena)
        if (QLayout* l = w->layout()) {
            l->invalidate();
            l->activate();
        }
}

// ---------------------------------------------------------------- records

void frmMain::LeeFechasAnalisis(const QString& codProvincia, const QString& codTermino, int campania,
                                const QString& codParcela, const QString& tipo)
{
    if (lblDAnalisisB.empty()) return;
    QComboBox* cmb = cmbFechas[4];
    {
        const QSignalBlocker b(cmb);
        cmb->clear();
    }
    lblDscAnalisis->clear();
    LimpiaFichaAnalisis();
    OcultaFichaAnalisis();
    RecFichas[4].Close();
    QString sql = "SELECT * FROM D_ANALISIS" +
                  mdlCampania::WhereParcelaCampania(codProvincia, codTermino, campania, codParcela);
    if (!tipo.isEmpty()) sql += " AND TIPOMUESTREO = " + mdlSQL::Texto(tipo) + " ";
    sql += " ORDER BY DIAJES ASC";
    RecFichas[4] = BDDatos.AbreDynamic(sql);
    Recordset& rs = RecFichas[4];
    if (rs.Eof() && rs.Bof()) {
        NumFichas[4] = 0;
        rs.Close();
        return;
    }
    rs.MoveLast();
    const int total = int(rs.RecordCount());
    NumFichas[4] = total;
    {
        const QSignalBlocker b(cmb);
        int i = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            ++i;
            const QString t = rs["TIPOMUESTREO"].Value().toString();
            const QString fecha = mdlCampania::FechaDeDiaJes(rs["DIAJES"].Value().toInt(), 1);
            const QString desc = mdlFunciones::LeeDato(gBDAux(), "B_ANALISIS", "TIPOMUESTREO", t, QString(),
                                                       QString(), 0, "DESCANALISIS");
            cmb->addItem("Nº " + mdlStdModulo::RellenaCeros(i, 3) + "/" + QString::number(total) + " Fecha " + fecha +
                             ": " + desc,
                         mdlMuestreos::IndiceAnalisis(t));
        }
    }
    cmb->setCurrentIndex(cmb->count() - 1);
    cmbFechas_Click(4);
}

void frmMain::CargaFichaAnalisis()
{
    bool bloqueada = false;
    if (EstadoBD == 1) {
        if (!mnuCerrarBD_Click()) {
            VuelveAlRegistro(4);
            return;
        }
        bloqueada = true;
    }
    SinErrorBD([&] {
        const int pos = cmbFechas[4]->currentIndex();
        Recordset& rs = RecFichas[4];
        if (pos >= 0 && rs.Abierto() && !(rs.Eof() && rs.Bof())) {
            const int k = cmbFechas[4]->itemData(pos).toInt();
            QString tipo, desc;
            if (k >= 1 && k <= gTiposAnalisis.UltimaFila()) {
                tipo = gTiposAnalisis.Valor(0, k);
                desc = gTiposAnalisis.Valor(1, k);
            }
            TipoFicha[4] = tipo;
            lblDscAnalisis->setText(desc);
            CreaFichaAnalisis(tipo);
            rs.SetAbsolutePosition(pos);
            MuestraFichaAnalisis();
        }
    });
    if (bloqueada) mnuAbrirBD_Click();
}

int frmMain::AltoMayorAnalisis()
{
    if (lblDAnalisisB.empty() || !fraDatos[4]->layout()) return 0;
    int mayor = fraDatos[4]->sizeHint().height();
    for (int k = 1; k <= gTiposAnalisis.UltimaFila(); ++k) {
        CreaFichaAnalisis(gTiposAnalisis.Valor(0, k));
        mayor = std::max(mayor, fraDatos[4]->sizeHint().height());
    }
    // the type of the record shown, with its values, or none
    const int pos = cmbFechas[4]->currentIndex();
    if (pos >= 0 && !TipoFicha[4].isEmpty()) {
        CreaFichaAnalisis(TipoFicha[4]);
        SinErrorBD([&] {
            Recordset& rs = RecFichas[4];
            if (rs.Abierto() && !(rs.Eof() && rs.Bof())) {
                rs.SetAbsolutePosition(pos);
                MuestraFichaAnalisis();
            }
        });
    } else {
        OcultaFichaAnalisis();
        AcomodaFichaAnalisis();
    }
    return mayor;
}

void frmMain::MuestraFichaAnalisis()
{
    Recordset& rs = RecFichas[4];
    if (!rs.Abierto() || rs.Eof() || rs.Bof()) return;
    auto muestra = [&rs](QLineEdit* caja, const QString& col) {
        SinErrorBD([&] {
            const QVariant v = rs[col].Value();
            ui::MuestraGuardado(caja, v.isNull() ? QString() : v.toString());
            caja->setCursorPosition(0);   // a value longer than its box shows its start
        });
    };
    for (int i = 1; i <= kCajasB && i < int(txtDAnalisisB.size()); ++i)
        muestra(txtDAnalisisB[i], "DATOB" + QString::number(i));
    for (int i = 1; i <= kValores && i < int(txtDAnalisisV.size()); ++i) {
        muestra(txtDAnalisisV[i], "DATOV" + QString::number(i));
        muestra(txtDAnalisisT[i], "DATOT" + QString::number(i));
    }
}

bool frmMain::GuardaFichaAnalisis()
{
    OcultaListas();
    Recordset& rs = RecFichas[4];
    if (!rs.Abierto() || rs.Eof() || rs.Bof() || txtDAnalisisB.size() <= size_t(kCajasB)) return true;
    // a date or number typed (or pasted) into its box is stored only when it reads as one (a
    // value stored before is left as it is): header boxes by their entry type, value boxes as
    // the decimal numbers their keys give; a point typed as a thousands mark is asked about
    auto legible = [&](QLineEdit* caja, const QString& col) {
        if (caja->isHidden()) return true;
        std::optional<QString> guardado;
        SinErrorBD([&] { guardado = rs[col].Value().toString(); });
        return ValorTecleado::CompruebaCaja(caja, guardado);
    };
    for (int i = 1; i <= kCajasB; ++i)
        if (!legible(txtDAnalisisB[i], "DATOB" + QString::number(i))) return false;
    for (int i = 1; i <= kValores && i < int(txtDAnalisisV.size()); ++i)
        if (!legible(txtDAnalisisV[i], "DATOV" + QString::number(i))) return false;
    return EscribeFicha(4, [&] {
        try {
            rs.Edit();
            auto valor = [](QLineEdit* caja) { return caja->text().isEmpty() ? QVariant() : QVariant(caja->text()); };
            for (int i = 1; i <= kCajasB; ++i) {
                const QString col = "DATOB" + QString::number(i);
                if (!txtDAnalisisB[i]->text().isEmpty()) {
                    rs[col] = txtDAnalisisB[i]->text();
                } else if (i == 1) {
                    ui::MsgBox("El dato " + lblDAnalisisB[1]->text() + " diferencia análisis del mismo tipo y fecha" + "\r" +
                                   "y no puede estar vacío",
                               ui::vbExclamation);
                    // a row written elsewhere may hold no first datum: the box then stays empty
                    const QVariant antes = rs[col].Value();
                    txtDAnalisisB[1]->setText(antes.isNull() ? QString() : antes.toString());
                } else {
                    rs[col] = QVariant();
                }
            }
            for (int i = 1; i <= kValores; ++i) {
                rs["DATOV" + QString::number(i)] = valor(txtDAnalisisV[i]);
                rs["DATOT" + QString::number(i)] = valor(txtDAnalisisT[i]);
            }
            rs.Update();
        } catch (const ErrorBD& e) {
            // what the user typed is not written: the boxes keep it and the failure is shown
            SinErrorBD([&] { rs.CancelUpdate(); });   // only undoes the edit
            if (e.numero == NumErrorBD::SinRegistroActual) return;   // the record is gone: nothing to write it to
            throw;
        }
    });
}

void frmMain::LimpiaFichaAnalisis()
{
    for (int i = 1; i < int(txtDAnalisisB.size()); ++i) ui::MuestraGuardado(txtDAnalisisB[i]);
    for (int i = 1; i < int(txtDAnalisisT.size()); ++i) ui::MuestraGuardado(txtDAnalisisT[i]);
    for (int i = 1; i < int(txtDAnalisisV.size()); ++i) ui::MuestraGuardado(txtDAnalisisV[i]);
}

void frmMain::optParcAsocA_Click(int Index)
{
    if (lblDAnalisisB.empty() || Index < 0 || Index >= int(optParcAsocA.size())) return;
    cmdDummy->setFocus();
    if (EstadoBD == 1 && !mnuCerrarBD_Click()) return;
    // the sheet's ground, with the source options on it, tells whose analyses it lists
    auto colorea = [this](const QColor& c) { ui::PonColorFondo(fraDatos[4], c); };
    try {
        if (Index >= 1 && Index <= 3 && optParcAsocA[Index]->isChecked()) {
            static const char* clases[4] = {"", "agua", "suelo", "foliar"};
            const QString clase = QString::fromLatin1(clases[Index]);
            MuestraParcelaAsociada(QStringLiteral("análisis ") + clase, Index);
            const int campania =
                mdlFunciones::UltimaCampaniaAnalisis(BDDatos, clase, CodProvinciaAso, CodTerminoAso, CodParcelaAso);
            LeeFechasAnalisis(CodProvinciaAso, CodTerminoAso, campania, CodParcelaAso, clase);
            RotulosParcelaAsociada(*this, true);
            colorea(QColor(0xFF, 0xC0, 0xC0));
        } else if (optParcAsocA[0]->isChecked()) {
            RotulosParcelaAsociada(*this, false);
            colorea(fraParcela->palette().color(QPalette::Window));
            LeeFechasAnalisis(CodProvincia, CodTermino, Anio, CodParcela, QString());
        }
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
    }
}

// ---------------------------------------------------------------- box handlers

void frmMain::txtDAnalisisB_GotFocus(int Index)
{
    if (cmbFechas[4]->count() == 0)
        ui::MsgBox("No hay fichas abiertas de " + gNomTiposRegistro[4], ui::vbExclamation);
    if (txtDAnalisisB[Index]->property("TipoEntrada").toInt() >= 5) txtDAnalisisB[Index]->selectAll();
}

void frmMain::txtDAnalisisB_KeyPress(int Index, int& KeyAscii)
{
    const int tipo = txtDAnalisisB[Index]->property("TipoEntrada").toInt();
    // a number box takes the keys of its number, a date box digits and its separator
    ValorTecleado::FiltraTecla(ValorTecleado::DatoDe(txtDAnalisisB[Index]), txtDAnalisisB[Index], KeyAscii);
    if (KeyAscii == 13 && tipo == 3) txtDAnalisisB_Click(Index);
}

void frmMain::txtDAnalisisB_Click(int Index)
{
    OcultaListas();
    DatoActual = Index;
    TipoCajaAnalisis = QStringLiteral("B");
    QLineEdit* caja = txtDAnalisisB[Index];
    const int tipo = caja->property("TipoEntrada").toInt();
    if (tipo == 4) {
        const QString actual = caja->text().trimmed();
        const QString inicio = QDate::fromString(actual, "dd/MM/yyyy").isValid() ? actual : QString();
        QString fecha;
        frmIntroFecha dlg(this);
        if (dlg.Mostrar(inicio, "Fecha", Anio, fecha, "Todos") > 0) caja->setText(fecha);
    } else if (tipo >= 5) {
        ListaDatoAnalisis(Index, QStringLiteral("B"));
    }
}

void frmMain::txtDAnalisisV_GotFocus(int Index)
{
    OcultaListas();
    QLineEdit* caja = txtDAnalisisV[Index];
    caja->setText(caja->text().trimmed());
    caja->selectAll();
}

void frmMain::txtDAnalisisV_KeyPress(int Index, int& KeyAscii)
{
    ValorTecleado::FiltraTecla(ValorTecleado::DatoDe(txtDAnalisisV[Index]), txtDAnalisisV[Index], KeyAscii);
    if (KeyAscii == 13) txtDAnalisisV_Click(Index);
}

void frmMain::txtDAnalisisV_Click(int Index)
{
    if (Index < 1 || Index >= int(txtDAnalisisV.size())) return;
    if (txtDAnalisisV[Index]->property("TipoEntrada").toInt() < 5) return;   // typed
    OcultaListas();
    DatoActual = Index;
    TipoCajaAnalisis = QStringLiteral("V");
    ListaDatoAnalisis(Index, QStringLiteral("V"));
}

void frmMain::txtDAnalisisV_KeyDown(int Index, int KeyCode)
{
    int destino = 0;
    if (KeyCode == 40) destino = Index + 1;
    else if (KeyCode == 38 && Index >= 2) destino = Index - 1;
    if (destino < 1 || destino >= int(txtDAnalisisV.size())) return;
    QLineEdit* caja = txtDAnalisisV[destino];
    if (caja->isHidden() || !caja->isEnabled()) return;
    caja->setFocus();
    if (!caja->hasFocus()) txtDAnalisisV_GotFocus(destino);
}

void frmMain::txtDAnalisisT_KeyPress(int Index, int& KeyAscii)
{
    if (KeyAscii == 13) txtDAnalisisT_Click(Index);
}

void frmMain::txtDAnalisisT_Click(int Index)
{
    DatoActual = Index;
    TipoCajaAnalisis = QStringLiteral("T");
    ListaDatoAnalisis(Index, QStringLiteral("T"));
}

bool frmMain::FiltraEventoAnalisis(QObject* o, QEvent* e)
{
    if (o == lstAnalisis) {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                lstAnalisis_KeyPress(13);
                return true;
            }
            if (k == Qt::Key_Escape) {
                lstAnalisis_KeyPress(27);
                return true;
            }
        }
        return false;
    }
    if (o == lblLinkLMR) {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            lblLinkLMR_Click();
            return true;
        }
        return false;
    }
    auto* caja = qobject_cast<QLineEdit*>(o);
    if (!caja) return false;
    char clase = 0;
    int n = 0;
    if (caja->property("indiceAnalisisB").isValid()) {
        clase = 'B';
        n = caja->property("indiceAnalisisB").toInt();
    } else if (caja->property("indiceAnalisisV").isValid()) {
        clase = 'V';
        n = caja->property("indiceAnalisisV").toInt();
    } else if (caja->property("indiceAnalisisT").isValid()) {
        clase = 'T';
        n = caja->property("indiceAnalisisT").toInt();
    }
    if (n < 1) return false;
    switch (e->type()) {
    case QEvent::FocusIn:
        if (clase == 'B') txtDAnalisisB_GotFocus(n);
        else if (clase == 'V') txtDAnalisisV_GotFocus(n);
        return false;
    case QEvent::MouseButtonRelease:
        if (caja->isEnabled() && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            if (clase == 'B') txtDAnalisisB_Click(n);
            else if (clase == 'T') txtDAnalisisT_Click(n);
            else txtDAnalisisV_Click(n);
        }
        return false;
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (clase == 'V' && (ke->key() == Qt::Key_Down || ke->key() == Qt::Key_Up)) {
            txtDAnalisisV_KeyDown(n, ke->key() == Qt::Key_Down ? 40 : 38);
            return true;
        }
        if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        int ascii = 0;
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) ascii = 13;
        else if (ke->key() == Qt::Key_Backspace) ascii = 8;
        else if (ke->key() == Qt::Key_Escape) ascii = 27;
        else if (!ke->text().isEmpty() && ke->text().at(0).unicode() >= 32 && ke->text().at(0).unicode() != 127)
            ascii = ke->text().at(0).unicode();
        if (ascii == 0) return false;
        int k = ascii;
        if (clase == 'B') txtDAnalisisB_KeyPress(n, k);
        else if (clase == 'V') txtDAnalisisV_KeyPress(n, k);
        else txtDAnalisisT_KeyPress(n, k);
        if (k == 0 || ascii == 13) return true;
        if (k != ascii) {
            if (!caja->isReadOnly()) caja->insert(QString(QChar(k)));
            return true;
        }
        return false;
    }
    default: return false;
    }
}
