// The operators management window driven from the main window on the olive crop's example
// (operator 01/23-00334, notebook 01/23-00334-24-0001 of campaign 2024 with three parcels):
// opening it from the parcel sheet and from the notebook datum, operators and campaigns
// created and refused, an operator's new code carried to its parcels and notebooks (or
// refused with nothing changed), the older notebook codes offered for replacement, the
// carry-over of the previous campaign's notebooks and the notebook tools.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "AvisoCasilla.h"
#include "startup/mdlPerfilCultivo.h"
#include "ControlesMuertos.h"
#include "Disposicion.h"
#include "Legibilidad.h"
#include "PruebaVentanaPrincipal.h"
#include "FlechaOrden.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "notebook/frmCuadernExp.h"
#include "notebook/mdlCuaderno.h"
#include "operators/frmNewCE.h"
#include "operators/frmNewOPI.h"
#include "operators/frmNewOPIanio.h"
#include "operators/frmNewOPIanio2.h"
#include "parcels/frmReemplaza.h"
#include "startup/frmClave.h"

using namespace mdlVariables;

namespace {

const QString kOpe = "01/23-00334";
const QString kCuaderno = "01/23-00334-24-0001";
const QString kProv = "23", kTerm = "092", kParcela = "015-00210-01", kIdent = "Olivar del Camino";
constexpr int kAnioOperadores = 2024;

QString QOperadores(const QString& v) { return "'" + QString(v).replace("'", "''") + "'"; }

QStringList Columna(QTreeWidget* l, int c)
{
    QStringList r;
    for (int i = 0; i < l->topLevelItemCount(); ++i) r << l->topLevelItem(i)->text(c);
    return r;
}

class Operadores : public PruebaVentanaPrincipal {
protected:
    // Opens the example on its first parcel; 'prepara' changes the data first.
    void Abre(const std::function<void(BDatos&)>& prepara = {})
    {
        ruta = CopiaEjemplo("Olivo");
        if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        if (prepara) {
            BDatos bd;
            ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
            prepara(bd);
            bd.Cerrar();
        }
        f = PruebaVentanaPrincipal::Abre(2);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(IrA(f, kProv, kTerm, kAnioOperadores, kParcela, kIdent));
        ASSERT_EQ(bdPrueba.AbrirGrupo(ruta), 1);
    }
    void TearDown() override
    {
        bdPrueba.Cerrar();
        PruebaVentanaPrincipal::TearDown();
    }

    // Runs the operators window from the parcel sheet's button; 'pasos' drives it, and the
    // window is left with "Salir" unless the steps closed it.
    void VentanaOperadores(std::function<void(frmNewOPIanio&)> pasos, bool pulsaBoton = true)
    {
        guion.Ventana("frmNewOPIanio", [this, pasos](QDialog& d) {
            auto& w = static_cast<frmNewOPIanio&>(d);
            ++abierta;
            pasos(w);
            if (w.result() != QDialog::Accepted) w.cmdSalir->click();
            return d.result();
        });
        if (pulsaBoton) f->cmdGestOPI->click();
    }

    // The operator dialog filled by 'pasos' and accepted.
    void DialogoOperador(std::function<void(frmNewOPI&)> pasos)
    {
        guion.Ventana("frmNewOPI", [pasos](QDialog& d) {
            auto& o = static_cast<frmNewOPI&>(d);
            pasos(o);
            if (o.result() != QDialog::Accepted) {
                // leaving without saving asks first when the code is whole
                o.txtCod[2]->clear();
                o.cmdCancelar->click();
            }
            return d.result();
        });
    }

    QStringList Filas(const QString& sql) { return FilasDe(bdPrueba, sql); }
    QString Parcela(const QString& codigoPT, const QString& columna)
    {
        const QStringList r = Filas("SELECT " + columna + " FROM D_PARCELAS WHERE CODIGOPT = " + QOperadores(codigoPT) +
                                    " AND ANIO = " + QString::number(kAnioOperadores));
        return r.isEmpty() ? "<sin fila>" : r.first();
    }
    QString DatoCuaderno() const { return "DATO" + QString::number(gNumDatoCuaderno); }
    QString DatoOperador() const { return "DATO" + QString::number(gNumDatoOperador); }

    void SinErrores() { EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString(); }

