// The help pages: every help file and topic the windows open has its own real page in Spanish,
// the calls in the sources ask for no topic without a page, the links between pages lead
// somewhere, the pages reach the program through its resources, and a window's help button
// opens its page from the main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <cstring>
#include <map>
#include <set>

#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/mdlStdModulo.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "reports/frmTotalOpc.h"

namespace {

using mdlStdModulo::AyudaContexto;
using mdlStdModulo::AyudaTema;

const QString kFuentes = QStringLiteral(ULVERA_TEST_DATA "/../src");
const QString kPaginas = QStringLiteral(ULVERA_TEST_DATA "/../resources/help");

// Every help file and topic a window opens, with the captions its page must name (the
// window's caption, or the menu entry or link that opens a file's default page).
struct Tema {
    const char* archivo;   // as the program passes it
    int tema;              // 0: the file's default page
    QStringList titulos;
};

const std::vector<Tema>& Temas()
{
    static const std::vector<Tema> t = {
        {"ULVERA.CHM", 0, {"Ulvera Revudeza", "La ventana principal", "Contenidos"}},
        {"ULVERA.CHM", 1100, {"Asistente para el registro de Parcelas y Campañas de datos", "Terminar"}},
        {"ULVERA.CHM", 1101, {"Asistente para el registro de Parcelas y Campañas de datos", "Identificación Parcela:"}},
        {"ULVERA.CHM", 1102, {"Asistente para el registro de Parcelas y Campañas de datos", "Nueva campaña"}},
        {"ULVERA.CHM", 1110, {"Modificar Código Parcela", "Código de la nueva parcela", "Otro código"}},
        {"ULVERA.CHM", 1210, {"Ulvera: Fichas muestreos", "Vista Previa"}},
        {"ULVERA.CHM", 1310, {"Selección de parcelas", "Por Dato Parcela"}},
        {"ULVERA.CHM", 1410, {"Ulvera: Elaboración de Parcelas Media de muestreos"}},
        {"ULVERA.CHM", 1420, {"Ulvera: Informes periódicos", "Inf. Fitosanitario"}},
        {"ULVERA.CHM", 1430, {"Totales por operaciones"}},
        {"ULVERA.CHM", 1510, {"Modificación Listas de Valores", "Materias Activas"}},
        {"ULVERA.CHM", 1610, {"Opciones", "Localización Base datos"}},
        {"ULVERA.CHM", 2010, {"Exportar Datos Parcelas Año", "Parcelas seleccionadas"}},
        {"ULVERA.CHM", 6100, {"Ulvera: Gestion Gráfica", "Edición Cabecera de Gráfica"}},
        {"ULVERA.CHM", 6150, {"Opciones Gráficas"}},
        {"ULVERA.CHM", 6400, {"Edición de Curvas"}},
        {"ULVERA.CHM", 6450, {"Edición Icono de Operación"}},
        {"ULVERA.CHM", 6610, {"Presentación preliminar"}},
        {"UlveraN.chm", 0, {"Novedades de esta versión"}},
        {"UlveraN.chm", 10, {"Gestión de Operadores de Producción Integrada", "Gestión de ATRIAS"}},
        {"UlveraN.chm", 20, {"Nuevo Operador de Producción Integrada", "Nueva campaña Operador"}},
        {"UlveraN.chm", 30, {"Añadir Parcelas al Cuaderno Explotación"}},
        {"UlveraN.chm", 40, {"Nueva explotación"}},
        {"UlveraN.chm", 50, {"Nueva campaña para un grupo de parcelas"}},
        {"UlveraN.chm", 70, {"Cuadernos de Explotación"}},
        {"UlveraN.chm", 80, {"Exportar Datos Parcelas Año", "Introducción Código VESO"}},
        {"UlveraN.chm", 90, {"Ulvera: Ficheros de Datos Clima"}},
        {"UlveraN.chm", 120, {"Actualizar Cuadernos marcados"}},
        {"UlveraN.chm", 130, {"Gestión de Operadores de Producción Integrada", "Servicio Técnico"}},
        {"UlveraN.chm", 140, {"Importación datos DAFE-MOVIL"}},
        {"UlveraN.chm", 150, {"Vista previa", "Imprimir varias ordenes"}},
        {"UlveraN.chm", 160, {"Agenda", "Nuevo..."}},
        {"UlveraN.chm", 170, {"Fichas de Maquinaria", "Nueva Máquina"}},
        {"Presentacion.chm", 0, {"Presentación"}},
        {"Ayuda_ATRIA.chm", 0, {"Cómo abrir nueva campaña ATRIA"}},
        {"DivavORA.chm", 0, {"índice de madurez"}},
        {"Tablarestricc.chm", 0, {"Ver tabla de restricciones"}},
        {"TablarestriccHerbi.chm", 0, {"Ver tabla de restricciones"}},
        {"TablaMA_Olivo", 0, {"Tabla de materias activas"}},
    };
    return t;
}

// Topics a call computes instead of naming them (the source file and what it can ask for).
const std::map<QString, std::set<int>>& TemasCalculados()
{
    static const std::map<QString, std::set<int>> t = {{"frmNueva.cpp", {1100, 1101, 1102}}};
    return t;
}

// Folder of a help file's pages ("C:\x\ULVERA.CHM" -> "ulvera"; the crops' tables share one).
QString Carpeta(const QString& archivo)
{
    QString n = QFileInfo(QString(archivo).replace('\\', '/')).completeBaseName().toLower();
    if (n.startsWith("tablama_")) n = "tablama";
    return n;
}

QString PaginaEsperada(const QString& archivo, int tema)
{
    return "/help/" + Carpeta(archivo) + "/" + (tema == 0 ? QString("index.html") : QString::number(tema) + ".html");
}

QString LeeUtf8(const QString& ruta, bool* valido)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        *valido = false;
        return {};
    }
    QStringDecoder d(QStringDecoder::Utf8);
    const QString texto = d.decode(f.readAll());
    *valido = !d.hasError();
    return texto;
}

