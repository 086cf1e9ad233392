// The summary sampling card window: its controls, the entry that builds the card and shows
// it, the load, the sampling dates shown one at a time with their navigation, the new date,
// and the question that protects unsaved changes on leaving a date or closing.
#include "samplings/frmFichaRes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <algorithm>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/mdl_Fechas.h"
#include "core/print/frmIntroFecha.h"
#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"
#include "parcels/mdlParcelas.h"

using namespace mdlVariables;
using ui::Px;

namespace {
// A picture button: a standard icon with its tool tip.
QPushButton* BotonImagen(QWidget* padre, const QString& nombre, QStyle::StandardPixmap icono, const QString& ayuda,
                         int izq, int arriba)
{
    auto* b = ui::Crea<QPushButton>(padre, nombre, izq, arriba, 420, 390);
    b->setIcon(b->style()->standardIcon(icono));
    b->setToolTip(ayuda);
    return b;
}

QLabel* EtiquetaConBorde(QWidget* padre, const QString& nombre, int izq, int arriba, int ancho, int alto)
{
    auto* e = ui::Etiqueta(padre, nombre, QString(), izq, arriba, ancho, alto);
    e->setFrameShape(QFrame::Panel);
    e->setFrameShadow(QFrame::Sunken);
    return e;
}
}  // namespace

frmFichaRes::frmFichaRes(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmFichaRes");
    setWindowTitle("Ficha resumen para entrada de datos muestreos");
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(Px(12000), Px(9000));
    CreaControles();
}

frmFichaRes::~frmFichaRes() = default;