    QString ruta;
    frmMain* f = nullptr;
    BDatos bdPrueba;
    ui::GuionUI guion;
    int abierta = 0;
};

// ---------------------------------------------------------------- opening

// The sheet's button opens the window on the parcel's operator, campaign and notebook with the
// parcel selected; a double click on a parcel closes it and the main window shows that parcel;
// "Salir" returns nothing and the sheet stays on its parcel.
TEST_F(Operadores, SeAbreEnElOperadorDeLaParcelaYLlevaALaParcelaElegida)
{
    Abre();
    ASSERT_TRUE(f->cmdGestOPI->isEnabled());
    QString otra;
    VentanaOperadores([&](frmNewOPIanio& w) {
        EXPECT_EQ(w.windowTitle(), "Gestión de Operadores de Producción Integrada");
        EXPECT_EQ(w.cmbOPI->currentText(), kOpe + " - Francisco Jiménez Moreno");
        EXPECT_EQ(w.cmbAnios->currentText(), mdlCampania::NombreCampania("2024"));
        EXPECT_EQ(w.lblOPICampania->text(), "1 Cuadernos Explotación de: " + kOpe + "-24");
        EXPECT_EQ(Columna(w.lvwCExplot, 0), QStringList{kCuaderno});
        EXPECT_EQ(w.fraCE->title(), "C. Explotación: " + kCuaderno);
        EXPECT_EQ(w.txtDCE[3]->text(), "Cortijo La Loma");
        EXPECT_EQ(w.txtEcc->text(), "Certificación Agroalimentaria Andaluza");
        EXPECT_FALSE(w.cmdDelOPI->isEnabled());
        EXPECT_FALSE(w.cmdDelCampaniaOPI->isEnabled());
        ASSERT_EQ(w.lvwParcelas->topLevelItemCount(), 3);
        // the parcel shown in the main window is the selected one
        ASSERT_NE(w.lvwParcelas->currentItem(), nullptr);
        EXPECT_EQ(w.lvwParcelas->currentItem()->data(0, Qt::UserRole).toString(),
                  "~2024" + kProv + "-" + kTerm + "-" + kParcela);
        // a click on a header sorts the parcels: ascending by a new column, descending on the next
        ClicEnCabecera(w.lvwParcelas, 1);
        EXPECT_TRUE(ColumnaEnOrden(w.lvwParcelas, 1, Qt::AscendingOrder));
        ClicEnCabecera(w.lvwParcelas, 1);
        EXPECT_TRUE(ColumnaEnOrden(w.lvwParcelas, 1, Qt::DescendingOrder));
        // ascending again, then a click on the notebook fills its parcels again (in their order
        // numbers' order, here descending by name), in the order the header shows
        ClicEnCabecera(w.lvwParcelas, 1);
        QTreeWidgetItem* cuaderno = w.lvwCExplot->topLevelItem(0);
        ClicIzquierdoEn(w.lvwCExplot->viewport(), w.lvwCExplot->visualItemRect(cuaderno).center());
        ASSERT_EQ(w.lvwParcelas->topLevelItemCount(), 3);
        EXPECT_TRUE(ColumnaEnOrden(w.lvwParcelas, 1, Qt::AscendingOrder));
        EXPECT_TRUE(FilasSiguenLaFlecha(w.lvwParcelas));
        // another parcel of the notebook, chosen with a double click
        for (int i = 0; i < w.lvwParcelas->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = w.lvwParcelas->topLevelItem(i);
            if (it->data(0, Qt::UserRole).toString().endsWith("015-00231-01")) {
                w.lvwParcelas->setCurrentItem(it);
                otra = it->text(1);
                emit w.lvwParcelas->itemDoubleClicked(it, 0);
            }
        }
    });
    EXPECT_EQ(abierta, 1);
    ASSERT_FALSE(otra.isEmpty());
    EXPECT_EQ(f->CodParcela, "015-00231-01");
    EXPECT_EQ(f->Anio, kAnioOperadores);

    VentanaOperadores([](frmNewOPIanio&) {});
    EXPECT_EQ(abierta, 2);
    EXPECT_EQ(f->CodParcela, "015-00231-01");
    SinErrores();
}

// "(Añadir dato a lista)" in the list of the notebook datum, with no operator registered for
// the campaign, says that the operators window follows, and it opens; the same entry of the
// operator datum opens it at once.
TEST_F(Operadores, LaListaDelDatoCuadernoUOperadorAbreLaVentana)
{
    Abre([](BDatos& bd) { bd.Ejecutar("DELETE FROM D_OPIs"); });
    struct Caso {
        const char* nombre;
        int dato;
        QString mensaje;
    } casos[] = {
        {"cuaderno", gNumDatoCuaderno,
         "Es necesario registrar previamente un Operador de P.I. para esta campaña. Puede hacerlo en la ventana que "
         "se muestra a continuación"},
        {"operador", gNumDatoOperador, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        abierta = 0;
        f->mnuAbrirBD_Click();
        ASSERT_EQ(f->EstadoBD, 1);
        f->txtDParc_Click(c.dato);
        QListWidgetItem* anadir = nullptr;
        for (int i = 0; i < f->lstPar->count(); ++i)
            if (f->lstPar->item(i)->text().startsWith("(Añadir")) anadir = f->lstPar->item(i);
        ASSERT_NE(anadir, nullptr) << "la lista del dato no ofrece añadir";
        f->lstPar->setCurrentItem(anadir);
        if (!c.mensaje.isEmpty()) EsperaAviso(guion, c.mensaje);
        VentanaOperadores(
            [](frmNewOPIanio& w) {
                // the operator is there, without campaigns
                EXPECT_EQ(w.cmbOPI->currentText().left(11), kOpe);
                EXPECT_EQ(w.cmbAnios->count(), 0);
                EXPECT_TRUE(w.cmdDelOPI->isEnabled());
            },
            false);
        f->lstPar_DblClick();
        EXPECT_EQ(abierta, 1);
        EXPECT_EQ(f->EstadoBD, -1);   // editing is locked before the window opens
    }
    SinErrores();
}

// The window and its two dialogs: every enabled control does something and every caption
// reads whole.
TEST_F(Operadores, LasVentanasSeLeenYSusControlesResponden)
{
    Abre();
    auto revisa = [](QWidget* w) {
        const std::string v = w->objectName().toStdString();
        EXPECT_EQ(ControlesMuertos(w).join("\n").toStdString(), "") << v;
        EXPECT_EQ(EtiquetasCortadas(w).join("\n").toStdString(), "") << v;
        EXPECT_EQ(EtiquetasSolapadas(w).join("\n").toStdString(), "") << v;
        EXPECT_EQ(OpcionesCortadas(w).join("\n").toStdString(), "") << v;
    };
    VentanaOperadores([&](frmNewOPIanio& w) {
        revisa(&w);
        w.cmdNewMultiCE->click();
        revisa(&w);
        w.cmdCancelActCE->click();
        DialogoOperador([&](frmNewOPI& o) { revisa(&o); });
        w.cmdNewOPI[2]->click();
        guion.Ventana("frmNewOPIanio2", [&](QDialog& d) {
            revisa(&d);
            return QDialog::Rejected;
        });
        w.cmdEditCampania->click();
    });
    SinErrores();
}

// ---------------------------------------------------------------- operators and campaigns

// A new operator: its code is made of the province's region and code and the register number,
// it becomes the chosen operator, and a campaign opened for it becomes its chosen campaign;
// opening the same campaign again is refused.
TEST_F(Operadores, OperadorNuevoConSuCampania)
{
    Abre();
    const QString nuevo = "01/23-00012";
    int campania = 0;
    VentanaOperadores([&](frmNewOPIanio& w) {
        DialogoOperador([&](frmNewOPI& o) {
            EXPECT_EQ(o.cmbProvincias->currentText(), f->NomProvincia);
            EXPECT_EQ(o.lblCA->text(), "01");
            EXPECT_EQ(o.txtCod[1]->text(), "23");
            o.txtNombre->setText("Cooperativa O'Donnell");
            o.txtApell[1]->setText("Ruiz");
            o.txtCod[2]->setText("00012");
            o.cmdAceptar->click();
        });
        w.cmdNewOPI[1]->click();
        EXPECT_EQ(w.cmbOPI->currentText(), nuevo + " - Cooperativa O'Donnell Ruiz");
        EXPECT_EQ(w.cmbAnios->count(), 0);
        EXPECT_TRUE(w.cmdDelOPI->isEnabled());

        guion.Ventana("frmNewOPIanio2", [&](QDialog& d) {
            auto& c = static_cast<frmNewOPIanio2&>(d);
            EXPECT_EQ(c.lblCodOPI->text(), nuevo);
            EXPECT_EQ(c.cmbEcc->currentIndex(), -1);   // no earlier campaign to take defaults from
            c.cmbEcc->setCurrentIndex(c.cmbEcc->findText("Certificación Agroalimentaria Andaluza"));
            c.chkEsAPI->setChecked(true);
            campania = c.Campania();
            c.cmdAceptar->click();
            return d.result();
        });
        w.cmdNewCampaniaOPI->click();
        EXPECT_EQ(w.cmbAnios->currentText(), mdlCampania::NombreCampania(QString::number(campania)));
        EXPECT_EQ(w.txtEcc->text(), "Certificación Agroalimentaria Andaluza");
        EXPECT_EQ(w.txtCodAPI->text(), "Si");
        EXPECT_FALSE(w.cmdDelOPI->isEnabled());
        EXPECT_TRUE(w.cmdDelCampaniaOPI->isEnabled());

        // the same campaign again: refused, the defaults come from the last campaign
        guion.Ventana("frmNewOPIanio2", [&](QDialog& d) {
            auto& c = static_cast<frmNewOPIanio2&>(d);
            EXPECT_EQ(c.cmbEcc->currentText(), "Certificación Agroalimentaria Andaluza");
            EXPECT_TRUE(c.chkEsAPI->isChecked());
            guion.MsgBox("La campaña " + mdlCampania::NombreCampania(QString::number(campania)) + " ya está abierta");
            c.cmdAceptar->click();
            EXPECT_NE(d.result(), QDialog::Accepted);
            c.cmdCancelar->click();
            return d.result();
        });
        w.cmdNewCampaniaOPI->click();
    });
    EXPECT_EQ(Filas("SELECT CODIGO, DATO1, DATO2, DATO3 FROM D_AGENDA WHERE TIPODATO = 22 ORDER BY CODIGO"),
              QStringList({nuevo + "|Cooperativa O'Donnell Ruiz|~|~", kOpe + "|Francisco Jiménez Moreno|~|~"}));
    EXPECT_EQ(Filas("SELECT CODOPI, AÑOC, EMPRCERT, CODAPI FROM D_OPIs WHERE CODOPI = " + QOperadores(nuevo)),
              QStringList{nuevo + "|" + QString::number(campania) + "|Certificación Agroalimentaria Andaluza|Si"});
    SinErrores();
}

// What the operator dialog refuses, and that it then writes nothing.
TEST_F(Operadores, ElDialogoDeOperadorRechazaDatosIncompletosOCodigoRepetido)
{
    struct Caso {
        const char* nombre;
        QString numero;
        QString mensaje;
    } casos[] = {
        {"", "00012", "Debe indicar Nombre o Razón social:"},
        {"Otro", "0012", "Debe introducir el código de Operador de 5 dígitos"},
        {"Otro", "00334", "Elemento de agenda repetido"},
    };
    Abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje.toStdString());
        VentanaOperadores([&](frmNewOPIanio& w) {
            DialogoOperador([&](frmNewOPI& o) {
                o.txtNombre->setText(QString::fromUtf8(c.nombre));
                o.txtCod[2]->setText(c.numero);
                EsperaAviso(guion, c.mensaje);
                o.cmdAceptar->click();
            });
            w.cmdNewOPI[1]->click();
        });
        EXPECT_EQ(Filas("SELECT CODIGO FROM D_AGENDA WHERE TIPODATO = 22"), QStringList{kOpe});
    }
    SinErrores();
}

