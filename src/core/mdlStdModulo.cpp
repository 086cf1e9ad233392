#include "mdlStdModulo.h"
#include "mdlTeclaDecimal.h"
#include "print/mdlStdModuloImpresion.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "BDatos.h"
#include "mdlConfig.h"
#include "mdlSQL.h"
#include "mdlVariables.h"
#include "ui/NotaCasilla.h"
#include "ui/Prompts.h"

// The help pages are compiled into the program's library; a static library needs its
// resources registered by hand before the first use.
static void RegistraRecursosAyuda()
{
    static const bool hecho = [] { Q_INIT_RESOURCE(help); return true; }();
    Q_UNUSED(hecho);
}

namespace {

// Folder name of the pages of a help file: its base name in lower case
// ("C:\prog\ULVERA.CHM" -> "ulvera").
QString NombreAyuda(const QString& archivo)
{
    QString nombre = archivo;
    const int p = std::max(nombre.lastIndexOf(QLatin1Char('/')), nombre.lastIndexOf(QLatin1Char('\\')));
    if (p >= 0) nombre = nombre.mid(p + 1);
    const int punto = nombre.lastIndexOf(QLatin1Char('.'));
    if (punto > 0) nombre = nombre.left(punto);
    return nombre.toLower();
}

// Copies the pages of one help file out of the program's resources into the user's folder
// (a browser cannot read them inside the program); returns that folder, or empty.
QString ExtraeAyuda(const QString& nombre)
{
    RegistraRecursosAyuda();
    const QString origen = QStringLiteral(":/help/") + nombre;
    QDir dirOrigen(origen);
    if (!dirOrigen.exists()) return {};
    const QString destino = mdlConfig::CarpetaUsuario() + QStringLiteral("/help/") + nombre;
    QDir().mkpath(destino);
    const QStringList archivos = dirOrigen.entryList(QDir::Files);
    for (const QString& f : archivos) {
        const QString d = destino + QLatin1Char('/') + f;
        QFile::remove(d);
        QFile::copy(origen + QLatin1Char('/') + f, d);
        QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return destino;
}

// Folder of the pages of a help file: the program folder's pages win over the copies kept
// in the resources; empty when neither has them.
QString CarpetaAyuda(const QString& nombre)
{
    QDir prog(mdlConfig::CarpetaPrograma() + QStringLiteral("/help"));
    if (prog.exists()) {
        const QStringList sub = prog.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& s : sub)
            if (s.compare(nombre, Qt::CaseInsensitive) == 0) return prog.filePath(s);
    }
    return ExtraeAyuda(nombre);
}

// Well-known calculators of the desktops, in the order they are looked for on PATH.
constexpr const char* kCalculadoras[] = {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk",
                                         "qalculate-qt", "xcalc"};

// The first calculator installed, or empty.
QString BuscaCalculadora()
{
    for (const char* p : kCalculadoras) {
        const QString r = QStandardPaths::findExecutable(QString::fromLatin1(p));
        if (!r.isEmpty()) return r;
    }
    return {};
}
}

