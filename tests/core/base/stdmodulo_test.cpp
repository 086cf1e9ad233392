#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QMouseEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QThread>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/ValorTecleado.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "SeparadorDecimal.h"

using namespace mdlStdModulo;

TEST(StdModulo, Redondea)
{
    struct { float v; int dec; int escala; float esperado; } casos[] = {
        {1.25f, 1, 0, 1.3f},   {2.7f, 0, 0, 2.0f},    {2.5f, 0, 0, 2.0f},   {0.25f, 1, 0, 0.3f},
        {-0.25f, 1, 0, -0.2f}, {1234, 0, 100, 1200},  {1.15f, 1, 0, 1.2f},  {3.14159f, 2, 0, 3.14f},
        {-2.5f, 0, 0, -3.0f},  {2.675f, 2, 0, 2.68f}, {1250, 1, 1000, 1300}, {0.0f, 2, 0, 0.0f},
    };
    for (auto c : casos)
        EXPECT_FLOAT_EQ(Redondea(c.v, c.dec, c.escala), c.esperado) << c.v << " dec " << c.dec << " escala " << c.escala;
}

TEST(StdModulo, ValorNumerico)
{
    struct { const char* texto; float esperado; } casos[] = {
        {"3,5 kg", 3.5f}, {"3.5", 3.5f}, {" 12 ", 12.0f}, {"abc", -1.0f}, {"-5", -1.0f}, {"", -1.0f},
        {"7,25,3", 7.25f}, {"0,5", 0.5f}, {"12abc", 12.0f}, {",5", -1.0f},
    };
    for (auto c : casos) EXPECT_FLOAT_EQ(ValorNumerico(QString::fromUtf8(c.texto), -1.0f), c.esperado) << c.texto;
}

TEST(StdModulo, PrimerNoDigito)
{
    EXPECT_EQ(PrimerNoDigito("3,3"), ",");
    EXPECT_EQ(PrimerNoDigito("3.3"), ".");
    EXPECT_EQ(PrimerNoDigito("123"), "");
    EXPECT_EQ(PrimerNoDigito(""), "");
}

TEST(StdModulo, FiltrosDeTeclaConComaDecimal)
{
    Separador coma(",");
    struct { const char* texto; int tecla; bool negativos; bool decimal; int resultado; } casos[] = {
        {"12", ',', false, true, ','},   {"12,", ',', false, true, 0},   {"12", '.', false, true, ','},
        {"1,2", '.', false, true, 0},    {"12", '5', false, true, '5'},  {"", '-', true, true, '-'},
        {"12", '-', true, true, 0},      {"", '-', false, true, 0},      {"12", 'a', false, true, 0},
        {"12", 8, false, true, 8},       {"12", 13, false, true, 13},    {"12", 27, false, true, 27},
        {"12", ',', false, false, 0},    {"12", '.', false, false, 0},   {"12", '7', false, false, '7'},
        {"12", '-', true, false, 0},     {"", '-', true, false, '-'},    {"x", 'Z', false, false, 0},
    };
    for (auto c : casos) {
        int k = c.tecla;
        if (c.decimal) FiltraTeclaDecimal(QString::fromUtf8(c.texto), k, c.negativos);
        else FiltraTeclaEntero(QString::fromUtf8(c.texto), k, c.negativos);
        EXPECT_EQ(k, c.resultado) << c.texto << " tecla " << c.tecla << (c.decimal ? " decimal" : " entero");
    }
}

