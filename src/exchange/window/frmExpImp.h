#pragma once
#include <QDialog>
#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "core/Parametros.h"

class BDatos;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class Superficie;
class VistaPrevia;
namespace ui {
class PeriodoDeFechas;
}

// The exchange window: the parcels of one campaign are chosen from the lists of the upper half
// (all of them, by municipality or by the value of a parcel datum) and, by the mode given to
// Mostrar, exported ("Exportar") or printed as sampling record cards ("Imprimir").
// The shell (set-up, selection, help, closing) lives in exchange/window; the card printing of
// the print mode in samplings/fichas; each export mode adds its own band handlers.
class frmExpImp : public QDialog {
    Q_OBJECT
public:
    explicit frmExpImp(QWidget* parent = nullptr);
    ~frmExpImp() override;

    BDatos* BDie = nullptr;   // the data database; set by the caller, never opened or closed here

    // Keeps the five values and shows the window modally.
    void Mostrar(const QString& modo, const QString& provincia, const QString& termino, int anio,
                 const QString& tablaFicha);

    // ---- Values given to Mostrar ----
    QString Modo, Provincia, Termino, TablaFicha;
    int Anio = 0;

    // ---- Campaign ----
    int AnioCampania = 0;   // campaign of every list and sampling query (1111: means of several years)
    int AnioFechas = 0;     // calendar year of the period pickers
    QString NomCampania;    // campaign label ("2012-13", "MEDIO")

    // ---- Parcel selection (upper half) ----
    std::array<QRadioButton*, 3> optCriterio{};
    std::array<QFrame*, 3> fraCriterio{};
    QGroupBox* fraExpotar = nullptr;
    QLabel *lblAnios = nullptr, *lblAnio = nullptr, *lblEncontradas = nullptr, *lblSeleccionadas = nullptr,
           *lblCriterio3 = nullptr;
    QComboBox *cmbProvincias = nullptr, *cmbTerminos = nullptr, *cmbDatParc = nullptr, *cmbCriterio = nullptr;
    QListWidget *lstParcelas = nullptr, *lstSelecc = nullptr;
    QPushButton *cmdAdd = nullptr, *cmdAddTodos = nullptr, *cmdDel = nullptr, *cmdDelTodos = nullptr;
    // The selected parcels, in the order of lstSelecc; keyed by province + municipality + parcel.
    QList<Parametros> colSelecc;
    int CriterioActual = 1;

    // ---- Bands of the modes ----
    std::array<QGroupBox*, 3> fraModo{};   // 0 export, 1 card printing, 2 Rorudiz export
    // export band (its actions belong to the export modes)
    QCheckBox *chkAgendayCE = nullptr, *chkMaquinaria = nullptr, *chkListasyMA = nullptr, *chkClima = nullptr;
    QPushButton *cmdConfigEmail = nullptr, *cmdTerminar1 = nullptr, *cmdMultiExpVESO = nullptr,
                *cmdExpRorudiz = nullptr, *cmdRemitente = nullptr;

    // ---- Card printing band and preview page ----
    std::array<QDateEdit*, 3> DTP1{};   // 1 start, 2 end of the period
    ui::PeriodoDeFechas* periodo_ = nullptr;   // the two dates, never the end before the start
    QRadioButton *optUltima = nullptr, *optTodas = nullptr;
    QPushButton *cmdCampania = nullptr, *cdmPreview = nullptr, *cmdImprimir = nullptr, *cmdDetener = nullptr;
    QProgressBar* prgFichas = nullptr;
    VistaPrevia* pctImp = nullptr;
    QLineEdit *txtNombre = nullptr, *txtEntidad = nullptr, *txtObserv = nullptr;
    QFrame* fraCtrlPrev = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QPushButton* cmdCerrar = nullptr;
    QImage pct1, pct2;   // a column label as written and turned a quarter turn

    // ---- Common controls ----
    QPushButton *cmdCancelar = nullptr, *cmdAyuda = nullptr, *cmdDummy = nullptr;
    QFrame* fraAviso = nullptr;

    // ---- Print state ----
    std::array<QString, 3> FechaPeriodo;   // 1, 2: "dd/mm" of the accepted period ends
    std::array<int, 3> DiaJesPeriodo{};
    Superficie* DestinoFicha = nullptr;
    int Grosor = 1;                         // line-width unit: 1 preview, 3 printer
    float FactorPreviewX = 0, FactorPreviewY = 0;   // preview pixels per millimetre
    static constexpr int MaxDatos = 43;

    // Card geometry of the card drawn last (millimetres).
    struct FilaDato {
        QString tipo;   // sampling type (TIPOMUESTREO)
        int dato = 0;   // n > 0: DATOn; -1: phenology summary; 0: no values
    };
    std::vector<float> XColumnas, YFilas;
    float XNombres = 0, YEtiquetas = 0, AnchoEtiqueta = 0, AltoEtiqueta = 0;
    std::vector<FilaDato> FilasDato;