namespace mdlStdModulo {

QString PaginaAyuda(const QString& archivoAyuda, int comando, long datos)
{
    const QString nombre = NombreAyuda(archivoAyuda);
    if (nombre.isEmpty()) return {};
    QString carpeta = CarpetaAyuda(nombre);
    // The crops' tables of active substances ("TablaMA_Trigo.chm") share one set of pages.
    if (carpeta.isEmpty() && nombre.contains(QLatin1Char('_')))
        carpeta = CarpetaAyuda(nombre.section(QLatin1Char('_'), 0, 0));
    if (carpeta.isEmpty()) return {};
    if (comando == AyudaContexto) {
        const QString tema = carpeta + QLatin1Char('/') + QString::number(datos) + QStringLiteral(".html");
        if (QFileInfo::exists(tema)) return tema;
    }
    const QString indice = carpeta + QStringLiteral("/index.html");
    return QFileInfo::exists(indice) ? indice : QString();
}

namespace {
bool gAyudaAlEscritorioEnPrueba = false;
}

void AyudaAlEscritorioEnPrueba(bool si) { gAyudaAlEscritorioEnPrueba = si; }

void MuestraAyuda(QWidget* ventana, const QString& archivoAyuda, int comando, long datos)
{
    Q_UNUSED(ventana);
    const QString pagina = PaginaAyuda(archivoAyuda, comando, datos);
    if (pagina.isEmpty()) return;   // an unknown help file or topic opens nothing
    if (ui::EnPrueba()) {           // tests check the page, no browser is started
        AbiertosEnPrueba().append(pagina);
        if (!gAyudaAlEscritorioEnPrueba) return;
    }
    QUrl url = QUrl::fromLocalFile(pagina);
    if (comando == AyudaContexto && !pagina.endsWith(QString::number(datos) + QStringLiteral(".html")))
        url.setFragment(QStringLiteral("t") + QString::number(datos));
    // the desktop's opener says whether a program took the page: when none did (no browser,
    // or none for web pages), the user is told, not left waiting for a window that never comes
    QString causa;
    if (!AbreUrlEnEscritorio(url, causa))
        ui::MsgBox(QStringLiteral("No se puede mostrar la ayuda: ") + causa + QStringLiteral("\nPágina de ayuda:\n") + pagina,
                   ui::vbExclamation);
}

QString LeeLiteral(const QString& codigo)
{
    try {
        Recordset rs = mdlVariables::gBDComun().AbreStatic(
            QStringLiteral("SELECT DESCLIT FROM LITERALES ") + QStringLiteral("WHERE CODLIT = ")
            + mdlSQL::Texto(codigo) + QStringLiteral(" "));
        QString r;
        if (!rs.Eof()) {
            const QVariant v = rs[QStringLiteral("DESCLIT")].Value();
            if (!v.isNull()) r = v.toString();
        }
        rs.Close();
        return r;
    } catch (...) {
        return {};
    }
}

void AbreCalculadora()
{
    const QString calc = BuscaCalculadora();
    if (calc.isEmpty()) {
        QStringList nombres;
        for (const char* p : kCalculadoras) nombres << QString::fromLatin1(p);
        ui::MsgBox(QStringLiteral("No hay ninguna calculadora instalada en el equipo.\nSe buscan: ") +
                       nombres.join(QStringLiteral(", ")) + QStringLiteral("."),
                   ui::vbInformation);
        return;
    }
    if (ui::EnPrueba()) {   // tests check the program found, none is started
        AbiertosEnPrueba().append(calc);
        return;
    }
    if (!QProcess::startDetached(calc, {}))
        ui::MsgBox(QStringLiteral("No se ha podido abrir la calculadora ") + calc, ui::vbExclamation);
}

void EjecutaPrograma(const QString& lineaOrden)
{
    QStringList partes = QProcess::splitCommand(lineaOrden);
    bool ok = false;
    if (!partes.isEmpty()) {
        QString programa = partes.takeFirst();
        const QString ruta = QFileInfo(programa).isAbsolute() ? programa : QStandardPaths::findExecutable(programa);
        if (!ruta.isEmpty() && QFileInfo(ruta).isExecutable()) {
            if (ui::EnPrueba()) ok = true;   // tests do not start programs
            else ok = QProcess::startDetached(ruta, partes);
        }
    }
    if (!ok) ui::MsgBox(QStringLiteral("No se encuentra el programa: ") + lineaOrden, ui::vbInformation);
}

int AbreDocumento(const QString& ruta)
{
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile()) {
        ui::MsgBox(QStringLiteral("No se encuentra el documento ") + ruta, ui::vbExclamation);
        return 0;
    }
    if (ui::EnPrueba()) return 1;   // tests check the file, no program is started
    QString causa;
    if (AbreEnEscritorio(ruta, causa)) return 1;
    ui::MsgBox(QStringLiteral("No se ha podido abrir el documento: ") + causa
                   + QStringLiteral("\nSe ha guardado en el archivo:\n") + ruta,
               ui::vbExclamation);
    return 0;
}

