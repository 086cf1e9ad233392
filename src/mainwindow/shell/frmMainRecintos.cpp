// The land-register enclosure panel of the main window (the enclosures of the parcel-campaign
// shown, or of every parcel of one homogeneous crop unit), and the datum buttons of the parcel
// sheet that open it or move to a referenced parcel.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

#include "core/BDatos.h"
#include "core/RegistroLeido.h"
#include "core/bd/Conexion.h"
#include "core/mdlCampania.h"
#include "core/SinError.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/print/mdlStdModuloImpresion.h"
#include "core/ui/AvisoEscritura.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Carpetas.h"
#include "core/ui/Prompts.h"
#include "core/ui/ValorGuardado.h"
#include "core/ui/ValoresLargos.h"
#include "mainwindow/sheets/GuardaCajas.h"
#include "mainwindow/shell/frmMain.h"
#include "parcels/clRecintos.h"
#include "parcels/frmRefParcSIG.h"
#include "parcels/mdlParcelas.h"

using namespace mdlVariables;

namespace {

// Column headers and widths (twips) of the enclosure list; width 0 columns are hidden.
struct ColumnaRecintos {
    // Literal bytes in UTF-8; CabecerasRecintos converts them with fromUtf8, which keeps the
    // accents right.
    const char* cabecera;
    int ancho;
};
// The position in this table is the column number of the list. Columns 8 and 9 are the surfaces,
// and CabecerasRecintos and AlineaSuperficies address them by those numbers, so a column inserted
// before them means changing both functions.
constexpr ColumnaRecintos kColumnas[] = {
    {"Id. Parcela agrícola", 3400}, {"Sup. parc. Agric", 0}, {"Provincia", 1200}, {"Municipio", 2280},
    {"Poligono", 840},              {"Parcela", 840},        {"Recinto", 840},    {"Subrecinto", 840},
    {"Total Recinto (Ha)", 0},      {"Cultivado en Recinto (Ha)", 1590},          {"Zona Vulnerable", 2700},
};

// The collection key of a list row: characters 2 to 5 of the row key as a number after "k"
// ("k0003~2024..." gives "k3"). A row that is not there has no key.
QString ClaveRecinto(QTreeWidgetItem* fila)
{
    // Thrown as ErrorBD so that the handler in cmdParcSIG_Click shows the text when Modificar or
    // Eliminar is pressed with no row selected.
    if (!fila) throw ErrorBD(91, QStringLiteral("No hay ningún recinto seleccionado"));
    const QString clave = fila->data(0, Qt::UserRole).toString();
    bool ok = false;
    // Exactly four characters after the "k" must form a number: "k0012~2024" gives "0012", so 12
    // and the key "k12". A shorter number fails, since "k3~2024" would give "3~20". Going through
    // an integer is what drops the leading zeros.
    const int n = clave.mid(1, 4).toInt(&ok);
    if (!ok) throw ErrorBD(5, QStringLiteral("Argumento o llamada a procedimiento no válida"));
    return "k" + QString::number(n);
}

}  // namespace

// ---------------------------------------------------------------- construction

