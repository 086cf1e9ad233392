// The printed notebook of the shipped examples: PDF through the options panel, the word-
// processor document, the preview and its paging, and the checks before printing.
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <cmath>

#include "FixtureImpresion.h"
#include "core/ErrorBD.h"
#include "core/mdlCampania.h"
#include "core/mdlStdModulo.h"
#include "notebook/mdlConsultasFicha.h"
#include "notebook/print/mdlFichasCuaderno.h"

using namespace fiximp;

namespace {

class Impresion : public ConEjemplo {
protected:
    // Rows of a sheet's query for the whole campaign (the sheets that a run prints).
    long FilasConsulta(const QString& cod)
    {
        mdlCuaderno::ParamFicha p;
        if (mdlCuaderno::LeeParamFicha(cod, p) == 0) return 0;
        if (panel->Impresion().DiaJesDesde() == 0) {
            QDate desde, hasta;
            panel->Impresion().PeriodoCampania(desde, hasta);
            panel->Impresion().CompruebaPeriodo(desde, hasta);
        }
        mdlConsultasFicha::DatosConsulta d;
        d.codCuaderno = codigo;
        d.anio = anio;
        d.ciclo = ciclo > 0 ? ciclo : 1;
        d.diaJesDesde = panel->Impresion().DiaJesDesde();
        d.diaJesHasta = panel->Impresion().DiaJesHasta();
        const QString sql = mdlConsultasFicha::SQLFicha(d, p.tipo, cod, cod == "PRODUCT" ? "DATO3" : p.campoAux,
                                                        p.campoAux2, p.campoAux3, p.campoAux4, p.tabla);
        if (sql.isEmpty()) return 0;
        Recordset rs = bd->AbreStatic(sql);
        return rs.Eof() ? 0 : rs.RecordCount();
    }
    // Operation rows of the notebook's parcels: record type pattern -> (parcel number, DATO3).
    QList<QPair<QString, QString>> Operaciones(const QString& patron)
    {
        QList<QPair<QString, QString>> r;
        Recordset rs = bd->AbreStatic("SELECT D_PARCELAS." + mdlVariables::gDatoCodParcCE +
                                      " AS NUM, D_OPC.DATO3 FROM D_PARCELAS INNER JOIN D_OPC ON "
                                      "D_PARCELAS.CODIGOPT = D_OPC.CODIGOPT AND D_PARCELAS.ANIO = D_OPC.CAMPAÑA "
                                      "WHERE D_PARCELAS." + Columna() + " = " + mdlSQL::Texto(codigo) +
                                      " AND D_OPC.TIPOMUESTREO LIKE " + mdlSQL::Texto(patron) +
                                      " AND D_OPC.DATO3 IS NOT NULL AND D_OPC.DIAJES >= " +
                                      QString::number(panel->Impresion().DiaJesDesde()) + " AND D_OPC.DIAJES <= " +
                                      QString::number(panel->Impresion().DiaJesHasta()) +
                                      QString(CondicionCiclo()).replace("CODIGOPT", "D_PARCELAS.CODIGOPT"));
        for (; !rs.Eof(); rs.MoveNext()) r << qMakePair(mdlValores::Nz(rs["NUM"].Value()), mdlValores::Nz(rs["DATO3"].Value()));
        return r;
    }
    // Pages of the PDF whose text holds a sheet title.
    static QList<int> PaginasCon(const QStringList& paginas, const QString& titulo)
    {
        QList<int> r;
        for (int i = 0; i < paginas.size(); ++i)
            if (paginas[i].contains(titulo)) r << i + 1;
        return r;
    }
    // True when, on one of the pages, the first word of 'texto' stands on the row of the
    // parcel number 'num' (a number further left, less than a row apart).
    static bool EnFilaDeParcela(const QList<Palabra>& palabras, const QList<int>& paginas, const QString& texto,
                                const QString& num)
    {
        const QString primera = texto.split(' ', Qt::SkipEmptyParts).value(0);
        for (const Palabra& w : palabras) {
            if (!paginas.contains(w.pagina) || w.texto != primera) continue;
            for (const Palabra& n : palabras)
                // within the row: one row of the sheet (8 mm), or two when a text of the row takes two lines
                if (n.pagina == w.pagina && n.texto == num && n.x < w.x && std::abs(n.y - w.y) < 7.5) return true;
        }
        return false;
    }
};

// Each crop's example: the cover and every sheet with rows are in the PDF, and the
// treatments and fertilisers of the parcels stand on their parcel's rows.
class ImpresionEjemplo : public Impresion, public ::testing::WithParamInterface<const char*> {};

TEST_P(ImpresionEjemplo, CuadernoEnPDF)
{
    Prepara(GetParam());
    panel->optSelFicha0->click();
    const QString pdf = ImprimePDF(true);
    const QStringList paginas = PaginasPDF(pdf);
    ASSERT_GT(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains("CUADERNO DE EXPLOTACIÓN"));
    EXPECT_TRUE(paginas[0].contains("CULTIVO: " + mdlVariables::gDescCultivo.toUpper()));
    EXPECT_TRUE(paginas[0].contains(codigo));
    EXPECT_TRUE(paginas[0].contains("CÓDIGO: 0099"));

    const QStringList cods = panel->Impresion().CodFichas();
    const QStringList titulos = panel->Impresion().TitulosFichas();
    int conFilas = 0;
    for (int i = 0; i < cods.size(); ++i) {
        if (cods[i] == "PLANOS") continue;
        const QString titulo = cods[i] == "PRODUCT" ? "PRODUCTOS UTILIZADOS" : titulos[i];
        if (FilasConsulta(cods[i]) > 0) {
            ++conFilas;
            EXPECT_FALSE(PaginasCon(paginas, titulo).isEmpty()) << titulo.toStdString();
        }
    }
    EXPECT_GE(conFilas, 5);

    const QList<Palabra> palabras = PalabrasPDF(pdf);
    const auto tratamientos = Operaciones("TRAT?P*");
    EXPECT_FALSE(tratamientos.isEmpty());
    const QList<int> pagTrat = PaginasCon(paginas, "Tratamientos fitosanitarios");
    for (const auto& t : tratamientos)
        EXPECT_TRUE(EnFilaDeParcela(palabras, pagTrat, t.second, t.first)) << t.second.toStdString();
    // the products sheet lists each product used, by its name
    const QList<int> pagProd = PaginasCon(paginas, "PRODUCTOS UTILIZADOS");
    for (const auto& t : tratamientos) {
        bool esta = false;
        for (int p : pagProd) esta = esta || paginas[p - 1].contains(t.second.split(' ').value(0));
        EXPECT_TRUE(esta) << t.second.toStdString();
    }
    const QList<int> pagFert = PaginasCon(paginas, "Abonados y fertilización");
    for (const auto& t : Operaciones("FERTILI"))
        EXPECT_TRUE(EnFilaDeParcela(palabras, pagFert, t.second, t.first)) << t.second.toStdString();
    // every parcel of the notebook is listed on the parcel sheet
    Recordset rs = bd->AbreStatic("SELECT DATO1 FROM D_PARCELAS WHERE " + Columna() + " = " + mdlSQL::Texto(codigo) +
                                  CondicionCiclo());
    const QList<int> pagParc = PaginasCon(paginas, "Relación de parcelas");
    ASSERT_FALSE(pagParc.isEmpty());
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nombre = mdlValores::Nz(rs["DATO1"].Value()).split(' ').value(0);
        bool esta = false;
        for (int p : pagParc) esta = esta || paginas[p - 1].contains(nombre);
        EXPECT_TRUE(esta) << nombre.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cultivos, ImpresionEjemplo, ::testing::Values("Horticolas", "Olivo", "Arroz", "TomateI"));

// Every crop's example: each record of the notebook's parcels and period that a dated sheet
// lists (sowing, tillage, irrigation, fertilisers, harvest, treatment heads) stands on that
// sheet once, under its own date, as a query of the records themselves counts them.
class RegistrosEnHojas : public Impresion, public ::testing::WithParamInterface<int> {
protected:
    // Date (as the sheets print it) -> records of the sheet's record types (analyses of its
    // type on an analysis sheet); 'valores' receives
    // the first word of each stored value of the record columns named.
    QMap<QString, int> FechasDeRegistros(const QString& cod, const QStringList& columnas, QStringList& valores)
    {
        QString tipos;
        if (cod == "TRATAM") tipos = "D_OPC.TIPOMUESTREO LIKE 'TRAT?A0'";
        else tipos = "D_OPC.TIPOMUESTREO LIKE " + mdlSQL::Texto(mdlConsultasFicha::TipoRegistroFicha(cod));
        if (cod == "LABORE*" && mdlVariables::gCultivo == "Arroz") tipos += " OR D_OPC.TIPOMUESTREO = 'ESCARDA'";
        if (cod == "SIEMBRA" && (mdlVariables::gCultivo == "Arroz" || mdlVariables::gCultivo == "Algodon"))
            tipos += " OR D_OPC.TIPOMUESTREO = 'RESIEMB'";
        QMap<QString, int> r;
        mdlCuaderno::ParamFicha p;
        if (mdlCuaderno::LeeParamFicha(cod, p) == 1 && p.tabla == "D_ANALISIS") {
            // analyses, dated with the four-digit year
            Recordset ra = bd->AbreStatic(
                "SELECT D_ANALISIS.DIAJES FROM D_PARCELAS INNER JOIN D_ANALISIS ON D_PARCELAS.CODIGOPT = "
                "D_ANALISIS.CODIGOPT AND D_PARCELAS.ANIO = D_ANALISIS.CAMPAÑA WHERE D_PARCELAS." + Columna() + " = " +
                mdlSQL::Texto(codigo) + " AND D_ANALISIS.TIPOMUESTREO = " + mdlSQL::Texto(cod) +
                " AND D_ANALISIS.DIAJES >= " + QString::number(panel->Impresion().DiaJesDesde()) +
                " AND D_ANALISIS.DIAJES <= " + QString::number(panel->Impresion().DiaJesHasta()) +
                QString(CondicionCiclo()).replace("CODIGOPT", "D_PARCELAS.CODIGOPT"));
            for (; !ra.Eof(); ra.MoveNext()) ++r[mdlCampania::FechaDeDiaJes(ra["DIAJES"].toInt(), 2)];
            return r;
        }
        Recordset rs = bd->AbreStatic("SELECT D_OPC.* FROM D_PARCELAS INNER JOIN D_OPC ON "
                                      "D_PARCELAS.CODIGOPT = D_OPC.CODIGOPT AND D_PARCELAS.ANIO = D_OPC.CAMPAÑA "
                                      "WHERE D_PARCELAS." + Columna() + " = " + mdlSQL::Texto(codigo) + " AND (" + tipos +
                                      ") AND D_OPC.DIAJES >= " + QString::number(panel->Impresion().DiaJesDesde()) +
                                      " AND D_OPC.DIAJES <= " + QString::number(panel->Impresion().DiaJesHasta()) +
                                      QString(CondicionCiclo()).replace("CODIGOPT", "D_PARCELAS.CODIGOPT"));
        for (; !rs.Eof(); rs.MoveNext()) {
            ++r[mdlCampania::FechaDeDiaJes(rs["DIAJES"].toInt(), 1)];
            // a treatment's order date is printed beside it, in the form the card stores it
            if (cod == "TRATAM") {
                const QString orden = mdlValores::Nz(rs["DATO2"].Value()).trimmed();
                if (!orden.isEmpty()) ++r[orden];
            }
            // a rice weeding shows its own data in the tillage columns: the weed under the tool's,
            // the surface weeded under the depth's
            if (mdlValores::Nz(rs["TIPOMUESTREO"].Value()) == "ESCARDA") {
                for (const auto& [columna, dato] : {std::pair{"DATO3", "DATO1"}, std::pair{"DATO5", "DATO3"}}) {
                    const QString palabra = mdlValores::CStr(rs[dato].Value()).split(' ', Qt::SkipEmptyParts).value(0);
                    if (columnas.contains(columna) && !palabra.isEmpty()) valores << palabra;
                }
                continue;
            }
            for (const QString& c : columnas) {
                const QVariant v = rs[c].Value();
                const QString palabra = mdlValores::CStr(v).split(' ', Qt::SkipEmptyParts).value(0);
                if (!v.isNull() && !palabra.isEmpty()) valores << palabra;
            }
        }
        return r;
    }
};

TEST_P(RegistrosEnHojas, CadaRegistroFechadoUnaVezEnSuHoja)
{
    Prepara(mdlPerfilCultivo::NombreCultivo(GetParam()));
    panel->optSelFicha0->click();
    const QString pdf = ImprimePDF(false);
    const QStringList paginas = PaginasPDF(pdf);
    const QList<Palabra> palabras = PalabrasPDF(pdf);
    const QStringList cods = panel->Impresion().CodFichas();
    const QStringList titulos = panel->Impresion().TitulosFichas();
    // each page belongs to the sheet whose title it holds (the longest, when one title holds another)
    QMap<int, QString> hojaDePagina;
    for (int pg = 1; pg <= paginas.size(); ++pg) {
        int largo = 0;
        for (int i = 0; i < cods.size(); ++i)
            if (!titulos[i].isEmpty() && titulos[i].size() > largo && paginas[pg - 1].contains(titulos[i])) {
                largo = titulos[i].size();
                hojaDePagina[pg] = cods[i];
            }
    }
    int comprobadas = 0;
    for (const QString& cod : cods) {
        Recordset col = mdlVariables::gBDAux().AbreStatic("SELECT CODDATO FROM X_FICHAS_CE WHERE CODIGO = " +
                                                          mdlSQL::Texto(cod) + " AND CODDATO = 'DIAJES'");
        if (col.Eof()) continue;
        SCOPED_TRACE(cod.toStdString());
        // the record columns the sheet prints whole, as stored
        QStringList columnas;
        if (cod != "TRATAM") {
            Recordset rc = mdlVariables::gBDAux().AbreStatic(
                "SELECT CODDATO FROM X_FICHAS_CE WHERE CODIGO = " + mdlSQL::Texto(cod) +
                " AND TABLA = 'D_OPC' AND CODDATO LIKE 'DATO#*' AND INICARACT = 0");
            for (; !rc.Eof(); rc.MoveNext()) columnas << mdlValores::Nz(rc["CODDATO"].Value());
        }
        QStringList valores;
        const QMap<QString, int> esperadas = FechasDeRegistros(cod, columnas, valores);
        QMap<QString, int> impresas;
        QSet<QString> enHoja;
        for (const Palabra& w : palabras) {
            if (hojaDePagina.value(w.pagina) != cod) continue;
            enHoja << w.texto;
            if (esperadas.contains(w.texto)) ++impresas[w.texto];
        }
        for (const QString& v : valores) EXPECT_TRUE(enHoja.contains(v)) << v.toStdString();
        const auto Texto = [](const QMap<QString, int>& m) {
            QStringList t;
            for (auto it = m.begin(); it != m.end(); ++it) t << it.key() + " x" + QString::number(it.value());
            return t.join(", ").toStdString();
        };
        EXPECT_EQ(Texto(impresas), Texto(esperadas));
        comprobadas += esperadas.isEmpty() ? 0 : 1;
    }
    EXPECT_GE(comprobadas, 3);

    // the enclosures sheet: each enclosure of the notebook's parcels with its area as stored
    // (a single-precision area, to its seven figures)
    QStringList areas, enRecintos;
    Recordset rz = bd->AbreStatic("SELECT zRELPARCELAS_SIG2.SUPERFPI FROM D_PARCELAS INNER JOIN zRELPARCELAS_SIG2 ON "
                                  "D_PARCELAS.CODIGOPT = zRELPARCELAS_SIG2.CODIGOPT AND D_PARCELAS.ANIO = "
                                  "zRELPARCELAS_SIG2.AÑOC WHERE D_PARCELAS." + Columna() + " = " + mdlSQL::Texto(codigo) +
                                  QString(CondicionCiclo()).replace("CODIGOPT", "D_PARCELAS.CODIGOPT"));
    for (; !rz.Eof(); rz.MoveNext())
        areas << QString::number(double(rz["SUPERFPI"].Value().toFloat()), 'g', 7).replace('.', ',');
    ASSERT_FALSE(areas.isEmpty());
    for (const Palabra& w : palabras)
        if (hojaDePagina.value(w.pagina) == "RECINTOS" && areas.contains(w.texto)) enRecintos << w.texto;
    std::sort(areas.begin(), areas.end());
    std::sort(enRecintos.begin(), enRecintos.end());
    EXPECT_EQ(enRecintos, areas);
}

INSTANTIATE_TEST_SUITE_P(Cultivos, RegistrosEnHojas, ::testing::Range(0, mdlPerfilCultivo::NumCultivos));

// The irrigation sheet laid out by months (a total column in place of the last record column)
// prints one row per parcel, dated by its first record, whose total adds up all its records.
TEST_F(Impresion, RiegoPorMesesUnaFilaPorParcela)
{
    Prepara("Horticolas");
    mdlVariables::gBDAux().Ejecutar("UPDATE X_FICHAS_CE SET TABLA = 'SUMAOPC', CODDATO = 'DATO3', INICARACT = 13 "
                                    "WHERE CODIGO = 'RIEGO' AND CODDATO = 'DATO8'");
    QMap<QString, float> totales;   // parcel code -> sum of DATO3
    QStringList primeras;           // first date of each parcel
    Recordset rs = bd->AbreStatic("SELECT D_OPC.CODIGOPT, D_OPC.DIAJES, D_OPC.DATO3 FROM D_PARCELAS INNER JOIN D_OPC ON "
                                  "D_PARCELAS.CODIGOPT = D_OPC.CODIGOPT AND D_PARCELAS.ANIO = D_OPC.CAMPAÑA WHERE "
                                  "D_OPC.TIPOMUESTREO = 'RIEGO' AND D_PARCELAS." + Columna() + " = " +
                                  mdlSQL::Texto(codigo) + QString(CondicionCiclo()).replace("CODIGOPT", "D_PARCELAS.CODIGOPT") +
                                  " ORDER BY D_OPC.CODIGOPT, D_OPC.DIAJES");
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString cpt = mdlValores::Nz(rs["CODIGOPT"].Value());
        if (!totales.contains(cpt)) primeras << mdlCampania::FechaDeDiaJes(rs["DIAJES"].toInt(), 1);
        totales[cpt] += mdlValores::CSng(rs["DATO3"].Value());
    }
    ASSERT_EQ(totales.size(), 2);
    ASSERT_EQ(rs.RecordCount(), 4);
    panel->optSelFicha0->click();
    const QString pdf = ImprimePDF(false);
    const QStringList paginas = PaginasPDF(pdf);
    const QList<int> pagRiego = PaginasCon(paginas, "Riegos");
    ASSERT_FALSE(pagRiego.isEmpty());
    QStringList esperadas, fechas, sumas;
    for (float t : totales) esperadas << mdlValores::CStr(QVariant(t));
    for (const Palabra& w : PalabrasPDF(pdf)) {
        if (!pagRiego.contains(w.pagina)) continue;
        if (w.texto.count('/') == 2 && w.texto.size() == 8) fechas << w.texto;
        if (esperadas.contains(w.texto)) sumas << w.texto;
    }
    std::sort(primeras.begin(), primeras.end());
    std::sort(fechas.begin(), fechas.end());
    std::sort(esperadas.begin(), esperadas.end());
    std::sort(sumas.begin(), sumas.end());
    EXPECT_EQ(fechas, primeras);
    EXPECT_EQ(sumas, esperadas);
}

