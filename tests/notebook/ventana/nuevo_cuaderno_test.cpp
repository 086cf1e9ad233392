// The new-notebook dialog on its own: the code composed from the operator, the campaign's year
// digits and the holding code, the holding code proposed from the holding's latest notebook,
// the checks before writing, the operator template, the change of code (campaign from the
// code) and the campaign buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "../FixtureCuaderno.h"
#include "operators/frmNewCE.h"

using namespace mdlVariables;

namespace {

class NuevoCuaderno : public fixcua::ConBD {
protected:
    void SetUp() override
    {
        fixcua::ConBD::SetUp();
        gDatoExplotacion = "DATO13";
        for (const char* e : {"Cortijo Nuevo", "Finca Vieja", "Sin Cuadernos"})
            bd.Ejecutar(QString("INSERT INTO Z_DATOS_PAR (CODDATO, DESCDATO) VALUES ('P13', ") +
                        mdlSQL::Texto(QString::fromUtf8(e)) + ")");
        Operador("01/41-00012", 2012, "Agrícola Sevillana");
        Operador("01/41-00099", 2012, "Otra S.A.T.");
        Operador("01/41-00012", 2007, "Agrícola Sevillana");
    }
    void Operador(const QString& codigo, int anio, const QString& nombre)
    {
        bd.Ejecutar("INSERT INTO D_OPIs (CODOPI, AÑOC, EMPRCERT, CODAPI) VALUES (" + mdlSQL::Texto(codigo) + ", " +
                    QString::number(anio) + ", 'Certificadora', 'NO')");
        Recordset rs = bd.AbreStatic("SELECT * FROM D_AGENDA WHERE TIPODATO = 22 AND CODIGO = " + mdlSQL::Texto(codigo));
        if (rs.Eof())
            bd.Ejecutar("INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1) VALUES (" + mdlSQL::Texto(codigo) + ", 22, " +
                        mdlSQL::Texto(nombre) + ")");
    }
    // Opens the dialog, runs 'mano' on it and returns Mostrar's result; 'codigo' in and out.
    int Abre(int modo, int anio, QString& codigo, const std::function<void(frmNewCE&)>& mano)
    {
        guion.Ventana("frmNewCE", [&](QDialog& d) {
            auto& v = static_cast<frmNewCE&>(d);
            mano(v);
            return v.result();
        });
        frmNewCE v;
        v.BD = &bd;
        return v.Mostrar(modo, anio, codigo);
    }
    void SinErrores() { EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString(); }

    ui::GuionUI guion;
};

}  // namespace

// Operator, year digits of the campaign (the first year of a split campaign) and holding code
// make the code; the notebook is created in that campaign with its holding and operator data.
TEST_F(NuevoCuaderno, CodigoCompuestoYCuadernoCreado)
{
    for (const bool partida : {false, true}) {
        SCOPED_TRACE(partida);
        gFechaIniCamp = partida ? "01/10" : "01/01";
        gCampaniaPartida = partida;
        bd.Ejecutar("DELETE * FROM D_CUADERNOS");
        QString codigo;
        const int r = Abre(1, 2012, codigo, [&](frmNewCE& v) {
            EXPECT_EQ(v.txtCampania->text(), partida ? "2012-13" : "2012");
            EXPECT_EQ(v.txtCod[1]->text(), "12");
            EXPECT_EQ(v.txtCod[0]->text(), "01/41-00012");   // first operator of the campaign
            EXPECT_EQ(v.cmbOPI->count(), 2);
            EXPECT_TRUE(v.cmdAceptar[2]->isHidden());
            v.cmbExplotacion->setCurrentIndex(v.cmbExplotacion->findText("Cortijo Nuevo"));
            emit v.cmbExplotacion->activated(v.cmbExplotacion->currentIndex());
            v.txtCod[2]->setText("0003");
            v.cmdAceptar[1]->click();
        });
        EXPECT_EQ(r, 1);
        EXPECT_EQ(codigo, "01/41-00012-12-0003");
        EXPECT_EQ(Cuaderno("01/41-00012-12-0003", {"ANIO", "DATO1", "DATO2", "DATO3", "DATO8"}),
                  "2012|01/41-00012|NO|Cortijo Nuevo|Certificadora");
    }
    SinErrores();
}