void frmMain::ConectaRecintos()
{
    // the panel: its title with the surface button, the totals line, the list, and a row of
    // buttons under it (the note of a unit takes the place of the record buttons)
    using ui::Nombrado;
    // The two frames, the list, the menu action and the link label are used here without being
    // created, so they must exist before this runs. The fill matters because the panel is raised
    // over other widgets, which would otherwise show through it.
    fraRelParcSIG->setAutoFillBackground(true);
    fraRelParcSIG->setFrameShape(QFrame::StyledPanel);
    Label6 = Nombrado<QLabel>("Label6", "Relación de recintos SIGPAC");
    {
        QFont f = Label6->font();
        f.setBold(true);
        Label6->setFont(f);
    }
    lblSuperficies = Nombrado<QLabel>("lblSuperficies");
    lblSuperficies->setAutoFillBackground(true);
    {
        QPalette p = lblSuperficies->palette();
        p.setColor(QPalette::Window, QColor(255, 255, 192));
        lblSuperficies->setPalette(p);
    }
    cmdAplicaSup = Nombrado<QPushButton>("cmdAplicaSup", "<< Aplicar esta superficie a la parcela");
    cmdCierraSIG = Nombrado<QPushButton>("cmdCierraSIG", "x");
    cmdCierraSIG->setToolTip("Cerrar");
    lvwRefParcSIG->setRootIsDecorated(false);
    lvwRefParcSIG->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwRefParcSIG->setAllColumnsShowFocus(true);
    lvwRefParcSIG->header()->setMinimumSectionSize(0);
    // The count comes before the widths, because a width set on a column that does not exist yet
    // is ignored.
    lvwRefParcSIG->setColumnCount(int(std::size(kColumnas)));
    for (int i = 0; i < int(std::size(kColumnas)); ++i) {
        lvwRefParcSIG->setColumnWidth(i, ui::Px(kColumnas[i].ancho));
        // A hidden column keeps its number and its data, so the later columns do not shift.
        lvwRefParcSIG->setColumnHidden(i, kColumnas[i].ancho == 0);
    }
    ui::ColumnasConCabecera(lvwRefParcSIG);
    // Slot 0 stays null so that the position equals the Index given to cmdParcSIG_Click: 1 adds, 2
    // modifies, 3 deletes. Loops over this array therefore start at 1.
    cmdParcSIG = {nullptr, Nombrado<QPushButton>("cmdParcSIG_1", "Añadir"),
                  Nombrado<QPushButton>("cmdParcSIG_2", "Modificar"),
                  Nombrado<QPushButton>("cmdParcSIG_3", "Eliminar")};
    lblNoOPI = Nombrado<QLabel>("lblNoOPI");
    lblNoOPI->setWordWrap(true);
    {
        QPalette p = lblNoOPI->palette();
        p.setColor(QPalette::WindowText, ui::ColorLegible(QColor(255, 0, 0), p.color(QPalette::Window)));
        lblNoOPI->setPalette(p);
    }
    // Starts hidden because the panel opens in parcel mode unless a unit is asked for;
    // MuestraRecintos hides it again and cmdAgenda_Click shows it.
    lblNoOPI->hide();
    cmdExpExc = Nombrado<QPushButton>("cmdExpExc", "XLS");
    cmdExpExc->setToolTip("Exportar resultados a Excel");
    cmdImprCE = Nombrado<QPushButton>("cmdImprCE", "Impr.");
    cmdImprCE->setToolTip("Imprimir");
    cmdCerrarSIG = Nombrado<QPushButton>("cmdCerrarSIG", "Cerrar");

    auto* titulo = new QHBoxLayout;
    titulo->addWidget(Label6);
    titulo->addStretch();
    titulo->addWidget(cmdAplicaSup);
    titulo->addWidget(cmdCierraSIG);
    auto* botones = new QHBoxLayout;
    for (int i = 1; i <= 3; ++i) botones->addWidget(cmdParcSIG[i]);
    // The note shares the row with the record buttons. Hidden widgets take no room in a layout, so
    // whichever of the two is shown fills the space.
    botones->addWidget(lblNoOPI, 1);
    for (QPushButton* b : {cmdExpExc, cmdImprCE, cmdCerrarSIG}) botones->addWidget(b);
    auto* panel = new QVBoxLayout(fraRelParcSIG);
    panel->addLayout(titulo);
    panel->addWidget(lblSuperficies);
    panel->addWidget(lvwRefParcSIG, 1);
    panel->addLayout(botones);

    // the unit title over the selection frame
    fraTitUHC->setAutoFillBackground(true);
    fraTitUHC->setFrameShape(QFrame::StyledPanel);
    // the unit's reference on the first line; its parcels, campaign and operator on the second
    Label7 = Nombrado<QLabel>("Label7", "Relación de recintos para la Unidad Homogenea de Cultivo: ");
    lblSIGPACUHC = Nombrado<QLabel>("lblSIGPACUHC");
    {
        QFont f = lblSIGPACUHC->font();
        f.setBold(true);
        lblSIGPACUHC->setFont(f);
    }
    lblNoParcUHC = Nombrado<QLabel>("lblNoParcUHC");
    Label8 = Nombrado<QLabel>("Label8", "Campaña:");
    lblCampUHC = Nombrado<QLabel>("lblCampUHC");
    Label5 = Nombrado<QLabel>("Label5", "Operador (*): ");
    lblOPI = Nombrado<QLabel>("lblOPI");
    {
        auto* unidad = new QHBoxLayout;
        unidad->addWidget(Label7);
        unidad->addWidget(lblSIGPACUHC, 1);
        auto* datos = new QHBoxLayout;
        datos->addWidget(lblNoParcUHC);
        datos->addSpacing(12);
        datos->addWidget(Label8);
        datos->addWidget(lblCampUHC);
        datos->addSpacing(12);
        datos->addWidget(Label5);
        datos->addWidget(lblOPI, 1);
        auto* capa = new QVBoxLayout(fraTitUHC);
        capa->setContentsMargins(8, 4, 8, 4);
        capa->setSpacing(6);
        capa->addLayout(unidad);
        capa->addLayout(datos);
    }

    connect(cmdAplicaSup, &QPushButton::clicked, this, [this] { cmdAplicaSup_Click(); });
    connect(cmdCierraSIG, &QPushButton::clicked, this, [this] { cmdCierraSIG_Click(); });
    connect(cmdCerrarSIG, &QPushButton::clicked, this, [this] { cmdCerrarSIG_Click(); });
    connect(cmdExpExc, &QPushButton::clicked, this, [this] { cmdExpExc_Click(); });
    connect(cmdImprCE, &QPushButton::clicked, this, [this] { cmdImprCE_Click(); });
    // The index is captured by value, since the loop variable is gone by the time a button is
    // clicked.
    for (int i = 1; i <= 3; ++i) connect(cmdParcSIG[i], &QPushButton::clicked, this, [this, i] { cmdParcSIG_Click(i); });
    connect(lvwRefParcSIG, &QTreeWidget::itemDoubleClicked, this, [this] { lvwRefParcSIG_DblClick(); });

    mnuRelParcSIG->setEnabled(true);
    connect(mnuRelParcSIG, &QAction::triggered, this, [this] { mnuRelParcSIG_Click(); });
    if (QAction* a = BotonToolbar("SIGPAC")) {
        // Checkable so that the button can show whether the panel is open: MuestraPanelRecintos
        // checks it and cmdCerrarSIG_Click clears it.
        a->setCheckable(true);
        a->setEnabled(true);
    }
    ui::AlClic(lblLinkPasoc, [this] { lblLinkPasoc_Click(); });
}