// A nitrogen sheet (the fertiliser layout over the nitrogen records): a record whose nitrogen
// reads as 0 is left out; one whose nitrogen is written with its unit is printed as stored.
TEST_F(Impresion, AbonadoNitrogenadoConUnidadNoSeOmite)
{
    Prepara("Olivo");
    BDatos& aux = mdlVariables::gBDAux();
    aux.Ejecutar("INSERT INTO B_FICHAS_CE SELECT 'FERTILN' AS CODIGO, 'Abonado nitrogenado' AS TITULO, 99 AS NORDEN, "
                 "'FERTILN' AS TIPO, CODLINEAS, DATEREL, TABLA, CAMPOAUX, CAMPOAUX2, CAMPOAUX3, 'DATO12' AS CAMPOAUX4, "
                 "MRGX, MRGY, LNGF, ALTF, ALTCAB, ALTFILA, COMUN FROM B_FICHAS_CE WHERE CODIGO = 'FERTIL2'");
    aux.Ejecutar("INSERT INTO X_FICHAS_CE SELECT 'FERTILN' AS CODIGO, IIf(NORDEN > 2, NORDEN - 1, NORDEN) AS NORDEN, COLUMNA, POSICION, TABLA, TIPODATO, "
                 "CODDATO, INICARACT, MAXCARACT, ESCODIGO, DECODIGO FROM X_FICHAS_CE WHERE CODIGO = 'FERTIL2' "
                 "AND CODDATO <> 'IDPARC'");
    aux.Ejecutar("INSERT INTO CE_TEXT SELECT 'FERTILN' AS CODIGO, NORDEN, TEXTO, COORX, LNGX, COORY FROM CE_TEXT "
                 "WHERE CODIGO = 'FERTIL2'");
    panel->PreparaOpcionesImpresion();
    ASSERT_TRUE(panel->Impresion().CodFichas().contains("FERTILN"));
    bd->Ejecutar("UPDATE D_OPC SET DATO7 = '60 UF' WHERE TIPOMUESTREO = 'FERTILI' AND CODPARCELA = '015-00210-01'");
    bd->Ejecutar("UPDATE D_OPC SET DATO7 = '0' WHERE TIPOMUESTREO = 'FERTILI' AND CODPARCELA = '008-00066-02'");
    QString fecha;
    {
        Recordset rs = bd->AbreStatic("SELECT DIAJES FROM D_OPC WHERE TIPOMUESTREO = 'FERTILI' AND "
                                      "CODPARCELA = '015-00210-01'");
        ASSERT_EQ(rs.RecordCount(), 1);
        fecha = mdlCampania::FechaDeDiaJes(rs["DIAJES"].toInt(), 1);
    }
    panel->optSelFicha0->click();
    const QString pdf = ImprimePDF(false);
    const QList<int> pagN = PaginasCon(PaginasPDF(pdf), "Abonado nitrogenado");
    ASSERT_FALSE(pagN.isEmpty());
    int fechas = 0, unidades = 0;
    for (const Palabra& w : PalabrasPDF(pdf)) {
        if (!pagN.contains(w.pagina)) continue;
        fechas += w.texto == fecha;
        unidades += w.texto == "UF";
    }
    EXPECT_EQ(fechas, 1);
    EXPECT_EQ(unidades, 1);
}

