// Sampling record cards opened from the main window on the shipped examples: the period card of a
// week printed to PDF with its values where the grid puts them, and the preview drawing the same;
// the whole-period card of a parcel and its split into cards of ten weeks; ten parcels a card,
// every card of a run a page of one PDF;
// the period pickers; the parcel selection and its refusals; the summary card rebuilt from the
// data chosen on the samplings sheet; the card layout's limits.
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProgressBar>
#include <QSpinBox>
#include <QTest>

#include "ContadorTecleado.h"
#include "ControlesMuertos.h"
#include "Legibilidad.h"
#include "PalabrasEnHojas.h"
#include "SoporteFichas.h"
#include "TintaPDF.h"
#include "core/Parametros.h"
#include "core/mdlCampania.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"

using namespace fichas;

namespace {

// One sampling of the cotton example's first parcel on a day of 2024, with its first two data
// (engine literals: "Null" leaves a datum empty).
void MuestreoAlgodon(BDatos& bd, int diaJul, const char* tipo, const char* dato1, const char* dato2)
{
    const auto d = mdlCampania::ColumnasDeDia(diaJul, 2024, 2024);
    bd.Ejecutar(QString("INSERT INTO D_MUESTREOS (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, ANIO, DIAJUL, "
                        "DIAJES, DIAJUT, DIAORD, DIAOR2, TIPOMUESTREO, DATO1, DATO2) VALUES ('41', '020', "
                        "'011-00042-01', '41-020-011-00042-01', 2024, 2024, %1, %2, %3, %4, %5, '%6', %7, %8)")
                    .arg(diaJul)
                    .arg(d.DIAJES)
                    .arg(d.DIAJUT)
                    .arg(d.DIAORD)
                    .arg(d.DIAOR2)
                    .arg(tipo, dato1, dato2));
}

class Fichas : public PruebaFichas {};

// Card of the week 01/04 - 07/04/2024 of every cotton parcel: the parcel without samplings keeps
// its empty column 1; the others show, row by row, the latest sampling of the row's type, and
// the phenology row the codes of its states.
TEST_F(Fichas, FichaSemanalEnPDF)
{
    frmMain* f = AbreEjemplo(kAlgodon);
    ASSERT_NE(f, nullptr);
    const QString pdf = entorno->Ruta("semana.pdf");
    QList<Trazo> previa, impresa;
    EnVentana([&] { f->mnuImprimir[1]->trigger(); }, [&](frmExpImp& w) {
        EXPECT_EQ(w.windowTitle(), "Ulvera: Fichas muestreos");
        EXPECT_EQ(w.fraExpotar->title(), "Seleccion de Parcelas  a Imprimir");
        EXPECT_EQ(w.TablaFicha, "FICHA");
        EXPECT_FALSE(w.fraModo[1]->isHidden());
        EXPECT_TRUE(w.fraModo[0]->isHidden());
        EXPECT_TRUE(w.optUltima->isChecked());
        SeleccionaTodas(w);
        ASSERT_EQ(w.lstSelecc->count(), 3);
        Periodo(w, QDate(2024, 4, 1), QDate(2024, 4, 7));
        w.txtNombre->setText("Ana Ruiz");
        w.cdmPreview->click();
        EXPECT_FALSE(w.pctImp->isHidden());
        previa = DeTipo(*w.pctImp, Trazo::Texto);
        ImprimeEnPDF(w, {pdf});
        impresa = DeTipo(Impresoras::Printer(), Trazo::Texto);
        // the page shows cards of the last-date kind: choosing the other kind closes it
        w.optTodas->click();
        EXPECT_TRUE(w.pctImp->isHidden());
        EXPECT_TRUE(w.fraCtrlPrev->isHidden());
    });
    SinErrores();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QList<Palabra> ps = PalabrasPDF(pdf);
    struct Caso {
        QString texto;
        double x, y;
    };
    const Caso casos[] = {
        {"ALGODÓN", 4, 12},
        {"CAMPAÑA", 155, 12},
        {"2024", -1, 12},
        {"TECNICO", 4, 19},
        {"SEMANA:", 4, 38},
        {"01/04", 4, 43},
        {"FENOLOGÍA", 3.5, kY0 + 0.75},
        {"ÓRGANOS", 3.5, kY0 + kAltoFila + 0.75},
        {"Plantas", 3.5, kY0 + 2 * kAltoFila + 0.25},
        {"04-07", XValor(2), YValor(0)},   // states 4 and 7 present, none dominant
        {"04-07", XValor(3), YValor(0)},
        {Num("1.1"), XValor(2), YValor(2)},
        {Num("10.3"), XValor(2), YValor(3)},
        {"18", XValor(2), YValor(7)},
        {Num("12.8"), XValor(3), YValor(7)},
        {Num("14.2"), XValor(2), YValor(12)},
        {Num("8.6"), XValor(3), YValor(12)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        if (c.x < 0) {
            EXPECT_TRUE(std::any_of(ps.begin(), ps.end(), [&](const Palabra& p) {
                return p.texto == c.texto && std::abs(p.y1 - c.y) < 0.6;
            }));
            continue;
        }
        const Palabra* p = PalabraEn(ps, c.x, c.y);
        ASSERT_NE(p, nullptr) << "nothing printed there";
        EXPECT_EQ(p->texto, c.texto);
    }
    EXPECT_TRUE(std::any_of(ps.begin(), ps.end(), [](const Palabra& p) { return p.texto == "Ruiz"; }));
    // column 1 belongs to the parcel without samplings: no value in it
    for (int k = 0; k < 43; ++k) {
        const Palabra* p = PalabraEn(ps, XValor(1), YValor(k));
        EXPECT_EQ(p, nullptr) << "row " << k << ": " << (p ? p->texto.toStdString() : "");
    }
    // the column labels name each parcel with its code
    const QString texto = TextoPDF(pdf).simplified();
    for (const char* s : {"Haza Grande", "41-020-011-00042-01", "Hoja del Pozo", "41-053-022-00131-02"})
        EXPECT_TRUE(texto.contains(s)) << s;
    // the preview draws every text where the printer does
    ASSERT_EQ(previa.size(), impresa.size());
    for (qsizetype i = 0; i < previa.size(); ++i) {
        EXPECT_EQ(previa[i].texto, impresa[i].texto);
        EXPECT_NEAR(previa[i].x1, impresa[i].x1, 0.5) << previa[i].texto.toStdString();
        EXPECT_NEAR(previa[i].y1, impresa[i].y1, 0.5) << previa[i].texto.toStdString();
    }
}

// The preview's arrows (the top or the bottom of the card) take a whole number as every
// whole-number box does: a separator or a letter typed is refused with a message naming them,
// and a pasted text that is not a whole number is refused whole, as is a number above 1 or below
// 0, naming their limits; the page moves only to the part they show.
TEST_F(Fichas, LasFlechasDeLaVistaPreviaSoloTomanEnteros)
{
    frmMain* f = AbreEjemplo(kAlgodon);
    ASSERT_NE(f, nullptr);
    EnVentana([&] { f->mnuImprimir[1]->trigger(); }, [&](frmExpImp& w) {
        SeleccionaTodas(w);
        Periodo(w, QDate(2024, 4, 1), QDate(2024, 4, 7));
        w.cdmPreview->click();
        ASSERT_FALSE(w.fraCtrlPrev->isHidden());
        const QString rotulo = "Parte superior o inferior de la ficha";
        const auto aviso = [&](const QString& que) { return QStringList{MensajeSoloEnteros(rotulo, que)}; };
        const auto limites = [&](const QString& numero) {
            return QStringList{MensajeFueraDeLimites(rotulo, numero, 0, 1, 1)};
        };
        // from the top of the card (the arrows at 1)
        const CasoContador casos[] = {
            {"2", 1, limites("2")},
            {"10", 1, limites("10")},
            {"^5", 1, limites("5")},
            {"-1\t", 1, limites("-1")},
            {"^-1", 1, limites("-1")},
            {"0,", 0, aviso("la coma")},
            {"0.", 0, aviso("el punto")},
            {"0x", 0, aviso("la letra «x»")},
            {"^0,5", 1, aviso("el texto «0,5»")},
            {"^0.1", 1, aviso("el texto «0.1»")},
            {"^,", 1, aviso("la coma")},
            {"0", 0, {}},
        };
        for (const CasoContador& c : casos) PruebaContador(w.UpDown1, 1, c);
        // a refused paste leaves the top shown
        PruebaContador(w.UpDown1, 1, {"^0,5", 1, aviso("el texto «0,5»")});
        EXPECT_EQ(w.pctImp->y(), 0);
        // "10" typed from the top: its first digit gave 1, its second is refused; the top stays
        PruebaContador(w.UpDown1, 1, {"10", 1, limites("10")});
        EXPECT_EQ(w.pctImp->y(), 0);
    });
    SinErrores();
}

// The fixed card of the first crops: title word, campaign, remarks line and one value of a parcel
// chosen by its municipality.
struct CasoCultivo {
    Ejemplo e;
    QDate desde;
    const char* titulo;
    const char* campania;
    bool observaciones;
    const char* valor;   // row 3 (the first pest count) of the parcel, in column 1
    const char* fenologia;
};
void PrintTo(const CasoCultivo& c, std::ostream* os) { *os << c.e.cultivo; }

class FichaDeCultivo : public PruebaFichas, public ::testing::WithParamInterface<CasoCultivo> {};

TEST_P(FichaDeCultivo, TituloObservacionesYValor)
{
    const CasoCultivo& c = GetParam();
    frmMain* f = AbreEjemplo(c.e);
    ASSERT_NE(f, nullptr);
    QStringList textos;
    EnVentana([&] { f->mnuImprimir[1]->trigger(); }, [&](frmExpImp& w) {
        EXPECT_EQ(w.txtObserv->isHidden(), !c.observaciones);
        w.optCriterio[1]->click();
        const int fila = w.lstParcelas->row(w.lstParcelas->findItems(c.e.nombre, Qt::MatchContains).value(0));
        ASSERT_GE(fila, 0);
        w.lstParcelas->setCurrentRow(fila);
        w.cmdAdd->click();
        ASSERT_EQ(w.colSelecc.size(), 1);
        EXPECT_EQ(w.colSelecc[0].CodParc, c.e.parcela);
        Periodo(w, c.desde, c.desde.addDays(6));
        w.cdmPreview->click();
        const Superficie& s = *w.pctImp;
        for (const Trazo& t : DeTipo(s, Trazo::Texto)) textos << t.texto;
        EXPECT_EQ(TextosEn(s, XValor(1), YValor(2)), QStringList{Num(c.valor)});
        EXPECT_EQ(TextosEn(s, XValor(1), YValor(0)), QStringList{c.fenologia});
        EXPECT_EQ(TextosEn(s, 155, 12), QStringList{QString("CAMPAÑA ") + c.campania});
        EXPECT_EQ(TextosEn(s, 4, 12), QStringList{QString(c.titulo) + " - FICHA DE MUESTREO (última fecha)"});
    });
    SinErrores();
    EXPECT_EQ(textos.contains("Observaciones: "), c.observaciones);
}

const CasoCultivo kCultivos[] = {
    {kOlivo, QDate(2025, 4, 1), "OLIVAR", "2024-25", true, "38.2", "BCC"},
    {kMelocoton, QDate(2024, 4, 1), "FR. HUESO", "2024", false, "10", "BCC"},
};
INSTANTIATE_TEST_SUITE_P(Ejemplos, FichaDeCultivo, ::testing::ValuesIn(kCultivos));

// What the technician types on the card's page (observer, entity, remarks) prints whole however
// long it is: within the sheet, on no other text of the header or the foot.
TEST_P(FichaDeCultivo, TextosTecleadosEnterosEnLaHoja)
{
    const CasoCultivo& c = GetParam();
    const QString nombre = "María de los Ángeles Fernández-Villaverde García de la Serna y Ruiz de Alarcón";
    const QString entidad = "Agrupación para Tratamientos Integrados en Agricultura de la Comarca de la Sierra Sur "
                            "y Campiña Alta de Jaén";
    const QString observaciones =
        "Presencia de prays en generación antófaga por encima del umbral en las parcelas de la zona norte; se "
        "recomienda revisar las trampas de feromona la semana próxima y repetir el conteo de hojas con repilo tras "
        "las lluvias, anotando la humedad del suelo y el estado de las cubiertas vegetales de las calles.";
    frmMain* f = AbreEjemplo(c.e);
    ASSERT_NE(f, nullptr);
    const QString pdf = entorno->Ruta("textos.pdf");
    EnVentana([&] { f->mnuImprimir[1]->trigger(); }, [&](frmExpImp& w) {
        w.optCriterio[1]->click();
        w.lstParcelas->setCurrentRow(
            w.lstParcelas->row(w.lstParcelas->findItems(c.e.nombre, Qt::MatchContains).value(0)));
        w.cmdAdd->click();
        Periodo(w, c.desde, c.desde.addDays(6));
        w.txtNombre->setText(nombre);
        w.txtEntidad->setText(entidad);
        w.txtObserv->setText(observaciones);
        w.cdmPreview->click();
        ImprimeEnPDF(w, {pdf});
    });
    SinErrores();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString texto = TextoPDF(pdf).remove(QRegularExpression("\\s"));
    QStringList enteros{"TECNICO OBSERVADOR: " + nombre, "ENTIDAD: " + entidad};
    if (c.observaciones) enteros << "Observaciones: " + observaciones;
    for (const QString& t : enteros) EXPECT_TRUE(texto.contains(QString(t).remove(' '))) << t.toStdString();
    // the header above the label row and the foot under the value grid
    QList<PalabraEnHoja> fuera;
    for (const PalabraEnHoja& p : PalabrasPorHoja(pdf))
        if (p.y2 < 52 || p.y1 > kY0 + 43 * kAltoFila) fuera << p;
    const QStringList atropellos = Atropellos(fuera, 210, 297);
    EXPECT_TRUE(atropellos.isEmpty()) << atropellos.join("\n").toStdString();
}

// The whole-period card of the example parcel of each crop with cards, previewed and printed to PDF: every data
// name and every theme's title stays within its cell, before the first value column, whole or
// shortened with "…" (the examples' titles whole); the olive's long leaf-test name prints whole
// beside its value.
struct CasoNombres {
    Ejemplo e;
    QDate desde;
    const char* tipo;     // a sampling put in on the second day of the period: type, datum,
    int dato;             // its row on the card and the name that row must print whole
    int fila;
    const char* nombre;
};
void PrintTo(const CasoNombres& c, std::ostream* os) { *os << c.e.cultivo; }

class NombresDeLaFicha : public PruebaFichas, public ::testing::WithParamInterface<CasoNombres> {};

// The texts of a theme's title on the card (preview strokes or PDF words): those left of the value
// columns whose tops lie within the title's row 'fila', in reading order (lines, then left to right).
template <class T> QList<T> TituloEnFila(const QList<T>& textos, int fila)
{
    const double arriba = kY0 + fila * kAltoFila, abajo = arriba + kAltoFila;
    QList<T> r;
    for (const T& t : textos)
        if (t.x1 < kX0 && t.x1 > 2 && t.y1 >= arriba - 0.5 && t.y1 < abajo - 0.8) r << t;
    std::sort(r.begin(), r.end(), [](const T& a, const T& b) {
        return std::abs(a.y1 - b.y1) > 0.5 ? a.y1 < b.y1 : a.x1 < b.x1;
    });
    return r;
}

TEST_P(NombresDeLaFicha, CadaNombreEnSuCelda)
{
    const CasoNombres& c = GetParam();
    const QDate dia = c.desde.addDays(1);
    frmMain* f = AbreEjemplo(c.e, [&](BDatos& bd) {
        if (!c.tipo) return;
        const auto d = mdlCampania::ColumnasDeDia(dia.dayOfYear(), dia.year(), 2024);
        bd.Ejecutar(QString("INSERT INTO D_MUESTREOS (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, ANIO, "
                            "DIAJUL, DIAJES, DIAJUT, DIAORD, DIAOR2, TIPOMUESTREO, DATO%1) VALUES ('%2', '%3', '%4', "
                            "'%2-%3-%4', %5, %6, %7, %8, %9, %10, %11, '%12', 37)")
                        .arg(c.dato)
                        .arg(c.e.prov, c.e.term, c.e.parcela)
                        .arg(d.CAMPANIA)
                        .arg(d.ANIO)
                        .arg(d.DIAJUL)
                        .arg(d.DIAJES)
                        .arg(d.DIAJUT)
                        .arg(d.DIAORD)
                        .arg(d.DIAOR2)
                        .arg(c.tipo));
    });
    ASSERT_NE(f, nullptr);
    const QString pdf = entorno->Ruta("periodo.pdf");
    QList<Trazo> previa;
    QMap<int, QString> nombres;   // the names of the card's data rows, by row
    QMap<int, QString> temas;     // the themes' titles, by their first row
    EnVentana([&] { f->mnuImprimir[1]->trigger(); }, [&](frmExpImp& w) {
        const QStringList filas = FilasDe(mdlVariables::gBDAux(), "SELECT DESCRIPCION FROM " + w.TablaFicha +
                                                                      " WHERE CODIGO = 'DATO' ORDER BY NUMORD");
        for (int k = 0; k < std::min<int>(43, int(filas.size())); ++k)
            if (filas[k] != "~" && !filas[k].trimmed().isEmpty()) nombres[k] = filas[k];
        for (const QString& t : FilasDe(mdlVariables::gBDAux(), "SELECT DATOINI, DESCRIPCION FROM " + w.TablaFicha +
                                                                    " WHERE CODIGO = 'TEMA' ORDER BY NUMORD")) {
            const int fila = t.section('|', 0, 0).toInt() - 1;
            if (fila >= 0 && fila < 43) temas[fila] = t.section('|', 1).toUpper();
        }
        w.optCriterio[1]->click();
        const int fila = w.lstParcelas->row(w.lstParcelas->findItems(c.e.nombre, Qt::MatchContains).value(0));
        ASSERT_GE(fila, 0);
        w.lstParcelas->setCurrentRow(fila);
        w.cmdAdd->click();
        w.optTodas->click();
        Periodo(w, c.desde, c.desde.addDays(6));
        w.lstSelecc->setCurrentRow(0);
        w.cdmPreview->click();
        previa = DeTipo(*w.pctImp, Trazo::Texto);
        ImprimeEnPDF(w, {pdf});
    });
    SinErrores();
    ASSERT_FALSE(nombres.isEmpty());
    ASSERT_FALSE(temas.isEmpty());
    if (c.nombre) {
        ASSERT_EQ(nombres.value(c.fila), c.nombre);
    }
    // A printed name: its row's words left of the value grid, in order; they end before it.
    auto compruebaNombre = [&](const QString& impreso, const QString& nombre, double fin, const char* donde) {
        SCOPED_TRACE(std::string(donde) + ": " + nombre.toStdString());
        EXPECT_LE(fin, kX0) << "the name runs over the first value column";
        if (impreso.endsWith(QStringLiteral("…"))) {
            EXPECT_TRUE(nombre.startsWith(impreso.chopped(1).trimmed())) << impreso.toStdString();
        } else {
            EXPECT_EQ(impreso, nombre);
        }
        if (nombre == QLatin1String(c.nombre)) {
            EXPECT_EQ(impreso, nombre) << "shortened";
        }
    };
    for (auto it = nombres.cbegin(); it != nombres.cend(); ++it) {
        const double y = kY0 + it.key() * kAltoFila + 0.25;
        const Trazo* t = nullptr;
        for (const Trazo& x : previa)
            if (std::abs(x.x1 - 3.5) < 0.05 && std::abs(x.y1 - y) < 0.05) t = &x;
        ASSERT_NE(t, nullptr) << it.value().toStdString();
        compruebaNombre(t->texto, it.value(), t->x2, "preview");
    }
    for (auto it = temas.cbegin(); it != temas.cend(); ++it) {
        // on one line or two, within the title's row
        const QList<Trazo> t = TituloEnFila(previa, it.key());
        ASSERT_FALSE(t.isEmpty()) << it.value().toStdString();
        QStringList lineas;
        for (const Trazo& x : t) lineas << x.texto;
        compruebaNombre(lineas.join(' '), it.value(), t.last().x2, "preview, theme");
        EXPECT_LE(t.size(), 2);
        EXPECT_GE(t.first().puntos, 5.5);
    }
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QList<Palabra> ps = PalabrasPDF(pdf, 1);
    // the words printed left of the value columns on the line at height y, left to right
    auto lineaPDF = [&ps](double y) {
        QList<Palabra> linea;
        for (const Palabra& p : ps)
            if (p.x1 < kX0 && std::abs(p.y1 - y) < 0.6) linea << p;
        std::sort(linea.begin(), linea.end(), [](const Palabra& a, const Palabra& b) { return a.x1 < b.x1; });
        return linea;
    };
    for (auto it = temas.cbegin(); it != temas.cend(); ++it) {
        const QList<Palabra> titulo = TituloEnFila(ps, it.key());
        ASSERT_FALSE(titulo.isEmpty()) << it.value().toStdString();
        QStringList palabras;
        double fin = 0;
        for (const Palabra& p : titulo) palabras << p.texto, fin = std::max(fin, p.x2);
        compruebaNombre(palabras.join(' '), it.value().simplified(), fin, "PDF, theme");
        EXPECT_EQ(palabras.join(' '), it.value().simplified()) << "a theme's title printed whole";
    }
    for (auto it = nombres.cbegin(); it != nombres.cend(); ++it) {
        const QList<Palabra> linea = lineaPDF(kY0 + it.key() * kAltoFila + 0.25);
        ASSERT_FALSE(linea.isEmpty()) << it.value().toStdString();
        QStringList palabras;
        for (const Palabra& p : linea) palabras << p.texto;
        compruebaNombre(palabras.join(' '), it.value().simplified(), linea.last().x2, "PDF");
    }
    if (c.tipo) {
        const Palabra* v = PalabraEn(ps, XValor(1), YValor(c.fila));
        ASSERT_NE(v, nullptr) << "no value beside the name";
        EXPECT_EQ(v->texto, "37");
    }
}

const CasoNombres kNombres[] = {
    {kOlivo, QDate(2025, 4, 1), "R", 2, 12, "Hojas con infección latente (prueba de sosa) (%)"},
    {kAlgodon, QDate(2024, 6, 3), nullptr, 0, 0, nullptr},
    {kMelocoton, QDate(2024, 4, 1), nullptr, 0, 0, nullptr},
};
INSTANTIATE_TEST_SUITE_P(Ejemplos, NombresDeLaFicha, ::testing::ValuesIn(kNombres));

// A parcel's column label on paper, with the name as long as its box takes (20 letters) and as
// long as the stored name can be (50): within its header cell less 1 mm on each side, as the
// preview shows it, on the card and on the summary card. The label of column 1 is compared with
// the empty header cell of column 2 beside it: above the card and in the cell's edges, the page
// has no more ink over the one than over the other.
struct CasoEtiqueta {
    const char* nombre;
    int entrada;   // 1 "Generar fichas muestreos", 2 "Ficha resumen muestreos"
};
void PrintTo(const CasoEtiqueta& c, std::ostream* os) { *os << c.nombre << " / " << c.entrada; }

class EtiquetaDeParcela : public PruebaFichas, public ::testing::WithParamInterface<CasoEtiqueta> {};

TEST_P(EtiquetaDeParcela, DentroDeSuCeldaEnElPapel)
{
    const CasoEtiqueta& c = GetParam();
    const QString nombre = QString::fromUtf8(c.nombre);
    frmMain* f = AbreEjemplo(kOlivo, [&](BDatos& bd) {
        bd.Ejecutar("UPDATE D_PARCELAS SET DATO1 = " + mdlSQL::Texto(nombre) + " WHERE DATO1 = 'Los Cerrillos'");
    });
    ASSERT_NE(f, nullptr);
    const QString pdf = entorno->Ruta("etiqueta.pdf");
    EnVentana([&] { f->mnuImprimir[size_t(c.entrada)]->trigger(); }, [&](frmExpImp& w) {
        w.optCriterio[0]->click();
        const int fila = w.lstParcelas->row(w.lstParcelas->findItems(nombre, Qt::MatchContains).value(0));
        ASSERT_GE(fila, 0);
        w.lstParcelas->setCurrentRow(fila);
        w.cmdAdd->click();
        ASSERT_EQ(w.lstSelecc->count(), 1);
        Periodo(w, QDate(2025, 4, 1), QDate(2025, 4, 7));
        ImprimeEnPDF(w, {pdf});
    });
    SinErrores();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(TextoPDF(pdf).simplified().contains(nombre)) << "the name not printed whole";
    const QImage pagina = PaginaPDFComoImagen(pdf, 1, 300);
    ASSERT_FALSE(pagina.isNull());
    // the label row of the shipped layouts: from 52 mm down to the value grid
    constexpr double kArriba = 52;
    struct Franja {
        const char* donde;
        double y1, y2;
    };
    const Franja franjas[] = {{"above the card", 22, kArriba - 0.3},
                              {"top edge of the cell", kArriba + 0.3, kArriba + 0.9},
                              {"bottom edge of the cell", kY0 - 0.9, kY0 - 0.3}};
    for (const Franja& fr : franjas) {
        SCOPED_TRACE(fr.donde);
        auto tinta = [&](int columna) {
            const double x = kX0 + (columna - 1) * kAnchoColumna;
            return TintaEnCaja(pagina, QRectF(x + 0.3, fr.y1, kAnchoColumna - 0.6, fr.y2 - fr.y1), 300);
        };
        EXPECT_LE(tinta(1), tinta(2) + 0.002) << "the label runs out of its cell";
    }
    // inside, the label shows
    EXPECT_GT(TintaEnCaja(pagina, QRectF(kX0 + 1, kArriba + 1, kAnchoColumna - 2, kY0 - kArriba - 2), 300), 0.01);
}

const CasoEtiqueta kEtiquetas[] = {
    {"CORTIJO MAQUEDA BAJO", 1},
    {"CORTIJO MAQUEDA BAJO", 2},
    {"CORTIJO MAQUEDA BAJO Y HAZA DEL ARROYO DE LA VEGAS", 1},
};
INSTANTIATE_TEST_SUITE_P(Olivo, EtiquetaDeParcela, ::testing::ValuesIn(kEtiquetas));

// Eight more cotton parcels, copies of one without samplings: eleven in all.
void OchoParcelasMas(BDatos& bd)
{
    for (int i = 1; i <= 8; ++i) {
        Recordset o = bd.AbreStatic("SELECT * FROM D_PARCELAS WHERE CODPARCELA = '011-00042-01'");
        Recordset d = bd.AbreDynamic("SELECT * FROM D_PARCELAS");
        d.AddNew();
        for (int c = 0; c < o.NumCampos(); ++c) d[c] = o[c].Value();
        const QString cod = QString("011-0090%1-01").arg(i);
        d["CODPARCELA"] = cod;
        d["CODIGOPT"] = "41-020-" + cod;
        d["DATO1"] = QString("Copia %1").arg(i);
        d.Update();
    }
}

// Eleven parcels print two cards as the two pages of one PDF, asked for once: parcels 1-10 on
// the first, parcel 11 in column 1 of the second; the progress bar counts the parcels.
TEST_F(Fichas, OnceParcelasDosFichas)
{
    frmMain* f = AbreEjemplo(kAlgodon, OchoParcelasMas);
    ASSERT_NE(f, nullptr);
    const QString pdf = entorno->Ruta("fichas.pdf");
    int maximo = 0;
    EnVentana([&] { f->mnuImprimir[1]->trigger(); }, [&](frmExpImp& w) {
        SeleccionaTodas(w);
        ASSERT_EQ(w.colSelecc.size(), 11);
        QObject::connect(w.prgFichas, &QProgressBar::valueChanged, [&](int v) { maximo = std::max(maximo, v); });
        ImprimeEnPDF(w, {pdf});
        EXPECT_TRUE(w.prgFichas->isHidden());
    });
    SinErrores();
    EXPECT_EQ(maximo, 11);
    EXPECT_EQ(QDir(entorno->Carpeta()).entryList({"*.pdf"}), QStringList{"fichas.pdf"});
    ASSERT_EQ(PaginasPDF(pdf), 2);
    // the second card holds one label, in column 1
    QList<Trazo> segunda;
    for (const Trazo& t : DeTipo(Impresoras::Printer(), Trazo::Imagen))
        if (t.pagina == 2) segunda << t;
    ASSERT_EQ(segunda.size(), 1);
    EXPECT_NEAR(segunda[0].x1, kX0 + 1, 0.01);
    EXPECT_NEAR(segunda[0].y1, 52 + 1, 0.01);
    EXPECT_TRUE(TextoPaginaPDF(pdf, 2).simplified().contains("Las Monjas"));
    EXPECT_FALSE(TextoPaginaPDF(pdf, 1).simplified().contains("Las Monjas"));
    EXPECT_EQ(TextoPaginaPDF(pdf, 1).count("SEMANA:"), 1);
    EXPECT_EQ(TextoPaginaPDF(pdf, 2).count("SEMANA:"), 1);
}

// Thirty-three more cotton parcels, copies of the first, each with a trap count (type H, row 8 of
// the card) of 200 + its number on 04/06/2024; their codes and counts by code.
QMap<QString, QString> TreintaYTresParcelasConMuestreo(BDatos& bd)
{
    QMap<QString, QString> valores;
    const int dia = 156;   // 04/06/2024
    const auto d = mdlCampania::ColumnasDeDia(dia, 2024, 2024);
    for (int i = 1; i <= 33; ++i) {
        Recordset o = bd.AbreStatic("SELECT * FROM D_PARCELAS WHERE CODPARCELA = '011-00042-01'");
        Recordset n = bd.AbreDynamic("SELECT * FROM D_PARCELAS");
        n.AddNew();
        for (int c = 0; c < o.NumCampos(); ++c) n[c] = o[c].Value();
        const QString cod = QString("011-%1-01").arg(900 + i, 5, 10, QChar('0'));
        n["CODPARCELA"] = cod;
        n["CODIGOPT"] = "41-020-" + cod;
        n["DATO1"] = QString("Copia %1").arg(i);
        n.Update();
        bd.Ejecutar(QString("INSERT INTO D_MUESTREOS (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, ANIO, "
                            "DIAJUL, DIAJES, DIAJUT, DIAORD, DIAOR2, TIPOMUESTREO, DATO1) VALUES ('41', '020', '%1', "
                            "'41-020-%1', 2024, 2024, %2, %3, %4, %5, %6, 'H', %7)")
                        .arg(cod)
                        .arg(dia)
                        .arg(d.DIAJES)
                        .arg(d.DIAJUT)
                        .arg(d.DIAORD)
                        .arg(d.DIAOR2)
                        .arg(200 + i));
        valores.insert(cod, QString::number(200 + i));
    }
    return valores;
}

// The week's cards of 36 parcels: four cards of ten columns, all pages of the one PDF asked for
// once; every parcel's label on its card and every parcel's count in its column.
TEST_F(Fichas, TreintaYSeisParcelasEnUnPDF)
{
    QMap<QString, QString> valores;
    frmMain* f = AbreEjemplo(kAlgodon, [&](BDatos& bd) { valores = TreintaYTresParcelasConMuestreo(bd); });
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(valores.size(), 33);
    const QString pdf = entorno->Ruta("semana.pdf");
    QList<Parametros> parcelas;
    EnVentana([&] { f->mnuImprimir[1]->trigger(); }, [&](frmExpImp& w) {
        SeleccionaTodas(w);
        ASSERT_EQ(w.colSelecc.size(), 36);
        Periodo(w, QDate(2024, 6, 3), QDate(2024, 6, 9));
        parcelas = w.colSelecc;
        ImprimeEnPDF(w, {pdf});
    });
    SinErrores();
    EXPECT_EQ(QDir(entorno->Carpeta()).entryList({"*.pdf"}), QStringList{"semana.pdf"});
    ASSERT_EQ(PaginasPDF(pdf), 4);
    QList<QList<Palabra>> paginas;
    QStringList textos;
    for (int n = 1; n <= 4; ++n) {
        paginas << PalabrasPDF(pdf, n);
        textos << TextoPaginaPDF(pdf, n).simplified();
        EXPECT_EQ(textos.last().count("SEMANA:"), 1) << "card " << n;
    }
    int conValor = 0;
    for (int a = 0; a < parcelas.size(); ++a) {
        const Parametros& p = parcelas[a];
        const QString codigo = p.CodProv + "-" + p.CodTCat + "-" + p.CodParc;
        SCOPED_TRACE(codigo.toStdString());
        const int carta = a / 10, columna = a % 10 + 1;
        EXPECT_TRUE(textos[carta].contains(codigo));
        const Palabra* v = PalabraEn(paginas[carta], XValor(columna), YValor(7));
        if (!valores.contains(p.CodParc)) continue;
        ++conValor;
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->texto, valores[p.CodParc]);
    }
    EXPECT_EQ(conValor, 33);
}

// "Detener" during a run stops it after the parcel being printed: the card begun is ended with
// the parcels printed so far and no further card is started.
TEST_F(Fichas, DetenerLaImpresion)
{
    frmMain* f = AbreEjemplo(kAlgodon, OchoParcelasMas);
    ASSERT_NE(f, nullptr);
    const QString pdf1 = entorno->Ruta("d1.pdf");
    int ultimo = 0;
    EnVentana([&] { f->mnuImprimir[1]->trigger(); }, [&](frmExpImp& w) {
        SeleccionaTodas(w);
        ASSERT_EQ(w.colSelecc.size(), 11);
        QObject::connect(w.prgFichas, &QProgressBar::valueChanged, [&](int v) {
            ultimo = v;
            if (v == 3) {
                EXPECT_FALSE(w.cmdDetener->isHidden());
                w.cmdDetener->click();
            }
        });
        ImprimeEnPDF(w, {pdf1});
        EXPECT_TRUE(w.cmdDetener->isHidden());
    });
    SinErrores();
    EXPECT_EQ(ultimo, 3);
    ASSERT_TRUE(QFileInfo::exists(pdf1));
    EXPECT_EQ(QDir(entorno->Carpeta()).entryList({"*.pdf"}), QStringList{"d1.pdf"});
    EXPECT_EQ(DeTipo(Impresoras::Printer(), Trazo::Imagen).size(), 3);
}

// Refusing the file of a run prints nothing and asks for no other file.
TEST_F(Fichas, RechazarElArchivoDetieneLaImpresion)
{
    frmMain* f = AbreEjemplo(kAlgodon);
    ASSERT_NE(f, nullptr);
    EnVentana([&] { f->mnuImprimir[1]->trigger(); }, [&](frmExpImp& w) {
        SeleccionaTodas(w);
        w.optTodas->click();
        w.cmdCampania->click();
        ImprimeEnPDF(w, {QString()});
        EXPECT_TRUE(w.prgFichas->isHidden());
    });
    SinErrores();
    EXPECT_TRUE(QDir(entorno->Carpeta()).entryList({"*.pdf"}).isEmpty());
}

// Whole-period card of one parcel over the campaign: one column per week with samplings, headed by
// the week's dates; twelve such weeks print two cards of ten and two columns.
TEST_F(Fichas, FichaDeParcelaPorSemanas)
{
    // samplings of type H in twelve weeks from 03/06/2024 (Monday), one a week
    frmMain* f = AbreEjemplo(kAlgodon, [](BDatos& bd) {
        for (int s = 0; s < 12; ++s) {
            const int diaJul = 155 + 7 * s;   // 03/06/2024 ...
            const auto d = mdlCampania::ColumnasDeDia(diaJul, 2024, 2024);
            bd.Ejecutar(QString("INSERT INTO D_MUESTREOS (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, "
                                "ANIO, DIAJUL, DIAJES, DIAJUT, DIAORD, DIAOR2, TIPOMUESTREO, DATO1) VALUES ('41', "
                                "'020', '011-00042-01', '41-020-011-00042-01', 2024, 2024, %1, %2, %3, %4, %5, 'H', %6)")
                            .arg(diaJul)
                            .arg(d.DIAJES)
                            .arg(d.DIAJUT)
                            .arg(d.DIAORD)
                            .arg(d.DIAOR2)
                            .arg(100 + s));
        }
    });
    ASSERT_NE(f, nullptr);
    const QString pdf = entorno->Ruta("parcelas.pdf");
    EnVentana([&] { f->mnuImprimir[1]->trigger(); }, [&](frmExpImp& w) {
        w.optCriterio[0]->click();
        w.lstParcelas->setCurrentRow(0);   // Haza Grande, the first code
        w.cmdAdd->click();
        w.lstParcelas->setCurrentRow(1);   // Hoja del Pozo: five weeks of samplings
        w.cmdAdd->click();
        ASSERT_EQ(w.colSelecc.size(), 2);
        ASSERT_EQ(w.colSelecc[0].CodParc, "011-00042-01");
        w.optTodas->click();
        // the period starts on a Monday so that each sampling opens its own week
        Periodo(w, QDate(2024, 6, 3), QDate(2024, 8, 25));
        // preview: the highlighted parcel only
        w.lstSelecc->setCurrentRow(0);
        w.cdmPreview->click();
        const Superficie& s = *w.pctImp;
        // twelve weeks need two cards: the preview page draws the second over the first
        EXPECT_EQ(TextosEn(s, 4, 38), QStringList({"PARCELA:", "PARCELA:"}));
        EXPECT_EQ(TextosEn(s, 4, 43), QStringList({"41-020-011-00042-01", "41-020-011-00042-01"}));
        EXPECT_EQ(TextosEn(s, 4, 48), QStringList({"Haza Grande", "Haza Grande"}));
        ImprimeEnPDF(w, {pdf});
    });
    SinErrores();
    // three cards, the pages of one PDF
    ASSERT_EQ(PaginasPDF(pdf), 3);
    const QList<Palabra> ps = PalabrasPDF(pdf, 1);
    // row 8 is the trap count (H01): week s in column s + 1 of the first card
    for (int s = 0; s < 10; ++s) {
        const Palabra* p = PalabraEn(ps, XValor(s + 1), YValor(7));
        ASSERT_NE(p, nullptr) << "week " << s;
        EXPECT_EQ(p->texto, QString::number(100 + s));
    }
    EXPECT_TRUE(TextoPaginaPDF(pdf, 1).simplified().contains("03/06/2024 al 09/06/2024"));
    const QList<Palabra> ps2 = PalabrasPDF(pdf, 2);
    ASSERT_NE(PalabraEn(ps2, XValor(1), YValor(7)), nullptr);
    ASSERT_NE(PalabraEn(ps2, XValor(2), YValor(7)), nullptr);
    EXPECT_EQ(PalabraEn(ps2, XValor(1), YValor(7))->texto, "110");
    EXPECT_EQ(PalabraEn(ps2, XValor(2), YValor(7))->texto, "111");
    EXPECT_EQ(PalabraEn(ps2, XValor(3), YValor(7)), nullptr);
    // the second parcel: its card begins a new page
    EXPECT_TRUE(TextoPaginaPDF(pdf, 3).simplified().contains("41-053-022-00118-01"));
    EXPECT_FALSE(TextoPaginaPDF(pdf, 2).simplified().contains("41-053-022-00118-01"));
}

// Each data row takes the latest sampling of its own type in the period: a datum left empty in
// the latest sampling prints nothing although an earlier one had it, and rows of another type
// show their own (earlier) day.
TEST_F(Fichas, CadaFilaTomaSuUltimoMuestreo)
{
    frmMain* f = AbreEjemplo(kAlgodon, [](BDatos& bd) {
        MuestreoAlgodon(bd, 100, "H", "5", "7");
        MuestreoAlgodon(bd, 102, "H", "6", "Null");
        MuestreoAlgodon(bd, 100, "E", "9", "Null");
    });
    ASSERT_NE(f, nullptr);
    EnVentana([&] { f->mnuImprimir[1]->trigger(); }, [&](frmExpImp& w) {
        w.optCriterio[0]->click();
        w.lstParcelas->setCurrentRow(0);
        w.cmdAdd->click();
        ASSERT_EQ(w.colSelecc.value(0).CodParc, "011-00042-01");
        Periodo(w, QDate(2024, 4, 8), QDate(2024, 4, 14));
        w.cdmPreview->click();
        const Superficie& s = *w.pctImp;
        EXPECT_EQ(TextosEn(s, XValor(1), YValor(7)), QStringList{"6"});   // H01 of 11/04
        EXPECT_TRUE(TextosEn(s, XValor(1), YValor(8)).isEmpty());        // H02 empty on 11/04
        EXPECT_EQ(TextosEn(s, XValor(1), YValor(12)), QStringList{"9"});  // E01 of 09/04
        EXPECT_TRUE(TextosEn(s, XValor(1), YValor(0)).isEmpty());        // no phenology sampling
    });
    SinErrores();
}

// The phenology row names the states of the latest phenology sampling by their codes (the first
// present, the first dominant, the last present; "-" for none), each state by a code of its own.
TEST_F(Fichas, CadaEstadoFenologicoSeImprimeConSuCodigo)
{
    struct Caso {
        int dia;               // of 2024, one sampling a week
        const char* estados;   // its values
        const char* texto;
    };
    const Caso casos[] = {
        {100, "DATO7 = 1, DATO9 = 1", "07-09"},
        {107, "DATO8 = 1", "08-08"},
        {114, "DATO4 = 2, DATO8 = 1", "040408"},
        {121, "DATO2 = 1, DATO7 = 1, DATO8 = 1, DATO9 = 2", "020909"},
    };
    frmMain* f = AbreEjemplo(kAlgodon, [&](BDatos& bd) {
        for (const Caso& c : casos) {
            MuestreoAlgodon(bd, c.dia, "D", "Null", "Null");
            bd.Ejecutar(QString("UPDATE D_MUESTREOS SET %1 WHERE TIPOMUESTREO = 'D' AND DIAJUL = %2 AND "
                                "CODPARCELA = '011-00042-01'")
                            .arg(c.estados)
                            .arg(c.dia));
        }
    });
    ASSERT_NE(f, nullptr);
    EnVentana([&] { f->mnuImprimir[1]->trigger(); }, [&](frmExpImp& w) {
        w.optCriterio[0]->click();
        w.lstParcelas->setCurrentRow(0);
        w.cmdAdd->click();
        ASSERT_EQ(w.colSelecc.value(0).CodParc, "011-00042-01");
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.estados);
            const QDate dia = QDate(2024, 1, 1).addDays(c.dia - 1);
            Periodo(w, dia.addDays(-1), dia.addDays(5));
            w.cdmPreview->click();
            EXPECT_EQ(TextosEn(*w.pctImp, XValor(1), YValor(0)), QStringList{c.texto});
            w.cmdCerrar->click();   // the preview page cleared for the next week
        }
    });
    SinErrores();
}

