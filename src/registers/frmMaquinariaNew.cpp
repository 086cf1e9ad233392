#include "registers/frmMaquinariaNew.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/RegistroLeido.h"
#include "core/TransaccionBD.h"
#include "core/bd/Conexion.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/print/frmIntroFecha.h"
#include "core/ui/AvisoEscritura.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"
#include "lists/frmOpenList.h"
#include "lists/mdlLeeCombos.h"
#include "registers/mdlParcelasAgenda.h"

using namespace mdlVariables;

namespace {
using ui::Px;

constexpr int kLimiteTecleo = 25;   // characters a user may type into a line of the machine card

// Rows of the card's grid: line n in row kFilaLinea0 + n; the room under the last line.
constexpr int kFilaLinea0 = 3;
constexpr int kFilaHueco = kFilaLinea0 + 6;
constexpr int kAltoHueco = 2400;   // twips: a pick list shows a handful of entries

const QString kGrupoMaquinariaAplicacion = QStringLiteral("Maquinaria de Aplicación");

// A machine's identity as its key carries it: each part without surrounding blanks.
clMaquina IdentidadMaquina(const clMaquina& m)
{
    clMaquina k;
    k.TipoM = m.TipoM.trimmed();
    k.MarcaModM = m.MarcaModM.trimmed();
    k.IdentifM = m.IdentifM.trimmed();
    return k;
}
}  // namespace

