// The chart window's selectors: province, municipality, campaign, parcel, sampling type and
// datum, station, station year, climate column, the marked-parcels switch and the scrolling
// of the legend strip.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "charts/window/frmGraficas.h"
#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/SinError.h"
#include "core/mdlCampania.h"
#include "core/mdlMuestreos.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/Superficie.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"
#include "parcels/mdlParcelas.h"

using namespace mdlVariables;

namespace {
// The choice of an entry by the program, raising the list's reaction as the user's would.
void Elige(QComboBox* cmb, int i)
{
    // setCurrentIndex alone doesn't raise activated, which Qt keeps for the user's choices, so it
    // is emitted by hand; it goes out even if the entry was already the current one.
    cmb->setCurrentIndex(i);
    emit cmb->activated(i);
}
}

// Head of the chain of lists: province, municipality, campaign, parcel. Each handler stores its
// choice and refills the next list. While SelCompleta is 0 the handlers of the chain stop there,
// because CargaProvincias makes the choices itself.
void frmGraficas::cmbProvincias_Click()
{
    const int i = cmbProvincias->currentIndex();
    if (i < 0) return;
    CodProvincia = mdlLeeCombos::CodProvinciaDeDato(cmbProvincias->itemData(i).toInt());
    NomProvincia = cmbProvincias->itemText(i);
    AbrevProvincia = NomProvincia.left(3);
    lblEstac->setText("Estaciones en " + NomProvincia + ":");
    if (!BDg) return;
    LeeLista([&] { mdlLeeCombos::LeeEstaciones(*BDg, cmbEstac, CodProvincia); });
    // The first station is chosen whatever SelCompleta says, which in turn loads its years.
    if (cmbEstac->count() > 0) Elige(cmbEstac, 0);
    LeeLista([&] {
        mdlLeeCombos::LeeTerminosParcelas(*BDg, cmbTerminos, CodProvincia, 0, "SICONDATOS", SoloMarca, Ciclo);
    });
    if (SelCompleta == 1 && cmbTerminos->count() > 0) Elige(cmbTerminos, 0);
}

void frmGraficas::cmbTerminos_Click()
{
    const int i = cmbTerminos->currentIndex();
    if (i < 0) return;
    CodTermino = mdlLeeCombos::CodTerminoDeDato(cmbTerminos->itemData(i).toInt());
    NomTermino = cmbTerminos->itemText(i);
    QApplication::processEvents();
    // The text is kept before the list is refilled, so that the same campaign can be chosen again
    // in the new municipality.
    const QString campania = cmbAnios->currentText();
    if (!BDg) return;
    LeeLista([&] {
        mdlLeeCombos::LeeCampanias(*BDg, cmbAnios, CodProvincia, CodTermino, QString(), gCampaniaPartida, SoloMarca,
                                   Ciclo);
    });
    if (SelCompleta == 1) EligePorTexto(cmbAnios, campania);
}

void frmGraficas::cmbAnios_Click()
{
    const int i = cmbAnios->currentIndex();
    if (i < 0) return;
    TxtCampania = cmbAnios->itemText(i);
    // The campaign's year is the number in its first four characters: "2019/20" gives 2019.
    AnioCampania = int(mdlValores::Val(TxtCampania.left(4)));
    const QString parcela = cmbParcelas->currentText();
    if (!BDg) return;
    LeeLista([&] {
        mdlLeeCombos::LeeParcelas(*BDg, cmbParcelas, CodProvincia, CodTermino, AnioCampania, 0, SoloMarca, Ciclo);
    });
    if (SelCompleta == 1) EligePorTexto(cmbParcelas, parcela);
}

