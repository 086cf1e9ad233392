// The new dated-record dialog: the type lists it offers per record kind, the record it
// creates, the refusals (existing record, second cotton sowing) and what a cancel leaves.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "Disposicion.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/sheets/frmNuevaFecha.h"

using namespace mdlVariables;

namespace {

// Checks the dialog that creates a dated record, against a working copy of the shipped database.
// SetUp copies and opens that database and fills the global type tables that the dialog reads, so
// both must be ready before Mostrar. A Llamada carries the arguments in and receives the chosen
// code and date; Llama runs any action on the dialog and Acepta the usual one. The result is the
// day of the year of the new record, or 0 if none was made, and Filas then reads the table to
// confirm what was written.
const QString kSiembraDoble = QString("Ya hay una operación SIEMBRA registrada.\rSi se trata de RESIEMBRA TOTAL, "
                                      "elimine antes\rla FICHA SIEMBRA anterior y rellene la ficha de \rSIEMBRAS FALLIDAS");

// Defaults describe a valid new operation, so a test sets only what it varies. "ENTRADA" is not a
// type code, which makes it visible whether cod was replaced.
struct Llamada {
    int tipo = 2;
    QString desc = "Operación", cod = "ENTRADA";
    int campania = 2024;
    QString prov = "Sevilla", codProv = "41", term = "Écija", codTerm = "039", parc = "Hoja del Pozo",
            codParc = "022-00118-01", fecha = "10/04/2024";
};

class NuevaFecha : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        const QString plantilla = entorno.CarpetaPrograma() + "/ULVAlgod4.MDB";
        // Without the shipped database there is nothing to copy, so the tests are skipped instead
        // of failing.
        if (!QFile::exists(plantilla)) GTEST_SKIP() << "sin bases de serie";
        ASSERT_TRUE(QFile::copy(plantilla, entorno.Ruta("datos.mdb")));
        // QFile::copy carries the permissions over, so a read-only template would give a copy that
        // no record could be added to. This has to come before the database is opened.
        QFile(entorno.Ruta("datos.mdb")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_EQ(bd.Abrir(entorno.Ruta("datos.mdb"), QString()), 1);

        // Indexed by record kind from 1, with an empty entry at 0, and parallel to the table names
        // below: kind 2 is "OPERACION DE CULTIVO" and goes to D_OPC.
        gNomTiposRegistro = {"", "DATOS PARCELA", "OPERACION DE CULTIVO", "MUESTREO", "ANALISIS"};
        gTablasRegistro = {"", "D_PARCELAS", "D_OPC", "D_MUESTREOS", "D_ANALISIS"};
        // The mix is chosen to be split by the dialog: Laboreo, Siembra and Riego are offered as
        // operations, Plan, Incidencias and Otra ficha as forms, and the TRATFA0 type in neither
        // list. Codes and descriptions pair up by position, so both lists must change together.
        const QStringList opc{"LABOREO", "TRATFA0", "SIEMBRA", "XPLAN", "INCID01", "RIEGO", "XOTRA"};
        const QStringList descOpc{"Laboreo", "Tratamiento", "Siembra", "Plan", "Incidencias", "Riego", "Otra ficha"};
        gTiposOpc.Redim(8, opc.size());
        for (int i = 0; i < opc.size(); ++i) {
            // Types are stored from column 1, with the code in row 0 and the description in row 1.
            gTiposOpc(0, i + 1) = opc[i];
            gTiposOpc(1, i + 1) = descOpc[i];
            gTiposOpc(4, i + 1) = "0";
        }
        gTiposAnalisis.Redim(8, 2);
        gTiposAnalisis(0, 1) = "SUELO";
        gTiposAnalisis(1, 1) = "Suelo";
        gTiposAnalisis(0, 2) = "AGUA";
        gTiposAnalisis(1, 2) = "Agua de riego";
        // The counts must agree with the columns filled above.
        gNumTipos.Opc = opc.size();
        gNumTipos.Analisis = 2;
        // The rule about a second sowing applies to this crop. It is set again before every test
        // because one of them changes it.
        gCultivo = "Algodon";
    }
    void TearDown() override
    {
        bd.Cerrar();
    }

