// The parcel data sheet of the main window (frame 1): its layout from the field definitions
// X_PARCELAS, its pages, the reading and saving of the parcel-campaign's D_PARCELAS row,
// and the keyboard of its boxes and of its choice list.
#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlStdModulo.h"
#include "core/mdlTeclaDecimal.h"
#include "core/mdlMuestreos.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/ValorGuardado.h"
#include "lists/mdlLeeCombos.h"
#include "core/ValorTecleado.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlRecursos.h"
#include "core/SinError.h"
#include "core/ui/AvisoEscritura.h"

using namespace mdlVariables;

namespace {

// Height of a row of the parcel sheet: a line of text and the box's frame.
int AltoFilaFicha(const QWidget* marco) { return marco->fontMetrics().height() + 6; }
using ui::kTwipsPorPixel;

// Hint lines of the sheet's pages.
const QString kAvisoNegrita = QStringLiteral("Los datos en Negrita son necesarios para cumplimentar el cuaderno de explotación");
const QString kAvisoReferencia =
    QStringLiteral("Aquellas parcelas que sirvan de referencia para las demás se marcarán como ' X - Parcela de referencia '");

// Character code of a key as the key handlers of the sheet count it: 13 Enter, 27 Esc,
// 8 Backspace, else the typed character; 0 for keys without a character (Tab among them).
int CodigoTecla(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    // Tab moves to the next datum: no character of the datum, which a number box would refuse
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0;
    default: break;
    }
    const QString t = e->text();
    return t.size() == 1 ? t.at(0).unicode() : 0;
}

// Focus changes that count as leaving a control: another control of the window took it.
bool SalidaReal(const QFocusEvent* e)
{
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

// A datum of the parcel sheet as its box takes typing: by its entry type and caption. Installed
// on the box when the sheet is laid out.
ValorTecleado::Dato DatoParcela(const frmMain& f, int n)
{
    ValorTecleado::Dato d;
    if (n < 1 || n >= int(f.DatosParc.size()) || n >= int(f.lblDParc.size())) return d;
    d.rotulo = f.lblDParc[size_t(n)]->text().trimmed();
    d.entrada = ValorTecleado::EntradaDeTipo(f.DatosParc[size_t(n)].TipoEntradaParc, d.rotulo);
    return d;
}
}

// Routes the mouse, key and focus events of the sheet's boxes and of its choice list to the
// window's handlers. An engine failure inside a handler is shown with its own description.
class FiltroFichaParcela : public QObject {
public:
    explicit FiltroFichaParcela(frmMain* f) : QObject(f), f_(f) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        try {
            if (o == f_->lstPar) return Lista(e);
            const int n = Indice(o);
            if (n > 0) return Caja(n, e);
            // a click on a caption only closes the open choice list
            if (e->type() == QEvent::MouseButtonRelease && qobject_cast<QLabel*>(o)) {
                const auto& l = f_->lblDParc;
                for (int i = 1; i < int(l.size()); ++i)
                    if (l[i] == o) f_->lblDParc_Click(i);
            }
        } catch (const ErrorBD& err) {
            ui::MsgBox(err.descripcion);
            return true;
        }
        return false;
    }

