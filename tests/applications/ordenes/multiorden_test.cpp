// The search panel of the order window opened with "Imprimir varias ordenes" on the shipped
// examples: the lists preselected from the main window, the searches by place, by parcel
// datum and in all parcels over a period, the week box, the mode, ticking, the preview of one
// order and the print of the ticked ones to one PDF file, an order a page.
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeWidget>

#include "mainwindow/shell/frmMain.h"
#include "startup/mdlPerfilCultivo.h"
#include "SoporteOrdenes.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"

using namespace ordenes;

namespace {

using Col = frmVistaPrevImp::Columna;

// The rows of the list of found orders as "code|name|order date|order number|application date".
QStringList Filas(const frmVistaPrevImp& v)
{
    QStringList r;
    for (int i = 0; i < v.lvwParcelas->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = v.lvwParcelas->topLevelItem(i);
        r << QStringList{it->text(Col::colCodigo), it->text(Col::colNombre), it->text(Col::colFOrden),
                         it->text(Col::colNOrden), it->text(Col::colFAplic)}
                 .join('|');
    }
    return r;
}

int Marcadas(const frmVistaPrevImp& v)
{
    int n = 0;
    for (int i = 0; i < v.lvwParcelas->topLevelItemCount(); ++i)
        n += v.lvwParcelas->topLevelItem(i)->checkState(0) == Qt::Checked;
    return n;
}

class MultiOrden : public PruebaOrdenes {
protected:
    // Opens the many-orders window from the main window of the example on its parcel.
    void Abre(const Ejemplo& e, const std::function<void(frmVistaPrevImp&)>& prueba)
    {
        f = AbreEnAplicaciones(e);
        ASSERT_NE(f, nullptr);
        bool abierta = false;
        guion.Ventana("frmVistaPrevImp", [&](QDialog& d) {
            abierta = true;
            prueba(static_cast<frmVistaPrevImp&>(d));
            return int(QDialog::Rejected);
        });
        f->mnuIOrden[4]->trigger();
        EXPECT_TRUE(abierta);
    }
    // Chooses the item whose text is 'texto' as the user does.
    static void EligeTexto(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        Elige(c, i);
    }
    void TearDown() override
    {
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        PruebaOrdenes::TearDown();
    }