frmMaquinariaNew::frmMaquinariaNew(QWidget* parent) : QDialog(parent)
{
    ui::AbreCentrada(this);   // on the screen's middle each time it opens
    using ui::Nombrado;
    setObjectName(QStringLiteral("frmMaquinariaNew"));
    setModal(true);

    fraFondo = Nombrado<QFrame>(QStringLiteral("fraFondo"));
    fraFondo->setMouseTracking(true);
    fraFondo->installEventFilter(this);

    Label1 = Nombrado<QLabel>(QStringLiteral("Label1"), QStringLiteral("Grupo:"));
    icmbGrupoM = Nombrado<QComboBox>(QStringLiteral("icmbGrupoM"));
    icmbGrupoM->setMinimumWidth(Px(3300));
    icmbGrupoM->addItem(kGrupoMaquinariaAplicacion);
    icmbGrupoM->setCurrentIndex(0);

    lblMaquina = Nombrado<QLabel>(QStringLiteral("lblMaquina"));
    lblMaquina->setFrameStyle(QFrame::Box | QFrame::Plain);

    // line 0: the model every other line copies; the value boxes are a column, the agenda
    // buttons of inspection-firm lines another one after it
    auto* lbl0 = Nombrado<QLabel>(QStringLiteral("lblEAplic_0"));
    lbl0->setFrameStyle(QFrame::Box | QFrame::Plain);
    lbl0->setAutoFillBackground(true);
    lbl0->setBackgroundRole(QPalette::Midlight);
    lbl0->setMinimumWidth(Px(3300));
    lbl0->hide();
    lblEAplic.push_back(lbl0);
    auto* txt0 = Nombrado<QLineEdit>(QStringLiteral("txtDMaq_0"));
    txt0->setMinimumWidth(Px(4620));
    txt0->installEventFilter(this);
    txt0->hide();
    txtDMaq.push_back(txt0);
    auto* agenda0 = Nombrado<QPushButton>(QStringLiteral("cmdAgenda_0"), QStringLiteral("…"));
    agenda0->setToolTip(QStringLiteral("Agenda"));
    agenda0->setFixedWidth(agenda0->fontMetrics().horizontalAdvance(agenda0->text()) + 16);
    agenda0->hide();
    cmdAgenda.push_back(agenda0);

    lineas_ = new QGridLayout(fraFondo);
    lineas_->addWidget(Label1, 0, 0);
    lineas_->addWidget(icmbGrupoM, 1, 0);
    lineas_->addWidget(lblMaquina, 2, 0, 1, 3);
    lineas_->addWidget(lbl0, kFilaLinea0, 0);
    lineas_->addWidget(txt0, kFilaLinea0, 1);
    lineas_->addWidget(agenda0, kFilaLinea0, 2);
    lineas_->setColumnStretch(1, 1);
    // the room under the lines, where a line's pick list reaches down to
    lineas_->setRowMinimumHeight(kFilaHueco, Px(kAltoHueco));
    lineas_->setRowStretch(kFilaHueco, 1);

    // laid into the grid when a line opens it
    lstMaq = Nombrado<QListWidget>(QStringLiteral("lstMaq"), fraFondo);
    lstMaq->setSortingEnabled(true);
    lstMaq->setAutoFillBackground(true);
    QPalette pal = lstMaq->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
    lstMaq->setPalette(pal);
    lstMaq->installEventFilter(this);
    lstMaq->hide();
    connect(lstMaq, &QListWidget::itemDoubleClicked, this, [this] { lstMaq_DblClick(); });

    lblHlp01 = Nombrado<QLabel>(QStringLiteral("lblHlp01"), QStringLiteral("* Ficha técnica, número de bastidor..."));

    cmdAceptar = Nombrado<QPushButton>(QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"));
    cmdCancelar = Nombrado<QPushButton>(QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(lblHlp01);
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(fraFondo, 1);
    capa->addLayout(botones);
    capa->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmMaquinariaNew::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmMaquinariaNew::cmdCancelar_Click);
    // neither button is the default or the cancel one: the card closes by "Aceptar", "Cancelar"
    // or its close box, and Enter and Esc are the pick list's own keys
    ui::TeclasDeVentana(this, nullptr, nullptr);
}

BDatos& frmMaquinariaNew::Base()
{
    if (BD) return *BD;
    throw ErrorBD(NumErrorBD::SinBaseAbierta, QStringLiteral("No hay ninguna base de datos abierta"));
}

int frmMaquinariaNew::MostrarMaquina(int& ModoFicha, clMaquina& Maquina)
{
    tipoFicha_ = 1;
    modoFicha_ = ModoFicha;
    maquina_ = &Maquina;
    if (modoFicha_ == 2) {
        viejo_ = clMaquina();
        viejo_.GrupoM = Maquina.GrupoM;
        viejo_.TipoM = Maquina.TipoM;
        viejo_.MarcaModM = Maquina.MarcaModM;
        viejo_.IdentifM = Maquina.IdentifM;
    }
    Form_Load();
    ui::Ejecuta(*this);
    return resultado_;
}

// ---------------------------------------------------------------- building

void frmMaquinariaNew::Form_Load()
{
    resultado_ = 0;
    if (tipoFicha_ == 1) CreaFichaMaquina();
    ui::AplicaDisposicion(this);
}

// Loads line n as a copy of line 0 (label, value box and, for an inspection-firm line,
// an agenda button); hidden until placed.
void frmMaquinariaNew::CreaLinea(int n)
{
    while (static_cast<int>(lblEAplic.size()) <= n) {
        const int i = static_cast<int>(lblEAplic.size());
        auto* l = ui::Nombrado<QLabel>(QStringLiteral("lblEAplic_%1").arg(i));
        l->setMinimumWidth(lblEAplic[0]->minimumWidth());
        l->setFrameStyle(lblEAplic[0]->frameStyle());
        l->setAutoFillBackground(true);
        l->setBackgroundRole(QPalette::Midlight);
        l->hide();
        lblEAplic.push_back(l);
        auto* t = ui::Nombrado<QLineEdit>(QStringLiteral("txtDMaq_%1").arg(i));
        t->setMinimumWidth(txtDMaq[0]->minimumWidth());
        t->installEventFilter(this);
        t->hide();
        txtDMaq.push_back(t);
        cmdAgenda.push_back(nullptr);
        lineas_->addWidget(l, kFilaLinea0 + i, 0);
        lineas_->addWidget(t, kFilaLinea0 + i, 1);
    }
    if (tipos_.at(n) == EmpresaRevision && !cmdAgenda[n]) {
        auto* b = ui::Nombrado<QPushButton>(QStringLiteral("cmdAgenda_%1").arg(n), cmdAgenda[0]->text());
        b->setToolTip(cmdAgenda[0]->toolTip());
        b->setFixedWidth(cmdAgenda[0]->width());
        lineas_->addWidget(b, kFilaLinea0 + n, 2);
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, n] { cmdAgenda_Click(n); });
        cmdAgenda[n] = b;
    }
}

