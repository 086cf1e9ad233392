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
#include <map>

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
#include "core/ui/ValoresLargos.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlRecursos.h"
#include "core/SinError.h"
#include "core/ui/AvisoEscritura.h"

using namespace mdlVariables;

namespace {
constexpr int kFila = 270;          // twips between sheet rows
constexpr int kAltoCaja = kFila;    // a box as high as its row: the boxes of two rows touch, never cover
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

// The header of the sheet spans the sheet's width, and the sheet is never narrower than its header
// needs (the record list shows a whole record).
class AnchoCabecera : public QObject {
public:
    explicit AnchoCabecera(QWidget* cabecera) : QObject(cabecera), cabecera_(cabecera)
    {
        cabecera->installEventFilter(this);
        Ensancha();
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == cabecera_) {
            if (e->type() == QEvent::LayoutRequest) Ensancha();
            return false;
        }
        if (e->type() == QEvent::Resize)
            cabecera_->setGeometry(0, 0, static_cast<QWidget*>(o)->width(), cabecera_->sizeHint().height());
        return false;
    }

private:
    void Ensancha()
    {
        QWidget* hoja = cabecera_->parentWidget();
        if (hoja && cabecera_->layout())
            hoja->setMinimumWidth(std::max(hoja->minimumWidth(), cabecera_->layout()->minimumSize().width()));
    }
    QWidget* cabecera_;
};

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

// Place of a sheet control as its definition gives it (twips), kept apart from where the
// sheet's fitting has moved it so that every type is fitted from the same definition.
constexpr const char* kRectDef = "rectDefinicion";

void Define(frmMain* f, QWidget* w, int izq, int arriba, int ancho, int alto)
{
    w->setProperty(kRectDef, QRect(izq, arriba, ancho, alto));
    f->PonGeometria(w, izq, arriba, ancho, alto);
}

// One control of the sheet being fitted: its defined place, the width its text needs (a
// caption; 0 for a box, which may be narrowed, or a fixed control), and whether its text is
// aligned right (a caption right of a box, which grows to its left).
struct Pieza {
    QWidget* w = nullptr;
    QRect def;
    int necesita = 0;
    bool derecha = false;
    bool fija = false;
    QRect nuevo;
};

constexpr int kHuecoMinimo = 60;    // twips left clear between two controls of a row
constexpr int kHuecoMaximo = 150;   // a wider gap of the definition may close up to this
constexpr int kMargen = 60;         // twips kept clear of the frame's right edge

// Fits a group of sheet rows: every caption gets the width its text needs, and the controls
// right of it move right as far as needed to stay clear of it. Controls defined at the same
// left edge move together, so the columns of the definition stay aligned from row to row; a
// caption aligned right first takes the free space on its left. When the rows would then
// reach past 'limite', the boxes are narrowed (never below 'anchoMinimoCaja') until they fit.
// Returns the right edge the rows reach.
int Acomoda(std::vector<Pieza>& piezas, int limite, int anchoMinimoCaja)
{
    if (piezas.empty()) return 0;
    std::vector<int> posiciones;
    for (const Pieza& p : piezas) posiciones.push_back(p.def.left());
    std::sort(posiciones.begin(), posiciones.end());
    posiciones.erase(std::unique(posiciones.begin(), posiciones.end()), posiciones.end());
    auto anchoDe = [&](const Pieza& p, int recorte) {
        if (p.necesita > 0) return std::max(p.necesita, p.def.width());
        if (p.fija) return p.def.width();
        return std::max(std::min(anchoMinimoCaja, p.def.width()), p.def.width() - recorte);
    };
    auto reparte = [&](int recorte) {
        int derecha = 0;
        for (Pieza& p : piezas) p.nuevo = QRect();
        for (int x : posiciones) {
            int desplaza = 0;
            for (const Pieza& p : piezas) {
                if (p.def.left() != x) continue;
                const int ancho = anchoDe(p, recorte);
                // the control on its left in the same row, already placed
                const Pieza* izq = nullptr;
                for (const Pieza& q : piezas)
                    if (q.def.top() == p.def.top() && q.def.left() < x && (!izq || q.def.left() > izq->def.left()))
                        izq = &q;
                const int limiteIzq = izq ? izq->nuevo.left() + izq->nuevo.width() : 0;
                if (p.derecha) {
                    desplaza = std::max(desplaza, limiteIzq + (izq ? kHuecoMinimo : 0) + ancho -
                                                      (p.def.left() + p.def.width()));
                } else {
                    const int hueco = izq ? std::min(x - (izq->def.left() + izq->def.width()), kHuecoMaximo) : 0;
                    desplaza = std::max(desplaza, limiteIzq + hueco - x);
                }
            }
            for (Pieza& p : piezas) {
                if (p.def.left() != x) continue;
                const int ancho = anchoDe(p, recorte);
                if (p.derecha)
                    p.nuevo = QRect(p.def.left() + p.def.width() + desplaza - ancho, p.def.top(), ancho,
                                    p.def.height());
                else
                    p.nuevo = QRect(x + desplaza, p.def.top(), ancho, p.def.height());
                derecha = std::max(derecha, p.nuevo.left() + p.nuevo.width());
            }
        }
        return derecha;
    };
    int recorte = 0;
    int derecha = reparte(recorte);
    while (derecha > limite && recorte < 2000) derecha = reparte(recorte += 15);
    return derecha;
}

