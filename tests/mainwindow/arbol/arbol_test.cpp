// The parcel tree of the main window on the examples of olive and vegetables: its three
// groupings, the lazy reading of a group's parcels, the filters, a click on a parcel moving
// the window, the rebuild on a change of campaign and the setting that keeps it shown.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>

#include "PruebaArbol.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"

namespace {

using ArbolParcelas = PruebaArbol;

QTreeWidgetItem* Nodo(frmMain* f, const QString& clave) { return mdlLeeCombos::BuscaNodo(f->trvParcelas, clave); }
QString Codigo(const char* prov, const char* term, const char* parcela)
{
    return QString("%1-%2-%3").arg(prov, term, parcela);
}
void Pulsa(frmMain* f, QTreeWidgetItem* n) { emit f->trvParcelas->itemClicked(n, 0); }
void Modo(frmMain* f, const QString& modo)
{
    const int i = f->cmbModoArbol->findText(modo);
    ASSERT_GE(i, 0);
    f->cmbModoArbol->setCurrentIndex(i);
    emit f->cmbModoArbol->activated(i);
}

// Shown at load by provinces: every municipality of the campaign under its province, the
// parcels of the loaded parcel's municipality only, its node selected; another municipality
// reads its parcels when clicked or opened, and a parcel click moves the window.
TEST_P(ArbolParcelas, PorProvinciasLeeCadaMunicipioAlAbrirloYLaParcelaPulsadaSeMuestra)
{
    const CasoArbol& c = GetParam();
    ui::GuionUI guion;
    frmMain* f = AbreEnParcela();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->chkVerArbol->isChecked());
    EXPECT_TRUE(f->chkVerArbol->isEnabled());
    EXPECT_TRUE(f->cmbModoArbol->isEnabled());
    EXPECT_EQ(f->cmbModoArbol->currentText(), "Provincias");
    // rebuilt: the branch opened by the load's first parcel is gone
    Modo(f, "Provincias");
    ASSERT_EQ(f->trvParcelas->topLevelItemCount(), 1);
    QTreeWidgetItem* raiz = f->trvParcelas->topLevelItem(0);
    EXPECT_EQ(mdlLeeCombos::ClaveNodo(raiz), "kProvincias");
    EXPECT_EQ(raiz->text(0), "Provincias");
    const QString kProv = QString("k") + c.prov;
    EXPECT_EQ(ClavesHijos(raiz), QStringList{kProv});
    QTreeWidgetItem* prov = Nodo(f, kProv);
    ASSERT_NE(prov, nullptr);
    EXPECT_EQ(prov->text(0), NombreProvincia(c.prov));
    const QString kTerm = kProv + "-" + c.term, kOtro = kProv + "-" + c.termOtro;
    QStringList municipios = {kTerm, kOtro};
    municipios.sort();
    EXPECT_EQ(ClavesHijos(prov), municipios);
    EXPECT_EQ(Nodo(f, kOtro)->text(0), NombreTermino(c.prov, c.termOtro));
    EXPECT_EQ(mdlLeeCombos::ImagenNodo(Nodo(f, kOtro)), "TE");

    // the branch of the parcel shown, in the order of the naming mode, and its node selected
    const QString kParcela = "k" + Codigo(c.prov, c.term, c.parcela);
    ASSERT_NE(f->trvParcelas->currentItem(), nullptr);
    EXPECT_EQ(mdlLeeCombos::ClaveNodo(f->trvParcelas->currentItem()), kParcela);
    EXPECT_EQ(f->trvParcelas->currentItem()->text(0), mdlLeeCombos::TextoParcela(c.parcela, c.nombre));
    EXPECT_EQ(mdlLeeCombos::ImagenNodo(f->trvParcelas->currentItem()), "PA");
    EXPECT_EQ(Nodo(f, kTerm)->childCount(), 4);
    EXPECT_EQ(Nodo(f, kOtro)->childCount(), 0);
    EXPECT_EQ(f->ClaveArbol, QString(c.prov) + "-" + c.term);