QString RutaNavegador()
{
    // $BROWSER may list several programs separated by ':'; the first found wins.
    const QStringList lista = qEnvironmentVariable("BROWSER").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& b : lista) {
        const QString prog = QProcess::splitCommand(b).value(0);
        if (prog.isEmpty()) continue;
        const QString r = QFileInfo(prog).isAbsolute() ? (QFileInfo(prog).isExecutable() ? prog : QString())
                                                       : QStandardPaths::findExecutable(prog);
        if (!r.isEmpty()) return r;
    }
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

void AbreDireccionWeb(const QString& direccion)
{
    if (mdlVariables::gRutaNavegador.isEmpty()) return;
    if (ui::EnPrueba()) {
        AbiertosEnPrueba().append(direccion);
        return;
    }
    if (!QProcess::startDetached(mdlVariables::gRutaNavegador, {direccion}))
        ui::MsgBox(QStringLiteral("No se ha podido abrir la dirección ") + direccion + QStringLiteral(" con ") +
                       mdlVariables::gRutaNavegador,
                   ui::vbExclamation);
}

QStringList& AbiertosEnPrueba()
{
    static QStringList abiertos;
    return abiertos;
}

int TeclaMayuscula(int KeyAscii)
{
    if (KeyAscii == 34) return 0;
    if (KeyAscii == 46) return 44;
    if (KeyAscii <= 0) return KeyAscii;
    const QString m = QString(QChar(KeyAscii)).toUpper();
    return m.size() == 1 ? m.at(0).unicode() : KeyAscii;
}

void FiltraTeclaEntero(const QString& texto, int& KeyAscii, bool negativos)
{
    if (KeyAscii >= '0' && KeyAscii <= '9') return;
    if (KeyAscii == 8 || KeyAscii == 13 || KeyAscii == 27) return;
    if (KeyAscii == '-' && negativos && texto.isEmpty()) return;
    // a separator or letter refused is said, naming the datum, by the box's own filter
    // (ValorTecleado::FiltraTecla), which knows the datum
    KeyAscii = 0;
}

void FiltraTeclaDecimal(const QString& texto, int& KeyAscii, bool negativos)
{
    if (KeyAscii == ',' || KeyAscii == '.') {
        const QString sep = mdlVariables::gSepDecimal;
        if (sep.isEmpty() || texto.contains(sep)) KeyAscii = 0;
        else KeyAscii = sep.at(0).unicode();
        return;
    }
    FiltraTeclaEntero(texto, KeyAscii, negativos);
}

namespace {
// The box's text up to the decimal separator that a typed '.' gave it; empty when it has none.
constexpr char kPuntoTecleado[] = "puntoTecleado";

// Remembers whether the separator about to be typed into the box came from a '.' key.
void MarcaSeparador(QLineEdit* caja, const QString& antes, int posicion, int tecla, int KeyAscii)
{
    const QString sep = mdlVariables::gSepDecimal;
    if (sep.isEmpty() || KeyAscii != sep.at(0).unicode() || (tecla != '.' && tecla != ',')) return;
    const bool punto = tecla == '.' && sep != QLatin1String(".");
    caja->setProperty(kPuntoTecleado, punto ? antes.left(posicion) + sep : QString());
}
}  // namespace

namespace {
QStringList* gAvisosRetenidos = nullptr;
}  // namespace

void AvisoDeTecla(QWidget* caja, const QString& texto)
{
    if (gAvisosRetenidos) gAvisosRetenidos->append(texto);
    else ui::NotaCasilla(caja, texto, ui::NotaSobre::Tecla);
}

AvisosRetenidos::AvisosRetenidos(QStringList& avisos) : anterior_(gAvisosRetenidos) { gAvisosRetenidos = &avisos; }
AvisosRetenidos::~AvisosRetenidos() { gAvisosRetenidos = anterior_; }

