// The shipped databases the build produces: every file of every crop, opened as the
// program opens them, with the content the program relies on.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include "ComunDatos.h"
#include "core/Recordset.h"

using namespace datos_prueba;

namespace {

// Parcel-sheet datum numbers each crop profile names (0 = none): holding, notebook,
// notebook parcel code, technician, surface, district, adjustment remark, ATRIA group,
// species, variety, associated parcel, network code, irrigation data 1 and 2.
struct Perfil {
    int parcela[14];
    int supSiembra, variedadSiembra, supLaboreo;   // data of the sowing and tillage records
};
const Perfil kPerfiles[17] = {
    {{2, 25, 26, 9, 5, 12, 13, 24, 0, 21, 32, 38, 3, 19}, 7, 1, 3},
    {{2, 9, 4, 8, 10, 7, 28, 5, 18, 19, 34, 0, 45, 16}, 0, 0, 0},
    {{2, 9, 4, 8, 10, 7, 26, 5, 0, 18, 40, 51, 49, 16}, 0, 0, 0},
    {{7, 12, 13, 6, 15, 5, 14, 0, 0, 22, 44, 42, 0, 0}, 5, 1, 2},
    {{2, 9, 4, 8, 10, 7, 28, 5, 18, 19, 34, 47, 43, 16}, 0, 0, 0},
    {{7, 12, 13, 6, 15, 5, 14, 9, 0, 22, 26, 0, 18, 19}, 14, 1, 0},
    {{2, 9, 4, 8, 10, 7, 20, 5, 0, 18, 28, 38, 19, 16}, 7, 2, 0},
    {{2, 9, 4, 8, 10, 7, 25, 5, 0, 18, 30, 44, 42, 15}, 0, 0, 0},
    {{7, 12, 13, 10, 15, 5, 14, 9, 0, 32, 45, 55, 22, 20}, 13, 0, 0},
    {{9, 13, 14, 8, 16, 5, 15, 11, 22, 23, 43, 0, 18, 19}, 7, 2, 3},
    {{13, 17, 18, 9, 20, 5, 19, 12, 39, 40, 54, 62, 44, 45}, 10, 3, 3},
    {{2, 25, 26, 9, 5, 12, 13, 24, 0, 21, 32, 38, 3, 19}, 7, 2, 3},
    {{7, 12, 13, 10, 15, 5, 14, 9, 0, 27, 33, 25, 22, 20}, 12, 2, 0},
    {{13, 15, 16, 10, 18, 5, 17, 12, 0, 26, 42, 0, 21, 22}, 7, 0, 0},
    {{12, 14, 15, 9, 19, 5, 18, 11, 0, 0, 0, 16, 31, 32}, 0, 0, 0},
    {{12, 14, 15, 9, 19, 5, 18, 10, 0, 33, 40, 16, 24, 22}, 1, 3, 0},
    {{2, 9, 4, 8, 10, 7, 28, 5, 0, 19, 34, 0, 45, 16}, 0, 0, 0},
};

// Record types the program names for every crop, and those named for one crop only.
const QStringList kTiposOpcTodos = {"TRATFA0", "TRATFP1", "TRATFP2", "TRATFP3", "TRATFP4", "FERTILI",
                                    "RIEGO", "LABOREO", "XCOMPRA", "XVENTA", "OTRAS", "INCID01"};
QStringList TiposOpcDelCultivo(const Cultivo& c)
{
    QStringList t = kTiposOpcTodos;
    if (kPerfiles[c.numero].supSiembra > 0) t << "SIEMBRA";
    if (c.nombre != "Dehesa") t << "RECOLEC";
    if (c.nombre == "Horticolas") t << "SUELTA";
    if (c.nombre == "Arroz") t << "LABORE2" << "MNJAGUA";
    return t;
}
QStringList TiposMuestreoDelCultivo(const Cultivo& c)
{
    if (c.nombre == "Algodon") return {"D"};
    if (c.nombre == "Remolacha") return {"F", "G", "W"};
    return {"F"};
}

class PorCultivo : public ::testing::TestWithParam<int> {
protected:
    const Cultivo& C() const { return Cultivos()[GetParam()]; }
};
}

