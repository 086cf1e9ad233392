#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

// mdlVariables::HayImpresoras (the printer check) is declared with the shared working state.
#include "../mdlVariables.h"

class QComboBox;
class QPushButton;
class QRadioButton;
class SuperficieImpresora;

// The printer dialog: the printers collection and the paper orientation.
class dlgImpresora : public QDialog {
    Q_OBJECT
public:
    explicit dlgImpresora(QWidget* parent = nullptr);
    QComboBox* cboImpresoras;
    QRadioButton* optVertical;
    QRadioButton* optHorizontal;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;
};

// The printers collection: the system's printers followed by "PDF" (a PDF file whose name
// is asked when a document starts), and the current printer that printed output goes to.
namespace Impresoras {
// Names of the installed printers, system printers first, "PDF" last.
QStringList Lista();
// Tests: with true the collection is empty (a computer without printers).
void SinImpresoras(bool vacia);
// Chooses the current printer by name; false (and no change) when it is not in the collection.
bool Elige(const QString& nombre);
// Name of the current printer: the chosen one, else the system's default, else "PDF";
// empty when the collection is empty.
QString Actual();
// The current printer as a drawing surface. Without printers it draws nowhere.
SuperficieImpresora& Printer();
// Where a print command's job begins: the current printer in the drawing state of a new one
// (Superficie::EstiloInicial) and in the job's own paper orientation (1 portrait, 2 landscape),
// whatever an earlier printout or a page set-up left on it.
SuperficieImpresora& EmpiezaTrabajo(int orientacion);
// Shows the printer dialog on the current printer, proposing the orientation of the job that
// asks ('orientacion': 1 portrait, 2 landscape), not the one an earlier job left. Accepted: the
// chosen printer becomes the current one, the job begins on it (EmpiezaTrabajo) in the chosen
// orientation, which 'orientacion' receives, and the result is true. Cancelled: nothing
// changes, false.
bool DialogoImpresora(int& orientacion);
}
