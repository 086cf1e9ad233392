// Commands of the curve chart window: menus and toolbar, display modes, the capture of the
// chart into the picture buffer, printing, copying, saving as a picture, clearing, closing
// and a new header height.
#include "charts/window/frmGraficas.h"

#include "charts/curves/mdlGraficDibujo.h"
#include "charts/dialogs/frmPreImp.h"
#include "core/ArchivoEntero.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/print/mdlCaptura.h"
#include "core/ui/AtajosMenu.h"
#include "core/ui/LecturaEntera.h"
#include "core/ui/Prompts.h"

#include <QBuffer>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <optional>

using namespace mdlGrafic;

// The menu bar, the toolbar and the marked-parcels switch must already exist, since this method
// only adds entries to them. Each toolbar button ends in the same handler as its menu entry, by
// way of tlbOpc_ButtonClick, so a change of behaviour belongs in the mnu..._Click method and not
// here.
void frmGraficas::CreaMenus()
{
    // The menus fill the menu bar at the left end of the toolbar row (CreaControles).

    const auto accion = [this](QMenu* menu, const QString& texto, const QString& nombre, const QKeySequence& atajo,
                               void (frmGraficas::*manejador)()) {
        QAction* a = menu->addAction(texto);
        a->setObjectName(nombre);
        if (!atajo.isEmpty()) a->setShortcut(atajo);
        // The lambda drops the checked flag that triggered carries, as the handlers take no
        // arguments. An entry given no handler stays visible but greyed out.
        if (manejador) connect(a, &QAction::triggered, this, [this, manejador] { (this->*manejador)(); });
        else a->setEnabled(false);
        return a;
    };
    mnuArchivo = mnuBarra->addMenu(QStringLiteral("&Archivo"));
    mnuLoad = accion(mnuArchivo, QStringLiteral("&Abrir gráfica"), "mnuLoad", QKeySequence("Ctrl+A"),
                     &frmGraficas::mnuLoad_Click);
    mnuSave = accion(mnuArchivo, QStringLiteral("&Guardar gráfica"), "mnuSave", QKeySequence("Ctrl+G"),
                     &frmGraficas::mnuSave_Click);
    mnuArchivo->addSeparator();
    mnuBMP = accion(mnuArchivo, QStringLiteral("Guardar como &BMP"), "mnuBMP", QKeySequence("Ctrl+S"),
                    &frmGraficas::mnuBMP_Click);
    mnuGrafCopy = accion(mnuArchivo, QStringLiteral("&Copiar en portapapeles"), "mnuGrafCopy", {},
                         &frmGraficas::mnuGrafCopy_Click);
    mnuArchivo->addSeparator();
    mnuImprimir = accion(mnuArchivo, QStringLiteral("&Imprimir gráfica"), "mnuImprimir", QKeySequence("Ctrl+I"),
                         &frmGraficas::mnuImprimir_Click);
    mnuArchivo->addSeparator();
    mnuSalir = accion(mnuArchivo, QStringLiteral("&Salir"), "mnuSalir", {}, &frmGraficas::mnuSalir_Click);

    mnuVer = mnuBarra->addMenu(QStringLiteral("&Ver"));
    mnuToolbar = accion(mnuVer, QStringLiteral("Barra &Herramientas"), "mnuToolbar", {}, &frmGraficas::mnuToolbar_Click);
    mnuToolbar->setCheckable(true);
    // The mark only mirrors the state of the toolbar; mnuToolbar_Click sets it again from the real
    // visibility at each change.
    mnuToolbar->setChecked(true);
    mnuLeyenda = accion(mnuVer, QStringLiteral("&Leyenda curvas"), "mnuLeyenda", {}, &frmGraficas::mnuLeyenda_Click);
    mnuLeyenda->setCheckable(true);

    mnuPantalla = mnuBarra->addMenu(QStringLiteral("&Pantalla"));
    mnuModoTrabaja = accion(mnuPantalla, QStringLiteral("Modo &representar"), "mnuModoTrabaja",
                            QKeySequence("Ctrl+R"), &frmGraficas::mnuModoTrabaja_Click);
    mnuModoTrabaja->setCheckable(true);
    // The window starts in drawing mode. The matching toolbar button is pressed further down, and
    // from then on PonModo keeps both pairs of marks in step.
    mnuModoTrabaja->setChecked(true);
    mnuModoPrev = accion(mnuPantalla, QStringLiteral("Modo &vista previa"), "mnuModoPrev", QKeySequence("Ctrl+V"),
                         &frmGraficas::mnuModoPrev_Click);
    mnuModoPrev->setCheckable(true);
    mnuPantalla->addSeparator();
    mnuMeses = accion(mnuPantalla, QStringLiteral("Selección &meses"), "mnuMeses", QKeySequence("Ctrl+M"),
                      &frmGraficas::mnuMeses_Click);
    mnuPantalla->addSeparator();
    mnuBorrar = accion(mnuPantalla, QStringLiteral("&Borrar gráficas"), "mnuBorrar", QKeySequence("Ctrl+B"),
                       &frmGraficas::mnuBorrar_Click);
    mnuLeyOpc = accion(mnuPantalla, QStringLiteral("Borrar &operaciones"), "mnuLeyOpc", QKeySequence("Ctrl+O"),
                       &frmGraficas::mnuLeyOpc_Click);

    mnuHerramientas = mnuBarra->addMenu(QStringLiteral("&Herramientas"));
    mnuCabecera = accion(mnuHerramientas, QStringLiteral("Diseño &Cabecera"), "mnuCabecera", QKeySequence("Ctrl+C"),
                         &frmGraficas::mnuCabecera_Click);
    mnuRotulaEsc = accion(mnuHerramientas, QStringLiteral("Rotulado &Escalas"), "mnuRotulaEsc",
                          QKeySequence("Ctrl+E"), &frmGraficas::mnuRotulaEsc_Click);
    mnuHerramientas->addSeparator();
    mnuCambioEscGrupo = accion(mnuHerramientas, QStringLiteral("Cambiar escala de grupo"), "mnuCambioEscGrupo", {},
                               &frmGraficas::mnuCambioEscGrupo_Click);
    mnuHerramientas->addSeparator();
    mnuPrefs = accion(mnuHerramientas, QStringLiteral("Opcio&nes"), "mnuPrefs", {}, &frmGraficas::mnuPrefs_Click);

    ui::AtajosDeMenu(this);   // the menus' keys act also from a box being typed in

    // Help is a plain action on the bar and not a menu, so HabilitaMenus, which goes through the
    // four menus, leaves it enabled.
    QAction* ayuda = mnuBarra->addAction(QStringLiteral("Ay&uda"));
    ayuda->setObjectName("mnuAyuda");
    connect(ayuda, &QAction::triggered, this, [this] { mnuAyuda_Click(); });

    // Toolbar: the buttons stand before the marked-parcels switch, "Salir" after it.
    QAction* antesDe = nullptr;
    // Finds the action that wraps the check box, because a toolbar inserts before an action and
    // not before a widget. If none is found antesDe stays null, and Qt then appends the buttons at
    // the end.
    for (QAction* a : tlbOpc->actions())
        if (tlbOpc->widgetForAction(a) == chkSoloMarca) antesDe = a;
    // A row with an empty clave stands for a separator and its other fields go unread. pulsable
    // marks the buttons that stay pressed to show a state.
    struct Boton {
        const char* clave;
        const char* consejo;
        QStyle::StandardPixmap icono;
        bool pulsable;
    };
    const Boton botones[] = {
        {"", "", QStyle::SP_CustomBase, false},
        {"LoadG", "Abrir Gráfica", QStyle::SP_DialogOpenButton, false},
        {"SaveG", "Guardar Gráfica", QStyle::SP_DialogSaveButton, false},
        {"", "", QStyle::SP_CustomBase, false},
        {"Imprimir", "Imprimir Gráfica", QStyle::SP_FileDialogDetailedView, false},
        {"", "", QStyle::SP_CustomBase, false},
        {"ModoRepr", "Modo Representación", QStyle::SP_FileDialogListView, true},
        {"ModoPrev", "Modo Vista Previa", QStyle::SP_FileDialogContentsView, true},
        {"", "", QStyle::SP_CustomBase, false},
        {"Leyenda", "Ver / Ocultar Leyenda", QStyle::SP_FileDialogInfoView, true},
        {"", "", QStyle::SP_CustomBase, false},
        {"Cabecera", "Diseño Cabecera", QStyle::SP_TitleBarNormalButton, false},
        {"Meses", "Selección Meses", QStyle::SP_ArrowRight, false},
        {"Borrar", "Borrar Gráficas", QStyle::SP_TrashIcon, false},
        {"", "", QStyle::SP_CustomBase, false},
        {"Prefs", "Opciones para Gráficas", QStyle::SP_FileDialogInfoView, false},
    };
    for (const Boton& b : botones) {
        if (!*b.clave) {
            tlbOpc->insertSeparator(antesDe);
            continue;
        }
        auto* a = new QAction(style()->standardIcon(b.icono), QString::fromUtf8(b.consejo), tlbOpc);
        a->setObjectName(QString::fromLatin1(b.clave));
        a->setToolTip(QString::fromUtf8(b.consejo));
        a->setCheckable(b.pulsable);
        tlbOpc->insertAction(antesDe, a);
        // The list keeps the order of the buttons and is what Boton searches by key later, so a
        // button left out of it would get neither a handler nor its pressed state.
        BotonesTlb.emplace_back(a->objectName(), a);
    }
    auto* salir = new QAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Salir de Gráficas"),
                              tlbOpc);
    salir->setObjectName("Salir");
    salir->setToolTip(QStringLiteral("Salir de Gráficas"));
    tlbOpc->addAction(salir);
    BotonesTlb.emplace_back(QStringLiteral("Salir"), salir);
    // Connected once the list is complete, so that "Salir" is included. The key is copied into the
    // lambda, which therefore doesn't depend on the list's storage.
    for (auto& [clave, a] : BotonesTlb) connect(a, &QAction::triggered, this, [this, c = clave] { tlbOpc_ButtonClick(c); });
    // setChecked raises toggled but not triggered, so pressing the button here doesn't run the
    // mode change.
    for (auto& [clave, a] : BotonesTlb)
        if (clave == QLatin1String("ModoRepr")) a->setChecked(true);

    CreaMarcosEdicion();
}

