// The order window opened from the main window's order menu on the shipped examples: the order
// of the application shown, previewed and printed to PDF at the same places; the blank order
// and its number of product blocks; the treatment done; the refusal without an application;
// the logo setting and its menu; the free text kept between openings; the page scroller;
// printing without printers.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "SoporteOrdenes.h"
#include "applications/clAplicacion.h"
#include "applications/mdlImprimir.h"
#include "core/mdlConfig.h"
#include "core/mdlVariables.h"
#include "core/ui/Carpetas.h"
#include "core/ui/Controles.h"

using namespace ordenes;

namespace {

const Ejemplo kEjemplos[] = {
    {"Horticolas", "04", "902", "012-00045-01-001", "Inv. Tomate Rama"},
    {"Olivo", "23", "092", "015-00210-01", "Olivar del Camino"},
    {"Citricos", "14", "049", "012-00055-01", "Navelinas del Río"},
    {"Arroz", "41", "902", "004-00012-01", "Tabla 7"},
};

class OrdenDeEjemplo : public PruebaOrdenes, public ::testing::WithParamInterface<Ejemplo> {};

// The order of the application shown lands on the PDF where the preview shows it.
TEST_P(OrdenDeEjemplo, VistaPreviaEImpresoColocanIgualCadaTexto)
{
    ui::GuionUI guion;
    frmMain* f = AbreEnAplicaciones(GetParam());
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->AplicActual, nullptr);
    const QString noOrden = f->AplicActual->NoOrden;
    ASSERT_FALSE(noOrden.isEmpty());
    const QString ruta = entorno->Ruta("orden.pdf");
    QList<Trazo> previa, impresa;
    AbreOrden(guion, f, 1, [&](frmVistaPrevImp& v) {
        EXPECT_EQ(v.windowTitle(), " Vista previa");
        EXPECT_FALSE(v.mnuOrdenBl->menuAction()->isEnabled());
        EXPECT_TRUE(v.fraMultiOrden->isHidden());
        previa = DeTipo(*v.pctPrev, Trazo::Texto);
        ImprimeEnPDF(guion, v, ruta);
        impresa = DeTipo(Impresoras::Printer(), Trazo::Texto);
    });
    ASSERT_TRUE(QFile::exists(ruta));
    QStringList textos;
    for (const Trazo& t : previa) textos << t.texto;
    EXPECT_EQ(textos.value(0), "ORDEN DE TRATAMIENTO");
    // the file is proposed under the document's title, though the logo is drawn before it
    EXPECT_EQ(QFileInfo(ui::CarpetasMostradas().value(0)).fileName(), "ORDEN DE TRATAMIENTO.pdf");
    EXPECT_TRUE(textos.contains("Nº DE ORDEN: " + noOrden)) << textos.join("\n").toStdString();
    EXPECT_TRUE(textos.contains("PARCELA: " + NombreProvincia(GetParam().prov) + " - " +
                                NombreTermino(GetParam().prov, GetParam().term) + " (" + GetParam().nombre + ")"));
    EXPECT_GE(textos.filter(QRegularExpression("^MATERIA ACTIVA: .+")).size(), 1) << "a product line";

