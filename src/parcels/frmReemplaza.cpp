/*
 * Rewrites stored values in bulk, in two ways that share one window. Mostrar replaces one text
 * with another in the columns its type selects; Mostrar2 converts old notebook codes to codes
 * based on an operator, one grouping code at a time. Both ask for the password, store their
 * arguments, call PreparaVentana and then Form_Activate, which decides whether the window runs. In
 * the conversion, choosing a campaign refills the two code lists and MuestraEjemplo updates the
 * example and the buttons. resultado_ carries the outcome: -1 before activation, 0 for nothing to
 * report, 1 replaced, 55 operators to be updated.
 */
#include "parcels/frmReemplaza.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/TransaccionBD.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlMuestreos.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/CajasBloqueadas.h"
#include "core/ui/Controles.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "lists/mdlLeeCombos.h"
#include "notebook/mdlCuaderno.h"
#include "core/ui/TeclasVentana.h"

using namespace mdlVariables;
using mdlSQL::Texto;

namespace {
// Held by modo_ after Mostrar2. Mostrar empties modo_, and anything other than this value means
// the replacement of a text.
const QString kModoCE = QStringLiteral("CE");

// Gives plain digits without separators, fit for SQL and for column names: N(7) makes "DATO7" out
// of "DATO". Text values go through Texto instead.
QString N(long long n) { return QString::number(n); }

// Number of notebook header fields (rows of X_CUADERNOS); 0 when the table cannot be read.
int NumDatosCuaderno()
{
    try {
        Recordset rs = gBDAux().AbreStatic("SELECT COUNT(*) AS N FROM X_CUADERNOS");
        return rs.Eof() ? 0 : rs["N"].toInt();
    } catch (const ErrorBD&) {
        // With 0 fields the range test in Reemplaza fails for each row, so no notebook column is
        // touched.
        return 0;
    }
}
}  // namespace

