#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QAbstractProxyModel>
#include <QFileSystemModel>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>

#include "Legibilidad.h"
#include "SoporteTest.h"
#include "core/mdlConfig.h"
#include "core/mdlVariables.h"
#include "core/ui/Carpetas.h"
#include "core/ui/GuionRechazo.h"
#include "core/ArchivoEntero.h"
#include "core/BDatos.h"
#include "core/ui/Prompts.h"
#include "core/ui/VentanaALaVista.h"

using namespace ui;

namespace {

// A small window as the program's windows are built: a text box and an accept button.
class VentanaNombre : public QDialog {
    Q_OBJECT
public:
    VentanaNombre()
    {
        auto* l = new QVBoxLayout(this);
        txtNombre = new QLineEdit(this);
        cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
        l->addWidget(txtNombre);
        l->addWidget(cmdAceptar);
        connect(cmdAceptar, &QPushButton::clicked, this, &VentanaNombre::cmdAceptar_Click);
    }
    // The window's public entry: runs it and gives the typed name, or "" when cancelled.
    QString Mostrar()
    {
        if (Ejecuta(*this) != QDialog::Accepted) return QString();
        return nombre;
    }
    QLineEdit* txtNombre;
    QPushButton* cmdAceptar;
    QString nombre;

private slots:
    void cmdAceptar_Click()
    {
        if (txtNombre->text().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Falta el nombre"), vbExclamation);
            return;
        }
        nombre = txtNombre->text().trimmed();
        accept();
    }
};

class Prompts : public ::testing::Test {
protected:
    void SetUp() override { AseguraAplicacion(); }
    ValoresDePrueba valores;
};

}  // namespace

TEST_F(Prompts, ElGuionRespondeEnOrdenYAnotaLoMostrado)
{
    mdlVariables::gTituloApp = QStringLiteral("Ulvera Revudeza - Horticolas");
    GuionUI g;
    g.MsgBox("¿Borrar", vbYes)
        .Espera("InputBox", "Descripción", "Finca norte")
        .MsgBox("borrado", vbOK)
        .Espera("Abrir", "Abrir base", "/tmp/x.mdb")
        .Espera("Guardar", "", "/tmp/y.xlsx")
        .Espera("Carpeta", "Carpeta", "/tmp")
        .Espera("Color", "", "0x0000FF")
        .Espera("Fuente", "", "Arial;12;1;0");
    EXPECT_TRUE(EnPrueba());

    EXPECT_EQ(MsgBox("¿Borrar la parcela 3?", vbYesNo + vbQuestion), vbYes);
    EXPECT_EQ(InputBox("Descripción de la base de datos (max. 30 caracteres)", "", "vieja"), "Finca norte");
    EXPECT_EQ(MsgBox("Registro borrado", vbInformation, "Aviso"), vbOK);
    EXPECT_EQ(DialogoAbrir("Abrir base de datos", "/tmp", "Bases de datos (*.mdb)"), "/tmp/x.mdb");
    EXPECT_EQ(DialogoGuardar("Guardar lista", "/tmp/lista.xlsx", "Libros (*.xlsx)"), "/tmp/y.xlsx");
    EXPECT_EQ(DialogoCarpeta("Carpeta de destino", "/"), "/tmp");
    EXPECT_EQ(DialogoColor(0xFFFFFF), 0xFF);
    QString fuente = "Times New Roman";
    double tam = 9;
    bool negrita = false, cursiva = true;
    EXPECT_TRUE(DialogoFuente(fuente, tam, negrita, cursiva));
    EXPECT_EQ(fuente, "Arial");
    EXPECT_EQ(tam, 12.0);
    EXPECT_TRUE(negrita);
    EXPECT_FALSE(cursiva);

    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
    EXPECT_EQ(g.PasosPendientes(), 0);
    ASSERT_EQ(g.Mostrados().size(), 8);
    EXPECT_EQ(g.Textos().at(0), "¿Borrar la parcela 3?");
    EXPECT_EQ(g.Textos().at(2), "Registro borrado");
    // Message boxes without a title carry the application's title; a given title is kept.
    EXPECT_EQ(g.Mostrados()[0].titulo, "Ulvera Revudeza - Horticolas");
    EXPECT_EQ(g.Mostrados()[0].estilo, vbYesNo + vbQuestion);
    EXPECT_EQ(g.Mostrados()[2].titulo, "Aviso");
    EXPECT_EQ(g.Mostrados()[1].tipo, "InputBox");
}

TEST_F(Prompts, LoInesperadoSeAnotaComoErrorYSeCancela)
{
    GuionUI g;
    g.MsgBox("¿Guardar los cambios?", vbYes);

    // Another text first: error, answered as cancelled, and the step stays waiting.
    EXPECT_EQ(MsgBox("Fecha incorrecta", vbOKCancel), vbCancel);
    EXPECT_EQ(InputBox("Nombre"), "");
    EXPECT_EQ(DialogoAbrir("Abrir", "/", ""), "");
    EXPECT_EQ(DialogoColor(5), -1);
    ASSERT_EQ(g.Errores().size(), 5);   // four unexpected prompts + the unused step
    EXPECT_TRUE(g.Errores()[0].contains("Fecha incorrecta"));
    EXPECT_TRUE(g.Errores()[0].contains("¿Guardar los cambios?"));
    EXPECT_TRUE(g.Errores().last().contains("¿Guardar los cambios?"));
    EXPECT_EQ(g.PasosPendientes(), 1);

    // The expected prompt still gets its answer when it finally comes.
    EXPECT_EQ(MsgBox("¿Guardar los cambios?", vbYesNoCancel), vbYes);
    EXPECT_EQ(g.PasosPendientes(), 0);
    EXPECT_EQ(g.Errores().size(), 4);
    EXPECT_EQ(g.Textos().size(), 5);
}

TEST_F(Prompts, AceptaMensajesRespondeLosNoPrevistos)
{
    GuionUI g;
    g.AceptaMensajes(vbNo).MsgBox("segundo", vbYes);
    EXPECT_EQ(MsgBox("primero", vbYesNo), vbNo);
    EXPECT_EQ(MsgBox("el segundo", vbYesNo), vbYes);
    EXPECT_EQ(MsgBox("tercero", vbYesNo), vbNo);
    EXPECT_EQ(InputBox("no es un mensaje"), "");   // only message boxes are accepted freely
    EXPECT_EQ(g.Errores().size(), 1);
    EXPECT_EQ(g.Textos(), QStringList({"primero", "el segundo", "tercero", "no es un mensaje"}));
}

// Every question not scripted gets the answer that refuses it, whatever its buttons.
TEST_F(Prompts, RechazaMensajesRespondeConLaNegativaDeSusBotones)
{
    GuionUI g;
    RechazaMensajes();
    g.MsgBox("previsto", vbYes);
    const struct {
        int estilo;
        int respuesta;
    } casos[] = {
        {vbYesNo + vbQuestion, vbNo},        {vbYesNoCancel, vbCancel}, {vbOKCancel + vbDefaultButton2, vbCancel},
        {vbRetryCancel, vbCancel},           {vbAbortRetryIgnore, vbAbort}, {vbOKOnly + vbInformation, vbOK},
    };
    EXPECT_EQ(MsgBox("previsto", vbYesNo), vbYes);
    for (const auto& c : casos) EXPECT_EQ(MsgBox("¿Borrar?", c.estilo), c.respuesta) << c.estilo;
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
}

