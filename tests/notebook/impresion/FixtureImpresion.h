#pragma once
// A crop's shipped example opened as the main window's load opens it (crop profile, auxiliary
// databases, campaign start), a new notebook holding the example's parcels of its campaign,
// and the print options panel hosted in a bare window on it; with helpers to read back the
// PDF and document files the panel writes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/ui/Prompts.h"
#include "core/mdlMuestreos.h"
#include "notebook/mdlCuaderno.h"
#include "notebook/print/fraOpImpCuaderno.h"
#include "startup/mdlArranque.h"
#include "startup/mdlPerfilCultivo.h"

namespace fiximp {

inline QString Ejecuta(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each page of a PDF, in order.
inline QStringList PaginasPDF(const QString& pdf)
{
    QStringList paginas = Ejecuta("pdftotext", {"-layout", pdf, "-"}).split(QChar('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty()) paginas.removeLast();
    return paginas;
}

// Words of a PDF page with the centre of their box in millimetres.
struct Palabra {
    int pagina;
    QString texto;
    double x, y;     // centre
    double x1, x2;   // left and right edges
};
inline QList<Palabra> PalabrasPDF(const QString& pdf)
{
    const QString html = Ejecuta("pdftotext", {"-bbox", pdf, "-"});
    QList<Palabra> r;
    int pagina = 0;
    static const QRegularExpression rePagina("<page ");
    static const QRegularExpression rePalabra(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    for (const QString& linea : html.split('\n')) {
        if (linea.contains(rePagina)) ++pagina;
        const auto m = rePalabra.match(linea);
        if (!m.hasMatch()) continue;
        const double k = 25.4 / 72.0;
        QString t = m.captured(5);
        t.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
        r << Palabra{pagina, t, (m.captured(1).toDouble() + m.captured(3).toDouble()) / 2 * k,
                     (m.captured(2).toDouble() + m.captured(4).toDouble()) / 2 * k, m.captured(1).toDouble() * k,
                     m.captured(3).toDouble() * k};
    }
    return r;
}

class ConEjemplo : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        entorno = std::make_unique<EntornoPrueba>(true);
    }
    void TearDown() override
    {
        ventana.reset();
        datos.Cerrar();
        mdlVariables::gBDAux().Cerrar();
        mdlVariables::gBDComun().Cerrar();
        Impresoras::SinImpresoras(false);
        entorno.reset();
    }

    // Opens the crop's example, makes the notebook with every parcel of the example's
    // campaign (numbered 01, 02 ...) and the panel on it.
    void Prepara(const QString& cultivo)
    {
        using namespace mdlVariables;
        const int n = mdlPerfilCultivo::NumeroCultivo(cultivo);
        ASSERT_GE(n, 0);
        gNumCultivo = n;
        gCultivo = mdlPerfilCultivo::PerfilCultivo(n);
        gSepDecimal = ",";
        gUnidadSup = (cultivo == "FlorCortada" || cultivo == "Horticolas") ? QStringLiteral("m²") : QStringLiteral("Ha");
        ASSERT_EQ(mdlVariables::AbreBDAuxiliar(), 1);
        ASSERT_EQ(mdlVariables::AbreBDComun(), 1);
        mdlMuestreos::LeeTiposOpc(gBDAux());
        ASSERT_EQ(datos.AbrirGrupo(entorno->CopiaDeSerie("ULV" + mdlArranque::LetrasCultivo(cultivo) + ".ejp",
                                                          "datos.mdb")),
                  1);
        mdlVariables::LeeVersionBD(datos);
        bd = &datos;
        {
            Recordset rs = bd->AbreStatic("SELECT MAX(ANIO) AS A FROM D_PARCELAS");
            anio = rs["A"].toInt();
        }
        ASSERT_GT(anio, 2000);
        codigo = "01/04-00470/" + QString::number(anio % 100) + "-0099";
        ASSERT_EQ(mdlCuaderno::CreaCuaderno(*bd, codigo, anio, "Explotación de prueba", true), 1);
        bd->Ejecutar("UPDATE D_PARCELAS SET " + Columna() + " = " + mdlSQL::Texto(codigo) +
                     " WHERE ANIO = " + QString::number(anio));
        mdlCuaderno::NumeraParcelas(*bd, codigo, anio);
        ciclo = gCultivo == "Horticolas" ? 1 : 0;
        ventana = std::make_unique<QWidget>();
        ventana->resize(1500, 950);
        panel = new fraOpImpCuaderno(ventana.get());
        panel->setBD(bd);
        panel->setCuaderno(codigo, anio, ciclo);
        panel->PreparaOpcionesImpresion();
    }

    QString Columna() const { return "DATO" + QString::number(mdlVariables::gNumDatoCuaderno); }

    // The vegetables cycle picks the parcels whose code ends in its digit.
    QString CondicionCiclo() const { return ciclo > 0 ? " AND CODIGOPT LIKE '*" + QString::number(ciclo) + "'" : ""; }

    // Prints through the options panel to a PDF file (with the cover or not).
    QString ImprimePDF(bool portada, const QString& nombre = "cuaderno.pdf")
    {
        Impresoras::SinImpresoras(false);
        EXPECT_TRUE(Impresoras::Elige("PDF"));
        const QString pdf = entorno->Ruta(nombre);
        Impresoras::Printer().setArchivoPDF(pdf);
        ui::GuionUI guion;
        guion.Ventana("dlgImpresora", [](QDialog& d) {
            auto& v = static_cast<dlgImpresora&>(d);
            v.cboImpresoras->setCurrentIndex(v.cboImpresoras->findText("PDF"));
            v.cmdAceptar->click();
            return int(QDialog::Accepted);
        });
        panel->ComandoImprimirFichas();
        EXPECT_TRUE(panel->OpcionesVisibles());
        panel->chkPortada1->setChecked(portada);
        panel->cmdImp->click();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
        EXPECT_FALSE(panel->OpcionesVisibles());
        return pdf;
    }

    // Writes the document through the panel.
    QString ImprimeDocumento(bool portada)
    {
        const QString odt = entorno->Ruta("cuaderno.odt");
        ui::GuionUI guion;
        guion.Espera("Guardar", "", odt);
        panel->ComandoImprimirFichas();
        panel->chkPortada1->setChecked(portada);
        panel->cmdImpDoc->click();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
        return odt;
    }

    std::unique_ptr<EntornoPrueba> entorno;
    BDatos datos;
    BDatos* bd = nullptr;
    int anio = 0;
    int ciclo = 0;
    QString codigo;
    std::unique_ptr<QWidget> ventana;
    fraOpImpCuaderno* panel = nullptr;
};

}   // namespace fiximp
