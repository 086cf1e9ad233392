// The search panel of the order window: treatment orders of many parcels found by campaign,
// period and place or parcel datum, ticked, previewed one at a time and printed together.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ui/CajaFecha.h"
#include "applications/frmVistaPrevImp.h"
#include "applications/mdlImprimir.h"
#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/mdl_Fechas.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/ui/Controles.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/ValoresLargos.h"
#include "lists/mdlLeeCombos.h"

using ui::Px;

namespace {

// A database Null becomes an empty cell text; other values go through CStr. The row loop of
// BuscaOrdenes relies on this for its nullable columns.
QString TextoValor(const QVariant& v) { return v.isNull() ? QString() : mdlValores::CStr(v); }

}  // namespace

// Builds the widgets once, in the order controls, layout, signals. The combo boxes are connected
// last, so filling the cycle box here starts no handler; the date boxes are connected as they are
// made and depend on listo_ being 0 to stay quiet. Campaigns, provinces and parcel data are filled
// later by CargaBusqueda.
void frmVistaPrevImp::CreaPanelBusqueda()
{
    using ui::Nombrado;
    fraMultiOrden = Nombrado<QFrame>(QStringLiteral("fraMultiOrden"));
    fraMultiOrden->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto etiqueta = [](const char* nombre, const QString& texto) {
        return Nombrado<QLabel>(QLatin1String(nombre), texto);
    };

    // ---- campaign, cycle and period
    auto* lblCampania = etiqueta("lblCampania", QStringLiteral("Campaña:"));
    cmbAnios = Nombrado<QComboBox>(QStringLiteral("cmbAños"));
    cmbAnios->setMinimumWidth(Px(1500));
    txtCiclo = Nombrado<QLineEdit>(QStringLiteral("txtCiclo"), QStringLiteral("Ciclo:"));
    txtCiclo->setReadOnly(true);
    txtCiclo->setFrame(false);
    txtCiclo->setFocusPolicy(Qt::NoFocus);
    // The width is measured from the caption itself plus a margin, so the text fits whatever font
    // the window uses.
    txtCiclo->setMinimumWidth(txtCiclo->fontMetrics().horizontalAdvance(txtCiclo->text()) + Px(120));
    cmbCiclo = Nombrado<QComboBox>(QStringLiteral("cmbCiclo"));
    QPalette amarillo = cmbCiclo->palette();
    amarillo.setColor(QPalette::Button, QColor(255, 255, 128));
    amarillo.setColor(QPalette::Base, QColor(255, 255, 128));
    cmbCiclo->setPalette(amarillo);
    cmbCiclo->setToolTip(QStringLiteral("Seleccionar ciclo"));
    // The item data is the cycle number that BuscaOrdenes appends to its code mask. The items must
    // stay in this order, because CargaBusqueda picks cycle n by index n - 1.
    for (int i = 1; i <= 3; ++i) cmbCiclo->addItem(QStringLiteral("Ciclo %1").arg(i), i);
    // Adding the first item to an empty combo box selects it, so the selection is taken away
    // again. A cycle is then chosen only by the caller's value or by the user.
    cmbCiclo->setCurrentIndex(-1);
    cmbCiclo->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto* lblFechaIni = etiqueta("lblFechaIni", QStringLiteral("Fecha inicio:"));
    auto* lblFechaFin = etiqueta("lblFechaFin", QStringLiteral("Fecha final: (ambas fechas inclusive)"));
    // Entry 0 of the array stays null; 1 is the start and 2 the end, the same numbers DTP_Change
    // and PonFecha take.
    for (int i = 1; i <= 2; ++i) {
        DTP[i] = Nombrado<ui::CajaFecha>(QStringLiteral("DTP_%1").arg(i));
        DTP[i]->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        DTP[i]->setCalendarPopup(true);
        DTP[i]->setMinimumWidth(Px(1560));
        // dateChanged is also emitted when the code sets a date, not just when the user does.
        // PonFecha and cmbAnios_Click therefore raise fijandoFechas_ around their own changes.
        connect(DTP[i], &QDateEdit::dateChanged, this, [this, i] { DTP_Change(i); });
    }
    chkd7 = Nombrado<QCheckBox>(QStringLiteral("chkd7"), QStringLiteral("Fecha fin = Fecha ini + 7 dias =>"));
    // Ticking or clearing this box does nothing at once, as no signal of it is connected. It is
    // read in DTP_Change the next time the start date changes.
    chkd7->setChecked(true);
    lblTotDias = etiqueta("lblTotDias", QString());
    QPalette rojo = lblTotDias->palette();
    rojo.setColor(QPalette::WindowText, ui::ColorLegible(Qt::red, lblTotDias->palette().color(QPalette::Window)));
    lblTotDias->setPalette(rojo);
    QFont negrita = lblTotDias->font();
    negrita.setBold(true);
    lblTotDias->setFont(negrita);
    // room for the longest count it shows, so that a new count never cuts it
    lblTotDias->setMinimumWidth(lblTotDias->fontMetrics().horizontalAdvance(QStringLiteral("Total: 0000 dias")));

    // ---- search criterion, its values (one box in one place) and the ticking buttons
    auto* fraCriterio = Nombrado<QGroupBox>(QStringLiteral("fraCriterio"), QStringLiteral(" Modo de búsqueda:"));
    auto* criterio = new QVBoxLayout(fraCriterio);
    const char* criterios[4] = {"", "Por Provincias / Términos", "Por datos de Parcela", "En todas las parcelas"};
    // Position 0 of the texts is a filler, so that the option number, the frame number and
    // criterio_ are the same value from 1 to 3.
    for (int i = 1; i <= 3; ++i) {
        optModoBusca[i] = Nombrado<QRadioButton>(QStringLiteral("optModoBusca_%1").arg(i), QString::fromUtf8(criterios[i]));
        criterio->addWidget(optModoBusca[i]);
        // One click emits toggled twice, for the option that goes off and for the one that comes
        // on. Only the second may switch the criterion, otherwise the search would also run for
        // the option just left.
        connect(optModoBusca[i], &QRadioButton::toggled, this, [this, i](bool marcado) {
            if (marcado) optModoBusca_Click(i);
        });
    }
    // no option is chosen until the load chooses the first, which runs the first search

    const char* titulos[4] = {"", " Buscar parcelas con: ", " Buscar parcelas con: ", "Todas en campaña seleccionada"};
    for (int i = 1; i <= 3; ++i) {
        fraModoBusca[i] = Nombrado<QGroupBox>(QStringLiteral("fraModoBusca_%1").arg(i), QString::fromUtf8(titulos[i]));
        if (i != 1) fraModoBusca[i]->hide();   // one place, the current criterion's frame
    }
    auto combo = [](const char* nombre) {
        auto* c = Nombrado<QComboBox>(QLatin1String(nombre));
        c->setMinimumWidth(Px(3800));
        // The width follows a minimum length and not the contents, so a long municipality name or
        // parcel datum does not widen the panel when a list is refilled.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        return c;
    };
    cmbProvincias = combo("cmbProvincias");
    cmbTerminos = combo("cmbTerminos");
    cmbDatParc = combo("cmbDatParc");
    cmbValorDParc = combo("cmbValorDParc");
    auto* lugar = new QFormLayout(fraModoBusca[1]);
    lugar->addRow(etiqueta("lblProv", QStringLiteral("Provincia: ")), cmbProvincias);
    lugar->addRow(etiqueta("lblTerm", QStringLiteral("Término:")), cmbTerminos);
    auto* dato = new QFormLayout(fraModoBusca[2]);
    dato->addRow(etiqueta("lblDatParc", QStringLiteral("Dato de Parcela:")), cmbDatParc);
    dato->addRow(etiqueta("lblValorDParc", QStringLiteral("Criterio búsqueda:")), cmbValorDParc);
    new QVBoxLayout(fraModoBusca[3]);

    // The index is the state the button gives to the rows: cmdSelParc_Click ticks for 1 and
    // unticks for 0.
    cmdSelParc[1] = Nombrado<QPushButton>(QStringLiteral("cmdSelParc_1"), QStringLiteral("Marcar todas las parcelas"));
    cmdSelParc[0] = Nombrado<QPushButton>(QStringLiteral("cmdSelParc_0"), QStringLiteral("Desmarcar todas las parcelas"));
    lblNumParc = etiqueta("lblNumParc", QString());

    // ---- the orders found
    lvwParcelas = Nombrado<QTreeWidget>(QStringLiteral("lvwParcelas"));
    lvwParcelas->setRootIsDecorated(false);
    lvwParcelas->setUniformRowHeights(true);
    lvwParcelas->setAllColumnsShowFocus(true);
    lvwParcelas->setHeaderLabels({QStringLiteral("Prov.-Término"), QStringLiteral("Código"),
                                  QStringLiteral("Nombre / Identificación"), QStringLiteral("Fecha Orden"),
                                  QStringLiteral("Nº Orden"), QStringLiteral("Fecha Aplicación"),
                                  QStringLiteral("Titular Explotación"), QStringLiteral("Técnico responsable"),
                                  QStringLiteral("diajul"), QStringLiteral("añoT")});
    // One width per value of the Columna enum, in the same order. A new column needs an entry
    // here, a header label, an enum value and a new loop limit.
    const int anchos[10] = {3000, 2300, 1440, 1440, 1440, 1440, 3000, 3000, 0, 0};
    for (int c = 0; c < 10; ++c) lvwParcelas->setColumnWidth(c, Px(anchos[c]));
    // The two hidden columns carry the day of the year and the year of the application. TomaClaves
    // reads them back from the row text, so they have to be filled even though nobody sees them.
    lvwParcelas->setColumnHidden(colDiaJul, true);
    lvwParcelas->setColumnHidden(colAnio, true);
    ui::ColumnasConCabecera(lvwParcelas);
    lvwParcelas->setMinimumHeight(Px(1500));

    fraBotones = Nombrado<QFrame>(QStringLiteral("fraBotones"));
    auto boton = [](const char* nombre, const QString& texto, int ancho) {
        auto* b = Nombrado<QPushButton>(QLatin1String(nombre), texto);
        b->setMinimumWidth(Px(ancho));
        return b;
    };
    cmdVistaPrevImp = boton("cmdVistaPrevImp", QStringLiteral("Vista previa"), 1800);
    cmdAceptarImp = boton("cmdAceptarImp", QStringLiteral("Imprimir marcadas"), 2100);
    cmdCancelarImp = boton("cmdCancelarImp", QStringLiteral("Salir"), 1200);
    cmdHlp = boton("cmdHlp", QStringLiteral("Ayuda"), 1200);
    prgImpresion = Nombrado<QProgressBar>(QStringLiteral("prgImpresion"));
    prgImpresion->setFixedWidth(Px(3600));
    // The bar shows its value and its maximum as text, for example "2 de 5" after two of five
    // ticked orders.
    prgImpresion->setFormat(QStringLiteral("%v de %m"));
    prgImpresion->hide();
    auto* botones = new QHBoxLayout(fraBotones);
    botones->setContentsMargins(0, 0, 0, 0);
    // The casts give the braced list a single element type; with five different widget classes the
    // loop could not deduce one.
    for (QWidget* w : {static_cast<QWidget*>(cmdVistaPrevImp), static_cast<QWidget*>(cmdAceptarImp),
                       static_cast<QWidget*>(cmdCancelarImp), static_cast<QWidget*>(cmdHlp),
                       static_cast<QWidget*>(prgImpresion)})
        botones->addWidget(w);
    botones->addStretch();

    // ---- the panel: period on top, criterion beside its values, then the list that grows
    auto* rejilla = new QGridLayout(fraMultiOrden);
    rejilla->addWidget(lblCampania, 0, 0);
    rejilla->addWidget(txtCiclo, 0, 1);
    rejilla->addWidget(lblFechaIni, 0, 2);
    rejilla->addWidget(lblFechaFin, 0, 3, 1, 3);
    rejilla->addWidget(cmbAnios, 1, 0);
    rejilla->addWidget(cmbCiclo, 1, 1);
    rejilla->addWidget(DTP[1], 1, 2);
    rejilla->addWidget(DTP[2], 1, 3);
    rejilla->addWidget(chkd7, 1, 4);
    rejilla->addWidget(lblTotDias, 1, 5);
    rejilla->addWidget(fraCriterio, 2, 0, 1, 2);
    // The three frames share one grid cell. That works as long as just one of them is visible,
    // which optModoBusca_Click keeps by hiding the old one before it shows the new one.
    for (int i = 1; i <= 3; ++i) rejilla->addWidget(fraModoBusca[i], 2, 2, 1, 4);
    auto* marcas = new QHBoxLayout;
    marcas->addStretch();
    marcas->addWidget(cmdSelParc[1]);
    marcas->addWidget(cmdSelParc[0]);
    rejilla->addWidget(lblNumParc, 3, 0, 1, 3);
    rejilla->addLayout(marcas, 3, 3, 1, 3);
    rejilla->addWidget(lvwParcelas, 4, 0, 1, 6);
    rejilla->addWidget(fraBotones, 5, 0, 1, 6);
    // The row of the list and the last column take the spare space, so enlarging the window gives
    // more visible orders instead of spreading the controls.
    rejilla->setRowStretch(4, 1);
    rejilla->setColumnStretch(5, 1);

    // Clearing a combo box emits the signal with index -1. The test here and in the next four
    // connections keeps the handlers from running without a chosen item.
    connect(cmbAnios, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) cmbAnios_Click();
    });
    connect(cmbCiclo, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) cmbCiclo_Click();
    });
    connect(cmbProvincias, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) cmbProvincias_Click();
    });
    connect(cmbTerminos, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) cmbTerminos_Click();
    });
    connect(cmbDatParc, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) cmbDatParc_Click();
    });
    connect(cmbValorDParc, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) cmbValorDParc_Click();
    });
    for (int i = 0; i <= 1; ++i) connect(cmdSelParc[i], &QPushButton::clicked, this, [this, i] { cmdSelParc_Click(i); });
    connect(cmdVistaPrevImp, &QPushButton::clicked, this, [this] { cmdVistaPrevImp_Click(); });
    connect(cmdAceptarImp, &QPushButton::clicked, this, [this] { cmdAceptarImp_Click(); });
    connect(cmdCancelarImp, &QPushButton::clicked, this, [this] { mnuSalir_Click(); });
    connect(cmdHlp, &QPushButton::clicked, this, [this] { cmdHlp_Click(); });
    fraMultiOrden->hide();
}

