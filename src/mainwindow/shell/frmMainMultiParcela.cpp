// The main window's entries into the multi-parcel window: the button that opens a new
// campaign for a group of parcels, and the offer to give the unit chosen for the parcel shown
// (its homogeneous crop unit datum) to other parcels of the campaign.
#include <QComboBox>
#include <QPushButton>

#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "operators/frmNewMultiParc2.h"

using namespace mdlVariables;

void frmMain::ConectaMultiParcela()
{
    if (cmdNewCampParc.size() > 2 && cmdNewCampParc[2]) {
        cmdNewCampParc[2]->setEnabled(true);
        connect(cmdNewCampParc[2], &QPushButton::clicked, this, [this] { cmdNewCampParc_Click(2); });
    }
}

// Opens the next campaigns of the parcels the user ticks (the password and the parcel shown are
// checked by cmdNewCampParc_Click, which reloads the parcel view afterwards).
void frmMain::NuevaCampaniaGrupo()
{
    int modo = 1;
    frmNewMultiParc2 ventana(this);
    ventana.BD = &BDDatos;
    const int resultado = ventana.Mostrar(modo, NomProvincia, NomTermino, QString(), QString(), TxtCampania, QString());
    if (resultado == 99) {
        // The user chose to register an operator of the new campaign first: this is where the
        // operators window opens (cmdGestOPI_Click). Until that window is part of the program its
        // button stays disabled and nothing opens here.
        if (cmdGestOPI && cmdGestOPI->isEnabled()) cmdGestOPI->click();
    }
    // the tree and the lists show the campaigns just opened
    cmbModoArbol_Click();
    ClaveArbol = QStringLiteral("~");
}

// After a unit was chosen for the parcel shown: offers to write it into other parcels of the
// campaign, chosen in the multi-parcel window.
void frmMain::AniadeParcelasUHC(const QString& valor)
{
    if (ui::MsgBox(QStringLiteral("Añadir otras parcelas a esta UHC"), ui::vbQuestion | ui::vbYesNo) != ui::vbYes)
        return;
    int modo = 3;
    frmNewMultiParc2 ventana(this);
    ventana.BD = &BDDatos;
    ventana.Mostrar(modo, NomProvincia, NomTermino, QStringLiteral("U.H.C a la que pertenece"), valor,
                    cmbAnios->currentText(), "DATO" + QString::number(gNumDatoUHC));
}