private:
    int Indice(QObject* o) const
    {
        const auto& v = f_->txtDParc;
        for (int i = 1; i < int(v.size()); ++i)
            if (v[i] == o) return i;
        return 0;
    }

    bool Caja(int n, QEvent* e)
    {
        QLineEdit* caja = f_->txtDParc[n];
        switch (e->type()) {
        case QEvent::MouseButtonRelease: {
            const auto* me = static_cast<QMouseEvent*>(e);
            if (me->button() == Qt::LeftButton && caja->isEnabled() && caja->rect().contains(me->position().toPoint()))
                f_->txtDParc_Click(n);
            return false;
        }
        case QEvent::FocusOut:
            if (SalidaReal(static_cast<QFocusEvent*>(e))) f_->txtDParc_LostFocus(n);
            return false;
        case QEvent::KeyPress: {
            if (!caja->isEnabled()) return false;
            auto* ke = static_cast<QKeyEvent*>(e);
            const int shift = (ke->modifiers() & Qt::ShiftModifier ? 1 : 0) | (ke->modifiers() & Qt::ControlModifier ? 2 : 0) |
                              (ke->modifiers() & Qt::AltModifier ? 4 : 0);
            int codigo = 0;
            if (ke->key() == Qt::Key_Up) codigo = 38;
            else if (ke->key() == Qt::Key_Down) codigo = 40;
            else if (ke->key() == Qt::Key_Delete) codigo = 46;
            if (codigo != 0) {
                f_->txtDParc_KeyDown(n, codigo, shift);
                // the arrows only move between the data; Delete only asks before emptying the
                // datum: answered "No", the datum stays as it was (taken on by the box, it would
                // still lose the character after the caret)
                return true;
            }
            if (ke->modifiers() & Qt::ControlModifier) return false;
            const int original = CodigoTecla(ke);
            if (original == 0) return false;
            int k = original;
            f_->txtDParc_KeyPress(n, k);
            if (original == 13 || original == 27) return true;   // handled: the box does nothing more
            if (k == original) return false;
            if (k != 0 && !caja->isReadOnly()) caja->insert(QString(QChar(k)));
            return true;
        }
        default: return false;
        }
    }

    bool Lista(QEvent* e)
    {
        switch (e->type()) {
        case QEvent::KeyPress: {
            const int k = CodigoTecla(static_cast<QKeyEvent*>(e));
            if (k == 13 || k == 27) {
                f_->lstPar_KeyPress(k);
                return true;
            }
            return false;
        }
        case QEvent::FocusOut:
            if (SalidaReal(static_cast<QFocusEvent*>(e))) f_->lstPar_LostFocus();
            return false;
        default: return false;
        }
    }

    frmMain* f_;
};

// ---------------------------------------------------------------- model controls