// ---------------------------------------------------------------- load

void frmVistaPrevImp::CargaBusqueda()
{
    using namespace mdlVariables;
    fraMultiOrden->show();
    accBarraMenu->setVisible(true);
    // With 0 the lists can be filled and positioned without a database search for each step:
    // cmbAnios_Click still sets the dates, but BuscaOrdenes, cmbDatParc_Click and DTP_Change
    // return at once.
    listo_ = 0;
    criterio_ = 1;
    const bool hortic = gCultivo == QLatin1String("Horticolas");
    cmbCiclo->setVisible(hortic);
    txtCiclo->setVisible(hortic);
    // Cycles 1 to 3 map to indexes 0 to 2. Any other value leaves no cycle chosen, and the search
    // then finds nothing until the user picks one.
    if (hortic) cmbCiclo->setCurrentIndex(ciclo_ >= 1 && ciclo_ <= 3 ? ciclo_ - 1 : -1);
    try {
        mdlLeeCombos::LeeCampanias(*BD, cmbAnios, QString(), QString(), QString(), true, false, 0);
        mdlStdModulo::BuscaEnLista(true, cmbAnios, defCampania_, cmbAnios->count() - 1);
        mdlLeeCombos::LeeProvinciasParcelas(*BD, cmbProvincias, 0, false, false, 0);
        // The province has to be placed before the municipality: choosing it runs
        // cmbProvincias_Click, which refills cmbTerminos, and a municipality chosen earlier would
        // be lost.
        mdlStdModulo::BuscaEnLista(true, cmbProvincias, defNomProv_, 0);
        mdlStdModulo::BuscaEnLista(true, cmbTerminos, defNomTerm_, 0);
        mdlLeeCombos::LeeCamposFicha(gBDAux(), cmbDatParc, true, QStringLiteral("X_PARCELAS"),
                                     QStringLiteral("CAMPOEXPORTA"), QString());
    } catch (const ErrorBD& e) {
        // After a database error the panel still opens, with the lists that were filled before it.
        ui::MsgBox(e.descripcion, ui::vbExclamation);
    }
    // This must come before the option is checked. Checking it runs optModoBusca_Click,
    // RepiteCriterio, cmbTerminos_Click and finally BuscaOrdenes, which does nothing while listo_
    // is 0.
    listo_ = -1;
    optModoBusca[1]->setChecked(true);
}