// This can run again after more buttons have been made. Empty slots are skipped, and buttons
// already connected are only enabled.
void frmMain::ConectaBotonesFicha()
{
    for (int n = 1; n < int(cmdAgenda.size()); ++n) {
        QPushButton* b = cmdAgenda[static_cast<size_t>(n)];
        if (!b) continue;
        // every datum button works: reference parcel, unit, holding notebook and agenda
        if (!b->property("conectado").toBool()) {
            connect(b, &QPushButton::clicked, this, [this, n] { cmdAgenda_Click(n); });
            // The mark stays on the button itself. Without it a second run would connect the click
            // twice, and one press would run cmdAgenda_Click two times.
            b->setProperty("conectado", true);
        }
        b->setEnabled(true);
    }
}

// ---------------------------------------------------------------- panel

void frmMain::mnuRelParcSIG_Click()
{
    // The menu entry works as a switch. isHidden looks at the panel's own hidden flag, so the
    // answer does not depend on whether the main window is on screen.
    if (!fraRelParcSIG->isHidden()) {
        cmdCerrarSIG_Click();
        return;
    }
    try {
        MuestraRecintos();
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbOKOnly);
    }
    // Reached after a failed read too: the message comes first and the panel then opens with
    // whatever the list holds.
    MuestraPanelRecintos();
}

