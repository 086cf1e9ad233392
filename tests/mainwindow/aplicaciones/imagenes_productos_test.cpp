// The pictures of the kinds of application line and the product data a grower meets in the
// product dialog, from the main window on the shipped vegetables example: the lines of the
// sheet and of the card bear the picture of their kind, the product dialog shows the picture
// of the kind it enters, the "other products" offer the nematodes as target, and a substance
// authorised only for other crops is flagged.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <map>

#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "applications/clProducto.h"
#include "applications/frmNewAProd.h"
#include "applications/frmNewAplic2.h"
#include "core/mdlConfig.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

namespace {

const char* const kParcela = "012-00045-01-001";   // its shipped treatment: an insecticide and a fungicide

// The picture shipped for a kind of line, read from the program folder as the user has it.
QImage Shipped(const QString& clave)
{
    QImage i(QDir(mdlConfig::CarpetaPrograma()).filePath("IMAGES/" + clave + ".ICO"), "ICO");
    return i.convertToFormat(QImage::Format_ARGB32);
}

QImage A16(const QIcon& i) { return i.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32); }
QImage A16(const QImage& i)
{
    return i.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
}

// Share of the pixels of two 16 x 16 pictures whose colours differ clearly.
double Diferencia(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QColor c = a.pixelColor(x, y), d = b.pixelColor(x, y);
            n += std::abs(c.red() - d.red()) + std::abs(c.green() - d.green()) + std::abs(c.blue() - d.blue()) +
                     std::abs(c.alpha() - d.alpha()) >
                 96;
        }
    return n / 256.0;
}

QStringList Textos(QListWidget* l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text().trimmed();
    return r;
}

class ImagenesProductos : public PruebaVentanaPrincipal {
protected:
    // The main window on the vegetables example's parcel with its treatment shown, unlocked.
    frmMain* AbreAplicaciones()
    {
        if (CopiaEjemplo("Horticolas").isEmpty()) return nullptr;
        frmMain* f = Abre(10);
        if (!f || !IrA(f, "04", "902", 2024, kParcela, "Inv. Tomate Rama")) return nullptr;
        f->tbsDatos->Selecciona(3);
        f->mnuAbrirBD_Click();
        return f->FichaActual == 5 && f->EstadoBD == 1 ? f : nullptr;
    }
};

// The five kinds are told apart at 16 pixels, and every line of the sheet and of the card bears
// the picture of its own kind.
TEST_F(ImagenesProductos, LasLineasLlevanLaImagenDeSuTipo)
{
    const QStringList claves = {"TRATFP1", "TRATFP2", "TRATFP3", "TRATFP4", "FERTI"};
    for (const QString& a : claves) {
        ASSERT_FALSE(Shipped(a).isNull()) << a.toStdString();
        for (const QString& b : claves)
            if (a < b) {
                EXPECT_GT(Diferencia(A16(Shipped(a)), A16(Shipped(b))), 0.2) << a.toStdString() << " " << b.toStdString();
            }
    }

    frmMain* f = AbreAplicaciones();
    ASSERT_NE(f, nullptr);
    auto comprueba = [](QTreeWidget* l) {
        ASSERT_EQ(l->topLevelItemCount(), 2);
        QStringList tipos;
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = l->topLevelItem(i);
            const QString tipo = it->data(0, Qt::UserRole + 1).toString();
            tipos << tipo;
            ASSERT_FALSE(it->icon(0).isNull()) << tipo.toStdString();
            EXPECT_LT(Diferencia(A16(it->icon(0)), A16(Shipped(tipo))), 0.02) << tipo.toStdString();
        }
        tipos.sort();
        EXPECT_EQ(tipos, QStringList({"TRATFP1", "TRATFP2"}));
    };
    comprueba(f->lvwProductos);

    ui::GuionUI guion;
    bool ficha = false;
    guion.Ventana("frmNewAplic2", [&](QDialog& d) {
        auto& c = static_cast<frmNewAplic2&>(d);
        ficha = true;
        comprueba(c.lvwProductos);
        c.cmdSalir[0]->click();
        return 0;
    });
    f->txtDAplic_Click(3);
    EXPECT_TRUE(ficha);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// Each kind's button of the card opens the product dialog with the picture of that kind beside