// The operator's register number is taken as the register gives it, letters and signs included,
// typed or pasted; an association's tax code takes digits only: a letter typed is refused with a
// message naming it, a pasted text the keys could not give is put to the user on accepting and
// nothing is written.
TEST_F(Operadores, ElNumeroDeInscripcionTomaLetrasYElCIFSoloCifras)
{
    const QString letraNoEscrita = "El dato «CIF/NIF solicitante» admite sólo números enteros: la letra «a» no se ha escrito.";
    struct Caso {
        bool atria;
        bool tecleado;     // typed key by key into the shown dialog; otherwise pasted
        QString entrada;
        QString mensaje;   // empty: none
        QString numero;    // the register number of the code saved; empty: nothing saved
    } casos[] = {
        {false, true, "0012A", "", "0012A"},
        {false, true, "a-7,B", "", "a-7,B"},
        {false, false, "1a2b3", "", "1a2b3"},
        {false, false, "12,45", "", "12,45"},
        {false, false, "00412", "", "00412"},
        {true, true, "27051a234", letraNoEscrita, "51234"},
        {true, false, "2704a999", "El valor «2704a999» del dato «CIF/NIF solicitante» no se puede guardar tal cual", ""},
        {true, false, "-7049999", "El valor «-7049999» del dato «CIF/NIF solicitante» no se puede guardar tal cual", ""},
        {true, false, "27049999", "", "49999"},
    };
    for (const bool atria : {false, true}) {
        if (atria) {
            ruta = CopiaEjemplo("Dehesa");
            if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
            f = PruebaVentanaPrincipal::Abre(14);
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(bdPrueba.AbrirGrupo(ruta), 1);
        } else {
            Abre();
            if (IsSkipped()) return;
        }
        for (const Caso& c : casos) {
            if (c.atria != atria) continue;
            SCOPED_TRACE(c.entrada.toStdString());
            const QString agenda = "SELECT CODIGO, DATO4 FROM D_AGENDA WHERE TIPODATO = 22 ORDER BY CODIGO";
            const QStringList antes = Filas(agenda);
            bool aceptado = false;
            QString codigo;
            VentanaOperadores([&](frmNewOPIanio& w) {
                DialogoOperador([&](frmNewOPI& o) {
                    o.txtNombre->setText("Operador " + c.entrada);
                    QLineEdit* caja = c.atria ? o.txtCIFNIF : o.txtCod[2];
                    if (c.atria) o.txtLetra->setText("K");
                    if (!c.mensaje.isEmpty()) EsperaAviso(guion, c.mensaje);
                    if (c.tecleado) {
                        o.show();
                        ASSERT_TRUE(QTest::qWaitForWindowExposed(&o));
                        QTest::mouseClick(caja, Qt::LeftButton);
                        caja->selectAll();
                        QTest::keyClicks(caja, c.entrada);
                    } else {
                        caja->selectAll();
                        caja->insert(c.entrada);
                    }
                    o.cmdAceptar->click();
                    aceptado = o.result() == QDialog::Accepted;
                });
                w.cmdNewOPI[1]->click();
                codigo = w.cmbOPI->currentText().left(11);
            });
            EXPECT_EQ(aceptado, !c.numero.isEmpty());
            const QStringList despues = Filas(agenda);
            if (!c.numero.isEmpty()) {
                EXPECT_TRUE(codigo.endsWith("-" + c.numero)) << codigo.toStdString();
                EXPECT_TRUE(despues.join("\n").contains("-" + c.numero + "|")) << despues.join("\n").toStdString();
                EXPECT_EQ(despues.size(), antes.size() + 1);
            } else {
                EXPECT_EQ(despues, antes);
            }
            SinErrores();
            EXPECT_EQ(guion.PasosPendientes(), 0);
        }
        bdPrueba.Cerrar();
        delete frmMain::Instancia();
        f = nullptr;
    }
}

// Leaving the operator dialog with a whole code typed asks first; No keeps it open.
TEST_F(Operadores, SalirDelDialogoDeOperadorConCodigoPregunta)
{
    Abre();
    VentanaOperadores([&](frmNewOPIanio& w) {
        guion.Ventana("frmNewOPI", [&](QDialog& d) {
            auto& o = static_cast<frmNewOPI&>(d);
            o.txtNombre->setText("Otro");
            o.txtCod[2]->setText("00777");
            int cerrado = 0;
            QObject::connect(&d, &QDialog::finished, [&cerrado] { ++cerrado; });
            guion.MsgBox("¿Salir sin guardar?", ui::vbNo);
            o.cmdCancelar->click();
            EXPECT_EQ(cerrado, 0);
            EXPECT_EQ(guion.PasosPendientes(), 0);
            guion.MsgBox("¿Salir sin guardar?", ui::vbYes);
            o.cmdCancelar->click();
            EXPECT_EQ(cerrado, 1);
            return d.result();
        });
        w.cmdNewOPI[1]->click();
        EXPECT_EQ(w.cmbOPI->count(), 1);
    });
    EXPECT_EQ(Filas("SELECT CODIGO FROM D_AGENDA WHERE TIPODATO = 22"), QStringList{kOpe});
    SinErrores();
}

// An operator without campaigns is deleted with its agenda cards; a campaign without notebooks
// is deleted, one with notebooks cannot be.
TEST_F(Operadores, BorradoDeCampaniaYDeOperador)
{
    Abre([](BDatos& bd) { bd.Ejecutar("INSERT INTO D_OPIs (CODOPI, AÑOC, CODAPI) VALUES ('01/23-00334', 2020, 'No')"); });
    VentanaOperadores([&](frmNewOPIanio& w) {
        EXPECT_FALSE(w.cmdDelCampaniaOPI->isEnabled());
        w.cmbAnios->setCurrentIndex(w.cmbAnios->findText(mdlCampania::NombreCampania("2020")));
        EXPECT_EQ(w.lvwCExplot->topLevelItemCount(), 0);
        ASSERT_TRUE(w.cmdDelCampaniaOPI->isEnabled());
        guion.MsgBox("Borrar la campaña seleccionada", ui::vbYes);
        w.cmdDelCampaniaOPI->click();
        EXPECT_EQ(w.cmbAnios->count(), 1);
    });
    EXPECT_EQ(Filas("SELECT AÑOC FROM D_OPIs"), QStringList{"2024"});

    bdPrueba.Ejecutar("DELETE FROM D_OPIs");
    VentanaOperadores([&](frmNewOPIanio& w) {
        ASSERT_TRUE(w.cmdDelOPI->isEnabled());
        guion.MsgBox("Borrar el Operador seleccionado", ui::vbYes);
        w.cmdDelOPI->click();
        EXPECT_EQ(w.cmbOPI->count(), 0);
    });
    EXPECT_EQ(Filas("SELECT CODIGO FROM D_AGENDA WHERE CODIGO = " + QOperadores(kOpe)), QStringList());
    // the notebooks keep the code in their data
    EXPECT_EQ(Filas("SELECT DATO1 FROM D_CUADERNOS"), QStringList{kOpe});
    SinErrores();
}