TEST(Serie, ArchivosComunes)
{
    for (const QString& f : {QString("UCCmn.MDB"), QString("URorudiz.mdb")})
        EXPECT_TRUE(QFileInfo::exists(Compartida(f))) << f.toStdString();
    // No temporary file of a build is left behind. Other tests open these files while this
    // one runs, and an open handle keeps its -wal/-shm side files until it closes, so those
    // count only if they outlive every short-lived opener.
    const QDir carpeta(QStringLiteral(ULVERA_SHARE_DIR));
    const QStringList temporales = carpeta.entryList({"*.tmp*"}, QDir::Files);
    EXPECT_TRUE(temporales.isEmpty()) << temporales.join(", ").toStdString();
    QStringList laterales;
    for (int intento = 0; intento < 300; ++intento) {
        laterales = carpeta.entryList({"*-wal", "*-shm", "*-journal"}, QDir::Files);
        if (laterales.isEmpty()) break;
        QThread::msleep(100);
    }
    EXPECT_TRUE(laterales.isEmpty()) << laterales.join(", ").toStdString();
}

// The shipped files are only read: opened as the program opens them, by two handles at once,
// they get no file beside them, even while open, and keep their bytes and modification times.
TEST(Serie, AbrirLasBasesDeSerieNoLasCambia)
{
    const QDir carpeta(QStringLiteral(ULVERA_SHARE_DIR));
    auto huella = [&](const QString& f) {
        QFile a(carpeta.filePath(f));
        if (!a.open(QIODevice::ReadOnly)) return QString("(no se lee)");
        return QString::fromLatin1(QCryptographicHash::hash(a.readAll(), QCryptographicHash::Sha256).toHex()) + " " +
               QString::number(QFileInfo(a).lastModified().toMSecsSinceEpoch()) + " " +
               QString::number(QFileInfo(a).permissions().toInt(), 8);
    };
    // files named after the database (its journal, its -wal and -shm)
    auto laterales = [&](const QString& f) {
        return carpeta.entryList({f + "?*"}, QDir::Files | QDir::Hidden).join(", ").toStdString();
    };
    const struct {
        const char* archivo;
        QString clave;   // empty: shared opening without password
    } casos[] = {{"UCCmn.MDB", kClaveAux}, {"UCHorti.MDB", kClaveAux}, {"URorudiz.mdb", kClaveRorudiz},
                 {"ULVHorti.ejp", {}}, {"ULVHorti4.MDB", {}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.archivo);
        const QString ruta = carpeta.filePath(c.archivo);
        const QString antes = huella(c.archivo);
        {
            BDatos uno, otro;
            ui::GuionUI guion;
            for (BDatos* bd : {&uno, &otro}) {
                ASSERT_EQ(c.clave.isEmpty() ? bd->AbrirGrupo(ruta) : bd->Abrir(ruta, c.clave), 1);
                EXPECT_FALSE(bd->Tablas().isEmpty());
            }
            EXPECT_EQ(laterales(c.archivo), "");
        }
        EXPECT_EQ(huella(c.archivo).toStdString(), antes.toStdString());
        EXPECT_EQ(laterales(c.archivo), "");
    }
}

TEST(Serie, ComunAbreConSuClaveYNoSinElla)
{
    BDatos bd;
    QStringList mensajes;
    EXPECT_FALSE(Abre(bd, Compartida("UCCmn.MDB"), "otra", &mensajes));
    EXPECT_FALSE(mensajes.isEmpty());
    ASSERT_TRUE(Abre(bd, Compartida("UCCmn.MDB"), kClaveAux));
    ui::GuionUI guion;
    guion.AceptaMensajes();
    BDatos grupo;
    EXPECT_EQ(grupo.AbrirGrupo(Compartida("UCCmn.MDB")), 0) << "sin clave no debe abrirse";
}

