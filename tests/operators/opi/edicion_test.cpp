// Edits made in the operators window on the shipped examples (the olive crop's operator
// 01/23-00334 of Jaén, and the wooded pasture's ATRIA group 01/21-00538 of Huelva), driven with
// the mouse and the keyboard on the shown windows: an operator, a group or a campaign accepted
// as it was shown writes nothing, wherever the main window stands; what the user corrects is
// stored as the dialog shows it and reaches the parcels in the form they keep it; the technical
// service copied to notebooks is the one the panel shows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <optional>

#include "FallosArchivo.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "notebook/mdlCuaderno.h"
#include "operators/frmNewOPI.h"
#include "operators/frmNewOPIanio.h"
#include "operators/frmNewOPIanio2.h"
#include "parcels/frmReemplaza.h"
#include "samplings/frmResDecaim.h"

using namespace mdlVariables;

namespace {

constexpr int kAnio = 2024;

QString Q(const QString& v) { return "'" + QString(v).replace("'", "''") + "'"; }

// A crop's example, the parcel the main window shows and the operator of its notebook.
struct Ejemplo {
    const char* cultivo;
    int numero;
    QString prov, term, parcela, ident;
    QString operador, provinciaOperador;
};
const Ejemplo kOlivo{"Olivo", 2, "23", "092", "015-00210-01", "Olivar del Camino", "01/23-00334", "Jaén"};
const Ejemplo kDehesa{"Dehesa", 14, "21", "007", "017-00009-01", "Cerca del Pozo", "01/21-00538", "Huelva"};

void Muestra(QWidget& w)
{
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

// A click of the mouse on a button the user sees.
void Pulsa(QAbstractButton* b)
{
    ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
    ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    if (auto* casilla = qobject_cast<QCheckBox*>(b)) {
        // on the box and its caption, where the check box takes a click
        QStyleOptionButton op;
        op.initFrom(casilla);
        op.text = casilla->text();
        const QRect r = casilla->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &op, casilla);
        QTest::mouseClick(casilla, Qt::LeftButton, {}, r.center());
        return;
    }
    QTest::mouseClick(b, Qt::LeftButton);
}

class Edicion : public PruebaVentanaPrincipal {
protected:
    // Opens the crop's example on its parcel, or on a copy of it in another province (with
    // that name) when 'otraProvincia' is given; 'prepara' changes the data first.
    void Abre(const Ejemplo& e, const QString& otraProvincia = {}, const std::function<void(BDatos&)>& prepara = {})
    {
        if (frmMain::Instancia()) delete frmMain::Instancia();
        bdPrueba.Cerrar();
        NuevoEntorno();
        ruta = CopiaEjemplo(e.cultivo);
        if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        QString prov = e.prov, term = e.term, ident = e.ident;
        {
            BDatos bd;
            ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
            if (!otraProvincia.isEmpty()) {
                prov = "41";
                term = "091";
                ident = otraProvincia;
                CopiaParcela(bd, e.prov + "-" + e.term + "-" + e.parcela, prov, term, ident);
            }
            if (prepara) prepara(bd);
            bd.Cerrar();
        }
        if (aDisco && !CopiaADiscoPequenio(disco, entorno->Ruta("disco"), e.cultivo, ruta, "disco lleno")) {
            ASSERT_FALSE(disco->Montado());
            GTEST_SKIP() << "sin disco pequeño";
        }
        f = PruebaVentanaPrincipal::Abre(e.numero);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(IrA(f, prov, term, kAnio, e.parcela, ident));
        Muestra(*f);
        ASSERT_EQ(bdPrueba.AbrirGrupo(ruta), 1);
    }
    void TearDown() override
    {
        bdPrueba.Cerrar();
        PruebaVentanaPrincipal::TearDown();
    }

    // The box's text replaced by what the user types.
    static void Teclea(QLineEdit* caja, const QString& texto)
    {
        QTest::mouseClick(caja, Qt::LeftButton);
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(caja, Qt::Key_Delete);
        QTest::keyClicks(caja, texto);
    }

    // A click on the first column of the list's row that has that text in the column.
    static QTreeWidgetItem* ClicEnFila(QTreeWidget* l, int columna, const QString& texto)
    {
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = l->topLevelItem(i);
            if (it->text(columna) != texto) continue;
            l->scrollToItem(it);
            const QPoint punto(l->columnViewportPosition(0) + l->columnWidth(0) / 2, l->visualItemRect(it).center().y());
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, punto);
            return it;
        }
        ADD_FAILURE() << "sin fila " << texto.toStdString();
        return nullptr;
    }

    // Every row of the parcel in the campaign, again under another province and municipality.
    static void CopiaParcela(BDatos& bd, const QString& codigoPT, const QString& prov, const QString& term,
                             const QString& ident)
    {
        Recordset origen = bd.AbreStatic("SELECT * FROM D_PARCELAS WHERE CODIGOPT = " + Q(codigoPT) +
                                         " AND ANIO = " + QString::number(kAnio));
        ASSERT_FALSE(origen.Eof());
        Recordset nuevas = bd.AbreDynamic("SELECT * FROM D_PARCELAS");
        nuevas.AddNew();
        for (int i = 0; i < origen.NumCampos(); ++i) nuevas[i] = origen[i].Value();
        nuevas["CODIGOPT"] = prov + "-" + term + codigoPT.mid(6);
        nuevas["CODPROVINCIA"] = prov;
        nuevas["CODTERMINO"] = term;
        nuevas["TERMCATAS"] = term;
        nuevas["DATO1"] = ident;
        nuevas.Update();
    }

    // Runs the operators window from the parcel sheet's button, shown; 'pasos' drives it and
    // "Salir" closes it.
    void VentanaOperadores(const std::function<void(frmNewOPIanio&)>& pasos)
    {
        guion.Ventana("frmNewOPIanio", [this, pasos](QDialog& d) {
            auto& w = static_cast<frmNewOPIanio&>(d);
            Muestra(w);
            pasos(w);
            if (w.isVisible()) Pulsa(w.cmdSalir);
            return d.result();
        });
        Pulsa(f->cmdGestOPI);
    }
    // The dialog of that class shown when it opens, 'pasos' run on it.
    template <class D>
    void Dialogo(const QString& clase, const std::function<void(D&)>& pasos)
    {
        guion.Ventana(clase, [pasos](QDialog& d) {
            Muestra(d);
            pasos(static_cast<D&>(d));
            return d.result();
        });
    }
    // The parcels "Composición ATRIA" lists for the group's campaign, all holdings.
    int ParcelasDeLaComposicion(frmNewOPIanio& w)
    {
        int n = -1;
        Dialogo<frmResDecaim>("frmResDecaim", [&](frmResDecaim& r) {
            n = r.lvwParcelas->topLevelItemCount();
            Pulsa(r.cmdSalir);
        });
        Pulsa(w.cmdDecaimiento);
        return n;
    }

    QStringList Datos()
    {
        QStringList r;
        for (const char* t : {"D_AGENDA", "D_OPIs", "D_CUADERNOS", "D_PARCELAS"})
            r << FilasOrdenadasDe(bdPrueba, QStringLiteral("SELECT * FROM ") + t);
        return r;
    }
    QStringList Filas(const QString& sql) { return FilasDe(bdPrueba, sql); }
    void SinErrores() { EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString(); }

    QString ruta;
    bool aDisco = false;   // the data file on a small disk of its own
    std::optional<DiscoPequenio> disco;
    frmMain* f = nullptr;
    BDatos bdPrueba;
    ui::GuionUI guion;
};