void frmGraficas::cmbParcelas_Click()
{
    const int i = cmbParcelas->currentIndex();
    if (i < 0) return;
    // The entry's datum is its position in the global parcel arrays; without one, the row of the
    // list is taken as that position.
    const int pos = cmbParcelas->itemData(i).isValid() ? cmbParcelas->itemData(i).toInt() : i;
    CodParcela = gCodParcelas.value(pos);
    NomParcela = gNomParcelas.value(pos);
    TxtParcela = cmbParcelas->itemText(i);
    QApplication::processEvents();
    CambiaParcela();
}

// Loads what depends on the parcel: its station datum, its sampling types and, through the chosen
// type, its data. It does nothing while SelCompleta is 0, so the intermediate choices of a reload
// cost no queries here.
void frmGraficas::CambiaParcela()
{
    if (SelCompleta == 0 || !BDg) return;
    EstacionDef.clear();
    if (!gDatoEstacion.isEmpty()) {
        try {
            EstacionDef = mdlParcelas::LeeDatoParcela(*BDg, CodProvincia, CodTermino, AnioCampania, CodParcela,
                                                      gDatoEstacion);
        } catch (const ErrorBD&) {
            EstacionDef.clear();   // a crop without that column has no station datum
        }
    }
    LeeMuestreosParcela();
    EligePorTexto(cmbMuestreos, TxtMuestreo);
    // The previous sampling type isn't among this parcel's, so the data listed for it no longer
    // apply.
    if (cmbMuestreos->currentIndex() < 0) cmbDatos->clear();
}

// Offers only the sampling types for which the current parcel has samplings, and leaves none
// chosen; CambiaParcela then tries the previous one.
void frmGraficas::LeeMuestreosParcela()
{
    // Adding the first entry to an empty list makes it current, which would raise signals; they
    // stay blocked until the method returns.
    const QSignalBlocker bloqueo(cmbMuestreos);
    cmbMuestreos->clear();
    danioMuestreos_.reset();
    if (!BDg) return;
    danioMuestreos_ = avisoDanio_.Lee([&] {
        for (int i = 1; i <= gNumTipos.Muestreo; ++i) {
            const QString codigo = gTiposMuestreo.Valor(0, i);
            if (codigo == "2") continue;
            int n = 0;
            // A type whose count fails is taken as having no samplings, so the remaining types are
            // still tried.
            try {
                n = mdlMuestreos::CuentaMuestreos(*BDg, CodProvincia, CodTermino, AnioCampania, CodParcela, codigo, 0);
            } catch (const ErrorBD&) {
                n = 0;
            }
            // The entry carries the type's index, from 1, with which cmbMuestreos_Click finds the
            // type's code again.
            if (n > 0) cmbMuestreos->addItem(gTiposMuestreo.Valor(1, i), i);
        }
    });
    // over a damaged file the list would lack types: none is offered, and what is drawn while the
    // list is short lacks what the user could not choose (cmdRepresentar_Click)
    if (danioMuestreos_) cmbMuestreos->clear();
    cmbMuestreos->setCurrentIndex(-1);
}

void frmGraficas::cmbMuestreos_Click()
{
    const int i = cmbMuestreos->currentIndex();
    if (i < 0) return;
    TxtMuestreo = cmbMuestreos->itemText(i);
    LeeDatosMuestreo(gTiposMuestreo.Valor(0, cmbMuestreos->itemData(i).toInt()));
    if (cmbDatos->count() > 0) EligePorTexto(cmbDatos, TxtDato);
}

