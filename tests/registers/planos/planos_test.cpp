// The plans of the holding notebooks, opened from the main window on the vegetables example:
// plans added, edited, deleted with the rest renumbered, the slots' limit, the viewer with its
// scroll bars and its message for a picture that can't be shown, and the campaign choice.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <optional>

#include "ControlesMuertos.h"
#include "FallosArchivo.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/bd/Conexion.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlValores.h"
#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"
#include "core/ui/ValoresLargos.h"
#include "mainwindow/shell/frmMain.h"
#include "registers/frmPlanos.h"
#include "startup/frmClave.h"

namespace {

const QString kCuaderno = "01/04-00470-24-0001";

class Planos : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        ruta = CopiaEjemplo("Horticolas");
        if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        carpeta = QFileInfo(ruta).absolutePath() + "/planos/";
        QDir().mkpath(carpeta);
    }
    void TearDown() override
    {
        bd.Cerrar();
        PruebaVentanaPrincipal::TearDown();
    }

    // Runs statements on the example before the window opens it.
    void Ejecuta(const QStringList& sentencias)
    {
        BDatos b;
        ASSERT_EQ(b.AbrirGrupo(ruta), 1);
        for (const QString& s : sentencias) b.Ejecutar(s);
        b.Cerrar();
    }

    // A picture file of that size.
    QString Imagen(const QString& nombre, int ancho, int alto)
    {
        QImage i(ancho, alto, QImage::Format_RGB32);
        i.fill(QColor(30, 120, 40));
        const QString r = carpeta + nombre;
        EXPECT_TRUE(i.save(r));
        return r;
    }
    // A one-page PDF.
    QString Pdf(const QString& nombre)
    {
        const QString r = carpeta + nombre;
        QPdfWriter w(r);
        QPainter p(&w);
        p.fillRect(QRect(0, 0, 2000, 2000), Qt::blue);
        p.end();
        return r;
    }

    // The plans stored for the notebook: "number:description:file name".
    QStringList Guardados(const QString& codigo = kCuaderno)
    {
        if (!bd.EstaAbierta()) {
            EXPECT_EQ(bd.AbrirGrupo(ruta), 1);
        }
        QStringList r;
        Recordset rs = bd.AbreStatic("SELECT * FROM D_PLANOS WHERE CODIGO = '" + codigo + "' ORDER BY NORDEN");
        for (; !rs.Eof(); rs.MoveNext())
            r << QString::number(mdlValores::CLng(rs.Valor("NORDEN"))) + ":" + mdlValores::Nz(rs.Valor("DESCPLANO")) +
                     ":" + QFileInfo(mdlValores::Nz(rs.Valor("PLANOPATH"))).fileName();
        return r;
    }

    // Adds a plan through the panel as the user does: "Nuevo", a description, the file dialog, "Aceptar".
    void Anade(frmPlanos& v, const QString& descripcion, const QString& fichero)
    {
        v.Toolbar1_ButtonClick("Nuevo");
        ASSERT_FALSE(v.fraFondoNueva->isHidden());
        v.txtDescPlano->setText(descripcion);
        guion.Espera("Abrir", "Abrir Imagen de Plano", fichero);
        v.cmdFichero->click();
        v.cmdAceptarNew->click();
    }

    // A fresh world whose example holds the plans UNO, DOS and TRES of the notebook (pictures
    // uno.png ... cuatro.png in the folder), on a small disk of its own when `disco` is given;
    // false where the disk cannot be mounted (skipped, named `caso`) or the copy failed.
    bool TresPlanosEnMundoNuevo(std::optional<DiscoPequenio>* disco, const char* caso)
    {
        if (frmMain::Instancia()) delete frmMain::Instancia();
        bd.Cerrar();
        NuevoEntorno();
        ruta = CopiaEjemplo("Horticolas");
        if (ruta.isEmpty()) return false;
        carpeta = entorno->Ruta("planos") + "/";
        QDir().mkpath(carpeta);
        if (disco && !CopiaADiscoPequenio(*disco, entorno->Ruta("disco"), "Horticolas", ruta, caso)) return false;
        for (const char* fichero : {"uno.png", "dos.png", "tres.png", "cuatro.png"}) Imagen(fichero, 80, 60);
        QStringList s{"DELETE FROM D_PLANOS"};
        int n = 0;
        for (const char* desc : {"UNO", "DOS", "TRES"})
            s << QString("INSERT INTO D_PLANOS (CODIGO, NORDEN, DESCPLANO, PLANOPATH) VALUES ('%1', %2, '%3', '%4')")
                     .arg(kCuaderno)
                     .arg(++n)
                     .arg(desc, carpeta + QString(desc).toLower() + ".png");
        Ejecuta(s);
        return true;
    }

    QString ruta, carpeta;
    BDatos bd;
    ui::GuionUI guion;
};