    // the same texts, at the same places above the remarks (the preview puts those half a line higher)
    ASSERT_EQ(impresa.size(), previa.size());
    const QList<Palabra> palabras = PalabrasPDF(ruta);
    ASSERT_FALSE(palabras.isEmpty());
    int comparados = 0;
    for (qsizetype i = 0; i < previa.size(); ++i) {
        const Trazo& p = previa[i];
        SCOPED_TRACE(p.texto.toStdString());
        EXPECT_EQ(impresa[i].texto, p.texto);
        if (p.texto == "OBSERVACIONES") break;
        EXPECT_NEAR(impresa[i].x1, p.x1, 0.5);
        EXPECT_NEAR(impresa[i].y1, p.y1, 0.5);
        // the text's first word on the sheet, the nearest of its kind
        const QString palabra = p.texto.split(' ', Qt::SkipEmptyParts).value(0);
        if (palabra.isEmpty()) continue;
        const Palabra* cerca = nullptr;
        double mejor = 1e9;
        for (const Palabra& w : palabras) {
            if (w.texto != palabra) continue;
            const double d = std::hypot(w.x1 - p.x1, w.y1 - p.y1);
            if (d < mejor) mejor = d, cerca = &w;
        }
        ASSERT_NE(cerca, nullptr) << "not on the sheet";
        EXPECT_NEAR(cerca->x1, p.x1, 0.5);
        EXPECT_NEAR(cerca->y1, p.y1, 0.5);
        ++comparados;
    }
    EXPECT_GE(comparados, 20);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The treatment done has its title and the application block, and no safety texts.
TEST_P(OrdenDeEjemplo, TratamientoRealizado)
{
    ui::GuionUI guion;
    frmMain* f = AbreEnAplicaciones(GetParam());
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->AplicActual, nullptr);
    const QString fecha = QDate(f->AplicActual->AnioA, 1, 1).addDays(f->AplicActual->diaJulA - 1).toString("dd/MM/yy");
    AbreOrden(guion, f, 3, [&](frmVistaPrevImp& v) {
        EXPECT_FALSE(v.mnuOrdenBl->menuAction()->isEnabled());
        const QStringList textos = TextosDe(*v.pctPrev);
        EXPECT_EQ(textos.value(0), "TRATAMIENTO REALIZADO");
        EXPECT_TRUE(textos.contains("APLICACIÓN"));
        EXPECT_TRUE(textos.contains("FECHA APLICACIÓN: " + fecha)) << textos.join("\n").toStdString();
        EXPECT_FALSE(textos.contains("OBSERVACIONES"));
        EXPECT_TRUE(textos.filter("Todas las actuaciones").isEmpty());
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ejemplos, OrdenDeEjemplo, ::testing::ValuesIn(kEjemplos));

class OrdenVentana : public PruebaOrdenes {
protected:
    const Ejemplo olivo{"Olivo", "23", "092", "015-00210-01", "Olivar del Camino"};
    // A parcel of the olive example without applications.
    const Ejemplo olivoSinAplicaciones{"Olivo", "23", "092", "015-00231-01", "La Vereda"};

    static QString Ajuste(const QString& clave)
    {
        return GetSetting("Ulvera", mdlVariables::gCultivo, clave, "<ninguno>");
    }
};

// A blank order is offered whatever the sheet shows; its blocks follow the menu and the PDF.
TEST_F(OrdenVentana, OrdenEnBlancoConSusBloques)
{
    ui::GuionUI guion;
    frmMain* f = AbreEnAplicaciones(olivoSinAplicaciones);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->cmbFechas[5]->count(), 0);
    const QString ruta = entorno->Ruta("blanco.pdf");
    AbreOrden(guion, f, 2, [&](frmVistaPrevImp& v) {
        EXPECT_TRUE(v.mnuOrdenBl->menuAction()->isEnabled());
        EXPECT_EQ(DeTipo(*v.pctPrev, Trazo::Caja).size(), 5);
        EXPECT_EQ(TextosDe(*v.pctPrev).count("PRODUCTO: "), 5);
        for (int n : {2, 6, 1, 3}) {
            SCOPED_TRACE(n);
            v.mnuNumProd[size_t(n)]->trigger();
            EXPECT_EQ(DeTipo(*v.pctPrev, Trazo::Caja).size(), n);
            EXPECT_EQ(TextosDe(*v.pctPrev).count("PRODUCTO: "), n);
            EXPECT_EQ(v.pctPrev->height(), ui::Px(16000)) << "one sheet";
        }
        EXPECT_TRUE(TextosDe(*v.pctPrev).contains("FECHA ORDEN: ")) << "labels alone";
        ImprimeEnPDF(guion, v, ruta);
    });
    const QList<Palabra> ps = PalabrasPDF(ruta);
    int productos = 0;
    for (const Palabra& p : ps) productos += p.texto == "PRODUCTO:";
    EXPECT_EQ(productos, 3);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The order and the treatment done need an application chosen in the sheet.
TEST_F(OrdenVentana, SinAplicacionSeleccionadaNoAbre)
{
    ui::GuionUI guion;
    frmMain* f = AbreEnAplicaciones(olivoSinAplicaciones);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->cmbFechas[5]->currentIndex(), -1);
    for (int item : {1, 3}) {
        SCOPED_TRACE(item);
        guion.MsgBox("No hay aplicación seleccionada");
        f->mnuIOrden[size_t(item)]->trigger();   // no handler: an order window would be an error
        ASSERT_FALSE(guion.Mostrados().isEmpty());
        EXPECT_EQ(guion.Mostrados().last().estilo, ui::vbInformation);
    }
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The sheet's print button pops the order menu up; its four items are live.
TEST_F(OrdenVentana, BotonImprimirDeLaHojaAbreElMenuDeOrdenes)
{
    ui::GuionUI guion;
    frmMain* f = AbreEnAplicaciones(olivo);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->cmdImprOrdenT->isEnabled());
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(f->mnuIOrden[size_t(i)]->isEnabled()) << i;
    f->cmdImprOrdenT->click();
    EXPECT_TRUE(f->mnuImprOrden->isVisible());
    f->mnuImprOrden->hide();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The logo setting: the built-in logo by default, none with "NO", a chosen picture file, a
// missing file standing in as the "no picture" image; the menu saves what it sets.
TEST_F(OrdenVentana, LogotipoSegunAjusteYMenu)
{
    ui::GuionUI guion;
    frmMain* f = AbreEnAplicaciones(olivo);
    ASSERT_NE(f, nullptr);
    auto logos = [](frmVistaPrevImp& v) { return DeTipo(*v.pctPrev, Trazo::Imagen); };
    // the fitted logo's control size in twips, read as millimetres over 90
    auto tamanio = [](frmVistaPrevImp& v) {
        return QSizeF(v.imgLogoOrden->width() * ui::kTwipsPorPixel / 90.0,
                      v.imgLogoOrden->height() * ui::kTwipsPorPixel / 90.0);
    };
    const QString ancho = entorno->Ruta("ancho.bmp"), alto = entorno->Ruta("alto.bmp");
    QImage a(400, 100, QImage::Format_RGB32), b(100, 400, QImage::Format_RGB32);
    a.fill(Qt::blue);
    b.fill(Qt::red);
    ASSERT_TRUE(a.save(ancho));
    ASSERT_TRUE(b.save(alto));

    // by default the built-in logo
    AbreOrden(guion, f, 1, [&](frmVistaPrevImp& v) {
        const QList<Trazo> ls = logos(v);
        ASSERT_EQ(ls.size(), 1);
        EXPECT_NEAR(ls[0].x1, 10, 0.05);
        EXPECT_NEAR(ls[0].y1, 4, 0.05);
        EXPECT_NEAR(ls[0].x2 - ls[0].x1, tamanio(v).width(), 0.05);
        EXPECT_NEAR(ls[0].y2 - ls[0].y1, tamanio(v).height(), 0.05);
        EXPECT_LE(v.imgLogoOrden->width(), v.lblMarcoLogo->width());
        EXPECT_LE(v.imgLogoOrden->height(), v.lblMarcoLogo->height());

        // a wide picture fills the frame's width and is centred down; a tall one its height, across
        guion.Espera("Abrir", "Logotipo Producción Integrada", ancho);
        v.mnuLogoPI->trigger();
        EXPECT_EQ(Ajuste("LogoPrint"), ancho);
        EXPECT_EQ(v.imgLogoOrden->width(), v.lblMarcoLogo->width());
        EXPECT_EQ(v.imgLogoOrden->x(), v.lblMarcoLogo->x());
        EXPECT_NEAR(v.imgLogoOrden->y() + v.imgLogoOrden->height() / 2.0,
                    v.lblMarcoLogo->y() + v.lblMarcoLogo->height() / 2.0, 1.0);
        ASSERT_EQ(logos(v).size(), 1);
        EXPECT_NEAR(logos(v)[0].x2 - logos(v)[0].x1, tamanio(v).width(), 0.05);
        guion.Espera("Abrir", "Logotipo", alto);
        v.mnuLogoPI->trigger();
        EXPECT_EQ(v.imgLogoOrden->height(), v.lblMarcoLogo->height());
        EXPECT_EQ(v.imgLogoOrden->y(), v.lblMarcoLogo->y());
        EXPECT_NEAR(v.imgLogoOrden->x() + v.imgLogoOrden->width() / 2.0,
                    v.lblMarcoLogo->x() + v.lblMarcoLogo->width() / 2.0, 1.0);

        // no name, or a name of no file: nothing changes
        guion.Espera("Abrir", "Logotipo", "");
        v.mnuLogoPI->trigger();
        guion.Espera("Abrir", "Logotipo", entorno->Ruta("no_existe.jpg"));
        v.mnuLogoPI->trigger();
        EXPECT_EQ(Ajuste("LogoPrint"), alto);

        v.mnuSinLogo->trigger();
        EXPECT_EQ(Ajuste("LogoPrint"), "NO");
        EXPECT_TRUE(logos(v).isEmpty());
        EXPECT_EQ(TextosDe(*v.pctPrev).value(0), "ORDEN DE TRATAMIENTO");

        v.mnuDefLogoPI->trigger();
        EXPECT_EQ(Ajuste("LogoPrint"), "-");
        EXPECT_EQ(logos(v).size(), 1);
    });

    // the setting read at opening: "NO" draws none; a deleted file gives the "no picture" image
    SaveSetting("Ulvera", mdlVariables::gCultivo, "LogoPrint", "NO");
    AbreOrden(guion, f, 1, [&](frmVistaPrevImp& v) {
        EXPECT_TRUE(logos(v).isEmpty());
        const QList<Trazo> ts = DeTipo(*v.pctPrev, Trazo::Texto);
        ASSERT_FALSE(ts.isEmpty());
        EXPECT_NEAR((ts[0].x1 + ts[0].x2) / 2, mdlImprimir::gAnchoPag / 2, 0.3) << "title centred on the sheet";
    });
    QFile::remove(ancho);
    SaveSetting("Ulvera", mdlVariables::gCultivo, "LogoPrint", ancho);
    AbreOrden(guion, f, 1, [&](frmVistaPrevImp& v) {
        ASSERT_EQ(logos(v).size(), 1);
        EXPECT_FALSE(v.imgLogoOrden->pixmap().isNull());
        EXPECT_EQ(Ajuste("LogoPrint"), ancho) << "the setting keeps the path";
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The free text is printed as it stands in its box (shown once on the page, in its box) and
// comes back at the next opening, also when erased.
TEST_F(OrdenVentana, TextoOpcionalSeImprimeYSeGuarda)
{
    ui::GuionUI guion;
    frmMain* f = AbreEnAplicaciones(olivo);
    ASSERT_NE(f, nullptr);
    SaveSetting("Ulvera", mdlVariables::gCultivo, "TextoOptOrden", "Cooperativa del Valle");
    const QString ruta = entorno->Ruta("texto.pdf");
    AbreOrden(guion, f, 1, [&](frmVistaPrevImp& v) {
        EXPECT_EQ(v.txtOpcional->text(), "Cooperativa del Valle");
        // on the page shown the text is its box, laid over its place: it is not drawn beneath
        // the box as well, where it would show beside the box's own letters
        EXPECT_FALSE(v.txtOpcional->isHidden());
        for (const Trazo& t : DeTipo(*v.pctPrev, Trazo::Texto)) EXPECT_NE(t.texto, "Cooperativa del Valle");
        v.txtOpcional->setText("Servicio Técnico Sur");
        ImprimeEnPDF(guion, v, ruta);
    });
    EXPECT_TRUE(TextoPDF(ruta).contains("Servicio Técnico Sur"));
    EXPECT_EQ(GetSetting("Ulvera", mdlVariables::gCultivo, "TextoOptOrden"), "Servicio Técnico Sur");
    AbreOrden(guion, f, 2, [&](frmVistaPrevImp& v) {
        EXPECT_EQ(v.txtOpcional->text(), "Servicio Técnico Sur");
        v.txtOpcional->clear();
    });
    EXPECT_EQ(GetSetting("Ulvera", mdlVariables::gCultivo, "TextoOptOrden", "<ninguno>"), "");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The scroller shows the lower part of the page, its bottom at the view's bottom (without the
// free-text box), and back to its top; the wheel over the page does not move it elsewhere.
TEST_F(OrdenVentana, DesplazadorDeLaPagina)
{
    ui::GuionUI guion;
    frmMain* f = AbreEnAplicaciones(olivo);
    ASSERT_NE(f, nullptr);
    AbreOrden(guion, f, 1, [&](frmVistaPrevImp& v) {
        v.show();   // the view takes its size from the window shown
        QCoreApplication::processEvents();
        const QWidget* vista = v.scrPagina->viewport();
        EXPECT_FALSE(v.UpDownH->isHidden());
        EXPECT_EQ(v.pctPrev->y(), 0);
        EXPECT_EQ(v.pctPrev->height(), ui::Px(16000));
        ASSERT_LT(vista->height(), v.pctPrev->height()) << "the page is taller than its view";
        v.UpDownH->setValue(0);
        EXPECT_LT(v.pctPrev->y(), 0);
        EXPECT_EQ(v.pctPrev->geometry().bottom(), vista->height() - 1);
        EXPECT_TRUE(v.txtOpcional->isHidden());
        v.UpDownH->setValue(1);
        EXPECT_EQ(v.pctPrev->y(), 0);
        EXPECT_FALSE(v.txtOpcional->isHidden());
        QWheelEvent rueda(QPointF(20, 20), vista->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(v.scrPagina->viewport(), &rueda);
        EXPECT_EQ(v.pctPrev->y(), 0);
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// Without printers the print says so and prints nothing; cancelling the printer dialog prints
// nothing either.
TEST_F(OrdenVentana, SinImpresorasOCanceladoNoSeImprime)
{
    ui::GuionUI guion;
    frmMain* f = AbreEnAplicaciones(olivo);
    ASSERT_NE(f, nullptr);
    AbreOrden(guion, f, 1, [&](frmVistaPrevImp& v) {
        Impresoras::SinImpresoras(true);
        guion.MsgBox("No hay impresoras instaladas");
        v.mnuImprimir->trigger();
        Impresoras::SinImpresoras(false);
        ASSERT_TRUE(Impresoras::Elige("PDF"));
        guion.Ventana("dlgImpresora", [](QDialog& d) {
            static_cast<dlgImpresora&>(d).cmdCancelar->click();
            return int(QDialog::Rejected);
        });
        v.tlbImprimir->trigger();   // the toolbar's button prints as the menu does
    });
    EXPECT_TRUE(QDir(entorno->Carpeta()).entryList({"*.pdf"}).isEmpty());
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

}  // namespace
