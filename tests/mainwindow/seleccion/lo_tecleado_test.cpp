// What the user typed on the parcel sheet, and the enclosure panel over it, when the window moves
// to another parcel-campaign or changes which parcels it lists: a cycle without parcels, a
// campaign chosen in either selection order, the "<" button, the tree, an import that replaces
// the parcel shown and the other windows that write into the data. On the shipped examples,
// through the shown window with the mouse and the keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlCampania.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "exchange/window/frmImportW.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"
#include "parcels/frmRefParcSIG.h"
#include "startup/mdlArranque.h"

using namespace mdlVariables;

namespace {

QString Q(const QString& v) { return "'" + QString(v).replace("'", "''") + "'"; }

// A parcel of a shipped example.
struct ParcelaLoTecleado {
    QString prov, term, cod, nombre;
    QString PT() const { return prov + "-" + term + "-" + cod; }
};
const ParcelaLoTecleado kParralMelon{"04", "066", "031-00008-01-002", "Parral Melón"};
const ParcelaLoTecleado kCerrillos{"23", "009", "008-00066-02", "Los Cerrillos"};
const ParcelaLoTecleado kOlivarCamino{"23", "092", "015-00210-01", "Olivar del Camino"};

// A click on the toolbar button of that key, as the user's mouse gives it.
void PulsaBotonLoTecleado(frmMain* f, const QString& clave)
{
    QWidget* b = f->tlbOpciones->widgetForAction(f->BotonToolbar(clave));
    ASSERT_NE(b, nullptr) << clave.toStdString();
    ASSERT_TRUE(b->isVisible()) << clave.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
}

class LoTecleado : public PruebaVentanaPrincipal {
protected:
    // The crop's example open on that parcel in 2024, the window shown; 'prepara' changes the
    // data first.
    void Abre(const QString& cultivo, int numCultivo, const ParcelaLoTecleado& p, const std::function<void(BDatos&)>& prepara = {})
    {
        ruta = CopiaEjemplo(cultivo);
        if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        if (prepara) prepara(bd);
        f = PruebaVentanaPrincipal::Abre(numCultivo);
        ASSERT_NE(f, nullptr);
        gSepDecimal = ",";
        ASSERT_TRUE(IrA(f, p.prov, p.term, 2024, p.cod, p.nombre));
        f->resize(1366, 740);
        f->show();
        QApplication::processEvents();
        ASSERT_EQ(f->FichaActual, 1);
    }
    void TearDown() override
    {
        bd.Cerrar();
        PruebaVentanaPrincipal::TearDown();
    }

    // Los Cerrillos opened for 2025 too, with the enclosures of 2024 and one more.
    static void CampaniaSiguiente(BDatos& b)
    {
        b.Ejecutar("INSERT INTO D_PARCELAS (TIPOPARC, CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, "
                   "TERMCATAS, MARCA, DATO1) VALUES ('PCC', " +
                   Q(kCerrillos.PT()) + ", '23', '009', " + Q(kCerrillos.cod) + ", 2025, '009', 0, " +
                   Q(kCerrillos.nombre) + ")");
        for (const char* recinto : {"'00066', '02', '-', 9.8, 9.8", "'00071', '01', '-', 2, 2"})
            b.Ejecutar("INSERT INTO zRELPARCELAS_SIG2 (CODIGOPT, AÑOC, CODPROVINCIA, CODTERMINO, POLIGONO, PARCELA, "
                       "RECINTO, SUBRECINTO, SUPERFTotal, SUPERFPI) VALUES (" +
                       Q(kCerrillos.PT()) + ", 2025, '23', '009', '008', " + recinto + ")");
    }

