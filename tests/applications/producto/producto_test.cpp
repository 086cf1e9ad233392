// The product dialog on plant-protection products, driven on the vegetables and olive examples:
// the register lists and what a trade name or a substance brings, the value and unit lists, the
// information panel of a highlighted product, the required data and what is saved into the line.
#include "PruebaProducto.h"

#include "ControlesMuertos.h"
#include "Legibilidad.h"
#include "core/Recordset.h"
#include "core/mdlFunciones.h"

using namespace mdlVariables;

namespace {

const QString kAvisoNombre = "No se puede modificar este dato si hay seleccionado un producto comercial\n ";
const QString kFaltaMateria = "Es necesario indicar el Producto comercial o Materia Activa";
const QString kFaltaObjeto =
    "No ha indicado una Plaga, enfermedad, mala hierba u objeto... PRINCIPAL. ¿desea introducir el dato ahora?";

class Producto : public PruebaProducto {};

// A new insecticide: its type from the type table, a trade name of the register bringing its
// substance, richness and company, the richness locked while a trade name is chosen, and a
// substance chosen afterwards emptying them again.
TEST_F(Producto, NombreComercialRellenaYMateriaActivaLimpia)
{
    ASSERT_NE(AbreCultivo(), nullptr);
    ui::GuionUI guion;
    guion.MsgBox(kAvisoNombre);
    clProducto linea = Linea("TRATFP1");
    const int r = Dialogo(guion, linea, [&](frmNewAProd& d) {
        EXPECT_EQ(d.windowTitle(), "Entrada de Productos");
        EXPECT_TRUE(Visible(d.fraProducto));
        EXPECT_FALSE(Visible(d.fraAbono));
        EXPECT_EQ(d.lblTipoP->text(), " INSECTICIDA - ACARICIDA");
        EXPECT_EQ(d.lblCabObjeto2->text(), "Plaga, enfermedad, mala hierba u objeto... OTRO");
        EXPECT_TRUE(ControlesMuertos(&d).isEmpty()) << ControlesMuertos(&d).join("; ").toStdString();
        EXPECT_TRUE(EtiquetasCortadas(&d).isEmpty()) << EtiquetasCortadas(&d).join("; ").toStdString();
        EXPECT_TRUE(EtiquetasSolapadas(&d).isEmpty()) << EtiquetasSolapadas(&d).join("; ").toStdString();

        ClicEn(d.txtDatoP[3]);
        ASSERT_TRUE(ListaAbierta(d));
        const QStringList nombres = Lista(d);
        EXPECT_TRUE(nombres.contains("Abamec Plus EC"));
        EXPECT_FALSE(nombres.contains("Azufre Plus WG"));   // a fungicide
        EXPECT_FALSE(nombres.contains("(Sin dato - Borrar dato)"));
        QStringList ordenados = nombres;
        std::sort(ordenados.begin(), ordenados.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        EXPECT_EQ(nombres, ordenados);
        // the list covers the box
        EXPECT_EQ(d.lstOpc->geometry().topLeft(), d.txtDatoP[3]->geometry().topLeft() + d.fraProducto->pos());
        EXPECT_EQ(d.lstOpc->width(), d.txtDatoP[3]->width());

        EligeLinea(d, "Abamec Plus EC");
        EXPECT_FALSE(ListaAbierta(d));
        EXPECT_FALSE(Visible(d.pctRestricc));
        EXPECT_EQ(Caja(d, 3), " Abamec Plus EC");
        EXPECT_EQ(Caja(d, 4), " ABAMECTINA");
        EXPECT_EQ(Caja(d, 5), " 1,8");
        EXPECT_EQ(Caja(d, 6), " Agroquímica del Sur, S.A.");

        ClicEn(d.txtDatoP[5]);   // richness with a trade name: message, no list
        EXPECT_FALSE(ListaAbierta(d));

        Elige(d, 4, "ACETAMIPRID");
        EXPECT_EQ(Caja(d, 4), " ACETAMIPRID");
        EXPECT_EQ(Caja(d, 3), "");
        EXPECT_EQ(Caja(d, 5), "");
        EXPECT_EQ(Caja(d, 6), "");

        ClicEn(d.txtDatoP[5]);   // now the substance's richnesses
        ASSERT_TRUE(ListaAbierta(d));
        EXPECT_EQ(Lista(d), QStringList{"20"});
        EligeLinea(d, "20");
        EXPECT_EQ(Caja(d, 5), " 20");
        d.cmdSalir[0]->click();
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(linea.DatoP(4), "");   // "Salir sin guardar" leaves the line as it was
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
}

// A richness needs a substance of three letters at least: the keyed text MAINMSG08 and no list.
TEST_F(Producto, RiquezaSinMateriaActivaMuestraElAviso)
{
    ASSERT_NE(AbreCultivo(), nullptr);
    const QString aviso = mdlStdModulo::LeeLiteral("MAINMSG08");
    ASSERT_FALSE(aviso.isEmpty());
    ui::GuionUI guion;
    guion.MsgBox(aviso).MsgBox(aviso);
    clProducto linea = Linea("TRATFP1");
    linea.DatoP(4, "AB");
    Dialogo(guion, linea, [&](frmNewAProd& d) {
        EXPECT_EQ(Caja(d, 4), " AB");
        ClicEn(d.txtDatoP[5]);
        EXPECT_FALSE(ListaAbierta(d));
        d.txtDatoP[4]->clear();
        ClicEn(d.txtDatoP[5]);
        EXPECT_FALSE(ListaAbierta(d));
        EXPECT_EQ(Caja(d, 5), " ");   // shown after one blank, unchanged
        d.cmdSalir[0]->click();
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
}

// The value lists of the operation lists: the first target of an insecticide, the target
// asked first when the second is clicked, clearing with "(Sin dato - Borrar dato)", the unit
// list without it, and for a herbicide the time of application under its own heading.
TEST_F(Producto, ListasDeValoresYUnidades)
{
    ASSERT_NE(AbreCultivo(), nullptr);
    ui::GuionUI guion;
    clProducto linea = Linea("TRATFP1");
    Dialogo(guion, linea, [&](frmNewAProd& d) {
        ClicEn(d.txtDatoP[10]);   // box 9 is empty: its list opens
        ASSERT_TRUE(ListaAbierta(d));
        EXPECT_EQ(d.lstOpc->y(), d.txtDatoP[9]->y() + d.fraProducto->y());
        const QStringList plagas = Lista(d);
        ASSERT_GE(plagas.size(), 3);
        EXPECT_EQ(plagas.mid(0, 2), (QStringList{"(Añadir dato a lista)", "(Sin dato - Borrar dato)"}));
        EXPECT_TRUE(plagas.contains("Mosca blanca (Bemisia tabaci)"));
        EligeLinea(d, "Mosca blanca (Bemisia tabaci)");
        EXPECT_EQ(Caja(d, 9), " Mosca blanca (Bemisia tabaci)");
        EXPECT_EQ(Caja(d, 10), " ");

        d.txtDatoP[10]->setText(" Trips");
        ClicEn(d.txtDatoP[10]);   // now box 10 has its own list
        ASSERT_TRUE(ListaAbierta(d));
        EXPECT_EQ(d.lstOpc->y(), d.txtDatoP[10]->y() + d.fraProducto->y());
        EligeLinea(d, "(Sin dato - Borrar dato)");
        EXPECT_EQ(Caja(d, 10), " ");

        ClicEn(d.txtDatoP[8]);
        ASSERT_TRUE(ListaAbierta(d));
        EXPECT_EQ(Lista(d), (QStringList{"%", "cc-g/L", "Kg-l/Ha"}));
        EligeLinea(d, "Kg-l/Ha");
        EXPECT_EQ(Caja(d, 8), " Kg-l/Ha");

        // Esc closes the list and changes nothing
        ClicEn(d.txtDatoP[8]);
        ASSERT_TRUE(ListaAbierta(d));
        d.lstOpc->setCurrentRow(0);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(d.lstOpc, &esc);
        EXPECT_FALSE(ListaAbierta(d));
        EXPECT_EQ(Caja(d, 8), " Kg-l/Ha");

        // a click on the section's background closes it too
        ClicEn(d.txtDatoP[8]);
        ASSERT_TRUE(ListaAbierta(d));
        ClicEn(d.fraProducto);
        EXPECT_FALSE(ListaAbierta(d));
        d.cmdSalir[0]->click();
    });

    clProducto herbicida = Linea("TRATFP4");
    Dialogo(guion, herbicida, [&](frmNewAProd& d) {
        EXPECT_EQ(d.lblCabObjeto2->text(), "Momento aplicación");
        ClicEn(d.txtDatoP[10]);   // a herbicide's box 10 opens its own list even with box 9 empty
        ASSERT_TRUE(ListaAbierta(d));
        EXPECT_EQ(d.lstOpc->y(), d.txtDatoP[10]->y() + d.fraProducto->y());
        Recordset rs = principal->BDDatos.AbreStatic(
            "SELECT DISTINCT DESCDATO FROM Z_DATOS_OPC WHERE TIPOOPC = 'TRATFP4' AND CODDATO = 10");
        QStringList momentos{"(Añadir dato a lista)", "(Sin dato - Borrar dato)"};
        for (; !rs.Eof(); rs.MoveNext()) momentos << rs["DESCDATO"].toString();
        ASSERT_GT(momentos.size(), 2);
        QStringList lista = Lista(d);
        lista.sort(Qt::CaseInsensitive);
        momentos.sort(Qt::CaseInsensitive);
        EXPECT_EQ(lista, momentos);
        d.cmdSalir[0]->click();
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
}

// Entry types 9 and 59 of the product rows: type 9 lists the insecticides' values of that datum
// and always offers to add one; type 59 lists the first target of the line's type (the time of
// application for a herbicide).
TEST_F(Producto, ListasDeTipos9Y59)
{
    ASSERT_NE(AbreCultivo(), nullptr);
    gBDComun().Ejecutar("UPDATE X_APLIC SET TIPOENTRADA = 9 WHERE CODDATO = 'P11'");
    gBDComun().Ejecutar("UPDATE X_APLIC SET TIPOENTRADA = 59 WHERE CODDATO = 'P13'");
    principal->BDDatos.Ejecutar("UPDATE X_OPC SET LISTAABIERTA = 0 WHERE TIPOMUESTREO IN ('TRATFP2', 'TRATFP4')");
    auto valores = [&](const QString& tipo, int dato) {
        QStringList r;
        Recordset rs = principal->BDDatos.AbreStatic("SELECT DISTINCT DESCDATO FROM Z_DATOS_OPC WHERE TIPOOPC = '" +
                                                     tipo + "' AND CODDATO = " + QString::number(dato));
        for (; !rs.Eof(); rs.MoveNext()) r << rs["DESCDATO"].toString();
        return r;
    };
    struct Caso {
        QString tipo;
        int caja;
        QString tipoLista;
        int datoLista;
    };
    const Caso casos[] = {
        {"TRATFP2", 11, "TRATFP1", 11},
        {"TRATFP2", 13, "TRATFP2", 9},
        {"TRATFP4", 13, "TRATFP4", 10},
    };
    ui::GuionUI guion;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 caja %2").arg(c.tipo).arg(c.caja).toStdString());
        const QStringList esperados = valores(c.tipoLista, c.datoLista);
        ASSERT_FALSE(esperados.isEmpty());
        clProducto linea = Linea(c.tipo);
        linea.DatoP(9, "algo");   // box 10 redirect aside
        Dialogo(guion, linea, [&](frmNewAProd& d) {
            ClicEn(d.txtDatoP[size_t(c.caja)]);
            ASSERT_TRUE(ListaAbierta(d));
            QStringList lista = Lista(d);
            EXPECT_EQ(lista.contains("(Añadir dato a lista)"), c.caja == 11);
            EXPECT_TRUE(lista.removeAll("(Sin dato - Borrar dato)") == 1);
            lista.removeAll("(Añadir dato a lista)");
            QStringList e = esperados;
            e.sort(Qt::CaseInsensitive);
            lista.sort(Qt::CaseInsensitive);
            EXPECT_EQ(lista, e);
            d.cmdSalir[0]->click();
        });
    }
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
}

// The information panel of a highlighted product or substance: safety interval, authorised
// uses and the integrated-production text with its warning icons, for each kind of answer.
TEST_F(Producto, PanelDeInformacion)
{
    struct Caso {
        const char* nombre;
        ParcelaEjemplo parcela;
        QString tipo;
        int caja;
        QString linea;
        QString ps, restriccion;
        bool bomba1, bomba2, bomba3;
        QStringList sql;   // changes to the example first
    };
    const QString kSuelo = "Sólo en suelo desnudo antes de la plantación";
    const Caso casos[] = {
        {"SI con plagas", kTomate, "TRATFP1", 3, "Abamec Plus EC", " P.S. = 3 días",
         "    Autorizado \nAraña roja, minadores, Tuta absoluta", false, false, false, {}},
        {"SI con restricción y plagas", kTomate, "TRATFP4", 4, "GLIFOSATO", "",
         "    Autorizado con Restricciones: " + kSuelo + "\nMalas hierbas anuales y vivaces", false, false, true, {}},
        {"usos limitados", kTomate, "TRATFP1", 4, "ABAMECTINA", "", "    Autorizado \nAraña roja, minadores, Tuta absoluta",
         true, false, false,
         {"UPDATE PRODUCTOS_PI SET NO_AUTORIZADO_EN = 'Todos excepto semillero' WHERE MATERIA_ACTIVA = 'ABAMECTINA'"}},
        {"hortícolas sin plagas: las de la especie", kTomate, "TRATFP1", 4, "ACETAMIPRID", "",
         "    Autorizado \nMosca blanca, pulgones", false, false, false,
         {"UPDATE PRODUCTOS_PI SET PLAGAS = Null WHERE MATERIA_ACTIVA = 'ACETAMIPRID'"}},
        {"hortícolas sin plagas ni en la especie", kTomate, "TRATFP1", 4, "FLONICAMID", "",
         "    Autorizado \nNO en Tomate", false, false, false,
         {"UPDATE PRODUCTOS_PI SET PLAGAS = Null WHERE MATERIA_ACTIVA = 'FLONICAMID'"}},
        {"NO", kOlivar, "TRATFP1", 3, "Dimeto Neo EC", " P.S. = 28 días", "   No Autorizado. ", false, true, false, {}},
        {"??", kOlivar, "TRATFP1", 4, "SPINOSAD", "", "   ?? Autorizado. Solo en olivar joven", false, false, false,
         {"UPDATE PRODUCTOS_PI SET PROPUESTOS_PI = Null, RESTRICCION_PI = 'Solo en olivar joven' "
          "WHERE MATERIA_ACTIVA = 'SPINOSAD'"}},
        {"plazo no numérico", kOlivar, "TRATFP4", 3, "Glifos Pro SL", " P.S. = No procede",
         "    Autorizado \nMalas hierbas anuales y vivaces", false, false, false, {}},
        {"otro producto", kOlivar, "TRATFP3", 4, "ACEITE VEGETAL (COADYUVANTE)", "", "", false, false, false,
         {"UPDATE PRODUCTOS_PI SET RESTRICCION_PI = 'Dosis máxima' WHERE CODDATO = '9'"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Reinicia();
        ASSERT_NE(AbreCultivo(c.parcela), nullptr);
        for (const QString& s : c.sql) principal->BDDatos.Ejecutar(s);
        if (c.parcela.cultivo == 10) {
            ASSERT_EQ(principal->txtDParc[size_t(gNumDatoEspecie)]->text().trimmed(), "Tomate");
        }
        ui::GuionUI guion;
        clProducto linea = Linea(c.tipo);
        Dialogo(guion, linea, [&](frmNewAProd& d) {
            ClicEn(d.txtDatoP[size_t(c.caja)]);
            ASSERT_TRUE(ListaAbierta(d));
            EXPECT_FALSE(Visible(d.pctRestricc));
            Resalta(d, c.linea);
            ASSERT_TRUE(Visible(d.pctRestricc));
            EXPECT_TRUE(Visible(d.lblVerRegistro));
            EXPECT_EQ(d.lblPS->text(), c.ps);
            EXPECT_EQ(d.lblRestricc->text(), c.restriccion);
            EXPECT_EQ(Visible(d.imgBomb[1]), c.bomba1);
            EXPECT_EQ(Visible(d.imgBomb[2]), c.bomba2);
            EXPECT_EQ(Visible(d.imgBomb[3]), c.bomba3);
            EXPECT_EQ(Visible(d.lblVerTProduc), c.parcela.cultivo == 2);
            // in its own place between the heading and the section: it covers neither
            EXPECT_GT(d.pctRestricc->y(), d.lblTipoP->geometry().bottom());
            EXPECT_LT(d.pctRestricc->geometry().bottom(), d.fraProducto->y());
            EligeLinea(d, c.linea);
            EXPECT_FALSE(Visible(d.pctRestricc));
            EXPECT_FALSE(Visible(d.lblVerRegistro));
            d.cmdSalir[0]->click();
        });
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
    }
}

// A box clicked with a value opens its list on that value, and that counts as a highlight.
TEST_F(Producto, LaListaSeAbreEnElValorDeLaCaja)
{
    ASSERT_NE(AbreCultivo(), nullptr);
    ui::GuionUI guion;
    clProducto linea = Linea("TRATFP1");
    linea.DatoP(3, "abamec plus ec");   // letter case aside
    Dialogo(guion, linea, [&](frmNewAProd& d) {
        ClicEn(d.txtDatoP[3]);
        ASSERT_TRUE(ListaAbierta(d));
        ASSERT_NE(d.lstOpc->currentItem(), nullptr);
        EXPECT_EQ(d.lstOpc->currentItem()->text(), "Abamec Plus EC");
        EXPECT_TRUE(Visible(d.pctRestricc));
        EXPECT_EQ(d.lblPS->text(), " P.S. = 3 días");
        d.cmdSalir[0]->click();
    });
}

// Names with a single quote reach every query quoted: the register list, the fill from the
// register, the panel and the type of an "other" product.
TEST_F(Producto, NombresConComilla)
{
    ASSERT_NE(AbreCultivo(), nullptr);
    BDatos& b = principal->BDDatos;
    b.Ejecutar("INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL, RIQUEZA, EMPRESA, NoREGISTRO, "
               "PLAZOSEG) VALUES ('9', 'ACEITE D''ORO', 'L''Oro SC', '5', 'Casa D''Aceite', 'ES-9', '7')");
    b.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA, NO_AUTORIZADO_EN, RESTRICCION_PI, PROPUESTOS_PI, "
               "PLAGAS) VALUES ('9', 'ACEITE D''ORO', 'Autorizado en Hortícolas', '', 'SI', 'Mosca d''agua')");
    ui::GuionUI guion;
    clProducto linea = Linea("TRATFP3");
    const int r = Dialogo(guion, linea, [&](frmNewAProd& d) {
        ClicEn(d.txtDatoP[3]);
        ASSERT_TRUE(ListaAbierta(d));
        Resalta(d, "L'Oro SC");
        EXPECT_EQ(d.lblPS->text(), " P.S. = 7 días");
        EligeLinea(d, "L'Oro SC");
        EXPECT_EQ(Caja(d, 4), " ACEITE D'ORO");
        EXPECT_EQ(Caja(d, 6), " Casa D'Aceite");
        EXPECT_EQ(Caja(d, 2), " OTROS PRODUCTOS (coadyuvantes, feromonas, atrayentes)");
        ClicEn(d.txtDatoP[9]);
        EligeLinea(d, "(Sin dato - Borrar dato)");
        guion.MsgBox(kFaltaObjeto, ui::vbNo);
        d.cmdSalir[1]->click();
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(linea.DatoP(3), "L'Oro SC");
    EXPECT_EQ(linea.DatoP(2), "OTROS PRODUCTOS (coadyuvantes, feromonas, atrayentes)");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
}

// The type of an "other" product: from the last integrated-production row of its substance
// whose code is above "2" and not "5"; none gives an empty type. A loaded type is kept.
TEST_F(Producto, TipoDeOtroProducto)
{
    ASSERT_NE(AbreCultivo(), nullptr);
    BDatos& b = principal->BDDatos;
    const QString kFeromona = "FEROMONA (Z,E)-9,11-TETRADECADIENIL ACETATO";
    b.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA, PROPUESTOS_PI) VALUES ('4', 'DOBLE', 'SI')");
    b.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA, PROPUESTOS_PI) VALUES ('6', 'DOBLE', 'SI')");
    b.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA, PROPUESTOS_PI) VALUES ('5', 'SOLO5', 'SI')");
    frmNewAProd dlg;
    dlg.BD = &b;
    EXPECT_EQ(dlg.LeeTipoProdOtros(kFeromona), "OTROS PRODUCTOS (coadyuvantes, feromonas, atrayentes)");
    EXPECT_EQ(dlg.LeeTipoProdOtros("DOBLE"), "MOLUSQUICIDA - RODENTICIDA");
    EXPECT_EQ(dlg.LeeTipoProdOtros("SOLO5"), "");
    EXPECT_EQ(dlg.LeeTipoProdOtros("NINGUNA"), "");
    EXPECT_EQ(dlg.LeeTipoProdOtros("D'ARTAGNAN"), "");

    struct Caso {
        QString tipoGuardado, materia, tipoMostrado, tipoFinal;
    };
    const Caso casos[] = {
        {"Mi tipo", kFeromona, " Mi tipo", "OTROS PRODUCTOS (coadyuvantes, feromonas, atrayentes)"},
        {"", "DOBLE", " MOLUSQUICIDA - RODENTICIDA", "MOLUSQUICIDA - RODENTICIDA"},
        {"", "", " OTROS PRODUCTOS (coadyuvantes, feromonas, atrayentes)", ""},
        {"", "NINGUNA", " ", ""},
    };
    ui::GuionUI guion;
    guion.AceptaMensajes(ui::vbNo);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.materia.toStdString());
        clProducto linea = Linea("TRATFP3");
        linea.DatoP(2, c.tipoGuardado);
        linea.DatoP(4, c.materia);
        linea.DatoP(9, "Objeto");
        const int r = Dialogo(
            guion, linea,
            [&](frmNewAProd& d) {
                EXPECT_EQ(Caja(d, 2), c.tipoMostrado);
                EXPECT_EQ(d.lblTipoP->text(), c.tipoMostrado);
                d.cmdSalir[1]->click();
            },
            2);
        EXPECT_EQ(r, c.materia.isEmpty() ? 0 : 1);
        if (r == 1) EXPECT_EQ(linea.DatoP(2), c.tipoFinal);
        else EXPECT_EQ(linea.DatoP(2), c.tipoGuardado);
    }
}

// The required data: a substance, and the main target unless the user declines to enter it.
// A refused save keeps the window open; the close box asks first and asks again after a refusal.
TEST_F(Producto, DatosNecesarios)
{
    ASSERT_NE(AbreCultivo(), nullptr);
    struct Caso {
        const char* nombre;
        QString materia, objeto;
        bool cierre;                     // the close box instead of "Guardar y salir"
        QList<ui::Paso> pasos;           // prompts, in order
        int resultado;
    };
    auto msg = [](const QString& t, int r) { return ui::Paso{"MsgBox", t, QString::number(r)}; };
    const QString kGuardar = "¿Guardar cambios en producto?";
    const Caso casos[] = {
        {"sin materia activa", "", "Pulgones", false, {msg(kFaltaMateria, ui::vbOK)}, -1},
        {"sin objeto, lo introduce", "ACETAMIPRID", "", false, {msg(kFaltaObjeto, ui::vbYes)}, -1},
        {"sin objeto, no lo introduce", "ACETAMIPRID", "", false, {msg(kFaltaObjeto, ui::vbNo)}, 1},
        {"completo", "ACETAMIPRID", "Pulgones", false, {}, 1},
        {"cierre: no", "ACETAMIPRID", "Pulgones", true, {msg(kGuardar, ui::vbNo)}, 0},
        {"cierre: sí", "ACETAMIPRID", "Pulgones", true, {msg(kGuardar, ui::vbYes)}, 1},
        {"cierre: sí sin materia", "", "Pulgones", true,
         {msg(kGuardar, ui::vbYes), msg(kFaltaMateria, ui::vbOK)}, -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ui::GuionUI guion;
        for (const ui::Paso& p : c.pasos) guion.Espera(p.tipo, p.contiene, p.respuesta);
        clProducto linea = Linea("TRATFP1");
        linea.DatoP(4, "ABAMECTINA");
        linea.DatoP(9, "Araña roja");
        const int r = Dialogo(guion, linea, [&](frmNewAProd& d) {
            d.txtDatoP[4]->setText(" " + c.materia);
            d.txtDatoP[9]->setText(" " + c.objeto);
            if (c.cierre) d.close();
            else d.cmdSalir[1]->click();
            EXPECT_EQ(guion.PasosPendientes(), 0);
            if (c.resultado == -1) {
                // still open: the close box asks again; "No" leaves without saving
                guion.MsgBox(kGuardar, ui::vbNo);
                d.close();
            }
        });
        EXPECT_EQ(r, c.resultado == 1 ? 1 : 0);
        EXPECT_EQ(linea.DatoP(4), c.resultado == 1 ? c.materia : "ABAMECTINA");
        EXPECT_EQ(linea.DatoP(9), c.resultado == 1 ? c.objeto : "Araña roja");
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
    }
}

// What is saved: every box trimmed into its datum, the type text from the record type, datum 1
// untouched; the dose takes only a number; an edited line shows its values after a blank.
TEST_F(Producto, GuardaLaLinea)
{
    ASSERT_NE(AbreCultivo(kOlivar), nullptr);
    ui::GuionUI guion;
    clProducto linea = Linea("TRATFP4");
    linea.DatoP(1, "7");
    linea.DatoP(12, "Ya escrito");
    const int r = Dialogo(
        guion, linea,
        [&](frmNewAProd& d) {
            EXPECT_EQ(Caja(d, 12), " Ya escrito");
            EXPECT_EQ(d.lblTipoP->text(), " HERBICIDA");
            Elige(d, 3, "Glifos Pro SL");
            ClicEn(d.txtDatoP[7]);
            d.txtDatoP[7]->clear();
            Teclea(d.txtDatoP[7], "1a.5x");
            EXPECT_EQ(Caja(d, 7), "1,5");
            Teclea(d.txtDatoP[7], "12345");   // at most 6 characters
            EXPECT_EQ(Caja(d, 7), "1,5123");
            Elige(d, 8, "Kg-l/Ha");
            for (int n : {9, 10}) {
                ClicEn(d.txtDatoP[size_t(n)]);
                ASSERT_TRUE(ListaAbierta(d));
                EligeLinea(d, Lista(d).value(2));
            }
            d.txtDatoP[12]->setText("  Sin viento  ");
            // the point typed before more than two digits is asked about; the answer keeps it
            guion.MsgBox("¿Quería escribir 15123? El punto se toma como separador decimal: 1,5123", ui::vbNo);
            d.cmdSalir[1]->click();
        },
        2);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(linea.DatoP(1), "7");
    EXPECT_EQ(linea.DatoP(2), "HERBICIDA");
    EXPECT_EQ(linea.DatoP(3), "Glifos Pro SL");
    EXPECT_EQ(linea.DatoP(4), "GLIFOSATO");
    EXPECT_EQ(linea.DatoP(5), "36");
    EXPECT_EQ(linea.DatoP(6), "Química Agrícola Andaluza, S.A.");
    EXPECT_EQ(linea.DatoP(7), "1,5123");
    EXPECT_EQ(linea.DatoP(8), "Kg-l/Ha");
    EXPECT_FALSE(linea.DatoP(9).isEmpty());
    EXPECT_FALSE(linea.DatoP(10).isEmpty());
    EXPECT_EQ(linea.DatoP(12), "Sin viento");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
}

// The links: " Ver Registro" opens the register's sheet of the highlighted product or its
// search by substance, only with a browser; the alert network's page; ATRIA hides them.
TEST_F(Producto, EnlacesAlRegistroYALaRed)
{
    ASSERT_NE(AbreCultivo(), nullptr);
    const QString codigo = mdlFunciones::LeeDato(gBDComun(), "1MATERIAS_ACTIVAS", "MATERIA_ACTIVA", "ABAMECTINA",
                                                 QString(), QString(), 0, "CODIGO");
    ASSERT_FALSE(codigo.isEmpty());
    ui::GuionUI guion;
    clProducto linea = Linea("TRATFP1");
    Dialogo(guion, linea, [&](frmNewAProd& d) {
        EXPECT_TRUE(Visible(d.lblLinkVESO));
        EXPECT_FALSE(d.lblPI->isHidden());
        ClicEn(d.txtDatoP[3]);
        Resalta(d, "Abamec Plus EC");
        gRutaNavegador.clear();
        ClicEn(d.lblLinkRegistro);
        ClicEn(d.lblLinkVESO);
        EXPECT_TRUE(mdlStdModulo::AbiertosEnPrueba().isEmpty());

        gRutaNavegador = "/usr/bin/navegador";
        ClicEn(d.lblLinkRegistro);
        ClicEn(d.txtDatoP[4]);
        Resalta(d, "ABAMECTINA");
        ClicEn(d.lblLinkRegistro);
        ClicEn(d.lblLinkVESO);
        const QStringList abiertos = mdlStdModulo::AbiertosEnPrueba();
        ASSERT_EQ(abiertos.size(), 3);
        EXPECT_EQ(abiertos[0], frmNewAProd::HostRegistro() + "/agricultura/pags/fitos/registro/productos/pdf/ES-21000.pdf");
        EXPECT_TRUE(abiertos[1].startsWith(frmNewAProd::HostRegistro() + "/es/agricultura/"));
        EXPECT_TRUE(abiertos[1].endsWith("/registro/productos/forexi.asp?e=0&susActiva=" + codigo));
        EXPECT_TRUE(abiertos[2].startsWith("https://"));
        EXPECT_TRUE(abiertos[2].endsWith("sv_sustancias/"));
        d.cmdSalir[0]->click();
    });

    gModoATRIA = "ATRIA";
    Dialogo(guion, linea, [&](frmNewAProd& d) {
        EXPECT_FALSE(Visible(d.lblLinkVESO));
        ClicEn(d.txtDatoP[3]);
        Resalta(d, "Abamec Plus EC");
        EXPECT_TRUE(Visible(d.pctRestricc));
        EXPECT_FALSE(Visible(d.lblPI));
        EXPECT_FALSE(Visible(d.lblRestricc));
        d.cmdSalir[0]->click();
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
}

// "(Añadir dato a lista)" opens the list editor on the operation and datum of the box after
// both passwords, then the list opens again with what was added; a wrong password stops it.
TEST_F(Producto, AnadirDatoALista)
{
    ASSERT_NE(AbreCultivo(), nullptr);
    gClave = "uno";
    gClaveDada = false;
    gClave2 = "dos";
    gClave2Dada = false;
    auto clave = [](const QString& texto) {
        return [texto](QDialog& d) {
            auto* caja = d.findChild<QLineEdit*>("txtCodigo_0");
            auto* aceptar = d.findChild<QPushButton*>("cmdAceptar");
            EXPECT_TRUE(caja && aceptar);
            if (!caja || !aceptar) return 0;
            caja->setText(texto);
            aceptar->click();
            return 0;
        };
    };
    int editores = 0;
    ui::GuionUI guion;
    guion.AceptaMensajes();
    guion.Ventana("frmOpenList", [&](QDialog&) {
        ++editores;
        principal->BDDatos.Ejecutar(
            "INSERT INTO Z_DATOS_OPC (TIPOOPC, CODDATO, DESCDATO) VALUES ('TRATFP1', 9, 'Plaga nueva')");
        return 0;
    });
    clProducto linea = Linea("TRATFP1");
    Dialogo(guion, linea, [&](frmNewAProd& d) {
        guion.Ventana("frmClave", clave("mal"));
        Elige(d, 9, "(Añadir dato a lista)");
        EXPECT_EQ(editores, 0);
        EXPECT_FALSE(gClaveDada);

        int pedidas = 0;
        guion.Ventana("frmClave", [&](QDialog& dlg) { return clave(++pedidas == 1 ? "uno" : "dos")(dlg); });
        Elige(d, 9, "(Añadir dato a lista)");
        EXPECT_EQ(pedidas, 2);
        EXPECT_EQ(editores, 1);
        ASSERT_TRUE(ListaAbierta(d));
        EXPECT_TRUE(Lista(d).contains("Plaga nueva"));
        EligeLinea(d, "Plaga nueva");
        EXPECT_EQ(Caja(d, 9), " Plaga nueva");
        d.cmdSalir[0]->click();
    });
}

// A window handler that edits the line itself and accepts the window counts as a save (the
// application card's tests drive the dialog that way); one that rejects it does not.
TEST_F(Producto, VentanaAceptadaSinBotonesGuarda)
{
    ASSERT_NE(AbreCultivo(), nullptr);
    for (int respuesta : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
        ui::GuionUI guion;
        guion.Ventana("frmNewAProd", [respuesta](QDialog& d) {
            static_cast<frmNewAProd&>(d).pProducto->DatoP(4, "AZUFRE");
            return respuesta;
        });
        clProducto linea = Linea("TRATFP2");
        frmNewAProd dlg;
        dlg.BD = &principal->BDDatos;
        EXPECT_EQ(dlg.Mostrar(linea, 1), respuesta == QDialog::Accepted ? 1 : 0);
    }
}

}  // namespace
