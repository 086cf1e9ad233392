#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

#include "samplings/ParcelaMedia.h"

class BDatos;
class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolBar;

// The average-parcel window: the user fills a configuration (new, or a saved parcel group),
// ticks the parcel-campaigns the average gathers (one by one, all of the list, or by a
// municipality or a parcel datum; the tick is the parcel's selection mark, written at once),
// saves, reopens and deletes groups, and computes the average parcel (ParcelaMedia) with a
// progress panel that can stop it.
class frmParcMed : public QDialog {
    Q_OBJECT
public:
    explicit frmParcMed(QWidget* parent = nullptr);

    BDatos* BDr = nullptr;   // the data database, set by the caller

    // Shows the window modally for the caller's province and municipality names and campaign
    // year. 1 when an average parcel was computed, else 0.
    int Mostrar(const QString& Provin, const QString& Termin, int Anio);

    // ---- State (see the class comment) ----
    int Resultado = 0;
    int AnioMedia = 0;
    QString CodProvMedia;
    int ModoAnio = 1;
    int ModoZona = 1;
    int AnioMarcado = 0;
    QString CodProvincia;
    QString CodTermino;
    QString NomProvMedia;
    int ModoCriterio = 1;
    QString CampoCriterio, ValorCriterio;
    bool LlenandoLista = false;
    std::vector<int> AniosLista;
    QStringList ProvinciasLista, TerminosLista;

    // ---- Controls ----
    QMenuBar* menu = nullptr;
    QMenu* mnuArchivo = nullptr;
    QAction *mnuNueva = nullptr, *mnuAbrir = nullptr, *mnuGuardar = nullptr, *mnuDelPM = nullptr,
            *mnuSalir = nullptr, *mnuCalcular = nullptr, *mnuAyuda = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QComboBox* cmbAnios = nullptr;   // toolbar campaign combo
    QGroupBox* Frame1 = nullptr;
    std::vector<QRadioButton*> optCriterio;   // 1 by municipalities, 2 by a parcel datum
    std::vector<QGroupBox*> fraCriterio;      // 1 province and municipality, 2 datum and value
    QComboBox *cmbProvincias = nullptr, *cmbTerminos = nullptr, *cmbDatParc = nullptr, *cmbCriterio = nullptr;
    QGroupBox* fraOpcion = nullptr;
    QLabel *lblNprovin = nullptr, *lblNtermin = nullptr, *lblNanio = nullptr, *lblNCodigo = nullptr;
    QLineEdit *txtIdentificacion2 = nullptr, *txtMinParcelas2 = nullptr;
    QComboBox* cmbIntervalo = nullptr;
    std::vector<QLabel*> lblMarca;                 // 0 "Desmarcar", 1 "Marcar"
    std::vector<QPushButton*> cmdMarcaCriterio;    // 0 unmark, 1 mark by the criterion
    std::vector<QPushButton*> cmdMarcaTodas;       // 0 unmark, 1 mark the whole list
    std::vector<QPushButton*> cmdMarcaNOCriterio;  // 0 keep only the marked ones that match
    QListWidget* lstParcelas = nullptr;
    // configuration panel
    QFrame* fraFondo = nullptr;
    QPushButton* cmdCerrarOpt = nullptr;
    std::vector<QRadioButton*> optZona;    // 0 several provinces, 1 one province
    std::vector<QRadioButton*> optAnio;    // 0 several campaigns, 1 one campaign
    std::vector<QRadioButton*> optNueva;   // 0 open a saved group, 1 new
    QGroupBox *fraZona = nullptr, *fraSegunAnios = nullptr;
    QComboBox *cmbM_Provincias = nullptr, *cmbM_Anios = nullptr;
    QLineEdit *txtIdentificacion1 = nullptr, *txtCodigo = nullptr, *txtMinParcelas1 = nullptr;
    QPushButton* cmdAbrirPM = nullptr;
    QListWidget* lstPM = nullptr;
    QPushButton *cmdAceptar = nullptr, *cmdCancelar = nullptr, *cmdAyuda = nullptr;
    // progress and notice panels
    QFrame* pctMedia = nullptr;
    QLabel* lblMuestreo = nullptr;
    QProgressBar* barProgreso = nullptr;
    QPushButton* cmdCancelaCalculo = nullptr;
    QFrame* fraAviso = nullptr;
    // the body and, in its place while they show, the configuration, progress and notice panels
    QStackedWidget* pilaPaneles = nullptr;

    // Toolbar button by key ("Nueva", "Abrir", "Editar", "Guardar", "Eliminar", "Calcular", "Salir").
    QAction* Boton(const QString& clave) const;

    // The computation and group saving the window drives (filled from the controls).
    ParcelaMedia Calculo;

private:
    QWidget* cuerpo_ = nullptr;
    QLabel* lblTermino_ = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void CreaControles();
    void CreaPanelConfiguracion();
    void CreaPaneles();
    QGroupBox* CreaCriterios();
    QGroupBox* CreaMarcado();
    // Shows a panel in the body's place, or the body again.
    void MuestraPanel(QWidget* panel, bool muestra);
    void Form_Load();
    void Form_Activate();
    void InstalaMinimo(QLineEdit* caja);
    void optNueva_Click(int i);
    void cmdAbrirPM_Click();
    void lstPM_Click();
    void lstPM_DblClick();
    void AbreConfiguracion();
    void cmdAceptar_Click();
    void optAnio_Click(int i);
    void optZona_Click(int i);
    void cmbM_Anios_Click();
    void cmbAnios_Click();
    void cmbM_Provincias_Click();
    void cmbProvincias_Click();
    void cmbTerminos_Click();
    void cmbDatParc_Click();
    void optCriterio_Click(int i);
    void ActualizaLista();
    void LlenaListaParcelas();
    void lstParcelas_ItemCheck(QListWidgetItem* item);
    void cmdMarcaTodas_Click(int i);
    void cmdMarcaCriterio_Click(int i, const QString& modo);
    void HabilitaMarcado(bool habilitado);
    // The group on show (its code in lblNCodigo): set by an accepted configuration, ended by its
    // delete; the one place that says whether there is one.
    void PonGrupoActual(const QString& codigo);
    void QuitaGrupoActual();
    bool HayGrupoActual() const;
    void MuestraPanelConfiguracion(int modo);
    void DesmarcaTodas();
    void Nueva_Click(bool abrir);
    void Guardar_Click();
    void Eliminar_Click();
    void Calcular_Click();
    int PreguntaGuardar(bool preguntar);
    QString ConfiguracionMostrada() const;
    bool GuardaGrupo();
    void MuestraGrupoGuardado();
    bool GrupoGuardado() const;
    void PreparaCalculo();
    bool PuedeCerrar();
    void MuestraError(const QString& texto);

    QString provin_, termin_;
    int anio_ = 0;
    bool calculando_ = false;
    bool cancelaPedido_ = false;
    bool cerrando_ = false;
    QString configGuardada_;   // the group as last saved here (ConfiguracionMostrada); empty: not saved
    int tipoEnCurso_ = 0;
};
