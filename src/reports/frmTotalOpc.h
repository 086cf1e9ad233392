#pragma once
#include <QDialog>
#include <QString>
#include <vector>

#include "reports/mdlTotalOpc.h"

class BDatos;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
namespace ui {
class PeriodoDeFechas;
}

// Totals of one parcel's operations over a period the user can change: irrigation water,
// N, P and K units with their contributions, product lines of each kind and applications
// (for rice, the last levelling and the flooding date in place of the water). Only reads.
class frmTotalOpc : public QDialog {
    Q_OBJECT
public:
    explicit frmTotalOpc(QWidget* parent = nullptr);

    BDatos* BD = nullptr;   // the data database, set by the caller

    void Mostrar(const QString& FullIdParcela, const QString& CodProvincia, const QString& CodTermino, int AnioC,
                 const QString& CodParcela);

    // Recomputes every line (also run when the window becomes active).
    void CalculaTotales();
    // A picker's date changed (1 start, 2 end).
    void DTP1_Change(int Index);

    QGroupBox* fraPeriodo = nullptr;
    QGroupBox* fraTotales = nullptr;
    std::vector<QDateEdit*> DTP1;    // 1 start, 2 end
    QLabel* lbl1 = nullptr;
    std::vector<QLabel*> lblTit;     // 0..9
    std::vector<QLabel*> lblValor;   // 0..9
    std::vector<QLabel*> lblNoOpcs;  // 1..4
    QPushButton* cmdCancelar = nullptr;
    QPushButton* cmdAyuda = nullptr;

private:
    QGroupBox* CreaPeriodo();
    QGroupBox* CreaTotales();
    void Form_Load();
    void BorraValores();

    ui::PeriodoDeFechas* periodo_ = nullptr;   // the two dates, never the end before the start
    mdlTotalOpc::ParcelaTotales parcela_;
    long diaJesIni_ = 0;
    long diaJesFin_ = 0;
};
