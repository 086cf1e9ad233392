// With no parcel shown (a filter or a cycle that keeps none), no sheet lists a record of the
// parcel shown before and no command acts on one: each is disabled or says that nothing is
// selected, and nothing is written. Through the shown window on the shipped examples, on every
// data tab.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <functional>

#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

namespace {

class SinParcelaMostrada : public PruebaVentanaPrincipal {};

// A parcel of an example, and the way the lists come to hold no parcel.
struct Caso {
    const char* nombre;
    const char* cultivo;
    const char *prov, *term, *cod, *identificacion;
    std::function<void(frmMain*)> vacia, devuelve;
};

void PulsaSoloMarcadas(frmMain* f) { QTest::mouseClick(f->chkSoloMarca, Qt::LeftButton); }
// the vegetables' third cycle, which no parcel of the example is in, and back to every cycle
void EligeCiclo(frmMain* f, int ciclo)
{
    f->cmbCiclo->setCurrentIndex(ciclo);
    emit f->cmbCiclo->activated(ciclo);
}

// Every command of the sheet shown that acts on its record: buttons and menu entries.
QList<QObject*> Comandos(frmMain* f)
{
    QList<QObject*> r;
    const int h = f->FichaActual;
    if (h == 1) {
        r << f->cmdNewCampParc[1];
        for (QAction* a : f->mnuFParcCP) r << a;
        return r;
    }
    for (const auto* v : {&f->cmdEditFecha, &f->cmdDelMuestr, &f->cmdNuevoMuest, &f->cmdPrimero, &f->cmdAtras,
                          &f->cmdAvance, &f->cmdUltimo, &f->cmdOpcCopia})
        if (h < int(v->size()) && (*v)[size_t(h)]) r << (*v)[size_t(h)];
    if (h == 2) r << f->cmdMultOpc;
    if (h == 3 && f->cmdFichaRes.size() > 1) r << f->cmdFichaRes[1];
    if (h == 5) r << f->cmdMultAplic << f->mnuIOrden[1] << f->mnuIOrden[3];
    return r;
}

}  // namespace

TEST_F(SinParcelaMostrada, NingunaListaNiComandoActuaSobreElRegistroDeLaParcelaAnterior)
{
    const Caso casos[] = {
        {"algodón, sólo marcadas", "Algodon", "41", "053", "022-00131-02", "Las Monjas", PulsaSoloMarcadas,
         PulsaSoloMarcadas},
        {"hortícolas, sólo marcadas", "Horticolas", "04", "066", "031-00008-01-002", "Parral Melón",
         PulsaSoloMarcadas, PulsaSoloMarcadas},
        {"hortícolas, ciclo sin parcelas", "Horticolas", "04", "066", "031-00008-01-002", "Parral Melón",
         [](frmMain* f) { EligeCiclo(f, 3); }, [](frmMain* f) { EligeCiclo(f, 0); }},
    };
    const char* const pestanias[] = {"Aplicaciones", "Operaciones", "Datos Muestreos", "Análisis", "Datos Parcela"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        frmMain* f = AbreEnMundoNuevo(c.cultivo);
        ASSERT_NE(f, nullptr);
        f->BDDatos.Ejecutar("UPDATE D_PARCELAS SET MARCA = False");
        ASSERT_TRUE(IrA(f, c.prov, c.term, 2024, c.cod, QString::fromUtf8(c.identificacion)));
        BDatos otra;
        ASSERT_EQ(otra.AbrirGrupo(f->BDDatos.Ruta()), 1);
        auto registros = [&] {
            QStringList r;
            for (const char* t : {"D_PARCELAS", "D_OPC", "D_MUESTREOS", "D_ANALISIS"})
                r << FilasDe(otra, QString("SELECT * FROM %1 ORDER BY _rowid_").arg(t));
            return r;
        };
        ASSERT_GT(FilasDe(otra, QString("SELECT DIAJES FROM D_OPC WHERE CODPARCELA = '%1' AND TIPOMUESTREO LIKE 'TRAT?A*'")
                                    .arg(c.cod))
                      .size(),
                  0)
            << "la parcela no tiene aplicaciones";
        QTabBar* barra = f->tbsDatos->barra;
        for (const char* p : pestanias) {
            const QString pestania = QString::fromUtf8(p);
            SCOPED_TRACE(p);
            int i = 0;
            while (i < barra->count() && barra->tabText(i) != pestania) ++i;
            ASSERT_LT(i, barra->count());
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
            ASSERT_EQ(f->CodParcela, c.cod);
            if (pestania == "Aplicaciones") {
                ASSERT_GT(f->cmbFechas[5]->count(), 0);
            }
            {
                ui::GuionUI g;
                c.vacia(f);
                EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
            }
            ASSERT_EQ(f->cmbParcelas->count(), 0);
            const QStringList antes = registros();   // the filter may write the cycle marks
            for (int h = 2; h <= 5; ++h) EXPECT_EQ(f->cmbFechas[size_t(h)]->count(), 0) << "lista de la hoja " << h;
            for (QObject* o : Comandos(f)) {
                auto* boton = qobject_cast<QPushButton*>(o);
                auto* accion = qobject_cast<QAction*>(o);
                const QString nombre = boton ? boton->objectName() + " " + boton->text() : accion->text();
                SCOPED_TRACE(nombre.toStdString());
                ui::GuionUI g;
                g.AceptaMensajes(ui::vbNo);
                if (boton && boton->isVisibleTo(f) && boton->isEnabled()) QTest::mouseClick(boton, Qt::LeftButton);
                if (accion && accion->isEnabled()) accion->trigger();
                // nothing opens; a word, if any, says that there is nothing to act on
                EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
                for (const QString& t : g.Textos()) EXPECT_TRUE(t.startsWith("No hay")) << t.toStdString();
            }
            EXPECT_EQ(f->MarcaCopia, 0);
            EXPECT_TRUE(registros() == antes) << "se ha escrito en la base de datos";
            {
                ui::GuionUI g;
                c.devuelve(f);
                EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
            }
        }
        otra.Cerrar();
    }
}