TEST(Serie, ComunCabecerasDeAplicacion)
{
    BDatos bd;
    ASSERT_TRUE(Abre(bd, Compartida("UCCmn.MDB"), kClaveAux));
    const QStringList codigos = Columna(bd, "SELECT CODDATO FROM X_APLIC WHERE CODDATO LIKE 'A*' ORDER BY CODDATO", "CODDATO");
    QStringList esperados;
    for (int i = 1; i <= 19; ++i) esperados << QString("A%1").arg(i, 2, 10, QChar('0'));
    EXPECT_EQ(codigos, esperados);
    // The product dialog's thirteen data.
    QStringList productos;
    for (int i = 1; i <= 13; ++i) productos << QString("P%1").arg(i, 2, 10, QChar('0'));
    EXPECT_EQ(Columna(bd, "SELECT CODDATO FROM X_APLIC WHERE CODDATO LIKE 'P*' ORDER BY CODDATO", "CODDATO"), productos);
}

TEST(Serie, ComunProvinciasMunicipiosYTextos)
{
    BDatos bd;
    ASSERT_TRUE(Abre(bd, Compartida("UCCmn.MDB"), kClaveAux));
    // 52 provinces plus the pseudo province of "several provinces".
    Recordset rs = bd.AbreStatic("SELECT COUNT(*) AS N FROM B_PROVINCIAS WHERE CODPROVINCIA > '00'");
    EXPECT_EQ(rs["N"].toInt(), 52);
    EXPECT_EQ(Columna(bd, "SELECT CODPROVINCIA FROM B_PROVINCIAS WHERE CODPROVINCIA = '-1'", "CODPROVINCIA").size(), 1);
    EXPECT_GT(Cuenta(bd, "B_TERMINOS"), 8000);
    EXPECT_EQ(Columna(bd, "SELECT DESCTERMINO FROM B_TERMINOS WHERE CODPROVINCIA = '04' AND CODTERMINO = '-11'",
                      "DESCTERMINO"),
              QStringList{" ~ PROVINCIAL"});
    EXPECT_GT(Cuenta(bd, "B_COMARCAS"), 0);
    for (const char* codigo : {"MAINMSG07", "FECHAERR01", "PARCSEL01"})
        EXPECT_FALSE(Columna(bd, QString("SELECT DESCLIT FROM LITERALES WHERE CODLIT = '%1'").arg(codigo), "DESCLIT")
                         .value(0).trimmed().isEmpty())
            << codigo;
}

TEST(Serie, RorudizAbreConSuClave)
{
    BDatos bd;
    ASSERT_TRUE(Abre(bd, Compartida("URorudiz.mdb"), kClaveRorudiz));
    EXPECT_TRUE(bd.ExisteTabla("A1_DPARCELAS"));
    EXPECT_TRUE(bd.ExisteTabla("A2_DOPC"));
}

TEST_P(PorCultivo, ArchivosDelCultivo)
{
    for (const QString& f : {C().Auxiliar(), C().Plantilla(), C().Ejemplo()})
        EXPECT_TRUE(QFileInfo::exists(Compartida(f))) << f.toStdString();
}

