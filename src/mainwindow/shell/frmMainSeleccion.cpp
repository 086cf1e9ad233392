// The parcel-campaign shown by the main window: the cascade of the province, municipality,
// campaign and parcel combos in both orders, the loading of a parcel-campaign and its labels,
// the edit lock with its password, and the refresh of one data frame.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QHeaderView>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <optional>

#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/LecturaEntera.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"
#include "mainwindow/shell/mdlCuerpoPrincipal.h"
#include "parcels/mdlParcelas.h"
#include "core/SinError.h"

using namespace mdlVariables;

namespace {
// Selects an item as the user would: the combo's click handler runs.
void EligeItem(QComboBox* cmb, int i)
{
    cmb->setCurrentIndex(i);
    emit cmb->activated(i);
}
QString Texto(QComboBox* cmb) { return cmb->currentIndex() >= 0 ? cmb->currentText() : QString(); }

// A selection list of the window ('lista': the provinces, a province's municipalities) read short
// of a damaged database: the user is told, once for each list while the window is open.
void AvisaListaIncompleta(QWidget* ventana, const QString& lista, const ErrorBD& danio, const QString& texto)
{
    static const char* const kDichas = "listasIncompletasDichas";
    QStringList dichas = ventana->property(kDichas).toStringList();
    if (dichas.contains(lista)) return;
    ventana->setProperty(kDichas, dichas << lista);
    ui::AvisaDanio(danio, texto);
}
}

// Positions a combo on a text (case ignored): the first equal item, else the first item.
namespace {
// A combo box put back on the item shown before, without running its handler: the sheet of
// that item could not be saved and stays on screen.
void VuelveA(QComboBox* combo, const QString& texto)
{
    const QSignalBlocker bloqueo(combo);
    combo->setCurrentIndex(combo->findText(texto));
}
}   // namespace

void frmMain::PosicionaCombo(QComboBox* cmb, const QString& texto)
{
    mdlStdModulo::BuscaEnLista(true, cmb, texto, 0);
}

// ---------------------------------------------------------------- combo clicks

void frmMain::cmbProvincias_Click()
{
    OcultaListas();
    if (cmbProvincias->currentIndex() < 0) return;
    CodProvincia = mdlLeeCombos::CodProvinciaDeDato(cmbProvincias->currentData().toInt());
    std::optional<ErrorBD> danio;
    try {
        danio = ui::DanioDe([&] {
            mdlLeeCombos::LeeTerminosParcelas(BDDatos, cmbTerminos, CodProvincia, 0, "SICONDATOS", SoloMarcadas, Ciclo);
        });
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
        return;
    }
    NomProvincia = cmbProvincias->currentText();
    // a municipality whose name or parcels cannot be read is not listed: the user is told
    if (danio)
        AvisaListaIncompleta(this, "municipios " + CodProvincia, *danio,
                             "La lista de municipios de " + NomProvincia +
                                 " está incompleta: faltan los que no se han podido leer, y con ellos sus parcelas.");
    if (cmbTerminos->count() > 0) EligeItem(cmbTerminos, 0);
}

void frmMain::cmbTerminos_Click()
{
    OcultaListas();
    if (cmbTerminos->currentIndex() < 0) return;
    CodTermino = mdlLeeCombos::CodTerminoDeDato(cmbTerminos->currentData().toInt());
    NomTermino = cmbTerminos->currentText();
    QApplication::processEvents();
    try {
        if (OrdenSeleccion == 1) {
            const QString campania = TxtCampania;
            mdlLeeCombos::LeeCampanias(BDDatos, cmbAnios, CodProvincia, CodTermino, QString(), gCampaniaPartida,
                                       SoloMarcadas, Ciclo);
            if (CargaActiva) PosicionaCombo(cmbAnios, campania);
        } else {
            mdlLeeCombos::LeeParcelas(BDDatos, cmbParcelas, CodProvincia, CodTermino, 0, 0, SoloMarcadas, Ciclo);
            if (CargaActiva && cmbParcelas->count() > 0) EligeItem(cmbParcelas, 0);
        }
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
    }
}

