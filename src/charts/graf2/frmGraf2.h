#pragma once
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

class BDatos;
class GraficaControl;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;

// The chart window: one row of percentages (a label and a value each) as a pie or bar chart
// in five modes, with its title, footnote, value texts and colours, value scale and
// background edited from the menus, printed, copied to the clipboard, and dressed with named
// chart styles. The look it has when it closes is kept as the hidden default style.
class frmGraf2 : public QDialog {
    Q_OBJECT
public:
    explicit frmGraf2(QWidget* parent = nullptr);

    // The database holding the chart styles; set by the caller before Mostrar.
    BDatos* BD = nullptr;

    // Shows the values modally and returns when the window closes. Valores holds numbers or
    // numeric texts, one per label; ModoDef 1 to 5 opens in that mode, any other value in the
    // mode of the default style (the pie when there is none).
    void Mostrar(const QString& TituloForm, const QString& Titulo, const QStringList& Nombres,
                 const QVariantList& Valores, int ModoDef);
    void Mostrar(const QString& TituloForm, const QString& Titulo, const QStringList& Nombres,
                 const QList<double>& Valores, int ModoDef);

    // ---- state ----
    QString Titulo;
    short ModoInicial = 0;
    short ModoChart = 1;
    short SerieSelec = 0;
    bool HayEstiloDefecto = false;
    int MargenX = 0, MargenY = 0, AnchoG = 0, AltoG = 0;

    // ---- controls ----
    GraficaControl* msc1;
    QMenuBar* menuBar;
    QToolBar* Toolbar1;
    QAction *tbrImprimir, *tbrPropiedades, *tbrSalir, *tbrAyuda;
    QMenu *mnuArchivo, *mnuTitulo, *mnuGrafica, *mnuTipo, *mnuColorFondo, *mnuSeries, *mnuEscala, *mnuNota;
    QAction *mnuAplicarEstilo, *mnuGuardarEstilo, *mnuImprimir, *mnuCopiar, *mnuSalir;
    QAction* mnuPropiedades;
    QAction *mnuTituloTexto, *mnuTituloMas, *mnuTituloSel;
    std::array<QAction*, 6> mnuModoChart{};   // 1..5
    std::array<QAction*, 4> mnuFondo{};       // 1 white, 2 grey, 3 custom
    QAction* mnuGraficaMas;
    QAction *mnuSerieTexto, *mnuSerieColor;
    QAction *mnuEscalaMax, *mnuEscalaDiv, *mnuEscalaMostrar;
    QAction* mnuLeyenda;
    QAction *mnuNotaTexto, *mnuNotaMas, *mnuNotaSel;
    QAction* mnuAyuda;

    QFrame* fraLoadEstilo;
    QLabel* lblEstiloTitulo;
    QPushButton* cmdCerrar;
    QComboBox* cmbEstilos;
    QPushButton *cmdDelEstilo, *cmdAplicarEstilo, *cmdCancelarEstilo;

    QFrame* fraHelp;
    QList<QLabel*> lblHelp;   // headings and texts, from the top
    QPushButton* cmdCierraHLP;

    // ---- commands (the menu items and buttons call these) ----
    void CambiaModo(int m);
    void ColorFondo(int k);
    void TituloTexto();
    void NotaTexto();
    void SerieTexto();
    void SerieColor();
    void EscalaMaximo();
    void EscalaDivisiones();
    void EscalaMostrar();
    void Imprimir();
    void CopiarPortapapeles();
    void MuestraPropiedades(int NoFichaIni);
    void AplicarEstilo_Menu();
    void GuardarEstilo_Menu();
    void cmdAplicarEstilo_Click();
    void cmdDelEstilo_Click();
    void cmdCancelarEstilo_Click();
    bool LeeEstilos();
    void Salir();
    // The menu a double click on an element pops up (shown at the cursor).
    QMenu* MenuEmergente() const { return menuEmergente_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    void Form_Load();
    void PreparaAyuda();
    void PreparaGrafica();
    void LlenaGrafica();
    void GuardaDefecto();
    void Emergente(QMenu* m);
    void MarcaDivisiones();
    int ModoDeTipo(short tipo) const;

    QStringList nombres_;
    QList<double> valores_;
    bool guardado_ = false;
    QMenu* menuEmergente_ = nullptr;
};