TEST_P(PorCultivo, AuxiliarAbreConSuClaveYLeeVersiones)
{
    BDatos bd;
    ASSERT_TRUE(Abre(bd, Compartida(C().Auxiliar()), kClaveAux));
    for (const char* codigo : {"VERSLISTAS", "LASTVERSBD", "VERSCUADEXP"}) {
        const QStringList v = Columna(bd, QString("SELECT VALOR FROM 0_VERSIONES WHERE CODIGO = '%1'").arg(codigo), "VALOR");
        ASSERT_FALSE(v.isEmpty()) << codigo;
        EXPECT_FALSE(v.last().trimmed().isEmpty()) << codigo;
        if (QString(codigo) == "LASTVERSBD") {
            EXPECT_GE(v.last().toDouble(), 5.0);
        }
    }
    Recordset cultivo = bd.AbreStatic("SELECT * FROM 0_CULTIVO");
    ASSERT_FALSE(cultivo.Eof()) << "0_CULTIVO sin filas";
    cultivo.MoveLast();
    EXPECT_GT(cultivo["NoUltLetraF"].toInt(), 0);
}

TEST_P(PorCultivo, AuxiliarTiposDeRegistroNombrados)
{
    BDatos bd;
    ASSERT_TRUE(Abre(bd, Compartida(C().Auxiliar()), kClaveAux));
    const QStringList opc = Columna(bd, "SELECT TIPOMUESTREO FROM B_OPC ORDER BY NORDEN", "TIPOMUESTREO");
    for (const QString& t : TiposOpcDelCultivo(C())) EXPECT_TRUE(opc.contains(t)) << t.toStdString();
    // Treatment types come last in the catalogue.
    bool enTratamientos = false;
    for (const QString& t : opc) {
        if (t.startsWith("TRAT")) enTratamientos = true;
        else {
            EXPECT_FALSE(enTratamientos) << "tipo " << t.toStdString() << " tras los tratamientos";
        }
    }
    // The operations sheet's "other" tab shows the last three types before the treatments:
    // the incidents and the types whose code begins with X.
    QStringList otras;
    for (const QString& t : opc)
        if (!t.startsWith("TRAT")) otras << t;
    otras = otras.mid(otras.size() - 3);
    otras.sort();
    EXPECT_EQ(otras, (QStringList{"INCID01", "XCOMPRA", "XVENTA"}));
    const QStringList mue = Columna(bd, "SELECT TIPOMUESTREO FROM B_MUESTREOS ORDER BY NORDEN", "TIPOMUESTREO");
    for (const QString& t : TiposMuestreoDelCultivo(C())) EXPECT_TRUE(mue.contains(t)) << t.toStdString();
    EXPECT_FALSE(Columna(bd, "SELECT TIPOMUESTREO FROM B_ANALISIS", "TIPOMUESTREO").isEmpty());
}

// The printed card sums up a phenology sampling by the codes of its states, each the first two
// characters of the state's caption: every state of the type the card sums up has a code, and no
// two states share one.
TEST_P(PorCultivo, CadaEstadoFenologicoTieneSuCodigo)
{
    BDatos bd;
    ASSERT_TRUE(Abre(bd, Compartida(C().Auxiliar()), kClaveAux));
    const QStringList tipos = Columna(bd, "SELECT CODTABLADAT FROM FICHA WHERE NUMDATO = -1", "CODTABLADAT");
    ASSERT_FALSE(tipos.isEmpty()) << "la ficha no resume la fenología";
    Recordset cultivo = bd.AbreStatic("SELECT * FROM 0_CULTIVO");
    ASSERT_FALSE(cultivo.Eof());
    cultivo.MoveLast();
    const int estados = cultivo["NoUltLetraF"].toInt();
    for (const QString& tipo : tipos) {
        QMap<QString, QString> codigos;   // code -> the state that has it
        for (int n = 1; n <= estados; ++n) {
            const QString dato = tipo + QString("%1").arg(n, 2, 10, QChar('0'));
            const QString desc =
                Columna(bd, "SELECT DESCDATO FROM X_ELABORADOS WHERE CODDATO = '" + dato + "'", "DESCDATO").value(0);
            const QString codigo = desc.left(2).trimmed();
            EXPECT_FALSE(codigo.isEmpty()) << dato.toStdString() << " sin código";
            EXPECT_FALSE(codigos.contains(codigo)) << dato.toStdString() << " y " << codigos.value(codigo).toStdString()
                                                   << ": «" << codigo.toStdString() << "»";
            codigos.insert(codigo, dato);
        }
    }
}

