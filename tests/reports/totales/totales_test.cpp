// The totals by operation of the parcel shown, opened from the main window's menu and from the
// operations tab's button, on the vegetables and rice examples: sums and counts over the whole
// campaign and over a narrowed period, the refused inverted period, and rice's two dates.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ControlesMuertos.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "reports/frmTotalOpc.h"
#include "reports/mdlTotalOpc.h"

namespace {

const QString kProv = "04", kTerm = "902", kParcela = "012-00045-01-001";

class Totales : public PruebaVentanaPrincipal {
protected:
    // The parcel's operations replaced by these: (date, type, data).
    struct Opc {
        QDate fecha;
        QString tipo;
        QStringList datos;
    };
    void Prepara(const QString& cultivo, const QString& prov, const QString& term, const QString& parcela,
                 const QList<Opc>& opcs)
    {
        if (ruta.isEmpty()) ruta = CopiaEjemplo(cultivo);
        ASSERT_FALSE(ruta.isEmpty());
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        bd.Ejecutar("DELETE FROM D_OPC WHERE CODPROVINCIA = '" + prov + "' AND CODTERMINO = '" + term +
                    "' AND CODPARCELA = '" + parcela + "'");
        int n = 0;
        for (const Opc& o : opcs)
            InsertaOpc(bd, prov, term, parcela, 2024, o.fecha.year(), o.fecha.dayOfYear(), o.tipo,
                       QString("K%1").arg(++n), o.datos);
        bd.Cerrar();
    }
    // The values shown, line by line ("|"-joined), and the counts of lines 1 to 4.
    static QString Valores(const frmTotalOpc& v)
    {
        QStringList r;
        for (int i = 1; i <= 9; ++i) r << v.lblValor[i]->text();
        return r.join("|");
    }
    static QString Cuentas(const frmTotalOpc& v)
    {
        QStringList r;
        for (int i = 1; i <= 4; ++i) r << v.lblNoOpcs[i]->text();
        return r.join("|");
    }
    QString ruta;
    ui::GuionUI guion;
};

TEST_F(Totales, SumanYCuentanElPeriodoElegido)
{
    // the rows are written once the window has set the crop's campaign start
    ruta = CopiaEjemplo("Horticolas");
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    QDate ini, fin;
    mdlTotalOpc::PeriodoInicial(2024, ini, fin);
    ASSERT_TRUE(ini.isValid() && fin > ini);
    Prepara("Horticolas", kProv, kTerm, kParcela,
            {{ini, "RIEGO", {"", "", "100"}},
             {ini.addDays(5), "RIEGO", {"", "", ""}},
             {ini.addDays(6), "RIEGO", {"", "", "0"}},
             {fin, "RIEGO", {"", "", "250,5"}},
             {ini.addDays(7), "FERTILI", {"", "", "", "", "", "", "1234,567", "", "2,345"}},
             {ini.addDays(8), "FERTILI", {"", "", "", "", "", "", "0", "", ""}},
             {ini, "TRATFA0", {"1"}},
             {ini, "TRATFP1", {"", "", "", "Producto A"}},
             {fin, "TRATFA0", {"2"}},
             {fin, "TRATFP1", {"", "", "", "Producto B"}},
             {fin, "TRATFP2", {"", "", "", "Producto C"}},
             {fin.addDays(1), "TRATFP4", {"", "", "", "Fuera del periodo"}}});
    ASSERT_TRUE(IrA(f, kProv, kTerm, 2024, kParcela, "Inv. Tomate Rama"));

    int veces = 0;
    guion.Ventana("frmTotalOpc", [&](QDialog& d) {
        auto& v = static_cast<frmTotalOpc&>(d);
        ++veces;
        EXPECT_TRUE(v.windowTitle().startsWith("Totales por operaciones: "));
        EXPECT_EQ(v.windowTitle(), "Totales por operaciones: " + f->cmbTerminos->currentText() + " " + f->cmbParcelas->currentText());
        EXPECT_EQ(v.DTP1[1]->date(), ini);
        EXPECT_EQ(v.DTP1[2]->date(), fin);
        EXPECT_TRUE(v.lblValor[0]->isHidden());
        EXPECT_EQ(Valores(v), "350,50 |1234,57 |0,00 |2,35 |0 |2 |1 |0 |2 ");
        EXPECT_EQ(Cuentas(v), "Riegos: 2|Aportaciones: 1|Aportaciones: 0|Aportaciones: 1");
        EXPECT_EQ(ControlesMuertos(&v).join(", ").toStdString(), "");

        // the last day left out: what was dated on it no longer counts
        v.DTP1[2]->setDate(fin.addDays(-1));
        EXPECT_EQ(Valores(v), "100,00 |1234,57 |0,00 |2,35 |0 |1 |0 |0 |1 ");
        // an end before the start is refused; the totals keep the bound last accepted
        guion.MsgBox("La fecha final de periodo debe ser mayor o igual a la fecha inicial");
        v.DTP1[2]->setDate(ini.addDays(-1));
        EXPECT_EQ(Valores(v), "100,00 |1234,57 |0,00 |2,35 |0 |1 |0 |0 |1 ");
        // widened past the campaign, the day after it counts too
        v.DTP1[2]->setDate(fin.addDays(1));
        EXPECT_EQ(v.lblValor[5]->text(), "1 ");
        v.cmdCancelar->click();
        return 0;
    });
    f->mnuAcumuladoOpc->trigger();
    // the operations tab's button opens the same window
    f->cmdTotalOpc->click();
    EXPECT_EQ(veces, 2);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The year of a date box moved with a click on it and an arrow key.
void AnioConFlecha(QDateEdit* caja, Qt::Key flecha)
{
    QLineEdit* texto = caja->findChild<QLineEdit*>();
    ASSERT_NE(texto, nullptr);
    QTest::mouseClick(texto, Qt::LeftButton, Qt::NoModifier, QPoint(texto->width() - 4, texto->height() / 2));
    ASSERT_EQ(caja->currentSection(), QDateTimeEdit::YearSection);
    QTest::keyClick(caja, flecha);
}

// "Parral Melón" of the vegetables example as shipped, its whole campaign: the end's year moved one
// back with the Down key is refused and the box shows the end in force again, whole, beside the
// totals of that period; the start's year then moved back is taken with that end, and the totals
// are those of the period the two boxes show.
TEST_F(Totales, UnaFechaRechazadaDejaLaCajaEnLaFechaEnVigor)
{
    ruta = CopiaEjemplo("Horticolas");
    ASSERT_FALSE(ruta.isEmpty());
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    const QString prov = "04", term = "066", parcela = "031-00008-01-002";
    ASSERT_TRUE(IrA(f, prov, term, 2024, parcela, "Parral Melón"));
    // the water and the irrigations counted between two dates, as the records hold them
    auto agua = [&](const QDate& ini, const QDate& fin) {
        double total = 0;
        int riegos = 0;
        for (const QString& v :
             FilasDe(f->BDDatos, "SELECT DATO3 FROM D_OPC WHERE CODPROVINCIA = '" + prov + "' AND CODTERMINO = '" + term +
                                     "' AND CODPARCELA = '" + parcela + "' AND TIPOMUESTREO = 'RIEGO' AND DIAJES >= " +
                                     QString::number(ini.year() * 1000 + ini.dayOfYear()) + " AND DIAJES <= " +
                                     QString::number(fin.year() * 1000 + fin.dayOfYear()))) {
            const double x = QString(v).replace(',', '.').toDouble();
            if (x != 0) {
                total += x;
                ++riegos;
            }
        }
        return QString::number(total, 'f', 2).replace('.', mdlVariables::gSepDecimal) + " |Riegos: " +
               QString::number(riegos);
    };
    const QDate ini(2024, 8, 1), fin(2025, 7, 31);
    bool abierta = false;
    guion.Ventana("frmTotalOpc", [&](QDialog& d) {
        abierta = true;
        auto& v = static_cast<frmTotalOpc&>(d);
        v.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
        auto mostrado = [&v] { return v.lblValor[1]->text() + "|" + v.lblNoOpcs[1]->text(); };
        EXPECT_EQ(v.DTP1[1]->date(), ini);
        EXPECT_EQ(v.DTP1[2]->date(), fin);
        EXPECT_EQ(mostrado(), "36,00 |Riegos: 2");
        EXPECT_EQ(mostrado(), agua(ini, fin));

        guion.MsgBox("La fecha final de periodo debe ser mayor o igual a la fecha inicial");
        AnioConFlecha(v.DTP1[2], Qt::Key_Down);
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_EQ(v.DTP1[2]->date(), fin) << "la caja no muestra la fecha final en vigor";
        EXPECT_EQ(mostrado(), "36,00 |Riegos: 2");

        // the start a year back: no message, the period of the two boxes
        AnioConFlecha(v.DTP1[1], Qt::Key_Down);
        EXPECT_EQ(v.DTP1[1]->date(), QDate(2023, 8, 1));
        EXPECT_EQ(v.DTP1[2]->date(), fin);
        EXPECT_EQ(mostrado(), agua(QDate(2023, 8, 1), fin));
        v.cmdCancelar->click();
        return 0;
    });
    f->mnuAcumuladoOpc->trigger();
    EXPECT_TRUE(abierta);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}


TEST_F(Totales, ElArrozMuestraNivelacionEInundacionEnLugarDelAgua)
{
    const QString prov = "41", term = "902", parcela = "004-00012-01";
    Prepara("Arroz", prov, term, parcela,
            {{QDate(2023, 2, 10), "LABORE2", {}}, {QDate(2024, 5, 3), "RIEGO", {"", "", "900"}}});
    frmMain* f = Abre(3);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(IrA(f, prov, term, 2024, parcela, "Tabla 7"));
    bool abierta = false;
    guion.Ventana("frmTotalOpc", [&](QDialog& d) {
        auto& v = static_cast<frmTotalOpc&>(d);
        abierta = true;
        EXPECT_FALSE(v.lblValor[0]->isHidden());
        EXPECT_EQ(v.lblValor[0]->text(), "10/02/2023");
        EXPECT_EQ(v.lblTit[1]->text(), "Fecha inundación");
        EXPECT_NE(v.lblValor[1]->text(), "900,00 ");
        EXPECT_EQ(v.lblNoOpcs[1]->text(), "-");
        return 0;
    });
    f->mnuAcumuladoOpc->trigger();
    EXPECT_TRUE(abierta);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The water line names the unit the irrigation records give the water in, as the parcel's
// history does: per 1000 m² in the crops whose surfaces are in m², per hectare in the others.
// The value stays the plain sum of what was stored (the melon's two irrigations of 18).
TEST_F(Totales, ElAguaSeDaEnLaUnidadDeSuperficieDelCultivo)
{
    const QString metros = "Total de agua aportada:                                      (m3 / 1000 m2): ";
    const QString hectareas = "Total de agua aportada:                                      (m3/Ha): ";
    const struct {
        const char* cultivo;
        const char* parcela;   // prov, term, code and name joined by "|"; empty: the one the window opens on
        QString titulo;
        const char* agua;      // empty: not checked
    } casos[] = {
        {"Horticolas", "04|066|031-00008-01-002|Parral Melón", metros, "36,00 "},
        {"FlorCortada", "", metros, ""},
        {"Olivo", "", hectareas, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cultivo);
        frmMain* f = AbreEnMundoNuevo(c.cultivo);
        ASSERT_NE(f, nullptr);
        const QStringList p = QString::fromUtf8(c.parcela).split('|');
        if (p.size() == 4) {
            ASSERT_TRUE(IrA(f, p[0], p[1], 2024, p[2], p[3]));
        }
        bool abierta = false;
        guion.Ventana("frmTotalOpc", [&](QDialog& d) {
            auto& v = static_cast<frmTotalOpc&>(d);
            abierta = true;
            EXPECT_EQ(v.lblTit[1]->text(), c.titulo);
            if (*c.agua) {
                EXPECT_EQ(v.lblValor[1]->text(), c.agua);
            }
            v.cmdCancelar->click();
            return 0;
        });
        f->mnuAcumuladoOpc->trigger();
        EXPECT_TRUE(abierta);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
}

}  // namespace