// The surface headers follow the crop's unit.
static void CabecerasRecintos(QTreeWidget* lista)
{
    // The full set of labels is rebuilt from the table at each call, so going back from a crop in
    // m² to one in hectares restores the "(Ha)" titles. An empty unit counts as hectares.
    QStringList cab;
    for (const auto& c : kColumnas) cab << QString::fromUtf8(c.cabecera);
    if (gUnidadSup != QLatin1String("Ha") && !gUnidadSup.isEmpty()) {
        cab[8] = "Total Recinto (m²)";
        cab[9] = "Cultivado en Recinto (m²)";
    }
    lista->setHeaderLabels(cab);
    for (int i : {8, 9}) lista->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
}

// Alignment belongs to each row item and not to the column, so this has to follow every fill of
// the list.
static void AlineaSuperficies(QTreeWidget* lista)
{
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        for (int c : {8, 9}) lista->topLevelItem(i)->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

// Brings the panel back from unit mode to parcel mode, then reads the enclosures again and fills
// the list. It lets an ErrorBD out, so callers catch it. Whatever was changed in the previous set
// and not stored is dropped.
void frmMain::MuestraRecintos()
{
    // A false answer from mnuCerrarBD_Click ends the call before the panel, the list or the set is
    // touched.
    if (EstadoBD == 1 && !mnuCerrarBD_Click()) return;
    fraTitUHC->hide();
    cmdAplicaSup->show();
    for (int i = 1; i <= 3; ++i) cmdParcSIG[i]->show();
    lblNoOPI->hide();
    CabecerasRecintos(lvwRefParcSIG);
    // A new set is made for each read, so enclosures of the previous parcel or unit cannot mix
    // with these.
    Recintos = std::make_shared<clRecintos>();
    Recintos->LeeRecintos(BDDatos, CodigoPT, NomParcela, Anio);
    Recintos->LlenaListaRecintos(BDDatos, lvwRefParcSIG, lblSuperficies, "PARCELA");
    AlineaSuperficies(lvwRefParcSIG);
}

// The panel takes the place of the data tabs, which are hidden meanwhile. cmdCerrarSIG_Click
// undoes these steps, so a change here needs its counterpart there.
void frmMain::MuestraPanelRecintos()
{
    fraRelParcSIG->raise();
    fraRelParcSIG->show();
    tbsDatos->hide();
    if (QAction* a = BotonToolbar("SIGPAC")) a->setChecked(true);
}

void frmMain::cmdCerrarSIG_Click()
{
    // The focus leaves the panel first; hiding a widget that holds it would make Qt pass it on to
    // some other widget. A failure here must not stop the closing, hence SinError.
    SinError([&] { cmdDummy->setFocus(); });
    // The unit title goes too, because its hidden state is what tells the other methods that the
    // listing is of a single parcel.
    fraTitUHC->hide();
    fraRelParcSIG->hide();
    tbsDatos->show();
    if (QAction* a = BotonToolbar("SIGPAC")) a->setChecked(false);
}

void frmMain::cmdCierraSIG_Click() { cmdCerrarSIG_Click(); }

// The list still takes double clicks in a unit listing, where the buttons are hidden; the check on
// fraTitUHC in cmdParcSIG_Click stops them.
void frmMain::lvwRefParcSIG_DblClick() { cmdParcSIG_Click(2); }

// Changes the set in memory, stores it with GuardaRecintos and then reads it back through
// MuestraRecintos, so the list shows what the database holds. A cancelled question or dialog
// leaves before the set is touched.
void frmMain::cmdParcSIG_Click(int Index)
{
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada)) return;
    if (!fraTitUHC->isHidden()) return;   // a unit listing is only read
    if (!HayParcela()) return;
    try {
        // With no listing made yet there is no set, so the stored one is read first and the change
        // is not made on an empty set.
        if (!Recintos) {
            Recintos = std::make_shared<clRecintos>();
            Recintos->LeeRecintos(BDDatos, CodigoPT, NomParcela, Anio);
        }
        // The parcel's identification comes from the row read when there is one, and from
        // NomParcela otherwise.
        const QString ident =
            RecDParc.Abierto() && !RecDParc.Eof() ? mdlValores::Nz(RecDParc.Valor("DATO1")) : NomParcela;
        QString clave;
        if (Index == 3) {
            clave = ClaveRecinto(lvwRefParcSIG->currentItem());
            Recintos->oRecintos.Item(clave);   // a key that is not in the set fails here
            if (ui::MsgBox("¿Eliminar recinto seleccionado?", ui::vbQuestion | ui::vbYesNo) != ui::vbYes) return;
            Recintos->EliminaRecinto(clave);
        } else {
            // The dialog works on this local object, and the set receives it only after the dialog
            // has returned 1.
            clRecinto recinto;
            if (Index == 1) {
                // The next number after the rows shown: with 4 rows the new key is "k5", the same
                // short form that ClaveRecinto builds.
                clave = "k" + QString::number(lvwRefParcSIG->topLevelItemCount() + 1);
            } else {
                clave = ClaveRecinto(lvwRefParcSIG->currentItem());
                recinto = Recintos->oRecintos.Item(clave);
            }
            frmRefParcSIG dlg(this);
            dlg.BD = &BDDatos;
            if (dlg.Mostrar(ident, CodigoPT, Anio, recinto, Index) != 1) return;
            // The old enclosure goes out first so that its key is free for the edited one, which
            // is added under the same key.
            if (Index == 2) Recintos->oRecintos.Remove(clave);
            Recintos->oRecintos.Add(recinto, clave);
        }
        Recintos->GuardaRecintos(BDDatos);
        MuestraRecintos();
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbOKOnly);
        // the set shown goes back to what is stored, so that a refused change is not kept
        SinErrorBD([&] { MuestraRecintos(); });
    }
}