void frmMaquinariaNew::CreaFichaMaquina()
{
    numLineas_ = 5;
    lblMaquina->hide();
    setWindowTitle(QStringLiteral(" Nueva Ficha de Maquinaria"));

    codExplotacion_ = QStringLiteral("P") + mdlStdModulo::RellenaCeros(gDatoExplotacion.mid(4).toInt(), 2);
    QString descExplotacion;
    SinErrorBD([&] {
        descExplotacion = mdlFunciones::LeeDato(gBDAux(), QStringLiteral("X_PARCELAS"), QStringLiteral("CODDATO"),
                                                codExplotacion_, QString(), QString(), 0, QStringLiteral("DescDato"));
    });
    const QStringList captions = {QString(), QStringLiteral(" Grupo"), QStringLiteral(" Tipo de Máquina"),
                                  QStringLiteral(" Marca y modelo"), QStringLiteral(" Identificación de la máquina*"),
                                  descExplotacion};
    tipos_ = {Oculta, Oculta, ListaMaquinaria, ListaMaquinaria, Libre, Explotacion};

    for (int n = 1; n <= numLineas_; ++n) {
        CreaLinea(n);
        lblEAplic[n]->setText(captions.at(n));
        if (tipos_[n] > 0) {
            lblEAplic[n]->show();
            txtDMaq[n]->show();
        }
        // typing or pasting is limited; a longer value can only come from a list
        ui::LimitaTecleo(txtDMaq[n], kLimiteTecleo, captions.at(n).trimmed());
        if (n >= 2 && n <= 4) {
            QPalette p = txtDMaq[n]->palette();
            p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
            txtDMaq[n]->setPalette(p);
        }
    }
    if (modoFicha_ == 2 && maquina_) {
        txtDMaq[1]->setText(maquina_->GrupoM);
        txtDMaq[2]->setText(maquina_->TipoM);
        txtDMaq[3]->setText(maquina_->MarcaModM);
        txtDMaq[4]->setText(maquina_->IdentifM);
        // the holding shows as stored (the machine lists hand machines over without it)
        // the machine's row as the card shows it: what its save compares with
        maquinaLeida_ = RegistroLeido(QStringLiteral("D_MAQUINAS"), CondicionMaquina(IdentidadMaquina(viejo_)));
        filaMaquina_ = 0;
        SinErrorBD([&] {
            if (!BD) return;
            maquinaLeida_.Lee(*BD);
            if (!maquinaLeida_.Existe()) return;
            txtDMaq[5]->setText(maquinaLeida_.Valor(QStringLiteral("EXPLOTACION")).toString());
            filaMaquina_ = FilaMaquina(*BD, maquinaLeida_.Donde());
        });
    }
}

// The holding of the card's holding line: a line left blank (or cleared from its list) is no
// holding, an empty text.
QString frmMaquinariaNew::ExplotacionLinea() const
{
    const QString t = txtDMaq[5]->text();
    return t.trimmed().isEmpty() ? QString(QLatin1String("")) : t;
}

// ---------------------------------------------------------------- lines and pick list

void frmMaquinariaNew::OcultaLista()
{
    lstMaq->hide();
}

