// The summary sampling card and the network card, opened from the card buttons of the main
// window's samplings sheet on the shipped examples: the lines built from the marks, the dates
// and their navigation, typing with its checks, the derived values, saving (all or nothing)
// and reopening, the question on closing, and the reset of the card's data.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <cmath>
#include <functional>
#include <optional>

#include "AvisoCasilla.h"
#include "ContadorTecleado.h"
#include "FallosArchivo.h"
#include "Disposicion.h"
#include "Legibilidad.h"
#include "PegadoUI.h"
#include "../../mainwindow/samplings/PruebaMuestreos.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/print/frmIntroFecha.h"
#include "mainwindow/sheets/frmFenologia.h"
#include "samplings/frmFichaRes.h"
#include "startup/mdlPerfilCultivo.h"

using namespace mdlVariables;

namespace {


class FichaResumen : public PruebaMuestreos {
protected:
    // Clicks card button 'boton' (1 summary, 2 network card) with 'manejador' driving the card;
    // false when no card window opened.
    static bool AbreFicha(frmMain* f, int boton, const std::function<void(frmFichaRes&)>& manejador)
    {
        bool abierta = false;
        ui::GuionUI guion;
        guion.Ventana("frmFichaRes", [&](QDialog& d) {
            abierta = true;
            manejador(static_cast<frmFichaRes&>(d));
            return 0;
        });
        f->cmdFichaRes[boton]->click();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        return abierta;
    }
    // The line of a datum code ("B02"); 0 when the card has none.
    static int Linea(const frmFichaRes& w, const QString& cod)
    {
        for (int i = 1; i <= w.NumLineas; ++i)
            if (w.Lineas[size_t(i)].Tipo + mdlStdModulo::RellenaCeros(w.Lineas[size_t(i)].Dato, 2) == cod) return i;
        return 0;
    }
    // Types into the box of a line as the user does after clicking it.
    static void Escribe(frmFichaRes& w, int i, const QString& texto)
    {
        w.txtDElabv_GotFocus(i);
        Teclea(w.txtDElabv[size_t(i)], texto);
    }
    static QString Caja(const frmFichaRes& w, int i) { return w.txtDElabv[size_t(i)]->text().trimmed(); }
    // A new date through the new-date button and its dialog.
    static void NuevaFecha(frmFichaRes& w, const QDate& fecha)
    {
        ui::GuionUI guion;
        guion.Ventana("frmIntroFecha", [fecha](QDialog& d) {
            auto& dlg = static_cast<frmIntroFecha&>(d);
            dlg.dtpFecha->setDate(fecha);
            dlg.cmdAceptar->click();
            return 1;
        });
        w.cmdNuevoMuest_Click();
    }
    static int DiaJes(const QDate& d) { return d.year() * 1000 + d.dayOfYear(); }
    // Codes of the lines a summary card built from the stored marks must hold, in card order.
    QStringList LineasEsperadas()
    {
        QStringList r;
        Recordset f = bd.AbreStatic("SELECT * FROM X_MUESTREOS WHERE CODDATO LIKE 'F*' AND SELECC > 0 "
                                    "ORDER BY CODDATO");
        if (!f.Eof() && f.Valor("CODDATO").toString().right(2).toInt() <= gNumEstadosF) r << "F01";
        Recordset rs = bd.AbreStatic("SELECT * FROM X_MUESTREOS WHERE SELECC = 1 ORDER BY NORDEN");
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString c = rs.Valor("CODDATO").toString();
            if (c.startsWith('F') && c.right(2).toInt() <= gNumEstadosF) continue;
            r << c;
        }
        return r;
    }
    static QStringList Codigos(const frmFichaRes& w)
    {
        QStringList r;
        for (int i = 1; i <= w.NumLineas; ++i)
            r << w.Lineas[size_t(i)].Tipo + mdlStdModulo::RellenaCeros(w.Lineas[size_t(i)].Dato, 2);
        return r;
    }
    int CuentaRegistros(const ParcelaEjemplo& p, int diaJes)
    {
        Recordset rs = bd.AbreStatic("SELECT COUNT(*) AS N FROM D_MUESTREOS WHERE CODPARCELA = '" + p.parc +
                                     "' AND DIAJES = " + QString::number(diaJes));
        return rs.Valor("N").toInt();
    }
};

// ---------------------------------------------------------------- filling, saving, reopening

// In each crop the summary card opens whole on a small screen: the header, the date controls
// and the page arrows inside their frames and over no other, every caption whole, the lines
// one under the other without touching and the longest pest captions whole.
TEST_F(FichaResumen, SeVeEnteraEnCadaCultivo)
{
    const ParcelaEjemplo patata{5, "41", "024", "009-00150-01", "Vega Baja"};
    const ParcelaEjemplo flor{9, "11", "016", "005-00311-01", "Invernadero Claveles"};
    for (const ParcelaEjemplo& p : {kTomate, kOlivar, patata, kAlgodon, flor}) {
        SCOPED_TRACE(p.nombre.toStdString());
        if (frmMain::Instancia()) delete frmMain::Instancia();
        bd.Cerrar();
        NuevoEntorno();
        frmMain* f = Abre(p);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->cmdFichaRes[1]->isEnabled());
        EXPECT_TRUE(AbreFicha(f, 1, [](frmFichaRes& w) {
            EXPECT_EQ(AbreYRevisa(&w).join("\n").toStdString(), "");
            w.cmdSalir_Click();
        }));
    }
}

// In each crop the summary card holds the marked data, takes values on a new date, saves them
// into that date's sampling records and shows them again when reopened.
TEST_F(FichaResumen, SeRellenaGuardaYReabreEnCadaCultivo)
{
    struct Valor {
        QString cod, tecleo, mostrado;
        float guardado;
    };
    struct Caso {
        ParcelaEjemplo parcela;
        QDate fecha;            // after the campaign's last sampling
        QList<Valor> valores;   // data of at least two sampling types
    };
    const QList<Caso> casos = {
        {kTomate, QDate(2024, 11, 20), {{"B01", "12", "12", 12.0f}, {"U01", "3,5", "3,50", 3.5f}}},
        {kOlivar, QDate(2025, 6, 10), {{"P01", "4", "4", 4.0f}, {"M01", "2,25", "2,25", 2.25f}}},
        {kRemolacha, QDate(2025, 6, 2), {{"G02", "3", "3", 3.0f}, {"K01", "1,5", "1,50", 1.5f}, {"W18", "62", "62", 62.0f}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.parcela.nombre.toStdString());
        if (frmMain::Instancia()) delete frmMain::Instancia();
        bd.Cerrar();
        NuevoEntorno();
        frmMain* f = Abre(c.parcela);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->cmdFichaRes[1]->isEnabled());
        ASSERT_FALSE(f->cmdFichaRes[1]->isHidden());
        const QStringList esperadas = LineasEsperadas();
        Recordset& hoja = f->RecFichas[3];
        const QString fechaHoja = hoja.Abierto() && !hoja.Eof() && !hoja.Bof()
                                      ? mdlCampania::FechaDeDiaJes(hoja.Valor("DIAJES").toInt(), 2)
                                      : QString();
        ASSERT_FALSE(fechaHoja.isEmpty());
        bool revisada = false;
        ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
            EXPECT_EQ(w.lblParc->text(), " " + f->TxtParcela);
            EXPECT_EQ(w.lblCampania->text(), " " + mdlCampania::NombreCampania(QString::number(kCampania)));
            EXPECT_EQ(Codigos(w), esperadas);
            EXPECT_EQ(w.lblDElab[1]->text(), " Estados Fenológicos");
            // the card opens on the sampling shown on the sheet
            EXPECT_TRUE(w.lblFecha->text().endsWith(fechaHoja)) << w.lblFecha->text().toStdString();
            NuevaFecha(w, c.fecha);
            EXPECT_EQ(w.lblFecha->text(), "Nuevo: " + c.fecha.toString("dd/MM/yyyy"));
            for (const Valor& v : c.valores) {
                const int i = Linea(w, v.cod);
                ASSERT_GT(i, 0) << v.cod.toStdString();
                EXPECT_TRUE(Caja(w, i).isEmpty());
                Escribe(w, i, v.tecleo);
                EXPECT_EQ(Caja(w, i), v.tecleo);
            }
            {
                ui::GuionUI guion;
                guion.MsgBox("¿Guardar cambios realizados en la ficha?", ui::vbYes);
                w.cmdSaveFicha_Click();
                EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
            }
            EXPECT_FALSE(w.Cambios);
            // nothing left to save: the window closes without asking
            ui::GuionUI sinPreguntas;
            w.cmdSalir_Click();
            EXPECT_TRUE(w.Cerrada);
            EXPECT_TRUE(sinPreguntas.Errores().isEmpty()) << sinPreguntas.Errores().join("\n").toStdString();
            revisada = true;
        }));
        ASSERT_TRUE(revisada);
        const int dj = DiaJes(c.fecha);
        for (const Valor& v : c.valores) {
            EXPECT_FLOAT_EQ(mdlValores::CSng(Lee(c.parcela, v.cod.left(1), dj, v.cod.right(2).toInt())), v.guardado)
                << v.cod.toStdString();
            Recordset rs = bd.AbreStatic("SELECT * FROM D_MUESTREOS WHERE CODPARCELA = '" + c.parcela.parc +
                                         "' AND TIPOMUESTREO = '" + v.cod.left(1) + "' AND DIAJES = " +
                                         QString::number(dj));
            ASSERT_FALSE(rs.Eof());
            EXPECT_EQ(rs.Valor("CAMPAÑA").toInt(), kCampania);
            EXPECT_EQ(rs.Valor("ANIO").toInt(), c.fecha.year());
            EXPECT_EQ(rs.Valor("DIAJUL").toInt(), c.fecha.dayOfYear());
        }
        // the card was built: the next opening uses it as it stands
        EXPECT_FALSE(f->CambioFichaRes);

        // reopened, the last date is the saved one and shows the values
        ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
            EXPECT_EQ(Codigos(w), esperadas);
            w.cmdSelecc_Click(4);
            const int n = w.lstFechas->count();
            EXPECT_EQ(w.lblFecha->text(), QString("Nº %1/%1 Fecha %2").arg(n).arg(c.fecha.toString("dd/MM/yyyy")));
            for (const Valor& v : c.valores) EXPECT_EQ(Caja(w, Linea(w, v.cod)), v.mostrado) << v.cod.toStdString();
            w.cmdSalir_Click();
        }));
    }
}

// The phenology line takes its states from the phenology dialog and writes one datum per state.
TEST_F(FichaResumen, LineaDeEstadosFenologicos)
{
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    const QDate fecha(2024, 11, 22);
    ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
        ASSERT_EQ(w.Lineas[1].TipoEntrada, 11);
        NuevaFecha(w, fecha);
        ui::GuionUI guion;
        guion.Ventana("frmFenologia", [](QDialog& d) {
            auto& dlg = static_cast<frmFenologia&>(d);
            dlg.chkEstado[2]->setChecked(true);
            dlg.chkEstado[4]->setChecked(true);
            dlg.cmbEstados->setCurrentIndex(3);
            dlg.cmdAceptar->click();
            return 1;
        });
        w.txtDElabv_Click(1);
        EXPECT_EQ(w.lblFenol->text(), "01210000");
        EXPECT_FALSE(Caja(w, 1).isEmpty());
        guion.MsgBox("¿Guardar", ui::vbYes);
        w.cmdSaveFicha_Click();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }));
    const int dj = DiaJes(fecha);
    const QList<QVariant> esperado = {QVariant(), 1, 2, 1, QVariant(), QVariant(), QVariant(), QVariant()};
    for (int d = 1; d <= 8; ++d) {
        const QVariant v = Lee(kTomate, "F", dj, d);
        if (esperado[d - 1].isNull())
            EXPECT_TRUE(v.isNull()) << d;
        else
            EXPECT_EQ(mdlValores::CSng(v), esperado[d - 1].toFloat()) << d;
    }
    // loaded again, the same states
    ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
        w.cmdSelecc_Click(4);
        EXPECT_EQ(w.lblFenol->text(), "01210000");
    }));
}

