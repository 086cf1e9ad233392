// Two copies of the program on one data file: the record a sheet shows unlocked is changed and
// saved by the other copy, so that the sheet's own save is refused. The user is told that what
// was typed was not saved, the sheet shows the record as stored now, and the window goes on: it
// locks, moves to another tab, parcel or record, and what is typed afterwards is saved.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <cstdlib>
#include <functional>
#include <optional>

#include "../samplings/PruebaMuestreos.h"
#include "FallosArchivo.h"
#include "lists/mdlLeeCombos.h"

namespace {

// The other copy of the program: this test program started again with a data file and
// statements in its environment runs them on a connection of its own, once the program has
// started and before its first test, and ends.
const char* const kVarRuta = "ULVERA_PRUEBA_OTRO_USUARIO_BD";
const char* const kVarSql = "ULVERA_PRUEBA_OTRO_USUARIO_SQL";
class OtroUsuario : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QByteArray ruta = qgetenv(kVarRuta);
        if (ruta.isEmpty()) return;
        int r = 0;
        {
            BDatos b;
            if (b.AbrirGrupo(QString::fromLocal8Bit(ruta)) != 1) {
                r = 2;
            } else {
                try {
                    for (const QString& s : QString::fromUtf8(qgetenv(kVarSql)).split('\n', Qt::SkipEmptyParts))
                        b.Ejecutar(s);
                } catch (...) {
                    r = 3;
                }
                b.Cerrar();
            }
        }
        std::_Exit(r);
    }
};
[[maybe_unused]] ::testing::Environment* const kOtroUsuario = ::testing::AddGlobalTestEnvironment(new OtroUsuario);

const QString kDeB = QStringLiteral("CAMBIADO EN B");

// A sheet of the main window and the box of one of its data.
struct Hoja {
    const char* nombre;
    int pestania;   // of the data tabs, counted from 0
    int ficha;      // frame: 1 parcel, 2 operations, 4 analyses
    // the box on the sheet shown, brought into view; null when the record shown has none
    std::function<QLineEdit*(frmMain*)> caja;
    const char* tabla;
};

// A way the user leaves the record shown and comes back to it.
struct Salida {
    const char* nombre;
    std::function<void(frmMain*)> sale, vuelve;
    bool soloRegistros;   // the record navigator: only the sheets with a list of records
};

class RechazoHoja : public PruebaMuestreos {
protected:
    // The other copy changes the row of 'tabla' that 'donde' picks.
    void OtroUsuarioCambia(const QString& tabla, const QString& columna, const QString& donde)
    {
        const QString ruta = bd.Ruta();
        const QStringList filas = FilasDe(bd, "SELECT _rowid_ FROM " + tabla + " WHERE " + donde);
        ASSERT_EQ(filas.size(), 1) << donde.toStdString();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // the one test named below runs in the child whatever share of the tests this process runs
        env.remove("GTEST_TOTAL_SHARDS");
        env.remove("GTEST_SHARD_INDEX");
        env.insert(kVarRuta, ruta);
        env.insert(kVarSql, "UPDATE " + tabla + " SET " + columna + " = '" + kDeB + "' WHERE _rowid_ = " + filas[0]);
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=" + QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
                 "." + ::testing::UnitTest::GetInstance()->current_test_info()->name()});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    // What picks the row of the record the sheet shows.
    static QString Donde(frmMain* f, int ficha)
    {
        if (ficha == 1)
            return "CODPARCELA = '" + f->CodParcela + "' AND ANIO = " + QString::number(f->Anio);
        Recordset& rs = f->RecFichas[size_t(ficha)];
        QString d = "CODPARCELA = '" + f->CodParcela + "' AND TIPOMUESTREO = '" + rs.Valor("TIPOMUESTREO").toString() +
                    "' AND DIAJES = " + rs.Valor("DIAJES").toString();
        if (ficha == 2) d += " AND DATOCLAVE = '" + rs.Valor("DATOCLAVE").toString() + "'";
        if (ficha == 4) d += " AND DATOB1 = '" + rs.Valor("DATOB1").toString() + "'";
        return d;
    }

    static void PulsaCandado(frmMain* f)
    {
        QWidget* candado = f->tlbOpciones->widgetForAction(f->BotonToolbar("AbrirBD"));
        ASSERT_NE(candado, nullptr);
        QTest::mouseClick(candado, Qt::LeftButton);
    }
    static void PulsaPestania(frmMain* f, int i)
    {
        QTabBar* barra = f->tbsDatos->barra;
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
    }
    // Puts 'texto' in place of what the box holds, as the user's keys do.
    static void Teclea(QLineEdit* caja, const QString& texto)
    {
        QTest::mouseClick(caja, Qt::LeftButton);
        Foco(caja);
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caja, texto);
    }
    static void PulsaNodo(frmMain* f, const QString& clave)
    {
        QTreeWidget* arbol = f->trvParcelas;
        QTreeWidgetItem* n = mdlLeeCombos::BuscaNodo(arbol, clave);
        if (!n) {
            ADD_FAILURE() << "sin nodo " << clave.toStdString();
            return;
        }
        arbol->scrollToItem(n);
        QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, arbol->visualItemRect(n).center());
    }
};

