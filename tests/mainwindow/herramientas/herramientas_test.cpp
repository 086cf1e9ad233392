// The parcel tools of the main window driven headless on the vegetables example with a second
// campaign added: delete the parcel-campaign shown (every table that names parcels, all or
// nothing), duplicate it under a new code, recode the parcel for every campaign (its records,
// enclosures, saved groups and the references of other parcels follow), the code checks and
// the edit password that stop them, and the copy and paste of the parcel sheet.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QCheckBox>
#include <functional>

#include "SqlDirecto.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"
#include "parcels/frmCodigo.h"
#include "parcels/mdlAct2Camp.h"
#include "startup/frmClave.h"

using namespace mdlVariables;

namespace {

const QString kProv = "04";
const QString kEjido = "902";
const QString kNijar = "066";
const QString kNorte = "012-00045-01-001";   // the parcel the tools work on
const QString kSur = "013-00102-02-001";     // another parcel of the same municipality
const QString kMelon = "031-00008-01-002";   // a parcel of Níjar
// The identification carries a quote, which must never break a statement.
const QString kNombre = "Inv. Tomate d'Rama";
constexpr int kAnio = 2024;
constexpr int kAnterior = 2023;

QString PT(const QString& term, const QString& parc) { return kProv + "-" + term + "-" + parc; }
QString Q(const QString& v) { return "'" + QString(v).replace("'", "''") + "'"; }

// A table of the data database that names parcels by campaign, as its schema shows it.
struct TablaParcela {
    QString nombre;
    bool porClave = false;   // CODPROVINCIA, CODTERMINO, CODPARCELA; otherwise CODIGOPT alone
    QString campania;
};

QList<TablaParcela> TablasDeParcela(BDatos& bd)
{
    QList<TablaParcela> r;
    for (const QString& t : bd.Tablas()) {
        QStringList campos;
        for (const QString& c : bd.Campos(t)) campos << c.toUpper();
        TablaParcela d{t, campos.contains("CODPARCELA") && campos.contains("CODTERMINO"), {}};
        if (!d.porClave && !campos.contains("CODIGOPT")) continue;
        // the campaign first: the record tables also carry the year of their date (ANIO)
        for (const QString& c : {QString("CAMPAÑA"), QString("AÑOC"), QString("ANIO")})
            if (d.campania.isEmpty() && campos.contains(c)) d.campania = c;
        r << d;
    }
    return r;
}

// Rows of a table that belong to a parcel (campaign 0: every campaign).
long Filas(BDatos& bd, const TablaParcela& t, const QString& term, const QString& parc, int anio)
{
    QString sql = "SELECT COUNT(*) AS N FROM " + t.nombre + " WHERE ";
    sql += t.porClave ? "CODPROVINCIA = " + Q(kProv) + " AND CODTERMINO = " + Q(term) + " AND CODPARCELA = " + Q(parc)
                      : "CODIGOPT = " + Q(PT(term, parc));
    if (anio > 0 && !t.campania.isEmpty()) sql += " AND " + t.campania + " = " + QString::number(anio);
    Recordset rs = bd.AbreStatic(sql);
    return rs.Valor("N").toLongLong();
}
long Total(BDatos& bd, const QString& tabla)
{
    Recordset rs = bd.AbreStatic("SELECT COUNT(*) AS N FROM " + tabla);
    return rs.Valor("N").toLongLong();
}

class Herramientas : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        ruta = CopiaEjemplo("Horticolas");
        if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        {
            BDatos bd;
            ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
            bd.Ejecutar("UPDATE D_PARCELAS SET DATO1 = " + Q(kNombre) + " WHERE CODPARCELA = " + Q(kNorte));
            const QString referencia = mdlAct2Camp::TextoReferenciaParcela(kNombre, kProv, kEjido, kNorte);
            bd.Ejecutar("UPDATE D_PARCELAS SET DATO54 = " + Q(referencia) + " WHERE CODPARCELA <> " + Q(kNorte));
            for (const QString& pt : {PT(kEjido, kNorte), PT(kEjido, kSur), PT(kNijar, kMelon)})
                CopiaCampania(bd, pt, kAnio, kAnterior);
            // a saved group of the average parcel holding the parcel in both campaigns
            bd.Ejecutar("INSERT INTO B_MEDIAS2 (CODMEDIA, DESCMEDIA, CODPROVINCIA, ANIO) VALUES ('G1', 'Grupo', '04', 2024)");
            for (int anio : {kAnio, kAnterior})
                bd.Ejecutar("INSERT INTO X_MEDIAS2 (CODMEDIA, CODIGOPT, ANIO) VALUES ('G1', " + Q(PT(kEjido, kNorte)) +
                            ", " + QString::number(anio) + ")");
            bd.Ejecutar("INSERT INTO X_MEDIAS2 (CODMEDIA, CODIGOPT, ANIO) VALUES ('G1', " + Q(PT(kEjido, kSur)) +
                        ", 2024)");
            bd.Cerrar();
        }
        f = Abre(10);
        ASSERT_NE(f, nullptr);
        gSepDecimal = ",";
        ASSERT_TRUE(IrA(f, kProv, kEjido, kAnio, kNorte, kNombre));
        ASSERT_EQ(bdPrueba.AbrirGrupo(ruta), 1);
    }
    void TearDown() override
    {
        bdPrueba.Cerrar();
        PruebaVentanaPrincipal::TearDown();
    }

    // Copies a parcel-campaign's rows (row, records, enclosures) into another campaign.
    static void CopiaCampania(BDatos& bd, const QString& pt, int desde, int hasta)
    {
        const QList<QPair<QString, QString>> tablas = {{"D_PARCELAS", "ANIO"},
                                                       {"D_OPC", "CAMPAÑA"},
                                                       {"D_MUESTREOS", "CAMPAÑA"},
                                                       {"D_ANALISIS", "CAMPAÑA"},
                                                       {"zRELPARCELAS_SIG2", "AÑOC"}};
        for (const auto& [tabla, campo] : tablas) {
            Recordset o = bd.AbreStatic("SELECT * FROM " + tabla + " WHERE CODIGOPT = " + Q(pt) + " AND " + campo +
                                        " = " + QString::number(desde));
            Recordset d = bd.AbreDynamic("SELECT * FROM " + tabla);
            while (!o.Eof()) {
                d.AddNew();
                for (int i = 0; i < o.NumCampos(); ++i) d[i] = o[i].Value();
                d[campo] = hasta;
                d.Update();
                o.MoveNext();
            }
        }
    }

    // A statement run on the file past the engine layer (triggers).
    void SqlDirecto(const QString& sql) { ::SqlDirecto(ruta, sql); }

    // The code dialog answered with a land-register code built from these parts (the
    // municipality and cycle as the dialog proposes them), or, with 'libre', a free code.
    void RespondeCodigo(const QString& poligono, const QString& parcela, const QString& recinto,
                        const QString& libre = {}, const QString& otroTermino = {})
    {
        guion.Ventana("frmCodigo", [=](QDialog& d) {
            auto& c = static_cast<frmCodigo&>(d);
            if (!libre.isEmpty()) {
                c.optModoCodigo[2]->click();
                c.txtOtroCod->setText(libre);
            } else {
                c.txtCod[2]->setText(poligono);
                c.txtCod[3]->setText(parcela);
                c.txtCod[4]->setText(recinto);
            }
            if (!otroTermino.isEmpty()) {
                c.optModifTermino[1]->click();
                c.cmbTerminos->setCurrentIndex(c.cmbTerminos->findText(otroTermino));
            }
            c.cmdAceptar->click();
            return d.result();
        });
    }

    QString Dato(const QString& parc, int anio, const QString& columna, const QString& term = kEjido)
    {
        Recordset rs = bdPrueba.AbreStatic("SELECT " + columna + " FROM D_PARCELAS WHERE CODPROVINCIA = '04' AND "
                                           "CODTERMINO = " + Q(term) + " AND CODPARCELA = " + Q(parc) +
                                           " AND ANIO = " + QString::number(anio));
        if (rs.Eof()) return "<sin fila>";
        const QVariant v = rs.Valor(columna);
        return v.isNull() ? QString("<null>") : mdlValores::CStr(v);
    }

    void SinErrores() { EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString(); }

    QString ruta;
    frmMain* f = nullptr;
    BDatos bdPrueba;
    ui::GuionUI guion;
};

