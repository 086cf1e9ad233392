/*
 * Turns a machine's three identifying texts into a key and back, and finds its D_MAQUINAS row by
 * them or by rowid. A caller takes the rowid from FilaMaquina while the texts still match;
 * MaquinaEnFila later goes from that rowid to the texts stored now, so a rename does not lose the
 * machine.
 */
#include "registers/clMaquina.h"

#include <QStringList>

#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlSQL.h"

namespace {
// Leading and trailing blanks removed (blanks only, as the key's separator has them).
QString SinBlancos(const QString& s)
{
    qsizetype ini = 0, fin = s.size();
    while (ini < fin && s.at(ini) == QLatin1Char(' ')) ++ini;
    while (fin > ini && s.at(fin - 1) == QLatin1Char(' ')) --fin;
    // For a text of blanks only, ini has reached fin and the result is empty.
    return s.mid(ini, fin - ini);
}
}  // namespace

void clMaquina::Iniciar(int Grupo, const QString& Tipo, int MarcaMod, int Identif, const QString& Explotacion)
{
    GrupoM = QString::number(Grupo);
    TipoM = Tipo;
    MarcaModM = QString::number(MarcaMod);
    IdentifM = QString::number(Identif);
    ExplotM = Explotacion;
}

int clMaquina::LeeDeMaquinaK(const QString& LineaSelKey)
{
    if (LineaSelKey.isEmpty()) return 0;
    // The first character is dropped without being compared with "K". Splitting on the bare bar
    // leaves the separator's blanks on the parts: "KTractor ¦ 12 ¦ 7" gives "Tractor ", " 12 " and
    // " 7", trimmed below.
    const QStringList partes = LineaSelKey.mid(1).split(QChar(0x00A6));
    if (partes.size() != 3) return 0;
    TipoM = SinBlancos(partes.at(0));
    MarcaModM = SinBlancos(partes.at(1));
    IdentifM = SinBlancos(partes.at(2));
    return 1;
}

QString clMaquina::MaquinaK() const
{
    return QStringLiteral("K") + TipoM + SeparadorMaquina + MarcaModM + SeparadorMaquina + IdentifM;
}

QString clMaquina::LineaSelMaquina() const
{
    return TipoM + QLatin1Char(' ') + MarcaModM + QLatin1Char(' ') + IdentifM;
}

QString clMaquina::MarcaModId() const
{
    return MarcaModM + SeparadorMaquina + IdentifM;
}

QString CondicionMaquina(const clMaquina& m)
{
    return QStringLiteral("Trim(TIPO) = ") + mdlSQL::Texto(m.TipoM.trimmed()) + QStringLiteral(" AND Trim(MARCAMODELO) = ")
           + mdlSQL::Texto(m.MarcaModM.trimmed()) + QStringLiteral(" AND Trim(IDMAQUINA) = ")
           + mdlSQL::Texto(m.IdentifM.trimmed());
}

long long FilaMaquina(BDatos& bd, const QString& donde)
{
    Recordset rs = bd.AbreStatic(QStringLiteral("SELECT rowid AS FILA FROM D_MAQUINAS WHERE ") + donde);
    return rs.Eof() ? 0 : rs["FILA"].Value().toLongLong();
}

RegistroLeido MaquinaEnFila(BDatos& bd, long long fila)
{
    // Zero is what FilaMaquina returns for no row, so its result can be passed straight in.
    if (fila <= 0) return {};
    Recordset rs = bd.AbreStatic(QStringLiteral("SELECT TIPO, MARCAMODELO, IDMAQUINA FROM D_MAQUINAS WHERE rowid = ")
                                 + QString::number(fila));
    if (rs.Eof()) return {};
    clMaquina k;
    k.TipoM = rs["TIPO"].toString();
    k.MarcaModM = rs["MARCAMODELO"].toString();
    k.IdentifM = rs["IDMAQUINA"].toString();
    RegistroLeido r(QStringLiteral("D_MAQUINAS"), CondicionMaquina(k));
    r.Lee(bd);
    // The second read searches by the texts, not the rowid; if they no longer match any row, the
    // result is the same unread record as for a missing row.
    return r.Existe() ? r : RegistroLeido();
}
