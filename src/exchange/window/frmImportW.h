#pragma once
#include <QDialog>
#include <QList>
#include <array>

#include "core/BDatos.h"
#include "exchange/export/mdlImportBD.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
namespace ui { class EtiquetaRuta; }

// The import window: another data database of the same crop is chosen and checked, its
// parcel-campaigns are listed with a check box each, and the ticked ones are copied into the
// open database with their records (and, on request, notebooks and agenda, machinery, lists
// and climate data).
class frmImportW : public QDialog {
    Q_OBJECT
public:
    explicit frmImportW(QWidget* parent = nullptr);
    ~frmImportW() override;

    BDatos* BD = nullptr;   // the open data database, the target; set by the caller

    // Shows the window modally; 1 when the last file chosen was accepted and listed.
    int Mostrar();

    BDatos BDOrigen;        // the source chosen last
    int FuenteValida = 0;
    int OpcionImport = 0;   // 1 replace, 2 only new dates

    ui::EtiquetaRuta* lblFichero = nullptr;
    QPushButton* cmdFichero = nullptr;
    QListWidget* lstParcelas = nullptr;
    std::array<QPushButton*, 2> cmdSelParc{};    // 0 untick all, 1 tick all
    std::array<QRadioButton*, 3> optMachaca{};   // 1 replace, 2 only new dates
    QLabel* lblInfoMI = nullptr;
    QCheckBox *chkAgendayCE = nullptr, *chkMaquinaria = nullptr, *chkListasyMA = nullptr, *chkClima = nullptr;
    QPushButton *cmdTerminar = nullptr, *cmdCancelar = nullptr, *cmdAyuda = nullptr, *cmdDummy = nullptr;

private:
    void CreaControles();
    void Form_Load();
    void Form_QueryUnload();
    void LeeOpcionImport();
    void optMachaca_Click(int indice);
    void cmdFichero_Click();
    void cmdSelParc_Click(int indice);
    void cmdTerminar_Click();
    void MuestraParcelas();

    QList<mdlImportBD::ParcelaOrigen> parcelas_;
    mdlImportBD::OpcionesImport opciones_;   // the other data chosen by the check boxes
};
