#include "startup/frmAcercaDe2.h"

#include <QLabel>
#include <QPushButton>

#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"
#include "startup/mdlRecursos.h"

namespace {
using ui::Px;
}

frmAcercaDe2::frmAcercaDe2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAcercaDe2"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Colaboración en la ayuda del cultivo"));
    setFixedSize(Px(10710), Px(5970));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::HighlightedText));
    setPalette(p);

    lblTitulo = new QLabel(QStringLiteral("Equipo técnico de los arroceros de las Marismas"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setGeometry(Px(240), Px(120), Px(10200), Px(360));
    QFont f = lblTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lblTitulo->setFont(f);

    imgColaboradores = new QLabel(this);
    imgColaboradores->setObjectName(QStringLiteral("imgColaboradores"));
    imgColaboradores->setFrameShape(QFrame::Box);
    imgColaboradores->setGeometry(Px(240), Px(600), Px(10200), Px(3700));
    imgColaboradores->setAlignment(Qt::AlignCenter);
    imgColaboradores->setPixmap(mdlRecursos::Imagen(QStringLiteral("PArroz"), QSize(Px(3700) * 4 / 3, Px(3700) - 4)));

    const QString notas[3] = {
        QStringLiteral("( *1 ) Federación de Arroceros de las Marismas"),
        QStringLiteral("( *2 ) Comunidad de Regantes del Canal Sur"),
        QStringLiteral("( *3 ) Laboratorio de Diagnóstico de Plagas y Enfermedades"),
    };
    QLabel** destinos[3] = {&lblNota1, &lblNota2, &lblNota3};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(notas[i], this);
        l->setObjectName(QStringLiteral("lblNota%1").arg(i + 1));
        l->setGeometry(Px(240), Px(4400 + i * 300), Px(8000), Px(280));
        *destinos[i] = l;
    }
    cmdCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->setGeometry(Px(9000), Px(5300), Px(1400), Px(400));
    cmdCerrar->setDefault(true);
    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::accept);
}

void frmAcercaDe2::Mostrar()
{
    ui::Ejecuta(*this);
}
