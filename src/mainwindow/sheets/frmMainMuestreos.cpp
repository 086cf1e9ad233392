// The samplings sheet of the main window (frame 3): its run-time datum rows, the options of
// the sampling types, the layout of one type from its definition rows, the choice of a type
// and the switch between the parcel's own samplings and those of its associated parcel.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "core/mdlFunciones.h"
#include "core/mdlMuestreos.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/mdlGrafic.h"
#include "core/ui/Controles.h"
#include "mainwindow/sheets/GraficoMuestreo.h"
#include "mainwindow/sheets/hojaMuestreos.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlRecursos.h"
#include "core/SinError.h"

using namespace mdlVariables;

namespace {
constexpr int kFilaTwips = 240;
constexpr int kNumOpciones = 24;

// Passes the mouse, focus and key events of the sheet's controls to the window.
class FiltroMuestreo : public QObject {
public:
    explicit FiltroMuestreo(frmMain* f) : QObject(f), f_(f) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        return f_->FiltraEventoMuestreo(o, e) || QObject::eventFilter(o, e);
    }

private:
    frmMain* f_;
};

}

// The picture of a datum on the summary card: the program's own when it has one, else a tick.
QPixmap hojaMuestreos::PictureMarca(const QSize& tam)
{
    QPixmap p = mdlRecursos::Imagen("MARCAP", tam);
    if (!p.isNull()) return p;
    p = QPixmap(tam.isValid() && !tam.isEmpty() ? tam : QSize(12, 12));
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(QColor(0, 128, 0), qMax(1.5, p.width() / 6.0)));
    const double w = p.width(), h = p.height();
    pintor.drawLine(QPointF(w * 0.15, h * 0.55), QPointF(w * 0.4, h * 0.8));
    pintor.drawLine(QPointF(w * 0.4, h * 0.8), QPointF(w * 0.85, h * 0.2));
    return p;
}

namespace {
QColor ColorVentana(const QWidget* w) { return w->palette().color(QPalette::Window); }

void PonFondo(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}
}

// ---------------------------------------------------------------- run-time controls