// A handler for "*" runs the windows that have no handler of their own, in any active script.
TEST_F(Prompts, ElManejadorComodinRecibeLasVentanasSinManejadorPropio)
{
    GuionUI externo;
    QStringList vistas;
    externo.Ventana("*", [&](QDialog& d) {
        vistas << QString::fromLatin1(d.metaObject()->className());
        return int(QDialog::Rejected);
    });
    GuionUI interno;
    interno.Ventana("VentanaNombre", [](QDialog& d) {
        static_cast<VentanaNombre&>(d).txtNombre->setText("Propio");
        static_cast<VentanaNombre&>(d).cmdAceptar->click();
        return d.result();
    });
    VentanaNombre v;
    EXPECT_EQ(v.Mostrar(), "Propio");
    QDialog otra;
    EXPECT_EQ(Ejecuta(otra), int(QDialog::Rejected));
    EXPECT_EQ(vistas, QStringList({"QDialog"}));
    EXPECT_TRUE(interno.Errores().isEmpty()) << interno.Errores().join('\n').toStdString();
}

TEST_F(Prompts, EjecutaUsaElManejadorDeLaClaseDeVentana)
{
    GuionUI g;
    g.MsgBox("Falta el nombre");
    int llamadas = 0;
    g.Ventana("VentanaNombre", [&](QDialog& d) {
        ++llamadas;
        auto& v = static_cast<VentanaNombre&>(d);
        v.cmdAceptar->click();                    // empty: the window complains and stays
        EXPECT_EQ(v.result(), QDialog::Rejected);
        v.txtNombre->setText("  Olivar de la Loma ");
        v.cmdAceptar->click();
        return v.result();
    });

    VentanaNombre v;
    EXPECT_EQ(v.Mostrar(), "Olivar de la Loma");
    EXPECT_EQ(llamadas, 1);
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
}

TEST_F(Prompts, EjecutaSinManejadorEsUnErrorYNoBloquea)
{
    GuionUI g;
    VentanaNombre v;
    EXPECT_EQ(v.Mostrar(), "");
    ASSERT_EQ(g.Errores().size(), 1);
    EXPECT_TRUE(g.Errores()[0].contains("VentanaNombre"));
}

TEST_F(Prompts, SinGuionNiPantallaNadaBloqueaYElTextoVaAStderr)
{
    ASSERT_FALSE(EnPrueba());
    testing::internal::CaptureStderr();
    EXPECT_EQ(MsgBox("No se encuentra el programa: calc", vbInformation), vbCancel);
    EXPECT_EQ(MsgBox("¿Seguir?", vbYesNo), vbCancel);
    EXPECT_EQ(InputBox("Nueva fecha"), "");
    EXPECT_EQ(DialogoAbrir("Abrir", "/", ""), "");
    EXPECT_EQ(DialogoCarpeta("Carpeta", "/"), "");
    EXPECT_EQ(DialogoColor(0), -1);
    QString f = "Arial";
    double t = 10;
    bool n = false, c = false;
    EXPECT_FALSE(DialogoFuente(f, t, n, c));
    VentanaNombre v;
    EXPECT_EQ(v.Mostrar(), "");
    const std::string salida = testing::internal::GetCapturedStderr();
    EXPECT_NE(salida.find("No se encuentra el programa: calc"), std::string::npos);
    EXPECT_NE(salida.find("Nueva fecha"), std::string::npos);
}

TEST_F(Prompts, AlTerminarElGuionVuelveElModoNormal)
{
    {
        GuionUI externo;
        externo.MsgBox("fuera", vbOK);
        {
            GuionUI interno;
            interno.MsgBox("dentro", vbRetry);
            EXPECT_EQ(MsgBox("dentro"), vbRetry);
        }
        EXPECT_EQ(MsgBox("fuera"), vbOK);
        EXPECT_TRUE(externo.Errores().isEmpty());
        EXPECT_EQ(externo.Textos(), QStringList{"fuera"});
    }
    EXPECT_FALSE(EnPrueba());
}

namespace {
// Shows the real windows for one test and answers the first modal box from a timer.
struct DialogosReales {
    DialogosReales() { qputenv("ULVERA_DIALOGOS_REALES", "1"); }
    ~DialogosReales() { qunsetenv("ULVERA_DIALOGOS_REALES"); }
};

struct VistoEnCaja {
    QString titulo, texto, porDefecto;
    QStringList botones;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
};

// Reads the open message box and clicks the button with the given text (empty: the Escape key).
void ContestaCaja(VistoEnCaja& visto, const QString& pulsar)
{
    QTimer::singleShot(0, [&visto, pulsar] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(caja, nullptr);
        visto.titulo = caja->windowTitle();
        visto.texto = caja->text();
        visto.icono = caja->icon();
        if (caja->defaultButton()) visto.porDefecto = caja->defaultButton()->text();
        for (QAbstractButton* b : caja->buttons()) visto.botones.append(b->text());
        if (pulsar.isEmpty()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(caja, &escape);
            if (caja->isVisible()) caja->reject();
            return;
        }
        for (QAbstractButton* b : caja->buttons())
            if (b->text() == pulsar) { b->click(); return; }
        caja->reject();
    });
}
}  // namespace

TEST_F(Prompts, LaCajaRealLlevaLosBotonesYDevuelveLaRespuesta)
{
    DialogosReales reales;
    mdlVariables::gTituloApp = QStringLiteral("Ulvera Revudeza - Vid");
    struct Caso {
        int estilo;
        const char* pulsar;
        int respuesta;
        const char* botones;
        const char* porDefecto;
        QMessageBox::Icon icono;
    };
    const Caso casos[] = {
        {vbOKOnly, "Aceptar", vbOK, "Aceptar", "Aceptar", QMessageBox::NoIcon},
        {vbOKOnly + vbCritical, "", vbOK, "Aceptar", "Aceptar", QMessageBox::Critical},
        {vbOKCancel + vbExclamation, "Cancelar", vbCancel, "Aceptar|Cancelar", "Aceptar", QMessageBox::Warning},
        {vbYesNo + vbQuestion, "&No", vbNo, "&Sí|&No", "&Sí", QMessageBox::Question},
        {vbYesNo + vbQuestion + vbDefaultButton2, "&Sí", vbYes, "&Sí|&No", "&No", QMessageBox::Question},
        {vbYesNoCancel + vbInformation + vbDefaultButton3, "", vbCancel, "&Sí|&No|Cancelar", "Cancelar",
         QMessageBox::Information},
        {vbAbortRetryIgnore, "&Omitir", vbIgnore, "&Anular|&Reintentar|&Omitir", "&Anular", QMessageBox::NoIcon},
        {vbRetryCancel, "&Reintentar", vbRetry, "&Reintentar|Cancelar", "&Reintentar", QMessageBox::NoIcon},
    };
    for (const Caso& c : casos) {
        VistoEnCaja visto;
        ContestaCaja(visto, QString::fromUtf8(c.pulsar));
        EXPECT_EQ(MsgBox("¿Seguro?", c.estilo), c.respuesta) << c.estilo;
        EXPECT_EQ(visto.titulo, "Ulvera Revudeza - Vid");
        EXPECT_EQ(visto.texto, "¿Seguro?");
        QStringList botones = visto.botones;
        QStringList esperados = QString::fromUtf8(c.botones).split('|');
        botones.sort();
        esperados.sort();
        EXPECT_EQ(botones, esperados) << c.estilo;
        EXPECT_EQ(visto.porDefecto, QString::fromUtf8(c.porDefecto)) << c.estilo;
        EXPECT_EQ(visto.icono, c.icono) << c.estilo;
    }
}