frmReemplaza::frmReemplaza(QWidget* parent) : QDialog(parent)
{
    using namespace ui;
    setObjectName("frmReemplaza");
    setWindowTitle(" Reemplazar...");

    // the search-and-replace page and the code-update page, one at a time in the same place
    fraOpciones.assign(3, nullptr);
    // Entry 0 stays null so that the index matches the number in the frame's name.
    fraOpciones[1] = Nombrado<QFrame>("fraOpciones_1");
    fraOpciones[2] = Nombrado<QFrame>("fraOpciones_2");
    pilaOpciones_ = Nombrado<QStackedWidget>("pilaOpciones");
    pilaOpciones_->addWidget(fraOpciones[1]);
    pilaOpciones_->addWidget(fraOpciones[2]);

    auto recuadro = [](const char* nombre) {
        auto* e = Nombrado<QLabel>(QString::fromLatin1(nombre));
        e->setFrameShape(QFrame::Box);
        e->setMinimumWidth(Px(6480));
        return e;
    };
    lblOpc = Nombrado<QLabel>("lblOpc", QStringLiteral("En Operación:"));
    lblOperacion = recuadro("lblOperacion");
    Label3 = Nombrado<QLabel>("Label3", QStringLiteral("En Dato:"));
    lblDato = recuadro("lblDato");
    Label1 = Nombrado<QLabel>("Label1", QStringLiteral("Buscar:"));
    // More than a display: Reemplaza reads the value to look for from this label, so it must hold
    // that value exactly, with nothing added.
    lblBuscar = recuadro("lblBuscar");
    Label2 = Nombrado<QLabel>("Label2", QStringLiteral("Reemplazar con:"));
    txtReemplaza = Nombrado<QLineEdit>("txtReemplaza");
    LimitaTecleo(txtReemplaza, 50);
    auto* f1 = new QFormLayout(fraOpciones[1]);
    f1->addRow(lblOpc, lblOperacion);
    f1->addRow(Label3, lblDato);
    f1->addRow(Label1, lblBuscar);
    f1->addRow(Label2, txtReemplaza);

    lblAnios = Nombrado<QLabel>("lblAnios", QStringLiteral("Campaña"));
    cmbAnios = Nombrado<QComboBox>("cmbAnios");
    PonFondoCaja(cmbAnios, ColorQt(0xFFFFC0));
    lblCmbAPI = Nombrado<QLabel>("lblCmbAPI", QStringLiteral("Código  A.P.I. a reemplazar:  (1)"));
    cmbAPI = Nombrado<QComboBox>("cmbAPI");
    Label4 = Nombrado<QLabel>("Label4", QStringLiteral("Reemplazar por código Operador P.I.  (2)"));
    cmbOPI = Nombrado<QComboBox>("cmbOPI");
    PonFondoCaja(cmbOPI, ColorQt(0xC0FFC0));
    cmbAPI->setMinimumWidth(Px(3200));
    cmbOPI->setMinimumWidth(Px(4380));
    lblNoOPI = Nombrado<QLabel>("lblNoOPI", QStringLiteral("No se encuentran Operadores de P.I actualizados para la "
                                                           "campaña seleccionada. Pulse el botón "));
    lblNoOPI->setWordWrap(true);
    lblNoOPI->setStyleSheet("color: red; font-weight: bold;");
    lblNoOPI->hide();
    cmdActOPI = Nombrado<QPushButton>("cmdActOPI", QStringLiteral("Actualizar Operadores P.I"));
    cmdActOPI->setStyleSheet("font-weight: bold;");
    cmdActOPI->hide();

    fraActCE = Nombrado<QFrame>("fraActCE");
    fraActCE->setAutoFillBackground(true);
    // The selector names the frame because QLabel is a QFrame too; a plain QFrame rule would also
    // colour the notes inside.
    fraActCE->setStyleSheet("QFrame#fraActCE { background-color: #ffffe1; }");
    fraActCE->setMinimumWidth(Px(8580));   // its notes wrap at the width it had
    fraActCE->hide();
    auto* capaAct = new QVBoxLayout(fraActCE);
    // Adds the note to the layout as it creates it, so the order of the calls below is the order
    // on screen. Only lblHlpReplace is kept in a member, since its text changes later.
    auto linea = [&](const char* nombre, const QString& texto, const QString& estilo) {
        auto* e = Nombrado<QLabel>(QString::fromLatin1(nombre), texto);
        e->setStyleSheet(estilo);
        e->setWordWrap(true);
        capaAct->addWidget(e);
        return e;
    };
    const QString azul = QStringLiteral("color: blue; font-weight: bold;");
    linea("Label8", QStringLiteral("Actualización al nuevo código de Cuaderno de Explotación"),
          QStringLiteral("text-decoration: underline;"));
    linea("Label5", QStringLiteral("(1) Seleccionar cada uno de los códigos de API a reemplazar"), azul);
    linea("Label6",
          QStringLiteral("(2) Para el código API seleccionado en (1) seleccione el código de Operador de P.I. "
                         "correspondiente."),
          azul);
    linea("Label10",
          QStringLiteral("En la zona inferior se muestra un ejemplo del resultado. Si es correcto,  pulse Aceptar"), azul);
    lblHlpReplace = linea("lblHlpReplace", QString(), QStringLiteral("color: red; font-weight: bold;"));
    linea("Label9", QStringLiteral("Repita los pasos (1) y (2) para cada código de API"), azul);
    linea("Label7",
          QStringLiteral("Puede acceder a esta opción desde el menú principal: Herramientas-Actualizar código API a OPI"),
          QString());
    capaAct->addStretch();

    auto* f2 = new QGridLayout(fraOpciones[2]);
    f2->addWidget(lblAnios, 0, 0);
    f2->addWidget(cmbAnios, 1, 0);
    f2->addWidget(lblCmbAPI, 0, 1);
    f2->addWidget(cmbAPI, 1, 1);
    f2->addWidget(Label4, 0, 2);
    f2->addWidget(cmbOPI, 1, 2);
    f2->addWidget(lblNoOPI, 2, 0, 1, 2);
    f2->addWidget(cmdActOPI, 2, 2, Qt::AlignRight | Qt::AlignVCenter);
    f2->addWidget(fraActCE, 3, 0, 1, 3);
    f2->setColumnStretch(2, 1);
    f2->setRowStretch(4, 1);

    cmdReemplazar = Nombrado<QPushButton>("cmdReemplazar", QStringLiteral("Aceptar"));
    cmdSalir = Nombrado<QPushButton>("cmdSalir", QStringLiteral("Salir"));

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(pilaOpciones_);
    capa->addLayout(ui::FilaBotones({cmdReemplazar, cmdSalir}));
    capa->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdReemplazar, &QPushButton::clicked, this, [this] { cmdReemplazar_Click(); });
    connect(cmdSalir, &QPushButton::clicked, this, [this] { cmdSalir_Click(); });
    ui::TeclasDeVentana(this, cmdReemplazar, cmdSalir);
    connect(cmdActOPI, &QPushButton::clicked, this, [this] { cmdActOPI_Click(); });
    // currentIndexChanged also fires when code changes the index. PreparaVentana relies on that to
    // fill the other lists by selecting a campaign, and the functions that refill a list block its
    // signals for the same reason.
    connect(cmbAnios, &QComboBox::currentIndexChanged, this, [this] { cmbAnios_Click(); });
    connect(cmbAPI, &QComboBox::currentIndexChanged, this, [this] { MuestraEjemplo(); });
    connect(cmbOPI, &QComboBox::currentIndexChanged, this, [this] { MuestraEjemplo(); });
}