// ---------------------------------------------------------------- campaign, cycle, criterion

void frmVistaPrevImp::cmbAnios_Click()
{
    // The campaign is identified by the first four characters of its label, so "2023/2024" gives
    // 2023. A label that does not start with a four-digit year gives 0.
    campania_ = cmbAnios->currentText().left(4).toInt();
    fijandoFechas_ = true;
    // The limits are opened wide before the campaign's dates are set, so that neither date is
    // clipped. A change of range may itself move a date, hence the flag around the loop.
    for (int i = 1; i <= 2; ++i) DTP[i]->setDateRange(QDate(1601, 1, 1), QDate(3000, 12, 31));
    fijandoFechas_ = false;
    // The stored campaign start has to be day and month as dd/MM: "01/09" with campaign 2023 is
    // parsed from "01/09/2023". If the text does not parse, PonFecha leaves the box as it was.
    PonFecha(1, QDate::fromString(mdlVariables::gFechaIniCamp + QStringLiteral("/") + QString::number(campania_),
                                  QStringLiteral("dd/MM/yyyy")));
    PonFecha(2, QDate::fromString(mdlCampania::FechaFinCampania(campania_), QStringLiteral("dd/MM/yyyy")));
    MuestraTotalDias();
    // A new campaign changes the dates and the parcels, so the current search is run again, except
    // during the load.
    if (listo_ == -1) RepiteCriterio();
}

