// The parcel data sheet of the main window driven headless: its layout from X_PARCELAS for
// several crops, its pages, the reading and saving of the D_PARCELAS row, the keys of its
// boxes, the choice lists by entry type with their special lines, and the edit lock.
#include <gtest/gtest.h>

#include <QGridLayout>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include "PegadoUI.h"
#include "TecleoSeguido.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "Disposicion.h"
#include "core/mdlVariables.h"
#include "core/print/frmIntroFecha.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/NotaCasilla.h"
#include "exchange/window/frmExpVESOc.h"
#include "core/ui/Prompts.h"
#include "lists/frmOpenList.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/sheets/frmIVarRemol.h"
#include "mainwindow/sheets/frmIntroPorcent.h"
#include "core/ui/Controles.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/frmClave.h"
#include "startup/mdlArranque.h"
#include "startup/mdlPerfilCultivo.h"

using namespace mdlVariables;

namespace {


// A parcel row of the test database: keys, campaign and some data (column, value).
struct Parcela {
    QString prov, term, cod;
    int anio;
    QList<QPair<QString, QString>> datos;
};

class FichaParcela : public PruebaVentanaPrincipal {
protected:
    static QString Letras(const QString& cultivo) { return cultivo.left(5); }

    // The crop's example database as the data database, with only the parcels given and
    // the extra statements run on it; the window reopens it without asking.
    void PreparaDatos(const QString& cultivo, const QList<Parcela>& parcelas, const QStringList& extra = {})
    {
        ruta = CopiaEjemplo(cultivo);
        ASSERT_FALSE(ruta.isEmpty());
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        bd.Ejecutar("DELETE FROM D_PARCELAS");
        for (const auto& p : parcelas) {
            QString columnas = "CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, TERMCATAS, MARCA";
            QString valores = QString("'%1-%2-%3', '%1', '%2', '%3', %4, '%2', 0").arg(p.prov, p.term, p.cod).arg(p.anio);
            for (const auto& d : p.datos) {
                columnas += ", " + d.first;
                valores += ", '" + QString(d.second).replace("'", "''") + "'";
            }
            bd.Ejecutar("INSERT INTO D_PARCELAS (" + columnas + ") VALUES (" + valores + ")");
        }
        for (const QString& s : extra) bd.Ejecutar(s);
        bd.Cerrar();
        SaveSetting(mdlConfig::kApp, cultivo, "ProvIni", NombreProvincia(parcelas.first().prov));
        SaveSetting(mdlConfig::kApp, cultivo, "TermIni", NombreTermino(parcelas.first().prov, parcelas.first().term));
        SaveSetting(mdlConfig::kApp, cultivo, "AñoIni", QString::number(parcelas.first().anio));
        SaveSetting(mdlConfig::kApp, cultivo, "CodParcIni", parcelas.first().cod);
        SaveSetting(mdlConfig::kApp, cultivo, "NomParcIni", parcelas.first().datos.isEmpty() ? QString() : parcelas.first().datos.first().second);
    }

    // Changes the sheet definitions of the crop's working copy of its auxiliary database.
    static void CambiaDefiniciones(const QString& cultivo, const QStringList& sentencias)
    {
        BDatos aux;
        ASSERT_NE(aux.Abrir(mdlConfig::CopiaTrabajo("UC" + Letras(cultivo) + ".MDB"), mdlArranque::ClaveAuxiliar), 0);
        for (const QString& s : sentencias) aux.Ejecutar(s);
        aux.Cerrar();
    }

    frmMain* Abre(int numCultivo)
    {
        frmMain* f = PruebaVentanaPrincipal::Abre(numCultivo);
        gSepDecimal = ",";
        return f;
    }

    // A column of a D_PARCELAS row read afresh from the file.
    QVariant Columna(const QString& cod, int anio, const QString& columna)
    {
        BDatos bd;
        EXPECT_EQ(bd.AbrirGrupo(ruta), 1);
        Recordset rs = bd.AbreStatic("SELECT " + columna + " FROM D_PARCELAS WHERE CODPARCELA = '" + cod +
                                     "' AND ANIO = " + QString::number(anio));
        if (rs.Eof()) return QVariant(QStringLiteral("<sin fila>"));
        const QVariant v = rs.Valor(columna);
        rs.Close();
        bd.Cerrar();
        return v;
    }