// The box of the parcel datum captioned 'rotulo', its page of the sheet shown.
QLineEdit* CajaParcela(frmMain* f, const QString& rotulo)
{
    for (int n = 1; n < int(f->txtDParc.size()) && n < int(f->lblDParc.size()); ++n) {
        if (f->lblDParc[size_t(n)]->text().trimmed() != rotulo) continue;
        const int pagina = f->DatosParc[size_t(n)].PaginaDatoParc;
        if (f->txtDParc[size_t(n)]->isHidden() && pagina >= 1)
            QTest::mouseClick(f->TabStrip1, Qt::LeftButton, {}, f->TabStrip1->tabRect(pagina - 1).center());
        return f->txtDParc[size_t(n)];
    }
    return nullptr;
}

// The header box of the analysis shown captioned 'rotulo'.
QLineEdit* CajaAnalisis(frmMain* f, const QString& rotulo)
{
    for (int i = 1; i < int(f->txtDAnalisisB.size()) && i < int(f->lblDAnalisisB.size()); ++i)
        if (f->lblDAnalisisB[size_t(i)]->text().trimmed() == rotulo && !f->txtDAnalisisB[size_t(i)]->isHidden())
            return f->txtDAnalisisB[size_t(i)];
    return nullptr;
}

// The column the box shows.
QString Columna(frmMain* f, QLineEdit* c)
{
    for (int n = 1; n < int(f->txtDParc.size()) && n < int(f->DatosParc.size()); ++n)
        if (f->txtDParc[size_t(n)] == c) return f->DatosParc[size_t(n)].CampoDatoParc;
    for (int n = 1; n < int(f->txtDOpc.size()); ++n)
        if (f->txtDOpc[size_t(n)] == c) return "DATO" + QString::number(n);
    for (int n = 1; n < int(f->txtDAnalisisB.size()); ++n)
        if (f->txtDAnalisisB[size_t(n)] == c) return "DATOB" + QString::number(n);
    return QString();
}

}  // namespace