int frmReemplaza::Mostrar(short& CodTipo, QString& CodOpc, short& CodDato, short& EsAnalisis, QString& sBuscar)
{
    if (sBuscar.isEmpty()) return 0;
    // it rewrites every record holding the value: a protected database asks for its password first
    if (!mdlFunciones::CompruebaClave(gClave, QStringLiteral("ClaveBD"), gClaveDada)) return 0;
    // The same window may have run a conversion before, and a leftover mode would bring up the
    // other page.
    modo_.clear();
    codTipo_ = CodTipo;
    codOpc_ = CodOpc;
    codDato_ = CodDato;
    esAnalisis_ = EsAnalisis;
    // Must come before PreparaVentana, which copies this text into the replacement box.
    lblBuscar->setText(sBuscar);
    // Marks the window as not yet activated; Form_Activate turns it into 0, so a window closed
    // without finishing reports nothing done.
    resultado_ = -1;
    PreparaVentana();
    if (Form_Activate()) {
        ui::AplicaDisposicion(this);
        ui::Ejecuta(*this);
    }
    // The caller's text becomes the new value after a completed replacement and is left alone
    // otherwise.
    if (resultado_ == 1) sBuscar = reemplazo_;
    return resultado_ == 1 ? 1 : 0;
}

int frmReemplaza::Mostrar2(short AnioC, const QString& DefOPI)
{
    // the conversion rewrites notebooks and parcels: a protected database asks for its
    // password before anything is shown
    if (!mdlFunciones::CompruebaClave(gClave, QStringLiteral("ClaveBD"), gClaveDada)) return 0;
    modo_ = kModoCE;
    anio_ = AnioC;
    defOPI_ = DefOPI;
    resultado_ = -1;
    PreparaVentana();
    if (Form_Activate()) {
        ui::AplicaDisposicion(this);
        ui::Ejecuta(*this);
    }
    // 55 tells the caller that the user asked to update the operators. Converting codes and
    // leaving with "Salir" both give 0.
    return resultado_ == 55 ? 55 : 0;
}