void frmMain::cmbAnios_Click()
{
    const int anioAntes = Anio;
    OcultaListas();
    bool desbloquear = false;
    if (EstadoBD == 1) {
        desbloquear = true;
        const QString elegida = cmbAnios->currentText();
        const QString mostrada = CodigoPT;
        // the sheet shown is saved on its own parcel-campaign before another one is loaded (a
        // positioning that loads nothing yet leaves it to the parcel click)
        if ((FichaActual == 4 || CargaActiva) && !mnuCerrarBD_Click()) {
            VuelveA(cmbAnios, TxtCampania);   // the sheet could not be saved: it stays on screen
            return;
        }
        if (CodigoPT != mostrada) {
            // the save found the parcel shown deleted and showed another one: the campaign
            // chosen is chosen again in the lists read anew
            const int i = cmbAnios->findText(elegida);
            if (i >= 0) EligeItem(cmbAnios, i);
            if (EstadoBD == -1 && cmbParcelas->currentIndex() >= 0) mnuAbrirBD_Click();
            return;
        }
    }
    Anio = cmbAnios->currentText().left(4).toInt();
    if (Anio != anioAntes) {
        // the parcel tree is rebuilt for the new campaign when it is shown
        cmbModoArbol_Click();
        lblAnioTree->setText(cmbAnios->currentText());
        ClaveArbol = "~";
    }
    txtCampAzucar->setText("C. azucar.: " + mdlCampania::NombreCampania(QString::number(Anio + 1)));
    TxtCampania = cmbAnios->currentText();
    if (cmbAnios->currentIndex() >= 0 && OrdenSeleccion == 1) {
        const QString parcela = Texto(cmbParcelas);
        try {
            mdlLeeCombos::LeeParcelas(BDDatos, cmbParcelas, CodProvincia, CodTermino, Anio, 0, SoloMarcadas, Ciclo);
        } catch (const ErrorBD& e) {
            ui::MsgBox(e.descripcion);
            return;
        }
        if (!CargaActiva) return;
        PosicionaCombo(cmbParcelas, parcela);
    } else {
        CargaParcela();
    }
    if (desbloquear) mnuAbrirBD_Click();
    cmbAnios->setFocus();
}

void frmMain::cmbParcelas_Click()
{
    int indice = cmbParcelas->currentIndex();
    if (indice < 0) return;
    OcultaListas();
    bool desbloquear = false;
    if (EstadoBD == 1) {
        const QString elegida = cmbParcelas->itemText(indice);
        const QString mostrada = CodigoPT;
        if (!mnuCerrarBD_Click()) {
            VuelveA(cmbParcelas, TxtParcela);
            return;
        }
        desbloquear = true;
        // a save that found the parcel shown deleted read the lists again without it and
        // showed another parcel: the one chosen is looked for in them
        if (CodigoPT != mostrada) {
            indice = cmbParcelas->findText(elegida);
            if (indice < 0) return;
            const QSignalBlocker b(cmbParcelas);
            cmbParcelas->setCurrentIndex(indice);
        }
    }
    bool ok = false;
    int pos = cmbParcelas->itemData(indice).toInt(&ok);
    if (!ok || pos < 0 || pos >= gCodParcelas.size()) pos = indice;
    CodParcela = pos < gCodParcelas.size() ? gCodParcelas[pos] : QString();
    TxtParcela = cmbParcelas->currentText();
    CodigoPT = CodProvincia + "-" + CodTermino + "-" + CodParcela;
    QApplication::processEvents();
    if (OrdenSeleccion == 1) {
        CargaParcela();
        if (chkVerArbol->isChecked()) {
            LlenaArbolRama(CodigoPT, QString());
            SeleccionaNodoParcela();
        }
    } else {
        try {
            mdlLeeCombos::LeeCampanias(BDDatos, cmbAnios, CodProvincia, CodTermino, CodParcela, gCampaniaPartida,
                                       SoloMarcadas, Ciclo);
        } catch (const ErrorBD& e) {
            ui::MsgBox(e.descripcion);
            return;
        }
        if (!CargaActiva) return;
        if (cmbAnios->count() > 0)
            PosicionaCombo(cmbAnios, TxtCampania);
        else
            CompruebaParcelaMostrada();   // no campaign left: another user deleted it since the list was read
    }
    if (desbloquear) mnuAbrirBD_Click();

    cmbParcelas->setFocus();
}

// ---------------------------------------------------------------- loading a parcel-campaign

// True when the remembered parcel-campaign is the one the window shows now.
bool frmMain::EsParcelaMostrada(const std::array<QString, 5>& p) const
{
    return !p[3].isEmpty() && p[3] == CodParcela && p[0] == Texto(cmbProvincias) && p[1] == Texto(cmbTerminos) &&
           p[4] == Texto(cmbAnios);
}

