#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <memory>
#include <utility>
#include <vector>

class BDatos;
class Recordset;
class clAplicacion;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

// Copies the operation or the application shown in the main window into other parcels of the
// same campaign: the user picks a parcel datum and one of its values, marks some of the
// parcels that hold it and presses "Terminar"; each marked parcel then gets a copy of the
// record on the same day. Each parcel's copy is written whole or not at all.
class frmCopiaOpc : public QDialog {
    Q_OBJECT
public:
    explicit frmCopiaOpc(QWidget* parent = nullptr);
    ~frmCopiaOpc() override;

    BDatos* BD = nullptr;   // the data database, set by the caller before Mostrar

    // Modo "Aplic" copies the application whose rows ModRec holds (head first); any other text
    // copies the operation at ModRec's current row. DParcelas is the main window's parcel row.
    void Mostrar(const QString& Modo, int Anio, Recordset& ModRec, Recordset& DParcelas);

    // Controls
    QGroupBox* Frame1 = nullptr;
    QLabel* lblAnio = nullptr;
    QLabel* lblNprovin = nullptr;
    QGroupBox* fraCriterio = nullptr;
    QComboBox* cmbDatParc = nullptr;
    QComboBox* cmbCriterio = nullptr;
    QGroupBox* fraParcelas = nullptr;
    std::array<QPushButton*, 2> cmdMarcaTodas{};   // 1 marks every entry, 0 unmarks
    QListWidget* lstParcelas = nullptr;             // an entry is marked when selected
    QLabel* Label1 = nullptr;
    QFrame* fraOpcionSuperf = nullptr;
    std::array<QRadioButton*, 2> optRellenaSuperf{};   // 1 the parcel's surface, 0 left empty
    QFrame* fraNoOrdenRepe = nullptr;
    std::array<QRadioButton*, 4> optNoOrdenRepe{};     // 1..3, element 0 unused
    QLabel* lblNota1 = nullptr;
    QPushButton* cmdTerminar = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QPushButton* cmdAyuda = nullptr;

    // What the copy into one parcel came to.
    struct ResultadoCopia {
        enum Estado { Copiada, Omitida, Fallida } estado = Copiada;
        QString motivo;   // for a failed copy: why, in the user's words
    };

    // Order numbers of the application heads of a parcel in a campaign, joined by ", ";
    // empty when there are none or they cannot be read.
    static QString OrdenesUsadas(BDatos& bd, const QString& codigoPT, int campania);

private slots:
    void cmbDatParc_Click();
    void cmbCriterio_Click();
    void cmdMarcaTodas_Click(int Index);
    void optNoOrdenRepe_Click(int Index);
    void cmdTerminar_Click();
    void cmdCancelar_Click();

private:
    void Form_Load();
    void LlenaListaParcelas(const QString& campo, const QString& valor, int campania);
    ResultadoCopia CopiaEnParcela(const QString& prov, const QString& term, const QString& parc);
    void CopiaOperacion(const QString& prov, const QString& term, const QString& parc, const QString& superficie);
    ResultadoCopia CopiaAplicacion(const QString& prov, const QString& term, const QString& parc,
                                   const QString& superficie);
    // The order number for the copy into a parcel: the source's when free there, else one
    // found by the rule chosen; empty when the user cancels or no free number is found
    // ('sinNumero' then tells the user why).
    QString NumeroOrdenCopia(const QStringList& codigos, const QString& prov, const QString& term,
                             const QString& parc, QString& sinNumero);
    bool NumeroUsado(const QStringList& codigos, const QString& numero) const;
    // Whether the target parcel has no application of its own under that number on that day:
    // none, or only an earlier copy of this one, which the copy replaces.
    bool SinAplicacionPropia(const QString& prov, const QString& term, const QString& parc, int anio, int diaJul,
                             const QString& numero) const;
    bool EsParcelaOrigen(const QString& prov, const QString& term, const QString& parc) const;
    void GuardaCriterio();

    QString modo_;
    int anio_ = -1;
    Recordset* modRec_ = nullptr;
    Recordset* dParcelas_ = nullptr;
    int posCriterio_ = 0;
    QString campoCriterio_;
    int reglaOrden_ = 1;
    bool cargando_ = false;
    std::vector<QString> provincias_, terminos_, parcelas_;
    std::shared_ptr<clAplicacion> aplicacion_;
    bool hayAbonos_ = false;
    QString ultimoNumero_;
    QString provOrigen_, termOrigen_, parcOrigen_;
    // The source rows as read at "Terminar" (column name and value): the operation's row, or
    // the application's head and product rows, head first.
    using Fila = std::vector<std::pair<QString, QVariant>>;
    std::vector<Fila> filas_;
    static QVariant ValorDe(const Fila& fila, const QString& campo);
};
