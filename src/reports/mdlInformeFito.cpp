// Plant-protection report: treatments, incidence and uses by substance and mixture.
//
// The calculation numbers the marked parcels, reads the product lines once (from the index
// that holds them) into a work table of this run keyed by those numbers, splits the distinct
// mixture texts in C++, and answers every column with a few grouped queries over all the
// objects at once. The statements are native SQLite (window functions, bound values)
// run on the database's own connection, so the JET collation and the texts' case rules are
// those of every other query.
#include "reports/mdlInformeFito.h"

#include <sqlite3.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QHash>
#include <QListWidget>
#include <QTreeWidget>
#include <atomic>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/SinError.h"
#include "core/bd/Conexion.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"

using mdlAmbitoInforme::AmbitoInforme;

namespace mdlInformeFito {

namespace {

// A prepared native statement, finalised on leaving.
class Sentencia {
public:
    Sentencia(bd::Conexion& c, const QString& sql) : c_(c), st_(c.prepara(sql)) {}
    ~Sentencia() { sqlite3_finalize(st_); }
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;

    void Texto(int i, const QString& v)
    {
        const QByteArray u = v.toUtf8();
        sqlite3_bind_text(st_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    void Entero(int i, long long v) { sqlite3_bind_int64(st_, i, v); }
    void Bytes(int i, const QByteArray& u) { sqlite3_bind_text(st_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT); }
    bool Fila()
    {
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        c_.lanza(rc);
    }
    void Ejecuta() { c_.pasoEscritura(st_); }
    void Reinicia()
    {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }
    long long Int(int i) const { return sqlite3_column_int64(st_, i); }
    bool Nulo(int i) const { return sqlite3_column_type(st_, i) == SQLITE_NULL; }
    // The text of a column as stored (UTF-8), never null for a text.
    QByteArray Bytes(int i) const
    {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
        return p ? QByteArray(p, sqlite3_column_bytes(st_, i)) : QByteArray("");
    }
    QString Txt(int i) const
    {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(st_, i)) : QString();
    }

private:
    bd::Conexion& c_;
    sqlite3_stmt* st_;
};

std::atomic<int> gCorridas{0};

// The work tables of one calculation, in the connection's temporary space, dropped on leaving
// whatever the way out.
class TablasTrabajo {
public:
    explicit TablasTrabajo(bd::Conexion& c) : c_(c)
    {
        prefijo_ = QStringLiteral("temp.fito%1_%2_").arg(QCoreApplication::applicationPid()).arg(++gCorridas);
    }
    ~TablasTrabajo()
    {
        if (creadas_.isEmpty()) return;
        c_.liberaLecturas(true);   // a drop waits for no pending read of this connection
        for (const QString& t : creadas_) SinErrorBD([&] { c_.ejecuta("DROP TABLE IF EXISTS " + t); });
    }
    TablasTrabajo(const TablasTrabajo&) = delete;
    TablasTrabajo& operator=(const TablasTrabajo&) = delete;

