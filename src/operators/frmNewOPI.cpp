#include "operators/frmNewOPI.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/TransaccionBD.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"
#include "registers/mdlParcelasAgenda.h"

using namespace mdlVariables;
using mdlSQL::Texto;

namespace {
bool ModoATRIA() { return gModoATRIA == QLatin1String("ATRIA"); }
}  // namespace

frmNewOPI::frmNewOPI(QWidget* parent) : QDialog(parent)
{
    using namespace ui;
    setObjectName("frmNewOPI");
    setWindowTitle("Nuevo Operador de Producción Integrada");
    setFixedSize(Px(8400), Px(5100));

    fraCodigo = Crea<QGroupBox>(this, "fraCodigo", 120, 60, 8160, 4320);
    fraCodigo->setTitle("Operador Producción Integrada");
    Label1 = Etiqueta(fraCodigo, "Label1", "Nombre o Razón social:", 240, 360, 2400, 255);
    txtNombre = Crea<QLineEdit>(fraCodigo, "txtNombre", 240, 630, 7680, 315);
    LimitaTecleo(txtNombre, 50);

    fraApellidos = Crea<QGroupBox>(fraCodigo, "fraApellidos", 120, 1020, 7920, 900);
    txtApell.assign(3, nullptr);
    Etiqueta(fraApellidos, "lblApell_1", "Primer Apellido", 120, 120, 3300, 255);
    Etiqueta(fraApellidos, "lblApell_2", "Segundo Apellido", 3600, 120, 3300, 255);
    txtApell[1] = Crea<QLineEdit>(fraApellidos, "txtApell_1", 120, 420, 3300, 315);
    txtApell[2] = Crea<QLineEdit>(fraApellidos, "txtApell_2", 3600, 420, 3300, 315);
    LimitaTecleo(txtApell[1], 25);
    LimitaTecleo(txtApell[2], 25);

    fraCIFNIF = Crea<QGroupBox>(fraCodigo, "fraCIFNIF", 120, 1020, 7920, 900);
    fraCIFNIF->hide();
    optPersona.assign(3, nullptr);
    optPersona[1] = Crea<QRadioButton>(fraCIFNIF, "optPersona_1", 120, 120, 1800, 285);
    optPersona[1]->setText("Persona Física");
    optPersona[2] = Crea<QRadioButton>(fraCIFNIF, "optPersona_2", 120, 480, 1800, 285);
    optPersona[2]->setText("Persona Jurídica");
    optPersona[1]->setChecked(true);
    lblCIFNIF = Etiqueta(fraCIFNIF, "lblCIFNIF", "CIF/NIF solicitante", 2160, 120, 1800, 255);
    txtCIFNIF = Crea<QLineEdit>(fraCIFNIF, "txtCIFNIF", 2160, 420, 1800, 315);
    LimitaTecleo(txtCIFNIF, 8);
    lblLetra = Etiqueta(fraCIFNIF, "lblLetra", "Letra", 4080, 120, 600, 255);
    txtLetra = Crea<QLineEdit>(fraCIFNIF, "txtLetra", 4080, 420, 600, 315);
    LimitaTecleo(txtLetra, 1);

    lblProvincia = Etiqueta(fraCodigo, "lblProvincia", "Provincia: ", 240, 2100, 1200, 255);
    cmbProvincias = Crea<QComboBox>(fraCodigo, "cmbProvincias", 1500, 2070, 3300, 315);

    lblTitCA = Etiqueta(fraCodigo, "lblTitCA", "C.Auton.", 240, 2580, 900, 255);
    lblTitProv = Etiqueta(fraCodigo, "lblTitProv", "C. Provin", 1260, 2580, 900, 255);
    lblNumero = Etiqueta(fraCodigo, "lblNumero", "Nº de Inscripción en Registro de Operadores (5 dígitos)", 2280,
                         2580, 5760, 255);
    lblCodigo = Etiqueta(fraCodigo, "lblCodigo", "Código del operador:", 240, 3420, 4000, 255);
    lblCA = Etiqueta(fraCodigo, "lblCA", QString(), 240, 2880, 900, 315);
    lblCA->setFrameShape(QFrame::Box);
    lblCA->setAlignment(Qt::AlignCenter);
    txtCod.assign(3, nullptr);
    txtCod[1] = Crea<QLineEdit>(fraCodigo, "txtCod_1", 1260, 2880, 900, 315);
    txtCod[1]->setReadOnly(true);
    txtCod[1]->setAlignment(Qt::AlignCenter);
    txtCod[2] = Crea<QLineEdit>(fraCodigo, "txtCod_2", 2280, 2880, 1200, 315);
    LimitaTecleo(txtCod[2], 5);

    cmdAyudaMain = Boton(this, "cmdAyudaMain", "Ayuda", 120, 4560, 1200, 400);
    cmdAceptar = Boton(this, "cmdAceptar", "Aceptar", 5520, 4560, 1320, 400);
    cmdCancelar = Boton(this, "cmdCancelar", "Cancelar", 6960, 4560, 1320, 400);
    cmdAceptar->setDefault(true);

    connect(cmbProvincias, &QComboBox::currentIndexChanged, this, [this] { cmbProvincias_Click(); });
    connect(optPersona[1], &QRadioButton::clicked, this, [this] { optPersona_Click(1); });
    connect(optPersona[2], &QRadioButton::clicked, this, [this] { optPersona_Click(2); });
    connect(txtCIFNIF, &QLineEdit::textChanged, this, [this] { txtCIFNIF_Change(); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdAyudaMain, &QPushButton::clicked, this, [this] { cmdAyudaMain_Click(); });
    txtCIFNIF->installEventFilter(this);
    lblCA->installEventFilter(this);
    txtCod[1]->installEventFilter(this);
}

QString frmNewOPI::Mostrar(int Modo, const QString& Provincia, const QString& OldCodOPI, const QString&)
{
    modo_ = Modo;
    provincia_ = Provincia;
    oldCodOPI_ = OldCodOPI;
    resultado_.clear();
    PreparaVentana();
    ui::Ejecuta(*this);
    return resultado_;
}

void frmNewOPI::PreparaVentana()
{
    if (ModoATRIA()) {
        setWindowTitle("Nueva ATRIA");
        fraCodigo->setTitle("ATRIA");
        Label1->setText("Denominación de la ATRIA");
        fraCIFNIF->move(fraApellidos->pos());
        fraCIFNIF->show();
        fraApellidos->hide();
        txtCod[2]->setEnabled(false);
        lblNumero->setText("Código");
        lblCodigo->setText("Código " + gModoATRIA);
        cmdAyudaMain->hide();
    }
    mdlLeeCombos::LeeProvincias(gBDComun(), cmbProvincias, false);
    mdlStdModulo::BuscaEnLista(true, cmbProvincias, provincia_, 0);
    if (modo_ == 2 && BD) {
        auto dato = [this](const char* campo) {
            return mdlFunciones::LeeDato(*BD, "D_AGENDA", "CODIGO", oldCodOPI_, {}, {}, 0, QLatin1String(campo));
        };
        txtNombre->setText(dato("DATO1"));
        if (!ModoATRIA()) {
            txtApell[1]->setText(dato("DATO2"));
            txtApell[2]->setText(dato("DATO3"));
        } else {
            const QString cif = dato("DATO4");
            if (!cif.isEmpty()) {
                if (cif.at(0).isDigit()) {
                    optPersona[1]->setChecked(true);
                    optPersona_Click(1);
                    txtCIFNIF->setText(cif.left(8));
                    txtLetra->setText(cif.mid(8, 1));
                } else {
                    optPersona[2]->setChecked(true);
                    optPersona_Click(2);
                    txtLetra->setText(cif.left(1));
                    txtCIFNIF->setText(cif.mid(1, 8));
                }
            }
        }
        txtCod[2]->setText(oldCodOPI_.right(5));
    }
}

void frmNewOPI::cmbProvincias_Click()
{
    const int i = cmbProvincias->currentIndex();
    if (i < 0) return;
    const int cod = cmbProvincias->itemData(i).toInt();
    txtCod[1]->setText(mdlStdModulo::RellenaCeros(cod, 2));
    lblCA->setText(
        mdlFunciones::LeeDato(gBDComun(), "B_PROVINCIAS", "CODPROVINCIA", txtCod[1]->text(), {}, {}, 0, "CODCA"));
}

void frmNewOPI::AvisaProvincia()
{
    ui::MsgBox("Para rellenar este dato, seleccione la Provincia en la lista de arriba");
}

void frmNewOPI::txtCIFNIF_Change()
{
    if (!txtCIFNIF->text().isEmpty()) txtCod[2]->setText(txtCIFNIF->text().mid(3));
}

void frmNewOPI::optPersona_Click(int Index)
{
    // the letter goes after the number for a natural person and before it for a legal one
    if (Index == 1) {
        ui::PonGeometria(lblCIFNIF, 2160, 120, 1800, 255);
        ui::PonGeometria(txtCIFNIF, 2160, 420, 1800, 315);
        ui::PonGeometria(lblLetra, 4080, 120, 600, 255);
        ui::PonGeometria(txtLetra, 4080, 420, 600, 315);
    } else {
        ui::PonGeometria(lblLetra, 2160, 120, 600, 255);
        ui::PonGeometria(txtLetra, 2160, 420, 600, 315);
        ui::PonGeometria(lblCIFNIF, 2880, 120, 1800, 255);
        ui::PonGeometria(txtCIFNIF, 2880, 420, 1800, 315);
    }
}

bool frmNewOPI::CompruebaCodigo(bool avisar)
{
    if (lblCA->text().length() == 2 && txtCod[1]->text().length() == 2 && txtCod[2]->text().length() == 5)
        return true;
    if (avisar) {
        if (lblCA->text().length() != 2 || txtCod[1]->text().length() != 2)
            ui::MsgBox("Debe seleccionar un provincia");
        else
            ui::MsgBox("Debe introducir el código de Operador de 5 dígitos");
    }
    return false;
}

QString frmNewOPI::CodigoNuevo() const { return lblCA->text() + "/" + txtCod[1]->text() + "-" + txtCod[2]->text(); }

void frmNewOPI::cmdAceptar_Click()
{
    if (txtNombre->text().trimmed().isEmpty()) {
        ui::MsgBox("Debe indicar " + Label1->text());
        return;
    }
    if (ModoATRIA() && (txtLetra->text().trimmed().isEmpty() || txtCIFNIF->text().trimmed().length() < 8)) {
        ui::MsgBox("Debe indicar " + lblCIFNIF->text() + " (8 dígitos) y letra");
        return;
    }
    if (!CompruebaCodigo(true) || !BD) return;
    const QString nuevo = CodigoNuevo();
    // the card's first line holds the whole name, which the notebook cover and the orders print
    const QString nombre = ModoATRIA() ? txtNombre->text()
                                       : mdlFunciones::NombreCompleto(
                                             {txtNombre->text(), txtApell[1]->text(), txtApell[2]->text()});

    if (modo_ == 1) {
        QString cif;
        if (ModoATRIA())
            cif = optPersona[1]->isChecked() ? txtCIFNIF->text() + txtLetra->text()
                                             : txtLetra->text() + txtCIFNIF->text();
        const int r = mdlParcelas::GuardaElementoAgenda(*BD, nuevo, 22, nombre, QString(), QString(),
                                                        ModoATRIA() ? 4 : 0, cif, true);
        if (r > 0) {
            resultado_ = nuevo;
            accept();
        }
        return;
    }

    // A new code reaches the agenda cards, the campaigns, the parcels and the notebooks together:
    // a failing step leaves every one of them as it was.
    const QString viejo = oldCodOPI_;
    int paso = 0;
    try {
        TransaccionBD t(*BD);
        BD->Ejecutar("UPDATE D_AGENDA SET D_AGENDA.CODIGO = " + Texto(nuevo) + ", D_AGENDA.DATO1 = " +
                     Texto(nombre) + " WHERE D_AGENDA.CODIGO = " + Texto(viejo) + " ");
        // the surnames are in the first line now; a card that still had them apart drops them
        if (!ModoATRIA())
            BD->Ejecutar("UPDATE D_AGENDA SET D_AGENDA.DATO2 = Null, D_AGENDA.DATO3 = Null WHERE D_AGENDA.CODIGO = " +
                         Texto(nuevo) + " AND D_AGENDA.TIPODATO = 22 ");
        BD->Ejecutar("UPDATE D_OPIs SET D_OPIs.CODOPI = " + Texto(nuevo) + " WHERE D_OPIs.CODOPI = " + Texto(viejo) +
                     " ");
        paso = 1;
        CambiaCodigoParcelas(viejo, nuevo);
        CambiaCodigoCuadernos(viejo, nuevo);
        t.Confirma();
    } catch (const ErrorBD& e) {
        if (paso == 0 && e.numero == NumErrorBD::ClaveDuplicada)
            ui::MsgBox(e.descripcion, ui::vbOKOnly);
        else
            ui::MsgBox("No se ha podido cambiar el código del " + gModoATRIA + "; no se ha modificado ningún dato.\r" +
                           e.descripcion,
                       ui::vbExclamation);
        return;
    }
    resultado_ = nuevo;
    accept();
}

void frmNewOPI::CambiaCodigoParcelas(const QString& viejo, const QString& nuevo)
{
    if (gNumDatoCuaderno <= 0) return;
    const QString campo = "DATO" + QString::number(gNumDatoCuaderno);
    const QString campoOpe = gNumDatoOperador > 0 ? "DATO" + QString::number(gNumDatoOperador) : QString();
    // the notebook code is compared as text, so that no character of the operator code acts as a pattern
    Recordset rs = BD->AbreDynamic("SELECT * FROM D_PARCELAS WHERE " + campo + " IS NOT NULL ");
    while (!rs.Eof()) {
        const QString cuaderno = mdlValores::Nz(rs[campo].Value());
        if (cuaderno.startsWith(viejo, Qt::CaseInsensitive)) {
            rs.Edit();
            if (!campoOpe.isEmpty()) rs[campoOpe] = nuevo;
            rs[campo] = nuevo + cuaderno.right(8);
            rs.Update();
        }
        rs.MoveNext();
    }
    rs.Close();
}

void frmNewOPI::CambiaCodigoCuadernos(const QString& viejo, const QString& nuevo)
{
    Recordset rs = BD->AbreDynamic("SELECT * FROM D_CUADERNOS WHERE DATO1 = " + Texto(viejo) + " ");
    while (!rs.Eof()) {
        rs.Edit();
        rs["DATO1"] = nuevo;
        const QVariant c = rs["CODIGO"].Value();
        if (!c.isNull()) rs["CODIGO"] = nuevo + c.toString().right(8);
        rs.Update();
        rs.MoveNext();
    }
    rs.Close();
}

void frmNewOPI::cmdAyudaMain_Click()
{
    mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + "/UlveraN.chm", mdlStdModulo::AyudaContexto, 20);
}

bool frmNewOPI::PuedeCerrar()
{
    if (!resultado_.isEmpty() || !CompruebaCodigo(false)) return true;
    return ui::MsgBox("¿Salir sin guardar?", ui::vbYesNo | ui::vbQuestion) == ui::vbYes;
}

// "Cancelar", Esc and the window's close button all come here.
void frmNewOPI::reject()
{
    if (PuedeCerrar()) QDialog::reject();
}

bool frmNewOPI::eventFilter(QObject* o, QEvent* e)
{
    if ((o == lblCA || o == txtCod[1]) && e->type() == QEvent::MouseButtonPress) {
        AvisaProvincia();
        return o == lblCA;
    }
    if (o == txtCIFNIF && e->type() == QEvent::KeyPress)
        return mdlStdModulo::FiltraEventoTecla(txtCIFNIF, static_cast<QKeyEvent*>(e), [this](int& k) {
            mdlStdModulo::FiltraTeclaEntero(txtCIFNIF->text(), k, false);
        });
    return QDialog::eventFilter(o, e);
}
