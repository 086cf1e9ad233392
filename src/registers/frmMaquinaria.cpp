#include "registers/frmMaquinaria.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ui/AvisoEscritura.h"
#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/RegistroLeido.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/mdlConfig.h"
#include "core/mdlStdModulo.h"
#include "core/ui/EntradaAyuda.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/ValoresLargos.h"
#include "core/ui/TeclasVentana.h"
#include "lists/mdlLeeCombos.h"
#include "parcels/mdlParcelas.h"
#include "registers/frmMaquinariaNew.h"

using namespace mdlVariables;
using ui::Px;

namespace {
const QString kGrupoAplicacion = QStringLiteral("Maquinaria de Aplicación");
// the role of a machine list item holding the machine's row in the file (0 none)
constexpr int kRolFila = Qt::UserRole + 1;

// A list of one line per row, its columns headed by those texts.
QTreeWidget* Lista(const QString& nombre, const QStringList& columnas)
{
    auto* l = ui::Nombrado<QTreeWidget>(nombre);
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setHeaderLabels(columnas);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setMinimumSize(Px(10380), Px(3840));
    return l;
}

// The identity of a machine row as read (each text without surrounding blanks).
clMaquina IdentidadLeida(const RegistroLeido& r)
{
    clMaquina m;
    m.TipoM = r.Valor(QStringLiteral("TIPO")).toString().trimmed();
    m.MarcaModM = r.Valor(QStringLiteral("MARCAMODELO")).toString().trimmed();
    m.IdentifM = r.Valor(QStringLiteral("IDMAQUINA")).toString().trimmed();
    return m;
}

// The condition that finds the current machine's inspection of that date.
QString CondicionRevision(const clMaquina& m, const QString& fecha)
{
    return QStringLiteral("TIPO = ") + mdlSQL::Texto(m.TipoM) + QStringLiteral(" AND MARCAMODID = ")
           + mdlSQL::Texto(m.MarcaModId()) + QStringLiteral(" AND FECHA = ") + mdlSQL::Texto(fecha);
}
}  // namespace