// The model of each element of the sheet (element 0 of each array), the choice list, the
// page tabs and the copy and paste buttons; called once while the window's controls are built.
void frmMain::CreaPlantillaFichaParcela()
{
    QWidget* marco = fraDatos[1];
    // the sheet lays itself out: it no longer needs the room of the hand-placed sheets
    marco->setMinimumSize(0, 0);
    auto* filtro = new FiltroFichaParcela(this);
    filtroFicha_ = filtro;
    // one row of the sheet as high as a line of text: the caption, its box and its button
    // touch those of the next row without covering them
    const int alto = AltoFilaFicha(marco);

    auto* t = new QLineEdit(marco);
    t->setObjectName("txtDParc_0");
    ui::LimitaTecleo(t, 50);
    t->setEnabled(false);
    t->hide();
    txtDParc = {t};

    auto* l = new QLabel(marco);
    l->setObjectName("lblDParc_0");
    l->setFrameShape(QFrame::Box);
    l->setFrameShadow(QFrame::Plain);
    l->setAutoFillBackground(true);
    {
        QPalette p = l->palette();
        p.setColor(QPalette::Window, p.color(QPalette::Midlight));
        p.setColor(QPalette::WindowText, p.color(QPalette::Text));
        l->setPalette(p);
        QFont fuente = l->font();
        fuente.setBold(true);
        l->setFont(fuente);
    }
    l->hide();
    lblDParc = {l};

    auto* b = new QPushButton(marco);
    b->setObjectName("cmdAgenda_0");
    b->setToolTip("Agenda");
    mdlRecursos::PonDibujo(b, "AGENDA", "A");
    b->hide();
    cmdAgenda = {b};

    // the choice list opens over the rows, at the box it fills (see ListaDatoParcela)
    lstPar = new QListWidget(marco);
    lstPar->setObjectName("lstPar");
    {
        QPalette p = lstPar->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Midlight));
        lstPar->setPalette(p);
        QFont fuente = lstPar->font();
        fuente.setBold(true);
        lstPar->setFont(fuente);
    }
    lstPar->resize(lstPar->width(), QFontMetrics(lstPar->font()).height() * 8);
    lstPar->hide();
    lstPar->installEventFilter(filtro);
    connect(lstPar, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
        try {
            lstPar_DblClick();
        } catch (const ErrorBD& e) {
            ui::MsgBox(e.descripcion);
        }
    });

    TabStrip1 = ui::Nombrado<QTabBar>("TabStrip1");
    TabStrip1->setExpanding(false);
    // every page's tab shows whole: no scroll arrows
    TabStrip1->setUsesScrollButtons(false);
    TabStrip1->setElideMode(Qt::ElideNone);
    TabStrip1->addTab(QStringLiteral("Identificación"));
    TabStrip1->addTab(QStringLiteral("Agronómicos"));
    TabStrip1->hide();
    // a click runs the page handler even on the page shown (it rewrites the hint line)
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int i) {
        if (i < 0) return;
        {
            const QSignalBlocker bloqueo(TabStrip1);
            TabStrip1->setCurrentIndex(i);
        }
        TabStrip1_Click();
    });
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int) { TabStrip1_Click(); });

    const char* textos[2] = {"Copiar ficha parcela", "Pegar ficha parcela"};
    const char* rotulos[2] = {"C", "P"};
    cmdFParcCP.clear();
    for (int i = 0; i < 2; ++i) {
        auto* c = ui::Nombrado<QPushButton>(QString("cmdFParcCP_%1").arg(i), QString::fromUtf8(rotulos[i]));
        c->setFixedSize(alto + 2, alto + 2);
        c->setToolTip(QString::fromUtf8(textos[i]));
        connect(c, &QPushButton::clicked, this, [this, i]() { cmdFParcCP_Click(i); });
        // the buttons run the edit menu's copy and paste of the sheet and follow their state
        // (linked when the menus are built)
        c->setEnabled(false);
        cmdFParcCP.push_back(c);
    }

    // the page tabs with the new-campaign buttons (added with their commands), then the copy
    // and paste buttons, the regulations picture, the operators button and the crop's help
    fraHlpPI->setFixedSize(alto + 2, alto + 2);
    cmdHLPCultivo->setFixedSize(2 * alto, 2 * alto - 4);
    fraBoton->setFixedSize(cmdHLPCultivo->size());
    auto* fila = new QHBoxLayout;
    fila->setObjectName("filaFichaParcela");
    fila->addWidget(TabStrip1, 0, Qt::AlignBottom);
    fila->addStretch();
    fila->addWidget(cmdFParcCP[0], 0, Qt::AlignBottom);
    fila->addWidget(cmdFParcCP[1], 0, Qt::AlignBottom);
    fila->addWidget(fraHlpPI, 0, Qt::AlignBottom);
    cmdGestOPI->setFixedWidth(cmdGestOPI->fontMetrics().horizontalAdvance(cmdGestOPI->text()) + 16);
    fila->addWidget(cmdGestOPI, 0, Qt::AlignBottom);
    auto* ayuda = new QGridLayout;
    ayuda->addWidget(cmdHLPCultivo, 0, 0);
    ayuda->addWidget(fraBoton, 0, 0);
    fila->addLayout(ayuda);

    auto* filas = new QGridLayout;
    filas->setObjectName("rejillaFichaParcela");
    filas->setSpacing(0);
    filas->setColumnStretch(1, 1);

    auto* pie = new QHBoxLayout;
    pie->addWidget(lblAviso, 1);
    pie->addWidget(lblHa);

    auto* capa = new QVBoxLayout(marco);
    capa->setContentsMargins(8, 0, 8, 4);
    capa->setSpacing(2);
    capa->addWidget(lblParcRefHlp);
    capa->addLayout(fila);
    capa->addLayout(filas);
    capa->addStretch(1);
    capa->addLayout(pie);
}

// ---------------------------------------------------------------- layout

