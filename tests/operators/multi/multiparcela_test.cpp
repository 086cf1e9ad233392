// The multi-parcel window on the shipped olive example: opened from the main window's button
// for a new campaign of a group of parcels (mode 1) and from the unit question of the parcel
// sheet (mode 3), and directly as the notebook windows open it (mode 2). Covers the search,
// the list and its ticks, the runs and what they write, and that a failed or cancelled run
// writes nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>
#include <functional>
#include <ostream>

#include "SqlDirecto.h"
#include "Legibilidad.h"
#include "PruebaVentanaPrincipal.h"
#include "FlechaOrden.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "notebook/mdlCuaderno.h"
#include "operators/frmNewMultiParc2.h"
#include "startup/mdlArranque.h"

using namespace mdlVariables;

namespace {

// Parcels of the olive example (province 23, campaign 2024). The list orders them B, A, C.
struct Parcela {
    QString term, parc;
};
const QString kProv = "23";
const Parcela kA{"092", "015-00210-01"};   // "Olivar del Camino", notebook order 01
const Parcela kB{"009", "008-00066-02"};   // "Los Cerrillos", order 02
const Parcela kC{"092", "015-00231-01"};   // "La Vereda", order 03
const Parcela kD{"092", "015-00999-01"};   // added by some tests as a copy of A
const QString kCuaderno = "01/23-00334-24-0001";
const QString kOperador = "01/23-00334";

QString PT(const Parcela& p) { return kProv + "-" + p.term + "-" + p.parc; }
QString Camp(int anio) { return mdlCampania::NombreCampania(QString::number(anio)); }

// A copy of a parcel's 2024 row as the row of another year and/or another parcel code, with
// some columns changed.
void Clona(BDatos& bd, const Parcela& de, int anio, const Parcela& a, const QList<QPair<QString, QVariant>>& cambios = {})
{
    Recordset origen = bd.AbreStatic("SELECT * FROM D_PARCELAS" + mdlCampania::WhereParcelaAnio(kProv, de.term, 2024, de.parc));
    ASSERT_FALSE(origen.Eof());
    Recordset rs = bd.AbreDynamic("SELECT * FROM D_PARCELAS");
    rs.AddNew();
    for (int i = 0; i < origen.NumCampos(); ++i) rs[i] = origen[i].Value();
    rs["ANIO"] = anio;
    rs["CODTERMINO"] = a.term;
    rs["CODPARCELA"] = a.parc;
    rs["CODIGOPT"] = kProv + "-" + a.term + "-" + a.parc;
    for (const auto& c : cambios) rs[c.first] = c.second;
    rs.Update();
}

const char* kRecinto = "INSERT INTO zRELPARCELAS_SIG2 (CODIGOPT, AÑOC, CODPROVINCIA, CODTERMINO, POLIGONO, PARCELA, "
                       "RECINTO, SUBRECINTO, SUPERFTotal, SUPERFPI) VALUES ('%1', %2, '23', '092', '015', '00999', '%3', "
                       "'-', %4, %4)";

class MultiParcela : public PruebaVentanaPrincipal {
protected:
    // Opens the olive example on parcel A of 2024; 'prepara' changes the data first and
    // 'definiciones' the sheet definitions of the crop's auxiliary database.
    void Abre(const std::function<void(BDatos&)>& prepara = {}, const QStringList& definiciones = {})
    {
        ruta = CopiaEjemplo("Olivo");
        if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        if (prepara) {
            BDatos bd;
            ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
            prepara(bd);
            bd.Cerrar();
        }
        if (!definiciones.isEmpty()) {
            BDatos aux;
            ASSERT_NE(aux.Abrir(mdlConfig::CopiaTrabajo("UC" + mdlArranque::LetrasCultivo("Olivo") + ".MDB"),
                                mdlArranque::ClaveAuxiliar),
                      0);
            for (const QString& s : definiciones) aux.Ejecutar(s);
            aux.Cerrar();
        }
        f = PruebaVentanaPrincipal::Abre(2);
        ASSERT_NE(f, nullptr);
        gSepDecimal = ",";
        ASSERT_TRUE(IrA(f, kProv, kA.term, 2024, kA.parc, "Olivar del Camino"));
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
    }
    void TearDown() override
    {
        bd.Cerrar();
        PruebaVentanaPrincipal::TearDown();
    }

    // The window, driven by 'pasos' and then closed with "Salir".
    void Ventana(std::function<void(frmNewMultiParc2&)> pasos)
    {
        guion.Ventana("frmNewMultiParc2", [pasos](QDialog& d) {
            auto& w = static_cast<frmNewMultiParc2&>(d);
            pasos(w);
            if (w.Resultado() != 99) w.cmdSalir->click();
            return d.result();
        });
    }

