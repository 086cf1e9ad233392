// Two copies of the program on one data file, both on the same record of a sheet of the main
// window. The other copy stores a datum; this one then saves a change of another datum twice.
// After its first save the sheet shows the record as stored, the other's datum included, and its
// second save compares with what it shows: the other's datum stays in the file, and no message
// comes up, since nobody changed a datum the other had changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

#include "../samplings/PruebaMuestreos.h"

namespace hoja_guardada {

const ParcelaEjemplo kMelon{10, "04", "066", "031-00008-01-002", QString::fromUtf8("Parral Melón")};

// One datum of the record shown: the caption of its box and what is typed into it.
struct Dato {
    const char* rotulo;
    const char* tecleado;
};

struct Caso {
    const char* hoja;      // the data tab
    ParcelaEjemplo parcela;
    int ficha;             // 1 parcel, 2 operations, 3 samplings, 4 analyses
    const char* tabla;
    const char* tipo;      // of the record shown (the sampling type chosen); none for the parcel
    int diaJes;            // of the record shown
    Dato otro;             // what the other copy stores (tecleado: its SQL literal)
    Dato primero, segundo; // what this copy types and saves, one save each
};

class HojaGuardadaOtroUsuario : public PruebaMuestreos {
protected:
    static void PulsaCandado(frmMain* f)
    {
        QWidget* candado = f->tlbOpciones->widgetForAction(f->BotonToolbar("AbrirBD"));
        ASSERT_NE(candado, nullptr);
        QTest::mouseClick(candado, Qt::LeftButton);
        QApplication::processEvents();
    }
    static void PulsaPestania(frmMain* f, const QString& rotulo)
    {
        QTabBar* barra = f->tbsDatos->barra;
        for (int i = 0; i < barra->count(); ++i)
            if (barra->tabText(i).contains(rotulo)) {
                QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "sin pestaña " << rotulo.toStdString();
    }
    // Puts 'texto' in place of what the box holds, as the user's keys do.
    static void TecleaEn(QLineEdit* caja, const QString& texto)
    {
        QTest::mouseClick(caja, Qt::LeftButton);
        Foco(caja);
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caja, texto);
    }

    // The box of the datum captioned 'rotulo' on the sheet shown (brought into view), and the
    // column it shows; null when the record shown has none.
    static QLineEdit* Caja(frmMain* f, int ficha, const QString& rotulo, QString& columna)
    {
        auto es = [&](QLabel* l) { return l && l->text().trimmed() == rotulo; };
        if (ficha == 1) {
            for (size_t n = 1; n < f->txtDParc.size() && n < f->lblDParc.size(); ++n) {
                if (!es(f->lblDParc[n])) continue;
                const int pagina = f->DatosParc[n].PaginaDatoParc;
                if (f->txtDParc[n]->isHidden() && pagina >= 1)
                    QTest::mouseClick(f->TabStrip1, Qt::LeftButton, {}, f->TabStrip1->tabRect(pagina - 1).center());
                columna = f->DatosParc[n].CampoDatoParc;
                return f->txtDParc[n];
            }
        } else if (ficha == 2) {
            QLineEdit* c = PruebaVentanaPrincipal::CajaOpc(f, rotulo);
            for (size_t n = 1; c && n < f->txtDOpc.size(); ++n)
                if (f->txtDOpc[n] == c) columna = "DATO" + QString::number(n);
            return c;
        } else if (ficha == 3) {
            for (size_t n = 1; n < f->txtDElabv.size() && n < f->lblDElab.size(); ++n)
                if (es(f->lblDElab[n]) && !f->txtDElabv[n]->isHidden()) {
                    columna = "DATO" + QString::number(n);
                    return f->txtDElabv[n];
                }
        } else {
            for (size_t n = 1; n < f->txtDAnalisisB.size() && n < f->lblDAnalisisB.size(); ++n)
                if (es(f->lblDAnalisisB[n]) && !f->txtDAnalisisB[n]->isHidden()) {
                    columna = "DATOB" + QString::number(n);
                    return f->txtDAnalisisB[n];
                }
        }
        return nullptr;
    }
};

}  // namespace hoja_guardada

using namespace hoja_guardada;