    // l is not const because the dialog writes the code and date back into it when it accepts;
    // after a cancel both keep their values.
    int Llama(Llamada& l, const std::function<void(frmNuevaFecha&)>& accion)
    {
        guion.Ventana("frmNuevaFecha", [&](QDialog& d) {
            accion(static_cast<frmNuevaFecha&>(d));
            return d.result();
        });
        frmNuevaFecha f;
        // The dialog works on the connection it is lent, so this must be set before Mostrar.
        f.BDnf = &bd;
        return f.Mostrar(l.tipo, l.desc, l.cod, l.campania, l.prov, l.codProv, l.term, l.codTerm, l.parc, l.codParc,
                         l.fecha);
    }
    // Accepts on the date given (and, when not empty, the type entry with that text).
    int Acepta(Llamada& l, const QDate& fecha, const QString& tipo = QString())
    {
        return Llama(l, [&](frmNuevaFecha& f) {
            f.DTP1->setDate(fecha);
            // findText gives -1 for a text not in the list, which would clear the selection, so
            // tipo must be an offered description.
            if (!tipo.isEmpty()) f.cmbOpc->setCurrentIndex(f.cmbOpc->findText(tipo));
            f.cmdAceptar->click();
            // A refusal leaves the dialog open; cancelling then makes the call end with 0.
            if (f.result() != QDialog::Accepted) f.cmdCancelar->click();
        });
    }
    QStringList Filas(const QString& tabla)
    {
        QStringList r;
        // Ordered by date, so the last row is the newest date, not necessarily the last one
        // inserted.
        Recordset rs = bd.AbreStatic("SELECT * FROM " + tabla + " ORDER BY DIAJES");
        while (!rs.Eof()) {
            // One line per record, for example "022-00118-01 RIEGO 2025 2024 34": parcel, type,
            // calendar year, campaign and day of the year.
            r << QString("%1 %2 %3 %4 %5")
                     .arg(rs["CODPARCELA"].Value().toString(), rs["TIPOMUESTREO"].Value().toString())
                     .arg(rs["ANIO"].Value().toInt())
                     .arg(rs["CAMPAÑA"].Value().toInt())
                     .arg(rs["DIAJUL"].Value().toInt());
            rs.MoveNext();
        }
        return r;
    }
    static QStringList Entradas(QComboBox* c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        return r;
    }

    EntornoPrueba entorno{true};
    BDatos bd;
    ui::GuionUI guion;
};

// With a type list, the code returned is that of the first entry when nothing is chosen. Sampling
// hides the list and returns the code it was given, "PLAGA".
TEST_F(NuevaFecha, TiposQueOfreceYRegistroQueCrea)
{
    struct Caso {
        const char* nombre;
        int tipo;
        QString desc, codEntrada;
        QStringList entradas;     // the type list; empty: hidden
        QString caption, label3, codSalida, tabla;
    };
    const std::vector<Caso> casos{
        {"operación", 2, "Operación", "", {"Laboreo", "Siembra", "Riego"}, "Nueva Fecha Para Operación",
         "Seleccionar la Fecha para la nueva Operación", "LABOREO", "D_OPC"},
        {"operación sin nombre", 2, "", "", {"Laboreo", "Siembra", "Riego"}, "Nueva Fecha Para ",
         "Seleccionar la Fecha para la nueva ", "LABOREO", "D_OPC"},
        {"fichas", 2, "Ficha", "", {"Plan", "Incidencias", "Otra ficha"}, "Nueva Fecha Para Ficha",
         "Seleccionar la Fecha para la nueva Ficha", "XPLAN", "D_OPC"},
        {"muestreo", 3, "Plagas", "PLAGA", {}, "Nueva Fecha Para MUESTREO",
         "Seleccionar la Fecha para el nuevo Muestreo.", "PLAGA", "D_MUESTREOS"},
        {"análisis", 4, "", "", {"Suelo", "Agua de riego"}, "Nueva Fecha Para ANALISIS",
         "Seleccionar la Fecha para el nuevo Analisis.", "SUELO", "D_ANALISIS"},
    };
    int dia = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Llamada l;
        l.tipo = c.tipo;
        l.desc = c.desc;
        l.cod = c.codEntrada;
        // Every case uses a later day, from 101 on. Two cases create LABOREO in the same table and
        // would collide on one date, and the later day also puts the new record last in Filas.
        ++dia;
        // Day 1 is 1 January, hence the minus one: day 101 of 2024 is 10 April.
        const QDate fecha = QDate(2024, 1, 1).addDays(dia - 1);
        const int r = Llama(l, [&](frmNuevaFecha& f) {
            EXPECT_EQ(f.windowTitle(), c.caption);
            EXPECT_EQ(f.Label3->text(), c.label3);
            EXPECT_EQ(f.Label1B->text(), "Sevilla - Écija - 2024");
            EXPECT_EQ(f.Label1->text(), "Parcela:   Hoja del Pozo");
            EXPECT_EQ(Entradas(f.cmbOpc), c.entradas);
            // isHidden tells whether the list was hidden on purpose, whatever the state of its
            // window.
            EXPECT_EQ(f.cmbOpc->isHidden(), c.entradas.isEmpty());
            // every text whole, nothing covered; without the type list the buttons come up
            // under the date
            EXPECT_EQ(AbreYRevisa(&f).join("\n").toStdString(), "");
            if (c.tipo == 3) {
                EXPECT_EQ(f.Label2->text(), "MUESTREO:   Plagas");
                EXPECT_LT(f.cmdAceptar->y() - f.DTP1->geometry().bottom(), 60);
            }
            f.DTP1->setDate(fecha);
            f.cmdAceptar->click();
        });
        EXPECT_EQ(r, dia);
        EXPECT_EQ(l.fecha, fecha.toString("dd/MM/yyyy"));
        EXPECT_EQ(l.cod, c.codSalida);
        const QStringList filas = Filas(c.tabla);
        ASSERT_FALSE(filas.isEmpty());
        EXPECT_EQ(filas.last(), QString("022-00118-01 %1 2024 2024 %2").arg(c.codSalida).arg(dia));
    }
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The year comes from the date and the campaign from the call: 3 February 2025 is day 34 of 2025
// but still belongs to campaign 2024.
TEST_F(NuevaFecha, TipoElegidoYFechaDeOtroAnio)
{
    Llamada l;
    EXPECT_EQ(Acepta(l, QDate(2025, 2, 3), "Riego"), 34);
    EXPECT_EQ(l.cod, "RIEGO");
    EXPECT_EQ(l.fecha, "03/02/2025");
    EXPECT_EQ(Filas("D_OPC"), QStringList{"022-00118-01 RIEGO 2025 2024 34"});
}