void frmReemplaza::PreparaVentana()
{
    if (modo_ != kModoCE) {
        pilaOpciones_->setCurrentWidget(fraOpciones[1]);
        setWindowTitle(" Reemplazar...");
        lblHlpReplace->setText(mdlStdModulo::LeeLiteral("HLPREEMPLAZA"));
        lblOperacion->clear();
        lblDato->clear();
        if (codTipo_ == 1) {
            lblOperacion->setText("DATO PARCELA");
            lblDato->setText(mdlFunciones::LeeDato(gBDAux(), "X_PARCELAS", "CODDATO", codOpc_, {}, {}, 0, "DESCDATO"));
        } else if (codTipo_ == 2 || codTipo_ == 5) {
            // Analyses have a fixed name; other operations are looked up in gTiposOpc. An index
            // outside its rows leaves the label blank, as it was cleared above.
            if (codOpc_ == QLatin1String("ANALISI")) lblOperacion->setText("Análisis");
            else {
                const int i = mdlMuestreos::IndiceOpc(codOpc_);
                if (i > 0 && i <= gTiposOpc.UltimaFila()) lblOperacion->setText(gTiposOpc.Valor(1, i));
            }
            lblDato->setText(mdlFunciones::LeeDato(gBDAux(), "X_OPC", "TIPOMUESTREO", codOpc_, "CODDATO", {}, codDato_,
                                                   "DESCDATO"));
        }
        // The old value is offered already selected: typing replaces it, or it can be edited. Left
        // unchanged, Reemplaza refuses it.
        txtReemplaza->setText(lblBuscar->text());
        txtReemplaza->selectAll();
        return;
    }
    lblNoOPI->setText("No se encuentran Operadores de P.I actualizados para la campaña seleccionada. Pulse el botón " +
                      cmdActOPI->text());
    fraActCE->show();
    pilaOpciones_->setCurrentWidget(fraOpciones[2]);
    setWindowTitle(" Actualizar... ");
    LeeCampaniasAntiguas();
    if (cmbAnios->count() > 0) {
        // A campaign given by the caller is selected and locked. If it is not in the list, i stays
        // -1 and nothing is selected. Without one, a single campaign is selected by itself and
        // several are left to the user.
        if (anio_ > 1900) {
            const QString etiqueta = mdlCampania::NombreCampania(QString::number(anio_));
            int i = -1;
            for (int k = 0; k < cmbAnios->count(); ++k)
                if (cmbAnios->itemText(k).compare(etiqueta, Qt::CaseInsensitive) == 0) i = k;
            cmbAnios->setCurrentIndex(i);
            cmbAnios->setEnabled(false);
        } else if (cmbAnios->count() == 1) {
            cmbAnios->setCurrentIndex(0);
        }
    }
    // Selecting the campaign above has already filled this list through cmbAnios_Click, so this
    // block has to come after it. The caller's operator is preferred, and the first one is used
    // when it is not found.
    if (cmbOPI->count() > 0) {
        int i = 0;
        for (int k = 0; k < cmbOPI->count(); ++k)
            if (cmbOPI->itemText(k).compare(defOPI_, Qt::CaseInsensitive) == 0) { i = k; break; }
        cmbOPI->setCurrentIndex(i);
    }
    // Called outright because the selections above send no signal when the index does not change.
    MuestraEjemplo();
}

bool frmReemplaza::Form_Activate()
{
    if (resultado_ != -1) return true;
    QApplication::processEvents();
    resultado_ = 0;
    // The list was filled by PreparaVentana, so an empty one means there is nothing to convert.
    // Returning false keeps the window from running, and Mostrar2 then returns 0.
    if (modo_ == kModoCE && cmbAnios->count() == 0) {
        ui::MsgBox("No se encuentran Cuadernos con el código antiguo posteriores a la campaña 2003-04");
        return false;
    }
    return true;
}

void frmReemplaza::cmdReemplazar_Click()
{
    if (modo_ != kModoCE) {
        Reemplaza();
        return;
    }
    if (cmbAPI->count() == 0) {
        ui::MsgBox("No hay Cuadernos de APIs anteriores para la campaña seleccionada");
        return;
    }
    // The conversion takes both codes from the lists, so it needs a selection in each.
    if (cmbAPI->currentIndex() < 0 || cmbOPI->currentIndex() < 0) return;
    ActualizaCodigosCE();
    // Reads the campaign again to see which old codes remain. The window stays open for the next
    // one and closes when none is left.
    cmbAnios_Click();
    if (cmbAPI->count() == 0) accept();
}

void frmReemplaza::cmdSalir_Click() { reject(); }

void frmReemplaza::cmdActOPI_Click()
{
    // Set before closing, because Mostrar2 looks at this value and not at the dialog's result.
    resultado_ = 55;
    reject();
}

// ---------------------------------------------------------------- replacement of a value

