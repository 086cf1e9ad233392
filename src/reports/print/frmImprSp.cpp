/*
 * Lists the withdrawn releases of one campaign for the entity chosen in a combo box, and prints
 * them. Mostrar stores the mode, entity and year, and PreparaInforme adds the columns, fills the
 * combo box and picks the entity. That choice raises the combo box signal, which leads to
 * cmbCrterio_Click and the query, so the first load and a later change by the user take the same
 * path. BD has to be set before Mostrar, because filling the combo box already reads from it.
 */
#include "reports/print/frmImprSp.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/SinError.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/LecturaEntera.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"
#include "core/ui/ValoresLargos.h"
#include "reports/print/mdlListaImpresa.h"

using namespace mdlVariables;

namespace {
// The one mode PreparaInforme knows; with another the list keeps its two basic columns and the
// combo box stays empty.
const QString kBajaLuchaBio = QStringLiteral("BajaLuchaBio");

void AnadeColumnaImprSp(QTreeWidget* l, const QString& titulo, const QString& clave, int ancho)
{
    const int col = l->columnCount();
    l->setColumnCount(col + 1);
    l->headerItem()->setText(col, titulo);
    l->headerItem()->setData(col, Qt::UserRole, clave);
    l->setColumnWidth(col, ui::Px(ancho));
}
}  // namespace