// Width in twips a caption needs to show its text on two lines, broken at the best blank.
int AnchoDosLineas(const QLabel* l)
{
    const QStringList palabras = l->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QFontMetrics fm = l->fontMetrics();
    int mejor = fm.horizontalAdvance(l->text());
    for (int i = 1; i < palabras.size(); ++i)
        mejor = std::min(mejor, std::max(fm.horizontalAdvance(palabras.mid(0, i).join(QLatin1Char(' '))),
                                         fm.horizontalAdvance(palabras.mid(i).join(QLatin1Char(' ')))));
    const int extra = ui::AnchoTexto(l) - fm.horizontalAdvance(l->text());
    return (mejor + extra + 1) * ui::kTwipsPorPixel;
}
}

// ---------------------------------------------------------------- run-time controls

void frmMain::CreaCabeceraAnalisis()
{
    QFrame* f = fraDatos[4];
    auto* filtro = new FiltroAnalisis(this);
    filtro->setObjectName("filtroAnalisis");

    // the designed controls of the frame: over the sheet, three rows laid out at the window's
    // font (the record caption with the type's name; the record list with its buttons and the
    // browsing arrows; the source of the analyses shown)
    auto* fechas = Etiqueta(f, "lblFechasAnalisis", QStringLiteral("Nº y Fecha toma Muestra:"), 120, 60, 2500, 195);
    auto* fuentes =
        Etiqueta(f, "lblParcAsocA", QStringLiteral("Datos análisis de parcelas asociadas..."), 6840, 60, 4800, 195);
    lblDscAnalisis = Etiqueta(f, "lblDscAnalisis", QString(), 2700, 60, 3990, 225);
    {
        QFont fb = lblDscAnalisis->font();
        fb.setBold(true);
        lblDscAnalisis->setFont(fb);
    }
    auto* cabecera = new QWidget(f);
    cabecera->setObjectName("cabeceraAnalisis");
    {
        auto* capa = new QVBoxLayout(cabecera);
        capa->setContentsMargins(6, 4, 6, 2);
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
    cabecera->setGeometry(0, 0, f->width(), cabecera->sizeHint().height());
    cabecera->show();
    f->installEventFilter(new AnchoCabecera(cabecera));
    // the sheet's rows start under the header
    const int kTopPlantilla = (cabecera->sizeHint().height() + 4) * ui::kTwipsPorPixel;
    connect(cmbFechas[4], &QComboBox::activated, this, [this] { cmbFechas_Click(4); });
    for (int i = 0; i < int(optParcAsocA.size()); ++i)
        connect(optParcAsocA[i], &QRadioButton::toggled, this, [this, i](bool marcada) {
            if (marcada) optParcAsocA_Click(i);
        });
    lblLinkLMR->setText(QStringLiteral("Haga clic aquí para consultar la página web de la UE de LMRs"));
    lblLinkLMR->installEventFilter(filtro);
    lblLinkLMR->hide();

    // the templates
    auto* lb0 = Etiqueta(f, "lblDAnalisisB_0", QString(), 195, kTopPlantilla, 1300, kAltoCaja);
    lb0->setAutoFillBackground(true);
    PonFondo(lb0, QColor(0xC0, 0xC0, 0xC0), QPalette::Window);
    lb0->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lb0->hide();
    lblDAnalisisB = {lb0};
    auto* l0 = Etiqueta(f, "lblDAnalisis_0", QString(), 195, kTopPlantilla, 2900, kAltoCaja);
    l0->hide();
    lblDAnalisis = {l0};
    auto* b0 = new QLineEdit(f);
    b0->setObjectName("txtDAnalisisB_0");
    PonGeometria(b0, 1510, kTopPlantilla, 1250, kAltoCaja);
    b0->hide();
    txtDAnalisisB = {b0};
    PonGeometria(txtDAnalisisV[0], 3110, kTopPlantilla, 1150, kAltoCaja);
    auto* t0 = new QLineEdit(f);
    t0->setObjectName("txtDAnalisisT_0");
    PonGeometria(t0, 4275, kTopPlantilla, 1450, kAltoCaja);
    t0->hide();
    txtDAnalisisT = {t0};
    {
        const QRect r = Geometria(lblLinkLMR);
        PonGeometria(lblLinkLMR, r.x(), kTopPlantilla + 4350, 6000, r.height());
        lblLinkLMR->setCursor(CursorCaja("PULSAR", Qt::PointingHandCursor));
    }

    // the choice list and the residue box
    lstAnalisis = new QListWidget(f);
    lstAnalisis->setObjectName("lstAnalisis");
    PonGeometria(lstAnalisis, 0, 0, 2000, 1230);
    lstAnalisis->hide();
    lstAnalisis->installEventFilter(filtro);
    connect(lstAnalisis, &QListWidget::currentRowChanged, this, [this](int) { lstAnalisis_Click(); });
    connect(lstAnalisis, &QListWidget::itemDoubleClicked, this, [this] { lstAnalisis_DblClick(); });
    pctInfoLMR = new QFrame(f);
    pctInfoLMR->setObjectName("pctInfoLMR");
    pctInfoLMR->setFrameShape(QFrame::Box);
    pctInfoLMR->setAutoFillBackground(true);
    PonGeometria(pctInfoLMR, 0, 0, 4170, 1530);
    lblActLMR = new QLabel(pctInfoLMR);
    lblActLMR->setObjectName("lblActLMR");
    lblActLMR->setGeometry(0, 0, 4170 / 15, 315 / 15);
    lblDescResiduo = new QLabel(pctInfoLMR);
    lblDescResiduo->setObjectName("lblDescResiduo");
    lblDescResiduo->setWordWrap(true);
    lblDescResiduo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDescResiduo->setGeometry(0, 315 / 15, 4170 / 15, 1185 / 15);
    pctInfoLMR->hide();

    // copies of the templates, hidden
    auto caja = [&](QLineEdit* plantilla, const QString& nombre, int n, const char* propiedad) {
        auto* t = new QLineEdit(f);
        t->setObjectName(nombre + QString::number(n));
        const QRect r = Geometria(plantilla);
        PonGeometria(t, r.x(), r.y(), r.width(), r.height());
        t->setProperty(propiedad, n);
        ui::ValorEnteroEnAyuda(t);
        t->setProperty("TipoEntrada", 0);
        t->setEnabled(EstadoBD == 1);
        t->installEventFilter(filtro);
        t->hide();
        return t;
    };
    for (int k = 1; k <= kCabecera; ++k) {
        auto* l = Etiqueta(f, QString("lblDAnalisisB_%1").arg(k), QString(), 195, kTopPlantilla, 1300, kAltoCaja);
        l->setAutoFillBackground(true);
        l->setPalette(lb0->palette());
        l->setAlignment(lb0->alignment());
        l->hide();
        lblDAnalisisB.push_back(l);
    }
    for (int p = 1; p <= kEtiquetas; ++p) {
        auto* l = Etiqueta(f, QString("lblDAnalisis_%1").arg(p), QString(), 195, kTopPlantilla, 2900, kAltoCaja);
        l->hide();
        lblDAnalisis.push_back(l);
    }
    for (int k = 1; k <= kCajasB; ++k) txtDAnalisisB.push_back(caja(b0, "txtDAnalisisB_", k, "indiceAnalisisB"));
    for (int m = 1; m <= kValores; ++m)
        txtDAnalisisV.push_back(caja(txtDAnalisisV[0], "txtDAnalisisV_", m, "indiceAnalisisV"));
    for (int n = 1; n <= kValores; ++n) txtDAnalisisT.push_back(caja(t0, "txtDAnalisisT_", n, "indiceAnalisisT"));
    cmdAgendaAnal.assign(kCabecera + 1, nullptr);

    // the eight header data at the places of the model; a failure skips to the next step
    SinErrorBD([&] {
        Recordset rs = gBDComun().AbreStatic("SELECT * FROM X_ANALISIS WHERE TIPOMUESTREO = 'ZMODELO' "
                                             "AND CODDATO LIKE 'B*' ORDER BY CODDATO ");
        int k = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            ++k;
            if (k > kCabecera) continue;
            SinErrorBD([&] {
                const int r = Entero(rs["FILADATO"].Value());
                const int topL = Geometria(lblDAnalisisB[0]).y() + (r - 1) * kFila;
                // a caption is one row high, clear of the caption below it
                Define(this, lblDAnalisisB[k], Entero(rs["POSXETI"].Value()), topL, Entero(rs["LONGETI"].Value()),
                       kFila);
                lblDAnalisisB[k]->show();
                const int topB = Geometria(txtDAnalisisB[0]).y() + (r - 1) * kFila;
                const int izq = Entero(rs["POSXDATO"].Value()), ancho = Entero(rs["LONGDATO"].Value());
                Define(this, txtDAnalisisB[k], izq, topB, ancho, kAltoCaja);
                txtDAnalisisB[k]->show();
                if (Entero(rs["CAMPOAGENDA"].Value()) > 0) {
                    auto* b = Boton(f, QString("cmdAgendaAnal_%1").arg(k), QStringLiteral("..."), izq + ancho - 15,
                                    topB, 285, kAltoCaja);
                    Define(this, b, izq + ancho - 15, topB, 285, kAltoCaja);
                    b->setToolTip(QStringLiteral("Agenda"));
                    connect(b, &QPushButton::clicked, this, [this, k] { cmdAgendaAnal_Click(k); });
                    b->show();
                    cmdAgendaAnal[size_t(k)] = b;
                }
            });
        }
        rs.Close();
    });
}