// The shipped catalogue holds "Aceite Duo EC" twice, an oil and an adjuvant with their own
// registrations: a treatment with the adjuvant prints the adjuvant's registration on the
// treatments sheet, and the products sheet lists it once, with one use.
TEST_F(Impresion, ProductoDeNombreRepetidoEnElCatalogo)
{
    Prepara("Olivo");
    {
        Recordset rs = bd->AbreStatic("SELECT NoREGISTRO FROM PRODUCTOS WHERE NOMBRE_COMERCIAL = 'Aceite Duo EC' "
                                      "ORDER BY NoREGISTRO");
        ASSERT_EQ(rs.RecordCount(), 2);
    }
    bd->Ejecutar("UPDATE D_OPC SET DATO3 = 'Aceite Duo EC', DATO4 = 'ACEITE VEGETAL (COADYUVANTE)' "
                 "WHERE TIPOMUESTREO = 'TRATFP2' AND CODPARCELA = '015-00210-01'");
    panel->optSelFicha0->click();
    const QStringList paginas = PaginasPDF(ImprimePDF(false));
    const QList<int> pagTrat = PaginasCon(paginas, "Tratamientos fitosanitarios");
    const QList<int> pagProd = PaginasCon(paginas, "PRODUCTOS UTILIZADOS");
    ASSERT_FALSE(pagTrat.isEmpty());
    ASSERT_FALSE(pagProd.isEmpty());
    int enTrat = 0, enProd = 0, otraTrat = 0, otraProd = 0;
    for (int p : pagTrat) {
        enTrat += paginas[p - 1].count("ES-21434");
        otraTrat += paginas[p - 1].count("ES-21098");
    }
    for (int p : pagProd) {
        enProd += paginas[p - 1].count("ES-21434");
        otraProd += paginas[p - 1].count("ES-21098");
    }
    EXPECT_EQ(enTrat, 1);
    EXPECT_EQ(otraTrat, 0);
    EXPECT_EQ(enProd, 1);
    EXPECT_EQ(otraProd, 0);
}

