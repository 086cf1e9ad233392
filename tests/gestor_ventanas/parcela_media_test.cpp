// The average-parcel window under a window manager, as a user meets it on the olive example: a
// group "MEDIA OLIVOX" (code PM01, at least 2 samplings a week) of the parcel "Los Cerrillos" is
// computed and saved on leaving, then opened again and deleted with the toolbar's "Eliminar".
// After the delete there is no group on show: the code shown is cleared and leaving the window,
// whichever way, asks nothing and writes nothing back.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <functional>

#include "GestorVentanas.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "mainwindow/shell/frmMain.h"
#include "samplings/frmParcMed.h"

namespace {

const QString kPreguntaGuardar = QStringLiteral("¿Guardar configuración de la parcela media actual?");

// The user in front of the screen: reads each message box once the window manager has framed it
// and answers the questions with "Sí", any other box with its default button.
class UsuarioParcelaMedia {
public:
    QStringList vistos;   // texts of the boxes answered

private:
    void Responde(QMessageBox& caja)
    {
        vistos.append(caja.text());
        QAbstractButton* boton = caja.button(QMessageBox::Yes);
        if (!boton) boton = caja.defaultButton() ? caja.defaultButton() : caja.buttons().value(0);
        if (boton) QTest::mouseClick(boton, Qt::LeftButton);
        else caja.reject();
    }
    UsuarioDeCajas cajas_{[this](QMessageBox& caja) { Responde(caja); }, 30};
};


void Clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

void Escribe(QLineEdit* caja, const QString& texto)
{
    Clic(caja);
    QTest::keyClicks(caja, texto);
}

// A click on the toolbar button of that key.
void ClicEnBoton(frmParcMed& w, const QString& clave)
{
    QWidget* boton = w.Toolbar1->widgetForAction(w.Boton(clave));
    ASSERT_NE(boton, nullptr) << clave.toStdString();
    ASSERT_TRUE(boton->isEnabled()) << clave.toStdString();
    Clic(boton);
}

// The line of the list holding 'texto'.
QListWidgetItem* Linea(QListWidget* l, const QString& texto)
{
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text().contains(texto)) return l->item(i);
    return nullptr;
}

// How the user leaves the window once the group is deleted.
enum class Salida { Esc, Cancelar, CerrarPanel, CuadroDeCierre };

class ParcelaMediaBajoGestor : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        if (!BajoGestorDeVentanas()) GTEST_SKIP() << "sólo con un gestor de ventanas (tests/gestor_ventanas/con_gestor.sh)";
    }

    // Opens the window from the main window's menu entry and runs 'accion' once it shows;
    // false when it never showed or 'accion' stopped at a fatal failure.
    bool EnLaVentana(frmMain* f, const std::function<void(frmParcMed&)>& accion)
    {
        bool recorrida = false;
        QTimer espera;
        espera.setInterval(50);
        QObject::connect(&espera, &QTimer::timeout, [&] {
            auto* w = qobject_cast<frmParcMed*>(QApplication::activeModalWidget());
            if (!w || !w->isVisible()) return;
            espera.stop();
            QPointer<frmParcMed> v = w;
            EsperaAlMarco(w->windowHandle());
            Asienta(w, 500, false);
            accion(*w);
            recorrida = !HasFatalFailure();
            // a window the test left open is closed, so that the test ends
            if (v && v->isVisible()) v->done(QDialog::Rejected);
        });
        espera.start();
        f->mnuParcMedia->trigger();
        return recorrida;
    }

    // Rows of the groups' header and parcel tables for the code, as "header/parcels".
    static QString Filas(frmMain* f, const QString& codigo)
    {
        auto cuenta = [&](const QString& tabla) {
            Recordset rs = f->BDDatos.AbreStatic("SELECT COUNT(*) AS N FROM " + tabla + " WHERE CODMEDIA = '" +
                                                 codigo + "'");
            return rs["N"].toString();
        };
        return cuenta("B_MEDIAS2") + "/" + cuenta("X_MEDIAS2");
    }
};

}   // namespace

