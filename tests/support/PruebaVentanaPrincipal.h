#pragma once
// The main window on a throw-away world: the build's shipped databases as program folder, a
// crop's example as the data database, and the window closed again after each test.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "SoporteTest.h"

class frmMain;
class frmExpImp;
class frmResumen;
class frmGraficas;
namespace ui { class GuionUI; }

class PruebaVentanaPrincipal : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh world (folders, settings, shared values as at start) in place of the test's one;
    // a window left open stays open.
    void NuevoEntorno();

    // Copies the crop's example ("ULV" + first five letters + ".ejp") as the user's data
    // database in the default data folder (replacing one left there), writable; the window
    // reopens it without asking (setting BDRemind). Returns its path, empty when the copy failed.
    static QString CopiaEjemplo(const QString& cultivo);

    // Opens the window of crop number 'numCultivo' as the start window does when a crop is chosen.
    static frmMain* Abre(int numCultivo);

    // Closes a window left open, makes a fresh world and opens the window of the crop named
    // 'cultivo' on a copy of its example; null when the copy or the window failed.
    frmMain* AbreEnMundoNuevo(const QString& cultivo);

    // Shows the parcel with those codes in the campaign of 'anio'; false when the window
    // did not move onto it.
    static bool IrA(frmMain* f, const QString& prov, const QString& term, int anio, const QString& parcela,
                    const QString& nombre);

    // Names of a province and a municipality in the common database.
    static QString NombreProvincia(const QString& prov);
    static QString NombreTermino(const QString& prov, const QString& term);

    // Texts of a combo box's items and of a list's lines, in order.
    static QStringList Items(QComboBox* c);
    static QStringList Lineas(QListWidget* l);
    // Chooses the item at that position as the user's click does.
    static void Elige(QComboBox* c, int i);
    // Shows the operations sheet on the parcel's first operation of a type ("RECOLEC"); false
    // when the parcel has none.
    static bool EligeOperacion(frmMain* f, const QString& tipo);
    // The box of the operation datum captioned 'rotulo' on the operation shown; null when the
    // operation has none.
    static QLineEdit* CajaOpc(frmMain* f, const QString& rotulo);
    // Opens the exchange window through an export entry of the main window (the handler of an
    // entry the crop hides) and runs 'prueba' in it; 'g' is the test's prompt script.
    static void EnExportacion(ui::GuionUI& g, frmMain* f, int entrada, const std::function<void(frmExpImp&)>& prueba);
    // Opens the application card from the applications sheet: the application shown, or a new
    // one on the date proposed (accepted in 'g') when the parcel shown has none.
    static void AbreFichaAplicacion(frmMain* f, ui::GuionUI& g);
    // In the periodic reports window: the operations over every parcel of the region, of the
    // first operation type that any parcel has, calculated.
    static void CalculaOperacionesDeLaRegion(frmResumen& v);

    std::unique_ptr<EntornoPrueba> entorno;
};

// Puts one operation icon on the chart (a plant-protection treatment, with the default picture
// and its caption over it), as the icon a click opens for editing.
void PonIconoDeTratamiento(frmGraficas& v);
