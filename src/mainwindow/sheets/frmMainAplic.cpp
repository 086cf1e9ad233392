// The applications sheet of the main window (frame 5): the nineteen head data laid out once
// from their definition rows, the product list under them, the user's clicks that open the
// application card, and the navigator commands of the frame that go through the card: a new
// application, the application shown opened for editing and the paste of a copied one.
#include <QComboBox>
#include <algorithm>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "applications/frmNewAplic2.h"
#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/mdlFunciones.h"
#include "core/mdlMuestreos.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/frmIntroFecha.h"
#include "core/ui/Prompts.h"
#include "core/ui/ValoresLargos.h"
#include "lists/mdlProductosRegistro.h"
#include "mainwindow/shell/frmMain.h"
#include "mainwindow/shell/mdlCuerpoPrincipal.h"
#include "startup/mdlArranque.h"
#include "startup/mdlRecursos.h"

using namespace mdlVariables;

namespace {

bool SinFilas(Recordset& rs) { return !rs.Abierto() || (rs.Eof() && rs.Bof()); }

// A click on a head box of the sheet opens the application card on that application.
class ClicCajaAplic : public QObject {
public:
    ClicCajaAplic(frmMain* f, int n) : QObject(f), f_(f), n_(n) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease &&
            static_cast<const QMouseEvent*>(e)->button() == Qt::LeftButton)
            f_->txtDAplic_Click(n_);
        return false;
    }

private:
    frmMain* f_;
    int n_;
};

// The sheet: its caption with the incidences and the order printout; the record list with its
// buttons, the copy to several parcels, the browsing arrows and copy and paste; the head data;
// the products of the application, which take the height left.
void ColocaHojaAplic(frmMain* w, QGridLayout* cabeza)
{
    QFrame* marco = w->fraDatos[5];
    marco->setMinimumSize(0, 0);
    auto* titulo = new QHBoxLayout;
    titulo->addWidget(w->Label10);
    titulo->addWidget(w->lblIncidenciaA, 1);
    if (w->cmdImprOrdenT) {
        mdlCuerpoPrincipal::AnchoDeSuTexto(w->cmdImprOrdenT);
        titulo->addWidget(w->cmdImprOrdenT);
    }
    auto* registro = new QHBoxLayout;
    registro->setSpacing(3);
    // the record list as wide as a record's date, number and order
    QComboBox* lista = w->cmbFechas[5];
    lista->setMinimumWidth(lista->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 - 000 - Orden 000")));
    registro->addWidget(lista, 1);
    for (QPushButton* b : {w->cmdNuevoMuest[5], w->cmdEditFecha[5], w->cmdDelMuestr[5], w->cmdMultAplic}) {
        mdlCuerpoPrincipal::AnchoDeSuTexto(b);
        registro->addWidget(b);
    }
    registro->addSpacing(6);
    mdlCuerpoPrincipal::AnadeNavegador(w, 5, registro);
    auto* capa = new QVBoxLayout(marco);
    capa->setContentsMargins(8, 4, 8, 4);
    capa->setSpacing(3);
    capa->addLayout(titulo);
    capa->addLayout(registro);
    capa->addLayout(cabeza);
    capa->addWidget(w->lvwProductos, 1);
    w->lvwProductos->setMinimumHeight(w->lvwProductos->fontMetrics().height() * 5);
}

}  // namespace

// ---------------------------------------------------------------- layout

