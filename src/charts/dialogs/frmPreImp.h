#pragma once
#include <QDialog>
#include <QImage>
#include <QList>

class PanelMuestra;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QSlider;
class QToolBar;

// Print preview and page set-up of the charts: the chart placed on the printed page (margins
// and size in millimetres, centring, orientation, printer and print quality), kept in the
// crop's settings and in print set-up files (.CIM). It does not print: on "Imprimir" the
// caller gets the chart's place in printer twips and prints on the current printer.
class frmPreImp : public QDialog {
    Q_OBJECT
public:
    explicit frmPreImp(QWidget* parent = nullptr);

    // Origen: "GP" the curve chart window, "G2" the chart-control window; imagen: the chart's
    // picture shown on the page. Returns 1 when the user chose "Imprimir": MargenX, MargenY,
    // AltoG, AnchoG then hold the chart's left, top, height and width in twips of the printable
    // area, and gAltoCabecera the header height Altocab (mm) in twips; 0 otherwise (nothing
    // written). The page set-up is kept in the settings whatever the way of closing.
    int Presenta(const QString& Origen, int& MargenX, int& MargenY, int& AltoG, int& AnchoG, float Altocab,
                 const QImage& imagen = QImage());
    // The paper orientation of the page set up here (1 portrait, 2 landscape): the one the
    // caller's printout takes.
    int Orientacion() const { return orientacion_; }

    QMenuBar* mnuBarra;
    QAction* mnuOpen;
    QList<QAction*> mnuSave;      // 1 "Guardar configuración" (disabled), 2 "... como..."
    QAction* mnuImprimir;
    QAction* mnuImpresora;
    QAction* mnuSalir;
    QAction* mnuPagVertical;
    QAction* mnuPagHorizontal;
    QList<QAction*> mnuCent;      // 1 to 3
    QList<QAction*> mnuCalidImp;  // 1 to 4
    QAction* mnuAyuda;
    QToolBar* tlbOpc;
    QGroupBox* fraMargenes;
    QList<QLineEdit*> txtMrg;     // 1 left, 2 top
    QGroupBox* fraDimensiones;
    QList<QLineEdit*> txtXYGraf;  // 1 width, 2 height
    QWidget* fraHoja = nullptr;   // the ground the page is drawn on
    QList<PanelMuestra*> pctHoja; // 0 printable area, 1 paper, 2 shadow
    QLabel* img1;
    QList<QSlider*> sldMrg;       // 1 left margin, 2 top margin

    QAction* Boton(const QString& clave) const;

    // Values in use (millimetres), for the callers' tests.
    float MargenIzq() const { return mrgX_; }
    float MargenSup() const { return mrgY_; }
    float AnchoGrafica() const { return ancho_; }
    float AltoGrafica() const { return alto_; }
    int Centrado() const { return centrado_; }
    double AnchoPapelMM() const { return papelAnchoMM_; }

public slots:
    void reject() override;

private slots:
    void txtMrg_Change(int i);
    void txtXYGraf_Change(int i);
    void CambiaCentrado(int modo);
    void PonOrientacion(int orientacion);
    void mnuImpresora_Click();
    void mnuCalidImp_Click(int i);
    void mnuSave_Click();
    void mnuOpen_Click();
    void mnuImprimir_Click();

private:
    void LeePapel();
    void DibujaHoja();
    void SituaGrafica();
    void ActualizaHoja();
    void MarcaCentrado(int modo, bool activo);
    void AplicaCentrado(int modo);
    void GuardaCarpeta(const QString& ruta);
    int MmAPantalla(double mm) const;
    int MmATwipsX(double mm) const;
    int MmATwipsY(double mm) const;
    void MuestraValor(QLineEdit* caja, float valor);

    float mrgX_ = 20, mrgY_ = 20, ancho_ = 170, alto_ = 90;
    int orientacion_ = 1;
    int centrado_ = 0;
    bool modoImagen_ = true;
    double anchoMM_ = 0, altoMM_ = 0;
    int anchoTw_ = 0, altoTw_ = 0;
    double papelAnchoTw_ = 0, papelAltoTw_ = 0, papelAnchoMM_ = 0, papelAltoMM_ = 0;
    double twMMX_ = 1, twMMY_ = 1;
    double k_ = 1;   // preview twips per millimetre
    QString carpeta_, ultimo_, origen_;
    QWidget* fraPapel_ = nullptr;   // the page's drawing surface
    int resultado_ = 0;
};