int frmMain::CreaFichaParcela()
{
    QWidget* marco = fraDatos[1];
    auto* filas = marco->findChild<QGridLayout*>("rejillaFichaParcela");
    const int alto = AltoFilaFicha(marco);

    Recordset rs = gBDAux().AbreStatic("SELECT * FROM X_PARCELAS ORDER BY PAGINA, NORDEN");
    int N = 0;
    if (!rs.Eof()) {
        rs.MoveLast();
        N = int(rs.RecordCount());
        rs.MoveFirst();
    }
    gNumDatosParcela = N;
    // roles a definition may name; another crop opened before in this run must not leave its own
    gNumDatoUHC = 0;
    gNumDatoParcAnalisis = {0, 0, 0};
    gDatoEstacion.clear();
    DatoEstacion = 0;
    DatosParc.assign(N + 1, DatoParc{});
    int contadorPagina[5] = {0, 0, 0, 0, 0};

    // every datum gets its caption and box (hidden, uncaptioned, read-only) before its row
    // configures them, so that the arrays have no gaps whatever the definitions hold
    const QFont fuenteModelo = lblDParc[0]->font();
    for (int n = 1; n <= N; ++n) {
        auto* l = new QLabel(marco);
        l->setObjectName(QString("lblDParc_%1").arg(n));
        l->setFrameShape(lblDParc[0]->frameShape());
        l->setFrameShadow(lblDParc[0]->frameShadow());
        l->setAutoFillBackground(true);
        l->setPalette(lblDParc[0]->palette());
        l->setFont(fuenteModelo);
        l->setFixedHeight(alto);
        l->hide();
        l->installEventFilter(filtroFicha_);
        lblDParc.push_back(l);

        auto* t = new QLineEdit(marco);
        t->setObjectName(QString("txtDParc_%1").arg(n));
        ui::LimitaTecleo(t, ui::LimiteTecleo(txtDParc[0]));
        t->setFixedHeight(alto);
        t->setEnabled(false);
        t->setReadOnly(true);
        t->hide();
        t->installEventFilter(filtroFicha_);
        txtDParc.push_back(t);
        DatosParc[n].CampoDatoParc = "DATO" + QString::number(n);
    }
    cmdAgenda.resize(N + 1, nullptr);

    // row r of a page (from 1): the rows of every page share the grid, one page shows at a time
    auto fila = [](int orden) { return std::max(orden, 1) - 1; };
    auto creaBoton = [&](int n, int orden) {
        if (!cmdAgenda[n]) {
            auto* b = new QPushButton(marco);
            b->setObjectName(QString("cmdAgenda_%1").arg(n));
            b->setIcon(cmdAgenda[0]->icon());
            b->setText(cmdAgenda[0]->text());
            b->setToolTip(cmdAgenda[0]->toolTip());
            // the datum buttons open the agenda, the notebook, the reference parcel and the
            // UHC enclosures, which belong to other windows: they stay inactive here
            b->setEnabled(false);
            b->hide();
            b->setFixedSize(alto + 2, alto);
            cmdAgenda[n] = b;
        }
        if (filas) filas->addWidget(cmdAgenda[n], fila(orden), 2);
        return cmdAgenda[n];
    };
    auto ponImagen = [](QPushButton* b, const QString& recurso, const QString& texto, const QString& ayuda) {
        mdlRecursos::PonDibujo(b, recurso, texto);
        b->setToolTip(ayuda);
    };

    for (; !rs.Eof(); rs.MoveNext()) {
        const QString codDato = mdlValores::Nz(rs.Valor("CODDATO"));
        const int n = int(mdlValores::Val(codDato.right(2)));
        if (n < 1 || n > N)
            throw ErrorBD(9, "Subíndice fuera del intervalo: dato " + codDato + " de la ficha de parcela");
        const int pagina = int(mdlValores::NzNum(rs.Valor("PAGINA")));
        const int orden = int(mdlValores::NzNum(rs.Valor("NORDEN")));
        const int agenda = int(mdlValores::NzNum(rs.Valor("CAMPOAGENDA")));
        const int tipo = int(mdlValores::NzNum(rs.Valor("TIPOENTRADA")));
        DatosParc[n].PaginaDatoParc = pagina;
        QLabel* l = lblDParc[n];
        QLineEdit* t = txtDParc[n];
        if (agenda == 22) gNumDatoOperador = n;
        if (pagina <= 0) continue;   // read and saved with the row, never shown
        if (pagina == 2) TabStrip1->show();
        if (pagina == 3 && TabStrip1->count() < 3) {
            TabStrip1->addTab(QStringLiteral("Cultivo"));
            TabStrip1->addTab(gModoATRIA == "ATRIA" ? QStringLiteral("Decaimiento") : QStringLiteral("P. Asociadas"));
        }
        int& contador = contadorPagina[qBound(0, pagina, 4)];
        ++contador;
        DatosParc[n].OrdenTabParc = pagina * 20 + contador;

        l->setText(" " + mdlValores::Nz(rs.Valor("DescDato")));
        if (filas) {
            filas->addWidget(l, fila(orden), 0);
            filas->addWidget(t, fila(orden), 1);
        }
        const QVariant abierta = rs.Valor("LISTAABIERTA");
        DatosParc[n].ListaAbiertaParc = !abierta.isNull() && mdlValores::NzNum(abierta) != 0;
        DatosParc[n].TipoEntradaParc = tipo;

        if (agenda > 0 || n == gNumDatoCuaderno || tipo == 14) {
            if (agenda > 0) DatosParc[n].AgendaDatoParc = agenda;
            QPushButton* b = creaBoton(n, orden);
            if (n == gNumDatoCuaderno) ponImagen(b, "CUADERNO", "C", "Cuaderno");
            if (tipo == 14) ponImagen(b, "0_LUPA", "?", "Ver parcela referencia");
            if (pagina == 1) b->show();
        }
        const QVariant cuaderno = rs.Valor("CAMPOCUADERNO");
        if (!cuaderno.isNull()) {
            const int estilo = int(mdlValores::NzNum(cuaderno));
            if (estilo == 1 || estilo == 0) {
                QFont fuente = l->font();
                fuente.setBold(estilo == 1);
                l->setFont(fuente);
            } else if (estilo == -1) {
                QPalette p = l->palette();
                // greyed, yet dark enough to read on the caption's ground
                p.setColor(QPalette::WindowText, ui::ColorLegible(QColor(192, 192, 192), p.color(QPalette::Window)));
                l->setPalette(p);
            }
        }
        if (pagina == 1) {
            l->show();
            t->show();
        }
        if (tipo == 6) {
            gDatoEstacion = "DATO" + QString::number(n);
            DatoEstacion = n;
        }
        if (tipo >= 1 && tipo <= 4) {
            t->setReadOnly(false);
            t->setCursor(Qt::IBeamCursor);
        } else {
            t->setReadOnly(true);
            t->setCursor(Qt::PointingHandCursor);
        }
        if (n == gNumDatoComarca) {
            DatosParc[n].TipoEntradaParc = 0;
            t->setReadOnly(true);
            t->setEnabled(false);
            t->setCursor(Qt::ForbiddenCursor);
        }
        // the datum's description, installed once its type and caption are known: its keys,
        // pastes and the save read it
        ValorTecleado::Instala(t, DatoParcela(*this, n));
        // a key refused is told when the box is left, so that the keys typed after it are not lost
        ValorTecleado::AvisaAlSalir(t);
        // a free text takes no quotes, typed or pasted
        ui::FiltraEntrada(t, DatosParc[n].TipoEntradaParc == 1 ? std::function<void(int&)>(ui::SinComillas) : nullptr);
        const QVariant maximo = rs.Valor("MAXCARACTER");
        // the limits bind what is typed; a longer stored text is shown and saved whole
        int limite = ui::LimiteTecleo(t);
        if (!maximo.isNull() && mdlValores::NzNum(maximo) > 0) limite = int(mdlValores::NzNum(maximo));
        if (n == 1) limite = 20;
        // and never beyond the width of the datum's column in this database
        // a paste that does not fit names the box by the datum's caption
        ui::LimitaTecleoCampo(t, BDDatos, QStringLiteral("D_PARCELAS"), "DATO" + QString::number(n), limite,
                              l->text().trimmed());

        const QVariant idDato = rs.Valor("IDDATO");
        if (!idDato.isNull()) {
            const int id = int(mdlValores::NzNum(idDato));
            if (id >= 451 && id <= 453) gNumDatoParcAnalisis[id - 451] = n;
            if (id == 110) {
                gNumDatoUHC = n;
                QPushButton* b = creaBoton(n, orden);
                ponImagen(b, "0_LUPA", "?", "Lista recintos SIGPAC de la UHC");
                b->show();
            }
        }
    }
    rs.Close();

    // the Tab key follows the sheet's own order (page, then row)
    std::vector<int> orden;
    for (int n = 1; n <= N; ++n)
        if (DatosParc[n].OrdenTabParc > 0) orden.push_back(n);
    std::stable_sort(orden.begin(), orden.end(),
                     [this](int a, int b) { return DatosParc[a].OrdenTabParc < DatosParc[b].OrdenTabParc; });
    for (size_t i = 1; i < orden.size(); ++i) QWidget::setTabOrder(txtDParc[orden[i - 1]], txtDParc[orden[i]]);
    lstPar->raise();
    return N;
}

