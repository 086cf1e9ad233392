// Numbers, dates and years typed or pasted into the parcel and operations sheets, on the
// vegetables example opened in the main window: a date datum takes its separators as typed and
// is stored only when it reads as a day, a year datum only with its four digits, a numeric datum
// only as the number its keys give (a letter, a sign, a thousands mark or decimals in a whole
// number are not guessed). Anything else is put to the user, naming the datum; the sheet stays
// unlocked with what was typed and the stored value is kept. A text pasted into a text datum
// that does not fit is refused at once, naming the box.
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QTest>
#include <QLineEdit>
#include <QTabBar>
#include <functional>

#include "AvisoCasilla.h"
#include "EjemploHorticolas.h"
#include "PegadoUI.h"
#include "core/ui/LimiteTecleo.h"

namespace {

// A number of 45 digits: no value of the program holds it (a single would make it infinity).
const QString kEnorme = "123456789012345678901234567890123456789012345";

class ValoresTecleadosHojas : public PruebaMuestreos {
protected:
    QString Primero(const QString& sql)
    {
        Recordset rs = bd.AbreStatic(sql);
        return rs.Eof() ? QString("<sin fila>") : rs[0].toString();
    }
    QString GuardadoParcela(int dato)
    {
        return Primero("SELECT DATO" + QString::number(dato) + " FROM D_PARCELAS WHERE CODPARCELA = '" + kParc +
                       "' AND ANIO = 2024");
    }
    QString GuardadoOperacion(int dato, const QString& dia)
    {
        return Primero("SELECT DATO" + QString::number(dato) + " FROM D_OPC WHERE CODPARCELA = '" + kParc +
                       "' AND TIPOMUESTREO = 'RECOLEC' AND DIAJES = " + dia);
    }
    // Locks the sheet as the user does, 'aviso' the warning expected (empty: none). Stored, the
    // datum holds the box's text; warned, nothing is stored and the sheet stays unlocked with
    // what was typed, which the user then replaces by the value as it was.
    void Bloquea(frmMain* f, QLineEdit* caja, const QString& aviso, const QString& antes,
                 const std::function<QString()>& guardado)
    {
        SCOPED_TRACE(aviso.toStdString());
        const QString tecleado = caja->text();
        ui::GuionUI guion;
        if (!aviso.isEmpty()) EsperaAviso(guion, aviso);
        EXPECT_EQ(f->mnuCerrarBD_Click(), aviso.isEmpty());
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(guion.PasosPendientes(), 0);
        if (aviso.isEmpty()) {
            EXPECT_EQ(guardado(), tecleado.trimmed());
            return;
        }
        EXPECT_EQ(guardado(), antes);
        EXPECT_EQ(caja->text(), tecleado);
        EXPECT_EQ(f->EstadoBD, 1);
        caja->setText(antes);
    }
};

}  // namespace