void frmMain::CreaFichaAplic()
{
    QWidget* marco = fraDatos[5];
    Recordset rs = gBDComun().AbreStatic("SELECT * FROM X_APLIC WHERE CODDATO LIKE 'A*' ORDER BY CODDATO");
    long n = 0;
    if (!rs.Eof()) {
        rs.MoveLast();
        n = rs.RecordCount();
        rs.MoveFirst();
    }
    if (n != 19) {
        ui::MsgBox(QStringLiteral("Error en MAXDATAPLIC"), ui::vbCritical);
        mdlArranque::TerminaPrograma(1);
    }

    // the head data in two columns of caption, box and button; each datum's row and column
    // come from its definition (a box that reaches the right column spans it)
    const int alto = marco->fontMetrics().height() + 6;
    auto* cabeza = new QGridLayout;
    cabeza->setObjectName("rejillaAplic");
    cabeza->setVerticalSpacing(0);
    cabeza->setHorizontalSpacing(2);
    cabeza->setColumnStretch(1, 1);
    cabeza->setColumnStretch(4, 1);
    constexpr int kColumnaDerecha = 5700;   // where the right column's captions start (twips)
    // every datum gets its caption and box first (hidden), so that the arrays have no gaps
    // and a datum that is not placed is still emptied and filled
    for (int d = 1; d <= 19; ++d) {
        auto* l = new QLabel(marco);
        l->setObjectName(QString("lblEAplic_%1").arg(d));
        l->setFrameShape(lblEAplic[0]->frameShape());
        l->setFrameShadow(lblEAplic[0]->frameShadow());
        l->setAutoFillBackground(true);
        l->setPalette(lblEAplic[0]->palette());
        l->setFont(lblEAplic[0]->font());
        l->setFixedHeight(alto);
        l->hide();
        lblEAplic.push_back(l);
        auto* t = new QLineEdit(marco);
        t->setObjectName(QString("txtDAplic_%1").arg(d));
        t->setReadOnly(true);
        t->setCursor(Qt::PointingHandCursor);
        ui::ValorEnteroEnAyuda(t);
        t->setFixedHeight(alto);
        t->hide();
        t->installEventFilter(new ClicCajaAplic(this, d));
        txtDAplic.push_back(t);
    }
    QPushButton* modelo = cmdAgendaAplic[0];
    cmdAgendaAplic.assign(20, nullptr);
    cmdAgendaAplic[0] = modelo;

    try {
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString codDato = mdlValores::Nz(rs.Valor("CODDATO"));
            const int d = int(mdlValores::Val(codDato.right(2)));
            if (d < 1 || d > 19) continue;
            const int fila = int(mdlValores::NzNum(rs.Valor("FILADATO")));
            if (fila <= 0) continue;
            QLabel* l = lblEAplic[size_t(d)];
            QLineEdit* t = txtDAplic[size_t(d)];
            const bool derecha = mdlValores::NzNum(rs.Valor("POSXETI")) >= kColumnaDerecha;
            const int col = derecha ? 3 : 0;
            const int finCaja = int(mdlValores::NzNum(rs.Valor("POSXDATO")) + mdlValores::NzNum(rs.Valor("LONGDATO")));
            cabeza->addWidget(l, fila - 1, col);
            l->setText(" " + mdlValores::Nz(rs.Valor("DESCDATO")));
            l->show();
            cabeza->addWidget(t, fila - 1, col + 1, 1, !derecha && finCaja > kColumnaDerecha ? 5 : 1);
            if (d == 13 || d == 14) t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // a box that takes a name from the address book (a company, a machine, an
            // applicator) shows a typical one whole, with the spaces the sheet puts round it
            if (int(mdlValores::NzNum(rs.Valor("CAMPOAGENDA"))) > 0 || d == 5)
                t->setMinimumWidth(t->fontMetrics().horizontalAdvance(QStringLiteral(" Tratamientos Agrícolas Hermanos Ruiz ")) + 8);
            t->show();

            const int agenda = int(mdlValores::NzNum(rs.Valor("CAMPOAGENDA")));
            if (agenda > 0) {
                // the button just after its box, in its row
                auto* b = new QPushButton(cmdAgendaAplic[0]->text(), marco);
                b->setObjectName(QString("cmdAgendaAplic_%1").arg(d));
                b->setIcon(cmdAgendaAplic[0]->icon());
                b->setToolTip(cmdAgendaAplic[0]->toolTip());
                b->setFixedSize(alto + 2, alto);
                cabeza->addWidget(b, fila - 1, col + 2);
                if (agenda == 99) {
                    b->setFixedSize(alto + 9, alto);
                    b->setToolTip(QStringLiteral("Fichas maquinaria"));
                    const QIcon tractor = mdlRecursos::Icono("TRACTOR");
                    b->setIcon(tractor);
                    b->setText(tractor.isNull() ? QStringLiteral("M") : QString());
                    if (!tractor.isNull()) ImgTractor->setPixmap(tractor.pixmap(24, 24));
                }
                connect(b, &QPushButton::clicked, this, [this, d] { cmdAgendaAplic_Click(d); });
                b->setEnabled(true);
                b->show();
                cmdAgendaAplic[size_t(d)] = b;
            }
        }
        rs.Close();

        // datum 9: droplegs of cotton, route of application of rice; no other crop has it
        const bool dato9 = gCultivo == "Arroz" || gCultivo == "Algodon";
        if (gCultivo == "Arroz") lblEAplic[9]->setText(QStringLiteral(" Via aplicación"));
        lblEAplic[9]->setVisible(dato9);
        txtDAplic[9]->setVisible(dato9);

        // the units of the treated surface just after their boxes
        for (auto [unidad, caja] : {std::pair{lblHaAplic, txtDAplic[13]}, std::pair{lblPorc, txtDAplic[14]}}) {
            const int i = cabeza->indexOf(caja);
            if (i < 0) continue;
            int r = 0, c = 0, rs2 = 0, cs = 0;
            cabeza->getItemPosition(i, &r, &c, &rs2, &cs);
            unidad->setFixedHeight(alto);
            cabeza->addWidget(unidad, r, c + cs);
        }
    } catch (const ErrorBD&) {
        // a definition that cannot be read further leaves the sheet as far as it got
    }

    ColocaHojaAplic(this, cabeza);
    connect(lvwProductos, &QTreeWidget::itemClicked, this, [this] { lvwProductos_Click(); });
    connect(lvwProductos, &QTreeWidget::itemDoubleClicked, this, [this] { lvwProductos_DblClick(); });
}