    // Types a text into a box key by key, as the keyboard would.
    static void Teclea(QLineEdit* caja, const QString& texto)
    {
        for (const QChar c : texto) {
            QKeyEvent p(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(caja, &p);
        }
    }
    static void Tecla(QWidget* w, int tecla, const QString& texto = QString())
    {
        QKeyEvent p(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
        QApplication::sendEvent(w, &p);
    }
    static void Pulsa(QWidget* w)
    {
        const QPointF punto(3, 3);
        QMouseEvent r(QEvent::MouseButtonRelease, punto, w->mapToGlobal(punto), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &r);
    }

    QString ruta;
};

// The vegetables parcels of most tests (municipality 902 of Almería).
const QString kNorte = "012-00045-01-001";
const QString kSur = "013-00102-02-001";
QList<Parcela> ParcelasHorticolas()
{
    return {
        {"04", "902", kNorte, 2024, {{"DATO1", "Invernadero Norte"}, {"DATO2", "Primavera"}, {"DATO20", "1500,5"},
                                     {"DATO19", "Riego por goteo"}, {"DATO33", "Solarización"}, {"DATO48", "UHC-1"}}},
        {"04", "902", kSur, 2024, {{"DATO1", "Invernadero Sur"}, {"DATO48", "UHC-1"},
                                   {"DATO54", "(X - Parcela de referencia)"}}},
        {"04", "902", "014-00001-01-001", 2024, {{"DATO1", "Invernadero Este"}, {"DATO48", "UHC-1"}}},
        {"04", "902", "015-00001-01-001", 2024, {{"DATO1", "Invernadero Oeste"}, {"DATO48", "UHC-2"}}},
    };
}

// ---------------------------------------------------------------- layout

// Each crop's sheet follows its definition rows: caption, place, page, entry type, length,
// datum buttons and the roles found while laying it out.
namespace {
// Fills the varieties dialog as a grower would: 70 % of the main variety, "Bolero" chosen from
// the list as the second one with 30 %, and accepts.
int VarSecundariaBolero(frmIVarRemol& v)
{
    v.txtDVar[2]->setText("70");
    v.txtDVar_Click(3);
    auto items = v.lstVar[1]->findItems("Bolero", Qt::MatchExactly);
    if (items.size() == 1) {
        v.lstVar[1]->setCurrentItem(items[0]);
        v.lstVar_DblClick(1);
    }
    v.txtDVar[4]->setText("30");
    v.cmdAceptar->click();
    return v.result();
}
}

TEST_F(FichaParcela, LaFichaSeConstruyeDeSusDefinicionesEnVariosCultivos)
{
    struct Caso {
        int cultivo;
        int n;
        QString cuartaPestania;
        int uhc, operador, estacion;
        std::array<int, 3> analisis;
    };
    const Caso casos[] = {
        {10, 64, "P. Asociadas", 48, 12, 14, {60, 61, 64}},
        {14, 60, "Decaimiento", 3, 11, 2, {4, 6, 7}},
        {5, 30, "P. Asociadas", 3, 9, 2, {4, 8, 10}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cultivo);
        const QString cultivo = mdlPerfilCultivo::PerfilCultivo(c.cultivo);
        PreparaDatos(cultivo, {{"04", "902", "P1", 2024, {{"DATO1", "Parcela uno"}}}});
        ui::GuionUI guion;
        guion.AceptaMensajes();
        frmMain* f = Abre(c.cultivo);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(gNumDatosParcela, c.n);
        EXPECT_EQ(f->NumDatos[1], c.n);
        ASSERT_EQ(int(f->txtDParc.size()), c.n + 1);
        ASSERT_EQ(f->TabStrip1->count(), 4);
        EXPECT_FALSE(f->TabStrip1->isHidden());
        EXPECT_EQ(f->TabStrip1->tabText(0), "Identificación");
        EXPECT_EQ(f->TabStrip1->tabText(1), "Agronómicos");
        EXPECT_EQ(f->TabStrip1->tabText(2), "Cultivo");
        EXPECT_EQ(f->TabStrip1->tabText(3), c.cuartaPestania);
        EXPECT_EQ(gNumDatoUHC, c.uhc);
        EXPECT_EQ(gNumDatoOperador, c.operador);
        EXPECT_EQ(f->DatoEstacion, c.estacion);
        EXPECT_EQ(gDatoEstacion, "DATO" + QString::number(c.estacion));
        EXPECT_EQ(gNumDatoParcAnalisis, c.analisis);

        // every definition row against its controls
        Recordset rs = gBDAux().AbreStatic("SELECT * FROM X_PARCELAS");
        int filas = 0;
        for (; !rs.Eof(); rs.MoveNext(), ++filas) {
            const int n = rs.Valor("CODDATO").toString().right(2).toInt();
            SCOPED_TRACE(n);
            const int pagina = rs.Valor("PAGINA").toInt();
            const int orden = rs.Valor("NORDEN").toInt();
            const int tipo = rs.Valor("TIPOENTRADA").toInt();
            const int agenda = rs.Valor("CAMPOAGENDA").toInt();
            QLineEdit* t = f->txtDParc[n];
            QLabel* l = f->lblDParc[n];
            EXPECT_EQ(l->text(), " " + rs.Valor("DESCDATO").toString());
            EXPECT_EQ(f->DatosParc[n].PaginaDatoParc, pagina);
            // a shown datum's caption, box and button share the row of its order on its page
            auto* filas = f->fraDatos[1]->findChild<QGridLayout*>("rejillaFichaParcela");
            ASSERT_NE(filas, nullptr);
            auto fila = [filas](QWidget* w) {
                int r = -1, c = -1, rs = 0, cs = 0;
                if (filas->indexOf(w) >= 0) filas->getItemPosition(filas->indexOf(w), &r, &c, &rs, &cs);
                return QPoint(c, r);
            };
            if (pagina > 0) {
                EXPECT_EQ(fila(l), QPoint(0, orden - 1));
                EXPECT_EQ(fila(t), QPoint(1, orden - 1));
                if (f->cmdAgenda[size_t(n)]) {
                    EXPECT_EQ(fila(f->cmdAgenda[size_t(n)]), QPoint(2, orden - 1));
                }
            } else {
                EXPECT_EQ(filas->indexOf(t), -1);
            }
            EXPECT_EQ(!t->isHidden(), pagina == 1);
            EXPECT_FALSE(t->isEnabled());   // locked after the load
            const bool comarca = n == gNumDatoComarca;
            EXPECT_EQ(f->DatosParc[n].TipoEntradaParc, comarca ? 0 : tipo);
            EXPECT_EQ(t->isReadOnly(), comarca || tipo == 0 || tipo > 4);
            EXPECT_EQ(f->DatosParc[n].CampoDatoParc, "DATO" + QString::number(n));
            if (n == 1) {
                EXPECT_EQ(ui::LimiteTecleo(t), 20);
            } else if (!rs.Valor("MAXCARACTER").isNull()) {
                EXPECT_EQ(ui::LimiteTecleo(t), rs.Valor("MAXCARACTER").toInt());
            }
            const bool boton = agenda > 0 || n == gNumDatoCuaderno || tipo == 14 || n == gNumDatoUHC;
            EXPECT_EQ(f->cmdAgenda[n] != nullptr, boton);
            if (f->cmdAgenda[n]) {
                EXPECT_EQ(!f->cmdAgenda[n]->isHidden(), pagina == 1 || n == gNumDatoUHC);
            }
            const int estilo = rs.Valor("CAMPOCUADERNO").toInt();
            if (estilo == 1 || estilo == 0) {
                EXPECT_EQ(l->font().bold(), estilo == 1);
            }
        }
        EXPECT_EQ(filas, c.n);
        EXPECT_EQ(f->lblParcRefHlp->text(),
                  "Los datos en Negrita son necesarios para cumplimentar el cuaderno de explotación");
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        delete f;
    }
}

TEST_F(FichaParcela, LasPaginasMuestranSusDatosYElBotonDeLaUHCSigueSuPagina)
{
    PreparaDatos("Horticolas", ParcelasHorticolas());
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    // tab positions: page x 20 + place in the page
    EXPECT_EQ(f->DatosParc[1].OrdenTabParc, 21);
    EXPECT_EQ(f->DatosParc[4].OrdenTabParc, 41);   // P04, first datum of page 2
    EXPECT_EQ(f->DatosParc[48].OrdenTabParc, 81);  // P48, first of page 4

    QPushButton* botonUHC = f->cmdAgenda[48];
    ASSERT_NE(botonUHC, nullptr);
    EXPECT_FALSE(botonUHC->isHidden());   // shown at once, whatever its page

    f->TabStrip1->setCurrentIndex(1);
    EXPECT_EQ(f->PaginaActual, 2);
    EXPECT_TRUE(f->txtDParc[1]->isHidden());
    EXPECT_FALSE(f->txtDParc[4]->isHidden());
    EXPECT_FALSE(f->lblDParc[4]->isHidden());
    EXPECT_FALSE(botonUHC->isHidden());   // not yet shown and left on its own page

    f->TabStrip1->setCurrentIndex(3);
    EXPECT_EQ(f->lblParcRefHlp->text(), "Aquellas parcelas que sirvan de referencia para las demás se marcarán como "
                                         "' X - Parcela de referencia '");
    EXPECT_FALSE(f->txtDParc[48]->isHidden());
    EXPECT_TRUE(f->txtDParc[4]->isHidden());
    EXPECT_FALSE(f->cmdAgenda[54]->isHidden());

    f->TabStrip1->setCurrentIndex(0);
    EXPECT_TRUE(botonUHC->isHidden());    // from now on it follows its page
    EXPECT_TRUE(f->cmdAgenda[54]->isHidden());
    EXPECT_FALSE(f->txtDParc[1]->isHidden());

    // unlocked, a change of page puts the focus on its lowest datum
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    f->TabStrip1->setCurrentIndex(1);
    EXPECT_EQ(f->DatoActual, 4);
}

// Definitions without a second page leave the strip hidden; a datum on no page is never shown
// but is read and saved with the row; a grey caption keeps its bold font.
TEST_F(FichaParcela, DatosSinPaginaSeLeenYGuardanSinMostrarse)
{
    CambiaDefiniciones("Horticolas", {"UPDATE X_PARCELAS SET PAGINA = 0 WHERE PAGINA > 1",
                                      "UPDATE X_PARCELAS SET CAMPOCUADERNO = -1 WHERE CODDATO = 'P19'"});
    PreparaDatos("Horticolas", ParcelasHorticolas());
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->TabStrip1->isHidden());
    EXPECT_EQ(f->DatosParc[33].PaginaDatoParc, 0);
    EXPECT_TRUE(f->txtDParc[33]->isHidden());
    EXPECT_EQ(f->lblDParc[33]->text(), "");
    EXPECT_EQ(f->txtDParc[33]->text(), "Solarización");
    EXPECT_EQ(f->DatosParc[33].TipoEntradaParc, 0);
    {
        // greyed (a grey lighter than the other captions' text), yet readable on its ground
        const QPalette p = f->lblDParc[19]->palette();
        const QColor gris = p.color(QPalette::WindowText);
        EXPECT_TRUE(gris.red() == gris.green() && gris.green() == gris.blue()) << gris.name().toStdString();
        EXPECT_GT(gris.lightness(), f->lblDParc[0]->palette().color(QPalette::WindowText).lightness());
        EXPECT_GE(ui::Contraste(gris, p.color(QPalette::Window)), 3.0);
    }
    EXPECT_TRUE(f->lblDParc[19]->font().bold());

    f->mnuAbrirBD_Click();
    f->txtDParc[33]->setText("  Biofumigación ");
    f->mnuCerrarBD_Click();
    EXPECT_EQ(Columna(kNorte, 2024, "DATO33").toString(), "Biofumigación");
}

// ---------------------------------------------------------------- load and save

TEST_F(FichaParcela, LaFilaSeMuestraYSeGuardaRecortadaConVaciosNulos)
{
    PreparaDatos("Horticolas", ParcelasHorticolas());
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->CodParcela, kNorte);
    EXPECT_EQ(f->txtDParc[1]->text(), "Invernadero Norte");
    EXPECT_EQ(f->txtDParc[2]->text(), "Primavera");
    EXPECT_EQ(f->txtDParc[20]->text(), "1500,5");
    EXPECT_EQ(f->txtDParc[3]->text(), "");

    struct Caso {
        int dato;
        QString texto;
        QVariant guardado;
    };
    const Caso casos[] = {
        {20, "  2500,75 ", QString("2500,75")},
        {2, "", QVariant()},
        {3, " ", QVariant()},                          // what "(Sin dato - Borrar dato)" leaves
        {19, " Goteo  y  microaspersión ", QString("Goteo  y  microaspersión")},
        {1, "   ", QString("Invernadero Norte")},      // the identification is never emptied
        {40, "Daniela", QString("Daniela")},
    };
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    for (const Caso& c : casos) f->txtDParc[c.dato]->setText(c.texto);
    f->mnuCerrarBD_Click();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dato);
        const QVariant v = Columna(kNorte, 2024, "DATO" + QString::number(c.dato));
        EXPECT_EQ(v.isNull(), c.guardado.isNull());
        if (!c.guardado.isNull()) {
            EXPECT_EQ(v.toString(), c.guardado.toString());
        }
    }
    EXPECT_EQ(f->txtDParc[1]->text(), "Invernadero Norte");

    // another parcel of the campaign shows its own row, not the previous one's data
    f->SeleccionaParcela(0, NombreProvincia("04"), NombreTermino("04", "902"), mdlCampania::NombreCampania("2024"), kSur,
                         "Invernadero Sur", QString());
    ASSERT_EQ(f->CodParcela, kSur);
    EXPECT_EQ(f->txtDParc[1]->text(), "Invernadero Sur");
    EXPECT_EQ(f->txtDParc[20]->text(), "");
    EXPECT_EQ(f->txtDParc[19]->text(), "");
}

TEST_F(FichaParcela, VaciarLaIdentificacionLaRestauraAvisaYGuarda)
{
    PreparaDatos("Horticolas", ParcelasHorticolas());
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    ui::GuionUI guion;
    guion.MsgBox("La identificación de la parcela no puede quedar vacía");
    f->txtDParc[20]->setText("99");
    f->txtDParc[1]->setText("  ");
    f->txtDParc_LostFocus(1);
    EXPECT_EQ(f->txtDParc[1]->text(), "Invernadero Norte");
    EXPECT_EQ(Columna(kNorte, 2024, "DATO1").toString(), "Invernadero Norte");
    EXPECT_EQ(Columna(kNorte, 2024, "DATO20").toString(), "99");   // the whole sheet was saved
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();

    // a new identification renames the parcel in the parcel combo
    f->txtDParc[1]->setText(" Invernadero Grande ");
    f->txtDParc_LostFocus(1);
    EXPECT_EQ(f->NomParcela, "Invernadero Grande");
    EXPECT_EQ(f->cmbParcelas->currentText(), mdlLeeCombos::TextoParcela(kNorte, "Invernadero Grande"));
}

TEST_F(FichaParcela, ArrozRecalculaLaUltimaNivelacionAlCargar)
{
    PreparaDatos("Arroz", {{"41", "091", "A1", 2024, {{"DATO1", "Tabla larga"}, {"DATO16", "01/01/2000"}}}},
                 {"DELETE FROM D_OPC"});
    frmMain* f = Abre(3);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->txtDParc[16]->text(), "Sin dato");
    EXPECT_EQ(Columna("A1", 2024, "DATO16").toString(), "Sin dato");
}

// ---------------------------------------------------------------- keys

