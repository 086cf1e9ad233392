#pragma once
#include <QDialog>
#include <QString>
#include <QHash>
#include <vector>

#include "core/RegistroLeido.h"

namespace ValorTecleado { struct Dato; }

class BDatos;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class Recordset;

namespace mdlVariables {
// The date the new-date dialog of the summary card offers ("dd/mm/yyyy"): the campaign's first
// day when the card opens, then the last listed date, then each new date chosen.
inline QString gUltimaFechaFichaRes;
}

// The summary sampling card: for one parcel and one sampling date, the values of the data of
// several sampling types on one page. The same window serves the network card of the regional
// alert network, whose lines are fixed per crop (per species for vegetables). The lines of the
// card are built into the work table X_FICHA_RES of the auxiliary crop database before the
// window opens; the values are read from and written to the sampling records D_MUESTREOS.
//
// Sources: frmFichaRes.cpp (window, dates, navigation, closing), frmFichaResDefinicion.cpp
// (building and laying out the card, pages), frmFichaResDatos.cpp (date list, loading and
// saving the values), frmFichaResEntrada.cpp (typing, picking, checks, derived values).
class frmFichaRes : public QDialog {
    Q_OBJECT
public:
    explicit frmFichaRes(QWidget* parent = nullptr);
    ~frmFichaRes() override;

    BDatos* BD = nullptr;   // the data database; set by the caller before Mostrar

    // Opens the card of a parcel ("pp-mmm-parcela") and campaign. FechaAnio ("dd/mm/yyyy" or
    // empty) is the date shown first. ActLista true asks for the summary card to be rebuilt
    // from the marks; on return it is true after a network card (the work table holds that
    // card) and false after a rebuilt summary card. Modo_VESO -1 opens the network card, for
    // the vegetables species sEspecie. A card that cannot be built is not shown. Always 0.
    int Mostrar(const QString& FullCodParc, const QString& IdProvincia, const QString& IdTermino,
                const QString& IdParcela, int Campania, const QString& FechaAnio, bool& ActLista, int Modo_VESO,
                const QString& sEspecie);

    // ---- One line of the card, read from X_FICHA_RES ----
    struct LineaFicha {
        QString Tipo;            // sampling-type letter
        int Dato = 0;            // datum number
        int TipoEntrada = 0;     // below 6 typed number; 11 phenology; 12 yes/no; 51, 52 group
        int DatoFin = 0;         // last datum of a group line, 0 none
        float ValorMax = 0;      // warning value, 0 none
        QString Relacion;        // derived-value rule, empty none
    };

    // ---- Card definition and layout (frmFichaResDefinicion.cpp) ----
    int GeneraFichaResumen();
    int AgregaFenologia();
    int GeneraFichaVESO();
    void CreaFicha();
    void CalculaPaginas(int numLineas);
    void AjustaPaginas(int numLineas);
    void UpDownH_Change();
    void Form_Resize();

    // ---- Dates, values and saving (frmFichaResDatos.cpp) ----
    int LeeFechasMuestreo();
    void CargaFicha();
    // Asks whether to save and saves on Yes; the answer (ui::vbYes, vbNo, vbCancel). Leaving the
    // window ('alSalir'), a save refused (by the file or another user's change) asks whether to
    // leave without saving: vbNo when the user gives the values up, vbCancel when the card stays
    // with them.
    int GuardaFicha(bool alSalir = false);

    // ---- Window handlers (frmFichaRes.cpp) ----
    void Form_Load();
    void cmdSelecc_Click(int Index);
    void lblFecha_Click();
    void cmdListMuestreos_Click();
    void lstFechas_DblClick();
    void lstFechas_KeyPress(int KeyAscii);
    void lblFecha_Change();
    void cmdNuevoMuest_Click();
    void FraDatos_Click();
    void cmdSaveFicha_Click();
    void cmdSalir_Click();

    // ---- Value entry (frmFichaResEntrada.cpp) ----
    void txtDElabv_Click(int Index);
    void txtDElabv_GotFocus(int Index);
    // 'salida': the line is left (the focus goes to another control of the card), not the window
    // losing the focus to a message or a menu.
    void txtDElabv_LostFocus(int Index, bool salida = true);
    // KeyCode / KeyAscii changed in place (0 drops the key).
    void txtDElabv_KeyDown(int Index, int& KeyCode);
    void txtDElabv_KeyPress(int Index, int& KeyAscii);
    void txtDElabv_KeyUp(int Index);
    // How a line's value stands against its datum's most: above the usual maximum (a warning
    // value above 5: warned, kept) or above the maximum (a warning value of 5 or less; with none,
    // 100 for a percentage and 3 for a level 0-3: refused).
    enum class Exceso { Ninguno, Habitual, Maximo };
    Exceso ExcesoLinea(int Index) const;
    // The check of the value the user's keys left in a line, made as the line is left and before
    // the card is saved: above the usual maximum the user is told (once while highlighted), above
    // the maximum the value is refused, the box given back its stored value and shown, and false
    // returned.
    bool CompruebaLinea(int Index);
    // A value refused in line 'Index': the box shows again the value stored (as read with the
    // date shown; empty when none is), never left empty to be saved so unseen, and the line it
    // derives a value into follows it.
    void DevuelveGuardado(int Index);
    // The datum of a number line, installed on its box when the line is made: its box reads a
    // value typed, pasted and saved by it.
    ValorTecleado::Dato DatoLinea(int Index) const;
    // Whether line 'Index' takes a typed number (not a pick list nor the phenology line).
    bool LineaNumerica(int Index) const;
    void lstDatos_DblClick();
    void lstDatos_KeyPress(int KeyAscii);
    void cmdValorIni_Click(int Index);
    int LlenaListaDatos(int Index);
    void MuestraListaDatos(int Index);
    void AplicaRelacion(int Index);

