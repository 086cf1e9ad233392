#include "operators/frmNewOPI.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/ValorTecleado.h"
#include "core/Recordset.h"
#include "core/RegistroLeido.h"
#include "core/SinError.h"
#include "core/bd/ErroresArchivo.h"
#include "core/TransaccionBD.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Nombrado.h"
#include "core/ui/AvisoEscritura.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"
#include "lists/mdlLeeCombos.h"
#include "notebook/mdlCuaderno.h"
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

    fraCodigo = Nombrado<QGroupBox>("fraCodigo", "Operador Producción Integrada");
    Label1 = Nombrado<QLabel>("Label1", "Nombre o Razón social:");
    txtNombre = Nombrado<QLineEdit>("txtNombre");
    txtNombre->setMinimumWidth(Px(7680));
    LimitaTecleo(txtNombre, 50);

    // the surnames of a person, or (associations) the holder's tax code: one in the same place
    fraApellidos = Nombrado<QGroupBox>("fraApellidos");
    txtApell.assign(3, nullptr);
    txtApell[1] = Nombrado<QLineEdit>("txtApell_1");
    txtApell[2] = Nombrado<QLineEdit>("txtApell_2");
    LimitaTecleo(txtApell[1], 25);
    LimitaTecleo(txtApell[2], 25);
    auto* apellidos = new QGridLayout(fraApellidos);
    apellidos->addWidget(Nombrado<QLabel>("lblApell_1", "Primer Apellido"), 0, 0);
    apellidos->addWidget(Nombrado<QLabel>("lblApell_2", "Segundo Apellido"), 0, 1);
    apellidos->addWidget(txtApell[1], 1, 0);
    apellidos->addWidget(txtApell[2], 1, 1);

    fraCIFNIF = Nombrado<QGroupBox>("fraCIFNIF");
    fraCIFNIF->hide();
    optPersona.assign(3, nullptr);
    optPersona[1] = Nombrado<QRadioButton>("optPersona_1", "Persona Física");
    optPersona[2] = Nombrado<QRadioButton>("optPersona_2", "Persona Jurídica");
    optPersona[1]->setChecked(true);
    lblCIFNIF = Nombrado<QLabel>("lblCIFNIF", "CIF/NIF solicitante");
    txtCIFNIF = Nombrado<QLineEdit>("txtCIFNIF");
    txtCIFNIF->setFixedWidth(txtCIFNIF->fontMetrics().horizontalAdvance("000000000") + 12);
    LimitaTecleo(txtCIFNIF, 8);
    lblLetra = Nombrado<QLabel>("lblLetra", "Letra");
    txtLetra = Nombrado<QLineEdit>("txtLetra");
    txtLetra->setFixedWidth(std::max(txtLetra->fontMetrics().horizontalAdvance("WW") + 12, AnchoTexto(lblLetra)));
    LimitaTecleo(txtLetra, 1);
    auto* cif = new QGridLayout(fraCIFNIF);
    cif->addWidget(optPersona[1], 0, 0);
    cif->addWidget(optPersona[2], 1, 0);
    cif->setColumnStretch(3, 1);
    ColocaCIF(1);

    lblProvincia = Nombrado<QLabel>("lblProvincia", "Provincia: ");
    cmbProvincias = Nombrado<QComboBox>("cmbProvincias");
    cmbProvincias->setMinimumWidth(Px(3300));

    lblTitCA = Nombrado<QLabel>("lblTitCA", "C.Auton.");
    lblTitProv = Nombrado<QLabel>("lblTitProv", "C. Provin");
    lblNumero = Nombrado<QLabel>("lblNumero", "Nº de Inscripción en Registro de Operadores (5 dígitos)");
    lblCodigo = Nombrado<QLabel>("lblCodigo", "Código del operador:");
    lblCA = Nombrado<QLabel>("lblCA");
    lblCA->setFrameShape(QFrame::Box);
    lblCA->setAlignment(Qt::AlignCenter);
    txtCod.assign(3, nullptr);
    txtCod[1] = Nombrado<QLineEdit>("txtCod_1");
    txtCod[1]->setReadOnly(true);
    txtCod[1]->setAlignment(Qt::AlignCenter);
    txtCod[2] = Nombrado<QLineEdit>("txtCod_2");
    LimitaTecleo(txtCod[2], 5);
    const int corto = std::max({AnchoTexto(lblTitCA), AnchoTexto(lblTitProv), Px(900)});
    for (QWidget* w : {static_cast<QWidget*>(lblCA), static_cast<QWidget*>(txtCod[1])}) w->setFixedWidth(corto);
    // wide enough for five letters as well as five digits
    txtCod[2]->setFixedWidth(std::max({Px(1200), txtCod[2]->fontMetrics().horizontalAdvance("000000") + 12,
                                       txtCod[2]->fontMetrics().horizontalAdvance("WWWWW") + 12}));

    // the name, the surnames or tax code, the province and the three parts of the code
    auto* g = new QGridLayout(fraCodigo);
    g->addWidget(Label1, 0, 0, 1, 4);
    g->addWidget(txtNombre, 1, 0, 1, 4);
    g->addWidget(fraApellidos, 2, 0, 1, 4);
    g->addWidget(fraCIFNIF, 2, 0, 1, 4);
    auto* provincia = new QHBoxLayout;
    provincia->addWidget(lblProvincia);
    provincia->addWidget(cmbProvincias);
    provincia->addStretch();
    g->addLayout(provincia, 3, 0, 1, 4);
    g->setRowMinimumHeight(4, 8);
    g->addWidget(lblTitCA, 5, 0);
    g->addWidget(lblTitProv, 5, 1);
    g->addWidget(lblNumero, 5, 2, 1, 2);
    g->addWidget(lblCA, 6, 0);
    g->addWidget(txtCod[1], 6, 1);
    g->addWidget(txtCod[2], 6, 2);
    g->addWidget(lblCodigo, 7, 0, 1, 4);
    g->setColumnStretch(3, 1);

    cmdAyudaMain = Nombrado<QPushButton>("cmdAyudaMain", "Ayuda");
    cmdAceptar = Nombrado<QPushButton>("cmdAceptar", "Aceptar");
    cmdCancelar = Nombrado<QPushButton>("cmdCancelar", "Cancelar");
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(fraCodigo);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdAyudaMain);
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    capa->addLayout(botones);
    capa->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmbProvincias, &QComboBox::currentIndexChanged, this, [this] { cmbProvincias_Click(); });
    connect(optPersona[1], &QRadioButton::clicked, this, [this] { optPersona_Click(1); });
    connect(optPersona[2], &QRadioButton::clicked, this, [this] { optPersona_Click(2); });
    connect(txtCIFNIF, &QLineEdit::textChanged, this, [this] { txtCIFNIF_Change(); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdAyudaMain, &QPushButton::clicked, this, [this] { cmdAyudaMain_Click(); });
    // the tax code's number takes digits only, read by its description typed, pasted and on
    // accepting alike; the register number is written as the register gives it, letters
    // included, and takes any character
    ValorTecleado::Dato nif;
    nif.rotulo = lblCIFNIF->text();
    nif.entrada = ValorTecleado::Entrada::Entero;
    nif.cifras = 8;
    ValorTecleado::Instala(txtCIFNIF, nif);
    txtCIFNIF->installEventFilter(this);
    lblCA->installEventFilter(this);
    txtCod[1]->installEventFilter(this);
    // no default button; Esc is "Cancelar"
    ui::TeclasDeVentana(this, nullptr, cmdCancelar);
}