void frmMain::CreaControlesMuestreo()
{
    QFrame* f = fraDatos[3];
    QObject* filtro = findChild<QObject*>("filtroMuestreo", Qt::FindDirectChildrenOnly);
    if (!filtro) {
        filtro = new FiltroMuestreo(this);
        filtro->setObjectName("filtroMuestreo");
    }

    // the designed controls of the frame (once)
    if (lblDElab.empty()) {
        lblTipoMuestreo = Etiqueta(f, "lblTipoMuestreo", QString(), 120, 60, 3600, 225);
        QFont fb = lblTipoMuestreo->font();
        fb.setBold(true);
        lblTipoMuestreo->setFont(fb);
        PonGeometria(lblIncidencia, 3840, 60, 2500, 195);
        // record list and record buttons left of the type options
        PonGeometria(cmbFechas[3], 120, 300, 3600, 315);
        PonGeometria(cmdNuevoMuest[3], 3780, 300, 840, 315);
        PonGeometria(cmdEditFecha[3], 4650, 300, 840, 315);
        PonGeometria(cmdDelMuestr[3], 5520, 300, 840, 315);
        PonGeometria(cmbFechasA[3], 120, 300, 3600, 315);
        PonGeometria(chkParcAsoc, 7380, 45, 1695, 270);
        chkParcAsoc->setToolTip("Ver los datos de la parcela asociada");
        PonGeometria(lblFenol, 0, 5790, 6390, 405);
        lblFenol->setWordWrap(true);
        PonGeometria(chkSoloConMuestr, 3000, 6270, 3300, 255);
        if (cmdFichaRes.size() > 2) {
            PonGeometria(cmdFichaRes[1], 120, 6240, 1300, 315);
            PonGeometria(cmdFichaRes[2], 1500, 6240, 1300, 315);
        }
        lblCleonus = Etiqueta(f, "lblCleonus", QString(), 195, 3450, 6075, 765);
        lblCleonus->setWordWrap(true);
        lblCleonus->hide();
        lblEF[1] = Etiqueta(f, "lblEF_1", QStringLiteral(" ESTADO DOMINATE"), 195, 1110, 1860, 195);
        lblEF[2] = Etiqueta(f, "lblEF_2", QStringLiteral(" ESTADO MÁS AVANZADO"), 195, 1440, 2340, 195);
        for (int i = 1; i <= 2; ++i) {
            QFont fe = lblEF[i]->font();
            fe.setBold(true);
            lblEF[i]->setFont(fe);
            lblEF[i]->hide();
        }
        // the pointer of the charted datum stands right of its box, between the sheet and the options
        img1 = Etiqueta(f, "img1", QStringLiteral("◄"), 6270, 690, 120, 255);

        auto* l = Etiqueta(f, "lblDElab_0", QString(), 195, 690, 4200, 255);
        l->hide();
        lblDElab = {l};
        auto* m = Etiqueta(f, "ImgMarcaDM_0", QString(), 0, 735, 180, 180);
        m->setToolTip(QStringLiteral("Añadir o quitar de Ficha Resumen"));
        m->setProperty("Tag", QStringLiteral("0"));
        m->hide();
        ImgMarcaDM = {m};
        auto* t = new QLineEdit(f);
        t->setObjectName("txtDElabv_0");
        QFont pequena = t->font();
        pequena.setPointSizeF(qMax(6.0, pequena.pointSizeF() - 1));
        t->setFont(pequena);
        PonGeometria(t, 4410, 690, 1860, 255);
        t->setProperty("TabIndex", 0);
        t->hide();
        txtDElabv = {t};
        auto* a = Etiqueta(f, "lblDElabA_0", QString(), 4410, 855, 1860, 255);
        a->setFont(pequena);
        a->setAutoFillBackground(true);
        a->hide();
        lblDElabA = {a};

        connect(cmbFechas[3], &QComboBox::activated, this, [this] { cmbFechas_Click(3); });
        connect(cmbFechasA[3], &QComboBox::activated, this, [this] { cmbFechasA_Click(); });
        connect(chkParcAsoc, &QCheckBox::toggled, this, [this] { chkParcAsoc_Click(); });
    }

    // one caption, mark, box and associated label per datum number
    const QRect gl = Geometria(lblDElab[0]);
    const QRect gm = Geometria(ImgMarcaDM[0]);
    const QRect gt = Geometria(txtDElabv[0]);
    const QRect ga = Geometria(lblDElabA[0]);
    for (int n = int(txtDElabv.size()); n <= gMaxDatosMuestreo; ++n) {
        auto* l = Etiqueta(f, QString("lblDElab_%1").arg(n), QString(), gl.x(), gl.y(), gl.width(), gl.height());
        l->setProperty("indiceMuestreo", n);
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(filtro);
        l->hide();
        lblDElab.push_back(l);

        auto* m = Etiqueta(f, QString("ImgMarcaDM_%1").arg(n), QString(), gm.x(), gm.y(), gm.width(), gm.height());
        m->setToolTip(ImgMarcaDM[0]->toolTip());
        m->setProperty("indiceMuestreo", n);
        m->setProperty("Tag", QStringLiteral("0"));
        m->setScaledContents(true);
        m->installEventFilter(filtro);
        m->hide();
        ImgMarcaDM.push_back(m);

        auto* t = new QLineEdit(f);
        t->setObjectName(QString("txtDElabv_%1").arg(n));
        t->setFont(txtDElabv[0]->font());
        t->setProperty("indiceMuestreo", n);
        t->setProperty("TabIndex", -1);
        PonGeometria(t, gt.x(), gt.y(), gt.width(), gt.height());
        t->setEnabled(EstadoBD == 1);
        t->installEventFilter(filtro);
        t->hide();
        txtDElabv.push_back(t);

        auto* a = Etiqueta(f, QString("lblDElabA_%1").arg(n), QString(), ga.x(), ga.y(), ga.width(), ga.height());
        a->setFont(lblDElabA[0]->font());
        a->setAutoFillBackground(true);
        a->hide();
        lblDElabA.push_back(a);
    }
    const QRect g0 = Geometria(lblDElab[0]);
    for (int i = 1; i <= 2; ++i) {
        const QRect r = Geometria(lblEF[i]);
        PonGeometria(lblEF[i], r.x(), g0.y() + (i == 1 ? 60 : 1740), r.width(), r.height());
    }
}