    // Olive: two orders of 15/05/2025, on parcels of two municipalities of Jaén.
    const Ejemplo olivo{"Olivo", "23", "092", "015-00210-01", "Olivar del Camino"};
    const QString ordenCamino = "23-092-015-00210-01|Olivar del Camino|15/05/25|1|";
    const QString ordenCerrillos = "23-009-008-00066-02|Los Cerrillos|15/05/25|2|";
    ui::GuionUI guion;
    frmMain* f = nullptr;
};

// Opening preselects the main window's campaign, province and municipality and searches the
// whole campaign there; the other places and criteria search again.
TEST_F(MultiOrden, BuscaPorLugarPorDatoYEnTodas)
{
    Abre(olivo, [&](frmVistaPrevImp& v) {
        EXPECT_FALSE(v.fraMultiOrden->isHidden());
        EXPECT_TRUE(v.UpDownH->isHidden());
        EXPECT_EQ(v.pctPrev->height(), ui::Px(frmVistaPrevImp::kAltoCabecera));
        EXPECT_TRUE(v.cmbCiclo->isHidden()) << "vegetables only";
        EXPECT_EQ(v.cmbAnios->currentText(), f->TxtCampania);
        EXPECT_EQ(v.cmbProvincias->currentText(), f->NomProvincia);
        EXPECT_EQ(v.cmbTerminos->currentText(), f->NomTermino);
        EXPECT_EQ(v.DTP[1]->date().toString("dd/MM/yyyy"), mdlVariables::gFechaIniCamp + "/2024");
        EXPECT_EQ(v.DTP[2]->date().toString("dd/MM/yyyy"), mdlCampania::FechaFinCampania(2024));
        EXPECT_TRUE(v.optModoBusca[1]->isChecked());
        EXPECT_EQ(Filas(v), QStringList{ordenCamino});
        EXPECT_EQ(v.lblNumParc->text(), "1 Ordenes/Aplicaciones encontradas");
        const QTreeWidgetItem* fila = v.lvwParcelas->topLevelItem(0);
        ASSERT_NE(fila, nullptr);
        EXPECT_EQ(fila->text(Col::colProvTerm), f->NomProvincia + " - " + f->NomTermino);
        EXPECT_EQ(fila->data(0, Qt::UserRole).toString(), "1K");
        EXPECT_EQ(fila->text(Col::colDiaJul), "135");
        EXPECT_EQ(fila->text(Col::colAnio), "2025");
        EXPECT_TRUE(v.lvwParcelas->isColumnHidden(Col::colDiaJul));
        // only the header while the panel is shown
        EXPECT_EQ(TextosDe(*v.pctPrev).value(0), "ORDEN DE TRATAMIENTO");
        EXPECT_FALSE(TextosDe(*v.pctPrev).contains("PRODUCTOS:"));

        // the whole province, sorted by parcel name
        EXPECT_EQ(v.cmbTerminos->itemText(0), " ~ PROVINCIAL");
        Elige(v.cmbTerminos, 0);
        EXPECT_EQ(Filas(v), QStringList({ordenCerrillos, ordenCamino}));

        // every parcel of the campaign
        v.optModoBusca[3]->click();
        EXPECT_FALSE(v.fraModoBusca[3]->isHidden());
        EXPECT_TRUE(v.fraModoBusca[1]->isHidden());
        EXPECT_EQ(Filas(v), QStringList({ordenCerrillos, ordenCamino}));

        // a parcel datum: the identification, one of its values
        v.optModoBusca[2]->click();
        EXPECT_FALSE(v.fraModoBusca[2]->isHidden());
        int ident = -1;
        for (int i = 0; i < v.cmbDatParc->count(); ++i)
            if (v.cmbDatParc->itemData(i).toInt() == 1) ident = i;
        ASSERT_GE(ident, 0);
        Elige(v.cmbDatParc, ident);
        EXPECT_EQ(Items(v.cmbValorDParc),
                  QStringList({"La Vereda", "Los Cerrillos", "Olivar del Camino"}));
        EligeTexto(v.cmbValorDParc, "Los Cerrillos");
        EXPECT_EQ(Filas(v), QStringList{ordenCerrillos});
        EligeTexto(v.cmbValorDParc, "La Vereda");
        EXPECT_EQ(Filas(v), QStringList());
        EXPECT_EQ(v.lblNumParc->text(), "0 Ordenes/Aplicaciones encontradas");
    });
}

// A week from a start date, the days label, and the dates kept in order.
TEST_F(MultiOrden, PeriodoDeUnaSemana)
{
    Abre(olivo, [&](frmVistaPrevImp& v) {
        v.optModoBusca[3]->click();
        ASSERT_TRUE(v.chkd7->isChecked());
        v.DTP[1]->setDate(QDate(2025, 5, 3));
        EXPECT_EQ(v.DTP[2]->date(), QDate(2025, 5, 9));
        EXPECT_EQ(v.lblTotDias->text(), "Total: 7 dias");
        EXPECT_EQ(Filas(v), QStringList());
        v.DTP[1]->setDate(QDate(2025, 5, 12));
        EXPECT_EQ(v.DTP[2]->date(), QDate(2025, 5, 18));
        EXPECT_EQ(Filas(v), QStringList({ordenCerrillos, ordenCamino}));
        v.DTP[1]->setDate(QDate(2025, 5, 15));
        EXPECT_EQ(Filas(v).size(), 2) << "both ends inclusive";
        v.DTP[1]->setDate(QDate(2025, 5, 16));
        EXPECT_EQ(Filas(v), QStringList());

        // unticked: an end before the start moves the start; a start after the end the end
        v.chkd7->setChecked(false);
        v.DTP[2]->setDate(QDate(2025, 5, 15));
        EXPECT_EQ(v.DTP[1]->date(), QDate(2025, 5, 15));
        EXPECT_EQ(v.lblTotDias->text(), "Total: 1 dias");
        EXPECT_EQ(Filas(v).size(), 2);
        v.DTP[1]->setDate(QDate(2025, 6, 1));
        EXPECT_EQ(v.DTP[2]->date(), QDate(2025, 6, 1));
        EXPECT_EQ(Filas(v), QStringList());
    });
}

// Ticking, the mode of the orders, the preview of one and the print of the ticked ones.
TEST_F(MultiOrden, MarcarPrevisualizarEImprimirMarcadas)
{
    const QString ruta = entorno->Ruta("ordenes.pdf");
    Abre(olivo, [&](frmVistaPrevImp& v) {
        v.optModoBusca[3]->click();
        ASSERT_EQ(v.lvwParcelas->topLevelItemCount(), 2);

        // rows but no tick: nothing printed, no message
        v.cmdAceptarImp->click();
        EXPECT_EQ(guion.PasosPendientes(), 0);

        v.cmdSelParc[1]->click();
        EXPECT_EQ(Marcadas(v), 2);
        v.cmdSelParc[0]->click();
        EXPECT_EQ(Marcadas(v), 0);

        // treatment done: the application date in its column and the title of the page
        v.optModo[3]->click();
        EXPECT_EQ(TextosDe(*v.pctPrev).value(0), "TRATAMIENTO REALIZADO");
        EXPECT_EQ(Filas(v), QStringList({ordenCerrillos + "15/05/25", ordenCamino + "15/05/25"}));

        // one order previewed whole, then back to the list
        v.lvwParcelas->setCurrentItem(v.lvwParcelas->topLevelItem(1));
        v.cmdVistaPrevImp->click();
        EXPECT_TRUE(v.fraMultiOrden->isHidden());
        EXPECT_FALSE(v.cmdCerrarVP->isHidden());
        EXPECT_FALSE(v.UpDownH->isHidden());
        EXPECT_EQ(v.pctPrev->height(), ui::Px(16000));
        QStringList textos = TextosDe(*v.pctPrev);
        EXPECT_TRUE(textos.contains("Nº DE ORDEN: 1")) << textos.join("\n").toStdString();
        EXPECT_TRUE(textos.contains("APLICACIÓN"));
        v.cmdCerrarVP->click();
        EXPECT_FALSE(v.fraMultiOrden->isHidden());
        EXPECT_TRUE(v.cmdCerrarVP->isHidden());
        EXPECT_TRUE(v.UpDownH->isHidden());
        EXPECT_EQ(v.pctPrev->height(), ui::Px(frmVistaPrevImp::kAltoCabecera));
        EXPECT_FALSE(TextosDe(*v.pctPrev).contains("Nº DE ORDEN: 1"));

        // both ticked: a page each of one document, in list order, with the progress shown
        v.cmdSelParc[1]->click();
        QList<int> progreso;
        QObject::connect(v.prgImpresion, &QProgressBar::valueChanged, [&](int n) { progreso << n; });
        guion.Espera("Guardar", "PDF", ruta);
        v.cmdAceptarImp->click();
        EXPECT_EQ(progreso, QList<int>({0, 1, 2}));
        EXPECT_EQ(v.prgImpresion->maximum(), 2);
        EXPECT_TRUE(v.prgImpresion->isHidden());

        // the menu prints the last order printed
        guion.Ventana("dlgImpresora", [](QDialog& d) {
            static_cast<dlgImpresora&>(d).cmdAceptar->click();
            return int(QDialog::Accepted);
        });
        guion.Espera("Guardar", "PDF", entorno->Ruta("ultima.pdf"));
        v.mnuImprimir->trigger();
    });
    ASSERT_EQ(PaginasPDF(ruta), 2);
    const QString uno = TextoPaginaPDF(ruta, 1, true), dos = TextoPaginaPDF(ruta, 2, true);
    EXPECT_TRUE(uno.contains("TRATAMIENTO REALIZADO"));
    EXPECT_TRUE(uno.contains("(Los Cerrillos)")) << uno.toStdString();
    EXPECT_TRUE(dos.contains("(Olivar del Camino)")) << dos.toStdString();
    EXPECT_TRUE(dos.contains("FECHA APLICACIÓN: 15/05/25"));
    EXPECT_FALSE(dos.contains("Todas las actuaciones"));
    EXPECT_TRUE(TextoPDF(entorno->Ruta("ultima.pdf")).contains("(Olivar del Camino)"));
}

// Three more orders of the olive example, copies of order 1 (Olivar del Camino, 15/05/2025)
// with numbers 3 to 5 on the three following days, products included.
void TresOrdenesMas(BDatos& bd)
{
    for (int numero = 3; numero <= 5; ++numero) {
        const int dia = 133 + numero;   // 16/05/2025 ...
        const auto d = mdlCampania::ColumnasDeDia(dia, 2025, 2024);
        Recordset o = bd.AbreStatic("SELECT * FROM D_OPC WHERE CODIGOPT = '23-092-015-00210-01' AND DIAJUL = 135 "
                                    "AND TIPOMUESTREO LIKE 'TRATF*'");
        Recordset n = bd.AbreDynamic("SELECT * FROM D_OPC");
        for (; !o.Eof(); o.MoveNext()) {
            n.AddNew();
            for (int c = 0; c < o.NumCampos(); ++c) n[c] = o[c].Value();
            n["DIAJUL"] = dia;
            n["DIAJES"] = d.DIAJES;
            n["DIAJUT"] = d.DIAJUT;
            n["DIAORD"] = d.DIAORD;
            n["DIAOR2"] = d.DIAOR2;
            n["DATO1"] = QString::number(numero);
            const QString clave = o["DATOCLAVE"].Value().toString();
            n["DATOCLAVE"] = QString::number(numero) + clave.mid(1);
            if (o["TIPOMUESTREO"].Value().toString() == "TRATFA0")
                n["DATO2"] = QDate(2025, 1, 1).addDays(dia - 1).toString("dd/MM/yyyy");
            n.Update();
        }
    }
}

// A week's multi-order of five orders to PDF: one file asked for once, an order a page in list
// order, each page with its own order and parcel.
TEST_F(MultiOrden, OrdenesDeUnaSemanaEnUnPDF)
{
    rutaBD = CopiaEjemplo(olivo.cultivo);
    ASSERT_FALSE(rutaBD.isEmpty());
    {
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(rutaBD), 1);
        TresOrdenesMas(bd);
        bd.Cerrar();
    }
    const QString ruta = entorno->Ruta("semana.pdf");
    Abre(olivo, [&](frmVistaPrevImp& v) {
        v.optModoBusca[3]->click();
        v.DTP[1]->setDate(QDate(2025, 5, 12));
        ASSERT_EQ(v.lvwParcelas->topLevelItemCount(), 5) << Filas(v).join("\n").toStdString();
        v.cmdSelParc[1]->click();
        guion.Espera("Guardar", "PDF", ruta);
        v.cmdAceptarImp->click();
        EXPECT_EQ(guion.PasosPendientes(), 0);
    });
    EXPECT_EQ(QDir(entorno->Carpeta()).entryList({"*.pdf"}), QStringList{"semana.pdf"});
    ASSERT_EQ(PaginasPDF(ruta), 5);
    struct Pagina {
        const char* orden;
        const char* parcela;
    };
    const Pagina paginas[] = {{"2", "(Los Cerrillos)"},
                              {"1", "(Olivar del Camino)"},
                              {"3", "(Olivar del Camino)"},
                              {"4", "(Olivar del Camino)"},
                              {"5", "(Olivar del Camino)"}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        const QString texto = TextoPaginaPDF(ruta, i + 1).simplified();
        EXPECT_EQ(texto.count("ORDEN DE TRATAMIENTO"), 1) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString("Nº DE ORDEN: ") + paginas[i].orden)) << texto.toStdString();
        EXPECT_EQ(texto.count("Nº DE ORDEN:"), 1);
        EXPECT_TRUE(texto.contains(paginas[i].parcela));
        EXPECT_TRUE(texto.contains("Dimeto Neo EC"));
    }
}

