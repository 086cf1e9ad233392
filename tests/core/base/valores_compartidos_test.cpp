#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "SoporteTest.h"
#include "core/mdlVariables.h"
#include "core/print/mdlGrafic.h"

namespace {

QString Lee(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// "namespace::name" of every variable declared at namespace level in the program's headers.
QStringList VariablesCompartidas()
{
    const QRegularExpression abre(R"(^\s*namespace\s+(\w+)\s*\{)");
    const QRegularExpression var(R"(^\s*inline\s+(?!constexpr\b|const\b)(.+?)\s+(\w+)\s*(=[^;]*)?(\{[^}]*\})?;)");
    QStringList r;
    QDirIterator it(QDir(QStringLiteral(ULVERA_TEST_DATA)).absoluteFilePath("../src"), {"*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString espacio;
        for (const QString& linea : Lee(it.next()).split('\n')) {
            if (const auto m = abre.match(linea); m.hasMatch()) espacio = m.captured(1);
            if (const auto m = var.match(linea); m.hasMatch()) r << espacio + "::" + m.captured(2);
        }
    }
    return r;
}

}  // namespace

// Every shared variable of the program is in the list the tests put back at start: a new one
// cannot leak from one test into the next.
TEST(ValoresCompartidos, LaListaQueSeReiniciaLosNombraTodos)
{
    const QString lista = Lee(QDir(QStringLiteral(ULVERA_TEST_DATA)).absoluteFilePath("support/ValoresCompartidos.cpp"));
    ASSERT_FALSE(lista.isEmpty());
    const QStringList variables = VariablesCompartidas();
    EXPECT_GT(variables.size(), 100);
    EXPECT_TRUE(variables.contains("mdlVariables::gSepDecimal"));
    EXPECT_TRUE(variables.contains("mdlMuestreos::FilaParcelaActual"));
    for (const QString& v : variables)
        EXPECT_TRUE(lista.contains(QRegularExpression("\\b" + QRegularExpression::escape(v) + "\\b")))
            << v.toStdString();
}

// The reset gives the values of program start, whatever a test left in them.
TEST(ValoresCompartidos, ElReinicioDevuelveLosValoresDelArranque)
{
    QString titulo;
    {
        ValoresDePrueba v;
        titulo = mdlVariables::gTituloApp;
        mdlVariables::gSepDecimal = ".";
        mdlVariables::gCultivo = "Olivo";
        mdlVariables::gNumCultivo = 3;
        mdlVariables::gTituloApp = "otro";
        mdlVariables::gPrefsInicio.ModoListParc = 4;
        mdlVariables::gTiposOpc.Redim(8, 3);
        mdlGrafic::gLinHori = false;
    }
    EXPECT_EQ(mdlVariables::gSepDecimal, ",");
    EXPECT_EQ(mdlVariables::gCultivo, "");
    EXPECT_EQ(mdlVariables::gNumCultivo, 10);
    EXPECT_EQ(mdlVariables::gTituloApp, titulo);
    EXPECT_EQ(mdlVariables::gPrefsInicio.ModoListParc, 0);
    EXPECT_EQ(mdlVariables::gTiposOpc.UltimaFila(), -1);
    EXPECT_TRUE(mdlGrafic::gLinHori);
}