// ---------------------------------------------------------------- nothing changed

// An operator (an ATRIA group in the wooded pasture) and its campaign accepted as the dialogs
// show them write nothing, with the main window on a parcel of another province (Sevilla): the
// operator dialog shows the operator's own province, so that its code stays; the group's
// parcels keep its name, and "Composición ATRIA" still lists them.
TEST_F(Edicion, AceptarSinCambiosNoEscribeNada)
{
    for (const Ejemplo* e : {&kOlivo, &kDehesa}) {
        SCOPED_TRACE(e->cultivo);
        Abre(*e, "Dehesa Baja");
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_EQ(f->NomProvincia, "Sevilla");
        const QStringList antes = Datos();
        VentanaOperadores([&](frmNewOPIanio& w) {
            ASSERT_EQ(w.cmbOPI->currentText().left(11), e->operador);
            const int composicion = e->numero == kDehesa.numero ? ParcelasDeLaComposicion(w) : 0;
            Dialogo<frmNewOPI>("frmNewOPI", [&](frmNewOPI& o) {
                EXPECT_EQ(o.cmbProvincias->currentText(), e->provinciaOperador);
                Pulsa(o.cmdAceptar);
            });
            Pulsa(w.cmdNewOPI[2]);
            EXPECT_EQ(w.cmbOPI->currentText().left(11), e->operador);
            Dialogo<frmNewOPIanio2>("frmNewOPIanio2", [&](frmNewOPIanio2& c) { Pulsa(c.cmdAceptar); });
            Pulsa(w.cmdEditCampania);
            if (e->numero == kDehesa.numero) {
                EXPECT_EQ(ParcelasDeLaComposicion(w), composicion);
            }
        });
        EXPECT_EQ(Datos(), antes);
        SinErrores();
    }
}

// ---------------------------------------------------------------- what the user corrects

// A group's corrected tax number gives it a new code everywhere and the card keeps the number
// shown; a new name reaches the card and the group's parcels, which keep the group's name in
// their ATRIA datum whatever changed. "Composición ATRIA" lists the group's two parcels after
// either edit.
TEST_F(Edicion, UnCIFOUnNombreCorregidoLlegaALaFichaYALasParcelas)
{
    struct Caso {
        const char* nombre;
        QString cif, denominacion;   // typed; empty: left as shown
        QString codigo, dato1, dato4;
    } casos[] = {
        {"CIF", "27049995", {}, "01/21-49995", "ATRIA Sierra de Aracena", "27049995Q"},
        {"nombre", {}, "ATRIA Sierra Norte", "01/21-00538", "ATRIA Sierra Norte", "27049994Q"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Abre(kDehesa);
        if (HasFatalFailure() || IsSkipped()) return;
        int composicion = -1;
        VentanaOperadores([&](frmNewOPIanio& w) {
            Dialogo<frmNewOPI>("frmNewOPI", [&](frmNewOPI& o) {
                EXPECT_EQ(o.txtCIFNIF->text() + o.txtLetra->text(), "27049994Q");
                if (!c.cif.isEmpty()) Teclea(o.txtCIFNIF, c.cif);
                if (!c.denominacion.isEmpty()) Teclea(o.txtNombre, c.denominacion);
                Pulsa(o.cmdAceptar);
            });
            Pulsa(w.cmdNewOPI[2]);
            composicion = ParcelasDeLaComposicion(w);
        });
        EXPECT_EQ(Filas("SELECT CODIGO, DATO1, DATO4 FROM D_AGENDA WHERE TIPODATO = 22"),
                  QStringList{c.codigo + "|" + c.dato1 + "|" + c.dato4});
        EXPECT_EQ(Filas("SELECT CODOPI FROM D_OPIs"), QStringList{c.codigo});
        EXPECT_EQ(Filas("SELECT " + gDatoGrupoATRIA + ", DATO" + QString::number(gNumDatoCuaderno) +
                        " FROM D_PARCELAS WHERE ANIO = 2024 ORDER BY CODIGOPT"),
                  QStringList({c.dato1 + "|" + c.codigo + "-24-0001", c.dato1 + "|" + c.codigo + "-24-0001"}));
        EXPECT_EQ(composicion, 2);
        SinErrores();
    }
}

// An older notebook code of the group's campaign, replaced by the group's when the window
// offers it: the notebook's parcel takes the new code and keeps the group's name in its ATRIA
// datum, so "Composición ATRIA" still lists it.
TEST_F(Edicion, UnCodigoAntiguoReemplazadoDejaElNombreDelGrupoEnLaParcela)
{
    const QString antiguo = "21-24-API001-0005-EC", pt = "21-025-010-00051-02";
    Abre(kDehesa, {}, [&](BDatos& bd) {
        bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO3, DATO5) VALUES (" + Q(antiguo) +
                    ", 2024, 'Los Alcornocales', 'Ana Ruiz')");
        bd.Ejecutar("UPDATE D_PARCELAS SET DATO14 = " + Q(antiguo) + " WHERE CODIGOPT = " + Q(pt));
    });
    if (HasFatalFailure() || IsSkipped()) return;
    guion.MsgBox("con el antiguo código: ¿Actualizar al nuevo código?", ui::vbYes);
    Dialogo<frmReemplaza>("frmReemplaza", [&](frmReemplaza& r) {
        EXPECT_EQ(r.cmbOPI->currentText().left(11), kDehesa.operador);
        guion.MsgBox("Terminado");
        Pulsa(r.cmdReemplazar);
    });
    int composicion = -1;
    VentanaOperadores([&](frmNewOPIanio& w) { composicion = ParcelasDeLaComposicion(w); });
    EXPECT_EQ(Filas("SELECT " + gDatoGrupoATRIA + ", DATO" + QString::number(gNumDatoCuaderno) +
                    " FROM D_PARCELAS WHERE CODIGOPT = " + Q(pt) + " AND ANIO = 2024"),
              QStringList{"ATRIA Sierra de Aracena|" + kDehesa.operador + "-24-0005"});
    EXPECT_EQ(composicion, 2);
    SinErrores();
}

