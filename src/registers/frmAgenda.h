#pragma once
#include <QDialog>
#include <QHash>
#include <QString>
#include <QVector>
#include <vector>

#include "core/RegistroLeido.h"
#include "core/ui/LecturaEntera.h"

class BDatos;
class QAction;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

// The contacts agenda: the user chooses an entity type and sees every entity of that type the
// data database knows (its cards, D_AGENDA, merged with every name typed into a data field
// tied to that type), and reads, edits, creates and deletes their cards. Its "Archivo" menu
// exports the whole agenda to a text file and adds the cards of such a file.
class frmAgenda : public QDialog {
    Q_OBJECT
public:
    explicit frmAgenda(QWidget* parent = nullptr);

    BDatos* BD = nullptr;   // the data database; set by the caller before Mostrar

    // Opens the agenda modally on the entity type TipoDato with the card EnteSeleccionado
    // shown (empty name: the first type by name and its first entry). TipoDato is not changed.
    void Mostrar(const QString& EnteSeleccionado, int& TipoDato);

    // Opens the agenda on one card from any window (database, card name, entity type).
    static void Abre(BDatos* bd, const QString& ente, int tipo, QWidget* padre = nullptr);

    // Key of a list entry: two-digit type, "X", the name.
    static QString ClaveEnte(int tipo, const QString& nombre);

    // ---- State the tests read ----
    bool Editando() const { return editando_; }
    int TipoFicha() const { return tipoFicha_; }
    int TipoElegido() const;                       // type of the chosen entry of cmbEntes, 0 none
    QString TextoLinea(int n) const;               // text of card line n (1 to 13)
    void PonLinea(int n, const QString& texto);    // as typed by the user
    QWidget* CajaLinea(int n) const;               // the box of card line n
    QTreeWidgetItem* Entrada(const QString& clave) const;

    // ---- Controls ----
    QMenuBar* barraMenu = nullptr;
    QMenu* mnuArchivo = nullptr;
    QAction *mnuNuevo = nullptr, *mnuExportar = nullptr, *mnuImportar = nullptr, *mnuDelFicha = nullptr,
            *mnuSalir = nullptr;
    QMenu* mnuEdicion = nullptr;
    QAction* mnuEditar = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QAction *tlbEditar = nullptr, *tlbDel = nullptr, *tlbSalir = nullptr;
    QLineEdit* txtAdeMail = nullptr;
    QPushButton* cmdAdeMail = nullptr;
    QLabel* lblSeleccion = nullptr;
    QComboBox* cmbEntes = nullptr;
    QPushButton* cmdNuevoEnte = nullptr;
    QLabel* lblLinkECC = nullptr;
    QTreeWidget* lvwLista = nullptr;
    QLabel* lblTemaEnte = nullptr;
    QLabel* lblNombre = nullptr;
    std::vector<QLabel*> lblDAgenda;       // element 0 the hidden design line
    std::vector<QLineEdit*> txtDAgenda;    // lines 0 to 12 (0 the design line)
    QPlainTextEdit* txtNotas = nullptr;    // line 13, the notes (several lines)
    QListWidget* lstPar = nullptr;
    QFrame* fraLogo = nullptr;
    QLabel* lblLogotipo = nullptr;
    QLabel* lblFondo = nullptr;
    QLabel* imgLogoECI = nullptr;
    QLabel* imgControl = nullptr;

public slots:
    void reject() override;
    void cmbEntes_Click();
    void cmdNuevoEnte_Click();
    void cmdAdeMail_Click();
    void lvwLista_ItemClick(QTreeWidgetItem* item);
    void lvwLista_ColumnClick(int columna);
    void txtDAgenda_Click(int Index);
    void lstPar_DblClick();
    void lblFondo_Click();
    void lblLinkECC_Click();
    void Toolbar1_ButtonClick(const QString& clave);
    void mnuNuevo_Click();
    void mnuEditar_Click();
    void mnuDelFicha_Click();
    void mnuSalir_Click();
    void mnuExportar_Click();
    void mnuImportar_Click();
    void Form_Click();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;

private:
    bool Form_Activate();
    void PreparaFicha();
    void LeeTiposAgenda();
    void LlenaListaEntes();
    void LeeEntes();
    int LeeCamposAgenda(const QString& tabla);
    void LeeEntesTabla(const QString& tabla, const QString& campo, const QString& tipoMuestreo, int tipoAgenda,
                       const QString& filtroCodigo);
    void RotulaFicha(int tipo);
    void LimpiaFicha();
    void LeeFicha(const QString& nombre, int tipo);
    bool GuardaFicha(const QString& nombre);
    bool GuardaSiEditando(bool dejarla);
    bool SaleSinGuardar();
    void NuevaFicha();
    void ModoEdicion(bool editar);
    QString EligeLogotipo();
    void MuestraLogotipo(const QString& ruta);
    void MuestraSeleccionada();
    void Ordena();
    void SiguienteLinea(int desde, int paso);
    bool EsLogotipo(int tipo) const;
    bool LineaActiva(int n) const;

    QWidget* fondo_ = nullptr;   // everything below the menu bar
    QGridLayout* ficha_ = nullptr;   // the list, the logo and the card's lines
    QString enteSeleccionado_;
    int tipoDato_ = 0;
    bool activado_ = false;
    bool editando_ = false;
    int tipoFicha_ = 0;      // type of the card shown
    int tipoLista_ = 0;      // type whose entries the list holds
    int lineaActual_ = 1;
    // per-type tables, indexed by the type number 1 to N
    QVector<int> icono_;
    QVector<QString> descTipo_;
    QVector<QString> descDato1_, descDato2_, descDato3_;
    // agenda fields of the definition table read last
    struct CampoAgenda {
        int tipo = 0;
        int dato = 0;
        QString tipoMuestreo;
    };
    QVector<CampoAgenda> campos_;
    QHash<QString, QTreeWidgetItem*> claves_;   // list entries by key (letter case ignored)
    ui::AvisoDanioVentana avisoDanio_;
    RegistroLeido fichaLeida_;   // the card shown, as read when shown
};