// An empty list refuses the print; a cancelled file name ends the run.
TEST_F(MultiOrden, ListaVaciaYNombreCancelado)
{
    Abre(olivo, [&](frmVistaPrevImp& v) {
        v.optModoBusca[2]->click();
        v.optModoBusca[1]->click();
        v.DTP[1]->setDate(QDate(2025, 1, 2));
        ASSERT_EQ(v.lvwParcelas->topLevelItemCount(), 0);
        guion.MsgBox("No hay Ordenes/Aplicaciones seleccionadas");
        v.cmdAceptarImp->click();
        ASSERT_FALSE(guion.Mostrados().isEmpty());
        EXPECT_EQ(guion.Mostrados().last().estilo, ui::vbOKOnly);
        // "Vista previa" on an empty list only clears the box
        v.cmdVistaPrevImp->click();
        EXPECT_FALSE(v.fraMultiOrden->isHidden());
        EXPECT_TRUE(TextosDe(*v.pctPrev).isEmpty());

        v.optModoBusca[3]->click();
        v.DTP[1]->setDate(QDate(2025, 5, 12));
        ASSERT_EQ(v.lvwParcelas->topLevelItemCount(), 2);
        v.cmdSelParc[1]->click();
        guion.Espera("Guardar", "PDF", "");   // the first file name cancelled: no second asked
        v.cmdAceptarImp->click();
    });
    EXPECT_TRUE(QDir(entorno->Carpeta()).entryList({"*.pdf"}).isEmpty());
}

