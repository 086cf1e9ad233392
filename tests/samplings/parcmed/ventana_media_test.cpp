// The average-parcel window driven from the main window on the shipped examples: a group of
// parcels is ticked and computed, the result is a parcel that the main window shows, a second
// computation replaces the first, and a cancelled or failed computation leaves the database as
// it was.
#include <sqlite3.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QProgressBar>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QCheckBox>
#include <functional>

#include "SqlDirecto.h"
#include "../FixtureMedia.h"
#include "FallosArchivo.h"
#include "Legibilidad.h"
#include "PegadoUI.h"
#include "startup/mdlPerfilCultivo.h"
#include "PruebaVentanaPrincipal.h"
#include "core/mdlMuestreos.h"
#include "core/mdlVariables.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"
#include "samplings/frmParcMed.h"
#include "startup/frmClave.h"

using fixmed::Filas;
using fixmed::Muestreo;

namespace {

struct Ejemplo {
    int numCultivo;
    const char* cultivo;
    const char* prov;
    const char* tipo;   // a sampling type of the crop with at least two data
};

const Ejemplo kHorticolas{10, "Horticolas", "04", "B"};
const Ejemplo kOlivo{2, "Olivo", "23", "P"};
constexpr int kAnio = 2024;

class VentanaParcelaMedia : public PruebaVentanaPrincipal {
protected:
    void Prepara(const Ejemplo& e)
    {
        ejemplo = e;
        ruta = CopiaEjemplo(e.cultivo);
        if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        f = Abre(e.numCultivo);
        ASSERT_NE(f, nullptr);
        mdlVariables::gSepDecimal = ",";
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        parcelas = Filas(bd, "SELECT CODTERMINO, CODPARCELA FROM D_PARCELAS WHERE CODPROVINCIA = " +
                                 fixmed::Q(e.prov) + " AND ANIO = " + QString::number(kAnio) + " ORDER BY CODIGOPT");
        ASSERT_GE(parcelas.size(), 2);
        // One week (Sunday 1 to Saturday 7 June 2025, after every sampling of the example) with
        // known values: 2, 4 and 9 for the first datum, 1 and 5 (and one empty) for the second.
        const char* uno[] = {"2", "4", "9"};
        const char* dos[] = {"1", "", "5"};
        for (int i = 0; i < 3; ++i) {
            const QStringList p = parcelas.at(i % parcelas.size()).split('|');
            bd.Ejecutar(Muestreo(e.prov, p[0], p[1], kAnio, e.tipo, QString("0%1/06/2025").arg(2 + i), {uno[i], dos[i]}));
        }
    }
    void TearDown() override
    {
        bd.Cerrar();
        PruebaVentanaPrincipal::TearDown();
    }

    // Opens the window from its menu entry: a new configuration with this code and description
    // for the province and campaign shown, every parcel of the list ticked, then 'accion'; the
    // window is then left, answering 'pendienteCierre' to the question about saving the group.
    void Ejecuta(const QString& codigo, const std::function<void(frmParcMed&)>& accion)
    {
        guion.Ventana("frmParcMed", [&](QDialog& d) {
            auto& w = static_cast<frmParcMed&>(d);
            EXPECT_TRUE(w.fraFondo->isVisibleTo(&w));
            Legible(w.fraFondo);
            w.txtCodigo->setText(codigo);
            w.txtIdentificacion1->setText("MEDIA " + codigo);
            w.cmdAceptar->click();
            EXPECT_FALSE(w.fraFondo->isVisibleTo(&w));
            EXPECT_EQ(w.lblNanio->text(), QString::number(kAnio));
            EXPECT_EQ(w.lstParcelas->count(), parcelas.size());
            w.cmdMarcaTodas[1]->click();
            Legible(&w);
            accion(w);
            w.Boton("Salir")->trigger();
            return d.result();
        });
        guion.MsgBox("¿Marcar todas en lista?", ui::vbYes);
        f->mnuParcMedia->trigger();
    }
    // Scripts the closing question of the window (after the messages of the action).
    void CierreEsperado()
    {
        guion.MsgBox("¿Guardar configuración de la parcela media actual?", pendienteCierre);
        if (pendienteCierre == ui::vbYes) guion.MsgBox("Configuración parcela media guardada");
    }
    static void Calcula(frmParcMed& w) { w.Boton("Calcular")->trigger(); }
    // Every caption and option of the part shown reads whole and covers no other.
    static void Legible(const QWidget* w)
    {
        const QStringList fallos = EtiquetasCortadas(w) + EtiquetasSolapadas(w) + OpcionesCortadas(w) +
                                   OpcionesSolapadas(w);
        EXPECT_TRUE(fallos.isEmpty()) << fallos.join(", ").toStdString();
    }

    // The average parcel's rows: type, date and its first two data.
    QStringList FilasMedia(const QString& codigo)
    {
        return Filas(bd, "SELECT TIPOMUESTREO, DIAJES, DATO1, DATO2 FROM D_MUESTREOS WHERE CODIGOPT = " +
                             fixmed::Q(QString(ejemplo.prov) + "--11-" + codigo) + " ORDER BY TIPOMUESTREO, DIAJES");
    }
    // The row of the known week (dated on its middle day, Wednesday 4 June 2025).
    QStringList SemanaConocida(const QString& codigo)
    {
        return Filas(bd, "SELECT DATO1, DATO2 FROM D_MUESTREOS WHERE CODIGOPT = " +
                             fixmed::Q(QString(ejemplo.prov) + "--11-" + codigo) + " AND TIPOMUESTREO = " +
                             fixmed::Q(ejemplo.tipo) + " AND DIAJES = 2025155");
    }

    // A statement run on the file past the engine layer (triggers).
    void SqlDirecto(const QString& sql) { ::SqlDirecto(ruta, sql); }
    void SinErrores() { EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString(); }