TEST_F(HojaGuardadaOtroUsuario, TrasGuardarLaHojaMuestraLoGuardadoYNoPisaElDatoDelOtro)
{
    const Caso casos[] = {
        {"Datos Parcela", kMelon, 1, "D_PARCELAS", "", 0, {"Observaciones", "'ObsA'"},
         {"NIF del titular", "11111111H"}, {"Nº de parcela en el cuaderno", "04"}},
        {"Operaciones", kMelon, 2, "D_OPC", "RECOLEC", 2025152, {"Observaciones", "'ObsA'"},
         {"Nº de albarán", "A-09999"}, {"Duración de la recolección (días)", "21"}},
        // a sale, its key datum first: the key is written on its own before the rest of the sheet
        {"Otras", kMelon, 2, "D_OPC", "XVENTA", 2025145, {"Nº de factura o albarán", "'F-OTRO'"},
         {"Producto", "Sandia"}, {"Cantidad", "3500"}},
        {"Datos Muestreos", kAlgodon, 3, "D_MUESTREOS", "H", 2024136, {"Larvas por 100 órganos", "9"},
         {"Capturas en trampa de feromona (adultos/semana)", "12"},
         {"Órganos con huevos (%)", "7"}},
        {"Análisis", kTomate, 4, "D_ANALISIS", "RESIDUO", 2024345, {"Observaciones", "'ObsA'"},
         {"Nº de boletín", "RF-2024-0900"}, {"Nº de boletín", "RF-2024-0901"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.hoja) + " " + c.tipo);
        bd.Cerrar();
        NuevoEntorno();
        frmMain* f = Abre(c.parcela, false);
        ASSERT_NE(f, nullptr);
        f->show();
        PulsaPestania(f, QString::fromUtf8(c.hoja));
        ASSERT_EQ(f->FichaActual, c.ficha);
        if (c.ficha == 3) {
            // the type's option, clicked on its mark
            QRadioButton* o = f->optMuestreo[size_t(Indice(c.tipo))];
            QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
            QApplication::processEvents();
        }
        QString donde = "CODPARCELA = '" + c.parcela.parc + "' AND ANIO = " + QString::number(kCampania);
        if (c.ficha > 1) {
            // the record of that type and day in the sheet's list
            Recordset& rs = f->RecFichas[size_t(c.ficha)];
            QComboBox* lista = f->cmbFechas[size_t(c.ficha)];
            bool hallado = false;
            for (int i = 0; i < lista->count() && !hallado; ++i) {
                Elige(lista, i);
                hallado = rs.Valor("TIPOMUESTREO").toString() == c.tipo && rs.Valor("DIAJES").toInt() == c.diaJes;
            }
            ASSERT_TRUE(hallado);
            donde = "CODPARCELA = '" + c.parcela.parc + "' AND TIPOMUESTREO = '" + c.tipo +
                    "' AND DIAJES = " + QString::number(c.diaJes);
            if (c.ficha == 4) donde += " AND DATOB1 = '" + rs.Valor("DATOB1").toString() + "'";
        }
        ASSERT_EQ(FilasDe(bd, "SELECT COUNT(*) FROM " + QString(c.tabla) + " WHERE " + donde), QStringList{"1"});
        QString colOtro, colPrimero, colSegundo;
        QLineEdit* cajaOtro = Caja(f, c.ficha, QString::fromUtf8(c.otro.rotulo), colOtro);
        ASSERT_NE(cajaOtro, nullptr);
        ASSERT_NE(Caja(f, c.ficha, QString::fromUtf8(c.primero.rotulo), colPrimero), nullptr);
        ASSERT_NE(Caja(f, c.ficha, QString::fromUtf8(c.segundo.rotulo), colSegundo), nullptr);
        auto guardado = [&](const QString& col) {
            return FilasDe(bd, "SELECT " + col + " FROM " + QString(c.tabla) + " WHERE " + donde).value(0);
        };

        // the other copy stores its datum while this one shows the record
        bd.Ejecutar("UPDATE " + QString(c.tabla) + " SET " + colOtro + " = " + c.otro.tecleado + " WHERE " + donde);
        const QString delOtro = guardado(colOtro);
        ASSERT_FALSE(delOtro.isEmpty());

        int n = 0;
        for (const Dato* d : {&c.primero, &c.segundo}) {
            SCOPED_TRACE(++n);
            QString col;
            {
                ui::GuionUI g;   // no message: nothing of the other's is in the way
                PulsaCandado(f);
                ASSERT_EQ(f->EstadoBD, 1);
                QLineEdit* caja = Caja(f, c.ficha, QString::fromUtf8(d->rotulo), col);
                ASSERT_NE(caja, nullptr);
                TecleaEn(caja, QString::fromUtf8(d->tecleado));
                PulsaCandado(f);
                EXPECT_EQ(f->EstadoBD, -1);
                EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
                EXPECT_TRUE(g.Mostrados().isEmpty()) << g.Textos().join('\n').toStdString();
            }
            EXPECT_EQ(guardado(colOtro), delOtro);
            EXPECT_EQ(guardado(col), QString::fromUtf8(d->tecleado));
            // the sheet shows the other's datum as stored
            QString colCaja;
            QLineEdit* caja = Caja(f, c.ficha, QString::fromUtf8(c.otro.rotulo), colCaja);
            ASSERT_NE(caja, nullptr);
            EXPECT_EQ(caja->text().trimmed(), QString(c.otro.tecleado).remove('\''));
        }
        if (colPrimero != colSegundo) {
            EXPECT_EQ(guardado(colPrimero), QString::fromUtf8(c.primero.tecleado));
        }
        {
            ui::GuionUI g;
            g.AceptaMensajes(ui::vbNo);
            f->close();
        }
        delete f;
        EXPECT_EQ(guardado(colOtro), delOtro) << "al cerrar";
    }
}
