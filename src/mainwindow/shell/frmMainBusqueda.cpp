// Parcel search of the main window, the data-sheet printing of a found group of parcels, and
// the conversion of old notebook codes offered in the tools menu.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>

#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"
#include "parcels/frmReemplaza.h"
#include "parcels/frmSelParcela.h"

using namespace mdlVariables;

namespace {

// One line of the data sheet: the datum's caption and its column.
struct LineaFicha {
    QString titulo;
    QString columna;
};

QList<LineaFicha> LineasFicha()
{
    QList<LineaFicha> r;
    Recordset rs = gBDAux().AbreStatic("SELECT CODDATO, DESCDATO FROM X_PARCELAS ORDER BY PAGINA, NORDEN");
    while (!rs.Eof()) {
        const int n = rs["CODDATO"].toString().mid(1).toInt();
        if (n > 0) r.append({rs["DESCDATO"].toString(), "DATO" + QString::number(n)});
        rs.MoveNext();
    }
    return r;
}

// Prints the data sheet of every marked parcel-campaign, one page (or more) each, with the
// search description as header and the count of the group as footer.
void ImprimeFichasMarcadas(BDatos& bd, const QString& cabecera, const QString& pie)
{
    const QList<LineaFicha> lineas = LineasFicha();
    Recordset rs = bd.AbreStatic("SELECT * FROM D_PARCELAS WHERE MARCA = True "
                                 "ORDER BY ANIO, CODPROVINCIA, CODTERMINO, CODPARCELA");
    if (rs.Eof()) {
        ui::MsgBox("No hay parcelas seleccionadas");
        return;
    }
    Superficie& p = Impresoras::Printer();
    p.setScaleMode(Superficie::vbMillimeters);
    const double alto = p.ScaleHeight();
    const double ancho = p.ScaleWidth();
    double y = 0;
    auto pie_pagina = [&] {
        p.FijaFuente("Arial", 8, false, true);
        p.setCurrentX(15);
        p.setCurrentY(alto - 12);
        p.Print(pie);
    };
    auto cabecera_pagina = [&](const QString& parcela) {
        p.FijaFuente("Arial", 11, true);
        p.setCurrentX(15);
        p.setCurrentY(12);
        p.Print(cabecera);
        p.FijaFuente("Arial", 10, true);
        p.setCurrentX(15);
        p.setCurrentY(20);
        p.Print(parcela);
        p.Line(15, 27, ancho - 15, 27);
        y = 31;
    };
    bool primera = true;
    while (!rs.Eof()) {
        const QString prov = rs["CODPROVINCIA"].toString();
        const QString term = rs["CODTERMINO"].toString();
        const QString parcela =
            mdlLeeCombos::TextoParcela(rs["CODPARCELA"].toString(), rs["DATO1"].toString()) + "   " +
            mdlFunciones::LeeDato(gBDComun(), "B_PROVINCIAS", "CODPROVINCIA", prov, {}, {}, 0, "DESCPROVINCIA") + " - " +
            mdlFunciones::LeeDato(gBDComun(), "B_TERMINOS", "CODTERMINO", term, "CODPROVINCIA", prov, 0, "DESCTERMINO") +
            "   Campaña: " + mdlCampania::NombreCampania(rs["ANIO"].toString());
        if (!primera) p.NewPage();
        primera = false;
        cabecera_pagina(parcela);
        for (const LineaFicha& l : lineas) {
            if (y > alto - 22) {
                pie_pagina();
                p.NewPage();
                cabecera_pagina(parcela);
            }
            p.FijaFuente("Arial", 9);
            p.setCurrentX(15);
            p.setCurrentY(y);
            p.Print(l.titulo + ":", true);
            p.setCurrentX(95);
            p.Print(rs[l.columna].toString());
            y += 5;
        }
        pie_pagina();
        rs.MoveNext();
    }
    rs.Close();
    p.EndDoc();
}

}  // namespace

void frmMain::ConectaBusqueda()
{
    mnuBuscaParc->setEnabled(true);
    connect(mnuBuscaParc, &QAction::triggered, this, [this] { mnuBuscaParc_Click(); });
    if (QAction* a = BotonToolbar("FindParc")) a->setEnabled(true);
    connect(mnuImpDatos, &QAction::triggered, this, [this] { mnuImpDatos_Click(); });
    // the sheet print serves the parcel sheet, the samplings sheet (its summary record card) and
    // the application sheet; the other sheets have no printout of their own yet
    auto activaImpresion = [this] {
        const bool hay = FichaActual == 1 || FichaActual == 3 || FichaActual == 5;
        mnuImpDatos->setEnabled(hay);
        if (QAction* a = BotonToolbar("Imprimir")) a->setEnabled(hay);
    };
    connect(tbsDatos, &TabStripDatos::Click, this, activaImpresion);
    activaImpresion();

    mnuActCodigoAPI = new QAction("Actualizar código API a OPI", this);
    mnuActCodigoAPI->setObjectName("mnuActCodigoAPI");
    mnuHerr->insertAction(mnuAgenda, mnuActCodigoAPI);
    connect(mnuActCodigoAPI, &QAction::triggered, this, [this] { mnuActCodigoAPI_Click(); });
}

void frmMain::mnuBuscaParc_Click()
{
    mnuCerrarBD_Click();
    const int cicloAntes = Ciclo;
    QString campania = TxtCampania, prov, term, parcela;
    int ciclo = Ciclo;
    frmSelParcela dlg(this);
    dlg.BDs = &BDDatos;
    const int r = dlg.Mostrar(cmbProvincias->currentText(), campania, prov, term, parcela, "NORMAL", ciclo);
    if (r == 0) return;
    if (gCultivo == QLatin1String("Horticolas") && ciclo != cicloAntes && cmbCiclo) cmbCiclo->setCurrentIndex(ciclo);
    if (chkSoloMarca->isChecked()) {
        chkSoloMarca->setChecked(false);
        chkSoloMarca_Click();
    }
    SeleccionaParcela(0, prov, term, campania, QString(), QString(), parcela);
    if (r == 2) {
        chkSoloMarca->setChecked(true);
        chkSoloMarca_Click();
    }
}

void frmMain::mnuImpDatos_Click()
{
    if (FichaActual == 5) {
        cmdImprOrdenT_Click();
        return;
    }
    if (FichaActual == 3) {
        mnuImprimir_Click(2);
        return;
    }
    if (FichaActual != 1) return;
    mnuCerrarBD_Click();
    QString campania = TxtCampania, cabecera, pie, parcela;
    int ciclo = Ciclo;
    frmSelParcela dlg(this);
    dlg.BDs = &BDDatos;
    if (dlg.Mostrar(cmbProvincias->currentText(), campania, cabecera, pie, parcela, "COMPLETO", ciclo) != 99) return;
    if (!HayImpresoras(true)) return;
    int orientacion = 1;
    if (!Impresoras::DialogoImpresora(orientacion)) return;
    try {
        ui::PunteroEspera espera;
        ImprimeFichasMarcadas(BDDatos, cabecera, pie);
    } catch (const ErrorBD& e) {
        ui::MsgBox("No se han podido imprimir las fichas de las parcelas." + QString("\n") + e.descripcion,
                   ui::vbExclamation);
    }
}

void frmMain::mnuActCodigoAPI_Click()
{
    mnuCerrarBD_Click();
    frmReemplaza dlg(this);
    dlg.BD = &BDDatos;
    dlg.Mostrar2(0, QString());
    // the parcel shown may name a converted notebook
    if (!CodParcela.isEmpty() && cmbParcelas->currentIndex() >= 0) cmbParcelas_Click();
}