namespace {
// Linear search by exact key. It gives null for an unknown key, or before CreaMenus has filled the
// list, so callers test the result before using it.
QAction* Boton(const std::vector<std::pair<QString, QAction*>>& botones, const QString& clave)
{
    for (const auto& [c, a] : botones)
        if (c == clave) return a;
    return nullptr;
}
}

void frmGraficas::tlbOpc_ButtonClick(const QString& clave)
{
    // The keys are those of the botones table in CreaMenus plus "Salir", compared with case. A key
    // without a branch here does nothing, so a new button needs a line in both places.
    if (clave == QLatin1String("LoadG")) mnuLoad_Click();
    else if (clave == QLatin1String("SaveG")) mnuSave_Click();
    else if (clave == QLatin1String("Imprimir")) mnuImprimir_Click();
    else if (clave == QLatin1String("ModoRepr")) mnuModoTrabaja_Click();
    else if (clave == QLatin1String("ModoPrev")) mnuModoPrev_Click();
    else if (clave == QLatin1String("Leyenda")) mnuLeyenda_Click();
    else if (clave == QLatin1String("Cabecera")) mnuCabecera_Click();
    else if (clave == QLatin1String("Meses")) mnuMeses_Click();
    else if (clave == QLatin1String("Borrar")) mnuBorrar_Click();
    else if (clave == QLatin1String("Prefs")) mnuPrefs_Click();
    else if (clave == QLatin1String("Salir")) mnuSalir_Click();
}