void frmFichaRes::CreaControles()
{
    cmdDummy = ui::Boton(this, "cmdDummy", QString(), 0, 0, 15, 15);
    cmdDummy->setFlat(true);
    cmdDummy->setFixedSize(1, 1);

    // ---- header: the parcel and campaign
    // two rows: province, municipality and campaign; the parcel and the incidents (ColocaCabecera)
    fraParcela = ui::Crea<QGroupBox>(this, "fraParcela", 120, 30, 11760, 900);
    lblTitProv_ = ui::Etiqueta(fraParcela, "lblTitProv", "Provincia: ", 120, 210, 780, 240);
    lblProv = EtiquetaConBorde(fraParcela, "lblProv", 900, 180, 2400, 285);
    lblTitTerm_ = ui::Etiqueta(fraParcela, "lblTitTerm", "Término: ", 3480, 210, 720, 240);
    lblTerm = EtiquetaConBorde(fraParcela, "lblTerm", 4200, 180, 3000, 285);
    lblAnios = ui::Etiqueta(fraParcela, "lblAnios", QString(), 7380, 210, 1080, 240);
    lblCampania = EtiquetaConBorde(fraParcela, "lblCampania", 8460, 180, 1080, 285);
    lblTitParc_ = ui::Etiqueta(fraParcela, "lblTitParc", "Parcela: ", 120, 555, 660, 240);
    lblParc = EtiquetaConBorde(fraParcela, "lblParc", 900, 525, 5400, 285);
    lblIncidencia = ui::Etiqueta(fraParcela, "lblIncidencia", QString(), 6480, 555, 5160, 240);
    {
        QPalette p = lblIncidencia->palette();
        p.setColor(QPalette::WindowText, ui::ColorQt(0x000080));   // dark red
        lblIncidencia->setPalette(p);
    }

    // ---- data frame: the date controls and the lines
    FraDatos = ui::Crea<QFrame>(this, "FraDatos", 120, 960, 11760, 7800);
    FraDatos->setFrameShape(QFrame::StyledPanel);
    FraDatos->setMouseTracking(true);
    fraControles = ui::Crea<QFrame>(FraDatos, "fraControles", 30, 30, 11700, 840);
    fraControles->setAutoFillBackground(true);
    ui::Etiqueta(fraControles, "lblTitFecha", "Nº y Fecha Muestreo:", 90, 30, 2640, 240);
    lblFecha = EtiquetaConBorde(fraControles, "lblFecha", 90, 300, 2640, 330);
    lblFecha->setCursor(Qt::PointingHandCursor);
    cmdListMuestreos = BotonImagen(fraControles, "cmdListMuestreos", QStyle::SP_FileDialogDetailedView,
                                   "Nuevo muestreo", 2790, 270);
    cmdNuevoMuest = BotonImagen(fraControles, "cmdNuevoMuest", QStyle::SP_FileDialogNewFolder, "Nuevo muestreo",
                                3240, 270);
    cmdSelecc = {nullptr,
                 BotonImagen(fraControles, "cmdSelecc_1", QStyle::SP_MediaSkipBackward, "Ir a Primera fecha", 3840, 270),
                 BotonImagen(fraControles, "cmdSelecc_2", QStyle::SP_MediaSeekBackward, "Fecha anterior", 4290, 270),
                 BotonImagen(fraControles, "cmdSelecc_3", QStyle::SP_MediaSeekForward, "Fecha siguiente", 4740, 270),
                 BotonImagen(fraControles, "cmdSelecc_4", QStyle::SP_MediaSkipForward, "Ir a última fecha", 5190, 270)};
    lblEspecie = ui::Etiqueta(fraControles, "lblEspecie", QString(), 5760, 330, 1680, 285);
    {
        QFont f = lblEspecie->font();
        f.setBold(true);
        lblEspecie->setFont(f);
        QPalette p = lblEspecie->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        lblEspecie->setPalette(p);
    }
    cmdSaveFicha = BotonImagen(fraControles, "cmdSaveFicha", QStyle::SP_DialogSaveButton, "Guardar ", 7500, 270);
    cmdSalir = BotonImagen(fraControles, "cmdSalir", QStyle::SP_DialogCloseButton, "Salir", 7950, 270);
    cmdValorIni = {ui::Boton(fraControles, "cmdValorIni_0", "Iniciar a 0", 8520, 270, 1050, 390),
                   ui::Boton(fraControles, "cmdValorIni_1", "Borrar", 9630, 270, 900, 390)};
    for (QPushButton* b : cmdValorIni) b->hide();
    Label2 = ui::Etiqueta(fraControles, "Label2", "Página", 10620, 30, 720, 240);
    lblPagina = ui::Etiqueta(fraControles, "lblPagina", "1 / 1", 10620, 330, 600, 240);
    UpDownH = ui::Crea<QSpinBox>(fraControles, "UpDownH", 11220, 210, 420, 480);
    // the page caption and number end just left of the page arrows, and widen to their left
    for (QLabel* e : {Label2, lblPagina}) {
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setGeometry(UpDownH->x() - Px(60) - e->width(), e->y(), e->width(), e->height());
        ui::AjustaAncho(e);
    }
    UpDownH->setRange(1, 1);
    UpDownH->setButtonSymbols(QAbstractSpinBox::UpDownArrows);

    // the moving frame of the lines, with the template caption and box and the pick list
    fraFichaMovil = ui::Crea<QWidget>(FraDatos, "fraFichaMovil", 30, 870, 11700, 19800);
    lblDElab = {ui::Etiqueta(fraFichaMovil, "lblDElab_0", QString(), 0, 0, 4080, 240)};
    lblDElab[0]->setAutoFillBackground(true);
    lblDElab[0]->hide();
    txtDElabv = {ui::Crea<QLineEdit>(fraFichaMovil, "txtDElabv_0", 4095, 0, 1500, 240)};
    txtDElabv[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtDElabv[0]->hide();
    lstDatos = ui::Crea<QListWidget>(fraFichaMovil, "lstDatos", 4095, 0, 3600, 1800);
    lstDatos->setSortingEnabled(true);
    {
        QFont f = lstDatos->font();
        f.setBold(true);
        lstDatos->setFont(f);
    }
    lstDatos->hide();
    lstDatos->installEventFilter(this);
    fraFichaMovil->installEventFilter(this);
    fraControles->raise();

    lstFechas = ui::Crea<QListWidget>(FraDatos, "lstFechas", 120, 660, 2640, 2400);
    lstFechas->setSortingEnabled(true);
    lstFechas->hide();
    lstFechas->installEventFilter(this);
    lblFenol = ui::Etiqueta(this, "lblFenol", QString(), 0, 0, 1500, 240);
    lblFenol->hide();

    lblFecha->installEventFilter(this);
    FraDatos->installEventFilter(this);

    connect(cmdListMuestreos, &QPushButton::clicked, this, [this] { cmdListMuestreos_Click(); });
    connect(cmdNuevoMuest, &QPushButton::clicked, this, [this] { cmdNuevoMuest_Click(); });
    for (int i = 1; i <= 4; ++i)
        connect(cmdSelecc[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSelecc_Click(i); });
    connect(cmdSaveFicha, &QPushButton::clicked, this, [this] { cmdSaveFicha_Click(); });
    connect(cmdSalir, &QPushButton::clicked, this, [this] { cmdSalir_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(cmdValorIni[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdValorIni_Click(i); });
    connect(lstFechas, &QListWidget::itemDoubleClicked, this, [this] { lstFechas_DblClick(); });
    connect(lstDatos, &QListWidget::itemDoubleClicked, this, [this] { lstDatos_DblClick(); });
    connect(UpDownH, &QSpinBox::valueChanged, this, [this] { UpDownH_Change(); });
    // Enter in a box is the card's own key: no button of the window takes it
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
}

// ---------------------------------------------------------------- entry

int frmFichaRes::Mostrar(const QString& FullCodParc, const QString& IdProvincia, const QString& IdTermino,
                         const QString& IdParcela, int Campania_, const QString& FechaAnio, bool& ActLista,
                         int Modo_VESO, const QString& sEspecie)
{
    CodProvincia = FullCodParc.mid(0, 2);
    CodTermino = FullCodParc.mid(3, 3);
    CodParcela = FullCodParc.mid(7);
    NomProvincia = IdProvincia;
    NomTermino = IdTermino;
    NomParcela = IdParcela;
    Campania = Campania_;
    fechaInicial_ = FechaAnio;
    Especie = sEspecie;
    Cambios = false;
    Cerrada = false;
    if (!BD) return 0;

    const bool veso = Modo_VESO == -1;
    int r = 1;
    reconstruir_ = false;
    if (veso) {
        ModoFenologia = "VESO";
        r = GeneraFichaVESO();
    } else {
        ModoFenologia.clear();
        // a work table left empty holds no card: it is built as if asked for
        reconstruir_ = ActLista;
        if (!reconstruir_) {
            try {
                reconstruir_ = gBDAux().AbreStatic("SELECT * FROM X_FICHA_RES ").Eof();
            } catch (const ErrorBD&) {
                reconstruir_ = true;
            }
        }
        if (reconstruir_) r = GeneraFichaResumen();
    }
    if (r <= 0) return 0;

    Form_Load();
    setWindowState(windowState() | Qt::WindowMaximized);
    ui::Ejecuta(*this);

    if (veso)
        ActLista = true;
    else if (reconstruir_)
        ActLista = false;
    return 0;
}

// ---------------------------------------------------------------- load

void frmFichaRes::Form_Load()
{
    NumLineas = 0;
    Anio = DiaJul = DiaJes = 0;
    lblProv->setText(" " + NomProvincia);
    lblTerm->setText(" " + NomTermino);
    lblParc->setText(" " + NomParcela);
    lblCampania->setText(" " + mdlCampania::NombreCampania(QString::number(Campania)));
    gUltimaFechaFichaRes = gFechaIniCamp + "/" + QString::number(Campania);
    PreparaVentana();
    if (LeeFechasMuestreo() == 0) return;
    lstFechas->setCurrentRow(-1);
    if (!fechaInicial_.isEmpty()) mdlStdModulo::BuscaEnLista(false, lstFechas, fechaInicial_, -1);
    if (!lstFechas->currentItem()) lstFechas->setCurrentRow(lstFechas->count() - 1);
    MuestraFecha(lstFechas->currentItem()->text());
}

// Each title of the header as wide as its text, its value label just after it.
void frmFichaRes::ColocaCabecera()
{
    const int hueco = Px(60), separacion = Px(240);
    auto coloca = [&](QLabel* titulo, QLabel* valor, int x) {
        titulo->move(x, titulo->y());
        ui::AjustaAncho(titulo);
        valor->move(titulo->geometry().right() + 1 + hueco, valor->y());
        return valor->geometry().right() + 1 + separacion;
    };
    int x = coloca(lblTitProv_, lblProv, Px(120));
    x = coloca(lblTitTerm_, lblTerm, x);
    coloca(lblAnios, lblCampania, x);
    ui::AjustaAncho(lblCampania);
    x = coloca(lblTitParc_, lblParc, Px(120));
    lblIncidencia->setGeometry(x, lblIncidencia->y(), std::max(Px(600), fraParcela->width() - x - Px(120)),
                               lblIncidencia->height());
}

void frmFichaRes::PreparaVentana()
{
    const bool horticolas = gCultivo == "Horticolas";
    for (QPushButton* b : cmdValorIni) b->setVisible(horticolas);
    lblIncidencia->clear();
    lblAnios->setText(gTxtCampaniaCorto);
    ColocaCabecera();
    lblEspecie->setText(ModoFenologia == "VESO" && gNumCultivo == 10 ? Especie : QString());
    CreaFicha();
    const QRect f = lblFecha->geometry();
    lstFechas->setGeometry(f.x() + fraControles->x(), lstFechas->y(), f.width(), lstFechas->height());
    QPalette p = fraControles->palette();
    p.setColor(QPalette::Window, palette().color(QPalette::Window));
    fraControles->setPalette(p);
}

// ---------------------------------------------------------------- the date shown

bool frmFichaRes::HayFecha() const { return !lblFecha->text().isEmpty(); }

void frmFichaRes::MuestraFecha(const QString& texto)
{
    lblFecha->setText(texto);
    lblFecha_Change();
}

void frmFichaRes::lblFecha_Change()
{
    const QString t = lblFecha->text();
    if (t.isEmpty() || t.length() <= 9) return;
    const QString fecha = t.right(10);
    Anio = fecha.mid(6, 4).toInt();
    DiaJul = mdl_Fechas::DiaJulDeFecha(fecha.left(5), Anio);
    DiaJes = mdlCampania::DiaJes(fecha.left(5), Anio);
    mdlParcelas::MuestraIncidencias(*BD, lblIncidencia, CodProvincia, CodTermino, Campania, CodParcela, DiaJes);
    CargaFicha();
}

void frmFichaRes::OcultaListas()
{
    lstDatos->hide();
    lstFechas->hide();
}

void frmFichaRes::cmdSelecc_Click(int Index)
{
    cmdDummy->setFocus();
    if (Cambios) {
        const int r = GuardaFicha();
        if (r == ui::vbCancel) return;
        if (r == ui::vbNo) {
            Cambios = false;
        } else if (r == ui::vbYes && lblFecha->text().contains("Nuevo")) {
            // the saved new date joins the list, and the moves go on from it
            const QString fecha = lblFecha->text().mid(7, 10);
            LeeFechasMuestreo();
            if (mdlStdModulo::BuscaEnLista(false, lstFechas, fecha, -1) != 1)
                lstFechas->setCurrentRow(lstFechas->count() - 1);
        }
    }
    const int n = lstFechas->count();
    if (n == 0) return;
    const int actual = lstFechas->currentRow();
    int fila;
    if (Index == 1)
        fila = 0;
    else if (Index == 2 && actual > 0)
        fila = actual - 1;
    else if (Index == 3 && actual < n - 1)
        fila = actual + 1;
    else if (Index == 4)
        fila = n - 1;
    else
        return;
    lstFechas->setCurrentRow(fila);
    MuestraFecha(lstFechas->item(fila)->text());
}

void frmFichaRes::lblFecha_Click() { cmdListMuestreos_Click(); }

void frmFichaRes::cmdListMuestreos_Click()
{
    if (lstFechas->isVisible()) {
        lstFechas->hide();
        return;
    }
    cmdDummy->setFocus();
    if (Cambios) {
        const int r = GuardaFicha();
        if (r == ui::vbCancel) return;
        if (r == ui::vbNo) {
            Cambios = false;
        } else if (r == ui::vbYes && lblFecha->text().contains("Nuevo")) {
            const QString fecha = lblFecha->text().mid(7, 10);
            LeeFechasMuestreo();
            if (mdlStdModulo::BuscaEnLista(false, lstFechas, fecha, -1) == 1)
                MuestraFecha(lstFechas->currentItem()->text());
        }
    }
    if (lstFechas->count() == 0) {
        if (ui::MsgBox("No hay muestreos abiertos en esta parcela para los datos seleccionados.\n"
                       "¿Desea abrir uno ahora?",
                       ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
            return;
        NuevoMuestreo();
        return;
    }
    if (HayFecha()) mdlStdModulo::BuscaEnLista(false, lstFechas, lblFecha->text(), 0);
    lstFechas->raise();
    lstFechas->show();
    lstFechas->setFocus();
}

void frmFichaRes::lstFechas_DblClick()
{
    QListWidgetItem* item = lstFechas->currentItem();
    if (!item) return;
    if (Cambios && GuardaFicha() == ui::vbCancel) return;
    MuestraFecha(item->text());
    lstFechas->hide();
}

void frmFichaRes::lstFechas_KeyPress(int KeyAscii)
{
    if (KeyAscii == 27) {
        lstFechas->hide();
    } else if (KeyAscii == 13) {
        lstFechas_DblClick();
    }
}

void frmFichaRes::cmdNuevoMuest_Click()
{
    cmdDummy->setFocus();
    OcultaListas();
    if (Cambios && GuardaFicha() == ui::vbCancel) return;
    NuevoMuestreo();
}

void frmFichaRes::NuevoMuestreo()
{
    frmIntroFecha dlg(this);
    QString fecha;
    const int dia = dlg.Mostrar(gUltimaFechaFichaRes, "Fecha muestreos", Campania, fecha, QString());
    if (dia <= 0) return;
    Anio = fecha.mid(6, 4).toInt();
    DiaJul = dia;
    gUltimaFechaFichaRes = fecha;
    MuestraFecha("Nuevo: " + fecha);
}

void frmFichaRes::FraDatos_Click() { OcultaListas(); }

// ---------------------------------------------------------------- saving and closing

void frmFichaRes::cmdSaveFicha_Click()
{
    OcultaListas();
    cmdDummy->setFocus();
    GuardaFicha();
}

void frmFichaRes::cmdSalir_Click()
{
    OcultaListas();
    if (Cambios) {
        const int r = GuardaFicha();
        if (r == ui::vbCancel) return;
        if (r == ui::vbNo) Cambios = false;
    }
    close();
}

void frmFichaRes::closeEvent(QCloseEvent* e)
{
    if (Cambios && GuardaFicha() == ui::vbCancel) {
        e->ignore();
        return;
    }
    e->accept();
    Cerrada = true;
    done(0);
}

void frmFichaRes::reject()
{
    // Esc and the window's close button go through the same question
    close();
}

void frmFichaRes::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Form_Resize();
}

// ---------------------------------------------------------------- events

bool frmFichaRes::eventFilter(QObject* o, QEvent* e)
{
    if (o == lblFecha) {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            lblFecha_Click();
        return false;
    }
    if (o == FraDatos || o == fraFichaMovil) {
        if (e->type() == QEvent::MouseButtonPress) {
            FraDatos_Click();
        } else if (e->type() == QEvent::MouseMove && o == FraDatos) {
            // only over the frame itself, not over a line or a list
            const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
            QWidget* debajo = FraDatos->childAt(p);
            if (!debajo || debajo == fraFichaMovil) OcultaListas();
        }
        return false;
    }
    if (o == lstFechas && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter) {
            lstFechas_KeyPress(k == Qt::Key_Escape ? 27 : 13);
            return true;
        }
        return false;
    }
    if (o == lstDatos && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter) {
            lstDatos_KeyPress(k == Qt::Key_Escape ? 27 : 13);
            return true;
        }
        return false;
    }
    const int n = o->property("indiceLinea").toInt();
    if (n >= 1 && n < int(txtDElabv.size()) && o == txtDElabv[size_t(n)]) return FiltraCaja(n, e);
    return QDialog::eventFilter(o, e);
}
