#include "core/ui/Prompts.h"

#include "core/ArchivoEntero.h"
#include "core/ui/Controles.h"

#include "core/ui/VentanaALaVista.h"
#include "core/ui/Carpetas.h"
#include "core/ui/GuionRechazo.h"
#include "core/ui/LecturaEntera.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QMimeDatabase>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QScreen>
#include <QShowEvent>
#include <QSpacerItem>
#include <QTreeView>
#include <QWindow>
#include <QGuiApplication>
#include <QHash>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTranslator>
#include <cstdio>
#include <unistd.h>
#include <memory>
#include <utility>

#include "core/mdlConfig.h"
#include "core/mdlVariables.h"

namespace ui {

// State of the active test script. Scripts nest: a new one hides the previous one
// until it ends.
struct GuionUI::Estado {
    QList<Paso> pasos;
    int siguiente = 0;
    QList<Mostrado> mostrados;
    QStringList errores;
    bool aceptaMensajes = false;
    int respuestaMensajes = vbOK;   // kNegativa: the refusal the buttons offer
    bool recuerdaCarpetas = false;
    bool muestraCajas = false;   // message boxes shown and measured before they are answered
    QStringList carpetas;   // where each chooser answered by the script opened
    QHash<QString, std::function<int(QDialog&)>> ventanas;
    Estado* anterior = nullptr;
};

namespace {

GuionUI::Estado* gActivo = nullptr;
constexpr int kNegativa = -1;

// The answer that refuses a message box of those buttons.
int Negativa(int estilo)
{
    switch (estilo & 0x0F) {
    case vbYesNo: return vbNo;
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel: return vbCancel;
    case vbAbortRetryIgnore: return vbAbort;
    default: return vbOK;
    }
}

QString TituloEfectivo(const QString& titulo)
{
    if (!titulo.isEmpty()) return titulo;
    if (!mdlVariables::gTituloApp.isEmpty()) return mdlVariables::gTituloApp;
    return QStringLiteral("Ulvera Revudeza");
}

// True when a real window can be shown and answered by a person. ULVERA_DIALOGOS_REALES=1
// shows the real windows even on the offscreen platform (tests of the windows themselves,
// which answer them from a timer).
bool HayPantalla()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    if (qEnvironmentVariable("ULVERA_DIALOGOS_REALES") == QLatin1String("1")) return true;
    if (qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen"))) return false;
    const QString plataforma = QGuiApplication::platformName();
    return plataforma != QLatin1String("offscreen") && plataforma != QLatin1String("minimal");
}

// Without a script and without a display nothing may block: the text goes to stderr
// and the prompt is answered as cancelled.
void AvisaSinPantalla(const QString& tipo, const QString& titulo, const QString& texto)
{
    std::fprintf(stderr, "[%s] %s: %s\n", qUtf8Printable(tipo), qUtf8Printable(titulo),
                 qUtf8Printable(texto));
    std::fflush(stderr);
}

// Answers one prompt from the active script. Records what was shown; an unexpected
// prompt is recorded as an error and gets an empty answer (the caller turns it into
// its cancelled value).
QString RespondeGuion(GuionUI::Estado& g, const QString& tipo, const QString& texto,
                      const QString& titulo, int estilo)
{
    g.mostrados.append(Mostrado{tipo, texto, titulo, estilo, QSize(), QString(), QRect(), nullptr});
    if (g.siguiente < g.pasos.size()) {
        const Paso& p = g.pasos[g.siguiente];
        if (p.tipo.compare(tipo, Qt::CaseInsensitive) == 0
            && (p.contiene.isEmpty() || texto.contains(p.contiene) || titulo.contains(p.contiene))) {
            ++g.siguiente;
            return p.respuesta;
        }
    }
    if (tipo == QLatin1String("Nota") && g.aceptaMensajes) return QString();
    if (tipo == QLatin1String("MsgBox") && g.aceptaMensajes)
        return QString::number(g.respuestaMensajes == kNegativa ? Negativa(estilo) : g.respuestaMensajes);
    QString error = QStringLiteral("%1 inesperado: \"%2\"").arg(tipo, texto);
    if (g.siguiente < g.pasos.size()) {
        const Paso& p = g.pasos[g.siguiente];
        error += QStringLiteral(" (se esperaba %1 con \"%2\")").arg(p.tipo, p.contiene);
    }
    g.errores.append(error);
    return QString();
}

// The windows of the program in the order they were last made active, the latest last.
QList<QPointer<QWindow>>& VentanasActivadas()
{
    static QList<QPointer<QWindow>> ventanas;
    return ventanas;
}

// Notes each window as it becomes active, from the start of the application.
void SigueVentanasActivas()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return;
    QObject::connect(app, &QGuiApplication::focusWindowChanged, app, [](QWindow* ventana) {
        if (!ventana) return;
        QList<QPointer<QWindow>>& lista = VentanasActivadas();
        lista.removeIf([ventana](const QPointer<QWindow>& v) { return v.isNull() || v == ventana; });
        lista.append(ventana);
        if (lista.size() > 32) lista.removeFirst();
    });
}
Q_COREAPP_STARTUP_FUNCTION(SigueVentanasActivas)

// A window a prompt may open over: shown, not minimised, and a window or dialog of its own (not a
// menu, tip or splash).
bool EsVentanaVisible(const QWidget* w)
{
    if (!w || !w->isWindow() || !w->isVisible() || w->isMinimized()) return false;
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop: return false;
    default: return true;
    }
}

