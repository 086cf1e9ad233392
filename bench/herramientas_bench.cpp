// Speed of the parcel tools of the main window on the large generated database (5,000
// parcels, three campaigns): deleting a parcel-campaign with a hundred records (operations
// added to the generated ones where it has fewer), and
// recoding a parcel (every campaign, every table, the references of other parcels), each as
// the whole command the user runs (dialogs answered by script).
//
//   herramientas_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "SoporteBench.h"
#include "core/ui/Aplicacion.h"
#include "core/BDatos.h"
#include "core/TransaccionBD.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "parcels/frmCodigo.h"
#include "startup/mdlPerfilCultivo.h"

namespace {

// One parcel in one campaign. The count in registros adds up three tables and grows as Completa
// inserts copies; nombre is filled only for the candidates that are kept.
struct ParcelaCampania {
    QString prov, term, parc, nombre;
    int anio = 0;
    long registros = 0;
};

// The parcel-campaigns whose record count (operations, samplings, analyses) is nearest to
// 'objetivo', nearest first.
std::vector<ParcelaCampania> Candidatas(const QString& ruta, long objetivo, size_t cuantas)
{
    BDatos bd;
    std::vector<ParcelaCampania> v;
    // A database that does not open gives an empty list, which main treats like having too few
    // candidates.
    if (bd.AbrirGrupo(ruta) != 1) return v;
    // Gathers the counts of the three tables under one key: 40 operations, 12 samplings and 3
    // analyses of the same parcel-campaign end as a single entry of 55.
    QHash<QString, ParcelaCampania> por;
    for (const char* tabla : {"D_OPC", "D_MUESTREOS", "D_ANALISIS"}) {
        Recordset rs = bd.AbreStatic("SELECT CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, COUNT(*) AS N FROM " +
                                     QString(tabla) + " GROUP BY CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA");
        while (!rs.Eof()) {
            ParcelaCampania p{rs.Valor("CODPROVINCIA").toString(), rs.Valor("CODTERMINO").toString(),
                              rs.Valor("CODPARCELA").toString(), QString(), rs.Valor("CAMPAÑA").toInt(), 0};
            // The separator keeps codes such as "1" and "23" apart from "12" and "3".
            const QString k = p.prov + "|" + p.term + "|" + p.parc + "|" + QString::number(p.anio);
            auto it = por.find(k);
            if (it == por.end()) it = por.insert(k, p);
            it->registros += rs.Valor("N").toLongLong();
            rs.MoveNext();
        }
    }
    for (const auto& p : por) v.push_back(p);
    // Sorted by distance to the target on either side: for 100, a count of 97 goes before 104.
    // Equal distances, such as 95 and 105, come in no fixed order.
    std::sort(v.begin(), v.end(), [objetivo](const auto& a, const auto& b) {
        return std::labs(a.registros - objetivo) < std::labs(b.registros - objetivo);
    });
    // Cut before the names are read, so the loop below runs one query per kept candidate instead
    // of one per parcel-campaign in the database.
    if (v.size() > cuantas) v.resize(cuantas);
    for (auto& p : v) {
        Recordset rs = bd.AbreStatic("SELECT DATO1 FROM D_PARCELAS WHERE CODPROVINCIA = '" + p.prov +
                                     "' AND CODTERMINO = '" + p.term + "' AND CODPARCELA = '" + p.parc +
                                     "' AND ANIO = " + QString::number(p.anio));
        p.nombre = rs.Eof() ? QString() : rs.Valor("DATO1").toString();
    }
    return v;
}

// Adds copies of the parcel-campaign's operations (under key values of their own) until it
// holds 'objetivo' records.
bool Completa(const QString& ruta, ParcelaCampania& p, long objetivo)
{
    BDatos bd;
    if (bd.AbrirGrupo(ruta) != 1) return false;
    const QString donde = " WHERE CODPROVINCIA = '" + p.prov + "' AND CODTERMINO = '" + p.term + "' AND CODPARCELA = '" +
                          p.parc + "' AND CAMPAÑA = " + QString::number(p.anio);
    TransaccionBD t(bd);
    Recordset o = bd.AbreStatic("SELECT * FROM D_OPC" + donde);
    Recordset d = bd.AbreDynamic("SELECT * FROM D_OPC");
    int k = 0;
    // Goes round the existing operations as often as needed: with 97 records and two operations it
    // copies the first, the second and the first again. A parcel-campaign already at the target is
    // left alone, and one without operations cannot be filled, so the result is false if it is
    // short.
    while (p.registros < objetivo && !o.Eof()) {
        d.AddNew();
        // Copying by position works because both recordsets select every column of the same table.
        for (int i = 0; i < o.NumCampos(); ++i) d[i] = o[i].Value();
        // Must come after the field loop, which would otherwise overwrite it with the key of the
        // copied operation.
        d["DATOCLAVE"] = QString("BENCH%1").arg(++k);
        d.Update();
        ++p.registros;
        o.MoveNext();
        if (o.Eof()) o.MoveFirst();
    }
    t.Confirma();
    return p.registros >= objetivo;
}

bool Muestra(frmMain* f, const ParcelaCampania& p)
{
    using mdlVariables::gBDComun;
    // SeleccionaParcela is given names, not codes, so province and municipality are first looked
    // up in the common database.
    const QString nomProv = mdlFunciones::LeeDato(gBDComun(), "B_PROVINCIAS", "CODPROVINCIA", p.prov, QString(),
                                                  QString(), 0, "DESCPROVINCIA");
    const QString nomTerm = mdlFunciones::LeeDato(gBDComun(), "B_TERMINOS", "CODTERMINO", p.term, "CODPROVINCIA",
                                                  p.prov, 0, "DESCTERMINO");
    f->SeleccionaParcela(0, nomProv, nomTerm, mdlCampania::NombreCampania(QString::number(p.anio)), p.parc, p.nombre,
                         QString());
    // The selection counts only if the window really ended on this parcel and year; the callers
    // skip the candidate otherwise.
    return f->CodParcela == p.parc && f->Anio == p.anio;
}

void Informa(const char* que, const std::vector<double>& t)
{
    // Without this exit, max_element would return the end of an empty vector and reading it would
    // be undefined.
    if (t.empty()) {
        std::printf("%s: ninguna medida\n", que);
        return;
    }
    // The target is judged on the worst time, not the median: 150, 160 and 210 ms print NO.
    std::printf("%s: mediana %7.2f ms, peor %7.2f ms (%zu veces); objetivo < 200 ms: %s\n", que, bench::Mediana(t),
                *std::max_element(t.begin(), t.end()), t.size(),
                *std::max_element(t.begin(), t.end()) < 200 ? "sí" : "NO");
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Aplicacion app(argc, argv);   // the program's own: every user event goes through its damage watch
    QTemporaryDir tmp;
    const QString grande = bench::BaseGrande(argc, argv, tmp);
    if (grande.isEmpty()) return 1;
    const QString destino = bench::MundoConBase(tmp.filePath("mundo"), grande);
    // Ten candidates are needed because the loops below use fixed positions: 0 to 4 are recoded
    // and 5 to 9 deleted.
    auto candidatas = Candidatas(destino, 100, 10);
    if (candidatas.size() < 10) {
        std::fprintf(stderr, "la base no tiene parcelas con registros\n");
        return 1;
    }
    // Taken by reference, so the raised record counts reach the average printed at the end.
    for (auto& p : candidatas)
        if (!Completa(destino, p, 100)) {
            std::fprintf(stderr, "no se pudieron añadir operaciones a la parcela %s\n", qPrintable(p.parc));
            return 1;
        }
    // Has to be stored before the main window opens, since the window reads the remembered parcel
    // when it loads.
    bench::RecuerdaParcela(candidatas[0].prov, candidatas[0].term, candidatas[0].anio, candidatas[0].parc,
                           candidatas[0].nombre);

    ui::GuionUI guion;
    // Message boxes are answered with Yes, so the commands run on without a user.
    guion.AceptaMensajes(ui::vbYes);
    mdlVariables::gNumCultivo = 10;
    frmMain::Mostrar(mdlPerfilCultivo::PerfilCultivo(10));
    frmMain* f = frmMain::Instancia();
    if (!f) {
        std::fprintf(stderr, "la ventana no se abrió\n");
        return 1;
    }

    // recode: a free code of its own for each parcel
    int n = 0;
    // Registered once for all the recodings. It holds n by reference, so the loop must set n
    // before triggering the command for each parcel to get its own code, BENCH0 to BENCH4.
    guion.Ventana("frmCodigo", [&n](QDialog& d) {
        auto& c = static_cast<frmCodigo&>(d);
        c.optModoCodigo[2]->click();
        c.txtOtroCod->setText(QString("BENCH%1").arg(n));
        c.cmdAceptar->click();
        return d.result();
    });
    std::vector<double> recodificar, eliminar;
    long registros = 0;
    for (size_t i = 0; i < 5; ++i) {
        if (!Muestra(f, candidatas[i])) continue;
        n = int(i);
        QElapsedTimer t;
        t.start();
        // The dialog is answered within this call, so the time covers the whole command.
        f->mnuReCodifica->trigger();
        const double ms = t.nsecsElapsed() / 1e6;
        // A time is kept only when the window shows the new code, which leaves out a recoding that
        // did not go through.
        if (f->CodParcela == QString("BENCH%1").arg(n)) recodificar.push_back(ms);
        registros += candidatas[i].registros;
    }
    // These entries are separate from the recoded ones, whose codes have changed. If one is
    // another campaign of a recoded parcel, its old code is gone too and Muestra leaves it out.
    for (size_t i = 5; i < 10; ++i) {
        if (!Muestra(f, candidatas[i])) continue;
        QElapsedTimer t;
        t.start();
        f->mnuDelParcela->trigger();
        const double ms = t.nsecsElapsed() / 1e6;
        // Deletion is taken as done when the window has moved off this parcel-campaign; moving to
        // another year of the same parcel also counts.
        if (!(f->CodParcela == candidatas[i].parc && f->Anio == candidatas[i].anio)) eliminar.push_back(ms);
        registros += candidatas[i].registros;
    }
    std::printf("parcelas-campaña medidas: 10, con %.0f registros de media\n", registros / 10.0);
    Informa("recodificar una parcela (todas las campañas)", recodificar);
    Informa("eliminar una parcela-campaña", eliminar);
    f->close();
    // The instance is asked for again instead of deleting f, since closing may already have
    // cleared it, and deleting null does nothing.
    delete frmMain::Instancia();
    return 0;
}