    // a click on the other municipality reads its one parcel
    Pulsa(f, Nodo(f, kOtro));
    const QString kOtra = "k" + Codigo(c.prov, c.termOtro, c.parcelaOtra);
    EXPECT_EQ(ClavesHijos(Nodo(f, kOtro)), QStringList{kOtra});
    EXPECT_TRUE(Nodo(f, kOtro)->isExpanded());
    // a click on the province only opens it: nothing is read again
    Pulsa(f, prov);
    EXPECT_EQ(Nodo(f, kTerm)->childCount(), 4);

    // a parcel node moves the window to that parcel in the campaign shown
    Pulsa(f, Nodo(f, kOtra));
    EXPECT_EQ(f->CodigoPT, Codigo(c.prov, c.termOtro, c.parcelaOtra));
    EXPECT_EQ(f->Anio, 2024);
    EXPECT_EQ(f->cmbParcelas->currentText(), mdlLeeCombos::TextoParcela(c.parcelaOtra, c.nombreOtra));
    EXPECT_EQ(f->cmbTerminos->currentText(), NombreTermino(c.prov, c.termOtro));
    ASSERT_NE(f->trvParcelas->currentItem(), nullptr);
    EXPECT_EQ(mdlLeeCombos::ClaveNodo(f->trvParcelas->currentItem()), kOtra);