// The window a prompt belongs to, which it opens over: the active window while it is shown; when
// none is (as just after a dialog closed, before the window manager gives the activation back, or
// when the activation of a window reaches the program after the window was hidden or closed), the
// modal window the program waits on, else the window last active that is still shown, else the
// program's main window. Only without any window shown does a prompt open on its own.
QWidget* Padre()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    if (QWidget* activa = QApplication::activeWindow(); EsVentanaVisible(activa)) return activa;
    if (QWidget* modal = QApplication::activeModalWidget(); EsVentanaVisible(modal)) return modal;
    const QWidgetList ventanas = QApplication::topLevelWidgets();
    const QList<QPointer<QWindow>>& activadas = VentanasActivadas();
    for (auto v = activadas.crbegin(); v != activadas.crend(); ++v) {
        if (v->isNull()) continue;
        for (QWidget* w : ventanas)
            if (w->windowHandle() == v->data() && EsVentanaVisible(w)) return w;
    }
    QWidget* otra = nullptr;
    for (QWidget* w : ventanas) {
        if (!EsVentanaVisible(w)) continue;
        if (w->inherits("QMainWindow")) return w;
        if (!otra) otra = w;
    }
    return otra;
}

// 0xBBGGRR <-> QColor.
QColor ColorDe(long c)
{
    if (c < 0) return QColor(Qt::white);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
long ValorColor(const QColor& c)
{
    return long(c.red()) | (long(c.green()) << 8) | (long(c.blue()) << 16);
}

}  // namespace

// ---- GuionUI ----

GuionUI::GuionUI() : e_(std::make_unique<Estado>())
{
    e_->anterior = gActivo;
    gActivo = e_.get();
}

GuionUI::~GuionUI()
{
    // Scripts end in reverse order of creation; be tolerant if not.
    if (gActivo == e_.get()) {
        gActivo = e_->anterior;
    } else {
        for (Estado* s = gActivo; s; s = s->anterior)
            if (s->anterior == e_.get()) { s->anterior = e_->anterior; break; }
    }
}

GuionUI& GuionUI::Espera(const QString& tipo, const QString& contiene, const QString& respuesta)
{
    e_->pasos.append(Paso{tipo, contiene, respuesta});
    return *this;
}

GuionUI& GuionUI::AceptaMensajes(int respuesta)
{
    e_->aceptaMensajes = true;
    e_->respuestaMensajes = respuesta;
    return *this;
}

GuionUI& GuionUI::MuestraCajas()
{
    e_->muestraCajas = true;
    return *this;
}

GuionUI& GuionUI::Ventana(const QString& clase, std::function<int(QDialog&)> manejador)
{
    e_->ventanas.insert(clase, std::move(manejador));
    return *this;
}

const QList<Mostrado>& GuionUI::Mostrados() const { return e_->mostrados; }

QStringList GuionUI::Textos() const
{
    QStringList r;
    for (const Mostrado& m : e_->mostrados) r.append(m.texto);
    return r;
}

QStringList GuionUI::Errores() const
{
    QStringList r = e_->errores;
    for (int i = e_->siguiente; i < e_->pasos.size(); ++i)
        r.append(QStringLiteral("%1 esperado y no mostrado: \"%2\"").arg(e_->pasos[i].tipo, e_->pasos[i].contiene));
    return r;
}

int GuionUI::PasosPendientes() const { return int(e_->pasos.size()) - e_->siguiente; }

GuionUI::Estado* GuionUI::activo() { return gActivo; }

void RechazaMensajes()
{
    if (!gActivo) return;
    gActivo->aceptaMensajes = true;
    gActivo->respuestaMensajes = kNegativa;
}

bool EnPrueba() { return gActivo != nullptr; }

// ---- Prompts ----

