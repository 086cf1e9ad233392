// The parcel code dialog on its own: the code it builds from the boxes for land-register and
// free codes (vegetables with their cycle digit), what it shows for each caller's mode, the
// municipality choice of a recode, the keys its boxes take, and a cancel that returns nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "AvisoCasilla.h"
#include "Legibilidad.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Prompts.h"
#include "parcels/frmCodigo.h"
#include "startup/mdlArranque.h"

using namespace mdlVariables;

namespace {

class Codigo : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        const QString comun = entorno.CopiaDeSerie("UCCmn.MDB");
        if (comun.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        ASSERT_EQ(gBDComun().Abrir(comun, mdlArranque::ClaveAuxiliar), 1);
        gCultivo = "Olivo";
    }
    void TearDown() override { gBDComun().Cerrar(); }

    // Runs the dialog in a mode with the old code; 'accion' drives it as the user would.
    // The result and the two out-values (which start as "antes").
    struct Resultado {
        QString codigo, codTerm = "antes", codTCat = "antes";
    };
    Resultado Llama(int modo, const QString& oldTCat, const QString& oldCod, const std::function<void(frmCodigo&)>& accion,
                    const QString& prov = {}, const QString& codProv = {}, const QString& term = {})
    {
        Resultado r;
        guion.Ventana("frmCodigo", [&](QDialog& d) {
            accion(static_cast<frmCodigo&>(d));
            return d.result();
        });
        frmCodigo dlg;
        dlg.BDc = &gBDComun();
        r.codigo = dlg.Mostrar(modo, prov, codProv, term, oldTCat, oldCod, r.codTerm, r.codTCat);
        return r;
    }