// A value shows rounded half up to its datum's decimals (two when the definition gives none), so
// that it fits its cell: never the digits of its single-precision storage, never cut.
TEST_F(Fichas, LosValoresSeRedondeanALosDecimalesDelDato)
{
    frmMain* f = AbreEjemplo(kAlgodon, [](BDatos& bd) {
        MuestreoAlgodon(bd, 100, "H", "0.6241434", "2.999");
        MuestreoAlgodon(bd, 100, "E", "12.5", "Null");
    });
    ASSERT_NE(f, nullptr);
    EnVentana([&] { f->mnuImprimir[1]->trigger(); }, [&](frmExpImp& w) {
        w.optCriterio[0]->click();
        w.lstParcelas->setCurrentRow(0);
        w.cmdAdd->click();
        Periodo(w, QDate(2024, 4, 8), QDate(2024, 4, 14));
        w.cdmPreview->click();
        const Superficie& s = *w.pctImp;
        const struct {
            int fila;
            const char* mostrado;
        } casos[] = {{7, "0,62"}, {8, "3"}, {12, "12,5"}};
        for (const auto& c : casos)
            EXPECT_EQ(TextosEn(s, XValor(1), YValor(c.fila)), QStringList{c.mostrado}) << c.fila;
    });
    SinErrores();
}