// The delete question names the parcel-campaign shown; then the second question.
void ConfirmaBorrado(ui::GuionUI& g, int primera = ui::vbYes, int segunda = ui::vbYes)
{
    g.MsgBox("¿Eliminar los datos de la Parcela Almería Ejido, El ", primera);
    if (primera == ui::vbYes) g.MsgBox(mdlStdModulo::LeeLiteral("MAINMSG01"), segunda);
}

// Every row of the parcel-campaign goes, in every table of the data database that names
// parcels (found from the schema), and nothing else: not the parcel's other campaign, not the
// other parcels.
TEST_F(Herramientas, EliminarBorraLaParcelaCampaniaDeTodasLasTablas)
{
    const QList<TablaParcela> tablas = TablasDeParcela(bdPrueba);
    QStringList nombres;
    for (const auto& t : tablas) nombres << t.nombre;
    for (const char* t : {"D_PARCELAS", "D_OPC", "D_MUESTREOS", "D_ANALISIS", "zRELPARCELAS_SIG2", "X_MEDIAS2"})
        EXPECT_TRUE(nombres.contains(QString(t))) << t;
    QMap<QString, long> total, campaniaShown, otraCampania;
    for (const auto& t : tablas) {
        total[t.nombre] = Total(bdPrueba, t.nombre);
        campaniaShown[t.nombre] = Filas(bdPrueba, t, kEjido, kNorte, kAnio);
        otraCampania[t.nombre] = Filas(bdPrueba, t, kEjido, kNorte, kAnterior);
    }
    for (const char* t : {"D_PARCELAS", "D_OPC", "D_MUESTREOS", "D_ANALISIS", "zRELPARCELAS_SIG2", "X_MEDIAS2"})
        EXPECT_GT(campaniaShown[t], 0) << t;

    ConfirmaBorrado(guion);
    f->mnuDelParcela->trigger();

    for (const auto& t : tablas) {
        SCOPED_TRACE(t.nombre.toStdString());
        EXPECT_EQ(Filas(bdPrueba, t, kEjido, kNorte, kAnio), 0);
        EXPECT_EQ(Filas(bdPrueba, t, kEjido, kNorte, kAnterior), otraCampania[t.nombre]);
        EXPECT_EQ(Total(bdPrueba, t.nombre), total[t.nombre] - campaniaShown[t.nombre]);
    }
    // the window moved off the deleted parcel-campaign, which is no longer listed
    EXPECT_NE(f->CodParcela, kNorte);
    EXPECT_FALSE(Items(f->cmbParcelas).contains(mdlLeeCombos::TextoParcela(kNorte, kNombre)));
    SinErrores();
}

