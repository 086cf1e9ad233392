#pragma once
#include <QDialog>
#include <array>

class BDatos;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// Editing one operation icon of the curve chart: its picture (the operation type's default
// icon or an icon file), its height on the chart, its caption and where the caption goes.
class frmGOpc : public QDialog {
    Q_OBJECT
public:
    explicit frmGOpc(QWidget* parent = nullptr);

    // NumIco: the default icon's number; icopath: an icon file or "~DEF" (the default icon);
    // IcoPosicion 0 (hidden) to 10 (top); TextPosicion 0 no text, 1 above, 2 below; IcoText the
    // caption. 1 accepted (the four in-and-out arguments written), 0 otherwise.
    int Mostrar(int NumIco, QString& icopath, int& IcoPosicion, int& TextPosicion, QString& IcoText);

    BDatos* BD = nullptr;   // the chart's data database (not used here)

    QGroupBox* fraIcono;
    QLineEdit* txtIcoText;
    QLabel* imgOpc;
    QPushButton* cmdCambiar;
    QPushButton* cmdDefecto;
    QGroupBox* fraTexto;
    std::array<QRadioButton*, 3> optTexto{};   // 0 none, 1 above, 2 below
    QComboBox* cmbPosicion;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;
    QPushButton* cmdAyuda;

    QString RutaIcono() const { return ruta_; }

public slots:
    void reject() override;

private slots:
    void cmdCambiar_Click();
    void cmdDefecto_Click();
    void ColocaTexto(int posicion);

private:
    void MuestraDatos();
    void CargaIcono(const QString& ruta);
    void IconoDefecto();

    int numIco_ = 0;
    QString ruta_;
    int posIcono_ = 0, posTexto_ = 0;
    QString texto_;
    int resultado_ = 0;
    QVBoxLayout* columnaIcono_ = nullptr;   // the icon and its caption
};