    // ---- Selection operations ----
    void LlenaListaParcelas(const QString& columna, const QString& valor, int anio);
    void TomaDatosParcela(int posicion);
    void SeleccionaProvTermIni(const QString& provincia, const QString& termino);
    void IniciaCampania();
    void optCriterio_Click(int indice);
    void cmbProvincias_Click();
    void cmbTerminos_Click();
    void cmbDatParc_Click();
    void cmbCriterio_Click();
    void cmdAdd_Click();
    void cmdAddTodos_Click();
    void cmdDel_Click();
    void cmdDelTodos_Click();

    // ---- Export modes (frmExpImpExportar.cpp) ----
    // What goes with the parcels, as the export band's check boxes choose it.
    struct OpcionesExportacion {
        bool AgendayCE = false, Maquinaria = false, ListasyMA = true, Clima = false;
    } Opciones;
    // Index 1: the selected parcels into one file the user names; 2: the network export of the
    // province chosen in cmbCriterio.
    void cmdTerminar_Click(int indice);
    void cmdMultiExpVESO_Click();
    void cmdConfigEmail_Click();
    void cmdExpRorudiz_Click();
    // Asks for the sender entity; a non-empty answer is remembered. "" when cancelled.
    QString LeeEntidadRemit();
    // E-mail address of the alert network's office of a province ("04"), "" when none.
    static QString LeeCorreoProvincia(const QString& codProvincia);
    static void VaciaEstaciones(BDatos& bd);
    // "_yyyy-mm-dd.MDB" of a day: the end of the proposed export names.
    static QString SelloFecha(const QDate& dia);
    // Network mode: the provinces of the campaign's parcels that carry a network code.
    int LeeProvinciasVESO();
    bool ModoVESO() const;

    // ---- Card period and print runs ----
    void IniciaPeriodoSemana();
    void CompruebaFechaPeriodo(int indice);
    void cmdCampania_Click();
    void cdmPreview_Click();
    void cmdImprimir_Click();
    void cmdCerrar_Click();
    void UpDown1_Change();
    // The runs return false when they were stopped (the user, or a document that could not start).
    bool ImprimeFichasSemana(Superficie& destino, bool impresora);
    bool ImprimeFichasParcela(Superficie& destino, bool impresora);
    void ImprimeColumnaParcela(Superficie& destino, const Parametros& p, int columna);
    bool ImprimeFicha(Superficie& destino, bool impresora, const Parametros& p);
    int ImprimeValorDato(BDatos& bd, Superficie& destino, const QString& prov, const QString& term, int anio,
                         const QString& parc, int diaIni, int diaFin, int fila, int columna, int numDato);
    // Text of a data row's value in the latest sampling of its type in the range; false when
    // there is no sampling.
    bool ValorDato(BDatos& bd, const QString& prov, const QString& term, int anio, const QString& parc,
                   int diaIni, int diaFin, const FilaDato& fila, QString& texto);

    // ---- Card drawing ----
    void DibujaFicha(const QString& etiqueta, const QString& valor, const QString& linea3);
    void LeeParteFicha(const QString& parte, float& x0, float& y0, float& x1, float& y1, int& filas, int& columnas);
    void DibujaParteFicha(const QString& parte, int grosor);
    int DibujaDatos();
    void DibujaTemas(float izq, float dcha, int grosor);
    void GiraEtiqueta();
    // Writes the lines of a column label into pct1, in a type small enough for all to show whole.
    void EscribeEtiqueta(const QStringList& lineas);
    // Column label: the lines drawn one under the other, turned, in the header cell of column c.
    void EtiquetaColumna(const QStringList& lineas, int columna);
    // Word of the crop in the card title.
    static QString PalabraCultivo();
    // The card's title as printed at its head (crop word and kind of card).
    QString TituloFicha() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CreaControles();
    void CreaBandaExportacion();
    void CreaBandaImpresion();
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void cmdAyuda_Click();
    void cmdCancelar_Click();
    // Card printing set-up of the window's load.
    void CargaImpresion();
    // Progress of a run: one step done; false when the user asked to stop.
    bool AvanzaProgreso();

    bool primeraActivacion_ = true;
    bool detener_ = false;
    bool imprimiendo_ = false;
    // Per-criterion slots filled when a found parcel is taken.
    std::array<QString, 3> slotProv_, slotTerm_, slotParc_, slotNombre_;
    QString nomProvTomada_, nomTermTomado_, etiquetaTomada_;
    // Parallel data of the found list (criteria 0 and 2).
    QStringList codProvincia_, codTermino_, dato1_;
    QString columnaDato_;
    // Export state kept for the mail offer and the next proposed name.
    QString rutaExport_, tituloExport_, ultimoNombre_;
    bool exportFallida_ = false;   // an export file could not be written (said to the user)
};
