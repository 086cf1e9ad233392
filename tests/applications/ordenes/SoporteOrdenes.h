#pragma once
// The main window of a crop's example on the parcel of one of its applications, and what the
// order window drew: its page box's draw calls and the words of a printed PDF.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>

#include "PalabrasPDF.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "applications/frmVistaPrevImp.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlPerfilCultivo.h"

namespace ordenes {

using Trazo = Superficie::Trazo;

// A crop's example and one parcel of it with an application of campaign 2024.
struct Ejemplo {
    const char* cultivo;
    const char* prov;
    const char* term;
    const char* parcela;
    const char* nombre;
};
inline void PrintTo(const Ejemplo& e, std::ostream* os) { *os << e.cultivo; }

inline constexpr int kCampania = 2024;

// Plain text of a PDF.
inline QString TextoPDF(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QList<Trazo> DeTipo(const Superficie& s, Trazo::Tipo tipo)
{
    QList<Trazo> r;
    for (const Trazo& t : s.Trazos())
        if (t.tipo == tipo) r.append(t);
    return r;
}

inline QStringList TextosDe(const Superficie& s)
{
    QStringList r;
    for (const Trazo& t : DeTipo(s, Trazo::Texto)) r << t.texto;
    return r;
}

// Runs one entry of the order menu with a handler for the order window; the handler's checks
// run while the window is open.
inline void AbreOrden(ui::GuionUI& guion, frmMain* f, int item, const std::function<void(frmVistaPrevImp&)>& prueba)
{
    bool abierta = false;
    guion.Ventana("frmVistaPrevImp", [&](QDialog& d) {
        abierta = true;
        prueba(static_cast<frmVistaPrevImp&>(d));
        return int(QDialog::Rejected);
    });
    f->mnuIOrden[size_t(item)]->trigger();
    EXPECT_TRUE(abierta) << "the order window did not open";
}

class PruebaOrdenes : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        Impresoras::SinImpresoras(false);
        ASSERT_TRUE(Impresoras::Elige("PDF"));
    }
    void TearDown() override
    {
        Impresoras::SinImpresoras(false);
        PruebaVentanaPrincipal::TearDown();
    }

    // The main window of the example on its parcel, showing the applications sheet with the
    // first application of the list chosen (nullptr when something failed).
    frmMain* AbreEnAplicaciones(const Ejemplo& e)
    {
        if (rutaBD.isEmpty()) rutaBD = CopiaEjemplo(e.cultivo);
        if (rutaBD.isEmpty()) return nullptr;
        frmMain* f = Abre(mdlPerfilCultivo::NumeroCultivo(e.cultivo));
        if (!f || !IrA(f, e.prov, e.term, kCampania, e.parcela, e.nombre)) return nullptr;
        f->tbsDatos->Selecciona(3);
        if (f->FichaActual != 5) return nullptr;
        if (f->cmbFechas[5]->count() > 0) Elige(f->cmbFechas[5], 0);
        return f;
    }

    // Prints the order shown through the printer dialog (PDF chosen) into 'ruta'.
    static void ImprimeEnPDF(ui::GuionUI& guion, frmVistaPrevImp& v, const QString& ruta)
    {
        guion.Ventana("dlgImpresora", [](QDialog& d) {
            auto& dlg = static_cast<dlgImpresora&>(d);
            dlg.cboImpresoras->setCurrentIndex(dlg.cboImpresoras->findText("PDF"));
            dlg.cmdAceptar->click();
            return dlg.result();
        });
        guion.Espera("Guardar", "PDF", ruta);
        v.mnuImprimir->trigger();
    }

    QString rutaBD;
};

}  // namespace ordenes
