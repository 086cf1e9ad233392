// The main window opens whole on the smallest screen for every parcel and campaign of every
// crop's example, on each of its tabs and for each record of a sheet: the names, record lists and
// sheets of each parcel differ, and a long one must neither widen the window past the screen nor
// be cut.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QComboBox>

#include "Disposicion.h"
#include "PruebaVentanaPrincipal.h"
#include "core/mdlCampania.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlPerfilCultivo.h"

namespace {

class CadaParcela : public PruebaVentanaPrincipal, public ::testing::WithParamInterface<int> {};

TEST_P(CadaParcela, AbreEnteraEnCadaPestania)
{
    frmMain* f = AbreEnMundoNuevo(mdlPerfilCultivo::NombreCultivo(GetParam()));
    ASSERT_NE(f, nullptr);
    QList<QStringList> parcelas;
    Recordset rs = f->BDDatos.AbreStatic(
        "SELECT DISTINCT CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO FROM D_PARCELAS WHERE ANIO > 1111");
    for (; !rs.Eof(); rs.MoveNext())
        parcelas << QStringList{rs[0].toString(), rs[1].toString(), rs[2].toString(), rs[3].toString()};
    rs.Close();
    ASSERT_FALSE(parcelas.isEmpty());
    QStringList fallos;
    for (const QStringList& p : parcelas) {
        // province, municipality and campaign as the user picks them, then the parcel
        f->SeleccionaParcela(0, NombreProvincia(p[0]), NombreTermino(p[0], p[1]), mdlCampania::NombreCampania(p[3]),
                             p[2], QString(), QString());
        for (int i = 0; i < f->cmbParcelas->count(); ++i)
            if (f->cmbParcelas->itemText(i).contains(p[2])) Elige(f->cmbParcelas, i);
        const QString parcela = p.join('/');
        if (f->CodParcela != p[2]) {
            fallos << parcela + ": not reached";
            continue;
        }
        for (int t = 1; t <= f->tbsDatos->NumTabs(); ++t) {
            f->tbsDatos->Selecciona(t);
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
            const QString pestania = f->tbsDatos->barra->tabText(t - 1);
            for (const QString& l : FallosDisposicion(f, {"fraBoton"}))
                fallos << QStringLiteral("%1 \"%2\": %3").arg(parcela, pestania, l);
            // a sheet with records shows each of them in turn
            const int hoja = f->FichaActual;
            QComboBox* registros = hoja >= 2 && hoja < int(f->cmbFechas.size()) ? f->cmbFechas[size_t(hoja)] : nullptr;
            for (int r = 1; registros && r < registros->count(); ++r) {
                Elige(registros, r);
                for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
                for (const QString& l : FallosDisposicion(f, {"fraBoton"}))
                    fallos << QStringLiteral("%1 \"%2\" %3: %4").arg(parcela, pestania, registros->itemText(r), l);
            }
        }
    }
    fallos.removeDuplicates();
    EXPECT_TRUE(fallos.isEmpty()) << fallos.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cultivos, CadaParcela, ::testing::Range(0, mdlPerfilCultivo::NumCultivos),
                         [](const auto& i) { return mdlPerfilCultivo::NombreCultivo(i.param).toStdString(); });

}  // namespace
