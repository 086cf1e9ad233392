#include "startup/frmAcercaDe.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"
#include "startup/mdlCreditos.h"
#include "startup/mdlRecursos.h"

namespace {
using ui::Px;
constexpr int kAnchoAcercaDe = 8130, kAltoAcercaDe = 5730;   // twips
}

frmAcercaDe::frmAcercaDe(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAcercaDe"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const QColor colores[4] = {QColor(), palette().color(QPalette::ToolTipBase),
                               palette().color(QPalette::HighlightedText), QColor(0xC8, 0xF0, 0xC8)};
    fraCredit.push_back(nullptr);
    imgFondo.push_back(nullptr);
    for (int i = 1; i <= 3; ++i) {
        auto* f = new QFrame(this);
        f->setObjectName(QStringLiteral("fraCredit_%1").arg(i));
        f->setAutoFillBackground(true);
        QPalette p = f->palette();
        p.setColor(QPalette::Window, colores[i]);
        f->setPalette(p);
        auto* fondo = new QLabel(f);
        fondo->setObjectName(QStringLiteral("imgFondo_%1").arg(i));
        fondo->setScaledContents(true);
        fraCredit.push_back(f);
        imgFondo.push_back(fondo);
    }

    // Page 1: authors.
    QFrame* p1 = fraCredit[1];
    auto* titulo1 = new QLabel(QStringLiteral("Autores:"), p1);
    titulo1->setGeometry(Px(2900), Px(240), Px(4800), Px(300));
    QFont negrita = titulo1->font();
    negrita.setBold(true);
    titulo1->setFont(negrita);
    lblAutor.push_back(nullptr);
    for (int i = 1; i <= 7; ++i) {
        auto* l = new QLabel(p1);
        l->setObjectName(QStringLiteral("lblAutor_%1").arg(i));
        l->setGeometry(Px(2900), Px(600 + (i - 1) * 330), Px(4900), Px(300));
        lblAutor.push_back(l);
    }
    lblTitCoop = new QLabel(p1);
    lblTitCoop->setObjectName(QStringLiteral("lblTitCoop"));
    lblTitCoop->setGeometry(Px(240), Px(3300), Px(4000), Px(300));
    lblTitCoop->setFont(negrita);
    lblCoop = new QLabel(p1);
    lblCoop->setObjectName(QStringLiteral("lblCoop"));
    lblCoop->setGeometry(Px(240), Px(3650), Px(4000), Px(1000));
    lblCoop->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ImgCoop = new QLabel(p1);
    ImgCoop->setObjectName(QStringLiteral("ImgCoop"));
    ImgCoop->setGeometry(Px(4500), Px(3500), Px(1200), Px(1200));

    // Page 2: collaborators in the crop's help.
    auto* titulo2 = new QLabel(QStringLiteral("Colaboraciones en la ayuda del cultivo:"), fraCredit[2]);
    titulo2->setGeometry(Px(2900), Px(240), Px(4800), Px(300));
    titulo2->setFont(negrita);
    lblHlpCult = new QLabel(fraCredit[2]);
    lblHlpCult->setObjectName(QStringLiteral("lblHlpCult"));
    lblHlpCult->setGeometry(Px(2900), Px(600), Px(4900), Px(3600));
    lblHlpCult->setWordWrap(true);
    lblHlpCult->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Page 3: acknowledgements.
    auto* titulo3 = new QLabel(QStringLiteral("Agradecimientos:"), fraCredit[3]);
    titulo3->setGeometry(Px(2900), Px(240), Px(4800), Px(300));
    titulo3->setFont(negrita);
    lblAgradec = new QLabel(fraCredit[3]);
    lblAgradec->setObjectName(QStringLiteral("lblAgradec"));
    lblAgradec->setGeometry(Px(2900), Px(600), Px(4900), Px(2400));
    lblAgradec->setWordWrap(true);
    lblAgradec->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblYatodos = new QLabel(fraCredit[3]);
    lblYatodos->setObjectName(QStringLiteral("lblYatodos"));
    lblYatodos->setGeometry(Px(2900), Px(3100), Px(4900), Px(600));
    lblYatodos->setWordWrap(true);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setFrameShape(QFrame::Box);
    imgLogo->setGeometry(Px(240), Px(600), 162, 122);
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->installEventFilter(this);

    cmdAceptar = new QPushButton(QStringLiteral("Cerrar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setGeometry(Px(kAnchoAcercaDe - 1600), Px(kAltoAcercaDe - 700), Px(1300), Px(400));
    cmdAceptar->setDefault(true);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmAcercaDe::cmdAceptar_Click);
}