// ---------------------------------------------------------------- the user's clicks

void frmMain::txtDAplic_Click(int /*Index*/)
{
    ProductoSel.clear();
    cmdEditFecha_Click(5);
}

void frmMain::lvwProductos_Click() {}

void frmMain::lvwProductos_DblClick()
{
    QTreeWidgetItem* linea = lvwProductos->currentItem();
    if (!linea || !linea->isSelected()) return;
    ProductoSel = linea->data(0, Qt::UserRole).toString();
    cmdEditFecha_Click(5);
}

// ---------------------------------------------------------------- navigator of frame 5

int frmMain::AbreFichaAplic(Recordset& rec, QString& fecha, QString& orden, const QString& modo, const QString& prod,
                            bool* maquina)
{
    int c = 0;
    bool borrada = false;
    {
        frmNewAplic2 dlg(this);
        dlg.BD = &BDDatos;
        c = dlg.Mostrar(rec, fecha, orden, modo, NomProvincia, NomTermino, Anio, TxtParcela, prod);
        borrada = dlg.AplicacionBorrada();
        if (maquina) *maquina = dlg.MaquinaModificada();
    }
    if (borrada) {
        // the card deleted the application: neither the list nor the history offers it again
        RefrescaFicha(5);
        ActualizaHistorial();
        return 0;
    }
    return c;
}

// After the card saved an application: the list is filled again and the saved application
// (day of the year 'dia', date "dd/mm/yyyy" and order number as the card returned them) is
// the one selected and shown; the history lists it as stored now.
void frmMain::MuestraAplicacionGuardada(int dia, const QString& fecha, const QString& orden)
{
    const int anio = fecha.mid(6, 4).toInt();
    ActualizaHistorial();
    try {
        LeeFechasOpc(5, CodProvincia, CodTermino, Anio, CodParcela);
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
        return;
    }
    mdlMuestreos::LeeRegistrosAplic(BDDatos, RecAplic, CodProvincia, CodTermino, anio, CodParcela, "TRAT*", dia, orden);
    SeleccionaAplicacion();
}

// A new application of the parcel-campaign shown, on a date asked for, entered in the card.
void frmMain::NuevaAplicacion()
{
    if (CodParcela.isEmpty() || cmbParcelas->currentIndex() < 0) return;
    if (!CompruebaParcelaMostrada()) return;   // none is entered for a parcel another user deleted
    QString fecha;
    int dia = 0;
    {
        frmIntroFecha dlg(this);
        dia = dlg.Mostrar(FechaPropuesta(), QStringLiteral("Fecha para la nueva aplicación"), Anio, fecha, QString());
    }
    if (dia <= 0) return;
    const int anio = fecha.right(4).toInt();

    // A placeholder head gives the card every key and day column of the new application: it
    // is written, read back and deleted again as one change, so that none is left stored.
    try {
        TransaccionBD t(BDDatos);
        const int r =
            mdlMuestreos::NuevaFicha(BDDatos, 2, CodProvincia, CodTermino, anio, Anio, CodParcela, "TRATFA0", dia, 0);
        if (r < 0) return;   // the store failed and said why
        if (r == 0) {
            ui::MsgBox(QStringLiteral("No se puede preparar una nueva aplicación en esa fecha: ya hay un registro "
                                      "de aplicación con la misma clave ese día."),
                       ui::vbExclamation);
            return;
        }
        RecAplic.Close();
        mdlMuestreos::LeeRegistrosAplic(BDDatos, RecAplic, CodProvincia, CodTermino, anio, CodParcela, "TRAT*", dia,
                                        QStringLiteral("NUEVA"));
        mdlMuestreos::BorraAplicacion(BDDatos, CodProvincia, CodTermino, anio, CodParcela, dia, QStringLiteral("NUEVA"));
        t.Confirma();
    } catch (const ErrorBD& e) {
        RecAplic.Close();
        ui::MsgBox(e.descripcion, ui::vbExclamation);
        return;
    }
    if (SinFilas(RecAplic)) return;

    QString orden;
    const int c = AbreFichaAplic(RecAplic, fecha, orden, QStringLiteral("NEW"), QString());
    if (c > 0) {
        MuestraAplicacionGuardada(c, fecha, orden);
    } else if (CompruebaParcelaMostrada()) {
        // the rows behind the sheet are again those of the application it shows
        RecAplic.Close();
        if (cmbFechas[5]->currentIndex() >= 0) cmbFechas_Click(5);
    }
}

