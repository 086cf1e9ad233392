// What the user types into the analyses sheet, on the vegetables example opened in the main
// window: a point typed as a thousands mark in a value is asked about before it is stored, as on
// the other sheets, and a date typed into a date header box is stored only when it reads as a
// day; otherwise the user is told, the sheet stays unlocked with what was typed and no other
// record replaces it.
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>

#include "../samplings/PruebaMuestreos.h"

using namespace mdlVariables;

namespace {

class ValoresTecleadosAnalisis : public PruebaMuestreos {
protected:
    // The soil analysis of the tomato parcel, shown and unlocked.
    frmMain* AbreSuelo()
    {
        frmMain* f = Abre(kTomate, false);
        if (!f) return nullptr;
        f->tbsDatos->Selecciona(5);
        Elige(f->cmbFechas[4], 0);
        if (f->TipoFicha[4] != "SUELO") return nullptr;
        diaJes = f->RecFichas[4].Valor("DIAJES").toInt();
        f->mnuAbrirBD_Click();
        return f->EstadoBD == 1 ? f : nullptr;
    }
    // A column of the analysis as stored ("<nulo>" for Null).
    QString Guardado(const QString& col)
    {
        Recordset rs = bd.AbreStatic("SELECT " + col + " FROM D_ANALISIS WHERE CODPARCELA = '" + kTomate.parc +
                                     "' AND DIAJES = " + QString::number(diaJes));
        if (rs.Eof()) return QStringLiteral("<sin fila>");
        return rs.Valor(col).isNull() ? QStringLiteral("<nulo>") : rs.Valor(col).toString();
    }
    static QString AvisoFecha(const QString& texto)
    {
        return "La fecha «" + texto +
               "» del dato «Fecha toma de muestra» no es válida. Escríbala como día/mes/año, con las cuatro "
               "cifras del año (por ejemplo 05/03/2024), o haga clic en la casilla para elegirla en el calendario.";
    }
    static QString AvisoArena(const QString& texto)
    {
        return "El valor «" + texto +
               "» del dato «Arena (%)» no se puede guardar tal cual: escríbalo solo con cifras y, si lleva decimales, "
               "con la coma decimal (por ejemplo 1250 o 12,5).";
    }
    int diaJes = 0;
};

}  // namespace

TEST_F(ValoresTecleadosAnalisis, LoTecleadoSeGuardaComoSeQuisoOSePregunta)
{
    frmMain* f = AbreSuelo();
    ASSERT_NE(f, nullptr);
    gSepDecimal = ",";
    ASSERT_EQ(f->lblDAnalisisB[2]->text().trimmed(), "Fecha toma de muestra");
    const QString fechaAntes = f->txtDAnalisisB[2]->text();
    ASSERT_EQ(fechaAntes, "20/08/2024");
    struct Caso {
        bool valor;          // value box 1 ("Arena (%)"), else header box 2 (the sampling date)
        QString tecleado;    // pasted when it starts with '^'
        QString pregunta;    // the question or warning expected; empty when none
        int respuesta;
        QString guardado;    // the column afterwards
    };
    const Caso casos[] = {
        {true, "1.250", "¿Quería escribir 1250? El punto se toma como separador decimal: 1,250", ui::vbYes, "1250"},
        {true, "1.250", "¿Quería escribir 1250? El punto se toma como separador decimal: 1,250", ui::vbNo, "1,250"},
        {true, "12.5", "", 0, "12,5"},     // within the decimals a value keeps
        {true, "0.125", "", 0, "0,125"},   // no number is written with a leading 0
        {true, "1,250", "", 0, "1,250"},   // a comma is meant as the decimal separator
        {false, "31/02/2024", AvisoFecha("31/02/2024"), ui::vbOK, fechaAntes},
        {false, "^2024-13-01", AvisoFecha("2024-13-01"), ui::vbOK, fechaAntes},   // its keys are not taken
        {false, "5/3/24", AvisoFecha("5/3/24"), ui::vbOK, fechaAntes},   // the century is not guessed
        {false, "15032024", AvisoFecha("15032024"), ui::vbOK, fechaAntes},
        {false, "05/03/2024", "", 0, "05/03/2024"},
        {false, "29/02/2024", "", 0, "29/02/2024"},
        {false, "", "", 0, "<nulo>"},
        // pasted, a number is read as its keys typed: a point before three digits and a comma after
        // them are a thousands mark and the decimal comma, either sign alone the decimal comma
        {true, "^1.250,5", "", 0, "1250,5"},
        {true, "^ 0.8 ", "", 0, "0,8"},
        {true, "^2.35", "", 0, "2,35"},
        // what its keys could not give is kept as pasted and put to the user on locking
        {true, "^12 %", AvisoArena("12 %"), ui::vbOK, "2,35"},
        {true, "^-3", AvisoArena("-3"), ui::vbOK, "2,35"},
        {true, "^1a2,5", AvisoArena("1a2,5"), ui::vbOK, "2,35"},
        {true, "^7.25", "", 0, "7,25"},
        // a number no value holds is refused naming the datum
        {true, "^123456789012345678901234567890123456789012345",
         "El valor «123456789012345678901234567890123456789012345» del dato «Arena (%)» no se puede guardar", ui::vbOK,
         "7,25"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado.toStdString());
        if (f->EstadoBD != 1) f->mnuAbrirBD_Click();
        QLineEdit* caja = c.valor ? f->txtDAnalisisV[1] : f->txtDAnalisisB[2];
        caja->clear();
        Foco(caja);
        const bool pegado = c.tecleado.startsWith('^');
        const QString texto = pegado ? c.tecleado.mid(1) : c.tecleado;
        if (pegado)
            caja->insert(texto);
        else
            Teclea(caja, texto);
        ui::GuionUI guion;
        if (!c.pregunta.isEmpty()) guion.MsgBox(c.pregunta, c.respuesta);
        const bool rechazada = c.pregunta.startsWith("La fecha") || c.pregunta.startsWith("El valor");
        EXPECT_EQ(f->mnuCerrarBD_Click(), !rechazada);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(Guardado(c.valor ? "DATOV1" : "DATOB2"), c.guardado);
        if (rechazada) {
            // the sheet stays unlocked with what was typed, to correct it
            EXPECT_EQ(f->EstadoBD, 1);
            EXPECT_EQ(caja->text(), texto);
        }
    }
}

