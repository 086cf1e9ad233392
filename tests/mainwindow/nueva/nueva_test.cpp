// New parcel-campaigns from the main window, on the shipped examples of the vegetables crop
// (codes with their cycle digit) and of the olive crop: a new parcel through the wizard, a new
// campaign of the parcel shown (its sheet and enclosures copied from the campaign shown), the
// refusals of a code or campaign already registered, cancelling, the edit password; and the
// list filters of the same commands (cycle, sampled parcels only, naming mode).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QDate>
#include <QDateEdit>
#include <QHeaderView>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "Legibilidad.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "SqlDirecto.h"
#include "core/BDatos.h"
#include "core/mdlCampania.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"
#include "mainwindow/sheets/frmNuevaFecha.h"
#include "parcels/frmCodigo.h"
#include "parcels/frmNueva.h"
#include "startup/frmClave.h"
#include "startup/frmPrefs.h"

using namespace mdlVariables;

namespace {

QString Q(const QString& v) { return "'" + QString(v).replace("'", "''") + "'"; }

// A crop's example and the parcel the window starts on.
struct Ejemplo {
    const char* nombre;
    int numCultivo;
    QString cultivo, prov, term, parcela, identificacion;
    QString otroTerm;          // another municipality of the province
    QString codigoUsado;       // the code of another parcel of the province, its identification
    QString identUsado, termCatastralUsado;
};

const Ejemplo kHorticolas{"hortícolas", 10, "Horticolas", "04", "902", "012-00045-01-001", "Inv. Tomate Rama",
                          "066", "013-00102-02-001", "Invernadero Pimiento", "902"};
const Ejemplo kOlivo{"olivo", 2, "Olivo", "23", "092", "015-00210-01", "Olivar del Camino",
                     "009", "015-00231-01", "La Vereda", "092"};
constexpr int kAnio = 2024;   // the campaign of the examples

// Presses the mouse on a widget as a user's click does.
void Pulsa(QWidget* w)
{
    const QPointF p(2, 2);
    QMouseEvent e(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Moves the wizard's campaign with its arrow buttons.
void IrACampania(frmNueva& w, int anio)
{
    for (int i = 0; i < 9000 && w.Campania() < anio; ++i) w.cmdAvance->click();
    for (int i = 0; i < 9000 && w.Campania() > anio; ++i) w.cmdAtras->click();
}

class NuevaParcela : public PruebaVentanaPrincipal {
protected:
    // Opens the crop's example on its parcel; 'prepara' changes the data first.
    void Abre(const Ejemplo& ej, const std::function<void(BDatos&)>& prepara = {})
    {
        ej_ = ej;
        ruta = CopiaEjemplo(ej.cultivo);
        if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        if (prepara) {
            BDatos bd;
            ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
            prepara(bd);
            bd.Cerrar();
        }
        f = PruebaVentanaPrincipal::Abre(ej.numCultivo);
        ASSERT_NE(f, nullptr);
        gSepDecimal = ",";
        ASSERT_TRUE(IrA(f, ej.prov, ej.term, kAnio, ej.parcela, ej.identificacion));
        ASSERT_EQ(bdPrueba.AbrirGrupo(ruta), 1);
    }
    void TearDown() override
    {
        bdPrueba.Cerrar();
        PruebaVentanaPrincipal::TearDown();
    }

    // The wizard run by 'pasos', which ends it with its buttons.
    void Asistente(std::function<void(frmNueva&)> pasos)
    {
        guion.Ventana("frmNueva", [pasos](QDialog& d) {
            pasos(static_cast<frmNueva&>(d));
            return d.result();
        });
    }

    // The code dialog answered with a land-register code (the cycle, vegetables only, as a list
    // index 0..2) or, with 'libre', a free code; 'cancela' cancels it.
    void RespondeCodigo(const QString& poligono, const QString& parcela, const QString& recinto, int ciclo = 0,
                        const QString& libre = {}, bool cancela = false)
    {
        guion.Ventana("frmCodigo", [=](QDialog& d) {
            auto& c = static_cast<frmCodigo&>(d);
            if (cancela) {
                c.cmdCancelar->click();
                return d.result();
            }
            if (!libre.isEmpty()) {
                c.optModoCodigo[2]->click();
                c.txtOtroCod->setText(libre);
            } else {
                c.txtCod[2]->setText(poligono);
                c.txtCod[3]->setText(parcela);
                c.txtCod[4]->setText(recinto);
                if (c.cmbCiclo->isVisibleTo(&c)) c.cmbCiclo->setCurrentIndex(ciclo);
            }
            c.cmdAceptar->click();
            return d.result();
        });
    }

    // One column of a parcel-campaign row, "<sin fila>" when there is none, "<null>" for Null.
    QString Dato(const QString& term, const QString& parc, int anio, const QString& columna)
    {
        Recordset rs = bdPrueba.AbreStatic("SELECT " + columna + " FROM D_PARCELAS WHERE CODPROVINCIA = " +
                                           Q(ej_.prov) + " AND CODTERMINO = " + Q(term) + " AND CODPARCELA = " +
                                           Q(parc) + " AND ANIO = " + QString::number(anio));
        if (rs.Eof()) return "<sin fila>";
        const QVariant v = rs.Valor(columna);
        return v.isNull() ? QString("<null>") : mdlValores::CStr(v);
    }

    // The enclosure rows of a parcel-campaign, one text per row (land-register parts, surfaces).
    QStringList Recintos(const QString& codigoPT, int anio)
    {
        QStringList r;
        Recordset rs = bdPrueba.AbreStatic("SELECT * FROM zRELPARCELAS_SIG2 WHERE CODIGOPT = " + Q(codigoPT) +
                                           " AND AÑOC = " + QString::number(anio) + " ORDER BY POLIGONO, PARCELA");
        while (!rs.Eof()) {
            QStringList partes;
            for (const char* c : {"CODPROVINCIA", "CODTERMINO", "POLIGONO", "PARCELA", "RECINTO", "SUBRECINTO",
                                  "SUPERFTotal", "SUPERFPI"})
                partes << mdlValores::Nz(rs.Valor(c));
            r << partes.join("|");
            rs.MoveNext();
        }
        return r;
    }

    // Is the parcel-campaign's selection mark set?
    bool Marcada(const QString& term, const QString& parc, int anio)
    {
        Recordset rs = bdPrueba.AbreStatic("SELECT MARCA FROM D_PARCELAS WHERE CODPROVINCIA = " + Q(ej_.prov) +
                                           " AND CODTERMINO = " + Q(term) + " AND CODPARCELA = " + Q(parc) +
                                           " AND ANIO = " + QString::number(anio));
        return !rs.Eof() && rs.Valor("MARCA").toInt() != 0;
    }

    // A statement run on the file past the engine layer (triggers).
    void SqlDirecto(const QString& sql) { ::SqlDirecto(ruta, sql); }

    QString PT(const QString& term, const QString& parc) const { return ej_.prov + "-" + term + "-" + parc; }

    void SinErrores() { EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString(); }

    Ejemplo ej_;
    QString ruta;
    frmMain* f = nullptr;
    BDatos bdPrueba;
    ui::GuionUI guion;
};

// ---------------------------------------------------------------- a new parcel

// A new parcel through the wizard, from the menu entry and from the toolbar key, on both
// examples: land-register and free codes, an identification with a quote, another
// municipality than the one shown. The row holds what was chosen, the enclosure row follows a
// land-register code, and the window shows the new parcel-campaign.
TEST_F(NuevaParcela, ElAsistenteRegistraLaParcelaYLaMuestra)
{
    struct Caso {
        const char* nombre;
        const Ejemplo* ej;
        bool desdeBarra;
        QString libre;          // free code; empty: land-register code 020-00300-04
        int ciclo;              // vegetables: cycle list index
        QString codigo;         // the parcel code expected
        QString identificacion; // as typed (trimmed on saving)
    };
    const Caso casos[] = {
        {"hortícolas sigpac ciclo 2", &kHorticolas, false, "", 1, "020-00300-04-002", "  Finca d'Abajo "},
        {"hortícolas código libre", &kHorticolas, true, "h'7", 0, "H'7", "Huerta \"Vieja\""},
        {"olivo sigpac", &kOlivo, true, "", 0, "020-00300-04", "Olivar d'Arriba"},
        {"olivo código libre", &kOlivo, false, "OL'1", 0, "OL'1", "Cañada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TearDown();
        NuevoEntorno();
        Abre(*c.ej);
        if (HasFatalFailure() || IsSkipped()) return;
        const Ejemplo& ej = *c.ej;
        const QString nomTerm = NombreTermino(ej.prov, ej.otroTerm);
        const bool libre = !c.libre.isEmpty();
        RespondeCodigo("20", "300", "4", c.ciclo, c.libre.toUpper());
        Asistente([&](frmNueva& w) {
            EXPECT_EQ(w.Label2[1]->text(), "Campaña para Parcela nueva. (no registrada para otras campañas)");
            EXPECT_EQ(w.Label2[2]->text(), mdlStdModulo::LeeLiteral("PARNEW04"));
            EXPECT_EQ(w.Campania(), mdlCampania::CampaniaActual());
            // the lists start on the place shown, and offer every municipality of the province
            EXPECT_EQ(w.cmbProvincias->currentText(), NombreProvincia(ej.prov));
            EXPECT_EQ(w.cmbTerminos->currentText(), NombreTermino(ej.prov, ej.term));
            EXPECT_GT(w.cmbTerminos->count(), 5);
            EXPECT_TRUE(w.txtIdentificacion->text().isEmpty());
            Elige(w.cmbTerminos, w.cmbTerminos->findText(nomTerm));
            w.txtIdentificacion->setText(c.identificacion);
            Pulsa(w.txtCodigo);
            EXPECT_EQ(w.txtCodigo->text(), c.codigo);
            IrACampania(w, kAnio);
            w.cmdSiguiente->click();
            ASSERT_EQ(w.Paso(), 3);
            EXPECT_TRUE(w.fraPaso[3]->isVisibleTo(&w));
            EXPECT_FALSE(w.fraPaso[2]->isVisibleTo(&w));
            EXPECT_EQ(w.lblNprovin->text(), NombreProvincia(ej.prov));
            EXPECT_EQ(w.lblNtermin->text(), nomTerm);
            EXPECT_EQ(w.lblNanio->text(), mdlCampania::NombreCampania("2024"));
            EXPECT_EQ(w.lblNIdent->text(), c.identificacion.trimmed());
            EXPECT_EQ(w.lblNCodigo->text(), c.codigo);
            EXPECT_FALSE(w.cmdSiguiente->isEnabled());
            EXPECT_TRUE(w.cmdTerminar->isVisibleTo(&w));
            EXPECT_TRUE(w.cmdTerminar->isDefault());
            w.cmdTerminar->click();
        });
        if (c.desdeBarra)
            f->BotonToolbar("NuevaParcAño")->trigger();
        else
            f->mnuNuevaParcAnio->trigger();

        EXPECT_EQ(Dato(ej.otroTerm, c.codigo, kAnio, "DATO1"), c.identificacion.trimmed());
        EXPECT_EQ(Dato(ej.otroTerm, c.codigo, kAnio, "CODIGOPT"), PT(ej.otroTerm, c.codigo));
        EXPECT_EQ(Dato(ej.otroTerm, c.codigo, kAnio, "TIPOPARC"), libre ? "PNC" : "PCC");
        const QString tc = Dato(ej.otroTerm, c.codigo, kAnio, "TERMCATAS");
        EXPECT_TRUE(libre ? (tc.isEmpty() || tc == "<null>") : tc == ej.otroTerm) << tc.toStdString();
        if (ej.cultivo == "Horticolas" && !libre) {
            EXPECT_EQ(Dato(ej.otroTerm, c.codigo, kAnio, "MARCA2"), "2");
        }
        const QStringList recintos = Recintos(PT(ej.otroTerm, c.codigo), kAnio);
        if (libre) {
            EXPECT_TRUE(recintos.isEmpty());
        } else {
            ASSERT_EQ(recintos.size(), 1);
            EXPECT_TRUE(recintos[0].startsWith(ej.prov + "|" + ej.otroTerm + "|020|00300|04|")) << recintos[0].toStdString();
        }
        // the window shows the new parcel-campaign, on its parcel sheet
        EXPECT_EQ(f->CodTermino, ej.otroTerm);
        EXPECT_EQ(f->CodParcela, c.codigo);
        EXPECT_EQ(f->Anio, kAnio);
        EXPECT_EQ(f->FichaActual, 1);
        EXPECT_EQ(f->txtDParc[1]->text(), c.identificacion.trimmed());
        EXPECT_EQ(f->cmbParcelas->currentText(), mdlLeeCombos::TextoParcela(c.codigo, c.identificacion.trimmed()));
        SinErrores();
    }
}

// With the window unlocked, what was typed on the sheet shown is saved on its own row before the
// new parcel is written and shown, and the window is unlocked again afterwards.
TEST_F(NuevaParcela, LoTecleadoSeGuardaYLaVentanaSigueDesbloqueada)
{
    Abre(kOlivo);
    if (HasFatalFailure() || IsSkipped()) return;
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    f->txtDParc[2]->setText("Escrito d'antes");
    RespondeCodigo({}, {}, {}, 0, "N1");
    Asistente([&](frmNueva& w) {
        IrACampania(w, kAnio);
        w.txtIdentificacion->setText("Nueva");
        w.txtCodigo_Click();
        w.cmdSiguiente->click();
        w.cmdTerminar->click();
    });
    f->mnuNuevaParcAnio->trigger();
    EXPECT_EQ(Dato(kOlivo.term, kOlivo.parcela, kAnio, "DATO2"), "Escrito d'antes");
    EXPECT_EQ(Dato(kOlivo.term, "N1", kAnio, "DATO2"), "<null>");
    EXPECT_EQ(f->CodParcela, "N1");
    EXPECT_EQ(f->EstadoBD, 1);
    SinErrores();
}

// A new parcel made with Ctrl+N after a parcel whose history was shown: the operations the user
// then adds on it, a later date first, are listed in date order, as the tree's click would list
// them; every way the list is filled keeps that order.
TEST_F(NuevaParcela, ElHistorialDeLaParcelaNuevaVaPorFecha)
{
    Abre(kOlivo);
    if (HasFatalFailure() || IsSkipped()) return;
    QTreeWidget* historial = f->lvwHistParc;
    ASSERT_GT(historial->topLevelItemCount(), 0);   // the parcel shown first has a history
    RespondeCodigo({}, {}, {}, 0, "N1");
    Asistente([&](frmNueva& w) {
        IrACampania(w, kAnio);
        w.txtIdentificacion->setText("Nueva");
        w.txtCodigo_Click();
        w.cmdSiguiente->click();
        w.cmdTerminar->click();
    });
    f->activateWindow();
    QApplication::setActiveWindow(f);
    QTest::keyClick(f, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(f->CodParcela, "N1");
    ASSERT_EQ(historial->topLevelItemCount(), 0);

    // the operations tab, unlocked, and two irrigations: the later date typed first
    QTabBar* pestanias = f->tbsDatos->barra;
    QTest::mouseClick(pestanias, Qt::LeftButton, {}, pestanias->tabRect(3).center());
    ASSERT_EQ(f->FichaActual, 2);
    f->BotonToolbar("AbrirBD")->trigger();
    ASSERT_EQ(f->EstadoBD, 1);
    for (const QDate fecha : {QDate(kAnio + 1, 1, 5), QDate(kAnio, 10, 15)}) {
        guion.Ventana("frmNuevaFecha", [fecha](QDialog& d) {
            auto& dlg = static_cast<frmNuevaFecha&>(d);
            for (int i = 0; i < dlg.cmbOpc->count(); ++i)
                if (gTiposOpc.Valor(0, dlg.cmbOpc->itemData(i).toInt()) == "RIEGO") dlg.cmbOpc->setCurrentIndex(i);
            dlg.DTP1->setDate(fecha);
            dlg.cmdAceptar->click();
            return d.result();
        });
        QTest::mouseClick(f->cmdNuevoMuest[2], Qt::LeftButton);
    }
    auto fechas = [historial] {
        QStringList r;
        for (int i = 0; i < historial->topLevelItemCount(); ++i) r << historial->topLevelItem(i)->text(0);
        return r;
    };
    const QStringList enOrden{"15/10/" + QString::number(kAnio % 100), "05/01/" + QString::number((kAnio + 1) % 100)};
    EXPECT_EQ(fechas(), enOrden);
    // the refresh button, and the parcel's own click in the parcel list, list them the same
    f->cmdActHistorial[1]->click();
    EXPECT_EQ(fechas(), enOrden);
    f->cmbParcelas_Click();
    EXPECT_EQ(fechas(), enOrden);
    EXPECT_EQ(historial->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    SinErrores();
}

// Choosing a free code in the wizard warns, for vegetables, that such a parcel stays out of the
// notebooks and treatment orders; other crops have no such rule and no warning.
TEST_F(NuevaParcela, OtroCodigoAvisaEnHorticolas)
{
    for (const Ejemplo* ej : {&kHorticolas, &kOlivo}) {
        SCOPED_TRACE(ej->nombre);
        TearDown();
        NuevoEntorno();
        Abre(*ej);
        if (HasFatalFailure() || IsSkipped()) return;
        bool antes = true, despues = false;
        QString aviso;
        guion.Ventana("frmCodigo", [&](QDialog& d) {
            auto& c = static_cast<frmCodigo&>(d);
            antes = c.lblAvisoOtroCod->isVisibleTo(&c);   // not with a land-register code
            c.optModoCodigo[2]->click();
            despues = c.lblAvisoOtroCod->isVisibleTo(&c);
            aviso = c.lblAvisoOtroCod->text();
            c.cmdCancelar->click();
            return d.result();
        });
        Asistente([&](frmNueva& w) {
            IrACampania(w, kAnio);
            w.txtIdentificacion->setText("Nueva");
            w.txtCodigo_Click();
            w.cmdCancelar->click();
        });
        f->mnuNuevaParcAnio->trigger();
        SinErrores();
        EXPECT_FALSE(antes);
        EXPECT_EQ(despues, ej == &kHorticolas);
        if (ej == &kHorticolas) {
            EXPECT_TRUE(aviso.contains("no aparecerá en los cuadernos de explotación ni en las órdenes de tratamiento"))
                << aviso.toStdString();
        }
    }
}

// A code that any parcel of the province already uses, in any campaign, cannot pass the data
// page; nothing is written and the window stays where it was.
TEST_F(NuevaParcela, UnCodigoYaUsadoSeRechaza)
{
    for (const Ejemplo* ej : {&kHorticolas, &kOlivo}) {
        SCOPED_TRACE(ej->nombre);
        TearDown();
        NuevoEntorno();
        Abre(*ej);
        if (HasFatalFailure() || IsSkipped()) return;
        const QString usado = ej->codigoUsado;
        const auto antes = VolcadoDe(bdPrueba);
        // the code of another parcel, asked for in a later campaign than the one it is in
        RespondeCodigo(usado.mid(0, 3), usado.mid(4, 5), usado.mid(10, 2), usado.size() == 16 ? usado.right(1).toInt() - 1 : 0);
        guion.MsgBox("Código " + ej->termCatastralUsado + "-" + usado + " ya usado por la Parcela " + ej->identUsado +
                     " en el Término " + NombreTermino(ej->prov, ej->term) + ". Seleccionar otro Código");
        int paso = 0;
        Asistente([&](frmNueva& w) {
            w.txtIdentificacion->setText("Otra");
            w.txtCodigo_Click();
            ASSERT_EQ(w.txtCodigo->text(), usado);
            IrACampania(w, kAnio + 3);
            w.cmdSiguiente->click();
            paso = w.Paso();
            EXPECT_TRUE(w.fraPaso[2]->isVisibleTo(&w));
            EXPECT_FALSE(w.cmdTerminar->isVisibleTo(&w));
            w.cmdCancelar->click();
        });
        f->mnuNuevaParcAnio->trigger();
        EXPECT_EQ(paso, 2);
        EXPECT_EQ(VolcadoDe(bdPrueba), antes);
        EXPECT_EQ(f->CodParcela, ej->parcela);
        SinErrores();
    }
}

// The data page's own checks, each stopping on the page with its message.
TEST_F(NuevaParcela, LosDatosQueFaltanSeAvisan)
{
    Abre(kHorticolas);
    if (HasFatalFailure() || IsSkipped()) return;
    struct Caso {
        const char* nombre;
        QString identificacion;
        bool conCodigo;
        QString mensaje;
    };
    const Caso casos[] = {
        {"sin identificación", "", true, mdlStdModulo::LeeLiteral("PARNEW06")},
        {"identificación en blanco", "    ", true, mdlStdModulo::LeeLiteral("PARNEW06")},
        {"sin código", "Nueva", false, mdlStdModulo::LeeLiteral("PARNEW07")},
    };
    const auto antes = VolcadoDe(bdPrueba);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_FALSE(c.mensaje.isEmpty());
        RespondeCodigo("20", "300", "4");
        guion.MsgBox(c.mensaje);
        int paso = 0;
        Asistente([&](frmNueva& w) {
            w.txtIdentificacion->setText(c.identificacion);
            if (c.conCodigo) w.txtCodigo_Click();
            w.cmdSiguiente->click();
            paso = w.Paso();
            w.cmdCancelar->click();
        });
        f->mnuNuevaParcAnio->trigger();
        EXPECT_EQ(paso, 2);
    }
    EXPECT_EQ(VolcadoDe(bdPrueba), antes);
    SinErrores();
}

// Cancelling writes nothing, whether from the data page (the button or Esc) or from the
// confirmation page; going back and forth keeps the choices, and cancelling the code dialog
// keeps the code chosen before.
TEST_F(NuevaParcela, CancelarNoGrabaNada)
{
    Abre(kHorticolas);
    if (HasFatalFailure() || IsSkipped()) return;
    const auto antes = VolcadoDe(bdPrueba);
    const std::function<void(frmNueva&)> maneras[] = {
        [](frmNueva& w) { w.cmdCancelar->click(); },
        [](frmNueva& w) { static_cast<QDialog&>(w).reject(); },   // Esc
        [this](frmNueva& w) {
            w.txtIdentificacion->setText("Nueva");
            RespondeCodigo("20", "300", "4");
            w.txtCodigo_Click();
            RespondeCodigo({}, {}, {}, 0, {}, true);
            w.txtCodigo_Click();
            EXPECT_EQ(w.txtCodigo->text(), "020-00300-04-001");
            w.cmdSiguiente->click();
            ASSERT_EQ(w.Paso(), 3);
            w.cmdAnterior->click();
            EXPECT_EQ(w.Paso(), 2);
            EXPECT_TRUE(w.cmdSiguiente->isEnabled());
            EXPECT_TRUE(w.cmdSiguiente->isDefault());
            EXPECT_FALSE(w.cmdTerminar->isVisibleTo(&w));
            EXPECT_FALSE(w.cmdAnterior->isEnabled());
            EXPECT_EQ(w.txtIdentificacion->text(), "Nueva");
            w.cmdSiguiente->click();
            ASSERT_EQ(w.Paso(), 3);
            w.cmdCancelar->click();
        },
    };
    for (const auto& manera : maneras) {
        Asistente(manera);
        f->mnuNuevaParcAnio->trigger();
        EXPECT_EQ(VolcadoDe(bdPrueba), antes);
        EXPECT_EQ(f->CodParcela, kHorticolas.parcela);
        EXPECT_EQ(f->Anio, kAnio);
    }
    SinErrores();
}

// A refused edit password stops the menu entry, the toolbar key and the sheet's button before
// the wizard opens (a wizard shown would be an unexpected window).
TEST_F(NuevaParcela, ClaveRechazadaNoAbreElAsistente)
{
    Abre(kOlivo);
    if (HasFatalFailure() || IsSkipped()) return;
    gClave = "clave1";
    gClaveDada = false;
    const std::function<void()> comandos[] = {[this] { f->mnuNuevaParcAnio->trigger(); },
                                              [this] { f->BotonToolbar("NuevaParcAño")->trigger(); },
                                              [this] { f->cmdNewCampParc[1]->click(); },
                                              [this] { f->cmdNewCampParc[2]->click(); }};
    for (QAction* a : {f->mnuNuevaParcAnio, f->BotonToolbar("NuevaParcAño")}) EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(f->cmdNewCampParc[1]->isEnabled());
    EXPECT_TRUE(f->cmdNewCampParc[2]->isEnabled());
    const auto antes = VolcadoDe(bdPrueba);
    for (const auto& comando : comandos) {
        guion.Ventana("frmClave", [](QDialog& d) {
            auto& c = static_cast<frmClave&>(d);
            c.txtCodigo[0]->setText("otra");
            c.cmdAceptar->click();
            c.cmdCancelar->click();
            return 0;
        });
        guion.MsgBox("No es una contraseña válida");
        comando();
    }
    EXPECT_EQ(VolcadoDe(bdPrueba), antes);
    EXPECT_EQ(f->CodParcela, kOlivo.parcela);
    SinErrores();
}

// ---------------------------------------------------------------- a new campaign of the parcel shown

// The parcel's 2024 campaign copied into 2023 with other sheet data and other enclosures, so
// that a copy from the wrong campaign shows.
void CampaniaAnterior(BDatos& bd, const QString& pt)
{
    for (const auto& [tabla, campo] : QList<QPair<QString, QString>>{{"D_PARCELAS", "ANIO"}, {"zRELPARCELAS_SIG2", "AÑOC"}}) {
        Recordset o = bd.AbreStatic("SELECT * FROM " + tabla + " WHERE CODIGOPT = " + Q(pt) + " AND " + campo + " = 2024");
        Recordset d = bd.AbreDynamic("SELECT * FROM " + tabla);
        while (!o.Eof()) {
            d.AddNew();
            for (int i = 0; i < o.NumCampos(); ++i) d[i] = o[i].Value();
            d[campo] = 2023;
            d.Update();
            o.MoveNext();
        }
    }
    bd.Ejecutar("UPDATE D_PARCELAS SET DATO2 = 'Dato d''2023', DATO3 = Null WHERE CODIGOPT = " + Q(pt) + " AND ANIO = 2023");
    bd.Ejecutar("UPDATE zRELPARCELAS_SIG2 SET SUPERFPI = 77 WHERE CODIGOPT = " + Q(pt) + " AND AÑOC = 2023");
}

// "Nueva campaña para esta parcela" on the 2023 campaign of a parcel that also has 2024: the
// wizard offers only the campaign; the new row takes the identification, code and cadastral
// municipality, the sheet and the enclosures of 2023 (not of the latest campaign).
TEST_F(NuevaParcela, NuevaCampaniaCopiaLaFichaDeLaCampaniaMostrada)
{
    for (const Ejemplo* ej : {&kHorticolas, &kOlivo}) {
        SCOPED_TRACE(ej->nombre);
        TearDown();
        NuevoEntorno();
        const QString pt = ej->prov + "-" + ej->term + "-" + ej->parcela;
        Abre(*ej, [&](BDatos& bd) { CampaniaAnterior(bd, pt); });
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_TRUE(IrA(f, ej->prov, ej->term, 2023, ej->parcela, ej->identificacion));
        f->mnuAbrirBD_Click();   // unlocked: the button locks and the window stays locked
        ASSERT_EQ(f->EstadoBD, 1);
        const QStringList recintos2023 = Recintos(pt, 2023);
        ASSERT_FALSE(recintos2023.isEmpty());
        ASSERT_NE(recintos2023, Recintos(pt, 2024));
        Asistente([&](frmNueva& w) {
            EXPECT_EQ(w.Label2[1]->text(), "Nueva campaña para Parcela ya registrada.");
            EXPECT_EQ(w.Label2[2]->text(), mdlStdModulo::LeeLiteral("PARNEW05"));
            for (QWidget* c : std::initializer_list<QWidget*>{w.cmbProvincias, w.cmbTerminos, w.txtIdentificacion,
                                                              w.txtCodigo})
                EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
            // only places with parcels
            EXPECT_EQ(Items(w.cmbProvincias), QStringList{NombreProvincia(ej->prov)});
            EXPECT_EQ(w.cmbTerminos->currentText(), NombreTermino(ej->prov, ej->term));
            EXPECT_EQ(w.txtIdentificacion->text(), ej->identificacion);
            EXPECT_EQ(w.txtCodigo->text(), ej->parcela);
            w.txtCodigo_Click();   // the code dialog does not open (it would be an unexpected window)
            IrACampania(w, 2025);
            w.cmdSiguiente->click();
            ASSERT_EQ(w.Paso(), 3);
            w.cmdTerminar->click();
        });
        f->cmdNewCampParc[1]->click();

        EXPECT_EQ(Dato(ej->term, ej->parcela, 2025, "DATO1"), ej->identificacion);
        EXPECT_EQ(Dato(ej->term, ej->parcela, 2025, "TERMCATAS"), ej->term);
        EXPECT_EQ(Dato(ej->term, ej->parcela, 2025, "TIPOPARC"), "PCC");
        EXPECT_EQ(Dato(ej->term, ej->parcela, 2025, "DATO2"), "Dato d'2023");
        EXPECT_EQ(Dato(ej->term, ej->parcela, 2025, "DATO3"), "<null>");
        EXPECT_EQ(Recintos(pt, 2025), recintos2023);
        // the campaigns shown before are untouched
        EXPECT_EQ(Dato(ej->term, ej->parcela, 2023, "DATO2"), "Dato d'2023");
        EXPECT_NE(Dato(ej->term, ej->parcela, 2024, "DATO2"), "Dato d'2023");
        // the window shows the new campaign, locked
        EXPECT_EQ(f->Anio, 2025);
        EXPECT_EQ(f->CodParcela, ej->parcela);
        EXPECT_EQ(f->EstadoBD, -1);
        EXPECT_EQ(f->txtDParc[2]->text(), "Dato d'2023");
        SinErrores();
    }
}

// A new campaign that the parcel already has is refused on the data page; nothing is written.
TEST_F(NuevaParcela, UnaCampaniaYaAbiertaSeRechaza)
{
    Abre(kOlivo);
    if (HasFatalFailure() || IsSkipped()) return;
    const auto antes = VolcadoDe(bdPrueba);
    guion.MsgBox("La Parcela " + kOlivo.identificacion + " ya esta abierta para el año 2024");
    int paso = 0;
    Asistente([&](frmNueva& w) {
        IrACampania(w, kAnio);
        w.cmdSiguiente->click();
        paso = w.Paso();
        w.cmdCancelar->click();
    });
    f->cmdNewCampParc[1]->click();
    EXPECT_EQ(paso, 2);
    EXPECT_EQ(VolcadoDe(bdPrueba), antes);
    EXPECT_EQ(f->Anio, kAnio);
    SinErrores();
}

// A failure while the new campaign is written (the enclosures refuse the copy) leaves no row
// behind: the new row, its sheet and its enclosures go together or not at all.
TEST_F(NuevaParcela, NuevaCampaniaQueFallaNoDejaNada)
{
    Abre(kHorticolas);
    if (HasFatalFailure() || IsSkipped()) return;
    SqlDirecto("CREATE TRIGGER rechazo_prueba BEFORE INSERT ON zRELPARCELAS_SIG2 WHEN NEW.AÑOC = 2025 BEGIN "
               "SELECT RAISE(ABORT, 'copia rechazada por la prueba'); END");
    const auto antes = VolcadoDe(bdPrueba);
    Asistente([&](frmNueva& w) {
        IrACampania(w, 2025);
        w.cmdSiguiente->click();
        w.cmdTerminar->click();
    });
    guion.MsgBox("No se ha podido registrar la parcela; no se ha grabado ningún dato.");
    f->cmdNewCampParc[1]->click();
    EXPECT_EQ(VolcadoDe(bdPrueba), antes);
    EXPECT_EQ(f->Anio, kAnio);
    EXPECT_EQ(f->txtDParc[1]->text(), kHorticolas.identificacion);
    SinErrores();
}

// ---------------------------------------------------------------- the wizard on its own

// Mode 0 works as mode 1 and hands back 1; the campaign starts on the current one whatever the
// caller passes and stays within 1901..9999; a province not listed preselects the first one;
// cancelling leaves every argument as it was.
TEST_F(NuevaParcela, ElAsistenteGuardaSusLimites)
{
    Abre(kOlivo);
    if (HasFatalFailure() || IsSkipped()) return;
    int minimo = 0, maximo = 0;
    QString primera;
    RespondeCodigo({}, {}, {}, 0, "X1");
    Asistente([&](frmNueva& w) {
        primera = w.cmbProvincias->itemText(0);
        EXPECT_EQ(w.cmbProvincias->currentIndex(), 0);
        EXPECT_EQ(w.Campania(), mdlCampania::CampaniaActual());
        EXPECT_EQ(w.txtAnio->text(), mdlCampania::NombreCampania(QString::number(mdlCampania::CampaniaActual())));
        IrACampania(w, 1800);
        minimo = w.Campania();
        IrACampania(w, 12000);
        maximo = w.Campania();
        EXPECT_EQ(w.txtAnio->text(), mdlCampania::NombreCampania("9999"));
        IrACampania(w, 2030);
        w.txtIdentificacion->setText("Nueva");
        w.txtCodigo_Click();
        w.cmdSiguiente->click();
        w.cmdTerminar->click();
    });
    frmNueva w(f);
    w.BDat = &f->BDDatos;
    QString prov = "Provincia que no existe", codProv, term, codTerm, parcel = "texto", ident, codParc, termCat = "x";
    int anio = 1950, modo = 0;
    ASSERT_EQ(w.Mostrar(prov, codProv, term, codTerm, anio, parcel, ident, codParc, modo, termCat), 1);
    EXPECT_EQ(minimo, 1901);
    EXPECT_EQ(maximo, 9999);
    EXPECT_EQ(modo, 1);
    EXPECT_EQ(anio, 2030);
    EXPECT_EQ(prov, primera);
    EXPECT_EQ(codParc, "X1");
    EXPECT_EQ(termCat, "");
    EXPECT_EQ(parcel, "texto");
    EXPECT_EQ(ident, "Nueva");
    EXPECT_EQ(codProv.size(), 2);
    EXPECT_EQ(codTerm.size(), 3);

    Asistente([](frmNueva& d) { d.cmdCancelar->click(); });
    frmNueva w2(f);
    w2.BDat = &f->BDDatos;
    QString prov2 = "a", codProv2 = "b", term2 = "c", codTerm2 = "d", parcel2 = "e", ident2 = "f", codParc2 = "g",
            termCat2 = "h";
    int anio2 = 1950, modo2 = 0;
    EXPECT_EQ(w2.Mostrar(prov2, codProv2, term2, codTerm2, anio2, parcel2, ident2, codParc2, modo2, termCat2), 0);
    EXPECT_EQ(QStringList({prov2, codProv2, term2, codTerm2, parcel2, ident2, codParc2, termCat2}),
              QStringList({"a", "b", "c", "d", "e", "f", "g", "h"}));
    EXPECT_EQ(anio2, 1950);
    EXPECT_EQ(modo2, 0);
    SinErrores();
}

// Every caption of both pages reads whole and nothing covers another, in both modes.
TEST_F(NuevaParcela, LasPaginasSeLeenEnteras)
{
    Abre(kHorticolas);
    if (HasFatalFailure() || IsSkipped()) return;
    auto revisa = [](frmNueva& w, const char* pagina) {
        SCOPED_TRACE(pagina);
        EXPECT_EQ(EtiquetasCortadas(&w).join(", ").toStdString(), "");
        EXPECT_EQ(EtiquetasSolapadas(&w).join(", ").toStdString(), "");
        EXPECT_EQ(ComboCortado(w.cmbProvincias), QString());
        EXPECT_EQ(ComboCortado(w.cmbTerminos), QString());
    };
    RespondeCodigo("20", "300", "4");
    Asistente([&](frmNueva& w) {
        w.show();
        revisa(w, "datos, parcela nueva");
        w.txtIdentificacion->setText("Identificación larga");
        w.txtCodigo_Click();
        w.cmdSiguiente->click();
        EXPECT_EQ(w.Paso(), 3);
        revisa(w, "confirmación");
        w.hide();
        w.cmdCancelar->click();
    });
    f->mnuNuevaParcAnio->trigger();
    Asistente([&](frmNueva& w) {
        w.show();
        revisa(w, "datos, campaña nueva");
        w.hide();
        w.cmdCancelar->click();
    });
    f->cmdNewCampParc[1]->click();
    // the sheet's buttons show their captions whole
    for (size_t i = 1; i <= 2; ++i) {
        QPushButton* b = f->cmdNewCampParc[i];
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 8) << i;
    }
    SinErrores();
}

// ---------------------------------------------------------------- list filters

// The vegetables cycle: a cycle lists only its parcels (and none for a cycle without parcels,
// emptying the sheet); " Todos" lists them all again.
TEST_F(NuevaParcela, ElCicloFiltraLasParcelas)
{
    Abre(kHorticolas);
    if (HasFatalFailure() || IsSkipped()) return;
    EXPECT_TRUE(f->cmbCiclo->isEnabled());
    const QString nijar = NombreTermino("04", "066");
    Elige(f->cmbCiclo, 2);
    EXPECT_EQ(f->Ciclo, 2);
    // only Níjar has a parcel of cycle 2: the window moves there
    EXPECT_EQ(Items(f->cmbTerminos), QStringList{nijar});
    EXPECT_EQ(f->CodParcela, "031-00008-01-002");
    Elige(f->cmbCiclo, 3);
    EXPECT_EQ(f->cmbParcelas->count(), 0);
    for (size_t n = 1; n < f->txtDParc.size(); ++n) EXPECT_TRUE(f->txtDParc[n]->text().isEmpty()) << n;
    Elige(f->cmbCiclo, 0);
    EXPECT_EQ(f->Ciclo, 0);
    EXPECT_EQ(Items(f->cmbTerminos).size(), 2);
    EXPECT_GT(f->cmbParcelas->count(), 0);
    SinErrores();
}

// "Ver sólo parc. muestreadas": ticked, the marks of every parcel are replaced by the marks of
// the parcels with samplings and only those are listed; unticked (by itself or through "only
// marked"), every parcel is listed again and the user's own marks are back as they were. Marks
// left aside when the program ended with the filter on come back at the next start.
TEST_F(NuevaParcela, SoloParcelasMuestreadas)
{
    Abre(kOlivo);
    if (HasFatalFailure() || IsSkipped()) return;
    bdPrueba.Ejecutar("UPDATE D_PARCELAS SET MARCA = True WHERE CODPARCELA = " + Q(kOlivo.codigoUsado));
    bdPrueba.Ejecutar("UPDATE D_PARCELAS SET MARCA = True WHERE CODPARCELA = " + Q(kOlivo.parcela) +
                      " AND ANIO <> " + QString::number(kAnio));
    const QStringList marcasUsuario = FilasDe(bdPrueba, "SELECT CODPARCELA, ANIO, MARCA FROM D_PARCELAS "
                                                        "ORDER BY CODPARCELA, ANIO");
    f->tbsDatos->Selecciona(2);
    ASSERT_EQ(f->FichaActual, 3);
    ASSERT_TRUE(f->chkSoloConMuestr->isEnabled());
    const QString vereda = mdlLeeCombos::TextoParcela(kOlivo.codigoUsado, kOlivo.identUsado);
    ASSERT_TRUE(Items(f->cmbParcelas).contains(vereda));
    const std::function<void()> quitaFiltro[] = {[&] { f->chkSoloConMuestr->click(); },
                                                 [&] { f->chkSoloMarca->click(); }};
    for (const auto& quita : quitaFiltro) {
        f->chkSoloConMuestr->click();
        EXPECT_TRUE(f->chkSoloMarca->isChecked());
        EXPECT_TRUE(f->SoloMarcadas);
        EXPECT_FALSE(Marcada(kOlivo.term, kOlivo.codigoUsado, kAnio));
        EXPECT_TRUE(Marcada(kOlivo.term, kOlivo.parcela, kAnio));
        EXPECT_FALSE(Items(f->cmbParcelas).contains(vereda));
        quita();
        EXPECT_FALSE(f->chkSoloConMuestr->isChecked());
        EXPECT_FALSE(f->chkSoloMarca->isChecked());
        EXPECT_FALSE(f->SoloMarcadas);
        EXPECT_TRUE(Items(f->cmbParcelas).contains(vereda));
        EXPECT_EQ(FilasDe(bdPrueba, "SELECT CODPARCELA, ANIO, MARCA FROM D_PARCELAS ORDER BY CODPARCELA, ANIO"),
                  marcasUsuario);
    }

    // the program ends with the filter on: the next start puts the user's marks back
    f->chkSoloConMuestr->click();
    ASSERT_FALSE(Marcada(kOlivo.term, kOlivo.codigoUsado, kAnio));
    delete frmMain::Instancia();
    f = PruebaVentanaPrincipal::Abre(kOlivo.numCultivo);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(FilasDe(bdPrueba, "SELECT CODPARCELA, ANIO, MARCA FROM D_PARCELAS ORDER BY CODPARCELA, ANIO"),
              marcasUsuario);
    SinErrores();
}

// The box "Ver sólo parc. muestreadas" wears its state as its ground: green while ticked, light
// cyan once unticked, over the box as it paints itself (not only round the tick square).
TEST_F(NuevaParcela, VerSoloMuestreadasSePintaSegunSuEstado)
{
    Abre(kOlivo);
    if (HasFatalFailure() || IsSkipped()) return;
    f->tbsDatos->Selecciona(2);
    f->show();
    QApplication::processEvents();
    QCheckBox* c = f->chkSoloConMuestr;
    ASSERT_TRUE(c->isVisible());
    struct Caso {
        const char* estado;
        bool marcada;
        QColor fondo;
    };
    const Caso casos[] = {{"marcada", true, QColor(0, 255, 0)}, {"desmarcada", false, QColor(192, 255, 255)}};
    for (const Caso& k : casos) {
        ClicIzquierdo(c);
        QApplication::processEvents();
        ASSERT_EQ(c->isChecked(), k.marcada) << k.estado;
        EXPECT_GT(ParteDelColor(c, k.fondo), 0.5) << k.estado;
    }
    SinErrores();
}

// Another naming mode in the options relabels the parcel list and keeps the parcel shown.
TEST_F(NuevaParcela, OtroModoDeNombreReetiquetaLaLista)
{
    Abre(kOlivo);
    if (HasFatalFailure() || IsSkipped()) return;
    gPrefsInicio.ModoListParc = 1;
    guion.Ventana("frmPrefs", [](QDialog& d) {
        auto& p = static_cast<frmPrefs&>(d);
        p.optListParc[3]->click();
        p.cmdAceptar->click();
        return 1;
    });
    f->mnuTools->trigger();
    EXPECT_EQ(gPrefsInicio.ModoListParc, 3);
    EXPECT_EQ(f->cmbParcelas->currentText(), kOlivo.identificacion);
    EXPECT_EQ(f->CodParcela, kOlivo.parcela);
    EXPECT_TRUE(Items(f->cmbParcelas).contains(kOlivo.identUsado));
    SinErrores();
}

}  // namespace

// A land-register code is given in the municipality chosen at the time (its cadastral
// municipality, greyed in the code dialog): choosing another municipality afterwards asks for
// the code again, so that the code checked is the code stored. Given again in Úbeda, the code of
// "Olivar del Camino" is refused, and nothing merges into that parcel.
TEST_F(NuevaParcela, OtroMunicipioTrasElCodigoLoPideDeNuevo)
{
    Abre(kOlivo);
    if (HasFatalFailure() || IsSkipped()) return;
    f->show();
    QApplication::processEvents();
    const auto antes = VolcadoDe(bdPrueba);
    const QString baeza = NombreTermino("23", "009"), ubeda = NombreTermino("23", "092");
    QStringList municipiosDelCodigo;   // the cadastral municipality the code dialog proposes, each time
    guion.Ventana("frmCodigo", [&](QDialog& d) {
        auto& c = static_cast<frmCodigo&>(d);
        c.show();
        QApplication::processEvents();
        municipiosDelCodigo << c.txtCod[1]->text();
        EXPECT_FALSE(c.txtCod[1]->isEnabled());
        const char* partes[] = {"", "", "15", "210", "1"};
        for (int i = 2; i <= 4; ++i) {
            QTest::mouseClick(c.txtCod[i], Qt::LeftButton, {}, QPoint(4, c.txtCod[i]->height() / 2));
            QTest::keyClicks(c.txtCod[i], partes[i]);
        }
        QTest::mouseClick(c.cmdAceptar, Qt::LeftButton);
        return d.result();
    });
    guion.MsgBox(mdlStdModulo::LeeLiteral("PARNEW07"));
    guion.MsgBox("Código 092-015-00210-01 ya usado por la Parcela Olivar del Camino en el Término " + ubeda +
                 ". Seleccionar otro Código");
    QStringList pasos;   // the page after each "Siguiente >"
    Asistente([&](frmNueva& w) {
        w.show();
        QApplication::processEvents();
        EligeConRaton(w.cmbTerminos, baeza);
        QTest::mouseClick(w.txtIdentificacion, Qt::LeftButton);
        QTest::keyClicks(w.txtIdentificacion, "Nueva Prueba");
        QTest::mouseClick(w.txtCodigo, Qt::LeftButton);
        EXPECT_EQ(w.txtCodigo->text(), "015-00210-01");
        // back to Úbeda: the code given in Baeza is no longer offered
        EligeConRaton(w.cmbTerminos, ubeda);
        EXPECT_EQ(w.txtCodigo->text(), "");
        QTest::mouseClick(w.cmdSiguiente, Qt::LeftButton);
        pasos << QString::number(w.Paso());
        // given again, now in Úbeda: the code of a parcel of Úbeda is refused
        QTest::mouseClick(w.txtCodigo, Qt::LeftButton);
        EXPECT_EQ(w.txtCodigo->text(), "015-00210-01");
        if (w.cmdSiguiente->isEnabled()) QTest::mouseClick(w.cmdSiguiente, Qt::LeftButton);
        pasos << QString::number(w.Paso());
        QTest::mouseClick(w.cmdCancelar, Qt::LeftButton);
        return;
    });
    f->activateWindow();
    QApplication::setActiveWindow(f);
    QTest::keyClick(f, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(municipiosDelCodigo, QStringList({"009", "092"}));
    EXPECT_EQ(pasos, QStringList({"2", "2"}));
    EXPECT_EQ(VolcadoDe(bdPrueba), antes);
    EXPECT_EQ(f->CodigoPT, kOlivo.prov + "-" + kOlivo.term + "-" + kOlivo.parcela);
    SinErrores();
}