// Back to the parcel-campaign shown before the current one.
void frmMain::cmdHistParc_Click()
{
    const std::array<QString, 5> p = ParcelaAnterior;
    if (!p[2].isEmpty() || !p[3].isEmpty()) SeleccionaParcela(0, p[0], p[1], p[4], p[3], p[2], QString());
    cmdDummy->setFocus();
}

void frmMain::CargaParcela()
{
    if (!CargaActiva) return;
    // one deleted by another user is not shown: another one is, in lists read anew
    if (!CompruebaParcelaMostrada()) return;
    RefrescaFicha(1);
    if (chkParcAsoc->isChecked()) MuestraParcelaAsociada("muestreos", 0);
    MarcaTiposConMuestreos();
    if (FichaActual != 1) {
        if (FichaActual == 4 && !optParcAsocA[0]->isChecked()) {
            // the analyses sheet lists the associated parcels' analyses of the sources chosen
            for (int i = 1; i <= 3; ++i)
                if (optParcAsocA[i]->isChecked()) optParcAsocA_Click(i);
        } else {
            RefrescaFicha(FichaActual);
        }
    }
    SinErrorBD([&] {
        // the same parcel-campaign loaded again is no move: going back still leads to the one before
        if (!EsParcelaMostrada(ParcelaMostrada)) ParcelaAnterior = ParcelaMostrada;
        cmdHistParc->setEnabled(!ParcelaAnterior[2].isEmpty());
        const QString ident = RecDParc.Abierto() && !RecDParc.Eof() ? RecDParc.Valor("DATO1").toString() : QString();
        ParcelaMostrada = {Texto(cmbProvincias), Texto(cmbTerminos), ident, CodParcela, Texto(cmbAnios)};
        NomParcela = ident;
    });
    SinErrorBD([&] {
        ActualizaHistorial();
        // in ascending date order whichever column it was sorted by before, an empty list too:
        // the records added to it later are listed in that order (the arrow on the date's
        // header, the rows by the hidden day column)
        QHeaderView* cab = lvwHistParc->header();
        cab->setSortIndicatorShown(true);
        cab->setSortIndicator(0, Qt::AscendingOrder);
        ColOrdenHistorial = 1;
        mdlFunciones::RestableceOrden(lvwHistParc);
        if (lvwHistParc->currentItem()) lvwHistParc->scrollToItem(lvwHistParc->currentItem());
    });
    // the enclosure panel shows the parcel-campaign loaded, whichever way it was reached
    if (!fraRelParcSIG->isHidden()) SinErrorBD([&] { MuestraRecintos(); });
    // and so does the header, whichever combo, tree node, key or go-to text reached it
    RotulaParcelaMostrada();
}

// The header of the selection frame names the parcel-campaign shown: its code (or, without a
// land-register code, its own code and the species), the cycle and species of a vegetable
// parcel and the vulnerable zone it lies in. Empty when no parcel is shown. Failures here are
// passed over: the header keeps what it could show.
void frmMain::RotulaParcelaMostrada()
{
    SinErrorBD([&] {
        lblSpp->clear();
        lblZV->clear();
        lblZV->setToolTip(QString());
        if (TipoFicha[2] != "RECOLEC") lblLinkHlp->clear();
        lblIdentificacion->clear();
        if (cmbParcelas->currentIndex() < 0 || CodParcela.isEmpty()) return;
        QString especie;
        const bool conFila = RecDParc.Abierto() && !RecDParc.Eof();
        if (gNumCultivo == 10 && gNumDatoEspecie > 0 && conFila) {
            const QVariant v = RecDParc.Valor("DATO" + QString::number(gNumDatoEspecie));
            if (!v.isNull()) especie = v.toString().trimmed();
        }
        const bool sinCatastro = !conFila || RecDParc.Valor("TERMCATAS").isNull();
        if (sinCatastro) {
            lblIdentificacion->setText(CodParcela + "  " + especie);
        } else {
            if (CodigoPT.length() == 23 && gNumCultivo == 10) lblSpp->setText(" C" + CodigoPT.mid(22, 1));
            lblSpp->setText(lblSpp->text() + " " + especie);
            lblIdentificacion->setText(CodigoPT);
            QString desc;
            const int zona = mdlFunciones::ZonaZV(CodigoPT.left(10), desc);
            if (zona > 0) {
                lblZV->setText("Zona Vulnerable " + QString::number(zona));
                lblZV->setToolTip("Zona vulnerable " + desc + ". Hacer clic para más información");
                if (TipoFicha[2] == "RIEGO" || TipoFicha[2] == "FERTILI") {
                    lblLinkHlp->setText(lblZV->text() + " a nitratos de origen agrario");
                    lblLinkHlp->show();
                }
            }
        }
    });
    // the selection frame gives the new captions their room at once
    if (central->layout()) central->layout()->activate();
}