// A ten-day period is cut into two weeks; the second runs its full seven days past the period's
// end and shows the samplings of those days.
TEST_F(Fichas, LaUltimaSemanaPasaDelFinDelPeriodo)
{
    frmMain* f = AbreEjemplo(kAlgodon);
    ASSERT_NE(f, nullptr);
    EnVentana([&] { f->mnuImprimir[1]->trigger(); }, [&](frmExpImp& w) {
        w.optCriterio[0]->click();
        w.lstParcelas->setCurrentRow(1);
        w.cmdAdd->click();
        w.optTodas->click();
        // 23/03 - 01/04/2024: weeks 23/03-29/03 (nothing) and 30/03-05/04 (the sampling of 01/04)
        Periodo(w, QDate(2024, 3, 23), QDate(2024, 4, 1));
        w.cdmPreview->click();
        const Superficie& s = *w.pctImp;
        EXPECT_EQ(TextosEn(s, XValor(1), YValor(7)), QStringList{"18"});
        EXPECT_TRUE(TextosEn(s, XValor(2), YValor(7)).isEmpty());
        EXPECT_EQ(DeTipo(s, Trazo::Imagen).size(), 1);
    });
    SinErrores();
}

// Vegetables, "Ficha resumen muestreos", the first week of the campaign, the end moved with the
// keys as a user does: its year up, its month down, its year down again. The last date is refused
// and the end box shows the end in force again, whole (07/07/2025), not its day and month in the
// campaign's first year: the box shows the period the card is made for.
TEST_F(Fichas, UnaFechaRechazadaDejaLaCajaEnLaFechaEnVigor)
{
    frmMain* f = AbreEjemplo(kHorticolas);
    ASSERT_NE(f, nullptr);
    EnVentana([&] { f->mnuImprimir[2]->trigger(); }, [&](frmExpImp& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QDateEdit* hasta = w.DTP1[2];
        ASSERT_EQ(w.DTP1[1]->date(), QDate(2024, 8, 1));
        ASSERT_EQ(hasta->date(), QDate(2024, 8, 7));
        QLineEdit* texto = hasta->findChild<QLineEdit*>();
        ASSERT_NE(texto, nullptr);
        QTest::mouseClick(texto, Qt::LeftButton, Qt::NoModifier, QPoint(texto->width() - 4, texto->height() / 2));
        ASSERT_EQ(hasta->currentSection(), QDateTimeEdit::YearSection);
        QTest::keyClick(hasta, Qt::Key_Up);
        ASSERT_EQ(hasta->date(), QDate(2025, 8, 7));
        QTest::keyClick(hasta, Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(hasta->currentSection(), QDateTimeEdit::MonthSection);
        QTest::keyClick(hasta, Qt::Key_Down);
        ASSERT_EQ(hasta->date(), QDate(2025, 7, 7));
        EXPECT_EQ(w.DiaJesPeriodo[2], 2025188);
        QTest::keyClick(hasta, Qt::Key_Tab);
        ASSERT_EQ(hasta->currentSection(), QDateTimeEdit::YearSection);
        guion.MsgBox("La fecha final del periodo no puede ser anterior");
        QTest::keyClick(hasta, Qt::Key_Down);
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_EQ(hasta->date(), QDate(2025, 7, 7)) << "la caja no muestra la fecha final en vigor";
        EXPECT_EQ(w.FechaPeriodo[2], "07/07");
        EXPECT_EQ(w.DiaJesPeriodo[2], 2025188);
        EXPECT_EQ(w.DTP1[1]->date(), QDate(2024, 8, 1));
        EXPECT_EQ(w.DiaJesPeriodo[1], 2024214);
    });
    SinErrores();
}

// Olive, "Generar fichas muestreos" shown: the period's start typed key by key, 16/05/2025, while
// its end is 07/10/2024. Nothing is said while the date is typed and every key is written; left
// with Tab, the whole date is refused (the end would come before it) and the box shows the start
// in force again. A start typed that fits is taken when the box is left.
TEST_F(Fichas, LaFechaTecleadaSeCompruebaEntera)
{
    frmMain* f = AbreEjemplo(kOlivo);
    ASSERT_NE(f, nullptr);
    EnVentana([&] { f->mnuImprimir[1]->trigger(); }, [&](frmExpImp& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QDateEdit* desde = w.DTP1[1];
        QLineEdit* texto = desde->findChild<QLineEdit*>();
        ASSERT_NE(texto, nullptr);
        ASSERT_EQ(desde->date(), QDate(2024, 10, 1));
        ASSERT_EQ(w.DTP1[2]->date(), QDate(2024, 10, 7));
        const auto teclea = [&](const QString& fecha) {
            QTest::mouseClick(texto, Qt::LeftButton, Qt::NoModifier, QPoint(4, texto->height() / 2));
            QTest::keyClicks(desde, fecha);
        };
        const qsizetype antes = guion.Textos().size();
        teclea("16/05/2025");
        EXPECT_EQ(texto->text(), "16/05/2025");
        EXPECT_EQ(guion.Textos().size(), antes) << guion.Textos().join("\n").toStdString();
        guion.MsgBox("La fecha final del periodo no puede ser anterior a la fecha inicial.");
        QTest::keyClick(desde, Qt::Key_Tab);
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_EQ(desde->date(), QDate(2024, 10, 1));
        EXPECT_EQ(texto->text(), "01/10/2024");
        EXPECT_EQ(w.FechaPeriodo[1], "01/10");

        teclea("03/10/2024");
        EXPECT_EQ(w.FechaPeriodo[1], "01/10");
        QTest::keyClick(desde, Qt::Key_Tab);
        EXPECT_EQ(desde->date(), QDate(2024, 10, 3));
        EXPECT_EQ(w.FechaPeriodo[1], "03/10");
        EXPECT_EQ(w.DTP1[2]->date(), QDate(2024, 10, 7));
    });
    SinErrores();
}

// Cotton, "Fichas muestreos", every parcel chosen, the week 01/04/2024 to 07/04/2024: the start
// typed and "Vista Previa" clicked at once. A start that is not a date, or that would leave the
// end before it, is refused with its message, the box shows the start in force and no preview is
// drawn; a start that fits is the preview's.
TEST_F(Fichas, LaVistaPreviaEsperaALaFechaTecleada)
{
    frmMain* f = AbreEjemplo(kAlgodon);
    ASSERT_NE(f, nullptr);
    EnVentana([&] { f->mnuImprimir[1]->trigger(); }, [&](frmExpImp& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        SeleccionaTodas(w);
        Periodo(w, QDate(2024, 4, 1), QDate(2024, 4, 7));
        QDateEdit* desde = w.DTP1[1];
        QLineEdit* texto = desde->findChild<QLineEdit*>();
        ASSERT_NE(texto, nullptr);
        struct Caso {
            const char* texto;
            const char* aviso;   // empty: taken
            const char* inicio;
        };
        const Caso casos[] = {
            {"31/04/2024", "«31/04/2024» no es una fecha", "01/04"},
            {"09/04/2024", "La fecha final del periodo no puede ser anterior a la fecha inicial.", "01/04"},
            {"3/4/24", "", "03/04"},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.texto);
            w.pctImp->hide();
            if (*c.aviso) guion.MsgBox(c.aviso);
            QTest::mouseClick(texto, Qt::LeftButton, Qt::NoModifier, QPoint(4, texto->height() / 2));
            QTest::keyClick(desde, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(desde, c.texto);
            QTest::mouseClick(w.cdmPreview, Qt::LeftButton);
            EXPECT_EQ(guion.PasosPendientes(), 0);
            EXPECT_EQ(w.FechaPeriodo[1], c.inicio);
            EXPECT_EQ(texto->text(), QString(c.inicio) + "/2024");
            EXPECT_EQ(w.pctImp->isHidden(), *c.aviso != 0) << "the preview did not wait for the date typed";
        }
    });
    SinErrores();
}

// The period pickers: the first week of the campaign at opening, an end before the start refused
// once with the picker put back, the whole campaign by its button; the means year.
TEST_F(Fichas, PeriodoDeLasFichas)
{
    frmMain* f = AbreEjemplo(kOlivo);
    ASSERT_NE(f, nullptr);
    EnVentana([&] { f->mnuImprimir[1]->trigger(); }, [&](frmExpImp& w) {
        EXPECT_EQ(w.DTP1[1]->date(), QDate(2024, 10, 1));
        EXPECT_EQ(w.DTP1[2]->date(), QDate(2024, 10, 7));
        EXPECT_EQ(w.FechaPeriodo[1], "01/10");
        EXPECT_EQ(w.FechaPeriodo[2], "07/10");
        EXPECT_EQ(w.DiaJesPeriodo[1], 2024275);
        EXPECT_EQ(w.DTP1[1]->minimumDate(), QDate(1601, 1, 1));
        EXPECT_EQ(w.DTP1[2]->maximumDate(), QDate(3000, 12, 31));

        guion.MsgBox("La fecha final del periodo no puede ser anterior");
        w.DTP1[2]->setDate(QDate(2024, 9, 30));
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_EQ(w.DTP1[2]->date(), QDate(2024, 10, 7));
        EXPECT_EQ(w.FechaPeriodo[2], "07/10");
        EXPECT_EQ(w.DiaJesPeriodo[2], 2024281);

        w.DTP1[2]->setDate(QDate(2025, 1, 9));
        EXPECT_EQ(w.FechaPeriodo[2], "09/01");
        EXPECT_EQ(w.DiaJesPeriodo[2], 2025009);

        w.cmdCampania->click();
        EXPECT_EQ(w.DTP1[1]->date(), QDate(2024, 10, 1));
        EXPECT_EQ(w.DTP1[2]->date(), QDate(2025, 9, 30));
        EXPECT_EQ(w.DiaJesPeriodo[2], 2025273);
    });
    SinErrores();

    // the means year: the pickers in the current year, the card's campaign "MEDIO"
    frmExpImp w(f);
    w.BDie = &f->BDDatos;
    guion.Ventana("frmExpImp", [&](QDialog&) {
        EXPECT_EQ(w.AnioFechas, QDate::currentDate().year());
        EXPECT_EQ(w.NomCampania, "MEDIO");
        EXPECT_EQ(w.optCriterio[0]->text(), "Todas MEDIO");
        EXPECT_EQ(w.DTP1[1]->date().year(), QDate::currentDate().year());
        EXPECT_EQ(w.DiaJesPeriodo[1], 1111 * 1000 + 275);   // 01/10 of a leap year
        return 0;
    });
    w.Mostrar("Imprimir", f->NomProvincia, f->NomTermino, 1111, "FICHA");
    SinErrores();
}

// Parcel selection: a parcel is selected once; adding all again refuses each one; removing keeps
// list and collection together; a preview without parcels, or of the whole period with several
// parcels and none chosen, is refused.
TEST_F(Fichas, SeleccionDeParcelas)
{
    frmMain* f = AbreEjemplo(kOlivo);
    ASSERT_NE(f, nullptr);
    EnVentana([&] { f->mnuImprimir[1]->trigger(); }, [&](frmExpImp& w) {
        // every caption and option reads whole; every control reachable does something
        EXPECT_EQ(EtiquetasCortadas(&w), QStringList());
        EXPECT_EQ(EtiquetasSolapadas(&w), QStringList());
        EXPECT_EQ(OpcionesCortadas(&w), QStringList());
        EXPECT_EQ(OpcionesSolapadas(&w), QStringList());
        EXPECT_EQ(ControlesMuertos(&w), QStringList());
        mdlStdModulo::AbiertosEnPrueba().clear();
        w.cmdAyuda->click();
        ASSERT_EQ(mdlStdModulo::AbiertosEnPrueba().size(), 1);
        EXPECT_TRUE(mdlStdModulo::AbiertosEnPrueba().first().endsWith("help/ulvera/1210.html"));

        guion.MsgBox("No hay parcelas seleccionadas");
        w.cdmPreview->click();
        EXPECT_TRUE(w.pctImp->isHidden());
        EXPECT_EQ(guion.Mostrados().last().estilo & 0x70, int(ui::vbExclamation));

        w.optCriterio[0]->click();
        EXPECT_EQ(w.lblEncontradas->text(), "Todas en campaña 2024-25 (3 parcelas)");
        w.lstParcelas->setCurrentRow(1);
        w.cmdAdd->click();
        guion.MsgBox("Parcela ya Seleccionada");
        w.cmdAdd->click();
        EXPECT_EQ(w.lstSelecc->count(), 1);
        guion.MsgBox("Parcela ya Seleccionada");
        w.cmdAddTodos->click();
        EXPECT_EQ(guion.PasosPendientes(), 0);
        ASSERT_EQ(w.lstSelecc->count(), 3);
        ASSERT_EQ(w.colSelecc.size(), 3);
        EXPECT_EQ(w.colSelecc[0].CodParc, "015-00210-01");
        EXPECT_EQ(w.colSelecc[0].CodTCat, "092");
        EXPECT_EQ(w.colSelecc[0].NomParc, "Olivar del Camino");
        EXPECT_TRUE(w.lstSelecc->item(0)->text().endsWith("015-00210-01 Olivar del Camino"));
        EXPECT_EQ(w.colSelecc[1].CodParc, "008-00066-02");

        // the same parcel found by its municipality is the same selection
        w.optCriterio[1]->click();
        w.lstParcelas->setCurrentRow(
            w.lstParcelas->row(w.lstParcelas->findItems("Olivar del Camino", Qt::MatchContains).value(0)));
        guion.MsgBox("Parcela ya Seleccionada");
        w.cmdAdd->click();
        EXPECT_EQ(w.colSelecc.size(), 3);

        // whole period with several parcels and none chosen
        w.optTodas->click();
        w.lstSelecc->setCurrentRow(-1);
        guion.MsgBox("marque en la lista la parcela");
        w.cdmPreview->click();
        EXPECT_TRUE(w.pctImp->isHidden());

        // removing the last line highlights the new last one; removing the first keeps the order
        w.lstSelecc->setCurrentRow(2);
        w.cmdDel->click();
        EXPECT_EQ(w.lstSelecc->currentRow(), 1);
        w.lstSelecc->setCurrentRow(0);
        w.cmdDel->click();
        ASSERT_EQ(w.colSelecc.size(), 1);
        EXPECT_EQ(w.colSelecc[0].CodParc, "008-00066-02");
        EXPECT_TRUE(w.lstSelecc->item(0)->text().contains("008-00066-02"));
        w.cmdDelTodos->click();
        EXPECT_EQ(w.lstSelecc->count(), 0);
        EXPECT_TRUE(w.colSelecc.isEmpty());
    });
    SinErrores();
}

// The summary card is rebuilt from the data chosen on the samplings sheet and opened from its
// menu entry, the sheet's print button and "Imprimir ficha..." on that tab; the fixed card of
// other crops is not offered.
TEST_F(Fichas, FichaResumenDesdeLaVentanaPrincipal)
{
    frmMain* f = AbreEjemplo(kRemolacha);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->mnuImprimir[1]->isVisible());
    guion.MsgBox("En proyecto");
    f->mnuImprimir_Click(1);
    EXPECT_EQ(guion.Mostrados().last().estilo & 0x70, int(ui::vbInformation));

    f->tbsDatos->Selecciona(2);
    ASSERT_EQ(f->FichaActual, 3);
    const std::function<void()> entradas[] = {[&] { f->mnuImprimir[2]->trigger(); },
                                              [&] { f->cmdPrintFR->click(); },
                                              [&] { f->mnuImpDatos->trigger(); }};
    for (const auto& entrada : entradas) {
        ASSERT_TRUE(f->mnuImpDatos->isEnabled());
        ASSERT_TRUE(f->cmdPrintFR->isEnabled());
        EnVentana(entrada, [&](frmExpImp& w) {
            EXPECT_EQ(w.TablaFicha, "FICHA_R");
            w.optCriterio[1]->click();
            w.lstParcelas->setCurrentRow(0);
            w.cmdAdd->click();
            Periodo(w, QDate(2025, 3, 10), QDate(2025, 3, 16));
            w.cdmPreview->click();
            const QStringList titulo = TextosEn(*w.pctImp, 4, 12);
            ASSERT_EQ(titulo.size(), 1);
            EXPECT_TRUE(titulo[0].startsWith("REMOLACHA")) << titulo[0].toStdString();
            // the rebuilt card lists the chosen sampling data, each type a theme
            EXPECT_GE(w.FilasDato.size(), 2u);
            EXPECT_FALSE(w.FilasDato[0].tipo.isEmpty());
            EXPECT_GT(std::count_if(w.FilasDato.begin(), w.FilasDato.end(),
                                    [](const frmExpImp::FilaDato& d) { return d.dato > 0; }),
                      0);
        });
    }
    SinErrores();
}