TEST_F(RechazoHoja, TrasUnGuardadoRechazadoLaFichaMuestraLoGuardadoYSeSigueTrabajando)
{
    const Hoja hojas[] = {
        {"Datos Parcela", 0, 1, [](frmMain* f) { return CajaParcela(f, "Observaciones"); }, "D_PARCELAS"},
        {"Operaciones", 3, 2, [](frmMain* f) { return PruebaVentanaPrincipal::CajaOpc(f, "Observaciones"); }, "D_OPC"},
        {"Análisis", 4, 4, [](frmMain* f) { return CajaAnalisis(f, QString::fromUtf8("Nº de boletín")); }, "D_ANALISIS"},
    };
    const int otraPestania = 1;   // "Datos Muestreos"
    const Salida salidas[] = {
        {"candado", [](frmMain* f) { PulsaCandado(f); }, [](frmMain*) {}, false},
        {"otra pestaña", [=](frmMain* f) { PulsaPestania(f, otraPestania); }, {}, false},
        {"otra parcela en la lista",
         [](frmMain* f) { Elige(f->cmbParcelas, Items(f->cmbParcelas).indexOf(QRegularExpression(".*Invernadero Pimiento.*"))); },
         [](frmMain* f) { Elige(f->cmbParcelas, Items(f->cmbParcelas).indexOf(QRegularExpression(".*Inv\\. Tomate Rama.*"))); },
         false},
        {"otra parcela en el árbol", [](frmMain* f) { PulsaNodo(f, "k04-902-" + kPimiento.parc); },
         [](frmMain* f) { PulsaNodo(f, "k04-902-" + kTomate.parc); }, false},
        {"ficha siguiente",
         [](frmMain* f) { QTest::mouseClick(f->cmdAvance[size_t(f->FichaActual)], Qt::LeftButton); },
         [](frmMain* f) { QTest::mouseClick(f->cmdAtras[size_t(f->FichaActual)], Qt::LeftButton); }, true},
    };
    for (const Hoja& h : hojas)
        for (const Salida& s : salidas) {
            if (s.soloRegistros && h.ficha == 1) continue;
            SCOPED_TRACE(std::string(h.nombre) + ", " + s.nombre);
            bd.Cerrar();
            NuevoEntorno();
            frmMain* f = Abre(kTomate, false);
            ASSERT_NE(f, nullptr);
            if (!f->chkVerArbol->isChecked()) QTest::mouseClick(f->chkVerArbol, Qt::LeftButton);
            PulsaPestania(f, h.pestania);
            ASSERT_EQ(f->FichaActual, h.ficha);
            // the first record of the list that has the box, with one after it
            QComboBox* lista = h.ficha == 1 ? nullptr : f->cmbFechas[size_t(h.ficha)];
            int registro = 0;
            if (lista) {
                for (; registro + 1 < lista->count(); ++registro) {
                    Elige(lista, registro);
                    if (h.caja(f)) break;
                }
                ASSERT_LT(registro + 1, lista->count()) << "ningún registro con la caja antes del último";
            }
            ASSERT_NE(h.caja(f), nullptr);
            const QString columna = Columna(f, h.caja(f));
            ASSERT_FALSE(columna.isEmpty());
            const QString donde = Donde(f, h.ficha);
            auto guardado = [&] { return FilasDe(bd, "SELECT " + columna + " FROM " + h.tabla + " WHERE " + donde).value(0); };
            const QString antes = guardado();

            PulsaCandado(f);
            ASSERT_EQ(f->EstadoBD, 1);
            Teclea(h.caja(f), "ESCRITO EN A");
            OtroUsuarioCambia(h.tabla, columna, donde);
            {
                ui::GuionUI g;
                g.MsgBox("No se puede guardar la ficha.");
                s.sale(f);
                EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
                ASSERT_EQ(g.Mostrados().size(), 1);
                const QString texto = g.Mostrados()[0].texto;
                EXPECT_TRUE(texto.contains("Lo tecleado no se ha guardado")) << texto.toStdString();
                EXPECT_TRUE(texto.contains(QString::fromUtf8("usted y otro usuario están intentando cambiar los mismos datos")))
                    << texto.toStdString();
            }
            EXPECT_EQ(guardado(), kDeB) << "antes: " << antes.toStdString();
            {
                // back on the record: it shows what the other user stored
                ui::GuionUI g;
                if (s.vuelve) s.vuelve(f);
                else PulsaPestania(f, h.pestania);
                // a list read again stands on its last record
                if (lista && lista->currentIndex() != registro) Elige(lista, registro);
                EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
            }
            EXPECT_EQ(f->FichaActual, h.ficha);
            EXPECT_EQ(Donde(f, h.ficha), donde);
            ASSERT_NE(h.caja(f), nullptr);
            EXPECT_EQ(h.caja(f)->text().trimmed(), kDeB);
            EXPECT_TRUE(f->tlbOpciones->isEnabled());
            {
                // typed again, the lock saves it
                ui::GuionUI g;
                if (f->EstadoBD != 1) PulsaCandado(f);
                ASSERT_EQ(f->EstadoBD, 1);
                Teclea(h.caja(f), "DE NUEVO EN A");
                PulsaCandado(f);
                EXPECT_EQ(f->EstadoBD, -1);
                EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
            }
            EXPECT_EQ(guardado(), "DE NUEVO EN A");
            EXPECT_TRUE(f->tlbOpciones->isEnabled());
            {
                ui::GuionUI g;
                g.AceptaMensajes(ui::vbNo);
                f->close();
            }
            delete f;
        }
}