void frmAcercaDe::Mostrar(int Modo)
{
    modo_ = Modo;
    Form_Load();
    ui::Ejecuta(*this);
}

void frmAcercaDe::Form_Load()
{
    using mdlVariables::gCultivo;
    const int pagina = modo_ >= 1 && modo_ <= 3 ? modo_ : 3;
    // Background of the page: only some crops have one.
    const QPixmap fondo = mdlRecursos::Imagen(QStringLiteral("F") + gCultivo + QStringLiteral("2"));
    if (!fondo.isNull()) imgFondo[pagina]->setPixmap(fondo);

    for (int i = 1; i <= 3; ++i) {
        fraCredit[i]->setGeometry(0, 0, Px(kAnchoAcercaDe), Px(kAltoAcercaDe));
        imgFondo[i]->setGeometry(0, 0, Px(kAnchoAcercaDe), Px(kAltoAcercaDe));
        imgFondo[i]->lower();
    }
    setFixedSize(Px(kAnchoAcercaDe), Px(kAltoAcercaDe));

    const QPixmap logo = mdlRecursos::Imagen(QStringLiteral("P") + gCultivo, QSize(160, 120));
    if (!logo.isNull()) imgLogo->setPixmap(logo);

    if (modo_ == 1) setWindowTitle(QStringLiteral(" Sobre los autores..."));
    else if (modo_ == 2) setWindowTitle(QStringLiteral("Colaboraciones en la ayuda del cultivo: "));
    else setWindowTitle(QStringLiteral(" Agradecimientos..."));

    LlenaCreditos();
    for (int i = 1; i <= 3; ++i) fraCredit[i]->setVisible(i == pagina);
    fraCredit[pagina]->raise();
    imgLogo->raise();
    cmdAceptar->raise();
}

void frmAcercaDe::LlenaCreditos()
{
    using mdlVariables::gCultivo;
    for (int i = 2; i <= 7; ++i) lblAutor[i]->clear();
    lblCoop->clear();
    lblYatodos->setText(QStringLiteral(" y a todos aquellos que han contribuido en la elaboración de este proyecto."));

    const QStringList autores = mdlCreditos::Autores(gCultivo);
    if (autores.isEmpty()) lblAutor[1]->setText(mdlCreditos::Desarrollador());
    for (int i = 0; i < autores.size() && i < 7; ++i) lblAutor[i + 1]->setText(autores[i]);
    lblTitCoop->setText(mdlCreditos::TituloCooperativas(gCultivo));
    lblCoop->setText(mdlCreditos::Cooperativas(gCultivo));
    const QPixmap socios = gCultivo == QStringLiteral("Algodon") ? mdlRecursos::Imagen(QStringLiteral("Emblema"), QSize(80, 80)) : QPixmap();
    ImgCoop->setPixmap(socios);
    lblHlpCult->setText(mdlCreditos::ColaboradoresAyuda(gCultivo));
    lblAgradec->setText(mdlCreditos::Agradecimientos(gCultivo));
}

bool frmAcercaDe::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == imgLogo && evento->type() == QEvent::MouseButtonPress) {
        const auto* e = static_cast<QMouseEvent*>(evento);
        if (e->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
            ui::MsgBox(mdlCreditos::Desarrollador(), ui::vbInformation, QStringLiteral("Software desarrollado por..."));
    }
    return QDialog::eventFilter(objeto, evento);
}

void frmAcercaDe::cmdAceptar_Click()
{
    QCoreApplication::processEvents();
    accept();
}