    // opening a group by its arrow reads it as a click does: rebuilt, only the shown branch is there
    f->cmbModoArbol_Click();
    EXPECT_EQ(Nodo(f, kTerm)->childCount(), 0);
    Nodo(f, kTerm)->setExpanded(true);
    EXPECT_EQ(Nodo(f, kTerm)->childCount(), 4);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// Holdings and technicians: one group per value, " Sin Dato" last; a value with an apostrophe,
// a two-letter value and the parcels without a value (Null or blank) are read by a click.
TEST_P(ArbolParcelas, PorExplotacionYPorTecnicoCadaGrupoLeeSusParcelas)
{
    const CasoArbol& c = GetParam();
    ui::GuionUI guion;
    frmMain* f = AbreEnParcela();
    ASSERT_NE(f, nullptr);
    const QString kParcela = "k" + Codigo(c.prov, c.term, c.parcela);
    const QString kA = "k" + Codigo(c.prov, c.term, c.parcelaA);
    const QString kB = "k" + Codigo(c.prov, c.term, c.parcelaB);
    struct Agrupacion {
        QString modo, grupoParcela, grupoA;
    };
    const Agrupacion agrupaciones[] = {
        {"Explotaciones", "k" + f->RecDParc.Valor(c.campoExplotacion).toString(), "kCortijo O'Donnell"},
        {"Técnicos", "k" + f->RecDParc.Valor(c.campoTecnico).toString(), "kJL"},
    };
    for (const Agrupacion& a : agrupaciones) {
        SCOPED_TRACE(a.modo.toStdString());
        Modo(f, a.modo);
        ASSERT_EQ(f->trvParcelas->topLevelItemCount(), 1);
        QTreeWidgetItem* raiz = f->trvParcelas->topLevelItem(0);
        EXPECT_EQ(mdlLeeCombos::ClaveNodo(raiz), "k" + a.modo);
        EXPECT_TRUE(raiz->isExpanded());
        const QStringList grupos = ClavesHijos(raiz);
        EXPECT_EQ(grupos.size(), 3) << grupos.join(", ").toStdString();
        EXPECT_TRUE(grupos.contains(a.grupoParcela));
        EXPECT_TRUE(grupos.contains(a.grupoA));
        EXPECT_EQ(grupos.value(grupos.size() - 1), "kSindato");
        EXPECT_EQ(Nodo(f, "kSindato")->text(0), " Sin Dato");
        // the branch of the parcel shown is read and its node selected
        EXPECT_TRUE(ClavesHijos(Nodo(f, a.grupoParcela)).contains(kParcela));
        ASSERT_NE(f->trvParcelas->currentItem(), nullptr);
        EXPECT_EQ(mdlLeeCombos::ClaveNodo(f->trvParcelas->currentItem()), kParcela);
        EXPECT_EQ(Nodo(f, a.grupoA)->childCount(), 0);

        Pulsa(f, Nodo(f, a.grupoA));
        EXPECT_EQ(ClavesHijos(Nodo(f, a.grupoA)), QStringList{kA});
        Pulsa(f, Nodo(f, "kSindato"));
        const QStringList sinDato = ClavesHijos(Nodo(f, "kSindato"));
        EXPECT_EQ(sinDato, QStringList{kB});   // no holding; a blank technician
        // the root names no group: it only opens
        Pulsa(f, raiz);
        EXPECT_TRUE(raiz->isExpanded());
        EXPECT_EQ(f->CodigoPT, Codigo(c.prov, c.term, c.parcela));
    }
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The marked-only box and the vegetables cycle leave out the parcels they filter, and the
// groups that only those parcels had.
TEST_P(ArbolParcelas, LosFiltrosDejanFueraParcelasYGrupos)
{
    const CasoArbol& c = GetParam();
    bd.Ejecutar(QString("UPDATE D_PARCELAS SET MARCA = True WHERE CODPARCELA = '%1'").arg(c.parcelaA));
    ui::GuionUI guion;
    guion.AceptaMensajes();
    frmMain* f = AbreEnParcela();
    ASSERT_NE(f, nullptr);
    const QString kProv = QString("k") + c.prov;
    const QString kTerm = kProv + "-" + c.term;
    f->chkSoloMarca->click();
    ASSERT_TRUE(f->SoloMarcadas);
    EXPECT_EQ(ClavesHijos(Nodo(f, kProv)), QStringList{kTerm});
    EXPECT_EQ(ClavesHijos(Nodo(f, kTerm)), QStringList{"k" + Codigo(c.prov, c.term, c.parcelaA)});
    Modo(f, "Técnicos");
    EXPECT_EQ(ClavesHijos(f->trvParcelas->topLevelItem(0)), QStringList({"kJL", "kSindato"}));
    f->chkSoloMarca->click();
    ASSERT_FALSE(f->SoloMarcadas);
    EXPECT_EQ(ClavesHijos(f->trvParcelas->topLevelItem(0)).size(), 3);

    if (c.numCultivo == 10) {
        // cycle 2: only the melon of the other municipality
        Modo(f, "Provincias");
        f->Ciclo = 2;
        f->cmbModoArbol_Click();
        EXPECT_EQ(ClavesHijos(Nodo(f, kProv)), QStringList{kProv + "-" + c.termOtro});
        f->Ciclo = 0;
        f->cmbModoArbol_Click();
        EXPECT_EQ(ClavesHijos(Nodo(f, kProv)).size(), 2);
    }
}

// A change of campaign rebuilds the tree for that campaign and names it in the tree's label.
TEST_P(ArbolParcelas, ElCambioDeCampaniaReconstruyeElArbol)
{
    const CasoArbol& c = GetParam();
    ui::GuionUI guion;
    frmMain* f = AbreEnParcela();
    ASSERT_NE(f, nullptr);
    const QString kProv = QString("k") + c.prov;
    const QString kTerm = kProv + "-" + c.term;
    ASSERT_EQ(ClavesHijos(Nodo(f, kProv)).size(), 2);
    const QString etiqueta2023 = mdlCampania::NombreCampania("2023");
    const int i = f->cmbAnios->findText(etiqueta2023);
    ASSERT_GE(i, 0);
    Elige(f->cmbAnios, i);
    ASSERT_EQ(f->Anio, 2023);
    EXPECT_EQ(f->lblAnioTree->text(), etiqueta2023);
    EXPECT_EQ(ClavesHijos(Nodo(f, kProv)), QStringList{kTerm});
    EXPECT_EQ(ClavesHijos(Nodo(f, kTerm)), QStringList{"k" + Codigo(c.prov, c.term, c.parcela)});
    ASSERT_NE(f->trvParcelas->currentItem(), nullptr);
    Modo(f, "Técnicos");
    EXPECT_EQ(ClavesHijos(f->trvParcelas->topLevelItem(0)), QStringList({"kJL", "kSindato"}));

    const int j = f->cmbAnios->findText(mdlCampania::NombreCampania("2024"));
    Elige(f->cmbAnios, j);
    ASSERT_EQ(f->Anio, 2024);
    EXPECT_EQ(ClavesHijos(f->trvParcelas->topLevelItem(0)).size(), 3);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// Unticked, the tree is empty and disabled and stays so at the next opening; ticked again it
// is built, and that is kept too.
TEST_P(ArbolParcelas, ElAjusteGuardaSiSeVeElArbol)
{
    const CasoArbol& c = GetParam();
    ui::GuionUI guion;
    frmMain* f = AbreEnParcela();
    ASSERT_NE(f, nullptr);
    f->chkVerArbol->click();
    EXPECT_FALSE(f->chkVerArbol->isChecked());
    EXPECT_EQ(f->trvParcelas->topLevelItemCount(), 0);
    EXPECT_FALSE(f->trvParcelas->isEnabled());
    EXPECT_FALSE(f->cmbModoArbol->isEnabled());
    // while hidden, a change of parcel does not touch it
    ASSERT_TRUE(IrA(f, c.prov, c.termOtro, 2024, c.parcelaOtra, c.nombreOtra));
    EXPECT_EQ(f->trvParcelas->topLevelItemCount(), 0);
    f->close();
    QCoreApplication::processEvents();
    ASSERT_EQ(frmMain::Instancia(), nullptr);
    EXPECT_EQ(GetSetting("Ulvera", c.cultivo, "LeeArbol", "?"), "0");

    f = Abre(c.numCultivo);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->chkVerArbol->isChecked());
    EXPECT_EQ(f->trvParcelas->topLevelItemCount(), 0);
    EXPECT_FALSE(f->trvParcelas->isEnabled());
    f->chkVerArbol->click();
    EXPECT_TRUE(f->trvParcelas->isEnabled());
    ASSERT_NE(f->trvParcelas->currentItem(), nullptr);
    EXPECT_EQ(mdlLeeCombos::ClaveNodo(f->trvParcelas->currentItem()), "k" + f->CodigoPT);
    f->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(GetSetting("Ulvera", c.cultivo, "LeeArbol", "?"), "1");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// A campaign without parcels gives the root alone, without " Sin Dato"; a group of no parcel
// and a query that cannot run add nothing.
TEST_P(ArbolParcelas, CampaniaSinParcelasSoloRaiz)
{
    ui::GuionUI guion;
    frmMain* f = AbreEnParcela();
    ASSERT_NE(f, nullptr);
    QTreeWidget arbol;
    mdlLeeCombos::LlenaArbolGrupos(f->BDDatos, &arbol, "Técnicos", GetParam().campoTecnico, 1990, false, 0);
    ASSERT_EQ(arbol.topLevelItemCount(), 1);
    EXPECT_EQ(arbol.topLevelItem(0)->childCount(), 0);
    mdlLeeCombos::LlenaArbolGrupos(f->BDDatos, &arbol, "Técnicos", "COLUMNA_QUE_NO_EXISTE", 2024, false, 0);
    ASSERT_EQ(arbol.topLevelItemCount(), 1);
    EXPECT_EQ(arbol.topLevelItem(0)->childCount(), 0);
    QString campo = GetParam().campoTecnico, grupo = "Nadie";
    mdlLeeCombos::LlenaArbolParcelas(f->BDDatos, &arbol, campo, "PARCELA", 2024, false, 0, grupo);
    EXPECT_EQ(arbol.topLevelItem(0)->childCount(), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cultivos, ArbolParcelas, ::testing::ValuesIn(kCasosArbol));

}  // namespace