// The application shown, opened in the card for editing (with the line ProductoSel open).
void frmMain::EditaAplicacion()
{
    if (cmbFechas[5]->currentIndex() < 0) {
        ui::MsgBox(QStringLiteral("No hay aplicaciones abiertas"), ui::vbInformation);
        cmdDummy->setFocus();
        return;
    }
    if (!mdlFunciones::CompruebaClave(gClave, QStringLiteral("ClaveBD"), gClaveDada)) return;
    // an application whose rows cannot be read back is not opened, nor one of a parcel another
    // user deleted
    if (!CompruebaParcelaMostrada() || SinFilas(RecAplic)) {
        cmdDummy->setFocus();
        return;
    }
    QString fecha, orden;
    bool maquina = false;
    const int renombres = mdlProductosRegistro::RenombresEnRegistros();
    const int c = AbreFichaAplic(RecAplic, fecha, orden, QStringLiteral("EDIT"), ProductoSel, &maquina);
    // the line asked for is opened once: the next opening starts on no line
    ProductoSel.clear();
    if (c > 0)
        MuestraAplicacionGuardada(c, fecha, orden);
    // left unsaved: its save refused because the parcel is gone shows another parcel; left after
    // a datum was renamed from it, the application as stored now
    else if (CompruebaParcelaMostrada() && (maquina || mdlProductosRegistro::RenombresEnRegistros() != renombres))
        MuestraMaquinasGuardadas();
    cmdDummy->setFocus();
}

// The copied application pasted into the parcel-campaign shown: its rows re-keyed for it and
// completed in the card, which asks for the order number. The re-keying and what the card
// stores are one change: when the card is left without saving, nothing is written and the
// copy stays as it was.
void frmMain::PegaAplicacion()
{
    if (MarcaCopia != -1) {
        ui::MsgBox(QStringLiteral("Copiar primero una Aplicación"));
        return;
    }
    if (!HayParcela()) return;   // no parcel to paste onto: said, as every command says it
    if (!CompruebaParcelaMostrada()) return;   // nor onto one another user deleted
    QString fecha, orden;
    int c = 0;
    try {
        TransaccionBD t(BDDatos);
        RecPegadoAplic.Close();
        mdlMuestreos::PegaFicha(BDDatos, RecPegadoAplic, CodigoPT, CodProvincia, CodTermino, CodParcela, -1, -1, Anio);
        if (SinFilas(RecPegadoAplic)) {
            RecPegadoAplic.Close();
            ui::MsgBox(QStringLiteral("No se ha podido pegar la aplicación copiada: vuelva a copiarla."),
                       ui::vbExclamation);
            return;
        }
        c = AbreFichaAplic(RecPegadoAplic, fecha, orden, QStringLiteral("EDIT"), QString());
        if (c <= 0) {
            RecPegadoAplic.Close();
            cmdDummy->setFocus();
            return;
        }
        t.Confirma();
    } catch (const ErrorBD& e) {
        RecPegadoAplic.Close();
        ui::MsgBox(e.numero == 3022 ? QStringLiteral("Operación o Aplicación repetida") : e.descripcion);
        cmdDummy->setFocus();
        return;
    }
    MuestraAplicacionGuardada(c, fecha, orden);
    cmdDummy->setFocus();
}