// A question the program waits on reads its whole title and stays in view: the window manager
// is offered no minimise button, and a box minimised all the same comes back at once (else the
// program waits on a box nobody sees). The message box, the input box and a window run through
// Ejecuta alike.
TEST_F(Prompts, LaPreguntaQueEsperaSeLeeEnteraYNoSeEsconde)
{
    DialogosReales reales;
    const QString titulo = QStringLiteral("Ulvera Revudeza - Hortícolas: eliminar los datos de la parcela");
    struct Visto {
        bool minimizable = true, aLaVista = false;
        int ancho = 0, necesario = 0;
    };
    // minimises the window the program waits on, then reads it once the event loop has run
    auto minimiza = [](Visto& visto) {
        QTimer::singleShot(0, [&visto] {
            auto* v = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(v, nullptr);
            visto.minimizable = v->windowFlags().testFlag(Qt::WindowMinimizeButtonHint);
            visto.ancho = v->width();
            visto.necesario = AnchoTitulo(v);
            v->showMinimized();
            QTimer::singleShot(20, v, [&visto, v] {
                visto.aLaVista = v->isVisible() && !v->isMinimized();
                v->done(0);
            });
        });
    };
    const std::pair<const char*, std::function<void()>> casos[] = {
        {"MsgBox", [&] { MsgBox(QStringLiteral("¿Eliminar los datos de la Parcela 7?"), vbYesNo + vbQuestion, titulo); }},
        {"InputBox", [&] { InputBox(QStringLiteral("Descripción"), titulo, QString()); }},
        {"Ejecuta", [&] {
             QDialog d;
             d.setWindowTitle(titulo);
             auto* capa = new QVBoxLayout(&d);
             capa->addWidget(new QPushButton(QStringLiteral("Aceptar")));
             capa->setSizeConstraint(QLayout::SetFixedSize);
             Ejecuta(d);
         }},
    };
    for (const auto& [nombre, pregunta] : casos) {
        Visto visto;
        minimiza(visto);
        pregunta();
        EXPECT_FALSE(visto.minimizable) << nombre;
        EXPECT_TRUE(visto.aLaVista) << nombre;
        EXPECT_GT(visto.necesario, 300) << nombre;
        EXPECT_GE(visto.ancho, visto.necesario) << nombre;
    }
}

TEST_F(Prompts, ElCuadroRealDeEntradaDevuelveLoTecleadoOVacio)
{
    DialogosReales reales;
    for (bool aceptar : {true, false}) {
        QString titulo;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            titulo = d->windowTitle();
            EXPECT_EQ(d->textValue(), "vieja");
            d->setTextValue("Finca sur");
            if (aceptar) d->accept();
            else d->reject();
        });
        EXPECT_EQ(InputBox("Descripción", "Base", "vieja"), aceptar ? "Finca sur" : "");
        EXPECT_EQ(titulo, "Base");
    }
}

namespace {
// HOME (and with it the documents folder, HOME/Documents without a user-dirs file) in a folder
// of the test while it lives.
struct CasaDePrueba {
    explicit CasaDePrueba(const QString& casa)
    {
        for (int i = 0; i < 2; ++i) {
            habia[i] = qEnvironmentVariableIsSet(kVars[i]);
            antes[i] = qgetenv(kVars[i]);
        }
        qputenv("HOME", casa.toUtf8());
        qputenv("XDG_CONFIG_HOME", (casa + "/.config").toUtf8());
    }
    ~CasaDePrueba()
    {
        for (int i = 0; i < 2; ++i) {
            if (habia[i]) qputenv(kVars[i], antes[i]);
            else qunsetenv(kVars[i]);
        }
    }
    static constexpr const char* kVars[2] = {"HOME", "XDG_CONFIG_HOME"};
    QByteArray antes[2];
    bool habia[2] = {false, false};
};
}  // namespace