// ---------------------------------------------------------------- an operator's new code

class CambioCodigo : public Operadores {
protected:
    // Two more notebooks of the operator (one of the previous campaign) and a parcel in one.
    void Prepara()
    {
        Abre([](BDatos& bd) {
            ASSERT_EQ(mdlCuaderno::CreaCuaderno(bd, kOpe + "-24-0002", kAnioOperadores, "El Cerro", false), 1);
            ASSERT_EQ(mdlCuaderno::CreaCuaderno(bd, kOpe + "-23-0001", 2023, "Cortijo La Loma", false), 1);
        });
        bdPrueba.Ejecutar("UPDATE D_PARCELAS SET " + DatoCuaderno() + " = " + QOperadores(kOpe + "-24-0002") +
                          " WHERE CODIGOPT = '23-009-008-00066-02'");
    }

    // Edits the operator's register number in the window.
    void CambiaNumero(const QString& numero, const QString& mensaje = {})
    {
        VentanaOperadores([&](frmNewOPIanio& w) {
            DialogoOperador([&](frmNewOPI& o) {
                EXPECT_EQ(o.txtNombre->text(), "Francisco Jiménez Moreno");
                EXPECT_EQ(o.txtApell[2]->text(), "");
                EXPECT_EQ(o.txtCod[2]->text(), "00334");
                o.txtCod[2]->setText(numero);
                o.txtNombre->setText("Francisco Jiménez-Ruiz Moreno");
                if (!mensaje.isEmpty()) EsperaAviso(guion, mensaje);
                o.cmdAceptar->click();
            });
            w.cmdNewOPI[2]->click();
        });
    }

    QStringList Estado()
    {
        QStringList r;
        r << Filas("SELECT CODIGO, TIPODATO, DATO2 FROM D_AGENDA WHERE TIPODATO = 22 ORDER BY CODIGO");
        r << Filas("SELECT CODOPI, AÑOC FROM D_OPIs ORDER BY CODOPI, AÑOC");
        r << Filas("SELECT CODIGO, ANIO, DATO1 FROM D_CUADERNOS ORDER BY CODIGO");
        r << Filas("SELECT CODIGOPT, " + DatoOperador() + ", " + DatoCuaderno() +
                   " FROM D_PARCELAS ORDER BY CODIGOPT, ANIO");
        return r;
    }
};

// The new code reaches the agenda card (with the name changed in the same edit), the
// campaigns, every notebook of the operator and every parcel in them; the window then shows
// the operator under its new code.
TEST_F(CambioCodigo, ElNuevoCodigoLlegaAParcelasYCuadernos)
{
    Prepara();
    const QString nuevo = "01/23-00335";
    CambiaNumero("00335");
    EXPECT_EQ(Filas("SELECT CODIGO, DATO1, DATO2, DATO3 FROM D_AGENDA WHERE TIPODATO = 22"),
              QStringList{nuevo + "|Francisco Jiménez-Ruiz Moreno|~|~"});
    EXPECT_EQ(Filas("SELECT CODOPI, AÑOC FROM D_OPIs"), QStringList{nuevo + "|2024"});
    EXPECT_EQ(Filas("SELECT CODIGO, ANIO, DATO1 FROM D_CUADERNOS ORDER BY CODIGO"),
              QStringList({nuevo + "-23-0001|2023|" + nuevo, nuevo + "-24-0001|2024|" + nuevo,
                           nuevo + "-24-0002|2024|" + nuevo}));
    EXPECT_EQ(Filas("SELECT CODIGOPT, " + DatoOperador() + ", " + DatoCuaderno() + " FROM D_PARCELAS ORDER BY CODIGOPT"),
              QStringList({"23-009-008-00066-02|" + nuevo + "|" + nuevo + "-24-0002",
                           "23-092-015-00210-01|" + nuevo + "|" + nuevo + "-24-0001",
                           "23-092-015-00231-01|" + nuevo + "|" + nuevo + "-24-0001"}));
    // the window opens on the operator again, by the parcel's new notebook code
    VentanaOperadores([&](frmNewOPIanio& w) {
        EXPECT_EQ(w.cmbOPI->currentText().left(11), nuevo);
        EXPECT_EQ(w.lvwCExplot->topLevelItemCount(), 2);
    });
    SinErrores();
}

// A code that is taken is refused: by another operator's card (the engine's duplicate-key
// message), or by a notebook that would get a code already in use. Either way nothing at all
// changes: not the card, nor the campaigns, notebooks or parcels.
TEST_F(CambioCodigo, UnCodigoOcupadoSeRechazaSinCambiarNada)
{
    struct Caso {
        const char* nombre;
        QString numero;
        QString preparacion;
        QString mensaje;
    } casos[] = {
        {"otro operador", "00400",
         "INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1) VALUES ('01/23-00400', 22, 'Otro operador')",
         "valores duplicados"},
        {"cuaderno ocupado", "00500",
         "INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO1) VALUES ('01/23-00500-24-0002', 2024, '01/23-00500')",
         "No se ha podido cambiar el código del Operador; no se ha modificado ningún dato."},
    };
    Prepara();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        bdPrueba.Ejecutar(c.preparacion);
        const QStringList antes = Estado();
        CambiaNumero(c.numero, c.mensaje);
        EXPECT_EQ(Estado(), antes);
    }
    SinErrores();
}

// ---------------------------------------------------------------- older notebook codes

class CodigosAntiguos : public Operadores {
protected:
    // A notebook of campaign 2024 with an older code and a parcel in it; 'clave': the edit password.
    void Prepara(const QString& clave = {})
    {
        Abre([&clave](BDatos& bd) {
            bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO3, DATO5) VALUES ('23-24-API001-0005-EC', 2024, "
                        "'El Olivar Viejo', 'Ana Ruiz')");
            if (!clave.isEmpty()) bd.Ejecutar("UPDATE 0VERSION SET CLAVE = " + QOperadores(clave));
        });
        bdPrueba.Ejecutar("UPDATE D_PARCELAS SET " + DatoCuaderno() +
                          " = '23-24-API001-0005-EC' WHERE CODIGOPT = '23-009-008-00066-02'");
    }
};

// Opening on a campaign with older codes offers their replacement; accepted, the replacement
// window converts them to the operator's codes and the window lists the converted notebook.
TEST_F(CodigosAntiguos, SeOfrecenYSeReemplazan)
{
    Prepara();
    int reemplazo = 0;
    guion.MsgBox("con el antiguo código: ¿Actualizar al nuevo código?", ui::vbYes);
    guion.Ventana("frmReemplaza", [&](QDialog& d) {
        auto& r = static_cast<frmReemplaza&>(d);
        ++reemplazo;
        EXPECT_EQ(r.cmbAnios->currentText(), mdlCampania::NombreCampania("2024"));
        EXPECT_EQ(r.cmbAPI->currentText(), "23-24-API001");
        EXPECT_EQ(r.cmbOPI->currentText().left(11), kOpe);
        guion.MsgBox("Terminado");
        r.cmdReemplazar->click();
        return d.result();
    });
    VentanaOperadores([&](frmNewOPIanio& w) {
        EXPECT_EQ(Columna(w.lvwCExplot, 0), QStringList({kCuaderno, kOpe + "-24-0005"}));
        ClicEnCabecera(w.lvwCExplot, 0);
        EXPECT_EQ(Columna(w.lvwCExplot, 0), QStringList({kCuaderno, kOpe + "-24-0005"}));
        ClicEnCabecera(w.lvwCExplot, 0);
        EXPECT_EQ(Columna(w.lvwCExplot, 0), QStringList({kOpe + "-24-0005", kCuaderno}));
    });
    EXPECT_EQ(reemplazo, 1);
    EXPECT_EQ(Parcela("23-009-008-00066-02", DatoCuaderno()), kOpe + "-24-0005");
    EXPECT_EQ(Filas("SELECT CODIGO FROM D_CUADERNOS WHERE CODIGO LIKE '?\?-*'"), QStringList());
    SinErrores();
}