frmMaquinaria::frmMaquinaria(QWidget* parent) : QDialog(parent)
{
    ui::AbreCentrada(this);   // on the screen's middle each time it opens
    setObjectName(QStringLiteral("frmMaquinaria"));
    setWindowTitle(QStringLiteral(" Fichas de Maquinaria"));
    // F1 opens the window's help page
    connect(ui::EntradaAyuda(this), &QAction::triggered, this, [this] {
        mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + QStringLiteral("/UlveraN.chm"),
                                   mdlStdModulo::AyudaContexto, 170);
    });
    setModal(true);
    using ui::Nombrado;

    // the group and the machines, with the machine buttons on their grey ground
    fraFondo = Nombrado<QFrame>(QStringLiteral("fraFondo"));
    Label1 = Nombrado<QLabel>(QStringLiteral("Label1"), QStringLiteral("Grupo:"));
    icmbGrupoMaq = Nombrado<QComboBox>(QStringLiteral("icmbGrupoMaq"));
    icmbGrupoMaq->setEditable(true);
    icmbGrupoMaq->setEditText(kGrupoAplicacion);
    icmbGrupoMaq->setEnabled(false);   // one group only: the text is read, never chosen
    icmbGrupoMaq->setMinimumWidth(Px(3300));
    Label2 = Nombrado<QLabel>(QStringLiteral("Label2"), QStringLiteral("Tipo / Marca-Modelo / Identificación Máquina:"));
    icmbMaquina = Nombrado<QComboBox>(QStringLiteral("icmbMaquina"));
    icmbMaquina->setMinimumWidth(Px(8100));
    cmdEditMaquina = Nombrado<QPushButton>(QStringLiteral("cmdEditMaquina"), QStringLiteral("M"));
    cmdEditMaquina->setToolTip(QStringLiteral("Modificar Máquina"));
    cmdNewMaquina = Nombrado<QPushButton>(QStringLiteral("cmdNewMaquina"), QStringLiteral("+"));
    cmdNewMaquina->setToolTip(QStringLiteral("Nueva Máquina"));
    cmdDelMaquina = Nombrado<QPushButton>(QStringLiteral("cmdDelMaquina"), QStringLiteral("X"));
    cmdDelMaquina->setToolTip(QStringLiteral("Eliminar Máquina"));
    // the box in the button-face colour holds the three small buttons: it takes no typing and
    // no focus, and stays enabled so that its buttons work
    Text2_0 = Nombrado<QLineEdit>(QStringLiteral("Text2_0"));
    Text2_0->setReadOnly(true);
    Text2_0->setFocusPolicy(Qt::NoFocus);
    QPalette cara = Text2_0->palette();
    cara.setColor(QPalette::Base, cara.color(QPalette::Button));
    Text2_0->setPalette(cara);
    auto* botonesMaquina = new QHBoxLayout(Text2_0);
    botonesMaquina->setContentsMargins(2, 2, 2, 2);
    botonesMaquina->setSpacing(1);
    const int lado = std::max(Px(315), icmbMaquina->sizeHint().height());
    for (QPushButton* b : {cmdEditMaquina, cmdNewMaquina, cmdDelMaquina}) {
        b->setFixedSize(std::max(lado, b->sizeHint().height()), lado);
        botonesMaquina->addWidget(b);
    }
    botonesMaquina->setSizeConstraint(QLayout::SetFixedSize);
    auto* fondo = new QGridLayout(fraFondo);
    fondo->addWidget(Label1, 0, 0, 1, 2);
    fondo->addWidget(icmbGrupoMaq, 1, 0, Qt::AlignLeft);
    fondo->addWidget(Label2, 2, 0, 1, 2);
    fondo->addWidget(icmbMaquina, 3, 0);
    fondo->addWidget(Text2_0, 3, 1);
    fondo->setColumnStretch(0, 1);

    // the two tabs' frames share one place under the tabs
    tbs1 = Nombrado<QTabBar>(QStringLiteral("tbs1"));
    tbs1->setExpanding(false);
    tbs1->addTab(QStringLiteral("Revisiones"));
    tbs1->setTabData(0, QStringLiteral("K01"));
    tbs1->addTab(QStringLiteral("Usos"));
    tbs1->setTabData(1, QStringLiteral("K02"));
    fraMaquina = {nullptr, Nombrado<QFrame>(QStringLiteral("fraMaquina_1")),
                  Nombrado<QFrame>(QStringLiteral("fraMaquina_2"))};
    for (int i = 1; i <= 2; ++i) fraMaquina[size_t(i)]->setFrameStyle(QFrame::Box | QFrame::Plain);
    cmdRevision = {nullptr, Nombrado<QPushButton>(QStringLiteral("cmdRevision_1"), QStringLiteral("Nueva Revisión")),
                   Nombrado<QPushButton>(QStringLiteral("cmdRevision_2"), QStringLiteral("Modificar Revisión")),
                   Nombrado<QPushButton>(QStringLiteral("cmdRevision_3"), QStringLiteral("Eliminar Revisión"))};
    for (size_t i = 1; i <= 3; ++i) cmdRevision[i]->setMinimumWidth(Px(1800));
    lvwRevision = Lista(QStringLiteral("lvwRevision"),
                        {QStringLiteral("Fecha rev."), QStringLiteral("Realizada por"), QStringLiteral("Resultados"),
                         QStringLiteral("nº Informe o Albarán"), QStringLiteral("Observaciones")});
    lvwUsos = Lista(QStringLiteral("lvwUsos"), {QStringLiteral("Parcela"), QStringLiteral("Fecha"),
                                               QStringLiteral("Nº Orden"), QStringLiteral("Empresa Aplicadora"),
                                               QStringLiteral("Aplicador")});
    lvwRevision->setColumnWidth(0, Px(1200));
    lvwRevision->setColumnWidth(1, Px(2600));
    lvwUsos->setColumnWidth(0, Px(3600));
    lvwUsos->setColumnWidth(1, Px(1200));
    // values as long as the user wrote them (a company, a parcel's identification) show whole
    for (QTreeWidget* l : {lvwRevision, lvwUsos}) ui::ColumnasConValores(l);
    auto* revisiones = new QVBoxLayout(fraMaquina[1]);
    revisiones->addLayout(ui::FilaBotones({cmdRevision[1], cmdRevision[2], cmdRevision[3]}, Qt::AlignLeft));
    revisiones->addWidget(lvwRevision, 1);
    auto* usos = new QVBoxLayout(fraMaquina[2]);
    usos->addWidget(lvwUsos, 1);
    pila_ = Nombrado<QStackedWidget>(QStringLiteral("pilaMaquina"));
    for (int i = 1; i <= 2; ++i) pila_->addWidget(fraMaquina[size_t(i)]);

    cmdCerrar = Nombrado<QPushButton>(QStringLiteral("cmdCerrar"), QStringLiteral("Cerrar"));
    cmdCerrar->setMinimumWidth(Px(1245));
    // takes the focus after each action, out of sight
    cmdDummy = Nombrado<QPushButton>(QStringLiteral("cmdDummy"));
    cmdDummy->setFlat(true);
    cmdDummy->setFixedSize(1, 1);

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(fraFondo);
    capa->addWidget(tbs1);
    capa->setSpacing(0);
    capa->addWidget(pila_, 1);
    auto* botones = ui::FilaBotones({cmdCerrar});
    botones->insertWidget(0, cmdDummy);
    capa->addSpacing(Px(120));
    capa->addLayout(botones);
    capa->setSizeConstraint(QLayout::SetFixedSize);

    connect(icmbMaquina, &QComboBox::activated, this, [this] { icmbMaquina_Click(); });
    connect(tbs1, &QTabBar::tabBarClicked, this, [this](int i) {
        tbs1->setCurrentIndex(i);
        tbs1_Click();
    });
    connect(cmdNewMaquina, &QPushButton::clicked, this, &frmMaquinaria::cmdNewMaquina_Click);
    connect(cmdEditMaquina, &QPushButton::clicked, this, &frmMaquinaria::cmdEditMaquina_Click);
    connect(cmdDelMaquina, &QPushButton::clicked, this, &frmMaquinaria::cmdDelMaquina_Click);
    for (int i = 1; i <= 3; ++i)
        connect(cmdRevision[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdRevision_Click(i); });
    connect(lvwRevision, &QTreeWidget::itemDoubleClicked, this, [this] { cmdRevision_Click(2); });
    connect(cmdCerrar, &QPushButton::clicked, this, &frmMaquinaria::cmdCerrar_Click);
    // "Cerrar" is the default button; there is no cancel key
    ui::TeclasDeVentana(this, cmdCerrar, nullptr);
}