// Cotton's phenology groups come first from the crop's own card lines: one datum of the group is
// picked from a list and saved as 1, the others Null; "00- Sin dato/Borrar dato" clears them. A
// yes/no line picks "SI" or "NO".
TEST_F(FichaResumen, GruposYLineasSiNo)
{
    frmMain* f = Abre(kAlgodon);
    ASSERT_NE(f, nullptr);
    const QDate fecha(2024, 6, 1);
    const int dj = DiaJes(fecha);
    auto elige = [](frmFichaRes& w, const QString& empieza) {
        for (int r = 0; r < w.lstDatos->count(); ++r)
            if (w.lstDatos->item(r)->text().startsWith(empieza)) w.lstDatos->setCurrentRow(r);
        w.lstDatos_DblClick();
    };
    int linea = 0;
    ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
        const QStringList cods = Codigos(w);
        ASSERT_GE(cods.size(), 4);
        EXPECT_EQ(cods.mid(0, 3), QStringList({"D01", "D07", "F01"}));
        EXPECT_EQ(w.Lineas[1].TipoEntrada, 51);
        EXPECT_EQ(w.Lineas[1].DatoFin, 6);
        NuevaFecha(w, fecha);
        w.txtDElabv_Click(1);
        ASSERT_TRUE(w.lstDatos->isVisibleTo(&w));
        ASSERT_EQ(w.lstDatos->count(), 7);
        EXPECT_EQ(w.lstDatos->item(0)->text(), "00- Sin dato/Borrar dato");
        EXPECT_EQ(w.lstDatos->item(5)->text(), "05- 05 Floración");
        elige(w, "05");
        EXPECT_EQ(w.txtDElabv[1]->text(), " 05- 05 ");
        EXPECT_FALSE(w.lstDatos->isVisibleTo(&w));
        // a numeric line taken as a yes/no line
        linea = 4;
        w.Lineas[size_t(linea)].TipoEntrada = 12;
        w.txtDElabv_Click(linea);
        EXPECT_EQ(PruebaVentanaPrincipal::Lineas(w.lstDatos), QStringList({"NO", "SI", "Sin Dato"}));
        elige(w, "SI");
        EXPECT_EQ(Caja(w, linea), "SI");
        ui::GuionUI guion;
        guion.MsgBox("¿Guardar", ui::vbYes);
        w.cmdSaveFicha_Click();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }));
    for (int d = 1; d <= 6; ++d) {
        const QVariant v = Lee(kAlgodon, "D", dj, d);
        if (d == 5)
            EXPECT_EQ(mdlValores::CSng(v), 1.0f);
        else
            EXPECT_TRUE(v.isNull()) << d;
    }
    ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
        w.cmdSelecc_Click(4);
        EXPECT_EQ(w.txtDElabv[1]->text(), " 05- 05");
        w.Lineas[size_t(linea)].TipoEntrada = 12;
        w.CargaFicha();
        EXPECT_EQ(w.txtDElabv[size_t(linea)]->text(), " SI");
        w.txtDElabv_Click(1);
        elige(w, "00");
        EXPECT_TRUE(Caja(w, 1).isEmpty());
        ui::GuionUI guion;
        guion.MsgBox("¿Guardar", ui::vbYes);
        w.cmdSalir_Click();
        EXPECT_TRUE(w.Cerrada);
    }));
    for (int d = 1; d <= 6; ++d) EXPECT_TRUE(Lee(kAlgodon, "D", dj, d).isNull()) << d;
}

// ---------------------------------------------------------------- checks while typing

// Each refusal and warning of a typed value, on the summary card and on the network card.
TEST_F(FichaResumen, AvisosYRechazosDeUnValorTecleado)
{
    struct Caso {
        ParcelaEjemplo parcela;
        int boton;
        QString cod;
        QString titulo;    // caption given to the line (empty: the card's own)
        QString tecleo;
        QString mensaje;   // empty: none
        QString queda;
        bool rosa;
    };
    const QString habitual = "El valor excede el máximo habitual = ";
    const QString maximo = "El valor excede el máximo para el dato";
    const QList<Caso> casos = {
        // warning value above 5: warned once, kept and highlighted
        {kTomate, 1, "B02", {}, "12", habitual + "10", "12", true},
        {kTomate, 1, "B02", {}, "10", {}, "10", false},
        {kRemolacha, 1, "K01", {}, "11", habitual + "10", "11", true},
        // the network card warns as the samplings sheet does for the same datum: a count it takes
        // is never refused and emptied there
        {kTomate, 2, "T02", {}, "3", {}, "3", false},
        {kTomate, 2, "T02", {}, "7", habitual + "6", "7", true},
        {kOlivar, 2, "C01", {}, "4", {}, "4", false},
        {kAlgodon, 2, "H02", {}, "6", {}, "6", false},
        {kAlgodon, 2, "H02", {}, "11", habitual + "10", "11", true},
        // no warning value: percentages up to 100, levels up to 3
        {kOlivar, 1, "M02", {}, "100", {}, "100", false},
        {kOlivar, 1, "M02", {}, "100,5", maximo, "", false},
        {kOlivar, 1, "P01", " Ataque Nivel (0-3)", "3", {}, "3", false},
        {kOlivar, 1, "P01", " Ataque Nivel (0-3)", "3,5", maximo, "", false},
        {kOlivar, 1, "P01", " Ataque Nivel (0-3)", "4", maximo, "", false},
        // letters are dropped, one decimal separator only (a second one is refused with a word, as
        // in every number box), seven digits at most
        {kOlivar, 1, "P01", {}, "1a2.,5", "El número ya tiene separador decimal", "12,5", false},
        {kOlivar, 1, "P01", {}, "123456789", {}, "1234567", false},
    };
    QString abierta;
    frmMain* f = nullptr;
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.parcela.nombre + " " + c.cod + " " + c.tecleo).toStdString());
        if (abierta != c.parcela.parc) {
            if (frmMain::Instancia()) delete frmMain::Instancia();
            bd.Cerrar();
            NuevoEntorno();
            f = Abre(c.parcela);
            ASSERT_NE(f, nullptr);
            abierta = c.parcela.parc;
        }
        ASSERT_TRUE(AbreFicha(f, c.boton, [&](frmFichaRes& w) {
            const int i = Linea(w, c.cod);
            ASSERT_GT(i, 0);
            // a date without values, so that nothing stored colours the box
            NuevaFecha(w, c.parcela.cultivo == 10 ? QDate(2024, 11, 28) : QDate(2025, 6, 20));
            if (!c.titulo.isEmpty()) w.lblDElab[size_t(i)]->setText(c.titulo);
            ui::GuionUI guion;
            if (!c.mensaje.isEmpty()) EsperaAviso(guion, c.mensaje);
            Escribe(w, i, c.tecleo);
            w.CompruebaLinea(i);   // the line left: what was typed is checked
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
            EXPECT_EQ(Caja(w, i), c.queda);
            EXPECT_EQ(Fondo(w.txtDElabv[size_t(i)]) == kRosa, c.rosa);
            EXPECT_TRUE(w.Cambios);
            ui::GuionUI cierre;
            cierre.MsgBox("¿Guardar", ui::vbNo);
            w.cmdSalir_Click();
        }));
    }
}

// Keys typed at speed past a datum's usual maximum all reach the box: the warning waits until
// the line is left (Tab), so that no key typed after the one that passed the maximum is lost to
// the message window, and what is saved is the whole number typed. On the summary card and on the
// network card alike.
TEST_F(FichaResumen, LoTecleadoDeprisaLlegaEnteroYSeAvisaAlDejarLaLinea)
{
    struct Caso {
        int boton;
        QString cod;
        QString tecleo;
        QString aviso;
    };
    const QList<Caso> casos = {
        {1, "H01", "450", "El valor excede el máximo habitual = 30"},   // trap catches
        {2, "E02", "120", "El valor excede el máximo habitual = 10"},   // shoots attacked (%)
    };
    frmMain* f = Abre(kAlgodon);
    ASSERT_NE(f, nullptr);
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.cod + " " + c.tecleo).toStdString());
        const QDate fecha = QDate(2025, 6, 20).addDays(n++);
        ASSERT_TRUE(AbreFicha(f, c.boton, [&](frmFichaRes& w) {
            w.show();
            NuevaFecha(w, fecha);
            QApplication::processEvents();
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            const int i = Linea(w, c.cod);
            ASSERT_GT(i, 0);
            QLineEdit* caja = w.txtDElabv[size_t(i)];
            ASSERT_TRUE(caja->isVisible());
            QTest::mouseClick(caja, Qt::LeftButton);
            ASSERT_TRUE(caja->hasFocus());
            ui::GuionUI tecleo;   // nothing is said while the keys go in
            QTest::keyClicks(caja, c.tecleo);
            EXPECT_TRUE(tecleo.Textos().isEmpty()) << tecleo.Textos().join("\n").toStdString();
            EXPECT_EQ(Caja(w, i), c.tecleo);
            EXPECT_EQ(Fondo(caja), kRosa);
            ui::GuionUI salida;
            EsperaAviso(salida, c.aviso);
            QTest::keyClick(caja, Qt::Key_Tab);
            EXPECT_NE(w.focusWidget(), caja);
            EXPECT_EQ(salida.PasosPendientes(), 0);
            EXPECT_TRUE(salida.Errores().isEmpty()) << salida.Errores().join("\n").toStdString();
            EXPECT_EQ(Caja(w, i), c.tecleo);
            ui::GuionUI guarda;
            guarda.MsgBox("¿Guardar cambios realizados en la ficha?", ui::vbYes);
            QTest::mouseClick(w.cmdSaveFicha, Qt::LeftButton);
            EXPECT_EQ(guarda.PasosPendientes(), 0);
            EXPECT_TRUE(guarda.Errores().isEmpty()) << guarda.Errores().join("\n").toStdString();
            w.cmdSalir_Click();
        }));
        EXPECT_DOUBLE_EQ(Lee(kAlgodon, c.cod.left(1), DiaJes(fecha), c.cod.mid(1).toInt()).toDouble(),
                         c.tecleo.toDouble());
    }
}