// "Salir" while the sheet cannot be saved (another program holds the file): the user is asked
// whether to leave anyway; "No" leaves the window as it was, its toolbar usable, the sheet
// unlocked with what was typed.
TEST_F(RechazoHoja, SalirYNoDejaLaVentanaUtilizable)
{
    struct Caso {
        const char* nombre;
        std::function<void(frmMain*)> salir;
    };
    const Caso casos[] = {
        {"botón Salir",
         [](frmMain* f) {
             QWidget* b = f->tlbOpciones->widgetForAction(f->BotonToolbar("Salir"));
             ASSERT_NE(b, nullptr);
             QTest::mouseClick(b, Qt::LeftButton);
         }},
        {"menú Archivo, Salir", [](frmMain* f) { f->mnuSalir->trigger(); }},
        {"cierre de la ventana", [](frmMain* f) { f->close(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        bd.Cerrar();
        NuevoEntorno();
        frmMain* f = Abre(kTomate, false);
        ASSERT_NE(f, nullptr);
        f->show();
        PulsaCandado(f);
        ASSERT_EQ(f->EstadoBD, 1);
        QLineEdit* caja = CajaParcela(f, "Observaciones");
        ASSERT_NE(caja, nullptr);
        Teclea(caja, "ESCRITO");
        {
            BloqueoEscritura bloqueo(bd.Ruta());
            ASSERT_TRUE(bloqueo.Bloqueado());
            ui::GuionUI g;
            g.MsgBox("No se puede guardar la ficha.", ui::vbCancel);
            g.MsgBox(QString::fromUtf8("¿Desea salir de todos modos?"), ui::vbNo);
            c.salir(f);
            EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
        }
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->tlbOpciones->isEnabled());
        EXPECT_EQ(f->EstadoBD, 1);
        EXPECT_EQ(caja->text(), "ESCRITO");
        {
            ui::GuionUI g;
            PulsaCandado(f);
            EXPECT_EQ(f->EstadoBD, -1);
            EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
        }
        EXPECT_EQ(FilasDe(bd, "SELECT " + Columna(f, caja) + " FROM D_PARCELAS WHERE " + Donde(f, 1)).value(0), "ESCRITO");
        {
            ui::GuionUI g;
            g.AceptaMensajes(ui::vbNo);
            f->close();
        }
        delete f;
    }
}

// "Salir" while the record shown was changed by the other copy: the user is told that what was
// typed was not saved, and the window closes without asking, the other user's value kept.
TEST_F(RechazoHoja, SalirTrasUnRechazoAvisaYCierra)
{
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    f->show();
    PulsaCandado(f);
    ASSERT_EQ(f->EstadoBD, 1);
    QLineEdit* caja = CajaParcela(f, "Observaciones");
    ASSERT_NE(caja, nullptr);
    const QString columna = Columna(f, caja), donde = Donde(f, 1);
    Teclea(caja, "ESCRITO EN A");
    OtroUsuarioCambia("D_PARCELAS", columna, donde);
    {
        ui::GuionUI g;
        g.MsgBox("Lo tecleado no se ha guardado");
        g.AceptaMensajes(ui::vbNo);
        QWidget* b = f->tlbOpciones->widgetForAction(f->BotonToolbar("Salir"));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(g.PasosPendientes(), 0);
        EXPECT_FALSE(g.Textos().join('\n').contains(QString::fromUtf8("¿Desea salir de todos modos?")))
            << g.Textos().join('\n').toStdString();
    }
    EXPECT_FALSE(f->isVisible());
    delete f;
    EXPECT_EQ(FilasDe(bd, "SELECT " + columna + " FROM D_PARCELAS WHERE " + donde).value(0), kDeB);
}