// "Nuevo" while the analysis shown holds a date that cannot be read: the user is told and no
// other record is made, so what was typed is not emptied away by the new record.
TEST_F(ValoresTecleadosAnalisis, NuevoNoDejaAtrasUnaFechaSinLeer)
{
    frmMain* f = AbreSuelo();
    ASSERT_NE(f, nullptr);
    const int registros = f->cmbFechas[4]->count();
    f->txtDAnalisisB[2]->clear();
    Foco(f->txtDAnalisisB[2]);
    Teclea(f->txtDAnalisisB[2], "31/04/2024");
    f->txtDAnalisisV[1]->setText("38");
    ui::GuionUI guion;   // no new-record dialog is expected
    guion.MsgBox(AvisoFecha("31/04/2024"));
    f->cmdNuevoMuest[4]->click();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(f->cmbFechas[4]->count(), registros);
    EXPECT_EQ(f->TipoFicha[4], "SUELO");
    EXPECT_EQ(f->txtDAnalisisB[2]->text(), "31/04/2024");
    EXPECT_EQ(f->txtDAnalisisV[1]->text(), "38");
    EXPECT_EQ(f->EstadoBD, 1);
}

// A text as long as its column holds is typed and stored whole; a key beyond is not taken, and
// a longer text pasted is not cut to the column's width but refused, the user told why.
TEST_F(ValoresTecleadosAnalisis, UnTextoLargoNoSeCortaSinAviso)
{
    frmMain* f = AbreSuelo();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->lblDAnalisisB[5]->text().trimmed(), "Nº de boletín");
    QLineEdit* caja = f->txtDAnalisisB[5];
    const QString cien = QString("Boletín ñ'").repeated(10);
    ASSERT_EQ(cien.size(), 100);
    caja->clear();
    Foco(caja);
    Teclea(caja, cien + "x");
    EXPECT_EQ(caja->text(), cien);
    {
        ui::GuionUI guion;
        EXPECT_TRUE(f->mnuCerrarBD_Click());
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    EXPECT_EQ(Guardado("DATOB5"), cien);

    f->mnuAbrirBD_Click();
    caja->clear();
    Foco(caja);
    ui::GuionUI guion;
    guion.Nota("El texto no cabe en la casilla «Nº de boletín», que admite como mucho 100 caracteres: no se ha "
                 "pegado.");
    QGuiApplication::clipboard()->setText(cien + "0123456789");
    QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(caja->text(), "");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(guion.PasosPendientes(), 0);
}