// A datum value holding a quote finds its parcel like any other value.
TEST_F(MultiOrden, ValorDeDatoConComilla)
{
    rutaBD = CopiaEjemplo("Olivo");
    {
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(rutaBD), 1);
        bd.Ejecutar("UPDATE D_PARCELAS SET DATO1 = 'Olivar d''Arriba' WHERE CODIGOPT = '23-009-008-00066-02'");
        bd.Cerrar();
    }
    Abre(olivo, [&](frmVistaPrevImp& v) {
        v.optModoBusca[2]->click();
        for (int i = 0; i < v.cmbDatParc->count(); ++i)
            if (v.cmbDatParc->itemData(i).toInt() == 1) Elige(v.cmbDatParc, i);
        EligeTexto(v.cmbValorDParc, "Olivar d'Arriba");
        EXPECT_EQ(Filas(v), QStringList{"23-009-008-00066-02|Olivar d'Arriba|15/05/25|2|"});
    });
}

// Vegetables: only the cycle chosen, and nothing until one is chosen.
TEST_F(MultiOrden, HorticolasPorCiclo)
{
    const Ejemplo hort{"Horticolas", "04", "902", "012-00045-01-001", "Inv. Tomate Rama"};
    Abre(hort, [&](frmVistaPrevImp& v) {
        EXPECT_FALSE(v.cmbCiclo->isHidden());
        EXPECT_EQ(v.cmbCiclo->currentIndex(), -1);
        EXPECT_EQ(Filas(v), QStringList());
        EXPECT_EQ(v.lblNumParc->text(), "0 Ordenes/Aplicaciones encontradas");
        Elige(v.cmbCiclo, 0);
        EXPECT_EQ(Filas(v), QStringList({"04-902-012-00045-01-001|Inv. Tomate Rama|12/10/24|1|",
                                         "04-902-013-00102-02-001|Invernadero Pimiento|12/10/24|2|"}));
        Elige(v.cmbTerminos, 0);   // " ~ PROVINCIAL"
        Elige(v.cmbCiclo, 1);
        EXPECT_EQ(Filas(v), QStringList({"04-066-031-00008-01-002|Parral Melón|15/03/25|3|"}));
    });
}

}  // namespace