void frmMain::cmdAplicaSup_Click()
{
    if (!Recintos) return;
    const float s = Recintos->SupCultP;
    // Zero means there is no surface to apply, and the datum of the sheet is left as it is.
    if (s == 0.0f) return;
    SinError([&] { cmdDummy->setFocus(); });
    if (gNumDatoSupCult <= 0) return;
    // a parcel-campaign shown without its row read is told, as a save of its sheet is
    if (!RecDParc.Abierto() || RecDParc.Eof()) {
        RehusaFichaParcelaSinFila();
        return;
    }
    const QString aviso = QStringLiteral("No se ha aplicado la superficie a la parcela.");
    // The datum number gives the column name: 7 would give "DATO7". Zero or less has already been
    // turned away above, as no datum is set for the surface.
    const QString campo = "DATO" + QString::number(gNumDatoSupCult);
    const QString texto = mdlValores::CStrSingle(s);
    // Taken before the write and the new read, because MuestraFichaGuardada needs the texts as
    // they stood before both.
    const std::vector<QString> antes = TextosGuardadosFicha(1);
    std::optional<ErrorBD> rechazo;
    const bool escrita = ui::EscribeConAviso(aviso, [&] {
        try {
            // the surface is written only over the one the sheet read: a surface another user
            // stored since is not written over unseen, not even with the value the sheet shows
            // (the record set leaves a value as read unwritten, and so unchecked)
            Recordset guardada = BDDatos.AbreStatic("SELECT " + campo + " FROM D_PARCELAS" +
                                                    mdlCampania::WhereParcelaAnio(CodProvincia, CodTermino, Anio, CodParcela));
            // No row now means that the parcel-campaign was deleted after the sheet read it.
            if (guardada.Eof()) throw bd::ErrorMotor(NumErrorBD::RegistroEliminado);
            // If the sheet read 1.5 and the table now holds 2, this raises DatosCambiados and
            // nothing is written.
            if (!RegistroLeido::MismoDato(guardada.Valor(campo), RecDParc.Valor(campo)))
                throw bd::ErrorMotor(NumErrorBD::DatosCambiados);
            guardada.Close();
            RecDParc.Edit();
            RecDParc[campo] = texto;
            RecDParc.Update();
        } catch (const ErrorBD& e) {
            // Also runs for the errors raised before Edit, when there is no edit pending.
            DescartaEdicion(RecDParc);
            // A refusal caused by another user's change is kept in rechazo and goes no further, so
            // EscribeConAviso does not see it as a failure; any other error is thrown on to it.
            if (!EsRechazoDeOtro(e)) throw;
            rechazo = e;
        }
    });
    // Tested before escrita, since a refusal was caught inside the write and escrita alone does
    // not tell of it.
    if (rechazo) {
        // told whether the parcel-campaign was changed or deleted; the sheet shows it as stored now
        AvisaRechazoDeOtro(1, *rechazo, aviso);
        return;
    }
    if (!escrita) return;
    // the row read again: what another user stored in the other data since comes on show too,
    // and is what the sheet's next save compares with; what the user typed and has not saved stays
    SinErrorBD([&] {
        // If this read fails, the assignment does not happen and RecDParc remains the record set
        // it was.
        RecDParc = BDDatos.AbreDynamic("SELECT * FROM D_PARCELAS" +
                                       mdlCampania::WhereParcelaAnio(CodProvincia, CodTermino, Anio, CodParcela));
    });
    MuestraFichaGuardada(1, antes);
    // The sheet may have no box for this datum, so both the range and the pointer are checked.
    if (gNumDatoSupCult < int(txtDParc.size()) && txtDParc[gNumDatoSupCult]) {
        QVariant v;
        SinErrorBD([&] { if (RecDParc.Abierto() && !RecDParc.Eof()) v = RecDParc.Valor(campo); });
        // When the value cannot be read back, or comes back null, the text just written is shown
        // instead.
        ui::MuestraGuardado(txtDParc[gNumDatoSupCult], v.isNull() ? texto : mdlValores::CStr(v));
        txtDParc[gNumDatoSupCult]->setCursorPosition(0);
    }
}

