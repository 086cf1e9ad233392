#pragma once
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QCloseEvent;
class QFrame;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QRadioButton;

// The start window: product, crop picture, name and version, and the crop options. The
// user picks a crop and enters, which opens the main window for it. It comes back when the
// main window closes (mode -1) and serves as the cover with the crop's credits (mode 1).
// Apart from the main window it is the only window that is not a modal dialog.
class afrmIntro : public QWidget {
    Q_OBJECT
public:
    // Modes: 0 program start, -1 back from the main window, 1 cover with credits.
    // Loads the start window in that mode (a start window already open is replaced) and
    // shows it. 'Cult' is the crop to enter with until an option is selected.
    static void Mostrar(int Acerca, const QString& Cult);
    // The start window open now, or nullptr.
    static afrmIntro* Instancia();
    // Unloads the start window when it is open (the main window does it once active).
    static void Descarga();

    // Enters the main window with the crop of the window (the enter button).
    void EntraPrograma();
    // Makes the exit button visible.
    void MuestraSalir();
    // Fills the credits panel's author lines and agreement line for the window's crop.
    void MuestraCreditos();

    // How entering reaches the main window. Unset: frmMain::Mostrar. Tests set their own.
    static inline std::function<void(const QString&)> EntradaPrincipal;

    int Modo() const { return modo_; }
    QString Cultivo() const { return cultivo_; }

    // ---- Controls ----
    QFrame* Frame1 = nullptr;
    QLabel* imgLogo = nullptr;
    QLabel* imgIco = nullptr;
    QLabel* lblCultivo = nullptr;
    QLabel* lblProductName = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblSistema = nullptr;          // "Windows 98 o superior"
    QLabel* Image1 = nullptr;              // the two fixed pictures
    QLabel* Image2 = nullptr;
    QGroupBox* FraCultivos = nullptr;
    std::vector<QRadioButton*> optCultivo; // 0..16, index = crop number
    QPushButton* cmdEntrar = nullptr;
    QPushButton* cmdSalir = nullptr;
    QFrame* fraCredit = nullptr;
    std::vector<QLabel*> lblAutores;       // 0..3
    QLabel* lblConvenio = nullptr;
    QLabel* lblDisenoPortada = nullptr;

protected:
    // Enter presses the button BotonIntro names (a plain window has no default button of its own);
    // Esc presses the exit button.
    void keyPressEvent(QKeyEvent* e) override;
    // Closing unloads the window: from then on there is no start window open.
    void closeEvent(QCloseEvent* e) override;

private slots:
    void cmdEntrar_Click();
    void cmdSalir_Click();
    void optCultivo_Click(int Index);

private:
    QVBoxLayout* botones_ = nullptr;   // "Entrar" and "Salir" beside the options
    afrmIntro(int modo, const QString& cultivo);
    void CreaControles();
    void Form_Load();
    // The button Enter presses: the one of the two with the focus, else the enter button. It is
    // the one drawn as the default button.
    QPushButton* BotonIntro() const;
    void MarcaBotonIntro();

    int modo_ = 0;
    QString cultivo_;
};
