#pragma once
#include <QFrame>
#include <QImage>
#include <QMap>
#include <QString>
#include <vector>

#include "notebook/print/ImpresionCuaderno.h"

class BDatos;
class QCheckBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QVBoxLayout;
class VistaPrevia;

// The print options panel of the notebook window with its preview: which sheets to print,
// the covers and the reporting period; printing (printer or PDF file), the word-processor
// document (.odt) and the preview of the cover and of one sheet page by page.
//
// The notebook window makes it a child covering its client area, hidden, and tells it the
// database and the notebook shown; its print commands call the entries below. The panel
// shows itself while its options or a preview are open and hides itself when they close.
class fraOpImpCuaderno : public QFrame {
    Q_OBJECT
public:
    explicit fraOpImpCuaderno(QWidget* parent = nullptr);
    ~fraOpImpCuaderno() override;

    // ---- What the window tells it ----
    void setBD(BDatos* bd);
    // The notebook chosen (empty: none), the campaign shown and the vegetables cycle (1-3; 0
    // in every other crop).
    void setCuaderno(const QString& codigo, int anio, int ciclo = 0);
    // Number of parcels in the window's parcel list of the notebook.
    void setNumParcelas(int n) { numParcelas_ = n; }
    // The regulation line (txtOrden), the header fields shown (n -> text; fields not given
    // are read from the notebook's row) and the logo shown (null: the built-in one).
    void setOrden(const QString& orden);
    void setCabecera(const QMap<int, QString>& campos);
    void setLogo(const QImage& logo);

    // ---- Entries of the window ----
    // At load: reads the sheet catalogue and the references and builds one option per sheet.
    void PreparaOpcionesImpresion();
    // Check before printing: 6 go on; 7 the user declined after the parcel-number question
    // (cerrarVentana has been emitted); 0 nothing to print (after a message).
    int CompruebaImpresion();
    // Opens the options in mode "Imp" (print) or "Prev" (preview).
    void MuestraOpcionesImpresion(const QString& modo);
    // Cover command: 0 preview, 1 print, 2 preview of the second cover, 3 print of it.
    void ComandoPortada(int indice);
    // The sheet preview command and the print options command of the menu and toolbar.
    void ComandoVistaPrevia();
    void ComandoImprimirFichas();
    // Page Up / Page Down of the sheet preview.
    void PaginaAnterior();
    void PaginaSiguiente();
    // Whether a preview shows, and closing it (the window's close closes it first).
    bool VistaFichasVisible() const;
    bool VistaPortadaVisible() const;
    bool OpcionesVisibles() const;
    // Closes the previews and the options by the panel's own exit: the window gets its menus,
    // tool bar and notebook frame back.
    void Cierra();
    // The picture choice of the logo command: "Logotipo " + word; empty when cancelled.
    static QString EligeFicheroLogo(const QString& palabra);

    ImpresionCuaderno& Impresion() { return impresion_; }

    // ---- Controls (named as the window's) ----
    QFrame* fraOpImp;
    QLabel* lblOpImp;
    QPushButton* cmdOpImpSalirp;
    QGroupBox* fraFechas;
    QDateEdit* DTP1;
    QDateEdit* DTP2;
    QLabel* lblHlpFechImp;
    QFrame* Frame3;
    QFrame* fraOpImpPrev1;
    QFrame* fraOpImpPrev2;
    QPushButton* cmdPrevPortada0;
    QPushButton* cmdPrevPortada2;
    QLabel* lblPrevPort0;
    QLabel* lblPrevPort2;
    std::vector<QRadioButton*> optFicha;   // index i is sheet i of the catalogue (0 unused)
    QPushButton* cmdPrevImp;
    QLabel* lblHlpImp1;
    QCheckBox* chkPortada1;
    QCheckBox* chkPortada2;
    QRadioButton* optSelFicha0;
    QRadioButton* optSelFicha1;
    std::vector<QCheckBox*> chkFicha;       // index i is sheet i of the catalogue (0 unused)
    QLabel* lblHlpImp2;
    QPushButton* cmdImp;
    QPushButton* cmdImpDoc;
    QPushButton* cmdOpImpSalir;
    // Preview
    QScrollArea* scrPrev;
    // the list of sheets and their options, scrolling up and down
    QScrollArea* scrFichas;
    VistaPrevia* pctPrev;
    QPushButton* cmdCerrarPrv;
    QPushButton* cmdClosePrevPort;
    QPushButton* cmdRePag;
    QPushButton* cmdAvPag;
    QLabel* txtPag;

signals:
    // The window hides its menus, toolbar and notebook frame while the panel is open.
    void muestraMenus(bool visible);
    // Caption of the window while a sheet is drawn; empty: its own caption again.
    void rotulo(const QString& texto);
    // The user declined to print after the parcel-number question: the window closes.
    void cerrarVentana();
    // Before a cover: the window saves the header being edited.
    void guardaCabecera();

private slots:
    void cmdImp_Click();
    void cmdImpDoc_Click();
    void cmdOpImpSalir_Click();
    void cmdPrevImp_Click();
    void cmdCerrarPrv_Click();
    void cmdClosePrevPort_Click();
    void optFicha_Click(int indice);
    void chkPortada_Click(int indice);
    void optSelFicha_Click(int indice);

private:
    void DimensionaVistaPrevia(const QString& tipo);
    void VistaPreviaFichas();
    void MuestraVistaFichas(bool visible);
    void MuestraVistaPortada(bool visible);
    void MuestraMenus(bool visible);
    ImpresionCuaderno::Eleccion Eleccion() const;
    bool PortadaMarcada() const;

    ImpresionCuaderno impresion_;
    QGridLayout* rejillaFichas_ = nullptr;   // preview: covers and sheets, the arrow by the one chosen
    QVBoxLayout* capaFichas_ = nullptr;      // printing: the sheets to tick
    int numParcelas_ = 0;
    QString modo_;
    bool vistaFichas_ = false, vistaPortada_ = false;
};