// A No to either question, or the toolbar's button answered No: nothing changes.
TEST_F(Herramientas, EliminarSinConfirmarNoCambiaNada)
{
    const auto antes = VolcadoDe(bdPrueba);
    ConfirmaBorrado(guion, ui::vbNo);
    f->mnuDelParcela->trigger();
    ConfirmaBorrado(guion, ui::vbYes, ui::vbNo);
    f->BotonToolbar("DelParcela")->trigger();
    EXPECT_EQ(VolcadoDe(bdPrueba), antes);
    EXPECT_EQ(f->CodParcela, kNorte);
    SinErrores();
}

// A failure in the middle of the delete (the analyses refuse it) leaves every row in place and
// shows the engine's message.
TEST_F(Herramientas, EliminarQueFallaNoBorraNada)
{
    SqlDirecto("CREATE TRIGGER rechazo_prueba BEFORE DELETE ON D_ANALISIS BEGIN "
               "SELECT RAISE(ABORT, 'borrado rechazado por la prueba'); END");
    const auto antes = VolcadoDe(bdPrueba);
    ConfirmaBorrado(guion);
    guion.MsgBox("No se ha podido eliminar la parcela");
    f->mnuDelParcela->trigger();
    EXPECT_EQ(VolcadoDe(bdPrueba), antes);
    EXPECT_EQ(f->CodParcela, kNorte);
    SinErrores();
}

