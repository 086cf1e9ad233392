// The upgrade pass of the data database, run at every main-window load.
#include "startup/mdlActualiza.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

#include "core/AperturaExamen.h"
#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/bd/Conexion.h"
#include "core/bd/ErroresArchivo.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "reports/mdlInformeFito.h"
#include "startup/mdlFuncionesPI.h"

using namespace mdlVariables;

namespace mdlActualiza {
namespace {

const QString kZDatosPar = QStringLiteral("Z_DATOS_PAR");
const QString kZDatosOpc = QStringLiteral("Z_DATOS_OPC");

// The lettered version steps, in the order they run.
const QString kPasos = QStringLiteral("45789ABCD");

// State of one pass: the database, the outcome so far, and whether engine errors are passed
// over (from the moment step "9" adds the ESTADO column to the end of the pass).
struct Pasada {
    BDatos& bd;
    int resultado = ResNada;
    bool ignorarErrores = false;

    // A statement of a step.
    void Ejecuta(const QString& sql)
    {
        Llama([&] { bd.Ejecutar(sql); });
    }
    // An operation called by a step: abandoned at its failing statement once errors are
    // passed over, the pass going on after the call.
    template <class F> void Llama(F&& f)
    {
        if (!ignorarErrores) {
            f();
            return;
        }
        SinErrorBD(f);
    }
    void Refresca(const QString& tabla, const QString& filtro)
    {
        Llama([&] { RefrescaLista(bd, tabla, filtro); });
    }
    void AnadeOpc(const QString& tipo, int dato, std::initializer_list<const char*> textos)
    {
        for (const char* t : textos) AnadeDatoLista(bd, kZDatosOpc, tipo, QString::number(dato), QString::fromUtf8(t));
    }
};

bool EsCultivo(const char* nombre) { return gCultivo == QLatin1String(nombre); }

// Removes integrated-production substances while keeping their commercial products, which
// the data database may otherwise delete together with the substance.
void BorraSustanciasPI(Pasada& p, std::initializer_list<const char*> sustancias)
{
    for (const char* s : sustancias) {
        const QString materia = QString::fromUtf8(s);
        QList<QList<QPair<QString, QVariant>>> productos;
        SinErrorBD([&] {
            Recordset rs = p.bd.AbreStatic("SELECT * FROM PRODUCTOS WHERE MATERIA_ACTIVA = '" + materia + "' ");
            while (!rs.Eof()) {
                QList<QPair<QString, QVariant>> fila;
                for (int i = 0; i < rs.NumCampos(); ++i) fila.append({rs.NombreCampo(i), rs[i].Value()});
                productos.append(fila);
                rs.MoveNext();
            }
        });
        p.Ejecuta("DELETE * FROM PRODUCTOS_PI WHERE MATERIA_ACTIVA = '" + materia + "' ");
        if (productos.isEmpty()) continue;
        SinErrorBD([&] {
            Recordset rs = p.bd.AbreDynamic("SELECT * FROM PRODUCTOS");
            for (const auto& fila : productos) {
                try {
                    rs.AddNew();
                    for (const auto& [campo, valor] : fila) rs[campo] = valor;
                    rs.Update();
                } catch (const ErrorBD&) {
                    SinErrorBD([&] { rs.CancelUpdate(); });
                }
            }
        });
    }
}

// ---- Version 5.3 -----------------------------------------------------------------------

void PasoVersion53(Pasada& p)
{
    BDatos& bd = p.bd;
    if (EsCultivo("Patata")) {
        AnadeCamposMuestreo(bd, 15, 19);
    } else if (EsCultivo("Fresa")) {
        p.Ejecuta("DELETE * FROM Z_DATOS_OPC WHERE TIPOOPC = 'TRATFP1' AND DESCDATO = 'trips' ");
        p.Ejecuta("DELETE * FROM Z_DATOS_OPC WHERE TIPOOPC = 'TRATFP2' AND DESCDATO = 'Botritis' ");
        p.Ejecuta("UPDATE D_OPC SET D_OPC.DATO9 = 'Botrytis' WHERE D_OPC.DATO9 = 'Botritis' ");
        p.Ejecuta("UPDATE D_OPC SET D_OPC.DATO9 = 'Trips' WHERE D_OPC.DATO9 = 'trips' ");
        p.Refresca(kZDatosOpc, QString());
    } else if (EsCultivo("Remolacha")) {
        AnadeCamposMuestreo(bd, 15, 20);
        AnadeCamposParcela(bd, 57, 62);
        p.Llama([&] { LimpiaListasRemolacha(bd); });
        p.Refresca(kZDatosOpc, QString());
        p.Refresca(kZDatosPar, QString());
        p.Llama([&] { RemapeaMuestreosRemolacha(bd); });
        p.Ejecuta("DELETE * FROM X_MUESTREOS");
        CopiaTabla(gBDAux(), bd, QStringLiteral("X_ELABORADOS_FR"), QStringLiteral("X_MUESTREOS"));
        p.Llama([&] { RecargaProductos(bd); });
    }
}

// ---- Lettered steps ----------------------------------------------------------------------

void Paso4(Pasada& p)
{
    BDatos& bd = p.bd;
    if (EsCultivo("Remolacha")) {
        ActualizaOrdenMuestreos(bd);
        p.Ejecuta("UPDATE X_MUESTREOS SET SELECC = 1 WHERE CODDATO = 'W09' ");
        p.Ejecuta("UPDATE X_MUESTREOS SET SELECC = 1 WHERE CODDATO = 'W18' ");
        p.Ejecuta("DELETE * FROM Z_DATOS_OPC WHERE TIPOOPC = 'OTRAS' AND DESCDATO = 'Escarda manual' ");
    } else if (EsCultivo("Arroz")) {
        p.Refresca(kZDatosOpc, QString());
        CopiaTabla(gBDAux(), bd, QStringLiteral("Z_VARIEDADES"), QStringLiteral("Z_VARIEDADES"));
        p.Ejecuta("DELETE * FROM Z_DATOS_PAR WHERE CODDATO = 'P43' AND DESCDATO LIKE 'SE/AR/01*' ");
        p.Refresca(kZDatosPar, QStringLiteral("P43"));
    } else if (EsCultivo("Horticolas")) {
        p.Ejecuta("DELETE * FROM Z_DATOS_OPC WHERE TIPOOPC = 'TRATFP1' AND CODDATO = 9 ");
        p.Ejecuta("DELETE * FROM Z_DATOS_OPC WHERE TIPOOPC = 'TRATFP2' AND CODDATO = 9 ");
        p.Refresca(kZDatosOpc, QStringLiteral("TRATFP1"));
        p.Refresca(kZDatosOpc, QStringLiteral("TRATFP2"));
        CreaTablaAgentesBio(bd);
        CopiaTabla(gBDAux(), bd, QStringLiteral("Z_AGENTESBIO"), QStringLiteral("Z_AGENTESBIO2"));
    }
    CreaTablaProdUsos(bd);
}

void Paso5(Pasada& p)
{
    if (EsCultivo("Fresa")) {
        p.Ejecuta("DELETE * FROM Z_DATOS_OPC WHERE TIPOOPC LIKE 'TRATFP*' AND CODDATO = 9 ");
        for (const char* t : {"TRATFP1", "TRATFP2", "TRATFP3", "TRATFP4"}) p.Refresca(kZDatosOpc, QLatin1String(t));
    } else if (EsCultivo("Horticolas")) {
        p.Ejecuta("DELETE * FROM Z_AGENTESBIO2");
        CopiaTabla(gBDAux(), p.bd, QStringLiteral("Z_AGENTESBIO"), QStringLiteral("Z_AGENTESBIO2"));
    }
}

void Paso7(Pasada& p)
{
    BDatos& bd = p.bd;
    RehaceCodigoPT(bd, QStringLiteral("D_PARCELAS"));
    for (const char* t : {"D_MUESTREOS", "D_OPC", "D_ANALISIS"}) {
        RehaceCodigoPT(bd, QLatin1String(t));
        RecalculaDias(bd, QLatin1String(t));
    }

    if (EsCultivo("Olivo") || EsCultivo("Citricos")) {
        p.Llama([&] { AnadeProductosCultivo(bd); });
    } else if (EsCultivo("Arroz")) {
        ActualizaVariedadesArroz(bd, QStringLiteral("GLEVA"), QStringLiteral("791"), QStringLiteral("JAPONICA"));
        p.Ejecuta("DELETE * FROM Z_DATOS_PAR WHERE CODDATO = 'P19' ");
        for (const char* t : {"CANAL", "POZO"}) AnadeDatoLista(bd, kZDatosPar, QString(), "P19", QLatin1String(t));
    } else if (EsCultivo("Remolacha")) {
        p.AnadeOpc("SIEMBRA", 2, {"NEWTON", "BIJOUX"});
        p.Llama([&] { AnadeProductosCultivo(bd); });
        CreaTablaLMR(bd);
    } else if (EsCultivo("Fresa") || EsCultivo("Patata")) {
        CreaTablaLMR(bd);
    } else if (EsCultivo("Horticolas")) {
        p.Refresca(kZDatosPar, QStringLiteral("P63"));
        CreaTablaLMRHorticolas(bd);
        p.Llama([&] { RecargaProductos(bd); });
    } else if (EsCultivo("TomateI")) {
        AnadeCamposParcela(bd, 44, 45);
        p.Refresca(kZDatosPar, QStringLiteral("P44"));
        p.Refresca(kZDatosPar, QStringLiteral("P45"));
        p.Ejecuta("DELETE * FROM D_MUESTREOS WHERE TIPOMUESTREO = 'R' ");
        p.Ejecuta("DELETE * FROM X_MUESTREOS WHERE X_MUESTREOS.CODDATO LIKE 'R*' ");
        p.Ejecuta("UPDATE D_MUESTREOS SET D_MUESTREOS.DATO1 = Null WHERE D_MUESTREOS.TIPOMUESTREO = 'U' ");
        p.Ejecuta("DELETE * FROM Z_DATOS_OPC WHERE TIPOOPC = 'SIEMBRA' AND CODDATO = 1 ");
        p.AnadeOpc("SIEMBRA", 1, {"Siembra", "Plantación"});
        p.Refresca(kZDatosOpc, QStringLiteral("RIEGO"));
        p.Refresca(kZDatosOpc, QStringLiteral("LABOREO"));
    }

    if (!EsCultivo("Algodon") && !EsCultivo("FlorCortada") && !EsCultivo("Trigo")) {
        p.Ejecuta("DELETE * FROM LMR ");
        CopiaTabla(gBDAux(), bd, QStringLiteral("LMR"), QStringLiteral("LMR"));
    }
    if (!EsCultivo("Trigo") && !EsCultivo("Horticolas")) mdlFunciones::ActualizaDatosPI(bd);
}

void Paso8(Pasada& p)
{
    BDatos& bd = p.bd;
    if (EsCultivo("Arroz")) {
        AnadeCamposParcela(bd, 44, 44);
    } else if (EsCultivo("Remolacha")) {
        p.Ejecuta("DELETE * FROM Z_DATOS_OPC WHERE TIPOOPC = 'SIEMBRA' AND DESCDATO = 'NEWTON' ");
        p.Ejecuta("DELETE * FROM Z_DATOS_OPC WHERE TIPOOPC = 'SIEMBRA' AND DESCDATO = 'BIJOUX' ");
        p.AnadeOpc("SIEMBRA", 2, {"Bijoux", "Brahms", "Ciclón", "Conil", "Elaya", "Newton", "Sculta"});
    }
    p.AnadeOpc("XCOMPRA", 5, {"Kg", "L"});
    p.AnadeOpc("XVENTA", 5, {"Kg", "L"});
    p.Ejecuta("DELETE * FROM Z_DATOS_OPC WHERE TIPOOPC = 'FERTILI' AND DESCDATO = 'Fosfato Biamónico (18-46-0)' ");
    p.AnadeOpc("FERTILI", 4, {"Fosfato Diamónico (18-46-0)"});
    p.resultado = ResNovedades;
}

void Paso9(Pasada& p)
{
    BDatos& bd = p.bd;
    if (gModoATRIA == QLatin1String("ATRIA")) {
        const QString estado = mdlFunciones::LeeDatoVersion(bd, QStringLiteral("ESTADO"));
        if (EsCultivo("Dehesa") && estado.compare(QLatin1String("53002"), Qt::CaseSensitive) < 0) {
            p.resultado = ResAvisoATRIA;
            // a file without the column yet (it is added at the end of this step) only shows
            // the notice again at its next start
            SinErrorBD([&] { GuardaDatoVersion(bd, QStringLiteral("ESTADO"), QStringLiteral("53002")); });
        }
    }
    AnadeCamposOPIs(bd);
    if (EsCultivo("Algodon")) p.Llama([&] { ActualizaZonasAlgodon(bd); });
    else if (EsCultivo("Citricos")) p.Refresca(kZDatosPar, QStringLiteral("P48"));
    else if (EsCultivo("Trigo")) p.Refresca(kZDatosPar, QStringLiteral("P26"));
    CreaTablaMezclas(bd);
    if (EsCultivo("Arroz")) p.Llama([&] { LimpiaListasArroz(bd); });

    // From here to the end of the pass every error is passed over.
    p.ignorarErrores = true;
    p.Ejecuta("ALTER TABLE 0VERSION ADD COLUMN ESTADO TEXT(10); ");
}

void PasoA(Pasada& p)
{
    BDatos& bd = p.bd;
    if (EsCultivo("Arroz")) {
        p.Llama([&] { ActualizaZonasArroz(bd); });
        p.AnadeOpc("SIEMBRA", 16, {"Siembra", "Resiembra total"});
        for (const char* v : {"FONSA", "HISPAGRAN", "SUSAN"})
            p.Ejecuta("UPDATE Z_VARIEDADES SET Z_VARIEDADES.TIPOSEMILLA = 'JAPONICA' WHERE Z_VARIEDADES.VARIEDAD = '" +
                      QLatin1String(v) + "' ");
        p.Llama([&] { RecargaProductos(bd); });
        ui::MsgBox("Actualizadas zonas biológicas y Productos Arroz");
    }
    // The ATRIA notice of step "9" is due only once; it is kept rather than the news.
    if (p.resultado != ResAvisoATRIA) p.resultado = ResNovedades;
}

void PasoB(Pasada& p)
{
    BDatos& bd = p.bd;
    if (EsCultivo("Arroz")) {
        p.AnadeOpc("TRATFA0", 9, {"Aérea", "Terrestre"});
        p.AnadeOpc("TRATFP3", 9, {"Coadyuvante"});
        CorrigeInundacionArroz(bd);
        p.Ejecuta("DELETE * FROM Z_DATOS_OPC WHERE TIPOOPC = 'MNJAGUA' AND CODDATO = 1 ");
        p.Refresca(kZDatosOpc, QStringLiteral("MNJAGUA"));
        p.Ejecuta("DELETE * FROM Z_DATOS_OPC WHERE TIPOOPC = 'MAQUINA' AND CODDATO = 2 ");
        p.Refresca(kZDatosOpc, QStringLiteral("MAQUINA"));
    } else if (EsCultivo("Olivo")) {
        BorraSustanciasPI(p, {"2,4-D ACIDO + ANA", "Diclobenil", "FLUOMETURON + TERBUTILAZINA",
                              "GLIFOSATO + TERBUTILAZINA", "QUINMERAC"});
    }
}

void PasoC(Pasada& p)
{
    if (EsCultivo("Melocoton")) p.Llama([&] { ActualizaEspeciesMelocoton(p.bd); });
}

// The analysis lists shipped since (laboratories, depths, methods, organs, products, texture and
// water classes...): every entry of the master copy that the database lacks is added; the
// entries already there, the user's own among them, stay as they are.
void PasoD(Pasada& p) { p.Refresca(kZDatosOpc, QStringLiteral("ANALISI")); }

void EjecutaPaso(Pasada& p, QChar paso)
{
    switch (paso.toLatin1()) {
    case '4': Paso4(p); break;
    case '5': Paso5(p); break;
    case '7': Paso7(p); break;
    case '8': Paso8(p); break;
    case '9': Paso9(p); break;
    case 'A': PasoA(p); break;
    case 'B': PasoB(p); break;
    case 'C': PasoC(p); break;
    case 'D': PasoD(p); break;
    default: break;
    }
}

// Work done on every accepted start.
void Cola(Pasada& p)
{
    BDatos& bd = p.bd;
    ActualizaOrdenMuestreos(bd);
    p.Llama([] { ActualizaNumDatos(); });
    RehaceDefinicionesListas(bd);
    mdlActualiza::AseguraIndices(bd);
    for (const Limpieza& l : LimpiezasArranque())
        SinErrorBD([&] { bd.Ejecutar("DELETE * FROM " + l.tabla + " WHERE " + l.condicion + " "); });
}

// Number at the start of a version text, in single precision ("5.3" and "5.30" are equal).
float NumeroVersion(const QString& texto) { return float(mdlValores::Val(texto)); }

// What the start says when the pass fails. A failure of the file (a full disk, a file or folder
// that cannot be written, another program holding it) is named as what it is, with the folder
// when the disk is full; only another failure means the database does not suit this program.
QString TextoFallo(const BDatos& base, const ErrorBD& e)
{
    const QString motor = e.descripcion + " (" + QString::number(e.numero) + ")";
    if (!EsErrorDeArchivo(e))
        return "Error al actualizar la base de datos:\r\n" + motor +
               "\r\nNo se puede abrir la base de datos con esta versión del programa.";
    QString texto = "No se ha podido preparar la base de datos " + QDir::toNativeSeparators(base.Ruta()) +
                    " para trabajar con ella:\r\n" + motor;
    // a transaction the engine undid carries the message of what undid it
    if (e.descripcion.contains(bd::MensajeErrorBD(NumErrorBD::DiscoLleno, base.Ruta())))
        texto += "\r\nEl disco de la carpeta " + QDir::toNativeSeparators(QFileInfo(base.Ruta()).absolutePath()) +
                 " está lleno: libere espacio en él y vuelva a entrar en el programa.";
    return texto;
}
}

QList<Limpieza> LimpiezasArranque()
{
    return {{QStringLiteral("D_CUADERNOS"), QStringLiteral("CODIGO = '-'")},
            {QStringLiteral("D_CUADERNOS"), QStringLiteral("CODIGO = '' OR CODIGO Is Null")},
            {QStringLiteral("D_OPC"), QStringLiteral("TIPOMUESTREO LIKE 'TRATF*' AND DATO1 Is Null")},
            {QStringLiteral("D_OPC"), QStringLiteral("TIPOMUESTREO LIKE 'TRATF*' AND DATOCLAVE Is Null")}};
}

QList<IndiceArranque> IndicesArranque()
{
    // A database made before them gets them once: the start's clean-ups read the treatment rows
    // without their first datum or key through two indexes that hold nothing else, a notebook
    // finds its parcels, the plant-protection report reads the product lines alone, the reports
    // find the marked parcels without reading the wide parcel records, and they count the parcels
    // with operations of a type, and group the operations by their first datum, the same way; a
    // parcel group is applied by comparing the marks of its members in the index of the parcel
    // codes with their marks, not in the records.
    QStringList indices = {QStringLiteral("CREATE INDEX SinDato1 ON D_OPC (DATO1) WHERE DATO1 Is Null"),
                           QStringLiteral("CREATE INDEX SinClave ON D_OPC (DATOCLAVE) WHERE DATOCLAVE Is Null"),
                           QStringLiteral("CREATE INDEX PorProducto ON D_OPC (TIPOMUESTREO, DIAJES, CODPROVINCIA, "
                                          "CODTERMINO, CODPARCELA, CAMPAÑA, DIAJUL, DATO9, DATO4) WHERE ") +
                               mdlInformeFito::CondicionLineasProducto(),
                           QStringLiteral("CREATE UNIQUE INDEX PorMarca ON D_PARCELAS (CODPROVINCIA, CODTERMINO, CODPARCELA, "
                                          "ANIO, MARCA)"),
                           QStringLiteral("CREATE INDEX PorTipoParcela ON D_OPC (TIPOMUESTREO, CAMPAÑA, CODPROVINCIA, "
                                          "CODTERMINO, CODPARCELA, DIAJUT, DIAJES, DATO1)"),
                           QStringLiteral("CREATE INDEX PorCodigoPTMarca ON D_PARCELAS (CODIGOPT, ANIO, MARCA, CODTERMINO)")};
    if (gNumDatoCuaderno > 0)
        indices << "CREATE INDEX PorCuaderno ON D_PARCELAS (DATO" + QString::number(gNumDatoCuaderno) + ")";
    QList<IndiceArranque> lista;
    for (const QString& sql : indices) {
        // the engine's name of "CREATE [UNIQUE] INDEX name ON table": table_name
        const QStringList w = sql.split(' ');
        const int i = int(w.indexOf(QStringLiteral("INDEX")));
        const QString tabla = w[i + 3];
        lista.append({tabla, tabla + "_" + w[i + 1], sql});
    }
    return lista;
}

bool ExisteIndice(BDatos& bd, const QString& nombre)
{
    try {
        Recordset rs = bd.AbreStatic("SELECT name FROM sqlite_master WHERE type = 'index' AND name = " +
                                     mdlSQL::Texto(nombre));
        return !rs.Eof();
    } catch (const ErrorBD&) {
        return true;   // unreadable schema: nothing is created
    }
}

void AseguraIndices(BDatos& bd)
{
    // one that cannot be made leaves those reads as they were before it
    for (const IndiceArranque& i : IndicesArranque())
        if (!ExisteIndice(bd, i.nombre)) SinErrorBD([&] { bd.Ejecutar(i.sql); });
}

namespace {
// Level of a data database: its LASTACT as a number; a text that is not one counts as 0.
float NivelBD(const QString& lastAct) { return mdlValores::IsNumeric(lastAct) ? NumeroVersion(lastAct) : 0.0f; }
}

bool NivelRechazado(const QString& lastAct) { return NivelBD(lastAct) < 5.2f; }

bool PasosPendientes(const QString& lastAct, const QString& nuevoCodigo, const QString& tipoOrden)
{
    // as ActualizaBD reads them
    const float v = NivelBD(lastAct);
    const QChar s = nuevoCodigo.length() == 3 ? nuevoCodigo.at(2) : QChar('0');
    return v < 5.3f || (v == 5.3f && s < kPasos.back()) || OrdenPorEnsanchar(tipoOrden);
}

int ActualizaBD(BDatos& bd, int /*bloqueo*/)
{
    // Level of the data database.
    const float v0 = NivelBD(gLastAct);

    if (NumeroVersion(gLastVersBD) < 5.0f) {
        ui::MsgBox("La versión del fichero UC" + gCultivo.left(5) +
                       ".MDB no corresponde con la versión del programa. Instale o actualice de nuevo, "
                       "eliminando antes la versión anterior",
                   ui::vbCritical);
        return ResRechazada;
    }
    if (v0 <= 1.0f) {
        ui::MsgBox("Versión no válida", ui::vbExclamation);
        return ResRechazada;
    }
    if (v0 < 5.2f) {
        ui::MsgBox("La Base de datos es de una versión antigua del programa\r\n"
                   "Para actualizarla, envíela al servicio técnico de Ulvera Revudeza "
                   "(soporte@ulvera-revudeza.es, teléfono 955 000 000), que se la devolverá actualizada.",
                   ui::vbInformation);
        return ResRechazada;
    }
    // nothing refused it: the file is taken for work and written from here on
    bd::Acepta(bd);

    Pasada p{bd};
    try {
        float v = v0;
        // Level 5.3: the crop's step, the enclosure and average-parcel tables and the level
        // value, all or nothing.
        if (v < 5.3f) {
            TransaccionBD t(bd);
            PasoVersion53(p);
            CreaTablaRecintos(bd);
            CreaTablasMedias(bd);
            // Without its level value the step would run again at the next start.
            const QString sinNivel = QStringLiteral("No se ha podido guardar la versión 5.3 en 0VERSION.");
            try {
                GuardaDatoVersion(bd, QStringLiteral("LASTACT"), QStringLiteral("5.3"));
            } catch (const ErrorBD& e) {
                throw ErrorBD(e.numero, sinNivel + " " + e.descripcion);
            }
            if (mdlFunciones::LeeDatoVersion(bd, QStringLiteral("LASTACT")) != QLatin1String("5.3"))
                throw ErrorBD(NumErrorBD::General, sinNivel);
            t.Confirma();
            gLastAct = QStringLiteral("5.3");
            v = 5.3f;
        }

        // Step code: third character of a three-character NUEVOCODIGO, else "0".
        const QString codigo = mdlFunciones::LeeDatoVersion(bd, QStringLiteral("NUEVOCODIGO"));
        const QChar s = codigo.length() == 3 ? codigo.at(2) : QChar('0');

        if (v == 5.3f) {
            bool marcaPreparada = false;
            for (const QChar paso : kPasos) {
                if (!(s < paso)) continue;
                if (!marcaPreparada) {
                    // The step code is kept so that a step runs once per database.
                    SinErrorBD([&] { bd.Ejecutar("ALTER TABLE 0VERSION ADD COLUMN NUEVOCODIGO TEXT(10); "); });
                    marcaPreparada = true;
                }
                TransaccionBD t(bd);
                EjecutaPaso(p, paso);
                GuardaDatoVersion(bd, QStringLiteral("NUEVOCODIGO"), QStringLiteral("5.") + paso);
                t.Confirma();
            }
        }

        // A file that cannot be changed keeps its narrower regulation-line column: the notebook
        // window then says so when a longer line is saved. The widening is all or nothing.
        SinErrorBD([&] { EnsanchaOrdenVersion(bd); });
        SinErrorBD([&] { AjustaFichasAgenda(bd); });

        TransaccionBD t(bd);
        Cola(p);
        t.Confirma();
    } catch (const ErrorBD& e) {
        ui::MsgBox(TextoFallo(bd, e), ui::vbCritical);
        return ResRechazada;
    } catch (const std::exception& e) {
        ui::MsgBox("Error al actualizar la base de datos:\r\n" + QString::fromLocal8Bit(e.what()) +
                       "\r\nNo se puede abrir la base de datos con esta versión del programa.",
                   ui::vbCritical);
        return ResRechazada;
    }
    return p.resultado;
}
}
