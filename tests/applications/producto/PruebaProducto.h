// Fixture of the product dialog tests: the main window open on a crop's shipped example (the
// dialog reads the parcel's species and the crop's databases from it) and helpers that run the
// dialog on one line, click its boxes and choose from its pick list as the user does.
#pragma once
#include <gtest/gtest.h>

#include <QListWidget>
#include <functional>

#include "../../mainwindow/samplings/PruebaMuestreos.h"
#include "applications/clProducto.h"
#include "applications/frmFertiliz.h"
#include "applications/frmNewAProd.h"
#include "core/mdlStdModulo.h"


class PruebaProducto : public PruebaMuestreos {
protected:
    void SetUp() override
    {
        PruebaMuestreos::SetUp();
        mdlStdModulo::AbiertosEnPrueba().clear();
    }
    void TearDown() override
    {
        mdlStdModulo::AbiertosEnPrueba().clear();
        PruebaMuestreos::TearDown();
    }

    // The main window on the parcel (vegetables: the tomato greenhouse).
    frmMain* AbreCultivo(const ParcelaEjemplo& p = kTomate)
    {
        principal = Abre(p, false);
        return principal;
    }

    // Closes the main window and starts again in a fresh world.
    void Reinicia()
    {
        if (frmMain::Instancia()) delete frmMain::Instancia();
        principal = nullptr;
        bd.Cerrar();
        NuevoEntorno();
    }

    // A new line of that record type.
    static clProducto Linea(const QString& tipo)
    {
        clProducto p;
        p.pTipoMuest = tipo;
        if (tipo == QLatin1String("FERTILI")) p.DatoF(2, QStringLiteral("FOLIAR"));
        return p;
    }

    // Runs the dialog on the line with the script 'guion'; 'accion' drives the open window.
    int Dialogo(ui::GuionUI& guion, clProducto& linea, const std::function<void(frmNewAProd&)>& accion,
                int modo = 1)
    {
        bool abierto = false;
        guion.Ventana("frmNewAProd", [&](QDialog& d) {
            abierto = true;
            auto& dlg = static_cast<frmNewAProd&>(d);
            EXPECT_EQ(dlg.pProducto, &linea);
            accion(dlg);
            return 0;
        });
        frmNewAProd dlg;
        dlg.BD = &principal->BDDatos;
        const int r = dlg.Mostrar(linea, modo);
        EXPECT_TRUE(abierto);
        EXPECT_EQ(dlg.pProducto, nullptr);
        return r;
    }

    // A left click on a box as the mouse gives it.
    static void ClicEn(QWidget* w)
    {
        const QPointF p(2, 2);
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, p, w->mapToGlobal(p), Qt::LeftButton,
                          t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        }
    }
    static bool Visible(QWidget* w) { return w->isVisibleTo(w->window()); }
    static bool ListaAbierta(frmNewAProd& d) { return Visible(d.lstOpc); }
    static QStringList Lista(frmNewAProd& d) { return Lineas(d.lstOpc); }

    // Highlights a line of the open pick list (as a click on it does).
    static void Resalta(frmNewAProd& d, const QString& linea)
    {
        const int i = int(Lineas(d.lstOpc).indexOf(linea));
        ASSERT_GE(i, 0) << linea.toStdString();
        d.lstOpc->setCurrentRow(i);
        emit d.lstOpc->itemClicked(d.lstOpc->item(i));
    }
    // Chooses a line of the open pick list with Enter.
    static void EligeLinea(frmNewAProd& d, const QString& linea)
    {
        Resalta(d, linea);
        if (::testing::Test::HasFatalFailure()) return;
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(d.lstOpc, &e);
    }
    // Clicks product box n and chooses a line of the list it opens.
    static void Elige(frmNewAProd& d, int n, const QString& linea)
    {
        ClicEn(d.txtDatoP[size_t(n)]);
        ASSERT_TRUE(ListaAbierta(d)) << "caja " << n;
        EligeLinea(d, linea);
    }
    static QString Caja(frmNewAProd& d, int n) { return d.txtDatoP[size_t(n)]->text(); }
    static QString CajaF(frmNewAProd& d, int n)
    {
        return n < int(d.txtDatoF.size()) && d.txtDatoF[size_t(n)] ? d.txtDatoF[size_t(n)]->text()
                                                                  : QStringLiteral("<sin caja>");
    }

    frmMain* principal = nullptr;
};