// A duplicate copies the row and the records of the campaign shown under the new code, never
// the other campaign nor the enclosures; the parcel shown stays, the copy is listed.
TEST_F(Herramientas, DuplicarCopiaLaCampaniaConOtroCodigo)
{
    struct Caso {
        const char* nombre;
        QString parcela, libre, esperado, termCatastral;
    };
    const Caso casos[] = {
        {"sigpac", "99", "", "012-00099-01-001", kEjido},
        {"libre con comilla", "", "D'1", "D'1", ""},
    };
    const auto tablas = TablasDeParcela(bdPrueba);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        RespondeCodigo("12", c.parcela, "1", c.libre);
        guion.MsgBox("Parcela Duplicada");
        f->BotonToolbar("DuplicaParc")->trigger();
        const QString termCatastral = Dato(c.esperado, kAnio, "TERMCATAS");
        EXPECT_TRUE(termCatastral == c.termCatastral || (c.termCatastral.isEmpty() && termCatastral == "<null>"))
            << termCatastral.toStdString();
        EXPECT_EQ(Dato(c.esperado, kAnio, "CODIGOPT"), PT(kEjido, c.esperado));
        for (const char* col : {"DATO1", "DATO2", "DATO40", "MARCA2", "TIPOPARC", "VERSIONDAT"})
            EXPECT_EQ(Dato(c.esperado, kAnio, col), Dato(kNorte, kAnio, col)) << col;
        for (const auto& t : tablas) {
            if (t.nombre == "X_MEDIAS2") continue;
            SCOPED_TRACE(t.nombre.toStdString());
            const bool copiada = t.nombre != "zRELPARCELAS_SIG2";
            EXPECT_EQ(Filas(bdPrueba, t, kEjido, c.esperado, kAnio), copiada ? Filas(bdPrueba, t, kEjido, kNorte, kAnio) : 0);
            EXPECT_EQ(Filas(bdPrueba, t, kEjido, c.esperado, kAnterior), 0);
        }
        EXPECT_EQ(f->CodParcela, kNorte);
        EXPECT_TRUE(Items(f->cmbParcelas).contains(mdlLeeCombos::TextoParcela(c.esperado, kNombre)));
        // the tree lists the copy at once, and still stands on the parcel shown
        ASSERT_TRUE(f->chkVerArbol->isChecked());
        EXPECT_NE(mdlLeeCombos::BuscaNodo(f->trvParcelas, "k" + PT(kEjido, c.esperado)), nullptr);
        EXPECT_EQ(mdlLeeCombos::ClaveNodo(f->trvParcelas->currentItem()), "k" + PT(kEjido, kNorte));
    }
    SinErrores();
}

