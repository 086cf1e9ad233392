#pragma once
#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <array>
#include <vector>

#include "exchange/mobileimport/mdlImpDAFE.h"

class BDatos;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTreeWidget;

// The mobile import window: the user chooses the field file of the mobile program (or, for
// the wooded-pasture crop, of the request program), sees its applicant, producers, parcels
// with their enclosures, technical services and land-register enclosures on five tabs, sets
// the campaign and the operator's register number, prints a list, and imports the parcels
// into a new database made from the crop's empty template.
class frmImpDAFE : public QDialog {
    Q_OBJECT
public:
    explicit frmImpDAFE(QWidget* parent = nullptr);

    // Shows the window modally in mode "DAFE" or "ATRIA"; returns when it closes.
    void Mostrar(const QString& Modo);

    // Reads a file as the file choice does: true when it was read.
    bool LeeFichero(const QString& ruta);
    // The import button's command; returns the path of the database made, empty when none.
    QString Importa();
    // The name proposed for the new database: "OPI_" (or "ATRIA_"), the applicant's NIF/CIF,
    // the crop and today's date.
    QString NombrePropuesto() const;

    BDatos* BD = nullptr;
    mdlImpDAFE::ValoresVentana Valores;
    int CampaniaSel = 0;
    int FichaActual = 1;
    std::array<int, 5> ColumnaOrden{};   // lvwExpl, lvwProd, lvwServ, lvwParc, lvwRecin

    QLabel* Label2;
    QLineEdit* txtFichero;
    QPushButton* cmdAbreFichero;
    QTabBar* TabStrip1;
    std::vector<QFrame*> fraFicha;       // 1..5 (0 unused)
    std::vector<QLabel*> lblCuenta;      // 2..5
    QTreeWidget *lvwProd, *lvwParc, *lvwRecin, *lvwServ, *lvwExpl;
    QLabel* lblParcelaSel;

    QLabel *lblNombreOPI, *lblProv, *lblProvincia, *Label4, *lblCA, *Label3;
    std::array<QLineEdit*, 3> txtCod{};  // 1 province, 2 register number
    std::array<QLabel*, 12> lblEtiAgOPI{}, lblAgOPI{};
    QGroupBox* fraAnio;
    QLabel* lblAnio;
    QPushButton *cmdAtras, *cmdAvance;
    QLineEdit* txtAnio;
    QGroupBox* fraCampania;
    QLabel *lblEcc, *lblCodAPI;
    QGroupBox* fraNomATRIA;
    QLineEdit* txtNomATRIA;
    QLabel* lblHlpCodeATRIA;

    QPushButton* cmdAyuda;
    QPushButton* cmdCancelar;
    std::array<QPushButton*, 2> cmdImportar{};
    QPushButton* cmdImprimir;
    QLabel* lblMensaje1;
    QPushButton* cmdDummy;

private slots:
    void cmdAbreFichero_Click();
    void TabStrip1_Click(int indice);
    void cmdAvance_Click();
    void cmdAtras_Click();
    void cmdImprimir_Click();
    void cmdAyuda_Click();
    void cmdCancelar_Click();

private:
    void Form_Load();
    void MuestraDatos();
    void LlenaLista(QTreeWidget* arbol, const mdlImpDAFE::ListaFilas& lista);
    void OrdenaLista(int indice, int columna);
    void SeleccionaParcela(int fila);
    void SeleccionaFicha(int ficha);
    void AvisaCampoVacio(QLineEdit* caja, const QString& texto);
    bool EnUso(const QString& ruta) const;
    void MuestraParcelaImportada(int fila);

    QString modo_ = QStringLiteral("DAFE");
    // The parcel the import wrote last and the screen does not show yet (-1 none), and when the
    // screen last followed the import.
    int parcelaSinMostrar_ = -1;
    QElapsedTimer vistaImportacion_;
};
