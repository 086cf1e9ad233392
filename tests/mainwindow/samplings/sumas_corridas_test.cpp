// A running sum of the campaign ("Adultos acumulados en la campaña" of the sugar beet's weevil
// traps, the dead trees accumulated of the wooded pasture) is stored as what the stored values
// it sums give, whichever path writes them: typed on the sheet, a record deleted, moved to
// another date or created, the summary card and an import of new dates. A datum derived from a
// parcel datum follows a change of that datum on the parcel sheet. On the shipped examples,
// through the buttons of the main window.
#include <QDate>
#include <QFile>
#include <QTest>

#include <cmath>
#include <functional>
#include <vector>

#include "PegadoUI.h"
#include "PruebaMuestreos.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/print/frmIntroFecha.h"
#include "exchange/window/frmImportW.h"
#include "mainwindow/sheets/frmNuevaFecha.h"
#include "samplings/frmFichaRes.h"

using namespace mdlVariables;

namespace {

const ParcelaEjemplo kVegaSumasCorridas{8, "11", "006", "015-00044-01", "Vega del Guadalete"};
const ParcelaEjemplo kPozo{14, "21", "007", "017-00009-01", "Cerca del Pozo"};

class SumasCorridas;

// One path that writes the summed datum, with the totals it must leave on some days (DIAJES).
struct CasoSuma {
    const char* nombre;
    ParcelaEjemplo parcela;
    const char* tipo;
    int origen, destino;   // the datum summed and the one holding the sum
    std::function<void(SumasCorridas&, frmMain*)> camino;
    std::vector<std::pair<int, double>> totales;
};
void PrintTo(const CasoSuma& c, std::ostream* os) { *os << c.nombre; }

class SumasCorridas : public PruebaMuestreos, public ::testing::WithParamInterface<CasoSuma> {
public:
    // The record of that day chosen in the sheet's list, the window unlocked.
    void EligeYDesbloquea(frmMain* f, int diaJes)
    {
        int pos = -1;
        for (f->RecFichas[3].MoveFirst(); !f->RecFichas[3].Eof(); f->RecFichas[3].MoveNext())
            if (f->RecFichas[3].Valor("DIAJES").toInt() == diaJes) pos = int(f->RecFichas[3].AbsolutePosition());
        ASSERT_GE(pos, 0) << diaJes;
        Elige(f->cmbFechas[3], pos);
        if (f->EstadoBD != 1) f->BotonToolbar("AbrirBD")->trigger();   // "Desbloquear"
        ASSERT_EQ(f->EstadoBD, 1);
        ASSERT_EQ(f->RecFichas[3].Valor("DIAJES").toInt(), diaJes);
    }
    static void Pulsa(QWidget* boton) { QTest::mouseClick(boton, Qt::LeftButton); }
    // The date dialog of the navigator answered with a date.
    static void ResponderFecha(ui::GuionUI& guion, const QDate& fecha)
    {
        guion.Ventana("frmIntroFecha", [fecha](QDialog& d) {
            auto& dlg = static_cast<frmIntroFecha&>(d);
            dlg.dtpFecha->setDate(fecha);
            QTest::mouseClick(dlg.cmdAceptar, Qt::LeftButton);
            return 1;
        });
    }