TEST_F(ValoresTecleadosHojas, FichaParcelaFechaAnioYNumeroSeGuardanSoloSiSeLeen)
{
    frmMain* f = Abre(::kTomate, false);
    ASSERT_NE(f, nullptr);
    mdlVariables::gSepDecimal = ",";
    const int fecha = 53, anio = 7, entero = 18, decimal = 20;
    ASSERT_EQ(f->lblDParc[entero]->text().trimmed(), "Nº de parcela en el cuaderno");
    ASSERT_EQ(f->lblDParc[decimal]->text().trimmed(), "Superficie cultivada (m²)");
    ASSERT_EQ(f->lblDParc[fecha]->text().trimmed(), "Fecha de alta en Producción Integrada");
    ASSERT_EQ(f->lblDParc[anio]->text().trimmed(), "Año de construcción del invernadero");
    const QString avisoFecha = "» del dato «Fecha de alta en Producción Integrada» no es válida. Escríbala como "
                               "día/mes/año, con las cuatro cifras del año (por ejemplo 05/03/2024), o haga clic en "
                               "la casilla para elegirla en el calendario.";
    const QString avisoAnio =
        "» del dato «Año de construcción del invernadero» no es válido. Escriba las cuatro cifras del año (por ejemplo 1998).";
    const QString avisoDecimal = "» del dato «Superficie cultivada (m²)» no se puede guardar tal cual: escríbalo solo "
                                 "con cifras y, si lleva decimales, con la coma decimal (por ejemplo 1250 o 12,5).";
    const QString avisoEntero = "» del dato «Nº de parcela en el cuaderno» no se puede guardar tal cual: escríbalo "
                                "solo con cifras, sin decimales (por ejemplo 1250).";
    struct Caso {
        int dato;
        QString tecleado;   // pasted when it starts with '^'
        QString enCaja;   // what the box holds once typed
        QString aviso;    // the warning on locking; empty when it is stored
        QString alTeclear = {};   // a key refused, told at the key in the note beside the box
    };
    const Caso casos[] = {
        {fecha, "15032024", "15032024", "La fecha «15032024" + avisoFecha},   // digits alone are no date
        {fecha, "31/02/2024", "31/02/2024", "La fecha «31/02/2024" + avisoFecha},
        {fecha, "15/3/24", "15/3/24", "La fecha «15/3/24" + avisoFecha},        // the century is not guessed
        {fecha, "15/03/2024", "15/03/2024", ""},
        {anio, "95", "95", "El año «95" + avisoAnio},
        {anio, "20245", "20245", "El año «20245" + avisoAnio},
        {anio, "19/98", "1998", ""},   // a year takes only digits
        {decimal, "^ 1.2 ", "1,2", ""},   // pasted, read as its keys typed
        {decimal, "^12 m2", "12 m2", "El valor «12 m2" + avisoDecimal},
        {decimal, "^-3", "-3", "El valor «-3" + avisoDecimal},
        {decimal, "^7.25", "7,25", ""},
        {decimal, "1.2", "1,2", ""},
        {entero, "^12,5", "12,5", "El valor «12,5" + avisoEntero},
        {entero, "^12", "12", ""},
        {entero, "1a3", "13", "", "admite sólo números enteros: la letra «a» no se ha escrito."},   // the keys of its own datum
        {decimal, "^1a2,5", "1a2,5", "El valor «1a2,5" + avisoDecimal},
        // a number no value holds is refused naming the datum, never stored as infinity
        {decimal, "^" + kEnorme, kEnorme, "El valor «" + kEnorme + "» del dato «Superficie cultivada (m²)» no se puede guardar"},
        {entero, "^" + kEnorme, kEnorme, "El valor «" + kEnorme + "» del dato «Nº de parcela en el cuaderno» no se puede guardar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado.toStdString());
        QLineEdit* caja = f->txtDParc[size_t(c.dato)];
        const QString antes = GuardadoParcela(c.dato);
        const int pagina = f->DatosParc[size_t(c.dato)].PaginaDatoParc;
        f->TabStrip1->setCurrentIndex(0);
        if (f->EstadoBD != 1) f->mnuAbrirBD_Click();
        ASSERT_EQ(f->EstadoBD, 1);
        caja->clear();
        {
            ui::GuionUI dicho;
            if (!c.alTeclear.isEmpty()) dicho.Nota(c.alTeclear);
            if (c.tecleado.startsWith('^'))
                caja->insert(c.tecleado.mid(1));
            else
                Teclea(caja, c.tecleado);
            EXPECT_EQ(caja->text(), c.enCaja);
            QFocusEvent sale(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(caja, &sale);
            EXPECT_TRUE(dicho.Errores().isEmpty()) << dicho.Errores().join("\n").toStdString();
            EXPECT_EQ(dicho.PasosPendientes(), 0);
        }
        Bloquea(f, caja, c.aviso, antes, [&] { return GuardadoParcela(c.dato); });
        // a warning shows the datum's page
        if (!c.aviso.isEmpty()) {
            EXPECT_EQ(f->TabStrip1->currentIndex(), pagina - 1);
        }
    }
}

TEST_F(ValoresTecleadosHojas, OperacionNumeroPegadoSeGuardaSoloSiSeLee)
{
    frmMain* f = Abre(::kTomate, false);
    ASSERT_NE(f, nullptr);
    mdlVariables::gSepDecimal = ",";
    ASSERT_TRUE(EligeOperacion(f, "RECOLEC"));
    const QString dia = f->RecFichas[2].Valor("DIAJES").toString();
    const int dias = 1, kilos = 2;
    ASSERT_EQ(f->lblDOpc[size_t(f->FilaOpc[dias])]->text().trimmed(), "Duración de la recolección (días)");
    ASSERT_EQ(f->lblDOpc[size_t(f->FilaOpc[kilos])]->text().trimmed(), "Producción (Kg)");
    const QString avisoKilos = "» del dato «Producción (Kg)» no se puede guardar tal cual: escríbalo solo con cifras y, "
                               "si lleva decimales, con la coma decimal (por ejemplo 1250 o 12,5).";
    const QString avisoDias = "» del dato «Duración de la recolección (días)» no se puede guardar tal cual: escríbalo "
                              "solo con cifras, sin decimales (por ejemplo 1250).";
    struct Caso {
        int dato;
        QString pegado, aviso;   // the warning on locking; empty when it is stored
    };
    const Caso casos[] = {
        {kilos, "38 kg", "El valor «38 kg" + avisoKilos},
        {kilos, "38,4.5", "El valor «38,4.5" + avisoKilos},
        {dias, "7 2", "El valor «7 2" + avisoDias},
        {dias, "3,5", "El valor «3,5" + avisoDias},
        {dias, "-2", "El valor «-2" + avisoDias},
        {kilos, "2.85", ""},
        {kilos, "38450,5", ""},
        {dias, "12", ""},
        {kilos, kEnorme, "El valor «" + kEnorme + "» del dato «Producción (Kg)» no se puede guardar"},
        {dias, kEnorme, "El valor «" + kEnorme + "» del dato «Duración de la recolección (días)» no se puede guardar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pegado.toStdString());
        const QString antes = GuardadoOperacion(c.dato, dia);
        if (f->EstadoBD != 1) f->mnuAbrirBD_Click();
        ASSERT_EQ(f->EstadoBD, 1);
        QLineEdit* caja = f->txtDOpc[size_t(c.dato)];
        caja->clear();
        caja->insert(c.pegado);
        Bloquea(f, caja, c.aviso, antes, [&] { return GuardadoOperacion(c.dato, dia); });
    }
}

// A number pasted into a datum of the operations sheet, with Ctrl+V or the box's own "Pegar", is
// stored as the same keys typed store it: the blanks around it dropped, either decimal sign the
// decimal comma, a point before three digits asked about as a thousands mark.
TEST_F(ValoresTecleadosHojas, OperacionNumeroPegadoSeGuardaComoTecleado)
{
    frmMain* f = Abre(::kTomate, false);
    ASSERT_NE(f, nullptr);
    mdlVariables::gSepDecimal = ",";
    f->show();
    ASSERT_TRUE(EligeOperacion(f, "RECOLEC"));
    const QString dia = f->RecFichas[2].Valor("DIAJES").toString();
    const int dias = 1, kilos = 2;
    struct Caso {
        int dato;
        QString puesto, guardado;
        QString pregunta;   // the thousands question, answered Sí; empty: none
    };
    const Caso casos[] = {
        {kilos, " 420.75 ", "420,75", {}},
        {kilos, "2.5", "2,5", {}},
        {kilos, "38.450,5", "38450,5", {}},
        {kilos, "38.450", "38450", "«Producción (Kg)»: ¿Quería escribir 38450?"},
        {dias, " 12 ", "12", {}},
    };
    for (const Caso& c : casos) {
        for (const Via via : {Via::Tecleado, Via::CtrlV, Via::MenuPegar}) {
            SCOPED_TRACE((c.puesto + " " + NombreVia(via)).toStdString());
            if (f->EstadoBD != 1) f->mnuAbrirBD_Click();
            ASSERT_EQ(f->EstadoBD, 1);
            QLineEdit* caja = f->txtDOpc[size_t(c.dato)];
            ASSERT_TRUE(Reemplaza(caja, via, c.puesto));
            ui::GuionUI guion;
            if (!c.pregunta.isEmpty()) guion.MsgBox(c.pregunta, ui::vbYes);
            EXPECT_TRUE(f->mnuCerrarBD_Click());
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
            EXPECT_EQ(guion.PasosPendientes(), 0);
            EXPECT_EQ(GuardadoOperacion(c.dato, dia), c.guardado);
        }
    }
}

// A text pasted into a text datum of the parcel sheet that is longer than the datum takes is
// refused at once, naming the box by the datum's caption, as the application card does; the
// box keeps what it had and the stored value stays.
TEST_F(ValoresTecleadosHojas, TextoLargoPegadoEnLaFichaDeParcelaNombraLaCasilla)
{
    frmMain* f = Abre(::kTomate, false);
    ASSERT_NE(f, nullptr);
    f->TabStrip1->setCurrentIndex(0);
    if (f->EstadoBD != 1) f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    int dato = 0;
    for (int n = 1; n < int(f->txtDParc.size()) && !dato; ++n)
        if (f->DatosParc[size_t(n)].TipoEntradaParc == 1 && f->txtDParc[size_t(n)]->isVisible() &&
            !f->txtDParc[size_t(n)]->isReadOnly() && ui::LimiteTecleo(f->txtDParc[size_t(n)]) > 0)
            dato = n;
    ASSERT_GT(dato, 0) << "no text datum on the sheet's first page";
    QLineEdit* caja = f->txtDParc[size_t(dato)];
    const QString rotulo = f->lblDParc[size_t(dato)]->text().trimmed();
    const int limite = ui::LimiteTecleo(caja);
    const QString antes = caja->text();
    SCOPED_TRACE(rotulo.toStdString());
    caja->setFocus();
    caja->end(false);
    ui::GuionUI guion;
    guion.Nota(QStringLiteral("El texto no cabe en la casilla «%1», que admite como mucho %2 caracteres: no se ha "
                                "pegado.")
                     .arg(rotulo)
                     .arg(limite));
    caja->insert(QString(limite + 10, 'x'));
    QApplication::processEvents();   // the warning waits until the edit is over
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(guion.PasosPendientes(), 0);
    EXPECT_EQ(caja->text(), antes);
}

// A text pasted into a text datum of the operations sheet that is longer than the box takes is
// refused at once, naming the box by the caption of the datum it holds in the operation shown
// (the same box holds another datum in another operation); the box keeps what it had.
TEST_F(ValoresTecleadosHojas, TextoLargoPegadoEnLaHojaDeOperacionesNombraLaCasilla)
{
    frmMain* f = Abre(::kTomate, false);
    ASSERT_NE(f, nullptr);
    const struct {
        const char* operacion;
        int dato;
        const char* rotulo;
    } casos[] = {
        {"RECOLEC", 7, "Nº de albarán"},
        {"RECOLEC", 8, "Observaciones"},
        {"DESINSU", 9, "Observaciones"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.operacion) + " " + c.rotulo);
        ASSERT_TRUE(EligeOperacion(f, c.operacion));
        QLineEdit* caja = f->txtDOpc[size_t(c.dato)];
        ASSERT_EQ(f->lblDOpc[size_t(f->FilaOpc[size_t(c.dato)])]->text().trimmed(), c.rotulo);
        f->mnuAbrirBD_Click();
        ASSERT_EQ(f->EstadoBD, 1);
        const int limite = ui::LimiteTecleo(caja);
        ASSERT_GT(limite, 0);
        const QString antes = caja->text();
        Foco(caja);
        caja->end(false);
        QGuiApplication::clipboard()->setText(QString(limite + 10, 'x'));
        {
            ui::GuionUI guion;
            guion.Nota(QStringLiteral("El texto no cabe en la casilla «%1», que admite como mucho %2 caracteres: no "
                                        "se ha pegado.")
                             .arg(QString::fromUtf8(c.rotulo))
                             .arg(limite));
            QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
            QApplication::processEvents();   // the warning waits until the edit is over
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
            EXPECT_EQ(guion.PasosPendientes(), 0);
        }
        EXPECT_EQ(caja->text(), antes);
        ASSERT_TRUE(f->mnuCerrarBD_Click());
    }
}