// A sheet with more records than rows continues on further pages: nothing is dropped, the
// preview pages hold the same records as the printed ones, and the document has one picture
// per printed page.
TEST_F(Impresion, HojaQueNoCabeSigueEnOtrasPaginas)
{
    Prepara("Horticolas");
    Recordset par = bd->AbreStatic("SELECT CODPROVINCIA, CODTERMINO, CODPARCELA FROM D_PARCELAS WHERE " + Columna() +
                                   " = " + mdlSQL::Texto(codigo) + CondicionCiclo() + " ORDER BY CODIGOPT");
    ASSERT_FALSE(par.Eof());
    const QString prov = mdlValores::Nz(par["CODPROVINCIA"].Value()), term = mdlValores::Nz(par["CODTERMINO"].Value()),
                  parc = mdlValores::Nz(par["CODPARCELA"].Value());
    par.Close();
    for (int i = 1; i <= 45; ++i) {
        // inside the campaign, which for vegetables starts in summer
        InsertaOpc(*bd, prov, term, parc, anio, anio, 240 + i, "FERTILI", "-",
                   {"Abonado de fondo", "Localizado", QString("Abono-%1").arg(i, 2, 10, QChar('0'))});
    }
    const long registros = FilasConsulta("FERTIL2");
    ASSERT_GE(registros, 45);
    const int paginasHoja = static_cast<int>((registros + 19) / 20);   // 20 rows a page

    // only the fertiliser sheet
    const int indice = static_cast<int>(panel->Impresion().CodFichas().indexOf("FERTIL2")) + 1;
    ASSERT_GT(indice, 0);
    panel->optSelFicha1->click();
    for (size_t i = 1; i < panel->chkFicha.size(); ++i) panel->chkFicha[i]->setChecked(static_cast<int>(i) == indice);
    const QString pdf = ImprimePDF(false);
    const QStringList paginas = PaginasPDF(pdf);
    EXPECT_EQ(paginas.size(), paginasHoja);
    EXPECT_EQ(PaginasCon(paginas, "Abonados y fertilización").size(), paginasHoja);
    // every record once, page by page
    QMap<QString, int> paginaDe;
    for (const Palabra& w : PalabrasPDF(pdf))
        if (w.texto.startsWith("Abono-")) {
            EXPECT_FALSE(paginaDe.contains(w.texto)) << w.texto.toStdString();
            paginaDe[w.texto] = w.pagina;
        }
    EXPECT_EQ(paginaDe.size(), 45);

    // the preview walks to the same pages; beyond the last it stays on the last
    panel->ComandoVistaPrevia();
    panel->optFicha[static_cast<size_t>(indice)]->click();
    panel->cmdPrevImp->click();
    ASSERT_TRUE(panel->VistaFichasVisible());
    for (int p = 1; p <= paginasHoja + 1; ++p) {
        const int esperada = std::min(p, paginasHoja);
        EXPECT_EQ(panel->txtPag->text(), "Pag. " + QString::number(esperada));
        QSet<QString> enVista, enPDF;
        for (const Superficie::Trazo& t : panel->pctPrev->Trazos())
            if (t.tipo == Superficie::Trazo::Texto && t.texto.startsWith("Abono-")) enVista << t.texto;
        for (auto it = paginaDe.begin(); it != paginaDe.end(); ++it)
            if (it.value() == esperada) enPDF << it.key();
        EXPECT_EQ(enVista, enPDF) << "página " << esperada;
        panel->PaginaSiguiente();
    }
    panel->PaginaAnterior();
    EXPECT_EQ(panel->txtPag->text(), "Pag. " + QString::number(paginasHoja - 1));
    panel->cmdCerrarPrv->click();
    EXPECT_FALSE(panel->VistaFichasVisible());
    panel->cmdOpImpSalir->click();

    // the document: one picture per printed page, the cover first when ticked
    panel->optSelFicha1->click();
    for (size_t i = 1; i < panel->chkFicha.size(); ++i) panel->chkFicha[i]->setChecked(static_cast<int>(i) == indice);
    const QString odt = ImprimeDocumento(true);
    ASSERT_TRUE(QFile::exists(odt));
    const QString contenido = Ejecuta("unzip", {"-p", odt, "content.xml"});
    EXPECT_EQ(contenido.count("<draw:image"), paginasHoja + 1);
    // every picture after the first starts a page: its paragraph's style breaks before it
    QStringList estilosSalto;
    static const QRegularExpression reEstilo("<style:style style:name=\"([^\"]+)\"[^>]*>(?:(?!</style:style>).)*"
                                             "fo:break-before=\"page\"",
                                             QRegularExpression::DotMatchesEverythingOption);
    for (auto it = reEstilo.globalMatch(contenido); it.hasNext();) estilosSalto << it.next().captured(1);
    int saltos = 0;
    for (const QString& e : estilosSalto) saltos += contenido.count("<text:p text:style-name=\"" + e + "\"");
    EXPECT_EQ(saltos, paginasHoja) << contenido.toStdString();
    // the cover on a portrait page, the sheets whole on landscape ones, at the size drawn
    EXPECT_EQ(contenido.count("<text:p text:style-name=\"PV\">"), 1) << contenido.toStdString();
    EXPECT_EQ(contenido.count("<text:p text:style-name=\"PHS\">"), paginasHoja) << contenido.toStdString();
    EXPECT_EQ(contenido.count("svg:width=\"282.28mm\""), paginasHoja) << contenido.toStdString();
    const QString lista = Ejecuta("unzip", {"-l", odt});
    EXPECT_EQ(lista.count("Pictures/"), paginasHoja + 1) << lista.toStdString();
}

