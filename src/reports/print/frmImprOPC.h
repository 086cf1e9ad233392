#pragma once
#include <QDialog>
#include <QString>
#include <vector>

class frmMain;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

// The records of the operation type shown in the main window's operations grid, copied into a
// numbered list whose data columns the user may leave out of the printout; two editable titles
// and an editable foot. Reads no database: everything comes from the main window.
class frmImprOPC : public QDialog {
    Q_OBJECT
public:
    explicit frmImprOPC(frmMain& principal);

    void Mostrar(const QString& CodPT, const QString& NomOPC, const QString& Campania);

    void chkDato_Click(int indice);
    void cmdImprimir_Click();
    void lvwOPC_ColumnClick(int columna);

    static constexpr int AnchoDato = 1200;   // twips of a data column that is printed

    QLineEdit* txtTitulo = nullptr;
    QLineEdit* txtTitulo2 = nullptr;
    QTreeWidget* lvwOPC = nullptr;
    QLineEdit* txtPie = nullptr;
    QGroupBox* fraSelCampos = nullptr;
    std::vector<QCheckBox*> chkDato;   // 0 template (never shown), k = grid column k + 1
    QPushButton* cmdImprimir = nullptr;
    QPushButton* cmdCancelar = nullptr;

private:
    QVBoxLayout* casillas_ = nullptr;   // the column boxes, before a closing stretch
    void Form_Load();
    void CargaRejillaOperacion();

    frmMain& principal_;
    QString codPT_, nomOPC_, campania_;
    int columnaOrden_ = 0;
};
