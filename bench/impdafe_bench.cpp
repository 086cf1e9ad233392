// Speed of the mobile import on the large generated database: a field file of 20,000
// enclosure lines read into the import window's lists, and the same size of file read and
// imported into a new database made from the crop's template, as the window's import
// command does. Target: at least 10,000 lines a second for reading and importing.
//
//   impdafe_bench [large database [copy of the imported database]]
//   (without a large database one is generated with mkdata --sintetico 5000)
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "SoporteBench.h"
#include "core/ui/Aplicacion.h"
#include "core/BDatos.h"
#include "core/TransaccionBD.h"
#include "core/mdlConfig.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "exchange/export/mdlAct2CampCopia.h"
#include "exchange/export/mdlExpImp.h"
#include "exchange/mobileimport/frmImpDAFE.h"
#include "exchange/mobileimport/mdlImpDAFE.h"
#include "mainwindow/shell/frmMain.h"

namespace {

// A fixed-column line: the type in columns 1-3 and each text at its column (1-based).
QString Linea(const QString& tipo, std::initializer_list<std::pair<int, QString>> campos)
{
    QString s = tipo;
    for (const auto& [pos, texto] : campos) {
        const int fin = pos - 1 + int(texto.size());
        if (s.size() < fin) s = s.leftJustified(fin, QLatin1Char(' '));
        s.replace(pos - 1, texto.size(), texto);
    }
    return s;
}

// A vegetables field file: the applicant, two producers, a technician, a crop unit and
// 'recintos' enclosures, two to a parcel.
bool EscribeFichero(const QString& ruta, int recintos)
{
    QStringList l;
    l << Linea("SOL", {{13, "F"}, {14, "JUAN"}, {54, "12345678Z"}, {63, "PÉREZ"}, {103, "GÓMEZ"}, {143, "CALLE REAL 1"},
                       {213, "41001"}, {218, "41"}, {220, "091"}, {223, "954000000"}, {470, "ECC01"}, {478, "N"},
                       {501, "41"}})
      << "VER 3.0.1";
    for (const char* cod : {"0001", "0002"})
        l << Linea("PRO", {{4, cod}, {8, "41"}, {10, "001"}, {13, "J"}, {14, QStringLiteral("HORTALIZAS %1 SL").arg(cod)},
                           {134, "B41000001"}, {143, "CTRA. N-IV KM 5"}, {213, "41700"}});
    l << Linea("SER", {{4, "0001"}, {8, "E"}, {126, "30000000B"}, {135, "LUIS"}, {175, "MARTÍN"}, {215, "SANZ"},
                       {255, "AGROASESORES SL"}, {305, "B41999999"}})
      << Linea("UHC", {{4, "U001"}, {8, "INVERNADEROS NORTE"}});
    for (int i = 0; i < recintos; ++i) {
        const int parcela = i / 2;
        const QString pol = QStringLiteral("%1").arg(1 + parcela / 90000, 3, 10, QLatin1Char('0'));
        const QString parc = QStringLiteral("%1").arg(parcela % 90000 + 1, 5, 10, QLatin1Char('0'));
        const QString rec = QStringLiteral("%1").arg(i % 2 + 1, 2, 10, QLatin1Char('0'));
        l << Linea("EXP", {{6, "HOR"}, {31, "41"}, {33, "001"}, {36, pol}, {39, parc}, {48, "000000000001"},
                           {60, "500000"}, {66, "HAS"}, {76, "U001"}, {80, "0001"}, {84, i % 4 < 2 ? "0001" : "0002"},
                           {95, rec}, {98, QStringLiteral("%1").arg(parcela + 1, 10, 10, QLatin1Char('0'))},
                           {108, "FINCA"}, {130, "HTO"}, {187, "41"}, {189, "001"}, {192, pol}, {195, parc},
                           {203, "01"}, {205, "A"}});
    }
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QStringEncoder enc("windows-1252");
    f.write(enc.encode(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return true;
}

double Ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Aplicacion app(argc, argv);   // the program's own: every user event goes through its damage watch
    QTemporaryDir tmp;
    const QString grande = bench::BaseGrande(argc, argv, tmp);
    if (grande.isEmpty()) return 1;
    const QString destino = bench::MundoConBase(tmp.filePath(QStringLiteral("mundo")), grande);
    if (!bench::RecuerdaPrimeraParcela(destino)) return 1;
    ui::GuionUI guion;
    guion.AceptaMensajes(ui::vbYes);
    frmMain* f = bench::AbreVentanaHorticolas();
    if (!f) return 1;

    // reading
    const QString grandeTxt = tmp.filePath(QStringLiteral("grande.txt"));
    const int lineasLectura = 20000;
    if (!EscribeFichero(grandeTxt, lineasLectura)) return 1;
    {
        mdlImpDAFE::ValoresVentana v;
        v.RutaFichero = grandeTxt;
        v.txtAnio = QStringLiteral("2024");
        QElapsedTimer t;
        t.start();
        const bool leido = mdlImpDAFE::LeeFicheroDAFE(v);
        const double ms = Ms(t);
        std::printf("lectura: %d líneas de recinto, %d parcelas, %.1f ms, %.0f líneas/s (leído %d; objetivo >= 10000)\n",
                    lineasLectura, v.lvwParc.Cuenta(), ms, lineasLectura / (ms / 1000.0), leido ? 1 : 0);
    }

    // reading and importing into a new database, as the window's command does
    const QString pequeno = tmp.filePath(QStringLiteral("pequeno.txt"));
    const int lineasImport = 20000;
    if (!EscribeFichero(pequeno, lineasImport)) return 1;
    {
        const QString nueva = tmp.filePath(QStringLiteral("nueva.MDB"));
        QFile::copy(mdlConfig::CarpetaPrograma() + "/" + mdlVariables::gNomBD + "4.MDB", nueva);
        QFile::setPermissions(nueva, QFile::ReadOwner | QFile::WriteOwner);
        mdlImpDAFE::ValoresVentana v;
        v.RutaFichero = pequeno;
        v.txtAnio = QStringLiteral("2024");
        QElapsedTimer t;
        t.start();
        mdlImpDAFE::LeeFicheroDAFE(v);
        v.txtCod[2] = QStringLiteral("12345");
        BDatos bd;
        if (bd.Abrir(nueva, QString()) != 1) return 1;
        const double msLectura = Ms(t);
        {
            TransaccionBD tr(bd);
            mdlImpDAFE::ImportaParcelas(v, bd);
            tr.Confirma();
        }
        const double msImport = Ms(t) - msLectura;
        for (const char* tabla : {"D_AGENDA", "D_MAQUINAS", "D_MAQUINAREV2", "X_MUESTREOS"})
            mdlExpImp::CopiaTabla(f->BDDatos, bd, QString::fromLatin1(tabla), QString(), QString(), -1);
        mdlAct2Camp::CopiaListas(f->BDDatos, bd);
        mdlAct2Camp::CopiaClima(f->BDDatos, bd, 0);
        const double ms = Ms(t);
        Recordset rs = bd.AbreStatic(QStringLiteral("SELECT COUNT(*) AS N FROM D_PARCELAS"));
        std::printf("importación: %d líneas de recinto (%ld filas de parcela): lectura %.1f ms, importación %.1f ms, "
                    "total con registros, listas y clima %.1f ms; lectura e importación %.0f líneas/s "
                    "(objetivo >= 10000)\n",
                    lineasImport, long(rs.Valor(QStringLiteral("N")).toLongLong()), msLectura, msImport, ms,
                    lineasImport / ((msLectura + msImport) / 1000.0));
        bd.Cerrar();
        if (argc > 2) {
            QFile::remove(QString::fromLocal8Bit(argv[2]));
            QFile::copy(nueva, QString::fromLocal8Bit(argv[2]));
        }
    }

    // the same file through the import window opened from the main window's menu: chosen,
    // shown, and imported into a new database with the example's registers, lists and climate
    {
        const QString nueva = tmp.filePath(QStringLiteral("ventana.MDB"));
        double msLectura = 0, msImport = 0;
        int parcelas = 0;
        guion.Ventana(QStringLiteral("frmImpDAFE"), [&](QDialog& d) {
            auto& w = static_cast<frmImpDAFE&>(d);
            guion.Espera(QStringLiteral("Abrir"), QString(), pequeno);
            QElapsedTimer t;
            t.start();
            w.cmdAbreFichero->click();
            msLectura = Ms(t);
            parcelas = w.lvwParc->topLevelItemCount();
            w.txtCod[2]->setText(QStringLiteral("12345"));
            guion.Espera(QStringLiteral("Guardar"), QString(), nueva);
            t.restart();
            w.cmdImportar[0]->click();
            msImport = Ms(t);
            w.cmdCancelar->click();
            return 0;
        });
        f->mnuImpDAFE->trigger();
        std::printf("ventana: %d líneas de recinto (%d parcelas): elegir y mostrar %.1f ms, importar con registros, listas "
                    "y clima %.1f ms, %.0f líneas/s\n",
                    lineasImport, parcelas, msLectura, msImport, lineasImport / ((msLectura + msImport) / 1000.0));
        bench::Objetivo("importación móvil por su ventana", lineasImport / ((msLectura + msImport) / 1000.0),
                        "líneas/s", 15000, true);
    }
    delete f;
    bench::ObjetivoMemoria("impdafe_bench");
    return bench::CodigoSalida();
}