void frmReemplaza::Reemplaza()
{
    const QString viejo = lblBuscar->text();
    const QString nuevo = txtReemplaza->text();
    // The comparison minds case, so a change from "trigo" to "Trigo" is accepted.
    if (nuevo == viejo) {
        ui::MsgBox("Los textos a buscar y reemplazar son iguales", ui::vbExclamation);
        return;
    }
    if (!BD) return;
    ui::PunteroEspera espera;
    QApplication::processEvents();
    // Prepared once as SQL text and reused in the statements below.
    const QString v = Texto(viejo), n = Texto(nuevo);
    try {
        // all of it or nothing: a failing statement leaves every column as it was
        TransaccionBD t(*BD);
        if (codTipo_ == 1) {
            // The value is looked for in each data column, not just in the one named on the page;
            // codDato_ serves the label alone. The whole content must match, so replacing "A1"
            // does not touch "A10".
            for (int k = 1; k <= gNumDatosParcela; ++k) {
                const QString c = "D_PARCELAS.DATO" + N(k);
                BD->Ejecutar("UPDATE D_PARCELAS SET " + c + " = " + n + " WHERE " + c + " = " + v + " ");
            }
            const int numCE = NumDatosCuaderno();
            Recordset rs = gBDAux().AbreStatic("SELECT * FROM X_CUADERNOS WHERE LISTAABIERTA LIKE 'P*' ");
            while (!rs.Eof()) {
                // Skips the first character and reads the next two as the column number: "X07"
                // gives 7. Text that is not a number gives 0, and the range test then skips the
                // row, so no column outside the header is named.
                const int k = rs["CODDATO"].toString().mid(1, 2).toInt();
                if (k >= 1 && k <= numCE) {
                    const QString c = "D_CUADERNOS.DATO" + N(k);
                    BD->Ejecutar("UPDATE D_CUADERNOS SET " + c + " = " + n + " WHERE " + c + " = " + v + " ");
                }
                rs.MoveNext();
            }
            rs.Close();
        } else if ((codTipo_ == 2 || codTipo_ == 5) && esAnalisis_ == 0) {
            for (int k = 1; k <= gMaxDatosOpc; ++k) {
                const QString c = "D_OPC.DATO" + N(k);
                BD->Ejecutar("UPDATE D_OPC SET " + c + " = " + n + " WHERE " + c + " = " + v + " ");
            }
        } else if ((codTipo_ == 2 || codTipo_ == 5) && esAnalisis_ == -1) {
            // In analyses the value is looked for in these four columns alone.
            for (const char* col : {"DATOB4", "DATOB5", "DATOB9", "DATOB10"}) {
                const QString c = "D_ANALISIS." + QString::fromLatin1(col);
                BD->Ejecutar("UPDATE D_ANALISIS SET " + c + " = " + n + " WHERE " + c + " = " + v + " ");
            }
        }
        // The agenda also keeps the value for types 1 and 2; type 5 leaves it as it is. It belongs
        // to the same transaction, so it changes together with the other tables or not at all.
        if (codTipo_ == 1 || codTipo_ == 2)
            BD->Ejecutar("UPDATE D_AGENDA SET D_AGENDA.CODIGO = " + n + " WHERE D_AGENDA.CODIGO = " + v + " ");
        t.Confirma();
    } catch (const ErrorBD& e) {
        // The wait pointer is removed first, so that the message does not appear under it.
        espera.Quita();
        QApplication::processEvents();
        resultado_ = 0;
        ui::MsgBox("Se produjeron Errores en Operación de reemplazar. No se ha modificado ningún dato." + QString("\n") +
                       e.descripcion,
                   ui::vbInformation);
        reject();
        return;
    }
    espera.Quita();
    QApplication::processEvents();
    ui::MsgBox("Operación de reemplazar terminada", ui::vbInformation);
    resultado_ = 1;
    reemplazo_ = nuevo;
    accept();
}

// ---------------------------------------------------------------- old notebook codes

