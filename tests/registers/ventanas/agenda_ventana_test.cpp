// The contacts agenda driven from the main window on the shipped examples: a card of every
// shipped entity type created and edited, the cards found from the agenda buttons of the
// sheets, refused duplicates, deletion of one card, and the exchange file carried from one
// crop's database into another's.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <optional>

#include "FallosArchivo.h"
#include "FlechaOrden.h"
#include "SoporteTest.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlPerfilCultivo.h"
#include "../../mainwindow/samplings/PruebaMuestreos.h"
#include "ControlesMuertos.h"
#include "Legibilidad.h"
#include "PegadoUI.h"
#include "registers/frmAgenda.h"

using namespace mdlVariables;

namespace {

constexpr int kHorticolas = 10;

class VentanaAgenda : public PruebaMuestreos {
protected:
    // Opens the agenda from the menu of the main window; 'maneja' drives it.
    void AbreDesdeMenu(frmMain* f, ui::GuionUI& guion, std::function<void(frmAgenda&)> maneja)
    {
        bool abierta = false;
        guion.Ventana("frmAgenda", [&](QDialog& d) {
            abierta = true;
            maneja(static_cast<frmAgenda&>(d));
            return 0;
        });
        f->mnuAgenda->trigger();
        EXPECT_TRUE(abierta);
    }
    // The cards of the data database: name|type|lines 1 to 13.
    QStringList Fichas(const QString& donde = QString())
    {
        return FilasDe(bd, "SELECT * FROM D_AGENDA " + donde + " ORDER BY TIPODATO, CODIGO");
    }
    // Names of the list entries, top to bottom.
    static QStringList Nombres(frmAgenda& a)
    {
        QStringList r;
        for (int i = 0; i < a.lvwLista->topLevelItemCount(); ++i) r << a.lvwLista->topLevelItem(i)->text(1);
        return r;
    }
    static void EligeTipo(frmAgenda& a, int tipo)
    {
        a.cmbEntes->setCurrentIndex(a.cmbEntes->findData(tipo));
        a.cmbEntes_Click();
    }
    static void MuestraEntrada(frmAgenda& a, const QString& nombre)
    {
        QTreeWidgetItem* it = a.Entrada(frmAgenda::ClaveEnte(a.TipoElegido(), nombre));
        ASSERT_NE(it, nullptr) << nombre.toStdString();
        a.lvwLista->setCurrentItem(it);
        a.lvwLista_ItemClick(it);
    }
    void SetUp() override
    {
        PruebaMuestreos::SetUp();
        gClave.clear();
        gClaveDada = false;
    }
};

// Every entity type of the crop: a new card through "Nuevo...", then a line typed and saved in
// editing. Operators (type 22) come from the operator dialog.
TEST_F(VentanaAgenda, CadaTipoDeSerieSeCreaYSeEdita)
{
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->BotonToolbar("Agenda")->isEnabled());
    ui::GuionUI guion;
    QList<int> creados;
    bool abierta = false;
    auto recorre = [&](frmAgenda& a) {
        EXPECT_EQ(a.windowTitle(), "Agenda");
        EXPECT_EQ(a.cmbEntes->count(), 24);
        for (int i = 0; i < a.cmbEntes->count(); ++i) {
            a.cmbEntes->setCurrentIndex(i);
            a.cmbEntes_Click();
            const int tipo = a.TipoElegido();
            const QString desc = a.cmbEntes->currentText();
            SCOPED_TRACE(desc.toStdString());
            if (tipo == 22) {
                // operators are registered in the operator dialog; cancelled, nothing is added
                bool dialogo = false;
                guion.Ventana("frmNewOPI", [&](QDialog&) {
                    dialogo = true;
                    return 0;
                });
                const int antes = a.lvwLista->topLevelItemCount();
                ASSERT_TRUE(a.cmdNuevoEnte->isEnabled());
                a.cmdNuevoEnte->click();
                EXPECT_TRUE(dialogo);
                EXPECT_EQ(a.lvwLista->topLevelItemCount(), antes);
                continue;
            }
            ASSERT_TRUE(a.cmdNuevoEnte->isEnabled());
            const QString nombre = QString("Ficha de prueba %1").arg(tipo);
            guion.Espera("InputBox", "Nombre " + desc, nombre);
            a.cmdNuevoEnte->click();
            ASSERT_NE(a.lvwLista->currentItem(), nullptr);
            EXPECT_EQ(a.lvwLista->currentItem()->text(1), nombre);
            EXPECT_EQ(a.lblNombre->text(), nombre);
            EXPECT_EQ(a.lblTemaEnte->text(), desc + ":");
            EXPECT_FALSE(a.Editando());
            a.mnuEditar->trigger();
            ASSERT_TRUE(a.Editando());
            EXPECT_FALSE(a.lvwLista->isEnabled());
            EXPECT_FALSE(a.CajaLinea(12)->isEnabled());   // the line without caption
            EXPECT_TRUE(a.CajaLinea(4)->isEnabled());
            a.PonLinea(4, QString("B-%1").arg(tipo));
            a.PonLinea(13, "Primera línea\nSegunda línea");
            a.tlbEditar->trigger();
            EXPECT_FALSE(a.Editando());
            creados << tipo;
        }
        a.tlbSalir->trigger();
    };
    guion.Ventana("frmAgenda", [&](QDialog& d) {
        abierta = true;
        recorre(static_cast<frmAgenda&>(d));
        return 0;
    });
    f->BotonToolbar("Agenda")->trigger();
    ASSERT_TRUE(abierta);
    EXPECT_EQ(creados.size(), 23);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    for (int tipo : creados) {
        const QString n = QString::number(tipo);
        EXPECT_EQ(Fichas("WHERE CODIGO = 'Ficha de prueba " + n + "'"),
                  QStringList{"Ficha de prueba " + n + "|" + n + "|~|~|~|B-" + n +
                              "|~|~|~|~|~|~|~|~|Primera línea\nSegunda línea"});
    }
}