// What is pasted into a number box is read by the rule every number box of the program reads
// by: as the same keys typed (the blanks around it dropped, either decimal sign the decimal comma,
// a point before three digits and a comma after them a thousands mark, a point before three
// digits asked about on saving) and checked as a typed value; a text its keys could not give
// (letters, a unit) is refused naming the datum and leaves the box empty, and a number with more
// digits than a value keeps is refused as it is pasted, so that no value goes unsaved, or is
// stored as another number or as infinity, without the user knowing.
TEST_F(FichaResumen, LoPegadoSeLeeComoNumeroOSeRechaza)
{
    struct Caso {
        QString pegado;
        QString mensaje;   // empty: none
        QString queda;
        QVariant guardado;   // null: no value stored
        int respuesta = ui::vbOK;   // to the message
        QString cod = "M02";        // a percentage line of the olive card
        QString alGuardar = {};     // the thousands question on saving, answered No; empty: none
    };
    const QString noSeLee = "no se puede guardar tal cual: escríbalo solo con cifras (como mucho 7) y, si lleva "
                            "decimales, con la coma decimal (por ejemplo 1250 o 12,5).";
    const QString enorme = "123456789012345678901234567890123456789012345";
    const QString noCabe = "El número «" + enorme + "» no cabe en la casilla «%1», que admite como mucho 7 cifras: "
                                                    "no se ha pegado.";
    const QList<Caso> casos = {
        {"12", {}, "12", 12.0},
        {"2.5", {}, "2,5", 2.5},
        {" 7,25 ", {}, "7,25", 7.25},
        {"12 kg", noSeLee, "", QVariant()},
        {"abc", noSeLee, "", QVariant()},
        // read as typed: 1234,5, above the most a percentage takes
        {"1.234,5", "El valor excede el máximo para el dato", "", QVariant()},
        {"100,5", "El valor excede el máximo para el dato", "", QVariant()},
        // a point before three digits may mean thousands: asked on saving, as typed
        {"1.250", {}, "1,250", 1.25, ui::vbOK, "M02", "¿Quería escribir 1250?"},
        // a number no value holds is refused naming the box, never stored as infinity
        {enorme, noCabe.arg("Frutos con picada total (%)"), "", QVariant()},
        {enorme, noCabe.arg("Hembras adultas por rama"), "", QVariant(), ui::vbOK, "C01"},
        {"45", "El valor excede el máximo habitual = 6", "45", 45.0, ui::vbOK, "C01"},
    };
    frmMain* f = Abre(kOlivar);
    ASSERT_NE(f, nullptr);
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.cod + " " + c.pegado).toStdString());
        const QDate fecha = QDate(2025, 6, 20).addDays(n++);
        ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
            const int i = Linea(w, c.cod);
            ASSERT_GT(i, 0);
            NuevaFecha(w, fecha);
            QLineEdit* caja = w.txtDElabv[size_t(i)];
            w.txtDElabv_GotFocus(i);
            QApplication::clipboard()->setText(c.pegado);
            ui::GuionUI guion;
            if (!c.mensaje.isEmpty()) EsperaAviso(guion, c.mensaje, c.respuesta);
            QKeyEvent pegar(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
            QApplication::sendEvent(caja, &pegar);
            QApplication::processEvents();   // a paste refused is told once the edit is over
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
            EXPECT_EQ(guion.PasosPendientes(), 0);
            EXPECT_EQ(Caja(w, i), c.queda);
            // a paste refused as it is pasted changes nothing: nothing is asked on leaving
            const bool cambia = !c.mensaje.startsWith("El número «");
            EXPECT_EQ(w.Cambios, cambia);
            ui::GuionUI cierre;
            if (cambia) cierre.MsgBox("¿Guardar", ui::vbYes);
            if (!c.alGuardar.isEmpty()) cierre.MsgBox(c.alGuardar, ui::vbNo);
            w.cmdSalir_Click();
            EXPECT_TRUE(cierre.Errores().isEmpty()) << cierre.Errores().join("\n").toStdString();
            EXPECT_EQ(cierre.PasosPendientes(), 0);
        }));
        Recordset rs = bd.AbreStatic("SELECT DATO" + QString::number(c.cod.mid(1).toInt()) +
                                     " AS V FROM D_MUESTREOS WHERE CODPARCELA = '" + kOlivar.parc +
                                     "' AND TIPOMUESTREO = '" + c.cod.left(1) +
                                     "' AND DIAJES = " + QString::number(DiaJes(fecha)));
        const QVariant v = rs.Eof() ? QVariant() : rs.Valor("V");
        if (c.guardado.isNull())
            EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
        else
            EXPECT_NEAR(v.toDouble(), c.guardado.toDouble(), 1e-6);
    }
}

// A warning is given once while the box stays highlighted (as its line is left); a value back
// under the warning value takes the highlight away.
TEST_F(FichaResumen, UnAvisoPorCaja)
{
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
        const int i = Linea(w, "B02");
        ui::GuionUI guion;
        EsperaAviso(guion, "El valor excede el máximo habitual = 10");
        Escribe(w, i, "12");
        w.txtDElabv_LostFocus(i);
        Teclea(w.txtDElabv[size_t(i)], "0");
        w.txtDElabv_LostFocus(i);
        EXPECT_EQ(Caja(w, i), "120");
        EXPECT_EQ(Fondo(w.txtDElabv[size_t(i)]), kRosa);
        Tecla(w.txtDElabv[size_t(i)], Qt::Key_Backspace);
        Tecla(w.txtDElabv[size_t(i)], Qt::Key_Backspace);
        EXPECT_EQ(Caja(w, i), "1");
        EXPECT_NE(Fondo(w.txtDElabv[size_t(i)]), kRosa);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        guion.MsgBox("¿Guardar", ui::vbNo);
        w.cmdSalir_Click();
    }));
}

// Without a date shown nothing can be entered: the keys, the arrows and the clicks say so,
// and the list button offers a new sampling.
TEST_F(FichaResumen, SinFechaNoSeEntraNada)
{
    PreparaBD(kTomate);
    bd.Ejecutar("DELETE FROM D_MUESTREOS WHERE CODPARCELA = '" + kTomate.parc + "'");
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
        EXPECT_TRUE(w.lblFecha->text().isEmpty());
        EXPECT_EQ(w.lstFechas->count(), 0);
        const int i = Linea(w, "B02");
        const QString tecla = "Seleccione una fecha de muestreo antes de introducir los datos";
        ui::GuionUI guion;
        guion.Nota(tecla).Nota(tecla).MsgBox(
            "Seleccione una fecha de muestreo o abra una nueva antes de introducir los datos");
        guion.MsgBox("No hay muestreos abiertos en esta parcela para los datos seleccionados.", ui::vbNo);
        Escribe(w, i, "5");
        Tecla(w.txtDElabv[size_t(i)], Qt::Key_Down);
        w.txtDElabv_Click(i);
        w.cmdListMuestreos_Click();
        EXPECT_TRUE(Caja(w, i).isEmpty());
        EXPECT_FALSE(w.Cambios);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        w.cmdSalir_Click();
        EXPECT_TRUE(w.Cerrada);
    }));
}

// ---------------------------------------------------------------- what keeps the card from opening

TEST_F(FichaResumen, TarjetasQueNoSeAbren)
{
    struct Caso {
        QString nombre;
        int boton;
        std::function<void(BDatos&, frmMain*)> prepara;
        QStringList mensajes;
    };
    const QList<Caso> casos = {
        {"sin datos marcados", 1,
         [](BDatos& b, frmMain*) { b.Ejecutar("UPDATE X_MUESTREOS SET SELECC = 0"); },
         {"No hay seleccionado datos para la ficha resumen\nMarque alguno haciendo 'clic' sobre los casilleros de "
          "la izquierda"}},
        {"parcela sin especie", 2,
         [](BDatos& b, frmMain* f) {
             b.Ejecutar("UPDATE D_PARCELAS SET DATO" + QString::number(gNumDatoEspecie) + " = Null");
             f->cmbParcelas_Click();
         },
         {"Es necesario indicar la especie para la parcela"}},
        {"especie sin ficha VESO", 2,
         [](BDatos& b, frmMain* f) {
             b.Ejecutar("UPDATE D_PARCELAS SET DATO" + QString::number(gNumDatoEspecie) + " = 'Lechuga'");
             f->cmbParcelas_Click();
         },
         {"La especie 'Lechuga' no tiene datos definidos en la Ficha VESO.", "Error al generar la Ficha VESO"}},
        {"especie que no es una columna", 2,
         [](BDatos& b, frmMain* f) {
             b.Ejecutar("UPDATE D_PARCELAS SET DATO" + QString::number(gNumDatoEspecie) + " = 'Tomate > 0 OR 1'");
             f->cmbParcelas_Click();
         },
         {"no tiene datos definidos en la Ficha VESO", "Error al generar la Ficha VESO"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre.toStdString());
        if (frmMain::Instancia()) delete frmMain::Instancia();
        bd.Cerrar();
        NuevoEntorno();
        frmMain* f = Abre(kTomate);
        ASSERT_NE(f, nullptr);
        c.prepara(bd, f);
        ui::GuionUI guion;
        for (const QString& m : c.mensajes) EsperaAviso(guion, m);
        bool abierta = false;
        guion.Ventana("frmFichaRes", [&](QDialog&) {
            abierta = true;
            return 0;
        });
        f->CambioFichaRes = true;
        f->cmdFichaRes[c.boton]->click();
        EXPECT_FALSE(abierta);
        EXPECT_TRUE(f->CambioFichaRes);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
}

// ---------------------------------------------------------------- the network card

// The vegetables network card holds the lines of the parcel's species, shows the species and
// insists on a dominant state; afterwards the summary card is built again from the marks.
TEST_F(FichaResumen, FichaVESOdeHortalizasPorEspecie)
{
    struct Caso {
        ParcelaEjemplo parcela;
        QString especie;
    };
    for (const Caso& c : {Caso{kTomate, "Tomate"}, Caso{kPimiento, "Pimiento"}}) {
        SCOPED_TRACE(c.especie.toStdString());
        if (frmMain::Instancia()) delete frmMain::Instancia();
        bd.Cerrar();
        NuevoEntorno();
        frmMain* f = Abre(c.parcela);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->cmdFichaRes[2]->isEnabled());
        QStringList esperadas;
        for (Recordset rs = gBDAux().AbreStatic("SELECT CODDATO FROM X_FICHA_VESO WHERE " + c.especie +
                                                 " > 0 ORDER BY NORDEN");
             !rs.Eof(); rs.MoveNext())
            esperadas << rs.Valor("CODDATO").toString();
        ASSERT_FALSE(esperadas.isEmpty());
        const QDate fecha(2024, 11, 25);
        f->CambioFichaRes = false;
        ASSERT_TRUE(AbreFicha(f, 2, [&](frmFichaRes& w) {
            EXPECT_EQ(Codigos(w), esperadas);
            EXPECT_EQ(w.lblEspecie->text(), c.especie);
            EXPECT_EQ(w.ModoFenologia, "VESO");
            for (int i = 1; i <= w.NumLineas; ++i) EXPECT_TRUE(w.Lineas[size_t(i)].Relacion.isEmpty());
            NuevaFecha(w, fecha);
            ui::GuionUI guion;
            int veces = 0;
            guion.MsgBox("Debe indicar el estado dominante");
            guion.Ventana("frmFenologia", [&](QDialog& d) {
                auto& dlg = static_cast<frmFenologia&>(d);
                dlg.chkEstado[3]->setChecked(true);
                dlg.cmdAceptar->click();   // refused: no dominant state
                ++veces;
                dlg.cmbEstados->setCurrentIndex(3);
                dlg.cmdAceptar->click();
                return 1;
            });
            w.txtDElabv_Click(1);
            EXPECT_EQ(veces, 1);
            EXPECT_EQ(w.lblFenol->text(), "00200000");
            Escribe(w, Linea(w, "B04"), "7");
            guion.MsgBox("¿Guardar", ui::vbYes);
            w.cmdSalir_Click();
            EXPECT_TRUE(w.Cerrada);
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        }));
        EXPECT_FLOAT_EQ(mdlValores::CSng(Lee(c.parcela, "B", DiaJes(fecha), 4)), 7.0f);
        EXPECT_FLOAT_EQ(mdlValores::CSng(Lee(c.parcela, "F", DiaJes(fecha), 3)), 2.0f);
        // the work table holds the network card: the summary card is rebuilt next time
        EXPECT_TRUE(f->CambioFichaRes);
        ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) { EXPECT_EQ(Codigos(w), LineasEsperadas()); }));
        EXPECT_FALSE(f->CambioFichaRes);
    }
}

