#include "parcels/frmReemplaza.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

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
#include "core/ui/Controles.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "lists/mdlLeeCombos.h"

using namespace mdlVariables;
using mdlSQL::Texto;

namespace {
const QString kModoCE = QStringLiteral("CE");

QString N(long long n) { return QString::number(n); }

// Number of notebook header fields (rows of X_CUADERNOS); 0 when the table cannot be read.
int NumDatosCuaderno()
{
    try {
        Recordset rs = gBDAux().AbreStatic("SELECT COUNT(*) AS N FROM X_CUADERNOS");
        return rs.Eof() ? 0 : rs["N"].toInt();
    } catch (const ErrorBD&) {
        return 0;
    }
}
}  // namespace

frmReemplaza::frmReemplaza(QWidget* parent) : QDialog(parent)
{
    using namespace ui;
    setObjectName("frmReemplaza");
    setWindowTitle(" Reemplazar...");
    setFixedSize(Px(9720), Px(6300));

    fraOpciones.assign(3, nullptr);
    fraOpciones[1] = Crea<QFrame>(this, "fraOpciones_1", 120, 120, 9480, 5400);
    fraOpciones[2] = Crea<QFrame>(this, "fraOpciones_2", 120, 120, 9480, 5400);
    fraOpciones[2]->hide();

    QFrame* f1 = fraOpciones[1];
    auto recuadro = [](QLabel* e) { e->setFrameShape(QFrame::Box); };
    lblOpc = Etiqueta(f1, "lblOpc", "En Operación:", 120, 240, 1800, 285);
    lblOperacion = Etiqueta(f1, "lblOperacion", QString(), 2040, 210, 6480, 315);
    recuadro(lblOperacion);
    Label3 = Etiqueta(f1, "Label3", "En Dato:", 120, 780, 1800, 285);
    lblDato = Etiqueta(f1, "lblDato", QString(), 2040, 750, 6480, 315);
    recuadro(lblDato);
    Label1 = Etiqueta(f1, "Label1", "Buscar:", 120, 1320, 1800, 285);
    lblBuscar = Etiqueta(f1, "lblBuscar", QString(), 2040, 1290, 6480, 315);
    recuadro(lblBuscar);
    Label2 = Etiqueta(f1, "Label2", "Reemplazar con:", 120, 1860, 1800, 285);
    txtReemplaza = Crea<QLineEdit>(f1, "txtReemplaza", 2040, 1830, 6480, 315);
    LimitaTecleo(txtReemplaza, 50);

    QFrame* f2 = fraOpciones[2];
    lblAnios = Etiqueta(f2, "lblAnios", "Campaña", 120, 120, 1300, 255);
    cmbAnios = Crea<QComboBox>(f2, "cmbAnios", 120, 390, 1300, 315);
    cmbAnios->setStyleSheet("background-color: " + ColorQt(0xFFFFC0).name());
    lblCmbAPI = Etiqueta(f2, "lblCmbAPI", "Código  A.P.I. a reemplazar:  (1)", 1560, 120, 3300, 255);
    cmbAPI = Crea<QComboBox>(f2, "cmbAPI", 1560, 390, 3200, 315);
    Label4 = Etiqueta(f2, "Label4", "Reemplazar por código Operador P.I.  (2)", 4980, 120, 4380, 255);
    cmbOPI = Crea<QComboBox>(f2, "cmbOPI", 4980, 390, 4380, 315);
    cmbOPI->setStyleSheet("background-color: " + ColorQt(0xC0FFC0).name());
    lblNoOPI = Etiqueta(f2, "lblNoOPI", "No se encuentran Operadores de P.I actualizados para la campaña seleccionada. "
                                        "Pulse el botón ", 120, 840, 6000, 600);
    lblNoOPI->setWordWrap(true);
    lblNoOPI->setStyleSheet("color: red; font-weight: bold;");
    lblNoOPI->hide();
    cmdActOPI = Boton(f2, "cmdActOPI", "Actualizar Operadores P.I", 6240, 900, 2460, 400);
    cmdActOPI->setStyleSheet("font-weight: bold;");
    cmdActOPI->hide();

    fraActCE = Crea<QFrame>(f2, "fraActCE", 120, 1560, 8580, 3780);
    fraActCE->setAutoFillBackground(true);
    fraActCE->setStyleSheet("QFrame#fraActCE { background-color: #ffffe1; }");
    fraActCE->hide();
    auto azul = [](QLabel* e) {
        e->setStyleSheet("color: blue; font-weight: bold;");
        e->setWordWrap(true);
    };
    auto* Label8 = Etiqueta(fraActCE, "Label8", "Actualización al nuevo código de Cuaderno de Explotación", 120, 60, 8300, 255);
    Label8->setStyleSheet("text-decoration: underline;");
    azul(Etiqueta(fraActCE, "Label5", "(1) Seleccionar cada uno de los códigos de API a reemplazar", 120, 420, 8300, 255));
    azul(Etiqueta(fraActCE, "Label6",
                  "(2) Para el código API seleccionado en (1) seleccione el código de Operador de P.I. correspondiente.",
                  120, 780, 8300, 480));
    azul(Etiqueta(fraActCE, "Label10",
                  "En la zona inferior se muestra un ejemplo del resultado. Si es correcto,  pulse Aceptar", 120, 1320,
                  8300, 480));
    lblHlpReplace = Etiqueta(fraActCE, "lblHlpReplace", QString(), 120, 1860, 8300, 300);
    lblHlpReplace->setStyleSheet("color: red; font-weight: bold;");
    azul(Etiqueta(fraActCE, "Label9", "Repita los pasos (1) y (2) para cada código de API", 120, 2280, 8300, 255));
    auto* Label7 = Etiqueta(fraActCE, "Label7",
                            "Puede acceder a esta opción desde el menú principal: Herramientas-Actualizar código API a OPI",
                            120, 2700, 8300, 480);
    Label7->setWordWrap(true);

    cmdReemplazar = Boton(this, "cmdReemplazar", "Aceptar", 6600, 5700, 1320, 420);
    cmdSalir = Boton(this, "cmdSalir", "Salir", 8100, 5700, 1320, 420);
    cmdReemplazar->setDefault(true);
    cmdReemplazar->setAutoDefault(true);

    connect(cmdReemplazar, &QPushButton::clicked, this, [this] { cmdReemplazar_Click(); });
    connect(cmdSalir, &QPushButton::clicked, this, [this] { cmdSalir_Click(); });
    connect(cmdActOPI, &QPushButton::clicked, this, [this] { cmdActOPI_Click(); });
    connect(cmbAnios, &QComboBox::currentIndexChanged, this, [this] { cmbAnios_Click(); });
    connect(cmbAPI, &QComboBox::currentIndexChanged, this, [this] { MuestraEjemplo(); });
    connect(cmbOPI, &QComboBox::currentIndexChanged, this, [this] { MuestraEjemplo(); });
}