TEST_P(PorCultivo, AuxiliarDefineLosDatosDelPerfil)
{
    BDatos bd;
    ASSERT_TRUE(Abre(bd, Compartida(C().Auxiliar()), kClaveAux));
    const QStringList codigos = Columna(bd, "SELECT CODDATO FROM X_PARCELAS", "CODDATO");
    const Perfil& p = kPerfiles[C().numero];
    QList<int> numeros(std::begin(p.parcela), std::end(p.parcela));
    if (C().nombre == "Horticolas") numeros << 16;   // second holding datum of the mobile import
    for (int n : numeros) {
        if (n > 0) {
            EXPECT_TRUE(codigos.contains(P(n))) << "falta " << P(n).toStdString();
        }
    }
    // The data are numbered 1..N without gaps.
    QSet<int> vistos;
    for (const QString& c : codigos) vistos.insert(c.right(2).toInt());
    for (int i = 1; i <= codigos.size(); ++i) EXPECT_TRUE(vistos.contains(i)) << "hueco en P" << i;

    auto datosDe = [&](const QString& tipo) {
        QSet<int> r;
        for (const QString& c : Columna(bd, "SELECT CODDATO FROM X_OPC WHERE TIPOMUESTREO = '" + tipo + "'", "CODDATO"))
            r.insert(c.toInt());
        return r;
    };
    const QSet<int> siembra = datosDe("SIEMBRA");
    if (p.supSiembra > 0) {
        EXPECT_TRUE(siembra.contains(p.supSiembra)) << "SIEMBRA sin el dato de superficie";
    }
    if (p.variedadSiembra > 0) {
        EXPECT_TRUE(siembra.contains(p.variedadSiembra)) << "SIEMBRA sin el dato de variedad";
    }
    if (p.supLaboreo > 0) {
        EXPECT_TRUE(datosDe("LABOREO").contains(p.supLaboreo)) << "LABOREO sin el dato de superficie";
    }
}

// Definitions never name a datum that the data database has no column for.
TEST_P(PorCultivo, DefinicionesCabenEnLaBaseDeDatos)
{
    BDatos aux, datos;
    ASSERT_TRUE(Abre(aux, Compartida(C().Auxiliar()), kClaveAux));
    ASSERT_TRUE(Abre(datos, Compartida(C().Plantilla()), QString()));
    const QStringList parcela = datos.Campos("D_PARCELAS"), opc = datos.Campos("D_OPC"),
                      muestreo = datos.Campos("D_MUESTREOS");
    for (const QString& c : Columna(aux, "SELECT CODDATO FROM X_PARCELAS", "CODDATO"))
        EXPECT_TRUE(parcela.contains("DATO" + QString::number(c.right(2).toInt()))) << c.toStdString();
    for (const QString& c : Columna(aux, "SELECT CODDATO FROM X_OPC", "CODDATO"))
        EXPECT_TRUE(opc.contains("DATO" + c)) << "X_OPC " << c.toStdString();
    for (const QString& n : Columna(aux, "SELECT numdatos FROM B_MUESTREOS", "numdatos"))
        EXPECT_TRUE(muestreo.contains("DATO" + QString::number(n.toInt()))) << "numdatos " << n.toStdString();
    for (const QString& c : Columna(aux, "SELECT CODDATO FROM X_ELABORADOS", "CODDATO"))
        EXPECT_TRUE(muestreo.contains("DATO" + QString::number(c.right(2).toInt()))) << c.toStdString();
    const QStringList cuaderno = datos.Campos("D_CUADERNOS");
    for (const QString& c : Columna(aux, "SELECT CODDATO FROM X_CUADERNOS", "CODDATO"))
        EXPECT_TRUE(cuaderno.contains("DATO" + QString::number(c.right(2).toInt()))) << c.toStdString();
}

