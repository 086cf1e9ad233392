// Reading a field file of the mobile field-data program or of the ATRIA request program:
// header and version checks, decoding of every line type into the lists of the import
// window, grouping of the enclosures into agricultural parcels and their surfaces.
#include "mdlImpDAFE.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringBuilder>
#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "core/ui/PunteroEspera.h"
#include "core/BDatos.h"
#include "core/FicheroSecuencial.h"
#include "core/mdlFunciones.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

using namespace mdlVariables;

namespace mdlImpDAFE {

// ---------------------------------------------------------------- rows and lists

void FilaLista::PonCol(int i, const QString& valor)
{
    if (i < 0) return;
    while (Columnas.size() <= i) Columnas.append(QString());
    Columnas[i] = valor;
}

void ListaFilas::Limpia()
{
    filas_.clear();
    indice_.clear();
}

FilaLista& ListaFilas::Anade(const QString& clave, const QString& texto)
{
    if (indice_.contains(clave)) throw std::invalid_argument("clave repetida");
    FilaLista f;
    f.Clave = clave;
    f.Columnas.reserve(std::max(columnas_, 1));
    f.Columnas.append(texto);
    filas_.push_back(std::move(f));
    indice_.insert(clave, int(filas_.size()) - 1);
    return filas_.back();
}

const FilaLista& ListaFilas::Fila(const QString& clave) const
{
    const int i = indice_.value(clave, -1);
    if (i < 0) throw std::out_of_range("fila inexistente");
    return filas_.at(size_t(i));
}

namespace {

bool EsAscii(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() >= 0x80) return false;
    return true;
}

}  // namespace

void ListaFilas::Ordena(int columna, bool ascendente)
{
    // Each row's text is prepared once: a text of plain ASCII in lower case, compared code by
    // code, orders exactly as the comparison that ignores case, at a fraction of its cost over
    // thousands of rows; the other texts are compared ignoring case.
    const size_t n = filas_.size();
    std::vector<QString> claves(n);
    std::vector<char> ascii(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const QString t = filas_[i].Col(columna);
        ascii[i] = EsAscii(t);
        claves[i] = ascii[i] ? t.toLower() : t;
    }
    std::vector<size_t> orden(n);
    std::iota(orden.begin(), orden.end(), size_t(0));
    std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) {
        const int c = QString::compare(claves[a], claves[b],
                                       ascii[a] && ascii[b] ? Qt::CaseSensitive : Qt::CaseInsensitive);
        return ascendente ? c < 0 : c > 0;
    });
    std::vector<FilaLista> ordenadas;
    ordenadas.reserve(n);
    for (const size_t i : orden) ordenadas.push_back(std::move(filas_[i]));
    filas_ = std::move(ordenadas);
    ColumnaOrden = columna;
    Ascendente = ascendente;
    Ordenada = true;
    RehaceIndice();
}

void ListaFilas::RehaceIndice()
{
    indice_.clear();
    for (int i = 0; i < int(filas_.size()); ++i) indice_.insert(filas_[size_t(i)].Clave, i);
}