// Where the file and folder choosers open: the folder (or file) the caller names when it exists;
// with none, the root, or one that does not exist, the last folder chosen, else the documents
// folder, else home. A bare name to save is proposed in that folder.
TEST_F(Prompts, LosSelectoresEmpiezanEnDocumentosOEnLaUltimaCarpeta)
{
    EntornoPrueba entorno;
    const QString casa = entorno.Ruta("casa"), documentos = casa + "/Documents";
    const QString listas = entorno.Ruta("listas"), informes = entorno.Ruta("informes");
    QDir().mkpath(casa);
    QDir().mkpath(listas);
    QDir().mkpath(informes);
    QFile marzo(listas + "/marzo.txt");
    ASSERT_TRUE(marzo.open(QIODevice::WriteOnly));
    marzo.close();
    CasaDePrueba hogar(casa);

    enum Tipo { Abrir, Guardar, Carpeta };
    struct Caso {
        const char* nombre;
        Tipo tipo;
        QString pedida;   // what the caller names
        QString abre;     // where the chooser opens ("@" stands for the start folder)
    };
    const Caso casos[] = {
        {"abrir sin carpeta", Abrir, "", "@"},
        {"abrir en la raíz", Abrir, "/", "@"},
        {"abrir en una carpeta", Abrir, listas, listas},
        {"abrir un archivo", Abrir, listas + "/marzo.txt", listas + "/marzo.txt"},
        {"abrir en una carpeta que no existe", Abrir, listas + "/no", "@"},
        {"guardar un nombre solo", Guardar, "documento.pdf", "@/documento.pdf"},
        {"guardar en una carpeta", Guardar, listas + "/lista.xlsx", listas + "/lista.xlsx"},
        {"guardar en una carpeta que no existe", Guardar, "/no/existe/lista.xlsx", "@/lista.xlsx"},
        {"guardar en la raíz", Guardar, "/", "@"},
        {"guardar sin nombre", Guardar, "", "@"},
        {"carpeta sin carpeta", Carpeta, "", "@"},
        {"carpeta en la raíz", Carpeta, "/", "@"},
        {"carpeta en una carpeta", Carpeta, listas, listas},
    };
    auto muestra = [](Tipo tipo, const QString& pedida) {
        switch (tipo) {
        case Abrir: return DialogoAbrir("Abrir", pedida, "Todos (*)");
        case Guardar: return DialogoGuardar("Guardar", pedida, "Todos (*)");
        case Carpeta: return DialogoCarpeta("Carpeta", pedida);
        }
        return QString();
    };
    const char* kTipos[] = {"Abrir", "Guardar", "Carpeta"};
    // without a documents folder: home; with one: the documents folder
    for (const QString& inicio : {casa, documentos}) {
        if (inicio == documentos) QDir().mkpath(documentos);
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nombre) + " / " + inicio.toStdString());
            GuionUI g;
            g.Espera(kTipos[c.tipo], "", "");
            EXPECT_EQ(muestra(c.tipo, c.pedida), "");
            ASSERT_EQ(CarpetasMostradas().size(), 1);
            EXPECT_EQ(CarpetasMostradas()[0], QString(c.abre).replace("@", inicio));
            EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
        }
    }

    // a script's answers are not remembered unless it asks
    {
        GuionUI g;
        g.Espera("Guardar", "", informes + "/informe.pdf").Espera("Abrir", "", "");
        DialogoGuardar("Guardar", "informe.pdf", "PDF (*.pdf)");
        DialogoAbrir("Abrir", "", "Todos (*)");
        EXPECT_EQ(CarpetasMostradas().value(1), documentos);
    }
    // the folder of a chosen file, then a chosen folder, is where the next chooser opens,
    // kept in the settings; one named by the caller still wins
    {
        GuionUI g;
        RecuerdaCarpetasDelGuion();
        g.Espera("Guardar", "", informes + "/informe.pdf")
            .Espera("Abrir", "", "")
            .Espera("Carpeta", "", listas)
            .Espera("Guardar", "", "")
            .Espera("Abrir", "", "");
        DialogoGuardar("Guardar", "informe.pdf", "PDF (*.pdf)");
        DialogoAbrir("Abrir", "/", "Todos (*)");
        DialogoCarpeta("Carpeta", "");
        DialogoGuardar("Guardar", "b.pdf", "PDF (*.pdf)");
        DialogoAbrir("Abrir", informes, "Todos (*)");
        EXPECT_EQ(CarpetasMostradas(), QStringList({documentos + "/informe.pdf", informes, informes,
                                                    listas + "/b.pdf", informes}));
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
    }
    EXPECT_EQ(GetSetting("Ulvera", "Multicultivo", "UltimaCarpeta"), listas);
    // a remembered folder that is gone: the documents folder again
    QDir(listas).removeRecursively();
    EXPECT_EQ(CarpetaInicial(), documentos);
    EXPECT_EQ(CarpetaInicial("/"), documentos);
    // the program's own data folder, or one inside it (remembered from the database chooser of
    // the start), is not proposed for the user's documents; a folder beside it is
    const QString datos = mdlConfig::CarpetaUsuario();
    for (const auto& [ultima, inicio] : {std::pair{datos, documentos}, std::pair{datos + "/copias", documentos},
                                         std::pair{datos + "2", datos + "2"}}) {
        QDir().mkpath(ultima);
        SaveSetting("Ulvera", "Multicultivo", "UltimaCarpeta", ultima);
        EXPECT_EQ(CarpetaInicial(), inicio) << ultima.toStdString();
    }
}

// A title proposed as a file name: what file systems refuse is replaced, blanks run together,
// every other character is kept; only a title longer than a file name holds (255 bytes, with
// room for an ending) is cut, at a whole word and before a bracket left open.
TEST_F(Prompts, NombreDeArchivoDeUnTitulo)
{
    // a chart of three curves, the last a climate one: 171 characters
    const QString grafica = QString::fromUtf8(
        "Gráfica Alm 2024/25 El Ejido Parral Melón Mosca blanca Adultos (nº/hoja), Alm 2024/25 El Ejido "
        "Parral Melón Trips Larvas (nº/flor), El Ejido 2024 Temperatura máxima (ºC)");
    // 40 words of 6 characters: the 35th ends at 244 bytes
    QString palabras;
    for (int i = 0; i < 40; ++i) palabras += (i ? " " : "") + QString("pal%1").arg(i, 3, 10, QChar('0'));
    const QString hasta35 = palabras.left(35 * 7 - 1);
    const struct {
        QString titulo, nombre;
    } casos[] = {
        {"Recintos SIGPAC de Cuaderno Explotación: 01/04-00470-24-0001",
         "Recintos SIGPAC de Cuaderno Explotación 01-04-00470-24-0001"},
        {"  Parcelas\n\t<todas>  *  \"2024\"? ", "Parcelas _todas_ _ _2024__"},
        {"a\\b|c~d", "a-b-c_d"},
        {"", ""},
        {grafica, QString(grafica).replace('/', '-')},
        {QString::fromUtf8("Humedad (%) [media] & lluvia #2; ñandú, 'pozo' = 1+1 {ºC} ¿sí?"),
         QString::fromUtf8("Humedad (%) [media] & lluvia #2; ñandú, 'pozo' = 1+1 {ºC} ¿sí_")},
        {QString(200, 'x'), QString(200, 'x')},
        // one endless word: cut where the room ends, letters of two bytes too
        {QString(300, 'x'), QString(245, 'x')},
        {QString(150, QChar(0x00F1)), QString(122, QChar(0x00F1))},
        // at the last whole word that fits
        {palabras, hasta35},
        // a bracket the room ends in goes whole
        {hasta35.left(hasta35.size() - 7) + " (ºC máx)", hasta35.left(hasta35.size() - 7)},
    };
    for (const auto& c : casos) EXPECT_EQ(NombreDeArchivo(c.titulo), c.nombre) << c.titulo.toStdString();
}

// The real save chooser opens in the documents folder with the name proposed; the folder of
// the file chosen is where the real open chooser opens next.
TEST_F(Prompts, ElSelectorRealEmpiezaEnDocumentosYRecuerdaLaCarpeta)
{
    EntornoPrueba entorno;
    const QString casa = entorno.Ruta("casa"), documentos = casa + "/Documents", destino = entorno.Ruta("pdf");
    QDir().mkpath(documentos);
    QDir().mkpath(destino);
    CasaDePrueba hogar(casa);
    DialogosReales reales;
    QString carpeta, propuesto;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        carpeta = d->directory().absolutePath();
        propuesto = d->selectedFiles().value(0);
        d->selectFile(destino + "/fichas.pdf");
        QMetaObject::invokeMethod(d, "accept");
    });
    EXPECT_EQ(DialogoGuardar("Imprimir en archivo PDF", "documento.pdf", "Documentos PDF (*.pdf)"),
              destino + "/fichas.pdf");
    EXPECT_EQ(carpeta, documentos);
    EXPECT_EQ(propuesto, documentos + "/documento.pdf");
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        carpeta = d->directory().absolutePath();
        d->reject();
    });
    EXPECT_EQ(DialogoAbrir("Abrir", "", "Todos (*)"), "");
    EXPECT_EQ(carpeta, destino);
}