// Other crops have one network card with every line of the crop's table.
TEST_F(FichaResumen, FichaVESOdelOlivar)
{
    frmMain* f = Abre(kOlivar);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->cmdFichaRes[2]->isEnabled());
    QStringList esperadas;
    for (Recordset rs = gBDAux().AbreStatic("SELECT CODDATO FROM X_FICHA_VESO ORDER BY NORDEN"); !rs.Eof();
         rs.MoveNext())
        esperadas << rs.Valor("CODDATO").toString();
    ASSERT_TRUE(AbreFicha(f, 2, [&](frmFichaRes& w) {
        EXPECT_EQ(Codigos(w), esperadas);
        EXPECT_TRUE(w.lblEspecie->text().isEmpty());
        NuevaFecha(w, QDate(2025, 6, 3));
        Escribe(w, Linea(w, "R01"), "8");
        ui::GuionUI guion;
        guion.MsgBox("¿Guardar", ui::vbYes);
        w.cmdSaveFicha_Click();
    }));
    EXPECT_FLOAT_EQ(mdlValores::CSng(Lee(kOlivar, "R", DiaJes(QDate(2025, 6, 3)), 1)), 8.0f);
}

// ---------------------------------------------------------------- saving is all or nothing

// A record that cannot be written leaves every record of the date as it was, keeps the values on
// the card still to be saved, and keeps the window open.
TEST_F(FichaResumen, GuardarEsTodoONada)
{
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    // a marked datum that the sampling records have no column for, on the last line of the card
    bd.Ejecutar("INSERT INTO X_MUESTREOS (CODDATO, SELECC, NoRDEN) VALUES ('U61', 1, '9999')");
    f->CambioFichaRes = true;
    const QDate fecha(2024, 11, 21);
    ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
        ASSERT_EQ(Codigos(w).last(), "U61");
        NuevaFecha(w, fecha);
        Escribe(w, Linea(w, "B01"), "3");
        Escribe(w, Linea(w, "U01"), "2");
        Escribe(w, Linea(w, "U61"), "1");   // only lines given a value are written
        ui::GuionUI guion;
        guion.MsgBox("¿Guardar", ui::vbYes);
        guion.MsgBox("No se han podido guardar los datos de la ficha; no se ha guardado ninguno.");
        w.cmdSalir_Click();
        EXPECT_FALSE(w.Cerrada);
        EXPECT_TRUE(w.Cambios);
        EXPECT_EQ(Caja(w, Linea(w, "B01")), "3");
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(CuentaRegistros(kTomate, DiaJes(fecha)), 0);
        guion.MsgBox("¿Guardar", ui::vbNo);
        w.cmdSalir_Click();
        EXPECT_TRUE(w.Cerrada);
    }));
    EXPECT_EQ(CuentaRegistros(kTomate, DiaJes(fecha)), 0);
}

// A save of the card that the file system refuses (another program's write held on the file, a
// full disk, the file replaced by a copy) writes none of the date's records, says why, and keeps
// the values on the card; once the cause is gone the next save stores them.
TEST_F(FichaResumen, UnGuardadoQueFallaNoEscribeNadaYSeRepite)
{
    const QDate fecha(2024, 11, 22);
    for (const FalloEscritura& c : kFallosEscritura) {
        SCOPED_TRACE(c.nombre);
        if (frmMain::Instancia()) delete frmMain::Instancia();
        bd.Cerrar();
        NuevoEntorno();
        QString ruta = CopiaEjemplo(mdlPerfilCultivo::NombreCultivo(kTomate.cultivo));
        ASSERT_FALSE(ruta.isEmpty());
        std::optional<DiscoPequenio> disco;
        if (c.enDisco && !CopiaADiscoPequenio(disco, entorno->Ruta("disco"), "Horticolas", ruta, c.nombre)) continue;
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        frmMain* f = Abre(kTomate);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->BDDatos.Ruta(), ruta);
        const bool repetible = c.reintento || c.enDisco;   // a replaced file is never written again
        ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
            NuevaFecha(w, fecha);
            Escribe(w, Linea(w, "B01"), "3");
            Escribe(w, Linea(w, "U01"), "2");
            {
                const FalloProvocado fallo(c, ruta, *w.BD, disco ? &*disco : nullptr);
                ui::GuionUI guion;
                guion.MsgBox("¿Guardar", ui::vbYes);
                guion.AceptaMensajes();   // the cause, where the write met it, and the card's word
                w.cmdSaveFicha_Click();
                EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
                const QStringList textos = guion.Textos();
                EXPECT_TRUE(textos.join("\n").contains(QString::fromUtf8(c.causa))) << textos.join("\n").toStdString();
                EXPECT_TRUE(textos.value(textos.size() - 1)
                                .startsWith("No se han podido guardar los datos de la ficha; no se ha guardado ninguno."))
                    << textos.join("\n").toStdString();
                EXPECT_TRUE(w.Cambios);
                EXPECT_EQ(Caja(w, Linea(w, "B01")), "3");
                EXPECT_EQ(Caja(w, Linea(w, "U01")), "2");
                EXPECT_EQ(CuentaRegistros(kTomate, DiaJes(fecha)), 0);
            }
            ui::GuionUI guion;
            guion.MsgBox("¿Guardar", repetible ? ui::vbYes : ui::vbNo);
            if (repetible) w.cmdSaveFicha_Click();
            w.cmdSalir_Click();
            EXPECT_TRUE(w.Cerrada);
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        }));
        bd.Cerrar();
        ASSERT_EQ(AbreComoOtroPrograma(bd, ruta), 1);
        EXPECT_EQ(CuentaRegistros(kTomate, DiaJes(fecha)), repetible ? 2 : 0);
        if (repetible) {
            EXPECT_FLOAT_EQ(mdlValores::CSng(Lee(kTomate, "B", DiaJes(fecha), 1)), 3.0f);
            EXPECT_FLOAT_EQ(mdlValores::CSng(Lee(kTomate, "U", DiaJes(fecha), 1)), 2.0f);
        }
    }
}

// The card left ("Salir" or its close box; Esc does not leave it) with values typed, "Sí" to saving them, under each
// failure a save meets for real (another program's write held on the file, a full disk, the file
// replaced by a copy): the user is told why and asked whether to leave without saving; "No" keeps
// the card with what was typed, "Sí" closes it, and nothing is written.
TEST_F(FichaResumen, SalirTrasUnGuardadoQueFallaPreguntaYNoEscribe)
{
    struct Salida {
        const char* nombre;
        std::function<void(frmFichaRes&)> sale;
    };
    const Salida salidas[] = {
        {"Salir", [](frmFichaRes& w) { QTest::mouseClick(w.cmdSalir, Qt::LeftButton); }},
        {"cierre de la ventana", [](frmFichaRes& w) { w.close(); }},
    };
    const QString pregunta = "¿Cerrar la ventana sin guardar?";
    int dia = 0;
    for (const FalloEscritura& c : kFallosEscritura) {
        if (frmMain::Instancia()) delete frmMain::Instancia();
        bd.Cerrar();
        NuevoEntorno();
        QString ruta = CopiaEjemplo(mdlPerfilCultivo::NombreCultivo(kTomate.cultivo));
        ASSERT_FALSE(ruta.isEmpty());
        std::optional<DiscoPequenio> disco;
        if (c.enDisco && !CopiaADiscoPequenio(disco, entorno->Ruta("disco"), "Horticolas", ruta, c.nombre)) continue;
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        frmMain* f = Abre(kTomate);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->BDDatos.Ruta(), ruta);
        for (const Salida& s : salidas) {
            SCOPED_TRACE(std::string(c.nombre) + ", " + s.nombre);
            const QDate fecha = QDate(2024, 11, 22).addDays(dia++);
            ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
                w.show();
                EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
                NuevaFecha(w, fecha);
                Escribe(w, Linea(w, "B01"), "3");
                const FalloProvocado fallo(c, ruta, *w.BD, disco ? &*disco : nullptr);
                {
                    ui::GuionUI guion;
                    guion.MsgBox("¿Guardar", ui::vbYes);
                    guion.MsgBox(pregunta, ui::vbNo);
                    guion.AceptaMensajes();   // the cause, where the write met it
                    s.sale(w);
                    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
                    EXPECT_EQ(guion.PasosPendientes(), 0);
                    EXPECT_TRUE(guion.Textos().join("\n").contains(QString::fromUtf8(c.causa)))
                        << guion.Textos().join("\n").toStdString();
                    EXPECT_FALSE(w.Cerrada);
                    EXPECT_TRUE(w.isVisible());
                    EXPECT_TRUE(w.Cambios);
                    EXPECT_EQ(Caja(w, Linea(w, "B01")), "3");
                }
                ui::GuionUI guion;
                guion.MsgBox("¿Guardar", ui::vbYes);
                guion.MsgBox(pregunta, ui::vbYes);
                guion.AceptaMensajes();
                s.sale(w);
                EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
                EXPECT_EQ(guion.PasosPendientes(), 0);
                EXPECT_TRUE(w.Cerrada);
            }));
            BDatos otra;   // the file as anyone opening it now finds it
            ASSERT_EQ(AbreComoOtroPrograma(otra, ruta), 1);
            EXPECT_EQ(FilasDe(otra, "SELECT COUNT(*) FROM D_MUESTREOS WHERE CODPARCELA = '" + kTomate.parc +
                                        "' AND DIAJES = " + QString::number(DiaJes(fecha))),
                      QStringList{"0"});
            otra.Cerrar();
        }
        delete f;
        bd.Cerrar();
    }
}

// Stored values show every decimal they have; a save after one line was edited writes that line
// only, as typed: the lines nobody touched keep their stored values to the last bit.
TEST_F(FichaResumen, MuestraLosValoresEnterosYGuardaSoloLoCambiado)
{
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    const QDate fecha(2024, 11, 23);
    const int dj = DiaJes(fecha);
    QStringList datos;
    for (int d = 1; d <= 12; ++d) datos << "2.345";
    for (const char* tipo : {"B", "U"}) Inserta(kTomate, tipo, fecha.year(), fecha.dayOfYear(), datos);
    // the stored number itself, as the engine keeps it in its single columns (2.345 as a single's
    // value, 2.3450000286...)
    auto crudo = [&](const QString& tipo, int n) {
        Recordset rs = bd.AbreStatic("SELECT DATO" + QString::number(n) + " * 1 AS V FROM D_MUESTREOS WHERE "
                                     "CODPARCELA = '" + kTomate.parc + "' AND TIPOMUESTREO = '" + tipo +
                                     "' AND DIAJES = " + QString::number(dj));
        return rs.Eof() ? -1.0 : rs.Valor("V").toDouble();
    };
    QList<QPair<QString, int>> intactas;
    QString editada;
    ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
        w.cmdSelecc_Click(4);
        ASSERT_TRUE(w.lblFecha->text().endsWith(fecha.toString("dd/MM/yyyy"))) << w.lblFecha->text().toStdString();
        int aEditar = 0;
        for (int i = 1; i <= w.NumLineas; ++i) {
            const frmFichaRes::LineaFicha& l = w.Lineas[size_t(i)];
            if ((l.Tipo != "B" && l.Tipo != "U") || l.TipoEntrada >= 6 || l.DatoFin != 0 || l.Dato > 12) continue;
            EXPECT_EQ(Caja(w, i), "2,345") << l.Tipo.toStdString() << l.Dato;
            if (aEditar == 0 && l.Relacion.isEmpty() && (l.ValorMax == 0 || l.ValorMax >= 5))
                aEditar = i;
            else if (l.Relacion.isEmpty())
                intactas << qMakePair(l.Tipo, l.Dato);
        }
        ASSERT_GT(aEditar, 0);
        ASSERT_FALSE(intactas.isEmpty());
        editada = w.Lineas[size_t(aEditar)].Tipo + QString::number(w.Lineas[size_t(aEditar)].Dato);
        Escribe(w, aEditar, "1,125");
        ui::GuionUI guion;
        guion.MsgBox("¿Guardar cambios realizados en la ficha?", ui::vbYes);
        w.cmdSaveFicha_Click();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(Caja(w, aEditar), "1,125");
        w.cmdSalir_Click();
    }));
    EXPECT_DOUBLE_EQ(crudo(editada.left(1), editada.mid(1).toInt()), 1.125);
    for (const auto& [tipo, dato] : intactas)
        EXPECT_EQ(crudo(tipo, dato), double(2.345f)) << tipo.toStdString() << dato;
}