void frmMain::MuestraParcelaAsociada(const QString& tipo, int indice)
{
    SinError([&] {
        QString referencia;
        if (tipo == "muestreos") {
            const int n = gDatoParcAsociada.mid(4).toInt();
            if (n > 0 && n < int(txtDParc.size())) referencia = txtDParc[n]->text().trimmed();
        } else if (tipo.left(8) == QStringLiteral("análisis") && indice >= 1 && indice <= 3) {
            const int n = gNumDatoParcAnalisis[indice - 1];
            if (n > 0 && n < int(txtDParc.size())) referencia = txtDParc[n]->text().trimmed();
        }
        lblLinkPasoc->setPalette(lblParcelas->palette());
        QFont f = lblLinkPasoc->font();
        f.setUnderline(false);
        lblLinkPasoc->setFont(f);
        lblLinkPasoc->unsetCursor();
        EstadoParcAso = 0;
        EstadoParcAso = LeeParcelaAsociada(referencia, CodProvinciaAso, CodTerminoAso, CodParcelaAso, NomParcelaAso);
        if (EstadoParcAso == 1) {
            lblParcelaAso->setText(mdlLeeCombos::TextoParcela(CodParcelaAso, NomParcelaAso));
            QPalette p = lblLinkPasoc->palette();
            p.setColor(QPalette::WindowText, QColor(0, 0, 255));
            lblLinkPasoc->setPalette(p);
            f.setUnderline(true);
            lblLinkPasoc->setFont(f);
            lblLinkPasoc->setCursor(Qt::PointingHandCursor);
        } else if (EstadoParcAso == -1) {
            lblParcelaAso->setText(" Parcela de Referencia");
        } else {
            lblParcelaAso->setText(" Sin Parc. asociada " + tipo);
        }
    });
}

// ---------------------------------------------------------------- positioning

// The texts are taken by value: callers pass the window's own NomProvincia, NomTermino... which
// the cascade below overwrites while it runs.
void frmMain::SeleccionaParcela(int modo, QString provincia, QString termino, QString campania, QString codParcela,
                                QString nomParcela, QString textoParcela)
{
    if (modo == -1) {
        try {
            const std::optional<ErrorBD> danio = ui::DanioDe(
                [&] { mdlLeeCombos::LeeProvinciasParcelas(BDDatos, cmbProvincias, 0, true, SoloMarcadas, Ciclo); });
            // a province whose name or parcels cannot be read is not listed: the user is told
            if (danio)
                AvisaListaIncompleta(this, "provincias", *danio,
                                     "La lista de provincias está incompleta: faltan las que no se han podido leer, y "
                                     "con ellas sus parcelas.");
        } catch (const ErrorBD& e) {
            ui::MsgBox(e.descripcion);
        }
        if (cmbProvincias->count() == 0) {
            cmbTerminos->clear();
            cmbAnios->clear();
            cmbParcelas->clear();
            // no parcel left to show (a filter, a delete, an import): nothing of the one shown before stays
            VaciaFichasSinParcela();
            return;
        }
    }
    // a move to a parcel-campaign the user picked saves the sheet shown before the place combos
    // move; when it cannot be saved, the window stays wholly on the parcel shown, with what was
    // typed, and so does the tree
    bool desbloquear = false;
    if (modo == 0 && EstadoBD == 1) {
        if (!mnuCerrarBD_Click()) {
            SeleccionaNodoParcela();
            return;
        }
        desbloquear = true;
    }
    CargaActiva = provincia == "-~-";
    if (Texto(cmbProvincias) != provincia) PosicionaCombo(cmbProvincias, provincia);
    if (Texto(cmbTerminos) != termino) PosicionaCombo(cmbTerminos, termino);
    const QString textoParc = !textoParcela.isEmpty() ? textoParcela : mdlLeeCombos::TextoParcela(codParcela, nomParcela);
    if (OrdenSeleccion == 1) {
        if (Texto(cmbAnios) != campania) PosicionaCombo(cmbAnios, campania);
        CargaActiva = true;
        if (Texto(cmbParcelas) == textoParc && !textoParc.isEmpty())
            cmbParcelas_Click();
        else
            PosicionaCombo(cmbParcelas, textoParc);
    } else {
        if (Texto(cmbParcelas) != textoParc) PosicionaCombo(cmbParcelas, textoParc);
        CargaActiva = true;
        if (Texto(cmbAnios) != campania)
            PosicionaCombo(cmbAnios, campania);
        else
            cmbAnios_Click();
    }
    CargaActiva = true;
    if (desbloquear && EstadoBD == -1 && cmbParcelas->currentIndex() >= 0) mnuAbrirBD_Click();
}