void frmReemplaza::LeeCampaniasAntiguas()
{
    // Adding the first item to an empty list selects it, which would run cmbAnios_Click halfway
    // through the filling.
    QSignalBlocker b(cmbAnios);
    cmbAnios->clear();
    if (!BD) return;
    try {
        // The pattern takes codes with a dash in third place. The backslash keeps the compiler
        // from reading the two question marks and the dash as a trigraph; the SQL receives both
        // question marks.
        Recordset rs = BD->AbreStatic(
            "SELECT DISTINCT ANIO FROM D_CUADERNOS WHERE CODIGO LIKE '?\?-*' AND ANIO > 2003 ORDER BY ANIO");
        while (!rs.Eof()) {
            cmbAnios->addItem(mdlCampania::NombreCampania(rs["ANIO"].toString()));
            rs.MoveNext();
        }
    } catch (const ErrorBD&) {
    }
    // With nothing selected, choosing row 0 later counts as a change and runs cmbAnios_Click.
    cmbAnios->setCurrentIndex(-1);
}

void frmReemplaza::cmbAnios_Click()
{
    // LeeCampaniasAntiguas adds no campaign without a database, so a selected one means BD was set
    // when the list was filled; the code from here on uses it without asking.
    if (cmbAnios->currentIndex() < 0) return;
    // The label begins with the first year: "2004-05" gives 2004.
    anio_ = cmbAnios->currentText().left(4).toInt();
    LeeCodigosAPI(anio_);
    {
        // Both lists select their first row with signals blocked, so MuestraEjemplo runs once at
        // the end, with the two codes already in place.
        QSignalBlocker b(cmbAPI);
        if (cmbAPI->count() > 0) cmbAPI->setCurrentIndex(0);
    }
    {
        QSignalBlocker b(cmbOPI);
        mdlLeeCombos::LeeOperadores(*BD, cmbOPI, "D_OPIs", anio_);
        if (cmbOPI->count() > 0) cmbOPI->setCurrentIndex(0);
    }
    MuestraEjemplo();
}

void frmReemplaza::LeeCodigosAPI(int anio)
{
    ui::PunteroEspera espera;
    QApplication::processEvents();
    QSignalBlocker b(cmbAPI);
    cmbAPI->clear();
    QStringList prefijos;
    try {
        Recordset rs =
            BD->AbreStatic("SELECT DISTINCT CODIGO FROM D_CUADERNOS WHERE ANIO = " + N(anio) + " AND CODIGO LIKE '?\?-*' ");
        while (!rs.Eof()) {
            // The first 12 characters form the grouping code: "12-34-567890-0007-EC" gives
            // "12-34-567890". DISTINCT works on whole codes, so notebooks of one group still
            // repeat the prefix and are reduced to one entry here.
            const QString p = rs["CODIGO"].toString().left(12);
            if (!prefijos.contains(p)) prefijos << p;
            rs.MoveNext();
        }
    } catch (const ErrorBD&) {
    }
    cmbAPI->addItems(prefijos);
    cmbAPI->setCurrentIndex(-1);
}

void frmReemplaza::MuestraEjemplo()
{
    // When replacing a text these controls play no part, and "Aceptar" must stay enabled.
    if (modo_ != kModoCE) return;
    cmdReemplazar->setEnabled(false);
    lblNoOPI->hide();
    cmdActOPI->hide();
    if (!cmbOPI->currentText().isEmpty() && !cmbAPI->currentText().isEmpty()) {
        // The operator's code is the first 11 characters of the list's text. ActualizaCodigosCE
        // cuts it the same way, and the two have to agree for the example to hold.
        lblHlpReplace->setText("ejemplo:  " + cmbAPI->currentText() + "-XXXX-EC ---> " + cmbOPI->currentText().left(11) +
                               "-XXXX");
        cmdReemplazar->setEnabled(true);
    } else {
        lblHlpReplace->clear();
    }
    // Without operators for the campaign the notice and its button appear; the button leads to the
    // 55 that Mostrar2 returns.
    if (cmbOPI->count() == 0) {
        lblNoOPI->show();
        cmdActOPI->show();
    }
    // with no grouping code left "Aceptar" still answers, telling so
    if (cmbAPI->count() == 0) cmdReemplazar->setEnabled(true);
}

