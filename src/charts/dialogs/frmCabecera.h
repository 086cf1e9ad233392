#pragma once
#include <QDialog>
#include <QList>
#include <array>

#include "core/print/mdlGrafic.h"

class BDatos;
class PanelMuestra;
class QAction;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QToolBar;
class QToolButton;

// The header editor of the curve chart: the three header lines (text, font, colour,
// justification), the header height, and header files (.CAU), with a preview of the header.
class frmCabecera : public QDialog {
    Q_OBJECT
public:
    explicit frmCabecera(QWidget* parent = nullptr);

    // Anchura: the header height in pixels; Tit1 top, Tit2 bottom, Tit3 centre line. The
    // editor works on copies: 1 accepted (the four arguments written back), 0 not.
    int Edita_Cabecera(int& Anchura, Cabecera& Tit1, Cabecera& Tit2, Cabecera& Tit3);
    // Copies text, font (face, size, italic, bold), colour and justification.
    static void CopiaCabecera(const Cabecera& origen, Cabecera& destino);

    BDatos* BD = nullptr;   // the chart's data database (not used here)

    // Height steps of +5 or -5 pixels, kept between 50 and 200; 0 lays out and redraws.
    void CambiaAltura(int paso);
    int AlturaCabecera() const;
    const Cabecera& Linea(int i) const { return lineas_[static_cast<size_t>(i)]; }

    QMenuBar* mnuBarra;
    QAction* mnuAbrir;
    QAction* mnuGuardar;
    QAction* mnuSalir;
    QAction* mnuBorrar;
    QAction* mnuAumenta;
    QAction* mnuDisminuye;
    QAction* mnuFuente;
    QAction* mnuColor;
    QList<QAction*> mnuJust;     // 1 to 3 (0 unused)
    QAction* mnuAyuda;
    QToolBar* tlbOpc;            // keys Load, Save, Salir, Borrar, CabeAume, CabeDism
    PanelMuestra* pctTitulo;
    QGroupBox* fraTitulo;
    QComboBox* cmbTitulos;
    QLineEdit* txtTitulo;
    QPushButton* cmdFont;
    QPushButton* cmdColor;
    QList<QToolButton*> optJust; // 1 to 3 (0 unused)
    QGroupBox* fraBotones;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

    QAction* Boton(const QString& clave) const;

public slots:
    void reject() override;

private slots:
    void mnuAbrir_Click();
    void mnuGuardar_Click();
    void mnuSalir_Click();
    void mnuBorrar_Click();
    void cmbTitulos_Click(int i);
    void txtTitulo_Change(const QString& t);
    void cmdFont_Click();
    void cmdColor_Click();
    void PonJustificacion(int j);
    void cmdAceptar_Click();
    void cmdCancelar_Click();

private:
    void Dibuja(QPainter& p, const QRect& r);
    std::array<Cabecera, 4> lineas_{};   // 1 top, 2 bottom, 3 centre
    int sel_ = 1;
    int alto_ = 50;
    int resultado_ = 0;
};
