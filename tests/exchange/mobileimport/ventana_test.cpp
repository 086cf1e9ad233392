// The mobile import window opened from the main window's import menu on the vegetables
// example: a field file chosen, shown by tabs and sorted, and imported into a new database
// made from the crop's template; the refusals that stop the import; a refused file.
#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <QTabBar>
#include <QTreeWidget>
#include <functional>

#include "FixtureDAFE.h"
#include "PruebaVentanaPrincipal.h"
#include "FlechaOrden.h"
#include "SoporteTest.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "exchange/mobileimport/frmImpDAFE.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/afrmIntro.h"

using namespace fixdafe;
using namespace mdlVariables;

namespace {

QStringList Columna(QTreeWidget* t, int c)
{
    QStringList r;
    for (int i = 0; i < t->topLevelItemCount(); ++i) r << t->topLevelItem(i)->text(c);
    return r;
}

long Cuenta(BDatos& bd, const QString& sql)
{
    Recordset rs = bd.AbreStatic(sql);
    return rs.RecordCount();
}

// The crop icons as the start window's crop choice shows them: the picture beside the crop's
// name once its option is clicked. The crop in use is picked again at the end, so the working
// state is that of the crop open.
QHash<int, QImage> IconosDeLaEleccionDeCultivo(const QList<int>& numeros)
{
    const int multi = gMultiCultivo, enUso = gNumCultivo, operador = gNumDatoOperador;
    QHash<int, QImage> r;
    // the main window's activation is over before the start window shows: once active it unloads
    // the start window
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    afrmIntro::Mostrar(0, QString());
    QPointer<afrmIntro> v = afrmIntro::Instancia();
    if (!v) {
        ADD_FAILURE() << "sin ventana de inicio";
        return r;
    }
    for (int n : numeros) {
        if (!v->optCultivo[size_t(n)]->isVisible()) {
            ADD_FAILURE() << "sin opción " << n;
            continue;
        }
        QTest::mouseClick(v->optCultivo[size_t(n)], Qt::LeftButton);
        r.insert(n, v->imgIco->pixmap().toImage().convertToFormat(QImage::Format_ARGB32));
    }
    QTest::mouseClick(v->optCultivo[size_t(enUso)], Qt::LeftButton);
    afrmIntro::Descarga();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    gMultiCultivo = multi;
    gNumDatoOperador = operador;
    return r;
}

// How far two pictures of the same size are apart: the mean difference of their channels
// (0 to 255); a picture of another size, or none, is as far as can be.
double Diferencia(const QImage& a, const QImage& b)
{
    if (a.isNull() || b.isNull() || a.size() != b.size()) return 255;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    double suma = 0;
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            suma += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) +
                    std::abs(qAlpha(p) - qAlpha(q));
        }
    return suma / (4.0 * x.width() * x.height());
}
// Two drawings of one picture differ by less than this (the smoothing of their edges).
constexpr double kMismoDibujo = 2.0;

class VentanaDAFE : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        ruta = CopiaEjemplo("Horticolas");
        if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        f = Abre(10);
        ASSERT_NE(f, nullptr);
        gSepDecimal = ",";
        fichero = entorno->Ruta("campo/SOLICITUD.TXT");
        QDir().mkpath(entorno->Ruta("campo"));
        EscribeFichero(fichero, FicheroHorticolas());
    }
    void TearDown() override
    {
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        PruebaVentanaPrincipal::TearDown();
    }
    // Opens the window from the import menu and runs 'accion' on it.
    void EnVentana(const std::function<void(frmImpDAFE&)>& accion)
    {
        guion.Ventana("frmImpDAFE", [accion](QDialog& d) {
            auto& w = static_cast<frmImpDAFE&>(d);
            accion(w);
            w.cmdCancelar->click();
            return 0;
        });
        ASSERT_TRUE(f->mnuImpDAFE->isEnabled());
        f->mnuImpDAFE->trigger();
    }
    // Chooses a file in the open dialog; 'aviso' is the message its reading shows, if any.
    void Elige(frmImpDAFE& w, const QString& ruta, const QString& aviso = QString())
    {
        guion.Espera("Abrir", "", ruta);
        if (!aviso.isEmpty()) guion.MsgBox(aviso);
        w.cmdAbreFichero->click();
    }

    ui::GuionUI guion;
    QString ruta, fichero;
    frmMain* f = nullptr;
};

