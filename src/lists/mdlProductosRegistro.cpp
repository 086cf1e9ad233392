#include "lists/mdlProductosRegistro.h"

#include <QListWidget>
#include <algorithm>

#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"

namespace mdlProductosRegistro {

void OrdenaLista(QListWidget* lst)
{
    QList<QListWidgetItem*> items;
    while (lst->count() > 0) items << lst->takeItem(0);
    std::stable_sort(items.begin(), items.end(), [](const QListWidgetItem* a, const QListWidgetItem* b) {
        return a->text().compare(b->text(), Qt::CaseInsensitive) < 0;
    });
    for (auto* it : items) lst->addItem(it);
}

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

}  // namespace mdlProductosRegistro