void frmMain::cmdImprCE_Click()
{
    if (lvwRefParcSIG->topLevelItemCount() == 0) return;
    if (!HayImpresoras(true)) return;
    int orientacion = 2;
    if (!Impresoras::DialogoImpresora(orientacion)) return;   // a cancelled dialog prints nothing
    // Lets pending repaints run, such as that of the area the dialog covered, before the printing
    // keeps the thread busy.
    QApplication::processEvents();
    try {
        SuperficieImpresora& impresora = Impresoras::Printer();
        impresora.setOrientation(2);
        QString titulo;
        // The hidden unit title marks a parcel listing, whose heading comes from the combos; a
        // unit listing takes it from the labels that cmdAgenda_Click filled.
        if (fraTitUHC->isHidden())
            titulo = Label6->text() + " de la Parcela:  " + cmbParcelas->currentText() + "    campaña: " +
                     cmbAnios->currentText();
        else
            // the unit, the campaign's caption and the campaign each stand apart
            titulo = Label7->text() + "   " + lblSIGPACUHC->text() + "   " + Label8->text() + " " + lblCampUHC->text() +
                     "   " + Label5->text() + "   " + lblOPI->text();
        if (gCultivo == QLatin1String("Horticolas")) titulo += "   Ciclo: " + cmbCiclo->currentText();
        const QString pie = QString::number(lvwRefParcSIG->topLevelItemCount()) + " recintos.";
        mdlStdModulo::ImprimeLista(lvwRefParcSIG, titulo, QString(), pie);
        // The closing message is for a job that was sent, so a cancelled one leaves before it.
        if (impresora.UltimoCancelado()) return;
    } catch (...) {
        return;
    }
    ui::MsgBox("Documento enviado a la impresora", ui::vbOKOnly);
}