// Olive example: the group PM01 of "Los Cerrillos" computed and saved; opened again and deleted
// with "Eliminar": both its rows go, the code shown is cleared, and Esc, "Cancelar", the
// panel's close button or the window's close box then leave the window without a question and
// without writing the group back.
TEST_F(ParcelaMediaBajoGestor, UnGrupoEliminadoNoVuelveAlSalir)
{
    struct Caso {
        const char* nombre;
        Salida salida;
    };
    const Caso casos[] = {{"Esc", Salida::Esc},
                          {"Cancelar", Salida::Cancelar},
                          {"cierre del panel", Salida::CerrarPanel},
                          {"cuadro de cierre", Salida::CuadroDeCierre}};
    frmMain* f = AbreEnMundoNuevo("Olivo");
    ASSERT_NE(f, nullptr);
    UsuarioParcelaMedia usuario;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // the group made and saved as a user makes it
        usuario.vistos.clear();
        const bool hecho = EnLaVentana(f, [&](frmParcMed& w) {
            ASSERT_TRUE(w.fraFondo->isVisible());
            Escribe(w.txtIdentificacion1, "MEDIA OLIVOX");
            Escribe(w.txtCodigo, "PM01");
            Escribe(w.txtMinParcelas1, "2");
            Clic(w.cmdAceptar);
            Asienta(&w, 500, false);
            ASSERT_FALSE(w.fraFondo->isVisible());
            QListWidgetItem* parcela = Linea(w.lstParcelas, "Los Cerrillos");
            ASSERT_NE(parcela, nullptr);
            // a click on the line's check box
            const QRect linea = w.lstParcelas->visualItemRect(parcela);
            const int marca = w.lstParcelas->style()->pixelMetric(QStyle::PM_IndicatorWidth);
            QTest::mouseClick(w.lstParcelas->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(linea.left() + 3 + marca / 2, linea.center().y()));
            ASSERT_EQ(parcela->checkState(), Qt::Checked);
            ClicEnBoton(w, "Calcular");
            Asienta(&w, 500, false);
            ClicEnBoton(w, "Salir");
            EsperaHasta([&] { return !w.isVisible(); });
            ASSERT_FALSE(w.isVisible());
        });
        ASSERT_TRUE(hecho);
        ASSERT_EQ(usuario.vistos.count(kPreguntaGuardar), 1) << usuario.vistos.join("\n").toStdString();
        ASSERT_EQ(Filas(f, "PM01"), "1/1");

        // opened again, deleted, and left
        usuario.vistos.clear();
        QStringList trasEliminar;
        const bool eliminado = EnLaVentana(f, [&](frmParcMed& w) {
            // "Abrir parcela media guardada", a click on its round mark
            QTest::mouseClick(w.optNueva[0], Qt::LeftButton, Qt::NoModifier, QPoint(8, w.optNueva[0]->height() / 2));
            ASSERT_TRUE(w.optNueva[0]->isChecked());
            Clic(w.cmdAbrirPM);
            ASSERT_TRUE(w.lstPM->isVisible());
            QListWidgetItem* grupo = Linea(w.lstPM, "PM01");
            ASSERT_NE(grupo, nullptr);
            QTest::mouseDClick(w.lstPM->viewport(), Qt::LeftButton, Qt::NoModifier,
                               w.lstPM->visualItemRect(grupo).center());
            ASSERT_EQ(w.txtCodigo->text(), "PM01");
            Clic(w.cmdAceptar);
            Asienta(&w, 500, false);
            ASSERT_EQ(w.lblNCodigo->text(), "PM01");
            ASSERT_NE(Linea(w.lstParcelas, "Los Cerrillos"), nullptr);
            EXPECT_EQ(Linea(w.lstParcelas, "Los Cerrillos")->checkState(), Qt::Checked);
            ClicEnBoton(w, "Eliminar");
            Asienta(&w, 500, false);
            EXPECT_EQ(Filas(f, "PM01"), "0/0");
            EXPECT_EQ(w.lblNCodigo->text().trimmed(), "") << "el código de un grupo eliminado sigue a la vista";
            EXPECT_TRUE(w.fraFondo->isVisible());
            trasEliminar = usuario.vistos;
            usuario.vistos.clear();
            switch (c.salida) {
            case Salida::Esc:
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Escape);
                break;
            case Salida::Cancelar: Clic(w.cmdCancelar); break;
            case Salida::CerrarPanel: Clic(w.cmdCerrarOpt); break;
            // what the window manager's close box asks of a window: the window system's close event
            case Salida::CuadroDeCierre: w.windowHandle()->close(); break;
            }
            EsperaHasta([&] { return !w.isVisible(); });
            EXPECT_FALSE(w.isVisible()) << "la ventana no se dejó";
        });
        ASSERT_TRUE(eliminado);
        EXPECT_EQ(trasEliminar.size(), 1) << trasEliminar.join("\n").toStdString();
        EXPECT_TRUE(trasEliminar.value(0).startsWith("¿Eliminar configuración de la parcela media: "));
        EXPECT_EQ(usuario.vistos, QStringList()) << "al salir tras eliminar el grupo";
        EXPECT_EQ(Filas(f, "PM01"), "0/0") << "el grupo eliminado volvió al salir";
        if (HasFatalFailure()) return;
    }
}