void frmMain::CreaOpcionesMuestreo()
{
    QFrame* f = fraDatos[3];
    if (!fraTiposMuestreo) {
        fraTiposMuestreo = new QGroupBox("Muestreos: ", f);
        fraTiposMuestreo->setObjectName("fraTipos_3");
        PonGeometria(fraTiposMuestreo, 6390, 90, 5355, 3330);
        fraTiposMuestreo->installEventFilter(findChild<QObject*>("filtroMuestreo", Qt::FindDirectChildrenOnly));
        auto* o = new QRadioButton(fraTiposMuestreo);
        o->setObjectName("optMuestreo_0");
        PonGeometria(o, 30, 240, 2655, 285);
        o->hide();
        optMuestreo = {o};

        // the charts and their buttons
        auto* g1 = new GraficoMuestreo(f);
        auto* g2 = new GraficoMuestreo(f);
        MSChart1 = {nullptr, g1, g2};
        MSChart1[1]->setObjectName("MSChart1_1");
        MSChart1[2]->setObjectName("MSChart1_2");
        PonGeometria(MSChart1[1], 6390, 3570, 5355, 2940);
        PonGeometria(MSChart1[2], 6390, 4890, 5355, 2805);
        MSChart1[2]->hide();
        txtTituloChart = new QLineEdit(f);
        txtTituloChart->setObjectName("txtTituloChart");
        txtTituloChart->setReadOnly(true);
        PonGeometria(txtTituloChart, 6390, 3570, 4980, 285);
        cmdChartSize = Boton(f, "cmdChartSize", QStringLiteral("+"), 11370, 3585, 285, 285);
        cmdImpPatata = Boton(f, "cmdImpPatata", QStringLiteral("G"), 11055, 3585, 285, 285);
        cmdImpPatata->hide();
        cmbEstiloChart = {nullptr, new QComboBox(f), new QComboBox(f)};
        cmbEstiloChart[1]->setObjectName("cmbEstiloChart_1");
        cmbEstiloChart[2]->setObjectName("cmbEstiloChart_2");
        cmbEstiloChart[1]->addItem("Lineas", 3);
        cmbEstiloChart[1]->addItem("Barras", 1);
        cmbEstiloChart[2]->addItem("Tarta", 14);
        cmbEstiloChart[2]->addItem("Barras apiladas", 101);
        cmbEstiloChart[2]->addItem("Barras 3D apiladas", 100);
        cmbEstiloChart[2]->addItem("Barras", 1);
        cmbEstiloChart[2]->addItem("Barras 3D", 0);
        PonGeometria(cmbEstiloChart[1], 6390, 6300, 4395, 315);
        PonGeometria(cmbEstiloChart[2], 6390, 6120, 4395, 315);
        cmbEstiloChart[2]->hide();
        cmdGrafRefresh = Boton(f, "cmdGrafRefresh", "Actualizar", 10800, 6300, 855, 300);
        // the style lists start with no choice: the first drawing gives each its stored style
        for (int i = 1; i <= 2; ++i) {
            cmbEstiloChart[i]->setCurrentIndex(-1);
            connect(cmbEstiloChart[i], &QComboBox::activated, this, [this, i] { cmbEstiloChart_Click(i); });
        }
        connect(cmdGrafRefresh, &QPushButton::clicked, this, [this] { cmdGrafRefresh_Click(); });
        connect(cmdChartSize, &QPushButton::clicked, this, [this] { cmdChartSize_Click(); });
        for (int i = 1; i <= 2; ++i) {
            GraficoMuestreo* g = i == 1 ? g1 : g2;
            connect(g, &GraficoMuestreo::PuntoSeleccionado, this,
                    [this, i](int serie, int punto) { MSChart1_PointSelected(i, serie, punto); });
            connect(g, &GraficoMuestreo::DobleClic, this, [this] { cmdChartSize_Click(); });
        }
        ConectaGraf2();
    }

    const QRect g = Geometria(optMuestreo[0]);
    const int T = g.y(), H = g.height();
    if (int(optMuestreo.size()) <= kNumOpciones) optMuestreo.resize(kNumOpciones + 1, nullptr);
    for (int i = 1; i <= kNumOpciones; ++i) {
        QRadioButton* o = optMuestreo[i];
        if (!o) {
            o = new QRadioButton(fraTiposMuestreo);
            o->setObjectName(QString("optMuestreo_%1").arg(i));
            connect(o, &QRadioButton::clicked, this, [this, i] { optMuestreo_Click(i); });
            optMuestreo[i] = o;
        }
        if (i > gNumTipos.Muestreo) {
            o->setEnabled(false);
            o->setText(QString());
        } else {
            o->setEnabled(true);
            QPalette p = o->palette();
            p.setColor(QPalette::WindowText, ui::ColorQt(mdlGrafic::ColorPaleta(gTiposMuestreo.Valor(3, i).toInt())));
            p.setColor(QPalette::ButtonText, ui::ColorQt(mdlGrafic::ColorPaleta(gTiposMuestreo.Valor(3, i).toInt())));
            o->setPalette(p);
            o->setText(gTiposMuestreo.Valor(1, i));
            o->setToolTip(gTiposMuestreo.Valor(1, i));
        }
        if (i <= 12)
            PonGeometria(o, g.x(), T + H * (i - 1), g.width(), H);
        else
            PonGeometria(o, g.x() + g.width(), T + H * (i - 13), g.width(), H);
        o->show();
    }
    {
        const QSignalBlocker b(optMuestreo[1]);
        optMuestreo[1]->setChecked(true);
    }
    const QRect o12 = Geometria(optMuestreo[12]);
    QRect ft = Geometria(fraTiposMuestreo);
    PonGeometria(fraTiposMuestreo, ft.x(), ft.y(), ft.width(), o12.y() + o12.height() + 15);
    ft = Geometria(fraTiposMuestreo);
    const int arriba = ft.y() + ft.height();
    auto alto = [this](QWidget* w, int top) {
        const QRect r = Geometria(w);
        PonGeometria(w, r.x(), top, r.width(), r.height());
    };
    alto(MSChart1[1], arriba);
    alto(txtTituloChart, arriba);
    alto(cmdChartSize, arriba + 15);
    alto(cmdImpPatata, Geometria(cmdChartSize).y());
    alto(MSChart1[2], Geometria(MSChart1[1]).y());
    alto(cmbEstiloChart[2], Geometria(cmbEstiloChart[1]).y());
    chkParcAsoc->raise();
}