// Fills the data list of a sampling type and the curve settings of each datum. The number stored
// with an entry is also its index in DefDatosMuestreo, so the two must be changed together.
void frmGraficas::LeeDatosMuestreo(const QString& codigo)
{
    const QSignalBlocker bloqueo(cmbDatos);
    cmbDatos->clear();
    cmbDatos->setCurrentIndex(-1);
    Recordset rs;
    try {
        rs = gBDAux().AbreStatic("SELECT * FROM X_ELABORADOS  WHERE TIPOMUESTREO = " + mdlSQL::Texto(codigo) +
                                 " ORDER BY NORDEN ASC");
        if (rs.Eof()) return;
    } catch (const ErrorBD&) {
        return;
    }
    // room for every datum number the type's rows carry
    std::vector<DefDato> defs(1);
    while (true) {
        // Starts as true so that a failed end test ends the loop.
        bool fin = true;
        SinErrorBD([&] { fin = rs.Eof(); });
        if (fin) break;
        SinErrorBD([&] {
            const QVariant orden = rs["NORDEN"].Value();
            if (orden.isNull() || mdlValores::Val(orden.toString()) <= 0) return;
            // The datum's number is the second and third characters of its code: "A07" gives 7,
            // and defs grows to 8 elements. Numbers with no row keep default settings, and element
            // 0 isn't used.
            const int n = int(mdlValores::Val(mdlValores::Nz(rs["CODDATO"].Value()).mid(1, 2)));
            if (n <= 0) return;
            cmbDatos->addItem(mdlValores::Nz(rs["DESCDATO"].Value()), n);
            if (int(defs.size()) <= n) defs.resize(n + 1);
            DefDato& d = defs[n];
            d.Max = 100;
            // Every column is read under its own guard, so one that is missing or fails leaves its
            // default and doesn't stop the rest. A null maximum counts as 100.
            SinErrorBD([&] { d.Max = float(rs["ValorMax"].toDouble()); if (rs["ValorMax"].isNull()) d.Max = 100; });
            SinErrorBD([&] { d.TipoGraf = rs["CURVATIPO"].toInt(); });
            SinErrorBD([&] { d.Color = mdlGrafic::ColorPaleta(rs["CURVACOLOR"].toInt()); });
            SinErrorBD([&] { d.Posic = rs["Posicion"].toInt(); });
            // Must come after TipoGraf is read, as the line style is taken only for type 15.
            if (d.TipoGraf == 15) SinErrorBD([&] { d.Trazo = rs["CURVATRAZO"].toInt(); });
            SinErrorBD([&] { d.Grosor = rs["CURVAGROSOR"].toInt(); });
        });
        SinErrorBD([&] { rs.MoveNext(); });
    }
    DefDatosMuestreo = std::move(defs);
    cmbDatos->setCurrentIndex(-1);
    SinErrorBD([&] { rs.Close(); });
}

void frmGraficas::cmbDatos_Click()
{
    // The empty choice is ignored, so clearing the list keeps the last datum's name for the next
    // selection.
    if (cmbDatos->currentIndex() >= 0) TxtDato = cmbDatos->currentText();
}

void frmGraficas::cmbEstac_Click()
{
    const int i = cmbEstac->currentIndex();
    if (i < 0) return;
    NomEstacion = cmbEstac->itemText(i);
    // The station codes run parallel to the list, row by row, so the list must not be sorted or
    // filtered on its own.
    CodEstacion = gCodEstaciones.value(i);
    if (!BDg) return;
    try {
        LeeLista([&] { mdlLeeCombos::LeeAniosEstacion(*BDg, cmbAnioEstac, CodEstacion, true); });
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbExclamation);
    }
    EligePorTexto(cmbAnioEstac, TxtAnioClima);
}

void frmGraficas::cmbAnioEstac_Click()
{
    const int i = cmbAnioEstac->currentIndex();
    if (i < 0) return;
    TxtAnioClima = cmbAnioEstac->itemText(i);
    bool numero = false;
    const int anio = TxtAnioClima.left(4).toInt(&numero);
    // "2018" gives 2018. The averages entry isn't a number and gets its reserved year; any other
    // text leaves AnioClima as it was.
    if (numero) AnioClima = anio;
    else if (TxtAnioClima == mdlLeeCombos::ItemMedia) AnioClima = mdlLeeCombos::AnioMedias;
}