namespace {

// A message box with the program's buttons and their answers, each button with its answer.
struct BotonCaja {
    QMessageBox::StandardButton std;
    const char* texto;
    int respuesta;
};

QList<BotonCaja> BotonesCaja(int estilo)
{
    switch (estilo & 0x0F) {
    case vbOKCancel: return {{QMessageBox::Ok, "Aceptar", vbOK}, {QMessageBox::Cancel, "Cancelar", vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, "&Anular", vbAbort}, {QMessageBox::Retry, "&Reintentar", vbRetry},
                {QMessageBox::Ignore, "&Omitir", vbIgnore}};
    case vbYesNoCancel:
        return {{QMessageBox::Yes, "&Sí", vbYes}, {QMessageBox::No, "&No", vbNo},
                {QMessageBox::Cancel, "Cancelar", vbCancel}};
    case vbYesNo: return {{QMessageBox::Yes, "&Sí", vbYes}, {QMessageBox::No, "&No", vbNo}};
    case vbRetryCancel: return {{QMessageBox::Retry, "&Reintentar", vbRetry}, {QMessageBox::Cancel, "Cancelar", vbCancel}};
    default: return {{QMessageBox::Ok, "Aceptar", vbOK}};
    }
}

// Sets up the box as the program shows it: title, text, icon and buttons in the order the flags
// name them; returns the buttons made, in that order, each with its answer.
QList<std::pair<QAbstractButton*, int>> PreparaCaja(QMessageBox& caja, const QString& texto, int estilo, const QString& titulo)
{
    caja.setWindowTitle(titulo);
    AnchoDelTitulo(caja);
    SiempreALaVista(caja);
    caja.setTextFormat(Qt::PlainText);   // the program's texts are plain, "<" included
    caja.setText(texto);
    switch (estilo & 0x70) {
    case vbCritical: caja.setIcon(QMessageBox::Critical); break;
    case vbQuestion: caja.setIcon(QMessageBox::Question); break;
    case vbExclamation: caja.setIcon(QMessageBox::Warning); break;
    case vbInformation: caja.setIcon(QMessageBox::Information); break;
    default: caja.setIcon(QMessageBox::NoIcon); break;
    }
    QList<std::pair<QAbstractButton*, int>> creados;
    for (const BotonCaja& b : BotonesCaja(estilo)) {
        QPushButton* p = caja.addButton(b.std);
        p->setText(QString::fromUtf8(b.texto));
        creados.append({p, b.respuesta});
    }
    int porDefecto = (estilo & 0x300) == vbDefaultButton3 ? 2 : (estilo & 0x300) == vbDefaultButton2 ? 1 : 0;
    if (porDefecto >= creados.size()) porDefecto = 0;
    caja.setDefaultButton(qobject_cast<QPushButton*>(creados[porDefecto].first));
    if (creados.size() == 1) caja.setEscapeButton(creados[0].first);
    // The box as wide as its title before it shows. The box fixes its own size as it shows and again
    // as it lays itself out; the title's width given afterwards would resize it once the window
    // manager has it, and the window system takes that change with the place the program last
    // knew for the box: one not yet told where the window manager put it sends the box to 0,0,
    // its title bar above the screen.
    if (auto* rejilla = qobject_cast<QGridLayout*>(caja.layout())) {
        const QMargins bordes = caja.contentsMargins() + rejilla->contentsMargins();
        const int ancho = AnchoTitulo(&caja) - bordes.left() - bordes.right();
        if (ancho > 0)
            rejilla->addItem(new QSpacerItem(ancho, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), rejilla->rowCount(), 0,
                             1, rejilla->columnCount());
    }
    return creados;
}

// A message box placed by the program before the window manager has it: its frame centred over the
// frame of the window it belongs to (over the screen when that window is not shown), and wholly on
// the screen, its title bar first. Qt's own placement would take the box's position for its
// frame's (a box over a maximised window shows some 40 pixels above its middle, and one over a
// window near the top with its title bar above the screen).
class CajaMensaje : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override
    {
        QMessageBox::showEvent(e);   // sizes the box (and places it as Qt does)
        if (!e->spontaneous()) Centra();
    }

private:
    void Centra()
    {
        const QWidget* sobre = parentWidget() ? parentWidget()->window() : nullptr;
        ui::Centra(this, EsVentanaVisible(sobre) ? sobre : nullptr);
        setAttribute(Qt::WA_Moved, false);   // placed for this showing, as Qt places a dialog
    }
};

void Asienta()
{
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

// For a test script: shows the box, lets the window system report it first at a size of its own
// (half its own) and then at the size its hints ask for, as a window manager does, and measures
// what shows: the text whole inside its label, the label inside the box, the box on the screen.
// Returns what did not show whole (empty when all did); the box is closed again.
QString MuestraYMide(QMessageBox& caja, QSize& tamanio)
{
    caja.setWindowModality(Qt::ApplicationModal);
    caja.show();
    Asienta();
    if (QWindow* ventana = caja.windowHandle()) {
        const QSize pedido = caja.size();
        ventana->resize(pedido / 2);
        Asienta();
        const QSize minimo = ventana->minimumSize(), maximo = ventana->maximumSize();
        ventana->resize(QSize(qBound(minimo.width(), pedido.width(), maximo.width()),
                              qBound(minimo.height(), pedido.height(), maximo.height())));
        Asienta();
    }
    tamanio = caja.size();
    QStringList cortes;
    const auto* etiqueta = caja.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!etiqueta || !etiqueta->isVisible()) {
        cortes << QStringLiteral("sin texto a la vista");
    } else {
        const QRect dentro = etiqueta->contentsRect();
        const int flags = Qt::AlignLeft | Qt::AlignTop | (etiqueta->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect necesita = QFontMetrics(etiqueta->font())
                                   .boundingRect(QRect(0, 0, dentro.width(), 100000), flags, etiqueta->text());
        if (etiqueta->text() != caja.text()) cortes << QStringLiteral("texto distinto");
        if (necesita.width() > dentro.width() || necesita.height() > dentro.height())
            cortes << QStringLiteral("el texto pide %1x%2 y tiene %3x%4")
                          .arg(necesita.width())
                          .arg(necesita.height())
                          .arg(dentro.width())
                          .arg(dentro.height());
        if (!caja.rect().contains(QRect(etiqueta->mapTo(&caja, QPoint(0, 0)), etiqueta->size())))
            cortes << QStringLiteral("el texto sale de la caja");
    }
    if (const QScreen* pantalla = caja.screen(); pantalla && !pantalla->availableGeometry().contains(caja.geometry()))
        cortes << QStringLiteral("la caja sale de la pantalla");
    caja.hide();
    return cortes.join(QStringLiteral("; "));
}

}  // namespace

void NotaMostrada(const QString& texto, const QRect& geometria, const QWidget* sobre)
{
    AccionUsuario::TextoMostrado(texto);
    if (!gActivo) return;
    RespondeGuion(*gActivo, QStringLiteral("Nota"), texto, QString(), 0);
    Mostrado& m = gActivo->mostrados.last();
    m.geometria = geometria;
    m.sobre = sobre;
}

bool SalirSinGuardar(const QString& queNo)
{
    QString texto = queNo.trimmed();
    if (!texto.isEmpty()) texto += QStringLiteral("\r\r");
    texto += QStringLiteral("¿Cerrar la ventana sin guardar? Lo guardado queda como estaba.");
    return MsgBox(texto, vbYesNo | vbExclamation | vbDefaultButton2) == vbYes;
}