// A separator or a letter typed into a whole-number box is refused and said in a message that
// names the datum, shown as every message is (the prompt service), not in a tip by the pointer
// that the user may never see: "12,5" or "1e1" typed on is not taken for 125 or 11 without a
// word. Other keys are taken, or dropped as a box of the datum drops them, unsaid: a year or a
// date is checked whole when stored, and "1.998" typed is the year meant.
TEST(StdModulo, SeparadorEnCajaDeEnterosSeAvisa)
{
    AseguraAplicacion();
    // a tip left by an earlier test of this process must be gone before the keys are tried: a
    // hidden tip closes on a timer
    QToolTip::hideText();
    for (int i = 0; i < 100 && QToolTip::isVisible(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    Separador coma(",");
    using ValorTecleado::Entrada;
    const QString colmenas = "El dato «Nº de colmenas» admite sólo números enteros: ";
    struct Caso {
        Entrada entrada;
        QString rotulo;
        char tecla;
        QString queda;   // the box's text after the key, from "12"
        QString aviso;   // the message shown (empty: none)
    };
    const Caso casos[] = {
        {Entrada::Entero, "Nº de colmenas", '5', "125", ""},
        {Entrada::Entero, "Nº de colmenas", ',', "12", colmenas + "la coma no se ha escrito."},
        {Entrada::Entero, "Nº de colmenas", '.', "12", colmenas + "el punto no se ha escrito."},
        {Entrada::Entero, "Nº de colmenas", 'e', "12", colmenas + "la letra «e» no se ha escrito."},
        {Entrada::Entero, "Nº de colmenas", '-', "12", ""},
        {Entrada::Anio, "Año de plantación", '.', "12", ""},
        {Entrada::Anio, "Año de plantación", 'a', "12", ""},
        {Entrada::Fecha, "Fecha de siembra", ',', "12", ""},
        {Entrada::Fecha, "Fecha de siembra", '/', "12/", ""},
        {Entrada::Decimal, "Producción (Kg)", '.', "12,", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.rotulo + " + " + QChar(c.tecla)).toStdString());
        QLineEdit caja("12");
        ValorTecleado::Dato dato;
        dato.rotulo = c.rotulo;
        dato.entrada = c.entrada;
        ValorTecleado::InstalaConTeclas(&caja, dato);
        caja.show();
        ui::GuionUI guion;
        if (!c.aviso.isEmpty()) guion.Nota(c.aviso);
        // what the key shows is looked at while it is down (a tip would go as it is released)
        QTest::keyPress(&caja, c.tecla);
        EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
        QTest::keyRelease(&caja, c.tecla);
        EXPECT_EQ(caja.text(), c.queda);
        EXPECT_EQ(guion.Textos(), c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso});
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        QToolTip::hideText();
    }
}

namespace {
// Reads the keys of the boxes it watches by the datum installed on each, as the windows do.
class TeclasDelDato : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* caja = qobject_cast<QLineEdit*>(o);
        if (!caja || e->type() != QEvent::KeyPress) return false;
        return ValorTecleado::FiltraEvento(caja, static_cast<QKeyEvent*>(e));
    }
};
}  // namespace

// A decimal separator typed into a whole number is refused with a message that names the datum,
// never dropped unsaid ("12,5" would read 125); the digits typed on are taken. A number with
// decimals and a text take the separator as ever, without a word.
TEST(StdModulo, SeparadorEnNumeroEnteroSeRechazaNombrandoElDato)
{
    AseguraAplicacion();
    Separador coma(",");
    using ValorTecleado::Entrada;
    const QString soloEnteros = " admite sólo números enteros: ";
    struct Caso {
        Entrada entrada;
        QString rotulo, lugar;   // the datum's caption, and the place its warnings name
        QString teclas;
        QString queda;           // the box's text afterwards
        QStringList avisos;      // the messages shown, in order
    };
    const Caso casos[] = {
        {Entrada::Entero, "Duración de la recolección (días)", "", "12,5", "125",
         {"El dato «Duración de la recolección (días)»" + soloEnteros + "la coma no se ha escrito."}},
        {Entrada::Entero, " Nº de pases ", "", "2.5", "25",
         {"El dato «Nº de pases»" + soloEnteros + "el punto no se ha escrito."}},
        {Entrada::Entero, "Día", "de la columna «Día» del día 3", "1,5", "15",
         {"El valor de la columna «Día» del día 3" + soloEnteros + "la coma no se ha escrito."}},
        {Entrada::Entero, "", "", "7,", "7", {"Este dato" + soloEnteros + "la coma no se ha escrito."}},
        {Entrada::Entero, "Nº de colmenas", "", "1,2.3", "123",
         {"El dato «Nº de colmenas»" + soloEnteros + "la coma no se ha escrito.",
          "El dato «Nº de colmenas»" + soloEnteros + "el punto no se ha escrito."}},
        {Entrada::Decimal, "Producción (Kg)", "", "12.5", "12,5", {}},
        {Entrada::Texto, "Nº de albarán", "", "12,5", "12,5", {}},
    };
    TeclasDelDato teclas;
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.rotulo + " + " + c.teclas).toStdString());
        QLineEdit caja;
        ValorTecleado::Dato dato;
        dato.rotulo = c.rotulo;
        dato.lugar = c.lugar;
        dato.entrada = c.entrada;
        ValorTecleado::Instala(&caja, dato);
        caja.installEventFilter(&teclas);
        caja.show();
        ui::GuionUI guion;
        for (const QString& aviso : c.avisos) guion.Nota(aviso);
        QTest::keyClicks(&caja, c.teclas);
        EXPECT_EQ(caja.text(), c.queda);
        EXPECT_EQ(guion.Textos(), c.avisos);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
}