TEST_F(VentanaDAFE, FicheroImportadoEnUnaBaseNueva)
{
    const QString nueva = entorno->Ruta("OPI_nueva.MDB");
    const int campania = mdlCampania::CampaniaActual();
    EnVentana([&](frmImpDAFE& w) {
        EXPECT_EQ(w.windowTitle(), "Importación datos DAFE-MOVIL");
        EXPECT_EQ(w.TabStrip1->tabText(2), "Parcela/Invernadero");
        EXPECT_FALSE(w.cmdImportar[0]->isEnabled());
        EXPECT_FALSE(w.cmdImprimir->isEnabled());
        EXPECT_FALSE(w.cmdImportar[1]->isVisibleTo(&w));
        EXPECT_EQ(w.txtAnio->text(), mdlCampania::NombreCampania(QString::number(campania)));

        Elige(w, fichero);
        EXPECT_EQ(w.txtFichero->text(), fichero);
        EXPECT_TRUE(w.cmdImportar[0]->isEnabled());
        EXPECT_FALSE(w.cmdImprimir->isEnabled());   // tab 1 has no list to print
        EXPECT_EQ(w.lblNombreOPI->text(), "JUAN PÉREZ GÓMEZ");
        EXPECT_EQ(w.lblAgOPI[4]->text(), "12345678Z");
        EXPECT_EQ(w.txtCod[1]->text(), "41");
        EXPECT_EQ(w.lvwProd->topLevelItemCount(), 3);
        EXPECT_EQ(w.lvwExpl->topLevelItemCount(), 4);
        EXPECT_EQ(w.lvwServ->topLevelItemCount(), 1);
        EXPECT_EQ(w.lvwParc->topLevelItemCount(), w.Valores.lvwParc.Cuenta());
        EXPECT_TRUE(w.lvwProd->isColumnHidden(7));
        EXPECT_EQ(GetSetting("Ulvera", "Horticolas", "DirImpDFE"), entorno->Ruta("campo") + "/");

        // a list tab can be printed; the parcel list shows a parcel's enclosures
        w.TabStrip1->setCurrentIndex(2);
        EXPECT_EQ(w.FichaActual, 3);
        EXPECT_TRUE(w.cmdImprimir->isEnabled());
        w.TabStrip1->setCurrentIndex(0);
        EXPECT_FALSE(w.cmdImprimir->isEnabled());
        const int fila = w.Valores.lvwParc.Posicion(w.Valores.lvwParc[0].Clave);
        emit w.lvwParc->itemClicked(w.lvwParc->topLevelItem(fila), 0);
        EXPECT_GT(w.lvwRecin->topLevelItemCount(), 0);
        EXPECT_FALSE(w.lblParcelaSel->text().isEmpty());

        // a header sorts ascending, the same header again descending; other lists keep theirs
        auto pestania = [&w](QWidget* lista) {   // the tab that shows the list
            for (size_t i = 1; i < w.fraFicha.size(); ++i)
                if (w.fraFicha[i] && w.fraFicha[i]->isAncestorOf(lista)) ClicIzquierdoEn(w.TabStrip1, w.TabStrip1->tabRect(int(i) - 1).center());
        };
        pestania(w.lvwProd);
        const QStringList antes = Columna(w.lvwProd, 0);
        ClicEnCabecera(w.lvwProd, 1);
        QStringList nifs = Columna(w.lvwProd, 1);
        QStringList ordenados = nifs;
        ordenados.sort(Qt::CaseInsensitive);
        EXPECT_EQ(nifs, ordenados);
        ClicEnCabecera(w.lvwProd, 1);
        std::reverse(ordenados.begin(), ordenados.end());
        EXPECT_EQ(Columna(w.lvwProd, 1), ordenados);
        pestania(w.lvwParc);
        ClicEnCabecera(w.lvwParc, 5);
        pestania(w.lvwRecin);
        ClicEnCabecera(w.lvwRecin, 2);
        EXPECT_EQ(w.ColumnaOrden[3], 5);
        EXPECT_EQ(w.ColumnaOrden[4], 2);
        // the header shows the order: the producers under their arrow
        EXPECT_TRUE(FilasSiguenLaFlecha(w.lvwProd));
        EXPECT_EQ(antes.size(), 3);

        // the campaign one forward and back again
        w.cmdAvance->click();
        EXPECT_EQ(w.CampaniaSel, campania + 1);
        w.cmdAtras->click();

        // a register number of four figures is refused; five pass
        w.txtCod[2]->setText("1234");
        guion.MsgBox("Debe rellenar el Nº Inscripción en Registro de Operadores (5 dígitos)");
        w.cmdImportar[0]->click();
        w.txtCod[2]->setText("12345");
        // the open data database itself cannot be replaced
        guion.MsgBox("Seleccione la localización y nombre");
        guion.Espera("Guardar", "", ruta);
        guion.MsgBox("Ya existe una Base de datos con ese nombre y está en uso");
        w.cmdImportar[0]->click();
        // the import into a new database, under the name proposed or another
        EXPECT_EQ(w.NombrePropuesto(),
                  "OPI_12345678Z_Horticolas_" + QDate::currentDate().toString("yyyy-MM-dd") + ".MDB");
        guion.MsgBox("Seleccione la localización y nombre");
        guion.Espera("Guardar", "", nueva);
        guion.MsgBox("Confirmar la apertura de", ui::vbYes);
        guion.MsgBox("Se ha creado la siguiente Base de Datos con las parcelas importadas:\r\r" + nueva);
        w.cmdImportar[0]->click();
        EXPECT_TRUE(w.cmdImportar[0]->isEnabled());
    });
    ASSERT_TRUE(QFile::exists(nueva));
    BDatos bd;
    ASSERT_EQ(bd.Abrir(nueva, QString()), 1);
    // the file's operator and parcels (C1, A1 and A3), the example's registers, lists and climate
    EXPECT_EQ(Cuenta(bd, "SELECT * FROM D_OPIs WHERE CODOPI = '01/41-12345'"), 1);
    EXPECT_EQ(Cuenta(bd, "SELECT * FROM D_PARCELAS WHERE CODPROVINCIA = '41'"), 3);
    EXPECT_EQ(Cuenta(bd, "SELECT * FROM D_PARCELAS WHERE ANIO = " + QString::number(campania) + " AND CODPROVINCIA = '41'"), 3);
    EXPECT_EQ(Cuenta(bd, "SELECT * FROM ESTACIONES"), Cuenta(f->BDDatos, "SELECT * FROM ESTACIONES"));
    EXPECT_EQ(Cuenta(bd, "SELECT * FROM DATOS"), Cuenta(f->BDDatos, "SELECT * FROM DATOS"));
    EXPECT_EQ(Cuenta(bd, "SELECT * FROM D_MAQUINAS"), Cuenta(f->BDDatos, "SELECT * FROM D_MAQUINAS"));
    EXPECT_GE(Cuenta(bd, "SELECT * FROM D_AGENDA"), Cuenta(f->BDDatos, "SELECT * FROM D_AGENDA"));
    EXPECT_EQ(Cuenta(bd, "SELECT * FROM D_AGENDA WHERE TIPODATO = 22 AND CODIGO = '01/41-12345'"), 1);
    bd.Cerrar();
    // the open data database receives nothing from the file
    EXPECT_EQ(Cuenta(f->BDDatos, "SELECT * FROM D_PARCELAS WHERE CODPROVINCIA = '41'"), 0);
}