QString frmNewOPI::Mostrar(int Modo, const QString& Provincia, const QString& OldCodOPI, const QString&)
{
    modo_ = Modo;
    provincia_ = Provincia;
    oldCodOPI_ = OldCodOPI;
    resultado_.clear();
    PreparaVentana();
    ui::AplicaDisposicion(this);   // its controls at the places they show at
    ui::Ejecuta(*this);
    return resultado_;
}

void frmNewOPI::PreparaVentana()
{
    if (ModoATRIA()) {
        setWindowTitle("Nueva ATRIA");
        fraCodigo->setTitle("ATRIA");
        Label1->setText("Denominación de la ATRIA");
        fraCIFNIF->show();
        fraApellidos->hide();
        txtCod[2]->setEnabled(false);
        lblNumero->setText("Código");
        lblCodigo->setText("Código " + gModoATRIA);
        cmdAyudaMain->hide();
    }
    mdlLeeCombos::LeeProvincias(gBDComun(), cmbProvincias, false);
    // an operator being edited is shown in its own province, the one its code names; a new
    // one in the province given
    int propia = -1;
    if (modo_ == 2 && oldCodOPI_.length() == 11)
        for (int i = 0; i < cmbProvincias->count() && propia < 0; ++i)
            if (cmbProvincias->itemData(i).toInt() == oldCodOPI_.mid(3, 2).toInt()) propia = i;
    if (propia >= 0) {
        cmbProvincias->setCurrentIndex(propia);
        cmbProvincias_Click();
    } else {
        mdlStdModulo::BuscaEnLista(true, cmbProvincias, provincia_, 0);
    }
    if (modo_ == 2 && BD) {
        auto dato = [this](const char* campo) {
            return mdlFunciones::LeeDato(*BD, "D_AGENDA", "CODIGO", oldCodOPI_, {}, {}, 0, QLatin1String(campo));
        };
        txtNombre->setText(dato("DATO1"));
        if (!ModoATRIA()) {
            txtApell[1]->setText(dato("DATO2"));
            txtApell[2]->setText(dato("DATO3"));
        } else {
            PonCIF(dato("DATO4"));
        }
        txtCod[2]->setText(oldCodOPI_.right(5));
        cifMostrado_ = txtCIFNIF->text();
        datosIniciales_ = DatosMostrados();
        // the operator's card as the dialog shows it: what its save compares with
        fichaLeida_ = RegistroLeido("D_AGENDA", "CODIGO = " + Texto(oldCodOPI_) + " AND TIPODATO = 22");
        SinError([&] { fichaLeida_.Lee(*BD); });
        if (!fichaLeida_.Existe()) fichaLeida_.Olvida();
    }
}