    // The parcel-sheet datum of that caption.
    int Dato(const QString& rotulo) const
    {
        for (int i = 1; i < int(f->lblDParc.size()); ++i)
            if (f->lblDParc[i]->text().trimmed() == rotulo) return i;
        return 0;
    }
    // The text typed into a datum's box: its page chosen by its tab, the box clicked, its text
    // selected and replaced by the keys.
    void Teclea(int n, const QString& texto)
    {
        QTabBar* paginas = f->TabStrip1;
        const int pagina = f->DatosParc[n].PaginaDatoParc - 1;
        QTest::mouseClick(paginas, Qt::LeftButton, {}, paginas->tabRect(pagina).center());
        QLineEdit* caja = f->txtDParc[n];
        ASSERT_TRUE(caja->isVisible());
        ASSERT_TRUE(caja->isEnabled());
        QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(4, caja->height() / 2));
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caja, texto);
        ASSERT_EQ(caja->text(), texto);
    }

    // Every datum of a stored parcel-campaign row ("n=value"), empty when there is no row.
    QStringList Fila(const ParcelaLoTecleado& p, int anio)
    {
        QStringList r;
        Recordset rs = bd.AbreStatic("SELECT * FROM D_PARCELAS WHERE CODIGOPT = " + Q(p.PT()) +
                                     " AND ANIO = " + QString::number(anio));
        if (rs.Eof()) return r;
        for (int n = 1; n <= gNumDatosParcela; ++n) {
            const QVariant v = rs.Valor("DATO" + QString::number(n));
            if (!v.isNull()) r << QString::number(n) + "=" + mdlValores::CStr(v);
        }
        return r;
    }
    QString Guardado(const ParcelaLoTecleado& p, int anio, int n)
    {
        for (const QString& d : Fila(p, anio))
            if (d.startsWith(QString::number(n) + "=")) return d.mid(d.indexOf('=') + 1);
        return QString();
    }
    static QStringList ConDato(QStringList fila, int n, const QString& valor)
    {
        const QString prefijo = QString::number(n) + "=";
        fila.erase(std::remove_if(fila.begin(), fila.end(), [&](const QString& d) { return d.startsWith(prefijo); }),
                   fila.end());
        fila << prefijo + valor;
        std::sort(fila.begin(), fila.end(), [](const QString& a, const QString& b) {
            return a.section('=', 0, 0).toInt() < b.section('=', 0, 0).toInt();
        });
        return fila;
    }

    void SinErrores() { EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString(); }

    QString ruta;
    frmMain* f = nullptr;
    BDatos bd;
    ui::GuionUI guion;
};

}  // namespace

// A cycle without parcels, chosen while the sheet is unlocked: what was typed is stored on the
// parcel it was typed on before the lists empty, and the emptied sheet is never written over
// the stored row, neither by the lock button nor by going back to every cycle.
TEST_F(LoTecleado, UnCicloSinParcelasNoBorraLaFichaGuardada)
{
    Abre("Horticolas", 10, kParralMelon);
    if (HasFatalFailure() || IsSkipped()) return;
    const int obs = Dato("Observaciones");
    ASSERT_GT(obs, 0);
    const QStringList antes = Fila(kParralMelon, 2024);
    ASSERT_GT(antes.size(), 20);
    ASSERT_EQ(f->cmbCiclo->currentIndex(), 0);

    PulsaBotonLoTecleado(f, "AbrirBD");
    ASSERT_EQ(f->EstadoBD, 1);
    Teclea(obs, "Riego revisado");
    EligeConRaton(f->cmbCiclo, "Ciclo 3");
    ASSERT_EQ(f->Ciclo, 3);
    EXPECT_EQ(f->cmbParcelas->count(), 0);
    const QStringList guardada = ConDato(antes, obs, "Riego revisado");
    EXPECT_EQ(Fila(kParralMelon, 2024), guardada);
    // nothing of the parcel stays on the sheet, and no parcel is shown to unlock
    for (size_t n = 1; n < f->txtDParc.size(); ++n) EXPECT_TRUE(f->txtDParc[n]->text().isEmpty()) << n;
    guion.MsgBox("No hay parcela seleccionada");
    PulsaBotonLoTecleado(f, "AbrirBD");
    EXPECT_EQ(f->EstadoBD, -1);
    EXPECT_EQ(Fila(kParralMelon, 2024), guardada);

    EligeConRaton(f->cmbCiclo, " Todos");
    EXPECT_EQ(f->CodParcela, kParralMelon.cod);
    EXPECT_EQ(f->txtDParc[obs]->text(), "Riego revisado");
    EXPECT_EQ(Fila(kParralMelon, 2024), guardada);
    SinErrores();
}