// A period that ends before it starts prints nothing; the whole campaign is offered again
// each time the panel opens.
TEST_F(Impresion, PeriodoAlReves)
{
    Prepara("Olivo");
    panel->optSelFicha0->click();
    Impresoras::SinImpresoras(false);
    ASSERT_TRUE(Impresoras::Elige("PDF"));
    const QString pdf = entorno->Ruta("nada.pdf");
    Impresoras::Printer().setArchivoPDF(pdf);
    ui::GuionUI guion;
    guion.Ventana("dlgImpresora", [](QDialog& d) {
        static_cast<dlgImpresora&>(d).cmdAceptar->click();
        return int(QDialog::Accepted);
    });
    guion.MsgBox("La fecha final de periodo debe ser mayor o igual a la fecha inicial");
    panel->ComandoImprimirFichas();
    QDate desde, hasta;
    panel->Impresion().PeriodoCampania(desde, hasta);
    EXPECT_EQ(panel->DTP1->date(), desde);
    EXPECT_EQ(panel->DTP2->date(), hasta);
    panel->DTP1->setDate(QDate(anio, 5, 2));
    panel->DTP2->setDate(QDate(anio, 5, 1));
    panel->cmdImp->click();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    // equal dates are a valid period
    EXPECT_EQ(panel->Impresion().CompruebaPeriodo(QDate(anio, 5, 1), QDate(anio, 5, 1)), 1);
}