TEST(StdModulo, FiltroDecimalConPunto)
{
    Separador punto(".");
    int k = ',';
    FiltraTeclaDecimal("12", k, false);
    EXPECT_EQ(k, '.');
    k = ',';
    FiltraTeclaDecimal("1.2", k, false);
    EXPECT_EQ(k, 0);
}

TEST(StdModulo, FiltroEnLaCajaDeTexto)
{
    AseguraAplicacion();
    Separador coma(",");
    QLineEdit caja;
    caja.setText("12");
    auto pulsa = [&](int tecla, const QString& texto, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, tecla, mod, texto);
        return mdlStdModulo::FiltraEventoTecla(&caja, &e, [&](int& k) { FiltraTeclaDecimal(caja.text(), k, false); });
    };
    EXPECT_FALSE(pulsa(Qt::Key_5, "5"));           // passes: the box types it itself
    EXPECT_TRUE(pulsa(Qt::Key_Period, "."));       // typed as the decimal comma
    EXPECT_EQ(caja.text(), "12,");
    EXPECT_TRUE(pulsa(Qt::Key_Comma, ","));        // second separator dropped
    EXPECT_EQ(caja.text(), "12,");
    EXPECT_TRUE(pulsa(Qt::Key_A, "a"));
    EXPECT_EQ(caja.text(), "12,");
    EXPECT_FALSE(pulsa(Qt::Key_Left, ""));         // no character: not filtered
    EXPECT_FALSE(pulsa(Qt::Key_C, "\x03", Qt::ControlModifier));
}

TEST(StdModulo, TeclaMayuscula)
{
    EXPECT_EQ(TeclaMayuscula('a'), 'A');
    EXPECT_EQ(TeclaMayuscula(0xF1), 0xD1);   // ñ -> Ñ
    EXPECT_EQ(TeclaMayuscula('"'), 0);
    EXPECT_EQ(TeclaMayuscula('.'), ',');
    EXPECT_EQ(TeclaMayuscula('7'), '7');
}

TEST(StdModulo, RutasCerosYCaracteres)
{
    QString archivo = "sin tocar", carpeta = "sin tocar";
    EXPECT_EQ(SeparaRuta("C:\\datos\\x.mdb", archivo, carpeta), 1);
    EXPECT_EQ(archivo, "x.mdb");
    EXPECT_EQ(carpeta, "C:\\datos\\");
    EXPECT_EQ(SeparaRuta("/home/u/ULVHorti.MDB", archivo, carpeta), 1);
    EXPECT_EQ(archivo, "ULVHorti.MDB");
    EXPECT_EQ(carpeta, "/home/u/");
    archivo = carpeta = "sin tocar";
    EXPECT_EQ(SeparaRuta("x.mdb", archivo, carpeta), 0);
    EXPECT_EQ(archivo, "sin tocar");

    EXPECT_EQ(RellenaCeros(7, 3), "007");
    EXPECT_EQ(RellenaCeros(-5, 3), "0-5");
    EXPECT_EQ(RellenaCeros(1234, 3), "1234");

    QString t = "a,b,C,c";
    ReemplazaCaracter(t, ",", ".");
    EXPECT_EQ(t, "a.b.C.c");
    ReemplazaCaracter(t, "c", "x");   // case ignored
    EXPECT_EQ(t, "a.b.x.x");
}