// An empty date opens on 1 January 1601, and one without a year takes the current year. Cancelling
// must hand back the original text, so "15/03" returns without a year added.
TEST_F(NuevaFecha, FechaInicialDelSelector)
{
    struct Caso {
        QString fecha;
        QDate vista;
    };
    const std::vector<Caso> casos{{"", QDate(1601, 1, 1)},
                                  {"15/03", QDate(QDate::currentDate().year(), 3, 15)},
                                  {"07/11/2023", QDate(2023, 11, 7)}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fecha.toStdString());
        Llamada l;
        l.fecha = c.fecha;
        Llama(l, [&](frmNuevaFecha& f) {
            EXPECT_EQ(f.DTP1->date(), c.vista);
            f.cmdCancelar->click();
        });
        EXPECT_EQ(l.fecha, c.fecha);
    }
}

// The same parcel, type and date are tried twice. 1 May 2024 is day 122 (31 + 29 + 31 + 30 + 1).
TEST_F(NuevaFecha, RegistroExistenteSeRechazaYCancelarNoDevuelveNada)
{
    Llamada l;
    ASSERT_EQ(Acepta(l, QDate(2024, 5, 1), "Riego"), 122);
    guion.MsgBox("Ya existe OPERACION DE CULTIVO Igual con esa fecha");
    Llamada otra;
    otra.cod = "ANTES";
    bool abierta = false;
    const int r = Llama(otra, [&](frmNuevaFecha& f) {
        f.DTP1->setDate(QDate(2024, 5, 1));
        f.cmbOpc->setCurrentIndex(f.cmbOpc->findText("Riego"));
        f.cmdAceptar->click();
        // Taken before the cancel, to show that it was the refusal that left the dialog open.
        abierta = f.result() != QDialog::Accepted;
        f.cmdCancelar->click();
    });
    EXPECT_TRUE(abierta);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(otra.cod, "ANTES");
    EXPECT_EQ(otra.fecha, "10/04/2024");
    EXPECT_EQ(Filas("D_OPC").size(), 1);
    // Exactly one message over both calls, so the first record was created without any.
    ASSERT_EQ(guion.Mostrados().size(), 1);
    EXPECT_EQ(guion.Mostrados()[0].estilo, ui::vbExclamation);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// A second cotton sowing is refused only within the same calendar year: 10 January 2025 is
// accepted although both calls carry campaign 2024. The second date always differs from the first,
// so the refusal cannot come from the existing record check.
TEST_F(NuevaFecha, SegundaSiembraDeAlgodonEnElAnio)
{
    struct Caso {
        const char* nombre;
        QString cultivo, codParc;
        int tipo;
        QString tipoSegunda;
        QDate segunda;
        bool rechazada;
    };
    const std::vector<Caso> casos{
        {"algodón, mismo año", "Algodon", "022-00118-01", 2, "Siembra", QDate(2024, 6, 1), true},
        {"algodón, comilla en la parcela", "Algodon", "O'Neill-1", 2, "Siembra", QDate(2024, 6, 1), true},
        {"algodón, otro año", "Algodon", "022-00118-01", 2, "Siembra", QDate(2025, 1, 10), false},
        {"algodón, otra operación", "Algodon", "022-00118-01", 2, "Riego", QDate(2024, 6, 1), false},
        {"otro cultivo", "Remolacha", "022-00118-01", 2, "Siembra", QDate(2024, 6, 1), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Removes the sowing left by the previous case, which would otherwise count as the first
        // one. The asterisk is Access syntax.
        bd.Ejecutar("DELETE * FROM D_OPC");
        gCultivo = c.cultivo;
        Llamada l;
        l.codParc = c.codParc;
        // 20 April 2024 is day 111. The assertion is fatal because without a first sowing the rest
        // of the case proves nothing.
        ASSERT_EQ(Acepta(l, QDate(2024, 4, 20), "Siembra"), 111);
        ui::GuionUI local;
        if (c.rechazada) local.MsgBox(kSiembraDoble);
        Llamada l2;
        l2.codParc = c.codParc;
        const int r = Acepta(l2, c.segunda, c.tipoSegunda);
        EXPECT_EQ(r > 0, !c.rechazada);
        // A refusal must leave only the first sowing in the table; otherwise both records are
        // there.
        EXPECT_EQ(Filas("D_OPC").size(), c.rechazada ? 1 : 2);
        EXPECT_TRUE(local.Errores().isEmpty()) << local.Errores().join("\n").toStdString();
    }
}

}  // namespace