// Checks before printing and the empty-sheet preview.
TEST_F(Impresion, ComprobacionesYFichaVacia)
{
    Prepara("Olivo");
    int cerrar = 0;
    QObject::connect(panel, &fraOpImpCuaderno::cerrarVentana, [&cerrar] { ++cerrar; });
    {
        ui::GuionUI guion;
        guion.MsgBox("No hay parcelas asociadas a este cuaderno");
        panel->setNumParcelas(0);
        EXPECT_EQ(panel->CompruebaImpresion(), 0);
        panel->setCuaderno("", anio);
        guion.MsgBox("No hay cuaderno seleccionado");
        EXPECT_EQ(panel->CompruebaImpresion(), 0);
        guion.MsgBox("No hay seleccionado ningún cuaderno");
        panel->ComandoPortada(0);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
    }
    // two parcels with one number: the question; No closes the notebook window
    panel->setCuaderno(codigo, anio);
    bd->Ejecutar("UPDATE D_PARCELAS SET " + mdlVariables::gDatoCodParcCE + " = '01' WHERE " + Columna() + " = " +
                 mdlSQL::Texto(codigo));
    {
        ui::GuionUI guion;
        guion.AceptaMensajes();
        guion.Espera("MsgBox", mdlStdModulo::LeeLiteral("SIoNO1"), QString::number(ui::vbNo));
        EXPECT_EQ(panel->CompruebaImpresion(), ui::vbNo);
        EXPECT_EQ(cerrar, 1);
    }
    mdlCuaderno::NumeraParcelas(*bd, codigo, anio);

    // a sheet without rows in the preview: the message, and the preview closes
    bd->Ejecutar("DELETE * FROM D_OPC WHERE TIPOMUESTREO = 'RECOLEC'");
    const int indice = static_cast<int>(panel->Impresion().CodFichas().indexOf("RECOLEC")) + 1;
    ASSERT_GT(indice, 0);
    ui::GuionUI guion;
    guion.MsgBox("No hay fichas abiertas de \r" + panel->Impresion().TitulosFichas()[indice - 1]);
    panel->ComandoVistaPrevia();
    panel->optFicha[static_cast<size_t>(indice)]->click();
    panel->cmdPrevImp->click();
    EXPECT_FALSE(panel->VistaFichasVisible());
    EXPECT_TRUE(panel->OpcionesVisibles());
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
}