namespace {

// A line the reader cannot take: the file is refused with this explanation.
struct LineaErronea {
    QString motivo;
};

// Lookups in the common auxiliary database repeat the same few codes line after line: each
// kind of lookup keeps its answers by the codes asked, for one reading.
struct Busqueda {
    const char* tabla;
    const char* campo1;
    const char* campo2;   // nullptr: one key
    const char* resultado;
    QHash<std::pair<QString, QString>, QString> respuestas;
};
Busqueda gComunidad{"B_PROVINCIAS", "CODPROVINCIA", nullptr, "CODCA", {}};
Busqueda gProvincia{"B_PROVINCIAS", "CODPROVINCIA", nullptr, "DESCPROVINCIA", {}};
Busqueda gTermino{"B_TERMINOS", "CODTERMINO", "CODPROVINCIA", "DESCTERMINO", {}};
Busqueda gTerminoINE{"B_TERMINOS", "CODINE", "CODPROVINCIA", "DESCTERMINO", {}};
Busqueda gCultivoDeCodigo{"Z_zCULTIVOS", "CODDAFE", nullptr, "CULTIVO", {}};
Busqueda gNumCultivoDeCodigo{"Z_zCULTIVOS", "CODDAFE", nullptr, "CODULVERA", {}};
Busqueda gNumCultivoDeNombre{"Z_zCULTIVOS", "CULTIVO", nullptr, "CODULVERA", {}};
Busqueda gEmpresaControl{"Z_zCODIGOS", "CODIGO", nullptr, "DESCRIPCION", {}};

void OlvidaBusquedas()
{
    for (Busqueda* b : {&gComunidad, &gProvincia, &gTermino, &gTerminoINE, &gCultivoDeCodigo, &gNumCultivoDeCodigo,
                        &gNumCultivoDeNombre, &gEmpresaControl})
        b->respuestas.clear();
}

QString Busca(Busqueda& b, const QString& valor1, const QString& valor2 = QString())
{
    std::pair<QString, QString> clave(valor1, valor2);
    auto it = b.respuestas.constFind(clave);
    if (it != b.respuestas.constEnd()) return it.value();
    const QString r = mdlFunciones::LeeDato(gBDComun(), QString::fromLatin1(b.tabla), QString::fromLatin1(b.campo1), valor1,
                                            b.campo2 ? QString::fromLatin1(b.campo2) : QString(), valor2, 0,
                                            QString::fromLatin1(b.resultado));
    b.respuestas.insert(std::move(clave), r);
    return r;
}

QString NombreProvincia(const QString& cod)
{
    return Busca(gProvincia, cod);
}

// Municipality name by its land-register code, or by its INE number when 'ine'.
QString NombreTermino(bool ine, const QString& cod, const QString& prov)
{
    if (prov.isEmpty()) return {};
    return Busca(ine ? gTerminoINE : gTermino, cod, prov);
}

QString CultivoDAFE(const QString& codDafe)
{
    return Busca(gCultivoDeCodigo, codDafe);
}

// Field of w characters from position s (1-based), cut short at the end of the line; the
// fields that only go into longer texts are taken as views of the line.
QStringView Vista(const QString& linea, int s, int w)
{
    return QStringView(linea).mid(s - 1, w);
}
QString Campo(const QString& linea, int s, int w)
{
    return Vista(linea, s, w).trimmed().toString();
}
QString CampoSinRecortar(const QString& linea, int s, int w)
{
    return Vista(linea, s, w).toString();
}

// A sub-enclosure of one character gets a leading zero.
QString SubRecinto(const QString& s)
{
    return s.size() == 1 ? QStringLiteral("0") + s : s;
}

// Integer part, point and decimal part read as a number with a point.
float SuperficieLeida(const QString& entera, const QString& decimal)
{
    return float(mdlValores::Val(entera % QLatin1Char('.') % decimal));
}

void AtiendeEventos()
{
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

using ui::PunteroEspera;

// Reader of a field file, decoded as the other exchange files are (UTF-8 with or without a
// byte-order mark, otherwise the Western code page, decided for the whole file); CR LF, CR or
// LF end a line. Its lines are fixed-column ones: none runs past a few hundred characters.
ficheroSecuencial::Formato FormatoFichero()
{
    ficheroSecuencial::Formato formato;
    formato.maxLinea = 1024;
    return formato;
}

const QStringList kVersionesDAFE = {"2.0.2", "2.0.3", "2.0.4", "2.0.5", "2.0.6", "2.0.7", "2.0.8", "3.0.0", "3.0.1"};
const QStringList kVersionesATRIA = {"1.0.5", "1.0.6"};

// Producer row of an enclosure line; the file must have declared the producer before.
const FilaLista& ProductorDeLinea(const ValoresVentana& v, const QString& codigo)
{
    const int p = v.lvwProd.Posicion(QStringLiteral("K") + codigo);
    if (p < 0) throw LineaErronea{QStringLiteral("productor \"%1\" sin línea PRO anterior").arg(codigo)};
    return v.lvwProd[p];
}

// Technician's name of an enclosure line; a technician code that the file has not declared
// refuses the file, a blank one leaves the name empty.
QString TecnicoDeLinea(const ValoresVentana& v, const QString& clave, const QString& codigo)
{
    const int p = v.lvwServ.Posicion(clave);
    if (p >= 0) return v.lvwServ[p].Col(0);
    if (codigo.trimmed().isEmpty()) return {};
    throw LineaErronea{QStringLiteral("servicio técnico \"%1\" sin línea SER anterior").arg(codigo)};
}

void LeeProductor(ValoresVentana& v, const QString& linea)
{
    const QString codigo = CampoSinRecortar(linea, 4, 4);
    const QString clave = QStringLiteral("K") + codigo;
    if (v.lvwProd.Existe(clave)) throw LineaErronea{QStringLiteral("productor \"%1\" repetido").arg(codigo)};
    // a natural person's name and surnames, one blank between those the line gives
    QString nombre = Campo(linea, 14, 40);
    if (CampoSinRecortar(linea, 13, 1) == QLatin1String("F"))
        nombre = mdlFunciones::NombreCompleto({nombre, Campo(linea, 54, 40), Campo(linea, 94, 40)});
    for (int k = 2; NombreRepetido(v, nombre); ++k) nombre += QStringLiteral(" (%1)").arg(k);

    const QString prov = Campo(linea, 8, 2);
    FilaLista& f = v.lvwProd.Anade(clave, nombre);
    f.PonCol(1, Campo(linea, 134, 9));
    f.PonCol(2, NombreProvincia(prov));
    f.PonCol(3, NombreTermino(false, Campo(linea, 10, 3), prov));
    f.PonCol(4, Campo(linea, 143, 70) + QStringLiteral(" / ") + Campo(linea, 213, 5));
    f.PonCol(5, Campo(linea, 218, 9));
    f.PonCol(6, Campo(linea, 227, 9));
    f.PonCol(7, Campo(linea, 14, 40));
    f.PonCol(8, Campo(linea, 54, 40));
    f.PonCol(9, Campo(linea, 94, 40));
}

void LeeServicioTecnico(ValoresVentana& v, const QString& linea)
{
    const QString codigo = Campo(linea, 4, 4);
    const QString clave = gCultivo == QLatin1String("Dehesa") ? QStringLiteral("K0001") : QStringLiteral("K") + codigo;
    if (v.lvwServ.Existe(clave)) throw LineaErronea{QStringLiteral("servicio técnico \"%1\" repetido").arg(codigo)};
    // "surnames, name", with no blank or comma for a part the line leaves empty
    const QString apellidos = mdlFunciones::NombreCompleto({Campo(linea, 175, 40), Campo(linea, 215, 40)});
    const QString nombre = Campo(linea, 135, 40);
    FilaLista& f = v.lvwServ.Anade(
        clave, apellidos.isEmpty() || nombre.isEmpty() ? apellidos + nombre : apellidos + QStringLiteral(", ") + nombre);
    f.PonCol(1, Campo(linea, 126, 9));
    const QString tipo = Campo(linea, 8, 10).toUpper();
    if (tipo == QLatin1String("E")) f.PonCol(2, gTiposAsesor[1]);
    else if (tipo == QLatin1String("C")) f.PonCol(2, gTiposAsesor[2]);
    else f.PonCol(2, tipo);
    f.PonCol(3, Campo(linea, 255, 50));
    f.PonCol(4, Campo(linea, 305, 9));
}

void LeeUnidadHC(ValoresVentana& v, const QString& linea)
{
    const QString codigo = Campo(linea, 4, 4);
    const QString clave = QStringLiteral("K") + codigo;
    if (v.UnidadesHC.contains(clave)) throw LineaErronea{QStringLiteral("unidad de cultivo \"%1\" repetida").arg(codigo)};
    v.UnidadesHC.insert(clave, Campo(linea, 8, 50));
}

void LeeRecintoEXP(ValoresVentana& v, const QString& linea, int n)
{
    const QString codDafe = Campo(linea, 6, 11);
    QString numCultivo = Busca(gNumCultivoDeCodigo, codDafe);
    if (numCultivo.isEmpty()) numCultivo = QStringLiteral("-1");

    const QString codProductor = CampoSinRecortar(linea, 84, 4);
    const QString nombreProductor = ProductorDeLinea(v, codProductor).Col(0);
    const QString codTecnico = Campo(linea, 80, 4);
    const QString claveTecnico = QLatin1Char('K') + codTecnico;
    const QString tecnico = TecnicoDeLinea(v, claveTecnico, codTecnico);

    const QString prov = Campo(linea, 31, 2);
    const QStringView provR = Vista(linea, 31, 2), termR = Vista(linea, 33, 3), polR = Vista(linea, 36, 3),
                      parcR = Vista(linea, 39, 5), recR = Vista(linea, 95, 2);

    // Surface: the crops kept in square metres take hectares times 10000; the others
    // take square metres divided by 10000.
    float sup = SuperficieLeida(Campo(linea, 48, 12), Campo(linea, 60, 6));
    const QString unidad = Campo(linea, 66, 3).toUpper();
    const bool enMetros = numCultivo == QLatin1String("09") || numCultivo == QLatin1String("10");
    if (enMetros && unidad == QLatin1String("HAS")) sup = sup * 10000.0f;
    else if (!enMetros && unidad == QLatin1String("M2.")) sup = sup / 10000.0f;

    FilaLista& f = v.lvwExpl.Anade(QLatin1Char('K') + QString::number(n), nombreProductor);
    f.PonCol(1, Campo(linea, 98, 10));
    f.PonCol(2, Campo(linea, 108, 20));
    f.PonCol(3, NombreProvincia(prov));
    f.PonCol(4, NombreTermino(false, Campo(linea, 33, 3), prov));
    const QLatin1Char guion('-');
    f.PonCol(5, polR % guion % parcR % guion % recR);
    f.PonCol(6, SubRecinto(Campo(linea, 128, 2)));
    f.PonCol(7, mdlValores::CStrSingle(sup));
    f.PonCol(8, tecnico);
    f.PonCol(11, codTecnico.isEmpty() ? QString() : claveTecnico);
    f.PonCol(12, QLatin1Char('K') % numCultivo % codProductor % Vista(linea, 98, 10) % provR % guion % termR % guion %
                     polR % guion % parcR % guion % recR);
    f.PonCol(9, v.UnidadesHC.value(QLatin1Char('K') + Campo(linea, 76, 4)));
    f.PonCol(10, CultivoDAFE(codDafe));
    f.PonCol(13, Vista(linea, 187, 2) % guion % Vista(linea, 189, 3) % guion % Vista(linea, 192, 3) % guion %
                     Vista(linea, 195, 5) % guion % Vista(linea, 203, 2) % guion % Vista(linea, 205, -1));
    if (numCultivo == QLatin1String("10")) {
        f.PonCol(14, CultivoDAFE(Campo(linea, 130, 11)));
        f.PonCol(15, CultivoDAFE(Campo(linea, 149, 11)));
        f.PonCol(16, CultivoDAFE(Campo(linea, 168, 11)));
    } else {
        f.PonCol(16, QString());
    }

    // A file that mixes crops gets the warning that only the current crop is imported.
    if (v.CultivoFichero.isEmpty()) v.CultivoFichero = f.Col(10);
    if (f.Col(10) != v.CultivoFichero) v.lblMensaje1Visible = true;
}

void LeeParcelaPAT(ValoresVentana& v, const QString& linea, int n)
{
    const QString codProductor = CampoSinRecortar(linea, 47, 4);
    const QString nombreProductor = ProductorDeLinea(v, codProductor).Col(0);
    const QString tecnico = TecnicoDeLinea(v, QStringLiteral("K0001"), QStringLiteral("0001"));

    const QString prov = Campo(linea, 11, 2);
    const QString ordenR = CampoSinRecortar(linea, 7, 4), provR = CampoSinRecortar(linea, 11, 2),
                  termR = CampoSinRecortar(linea, 13, 3), polR = CampoSinRecortar(linea, 16, 3),
                  parcR = CampoSinRecortar(linea, 19, 5), recR = CampoSinRecortar(linea, 55, 2),
                  subR = CampoSinRecortar(linea, 57, 2);

    float sup = SuperficieLeida(Campo(linea, 28, 5), Campo(linea, 33, 4));
    if (Campo(linea, 37, 3).toUpper() == QLatin1String("M2.")) sup = sup / 10000.0f;

    FilaLista& f = v.lvwExpl.Anade(QLatin1Char('K') + QString::number(n), nombreProductor);
    f.PonCol(1, Campo(linea, 7, 4));
    f.PonCol(2, QStringLiteral("PARCELA-") + Campo(linea, 7, 4));
    f.PonCol(3, NombreProvincia(prov));
    f.PonCol(4, NombreTermino(false, Campo(linea, 13, 3), prov));
    f.PonCol(5, polR + QStringLiteral("-") + parcR + QStringLiteral("-") + recR);
    f.PonCol(6, SubRecinto(Campo(linea, 57, 2)));
    f.PonCol(7, mdlValores::CStrSingle(sup));
    f.PonCol(8, tecnico);
    f.PonCol(9, QString());
    f.PonCol(10, QStringLiteral("Dehesa"));
    f.PonCol(11, QStringLiteral("K0001"));
    f.PonCol(12, QStringLiteral("K14") + codProductor + QStringLiteral("000000") + ordenR + provR + QStringLiteral("-") +
                     termR + QStringLiteral("-") + polR + QStringLiteral("-") + parcR + QStringLiteral("-") + recR);
    f.PonCol(13, provR + QStringLiteral("-") + termR + QStringLiteral("-") + polR + QStringLiteral("-") + parcR +
                     QStringLiteral("-") + recR + QStringLiteral("-") + subR);
    f.PonCol(16, QString());
}

// Fills lvwRecin with the enclosure rows at those positions of lvwExpl and selects parcel row 'fila'.
void LlenaRecintos(ValoresVentana& v, int fila, const std::vector<int>& posiciones)
{
    v.ParcelaSeleccionada = fila;
    const FilaLista& q = v.lvwParc[fila];
    v.lblParcelaSel = QStringLiteral("Relación de Recintos para el Productor: ") + q.Col(0) + QStringLiteral("  Parcela: ") +
                      q.Col(2);
    for (const int r : posiciones) {
        const FilaLista& e = v.lvwExpl[r];
        FilaLista& f = v.lvwRecin.Anade(e.Clave, e.Col(3));
        f.PonCol(1, e.Col(4));
        f.PonCol(2, mdlValores::Mid(e.Col(12), 18, 25));
        f.PonCol(3, e.Col(6));
        f.PonCol(4, e.Col(7));
    }
    v.lvwRecin.Reordena();   // in the order the user sorted the enclosures by
}

}  // namespace

// ---------------------------------------------------------------- reading

bool LeeFicheroDAFE(ValoresVentana& v)
{
    v.NombresProductor.clear();
    PunteroEspera puntero;
    AtiendeEventos();
    LimpiaDatos(v);
    OlvidaBusquedas();

    // The lines are taken one at a time: the file's text is held once, not again as lines.
    ficheroSecuencial::LectorSecuencial fichero(FormatoFichero());
    if (!fichero.Abre(v.RutaFichero)) {
        ui::MsgBox(fichero.ErrorTexto(), ui::vbExclamation);
        return false;
    }
    QString cabecera, linea;
    const bool hayCabecera = fichero.LeeLinea(cabecera);
    if (!hayCabecera || cabecera.left(3).toUpper() != QLatin1String("SOL") || !fichero.LeeLinea(linea)) {
        ui::MsgBox(QStringLiteral("La estructura del fichero no es correcta"));
        return false;
    }
    const QString version = CampoSinRecortar(linea, 5, 5);
    if (gCultivo != QLatin1String("Dehesa") && !kVersionesDAFE.contains(version)) {
        ui::MsgBox(QStringLiteral("El fichero debe ser de la versión 2.0.2 a 3.0.1"));
        return false;
    }
    if (gCultivo == QLatin1String("Dehesa") && !kVersionesATRIA.contains(version)) {
        ui::MsgBox(QStringLiteral("Esta version del Ulvera solo admite ficheros del programa de solicitud de ATRIAS de la "
                                  "versión 1.0.5 ó 1.0.6") +
                   QChar(13) + QStringLiteral("Actualice a la nueva versión del Ulvera"));
        return false;
    }

    int numLinea = 1;
    try {
        LeeCabeceraSOL(v, cabecera);
        int n = 0;
        for (numLinea = 3; fichero.LeeLinea(linea); ++numLinea) {
            const QString tipo = linea.left(3).toUpper();
            if (tipo == QLatin1String("PRO")) {
                LeeProductor(v, linea);
            } else if (tipo == QLatin1String("EXP")) {
                LeeRecintoEXP(v, linea, ++n);
            } else if (tipo == QLatin1String("SER")) {
                LeeServicioTecnico(v, linea);
            } else if (tipo == QLatin1String("UHC")) {
                LeeUnidadHC(v, linea);
            } else if (tipo == QLatin1String("PAT")) {
                LeeParcelaPAT(v, linea, ++n);
            }
        }
    } catch (const LineaErronea& e) {
        // A file that contradicts itself is refused whole: nothing of it is shown.
        LimpiaDatos(v);
        ui::MsgBox(QStringLiteral("La estructura del fichero no es correcta") + QChar(13) +
                       QStringLiteral("Línea %1: ").arg(numLinea) + e.motivo,
                   ui::vbExclamation);
        return false;
    }

    v.lvwExpl.Ordena(12, true);
    v.lvwServ.Reordena();   // the services in the order the user sorted them by
    AtiendeEventos();
    AgrupaParcelas(v);
    SumaSuperficies(v);
    if (v.lvwParc.Cuenta() > 0) {
        v.lvwParc.Ordena(0, true);
        v.lvwProd.Ordena(0, true);
        lvwParc_ItemClick(v, 0);
    }
    v.lblCuenta[2] = QStringLiteral("Productores: %1").arg(v.lvwProd.Cuenta());
    v.lblCuenta[3] = QStringLiteral("Parcelas Agrícolas: %1").arg(v.lvwParc.Cuenta());
    v.lblCuenta[4] = QStringLiteral("Servicio técnico: %1").arg(v.lvwServ.Cuenta());
    v.lblCuenta[5] = QStringLiteral("Recintos Sigpac: %1").arg(v.lvwExpl.Cuenta());
    return true;
}

void LimpiaDatos(ValoresVentana& v)
{
    v.UnidadesHC.clear();
    v.lblNombreOPI.clear();
    v.lblProvincia.clear();
    v.lblCA.clear();
    v.txtCod[1].clear();
    v.txtCod[2].clear();
    v.lblEcc.clear();
    v.lblCodAPI.clear();
    for (int i = 4; i < int(v.lblAgOPI.size()); ++i) v.lblAgOPI[size_t(i)].clear();
    for (auto& n : v.lblNomOPI) n.clear();
    v.EmpresaControl.clear();
    v.lvwProd.Limpia();
    v.lvwServ.Limpia();
    v.lvwExpl.Limpia();
    v.lvwParc.Limpia();
    v.lvwRecin.Limpia();
    v.ParcelaSeleccionada = -1;
    v.lblParcelaSel.clear();
    for (auto& c : v.lblCuenta) c.clear();
    v.CultivoFichero.clear();
    v.lblMensaje1Visible = false;
}

void LeeCabeceraSOL(ValoresVentana& v, const QString& linea)
{
    const QString p = CampoSinRecortar(linea, 501, 2);
    if (QString::compare(p, QLatin1String("52")) > 0 || QString::compare(p, QLatin1String("00")) < 0) {
        ui::MsgBox(QStringLiteral("Error al leer Código Provincia"), ui::vbExclamation);
        return;
    }
    v.lblCA = Busca(gComunidad, p);
    v.txtCod[1] = p;
    v.lblProvincia = NombreProvincia(p);

    for (auto& n : v.lblNomOPI) n.clear();
    v.lblNomOPI[1] = Campo(linea, 14, 40);
    if (CampoSinRecortar(linea, 13, 1) == QLatin1String("F")) {
        v.lblNomOPI[2] = Campo(linea, 63, 40);
        v.lblNomOPI[3] = Campo(linea, 103, 40);
    }
    v.lblNombreOPI = mdlFunciones::NombreCompleto({v.lblNomOPI[1], v.lblNomOPI[2], v.lblNomOPI[3]});

    // In ATRIA mode the internal code is the last five digits of the applicant's number:
    // from the fourth character of a NIF (it begins with a digit), from the fifth of a CIF.
    const QString c = Campo(linea, 54, 9);
    v.lblAgOPI[4] = c;
    if (gModoATRIA == QLatin1String("ATRIA") && !c.isEmpty())
        v.txtCod[2] = c.at(0).isDigit() ? mdlValores::Mid(c, 4, 5) : mdlValores::Mid(c, 5, 5);

    const QString provDom = Campo(linea, 218, 2);
    v.lblAgOPI[5] = Campo(linea, 143, 50) + QStringLiteral(" / ") + Campo(linea, 213, 5);
    v.lblAgOPI[7] = NombreProvincia(provDom);
    v.lblAgOPI[6] = NombreTermino(true, Campo(linea, 220, 3), provDom);
    v.lblAgOPI[8] = Campo(linea, 223, 9);
    v.lblAgOPI[10] = Campo(linea, 232, 9);
    v.lblAgOPI[11] = Campo(linea, 241, 100);

    if (v.Modo == QLatin1String("DAFE")) {
        v.EmpresaControl = Campo(linea, 470, 8);
        v.lblEcc = Busca(gEmpresaControl, v.EmpresaControl);
        if (v.lblEcc.isEmpty()) ui::MsgBox(QStringLiteral("No se encuentra Empresa de control "));
        if (CampoSinRecortar(linea, 478, 1) == QLatin1String("S")) {
            v.lblCodAPI = QStringLiteral("Si");
        } else {
            v.lblCodAPI = QStringLiteral("No");
            AnadeOperadorProductor(v);
        }
    }
}

void AnadeOperadorProductor(ValoresVentana& v)
{
    FilaLista& f = v.lvwProd.Anade(QStringLiteral("K0000"), v.lblNombreOPI);
    f.PonCol(1, v.lblAgOPI[4].trimmed());
    f.PonCol(2, v.lblAgOPI[7].trimmed());
    f.PonCol(3, v.lblAgOPI[6].trimmed());
    f.PonCol(4, v.lblAgOPI[5].trimmed());
    f.PonCol(5, v.lblAgOPI[8].trimmed());
    f.PonCol(6, v.lblAgOPI[10].trimmed());
    f.PonCol(7, v.lblNomOPI[1]);
    f.PonCol(8, v.lblNomOPI[2]);
    f.PonCol(9, v.lblNomOPI[3]);
}

bool NombreRepetido(ValoresVentana& v, const QString& nombre)
{
    if (v.NombresProductor.contains(nombre, Qt::CaseInsensitive)) return true;
    v.NombresProductor.append(nombre);
    return false;
}

// ---------------------------------------------------------------- parcels

void AgrupaParcelas(ValoresVentana& v)
{
    QString anterior;
    for (int r = 0; r < v.lvwExpl.Cuenta(); ++r) {
        const FilaLista& e = v.lvwExpl[r];
        if (e.Col(13) == anterior) continue;
        anterior = e.Col(13);

        FilaLista& p = v.lvwParc.Anade(QLatin1Char('K') + QString::number(r + 1), e.Col(0));
        p.PonCol(1, e.Col(1));
        p.PonCol(2, e.Col(2));
        p.PonCol(3, e.Col(3));
        p.PonCol(4, e.Col(4));
        p.PonCol(5, e.Col(13));
        p.PonCol(6, QString());
        p.PonCol(7, e.Col(8));
        p.PonCol(8, e.Col(9));
        p.PonCol(9, e.Col(10));
        p.PonCol(10, e.Col(11));
        p.PonCol(11, mdlValores::Mid(e.Col(12), 4, 4));

        QString c;
        if (v.Modo == QLatin1String("ATRIA")) {
            c = QString::number(gNumCultivo);
        } else {
            c = Busca(gNumCultivoDeNombre, e.Col(10));
            if (c.isEmpty()) c = QStringLiteral("-1");
        }
        const int num = int(mdlValores::Val(c));
        if (num >= 0) p.Icono = num + 1;
        p.PonCol(12, num == gNumCultivo ? QStringLiteral("S") : QString());
        if (c == QLatin1String("10")) {
            for (int k = 0; k < 3; ++k) {
                const QString ciclo = e.Col(14 + k).trimmed();
                if (!ciclo.isEmpty()) p.PonCol(13 + k, ciclo);
            }
        }
        p.PonCol(15, p.Col(15));   // every parcel row has all its columns
    }
}

void SumaSuperficies(ValoresVentana& v)
{
    // one pass over the enclosures: the surfaces of each producer and parcel order number,
    // added in the enclosures' order
    QHash<QString, float> sumas;
    sumas.reserve(v.lvwParc.Cuenta());
    for (int r = 0; r < v.lvwExpl.Cuenta(); ++r) {
        const FilaLista& e = v.lvwExpl[r];
        const QString sup = e.Col(7);
        if (!mdlValores::IsNumeric(sup)) continue;
        sumas[e.Col(0) + QChar(0x1F) + e.Col(1)] += mdlValores::CSng(sup);
    }
    for (int i = 0; i < v.lvwParc.Cuenta(); ++i) {
        FilaLista& p = v.lvwParc[i];
        const float suma = sumas.value(p.Col(0) + QChar(0x1F) + p.Col(1), 0.0f);
        if (suma > 0) p.PonCol(6, mdlValores::CStrSingle(mdlStdModulo::Redondea(suma, 4)));
    }
}

void lvwParc_ItemClick(ValoresVentana& v, int fila)
{
    v.lvwRecin.Limpia();
    if (fila < 0 || fila >= v.lvwParc.Cuenta()) return;
    const QString& codigo = v.lvwParc[fila].Col(5);
    std::vector<int> posiciones;
    for (int r = 0; r < v.lvwExpl.Cuenta(); ++r)
        if (v.lvwExpl[r].Col(13) == codigo) posiciones.push_back(r);
    LlenaRecintos(v, fila, posiciones);
}

QHash<QString, QStringList> RecintosPorParcela(const ValoresVentana& v)
{
    QHash<QString, QStringList> r;
    r.reserve(v.lvwExpl.Cuenta());
    for (int i = 0; i < v.lvwExpl.Cuenta(); ++i) r[v.lvwExpl[i].Col(13)].append(v.lvwExpl[i].Clave);
    return r;
}

void lvwParc_ItemClick(ValoresVentana& v, int fila, const QHash<QString, QStringList>& recintos)
{
    v.lvwRecin.Limpia();
    if (fila < 0 || fila >= v.lvwParc.Cuenta()) return;
    // the enclosures by their keys, in the list's present order
    std::vector<int> posiciones;
    for (const QString& clave : recintos.value(v.lvwParc[fila].Col(5))) {
        const int p = v.lvwExpl.Posicion(clave);
        if (p >= 0 && v.lvwExpl[p].Col(13) == v.lvwParc[fila].Col(5)) posiciones.push_back(p);
    }
    std::sort(posiciones.begin(), posiciones.end());
    LlenaRecintos(v, fila, posiciones);
}

}  // namespace mdlImpDAFE
