// The main window on the smallest screen the program supports (1366×768): it opens with its
// tree, parcel frame, tabs, sheets and history list whole and apart, lays its body out again
// when resized, and comes back at the size and place it had, brought onto the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>

#include "Disposicion.h"
#include "Legibilidad.h"
#include "PruebaVentanaPrincipal.h"
#include "core/mdlConfig.h"
#include "core/mdlVariables.h"
#include "core/ui/LetraPrograma.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "mainwindow/shell/mdlCuerpoPrincipal.h"
#include "startup/mdlPerfilCultivo.h"

namespace {

// The offscreen platform shows one screen of 1366×768 to the test program: its configuration
// file is written, and named in QT_QPA_PLATFORM, before the application is made.
struct Pantalla1366 {
    QString ruta =
        QDir::temp().filePath(QStringLiteral("ulvera_pantalla_shell_%1.json").arg(QCoreApplication::applicationPid()));
    Pantalla1366()
    {
        QFile f(ruta);
        if (f.open(QIODevice::WriteOnly))
            f.write(R"({"screens": [{"name": "Portatil", "x": 0, "y": 0, "width": 1366, "height": 768,
                        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + ruta).toUtf8());
    }
    ~Pantalla1366() { QFile::remove(ruta); }
};
const Pantalla1366 kPantalla;

const QRect kPantallaPortatil(0, 0, 1366, 768);

void Procesa()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The parts of the body that show side by side: each lies inside the window's inside and on
// none of the others; a list of the faults, empty when there is none.
QStringList FaltasCuerpo(frmMain* f)
{
    QStringList r;
    QList<QWidget*> partes{f->tlbOpciones, f->fraParcela,  f->fraTree,          f->tbsDatos,           mdlCuerpoPrincipal::Pila(f),
                           f->lvwHistParc, f->cmdUpDwn[1], f->cmdHist2Excel[1], f->cmdActHistorial[1]};
    const QRect dentro = f->central->rect();
    for (QWidget* w : partes) {
        if (!w->isVisibleTo(f->central)) continue;
        if (!dentro.contains(w->geometry()))
            r << QString("%1 %2,%3 %4x%5 out of %6x%7")
                     .arg(w->objectName())
                     .arg(w->x())
                     .arg(w->y())
                     .arg(w->width())
                     .arg(w->height())
                     .arg(dentro.width())
                     .arg(dentro.height());
    }
    for (int i = 0; i < partes.size(); ++i)
        for (int j = i + 1; j < partes.size(); ++j)
            if (partes[i]->isVisibleTo(f->central) && partes[j]->isVisibleTo(f->central) &&
                partes[i]->geometry().intersects(partes[j]->geometry()))
                r << partes[i]->objectName() + " / " + partes[j]->objectName();
    // the tree shows its parcels and the history list a few lines
    if (f->trvParcelas->height() < 200) r << QString("tree %1 px high").arg(f->trvParcelas->height());
    if (f->lvwHistParc->height() < 80) r << QString("history list %1 px high").arg(f->lvwHistParc->height());
    if (f->fraTree->width() < 150) r << QString("tree frame %1 px wide").arg(f->fraTree->width());
    return r;
}

// The controls of a sheet that show: each inside the sheet, on no other, with its caption whole;
// a list of the faults. The crop's picture lies on its help button as the button's face.
QStringList FaltasFicha(QWidget* ficha)
{
    QStringList r;
    QList<QWidget*> hijos;
    for (QWidget* w : ficha->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(ficha) && !w->objectName().isEmpty()) hijos << w;
    for (QWidget* w : hijos)
        if (!ficha->rect().contains(w->geometry())) r << w->objectName() + " out of the sheet";
    for (int i = 0; i < hijos.size(); ++i)
        for (int j = i + 1; j < hijos.size(); ++j) {
            const QString par = hijos[i]->objectName() + " / " + hijos[j]->objectName();
            if (par == "cmdHLPCultivo / fraBoton" || par == "fraBoton / cmdHLPCultivo") continue;
            if (hijos[i]->geometry().intersects(hijos[j]->geometry())) r << par;
        }
    return r + EtiquetasCortadas(ficha) + EtiquetasSolapadas(ficha) + OpcionesCortadas(ficha) +
           OpcionesSolapadas(ficha);
}