    // A copy of the crop's example with one more sampling of the parcel: value 'valor' of datum
    // 'dato' on that day, no sum.
    QString FuenteConMuestreo(const ParcelaEjemplo& p, const QString& tipo, const QDate& fecha, int dato,
                              const QString& valor)
    {
        const QString ruta = entorno->Ruta("fuente.mdb");
        QFile::remove(ruta);
        const QString ejemplo = "ULV" + mdlPerfilCultivo::NombreCultivo(p.cultivo).left(5) + ".ejp";
        if (!QFile::copy(entorno->CarpetaPrograma() + "/" + ejemplo, ruta)) return {};
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        BDatos fuente;
        if (fuente.AbrirGrupo(ruta) != 1) return {};
        const auto c = mdlCampania::ColumnasDeDia(fecha.dayOfYear(), fecha.year(), kCampania);
        fuente.Ejecutar(QString("INSERT INTO D_MUESTREOS (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, "
                                "ANIO, DIAJUL, DIAJES, DIAJUT, DIAORD, DIAOR2, TIPOMUESTREO, DATO%12) VALUES ('%1', "
                                "'%2', '%3', '%1-%2-%3', %4, %5, %6, %7, %8, %9, %10, '%11', %13)")
                            .arg(p.prov, p.term, p.parc)
                            .arg(kCampania)
                            .arg(fecha.year())
                            .arg(fecha.dayOfYear())
                            .arg(c.DIAJES)
                            .arg(c.DIAJUT)
                            .arg(c.DIAORD)
                            .arg(c.DIAOR2)
                            .arg(tipo)
                            .arg(dato)
                            .arg(valor));
        fuente.Cerrar();
        return ruta;
    }

