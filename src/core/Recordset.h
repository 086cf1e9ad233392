#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace bd { class Conexion; class CursorDatos; }
class Recordset;

// One field of the current record: reads as a QVariant (null = Null), and takes a value
// by assignment while the record set is in edit or add-new mode.
class Campo {
public:
    Campo(Recordset* rs, int indice) : rs_(rs), i_(indice) {}
    QVariant Value() const;
    operator QVariant() const { return Value(); }
    Campo& operator=(const QVariant& v);
    Campo& operator=(const Campo& otro) { return *this = otro.Value(); }
    Campo& operator=(const QString& v) { return *this = QVariant(v); }
    Campo& operator=(const char* v) { return *this = QVariant(QString::fromUtf8(v)); }
    Campo& operator=(int v) { return *this = QVariant(v); }
    Campo& operator=(long long v) { return *this = QVariant(v); }
    Campo& operator=(double v) { return *this = QVariant(v); }
    Campo& operator=(float v) { return *this = QVariant(v); }
    Campo& operator=(bool v) { return *this = QVariant(v); }

    bool isNull() const { return Value().isNull(); }
    QString toString() const { return Value().toString(); }
    int toInt() const { return Value().toInt(); }
    long long toLongLong() const { return Value().toLongLong(); }
    double toDouble() const { return Value().toDouble(); }
    bool toBool() const { return Value().toBool(); }
    QString Nombre() const;
    QString Tipo() const;       // engine type, as BDatos::TipoCampo
    int Tamanio() const;        // declared size of a text column, 0 otherwise

private:
    Recordset* rs_;
    int i_;
};

// A record set opened from SQL text: updatable (AbreDynamic) or a read-only snapshot
// (AbreStatic). Rows are fetched only as the caller moves through them.
class Recordset {
public:
    Recordset();
    Recordset(std::shared_ptr<bd::Conexion> con, const QString& sqlMotor, bool actualizable);
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();

    bool Eof();
    bool Bof();
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    long RecordCount();                 // every row of the set
    long AbsolutePosition();            // 0-based, -1 with no current record
    void SetAbsolutePosition(long pos);
    // The place of the current row in its table (its rowid), which a change of its data leaves
    // as it is: 0 with no current row, or in a set that is not updatable.
    long long IdFila();
    // Criteria text in the engine dialect ("DATO1 = 'X' AND DIAJES > 2000001").
    void FindFirst(const QString& criterio);
    void FindNext(const QString& criterio);
    void FindLast(const QString& criterio);
    void FindPrevious(const QString& criterio);
    bool NoMatch() const;

    int NumCampos() const;
    QString NombreCampo(int i) const;
    int IndiceCampo(const QString& nombre) const;   // -1 when missing; "TABLA.COL" after joins
    Campo operator[](const QString& nombre);        // ErrorBD 3265 when missing
    Campo operator[](int i);                        // by position in table order
    QVariant Valor(const QString& nombre) { return (*this)[nombre].Value(); }

    void Edit();
    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete();
    void Close();
    bool Abierto() const;
    bool Actualizable() const;
    int ModoEdicion() const;    // 0 none, 1 editing, 2 adding
    // Keeps its rows and their order, and reads each again from the file as it is next used: what
    // another set or another user stored in them since shows, and the next write back compares
    // with it. False when the set cannot read its rows again (a join, a view) or is editing.
    bool Relee();

    // internal
    QVariant leeCampo(int i) const;
    void escribeCampo(int i, const QVariant& v);
    QString tipoCampo(int i) const;
    int tamanioCampo(int i) const;

private:
    std::unique_ptr<bd::CursorDatos> c_;
};

// Drops the row being edited or added, if any, ignoring a database failure (for error paths
// that must leave nothing pending before they report or rethrow).
void DescartaEdicion(Recordset& rs);
