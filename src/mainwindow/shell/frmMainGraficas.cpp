// The main window's way into the curve chart window, for the parcel-campaign it shows.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

#include "charts/window/frmGraficas.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "mainwindow/shell/frmMain.h"

namespace {
// One operation-type picture: a rounded tile of the type's colour with its short sign.
QImage IconoOperacion(const QString& signo, const QColor& color)
{
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color.darker(160), 1.5));
    p.setBrush(color);
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(signo.size() > 1 ? 12 : 16);
    p.setFont(f);
    p.setPen(color.lightness() > 140 ? Qt::black : Qt::white);
    p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, signo);
    return img;
}
}

void frmMain::ConectaGraficas()
{
    // tillage, second tillage, sowing, irrigation, fertilising, release of beneficials,
    // harvest, others, incidence, purchase, sale, plant protection, treatment, pruning,
    // weeding, analysis
    const struct { const char* signo; QRgb color; } iconos[] = {
        {"L", 0x8B5A2B}, {"L2", 0xA0522D}, {"S", 0x6B8E23}, {"R", 0x1E90FF}, {"F", 0xDAA520}, {"Su", 0x9ACD32},
        {"Rc", 0xFF8C00}, {"O", 0x808080}, {"!", 0xDC143C}, {"C", 0x4682B4}, {"V", 0x2E8B57}, {"T", 0x8B008B},
        {"T", 0xBA55D3}, {"P", 0x556B2F}, {"H", 0x3CB371}, {"A", 0x708090},
    };
    imglOpc.clear();
    for (const auto& i : iconos) imglOpc.push_back(IconoOperacion(QString::fromUtf8(i.signo), QColor(i.color)));

    mnuGraficas->setEnabled(true);
    connect(mnuGraficas, &QAction::triggered, this, [this] { mnuGraficas_Click(); });
    if (QAction* b = botones_.value("Graficas")) {
        b->setEnabled(true);
        connect(b, &QAction::triggered, this, [this] { mnuGraficas_Click(); });
    }
}

void frmMain::mnuGraficas_Click()
{
    if (GraficasAbiertas) return;
    if (cmbParcelas->count() == 0 || cmbParcelas->currentIndex() < 0) {
        ui::MsgBox("No hay parcela seleccionada", ui::vbExclamation);
        return;
    }
    if (EstadoBD == 1 && !mnuCerrarBD_Click()) return;
    GraficasAbiertas = true;
    ui::PunteroEspera espera;
    QString provincia = cmbProvincias->currentText();
    QString termino = cmbTerminos->currentText();
    QString campania = cmbAnios->currentText();
    QString parcela = cmbParcelas->currentText();
    QString estacion;
    if (DatoEstacion > 0 && DatoEstacion < int(txtDParc.size()) && txtDParc[DatoEstacion])
        estacion = txtDParc[DatoEstacion]->text();
    bool soloMarcadas = SoloMarcadas;
    int ciclo = Ciclo;
    // one chart window for the main window's life: the sampling type and datum chosen last
    // are chosen again at the next opening
    static QPointer<frmGraficas> graficas;
    if (!graficas || graficas->parentWidget() != this) graficas = new frmGraficas(this);
    graficas->BDg = &BDDatos;
    graficas->Mostrar(provincia, termino, campania, parcela, estacion, OrdenSeleccion == -1, soloMarcadas, ciclo);
    show();
    if (ciclo != Ciclo && cmbCiclo) {
        cmbCiclo->setCurrentIndex(ciclo);
        cmbCiclo_Click();
    }
    if (soloMarcadas != SoloMarcadas) {
        chkSoloMarca->setChecked(soloMarcadas);
        chkSoloMarca_Click();
    }
    SeleccionaParcela(-1, provincia, termino, campania, QString(), QString(), parcela);
    GraficasAbiertas = false;
}