// The samplings sheet's bottom row (summary-card buttons, the parcels switch, the chart's style
// list and refresh): each control shows whole in the sheet's scroll area, none cut behind its
// lower edge; a list of the faults.
QStringList PieMuestreosCortado(frmMain* f)
{
    QStringList r;
    auto* hoja = f->fraDatos[3]->findChild<QScrollArea*>("desplazaHojaMuestreos");
    if (!hoja) return {"no desplazaHojaMuestreos"};
    QList<QWidget*> pie{f->cmdFichaRes[1], f->cmdFichaRes[2], f->chkSoloConMuestr, f->cmdGrafRefresh};
    for (size_t i = 1; i < f->cmbEstiloChart.size(); ++i) pie << f->cmbEstiloChart[i];
    const QRect vista = hoja->viewport()->rect();
    for (QWidget* w : pie) {
        if (!w || !w->isVisibleTo(hoja)) continue;
        const QRect donde(w->mapTo(hoja->viewport(), QPoint(0, 0)), w->size());
        if (!vista.contains(donde))
            r << QString("%1 cut: %2,%3 %4x%5 in a view of %6x%7")
                     .arg(w->objectName())
                     .arg(donde.x())
                     .arg(donde.y())
                     .arg(donde.width())
                     .arg(donde.height())
                     .arg(vista.width())
                     .arg(vista.height());
    }
    return r;
}

class VentanaEnPantalla : public PruebaVentanaPrincipal, public ::testing::WithParamInterface<int> {
protected:
    frmMain* AbreCultivo(int n)
    {
        const QString cultivo = mdlPerfilCultivo::NombreCultivo(n);
        if (CopiaEjemplo(cultivo).isEmpty()) return nullptr;
        frmMain* f = Abre(n);
        Procesa();
        return f;
    }
};

}  // namespace

// Opened on each crop, the window and its frame lie on the screen, and its body shows whole.
TEST_P(VentanaEnPantalla, AbreEnteraEnLaPantalla)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), kPantallaPortatil);
    ui::GuionUI guion;
    frmMain* f = AbreCultivo(GetParam());
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(kPantallaPortatil.contains(f->frameGeometry()))
        << f->frameGeometry().x() << "," << f->frameGeometry().y() << " " << f->frameGeometry().width() << "x"
        << f->frameGeometry().height();
    // a window a taskbar and a title bar leave room for: the least it needs (on a desktop with a
    // taskbar the free area is smaller, and it opens within it); here, on a free screen, it opens
    // higher, for its tallest sheet
    EXPECT_LE(f->minimumSizeHint().height(), 768 - 40 - 30 + 4);
    EXPECT_EQ(FaltasCuerpo(f).join(" | ").toStdString(), "");
    // every tab shows its sheet under the tabs, above the history list
    for (int t = 1; t <= f->tbsDatos->NumTabs(); ++t) {
        f->tbsDatos->Selecciona(t);
        Procesa();
        SCOPED_TRACE(f->tbsDatos->barra->tabText(t - 1).toStdString());
        EXPECT_EQ(FaltasCuerpo(f).join(" | ").toStdString(), "");
        // the parcel, applications, operations and other sheets show whole
        if (t == 1 || t == 3 || t == 4 || t == 6) {
            QWidget* ficha = f->fraDatos[size_t(f->FichaActual)];
            EXPECT_EQ(FaltasFicha(ficha).join(" | ").toStdString(), "");
        }
        // the samplings sheet shows its bottom row whole at the window's first size
        if (f->FichaActual == 3) {
            EXPECT_EQ(PieMuestreosCortado(f).join(" | ").toStdString(), "");
        }
    }
    // the whole strip of tabs shows
    EXPECT_GE(f->tbsDatos->width(), f->tbsDatos->barra->sizeHint().width());
}