void frmGraficas::LeeDatosClima()
{
    cmbDClima->clear();
    Recordset rs;
    try {
        rs = gBDComun().AbreStatic("SELECT * FROM X_CLIMA  ORDER BY NORDEN ASC");
        if (rs.Eof()) return;
    } catch (const ErrorBD&) {
        return;
    }
    // Here the settings go by position and not by number: element 0 is a filler, and the first row
    // read goes to element 1.
    std::vector<DefDato> defs(1);
    while (true) {
        bool fin = true;
        SinErrorBD([&] { fin = rs.Eof(); });
        if (fin) break;
        DefDato d;
        SinErrorBD([&] { cmbDClima->addItem(mdlValores::Nz(rs["DesDato"].Value())); });
        SinErrorBD([&] { d.CodDato = mdlValores::Nz(rs["CodDato"].Value()); });
        SinErrorBD([&] { d.Max = float(mdlValores::Val(mdlValores::Nz(rs["ValorMax"].Value()))); });
        SinErrorBD([&] { d.TipoGraf = rs["CURVATIPO"].toInt(); });
        SinErrorBD([&] { d.Color = mdlGrafic::ColorPaleta(rs["CURVACOLOR"].toInt()); });
        defs.push_back(d);
        SinErrorBD([&] { rs.MoveNext(); });
    }
    DefDatosClima = std::move(defs);
    SinErrorBD([&] { rs.Close(); });
}

int frmGraficas::IndiceDato(int dato) const
{
    for (int i = 0; i < cmbDatos->count(); ++i)
        if (cmbDatos->itemData(i).toInt() == dato) return i;
    // A datum that isn't listed also gives 0, the same answer as for the first entry.
    return 0;
}

void frmGraficas::chkSoloMarca_Click()
{
    SoloMarca = chkSoloMarca->isChecked();
    // The names still hold the last selection, so the reload tries to return to it within the new
    // set of parcels.
    CargaProvincias(NomProvincia, NomTermino, TxtCampania, TxtParcela);
    cmdDummy->setFocus();
}

void frmGraficas::vsc1_Change()
{
    // Each step of the bar lifts the strip by one legend row: at value 2 with rows 20 high, it
    // stands at -40. Up to three curves it isn't moved.
    if (NumCurvas > 3) pct1->move(pct1->x(), -(vsc1->value() * pctLeyCurv[0]->height()));
}

void frmGraficas::cmdFinCurvas_Click()
{
    cmdDummy->setFocus();
    if (NumCurvas > 3) vsc1->setValue(vsc1->maximum());
}

// Reloads the chain and tries to restore a selection given by its texts. The order is fixed, since
// each choice fills the list the next one is looked up in.
void frmGraficas::CargaProvincias(const QString& provincia, const QString& termino, const QString& campania,
                                  const QString& parcela)
{
    SelCompleta = 0;
    bool vacia = true;
    if (BDg) {
        if (TipoDatos == 4) {
            LeeLista([&] { mdlLeeCombos::LeeProvinciasEstaciones(*BDg, cmbProvincias); });
            vacia = false;
        } else {
            LeeLista([&] {
                mdlLeeCombos::LeeProvinciasParcelas(*BDg, cmbProvincias, 0, true, SoloMarca,
                                                    gCultivo == "Horticolas" ? Ciclo : 0);
            });
            vacia = cmbProvincias->count() == 0;
        }
    }
    if (!vacia) {
        EligePorTexto(cmbProvincias, provincia);
        EligePorTexto(cmbTerminos, termino);
        EligePorTexto(cmbAnios, campania);
        // Set before the parcel is chosen, because CambiaParcela does nothing while it is 0; the
        // sampling types are thus read for the final parcel.
        SelCompleta = 1;
        EligePorTexto(cmbParcelas, parcela);
    } else {
        // With no province to choose, no handler would refill these lists, and they would keep
        // entries of the former selection.
        cmbTerminos->clear();
        cmbAnios->clear();
        cmbParcelas->clear();
        SelCompleta = 1;
    }
}