int frmMaquinaria::Abre(BDatos* bd, const QString& maquinaK, QWidget* padre)
{
    frmMaquinaria dlg(padre);
    dlg.BD = bd;
    return dlg.Mostrar(maquinaK);
}

int frmMaquinaria::Mostrar(const QString& MaquinaK)
{
    preseleccion_ = MaquinaK;
    Form_Load();
    ui::Ejecuta(*this);
    return resultado_;
}

void frmMaquinaria::Form_Load()
{
    resultado_ = 0;
    pestania_ = 1;
    maquina_ = clMaquina();
    tbs1->setCurrentIndex(0);
    pila_->setCurrentWidget(fraMaquina[1]);
    LlenaMaquinas();
    if (!preseleccion_.isEmpty()) EligeMaquina(preseleccion_);
}

void frmMaquinaria::LlenaMaquinas()
{
    icmbMaquina->clear();
    if (BD && avisoDanio_.Lee([&] {
            mdlLeeCombos::LeeMaquinas(*BD, icmbMaquina, true, icmbGrupoMaq->currentText(), false, false);
        }, ui::OtrosErrores::SePasan))
        icmbMaquina->clear();
    // each machine's row where the list read it: one renamed by another user since is followed
    // there when it is chosen from this list
    if (BD)
        for (int i = 0; i < icmbMaquina->count(); ++i)
            SinErrorBD([&] {
                clMaquina m;
                if (m.LeeDeMaquinaK(icmbMaquina->itemData(i).toString()) == 1)
                    icmbMaquina->setItemData(i, FilaMaquina(*BD, CondicionMaquina(m)), kRolFila);
            });
    icmbMaquina->setCurrentIndex(-1);
}

// Chooses the combo item of that machine key (the three texts compared without surrounding
// blanks and without regard to case) and runs the machine choice; false when none has it.
bool frmMaquinaria::EligeMaquina(const QString& clave)
{
    clMaquina buscada;
    const bool leida = buscada.LeeDeMaquinaK(clave) == 1;
    for (int i = 0; i < icmbMaquina->count(); ++i) {
        const QString k = icmbMaquina->itemData(i).toString();
        clMaquina m;
        const bool igual = leida && m.LeeDeMaquinaK(k) == 1
                               ? m.MaquinaK().compare(buscada.MaquinaK(), Qt::CaseInsensitive) == 0
                               : k == clave;
        if (igual) {
            icmbMaquina->setCurrentIndex(i);
            icmbMaquina_Click();
            return true;
        }
    }
    return false;
}