int MsgBox(const QString& texto, int estilo, const QString& titulo)
{
    const QString tit = TituloEfectivo(titulo);
    AccionUsuario::TextoMostrado(texto);
    if (gActivo) {
        QSize tamanio;
        QString cortado;
        QRect geometria;
        const QWidget* sobre = nullptr;
        if (gActivo->muestraCajas && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            CajaMensaje caja(Padre());
            PreparaCaja(caja, texto, estilo, tit);
            cortado = MuestraYMide(caja, tamanio);
            geometria = caja.geometry();
            sobre = caja.parentWidget();
        }
        bool ok = false;
        const int r = RespondeGuion(*gActivo, QStringLiteral("MsgBox"), texto, tit, estilo).toInt(&ok);
        Mostrado& m = gActivo->mostrados.last();
        m.tamanio = tamanio;
        m.cortado = cortado;
        m.geometria = geometria;
        m.sobre = sobre;
        return ok ? r : int(vbCancel);
    }
    if (!HayPantalla()) {
        AvisaSinPantalla(QStringLiteral("MsgBox"), tit, texto);
        return vbCancel;
    }

    CajaMensaje caja(Padre());
    const QList<std::pair<QAbstractButton*, int>> creados = PreparaCaja(caja, texto, estilo, tit);
    caja.exec();
    QAbstractButton* pulsado = caja.clickedButton();
    if (!pulsado) pulsado = caja.escapeButton();   // closed without a button
    for (const auto& [boton, respuesta] : creados)
        if (boton == pulsado) return respuesta;
    return vbCancel;
}

QString InputBox(const QString& texto, const QString& titulo, const QString& defecto)
{
    const QString tit = TituloEfectivo(titulo);
    if (gActivo) return RespondeGuion(*gActivo, QStringLiteral("InputBox"), texto, tit, 0);
    if (!HayPantalla()) {
        AvisaSinPantalla(QStringLiteral("InputBox"), tit, texto);
        return QString();
    }
    QInputDialog cuadro(Padre());
    cuadro.setWindowTitle(tit);
    cuadro.setLabelText(texto);
    cuadro.setTextValue(defecto);
    AnchoDelTitulo(cuadro);
    SiempreALaVista(cuadro);
    return cuadro.exec() == QDialog::Accepted ? cuadro.textValue() : QString();
}

namespace {

const QString kSeccionCarpetas = QStringLiteral("Multicultivo");
const QString kClaveCarpeta = QStringLiteral("UltimaCarpeta");

bool EsCarpetaUtil(const QString& ruta)
{
    if (ruta.isEmpty()) return false;
    const QFileInfo info(ruta);
    return info.isAbsolute() && info.isDir() && !info.isRoot();
}

// Where an open chooser starts: the folder or file named when it exists, else the start folder.
QString InicioAbrir(const QString& carpeta)
{
    const QFileInfo info(carpeta);
    if (!carpeta.isEmpty() && info.isAbsolute() && info.isFile() && EsCarpetaUtil(info.absolutePath())) return carpeta;
    return CarpetaInicial(carpeta);
}

// Where a save chooser starts: a folder, or a file name in its folder, as named when the folder
// exists; a bare name (or one in a folder that does not exist) goes into the start folder.
QString InicioGuardar(const QString& carpetaONombre)
{
    if (EsCarpetaUtil(carpetaONombre)) return carpetaONombre;
    const QString ruta = carpetaONombre.trimmed();
    if (ruta.isEmpty() || ruta.endsWith(QLatin1Char('/')) || ruta.endsWith(QLatin1Char('\\'))) return CarpetaInicial();
    const QFileInfo info(ruta);
    if (info.isAbsolute() && EsCarpetaUtil(info.absolutePath())) return ruta;
    return CarpetaInicial() + QLatin1Char('/') + info.fileName();
}

// A chooser answered by the active script, which notes where it opened.
QString RespondeChooser(const QString& tipo, const QString& titulo, const QString& inicio)
{
    gActivo->carpetas.append(inicio);
    return RespondeGuion(*gActivo, tipo, titulo, titulo, 0);
}

QString Elegido(const QString& ruta)
{
    RecuerdaCarpeta(ruta);
    return ruta;
}

// The texts of Qt's own that its Spanish catalogue (qtbase_es of Qt 6.4) leaves in English: the
// kinds of entry the file dialog shows in its type column.
class TextosQtQueFaltan : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char* = nullptr, int = -1) const override
    {
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0) return QString();
        static const QHash<QByteArray, QString> textos = {
            {"Drive", QStringLiteral("Unidad")},   {"Folder", QStringLiteral("Carpeta")},
            {"File Folder", QStringLiteral("Carpeta")}, {"Shortcut", QStringLiteral("Acceso directo")},
            {"Alias", QStringLiteral("Alias")},    {"File", QStringLiteral("Archivo")},
            {"Unknown", QStringLiteral("Desconocido")},
        };
        return textos.value(QByteArray(texto));
    }
};

// The file dialog writes the size and the date of each entry in the system's locale, not in the
// program's: these two columns are written again in the program's (Spanish) locale.
class ColumnasEnEspanol : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& indice, int rol) const override
    {
        const auto* archivos = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (rol == Qt::DisplayRole && archivos && (indice.column() == 1 || indice.column() == 3)) {
            const QModelIndex origen = mapToSource(indice);
            if (indice.column() == 3) return QLocale().toString(archivos->lastModified(origen), QLocale::ShortFormat);
            return archivos->isDir(origen) ? QString() : QLocale().formattedDataSize(archivos->size(origen));
        }
        return QIdentityProxyModel::data(indice, rol);
    }
};