TEST_F(FichaParcela, LasTeclasSeFiltranPorTipoDeEntrada)
{
    PreparaDatos("Horticolas", ParcelasHorticolas());
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    gSepDecimal = ",";
    struct Caso {
        int dato;   // entry type in brackets
        QString tecleado, resultado;
        QString aviso;   // the note of a key refused, told at the key beside the box, if any
    };
    const QString unSeparador = "El número ya tiene separador decimal";
    const Caso casos[] = {
        {19, "a'b\"c", "abc", ""},                 // [1] free text without quotes
        {18, "-12.3", "123",                       // [2] whole number, no sign; a separator is refused, said
         "El dato «Nº de parcela en el cuaderno» admite sólo números enteros: el punto no se ha escrito."},
        {18, "1a2", "12",                          //     and a letter
         "El dato «Nº de parcela en el cuaderno» admite sólo números enteros: la letra «a» no se ha escrito."},
        {20, "-12.5", "12,5", ""},                 // [3] decimal: '.' or ',' gives the decimal comma
        {20, "4.500,5", "4500,5", ""},             //     a first separator before three digits marked thousands
        {20, "1.234.567,25", "1234567,25", ""},
        {20, "12,5,", "12,5", unSeparador},        //     any other second separator is refused, said
        {20, "1,2,3abc", "1,23", unSeparador},
        {20, "4,50,", "4,50", unSeparador},
        {7, "19x90", "1990", ""},                  // [4] year
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado.toStdString());
        ui::GuionUI guion;
        f->txtDParc[c.dato]->clear();
        if (!c.aviso.isEmpty()) guion.AceptaMensajes().Nota(c.aviso);
        Teclea(f->txtDParc[c.dato], c.tecleado);
        EXPECT_EQ(f->txtDParc[c.dato]->text(), c.resultado);
        // told at the key, in the note alone: no message box, nothing more on leaving
        for (const ui::Mostrado& m : guion.Mostrados()) EXPECT_EQ(m.tipo, "Nota") << m.texto.toStdString();
        EXPECT_EQ(guion.PasosPendientes(), 0);
        const qsizetype dichos = guion.Mostrados().size();
        QFocusEvent sale(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(f->txtDParc[c.dato], &sale);
        EXPECT_EQ(guion.Mostrados().size(), dichos);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    // a read-only list datum takes nothing typed
    const QString antes = f->txtDParc[2]->text();
    Teclea(f->txtDParc[2], "xyz");
    EXPECT_EQ(f->txtDParc[2]->text(), antes);
    f->OcultaListas();
}

// Peach, the sheet unlocked: End in "Nº de parcela en el cuaderno" (a whole number), "a", a click
// on "Observaciones" and "Prueba uno dos" typed on at once, as a quick user types. The letter is
// refused and told at the key in the note beside the box, which takes no key: every key typed
// after it reaches "Observaciones", and "Prueba uno dos" is stored whole as the sheet is locked.
TEST_F(FichaParcela, UnaTeclaRechazadaSeDiceAlLadoSinQuitarLasTeclasSiguientes)
{
    ruta = CopiaEjemplo("Melocoton");
    ASSERT_FALSE(ruta.isEmpty());
    frmMain* f = Abre(1);
    ASSERT_NE(f, nullptr);
    f->show();
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->BotonToolbar("AbrirBD")->trigger();   // "Desbloquear"
    ASSERT_EQ(f->EstadoBD, 1);
    int numero = 0, observaciones = 0;
    for (int n = 1; n < int(f->lblDParc.size()); ++n) {
        const QString rotulo = f->lblDParc[n] ? f->lblDParc[n]->text().trimmed() : QString();
        if (rotulo == "Nº de parcela en el cuaderno") numero = n;
        if (rotulo == "Observaciones") observaciones = n;
    }
    ASSERT_GT(numero, 0);
    ASSERT_GT(observaciones, 0);
    ASSERT_EQ(f->DatosParc[numero].PaginaDatoParc, f->DatosParc[observaciones].PaginaDatoParc);
    f->TabStrip1->setCurrentIndex(f->DatosParc[numero].PaginaDatoParc - 1);
    QApplication::processEvents();
    QLineEdit* caja = f->txtDParc[numero];
    QLineEdit* obs = f->txtDParc[observaciones];
    ASSERT_TRUE(caja->isVisible() && obs->isVisible());
    obs->setText(QString());
    const QString antes = caja->text();
    const QString aviso = "El dato «Nº de parcela en el cuaderno» admite sólo números enteros: la letra «a» no se ha escrito.";

    // a message box would show as the program shows it, and take the keys typed while it shows
    ui::GuionUI guion;
    guion.MuestraCajas().Nota(aviso);
    QTest::mouseClick(caja, Qt::LeftButton);
    ASSERT_TRUE(caja->hasFocus());
    ASSERT_TRUE(TecleaSeguido({PasoTecleo::Tecla(Qt::Key_End), PasoTecleo::Teclas("a"), PasoTecleo::Clic(obs),
                               PasoTecleo::Teclas("Prueba uno dos")}));
    EXPECT_EQ(caja->text(), antes);
    EXPECT_EQ(obs->text(), "Prueba uno dos");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    // the note showed near the box, over neither it nor "Observaciones", and went as the box was
    // left; it took no focus
    EXPECT_EQ(ui::NotaALaVista(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), obs);
    ASSERT_FALSE(guion.Mostrados().isEmpty());
    EXPECT_EQ(guion.Mostrados().first().tipo, "Nota");
    EXPECT_EQ(guion.Mostrados().first().sobre, f);
    const QRect nota = guion.Mostrados().first().geometria;
    ASSERT_FALSE(nota.isEmpty()) << "la nota no se mostró";
    const QRect deCaja(caja->mapToGlobal(QPoint(0, 0)), caja->size());
    const QRect deObs(obs->mapToGlobal(QPoint(0, 0)), obs->size());
    EXPECT_FALSE(nota.intersects(deCaja));
    EXPECT_FALSE(nota.intersects(deObs)) << "la nota tapa «Observaciones»";
    const QPoint separacion(std::max({0, deCaja.left() - nota.right(), nota.left() - deCaja.right()}),
                            std::max({0, deCaja.top() - nota.bottom(), nota.top() - deCaja.bottom()}));
    EXPECT_LE(separacion.manhattanLength(), 200) << "la nota no está junto a la casilla";

    f->BotonToolbar("AbrirBD")->trigger();   // "Bloquear"
    EXPECT_NE(f->EstadoBD, 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    BDatos bd;
    ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
    Recordset rs = bd.AbreStatic("SELECT COUNT(*) AS N FROM D_PARCELAS WHERE " + f->DatosParc[observaciones].CampoDatoParc +
                                 " = 'Prueba uno dos'");
    EXPECT_EQ(rs.Valor("N").toInt(), 1);
    rs.Close();
    bd.Cerrar();
}

// A stored text longer than its box's limit (the identification allows 20 characters) is
// shown whole and saved unchanged; the limit only stops typing beyond it.
TEST_F(FichaParcela, UnTextoMasLargoQueSuLimiteSeMuestraYGuardaEntero)
{
    const QString largo = "Invernadero Tomate Rama";   // 23 characters
    const QString uhc = "UHC-Parral del Campo Norte 1";   // 28, the box allows 25
    auto parcelas = ParcelasHorticolas();
    parcelas[0].datos[0].second = largo;
    parcelas[0].datos.append(QPair<QString, QString>("DATO48", uhc));
    parcelas[0].datos.removeAt(5);   // the fixture's own DATO48
    PreparaDatos("Horticolas", parcelas);
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->CodParcela, kNorte);
    ASSERT_EQ(ui::LimiteTecleo(f->txtDParc[1]), 20);
    ASSERT_EQ(ui::LimiteTecleo(f->txtDParc[48]), 25);
    EXPECT_EQ(f->txtDParc[1]->text(), largo);
    EXPECT_EQ(f->txtDParc[48]->text(), uhc);

    // unlocking and locking again writes the row back as it was
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    f->mnuCerrarBD_Click();
    EXPECT_EQ(Columna(kNorte, 2024, "DATO1").toString(), largo);
    EXPECT_EQ(Columna(kNorte, 2024, "DATO48").toString(), uhc);
    EXPECT_EQ(f->txtDParc[1]->text(), largo);

    // typing cannot lengthen it, shortening it can, and a new text stops at the limit
    f->mnuAbrirBD_Click();
    QLineEdit* t = f->txtDParc[1];
    t->setCursorPosition(int(t->text().size()));
    Teclea(t, "X");
    EXPECT_EQ(t->text(), largo);
    Tecla(t, Qt::Key_Backspace, "\b");
    EXPECT_EQ(t->text(), largo.left(22));
    t->clear();
    Teclea(t, "Invernadero Tomate de Rama");
    EXPECT_EQ(t->text(), "Invernadero Tomate d");
    f->mnuCerrarBD_Click();
    EXPECT_EQ(Columna(kNorte, 2024, "DATO1").toString(), "Invernadero Tomate d");
    EXPECT_EQ(Columna(kNorte, 2024, "DATO48").toString(), uhc);
}

TEST_F(FichaParcela, EnterYFlechasRecorrenLaPaginaYSuprimirPregunta)
{
    PreparaDatos("Horticolas", ParcelasHorticolas());
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    ui::GuionUI guion;

    Tecla(f->txtDParc[1], Qt::Key_Return, "\r");      // typed datum: Enter goes down
    EXPECT_EQ(f->DatoActual, 2);
    f->txtDParc_KeyDown(20, 40, 0);                    // P20 (row 14) -> P39 (row 15)
    EXPECT_EQ(f->DatoActual, 39);
    f->txtDParc_KeyDown(39, 38, 0);
    EXPECT_EQ(f->DatoActual, 20);
    f->txtDParc_KeyDown(1, 38, 0);                     // first datum of the page: stays
    EXPECT_EQ(f->DatoActual, 20);
    f->TabStrip1->setCurrentIndex(1);
    f->DatoActual = 32;
    int enter = 13;
    f->txtDParc_KeyPress(32, enter);                   // last datum of page 2 (typed): stays
    EXPECT_EQ(f->DatoActual, 32);
    f->TabStrip1->setCurrentIndex(0);

    // Delete: nothing on the district; elsewhere a question first
    f->txtDParc[5]->setText("Campo de Dalías");
    f->txtDParc_KeyDown(5, 46, 0);
    EXPECT_EQ(f->txtDParc[5]->text(), "Campo de Dalías");
    // (the surface, a typed datum, with the caret before a character its own Delete would take)
    guion.MsgBox("¿Borrar dato seleccionado?", ui::vbNo).MsgBox("¿Borrar dato seleccionado?", ui::vbYes);
    QLineEdit* superficie = f->txtDParc[20];
    ASSERT_FALSE(superficie->isReadOnly());
    superficie->setCursorPosition(0);
    Tecla(superficie, Qt::Key_Delete);
    EXPECT_EQ(superficie->text(), "1500,5");
    Tecla(superficie, Qt::Key_Delete);
    EXPECT_EQ(superficie->text(), "");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// One Tab leaves a typed datum for the next datum of the page, and Shift+Tab comes back, on the
// shown window unlocked: a number box (the surface) before a list datum and a text box, in the
// vegetables and the cotton sheets. The Tab is no character of the datum: a number box took it
// for a refused key and kept the focus.
TEST_F(FichaParcela, UnTabPasaAlDatoSiguiente)
{
    struct Caso {
        const char* cultivo;
        QString dato, siguiente;
    };
    const Caso casos[] = {
        {"Horticolas", "Superficie cultivada (m²)", "Especie"},
        {"Algodon", "Superficie cultivada (Ha)", "Técnico responsable"},
        {"Algodon", "Identificación de la parcela", "Explotación"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cultivo + (" " + c.dato).toStdString());
        frmMain* f = AbreEnMundoNuevo(c.cultivo);
        ASSERT_NE(f, nullptr);
        f->show();
        QApplication::setActiveWindow(f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        f->BotonToolbar("AbrirBD")->trigger();   // "Desbloquear"
        ASSERT_EQ(f->EstadoBD, 1);
        auto caja = [&](const QString& rotulo) -> QLineEdit* {
            for (int n = 1; n < int(f->lblDParc.size()); ++n)
                if (f->lblDParc[n] && f->lblDParc[n]->text().trimmed() == rotulo && !f->txtDParc[n]->isHidden())
                    return f->txtDParc[n];
            return nullptr;
        };
        QLineEdit* dato = caja(c.dato);
        QLineEdit* siguiente = caja(c.siguiente);
        ASSERT_NE(dato, nullptr);
        ASSERT_NE(siguiente, nullptr);
        ui::GuionUI guion;
        QTest::mouseClick(dato, Qt::LeftButton);
        ASSERT_TRUE(dato->hasFocus());
        QTest::keyClick(dato, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(siguiente->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::processEvents();
        EXPECT_TRUE(dato->hasFocus());
        f->OcultaListas();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        f->BotonToolbar("AbrirBD")->trigger();   // "Bloquear"
    }
}

// Delete in a typed datum asks before emptying it, wherever the caret stands: "No" leaves the
// datum as it was, on screen and stored (the key is not also taken as the box's own Delete,
// which took the character after the caret away: "abcd" became "bcd", 10,6 became 0,6); "Yes"
// empties it and the datum is stored empty. A text datum and the surface of two crops, each
// written, answered and stored through the keys and the edit lock a user has.
TEST_F(FichaParcela, SuprimirRespondidoNoDejaElDatoComoEstaba)
{
    const struct Caso {
        const char* cultivo;
        Parcela parcela;
        const char* rotulo;   // the datum's caption, or its beginning
        const char* texto;
    } casos[] = {
        {"Horticolas", ParcelasHorticolas().first(), "Observaciones", "abcd"},
        {"Horticolas", ParcelasHorticolas().first(), "Superficie cultivada (m²)", "10,6"},
        {"Remolacha", {"11", "020", "041-00090-01", 2024, {{"DATO1", "Los Llanos"}}}, "Superficie cultivada (Ha)", "10,6"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cultivo) + " " + c.rotulo);
        if (frmMain::Instancia()) delete frmMain::Instancia();
        NuevoEntorno();
        PreparaDatos(c.cultivo, {c.parcela});
        frmMain* f = Abre(mdlPerfilCultivo::NumeroCultivo(c.cultivo));
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->CodParcela, c.parcela.cod);
        int n = 0;
        for (int i = 1; i < int(f->lblDParc.size()) && n == 0; ++i)
            if (f->lblDParc[i]->text().trimmed() == QString::fromUtf8(c.rotulo)) n = i;
        ASSERT_GT(n, 0);
        ASSERT_GE(f->DatosParc[n].TipoEntradaParc, 1);
        ASSERT_LE(f->DatosParc[n].TipoEntradaParc, 3);
        const QString columna = "DATO" + QString::number(n);
        const QString texto = QString::fromUtf8(c.texto);
        QLineEdit* caja = f->txtDParc[n];
        f->show();
        QApplication::processEvents();
        // the datum's page, chosen by its tab
        QTabBar* paginas = f->TabStrip1;
        const int pagina = f->DatosParc[n].PaginaDatoParc - 1;
        QTest::mouseClick(paginas, Qt::LeftButton, {}, paginas->tabRect(pagina).center());
        ASSERT_EQ(paginas->currentIndex(), pagina);
        ASSERT_TRUE(caja->isVisible());
        // unlocked, written and stored by locking again
        f->mnuAbrirBD->trigger();
        ASSERT_EQ(f->EstadoBD, 1);
        QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(4, caja->height() / 2));
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caja, texto);
        ASSERT_EQ(caja->text(), texto);
        f->mnuCerrarBD->trigger();
        ASSERT_EQ(Columna(c.parcela.cod, c.parcela.anio, columna).toString(), texto);

        ui::GuionUI guion;
        // No, with the caret before the first character, and at the end: the datum stays
        guion.MsgBox("¿Borrar dato seleccionado?", ui::vbNo).MsgBox("¿Borrar dato seleccionado?", ui::vbNo);
        f->mnuAbrirBD->trigger();
        ASSERT_EQ(f->EstadoBD, 1);
        QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(4, caja->height() / 2));
        QTest::keyClick(caja, Qt::Key_Home);
        ASSERT_EQ(caja->cursorPosition(), 0);
        QTest::keyClick(caja, Qt::Key_Delete);
        EXPECT_EQ(caja->text(), texto);
        QTest::keyClick(caja, Qt::Key_End);
        QTest::keyClick(caja, Qt::Key_Delete);
        EXPECT_EQ(caja->text(), texto);
        f->mnuCerrarBD->trigger();
        EXPECT_EQ(Columna(c.parcela.cod, c.parcela.anio, columna).toString(), texto);
        EXPECT_EQ(caja->text(), texto);

        // Yes, with the caret at the start: the datum is emptied and stored empty
        guion.MsgBox("¿Borrar dato seleccionado?", ui::vbYes);
        f->mnuAbrirBD->trigger();
        QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(4, caja->height() / 2));
        QTest::keyClick(caja, Qt::Key_Home);
        QTest::keyClick(caja, Qt::Key_Delete);
        EXPECT_EQ(caja->text(), "");
        f->mnuCerrarBD->trigger();
        EXPECT_TRUE(Columna(c.parcela.cod, c.parcela.anio, columna).isNull());
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
}

