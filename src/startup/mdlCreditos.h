#pragma once
#include <QString>
#include <QStringList>

// The credits of each crop: who wrote its information, help and software. Shown by the
// start window as a cover and by the credits windows.
namespace mdlCreditos {

// Fixed lines of the start window's credits panel.
QString Coordinacion();          // coordinating body
QString ServicioProductor();     // producing service and laboratory
QString Editor();                // publisher
QString DisenoPortada();         // cover designer (crops 0 to 3)
QString Cofinanciacion();        // co-funding line
QString Desarrollador();         // developer of the software

// Author lines of the cover for a crop (up to four; empty when the crop has no list of
// its own) and its collaboration-agreement line (empty when none).
QStringList AutoresPortada(const QString& cultivo);
QString ConvenioPortada(const QString& cultivo);

// Credits window: the seven author lines (name and profession; fewer when the crop has
// fewer), the partner cooperatives (cotton only), the collaborators in the crop's help and
// the acknowledgements of a crop.
QStringList Autores(const QString& cultivo);
QString TituloCooperativas(const QString& cultivo);
QString Cooperativas(const QString& cultivo);
QString ColaboradoresAyuda(const QString& cultivo);
QString Agradecimientos(const QString& cultivo);
}
