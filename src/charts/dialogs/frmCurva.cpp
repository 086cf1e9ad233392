/*
 * Edits one curve: its legend, style, scale, threshold and place among the curves. Edita_Curva
 * copies the curve into working values, shows them and runs the dialog modally; handlers change
 * only these values, and the curve is written when the result is 1 or 2. The samples paint
 * straight from the working values, and clicking one opens the colour dialog or a list whose
 * choice goes to a handler that stores it, repaints and hides the list. cur_ points to the
 * caller's curve only during that run, so handlers check it before use.
 */
#include "frmCurva.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "PanelMuestra.h"
#include "charts/curves/mdlGraficEjes.h"
#include "core/mdlCampania.h"
#include "core/ValorTecleado.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/frmIntroFecha.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"

using mdlDialogosGrafica::EstiloRelleno;
using mdlDialogosGrafica::EstiloTrazo;

namespace {
// Picture of a chart kind: a broken line or three bars.
void DibujaTipo(QPainter& p, const QRect& r, int tipo)
{
    p.setRenderHint(QPainter::Antialiasing);
    if (tipo == 1) {
        // The width is split into seven columns, with bars in the second, fourth and sixth. For a
        // width of 70, w is 10 and the bars start at 10, 30 and 50.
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
    // The flat cap ends thick and thin lines at the same x; Qt's default square cap would lengthen
    // each end by half the pen width.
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
    // The outline is drawn one pixel past a rectangle's width and height, hence the shrinking.
    // Fill 1 has no brush, so just this outline shows.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}
}

frmCurva::frmCurva(QWidget* parent) : QDialog(parent)
{
    ui::AbreCentrada(this);   // on the screen's middle each time it opens
    setObjectName(QStringLiteral("frmCurva"));
    setWindowTitle(QStringLiteral("Edición de Curvas"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    using ui::Nombrado;
    auto etiqueta = [](const QString& nombre, const QString& texto) { return Nombrado<QLabel>(nombre, texto); };
    auto boton = [](const QString& nombre, const QString& texto) { return Nombrado<QPushButton>(nombre, texto); };
    // a drawn sample of a line, a width, a dash or a fill, as wide as the lists that open under it
    auto muestra = [](const QString& nombre) {
        auto* m = Nombrado<PanelMuestra>(nombre);
        m->setFixedSize(ui::Px(1650), ui::Px(330));
        return m;
    };
    // the small "▾" buttons beside the samples
    auto flecha = [&](const QString& nombre) {
        QPushButton* b = boton(nombre, QStringLiteral("▾"));
        // The button grows beyond its usual width when the font's arrow needs more room.
        b->setFixedSize(std::max(ui::Px(300), b->fontMetrics().horizontalAdvance(QStringLiteral("▾")) + 10), ui::Px(330));
        return b;
    };

    fraLeyenda = Nombrado<QGroupBox>(QStringLiteral("fraLeyenda"), QStringLiteral("Leyenda"));
    cmdLinea.append(boton(QStringLiteral("cmdLinea_0"), QStringLiteral("Modificar")));
    cmdLeyendDef = boton(QStringLiteral("cmdLeyendDef_4"), QStringLiteral("Defecto"));
    txtLeyenda = Nombrado<QLineEdit>(QStringLiteral("txtLeyenda"));
    txtLeyenda->setMinimumWidth(ui::Px(4340));
    auto* leyenda = new QHBoxLayout(fraLeyenda);
    leyenda->addWidget(cmdLinea[0]);
    leyenda->addWidget(cmdLeyendDef);
    leyenda->addWidget(txtLeyenda, 1);

    fraTrazo = Nombrado<QGroupBox>(QStringLiteral("fraTrazo"), QStringLiteral("Estilo"));
    auto* trazo = new QGridLayout(fraTrazo);
    // cmdLinea already holds the legend button at 0. The empty entry gives pctLinea the same
    // numbering, so sample i and button i belong to the same row: 1 colour, 2 width, 3 dash, 4
    // chart kind, 5 fill.
    pctLinea.append(nullptr);
    const QString etiquetas[4] = {QStringLiteral("Color:"), QStringLiteral("Grosor:"), QStringLiteral("Trazo:"),
                                  QStringLiteral("Tipo Grafica:")};
    for (int i = 1; i <= 4; ++i) {
        lblTrazo.append(etiqueta(QStringLiteral("lblTrazo_%1").arg(i), etiquetas[i - 1]));
        pctLinea.append(muestra(QStringLiteral("pctLinea_%1").arg(i)));
        cmdLinea.append(flecha(QStringLiteral("cmdLinea_%1").arg(i)));
        trazo->addWidget(lblTrazo.last(), i - 1, 0);
        trazo->addWidget(pctLinea.last(), i - 1, 1);
        trazo->addWidget(cmdLinea.last(), i - 1, 2);
    }
    // The fill and the bar position share one frame so that TipoGraf_Click can show or hide both
    // together.
    fraOpcBarras = Nombrado<QFrame>(QStringLiteral("fraOpcBarras"));
    auto* barras = new QGridLayout(fraOpcBarras);
    barras->setContentsMargins(0, 0, 0, 0);
    pctLinea.append(muestra(QStringLiteral("pctLinea_5")));
    cmdLinea.append(flecha(QStringLiteral("cmdLinea_5")));
    cmbPosicion = Nombrado<QComboBox>(QStringLiteral("cmbPosicion"));
    cmbPosicion->addItems({QStringLiteral("Izquierda"), QStringLiteral("Centro"), QStringLiteral("Derecha")});
    barras->addWidget(etiqueta(QStringLiteral("lblRelleno"), QStringLiteral("Relleno Barra:")), 0, 0);
    barras->addWidget(pctLinea.last(), 0, 1);
    barras->addWidget(cmdLinea.last(), 0, 2);
    barras->addWidget(etiqueta(QStringLiteral("lblPosicion"), QStringLiteral("Posición Barra:")), 1, 0);
    barras->addWidget(cmbPosicion, 1, 1);
    trazo->addWidget(fraOpcBarras, 4, 0, 1, 3);
    trazo->setRowStretch(5, 1);

    fraOpcClima = Nombrado<QGroupBox>(QStringLiteral("fraOpcClima"), QStringLiteral("Tipo"));
    optUmbral[0] = Nombrado<QRadioButton>(QStringLiteral("optUmbral_0"), QStringLiteral("Curva Valores"));
    optUmbral[1] = Nombrado<QRadioButton>(QStringLiteral("optUmbral_1"), QStringLiteral("Acumulada"));
    optUmbral[0]->setChecked(true);
    fraOpcAum = Nombrado<QFrame>(QStringLiteral("fraOpcAum"));
    txtUmbral = Nombrado<QLineEdit>(QStringLiteral("txtUmbral"));
    txtDiaIniAc = Nombrado<QLineEdit>(QStringLiteral("txtDiaIniAc"));
    txtDiaIniAc->setReadOnly(true);
    // Room for a full ten-character date in the current font; the box is read-only and gets its
    // date from the calendar or the default.
    txtDiaIniAc->setMinimumWidth(txtDiaIniAc->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 12);
    cmdFecha = boton(QStringLiteral("cmdFecha"), QStringLiteral("..."));
    cmdFecha->setToolTip(QStringLiteral("Calendario"));
    auto* aum = new QGridLayout(fraOpcAum);
    aum->setContentsMargins(0, 0, 0, 0);
    aum->addWidget(etiqueta(QStringLiteral("lblUmbral"), QStringLiteral("Umbral:")), 0, 0);
    aum->addWidget(txtUmbral, 0, 1);
    aum->addWidget(etiqueta(QStringLiteral("lblDiaIni"), QStringLiteral("Dia Inicio:")), 1, 0);
    aum->addWidget(txtDiaIniAc, 1, 1);
    aum->addWidget(cmdFecha, 1, 2);
    auto* clima = new QVBoxLayout(fraOpcClima);
    clima->addWidget(optUmbral[0]);
    clima->addWidget(optUmbral[1]);
    clima->addWidget(fraOpcAum);

    fraEscala = Nombrado<QGroupBox>(QStringLiteral("fraEscala_0"), QStringLiteral("Escala"));
    auto* escala = new QFormLayout(fraEscala);
    txtEscala.append(nullptr);
    const QString escalas[3] = {QStringLiteral("Máximo:"), QStringLiteral("Mínimo:"), QStringLiteral("Intervalo:")};
    for (int i = 1; i <= 3; ++i) {
        txtEscala.append(Nombrado<QLineEdit>(QStringLiteral("txtEscala_%1").arg(i)));
        escala->addRow(etiqueta(QStringLiteral("lblEscala_%1").arg(i), escalas[i - 1]), txtEscala.last());
    }
    ui::LimitaTecleo(txtEscala[1], 8);
    ui::LimitaTecleo(txtEscala[2], 7);
    // The interval is worked out from the other two boxes' values and is not for typing.
    txtEscala[3]->setEnabled(false);

    cmdDefecto = boton(QStringLiteral("cmdDefecto"), QStringLiteral("↺"));
    cmdDefecto->setToolTip(QStringLiteral("Reponer valores"));
    cmdAlFondo = boton(QStringLiteral("cmdAlFondo"), QStringLiteral("al Fondo"));
    cmdAlFrente = boton(QStringLiteral("cmdAlFrente"), QStringLiteral("al Frente"));
    txtPosCurva = Nombrado<QLineEdit>(QStringLiteral("txtPosCurva"));
    txtPosCurva->setFixedWidth(txtPosCurva->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    ui::LimitaTecleo(txtPosCurva, 3);
    UpD1 = Nombrado<QSpinBox>(QStringLiteral("UpD1"));
    UpD1->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // The spin box holds the valid place and offers the arrows, while typing happens in
    // txtPosCurva; without focus it does not take the keyboard.
    UpD1->setFocusPolicy(Qt::NoFocus);
    ValorTecleado::InstalaEnContador(UpD1, QStringLiteral("Posición de la curva"));

    cmdAceptar = boton(QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"));
    cmdCancelar = boton(QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"));
    cmdEliminar = boton(QStringLiteral("cmdEliminar"), QStringLiteral("Borrar"));
    cmdAyuda = boton(QStringLiteral("cmdAyuda"), QStringLiteral("Ayuda"));

    // the legend on top, the style at the left of the type and the scale, the curve's place and
    // the buttons below
    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(fraLeyenda, 0, 0, 1, 2);
    rejilla->addWidget(fraTrazo, 1, 0, 2, 1);
    rejilla->addWidget(fraOpcClima, 1, 1);
    rejilla->addWidget(fraEscala, 2, 1);
    auto* posicion = new QHBoxLayout;
    posicion->addWidget(cmdDefecto);
    posicion->addSpacing(8);
    posicion->addWidget(etiqueta(QStringLiteral("lblPosCurva"), QStringLiteral("Posición:")));
    for (QWidget* w : {static_cast<QWidget*>(cmdAlFondo), static_cast<QWidget*>(cmdAlFrente),
                       static_cast<QWidget*>(txtPosCurva), static_cast<QWidget*>(UpD1)})
        posicion->addWidget(w);
    posicion->addStretch();
    rejilla->addLayout(posicion, 3, 0, 1, 2);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {cmdAceptar, cmdCancelar, cmdEliminar, cmdAyuda}) botones->addWidget(b);
    rejilla->addLayout(botones, 4, 0, 1, 2);
    rejilla->setRowStretch(2, 1);
    // The dialog follows its layout's size, so it shrinks and grows when the bar options or the
    // accumulation fields are hidden or shown.
    rejilla->setSizeConstraint(QLayout::SetFixedSize);

    // The pop-up lists, shown over the dialog when a sample or its button is clicked.
    auto lista = [this](const QString& nombre, int n, bool enFila, QList<PanelMuestra*>& items, int primero,
                        const std::function<void(QPainter&, const QRect&, int)>& dibujo, void (frmCurva::*elige)(int)) {
        // A child of the dialog but in no layout: it floats over the controls, and cmdLinea_Click
        // has to place it before showing it.
        auto* marco = new QFrame(this);
        marco->setObjectName(nombre);
        marco->setFrameShape(QFrame::Box);
        marco->setAutoFillBackground(true);
        // the choices side by side (half a sample wide) or one under another (a sample wide)
        QBoxLayout* fila = enFila ? static_cast<QBoxLayout*>(new QHBoxLayout(marco)) : new QVBoxLayout(marco);
        fila->setContentsMargins(1, 1, 1, 1);
        fila->setSpacing(0);
        const QSize tam(enFila ? ui::Px(1650) / 2 : ui::Px(1650), ui::Px(300));
        // Empty entries fill the indices below the first code, so that items[v] is the choice with
        // code v. Widths start at 1 and get one such entry; the other lists start at 0 and get
        // none.
        for (int k = 0; k < primero; ++k) items.append(nullptr);
        for (int k = 0; k < n; ++k) {
            const int v = primero + k;
            // The choices take the list's name without its last letter: "pctTramas" gives
            // "pctTrama_0" to "pctTrama_4".
            auto* m = ui::Nombrado<PanelMuestra>(QStringLiteral("%1_%2").arg(nombre.chopped(1)).arg(v));
            m->setFixedSize(tam);
            // The drawing is captured by copy, because the parameter is gone once this lambda
            // returns while the samples go on painting.
            m->setDibujo([dibujo, v](QPainter& p, const QRect& r) { dibujo(p, r, v); });
            m->setCursor(Qt::PointingHandCursor);
            connect(m, &PanelMuestra::clicked, this, [this, elige, v] { (this->*elige)(v); });
            fila->addWidget(m);
            items.append(m);
        }
        marco->adjustSize();
        marco->hide();
        return marco;
    };
    pctGrosores = lista(QStringLiteral("pctGrosores"), 5, false, pctGrosor, 1, DibujaGrosor, &frmCurva::Grosor_Click);
    pctTramas = lista(QStringLiteral("pctTramas"), 5, false, pctTrama, 0, DibujaTrama, &frmCurva::Trama_Click);
    pctSelGraf = lista(QStringLiteral("pctSelGrafs"), 2, true, pctTipoGraf, 0, DibujaTipo, &frmCurva::TipoGraf_Click);
    // It was built with a final "s" so that its choices are named "pctSelGraf_0" and
    // "pctSelGraf_1"; the frame itself then takes the name without it.
    pctSelGraf->setObjectName(QStringLiteral("pctSelGraf"));
    pctRellenos = lista(QStringLiteral("pctRellenos"), 8, true, pctRelleno, 0, DibujaRelleno, &frmCurva::Relleno_Click);

    for (int i = 0; i < cmdLinea.size(); ++i)
        connect(cmdLinea[i], &QPushButton::clicked, this, [this, i] { cmdLinea_Click(i); });
    for (int i = 1; i < pctLinea.size(); ++i) {
        // A sample does the same as the button beside it. The loop starts at 1 because entry 0 is
        // empty.
        connect(pctLinea[i], &PanelMuestra::clicked, this, [this, i] { cmdLinea_Click(i); });
        pctLinea[i]->setCursor(Qt::PointingHandCursor);
    }
    pctLinea[1]->setDibujo([this](QPainter& p, const QRect& r) { p.fillRect(r, ui::ColorQt(color_)); });
    pctLinea[2]->setDibujo([this](QPainter& p, const QRect& r) { DibujaGrosor(p, r, grosor_); });
    pctLinea[3]->setDibujo([this](QPainter& p, const QRect& r) {
        // With a width other than 1 the sample is disabled and stays blank.
        if (pctLinea[3]->isEnabled()) DibujaTrama(p, r, trazo_);
    });
    pctLinea[4]->setDibujo([this](QPainter& p, const QRect& r) { DibujaTipo(p, r, tipo_); });
    pctLinea[5]->setDibujo([this](QPainter& p, const QRect& r) { DibujaRelleno(p, r, relleno_); });

    // Any change of the text updates the working legend, whether typed or set by code;
    // cmdLeyendDef_Click relies on this.
    connect(txtLeyenda, &QLineEdit::textChanged, this, [this](const QString& t) { leyenda_ = t; });
    connect(cmdLeyendDef, &QPushButton::clicked, this, &frmCurva::cmdLeyendDef_Click);
    connect(cmbPosicion, &QComboBox::currentIndexChanged, this, &frmCurva::cmbPosicion_Click);
    for (int i = 0; i < 2; ++i)
        connect(optUmbral[i], &QRadioButton::clicked, this, [this, i] { optUmbral_Click(i); });
    connect(cmdFecha, &QPushButton::clicked, this, &frmCurva::cmdFecha_Click);
    // the scale, the threshold and the place are read by their descriptions, typed, pasted and
    // on accepting alike
    auto numero = [](const QString& rotulo, bool decimal) {
        ValorTecleado::Dato d;
        d.rotulo = rotulo;
        d.entrada = decimal ? ValorTecleado::Entrada::Decimal : ValorTecleado::Entrada::Entero;
        // Only the decimal numbers, the scale and the threshold, may be negative; the curve's
        // place is a plain whole number.
        d.negativos = decimal;
        return d;
    };
    const QString rotulosEscala[4] = {QString(), QStringLiteral("Máximo de la escala"),
                                      QStringLiteral("Mínimo de la escala"), QStringLiteral("Intervalo de la escala")};
    for (int i = 1; i <= 3; ++i) {
        connect(txtEscala[i], &QLineEdit::textChanged, this, [this, i] { txtEscala_Change(i); });
        mdlDialogosGrafica::InstalaNumero(txtEscala[i], numero(rotulosEscala[i], true));
        // Qt calls the filter installed last first, so the dialog sees each event before the
        // number filter. It must therefore let the keys pass on.
        txtEscala[i]->installEventFilter(this);
    }
    mdlDialogosGrafica::InstalaNumero(txtUmbral, numero(QStringLiteral("Umbral"), true));
    txtUmbral->installEventFilter(this);
    mdlDialogosGrafica::InstalaNumero(txtPosCurva, numero(QStringLiteral("Posición de la curva"), false));
    connect(txtPosCurva, &QLineEdit::textChanged, this, &frmCurva::txtPosCurva_Change);
    connect(UpD1, &QSpinBox::valueChanged, this, [this](int v) {
        // The box and the spin box set each other, and the comparison ends the round: typing 7
        // sets the spin box, whose signal finds "7" already in the box.
        if (txtPosCurva->text() != QString::number(v)) txtPosCurva->setText(QString::number(v));
    });
    connect(cmdDefecto, &QPushButton::clicked, this, &frmCurva::cmdDefecto_Click);
    connect(cmdAlFondo, &QPushButton::clicked, this, &frmCurva::cmdAlFondo_Click);
    connect(cmdAlFrente, &QPushButton::clicked, this, &frmCurva::cmdAlFrente_Click);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmCurva::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmCurva::cmdCancelar_Click);
    ui::TeclasDeVentana(this, cmdAceptar, cmdCancelar);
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
    // Kept for the run only and cleared before returning, so no pointer to the caller's curve
    // outlives the call.
    cur_ = &Cur;
    noCurva_ = NoCurva;
    // At least 1, so that the range from 1 to maxCurvas_ is never upside down, which qBound and
    // the spin box need.
    maxCurvas_ = MaxCurvas < 1 ? 1 : MaxCurvas;
    LeeCurva();
    resultado_ = 0;
    MuestraCurva();
    ui::AplicaDisposicion(this);   // its controls at the places they show at
    ui::Ejecuta(*this);
    // Result 2, from the delete button, also writes the values and the place back; the return
    // value tells the caller which button ended the dialog. On cancelling, the curve and NoCurva
    // stay as they were.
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
            // A start day of 0 is what marks a curve as not accumulated: LeeCurva takes a day of 1
            // or more as accumulated when the curve is edited again.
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
    // Values out of range are brought to the nearest one the lists offer: a width of 0 becomes 1
    // and a width of 9 becomes 5.
    grosor_ = qBound(1, cur_->Grosor_C, 5);
    // Uses the width just limited, so it has to come after it. A dash counts only with width 1;
    // any other width gets a solid line.
    trazo_ = grosor_ == 1 ? qBound(0, cur_->Trazo_C, 4) : 0;
    relleno_ = qBound(0, cur_->Relleno_C, 7);
    posicion_ = qBound(-1, cur_->Posic_C, 1);
    escala_[1] = cur_->Max_C;
    escala_[2] = cur_->Min_C;
    // A fifth of the span: a scale from 0 to 50 gives an interval of 10.
    escala_[3] = (cur_->Max_C - cur_->Min_C) / 5;
    umbral_ = cur_->Umbral_C;
    diaIni_ = cur_->DiaIniAcum_C;
    fechaIni_ = cur_->FechaIniAcum_C;
    acumulada_ = diaIni_ >= 1;
    posCurva_ = noCurva_;
    // The list's handler is reused because it sets the working kind and also shows or hides the
    // bar options to match.
    TipoGraf_Click(cur_->TipoGraf_C);
    HabilitaTrazo();
    // The range must come before the value, or the spin box would cut the value to the limits of
    // its previous range.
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
    // Positions -1, 0 and 1 are the entries 0 left, 1 centre and 2 right; cmbPosicion_Click takes
    // the 1 off again.
    cmbPosicion->setCurrentIndex(posicion_ + 1);
    // Worked out before the boxes are filled: setting their text can run txtEscala_Change, which
    // reads the formatted text back into escala_.
    const float intervalo = (escala_[1] - escala_[2]) / 5;
    txtEscala[1]->setText(mdlValores::CStrSingle(escala_[1]));
    txtEscala[2]->setText(mdlValores::CStrSingle(escala_[2]));
    // Keeps the two texts as first shown; ValidaCurva hands them to the check of each box.
    for (int i = 1; i <= 2; ++i) escalaMostrada_[size_t(i)] = txtEscala[i]->text();
    txtEscala[3]->setText(mdlValores::CStrSingle(intervalo));
    txtPosCurva->setText(QString::number(UpD1->value()));
    const int opcion = diaIni_ >= 1 ? 1 : 0;
    optUmbral[opcion]->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand to fill and show the
    // accumulation fields, or to clear and hide them.
    optUmbral_Click(opcion);
    for (int i = 1; i <= 5; ++i) pctLinea[i]->update();
    cargando_ = false;
}

// Dashes exist only for width 1.
void frmCurva::HabilitaTrazo()
{
    // lblTrazo has no empty first entry, unlike pctLinea and cmdLinea, so the label of row 3 is at
    // index 2.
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
    // Closing the lists first means that two are not open at once, and choosing the legend or the
    // colour closes an open one too.
    OcultaListas();
    // Each list opens just below (the fills: to the right of) its sample.
    auto abre = [this](QFrame* lista, PanelMuestra* muestra, bool aLaDerecha) {
        // The sample lies inside one or two frames while the list is a child of the dialog, so the
        // corner is converted to the dialog's coordinates. A sample 110 by 22 at (80, 60) puts its
        // list at (80, 82), or the fills at (190, 60).
        const QPoint o = muestra->mapTo(this, QPoint(0, 0));
        lista->move(aLaDerecha ? QPoint(o.x() + muestra->width(), o.y()) : QPoint(o.x(), o.y() + muestra->height()));
        // Raised above its sibling controls, which could otherwise cover it.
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
    // Choosing a thicker line forgets the dash, so going back to width 1 starts with a solid line.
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
    // The bar options disappear for kind 0, the line, but their values are kept and written back
    // all the same.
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
    // An index of -1 means that no entry is selected, and the position stays.
    if (i >= 0) posicion_ = i - 1;
}

// Setting the text is enough, since the box's change signal stores it in leyenda_.
void frmCurva::cmdLeyendDef_Click() { txtLeyenda->setText(cur_ ? cur_->LeyDef_C : QString()); }

void frmCurva::cmdDefecto_Click()
{
    if (!cur_) return;
    // The caller's curve is untouched while the dialog is open, so reading it again brings back
    // the values from the moment of opening, the place included.
    LeeCurva();
    MuestraCurva();
}

void frmCurva::cmdAlFondo_Click()
{
    // Place 1 is the back and the highest place the front. The spin box's signal copies the number
    // into the text box.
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
    // With 5 curves and place 3 shown, typing a 4 after it gives 34, which is out of range, so the
    // box returns to 3. Setting that text runs this method once more, now with a valid number that
    // changes nothing.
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
    // A text that is not yet a number leaves the last good value in place while the user types;
    // ValidaCurva checks the box on accepting.
    if (mdlValores::IsNumeric(t)) escala_[i] = mdlValores::CSng(t);
}

void frmCurva::optUmbral_Click(int i)
{
    if (i == 0) {
        // Going back to plain values drops the threshold and the start date. Choosing accumulation
        // again therefore finds day 0 and starts from the defaults.
        acumulada_ = false;
        txtUmbral->setText(QStringLiteral("0"));
        diaIni_ = 0;
        fechaIni_.clear();
        txtDiaIniAc->clear();
        fraOpcAum->hide();
        return;
    }
    acumulada_ = true;
    // No start day yet, so defaults are offered; otherwise the curve's own threshold and date are
    // shown.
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
    // The cotton threshold is put together with the program's decimal separator, so that it
    // appears as "15,5" or "15.5" to suit; other crops start at 0.
    txtUmbral->setText(mdlVariables::gCultivo == QLatin1String("Algodon")
                           ? QStringLiteral("15") + mdlVariables::gSepDecimal + QStringLiteral("5")
                           : QStringLiteral("0"));
    // The day number and the date text describe the same day and must change together, here and in
    // cmdFecha_Click: day 1 is the campaign's first day, and the text is that day followed by the
    // curve's year.
    diaIni_ = 1;
    const int anio = cur_ ? cur_->Anio_C : 0;
    fechaIni_ = mdlVariables::gFechaIniCamp + QStringLiteral("/") + QString::number(anio);
    txtDiaIniAc->setText(fechaIni_);
}

void frmCurva::cmdFecha_Click()
{
    int anio = cur_ ? cur_->Anio_C : 0;
    // A curve of year 1111 gets the current year for the calendar, and a start date ending in
    // "/1111" has its last four characters replaced to match.
    if (anio == 1111) anio = QDate::currentDate().year();
    QString inicial = txtDiaIniAc->text();
    // The means year has no calendar of its own: its dates are offered in the current year.
    if (inicial.endsWith(QStringLiteral("/1111"))) inicial = inicial.left(inicial.size() - 4) + QString::number(anio);
    if (inicial.isEmpty()) inicial = mdlVariables::gFechaIniCamp + QStringLiteral("/") + QString::number(anio);
    frmIntroFecha dlg(this);
    QString fecha;
    const int dia = dlg.Mostrar(inicial, QStringLiteral("Fecha Inicio Acumulada"), anio, fecha,
                                mdlVariables::gCampaniaPartida ? QStringLiteral("TODAS") : QString());
    // No day chosen, or a date shorter than ten characters, keeps the old start; the last four
    // characters are read as the year just below.
    if (dia <= 0 || fecha.size() < 10) return;
    // The calendar's day is turned into a day of the campaign, the count that diaIni_ is kept in.
    diaIni_ = mdlCampania::DiaDeCampania(dia, fecha.right(4).toInt());
    fechaIni_ = fecha;
    txtDiaIniAc->setText(fecha);
}

// Checks in order that the scale boxes are filled, that they read as numbers, that the scale is
// valid and that the threshold reads as a number. The first failure returns false, and
// cmdAceptar_Click then leaves the dialog open.
bool frmCurva::ValidaCurva()
{
    if (txtEscala[1]->text().isEmpty() || txtEscala[2]->text().isEmpty()) {
        ui::MsgBox(mdlStdModulo::LeeLiteral(QStringLiteral("ESCALAERR01")), ui::vbExclamation);
        return false;
    }
    // a pasted text that reads as no number would otherwise leave the scale it had before
    for (int i = 1; i <= 2; ++i) {
        if (!ValorTecleado::CompruebaCaja(txtEscala[i], escalaMostrada_[size_t(i)])) {
            txtEscala[i]->setFocus();
            return false;
        }
        // Read again after the check, so that EscalaValida judges the numbers the boxes hold now.
        txtEscala_Change(i);
    }
    if (!mdlGrafic::EscalaValida(escala_[1], escala_[2])) return false;
    // For a curve without accumulation the box is hidden but holds the 0 that optUmbral_Click put
    // there, so it passes.
    if (txtUmbral->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Umbral no válido"), ui::vbExclamation);
        txtUmbral->setFocus();
        return false;
    }
    if (!ValorTecleado::CompruebaCaja(txtUmbral)) {
        txtUmbral->setFocus();
        return false;
    }
    return true;
}

void frmCurva::cmdAceptar_Click()
{
    if (!ValidaCurva()) return;
    // Taken from the spin box, whose range holds it between 1 and the number of curves.
    posCurva_ = UpD1->value();
    resultado_ = 1;
    if (acumulada_ && !txtUmbral->text().isEmpty()) {
        // The threshold is not followed while typing, so it is read here, after ValidaCurva has
        // checked its text.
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
    // Calls the base class by name, because this class's reject() leads back here and would
    // recurse without end.
    QDialog::reject();
}

// Esc and the window's close button end here, with result 0 and the curve unchanged.
void frmCurva::reject() { cmdCancelar_Click(); }

void frmCurva::cmdEliminar_Click()
{
    // Edita_Curva passes this place back through NoCurva, so the caller gets it along with result
    // 2.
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
        // Queued until the event in hand is done: a mouse click first gives the focus and then
        // sets the cursor, which would undo a selection made at once. The box is the call's
        // context, so Qt drops the call if the box is destroyed before it runs.
        if (auto* caja = qobject_cast<QLineEdit*>(o)) QMetaObject::invokeMethod(caja, [caja] { caja->setSelection(0, 100); }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(o, e);
}
