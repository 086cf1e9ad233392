#include "frmCurva.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "PanelMuestra.h"
#include "core/mdlCampania.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/frmIntroFecha.h"
#include "core/ui/Controles.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"

using mdlDialogosGrafica::EstiloRelleno;
using mdlDialogosGrafica::EstiloTrazo;

namespace {
// Picture of a chart kind: a broken line or three bars.
void DibujaTipo(QPainter& p, const QRect& r, int tipo)
{
    p.setRenderHint(QPainter::Antialiasing);
    if (tipo == 1) {
        const int w = r.width() / 7;
        const int alturas[3] = {r.height() / 2, r.height() - 4, r.height() / 3};
        for (int i = 0; i < 3; ++i)
            p.fillRect(QRect(r.left() + w * (1 + 2 * i), r.bottom() - alturas[i], w, alturas[i]), QColor(0, 0, 128));
        return;
    }
    p.setPen(QPen(QColor(0, 0, 128), 2));
    const QPoint puntos[4] = {{r.left() + 4, r.bottom() - 3}, {r.left() + r.width() / 3, r.top() + 4},
                              {r.left() + 2 * r.width() / 3, r.bottom() - r.height() / 3}, {r.right() - 4, r.top() + 3}};
    p.drawPolyline(puntos, 4);
}

void DibujaGrosor(QPainter& p, const QRect& r, int n)
{
    p.setPen(QPen(Qt::black, n, Qt::SolidLine, Qt::FlatCap));
    const int y = r.center().y() - n / 2;
    p.drawLine(r.left() + ui::Px(100), y, r.right() - ui::Px(200), y);
}

void DibujaTrama(QPainter& p, const QRect& r, int n)
{
    p.setPen(QPen(Qt::black, 1, EstiloTrazo(n)));
    p.drawLine(r.left() + ui::Px(100), r.center().y(), r.right() - ui::Px(200), r.center().y());
}

void DibujaRelleno(QPainter& p, const QRect& r, int n)
{
    p.setPen(Qt::black);
    p.setBrush(QBrush(Qt::black, EstiloRelleno(n)));
    p.drawRect(r.adjusted(0, 0, -1, -1));
}
}