// The template and the example pass the version checks of their crop at start and the
// upgrade accepts them with nothing to do but its every-start steps.
TEST_P(PorCultivo, PlantillaYEjemploDeLaVersionActual)
{
    for (const QString& archivo : {C().Plantilla(), C().Ejemplo()}) {
        SCOPED_TRACE(archivo.toStdString());
        ui::GuionUI guion;
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(Compartida(archivo)), 1) << "la base de datos debe abrirse sin clave";
        Recordset rs = bd.AbreStatic("SELECT * FROM 0VERSION");
        ASSERT_FALSE(rs.Eof()) << "0VERSION sin filas";
        rs.MoveLast();
        EXPECT_EQ(rs["sCULTIVO"].toString().trimmed().toInt(), C().numero);
        EXPECT_FALSE(rs["LASTVERS"].toString().isEmpty());
        EXPECT_EQ(rs["LASTACT"].toString().toDouble(), 5.3);
        EXPECT_GE(rs["NUEVOCODIGO"].toString().size(), 3);
        EXPECT_EQ(rs["NUEVOCODIGO"].toString().size(), 3);
        EXPECT_GE(rs["NUEVOCODIGO"].toString().mid(2, 1), QString("C"));
        EXPECT_EQ(rs["BDCATASTRAL"].toString(), "1");
        EXPECT_EQ(rs["ACTCLIMA"].toString(), "2.0");
        EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d$").match(rs["FECHAINICAMP"].toString()).hasMatch());
        EXPECT_TRUE(rs["CLAVE"].isNull() || rs["CLAVE"].toString().isEmpty());
    }
}

TEST_P(PorCultivo, PlantillaVaciaEjemploConExplotacion)
{
    ui::GuionUI guion;
    BDatos plantilla, ejemplo;
    ASSERT_EQ(plantilla.AbrirGrupo(Compartida(C().Plantilla())), 1);
    ASSERT_EQ(ejemplo.AbrirGrupo(Compartida(C().Ejemplo())), 1);
    for (const char* t : {"D_PARCELAS", "D_OPC", "D_MUESTREOS", "D_ANALISIS", "zRELPARCELAS_SIG2", "D_CUADERNOS"})
        EXPECT_EQ(Cuenta(plantilla, t), 0) << t;
    EXPECT_GE(Cuenta(ejemplo, "D_PARCELAS"), 2);
    EXPECT_GT(Cuenta(ejemplo, "D_OPC"), 0);
    EXPECT_GT(Cuenta(ejemplo, "zRELPARCELAS_SIG2"), 0);
    // The example's parcels carry their crop's codes as the program builds them.
    Recordset rs = ejemplo.AbreStatic("SELECT * FROM D_PARCELAS");
    while (!rs.Eof()) {
        EXPECT_EQ(rs["CODIGOPT"].toString(), rs["CODPROVINCIA"].toString() + "-" + rs["CODTERMINO"].toString() + "-"
                                                 + rs["CODPARCELA"].toString());
        rs.MoveNext();
    }
}