// A name chosen to save that does not end with one of the dialog's own endings (in any letter
// case, of any of its filters) gets the one the chosen filter offers, whoever answers: a script, or
// the user typing in the real dialog; a dot in the name is no ending ("Finca S.Juan", "x.txt"), a
// quoted name is written as typed, and a cancel stays empty.
TEST_F(Prompts, ElNombreSinTerminacionLlevaLaQueOfreceElDialogo)
{
    EntornoPrueba entorno;
    const QString carpeta = entorno.Ruta("guardar");
    ASSERT_TRUE(QDir().mkpath(carpeta + "/sub"));
    const QString grafica = QString::fromUtf8("Gráfica Ulvera (*.GRV *.grv)");
    const QString imagen = QString::fromUtf8("Imágen (*.bmp);;Imágen PNG (*.png)");
    const QString hoja = QString::fromUtf8("Hojas de cálculo (*.xlsx)");
    const QString pdf = QStringLiteral("Documentos PDF (*.pdf)");
    // what the user typed and the filter chosen (0 the first), and the file that is written
    const struct {
        const char* tecleado;
        QString filtro;
        int elegirFiltro;
        const char* elegido;   // "" : cancelled
    } casos[] = {
        {"prays_temp", grafica, 0, "prays_temp.GRV"},
        {"entera", grafica, 0, "entera.GRV"},
        {"prays_temp.GRV", grafica, 0, "prays_temp.GRV"},
        {"prays.grv", grafica, 0, "prays.grv"},
        {"entera.Grv", grafica, 0, "entera.Grv"},
        {"Finca S.Juan", grafica, 0, "Finca S.Juan.GRV"},
        {"Finca J.Perez", grafica, 0, "Finca J.Perez.GRV"},
        {"x.txt", grafica, 0, "x.txt.GRV"},
        {"otra.png", grafica, 0, "otra.png.GRV"},
        {"l'olivo \"b\"", grafica, 0, "l'olivo \"b\".GRV"},
        {"Informe Sr.Lopez", pdf, 0, "Informe Sr.Lopez.pdf"},
        {"informe.", pdf, 0, "informe.pdf"},
        {"informe.PDF", pdf, 0, "informe.PDF"},
        {"Parc. 3 2024", hoja, 0, "Parc. 3 2024.xlsx"},
        {"Parcela 1.2", hoja, 0, "Parcela 1.2.xlsx"},
        {"hoja.XLSX", hoja, 0, "hoja.XLSX"},
        {"foto", imagen, 0, "foto.bmp"},
        {"foto", imagen, 1, "foto.png"},
        {"foto.BMP", imagen, 1, "foto.BMP"},
        {"foto.png", imagen, 0, "foto.png"},
        {"foto.jpg", imagen, 1, "foto.jpg.png"},
        {"Agenda Ulvera", "Archivo de texto (*.TXT)", 0, "Agenda Ulvera.TXT"},
        {"COOP151226", "Base Datos (*.MDB *.mdb)", 0, "COOP151226.MDB"},
        {"todo", "Todos (*)", 0, "todo"},
        {"todo", "Todos (*.*)", 0, "todo"},
        {"sub", grafica, 0, "sub"},
        {"", grafica, 0, ""},
    };
    // a script's answer, as a user who keeps the first filter
    for (const auto& c : casos) {
        if (c.elegirFiltro != 0) continue;
        SCOPED_TRACE(std::string("guion: ") + c.tecleado + " / " + c.filtro.toStdString());
        const QString respuesta = *c.tecleado ? carpeta + "/" + QString::fromUtf8(c.tecleado) : QString();
        const QString esperado = *c.elegido ? carpeta + "/" + QString::fromUtf8(c.elegido) : QString();
        GuionUI g;
        g.Espera("Guardar", "", respuesta);
        EXPECT_EQ(DialogoGuardar("Guardar", carpeta, c.filtro), esperado);
        EXPECT_EQ(g.Errores(), QStringList());
    }

    // the real dialog: the filter chosen, the name typed with keys in the name box, Enter; what is
    // written is the name as typed, quotes and all
    DialogosReales reales;
    for (const auto& c : casos) {
        if (!*c.tecleado || QString::fromUtf8(c.tecleado) == "sub") continue;
        SCOPED_TRACE(std::string("diálogo: ") + c.tecleado + " / " + c.filtro.toStdString());
        bool enfocado = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->selectNameFilter(d->nameFilters().value(c.elegirFiltro));
            auto* nombre = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nombre, nullptr);
            nombre->setFocus();
            enfocado = QTest::qWaitFor([&] { return nombre->hasFocus(); }, 2000);
            nombre->selectAll();
            QTest::keyClicks(nombre, QString::fromUtf8(c.tecleado));
            QTest::keyClick(nombre, Qt::Key_Return);
            if (d->isVisible()) d->reject();
        });
        EXPECT_EQ(DialogoGuardar("Guardar", carpeta, c.filtro), carpeta + "/" + QString::fromUtf8(c.elegido));
        EXPECT_TRUE(enfocado);
    }
}