frmCurva::frmCurva(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCurva"));
    setWindowTitle(QStringLiteral("Edición de Curvas"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(ui::Px(6960), ui::Px(5820));

    fraLeyenda = ui::Crea<QGroupBox>(this, QStringLiteral("fraLeyenda"), 120, 60, 6720, 720, QStringLiteral("Leyenda"));
    cmdLinea.append(ui::Boton(fraLeyenda, QStringLiteral("cmdLinea_0"), QStringLiteral("Modificar"), 120, 270, 1000, 330));
    cmdLeyendDef = ui::Boton(fraLeyenda, QStringLiteral("cmdLeyendDef_4"), QStringLiteral("Defecto"), 1180, 270, 1000, 330);
    txtLeyenda = ui::Crea<QLineEdit>(fraLeyenda, QStringLiteral("txtLeyenda"), 2260, 270, 4340, 330);

    fraTrazo = ui::Crea<QGroupBox>(this, QStringLiteral("fraTrazo"), 120, 860, 3600, 3100, QStringLiteral("Estilo"));
    pctLinea.append(nullptr);
    const QString etiquetas[4] = {QStringLiteral("Color:"), QStringLiteral("Grosor:"), QStringLiteral("Trazo:"),
                                  QStringLiteral("Tipo Grafica:")};
    for (int i = 1; i <= 4; ++i) {
        const int y = 300 + (i - 1) * 450;
        lblTrazo.append(ui::Etiqueta(fraTrazo, QStringLiteral("lblTrazo_%1").arg(i), etiquetas[i - 1], 120, y + 45, 1150, 240));
        auto* m = ui::Crea<PanelMuestra>(fraTrazo, QStringLiteral("pctLinea_%1").arg(i), 1300, y, 1650, 330);
        pctLinea.append(m);
        cmdLinea.append(ui::Boton(fraTrazo, QStringLiteral("cmdLinea_%1").arg(i), QStringLiteral("▾"), 2980, y, 300, 330));
    }
    fraOpcBarras = ui::Crea<QFrame>(fraTrazo, QStringLiteral("fraOpcBarras"), 60, 2100, 3480, 900);
    ui::Etiqueta(fraOpcBarras, QStringLiteral("lblRelleno"), QStringLiteral("Relleno Barra:"), 60, 45, 1400, 240);
    pctLinea.append(ui::Crea<PanelMuestra>(fraOpcBarras, QStringLiteral("pctLinea_5"), 1500, 0, 1500, 330));
    cmdLinea.append(ui::Boton(fraOpcBarras, QStringLiteral("cmdLinea_5"), QStringLiteral("▾"), 3030, 0, 300, 330));
    ui::Etiqueta(fraOpcBarras, QStringLiteral("lblPosicion"), QStringLiteral("Posición Barra:"), 60, 495, 1400, 240);
    cmbPosicion = ui::Crea<QComboBox>(fraOpcBarras, QStringLiteral("cmbPosicion"), 1500, 450, 1500, 330);
    cmbPosicion->addItems({QStringLiteral("Izquierda"), QStringLiteral("Centro"), QStringLiteral("Derecha")});

    fraOpcClima = ui::Crea<QGroupBox>(this, QStringLiteral("fraOpcClima"), 3840, 860, 3000, 1800, QStringLiteral("Tipo"));
    optUmbral[0] = ui::Crea<QRadioButton>(fraOpcClima, QStringLiteral("optUmbral_0"), 120, 270, 2700, 285,
                                          QStringLiteral("Curva Valores"));
    optUmbral[1] = ui::Crea<QRadioButton>(fraOpcClima, QStringLiteral("optUmbral_1"), 120, 570, 2700, 285,
                                          QStringLiteral("Acumulada"));
    optUmbral[0]->setChecked(true);
    fraOpcAum = ui::Crea<QFrame>(fraOpcClima, QStringLiteral("fraOpcAum"), 60, 900, 2880, 840);
    ui::Etiqueta(fraOpcAum, QStringLiteral("lblUmbral"), QStringLiteral("Umbral:"), 60, 45, 900, 240);
    txtUmbral = ui::Crea<QLineEdit>(fraOpcAum, QStringLiteral("txtUmbral"), 1000, 0, 900, 300);
    ui::Etiqueta(fraOpcAum, QStringLiteral("lblDiaIni"), QStringLiteral("Dia Inicio:"), 60, 465, 900, 240);
    txtDiaIniAc = ui::Crea<QLineEdit>(fraOpcAum, QStringLiteral("txtDiaIniAc"), 1000, 420, 1350, 300);
    txtDiaIniAc->setReadOnly(true);
    cmdFecha = ui::Boton(fraOpcAum, QStringLiteral("cmdFecha"), QStringLiteral("..."), 2400, 420, 400, 300);
    cmdFecha->setToolTip(QStringLiteral("Calendario"));

    fraEscala = ui::Crea<QGroupBox>(this, QStringLiteral("fraEscala_0"), 3840, 2760, 3000, 1200, QStringLiteral("Escala"));
    txtEscala.append(nullptr);
    const QString escalas[3] = {QStringLiteral("Máximo:"), QStringLiteral("Mínimo:"), QStringLiteral("Intervalo:")};
    for (int i = 1; i <= 3; ++i) {
        const int y = 240 + (i - 1) * 315;
        ui::Etiqueta(fraEscala, QStringLiteral("lblEscala_%1").arg(i), escalas[i - 1], 120, y + 30, 1000, 240);
        txtEscala.append(ui::Crea<QLineEdit>(fraEscala, QStringLiteral("txtEscala_%1").arg(i), 1200, y, 1300, 285));
    }
    ui::LimitaTecleo(txtEscala[1], 8);
    ui::LimitaTecleo(txtEscala[2], 7);
    txtEscala[3]->setEnabled(false);

    cmdDefecto = ui::Boton(this, QStringLiteral("cmdDefecto"), QStringLiteral("↺"), 120, 4080, 450, 420);
    cmdDefecto->setToolTip(QStringLiteral("Reponer valores"));
    ui::Etiqueta(this, QStringLiteral("lblPosCurva"), QStringLiteral("Posición:"), 720, 4170, 900, 240);
    cmdAlFondo = ui::Boton(this, QStringLiteral("cmdAlFondo"), QStringLiteral("al Fondo"), 1620, 4110, 1050, 360);
    cmdAlFrente = ui::Boton(this, QStringLiteral("cmdAlFrente"), QStringLiteral("al Frente"), 2730, 4110, 1050, 360);
    txtPosCurva = ui::Crea<QLineEdit>(this, QStringLiteral("txtPosCurva"), 3840, 4110, 600, 360);
    ui::LimitaTecleo(txtPosCurva, 3);
    UpD1 = ui::Crea<QSpinBox>(this, QStringLiteral("UpD1"), 4440, 4110, 300, 360);
    UpD1->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    UpD1->setFocusPolicy(Qt::NoFocus);

    cmdAceptar = ui::Boton(this, QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"), 120, 5220, 1560, 420);
    cmdAceptar->setDefault(true);
    cmdCancelar = ui::Boton(this, QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"), 1830, 5220, 1560, 420);
    cmdEliminar = ui::Boton(this, QStringLiteral("cmdEliminar"), QStringLiteral("Borrar"), 3540, 5220, 1560, 420);
    cmdAyuda = ui::Boton(this, QStringLiteral("cmdAyuda"), QStringLiteral("Ayuda"), 5250, 5220, 1560, 420);

    // The pop-up lists, shown over the dialog when a sample or its button is clicked.
    auto lista = [this](const QString& nombre, int n, bool enFila, QList<PanelMuestra*>& items, int primero,
                        const std::function<void(QPainter&, const QRect&, int)>& dibujo, void (frmCurva::*elige)(int)) {
        auto* marco = new QFrame(this);
        marco->setObjectName(nombre);
        marco->setFrameShape(QFrame::Box);
        marco->setAutoFillBackground(true);
        const int w = ui::Px(1650), h = ui::Px(300);
        marco->resize(enFila ? w / 2 * n + 2 : w + 2, enFila ? h + 2 : h * n + 2);
        for (int k = 0; k < primero; ++k) items.append(nullptr);
        for (int k = 0; k < n; ++k) {
            const int v = primero + k;
            auto* m = new PanelMuestra(marco);
            m->setObjectName(QStringLiteral("%1_%2").arg(nombre.chopped(1)).arg(v));
            m->setGeometry(enFila ? QRect(1 + k * w / 2, 1, w / 2, h) : QRect(1, 1 + k * h, w, h));
            m->setDibujo([dibujo, v](QPainter& p, const QRect& r) { dibujo(p, r, v); });
            m->setCursor(Qt::PointingHandCursor);
            connect(m, &PanelMuestra::clicked, this, [this, elige, v] { (this->*elige)(v); });
            items.append(m);
        }
        marco->hide();
        return marco;
    };
    pctGrosores = lista(QStringLiteral("pctGrosores"), 5, false, pctGrosor, 1, DibujaGrosor, &frmCurva::Grosor_Click);
    pctTramas = lista(QStringLiteral("pctTramas"), 5, false, pctTrama, 0, DibujaTrama, &frmCurva::Trama_Click);
    pctSelGraf = lista(QStringLiteral("pctSelGrafs"), 2, true, pctTipoGraf, 0, DibujaTipo, &frmCurva::TipoGraf_Click);
    pctSelGraf->setObjectName(QStringLiteral("pctSelGraf"));
    pctRellenos = lista(QStringLiteral("pctRellenos"), 8, true, pctRelleno, 0, DibujaRelleno, &frmCurva::Relleno_Click);

    for (int i = 0; i < cmdLinea.size(); ++i)
        connect(cmdLinea[i], &QPushButton::clicked, this, [this, i] { cmdLinea_Click(i); });
    for (int i = 1; i < pctLinea.size(); ++i) {
        connect(pctLinea[i], &PanelMuestra::clicked, this, [this, i] { cmdLinea_Click(i); });
        pctLinea[i]->setCursor(Qt::PointingHandCursor);
    }
    pctLinea[1]->setDibujo([this](QPainter& p, const QRect& r) { p.fillRect(r, ui::ColorQt(color_)); });
    pctLinea[2]->setDibujo([this](QPainter& p, const QRect& r) { DibujaGrosor(p, r, grosor_); });
    pctLinea[3]->setDibujo([this](QPainter& p, const QRect& r) {
        if (pctLinea[3]->isEnabled()) DibujaTrama(p, r, trazo_);
    });
    pctLinea[4]->setDibujo([this](QPainter& p, const QRect& r) { DibujaTipo(p, r, tipo_); });
    pctLinea[5]->setDibujo([this](QPainter& p, const QRect& r) { DibujaRelleno(p, r, relleno_); });

    connect(txtLeyenda, &QLineEdit::textChanged, this, [this](const QString& t) { leyenda_ = t; });
    connect(cmdLeyendDef, &QPushButton::clicked, this, &frmCurva::cmdLeyendDef_Click);
    connect(cmbPosicion, &QComboBox::currentIndexChanged, this, &frmCurva::cmbPosicion_Click);
    for (int i = 0; i < 2; ++i)
        connect(optUmbral[i], &QRadioButton::clicked, this, [this, i] { optUmbral_Click(i); });
    connect(cmdFecha, &QPushButton::clicked, this, &frmCurva::cmdFecha_Click);
    for (int i = 1; i <= 3; ++i) {
        connect(txtEscala[i], &QLineEdit::textChanged, this, [this, i] { txtEscala_Change(i); });
        mdlDialogosGrafica::FiltraDecimales(txtEscala[i]);
        txtEscala[i]->installEventFilter(this);
    }
    mdlDialogosGrafica::FiltraDecimales(txtUmbral);
    txtUmbral->installEventFilter(this);
    mdlDialogosGrafica::FiltraEnteros(txtPosCurva);
    connect(txtPosCurva, &QLineEdit::textChanged, this, &frmCurva::txtPosCurva_Change);
    connect(UpD1, &QSpinBox::valueChanged, this, [this](int v) {
        if (txtPosCurva->text() != QString::number(v)) txtPosCurva->setText(QString::number(v));
    });
    connect(cmdDefecto, &QPushButton::clicked, this, &frmCurva::cmdDefecto_Click);
    connect(cmdAlFondo, &QPushButton::clicked, this, &frmCurva::cmdAlFondo_Click);
    connect(cmdAlFrente, &QPushButton::clicked, this, &frmCurva::cmdAlFrente_Click);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmCurva::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmCurva::cmdCancelar_Click);
    connect(cmdEliminar, &QPushButton::clicked, this, &frmCurva::cmdEliminar_Click);
    connect(cmdAyuda, &QPushButton::clicked, this, &frmCurva::cmdAyuda_Click);
}

int frmCurva::Edita_Curva(Curva& Cur, int& NoCurva, int MaxCurvas)
{
    // Only lines and bars can be edited here; the other kinds come from definition rows.
    if (Cur.TipoGraf_C != 0 && Cur.TipoGraf_C != 1) {
        ui::MsgBox(QStringLiteral("La curva seleccionada no es editable"), ui::vbInformation);
        return 0;
    }
    cur_ = &Cur;
    noCurva_ = NoCurva;
    maxCurvas_ = MaxCurvas < 1 ? 1 : MaxCurvas;
    LeeCurva();
    resultado_ = 0;
    MuestraCurva();
    ui::Ejecuta(*this);
    if (resultado_ == 1 || resultado_ == 2) {
        Cur.Leyend_C = leyenda_;
        Cur.Color_C = color_;
        Cur.Grosor_C = grosor_;
        Cur.Trazo_C = trazo_;
        Cur.Max_C = escala_[1];
        Cur.Min_C = escala_[2];
        Cur.TipoGraf_C = tipo_;
        Cur.Relleno_C = relleno_;
        Cur.Posic_C = posicion_;
        if (acumulada_) {
            Cur.Umbral_C = umbral_;
            Cur.DiaIniAcum_C = diaIni_;
            Cur.FechaIniAcum_C = fechaIni_;
        } else {
            Cur.Umbral_C = 0;
            Cur.DiaIniAcum_C = 0;
            Cur.FechaIniAcum_C.clear();
        }
        NoCurva = posCurva_;
    }
    cur_ = nullptr;
    return resultado_;
}

// The curve as received into the working values.
void frmCurva::LeeCurva()
{
    leyenda_ = cur_->Leyend_C;
    color_ = cur_->Color_C;
    grosor_ = qBound(1, cur_->Grosor_C, 5);
    trazo_ = grosor_ == 1 ? qBound(0, cur_->Trazo_C, 4) : 0;
    relleno_ = qBound(0, cur_->Relleno_C, 7);
    posicion_ = qBound(-1, cur_->Posic_C, 1);
    escala_[1] = cur_->Max_C;
    escala_[2] = cur_->Min_C;
    escala_[3] = (cur_->Max_C - cur_->Min_C) / 5;
    umbral_ = cur_->Umbral_C;
    diaIni_ = cur_->DiaIniAcum_C;
    fechaIni_ = cur_->FechaIniAcum_C;
    acumulada_ = diaIni_ >= 1;
    posCurva_ = noCurva_;
    TipoGraf_Click(cur_->TipoGraf_C);
    HabilitaTrazo();
    UpD1->setRange(1, maxCurvas_);
    UpD1->setValue(qBound(1, noCurva_, maxCurvas_));
}

// The working values into the controls.
void frmCurva::MuestraCurva()
{
    cargando_ = true;
    txtLeyenda->setText(leyenda_);
    HabilitaTrazo();
    TipoGraf_Click(tipo_);
    cmbPosicion->setCurrentIndex(posicion_ + 1);
    const float intervalo = (escala_[1] - escala_[2]) / 5;
    txtEscala[1]->setText(mdlValores::CStrSingle(escala_[1]));
    txtEscala[2]->setText(mdlValores::CStrSingle(escala_[2]));
    txtEscala[3]->setText(mdlValores::CStrSingle(intervalo));
    txtPosCurva->setText(QString::number(UpD1->value()));
    const int opcion = diaIni_ >= 1 ? 1 : 0;
    optUmbral[opcion]->setChecked(true);
    optUmbral_Click(opcion);
    for (int i = 1; i <= 5; ++i) pctLinea[i]->update();
    cargando_ = false;
}

// Dashes exist only for width 1.
void frmCurva::HabilitaTrazo()
{
    lblTrazo[2]->setEnabled(grosor_ == 1);
    pctLinea[3]->setEnabled(grosor_ == 1);
    cmdLinea[3]->setEnabled(grosor_ == 1);
    pctLinea[3]->update();
}

void frmCurva::OcultaListas()
{
    for (QFrame* f : {pctGrosores, pctTramas, pctSelGraf, pctRellenos}) f->hide();
}

void frmCurva::cmdLinea_Click(int i)
{
    OcultaListas();
    // Each list opens just below (the fills: to the right of) its sample.
    auto abre = [this](QFrame* lista, PanelMuestra* muestra, bool aLaDerecha) {
        const QPoint o = muestra->mapTo(this, QPoint(0, 0));
        lista->move(aLaDerecha ? QPoint(o.x() + muestra->width(), o.y()) : QPoint(o.x(), o.y() + muestra->height()));
        lista->raise();
        lista->show();
    };
    switch (i) {
    case 0:
        txtLeyenda->setSelection(0, 100);
        txtLeyenda->setFocus();
        break;
    case 1: EligeColor(); break;
    case 2: abre(pctGrosores, pctLinea[2], false); break;
    case 3: abre(pctTramas, pctLinea[3], false); break;
    case 4: abre(pctSelGraf, pctLinea[4], false); break;
    case 5: abre(pctRellenos, pctLinea[5], true); break;
    default: break;
    }
}

void frmCurva::EligeColor()
{
    const long c = ui::DialogoColor(color_);
    if (c < 0) return;   // cancelled: the colour stays
    color_ = c;
    pctLinea[1]->update();
}

void frmCurva::Grosor_Click(int n)
{
    grosor_ = n;
    if (n != 1) trazo_ = 0;
    HabilitaTrazo();
    pctLinea[2]->update();
    pctGrosores->hide();
}

void frmCurva::Trama_Click(int n)
{
    trazo_ = n;
    pctLinea[3]->update();
    pctTramas->hide();
}

void frmCurva::TipoGraf_Click(int n)
{
    tipo_ = n;
    fraOpcBarras->setVisible(n != 0);
    pctLinea[4]->update();
    pctSelGraf->hide();
}

void frmCurva::Relleno_Click(int n)
{
    relleno_ = n;
    pctLinea[5]->update();
    pctRellenos->hide();
}

void frmCurva::cmbPosicion_Click(int i)
{
    if (i >= 0) posicion_ = i - 1;
}

void frmCurva::cmdLeyendDef_Click() { txtLeyenda->setText(cur_ ? cur_->LeyDef_C : QString()); }

void frmCurva::cmdDefecto_Click()
{
    if (!cur_) return;
    LeeCurva();
    MuestraCurva();
}

void frmCurva::cmdAlFondo_Click()
{
    UpD1->setValue(1);
    txtPosCurva->setFocus();
}

void frmCurva::cmdAlFrente_Click()
{
    UpD1->setValue(maxCurvas_);
    txtPosCurva->setFocus();
}

// A place outside 1 to the number of curves (or an empty box) puts the current one back.
void frmCurva::txtPosCurva_Change()
{
    bool ok = false;
    const int n = txtPosCurva->text().toInt(&ok);
    if (ok && n >= UpD1->minimum() && n <= UpD1->maximum()) {
        UpD1->setValue(n);
        return;
    }
    const QString actual = QString::number(UpD1->value());
    if (txtPosCurva->text() != actual) txtPosCurva->setText(actual);
}

void frmCurva::txtEscala_Change(int i)
{
    const QString t = txtEscala[i]->text();
    if (mdlValores::IsNumeric(t)) escala_[i] = mdlValores::CSng(t);
}

void frmCurva::optUmbral_Click(int i)
{
    if (i == 0) {
        acumulada_ = false;
        txtUmbral->setText(QStringLiteral("0"));
        diaIni_ = 0;
        fechaIni_.clear();
        txtDiaIniAc->clear();
        fraOpcAum->hide();
        return;
    }
    acumulada_ = true;
    if (diaIni_ <= 0) {
        PonUmbralDefecto();
    } else {
        txtUmbral->setText(mdlValores::CStrSingle(umbral_));
        txtDiaIniAc->setText(fechaIni_);
    }
    fraOpcAum->show();
}

// The crop's usual threshold and the campaign's first day.
void frmCurva::PonUmbralDefecto()
{
    txtUmbral->setText(mdlVariables::gCultivo == QLatin1String("Algodon")
                           ? QStringLiteral("15") + mdlVariables::gSepDecimal + QStringLiteral("5")
                           : QStringLiteral("0"));
    diaIni_ = 1;
    const int anio = cur_ ? cur_->Anio_C : 0;
    fechaIni_ = mdlVariables::gFechaIniCamp + QStringLiteral("/") + QString::number(anio);
    txtDiaIniAc->setText(fechaIni_);
}

void frmCurva::cmdFecha_Click()
{
    int anio = cur_ ? cur_->Anio_C : 0;
    if (anio == 1111) anio = QDate::currentDate().year();
    QString inicial = txtDiaIniAc->text();
    // The means year has no calendar of its own: its dates are offered in the current year.
    if (inicial.endsWith(QStringLiteral("/1111"))) inicial = inicial.left(inicial.size() - 4) + QString::number(anio);
    if (inicial.isEmpty()) inicial = mdlVariables::gFechaIniCamp + QStringLiteral("/") + QString::number(anio);
    frmIntroFecha dlg(this);
    QString fecha;
    const int dia = dlg.Mostrar(inicial, QStringLiteral("Fecha Inicio Acumulada"), anio, fecha,
                                mdlVariables::gCampaniaPartida ? QStringLiteral("TODAS") : QString());
    if (dia <= 0 || fecha.size() < 10) return;
    diaIni_ = mdlCampania::DiaDeCampania(dia, fecha.right(4).toInt());
    fechaIni_ = fecha;
    txtDiaIniAc->setText(fecha);
}

bool frmCurva::ValidaCurva()
{
    if (txtEscala[1]->text().isEmpty() || txtEscala[2]->text().isEmpty()) {
        ui::MsgBox(mdlStdModulo::LeeLiteral(QStringLiteral("ESCALAERR01")), ui::vbExclamation);
        return false;
    }
    if (!(escala_[1] > escala_[2])) {
        ui::MsgBox(mdlStdModulo::LeeLiteral(QStringLiteral("ESCALAERR02")), ui::vbExclamation);
        return false;
    }
    if (!mdlValores::IsNumeric(txtUmbral->text())) {
        ui::MsgBox(QStringLiteral("Umbral no válido"), ui::vbExclamation);
        txtUmbral->setFocus();
        return false;
    }
    return true;
}

void frmCurva::cmdAceptar_Click()
{
    if (!ValidaCurva()) return;
    posCurva_ = UpD1->value();
    resultado_ = 1;
    if (acumulada_ && !txtUmbral->text().isEmpty()) {
        umbral_ = mdlValores::CSng(txtUmbral->text());
    } else {
        acumulada_ = false;
        umbral_ = 0;
        diaIni_ = 0;
        fechaIni_.clear();
    }
    accept();
}

void frmCurva::cmdCancelar_Click()
{
    resultado_ = 0;
    QDialog::reject();
}

void frmCurva::reject() { cmdCancelar_Click(); }

void frmCurva::cmdEliminar_Click()
{
    posCurva_ = UpD1->value();
    resultado_ = 2;
    accept();
}

void frmCurva::cmdAyuda_Click()
{
    mdlStdModulo::MuestraAyuda(this, QStringLiteral("ULVERA.CHM"), mdlStdModulo::AyudaContexto, 6400);
}

// Entering a scale or threshold box selects its whole text.
bool frmCurva::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (auto* caja = qobject_cast<QLineEdit*>(o)) QMetaObject::invokeMethod(caja, [caja] { caja->setSelection(0, 100); }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(o, e);
}