// The icon and type of each file listed, from its name alone. Qt's own provider opens a file whose
// ending it does not know to look at its first bytes; opening and closing a database's side file
// (its log, its shared-memory index) from outside the database layer drops the locks the layer
// holds on it, and another program opening the database then rebuilds the index under the
// program's feet.
class IconosPorNombre : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override
    {
        if (!info.isFile()) return QFileIconProvider::icon(info);
        const QMimeType t = tipos_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        QIcon i = QIcon::fromTheme(t.iconName());
        if (i.isNull()) i = QIcon::fromTheme(t.genericIconName());
        return i.isNull() ? QFileIconProvider::icon(QFileIconProvider::File) : i;
    }
    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile()) return QFileIconProvider::type(info);
        const QMimeType t = tipos_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        return t.comment().isEmpty() ? t.name() : t.comment();
    }

private:
    QMimeDatabase tipos_;
};

// Qt's own file dialog as the program shows it: in Spanish, its columns whole, on the screen.
void PreparaSelectorDeArchivos(QFileDialog& d)
{
    d.setOption(QFileDialog::DontUseNativeDialog);
    static IconosPorNombre iconos;
    d.setIconProvider(&iconos);
    d.setProxyModel(new ColumnasEnEspanol(&d));
    // Qt opens its dialog small, with the size, type and date columns cut ("528…KiB",
    // "Última modificació…"): a size that holds them, within the screen the dialog opens on.
    const QScreen* pantalla = Padre() ? Padre()->screen() : QGuiApplication::primaryScreen();
    QSize tamanio(900, 560);
    if (pantalla) tamanio = tamanio.boundedTo(pantalla->availableGeometry().size() - QSize(8, 40));
    d.resize(tamanio.expandedTo(d.minimumSizeHint()));
    // each detail column as wide as its heading and the values shown; the name takes the rest
    if (QTreeView* vista = d.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* cabecera = vista->header();
        cabecera->setStretchLastSection(false);
        cabecera->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < cabecera->count(); ++c) cabecera->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    AnchoDelTitulo(d);
    SiempreALaVista(d);
}

// Every ending the filters of a save dialog offer, in order: "Gráfica Ulvera (*.GRV *.grv)" offers
// ".GRV" and ".grv", "Imágen (*.bmp);;Imágen PNG (*.png)" ".bmp" and ".png"; "Todos (*)" or
// "(*.*)" none.
QStringList TerminacionesDelFiltro(const QString& filtro)
{
    QStringList terminaciones;
    for (const QString& uno : filtro.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        const int abre = uno.lastIndexOf(QLatin1Char('('));
        const int cierra = uno.lastIndexOf(QLatin1Char(')'));
        const QString patrones = abre >= 0 && cierra > abre ? uno.mid(abre + 1, cierra - abre - 1) : uno;
        for (const QString& patron : patrones.split(QRegularExpression(QStringLiteral("[\\s;]+")), Qt::SkipEmptyParts)) {
            if (!patron.startsWith(QLatin1String("*."))) continue;
            const QString terminacion = patron.mid(1);
            if (terminacion.size() > 1 && !terminacion.contains(QRegularExpression(QStringLiteral("[*?\\[\\]]"))))
                terminaciones << terminacion;
        }
    }
    return terminaciones;
}

// The path chosen to save, with the ending the chosen filter offers when the name does not already
// end with one of the dialog's own endings (in any letter case): in the charts' dialog
// "prays_temp", "Finca S.Juan" and "x.txt" are saved, and found again, as "prays_temp.GRV",
// "Finca S.Juan.GRV" and "x.txt.GRV"; "entera.grv" is kept. A folder, an empty answer, or a
// filter with no ending ("Todos (*)") leave the name as it is.
QString ConTerminacion(const QString& ruta, const QString& filtroElegido, const QString& filtros)
{
    if (ruta.isEmpty() || ruta.endsWith(QLatin1Char('/')) || QFileInfo(ruta).isDir()) return ruta;
    const QString nombre = QFileInfo(ruta).fileName();
    if (nombre.isEmpty()) return ruta;
    for (const QString& suya : TerminacionesDelFiltro(filtros))
        if (nombre.size() > suya.size() && nombre.endsWith(suya, Qt::CaseInsensitive)) return ruta;
    const QString terminacion = TerminacionesDelFiltro(filtroElegido).value(0);
    if (terminacion.isEmpty()) return ruta;
    return ruta.endsWith(QLatin1Char('.')) ? ruta + terminacion.mid(1) : ruta + terminacion;
}

// The longest file name that can be saved in the folder, in bytes of the name as written to it:
// what its file system takes, less the room the files written beside it while it is written
// need (a name of the system's limit could be chosen, but never written).
qint64 LargoMaximoDeNombre(const QString& carpeta)
{
    long maximo = 255;
#ifdef _PC_NAME_MAX
    if (const long sistema = ::pathconf(QFile::encodeName(carpeta).constData(), _PC_NAME_MAX); sistema > 0) maximo = sistema;
#else
    Q_UNUSED(carpeta);
#endif
    return maximo - ArchivoEntero::kRecargoNombre;
}