    // Creates the table 'nombre' with the column definitions (and table options); returns its full name.
    QString Crea(const QString& nombre, const QString& columnas, const QString& opciones = {})
    {
        const QString t = prefijo_ + nombre;
        creadas_ << t;
        c_.ejecuta("CREATE TABLE " + t + " (" + columnas + ")" + opciones);
        return t;
    }

private:
    bd::Conexion& c_;
    QString prefijo_;
    QStringList creadas_;
};

QString Num(long long n) { return QString::number(n); }

// A share kept in single precision, as the list shows it.
float Porcion(double parte, double total) { return static_cast<float>(parte * 100.0 / total); }
QString Formato00(float v) { return mdlValores::Format(QVariant(static_cast<double>(v)), QStringLiteral("##0.00")); }

// Counts of one object read from the grouped queries.
struct Cuentas {
    long long P = 0, T = 0;
    long long PorTratamientos[5] = {0, 0, 0, 0, 0};   // parcels with 1, 2, 3, 4, > 4 treatments
    bool HayAplicaciones = false;
    long long PorMA[4] = {0, 0, 0, 0};                // applications with 1, 2, 3, > 3 substances
};

const QString kColTexto = QStringLiteral(" TEXT COLLATE JET");

}  // namespace

QString TipoProd(int numGrupo) { return QStringLiteral("TRATFP") + Num(numGrupo); }

QString CondicionLineasProducto()
{
    QStringList tipos;
    for (int g = 1; g <= kGrupos.size(); ++g) tipos << QStringLiteral("TIPOMUESTREO = '") + TipoProd(g) + QStringLiteral("'");
    return tipos.join(QStringLiteral(" OR "));
}

QStringList ObjetosFito(BDatos& bd, const AmbitoInforme& a, const QString& tipoProd)
{
    QComboBox cmb;
    mdlLeeCombos::LeeValoresDatoOpc(bd, QStringLiteral("Marcadas"), &cmb, tipoProd, QStringLiteral("DATO9"),
                                    a.CodProvincia, a.CodTermino, a.Campania, a.Criterio, a.CampoDato, a.ValorDato,
                                    a.DiaJesIni, a.DiaJesFin);
    QStringList objetos;
    for (int i = 1; i < cmb.count(); ++i) objetos << cmb.itemText(i);
    return objetos;
}

int PuedeCalcular(long long numMarcadas, bool hayGrupo, bool hayObjeto)
{
    if (numMarcadas == 0) {
        ui::MsgBox(QStringLiteral("No hay ninguna parcela para los criterios seleccionados"), ui::vbInformation);
        return 0;
    }
    if (!hayGrupo || !hayObjeto) {
        ui::MsgBox(QStringLiteral("Seleccionar Grupo y Objeto"), ui::vbExclamation);
        return 0;
    }
    return 1;
}

int SeparaMezcla(const QString& mezcla, QString& ma1, QString& ma2, QString& ma3)
{
    ma1.clear();
    ma2.clear();
    ma3.clear();
    const int mas = mezcla.indexOf(QLatin1Char('+'));
    if (mas < 0) return 0;
    ma1 = mdlValores::Trim(mezcla.left(mas));
    const QString resto = mdlValores::Trim(mezcla.mid(mas + 1));
    const int mas2 = resto.indexOf(QLatin1Char('+'));
    if (mas2 >= 0) {
        ma2 = mdlValores::Trim(resto.left(mas2));
        ma3 = mdlValores::Trim(resto.mid(mas2 + 1));
    } else {
        ma2 = resto;
    }
    return 1;
}

SerieFito SerieUsos(const QList<UsoFito>& usos, int umbral)
{
    SerieFito s;
    const float t = static_cast<float>(umbral);
    float resto = 0;
    for (const UsoFito& u : usos) {
        if ((t > 0 && u.Porcentaje <= t) || t < 0) {
            resto += u.Porcentaje;
            continue;
        }
        s.Nombres << u.Nombre;
        s.Valores << QVariant(mdlFunciones::FormatoCantidad(u.Porcentaje));
    }
    if (t > 0) {
        s.Nombres << QStringLiteral("* Resto");
        s.Valores << QVariant(resto);
    }
    return s;
}

QStringList BloqueUsos(const QString& objeto, const QString& sufijo, const QList<UsoFito>& usos)
{
    QStringList l;
    l << objeto + sufijo << QStringLiteral("-");
    for (const UsoFito& u : usos)
        l << QStringLiteral("* >  ") + u.Nombre + QStringLiteral(" - ") + mdlFunciones::FormatoCantidad(u.Porcentaje) +
                 QStringLiteral(" %");
    l << QString(52, QLatin1Char('='));
    return l;
}

int CalculaInformeFito(BDatos& bd, const AmbitoInforme& ambito, const OpcionesFito& op, ResultadoFito& r,
                       const Progreso& progreso)
{
    r = ResultadoFito{};
    r.TodosObjetos = op.TodosObjetos;
    const int pasos = 6;
    auto sigue = [&](int paso) {
        if (progreso && !progreso(paso, pasos)) r.Cancelado = true;
        return !r.Cancelado;
    };

    AmbitoInforme marcadas = ambito;
    marcadas.Criterio = mdlAmbitoInforme::Preseleccionadas;
    QStringList objetos = op.Objetos;
    try {
        r.NumParcelas = mdlAmbitoInforme::CuentaParcelas(bd, marcadas);
        if (objetos.isEmpty() && op.TodosObjetos) objetos = ObjetosFito(bd, marcadas, op.TipoProd);
    } catch (const ErrorBD&) {
        r.NumParcelas = 0;
    }
    for (const QString& o : objetos) {
        FilaFito f;
        f.Clave = QStringLiteral("k") + o;
        f.Columnas[0] = o;
        r.Filas << f;
        r.UsosMA << QList<UsoFito>{};
        r.UsosMezclas << QList<UsoFito>{};
    }
    if (!sigue(1)) return 0;
    auto con = bd.conexion();
    if (!con) return 0;
    bd::Conexion& c = *con;
    const int n = static_cast<int>(objetos.size());
    QList<Cuentas> cuentas(n);

    TablasTrabajo tablas(c);
    QString L, M;
    // The product lines of the group on marked parcels within the period, against the objects.
    try {
        const QString O = tablas.Crea("obj", "orden INTEGER PRIMARY KEY, nombre" + kColTexto);
        {
            Sentencia ins(c, "INSERT INTO " + O + " (orden, nombre) VALUES (?1, ?2)");
            for (int i = 0; i < n; ++i) {
                ins.Entero(1, i);
                ins.Texto(2, objetos[i]);
                ins.Ejecuta();
                ins.Reinicia();
            }
        }
        // The marked parcel rows, each with the number of its parcel: the rows of one parcel in
        // several campaigns share it, as their codes compare equal. The work below groups by
        // that number instead of by the three codes. The index of the parcel keys with their mark
        // holds them in the numbering's order: read alone, not the wide parcel records (a database
        // without it is read as it is).
        const bool conIndice =
            n > 0 && Sentencia(c, "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'D_PARCELAS_PorMarca'").Fila();
        const QString porMarca = conIndice ? QStringLiteral("INDEXED BY D_PARCELAS_PorMarca ") : QString();
        // Marked rows of one campaign are one row per parcel: the row's own number serves, and
        // each product line looks its parcel up in that index.
        bool unaCampania = false;
        if (conIndice) {
            Sentencia u(c, "SELECT COUNT(DISTINCT ANIO) FROM D_PARCELAS " + porMarca + "WHERE MARCA <> 0");
            unaCampania = u.Fila() && u.Int(0) <= 1;
        }
        QString parcelas;
        if (unaCampania) {
            parcelas = "D_PARCELAS p " + porMarca + "ON p.CODPROVINCIA = o.CODPROVINCIA AND p.CODTERMINO = "
                       "o.CODTERMINO AND p.CODPARCELA = o.CODPARCELA AND p.ANIO = o.\"CAMPAÑA\" AND p.MARCA <> 0";
        } else {
            const QString P = tablas.Crea("par", "prov" + kColTexto + ", term" + kColTexto + ", parc" + kColTexto +
                                                    ", anio INTEGER, num INTEGER, PRIMARY KEY (prov, term, parc, anio)",
                                          " WITHOUT ROWID");
            if (n > 0)   // without objects no line is read
                Sentencia(c, "INSERT OR IGNORE INTO " + P +
                                 " (prov, term, parc, anio, num) SELECT CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, "
                                 "DENSE_RANK() OVER (ORDER BY CODPROVINCIA, CODTERMINO, CODPARCELA) FROM D_PARCELAS " +
                                 porMarca + "WHERE MARCA <> 0")
                    .Ejecuta();
            parcelas = P + " p ON p.prov = o.CODPROVINCIA AND p.term = o.CODTERMINO AND p.parc = o.CODPARCELA "
                           "AND p.anio = o.\"CAMPAÑA\"";
        }
        L = tablas.Crea("lin", "orden INTEGER, num INTEGER, diajul INTEGER, diajes INTEGER, ma" + kColTexto);
        // the product lines first (their index, with the group's type as a literal), each looked
        // up among the marked parcels
        Sentencia lin(c, "INSERT INTO " + L +
                             " (orden, num, diajul, diajes, ma) "
                             "SELECT b.orden, " + QString(unaCampania ? "p.rowid" : "p.num") +
                             ", o.DIAJUL, o.DIAJES, o.DATO4 FROM D_OPC o CROSS JOIN " + parcelas + " JOIN " + O +
                             " b ON b.nombre = o.DATO9 WHERE o.TIPOMUESTREO = " + mdlSQL::Texto(op.TipoProd) +
                             " AND o.DIAJES >= ?1 AND o.DIAJES <= ?2");
        lin.Entero(1, ambito.DiaJesIni);
        lin.Entero(2, ambito.DiaJesFin);
        lin.Ejecuta();
        if (!sigue(2)) return 0;

        // Treatments: parcel and day of the year against the object; counted per parcel.
        Sentencia t(c, "SELECT orden, COUNT(*), SUM(n), SUM(n = 1), SUM(n = 2), SUM(n = 3), SUM(n = 4), SUM(n > 4) "
                       "FROM (SELECT orden, COUNT(*) AS n FROM (SELECT DISTINCT orden, num, diajul FROM " + L +
                           ") GROUP BY orden, num) GROUP BY orden");
        while (t.Fila()) {
            Cuentas& k = cuentas[int(t.Int(0))];
            k.P = t.Int(1);
            k.T = t.Int(2);
            for (int i = 0; i < 5; ++i) k.PorTratamientos[i] = t.Int(3 + i);
        }
    } catch (const ErrorBD&) {
        ui::MsgBox(QStringLiteral("Error al crear tabla temp"), ui::vbOKOnly);
        return 0;
    }
    // Columns 1 to 7.
    const double N = r.NumParcelas;
    for (int i = 0; i < n; ++i) {
        FilaFito& f = r.Filas[i];
        const Cuentas& k = cuentas[i];
        f.ParcelasTratadas = k.P;
        f.Tratamientos = k.T;
        f.Columnas[1] = Formato00(N > 0 ? Porcion(k.P, N) : 0.0f);
        for (int j = 0; j < 5; ++j)
            f.Columnas[3 + j] = mdlFunciones::FormatoCantidad(N > 0 ? Porcion(k.PorTratamientos[j], N) : 0.0f);
        if (k.P > 0 && N > 0) f.Columnas[2] = Formato00(static_cast<float>(k.T / N));
    }
    if (!sigue(3)) return 0;

    // Substances: one row per parcel, day, object and single substance; a mixture gives one
    // row per substance split out of it. Blank substance texts are no substance.
    try {
        QStringList mezclas;
        {
            Sentencia d(c, "SELECT DISTINCT ma FROM " + L + " WHERE instr(ma, '+') > 0");
            while (d.Fila()) mezclas << d.Txt(0);
        }
        const QString Z = tablas.Crea("mez", "texto" + kColTexto + ", parte" + kColTexto);
        {
            Sentencia ins(c, "INSERT INTO " + Z + " (texto, parte) VALUES (?1, ?2)");
            for (const QString& m : mezclas) {
                QString p[3];
                if (!SeparaMezcla(m, p[0], p[1], p[2])) continue;
                for (const QString& parte : p) {
                    if (parte.isEmpty()) continue;
                    ins.Texto(1, m);
                    ins.Texto(2, parte);
                    ins.Ejecuta();
                    ins.Reinicia();
                }
            }
        }
        M = tablas.Crea("ma", "orden INTEGER, num INTEGER, diajes INTEGER, sust" + kColTexto);
        Sentencia(c, "INSERT INTO " + M +
                         " (orden, num, diajes, sust) "
                         "SELECT DISTINCT orden, num, diajes, ma FROM " + L +
                         " WHERE ma IS NOT NULL AND trim(ma) <> '' AND instr(ma, '+') = 0 "
                         "UNION ALL SELECT g.orden, g.num, g.diajes, z.parte FROM "
                         "(SELECT DISTINCT orden, num, diajes, ma FROM " + L +
                         " WHERE instr(ma, '+') > 0) g JOIN " + Z + " z ON z.texto = g.ma")
            .Ejecuta();
        c.ejecuta("CREATE INDEX " + M + "_i ON " + M.mid(5) + " (orden, num, diajes, sust)");
        if (!sigue(4)) return 0;

        // Applications (parcel and day) by their number of substance rows.
        Sentencia a(c, "SELECT orden, SUM(k = 1), SUM(k = 2), SUM(k = 3), SUM(k > 3) FROM "
                       "(SELECT orden, COUNT(*) AS k FROM " + M + " GROUP BY orden, num, diajes) "
                       "GROUP BY orden");
        while (a.Fila()) {
            Cuentas& k = cuentas[int(a.Int(0))];
            k.HayAplicaciones = true;
            for (int i = 0; i < 4; ++i) k.PorMA[i] = a.Int(1 + i);
        }
        for (int i = 0; i < n; ++i) {
            const Cuentas& k = cuentas[i];
            if (!k.HayAplicaciones || k.T <= 0) continue;
            FilaFito& f = r.Filas[i];
            f.Columnas[8] = objetos[i];
            for (int j = 0; j < 4; ++j) f.Columnas[9 + j] = mdlFunciones::FormatoCantidad(Porcion(k.PorMA[j], k.T));
        }

        // Uses of each substance against the object.
        const QString ordenUsos = op.OrdenAlfabetico ? QStringLiteral("orden, sust") : QStringLiteral("orden, u DESC, sust");
        Sentencia u(c, "SELECT orden, sust, COUNT(*) AS u FROM " + M + " GROUP BY orden, sust ORDER BY " + ordenUsos);
        while (u.Fila()) r.UsosMA[int(u.Int(0))] << UsoFito{u.Txt(1), u.Int(2), 0};
        if (!sigue(5)) return 0;

        // Mixtures: the first four substances of a parcel-day in order of text. The substance rows
        // come in that order from their index and are counted here by their exact texts; the
        // engine then sums the few distinct mixtures whose texts compare equal, so that the text
        // comparison runs over the mixtures, not over every application.
        const QString X = tablas.Crea("mx", "orden INTEGER, m1" + kColTexto + ", m2" + kColTexto + ", m3" + kColTexto +
                                                ", m4" + kColTexto + ", v INTEGER");
        {
            struct Mezcla {
                long long orden = 0;
                QByteArray m[4];
                long long v = 0;
            };
            QHash<QByteArray, int> indice;   // orden and the exact texts -> position in 'distintas'
            QList<Mezcla> distintas;
            Mezcla actual;
            int partes = 0;
            long long num = 0, dia = 0;
            bool hay = false;
            auto cierra = [&] {
                if (!hay) return;
                QByteArray clave = QByteArray::number(actual.orden);
                for (int j = 0; j < partes; ++j) clave += '\x1f' + actual.m[j];
                const auto it = indice.constFind(clave);
                if (it != indice.constEnd()) {
                    ++distintas[*it].v;
                } else {
                    actual.v = 1;
                    indice.insert(clave, int(distintas.size()));
                    distintas << actual;
                }
            };
            Sentencia m(c, "SELECT orden, num, diajes, sust FROM " + M + " ORDER BY orden, num, diajes, sust");
            while (m.Fila()) {
                if (!hay || m.Int(0) != actual.orden || m.Int(1) != num || m.Int(2) != dia) {
                    cierra();
                    actual = Mezcla{m.Int(0), {}, 0};
                    num = m.Int(1);
                    dia = m.Int(2);
                    partes = 0;
                    hay = true;
                }
                if (partes < 4) actual.m[partes++] = m.Bytes(3);
            }
            cierra();
            Sentencia ins(c, "INSERT INTO " + X + " (orden, m1, m2, m3, m4, v) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
            for (const Mezcla& x : distintas) {
                ins.Entero(1, x.orden);
                for (int j = 0; j < 4; ++j)
                    if (!x.m[j].isNull()) ins.Bytes(2 + j, x.m[j]);
                ins.Entero(6, x.v);
                ins.Ejecuta();
                ins.Reinicia();
            }
        }
        const QString grupo = QStringLiteral("m1, m2, m3, m4");
        Sentencia z(c, "SELECT orden, m1, m2, m3, m4, SUM(v) AS u FROM " + X + " GROUP BY orden, " + grupo +
                           " ORDER BY orden, " + (op.OrdenAlfabetico ? grupo : "u DESC, " + grupo));
        while (z.Fila()) {
            QStringList nombre;
            for (int j = 1; j <= 4; ++j)
                if (!z.Nulo(j)) nombre << z.Txt(j);
            r.UsosMezclas[int(z.Int(0))] << UsoFito{nombre.join(QStringLiteral(" + ")), z.Int(5), 0};
        }
    } catch (const ErrorBD&) {
        // Without the substances the report keeps its treatment columns.
        for (auto& l : r.UsosMA) l.clear();
        for (auto& l : r.UsosMezclas) l.clear();
        for (FilaFito& f : r.Filas)
            for (int j = 8; j <= 12; ++j) f.Columnas[j].clear();
    }

    // Shares, list blocks and, for one object, the chart series.
    for (int i = 0; i < n; ++i) {
        for (auto* lista : {&r.UsosMA[i], &r.UsosMezclas[i]}) {
            long long total = 0;
            for (const UsoFito& u : *lista) total += u.Usos;
            for (UsoFito& u : *lista) u.Porcentaje = Porcion(u.Usos, double(total));
        }
        if (!r.UsosMA[i].isEmpty()) {
            r.LineasMA << BloqueUsos(objetos[i], kSufijoMA, r.UsosMA[i]);
            if (!op.TodosObjetos) {
                r.HaySerieMA = true;
                r.NombresValoresGraf = SerieUsos(r.UsosMA[i], op.Umbral);
            }
        }
        if (!r.UsosMezclas[i].isEmpty()) {
            r.LineasMezclas << BloqueUsos(objetos[i], kSufijoMezclas, r.UsosMezclas[i]);
            if (!op.TodosObjetos) {
                r.HaySerieMezclas = true;
                r.NombresValoresMezclas = SerieUsos(r.UsosMezclas[i], op.Umbral);
            }
        }
    }
    sigue(6);
    return r.Cancelado ? 0 : 1;
}

QStringList Cabeceras()
{
    return {QStringLiteral("PLaga, enfermedad..."), QStringLiteral("Incid.: % parc."), QStringLiteral("Tratam./Parcela"),
            QStringLiteral("% Parc. 1 trat."),      QStringLiteral("% con 2 trat."),   QStringLiteral("% con 3 trat."),
            QStringLiteral("% con 4 trat."),        QStringLiteral("% > 4 trat."),     QStringLiteral("Plaga"),
            QStringLiteral("% 1 MA/aplic"),         QStringLiteral("% 2 MA/aplic"),    QStringLiteral("% 3 MA/aplic"),
            QStringLiteral("% >3 MA/aplic")};
}

void LlenaLista(QTreeWidget* lista, const ResultadoFito& resultado)
{
    if (!lista) return;
    if (lista->columnCount() < 13 || lista->headerItem()->text(0).isEmpty()) {
        lista->setColumnCount(13);
        lista->setHeaderLabels(Cabeceras());
    }
    lista->clear();
    QList<QTreeWidgetItem*> items;
    for (const FilaFito& f : resultado.Filas) {
        auto* it = new QTreeWidgetItem;
        for (int j = 0; j < 13; ++j) it->setText(j, f.Columnas[j]);
        it->setData(0, Qt::UserRole, f.Clave);
        items << it;
    }
    lista->addTopLevelItems(items);
    mdlFunciones::RestableceOrden(lista);   // a list the user sorted keeps the user's order
}

void LlenaUsos(QListWidget* lstMA, QListWidget* lstMezclas, const ResultadoFito& resultado)
{
    if (lstMA) {
        lstMA->clear();
        lstMA->addItems(resultado.LineasMA);
    }
    if (lstMezclas) {
        lstMezclas->clear();
        lstMezclas->addItems(resultado.LineasMezclas);
    }
}

void chkVerIFMA_Click(int indice, QAbstractButton* chk1, QAbstractButton* chk2, QWidget* lst1, QWidget* lst2,
                      QWidget* dummy)
{
    if (dummy) dummy->setFocus();
    QAbstractButton* chk = indice == 1 ? chk1 : chk2;
    QAbstractButton* otro = indice == 1 ? chk2 : chk1;
    QWidget* lst = indice == 1 ? lst1 : lst2;
    QWidget* otraLst = indice == 1 ? lst2 : lst1;
    if (!chk) return;
    const bool visto = chk->isChecked();
    if (visto && otro && otro->isChecked()) {
        otro->setChecked(false);
        if (otraLst) otraLst->setVisible(false);
    }
    if (lst) {
        lst->setVisible(visto);
        if (visto) lst->raise();
    }
}
}
