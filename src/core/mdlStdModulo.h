#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;
class QComboBox;
class QListWidget;

// Small services used by nearly every window: help, keyed texts, program start,
// key filters for numeric and upper-case boxes, numbers, lists and paths.
namespace mdlStdModulo {

// Help commands: a help file at its default topic, or a topic by context number.
inline constexpr int AyudaTema = 0;
inline constexpr int AyudaContexto = 15;

// Opens the help page for a help file ("ULVERA.CHM", any folder, any letter case) and,
// with AyudaContexto, the topic 'datos'. Pages are our own HTML (help/<file>/...).
void MuestraAyuda(QWidget* ventana, const QString& archivoAyuda, int comando, long datos);
// The page a help request opens (a file path), empty when the help file is unknown.
QString PaginaAyuda(const QString& archivoAyuda, int comando, long datos);

// LITERALES.DESCLIT of the common auxiliary database for a code; empty when none.
QString LeeLiteral(const QString& codigo);

// Starts the desktop's calculator (the first of the usual ones found on PATH); says so when none
// is installed.
void AbreCalculadora();
// Starts a program; "No se encuentra el programa: " + command when it cannot start.
void EjecutaPrograma(const QString& lineaOrden);
// Opens a document with the desktop's program: 1 opened, 0 missing or failed.
int AbreDocumento(const QString& ruta);
// The web browser to start for links, or empty when none is found.
QString RutaNavegador();
// Opens a web address with the browser found at start (gRutaNavegador); nothing without one.
void AbreDireccionWeb(const QString& direccion);
// While a test script runs nothing is opened: each help page, web address and calculator that
// would have been opened is added here instead, for the test to read.
QStringList& AbiertosEnPrueba();
// Tests: help pages also go to the desktop's opener while a test script runs (a test that puts
// an opener of its own on PATH).
void AyudaAlEscritorioEnPrueba(bool si);

// ---- Key filters: called from key-press handlers with the typed character code;
// a code of 0 means the key is dropped. ----
// Capitals; '"' dropped, '.' becomes ','.
int TeclaMayuscula(int KeyAscii);
// Digits, Backspace, Enter, Esc; '-' only into an empty box when negatives are allowed.
void FiltraTeclaEntero(const QString& texto, int& KeyAscii, bool negativos);
// As FiltraTeclaEntero, and ',' or '.' become gSepDecimal once per box.
void FiltraTeclaDecimal(const QString& texto, int& KeyAscii, bool negativos);

// Runs a key filter on a key press of a text box, for keyPressEvent/eventFilter handlers:
// keys without a character (arrows, Delete, Tab) and Ctrl shortcuts pass untouched (false).
// Otherwise the filter gets the character code: unchanged -> false (the box handles the key);
// 0 -> the key is dropped (true); another code -> that character is typed instead (true).
bool FiltraEventoTecla(QLineEdit* caja, QKeyEvent* evento, const std::function<void(int&)>& filtro);

// ---- Numbers ----
// First character that is not a digit, or empty.
QString PrimerNoDigito(const QString& texto);
// Longest leading number of a text ("3,5 kg" -> 3.5); the default when there is none.
float ValorNumerico(const QString& texto, float defecto);
// Half up at 'decimales' (cut to the whole part with 0 decimals); with escala > 0 the
// value is first divided by it and multiplied back afterwards.
float Redondea(float valor, int decimales, int escala = 0);

// ---- Lists and texts ----
// Selects the first item equal to (exacto) or containing the text, case ignored:
// 1 found, 0 not found (then indiceDefecto is selected unless it is -1), -1 empty list.
int BuscaEnLista(bool exacto, QComboBox* lista, const QString& texto, int indiceDefecto);
int BuscaEnLista(bool exacto, QListWidget* lista, const QString& texto, int indiceDefecto);
// Splits at the last folder separator ('/' or '\'): 1 split (the folder keeps its
// separator), 0 when there is none (outputs untouched).
int SeparaRuta(const QString& ruta, QString& archivo, QString& carpeta);
// The number left-padded with "0" to the width (7, 3 -> "007").
QString RellenaCeros(int numero, int ancho);
// Replaces every occurrence (case ignored) of one character by the first of 'reemplazo'.
void ReemplazaCaracter(QString& texto, const QString& buscado, const QString& reemplazo);
}