// "Duplicar" with the sheet unlocked and "Observaciones" just typed: the duplicate carries what
// the sheet showed (it is saved first), and the window is unlocked again on the parcel shown.
TEST_F(Herramientas, DuplicarLlevaLoQueMuestraLaFicha)
{
    QLineEdit* observaciones = nullptr;
    for (size_t n = 1; n < f->txtDParc.size() && n < f->lblDParc.size(); ++n)
        if (f->lblDParc[n]->text().trimmed() == "Observaciones") observaciones = f->txtDParc[n];
    ASSERT_NE(observaciones, nullptr);
    ASSERT_EQ(observaciones, f->txtDParc[19]);
    QWidget* candado = f->tlbOpciones->widgetForAction(f->BotonToolbar("AbrirBD"));
    ASSERT_NE(candado, nullptr);
    QTest::mouseClick(candado, Qt::LeftButton);
    ASSERT_EQ(f->EstadoBD, 1);
    ASSERT_EQ(f->FichaActual, 1);
    observaciones->setFocus();
    QTest::keyClick(observaciones, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(observaciones, "Malla nueva");
    ASSERT_EQ(observaciones->text(), "Malla nueva");
    RespondeCodigo("12", "98", "1");
    guion.MsgBox("Parcela Duplicada");
    QWidget* duplicar = f->tlbOpciones->widgetForAction(f->BotonToolbar("DuplicaParc"));
    ASSERT_NE(duplicar, nullptr);
    QTest::mouseClick(duplicar, Qt::LeftButton);
    EXPECT_EQ(Dato("012-00098-01-001", kAnio, "DATO19"), "Malla nueva");
    EXPECT_EQ(Dato(kNorte, kAnio, "DATO19"), "Malla nueva");
    EXPECT_EQ(f->CodParcela, kNorte);
    EXPECT_EQ(f->EstadoBD, 1);
    EXPECT_EQ(observaciones->text(), "Malla nueva");
    SinErrores();
}

// A duplicate that fails on its last records (the analyses refuse the copy) writes nothing:
// no half-copied parcel is left.
TEST_F(Herramientas, DuplicarQueFallaNoGrabaNada)
{
    SqlDirecto("CREATE TRIGGER rechazo_prueba BEFORE INSERT ON D_ANALISIS BEGIN "
               "SELECT RAISE(ABORT, 'copia rechazada por la prueba'); END");
    const auto antes = VolcadoDe(bdPrueba);
    RespondeCodigo("12", "99", "1");
    guion.MsgBox("No se ha podido duplicar la parcela");
    f->mnuDuplica->trigger();
    EXPECT_EQ(VolcadoDe(bdPrueba), antes);
    EXPECT_FALSE(Items(f->cmbParcelas).contains(mdlLeeCombos::TextoParcela("012-00099-01-001", kNombre)));
    SinErrores();
}

// A code that another parcel of the province uses in the campaign shown is refused with the
// year warning, by the duplicate and by the recode; nothing is written.
TEST_F(Herramientas, CodigoYaUsadoSeRechaza)
{
    const std::function<void()> comandos[] = {[this] { f->mnuDuplica->trigger(); },
                                              [this] { f->mnuReCodifica->trigger(); }};
    const auto antes = VolcadoDe(bdPrueba);
    for (const auto& comando : comandos) {
        RespondeCodigo("13", "102", "2");
        guion.MsgBox("Código 902-013-00102-02-001 ya usado por la Parcela Invernadero Pimiento en el Término Ejido, El "
                     "para el año 2024");
        comando();
    }
    EXPECT_EQ(VolcadoDe(bdPrueba), antes);
    EXPECT_EQ(f->CodParcela, kNorte);
    SinErrores();
}

// A refused edit password stops every tool before its dialog; nothing is written.
TEST_F(Herramientas, ClaveRechazadaNoHaceNada)
{
    gClave = "clave1";
    gClaveDada = false;
    const std::function<void()> comandos[] = {[this] { f->mnuDelParcela->trigger(); },
                                              [this] { f->mnuDuplica->trigger(); },
                                              [this] { f->mnuReCodifica->trigger(); },
                                              [this] { f->cmdFParcCP[0]->click(); },
                                              [this] { f->mnuFParcCP[1]->trigger(); }};
    ASSERT_EQ(f->FichaActual, 1);
    // the tools are reachable: menu entries, toolbar buttons and the sheet's buttons
    for (QAction* a : {f->mnuDelParcela, f->mnuDuplica, f->mnuReCodifica, f->mnuFParcCP[0], f->mnuFParcCP[1],
                       f->BotonToolbar("DelParcela"), f->BotonToolbar("DuplicaParc")})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(f->cmdFParcCP[0]->isEnabled());
    EXPECT_TRUE(f->cmdFParcCP[1]->isEnabled());
    const auto antes = VolcadoDe(bdPrueba);
    for (const auto& comando : comandos) {
        guion.Ventana("frmClave", [](QDialog& d) {
            auto& c = static_cast<frmClave&>(d);
            c.txtCodigo[0]->setText("otra");
            c.cmdAceptar->click();
            c.cmdCancelar->click();
            return 0;
        });
        guion.MsgBox("No es una contraseña válida");
        comando();
    }
    EXPECT_FALSE(f->RecFichaCopiada.Hay);
    EXPECT_EQ(VolcadoDe(bdPrueba), antes);
    SinErrores();
}

// Recode for every campaign: to a new code in the municipality, and to another municipality
// keeping the code. Every row of the parcel in every table and every reference of other parcels
// follow; the district of the new municipality is written on the campaign shown.
TEST_F(Herramientas, RecodificarMueveTodoEnTodasLasCampanias)
{
    struct Caso {
        const char* nombre;
        QString parcela, termino, nomTermino, nuevo;
    };
    const Caso casos[] = {
        {"codigo nuevo", "46", kEjido, "", "012-00046-01-001"},
        {"otro municipio", "45", kNijar, "Níjar", kNorte},
    };
    bool primero = true;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (!primero) {
            // a fresh copy of the example for each case
            TearDown();
            SetUp();
        }
        primero = false;
        ASSERT_GT(gNumDatoComarca, 0);
        const QString campoComarca = "DATO" + QString::number(gNumDatoComarca);
        const QString comarcaAnterior = Dato(kNorte, kAnterior, campoComarca);
        const auto tablas = TablasDeParcela(bdPrueba);
        QMap<QString, long> antes, total;
        for (const auto& t : tablas) {
            antes[t.nombre] = Filas(bdPrueba, t, kEjido, kNorte, 0);
            total[t.nombre] = Total(bdPrueba, t.nombre);
        }
        RespondeCodigo("12", c.parcela, "1", {}, c.nomTermino);
        if (c.nuevo == kNorte) guion.MsgBox("se incluirá en el Término Níjar para todos los años", ui::vbYes);
        guion.MsgBox("Nuevo codigo = " + c.termino + "-" + c.nuevo + ": Termino = " +
                     (c.termino == kNijar ? QString("Níjar") : QString("Ejido, El")));
        f->mnuReCodifica->trigger();

        for (const auto& t : tablas) {
            SCOPED_TRACE(t.nombre.toStdString());
            EXPECT_EQ(Filas(bdPrueba, t, kEjido, kNorte, 0), 0);
            EXPECT_EQ(Filas(bdPrueba, t, c.termino, c.nuevo, 0), antes[t.nombre]);
            EXPECT_EQ(Total(bdPrueba, t.nombre), total[t.nombre]);
        }
        for (const char* tabla : {"D_OPC", "D_MUESTREOS", "D_ANALISIS"})
            for (int anio : {kAnio, kAnterior}) {
                Recordset rs = bdPrueba.AbreStatic("SELECT COUNT(*) AS N FROM " + QString(tabla) + " WHERE CODIGOPT = " +
                                                   Q(PT(c.termino, c.nuevo)) + " AND CAMPAÑA = " + QString::number(anio));
                EXPECT_GT(rs.Valor("N").toInt(), 0) << tabla << " " << anio;
            }
        const QString referencia = mdlAct2Camp::TextoReferenciaParcela(kNombre, kProv, c.termino, c.nuevo);
        for (int anio : {kAnio, kAnterior}) {
            EXPECT_EQ(Dato(kSur, anio, "DATO54"), referencia);
            EXPECT_EQ(Dato(kMelon, anio, "DATO54", kNijar), referencia);
            EXPECT_EQ(Dato(c.nuevo, anio, "TERMCATAS", c.termino), c.termino);
        }
        EXPECT_EQ(f->CodParcela, c.nuevo);
        EXPECT_EQ(f->CodTermino, c.termino);
        if (c.termino == kNijar) {
            const QString comarca = mdlFunciones::LeeDato(gBDComun(), "B_TERMINOS", "CODPROVINCIA", kProv, "CODTERMINO",
                                                          kNijar, 0, "CODCOMARCAPAC");
            const QString nombre = mdlFunciones::LeeDato(gBDComun(), "B_COMARCAS", "CODPROVINCIA", kProv,
                                                         "CODCOMARCAPAC", comarca, 0, "DESCCOMARCA");
            EXPECT_FALSE(nombre.isEmpty());
            EXPECT_EQ(Dato(c.nuevo, kAnio, campoComarca, kNijar), nombre);
            EXPECT_EQ(f->txtDParc[static_cast<size_t>(gNumDatoComarca)]->text(), nombre);
            // the other campaign keeps its district
            EXPECT_EQ(Dato(c.nuevo, kAnterior, campoComarca, kNijar), comarcaAnterior);
        }
        SinErrores();
    }
}

