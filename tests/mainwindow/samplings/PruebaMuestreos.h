// Fixture of the samplings-sheet tests: the main window opened headless on a crop's shipped
// example database, with helpers to write sampling rows and to type into the value boxes.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlMuestreos.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlArranque.h"
#include "startup/mdlPerfilCultivo.h"

// A parcel of a crop's example database.
struct ParcelaEjemplo {
    int cultivo;   // crop number
    QString prov, term, parc, nombre;
};
inline const ParcelaEjemplo kTomate{10, "04", "902", "012-00045-01-001", "Inv. Tomate Rama"};
inline const ParcelaEjemplo kOlivar{2, "23", "092", "015-00210-01", "Olivar del Camino"};
inline const ParcelaEjemplo kPimiento{10, "04", "902", "013-00102-02-001", "Invernadero Pimiento"};
inline const ParcelaEjemplo kRemolacha{8, "11", "020", "041-00090-01", "Los Llanos"};
inline const ParcelaEjemplo kAlgodon{0, "41", "053", "022-00118-01", "Hoja del Pozo"};
constexpr int kCampania = 2024;
inline const QColor kRosa(255, 192, 255);

class PruebaMuestreos : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        // the window's load takes the decimal separator from the locale: a Spanish one
        localeAntes = QLocale();
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    }
    void TearDown() override
    {
        bd.Cerrar();
        PruebaVentanaPrincipal::TearDown();
        QLocale::setDefault(localeAntes);
    }

    // Copies the crop's example as the user's data database and opens a handle on it.
    void PreparaBD(const ParcelaEjemplo& p)
    {
        const QString ruta = CopiaEjemplo(mdlPerfilCultivo::NombreCultivo(p.cultivo));
        ASSERT_FALSE(ruta.isEmpty());
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
    }

    // Opens the window on the parcel in campaign 2024 and shows the samplings tab.
    frmMain* Abre(const ParcelaEjemplo& p, bool pestaniaMuestreos = true)
    {
        if (!bd.EstaAbierta()) {
            PreparaBD(p);
            if (HasFatalFailure()) return nullptr;
        }
        frmMain* f = PruebaVentanaPrincipal::Abre(p.cultivo);
        if (!f) return nullptr;
        if (!IrA(f, p)) return nullptr;
        if (pestaniaMuestreos) f->tbsDatos->Selecciona(2);
        return f;
    }
    static bool IrA(frmMain* f, const ParcelaEjemplo& p)
    {
        return PruebaVentanaPrincipal::IrA(f, p.prov, p.term, kCampania, p.parc, p.nombre);
    }

    // One D_MUESTREOS row (datum n of 'datos' at index n - 1; empty = Null).
    void Inserta(const ParcelaEjemplo& p, const QString& tipo, int anio, int dia, const QStringList& datos = {})
    {
        const auto c = mdlCampania::ColumnasDeDia(dia, anio, kCampania);
        QString cols = "CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, ANIO, DIAJUL, DIAJES, DIAJUT, "
                       "DIAORD, DIAOR2, TIPOMUESTREO";
        QString vals = QString("'%1', '%2', '%3', '%1-%2-%3', %4, %5, %6, %7, %8, %9, %10, '%11'")
                           .arg(p.prov, p.term, p.parc)
                           .arg(kCampania)
                           .arg(anio)
                           .arg(dia)
                           .arg(c.DIAJES)
                           .arg(c.DIAJUT)
                           .arg(c.DIAORD)
                           .arg(c.DIAOR2)
                           .arg(tipo);
        for (int i = 0; i < datos.size(); ++i) {
            if (datos[i].isEmpty()) continue;
            cols += ", DATO" + QString::number(i + 1);
            vals += ", " + datos[i];
        }
        bd.Ejecutar("INSERT INTO D_MUESTREOS (" + cols + ") VALUES (" + vals + ")");
    }
    void BorraMuestreos(const ParcelaEjemplo& p, const QString& tipo)
    {
        bd.Ejecutar("DELETE FROM D_MUESTREOS WHERE CODPARCELA = '" + p.parc + "' AND TIPOMUESTREO = '" + tipo + "'");
    }
    QVariant Lee(const ParcelaEjemplo& p, const QString& tipo, int diaJes, int n)
    {
        Recordset rs = bd.AbreStatic("SELECT DATO" + QString::number(n) + " FROM D_MUESTREOS WHERE CODPARCELA = '" +
                                     p.parc + "' AND TIPOMUESTREO = '" + tipo +
                                     "' AND DIAJES = " + QString::number(diaJes));
        if (rs.Eof()) return QVariant(QStringLiteral("<sin fila>"));
        return rs.Valor("DATO" + QString::number(n));
    }

    // The sampling type's position in the crop's table.
    static int Indice(const QString& tipo) { return mdlMuestreos::IndiceMuestreo(tipo); }
    // Gives the box the focus as the user's click does.
    static void Foco(QWidget* w)
    {
        w->window()->activateWindow();
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (!w->hasFocus()) {
            QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(w, &e);
        }
    }
    static void Desenfoca(QWidget* w)
    {
        QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &e);
    }
    // Types into a box as the user does, one key at a time.
    static void Teclea(QWidget* w, const QString& texto)
    {
        for (QChar ch : texto) {
            const int tecla = ch == QChar(',') ? int(Qt::Key_Comma) : ch == QChar('.') ? int(Qt::Key_Period) : int(ch.toUpper().unicode());
            QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &e);
        }
    }
    static void Tecla(QWidget* w, int tecla)
    {
        QString t;
        if (tecla == Qt::Key_Backspace) t = "\b";
        else if (tecla == Qt::Key_Return) t = "\r";
        QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier, t);
        QApplication::sendEvent(w, &e);
    }
    static void Clic(QWidget* w)
    {
        const QPointF p(2, 2);
        QMouseEvent e(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // A box's value as typed (the sheet pads numbers with blanks to line them up).
    static QString Valor(frmMain* f, int n) { return f->txtDElabv[n]->text().trimmed(); }
    static QColor Fondo(QWidget* w) { return w->palette().color(QPalette::Base); }

    BDatos bd;
    QLocale localeAntes;
};