    static QStringList Codigos(const frmNewMultiParc2& w)
    {
        QStringList l;
        for (QTreeWidgetItem* fila : w.Filas()) l << frmNewMultiParc2::CodigoFila(fila);
        return l;
    }
    static QStringList Columna(const frmNewMultiParc2& w, int col)
    {
        QStringList l;
        for (QTreeWidgetItem* fila : w.Filas()) l << fila->text(col);
        return l;
    }
    static QStringList Marcadas(const frmNewMultiParc2& w)
    {
        QStringList l;
        for (QTreeWidgetItem* fila : w.Filas())
            if (fila->checkState(0) == Qt::Checked) l << frmNewMultiParc2::CodigoFila(fila);
        return l;
    }
    static void Marca(frmNewMultiParc2& w, const QList<Parcela>& parcelas)
    {
        for (const Parcela& p : parcelas) {
            bool hallada = false;
            for (QTreeWidgetItem* fila : w.Filas())
                if (frmNewMultiParc2::CodigoFila(fila) == PT(p)) {
                    fila->setCheckState(0, Qt::Checked);
                    hallada = true;
                }
            EXPECT_TRUE(hallada) << PT(p).toStdString();
        }
    }
    // Moves the new campaign with the year buttons.
    static void IrAAnio(frmNewMultiParc2& w, int anio)
    {
        for (int i = 0; i < 200 && w.txtAnio->text().left(4).toInt() < anio; ++i) w.cmdAvance->click();
        for (int i = 0; i < 200 && w.txtAnio->text().left(4).toInt() > anio; ++i) w.cmdAtras->click();
        ASSERT_EQ(w.txtAnio->text(), Camp(anio));
    }

    // Every column of a parcel-campaign row as "COLUMN=value" ("<null>" for Null); empty
    // without a row.
    QStringList Fila(const Parcela& p, int anio)
    {
        Recordset rs = bd.AbreStatic("SELECT * FROM D_PARCELAS" + mdlCampania::WhereParcelaAnio(kProv, p.term, anio, p.parc));
        QStringList l;
        if (rs.Eof()) return l;
        for (int i = 0; i < rs.NumCampos(); ++i) {
            const QVariant v = rs[i].Value();
            l << rs.NombreCampo(i) + "=" + (v.isNull() ? QString("<null>") : mdlValores::CStr(v));
        }
        return l;
    }
    QString Dato(const Parcela& p, int anio, const QString& columna)
    {
        for (const QString& c : Fila(p, anio))
            if (c.startsWith(columna + "=")) return c.mid(columna.size() + 1);
        return "<sin fila>";
    }
    // The row of another year as the 2024 row would be with these columns changed.
    QStringList Esperada(const Parcela& p, int anio, const QMap<QString, QString>& cambios)
    {
        QStringList l = Fila(p, 2024);
        for (QString& c : l) {
            const QString col = c.section('=', 0, 0);
            if (col == "ANIO") c = "ANIO=" + QString::number(anio);
            else if (cambios.contains(col)) c = col + "=" + cambios.value(col);
        }
        return l;
    }
    QStringList Recintos(const Parcela& p, int anio)
    {
        return FilasDe(bd, "SELECT CODPROVINCIA, CODTERMINO, POLIGONO, PARCELA, RECINTO, SUBRECINTO, SUPERFTotal, "
                           "SUPERFPI FROM zRELPARCELAS_SIG2 WHERE CODIGOPT = " +
                               mdlSQL::Texto(PT(p)) + " AND AÑOC = " + QString::number(anio) + " ORDER BY RECINTO");
    }
    // A statement run on the file past the engine layer (triggers).
    void SqlDirecto(const QString& sql) { ::SqlDirecto(ruta, sql); }
    void SinErrores() { EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString(); }