void frmVistaPrevImp::cmbCiclo_Click()
{
    // The cycle is not copied to a field here; BuscaOrdenes reads it from the box when it builds
    // the query.
    if (listo_ == -1) RepiteCriterio();
}

void frmVistaPrevImp::RepiteCriterio()
{
    // Each criterion is re-entered at the handler that refreshes its own values. For 2 this
    // reloads the list of datum values, so a change of campaign or cycle goes back to the first
    // value; for 3 there is nothing to refresh and the search runs directly.
    switch (criterio_) {
    case 1: cmbTerminos_Click(); break;
    case 2: cmbDatParc_Click(); break;
    case 3: BuscaOrdenes(); break;
    default: break;
    }
}

void frmVistaPrevImp::optModoBusca_Click(int Index)
{
    // criterio_ still names the visible frame here, so it has to be hidden before the field takes
    // the new number.
    if (criterio_ >= 1 && criterio_ <= 3) fraModoBusca[criterio_]->hide();
    criterio_ = Index;
    fraModoBusca[criterio_]->show();
    RepiteCriterio();
    QApplication::processEvents();
    cmdDummy->setFocus();
}

void frmVistaPrevImp::cmbProvincias_Click()
{
    // The province is kept as two-character text, the form in which it is compared with
    // CODPROVINCIA. The municipalities are then loaded for that code.
    codProvincia_ = mdlStdModulo::RellenaCeros(cmbProvincias->currentData().toInt(), 2);
    try {
        mdlLeeCombos::LeeTerminosParcelas(*BD, cmbTerminos, codProvincia_, 0, QStringLiteral("SIEMPRE"), false, 0);
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbExclamation);
    }
    if (cmbTerminos->count() > 0) cmbTerminos->setCurrentIndex(0);
}

