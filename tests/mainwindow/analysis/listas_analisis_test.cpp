// The value boxes of the analyses sheet chosen from a list ("Textura USDA" of the soil analysis,
// "Clasificación Riverside" of the water analysis), on the vegetables example opened in the main
// window: a click opens the shipped list, the chosen class is stored. A user's database and
// working copies of the auxiliary databases from before these lists get them on opening, the
// user's own list entries kept.
#include <QListWidget>

#include "../samplings/PruebaMuestreos.h"
#include "core/mdlSQL.h"
#include "mainwindow/sheets/frmNuevaFecha.h"

using namespace mdlVariables;

namespace {

const QStringList kTexturas = {"Arcillosa",      "Arcillo-limosa", "Arcillo-arenosa",       "Franco-arcillosa",
                               "Franco-arcillo-limosa", "Franco-arcillo-arenosa", "Franca", "Franco-limosa",
                               "Limosa",         "Franco-arenosa", "Arenoso-franca",        "Arenosa"};

QStringList ClasesRiverside()
{
    QStringList r;
    for (int c = 1; c <= 4; ++c)
        for (int s = 1; s <= 4; ++s) r << QString("C%1-S%2").arg(c).arg(s);
    return r;
}

class ListasAnalisis : public PruebaMuestreos {
protected:
    QVariant LeeAnalisis(const QString& tipo, const QString& col)
    {
        Recordset rs = bd.AbreStatic("SELECT " + col + " FROM D_ANALISIS WHERE CODPARCELA = '" + ::kTomate.parc +
                                     "' AND TIPOMUESTREO = '" + tipo + "'");
        if (rs.Eof()) return QVariant(QStringLiteral("<sin fila>"));
        return rs.Valor(col);
    }
    QStringList ListaAnalisis(int lista)
    {
        QStringList r;
        Recordset rs = bd.AbreStatic("SELECT DESCDATO FROM Z_DATOS_OPC WHERE TIPOOPC = 'ANALISI' AND CODDATO = " +
                                     QString::number(lista));
        for (; !rs.Eof(); rs.MoveNext()) r << rs["DESCDATO"].toString();
        r.sort();
        return r;
    }
    // The value box captioned 'rotulo' of the analysis shown.
    static int CajaValor(frmMain* f, const QString& rotulo)
    {
        for (int m = 1; m < int(f->txtDAnalisisV.size()); ++m)
            if (!f->txtDAnalisisV[size_t(m)]->isHidden() &&
                f->txtDAnalisisV[size_t(m)]->property("descDato").toString() == rotulo)
                return m;
        return 0;
    }
    // Clicks the value box and chooses 'valor' in the list it opens; the list's lines.
    static QStringList EligeEnLista(frmMain* f, int m, const QString& valor)
    {
        Clic(f->txtDAnalisisV[size_t(m)]);
        QListWidget* l = f->lstAnalisis;
        if (!l->isVisible()) return {};
        const QStringList lineas = Lineas(l);
        const auto encontrados = l->findItems(valor, Qt::MatchExactly);
        if (encontrados.isEmpty()) return lineas;
        l->setCurrentItem(encontrados.first());
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(l, &e);
        return lineas;
    }
    // The soil analysis of the tomato parcel shown; with 'agua' a water analysis made by "Nuevo"
    // is shown instead. Unlocked.
    frmMain* AbreAnalisis(bool agua)
    {
        frmMain* f = Abre(::kTomate, false);
        if (!f) return nullptr;
        f->tbsDatos->Selecciona(5);
        Elige(f->cmbFechas[4], 0);
        f->mnuAbrirBD_Click();
        if (!agua) return f->TipoFicha[4] == "SUELO" && f->EstadoBD == 1 ? f : nullptr;
        ui::GuionUI guion;
        guion.Ventana("frmNuevaFecha", [&](QDialog& d) {
            auto& dlg = static_cast<frmNuevaFecha&>(d);
            for (int k = 0; k < dlg.cmbOpc->count(); ++k)
                if (gTiposAnalisis.Valor(0, k + 1) == "AGUA") dlg.cmbOpc->setCurrentIndex(k);
            dlg.DTP1->setDate(QDate(2024, 9, 2));
            dlg.cmdAceptar->click();
            return 1;
        });
        f->cmdNuevoMuest[4]->click();
        if (!guion.Errores().isEmpty()) return nullptr;
        return f->TipoFicha[4] == "AGUA" && f->EstadoBD == 1 ? f : nullptr;
    }
    // The user's working copy of a shipped auxiliary database, changed by 'sql' as an earlier
    // version shipped it.
    static void CopiaAnterior(const QString& archivo, const QStringList& sql)
    {
        const QString copia = mdlConfig::CarpetaAuxiliares() + "/" + archivo;
        QFile::remove(copia);
        ASSERT_TRUE(QFile::copy(mdlConfig::CarpetaPrograma() + "/" + archivo, copia));
        QFile(copia).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        BDatos b;
        ASSERT_EQ(b.Abrir(copia, mdlArranque::ClaveAuxiliar), 1);
        for (const QString& s : sql) b.Ejecutar(s);
        b.Cerrar();
    }
};

}  // namespace