// ---------------------------------------------------------------- dates and closing

// The dates of the parcel's campaign, the moves between them, and a new date saved on the way
// joining the list.
TEST_F(FichaResumen, FechasYNavegacion)
{
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
        const QStringList fechas = {"20/09/2024", "04/10/2024", "18/10/2024", "01/11/2024", "15/11/2024"};
        ASSERT_EQ(w.lstFechas->count(), fechas.size());
        for (int k = 0; k < fechas.size(); ++k)
            EXPECT_EQ(w.lstFechas->item(k)->text(), QString("Nº %1/5 Fecha %2").arg(k + 1).arg(fechas[k]));
        w.cmdSelecc_Click(1);
        EXPECT_TRUE(w.lblFecha->text().endsWith(fechas[0]));
        EXPECT_EQ(w.DiaJes, 2024264);
        // the values of the date: the whitefly plants sampled that day
        EXPECT_EQ(Caja(w, Linea(w, "B01")), "50");
        w.cmdSelecc_Click(2);   // already the first
        EXPECT_TRUE(w.lblFecha->text().endsWith(fechas[0]));
        w.cmdSelecc_Click(3);
        EXPECT_TRUE(w.lblFecha->text().endsWith(fechas[1]));
        w.cmdSelecc_Click(4);
        EXPECT_TRUE(w.lblFecha->text().endsWith(fechas[4]));
        w.cmdSelecc_Click(3);   // already the last
        EXPECT_TRUE(w.lblFecha->text().endsWith(fechas[4]));
        // a new date between two listed ones, saved while moving on
        w.cmdSelecc_Click(1);
        NuevaFecha(w, QDate(2024, 9, 27));
        Escribe(w, Linea(w, "B01"), "40");
        ui::GuionUI guion;
        guion.MsgBox("¿Guardar", ui::vbYes);
        w.cmdSelecc_Click(3);
        EXPECT_EQ(w.lstFechas->count(), 6);
        EXPECT_EQ(w.lblFecha->text(), "Nº 3/6 Fecha 04/10/2024");
        w.cmdSelecc_Click(2);
        EXPECT_EQ(w.lblFecha->text(), "Nº 2/6 Fecha 27/09/2024");
        EXPECT_EQ(Caja(w, Linea(w, "B01")), "40");
        // the date list chosen from
        w.cmdListMuestreos_Click();
        EXPECT_TRUE(w.lstFechas->isVisibleTo(&w));
        EXPECT_EQ(w.lstFechas->currentRow(), 1);
        w.lstFechas->setCurrentRow(5);
        w.lstFechas_DblClick();
        EXPECT_EQ(w.lblFecha->text(), "Nº 6/6 Fecha 15/11/2024");
        EXPECT_FALSE(w.lstFechas->isVisibleTo(&w));
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }));
}

// Closing with changes asks: Yes saves and closes, No closes without saving, Cancel stays.
TEST_F(FichaResumen, CerrarConCambios)
{
    struct Caso {
        int respuesta;
        bool guardado, cerrada;
    };
    const QList<Caso> casos = {{ui::vbYes, true, true}, {ui::vbNo, false, true}, {ui::vbCancel, false, false}};
    frmMain* f = Abre(kOlivar);
    ASSERT_NE(f, nullptr);
    int dia = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.respuesta);
        const QDate fecha = QDate(2025, 6, 10).addDays(++dia);
        ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
            NuevaFecha(w, fecha);
            Escribe(w, Linea(w, "P01"), "6");
            ui::GuionUI guion;
            guion.MsgBox("¿Guardar cambios realizados en la ficha?", c.respuesta);
            w.close();   // the window's own close button
            EXPECT_EQ(w.Cerrada, c.cerrada);
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
            if (!w.Cerrada) {
                guion.MsgBox("¿Guardar", ui::vbNo);
                w.cmdSalir_Click();
            }
        }));
        EXPECT_EQ(CuentaRegistros(kOlivar, DiaJes(fecha)), c.guardado ? 1 : 0);
    }
}

// ---------------------------------------------------------------- derived values and resets

// A line's rule writes into the related line: a running total of the campaign, a fiftieth,
// fifty times; an empty value empties the related line (the running total shows what went before).
TEST_F(FichaResumen, ValoresDerivados)
{
    frmMain* f = Abre(kRemolacha);
    ASSERT_NE(f, nullptr);
    bd.Ejecutar("UPDATE X_MUESTREOS SET SELECC = 1 WHERE CODDATO = 'G05'");
    f->CambioFichaRes = true;
    const QDate fecha(2025, 6, 2);
    Recordset rs = bd.AbreStatic("SELECT SUM(DATO1) AS S FROM D_MUESTREOS WHERE CODPARCELA = '" + kRemolacha.parc +
                                 "' AND TIPOMUESTREO = 'G' AND CAMPAÑA = 2024");
    const double antes = rs.Valor("S").toDouble();
    ASSERT_GT(antes, 0);
    ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
        const int g1 = Linea(w, "G01"), g5 = Linea(w, "G05");
        ASSERT_GT(g5, 0);
        EXPECT_EQ(w.Lineas[size_t(g1)].Relacion, "G05A00");
        NuevaFecha(w, fecha);
        Escribe(w, g1, "3");
        EXPECT_EQ(Caja(w, g5), mdlFunciones::AlineaNumero(mdlValores::CStrSingle(float(antes + 3)), 36).trimmed());
        Tecla(w.txtDElabv[size_t(g1)], Qt::Key_Backspace);
        EXPECT_EQ(Caja(w, g5), mdlFunciones::AlineaNumero(mdlValores::CStrSingle(float(antes)), 36).trimmed());
        // the other rules, given to a line of the card
        const int k1 = Linea(w, "K02"), k2 = Linea(w, "K01");
        struct Regla {
            QString regla, tecleo, derivado;
        };
        for (const Regla& r : {Regla{"K01D50", "125", "2,50"}, Regla{"K01X50", "1,5", "75"}, Regla{"K01D50", "", ""}}) {
            SCOPED_TRACE(r.regla.toStdString() + " " + r.tecleo.toStdString());
            w.Lineas[size_t(k1)].Relacion = r.regla;
            w.txtDElabv[size_t(k1)]->clear();
            w.txtDElabv[size_t(k2)]->setText("9");
            if (r.tecleo.isEmpty())
                Tecla(w.txtDElabv[size_t(k1)], Qt::Key_Backspace);
            else
                Escribe(w, k1, r.tecleo);
            EXPECT_EQ(Caja(w, k2), r.derivado);
        }
        ui::GuionUI guion;
        guion.MsgBox("¿Guardar", ui::vbNo);
        w.cmdSalir_Click();
    }));
}

// A value whose datum derives another by the parcel's surface ("Rendimiento estimado (t/Ha)" of
// the sugar beet's root sampling, which gives "Producción estimada de la parcela (t)"), put on the
// card by its mark on the samplings sheet: saved from the card, the derived datum is stored as the
// sheet stores it for the same value typed, whatever the card showed for it.
TEST_F(FichaResumen, LoDerivadoSeGuardaComoDesdeLaHoja)
{
    frmMain* f = Abre(kRemolacha);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice("W"));
    ASSERT_EQ(f->lblDElab[5]->text().trimmed(), "Rendimiento estimado (t/Ha)");
    Clic(f->ImgMarcaDM[5]);   // W05 and the datum derived from it, W19, on the card
    Recordset p = bd.AbreStatic("SELECT DATO15 FROM D_PARCELAS WHERE CODPARCELA = '" + kRemolacha.parc +
                                "' AND ANIO = 2024");
    const double superficie = mdlValores::ANumero(mdlValores::Nz(p.Valor("DATO15")));
    ASSERT_GT(superficie, 0);
    const QDate fecha(2025, 6, 2);
    ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
        const int w5 = Linea(w, "W05");
        ASSERT_GT(w5, 0);
        ASSERT_GT(Linea(w, "W19"), 0);
        NuevaFecha(w, fecha);
        Escribe(w, w5, "30");
        ui::GuionUI guion;
        guion.MsgBox("¿Guardar cambios realizados en la ficha?", ui::vbYes);
        QTest::mouseClick(w.cmdSaveFicha, Qt::LeftButton);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }));
    EXPECT_DOUBLE_EQ(Lee(kRemolacha, "W", DiaJes(fecha), 5).toDouble(), 30.0);
    EXPECT_NEAR(Lee(kRemolacha, "W", DiaJes(fecha), 19).toDouble(), std::nearbyint(30 * superficie * 100) / 100, 1e-3);
}

// A point typed as a thousands mark on the card ("1.250") is asked about when the card is saved;
// the number "Sí" gives is checked as the same number typed: above the usual value of "Plantas con
// síntomas (%)" (10) it is told and coloured, and stored as the user confirmed it.
TEST_F(FichaResumen, ElNumeroDelPuntoDeMilesSeCompruebaComoTecleado)
{
    frmMain* f = Abre(kRemolacha);
    ASSERT_NE(f, nullptr);
    const QDate fecha(2025, 6, 2);
    ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
        const int k1 = Linea(w, "K01");
        ASSERT_GT(k1, 0);
        NuevaFecha(w, fecha);
        Escribe(w, k1, "1.250");
        ui::GuionUI guion;
        guion.MsgBox("¿Guardar cambios realizados en la ficha?", ui::vbYes);
        guion.MsgBox("«Plantas con síntomas (%)»: ¿Quería escribir 1250?", ui::vbYes);
        EsperaAviso(guion, "El valor excede el máximo habitual = 10");
        QTest::mouseClick(w.cmdSaveFicha, Qt::LeftButton);
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(w.txtDElabv[size_t(k1)]->palette().color(QPalette::Base), kRosa);
    }));
    EXPECT_DOUBLE_EQ(Lee(kRemolacha, "K", DiaJes(fecha), 1).toDouble(), 1250.0);
}

// The vegetables reset buttons: zero or empty every line but the first, after asking.
TEST_F(FichaResumen, BotonesIniciarYBorrar)
{
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
        EXPECT_FALSE(w.cmdValorIni[0]->isHidden());
        EXPECT_FALSE(w.cmdValorIni[1]->isHidden());
        w.txtDElabv[1]->setText(" A-B-C");
        ui::GuionUI guion;
        guion.MsgBox("¿Aplicar valor = 0 a todos los datos de esta ficha?", ui::vbNo);
        guion.MsgBox("¿Aplicar valor = 0 a todos los datos de esta ficha?", ui::vbYes);
        guion.MsgBox("¿Borrar todos los datos de esta ficha?", ui::vbYes);
        w.Cambios = false;
        const QString antes = Caja(w, 2);
        w.cmdValorIni_Click(0);
        EXPECT_TRUE(w.Cambios);
        EXPECT_EQ(Caja(w, 2), antes);
        w.cmdValorIni_Click(0);
        for (int i = 2; i <= w.NumLineas; ++i) EXPECT_EQ(Caja(w, i), "0") << i;
        w.cmdValorIni_Click(1);
        for (int i = 2; i <= w.NumLineas; ++i) EXPECT_TRUE(Caja(w, i).isEmpty()) << i;
        EXPECT_EQ(Caja(w, 1), "A-B-C");
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        guion.MsgBox("¿Guardar", ui::vbNo);
        w.cmdSalir_Click();
    }));
    // other crops have no reset buttons
    delete f;
    bd.Cerrar();
    NuevoEntorno();
    f = Abre(kOlivar);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) { EXPECT_TRUE(w.cmdValorIni[0]->isHidden()); }));
}

