#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QComboBox;
class QGroupBox;
class QVBoxLayout;
class QLabel;
class QPushButton;

// A state box that reports the release of the mouse button after the click has been handled.
class CasillaEstado : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;
    std::function<void()> alSoltar;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// The phenological state of a crop at a sampling: the states present (one unbroken interval)
// and the dominant one, kept as a text of one character per state ("0", "1", "2").
class frmFenologia : public QDialog {
    Q_OBJECT
public:
    explicit frmFenologia(QWidget* parent = nullptr);

    // Modo "VESO": the dominant state is compulsory. Returns 1 with EstadoF replaced by the
    // new text of gNumEstadosF characters; 0 otherwise, EstadoF untouched.
    int Mostrar(const QString& Modo, QString& EstadoF);

    QGroupBox* Frame1;
    QComboBox* cmbEstados;
    QGroupBox* fraPres;
    std::vector<CasillaEstado*> chkEstado;   // 0 the hidden template, 1..N the states
    QLabel* Label1;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private slots:
    void cmbEstados_Click();
    void cmdAceptar_Click();
    void cmdCancelar_Click();

private:
    QVBoxLayout* estados_ = nullptr;   // the state boxes of fraPres
    void chkEstado_MouseUp(int Index);
    int LeeEstadosF();
    bool PreparaEstados();
    void MuestraEstadoF(const QString& texto);
    void RellenaIntervalo();
    QString ComponeEstadoF();
    CasillaEstado* CreaCasilla(int n, const QString& caption);

    QString modo_, estadoF_;
    int numEstados_ = 0;
    int aceptado_ = 0;
    bool cambiado_ = false;
};