// Why a file cannot be saved under that path, in the user's words; empty when it can. Only the
// length of its name is checked here: what the folder refuses is told by the writer.
QString PorQueNoSeGuarda(const QString& ruta)
{
    const QFileInfo info(ruta);
    const QString nombre = info.fileName();
    const qint64 bytes = QFile::encodeName(nombre).size();
    const qint64 maximo = LargoMaximoDeNombre(info.absolutePath());
    if (bytes <= maximo) return QString();
    const QString inicio = nombre.size() > 40 ? nombre.left(40) + QStringLiteral("…") : nombre;
    return QStringLiteral("El nombre «%1» es demasiado largo: en esta carpeta se guardan nombres de hasta %2 "
                          "bytes y este ocupa %3 (una vocal con tilde o una «ñ» ocupan dos).\n"
                          "Escriba un nombre más corto.")
        .arg(inicio)
        .arg(maximo)
        .arg(bytes);
}

// The save chooser. The file it asks about replacing is the file that is written: the name as the
// user typed it in the name box (quotes and all: Qt's own reading takes a quoted name for a list
// of names), with the ending of the chosen filter, however the dialog is confirmed (Enter, the
// button, a double click on a file, which puts its name in the box). Qt's own replace question,
// which asks about the name before its ending is added, is off; "No" leaves the dialog open.
// While the name is too long for the file system (Qt greys the button then) the dialog says why.
class SelectorGuardar : public QFileDialog {
public:
    SelectorGuardar(QWidget* padre, const QString& titulo, const QString& inicio, const QString& filtros)
        : QFileDialog(padre, titulo, inicio, filtros), filtros_(filtros)
    {
        setOption(QFileDialog::DontConfirmOverwrite);
    }

    // Once the dialog is built: the line that tells why a name cannot be saved, under the filters.
    void PreparaAviso()
    {
        nombre_ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        aviso_ = new QLabel(this);
        aviso_->setObjectName(QStringLiteral("avisoNombre"));
        aviso_->setWordWrap(true);
        aviso_->hide();
        if (auto* rejilla = qobject_cast<QGridLayout*>(layout()))
            rejilla->addWidget(aviso_, rejilla->rowCount(), 0, 1, rejilla->columnCount());
        if (nombre_) connect(nombre_, &QLineEdit::textChanged, this, [this] { Avisa(); });
        connect(this, &QFileDialog::filterSelected, this, [this] { Avisa(); });
    }

    QString Elegido() const { return elegido_; }

    void accept() override
    {
        const QString texto = nombre_ ? nombre_->text() : QString();
        // no name typed, or a folder chosen: Qt opens the folder
        const QFileInfo deQt(selectedFiles().value(0));
        if (!nombre_ || texto.trimmed().isEmpty() || (deQt.isDir() && !texto.contains(QLatin1Char('"')))) {
            QFileDialog::accept();
            return;
        }
        const QString ruta = RutaTecleada(texto);
        if (QFileInfo(ruta).isDir()) {
            setDirectory(ruta);
            nombre_->clear();
            return;
        }
        const QString completo = ConTerminacion(ruta, selectedNameFilter(), filtros_);
        const QString causa = PorQueNoSeGuarda(completo);
        if (!causa.isEmpty()) {
            MsgBox(causa, vbExclamation, windowTitle());
            return;
        }
        const QFileInfo info(completo);
        if (!QFileInfo(info.absolutePath()).isDir()) {
            // "a/b" names a folder "a" the folder shown does not hold: nothing is written there
            MsgBox(QStringLiteral("La carpeta «%1» no existe.\nElija una carpeta que exista o escriba otro nombre.")
                       .arg(QDir::toNativeSeparators(info.absolutePath())),
                   vbExclamation, windowTitle());
            return;
        }
        if (info.isDir()) {
            MsgBox(QStringLiteral("«%1» es una carpeta.\nEscriba otro nombre.").arg(info.fileName()), vbExclamation,
                   windowTitle());
            return;
        }
        if (info.exists() &&
            MsgBox(QStringLiteral("«%1» ya existe.\n¿Desea reemplazarlo?").arg(info.fileName()),
                   vbYesNo + vbExclamation + vbDefaultButton2, windowTitle()) != vbYes)
            return;
        elegido_ = completo;
        QDialog::accept();
    }

private:
    // The path of the name in the box: a name alone is in the folder shown.
    QString RutaTecleada(const QString& texto) const
    {
        QString ruta = texto;
        if (ruta == QLatin1String("~") || ruta.startsWith(QLatin1String("~/"))) ruta = QDir::homePath() + ruta.mid(1);
        return QDir::cleanPath(QFileInfo(ruta).isAbsolute() ? ruta : directory().absoluteFilePath(ruta));
    }

    void Avisa()
    {
        if (!aviso_ || !nombre_) return;
        const QString texto = nombre_->text();
        const QString causa = texto.trimmed().isEmpty()
                                  ? QString()
                                  : PorQueNoSeGuarda(ConTerminacion(RutaTecleada(texto), selectedNameFilter(), filtros_));
        aviso_->setText(causa);
        aviso_->setVisible(!causa.isEmpty());
    }

    QString filtros_;
    QString elegido_;
    QLineEdit* nombre_ = nullptr;
    QLabel* aviso_ = nullptr;
};

// Qt's own file dialog (the desktop's follows the desktop's language), with its columns in Spanish.
QString EligeArchivo(QFileDialog::AcceptMode modo, QFileDialog::FileMode tipo, const QString& titulo,
                     const QString& inicio, const QString& filtro)
{
    QFileDialog d(Padre(), titulo, inicio, filtro);
    d.setAcceptMode(modo);
    d.setFileMode(tipo);
    if (tipo == QFileDialog::Directory) d.setOption(QFileDialog::ShowDirsOnly);
    PreparaSelectorDeArchivos(d);
    if (d.exec() != QDialog::Accepted) return QString();
    return d.selectedFiles().value(0);
}