void FiltraTeclaDecimal(QLineEdit* caja, int& KeyAscii, bool negativos)
{
    if (!caja) return;
    const int tecla = KeyAscii;
    // the text the key will be typed into: a selection is replaced by it
    QString texto = caja->text();
    int posicion = caja->cursorPosition();
    if (caja->hasSelectedText()) {
        posicion = caja->selectionStart();
        texto.remove(posicion, int(caja->selectedText().size()));
    }
    const QString sep = mdlVariables::gSepDecimal;
    if ((KeyAscii == ',' || KeyAscii == '.') && !sep.isEmpty() && texto.contains(sep)) {
        const int p = int(texto.indexOf(sep));
        const QString tras = texto.mid(p + int(sep.size()));
        const bool alFinal = !caja->hasSelectedText() && caja->cursorPosition() == int(caja->text().size());
        bool miles = alFinal && p > 0 && tras.size() == 3;
        for (const QChar c : tras) miles = miles && c.isDigit();
        if (miles) {
            // "4.500," : the separator typed first marked the thousands, this one is the decimal one
            caja->setText(texto.left(p) + tras);
            caja->setCursorPosition(int(caja->text().size()));
            KeyAscii = sep.at(0).unicode();
            MarcaSeparador(caja, caja->text(), int(caja->text().size()), tecla, KeyAscii);
            return;
        }
        AvisoDeTecla(caja, QStringLiteral("El número ya tiene separador decimal («") + sep +
                     QStringLiteral("»): escriba los miles sin separador."));
        KeyAscii = 0;
        return;
    }
    FiltraTeclaDecimal(texto, KeyAscii, negativos);
    MarcaSeparador(caja, texto, posicion, tecla, KeyAscii);
}

void PreguntaPuntoMiles(QLineEdit* caja, const QString& dato, int decimales)
{
    if (!caja) return;
    const QString prefijo = caja->property(kPuntoTecleado).toString().trimmed();
    if (prefijo.isEmpty()) return;
    caja->setProperty(kPuntoTecleado, QVariant());
    const QString sep = mdlVariables::gSepDecimal;
    const QString texto = caja->text().trimmed();
    // the separator is still the one the point gave (a value put in the box since is not asked about)
    if (sep.isEmpty() || !texto.startsWith(prefijo) || texto.indexOf(sep) != prefijo.size() - sep.size()) return;
    const QString entero = texto.left(prefijo.size() - int(sep.size()));
    const QString tras = texto.mid(prefijo.size());
    const QString cifras = entero.startsWith(QLatin1Char('-')) ? entero.mid(1) : entero;
    // "0.450" reads as a decimal whatever its digits: no number is written with a leading 0
    if (tras.size() <= decimales || cifras.isEmpty() || cifras.startsWith(QLatin1Char('0'))) return;
    for (const QChar c : cifras + tras)
        if (!c.isDigit()) return;
    const QString rotulo = dato.trimmed();
    const QString nombre = rotulo.isEmpty() ? QString() : QStringLiteral("«") + rotulo + QStringLiteral("»: ");
    if (ui::MsgBox(nombre + QStringLiteral("¿Quería escribir ") + entero + tras +
                       QStringLiteral("? El punto se toma como separador decimal: ") + texto,
                   ui::vbQuestion | ui::vbYesNo) != ui::vbYes)
        return;
    // the number meant goes in as the user's own edit of the box (textEdited), so that the rules
    // of the datum (its limits, the data derived from it) read it as they read the same number typed
    caja->selectAll();
    caja->insert(entero + tras);
}

bool FiltraEventoTecla(QLineEdit* caja, QKeyEvent* evento, const std::function<void(int&)>& filtro)
{
    if (!caja || !evento) return false;
    // Tab and Shift+Tab move the focus on (their key carries a tab character the filters would drop)
    if (evento->key() == Qt::Key_Tab || evento->key() == Qt::Key_Backtab) return false;
    const QString texto = evento->text();
    if (texto.size() != 1 || (evento->modifiers() & Qt::ControlModifier)) return false;
    const int original = texto.at(0).unicode();
    int k = original;
    filtro(k);
    if (k == original) return false;
    evento->accept();
    if (k != 0) caja->insert(QString(QChar(k)));
    return true;
}

QString PrimerNoDigito(const QString& texto)
{
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return QString(c);
    return {};
}

