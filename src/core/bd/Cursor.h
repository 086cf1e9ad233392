#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Conexion.h"
#include "../ErrorBD.h"

struct sqlite3_stmt;

namespace bd {

// Engine type of a column, from its declared type.
enum class ClaseTipo : unsigned char { Texto, Memo, Byte, Short, Long, Single, Double, Currency, SiNo, Fecha, Contador, Binario, Otro };
struct TipoMotor {
    ClaseTipo clase = ClaseTipo::Otro;
    int tamanio = 0;
    QString nombre;   // canonical text ("TEXT(50)", "LONG", ...), empty when unknown
};
TipoMotor AnalizaTipo(const char* decltype_);

// Value as the record set returns it for a column of that type.
QVariant ValorDeColumna(ClaseTipo clase, int tipoSqlite, const char* p, int n, long long i, double d);
// The number a column of that type stores for 'd': the one rule of every writer, record sets and
// action queries alike. A whole-number type (Byte, Integer, Long, counter) takes it rounded half
// to even, a single the nearest float, a currency four decimals, a double the number as it is.
// False, 'd' untouched, when the column cannot hold it: not finite, or beyond what the type holds
// (a whole number once rounded). A column of any other type only refuses a number not finite.
bool NumeroDeColumna(ClaseTipo clase, double& d);
// The number a text stands for, as the engine reads a number's text: either decimal separator
// ("2,5" and "2.5"), spaces around it, and the words of true (-1) and false (0). False when the
// text is anything else (an empty text, "x", "2,5x"). The one rule of a text written into a number
// column and of a text in the engine's arithmetic and functions.
bool LeeNumero(const QString& texto, double& d);
// Value checked and converted for writing into a column of that type (throws ErrorBD).
QVariant ConvierteParaEscribir(ClaseTipo clase, int tamanio, const QString& nombre, const QVariant& v);
// Binds a converted value to a statement parameter.
// estable: the value outlives the statement's step (texts are then not copied).
void Enlaza(sqlite3_stmt* st, int i, const QVariant& v, bool estable = false);

// The cursor behind a Recordset: a prepared statement stepped lazily, the rows already
// read (kept compactly), the edit buffer and the write-back by rowid.
class CursorDatos {
public:
    CursorDatos(std::shared_ptr<Conexion> con, const QString& sql, bool actualizable);
    ~CursorDatos();

    struct Columna {
        QString nombre, tabla, origen;
        QString nombreNorm, tablaNorm, origenNorm;
        TipoMotor tipo;
        int grupo = -1;   // first column of the set that writes the same table column; -1 none
    };

    bool eof();
    bool bof();
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    long recordCount();
    long absolutePosition();
    void setAbsolutePosition(long p);
    long long idFila();   // rowid of the current row; 0 with none, or in a set that is not updatable
    void busca(const QString& criterio, int modo);   // 0 first, 1 next, 2 last, 3 previous
    bool noMatch = false;

    int numCampos() const { return int(cols_.size()); }
    const Columna& columna(int i) const { return cols_[size_t(i)]; }
    int indice(const QString& nombre) const;
    QVariant valor(int i);
    void escribe(int i, const QVariant& v);

