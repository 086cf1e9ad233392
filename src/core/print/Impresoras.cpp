/*
 * Keeps the printer list, the chosen name and one cached drawing surface, and builds the dialog
 * that changes them. Printer() works out the current name on each call and replaces the surface
 * when the name differs, so a reference it returned earlier ends there. DialogoImpresora passes
 * the accepted name through Elige and then starts the job with EmpiezaTrabajo.
 */
#include "Impresoras.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

#include "../ui/Prompts.h"
#include "Superficie.h"
#include "../ui/TeclasVentana.h"

namespace {
bool gVacia = false;
// The name stays here even if its printer leaves the list: Actual() falls back meanwhile and
// returns to it when it is listed again.
QString gElegida;
std::unique_ptr<SuperficieImpresora> gPrinter;
}

namespace Impresoras {

QStringList Lista()
{
    if (gVacia) return {};
    QStringList nombres = QPrinterInfo::availablePrinterNames();
    // Removing the name first keeps a system printer called "PDF" from appearing twice and leaves
    // the entry last.
    nombres.removeAll(QStringLiteral("PDF"));
    nombres.append(QStringLiteral("PDF"));
    return nombres;
}

void SinImpresoras(bool vacia)
{
    gVacia = vacia;
    gPrinter.reset();
}

bool Elige(const QString& nombre)
{
    if (!Lista().contains(nombre)) return false;
    // Choosing the same printer again keeps its surface and the state on it; another name drops
    // the surface, and Printer() builds the new one when asked.
    if (gElegida != nombre || !gPrinter || gPrinter->Nombre() != nombre) {
        gElegida = nombre;
        gPrinter.reset();
    }
    return true;
}

QString Actual()
{
    const QStringList lista = Lista();
    if (lista.isEmpty()) return {};
    if (lista.contains(gElegida)) return gElegida;
    const QString defecto = QPrinterInfo::defaultPrinterName();
    if (!defecto.isEmpty() && lista.contains(defecto)) return defecto;
    return lista.first();
}

SuperficieImpresora& Printer()
{
    const QString nombre = Actual();
    if (!gPrinter || gPrinter->Nombre() != nombre) gPrinter = std::make_unique<SuperficieImpresora>(nombre);
    return *gPrinter;
}

SuperficieImpresora& EmpiezaTrabajo(int orientacion)
{
    SuperficieImpresora& p = Printer();
    p.EstiloInicial();
    // Orientation belongs to the printer's page layout, which EstiloInicial does not touch, so it
    // is set apart. Any value other than 2 means portrait.
    p.setOrientation(orientacion == 2 ? 2 : 1);
    return p;
}

bool DialogoImpresora(int& orientacion)
{
    dlgImpresora dlg;
    dlg.cboImpresoras->addItems(Lista());
    // findText gives -1 for a name that is not in the combo; the first entry is proposed then.
    dlg.cboImpresoras->setCurrentIndex(std::max(0, dlg.cboImpresoras->findText(Actual())));
    (orientacion == 2 ? dlg.optHorizontal : dlg.optVertical)->setChecked(true);
    if (ui::Ejecuta(dlg) != QDialog::Accepted) return false;
    // An empty list leaves the combo without text, so accepting ends here like a cancel, before
    // orientacion is written.
    if (!Elige(dlg.cboImpresoras->currentText())) return false;
    orientacion = dlg.optHorizontal->isChecked() ? 2 : 1;
    EmpiezaTrabajo(orientacion);
    return true;
}

}  // namespace Impresoras

dlgImpresora::dlgImpresora(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgImpresora"));
    setWindowTitle(QStringLiteral("Imprimir"));
    cboImpresoras = new QComboBox(this);
    cboImpresoras->setObjectName(QStringLiteral("cboImpresoras"));
    optVertical = new QRadioButton(QStringLiteral("Vertical"), this);
    optVertical->setObjectName(QStringLiteral("optVertical"));
    optHorizontal = new QRadioButton(QStringLiteral("Horizontal"), this);
    optHorizontal->setObjectName(QStringLiteral("optHorizontal"));
    cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));

    // Adding the radio buttons to this layout makes marco their parent, and buttons with one
    // parent exclude each other.
    auto* marco = new QGroupBox(QStringLiteral("Orientación"), this);
    auto* orientacion = new QVBoxLayout(marco);
    orientacion->addWidget(optVertical);
    orientacion->addWidget(optHorizontal);
    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(new QLabel(QStringLiteral("Impresora:"), this), 0, 0);
    rejilla->addWidget(cboImpresoras, 0, 1);
    rejilla->addWidget(marco, 1, 0, 1, 2);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    rejilla->addLayout(botones, 2, 0, 1, 2);
    connect(cmdAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    ui::TeclasDeVentana(this, cmdAceptar, cmdCancelar);
}

bool mdlVariables::HayImpresoras(bool avisar)
{
    // Lista() ends in "PDF", so it is empty only after SinImpresoras(true).
    if (!Impresoras::Lista().isEmpty()) return true;
    if (avisar) ui::MsgBox(QStringLiteral("No hay impresoras instaladas"), ui::vbInformation);
    return false;
}