TEST_F(ListasAnalisis, TexturaYClaseDeAguaSeEligenDeSuLista)
{
    struct Caso {
        bool agua;
        QString rotulo, col;
        QStringList clases;
        QString elegida;
    };
    const Caso casos[] = {
        {false, "Textura USDA", "DATOV4", kTexturas, "Franco-arcillosa"},
        {true, "Clasificación Riverside", "DATOV17", ClasesRiverside(), "C3-S2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo.toStdString());
        frmMain* f = AbreAnalisis(c.agua);
        ASSERT_NE(f, nullptr);
        const int m = CajaValor(f, c.rotulo);
        ASSERT_GT(m, 0);
        EXPECT_EQ(f->txtDAnalisisV[size_t(m)]->property("Puntero").toString(), "PULSAR");
        ui::GuionUI guion;
        const QStringList lineas = EligeEnLista(f, m, c.elegida);
        // after "no value" and "add a value", the classes in alphabetical order
        QStringList clases = c.clases;
        clases.sort();
        EXPECT_EQ(lineas.mid(2), clases);
        EXPECT_EQ(f->txtDAnalisisV[size_t(m)]->text(), c.elegida);
        EXPECT_FALSE(f->lstAnalisis->isVisible());
        EXPECT_TRUE(f->mnuCerrarBD_Click());
        EXPECT_EQ(LeeAnalisis(c.agua ? "AGUA" : "SUELO", c.col).toString(), c.elegida);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        delete f;
    }
}

// A database and working copies left by the earlier version, without the texture and water
// lists and with a list entry of the user's own: on opening the copies are replaced, the
// database gets the shipped analysis lists once, and the user's entries stay.
TEST_F(ListasAnalisis, UnaBaseAnteriorRecibeLasListasNuevasYConservaLasPropias)
{
    PreparaBD(::kTomate);
    ASSERT_FALSE(HasFatalFailure());
    QStringList texturas = kTexturas;
    texturas.sort();
    ASSERT_EQ(ListaAnalisis(24), texturas);   // as shipped
    bd.Ejecutar("DELETE FROM Z_DATOS_OPC WHERE TIPOOPC = 'ANALISI' AND CODDATO <> 11");
    bd.Ejecutar("INSERT INTO Z_DATOS_OPC (TIPOOPC, CODDATO, DESCDATO) VALUES ('ANALISI', 11, 'Laboratorio de la cooperativa')");
    bd.Ejecutar("INSERT INTO Z_DATOS_OPC (TIPOOPC, CODDATO, DESCDATO) VALUES ('ANALISI', 24, 'Franco-pedregosa')");
    bd.Ejecutar("UPDATE 0VERSION SET NUEVOCODIGO = '5.C'");
    CopiaAnterior("UCCmn.MDB", {"DROP TABLE 0_VERSIONES",
                                "UPDATE X_ANALISIS SET TIPOENTRADA = 5 WHERE DESCDATO IN ('Textura USDA', "
                                "'Clasificación Riverside')"});
    CopiaAnterior("UCHorti.MDB", {"UPDATE 0_VERSIONES SET VALOR = '5.3' WHERE CODIGO = 'VERSLISTAS'",
                                  "DELETE FROM X_OPC WHERE TIPOMUESTREO = 'ANALISI' AND CODDATO IN (24, 25)",
                                  "DELETE FROM Z_DATOS_OPC WHERE TIPOOPC = 'ANALISI' AND CODDATO IN (24, 25)"});
    ASSERT_FALSE(HasFatalFailure());

    frmMain* f = AbreAnalisis(false);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(mdlFunciones::LeeDatoVersion(bd, "NUEVOCODIGO"), "5.D");
    texturas << "Franco-pedregosa";
    texturas.sort();
    EXPECT_EQ(ListaAnalisis(24), texturas);
    EXPECT_EQ(ListaAnalisis(25).size(), 16);
    EXPECT_TRUE(ListaAnalisis(11).contains("Laboratorio de la cooperativa"));
    EXPECT_TRUE(ListaAnalisis(11).contains("Laboratorio Agroalimentario del Sur"));
    EXPECT_EQ(ListaAnalisis(13).size(), 9);   // the soil methods, missing before
    // the sheet offers the list, the user's own texture with the shipped ones
    const int m = CajaValor(f, "Textura USDA");
    ASSERT_GT(m, 0);
    ui::GuionUI guion;
    const QStringList lineas = EligeEnLista(f, m, "Franco-pedregosa");
    EXPECT_TRUE(lineas.contains("Franca")) << lineas.join(" | ").toStdString();
    EXPECT_EQ(f->txtDAnalisisV[size_t(m)]->text(), "Franco-pedregosa");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();

    // a shipped entry the user removes afterwards is not brought back at the next opening
    ASSERT_TRUE(f->mnuCerrarBD_Click());
    delete f;
    bd.Ejecutar("DELETE FROM Z_DATOS_OPC WHERE TIPOOPC = 'ANALISI' AND CODDATO = 24 AND DESCDATO = 'Limosa'");
    f = Abre(::kTomate, false);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(ListaAnalisis(24).contains("Limosa"));
    EXPECT_TRUE(ListaAnalisis(24).contains("Franco-pedregosa"));
}