    void edit();
    void addNew();
    void update();
    void cancelUpdate();
    void borra();
    bool actualizable() const { return editable_; }
    bool leyendo() const;   // the statement is stepping (holds a read of the file open)
    bool pendiente() const { return !fin_; }   // rows of the query not read yet
    void leeTodo() { lleno(); }
    // The rows read so far go back to being known by their rowid: each is read again from the
    // file when it is next used (false when the set's rows cannot be read again that way).
    bool relee();
    int modo() const { return modo_; }

private:
    bool asegura(long i);            // fetches rows up to index i; false when there is none
    void leeLote(long i);            // steps the statement past row i, or to its end
    void lleno();                    // fetches every row
    const char* serializa(sqlite3_stmt* st, int desde, long i);   // copies the statement's row as row i
    char* reserva(size_t n);         // room in the row store
    void anota(long fila);           // the row store's current block holds row `fila`
    void olvida(size_t bloque);      // rows kept in a block go back to being known by their rowid
    const char* fila(long i);        // loads a row kept only by its rowid
    void actual();                   // throws when there is no current record
    void exigeEditable() const;
    void terminaSentencia();
    int buscaNombre(const QString& n) const;
    QVariant valorFila(const char* f, int i) const;
    // The current row as the set holds it, copied: what an update compares the values given
    // with (only those that differ are written) and the condition of its write back.
    void tomaLeida();
    // Another user has committed a change to the file since the set was opened: a write back
    // that finds, in the columns it compares, other than what was read is then refused. Until
    // then whatever differs is this copy of the program's own doing (an action query, another
    // set, another of its connections), and the row is written by its rowid.
    bool otroHaEscrito();
    sqlite3_stmt* sentenciaEscritura(const std::vector<int>& idx, bool comprobada, const std::vector<int>& comparadas);
    // The columns that identify the record (a unique key of the table, in the set), each once.
    const std::vector<int>& identidad();
    QString condicionLeida(const std::vector<int>& columnas, int desde) const;   // " AND c IS ?n ..."
    void enlazaLeida(sqlite3_stmt* st, const std::vector<int>& columnas, int desde) const;
    // The refusal of a write back that found its record gone (3167) or, for an update, what it
    // writes changed by another user (3197).
    [[noreturn]] void rechazaEscritura(long long rid, bool actualizacion);
    std::shared_ptr<Conexion> con_;
    sqlite3_stmt* st_ = nullptr;
    sqlite3_stmt* lector_ = nullptr; // the statement being stepped: st_, or reanuda_ after a pause
    sqlite3_stmt* reanuda_ = nullptr;// the query again, from the row after a given rowid
    QString sqlReanuda_;             // its text; empty when the query cannot resume that way
    long long ultimoRid_ = 0;
    bool aparcada_ = false;          // the statement was reset before its end and resumes by rowid
    std::optional<ErrorBD> fallo_;   // the failure of a statement that cannot resume: told again at each read
    int lote_ = 32;                  // rows of the next batch
    bool recargable_ = false;        // every column comes from one table: a row can be read again by rowid
    sqlite3_stmt* recarga_ = nullptr;
    sqlite3_stmt* evaluador_ = nullptr;
    QString criterioEval_;
    bool fin_ = false;
    bool editable_ = false;
    QString tabla_;
    int base_ = 0;                   // 1 when column 0 is the hidden rowid
    std::vector<Columna> cols_;
    // Rows read: each one a place in a block of the row store (column offsets, then the
    // values); nullptr for a row known only by its rowid, loaded on use. Blocks are reused
    // once there are enough of them when rows can be read again.
    std::vector<const char*> filas_;
    struct Bloque {
        std::unique_ptr<char[]> mem;
        size_t tam = 0;
        long primera = -1, ultima = -1;   // range of the rows it holds (as indices when written)
    };
    std::vector<Bloque> bloques_;
    size_t bloqueActual_ = 0;
    long reusos_ = 0;                // blocks reused so far
    char* libre_ = nullptr;
    size_t quedan_ = 0;
    long borradas_ = 0;              // rows deleted through the set (indices move down by one each)
    std::vector<long long> rids_;
    std::vector<long long> nuevas_;  // rows added while the statement is still being read
    QSet<long long> tocadas_;        // rows written while the statement is still being read
    long pos_ = 0;
    bool borradoActual_ = false;
    int modo_ = 0;
    std::vector<QVariant> buf_;
    std::vector<char> cambiado_;
    QHash<QString, sqlite3_stmt*> escrituras_;
    std::vector<int> idxUltimo_;     // columns of the last write, and its statement
    int modoUltimo_ = 0;
    sqlite3_stmt* stUltimo_ = nullptr;
    bool comprobadaUltima_ = false;
    bool comprueba_ = false;         // the set checks its rows as read when writing them back
    long long versionAlAbrir_ = -1;  // the count of other users' changes to the file when the set opened
    std::vector<char> leidaFila_;    // the row being written back, as the set read it (its stored form)
    std::vector<int> identidad_;
    bool identidadLista_ = false;
    QHash<QString, int> exactos_, normales_;
    struct Entrada { QString clave; int indice = -1; };
    mutable Entrada cache_[64];
};
}