// ---------------------------------------------------------------- choosing and laying out a type

void frmMain::SeleccionaTipoMuestreo(int index)
{
    IndTipoMuestreo = index;
    DatoGrafico = 1;
    const QString tipo = gTiposMuestreo.Valor(0, index);
    if (lblTipoMuestreo) lblTipoMuestreo->setText(gTiposMuestreo.Valor(1, index));
    if (lblCleonus) lblCleonus->hide();
    CreaFichaMuestreo(tipo);
    mdlMuestreos::LeeValoresAviso(tipo);
    NumDatos[3] = int(mdlValores::Val(gTiposMuestreo.Valor(2, index)));
    TipoFicha[3] = tipo;
    QString nota;
    if (gCultivo != "Patata" && gCultivo != "Algodon" && index == 1) {
        nota = "Para cada ESTADO: valor 1 = presencia; ";
        if (gCultivo != "Arroz") nota += "valor 2 = Estado + abundante";
    }
    lblFenol->setText(nota);
}

void frmMain::CreaFichaMuestreo(const QString& tipo)
{
    const int B = Geometria(lblDElab[0]).y();
    const int C = Geometria(txtDElabv[0]).y();
    const int tabBase = txtDElabv[0]->property("TabIndex").toInt();
    auto ocultaFila = [this](int n) {
        if (n < 1 || n >= int(txtDElabv.size())) return;
        lblDElab[n]->hide();
        ImgMarcaDM[n]->hide();
        txtDElabv[n]->hide();
        txtDElabv[n]->setProperty("TabIndex", -1);
        lblDElabA[n]->hide();
    };
    UltimoDatoMuestreo = 0;
    QList<QLineEdit*> ordenTab;
    // the layout stays as far as it got
    SinErrorBD([&] {
        Recordset rs = gBDAux().AbreStatic("SELECT * FROM X_ELABORADOS WHERE TIPOMUESTREO = " + mdlSQL::Texto(tipo) +
                                           " ORDER BY NORDEN ");
        const int filas = rs.Eof() ? 0 : int(rs.RecordCount());
        DatosElab.assign(size_t(filas) + 1, DatoElab{});
        int k = 0;
        const bool conRelacion = gCultivo == "Remolacha" || gCultivo == "Dehesa";
        for (; !rs.Eof(); rs.MoveNext()) {
            const int n = int(mdlValores::Val(rs["CODDATO"].toString().right(2)));
            // a datum number outside the sheet has no row to stand on
            if (n < 1 || n >= int(txtDElabv.size())) continue;
            const int orden = rs["NORDEN"].toInt();
            if (orden < 1) {
                ocultaFila(n);
            } else {
                const int D = (orden - 1) * kFilaTwips;
                QLabel* l = lblDElab[n];
                l->setText(" " + rs["DESCDATO"].toString());
                const QVariant comentario = rs["COMENTARIO"].Value();
                l->setToolTip(comentario.isNull() ? QString() : comentario.toString());
                QRect r = Geometria(l);
                PonGeometria(l, r.x(), B + D, r.width(), r.height());
                QLabel* m = ImgMarcaDM[n];
                r = Geometria(m);
                PonGeometria(m, r.x(), B + D + 45, r.width(), r.height());
                m->clear();
                m->setProperty("Tag", QStringLiteral("0"));
                m->show();
                QLineEdit* t = txtDElabv[n];
                r = Geometria(t);
                PonGeometria(t, r.x(), C + D, r.width(), r.height());
                r = Geometria(lblDElabA[n]);
                PonGeometria(lblDElabA[n], r.x(), C + D, r.width(), r.height());
                t->setProperty("TabIndex", tabBase + 1 + k);
                ordenTab << t;
                l->show();
                if (chkParcAsoc->isChecked())
                    lblDElabA[n]->show();
                else
                    t->show();
                if (orden == 1) PrimerDato[3] = n;
                UltimoDatoMuestreo = qMax(UltimoDatoMuestreo, n);
                // a datum numbered beyond the type's rows has no place for its limits
                if (n <= filas) {
                    DatosElab[size_t(n)].ValorMax = rs["ValorMax"].Value();
                    if (conRelacion) {
                        const QVariant rel = rs["RELACION"].Value();
                        if (!rel.isNull()) DatosElab[size_t(n)].Relacion = rel.toString();
                    }
                }
                ++k;
            }
            QApplication::processEvents();
        }
        rs.Close();
    });
    const bool grupos = gCultivo == "Algodon" && tipo == "D";
    lblEF[1]->setVisible(grupos);
    lblEF[2]->setVisible(grupos);
    if (grupos) {
        lblEF[1]->raise();
        lblEF[2]->raise();
    }
    for (int n = UltimoDatoMuestreo + 1; n <= gMaxDatosMuestreo; ++n) ocultaFila(n);
    // Tab walks the boxes in row order
    for (int i = 1; i < ordenTab.size(); ++i) QWidget::setTabOrder(ordenTab[i - 1], ordenTab[i]);

    mdlFunciones::MarcaTodosDatos();

    // the data of the type chosen for the summary card
    SinErrorBD([&] {
        Recordset rs = BDDatos.AbreStatic("SELECT * FROM X_MUESTREOS WHERE CODDATO LIKE " + mdlSQL::Texto(tipo + "*") +
                                          " AND SELECC = 1");
        for (; !rs.Eof(); rs.MoveNext()) {
            SinErrorBD([&] {
                const int n = int(mdlValores::Val(rs["CODDATO"].toString().right(2)));
                if (n < 1 || n >= int(ImgMarcaDM.size())) return;
                QLabel* m = ImgMarcaDM[n];
                m->setPixmap(hojaMuestreos::PictureMarca(m->size()));
                m->setProperty("Tag", QStringLiteral("1"));
            });
        }
    });
}