// On a database with an edit password, the offered replacement asks for it before its window opens:
// refused, the window does not open and no code changes.
TEST_F(CodigosAntiguos, LaConversionPideLaContraseniaAntes)
{
    Prepara("abc");
    int pedida = 0, reemplazo = 0;
    guion.MsgBox("con el antiguo código: ¿Actualizar al nuevo código?", ui::vbYes);
    guion.Ventana("frmClave", [&](QDialog& d) {
        auto& c = static_cast<frmClave&>(d);
        ++pedida;
        c.show();
        QTest::mouseClick(c.cmdCancelar, Qt::LeftButton);
        return d.result();
    });
    guion.Ventana("frmReemplaza", [&](QDialog&) {
        ++reemplazo;
        return 0;
    });
    // the campaign read again still has them: offered again, and declined
    guion.MsgBox("con el antiguo código: ¿Actualizar al nuevo código?", ui::vbNo);
    VentanaOperadores([&](frmNewOPIanio& w) { EXPECT_EQ(Columna(w.lvwCExplot, 0), QStringList{kCuaderno}); });
    EXPECT_EQ(pedida, 1);
    EXPECT_EQ(reemplazo, 0);
    EXPECT_EQ(Parcela("23-009-008-00066-02", DatoCuaderno()), "23-24-API001-0005-EC");
    EXPECT_EQ(Filas("SELECT CODIGO FROM D_CUADERNOS WHERE CODIGO LIKE '?\?-*'"), QStringList{"23-24-API001-0005-EC"});
    SinErrores();
}

// Declined, nothing changes, and the carry-over from the previous campaign does not open until
// the older codes of the campaign are replaced.
TEST_F(CodigosAntiguos, RechazadosImpidenElArrastre)
{
    Prepara();
    guion.MsgBox("¿Actualizar al nuevo código?", ui::vbNo);
    VentanaOperadores([&](frmNewOPIanio& w) {
        EXPECT_EQ(Columna(w.lvwCExplot, 0), QStringList{kCuaderno});
        guion.MsgBox("¿Actualizar al nuevo código?", ui::vbNo);
        guion.MsgBox("Antes de poder actualizar cuadernos de la campaña anterior, es necesario actualizar los de la "
                     "campaña actual");
        w.cmdNewMultiCE->click();
        EXPECT_FALSE(w.fraNewMultiCE->isVisibleTo(&w));
        EXPECT_TRUE(w.Frame2->isEnabled());
    });
    EXPECT_EQ(Parcela("23-009-008-00066-02", DatoCuaderno()), "23-24-API001-0005-EC");
    SinErrores();
}

// A notebook's plans follow its code whichever way the code changes: the older codes replaced
// by the operator's, then the operator's own code changed in the operator dialog. The plans
// stay with their notebooks, and no plan is left under a code no notebook has.
TEST_F(CodigosAntiguos, LosPlanosSiguenAlCuadernoEnCadaCambioDeCodigo)
{
    Prepara();
    bdPrueba.Ejecutar("INSERT INTO D_PLANOS (CODIGO, NORDEN, DESCPLANO, PLANOPATH) VALUES (" + QOperadores(kCuaderno) +
                      ", 1, 'Olivar del Camino', '/planos/camino.jpg')");
    bdPrueba.Ejecutar("INSERT INTO D_PLANOS (CODIGO, NORDEN, DESCPLANO, PLANOPATH) VALUES ('23-24-API001-0005-EC', 1, "
                      "'Olivar Viejo', '/planos/viejo.jpg')");
    auto planos = [&] {
        return Filas("SELECT D_PLANOS.CODIGO, NORDEN, DESCPLANO FROM D_PLANOS LEFT JOIN D_CUADERNOS "
                     "ON D_CUADERNOS.CODIGO = D_PLANOS.CODIGO WHERE D_CUADERNOS.CODIGO IS NOT NULL "
                     "ORDER BY D_PLANOS.CODIGO");
    };
    guion.MsgBox("con el antiguo código: ¿Actualizar al nuevo código?", ui::vbYes);
    guion.Ventana("frmReemplaza", [&](QDialog& d) {
        guion.MsgBox("Terminado");
        static_cast<frmReemplaza&>(d).cmdReemplazar->click();
        return d.result();
    });
    VentanaOperadores([&](frmNewOPIanio&) {});
    EXPECT_EQ(planos(), QStringList({kCuaderno + "|1|Olivar del Camino", kOpe + "-24-0005|1|Olivar Viejo"}));

    const QString nuevo = "01/23-00335";
    VentanaOperadores([&](frmNewOPIanio& w) {
        DialogoOperador([&](frmNewOPI& o) {
            o.txtCod[2]->setText("00335");
            o.cmdAceptar->click();
        });
        w.cmdNewOPI[2]->click();
    });
    EXPECT_EQ(planos(), QStringList({nuevo + "-24-0001|1|Olivar del Camino", nuevo + "-24-0005|1|Olivar Viejo"}));
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM D_PLANOS"), QStringList{"2"});
    SinErrores();
}

// ---------------------------------------------------------------- notebook tools