    static void Teclea(QLineEdit* caja, const QString& texto)
    {
        for (const QChar c : texto) {
            QKeyEvent p(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(caja, &p);
        }
    }

    EntornoPrueba entorno{true};
    ui::GuionUI guion;
};

// Land-register codes typed into the boxes of a new parcel, by crop.
TEST_F(Codigo, CodigoSigpacSegunCultivo)
{
    struct Caso {
        const char* cultivo;
        const char* poligono;
        const char* parcela;
        const char* recinto;
        const char* subrecinto;
        int ciclo;   // index of the cycle list, -1 none chosen
        const char* esperado;
    };
    const Caso casos[] = {
        {"Olivo", "12", "7", "3", "", -1, "012-00007-03"},
        {"Olivo", "12", "7", "3", "5", -1, "012-00007-03-5"},
        {"Olivo", "12", "7", "3", "05", -1, "012-00007-03-05"},
        {"Olivo", "12", "0012", "3", "", -1, "012-00012-03"},
        {"Olivo", "12", "12345", "3", "", -1, "012-12345-03"},
        {"Horticolas", "12", "7", "3", "", 1, "012-00007-03-002"},
        {"Horticolas", "12", "7", "3", "5", 0, "012-00007-03-051"},
        {"Horticolas", "12", "7", "3", "", -1, "012-00007-03-00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        gCultivo = c.cultivo;
        const Resultado r = Llama(1, "041", QString(), [&](frmCodigo& d) {
            EXPECT_EQ(d.cmbCiclo->isVisibleTo(&d), gCultivo == "Horticolas");
            EXPECT_FALSE(d.fraTermino->isVisibleTo(&d));   // no province given: no municipality choice
            d.txtCod[2]->setText(c.poligono);
            d.txtCod[3]->setText(c.parcela);
            d.txtCod[4]->setText(c.recinto);
            d.txtCod[5]->setText(c.subrecinto);
            d.cmbCiclo->setCurrentIndex(c.ciclo);
            d.cmdAceptar->click();
        });
        EXPECT_EQ(r.codigo, c.esperado);
        EXPECT_EQ(r.codTCat, "041");
        EXPECT_EQ(r.codTerm, "");
    }
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// A polygon, parcel or enclosure pasted with something other than digits is put to the user,
// naming the box, and the window stays open with the text as pasted; once corrected the code
// is composed. Blanks around the digits are no fault.
TEST_F(Codigo, ValoresPegadosQueNoSonCifrasSePreguntan)
{
    struct Caso {
        int caja;
        const char* pegado;
        const char* aviso;   // empty: the code is composed
    };
    const Caso casos[] = {
        {2, "7a", "El valor «7a» del dato «Polígono» no se puede guardar tal cual: escríbalo solo con cifras (como mucho 3)"},
        {3, "1.5", "El valor «1.5» del dato «Parcela»"},
        {3, "12a45", "El valor «12a45» del dato «Parcela»"},
        {4, "-3", "El valor «-3» del dato «Recinto»"},
        {4, "3,0", "El valor «3,0» del dato «Recinto»"},
        {3, " 7 ", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pegado);
        const bool refusa = QString(c.aviso).size() > 0;
        if (refusa) EsperaAviso(guion, c.aviso);
        const Resultado r = Llama(1, "041", QString(), [&](frmCodigo& d) {
            d.txtCod[2]->setText("12");
            d.txtCod[3]->setText("7");
            d.txtCod[4]->setText("3");
            d.txtCod[c.caja]->setText(c.pegado);
            d.cmdAceptar->click();
            if (!refusa) return;
            EXPECT_NE(d.result(), int(QDialog::Accepted));
            EXPECT_EQ(d.txtCod[c.caja]->text(), c.pegado);
            d.txtCod[c.caja]->setText(c.caja == 3 ? "7" : (c.caja == 2 ? "12" : "3"));
            d.cmdAceptar->click();
        });
        EXPECT_EQ(r.codigo, "012-00007-03");
    }
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// Free codes: typed letters become capitals; an empty one is refused and the window stays.
TEST_F(Codigo, CodigoLibre)
{
    guion.MsgBox("Debe introducir un código");
    const Resultado r = Llama(1, "041", QString(), [&](frmCodigo& d) {
        d.optModoCodigo[2]->click();
        EXPECT_TRUE(d.fraTipoCodigo[2]->isVisibleTo(&d));
        EXPECT_FALSE(d.fraTipoCodigo[1]->isVisibleTo(&d));
        d.cmdAceptar->click();
        EXPECT_NE(d.result(), int(QDialog::Accepted));   // still open: nothing accepted
        Teclea(d.txtOtroCod, "ab-1");
        EXPECT_EQ(d.txtOtroCod->text(), "AB-1");
        d.cmdAceptar->click();
    });
    EXPECT_EQ(r.codigo, "AB-1");
    EXPECT_EQ(r.codTCat, "");   // a free code has no cadastral municipality
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// Cancel, Esc and the close box return nothing and leave the caller's values alone.
TEST_F(Codigo, CancelarNoDevuelveNada)
{
    const std::function<void(frmCodigo&)> formas[] = {
        [](frmCodigo& d) { d.cmdCancelar->click(); },
        [](frmCodigo& d) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&d, &esc);
        },
        [](frmCodigo& d) { d.close(); },
    };
    for (const auto& forma : formas) {
        const Resultado r = Llama(2, "041", "012-00007-03", [&](frmCodigo& d) {
            d.txtCod[3]->setText("99");
            forma(d);
        });
        EXPECT_EQ(r.codigo, "");
        EXPECT_EQ(r.codTerm, "antes");
        EXPECT_EQ(r.codTCat, "antes");
    }
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// What the duplicate mode shows for the old parcel, by its cadastral municipality.
TEST_F(Codigo, DuplicarMuestraElCodigoAnterior)
{
    // land-register parcel: the code split into its boxes
    Resultado r = Llama(2, "041", "012-00007-03-05", [&](frmCodigo& d) {
        EXPECT_EQ(d.windowTitle(), mdlStdModulo::LeeLiteral("CODINTRO02"));
        EXPECT_TRUE(d.optModoCodigo[1]->isChecked());
        QStringList cajas;
        for (int i = 1; i <= 5; ++i) cajas << d.txtCod[static_cast<size_t>(i)]->text();
        EXPECT_EQ(cajas, QStringList({"041", "012", "00007", "03", "05"}));
        d.cmdAceptar->click();
    });
    EXPECT_EQ(r.codigo, "012-00007-03-05");

    // no cadastral municipality: the free code with the old code; a land-register code
    // cannot be accepted, since the cadastral box stays empty
    guion.MsgBox(mdlStdModulo::LeeLiteral("CODERR01"));
    r = Llama(2, "", "PARC9", [&](frmCodigo& d) {
        EXPECT_TRUE(d.optModoCodigo[2]->isChecked());
        EXPECT_EQ(d.txtOtroCod->text(), "PARC9");
        EXPECT_FALSE(d.txtCod[1]->isEnabled());
        d.optModoCodigo[1]->click();
        d.txtCod[2]->setText("1");
        d.txtCod[3]->setText("2");
        d.txtCod[4]->setText("3");
        d.cmdAceptar->click();
        d.optModoCodigo[2]->click();
        d.cmdAceptar->click();
    });
    EXPECT_EQ(r.codigo, "PARC9");

    // "-" as cadastral municipality: free code shown; switched to land-register it becomes 000
    r = Llama(2, "-", "PARC9", [&](frmCodigo& d) {
        EXPECT_TRUE(d.optModoCodigo[2]->isChecked());
        EXPECT_EQ(d.txtCod[1]->text(), "-");
        d.optModoCodigo[1]->click();
        d.txtCod[2]->setText("1");
        d.txtCod[3]->setText("2");
        d.txtCod[4]->setText("3");
        d.cmdAceptar->click();
    });
    EXPECT_EQ(r.codigo, "001-00002-03");
    EXPECT_EQ(r.codTCat, "000");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// Vegetables: the cycle of the old code is chosen when its 16th character is one; a code of
// 15 characters chooses none and is accepted without a cycle digit.
TEST_F(Codigo, CicloDeHorticolas)
{
    gCultivo = "Horticolas";
    Resultado r = Llama(2, "902", "012-00045-01-003", [&](frmCodigo& d) {
        EXPECT_EQ(d.cmbCiclo->currentIndex(), 2);
        d.cmdAceptar->click();
    });
    EXPECT_EQ(r.codigo, "012-00045-01-003");
    r = Llama(2, "902", "012-00045-01-00", [&](frmCodigo& d) {
        EXPECT_EQ(d.cmbCiclo->currentIndex(), -1);
        d.cmdAceptar->click();
    });
    EXPECT_EQ(r.codigo, "012-00045-01-00");
}

// Recode: the province's municipalities, the current one chosen, its own code in the
// cadastral box; another municipality is returned only while "Incluir" is chosen.
TEST_F(Codigo, RecodificarAOtroMunicipio)
{
    const QString almeria = "Almería";
    Resultado r = Llama(
        3, "999", "031-00008-01",
        [&](frmCodigo& d) {
            EXPECT_EQ(d.windowTitle(), "Modificar Código Parcela");
            EXPECT_TRUE(d.fraTermino->isVisibleTo(&d));
            EXPECT_EQ(d.cmbTerminos->currentText(), "Níjar");
            EXPECT_EQ(d.txtCod[1]->text(), "066");   // the current municipality's code, not the stored one
            EXPECT_FALSE(d.cmbTerminos->isEnabled());
            for (int i = 0; i < d.cmbTerminos->count(); ++i)
                EXPECT_FALSE(d.cmbTerminos->itemText(i).startsWith(" ~")) << "whole-province entry listed";
            d.optModifTermino[1]->click();
            EXPECT_TRUE(d.cmbTerminos->isEnabled());
            d.cmbTerminos->setCurrentIndex(d.cmbTerminos->findText("Ejido, El"));
            EXPECT_EQ(d.txtCod[1]->text(), "902");
            d.cmdAceptar->click();
        },
        almeria, "04", "níjar");
    EXPECT_EQ(r.codigo, "031-00008-01");
    EXPECT_EQ(r.codTerm, "902");
    EXPECT_EQ(r.codTCat, "902");

    r = Llama(
        3, "066", "031-00008-01",
        [&](frmCodigo& d) {
            d.optModifTermino[1]->click();
            d.cmbTerminos->setCurrentIndex(d.cmbTerminos->findText("Ejido, El"));
            d.optModifTermino[0]->click();
            d.cmdAceptar->click();
        },
        almeria, "04", "Níjar");
    EXPECT_EQ(r.codTerm, "");
    EXPECT_EQ(r.codTCat, "902");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// Keys typed: the number boxes take digits only, a separator or a letter refused with a message
// naming the box (never dropped unsaid, "1,5" is not 15 without a word); the sub-enclosure takes
// anything.
TEST_F(Codigo, TeclasDeLasCajas)
{
    guion.Nota("«Polígono» admite sólo números enteros: la letra «a» no se ha escrito.");
    guion.Nota("«Parcela» admite sólo números enteros: la coma no se ha escrito.");
    guion.Nota("«Recinto» admite sólo números enteros: el punto no se ha escrito.");
    Llama(1, "041", QString(), [&](frmCodigo& d) {
        d.show();
        QTest::keyClicks(d.txtCod[2], "1a2");
        QTest::keyClicks(d.txtCod[3], "1,5");
        QTest::keyClicks(d.txtCod[4], "1.");
        QTest::keyClicks(d.txtCod[5], "b");
        EXPECT_EQ(d.txtCod[2]->text(), "12");
        EXPECT_EQ(d.txtCod[3]->text(), "15");
        EXPECT_EQ(d.txtCod[4]->text(), "1");
        EXPECT_EQ(d.txtCod[5]->text(), "b");
        d.cmdCancelar->click();
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// Every caption and option reads whole and none covers another, with and without the
// municipality part, the cycle list shown.
TEST_F(Codigo, RotulosLegibles)
{
    gCultivo = "Horticolas";
    for (const QString& prov : {QString(), QString("Almería")}) {
        SCOPED_TRACE(prov.toStdString());
        Llama(
            3, "902", "012-00045-01-001",
            [&](frmCodigo& d) {
                // each kind of code, as its option shows it
                for (int k : {2, 1}) {
                    d.optModoCodigo[size_t(k)]->click();
                    ui::AplicaDisposicion(&d);
                    QFrame* marco = d.fraTipoCodigo[size_t(k)];
                    EXPECT_TRUE(marco->isVisibleTo(&d));
                    EXPECT_EQ(EtiquetasCortadas(marco), QStringList());
                    EXPECT_EQ(EtiquetasSolapadas(marco), QStringList());
                }
                EXPECT_EQ(EtiquetasCortadas(&d), QStringList());
                EXPECT_EQ(OpcionesCortadas(&d), QStringList());
                EXPECT_EQ(OpcionesSolapadas(&d), QStringList());
                EXPECT_EQ(ComboCortado(d.cmbCiclo), QString());
                // the buttons stand inside the window, below the frames shown
                const int fondo = (d.fraTermino->isVisibleTo(&d) ? d.fraTermino : d.fraCodigo)->geometry().bottom();
                EXPECT_GT(d.cmdAceptar->y(), fondo);
                EXPECT_LE(d.cmdAceptar->geometry().bottom(), d.height());
                d.cmdCancelar->click();
            },
            prov, "04", "Ejido, El");
    }
}

}  // namespace