void frmMaquinariaNew::txtDMaq_Click(int Index)
{
    OcultaLista();
    if (Index < 0 || Index >= static_cast<int>(tipos_.size())) return;
    lineaActual_ = Index;
    QLineEdit* linea = txtDMaq[Index];
    try {
        switch (tipos_[Index]) {
        case Fecha: {
            frmIntroFecha dlg(this);
            QString elegida;
            const QDate hoy = QDate::currentDate();
            if (dlg.Mostrar(hoy.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("Fecha Revisión"), hoy.year(),
                            elegida, QStringLiteral("Todos")) > 0)
                linea->setText(elegida);
            return;
        }
        case ListaMaquinaria:
            mdlLeeCombos::LeeListaDatos(Base(), QStringLiteral("Z_DATOS_OPC"), lstMaq, QStringLiteral("DESCDATO"),
                                        QStringLiteral("TIPOOPC"), QStringLiteral("MAQUINA"),
                                        tipoFicha_ == 1 ? Index : Index + 50, true, true);
            break;
        case Explotacion:
            mdlLeeCombos::LeeListaDatos(Base(), QStringLiteral("Z_DATOS_PAR"), lstMaq, QStringLiteral("DESCDATO"),
                                        QStringLiteral("CODDATO"), codExplotacion_, 0, true, true);
            break;
        case EmpresaRevision:
            mdlLeeCombos::LeeListaDatos(Base(), QStringLiteral("D_AGENDA"), lstMaq, QStringLiteral("CODIGO"),
                                        QStringLiteral("TIPODATO"), QString(), EmpresaRevision, true, true);
            break;
        default:
            return;
        }
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbOKOnly);
        return;
    }
    // the list drops down over the lines from the line's top to the room under them
    lineas_->removeWidget(lstMaq);
    lineas_->addWidget(lstMaq, kFilaLinea0 + Index, 1, kFilaHueco - kFilaLinea0 - Index + 1, 1);
    mdlStdModulo::BuscaEnLista(true, lstMaq, linea->text(), 0);
    lstMaq->show();
    lstMaq->raise();
    ui::AplicaDisposicion(this);
    lstMaq->setFocus();
}

void frmMaquinariaNew::lstMaq_DblClick()
{
    QListWidgetItem* it = lstMaq->currentItem();
    if (!it || lineaActual_ < 0 || lineaActual_ >= static_cast<int>(txtDMaq.size())) return;
    const QString texto = it->text();
    if (mdlLeeCombos::EsItemSinDato(texto)) {
        txtDMaq[lineaActual_]->setText(QStringLiteral(" "));
    } else if (mdlLeeCombos::EsItemAnadirDato(texto)) {
        AmpliaListaLinea();
        return;
    } else {
        txtDMaq[lineaActual_]->setText(texto);
    }
    OcultaLista();
}

void frmMaquinariaNew::lstMaq_KeyPress(int KeyAscii)
{
    if (KeyAscii == 13) lstMaq_DblClick();
    else if (KeyAscii == 27) OcultaLista();
}

void frmMaquinariaNew::fraFondo_MouseMove()
{
    OcultaLista();
}

void frmMaquinariaNew::fraFondo_Click()
{
    OcultaLista();
}

void frmMaquinariaNew::AmpliaListaLinea()
{
    const int n = lineaActual_;
    switch (tipos_.at(n)) {
    case ListaMaquinaria:
    case Explotacion: {
        frmOpenList editor(this);
        int defLista = tipos_[n] == ListaMaquinaria ? 5 : 1;
        QString item = lblEAplic[n]->text().trimmed();
        QString item2;
        editor.Mostrar(defLista, item, item2);
        break;
    }
    case EmpresaRevision: {
        const QString nombre = mdlParcelas::PideNombreAgenda(QStringLiteral("Nombre Empresa de Revisión maquinaria:"),
                                                             QStringLiteral("Nueva Empresa de Revisión maquinaria"));
        if (!nombre.isEmpty() && BD)
            mdlParcelas::GuardaElementoAgenda(*BD, nombre, EmpresaRevision, QString(), QString(), QString(), 0,
                                              QString(), true);
        break;
    }
    default:
        break;
    }
    txtDMaq_Click(n);   // refills and reopens the line's list
}

void frmMaquinariaNew::cmdAgenda_Click(int Index)
{
    if (Index <= 0 || Index >= static_cast<int>(txtDMaq.size())) return;
    const QString codigo = txtDMaq[Index]->text();
    if (codigo.trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe introducir el dato antes"), ui::vbInformation);
        return;
    }
    cmdAceptar->setFocus();
    if (AbreAgenda) AbreAgenda(BD, codigo, EmpresaRevision);
}