// ---------------------------------------------------------------- the notebook tools

// "Aplicar a ..." copies the technical service the panel shows, that of the notebook chosen
// when it opened: also on a second run, after the list below was read again, and the notebook
// below stays the one whose service is copied.
TEST_F(Edicion, AplicarAEscribeElServicioQueMuestraElPanel)
{
    const QString ope = kOlivo.operador;
    const QString origen = ope + "-24-0002", otro = ope + "-24-0003", propio = ope + "-24-0001";
    Abre(kOlivo, {}, [&](BDatos& bd) {
        ASSERT_EQ(mdlCuaderno::CreaCuaderno(bd, origen, kAnio, "El Cerro", false), 1);
        ASSERT_EQ(mdlCuaderno::CreaCuaderno(bd, otro, kAnio, "La Umbría", false), 1);
        bd.Ejecutar("UPDATE D_CUADERNOS SET DATO5 = 'SERVICIO TÉCNICO EXTERNO', DATO6 = 'Agro Norte S.L.', "
                    "DATO7 = 'Pedro Ruiz' WHERE CODIGO = " + Q(origen));
        bd.Ejecutar("UPDATE D_CUADERNOS SET DATO5 = 'Otro', DATO6 = 'Otra S.L.', DATO7 = 'Otro técnico' "
                    "WHERE CODIGO = " + Q(otro));
    });
    if (HasFatalFailure() || IsSkipped()) return;
    const QString servicio = "SERVICIO TÉCNICO EXTERNO|Agro Norte S.L.|Pedro Ruiz";
    VentanaOperadores([&](frmNewOPIanio& w) {
        ClicEnFila(w.lvwCExplot, 0, origen);
        ASSERT_EQ(w.fraCE->title(), "C. Explotación: " + origen);
        Pulsa(w.cmdCopiaServTec);
        ASSERT_TRUE(w.fraNewMultiCE->isVisible());
        const QStringList panel{w.lblAplSThlp[0]->text(), w.lblAplSThlp[1]->text(), w.lblAplSThlp[2]->text()};
        EXPECT_EQ(panel, QStringList({"Tipo Serv. Técnico: SERVICIO TÉCNICO EXTERNO", "Empresa: Agro Norte S.L.",
                                      "Técnico: Pedro Ruiz"}));
        for (const QString& marcado : {otro, propio}) {
            Pulsa(w.cmdSelParc[0]);
            ClicEnFila(w.lvwAdCE, 2, marcado);
            QTest::keyClick(w.lvwAdCE, Qt::Key_Space);
            guion.MsgBox("Terminado");
            Pulsa(w.cmdActSTR);
            EXPECT_EQ(QStringList({w.lblAplSThlp[0]->text(), w.lblAplSThlp[1]->text(), w.lblAplSThlp[2]->text()}),
                      panel);
            EXPECT_EQ(w.fraCE->title(), "C. Explotación: " + origen);
        }
        Pulsa(w.cmdCancelActCE);
    });
    EXPECT_EQ(Filas("SELECT CODIGO, DATO5, DATO6, DATO7 FROM D_CUADERNOS ORDER BY CODIGO"),
              QStringList({propio + "|" + servicio, origen + "|" + servicio, otro + "|" + servicio}));
    SinErrores();
}

// ---------------------------------------------------------------- a campaign edited

// A campaign whose certification body's agenda card was deleted shows no body; ticking only
// "es un API" stores the flag and keeps the body, and the offer to apply them to the notebooks
// names that body.
TEST_F(Edicion, UnaCampaniaSinSuEntidadEnLaListaLaConserva)
{
    const QString entidad = "Certificación Agroalimentaria Andaluza";
    Abre(kOlivo, {}, [&](BDatos& bd) {
        bd.Ejecutar("DELETE FROM D_AGENDA WHERE TIPODATO = 6 AND CODIGO = " + Q(entidad));
    });
    if (HasFatalFailure() || IsSkipped()) return;
    VentanaOperadores([&](frmNewOPIanio& w) {
        ASSERT_EQ(w.txtEcc->text(), entidad);
        Dialogo<frmNewOPIanio2>("frmNewOPIanio2", [&](frmNewOPIanio2& c) {
            EXPECT_EQ(c.cmbEcc->currentIndex(), -1);
            EXPECT_FALSE(c.chkEsAPI->isChecked());
            Pulsa(c.chkEsAPI);
            EXPECT_TRUE(c.chkEsAPI->isChecked());
            Pulsa(c.cmdAceptar);
        });
        guion.MsgBox("¿Aplicar valores: \rEmpresa Control = " + entidad + "\rEs un API: = Si", ui::vbNo);
        Pulsa(w.cmdEditCampania);
        EXPECT_EQ(w.txtEcc->text(), entidad);
    });
    EXPECT_EQ(Filas("SELECT EMPRCERT, CODAPI FROM D_OPIs"), QStringList{entidad + "|Si"});
    SinErrores();
}