// The summary card of the vegetables example with the data of its longest-named pests chosen on
// the samplings sheet: each theme's title reads whole within its row, on one line or two, in
// type no smaller than the card's least, nowhere shortened with dots; previewed and on paper.
TEST_F(Fichas, TitulosLargosDeLaFichaResumenEnteros)
{
    frmMain* f = AbreEjemplo(kHorticolas, [](BDatos& bd) {
        bd.Ejecutar("UPDATE X_MUESTREOS SET SELECC = IIf(Left(CODDATO, 1) IN ('D', 'I', 'O', 'P'), 1, 0)");
    });
    ASSERT_NE(f, nullptr);
    f->tbsDatos->Selecciona(2);
    const QString pdf = entorno->Ruta("resumen.pdf");
    QList<Trazo> previa;
    QMap<int, QString> temas;   // the themes' titles, by their first row
    EnVentana([&] { f->mnuImprimir[2]->trigger(); }, [&](frmExpImp& w) {
        ASSERT_EQ(w.TablaFicha, "FICHA_R");
        w.optCriterio[1]->click();
        w.lstParcelas->setCurrentRow(0);
        w.cmdAdd->click();
        Periodo(w, QDate(2024, 10, 7), QDate(2024, 10, 13));
        w.lstSelecc->setCurrentRow(0);
        w.cdmPreview->click();
        previa = DeTipo(*w.pctImp, Trazo::Texto);
        for (const QString& t : FilasDe(mdlVariables::gBDAux(), "SELECT DATOINI, DESCRIPCION FROM FICHA_R WHERE "
                                                                "CODIGO = 'TEMA' ORDER BY NUMORD")) {
            const int fila = t.section('|', 0, 0).toInt() - 1;
            if (fila >= 0 && fila < 43) temas[fila] = t.section('|', 1).toUpper().simplified();
        }
        ImprimeEnPDF(w, {pdf});
    });
    SinErrores();
    ASSERT_TRUE(temas.values().contains("MILDIU (PHYTOPHTHORA INFESTANS, PSEUDOPERONOSPORA CUBENSIS)"))
        << QStringList(temas.values()).join("\n").toStdString();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QList<Palabra> ps = PalabrasPDF(pdf, 1);
    for (auto it = temas.cbegin(); it != temas.cend(); ++it) {
        SCOPED_TRACE(it.value().toStdString());
        const QList<Trazo> t = TituloEnFila(previa, it.key());
        QStringList lineas;
        for (const Trazo& x : t) {
            lineas << x.texto;
            EXPECT_GE(x.puntos, 5.5);
            EXPECT_LE(x.x2, kX0);
        }
        EXPECT_LE(t.size(), 2);
        EXPECT_EQ(lineas.join(' '), it.value());
        QStringList palabras;
        for (const Palabra& p : TituloEnFila(ps, it.key())) palabras << p.texto;
        EXPECT_EQ(palabras.join(' '), it.value()) << "on paper";
    }
}

