// Printed sampling record cards: the print band of the exchange window, the period of the
// cards, the preview and print runs, and the values written into the cards.
#include <QApplication>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QGridLayout>
#include <QVBoxLayout>

#include "core/ui/CajaFecha.h"
#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/ValorTecleado.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/mdl_Fechas.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/print/mdlStdModuloImpresion.h"
#include "core/ui/Controles.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "exchange/window/frmExpImp.h"

using namespace mdlVariables;

namespace {

// Day and month without the year: FechaPeriodo holds its texts in this form, and the year goes to
// DiaJes as a separate argument.
QString DiaMes(const QDate& d) { return mdl_Fechas::FormatoDiaMes(d.day(), d.month()); }

// A "dd/mm/yyyy" text as a date of the pickers (invalid when it is not a date).
QDate Fecha(const QString& texto) { return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")); }

}  // namespace

// Builds the band inside fraModo[1], which must already exist, and the preview page with its strip
// as children of the window. Both are made before CargaImpresion scales the page and fills the
// period. Starting values of the controls are set before their signals are connected, so building
// runs none of the handlers.
void frmExpImp::CreaBandaImpresion()
{
    using namespace ui;
    QGroupBox* b = fraModo[1];
    // The pairs of the period are indexed 1 for the start and 2 for the end, the same numbers that
    // periodo_ hands to CompruebaFechaPeriodo.
    for (int i = 1; i <= 2; ++i) {
        DTP1[size_t(i)] = Nombrado<ui::CajaFecha>(QStringLiteral("DTP1_%1").arg(i));
        DTP1[size_t(i)]->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        DTP1[size_t(i)]->setCalendarPopup(true);
    }
    // an end before the start is refused: the box shows the date in force again, whole
    periodo_ = new ui::PeriodoDeFechas(
        DTP1[1], DTP1[2],
        [] { ui::MsgBox(mdlStdModulo::LeeLiteral(QStringLiteral("FECHAERR01")), ui::vbInformation); },
        [this](int i) {
            // Both runs let events in between columns, so a date box can change halfway. The guard
            // keeps FechaPeriodo and DiaJesPeriodo still meanwhile; ImprimeColumnaParcela reads
            // the days again for each plot, and without it one card could mix two periods.
            if (!imprimiendo_) CompruebaFechaPeriodo(i);
        },
        this);
    cmdCampania = Nombrado<QPushButton>(QStringLiteral("cmdCampania"), QStringLiteral("Seleccionar campaña por defecto"));
    optUltima = Nombrado<QRadioButton>(QStringLiteral("optUltima"), QStringLiteral("Última fecha del periodo* para cada parcela"));
    optTodas = Nombrado<QRadioButton>(QStringLiteral("optTodas"), QStringLiteral("Periodo* completo para cada parcela"));
    // Checked before the toggled handler is connected further down, because that handler uses
    // pctImp, which is not created yet at this point.
    optUltima->setChecked(true);
    cdmPreview = Nombrado<QPushButton>(QStringLiteral("cdmPreview"), QStringLiteral("Vista Previa"));
    cmdImprimir = Nombrado<QPushButton>(QStringLiteral("cmdImprimir"), QStringLiteral("Imprimir"));
    prgFichas = Nombrado<QProgressBar>(QStringLiteral("prgFichas"));
    prgFichas->setFormat(QStringLiteral("%v de %m"));
    prgFichas->hide();
    cmdDetener = Nombrado<QPushButton>(QStringLiteral("cmdDetener"), QStringLiteral("Detener"));
    cmdDetener->hide();
    // the period on the left, the commands and the progress on the right
    auto* banda = new QGridLayout(b);
    banda->addWidget(Nombrado<QLabel>(QStringLiteral("lblDesde"), QStringLiteral("Periodo* desde Fecha:")), 0, 0);
    banda->addWidget(DTP1[1], 0, 1);
    banda->addWidget(Nombrado<QLabel>(QStringLiteral("lblHasta"), QStringLiteral("hasta Fecha:")), 0, 2);
    banda->addWidget(DTP1[2], 0, 3);
    banda->addWidget(cmdCampania, 0, 5, 1, 2);
    banda->addWidget(optUltima, 1, 0, 1, 4);
    banda->addWidget(cdmPreview, 1, 5);
    banda->addWidget(cmdImprimir, 1, 6);
    banda->addWidget(optTodas, 2, 0, 1, 4);
    banda->addWidget(prgFichas, 2, 5, 1, 2);
    banda->addWidget(cmdDetener, 2, 7);
    banda->addWidget(Nombrado<QLabel>(QStringLiteral("lblAsterisco"), QStringLiteral("* Semanas de siete días desde la fecha inicial")),
                     3, 0, 1, 4);
    // Column 4 holds no control and serves as the gap between period and commands; column 8, also
    // empty, takes the spare width so that the others keep together on the left.
    banda->setColumnMinimumWidth(4, Px(300));
    banda->setColumnStretch(8, 1);
    connect(cmdCampania, &QPushButton::clicked, this, [this] { cmdCampania_Click(); });
    connect(cdmPreview, &QPushButton::clicked, this, [this] { cdmPreview_Click(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
    // The click just raises a flag. The runs look at it between plots or weeks, after
    // processEvents has delivered the click, so the column being printed is finished first.
    connect(cmdDetener, &QPushButton::clicked, this, [this] { detener_ = true; });
    // the preview page shows cards of one kind: choosing the other kind closes it
    for (QRadioButton* o : {optUltima, optTodas})
        connect(o, &QRadioButton::toggled, this, [this](bool marcada) {
            // Changing the choice fires toggled on both buttons, one going off and one going on;
            // testing marcada makes the page close once.
            if (marcada && !pctImp->isHidden()) cmdCerrar_Click();
        });

    // the preview page over the window, with its three text boxes and its side strip
    pctImp = new VistaPrevia(this);
    pctImp->setObjectName(QStringLiteral("pctImp"));
    pctImp->hide();
    // The boxes are children of pctImp, so they show, hide and move together with the page.
    auto caja = [this](const QString& nombre) {
        auto* t = new QLineEdit(pctImp);
        t->setObjectName(nombre);
        t->setFrame(false);
        return t;
    };
    txtNombre = caja(QStringLiteral("txtNombre"));
    txtEntidad = caja(QStringLiteral("txtEntidad"));
    txtObserv = caja(QStringLiteral("txtObserv"));
    // the strip of the preview's controls, laid over its right edge while it shows
    fraCtrlPrev = new QFrame(this);
    fraCtrlPrev->setObjectName(QStringLiteral("fraCtrlPrev"));
    fraCtrlPrev->setFixedWidth(Px(900));
    fraCtrlPrev->setFrameShape(QFrame::StyledPanel);
    fraCtrlPrev->setAutoFillBackground(true);
    fraCtrlPrev->hide();
    cmdCerrar = Nombrado<QPushButton>(QStringLiteral("cmdCerrar"), QStringLiteral("X"));
    cmdCerrar->setToolTip(QStringLiteral("Cerrar la vista previa"));
    UpDown1 = Nombrado<QSpinBox>(QStringLiteral("UpDown1"));
    UpDown1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* tira = new QVBoxLayout(fraCtrlPrev);
    tira->addWidget(cmdCerrar);
    tira->addWidget(UpDown1, 1);
    // 1 stands for the upper part of the card and 0 for the lower, so the up arrow goes up the
    // page.
    UpDown1->setRange(0, 1);
    UpDown1->setValue(1);
    UpDown1->setToolTip(QStringLiteral("Parte superior o inferior de la ficha"));
    ValorTecleado::InstalaEnContador(UpDown1, UpDown1->toolTip());
    connect(UpDown1, &QSpinBox::valueChanged, this, [this] { UpDown1_Change(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { cmdCerrar_Click(); });
}

// Needs the controls of CreaBandaImpresion. The page is scaled before the text boxes are placed,
// since their positions in millimetres are turned into pixels with its factors. The title suffix
// is appended to whatever title is there, so a second call would append it again.
void frmExpImp::CargaImpresion()
{
    pctImp->move(0, 0);   // the page preview is drawn from the window's top left corner
    QApplication::processEvents();
    fraExpotar->setTitle(fraExpotar->title() + QStringLiteral(" a Imprimir"));
    IniciaPeriodoSemana();
    Form_Resize();
    mdlStdModulo::EscalaImpresion(*pctImp);
    // The factors are copied right after the page is scaled, because gFactorX and gFactorY are
    // shared and the printer is scaled at the end of this method.
    FactorPreviewX = gFactorX;
    FactorPreviewY = gFactorY;
    // the text boxes lie where their texts are printed on the card
    pctImp->FijaFuente(QStringLiteral("Arial"), 10);
    const auto coloca = [this](QLineEdit* t, const QString& rotulo, float yMM) {
        // The caption starts 4 mm from the left and the box begins where it ends. With a factor of
        // 4 pixels per mm and a caption 150 pixels wide, (4 + 37.5) * 4 gives x = 166.
        const int x = int((4.0 + pctImp->TextWidth(rotulo) / FactorPreviewX) * FactorPreviewX);
        t->setGeometry(x, int(yMM * FactorPreviewY), int(120 * FactorPreviewX), int(4.5 * FactorPreviewY));
        QFont f(Superficie::FamiliaInstalada(QStringLiteral("Arial")));
        f.setPointSizeF(10);
        t->setFont(f);
    };
    coloca(txtNombre, QStringLiteral("TECNICO OBSERVADOR: "), 19);
    coloca(txtEntidad, QStringLiteral("ENTIDAD:  "), 24);
    coloca(txtObserv, QStringLiteral("Observaciones: "), 275);
    txtObserv->setVisible(gCultivo != QLatin1String("Melocoton"));
    fraModo[1]->show();
    setWindowTitle(QStringLiteral("Ulvera: Fichas muestreos"));
    if (HayImpresoras(false)) mdlStdModulo::EscalaImpresion(Impresoras::Printer());
}

// ---------------------------------------------------------------- period

void frmExpImp::IniciaPeriodoSemana()
{
    // gFechaIniCamp carries day and month, so "01/09" with the year 2023 becomes "01/09/2023".
    // Adding 6 days gives a week of seven, both ends included: 01/09 to 07/09. When the text is no
    // date the boxes keep what they show.
    const QDate inicio = Fecha(gFechaIniCamp + QStringLiteral("/") + QString::number(AnioFechas));
    if (inicio.isValid()) periodo_->Pon(inicio, inicio.addDays(6));
    for (int i = 1; i <= 2; ++i) {
        // Read back from the boxes and not from inicio, so that the kept period matches what is on
        // screen even when the start was not valid.
        FechaPeriodo[size_t(i)] = DiaMes(DTP1[size_t(i)]->date());
        DiaJesPeriodo[size_t(i)] = mdlCampania::DiaJes(FechaPeriodo[size_t(i)], AnioCampania);
    }
}

// Keeps one end of the period as its picker shows it (the pickers never hold an end before the
// start: the period's boxes refuse it).
void frmExpImp::CompruebaFechaPeriodo(int indice)
{
    const QDate d = DTP1[size_t(indice)]->date();
    // Text and day number are renewed together: the weekly card prints the text in its heading,
    // while the queries use the day number.
    FechaPeriodo[size_t(indice)] = DiaMes(d);
    DiaJesPeriodo[size_t(indice)] = mdlCampania::DiaJes(FechaPeriodo[size_t(indice)], d.year());
}

void frmExpImp::cmdCampania_Click()
{
    cmdDummy->setFocus();
    // Widens the period to the whole campaign, from its first day to the end date given by
    // FechaFinCampania. Both ends go in through one call, so the start is not checked against the
    // old end.
    periodo_->Pon(Fecha(gFechaIniCamp + QStringLiteral("/") + QString::number(AnioFechas)),
                  Fecha(mdlCampania::FechaFinCampania(AnioFechas)));
    // Both ends are taken over explicitly, so the kept period follows the boxes without relying on
    // the callback of periodo_.
    CompruebaFechaPeriodo(2);
    CompruebaFechaPeriodo(1);
}

// ---------------------------------------------------------------- preview and print

void frmExpImp::cdmPreview_Click()
{
    cmdDummy->setFocus();
    if (lstSelecc->count() == 0) {
        QPalette p = lblSeleccionadas->palette();
        // The palette is saved first, so the red background marks the label while the message is
        // up and the former colour comes back afterwards.
        const QPalette antes = p;
        p.setColor(QPalette::Window, QColor(255, 0, 0));
        lblSeleccionadas->setPalette(p);
        ui::MsgBox(QStringLiteral("No hay parcelas seleccionadas"), ui::vbExclamation);
        lblSeleccionadas->setPalette(antes);
        return;
    }
    // The preview of the full period shows the card of one plot, the current row. With several
    // plots and no row chosen there is nothing to decide by, so it asks for a choice and closes a
    // preview left open. A single plot needs no choice: its row is selected below.
    if (optTodas->isChecked() && colSelecc.size() > 1 && lstSelecc->currentRow() < 0) {
        ui::MsgBox(mdlStdModulo::LeeLiteral(QStringLiteral("PARCSEL01")), ui::vbExclamation);
        cmdCerrar_Click();
        return;
    }
    pctImp->show();
    // Raised in this order, page first and strip second, so that the strip ends up above the page
    // and its close button can be reached.
    pctImp->raise();
    fraCtrlPrev->show();
    fraCtrlPrev->raise();
    Grosor = 1;
    DestinoFicha = pctImp;
    {
        // The inner block ends the life of this object before the focus goes to the text box, so
        // the wait covers just the drawing.
        ui::PunteroEspera espera;
        if (optTodas->isChecked()) {
            if (colSelecc.size() == 1 && lstSelecc->currentRow() < 0) lstSelecc->setCurrentRow(0);
            ImprimeFichasParcela(*pctImp, false);
        } else {
            ImprimeFichasSemana(*pctImp, false);
        }
    }
    txtNombre->setFocus();
}

void frmExpImp::cmdImprimir_Click()
{
    cmdDummy->setFocus();
    if (!HayImpresoras(true)) return;
    int orientacion = 1;
    if (!Impresoras::DialogoImpresora(orientacion)) return;
    QApplication::processEvents();
    ui::PunteroEspera espera;
    // Nothing has been opened on the printer yet, so an empty list leaves without producing a
    // document.
    if (lstSelecc->count() == 0) return;
    SuperficieImpresora& impresora = Impresoras::Printer();
    // Set after the dialog, so the cards come out with orientation 1 whatever value the dialog
    // left in orientacion.
    impresora.setOrientation(1);
    DestinoFicha = &impresora;
    // The preview uses 1 here. Neither run sets Grosor itself, so it has to be given before the
    // first card is drawn.
    Grosor = 3;
    impresora.setTitulo(TituloFicha());
    // every card of the run is a page of one document: one PDF file, one printer job
    TrabajoImpresion trabajo(impresora);
    if (optTodas->isChecked())
        ImprimeFichasParcela(impresora, true);
    else
        ImprimeFichasSemana(impresora, true);
    // Closes the card still open: the weekly run ends a card just before starting the next one,
    // and a stopped run leaves its current card unfinished. It comes before trabajo goes out of
    // scope and ends the job.
    impresora.EndDoc();
}

// Also called when the kind of card changes and when a preview is refused, so it must work with
// the page already hidden. The contents of the three text boxes are kept.
void frmExpImp::cmdCerrar_Click()
{
    pctImp->Cls();
    pctImp->hide();
    fraCtrlPrev->hide();
}

void frmExpImp::UpDown1_Change()
{
    if (UpDown1->value() != 0)
        pctImp->move(pctImp->x(), 0);
    else
        pctImp->move(pctImp->x(), 100 - pctImp->height() / 2);
}

// ---------------------------------------------------------------- runs

bool frmExpImp::AvanzaProgreso()
{
    // Called once per finished plot. Handling events here repaints the bar and lets a click on
    // cmdDetener arrive before the flag is read; false tells the run to stop.
    prgFichas->setValue(prgFichas->value() + 1);
    QApplication::processEvents();
    return !detener_;
}

// One column per plot, ten plots to a card, each column with the latest sample of the whole
// period. Returns false when the run was stopped or the printer cancelled. The loop is left with
// break and not with return, so the controls and imprimiendo_ are restored below.
bool frmExpImp::ImprimeFichasSemana(Superficie& destino, bool impresora)
{
    mdlStdModulo::EscalaImpresion(destino);
    // DibujaFicha gets no surface as an argument, so the current one is set before the first card.
    DestinoFicha = &destino;
    detener_ = false;
    imprimiendo_ = true;
    prgFichas->setRange(0, int(colSelecc.size()));
    prgFichas->setValue(0);
    prgFichas->show();
    cmdDetener->show();
    bool completa = true;
    for (int a = 1; a <= int(colSelecc.size()); ++a) {
        // Columns run from 1 to 10 and start over: with 23 plots, cards begin at a = 1, 11 and 21,
        // and the last one fills columns 1 to 3.
        const int columna = ((a - 1) % 10) + 1;
        if ((a - 1) % 10 == 0) {
            // each card ends its part of the run's document: the next one starts a new page
            if (a > 1 && impresora) destino.EndDoc();
            DibujaFicha(QStringLiteral("SEMANA:"), FechaPeriodo[1] + QStringLiteral("   AL   ") + FechaPeriodo[2],
                        QString());
        }
        // a run whose file or printer was refused stops
        if (impresora && static_cast<SuperficieImpresora&>(destino).Cancelado()) {
            completa = false;
            break;
        }
        ImprimeColumnaParcela(destino, colSelecc[a - 1], columna);
        if (!AvanzaProgreso()) {
            completa = false;
            break;
        }
    }
    prgFichas->hide();
    cmdDetener->hide();
    imprimiendo_ = false;
    if (!impresora) pctImp->update();
    return completa;
}

void frmExpImp::ImprimeColumnaParcela(Superficie& destino, const Parametros& p, int columna)
{
    destino.setFontSize(8);
    destino.setFontBold(false);
    const int diaIni = mdlCampania::DiaSerieDeDiaJes(DiaJesPeriodo[1]);
    const int diaFin = mdlCampania::DiaSerieDeDiaJes(DiaJesPeriodo[2]);
    // Without a database the column still gets its label. Rows whose dato is 0 carry no datum and
    // are skipped.
    if (BDie) {
        for (int k = 0; k < int(FilasDato.size()); ++k) {
            if (FilasDato[size_t(k)].dato == 0) continue;
            ImprimeValorDato(*BDie, destino, p.CodProv, p.CodTerm, AnioCampania, p.CodParc, diaIni, diaFin, k, columna,
                             FilasDato[size_t(k)].dato);
        }
    }
    EtiquetaColumna({p.NomParc, p.CodProv + QStringLiteral("-") + p.CodTCat + QStringLiteral("-") + p.CodParc},
                    columna);
}

// On the printer, one or more cards for each selected plot; in the preview, the card of the
// current row. Rows of lstSelecc and entries of colSelecc must stay in the same order, since the
// row number is used as the index.
bool frmExpImp::ImprimeFichasParcela(Superficie& destino, bool impresora)
{
    mdlStdModulo::EscalaImpresion(destino);
    DestinoFicha = &destino;
    detener_ = false;
    imprimiendo_ = true;
    bool completa = true;
    if (impresora) {
        prgFichas->setRange(0, int(colSelecc.size()));
        prgFichas->setValue(0);
        prgFichas->show();
        cmdDetener->show();
        for (const Parametros& p : colSelecc) {
            // A false result means cancelled or stopped inside the card. The card is then left
            // open here, and cmdImprimir_Click ends it.
            if (!ImprimeFicha(destino, true, p)) {
                completa = false;
                break;
            }
            destino.EndDoc();
            if (!AvanzaProgreso()) {
                completa = false;
                break;
            }
        }
        prgFichas->hide();
        cmdDetener->hide();
    } else {
        const int fila = lstSelecc->currentRow();
        // With no current row, or one beyond the list, nothing is drawn.
        if (fila >= 0 && fila < colSelecc.size()) ImprimeFicha(destino, false, colSelecc[fila]);
        pctImp->update();
    }
    imprimiendo_ = false;
    return completa;
}

// One column per week of seven days counted from the start of the period, not from Monday. Weeks
// without samples take no column, so the columns follow the weeks that have data. Returns false
// when cancelled or stopped.
bool frmExpImp::ImprimeFicha(Superficie& destino, bool impresora, const Parametros& p)
{
    const int primero = mdlCampania::DiaSerieDeDiaJes(DiaJesPeriodo[1]);
    const int ultimo = mdlCampania::DiaSerieDeDiaJes(DiaJesPeriodo[2]);
    int columna = 1;
    const QString valor = p.CodProv + QStringLiteral("-") + p.CodTCat + QStringLiteral("-") + p.CodParc;
    DibujaFicha(QStringLiteral("PARCELA:"), valor, p.NomParc);
    const auto cancelado = [&] {
        return impresora && static_cast<SuperficieImpresora&>(destino).Cancelado();
    };
    if (cancelado()) return false;
    // Days 100 to 115 give weeks starting at 100, 107 and 114. The last week is read whole, here
    // up to day 120, even where the period ends before it.
    for (int b = primero; b <= ultimo; b += 7) {
        // the week's values are known before anything of it is printed
        struct Valor {
            int fila;
            QString texto;
        };
        std::vector<Valor> valores;
        bool hay = false;
        if (BDie) {
            for (int k = 0; k < int(FilasDato.size()); ++k) {
                if (FilasDato[size_t(k)].dato == 0) continue;
                QString texto;
                if (ValorDato(*BDie, p.CodProv, p.CodTerm, AnioCampania, p.CodParc, b, b + 6, FilasDato[size_t(k)],
                              texto)) {
                    // A sample whose datum is null also counts: ValorDato returns true with an
                    // empty text, and the week keeps its column.
                    hay = true;
                    valores.push_back({k, texto});
                }
            }
        }
        if (!hay) continue;
        // Tested once another week with values is known, so a plot with exactly ten such weeks
        // does not get an empty second card.
        if (columna > 10) {
            if (impresora) destino.EndDoc();
            DibujaFicha(QStringLiteral("PARCELA:"), valor, p.NomParc);
            if (cancelado()) return false;
            columna = 1;
        }
        destino.setFontSize(8);
        destino.setFontBold(false);
        // columna counts from 1 and XColumnas from 0. The added 1.0 and 0.75 set the text in from
        // the corner of its cell.
        for (const Valor& v : valores)
            mdlStdModulo::ImprimeMM(destino, XColumnas[size_t(columna - 1)] + 1.0f, YFilas[size_t(v.fila)] + 0.75f,
                                    v.texto);
        EtiquetaColumna({mdlCampania::FechaDeDiaSerie(b, 2) + QStringLiteral(" al "),
                         mdlCampania::FechaDeDiaSerie(b + 6, 2)},
                        columna);
        ++columna;
        // A click handled by the processEvents below is seen after the next printed week or, when
        // no more follow, by AvanzaProgreso.
        if (detener_) return false;
        QApplication::processEvents();
    }
    return true;
}

namespace {
// A sampling value as its cell shows it: rounded to the decimals of its datum's definition
// (two when the definition has none), so that the figure fits its cell; text stays as it is.
QString TextoValorFicha(const QVariant& v, const QString& tipo, int dato)
{
    bool numero = false;
    const double x = v.toDouble(&numero);
    // A text column whose content reads as a number, such as "007", converts without error too;
    // the type check keeps it as written.
    if (!numero || v.typeId() == QMetaType::QString) return mdlValores::CStr(v);
    const QString decimales =
        mdlFunciones::LeeDato(gBDAux(), QStringLiteral("X_ELABORADOS"), QStringLiteral("CODDATO"),
                              tipo + mdlStdModulo::RellenaCeros(dato, 2), QString(), QString(), 0,
                              QStringLiteral("Decimales"));
    // An empty definition gives 2 decimals, "9" is held to 6, and a text that is no number
    // converts to 0, so the value is shown without decimals.
    const int d = decimales.isEmpty() ? 2 : std::clamp(decimales.toInt(), 0, 6);
    // half up also with no decimals (Redondea cuts to the whole part there)
    const float r = d == 0 ? std::floor(static_cast<float>(x) + 0.5f) : mdlStdModulo::Redondea(static_cast<float>(x), d);
    return mdlValores::CStrSingle(r);
}
}  // namespace

// Looks up one value and prints it in its cell. Returns 1 when a sample was found, even if its
// text is empty, and 0 when there is none or the cell lies outside the grid.
int frmExpImp::ImprimeValorDato(BDatos& bd, Superficie& destino, const QString& prov, const QString& term, int anio,
                                const QString& parc, int diaIni, int diaFin, int fila, int columna, int numDato)
{
    // columna counts from 1 and must stay below the size of XColumnas, so its last entry is not
    // used as the start of a column: 11 entries allow columns 1 to 10.
    if (fila < 0 || fila >= int(FilasDato.size()) || columna < 1 || columna >= int(XColumnas.size()) ||
        fila >= int(YFilas.size()))
        return 0;
    // A copy, so numDato replaces the datum for this call without changing the shared row
    // definition; the sampling type is kept.
    FilaDato f = FilasDato[size_t(fila)];
    f.dato = numDato;
    QString texto;
    if (!ValorDato(bd, prov, term, anio, parc, diaIni, diaFin, f, texto)) return 0;
    mdlStdModulo::ImprimeMM(destino, XColumnas[size_t(columna - 1)] + 1.0f, YFilas[size_t(fila)] + 0.75f, texto);
    return 1;
}

// Gives the text of one row for the latest sample between diaIni and diaFin, both included. False
// means no sample or a failed query; true with an empty text means a sample without that datum. A
// positive dato names a column DATOn, and -1 asks for the summary of states.
bool frmExpImp::ValorDato(BDatos& bd, const QString& prov, const QString& term, int anio, const QString& parc,
                          int diaIni, int diaFin, const FilaDato& fila, QString& texto)
{
    texto.clear();
    const QString sql = QStringLiteral("SELECT * FROM D_MUESTREOS ") +
                        mdlCampania::WhereParcelaCampania(prov, term, anio, parc) +
                        QStringLiteral("AND TIPOMUESTREO = ") + mdlSQL::Texto(fila.tipo) + QStringLiteral(" ") +
                        QStringLiteral(" AND DIAJUT >= ") + QString::number(diaIni) + QStringLiteral(" ") +
                        QStringLiteral(" AND DIAJUT <= ") + QString::number(diaFin) + QStringLiteral(" ") +
                        QStringLiteral(" ORDER BY DIAJUT ASC ");
    try {
        Recordset rs = bd.AbreStatic(sql);
        if (rs.Eof()) return false;
        // The rows come in ascending order of day, so the last one is the most recent: with
        // samples on days 101 and 104, the one of 104 is used.
        rs.MoveLast();
        if (fila.dato > 0) {
            const QVariant v = rs[QStringLiteral("DATO") + QString::number(fila.dato)].Value();
            if (!v.isNull()) texto = TextoValorFicha(v, fila.tipo, fila.dato);
        } else if (fila.dato == -1) {
            const int m = gNumEstadosF;
            auto valor = [&](int i) {
                // A null column counts as 0, which the searches below treat as a state not
                // present.
                const QVariant v = rs[QStringLiteral("DATO") + QString::number(i)].Value();
                return v.isNull() ? 0.0 : mdlValores::Val(v.toString());
            };
            auto codigo = [&](int i) {
                // Index 0 means that the search found no state. That case and an empty description
                // both give a dash, so each of the three places shows something.
                if (i <= 0) return QStringLiteral("-");
                const QString c = mdlFunciones::LeeDato(gBDAux(), QStringLiteral("X_ELABORADOS"),
                                                        QStringLiteral("CODDATO"),
                                                        fila.tipo + mdlStdModulo::RellenaCeros(i, 2), QString(),
                                                        QString(), 0, QStringLiteral("DESCDATO"))
                                      .left(2)
                                      .trimmed();
                return c.isEmpty() ? QStringLiteral("-") : c;
            };
            // a is the first state above 0, b the first above 1 and c the last above 0. With five
            // states holding 0, 1, 3, 2, 0 they become 2, 3 and 4. If no value passes 1, b stays 0
            // and shows as a dash; with all at 0 the text is "---".
            int a = 0, b = 0, c = 0;
            for (int i = 1; i <= m && !a; ++i)
                if (valor(i) > 0) a = i;
            for (int i = 1; i <= m && !b; ++i)
                if (valor(i) > 1) b = i;
            for (int i = m; i >= 1 && !c; --i)
                if (valor(i) > 0) c = i;
            texto = codigo(a) + codigo(b) + codigo(c);
        }
        return true;
    } catch (const ErrorBD&) {
        return false;   // a failing query leaves the cell empty
    }
}