// A free-text datum takes no quote, whichever way the text comes: typed, Ctrl+V or the box's own
// "Pegar"; locking the sheet stores what typing gives. On the shipped example.
TEST_F(FichaParcela, LasComillasNoLleganAlDatoTecleadasNiPegadas)
{
    ruta = CopiaEjemplo("Horticolas");
    ASSERT_FALSE(ruta.isEmpty());
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    int n = 0;
    for (int i = 1; i < int(f->lblDParc.size()) && n == 0; ++i)
        if (f->lblDParc[i]->text().trimmed() == "Observaciones") n = i;
    ASSERT_GT(n, 0);
    ASSERT_EQ(f->DatosParc[n].TipoEntradaParc, 1);
    const QString columna = "DATO" + QString::number(n);
    QLineEdit* caja = f->txtDParc[n];
    f->show();
    QApplication::processEvents();
    QTabBar* paginas = f->TabStrip1;
    const int pagina = f->DatosParc[n].PaginaDatoParc - 1;
    QTest::mouseClick(paginas, Qt::LeftButton, {}, paginas->tabRect(pagina).center());
    ASSERT_TRUE(caja->isVisible());
    for (const Via via : {Via::Tecleado, Via::CtrlV, Via::MenuPegar}) {
        SCOPED_TRACE(NombreVia(via));
        ui::GuionUI guion;
        f->mnuAbrirBD->trigger();
        ASSERT_EQ(f->EstadoBD, 1);
        QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(4, caja->height() / 2));
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        const QString texto = QString("it's \"big\" %1").arg(int(via));
        PonTexto(caja, texto, via);
        EXPECT_EQ(caja->text(), QString("its big %1").arg(int(via)));
        f->mnuCerrarBD->trigger();
        EXPECT_EQ(Columna(f->CodParcela, f->Anio, columna).toString(), QString("its big %1").arg(int(via)));
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
}