// Layout limits: of 50 data rows only 43 are drawn and filled; a name wider than the name column
// is cut at its end; a theme gets its box across the card from its first to its last row.
TEST_F(Fichas, LimitesDeLaPlantilla)
{
    frmMain* f = AbreEjemplo(kAlgodon);
    ASSERT_NE(f, nullptr);
    const QString largo = "Capturas de adultos en trampa de feromona sexual por semana y hectárea";
    for (int i = 26; i <= 50; ++i)
        mdlVariables::gBDAux().Ejecutar(QString("INSERT INTO FICHA (CODIGO, NUMORD, DESCRIPCION, CODTABLADAT, NUMDATO) VALUES "
                                  "('DATO', %1, '%2', 'H', '01')")
                              .arg(i)
                              .arg(i == 26 ? largo : QString("Dato %1").arg(i)));
    EnVentana([&] { f->mnuImprimir[1]->trigger(); }, [&](frmExpImp& w) {
        w.optCriterio[0]->click();
        w.lstParcelas->setCurrentRow(1);
        w.cmdAdd->click();
        Periodo(w, QDate(2024, 4, 1), QDate(2024, 4, 7));
        w.cdmPreview->click();
        const Superficie& s = *w.pctImp;
        EXPECT_EQ(w.FilasDato.size(), 50u);
        EXPECT_EQ(w.FilasDato[42].dato, 1);
        EXPECT_EQ(w.FilasDato[43].dato, 0);
        EXPECT_EQ(TextosEn(s, 3.5, kY0 + 42 * kAltoFila + 0.25), QStringList{"Dato 43"});
        EXPECT_EQ(TextosEn(s, XValor(1), YValor(42)), QStringList{"18"});
        EXPECT_TRUE(TextosEn(s, 3.5, kY0 + 43 * kAltoFila + 0.25).isEmpty());
        const QStringList nombre = TextosEn(s, 3.5, kY0 + 25 * kAltoFila + 0.25);
        ASSERT_EQ(nombre.size(), 1);
        // a name too long for its column is cut and ends in "…"
        ASSERT_TRUE(nombre[0].endsWith(QStringLiteral("…")));
        EXPECT_TRUE(largo.startsWith(nombre[0].chopped(1)));
        EXPECT_LT(nombre[0].size(), largo.size());
        EXPECT_GT(nombre[0].size(), 20);
        // "Órganos fructíferos": data rows 2 to 6
        bool caja = false;
        for (const Trazo& t : DeTipo(s, Trazo::Caja))
            caja = caja || (std::abs(t.x1 - 3) < 0.05 && std::abs(t.x2 - 202) < 0.05 &&
                            std::abs(t.y1 - (kY0 + kAltoFila)) < 0.05 && std::abs(t.y2 - (kY0 + 6 * kAltoFila)) < 0.05);
        EXPECT_TRUE(caja);
        EXPECT_EQ(TextosEn(s, 3.5, kY0 + kAltoFila + 0.75), QStringList{"ÓRGANOS FRUCTÍFEROS"});
    });
    SinErrores();
}