bool frmMaquinaria::PasaClave()
{
    return mdlFunciones::CompruebaClave(gClave, QStringLiteral("ClaveBD"), gClaveDada);
}

// ---------------------------------------------------------------- machines

void frmMaquinaria::icmbMaquina_Click()
{
    if (icmbMaquina->currentIndex() >= 0) {
        const QString clave = icmbMaquina->currentData().toString();
        maquina_ = clMaquina();
        if (maquina_.LeeDeMaquinaK(clave) == 1) {
            LeeMaquinaMostrada();
            LeeRevisiones();
            LeeUsos();
        }
    }
    cmdDummy->setFocus();
}

void frmMaquinaria::tbs1_Click()
{
    const int n = tbs1->currentIndex() + 1;
    if (n != pestania_ && n >= 1 && n <= 2) {
        // the stack hides the frame shown and shows the chosen one
        pila_->setCurrentWidget(fraMaquina[size_t(n)]);
        pestania_ = n;
    }
    cmdDummy->setFocus();
}

void frmMaquinaria::cmdNewMaquina_Click()
{
    cmdDummy->setFocus();
    if (!PasaClave()) return;
    frmMaquinariaNew card(this);
    card.BD = BD;
    int modo = 1;
    clMaquina nueva;
    if (card.MostrarMaquina(modo, nueva) <= 0) return;
    LlenaMaquinas();
    // the new machine is the one shown, as after an edit
    SinError([&] { EligeMaquina(nueva.MaquinaK()); });
}

void frmMaquinaria::cmdEditMaquina_Click()
{
    cmdDummy->setFocus();
    if (icmbMaquina->currentText().trimmed().isEmpty() || icmbMaquina->currentIndex() < 0) {
        ui::MsgBox(QStringLiteral("No hay máquina seleccionada"), ui::vbOKOnly);
        return;
    }
    if (!PasaClave()) return;
    clMaquina m;
    m.GrupoM = maquina_.GrupoM;
    m.TipoM = maquina_.TipoM;
    m.MarcaModM = maquina_.MarcaModM;
    m.IdentifM = maquina_.IdentifM;
    const clMaquina antes = m;
    frmMaquinariaNew card(this);
    card.BD = BD;
    int modo = 2;
    if (card.MostrarMaquina(modo, m) <= 0) {
        // the card may have found the machine changed or gone: the list shows the machines as
        // stored now, the machine chosen as long as it is still there
        LlenaMaquinas();
        bool sigue = false;
        SinError([&] { sigue = EligeMaquina(antes.MaquinaK()); });
        if (!sigue) {
            maquina_ = clMaquina();
            lvwRevision->clear();
            lvwUsos->clear();
        }
        return;
    }
    Modificadas.emplace_back(antes, m);
    LlenaMaquinas();
    SinError([&] { EligeMaquina(m.MaquinaK()); });
    resultado_ = 500;
}

void frmMaquinaria::cmdDelMaquina_Click()
{
    cmdDummy->setFocus();
    if (!PasaClave()) return;
    if (icmbMaquina->currentText().trimmed().isEmpty() || icmbMaquina->currentIndex() < 0) {
        ui::MsgBox(QStringLiteral("No hay máquina seleccionada"), ui::vbOKOnly);
        return;
    }
    if (ui::MsgBox(QStringLiteral("¿Eliminar de la lista la Máquina seleccionada?"), ui::vbYesNo | ui::vbQuestion)
        != ui::vbYes)
        return;
    // Only the machine's rows go: its inspections and the application heads that name it stay.
    // They go only while the file holds the machine as it was read when it was chosen; the check
    // and the delete are one step.
    if (!BD) return;
    for (;;) {
        try {
            RegistroLeido fila = maquinaLeida_;
            fila.Borra(*BD);
            break;
        } catch (const ErrorBD& e) {
            if (RegistroLeido::EsRechazo(e)) {
                AvisaMaquinaNoEliminada(e);
                return;
            }
            // the list keeps the machine the file still holds
            if (!ui::AvisaFalloEscritura(QStringLiteral("No se ha eliminado la máquina."), e)) return;
        }
    }
    const QString clave = maquina_.MaquinaK();
    for (int i = icmbMaquina->count() - 1; i >= 0; --i) {
        clMaquina m;
        if (m.LeeDeMaquinaK(icmbMaquina->itemData(i).toString()) == 1
            && m.MaquinaK().compare(clave, Qt::CaseInsensitive) == 0)
            icmbMaquina->removeItem(i);
    }
    icmbMaquina->setCurrentIndex(icmbMaquina->count() > 0 ? 0 : -1);
    icmbMaquina_Click();
}