// The tax code split into the person kind, the number and the letter.
void frmNewOPI::PonCIF(const QString& cif)
{
    if (cif.isEmpty()) return;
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

// After a save refused for another user's doing: the boxes the user left untouched show the
// card as stored now, what the user typed stays, and the next save compares with the card as
// read now.
void frmNewOPI::MuestraGuardadaTrasRechazo()
{
    if (!fichaLeida_.Leido() || !BD) return;
    RegistroLeido::Valores mostrados{{"DATO1", txtNombre->text()}};
    if (!ModoATRIA()) mostrados << qMakePair(QStringLiteral("DATO2"), QVariant(txtApell[1]->text()))
                                << qMakePair(QStringLiteral("DATO3"), QVariant(txtApell[2]->text()));
    else mostrados << qMakePair(QStringLiteral("DATO4"), QVariant(CIFMostrado()));
    const RegistroLeido::Valores ahora = fichaLeida_.ReleeTrasRechazo(*BD, mostrados);
    if (ahora.isEmpty()) return;   // gone: nothing to show
    for (const auto& [campo, valor] : ahora) {
        const QString texto = mdlValores::Nz(valor);
        if (campo == QLatin1String("DATO1")) txtNombre->setText(texto);
        else if (campo == QLatin1String("DATO2")) txtApell[1]->setText(texto);
        else if (campo == QLatin1String("DATO3")) txtApell[2]->setText(texto);
        else if (campo == QLatin1String("DATO4")) {
            PonCIF(texto);
            cifMostrado_ = txtCIFNIF->text();
        }
    }
    auto leido = [this](const char* c) { return mdlValores::Nz(fichaLeida_.Valor(QLatin1String(c))); };
    datosIniciales_ = QStringList{leido("DATO1"), ModoATRIA() ? QString() : leido("DATO2"),
                                  ModoATRIA() ? QString() : leido("DATO3"), ModoATRIA() ? leido("DATO4") : QString()};
}

QString frmNewOPI::CIFMostrado() const
{
    return optPersona[1]->isChecked() ? txtCIFNIF->text() + txtLetra->text() : txtLetra->text() + txtCIFNIF->text();
}

QStringList frmNewOPI::DatosMostrados() const
{
    return {txtNombre->text(), txtApell[1]->text(), txtApell[2]->text(), ModoATRIA() ? CIFMostrado() : QString()};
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
    ColocaCIF(Index);
}

// The letter goes after the number for a natural person and before it for a legal one.
void frmNewOPI::ColocaCIF(int Index)
{
    auto* g = static_cast<QGridLayout*>(fraCIFNIF->layout());
    for (QWidget* w : {static_cast<QWidget*>(lblCIFNIF), static_cast<QWidget*>(txtCIFNIF),
                       static_cast<QWidget*>(lblLetra), static_cast<QWidget*>(txtLetra)})
        g->removeWidget(w);
    const int cifCol = Index == 1 ? 1 : 2, letraCol = Index == 1 ? 2 : 1;
    g->addWidget(lblCIFNIF, 0, cifCol);
    g->addWidget(txtCIFNIF, 1, cifCol);
    g->addWidget(lblLetra, 0, letraCol);
    g->addWidget(txtLetra, 1, letraCol);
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
    if (ModoATRIA() && !ValorTecleado::CompruebaCaja(txtCIFNIF, cifMostrado_)) return;
    if (!CompruebaCodigo(true) || !BD) return;
    const QString nuevo = CodigoNuevo();
    // the card's first line holds the whole name, which the notebook cover and the orders print
    const QString nombre = ModoATRIA() ? txtNombre->text()
                                       : mdlFunciones::NombreCompleto(
                                             {txtNombre->text(), txtApell[1]->text(), txtApell[2]->text()});

    if (modo_ == 1) {
        const QString cif = ModoATRIA() ? CIFMostrado() : QString();
        const int r = mdlParcelas::GuardaElementoAgenda(*BD, nuevo, 22, nombre, QString(), QString(),
                                                        ModoATRIA() ? 4 : 0, cif, true);
        if (r > 0) {
            resultado_ = nuevo;
            accept();
        }
        return;
    }

    // Only what the user changed is written, and the operator's card only while another user
    // has changed none of the data written since the dialog showed it. A new code reaches the
    // agenda cards, the campaigns, the parcels and the notebooks together: a failing step
    // leaves every one of them as it was.
    const QString viejo = oldCodOPI_;
    const bool codigoCambiado = nuevo != viejo;
    const bool datosCambiados = DatosMostrados() != datosIniciales_;
    RegistroLeido::Valores ficha;
    if (codigoCambiado) ficha.append({"CODIGO", nuevo});
    if (datosCambiados) {
        ficha.append({"DATO1", nombre});
        // the surnames are in the first line now; a card that still had them apart drops them
        if (!ModoATRIA()) ficha << qMakePair(QStringLiteral("DATO2"), QVariant()) << qMakePair(QStringLiteral("DATO3"), QVariant());
        else ficha.append({"DATO4", CIFMostrado()});
    }
    const RegistroLeido leida = fichaLeida_;
    const QString otrasFichas = fichaLeida_.Leido() ? QStringLiteral(" AND D_AGENDA.TIPODATO <> 22 ") : QString(" ");
    int paso = 0;
    try {
        TransaccionBD t(*BD);
        if (fichaLeida_.Leido()) {
            fichaLeida_.Guarda(*BD, ficha);
        } else if (datosCambiados) {
            if (!ModoATRIA())
                BD->Ejecutar("UPDATE D_AGENDA SET D_AGENDA.DATO2 = Null, D_AGENDA.DATO3 = Null WHERE "
                             "D_AGENDA.CODIGO = " + Texto(viejo) + " AND D_AGENDA.TIPODATO = 22 ");
            else
                BD->Ejecutar("UPDATE D_AGENDA SET D_AGENDA.DATO4 = " + Texto(CIFMostrado()) +
                             " WHERE D_AGENDA.CODIGO = " + Texto(viejo) + " AND D_AGENDA.TIPODATO = 22 ");
        }
        // the operator's other cards follow its code and name
        if (codigoCambiado)
            BD->Ejecutar("UPDATE D_AGENDA SET D_AGENDA.CODIGO = " + Texto(nuevo) + " WHERE D_AGENDA.CODIGO = " +
                         Texto(viejo) + otrasFichas);
        if (datosCambiados)
            BD->Ejecutar("UPDATE D_AGENDA SET D_AGENDA.DATO1 = " + Texto(nombre) + " WHERE D_AGENDA.CODIGO = " +
                         Texto(nuevo) + otrasFichas);
        if (codigoCambiado)
            BD->Ejecutar("UPDATE D_OPIs SET D_OPIs.CODOPI = " + Texto(nuevo) + " WHERE D_OPIs.CODOPI = " +
                         Texto(viejo) + " ");
        paso = 1;
        // where the parcels keep the group's name, a new name reaches them as a new code does
        if (codigoCambiado || (datosCambiados && mdlCuaderno::DatoOperadorEsNombre()))
            CambiaCodigoParcelas(viejo, nuevo);
        if (codigoCambiado) CambiaCodigoCuadernos(viejo, nuevo);
        t.Confirma();
    } catch (const ErrorBD& e) {
        fichaLeida_ = leida;   // nothing was written: the card stays as read
        if (RegistroLeido::EsRechazo(e)) {
            ui::MsgBox("No se ha guardado el " + gModoATRIA + ".\r" + e.descripcion, ui::vbExclamation);
            MuestraGuardadaTrasRechazo();
        } else if (paso == 0 && e.numero == NumErrorBD::ClaveDuplicada) {
            ui::MsgBox(e.descripcion, ui::vbOKOnly);
        } else if (EsErrorDeArchivo(e)) {
            if (ui::AvisaFalloEscritura("No se ha guardado el " + gModoATRIA + "; no se ha modificado ningún dato.", e))
                cmdAceptar_Click();
        } else {
            ui::MsgBox("No se ha podido cambiar el código del " + gModoATRIA + "; no se ha modificado ningún dato.\r" +
                           e.descripcion,
                       ui::vbExclamation);
        }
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
    const QVariant operador = mdlCuaderno::DatoOperadorParcela(*BD, nuevo);
    Recordset rs = BD->AbreDynamic("SELECT * FROM D_PARCELAS WHERE " + campo + " IS NOT NULL ");
    while (!rs.Eof()) {
        const QString cuaderno = mdlValores::Nz(rs[campo].Value());
        if (cuaderno.startsWith(viejo, Qt::CaseInsensitive)) {
            const QString codigo = nuevo + cuaderno.right(8);
            const bool otroOperador = !campoOpe.isEmpty() && rs[campoOpe].Value() != operador;
            if (codigo != cuaderno || otroOperador) {
                rs.Edit();
                if (otroOperador) rs[campoOpe] = operador;
                rs[campo] = codigo;
                rs.Update();
            }
        }
        rs.MoveNext();
    }
    rs.Close();
}

void frmNewOPI::CambiaCodigoCuadernos(const QString& viejo, const QString& nuevo)
{
    // each notebook of the operator takes the new operator code before its year and holding,
    // with its plans and parcels
    QStringList codigos;
    {
        Recordset rs = BD->AbreStatic("SELECT CODIGO FROM D_CUADERNOS WHERE DATO1 = " + Texto(viejo) + " ");
        for (; !rs.Eof(); rs.MoveNext())
            if (!rs["CODIGO"].isNull()) codigos << rs["CODIGO"].toString();
    }
    for (const QString& c : codigos) mdlCuaderno::RecodificaCuaderno(*BD, c, nuevo + c.right(8));
    // notebooks whose code does not carry the operator code keep it in their first datum
    BD->Ejecutar("UPDATE D_CUADERNOS SET DATO1 = " + Texto(nuevo) + " WHERE DATO1 = " + Texto(viejo) + " ");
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
        return ValorTecleado::FiltraEvento(txtCIFNIF, static_cast<QKeyEvent*>(e));
    return QDialog::eventFilter(o, e);
}