// Notebooks of the previous campaign, of any operator, are listed with the code they would get
// for the chosen operator (current and older forms; one without holding is left out). A marked
// one becomes a notebook of the campaign with the header data of the old one and the campaign's
// certification body, and the campaign's parcels of its holding move to it; marking it again
// adds no second notebook.
TEST_F(Operadores, ArrastreDeCuadernosDeLaCampaniaAnterior)
{
    Abre([](BDatos& bd) {
        bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO1, DATO3, DATO4, DATO5, DATO6, DATO7) VALUES "
                    "('01/23-00009-23-0004', 2023, '01/23-00009', 'LA VEGA', 'Ana Pérez', 'Propio', 'Agro S.L.', "
                    "'Luis Gil')");
        bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO3, DATO5) VALUES ('23-23-API001-0021-EC', 2023, "
                    "'EL PINO', 'Rosa Gil')");
        bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, ANIO) VALUES ('01/23-00009-23-0007', 2023)");
    });
    bdPrueba.Ejecutar("UPDATE D_PARCELAS SET " + gDatoExplotacion +
                      " = 'LA VEGA' WHERE CODIGOPT = '23-092-015-00231-01' AND ANIO = 2024");
    VentanaOperadores([&](frmNewOPIanio& w) {
        // the notebooks sorted descending by their code
        ClicEnCabecera(w.lvwCExplot, 0);
        ClicEnCabecera(w.lvwCExplot, 0);
        EXPECT_EQ(w.lvwCExplot->header()->sortIndicatorOrder(), Qt::DescendingOrder);
        w.cmdNewMultiCE->click();
        ASSERT_TRUE(w.fraNewMultiCE->isVisibleTo(&w));
        EXPECT_FALSE(w.Frame2->isEnabled());
        EXPECT_EQ(w.lblActCE->text(), "Cuadernos Campaña: " + mdlCampania::NombreCampania("2023"));
        ASSERT_EQ(w.lvwAdCE->topLevelItemCount(), 2);
        ClicEnCabecera(w.lvwAdCE, 0);
        ClicEnCabecera(w.lvwAdCE, 0);
        EXPECT_EQ(Columna(w.lvwAdCE, 0), QStringList({"LA VEGA", "EL PINO"}));
        ClicEnCabecera(w.lvwAdCE, 0);
        EXPECT_EQ(Columna(w.lvwAdCE, 0), QStringList({"EL PINO", "LA VEGA"}));
        EXPECT_EQ(Columna(w.lvwAdCE, 1), QStringList({"Rosa Gil", "Ana Pérez"}));
        EXPECT_EQ(Columna(w.lvwAdCE, 3), QStringList({kOpe + "-24-0021", kOpe + "-24-0004"}));

        guion.MsgBox("No hay Cuadernos marcados");
        w.cmdActualizaCE->click();

        w.lvwAdCE->topLevelItem(1)->setCheckState(0, Qt::Checked);
        guion.MsgBox("Terminado");
        w.cmdActualizaCE->click();
        // the notebook list read again keeps the order its header shows
        EXPECT_EQ(Columna(w.lvwCExplot, 0), QStringList({kOpe + "-24-0004", kCuaderno}));
        EXPECT_TRUE(FilasSiguenLaFlecha(w.lvwCExplot));
        guion.MsgBox("Terminado");
        w.cmdActualizaCE->click();
        w.cmdCancelActCE->click();
        EXPECT_TRUE(w.Frame2->isEnabled());
    });
    EXPECT_EQ(Filas("SELECT CODIGO, ANIO, DATO1, DATO2, DATO3, DATO4, DATO5, DATO6, DATO7, DATO8 FROM D_CUADERNOS "
                    "WHERE ANIO = 2024 ORDER BY CODIGO"),
              QStringList({Filas("SELECT CODIGO, ANIO, DATO1, DATO2, DATO3, DATO4, DATO5, DATO6, DATO7, DATO8 FROM "
                                 "D_CUADERNOS WHERE CODIGO = " + QOperadores(kCuaderno)).value(0),
                           kOpe + "-24-0004|2024|" + kOpe +
                               "|NO|LA VEGA|Ana Pérez|Propio|Agro S.L.|Luis Gil|Certificación Agroalimentaria Andaluza"}));
    EXPECT_EQ(Parcela("23-092-015-00231-01", DatoCuaderno()), kOpe + "-24-0004");
    EXPECT_EQ(Parcela("23-092-015-00210-01", DatoCuaderno()), kCuaderno);
    SinErrores();
}

// "Añadir Explotación" in a campaign that has no notebook yet: the notebook window opens on the
// notebook just made, in its campaign, and not on a notebook of the campaign listed first.
TEST_F(Operadores, AnadirExplotacionAbreElCuadernoNuevoEnSuCampania)
{
    Abre([](BDatos& bd) {
        bd.Ejecutar("INSERT INTO D_OPIs (CODOPI, AÑOC, EMPRCERT, CODAPI) VALUES (" + QOperadores(kOpe) +
                    ", 2025, 'Certificación Agroalimentaria Andaluza', 'No')");
    });
    const QString nuevo = kOpe + "-25-0042";
    QString nombre, campania;
    guion.Ventana("frmNewCE", [&](QDialog& d) {
        auto& v = static_cast<frmNewCE&>(d);
        EXPECT_EQ(v.txtCod[1]->text(), "25");
        EXPECT_GT(v.cmbExplotacion->count(), 0);
        v.cmbExplotacion->setCurrentIndex(0);
        emit v.cmbExplotacion->activated(0);
        v.txtCod[2]->setText("0042");
        v.cmdAceptar[1]->click();
        return d.result();
    });
    guion.Ventana("frmCuadernExp", [&](QDialog& d) {
        auto& c = static_cast<frmCuadernExp&>(d);
        nombre = c.lblNombre->text();
        campania = c.cmbAnios->currentText();
        return 0;
    });
    VentanaOperadores([&](frmNewOPIanio& w) {
        const int i = w.cmbAnios->findText(mdlCampania::NombreCampania("2025"));
        ASSERT_GE(i, 0);
        Elige(w.cmbAnios, i);
        EXPECT_EQ(w.lvwCExplot->topLevelItemCount(), 0);
        w.cmdNewCuaderno->click();
        EXPECT_EQ(Columna(w.lvwCExplot, 0), QStringList{nuevo});
    });
    EXPECT_EQ(Filas("SELECT CODIGO, ANIO FROM D_CUADERNOS WHERE CODIGO = " + QOperadores(nuevo)),
              QStringList{nuevo + "|2025"});
    EXPECT_EQ(nombre, nuevo);
    EXPECT_EQ(campania, mdlCampania::NombreCampania("2025"));
    SinErrores();
}

// The holding's number of a new notebook is read by its description: a pasted text its keys
// could not give is put to the user, naming the datum, and no notebook is made; a pasted
// number of four digits makes it.
TEST_F(Operadores, LoPegadoEnElNumeroDeExplotacionSeLeeComoLoTecleado)
{
    struct Caso {
        QString pegado;
        bool legible;
    } casos[] = {{"12ab", false}, {"1,25", false}, {"-123", false}, {"0043", true}};
    Abre([](BDatos& bd) {
        bd.Ejecutar("INSERT INTO D_OPIs (CODOPI, AÑOC, EMPRCERT, CODAPI) VALUES (" + QOperadores(kOpe) +
                    ", 2025, 'Certificación Agroalimentaria Andaluza', 'No')");
    });
    if (IsSkipped()) return;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pegado.toStdString());
        bool aceptado = false;
        guion.Ventana("frmNewCE", [&](QDialog& d) {
            auto& v = static_cast<frmNewCE&>(d);
            v.cmbExplotacion->setCurrentIndex(0);
            emit v.cmbExplotacion->activated(0);
            v.txtCod[2]->selectAll();
            v.txtCod[2]->insert(c.pegado);
            if (!c.legible)
                guion.MsgBox("El valor «" + c.pegado +
                             "» del dato «Código ó Nº orden Explotación» no se puede guardar tal cual");
            v.cmdAceptar[1]->click();
            aceptado = v.result() == QDialog::Accepted;
            if (!aceptado) v.cmdCancelar->click();
            return d.result();
        });
        if (c.legible) guion.Ventana("frmCuadernExp", [](QDialog&) { return 0; });
        VentanaOperadores([&](frmNewOPIanio& w) {
            Elige(w.cmbAnios, w.cmbAnios->findText(mdlCampania::NombreCampania("2025")));
            w.cmdNewCuaderno->click();
        });
        EXPECT_EQ(aceptado, c.legible);
        EXPECT_EQ(Filas("SELECT CODIGO FROM D_CUADERNOS WHERE ANIO = 2025"),
                  c.legible ? QStringList{kOpe + "-25-" + c.pegado} : QStringList{});
        SinErrores();
        EXPECT_EQ(guion.PasosPendientes(), 0);
    }
}