// A campaign chosen in its list while the sheet is unlocked stores what was typed on the
// parcel-campaign it was typed on, in either selection order, and the window stays unlocked on
// the campaign chosen.
TEST_F(LoTecleado, OtraCampaniaGuardaLoTecleadoEnLaSuyaEnLosDosOrdenes)
{
    for (const bool parcelaPrimero : {false, true}) {
        SCOPED_TRACE(parcelaPrimero ? "parcela antes que campaña" : "campaña antes que parcela");
        TearDown();
        NuevoEntorno();
        Abre("Olivo", 2, kCerrillos, CampaniaSiguiente);
        if (HasFatalFailure() || IsSkipped()) return;
        const int obs = Dato("Observaciones");
        ASSERT_GT(obs, 0);
        if (parcelaPrimero) {
            PulsaBotonLoTecleado(f, "BuscaPorParc");
            ASSERT_EQ(f->OrdenSeleccion, -1);
        }
        const QStringList antes2024 = Fila(kCerrillos, 2024), antes2025 = Fila(kCerrillos, 2025);
        PulsaBotonLoTecleado(f, "AbrirBD");
        ASSERT_EQ(f->EstadoBD, 1);
        Teclea(obs, "PRUEBA1");
        EligeConRaton(f->cmbAnios, mdlCampania::NombreCampania("2025"));
        ASSERT_EQ(f->Anio, 2025);
        EXPECT_EQ(Fila(kCerrillos, 2024), ConDato(antes2024, obs, "PRUEBA1"));
        EXPECT_EQ(Fila(kCerrillos, 2025), antes2025);
        EXPECT_EQ(f->txtDParc[obs]->text(), Guardado(kCerrillos, 2025, obs));
        EXPECT_EQ(f->EstadoBD, 1);
        SinErrores();
    }
}