// ---------------------------------------------------------------- bold types

void frmMain::MarcaTiposConMuestreos()
{
    const bool asociada = chkParcAsoc->isChecked();
    for (int i = 1; i <= gNumTipos.Muestreo && i < int(optMuestreo.size()); ++i) {
        if (!optMuestreo[i]) continue;
        int n = 0;
        try {
            if (asociada)
                n = mdlMuestreos::CuentaMuestreos(BDDatos, CodProvinciaAso, CodTerminoAso, Anio, CodParcelaAso,
                                                  gTiposMuestreo.Valor(0, i), 0);
            else
                n = mdlMuestreos::CuentaMuestreos(BDDatos, CodProvincia, CodTermino, Anio, CodParcela,
                                                  gTiposMuestreo.Valor(0, i), 0);
        } catch (const ErrorBD&) {
            n = 0;
        }
        QFont fo = optMuestreo[i]->font();
        fo.setBold(n != 0);
        optMuestreo[i]->setFont(fo);
    }
}

// ---------------------------------------------------------------- handlers

void frmMain::optMuestreo_Click(int Index)
{
    if (Index < 1 || Index > gNumTipos.Muestreo) return;
    bool bloqueada = false;
    if (EstadoBD == 1) {
        if (!mnuCerrarBD_Click()) return;
        bloqueada = true;
    }
    cmdDummy->setFocus();
    if (optMuestreo[Index] && !optMuestreo[Index]->isChecked()) {
        const QSignalBlocker b(optMuestreo[Index]);
        optMuestreo[Index]->setChecked(true);
    }
    SeleccionaTipoMuestreo(Index);
    QApplication::processEvents();
    RefrescaFicha(3);
    if (PrimerDato[3] > 0 && PrimerDato[3] < int(lblDElab.size())) {
        const QRect r = Geometria(img1);
        PonGeometria(img1, r.x(), Geometria(lblDElab[PrimerDato[3]]).y(), r.width(), r.height());
        lblDElab_Click(PrimerDato[3]);
    }
    if (bloqueada) mnuAbrirBD_Click();
}

