#pragma once
#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

#include "core/ErrorBD.h"
#include "core/ui/LecturaEntera.h"

class BDatos;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

// The marked parcel-campaigns as one list (code, province, municipality, campaign and the
// parcel-sheet data the user chooses), printed with an editable header and foot. Only reads.
class frmImpDParcelas : public QDialog {
    Q_OBJECT
public:
    explicit frmImpDParcelas(QWidget* parent = nullptr);

    BDatos* BD = nullptr;   // the data database, set by the caller
    static constexpr int NumCasillas = 70;

    void Mostrar(const QString& Cabecera, const QString& Pie);

    void cmdSelDatos_Click();
    void cmdAceptarSel_Click();
    void cmdCancelSel_Click();
    void cmdImprimir_Click();
    void lvwDparcelas_ColumnClick(int columna);

    QTreeWidget* lvwDparcelas = nullptr;
    QLabel* lblCabecera = nullptr;
    QLineEdit* txtCabecera = nullptr;
    QLabel* lblPie = nullptr;
    QLineEdit* txtPie = nullptr;
    QPushButton* cmdSelDatos = nullptr;
    QPushButton* cmdImprimir = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QGroupBox* fraSelDatos = nullptr;
    std::vector<QCheckBox*> chkDato;   // 0 template (never shown), 1..70 datum n
    QPushButton* cmdAceptarSel = nullptr;
    QPushButton* cmdCancelSel = nullptr;

protected:
    void reject() override;

private:
    void Form_Load();
    void CargaSeleccionDatos();
    void LlenaParcelasMarcadas();
    // A close request: refused while the choice panel is shown; the ticks are stored either way.
    bool PuedeCerrar();

    QStackedWidget* pila_ = nullptr;     // the list, or the choice of data in its place
    QGridLayout* casillas_ = nullptr;    // the boxes of the choice of data
    QString cabecera_, pie_;
    int columnaOrden_ = 0;
    ui::AvisoDanioVentana avisoDanio_;
    std::optional<ErrorBD> danio_;       // the damage of a file that kept the list from being read whole
};