// The menu opens on the first type by name; with no entity of it, editing is refused.
TEST_F(VentanaAgenda, ElMenuAbreElPrimerTipoPorNombre)
{
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    guion.MsgBox("No hay ningúna ficha del tipo seleccionado");
    AbreDesdeMenu(f, guion, [&](frmAgenda& a) {
        EXPECT_EQ(ControlesMuertos(&a), QStringList());
        EXPECT_EQ(a.cmbEntes->currentText(), "Administración");
        EXPECT_EQ(a.lvwLista->topLevelItemCount(), 0);
        EXPECT_EQ(a.lblDAgenda[1]->text(), " Organismo");
        a.mnuEditar->trigger();
        EXPECT_FALSE(a.Editando());
        // a type with cards and data: the cards and the names typed in the sheets, once each
        EligeTipo(a, 2);
        EXPECT_EQ(Nombres(a), QStringList{"María del Mar Fernández Cruz"});
        EXPECT_EQ(a.lvwLista->currentItem()->text(0), "02 - Técnico");
        EXPECT_EQ(a.TextoLinea(2), "Propio Operador cualificado");
        EXPECT_EQ(EtiquetasCortadas(&a), QStringList());
        EXPECT_EQ(EtiquetasSolapadas(&a), QStringList());
        // the certification body's card shows its logo box and the link to the bodies' page
        EligeTipo(a, 6);
        EXPECT_FALSE(a.fraLogo->isHidden());
        EXPECT_FALSE(a.lblLinkECC->isHidden());
        EXPECT_EQ(EtiquetasCortadas(&a), QStringList());
        EXPECT_EQ(EtiquetasSolapadas(&a), QStringList());
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The agenda buttons beside the parcel data open the agenda on the datum's type with the
// box's card shown; a name without a card shows empty lines and gets its card when saved.
TEST_F(VentanaAgenda, BotonDeLaParcelaMuestraLaFichaDelDato)
{
    struct Caso {
        int dato;
        int tipo;
        QString nombre;
        int linea;
        QString valor;   // of that line, as read from the card
    };
    const QList<Caso> casos = {
        {9, 2, "María del Mar Fernández Cruz", 3, "Servicios Agronómicos del Sur, S.L."},
        {12, 22, "01/04-00470", 1, "Juan Francisco López Martín"},
        {52, 6, "Agrocolor, S.L.", 3, ""},
    };
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dato);
        ASSERT_LT(c.dato, int(f->cmdAgenda.size()));
        QPushButton* b = f->cmdAgenda[size_t(c.dato)];
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled());
        ASSERT_EQ(f->txtDParc[size_t(c.dato)]->text(), c.nombre);
        ui::GuionUI guion;
        bool abierta = false;
        auto comprueba = [&](frmAgenda& a) {
            EXPECT_EQ(a.TipoElegido(), c.tipo);
            ASSERT_NE(a.lvwLista->currentItem(), nullptr);
            EXPECT_EQ(a.lvwLista->currentItem()->text(1), c.nombre);
            EXPECT_EQ(a.lblNombre->text(), c.nombre);
            EXPECT_EQ(a.TextoLinea(c.linea), c.valor);
            EXPECT_EQ(a.fraLogo->isHidden(), c.tipo != 6);
            EXPECT_EQ(a.lblLinkECC->isHidden(), c.tipo != 6);
            if (c.dato == 52) {
                a.mnuEditar->trigger();
                a.PonLinea(8, "950 111 222");
                a.mnuSalir->trigger();   // leaving saves the card being edited
            }
        };
        guion.Ventana("frmAgenda", [&](QDialog& d) {
            abierta = true;
            comprueba(static_cast<frmAgenda&>(d));
            return 0;
        });
        b->click();
        EXPECT_TRUE(abierta);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    EXPECT_EQ(Fichas("WHERE CODIGO = 'Agrocolor, S.L.'"),
              QStringList{"Agrocolor, S.L.|6|~|~|~|~|~|~|~|950 111 222|~|~|~|~|~"});
}

// The agenda buttons of the operations, applications and analyses sheets, each on its card.
TEST_F(VentanaAgenda, BotonesDeLasHojasDeRegistros)
{
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    QString visto;
    int tipoVisto = 0;
    ui::GuionUI guion;
    guion.Ventana("frmAgenda", [&](QDialog& d) {
        auto& a = static_cast<frmAgenda&>(d);
        visto = a.lblNombre->text();
        tipoVisto = a.TipoElegido();
        return 0;
    });
    // applications: datum 7, the applying firm
    f->tbsDatos->Selecciona(3);
    ASSERT_EQ(f->FichaActual, 5);
    ASSERT_NE(f->cmdAgendaAplic[7], nullptr);
    ASSERT_TRUE(f->cmdAgendaAplic[7]->isEnabled());
    ASSERT_FALSE(f->txtDAplic[7]->text().trimmed().isEmpty());
    f->cmdAgendaAplic[7]->click();
    EXPECT_EQ(visto, "Tratamientos Agrícolas Hermanos Ruiz");
    EXPECT_EQ(tipoVisto, 16);
    // operations: a release of beneficials, datum 8 the technician
    f->tbsDatos->Selecciona(4);
    bool suelta = false;
    for (int i = f->cmbFechas[2]->count() - 1; i >= 0 && !suelta; --i)
        if (f->cmbFechas[2]->itemData(i).toInt() == mdlMuestreos::IndiceOpc("SUELTA")) {
            Elige(f->cmbFechas[2], i);
            suelta = f->TipoFicha[2] == "SUELTA";
        }
    ASSERT_TRUE(suelta);
    ASSERT_EQ(f->txtDOpc[8]->text().trimmed(), "María del Mar Fernández Cruz");
    f->cmdAgendaOpc[8]->click();
    EXPECT_EQ(visto, "María del Mar Fernández Cruz");
    EXPECT_EQ(tipoVisto, 2);
    // analyses: the laboratory, type 12, which the list also takes from the analyses
    f->tbsDatos->Selecciona(5);
    ASSERT_EQ(f->txtDAnalisisB[4]->text().trimmed(), "Laboratorio Agroalimentario del Sur");
    f->cmdAgendaAnal[4]->click();
    EXPECT_EQ(visto, "Laboratorio Agroalimentario del Sur");
    EXPECT_EQ(tipoVisto, 12);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// A new card whose name and type exist is refused and the list keeps its entries; a name with
// an apostrophe is stored, listed and read back like any other.
TEST_F(VentanaAgenda, FichaRepetidaRechazadaYNombreConApostrofo)
{
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    const QStringList antes = Fichas();
    ui::GuionUI guion;
    guion.Espera("InputBox", "Nombre Técnico", "María del Mar Fernández Cruz");
    guion.MsgBox("Elemento de agenda repetido");
    guion.Espera("InputBox", "Nombre Técnico", "Pedro O'Neill");
    AbreDesdeMenu(f, guion, [&](frmAgenda& a) {
        EligeTipo(a, 2);
        a.cmdNuevoEnte->click();
        EXPECT_EQ(Nombres(a), QStringList{"María del Mar Fernández Cruz"});
        EXPECT_EQ(Fichas(), antes);
        a.cmdNuevoEnte->click();
        EXPECT_EQ(a.lblNombre->text(), "Pedro O'Neill");
        a.mnuEditar->trigger();
        a.PonLinea(1, "Pedro O'Neill Ruiz");
        a.mnuEditar->trigger();
        MuestraEntrada(a, "María del Mar Fernández Cruz");
        MuestraEntrada(a, "Pedro O'Neill");
        EXPECT_EQ(a.TextoLinea(1), "Pedro O'Neill Ruiz");
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(Fichas("WHERE CODIGO = 'Pedro O''Neill'"),
              QStringList{"Pedro O'Neill|2|Pedro O'Neill Ruiz|~|~|~|~|~|~|~|~|~|~|~|~"});
}

// The list sorted by a click on its header stays sorted as new cards are added, under its arrow.
TEST_F(VentanaAgenda, NuevasFichasEntranEnElOrdenDeLaLista)
{
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    for (const char* nombre : {"Ana Beltrán Gil", "Zoe Vidal Sanz", "Luis Pardo Rey"})
        guion.Espera("InputBox", "Nombre Técnico", QString::fromUtf8(nombre));
    AbreDesdeMenu(f, guion, [&](frmAgenda& a) {
        EligeTipo(a, 2);
        a.cmdNuevoEnte->click();
        a.cmdNuevoEnte->click();
        ClicEnCabecera(a.lvwLista, 1);
        ClicEnCabecera(a.lvwLista, 1);
        EXPECT_EQ(a.lvwLista->header()->sortIndicatorOrder(), Qt::DescendingOrder);
        a.cmdNuevoEnte->click();
        EXPECT_EQ(Nombres(a), QStringList({"Zoe Vidal Sanz", "María del Mar Fernández Cruz", "Luis Pardo Rey",
                                           "Ana Beltrán Gil"}));
        EXPECT_TRUE(FilasSiguenLaFlecha(a.lvwLista));
        EXPECT_EQ(a.lblNombre->text(), "Luis Pardo Rey");
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// Deleting asks first; Yes removes only the card of the type shown. The name stays in the
// data fields, so the next rebuild lists it again, without a card.
TEST_F(VentanaAgenda, EliminarBorraSoloLaFichaDelTipoMostrado)
{
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    const QString maria = "María del Mar Fernández Cruz";
    const QString donde = "WHERE CODIGO = 'María del Mar Fernández Cruz'";
    ASSERT_EQ(Fichas(donde).size(), 2);   // a technician and an e-mail recipient
    ui::GuionUI guion;
    guion.MsgBox("¿Eliminar la ficha " + maria + "?", ui::vbNo);
    guion.MsgBox("¿Eliminar la ficha " + maria + "?", ui::vbYes);
    AbreDesdeMenu(f, guion, [&](frmAgenda& a) {
        EligeTipo(a, 2);
        a.tlbDel->trigger();
        EXPECT_EQ(Fichas(donde).size(), 2);
        a.mnuDelFicha->trigger();
        EXPECT_EQ(a.lvwLista->topLevelItemCount(), 0);
        EligeTipo(a, 2);
        EXPECT_EQ(Nombres(a), QStringList{maria});
        EXPECT_EQ(a.TextoLinea(2), "");
        EligeTipo(a, 24);
        EXPECT_EQ(Nombres(a), QStringList{maria});
        EXPECT_EQ(a.TextoLinea(11), "tecnico10@serviciosagronomicos.es");
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(FilasDe(bd, "SELECT TIPODATO FROM D_AGENDA " + donde), QStringList{"24"});
}

// The whole agenda of one crop's database written to the exchange file and added to another
// crop's database from its own agenda window: every card arrives with its lines, the list
// gains the cards of the type shown, and a second import adds nothing.
TEST_F(VentanaAgenda, ExportaYSeImportaEnOtraBase)
{
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    const QString fichero = entorno->Ruta("Agenda Ulvera.TXT");
    const QStringList origen = Fichas();
    ASSERT_GE(origen.size(), 9);
    {
        ui::GuionUI guion;
        guion.Espera("Guardar", "Fichero Exportación", fichero);
        guion.MsgBox("Exportación agenda terminada");
        AbreDesdeMenu(f, guion, [&](frmAgenda& a) { a.mnuExportar->trigger(); });
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    ASSERT_TRUE(QFile::exists(fichero));

    bd.Cerrar();
    f = Abre(kRemolacha, false);
    ASSERT_NE(f, nullptr);
    const QStringList antes = Fichas();
    // cards of the file whose name and type are not in this database yet arrive whole; those
    // already here keep their own lines
    auto clave = [](const QString& fila) { return fila.section('|', 0, 1); };
    QStringList esperado = antes;
    QStringList clavesAntes;
    for (const QString& ficha : antes) clavesAntes << clave(ficha);
    for (const QString& ficha : origen)
        if (!clavesAntes.contains(clave(ficha))) esperado << ficha;
    esperado.sort();
    ASSERT_GT(esperado.size(), antes.size());
    const QString maria = "María del Mar Fernández Cruz";
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        ui::GuionUI guion;
        guion.Espera("Abrir", "", fichero);
        guion.MsgBox("Importación Agenda terminada");
        AbreDesdeMenu(f, guion, [&](frmAgenda& a) {
            EligeTipo(a, 2);
            QStringList listados = Nombres(a);
            EXPECT_EQ(listados.contains(maria), vez == 2);
            a.mnuImportar->trigger();
            if (!listados.contains(maria)) listados << maria;
            QStringList nombres = Nombres(a);
            nombres.sort();
            listados.sort();
            EXPECT_EQ(nombres, listados);
            ASSERT_NE(a.lvwLista->currentItem(), nullptr);
            EXPECT_FALSE(a.lblNombre->text().isEmpty());
        });
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        QStringList despues = Fichas();
        despues.sort();
        EXPECT_EQ(despues, esperado);
    }
}

// Notes pasted longer than the card holds: saving says so and the card stays in editing with
// what was typed, also when the window is closed and the user does not give the card up, instead
// of the engine refusing the card and the typed lines being dropped; once shortened the card is
// stored and the window closes.
TEST_F(VentanaAgenda, NotasQueNoCabenNoSePierdenAlGuardarNiAlSalir)
{
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    const QString largas = QString("Notas largas de la ficha. ").repeated(12);   // 312 characters
    const QString aviso = "Las notas de la ficha tienen 312 caracteres y admiten como mucho 255";
    AbreDesdeMenu(f, guion, [&](frmAgenda& a) {
        a.cmbEntes->setCurrentIndex(0);
        a.cmbEntes_Click();
        const QString desc = a.cmbEntes->currentText();
        guion.Espera("InputBox", "Nombre " + desc, "Ficha d'O'Brien");
        a.cmdNuevoEnte->click();
        a.mnuEditar->trigger();
        ASSERT_TRUE(a.Editando());
        a.PonLinea(4, "Línea tecleada");
        a.PonLinea(13, largas);
        guion.MsgBox(aviso);
        a.tlbEditar->trigger();
        EXPECT_TRUE(a.Editando());
        EXPECT_EQ(a.TextoLinea(4), "Línea tecleada");
        EXPECT_EQ(a.TextoLinea(13), largas);
        guion.MsgBox(aviso).MsgBox("¿Cerrar la ventana sin guardar?", ui::vbNo);
        a.tlbSalir->trigger();
        EXPECT_TRUE(a.Editando());
        EXPECT_EQ(a.TextoLinea(13), largas);
        guion.MsgBox(aviso).MsgBox("¿Cerrar la ventana sin guardar?", ui::vbNo);
        a.close();
        EXPECT_TRUE(a.Editando());
        a.PonLinea(13, largas.left(255));
        a.tlbSalir->trigger();
        EXPECT_FALSE(a.Editando());
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    const QStringList fila = Fichas("WHERE CODIGO = 'Ficha d''O''Brien'");
    ASSERT_EQ(fila.size(), 1);
    EXPECT_TRUE(fila.first().contains("|Línea tecleada|")) << fila.first().toStdString();
    EXPECT_TRUE(fila.first().endsWith(largas.left(255))) << fila.first().toStdString();
}

}  // namespace

namespace {

// A card line takes no quote, whichever way the text comes: typed, Ctrl+V or the box's own
// "Pegar"; the card stores what typing gives. The notes, a box of several lines, too.
TEST_F(VentanaAgenda, ComillasTecleadasOPegadasNoLleganALaFicha)
{
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    const QList<Via> vias = {Via::Tecleado, Via::CtrlV, Via::MenuPegar};
    for (const Via via : vias)
        guion.Espera("InputBox", "Nombre Técnico", QString("Ficha %1").arg(NombreVia(via)));
    AbreDesdeMenu(f, guion, [&](frmAgenda& a) {
        EligeTipo(a, 2);
        for (const Via via : vias) {
            SCOPED_TRACE(NombreVia(via));
            a.cmdNuevoEnte->click();
            a.mnuEditar->trigger();
            ASSERT_TRUE(a.Editando());
            auto* caja = qobject_cast<QLineEdit*>(a.CajaLinea(4));
            ASSERT_NE(caja, nullptr);
            PonTexto(caja, "Calle \"Mayor\", 5 'bajo'", via);
            EXPECT_EQ(a.TextoLinea(4), "Calle Mayor, 5 bajo");
            PonTexto(a.CajaLinea(13), "Llamar \"antes\" de ir, 'mañanas'", via);
            EXPECT_EQ(a.TextoLinea(13), "Llamar antes de ir, mañanas");
            a.tlbEditar->trigger();
            EXPECT_FALSE(a.Editando());
        }
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    for (const Via via : vias)
        EXPECT_EQ(Fichas(QString("WHERE CODIGO = 'Ficha %1'").arg(NombreVia(via))),
                  QStringList{QString("Ficha %1|2|~|~|~|Calle Mayor, 5 bajo|~|~|~|~|~|~|~|~|Llamar antes de ir, mañanas")
                                  .arg(NombreVia(via))});
}

}  // namespace

namespace {

// Shows the agenda as the user sees it, for clicks and keys.
void Muestra(frmAgenda& a)
{
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
}

void Pulsa(frmAgenda& a, QAction* accion)
{
    QWidget* b = a.Toolbar1->widgetForAction(accion);
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
}

// A technician's card being edited, with a new phone number typed, is stored before the window
// shows another card or another type: a new card ("+"), a new e-mail address ("@"), or another
// type chosen in the list of types. Nothing typed is lost.
TEST_F(VentanaAgenda, LoTecleadoEnUnaFichaSeGuardaAntesDeMostrarOtra)
{
    struct Caso {
        const char* nombre;
        QString telefono;
        std::function<void(frmAgenda&, ui::GuionUI&)> accion;
    };
    const Caso casos[] = {
        {"+", "950 111 001",
         [](frmAgenda& a, ui::GuionUI& g) {
             g.Espera("InputBox", "Nombre Técnico", "Ana Beltrán Gil");
             QTest::mouseClick(a.cmdNuevoEnte, Qt::LeftButton);
             EXPECT_EQ(a.lblNombre->text(), "Ana Beltrán Gil");
         }},
        {"@", "950 111 002",
         [](frmAgenda& a, ui::GuionUI& g) {
             g.Espera("InputBox", "Nombre Correo electrónico", "Oficina");
             QTest::mouseClick(a.cmdAdeMail, Qt::LeftButton);
             EXPECT_EQ(a.lblNombre->text(), "Oficina");
         }},
        {"otro tipo", "950 111 003",
         [](frmAgenda& a, ui::GuionUI&) {
             a.cmbEntes->setFocus();
             QTest::keyClick(a.cmbEntes, Qt::Key_Down);
             EXPECT_EQ(a.TipoElegido(), 1);
         }},
    };
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    const QString maria = "María del Mar Fernández Cruz";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ui::GuionUI guion;
        AbreDesdeMenu(f, guion, [&](frmAgenda& a) {
            Muestra(a);
            EligeTipo(a, 2);
            ASSERT_EQ(a.lblNombre->text(), maria);
            Pulsa(a, a.tlbEditar);
            ASSERT_TRUE(a.Editando());
            auto* telefono = static_cast<QLineEdit*>(a.CajaLinea(8));
            QTest::mouseClick(telefono, Qt::LeftButton);
            QTest::keyClick(telefono, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(telefono, c.telefono);
            c.accion(a, guion);
            EXPECT_EQ(FilasDe(bd, "SELECT DATO8 FROM D_AGENDA WHERE TIPODATO = 2 AND CODIGO = '" + maria + "'"),
                      QStringList{c.telefono});
            Pulsa(a, a.tlbSalir);
        });
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
}

// "Técnico", a card: a click on its "Fax" box (shown disabled while browsing) starts editing, and
// "Editar" stores the card and ends it; each time, what is typed next goes into "Fax", the box
// clicked, whichever box had the keys before; the card's name stays.
TEST_F(VentanaAgenda, LaCajaPulsadaParaEditarTomaLoTecleado)
{
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    const QString maria = "María del Mar Fernández Cruz";
    const QString lineas = "SELECT * FROM D_AGENDA WHERE TIPODATO = 2 AND CODIGO = '" + maria + "'";
    const QStringList antes = FilasDe(bd, lineas);
    ASSERT_EQ(antes.size(), 1);
    int fax = 0;
    ui::GuionUI guion;
    AbreDesdeMenu(f, guion, [&](frmAgenda& a) {
        Muestra(a);
        EligeTipo(a, 2);
        ASSERT_EQ(a.lblNombre->text(), maria);
        for (int n = 1; n < int(a.lblDAgenda.size()); ++n)
            if (a.lblDAgenda[size_t(n)]->text().trimmed() == "Fax") fax = n;
        ASSERT_GT(fax, 0);
        QWidget* caja = a.CajaLinea(fax);
        for (const QString numero : {"950 222 001", "950 222 002"}) {
            SCOPED_TRACE(numero.toStdString());
            ASSERT_FALSE(a.Editando());
            ASSERT_FALSE(caja->isEnabled());
            QTest::mouseClick(caja, Qt::LeftButton);   // "Fax": editing starts
            ASSERT_TRUE(a.Editando());
            QWidget* teclas = QApplication::focusWidget();
            ASSERT_NE(teclas, nullptr);
            QTest::keyClick(teclas, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(teclas, numero);
            EXPECT_EQ(teclas, caja);
            Pulsa(a, a.tlbEditar);   // "Editar": stores the card and ends editing
            EXPECT_EQ(FilasDe(bd, "SELECT CODIGO, DATO" + QString::number(fax) +
                                      " FROM D_AGENDA WHERE TIPODATO = 2 AND CODIGO = '" + maria + "'"),
                      QStringList{maria + "|" + numero});
            EXPECT_EQ(a.lblNombre->text(), maria);
        }
        Pulsa(a, a.tlbSalir);
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    // only "Fax" changed: every other line of the card (its name datum too) is as it was
    ASSERT_GT(fax, 0);
    QStringList despues = FilasDe(bd, lineas), esperadas = antes;
    ASSERT_EQ(despues.size(), 1);
    QStringList campos = esperadas[0].split('|');
    const int columna = bd.Campos("D_AGENDA").indexOf("DATO" + QString::number(fax));
    ASSERT_GE(columna, 0);
    campos[columna] = "950 222 002";
    EXPECT_EQ(despues[0], campos.join('|'));
}

// A card being edited that cannot be stored (notes pasted longer than they hold) keeps the window
// where it was: "+", "@", another type or "Importar datos agenda" says why and, the card not given
// up, goes no further, and the card keeps its name, its type and what was typed.
TEST_F(VentanaAgenda, LaFichaQueNoSePuedeGuardarSeQuedaConLoTecleado)
{
    const std::pair<const char*, std::function<void(frmAgenda&)>> acciones[] = {
        {"+", [](frmAgenda& a) { QTest::mouseClick(a.cmdNuevoEnte, Qt::LeftButton); }},
        {"@", [](frmAgenda& a) { QTest::mouseClick(a.cmdAdeMail, Qt::LeftButton); }},
        {"otro tipo",
         [](frmAgenda& a) {
             a.cmbEntes->setFocus();
             QTest::keyClick(a.cmbEntes, Qt::Key_Down);
         }},
        {"importar", [](frmAgenda& a) { a.mnuImportar->trigger(); }},
    };
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    const QString maria = "María del Mar Fernández Cruz";
    const QString largas = QString("Notas largas de la ficha. ").repeated(12);   // 312 characters
    const QString aviso = "Las notas de la ficha tienen 312 caracteres y admiten como mucho 255";
    for (const auto& [nombre, accion] : acciones) {
        SCOPED_TRACE(nombre);
        ui::GuionUI guion;
        AbreDesdeMenu(f, guion, [&](frmAgenda& a) {
            Muestra(a);
            EligeTipo(a, 2);
            Pulsa(a, a.tlbEditar);
            ASSERT_TRUE(a.Editando());
            PonTexto(a.CajaLinea(13), largas, Via::CtrlV);
            ASSERT_EQ(a.TextoLinea(13), largas);
            guion.MsgBox(aviso).MsgBox("¿Dejar la ficha sin guardar?", ui::vbNo);
            accion(a);
            EXPECT_EQ(guion.PasosPendientes(), 0);
            EXPECT_EQ(a.TipoElegido(), 2);
            EXPECT_EQ(a.lblNombre->text(), maria);
            EXPECT_EQ(a.TextoLinea(13), largas);
            EXPECT_TRUE(a.Editando());
            a.PonLinea(13, QString());
            Pulsa(a, a.tlbSalir);
        });
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
}

// An operator's card is not deleted while the operator has campaigns: the agenda refuses as the
// operators window does, saying why, and the card, campaign and notebook stay. Without campaigns
// the card is deleted after the question.
TEST_F(VentanaAgenda, NoEliminaElOperadorQueTieneCampanias)
{
    const QString ope = "01/04-00470";
    struct Caso {
        const char* nombre;
        QString preparacion;
        QStringList mensajes;
        QStringList fichas;
    } casos[] = {
        {"con campaña", "",
         {"El Operador 01/04-00470 tiene 1 campaña y 1 cuaderno de explotación: no se puede eliminar. Elimine "
          "antes sus campañas en la ventana de gestión de Operadores."},
         {ope + "|22"}},
        {"sin campañas", "DELETE FROM D_OPIs", {"¿Eliminar la ficha " + ope + "?"}, {}},
    };
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (!c.preparacion.isEmpty()) bd.Ejecutar(c.preparacion);
        ui::GuionUI guion;
        for (const QString& m : c.mensajes) guion.MsgBox(m, ui::vbYes);
        guion.AceptaMensajes(ui::vbYes);   // a question the refusal should not reach gets Yes
        AbreDesdeMenu(f, guion, [&](frmAgenda& a) {
            Muestra(a);
            EligeTipo(a, 22);
            ASSERT_EQ(a.lblNombre->text(), ope);
            Pulsa(a, a.tlbDel);
            EXPECT_EQ(guion.PasosPendientes(), 0);
        });
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(FilasDe(bd, "SELECT CODIGO, TIPODATO FROM D_AGENDA WHERE TIPODATO = 22"), c.fichas);
    }
    EXPECT_EQ(FilasDe(bd, "SELECT DATO1 FROM D_CUADERNOS"), QStringList{ope});
}

// A new card's name longer than the value lists hold (50 characters) is refused as it is typed,
// telling the limit, and asked for again; the shortened name is the card's and its list entry's.
TEST_F(VentanaAgenda, UnNombreQueNoCabeEnLasListasSeRechazaAlTeclearlo)
{
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    const QString largo = "Servicios Técnicos Agrícolas del Poniente Almeriense, S.L.";
    const QString corto = "Servicios Técnicos Agrícolas del Poniente, S.L.";
    ASSERT_EQ(largo.size(), 58);
    ui::GuionUI guion;
    guion.Espera("InputBox", "Nombre Técnico", largo);
    guion.MsgBox("El nombre tiene 58 caracteres y admite como mucho 50, los que caben en las listas de datos: no se "
                 "ha creado la ficha. Acórtelo.");
    guion.Espera("InputBox", "Nombre Técnico", corto);
    AbreDesdeMenu(f, guion, [&](frmAgenda& a) {
        Muestra(a);
        EligeTipo(a, 2);
        QTest::mouseClick(a.cmdNuevoEnte, Qt::LeftButton);
        EXPECT_EQ(a.lblNombre->text(), corto);
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(FilasDe(bd, "SELECT CODIGO FROM D_AGENDA WHERE CODIGO LIKE 'Servicios Técnicos*'"), QStringList{corto});
    EXPECT_EQ(FilasDe(bd, "SELECT DESCDATO FROM Z_DATOS_PAR WHERE DESCDATO LIKE 'Servicios Técnicos*'"),
              QStringList{corto});
}


// The line of the card shown captioned 'rotulo' (0 when none).
int LineaRotulada(frmAgenda& a, const QString& rotulo)
{
    for (int n = 1; n < int(a.lblDAgenda.size()); ++n)
        if (a.lblDAgenda[size_t(n)]->text().trimmed() == rotulo) return n;
    return 0;
}

// Types into a line of the card being edited, over what it held, as the user does.
void TecleaLinea(frmAgenda& a, int n, const QString& texto)
{
    QWidget* caja = a.CajaLinea(n);
    ASSERT_NE(caja, nullptr);
    auto* notas = qobject_cast<QPlainTextEdit*>(caja);
    QTest::mouseClick(notas ? notas->viewport() : caja, Qt::LeftButton);
    QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(caja, texto);
}

// Two copies of the program on one data file, the technician's card shown in editing in both:
// the other copy stores its change first (through a handle of its own), then this one stores
// what its user typed. Nothing the other stored is written over or made again: a change to
// another line is kept beside this one's, a change to the same line or a deleted card refuses
// this save with the engine's words, and the window goes on.
TEST_F(VentanaAgenda, LaFichaQueOtroUsuarioCambioOBorroNoSePierdeNiSeRehace)
{
    const QString maria = "María del Mar Fernández Cruz";
    const QString donde = "WHERE TIPODATO = 2 AND CODIGO = 'María del Mar Fernández Cruz'";
    struct Caso {
        const char* nombre;
        const char* otro;        // what the other copy stores: SQL on D_AGENDA, {m} / {f} the lines
        const char* tecleo;      // the fax this user types
        const char* aviso;       // the engine's words in the message; empty: stored without one
        const char* movil;       // the card's lines afterwards (null: no card)
        const char* fax;
    };
    const Caso casos[] = {
        {"otro dato", "UPDATE D_AGENDA SET DATO{m} = '600 111 222' {donde}", "950 333 444", "", "600 111 222",
         "950 333 444"},
        {"el mismo dato", "UPDATE D_AGENDA SET DATO{f} = '950 999 999' {donde}", "950 333 555",
         "usted y otro usuario están intentando cambiar los mismos datos", nullptr, "950 999 999"},
        {"borrada", "DELETE FROM D_AGENDA {donde}", "950 333 666", "El registro se ha eliminado.", nullptr, nullptr},
    };
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ui::GuionUI guion;
        AbreDesdeMenu(f, guion, [&](frmAgenda& a) {
            Muestra(a);
            EligeTipo(a, 2);
            ASSERT_EQ(a.lblNombre->text(), maria);
            const int m = LineaRotulada(a, "Teléfono móvil"), fx = LineaRotulada(a, "Fax");
            ASSERT_GT(m, 0);
            ASSERT_GT(fx, 0);
            const QString movil = a.TextoLinea(m);
            Pulsa(a, a.tlbEditar);
            ASSERT_TRUE(a.Editando());
            bd.Ejecutar(QString(c.otro)
                            .replace("{m}", QString::number(m))
                            .replace("{f}", QString::number(fx))
                            .replace("{donde}", donde));
            TecleaLinea(a, fx, c.tecleo);
            const QString aviso = QString::fromUtf8(c.aviso);
            if (!aviso.isEmpty()) guion.MsgBox("No se ha guardado la ficha " + maria + ".");
            Pulsa(a, a.tlbEditar);   // stores the card and ends editing
            EXPECT_EQ(guion.PasosPendientes(), 0);
            if (!aviso.isEmpty()) {
                ASSERT_FALSE(guion.Mostrados().isEmpty());
                EXPECT_TRUE(guion.Mostrados().back().texto.contains(aviso)) << guion.Mostrados().back().texto.toStdString();
            }
            const QString q = QString("SELECT DATO%1, DATO%2 FROM D_AGENDA ").arg(m).arg(fx) + donde;
            if (!c.fax) {
                EXPECT_EQ(FilasDe(bd, q), QStringList());   // not made again
                EXPECT_FALSE(a.Editando());                 // the window shows the card is gone
                EXPECT_EQ(a.TextoLinea(fx), "");
            } else {
                const QString esperado = QString(c.movil ? c.movil : movil.toUtf8().constData()) + "|" + c.fax;
                EXPECT_EQ(FilasDe(bd, q), QStringList{esperado});
            }
            if (QString(c.nombre) == "el mismo dato") {
                // told, the user goes on: the card stays in editing with what was typed, and the
                // next save stores it over the value the message spoke of
                EXPECT_TRUE(a.Editando());
                EXPECT_EQ(a.TextoLinea(fx), c.tecleo);
                Pulsa(a, a.tlbEditar);
                EXPECT_FALSE(a.Editando());
                EXPECT_EQ(FilasDe(bd, q), QStringList{movil + "|" + c.tecleo});
            }
            Pulsa(a, a.tlbSalir);
        });
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
}

// Two copies of the program on one data file, the technician's card in editing in both: the
// other copy stores a mobile number, this one a fax. The card then shows the file's card, the
// other's mobile number too, and this user's next save (the notes) keeps that number.
TEST_F(VentanaAgenda, LaSegundaGuardadaNoDevuelveLoQueOtroUsuarioGuardo)
{
    const QString donde = "WHERE TIPODATO = 2 AND CODIGO = 'María del Mar Fernández Cruz'";
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    AbreDesdeMenu(f, guion, [&](frmAgenda& a) {
        Muestra(a);
        EligeTipo(a, 2);
        const int m = LineaRotulada(a, "Teléfono móvil"), fx = LineaRotulada(a, "Fax"),
                  nt = LineaRotulada(a, "Anotaciones");
        ASSERT_GT(m, 0);
        ASSERT_GT(fx, 0);
        ASSERT_GT(nt, 0);
        ASSERT_NE(a.TextoLinea(m), "611111111");
        Pulsa(a, a.tlbEditar);
        bd.Ejecutar(QString("UPDATE D_AGENDA SET DATO%1 = '611111111' ").arg(m) + donde);
        TecleaLinea(a, fx, "950222222");
        Pulsa(a, a.tlbEditar);
        ASSERT_FALSE(a.Editando());
        EXPECT_EQ(a.TextoLinea(m), "611111111");   // the card as stored now
        EXPECT_EQ(a.TextoLinea(fx), "950222222");
        Pulsa(a, a.tlbEditar);
        TecleaLinea(a, nt, "nota B");
        Pulsa(a, a.tlbEditar);
        EXPECT_FALSE(a.Editando());
        EXPECT_EQ(FilasDe(bd, QString("SELECT DATO%1, DATO%2, DATO%3 FROM D_AGENDA ").arg(m).arg(fx).arg(nt) + donde),
                  QStringList{"611111111|950222222|nota B"});
        Pulsa(a, a.tlbSalir);
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_TRUE(guion.Mostrados().isEmpty());
}

// The card saved while the data file takes no write (another program's write, a full disk, the
// file replaced): the message says why ("Reintentar" tries again where offered) and the card
// stays in editing with what was typed; mended, the next "Editar" stores it. A replaced file is
// never written.
TEST_F(VentanaAgenda, LaFichaQueNoSeEscribeSeGuardaUnaVezArreglado)
{
    const QString donde = "WHERE TIPODATO = 2 AND CODIGO = 'María del Mar Fernández Cruz'";
    for (const FalloEscritura& c : kFallosEscritura) {
        SCOPED_TRACE(c.nombre);
        bd.Cerrar();
        NuevoEntorno();
        QString ruta = CopiaEjemplo("Horticolas");
        ASSERT_FALSE(ruta.isEmpty());
        std::optional<DiscoPequenio> disco;
        if (c.enDisco && !CopiaADiscoPequenio(disco, entorno->Ruta("disco"), "Horticolas", ruta, c.nombre)) continue;
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        frmMain* f = Abre(kTomate, false);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->BDDatos.Ruta(), ruta);
        const bool arreglado = c.reintento || c.enDisco;
        int fx = 0;
        ui::GuionUI guion;
        AbreDesdeMenu(f, guion, [&](frmAgenda& a) {
            Muestra(a);
            EligeTipo(a, 2);
            fx = LineaRotulada(a, "Fax");
            ASSERT_GT(fx, 0);
            Pulsa(a, a.tlbEditar);
            TecleaLinea(a, fx, "950 777 777");
            {
                const FalloProvocado fallo(c, ruta, f->BDDatos, disco ? &*disco : nullptr);
                // where the user may try again, "Reintentar" tries: still held, it is told again
                if (c.reintento) guion.MsgBox(QString::fromUtf8(c.causa), ui::vbRetry);
                guion.MsgBox(QString::fromUtf8(c.causa), ui::vbCancel);
                Pulsa(a, a.tlbEditar);
                EXPECT_EQ(guion.PasosPendientes(), 0);
                EXPECT_TRUE(a.Editando());
                EXPECT_EQ(a.TextoLinea(fx), "950 777 777");
            }
            if (!arreglado) return;
            Pulsa(a, a.tlbEditar);
            EXPECT_FALSE(a.Editando());
            Pulsa(a, a.tlbSalir);
        });
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        ASSERT_EQ(guion.Mostrados().size(), c.reintento ? 2 : 1);
        EXPECT_TRUE(guion.Mostrados()[0].texto.startsWith("No se ha guardado la ficha")) << guion.Mostrados()[0].texto.toStdString();
        {
            ui::GuionUI cierre;
            cierre.AceptaMensajes();
            f->close();
            delete frmMain::Instancia();
        }
        bd.Cerrar();
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        const QStringList fax = FilasDe(bd, QString("SELECT DATO%1 FROM D_AGENDA ").arg(fx) + donde);
        EXPECT_EQ(fax.value(0) == "950 777 777", arreglado) << fax.join(",").toStdString();
    }
}

// A card whose save is confirmed in the file, which then cannot be read (unreadable right after
// the write): the save is not reported as failed, the card leaves editing with what was typed,
// and the next save, the file readable again, compares with the card as stored and keeps the
// other user's line.
TEST_F(VentanaAgenda, LaFichaGuardadaNoSeDaPorPerdidaSiNoSePuedeReleer)
{
    const QString donde = "WHERE TIPODATO = 2 AND CODIGO = 'María del Mar Fernández Cruz'";
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    int m = 0, fx = 0, nt = 0;
    ui::GuionUI guion;
    AbreDesdeMenu(f, guion, [&](frmAgenda& a) {
        Muestra(a);
        EligeTipo(a, 2);
        m = LineaRotulada(a, "Teléfono móvil"), fx = LineaRotulada(a, "Fax"), nt = LineaRotulada(a, "Anotaciones");
        ASSERT_GT(m, 0);
        ASSERT_GT(fx, 0);
        ASSERT_GT(nt, 0);
        Pulsa(a, a.tlbEditar);
        TecleaLinea(a, fx, "950 777 777");
        {
            const LecturaFallaTrasConfirmar fallo(f->BDDatos);
            Pulsa(a, a.tlbEditar);
            EXPECT_TRUE(fallo.Confirmado());
        }
        EXPECT_FALSE(a.Editando());
        EXPECT_EQ(a.TextoLinea(fx), "950 777 777");
        bd.Ejecutar(QString("UPDATE D_AGENDA SET DATO%1 = '611111111' ").arg(m) + donde);
        Pulsa(a, a.tlbEditar);
        TecleaLinea(a, nt, "nota B");
        Pulsa(a, a.tlbEditar);
        EXPECT_FALSE(a.Editando());
        Pulsa(a, a.tlbSalir);
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_TRUE(guion.Mostrados().isEmpty());
    EXPECT_EQ(FilasDe(bd, QString("SELECT DATO%1, DATO%2, DATO%3 FROM D_AGENDA ").arg(m).arg(fx).arg(nt) + donde),
              QStringList{"611111111|950 777 777|nota B"});
}

// A card deleted in this copy after the other copy changed it is not deleted: the message says
// why, and the card shows the other user's lines.
TEST_F(VentanaAgenda, NoEliminaLaFichaQueOtroUsuarioCambio)
{
    const QString maria = "María del Mar Fernández Cruz";
    const QString donde = "WHERE TIPODATO = 2 AND CODIGO = 'María del Mar Fernández Cruz'";
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    AbreDesdeMenu(f, guion, [&](frmAgenda& a) {
        Muestra(a);
        EligeTipo(a, 2);
        const int fx = LineaRotulada(a, "Fax");
        ASSERT_GT(fx, 0);
        bd.Ejecutar(QString("UPDATE D_AGENDA SET DATO%1 = '950 999 999' ").arg(fx) + donde);
        guion.MsgBox("¿Eliminar la ficha " + maria + "?", ui::vbYes);
        guion.MsgBox("No se ha eliminado la ficha " + maria + ".");
        Pulsa(a, a.tlbDel);
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_EQ(a.TextoLinea(fx), "950 999 999");
        Pulsa(a, a.tlbSalir);
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(FilasDe(bd, "SELECT CODIGO FROM D_AGENDA " + donde), QStringList{maria});
}

// One user alone is never refused: the same card edited and stored twice in a row, in one visit
// and in two, another card between, and a card edited then deleted.
TEST_F(VentanaAgenda, UnUsuarioSoloGuardaLaMismaFichaVecesSeguidas)
{
    const QString maria = "María del Mar Fernández Cruz";
    const QString donde = "WHERE TIPODATO = 2 AND CODIGO = 'María del Mar Fernández Cruz'";
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    int fx = 0, m = 0;
    AbreDesdeMenu(f, guion, [&](frmAgenda& a) {
        Muestra(a);
        EligeTipo(a, 2);
        fx = LineaRotulada(a, "Fax");
        m = LineaRotulada(a, "Teléfono móvil");
        ASSERT_GT(fx, 0);
        ASSERT_GT(m, 0);
        for (const char* v : {"950 000 001", "950 000 002"}) {
            Pulsa(a, a.tlbEditar);
            TecleaLinea(a, fx, v);
            Pulsa(a, a.tlbEditar);
            EXPECT_FALSE(a.Editando()) << v;
        }
        Pulsa(a, a.tlbEditar);
        TecleaLinea(a, m, "600 000 003");
        Pulsa(a, a.tlbSalir);
    });
    AbreDesdeMenu(f, guion, [&](frmAgenda& a) {
        Muestra(a);
        EligeTipo(a, 2);
        Pulsa(a, a.tlbEditar);
        TecleaLinea(a, fx, "950 000 004");
        Pulsa(a, a.tlbSalir);
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_TRUE(guion.Mostrados().isEmpty());
    EXPECT_EQ(FilasDe(bd, QString("SELECT DATO%1, DATO%2 FROM D_AGENDA ").arg(m).arg(fx) + donde),
              QStringList{"600 000 003|950 000 004"});
    AbreDesdeMenu(f, guion, [&](frmAgenda& a) {
        Muestra(a);
        EligeTipo(a, 2);
        Pulsa(a, a.tlbEditar);
        TecleaLinea(a, fx, "950 000 005");
        Pulsa(a, a.tlbEditar);
        guion.MsgBox("¿Eliminar la ficha " + maria + "?", ui::vbYes);
        Pulsa(a, a.tlbDel);
        Pulsa(a, a.tlbSalir);
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(FilasDe(bd, "SELECT CODIGO FROM D_AGENDA " + donde), QStringList());
}

}  // namespace

namespace {

// A technician's card whose save the file refuses (another program's write, a full disk, the file
// replaced by a copy): every way of leaving the card ("Salir", the close box, another type) tries
// the save again, says why it was not stored and asks whether to leave without saving. "No" keeps
// the window and the card in editing with what was typed; "Sí" leaves (the window closes, or the
// other type shows) and nothing is written: the file keeps the fax it held.
TEST_F(VentanaAgenda, LaFichaQueNoSeGuardaSePuedeDejarSinGuardar)
{
    struct Salida {
        const char* nombre;
        std::function<void(frmAgenda&)> sale;
        bool cierra;   // leaving closes the window; otherwise the cards of another type show
    };
    const Salida salidas[] = {
        {"Salir", [](frmAgenda& a) { Pulsa(a, a.tlbSalir); }, true},
        {"cuadro de cierre", [](frmAgenda& a) { a.close(); }, true},
        {"otro tipo",
         [](frmAgenda& a) {
             a.cmbEntes->setFocus();
             QTest::keyClick(a.cmbEntes, Qt::Key_Down);
         },
         false},
    };
    const QString donde = "WHERE TIPODATO = 2 AND CODIGO = 'María del Mar Fernández Cruz'";
    for (const FalloEscritura& c : kFallosEscritura) {
        for (const Salida& s : salidas) {
            SCOPED_TRACE(std::string(c.nombre) + ", " + s.nombre);
            if (frmMain::Instancia()) delete frmMain::Instancia();
            bd.Cerrar();
            NuevoEntorno();
            QString ruta = CopiaEjemplo("Horticolas");
            ASSERT_FALSE(ruta.isEmpty());
            std::optional<DiscoPequenio> disco;
            if (c.enDisco && !CopiaADiscoPequenio(disco, entorno->Ruta("disco"), "Horticolas", ruta, c.nombre))
                break;
            ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
            frmMain* f = Abre(kTomate, false);
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(f->BDDatos.Ruta(), ruta);
            const QStringList antes = Fichas(donde);
            ASSERT_EQ(antes.size(), 1);
            ui::GuionUI guion;
            // the save's refusal, told again at each try ("Cancelar" where "Reintentar" is offered)
            auto rechazo = [&] { guion.MsgBox(QString::fromUtf8(c.causa), c.reintento ? ui::vbCancel : ui::vbOK); };
            auto pregunta = [&](const Salida& o, int respuesta) {
                rechazo();
                guion.MsgBox(o.cierra ? "¿Cerrar la ventana sin guardar?" : "¿Dejar la ficha sin guardar?", respuesta);
            };
            AbreDesdeMenu(f, guion, [&](frmAgenda& a) {
                Muestra(a);
                EligeTipo(a, 2);
                const int fx = LineaRotulada(a, "Fax");
                ASSERT_GT(fx, 0);
                Pulsa(a, a.tlbEditar);
                TecleaLinea(a, fx, "950333333");
                const FalloProvocado fallo(c, ruta, f->BDDatos, disco ? &*disco : nullptr);
                rechazo();
                Pulsa(a, a.tlbEditar);
                ASSERT_EQ(guion.PasosPendientes(), 0);
                ASSERT_TRUE(a.Editando());
                for (const Salida& o : salidas) {
                    SCOPED_TRACE(std::string("No a ") + o.nombre);
                    pregunta(o, ui::vbNo);
                    o.sale(a);
                    EXPECT_EQ(guion.PasosPendientes(), 0);
                    EXPECT_TRUE(a.isVisible());
                    EXPECT_TRUE(a.Editando());
                    EXPECT_EQ(a.TipoElegido(), 2);
                    EXPECT_EQ(a.lblNombre->text(), "María del Mar Fernández Cruz");
                    EXPECT_EQ(a.TextoLinea(fx), "950333333");
                }
                pregunta(s, ui::vbYes);
                s.sale(a);
                EXPECT_EQ(guion.PasosPendientes(), 0);
                EXPECT_FALSE(a.Editando());
                EXPECT_EQ(a.isVisible(), !s.cierra);
                if (s.cierra) return;
                EXPECT_NE(a.TipoElegido(), 2);
                Pulsa(a, a.tlbSalir);   // nothing left to save: the window closes at once
                EXPECT_FALSE(a.isVisible());
            });
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
            delete frmMain::Instancia();
            bd.Cerrar();
            BDatos otra;   // the file as anyone opening it now finds it
            ASSERT_EQ(otra.AbrirGrupo(ruta), 1);
            EXPECT_EQ(FilasDe(otra, "SELECT * FROM D_AGENDA " + donde + " ORDER BY TIPODATO, CODIGO"), antes);
        }
    }
}

}  // namespace