int frmReemplaza::Mostrar(short& CodTipo, QString& CodOpc, short& CodDato, short& EsAnalisis, QString& sBuscar)
{
    if (sBuscar.isEmpty()) return 0;
    modo_.clear();
    codTipo_ = CodTipo;
    codOpc_ = CodOpc;
    codDato_ = CodDato;
    esAnalisis_ = EsAnalisis;
    lblBuscar->setText(sBuscar);
    resultado_ = -1;
    PreparaVentana();
    if (Form_Activate()) ui::Ejecuta(*this);
    if (resultado_ == 1) sBuscar = reemplazo_;
    return resultado_ == 1 ? 1 : 0;
}

int frmReemplaza::Mostrar2(short AnioC, const QString& DefOPI)
{
    modo_ = kModoCE;
    anio_ = AnioC;
    defOPI_ = DefOPI;
    resultado_ = -1;
    PreparaVentana();
    if (Form_Activate()) ui::Ejecuta(*this);
    return resultado_ == 55 ? 55 : 0;
}

void frmReemplaza::PreparaVentana()
{
    fraOpciones[2]->move(fraOpciones[1]->pos());
    if (modo_ != kModoCE) {
        fraOpciones[1]->show();
        fraOpciones[2]->hide();
        setWindowTitle(" Reemplazar...");
        lblHlpReplace->setText(mdlStdModulo::LeeLiteral("HLPREEMPLAZA"));
        lblOperacion->clear();
        lblDato->clear();
        if (codTipo_ == 1) {
            lblOperacion->setText("DATO PARCELA");
            lblDato->setText(mdlFunciones::LeeDato(gBDAux(), "X_PARCELAS", "CODDATO", codOpc_, {}, {}, 0, "DESCDATO"));
        } else if (codTipo_ == 2 || codTipo_ == 5) {
            if (codOpc_ == QLatin1String("ANALISI")) lblOperacion->setText("Análisis");
            else {
                const int i = mdlMuestreos::IndiceOpc(codOpc_);
                if (i > 0 && i <= gTiposOpc.UltimaFila()) lblOperacion->setText(gTiposOpc.Valor(1, i));
            }
            lblDato->setText(mdlFunciones::LeeDato(gBDAux(), "X_OPC", "TIPOMUESTREO", codOpc_, "CODDATO", {}, codDato_,
                                                   "DESCDATO"));
        }
        txtReemplaza->setText(lblBuscar->text());
        txtReemplaza->selectAll();
        return;
    }
    lblNoOPI->setText("No se encuentran Operadores de P.I actualizados para la campaña seleccionada. Pulse el botón " +
                      cmdActOPI->text());
    fraActCE->show();
    fraOpciones[1]->hide();
    fraOpciones[2]->show();
    setWindowTitle(" Actualizar... ");
    LeeCampaniasAntiguas();
    if (cmbAnios->count() > 0) {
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
    if (cmbOPI->count() > 0) {
        int i = 0;
        for (int k = 0; k < cmbOPI->count(); ++k)
            if (cmbOPI->itemText(k).compare(defOPI_, Qt::CaseInsensitive) == 0) { i = k; break; }
        cmbOPI->setCurrentIndex(i);
    }
    MuestraEjemplo();
}

bool frmReemplaza::Form_Activate()
{
    if (resultado_ != -1) return true;
    QApplication::processEvents();
    resultado_ = 0;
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
    if (cmbAPI->currentIndex() < 0 || cmbOPI->currentIndex() < 0) return;
    ActualizaCodigosCE();
    cmbAnios_Click();
    if (cmbAPI->count() == 0) accept();
}

void frmReemplaza::cmdSalir_Click() { reject(); }

void frmReemplaza::cmdActOPI_Click()
{
    resultado_ = 55;
    reject();
}

// ---------------------------------------------------------------- replacement of a value

void frmReemplaza::Reemplaza()
{
    const QString viejo = lblBuscar->text();
    const QString nuevo = txtReemplaza->text();
    if (nuevo == viejo) {
        ui::MsgBox("Los textos a buscar y reemplazar son iguales", ui::vbExclamation);
        return;
    }
    if (!BD) return;
    ui::PunteroEspera espera;
    QApplication::processEvents();
    const QString v = Texto(viejo), n = Texto(nuevo);
    try {
        // all of it or nothing: a failing statement leaves every column as it was
        TransaccionBD t(*BD);
        if (codTipo_ == 1) {
            for (int k = 1; k <= gNumDatosParcela; ++k) {
                const QString c = "D_PARCELAS.DATO" + N(k);
                BD->Ejecutar("UPDATE D_PARCELAS SET " + c + " = " + n + " WHERE " + c + " = " + v + " ");
            }
            const int numCE = NumDatosCuaderno();
            Recordset rs = gBDAux().AbreStatic("SELECT * FROM X_CUADERNOS WHERE LISTAABIERTA LIKE 'P*' ");
            while (!rs.Eof()) {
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
            for (const char* col : {"DATOB4", "DATOB5", "DATOB9", "DATOB10"}) {
                const QString c = "D_ANALISIS." + QString::fromLatin1(col);
                BD->Ejecutar("UPDATE D_ANALISIS SET " + c + " = " + n + " WHERE " + c + " = " + v + " ");
            }
        }
        if (codTipo_ == 1 || codTipo_ == 2)
            BD->Ejecutar("UPDATE D_AGENDA SET D_AGENDA.CODIGO = " + n + " WHERE D_AGENDA.CODIGO = " + v + " ");
        t.Confirma();
    } catch (const ErrorBD& e) {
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
    QSignalBlocker b(cmbAnios);
    cmbAnios->clear();
    if (!BD) return;
    try {
        Recordset rs = BD->AbreStatic(
            "SELECT DISTINCT ANIO FROM D_CUADERNOS WHERE CODIGO LIKE '?\?-*' AND ANIO > 2003 ORDER BY ANIO");
        while (!rs.Eof()) {
            cmbAnios->addItem(mdlCampania::NombreCampania(rs["ANIO"].toString()));
            rs.MoveNext();
        }
    } catch (const ErrorBD&) {
    }
    cmbAnios->setCurrentIndex(-1);
}

void frmReemplaza::cmbAnios_Click()
{
    if (cmbAnios->currentIndex() < 0) return;
    anio_ = cmbAnios->currentText().left(4).toInt();
    LeeCodigosAPI(anio_);
    {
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
    if (modo_ != kModoCE) return;
    cmdReemplazar->setEnabled(false);
    lblNoOPI->hide();
    cmdActOPI->hide();
    if (!cmbOPI->currentText().isEmpty() && !cmbAPI->currentText().isEmpty()) {
        lblHlpReplace->setText("ejemplo:  " + cmbAPI->currentText() + "-XXXX-EC ---> " + cmbOPI->currentText().left(11) +
                               "-XXXX");
        cmdReemplazar->setEnabled(true);
    } else {
        lblHlpReplace->clear();
    }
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
    const QString api = mdlFunciones::LeeDato(*BD, "D_OPIs", "CODOPI", operador, "AÑOC", {}, anio_, "CODAPI");
    const QString cert = mdlFunciones::LeeDato(*BD, "D_OPIs", "CODOPI", operador, "AÑOC", {}, anio_, "EMPRCERT");
    const int n = gNumDatoCuaderno, m = gNumDatoOperador;
    int yaExisten = 0, fallidos = 0;
    for (const QString& viejo : codigos) {
        const QString nuevo = operador + "-" + viejo.mid(3, 2) + "-" + viejo.mid(13, 4);
        if (mdlFunciones::ExisteCuaderno(*BD, nuevo)) {
            ++yaExisten;
            continue;
        }
        try {
            // one notebook at a time, with the parcels that name it: never half converted
            TransaccionBD t(*BD);
            BD->Ejecutar("UPDATE D_CUADERNOS SET CODIGO = " + Texto(nuevo) + ", DATO1 = " + Texto(operador) +
                         ", DATO2 = " + Texto(api) + ", DATO4 = DATO5, DATO5 = Null, DATO6 = Null, DATO8 = " +
                         Texto(cert) + ", DATO9 = Null WHERE CODIGO = " + Texto(viejo));
            if (n > 0) {
                const QString cn = "D_PARCELAS.DATO" + N(n);
                BD->Ejecutar("UPDATE D_PARCELAS SET " + cn + " = " + Texto(nuevo) + " WHERE " + cn + " = " + Texto(viejo) +
                             " ");
                if (m > 0)
                    BD->Ejecutar("UPDATE D_PARCELAS SET D_PARCELAS.DATO" + N(m) + " = " + Texto(operador) + " WHERE " +
                                 cn + " = " + Texto(nuevo) + " ");
            }
            t.Confirma();
        } catch (const ErrorBD&) {
            ++fallidos;
        }
    }
    espera.Quita();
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
