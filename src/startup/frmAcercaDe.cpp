/*
 * Builds the three credits pages once and fills them again each time the window is shown. The
 * constructor lays the pages on one grid cell; Mostrar stores the mode, Form_Load reads it
 * together with the global crop name to pick the page, pictures, title and colour, and
 * LlenaCreditos puts the crop's texts in the labels. The texts come from mdlCreditos and the
 * pictures from mdlRecursos, so gCultivo must already hold the crop when Mostrar is called.
 */
#include "startup/frmAcercaDe.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "startup/mdlCreditos.h"
#include "startup/mdlRecursos.h"
#include "core/ui/TeclasVentana.h"

namespace {
using ui::Px;
}

frmAcercaDe::frmAcercaDe(QWidget* parent) : QDialog(parent)
{
    ui::AbreCentrada(this);   // on the screen's middle each time it opens
    setObjectName(QStringLiteral("frmAcercaDe"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Indexed by page number, 1 to 3; entry 0 only fills the place so that the loop below can use
    // colores[i] directly.
    const QColor colores[4] = {QColor(), palette().color(QPalette::ToolTipBase),
                               palette().color(QPalette::HighlightedText), QColor(0xC8, 0xF0, 0xC8)};
    QFont negrita = font();
    negrita.setBold(true);
    auto titulo = [&](const QString& texto) {
        auto* l = new QLabel(texto);
        l->setFont(negrita);
        return l;
    };
    auto parrafo = [](const QString& nombre) {
        auto* l = ui::Nombrado<QLabel>(nombre);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A wrapping label has no natural width of its own, and the window's size follows its
        // layout, so this minimum decides where the lines break.
        l->setMinimumWidth(Px(4900));
        return l;
    };
    // The null entries at position 0 make each index equal its page number. Code that walks these
    // vectors has to start at 1.
    fraCredit.push_back(nullptr);
    imgFondo.push_back(nullptr);
    std::vector<QGridLayout*> paginas{nullptr};
    for (int i = 1; i <= 3; ++i) {
        auto* f = ui::Nombrado<QFrame>(QStringLiteral("fraCredit_%1").arg(i));
        f->setAutoFillBackground(true);
        QPalette p = f->palette();
        p.setColor(QPalette::Window, colores[i]);
        f->setPalette(p);
        // the crop's picture lies under the whole page, behind its texts
        auto* fondo = ui::Nombrado<QLabel>(QStringLiteral("imgFondo_%1").arg(i));
        fondo->setScaledContents(true);
        // With the Ignored policy the picture's own size has no say in the layout: the texts set
        // the size of the page and the picture is stretched to it. Otherwise a large picture would
        // enlarge the fixed-size window.
        fondo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        auto* g = new QGridLayout(f);
        // Twelve rows and two columns cover every cell the pages use; page 1 goes furthest, to its
        // stretch row 10. A page with more rows needs a larger span.
        g->addWidget(fondo, 0, 0, 12, 2);
        fraCredit.push_back(f);
        imgFondo.push_back(fondo);
        paginas.push_back(g);
    }

    // Page 1: authors, then the cooperatives with their emblem.
    QGridLayout* p1 = paginas[1];
    p1->addWidget(titulo(QStringLiteral("Autores:")), 0, 0, 1, 2);
    lblAutor.push_back(nullptr);
    // Label i sits in grid row i: the heading has row 0, the authors rows 1 to 7, and the
    // cooperatives start at row 8.
    for (int i = 1; i <= 7; ++i) {
        lblAutor.push_back(ui::Nombrado<QLabel>(QStringLiteral("lblAutor_%1").arg(i)));
        p1->addWidget(lblAutor[i], i, 0, 1, 2);
    }
    lblTitCoop = ui::Nombrado<QLabel>(QStringLiteral("lblTitCoop"));
    lblTitCoop->setFont(negrita);
    p1->addWidget(lblTitCoop, 8, 0, 1, 2);
    lblCoop = ui::Nombrado<QLabel>(QStringLiteral("lblCoop"));
    lblCoop->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    p1->addWidget(lblCoop, 9, 0);
    ImgCoop = ui::Nombrado<QLabel>(QStringLiteral("ImgCoop"));
    p1->addWidget(ImgCoop, 9, 1, Qt::AlignTop);
    p1->setRowStretch(10, 1);
    p1->setColumnStretch(0, 1);

    // Page 2: collaborators in the crop's help.
    paginas[2]->addWidget(titulo(QStringLiteral("Colaboraciones en la ayuda del cultivo:")), 0, 0, 1, 2);
    lblHlpCult = parrafo(QStringLiteral("lblHlpCult"));
    paginas[2]->addWidget(lblHlpCult, 1, 0, 1, 2);
    paginas[2]->setRowStretch(2, 1);

    // Page 3: acknowledgements.
    paginas[3]->addWidget(titulo(QStringLiteral("Agradecimientos:")), 0, 0, 1, 2);
    lblAgradec = parrafo(QStringLiteral("lblAgradec"));
    paginas[3]->addWidget(lblAgradec, 1, 0, 1, 2);
    lblYatodos = parrafo(QStringLiteral("lblYatodos"));
    paginas[3]->addWidget(lblYatodos, 2, 0, 1, 2);
    paginas[3]->setRowStretch(3, 1);

    imgLogo = ui::Nombrado<QLabel>(QStringLiteral("imgLogo"));
    imgLogo->setFrameShape(QFrame::Box);
    imgLogo->setFixedSize(162, 122);
    imgLogo->setAlignment(Qt::AlignCenter);
    // A QLabel has no click signal, so presses on the logo are caught in eventFilter.
    imgLogo->installEventFilter(this);

    cmdAceptar = ui::Nombrado<QPushButton>(QStringLiteral("cmdAceptar"), QStringLiteral("Cerrar"));
    connect(cmdAceptar, &QPushButton::clicked, this, &frmAcercaDe::cmdAceptar_Click);
    // "Cerrar" is both the default and the cancel button
    ui::TeclasDeVentana(this, cmdAceptar, cmdAceptar);

    // the logo on the left, the page shown on the right (the three share one place), the
    // button under them; the window takes the colour of the page shown
    auto* capa = new QGridLayout(this);
    capa->addWidget(imgLogo, 0, 0, Qt::AlignTop);
    for (int i = 1; i <= 3; ++i) capa->addWidget(fraCredit[i], 0, 1);
    capa->addWidget(cmdAceptar, 1, 1, Qt::AlignRight);
    capa->setColumnStretch(1, 1);
    // The window keeps the size its layout asks for. Hidden pages don't count in that, so it fits
    // the page shown.
    capa->setSizeConstraint(QLayout::SetFixedSize);
}

void frmAcercaDe::Mostrar(int Modo)
{
    // Stored first because Form_Load chooses the page and the title from it.
    modo_ = Modo;
    Form_Load();
    ui::Ejecuta(*this);
}

void frmAcercaDe::Form_Load()
{
    using mdlVariables::gCultivo;
    // A mode outside 1 to 3 falls back to page 3, and the title below does the same through its
    // last branch.
    const int pagina = modo_ >= 1 && modo_ <= 3 ? modo_ : 3;
    // Background of the page: only some crops have one.
    const QPixmap fondo = mdlRecursos::Imagen(QStringLiteral("F") + gCultivo + QStringLiteral("2"));
    // The name asked for is "F" + crop + "2": crop "Algodon" looks for "FAlgodon2".
    if (!fondo.isNull()) imgFondo[pagina]->setPixmap(fondo);

    // The picture shares its grid cells with the texts, so it has to be at the bottom of the
    // stacking order or it would cover them.
    for (int i = 1; i <= 3; ++i) imgFondo[i]->lower();

    // 160 x 120 leaves one pixel on each side of the 162 x 122 label for its frame.
    const QPixmap logo = mdlRecursos::Imagen(QStringLiteral("P") + gCultivo, QSize(160, 120));
    if (!logo.isNull()) imgLogo->setPixmap(logo);

    if (modo_ == 1) setWindowTitle(QStringLiteral(" Sobre los autores..."));
    else if (modo_ == 2) setWindowTitle(QStringLiteral("Colaboraciones en la ayuda del cultivo: "));
    else setWindowTitle(QStringLiteral(" Agradecimientos..."));

    LlenaCreditos();
    for (int i = 1; i <= 3; ++i) fraCredit[i]->setVisible(i == pagina);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, fraCredit[pagina]->palette().color(QPalette::Window));
    setPalette(p);
}

void frmAcercaDe::LlenaCreditos()
{
    using mdlVariables::gCultivo;
    // Label 1 is left out because one of the two steps below always writes it: the developer's
    // name when the crop has no authors, else the first author. The others must be emptied, as a
    // list of three names fills only labels 1 to 3.
    for (int i = 2; i <= 7; ++i) lblAutor[i]->clear();
    lblCoop->clear();
    lblYatodos->setText(QStringLiteral(" y a todos aquellos que han contribuido en la elaboración de este proyecto."));

    const QStringList autores = mdlCreditos::Autores(gCultivo);
    if (autores.isEmpty()) lblAutor[1]->setText(mdlCreditos::Desarrollador());
    // There are seven labels, so names after the seventh are not shown.
    for (int i = 0; i < autores.size() && i < 7; ++i) lblAutor[i + 1]->setText(autores[i]);
    lblTitCoop->setText(mdlCreditos::TituloCooperativas(gCultivo));
    lblCoop->setText(mdlCreditos::Cooperativas(gCultivo));
    // Only the crop "Algodon" has an emblem; for the others the null pixmap empties the label.
    const QPixmap socios = gCultivo == QStringLiteral("Algodon") ? mdlRecursos::Imagen(QStringLiteral("Emblema"), QSize(80, 80)) : QPixmap();
    ImgCoop->setPixmap(socios);
    lblHlpCult->setText(mdlCreditos::ColaboradoresAyuda(gCultivo));
    lblAgradec->setText(mdlCreditos::Agradecimientos(gCultivo));
}

bool frmAcercaDe::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == imgLogo && evento->type() == QEvent::MouseButtonPress) {
        const auto* e = static_cast<QMouseEvent*>(evento);
        // The comparison is exact: Shift and Ctrl together and no other modifier. The press is not
        // consumed and goes on to the base class.
        if (e->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
            ui::MsgBox(mdlCreditos::Desarrollador(), ui::vbInformation, QStringLiteral("Software desarrollado por..."));
    }
    return QDialog::eventFilter(objeto, evento);
}

void frmAcercaDe::cmdAceptar_Click()
{
    // Lets events already waiting be handled before the modal dialog ends.
    QCoreApplication::processEvents();
    accept();
}