    Ejemplo ejemplo{};
    QString ruta;
    frmMain* f = nullptr;
    BDatos bd;
    QStringList parcelas;
    ui::GuionUI guion;
    int pendienteCierre = ui::vbNo;
};

class VentanaParcelaMediaEjemplos : public VentanaParcelaMedia, public ::testing::WithParamInterface<Ejemplo> {};

// The group of every parcel of the province and campaign is computed, its weekly means are the
// means of the ticked parcels, the group is saved, and the average parcel is a parcel of the
// main window (municipality " ~ PROVINCIAL") whose samplings sheet lists its weeks.
TEST_P(VentanaParcelaMediaEjemplos, CalculaElGrupoYLaVentanaPrincipalMuestraLaParcelaMedia)
{
    Prepara(GetParam());
    if (IsSkipped()) return;
    pendienteCierre = ui::vbYes;
    Ejecuta("GRUPO1", [&](frmParcMed& w) {
        guion.MsgBox("Parcela Media elaborada");
        CierreEsperado();
        Calcula(w);
        EXPECT_FALSE(w.pctMedia->isVisibleTo(&w));
        EXPECT_EQ(w.Resultado, 1);
    });
    SinErrores();
    EXPECT_EQ(SemanaConocida("GRUPO1"), QStringList({"5|3"}));
    const QStringList filas = FilasMedia("GRUPO1");
    EXPECT_GT(filas.size(), 1);
    // every sampling type of the example got its weeks, not only the one of the known week
    QStringList tipos;
    for (const QString& l : filas) tipos << l.section('|', 0, 0);
    tipos.removeDuplicates();
    EXPECT_GT(tipos.size(), 1) << filas.join("\n").toStdString();
    EXPECT_EQ(Filas(bd, "SELECT TIPOPARC, DATO1 FROM D_PARCELAS WHERE CODTERMINO = '-11'"),
              QStringList({"MED|MEDIA GRUPO1"}));
    EXPECT_EQ(Filas(bd, "SELECT CODMEDIA, CODPROVINCIA, ANIO FROM B_MEDIAS2"),
              QStringList({"GRUPO1|" + QString(ejemplo.prov) + "|2024"}));
    EXPECT_EQ(Filas(bd, "SELECT COUNT(*) FROM X_MEDIAS2 WHERE CODMEDIA = 'GRUPO1'"),
              QStringList({QString::number(parcelas.size())}));
    // the weekly values of the computation are no default of a new sampling
    const size_t datos = std::min(mdlVariables::gValoresIniMuestreo.size(),
                                  static_cast<size_t>(mdlVariables::gMaxDatosMuestreo) + 1);
    for (size_t k = 1; k < datos; ++k)
        ASSERT_EQ(mdlVariables::gValoresIniMuestreo[k], -1.0f) << k;

    ASSERT_TRUE(IrA(f, ejemplo.prov, "-11", kAnio, "GRUPO1", "MEDIA GRUPO1"));
    EXPECT_EQ(f->NomTermino, mdlLeeCombos::ItemProvincial);
    // its samplings sheet lists the weeks of the type of the known week
    f->tbsDatos->Selecciona(2);
    f->optMuestreo_Click(mdlMuestreos::IndiceMuestreo(ejemplo.tipo));
    ASSERT_GT(f->cmbFechas.size(), 3u);
    EXPECT_EQ(f->cmbFechas[3]->count(),
              Filas(bd, "SELECT COUNT(*) FROM D_MUESTREOS WHERE CODIGOPT = " +
                            fixmed::Q(QString(ejemplo.prov) + "--11-GRUPO1") + " AND TIPOMUESTREO = " +
                            fixmed::Q(ejemplo.tipo)).value(0).toInt());
    EXPECT_GT(f->cmbFechas[3]->count(), 0);
    SinErrores();
}

INSTANTIATE_TEST_SUITE_P(Ejemplos, VentanaParcelaMediaEjemplos, ::testing::Values(kHorticolas, kOlivo),
                         [](const auto& i) { return std::string(i.param.cultivo); });

// A second computation of the same group replaces the first: the weeks follow the new values
// and are not added a second time.
TEST_F(VentanaParcelaMedia, SegundoCalculoReemplazaAlPrimero)
{
    Prepara(kHorticolas);
    if (IsSkipped()) return;
    QStringList primera;
    Ejecuta("G2", [&](frmParcMed& w) {
        guion.MsgBox("Parcela Media elaborada").MsgBox("Parcela Media elaborada");
        CierreEsperado();
        Calcula(w);
        primera = FilasMedia("G2");
        bd.Ejecutar("UPDATE D_MUESTREOS SET DATO1 = 15 WHERE DATO1 = 9 AND DIAJES = 2025155");
        Calcula(w);
    });
    SinErrores();
    EXPECT_EQ(SemanaConocida("G2"), QStringList({"7|3"}));
    const QStringList segunda = FilasMedia("G2");
    EXPECT_EQ(segunda.size(), primera.size());
    EXPECT_EQ(Filas(bd, "SELECT COUNT(*) FROM D_PARCELAS WHERE CODPARCELA = 'G2'"), QStringList({"1"}));
}

// On a database with an edit password the window asks for it before it opens: refused, the window
// does not open and nothing in the database changes (no parcel marked, no group, no average parcel).
TEST_F(VentanaParcelaMedia, PideLaContraseniaAntesDeAbrir)
{
    ruta = CopiaEjemplo(kHorticolas.cultivo);
    if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
    {
        BDatos b;
        ASSERT_EQ(b.AbrirGrupo(ruta), 1);
        b.Ejecutar("UPDATE 0VERSION SET CLAVE = 'abc'");
        b.Cerrar();
    }
    f = Abre(kHorticolas.numCultivo);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
    const QMap<QString, QStringList> antes = VolcadoDe(bd);
    int pedida = 0, abierta = 0;
    guion.Ventana("frmClave", [&](QDialog& d) {
        auto& c = static_cast<frmClave&>(d);
        ++pedida;
        c.show();
        QTest::mouseClick(c.cmdCancelar, Qt::LeftButton);
        return d.result();
    });
    guion.Ventana("frmParcMed", [&](QDialog&) {
        ++abierta;
        return 0;
    });
    f->mnuParcMedia->trigger();
    EXPECT_EQ(pedida, 1);
    EXPECT_EQ(abierta, 0);
    EXPECT_EQ(VolcadoDe(bd), antes);
    SinErrores();
}

// Cancelling from the progress panel, or a failure while writing, leaves every table as it was
// before the computation, the earlier average parcel of the group included.
TEST_F(VentanaParcelaMedia, CancelacionOErrorDejanLaBaseComoEstaba)
{
    Prepara(kHorticolas);
    if (IsSkipped()) return;
    QMap<QString, QStringList> antes, trasCancelar, trasError;
    Ejecuta("G3", [&](frmParcMed& w) {
        guion.MsgBox("Parcela Media elaborada");
        guion.MsgBox("Cálculo de la parcela media cancelado");
        guion.MsgBox("No se ha podido Abrir la nueva Parcela Media");
        CierreEsperado();
        Calcula(w);
        antes = VolcadoDe(bd);
        ASSERT_FALSE(FilasMedia("G3").isEmpty());
        // the panel's button, pressed while the computation runs
        QTimer::singleShot(0, w.cmdCancelaCalculo, &QPushButton::click);
        Calcula(w);
        EXPECT_FALSE(w.pctMedia->isVisibleTo(&w));
        EXPECT_TRUE(w.fraOpcion->isEnabled());
        trasCancelar = VolcadoDe(bd);
        // the new average parcel is refused after the earlier one was deleted
        SqlDirecto("CREATE TRIGGER rechazo_prueba BEFORE INSERT ON D_PARCELAS WHEN NEW.TIPOPARC = 'MED' BEGIN "
                   "SELECT RAISE(ABORT, 'alta rechazada por la prueba'); END");
        Calcula(w);
        SqlDirecto("DROP TRIGGER rechazo_prueba");
        trasError = VolcadoDe(bd);
    });
    SinErrores();
    EXPECT_EQ(trasCancelar, antes);
    EXPECT_EQ(trasError, antes);
}

// "Eliminar" removes a saved group's header and parcels together; when the second delete is
// refused, the first is undone and the group stays whole, still on show.
TEST_F(VentanaParcelaMedia, EliminarQuitaElGrupoEnteroONada)
{
    Prepara(kHorticolas);
    if (IsSkipped()) return;
    pendienteCierre = ui::vbYes;
    Ejecuta("G6", [&](frmParcMed& w) {
        guion.MsgBox("Parcela Media elaborada");
        CierreEsperado();
        Calcula(w);
    });
    SinErrores();
    const QString cuenta = "SELECT (SELECT COUNT(*) FROM B_MEDIAS2 WHERE CODMEDIA = 'G6') || '/' || "
                           "(SELECT COUNT(*) FROM X_MEDIAS2 WHERE CODMEDIA = 'G6')";
    const QStringList guardado = Filas(bd, cuenta);
    ASSERT_EQ(guardado, QStringList({"1/" + QString::number(parcelas.size())}));

    pendienteCierre = ui::vbNo;
    SqlDirecto("CREATE TRIGGER rechazo_prueba BEFORE DELETE ON X_MEDIAS2 BEGIN "
               "SELECT RAISE(ABORT, 'borrado rechazado por la prueba'); END");
    Ejecuta("G6", [&](frmParcMed& w) {
        guion.MsgBox("¿Eliminar configuración de la parcela media", ui::vbYes);
        guion.MsgBox("No se ha podido eliminar la configuración");
        CierreEsperado();
        w.Boton("Eliminar")->trigger();
    });
    SinErrores();
    EXPECT_EQ(Filas(bd, cuenta), guardado);

    SqlDirecto("DROP TRIGGER rechazo_prueba");
    // deleted, the group is no longer on show: leaving asks nothing about it
    Ejecuta("G6", [&](frmParcMed& w) {
        guion.MsgBox("¿Eliminar configuración de la parcela media", ui::vbYes);
        w.mnuDelPM->trigger();
        EXPECT_EQ(w.lblNCodigo->text(), "");
    });
    SinErrores();
    EXPECT_EQ(Filas(bd, cuenta), QStringList({"0/0"}));
}

// "Nueva" and "Abrir" clear every mark, so the group that was on show is no longer on show:
// leaving from the configuration panel then asks nothing and writes nothing, whatever the
// question about saving was answered and whatever scope the panel was given.
TEST_F(VentanaParcelaMedia, NuevaOAbrirYSalirNoReescribenElGrupo)
{
    Prepara(kOlivo);
    if (IsSkipped()) return;
    pendienteCierre = ui::vbYes;
    Ejecuta("G01", [&](frmParcMed&) { CierreEsperado(); });
    SinErrores();
    const QString cabecera = "SELECT CODMEDIA, DESCMEDIA, CODPROVINCIA, ANIO FROM B_MEDIAS2";
    const QString miembros = "SELECT CODMEDIA, ANIO, CODIGOPT FROM X_MEDIAS2 ORDER BY CODIGOPT";
    const QStringList guardadaCabecera = Filas(bd, cabecera), guardadosMiembros = Filas(bd, miembros);
    ASSERT_EQ(guardadosMiembros.size(), parcelas.size());
    const struct {
        const char* boton;
        int respuesta;        // to the question about saving the group on show
        bool variasProvincias;   // the new panel's "Parcelas de diferentes provincias" chosen
    } casos[] = {{"Nueva", ui::vbYes, false}, {"Nueva", ui::vbNo, true}, {"Abrir", ui::vbYes, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.boton) + (c.respuesta == ui::vbYes ? " Sí" : " No"));
        guion.Ventana("frmParcMed", [&](QDialog& d) {
            auto& w = static_cast<frmParcMed&>(d);
            w.optNueva[0]->click();   // "Abrir parcela media guardada": the only one, G01
            EXPECT_EQ(w.txtCodigo->text(), "G01");
            w.cmdAceptar->click();
            EXPECT_EQ(w.lblNCodigo->text(), "G01");
            guion.MsgBox("¿Guardar configuración de la parcela media actual?", c.respuesta);
            if (c.respuesta == ui::vbYes) guion.MsgBox("Configuración parcela media guardada");
            w.Boton(c.boton)->trigger();
            EXPECT_TRUE(w.fraFondo->isVisibleTo(&w));
            EXPECT_EQ(w.lblNCodigo->text(), "");
            if (c.variasProvincias) w.optZona[0]->click();
            w.cmdCancelar->click();
            return d.result();
        });
        f->mnuParcMedia->trigger();
        SinErrores();
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_EQ(Filas(bd, cabecera), guardadaCabecera);
        EXPECT_EQ(Filas(bd, miembros), guardadosMiembros);
    }
}