// Puts the window in drawing mode (representar true) or preview mode (false). It sets states and
// doesn't flip them, so calling it again for the current mode leaves the legend and the marks as
// they are. The toolbar can be hidden here but not brought back; printing and saving as a picture
// note its state first and restore it themselves.
void frmGraficas::PonModo(bool representar, bool ocultaToolbar)
{
    if (fraParcela) fraParcela->setVisible(representar);
    // mnuLeyenda_Click is a toggle, so it is called only when the legend is in the wrong state:
    // hidden while drawing, or shown in preview. It also updates the legend's menu mark and
    // button.
    if (pctLeyenda && pctLeyenda->isHidden() == representar) mnuLeyenda_Click();
    // The second legend box belongs to the preview and needs at least one curve; in drawing mode,
    // or with an empty chart, it is hidden.
    if (representar || NumCurvas <= 0) pctLeyenda2->hide();
    else DibujaCuadroLeyenda(*pctLeyenda2, 1);
    if (tlbOpc && !tlbOpc->isHidden() && ocultaToolbar) mnuToolbar_Click();
    // Qt flips a checkable action before its handler runs, so choosing the mode already active
    // would clear its mark. Setting both marks outright puts that right.
    if (mnuModoTrabaja) mnuModoTrabaja->setChecked(representar);
    if (mnuModoPrev) mnuModoPrev->setChecked(!representar);
    if (QAction* a = Boton(BotonesTlb, QStringLiteral("ModoRepr"))) a->setChecked(representar);
    if (QAction* a = Boton(BotonesTlb, QStringLiteral("ModoPrev"))) a->setChecked(!representar);
    QApplication::processEvents();
}