// The holding code comes from the holding's notebook of the latest campaign, in either code
// form; a holding without notebooks proposes nothing.
TEST_F(NuevoCuaderno, CodigoDeExplotacionDelUltimoCuaderno)
{
    bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO3) VALUES ('01/41-00012-11-0007', 2011, 'Cortijo Nuevo')");
    bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO3) VALUES ('01/41-00012-10-0005', 2010, 'Cortijo Nuevo')");
    bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO3) VALUES ('01/41-00012-09-0001', 2009, 'Finca Vieja')");
    bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO3) VALUES ('01-10-00012-A0042', 2010, 'Finca Vieja')");
    const struct {
        const char* explotacion;
        const char* propuesto;
    } casos[] = {{"Cortijo Nuevo", "0007"}, {"Finca Vieja", "0042"}, {"Sin Cuadernos", ""}, {"O'Brien", ""}};
    frmNewCE v;
    v.BD = &bd;
    for (const auto& c : casos)
        EXPECT_EQ(v.LeeCodigoExplotacion(QString::fromUtf8(c.explotacion)), c.propuesto) << c.explotacion;
    // choosing the holding in the dialog fills the box
    QString codigo;
    Abre(1, 2012, codigo, [&](frmNewCE& d) {
        d.cmbExplotacion->setCurrentIndex(d.cmbExplotacion->findText("Cortijo Nuevo"));
        emit d.cmbExplotacion->activated(d.cmbExplotacion->currentIndex());
        EXPECT_EQ(d.txtCod[2]->text(), "0007");
        d.cmdCancelar->click();
    });
    EXPECT_EQ(codigo, "");
    SinErrores();
}