// Two copies of the program on one data file, the operator's campaign open for editing in this
// one: the other copy (a handle of its own) changes or deletes the campaign before this user
// changes it and accepts. A change to another datum is kept beside this one's; a change to the
// same datum, or the campaign deleted, refuses the save with the engine's words, the dialog
// stays open with what was chosen, and nothing is written over or made again. One user alone
// accepting it twice in a row is never refused.
TEST_F(Edicion, LaCampaniaQueOtroCambioOBorroNoSePisaNiSeRehace)
{
    const QString entidad = "Certificación Agroalimentaria Andaluza";
    auto api = [](frmNewOPIanio2& d) { Pulsa(d.chkEsAPI); };
    auto sinEntidad = [](frmNewOPIanio2& d) {
        d.cmbEcc->setCurrentIndex(0);   // "no body"
    };
    struct Caso {
        const char* nombre;
        const char* otro;    // SQL of the other copy on D_OPIs; empty: none
        std::function<void(frmNewOPIanio2&)> cambio;
        const char* aviso;   // the engine's words; empty: stored without a message
        QStringList filas;   // EMPRCERT|CODAPI afterwards
    };
    const Caso casos[] = {
        {"un usuario solo", "", api, "", {"{e}|Si"}},
        {"otro dato", "UPDATE D_OPIs SET EMPRCERT = 'Entidad de B'", api, "", {"Entidad de B|Si"}},
        {"el mismo dato", "UPDATE D_OPIs SET EMPRCERT = 'Entidad de B'", sinEntidad,
         "usted y otro usuario están intentando cambiar los mismos datos", {"Entidad de B|{a}"}},
        {"borrada", "DELETE FROM D_OPIs", api, "El registro se ha eliminado.", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Abre(kOlivo);
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_EQ(Filas("SELECT EMPRCERT FROM D_OPIs"), QStringList{entidad});
        const QString apiAntes = Filas("SELECT CODAPI FROM D_OPIs").value(0);
        ASSERT_NE(apiAntes, "Si");
        const QString aviso = QString::fromUtf8(c.aviso);
        const int veces = QString(c.nombre) == "un usuario solo" ? 2 : 1;
        VentanaOperadores([&](frmNewOPIanio& w) {
            for (int vez = 1; vez <= veces; ++vez) {
                Dialogo<frmNewOPIanio2>("frmNewOPIanio2", [&](frmNewOPIanio2& d) {
                    if (*c.otro) bdPrueba.Ejecutar(c.otro);
                    if (vez == 1) c.cambio(d);
                    if (!aviso.isEmpty()) guion.MsgBox("No se ha guardado la campaña.");
                    Pulsa(d.cmdAceptar);
                    EXPECT_EQ(guion.PasosPendientes(), 0);
                    if (aviso.isEmpty()) return;
                    ASSERT_FALSE(guion.Mostrados().isEmpty());
                    EXPECT_TRUE(guion.Mostrados().back().texto.contains(aviso))
                        << guion.Mostrados().back().texto.toStdString();
                    EXPECT_TRUE(d.isVisible());   // the dialog stays, with what was chosen
                    Pulsa(d.cmdCancelar);
                });
                guion.AceptaMensajes(ui::vbNo);   // the offer to apply the data to the notebooks
                Pulsa(w.cmdEditCampania);
            }
        });
        SinErrores();
        if (aviso.isEmpty()) {
            for (const auto& m : guion.Mostrados())
                EXPECT_FALSE(m.texto.contains("No se ha guardado")) << m.texto.toStdString();
        }
        QStringList esperadas = c.filas;
        for (QString& e : esperadas) e.replace("{e}", entidad).replace("{a}", apiAntes);
        EXPECT_EQ(Filas("SELECT EMPRCERT, CODAPI FROM D_OPIs"), esperadas);
    }
}

// Two copies on one data file, item after item: what the campaign dialog compares its save with
// is what it shows. The other copy changes the body while this one ticks "es un API": both kept,
// and the offer to apply them names the body as stored. Opened again, the other copy gives the
// flag back and changes the body; this user clears the body: refused with the engine's words,
// the dialog stays with "(Sin dato)" chosen and shows the flag as stored now; a second "Aceptar"
// stores the empty body and leaves the other's flag.
TEST_F(Edicion, LaCampaniaTrasGuardarYTrasUnRechazoMuestraLoGuardado)
{
    const QString entidad = "Certificación Agroalimentaria Andaluza", deB = "Entidad de B";
    Abre(kOlivo, {}, [&](BDatos& bd) {
        bd.Ejecutar("INSERT INTO D_AGENDA (CODIGO, TIPODATO) VALUES (" + Q(deB) + ", 6)");
        bd.Ejecutar("UPDATE D_OPIs SET CODAPI = 'No'");
    });
    if (HasFatalFailure() || IsSkipped()) return;
    VentanaOperadores([&](frmNewOPIanio& w) {
        Dialogo<frmNewOPIanio2>("frmNewOPIanio2", [&](frmNewOPIanio2& d) {
            ASSERT_EQ(d.cmbEcc->currentText(), entidad);
            bdPrueba.Ejecutar("UPDATE D_OPIs SET EMPRCERT = " + Q(deB));
            Pulsa(d.chkEsAPI);
            Pulsa(d.cmdAceptar);
            EXPECT_FALSE(d.isVisible());
        });
        guion.MsgBox("¿Aplicar valores: \rEmpresa Control = " + deB + "\rEs un API: = Si", ui::vbNo);
        Pulsa(w.cmdEditCampania);
        EXPECT_EQ(Filas("SELECT EMPRCERT, CODAPI FROM D_OPIs"), QStringList{deB + "|Si"});

        Dialogo<frmNewOPIanio2>("frmNewOPIanio2", [&](frmNewOPIanio2& d) {
            EXPECT_EQ(d.cmbEcc->currentText(), deB);
            EXPECT_TRUE(d.chkEsAPI->isChecked());
            bdPrueba.Ejecutar("UPDATE D_OPIs SET EMPRCERT = " + Q(entidad) + ", CODAPI = 'No'");
            d.cmbEcc->setFocus();
            QTest::keyClick(d.cmbEcc, Qt::Key_Home);   // "(Sin dato - Borrar dato)"
            ASSERT_EQ(d.cmbEcc->currentIndex(), 0);
            guion.MsgBox("No se ha guardado la campaña.");
            Pulsa(d.cmdAceptar);
            ASSERT_FALSE(guion.Mostrados().isEmpty());
            EXPECT_TRUE(guion.Mostrados().back().texto.contains("usted y otro usuario"))
                << guion.Mostrados().back().texto.toStdString();
            ASSERT_TRUE(d.isVisible());
            EXPECT_EQ(d.cmbEcc->currentIndex(), 0);   // what the user chose stays
            EXPECT_FALSE(d.chkEsAPI->isChecked());    // the flag as stored now
            Pulsa(d.cmdAceptar);
            EXPECT_FALSE(d.isVisible());
        });
        guion.AceptaMensajes(ui::vbNo);
        Pulsa(w.cmdEditCampania);
        EXPECT_EQ(w.txtEcc->text(), QString());
        EXPECT_EQ(w.txtCodAPI->text(), "No");
    });
    SinErrores();
    EXPECT_EQ(Filas("SELECT EMPRCERT, CODAPI FROM D_OPIs"), QStringList{"~|No"});
}

// Two copies on one data file, the operator dialog open in this one while the other copy changes
// the operator's card: a change to another datum is kept beside this user's new name; the same
// datum changed, or the operator's code changed, refuses the save with the engine's words,
// nothing of the other's is written over and the name typed stays on screen. After the refusal
// of the same datum a second "Aceptar" stores what was typed.
TEST_F(Edicion, ElOperadorQueOtroCambioNoSePisa)
{
    const QString ope = kOlivo.operador, nombre = "Francisco Ruiz Morales";
    struct Caso {
        const char* nombre;
        QStringList otro;    // SQL of the other copy
        const char* aviso;   // the engine's words; empty: stored without a message
        bool reintenta;      // "Aceptar" again after the refusal
        QStringList ficha;   // CODIGO|DATO1|DATO9 of the operator's card afterwards
    };
    const Caso casos[] = {
        {"otro dato", {"UPDATE D_AGENDA SET DATO9 = '600000000' WHERE TIPODATO = 22"}, "", false,
         {ope + "|" + nombre + "|600000000"}},
        {"el mismo dato", {"UPDATE D_AGENDA SET DATO1 = 'Paco Jiménez Moreno' WHERE TIPODATO = 22"},
         "usted y otro usuario están intentando cambiar los mismos datos", true, {ope + "|" + nombre + "|610015838"}},
        {"otro código",
         {"UPDATE D_AGENDA SET CODIGO = '01/23-00335' WHERE CODIGO = " + Q(ope),
          "UPDATE D_OPIs SET CODOPI = '01/23-00335'"},
         "El registro se ha eliminado.", false, {"01/23-00335|Francisco Jiménez Moreno|610015838"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Abre(kOlivo);
        if (HasFatalFailure() || IsSkipped()) return;
        const QString aviso = QString::fromUtf8(c.aviso);
        VentanaOperadores([&](frmNewOPIanio& w) {
            Dialogo<frmNewOPI>("frmNewOPI", [&](frmNewOPI& o) {
                ASSERT_EQ(o.txtNombre->text(), "Francisco Jiménez Moreno");
                for (const QString& sql : c.otro) bdPrueba.Ejecutar(sql);
                Teclea(o.txtNombre, nombre);
                if (!aviso.isEmpty()) guion.MsgBox("No se ha guardado el Operador.");
                Pulsa(o.cmdAceptar);
                EXPECT_EQ(guion.PasosPendientes(), 0);
                if (aviso.isEmpty()) return;
                ASSERT_FALSE(guion.Mostrados().isEmpty());
                EXPECT_TRUE(guion.Mostrados().back().texto.contains(aviso)) << guion.Mostrados().back().texto.toStdString();
                ASSERT_TRUE(o.isVisible());
                EXPECT_EQ(o.txtNombre->text(), nombre);
                if (c.reintenta) {
                    Pulsa(o.cmdAceptar);
                    EXPECT_FALSE(o.isVisible());
                    return;
                }
                guion.MsgBox("¿Salir sin guardar?", ui::vbYes);
                Pulsa(o.cmdCancelar);
            });
            Pulsa(w.cmdNewOPI[2]);
        });
        SinErrores();
        EXPECT_EQ(Filas("SELECT CODIGO, DATO1, DATO9 FROM D_AGENDA WHERE TIPODATO = 22"), c.ficha);
        EXPECT_EQ(Filas("SELECT CODOPI FROM D_OPIs"), QStringList{c.ficha.value(0).left(11)});
    }
}

// A change that the file refuses (another program holding it, a full disk, the file replaced
// while open) is told with its cause, and with the offer to try again where trying may mend it;
// nothing of it is stored, in no table: a new operator code reaches neither the card, nor the
// campaign, nor the notebooks and parcels; a technical service copied reaches no notebook and
// no parcel. The dialog and the panel keep what the user typed and marked, and once the file
// takes writes again the same "Aceptar" or "Actualizar" stores it whole.
TEST_F(Edicion, UnCambioQueElArchivoRechazaNoQuedaAMedias)
{
    const QString ope = kOlivo.operador, nuevo = "01/23-00335";
    const QString origen = ope + "-24-0002", otro = ope + "-24-0003";
    for (const FalloEscritura& fallo : kFallosEscritura) {
        SCOPED_TRACE(fallo.nombre);
        aDisco = fallo.enDisco;
        Abre(kOlivo, {}, [&](BDatos& bd) {
            ASSERT_EQ(mdlCuaderno::CreaCuaderno(bd, origen, kAnio, "El Cerro", false), 1);
            ASSERT_EQ(mdlCuaderno::CreaCuaderno(bd, otro, kAnio, "La Umbría", false), 1);
            bd.Ejecutar("UPDATE D_CUADERNOS SET DATO5 = 'SERVICIO TÉCNICO EXTERNO', DATO6 = 'Agro Norte S.L.', "
                        "DATO7 = 'Pedro Ruiz' WHERE CODIGO = " + Q(origen));
        });
        if (IsSkipped()) {
            aDisco = false;
            continue;
        }
        if (HasFatalFailure()) return;
        const QString datoCuaderno = "DATO" + QString::number(gNumDatoCuaderno);
        ASSERT_GT(gNumDatoCuaderno, 0);
        bdPrueba.Ejecutar("UPDATE D_PARCELAS SET " + datoCuaderno + " = " + Q(otro) + " WHERE ANIO = 2024");
        const bool mendable = !QString(fallo.nombre).contains("sustituido");
        const QStringList antes = Datos();
        auto aviso = [&](const QString& texto) {
            ASSERT_FALSE(guion.Mostrados().isEmpty());
            const ui::Mostrado& m = guion.Mostrados().back();
            EXPECT_TRUE(m.texto.startsWith(texto)) << m.texto.toStdString();
            EXPECT_TRUE(m.texto.contains(QString::fromUtf8(fallo.causa))) << m.texto.toStdString();
            EXPECT_EQ(m.estilo & 7, fallo.reintento ? int(ui::vbRetryCancel) : int(ui::vbOKOnly));
        };
        VentanaOperadores([&](frmNewOPIanio& w) {
            // the operator's code
            Dialogo<frmNewOPI>("frmNewOPI", [&](frmNewOPI& o) {
                Teclea(o.txtCod[2], nuevo.right(5));
                {
                    const FalloProvocado provocado(fallo, ruta, f->BDDatos, disco ? &*disco : nullptr);
                    guion.MsgBox(QString::fromUtf8(fallo.causa), ui::vbCancel);
                    Pulsa(o.cmdAceptar);
                }
                aviso("No se ha guardado el Operador");
                ASSERT_TRUE(o.isVisible());
                EXPECT_EQ(o.txtCod[2]->text(), nuevo.right(5));
                if (mendable) {
                    Pulsa(o.cmdAceptar);
                    EXPECT_FALSE(o.isVisible());
                } else {
                    guion.AceptaMensajes(ui::vbYes);
                    Pulsa(o.cmdCancelar);
                }
            });
            Pulsa(w.cmdNewOPI[2]);
            if (!mendable) return;
            // a technical service copied to a notebook and its parcels
            ClicEnFila(w.lvwCExplot, 0, nuevo + origen.mid(11));
            Pulsa(w.cmdCopiaServTec);
            ClicEnFila(w.lvwAdCE, 2, nuevo + otro.mid(11));
            QTest::keyClick(w.lvwAdCE, Qt::Key_Space);
            {
                const FalloProvocado provocado(fallo, ruta, f->BDDatos, disco ? &*disco : nullptr);
                guion.MsgBox(QString::fromUtf8(fallo.causa), ui::vbCancel);
                Pulsa(w.cmdActSTR);
            }
            aviso("No se ha copiado el servicio técnico");
            EXPECT_EQ(Filas("SELECT DATO7 FROM D_CUADERNOS WHERE CODIGO = " + Q(nuevo + otro.mid(11))), QStringList{"~"});
            guion.MsgBox("Terminado");
            Pulsa(w.cmdActSTR);
            Pulsa(w.cmdCancelActCE);
        });
        SinErrores();
        BDatos ahora;   // the file at its path, also where it was replaced under the window
        ASSERT_EQ(AbreComoOtroPrograma(ahora, ruta), 1);
        if (!mendable) {
            EXPECT_EQ(FilasDe(ahora, "SELECT CODOPI FROM D_OPIs"), QStringList{ope});
            EXPECT_EQ(FilasDe(ahora, "SELECT CODIGO FROM D_AGENDA WHERE TIPODATO = 22"), QStringList{ope});
            ahora.Cerrar();
            continue;
        }
        EXPECT_NE(Datos(), antes);
        EXPECT_EQ(FilasDe(ahora, "SELECT CODIGO FROM D_AGENDA WHERE TIPODATO = 22"), QStringList{nuevo});
        EXPECT_EQ(FilasDe(ahora, "SELECT CODOPI FROM D_OPIs"), QStringList{nuevo});
        EXPECT_EQ(FilasDe(ahora, "SELECT CODIGO, DATO7 FROM D_CUADERNOS ORDER BY CODIGO"),
                  QStringList({nuevo + "-24-0001|Lucía Martos Cobo", nuevo + "-24-0002|Pedro Ruiz",
                               nuevo + "-24-0003|Pedro Ruiz"}));
        // the technician of the parcels is their datum 8 in this crop
        const QStringList parcelas = FilasDe(ahora, "SELECT " + datoCuaderno + ", DATO8 FROM D_PARCELAS WHERE ANIO = 2024");
        ASSERT_FALSE(parcelas.isEmpty());
        for (const QString& p : parcelas) EXPECT_EQ(p, nuevo + otro.mid(11) + "|Pedro Ruiz");
        ahora.Cerrar();
        // the small disk goes with the window and the handles on its file
        delete frmMain::Instancia();
        bdPrueba.Cerrar();
        disco.reset();
        aDisco = false;
    }
}

// Two copies on one data file, "Aplicar a ..." open in this one on a notebook's technical
// service: the other copy changes another datum of the marked notebook (kept beside the copy),
// the technician of one of its parcels, or the service of the notebook copied. The last two
// refuse the copy with the engine's words and write nothing anywhere; the panel stays open
// with its marks and shows the service as stored now, and a second "Actualizar" copies it.
TEST_F(Edicion, ElServicioCopiadoNoPisaLoQueOtroCambio)
{
    const QString ope = kOlivo.operador, origen = ope + "-24-0002", otro = ope + "-24-0003";
    const QString servicio = "SERVICIO TÉCNICO EXTERNO|Agro Norte S.L.|Pedro Ruiz";
    struct Caso {
        const char* nombre;
        const char* otro;      // SQL of the other copy, {o} the marked notebook, {c} the copied one
        const char* aviso;     // the engine's words; empty: stored without a message
        QString tecnico;       // what the panel copies in the end
        QString titular;       // DATO4 of the marked notebook afterwards
    };
    const Caso casos[] = {
        {"otro dato", "UPDATE D_CUADERNOS SET DATO4 = 'Titular de B' WHERE CODIGO = {o}", "", "Pedro Ruiz",
         "Titular de B"},
        {"el técnico de una parcela", "UPDATE D_PARCELAS SET DATO8 = 'Técnico de B' WHERE CODPARCELA = {p}",
         "usted y otro usuario están intentando cambiar los mismos datos", "Pedro Ruiz", "~"},
        {"el servicio copiado", "UPDATE D_CUADERNOS SET DATO7 = 'Ana Gil' WHERE CODIGO = {c}",
         "usted y otro usuario están intentando cambiar los mismos datos", "Ana Gil", "~"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Abre(kOlivo, {}, [&](BDatos& bd) {
            ASSERT_EQ(mdlCuaderno::CreaCuaderno(bd, origen, kAnio, "El Cerro", false), 1);
            ASSERT_EQ(mdlCuaderno::CreaCuaderno(bd, otro, kAnio, "La Umbría", false), 1);
            bd.Ejecutar("UPDATE D_CUADERNOS SET DATO5 = 'SERVICIO TÉCNICO EXTERNO', DATO6 = 'Agro Norte S.L.', "
                        "DATO7 = 'Pedro Ruiz' WHERE CODIGO = " + Q(origen));
        });
        if (HasFatalFailure() || IsSkipped()) return;
        const QString datoCuaderno = "DATO" + QString::number(gNumDatoCuaderno);
        bdPrueba.Ejecutar("UPDATE D_PARCELAS SET " + datoCuaderno + " = " + Q(otro) + " WHERE ANIO = 2024");
        const QString parcela = Filas("SELECT CODPARCELA FROM D_PARCELAS WHERE ANIO = 2024 ORDER BY CODPARCELA").value(0);
        ASSERT_FALSE(parcela.isEmpty());
        const QString aviso = QString::fromUtf8(c.aviso);
        VentanaOperadores([&](frmNewOPIanio& w) {
            ClicEnFila(w.lvwCExplot, 0, origen);
            Pulsa(w.cmdCopiaServTec);
            ClicEnFila(w.lvwAdCE, 2, otro);
            QTest::keyClick(w.lvwAdCE, Qt::Key_Space);
            bdPrueba.Ejecutar(QString::fromUtf8(c.otro).replace("{o}", Q(otro)).replace("{c}", Q(origen)).replace("{p}", Q(parcela)));
            if (!aviso.isEmpty()) {
                guion.MsgBox("No se ha copiado el servicio técnico a ningún Cuaderno.");
                Pulsa(w.cmdActSTR);
                ASSERT_FALSE(guion.Mostrados().isEmpty());
                EXPECT_TRUE(guion.Mostrados().back().texto.contains(aviso)) << guion.Mostrados().back().texto.toStdString();
                EXPECT_EQ(Filas("SELECT DATO7 FROM D_CUADERNOS WHERE CODIGO = " + Q(otro)), QStringList{"~"});
                EXPECT_EQ(Filas("SELECT DATO8 FROM D_PARCELAS WHERE " + datoCuaderno + " = " + Q(otro) +
                                " AND DATO8 = 'Pedro Ruiz'"),
                          QStringList{});
                ASSERT_TRUE(w.fraNewMultiCE->isVisible());
                EXPECT_EQ(w.lblAplSThlp[2]->text(), "Técnico: " + c.tecnico);
            }
            guion.MsgBox("Terminado");
            Pulsa(w.cmdActSTR);
            Pulsa(w.cmdCancelActCE);
        });
        SinErrores();
        const QString esperado = "SERVICIO TÉCNICO EXTERNO|Agro Norte S.L.|" + c.tecnico;
        EXPECT_EQ(Filas("SELECT DATO5, DATO6, DATO7, DATO4 FROM D_CUADERNOS WHERE CODIGO = " + Q(otro)),
                  QStringList{esperado + "|" + c.titular});
        const QStringList tecnicos = Filas("SELECT DATO8 FROM D_PARCELAS WHERE " + datoCuaderno + " = " + Q(otro));
        ASSERT_FALSE(tecnicos.isEmpty());
        for (const QString& t : tecnicos) EXPECT_EQ(t, c.tecnico);
    }
}

// Two copies on one data file, the operators window open in this one on the operator's campaign:
// the other copy changes another datum of a notebook (kept beside the applied values) or the
// campaign's certification body this window shows. "Aplicar" of a body that is no longer the
// campaign's is refused with the engine's words and writes neither value into any notebook; the
// window then shows the body as stored now, and a second "Aplicar" gives it to every notebook.
TEST_F(Edicion, AplicarLaEntidadQueOtroCambioNoLlegaALosCuadernos)
{
    const QString ope = kOlivo.operador, segundo = ope + "-24-0002";
    const QString entidad = "Certificación Agroalimentaria Andaluza", deB = "Entidad de B";
    struct Caso {
        const char* nombre;
        const char* otro;      // SQL of the other copy, {c} the second notebook
        bool rechazado;        // the first "Aplicar" is refused
        QString aplicada;      // the body the notebooks hold in the end
        QString titular;       // DATO4 of the second notebook afterwards
    };
    const Caso casos[] = {
        {"otro dato", "UPDATE D_CUADERNOS SET DATO4 = 'Titular de B' WHERE CODIGO = {c}", false, entidad, "Titular de B"},
        {"el mismo dato", "UPDATE D_OPIs SET EMPRCERT = 'Entidad de B'", true, deB, "~"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Abre(kOlivo, {}, [&](BDatos& bd) {
            ASSERT_EQ(mdlCuaderno::CreaCuaderno(bd, segundo, kAnio, "El Cerro", false), 1);
            bd.Ejecutar("UPDATE D_CUADERNOS SET DATO2 = 'Viejo', DATO8 = 'Entidad vieja'");
        });
        if (HasFatalFailure() || IsSkipped()) return;
        const QString api = Filas("SELECT CODAPI FROM D_OPIs WHERE AÑOC = 2024").value(0);
        const QString cuadernos = "SELECT CODIGO, DATO2, DATO8 FROM D_CUADERNOS WHERE ANIO = 2024 ORDER BY CODIGO";
        const QStringList antes = Filas(cuadernos);
        ASSERT_EQ(antes.size(), 2);
        auto con = [&](const QString& cuerpo) {
            QStringList r;
            for (const QString& fila : antes) r << fila.section('|', 0, 0) + "|" + cuerpo;
            return r;
        };
        ASSERT_EQ(antes, con("Viejo|Entidad vieja"));
        VentanaOperadores([&](frmNewOPIanio& w) {
            ASSERT_EQ(w.txtEcc->text(), entidad);
            bdPrueba.Ejecutar(QString::fromUtf8(c.otro).replace("{c}", Q(segundo)));
            guion.MsgBox("¿Aplicar valores: \rEmpresa Control = " + entidad, ui::vbYes);
            if (c.rechazado) guion.MsgBox("No se han aplicado los valores a los Cuadernos.");
            Pulsa(w.cmdAplicEccAPI);
            EXPECT_EQ(guion.PasosPendientes(), 0);
            if (!c.rechazado) return;
            ASSERT_FALSE(guion.Mostrados().isEmpty());
            EXPECT_TRUE(guion.Mostrados().back().texto.contains(
                QString::fromUtf8("usted y otro usuario están intentando cambiar los mismos datos")))
                << guion.Mostrados().back().texto.toStdString();
            EXPECT_EQ(Filas(cuadernos), antes);   // neither value, in no notebook
            EXPECT_EQ(w.txtEcc->text(), deB);     // the body as stored now
            guion.MsgBox("¿Aplicar valores: \rEmpresa Control = " + deB, ui::vbYes);
            Pulsa(w.cmdAplicEccAPI);
            EXPECT_EQ(guion.PasosPendientes(), 0);
        });
        SinErrores();
        EXPECT_EQ(Filas(cuadernos), con(api + "|" + c.aplicada));
        EXPECT_EQ(Filas("SELECT DATO4 FROM D_CUADERNOS WHERE CODIGO = " + Q(segundo)), QStringList{c.titular});
    }
}

// Two copies on one data file, the panel that carries the last campaign's notebooks over open in
// this one with a notebook marked whose holding has parcels in this campaign: the other copy
// changes another datum of one of those parcels (kept beside the carry-over) or puts that parcel
// in another notebook. The carry-over that would move it back is refused with the engine's words
// and writes nothing: no new notebook, no parcel moved. The marks stay, and a second
// "Actualizar" carries the notebook over, comparing with the parcels as stored now.
TEST_F(Edicion, ElArrastreDeCuadernosNoPisaLoQueOtroCambio)
{
    const QString ope = kOlivo.operador, viejo = ope + "-23-0004", nuevo = ope + "-24-0004";
    const QString deB = ope + "-24-0009";
    struct Caso {
        const char* nombre;
        const char* otro;      // SQL of the other copy, {p} the parcel, {d} the parcels' notebook datum
        bool rechazado;        // the first "Actualizar" is refused
        QString tecnico;       // DATO8 of the parcel afterwards
    };
    const Caso casos[] = {
        {"otro dato", "UPDATE D_PARCELAS SET DATO8 = 'Técnico de B' WHERE CODPARCELA = {p} AND ANIO = 2024", false,
         "Técnico de B"},
        {"el mismo dato", "UPDATE D_PARCELAS SET {d} = {b} WHERE CODPARCELA = {p} AND ANIO = 2024", true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Abre(kOlivo, {}, [&](BDatos& bd) {
            bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO1, DATO3, DATO4) VALUES (" + Q(viejo) +
                        ", 2023, " + Q(ope) + ", 'LA VEGA', 'Ana Pérez')");
        });
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_GT(gNumDatoCuaderno, 0);
        ASSERT_FALSE(gDatoExplotacion.isEmpty());
        const QString datoCuaderno = "DATO" + QString::number(gNumDatoCuaderno);
        bdPrueba.Ejecutar("UPDATE D_PARCELAS SET " + gDatoExplotacion + " = 'LA VEGA' WHERE ANIO = 2024");
        const QString parcela = Filas("SELECT CODPARCELA FROM D_PARCELAS WHERE ANIO = 2024 ORDER BY CODPARCELA").value(0);
        ASSERT_FALSE(parcela.isEmpty());
        const QString tecnicoAntes = Filas("SELECT DATO8 FROM D_PARCELAS WHERE CODPARCELA = " + Q(parcela) +
                                           " AND ANIO = 2024").value(0);
        const QString parcelas =
            "SELECT CODPARCELA, " + datoCuaderno + " FROM D_PARCELAS WHERE ANIO = 2024 ORDER BY CODPARCELA";
        VentanaOperadores([&](frmNewOPIanio& w) {
            Pulsa(w.cmdNewMultiCE);
            ClicEnFila(w.lvwAdCE, 2, viejo);
            QTest::keyClick(w.lvwAdCE, Qt::Key_Space);
            bdPrueba.Ejecutar(
                QString::fromUtf8(c.otro).replace("{p}", Q(parcela)).replace("{d}", datoCuaderno).replace("{b}", Q(deB)));
            const QStringList antes = Filas(parcelas);
            if (c.rechazado) {
                guion.MsgBox("No se ha actualizado ningún Cuaderno.");
                Pulsa(w.cmdActualizaCE);
                EXPECT_EQ(guion.PasosPendientes(), 0);
                ASSERT_FALSE(guion.Mostrados().isEmpty());
                EXPECT_TRUE(guion.Mostrados().back().texto.contains(
                    QString::fromUtf8("usted y otro usuario están intentando cambiar los mismos datos")))
                    << guion.Mostrados().back().texto.toStdString();
                EXPECT_EQ(Filas("SELECT CODIGO FROM D_CUADERNOS WHERE CODIGO = " + Q(nuevo)), QStringList{});
                EXPECT_EQ(Filas(parcelas), antes);   // no parcel moved
                ASSERT_TRUE(w.fraNewMultiCE->isVisible());
                QTreeWidgetItem* marcado = ClicEnFila(w.lvwAdCE, 2, viejo);
                ASSERT_TRUE(marcado);
                EXPECT_EQ(marcado->checkState(0), Qt::Checked);   // the marks stay
            }
            guion.MsgBox("Terminado");
            Pulsa(w.cmdActualizaCE);
            EXPECT_EQ(guion.PasosPendientes(), 0);
            Pulsa(w.cmdCancelActCE);
        });
        SinErrores();
        EXPECT_EQ(Filas("SELECT CODIGO, DATO3, DATO4 FROM D_CUADERNOS WHERE CODIGO = " + Q(nuevo)),
                  QStringList{nuevo + "|LA VEGA|Ana Pérez"});
        for (const QString& p : Filas(parcelas)) EXPECT_EQ(p.section('|', 1), nuevo) << p.toStdString();
        EXPECT_EQ(Filas("SELECT DATO8 FROM D_PARCELAS WHERE CODPARCELA = " + Q(parcela) + " AND ANIO = 2024"),
                  QStringList{c.tecnico.isEmpty() ? tecnicoAntes : c.tecnico});
    }
}

}  // namespace