void frmMain::TabStrip1_Click()
{
    const int p = TabStrip1->currentIndex() + 1;
    lblParcRefHlp->setText(p == 4 ? kAvisoReferencia : kAvisoNegrita);
    if (p == PaginaActual) return;
    lstPar->hide();
    const int N = NumDatos[1];
    for (int i = 1; i <= N && i < int(txtDParc.size()); ++i) {
        const int pagina = i < int(DatosParc.size()) ? DatosParc[i].PaginaDatoParc : 0;
        QPushButton* boton = i < int(cmdAgenda.size()) ? cmdAgenda[i] : nullptr;
        if (pagina == p) {
            lblDParc[i]->show();
            txtDParc[i]->show();
            if (boton) boton->show();
        } else if (pagina == PaginaActual) {
            lblDParc[i]->hide();
            txtDParc[i]->hide();
            if (boton) boton->hide();
        }
    }
    PaginaActual = p;
    if (EstadoBD == 1) {
        for (int i = 1; i <= N && i < int(txtDParc.size()); ++i) {
            if (!txtDParc[i]->isHidden()) {
                txtDParc[i]->setFocus();
                DatoActual = i;
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- load and save

void frmMain::LeeFichaParcela(const QString& codProvincia, const QString& codTermino, int anio,
                              const QString& codParcela)
{
    const int N = qMin(gNumDatosParcela, int(txtDParc.size()) - 1);
    try {
        RecDParc.Close();
        RecDParc = BDDatos.AbreDynamic("SELECT * FROM D_PARCELAS" +
                                       mdlCampania::WhereParcelaAnio(codProvincia, codTermino, anio, codParcela));
        if (RecDParc.Eof()) {
            // no row for these keys: an empty sheet rather than the data of the parcel shown before
            for (int n = 1; n <= N; ++n) ui::MuestraGuardado(txtDParc[n]);
            return;
        }
        if (gCultivo == "Arroz") {
            RecDParc.Edit();
            RecDParc["DATO16"] = mdlFunciones::FechaUltimoLABORE2(BDDatos, codProvincia, codTermino, codParcela);
            RecDParc.Update();
        }
        MuestraFichaParcela();
    } catch (const ErrorBD&) {
        // the sheet keeps what it could show
        if (RecDParc.Abierto()) {
            SinErrorBD([&] { RecDParc.CancelUpdate(); });
        }
    }
}

void frmMain::MuestraFichaParcela()
{
    const int N = qMin(gNumDatosParcela, int(txtDParc.size()) - 1);
    for (int n = 1; n <= N; ++n) {
        const QVariant v = RecDParc.Valor(DatosParc[n].CampoDatoParc);
        ui::MuestraGuardado(txtDParc[n], v.isNull() ? QString() : mdlValores::CStr(v));
        txtDParc[n]->setCursorPosition(0);
    }
}

bool frmMain::GuardaFichaParcela()
{
    if (!RecDParc.Abierto() || RecDParc.Eof()) return RehusaFichaParcelaSinFila();
    const int N = qMin(gNumDatosParcela, int(txtDParc.size()) - 1);
    // a number, date or year typed (or pasted) into its datum is stored only when it reads as
    // one (a value stored before is left as it is); otherwise the user is told, on the datum's page
    for (int n = 1; n <= N; ++n) {
        std::optional<QString> guardado;
        SinErrorBD([&] { guardado = mdlValores::CStr(RecDParc.Valor(DatosParc[n].CampoDatoParc)); });
        const bool legible = ValorTecleado::CompruebaCaja(txtDParc[n], guardado, [&] {
            const int pagina = DatosParc[n].PaginaDatoParc;
            if (pagina >= 1 && pagina <= TabStrip1->count()) TabStrip1->setCurrentIndex(pagina - 1);
        });
        if (!legible) return false;
    }
    // the data stored before: a sampling datum derived from one that changes follows it
    std::vector<QString> antes(size_t(N) + 1);
    for (int n = 1; n <= N; ++n)
        SinErrorBD([&] { antes[size_t(n)] = mdlValores::CStr(RecDParc.Valor(DatosParc[n].CampoDatoParc)); });
    return EscribeFicha(1, [&] {
        try {
            RecDParc.Edit();
            for (int n = 1; n <= N; ++n) {
                const QString texto = txtDParc[n]->text().trimmed();
                if (!texto.isEmpty()) {
                    RecDParc[DatosParc[n].CampoDatoParc] = texto;
                } else if (n == 1) {
                    txtDParc[1]->setText(NomParcela);
                    RecDParc["DATO1"] = NomParcela.isEmpty() ? QVariant() : QVariant(NomParcela);
                } else {
                    RecDParc[DatosParc[n].CampoDatoParc] = QVariant();
                }
            }
            RecDParc.Update();
        } catch (const ErrorBD&) {
            // the row stays as stored and the boxes keep what was typed
            SinErrorBD([&] { RecDParc.CancelUpdate(); });   // no edit may be pending: nothing to undo
            throw;
        }
        for (int n = 1; n <= N; ++n) {
            const QString campo = DatosParc[n].CampoDatoParc;
            const QString ahora = mdlValores::CStr(RecDParc.Valor(campo));
            if (ahora == antes[size_t(n)] || !campo.startsWith(QLatin1String("DATO"))) continue;
            mdlMuestreos::RecalculaDerivadosDeParcela(BDDatos, CodProvincia, CodTermino, Anio, CodParcela,
                                                      campo.mid(4).toInt(), ahora);
        }
    });
}

// ---------------------------------------------------------------- keys and focus

// The parcel shown takes a new identification: its item of the parcel list, its own tree node
// (whichever node is highlighted) and the parcel-campaigns remembered for going back.
void frmMain::NombraParcelaMostrada(const QString& nombre)
{
    NomParcela = nombre;
    const QString texto = mdlLeeCombos::TextoParcela(CodParcela, nombre);
    const int i = cmbParcelas->currentIndex();
    if (i >= 0) cmbParcelas->setItemText(i, texto);
    TxtParcela = texto;
    if (QTreeWidgetItem* nodo = mdlLeeCombos::BuscaNodo(trvParcelas, "k" + CodigoPT)) nodo->setText(0, texto);
    for (std::array<QString, 5>* p : {&ParcelaMostrada, &ParcelaAnterior})
        if (EsParcelaMostrada(*p)) (*p)[2] = nombre;
}

void frmMain::txtDParc_LostFocus(int Index)
{
    if (Index != 1 || txtDParc.size() < 2) return;
    static bool enCurso = false;
    if (enCurso) return;
    enCurso = true;
    QLineEdit* caja = txtDParc[1];
    const QString texto = caja->text().trimmed();
    caja->setText(texto);
    if (!texto.isEmpty()) {
        NombraParcelaMostrada(texto);
    } else {
        ui::MsgBox(mdlStdModulo::LeeLiteral("MAINMSG03"), ui::vbInformation);
        GuardaFichaParcela();   // a failure is shown there; the sheet stays unlocked
        if (caja->isEnabled() && caja->isVisible()) caja->setFocus();
    }
    enCurso = false;
}

void frmMain::txtDParc_KeyPress(int Index, int& KeyAscii)
{
    if (Index < 1 || Index >= int(DatosParc.size())) return;
    const int tipo = DatosParc[Index].TipoEntradaParc;
    ValorTecleado::FiltraTecla(ValorTecleado::DatoDe(txtDParc[Index]), txtDParc[Index], KeyAscii);
    if (KeyAscii == 13) {
        if (tipo != 0 && tipo <= 4)
            txtDParc_KeyDown(Index, 40, 0);
        else
            txtDParc_Click(Index);
    }
}

void frmMain::txtDParc_KeyDown(int Index, int KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (Index < 1 || Index >= int(txtDParc.size())) return;
    if (KeyCode == 38 || KeyCode == 40) {
        const int buscada = DatosParc[Index].OrdenTabParc + (KeyCode == 38 ? -1 : 1);
        for (int i = 1; i < int(txtDParc.size()); ++i) {
            if (!txtDParc[i]->isHidden() && DatosParc[i].OrdenTabParc == buscada) {
                txtDParc[i]->setFocus();
                DatoActual = i;
                return;
            }
        }
    } else if (KeyCode == 46) {
        if (Index == gNumDatoComarca) return;
        if (gCultivo == "Remolacha" && DatosParc[Index].TipoEntradaParc == 16) {
            txtDParc_Click(Index);
            return;
        }
        if (ui::MsgBox(QStringLiteral("¿Borrar dato seleccionado?"), ui::vbQuestion | ui::vbYesNo) == ui::vbYes)
            txtDParc[Index]->clear();
    }
}

void frmMain::lstPar_KeyPress(int KeyAscii)
{
    if (KeyAscii == 13) {
        const int dato = DatoActual;
        lstPar_DblClick();
        if (dato >= 1 && dato < int(txtDParc.size())) txtDParc_KeyDown(dato, 40, 0);
    } else if (KeyAscii == 27) {
        OcultaListas();
    }
}

void frmMain::lstPar_LostFocus() { OcultaListas(); }

void frmMain::OcultaListaParcela()
{
    if (!lstPar || lstPar->isHidden()) return;
    lstPar->hide();
    if (DatoActual >= 1 && DatoActual < int(txtDParc.size())) {
        QLineEdit* caja = txtDParc[DatoActual];
        if (caja->isEnabled() && !caja->isHidden()) caja->setFocus();
    }
}

void frmMain::cmdFParcCP_Click(int Index)
{
    // copying and pasting the sheet are the parcel tools of the edit menu
    if (Index >= 0 && Index < int(mnuFParcCP.size()) && mnuFParcCP[Index]->isEnabled()) mnuFParcCP[Index]->trigger();
}

// ---------------------------------------------------------------- year prompt

QString frmMain::EntraAnioDato(const QString& titulo, QString& defecto)
{
    QString resultado = defecto;
    for (;;) {
        const QString respuesta =
            ui::InputBox(QStringLiteral("Teclear las 4 cifras del año ") + "y haga click en aceptar", titulo, defecto)
                .trimmed();
        if (respuesta.isEmpty()) break;
        if (respuesta.size() == 4) {
            bool cifras = true;
            for (const QChar c : respuesta)
                if (!c.isDigit()) cifras = false;
            if (cifras) {
                if (respuesta > QLatin1String("1850") && respuesta < QLatin1String("3000")) {
                    resultado = respuesta;
                    break;
                }
                ui::MsgBox(QStringLiteral("Año no válido"), ui::vbInformation);
            } else {
                ui::MsgBox(QStringLiteral("Fecha no válida"), ui::vbInformation);
            }
        } else {
            ui::MsgBox(QStringLiteral("Teclear las 4 cifras del año "), ui::vbInformation);
        }
    }
    cmdDummy->setFocus();
    return resultado;
}