// its type label; the foliar fertiliser's record type takes the fertiliser picture.
TEST_F(ImagenesProductos, ElDialogoMuestraLaImagenDelTipo)
{
    frmMain* f = AbreAplicaciones();
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    std::map<QString, QImage> vistas;
    guion.Ventana("frmNewAProd", [&](QDialog& d) {
        auto& p = static_cast<frmNewAProd&>(d);
        if (p.pProducto) vistas[p.pProducto->pTipoMuest] = p.imgTipo->pixmap().toImage();
        p.cmdSalir[0]->click();
        return 0;
    });
    guion.Ventana("frmNewAplic2", [&](QDialog& d) {
        auto& c = static_cast<frmNewAplic2&>(d);
        for (const char* b : {"NewF1", "NewF2", "NewF3", "NewF4", "NewA"}) c.Boton(b)->trigger();
        c.cmdSalir[0]->click();
        return 0;
    });
    f->txtDAplic_Click(3);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    const struct {
        const char* tipo;
        const char* imagen;
    } casos[] = {{"TRATFP1", "TRATFP1"}, {"TRATFP2", "TRATFP2"}, {"TRATFP3", "TRATFP3"},
                 {"TRATFP4", "TRATFP4"}, {"FERTILI", "FERTI"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        ASSERT_EQ(vistas.count(c.tipo), 1u);
        const QImage& v = vistas[c.tipo];
        ASSERT_FALSE(v.isNull());
        EXPECT_LT(Diferencia(A16(v), A16(Shipped(c.imagen))), 0.02);
    }
}

// In the product dialog: the other products' targets hold the nematodes the shipped soil
// nematicides treat; a substance authorised only for other crops shows its uses with a warning
// and "No Autorizado", one authorised for the crop shows neither warning.
TEST_F(ImagenesProductos, ObjetosYAutorizacionesDelDialogo)
{
    frmMain* f = AbreAplicaciones();
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    QStringList objetosOtros;
    struct Visto {
        QString usos, autorizacion;
        bool aviso1 = false, aviso2 = false;
    };
    std::map<QString, Visto> vistos;
    guion.Ventana("frmNewAProd", [&](QDialog& d) {
        auto& p = static_cast<frmNewAProd&>(d);
        if (p.pProducto->pTipoMuest == "TRATFP3") {
            ClicIzquierdo(p.txtDatoP[9]);
            objetosOtros = Textos(p.lstOpc);
        } else {
            ClicIzquierdo(p.txtDatoP[4]);
            for (const char* sust : {"FOSMET", "ABAMECTINA"}) {
                const auto hallados = p.lstOpc->findItems(sust, Qt::MatchExactly);
                if (hallados.size() != 1) continue;
                p.lstOpc->setCurrentItem(hallados.first());
                vistos[sust] = {p.lblNoAutorizen->text(), p.lblRestricc->text(), p.imgBomb[1]->isVisibleTo(&p),
                                p.imgBomb[2]->isVisibleTo(&p)};
            }
        }
        p.cmdSalir[0]->click();
        return 0;
    });
    guion.Ventana("frmNewAplic2", [&](QDialog& d) {
        auto& c = static_cast<frmNewAplic2&>(d);
        c.show();
        QApplication::processEvents();
        c.Boton("NewF3")->trigger();
        c.Boton("NewF1")->trigger();
        c.cmdSalir[0]->click();
        return 0;
    });
    f->txtDAplic_Click(3);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();

    EXPECT_TRUE(objetosOtros.contains("Nematodos (Meloidogyne spp.)")) << objetosOtros.join(", ").toStdString();
    ASSERT_EQ(vistos.count("FOSMET"), 1u);
    ASSERT_EQ(vistos.count("ABAMECTINA"), 1u);
    const Visto& fuera = vistos["FOSMET"];
    EXPECT_TRUE(fuera.usos.startsWith("Autorizado sólo en olivo")) << fuera.usos.toStdString();
    EXPECT_TRUE(fuera.aviso1);
    EXPECT_TRUE(fuera.autorizacion.startsWith("   No Autorizado. ")) << fuera.autorizacion.toStdString();
    EXPECT_TRUE(fuera.aviso2);
    const Visto& dentro = vistos["ABAMECTINA"];
    EXPECT_TRUE(dentro.usos.startsWith("Autorizado en ")) << dentro.usos.toStdString();
    EXPECT_FALSE(dentro.aviso1);
    EXPECT_TRUE(dentro.autorizacion.startsWith("    Autorizado ")) << dentro.autorizacion.toStdString();
    EXPECT_FALSE(dentro.aviso2);
}

}  // namespace
