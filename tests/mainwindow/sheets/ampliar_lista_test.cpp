// "(Añadir dato a lista)" on the operations sheet of the main window, on the shipped vegetables
// and olive examples: for every datum with an open list of every operation type, the list
// editor opens on that type and on that datum's own list.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "../samplings/PruebaMuestreos.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlVariables.h"
#include "lists/frmOpenList.h"
#include "mainwindow/shell/frmMain.h"

using namespace mdlVariables;

namespace {


// One datum of the sheet: its operation type, number and caption.
struct DatoLista {
    QString tipo;
    int dato;
    QString descripcion;
};

class AmpliarLista : public PruebaMuestreos, public ::testing::WithParamInterface<ParcelaEjemplo> {
protected:
    // The data with an open list of the operation types the operations sheet shows (the
    // application types have a card of their own) whose list the list editor keeps.
    static QList<DatoLista> DatosConLista()
    {
        QList<DatoLista> r;
        for (const QString& f :
             FilasDe(gBDAux(), "SELECT TIPOMUESTREO, CODDATO, DESCDATO FROM X_OPC WHERE LISTAABIERTA = True AND "
                               "TIPOENTRADA = 5 AND TIPOMUESTREO NOT LIKE 'TRAT*' ORDER BY TIPOMUESTREO, CODDATO"))
            r << DatoLista{f.section('|', 0, 0), f.section('|', 1, 1).toInt(), f.section('|', 2)};
        return r;
    }
    // Shows the parcel's operation with that key value, on the tab that lists it.
    static bool MuestraClave(frmMain* f, const QString& clave)
    {
        for (int tab : {4, 6}) {
            f->tbsDatos->Selecciona(tab);
            for (int i = 0; i < f->cmbFechas[2]->count(); ++i) {
                Elige(f->cmbFechas[2], i);
                if (f->RecFichas[2].Valor("DATOCLAVE").toString() == clave) return true;
            }
        }
        return false;
    }
};

TEST_P(AmpliarLista, ElEditorSeAbreEnElDatoPulsado)
{
    const ParcelaEjemplo& p = GetParam();
    frmMain* f = Abre(p, false);
    ASSERT_NE(f, nullptr);
    const QList<DatoLista> datos = DatosConLista();
    // the data the list editor used to miss: the second and later open lists of a type
    ASSERT_GT(datos.size(), 20);
    // one operation of each type on the parcel, on a day of its own
    QStringList tipos;
    for (const DatoLista& d : datos)
        if (!tipos.contains(d.tipo)) tipos << d.tipo;
    for (int i = 0; i < tipos.size(); ++i)
        InsertaOpc(bd, p.prov, p.term, p.parc, kCampania, kCampania, 290 + i, tipos[i], "Lista " + tipos[i],
                   QStringList{"Valor"});
    ASSERT_TRUE(IrA(f, p));

    for (const DatoLista& d : datos) {
        SCOPED_TRACE((d.tipo + " " + QString::number(d.dato) + " " + d.descripcion).toStdString());
        f->mnuCerrarBD_Click();
        ASSERT_TRUE(MuestraClave(f, "Lista " + d.tipo));
        ASSERT_EQ(f->TipoFicha[2], d.tipo);
        f->mnuAbrirBD_Click();
        ui::GuionUI guion;
        QString operacion, dato;
        int numero = 0, editores = 0;
        guion.Ventana("frmOpenList", [&](QDialog& dlg) {
            auto& e = static_cast<frmOpenList&>(dlg);
            ++editores;
            operacion = e.cmbOpc->currentText();
            dato = e.cmbDatOpc->currentText();
            numero = e.cmbDatOpc->currentData().toInt();
            return 0;
        });
        // an open list offers "(Añadir dato a lista)" also while it holds no value yet
        f->txtDOpc_Click(d.dato);
        ASSERT_FALSE(f->lstOpc->isHidden());
        const int anade = int(Lineas(f->lstOpc).indexOf("(Añadir dato a lista)"));
        ASSERT_GE(anade, 0);
        f->lstOpc->setCurrentRow(anade);
        f->lstOpc_DblClick();
        // the datum's own list is offered again
        EXPECT_FALSE(f->lstOpc->isHidden());
        EXPECT_EQ(editores, 1);
        EXPECT_EQ(operacion, gTiposOpc.Valor(1, mdlMuestreos::IndiceOpc(d.tipo)));
        EXPECT_EQ(dato, d.descripcion);
        EXPECT_EQ(numero, d.dato);
        EXPECT_EQ(f->DatoActual, d.dato);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        f->OcultaListas();
    }
}

INSTANTIATE_TEST_SUITE_P(Ejemplos, AmpliarLista, ::testing::Values(kTomate, kOlivar),
                         [](const auto& i) { return i.param.cultivo == 10 ? std::string("Horticolas") : "Olivo"; });

}  // namespace
