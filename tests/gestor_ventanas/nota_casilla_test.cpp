// A key or a paste refused in a box, on a desktop with a window manager and real clicks and keys:
// the note that tells it beside the box takes neither the keys typed after it nor a click, covers
// no box the user reaches next, and goes when its box is left, its tab or window changes or the
// value is mended. Peach, the parcel sheet unlocked: End in "Nº de parcela en el cuaderno", "a", a
// click on "Observaciones" and "Prueba uno dos" typed on at once.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <functional>

#include "EventosX.h"
#include "core/ui/LimiteTecleo.h"
#include "notebook/frmCuadernExp.h"

#include "GestorVentanas.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "TecleoSeguido.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/ui/NotaCasilla.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

namespace {

class NotaBajoGestor : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        if (!BajoGestorDeVentanas()) GTEST_SKIP() << "sólo con un gestor de ventanas (tests/gestor_ventanas/con_gestor.sh)";
    }

    // The crop's example open on that parcel (the one it opens on when 'parcela' is empty),
    // shown to the window manager; null when it did not open.
    frmMain* AbreParcela(const QString& cultivo, const QString& prov = {}, const QString& term = {},
                         const QString& parcela = {}, const QString& nombre = {})
    {
        frmMain* f = AbreEnMundoNuevo(cultivo);
        if (!f) return nullptr;
        if (!parcela.isEmpty() && !IrA(f, prov, term, 2024, parcela, nombre)) return nullptr;
        MuestraAlGestor(f);
        Activa(f);
        return f;
    }

    // Waits until the main window is the active one and has read what the manager sent it.
    static void Activa(frmMain* f)
    {
        EsperaHasta([f] { return QApplication::activeWindow() == f; }, 3000);
        LeeEventosX(200);
    }

    // Runs 'dentro' in the notebooks window opened from the main window, shown to the window manager.
    void EnCuadernos(frmMain* f, const std::function<void(frmCuadernExp&)>& dentro)
    {
        ui::GuionUI g;
        bool abierta = false;
        g.Ventana("frmCuadernExp", [&](QDialog& d) {
            abierta = true;
            auto& v = static_cast<frmCuadernExp&>(d);
            MuestraAlGestor(&v);
            Asienta(&v);
            dentro(v);
            if (v.isVisible()) v.hide();
            return int(QDialog::Rejected);
        });
        f->mnuCuaderno->trigger();
        EXPECT_TRUE(abierta);
    }
};

// The part of the widget its window shows, on the screen.
QRect EnPantalla(const QWidget* w)
{
    QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        r &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
        if (p->isWindow()) break;
    }
    return r;
}

// The note on show, on the screen; empty when none is.
QRect DeLaNota()
{
    const QWidget* nota = ui::NotaALaVista();
    return nota ? EnPantalla(nota) : QRect();
}

QString TextoDeLaNota()
{
    const auto* nota = qobject_cast<const QLabel*>(ui::NotaALaVista());
    return nota ? nota->text() : QString();
}

// The boxes, buttons, lists and tabs of the window the note on show lies over: what the user
// may click or reach by Tab next.
QStringList ControlesBajoLaNota(QWidget* ventana)
{
    QStringList tapados;
    const QRect nota = DeLaNota();
    if (nota.isEmpty()) return tapados;
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (w == ui::NotaALaVista() || !w->isVisible() || w->window() != ventana) continue;
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) && !qobject_cast<QAbstractButton*>(w) &&
            !qobject_cast<QAbstractItemView*>(w) && !qobject_cast<QTabBar*>(w) && !qobject_cast<QAbstractSpinBox*>(w))
            continue;
        if (EnPantalla(w).intersects(nota))
            tapados << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    }
    return tapados;
}

// Where a user aims at the box: at the part of it the note lies over, if it lies over any; else
// its middle.
QPoint PuntoBajoLaNota(QWidget* destino)
{
    const QRect comun = DeLaNota() & EnPantalla(destino);
    return comun.isEmpty() ? destino->rect().center() : destino->mapFromGlobal(comun.center());
}

