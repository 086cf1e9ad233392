/*
 * Runs a modal dialog that asks for one date and hands back its day of the year plus the date as
 * text. Mostrar stores the request, has Form_Load reset the previous answer and preset the picker,
 * then runs the dialog. The button slots leave their outcome in resultado_, diaSel_ and fechaSel_
 * before closing it, and Mostrar turns those fields into its return value. The same object can be
 * shown repeatedly because the answer is reset on each call.
 */
#include "frmIntroFecha.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "../mdlVariables.h"
#include "../mdl_Fechas.h"
#include "../ui/Prompts.h"
#include "core/ui/CajaFecha.h"
#include "core/ui/Controles.h"
#include "core/ui/TeclasVentana.h"

frmIntroFecha::frmIntroFecha(QWidget* parent) : QDialog(parent)
{
    ui::AbreCentrada(this);   // on the screen's middle each time it opens
    setObjectName(QStringLiteral("frmIntroFecha"));
    setWindowTitle(QStringLiteral("Selección Fecha"));
    // With CustomizeWindowHint only the hints listed here apply, so the title bar is asked for
    // without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    lblDescFecha = new QLabel(this);
    lblDescFecha->setObjectName(QStringLiteral("lblDescFecha"));
    lblFecha = new QLabel(QStringLiteral("Fecha"), this);
    lblFecha->setObjectName(QStringLiteral("lblFecha"));
    dtpFecha = new ui::CajaFecha(QDate(1999, 9, 9), this);
    dtpFecha->setObjectName(QStringLiteral("dtpFecha"));
    dtpFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpFecha->setCalendarPopup(true);
    cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdBorrar = new QPushButton(QStringLiteral("Borrar"), this);
    cmdBorrar->setObjectName(QStringLiteral("cmdBorrar"));
    // Nothing in this class shows or enables this button again, so the -1 answer needs the owner
    // to do both through the public pointer before Mostrar.
    cmdBorrar->setVisible(false);
    cmdBorrar->setEnabled(false);

    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(lblDescFecha, 0, 0, 1, 2);
    rejilla->addWidget(lblFecha, 1, 0);
    rejilla->addWidget(dtpFecha, 1, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    botones->addWidget(cmdBorrar);
    rejilla->addLayout(botones, 2, 0, 1, 2);
    // The dialog follows its layout's size hint, so it grows or shrinks with the prompt text set
    // in Form_Load and cannot be resized by hand.
    rejilla->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdAceptar, &QPushButton::clicked, this, &frmIntroFecha::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmIntroFecha::cmdCancelar_Click);
    ui::TeclasDeVentana(this, cmdAceptar, cmdCancelar);
    connect(cmdBorrar, &QPushButton::clicked, this, &frmIntroFecha::cmdBorrar_Click);
}

int frmIntroFecha::Mostrar(const QString& FechaAnioIni, const QString& DescFecha, int AnioCampania,
                           QString& FechaAnioSel, const QString& Modo)
{
    Q_UNUSED(Modo);
    fechaIni_ = FechaAnioIni;
    descFecha_ = DescFecha;
    anio_ = AnioCampania == 1111 ? QDate::currentDate().year() : AnioCampania;
    Form_Load();
    ui::Ejecuta(*this);
    if (resultado_ == 1) {
        // Written only on acceptance, so the caller's text survives the other two outcomes.
        FechaAnioSel = fechaSel_;
        return diaSel_;
    }
    return resultado_ == -1 ? -1 : 0;
}

void frmIntroFecha::Form_Load()
{
    resultado_ = 0;
    diaSel_ = 0;
    lblDescFecha->setText(QStringLiteral("Seleccione ") + descFecha_);
    dtpFecha->setDateRange(QDate(1601, 1, 1), QDate(3000, 12, 31));
    QString inicial = fechaIni_;
    if (inicial.isEmpty()) {
        // The campaign start must be day and month with a single slash: "01/01" and 2024 give
        // "01/01/2024", which splits into the three parts needed below.
        const QString inicio = mdlVariables::gFechaIniCamp.isEmpty() ? QStringLiteral("01/01") : mdlVariables::gFechaIniCamp;
        inicial = inicio + QStringLiteral("/") + QString::number(anio_);
    }
    // A text that is not a date leaves the picker where it was.
    const QStringList partes = inicial.trimmed().split(QLatin1Char('/'));
    if (partes.size() == 3) {
        bool okD = false, okM = false, okA = false;
        // QDate takes year, month, day, the reverse of the text. "31/02/2024" fails isValid, and
        // "05/03/24" means the year 24, below the 1601 minimum, so both leave the picker alone.
        const QDate d(partes[2].toInt(&okA), partes[1].toInt(&okM), partes[0].toInt(&okD));
        if (okD && okM && okA && d.isValid() && d >= dtpFecha->minimumDate() && d <= dtpFecha->maximumDate())
            dtpFecha->setDate(d);
    }
}

void frmIntroFecha::cmdAceptar_Click()
{
    const QDate d = dtpFecha->date();
    fechaSel_ = mdl_Fechas::FormatoDiaMes(d.day(), d.month()) + QStringLiteral("/") + QString::number(d.year());
    // Takes the first five characters as day and month, so FormatoDiaMes has to return exactly
    // that width; the year goes in separately.
    diaSel_ = mdl_Fechas::DiaJulDeFecha(fechaSel_.left(5), d.year());
    resultado_ = 1;
    accept();
}

void frmIntroFecha::cmdCancelar_Click()
{
    resultado_ = 0;
    diaSel_ = 0;
    // The base class is named explicitly because this class's reject() calls this slot, and an
    // unqualified call would recurse without end.
    QDialog::reject();
}

void frmIntroFecha::cmdBorrar_Click()
{
    resultado_ = -1;
    // Going through the overridden reject() would run the cancel slot and turn the -1 back into 0.
    QDialog::reject();
}

void frmIntroFecha::reject() { cmdCancelar_Click(); }
