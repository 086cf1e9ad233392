// The shipped sheet layouts of every crop are complete: each sheet has its columns, rules
// and headings numbered without gaps, every column lies between rules that exist, and every
// plain column names a column of the sheet's query on the crop's example.
#include <gtest/gtest.h>

#include <QSet>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlMuestreos.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "notebook/mdlConsultasFicha.h"
#include "notebook/print/mdlFichasCuaderno.h"
#include "startup/mdlArranque.h"
#include "startup/mdlPerfilCultivo.h"

namespace {

// Returns the first column of the result as integers, in the order the query delivers them, so
// callers that compare sequences must put ORDER BY in the SQL. A query without rows gives an empty
// list.
QList<int> Numeros(BDatos& bd, const QString& sql)
{
    QList<int> r;
    Recordset rs = bd.AbreStatic(sql);
    for (; !rs.Eof(); rs.MoveNext()) r << mdlValores::CInt(rs[0].Value());
    return r;
}

// Builds the expected numbering 1..n; 0 gives an empty list. Comparing it with a sorted list of
// the same size exposes gaps, repeats and a wrong start at once: 1, 2, 4 is compared with 1, 2, 3
// and differs.
QList<int> UnoAN(int n)
{
    QList<int> r;
    for (int i = 1; i <= n; ++i) r << i;
    return r;
}

// Names that the sheet renderer computes instead of reading them from the query.
const QSet<QString> kCalculadas = {"BLANCO", "DIAJUL_I", "NIVLASER", "SR_REMOL", "ACLAREO", "DATOVT", "DATOVT2",
                                   "CPT_PM", "CPT_PPR", "PRODEST", "PRODFIN", "CULT3CAMP", "UFNPK", "DOSISUI",
                                   "CANTUI", "NOMPROVINCIA", "NOMTERMINO", "CULTIVO", "ESPECIE"};

// Walks every crop profile and, inside it, every sheet code. EXPECT failures let the walk go on
// and gather more findings, while a failed ASSERT ends the whole test, leaving later sheets and
// crops unchecked. The two traces put crop and sheet in each failure message.
TEST(DisenosDeSerie, CompletosEnCadaCultivo)
{
    AseguraAplicacion();
    EntornoPrueba env{true};
    // A reference to the shared global database, not a local one, so each crop has to close it
    // before opening its own file.
    BDatos& aux = mdlVariables::gBDAux();
    for (int n = 0; n < mdlPerfilCultivo::NumCultivos; ++n) {
        const QString cultivo = mdlPerfilCultivo::PerfilCultivo(n);
        mdlVariables::gCultivo = cultivo;
        SCOPED_TRACE(cultivo.toStdString());
        const QString letras = mdlArranque::LetrasCultivo(cultivo);
        aux.Cerrar();
        ASSERT_NE(aux.Abrir(env.CopiaDeSerie("UC" + letras + ".MDB", "aux" + letras + ".mdb"), mdlArranque::ClaveAuxiliar), 0);
        BDatos ejemplo;
        ASSERT_EQ(ejemplo.AbrirGrupo(env.CopiaDeSerie("ULV" + letras + ".ejp", "ej" + letras + ".mdb")), 1);
        mdlMuestreos::LeeTiposOpc(aux);

        QStringList codigos;
        {
            Recordset rs = aux.AbreStatic("SELECT CODIGO FROM B_FICHAS_CE ORDER BY NORDEN");
            for (; !rs.Eof(); rs.MoveNext()) codigos << mdlValores::Nz(rs["CODIGO"].Value());
        }
        EXPECT_GE(codigos.size(), 8);
        EXPECT_TRUE(codigos.contains("PLANOS"));
        EXPECT_TRUE(codigos.contains("TRATAM"));
        for (const QString& cod : codigos) {
            SCOPED_TRACE(cod.toStdString());
            mdlCuaderno::ParamFicha p;
            ASSERT_EQ(mdlCuaderno::LeeParamFicha(cod, p), 1);
            EXPECT_GT(mdlCuaderno::FilasPorPagina(p.altF, p.altCab, p.altFila), 0);
            // the sheet and its head fit a landscape A4 page
            EXPECT_LE(p.mrgX + p.lngF, 297);
            EXPECT_LE(p.mrgY + p.altF, 210);
            EXPECT_GE(p.mrgY, 13);
            // This sheet is held only to the page measurements above; it skips the column, rule,
            // heading and query checks.
            if (cod == "PLANOS") continue;
            const QString q = mdlSQL::Texto(cod);
            const QList<int> columnas = Numeros(aux, "SELECT NORDEN FROM X_FICHAS_CE WHERE CODIGO = " + q + " ORDER BY NORDEN");
            ASSERT_FALSE(columnas.isEmpty());
            EXPECT_EQ(columnas, UnoAN(columnas.size()));
            // Rules are looked up by the sheet's codLineas, not by its own code as columns and
            // headings are.
            const QList<int> reglas = Numeros(aux, "SELECT NORDEN FROM CE_LINV WHERE CODIGO = " +
                                                       mdlSQL::Texto(p.codLineas) + " ORDER BY NORDEN");
            ASSERT_FALSE(reglas.isEmpty());
            EXPECT_EQ(reglas, UnoAN(reglas.size()));
            // The highest rule number, since the list was just compared with 1..m. Headings may
            // also refer to 0 and m + 1, the positions outside the numbered rules: with m = 5, L0
            // to L6 pass and L7 fails.
            const int m = reglas.size();
            {
                Recordset rs = aux.AbreStatic("SELECT COORX, LNGX FROM CE_TEXT WHERE CODIGO = " + q);
                EXPECT_FALSE(rs.Eof());
                for (; !rs.Eof(); rs.MoveNext())
                    for (const char* c : {"COORX", "LNGX"}) {
                        const QString t = mdlValores::Nz(rs[c].Value());
                        // Only values that start with L refer to a rule; others are not checked
                        // here.
                        if (!t.startsWith('L')) continue;
                        const int k = t.mid(1).toInt();
                        EXPECT_TRUE(k >= 0 && k <= m + 1) << t.toStdString();
                    }
            }

            mdlConsultasFicha::DatosConsulta d;
            d.codCuaderno = "X";
            d.anio = 2024;
            d.diaJesDesde = 2024001;
            d.diaJesHasta = 2025365;
            QStringList campos;
            // When this is false no query is built, campos stays empty and the field name check
            // further down is skipped.
            const bool conConsulta = mdlVariables::gNumDatoCuaderno > 0;
            if (conConsulta) {
                // PRODUCT is the one sheet that gets a fixed first auxiliary field instead of the
                // one in its parameters.
                const QString sql = mdlConsultasFicha::SQLFicha(d, p.tipo, cod, cod == "PRODUCT" ? "DATO3" : p.campoAux,
                                                                p.campoAux2, p.campoAux3, p.campoAux4, p.tabla);
                ASSERT_FALSE(sql.isEmpty()) << p.tipo.toStdString();
                try {
                    Recordset rs = ejemplo.AbreStatic(sql);
                    // Only the field names matter, so no row is read. The table qualifier is
                    // dropped and the case evened out: T.Fecha becomes FECHA.
                    for (int i = 0; i < rs.NumCampos(); ++i) campos << rs.NombreCampo(i).section('.', -1).toUpper();
                } catch (const ErrorBD& e) {
                    // This failure does not stop the sheet; with campos empty, its plain columns
                    // are then reported as well.
                    ADD_FAILURE() << e.descripcion.toStdString() << "\n" << sql.toStdString();
                }
            }
            Recordset rs = aux.AbreStatic("SELECT * FROM X_FICHAS_CE WHERE CODIGO = " + q);
            for (; !rs.Eof(); rs.MoveNext()) {
                const int col = mdlValores::CInt(rs["COLUMNA"].Value());
                const int pos = mdlValores::CInt(rs["POSICION"].Value());
                const QString tabla = mdlValores::Nz(rs["TABLA"].Value());
                const QString dato = mdlValores::Nz(rs["CODDATO"].Value());
                // m rules separate m + 1 columns, so with m = 5 columns 1 to 6 are valid.
                EXPECT_TRUE(col >= 1 && col <= m + 1) << dato.toStdString();
                EXPECT_TRUE(pos >= 1 && pos <= 12) << dato.toStdString();
                // Entries for another table still had their column and position checked, but their
                // names are not compared with this sheet's query.
                if (tabla != p.tabla) continue;
                // the names of the enclosures' province and municipality need the enclosure list
                if (dato == "NOMPROVINCIA" || dato == "NOMTERMINO") {
                    EXPECT_TRUE(p.tipo == "RELRECINT") << dato.toStdString() << " en una hoja " << p.tipo.toStdString();
                }
                if (conConsulta && !kCalculadas.contains(dato)) {
                    EXPECT_TRUE(campos.contains(dato.toUpper())) << dato.toStdString();
                }
            }
        }
        ejemplo.Cerrar();
    }
    aux.Cerrar();
}

}   // namespace