TEST_F(FichaParcela, ElAnioSePideConCuatroCifrasEntre1851Y2999)
{
    PreparaDatos("Horticolas", ParcelasHorticolas());
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    f->TabStrip1->setCurrentIndex(1);
    ui::GuionUI guion;
    guion.Espera("InputBox", "Teclear las 4 cifras del año y haga click en aceptar", "12")
        .MsgBox("Teclear las 4 cifras del año")
        .Espera("InputBox", "", "19a0")
        .MsgBox("Fecha no válida")
        .Espera("InputBox", "", "1850")
        .MsgBox("Año no válido")
        .Espera("InputBox", "", "3000")
        .MsgBox("Año no válido")
        .Espera("InputBox", "", "1851");
    f->txtDParc_Click(7);   // "Año de construcción del invernadero"
    EXPECT_EQ(f->txtDParc[7]->text(), "1851");
    guion.Espera("InputBox", "", "2999");
    f->txtDParc_Click(7);
    EXPECT_EQ(f->txtDParc[7]->text(), "2999");
    guion.Espera("InputBox", "", "");   // cancel keeps the value
    f->txtDParc_Click(7);
    EXPECT_EQ(f->txtDParc[7]->text(), "2999");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The year's warning opens over the main window, centred on it, though no window is active as
// the year box has just closed: never on its own at the corner or the middle of the screen.
TEST_F(FichaParcela, ElAvisoDelAnioSeAbreSobreLaVentana)
{
    PreparaDatos("Horticolas", ParcelasHorticolas());
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    f->TabStrip1->setCurrentIndex(1);
    ASSERT_EQ(f->lblDParc[7]->text().trimmed(), "Año de construcción del invernadero");
    for (const char* tecleado : {"20,19", "12,5abc0,8"}) {
        SCOPED_TRACE(tecleado);
        ui::GuionUI guion;
        guion.MuestraCajas()
            .Espera("InputBox", "Teclear las 4 cifras del año y haga click en aceptar", tecleado)
            .MsgBox("Teclear las 4 cifras del año")
            .Espera("InputBox", "", "");
        QApplication::setActiveWindow(nullptr);   // the year box has just closed
        f->txtDParc_Click(7);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        const ui::Mostrado* aviso = nullptr;
        for (const ui::Mostrado& m : guion.Mostrados())
            if (m.tipo == "MsgBox") aviso = &m;
        ASSERT_NE(aviso, nullptr);
        EXPECT_EQ(aviso->sobre, f);
        EXPECT_EQ(aviso->cortado, "");
        EXPECT_LE((aviso->geometria.center() - f->geometry().center()).manhattanLength(), 40);
    }
}

TEST_F(FichaParcela, LasFechasSeEligenEnElDialogoYBorrarNoCambiaNada)
{
    PreparaDatos("Horticolas", ParcelasHorticolas());
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    ui::GuionUI guion;
    bool borrar = false;
    guion.Ventana("frmIntroFecha", [&](QDialog& d) {
        auto& v = static_cast<frmIntroFecha&>(d);
        if (borrar) {
            v.cmdBorrar->click();
        } else {
            v.dtpFecha->setDate(QDate(2024, 3, 15));
            v.cmdAceptar->click();
        }
        return 1;
    });
    f->txtDParc_Click(34);   // "Fecha de trasplante prevista"
    EXPECT_EQ(f->txtDParc[34]->text(), "15/03/2024");
    borrar = true;
    f->txtDParc_Click(34);
    EXPECT_EQ(f->txtDParc[34]->text(), "15/03/2024");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// ---------------------------------------------------------------- choice lists

TEST_F(FichaParcela, LasListasSeLlenanPorTipoDeEntradaConSusLineasEspeciales)
{
    PreparaDatos("Horticolas", ParcelasHorticolas(),
                 {"DELETE FROM Z_DATOS_PAR WHERE CODDATO = 'P02' OR CODDATO = 'P08'",
                  "INSERT INTO Z_DATOS_PAR (CODDATO, DESCDATO) VALUES ('P02', 'Primavera')",
                  "INSERT INTO Z_DATOS_PAR (CODDATO, DESCDATO) VALUES ('P02', 'otoño')",
                  "INSERT INTO Z_DATOS_PAR (CODDATO, DESCDATO) VALUES ('P02', 'Ciclo largo')",
                  "DELETE FROM Z_DATOS_OPC WHERE TIPOOPC = 'RIEGO' AND CODDATO = 1",
                  "INSERT INTO Z_DATOS_OPC (TIPOOPC, CODDATO, DESCDATO) VALUES ('RIEGO', 1, 'Goteo')",
                  "INSERT INTO Z_DATOS_OPC (TIPOOPC, CODDATO, DESCDATO) VALUES ('RIEGO', 1, 'Aspersión')",
                  "DELETE FROM D_AGENDA WHERE TIPODATO = 22",
                  "INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1) VALUES ('OPI1', 22, 'Coexphal OPI')",
                  "DELETE FROM D_CUADERNOS",
                  "INSERT INTO D_CUADERNOS (CODIGO, ANIO) VALUES ('04/0001', 2024)",
                  "INSERT INTO D_CUADERNOS (CODIGO, ANIO) VALUES ('XX0002', 2024)",
                  "INSERT INTO D_CUADERNOS (CODIGO, ANIO) VALUES ('04/0003', 2023)"});
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    const QString sin = mdlLeeCombos::ItemSinDato, anade = mdlLeeCombos::ItemAnadirDato;
    const QString ref = mdlLeeCombos::ItemParcelaReferencia;
    const QString refSur = QString("Invernadero Sur").leftJustified(21, ' ') + "04-902-" + kSur;
    struct Caso {
        int dato, pagina;
        QStringList lineas;
        QString seleccionada;
    };
    const Caso casos[] = {
        {2, 1, {anade, sin, "Ciclo largo", "otoño", "Primavera"}, "Primavera"},   // 5, open list
        {55, 1, {sin, "No", "Si"}, sin},                                          // 10
        {12, 1, {anade, sin, "OPI1"}, anade},                                      // 12 operators, by code
        {17, 1, {anade, sin, "04/0001"}, anade},                                   // 9 notebooks
        {44, 3, {anade, sin, "Aspersión", "Goteo"}, anade},                        // 301 irrigation
        {54, 4, {sin, ref, refSur}, sin},                                          // 14 reference
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dato);
        f->TabStrip1->setCurrentIndex(c.pagina - 1);
        f->txtDParc_Click(c.dato);
        ASSERT_FALSE(f->lstPar->isHidden());
        EXPECT_EQ(Lineas(f->lstPar), c.lineas);
        ASSERT_NE(f->lstPar->currentItem(), nullptr);
        EXPECT_EQ(f->lstPar->currentItem()->text(), c.seleccionada);
        Tecla(f->lstPar, Qt::Key_Escape);
        EXPECT_TRUE(f->lstPar->isHidden());
    }

    // a list not marked open offers no line to extend it
    f->TabStrip1->setCurrentIndex(0);
    f->DatosParc[2].ListaAbiertaParc = false;
    f->txtDParc_Click(2);
    EXPECT_EQ(Lineas(f->lstPar), QStringList({sin, "Ciclo largo", "otoño", "Primavera"}));
    f->OcultaListas();
}

TEST_F(FichaParcela, LaListaSeAbreSobreElDatoOHaciaArribaAlFinalDelMarco)
{
    PreparaDatos("Horticolas", ParcelasHorticolas());
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    f->txtDParc_Click(2);   // row 2: opens downwards over the box
    const QRect caja2 = f->txtDParc[2]->geometry();
    EXPECT_EQ(f->lstPar->geometry().topLeft(), caja2.topLeft());
    EXPECT_EQ(f->lstPar->width(), caja2.width());
    f->OcultaListas();
    EXPECT_TRUE(f->lstPar->isHidden());
    f->txtDParc_Click(55);  // row 17: its bottom level with the box's bottom
    const QRect caja = f->txtDParc[55]->geometry();
    const QRect lista = f->lstPar->geometry();
    EXPECT_EQ(lista.bottom(), caja.bottom());
    EXPECT_LE(lista.bottom(), f->fraDatos[1]->height() - 1);
    f->OcultaListas();
}

// The operator datum holds the operator's code, as the example's parcels do and the notebook,
// the orders and the exchange read it: its list offers the codes, the parcel's own is the one
// chosen when the list opens, and choosing stores it.
TEST_F(FichaParcela, ElOperadorSeEligePorSuCodigoComoLoTienenLasParcelas)
{
    ruta = CopiaEjemplo("Horticolas");
    ASSERT_FALSE(ruta.isEmpty());
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(IrA(f, "04", "902", 2024, "012-00045-01-001", "Inv. Tomate Rama"));
    const QString codigo = "01/04-00470";
    ASSERT_EQ(f->txtDParc[12]->text(), codigo);
    f->mnuAbrirBD_Click();
    auto elige = [&](const QString& linea) {
        f->txtDParc_Click(12);
        ASSERT_FALSE(f->lstPar->isHidden());
        EXPECT_EQ(Lineas(f->lstPar), QStringList({mdlLeeCombos::ItemAnadirDato, mdlLeeCombos::ItemSinDato, codigo}));
        const auto hallados = f->lstPar->findItems(linea, Qt::MatchExactly);
        ASSERT_EQ(hallados.size(), 1);
        f->lstPar->setCurrentItem(hallados.first());
        f->lstPar_DblClick();
    };
    f->txtDParc_Click(12);
    ASSERT_NE(f->lstPar->currentItem(), nullptr);
    EXPECT_EQ(f->lstPar->currentItem()->text(), codigo);   // the parcel's own value is a line of the list
    f->OcultaListas();
    elige(mdlLeeCombos::ItemSinDato);
    EXPECT_EQ(f->txtDParc[12]->text(), " ");
    elige(codigo);
    EXPECT_EQ(f->txtDParc[12]->text(), codigo);
    f->mnuCerrarBD_Click();
    EXPECT_EQ(Columna("012-00045-01-001", 2024, "DATO12").toString(), codigo);
}

TEST_F(FichaParcela, ElegirUnaLineaEscribeElDatoYSinDatoLoVacia)
{
    PreparaDatos("Horticolas", ParcelasHorticolas());
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    auto elige = [&](int dato, const QString& linea) {
        f->txtDParc_Click(dato);
        const auto hallados = f->lstPar->findItems(linea, Qt::MatchExactly);
        ASSERT_EQ(hallados.size(), 1) << linea.toStdString();
        f->lstPar->setCurrentItem(hallados.first());
        f->lstPar_DblClick();
        EXPECT_TRUE(f->lstPar->isHidden());
    };
    elige(55, "Si");
    EXPECT_EQ(f->txtDParc[55]->text(), "Si");
    elige(2, mdlLeeCombos::ItemSinDato);
    EXPECT_EQ(f->txtDParc[2]->text(), " ");
    // Enter in the list takes the line and moves on to the next datum
    f->txtDParc_Click(55);
    f->lstPar->setCurrentItem(f->lstPar->findItems("No", Qt::MatchExactly).first());
    Tecla(f->lstPar, Qt::Key_Return, "\r");
    EXPECT_EQ(f->txtDParc[55]->text(), "No");
    EXPECT_EQ(f->DatoActual, 62);
    f->mnuCerrarBD_Click();
    EXPECT_TRUE(Columna(kNorte, 2024, "DATO2").isNull());
    EXPECT_EQ(Columna(kNorte, 2024, "DATO55").toString(), "No");
}

TEST_F(FichaParcela, EstacionesSinFilasAvisanYConFilasSeListan)
{
    PreparaDatos("Horticolas", ParcelasHorticolas(), {"DELETE FROM ESTACIONES"});
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    f->TabStrip1->setCurrentIndex(1);
    ui::GuionUI guion;
    guion.MsgBox("No hay estaciones climáticas registradas");
    f->txtDParc_Click(14);
    EXPECT_TRUE(f->lstPar->isHidden());
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();

    f->BDDatos.Ejecutar("INSERT INTO ESTACIONES (CodProvincia, CodEstac, DesEstac) VALUES ('04', 'AL01', 'La Mojonera')");
    f->txtDParc_Click(14);
    ASSERT_FALSE(f->lstPar->isHidden());
    EXPECT_EQ(Lineas(f->lstPar), QStringList({mdlLeeCombos::ItemSinDato, "La Mojonera"}));
    f->OcultaListas();
}

TEST_F(FichaParcela, ElCuadernoElegidoCopiaSusDatosALaFicha)
{
    PreparaDatos("Horticolas", ParcelasHorticolas(),
                 {"DELETE FROM D_CUADERNOS",
                  "INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO3, DATO7) VALUES ('04/0001', 2024, 'Finca Los Llanos', Null)"});
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    f->txtDParc[9]->setText("Técnico anterior");
    f->txtDParc_Click(17);
    f->lstPar->setCurrentItem(f->lstPar->findItems("04/0001", Qt::MatchExactly).first());
    f->lstPar_DblClick();
    EXPECT_EQ(f->txtDParc[17]->text(), "04/0001");
    EXPECT_EQ(f->txtDParc[13]->text(), "Finca Los Llanos");   // notebook datum 3 feeds P13
    EXPECT_EQ(f->txtDParc[9]->text(), "Técnico anterior");    // Null in the notebook: kept
}

TEST_F(FichaParcela, LaParcelaDeReferenciaSeAsociaALaUHC)
{
    PreparaDatos("Horticolas", ParcelasHorticolas());
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    f->TabStrip1->setCurrentIndex(3);
    const QString refSur = QString("Invernadero Sur").leftJustified(21, ' ') + "04-902-" + kSur;
    ui::GuionUI guion;
    guion.MsgBox("Asociar a " + refSur + " el resto de parcelas de la UHC: UHC-1", ui::vbYes);
    f->txtDParc_Click(54);
    f->lstPar->setCurrentItem(f->lstPar->findItems(refSur, Qt::MatchExactly).first());
    f->lstPar_DblClick();
    EXPECT_EQ(Columna("014-00001-01-001", 2024, "DATO54").toString(), refSur);
    EXPECT_EQ(Columna(kSur, 2024, "DATO54").toString(), mdlLeeCombos::ItemParcelaReferencia);
    EXPECT_TRUE(Columna("015-00001-01-001", 2024, "DATO54").isNull());   // another UHC
    EXPECT_EQ(f->CodParcela, kNorte);
    EXPECT_EQ(f->txtDParc[54]->text(), refSur);

    // marking the parcel itself as the reference asks nothing
    f->mnuAbrirBD_Click();
    f->TabStrip1->setCurrentIndex(3);
    f->txtDParc_Click(54);
    f->lstPar->setCurrentItem(f->lstPar->findItems(mdlLeeCombos::ItemParcelaReferencia, Qt::MatchExactly).first());
    f->lstPar_DblClick();
    EXPECT_EQ(f->txtDParc[54]->text(), mdlLeeCombos::ItemParcelaReferencia);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

TEST_F(FichaParcela, AmpliarUnaListaPideLaContraseniaDeListas)
{
    PreparaDatos("Horticolas", ParcelasHorticolas(), {"UPDATE 0VERSION SET CLAVE2 = 'listas'"});
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    ui::GuionUI guion;
    int pedida = 0;
    QString respuesta = "otra";
    guion.Ventana("frmClave", [&](QDialog& d) {
        ++pedida;
        auto& c = static_cast<frmClave&>(d);
        c.txtCodigo[0]->setText(respuesta);
        c.cmdAceptar->click();
        return 1;
    });
    int editor = 0;
    QString listaEditada;
    guion.Ventana("frmOpenList", [&](QDialog& d) {
        ++editor;
        listaEditada = static_cast<frmOpenList&>(d).cmbDatParcela->currentText();
        return 0;
    });
    guion.AceptaMensajes();
    f->txtDParc_Click(2);
    f->lstPar->setCurrentItem(f->lstPar->findItems(mdlLeeCombos::ItemAnadirDato, Qt::MatchExactly).first());
    f->lstPar_DblClick();
    EXPECT_EQ(pedida, 1);
    EXPECT_FALSE(f->lstPar->isHidden());   // refused: nothing happens
    respuesta = "listas";
    f->lstPar_DblClick();
    EXPECT_EQ(pedida, 2);
    EXPECT_TRUE(gClave2Dada);
    EXPECT_TRUE(f->lstPar->isHidden());
    EXPECT_EQ(f->txtDParc[2]->text(), "Primavera");   // the datum is not changed
    // the list editor opens on the parcel list of the datum
    EXPECT_EQ(editor, 1);
    EXPECT_EQ(listaEditada, "Ciclo de cultivo");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

TEST_F(FichaParcela, LaComarcaSeRellenaDelMunicipio)
{
    PreparaDatos("Horticolas", ParcelasHorticolas());
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    const QString codComarca = mdlFunciones::LeeDato(gBDComun(), "B_TERMINOS", "CODPROVINCIA", "04", "CODTERMINO",
                                                     "902", 0, "CODCOMARCAPAC");
    const QString esperada = mdlFunciones::LeeDato(gBDComun(), "B_COMARCAS", "CODPROVINCIA", "04", "CODCOMARCAPAC",
                                                   codComarca, 0, "DESCCOMARCA");
    ASSERT_FALSE(esperada.isEmpty());
    f->txtDParc_Click(5);
    EXPECT_EQ(f->txtDParc[5]->text(), esperada);
}

// ---------------------------------------------------------------- edit lock

TEST_F(FichaParcela, BloqueadaNoSeEditaNingunDato)
{
    PreparaDatos("Horticolas", ParcelasHorticolas());
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->EstadoBD, -1);
    for (int n = 1; n <= f->NumDatos[1]; ++n) EXPECT_FALSE(f->txtDParc[n]->isEnabled()) << n;
    Pulsa(f->txtDParc[2]);
    EXPECT_TRUE(f->lstPar->isHidden());
    Teclea(f->txtDParc[19], "zz");
    EXPECT_EQ(f->txtDParc[19]->text(), "Riego por goteo");

    f->mnuAbrirBD_Click();
    for (int n = 1; n <= f->NumDatos[1]; ++n) EXPECT_TRUE(f->txtDParc[n]->isEnabled()) << n;
    EXPECT_TRUE(f->txtDParc[5]->isReadOnly());   // the district stays read-only
    Pulsa(f->txtDParc[2]);
    EXPECT_FALSE(f->lstPar->isHidden());
    Pulsa(f->lblDParc[3]);   // a click on a caption closes the list
    EXPECT_TRUE(f->lstPar->isHidden());
    Pulsa(f->txtDParc[2]);
    ASSERT_FALSE(f->lstPar->isHidden());
    // locking closes the list and saves
    f->mnuCerrarBD_Click();
    EXPECT_TRUE(f->lstPar->isHidden());
    EXPECT_FALSE(f->txtDParc[2]->isEnabled());
}

// ---------------------------------------------------------------- dialogs of the sheet

// The wooded-pasture breakdowns open the percentage dialog on the datum (and, for the kinds of
// regeneration, on the pair of data); an acceptance writes the trimmed texts, a cancel nothing.
TEST_F(FichaParcela, LosPorcentajesSeEntranEnSuDialogo)
{
    const QString kDehesa = "017-00009-01";
    PreparaDatos("Dehesa", {{"21", "007", kDehesa, 2024,
                             {{"DATO1", "Cerca del Pozo"}, {"DATO30", "5% Menores; 20% Jóvenes; 30% Maduros; 45% Viejos"},
                              {"DATO31", "5% Mata baja; 10% Mata alta"},
                              {"DATO32", "2% Arbustedo; 30% Vardascal bajo; 35% Vard. alto"}}}});
    frmMain* f = Abre(14);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->CodParcela, kDehesa);
    ASSERT_GT(int(f->txtDParc.size()), 33);
    f->mnuAbrirBD_Click();
    struct Caso {
        const char* nombre;
        int dato, tipo;
        QStringList vistos, nuevos;   // nuevos empty: cancel
        QStringList cajas;            // boxes 30 to 33 afterwards
    };
    const QString edad = "5% Menores; 20% Jóvenes; 30% Maduros; 45% Viejos";
    const QString regen1 = "5% Mata baja; 10% Mata alta", regen2 = "2% Arbustedo; 30% Vardascal bajo; 35% Vard. alto";
    const Caso casos[] = {
        {"edad cancelada", 30, 17, {"5", "20", "30", "45"}, {}, {edad, regen1, regen2, ""}},
        {"edad", 30, 17, {"5", "20", "30", "45"}, {"10", "20", "30", "40"},
         {"10% Menores; 20% Jóvenes; 30% Maduros; 40% Viejos", regen1, regen2, ""}},
        {"regeneración desde el primero", 31, 18, {"5", "10", "2", "30", "35"}, {"1", "2", "3", "4", "90"},
         {"10% Menores; 20% Jóvenes; 30% Maduros; 40% Viejos", "1% Mata baja;  2% Mata alta",
          "3% Arbustedo;  4% Vardascal bajo; 90% Vard. alto", ""}},
        {"regeneración desde el segundo", 32, 19, {"1", "2", "3", "4", "90"}, {"20", "20", "20", "20", "20"},
         {"10% Menores; 20% Jóvenes; 30% Maduros; 40% Viejos", "20% Mata baja; 20% Mata alta",
          "20% Arbustedo; 20% Vardascal bajo; 20% Vard. alto", ""}},
        {"pasto", 33, 20, {"0", "0"}, {"60", "40"},
         {"10% Menores; 20% Jóvenes; 30% Maduros; 40% Viejos", "20% Mata baja; 20% Mata alta",
          "20% Arbustedo; 20% Vardascal bajo; 20% Vard. alto", "60% Gramineas; 40% Leguminosas"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        f->DatosParc[c.dato].TipoEntradaParc = c.tipo;
        ui::GuionUI guion;
        QStringList vistos;
        guion.Ventana("frmIntroPorcent", [&](QDialog& d) {
            auto& v = static_cast<frmIntroPorcent&>(d);
            for (size_t i = 1; i < v.txtValor.size(); ++i) vistos << v.txtValor[i]->text();
            for (int i = 0; i < c.nuevos.size() && size_t(i + 1) < v.txtValor.size(); ++i)
                v.txtValor[size_t(i + 1)]->setText(c.nuevos[i]);
            if (c.nuevos.isEmpty())
                v.cmdCancelar->click();
            else
                v.cmdAceptar->click();
            return d.result();
        });
        f->txtDParc_Click(c.dato);
        EXPECT_EQ(vistos, c.vistos);
        QStringList cajas;
        for (int n = 30; n <= 33; ++n) cajas << f->txtDParc[n]->text();
        EXPECT_EQ(cajas, c.cajas);
        EXPECT_TRUE(f->lstPar->isHidden());
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    // the boxes reach the parcel row when the sheet is saved
    f->mnuCerrarBD_Click();
    EXPECT_EQ(Columna(kDehesa, 2024, "DATO33").toString(), "60% Gramineas; 40% Leguminosas");
}

// The percentage boxes of the sheet's dialogs read a pasted value as their keys read a typed
// one: a value the keys could not give (a sign, decimals in a whole percentage) is put to the
// user on accepting, naming the datum, and the dialog stays open; cancelled, the datum keeps its
// text. Breakdowns of the wooded pasture, and the varieties of sugar beet.
TEST_F(FichaParcela, LoPegadoEnLosDialogosDePorcentajesSeLeeComoLoTecleado)
{
    const QString edad = "5% Menores; 20% Jóvenes; 30% Maduros; 45% Viejos";
    PreparaDatos("Dehesa", {{"21", "007", "017-00009-01", 2024, {{"DATO1", "Cerca del Pozo"}, {"DATO30", edad}}}});
    frmMain* f = Abre(14);
    ASSERT_NE(f, nullptr);
    ASSERT_GT(int(f->txtDParc.size()), 33);
    f->mnuAbrirBD_Click();
    f->DatosParc[30].TipoEntradaParc = 17;
    for (const QString pegado : {"-3", "2,"}) {
        SCOPED_TRACE(pegado.toStdString());
        ui::GuionUI guion;
        guion.MsgBox("El valor «" + pegado + "» del dato «% Pies Menores (diametro < 10 cm)» no se puede guardar tal cual");
        bool aceptada = true;
        guion.Ventana("frmIntroPorcent", [&](QDialog& d) {
            auto& v = static_cast<frmIntroPorcent&>(d);
            v.txtValor[1]->selectAll();
            v.txtValor[1]->insert(pegado);
            v.cmdAceptar->click();
            aceptada = d.result() == QDialog::Accepted;
            if (!aceptada) v.cmdCancelar->click();
            return d.result();
        });
        f->txtDParc_Click(30);
        EXPECT_FALSE(aceptada);
        EXPECT_EQ(f->txtDParc[30]->text(), edad);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(guion.PasosPendientes(), 0);
    }
    f->mnuCerrarBD_Click();
    delete frmMain::Instancia();

    const QString kLlanos = "041-00090-01";
    PreparaDatos("Remolacha", {{"11", "020", kLlanos, 2024, {{"DATO1", "Los Llanos"}, {"DATO32", "Sandra"}}}});
    f = Abre(8);
    ASSERT_NE(f, nullptr);
    ASSERT_GT(int(f->txtDParc.size()), 60);
    f->mnuAbrirBD_Click();
    f->DatosParc[57].TipoEntradaParc = 16;
    f->txtDParc[32]->setText("Sandra");
    f->txtDParc[57]->clear();
    ui::GuionUI guion;
    guion.MsgBox("El valor «7,5» del dato «% Variedad principal» no se puede guardar tal cual");
    bool aceptada = true;
    guion.Ventana("frmIVarRemol", [&](QDialog& d) {
        auto& v = static_cast<frmIVarRemol&>(d);
        v.txtDVar[2]->clear();
        v.txtDVar[2]->insert("7,5");
        v.cmdAceptar->click();
        aceptada = d.result() == QDialog::Accepted;
        if (!aceptada) v.cmdCancelar->click();
        return d.result();
    });
    f->txtDParc_Click(57);
    EXPECT_FALSE(aceptada);
    EXPECT_EQ(f->txtDParc[57]->text(), "");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(guion.PasosPendientes(), 0);
}

// The sugar-beet varieties: from the parcel sheet only once the main variety is there; the
// dialog edits data 32 and 57 to 60, and the sheet is saved whether it was accepted or not.
TEST_F(FichaParcela, LasVariedadesDeRemolachaSeEntranEnSuDialogo)
{
    const QString kLlanos = "041-00090-01";
    PreparaDatos("Remolacha", {{"11", "020", kLlanos, 2024, {{"DATO1", "Los Llanos"}}}},
                 {"DELETE FROM Z_DATOS_OPC WHERE TIPOOPC = 'SIEMBRA' AND CODDATO = 2",
                  "INSERT INTO Z_DATOS_OPC (TIPOOPC, CODDATO, DESCDATO) VALUES ('SIEMBRA', 2, 'Sandra')",
                  "INSERT INTO Z_DATOS_OPC (TIPOOPC, CODDATO, DESCDATO) VALUES ('SIEMBRA', 2, 'Bolero')"});
    frmMain* f = Abre(8);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->CodParcela, kLlanos);
    ASSERT_GT(int(f->txtDParc.size()), 60);
    f->mnuAbrirBD_Click();
    f->DatosParc[57].TipoEntradaParc = 16;
    for (int n : {32, 57, 58, 59, 60}) f->txtDParc[n]->clear();

    // no main variety yet: a message and no dialog
    {
        ui::GuionUI guion;
        guion.MsgBox("Debe introducir primero la variedad principal a través de la operación Siembra");
        f->txtDParc_Click(57);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    struct Caso {
        const char* nombre;
        bool acepta;
        QStringList cajas;   // 32, 57, 58, 59, 60 afterwards
    };
    const Caso casos[] = {
        {"cancelado", false, {"Sandra", "", "", "", ""}},
        {"aceptado", true, {"Sandra", "70", "Bolero", "30", ""}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        f->txtDParc[32]->setText("Sandra");
        ui::GuionUI guion;
        QString modo1;
        guion.Ventana("frmIVarRemol", [&](QDialog& d) {
            auto& v = static_cast<frmIVarRemol&>(d);
            modo1 = v.txtDVar[1]->text();
            if (!c.acepta) {
                v.cmdCancelar->click();
                return d.result();
            }
            return VarSecundariaBolero(v);
        });
        f->txtDParc_Click(57);
        EXPECT_EQ(modo1, "Sandra");
        QStringList cajas;
        for (int n : {32, 57, 58, 59, 60}) cajas << f->txtDParc[n]->text();
        EXPECT_EQ(cajas, c.cajas);
        // saved at once into the parcel row
        EXPECT_EQ(Columna(kLlanos, 2024, "DATO32").toString(), "Sandra");
        EXPECT_EQ(Columna(kLlanos, 2024, "DATO58").toString(), c.acepta ? "Bolero" : "");
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }

    // from a variety datum of an operation the main variety can be changed too, and it goes
    // into the operation's datum as well
    f->tbsDatos->Selecciona(4);
    if (f->TipoFicha[2].isEmpty() || f->txtDOpc.size() < 2) GTEST_SKIP() << "the parcel has no operation";
    if (f->EstadoBD != 1) f->mnuAbrirBD_Click();
    f->TipoEntradaOpc[1] = 5;
    f->lblDOpc[1]->setText(" Variedad sembrada");
    ui::GuionUI guion;
    guion.Ventana("frmIVarRemol", [&](QDialog& d) {
        auto& v = static_cast<frmIVarRemol&>(d);
        v.txtDVar_Click(1);
        auto items = v.lstVar[1]->findItems("Bolero", Qt::MatchExactly);
        if (items.size() == 1) {
            v.lstVar[1]->setCurrentItem(items[0]);
            v.lstVar_DblClick(1);
        }
        v.txtDVar[3]->clear();
        v.txtDVar[4]->clear();
        v.txtDVar[2]->setText("100");
        v.cmdAceptar->click();
        return d.result();
    });
    f->txtDOpc_Click(1);
    EXPECT_EQ(f->txtDOpc[1]->text(), "Bolero");
    EXPECT_EQ(f->txtDParc[32]->text(), "Bolero");
    EXPECT_EQ(f->txtDParc[57]->text(), "100");
    EXPECT_TRUE(f->lstOpc->isHidden());
    EXPECT_EQ(Columna(kLlanos, 2024, "DATO32").toString(), "Bolero");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The number of the sheet datum whose caption is 'texto' (0 when none).
int DatoDeEtiqueta(frmMain* f, const QString& texto)
{
    for (int n = 1; n < int(f->lblDParc.size()); ++n)
        if (f->lblDParc[n] && f->lblDParc[n]->text().trimmed() == texto) return n;
    return 0;
}

// On the shipped sugar-beet sheet the varieties dialog opens from its own data, shows the
// stored texts whole, and what it writes leaves the contract data as they were.
TEST_F(FichaParcela, LasVariedadesDeRemolachaNoPisanElContrato)
{
    const QString kLlanos = "041-00090-01";
    PreparaDatos("Remolacha", {{"11", "020", kLlanos, 2024, {{"DATO1", "Los Llanos"}, {"DATO32", "Brahms"},
                                                             {"DATO57", "66,5"}}}},
                 {"INSERT INTO Z_DATOS_OPC (TIPOOPC, CODDATO, DESCDATO) VALUES ('SIEMBRA', 2, 'Bolero')"});
    frmMain* f = Abre(8);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->CodParcela, kLlanos);
    const QList<QPair<QString, QString>> contrato = {{"Fecha de contratación", "15/09/2024"},
                                                     {"Nº de contrato con la azucarera", "AZ-2024-0117"},
                                                     {"Toneladas contratadas", "1100"},
                                                     {"Centro de recepción", "Báscula de campo"}};
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    QList<int> datosContrato;
    for (const auto& c : contrato) {
        const int n = DatoDeEtiqueta(f, c.first);
        ASSERT_GT(n, 0) << c.first.toStdString();
        datosContrato << n;
        f->txtDParc[n]->setText(c.second);
    }
    for (int n : {57, 58, 59, 60}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(f->DatosParc[n].TipoEntradaParc, 16);
        ui::GuionUI guion;
        QString visto;
        guion.Ventana("frmIVarRemol", [&](QDialog& d) {
            auto& v = static_cast<frmIVarRemol&>(d);
            visto = v.txtDVar[2]->text();
            v.cmdCancelar->click();
            return d.result();
        });
        f->txtDParc_Click(n);
        EXPECT_EQ(visto, "66,5");
        EXPECT_EQ(guion.PasosPendientes(), 0);
    }
    ui::GuionUI guion;
    guion.Ventana("frmIVarRemol", [&](QDialog& d) {
        auto& v = static_cast<frmIVarRemol&>(d);
        return VarSecundariaBolero(v);
    });
    f->txtDParc_Click(32);
    EXPECT_EQ(guion.PasosPendientes(), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    QStringList variedades;
    for (const char* c : {"DATO32", "DATO57", "DATO58", "DATO59"}) variedades << Columna(kLlanos, 2024, c).toString();
    EXPECT_EQ(variedades, (QStringList{"Brahms", "70", "Bolero", "30"}));
    for (int i = 0; i < contrato.size(); ++i) {
        EXPECT_EQ(f->txtDParc[datosContrato[i]]->text(), contrato[i].second);
        EXPECT_EQ(Columna(kLlanos, 2024, "DATO" + QString::number(datosContrato[i])).toString(), contrato[i].second);
    }
}

// On the shipped wooded-pasture sheet the regeneration breakdown fills its own pair of data and
// leaves the irrigation data (the ones new irrigation records copy) as they were.
TEST_F(FichaParcela, LaRegeneracionDeLaDehesaNoPisaElRiego)
{
    const QString kDehesa = "017-00009-01";
    PreparaDatos("Dehesa", {{"21", "007", kDehesa, 2024,
                             {{"DATO1", "Cerca del Pozo"}, {"DATO31", "Goteo"}, {"DATO32", "Pozo"}}}});
    frmMain* f = Abre(14);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->CodParcela, kDehesa);
    ASSERT_EQ(gDatoRiego1, "DATO31");
    ASSERT_EQ(gDatoRiego2, "DATO32");
    int n = 0;
    for (int i = 1; i < int(f->DatosParc.size()); ++i)
        if (f->DatosParc[i].TipoEntradaParc == 18) n = i;
    ASSERT_GT(n, 0);
    f->mnuAbrirBD_Click();
    for (int dato : {n, n + 1}) {
        SCOPED_TRACE(dato);
        ui::GuionUI guion;
        guion.Ventana("frmIntroPorcent", [&](QDialog& d) {
            auto& v = static_cast<frmIntroPorcent&>(d);
            const QStringList valores = {"5", "10", "20", "15", "0"};
            for (int i = 0; i < valores.size() && size_t(i + 1) < v.txtValor.size(); ++i)
                v.txtValor[size_t(i + 1)]->setText(valores[i]);
            v.cmdAceptar->click();
            return d.result();
        });
        f->txtDParc_Click(dato);
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_EQ(f->txtDParc[n]->text(), "5% Mata baja; 10% Mata alta");
        EXPECT_EQ(f->txtDParc[n + 1]->text(), "20% Arbustedo; 15% Vardascal bajo;  0% Vard. alto");
        EXPECT_EQ(f->txtDParc[31]->text(), "Goteo");
        EXPECT_EQ(f->txtDParc[32]->text(), "Pozo");
    }
    f->mnuCerrarBD_Click();
    EXPECT_EQ(Columna(kDehesa, 2024, "DATO31").toString(), "Goteo");
    EXPECT_EQ(Columna(kDehesa, 2024, "DATO32").toString(), "Pozo");
    EXPECT_EQ(Columna(kDehesa, 2024, "DATO" + QString::number(n)).toString(), "5% Mata baja; 10% Mata alta");
}
}  // namespace

// ---------------------------------------------------------------- alert-network code

// The network datum opens the code dialog: the fixed part is the province and the crop's
// network code (by crop, by species, or from the crop's own table), four digits are typed.
TEST_F(FichaParcela, ElCodigoDeLaRedDeAlertaSeComponeEnSuDialogo)
{
    struct Caso {
        int numCultivo;
        QString cultivo, prov, term;
        int datoEspecie, datoVESO;
        QString especie, fijo;
    };
    const Caso casos[] = {
        {10, "Horticolas", "04", "902", 39, 62, "Pimiento", "0416"},
        {0, "Algodon", "41", "053", 0, 38, "", "4114"},
        {2, "Olivo", "04", "902", 0, 51, "", "0405"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cultivo.toStdString());
        QList<QPair<QString, QString>> datos = {{"DATO1", "Parcela red"}};
        if (c.datoEspecie > 0) datos.append({"DATO" + QString::number(c.datoEspecie), c.especie});
        PreparaDatos(c.cultivo, {{c.prov, c.term, "001-00001-01-001", 2024, datos}});
        frmMain* f = Abre(c.numCultivo);
        ASSERT_NE(f, nullptr);
        f->mnuAbrirBD_Click();
        QLineEdit* caja = f->txtDParc[c.datoVESO];
        ASSERT_EQ(caja->text(), "");

        ui::GuionUI guion;
        QString fijo, modoInicial;
        // empty datum: opens on "new station"; the code option shows the fixed part, three
        // digits are refused, a letter is refused and said, four are taken; the window shows whole
        guion.Ventana("frmExpVESOc", [&](QDialog& d) {
            auto& v = static_cast<frmExpVESOc&>(d);
            EXPECT_EQ(AbreYRevisa(&v).join("\n").toStdString(), "");
            modoInicial = v.optModo[0]->isChecked() ? "alta" : "codigo";
            v.optModo[1]->click();
            fijo = v.lblCod1->text();
            EXPECT_EQ(FallosDisposicion(&v).join("\n").toStdString(), "");
            {
                ui::GuionUI letra;
                letra.Nota("El dato «Código VESO» admite sólo números enteros: la letra «a» no se ha escrito.");
                Teclea(v.txtCod2, "1a23");
                EXPECT_TRUE(letra.Errores().isEmpty()) << letra.Errores().join("\n").toStdString();
            }
            v.cmdAceptar->click();
            Teclea(v.txtCod2, "4");
            v.cmdAceptar->click();
            return v.result();
        });
        guion.MsgBox("El código VESO debe tener 8 dígitos. ");
        f->txtDParc_Click(c.datoVESO);
        EXPECT_EQ(modoInicial, "alta");
        EXPECT_EQ(fijo, c.fijo);
        EXPECT_EQ(caja->text(), c.fijo + "1234");

        // a datum with a code opens on the code option with nothing typed; "new station" gives 0
        QString tecleado = "?";
        guion.Ventana("frmExpVESOc", [&](QDialog& d) {
            auto& v = static_cast<frmExpVESOc&>(d);
            modoInicial = v.optModo[1]->isChecked() ? "codigo" : "alta";
            tecleado = v.txtCod2->text();
            v.optModo[0]->click();
            v.cmdAceptar->click();
            return v.result();
        });
        f->txtDParc_Click(c.datoVESO);
        EXPECT_EQ(modoInicial, "codigo");
        EXPECT_EQ(tecleado, "");
        EXPECT_EQ(caja->text(), "0");

        // the close box after a use: no code, the datum keeps its text
        guion.Ventana("frmExpVESOc", [&](QDialog& d) {
            d.reject();
            return 0;
        });
        f->txtDParc_Click(c.datoVESO);
        EXPECT_EQ(caja->text(), "0");
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        delete frmMain::Instancia();
    }
}

// The typed part of the network code is read by its description: a pasted text its keys could
// not give is put to the user on accepting, naming the code, the dialog stays open and the
// datum keeps its text; four pasted digits are taken.
TEST_F(FichaParcela, LoPegadoEnElCodigoDeLaRedSeLeeComoLoTecleado)
{
    struct Caso {
        QString pegado;
        bool legible;
    } casos[] = {{"1a23", false}, {"12,5", false}, {"-123", false}, {"0457", true}};
    PreparaDatos("Olivo", {{"04", "902", "001-00001-01-001", 2024, {{"DATO1", "Parcela red"}}}});
    frmMain* f = Abre(2);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    QLineEdit* caja = f->txtDParc[51];
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pegado.toStdString());
        ui::GuionUI guion;
        if (!c.legible)
            guion.MsgBox("El valor «" + c.pegado + "» del dato «Código VESO» no se puede guardar tal cual");
        bool aceptado = false;
        guion.Ventana("frmExpVESOc", [&](QDialog& d) {
            auto& v = static_cast<frmExpVESOc&>(d);
            v.optModo[1]->click();
            v.txtCod2->selectAll();
            v.txtCod2->insert(c.pegado);
            v.cmdAceptar->click();
            aceptado = v.result() == QDialog::Accepted;
            if (!aceptado) d.reject();
            return v.result();
        });
        const QString antes = caja->text();
        f->txtDParc_Click(51);
        EXPECT_EQ(aceptado, c.legible);
        EXPECT_EQ(caja->text(), c.legible ? "0405" + c.pegado : antes);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(guion.PasosPendientes(), 0);
    }
    delete frmMain::Instancia();
}

// Without a network code for the crop no dialog opens and the datum keeps its text.
TEST_F(FichaParcela, SinCodigoDeCultivoDeLaRedNoSeAbreElDialogo)
{
    struct Caso {
        int numCultivo;
        QString cultivo;
        int datoVESO;
        QString mensaje;
    };
    const Caso casos[] = {
        {10, "Horticolas", 62, "Debe rellenar el dato 'Especie' para esta parcela"},
        {2, "Olivo", 51, "Error al leer el código de cultivo VESO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cultivo.toStdString());
        PreparaDatos(c.cultivo, {{"04", "902", "001-00001-01-001", 2024, {{"DATO1", "Parcela red"}}}});
        CambiaDefiniciones(c.cultivo, {"DELETE FROM VESO_F1"});
        frmMain* f = Abre(c.numCultivo);
        ASSERT_NE(f, nullptr);
        f->mnuAbrirBD_Click();
        f->txtDParc[c.datoVESO]->setText("04051111");
        ui::GuionUI guion;
        guion.MsgBox(c.mensaje);
        f->txtDParc_Click(c.datoVESO);
        EXPECT_EQ(f->txtDParc[c.datoVESO]->text(), "04051111");
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        delete frmMain::Instancia();
    }
}
