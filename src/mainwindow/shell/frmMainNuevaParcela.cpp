// The main window's commands that add parcel-campaigns or change which parcels the selection
// lists: a new parcel-campaign and a new campaign of the parcel shown (through the wizard),
// the cycle of the vegetables crop, the box that lists only the parcels with samplings, and
// the change of the parcel naming mode.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTreeWidget>
#include <QLabel>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "core/ui/ValorGuardado.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"
#include "parcels/frmNueva.h"
#include "parcels/mdlParcelas.h"
#include "startup/frmPrefs.h"

using namespace mdlVariables;

namespace {

// Colours of the sampled-only box: ticked, and as it stands otherwise.
constexpr long kVerde = 0x00FF00;
constexpr long kCeleste = 0xFFFFC0;

void PonFondo(QWidget* w, long color) { ui::PonColorFondo(w, ui::ColorQt(color)); }

}  // namespace

// The buttons of the parcel sheet and the connections of the commands built here (the group
// campaign button is connected with the multi-parcel window, ConectaMultiParcela).
void frmMain::ConectaNuevaParcela()
{
    mnuNuevaParcAnio->setEnabled(true);
    if (QAction* a = BotonToolbar(QStringLiteral("NuevaParcAño"))) a->setEnabled(true);

    const char* textos[3] = {"", "Nueva campaña para esta parcela", "Nueva campaña grupo parcelas"};
    const char* rotulos[3] = {"", "Nueva campaña", "Campaña grupo"};
    cmdNewCampParc.assign(3, nullptr);
    // after the page tabs of the sheet, each as wide as its caption
    auto* fila = fraDatos[1]->findChild<QHBoxLayout*>("filaFichaParcela");
    for (int i = 1; i <= 2; ++i) {
        auto* b = ui::Nombrado<QPushButton>(QString("cmdNewCampParc_%1").arg(i), QString::fromUtf8(rotulos[i]));
        b->setToolTip(QString::fromUtf8(textos[i]));
        b->setAccessibleName(QString::fromUtf8(textos[i]));
        if (fila) fila->insertWidget(i, b, 0, Qt::AlignBottom);
        else b->setParent(fraDatos[1]);
        cmdNewCampParc[static_cast<size_t>(i)] = b;
    }
    connect(cmdNewCampParc[1], &QPushButton::clicked, this, [this] { cmdNewCampParc_Click(1); });

    cmbCiclo->setEnabled(true);
    connect(cmbCiclo, &QComboBox::activated, this, [this] { cmbCiclo_Click(); });
    chkSoloConMuestr->setEnabled(true);
    PonFondo(chkSoloConMuestr, kCeleste);
    connect(chkSoloConMuestr, &QCheckBox::clicked, this, [this] { chkSoloConMuestr_Click(); });
}

// ---------------------------------------------------------------- new parcel-campaign

