#pragma once
#include <QDialog>
#include <QIcon>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "core/ErrorBD.h"
#include "core/ui/LecturaEntera.h"
#include "reports/mdlAmbitoInforme.h"

class BDatos;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabBar;
class QToolBar;
class QTreeWidget;
namespace ui {
class PeriodoDeFechas;
}

// Periodic reports window: reports over many parcels of one campaign for a period of days,
// one tab each — sampling-data statistics, counts of operations by the values of their data,
// and the plant-protection report — over a shared scope (period, parcel criterion, parcel
// filter). Results are printed, copied to a spreadsheet, sorted by a column and handed to
// the chart window through the series the computations leave here.
class frmResumen : public QDialog {
    Q_OBJECT
public:
    explicit frmResumen(QWidget* parent = nullptr);
    ~frmResumen() override;

    BDatos* BDr = nullptr;   // the data database, set by the caller

    // Shows the window modally for the caller's province and municipality names and campaign.
    void Resumenes(const QString& Provin, const QString& Termin, int Anio);

    // ---- Scope and state ----
    mdlAmbitoInforme::AmbitoInforme Ambito;   // campaign, criterion, codes, period bounds
    // The parcel counts; -1 while a count could not be read whole (a damaged file): no figure shows.
    long long NumParcelas = 0;
    long long NumParcelasOpc = 0;
    long long NumMarcadas = 0;
    QString TipoOpc;
    QString TipoProd;
    int Pestania() const { return pestania_; }
    bool TodosObjetos = false;

    // ---- Chart series left by the computations ----
    QMap<QString, QString> EtiquetasFila;
    QMap<QString, float> PorcentajesFila;
    QStringList NombresGraf;
    QList<QVariant> ValoresGraf;
    QStringList NombresMezclas;
    QList<QVariant> ValoresMezclas;

    // ---- Handlers (public so that the computations and tests run them as the user does) ----
    void tbs1_Click(int t);
    void mnuCalcular_Click();
    void mnuImprimir_Click();
    void cmdExpExc_Click();
    void mnuAnio_Click();
    void optCriterio_Click(int c);
    void lvwDatos_ColumnClick(int indice, int columna);
    // Operations chart: the series in the list's order and the chart title; false (after its
    // message) when there is nothing to chart.
    bool PreparaGraficaOperaciones(QString& titulo);
    // Chart of the uses of one object, computed again first: 1 uses by active substance
    // (NombresGraf, ValoresGraf), 2 by substance and mixture (NombresMezclas, ValoresMezclas);
    // 0 when no list of uses is shown or the last computation covered every object (after its message).
    int PreparaGraficaFito(QString& titulo);
    // The chart buttons: the prepared series shown in the chart window.
    void cmdGraf_Click();
    void cmdGraf2_Click();
    // First title line of the printout and the spreadsheet of the current tab's results
    // (criterion, campaign and period they were computed for); empty while the tab has none.
    QString TituloInforme() const;

    // ---- Controls ----
    QMenuBar* menu = nullptr;
    QMenu *mnuArchivo = nullptr, *mnuPeriodo = nullptr, *mnuHerr = nullptr;
    QAction *mnuImprimir = nullptr, *mnuSalir = nullptr, *mnuAnio = nullptr, *mnuCalcular = nullptr,
            *mnuCalculadora = nullptr, *mnuAyuda = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QPushButton* cmdExpExc = nullptr;
    QFrame* fraModoCalc = nullptr;
    QLabel *lblAnios = nullptr, *lblFechaIni = nullptr, *lblFechaFin = nullptr, *lblTotDias = nullptr;
    QComboBox* cmbAnios = nullptr;
    std::vector<QDateEdit*> DTP;              // 1 start, 2 end
    QCheckBox* chkd7 = nullptr;
    std::vector<QGroupBox*> fraCriterio;      // 1 province/municipality, 2 parcel datum, 3 group
    QLabel* lblTermino = nullptr;
    QComboBox *cmbProvincias = nullptr, *cmbTerminos = nullptr, *cmbDatParc = nullptr, *cmbCriterio = nullptr,
              *cmbPM = nullptr;
    QGroupBox* fraOpcCriterio = nullptr;
    std::vector<QRadioButton*> optCriterio;   // 1..3
    QLineEdit* txtNoParc = nullptr;
    QTabBar* tbs1 = nullptr;
    std::vector<QGroupBox*> fraOpciones;      // 1..3
    QComboBox *cmbMuestreos = nullptr, *cmbOpc = nullptr, *cmbValor = nullptr, *cmbTipoProd = nullptr,
              *cmbObjeto = nullptr;
    std::vector<QComboBox*> cmbDatOpc;        // 1, 2
    QPushButton *cmdGraf = nullptr, *cmdGraf2 = nullptr, *cmdCalcIF = nullptr, *cmdDummy = nullptr;
    QSpinBox *UpD1 = nullptr, *UpD2 = nullptr;   // their boxes show the value (Text1, Text2)
    QLabel *lblNoParcOpc = nullptr, *lblNoParcIncFit = nullptr;
    std::vector<QPushButton*> chkVerIFMA;     // 1, 2: push buttons that stay pressed
    std::vector<QRadioButton*> optOrden;      // 0 alphabetical, 1 by %
    std::vector<QTreeWidget*> lvwDatos;       // 1..3
    std::vector<QListWidget*> lstMAplaga;     // 1, 2
    QLabel* txtHlpGraf = nullptr;
    // Operation-type pictures, copied from the main window's at load: picture n (from 1, index
    // n - 1) is that of the types whose NoICO is n; the operations report's rows bear them.
    std::vector<QIcon> imgOpc;
    QFrame* fraAviso = nullptr;
    QLabel* lblAviso1 = nullptr;

