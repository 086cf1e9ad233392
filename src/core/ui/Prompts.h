#pragma once
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

// Every message box, input box and standard dialog of the program goes through here,
// so that a test can answer them in order and read what was shown.
namespace ui {

// Button and icon flags, and the answers, as the program's message boxes use them.
enum Estilo : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum Respuesta : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// Title empty: the application's title (mdlVariables::gTituloApp, else "Ulvera Revudeza").
int MsgBox(const QString& texto, int estilo = vbOKOnly, const QString& titulo = QString());
// A note told beside a box (NotaCasilla), which asks nothing: counted as shown to the user, and
// recorded by a test script as a "Nota" at the place the note showed ('geometria') over the
// window 'sobre'.
void NotaMostrada(const QString& texto, const QRect& geometria, const QWidget* sobre);
// Leaving a window whose save was just refused: 'queNo' says what was not saved ("No se ha
// guardado la ficha."); the user is asked whether to close the window without saving it, "No"
// the default. True when the window may close: nothing is written then, and what is stored stays.
bool SalirSinGuardar(const QString& queNo);
// Returns the typed text, or "" when cancelled.
QString InputBox(const QString& texto, const QString& titulo = QString(), const QString& defecto = QString());
// File dialogs: the chosen path, or "" when cancelled. 'filtro' in Qt form ("Bases de datos (*.mdb)").
QString DialogoAbrir(const QString& titulo, const QString& carpeta, const QString& filtro);
// To save: a name that does not end with one of the filters' endings (any letter case) gets the one
// of the filter chosen; the dialog asks before a file of that whole name is replaced, and refuses,
// saying why, a name too long for the file system.
QString DialogoGuardar(const QString& titulo, const QString& carpetaONombre, const QString& filtro);
QString DialogoCarpeta(const QString& titulo, const QString& carpeta);
// Qt's own texts (standard dialogs and their buttons) in Spanish whatever the system's locale,
// as the program's windows: Qt's Spanish catalogue and what it lacks, and Qt's own dialogs
// rather than the desktop's. Once the application exists; again does nothing.
void DialogosEnEspanol();
// Colour as 0xBBGGRR (the program's colour values); -1 when cancelled.
long DialogoColor(long inicial);
// Font dialog: true when accepted; name/size/bold/italic in and out.
bool DialogoFuente(QString& nombre, double& tamanio, bool& negrita, bool& cursiva);

// Runs a modal window: exec() in the program; in a test, the handler registered for the
// window's class (its metaObject()->className()) drives it and returns the result.
int Ejecuta(QDialog& ventana);

// ---- The test script ----
// One expected prompt: kind ("MsgBox", "Nota", "InputBox", "Abrir", "Guardar", "Carpeta", "Color",
// "Fuente"), a text the prompt must contain (empty: any) and the answer to give
// (for MsgBox a Respuesta number as text; for the others the text returned).
struct Paso {
    QString tipo;
    QString contiene;
    QString respuesta;
};
struct Mostrado {
    QString tipo;
    QString texto;
    QString titulo;
    int estilo = 0;
    // With MuestraCajas: the message box's size as it showed, and what of its text did not show
    // whole (empty when it all did).
    QSize tamanio;
    QString cortado;
    // With MuestraCajas: where the message box showed on the screen, and the window it opened over
    // (none: on its own).
    QRect geometria;
    const QWidget* sobre = nullptr;
};

// While a script is active every prompt is answered from it in order; a prompt with no
// step left, or not matching the next step, is recorded as an error (Errores()) and
// answered with vbCancel / "".
class GuionUI {
public:
    GuionUI();
    ~GuionUI();
    GuionUI& Espera(const QString& tipo, const QString& contiene, const QString& respuesta);
    GuionUI& MsgBox(const QString& contiene, int respuesta = vbOK) { return Espera("MsgBox", contiene, QString::number(respuesta)); }
    // A note beside a box (NotaCasilla) whose text contains 'contiene': it is awaited in its
    // turn as a message is, and answered by nothing.
    GuionUI& Nota(const QString& contiene) { return Espera("Nota", contiene, QString()); }
    // Answers every MsgBox that is not scripted with this answer instead of failing (and takes
    // every note that is not scripted).
    GuionUI& AceptaMensajes(int respuesta = vbOK);
    // Message boxes are shown as the program shows them (on the test's screen, offscreen), the
    // window system reporting each first at a size of its own and then at the size the box asks
    // for, as a window manager does; each is measured (Mostrado::tamanio, Mostrado::cortado) and
    // closed, and then answered from the script.
    GuionUI& MuestraCajas();
    // Handler for a window class run through Ejecuta.
    GuionUI& Ventana(const QString& clase, std::function<int(QDialog&)> manejador);

    const QList<Mostrado>& Mostrados() const;
    QStringList Textos() const;             // texts of every prompt shown, in order
    QStringList Errores() const;            // unexpected prompts and steps left unused
    int PasosPendientes() const;

    // internal
    struct Estado;
    static Estado* activo();
private:
    std::unique_ptr<Estado> e_;
};

// True while a test script is active (no real window may block).
bool EnPrueba();
}
