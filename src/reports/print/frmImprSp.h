#pragma once
#include <QDialog>
#include <QString>

class BDatos;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// Report window with one kind, "BajaLuchaBio": the releases of beneficial organisms withdrawn
// in one campaign on the parcels of one biological-control entity, listed and printed. Only reads.
class frmImprSp : public QDialog {
    Q_OBJECT
public:
    explicit frmImprSp(QWidget* parent = nullptr);

    BDatos* BD = nullptr;   // the data database, set by the caller

    void Mostrar(const QString& Modo, const QString& entidad, int AnioC);

    void cmbCrterio_Click();
    void cmdImprimir_Click();
    void lvwParc_ColumnClick(int columna);

    QLabel* lblTitulo = nullptr;
    QLabel* lblCriterio = nullptr;
    QComboBox* cmbCrterio = nullptr;
    QTreeWidget* lvwParc = nullptr;
    QLabel* lblNoParcelas = nullptr;
    QPushButton* cmdImprimir = nullptr;
    QPushButton* cmdCancelar = nullptr;

private:
    void Form_Load();
    void PreparaInforme();
    void LlenaCriterio(const QString& dato);
    void LlenaBajasLuchaBio();

    QString modo_, entidad_;
    int anio_ = 0;
    int columnaOrden_ = 0;
};