// On a desktop that draws the program's face larger (more dots per inch), the rows of each
// operation type and the parcel sheet at the window's first size still show whole where the
// screen has room for them: they scroll only where it has none.
TEST_P(VentanaEnPantalla, FilasEnterasConLetraMayor)
{
    struct LetraMayor {
        LetraMayor() { QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 10)); }
        ~LetraMayor() { ui::LetraDelPrograma(); }
    } letra;
    ui::GuionUI guion;
    frmMain* f = AbreCultivo(GetParam());
    ASSERT_NE(f, nullptr);
    // the parcel sheet it opens on, and again once chosen
    EXPECT_EQ(PanelesQueCaben(f).join(" | ").toStdString(), "");
    f->tbsDatos->Selecciona(4);
    Procesa();
    f->tbsDatos->Selecciona(1);
    Procesa();
    EXPECT_EQ(PanelesQueCaben(f).join(" | ").toStdString(), "");
    f->tbsDatos->Selecciona(4);
    Procesa();
    for (int k = 1; k <= mdlVariables::gNumTipos.Opc; ++k) {
        const QString tipo = mdlVariables::gTiposOpc.Valor(0, k);
        if (tipo.left(4).toUpper() == QLatin1String("TRAT")) continue;
        SCOPED_TRACE(tipo.toStdString());
        f->lblDscOpc->setText(mdlVariables::gTiposOpc.Valor(1, k));
        f->lblLinkOCB->setVisible(tipo == QLatin1String("SUELTA"));
        f->CreaFichaOpc(tipo, 1);
        Procesa();
        EXPECT_EQ(PanelesQueCaben(f).join(" | ").toStdString(), "");
        EXPECT_EQ(FaltasCuerpo(f).join(" | ").toStdString(), "");
        EXPECT_TRUE(kPantallaPortatil.contains(f->frameGeometry()));
    }
    delete f;
}

INSTANTIATE_TEST_SUITE_P(Cultivos, VentanaEnPantalla, ::testing::Values(10, 2, 5, 0, 9),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return mdlPerfilCultivo::NombreCultivo(i.param).toStdString();
                         });

class VentanaRedimensionada : public PruebaVentanaPrincipal {};

// Resized, the body follows: the sheets stay at the right under the selection frame, the tree
// takes the width they leave, the history list the height; raised over the sheets and lowered
// again, the history list ends at the window's bottom.
TEST_F(VentanaRedimensionada, ElCuerpoSigueAlTamanio)
{
    ASSERT_FALSE(CopiaEjemplo("Horticolas").isEmpty());
    ui::GuionUI guion;
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    struct Caso {
        int ancho, alto;
    };
    const Caso casos[] = {{1366, 740}, {1100, 700}, {1280, 690}, {1024, 720}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.ancho) + "x" + std::to_string(c.alto));
        f->resize(c.ancho, c.alto);
        Procesa();
        EXPECT_EQ(FaltasCuerpo(f).join(" | ").toStdString(), "");
        // the selection frame, the tabs and the sheets in one column at the right
        EXPECT_EQ(f->fraParcela->x(), f->tbsDatos->x());
        EXPECT_EQ(mdlCuerpoPrincipal::Pila(f)->x(), f->tbsDatos->x());
        EXPECT_NEAR(mdlCuerpoPrincipal::Pila(f)->x() + mdlCuerpoPrincipal::Pila(f)->width(), f->central->width() - 3, 1);
        // the history list down to the window's bottom
        EXPECT_NEAR(f->lvwHistParc->geometry().bottom(), f->central->height() - 5, 1);
    }
    // the window is never narrower than its toolbar and body need; what it has more widens the tree
    f->resize(1024, 700);
    Procesa();
    EXPECT_GE(f->width(), f->minimumWidth());
    const int estrecho = f->fraTree->width(), ancho = f->width();
    f->resize(ancho + 100, 700);
    Procesa();
    EXPECT_EQ(f->fraTree->width(), estrecho + 100);

    // raised, the list covers the sheets up to the selection frame, with its own buttons; a
    // resize keeps it raised; lowered, it is back under the sheets
    f->cmdUpDwn[1]->click();
    Procesa();
    EXPECT_EQ(f->lvwHistParc->y(), f->fraParcela->geometry().bottom() + 1);
    f->resize(1200, 720);
    Procesa();
    EXPECT_EQ(f->lvwHistParc->y(), f->fraParcela->geometry().bottom() + 1);
    EXPECT_LE(f->lvwHistParc->geometry().bottom(), f->lblHlpHistorial->y());
    EXPECT_LE(f->lblHlpHistorial->geometry().bottom(), f->central->height() - 1);
    f->cmdUpDwn[2]->click();
    Procesa();
    EXPECT_EQ(FaltasCuerpo(f).join(" | ").toStdString(), "");
}