// "Salir" right after "Configuración parcela media guardada" does not offer to save the group
// again; a mark changed after the saving, or the minimum, does.
TEST_F(VentanaParcelaMedia, SalirTrasGuardarSoloPreguntaSiAlgoCambio)
{
    Prepara(kOlivo);
    if (IsSkipped()) return;
    const struct {
        const char* nombre;
        std::function<void(frmParcMed&)> cambia;   // after the saving; none: nothing changes
    } casos[] = {
        {"sin cambios", {}},
        {"una marca quitada", [](frmParcMed& w) { w.lstParcelas->item(0)->setCheckState(Qt::Unchecked); }},
        {"otro mínimo", [](frmParcMed& w) { w.txtMinParcelas2->setText(w.txtMinParcelas2->text() + "7"); }},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ejecuta(QString("G%1").arg(++n), [&](frmParcMed& w) {
            guion.MsgBox("Configuración parcela media guardada");
            w.Boton("Guardar")->trigger();
            EXPECT_EQ(guion.PasosPendientes(), 0);
            if (c.cambia) {
                c.cambia(w);
                guion.MsgBox("¿Guardar configuración de la parcela media actual?", ui::vbNo);
            }
        });
        SinErrores();
        EXPECT_EQ(guion.PasosPendientes(), 0);
    }
}