// ---------------------------------------------------------------- accept and cancel

void frmMaquinariaNew::cmdAceptar_Click()
{
    bool guardado = false;
    if (tipoFicha_ == 1) {
        if (CompruebaMaquina() != 1) return;
        guardado = modoFicha_ == 1 ? GuardaMaquinaNueva() == 1 : ModificaMaquina() == 1;
    } else if (tipoFicha_ == 2) {
        cmdAceptarRevision_Click();
        return;
    }
    if (!guardado) {
        rechazada_ = true;
        return;
    }
    resultado_ = 1;
    done(resultado_);
}

void frmMaquinariaNew::cmdCancelar_Click()
{
    // the user's own "without saving": nothing to ask
    rechazada_ = false;
    resultado_ = 0;
    done(0);
}

void frmMaquinariaNew::closeEvent(QCloseEvent* ev)
{
    // the close box leaves the result as it is (0 unless saved)
    if (resultado_ != 1 && !DejaSinGuardar()) {
        ev->ignore();
        return;
    }
    ev->accept();
}

// The close box after an "Aceptar" that did not save the card (the user was told why): the user
// is asked whether to leave without saving, "No" keeping the card with what was typed. Nothing is
// written.
bool frmMaquinariaNew::DejaSinGuardar()
{
    if (!rechazada_) return true;
    if (!ui::SalirSinGuardar(tipoFicha_ == 2 ? QStringLiteral("No se ha guardado la revisión.")
                                             : QStringLiteral("No se ha guardado la máquina.")))
        return false;
    rechazada_ = false;   // given up: asked once
    return true;
}

int frmMaquinariaNew::CompruebaMaquina()
{
    for (int n = 2; n <= 4; ++n) {
        if (txtDMaq[n]->text().trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("El dato ") + lblEAplic[n]->text()
                           + QStringLiteral(" es necesario para dar de alta a la máquina"),
                       ui::vbOKOnly);
            return 0;
        }
    }
    if ((txtDMaq[3]->text().trimmed() + SeparadorMaquina + txtDMaq[4]->text().trimmed()).size() > 75) {
        ui::MsgBox(QStringLiteral("El dato ") + lblEAplic[4]->text() + QStringLiteral(" es demasiado largo"),
                   ui::vbOKOnly);
        return 0;
    }
    return 1;
}

int frmMaquinariaNew::GuardaMaquinaNueva()
{
    Recordset rs;
    try {
        rs = Base().AbreDynamic(QStringLiteral("SELECT * FROM D_MAQUINAS "));
        rs.AddNew();
        rs["GRUPO"] = icmbGrupoM->currentText();
        rs["TIPO"] = txtDMaq[2]->text();
        rs["MARCAMODELO"] = txtDMaq[3]->text();
        rs["IDMAQUINA"] = txtDMaq[4]->text();
        rs["EXPLOTACION"] = ExplotacionLinea();
        rs.Update();
        rs.Close();
    } catch (const ErrorBD& e) {
        DescartaEdicion(rs);
        ui::MsgBox(e.descripcion, ui::vbOKOnly);
        return 0;
    }
    // the caller learns which machine it was, as after a change
    if (maquina_) {
        maquina_->GrupoM = icmbGrupoM->currentText();
        maquina_->TipoM = txtDMaq[2]->text();
        maquina_->MarcaModM = txtDMaq[3]->text();
        maquina_->IdentifM = txtDMaq[4]->text();
    }
    return 1;
}