// The treatment sheet printed alone: in rice its register column is headed "Nº Orden" (not
// "Nº de"); in another crop the heading stays as the layout writes it.
TEST_F(Impresion, CabeceraDeLaHojaDeTratamientosDelArroz)
{
    const struct {
        const char* cultivo;
        QString esta, falta;
    } casos[] = {{"Arroz", "Nº Orden", "Nº de"}, {"Olivo", "Nº de", "Nº Orden"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.cultivo);
        TearDown();
        SetUp();
        Prepara(k.cultivo);
        const int i = int(panel->Impresion().CodFichas().indexOf("TRATAM"));
        ASSERT_GE(i, 0);
        panel->optSelFicha1->click();
        for (size_t n = 1; n < panel->chkFicha.size(); ++n) panel->chkFicha[n]->setChecked(int(n) == i + 1);
        const QString texto = PaginasPDF(ImprimePDF(false)).join("\n").simplified();
        EXPECT_TRUE(texto.contains(panel->Impresion().TitulosFichas()[i])) << texto.left(300).toStdString();
        EXPECT_TRUE(texto.contains(k.esta)) << texto.left(600).toStdString();
        EXPECT_FALSE(texto.contains(k.falta)) << texto.left(600).toStdString();
    }
}

// The option controls: one cover box at most, the sheet boxes only for "selected sheets".
TEST_F(Impresion, OpcionesDelPanel)
{
    Prepara("Arroz");
    ASSERT_EQ(panel->chkFicha.size(), static_cast<size_t>(panel->Impresion().CodFichas().size() + 1));
    // rice starts on "only the selected sheets", with its second cover
    EXPECT_TRUE(panel->optSelFicha1->isChecked());
    EXPECT_FALSE(panel->chkPortada2->isHidden());
    panel->chkPortada2->click();
    panel->chkPortada1->click();
    EXPECT_TRUE(panel->chkPortada1->isChecked());
    EXPECT_FALSE(panel->chkPortada2->isChecked());
    panel->chkPortada2->click();
    EXPECT_FALSE(panel->chkPortada1->isChecked());
    panel->optSelFicha0->click();
    for (size_t i = 1; i < panel->chkFicha.size(); ++i) EXPECT_FALSE(panel->chkFicha[i]->isEnabled());
    panel->optSelFicha1->click();
    for (size_t i = 1; i < panel->chkFicha.size(); ++i) EXPECT_TRUE(panel->chkFicha[i]->isEnabled());
    // print mode shows the print buttons, preview mode the sheet options
    panel->MuestraOpcionesImpresion("Imp");
    EXPECT_FALSE(panel->cmdImp->isHidden());
    EXPECT_TRUE(panel->fraOpImpPrev1->isHidden());
    EXPECT_EQ(panel->cmdOpImpSalir->text(), "Cancelar");
    panel->MuestraOpcionesImpresion("Prev");
    EXPECT_TRUE(panel->cmdImp->isHidden());
    EXPECT_FALSE(panel->fraOpImpPrev1->isHidden());
    EXPECT_EQ(panel->cmdOpImpSalir->text(), "Cerrar");
    QList<bool> menus;
    QObject::connect(panel, &fraOpImpCuaderno::muestraMenus, [&menus](bool v) { menus << v; });
    panel->cmdOpImpSalir->click();
    EXPECT_FALSE(panel->OpcionesVisibles());
    EXPECT_EQ(menus, QList<bool>{true});
}