float ValorNumerico(const QString& texto, float defecto)
{
    QString t = texto.trimmed();
    if (t.isEmpty()) return defecto;
    ReemplazaCaracter(t, QStringLiteral(","), QStringLiteral("."));
    // Longest prefix of digits with at most one point, that starts with a digit or a point
    // followed by a digit (a sign or letter first gives the default).
    int fin = 0;
    bool punto = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) { fin = i + 1; continue; }
        if (c == QLatin1Char('.') && !punto && i > 0) { punto = true; fin = i + 1; continue; }
        break;
    }
    if (fin == 0) return defecto;
    bool ok = false;
    const double v = t.left(fin).toDouble(&ok);
    return ok ? static_cast<float>(v) : defecto;
}

float Redondea(float valor, int decimales, int escala)
{
    // The single-precision value is taken as the decimal number it shows (7 significant
    // digits), so that 1.15 typed by the user rounds as 1.15 and not as 1.1499999.
    double v = QString::number(valor, 'g', 7).toDouble();
    if (escala > 0) v /= escala;
    double r;
    if (decimales <= 0) {
        r = std::floor(v + 1e-9 * std::max(1.0, std::fabs(v)));
    } else {
        const double d = std::pow(10.0, decimales);
        const double x = (v + 5.0 / (10.0 * d)) * d;
        r = std::floor(x + 1e-9 * std::max(1.0, std::fabs(x))) / d;
    }
    if (escala > 0) r *= escala;
    return static_cast<float>(r);
}

int BuscaEnLista(bool exacto, QComboBox* lista, const QString& texto, int indiceDefecto)
{
    if (!lista || lista->count() == 0) return -1;
    for (int i = 0; i < lista->count(); ++i) {
        const QString item = lista->itemText(i);
        const bool coincide = exacto ? item.compare(texto, Qt::CaseInsensitive) == 0
                                     : item.contains(texto, Qt::CaseInsensitive);
        if (coincide) {
            lista->setCurrentIndex(i);
            emit lista->activated(i);   // as the user's own choice would
            return 1;
        }
    }
    if (indiceDefecto != -1 && indiceDefecto < lista->count()) {
        lista->setCurrentIndex(indiceDefecto);
        emit lista->activated(indiceDefecto);
    }
    return 0;
}

int BuscaEnLista(bool exacto, QListWidget* lista, const QString& texto, int indiceDefecto)
{
    if (!lista || lista->count() == 0) return -1;
    for (int i = 0; i < lista->count(); ++i) {
        const QString item = lista->item(i)->text();
        const bool coincide = exacto ? item.compare(texto, Qt::CaseInsensitive) == 0
                                     : item.contains(texto, Qt::CaseInsensitive);
        if (coincide) {
            lista->setCurrentRow(i);
            emit lista->itemClicked(lista->item(i));
            return 1;
        }
    }
    if (indiceDefecto != -1 && indiceDefecto < lista->count()) {
        lista->setCurrentRow(indiceDefecto);
        emit lista->itemClicked(lista->item(indiceDefecto));
    }
    return 0;
}

int SeparaRuta(const QString& ruta, QString& archivo, QString& carpeta)
{
    const int p = std::max(ruta.lastIndexOf(QLatin1Char('\\')), ruta.lastIndexOf(QLatin1Char('/')));
    if (p < 0) return 0;
    archivo = ruta.mid(p + 1);
    carpeta = ruta.left(p + 1);
    return 1;
}

QString RellenaCeros(int numero, int ancho)
{
    return QString::number(numero).rightJustified(ancho, QLatin1Char('0'));
}

void ReemplazaCaracter(QString& texto, const QString& buscado, const QString& reemplazo)
{
    if (buscado.isEmpty() || reemplazo.isEmpty()) return;
    const QChar nuevo = reemplazo.at(0);
    if (QString(nuevo).compare(buscado.left(1), Qt::CaseInsensitive) == 0) return;   // would never end
    int p;
    while ((p = texto.indexOf(buscado.at(0), 0, Qt::CaseInsensitive)) >= 0) texto[p] = nuevo;
}
}