// The text a reader sees: tags dropped, entities decoded, blanks collapsed.
QString TextoVisible(const QString& html)
{
    QString t = html;
    t.remove(QRegularExpression("<head>.*</head>", QRegularExpression::DotMatchesEverythingOption));
    t.replace(QRegularExpression("<[^>]*>"), " ");
    t.replace("&lt;", "<").replace("&gt;", ">").replace("&nbsp;", " ").replace("&quot;", "\"").replace("&amp;", "&");
    return t.simplified();
}

int Palabras(const QString& texto)
{
    int n = 0;
    for (const QString& p : texto.split(' ', Qt::SkipEmptyParts))
        if (p.contains(QRegularExpression("\\p{L}"))) ++n;
    return n;
}

QString Titulo(const QString& html)
{
    const auto m = QRegularExpression("<title>([^<]*)</title>").match(html);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// A help call found in the sources.
struct Llamada {
    QString fuente;    // file name
    QString archivo;   // help file literal, empty when the call passes a variable
    bool contexto = false;
    std::set<int> temas;
};

// Every MuestraAyuda call of the sources, read from the text of the call up to its closing
// parenthesis: the ".chm" literal and the topic numbers after AyudaContexto.
std::vector<Llamada> LlamadasDelCodigo()
{
    std::vector<Llamada> r;
    QDirIterator it(kFuentes, {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString s = QString::fromUtf8(f.readAll());
        qsizetype p = 0;
        while ((p = s.indexOf("MuestraAyuda(", p)) >= 0) {
            const qsizetype inicioLinea = s.lastIndexOf('\n', p) + 1;
            const QString antes = s.mid(inicioLinea, p - inicioLinea);
            qsizetype q = p + int(strlen("MuestraAyuda("));
            int nivel = 1;
            while (q < s.size() && nivel > 0) {
                if (s[q] == '(') ++nivel;
                else if (s[q] == ')') --nivel;
                ++q;
            }
            const QString llamada = s.mid(p, q - p);
            p = q;
            if (llamada.contains("QWidget*") || antes.trimmed().startsWith("//")) continue;   // the definition, comments
            Llamada l;
            l.fuente = QFileInfo(ruta).fileName();
            const auto m = QRegularExpression("\"([^\"]*\\.chm)\"", QRegularExpression::CaseInsensitiveOption)
                               .match(llamada);
            if (m.hasMatch()) l.archivo = m.captured(1).section('/', -1);
            const qsizetype c = llamada.indexOf("AyudaContexto");
            l.contexto = c >= 0;
            if (l.contexto) {
                auto nums = QRegularExpression("\\b(\\d+)\\b").globalMatch(llamada.mid(c));
                while (nums.hasNext()) {
                    const int n = nums.next().captured(1).toInt();
                    if (n >= 10) l.temas.insert(n);   // topics are two digits or more; smaller ones are tests
                }
            }
            r.push_back(l);
        }
    }
    return r;
}

class Ayuda : public ::testing::Test {
protected:
    EntornoPrueba entorno{true};
};

TEST_F(Ayuda, CadaTemaAbreSuPropiaPaginaReal)
{
    for (const Tema& t : Temas()) {
        const QString archivo = QString::fromUtf8(t.archivo);
        SCOPED_TRACE((archivo + " " + QString::number(t.tema)).toStdString());
        const QString pagina =
            mdlStdModulo::PaginaAyuda(archivo, t.tema == 0 ? AyudaTema : AyudaContexto, t.tema);
        ASSERT_TRUE(pagina.endsWith(PaginaEsperada(archivo, t.tema))) << pagina.toStdString();
        bool utf8 = false;
        const QString html = LeeUtf8(pagina, &utf8);
        EXPECT_TRUE(utf8);
        EXPECT_TRUE(html.startsWith("<!DOCTYPE html>"));
        EXPECT_TRUE(html.contains("<html lang=\"es\">"));
        EXPECT_TRUE(html.contains("<meta charset=\"utf-8\">"));
        EXPECT_FALSE(Titulo(html).isEmpty());
        EXPECT_TRUE(html.contains("<h1>"));
        EXPECT_TRUE(html.trimmed().endsWith("</html>"));
        EXPECT_FALSE(html.contains("Ayuda del tema"));
        const QString texto = TextoVisible(html);
        for (const QString& titulo : t.titulos)
            EXPECT_TRUE(texto.contains(titulo)) << "no nombra: " << titulo.toStdString();
        EXPECT_GE(Palabras(texto), 150);
        // the copy the program shows is the page of the sources (the resources are up to date)
        bool ok = false;
        EXPECT_EQ(LeeUtf8(kPaginas + PaginaEsperada(archivo, t.tema).mid(5), &ok), html);
    }
}

TEST_F(Ayuda, CadaTablaDeMateriasActivasDeLosCultivosAbreSuPagina)
{
    int cultivos = 0;
    for (const QFileInfo& d : QDir(ULVERA_TEST_DATA "/../data/crops").entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(d.filePath() + "/aux/0_CULTIVO.csv");
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QStringList lineas = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        if (lineas.size() < 2) continue;
        const int col = lineas[0].split(',').indexOf("TablaMA");
        ASSERT_GE(col, 0);
        const QString tabla = lineas[1].split(',').value(col).trimmed();
        if (tabla.isEmpty()) continue;
        ++cultivos;
        const QString pagina = mdlStdModulo::PaginaAyuda(tabla, AyudaTema, 0);
        EXPECT_TRUE(pagina.endsWith("/help/tablama/index.html")) << tabla.toStdString() << " " << pagina.toStdString();
    }
    EXPECT_GT(cultivos, 0);
}

TEST_F(Ayuda, LasLlamadasDelCodigoSoloPidenTemasConPagina)
{
    std::set<std::pair<QString, int>> tabla;
    for (const Tema& t : Temas()) tabla.insert({Carpeta(QString::fromUtf8(t.archivo)), t.tema});

    const std::vector<Llamada> llamadas = LlamadasDelCodigo();
    ASSERT_GE(llamadas.size(), 30u);   // the scan finds the calls
    std::set<std::pair<QString, int>> usados;
    for (const Llamada& l : llamadas) {
        SCOPED_TRACE((l.fuente + " " + l.archivo).toStdString());
        if (l.archivo.isEmpty()) {
            // a help file chosen at run time (the crop's tables); those are in the table
            EXPECT_FALSE(l.contexto) << "topic of a help file given by a variable";
            continue;
        }
        std::set<int> temas = l.temas;
        if (!l.contexto) temas = {0};
        else if (temas.empty()) {
            const auto c = TemasCalculados().find(l.fuente);
            ASSERT_NE(c, TemasCalculados().end()) << "a computed topic not listed in this test";
            temas = c->second;
        }
        for (int tema : temas) {
            usados.insert({Carpeta(l.archivo), tema});
            EXPECT_TRUE(tabla.count({Carpeta(l.archivo), tema})) << "topic " << tema << " missing from the table";
            const QString pagina = mdlStdModulo::PaginaAyuda(l.archivo, l.contexto ? AyudaContexto : AyudaTema, tema);
            EXPECT_TRUE(pagina.endsWith(PaginaEsperada(l.archivo, tema)))
                << "topic " << tema << " opens " << pagina.toStdString();
        }
    }
    // and the table lists nothing the program no longer opens
    for (const auto& t : tabla) {
        if (t.first == "ulvera" || t.first == "ulveran") {
            EXPECT_TRUE(usados.count(t)) << t.first.toStdString() << " " << t.second << " is opened by no call";
        }
    }
}

TEST_F(Ayuda, LosEnlacesLlevanAPaginasYApartadosQueExisten)
{
    // the pages are registered once the help is first asked for
    ASSERT_FALSE(mdlStdModulo::PaginaAyuda("ULVERA.CHM", AyudaTema, 0).isEmpty());
    int paginas = 0;
    for (const QFileInfo& d : QDir(kPaginas).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QFileInfo& p : QDir(d.filePath()).entryInfoList({"*.html"}, QDir::Files)) {
            ++paginas;
            const QString nombre = d.fileName() + "/" + p.fileName();
            SCOPED_TRACE(nombre.toStdString());
            EXPECT_TRUE(QFile::exists(":/help/" + nombre)) << "not in the resources (help.qrc)";
            bool utf8 = false;
            const QString html = LeeUtf8(p.filePath(), &utf8);
            EXPECT_TRUE(utf8);
            auto enlaces = QRegularExpression("href=\"([^\"]*)\"").globalMatch(html);
            while (enlaces.hasNext()) {
                const QString href = enlaces.next().captured(1);
                if (href.startsWith("http://") || href.startsWith("https://") || href.startsWith("mailto:")) continue;
                const QString fichero = href.section('#', 0, 0), apartado = href.section('#', 1);
                EXPECT_FALSE(fichero.contains('/')) << href.toStdString() << ": pages link within their own folder";
                const QString destino = fichero.isEmpty() ? p.filePath() : d.filePath() + "/" + fichero;
                ASSERT_TRUE(QFileInfo::exists(destino)) << href.toStdString();
                if (!apartado.isEmpty()) {
                    bool ok = false;
                    EXPECT_TRUE(LeeUtf8(destino, &ok).contains("id=\"" + apartado + "\"")) << href.toStdString();
                }
            }
        }
    }
    EXPECT_GE(paginas, 37);
}

// From the main window on the vegetables example: the totals window's help button, the
// contents entry (F1) and the news entry of the help menu open their pages.
class AyudaDesdeLaVentana : public PruebaVentanaPrincipal {};

TEST_F(AyudaDesdeLaVentana, ElBotonAyudaYElMenuAbrenSusPaginas)
{
    ASSERT_FALSE(CopiaEjemplo("Horticolas").isEmpty());
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(IrA(f, "04", "902", 2024, "012-00045-01-001", "Inv. Tomate Rama"));
    ui::GuionUI guion;
    QStringList abiertas;
    guion.Ventana("frmTotalOpc", [&](QDialog& d) {
        auto& v = static_cast<frmTotalOpc&>(d);
        mdlStdModulo::AbiertosEnPrueba().clear();
        v.cmdAyuda->click();
        abiertas = mdlStdModulo::AbiertosEnPrueba();
        v.cmdCancelar->click();
        return 0;
    });
    f->mnuAcumuladoOpc->trigger();
    ASSERT_EQ(abiertas.size(), 1);
    EXPECT_TRUE(abiertas.first().endsWith("/help/ulvera/1430.html")) << abiertas.first().toStdString();

    const struct {
        QAction* entrada;
        const char* pagina;
    } menus[] = {{f->mnuHelp, "/help/ulvera/index.html"},
                 {f->mnuHelpNew, "/help/ulveran/index.html"},
                 {f->mnuPresent, "/help/presentacion/index.html"}};
    for (const auto& m : menus) {
        mdlStdModulo::AbiertosEnPrueba().clear();
        ASSERT_TRUE(m.entrada->isEnabled());
        m.entrada->trigger();
        ASSERT_EQ(mdlStdModulo::AbiertosEnPrueba().size(), 1) << m.pagina;
        EXPECT_TRUE(mdlStdModulo::AbiertosEnPrueba().first().endsWith(m.pagina))
            << mdlStdModulo::AbiertosEnPrueba().first().toStdString();
    }
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The contents (F1 in the main window) handed to the desktop's opener: when no program takes
// the page (the opener ends with an error, or there is no opener at all) the user is told so,
// with the page's place; when one takes it, nothing is said. On the vegetables example.
TEST_F(AyudaDesdeLaVentana, SiNingunProgramaAbreLaPaginaSeDice)
{
    ASSERT_FALSE(CopiaEjemplo("Horticolas").isEmpty());
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->mnuHelp->shortcut(), QKeySequence(Qt::Key_F1));
    struct Caso {
        const char* nombre;
        const char* abridor;   // the desktop's opener put on PATH; null: none at all
        const char* aviso;     // part of the message; null: none
    };
    const Caso casos[] = {
        {"ningún programa para las páginas",
         "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3",
         "No se puede mostrar la ayuda: no hay ningún programa para este tipo de archivo"},
        {"el programa falla", "exit 4", "No se puede mostrar la ayuda: el programa que debía abrirlo ha fallado"},
        {"sin abridor", nullptr, "No se puede mostrar la ayuda"},
        {"un programa la abre", "exit 0", nullptr},
    };
    const QByteArray path = qgetenv("PATH");
    mdlStdModulo::AyudaAlEscritorioEnPrueba(true);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QTemporaryDir bin;
        const QString recibido = bin.filePath("recibido");
        if (c.abridor) {
            QFile abridor(bin.filePath("xdg-open"));
            ASSERT_TRUE(abridor.open(QIODevice::WriteOnly));
            abridor.write("#!/bin/sh\necho \"$1\" > '" + QFile::encodeName(recibido) + "'\n" + c.abridor + "\n");
            abridor.close();
            abridor.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // only the test's folder (and the shell it needs): no browser of this machine is reached
        qputenv("PATH", QFile::encodeName(bin.path()) + ":/usr/bin:/bin");
        if (!c.abridor) qputenv("PATH", QFile::encodeName(bin.path()));
        ui::GuionUI guion;
        if (c.aviso) guion.MsgBox(QString::fromUtf8(c.aviso));
        f->mnuHelp->trigger();
        qputenv("PATH", path);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(guion.PasosPendientes(), 0);
        if (c.aviso) {
            ASSERT_FALSE(guion.Textos().isEmpty());
            EXPECT_TRUE(guion.Textos().last().contains("/help/ulvera/index.html")) << guion.Textos().last().toStdString();
        }
        if (c.abridor) {
            QFile r(recibido);
            ASSERT_TRUE(r.open(QIODevice::ReadOnly));
            EXPECT_TRUE(r.readAll().trimmed().endsWith("/help/ulvera/index.html"));
        }
    }
    mdlStdModulo::AyudaAlEscritorioEnPrueba(false);
}

// F1 in every window the main window opens brings up that window's own page, whatever control
// of the window has the focus; on the vegetables example.
TEST_F(AyudaDesdeLaVentana, F1EnCadaVentanaAbreSuPagina)
{
    ASSERT_FALSE(CopiaEjemplo("Horticolas").isEmpty());
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    const struct {
        const char* entrada;   // the main window's menu entry or button that opens the window
        const char* clase;
        const char* pagina;   // none: F1 opens nothing
    } ventanas[] = {
        {"mnuResumenes", "frmResumen", "/help/ulvera/1420.html"},
        {"mnuAcumuladoOpc", "frmTotalOpc", "/help/ulvera/1430.html"},
        {"mnuParcMedia", "frmParcMed", "/help/ulvera/1410.html"},
        {"mnuEditListas", "frmOpenList", "/help/ulvera/1510.html"},
        {"mnuTools", "frmPrefs", "/help/ulvera/1610.html"},
        {"mnuExportar_1", "frmExpImp", "/help/ulvera/2010.html"},
        {"mnuGraficas", "frmGraficas", "/help/ulvera/6100.html"},
        {"mnuBuscaParc", "frmSelParcela", "/help/ulvera/1310.html"},
        {"mnuNuevaParcAnio", "frmNueva", "/help/ulvera/1101.html"},   // the wizard opens on its data page
        {"mnuReCodifica", "frmCodigo", "/help/ulvera/1110.html"},
        {"mnuAgenda", "frmAgenda", "/help/ulveran/160.html"},
        {"mnuMaquinaria", "frmMaquinaria", "/help/ulveran/170.html"},
        {"mnuImportar", "frmImportW", nullptr},   // its "Ayuda" is disabled: no page
        {"mnuEditClima", "frmHojaClima", "/help/ulveran/90.html"},
        {"mnuCuaderno", "frmCuadernExp", "/help/ulveran/70.html"},
        {"cmdGestOPI", "frmNewOPIanio", "/help/ulveran/10.html"},
        {"mnuImpDAFE", "frmImpDAFE", "/help/ulveran/140.html"},
    };
    for (const auto& v : ventanas) {
        SCOPED_TRACE(v.entrada);
        ui::GuionUI guion;
        guion.AceptaMensajes(ui::vbCancel);
        QStringList abiertas;
        bool abierta = false;
        guion.Ventana(v.clase, [&](QDialog& d) {
            abierta = true;
            mdlStdModulo::AbiertosEnPrueba().clear();
            // the key goes to the control with the focus, or to the window itself
            QWidget* destino = d.focusWidget() ? d.focusWidget() : &d;
            QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
            QApplication::sendEvent(destino, &pulsada);
            abiertas = mdlStdModulo::AbiertosEnPrueba();
            if (!v.pagina) {
                auto* ayuda = d.findChild<QPushButton*>("cmdAyuda");
                EXPECT_TRUE(ayuda && !ayuda->isEnabled()) << v.clase;
            }
            return int(QDialog::Rejected);
        });
        if (QAction* a = f->findChild<QAction*>(v.entrada)) {
            EXPECT_TRUE(a->isEnabled());
            a->trigger();
        } else if (auto* b = f->findChild<QPushButton*>(v.entrada)) {
            b->click();
        } else {
            ADD_FAILURE() << "no entry " << v.entrada;
        }
        EXPECT_TRUE(abierta) << v.clase;
        EXPECT_EQ(abiertas.size(), v.pagina ? 1 : 0) << v.clase << " " << abiertas.join(" ").toStdString();
        if (abiertas.size() == 1 && v.pagina) {
            EXPECT_TRUE(abiertas.first().endsWith(v.pagina)) << abiertas.first().toStdString();
        }
    }
    // and in the main window itself, the contents
    mdlStdModulo::AbiertosEnPrueba().clear();
    ui::GuionUI guion;
    f->mnuHelp->trigger();
    ASSERT_EQ(mdlStdModulo::AbiertosEnPrueba().size(), 1);
    EXPECT_TRUE(mdlStdModulo::AbiertosEnPrueba().first().endsWith("/help/ulvera/index.html"));
}

}  // namespace