// Each parcel row carries the small icon of its crop (picture crop number + 1), the picture the
// start window shows beside that crop when the user picks it, also after the list is sorted; a
// parcel of a crop the common database does not know carries none.
TEST_F(VentanaDAFE, CadaParcelaLlevaElIconoDeSuCultivo)
{
    Recinto d;
    d.cultivo = "ZZZ";
    d.productor = "0002";
    d.orden = "0000000002";
    d.pol = "007";
    d.parc = "00040";
    d.identificacion = "DESCONOCIDA";
    d.ultimaParte = "D";
    const QString conOtro = entorno->Ruta("campo/OTRO_CULTIVO.TXT");
    EscribeFichero(conOtro, FicheroHorticolas() << LineaEXP(d));
    // the crop of each parcel by its identification: olive 2, vegetables 10, -1 unknown
    const QHash<QString, int> cultivos{{"OLIVAR", 2}, {"INVERNADERO", 10}, {"FINCA NORTE", 10}, {"DESCONOCIDA", -1}};
    // the icons of those crops and of their neighbours in the start window's crop choice
    const QHash<int, QImage> vistos = IconosDeLaEleccionDeCultivo({1, 2, 3, 9, 10, 11});
    ASSERT_EQ(vistos.size(), 6);
    const QSize tam = vistos.value(2).size();
    const auto dibujo = [&tam](const QIcon& i) {
        return i.isNull() ? QImage() : i.pixmap(tam).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    // the pictures of neighbouring crop numbers differ, so a picture one off is told
    for (int n : {2, 10}) {
        ASSERT_FALSE(vistos.value(n).isNull()) << n;
        ASSERT_GT(Diferencia(vistos.value(n), vistos.value(n - 1)), kMismoDibujo) << n;
        ASSERT_GT(Diferencia(vistos.value(n), vistos.value(n + 1)), kMismoDibujo) << n;
    }
    EnVentana([&](frmImpDAFE& w) {
        Elige(w, conOtro);
        ClicIzquierdoEn(w.TabStrip1, w.TabStrip1->tabRect(2).center());
        ASSERT_EQ(w.FichaActual, 3);
        auto compruebaIconos = [&] {
            ASSERT_EQ(w.lvwParc->topLevelItemCount(), 4);
            for (int i = 0; i < w.lvwParc->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* fila = w.lvwParc->topLevelItem(i);
                const QString ident = fila->text(2);
                ASSERT_TRUE(cultivos.contains(ident)) << ident.toStdString();
                const int cultivo = cultivos.value(ident);
                if (cultivo < 0) {
                    EXPECT_TRUE(fila->icon(0).isNull()) << ident.toStdString();
                } else {
                    EXPECT_FALSE(fila->icon(0).isNull()) << ident.toStdString();
                    EXPECT_LE(Diferencia(dibujo(fila->icon(0)), vistos.value(cultivo)), kMismoDibujo)
                        << ident.toStdString() << ": no es el icono del cultivo " << cultivo;
                }
            }
        };
        compruebaIconos();
        ClicEnCabecera(w.lvwParc, 2);
        ClicEnCabecera(w.lvwParc, 2);
        compruebaIconos();
    });
}

// A file that is not a field file is refused with the reader's message and nothing can be
// imported; declining the confirmation still leaves a new database without the file's parcels.
TEST_F(VentanaDAFE, FicheroRechazadoYConfirmacionDenegada)
{
    const QString malo = entorno->Ruta("campo/otro.txt");
    EscribeFichero(malo, {"XYZ no es una solicitud", "VER 3.0.1"});
    const QString nueva = entorno->Ruta("sin_parcelas.MDB");
    EnVentana([&](frmImpDAFE& w) {
        Elige(w, fichero);
        ASSERT_TRUE(w.cmdImportar[0]->isEnabled());
        w.TabStrip1->setCurrentIndex(1);
        EXPECT_TRUE(w.cmdImprimir->isEnabled());
        Elige(w, malo, "La estructura del fichero no es correcta");
        EXPECT_TRUE(w.txtFichero->text().isEmpty());
        EXPECT_FALSE(w.cmdImportar[0]->isEnabled());
        EXPECT_FALSE(w.cmdImprimir->isEnabled());
        EXPECT_EQ(w.lvwProd->topLevelItemCount(), 0);
        // a cancelled file choice changes nothing
        guion.Espera("Abrir", "", "");
        w.cmdAbreFichero->click();
        EXPECT_FALSE(w.cmdImportar[0]->isEnabled());
        // the import of the good file, declined at its confirmation
        Elige(w, fichero);
        w.txtCod[2]->setText("54321");
        guion.MsgBox("Seleccione la localización y nombre");
        guion.Espera("Guardar", "", nueva);
        guion.MsgBox("Confirmar la apertura de", ui::vbNo);
        guion.MsgBox("Se ha creado la siguiente Base de Datos");
        w.cmdImportar[0]->click();
        // an existing file that is not open is replaced only when the user says so
        guion.MsgBox("Seleccione la localización y nombre");
        guion.Espera("Guardar", "", nueva);
        guion.MsgBox("Ya existe el fichero. ¿Reemplazar?", ui::vbNo);
        w.cmdImportar[0]->click();
    });
    BDatos bd;
    ASSERT_EQ(bd.Abrir(nueva, QString()), 1);
    EXPECT_EQ(Cuenta(bd, "SELECT * FROM D_PARCELAS WHERE CODPROVINCIA = '41'"), 0);
    EXPECT_EQ(Cuenta(bd, "SELECT * FROM D_OPIs"), 0);
    EXPECT_EQ(Cuenta(bd, "SELECT * FROM ESTACIONES"), Cuenta(f->BDDatos, "SELECT * FROM ESTACIONES"));
    bd.Cerrar();
}

// Names with a part the file leaves empty (the applicant, a producer and the technician without a
// second surname), imported into a new database: each name has no blank the file did not give,
// and the parcel, the notebook and the contact card name the holding and the technician with one
// same text, so that the notebook finds the holder's tax number on the holder's card; the
// notebook's opening date is not given a tax number. The new database takes the open one's
// summary-card selection, not the template's.
TEST_F(VentanaDAFE, LosNombresSinSegundoApellidoNombranLaMismaFicha)
{
    Recinto c;
    c.productor = "0002";
    c.ciclo1 = "HTO";
    c.ultimaParte = "C";
    // a producer whose whole name is longer than a parcel datum holds
    Recinto d = c;
    d.productor = "0003";
    d.pol = "007";
    d.parc = "00040";
    d.ultimaParte = "D";
    const QString largo = "MARIA DEL CARMEN FERNANDEZ DE CORDOBA SANCHEZ-BARRIONUEVO";
    EscribeFichero(fichero,
                   {Linea("SOL", {{13, "F"}, {14, "JUAN"}, {54, "12345678Z"}, {63, "PÉREZ"}, {143, "CALLE REAL 1"},
                                  {213, "41001"}, {218, "41"}, {220, "091"}, {470, "ECC01"}, {478, "N"}, {501, "41"}}),
                    LineaVersion(), LineaPRO("0002", "ANA", "F", "GOMEZ", "", "11111111H"),
                    LineaPRO("0003", "MARIA DEL CARMEN", "F", "FERNANDEZ DE CORDOBA", "SANCHEZ-BARRIONUEVO", "22222222J"),
                    Linea("SER", {{4, "0001"}, {8, "E"}, {126, "30000000B"}, {135, "LUIS"}, {175, "MARTÍN"},
                                  {255, "AGROASESORES SL"}, {305, "B41999999"}}),
                    Linea("UHC", {{4, "U001"}, {8, "INVERNADEROS NORTE"}}), LineaEXP(c), LineaEXP(d)});
    // a selection of the open database's own: its first datum taken off the card
    f->BDDatos.Ejecutar("UPDATE X_MUESTREOS SET SELECC = 0 WHERE CODDATO = (SELECT Min(CODDATO) FROM X_MUESTREOS)");
    const QString nueva = entorno->Ruta("OPI_nombres.MDB");
    EnVentana([&](frmImpDAFE& w) {
        Elige(w, fichero);
        EXPECT_EQ(w.lblNombreOPI->text(), "JUAN PÉREZ");
        QStringList productores = Columna(w.lvwProd, 0);
        productores.sort();
        EXPECT_EQ(productores, QStringList({"ANA GOMEZ", "JUAN PÉREZ", largo}));
        EXPECT_EQ(Columna(w.lvwServ, 0), QStringList{"MARTÍN, LUIS"});
        w.txtCod[2]->setText("12345");
        guion.MsgBox("Seleccione la localización y nombre");
        guion.Espera("Guardar", "", nueva);
        guion.MsgBox("Confirmar la apertura de", ui::vbYes);
        guion.MsgBox("Se ha creado la siguiente Base de Datos");
        w.cmdImportar[0]->click();
    });
    BDatos bd;
    ASSERT_EQ(bd.Abrir(nueva, QString()), 1);
    const QString cuaderno = "SELECT DATO3, DATO7, DATO9 FROM D_CUADERNOS WHERE CODIGO LIKE '*-0002'";
    EXPECT_EQ(FilasDe(bd, cuaderno), QStringList{"ANA GOMEZ|MARTÍN, LUIS|~"});
    EXPECT_EQ(FilasDe(bd, "SELECT " + gDatoExplotacion + ", " + gDatoTecnico +
                              " FROM D_PARCELAS WHERE CODPROVINCIA = '41' AND CODTERMINO = '001' AND CODPARCELA LIKE '002-*'"),
              QStringList{"ANA GOMEZ|MARTÍN, LUIS"});
    // every holding of a notebook and of a parcel has its holder's card, the long name too
    EXPECT_EQ(FilasDe(bd, "SELECT Count(*) FROM D_CUADERNOS WHERE CODIGO LIKE '01/41-*'"), QStringList{"2"});
    EXPECT_EQ(FilasDe(bd, "SELECT DATO3 FROM D_CUADERNOS WHERE CODIGO LIKE '01/41-*' AND DATO3 NOT IN "
                          "(SELECT CODIGO FROM D_AGENDA WHERE TIPODATO = 3)"),
              QStringList());
    EXPECT_EQ(FilasDe(bd, "SELECT " + gDatoExplotacion + " FROM D_PARCELAS WHERE CODPROVINCIA = '41' AND " +
                              gDatoExplotacion + " NOT IN (SELECT CODIGO FROM D_AGENDA WHERE TIPODATO = 3)"),
              QStringList());
    // the cards the notebook cover reads by those names
    EXPECT_EQ(FilasDe(bd, "SELECT D_AGENDA.DATO4 FROM D_CUADERNOS INNER JOIN D_AGENDA ON D_CUADERNOS.DATO3 = "
                          "D_AGENDA.CODIGO WHERE D_AGENDA.TIPODATO = 3 AND D_CUADERNOS.CODIGO LIKE '*-0002'"),
              QStringList{"11111111H"});
    EXPECT_EQ(FilasDe(bd, "SELECT D_AGENDA.DATO4 FROM D_CUADERNOS INNER JOIN D_AGENDA ON D_CUADERNOS.DATO7 = "
                          "D_AGENDA.CODIGO WHERE D_AGENDA.TIPODATO = 2 AND D_CUADERNOS.CODIGO LIKE '*-0002'"),
              QStringList{"30000000B"});
    EXPECT_EQ(FilasDe(bd, "SELECT CODIGO FROM D_AGENDA WHERE TIPODATO = 3 AND CODIGO LIKE 'JUAN*'"),
              QStringList{"JUAN PÉREZ"});
    EXPECT_EQ(FilasDe(bd, "SELECT DATO1 FROM D_AGENDA WHERE TIPODATO = 22 AND CODIGO = '01/41-12345'"),
              QStringList{"JUAN PÉREZ"});
    const QString seleccion = "SELECT CODDATO, SELECC, NoRDEN FROM X_MUESTREOS ORDER BY CODDATO";
    EXPECT_EQ(FilasDe(bd, seleccion), FilasDe(f->BDDatos, seleccion));
    bd.Cerrar();
}

}  // namespace