// Typing in the configuration panel: the code and the description come out in capitals and
// without quotes, pasted as typed, the minimum takes digits only (a letter refused and said); "Cancelar" at once
// closes the window and leaves every mark and row as it was.
TEST_F(VentanaParcelaMedia, TecleoDelPanelYCancelarSinCambios)
{
    Prepara(kHorticolas);
    if (IsSkipped()) return;
    bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = True WHERE CODTERMINO = '902'");
    const auto antes = VolcadoDe(bd);
    auto teclea = [](QLineEdit* caja, const QString& texto) {
        for (const QChar c : texto) {
            QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(caja, &e);
        }
    };
    guion.Ventana("frmParcMed", [&](QDialog& d) {
        auto& w = static_cast<frmParcMed&>(d);
        // typed, with Ctrl+V or with the box's own "Pegar", alike
        for (const Via via : {Via::Tecleado, Via::CtrlV, Via::MenuPegar}) {
            SCOPED_TRACE(NombreVia(via));
            w.txtCodigo->clear();
            w.txtIdentificacion1->clear();
            PonTexto(w.txtCodigo, "m'e\"d1", via);
            PonTexto(w.txtIdentificacion1, "la 'vega\"", via);
            EXPECT_EQ(w.txtCodigo->text(), "MED1");
            EXPECT_EQ(w.txtIdentificacion1->text(), "LA VEGA");
        }
        guion.Nota("El dato «Mínimo de muestreos por semana» admite sólo números enteros: la letra «x» no se ha "
                     "escrito.");
        teclea(w.txtMinParcelas1, "1x2-");
        EXPECT_EQ(w.txtCodigo->text(), "MED1");
        EXPECT_EQ(w.txtIdentificacion1->text(), "LA VEGA");
        EXPECT_EQ(w.txtMinParcelas1->text(), "12");
        w.cmdCancelar->click();
        return d.result();
    });
    f->mnuParcMedia->trigger();
    SinErrores();
    EXPECT_EQ(guion.PasosPendientes(), 0);
    EXPECT_EQ(VolcadoDe(bd), antes);
}

// The least samplings of a week is read alike typed and pasted: a pasted text its keys could
// not give is put to the user, naming the datum, when the configuration panel is accepted (the
// panel stays) or when the group is computed (nothing is computed); a pasted number that reads
// is taken.
TEST_F(VentanaParcelaMedia, ElMinimoPegadoSeLeeComoTecleado)
{
    Prepara(kHorticolas);
    if (IsSkipped()) return;
    struct Caso {
        bool enPanel;   // the configuration panel's box, else the group's
        QString pegado;
        bool legible;
    } casos[] = {
        {true, "1a2", false}, {true, "2,5", false}, {true, "3", true},
        {false, "-3", false}, {false, "7 2", false}, {false, "1", true},
    };
    auto pega = [](QLineEdit* caja, const QString& texto) {
        caja->selectAll();
        caja->insert(texto);
    };
    const QString aviso = "El valor «%1» del dato «Mínimo de muestreos por semana» no se puede guardar tal cual";
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pegado.toStdString());
        const QString codigo = "P" + QString::number(++n);
        if (c.enPanel) {
            bool panel = false;
            QString minimo;
            guion.Ventana("frmParcMed", [&](QDialog& d) {
                auto& w = static_cast<frmParcMed&>(d);
                w.txtCodigo->setText(codigo);
                w.txtIdentificacion1->setText("MEDIA " + codigo);
                pega(w.txtMinParcelas1, c.pegado);
                if (!c.legible) guion.MsgBox(aviso.arg(c.pegado));
                w.cmdAceptar->click();
                panel = w.fraFondo->isVisibleTo(&w);
                minimo = w.txtMinParcelas2->text();
                if (panel) w.cmdCancelar->click();
                else w.Boton("Salir")->trigger();
                return d.result();
            });
            if (c.legible) guion.MsgBox("¿Guardar configuración de la parcela media actual?", ui::vbNo);
            f->mnuParcMedia->trigger();
            EXPECT_EQ(panel, !c.legible);
            if (c.legible) {
                EXPECT_EQ(minimo, c.pegado);
            }
        } else {
            Ejecuta(codigo, [&](frmParcMed& w) {
                pega(w.txtMinParcelas2, c.pegado);
                guion.MsgBox(c.legible ? QString("Parcela Media elaborada") : aviso.arg(c.pegado));
                CierreEsperado();
                Calcula(w);
            });
            EXPECT_EQ(FilasMedia(codigo).isEmpty(), !c.legible);
        }
        SinErrores();
        EXPECT_EQ(guion.PasosPendientes(), 0);
    }
}

