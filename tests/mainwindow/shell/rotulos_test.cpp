// Captions, tooltips and pictures of the main window as the user meets them: the tree box, the
// operations view options, the help and operators buttons, and the picture buttons beside the
// data of the parcel sheet and of the operations sheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "Legibilidad.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlRecursos.h"

namespace {

using RotulosVentanaPrincipal = PruebaVentanaPrincipal;

// What is wrong with a picture button: it shows a caption, it has another picture than the named
// resource, or its face, as it paints itself, shows nothing beyond a bare button's; empty when
// it shows the picture.
QString FaltaDibujo(QPushButton* b, const QString& recurso)
{
    if (!b) return QStringLiteral("no existe");
    if (!b->text().isEmpty()) return QStringLiteral("muestra '%1'").arg(b->text());
    const QIcon esperado = mdlRecursos::Icono(recurso);
    if (esperado.isNull()) return QStringLiteral("no hay dibujo ") + recurso;
    const QSize tam = b->iconSize();
    if (b->icon().isNull() || b->icon().pixmap(tam).toImage() != esperado.pixmap(tam).toImage())
        return QStringLiteral("otro dibujo");
    QPushButton liso;
    liso.setFixedSize(b->size());
    liso.setPalette(b->palette());
    liso.setFont(b->font());
    liso.setEnabled(b->isEnabled());
    const QImage cara = b->grab().toImage(), base = liso.grab().toImage();
    if (cara.size() != base.size()) return QStringLiteral("tamaño distinto");
    int distintos = 0;
    for (int y = 0; y < cara.height(); ++y)
        for (int x = 0; x < cara.width(); ++x)
            if (cara.pixel(x, y) != base.pixel(x, y)) ++distintos;
    return distintos >= 40 ? QString() : QStringLiteral("cara vacía (%1 px)").arg(distintos);
}

}  // namespace

// The captions and tooltips of the main window's own controls, on a crop that shows them all.
TEST_F(RotulosVentanaPrincipal, TextosYAyudasDeLosControles)
{
    ui::GuionUI guion;
    frmMain* f = AbreEnMundoNuevo(QStringLiteral("Olivo"));
    ASSERT_NE(f, nullptr);
    struct Caso {
        const char* control;
        const char* propiedad;
        const char* texto;
    };
    const Caso casos[] = {
        {"chkVerArbol", "text", "Ver árbol parcelas por:"},
        {"optOpcModo_1", "text", "Por Fechas"},
        {"optOpcModo_2", "text", "Por Operacion"},
        {"cmdGestOPI", "text", "O.P.I."},
        {"cmdGestOPI", "toolTip", "Gestión de Operadores de P.I."},
        {"cmdHLPCultivo", "toolTip", "Ayuda Plagas y Enfermedades"},
    };
    for (const Caso& c : casos) {
        auto* w = f->findChild<QWidget*>(QString::fromLatin1(c.control));
        ASSERT_NE(w, nullptr) << c.control;
        EXPECT_EQ(w->property(c.propiedad).toString(), QString::fromUtf8(c.texto)) << c.control << "." << c.propiedad;
    }
    // the tree box reads whole beside the grouping it offers
    f->show();
    QApplication::processEvents();
    EXPECT_EQ(OpcionesCortadas(f->fraTree), QStringList());
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The picture buttons of the vegetables sheets: the homogeneous crop unit and the reference
// parcel show the magnifier, the data fed from the address book the agenda, each with its
// tooltip; the operations sheet's agenda button (a release's company) likewise.
TEST_F(RotulosVentanaPrincipal, LosBotonesDeLosDatosMuestranSuDibujo)
{
    ui::GuionUI guion;
    frmMain* f = AbreEnMundoNuevo(QStringLiteral("Horticolas"));
    ASSERT_NE(f, nullptr);
    f->show();
    QApplication::processEvents();
    struct Caso {
        int dato;
        const char* recurso;
        const char* ayuda;
    };
    const Caso casos[] = {
        {48, "0_LUPA", "Lista recintos SIGPAC de la UHC"},
        {54, "0_LUPA", "Ver parcela referencia"},
        {9, "Agenda", "Agenda"},
        {12, "Agenda", "Agenda"},
    };
    for (const Caso& c : casos) {
        ASSERT_LT(size_t(c.dato), f->cmdAgenda.size());
        QPushButton* b = f->cmdAgenda[size_t(c.dato)];
        ASSERT_NE(b, nullptr) << c.dato;
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.ayuda)) << c.dato;
        EXPECT_EQ(FaltaDibujo(b, QString::fromLatin1(c.recurso)), QString()) << c.dato;
    }

    ASSERT_TRUE(IrA(f, "04", "902", 2024, "013-00102-02-001", "Invernadero Pimiento"));
    ASSERT_TRUE(EligeOperacion(f, "SUELTA"));
    QApplication::processEvents();
    int conAgenda = 0;
    for (size_t n = 1; n < f->cmdAgendaOpc.size(); ++n) {
        QPushButton* b = f->cmdAgendaOpc[n];
        if (!b || b->isHidden()) continue;
        ++conAgenda;
        EXPECT_EQ(FaltaDibujo(b, QStringLiteral("Agenda")), QString()) << n;
    }
    EXPECT_GE(conAgenda, 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}