// Incomplete codes are refused with their message and nothing is written; the holding code
// takes digits only, at most four, a letter typed refused with a message.
TEST_F(NuevoCuaderno, ComprobacionesAntesDeEscribir)
{
    bd.Ejecutar("DELETE * FROM D_OPIs");   // no operator: the operator part stays empty
    guion.MsgBox("No se encuentran para campaña 2012 Operadores de P.I.");
    guion.MsgBox("Debe rellenar todos los campos", ui::vbOK);
    guion.MsgBox("El código de explotación debe tener 4 dígitos", ui::vbOK);
    guion.MsgBox("El valor «12ab» del dato «Código ó Nº orden Explotación» no se puede guardar tal cual", ui::vbOK);
    guion.Nota("«Código ó Nº orden Explotación» admite sólo números enteros: la letra «a» no se ha escrito.");
    QString codigo;
    const int r = Abre(1, 2012, codigo, [&](frmNewCE& v) {
        EXPECT_EQ(v.txtCod[0]->text(), "");
        v.cmdAceptar[1]->click();
        v.txtCod[0]->setText("01/41-00012");
        v.txtCod[2]->setText("12");
        v.cmdAceptar[1]->click();
        v.txtCod[2]->setText("12ab");   // pasted: four characters, not four digits
        v.cmdAceptar[1]->click();
        // keys of the holding code: a letter is refused and said, a digit typed
        v.txtCod[2]->clear();
        for (const QString t : {"a", "5", "-"}) {
            QKeyEvent k(QEvent::KeyPress, t == "5" ? Qt::Key_5 : Qt::Key_A, Qt::NoModifier, t);
            QApplication::sendEvent(v.txtCod[2], &k);
        }
        EXPECT_EQ(v.txtCod[2]->text(), "5");
        v.cmdCancelar->click();
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(Cuenta("D_CUADERNOS"), 0);
    SinErrores();
}

// A template code fixes the operator and the campaign; a change of code takes the campaign
// from the code's year digits and only lets the holding code change; the year buttons stop at
// 1901 and 9999.
TEST_F(NuevoCuaderno, PlantillaCambioDeCodigoYBotonesDeCampania)
{
    guion.AceptaMensajes();   // campaigns without operators say so
    QString plantilla = "01/41-00099-----";
    Abre(1, 2012, plantilla, [&](frmNewCE& v) {
        EXPECT_FALSE(v.cmdAtras->isEnabled());
        EXPECT_FALSE(v.cmdAvance->isEnabled());
        EXPECT_TRUE(v.cmbOPI->currentText().startsWith("01/41-00099"));
        EXPECT_EQ(v.txtCod[0]->text(), "01/41-00099");
        EXPECT_EQ(v.txtCod[2]->text(), "");
        v.cmdCancelar->click();
    });
    EXPECT_EQ(plantilla, "01/41-00099-----");

    const struct {
        const char* codigo;
        const char* campania;
    } cambios[] = {{"01/41-00012-07-0003", "2007"}, {"01/41-00012-98-0003", "1998"}, {"01/41-00012-50-0003", "2050"}};
    for (const auto& c : cambios) {
        QString codigo = QString::fromUtf8(c.codigo);
        Abre(2, 0, codigo, [&](frmNewCE& v) {
            EXPECT_EQ(v.txtCampania->text(), c.campania) << c.codigo;
            EXPECT_FALSE(v.cmbOPI->isEnabled());
            EXPECT_FALSE(v.cmbExplotacion->isEnabled());
            EXPECT_FALSE(v.cmdAtras->isEnabled());
            EXPECT_EQ(v.txtCod[2]->text(), "0003");
            EXPECT_TRUE(v.cmdAceptar[1]->isHidden());
            EXPECT_FALSE(v.cmdAceptar[2]->isHidden());
            v.cmdCancelar->click();
        });
    }

    const struct {
        int anio;
        bool atras;
        const char* queda;
    } pasos[] = {{1901, true, "1901"}, {9999, false, "9999"}, {2012, true, "2011"}, {2012, false, "2013"}};
    for (const auto& p : pasos) {
        QString codigo;
        Abre(1, p.anio, codigo, [&](frmNewCE& v) {
            (p.atras ? v.cmdAtras : v.cmdAvance)->click();
            EXPECT_EQ(v.txtCampania->text(), p.queda) << p.anio;
            EXPECT_EQ(v.txtCod[1]->text(), QString(p.queda).mid(2, 2));
            v.cmdCancelar->click();
        });
    }
    EXPECT_TRUE(guion.Textos().contains("No se encuentran para campaña 2013 Operadores de P.I."));
}

// Recoding: the notebook and its parcels take the new code; the old notebook code is given back
// unchanged when the dialog is cancelled.
TEST_F(NuevoCuaderno, CambioDeCodigoEnParcelas)
{
    bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO3) VALUES ('01/41-00012-12-0003', 2012, 'Cortijo Nuevo')");
    Parcela("001", 2012, "Norte", "01/41-00012-12-0003", "01");
    Parcela("002", 2013, "Sur", "01/41-00012-12-0003", "02");
    Parcela("003", 2012, "Este", "01/41-00012-12-0004", "01");
    QString codigo = "01/41-00012-12-0003";
    const int r = Abre(2, 0, codigo, [&](frmNewCE& v) {
        v.txtCod[2]->setText("0008");
        v.cmdAceptar[2]->click();
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(codigo, "01/41-00012-12-0008");
    EXPECT_EQ(ColumnaParcelas("DATO3"),
              QStringList({"001/2012=01/41-00012-12-0008", "002/2013=01/41-00012-12-0008", "003/2012=01/41-00012-12-0004"}));
    EXPECT_EQ(Cuaderno("01/41-00012-12-0008", {"DATO3"}), "Cortijo Nuevo");
    SinErrores();
}