// After a computation the main window's tree, built before the average parcel existed, has no
// node for it: going to the average parcel leaves nothing selected in the tree, rather than the
// parcel shown before. Rebuilt, the tree holds it under its province and municipality, each
// named, also when it gathers several provinces ("VARIAS PROVINCIAS").
TEST_F(VentanaParcelaMedia, ElArbolNoSenalaOtraParcelaQueLaMedia)
{
    Prepara(kHorticolas);
    if (IsSkipped()) return;
    ASSERT_TRUE(f->chkVerArbol->isChecked());
    ASSERT_EQ(f->cmbModoArbol->currentText(), "Provincias");
    const struct {
        const char* codigo;
        int zona;            // 1 one province, 0 several
        const char* prov;    // province of the average parcel
    } casos[] = {{"UNA", 1, "04"}, {"VARIAS", 0, "-1"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        ASSERT_TRUE(IrA(f, "04", "902", kAnio, "012-00045-01-001", "Inv. Tomate Rama"));
        const QString anterior = "k" + f->CodigoPT;
        ASSERT_NE(f->trvParcelas->currentItem(), nullptr);
        ASSERT_EQ(mdlLeeCombos::ClaveNodo(f->trvParcelas->currentItem()), anterior);
        guion.Ventana("frmParcMed", [&](QDialog& d) {
            auto& w = static_cast<frmParcMed&>(d);
            w.optZona[static_cast<size_t>(c.zona)]->click();
            w.txtCodigo->setText(c.codigo);
            w.txtIdentificacion1->setText(QString("MEDIA ") + c.codigo);
            w.cmdAceptar->click();
            w.Boton("Calcular")->trigger();
            w.Boton("Salir")->trigger();
            return d.result();
        });
        guion.MsgBox("Parcela Media elaborada");
        guion.MsgBox("¿Guardar configuración de la parcela media actual?", ui::vbNo);
        f->mnuParcMedia->trigger();
        SinErrores();
        ASSERT_EQ(Filas(bd, "SELECT CODIGOPT FROM D_PARCELAS WHERE CODPARCELA = " + fixmed::Q(c.codigo)),
                  QStringList({QString(c.prov) + "--11-" + c.codigo}));
        // back on the parcel shown before, its node selected
        EXPECT_EQ("k" + f->CodigoPT, anterior);

        ASSERT_TRUE(IrA(f, c.prov, "-11", kAnio, c.codigo, QString("MEDIA ") + c.codigo));
        EXPECT_EQ(f->NomTermino, mdlLeeCombos::ItemProvincial);
        EXPECT_EQ(f->trvParcelas->currentItem(), nullptr);
        EXPECT_TRUE(f->trvParcelas->selectedItems().isEmpty());

        f->cmbModoArbol_Click();
        QTreeWidgetItem* media = mdlLeeCombos::BuscaNodo(f->trvParcelas, "k" + f->CodigoPT);
        ASSERT_NE(media, nullptr);
        EXPECT_EQ(f->trvParcelas->currentItem(), media);
        ASSERT_NE(media->parent(), nullptr);
        ASSERT_NE(media->parent()->parent(), nullptr);
        EXPECT_EQ(media->parent()->text(0), mdlLeeCombos::ItemProvincial);
        EXPECT_EQ(media->parent()->parent()->text(0), NombreProvincia(c.prov));
        EXPECT_FALSE(NombreProvincia(c.prov).isEmpty());
    }
}

// "Nueva parcela media" and "Abrir parcela media guardada" are one group: a click chooses one
// and leaves the other, a click on the chosen one keeps it, and the panel follows the one
// chosen. The municipalities of the marking criterion are listed in alphabetical order.
TEST_F(VentanaParcelaMedia, NuevaYAbrirUnaSolaElegidaYTerminosOrdenados)
{
    Prepara(kHorticolas);
    if (IsSkipped()) return;
    auto prueba = [&](frmParcMed& w) {
        const struct {
            int clic;   // option clicked: 1 new, 0 open
        } clics[] = {{0}, {0}, {1}, {1}, {0}, {1}};
        EXPECT_TRUE(w.optNueva[1]->isChecked());
        EXPECT_FALSE(w.optNueva[0]->isChecked());
        for (const auto& c : clics) {
            w.optNueva[static_cast<size_t>(c.clic)]->click();
            SCOPED_TRACE(c.clic);
            const bool nueva = c.clic == 1;
            EXPECT_EQ(w.optNueva[1]->isChecked(), nueva);
            EXPECT_EQ(w.optNueva[0]->isChecked(), !nueva);
            EXPECT_EQ(w.fraZona->isVisibleTo(w.fraFondo), nueva);
            EXPECT_EQ(w.fraSegunAnios->isVisibleTo(w.fraFondo), nueva);
            EXPECT_EQ(w.cmdAbrirPM->isVisibleTo(w.fraFondo), !nueva);
            EXPECT_EQ(w.txtCodigo->isEnabled(), nueva);
        }
        // the scope options of the panel keep their own choice
        EXPECT_TRUE(w.optZona[1]->isChecked());
        EXPECT_FALSE(w.optZona[0]->isChecked());
        EXPECT_TRUE(w.optAnio[1]->isChecked());
        EXPECT_FALSE(w.optAnio[0]->isChecked());
        // " ~ PROVINCIAL" first, then the municipalities by name
        QStringList terminos = Items(w.cmbTerminos);
        ASSERT_GE(terminos.size(), 3);
        EXPECT_EQ(terminos.takeFirst(), mdlLeeCombos::ItemProvincial);
        EXPECT_EQ(terminos, QStringList({"Ejido, El", "Níjar"}));
    };
    guion.Ventana("frmParcMed", [&](QDialog& d) {
        auto& w = static_cast<frmParcMed&>(d);
        prueba(w);
        w.cmdCancelar->click();
        return d.result();
    });
    f->mnuParcMedia->trigger();
    SinErrores();
    EXPECT_EQ(guion.PasosPendientes(), 0);
}

} // namespace

namespace {
// Types into a box of the shown window, over what it held, as the user does.
void Teclea(QLineEdit* caja, const QString& texto)
{
    caja->setFocus();
    QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(caja, texto);
}
}  // namespace