namespace {
// How a user confirms the save dialog after typing or choosing a name.
enum class Confirma { Intro, Boton, DobleClic };

// The dialog's file list as shown (its detail view or its list view) and the row of a file in it,
// once the folder has been read.
std::pair<QAbstractItemView*, QModelIndex> FilaDelArchivo(QFileDialog& d, const QString& ruta)
{
    QAbstractItemView* vista = nullptr;
    for (const char* nombre : {"treeView", "listView"}) {
        auto* v = d.findChild<QAbstractItemView*>(QString::fromLatin1(nombre));
        if (v && v->isVisible()) vista = v;
    }
    if (!vista) return {};
    auto* archivos = d.findChild<QFileSystemModel*>();
    auto* proxy = qobject_cast<QAbstractProxyModel*>(vista->model());
    if (!archivos) return {vista, {}};
    QModelIndex fila;
    (void)QTest::qWaitFor([&] {
        const QModelIndex origen = archivos->index(ruta);
        fila = proxy ? proxy->mapFromSource(origen) : origen;
        return fila.isValid() && vista->visualRect(fila).isValid();
    }, 5000);
    return {vista, fila};
}
// Types a text key by key as a user does, letters beyond ASCII ("ñ") included.
void TecleaPrompts(QWidget* caja, const QString& texto)
{
    for (const QChar c : texto) {
        if (c.unicode() < 128)
            QTest::keyClick(caja, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, caja, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

}  // namespace

// However the save dialog is confirmed (Enter in the name box, the "Guardar" button, a double click
// on the file), a file of the name that will be written is asked about, naming that file: the name
// typed without its ending too. "No" leaves the file as it was and the dialog open; "Sí" gives it.
TEST_F(Prompts, ElDialogoPreguntaAntesDeReemplazarElArchivoQueSeGuarda)
{
    EntornoPrueba entorno;
    const QString carpeta = entorno.Ruta("reemplazar");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QString grafica = QString::fromUtf8("Gráfica Ulvera (*.GRV *.grv)");
    const QString imagen = QString::fromUtf8("Imágen (*.bmp);;Imágen PNG (*.png)");
    const QByteArray contenido("lo que el usuario guardó\n");
    const struct {
        const char* tecleado;   // for a double click: the file clicked
        QString filtro;
        const char* existente;
        Confirma confirma;
        const char* pulsar;     // the replace question's button
    } casos[] = {
        {"entera", grafica, "entera.GRV", Confirma::Intro, "&No"},
        {"entera", grafica, "entera.GRV", Confirma::Intro, "&Sí"},
        {"entera", grafica, "entera.GRV", Confirma::Boton, "&No"},
        {"entera", grafica, "entera.GRV", Confirma::Boton, "&Sí"},
        {"entera.GRV", grafica, "entera.GRV", Confirma::Intro, "&No"},
        {"entera.GRV", grafica, "entera.GRV", Confirma::DobleClic, "&No"},
        {"entera.GRV", grafica, "entera.GRV", Confirma::DobleClic, "&Sí"},
        {"Finca S.Juan", grafica, "Finca S.Juan.GRV", Confirma::Intro, "&No"},
        {"entera", imagen, "entera.bmp", Confirma::Intro, "&No"},
        {"hoja", QString::fromUtf8("Hojas de cálculo (*.xlsx)"), "hoja.xlsx", Confirma::Intro, "&No"},
        {"Informe Sr.Lopez", QStringLiteral("Documentos PDF (*.pdf)"), "Informe Sr.Lopez.pdf", Confirma::Boton, "&No"},
    };
    DialogosReales reales;
    for (const auto& c : casos) {
        const QString existente = carpeta + "/" + QString::fromUtf8(c.existente);
        SCOPED_TRACE(std::string(c.tecleado) + " / " + std::to_string(int(c.confirma)) + " / " + c.pulsar);
        {
            QFile f(existente);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(contenido);
        }
        VistoEnCaja pregunta;
        bool abiertoTrasNo = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            auto* nombre = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nombre, nullptr);
            ContestaCajaCuandoSalga(pregunta.texto, QString::fromUtf8(c.pulsar));
            if (c.confirma == Confirma::DobleClic) {
                const auto [vista, fila] = FilaDelArchivo(*d, existente);
                ASSERT_NE(vista, nullptr);
                ASSERT_TRUE(fila.isValid());
                const QPoint punto = vista->visualRect(fila).center();
                QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, punto);
                QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, punto);
            } else {
                // the name typed as a user types it, the folder shown: the caret in the name box
                ASSERT_TRUE(FilaDelArchivo(*d, existente).second.isValid());
                nombre->setFocus();
                ASSERT_TRUE(QTest::qWaitFor([&] { return nombre->hasFocus(); }, 2000));
                nombre->selectAll();
                QTest::keyClicks(nombre, QString::fromUtf8(c.tecleado));
                if (c.confirma == Confirma::Intro) {
                    QTest::keyClick(nombre, Qt::Key_Return);
                } else {
                    auto* botones = d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
                    ASSERT_NE(botones, nullptr);
                    QPushButton* guardar = qobject_cast<QPushButton*>(botones->button(QDialogButtonBox::Save));
                    if (!guardar) guardar = qobject_cast<QPushButton*>(botones->button(QDialogButtonBox::Open));
                    ASSERT_NE(guardar, nullptr);
                    QTest::mouseClick(guardar, Qt::LeftButton);
                }
            }
            abiertoTrasNo = d->isVisible();
            if (d->isVisible()) d->reject();
        });
        const QString elegido = DialogoGuardar("Guardar", carpeta, c.filtro);
        EXPECT_EQ(pregunta.texto, QString::fromUtf8("«%1» ya existe.\n¿Desea reemplazarlo?").arg(QString::fromUtf8(c.existente)));
        if (QString::fromUtf8(c.pulsar) == "&No") {
            EXPECT_TRUE(abiertoTrasNo);
            EXPECT_EQ(elegido, QString());
        } else {
            EXPECT_EQ(elegido, existente);
        }
        // the dialog writes nothing: the file is as it was
        QFile f(existente);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), contenido);
        EXPECT_EQ(QDir(carpeta).entryList(QDir::Files), QStringList{QString::fromUtf8(c.existente)});
        f.close();
        QFile::remove(existente);
    }
}

// A name too long for the file system is refused saying why: while it is typed a line of the dialog
// says it (Qt greys "Guardar" for a name too long as typed), and Enter tells it in a message box and
// leaves the dialog open, also for a name that reaches the limit with its ending or with letters
// that take two bytes. A script's answer is refused the same way.
TEST_F(Prompts, UnNombreDemasiadoLargoSeRechazaDiciendoPorQue)
{
    EntornoPrueba entorno;
    const QString carpeta = entorno.Ruta("largo");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QString grafica = QString::fromUtf8("Gráfica Ulvera (*.GRV *.grv)");
    {
        GuionUI g;
        g.Espera("Guardar", "", carpeta + "/" + QString(300, 'a')).MsgBox("demasiado largo");
        EXPECT_EQ(DialogoGuardar("Guardar", carpeta, grafica), QString());
        // one byte over what can be written beside it (the temporary file's name is longer)
        g.Espera("Guardar", "", carpeta + "/" + QString(236, 'a')).MsgBox("hasta 239 bytes");
        EXPECT_EQ(DialogoGuardar("Guardar", carpeta, grafica), QString());
        EXPECT_EQ(g.Errores(), QStringList());
    }
    {
        // the longest name it gives back is written whole, through the writer of saved files
        const QString otra = entorno.Ruta("cabe");
        ASSERT_TRUE(QDir().mkpath(otra));
        GuionUI g;
        g.Espera("Guardar", "", otra + "/" + QString(235, 'b'));
        const QString ruta = DialogoGuardar("Guardar", otra, grafica);
        EXPECT_EQ(QFileInfo(ruta).fileName(), QString(235, 'b') + ".GRV");
        ArchivoEntero archivo(ruta);
        ASSERT_FALSE(archivo.Temporal().isEmpty()) << archivo.Causa().toStdString();
        {
            QFile f(archivo.Temporal());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("grafica");
        }
        EXPECT_TRUE(archivo.Confirma()) << archivo.Causa().toStdString();
        EXPECT_TRUE(QFileInfo::exists(ruta));
        EXPECT_EQ(g.Errores(), QStringList());
    }

    DialogosReales reales;
    const struct {
        QString tecleado;
        bool botonGris;    // Qt's own check, on the name as typed
        bool enCaja;       // told on Enter in a message box
    } casos[] = {
        {QString(300, 'a'), true, true},
        {QString(253, 'a'), false, true},                    // 257 bytes with ".GRV"
        {QString(130, QChar(0x00F1)), false, true},          // 130 letters, 260 bytes
        {QString(244, 'a'), false, true},                    // 248 bytes: no room for the temporary file
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado.size());
        QString aviso, caja, gris;
        bool abierto = false;
        VistoEnCaja visto;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            auto* nombre = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nombre, nullptr);
            nombre->setFocus();
            nombre->selectAll();
            TecleaPrompts(nombre, c.tecleado);
            auto* linea = d->findChild<QLabel*>(QStringLiteral("avisoNombre"));
            if (linea && linea->isVisible()) aviso = linea->text();
            auto* botones = d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            ASSERT_NE(botones, nullptr);
            gris = botones->button(QDialogButtonBox::Save) && !botones->button(QDialogButtonBox::Save)->isEnabled()
                       ? "gris"
                       : "";
            if (c.enCaja) ContestaCajaCuandoSalga(visto.texto, "Aceptar");
            QTest::keyClick(nombre, Qt::Key_Return);
            abierto = d->isVisible();
            if (d->isVisible()) d->reject();
        });
        EXPECT_EQ(DialogoGuardar("Guardar", carpeta, grafica), QString());
        EXPECT_TRUE(abierto);
        EXPECT_TRUE(aviso.contains("demasiado largo")) << aviso.toStdString();
        EXPECT_TRUE(aviso.contains("239 bytes")) << aviso.toStdString();
        EXPECT_EQ(gris == "gris", c.botonGris);
        if (c.enCaja) {
            EXPECT_EQ(visto.texto, aviso);
        }
        EXPECT_EQ(QDir(carpeta).entryList(QDir::Files), QStringList());
    }
}

