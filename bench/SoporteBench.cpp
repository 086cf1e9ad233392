#include "SoporteBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlConfig.h"
#include "core/mdlSQL.h"
#include "core/mdlVariables.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlPerfilCultivo.h"
#include "startup/mdlArranque.h"

namespace bench {

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

QString BaseGrande(int argc, char** argv, const QTemporaryDir& tmp)
{
    if (argc > 1) return QString::fromLocal8Bit(argv[1]);
    const QString grande = tmp.filePath("ULVHorti5000.MDB");
    const QString mkdata = QCoreApplication::applicationDirPath() + "/../tools/mkdata/mkdata";
    std::printf("generando la base grande con %s ...\n", qPrintable(mkdata));
    std::fflush(stdout);
    if (QProcess::execute(mkdata, {"--sintetico", "5000", grande, "Horticolas"}) != 0) {
        std::fprintf(stderr, "mkdata falló\n");
        return {};
    }
    return grande;
}

QString MundoConBase(const QString& carpeta, const QString& base)
{
    qputenv("ULVERA_CONFIG", (carpeta + "/Ulvera.ini").toUtf8());
    qputenv("ULVERA_DATA", (carpeta + "/datos").toUtf8());
    mdlConfig::ReiniciaAjustes();
    QDir().mkpath(carpeta + "/datos");
    const QString destino = mdlArranque::CarpetaBDDefecto() + "ULVHorti.MDB";
    QFile::remove(destino);
    QFile::copy(base, destino);
    QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SaveSetting("Ulvera", "Horticolas", "BDRemind", "True");
    return destino;
}

void RecuerdaParcela(const QString& prov, const QString& term, int anio, const QString& parcela,
                     const QString& nombreParcela)
{
    BDatos comun;
    comun.Abrir(mdlConfig::CarpetaPrograma() + "/UCCmn.MDB", mdlArranque::ClaveAuxiliar);
    auto lee = [&comun](const QString& sql) {
        Recordset r = comun.AbreStatic(sql);
        return r.Eof() ? QString() : r[0].toString();
    };
    const QString c = "Horticolas";
    SaveSetting("Ulvera", c, "ProvIni",
                lee("SELECT DESCPROVINCIA FROM B_PROVINCIAS WHERE CODPROVINCIA = " + mdlSQL::Texto(prov)));
    SaveSetting("Ulvera", c, "TermIni",
                lee("SELECT DESCTERMINO FROM B_TERMINOS WHERE CODPROVINCIA = " + mdlSQL::Texto(prov) +
                    " AND CODTERMINO = " + mdlSQL::Texto(term)));
    SaveSetting("Ulvera", c, "AñoIni", QString::number(anio));
    SaveSetting("Ulvera", c, "CodParcIni", parcela);
    SaveSetting("Ulvera", c, "NomParcIni", nombreParcela);
}

frmMain* AbreVentanaHorticolas()
{
    mdlVariables::gNumCultivo = 10;
    frmMain::Mostrar(mdlPerfilCultivo::PerfilCultivo(10));
    frmMain* f = frmMain::Instancia();
    if (!f || f->RecDParc.Eof()) {
        std::fprintf(stderr, "la ventana no mostró la parcela\n");
        return nullptr;
    }
    return f;
}

bool RecuerdaPrimeraParcela(const QString& ruta)
{
    BDatos bd;
    if (bd.AbrirGrupo(ruta) != 1) return false;
    Recordset rs = bd.AbreStatic("SELECT CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, DATO1 FROM D_PARCELAS "
                                 "ORDER BY ANIO DESC, CODPROVINCIA, CODTERMINO, CODPARCELA");
    if (rs.Eof()) return false;
    RecuerdaParcela(rs.Valor("CODPROVINCIA").toString(), rs.Valor("CODTERMINO").toString(), rs.Valor("ANIO").toInt(),
                    rs.Valor("CODPARCELA").toString(), rs.Valor("DATO1").toString());
    return true;
}

}  // namespace bench