TEST_F(Planos, SeAnadenEditanYEliminanRenumerando)
{
    Ejecuta({"DELETE FROM D_PLANOS"});
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    const QString grande = Imagen("grande.png", 2400, 300);
    const QString pequena = Imagen("pequena.bmp", 60, 40);
    const QString pdf = Pdf("plano.pdf");
    QFile basura(carpeta + "basura.jpg");
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write("esto no es una imagen");
    basura.close();
    bool abierta = false;

    guion.Ventana("frmPlanos", [&](QDialog& d) {
        auto& v = static_cast<frmPlanos&>(d);
        abierta = true;
        EXPECT_EQ(v.CuadernoActual(), kCuaderno);
        EXPECT_TRUE(v.lblNExplot->text().startsWith(kCuaderno + " - "));
        EXPECT_EQ(v.cmbAnios->currentText().left(4), "2024");
        EXPECT_EQ(v.NumPlanos(), 0);
        EXPECT_EQ(ControlesMuertos(&v).join(", ").toStdString(), "");

        // nothing to edit or delete yet
        guion.MsgBox("No hay ningún plano para este Cuaderno de Explotación");
        v.mnuEditar->trigger();
        v.mnuDelPlano->trigger();

        // the panel proposes the next number; without a picture nothing is saved
        v.mnuNuevo->trigger();
        EXPECT_EQ(v.lblTituloNueva->text(), "Nuevo plano");
        EXPECT_EQ(v.lblNumPlano->text(), "1");
        EXPECT_EQ(v.txtDescPlano->text(), "Sin nombre");
        guion.MsgBox("No hay seleccionada una imagen para el plano", ui::vbOK);
        v.cmdAceptarNew->click();
        EXPECT_FALSE(v.fraFondoNueva->isHidden());
        v.cmdCancelarNew->click();
        EXPECT_TRUE(v.fraFondoNueva->isHidden());

        Anade(v, "Parcela norte", grande);
        Anade(v, "", pequena);   // an empty description is stored as "-"
        Anade(v, "Plano en PDF", pdf);
        Anade(v, "Movido", carpeta + "no_existe.png");
        Anade(v, "Roto", carpeta + "basura.jpg");
        EXPECT_EQ(v.NumPlanos(), 5);
        EXPECT_EQ(v.PlanoSeleccionado(), 5);
        EXPECT_EQ(v.lblPiePlano[2]->text(), "-");
        EXPECT_FALSE(v.imgPlano[1]->isHidden());

        // the viewer: a picture wider than the panel scrolls across only
        v.Hueco_DblClick(1);
        EXPECT_TRUE(v.VisorAbierto());
        EXPECT_TRUE(v.Toolbar1->isHidden());
        EXPECT_FALSE(v.mnuArchivo->isEnabled());
        EXPECT_TRUE(v.hsc->isEnabled());
        EXPECT_FALSE(v.vsc->isEnabled());
        const int L = v.vsc->x() * ui::kTwipsPorPixel;
        EXPECT_EQ(v.hsc->maximum(), 2400 * ui::kTwipsPorPixel - L + 60);
        v.hsc->setValue(v.hsc->maximum());
        EXPECT_EQ(v.pctFoto->x() + v.pctFoto->width(), v.vsc->x()) << "the right edge meets the vertical bar";
        v.cmdCerrarVista_Click();
        EXPECT_FALSE(v.VisorAbierto());
        EXPECT_FALSE(v.Toolbar1->isHidden());
        EXPECT_TRUE(v.mnuArchivo->isEnabled());

        // a small picture: no bars, at the corner, also after the earlier one was scrolled
        v.Hueco_DblClick(2);
        EXPECT_FALSE(v.hsc->isEnabled());
        EXPECT_FALSE(v.vsc->isEnabled());
        EXPECT_EQ(v.pctFoto->pos(), QPoint(ui::Px(30), ui::Px(30)));
        EXPECT_TRUE(v.lblAvisoVisor->isHidden());
        v.cmdCerrarVista_Click();

        // a PDF shows its first page
        v.Hueco_DblClick(3);
        EXPECT_FALSE(v.pctFoto->pixmap().isNull());
        EXPECT_TRUE(v.lblAvisoVisor->isHidden());
        v.cmdCerrarVista_Click();

        // a moved file and a file that is no picture say so in the viewer; their rows stay
        v.Hueco_DblClick(4);
        EXPECT_FALSE(v.lblAvisoVisor->isHidden());
        EXPECT_TRUE(v.lblAvisoVisor->text().startsWith("No se encuentra el fichero de imagen del plano"));
        EXPECT_EQ(v.lblFondo[4]->toolTip(), carpeta + "no_existe.png");
        v.cmdCerrarVista_Click();
        v.Hueco_DblClick(5);
        EXPECT_TRUE(v.lblAvisoVisor->text().startsWith("El fichero del plano no se puede leer como imagen"));
        v.cmdCerrarVista_Click();

        // an empty slot opens nothing; a single click selects without opening
        v.Hueco_DblClick(6);
        EXPECT_FALSE(v.VisorAbierto());
        v.Hueco_Click(3);
        EXPECT_EQ(v.PlanoSeleccionado(), 3);
        EXPECT_FALSE(v.VisorAbierto());

        // "No" keeps the plan; "Yes" deletes plan 3 of 5 and leaves plan 2 selected
        guion.MsgBox("¿Quitar el plano seleccionado para este Cuaderno de Explotación?", ui::vbNo);
        v.Toolbar1_ButtonClick("Eliminar");
        EXPECT_EQ(v.NumPlanos(), 5);
        guion.MsgBox("¿Quitar el plano seleccionado", ui::vbYes);
        v.Toolbar1_ButtonClick("Eliminar");
        EXPECT_EQ(v.NumPlanos(), 4);
        EXPECT_EQ(v.PlanoSeleccionado(), 2);

        // editing keeps the number and replaces the path of a moved file
        v.Hueco_Click(3);
        v.Toolbar1_ButtonClick("Editar");
        EXPECT_EQ(v.lblTituloNueva->text(), "Editar plano");
        EXPECT_EQ(v.lblNumPlano->text(), "3");
        EXPECT_EQ(v.txtDescPlano->text(), "Movido");
        v.txtDescPlano->setText("Encontrado");
        guion.Espera("Abrir", "", grande);
        v.cmdFichero->click();
        v.cmdAceptarNew->click();

        // deleting plan 1: plan 1 selected afterwards
        v.Hueco_Click(1);
        guion.MsgBox("¿Quitar el plano seleccionado", ui::vbYes);
        v.mnuDelPlano->trigger();
        EXPECT_EQ(v.PlanoSeleccionado(), 1);
        v.mnuSalir->trigger();
        return 0;
    });
    f->mnuPlanos->trigger();
    EXPECT_TRUE(abierta);
    EXPECT_EQ(Guardados(), QStringList({"1:-:pequena.bmp", "2:Encontrado:grande.png", "3:Roto:basura.jpg"}));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

TEST_F(Planos, LosHuecosLlenosNoAdmitenOtroYLaCampaniaEligeLosCuadernos)
{
    const QString otro = "02/04-00999-23-0001";
    QStringList s = {"DELETE FROM D_PLANOS",
                     "INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO3) VALUES ('" + otro + "', 2023, 'Finca Vieja')",
                     "INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO3) VALUES ('AB-0001', 2022, 'Sin barra')"};
    for (int k = 1; k <= 9; ++k)
        s << QString("INSERT INTO D_PLANOS (CODIGO, NORDEN, DESCPLANO, PLANOPATH) VALUES ('%1', %2, 'P%2', '%3')")
                 .arg(kCuaderno)
                 .arg(k)
                 .arg(carpeta + "falta.png");
    s << "INSERT INTO D_PLANOS (CODIGO, NORDEN, DESCPLANO, PLANOPATH) VALUES ('" + otro + "', 1, 'Viejo', '')";
    Ejecuta(s);
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    guion.Ventana("frmPlanos", [&](QDialog& d) {
        auto& v = static_cast<frmPlanos&>(d);
        EXPECT_EQ(v.Huecos(), 9);   // the test screen is narrower than the four-column grid
        EXPECT_EQ(v.CuadernoActual(), kCuaderno);
        EXPECT_EQ(v.NumPlanos(), 9);
        EXPECT_EQ(v.PlanoSeleccionado(), 1);
        v.mnuNuevo->trigger();
        EXPECT_TRUE(v.fraFondoNueva->isHidden());
        // an older campaign lists its own notebooks
        v.cmbAnios->setCurrentIndex(v.cmbAnios->findText("2023", Qt::MatchStartsWith));
        v.cmbAnios_Click();
        EXPECT_EQ(v.CuadernoActual(), otro);
        EXPECT_EQ(v.NumPlanos(), 1);
        EXPECT_EQ(v.lblPiePlano[1]->text(), "Viejo");
        EXPECT_TRUE(v.lblPiePlano[2]->text().isEmpty());
        // a campaign without holding notebooks leaves the notebook shown before
        v.cmbAnios->setCurrentIndex(v.cmbAnios->findText("2022", Qt::MatchStartsWith));
        v.cmbAnios_Click();
        EXPECT_EQ(v.lvwLista->topLevelItemCount(), 0);
        EXPECT_EQ(v.CuadernoActual(), otro);
        EXPECT_TRUE(v.lblNExplot->text().startsWith(otro));
        v.reject();
        return 0;
    });
    f->mnuPlanos_Click();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

TEST_F(Planos, SinCuadernosAvisaYNoSeAbre)
{
    Ejecuta({"DELETE FROM D_CUADERNOS"});
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    bool abierta = false;
    guion.Ventana("frmPlanos", [&](QDialog&) {
        abierta = true;
        return 0;
    });
    guion.MsgBox("No hay cuadernos de explotación");
    if (QAction* a = f->BotonToolbar("Planos")) {
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
    }
    EXPECT_FALSE(abierta);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// On a database with an edit password, "Nuevo", "Editar" and "Eliminar" ask for it first: refused,
// no panel opens, no question follows and the plan stays; given once, the deletion goes ahead.
TEST_F(Planos, AnadirEditarYEliminarPidenLaContrasenia)
{
    Imagen("uno.png", 80, 60);
    Ejecuta({"DELETE FROM D_PLANOS", "UPDATE 0VERSION SET CLAVE = 'abc'",
             "INSERT INTO D_PLANOS (CODIGO, NORDEN, DESCPLANO, PLANOPATH) VALUES ('" + kCuaderno + "', 1, 'UNO', '" +
                 carpeta + "uno.png')"});
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    QString respuesta;   // empty: the password dialog is cancelled
    int pedida = 0;
    guion.Ventana("frmClave", [&](QDialog& d) {
        auto& c = static_cast<frmClave&>(d);
        ++pedida;
        c.show();
        if (respuesta.isEmpty()) {
            QTest::mouseClick(c.cmdCancelar, Qt::LeftButton);
        } else {
            QTest::keyClicks(c.txtCodigo[0], respuesta);
            QTest::mouseClick(c.cmdAceptar, Qt::LeftButton);
        }
        return d.result();
    });
    guion.Ventana("frmPlanos", [&](QDialog& d) {
        auto& v = static_cast<frmPlanos&>(d);
        v.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
        for (const char* clave : {"Nuevo", "Editar", "Eliminar"}) {
            SCOPED_TRACE(clave);
            QTest::mouseClick(v.lblFondo[1], Qt::LeftButton);
            const int antes = pedida;
            QWidget* b = v.Toolbar1->widgetForAction(v.Toolbar1->findChild<QAction*>(QString("tlb_") + clave));
            if (!b) {
                ADD_FAILURE() << "no button";
                continue;
            }
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_EQ(pedida, antes + 1);
            EXPECT_TRUE(v.fraFondoNueva->isHidden());
            EXPECT_EQ(v.NumPlanos(), 1);
        }
        respuesta = "abc";
        QTest::mouseClick(v.lblFondo[1], Qt::LeftButton);
        guion.MsgBox("¿Quitar el plano seleccionado", ui::vbYes);
        QTest::mouseClick(v.Toolbar1->widgetForAction(v.Toolbar1->findChild<QAction*>("tlb_Eliminar")), Qt::LeftButton);
        EXPECT_EQ(v.NumPlanos(), 0);
        v.mnuSalir->trigger();
        return 0;
    });
    f->mnuPlanos->trigger();
    EXPECT_EQ(pedida, 4);
    EXPECT_EQ(Guardados(), QStringList());
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The new/edit panel acts on what it was opened for, whatever the window does while it is open:
// an edit changes the plan it was opened on, also after a deletion renumbered it, and not the
// plan of another campaign's notebook shown meanwhile; a new plan takes a number nobody has;
// one deletion removes one plan. Driven with clicks and keys on the shown window.
TEST_F(Planos, LaFichaActuaSobreElPlanoConElQueSeAbrio)
{
    const QString siguiente = "01/04-00470-25-0001";
    struct Caso {
        const char* nombre;
        std::function<void(frmPlanos&)> pasos;
        QStringList guardados, siguientes;
    };
    auto pulsa = [](frmPlanos& v, const QString& clave) {
        QWidget* b = v.Toolbar1->widgetForAction(v.Toolbar1->findChild<QAction*>("tlb_" + clave));
        ASSERT_NE(b, nullptr) << clave.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    };
    auto teclea = [](QLineEdit* caja, const QString& texto) {
        QTest::mouseClick(caja, Qt::LeftButton);
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caja, texto);
    };
    auto elimina = [&](frmPlanos& v, int k) {
        QTest::mouseClick(v.lblFondo[k], Qt::LeftButton);
        guion.MsgBox("¿Quitar el plano seleccionado", ui::vbYes);
        pulsa(v, "Eliminar");
    };
    const Caso casos[] = {
        {"editar DOS y eliminar UNO con la ficha abierta",
         [&](frmPlanos& v) {
             QTest::mouseClick(v.lblFondo[2], Qt::LeftButton);
             pulsa(v, "Editar");
             EXPECT_EQ(v.lblNumPlano->text(), "2");
             teclea(v.txtDescPlano, "DOS editado");
             elimina(v, 1);
             EXPECT_EQ(v.lblNumPlano->text(), "1");   // the panel follows its plan
             QTest::mouseClick(v.cmdAceptarNew, Qt::LeftButton);
         },
         {"1:DOS editado:dos.png", "2:TRES:tres.png"},
         {"1:Plano 2025:siguiente.png"}},
        {"editar DOS y la otra copia elimina UNO con la ficha abierta",
         [&](frmPlanos& v) {
             QTest::mouseClick(v.lblFondo[2], Qt::LeftButton);
             pulsa(v, "Editar");
             teclea(v.txtDescPlano, "DOS editado");
             // the other copy's deletion numbers the rest again, each plan keeping its row
             Ejecuta({"DELETE FROM D_PLANOS WHERE NORDEN = 1 AND CODIGO = '" + kCuaderno + "'",
                      "UPDATE D_PLANOS SET NORDEN = NORDEN - 1 WHERE NORDEN > 1 AND CODIGO = '" + kCuaderno + "'"});
             QTest::mouseClick(v.cmdAceptarNew, Qt::LeftButton);
             EXPECT_TRUE(v.fraFondoNueva->isHidden());
         },
         {"1:DOS editado:dos.png", "2:TRES:tres.png"},
         {"1:Plano 2025:siguiente.png"}},
        {"plano nuevo y eliminar el 1 con la ficha abierta",
         [&](frmPlanos& v) {
             pulsa(v, "Nuevo");
             EXPECT_EQ(v.lblNumPlano->text(), "4");
             teclea(v.txtDescPlano, "CUATRO");
             guion.Espera("Abrir", "Abrir Imagen de Plano", carpeta + "cuatro.png");
             QTest::mouseClick(v.cmdFichero, Qt::LeftButton);
             elimina(v, 1);
             EXPECT_EQ(v.lblNumPlano->text(), "3");
             QTest::mouseClick(v.cmdAceptarNew, Qt::LeftButton);
             EXPECT_EQ(v.NumPlanos(), 3);
             pulsa(v, "Nuevo");
             EXPECT_EQ(v.lblNumPlano->text(), "4");
         },
         {"1:DOS:dos.png", "2:TRES:tres.png", "3:CUATRO:cuatro.png"},
         {"1:Plano 2025:siguiente.png"}},
        {"editar el 1 y cambiar de campaña con la ficha abierta",
         [&](frmPlanos& v) {
             pulsa(v, "Editar");
             teclea(v.txtDescPlano, "EDITADO 2024");
             v.cmbAnios->setFocus();
             QTest::keyClick(v.cmbAnios, Qt::Key_Up);
             EXPECT_EQ(v.CuadernoActual(), siguiente);
             QTest::mouseClick(v.cmdAceptarNew, Qt::LeftButton);
             EXPECT_EQ(v.lblPiePlano[1]->text(), "Plano 2025");
         },
         {"1:EDITADO 2024:uno.png", "2:DOS:dos.png", "3:TRES:tres.png"},
         {"1:Plano 2025:siguiente.png"}},
        {"eliminar el plano que se está editando",
         [&](frmPlanos& v) {
             QTest::mouseClick(v.lblFondo[2], Qt::LeftButton);
             pulsa(v, "Editar");
             teclea(v.txtDescPlano, "DOS editado");
             guion.MsgBox("El plano Nº 2 está abierto para editarlo: acepte o cancele la edición antes de "
                          "eliminarlo.");
             pulsa(v, "Eliminar");
             EXPECT_EQ(v.txtDescPlano->text(), "DOS editado");
             QTest::mouseClick(v.cmdAceptarNew, Qt::LeftButton);
         },
         {"1:UNO:uno.png", "2:DOS editado:dos.png", "3:TRES:tres.png"},
         {"1:Plano 2025:siguiente.png"}},
        {"dos planos con el mismo número, uno eliminado",
         [&](frmPlanos& v) {
             EXPECT_EQ(v.NumPlanos(), 4);
             elimina(v, 3);
         },
         {"1:UNO:uno.png", "2:DOS:dos.png", "3:TRES bis:tres.png"},
         {"1:Plano 2025:siguiente.png"}},
    };
    for (const char* f : {"uno.png", "dos.png", "tres.png", "cuatro.png", "siguiente.png"}) Imagen(f, 80, 60);
    const auto plano = [&](const QString& codigo, int n, const QString& desc, const QString& fichero) {
        return QString("INSERT INTO D_PLANOS (CODIGO, NORDEN, DESCPLANO, PLANOPATH) VALUES ('%1', %2, '%3', '%4')")
            .arg(codigo)
            .arg(n)
            .arg(desc, carpeta + fichero);
    };
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        bd.Cerrar();
        QStringList s = {"DELETE FROM D_PLANOS", "DELETE FROM D_CUADERNOS WHERE CODIGO = '" + siguiente + "'",
                         "INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO3) VALUES ('" + siguiente +
                             "', 2025, 'Invernaderos San Agustín')",
                         plano(kCuaderno, 1, "UNO", "uno.png"), plano(kCuaderno, 2, "DOS", "dos.png"),
                         plano(kCuaderno, 3, "TRES", "tres.png"), plano(siguiente, 1, "Plano 2025", "siguiente.png")};
        if (QString(c.nombre).startsWith("dos planos")) s << plano(kCuaderno, 3, "TRES bis", "tres.png");
        Ejecuta(s);
        guion.Ventana("frmPlanos", [&](QDialog& d) {
            auto& v = static_cast<frmPlanos&>(d);
            v.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
            if (v.CuadernoActual() != kCuaderno) {
                v.cmbAnios->setFocus();
                QTest::keyClick(v.cmbAnios, Qt::Key_Down);
            }
            EXPECT_EQ(v.CuadernoActual(), kCuaderno);
            c.pasos(v);
            v.reject();
            return 0;
        });
        f->mnuPlanos->trigger();
        EXPECT_EQ(Guardados(), c.guardados);
        EXPECT_EQ(Guardados(siguiente), c.siguientes);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
}

// Two copies of the program on one data file, plan 1 open in the panel in this one: the other
// copy changes its description and its picture, then this user types a description and accepts.
// Refused with the engine's words, the panel keeps what was typed and shows the other's picture;
// the next "Aceptar" stores the description typed beside the other's picture.
// A plan edited and accepted, its save confirmed in the file, which then cannot be read (unreadable
// right after the write): the message says it was saved and that the plans could not be read
// again, with the engine's words; the panel closes and no slot shows a plan that was not read.
// The file holds the plan as typed.
TEST_F(Planos, ElPlanoGuardadoNoSeDaPorPerdidoSiNoSePuedeReleer)
{
    Imagen("uno.png", 80, 60);
    Ejecuta({"DELETE FROM D_PLANOS", "INSERT INTO D_PLANOS (CODIGO, NORDEN, DESCPLANO, PLANOPATH) VALUES ('" +
                                         kCuaderno + "', 1, 'UNO', '" + carpeta + "uno.png')"});
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    guion.Ventana("frmPlanos", [&](QDialog& d) {
        auto& v = static_cast<frmPlanos&>(d);
        v.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
        EXPECT_EQ(v.CuadernoActual(), kCuaderno);
        QTest::mouseClick(v.lblFondo[1], Qt::LeftButton);
        QWidget* editar = v.Toolbar1->widgetForAction(v.Toolbar1->findChild<QAction*>("tlb_Editar"));
        EXPECT_NE(editar, nullptr);
        if (editar) QTest::mouseClick(editar, Qt::LeftButton);
        QTest::mouseClick(v.txtDescPlano, Qt::LeftButton);
        QTest::keyClick(v.txtDescPlano, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(v.txtDescPlano, "UNO editado");
        {
            const LecturaFallaTrasConfirmar fallo(f->BDDatos);
            guion.MsgBox("El plano se ha guardado, pero no se han podido volver a leer los planos del cuaderno.");
            QTest::mouseClick(v.cmdAceptarNew, Qt::LeftButton);
            EXPECT_TRUE(fallo.Confirmado());
        }
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_TRUE(v.fraFondoNueva->isHidden());
        EXPECT_TRUE(v.lblPiePlano[1]->text().isEmpty()) << v.lblPiePlano[1]->text().toStdString();
        v.reject();
        return 0;
    });
    f->mnuPlanos->trigger();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    ASSERT_EQ(guion.Mostrados().size(), 1);
    EXPECT_FALSE(guion.Mostrados()[0].texto.contains("No se ha guardado")) << guion.Mostrados()[0].texto.toStdString();
    EXPECT_EQ(Guardados(), QStringList{"1:UNO editado:uno.png"});
}

TEST_F(Planos, ElPlanoQueOtroCambioSeGuardaTrasElAviso)
{
    for (const char* f : {"uno.png", "tres.png"}) Imagen(f, 80, 60);
    Ejecuta({"DELETE FROM D_PLANOS", "INSERT INTO D_PLANOS (CODIGO, NORDEN, DESCPLANO, PLANOPATH) VALUES ('" +
                                         kCuaderno + "', 1, 'UNO', '" + carpeta + "uno.png')"});
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    auto pasos = [&](frmPlanos& v) {
        v.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
        ASSERT_EQ(v.CuadernoActual(), kCuaderno);
        QTest::mouseClick(v.lblFondo[1], Qt::LeftButton);
        QWidget* editar = v.Toolbar1->widgetForAction(v.Toolbar1->findChild<QAction*>("tlb_Editar"));
        ASSERT_NE(editar, nullptr);
        QTest::mouseClick(editar, Qt::LeftButton);
        Ejecuta({"UPDATE D_PLANOS SET DESCPLANO = 'UNO de B', PLANOPATH = '" + carpeta +
                 "tres.png' WHERE NORDEN = 1 AND CODIGO = '" + kCuaderno + "'"});
        QTest::mouseClick(v.txtDescPlano, Qt::LeftButton);
        QTest::keyClick(v.txtDescPlano, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(v.txtDescPlano, "UNO editado");
        guion.MsgBox("No se ha guardado el plano.");
        QTest::mouseClick(v.cmdAceptarNew, Qt::LeftButton);
        EXPECT_EQ(guion.PasosPendientes(), 0);
        ASSERT_FALSE(guion.Mostrados().isEmpty());
        EXPECT_TRUE(guion.Mostrados().back().texto.contains("usted y otro usuario están intentando cambiar los mismos datos"))
            << guion.Mostrados().back().texto.toStdString();
        EXPECT_FALSE(v.fraFondoNueva->isHidden());
        EXPECT_EQ(v.txtDescPlano->text(), "UNO editado");
        EXPECT_EQ(QFileInfo(v.lblPathPlano->Ruta()).fileName(), "tres.png");
        QTest::mouseClick(v.cmdAceptarNew, Qt::LeftButton);
        EXPECT_EQ(guion.PasosPendientes(), 0);
    };
    guion.Ventana("frmPlanos", [&](QDialog& d) {
        pasos(static_cast<frmPlanos&>(d));
        static_cast<frmPlanos&>(d).reject();
        return 0;
    });
    f->mnuPlanos->trigger();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(guion.Mostrados().size(), 1);
    EXPECT_EQ(Guardados(), QStringList{"1:UNO editado:tres.png"});
}

// A plan edited, a plan added and a plan deleted (the rest renumbered), each under every failure
// a save meets for real (another program's write on the file, a full disk, the file replaced by a
// copy): the user is told the cause, the plans stored stay as they were, and the panel keeps what
// was typed. Mended, the same "Aceptar" or "Eliminar" again stores it; a replaced file is never
// written again.
TEST_F(Planos, UnPlanoQueNoSeGuardaNoQuedaAMedias)
{
    struct Caso {
        const char* nombre;
        std::function<void(frmPlanos&)> abre;      // before the failure
        std::function<void(frmPlanos&)> guarda;    // the step that writes, tried twice
        bool pregunta;                             // the step asks before it writes
        QStringList guardados;                     // once written
    };
    auto pulsa = [](frmPlanos& v, const QString& clave) {
        QWidget* b = v.Toolbar1->widgetForAction(v.Toolbar1->findChild<QAction*>("tlb_" + clave));
        ASSERT_NE(b, nullptr) << clave.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    };
    auto teclea = [](QLineEdit* caja, const QString& texto) {
        QTest::mouseClick(caja, Qt::LeftButton);
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caja, texto);
    };
    const Caso casos[] = {
        {"editar",
         [&](frmPlanos& v) {
             QTest::mouseClick(v.lblFondo[1], Qt::LeftButton);
             pulsa(v, "Editar");
             teclea(v.txtDescPlano, "UNO editado");
         },
         [&](frmPlanos& v) { QTest::mouseClick(v.cmdAceptarNew, Qt::LeftButton); }, false,
         {"1:UNO editado:uno.png", "2:DOS:dos.png", "3:TRES:tres.png"}},
        {"nuevo",
         [&](frmPlanos& v) {
             pulsa(v, "Nuevo");
             teclea(v.txtDescPlano, "CUATRO");
             guion.Espera("Abrir", "Abrir Imagen de Plano", carpeta + "cuatro.png");
             QTest::mouseClick(v.cmdFichero, Qt::LeftButton);
         },
         [&](frmPlanos& v) { QTest::mouseClick(v.cmdAceptarNew, Qt::LeftButton); }, false,
         {"1:UNO:uno.png", "2:DOS:dos.png", "3:TRES:tres.png", "4:CUATRO:cuatro.png"}},
        {"eliminar",
         [&](frmPlanos& v) { QTest::mouseClick(v.lblFondo[1], Qt::LeftButton); },
         [&](frmPlanos& v) { pulsa(v, "Eliminar"); }, true,
         {"1:DOS:dos.png", "2:TRES:tres.png"}},
    };
    const QStringList antes = {"1:UNO:uno.png", "2:DOS:dos.png", "3:TRES:tres.png"};
    for (const FalloEscritura& fallo : kFallosEscritura) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(fallo.nombre) + ", " + c.nombre);
            std::optional<DiscoPequenio> disco;
            if (!TresPlanosEnMundoNuevo(fallo.enDisco ? &disco : nullptr, fallo.nombre)) {
                ASSERT_TRUE(disco && !disco->Montado());
                break;
            }
            frmMain* f = Abre(10);
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(f->BDDatos.Ruta(), ruta);
            const bool arreglable = fallo.reintento || fallo.enDisco;
            guion.Ventana("frmPlanos", [&](QDialog& d) {
                auto& v = static_cast<frmPlanos&>(d);
                v.show();
                EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
                EXPECT_EQ(v.CuadernoActual(), kCuaderno);
                c.abre(v);
                const qsizetype mostrados = guion.Mostrados().size();
                const QString tecleado = v.txtDescPlano->text();
                {
                    const FalloProvocado provocado(fallo, ruta, f->BDDatos, disco ? &*disco : nullptr);
                    if (c.pregunta) guion.MsgBox("¿Quitar el plano seleccionado", ui::vbYes);
                    guion.MsgBox(QString::fromUtf8(fallo.causa), fallo.reintento ? ui::vbCancel : ui::vbOK);
                    c.guarda(v);
                    EXPECT_EQ(guion.PasosPendientes(), 0);
                }
                EXPECT_EQ(guion.Mostrados().size(), mostrados + 1 + c.pregunta) << guion.Textos().join("\n").toStdString();
                // told as every window tells a failed write: what was not done first, a warning's icon
                const ui::Mostrado aviso = guion.Mostrados().value(guion.Mostrados().size() - 1);
                EXPECT_TRUE(aviso.texto.startsWith(c.pregunta ? "No se ha eliminado el plano.\r"
                                                              : "No se ha guardado el plano.\r"))
                    << aviso.texto.toStdString();
                EXPECT_EQ(aviso.estilo & 0x70, ui::vbExclamation);
                if (!c.pregunta) {
                    EXPECT_FALSE(v.fraFondoNueva->isHidden());
                    EXPECT_EQ(v.txtDescPlano->text(), tecleado);
                }
                BDatos otra;   // the file as anyone opening it now finds it
                EXPECT_EQ(AbreComoOtroPrograma(otra, ruta), 1);
                EXPECT_EQ(FilasDe(otra, "SELECT NORDEN, DESCPLANO FROM D_PLANOS ORDER BY NORDEN"),
                          (QStringList{"1|UNO", "2|DOS", "3|TRES"}));
                otra.Cerrar();
                if (arreglable) {
                    if (c.pregunta) guion.MsgBox("¿Quitar el plano seleccionado", ui::vbYes);
                    c.guarda(v);
                    EXPECT_TRUE(v.fraFondoNueva->isHidden());
                } else if (!c.pregunta) {
                    guion.MsgBox("¿Cerrar la ventana sin guardar?", ui::vbYes);   // the panel not saved
                }
                v.reject();
                return 0;
            });
            f->mnuPlanos->trigger();
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
            EXPECT_EQ(guion.PasosPendientes(), 0);
            delete frmMain::Instancia();
            EXPECT_EQ(Guardados(), arreglable ? c.guardados : antes);
            bd.Cerrar();
        }
    }
}

// A plan deleted, the rest renumbered, on a disk that fills up part way through the change (a
// little room left, more each time): the file holds the plans as they were or the whole change,
// never part of it.
TEST_F(Planos, UnPlanoEliminadoEnUnDiscoQueSeLlenaNoQuedaAMedias)
{
    const QStringList antes = {"1:UNO:uno.png", "2:DOS:dos.png", "3:TRES:tres.png"},
                      despues = {"1:DOS:dos.png", "2:TRES:tres.png"};
    for (int dejar = 0; dejar <= 32768; dejar += 4096) {
        SCOPED_TRACE(dejar);
        std::optional<DiscoPequenio> disco;
        if (!TresPlanosEnMundoNuevo(&disco, "disco casi lleno")) {
            ASSERT_TRUE(disco && !disco->Montado());
            return;
        }
        frmMain* f = Abre(10);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->BDDatos.Ruta(), ruta);
        guion.AceptaMensajes();   // the disk's message, where the change did not fit
        const qsizetype mostrados = guion.Mostrados().size();
        guion.Ventana("frmPlanos", [&](QDialog& d) {
            auto& v = static_cast<frmPlanos&>(d);
            v.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
            QTest::mouseClick(v.lblFondo[1], Qt::LeftButton);
            // the engine's log file emptied first: the change then needs new room on the disk
            f->BDDatos.conexion()->ejecuta(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            disco->Llena(dejar);
            guion.MsgBox("¿Quitar el plano seleccionado", ui::vbYes);
            QWidget* b = v.Toolbar1->widgetForAction(v.Toolbar1->findChild<QAction*>("tlb_Eliminar"));
            EXPECT_NE(b, nullptr);
            if (b) QTest::mouseClick(b, Qt::LeftButton);
            v.reject();
            return 0;
        });
        f->mnuPlanos->trigger();
        EXPECT_EQ(guion.PasosPendientes(), 0);
        delete frmMain::Instancia();
        QFile::remove(QFileInfo(ruta).absolutePath() + "/relleno");
        const QStringList guardados = Guardados();
        EXPECT_TRUE(guardados == antes || guardados == despues) << guardados.join(" ; ").toStdString();
        if (guardados == antes) {   // and the user was told
            EXPECT_EQ(guion.Mostrados().size(), mostrados + 2);
            EXPECT_TRUE(guion.Mostrados().back().texto.contains("No hay espacio suficiente en el disco"))
                << guion.Mostrados().back().texto.toStdString();
        }
        bd.Cerrar();
    }
}

// The plan panel after its "Aceptar" is refused by the file (another program's write, a full
// disk, the file replaced by a copy): leaving it ("Salir", the close box, "Nuevo", "Editar" on
// another plan) asks whether to leave without saving. "No" keeps the window and the panel with what
// was typed; "Sí" closes the window, or opens the panel on the other plan, and the plans stored
// stay as they were.
TEST_F(Planos, ElPlanoQueNoSeGuardaSeDejaTrasPreguntar)
{
    auto pulsa = [](frmPlanos& v, const QString& clave) {
        QWidget* b = v.Toolbar1->widgetForAction(v.Toolbar1->findChild<QAction*>("tlb_" + clave));
        ASSERT_NE(b, nullptr) << clave.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    };
    const std::pair<const char*, std::function<void(frmPlanos&)>> fichas[] = {
        {"editar",
         [&](frmPlanos& v) {
             QTest::mouseClick(v.lblFondo[1], Qt::LeftButton);
             pulsa(v, "Editar");
         }},
        {"nuevo",
         [&](frmPlanos& v) {
             pulsa(v, "Nuevo");
             guion.Espera("Abrir", "Abrir Imagen de Plano", carpeta + "cuatro.png");
             QTest::mouseClick(v.cmdFichero, Qt::LeftButton);
         }},
    };
    struct Salida {
        const char* nombre;
        std::function<void(frmPlanos&)> sale;
        const char* panel;   // the description the panel shows after "Sí"; none: the window closes
    };
    const Salida salidas[] = {
        {"Salir", [&](frmPlanos& v) { pulsa(v, "Salir"); }, nullptr},
        {"cuadro de cierre", [](frmPlanos& v) { v.close(); }, nullptr},
        {"Nuevo", [&](frmPlanos& v) { pulsa(v, "Nuevo"); }, "Sin nombre"},
        {"Editar otro",
         [&](frmPlanos& v) {
             QTest::mouseClick(v.lblFondo[2], Qt::LeftButton);
             pulsa(v, "Editar");
         },
         "DOS"},
    };
    const QStringList antes = {"1:UNO:uno.png", "2:DOS:dos.png", "3:TRES:tres.png"};
    for (const FalloEscritura& fallo : kFallosEscritura) {
        bool sinDisco = false;
        for (const auto& [ficha, abre] : fichas) {
            for (const Salida& salida : salidas) {
                SCOPED_TRACE(std::string(fallo.nombre) + ", " + ficha + ", " + salida.nombre);
                std::optional<DiscoPequenio> disco;
                if (!TresPlanosEnMundoNuevo(fallo.enDisco ? &disco : nullptr, fallo.nombre)) {
                    ASSERT_TRUE(disco && !disco->Montado());
                    sinDisco = true;
                    break;
                }
                frmMain* f = Abre(10);
                ASSERT_NE(f, nullptr);
                ASSERT_EQ(f->BDDatos.Ruta(), ruta);
                guion.Ventana("frmPlanos", [&](QDialog& d) {
                    auto& v = static_cast<frmPlanos&>(d);
                    v.show();
                    EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
                    abre(v);
                    QTest::mouseClick(v.txtDescPlano, Qt::LeftButton);
                    QTest::keyClick(v.txtDescPlano, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(v.txtDescPlano, "PLANO TECLEADO");
                    const FalloProvocado provocado(fallo, ruta, f->BDDatos, disco ? &*disco : nullptr);
                    guion.MsgBox(QString::fromUtf8(fallo.causa), fallo.reintento ? ui::vbCancel : ui::vbOK);
                    QTest::mouseClick(v.cmdAceptarNew, Qt::LeftButton);
                    EXPECT_EQ(guion.PasosPendientes(), 0);
                    auto pregunta = [&](const Salida& s, int respuesta) {
                        guion.MsgBox(QString("No se ha guardado el plano.\r\r") +
                                         (s.panel ? "¿Dejarlo sin guardar?" : "¿Cerrar la ventana sin guardar?"),
                                     respuesta);
                    };
                    for (const Salida& otra : salidas) {
                        SCOPED_TRACE(std::string("No a ") + otra.nombre);
                        pregunta(otra, ui::vbNo);
                        otra.sale(v);
                        EXPECT_EQ(guion.PasosPendientes(), 0);
                        EXPECT_TRUE(v.isVisible());
                        EXPECT_FALSE(v.fraFondoNueva->isHidden());
                        EXPECT_EQ(v.txtDescPlano->text(), "PLANO TECLEADO");
                    }
                    pregunta(salida, ui::vbYes);
                    salida.sale(v);
                    EXPECT_EQ(guion.PasosPendientes(), 0);
                    EXPECT_EQ(v.isVisible(), salida.panel != nullptr);
                    if (!salida.panel) return 0;
                    EXPECT_FALSE(v.fraFondoNueva->isHidden());
                    EXPECT_EQ(v.txtDescPlano->text(), salida.panel);
                    pulsa(v, "Salir");   // the panel's plan not refused: the window closes at once
                    EXPECT_FALSE(v.isVisible());
                    return 0;
                });
                f->mnuPlanos->trigger();
                EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
                delete frmMain::Instancia();
                EXPECT_EQ(Guardados(), antes);
                bd.Cerrar();
            }
            if (sinDisco) break;
        }
    }
}

}  // namespace