// Every operation of the example carries the key the same-day checks of a new, pasted or moved
// operation compare: for a type without a key datum (key datum number 0 in B_OPC) the day of the
// year of the record, in the digits the program writes for one; for a type with one, that datum's
// text, or "---" while it is empty. Application rows (TRAT*) carry the application card's key.
TEST_P(PorCultivo, CadaOperacionDelEjemploLlevaLaClaveDeSuTipo)
{
    BDatos aux, ejemplo;
    ASSERT_TRUE(Abre(aux, Compartida(C().Auxiliar()), kClaveAux));
    ui::GuionUI guion;
    ASSERT_EQ(ejemplo.AbrirGrupo(Compartida(C().Ejemplo())), 1);
    QMap<QString, int> numeroClave;
    for (Recordset rs = aux.AbreStatic("SELECT TIPOMUESTREO, DatoClave FROM B_OPC"); !rs.Eof(); rs.MoveNext())
        numeroClave.insert(rs["TIPOMUESTREO"].toString(), rs["DatoClave"].toString().toInt());
    QStringList fuera;
    int filas = 0;
    Recordset rs = ejemplo.AbreStatic("SELECT * FROM D_OPC WHERE TIPOMUESTREO NOT LIKE 'TRAT*' ORDER BY DIAJES");
    for (; !rs.Eof(); rs.MoveNext(), ++filas) {
        const QString tipo = rs["TIPOMUESTREO"].toString();
        ASSERT_TRUE(numeroClave.contains(tipo)) << tipo.toStdString();
        const int n = numeroClave.value(tipo);
        const QString dato = n > 0 ? rs["DATO" + QString::number(n)].toString().trimmed() : QString();
        const QString esperada = n == 0 ? QString::number(rs["DIAJUL"].toInt()) : dato.isEmpty() ? "---" : dato;
        const QString clave = rs["DATOCLAVE"].toString();
        if (clave != esperada)
            fuera << tipo + " " + rs["CODPARCELA"].toString() + " " + rs["DIAJES"].toString() + ": '" + clave +
                         "' en vez de '" + esperada + "'";
    }
    EXPECT_GT(filas, 0);
    EXPECT_EQ(fuera, QStringList()) << fuera.size() << " operaciones con otra clave";
}

// The product data of an operation type (trade name, active substance, richness, company) carry
// an entry type whose digits 2 to 5 place the four boxes (10 more in a sowing) and whose first
// digit says which of the four it is: each names its own box, the four of one product agree, and
// the digits after the fifth name a product type of the crop. Choosing a trade name fills the
// boxes so named.
TEST_P(PorCultivo, DatosDeProductoNombranSusPropiasCasillas)
{
    BDatos bd;
    ASSERT_TRUE(Abre(bd, Compartida(C().Auxiliar()), kClaveAux));
    const QStringList tipos = Columna(bd, "SELECT CODDATO FROM PRODUCTOSTIPOS", "CODDATO");
    QStringList fuera;
    QMap<QString, QSet<int>> clasesDe;   // type + digits 2 on -> kinds found
    int filas = 0;
    for (Recordset rs = bd.AbreStatic("SELECT * FROM X_OPC ORDER BY TIPOMUESTREO, CODDATO"); !rs.Eof(); rs.MoveNext()) {
        const QString codigo = rs["TIPOENTRADA"].toString().trimmed();
        if (codigo.toDouble() < 1000) continue;
        ++filas;
        const QString tipo = rs["TIPOMUESTREO"].toString();
        const int dato = rs["CODDATO"].toInt();
        const QString donde = tipo + " dato " + QString::number(dato) + " (" + codigo + ")";
        const int clase = codigo.left(1).toInt();
        if (clase < 1 || clase > 4 || codigo.size() < 6) {
            fuera << donde + ": no es un dato de producto";
            continue;
        }
        const int desplaza = tipo == "SIEMBRA" || tipo == "RESIEMB" ? 10 : 0;
        if (codigo.mid(clase, 1).toInt() + desplaza != dato) fuera << donde + ": nombra otra casilla";
        if (!tipos.contains(P(codigo.mid(5).toInt()))) fuera << donde + ": tipo de producto desconocido";
        clasesDe[tipo + " " + codigo.mid(1)].insert(clase);
    }
    for (auto i = clasesDe.cbegin(); i != clasesDe.cend(); ++i)
        if (i.value() != QSet<int>({1, 2, 3, 4})) fuera << i.key() + ": faltan datos del producto";
    EXPECT_GT(filas, 0);
    EXPECT_EQ(fuera, QStringList()) << fuera.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cultivos, PorCultivo, ::testing::Range(0, 17), NombreCultivo);