// Renames the machine everywhere it is named: its D_MAQUINAS row (found by its values
// without surrounding blanks, as the machine lists hand machines over trimmed; its holding
// takes the card's holding line), the application heads that used it (D_OPC.DATO5/DATO6) and
// its inspections. The three tables change together or not at all, and a rename onto another
// machine's identity is refused, so that the records of two machines are never merged. The row
// is written only where the user changed it and only while another user has not changed or
// deleted what the card writes; a refused or failed save leaves the card open with what was
// typed.
int frmMaquinariaNew::ModificaMaquina()
{
    clMaquina nuevo = *maquina_;
    nuevo.GrupoM = txtDMaq[1]->text();
    nuevo.TipoM = txtDMaq[2]->text();
    nuevo.MarcaModM = txtDMaq[3]->text();
    nuevo.IdentifM = txtDMaq[4]->text();

    const clMaquina viejoK = IdentidadMaquina(viejo_);
    const clMaquina nuevoK = IdentidadMaquina(nuevo);
    BDatos* bd = BD;
    if (!bd) return 0;
    const RegistroLeido::Valores valores = {{QStringLiteral("TIPO"), nuevo.TipoM},
                                            {QStringLiteral("MARCAMODELO"), nuevo.MarcaModM},
                                            {QStringLiteral("IDMAQUINA"), nuevo.IdentifM},
                                            {QStringLiteral("EXPLOTACION"), ExplotacionLinea()}};
    // the row as the card showed it: a save that fails leaves it so (the save reads it again)
    const RegistroLeido leida = maquinaLeida_;
    for (;;) {
        try {
            // a machine another user renamed or deleted before the card showed it: its row is
            // not made again under the old name
            if (!maquinaLeida_.Existe()) throw bd::ErrorMotor(NumErrorBD::RegistroEliminado);
            if (nuevoK.MaquinaK().compare(viejoK.MaquinaK(), Qt::CaseInsensitive) != 0) {
                Recordset otra =
                    bd->AbreStatic(QStringLiteral("SELECT TIPO FROM D_MAQUINAS WHERE ") + CondicionMaquina(nuevoK));
                if (!otra.Eof()) {
                    ui::MsgBox(QStringLiteral("Ya existe una máquina con ese tipo, marca y modelo e identificación"),
                               ui::vbExclamation);
                    return 0;
                }
            }
            TransaccionBD t(*bd);
            maquinaLeida_.Guarda(*bd, valores);
            bd->Ejecutar(QStringLiteral("UPDATE D_OPC SET DATO5 = ") + mdlSQL::Texto(nuevoK.TipoM)
                         + QStringLiteral(", DATO6 = ") + mdlSQL::Texto(nuevoK.MarcaModId())
                         + QStringLiteral(" WHERE DATO5 = ") + mdlSQL::Texto(viejoK.TipoM)
                         + QStringLiteral(" AND DATO6 = ") + mdlSQL::Texto(viejoK.MarcaModId()));
            bd->Ejecutar(QStringLiteral("UPDATE D_MAQUINAREV2 SET TIPO = ") + mdlSQL::Texto(nuevoK.TipoM)
                         + QStringLiteral(", MARCAMODID = ") + mdlSQL::Texto(nuevoK.MarcaModId())
                         + QStringLiteral(" WHERE TIPO = ") + mdlSQL::Texto(viejoK.TipoM)
                         + QStringLiteral(" AND MARCAMODID = ") + mdlSQL::Texto(viejoK.MarcaModId()));
            t.Confirma();
            break;
        } catch (const ErrorBD& e) {
            maquinaLeida_ = leida;
            if (RegistroLeido::EsRechazo(e)) {
                AvisaNoGuardada(e, leida, valores);
                return 0;
            }
            if (!ui::AvisaFalloEscritura(QStringLiteral("No se ha guardado la máquina."), e)) return 0;
        }
    }
    maquina_->GrupoM = nuevo.GrupoM;
    maquina_->TipoM = nuevo.TipoM;
    maquina_->MarcaModM = nuevo.MarcaModM;
    maquina_->IdentifM = nuevo.IdentifM;
    maquina_->ExplotM = ExplotacionLinea();
    return 1;
}