void frmReemplaza::ActualizaCodigosCE()
{
    ui::PunteroEspera espera;
    QApplication::processEvents();
    const QString grupo = cmbAPI->currentText();
    const QString operador = cmbOPI->currentText().left(11);
    // The codes are gathered before anything is changed, because the loop below rewrites the very
    // column being read.
    QStringList codigos;
    try {
        // the notebooks whose code begins with the grouping code, in the table's order (the code
        // is compared as text, so that no character of it acts as a pattern)
        Recordset rs = BD->AbreStatic("SELECT CODIGO FROM D_CUADERNOS ORDER BY rowid");
        while (!rs.Eof()) {
            const QString c = rs["CODIGO"].toString();
            if (c.startsWith(grupo, Qt::CaseInsensitive)) codigos << c;
            rs.MoveNext();
        }
    } catch (const ErrorBD&) {
        return;
    }
    // Read once, as the operator and the campaign are the same for the whole group.
    const QString api = mdlFunciones::LeeDato(*BD, "D_OPIs", "CODOPI", operador, "AÑOC", {}, anio_, "CODAPI");
    const QString cert = mdlFunciones::LeeDato(*BD, "D_OPIs", "CODOPI", operador, "AÑOC", {}, anio_, "EMPRCERT");
    const int n = gNumDatoCuaderno, m = gNumDatoOperador;
    int yaExisten = 0, fallidos = 0;
    for (const QString& viejo : codigos) {
        // Takes characters 4 and 5 and the four after the second group: with operator
        // "ABCDEFGHIJK", "12-34-567890-0007-EC" becomes "ABCDEFGHIJK-34-0007".
        const QString nuevo = operador + "-" + viejo.mid(3, 2) + "-" + viejo.mid(13, 4);
        // A code already in use is left alone and counted. This also covers two old codes that
        // differ only after those four characters: the second finds the first one's new code.
        if (mdlFunciones::ExisteCuaderno(*BD, nuevo)) {
            ++yaExisten;
            continue;
        }
        try {
            // one notebook at a time, with the parcels that name it: never half converted
            TransaccionBD t(*BD);
            // the code moves with the notebook's plans and parcels; the header then takes the
            // operator's data of the campaign
            mdlCuaderno::RecodificaCuaderno(*BD, viejo, nuevo);
            // SQL evaluates the right-hand sides on the row as it was, so DATO4 receives the old
            // DATO5 although DATO5 is emptied in the same statement. The row is found by its new
            // code, which RecodificaCuaderno has just given it.
            BD->Ejecutar("UPDATE D_CUADERNOS SET DATO1 = " + Texto(operador) + ", DATO2 = " + Texto(api) +
                         ", DATO4 = DATO5, DATO5 = Null, DATO6 = Null, DATO8 = " + Texto(cert) +
                         ", DATO9 = Null WHERE CODIGO = " + Texto(nuevo));
            // n and m are the numbers of the parcel columns for the notebook and the operator; 0
            // means there is no such column, and the update is skipped. The parcels are found by
            // the new notebook code, so this has to follow the recoding.
            if (n > 0) {
                const QString cn = "D_PARCELAS.DATO" + N(n);
                if (m > 0)
                    BD->Ejecutar("UPDATE D_PARCELAS SET D_PARCELAS.DATO" + N(m) + " = " +
                                 mdlSQL::Literal(mdlCuaderno::DatoOperadorParcela(*BD, operador)) + " WHERE " + cn +
                                 " = " + Texto(nuevo) + " ");
            }
            t.Confirma();
        } catch (const ErrorBD&) {
            // Leaving the block without Confirma undoes this notebook; those converted before stay
            // converted and the loop goes on with the next.
            ++fallidos;
        }
    }
    espera.Quita();
    // One message closes the run. Codes already in use take precedence: with two of those and one
    // failure, the first warning is the one shown.
    if (yaExisten == 0 && fallidos == 0) {
        ui::MsgBox("Terminado");
    } else if (yaExisten > 0) {
        ui::MsgBox("Algunos Cuadernos no se pudieron actualizar porque ya se han creado cuadernos con ese código.\r"
                   "En la ventana de Herramientas/Antiguos C. Explotación puede modificar los códigos de explotación de "
                   "los cuadernos implicados");
    } else {
        ui::MsgBox("Algunos Cuadernos no se pudieron actualizar; se han dejado sin cambios.");
    }
}
