/*
 * Creates agenda cards in D_AGENDA and offers the name of a stored card in the value list of its
 * entity type. A name typed by the user goes through the length check first; GuardaElementoAgenda
 * then inserts the row, turns a database error into a result of 0 and, on success, hands the name
 * to AnadeAgendaALista. That second insert has its own recordset and its own catch, so a failure
 * there leaves both the card and the result 1 as they are.
 */
#include "registers/mdlParcelasAgenda.h"

#include "core/BDatos.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

namespace mdlParcelas {

bool NombreAgendaCabe(const QString& nombre)
{
    if (nombre.size() <= kLargoNombreAgenda) return true;
    ui::MsgBox(QStringLiteral("El nombre tiene %1 caracteres y admite como mucho %2, los que caben en las listas de "
                              "datos: no se ha creado la ficha. Acórtelo.")
                   .arg(nombre.size())
                   .arg(kLargoNombreAgenda),
               ui::vbExclamation);
    return false;
}

QString PideNombreAgenda(const QString& texto, const QString& titulo)
{
    QString nombre;
    do {
        // The previous answer goes back in as the default text, so a refused name can be shortened
        // instead of typed again.
        nombre = ui::InputBox(texto, titulo, nombre);
    } while (!nombre.isEmpty() && !NombreAgendaCabe(nombre));
    return nombre;
}

int GuardaElementoAgenda(BDatos& BD, const QString& Codigo, int TipoDato, const QString& Dato1,
                         const QString& Dato2, const QString& Dato3, int NumDato, const QString& Dato, bool Avisar)
{
    if (Avisar && !NombreAgendaCabe(Codigo)) return 0;
    Recordset rs;
    try {
        rs = BD.AbreDynamic(QStringLiteral(" SELECT * FROM D_AGENDA"));
        rs.AddNew();
        rs["CODIGO"] = Codigo;
        rs["TIPODATO"] = TipoDato;
        if (!Dato1.isEmpty()) rs["DATO1"] = Dato1;
        if (!Dato2.isEmpty()) rs["DATO2"] = Dato2;
        if (!Dato3.isEmpty()) rs["DATO3"] = Dato3;
        // Only numbers 4 to 13 pass: NumDato 4 fills DATO4, while 3 or 14 writes nothing and
        // raises no error.
        if (!Dato.isEmpty() && NumDato > 3 && NumDato < 14) rs[QStringLiteral("DATO") + QString::number(NumDato)] = Dato;
        rs.Update();
        rs.Close();
    } catch (const ErrorBD& e) {
        // The error may come after AddNew, with a row half filled, so the pending edit is dropped
        // before leaving.
        DescartaEdicion(rs);
        if (Avisar) {
            if (e.numero == NumErrorBD::ClaveDuplicada)
                ui::MsgBox(QStringLiteral("Elemento de agenda repetido"), ui::vbOKOnly);
            else
                ui::MsgBox(QString::number(e.numero) + QStringLiteral(" // ") + e.descripcion, ui::vbOKOnly);
        }
        return 0;
    }
    AnadeAgendaALista(BD, Codigo, TipoDato);
    return 1;
}

void AnadeAgendaALista(BDatos& BD, const QString& Texto, int TipoDato)
{
    Recordset rs;
    try {
        QVariant tabla, cod1, cod2;
        {
            Recordset x = mdlVariables::gBDAux().AbreStatic(QStringLiteral("SELECT * FROM X_AGENDA WHERE NORDEN = ")
                                                            + QString::number(TipoDato) + QStringLiteral(" "));
            if (x.Eof()) return;
            x.MoveLast();   // the last row counts
            tabla = x["TablaLista"].Value();
            cod1 = x["Codigo1"].Value();
            cod2 = x["Codigo2"].Value();
        }
        if (tabla.isNull()) return;
        // Trimmed and in capitals, so " z_datos_par " still matches. Only one of the two literals
        // compared below can reach the SQL text.
        const QString t = tabla.toString().trimmed().toUpper();
        const QString codigo1 = cod1.isNull() ? QStringLiteral("0") : cod1.toString();
        const QString codigo2 = cod2.isNull() ? QStringLiteral("0") : cod2.toString();
        // Only the two value-list tables receive names; any other name adds nothing.
        if (t != QLatin1String("Z_DATOS_PAR") && t != QLatin1String("Z_DATOS_OPC")) return;
        rs = BD.AbreDynamic(QStringLiteral("SELECT * FROM ") + t + QStringLiteral(" "));
        rs.AddNew();
        if (t == QLatin1String("Z_DATOS_PAR")) {
            rs["CODDATO"] = codigo1;
        } else {
            rs["TIPOOPC"] = codigo1;
            rs["CODDATO"] = codigo2;
        }
        rs["DESCDATO"] = Texto.left(50);
        rs.Update();
        rs.Close();
    } catch (const ErrorBD&) {
        DescartaEdicion(rs);   // the card stays stored; the list simply does not get the name
    }
}
}  // namespace mdlParcelas