    // Every record of the parcel-campaign's type, in date order: DIAJES, the value summed and the
    // sum stored.
    struct Fila {
        int diaJes;
        QVariant valor, suma;
    };
    std::vector<Fila> Filas(const CasoSuma& c)
    {
        std::vector<Fila> r;
        const QString o = "DATO" + QString::number(c.origen), d = "DATO" + QString::number(c.destino);
        Recordset rs = bd.AbreStatic("SELECT DIAJES, " + o + ", " + d + " FROM D_MUESTREOS WHERE CODPARCELA = " +
                                     mdlSQL::Texto(c.parcela.parc) + " AND CAMPAÑA = " + QString::number(kCampania) +
                                     " AND TIPOMUESTREO = " + mdlSQL::Texto(c.tipo) + " ORDER BY DIAJES");
        for (; !rs.Eof(); rs.MoveNext()) r.push_back({rs.Valor("DIAJES").toInt(), rs.Valor(o), rs.Valor(d)});
        return r;
    }
};

// ---------------------------------------------------------------- the paths

void Borra(SumasCorridas& t, frmMain* f, int diaJes)
{
    t.EligeYDesbloquea(f, diaJes);
    ui::GuionUI guion;
    guion.MsgBox("¿Eliminar ficha Seleccionada?", ui::vbYes);
    SumasCorridas::Pulsa(f->cmdDelMuestr[3]);
    EXPECT_EQ(guion.PasosPendientes(), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

void CambiaFecha(SumasCorridas& t, frmMain* f, int diaJes, const QDate& nueva)
{
    t.EligeYDesbloquea(f, diaJes);
    ui::GuionUI guion;
    SumasCorridas::ResponderFecha(guion, nueva);
    SumasCorridas::Pulsa(f->cmdEditFecha[3]);
    EXPECT_EQ(guion.PasosPendientes(), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

void Nuevo(SumasCorridas& t, frmMain* f, const QDate& fecha)
{
    t.EligeYDesbloquea(f, f->RecFichas[3].Valor("DIAJES").toInt());
    ui::GuionUI guion;
    guion.Ventana("frmNuevaFecha", [fecha](QDialog& d) {
        auto& dlg = static_cast<frmNuevaFecha&>(d);
        dlg.DTP1->setDate(fecha);
        QTest::mouseClick(dlg.cmdAceptar, Qt::LeftButton);
        return 1;
    });
    SumasCorridas::Pulsa(f->cmdNuevoMuest[3]);
    EXPECT_EQ(guion.PasosPendientes(), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The summed value of an earlier record typed over on the sheet, the sheet locked.
void Teclea(SumasCorridas& t, frmMain* f, int diaJes, int dato, const QString& valor)
{
    t.EligeYDesbloquea(f, diaJes);
    ui::GuionUI guion;
    ASSERT_TRUE(Reemplaza(f->txtDElabv[dato], Via::Tecleado, valor));
    f->BotonToolbar("AbrirBD")->trigger();   // "Bloquear"
    EXPECT_EQ(f->EstadoBD, -1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// "Ficha Resumen": a new date, a value typed into the line of the summed datum, saved.
void FichaResumen(SumasCorridas&, frmMain* f, const QDate& fecha, const QString& codigo, const QString& valor)
{
    ui::GuionUI guion;
    bool abierta = false;
    guion.Ventana("frmFichaRes", [&](QDialog& d) {
        abierta = true;
        auto& w = static_cast<frmFichaRes&>(d);
        ui::GuionUI fecha_;
        SumasCorridas::ResponderFecha(fecha_, fecha);
        QTest::mouseClick(w.cmdNuevoMuest, Qt::LeftButton);
        int linea = 0;
        for (int i = 1; i <= w.NumLineas; ++i)
            if (w.Lineas[size_t(i)].Tipo + mdlStdModulo::RellenaCeros(w.Lineas[size_t(i)].Dato, 2) == codigo) linea = i;
        EXPECT_GT(linea, 0) << codigo.toStdString();
        if (linea == 0) return 0;
        QLineEdit* caja = w.txtDElabv[size_t(linea)];
        caja->setFocus();
        QTest::keyClicks(caja, valor);
        ui::GuionUI guarda;
        guarda.MsgBox("¿Guardar cambios realizados en la ficha?", ui::vbYes);
        QTest::mouseClick(w.cmdSaveFicha, Qt::LeftButton);
        EXPECT_EQ(guarda.PasosPendientes(), 0);
        EXPECT_TRUE(guarda.Errores().isEmpty()) << guarda.Errores().join("\n").toStdString();
        return 0;
    });
    SumasCorridas::Pulsa(f->cmdFichaRes[1]);
    EXPECT_TRUE(abierta);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// "Importar datos": the parcel ticked in a copy of the example that holds one more sampling, only
// the new dates imported.
void Importa(SumasCorridas& t, frmMain* f, const ParcelaEjemplo& p, const QString& tipo, const QDate& fecha, int dato,
             const QString& valor)
{
    const QString fuente = t.FuenteConMuestreo(p, tipo, fecha, dato, valor);
    ASSERT_FALSE(fuente.isEmpty());
    ui::GuionUI guion;
    bool marcada = false;
    guion.Ventana("frmImportW", [&](QDialog& d) {
        auto& w = static_cast<frmImportW&>(d);
        guion.Espera("Abrir", "", fuente);
        QTest::mouseClick(w.cmdFichero, Qt::LeftButton);
        for (int i = 0; i < w.lstParcelas->count(); ++i)
            if (w.lstParcelas->item(i)->text().contains(p.parc)) {
                w.lstParcelas->item(i)->setCheckState(Qt::Checked);
                marcada = true;
            }
        QTest::mouseClick(w.optMachaca[2], Qt::LeftButton);
        guion.MsgBox("Importación Terminada");
        QTest::mouseClick(w.cmdTerminar, Qt::LeftButton);
        return w.result();
    });
    f->mnuImportar->trigger();
    EXPECT_TRUE(marcada);
    EXPECT_EQ(guion.PasosPendientes(), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

int Dia(const QDate& d) { return d.year() * 1000 + d.dayOfYear(); }

// Sugar beet, "Cleonus": 15/03 1,60; 01/04 6; 15/04 11,60; 01/05 12,20; 15/05 10,70 adults, summed
// into datum 5 (1,60 7,60 19,20 31,40 42,10). Wooded pasture, "Decaimiento": 0,3 0,4 0,6 1,4 1,8
// dead trees on days 75, 92, 106, 122 and 136 of 2024, summed into datum 6.
const CasoSuma kCasos[] = {
    {"remolacha_borrado", kVegaSumasCorridas, "G", 1, 5, [](SumasCorridas& t, frmMain* f) { Borra(t, f, 2025105); },
     {{2025121, 19.8}, {2025135, 30.5}}},
    {"remolacha_cambio_de_fecha", kVegaSumasCorridas, "G", 1, 5,
     [](SumasCorridas& t, frmMain* f) { CambiaFecha(t, f, 2025074, QDate(2025, 5, 20)); },
     {{2025091, 6.0}, {Dia(QDate(2025, 5, 20)), 42.1}}},
    {"remolacha_nuevo", kVegaSumasCorridas, "G", 1, 5, [](SumasCorridas& t, frmMain* f) { Nuevo(t, f, QDate(2025, 4, 10)); },
     {{Dia(QDate(2025, 4, 10)), 7.6}, {2025135, 42.1}}},
    {"remolacha_tecleado", kVegaSumasCorridas, "G", 1, 5, [](SumasCorridas& t, frmMain* f) { Teclea(t, f, 2025074, 1, "3"); },
     {{2025074, 3.0}, {2025091, 9.0}, {2025135, 43.5}}},
    {"remolacha_ficha_resumen", kVegaSumasCorridas, "G", 1, 5,
     [](SumasCorridas& t, frmMain* f) { FichaResumen(t, f, QDate(2025, 4, 10), "G01", "5"); },
     {{Dia(QDate(2025, 4, 10)), 12.6}, {2025105, 24.2}, {2025135, 47.1}}},
    {"remolacha_importacion", kVegaSumasCorridas, "G", 1, 5,
     [](SumasCorridas& t, frmMain* f) { Importa(t, f, kVegaSumasCorridas, "G", QDate(2025, 4, 10), 1, "5"); },
     {{Dia(QDate(2025, 4, 10)), 12.6}, {2025105, 24.2}, {2025135, 47.1}}},
    {"dehesa_borrado", kPozo, "D", 4, 6, [](SumasCorridas& t, frmMain* f) { Borra(t, f, 2024106); },
     {{2024122, 2.1}, {2024136, 3.9}}},
    {"dehesa_cambio_de_fecha", kPozo, "D", 4, 6,
     [](SumasCorridas& t, frmMain* f) { CambiaFecha(t, f, 2024075, QDate(2024, 5, 20)); },
     {{2024092, 0.4}, {Dia(QDate(2024, 5, 20)), 4.5}}},
    {"dehesa_nuevo", kPozo, "D", 4, 6, [](SumasCorridas& t, frmMain* f) { Nuevo(t, f, QDate(2024, 4, 10)); },
     {{Dia(QDate(2024, 4, 10)), 0.7}}},
    {"dehesa_tecleado", kPozo, "D", 4, 6, [](SumasCorridas& t, frmMain* f) { Teclea(t, f, 2024092, 4, "2"); },
     {{2024092, 2.3}, {2024136, 6.1}}},
    // a decimal typed key by key: each key stores the record, the comma among them
    {"dehesa_tecleado_decimal", kPozo, "D", 4, 6, [](SumasCorridas& t, frmMain* f) { Teclea(t, f, 2024106, 4, "0,8"); },
     {{2024106, 1.5}, {2024122, 2.9}, {2024136, 4.7}}},
    {"remolacha_tecleado_decimal", kVegaSumasCorridas, "G", 1, 5,
     [](SumasCorridas& t, frmMain* f) { Teclea(t, f, 2025135, 1, "12,5"); }, {{2025121, 31.4}, {2025135, 43.9}}},
};

}  // namespace

// After the path, every stored sum of the parcel-campaign's type is the running sum of the stored
// values in date order (a record without a value adds nothing), and the days the path touches hold
// the totals worked out by hand.
TEST_P(SumasCorridas, LaSumaGuardadaEsLaDeLosValoresGuardados)
{
    const CasoSuma& c = GetParam();
    frmMain* f = Abre(c.parcela);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice(c.tipo));
    ASSERT_EQ(f->NumFichas[3], 5);
    c.camino(*this, f);
    if (HasFatalFailure()) return;
    const std::vector<Fila> filas = Filas(c);
    ASSERT_GE(filas.size(), 4u);
    float suma = 0;
    for (const Fila& fila : filas) {
        if (!fila.valor.isNull()) suma += fila.valor.toFloat();
        ASSERT_FALSE(fila.suma.isNull()) << "sin suma el día " << fila.diaJes;
        EXPECT_NEAR(fila.suma.toDouble(), suma, 1e-4) << "día " << fila.diaJes;
    }
    for (const auto& [dia, total] : c.totales) {
        bool hallado = false;
        for (const Fila& fila : filas)
            if (fila.diaJes == dia) {
                hallado = true;
                EXPECT_NEAR(fila.suma.toDouble(), total, 1e-4) << "día " << dia;
            }
        EXPECT_TRUE(hallado) << "no hay registro el día " << dia;
    }
}

INSTANTIATE_TEST_SUITE_P(Caminos, SumasCorridas, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoSuma>& i) { return std::string(i.param.nombre); });

// "Producción estimada de la parcela (t)" of the sugar beet's root sampling is the estimated yield
// by the parcel's "Superficie cultivada (Ha)": the cultivated surface changed on the parcel sheet
// and the sheet locked, every record's production is the yield by the new surface.
class DerivadosDeParcela : public PruebaMuestreos {};

TEST_F(DerivadosDeParcela, LaProduccionEstimadaSigueALaSuperficieDeLaParcela)
{
    frmMain* f = Abre(kVegaSumasCorridas, false);
    ASSERT_NE(f, nullptr);
    f->tbsDatos->Selecciona(1);
    ASSERT_EQ(f->lblDParc[15]->text().trimmed(), "Superficie cultivada (Ha)");
    f->TabStrip1->setCurrentIndex(f->DatosParc[15].PaginaDatoParc - 1);
    f->BotonToolbar("AbrirBD")->trigger();   // "Desbloquear"
    ASSERT_EQ(f->EstadoBD, 1);
    ui::GuionUI guion;
    ASSERT_TRUE(Reemplaza(f->txtDParc[15], Via::Tecleado, "12,5"));
    f->BotonToolbar("AbrirBD")->trigger();   // "Bloquear"
    EXPECT_EQ(f->EstadoBD, -1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    Recordset rs = bd.AbreStatic("SELECT DIAJES, DATO5, DATO19 FROM D_MUESTREOS WHERE CODPARCELA = " +
                                 mdlSQL::Texto(kVegaSumasCorridas.parc) + " AND TIPOMUESTREO = 'W' ORDER BY DIAJES");
    int filas = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++filas) {
        const double rendimiento = mdlValores::ANumero(mdlValores::CStrSingle(rs.Valor("DATO5").toFloat()));
        EXPECT_NEAR(rs.Valor("DATO19").toDouble(), std::nearbyint(rendimiento * 12.5 * 100) / 100, 1e-3)
            << "día " << rs.Valor("DIAJES").toInt();
    }
    EXPECT_EQ(filas, 5);
}

// ---------------------------------------------------------------- typed key by key

// The box of a summed datum keeps what the user types into it, key by key, while every key stores
// the record: "0," stays "0," on the way to "0,8". The total beside it follows what the box
// shows at each key, and the sheet locked stores the value typed and its totals.
TEST_F(SumasCorridas, LaCajaTecleadaConservaLoTecleadoYElTotalLaSigue)
{
    struct Tecla {
        QString tecla;
        QString total;   // the total's box, trimmed, after the key
    };
    const struct {
        const char* nombre;
        ParcelaEjemplo parcela;
        QString tipo;
        int diaJes, origen, destino;
        QList<Tecla> teclas;
        float guardado, totalGuardado;
    } casos[] = {
        // "Árboles muertos desde el muestreo anterior" of Nº 003/5, 15/04/24 (0,6)
        {"dehesa", kPozo, "D", 2024106, 4, 6, {{"0", "0,70"}, {",", "0,70"}, {"8", "1,50"}}, 0.8f, 1.5f},
        // "Adultos capturados" of 15/05/25 (10,70)
        {"remolacha", kVegaSumasCorridas, "G", 2025135, 1, 5,
         {{"1", "32,40"}, {"2", "43,40"}, {",", "43,40"}, {"5", "43,90"}}, 12.5f, 43.9f},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        bd.Cerrar();
        NuevoEntorno();
        frmMain* f = Abre(c.parcela);
        ASSERT_NE(f, nullptr);
        f->optMuestreo_Click(Indice(c.tipo));
        EligeYDesbloquea(f, c.diaJes);
        if (HasFatalFailure()) return;
        QLineEdit* caja = f->txtDElabv[size_t(c.origen)];
        ui::GuionUI guion;
        Foco(caja);
        caja->selectAll();
        QString tecleado;
        for (const Tecla& t : c.teclas) {
            SCOPED_TRACE(t.tecla.toStdString());
            PruebaMuestreos::Teclea(caja, t.tecla);
            tecleado += t.tecla;
            EXPECT_EQ(caja->text().trimmed(), tecleado);
            EXPECT_EQ(Valor(f, c.destino), t.total);
        }
        Desenfoca(caja);
        f->BotonToolbar("AbrirBD")->trigger();   // "Bloquear"
        EXPECT_EQ(f->EstadoBD, -1);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_FLOAT_EQ(Lee(c.parcela, c.tipo, c.diaJes, c.origen).toFloat(), c.guardado);
        EXPECT_NEAR(Lee(c.parcela, c.tipo, c.diaJes, c.destino).toDouble(), c.totalGuardado, 1e-4);
        delete f;
    }
}

// Two copies on one data file, both showing the wooded pasture's "Decaimiento del arbolado". The
// other copy stores 1 dead tree on 01/04/24 with its totals; this one, whose sheet was read
// before, then pastes 2 on 15/05/24 and locks: the totals stored and shown are those of the
// file's values, the other's 1 included (0,3 1,3 1,9 3,3 5,3), and the record of 01/04/24 shows
// the other's value and total.
TEST_F(SumasCorridas, LaSumaGuardadaIncluyeLoQueOtraCopiaGuardo)
{
    frmMain* f = Abre(kPozo);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice("D"));
    ASSERT_EQ(f->NumFichas[3], 5);
    EligeYDesbloquea(f, 2024136);
    if (HasFatalFailure()) return;
    // the other copy
    bd.Ejecutar("UPDATE D_MUESTREOS SET DATO4 = 1 WHERE CODPARCELA = " + mdlSQL::Texto(kPozo.parc) +
                " AND TIPOMUESTREO = 'D' AND DIAJES = 2024092");
    mdlMuestreos::RecalculaSumas(bd, kPozo.prov, kPozo.term, kCampania, kPozo.parc, "D");
    ASSERT_NEAR(Lee(kPozo, "D", 2024136, 6).toDouble(), 5.1, 1e-4);

    ui::GuionUI guion;
    ASSERT_TRUE(Reemplaza(f->txtDElabv[4], Via::CtrlV, "2"));
    Desenfoca(f->txtDElabv[4]);
    f->BotonToolbar("AbrirBD")->trigger();   // "Bloquear"
    EXPECT_EQ(f->EstadoBD, -1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_TRUE(guion.Mostrados().isEmpty()) << guion.Textos().join("\n").toStdString();

    const CasoSuma c{"", kPozo, "D", 4, 6, nullptr, {}};
    const double totales[] = {0.3, 1.3, 1.9, 3.3, 5.3};
    const std::vector<Fila> filas = Filas(c);
    ASSERT_EQ(filas.size(), std::size(totales));
    for (size_t i = 0; i < filas.size(); ++i)
        EXPECT_NEAR(filas[i].suma.toDouble(), totales[i], 1e-4) << "día " << filas[i].diaJes;
    EXPECT_EQ(Valor(f, 6), "5,30");
    Elige(f->cmbFechas[3], 1);
    ASSERT_EQ(f->RecFichas[3].Valor("DIAJES").toInt(), 2024092);
    EXPECT_EQ(Valor(f, 4), "1");
    EXPECT_EQ(Valor(f, 6), "1,30");
}