bool EsperaNota()
{
    EsperaHasta([] { return ui::NotaALaVista() != nullptr; }, 3000);
    return ui::NotaALaVista() != nullptr;
}

// A box that refuses what the user puts in it, and the box the user goes on to.
struct Escena {
    QWidget* ventana = nullptr;
    QLineEdit* caja = nullptr;
    std::function<void()> rechazado;   // the key typed or the text pasted, with real keys
    QString nota;                      // what the note says of it
    QLineEdit* destino = nullptr;
    QString tecleado;                  // typed into 'destino' after a click on it
};

// The refused key or paste is told in a note that covers no control; a click on the next box,
// where the note lay if it lay over it, reaches that box, the note goes and the keys typed next
// are written there; the refusing box keeps its value.
void ClicTrasLaNota(const Escena& e)
{
    const QString antes = e.caja->text();
    e.destino->clear();
    ASSERT_TRUE(ClicX(e.caja));
    ASSERT_TRUE(e.caja->hasFocus());
    ASSERT_TRUE(TeclaX("End"));
    e.rechazado();
    ASSERT_TRUE(EsperaNota()) << "no se ve la nota";
    EXPECT_TRUE(TextoDeLaNota().contains(e.nota)) << TextoDeLaNota().toStdString();
    EXPECT_EQ(ControlesBajoLaNota(e.ventana).join(", ").toStdString(), "");
    EXPECT_EQ(QApplication::activeWindow(), e.ventana);
    EXPECT_EQ(QApplication::focusWidget(), e.caja);
    ASSERT_TRUE(ClicX(e.destino, PuntoBajoLaNota(e.destino)));
    EXPECT_EQ(QApplication::focusWidget(), e.destino) << "el clic no llegó a la casilla";
    EXPECT_EQ(ui::NotaALaVista(), nullptr) << "la nota sigue a la vista tras dejar su casilla";
    ASSERT_TRUE(TecleaX(e.tecleado));
    EXPECT_EQ(e.caja->text(), antes);
    EXPECT_EQ(e.destino->text(), e.tecleado);
}

// The box of the parcel sheet's datum of that caption, its page shown; null when there is none.
QLineEdit* CajaParcela(frmMain* f, const QString& rotulo, int* dato = nullptr)
{
    for (int n = 1; n < int(f->lblDParc.size()); ++n) {
        if (!f->lblDParc[size_t(n)] || f->lblDParc[size_t(n)]->text().trimmed() != rotulo) continue;
        f->TabStrip1->setCurrentIndex(f->DatosParc[size_t(n)].PaginaDatoParc - 1);
        QApplication::processEvents();
        if (dato) *dato = n;
        return f->txtDParc[size_t(n)];
    }
    return nullptr;
}

QString Guardado(const QString& ruta, const QString& sql)
{
    BDatos bd;
    if (bd.AbrirGrupo(ruta) != 1) return QStringLiteral("<sin base>");
    Recordset rs = bd.AbreStatic(sql);
    const QString r = rs.Eof() ? QStringLiteral("<sin fila>") : rs[0].toString();
    rs.Close();
    bd.Cerrar();
    return r;
}

void Pega(const QString& texto)
{
    QGuiApplication::clipboard()->setText(texto);
    TeclaX("ctrl+v");
}

}  // namespace