void frmVistaPrevImp::cmbTerminos_Click()
{
    if (cmbTerminos->count() == 0) return;
    const int dato = cmbTerminos->currentData().toInt();
    // A negative item datum means no municipality filter, held as an empty code. Otherwise adding
    // 1000 and keeping three characters pads with zeros: 7 gives 1007 and "007", 45 gives 1045 and
    // "045".
    codTermino_ = dato < 0 ? QString() : QString::number(dato + 1000).right(3);
    BuscaOrdenes();
}

void frmVistaPrevImp::cmbDatParc_Click()
{
    // The load fills this box too, and its signal must not fetch values then. RepiteCriterio can
    // also arrive here with nothing selected.
    if (listo_ == 0 || cmbDatParc->currentIndex() < 0) return;
    // The item datum is the number of a parcel column: 5 makes "DATO5", used both to list the
    // values and, in BuscaOrdenes, as the column of the filter.
    columnaDato_ = QStringLiteral("DATO") + QString::number(cmbDatParc->currentData().toInt());
    mdlLeeCombos::LeeValoresDatoParcela(*BD, cmbValorDParc, columnaDato_, QString(), QString(), 0);
    // Without values there is no search to refresh the panel, so the list and its count are reset
    // by hand; otherwise the orders of the previous datum would stay on show.
    if (cmbValorDParc->count() == 0) {
        VaciaLista();
        lblNumParc->setText(QStringLiteral("0 Ordenes/Aplicaciones encontradas"));
    } else {
        cmbValorDParc->setCurrentIndex(0);
    }
}

void frmVistaPrevImp::cmbValorDParc_Click()
{
    if (cmbValorDParc->count() > 0) {
        valorDato_ = cmbValorDParc->currentText();
        BuscaOrdenes();
    } else {
        VaciaLista();
    }
}

// ---------------------------------------------------------------- period

void frmVistaPrevImp::PonFecha(int Index, const QDate& fecha)
{
    // An invalid date is ignored and the box keeps its old one, so a failed parse by the caller
    // does no harm to the period.
    if (!fecha.isValid()) return;
    // Marks the change as the program's own, so that DTP_Change skips it. The flag is cleared at
    // the end whatever it was before, so do not call this inside another stretch that needs it to
    // stay raised.
    fijandoFechas_ = true;
    DTP[Index]->setDate(fecha);
    fijandoFechas_ = false;
}

void frmVistaPrevImp::DTP_Change(int Index)
{
    if (fijandoFechas_ || listo_ == 0) return;
    const QDate ini = DTP[1]->date(), fin = DTP[2]->date();
    // The date just changed wins and the other follows it, so the start is never after the end.
    // With a period of 1 to 7 March, moving the start to 10 March first takes the end to 10 March.
    if (Index == 1 && ini > fin)
        PonFecha(2, ini);
    else if (Index == 2 && fin < ini)
        PonFecha(1, fin);
    // BuscaOrdenes leaves the list alone when the period cannot be read. Clearing it first makes
    // sure that no orders of the old period remain.
    VaciaLista();
    // Six days are added because both dates count: a start on 1 March gives an end on 7 March,
    // seven days in all. The end is held within the box's maximum date, and a later change of the
    // end alone is kept.
    if (Index == 1 && chkd7->isChecked()) PonFecha(2, std::min(DTP[1]->date().addDays(6), DTP[2]->maximumDate()));
    MuestraTotalDias();
    BuscaOrdenes();
}

void frmVistaPrevImp::MuestraTotalDias()
{
    // Both dates belong to the period, hence the added 1: from 1 to 7 March is a distance of 6 and
    // a total of 7 days. The same day twice gives 1.
    lblTotDias->setText(QStringLiteral("Total: ") + QString::number(DTP[1]->date().daysTo(DTP[2]->date()) + 1) +
                        QStringLiteral(" dias"));
}

// Turns the two dates into the day numbers that the query compares with DIAJES. On false the
// fields must not be used, because the start may already hold a new value while the end holds an
// old one.
bool frmVistaPrevImp::LeeFechasPeriodo()
{
    for (int i = 1; i <= 2; ++i) {
        const QDate d = DTP[i]->date();
        if (!d.isValid()) return false;
        const int diaJes = mdlCampania::DiaJes(mdl_Fechas::FormatoDiaMes(d.day(), d.month()), d.year());
        // A usable number lies above the year times 1000, so for 2024 anything up to 2024000 is
        // rejected and the search is not run.
        if (diaJes <= d.year() * 1000) return false;
        (i == 1 ? diaJesIni_ : diaJesFin_) = diaJes;
    }
    return true;
}

