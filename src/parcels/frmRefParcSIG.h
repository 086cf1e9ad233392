#pragma once
#include <QDialog>
#include <QString>
#include <vector>

#include "parcels/clRecinto.h"

class BDatos;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ValorTecleado {
struct Dato;
}

// Entry of one land-register enclosure of the parcel shown: its province and municipality
// (chosen from lists), polygon, register parcel, enclosure and sub-enclosure, and its total
// and cultivated areas. The parcel's identification, code and campaign are shown for reference.
class frmRefParcSIG : public QDialog {
    Q_OBJECT
public:
    explicit frmRefParcSIG(QWidget* parent = nullptr);

    BDatos* BD = nullptr;   // the caller's data database

    // Modo 1 adds (the province and municipality proposed are those of the parcel code),
    // 2 modifies the enclosure given. Returns 1 when accepted (Recinto then holds the entry),
    // 0 when cancelled (Recinto left exactly as it was).
    int Mostrar(const QString& NomParcela, const QString& CodParcelaT, int AnioC, clRecinto& Recinto, int Modo);

    QGroupBox *fraParcela = nullptr, *fraRecinto = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    QLabel *lblNomParc = nullptr, *lblCodParc = nullptr, *lblCampania = nullptr;
    QLabel *lblProvincia = nullptr, *lblTermino = nullptr;
    QComboBox *cmbProvincias = nullptr, *cmbTerminos = nullptr;
    std::vector<QLabel*> lblCodP;         // 1 polygon, 2 parcel, 3 enclosure (element 0 unused)
    QLabel* Label10 = nullptr;            // caption of the sub-enclosure box
    std::vector<QLineEdit*> txtCodParc;   // 1 polygon .. 4 sub-enclosure (element 0 unused)
    QLabel *Label5 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label11 = nullptr, *lblHa = nullptr;
    QLineEdit *txtSupT = nullptr, *txtSupPI = nullptr;
    QPushButton *cmdAceptar = nullptr, *cmdCancelar = nullptr;

    // The handlers, public so that a caller's script can run them as a click does.
    void cmbProvincias_Click();
    void cmbTerminos_Click();
    void cmdAceptar_Click();
    void cmdCancelar_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    ValorTecleado::Dato DatoCaja(const QLineEdit* caja) const;
    void Form_Load();

    int resultado_ = 0;
    int modo_ = 1;
    clRecinto recinto_;
    QString nomParcela_, codParcelaT_;
    int anioC_ = 0;
    QString codProvincia_, codTermino_;
};