// Keys of every node of the parcel tree.
QStringList NodosArbol(frmMain* f)
{
    QStringList r;
    for (QTreeWidgetItemIterator it(f->trvParcelas); *it; ++it) r << (*it)->data(0, Qt::UserRole).toString();
    return r;
}

// A recode and a delete rebuild the parcel tree: the old code's node goes (a click on it would
// show another parcel), the new code's node is there and is the one selected.
TEST_F(Herramientas, RecodificarYEliminarReconstruyenElArbol)
{
    ASSERT_TRUE(f->chkVerArbol->isChecked());
    const int provincias = f->cmbModoArbol->findText("Provincias");
    ASSERT_GE(provincias, 0);
    Elige(f->cmbModoArbol, provincias);
    const QString viejo = "k" + PT(kEjido, kNorte), nuevo = "k" + PT(kEjido, "012-00046-01-001");
    ASSERT_TRUE(NodosArbol(f).contains(viejo));

    RespondeCodigo("12", "46", "1");
    guion.MsgBox("Nuevo codigo = " + kEjido + "-012-00046-01-001");
    f->mnuReCodifica->trigger();
    ASSERT_EQ(f->CodParcela, "012-00046-01-001");
    EXPECT_FALSE(NodosArbol(f).contains(viejo));
    EXPECT_TRUE(NodosArbol(f).contains(nuevo));
    ASSERT_NE(f->trvParcelas->currentItem(), nullptr);
    EXPECT_EQ(f->trvParcelas->currentItem()->data(0, Qt::UserRole).toString(), nuevo);

    ConfirmaBorrado(guion);
    f->mnuDelParcela->trigger();
    EXPECT_NE(f->CodParcela, "012-00046-01-001");
    EXPECT_FALSE(NodosArbol(f).contains(nuevo));
    EXPECT_FALSE(NodosArbol(f).contains(viejo));
    EXPECT_TRUE(NodosArbol(f).contains("k" + PT(kEjido, kSur)));
    SinErrores();
}