// Tells why another user's doing refused the save, and shows the machine as the file holds it
// now: the lines the user had not changed take the stored values, what was typed stays, and the
// next save compares with what is shown. A machine renamed meanwhile is followed to its new name
// (the card then saves on it); one that is gone is said so, and never made again.
void frmMaquinariaNew::AvisaNoGuardada(const ErrorBD& e, const RegistroLeido& leida,
                                       const RegistroLeido::Valores& mostrados)
{
    const QString aviso = QStringLiteral("No se ha guardado la máquina.") + '\r';
    if (e.numero == NumErrorBD::DatosCambiados) {
        ui::MsgBox(aviso + e.descripcion, ui::vbOKOnly);
        SinErrorBD([&] { MuestraMaquina(maquinaLeida_.ReleeTrasRechazo(Base(), mostrados)); });
        return;
    }
    // its row where the card read it, under another name: renamed by another user
    RegistroLeido ahora;
    SinErrorBD([&] { ahora = MaquinaEnFila(Base(), filaMaquina_); });
    if (!ahora.Leido()) {
        const QString nombre = IdentidadMaquina(viejo_).LineaSelMaquina();
        ui::MsgBox(aviso + (filaMaquina_ > 0 ? e.descripcion
                                             : QStringLiteral("Otro usuario ha cambiado o eliminado la máquina «")
                                                   + nombre
                                                   + QStringLiteral("»: ya no hay ninguna máquina con ese tipo, "
                                                                    "marca y modelo e identificación. Cancele y "
                                                                    "elíjala de nuevo en la lista.")),
                   ui::vbOKOnly);
        return;
    }
    clMaquina renombrada;
    renombrada.TipoM = ahora.Valor(QStringLiteral("TIPO")).toString();
    renombrada.MarcaModM = ahora.Valor(QStringLiteral("MARCAMODELO")).toString();
    renombrada.IdentifM = ahora.Valor(QStringLiteral("IDMAQUINA")).toString();
    ui::MsgBox(aviso + QStringLiteral("Otro usuario ha cambiado esta máquina mientras la ficha estaba abierta: ahora "
                                      "es «")
                   + IdentidadMaquina(renombrada).LineaSelMaquina()
                   + QStringLiteral("». La ficha la muestra como está guardada ahora, con lo que usted ha "
                                    "tecleado."),
               ui::vbOKOnly);
    RegistroLeido::Valores vuelven;
    for (const auto& [campo, valor] : mostrados)
        if (RegistroLeido::MismoDato(valor, leida.Valor(campo))) vuelven.append({campo, ahora.Valor(campo)});
    viejo_.TipoM = renombrada.TipoM;
    viejo_.MarcaModM = renombrada.MarcaModM;
    viejo_.IdentifM = renombrada.IdentifM;
    maquinaLeida_ = ahora;
    MuestraMaquina(vuelven);
}

// The machine lines take those stored values.
void frmMaquinariaNew::MuestraMaquina(const RegistroLeido::Valores& valores)
{
    const QStringList campos = {QString(), QString(), QStringLiteral("TIPO"), QStringLiteral("MARCAMODELO"),
                                QStringLiteral("IDMAQUINA"), QStringLiteral("EXPLOTACION")};
    for (const auto& [campo, valor] : valores) {
        const int n = int(campos.indexOf(campo.toUpper()));
        if (n > 0) txtDMaq[size_t(n)]->setText(valor.isNull() ? QString() : valor.toString());
    }
}

// ---------------------------------------------------------------- events

bool frmMaquinariaNew::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == fraFondo) {
        if (ev->type() == QEvent::MouseMove) fraFondo_MouseMove();
        else if (ev->type() == QEvent::MouseButtonPress) fraFondo_Click();
        return false;
    }
    if (obj == lstMaq && ev->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(ev)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            lstMaq_KeyPress(13);
            return true;
        }
        if (k == Qt::Key_Escape) {
            lstMaq_KeyPress(27);
            return true;
        }
        return false;
    }
    for (int i = 0; i < static_cast<int>(txtDMaq.size()); ++i) {
        if (obj != txtDMaq[i]) continue;
        if (ev->type() == QEvent::MouseButtonRelease) txtDMaq_Click(i);
        return false;
    }
    return QDialog::eventFilter(obj, ev);
}