// A name typed with a folder the folder shown does not hold ("a/b") is told as such in the
// dialog, which stays open: nothing is written, and the user types another name there.
TEST_F(Prompts, UnNombreEnUnaCarpetaQueNoExisteSeDiceEnElDialogo)
{
    EntornoPrueba entorno;
    const QString carpeta = entorno.Ruta("graficas");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    DialogosReales reales;
    bool abierto = false;
    VistoEnCaja visto;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        auto* nombre = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nombre, nullptr);
        nombre->setFocus();
        nombre->selectAll();
        TecleaPrompts(nombre, "a/b");
        ContestaCajaCuandoSalga(visto.texto, "Aceptar");
        QTest::keyClick(nombre, Qt::Key_Return);
        abierto = d->isVisible();
        if (d->isVisible()) d->reject();
    });
    EXPECT_EQ(DialogoGuardar("Guardar", carpeta, QString::fromUtf8("Gráfica Ulvera (*.GRV *.grv)")), QString());
    EXPECT_TRUE(abierto);
    EXPECT_EQ(visto.texto.toStdString(),
              ("La carpeta «" + carpeta + "/a» no existe.\nElija una carpeta que exista o escriba otro nombre.").toStdString());
    EXPECT_EQ(QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(Prompts, ElSelectorRealMuestraTipoTamanioYFechaEnEspanol)
{
    mdlConfig::FijaIdiomaPrograma();
    DialogosEnEspanol();
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
    EntornoPrueba entorno;
    const QString carpeta = entorno.Ruta("elegir");
    ASSERT_TRUE(QDir().mkpath(carpeta + "/Campaña 2024"));
    QFile datos(carpeta + "/parcelas.mdb");
    ASSERT_TRUE(datos.open(QIODevice::WriteOnly));
    datos.write(QByteArray(1536, 'x'));
    datos.close();
    // 25 March: a day that cannot be read as a month
    const timespec cuando{QDateTime(QDate(2024, 3, 25), QTime(14, 7)).toSecsSinceEpoch(), 0};
    const timespec tiempos[2] = {cuando, cuando};
    for (const QString& r : {carpeta + "/Campaña 2024", carpeta + "/parcelas.mdb"})
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(r).constData(), tiempos, 0), 0);

    DialogosReales reales;
    QMap<QString, QStringList> filas;   // name -> size, kind, date as the detail view shows them
    QStringList cabecera, botones, cortados;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        auto* vista = d->findChild<QTreeView*>();
        ASSERT_NE(vista, nullptr);
        const QAbstractItemModel* m = vista->model();
        auto leidas = [&] {
            const QModelIndex raiz = vista->rootIndex();
            filas.clear();
            for (int f = 0; f < m->rowCount(raiz); ++f) {
                QStringList columnas;
                for (int c = 1; c < 4; ++c) columnas << m->index(f, c, raiz).data().toString();
                filas.insert(m->index(f, 0, raiz).data().toString(), columnas);
            }
            return filas.size() == 2 && !filas.first().value(2).isEmpty() && !filas.last().value(2).isEmpty();
        };
        // the folder is read by a thread of its own
        QElapsedTimer reloj;
        reloj.start();
        while (!leidas() && reloj.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        for (int c = 0; c < 4; ++c) cabecera << m->headerData(c, Qt::Horizontal).toString();
        // the size, kind and date of each entry and every heading read whole, the dialog on the screen
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        cortados = CabecerasCortadas(d);
        const QModelIndex raiz = vista->rootIndex();
        for (int f = 0; f < m->rowCount(raiz); ++f)
            for (int c = 1; c < 4; ++c) {
                const QString texto = m->index(f, c, raiz).data().toString();
                const int necesario = vista->fontMetrics().horizontalAdvance(texto) + 6;
                if (vista->columnWidth(c) < necesario)
                    cortados << QStringLiteral("'%1' %2 < %3").arg(texto).arg(vista->columnWidth(c)).arg(necesario);
            }
        const QRect pantalla = d->screen()->availableGeometry();
        if (d->width() > pantalla.width() || d->height() > pantalla.height()) cortados << QStringLiteral("dialog larger than the screen");
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
            if (!b->text().isEmpty()) botones << b->text();
        d->reject();
    });
    EXPECT_EQ(DialogoAbrir("Abrir", carpeta, "Bases de datos (*.mdb)"), "");
    EXPECT_EQ(filas.value("Campaña 2024"), (QStringList{"", "Carpeta", "25/3/24 14:07"}));
    const QStringList archivo = filas.value("parcelas.mdb");
    ASSERT_EQ(archivo.size(), 3);
    EXPECT_EQ(archivo[0], "1,50 KiB");
    EXPECT_EQ(archivo[2], "25/3/24 14:07");
    EXPECT_EQ(cabecera, (QStringList{"Nombre", "Tamaño", "Tipo", "Última modificación"}));
    EXPECT_EQ(cortados.join(" | ").toStdString(), "");
    botones.sort();
    EXPECT_EQ(botones, (QStringList{"&Abrir", "Cancelar"}));
}

#include "prompts_test.moc"

// A message box shows its whole text whatever the window manager does as it maps it: reported
// first at a size of its own, narrower than the box, it comes back to the box's own size (never to
// its title's, which cut a question to one line 200 pixels wide). Short and long texts, narrow and
// wide titles, each with its buttons.
TEST_F(Prompts, LaCajaMostradaSeLeeEntera)
{
    struct Caso {
        const char* titulo;
        const char* texto;
        int estilo;
    };
    const Caso casos[] = {
        {"Ulvera Olivo", "¿Quería escribir 38450? El punto se toma como separador decimal: 38,450", vbYesNo + vbQuestion},
        {"Ulvera Olivo", "No se puede suprimir el dato Dia. Para modificarlo, escribir sobre el", vbInformation},
        {"Ulvera Olivo", "Día duplicado o dato Día no válido", vbInformation},
        {"Ulvera Olivo", "Sí", vbOKOnly},
        {"Ulvera Revudeza - Hortícolas: eliminar los datos de la parcela", "¿Eliminar?", vbYesNoCancel + vbExclamation},
        {"Ulvera Olivo",
         "Una línea larga que no cabe en la mitad de la pantalla y que la caja tiene que partir en varias líneas "
         "para que se lea entera sin salir de la pantalla ni cortarse por ningún lado, con sus botones debajo.",
         vbOKCancel + vbCritical},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        GuionUI g;
        g.MuestraCajas().AceptaMensajes();
        MsgBox(QString::fromUtf8(c.texto), c.estilo, QString::fromUtf8(c.titulo));
        ASSERT_EQ(g.Mostrados().size(), 1);
        const Mostrado& m = g.Mostrados()[0];
        EXPECT_EQ(m.cortado, "") << m.tamanio.width() << "x" << m.tamanio.height();
        EXPECT_GT(m.tamanio.width(), 0);
        EXPECT_TRUE(g.Errores().isEmpty());
    }
}