// The save chooser shown: the path it gives back is whole (its ending added), and was asked about
// when a file of that name was there.
QString EligeGuardar(const QString& titulo, const QString& inicio, const QString& filtro)
{
    SelectorGuardar d(Padre(), titulo, inicio, filtro);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    PreparaSelectorDeArchivos(d);
    d.PreparaAviso();
    if (d.exec() != QDialog::Accepted) return QString();
    return d.Elegido();
}

}  // namespace

void DialogosEnEspanol()
{
    static bool hecho = false;
    if (hecho || !QCoreApplication::instance()) return;
    hecho = true;
    static QTranslator catalogoQt;
    if (catalogoQt.load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&catalogoQt);
    // installed last, asked first: what it lacks goes on to the catalogue
    static TextosQtQueFaltan faltan;
    QCoreApplication::installTranslator(&faltan);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

QString CarpetaInicial(const QString& carpeta)
{
    if (EsCarpetaUtil(carpeta)) return carpeta;
    const QString ultima = GetSetting(QStringLiteral("Ulvera"), kSeccionCarpetas, kClaveCarpeta);
    const QString datos = QDir::cleanPath(mdlConfig::CarpetaUsuario());
    const QString limpia = QDir::cleanPath(ultima);
    const bool deDatos = limpia == datos || limpia.startsWith(datos + QLatin1Char('/'));
    if (EsCarpetaUtil(ultima) && !deDatos) return ultima;
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (EsCarpetaUtil(documentos)) return documentos;
    return QDir::homePath();
}

QString NombreDeArchivo(const QString& texto)
{
    QString nombre = texto;
    for (QChar& c : nombre) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('|'))
            c = QLatin1Char('-');   // "01/04-00470" reads as "01-04-00470"
        else if (c == QLatin1Char(':'))
            c = QLatin1Char(' ');
        else if ((c.category() == QChar::Other_Control && !c.isSpace()) || QStringLiteral("*?\"<>~").contains(c))
            c = QLatin1Char('_');
    }
    nombre = nombre.simplified();
    // A file name holds 255 bytes; the caller adds an ending of a few. A longer title is cut at
    // the last whole word that fits, never inside a word or a bracket's contents.
    constexpr int kBytesNombre = 255 - 10;
    if (QFile::encodeName(nombre).size() <= kBytesNombre) return nombre;
    QString cabe = nombre;
    while (QFile::encodeName(cabe).size() > kBytesNombre) cabe.chop(1);
    if (!cabe.isEmpty() && cabe.back().isHighSurrogate()) cabe.chop(1);
    QString corte = cabe;
    const int blanco = corte.lastIndexOf(QLatin1Char(' '));
    if (nombre.at(corte.size()) != QLatin1Char(' ') && blanco > 0) corte.truncate(blanco);
    // a bracket opened and not closed in what is kept goes with its unfinished contents
    const int abre = corte.lastIndexOf(QLatin1Char('('));
    if (abre > 0 && corte.indexOf(QLatin1Char(')'), abre) < 0) corte.truncate(abre);
    while (!corte.isEmpty() && QStringLiteral(" ,;-").contains(corte.back())) corte.chop(1);
    // a title of one endless word is cut where the room ends
    return corte.isEmpty() ? cabe.trimmed() : corte;
}

void RecuerdaCarpeta(const QString& ruta)
{
    // a test's answers are kept only when its script asks for it (its settings may be the user's)
    if (ruta.isEmpty() || (gActivo && !gActivo->recuerdaCarpetas)) return;
    const QFileInfo info(ruta);
    const QString carpeta = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (!EsCarpetaUtil(carpeta)) return;
    if (GetSetting(QStringLiteral("Ulvera"), kSeccionCarpetas, kClaveCarpeta) == carpeta) return;
    SaveSetting(QStringLiteral("Ulvera"), kSeccionCarpetas, kClaveCarpeta, carpeta);
}

void RecuerdaCarpetasDelGuion()
{
    if (gActivo) gActivo->recuerdaCarpetas = true;
}

QStringList CarpetasMostradas() { return gActivo ? gActivo->carpetas : QStringList(); }

QString DialogoAbrir(const QString& titulo, const QString& carpeta, const QString& filtro)
{
    const QString inicio = InicioAbrir(carpeta);
    if (gActivo) return Elegido(RespondeChooser(QStringLiteral("Abrir"), titulo, inicio));
    if (!HayPantalla()) {
        AvisaSinPantalla(QStringLiteral("Abrir"), titulo, inicio);
        return QString();
    }
    return Elegido(EligeArchivo(QFileDialog::AcceptOpen, QFileDialog::ExistingFile, titulo, inicio, filtro));
}

QString DialogoGuardar(const QString& titulo, const QString& carpetaONombre, const QString& filtro)
{
    const QString inicio = InicioGuardar(carpetaONombre);
    if (gActivo) {
        // a script answers as a user who keeps the first filter offered and has already answered
        // the dialog's own questions; its name is completed and checked as the dialog does
        const QString ruta = ConTerminacion(RespondeChooser(QStringLiteral("Guardar"), titulo, inicio),
                                            filtro.section(QStringLiteral(";;"), 0, 0), filtro);
        if (ruta.isEmpty()) return ruta;
        if (const QString causa = PorQueNoSeGuarda(ruta); !causa.isEmpty()) {
            MsgBox(causa, vbExclamation, titulo);
            return QString();
        }
        return Elegido(ruta);
    }
    if (!HayPantalla()) {
        AvisaSinPantalla(QStringLiteral("Guardar"), titulo, inicio);
        return QString();
    }
    return Elegido(EligeGuardar(titulo, inicio, filtro));
}