void frmMain::SeleccionaParcelaListada(const QString& provincia, const QString& termino, const QString& campania,
                                       const QString& textoParcela)
{
    SeleccionaParcela(-1, provincia, termino, campania, QString(), QString(), textoParcela);
    for (int i = 0; i < cmbProvincias->count() && cmbParcelas->currentIndex() < 0; ++i)
        SeleccionaParcela(0, cmbProvincias->itemText(i), QString(), campania, QString(), QString(), QString());
}

void frmMain::IrAParcelaCodigo(int modo, const QString& codigoCompuesto, int anio, const QString& textoParcela)
{
    const QString prov = codigoCompuesto.left(2);
    const QString term = codigoCompuesto.mid(3, 3);
    const QString nomProv = mdlFunciones::LeeDato(gBDComun(), "B_PROVINCIAS", "CODPROVINCIA", prov, QString(),
                                                  QString(), 0, "DESCPROVINCIA");
    const QString nomTerm = mdlFunciones::LeeDato(gBDComun(), "B_TERMINOS", "CODTERMINO", term, "CODPROVINCIA", prov, 0,
                                                  "DESCTERMINO");
    SeleccionaParcela(modo, nomProv, nomTerm, mdlCampania::NombreCampania(QString::number(anio)), QString(), QString(),
                      textoParcela);
}

void frmMain::IrAParcela(const QString& textoIr)
{
    const int p = textoIr.indexOf('~');
    if (p < 0) return;
    const int anio = textoIr.mid(p + 1, 4).toInt();
    const QString codigo = textoIr.mid(p + 5);
    const QString etiqueta = textoIr.left(p);
    IrAParcelaCodigo(0, codigo, anio, etiqueta);
}

void frmMain::CambiaOrdenSeleccion()
{
    if (cmbProvincias->currentIndex() < 0) return;
    // the parcel before the campaign, or back: the two swap places in the selection row
    mdlCuerpoPrincipal::ParcelaAntesQueCampania(this, OrdenSeleccion == 1);
    QApplication::processEvents();
    OrdenSeleccion = -OrdenSeleccion;
    const QString parcela = Texto(cmbParcelas);
    const QString campania = Texto(cmbAnios);
    CargaActiva = false;
    cmbTerminos_Click();
    SeleccionaParcela(0, NomProvincia, NomTermino, campania, QString(), QString(), parcela);
    cmdDummy->setFocus();
}

// ---------------------------------------------------------------- edit lock

void frmMain::mnuAbrirBD_Click()
{
    lblFenol->show();
    if (FichaActual == 3 && chkParcAsoc->isChecked()) chkParcAsoc->setChecked(false);
    if (FichaActual == 4 && !optParcAsocA[0]->isChecked()) optParcAsocA[0]->setChecked(true);
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada)) return;
    if (cmbParcelas->currentIndex() < 0) {
        ui::MsgBox("No hay parcela seleccionada", ui::vbExclamation);
        return;
    }
    // a parcel another user deleted takes no typing: another one is shown, locked
    if (EstadoBD == -1 && !CompruebaParcelaMostrada()) return;
    if (EstadoBD == -1) {
        PonBotonAbrirBD(true);
        HabilitaFicha(-1);
        EstadoBD = 1;
        QWidget* foco = nullptr;
        if (FichaActual == 1 && txtDParc.size() > 1 && txtDParc[1]->isVisible()) foco = txtDParc[1];
        else if (FichaActual == 3 && PrimerDato[3] > 0 && PrimerDato[3] < int(txtDElabv.size())) foco = txtDElabv[PrimerDato[3]];
        else if (FichaActual == 4) {
            if (cmbFechas[4]->count() == 0) foco = cmdNuevoMuest[4];
            else if (txtDAnalisisB.size() > 1) foco = txtDAnalisisB[1];
        }
        if (foco && foco->isEnabled()) foco->setFocus();
        DatoActual = 1;
    }
    gAlgodonActualizado = false;
    cmdDummy->setFocus();
}