// A message opens over the window it belongs to, centred on it, even when no window is active (as
// just after a dialog closed, before the window manager hands the activation back): over the
// active window, else over the modal window the program waits on, else over the window last
// active that is still shown; never on its own in the middle or the corner of the screen.
TEST_F(Prompts, LaCajaSeAbreSobreSuVentanaAunqueNingunaEsteActiva)
{
    enum class Antes { Activa, NingunaActiva, DialogoModal, DialogoCerrado };
    struct Caso {
        const char* nombre;
        Antes antes;
        bool sobreDialogo;   // else over the main window
    };
    const Caso casos[] = {
        {"ventana activa", Antes::Activa, false},
        {"ninguna activa", Antes::NingunaActiva, false},
        {"diálogo modal sin activar", Antes::DialogoModal, true},
        {"diálogo recién cerrado", Antes::DialogoCerrado, false},
    };
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // the main window in the screen's upper left quarter, the dialog in its lower right one:
        // neither centred on the screen
        QWidget principal;
        principal.setWindowTitle(QStringLiteral("Principal"));
        principal.setGeometry(QRect(pantalla.topLeft() + QPoint(10, 30), pantalla.size() / 2));
        principal.show();
        QApplication::setActiveWindow(&principal);
        QDialog dialogo(&principal);
        dialogo.setWindowTitle(QStringLiteral("Diálogo"));
        dialogo.setGeometry(QRect(pantalla.center() + QPoint(0, 30), pantalla.size() / 2 - QSize(20, 40)));
        if (c.antes == Antes::DialogoModal || c.antes == Antes::DialogoCerrado) {
            dialogo.setWindowModality(Qt::ApplicationModal);
            dialogo.show();
            QApplication::setActiveWindow(&dialogo);
            QCoreApplication::processEvents();
            if (c.antes == Antes::DialogoCerrado) dialogo.hide();
        }
        QCoreApplication::processEvents();
        if (c.antes != Antes::Activa) QApplication::setActiveWindow(nullptr);
        ASSERT_EQ(QApplication::activeWindow() != nullptr, c.antes == Antes::Activa);

        GuionUI g;
        g.MuestraCajas().AceptaMensajes();
        MsgBox(QStringLiteral("Teclear las 4 cifras del año "), vbInformation);
        ASSERT_EQ(g.Mostrados().size(), 1);
        const Mostrado& m = g.Mostrados()[0];
        const QWidget* ventana = c.sobreDialogo ? static_cast<QWidget*>(&dialogo) : &principal;
        EXPECT_EQ(m.sobre, ventana);
        const QPoint desvio = m.geometria.center() - ventana->geometry().center();
        EXPECT_LE(desvio.manhattanLength(), 40) << "caja en " << m.geometria.x() << "," << m.geometria.y();
        EXPECT_TRUE(pantalla.contains(m.geometria));
    }
}


// The open dialog lists the data folder: the data file's side files (its log and shared index,
// which the database layer keeps locked while it is open) are listed with a type, and are not
// opened to find it: opening and closing one from outside the layer drops the layer's locks, and a
// second program opening the data file then rebuilds the index under the first one's feet (the
// next save of the first one dies on it).
TEST_F(Prompts, ElSelectorNoAbreLosArchivosDeTrabajoDeLaBaseDeDatos)
{
    mdlConfig::FijaIdiomaPrograma();
    DialogosEnEspanol();
    EntornoPrueba entorno;
    const QString carpeta = entorno.Ruta("datos");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    BDatos bd;
    CreaBD(bd, carpeta + "/ULVHorti.MDB", {"CREATE TABLE T (A TEXT(10))", "INSERT INTO T (A) VALUES ('x')"});
    const QString indice = carpeta + "/ULVHorti.MDB-shm";
    ASSERT_TRUE(QFileInfo::exists(indice));
    ASSERT_TRUE(TieneBloqueo(indice, kBloqueoIndice));

    DialogosReales reales;
    QMap<QString, QString> tipos;   // name -> type, as the detail view shows them
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        auto* vista = d->findChild<QTreeView*>();
        ASSERT_NE(vista, nullptr);
        const QAbstractItemModel* m = vista->model();
        // the folder is read by a thread of its own; the types come with the rows
        QElapsedTimer reloj;
        reloj.start();
        auto leidas = [&] {
            const QModelIndex raiz = vista->rootIndex();
            tipos.clear();
            for (int f = 0; f < m->rowCount(raiz); ++f)
                tipos.insert(m->index(f, 0, raiz).data().toString(), m->index(f, 2, raiz).data().toString());
            return tipos.size() == 3 && !tipos.values().contains(QString());
        };
        while (!leidas() && reloj.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QTest::qWait(300);   // anything the dialog still does for the rows shown
        leidas();
        d->reject();
    });
    EXPECT_EQ(DialogoAbrir("Abrir", carpeta, "Todos (*)"), "");
    EXPECT_EQ(tipos.keys(), (QStringList{"ULVHorti.MDB", "ULVHorti.MDB-shm", "ULVHorti.MDB-wal"}));
    EXPECT_FALSE(tipos.value("ULVHorti.MDB-shm").isEmpty());
    EXPECT_TRUE(TieneBloqueo(indice, kBloqueoIndice));

    // another program opens the file every 5 ms while the program saves into it: every row saved
    // is there, and the file is sound
    QProcess lector;
    lector.start(QStringLiteral(LECTOR_DATOS), {carpeta + "/ULVHorti.MDB", "3000"});
    ASSERT_TRUE(lector.waitForStarted());
    QElapsedTimer reloj;
    reloj.start();
    int guardadas = 1;
    while (reloj.elapsed() < 2500) {
        bd.Ejecutar(QString("INSERT INTO T (A) VALUES ('%1')").arg(++guardadas));
        QTest::qWait(2);
    }
    ASSERT_TRUE(lector.waitForFinished(10000));
    EXPECT_GT(lector.readAllStandardOutput().trimmed().toInt(), 100);
    EXPECT_EQ(FilasDe(bd, "SELECT COUNT(*) FROM T"), QStringList{QString::number(guardadas)});
    EXPECT_EQ(FilasDe(bd, "SELECT * FROM pragma_quick_check"), QStringList{"ok"});
}