// Two copies of the program on one data file, a group saved and on show in this one: the other
// copy stores a change (through a handle of its own), then this one's user changes a datum or
// none and clicks "Guardar". Only what each user changed is written: another group, another datum
// of the head or the group's parcels, changed by the other, are kept and shown; the description
// changed by both refuses the save with the engine's words, keeps what was typed on show, and a
// second "Guardar" stores it; a group the other deleted is refused, also the second time, and
// never made again. After each save the window shows the group as stored, so that the next save,
// with another change of the other's in between, writes nothing back over it.
TEST_F(VentanaParcelaMedia, CadaUsuarioGuardaSoloLoQueCambioEnElGrupo)
{
    Prepara(kOlivo);
    if (IsSkipped()) return;
    bd.Ejecutar("INSERT INTO B_MEDIAS2 (CODMEDIA, DESCMEDIA, CODPROVINCIA, ANIO) VALUES ('G09', 'OTRA', '23', 2024)");
    const int todas = int(parcelas.size());
    const auto desmarcaUna = [](frmParcMed& w) { w.lstParcelas->item(0)->setCheckState(Qt::Unchecked); };
    const auto tecleaMia = [](frmParcMed& w) { Teclea(w.txtIdentificacion2, "MIA"); };
    const struct {
        const char* nombre;
        const char* otro;        // what the other copy stores ({c}: the group on show; ';' between statements)
        std::function<void(frmParcMed&)> cambia;   // this user's change before "Guardar"; none: nothing
        const char* aviso;       // the engine's words in the message; empty: saved without one
        const char* muestra;     // the description shown after that "Guardar"
        const char* cabecera;    // DESCMEDIA|MINPARCELAS stored at the end; null: no group
        int miembros;            // parcels of the group stored at the end
    } casos[] = {
        {"otro grupo", "UPDATE B_MEDIAS2 SET DESCMEDIA = 'OTRA MAS' WHERE CODMEDIA = 'G09'", {}, "", "MEDIA {c}",
         "MEDIA {c}|3", todas},
        {"otro dato", "UPDATE B_MEDIAS2 SET DESCMEDIA = 'DE OTRO' WHERE CODMEDIA = '{c}'", desmarcaUna, "", "DE OTRO",
         "DE OTRO|3", todas - 1},
        {"sus parcelas", "DELETE FROM X_MEDIAS2 WHERE CODMEDIA = '{c}' AND CODIGOPT = '{p}'", {}, "", "MEDIA {c}",
         "MEDIA {c}|3", todas - 1},
        {"el mismo dato", "UPDATE B_MEDIAS2 SET DESCMEDIA = 'DE OTRO' WHERE CODMEDIA = '{c}'", tecleaMia,
         "usted y otro usuario están intentando cambiar los mismos datos", "MIA", "MIA|3", todas},
        {"borrado", "DELETE FROM B_MEDIAS2 WHERE CODMEDIA = '{c}';DELETE FROM X_MEDIAS2 WHERE CODMEDIA = '{c}'", {},
         "El registro se ha eliminado.", "MEDIA {c}", nullptr, 0},
        {"un usuario solo", "", {}, "", "MEDIA {c}", "MEDIA {c}|3", todas},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString codigo = QString("G%1").arg(++n);
        auto conCodigo = [&](const char* t) {
            return QString::fromUtf8(t).replace("{c}", codigo).replace("{p}", "23-" + QString(parcelas[0]).replace('|', '-'));
        };
        const QString cabecera = "SELECT DESCMEDIA, MINPARCELAS FROM B_MEDIAS2 WHERE CODMEDIA = '" + codigo + "'";
        const QString miembros = "SELECT COUNT(*) FROM X_MEDIAS2 WHERE CODMEDIA = '" + codigo + "'";
        const QString aviso = QString::fromUtf8(c.aviso);
        const QString minimo = "UPDATE B_MEDIAS2 SET MINPARCELAS = '3' WHERE CODMEDIA = '" + codigo + "'";
        Ejecuta(codigo, [&](frmParcMed& w) {
            guion.MsgBox("Configuración parcela media guardada");
            w.Boton("Guardar")->trigger();
            ASSERT_EQ(guion.PasosPendientes(), 0);
            for (const QString& sql : conCodigo(c.otro).split(';', Qt::SkipEmptyParts)) bd.Ejecutar(sql);
            if (c.cambia) c.cambia(w);
            guion.MsgBox(aviso.isEmpty() ? "Configuración parcela media guardada"
                                         : "No se ha podido guardar la configuración de la parcela media");
            w.Boton("Guardar")->trigger();
            EXPECT_EQ(guion.PasosPendientes(), 0);
            ASSERT_FALSE(guion.Mostrados().isEmpty());
            EXPECT_TRUE(guion.Mostrados().back().texto.contains(aviso)) << guion.Mostrados().back().texto.toStdString();
            EXPECT_EQ(w.txtIdentificacion2->text(), conCodigo(c.muestra));
            int marcadas = 0;
            for (int i = 0; i < w.lstParcelas->count(); ++i) marcadas += w.lstParcelas->item(i)->checkState() == Qt::Checked;
            EXPECT_EQ(marcadas, c.cabecera ? c.miembros : todas);
            // the other copy changes the minimum, then this user saves once more (told, after a refusal)
            if (c.cabecera) bd.Ejecutar(minimo);
            guion.MsgBox(c.cabecera ? "Configuración parcela media guardada"
                                    : "No se ha podido guardar la configuración de la parcela media");
            w.Boton("Guardar")->trigger();
            EXPECT_EQ(guion.PasosPendientes(), 0);
            EXPECT_EQ(w.txtMinParcelas2->text(), c.cabecera ? "3" : "");
            if (!c.cabecera) guion.MsgBox("¿Guardar configuración de la parcela media actual?", ui::vbNo);
        });
        SinErrores();
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_EQ(Filas(bd, cabecera), c.cabecera ? QStringList{conCodigo(c.cabecera)} : QStringList());
        EXPECT_EQ(Filas(bd, miembros), QStringList{QString::number(c.miembros)});
    }
    EXPECT_EQ(Filas(bd, "SELECT DESCMEDIA FROM B_MEDIAS2 WHERE CODMEDIA = 'G09'"), QStringList{"OTRA MAS"});
}

// The ticks of the list after "Guardar" are the group as stored: a parcel the other copy ticked
// and saved in the group since the list was filled shows ticked beside this user's own tick.
TEST_F(VentanaParcelaMedia, TrasGuardarLaListaMuestraLasMarcasGuardadas)
{
    Prepara(kOlivo);
    if (IsSkipped()) return;
    ASSERT_GE(parcelas.size(), 2);
    const int todas = int(parcelas.size());
    // the list's line of a parcel ("TERM|PARC"), its tick switched by a click on it and Space
    auto linea = [&](frmParcMed& w, const QString& parcela) -> QListWidgetItem* {
        const QString codigo = parcela.section('|', 1);
        for (int i = 0; i < w.lstParcelas->count(); ++i)
            if (w.lstParcelas->item(i)->text().contains(" " + codigo + " ")) return w.lstParcelas->item(i);
        ADD_FAILURE() << "sin línea " << codigo.toStdString();
        return nullptr;
    };
    auto pulsa = [&](frmParcMed& w, const QString& parcela) {
        QListWidgetItem* it = linea(w, parcela);
        if (!it) return;
        w.lstParcelas->scrollToItem(it);
        QTest::mouseClick(w.lstParcelas->viewport(), Qt::LeftButton, {}, w.lstParcelas->visualItemRect(it).center());
        QTest::keyClick(w.lstParcelas, Qt::Key_Space);
    };
    const QString suya = "23-" + QString(parcelas[1]).replace('|', '-');
    Ejecuta("GM", [&](frmParcMed& w) {
        pulsa(w, parcelas[0]);
        pulsa(w, parcelas[1]);
        ASSERT_EQ(linea(w, parcelas[0])->checkState(), Qt::Unchecked);
        ASSERT_EQ(linea(w, parcelas[1])->checkState(), Qt::Unchecked);
        guion.MsgBox("Configuración parcela media guardada");
        w.Boton("Guardar")->trigger();
        ASSERT_EQ(guion.PasosPendientes(), 0);
        ASSERT_EQ(Filas(bd, "SELECT COUNT(*) FROM X_MEDIAS2 WHERE CODMEDIA = 'GM'"), QStringList{QString::number(todas - 2)});
        // the other copy ticks the second parcel and saves the group with it
        bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = True WHERE CODIGOPT = '" + suya + "' AND ANIO = " + QString::number(kAnio));
        bd.Ejecutar("INSERT INTO X_MEDIAS2 (CODMEDIA, CODIGOPT, ANIO) VALUES ('GM', '" + suya + "', " + QString::number(kAnio) + ")");
        // this user ticks the first one again and saves
        pulsa(w, parcelas[0]);
        guion.MsgBox("Configuración parcela media guardada");
        w.Boton("Guardar")->trigger();
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_EQ(Filas(bd, "SELECT COUNT(*) FROM X_MEDIAS2 WHERE CODMEDIA = 'GM'"), QStringList{QString::number(todas)});
        EXPECT_EQ(linea(w, parcelas[0])->checkState(), Qt::Checked);
        EXPECT_EQ(linea(w, parcelas[1])->checkState(), Qt::Checked) << "la marca del otro";
        int marcadas = 0;
        for (int i = 0; i < w.lstParcelas->count(); ++i) marcadas += w.lstParcelas->item(i)->checkState() == Qt::Checked;
        EXPECT_EQ(marcadas, todas);
    });
    SinErrores();
    EXPECT_EQ(guion.PasosPendientes(), 0);
}