void frmGraficas::mnuModoTrabaja_Click() { PonModo(true, false); }
void frmGraficas::mnuModoPrev_Click() { PonModo(false, false); }

void frmGraficas::mnuToolbar_Click()
{
    // isHidden tells whether the toolbar itself was hidden, while isVisible would also be false
    // when the whole window isn't on screen.
    const bool ver = tlbOpc->isHidden();
    tlbOpc->setVisible(ver);
    if (mnuToolbar) mnuToolbar->setChecked(ver);
}

void frmGraficas::mnuLeyenda_Click()
{
    if (!pctLeyenda) return;
    // The new state is the opposite of the current one, and the menu mark and the button take it
    // from the same variable, so the three can't drift apart.
    const bool ver = pctLeyenda->isHidden();
    pctLeyenda->setVisible(ver);
    if (mnuLeyenda) mnuLeyenda->setChecked(ver);
    if (QAction* a = Boton(BotonesTlb, QStringLiteral("Leyenda"))) a->setChecked(ver);
}

// Takes the picture of the chart as it stands on the window, so the caller must have set the
// preview mode first. The result is left in pctFoto[0], where printing and GuardaImagen pick it
// up; only the mode "Memoria" sends it to the clipboard too.
void frmGraficas::CapturaGrafica(const QString& modo)
{
    // Pending layout and paint events are handled first, otherwise the capture could show the
    // window before its last mode change.
    QApplication::processEvents();
    if (pctFoto.empty()) pctFoto.push_back(nullptr);
    if (!pctFoto[0]) {
        // Created at the first capture and reused afterwards. The window is its parent and deletes
        // it; it stays hidden, as it serves only as a drawing buffer.
        pctFoto[0] = new VistaPrevia(this);
        pctFoto[0]->setObjectName("pctFoto0");
        pctFoto[0]->hide();
    }
    VistaPrevia* buffer = pctFoto[0];
    // Applies only while a side is 1 pixel or less. A window of 1000 x 700 gives a buffer of 994 x
    // 629, and max keeps a tiny window from giving zero or a negative size.
    if (buffer->width() <= 1 || buffer->height() <= 1)
        buffer->resize(std::max(1, width() - 6), std::max(1, height() - 71));
    const QImage ventana = mdlCaptura::CapturaFormulario(this).toImage();
    buffer->setScaleMode(Superficie::vbPixels);
    buffer->Cls();
    // from the header box's top-left corner: the toolbar row and the window's margin stay out
    // of the picture, and the chart's right side is in it whole
    const QImage trozo = ventana.copy(pctTitulo->x(), pctTitulo->y(), buffer->width(), buffer->height());
    buffer->PaintPicture(trozo, 0, 0, buffer->ScaleWidth(), buffer->ScaleHeight());
    if (modo == QLatin1String("Memoria")) {
        QClipboard* portapapeles = QApplication::clipboard();
        portapapeles->clear();
        portapapeles->setImage(buffer->Imagen());
    }
    QApplication::processEvents();
}