// Keeping both code and municipality ends silently; a failure in the last step (the
// references) leaves every row with its old code and says so.
TEST_F(Herramientas, RecodificarSinCambioOQueFallaNoCambiaNada)
{
    const auto antes = VolcadoDe(bdPrueba);
    RespondeCodigo("12", "45", "1");
    f->mnuReCodifica->trigger();
    EXPECT_EQ(VolcadoDe(bdPrueba), antes);

    SqlDirecto("CREATE TRIGGER rechazo_prueba BEFORE UPDATE OF DATO54 ON D_PARCELAS BEGIN "
               "SELECT RAISE(ABORT, 'cambio rechazado por la prueba'); END");
    const auto conDisparador = VolcadoDe(bdPrueba);
    RespondeCodigo("12", "46", "1");
    guion.MsgBox("Error cambiando código: ");
    f->mnuReCodifica->trigger();
    EXPECT_EQ(VolcadoDe(bdPrueba), conDisparador);
    EXPECT_EQ(f->CodParcela, kNorte);
    SinErrores();
}

// Copy and paste of the parcel sheet: a paste before any copy says so; a paste copies every
// datum but the identification, the notebook, the parcel's notebook and network codes and the
// district, and a copied "CAMPAÑA-AJUSTE" arrives empty. Elsewhere than the parcel sheet the
// commands do nothing at all.
TEST_F(Herramientas, CopiarYPegarFichaParcela)
{
    ASSERT_FALSE(gDatoCampAjuste.isEmpty());
    QList<int> excluidos = {gNumDatoCuaderno, gNumDatoComarca, gDatoCodParcCE.mid(4).toInt()};
    if (!gDatoCodigoVESO.isEmpty()) excluidos << gDatoCodigoVESO.mid(4).toInt();
    for (int n : excluidos) ASSERT_GT(n, 1);
    // the target's own values of the data a paste leaves alone, and the adjustment mark on the source
    for (int n : excluidos)
        bdPrueba.Ejecutar("UPDATE D_PARCELAS SET DATO" + QString::number(n) + " = 'propio " + QString::number(n) +
                          "' WHERE CODPARCELA = " + Q(kSur));
    bdPrueba.Ejecutar("UPDATE D_PARCELAS SET " + gDatoCampAjuste + " = 'CAMPAÑA-AJUSTE' WHERE CODPARCELA = " + Q(kNorte));
    ASSERT_TRUE(IrA(f, kProv, kEjido, kAnio, kNorte, kNombre));

    const auto antes = VolcadoDe(bdPrueba);
    guion.MsgBox("Usar primero opción de copiar ficha");
    f->cmdFParcCP[1]->click();
    EXPECT_EQ(VolcadoDe(bdPrueba), antes);

    // another sheet shown: nothing, not even the password
    gClave = "clave1";
    gClaveDada = false;
    f->tbsDatos->Selecciona(2);
    ASSERT_NE(f->FichaActual, 1);
    f->mnuFParcCP[0]->trigger();
    f->mnuFParcCP[1]->trigger();
    EXPECT_FALSE(f->RecFichaCopiada.Hay);
    gClave.clear();
    f->tbsDatos->Selecciona(1);
    ASSERT_EQ(f->FichaActual, 1);

    guion.MsgBox("Copiadas fichas DATOS PARCELA ");
    f->cmdFParcCP[0]->click();
    ASSERT_TRUE(IrA(f, kProv, kEjido, kAnio, kSur, "Invernadero Pimiento"));
    guion.MsgBox("¿Desea pegar las fichas DATOS PARCELA ", ui::vbYes);
    guion.MsgBox("Terminada operación de pegar.");
    f->cmdFParcCP[1]->click();

    EXPECT_EQ(Dato(kSur, kAnio, "DATO1"), "Invernadero Pimiento");
    EXPECT_EQ(Dato(kSur, kAnio, gDatoCampAjuste), "<null>");
    for (int n = 2; n <= 70; ++n) {
        const QString campo = "DATO" + QString::number(n);
        if (campo.compare(gDatoCampAjuste, Qt::CaseInsensitive) == 0) continue;
        if (excluidos.contains(n))
            EXPECT_EQ(Dato(kSur, kAnio, campo), "propio " + QString::number(n)) << campo.toStdString();
        else
            EXPECT_EQ(Dato(kSur, kAnio, campo), Dato(kNorte, kAnio, campo)) << campo.toStdString();
    }
    // the sheet shows what was pasted; the other campaign and the source are untouched
    EXPECT_EQ(f->txtDParc[2]->text(), Dato(kNorte, kAnio, "DATO2"));
    EXPECT_EQ(Dato(kSur, kAnterior, "DATO39"), "Pimiento");
    EXPECT_EQ(Dato(kNorte, kAnio, gDatoCampAjuste), "CAMPAÑA-AJUSTE");
    SinErrores();
}

}  // namespace