void frmMain::NuevaParcelaCampania(int& modo)
{
    const int anioAnterior = Anio;
    const QString codigoPTAnterior = CodigoPT;
    QString identificacion, codParcela, termCatastral;
    if (modo == 2) {
        if (!RecDParc.Abierto() || RecDParc.Eof()) return;
        identificacion = mdlValores::Nz(RecDParc.Valor("DATO1"));
        codParcela = CodParcela;
        const QVariant tc = RecDParc.Valor("TERMCATAS");
        if (!tc.isNull()) termCatastral = mdlValores::Nz(tc);
        RecFichaCopiada = {true, CodProvincia, CodTermino, CodParcela, Anio};
    }

    QString nomProvincia = NomProvincia, codProvincia = CodProvincia, nomTermino = NomTermino,
            codTermino = CodTermino, textoParcela = TxtParcela;
    int anio = Anio;
    {
        frmNueva asistente(this);
        asistente.BDat = &BDDatos;
        if (asistente.Mostrar(nomProvincia, codProvincia, nomTermino, codTermino, anio, textoParcela, identificacion,
                              codParcela, modo, termCatastral) != 1)
            return;
    }

    // The sheet shown is saved and the window locked before anything is written, so that the
    // moves below never write into rows of the transaction or lose what was typed.
    const bool desbloquear = EstadoBD == 1;
    if (desbloquear && !mnuCerrarBD_Click()) return;

    // The row, the copied sheet and the copied enclosures are written together or not at all.
    int resultado = 0;
    try {
        ui::PunteroEspera espera;
        TransaccionBD t(BDDatos);
        const QString tipo = termCatastral.trimmed().isEmpty() ? QStringLiteral("PNC") : QStringLiteral("PCC");
        resultado = mdlParcelas::NuevaParcela(BDDatos, codProvincia, codTermino, anio, codParcela, identificacion,
                                              termCatastral, tipo, 1);
        if (modo == 2 && resultado == 1) {
            // the new row takes the sheet of the campaign shown so far; the paste reloads the
            // sheet of the row shown, which the move below replaces by the new one
            RecDParc.Close();
            RecDParc = BDDatos.AbreDynamic("SELECT * FROM D_PARCELAS" +
                                           mdlCampania::WhereParcelaAnio(codProvincia, codTermino, anio, codParcela));
            PegaFichaParcela();
            mdlParcelas::CopiaRecintos(BDDatos, codigoPTAnterior, anioAnterior, anio);
        }
        t.Confirma();
    } catch (const ErrorBD& e) {
        LeeFichaParcela(CodProvincia, CodTermino, Anio, CodParcela);
        ui::MsgBox("No se ha podido registrar la parcela; no se ha grabado ningún dato.\r" + e.descripcion,
                   ui::vbExclamation);
        if (desbloquear) mnuAbrirBD_Click();
        return;
    }

    if (modo == 2 && resultado == 0)
        ui::MsgBox(QStringLiteral("Ya está abierta esa campaña para esta parcela"), ui::vbInformation);
    if (modo == 1) {
        cmbModoArbol_Click();
        ClaveArbol = QStringLiteral("~");
    }
    SeleccionaParcela(-1, nomProvincia, nomTermino, mdlCampania::NombreCampania(QString::number(anio)), codParcela,
                      identificacion, QString());
    SinError([&] { tbsDatos->Selecciona(1); });
    if (desbloquear && EstadoBD != 1) mnuAbrirBD_Click();
}

void frmMain::cmdNewCampParc_Click(int Index)
{
    cmdDummy->setFocus();
    if (EstadoBD == 1 && !mnuCerrarBD_Click()) return;
    if (!RecDParc.Abierto() || RecDParc.Eof()) {
        ui::MsgBox(QStringLiteral("No hay parcela seleccionada"), ui::vbExclamation);
        return;
    }
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada)) return;
    if (Index == 2) {
        NuevaCampaniaGrupo();   // the multi-parcel window (frmMainMultiParcela.cpp)
    } else {
        int modo = 2;
        NuevaParcelaCampania(modo);
    }
    SeleccionaParcela(-1, NomProvincia, NomTermino, TxtCampania, QString(), QString(), TxtParcela);
}

// ---------------------------------------------------------------- parcel list filters

bool frmMain::CambiaFiltroParcelas(const std::function<void()>& cambia)
{
    const bool desbloquear = EstadoBD == 1;
    if (desbloquear && !mnuCerrarBD_Click()) return false;
    {
        ui::PunteroEspera espera;
        cambia();
        SeleccionaParcela(-1, NomProvincia, NomTermino, TxtCampania, QString(), QString(), TxtParcela);
    }
    // the window is unlocked again only on a parcel shown
    if (desbloquear && EstadoBD == -1 && cmbParcelas->currentIndex() >= 0) mnuAbrirBD_Click();
    return true;
}

void frmMain::VaciaFichasSinParcela()
{
    OcultaListas();
    // the row goes first: a lock after this has nothing to write the empty boxes into
    RecDParc.Close();
    // no sheet, list or command reads the records of the parcel shown before: its code goes,
    // and with it every record list and the record each sheet stood on
    CodParcela.clear();
    CodigoPT.clear();
    for (size_t f = 2; f < cmbFechas.size(); ++f) {
        const QSignalBlocker b(cmbFechas[f]);
        cmbFechas[f]->clear();
        NumFichas[f] = 0;
    }
    if (cmbFechasA.size() > 3 && cmbFechasA[3]) {
        const QSignalBlocker b(cmbFechasA[3]);
        cmbFechasA[3]->clear();
    }
    for (Recordset& r : RecFichas) r.Close();
    RecMuestreosAso.Close();
    RecAplic.Close();
    AplicActual.reset();
    for (QLabel* l : {lblIncidencia, lblIncidenciaA, lblIncidenciaOPC}) mdlParcelas::LimpiaIncidencias(l);
    LimpiaFichaOpc();
    if (MSFOpc) {
        MSFOpc->clearContents();
        MSFOpc->setRowCount(0);
    }
    LimpiaFichaAplic();
    for (int n = 1; n <= NumDatos[3] && n < int(txtDElabv.size()); ++n) ui::MuestraGuardado(txtDElabv[size_t(n)]);
    LimpiaGrafico();
    LimpiaFichaAnalisis();
    for (size_t n = 1; n < txtDParc.size(); ++n) txtDParc[n]->clear();
    Recintos.reset();
    lvwRefParcSIG->clear();
    lblSuperficies->clear();
    // nor its records, its code, cycle and zone in the header
    lvwHistParc->clear();
    RotulaParcelaMostrada();
}