TEST(StdModulo, BuscaEnLista)
{
    AseguraAplicacion();
    QComboBox combo;
    EXPECT_EQ(BuscaEnLista(true, &combo, "x", 0), -1);
    combo.addItems({"Primero", "Whatever", "Siempre", "Otra"});
    combo.setCurrentIndex(3);
    int activados = 0;
    QObject::connect(&combo, &QComboBox::activated, [&](int) { ++activados; });
    EXPECT_EQ(BuscaEnLista(false, &combo, "EVER", -1), 1);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(activados, 1);
    EXPECT_EQ(BuscaEnLista(true, &combo, "siempre", -1), 1);
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(BuscaEnLista(true, &combo, "siem", -1), 0);   // exact: no partial match
    EXPECT_EQ(combo.currentIndex(), 2);                      // selection kept
    EXPECT_EQ(BuscaEnLista(true, &combo, "nada", 0), 0);
    EXPECT_EQ(combo.currentIndex(), 0);

    QListWidget lista;
    lista.addItems({"uno", "dos"});
    EXPECT_EQ(BuscaEnLista(true, &lista, "DOS", -1), 1);
    EXPECT_EQ(lista.currentRow(), 1);
}

TEST(StdModulo, OrdenaColumna)
{
    AseguraAplicacion();
    QTreeWidget lista;
    lista.setColumnCount(2);
    for (auto par : {std::pair{"b", "2"}, {"a", "3"}, {"c", "1"}})
        lista.addTopLevelItem(new QTreeWidgetItem(QStringList{par.first, par.second}));
    auto primera = [&](int col) { return lista.topLevelItem(0)->text(col); };
    int ultima = -1;
    mdlFunciones::OrdenaColumna(&lista, 0, ultima);
    EXPECT_EQ(primera(0), "a");
    EXPECT_EQ(ultima, 0);
    mdlFunciones::OrdenaColumna(&lista, 0, ultima);
    EXPECT_EQ(primera(0), "c");
    mdlFunciones::OrdenaColumna(&lista, 1, ultima);
    EXPECT_EQ(primera(1), "1");
    EXPECT_EQ(ultima, 1);
    QTreeWidget vacia;
    int u = 5;
    mdlFunciones::OrdenaColumna(&vacia, 0, u);
    EXPECT_EQ(u, 5);
}

// Two quick clicks on a header come from the mouse as a click and a double click: each sorts,
// so the second reverses the first, as two slower clicks do.
TEST(StdModulo, DosClicsSeguidosEnLaCabeceraOrdenanDosVeces)
{
    AseguraAplicacion();
    QTreeWidget lista;
    lista.setColumnCount(2);
    for (auto par : {std::pair{"b", "2"}, {"a", "3"}, {"c", "1"}})
        lista.addTopLevelItem(new QTreeWidgetItem(QStringList{par.first, par.second}));
    int ultima = 0;
    mdlFunciones::ConectaOrden(&lista, [&](int c) { mdlFunciones::OrdenaColumna(&lista, c, ultima); });
    lista.resize(300, 200);
    lista.show();
    QCoreApplication::processEvents();
    QHeaderView* cab = lista.header();
    const QPointF en(cab->sectionViewportPosition(1) + cab->sectionSize(1) / 2, cab->height() / 2);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                           QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, en, cab->viewport()->mapToGlobal(en), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cab->viewport(), &e);
    }
    EXPECT_EQ(TextosDeColumna(&lista, 1), QStringList({"3", "2", "1"}));
    // a double click on the edge between two sections fits the left one's width to its texts
    // and does not sort
    lista.setColumnWidth(0, 150);
    const int ajustado = std::max(static_cast<QAbstractItemView&>(lista).sizeHintForColumn(0), cab->sectionSizeHint(0));
    ASSERT_LT(ajustado, 150);
    const QPointF borde(cab->sectionViewportPosition(1), cab->height() / 2);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                           QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, borde, cab->viewport()->mapToGlobal(borde), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cab->viewport(), &e);
    }
    EXPECT_EQ(lista.columnWidth(0), ajustado);
    EXPECT_EQ(TextosDeColumna(&lista, 1), QStringList({"3", "2", "1"}));
    EXPECT_EQ(ultima, 1);
}

TEST(StdModulo, ConstantesDeArranque)
{
    mdlVariables::IniciaVariables();
    EXPECT_EQ(mdlVariables::gNomTiposRegistro[3], "MUESTREO");
    EXPECT_EQ(mdlVariables::gTablasRegistro[3], "D_MUESTREOS");
    EXPECT_EQ(mdlVariables::gTablasRegistro[2], "D_OPC");
    EXPECT_EQ(mdlVariables::gNumDatosCabAnalisis, 8);
    EXPECT_EQ(mdlVariables::gMaxDatosCabAnalisis, 12);
    EXPECT_EQ(mdlVariables::gMaxDatosValAnalisis, 25);
    EXPECT_EQ(mdlVariables::gMaxDatosCalAnalisis, 25);
    EXPECT_EQ(mdlVariables::gTxtCampania, "Campaña de cultivo:");
    EXPECT_EQ(mdlVariables::gTxtCampaniaCorto, "Camp. cultivo:");
    EXPECT_EQ(&mdlVariables::gBDAux(), &mdlVariables::gBDAux());
    EXPECT_NE(&mdlVariables::gBDAux(), &mdlVariables::gBDComun());
}