// "Eliminar" on a saved group another copy changed or deleted since it came on show: the question
// quotes the description stored now, and the delete is refused with the engine's words (the
// changed group stays, shown as stored). Unchanged, the group goes with its parcels.
TEST_F(VentanaParcelaMedia, EliminarCompruebaLoQueOtroUsuarioGuardo)
{
    Prepara(kOlivo);
    if (IsSkipped()) return;
    const struct {
        const char* nombre;
        const char* otro;       // what the other copy stores ({c}: the group on show)
        const char* pregunta;   // the description the question quotes
        const char* aviso;      // the engine's words; empty: deleted
        bool queda;             // the group stays stored, and on show
    } casos[] = {
        {"su descripción", "UPDATE B_MEDIAS2 SET DESCMEDIA = 'DE OTRO' WHERE CODMEDIA = '{c}'", "DE OTRO",
         "usted y otro usuario están intentando cambiar los mismos datos", true},
        {"sus parcelas", "DELETE FROM X_MEDIAS2 WHERE CODMEDIA = '{c}' AND CODIGOPT = '{p}'", "MEDIA {c}",
         "usted y otro usuario están intentando cambiar los mismos datos", true},
        {"borrado", "DELETE FROM B_MEDIAS2 WHERE CODMEDIA = '{c}'", "MEDIA {c}", "El registro se ha eliminado.", false},
        {"sin cambios", "", "MEDIA {c}", "", false},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString codigo = QString("E%1").arg(++n);
        auto conCodigo = [&](const char* t) {
            return QString::fromUtf8(t).replace("{c}", codigo).replace("{p}", "23-" + QString(parcelas[0]).replace('|', '-'));
        };
        const QString cabecera = "SELECT DESCMEDIA FROM B_MEDIAS2 WHERE CODMEDIA = '" + codigo + "'";
        Ejecuta(codigo, [&](frmParcMed& w) {
            guion.MsgBox("Configuración parcela media guardada");
            w.Boton("Guardar")->trigger();
            ASSERT_EQ(guion.PasosPendientes(), 0);
            if (*c.otro) bd.Ejecutar(conCodigo(c.otro));
            const QStringList antes = Filas(bd, cabecera);
            guion.MsgBox("¿Eliminar configuración de la parcela media: \r" + conCodigo(c.pregunta) + " - " + codigo +
                             "?",
                         ui::vbYes);
            if (*c.aviso) guion.MsgBox("No se ha podido eliminar la configuración");
            w.Boton("Eliminar")->trigger();
            EXPECT_EQ(guion.PasosPendientes(), 0);
            ASSERT_FALSE(guion.Mostrados().isEmpty());
            EXPECT_TRUE(guion.Mostrados().back().texto.contains(QString::fromUtf8(c.aviso)))
                << guion.Mostrados().back().texto.toStdString();
            EXPECT_EQ(Filas(bd, cabecera), c.queda ? antes : QStringList());
            EXPECT_EQ(w.lblNCodigo->text(), c.queda ? codigo : "");
            if (c.queda) {
                EXPECT_EQ(w.txtIdentificacion2->text(), antes.value(0));
                guion.MsgBox("¿Guardar configuración de la parcela media actual?", ui::vbNo);
            }
        });
        SinErrores();
        EXPECT_EQ(guion.PasosPendientes(), 0);
    }
}

// A group's save under each failure a save meets for real (another program's write on the file,
// a full disk, the file replaced by a copy): the user is told the cause, the window keeps the
// description typed, and the file holds no part of the group. Mended, "Guardar" stores the group
// whole (a replaced file is never written again).
TEST_F(VentanaParcelaMedia, UnGrupoQueNoSeGuardaNoQuedaAMedias)
{
    const QString grupo = "SELECT (SELECT COUNT(*) FROM B_MEDIAS2 WHERE CODMEDIA = 'F1') || '/' || "
                          "(SELECT COUNT(*) FROM X_MEDIAS2 WHERE CODMEDIA = 'F1')";
    for (const FalloEscritura& fallo : kFallosEscritura) {
        SCOPED_TRACE(fallo.nombre);
        if (frmMain::Instancia()) delete frmMain::Instancia();
        bd.Cerrar();
        NuevoEntorno();
        ejemplo = kOlivo;
        ruta = CopiaEjemplo(kOlivo.cultivo);
        ASSERT_FALSE(ruta.isEmpty());
        std::optional<DiscoPequenio> disco;
        if (fallo.enDisco && !CopiaADiscoPequenio(disco, entorno->Ruta("disco"), kOlivo.cultivo, ruta, fallo.nombre))
            continue;
        f = Abre(kOlivo.numCultivo);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->BDDatos.Ruta(), ruta);
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        parcelas = Filas(bd, "SELECT CODTERMINO, CODPARCELA FROM D_PARCELAS WHERE CODPROVINCIA = '23' AND ANIO = " +
                                 QString::number(kAnio));
        const bool arreglable = fallo.reintento || fallo.enDisco;
        Ejecuta("F1", [&](frmParcMed& w) {
            Teclea(w.txtIdentificacion2, "NUEVA");
            {
                const FalloProvocado provocado(fallo, ruta, f->BDDatos, disco ? &*disco : nullptr);
                guion.MsgBox("No se ha podido guardar la configuración de la parcela media");
                w.Boton("Guardar")->trigger();
                EXPECT_EQ(guion.PasosPendientes(), 0);
                ASSERT_FALSE(guion.Mostrados().isEmpty());
                EXPECT_TRUE(guion.Mostrados().back().texto.contains(QString::fromUtf8(fallo.causa)))
                    << guion.Mostrados().back().texto.toStdString();
                EXPECT_EQ(w.txtIdentificacion2->text(), "NUEVA");
            }
            BDatos otra;   // the file as anyone opening it now finds it
            EXPECT_EQ(AbreComoOtroPrograma(otra, ruta), 1);
            EXPECT_EQ(Filas(otra, grupo), QStringList{"0/0"});
            otra.Cerrar();
            if (!arreglable) {
                guion.MsgBox("¿Guardar configuración de la parcela media actual?", ui::vbNo);
                return;
            }
            guion.MsgBox("Configuración parcela media guardada");
            w.Boton("Guardar")->trigger();
            EXPECT_EQ(guion.PasosPendientes(), 0);
        });
        SinErrores();
        EXPECT_EQ(guion.PasosPendientes(), 0);
        if (arreglable) {
            EXPECT_EQ(Filas(bd, grupo), QStringList{"1/" + QString::number(parcelas.size())});
            EXPECT_EQ(Filas(bd, "SELECT DESCMEDIA FROM B_MEDIAS2 WHERE CODMEDIA = 'F1'"), QStringList{"NUEVA"});
        }
        delete frmMain::Instancia();
        f = nullptr;
        bd.Cerrar();
    }
}

