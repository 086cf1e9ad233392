// Plant-protection report: treatments, incidence and uses by substance and mixture.
#include "reports/mdlInformeFito.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

#include "core/BDatos.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlValores.h"
#include "core/ui/Prompts.h"

using mdlAmbitoInforme::AmbitoInforme;

namespace mdlInformeFito {

QString TipoProd(int numGrupo) { return QStringLiteral("TRATFP") + QString::number(numGrupo); }

QStringList ObjetosFito(BDatos&, const AmbitoInforme&, const QString&) { return {}; }

int PuedeCalcular(int, bool, bool) { return 0; }

int CalculaInformeFito(BDatos&, const AmbitoInforme&, const OpcionesFito&, ResultadoFito& resultado, const Progreso&)
{
    resultado = ResultadoFito{};
    return 0;
}

int SeparaMezcla(const QString&, QString& ma1, QString& ma2, QString& ma3)
{
    ma1.clear();
    ma2.clear();
    ma3.clear();
    return 0;
}

SerieFito SerieUsos(const QList<UsoFito>&, int) { return {}; }

QStringList BloqueUsos(const QString&, const QString&, const QList<UsoFito>&) { return {}; }

QStringList Cabeceras() { return {}; }

void LlenaLista(QTreeWidget*, const ResultadoFito&) {}

void LlenaUsos(QListWidget*, QListWidget*, const ResultadoFito&) {}

void chkVerIFMA_Click(int, QAbstractButton*, QAbstractButton*, QWidget*, QWidget*, QWidget*) {}
}