// A size and place remembered from an earlier session come back; one from a larger screen, or
// off the screen, is brought onto this one; closing the window remembers where it was.
TEST_F(VentanaRedimensionada, RecuerdaSuTamanioDentroDeLaPantalla)
{
    struct Caso {
        const char* guardada;
        QRect esperada;
    };
    const Caso casos[] = {
        {"30,40,1300,690,0", QRect(30, 40, 1300, 690)},
        {"-300,200,1300,700,0", QRect(0, 68, 1300, 700)},
        {"900,500,1320,690,0", QRect(1366 - 1320, 768 - 690, 1320, 690)},
        // kept by an earlier version at the screen's top: its title bar comes back onto the screen
        {"40,0,1280,690,0", QRect(40, 30, 1280, 690)},
        {"40,-60,1280,690,0", QRect(40, 30, 1280, 690)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guardada);
        NuevoEntorno();
        ASSERT_FALSE(CopiaEjemplo("Horticolas").isEmpty());
        SaveSetting("Ulvera", "Ventanas", "frmMain", c.guardada);
        ui::GuionUI guion;
        frmMain* f = Abre(10);
        ASSERT_NE(f, nullptr);
        Procesa();
        // the size as remembered, the place as remembered as far as the window and its frame
        // stay on the screen (the frame's border moves it by a few pixels)
        EXPECT_EQ(f->size(), c.esperada.size());
        EXPECT_NEAR(f->x(), c.esperada.x(), 4);
        EXPECT_NEAR(f->y(), c.esperada.y(), 4);
        EXPECT_TRUE(kPantallaPortatil.contains(f->frameGeometry()));
        delete f;
    }
    {
        // a size from a larger screen is cut to this one
        NuevoEntorno();
        ASSERT_FALSE(CopiaEjemplo("Horticolas").isEmpty());
        SaveSetting("Ulvera", "Ventanas", "frmMain", "-300,200,2500,1400,0");
        ui::GuionUI guion;
        frmMain* f = Abre(10);
        ASSERT_NE(f, nullptr);
        Procesa();
        // the whole screen but for the frame: its borders and, above, its title bar
        EXPECT_TRUE(kPantallaPortatil.contains(f->frameGeometry()));
        EXPECT_GE(f->width(), kPantallaPortatil.width() - 8);
        EXPECT_GE(f->height(), kPantallaPortatil.height() - 30 - 8);
        EXPECT_GE(f->y(), 30 - 4);
        EXPECT_EQ(FaltasCuerpo(f).join(" | ").toStdString(), "");
        delete f;
    }
    {
        // the settings file written by hand, the line as the README shows it (no quotes) or as
        // the program writes it (quoted), beside the keys of other groups
        const char* lineas[] = {"Ventanas\\frmMain=30,40,1300,690,0", "Ventanas\\frmMain=\"30,40,1300,690,0\"",
                                "Ventanas\\frmMain=30, 40, 1300, 690, 0"};
        for (const char* linea : lineas) {
            SCOPED_TRACE(linea);
            NuevoEntorno();
            ASSERT_FALSE(CopiaEjemplo("Horticolas").isEmpty());
            const QString ini = QString::fromLocal8Bit(qgetenv("ULVERA_CONFIG"));
            ASSERT_FALSE(ini.isEmpty());
            QFile archivo(ini);
            ASSERT_TRUE(archivo.open(QIODevice::ReadOnly | QIODevice::Text));
            QByteArray texto = archivo.readAll();
            archivo.close();
            ASSERT_TRUE(texto.startsWith("[Ulvera]")) << texto.constData();
            ASSERT_TRUE(archivo.open(QIODevice::WriteOnly | QIODevice::Text));
            archivo.write(texto + (texto.endsWith('\n') ? "" : "\n") + linea + "\n");
            archivo.close();
            mdlConfig::ReiniciaAjustes();
            EXPECT_EQ(GetSetting("Ulvera", "Ventanas", "frmMain"), "30,40,1300,690,0");
            ui::GuionUI guion;
            frmMain* f = Abre(10);
            ASSERT_NE(f, nullptr);
            Procesa();
            EXPECT_EQ(f->size(), QSize(1300, 690));
            EXPECT_NEAR(f->x(), 30, 4);
            EXPECT_NEAR(f->y(), 40, 4);
            delete f;
        }
    }
    NuevoEntorno();
    ASSERT_FALSE(CopiaEjemplo("Horticolas").isEmpty());
    ui::GuionUI guion;
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    f->setGeometry(30, 30, 1310, 680);
    Procesa();
    f->close();
    EXPECT_EQ(GetSetting("Ulvera", "Ventanas", "frmMain"), "30,30,1310,680,0");
}