// A group whose save the file refuses when it is left (another program's write, a full disk, the
// file replaced by a copy): after "Sí" to saving and the refusal, the user is asked whether to
// leave without saving. "No" keeps the window with what was typed, whichever way it was left
// ("Salir", Esc, the close box, "Nueva", "Abrir"); "Sí" closes the window, or leaves the group for
// the configuration panel, and the file holds no part of the group.
TEST_F(VentanaParcelaMedia, UnGrupoQueNoSeGuardaAlSalirSeDejaTrasPreguntar)
{
    const QString grupo = "SELECT (SELECT COUNT(*) FROM B_MEDIAS2 WHERE CODMEDIA = 'F1') || '/' || "
                          "(SELECT COUNT(*) FROM X_MEDIAS2 WHERE CODMEDIA = 'F1')";
    struct Salida {
        const char* nombre;
        std::function<void(frmParcMed&)> sale;
        bool cierra;   // leaving closes the window; otherwise the configuration panel shows
    };
    const Salida salidas[] = {
        {"Salir", [](frmParcMed& w) { w.Boton("Salir")->trigger(); }, true},
        {"Esc", [](frmParcMed& w) { QTest::keyClick(&w, Qt::Key_Escape); }, true},
        {"cuadro de cierre", [](frmParcMed& w) { w.close(); }, true},
        {"Nueva", [](frmParcMed& w) { w.Boton("Nueva")->trigger(); }, false},
        {"Abrir", [](frmParcMed& w) { w.Boton("Abrir")->trigger(); }, false},
    };
    for (const FalloEscritura& fallo : kFallosEscritura) {
        for (const Salida& salida : salidas) {
            SCOPED_TRACE(std::string(fallo.nombre) + ", " + salida.nombre);
            if (frmMain::Instancia()) delete frmMain::Instancia();
            bd.Cerrar();
            NuevoEntorno();
            ejemplo = kOlivo;
            ruta = CopiaEjemplo(kOlivo.cultivo);
            ASSERT_FALSE(ruta.isEmpty());
            std::optional<DiscoPequenio> disco;
            if (fallo.enDisco && !CopiaADiscoPequenio(disco, entorno->Ruta("disco"), kOlivo.cultivo, ruta, fallo.nombre)) {
                break;
            }
            f = Abre(kOlivo.numCultivo);
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(f->BDDatos.Ruta(), ruta);
            ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
            parcelas = Filas(bd, "SELECT CODTERMINO, CODPARCELA FROM D_PARCELAS WHERE CODPROVINCIA = '23' AND ANIO = " +
                                     QString::number(kAnio));
            Ejecuta("F1", [&](frmParcMed& w) {
                w.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
                Teclea(w.txtIdentificacion2, "NUEVA");
                const FalloProvocado provocado(fallo, ruta, f->BDDatos, disco ? &*disco : nullptr);
                auto intento = [&](const Salida& s, int respuesta) {
                    guion.MsgBox("¿Guardar configuración de la parcela media actual?", ui::vbYes);
                    guion.MsgBox("No se ha podido guardar la configuración de la parcela media");
                    guion.MsgBox("No se ha guardado la configuración de la parcela media.\r\r" +
                                     QString(s.cierra ? "¿Cerrar la ventana sin guardar?" : "¿Dejarla sin guardar?"),
                                 respuesta);
                };
                for (const Salida& otra : salidas) {
                    SCOPED_TRACE(std::string("No a ") + otra.nombre);
                    intento(otra, ui::vbNo);
                    otra.sale(w);
                    EXPECT_EQ(guion.PasosPendientes(), 0);
                    EXPECT_TRUE(w.isVisible());
                    EXPECT_FALSE(w.fraFondo->isVisibleTo(&w));
                    EXPECT_EQ(w.lblNCodigo->text(), "F1");
                    EXPECT_EQ(w.txtIdentificacion2->text(), "NUEVA");
                }
                if (salida.cierra) {
                    intento(salida, ui::vbYes);
                    salida.sale(w);
                    EXPECT_EQ(guion.PasosPendientes(), 0);
                    EXPECT_FALSE(w.isVisible());
                } else {
                    // the panel clears every mark, a write the failure may refuse as well (told)
                    ui::GuionUI paso;
                    paso.MsgBox("¿Guardar configuración de la parcela media actual?", ui::vbYes)
                        .MsgBox("No se ha podido guardar la configuración de la parcela media")
                        .MsgBox("No se ha guardado la configuración de la parcela media.\r\r¿Dejarla sin guardar?",
                                ui::vbYes)
                        .AceptaMensajes();
                    salida.sale(w);
                    EXPECT_EQ(paso.PasosPendientes(), 0);
                    EXPECT_TRUE(paso.Errores().isEmpty()) << paso.Errores().join("\n").toStdString();
                    EXPECT_TRUE(w.isVisible());
                    EXPECT_TRUE(w.fraFondo->isVisibleTo(&w));   // the configuration panel, no group on show
                    EXPECT_EQ(w.lblNCodigo->text(), "");
                    w.cmdCancelar->click();
                }
            });
            SinErrores();
            EXPECT_EQ(guion.PasosPendientes(), 0);
            delete frmMain::Instancia();
            f = nullptr;
            bd.Cerrar();
            BDatos otra;   // the file as anyone opening it now finds it
            ASSERT_EQ(AbreComoOtroPrograma(otra, ruta), 1);
            EXPECT_EQ(Filas(otra, grupo), QStringList{"0/0"});
        }
    }
}