TEST_F(NotaBajoGestor, LaNotaDeUnaTeclaRechazadaNoTomaLasTeclasSiguientes)
{
    frmMain* f = AbreEnMundoNuevo("Melocoton");
    ASSERT_NE(f, nullptr);
    const QString ruta = f->BDDatos.Ruta();
    MuestraAlGestor(f);
    Activa(f);
    f->BotonToolbar("AbrirBD")->trigger();   // "Desbloquear"
    ASSERT_EQ(f->EstadoBD, 1);
    int numero = 0, observaciones = 0;
    for (int n = 1; n < int(f->lblDParc.size()); ++n) {
        const QString rotulo = f->lblDParc[n] ? f->lblDParc[n]->text().trimmed() : QString();
        if (rotulo == "Nº de parcela en el cuaderno") numero = n;
        if (rotulo == "Observaciones") observaciones = n;
    }
    ASSERT_GT(numero, 0);
    ASSERT_GT(observaciones, 0);
    f->TabStrip1->setCurrentIndex(f->DatosParc[numero].PaginaDatoParc - 1);
    Activa(f);
    QLineEdit* caja = f->txtDParc[numero];
    QLineEdit* obs = f->txtDParc[observaciones];
    ASSERT_TRUE(caja->isVisible() && obs->isVisible());
    obs->setText(QString());
    const QString antes = caja->text();

    ui::GuionUI guion;
    guion.MuestraCajas().Nota("la letra «a» no se ha escrito");
    QTest::mouseClick(caja, Qt::LeftButton);
    ASSERT_TRUE(caja->hasFocus());
    ASSERT_TRUE(TecleaSeguido({PasoTecleo::Tecla(Qt::Key_End), PasoTecleo::Teclas("a"), PasoTecleo::Clic(obs),
                               PasoTecleo::Teclas("Prueba uno dos")}));
    // the note took no activation from the window, and went as its box was left
    Asienta(f);
    EXPECT_EQ(caja->text(), antes);
    EXPECT_EQ(obs->text(), "Prueba uno dos");
    EXPECT_EQ(ui::NotaALaVista(), nullptr) << "la nota sigue a la vista tras dejar su casilla";
    EXPECT_EQ(QApplication::activeWindow(), f);
    EXPECT_EQ(QApplication::focusWidget(), obs);
    QTest::keyClicks(QApplication::focusWidget(), " tres");
    EXPECT_EQ(obs->text(), "Prueba uno dos tres");

    f->BotonToolbar("AbrirBD")->trigger();   // "Bloquear"
    EXPECT_NE(f->EstadoBD, 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    BDatos bd;
    ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
    Recordset rs = bd.AbreStatic("SELECT COUNT(*) AS N FROM D_PARCELAS WHERE " + f->DatosParc[observaciones].CampoDatoParc +
                                 " = 'Prueba uno dos tres'");
    EXPECT_EQ(rs.Valor("N").toInt(), 1);
    rs.Close();
    bd.Cerrar();
}

// A key or a paste refused and told in its note, then a click on the next box, where the note lay
// (parcel sheet: "Nº de parcela en el cuaderno" then "Observaciones"; operations sheet:
// "Duración" then "Producción"; the notebook header: the address then "Municipio"): the click
// reaches that box and what is typed next is written and stored there, the refusing box's value
// is stored as it was.
TEST_F(NotaBajoGestor, UnClicDondeEstabaLaNotaLlegaALaCasillaDeDebajo)
{
    struct Caso {
        const char* nombre;
        std::function<void()> prueba;
    };
    const Caso casos[] = {
        {"ficha de parcela",
         [&] {
             frmMain* f = AbreParcela("Horticolas", "04", "066", "031-00008-01-002", QString::fromUtf8("Parral Melón"));
             ASSERT_NE(f, nullptr);
             const QString ruta = f->BDDatos.Ruta(), parcela = f->CodParcela;
             f->BotonToolbar("AbrirBD")->trigger();   // "Desbloquear"
             ASSERT_EQ(f->EstadoBD, 1);
             int numero = 0, obs = 0;
             QLineEdit* cajaObs = CajaParcela(f, "Observaciones", &obs);
             QLineEdit* caja = CajaParcela(f, QString::fromUtf8("Nº de parcela en el cuaderno"), &numero);
             ASSERT_TRUE(caja && cajaObs);
             ASSERT_TRUE(caja->isVisible() && cajaObs->isVisible());
             const QString antes = caja->text();
             ClicTrasLaNota({f, caja, [] { TecleaX("a"); }, QString::fromUtf8("la letra «a» no se ha escrito"),
                             cajaObs, "Ver nota 3"});
             f->BotonToolbar("AbrirBD")->trigger();   // "Bloquear"
             EXPECT_NE(f->EstadoBD, 1);
             const QString fila = " FROM D_PARCELAS WHERE CODPARCELA = '" + parcela + "' AND ANIO = 2024";
             EXPECT_EQ(Guardado(ruta, "SELECT " + f->DatosParc[size_t(obs)].CampoDatoParc + fila), "Ver nota 3");
             EXPECT_EQ(Guardado(ruta, "SELECT " + f->DatosParc[size_t(numero)].CampoDatoParc + fila), antes);
         }},
        {"hoja de operaciones",
         [&] {
             frmMain* f = AbreParcela("Melocoton");
             ASSERT_NE(f, nullptr);
             const QString ruta = f->BDDatos.Ruta();
             ASSERT_TRUE(EligeOperacion(f, "RECOLEC"));
             const QString dia = f->RecFichas[2].Valor("DIAJES").toString();
             const QString parcela = f->RecFichas[2].Valor("CODPARCELA").toString();
             f->BotonToolbar("AbrirBD")->trigger();   // "Desbloquear"
             ASSERT_EQ(f->EstadoBD, 1);
             Activa(f);
             QLineEdit* dias = CajaOpc(f, QString::fromUtf8("Duración de la recolección (días)"));
             QLineEdit* kilos = CajaOpc(f, QString::fromUtf8("Producción (Kg)"));
             ASSERT_TRUE(dias && kilos);
             const QString antes = dias->text();
             ClicTrasLaNota({f, dias, [] { TecleaX("y"); }, QString::fromUtf8("la letra «y» no se ha escrito"), kilos,
                             "5"});
             f->BotonToolbar("AbrirBD")->trigger();   // "Bloquear"
             EXPECT_NE(f->EstadoBD, 1);
             const auto campo = [&](QLineEdit* c) {
                 for (size_t n = 1; n < f->txtDOpc.size(); ++n)
                     if (f->txtDOpc[n] == c) return "DATO" + QString::number(n);
                 return QString();
             };
             const QString fila = " FROM D_OPC WHERE CODPARCELA = '" + parcela +
                                  "' AND TIPOMUESTREO = 'RECOLEC' AND DIAJES = " + dia;
             EXPECT_EQ(Guardado(ruta, "SELECT " + campo(kilos) + fila), "5");
             EXPECT_EQ(Guardado(ruta, "SELECT " + campo(dias) + fila), antes);
         }},
        {"cabecera del cuaderno",
         [&] {
             frmMain* f = AbreParcela("Olivo");
             ASSERT_NE(f, nullptr);
             const QString ruta = f->BDDatos.Ruta();
             QString cuaderno, antes;
             int direccion = 0, municipio = 0;
             EnCuadernos(f, [&](frmCuadernExp& v) {
                 cuaderno = v.lblNombre->text();
                 v.mnuEditar->trigger();
                 for (size_t n = 1; n < v.lblDCuaderno.size(); ++n) {
                     const QString rotulo = v.lblDCuaderno[n]->text().trimmed();
                     if (rotulo.startsWith(QString::fromUtf8("Dirección")) || rotulo.startsWith("Domicilio"))
                         direccion = int(n);
                     if (rotulo.startsWith("Municipio")) municipio = int(n);
                 }
                 ASSERT_GT(direccion, 0);
                 ASSERT_GT(municipio, 0);
                 QLineEdit* caja = v.txtDCuaderno[size_t(direccion)];
                 antes = caja->text();
                 const QString larga = "Carretera de la Campiña km 12, Finca Los Olivares Altos";   // 55
                 ASSERT_GT(larga.size() + antes.size(), ui::LimiteTecleo(caja));
                 ClicTrasLaNota({&v, caja, [&] { Pega(larga); }, "no se ha pegado", v.txtDCuaderno[size_t(municipio)],
                                 "Carmona"});
                 v.mnuEditar->trigger();   // the header is saved
             });
             ASSERT_GT(municipio, 0);
             const QString fila = " FROM D_CUADERNOS WHERE CODIGO = '" + cuaderno + "'";
             EXPECT_EQ(Guardado(ruta, "SELECT DATO" + QString::number(municipio) + fila), "Carmona");
             EXPECT_EQ(Guardado(ruta, "SELECT DATO" + QString::number(direccion) + fila), antes);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.prueba();
    }
}

// The note goes as soon as its box is left or put out of sight, or the value it speaks of is
// mended: Tab to the next box, a click on another tab of the sheet, a text that fits pasted after
// one that did not, a click on another window. Vegetables, "Parral Melón", the parcel sheet
// unlocked.
TEST_F(NotaBajoGestor, LaNotaSeVaAlDejarLaCasillaOEnmendarElValor)
{
    frmMain* f = AbreParcela("Horticolas", "04", "066", "031-00008-01-002", QString::fromUtf8("Parral Melón"));
    ASSERT_NE(f, nullptr);
    f->BotonToolbar("AbrirBD")->trigger();   // "Desbloquear"
    ASSERT_EQ(f->EstadoBD, 1);
    QLineEdit* numero = CajaParcela(f, QString::fromUtf8("Nº de parcela en el cuaderno"));
    ASSERT_NE(numero, nullptr);
    const int pagina = f->TabStrip1->currentIndex();
    // a text datum on the same page, that takes a limited text
    QLineEdit* texto = nullptr;
    for (size_t n = 1; n < f->txtDParc.size() && !texto; ++n) {
        QLineEdit* c = f->txtDParc[n];
        if (c && c->isVisible() && !c->isReadOnly() && f->DatosParc[n].TipoEntradaParc == 1 && ui::LimiteTecleo(c) > 4)
            texto = c;
    }
    ASSERT_NE(texto, nullptr);
    const QString largo(ui::LimiteTecleo(texto) + 1, 'z');
    QWidget otra;   // another window of the desktop
    otra.setWindowTitle("Otra");
    struct Caso {
        const char* nombre;
        QLineEdit* caja;
        std::function<void()> rechazado, despues;
    };
    const Caso casos[] = {
        {"Tab", numero, [] { TecleaX("a"); }, [] { TeclaX("Tab"); }},
        {"otra pestaña", numero, [] { TecleaX("a"); },
         [&] {
             const int otra = pagina == 0 ? 1 : 0;
             ClicX(f->TabStrip1, f->TabStrip1->tabRect(otra).center());
             EXPECT_EQ(f->TabStrip1->currentIndex(), otra);
         }},
        {"valor enmendado", texto, [&] { Pega(largo); },
         [&] {
             TeclaX("ctrl+a");
             Pega("ab-1");
             EXPECT_EQ(texto->text(), "ab-1");
         }},
        {"otra ventana", numero, [] { TecleaX("a"); },
         [&] {
             otra.resize(300, 200);
             MuestraAlGestor(&otra);
             ClicX(&otra);
             EsperaHasta([&] { return QApplication::activeWindow() == &otra; }, 3000);
             EXPECT_EQ(QApplication::activeWindow(), &otra);
         }},
    };
    int vez = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        f->TabStrip1->setCurrentIndex(pagina);
        Activa(f);
        // each time a little further into the box: the pointer moves to it as a hand does
        ASSERT_TRUE(ClicX(c.caja, QPoint(10 + 6 * vez++, c.caja->height() / 2)));
        ASSERT_TRUE(TeclaX("End"));
        c.rechazado();
        ASSERT_TRUE(EsperaNota());
        EXPECT_EQ(ControlesBajoLaNota(f).join(", ").toStdString(), "");
        c.despues();
        LeeEventosX(300);
        EXPECT_EQ(ui::NotaALaVista(), nullptr) << TextoDeLaNota().toStdString();
    }
    f->TabStrip1->setCurrentIndex(pagina);
    f->OcultaListas();
}