// "Reponer Ficha resumen original" (sugar beet): the shipped choice of data comes back whole,
// the sheet's marks show it and the card is rebuilt; without the shipped choice nothing changes.
TEST_F(FichaResumen, ReponerFichaResumenOriginal)
{
    frmMain* f = Abre(kRemolacha);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->mnuReponeFichaRes->isVisible());
    ASSERT_TRUE(f->mnuReponeFichaRes->isEnabled());
    f->optMuestreo_Click(Indice("G"));
    auto seleccion = [this] {
        QStringList r;
        for (Recordset rs = bd.AbreStatic("SELECT CODDATO FROM X_MUESTREOS WHERE SELECC = 1 ORDER BY CODDATO");
             !rs.Eof(); rs.MoveNext())
            r << rs.Valor("CODDATO").toString();
        return r;
    };
    QStringList original;
    for (Recordset rs = gBDAux().AbreStatic("SELECT CODDATO FROM X_ELABORADOS_FR WHERE SELECC = 1 ORDER BY CODDATO");
         !rs.Eof(); rs.MoveNext())
        original << rs.Valor("CODDATO").toString();
    ASSERT_TRUE(original.contains("G01"));
    auto marcaSoloG03 = [this] {
        bd.Ejecutar("UPDATE X_MUESTREOS SET SELECC = 0");
        bd.Ejecutar("UPDATE X_MUESTREOS SET SELECC = 1 WHERE CODDATO = 'G03'");
    };
    marcaSoloG03();
    f->CambioFichaRes = false;
    ui::GuionUI guion;
    guion.MsgBox("Terminado");
    f->mnuReponeFichaRes->trigger();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(seleccion(), original);
    EXPECT_TRUE(f->CambioFichaRes);
    EXPECT_EQ(f->ImgMarcaDM[1]->property("Tag").toString(), "1");
    EXPECT_EQ(f->ImgMarcaDM[3]->property("Tag").toString(), "0");
    // the order of the card follows the sheets again
    Recordset rs = bd.AbreStatic("SELECT COUNT(*) AS N FROM X_MUESTREOS WHERE NoRDEN IS NULL OR NoRDEN = '-1' "
                                 "OR LEN(NoRDEN) <> 4");
    EXPECT_EQ(rs.Valor("N").toInt(), 0);
    ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) { EXPECT_EQ(Codigos(w), LineasEsperadas()); }));

    // no shipped choice to copy: the user's choice stays as it was
    marcaSoloG03();
    gBDAux().Ejecutar("DELETE FROM X_ELABORADOS_FR");
    ui::GuionUI sinOriginal;
    sinOriginal.MsgBox("No se ha repuesto la ficha resumen original; la selección de datos no ha cambiado.");
    f->mnuReponeFichaRes->trigger();
    EXPECT_TRUE(sinOriginal.Errores().isEmpty()) << sinOriginal.Errores().join("\n").toStdString();
    EXPECT_EQ(seleccion(), QStringList{"G03"});
}

// ---------------------------------------------------------------- building and laying out

// Lines built from the marks: the phenology states make one line, a state number above the
// crop's states is an ordinary line, unmarked data never appear.
TEST_F(FichaResumen, LineasConstruidasDeLasMarcas)
{
    struct Caso {
        QString nombre;
        QStringList marcados;
        QStringList lineas;
    };
    const QList<Caso> casos = {
        {"solo estados", {"F01", "F02", "F03"}, {"F01"}},
        {"estados y datos", {"F02", "B02", "U01"}, {"F01", "B02", "U01"}},
        {"sin estados", {"B02", "T01"}, {"B02", "T01"}},
    };
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre.toStdString());
        bd.Ejecutar("UPDATE X_MUESTREOS SET SELECC = 0");
        for (const QString& m : c.marcados) bd.Ejecutar("UPDATE X_MUESTREOS SET SELECC = 1 WHERE CODDATO = '" + m + "'");
        bd.Ejecutar("UPDATE X_MUESTREOS SET SELECC = 2 WHERE CODDATO = 'A01'");   // not 1: not on the card
        f->CambioFichaRes = true;
        ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
            EXPECT_EQ(Codigos(w), c.lineas);
            for (int i = 1; i <= w.NumLineas; ++i) {
                Recordset rs = gBDAux().AbreStatic("SELECT * FROM X_FICHA_RES WHERE NORDEN = " + QString::number(i));
                ASSERT_FALSE(rs.Eof()) << i;
                EXPECT_EQ(rs.Valor("CODFICHA").toString(), "FICHABASE");
                EXPECT_EQ(rs.Valor("CODDATO").toString(), c.lineas[i - 1]);
                EXPECT_EQ(rs.Valor("TIPOENTRADA").toInt(), c.lineas[i - 1] == "F01" ? 11 : 0);
            }
        }));
    }
}

// Two columns (line 1 always on the left), colours by sampling type and entry type, and the
// number of pages.
// The page arrows of a long card take a whole number as every whole-number box does: a separator
// or a letter typed is refused with a message naming them, and a pasted text that is not a whole
// number is refused whole; a number beyond the pages, typed, pasted or left at 0 as the entry
// ends, is refused naming their limits, the arrows keeping their page, and so is one written with
// a minus (never read as the digits after it); the page shown is the one they show.
TEST_F(FichaResumen, LasFlechasDePaginaSoloTomanEnteros)
{
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    // the card as an earlier opening left it: 200 lines, more pages than the window holds
    gBDAux().Ejecutar("DELETE FROM X_FICHA_RES");
    for (int i = 1; i <= 200; ++i)
        gBDAux().Ejecutar(QString("INSERT INTO X_FICHA_RES (CODFICHA, NORDEN, NoMUESTREO, CODDATO, DESCDATO, "
                                  "TIPOENTRADA) VALUES ('FICHABASE', %1, 1, 'B%2', 'Dato %1', 0)")
                              .arg(i)
                              .arg(mdlStdModulo::RellenaCeros(i % 60 + 1, 2)));
    f->CambioFichaRes = false;
    ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
        w.show();
        QApplication::processEvents();
        ASSERT_EQ(w.NumLineas, 200);
        const int n = w.Paginas;   // the arrows at n show the first page, at 1 the last
        ASSERT_GE(n, 2);
        ASSERT_LE(n, 9);
        ASSERT_TRUE(w.UpDownH->isVisible());
        const auto aviso = [](const QString& que) { return QStringList{MensajeSoloEnteros("Página", que)}; };
        const auto limites = [n](const QString& numero) {
            return QStringList{MensajeFueraDeLimites("Página", numero, 1, n, n)};
        };
        const CasoContador casos[] = {
            {"10", n, limites("10")},
            {"^10", n, limites("10")},
            {"0\t", n, limites("0")},
            {"00\t", n, limites("00")},
            {"-1\t", n, limites("-1")},
            {"^-1", n, limites("-1")},
            {"-0\r", n, limites("-0")},
            {"2\t", 2, {}},
            {"1,", 1, aviso("la coma")},
            {"1.", 1, aviso("el punto")},
            {"1e", 1, aviso("la letra «e»")},
            {"^1,5", n, aviso("el texto «1,5»")},
            {"^1.5", n, aviso("el texto «1.5»")},
            {"^a", n, aviso("la letra «a»")},
            {"1", 1, {}},
        };
        for (const CasoContador& c : casos) PruebaContador(w.UpDownH, n, c);
        PruebaContador(w.UpDownH, n, {"^1,5", n, aviso("el texto «1,5»")});
        EXPECT_EQ(w.lblPagina->text(), QString("1 / %1").arg(n));
        PruebaContador(w.UpDownH, n, {"1,", 1, aviso("la coma")});
        EXPECT_EQ(w.lblPagina->text(), QString("%1 / %1").arg(n));
        // beyond the pages, the last page stays shown: "10" is not the 1 its first digit gave
        PruebaContador(w.UpDownH, 1, {"10", 1, {MensajeFueraDeLimites("Página", "10", 1, n, 1)}});
        EXPECT_EQ(w.lblPagina->text(), QString("%1 / %1").arg(n));
    }));
}

// A card of two pages ("Parral Melón" in a window of 1000×380): Down or Enter on the last line of
// the first page goes to the next line, on the second page, which the card turns to; Up from it
// turns back. What is typed after the key goes into the line the key went to, and is saved there.
TEST_F(FichaResumen, LasTeclasPasanALaPaginaDeLaLineaSiguiente)
{
    const ParcelaEjemplo melon{10, "04", "066", "031-00008-01-002", "Parral Melón"};
    frmMain* f = Abre(melon);
    ASSERT_NE(f, nullptr);
    const QDate fecha(2025, 4, 15);
    struct Guardado {
        QString tipo;
        int dato = 0;
    } aqui, antes;
    ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
        w.show();
        QApplication::processEvents();
        w.resize(1000, 380);
        QApplication::processEvents();
        ASSERT_EQ(w.lblPagina->text(), QString("1 / %1").arg(w.Paginas));
        ASSERT_EQ(w.Paginas, 2);
        NuevaFecha(w, fecha);
        // the last line of the first page whose next line is a number line on the second page
        int i = 0;
        for (int k = 1; k < w.NumLineas && i == 0; ++k)
            if (w.txtDElabv[size_t(k)]->isVisible() && w.txtDElabv[size_t(k + 1)]->isHidden() && w.LineaNumerica(k) &&
                w.LineaNumerica(k + 1))
                i = k;
        ASSERT_GT(i, 0);
        QLineEdit* ultima = w.txtDElabv[size_t(i)];
        QLineEdit* siguiente = w.txtDElabv[size_t(i + 1)];
        w.activateWindow();
        QTest::mouseClick(ultima, Qt::LeftButton);
        ultima->setFocus();
        ui::GuionUI guion;
        const struct {
            const char* nombre;
            Qt::Key ida;
        } teclas[] = {{"flecha abajo", Qt::Key_Down}, {"Enter", Qt::Key_Return}};
        for (const auto& t : teclas) {
            SCOPED_TRACE(t.nombre);
            QTest::keyClick(ultima, t.ida);
            EXPECT_EQ(w.focusWidget(), siguiente);
            EXPECT_TRUE(siguiente->isVisible());
            EXPECT_EQ(w.lblPagina->text(), QString("2 / 2"));
            QTest::keyClick(siguiente, Qt::Key_Up);
            EXPECT_EQ(w.focusWidget(), ultima);
            EXPECT_TRUE(ultima->isVisible());
            EXPECT_EQ(w.lblPagina->text(), QString("1 / 2"));
        }
        QTest::keyClick(ultima, Qt::Key_Down);
        QTest::keyClicks(w.focusWidget(), "7");
        EXPECT_EQ(Caja(w, i + 1), QString("7"));
        EXPECT_EQ(Caja(w, i), QString());
        aqui = {w.Lineas[size_t(i + 1)].Tipo, w.Lineas[size_t(i + 1)].Dato};
        antes = {w.Lineas[size_t(i)].Tipo, w.Lineas[size_t(i)].Dato};
        guion.MsgBox("¿Guardar cambios realizados en la ficha?", ui::vbYes);
        QTest::mouseClick(w.cmdSaveFicha, Qt::LeftButton);
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }));
    const int dia = DiaJes(fecha);
    EXPECT_EQ(Lee(melon, aqui.tipo, dia, aqui.dato).toString(), "7");
    if (antes.tipo != aqui.tipo) {
        EXPECT_TRUE(Lee(melon, antes.tipo, dia, antes.dato).isNull() ||
                    Lee(melon, antes.tipo, dia, antes.dato).toString() == "<sin fila>");
    } else {
        EXPECT_TRUE(Lee(melon, antes.tipo, dia, antes.dato).isNull());
    }
}