namespace {

// A paste the database refuses is reported as such, never as done, and changes nothing.
TEST_F(Herramientas, PegarQueFallaNoSeDaPorHecho)
{
    guion.MsgBox("Copiadas fichas DATOS PARCELA ");
    f->cmdFParcCP[0]->click();
    ASSERT_TRUE(IrA(f, kProv, kEjido, kAnio, kSur, "Invernadero Pimiento"));
    SqlDirecto("CREATE TRIGGER rechazo_prueba BEFORE UPDATE ON D_PARCELAS BEGIN "
               "SELECT RAISE(ABORT, 'cambio rechazado por la prueba'); END");
    const auto antes = VolcadoDe(bdPrueba);
    guion.MsgBox("¿Desea pegar las fichas DATOS PARCELA ", ui::vbYes);
    guion.MsgBox("");   // the engine's description of the refusal
    f->cmdFParcCP[1]->click();
    EXPECT_EQ(VolcadoDe(bdPrueba), antes);
    EXPECT_FALSE(guion.Textos().join("\n").contains("Terminada operación de pegar."));
    SinErrores();
}

// With no parcel shown the tools say so and do nothing.
TEST_F(Herramientas, SinParcelaMostradaLoDice)
{
    f->cmbParcelas->setCurrentIndex(-1);
    const auto antes = VolcadoDe(bdPrueba);
    for (QAction* a : {f->mnuDelParcela, f->mnuDuplica, f->mnuReCodifica}) {
        guion.MsgBox("No hay parcela seleccionada");
        a->trigger();
    }
    EXPECT_EQ(VolcadoDe(bdPrueba), antes);
    SinErrores();
}

}  // namespace