// ---------------------------------------------------------------- layout of one type

void frmMain::OcultaFichaAnalisis()
{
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
    // places a box of a row from its template
    auto coloca = [this](QLineEdit* plantilla, QLineEdit* caja, int fila, int izq, int ancho) {
        Define(this, caja, izq, Geometria(plantilla).y() + (fila - 1) * kFila, ancho, kAltoCaja);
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
                if (filaEti > 0) {
                    if (clase != QLatin1String("B")) {
                        if (!sinUso && p < int(lblDAnalisis.size())) {
                            QLabel* l = lblDAnalisis[p];
                            Define(this, l, Entero(rs["POSXETI"].Value()),
                                   Geometria(lblDAnalisis[0]).y() + (filaEti - 1) * kFila,
                                   Entero(rs["LONGETI"].Value()), kFila);
                            // a caption of a further header datum stands right of its box's
                            // column like the header's own; a title is centred on the sheet
                            const Qt::Alignment h = clase == QLatin1String("Z")   ? Qt::AlignHCenter
                                                    : clase == QLatin1String("C") ? Qt::AlignRight
                                                                                  : Qt::AlignLeft;
                            l->setAlignment(h | Qt::AlignVCenter);
                            l->setProperty("claseAnalisis", clase);
                            l->setText(desc + " ");
                            l->show();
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
                            lblDAnalisisB[k]->show();
                        }
                        ++k;
                    }
                }
                if (filaDato > 0) {
                    if (clase == QLatin1String("C")) {
                        if (!sinUso && c <= kCajasB) {
                            coloca(txtDAnalisisB[0], txtDAnalisisB[c], filaDato, Entero(rs["POSXDATO"].Value()),
                                   Entero(rs["LONGDATO"].Value()));
                            PonFondo(txtDAnalisisB[c], colorCaja, QPalette::Base);
                            PonEntrada(txtDAnalisisB[c], tipo);
                        }
                        ++c;
                    } else if (clase == QLatin1String("V")) {
                        if (Entero(rs["POSXDATO"].Value()) > 0) {
                            if (m <= kValores) {
                                coloca(txtDAnalisisV[0], txtDAnalisisV[m], filaDato, Entero(rs["POSXDATO"].Value()),
                                       Entero(rs["LONGDATO"].Value()));
                                PonEntrada(txtDAnalisisV[m], tipo);
                            }
                            ++m;
                        }
                        if (Entero(rs["POSXDATO2"].Value()) > 0) {
                            if (n <= kValores) {
                                coloca(txtDAnalisisT[0], txtDAnalisisT[n], filaDato, Entero(rs["POSXDATO2"].Value()),
                                       Entero(rs["LONGDATO2"].Value()));
                                PonEntrada(txtDAnalisisT[n], Entero(rs["TIPOENTRADA2"].Value()));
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
}

// Fits the sheet's rows to their texts at the window's font: the header with its further data
// as one group of columns, the value rows as another (titles keep their width).
void frmMain::AcomodaFichaAnalisis()
{
    QFrame* marco = fraDatos[4];
    const int limite = Geometria(marco).width() - kMargen;
    const QFontMetrics fm(txtDAnalisisB[0]->font());
    // a box keeps room for a whole date and its frame
    const int anchoMinimo = (fm.horizontalAdvance(QStringLiteral("00/00/0000")) + 14) * ui::kTwipsPorPixel;
    auto pieza = [](QWidget* w, bool fija = false) {
        Pieza p;
        p.w = w;
        p.def = w->property(kRectDef).toRect();
        p.fija = fija;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            p.necesita = std::max(1, ui::AnchoTexto(l) * ui::kTwipsPorPixel + ui::kTwipsPorPixel - 1);
            p.derecha = (l->alignment() & Qt::AlignRight) != 0;
        }
        return p;
    };
    auto usa = [](QWidget* w) { return w && !w->isHidden() && w->property(kRectDef).isValid(); };
    std::vector<Pieza> cabecera, valores;
    for (int k = 1; k <= kCabecera && k < int(lblDAnalisisB.size()); ++k) {
        if (usa(lblDAnalisisB[k])) cabecera.push_back(pieza(lblDAnalisisB[k]));
        if (usa(txtDAnalisisB[k])) cabecera.push_back(pieza(txtDAnalisisB[k]));
        if (k < int(cmdAgendaAnal.size()) && usa(cmdAgendaAnal[size_t(k)]))
            cabecera.push_back(pieza(cmdAgendaAnal[size_t(k)], true));
    }
    for (int c = kCabecera + 1; c < int(txtDAnalisisB.size()); ++c)
        if (usa(txtDAnalisisB[c])) cabecera.push_back(pieza(txtDAnalisisB[c]));
    for (int p = 1; p < int(lblDAnalisis.size()); ++p) {
        QLabel* l = lblDAnalisis[p];
        if (!usa(l)) continue;
        const QString clase = l->property("claseAnalisis").toString();
        if (clase == QLatin1String("C")) cabecera.push_back(pieza(l));
        else if (clase == QLatin1String("V")) valores.push_back(pieza(l));
    }
    for (int m = 1; m < int(txtDAnalisisV.size()); ++m)
        if (usa(txtDAnalisisV[m])) valores.push_back(pieza(txtDAnalisisV[m]));
    for (int n = 1; n < int(txtDAnalisisT.size()); ++n)
        if (usa(txtDAnalisisT[n])) valores.push_back(pieza(txtDAnalisisT[n]));
    // the header's captions on one line while the header fits the sheet; else on two lines,
    // each header row that then needs them as high as two rows and the rows below lower
    for (Pieza& p : cabecera)
        if (auto* l = qobject_cast<QLabel*>(p.w)) l->setWordWrap(false);
    std::vector<int> unaLinea(cabecera.size(), 0);
    for (size_t i = 0; i < cabecera.size(); ++i) unaLinea[i] = cabecera[i].necesita;
    std::vector<Pieza> prueba = cabecera;
    for (Pieza& p : prueba)
        if (!p.fija && p.necesita == 0) p.fija = true;   // boxes keep their width on one line
    const bool dosLineas = Acomoda(prueba, limite, anchoMinimo) > limite;
    if (dosLineas) {
        for (Pieza& p : cabecera)
            if (auto* l = qobject_cast<QLabel*>(p.w)) p.necesita = std::max(1, AnchoDosLineas(l));
        Acomoda(cabecera, limite, anchoMinimo);
    } else {
        cabecera = prueba;
    }
    std::map<int, int> extraFila;   // top of a header row -> height it gains
    for (size_t i = 0; i < cabecera.size(); ++i) {
        auto* l = qobject_cast<QLabel*>(cabecera[i].w);
        if (!l || !dosLineas || unaLinea[i] <= cabecera[i].nuevo.width()) continue;
        l->setWordWrap(true);
        extraFila[cabecera[i].def.top()] = kFila;
    }
    auto baja = [&extraFila](int top) {
        int d = 0;
        for (const auto& [fila, extra] : extraFila)
            if (fila < top) d += extra;
        return d;
    };
    Acomoda(valores, limite, anchoMinimo);
    for (auto* grupo : {&cabecera, &valores})
        for (const Pieza& p : *grupo) {
            int top = p.nuevo.top() + baja(p.def.top()), alto = p.nuevo.height();
            const auto e = extraFila.find(p.def.top());
            if (e != extraFila.end()) {
                if (qobject_cast<QLabel*>(p.w)) alto += e->second;   // a caption spans the row's height
                else top += e->second / 2;                            // a box stands in its middle
            }
            PonGeometria(p.w, p.nuevo.left(), top, p.nuevo.width(), alto);
        }
    // titles keep their width and move down with their rows
    for (int p = 1; p < int(lblDAnalisis.size()); ++p) {
        QLabel* l = lblDAnalisis[p];
        if (!usa(l) || l->property("claseAnalisis").toString() != QLatin1String("Z")) continue;
        const QRect r = l->property(kRectDef).toRect();
        PonGeometria(l, r.left(), r.top() + baja(r.top()), r.width(), r.height());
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
    lblLinkLMR->hide();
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
            lblLinkLMR->setVisible(tipo == QLatin1String("RESIDUO"));
            lblDscAnalisis->setText(desc);
            CreaFichaAnalisis(tipo);
            rs.SetAbsolutePosition(pos);
            MuestraFichaAnalisis();
        }
    });
    if (bloqueada) mnuAbrirBD_Click();
}

void frmMain::MuestraFichaAnalisis()
{
    Recordset& rs = RecFichas[4];
    if (!rs.Abierto() || rs.Eof() || rs.Bof()) return;
    auto muestra = [&rs](QLineEdit* caja, const QString& col) {
        SinErrorBD([&] {
            const QVariant v = rs[col].Value();
            caja->setText(v.isNull() ? QString() : v.toString());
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
    return ui::EscribeConAviso(QStringLiteral("No se puede guardar la ficha."), [&] {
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
    for (int i = 1; i < int(txtDAnalisisB.size()); ++i) txtDAnalisisB[i]->clear();
    for (int i = 1; i < int(txtDAnalisisT.size()); ++i) txtDAnalisisT[i]->clear();
    for (int i = 1; i < int(txtDAnalisisV.size()); ++i) txtDAnalisisV[i]->clear();
}

void frmMain::optParcAsocA_Click(int Index)
{
    if (lblDAnalisisB.empty() || Index < 0 || Index >= int(optParcAsocA.size())) return;
    cmdDummy->setFocus();
    if (EstadoBD == 1 && !mnuCerrarBD_Click()) return;
    auto colorea = [this](const QColor& c) {
        for (QWidget* w : {static_cast<QWidget*>(fraDatos[4])}) {
            QPalette p = w->palette();
            p.setColor(QPalette::Window, c);
            w->setPalette(p);
        }
    };
    try {
        if (Index >= 1 && Index <= 3 && optParcAsocA[Index]->isChecked()) {
            static const char* clases[4] = {"", "agua", "suelo", "foliar"};
            const QString clase = QString::fromLatin1(clases[Index]);
            MuestraParcelaAsociada(QStringLiteral("análisis ") + clase, Index);
            const int campania =
                mdlFunciones::UltimaCampaniaAnalisis(BDDatos, clase, CodProvinciaAso, CodTerminoAso, CodParcelaAso);
            LeeFechasAnalisis(CodProvinciaAso, CodTerminoAso, campania, CodParcelaAso, clase);
            lblParcelaAso->show();
            lblLinkPasoc->show();
            colorea(QColor(0xFF, 0xC0, 0xC0));
        } else if (optParcAsocA[0]->isChecked()) {
            lblParcelaAso->hide();
            lblLinkPasoc->hide();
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
    if (tipo == 2) mdlStdModulo::FiltraTeclaEntero(txtDAnalisisB[Index]->text(), KeyAscii, false);
    else if (tipo == 3) mdlStdModulo::FiltraTeclaDecimal(txtDAnalisisB[Index], KeyAscii, false);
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
    mdlStdModulo::FiltraTeclaDecimal(txtDAnalisisV[Index], KeyAscii, false);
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