TEST_F(FichaResumen, DisposicionYPaginas)
{
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    auto llena = [](const QStringList& codigos, const QList<int>& tipos) {
        gBDAux().Ejecutar("DELETE FROM X_FICHA_RES");
        for (int i = 0; i < codigos.size(); ++i)
            gBDAux().Ejecutar(QString("INSERT INTO X_FICHA_RES (CODFICHA, NORDEN, NoMUESTREO, CODDATO, DESCDATO, "
                                      "TIPOENTRADA) VALUES ('FICHABASE', %1, 1, '%2', 'Dato %1', %3)")
                                  .arg(i + 1)
                                  .arg(codigos[i])
                                  .arg(tipos.value(i, 0)));
    };
    frmFichaRes w(f);
    w.BD = &f->BDDatos;
    // colours: yellow and the tooltip colour alternate by type; yes/no and other entries
    llena({"B01", "B02", "T01", "B03", "U01", "U02"}, {0, 0, 0, 0, 12, 51});
    w.CreaFicha();
    const QColor amarillo(255, 255, 192), ayuda = QApplication::palette().color(QPalette::ToolTipBase);
    const QList<QColor> colores = {amarillo, amarillo, ayuda, amarillo, QColor(255, 192, 192), QColor(192, 255, 192)};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(w.lblDElab[size_t(i)]->palette().color(QPalette::Window), colores[i - 1]) << i;
    EXPECT_FALSE(w.txtDElabv[1]->isReadOnly());
    EXPECT_TRUE(w.txtDElabv[5]->isReadOnly());
    EXPECT_EQ(w.lblDElab[1]->text(), " Dato 1");
    // five lines: 1 and 2 on the left, 3 to 5 on the right, each row under the last without
    // touching it
    llena({"B01", "B02", "B03", "B04", "B05"}, {});
    w.CreaFicha();
    w.resize(1200, 700);
    ui::AplicaDisposicion(&w);
    const int filas[] = {0, 1, 0, 1, 2};
    const bool derecha[] = {false, false, true, true, true};
    for (int i = 1; i <= 5; ++i) {
        const QLabel* e = w.lblDElab[size_t(i)];
        const QLineEdit* c = w.txtDElabv[size_t(i)];
        const QLabel* primera = w.lblDElab[derecha[i - 1] ? 3 : 1];
        EXPECT_EQ(e->x(), primera->x()) << i;
        EXPECT_EQ(e->y(), w.lblDElab[1]->y() + filas[i - 1] * (e->height() + 1)) << i;
        EXPECT_EQ(c->y(), e->y()) << i;
        EXPECT_EQ(c->x(), e->geometry().right() + 2) << i;
        if (derecha[i - 1]) {
            EXPECT_GT(e->x(), w.txtDElabv[1]->geometry().right()) << i;
        }
    }
    llena({"B01"}, {});
    w.CreaFicha();
    ui::AplicaDisposicion(&w);
    EXPECT_EQ(w.lblDElab[1]->x(), 0);
    // a caption longer than the designed column shows whole
    llena({"B01", "B02"}, {});
    gBDAux().Ejecutar("UPDATE X_FICHA_RES SET DESCDATO = 'Mosca blanca (Bemisia tabaci) adultos por hoja joven' "
                      "WHERE NORDEN = 2");
    w.CreaFicha();
    ui::AplicaDisposicion(&w);
    EXPECT_EQ(EtiquetasCortadas(&w).join("\n").toStdString(), "");
    // pages at layout: page p shows the rows from (p - 1) × 31 on, the last one to the end
    const std::pair<int, int> paginasPorLineas[] = {{64, 1}, {65, 2}, {125, 3}};
    for (auto [n, paginas] : paginasPorLineas) {
        QStringList cods;
        for (int i = 1; i <= n; ++i) cods << "B" + mdlStdModulo::RellenaCeros(i % 60 + 1, 2);
        llena(cods, {});
        w.CreaFicha();
        EXPECT_EQ(w.NumLineas, n);
        EXPECT_EQ(w.Paginas, paginas) << n;
        EXPECT_EQ(w.UpDownH->isHidden(), paginas == 1) << n;
        EXPECT_EQ(w.lblPagina->text(), QString("1 / %1").arg(paginas));
        if (paginas == 3) {
            // 62 lines on the left (rows 0 to 61), 63 on the right (rows 0 to 62)
            w.UpDownH->setValue(1);
            EXPECT_EQ(w.lblPagina->text(), "3 / 3");
            EXPECT_TRUE(w.lblDElab[1]->isHidden());
            EXPECT_TRUE(w.lblDElab[62]->isHidden());
            EXPECT_FALSE(w.txtDElabv[125]->isHidden());
            w.UpDownH->setValue(2);
            EXPECT_TRUE(w.lblDElab[31]->isHidden());
            EXPECT_FALSE(w.lblDElab[32]->isHidden());
            EXPECT_FALSE(w.lblDElab[62]->isHidden());
            EXPECT_FALSE(w.txtDElabv[124]->isHidden());
            EXPECT_TRUE(w.txtDElabv[125]->isHidden());
        }
    }
    // a low window cuts the card into more pages, so that every line can be reached
    w.show();
    w.resize(w.width(), ui::Px(4500));
    QApplication::processEvents();
    EXPECT_GT(w.Paginas, 3);
    w.UpDownH->setValue(1);
    const QWidget* ultima = w.txtDElabv[size_t(w.NumLineas)];
    EXPECT_TRUE(ultima->isVisible());
    const int y = ultima->mapTo(w.FraDatos, QPoint(0, 0)).y();
    EXPECT_GE(y, 0);
    EXPECT_LT(y + ultima->height(), w.FraDatos->height());
    EXPECT_EQ(ControlesSolapados(&w).join("\n").toStdString(), "");
    w.hide();
}


// Two copies of the program on one data file, a date of the summary card shown in this one: the
// other copy (a handle of its own) changes or deletes a record of that date, then this user
// types a value and saves. A change to another datum is kept beside this one's; a change to the
// same datum, or the record deleted, refuses the save with the engine's words (nothing is
// written over or made again), and the card keeps what was typed. One user alone saving the
// same line twice in a row is never refused. After the save, and after a refusal, the card shows
// the other copy's datum as stored now, and a second save (the line typed again, or what was
// typed saved again over the refusal) leaves that datum as the other copy stored it.
TEST_F(FichaResumen, LoQueOtroUsuarioCambioOBorroNoSePisaNiSeRehace)
{
    struct Caso {
        const char* nombre;
        const char* otro;    // SQL of the other copy on the B record ({e} the edited datum, {i} another)
        const char* aviso;   // the engine's words; empty: stored without a message
        const char* fila;    // edited|other datum afterwards; null: no record
        const char* otroMostrado = nullptr;   // the other datum's box after the first save; null: unchecked
        bool otraVez = false;                 // a second save: the line typed again (1,5) or saved as typed
    };
    const Caso casos[] = {
        {"un usuario solo", "", "", "1.125|2.345"},
        {"otro dato", "UPDATE D_MUESTREOS SET DATO{i} = 7 WHERE {b}", "", "1.5|7", "7", true},
        {"el mismo dato", "UPDATE D_MUESTREOS SET DATO{e} = 9 WHERE {b}",
         "usted y otro usuario están intentando cambiar los mismos datos", "9|2.345"},
        {"el mismo dato y otro, guardado otra vez", "UPDATE D_MUESTREOS SET DATO{e} = 9, DATO{i} = 7 WHERE {b}",
         "usted y otro usuario están intentando cambiar los mismos datos", "1.125|7", "7", true},
        {"borrado", "DELETE FROM D_MUESTREOS WHERE {b}", "El registro se ha eliminado.", nullptr},
    };
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    const QDate fecha(2024, 11, 23);
    const QString b = "CODPARCELA = '" + kTomate.parc + "' AND TIPOMUESTREO = 'B' AND DIAJES = " +
                      QString::number(DiaJes(fecha));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        bd.Ejecutar("DELETE FROM D_MUESTREOS WHERE " + b);
        QStringList datos;
        for (int d = 1; d <= 12; ++d) datos << "2.345";
        Inserta(kTomate, "B", fecha.year(), fecha.dayOfYear(), datos);
        const QString aviso = QString::fromUtf8(c.aviso);
        int editado = 0, otro = 0;
        ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
            w.cmdSelecc_Click(4);
            ASSERT_TRUE(w.lblFecha->text().endsWith(fecha.toString("dd/MM/yyyy")));
            int linea = 0, lineaOtro = 0;
            for (int i = 1; i <= w.NumLineas; ++i) {
                const frmFichaRes::LineaFicha& l = w.Lineas[size_t(i)];
                if (l.Tipo != "B" || l.TipoEntrada >= 6 || l.DatoFin != 0 || l.Dato > 12 || !l.Relacion.isEmpty())
                    continue;
                if (linea == 0 && (l.ValorMax == 0 || l.ValorMax >= 5)) {
                    linea = i;
                    editado = l.Dato;
                } else if (otro == 0) {
                    otro = l.Dato;
                    lineaOtro = i;
                }
            }
            ASSERT_GT(linea, 0);
            ASSERT_GT(otro, 0);
            ui::GuionUI guion;
            for (int vez = QString(c.nombre) == "un usuario solo" ? 2 : 1; vez >= 1; --vez) {
                if (*c.otro)
                    bd.Ejecutar(QString(c.otro)
                                    .replace("{e}", QString::number(editado))
                                    .replace("{i}", QString::number(otro))
                                    .replace("{b}", b));
                Escribe(w, linea, vez == 2 ? "4,5" : "1,125");
                guion.MsgBox("¿Guardar cambios realizados en la ficha?", ui::vbYes);
                if (!aviso.isEmpty()) guion.MsgBox("No se han podido guardar los datos de la ficha");
                w.cmdSaveFicha_Click();
                EXPECT_EQ(guion.PasosPendientes(), 0);
            }
            if (!aviso.isEmpty()) {
                ASSERT_FALSE(guion.Mostrados().isEmpty());
                EXPECT_TRUE(guion.Mostrados().back().texto.contains(aviso)) << guion.Mostrados().back().texto.toStdString();
                EXPECT_EQ(Caja(w, linea), "1,125");   // what was typed stays
            }
            if (c.otroMostrado) {
                EXPECT_EQ(Caja(w, lineaOtro), c.otroMostrado);
            }
            if (c.otraVez) {
                if (aviso.isEmpty()) Escribe(w, linea, "1,5");
                guion.MsgBox("¿Guardar cambios realizados en la ficha?", ui::vbYes);
                w.cmdSaveFicha_Click();
                EXPECT_EQ(guion.PasosPendientes(), 0);
                EXPECT_FALSE(w.Cambios);
            }
            if (!aviso.isEmpty() && !c.otraVez) guion.AceptaMensajes(ui::vbNo);   // left without saving it
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
            w.cmdSalir_Click();
        }));
        const QStringList fila = FilasDe(bd, QString("SELECT DATO%1 * 1, DATO%2 * 1 FROM D_MUESTREOS WHERE ")
                                                 .arg(editado)
                                                 .arg(otro) + b);
        if (!c.fila) {
            EXPECT_EQ(fila, QStringList());
        } else {
            ASSERT_EQ(fila.size(), 1);
            const QStringList v = QString(fila[0]).replace(',', '.').split('|');
            const QStringList e = QString(c.fila).split('|');
            EXPECT_FLOAT_EQ(v.value(0).toFloat(), e[0].toFloat()) << fila[0].toStdString();
            EXPECT_FLOAT_EQ(v.value(1).toFloat(), e[1].toFloat()) << fila[0].toStdString();
        }
    }
}