    // ---- State ----
    QString CodProvincia, CodTermino, CodParcela, NomProvincia, NomTermino, NomParcela;
    int Campania = 0;
    int Anio = 0, DiaJul = 0, DiaJes = 0;   // date shown; 0 while none
    int NumFechas = 0;
    QString ModoFenologia;                   // "VESO" on the network card
    QString Especie;
    bool Cambios = false;                    // something was entered since the last save
    bool Cerrada = false;                    // the window accepted its closing
    int NumLineas = 0;
    int LineaActual = 0;
    int Paginas = 1;
    std::vector<LineaFicha> Lineas;          // 1..NumLineas (element 0 unused)

    // ---- Controls ----
    QGroupBox* fraParcela = nullptr;
    QLabel *lblProv = nullptr, *lblTerm = nullptr, *lblParc = nullptr, *lblCampania = nullptr, *lblAnios = nullptr;
    QFrame* FraDatos = nullptr;
    QFrame* fraControles = nullptr;
    QLabel *lblFecha = nullptr, *lblEspecie = nullptr, *lblIncidencia = nullptr, *lblFenol = nullptr;
    QPushButton *cmdListMuestreos = nullptr, *cmdNuevoMuest = nullptr, *cmdSaveFicha = nullptr,
                *cmdSalir = nullptr, *cmdDummy = nullptr;
    std::vector<QPushButton*> cmdSelecc;     // 1 first, 2 previous, 3 next, 4 last date
    std::vector<QPushButton*> cmdValorIni;   // 0 "Iniciar a 0", 1 "Borrar"
    QListWidget* lstFechas = nullptr;        // the parcel's sampling dates, sorted
    QListWidget* lstDatos = nullptr;         // the pick list of yes/no and group lines
    QWidget* fraFichaMovil = nullptr;        // holds the lines; shows the rows of one page
    QLabel *lblPagina = nullptr, *Label2 = nullptr;
    QSpinBox* UpDownH = nullptr;
    std::vector<QLabel*> lblDElab;           // captions; 0 the hidden template
    std::vector<QLineEdit*> txtDElabv;       // boxes; 0 the hidden template

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    void CreaControles();
    void PreparaVentana();
    QGroupBox* CreaCabecera();
    QFrame* CreaDatos();
    // Shows the rows of the page shown and hides the others.
    void MuestraPagina(int pagina);
    void MuestraFecha(const QString& texto);   // puts a text into the date label and shows it
    void OcultaListas();
    void NuevoMuestreo();                      // the new-date dialog
    void BorraLineas();
    void PonFondo(QWidget* w, const QColor& c);
    QColor FondoPlantilla() const;
    bool HayFecha() const;
    void SiguienteCaja(int Index);
    // The box of line 'Index' takes the focus, the card turned first to the page the line is on.
    void VeALinea(int Index);
    // The page that shows line 'Index'.
    int PaginaDeLinea(int Index) const;
    bool FiltraCaja(int n, QEvent* e);
    // The check of line 'Index' left by a press of the mouse, made when the press is released.
    void CompruebaAlSoltar(int Index);
    void SueltaRaton();
    int lineaAlSoltar_ = 0;                    // the line waiting for the release, 0 none
    // A box's text changed by the user other than through the keys the box filters (pasted,
    // dropped, the box's own menu).
    void txtDElabv_Editado(int Index);

    // A number as a line shows it: at least two decimals, never fewer than it has, and
    // right-aligned by its whole digits.
    static QString AlineaValor(const QString& numero);
    // The line's value differs from the one read from the records of the date shown.
    bool LineaCambiada(int i) const;
    void DerivaDatosGuardados(Recordset& rs, const QString& tipo);
    void AnotaValoresLeidos();

    QGridLayout* rejillaLineas_ = nullptr;     // the lines, in fraFichaMovil
    int pasoFila_ = 1;                         // pixels from one row of lines to the next
    std::vector<QString> leidos_;              // each line's text as read (element 0 unused)
    QString fenolLeido_;                       // the phenology states as read
    QHash<QString, RegistroLeido> registrosLeidos_;   // each type's record of the date, as read
    QString DondeRegistro(const QString& tipo) const;
    // After a save refused for another user's doing: the date shown as stored now, the lines
    // the user changed keeping what was typed, still to be saved.
    void RecargaConservandoLoTecleado();
    QString fechaInicial_;
    bool reconstruir_ = false;
    bool tecleando_ = false;                   // a key is going through the box's filter
    int filasPagina_ = 31;                     // rows of a column on one page
};