// ---------------------------------------------------------------- search

void frmVistaPrevImp::VaciaLista() { lvwParcelas->clear(); }

// Finds the orders for the current campaign, period, criterion and cycle, and replaces the rows of
// the list. It is the common end of the filter handlers, of a date change and of a mode change.
// Ticks are lost each time, since the rows are created anew.
void frmVistaPrevImp::BuscaOrdenes()
{
    using namespace mdlVariables;
    if (listo_ == 0 || !BD) return;
    if (LeeFechasPeriodo()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The query blocks the window, so pending events are handled first to let the wait cursor
        // appear.
        QApplication::processEvents();
        VaciaLista();
        // The rows are gathered outside the tree and added in one step. The list is declared
        // before the try block so that rows read before an error survive it.
        QList<QTreeWidgetItem*> filas;
        try {
            // the crop's holding and technician data, Null where the crop has none
            auto columna = [](const QString& campo, const QString& alias) {
                // A crop without the datum still gets a column with the alias, filled with Null.
                // The row loop can then read EXPLOTACION and TECNICO without asking which crop is
                // active.
                return (campo.isEmpty() ? QStringLiteral("Null") : QStringLiteral("D_PARCELAS.") + campo) +
                       QStringLiteral(" AS ") + alias;
            };
            // The join matches the parcel's ANIO with the campaign of the application, not with
            // D_OPC.ANIO. The latter is selected separately because, with DIAJUL, it dates the
            // application, which may fall in another year than the campaign's.
            QString sql = QStringLiteral("SELECT D_PARCELAS.CODIGOPT, D_PARCELAS.DATO1, ") +
                          columna(gDatoExplotacion, QStringLiteral("EXPLOTACION")) + QStringLiteral(", ") +
                          columna(gDatoTecnico, QStringLiteral("TECNICO")) +
                          QStringLiteral(", D_OPC.ANIO, D_OPC.DIAJUL, D_OPC.DATO1 AS NUMORDEN, D_OPC.DATO2 AS FECHAORD "
                                         " FROM D_PARCELAS INNER JOIN D_OPC ON D_PARCELAS.ANIO = D_OPC.CAMPAÑA AND "
                                         "D_PARCELAS.CODIGOPT = D_OPC.CODIGOPT "
                                         " WHERE D_OPC.TIPOMUESTREO = 'TRATFA0' ");
            sql += QStringLiteral("AND D_PARCELAS.ANIO = ") + QString::number(campania_) + QStringLiteral(" ");
            // Both limits are included, in line with the day count the panel shows.
            sql += QStringLiteral("AND D_OPC.DIAJES >= ") + QString::number(diaJesIni_) + QStringLiteral(" ");
            sql += QStringLiteral("AND D_OPC.DIAJES <= ") + QString::number(diaJesFin_) + QStringLiteral(" ");
            if (criterio_ == 1) {
                sql += QStringLiteral(" AND D_PARCELAS.CODPROVINCIA = ") + mdlSQL::Texto(codProvincia_) +
                       QStringLiteral(" ");
                // An empty code means the whole province, so the municipality condition is left
                // out instead of being compared with an empty text.
                if (!codTermino_.isEmpty())
                    sql += QStringLiteral(" AND D_PARCELAS.CODTERMINO = ") + mdlSQL::Texto(codTermino_) +
                           QStringLiteral(" ");
            } else if (criterio_ == 2) {
                // The column name comes from cmbDatParc_Click as "DATO" and a number, while the
                // value chosen from the list is passed as a text literal.
                sql += QStringLiteral(" AND D_PARCELAS.") + columnaDato_ + QStringLiteral(" = ") +
                       mdlSQL::Texto(valorDato_) + QStringLiteral(" ");
            }
            if (gCultivo == QLatin1String("Horticolas")) {
                // only full land-register codes followed by the digit of the chosen cycle
                const QVariant ciclo = cmbCiclo->currentData();
                // Without a cycle there is no mask to build. The throw goes to the catch below, so
                // the user sees an empty list and a count of 0 with no message.
                if (!ciclo.isValid()) throw ErrorBD{0, QStringLiteral("Sin ciclo")};
                QStringList partes;   // province, municipality, polygon, parcel, enclosure, sub-enclosure
                for (int largo : {2, 3, 3, 5, 2, 2}) partes << QString(largo, QLatin1Char('?'));
                sql += QStringLiteral("AND D_PARCELAS.CODIGOPT LIKE ") +
                       mdlSQL::Texto(partes.join(QLatin1Char('-')) + QString::number(ciclo.toInt())) +
                       QStringLiteral(" ");
            }
            // Orders of one parcel stay together under its name and code, from the oldest
            // application to the newest.
            sql += QStringLiteral(" ORDER BY D_PARCELAS.DATO1, D_PARCELAS.CODIGOPT, D_OPC.ANIO, D_OPC.DIAJUL ");

            // names of provinces and municipalities, looked up once per code
            QHash<QString, QString> provincias, terminos;
            // Many rows share a province, so each code costs one query to the common database per
            // search. The tables are local, and the next search starts with empty ones.
            auto nombreProvincia = [&](const QString& prov) {
                auto it = provincias.constFind(prov);
                if (it != provincias.constEnd()) return it.value();
                const QString n = mdlFunciones::LeeDato(gBDComun(), QStringLiteral("B_PROVINCIAS"),
                                                        QStringLiteral("CODPROVINCIA"), prov, QString(), QString(), 0,
                                                        QStringLiteral("DESCPROVINCIA"));
                provincias.insert(prov, n);
                return n;
            };
            auto nombreTermino = [&](const QString& prov, const QString& term) {
                // A municipality code is looked up within its province, so the key needs both:
                // "03|014" and "04|014" are different entries.
                const QString clave = prov + QLatin1Char('|') + term;
                auto it = terminos.constFind(clave);
                if (it != terminos.constEnd()) return it.value();
                const QString n = mdlFunciones::LeeDato(gBDComun(), QStringLiteral("B_TERMINOS"),
                                                        QStringLiteral("CODTERMINO"), term, QStringLiteral("CODPROVINCIA"),
                                                        prov, 0, QStringLiteral("DESCTERMINO"));
                terminos.insert(clave, n);
                return n;
            };

            Recordset rs = BD->AbreStatic(sql);
            int n = 0;
            while (!rs.Eof()) {
                const QString codigo = rs[QStringLiteral("CODIGOPT")].toString();
                // The place is taken from the code's fixed positions: in "03-014-..." the first
                // two characters are the province, and the three from position 3, past the hyphen,
                // are the municipality.
                const QString prov = codigo.left(2);
                const int anio = rs[QStringLiteral("ANIO")].toInt();
                const int diaJul = rs[QStringLiteral("DIAJUL")].toInt();
                auto* fila = new QTreeWidgetItem;
                fila->setData(colProvTerm, Qt::UserRole, QString::number(++n) + QStringLiteral("K"));
                fila->setFlags(fila->flags() | Qt::ItemIsUserCheckable);
                // Qt draws a check box only on an item that has a check state, so the flag alone
                // is not enough. New rows start unticked.
                fila->setCheckState(colProvTerm, Qt::Unchecked);
                fila->setText(colProvTerm,
                              nombreProvincia(prov) + QStringLiteral(" - ") + nombreTermino(prov, codigo.mid(3, 3)));
                fila->setText(colCodigo, codigo);
                fila->setText(colNombre, TextoValor(rs[QStringLiteral("DATO1")].Value()));
                fila->setText(colFOrden, TextoValor(rs[QStringLiteral("FECHAORD")].Value()));
                fila->setText(colNOrden, TextoValor(rs[QStringLiteral("NUMORDEN")].Value()));
                // The application date is filled only for treatments done, with the last two
                // digits of the year. This is why optModo_Click searches again after a change of
                // mode.
                if (modo_ == 3)
                    fila->setText(colFAplic, mdl_Fechas::FechaDeDiaJul(diaJul, anio) + QStringLiteral("/") +
                                                 QString::number(anio).right(2));
                fila->setText(colExplotacion, TextoValor(rs[QStringLiteral("EXPLOTACION")].Value()));
                fila->setText(colTecnico, TextoValor(rs[QStringLiteral("TECNICO")].Value()));
                fila->setText(colDiaJul, QString::number(diaJul));
                fila->setText(colAnio, QString::number(anio));
                filas.append(fila);
                // Without this step the loop would read the same record for ever.
                rs.MoveNext();
            }
            rs.Close();
        } catch (const ErrorBD&) {
            // the rows read so far stay; the count says how many
        }
        // From here the tree owns the rows, and VaciaLista deletes them. A row pointer must not be
        // kept from one search to the next.
        lvwParcelas->addTopLevelItems(filas);
        lvwParcelas->setFocus();
        QApplication::restoreOverrideCursor();
    }
    // The count is read from the list itself and is set even when the period was not valid, so it
    // agrees with the rows on show.
    lblNumParc->setText(QString::number(lvwParcelas->topLevelItemCount()) +
                        QStringLiteral(" Ordenes/Aplicaciones encontradas"));
}