    QString ruta;
    frmMain* f = nullptr;
    BDatos bd;
    ui::GuionUI guion;
};

void OperadorDe2025(BDatos& bd)
{
    bd.Ejecutar("INSERT INTO D_OPIs (CODOPI, AÑOC, EMPRCERT, CODAPI, TECAT, TIPOSTAT, EMPRESA) VALUES ('" + kOperador +
                "', 2025, 'Certificadora 2025', 'SI', 'Lucía Martos Cobo', 'Propio Operador cualificado', 'SAS')");
}

// ---------------------------------------------------------------- mode 1

// The button opens the window on the campaign shown; the ticked parcels get their row of the
// listed campaign copied to the new year, without notebook and order data and with the
// campaign-adjustment mark dropped, and their enclosures copied; a parcel that already has the
// new campaign keeps its row and enclosures; parcels not ticked and pseudo municipalities are
// left alone.
TEST_F(MultiParcela, LaNuevaCampaniaCopiaLasParcelasMarcadas)
{
    Abre([](BDatos& bd) {
        bd.Ejecutar("UPDATE D_PARCELAS SET DATO26 = 'CAMPAÑA-AJUSTE' WHERE CODPARCELA = '" + kA.parc + "'");
        bd.Ejecutar("UPDATE D_PARCELAS SET DATO26 = 'Ajuste previo' WHERE CODPARCELA = '" + kB.parc + "'");
        Clona(bd, kA, 2024, kD);
        Clona(bd, kA, 2025, kD, {{"DATO1", "Ya abierta"}});
        Clona(bd, kA, 2024, {"-11", kA.parc});
        bd.Ejecutar(QString(kRecinto).arg(PT(kD)).arg(2024).arg("02").arg(1));
        bd.Ejecutar(QString(kRecinto).arg(PT(kD)).arg(2025).arg("01").arg(3.5));
    });
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(f->cmdNewCampParc[2]->isEnabled());
    const QStringList recintosD = Recintos(kD, 2025);
    const QStringList cuadernos = FilasDe(bd, "SELECT * FROM D_CUADERNOS ORDER BY CODIGO");
    guion.MsgBox("Terminado", ui::vbOK);
    int vista = 0;
    Ventana([&](frmNewMultiParc2& w) {
        ++vista;
        EXPECT_EQ(w.windowTitle(), " Nueva campaña para un grupo de parcelas...");
        EXPECT_EQ(w.cmbAnios->currentText(), Camp(2024));
        EXPECT_EQ(w.CampaniaFiltro(), 2024);
        EXPECT_EQ(w.ModoBusca(), 3);
        EXPECT_TRUE(w.optModoBusca[3]->isChecked());
        EXPECT_EQ(Codigos(w), QStringList({PT(kB), PT(kA), PT(kC), PT(kD)}));
        EXPECT_EQ(Columna(w, frmNewMultiParc2::colLastAnio), QStringList(4, Camp(2024)));
        EXPECT_EQ(w.lblEncontradas->text(), " Parcelas encontradas 4");
        EXPECT_TRUE(w.fraNewCamp->isVisibleTo(&w));
        EXPECT_FALSE(w.fraMultiDato->isVisibleTo(&w));
        EXPECT_EQ(w.txtAnio->text(), Camp(mdlCampania::CampaniaActual()));
        IrAAnio(w, 2025);
        EXPECT_EQ(w.cmdAbrir->text(), "Abrir campaña " + Camp(2025) + " para las parcelas marcadas");
        EXPECT_GE(w.cmdAbrir->width(), w.cmdAbrir->fontMetrics().horizontalAdvance(w.cmdAbrir->text()));
        Marca(w, {kA, kB, kD});
        w.cmdAbrir->click();
        // the window stays as it was, ticks included
        EXPECT_TRUE(w.prgNuevas->isHidden());
        EXPECT_TRUE(w.cmdCancelar->isHidden());
        EXPECT_TRUE(w.cmdSalir->isEnabled());
        EXPECT_EQ(Marcadas(w), QStringList({PT(kB), PT(kA), PT(kD)}));
        EXPECT_EQ(w.Resultado(), 0);
    });
    f->cmdNewCampParc[2]->click();
    EXPECT_EQ(vista, 1);
    SinErrores();
    ASSERT_FALSE(guion.Mostrados().isEmpty());
    EXPECT_EQ(guion.Mostrados().last().texto,
              "Terminado\r1 parcela ya tenía abierta la campaña " + Camp(2025) + "; no se han cambiado.");
    EXPECT_EQ(guion.Mostrados().last().estilo, ui::vbInformation);

    EXPECT_EQ(Fila(kA, 2025), Esperada(kA, 2025, {{"DATO9", "<null>"}, {"DATO4", "<null>"}, {"DATO26", "<null>"}}));
    EXPECT_EQ(Fila(kB, 2025), Esperada(kB, 2025, {{"DATO9", "<null>"}, {"DATO4", "<null>"}}));
    EXPECT_EQ(Dato(kB, 2025, "DATO26"), "Ajuste previo");
    EXPECT_EQ(Fila(kC, 2025), QStringList());
    EXPECT_EQ(Dato(kD, 2025, "DATO1"), "Ya abierta");
    for (const Parcela& p : {kA, kB}) {
        EXPECT_FALSE(Recintos(p, 2024).isEmpty());
        EXPECT_EQ(Recintos(p, 2025), Recintos(p, 2024));
    }
    EXPECT_EQ(Recintos(kD, 2025), recintosD);
    EXPECT_EQ(FilasDe(bd, "SELECT * FROM D_CUADERNOS ORDER BY CODIGO"), cuadernos);
    // the main window offers the campaign just opened
    EXPECT_TRUE(Items(f->cmbAnios).contains(Camp(2025))) << Items(f->cmbAnios).join(", ").toStdString();
}

// With the notebook option the ticked parcels carry their notebooks to the chosen operator
// and the new campaign: the same holding code, the order number kept, the operator recorded;
// each new notebook is created once, from the old notebook and the operator's campaign data,
// for codes of the current form and of the older one.
TEST_F(MultiParcela, LosCuadernosPasanAlOperadorDeLaNuevaCampania)
{
    const QString antiguo = "41-23-000334-0009";   // older form: holding code at 14-17
    Abre([&](BDatos& bd) {
        OperadorDe2025(bd);
        bd.Ejecutar("UPDATE D_PARCELAS SET DATO9 = '" + antiguo + "', DATO4 = Null WHERE CODPARCELA = '" + kC.parc + "'");
        bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO3, DATO4, DATO5, DATO6, DATO7) VALUES ('" + antiguo +
                    "', 2023, 'Cortijo Viejo', 'no usado', 'Titular Antiguo', 'no usado', 'Técnico Antiguo')");
    });
    if (HasFatalFailure() || IsSkipped()) return;
    guion.MsgBox("Terminado", ui::vbOK);
    Ventana([&](frmNewMultiParc2& w) {
        IrAAnio(w, 2025);
        ASSERT_EQ(w.cmbOPI->count(), 1);
        EXPECT_TRUE(w.cmbOPI->itemText(0).startsWith(kOperador + " - "));
        EXPECT_EQ(w.cmbOPI->currentIndex(), -1);
        EXPECT_FALSE(w.cmbOPI->isEnabled());
        w.chkActCE->click();
        EXPECT_TRUE(w.cmbOPI->isEnabled());
        w.cmbOPI->setCurrentIndex(0);
        Marca(w, {kA, kB, kC});
        w.cmdAbrir->click();
    });
    f->cmdNewCampParc[2]->click();
    SinErrores();