// Removing a parcel from the notebook clears its notebook and operator data in the campaign
// only; the technical service of the chosen notebook is copied to marked notebooks (an empty
// box as Null); the certification body and group flag go to every notebook of the campaign.
TEST_F(Operadores, QuitarParcelaCopiarServicioYAplicarEntidad)
{
    Abre([](BDatos& bd) {
        ASSERT_EQ(mdlCuaderno::CreaCuaderno(bd, kOpe + "-24-0002", kAnioOperadores, "El Cerro", false), 1);
        bd.Ejecutar("UPDATE D_CUADERNOS SET DATO6 = NULL WHERE CODIGO = " + QOperadores(kCuaderno));
        bd.Ejecutar("INSERT INTO D_PARCELAS (TIPOPARC, CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO) "
                    "SELECT TIPOPARC, CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, 2023 FROM D_PARCELAS "
                    "WHERE CODIGOPT = '23-092-015-00210-01'");
    });
    const QString pt = "23-092-015-00210-01";
    bdPrueba.Ejecutar("UPDATE D_PARCELAS SET " + DatoCuaderno() + " = " + QOperadores(kOpe + "-23-0001") + ", " +
                      DatoOperador() + " = " + QOperadores(kOpe) + " WHERE CODIGOPT = " + QOperadores(pt) + " AND ANIO = 2023");
    VentanaOperadores([&](frmNewOPIanio& w) {
        ASSERT_EQ(w.lvwCExplot->currentItem()->text(0), kCuaderno);
        QTreeWidgetItem* fila = nullptr;
        for (int i = 0; i < w.lvwParcelas->topLevelItemCount(); ++i)
            if (w.lvwParcelas->topLevelItem(i)->data(0, Qt::UserRole).toString().endsWith(pt))
                fila = w.lvwParcelas->topLevelItem(i);
        ASSERT_NE(fila, nullptr);
        w.lvwParcelas->setCurrentItem(fila);
        guion.MsgBox("¿Quitar Parcela " + fila->text(1) + " de esta Explotación?", ui::vbYes);
        w.cmdAdParc2CE[2]->click();
        EXPECT_EQ(w.lvwParcelas->topLevelItemCount(), 2);

        w.cmdCopiaServTec->click();
        ASSERT_TRUE(w.fraNewMultiCE->isVisibleTo(&w));
        EXPECT_TRUE(w.cmdActSTR->isVisibleTo(&w));
        EXPECT_EQ(w.lblAplSThlp[1]->text(), "Empresa: ");
        for (int i = 0; i < w.lvwAdCE->topLevelItemCount(); ++i)
            if (w.lvwAdCE->topLevelItem(i)->text(2) == kOpe + "-24-0002")
                w.lvwAdCE->topLevelItem(i)->setCheckState(0, Qt::Checked);
        guion.MsgBox("Terminado");
        w.cmdActSTR->click();
        w.cmdCancelActCE->click();

        guion.MsgBox("¿Aplicar valores: \rEmpresa Control = Certificación Agroalimentaria Andaluza\rEs un API: = NO",
                     ui::vbYes);
        w.cmdAplicEccAPI->click();
    });
    EXPECT_EQ(Parcela(pt, DatoCuaderno() + ", " + DatoOperador()), "~|~");
    EXPECT_EQ(Filas("SELECT " + DatoCuaderno() + ", " + DatoOperador() + " FROM D_PARCELAS WHERE CODIGOPT = " +
                    QOperadores(pt) + " AND ANIO = 2023"),
              QStringList{kOpe + "-23-0001|" + kOpe});
    EXPECT_EQ(Filas("SELECT CODIGO, DATO5, DATO6, DATO7 FROM D_CUADERNOS ORDER BY CODIGO"),
              QStringList({kCuaderno + "|Propio Operador cualificado|~|Lucía Martos Cobo",
                           kOpe + "-24-0002|Propio Operador cualificado|~|Lucía Martos Cobo"}));
    EXPECT_EQ(Filas("SELECT DATO2, DATO8 FROM D_CUADERNOS ORDER BY CODIGO"),
              QStringList({"NO|Certificación Agroalimentaria Andaluza", "NO|Certificación Agroalimentaria Andaluza"}));
    SinErrores();
}

}  // namespace