// The enclosure panel shows the enclosures of the parcel-campaign on show however it was
// reached in the parcel-first order (the campaign list, the tree, the "<" button, a delete of the
// campaign shown): "Añadir"
// stores the new enclosure under it and "<< Aplicar esta superficie a la parcela" writes its
// own cultivated surface into its own row, nowhere else.
TEST_F(LoTecleado, ElPanelDeRecintosSigueALaParcelaCampaniaMostrada)
{
    Abre("Olivo", 2, kCerrillos, CampaniaSiguiente);
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_GT(gNumDatoSupCult, 0);
    ASSERT_TRUE(IrA(f, kCerrillos.prov, kCerrillos.term, 2025, kCerrillos.cod, kCerrillos.nombre));
    PulsaBotonLoTecleado(f, "BuscaPorParc");
    ASSERT_EQ(f->OrdenSeleccion, -1);
    PulsaBotonLoTecleado(f, "SIGPAC");
    ASSERT_FALSE(f->fraRelParcSIG->isHidden());

    // the stored enclosures of a parcel-campaign and the panel's rows, as
    // "polygon/parcel/enclosure/sub-enclosure"
    auto guardados = [&](const QString& pt, int anio) {
        return FilasDe(bd, "SELECT POLIGONO, PARCELA, RECINTO, SUBRECINTO FROM zRELPARCELAS_SIG2 WHERE CODIGOPT = " +
                               Q(pt) + " AND AÑOC = " + QString::number(anio) +
                               " ORDER BY POLIGONO, PARCELA, RECINTO, SUBRECINTO")
            .replaceInStrings("|", "/");
    };
    auto filas = [&] {
        QStringList r;
        for (int i = 0; i < f->lvwRefParcSIG->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = f->lvwRefParcSIG->topLevelItem(i);
            r << it->text(4) + "/" + it->text(5) + "/" + it->text(6) + "/" + it->text(7);
        }
        return r;
    };
    auto cultivada = [&](const QString& pt, int anio) {
        Recordset rs = bd.AbreStatic("SELECT SUM(SUPERFPI) AS S FROM zRELPARCELAS_SIG2 WHERE CODIGOPT = " + Q(pt) +
                                     " AND AÑOC = " + QString::number(anio));
        return mdlValores::CStrSingle(mdlValores::CSng(rs.Valor("S")));
    };
    EXPECT_EQ(filas(), guardados(kCerrillos.PT(), 2025));

    struct Paso {
        const char* via;
        std::function<void()> mueve;
        ParcelaLoTecleado parcela;
        int anio;
        QString poligono;   // of the enclosure added there
    };
    QTreeWidget* arbol = f->trvParcelas;
    const Paso pasos[] = {
        {"la campaña 2024-25 en su lista",
         [&] { EligeConRaton(f->cmbAnios, mdlCampania::NombreCampania("2024")); }, kCerrillos, 2024, "901"},
        {"el nodo de la parcela en el árbol",
         [&] {
             ASSERT_TRUE(f->chkVerArbol->isChecked());
             QTreeWidgetItem* n = mdlLeeCombos::BuscaNodo(arbol, "k" + kOlivarCamino.PT());
             if (!n) {
                 // the municipality's branch opened by a click on it
                 QTreeWidgetItem* m = mdlLeeCombos::BuscaNodo(arbol, "k23-092");
                 ASSERT_NE(m, nullptr);
                 arbol->scrollToItem(m);
                 QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, arbol->visualItemRect(m).center());
                 n = mdlLeeCombos::BuscaNodo(arbol, "k" + kOlivarCamino.PT());
             }
             ASSERT_NE(n, nullptr);
             arbol->scrollToItem(n);
             QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, arbol->visualItemRect(n).center());
         },
         kOlivarCamino, 2024, "902"},
        {"el botón de la parcela anterior", [&] { QTest::mouseClick(f->cmdHistParc, Qt::LeftButton); }, kCerrillos,
         2024, "903"},
        {"la campaña mostrada eliminada",
         [&] {
             EligeConRaton(f->cmbAnios, mdlCampania::NombreCampania("2025"));
             ASSERT_EQ(f->Anio, 2025);
             guion.MsgBox("¿Eliminar los datos de la Parcela", ui::vbYes)
                 .MsgBox(mdlStdModulo::LeeLiteral("MAINMSG01"), ui::vbYes);
             PulsaBotonLoTecleado(f, "DelParcela");
         },
         kCerrillos, 2024, "904"},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.via);
        p.mueve();
        if (HasFatalFailure()) return;
        ASSERT_EQ(f->CodigoPT, p.parcela.PT());
        ASSERT_EQ(f->Anio, p.anio);
        ASSERT_FALSE(f->fraRelParcSIG->isHidden());
        EXPECT_EQ(filas(), guardados(p.parcela.PT(), p.anio));

        QString campaniaDialogo;
        guion.Ventana("frmRefParcSIG", [&](QDialog& d) {
            auto& v = static_cast<frmRefParcSIG&>(d);
            campaniaDialogo = v.lblCampania->text();
            v.txtCodParc[1]->setText(p.poligono);
            v.txtCodParc[2]->setText("1");
            v.txtCodParc[3]->setText("1");
            v.txtSupT->setText("1,5");
            v.txtSupPI->setText("1,5");
            v.cmdAceptar->click();
            return v.result();
        });
        QTest::mouseClick(f->cmdParcSIG[1], Qt::LeftButton);
        EXPECT_EQ(campaniaDialogo, mdlCampania::NombreCampania(QString::number(p.anio)));
        EXPECT_EQ(guardados(p.parcela.PT(), p.anio).filter(QRegularExpression("^" + p.poligono + "/00001/01/")).size(), 1)
            << guardados(p.parcela.PT(), p.anio).join(" ").toStdString();
        EXPECT_EQ(filas(), guardados(p.parcela.PT(), p.anio));

        QMap<QString, QString> superficies;   // every row's cultivated-surface datum
        for (const auto& [parc, anio] : {std::pair{kCerrillos, 2024}, {kCerrillos, 2025}, {kOlivarCamino, 2024}})
            superficies[parc.PT() + QString::number(anio)] = Guardado(parc, anio, gNumDatoSupCult);
        QTest::mouseClick(f->cmdAplicaSup, Qt::LeftButton);
        superficies[p.parcela.PT() + QString::number(p.anio)] = cultivada(p.parcela.PT(), p.anio);
        for (const auto& [parc, anio] : {std::pair{kCerrillos, 2024}, {kCerrillos, 2025}, {kOlivarCamino, 2024}})
            EXPECT_EQ(Guardado(parc, anio, gNumDatoSupCult), superficies[parc.PT() + QString::number(anio)])
                << parc.nombre.toStdString() << " " << anio;
    }
    // no enclosure went to a parcel-campaign it was not added on
    EXPECT_EQ(FilasDe(bd, "SELECT CODIGOPT, AÑOC FROM zRELPARCELAS_SIG2 WHERE POLIGONO LIKE '90*' ORDER BY POLIGONO"),
              QStringList({kCerrillos.PT() + "|2024", kOlivarCamino.PT() + "|2024", kCerrillos.PT() + "|2024",
                           kCerrillos.PT() + "|2024"}));
    EXPECT_EQ(FilasDe(bd, "SELECT CODIGOPT FROM zRELPARCELAS_SIG2 WHERE AÑOC = 2025"), QStringList());
    SinErrores();
}