// Reads the chosen machine's row, with its place in the file: what a delete checks against.
void frmMaquinaria::LeeMaquinaMostrada()
{
    maquinaLeida_ = RegistroLeido(QStringLiteral("D_MAQUINAS"), CondicionMaquina(maquina_));
    filaMaquina_ = 0;
    if (!BD) return;
    SinErrorBD([&] {
        maquinaLeida_.Lee(*BD);
        if (maquinaLeida_.Existe()) filaMaquina_ = FilaMaquina(*BD, maquinaLeida_.Donde());
    });
    // not under the name the list shows: renamed or deleted since the list was read, told so
    // by what its row holds now when the user acts on it
    if (!maquinaLeida_.Existe()) filaMaquina_ = icmbMaquina->currentData(kRolFila).toLongLong();
}

// A machine delete refused for another user's doing: says what the file holds now and shows it.
// A machine renamed or changed meanwhile stays chosen under its stored name (a second delete
// then compares with it); one that is gone is said so, and the list shows the machines stored.
void frmMaquinaria::AvisaMaquinaNoEliminada(const ErrorBD& e)
{
    const QString aviso = QStringLiteral("No se ha eliminado la máquina.") + '\r';
    const QString nombre = maquina_.LineaSelMaquina();
    RegistroLeido ahora;   // its row where the window read it, under the name it has now
    SinErrorBD([&] { ahora = MaquinaEnFila(*BD, filaMaquina_); });
    LlenaMaquinas();
    if (!ahora.Leido()) {
        ui::MsgBox(aviso + e.descripcion + '\r'
                       + (filaMaquina_ > 0 ? QStringLiteral("Otro usuario ha eliminado la máquina «") + nombre
                                                 + QStringLiteral("».")
                                           : QStringLiteral("Otro usuario ha cambiado o eliminado la máquina «")
                                                 + nombre
                                                 + QStringLiteral("»: ya no hay ninguna máquina con ese tipo, marca y "
                                                                  "modelo e identificación."))
                       + QStringLiteral(" La lista muestra las máquinas guardadas ahora."),
                   ui::vbOKOnly);
        icmbMaquina->setCurrentIndex(icmbMaquina->count() > 0 ? 0 : -1);
        icmbMaquina_Click();
        return;
    }
    const clMaquina guardada = IdentidadLeida(ahora);
    const QString explotacion = ahora.Valor(QStringLiteral("EXPLOTACION")).toString().trimmed();
    const bool renombrada = guardada.MaquinaK().compare(maquina_.MaquinaK(), Qt::CaseInsensitive) != 0;
    // a renamed machine is not a deleted one: say what happened, not the engine's 3167
    ui::MsgBox(aviso + (renombrada ? QString() : e.descripcion + '\r')
                   + QStringLiteral("Otro usuario ha cambiado esta máquina mientras la ventana la mostraba: ahora es «")
                   + guardada.LineaSelMaquina() + QStringLiteral("»")
                   + (explotacion.isEmpty() ? QString()
                                            : QStringLiteral(", de la explotación «") + explotacion + QStringLiteral("»"))
                   + QStringLiteral(". La ventana la muestra como está guardada ahora; si aún quiere eliminarla, "
                                    "elimínela de nuevo."),
               ui::vbOKOnly);
    bool elegida = false;
    SinError([&] { elegida = EligeMaquina(guardada.MaquinaK()); });
    if (!elegida) {
        icmbMaquina->setCurrentIndex(icmbMaquina->count() > 0 ? 0 : -1);
        icmbMaquina_Click();
    }
}

// ---------------------------------------------------------------- inspections