// A label picture turns a quarter turn counter-clockwise: 40 x 10 becomes 10 x 40 and its
// top-left pixel lands at the bottom-left corner.
TEST(GiroEtiqueta, CuartoDeVuelta)
{
    AseguraAplicacion();
    frmExpImp w;
    w.pct1 = QImage(40, 10, QImage::Format_RGB32);
    w.pct1.fill(Qt::white);
    w.pct1.setPixel(0, 0, qRgb(255, 0, 0));
    w.pct1.setPixel(39, 9, qRgb(0, 0, 255));
    w.GiraEtiqueta();
    ASSERT_EQ(w.pct2.size(), QSize(10, 40));
    EXPECT_EQ(w.pct2.pixel(0, 39), qRgb(255, 0, 0));
    EXPECT_EQ(w.pct2.pixel(9, 0), qRgb(0, 0, 255));
}

// The rotated label of a card column shows the parcel's name and code whole, however small the
// preview draws the card: the type shrinks until the longest line fits the picture.
TEST(GiroEtiqueta, ElCodigoDeLaParcelaNoSeCorta)
{
    AseguraAplicacion();
    frmExpImp w;
    w.FactorPreviewX = w.FactorPreviewY = 4.0f;   // a large preview: 7 points are 28 px/inch
    for (const QSize tamanio : {QSize(60, 24), QSize(150, 30)}) {
        SCOPED_TRACE(tamanio.width());
        w.pct1 = QImage(tamanio, QImage::Format_RGB32);
        w.EscribeEtiqueta({"Invernadero Claveles", "11-016-005-00311-01"});
        const QRgb fondo = w.palette().color(QPalette::Base).rgb();
        int escritos = 0, enElBorde = 0;
        for (int y = 0; y < w.pct1.height(); ++y)
            for (int x = 0; x < w.pct1.width(); ++x) {
                if (w.pct1.pixel(x, y) == fondo) continue;
                ++escritos;
                if (x >= w.pct1.width() - 1 || y >= w.pct1.height() - 1) ++enElBorde;
            }
        EXPECT_GT(escritos, 0);
        EXPECT_EQ(enElBorde, 0);   // nothing runs to the picture's edge: nothing is cut there
    }
}

}  // namespace