void frmMain::cmdExpExc_Click()
{
    SinError([&] { cmdDummy->setFocus(); });
    if (lvwRefParcSIG->topLevelItemCount() == 0) {
        ui::MsgBox("No hay resultados que exportar", ui::vbExclamation);
        return;
    }
    // The parcel's text is preferred and its code stands in when that is empty: parcel "12" in
    // 2024 gives "Recintos 12 2024".
    QString nombre = fraTitUHC->isHidden() ? "Recintos " + (TxtParcela.isEmpty() ? CodParcela : TxtParcela)
                                           : "Recintos UHC " + lblSIGPACUHC->text();
    nombre += " " + QString::number(Anio);
    const QString ruta = ui::DialogoGuardar("Exportar recintos a Excel", ui::NombreDeArchivo(nombre) + ".xlsx",
                                            "Hojas de cálculo (*.xlsx)");
    // An empty path means that the dialog was cancelled.
    if (ruta.isEmpty()) return;
    mdlStdModulo::ListaAExcel(lvwRefParcSIG, ruta);   // a failure is told there
}

// ---------------------------------------------------------------- datum buttons

void frmMain::cmdAgenda_Click(int Index)
{
    // Decides what a datum button does, in this order: the enclosures of a unit, the holding
    // notebook, the agenda for other plain data, and last the move to a referenced parcel. A datum
    // marked as a reference skips the first three, whatever its number.
    SinError([&] { cmdDummy->setFocus(); });
    if (Index < 1 || Index >= int(txtDParc.size())) return;
    const QString texto = txtDParc[Index]->text();
    if (texto.trimmed().isEmpty()) {
        ui::MsgBox("Debe rellenar el dato antes", ui::vbInformation);
        return;
    }
    QPushButton* b = Index < int(cmdAgenda.size()) ? cmdAgenda[Index] : nullptr;
    // The setting has the form "DATO12", so dropping four characters gives 12. An empty setting
    // gives 0, which matches no button because Index is at least 1.
    const bool esAsociada = Index == gDatoParcAsociada.mid(4).toInt();
    // The button's tooltip decides this: one that begins with "Ver" makes the datum a reference.
    // Rewording a tooltip therefore changes what its button does. Without a button, the datum
    // counts as a reference only if it is the associated parcel's.
    const bool referencia = b ? b->toolTip().startsWith(QLatin1String("Ver")) : esAsociada;

    if (Index == gNumDatoUHC && !referencia) {
        // the enclosures of every parcel of the homogeneous crop unit
        if (gCultivo == QLatin1String("Horticolas") && Ciclo == 0) {
            ui::MsgBox("Para esta opción debe seleccionar un ciclo", ui::vbInformation);
            return;
        }
        const QString u = texto;
        // The notebook datum may not be set, or may have no box; the operator is then empty and
        // the listing covers all parcels of the unit.
        QString o = gNumDatoCuaderno > 0 && gNumDatoCuaderno < int(txtDParc.size())
                        ? txtDParc[gNumDatoCuaderno]->text().trimmed()
                        : QString();
        lblSIGPACUHC->setText(u);
        lblCampUHC->setText(cmbAnios->currentText());
        if (!o.isEmpty()) {
            // Only the first 11 characters identify the operator: "ES123456789012" becomes
            // "ES123456789". The same cut text goes to the query and to the label.
            o = o.left(11);
            lblNoOPI->setText("(*) Sólo se muestran las parcelas asignadas al operador");
        } else {
            ui::MsgBox("La parcela no tiene asignado cuaderno de explotación.\rSe muestran todas las parcelas con UHC = " +
                           u,
                       ui::vbExclamation);
            lblNoOPI->setText("Se muestran todas las parcelas con UHC = " + u);
        }
        ui::AjustaAncho(lblNoOPI);
        lblOPI->setText(o);
        lblNoOPI->show();
        fraTitUHC->raise();
        // Showing this title is what puts the panel in unit mode: record changes are refused, and
        // printing and export take their titles from the unit. It stays so until MuestraRecintos
        // or cmdCerrarSIG_Click hides it.
        fraTitUHC->show();
        cmdAplicaSup->hide();
        for (int i = 1; i <= 3; ++i) cmdParcSIG[i]->hide();
        try {
            CabecerasRecintos(lvwRefParcSIG);
            // Assigned before the read, so that Recintos->NoParcUHC can still be asked for below
            // when the read throws.
            Recintos = std::make_shared<clRecintos>();
            Recintos->LeeRecintosUHC(BDDatos, u, Anio, o, Ciclo, Index);
            Recintos->LlenaListaRecintos(BDDatos, lvwRefParcSIG, lblSuperficies, "UHC");
            AlineaSuperficies(lvwRefParcSIG);
        } catch (const ErrorBD& e) {
            ui::MsgBox(e.descripcion, ui::vbOKOnly);
        }
        lblNoParcUHC->setText("Parcelas agrícolas: " + QString::number(Recintos->NoParcUHC));
        MuestraPanelRecintos();
        // the unit's title and the panel read whole at once, with the unit's texts
        ui::AplicaDisposicion(this);
        return;
    }
    if (Index == gNumDatoCuaderno && !referencia) {
        // the holding notebook named in the datum
        if (mdlFunciones::ExisteCuaderno(BDDatos, texto)) {
            AbreCuaderno(2);
        } else if (texto.mid(2, 1) != QLatin1String("-")) {
            if (ui::MsgBox("No se encuentra el cuaderno de explotación " + texto + "\r" +
                               mdlStdModulo::LeeLiteral("NOCUADERNO"),
                           ui::vbYesNo) == ui::vbYes)
                AbreCuaderno(2);
        } else {
            // Reached when the third character is a dash, as in "AB-123": this form is only told
            // as not found, with no offer to open the notebook.
            ui::MsgBox("No se encuentra el antiguo cuaderno de explotación ");
        }
        return;
    }
    if (!referencia) {
        AbreAgendaDatoParcela(Index, texto);
        return;
    }

    // move to the parcel the reference text names, in the campaign shown
    QString prov, term, parc, ident;
    // Any result other than 1 means the text did not yield a parcel, and the move ends without a
    // message here.
    if (LeeParcelaAsociada(texto, prov, term, parc, ident) != 1) return;
    QString dato1;
    try {
        // DATO1 serves as the test that the parcel exists in the campaign shown; an empty value is
        // told as not found.
        dato1 = mdlParcelas::LeeDatoParcela(BDDatos, prov, term, Anio, parc, "DATO1");
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbOKOnly);
        return;
    }
    if (dato1.isEmpty()) {
        ui::MsgBox("No se encuentra la parcela asociada", ui::vbOKOnly);
        return;
    }
    // SeleccionaParcela is given the names of the province and the municipality, so the codes are
    // looked up in the common database first.
    const QString nomProv =
        mdlFunciones::LeeDato(gBDComun(), "B_PROVINCIAS", "CODPROVINCIA", prov, {}, {}, 0, "DESCPROVINCIA");
    // Searched by both codes, since the same municipality code can occur in several provinces.
    const QString nomTerm = mdlFunciones::LeeDato(gBDComun(), "B_TERMINOS", "CODTERMINO", term, "CODPROVINCIA", prov,
                                                  0, "DESCTERMINO");
    SeleccionaParcela(0, nomProv, nomTerm, TxtCampania, parc, ident, QString());
}

void frmMain::lblLinkPasoc_Click()
{
    // A text that is empty or begins with a space counts as no link. Both tests are needed, as an
    // empty string does not start with a space.
    if (lblParcelaAso->text().startsWith(QLatin1Char(' ')) || lblParcelaAso->text().isEmpty()) return;
    const int n = gDatoParcAsociada.mid(4).toInt();
    if (n <= 0) return;
    // Goes through the datum button's own path, so its checks and messages apply here as well.
    cmdAgenda_Click(n);
    if (chkParcAsoc->isChecked()) chkParcAsoc->setChecked(false);
}