// ---------------------------------------------------------------- ticks, mode, preview, print

void frmVistaPrevImp::cmdSelParc_Click(int Index)
{
    cmdDummy->setFocus();
    const int n = lvwParcelas->topLevelItemCount();
    // The tick lives in the first column; cmdAceptarImp_Click reads the same one.
    for (int i = 0; i < n; ++i) lvwParcelas->topLevelItem(i)->setCheckState(colProvTerm, Index == 1 ? Qt::Checked : Qt::Unchecked);
}

void frmVistaPrevImp::optModo_Click(int Index)
{
    cmdDummy->setFocus();
    // The mode has to be set before both calls: the preview is drawn for it, and the search fills
    // the date column by it.
    modo_ = Index;
    DibujaVistaPrevia();
    BuscaOrdenes();
}

// Makes a row the current order by copying its keys to the fields used by the one-order use. The
// campaign is not among them: campania_ comes from the campaign box, for which these rows were
// found.
void frmVistaPrevImp::TomaClaves(const QTreeWidgetItem* fila)
{
    codigoPT_ = fila->text(colCodigo);
    noOrden_ = fila->text(colNOrden);
    anio_ = fila->text(colAnio).toInt();
    dia_ = fila->text(colDiaJul).toInt();
}

void frmVistaPrevImp::cmdVistaPrevImp_Click()
{
    pctPrev->Cls();
    UpDownH->setRange(0, 1);   // one sheet, its top shown
    UpDownH->setValue(1);
    // The preview takes the current row, not the ticked ones. With no current row the search panel
    // simply stays open.
    QTreeWidgetItem* fila = lvwParcelas->currentItem();
    if (!fila) return;
    fraMultiOrden->hide();
    TomaClaves(fila);
    // the whole page in the header's place, seen through the view as in the one-order use
    pctPrev->setFixedHeight(Px(16000));
    AjustaVista();
    UpDownH->show();
    cmdCerrarVP->show();
    // Lets the hidden panel and the taller page box settle before the page is drawn on it.
    QApplication::processEvents();
    DibujaVistaPrevia();
}