// Writes the last capture, so CapturaGrafica must run before it. The extension decides the format,
// whatever its case: "curva.PNG" is written as PNG, while "curva.bmp", "curva" or any other ending
// gives BMP.
bool frmGraficas::GuardaImagen(const QString& ruta, QString& causa)
{
    if (pctFoto.empty() || !pctFoto[0]) return false;
    const QString ext = QFileInfo(ruta).suffix().toLower();
    const char* formato = ext == QLatin1String("png") ? "PNG" : "BMP";
    // made in memory, then written beside the chosen name, which it replaces only when whole
    QByteArray datos;
    QBuffer memoria(&datos);
    memoria.open(QIODevice::WriteOnly);
    if (!pctFoto[0]->Imagen().save(&memoria, formato)) {
        causa = QStringLiteral("No se ha podido hacer la imagen para el archivo ") + ruta + QStringLiteral(".");
        return false;
    }
    ArchivoEntero archivo(ruta);
    if (archivo.Guarda(datos)) return true;
    causa = archivo.Causa();
    return false;
}

void frmGraficas::mnuImprimir_Click()
{
    // Without a printer the command ends before the window's mode or toolbar is touched.
    if (!mdlVariables::HayImpresoras(true)) return;
    // Noted before PonModo hides the toolbar, so that one the user had already hidden isn't shown
    // at the end.
    const bool conBarra = !tlbOpc->isHidden();
    // A damage of the file met while the chart is drawn again for the preview (the chart is then
    // emptied, and said) or on the paper: no page is printed short of its curves.
    bd::VigiaDanio vigia;
    PonModo(false, true);
    // Answering no skips the whole block but still reaches the last line, which restores the
    // toolbar; the window stays in preview mode.
    if (ui::MsgBox(mdlStdModulo::LeeLiteral(QStringLiteral("GRAFMSG01")), ui::vbYesNo + ui::vbQuestion) == ui::vbYes) {
        CapturaGrafica(QStringLiteral("Picture"));
        if (vigia.Danio()) {
            ui::AvisaDanio(*vigia.Danio(), QString::fromUtf8("No se imprime la gráfica: estaría incompleta."));
        } else if (!GraficaIncompleta(QString::fromUtf8("No se imprime la gráfica: estaría incompleta."))) {
            // Converts the header's height from screen pixels to the measure the print dialog
            // expects: 124 pixels give 124 * 15 / 62 = 30.
            const float altoCabeceraMM = float(pctTitulo->height()) * 15.0f / 62.0f;
            frmPreImp prev(this);
            const int r = prev.Presenta(QStringLiteral("GP"), MargenXImp, MargenYImp, AltoGImp, AnchoGImp,
                                        altoCabeceraMM, pctFoto[0]->Imagen());
            QApplication::processEvents();
            // Only the result 1 prints; any other way out of the dialog leaves the printer alone.
            if (r == 1) {
                // the chart's job starts from a fresh printer in the orientation set up for it
                const std::optional<ErrorBD> danio =
                    ui::DanioDe([&] { ImprimeGrafica(Impresoras::EmpiezaTrabajo(prev.Orientacion())); });
                if (danio) {
                    // Pages already drawn belong to a document not yet finished, so dropping it
                    // comes before the message, which waits for the user.
                    Impresoras::Printer().AbandonaDoc();
                    ui::AvisaDanio(*danio, QString::fromUtf8("No se imprime la gráfica: estaría incompleta."));
                }
            }
        }
    }
    if (conBarra && tlbOpc->isHidden()) mnuToolbar_Click();
}