bool frmMain::mnuCerrarBD_Click()
{
    lblFenol->hide();
    OcultaListas();
    bool guardada = true;
    if (EstadoBD == 1) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        PonBotonAbrirBD(false);
        HabilitaFicha(0);
        EstadoBD = -1;
        switch (FichaActual) {
        case 1: guardada = GuardaFichaParcela(); break;
        case 2: guardada = GuardaFichaOpc(); break;
        case 3: guardada = GuardaFichaMuestreo(); break;   // only a record the list stands on
        case 4:
            if (cmbFechas[4]->currentIndex() >= 0) guardada = GuardaFichaAnalisis();
            break;
        default: break;   // the record sheets save themselves through their own routines
        }
        QApplication::restoreOverrideCursor();
        if (!guardada) {
            // the failure was shown: the sheet stays open with what was typed, to try again or copy it
            EstadoBD = 1;
            HabilitaFicha(-1);
            PonBotonAbrirBD(true);
            lblFenol->show();
        }
    }
    cmdDummy->setFocus();
    return guardada;
}

void frmMain::VuelveAlRegistro(int ficha)
{
    const QSignalBlocker bloqueo(cmbFechas[ficha]);
    cmbFechas[ficha]->setCurrentIndex(int(RecFichas[ficha].AbsolutePosition()));
}

void frmMain::HabilitaFicha(int estado)
{
    const bool activo = estado != 0;
    auto habilita = [activo](const auto& v, int hasta) {
        for (int i = 1; i <= hasta && i < int(v.size()); ++i)
            if (v[i]) v[i]->setEnabled(activo);
    };
    switch (FichaActual) {
    case 1: habilita(txtDParc, NumDatos[1]); break;
    case 2: habilita(txtDOpc, gMaxDatosOpc); break;
    case 3: habilita(txtDElabv, gMaxDatosMuestreo); break;
    case 4:
        habilita(txtDAnalisisB, int(txtDAnalisisB.size()));
        habilita(txtDAnalisisT, int(txtDAnalisisT.size()));
        habilita(txtDAnalisisV, int(txtDAnalisisV.size()));
        break;
    default: break;
    }
    if (FichaActual >= 2 && FichaActual <= 5) {
        for (QPushButton* b : {cmdEditFecha[FichaActual], cmdNuevoMuest[FichaActual], cmdDelMuestr[FichaActual]})
            b->setEnabled(activo);
    }
}

void frmMain::RefrescaFicha(int ficha)
{
    if (!CargaActiva) return;
    for (QLabel* l : {lblIncidencia, lblIncidenciaA, lblIncidenciaOPC}) mdlParcelas::LimpiaIncidencias(l);
    if (ficha == 1) LeeFichaParcela(CodProvincia, CodTermino, Anio, CodParcela);
    if (ficha == 2 || ficha == 5) {
        try {
            LeeFechasOpc(ficha, CodProvincia, CodTermino, Anio, CodParcela);
            // the grid follows the parcel-campaign too, with the type it shows
            if (ficha == 2) optOpc_Click(IndTipoOpc);
        } catch (const ErrorBD& e) {
            ui::MsgBox(e.descripcion);
        }
    }
    if (ficha == 3) {
        LimpiaGrafico();
        try {
            LeeFechasMuestreo(CodProvincia, CodTermino, Anio, CodParcela, TipoFicha[3]);
        } catch (const ErrorBD& e) {
            ui::MsgBox(e.descripcion);
        }
        LeeMuestreosAsociada(TipoFicha[3]);
        if (TipoFicha[3] == "G" && gCultivo == "Remolacha") MuestraAcumCleonus();
    }
    if (ficha == 4) {
        try {
            LeeFechasAnalisis(CodProvincia, CodTermino, Anio, CodParcela, QString());
        } catch (const ErrorBD& e) {
            ui::MsgBox(e.descripcion);
        }
    }
    // frames 2 to 5 fill their record lists through their own sheets
}

void frmMain::OcultaListas()
{
    // only the first open list of the sheets is closed: the parcel datum list, else the operation list
    if (lstPar && !lstPar->isHidden())
        OcultaListaParcela();
    else
        OcultaListaOpc();
    // the choice lists of the sheets close themselves here once the sheets have them
    OcultaListaAnalisis();
}