QString DialogoCarpeta(const QString& titulo, const QString& carpeta)
{
    const QString inicio = CarpetaInicial(carpeta);
    if (gActivo) return Elegido(RespondeChooser(QStringLiteral("Carpeta"), titulo, inicio));
    if (!HayPantalla()) {
        AvisaSinPantalla(QStringLiteral("Carpeta"), titulo, inicio);
        return QString();
    }
    return Elegido(EligeArchivo(QFileDialog::AcceptOpen, QFileDialog::Directory, titulo, inicio, QString()));
}

// In a script the answer is the colour number as text (decimal, or 0x... in hex);
// an empty answer is a cancel.
long DialogoColor(long inicial)
{
    if (gActivo) {
        const QString r = RespondeGuion(*gActivo, QStringLiteral("Color"), QString::number(inicial), QString(), 0);
        bool ok = false;
        const long v = r.trimmed().toLong(&ok, 0);
        return ok ? v : -1;
    }
    if (!HayPantalla()) {
        AvisaSinPantalla(QStringLiteral("Color"), QString(), QString::number(inicial));
        return -1;
    }
    const QColor c = QColorDialog::getColor(ColorDe(inicial), Padre());
    return c.isValid() ? ValorColor(c) : -1;
}

// In a script the answer is "name;size;bold;italic" (later parts may be left out and keep
// their values; bold and italic as 1/0); an empty answer is a cancel.
bool DialogoFuente(QString& nombre, double& tamanio, bool& negrita, bool& cursiva)
{
    if (gActivo) {
        const QString r = RespondeGuion(*gActivo, QStringLiteral("Fuente"), nombre, QString(), 0);
        if (r.isEmpty()) return false;
        const QStringList partes = r.split(QLatin1Char(';'));
        if (!partes.value(0).isEmpty()) nombre = partes.value(0);
        if (partes.size() > 1) {
            bool ok = false;
            const double t = partes[1].trimmed().toDouble(&ok);
            if (ok) tamanio = t;
        }
        if (partes.size() > 2) negrita = partes[2].trimmed() == QLatin1String("1");
        if (partes.size() > 3) cursiva = partes[3].trimmed() == QLatin1String("1");
        return true;
    }
    if (!HayPantalla()) {
        AvisaSinPantalla(QStringLiteral("Fuente"), QString(), nombre);
        return false;
    }
    QFont inicial(nombre);
    if (tamanio > 0) inicial.setPointSizeF(tamanio);
    inicial.setBold(negrita);
    inicial.setItalic(cursiva);
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, inicial, Padre());
    if (!ok) return false;
    nombre = f.family();
    tamanio = f.pointSizeF();
    negrita = f.bold();
    cursiva = f.italic();
    return true;
}

namespace {

// F1 in a window opens the window's own help: what its help button or help menu entry
// ("mnuAyuda", also an entry of no menu that only F1 reaches) opens.
class TeclaAyuda : public QObject {
public:
    explicit TeclaAyuda(QWidget* ventana) : QObject(ventana), ventana_(ventana) {}

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return QObject::eventFilter(o, e);
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_F1 || k->modifiers() != Qt::NoModifier) return QObject::eventFilter(o, e);
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();   // the window's own F1, before any shortcut of another window
            return true;
        }
        AbreAyuda();
        return true;
    }

private:
    void AbreAyuda()
    {
        for (const char* nombre : {"cmdAyuda", "cmdAyudaMain", "cmdHlp"}) {
            auto* b = ventana_->findChild<QAbstractButton*>(QLatin1String(nombre));
            if (b && b->isEnabled() && b->isVisibleTo(ventana_)) {
                b->click();
                return;
            }
        }
        for (const char* nombre : {"mnuAyuda", "mnuHelp", "tbrAyuda"}) {
            auto* a = ventana_->findChild<QAction*>(QLatin1String(nombre));
            if (a && a->isEnabled()) {
                a->trigger();
                return;
            }
        }
    }

    QWidget* ventana_;
};

void AyudaConF1(QWidget& ventana)
{
    // once per window (a window run again keeps its filter); the filter is found by its name,
    // as it has no type information of its own
    static const QString kNombre = QStringLiteral("teclaAyuda");
    if (ventana.findChild<QObject*>(kNombre, Qt::FindDirectChildrenOnly)) return;
    auto* filtro = new TeclaAyuda(&ventana);
    filtro->setObjectName(kNombre);
    ventana.installEventFilter(filtro);
}

}  // namespace

int Ejecuta(QDialog& ventana)
{
    // what the window reads while it is open is one action of the user's
    const AccionUsuario accion;
    AyudaConF1(ventana);
    AnchoDelTitulo(ventana);
    SiempreALaVista(ventana);
    const QString clase = QString::fromLatin1(ventana.metaObject()->className());
    if (gActivo) {
        for (GuionUI::Estado* s = gActivo; s; s = s->anterior) {
            auto it = s->ventanas.find(clase);
            if (it != s->ventanas.end()) return it.value()(ventana);
        }
        for (GuionUI::Estado* s = gActivo; s; s = s->anterior) {
            auto it = s->ventanas.find(QStringLiteral("*"));
            if (it != s->ventanas.end()) return it.value()(ventana);
        }
        gActivo->errores.append(QStringLiteral("Ventana inesperada: %1").arg(clase));
        return QDialog::Rejected;
    }
    if (!HayPantalla()) {
        AvisaSinPantalla(QStringLiteral("Ventana"), ventana.windowTitle(), clase);
        return QDialog::Rejected;
    }
    return ventana.exec();
}

}  // namespace ui
