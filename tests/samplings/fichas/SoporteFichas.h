#pragma once
// The sampling record cards opened from the main window on a crop's example: the card window
// driven through the prompt script, the words of a printed PDF and the card's grid positions.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QDialog>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <functional>

#include "PalabrasPDF.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/ui/Prompts.h"
#include "exchange/window/frmExpImp.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlPerfilCultivo.h"

namespace fichas {

using Trazo = Superficie::Trazo;

struct Ejemplo {
    const char* cultivo;
    const char* prov;
    const char* term;
    const char* parcela;
    const char* nombre;
};
inline void PrintTo(const Ejemplo& e, std::ostream* os) { *os << e.cultivo; }

inline const Ejemplo kAlgodon{"Algodon", "41", "053", "022-00118-01", "Hoja del Pozo"};
inline const Ejemplo kOlivo{"Olivo", "23", "092", "015-00210-01", "Olivar del Camino"};
inline const Ejemplo kMelocoton{"Melocoton", "41", "005", "003-00027-01", "Nectarinas Viejas"};
inline const Ejemplo kHorticolas{"Horticolas", "04", "902", "012-00045-01-001", "Inv. Tomate Rama"};
inline const Ejemplo kRemolacha{"Remolacha", "11", "020", "041-00090-01", "Los Llanos"};

// The shipped card layouts draw the value grid from (63, 80) to (203, 272) mm in 10 columns and
// 43 rows; the label row lies above it from 52 mm.
inline constexpr double kX0 = 63, kY0 = 80, kAnchoColumna = 14, kAltoFila = 192.0 / 43.0;
// Top-left corner of the value printed in column c (1..10) and data row k (0 first).
inline double XValor(int c) { return kX0 + (c - 1) * kAnchoColumna + 1; }
inline double YValor(int k) { return kY0 + k * kAltoFila + 0.75; }

inline QString TextoPDF(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The word nearest to a place, when one lies within 'tolerancia' mm of it.
inline const Palabra* PalabraEn(const QList<Palabra>& ps, double x, double y, double tolerancia = 0.6)
{
    for (const Palabra& p : ps)
        if (std::abs(p.x1 - x) <= tolerancia && std::abs(p.y1 - y) <= tolerancia) return &p;
    return nullptr;
}

inline QList<Trazo> DeTipo(const Superficie& s, Trazo::Tipo tipo)
{
    QList<Trazo> r;
    for (const Trazo& t : s.Trazos())
        if (t.tipo == tipo) r.append(t);
    return r;
}

// Texts drawn at a place (mm) of a surface.
inline QStringList TextosEn(const Superficie& s, double x, double y, double tolerancia = 0.05)
{
    QStringList r;
    for (const Trazo& t : DeTipo(s, Trazo::Texto))
        if (std::abs(t.x1 - x) <= tolerancia && std::abs(t.y1 - y) <= tolerancia) r << t.texto;
    return r;
}

// A number as the program writes it in the current decimal separator.
inline QString Num(const char* n) { return QString::fromLatin1(n).replace('.', mdlVariables::gSepDecimal); }

class PruebaFichas : public PruebaVentanaPrincipal {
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

    // The main window of the example on the parcel of 'e' (nullptr when something failed);
    // 'prepara' may change the example's data database before the window opens it.
    frmMain* AbreEjemplo(const Ejemplo& e, const std::function<void(BDatos&)>& prepara = {})
    {
        rutaBD = CopiaEjemplo(e.cultivo);
        if (rutaBD.isEmpty()) return nullptr;
        if (prepara) {
            BDatos bd;
            if (bd.AbrirGrupo(rutaBD) != 1) return nullptr;
            prepara(bd);
            bd.Cerrar();
        }
        frmMain* f = Abre(mdlPerfilCultivo::NumeroCultivo(e.cultivo));
        if (!f || !IrA(f, e.prov, e.term, 2024, e.parcela, e.nombre)) return nullptr;
        return f;
    }

    // Runs 'accion' (a menu entry, a button) with the card window's checks in 'prueba'.
    void EnVentana(const std::function<void()>& accion, const std::function<void(frmExpImp&)>& prueba)
    {
        bool abierta = false;
        guion.Ventana("frmExpImp", [&](QDialog& d) {
            abierta = true;
            prueba(static_cast<frmExpImp&>(d));
            return int(QDialog::Rejected);
        });
        accion();
        EXPECT_TRUE(abierta) << "the card window did not open";
    }

    // The period from 'desde' to 'hasta' as the user picks it (the end first when it moves later).
    static void Periodo(frmExpImp& w, const QDate& desde, const QDate& hasta)
    {
        if (hasta >= w.DTP1[2]->date()) {
            w.DTP1[2]->setDate(hasta);
            w.DTP1[1]->setDate(desde);
        } else {
            w.DTP1[1]->setDate(desde);
            w.DTP1[2]->setDate(hasta);
        }
    }

    // Every parcel of the campaign selected.
    static void SeleccionaTodas(frmExpImp& w)
    {
        w.optCriterio[0]->click();
        w.cmdAddTodos->click();
    }

    // Prints the cards through the printer dialog (PDF chosen), answering the file names asked
    // with "rutas" in order (one for a whole run).
    void ImprimeEnPDF(frmExpImp& w, const QStringList& rutas)
    {
        guion.Ventana("dlgImpresora", [](QDialog& d) {
            auto& dlg = static_cast<dlgImpresora&>(d);
            dlg.cboImpresoras->setCurrentIndex(dlg.cboImpresoras->findText("PDF"));
            dlg.cmdAceptar->click();
            return dlg.result();
        });
        for (const QString& r : rutas) guion.Espera("Guardar", "PDF", r);
        w.cmdImprimir->click();
    }

    void SinErrores() { EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString(); }

    ui::GuionUI guion;
    QString rutaBD;
};

}  // namespace fichas