// The cover: centred on the page it is drawn on, the block labels at the same millimetres
// on the preview and in the PDF, the labels alone where the agenda has no card.
TEST_F(Impresion, Portada)
{
    Prepara("Olivo");
    bd->Ejecutar("DELETE * FROM D_AGENDA WHERE TIPODATO = 22");
    panel->ComandoPortada(0);
    ASSERT_TRUE(panel->VistaPortadaVisible());
    QMap<QString, Superficie::Trazo> vista;
    for (const Superficie::Trazo& t : panel->pctPrev->Trazos())
        if (t.tipo == Superficie::Trazo::Texto) vista[t.texto] = t;
    ASSERT_TRUE(vista.contains("CUADERNO DE EXPLOTACIÓN"));
    const auto& titulo = vista["CUADERNO DE EXPLOTACIÓN"];
    EXPECT_NEAR((titulo.x1 + titulo.x2) / 2, 206.6 / 2, 0.2);
    EXPECT_NEAR(titulo.y1, 58, 0.01);
    for (const char* etiqueta : {"NOMBRE: ", "CIF: ", "DIRECCIÓN: ", "Tfno: ", "Fax: "})
        EXPECT_TRUE(vista.contains(etiqueta)) << etiqueta;
    EXPECT_TRUE(vista.contains("CÓDIGO: 0099"));
    panel->cmdClosePrevPort->click();
    EXPECT_FALSE(panel->VistaPortadaVisible());
    EXPECT_TRUE(panel->isHidden());

    // printed: A4 portrait, centred on 105 mm; left-aligned texts where the preview has them
    panel->optSelFicha1->click();
    for (size_t i = 1; i < panel->chkFicha.size(); ++i) panel->chkFicha[i]->setChecked(false);
    const QString pdf = ImprimePDF(true, "portada.pdf");
    double izq = -1, dcha = -1;
    bool rotulo = false;
    const auto& v = vista["Operador de Producción Integrada"];
    for (const Palabra& w : PalabrasPDF(pdf)) {
        if (w.pagina != 1) continue;
        if (w.texto == "CUADERNO" && std::abs(w.y - 61) < 3) izq = w.x1;
        if (w.texto == "EXPLOTACIÓN" && std::abs(w.y - 61) < 3) dcha = w.x2;
        if (w.texto == "Operador") {
            rotulo = true;
            EXPECT_NEAR(w.x1, v.x1, 0.5);
            EXPECT_NEAR(w.y, (v.y1 + v.y2) / 2, 0.5);
        }
    }
    ASSERT_GT(izq, 0);
    EXPECT_NEAR((izq + dcha) / 2, 105, 0.5);
    EXPECT_TRUE(rotulo);
}

}   // namespace
