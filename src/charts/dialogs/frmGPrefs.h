#pragma once
#include <QDialog>
#include <QList>
#include <array>
#include <functional>

#include "core/print/mdlGrafic.h"

class PanelMuestra;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;

// The curve chart options: the chart fonts, the footer, what a new curve's legend holds,
// borders and 3-D boxes, grids, dates over climate bars and the chart background. Works on
// copies; on acceptance the chart values take them and the crop's chart settings are written.
class frmGPrefs : public QDialog {
    Q_OBJECT
public:
    explicit frmGPrefs(QWidget* parent = nullptr);

    // 1 accepted (chart values and settings written), 0 otherwise (nothing changed).
    int Mostrar();

    QTabBar* TabStrip1;
    QList<QFrame*> fraPrefs;            // 1 to 5 (0 unused)
    QList<QCheckBox*> chkPrefBoolG;     // 1 to 8: options 0 to 7
    QList<QCheckBox*> chkGLeyen;        // 1 to 4: legend flags 0 to 3
    QCheckBox* chkLinHori;
    QCheckBox* chkLinVert;
    PanelMuestra* pctFondo;
    QList<QLabel*> lblMuestraCaja;      // 0 "Cabecera", 1 "Grafica", 2 "Leyenda"
    std::array<QRadioButton*, 2> optFondo{};   // 0 colour, 1 picture
    QList<QPushButton*> cmdColorFondo;  // "Gris" (7), "Blanco" (15), "Negro" (0, never shown)
    QPushButton* cmdImagen;
    QGroupBox* fraPie;
    QLineEdit* txtPieGraf;
    QPushButton* cmdFuentePie;
    QPushButton* cmdColorPie;
    QLabel* lblMuestraPie;
    QComboBox* cmbDestinoFont;
    QPushButton* cmdSelFont;
    QLabel* lblMuestraFont;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;
    QPushButton* cmdAyuda;

public slots:
    void reject() override;

private slots:
    void TabStrip1_Click(int i);
    void chkPrefBoolG_Click(int i);
    void optFondo_Click(int i);
    void cmdColorFondo_Click(int indice);
    void cmdImagen_Click();
    void cmdSelFont_Click();
    void cmdFuentePie_Click();
    void cmdColorPie_Click();
    void cmbDestinoFont_Click(int i);

private:
    void ConstruyeApariencia(const std::function<QCheckBox*(const QString&, const QString&)>& tick);
    QGroupBox* MarcoMuestra(const QString& nombre, QLabel* muestra, int lineas);
    void MuestraOpciones();
    void MuestraBordes();
    void HabilitaColores(bool colores);
    void PintaFondo();
    bool EligeFuente(Fuente& f);
    void Guarda();

    std::array<Fuente, 5> fuentes_{};
    std::array<bool, 8> opciones_{};
    std::array<bool, 4> leyenda_{};
    bool linVert_ = true, linHori_ = true;
    QString textoPie_;
    long colorPie_ = 0;
    int colorFondo_ = 7;
    QString imagenFondo_;
    bool usaImagen_ = false;
    int destinoFont_ = 1;
    int tab_ = 1;
    int resultado_ = 0;
    QStackedWidget* pilaPrefs_ = nullptr;
};