// A click on a button of the card just after typing a value above its datum's usual maximum: the
// warning waits until the button is released (a message shown while it is held would take the
// release, and the button would not act), and then the button does what it is for, the warning
// first: the save stores the value, a date arrow saves it and moves. On the potato example's
// El Cañuelo, on 01/05/2024 with 7,1 larvae per plant.
TEST_F(FichaResumen, UnAvisoNoDetieneElBotonPulsado)
{
    const ParcelaEjemplo canuelo{5, "41", "024", "009-00163-01", "El Cañuelo"};
    struct Caso {
        const char* boton;
        const char* fechaTras;   // the date shown afterwards
    };
    const Caso casos[] = {{"cmdSaveFicha", "01/05/2024"}, {"cmdSelecc_3", "15/05/2024"}};
    const int diaJes = DiaJes(QDate(2024, 5, 1));
    frmMain* f = Abre(canuelo);
    ASSERT_NE(f, nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.boton);
        bd.Ejecutar("UPDATE D_MUESTREOS SET DATO2 = 7.1 WHERE CODPARCELA = '" + canuelo.parc +
                    "' AND TIPOMUESTREO = 'E' AND DIAJES = " + QString::number(diaJes));
        ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
            w.show();
            QApplication::processEvents();
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            QTest::mouseClick(w.cmdSelecc[1], Qt::LeftButton);   // the first date, then on
            for (int n = 0; n < 20 && !w.lblFecha->text().endsWith("01/05/2024"); ++n)
                QTest::mouseClick(w.cmdSelecc[3], Qt::LeftButton);
            ASSERT_TRUE(w.lblFecha->text().endsWith("01/05/2024")) << w.lblFecha->text().toStdString();
            const int i = Linea(w, "E02");
            ASSERT_GT(i, 0);
            QLineEdit* caja = w.txtDElabv[size_t(i)];
            EXPECT_EQ(Caja(w, i), "7,10");
            ASSERT_TRUE(caja->isVisible());
            QTest::mouseClick(caja, Qt::LeftButton);
            ASSERT_TRUE(caja->hasFocus());
            QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(caja, "30");
            ASSERT_EQ(Caja(w, i), "30");
            auto* boton = w.findChild<QPushButton*>(c.boton);
            ASSERT_NE(boton, nullptr);
            {
                ui::GuionUI pulsado;   // nothing is said while the button is held
                QTest::mousePress(boton, Qt::LeftButton);
                EXPECT_TRUE(pulsado.Textos().isEmpty()) << pulsado.Textos().join("\n").toStdString();
            }
            ui::GuionUI guion;
            guion.Nota("El valor excede el máximo habitual = 10");   // beside the line
            guion.MsgBox("¿Guardar cambios realizados en la ficha?", ui::vbYes);
            QTest::mouseRelease(boton, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(guion.PasosPendientes(), 0);
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
            EXPECT_FALSE(w.Cambios);
            EXPECT_TRUE(w.lblFecha->text().endsWith(c.fechaTras)) << w.lblFecha->text().toStdString();
            w.cmdSalir_Click();
            EXPECT_TRUE(w.Cerrada);
        }));
        EXPECT_DOUBLE_EQ(Lee(canuelo, "E", diaJes, 2).toDouble(), 30.0);
    }
}

// A value refused in a box that shows a stored value: on "Parral Melón" on 15/04/2025, 9,30 plants
// with colonies and a pasted text with a unit; on "Olivar del Camino" on the same day, 7,60 fruits
// stung and a share above 100, pasted or typed. The refusal gives the box back the value stored,
// and the save ("Sí") keeps it in the record.
TEST_F(FichaResumen, UnValorRechazadoDevuelveLoGuardado)
{
    const ParcelaEjemplo melon{10, "04", "066", "031-00008-01-002", "Parral Melón"};
    const int diaJes = DiaJes(QDate(2025, 4, 15));
    const QString maximo = "El valor excede el máximo para el dato";
    struct Caso {
        ParcelaEjemplo parcela;
        QString cod, mostrado;
        double guardado;
        Via via;
        QString valor;
        QString aviso;   // empty: the text cannot be read, naming the line
    };
    const Caso casos[] = {
        {melon, "P01", "9,30", 9.3, Via::CtrlV, "9,5 %", {}},
        {melon, "P01", "9,30", 9.3, Via::MenuPegar, "9,5 %", {}},
        {kOlivar, "M02", "7,60", 7.6, Via::CtrlV, "100,5", maximo},
        {kOlivar, "M02", "7,60", 7.6, Via::Tecleado, "100,5", maximo},   // told as the line is left
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.parcela.nombre + " " + c.valor + " " + NombreVia(c.via)).toStdString());
        if (frmMain::Instancia()) delete frmMain::Instancia();
        bd.Cerrar();
        NuevoEntorno();
        frmMain* f = Abre(c.parcela);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
            w.show();
            QApplication::processEvents();
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            QTest::mouseClick(w.cmdSelecc[1], Qt::LeftButton);   // the first date, then on
            for (int n = 0; n < 20 && !w.lblFecha->text().endsWith("15/04/2025"); ++n)
                QTest::mouseClick(w.cmdSelecc[3], Qt::LeftButton);
            ASSERT_TRUE(w.lblFecha->text().endsWith("15/04/2025")) << w.lblFecha->text().toStdString();
            const int i = Linea(w, c.cod);
            ASSERT_GT(i, 0);
            QLineEdit* caja = w.txtDElabv[size_t(i)];
            ASSERT_EQ(Caja(w, i), c.mostrado);
            ASSERT_TRUE(caja->isVisible());
            QTest::mouseClick(caja, Qt::LeftButton);
            ASSERT_TRUE(caja->hasFocus());
            ui::GuionUI guion;
            EsperaAviso(guion, c.aviso.isEmpty() ? "El valor «" + c.valor + "» del dato «" +
                                                       w.lblDElab[size_t(i)]->text().trimmed() +
                                                       "» no se puede guardar tal cual"
                                                 : c.aviso);
            ASSERT_TRUE(Reemplaza(caja, c.via, c.valor));
            QApplication::processEvents();   // a paste refused is told once the edit is over
            if (c.via == Via::Tecleado) {
                QTest::keyClick(caja, Qt::Key_Tab);
                if (caja->hasFocus() || !caja->isActiveWindow()) Desenfoca(caja);   // no window manager
            }
            EXPECT_EQ(guion.PasosPendientes(), 0);
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
            EXPECT_EQ(Caja(w, i), c.mostrado);
            ui::GuionUI guarda;
            guarda.MsgBox("¿Guardar cambios realizados en la ficha?", ui::vbYes);
            QTest::mouseClick(w.findChild<QPushButton*>("cmdSaveFicha"), Qt::LeftButton);
            EXPECT_EQ(guarda.PasosPendientes(), 0);
            EXPECT_TRUE(guarda.Errores().isEmpty()) << guarda.Errores().join("\n").toStdString();
            EXPECT_EQ(Caja(w, i), c.mostrado);
            w.cmdSalir_Click();
            EXPECT_TRUE(w.Cerrada);
        }));
        EXPECT_NEAR(Lee(c.parcela, c.cod.left(1), diaJes, c.cod.mid(1).toInt()).toDouble(), c.guardado, 1e-6);
    }
}

// A value put over a line's value, every way a user has: Ctrl+A and Ctrl+V, Shift+Insert, the
// box's own menu ("Seleccionar todo", then "Pegar"), or the box emptied and the text dropped on it.
// Whichever way, it is read by the one rule of the card's number boxes: the number is kept as
// pasted (undone and done again it is the same), lined up when the line is left and saved; a
// number with a unit is refused naming the line, and the box shows its stored value again, never
// a text made of the old value and the pasted one. On the potato example's El Cañuelo, on
// 01/05/2024 with 7,1 larvae per plant.
TEST_F(FichaResumen, LoPegadoPorCualquierViaSeLeeIgual)
{
    const ParcelaEjemplo canuelo{5, "41", "024", "009-00163-01", "El Cañuelo"};
    const int diaJes = DiaJes(QDate(2024, 5, 1));
    struct Caso {
        QString pegado;
        bool legible;
        QString alDejar;   // the box, trimmed, once its line is left
    };
    const Caso casos[] = {{"2,5", true, "2,50"}, {"2,5 %", false, "7,10"}};
    frmMain* f = Abre(canuelo);
    ASSERT_NE(f, nullptr);
    for (const Caso& c : casos) {
        for (Via via : {Via::CtrlV, Via::ShiftInsert, Via::MenuPegar, Via::Soltar}) {
            SCOPED_TRACE((c.pegado + " " + NombreVia(via)).toStdString());
            bd.Ejecutar("UPDATE D_MUESTREOS SET DATO2 = 7.1 WHERE CODPARCELA = '" + canuelo.parc +
                        "' AND TIPOMUESTREO = 'E' AND DIAJES = " + QString::number(diaJes));
            ASSERT_TRUE(AbreFicha(f, 1, [&](frmFichaRes& w) {
                w.show();
                QApplication::processEvents();
                w.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
                QTest::mouseClick(w.cmdSelecc[1], Qt::LeftButton);   // the first date, then on
                for (int n = 0; n < 20 && !w.lblFecha->text().endsWith("01/05/2024"); ++n)
                    QTest::mouseClick(w.cmdSelecc[3], Qt::LeftButton);
                ASSERT_TRUE(w.lblFecha->text().endsWith("01/05/2024")) << w.lblFecha->text().toStdString();
                const int i = Linea(w, "E02");
                ASSERT_GT(i, 0);
                QLineEdit* caja = w.txtDElabv[size_t(i)];
                ASSERT_EQ(Caja(w, i), "7,10");
                QTest::mouseClick(caja, Qt::LeftButton);
                ASSERT_TRUE(caja->hasFocus());
                ui::GuionUI guion;
                if (!c.legible)
                    guion.MsgBox("El valor «" + c.pegado + "» del dato «" + w.lblDElab[size_t(i)]->text().trimmed() +
                                 "» no se puede guardar tal cual");
                ASSERT_TRUE(Reemplaza(caja, via, c.pegado));
                QApplication::processEvents();
                EXPECT_EQ(guion.PasosPendientes(), 0);
                EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
                EXPECT_EQ(Caja(w, i), c.legible ? c.pegado : QString("7,10"));
                if (c.legible) {
                    QTest::keySequence(caja, QKeySequence::Undo);
                    QTest::keySequence(caja, QKeySequence::Redo);
                    EXPECT_EQ(Caja(w, i), c.pegado);
                }
                QTest::keyClick(caja, Qt::Key_Tab);
                if (caja->hasFocus() || !caja->isActiveWindow()) Desenfoca(caja);   // no window manager
                EXPECT_EQ(Caja(w, i), c.alDejar);
                EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
                if (c.legible) {
                    guion.MsgBox("¿Guardar cambios realizados en la ficha?", ui::vbYes);
                    QTest::mouseClick(w.findChild<QPushButton*>("cmdSaveFicha"), Qt::LeftButton);
                    EXPECT_EQ(guion.PasosPendientes(), 0);
                    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
                    EXPECT_FALSE(w.Cambios);
                }
                ui::GuionUI cierre;
                if (w.Cambios) cierre.MsgBox("¿Guardar", ui::vbNo);
                w.cmdSalir_Click();
                EXPECT_TRUE(cierre.Errores().isEmpty()) << cierre.Errores().join("\n").toStdString();
            }));
            EXPECT_NEAR(Lee(canuelo, "E", diaJes, 2).toDouble(), c.legible ? 2.5 : 7.1, 1e-6);
        }
    }
}

}  // namespace