// The vegetables' cycle mark of every parcel-campaign of the file set for the cycle chosen, so
// that the lists and the tree hold all of its parcels, however they reached the file.
void frmMain::MarcaCicloElegido(bool avisa)
{
    if (gCultivo != "Horticolas") return;
    try {
        mdlParcelas::MarcaCiclo(BDDatos, Ciclo);
    } catch (const ErrorBD& e) {
        if (avisa) ui::MsgBox(e.descripcion);
    }
}

void frmMain::cmbCiclo_Click()
{
    const int antes = Ciclo;
    const bool cambiado = CambiaFiltroParcelas([this] {
        QApplication::processEvents();
        Ciclo = qMax(0, cmbCiclo->currentIndex());
        MarcaCicloElegido();
        CargaArbol();
        ClaveArbol = QStringLiteral("~");
    });
    if (!cambiado) {
        // the sheet could not be saved: it stays on screen under the cycle it was shown in
        const QSignalBlocker bloqueo(cmbCiclo);
        cmbCiclo->setCurrentIndex(antes);
    }
}

void frmMain::chkSoloConMuestr_Click()
{
    cmdDummy->setFocus();
    const bool marcada = chkSoloConMuestr->isChecked();
    const bool cambiado = CambiaFiltroParcelas([this, marcada] {
        if (marcada) {
            if (chkSoloMarca->isChecked()) {
                chkSoloMarca->setChecked(false);
                chkSoloMarca_Click();
            }
            try {
                mdlParcelas::MarcaParcelasMuestreos(BDDatos, Ciclo);
            } catch (const ErrorBD& e) {
                ui::MsgBox(e.descripcion);
            }
            PonFondo(chkSoloConMuestr, kVerde);
            chkSoloMarca->setChecked(true);
            chkSoloMarca_Click();
        } else {
            PonFondo(chkSoloConMuestr, kCeleste);
            RestauraMarcas();
            chkSoloMarca->setChecked(false);
            chkSoloMarca_Click();
        }
    });
    if (!cambiado) {
        const QSignalBlocker bloqueo(chkSoloConMuestr);
        chkSoloConMuestr->setChecked(!marcada);
    }
}

// The user's marks back in place of those of the sampled-parcels filter.
void frmMain::RestauraMarcas()
{
    try {
        mdlParcelas::RestauraMarcasUsuario(BDDatos);
    } catch (const ErrorBD& e) {
        ui::MsgBox("No se han podido recuperar las marcas de las parcelas; se recuperarán al volver a abrir la base "
                   "de datos.\r" + e.descripcion,
                   ui::vbExclamation);
    }
}

// ---------------------------------------------------------------- naming mode

void frmMain::CambiaPreferencias()
{
    const int modoAntes = gPrefsInicio.ModoListParc;
    frmPrefs f(this);
    f.BD = &BDDatos;
    if (f.Nuevas_Prefs() != 1 || gPrefsInicio.ModoListParc == modoAntes) return;
    CargaArbol();
    ClaveArbol = QStringLiteral("~");
    // the label of the parcel shown under the new mode
    QString etiqueta;
    const int k = cmbParcelas->currentIndex();
    if (k >= 0) {
        bool ok = false;
        int pos = cmbParcelas->itemData(k).toInt(&ok);
        if (!ok || pos < 0 || pos >= gCodParcelas.size()) pos = k;
        if (pos < gCodParcelas.size() && pos < gNomParcelas.size())
            etiqueta = mdlLeeCombos::TextoParcela(gCodParcelas[pos], gNomParcelas[pos]);
    }
    try {
        mdlLeeCombos::LeeParcelasCombo(BDDatos, OrdenSeleccion, cmbParcelas, CodProvincia, CodTermino, Anio,
                                       SoloMarcadas, Ciclo);
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
        return;
    }
    mdlStdModulo::BuscaEnLista(true, cmbParcelas, etiqueta, 0);
}
