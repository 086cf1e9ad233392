#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

class BDatos;
namespace ui { class GuionUI; }

// Texts in failure messages as the text itself, in quotes (GoogleTest finds it by its name).
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Puts every value the program's modules share (mdlVariables, the chart values, ...) back as
// it was when the program started; the decimal separator is then ",".
void ReiniciaValoresCompartidos();

class QWidget;
class QPoint;
// A left click (press and release) on a widget, as the user's mouse gives it.
void ClicIzquierdo(QWidget* w);
class QTreeView;
// A left click of the mouse on the middle of a column's header section of the list, sent to the
// header's viewport as the user's mouse gives it.
void ClicEnCabecera(QTreeView* lista, int columna);
class QTreeWidget;
// The texts of the column down the list.
QStringList TextosDeColumna(QTreeWidget* lista, int columna);
// True when the texts of the column stand in that order down the list, as a list sorts its
// texts; false too when they are all the same (either order would do).
bool ColumnaEnOrden(QTreeWidget* lista, int columna, Qt::SortOrder orden);
// The same click at a point of the widget (a tab of a tab bar, a row of a list's viewport).
void ClicIzquierdoEn(QWidget* w, const QPoint& punto);
class QComboBox;
// The item of that text chosen in a shown combo box with the mouse, as the user chooses it: a
// click opens the combo's list, a click on the item (through the list's own window) chooses it
// and closes the list. A test failure when the item is not there or the list does not open or
// close.
void EligeConRaton(QComboBox* combo, const QString& texto);

class QColor;
// Share (0 to 1) of the widget's pixels, as it paints itself now, that are of that colour (each
// of red, green and blue within 'margen').
double ParteDelColor(QWidget* w, const QColor& color, int margen = 4);

// Whether this process holds a lock (/proc/locks) on the file at the path starting at byte
// 'desde' (any lock with -1). While the database layer has a file open in its log mode it holds
// one on the file's reading range and one on its shared index (the "-shm" file) that tells other
// programs the index is in use.
inline constexpr long long kBloqueoLectura = 0x40000002, kBloqueoIndice = 128;
bool TieneBloqueo(const QString& ruta, long long desde = -1);

// The shared values as at program start when it is made, and again when it goes: what a test
// changes in them ends with the test. A guard made while another lives does neither.
class ValoresDePrueba {
public:
    ValoresDePrueba();
    ~ValoresDePrueba();
    ValoresDePrueba(const ValoresDePrueba&) = delete;
    ValoresDePrueba& operator=(const ValoresDePrueba&) = delete;
};

// A throw-away world for one test: its own folder, settings file, user folder and
// program folder (a copy of nothing, or a link to the shipped databases of the build),
// set through ULVERA_CONFIG, ULVERA_DATA and ULVERA_HOME while it lives, with the shared
// values as at program start (ValoresDePrueba).
class EntornoPrueba {
public:
    // conDatosDeSerie: the program folder is the build's share/ulvera (read-only use);
    // otherwise an empty folder of the test's own.
    explicit EntornoPrueba(bool conDatosDeSerie = false);
    ~EntornoPrueba();
    QString Carpeta() const;                       // the test's own folder
    QString Ruta(const QString& nombre) const;     // a path inside it
    QString CarpetaPrograma() const;
    // A writable copy of a shipped file of the program folder in the test's folder (under
    // 'nombre', or its own name); empty when the file cannot be copied.
    QString CopiaDeSerie(const QString& fichero, const QString& nombre = {}) const;

private:
    ValoresDePrueba valores_;
    QTemporaryDir dir_;
    QString programa_;
    QByteArray antes_[3];
    bool habia_[3] = {false, false, false};
};

// Creates a new database at 'ruta' and runs each statement (engine dialect) in it.
void CreaBD(const QString& ruta, const QStringList& sentencias);
// Same, and leaves it open in 'bd'.
void CreaBD(BDatos& bd, const QString& ruta, const QStringList& sentencias);
// Rows of a query, each as its columns' texts (mdlValores::CStr) joined with "|", Null as "~".
QStringList FilasDe(BDatos& bd, const QString& sql);
// Adds one operation row to D_OPC with the day columns of day 'dia' of 'anio' in campaign
// 'campania'; datum n is datos[n - 1], an empty text leaving it Null.
void InsertaOpc(BDatos& bd, const QString& prov, const QString& term, const QString& parcela, int campania, int anio,
                int dia, const QString& tipo, const QString& clave, const QStringList& datos = {});
// Same rows with each value as its plain QVariant text (Null as "~"), in query order.
QStringList FilasTextoDe(BDatos& bd, const QString& sql);
// Same rows in raw form (QVariant text, Null as "<null>", yes/no as the stored -1/0), sorted.
QStringList FilasOrdenadasDe(BDatos& bd, const QString& sql);
// Every table's columns (first text, joined with ',') and sorted rows (Null as "<null>"):
// two dumps are equal when nothing changed.
QMap<QString, QStringList> VolcadoDe(BDatos& bd);

// Ensures a QApplication exists (offscreen) for tests that make widgets.
void AseguraAplicacion();

// CREATE TABLE, CREATE INDEX and ALTER TABLE ... ADD statements of the named tables in a schema
// file of data/schema (the shipped one), in file order, as the shipped database of 'cultivo'
// gets them (a "--@ crops" line limits a statement to some crops; no crop: every variant);
// statements written to the engine directly ("--@sqlite") are left out. Throws
// std::runtime_error when the file is missing.
QStringList EsquemaDeSerie(const QString& archivo, const QStringList& tablas, const QString& cultivo = {});
// The CREATE TABLE statement of one shipped table, to put in a list of statements (its indexes
// only speed up searches); throws std::runtime_error when the table is not there or the file
// adds columns to it afterwards (use EsquemaDeSerie then).
QString TablaDeSerie(const QString& archivo, const QString& tabla, const QString& cultivo = {});

// Queues the answer to the next folder dialog (frmSelDir): that folder, or Cancel when empty.
void RespondeSelDir(ui::GuionUI& g, const QString& ruta);
// Answers the next message box (one opened over a modal dialog too) with the button of that
// text whenever it opens in the next few seconds, noting its text in 'texto'; a box without that
// button is closed as by Esc.
void ContestaCajaCuandoSalga(QString& texto, const QString& pulsar);