void frmMaquinaria::cmdRevision_Click(int Index)
{
    cmdDummy->setFocus();
    if (!PasaClave()) return;
    if (maquina_.IdentifM.isEmpty()) {
        ui::MsgBox(QStringLiteral("No hay máquina seleccionada"), ui::vbOKOnly);
        return;
    }
    QString fecha;
    if (Index == 2 || Index == 3) {
        if (lvwRevision->topLevelItemCount() == 0) {
            ui::MsgBox(QStringLiteral("No hay revisiones para esta máquina"), ui::vbInformation);
            return;
        }
        QTreeWidgetItem* it = lvwRevision->currentItem();
        if (!it) it = lvwRevision->topLevelItem(0);
        fecha = it->text(0);
        if (Index == 3) {
            if (EliminaRevision(fecha) == 1) LeeRevisiones();
            return;
        }
    }
    frmMaquinariaNew card(this);
    card.BD = BD;
    card.MostrarRevision(Index, maquina_, fecha);
    // saved, or refused for another user's change: the list shows the inspections as stored now
    LeeRevisiones();
}

int frmMaquinaria::EliminaRevision(const QString& fecha)
{
    if (ui::MsgBox(QStringLiteral("¿Eliminar revisión del ") + fecha + QStringLiteral("?"),
                   ui::vbYesNo | ui::vbQuestion)
        != ui::vbYes)
        return 0;
    if (!BD) return 0;
    // the inspection as its row in the list shows it: what the delete checks against
    RegistroLeido leida(QStringLiteral("D_MAQUINAREV2"), CondicionRevision(maquina_, fecha));
    RegistroLeido::Valores mostrados;
    for (int i = 0; i < lvwRevision->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lvwRevision->topLevelItem(i);
        if (it->text(0) != fecha) continue;
        for (int n = 1; n <= 4; ++n) mostrados.append({QStringLiteral("DATO%1").arg(n), it->text(n)});
        break;
    }
    leida.Toma(mostrados, !mostrados.isEmpty());
    for (;;) {
        try {
            RegistroLeido fila = leida;
            fila.Borra(*BD);
            return 1;
        } catch (const ErrorBD& e) {
            if (RegistroLeido::EsRechazo(e)) {
                AvisaRevisionNoEliminada(e, fecha, leida);
                return 0;
            }
            if (!ui::AvisaFalloEscritura(QStringLiteral("No se ha eliminado la revisión."), e)) return 0;
        }
    }
}

// An inspection delete refused for another user's doing: says so, naming the data stored now
// that differ from the list's, and the list shows the inspections as stored now.
void frmMaquinaria::AvisaRevisionNoEliminada(const ErrorBD& e, const QString& fecha, const RegistroLeido& leida)
{
    QString texto = QStringLiteral("No se ha eliminado la revisión del ") + fecha + QStringLiteral(".\r") + e.descripcion;
    RegistroLeido ahora(leida.Tabla(), leida.Donde());
    SinErrorBD([&] { ahora.Lee(*BD); });
    if (ahora.Existe()) {
        QStringList cambios;
        for (int n = 1; n <= 4; ++n) {
            const QString campo = QStringLiteral("DATO%1").arg(n);
            if (RegistroLeido::MismoDato(ahora.Valor(campo), leida.Valor(campo))) continue;
            cambios << lvwRevision->headerItem()->text(n) + QStringLiteral(": «")
                           + ahora.Valor(campo).toString() + QStringLiteral("»");
        }
        texto += QStringLiteral("\rOtro usuario ha cambiado esta revisión; ahora está guardada con ")
                 + cambios.join(QStringLiteral(", ")) + QStringLiteral(". La lista la muestra como está guardada ahora.");
    } else {
        // the machine renamed meanwhile takes its inspections with it: the register follows it
        RegistroLeido maquina;
        SinErrorBD([&] { maquina = MaquinaEnFila(*BD, filaMaquina_); });
        const clMaquina guardada = IdentidadLeida(maquina);
        if (maquina.Leido() && guardada.MaquinaK().compare(maquina_.MaquinaK(), Qt::CaseInsensitive) != 0) {
            ui::MsgBox(QStringLiteral("No se ha eliminado la revisión del ") + fecha
                           + QStringLiteral(".\rOtro usuario ha cambiado la máquina mientras la ventana la mostraba: "
                                            "ahora es «")
                           + guardada.LineaSelMaquina()
                           + QStringLiteral("». La ventana la muestra con sus revisiones como están guardadas ahora."),
                       ui::vbOKOnly);
            LlenaMaquinas();
            SinError([&] { EligeMaquina(guardada.MaquinaK()); });
            for (int i = 0; i < lvwRevision->topLevelItemCount(); ++i)
                if (lvwRevision->topLevelItem(i)->text(0) == fecha)
                    lvwRevision->setCurrentItem(lvwRevision->topLevelItem(i));
            return;
        }
        texto += QStringLiteral("\rOtro usuario ha eliminado esta revisión.");
    }
    ui::MsgBox(texto, ui::vbOKOnly);
    LeeRevisiones();
    for (int i = 0; i < lvwRevision->topLevelItemCount(); ++i)
        if (lvwRevision->topLevelItem(i)->text(0) == fecha) lvwRevision->setCurrentItem(lvwRevision->topLevelItem(i));
}