void frmMain::chkParcAsoc_Click()
{
    cmdDummy->setFocus();
    if (gDatoParcAsociada.isEmpty()) return;
    if (EstadoBD == 1 && !mnuCerrarBD_Click()) return;
    if (chkParcAsoc->isChecked()) {
        MuestraParcelaAsociada("muestreos", 0);
        LeeMuestreosAsociada(TipoFicha[3]);
        lblParcelaAso->show();
        lblLinkPasoc->show();
        const QColor rosa(255, 192, 192);   // &HC0C0FF
        PonFondo(chkParcAsoc, rosa);
        PonFondo(fraDatos[3], rosa);
        for (int n = 1; n <= gMaxDatosMuestreo && n < int(txtDElabv.size()); ++n) {
            lblDElabA[n]->setVisible(!txtDElabv[n]->isHidden());
            txtDElabv[n]->hide();
        }
        cmbFechasA[3]->show();
        cmbFechasA[3]->raise();
        MuestraGraficos(false);
    } else {
        lblParcelaAso->hide();
        lblLinkPasoc->hide();
        const QColor fondo = ColorVentana(fraParcela);
        PonFondo(chkParcAsoc, ColorVentana(this));
        chkParcAsoc->setAutoFillBackground(false);
        PonFondo(fraDatos[3], fondo);
        for (int n = 1; n <= gMaxDatosMuestreo && n < int(txtDElabv.size()); ++n) {
            txtDElabv[n]->setVisible(!lblDElabA[n]->isHidden());
            lblDElabA[n]->hide();
        }
        cmbFechasA[3]->hide();
        MuestraGraficos(true);
    }
    MarcaTiposConMuestreos();
    if (TipoFicha[3] == "G" && gCultivo == "Remolacha") MuestraAcumCleonus();
}

void frmMain::MuestraGraficos(bool visible)
{
    if (!txtTituloChart) return;
    for (QWidget* w : {static_cast<QWidget*>(txtTituloChart), static_cast<QWidget*>(cmdChartSize),
                       static_cast<QWidget*>(cmdGrafRefresh)})
        w->setVisible(visible);
    // the chart window's button belongs to the per-record chart
    cmdImpPatata->setVisible(visible && GraficoActual == 2);
    if (visible) {
        MSChart1[1]->show();
        cmbEstiloChart[1]->show();
        const int g = GraficoActual == 2 ? 2 : 1;
        MSChart1[g]->show();
        cmbEstiloChart[g]->show();
    } else {
        for (int i = 1; i <= 2; ++i) {
            MSChart1[i]->hide();
            cmbEstiloChart[i]->hide();
        }
    }
}