    const QString nuevo = kOperador + "-25-0001";
    const struct {
        Parcela p;
        QString cuaderno, orden;
    } casos[] = {{kA, nuevo, "01"}, {kB, nuevo, "02"}, {kC, kOperador + "-25-0009", "<null>"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(PT(c.p).toStdString());
        EXPECT_EQ(Fila(c.p, 2025), Esperada(c.p, 2025, {{"DATO9", c.cuaderno}, {"DATO4", c.orden}, {"DATO5", kOperador}}));
    }
    EXPECT_EQ(FilasDe(bd, "SELECT CODIGO, ANIO, DATO1, DATO2, DATO3, DATO4, DATO5, DATO6, DATO7, DATO8, DATO9 "
                          "FROM D_CUADERNOS WHERE ANIO = 2025 ORDER BY CODIGO"),
              QStringList({nuevo + "|2025|" + kOperador +
                               "|SI|Cortijo La Loma|Francisco Jiménez Moreno|Propio Operador cualificado|Servicios "
                               "Agronómicos del Sur, S.L.|Lucía Martos Cobo|Certificadora 2025|~",
                           kOperador + "-25-0009|2025|" + kOperador +
                               "|SI|Cortijo Viejo|Titular Antiguo|~|~|Técnico Antiguo|Certificadora 2025|~"}));
}

// A run writes every ticked parcel or none: a failure on the last parcel, a cancel and closing
// the window during the run leave the database as it was (new rows, enclosures and notebooks
// alike), say so, and leave the window open with its ticks.
TEST_F(MultiParcela, UnFalloOUnaCancelacionNoGrabanNada)
{
    enum Como { Falla, Cancela, Cierra };
    const struct {
        const char* nombre;
        Como como;
        QString mensaje;
    } casos[] = {
        {"fallo", Falla, "No se ha podido completar el proceso; no se ha grabado ningún dato."},
        {"cancelar", Cancela, "Proceso cancelado: no se ha grabado ningún dato."},
        {"cerrar", Cierra, "Proceso cancelado: no se ha grabado ningún dato."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        TearDown();
        NuevoEntorno();
        ui::GuionUI g;
        Abre(OperadorDe2025);
        if (HasFatalFailure() || IsSkipped()) return;
        if (c.como == Falla)
            SqlDirecto("CREATE TRIGGER falla BEFORE INSERT ON D_PARCELAS WHEN NEW.CODPARCELA = '" + kC.parc +
                       "' BEGIN SELECT RAISE(ABORT, 'fallo de prueba'); END");
        const auto antes = VolcadoDe(bd);
        g.MsgBox(c.mensaje, ui::vbOK);
        bool bloqueada = false;
        g.Ventana("frmNewMultiParc2", [&](QDialog& d) {
            auto& w = static_cast<frmNewMultiParc2&>(d);
            IrAAnio(w, 2025);
            w.chkActCE->click();
            w.cmbOPI->setCurrentIndex(0);
            w.cmdSelParc[1]->click();
            QObject::connect(w.prgNuevas, &QProgressBar::valueChanged, &w, [&](int v) {
                if (v != 2) return;
                bloqueada = w.EnMarcha() && !w.cmdSalir->isEnabled() && !w.lvwParcelas->isEnabled() &&
                            w.cmdCancelar->isVisibleTo(&w) && w.prgNuevas->isVisibleTo(&w);
                if (c.como == Cancela) w.cmdCancelar->click();
                if (c.como == Cierra) w.reject();
            });
            w.cmdAbrir->click();
            EXPECT_FALSE(w.EnMarcha());
            EXPECT_TRUE(w.cmdSalir->isEnabled());
            EXPECT_EQ(Marcadas(w).size(), 3);
            EXPECT_EQ(w.Resultado(), 0);
            w.cmdSalir->click();
            return d.result();
        });
        f->cmdNewCampParc[2]->click();
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
        EXPECT_TRUE(bloqueada);
        EXPECT_EQ(VolcadoDe(bd), antes);
    }
}

// Prompts that stop before anything is written: nothing ticked; the notebook option without an
// operator chosen; the notebook option for a campaign without operators, answered No (the box
// is unticked) or Yes (the window closes asking for the operators window, which the main window
// does not offer yet, so nothing else happens).
TEST_F(MultiParcela, LosAvisosNoGrabanNada)
{
    const struct {
        const char* nombre;
        int anio;
        bool opcion, elige, marca;
        QString aviso;
        int respuesta;
    } casos[] = {
        {"sin marcas", 2025, false, false, false, "No hay parcelas marcadas", ui::vbOK},
        {"sin operador elegido", 2025, true, false, true,
         "Para Actualizar Cuadernos Explotación al Operador P.I. debe seleccionarlo en la lista\rpuede actualizar "
         "Operador para la nueva campaña en la ventana 'Gestión de Operador'",
         ui::vbOK},
        {"campaña sin operadores, no", 2026, true, false, true,
         "Para esta opción, es necesario actualizar un Operador de P.I. para esta campaña.\r¿Actualizar ahora?", ui::vbNo},
        {"campaña sin operadores, sí", 2026, true, false, true,
         "Para esta opción, es necesario actualizar un Operador de P.I. para esta campaña.\r¿Actualizar ahora?", ui::vbYes},
    };
    Abre(OperadorDe2025);
    if (HasFatalFailure() || IsSkipped()) return;
    const auto antes = VolcadoDe(bd);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ui::GuionUI g;
        g.MsgBox(c.aviso, c.respuesta);
        int resultado = -1;
        g.Ventana("frmNewMultiParc2", [&](QDialog& d) {
            auto& w = static_cast<frmNewMultiParc2&>(d);
            IrAAnio(w, c.anio);
            if (c.marca) Marca(w, {kA});
            if (c.opcion) w.chkActCE->click();
            if (w.Resultado() == 99) {
                resultado = 99;
                return d.result();
            }
            if (c.anio == 2026) {
                EXPECT_FALSE(w.chkActCE->isChecked());
                EXPECT_FALSE(w.cmbOPI->isEnabled());
            } else {
                w.cmdAbrir->click();
                EXPECT_EQ(w.chkActCE->palette().color(QPalette::Window), w.cmdSalir->palette().color(QPalette::Window));
            }
            resultado = w.Resultado();
            w.cmdSalir->click();
            return d.result();
        });
        // the answer "yes" goes on to the operators window, where the operator is registered
        bool operadores = false;
        if (c.respuesta == ui::vbYes)
            g.Ventana("frmNewOPIanio", [&](QDialog&) {
                operadores = true;
                return 0;
            });
        f->cmdNewCampParc[2]->click();
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
        EXPECT_EQ(resultado, c.respuesta == ui::vbYes ? 99 : 0);
        EXPECT_EQ(operadores, c.respuesta == ui::vbYes);
        EXPECT_EQ(VolcadoDe(bd), antes);
    }
}

// The search modes, the holder view, sorting, ticking by selection and the year buttons.
TEST_F(MultiParcela, BuscaOrdenaYMarca)
{
    Abre([](BDatos& bd) { Clona(bd, kA, 2024, kD, {{"DATO2", "Cortijo d'Arriba"}}); });
    if (HasFatalFailure() || IsSkipped()) return;
    Ventana([&](frmNewMultiParc2& w) {
        const QString jaen = NombreProvincia(kProv);
        // province and municipality
        w.optModoBusca[1]->click();
        EXPECT_TRUE(w.fraModoBusca[1]->isVisibleTo(&w));
        EXPECT_FALSE(w.fraModoBusca[3]->isVisibleTo(&w));
        // on the place shown; a province chosen lists its whole province at once
        EXPECT_EQ(w.cmbProvincias->currentText(), jaen);
        EXPECT_EQ(w.cmbTerminos->currentText(), NombreTermino(kProv, kA.term));
        EXPECT_EQ(Codigos(w), QStringList({PT(kA), PT(kC), PT(kD)}));
        w.cmbProvincias->setCurrentIndex(-1);
        w.cmbProvincias->setCurrentIndex(w.cmbProvincias->findText(jaen));
        EXPECT_EQ(w.cmbTerminos->currentText(), " ~ PROVINCIAL");
        EXPECT_EQ(Codigos(w), QStringList({PT(kB), PT(kA), PT(kC), PT(kD)}));
        w.cmbTerminos->setCurrentIndex(w.cmbTerminos->findText(NombreTermino(kProv, kB.term)));
        EXPECT_EQ(Codigos(w), QStringList({PT(kB)}));
        EXPECT_EQ(Columna(w, frmNewMultiParc2::colProvTerm),
                  QStringList({jaen.left(2).toUpper() + " - " + NombreTermino(kProv, kB.term)}));
        // a parcel datum and its value, a quote included
        w.optModoBusca[2]->click();
        EXPECT_TRUE(w.fraModoBusca[2]->isVisibleTo(&w));
        EXPECT_FALSE(w.fraModoBusca[1]->isVisibleTo(&w));
        w.cmbDatParc->setCurrentIndex(w.cmbDatParc->findData(2));
        EXPECT_EQ(Items(w.cmbValorDParc), QStringList({"Cortijo d'Arriba", "Cortijo La Loma"}));
        w.cmbValorDParc->setCurrentIndex(0);
        EXPECT_EQ(Codigos(w), QStringList({PT(kD)}));
        w.cmbValorDParc->setCurrentIndex(1);
        EXPECT_EQ(Codigos(w), QStringList({PT(kB), PT(kA), PT(kC)}));
        // every parcel
        w.optModoBusca[3]->click();
        EXPECT_EQ(Codigos(w).size(), 4);

        // holder view: the representative and technician columns of the notebook header
        EXPECT_EQ(w.ColumnaRepresentante(), "DATO1");
        EXPECT_EQ(w.ColumnaTecnico(), "DATO8");
        EXPECT_FALSE(w.lvwParcelas->isColumnHidden(frmNewMultiParc2::colExplotacion));
        EXPECT_TRUE(w.lvwParcelas->isColumnHidden(frmNewMultiParc2::colTitular));
        EXPECT_EQ(w.Filas()[1]->text(frmNewMultiParc2::colExplotacion), "Cortijo La Loma");
        EXPECT_EQ(w.Filas()[1]->text(frmNewMultiParc2::colTitular), "Olivar del Camino");
        EXPECT_EQ(w.Filas()[1]->text(frmNewMultiParc2::colTecnico), "Lucía Martos Cobo");
        w.optExplot[2]->click();
        EXPECT_EQ(w.VistaTitular(), 2);
        EXPECT_TRUE(w.lvwParcelas->isColumnHidden(frmNewMultiParc2::colExplotacion));
        EXPECT_FALSE(w.lvwParcelas->isColumnHidden(frmNewMultiParc2::colTitular));

        // sorting: the code column first sorts descending, another column ascending, then reverses,
        // each under its arrow
        EXPECT_TRUE(SinFlecha(w.lvwParcelas));
        ClicEnCabecera(w.lvwParcelas, 0);
        EXPECT_EQ(Codigos(w), QStringList({PT(kD), PT(kC), PT(kA), PT(kB)}));
        EXPECT_TRUE(FilasSiguenLaFlecha(w.lvwParcelas));
        ClicEnCabecera(w.lvwParcelas, 1);
        EXPECT_EQ(Columna(w, 1), QStringList({"La Vereda", "Los Cerrillos", "Olivar del Camino", "Olivar del Camino"}));
        EXPECT_TRUE(FilasSiguenLaFlecha(w.lvwParcelas));
        ClicEnCabecera(w.lvwParcelas, 1);
        EXPECT_EQ(Columna(w, 1).first(), "Olivar del Camino");
        EXPECT_EQ(Columna(w, 1).last(), "La Vereda");
        EXPECT_TRUE(FilasSiguenLaFlecha(w.lvwParcelas));
        // a new search shows the parcels in the order it finds them, and no arrow; the column
        // sorted last is turned over again by the next click on it
        w.optModoBusca[1]->click();
        w.optModoBusca[3]->click();
        EXPECT_EQ(Codigos(w), QStringList({PT(kB), PT(kA), PT(kC), PT(kD)}));
        EXPECT_TRUE(SinFlecha(w.lvwParcelas));
        ClicEnCabecera(w.lvwParcelas, 1);
        EXPECT_EQ(Columna(w, 1).first(), "La Vereda");
        EXPECT_TRUE(FilasSiguenLaFlecha(w.lvwParcelas));

        // ticks: by the selection's menu, all at once, kept through sorting, dropped by a search
        w.lvwParcelas->clearSelection();
        w.Filas()[0]->setSelected(true);
        w.Filas()[2]->setSelected(true);
        const QStringList elegidas = {frmNewMultiParc2::CodigoFila(w.Filas()[0]), frmNewMultiParc2::CodigoFila(w.Filas()[2])};
        w.mnuMarcar->trigger();
        EXPECT_EQ(Marcadas(w), elegidas);
        w.cmdSelParc[1]->click();
        EXPECT_EQ(Marcadas(w).size(), 4);
        w.lvwParcelas->clearSelection();
        w.Filas()[0]->setSelected(true);
        w.mnuDesMarcar->trigger();
        EXPECT_EQ(Marcadas(w).size(), 3);
        ClicEnCabecera(w.lvwParcelas, 0);
        EXPECT_EQ(Marcadas(w).size(), 3);
        w.cmdSelParc[0]->click();
        EXPECT_TRUE(Marcadas(w).isEmpty());
        w.cmdSelParc[1]->click();
        w.optModoBusca[1]->click();
        EXPECT_TRUE(Marcadas(w).isEmpty());

        // the year buttons stop at 1901 and 9999
        for (const auto& [texto, boton] : {std::pair{Camp(9999), w.cmdAvance}, std::pair{Camp(1901), w.cmdAtras}}) {
            w.txtAnio->setText(texto);
            boton->click();
            EXPECT_EQ(w.txtAnio->text(), texto);
        }
        // help of mode 1 opens without a prompt
        w.cmdAyuda->click();
    });
    f->cmdNewCampParc[2]->click();
    SinErrores();
}

// Every caption, option and combo of the window reads whole in each of its three modes.
TEST_F(MultiParcela, LosTextosSeLeenEnterosEnCadaModo)
{
    Abre();
    if (HasFatalFailure() || IsSkipped()) return;
    const struct {
        int modo;
        QString aux, aux2, campania, dato;
    } casos[] = {{1, {}, {}, Camp(2024), {}},
                 {2, kCuaderno, "Cortijo La Loma", {}, {}},
                 {3, "U.H.C a la que pertenece", "UHC-01", Camp(2024), "DATO6"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        int vista = 0;
        Ventana([&](frmNewMultiParc2& w) {
            ++vista;
            w.show();
            EXPECT_EQ(EtiquetasCortadas(&w).join(", ").toStdString(), "");
            EXPECT_EQ(EtiquetasSolapadas(&w).join(", ").toStdString(), "");
            EXPECT_EQ(OpcionesCortadas(&w).join(", ").toStdString(), "");
            EXPECT_EQ(OpcionesSolapadas(&w).join(", ").toStdString(), "");
            for (QComboBox* cmb : {w.cmbProvincias, w.cmbTerminos, w.cmbDatParc, w.cmbAnios})
                EXPECT_EQ(ComboCortado(cmb), QString());
            EXPECT_GE(w.cmdAbrir->width(), w.cmdAbrir->fontMetrics().horizontalAdvance(w.cmdAbrir->text()));
            // the main button stands between the help button and "Salir", covering neither
            EXPECT_GT(w.cmdAbrir->x(), w.cmdAyuda->geometry().right());
            EXPECT_LT(w.cmdAbrir->geometry().right(), w.cmdSalir->x());
            w.hide();
        });
        frmNewMultiParc2 w(f);
        w.BD = &f->BDDatos;
        int modo = c.modo;
        w.Mostrar(modo, NombreProvincia(kProv), NombreTermino(kProv, kA.term), c.aux, c.aux2, c.campania, c.dato);
        EXPECT_EQ(vista, 1);
    }
    SinErrores();
}

// ---------------------------------------------------------------- mode 3

// Choosing a unit for the parcel shown offers to give it to other parcels: No does nothing;
// Yes opens the window on the campaign shown, and the ticked parcels get the value (a quote
// included) in their row of that campaign only.
TEST_F(MultiParcela, LaUHCElegidaSeEscribeEnLasParcelasMarcadas)
{
    const QString uhc = "UHC d'Olivar";
    Abre(
        [&](BDatos& bd) {
            bd.Ejecutar("INSERT INTO Z_DATOS_PAR (CODDATO, DESCDATO) VALUES ('P06', " + mdlSQL::Texto(uhc) + ")");
            Clona(bd, kA, 2024, kD);
            Clona(bd, kA, 2025, kD);
        },
        {"UPDATE X_PARCELAS SET TIPOENTRADA = 5 WHERE CODDATO = 'P06'"});
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_EQ(gNumDatoUHC, 6);
    auto eligeUHC = [&] {
        f->mnuAbrirBD_Click();
        ASSERT_EQ(f->EstadoBD, 1);
        f->txtDParc_Click(gNumDatoUHC);
        const auto hallados = f->lstPar->findItems(uhc, Qt::MatchExactly);
        ASSERT_EQ(hallados.size(), 1);
        f->lstPar->setCurrentItem(hallados.first());
        f->lstPar_DblClick();
    };
    const auto antes = VolcadoDe(bd);
    {
        ui::GuionUI g;
        g.MsgBox("Añadir otras parcelas a esta UHC", ui::vbNo);
        eligeUHC();
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
        EXPECT_EQ(VolcadoDe(bd), antes);
        f->mnuCerrarBD_Click();
    }
    guion.MsgBox("Añadir otras parcelas a esta UHC", ui::vbYes);
    guion.MsgBox("Terminado", ui::vbOK);
    Ventana([&](frmNewMultiParc2& w) {
        EXPECT_EQ(w.windowTitle(), QString());
        EXPECT_TRUE(w.fraMultiDato->isVisibleTo(&w));
        EXPECT_FALSE(w.fraNewCamp->isVisibleTo(&w));
        EXPECT_EQ(w.lblDescDato->text(), "DATO: U.H.C a la que pertenece");
        EXPECT_EQ(w.lblValorDato->text(), "VALOR: " + uhc);
        EXPECT_EQ(Items(w.cmbAnios), QStringList({Camp(2024)}));
        EXPECT_EQ(w.cmdAbrir->text(), "Introducir el dato en las parcelas seleccionadas");
        EXPECT_EQ(Codigos(w), QStringList({PT(kB), PT(kA), PT(kC), PT(kD)}));
        w.cmdAyuda->click();   // no help in this mode
        Marca(w, {kB, kD});
        w.cmdAbrir->click();
        EXPECT_EQ(w.Resultado(), 1);
    });
    eligeUHC();
    SinErrores();
    EXPECT_EQ(Dato(kB, 2024, "DATO6"), uhc);
    EXPECT_EQ(Dato(kD, 2024, "DATO6"), uhc);
    EXPECT_EQ(Dato(kD, 2025, "DATO6"), "UHC-01");
    EXPECT_EQ(Dato(kC, 2024, "DATO6"), "UHC-02");
    // the parcel shown takes the value when its sheet is saved
    EXPECT_EQ(f->txtDParc[gNumDatoUHC]->text(), uhc);
    f->mnuCerrarBD_Click();
    EXPECT_EQ(Dato(kA, 2024, "DATO6"), uhc);
}

// A value the datum cannot hold is refused for every parcel: the message names the engine's
// reason and nothing is written.
TEST_F(MultiParcela, UnValorQueNoCabeNoGrabaNada)
{
    Abre();
    if (HasFatalFailure() || IsSkipped()) return;
    const auto antes = VolcadoDe(bd);
    guion.MsgBox("no se ha grabado ningún dato", ui::vbOK);
    int resultado = -1;
    Ventana([&](frmNewMultiParc2& w) {
        w.cmdSelParc[1]->click();
        w.cmdAbrir->click();
        resultado = w.Resultado();
    });
    frmNewMultiParc2 w(f);
    w.BD = &f->BDDatos;
    int modo = 3;
    EXPECT_EQ(w.Mostrar(modo, NombreProvincia(kProv), NombreTermino(kProv, kA.term), "U.H.C a la que pertenece",
                        QString(60, 'x'), Camp(2024), "DATO6"),
              0);
    SinErrores();
    EXPECT_EQ(resultado, 0);
    EXPECT_EQ(VolcadoDe(bd), antes);
}

// ---------------------------------------------------------------- mode 2

// Parcels joining a notebook made by the notebook module: the window lists the parcels of the
// notebook's campaign by holding; the ticked parcels' rows of that campaign take the code,
// operator, holding, technician and the order number of the campaign before (else none);
// other campaigns and parcels without a row of the campaign stay as they were.
TEST_F(MultiParcela, LasParcelasMarcadasSeAniadenAlCuaderno)
{
    Abre([](BDatos& bd) {
        OperadorDe2025(bd);
        bd.Ejecutar("UPDATE D_PARCELAS SET DATO4 = Null WHERE CODPARCELA = '" + kC.parc + "'");
        Clona(bd, kA, 2025, kA, {{"DATO4", "zz"}});
        Clona(bd, kC, 2025, kC, {{"DATO4", "yy"}});
    });
    if (HasFatalFailure() || IsSkipped()) return;
    const QString codigo = kOperador + "-25-0003";
    ASSERT_EQ(mdlCuaderno::CreaCuaderno(f->BDDatos, codigo, 2025, "Cortijo Nuevo", false), 1);
    const QString tecnico = mdlFunciones::LeeDato(bd, "D_CUADERNOS", "CODIGO", codigo, {}, {}, 0, "DATO7");
    const QStringList a2024 = Fila(kA, 2024), b2024 = Fila(kB, 2024);
    guion.MsgBox("Terminado", ui::vbOK);
    Ventana([&](frmNewMultiParc2& w) {
        EXPECT_EQ(w.windowTitle(), " Añadir Parcelas al Cuaderno Explotación: " + codigo);
        EXPECT_EQ(Items(w.cmbAnios), QStringList({Camp(2025)}));
        EXPECT_FALSE(w.cmbAnios->isEnabled());
        EXPECT_FALSE(w.fraNewCamp->isVisibleTo(&w));
        EXPECT_TRUE(w.lblHlpAd2CE->isVisibleTo(&w));
        EXPECT_EQ(w.lblHlpAd2CE->text(), "Añadir Parcelas al Cuaderno Explotación: " + codigo);
        EXPECT_EQ(w.ModoBusca(), 2);
        EXPECT_EQ(w.cmbDatParc->currentData().toInt(), 2);
        EXPECT_EQ(w.cmbValorDParc->currentText(), "Cortijo La Loma");   // no parcel holds the new holding yet
        EXPECT_EQ(Codigos(w), QStringList({PT(kA), PT(kC)}));
        EXPECT_EQ(Columna(w, frmNewMultiParc2::colLastAnio), QStringList(2, Camp(2025)));
        w.cmdSelParc[1]->click();
        w.cmdAbrir->click();
        EXPECT_EQ(w.Resultado(), 1);
    });
    frmNewMultiParc2 w(f);
    w.BD = &f->BDDatos;
    int modo = 2;
    EXPECT_EQ(w.Mostrar(modo, {}, {}, codigo, "Cortijo Nuevo", {}, {}), 1);
    SinErrores();
    const QMap<QString, QString> comunes = {{"DATO9", codigo}, {"DATO5", kOperador}, {"DATO2", "Cortijo Nuevo"},
                                            {"DATO8", tecnico.isEmpty() ? "<null>" : tecnico}};
    QMap<QString, QString> a = comunes, c = comunes;
    a["DATO4"] = "01";
    c["DATO4"] = "<null>";
    EXPECT_EQ(Fila(kA, 2025), Esperada(kA, 2025, a));
    EXPECT_EQ(Fila(kC, 2025), Esperada(kC, 2025, c));
    EXPECT_EQ(Fila(kA, 2024), a2024);
    EXPECT_EQ(Fila(kB, 2024), b2024);
    EXPECT_EQ(Fila(kB, 2025), QStringList());
}

// The wooded-pasture crop works with ATRIA groups: mode 1 offers no notebook option, and
// mode 2 names the holding and writes the group's name from its agenda card.
TEST_F(MultiParcela, LaDehesaTrabajaConGruposATRIA)
{
    const QString prov = "21", pt = "21-007-017-00009-01", codigo = "01/21-00538-24-0001";
    ruta = CopiaEjemplo("Dehesa");
    if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
    f = PruebaVentanaPrincipal::Abre(14);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(IrA(f, prov, "007", 2024, "017-00009-01", "Cerca del Pozo"));
    ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
    ASSERT_EQ(gModoATRIA, "ATRIA");
    Ventana([&](frmNewMultiParc2& w) {
        EXPECT_EQ(w.chkActCE->text(), "Actualizar estructura ATRIA");
        EXPECT_TRUE(w.chkActCE->isHidden());
        EXPECT_TRUE(w.cmbOPI->isHidden());
    });
    f->cmdNewCampParc[2]->click();

    guion.MsgBox("Terminado", ui::vbOK);
    Ventana([&](frmNewMultiParc2& w) {
        EXPECT_EQ(w.windowTitle(), " Añadir Parcelas al C.E: Dehesa El Madroñal");
        EXPECT_EQ(w.cmdAbrir->text(), "Añadir Parcelas a la Explotación");
        EXPECT_EQ(w.lblHlpAd2CE->text(), "Añadir Parcelas a la Explotación: \rDehesa El Madroñal");
        bool hallada = false;
        for (QTreeWidgetItem* fila : w.Filas())
            if (frmNewMultiParc2::CodigoFila(fila) == pt) {
                fila->setCheckState(0, Qt::Checked);
                hallada = true;
            }
        ASSERT_TRUE(hallada);
        w.cmdAbrir->click();
    });
    frmNewMultiParc2 w(f);
    w.BD = &f->BDDatos;
    int modo = 2;
    EXPECT_EQ(w.Mostrar(modo, {}, {}, codigo, "Dehesa El Madroñal", {}, {}), 1);
    SinErrores();
    // the parcel was already in this notebook as its 01: it keeps that number
    EXPECT_EQ(FilasDe(bd, "SELECT DATO14, DATO11, DATO12, DATO9, DATO15 FROM D_PARCELAS WHERE CODIGOPT = '" + pt +
                              "' AND ANIO = 2024"),
              QStringList({codigo + "|ATRIA Sierra de Aracena|Dehesa El Madroñal|Nuria Carrasco Ponce|01"}));
}

}  // namespace