TEST(StdModulo, PaginasDeAyuda)
{
    EntornoPrueba entorno;
    const QString indice = PaginaAyuda("C:\\Archivos\\Ulvera\\ULVERA.CHM", AyudaTema, 0);
    ASSERT_FALSE(indice.isEmpty());
    EXPECT_TRUE(indice.endsWith("help/ulvera/index.html")) << indice.toStdString();
    QFile f(indice);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("id=\"t1510\""));
    // Names match whatever their letter case.
    EXPECT_TRUE(PaginaAyuda("/x/UlveraN.chm", AyudaContexto, 90).endsWith("help/ulveran/90.html"));
    // a topic without a page of its own opens the file's contents
    EXPECT_TRUE(PaginaAyuda("/x/UlveraN.chm", AyudaContexto, 9999).endsWith("help/ulveran/index.html"));
    EXPECT_TRUE(PaginaAyuda("ayuda_atria.CHM", AyudaTema, 0).endsWith("help/ayuda_atria/index.html"));
    EXPECT_EQ(PaginaAyuda("/x/Desconocida.chm", AyudaTema, 0), "");
    // Each crop names its table of active substances after itself; they share one page.
    EXPECT_TRUE(PaginaAyuda("/x/TablaMA_Trigo.chm", AyudaTema, 0).endsWith("help/tablama/index.html"));
    ui::GuionUI guion;   // no browser in tests, and nothing to say for an unknown file
    MuestraAyuda(nullptr, "/x/Desconocida.chm", AyudaTema, 0);
    MuestraAyuda(nullptr, "/x/ULVERA.CHM", AyudaContexto, 1510);
    EXPECT_TRUE(guion.Errores().isEmpty());
}

TEST(StdModulo, ProgramasYDocumentos)
{
    EntornoPrueba entorno;
    ui::GuionUI guion;
    guion.MsgBox("No se encuentra el programa: /no/existe/programa -x");
    EjecutaPrograma("/no/existe/programa -x");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(AbreDocumento(entorno.Ruta("no-existe.pdf")), 0);
    QFile f(entorno.Ruta("doc.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    EXPECT_EQ(AbreDocumento(entorno.Ruta("doc.txt")), 1);
}

TEST(StdModulo, RutaNavegadorDesdeBROWSER)
{
    const QByteArray antes = qgetenv("BROWSER");
    qputenv("BROWSER", "/no/existe:sh");
    EXPECT_TRUE(RutaNavegador().endsWith("/sh")) << RutaNavegador().toStdString();
    if (antes.isNull()) qunsetenv("BROWSER");
    else qputenv("BROWSER", antes);
}

TEST(StdModulo, LeeLiteral)
{
    EntornoPrueba entorno;
    const QString ruta = entorno.Ruta("UCCmn.MDB");
    CreaBD(ruta, {TablaDeSerie("comun.sql", "LITERALES"),
                  "INSERT INTO LITERALES VALUES ('MAINMSG07', 'Texto del mensaje 7')",
                  "INSERT INTO LITERALES VALUES ('NULO', Null)"});
    ASSERT_EQ(mdlVariables::gBDComun().AbrirGrupo(ruta), 1);
    EXPECT_EQ(LeeLiteral("MAINMSG07"), "Texto del mensaje 7");
    EXPECT_EQ(LeeLiteral("mainmsg07"), "Texto del mensaje 7");   // codes compare without case
    EXPECT_EQ(LeeLiteral("NOEXISTE"), "");
    EXPECT_EQ(LeeLiteral("NULO"), "");
    EXPECT_EQ(LeeLiteral("O'Brien"), "");   // a quote in the code is a value, not SQL
    mdlVariables::gBDComun().Cerrar();
    EXPECT_EQ(LeeLiteral("MAINMSG07"), "");   // closed database: empty, no failure
}
