/*
 * Offers the product table's columns as pick lists, fetches the data of a chosen product, and
 * carries changed trade names and substances into the D_OPC records. The lists go through
 * ListaRegistro, which checks the input and leaves the query to LeeProductos. Both rename
 * functions ask DatosDeProducto which numbered fields hold the product in each record type, then
 * run their updates type by type. A rename that changes records raises a shared counter, and
 * substance renames are also kept as pairs, so other code can find out what changed while the
 * program runs.
 */
#include "lists/mdlProductosRegistro.h"

#include <QListWidget>
#include <algorithm>

#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"

namespace mdlProductosRegistro {

// The level chooses the column to list, and an unknown level gives 0 without touching the list.
// Levels 3 and 4 need a substance of at least three characters and an empty trade name; otherwise
// a message is shown and 0 returned.
int ListaRegistro(BDatos& bd, QListWidget* lst, const QString& tipo, int nivel, const QString& nombre,
                  const QString& materia, const QString& riqueza, const QString& empresa,
                  const QString& avisoNombre)
{
    QString columna;
    switch (nivel) {
    case 1: columna = QStringLiteral("NOMBRE_COMERCIAL"); break;
    case 2: columna = QStringLiteral("MATERIA_ACTIVA"); break;
    case 3:
    case 4:
        if (materia.trimmed().size() < 3) {
            ui::MsgBox(mdlStdModulo::LeeLiteral("MAINMSG08"), ui::vbInformation);
            return 0;
        }
        if (!nombre.trimmed().isEmpty()) {
            ui::MsgBox(avisoNombre, ui::vbInformation);
            return 0;
        }
        columna = nivel == 3 ? QStringLiteral("RIQUEZA") : QStringLiteral("EMPRESA");
        break;
    default: return 0;
    }
    return mdlLeeCombos::LeeProductos(bd, lst, tipo, nivel, columna, nombre, materia, riqueza, empresa);
}

// Takes the last row when several share the trade name, in whatever order the database gives them.
// When there is none it returns false and leaves the three texts unchanged.
bool LeeProductoRegistro(BDatos& bd, const QString& nombre, QString& materia, QString& riqueza, QString& empresa)
{
    Recordset rs = bd.AbreStatic("SELECT * FROM PRODUCTOS WHERE NOMBRE_COMERCIAL = " + mdlSQL::Texto(nombre));
    if (rs.Eof()) return false;
    rs.MoveLast();
    materia = rs.Valor("MATERIA_ACTIVA").toString();
    riqueza = rs.Valor("RIQUEZA").toString();
    empresa = rs.Valor("EMPRESA").toString();
    return true;
}

namespace {
// The product data of the records: per record type, the numbers of its trade-name datum and of
// the substance datum beside it.
struct DatoNombre {
    QString tipo;
    int nombre, materia;
};
QList<DatoNombre> DatosDeProducto()
{
    QList<DatoNombre> datos;
    {
        Recordset rs = mdlVariables::gBDAux().AbreStatic(
            QStringLiteral("SELECT TIPOMUESTREO, CODDATO, TIPOENTRADA FROM X_OPC WHERE TIPOENTRADA >= 100000 "
                           "AND TIPOENTRADA < 200000"));
        for (; !rs.Eof(); rs.MoveNext()) {
            // "1" + the numbers of the trade-name, substance, richness and company data + the type
            const QString entrada = QString::number(mdlValores::CLng(rs["TIPOENTRADA"].Value()));
            if (entrada.size() != 6) continue;
            const int n = int(mdlValores::CLng(rs["CODDATO"].Value()));
            // The digits serve for the distance between the two fields, which is added to this
            // datum's own number. With TIPOENTRADA 123450 and CODDATO 7, the name digit is 2 and
            // the substance digit 3, so the substance is datum 8.
            const int m = n + entrada.mid(2, 1).toInt() - entrada.mid(1, 1).toInt();
            datos.append({mdlValores::Nz(rs["TIPOMUESTREO"].Value()), n, m});
        }
    }
    return datos;
}
}  // namespace

int RenombraEnRegistros(BDatos& bd, const QString& materia, const QString& antes, const QString& nuevo)
{
    if (antes == nuevo) return 0;
    int renombrados = 0;
    for (const DatoNombre& d : DatosDeProducto()) {
        const QString dn = QStringLiteral("DATO%1").arg(d.nombre), dm = QStringLiteral("DATO%1").arg(d.materia);
        // Records that name another substance keep the old trade name, since it may be a different
        // product. Those with no substance noted are renamed as well.
        bd.Ejecutar("UPDATE D_OPC SET " + dn + " = " + mdlSQL::Texto(nuevo) + " WHERE TIPOMUESTREO = " +
                    mdlSQL::Texto(d.tipo) + " AND " + dn + " = " + mdlSQL::Texto(antes) + " AND (" + dm + " = " +
                    mdlSQL::Texto(materia) + " OR " + dm + " IS NULL OR " + dm + " = '')");
        // The count belongs to the last statement run, so it has to be read before the next update
        // in the loop.
        renombrados += int(bd.RegistrosAfectados());
    }
    // The counter goes up once per call, however many records were changed, and stays put when
    // there were none.
    if (renombrados > 0) NotaRenombreEnRegistros();
    return renombrados;
}

namespace {
int renombres = 0;
std::vector<std::pair<QString, QString>> materiasRenombradas;
}  // namespace

int RenombraMateriaEnRegistros(BDatos& bd, const QString& tipo, const QString& antes, const QString& nuevo)
{
    if (antes == nuevo) return 0;
    int renombrados = 0;
    for (const DatoNombre& d : DatosDeProducto()) {
        const QString dn = QStringLiteral("DATO%1").arg(d.nombre), dm = QStringLiteral("DATO%1").arg(d.materia);
        // A record is changed when it has no trade name or when its product is already listed in
        // PRODUCTOS under the new substance. The product table must therefore be updated before
        // this function is called.
        const QString donde = " WHERE TIPOMUESTREO = " + mdlSQL::Texto(d.tipo) + " AND " + dm + " = " +
                              mdlSQL::Texto(antes) + " AND (" + dn + " IS NULL OR " + dn + " = '' OR " + dn +
                              " IN (SELECT NOMBRE_COMERCIAL FROM PRODUCTOS WHERE CODDATO = " + mdlSQL::Texto(tipo) +
                              " AND MATERIA_ACTIVA = " + mdlSQL::Texto(nuevo) + "))";
        // the key of an application's product row first, while the row still names the old substance
        bd.Ejecutar("UPDATE D_OPC SET DATOCLAVE = DATO1 & " + mdlSQL::Texto(nuevo) + donde +
                    " AND DATOCLAVE = DATO1 & " + mdlSQL::Texto(antes));
        // After this statement the condition no longer matches the changed rows, which is why the
        // key had to be updated before. The count below comes from this update and not from the
        // one for the key.
        bd.Ejecutar("UPDATE D_OPC SET " + dm + " = " + mdlSQL::Texto(nuevo) + donde);
        renombrados += int(bd.RegistrosAfectados());
    }
    if (renombrados > 0) {
        // The pair is kept when at least one record changed. Pairs stay in the order of the
        // renames, so a chain from A to B and then to C can be followed.
        materiasRenombradas.emplace_back(antes, nuevo);
        NotaRenombreEnRegistros();
    }
    return renombrados;
}

// A caller can keep this number and compare it later: a different value means that records were
// renamed in between.
int RenombresEnRegistros() { return renombres; }

// Gives a reference to the live list, not a copy, so later renames show up in it and may
// invalidate iterators held by the caller.
const std::vector<std::pair<QString, QString>>& MateriasRenombradas() { return materiasRenombradas; }

void NotaRenombreEnRegistros() { ++renombres; }

}  // namespace mdlProductosRegistro