frmImprSp::frmImprSp(QWidget* parent) : QDialog(parent)
{
    using ui::Nombrado;
    setObjectName("frmImprSp");
    setWindowTitle(QStringLiteral("Informes"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);

    lblTitulo = Nombrado<QLabel>("lblTitulo");
    QFont negrita = lblTitulo->font();
    negrita.setBold(true);
    lblTitulo->setFont(negrita);
    lblCriterio = Nombrado<QLabel>("lblCriterio");
    cmbCrterio = Nombrado<QComboBox>("cmbCrterio");
    cmbCrterio->setMinimumWidth(ui::Px(6000));
    cmbCrterio->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lvwParc = Nombrado<QTreeWidget>("lvwParc");
    lvwParc->setRootIsDecorated(false);
    lvwParc->setSortingEnabled(false);
    // the list starts as if sorted ascending by its first column
    lvwParc->header()->setSortIndicator(0, Qt::AscendingOrder);
    // QTreeWidget starts with one column; from zero, the two columns added here get indexes 0 and
    // 1, and those of PreparaInforme 2 to 6.
    lvwParc->setColumnCount(0);
    lvwParc->setMinimumSize(ui::Px(15150), ui::Px(4000));
    AnadeColumnaImprSp(lvwParc, QStringLiteral("Código"), QString(), 2100);
    AnadeColumnaImprSp(lvwParc, QStringLiteral("Identificación"), QString(), 2400);
    ui::ColumnasConCabecera(lvwParc);
    lblNoParcelas = Nombrado<QLabel>("lblNoParcelas");
    {
        QPalette p = lblNoParcelas->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        lblNoParcelas->setPalette(p);
        lblNoParcelas->setFont(negrita);
    }
    cmdImprimir = Nombrado<QPushButton>("cmdImprimir", QStringLiteral("Imprimir"));
    cmdCancelar = Nombrado<QPushButton>("cmdCancelar", QStringLiteral("Salir"));

    auto* criterio = new QHBoxLayout;
    criterio->addWidget(lblCriterio);
    criterio->addWidget(cmbCrterio);
    criterio->addStretch();
    auto* botones = new QHBoxLayout;
    botones->addWidget(lblNoParcelas);
    botones->addStretch();
    botones->addWidget(cmdImprimir);
    botones->addWidget(cmdCancelar);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(lblTitulo);
    capa->addLayout(criterio);
    capa->addWidget(lvwParc, 1);
    capa->addLayout(botones);

    connect(cmbCrterio, &QComboBox::currentIndexChanged, this, [this] { cmbCrterio_Click(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
    mdlFunciones::ConectaOrden(lvwParc, [this](int c) { lvwParc_ColumnClick(c); });
    // no default button: Enter in a box prints nothing; Esc is "Salir"
    ui::TeclasDeVentana(this, nullptr, cmdCancelar);
}

// The three values are stored first because Form_Load uses them for the title, the queries and the
// initial choice.
void frmImprSp::Mostrar(const QString& Modo, const QString& entidad, int AnioC)
{
    modo_ = Modo;
    entidad_ = entidad;
    anio_ = AnioC;
    Form_Load();
    ui::Ejecuta(*this);
}

void frmImprSp::Form_Load()
{
    columnaOrden_ = 0;
    PreparaInforme();
}

// The five columns must stay in this order: LlenaBajasLuchaBio writes its cells by number, from 2
// for Ciclo to 6 for Motivos baja. They are appended without clearing, so a second run on the same
// window would add them again.
void frmImprSp::PreparaInforme()
{
    lblTitulo->setText("  Campaña: " + mdlCampania::NombreCampania(QString::number(anio_)) +
                       "   Baja en Lucha biológica para las parcelas de la entidad: ");
    if (modo_ != kBajaLuchaBio) return;
    AnadeColumnaImprSp(lvwParc, QStringLiteral("Ciclo"), QStringLiteral("Ciclo"), 600);
    AnadeColumnaImprSp(lvwParc, QStringLiteral("Municipio"), QStringLiteral("Municipio"), 2280);
    AnadeColumnaImprSp(lvwParc, QStringLiteral("Fecha baja"), QStringLiteral("Fecha"), 1500);
    AnadeColumnaImprSp(lvwParc, QStringLiteral("Baja"), QStringLiteral("Baja"), 3000);
    AnadeColumnaImprSp(lvwParc, QStringLiteral("Motivos baja"), QStringLiteral("Motivos"), 3000);
    LlenaCriterio(QStringLiteral("DATO11"));
    lblCriterio->setText(QStringLiteral("Nombre Entidad"));
    // choosing the entity fills the list
    mdlStdModulo::BuscaEnLista(true, cmbCrterio, entidad_, 0);
}

// The field name goes into the SQL as it is, so it must be a column of D_PARCELAS, not text typed
// by a user. Null values are skipped and give no entry.
void frmImprSp::LlenaCriterio(const QString& dato)
{
    // Signals stay blocked until the method returns; otherwise clearing and adding entries would
    // run cmbCrterio_Click and query for an entity nobody chose.
    const QSignalBlocker b(cmbCrterio);
    cmbCrterio->clear();
    // the entries read before a failure stay
    SinErrorBD([&] {
        Recordset rs = BD->AbreStatic("SELECT DISTINCT " + dato + " FROM D_PARCELAS WHERE ANIO = " +
                                      QString::number(anio_) + " ");
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant v = rs.Valor(dato);
            if (!v.isNull()) cmbCrterio->addItem(mdlValores::CStr(v));
        }
    });
    // Adding to an empty combo box makes its first entry current. Going back to -1, with signals
    // still blocked, makes the later choice a real change of index: without it an entity at index
    // 0 would already be current, no signal would come and the list would stay empty.
    cmbCrterio->setCurrentIndex(-1);
}

void frmImprSp::cmbCrterio_Click()
{
    // With no entry selected there is no entity to query for, and the list is left as it was.
    if (cmbCrterio->currentIndex() < 0) return;
    entidad_ = cmbCrterio->currentText();
    // a list read over a damaged file is neither shown nor printed: it would lack rows
    if (!ui::LeeEntero([&] { LlenaBajasLuchaBio(); })) {
        lvwParc->clear();
        lblNoParcelas->clear();
        return;
    }
    lblNoParcelas->setText("Parcelas encontradas: " + QString::number(lvwParc->topLevelItemCount()));
}

// Takes releases (TipoMuestreo 'SUELTA') whose DATO10, shown as the withdrawal date, is filled in.
// The old rows go before the query is opened, so a failed one leaves an empty list and not the
// rows of the previous entity.
void frmImprSp::LlenaBajasLuchaBio()
{
    lvwParc->clear();
    // identical result rows are one; the parcel's sheet of the campaign (not of another one,
    // with another identification or entity) names the entity and the parcel
    const QString sql =
        "SELECT D_PARCELAS.CODIGOPT, D_PARCELAS.DATO1, D_OPC.DATO10, D_OPC.DATO11, D_OPC.DATO12 "
        " FROM D_PARCELAS INNER JOIN D_OPC ON D_PARCELAS.CODIGOPT = D_OPC.CODIGOPT "
        " WHERE D_OPC.TipoMuestreo = 'SUELTA' AND D_OPC.Campaña = " +
        QString::number(anio_) + " AND D_PARCELAS.ANIO = " + QString::number(anio_) +
        " AND D_OPC.DATO10 IS NOT NULL AND D_PARCELAS.DATO11 = " + mdlSQL::Texto(entidad_) +
        " GROUP BY D_PARCELAS.CODIGOPT, D_PARCELAS.DATO1, D_OPC.DATO10, D_OPC.DATO11, D_OPC.DATO12 ";
    Recordset rs;
    try {
        rs = BD->AbreStatic(sql);
    } catch (const ErrorBD&) {
        return;
    }
    // Gives empty text for a null field. Each read has its own error guard, apart from the one
    // around the loop, so a field that fails need not cost the rest of its row.
    auto texto = [&rs](const char* campo) {
        QString t;
        SinErrorBD([&] {
            const QVariant v = rs.Valor(QString::fromLatin1(campo));
            if (!v.isNull()) t = mdlValores::CStr(v);
        });
        return t;
    };
    int n = 0;
    SinErrorBD([&] {
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString pt = texto("CODIGOPT");
            auto* it = new QTreeWidgetItem(lvwParc);
            it->setData(0, Qt::UserRole, "k" + QString::number(++n));
            it->setText(0, pt);
            it->setText(1, texto("DATO1"));
            // The cycle is the 23rd character of the parcel code, index 22; a shorter code leaves
            // the cell empty.
            it->setText(2, pt.size() >= 23 ? pt.mid(22, 1) : QString());
            // The municipality name comes from the common database, not from BD. Its key is cut
            // from the parcel code: characters 0-1 are the province and 3-5 the municipality, with
            // index 2 skipped, so a code starting 30-016 looks up 30 and 016.
            it->setText(3, mdlFunciones::LeeDato(gBDComun(), "B_TERMINOS", "CODPROVINCIA", pt.mid(0, 2),
                                                 "CODTERMINO", pt.mid(3, 3), 0, "DESCTERMINO"));
            it->setText(4, texto("DATO10"));
            it->setText(5, texto("DATO11"));
            it->setText(6, texto("DATO12"));
        }
    });
    mdlFunciones::RestableceOrden(lvwParc);   // in the order the user sorted the list by
}

void frmImprSp::cmdImprimir_Click()
{
    if (lvwParc->topLevelItemCount() == 0) return;
    // The title label ends in "de la entidad: " and on screen the combo box completes it; on paper
    // the chosen entity has to be added here.
    mdlListaImpresa::Imprime(lvwParc, lblTitulo->text() + cmbCrterio->currentText(), QString(), QString());
}

void frmImprSp::lvwParc_ColumnClick(int columna)
{
    SinError([&] { mdlFunciones::OrdenaColumna(lvwParc, columna, columnaOrden_); });
}