// Undoes cmdVistaPrevImp_Click: the page box returns to header height, the scroll bar hides and
// the panel comes back with its rows and ticks, since no new search is run. The header is redrawn
// last, on the box at its final size.
void frmVistaPrevImp::cmdCerrarVP_Click()
{
    // back to the top of the page before the box shrinks to the header
    UpDownH->setValue(UpDownH->maximum());
    UpDownH->setRange(0, 1);
    pctPrev->setFixedHeight(Px(kAltoCabecera));
    AjustaVista();
    UpDownH->hide();
    fraMultiOrden->show();
    cmdCerrarVP->hide();
    accBarraMenu->setVisible(true);
    DibujaVistaPrevia();
    lvwParcelas->setFocus();
}

void frmVistaPrevImp::cmdAceptarImp_Click()
{
    cmdDummy->setFocus();
    const int n = lvwParcelas->topLevelItemCount();
    if (n == 0) {
        ui::MsgBox(QStringLiteral("No hay Ordenes/Aplicaciones seleccionadas"), ui::vbOKOnly);
        return;
    }
    QList<QTreeWidgetItem*> marcadas;
    for (int i = 0; i < n; ++i)
        if (lvwParcelas->topLevelItem(i)->checkState(colProvTerm) == Qt::Checked) marcadas.append(lvwParcelas->topLevelItem(i));
    // Rows without a single tick end the action silently; the message above is only for an empty
    // list.
    if (marcadas.isEmpty()) return;
    if (!mdlVariables::HayImpresoras(true)) return;
    // portrait pages, from a fresh printer whatever an earlier printout left set on it
    SuperficieImpresora& impresora = Impresoras::EmpiezaTrabajo(1);
    // the ticked orders are the pages of one document: one PDF file, one printer job
    TrabajoImpresion trabajo(impresora);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    prgImpresion->setRange(0, int(marcadas.size()));
    prgImpresion->setValue(0);
    prgImpresion->show();
    for (QTreeWidgetItem* fila : marcadas) {
        // Printing overwrites the keys of the current order, and afterwards they stay on the last
        // order taken, not on the selected row.
        TomaClaves(fila);
        // the sheet's measures for each order: a redraw of the preview between two orders
        // leaves the box's own
        mdlImprimir::PreparaPagina(QStringLiteral("Imprimir"), impresora, 1);
        DibujaPagina(impresora, QStringLiteral("Imprimir"), -1);
        // each order ends its part of the document (the next starts a new page); a document
        // that could not start (no file name given, printer refused) ends the run
        const bool cancelado = impresora.Cancelado();
        // The part is closed for a cancelled order too, and only then does the loop stop. The bar
        // is not advanced in that case, so it counts just the orders that went through.
        impresora.EndDoc();
        if (cancelado) break;
        prgImpresion->setValue(prgImpresion->value() + 1);
        // The loop keeps the window busy, so events are handled after each order to let the bar
        // repaint.
        QApplication::processEvents();
    }
    // Reached after a full run and after a cancelled one, so the bar and the wait cursor go away
    // in both cases.
    prgImpresion->hide();
    QApplication::restoreOverrideCursor();
}

void frmVistaPrevImp::cmdHlp_Click()
{
    // The path is built from the program's folder, so the help file has to be installed there.
    mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + QStringLiteral("/UlveraN.chm"),
                               mdlStdModulo::AyudaContexto, 150);
}
