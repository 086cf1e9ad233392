/*
 * Shows a fixed page of collaborators: a bold title, one picture and three numbered notes above a
 * close button. The constructor sets every text and the picture, so Mostrar has nothing to refill
 * and only applies the layout settings and runs the dialog modally. No result is handed back.
 */
#include "startup/frmAcercaDe2.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/Controles.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Prompts.h"
#include "startup/mdlRecursos.h"
#include "core/ui/TeclasVentana.h"

namespace {
using ui::Px;
}

frmAcercaDe2::frmAcercaDe2(QWidget* parent) : QDialog(parent)
{
    ui::AbreCentrada(this);   // on the screen's middle each time it opens
    setObjectName(QStringLiteral("frmAcercaDe2"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Colaboración en la ayuda del cultivo"));
    setAutoFillBackground(true);
    QPalette p = palette();
    // The same palette role that page 2 of frmAcercaDe uses as its background.
    p.setColor(QPalette::Window, p.color(QPalette::HighlightedText));
    setPalette(p);

    lblTitulo = ui::Nombrado<QLabel>(QStringLiteral("lblTitulo"), QStringLiteral("Equipo técnico de los arroceros de las Marismas"));
    QFont f = lblTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lblTitulo->setFont(f);

    imgColaboradores = ui::Nombrado<QLabel>(QStringLiteral("imgColaboradores"));
    imgColaboradores->setFrameShape(QFrame::Box);
    imgColaboradores->setFixedSize(Px(10200), Px(3700));
    imgColaboradores->setAlignment(Qt::AlignCenter);
    // Asks for a 4:3 picture four pixels lower than the label, which is wider and centres it. If
    // Px(3700) were 240, the size would be 320 x 236. Multiplying before dividing keeps the
    // rounding of the width to the last step.
    imgColaboradores->setPixmap(mdlRecursos::Imagen(QStringLiteral("PArroz"), QSize(Px(3700) * 4 / 3, Px(3700) - 4)));

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(lblTitulo);
    capa->addWidget(imgColaboradores);
    const QString notas[3] = {
        QStringLiteral("( *1 ) Federación de Arroceros de las Marismas"),
        QStringLiteral("( *2 ) Comunidad de Regantes del Canal Sur"),
        QStringLiteral("( *3 ) Laboratorio de Diagnóstico de Plagas y Enfermedades"),
    };
    // Addresses of the members, so that the loop can create each label and store it in its own
    // field; the order must match that of notas.
    QLabel** destinos[3] = {&lblNota1, &lblNota2, &lblNota3};
    for (int i = 0; i < 3; ++i) {
        *destinos[i] = ui::Nombrado<QLabel>(QStringLiteral("lblNota%1").arg(i + 1), notas[i]);
        capa->addWidget(*destinos[i]);
    }
    cmdCerrar = ui::Nombrado<QPushButton>(QStringLiteral("cmdCerrar"), QStringLiteral("Cerrar"));
    capa->addLayout(ui::FilaBotones({cmdCerrar}));
    capa->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::accept);
    // "Cerrar" is both the default and the cancel button
    ui::TeclasDeVentana(this, cmdCerrar, cmdCerrar);
}

void frmAcercaDe2::Mostrar()
{
    ui::AplicaDisposicion(this);
    ui::Ejecuta(*this);
}