    QAction* Boton(const QString& clave) const;

protected:
    bool event(QEvent* e) override;

private:
    void CreaControles();
    void CreaOpciones();
    void Dispone();
    void Form_Load();
    void Form_Activate();
    void InicializaVentana();
    void Toolbar1_ButtonClick(const QString& clave);
    // scope
    int LeePeriodo();
    void MuestraTotalDias();
    void DTP_Change(int i);
    void RecuentaParcelas();
    // Shows the parcel counts; while 'danio' holds the damage that kept them from being read,
    // they are unknown (-1): no figure shows and the reports that share out over them are not run.
    void PonCuentas(const mdlAmbitoInforme::Recuento& r, const std::optional<ErrorBD>& danio);
    void MuestraNumParcelas();
    void cmbProvincias_Click();
    void cmbTerminos_Click();
    void cmbDatParc_Click();
    void cmbCriterio_Click();
    void cmbAnios_Click();
    void cmbPM_Click();
    // tab options
    void cmbMuestreos_Click();
    void cmbOpc_Click();
    void LeeDatosOpc();
    void cmbDatOpc_Click(int i);
    void cmbTipoProd_Click();
    void chkVerIFMA_Click(int b);
    // computations and output
    void CalculaDatosMuestreo();
    void CalculaOperaciones();
    void CalculaFito();
    void ImprimeInforme();
    void ImprimeListaMA(int b);
    void VaciaLista(int i);
    // The operations list's captions of Dato 1 and Dato 2; no second column without Dato 2.
    void CabecerasOperaciones(const QString& dato1, const QString& dato2);
    // A change of the scope every report shares (the period, the tab): no result stays.
    void VaciaResultados();
    // What a tab's results were computed for: every title of their printout, spreadsheet and
    // chart is made from it, never from the boxes as they stand later.
    struct AmbitoCalculado {
        QString Titulo;      // criterion, campaign and period
        QString Subtitulo;   // the sampling or operation type (tab 1, 2)
        QString Grafica;     // the operations chart's title (tab 2); the object whose uses the chart
                             // series hold (tab 3), empty when they hold none of these results
    };
    // The scope of a computation of the current tab, with the period bounds in force.
    AmbitoCalculado AmbitoActual() const;
    void MuestraSinParcelas(bool conEtiqueta);
    // Reads one of the window's figures (a count, a choice list) under the watch of damage and
    // returns the damage met, none when it read whole; the caller then shows nothing of that
    // figure. The figures are read again at every choice and activation, so the user is told of
    // a damage once while the window is open. Other engine errors are passed over, as the window
    // always did for its figures, unless 'otros' lets them go on to the caller.
    std::optional<ErrorBD> LeeFigura(const std::function<void()>& lectura,
                                     ui::OtrosErrores otros = ui::OtrosErrores::SePasan);
    // A count line of the window: empty while the count is not known whole.
    QString TextoCuenta(int pestania, long long numero, const QString& texto) const;

    // One refresh of the window's figures: what a change of a date, a choice, a computation or an
    // activation of the window runs, however many readings of the period it makes.
    class Refresco;
    // A prompt the program shows over the window (a message, a question, a file chooser).
    static bool EsAviso(const QWidget* w);

    ui::PeriodoDeFechas* periodo_ = nullptr;   // the two dates, never the end before the start
    AmbitoCalculado calculado_[4];              // per tab, that of the results its list shows
    QString provin_, termin_;
    int pestania_ = 0;
    bool primeraActivacion_ = true;
    int refrescos_ = 0;                 // refreshes under way, one inside another
    bool periodoDicho_ = false;         // the refresh under way told the user that the period is inverted
    bool vueltaDeAviso_ = false;        // the window gave the activation to one of the program's prompts
    ui::AvisoDanioVentana avisoDanio_;         // tells the user once that the database is damaged
    std::optional<ErrorBD> danioCuentas_;       // the damage that left the parcel counts unknown
    std::optional<ErrorBD> danioAmbito_;        // the damage that kept the parcels' choice (municipalities,
                                                // values of a datum) from being read
    bool calculoEntero_ = true;                 // the last computation read its data whole
    int columnaOrden_[4] = {0, 0, 0, 0};
};