// An import that replaces the parcel-campaign shown, asked for with Ctrl+M while the sheet is
// unlocked: what was typed is stored before the import window opens, as an export does; the
// import then replaces the row with the source's, and the sheet shows the row as stored.
TEST_F(LoTecleado, ImportarSobreLaParcelaMostradaGuardaAntesLaFicha)
{
    Abre("Olivo", 2, kOlivarCamino);
    if (HasFatalFailure() || IsSkipped()) return;
    const int obs = Dato("Observaciones");
    ASSERT_GT(obs, 0);
    // the source: the same example, the parcel's observation changed there
    const QString fuente = entorno->Ruta("origen.mdb");
    ASSERT_TRUE(QFile::copy(entorno->CarpetaPrograma() + "/ULV" + mdlArranque::LetrasCultivo("Olivo") + ".ejp",
                            fuente));
    QFile::setPermissions(fuente, QFile::ReadOwner | QFile::WriteOwner);
    QStringList filaFuente;
    {
        BDatos origen;
        ASSERT_EQ(origen.AbrirGrupo(fuente), 1);
        origen.Ejecutar("UPDATE D_PARCELAS SET DATO" + QString::number(obs) +
                        " = 'Observado en origen' WHERE CODIGOPT = " + Q(kOlivarCamino.PT()));
        origen.Cerrar();
    }
    filaFuente = ConDato(Fila(kOlivarCamino, 2024), obs, "Observado en origen");

    PulsaBotonLoTecleado(f, "AbrirBD");
    ASSERT_EQ(f->EstadoBD, 1);
    Teclea(obs, "Escrito antes de importar");
    QString guardadoAlAbrir;
    guion.Ventana("frmImportW", [&](QDialog& d) {
        auto& w = static_cast<frmImportW&>(d);
        guardadoAlAbrir = Guardado(kOlivarCamino, 2024, obs);
        guion.Espera("Abrir", "Base Datos Ulvera", fuente);
        w.cmdFichero->click();
        for (int i = 0; i < w.lstParcelas->count(); ++i)
            if (w.lstParcelas->item(i)->text().contains(kOlivarCamino.cod + " - " + kOlivarCamino.nombre))
                w.lstParcelas->item(i)->setCheckState(Qt::Checked);
        w.optMachaca[1]->click();
        guion.MsgBox("Importación Terminada");
        w.cmdTerminar->click();
        return w.result();
    });
    f->activateWindow();
    QApplication::setActiveWindow(f);
    QTest::keyClick(f, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(guardadoAlAbrir, "Escrito antes de importar");
    EXPECT_EQ(Fila(kOlivarCamino, 2024), filaFuente);
    ASSERT_EQ(f->CodigoPT, kOlivarCamino.PT());
    EXPECT_EQ(f->txtDParc[obs]->text(), "Observado en origen");
    EXPECT_EQ(f->EstadoBD, -1);
    SinErrores();
}

// The other windows that write into the data from the menus, the mobile import and the average
// parcel, find what was typed on the sheet already stored when they open, and the window locked.
TEST_F(LoTecleado, LasVentanasQueEscribenEncuentranLaFichaGuardada)
{
    Abre("Olivo", 2, kOlivarCamino);
    if (HasFatalFailure() || IsSkipped()) return;
    const int obs = Dato("Observaciones");
    ASSERT_GT(obs, 0);
    struct Caso {
        const char* ventana;
        QMenu* menu;
        QAction* entrada;
    };
    const Caso casos[] = {
        {"frmImpDAFE", f->mnuArchivo, f->mnuImpDAFE},
        {"frmParcMed", f->mnuInformes, f->mnuParcMedia},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ventana);
        if (f->EstadoBD != 1) PulsaBotonLoTecleado(f, "AbrirBD");
        ASSERT_EQ(f->EstadoBD, 1);
        const QString texto = QString("Antes de ") + c.ventana;
        Teclea(obs, texto);
        QString guardadoAlAbrir = "<no se abrió>";
        int estadoAlAbrir = 0;
        guion.Ventana(c.ventana, [&](QDialog&) {
            guardadoAlAbrir = Guardado(kOlivarCamino, 2024, obs);
            estadoAlAbrir = f->EstadoBD;
            return 0;
        });
        // the menu opened by a click on its title, the entry clicked in it
        QMenuBar* barra = f->menuBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(c.menu->menuAction()).center());
        for (int n = 0; n < 100 && !c.menu->isVisible(); ++n) QTest::qWait(10);
        ASSERT_TRUE(c.menu->isVisible());
        QTest::mouseClick(c.menu, Qt::LeftButton, {}, c.menu->actionGeometry(c.entrada).center());
        for (int n = 0; n < 100 && guardadoAlAbrir == "<no se abrió>"; ++n) QTest::qWait(10);
        EXPECT_EQ(guardadoAlAbrir, texto);
        EXPECT_EQ(estadoAlAbrir, -1);
    }
    SinErrores();
}