namespace {

// ---------------------------------------------------------------- ATRIA groups

// For the wooded-pasture crop the window manages ATRIA groups: its own captions, no
// certification body nor carry-over; a new group takes its register number from its CIF/NIF,
// stored with the letter after the number for a natural person and before it for a legal one;
// a campaign's technical service emptied through the pick list is stored as Null after the
// question. The toolbar's information key opens the window too.
TEST_F(Operadores, GruposATRIA)
{
    ruta = CopiaEjemplo("Dehesa");
    if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
    f = PruebaVentanaPrincipal::Abre(14);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(bdPrueba.AbrirGrupo(ruta), 1);
    const QString atria = "01/21-00538";
    struct Caso {
        int persona;
        QString cif, letra, dato4;
    } casos[] = {{1, "27049999", "K", "27049999K"}, {2, "41234567", "B", "B41234567"}};
    VentanaOperadores([&](frmNewOPIanio& w) {
        EXPECT_EQ(w.windowTitle(), "Gestión de ATRIAS");
        EXPECT_EQ(w.Label1->text(), "ATRIA");
        EXPECT_FALSE(w.FraEccAPI->isVisibleTo(&w));
        EXPECT_FALSE(w.cmdNewMultiCE->isVisibleTo(&w));
        EXPECT_EQ(w.cmbOPI->currentText().left(11), atria);
        EXPECT_EQ(w.lblOPICampania->text(), "1 Explotaciones:");
        // the company of the technical service shows from its first letter
        w.show();
        QApplication::processEvents();
        QLineEdit* empresa = w.txtDCE[6];
        ASSERT_EQ(empresa->text(), "Servicios Agronómicos del Sur, S.L.");
        EXPECT_EQ(empresa->cursorPosition(), 0);
        EXPECT_LE(empresa->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 6) << empresa->width();
        for (const Caso& c : casos) {
            DialogoOperador([&](frmNewOPI& o) {
                EXPECT_EQ(o.windowTitle(), "Nueva ATRIA");
                EXPECT_FALSE(o.txtCod[2]->isEnabled());
                o.txtNombre->setText("ATRIA " + c.cif);
                o.optPersona[c.persona]->click();
                o.txtCIFNIF->setText(c.cif);
                o.txtLetra->setText(c.letra);
                EXPECT_EQ(o.txtCod[2]->text(), c.cif.mid(3));
                o.cmdAceptar->click();
            });
            w.cmdNewOPI[1]->click();
            EXPECT_EQ(Filas("SELECT DATO1, DATO4 FROM D_AGENDA WHERE TIPODATO = 22 AND CODIGO = " +
                            QOperadores(w.CodigoOperador().left(6) + c.cif.mid(3))),
                      QStringList{"ATRIA " + c.cif + "|" + c.dato4});
        }

        w.cmbOPI->setCurrentIndex(w.cmbOPI->findText(atria, Qt::MatchStartsWith));
        ASSERT_EQ(w.Campania(), kAnioOperadores);
        guion.Ventana("frmNewOPIanio2", [&](QDialog& d) {
            auto& c = static_cast<frmNewOPIanio2&>(d);
            EXPECT_FALSE(c.fraECCyAPI->isVisibleTo(&c));
            EXPECT_EQ(c.txtServTecnico[1]->text(), "Nuria Carrasco Ponce");
            c.txtServTecnico_Click(1);
            EXPECT_TRUE(c.lstPar->isVisibleTo(&c));
            const auto sinDato = c.lstPar->findItems("(Sin dato", Qt::MatchStartsWith);
            EXPECT_EQ(sinDato.size(), 1);
            if (!sinDato.isEmpty()) c.lstPar->setCurrentItem(sinDato.first());
            c.lstPar_DblClick();
            EXPECT_EQ(c.txtServTecnico[1]->text(), "");
            guion.MsgBox("No se guardan los datos del Servicio técnico si falta el nombre del técnico", ui::vbYes);
            c.cmdAceptar->click();
            return d.result();
        });
        w.cmdEditCampania->click();
    });
    EXPECT_EQ(Filas("SELECT TECAT, TIPOSTAT, EMPRESA FROM D_OPIs WHERE CODOPI = " + QOperadores(atria)), QStringList{"~|~|~"});
    // the toolbar's information key opens the same window for this crop, and is named so
    QAction* clave = f->BotonToolbar("InfoBD");
    ASSERT_NE(clave, nullptr);
    EXPECT_EQ(clave->text(), "Atria");
    EXPECT_EQ(clave->toolTip(), "Gestion Atria");
    VentanaOperadores([](frmNewOPIanio&) {}, false);
    clave->trigger();
    EXPECT_EQ(abierta, 2);
    SinErrores();
}

// A card made from the campaign window holds the name typed as its name and nothing else: the
// olive certification body from "+" beside its list, the wooded pasture's external technical
// service company from "(Añadir dato a lista)" double-clicked in the company box's list, which
// asks for the name and leaves the box with the company it had, the campaign then keeping it.
TEST_F(Operadores, LaFichaCreadaDesdeLaCampaniaSoloLlevaSuNombre)
{
    struct Caso {
        const char* ejemplo;
        int cultivo;
        QString operador;   // the operator or group whose campaign is modified; empty: the parcel's
        QString nombre;
        int tipo;
        std::function<void(frmNewOPIanio2&)> crea;   // makes the card and closes the window
        QString columna, guardada;                   // what the campaign keeps
    };
    const QString empresa = "Servicios Agronómicos del Sur, S.L.";
    const Caso casos[] = {
        {"Olivo", 2, QString(), "Certificadora Prueba SL", 6,
         [](frmNewOPIanio2& c) {
             QTest::mouseClick(c.cmdNewECI, Qt::LeftButton);
             EXPECT_GE(c.cmbEcc->findText("Certificadora Prueba SL"), 0);
             QTest::mouseClick(c.cmdCancelar, Qt::LeftButton);
         },
         "EMPRCERT", "Certificación Agroalimentaria Andaluza"},
        {"Dehesa", 14, "01/21-00538", "Agroservicios Prueba SL", 23,
         [&](frmNewOPIanio2& c) {
             QTest::mouseClick(c.optTipoST[2], Qt::LeftButton);   // "Serv. Técnico externo"
             QLineEdit* caja = c.txtServTecnico[2];
             ASSERT_TRUE(caja->isVisible());
             ASSERT_EQ(caja->text(), empresa);
             QTest::mouseClick(caja, Qt::LeftButton);
             ASSERT_TRUE(c.lstPar->isVisible());
             const auto anadir = c.lstPar->findItems("(Añadir dato a lista)", Qt::MatchExactly);
             ASSERT_EQ(anadir.size(), 1);
             c.lstPar->scrollToItem(anadir.first());
             const QPoint en = c.lstPar->visualItemRect(anadir.first()).center();
             QTest::mouseClick(c.lstPar->viewport(), Qt::LeftButton, {}, en);
             QTest::mouseDClick(c.lstPar->viewport(), Qt::LeftButton, {}, en);
             EXPECT_FALSE(c.lstPar->isVisible());
             EXPECT_EQ(caja->text(), empresa);   // the new name is picked from the list, not put in
             QTest::mouseClick(c.cmdAceptar, Qt::LeftButton);
         },
         "EMPRESA", empresa},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.ejemplo);
        bdPrueba.Cerrar();
        delete frmMain::Instancia();
        NuevoEntorno();
        ruta = CopiaEjemplo(k.ejemplo);
        if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        f = PruebaVentanaPrincipal::Abre(k.cultivo);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(bdPrueba.AbrirGrupo(ruta), 1);
        guion.Espera("InputBox", "Nombre:", k.nombre);
        QString operador;
        VentanaOperadores([&](frmNewOPIanio& w) {
            if (!k.operador.isEmpty()) w.cmbOPI->setCurrentIndex(w.cmbOPI->findText(k.operador, Qt::MatchStartsWith));
            operador = w.CodigoOperador();
            ASSERT_EQ(w.Campania(), kAnioOperadores);
            guion.Ventana("frmNewOPIanio2", [&](QDialog& d) {
                auto& c = static_cast<frmNewOPIanio2&>(d);
                c.show();
                QApplication::processEvents();
                k.crea(c);
                return d.result();
            });
            QTest::mouseClick(w.cmdEditCampania, Qt::LeftButton);
        });
        QStringList datos;
        for (int n = 1; n <= 13; ++n) datos << "DATO" + QString::number(n);
        EXPECT_EQ(Filas("SELECT CODIGO, " + datos.join(", ") + " FROM D_AGENDA WHERE TIPODATO = " +
                        QString::number(k.tipo) + " AND CODIGO = " + QOperadores(k.nombre)),
                  QStringList{k.nombre + QString("|~").repeated(13)});
        EXPECT_EQ(Filas("SELECT " + k.columna + " FROM D_OPIs WHERE CODOPI = " + QOperadores(operador) +
                        " AND AÑOC = " + QString::number(kAnioOperadores)),
                  QStringList{k.guardada});
    }
    SinErrores();
}

}  // namespace

namespace {
// The notebook, agenda and multi-parcel windows open from the operators window on the
// operator's notebook, card and campaign.
TEST_F(Operadores, AbreElCuadernoLaAgendaYLaVentanaDeParcelas)
{
    Abre();
    QStringList abiertas;
    guion.Ventana("frmCuadernExp", [&](QDialog& d) {
        auto& c = static_cast<frmCuadernExp&>(d);
        abiertas << "cuaderno:" + c.lblNombre->text();
        return 0;
    });
    guion.Ventana("frmAgenda", [&](QDialog&) {
        abiertas << "agenda";
        return 0;
    });
    guion.Ventana("frmNewMultiParc2", [&](QDialog&) {
        abiertas << "parcelas";
        return 0;
    });
    VentanaOperadores([&](frmNewOPIanio& w) {
        w.cmdVerCE->click();
        w.cmdAgendaOPI->click();
        w.cmdAdParc2CE[1]->click();
        EXPECT_EQ(ControlesMuertos(&w).join(", ").toStdString(), "");
    });
    EXPECT_EQ(abiertas, QStringList({"cuaderno:" + kCuaderno, "agenda", "parcelas"}));
    SinErrores();
}
}  // namespace

namespace {
// "Composición ATRIA" opens the decline summary of the group and campaign chosen, whole on the
// smallest screen; a parcel picked there is shown in the main window.
TEST_F(Operadores, ComposicionATRIAAbreElResumenDeDecaimiento)
{
    ruta = CopiaEjemplo("Dehesa");
    if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
    f = PruebaVentanaPrincipal::Abre(14);
    ASSERT_NE(f, nullptr);
    bool abierto = false;
    guion.Ventana("frmResDecaim", [&](QDialog& d) {
        abierto = true;
        // it opens maximised (its place under a window manager: tests/gestor_ventanas)
        EXPECT_TRUE(d.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(AbreYRevisa(&d).join("\n").toStdString(), "");
        return 0;
    });
    VentanaOperadores([&](frmNewOPIanio& w) {
        ASSERT_TRUE(w.cmdDecaimiento->isVisibleTo(&w));
        ASSERT_TRUE(w.cmdDecaimiento->isEnabled());
        w.cmdDecaimiento->click();
    });
    EXPECT_TRUE(abierto);
    SinErrores();
}
}  // namespace