void frmGraficas::mnuGrafCopy_Click()
{
    // as for the other outputs, no chart short of its curves reaches the clipboard, whose
    // content stays as it was
    bd::VigiaDanio vigia;
    // The watcher above must exist before this call, as the change of mode may draw the chart
    // again and meet the damage.
    PonModo(false, true);
    const QString consecuencia = QString::fromUtf8("No se copia la gráfica: estaría incompleta.");
    if (vigia.Danio()) {
        ui::AvisaDanio(*vigia.Danio(), consecuencia);
        return;
    }
    if (GraficaIncompleta(consecuencia)) return;
    CapturaGrafica(QStringLiteral("Memoria"));
    QApplication::processEvents();
    ui::MsgBox(QStringLiteral("Gráfica copiada en portapapeles"), ui::vbInformation);
}

void frmGraficas::mnuBMP_Click()
{
    const bool conBarra = !tlbOpc->isHidden();
    PonModo(false, true);
    QApplication::processEvents();
    QApplication::processEvents();
    // opened in the charts' folder, as the chart files are
    const QString ruta = ui::DialogoGuardar(QStringLiteral("Guardar Gráfica como BMP "), DirGraficas,
                                            QStringLiteral("Imágen (*.bmp);;Imágen PNG (*.png)"));
    QApplication::processEvents();
    // The order of the conditions matters: a cancelled dialog gives an empty path, and the check
    // for an incomplete chart, with its text, isn't reached.
    if (!ruta.isEmpty() &&
        !GraficaIncompleta(QString::fromUtf8("No se guarda la imagen de la gráfica: estaría incompleta."))) {
        // The capture waits until the dialog is closed and its events are handled, so the dialog
        // can't be caught in the picture.
        CapturaGrafica(QStringLiteral("Picture"));
        QString causa;
        if (!GuardaImagen(ruta, causa))
            ui::MsgBox(causa + QStringLiteral("\nEl archivo que hubiera con ese nombre se conserva."), ui::vbExclamation);
    }
    QApplication::processEvents();
    if (conBarra && tlbOpc->isHidden()) mnuToolbar_Click();
}

void frmGraficas::mnuBorrar_Click()
{
    // Any answer but OK leaves the chart, its damage mark and the mode untouched.
    if (ui::MsgBox(QStringLiteral("¿Borrar Gráfica?"), ui::vbOKCancel + ui::vbQuestion) != ui::vbOK) return;
    BorraGrafica();
    danioGrafica_.reset();   // the user starts another chart
    PonModo(true, false);
}

void frmGraficas::mnuSalir_Click()
{
    QApplication::processEvents();
    // close() goes through the window's close event, the same path as the title bar's button.
    close();
}

// Disabling a menu's own action greys its title on the bar without touching its entries, so those
// keep their own enabled state for when the menu comes back.
void frmGraficas::HabilitaMenus(bool habilitar)
{
    if (tlbOpc) tlbOpc->setEnabled(habilitar);
    for (QMenu* m : {mnuArchivo, mnuVer, mnuPantalla, mnuHerramientas})
        if (m) m->menuAction()->setEnabled(habilitar);
}

// The height goes in first, because the layout, the header painting and the geometry that follow
// work on the resized box. The result is that of the final redraw.
bool frmGraficas::CambiaAltoCabecera(int alto)
{
    pctTitulo->setFixedHeight(alto);
    ColocaGrafica();
    PintaCabecera();
    QApplication::processEvents();
    for (int k : {1, 2})
        if (QLabel* l = lblEscala[size_t(k)]) l->move(l->x(), alto - l->height() - 5);
    QApplication::processEvents();
    FijaGeometria(1);
    return Redibuja();
}
