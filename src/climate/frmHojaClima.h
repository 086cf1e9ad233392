#pragma once
#include <QDialog>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QList>
#include <array>
#include <utility>
#include <vector>

#include "core/RegistroLeido.h"

class BDatos;
class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolBar;

// The climate stations sheet: the user picks a province with stations, a station and one of
// its years, and edits the days of that station-year in the daily grid. From here stations
// and station-years are created, renamed and deleted, the station-year files and the
// network's daily files are imported, station-years exported, a date found in the grid and
// the daily mean temperature filled in from the maximum and the minimum.
class frmHojaClima : public QDialog {
    Q_OBJECT
public:
    explicit frmHojaClima(QWidget* parent = nullptr);

    // Shows the sheet modally on the remembered province, station and year; returns when it
    // closes. The caller's province stands only until a province is selected.
    void Mostrar(const QString& Provincia, const QString& CodProvin);

    // Toolbar button of a key ("Nueva", "Calcula", "Buscar", "Salir"); nullptr when unknown.
    QAction* BotonToolbar(const QString& clave) const;

    // What the sheet shows: the station code and year loaded in the grid, and the date
    // text of the grid's current row.
    QString CodEstacionActual() const { return codEstacion_; }
    int AnioActual() const { return anio_; }
    QString FechaActual() const { return fechaActual_; }

    // Stores the grid row being edited, as leaving the row does; false when it was refused.
    bool GuardaFilaPendiente();

    // Stations renamed while the sheet was open whose parcels followed the new name, in order: the
    // name before and the new one.
    const QList<std::pair<QString, QString>>& EstacionesRenombradas() const { return renombradas_; }

    BDatos* BDe = nullptr;

    QMenuBar* menu;
    QMenu* mnuArchivo;
    QAction *mnuNuevaEstacion, *mnuNuevoAnio, *mnuRenEstacion, *mnuEliminaEst, *mnuEliminar, *mnuImportar,
        *mnuImpKOR, *mnuExportar, *mnuSalir;
    QMenu* mnuTools;
    QAction *mnuSearch, *mnuCalcula;
    QAction* mnuAyuda;

    QToolBar* Toolbar1;
    QPushButton* cmdAyudaMain;
    QLabel* lblLinkVESO;

    QGroupBox* fraEstacion;
    QComboBox* cmbProvincias;
    QComboBox* cmbEstac;
    QComboBox* cmbAnios;
    QFrame* Data1;                          // caption and the four move buttons of the grid's rows
    QLabel* lblData1;                       // caption: the current date text
    std::array<QPushButton*, 4> cmdData1;   // first, previous, next, last
    QLabel* lblGrid;                        // grid caption: station and year
    QTableWidget* DBGrid1;

    QFrame* fraOpciones;
    std::vector<QRadioButton*> optNueva;    // 0 new station, 1 new year
    QPushButton *cmdAceptarOpt, *cmdCancelarOpt, *cmdCerrarOpt;

    QFrame* fraFondo;
    QLabel* Label6;
    QPushButton* cmdCerrarNew;
    QGroupBox* fraNueva;
    QComboBox* cmbNewProvincia;
    QLineEdit* txtDesEstacion;
    QLineEdit* txtCodEstacion;
    QLineEdit* txtAnio;
    QPushButton *cmdAtras, *cmdAvance, *cmdAceptarNew, *cmdCancelarNew;

public slots:
    void reject() override;   // Esc: closes an open panel, else the sheet

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private slots:
    void cmbProvincias_Click();
    void cmbEstac_Click();
    void cmbAnios_Click();
    bool DejaCambiarSeleccion();
    void Toolbar1_ButtonClick(const QString& clave);
    void mnuNuevaEstacion_Click();
    void mnuNuevoAnio_Click();
    void mnuRenEstacion_Click();
    void mnuEliminaEst_Click();
    void mnuEliminar_Click();
    void mnuImportar_Click();
    void mnuImpKOR_Click();
    void mnuExportar_Click();
    void mnuSalir_Click();
    void mnuSearch_Click();
    void mnuAyuda_Click();
    void lblLinkVESO_Click();
    void cmdAceptarOpt_Click();
    void cmdCancelarOpt_Click();
    void cmdAceptarNew_Click();
    void cmdCancelarNew_Click();
    void cmdAtras_Click();
    void cmdAvance_Click();
    void txtDesEstacion_Change(const QString& texto);

private:
    void Form_Load();
    void LlenaProvincias();
    void EligeEstacion(const QString& codigo, const QString& nombre);
    bool NombreLibre(const QString& nombre, const QString& codigo);
    QString NombreGuardado() const;
    void RefrescaTrasImportar();
    void CargaDatosClima(const QString& codEstacion, const QString& nomEstacion, int anio);
    void HabilitaHoja(bool activa);
    void MuestraOpciones(bool visible);
    void AbrePanelNueva(const QString& titulo, bool modoEstacion);
    bool CompruebaDatosNueva(QString& nombre, QString& codigo);
    void GuardaNuevaEstacion();
    void CalculaTempMedias();
    void GuardaAjustes();
    bool Cierra(bool preguntar = true);

    // grid
    void LeeFilas();
    void AnadeFilaNueva();
    void MueveA(int fila);
    void FilaCambiada(int fila, int anterior);
    void MuestraFecha(int fila);
    bool GuardaFila(int fila);
    void DeshaceFila(int fila);
    bool SaleHaciaAbajo(const QKeyEvent& k) const;
    void BajaFila(const QKeyEvent& k);
    void SuprimeDato(int fila, int columna);
    int DiaDeFila(int fila) const;
    RegistroLeido& LeidaDe(int fila);
    void RefrescaTrasRechazo(int fila, const RegistroLeido::Valores& tecleados);
    // What a refused save of row 'fila' says of the day: changed by another user to another
    // day, the day it is now; otherwise the engine's words.
    QString TextoRechazo(int fila, const ErrorBD& e);

    QString nomProvincia_, codProvincia_, codEstacion_, nomEstacion_;
    int anio_ = 0;
    int anioPanel_ = 0;
    QString fechaActual_;
    bool seguir_ = true;
    bool cargando_ = false;
    bool cerrado_ = false;
    QStringList codEstaciones_;             // station codes of cmbEstac, in list order
    QStringList nomEstaciones_;             // their stored names, in the same order
    QList<std::pair<QString, QString>> renombradas_;
    QStringList columnas_;                  // DATOS columns shown by the grid
    std::vector<int> diasFila_;             // stored day of each grid row (0: the new row)
    std::vector<RegistroLeido> leidas_;     // each row's stored day as the grid read it
    QMap<int, QSet<int>> editadas_;         // rows with typed cells not yet stored, and their columns
    QMap<QString, QAction*> botones_;
};