void frmMaquinaria::LeeRevisiones()
{
    lvwRevision->clear();
    if (!BD) return;
    QList<QTreeWidgetItem*> filas;
    const auto danio = avisoDanio_.Lee([&] {
        Recordset rs = BD->AbreStatic(QStringLiteral("SELECT * FROM D_MAQUINAREV2 ") + QStringLiteral("WHERE TIPO = ")
                                      + mdlSQL::Texto(maquina_.TipoM) + QStringLiteral(" AND MARCAMODID = ")
                                      + mdlSQL::Texto(maquina_.MarcaModId()) + QStringLiteral(" ORDER BY FECHA "));
        for (; !rs.Eof(); rs.MoveNext()) {
            auto* it = new QTreeWidgetItem;
            const QString fecha = rs["FECHA"].toString();
            it->setText(0, fecha);
            it->setData(0, Qt::UserRole, QStringLiteral("k") + fecha);
            for (int n = 1; n <= 4; ++n) {
                const QVariant v = rs[QStringLiteral("DATO") + QString::number(n)].Value();
                if (!v.isNull()) it->setText(n, v.toString());
            }
            filas << it;
        }
    }, ui::OtrosErrores::SePasan);
    if (danio) {
        qDeleteAll(filas);
        return;
    }
    lvwRevision->addTopLevelItems(filas);
    if (!filas.isEmpty()) lvwRevision->setCurrentItem(filas.first());
}

void frmMaquinaria::LeeUsos()
{
    lvwUsos->clear();
    if (!BD) return;
    QList<QTreeWidgetItem*> filas;
    const auto danio = avisoDanio_.Lee([&] {
        // the application card may keep the machine texts behind a blank: both forms count
        auto igual = [](const QString& campo, const QString& v) {
            return campo + QStringLiteral(" IN (") + mdlSQL::Texto(v) + QStringLiteral(", ")
                   + mdlSQL::Texto(QStringLiteral(" ") + v) + QStringLiteral(")");
        };
        Recordset rs = BD->AbreStatic(QStringLiteral("SELECT * FROM D_OPC ")
                                      + QStringLiteral("WHERE TIPOMUESTREO = 'TRATFA0' AND ")
                                      + igual(QStringLiteral("DATO5"), maquina_.TipoM) + QStringLiteral(" AND ")
                                      + igual(QStringLiteral("DATO6"), maquina_.MarcaModId())
                                      + QStringLiteral(" ORDER BY DIAJES "));
        int n = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            ++n;
            const QString prov = rs["CODPROVINCIA"].toString();
            const QString term = rs["CODTERMINO"].toString();
            const QString parc = rs["CODPARCELA"].toString();
            QString ident;
            SinErrorBD([&] {
                ident = mdlParcelas::LeeDatoParcela(*BD, prov, term, rs[QStringLiteral("CAMPAÑA")].toInt(), parc,
                                                    QStringLiteral("DATO1"));
            });
            auto* it = new QTreeWidgetItem;
            it->setData(0, Qt::UserRole, QStringLiteral("k") + QString::number(n));
            it->setText(0, prov + QStringLiteral("-") + term + QStringLiteral("-") + parc + QStringLiteral(" > ") + ident);
            it->setText(1, mdlCampania::FechaDeDiaJes(rs["DIAJES"].toInt(), 2));
            it->setText(2, rs["DATO1"].toString());
            it->setText(3, rs["DATO7"].toString());
            it->setText(4, rs["DATO8"].toString());
            filas << it;
        }
    }, ui::OtrosErrores::SePasan);
    if (danio) {
        qDeleteAll(filas);
        return;
    }
    lvwUsos->addTopLevelItems(filas);
}

void frmMaquinaria::cmdCerrar_Click()
{
    done(resultado_);
}
