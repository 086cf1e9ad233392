// Export of station-years as station-year climate files.
#include "climate/frmClimaEI2.h"
#include "core/ArchivoEntero.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "climate/mdlClima.h"
#include "core/BDatos.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/frmSelDir.h"
#include "core/ui/Prompts.h"
#include "core/ui/ValoresLargos.h"
#include "lists/mdlLeeCombos.h"
#include "core/ui/TeclasVentana.h"

// Lets the user check station-years and writes each checked one to its own file. Mostrar loads the
// column catalogue and the provinces, then selects the first province, whose change signal makes
// LlenaEstaciones fill the tree from the database. The tree is the only record of what can be
// exported: its texts, the hidden province code included, supply the code, name and year for each
// file. The caller must set BD before calling Mostrar, because the fill and the export both
// dereference it.
frmClimaEI2::frmClimaEI2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmClimaEI2"));
    setModal(true);
    setWindowTitle(QStringLiteral(" Exportación de datos estaciones climáticas"));

    fraProvincia = new QGroupBox(this);
    lblProvincia = new QLabel(QStringLiteral("Provincia:"), fraProvincia);
    cboProvincia = new QComboBox(fraProvincia);
    cboProvincia->setObjectName(QStringLiteral("cboProvincia"));
    auto* hp = new QHBoxLayout(fraProvincia);
    hp->addWidget(lblProvincia);
    hp->addWidget(cboProvincia, 1);

    fraEstaciones = new QGroupBox(QStringLiteral("Estaciones/año"), this);
    lvwEstaciones = new QTreeWidget(fraEstaciones);
    lvwEstaciones->setObjectName(QStringLiteral("lvwEstaciones"));
    lvwEstaciones->setRootIsDecorated(false);
    lvwEstaciones->setHeaderLabels({QStringLiteral("Provincia"), QStringLiteral("Estación"), QStringLiteral("Año"),
                                    QStringLiteral("Código estación"), QStringLiteral("Código provincia")});
    lvwEstaciones->setMinimumSize(520, 240);
    ui::ColumnasConCabecera(lvwEstaciones);
    auto* he = new QVBoxLayout(fraEstaciones);
    he->addWidget(lvwEstaciones);

    cmdMarcar = new QPushButton(QStringLiteral("Marcar todas"), this);
    cmdDesmarcar = new QPushButton(QStringLiteral("Desmarcar todas"), this);
    cmdExportar = new QPushButton(QStringLiteral("Exportar"), this);
    cmdExportar->setObjectName(QStringLiteral("cmdExportar"));
    cmdSalir = new QPushButton(QStringLiteral("Salir"), this);

    auto* v = new QVBoxLayout(this);
    v->addWidget(fraProvincia);
    v->addWidget(fraEstaciones, 1);
    auto* b = new QHBoxLayout;
    b->addWidget(cmdMarcar);
    b->addWidget(cmdDesmarcar);
    b->addStretch();
    b->addWidget(cmdExportar);
    b->addWidget(cmdSalir);
    v->addLayout(b);

    // Tied to the index change rather than to a user's click, so that Mostrar can fill the list
    // just by setting the index.
    connect(cboProvincia, qOverload<int>(&QComboBox::currentIndexChanged), this, &frmClimaEI2::cboProvincia_Click);
    connect(cmdMarcar, &QPushButton::clicked, this, &frmClimaEI2::cmdMarcar_Click);
    connect(cmdDesmarcar, &QPushButton::clicked, this, &frmClimaEI2::cmdDesmarcar_Click);
    connect(cmdExportar, &QPushButton::clicked, this, &frmClimaEI2::cmdExportar_Click);
    connect(cmdSalir, &QPushButton::clicked, this, &frmClimaEI2::cmdSalir_Click);
    ui::TeclasDeVentana(this, cmdExportar, cmdSalir);
}

void frmClimaEI2::Mostrar()
{
    // A failed load in an earlier call may have left this set, and the window would then refuse to
    // open.
    cerrar_ = false;
    // The count is kept for the export, which passes it to both the header and the data writer;
    // with 0 there are no columns to write.
    numTipos_ = mdlClima::LeeTiposClima();
    if (numTipos_ == 0) {
        ui::MsgBox(QStringLiteral("Error al leer tipo de datos climáticos"), ui::vbCritical);
        return;
    }
    {
        // The inner block ends the life of this object before the index is set below.
        RellenoLista relleno{ControlLista(cboProvincia)};
        mdlLeeCombos::LeeProvinciasEstaciones(*BD, ControlLista(cboProvincia));
        cboProvincia->addItem(QStringLiteral(" TODAS"), 0);
        cboProvincia->model()->sort(0);   // the leading blank puts " TODAS" first
    }
    // The signal is emitted only when the index really changes. If filling the combo had already
    // left it at 0, setting 0 again would load nothing, so it goes through -1, which the slot
    // ignores.
    cboProvincia->setCurrentIndex(-1);
    cboProvincia->setCurrentIndex(0);   // fills the list
    if (cerrar_) return;
    ui::Ejecuta(*this);
}

void frmClimaEI2::cboProvincia_Click(int indice)
{
    if (indice < 0) return;
    // The item data is a number but the stations store the code as two-character text: 8 becomes
    // "08", and the 0 of " TODAS" becomes "00", which means no filter.
    const QString codigo = mdlStdModulo::RellenaCeros(cboProvincia->itemData(indice).toInt(), 2);
    if (!LlenaEstaciones(codigo)) {
        ui::MsgBox(QStringLiteral("Error al leer Estaciones"), ui::vbCritical);
        // Before the window is shown there is nothing to reject, so the flag tells Mostrar not to
        // open it; once visible, it is closed here.
        cerrar_ = true;
        if (isVisible()) reject();
    }
}

bool frmClimaEI2::LlenaEstaciones(const QString& codProvincia)
{
    // The inner join leaves out stations without days in DATOS, and the grouping reduces the daily
    // rows to one per station-year: 365 days of 2003 give a single line.
    QString sql = QStringLiteral(
        "SELECT Estaciones.CodProvincia, Estaciones.CodEstac, Estaciones.DesEstac, DATOS.Anio "
        " FROM Estaciones INNER JOIN DATOS ON Estaciones.CodEstac = DATOS.CodEstac ");
    // A text comparison: "08" sorts after "00" and adds the filter, while "00" itself adds none.
    if (codProvincia > QLatin1String("00"))
        sql += QStringLiteral(" WHERE Estaciones.CodProvincia = ") + mdlSQL::Texto(codProvincia) + QLatin1Char(' ');
    sql += QStringLiteral(" GROUP BY Estaciones.CodProvincia, Estaciones.CodEstac, Estaciones.DesEstac, DATOS.Anio ");
    Recordset rs = BD->AbreStatic(sql);
    // Tested before the tree is cleared, so a query without rows leaves the previous lines in
    // place.
    if (rs.Eof()) return false;
    lvwEstaciones->clear();
    // The province code is hidden from the user but must stay in the row, since the export reads
    // it back for the file header.
    lvwEstaciones->setColumnHidden(4, true);
    while (!rs.Eof()) {
        const QString prov = mdlValores::Nz(rs[0].Value());
        const QString codEst = mdlValores::Nz(rs[1].Value());
        const QString anio = QString::number(mdlValores::CLng(rs[3].Value()));
        auto* item = new QTreeWidgetItem(lvwEstaciones);
        // The row stores only the province code; its name comes from the common database, with one
        // lookup per line.
        item->setText(0, mdlFunciones::LeeDato(mdlVariables::gBDComun(), QStringLiteral("B_PROVINCIAS"),
                                               QStringLiteral("CODPROVINCIA"), prov, QString(), QString(), 0,
                                               QStringLiteral("DESCPROVINCIA")));
        item->setText(1, mdlValores::Nz(rs[2].Value()));
        item->setText(2, anio);
        item->setText(3, codEst);
        item->setText(4, prov);
        item->setData(0, Qt::UserRole, QStringLiteral("k") + anio + codEst);
        // Qt draws a check box only on an item that has a check state, so without this line the
        // user could not mark the row.
        item->setCheckState(0, Qt::Unchecked);
        rs.MoveNext();
    }
    rs.Close();
    return true;
}

void frmClimaEI2::cmdMarcar_Click()
{
    for (int i = 0; i < lvwEstaciones->topLevelItemCount(); ++i)
        lvwEstaciones->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

void frmClimaEI2::cmdDesmarcar_Click()
{
    for (int i = 0; i < lvwEstaciones->topLevelItemCount(); ++i)
        lvwEstaciones->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

void frmClimaEI2::cmdExportar_Click()
{
    // Gathered before the folder is asked for, so that an empty selection ends here without
    // opening the folder dialog.
    QList<QTreeWidgetItem*> marcados;
    for (int i = 0; i < lvwEstaciones->topLevelItemCount(); ++i)
        if (lvwEstaciones->topLevelItem(i)->checkState(0) == Qt::Checked) marcados << lvwEstaciones->topLevelItem(i);
    if (marcados.isEmpty()) {
        ui::MsgBox(QStringLiteral("No hay Ficheros seleccionados"), ui::vbExclamation);
        return;
    }
    frmSelDir dlg(this);
    const QString carpeta =
        dlg.Mostrar(QStringLiteral("Carpeta para situar los ficheros de clima exportados"),
                    GetSetting(QStringLiteral("Ulvera"), mdlVariables::gCultivo, QStringLiteral("DirImpUCL"), QString()));
    if (carpeta.isEmpty()) return;

    bool fallido = false;
    for (QTreeWidgetItem* item : marcados) {
        const QString codEst = item->text(3);
        const int anio = item->text(2).toInt();
        // The slash is added only when the folder lacks one: folder "/datos", code "ST01" and year
        // 2003 give "/datos/ST012003.UCL".
        const QString ruta = (carpeta.endsWith(QLatin1Char('/')) ? carpeta : carpeta + QLatin1Char('/')) + codEst +
                             QString::number(anio) + QStringLiteral(".UCL");
        // the header and the days go to a file beside it, which replaces the earlier one only when whole
        ArchivoEntero archivo(ruta);
        const QString temporal = archivo.Temporal();
        int error = 0;
        // The steps run in order and each needs the one before: a temporary name, the header
        // (which must return 1), then the days. A failing writer leaves its error number in
        // 'error' for the discard below.
        bool escrito = !temporal.isEmpty() &&
                       mdlClima::EscribeCabeceraClima(temporal, numTipos_, codEst, item->text(1), item->text(4),
                                                      item->text(0), anio, &error) == 1;
        // Only a negative result is a failure; 0 is accepted.
        if (escrito) escrito = mdlClima::EscribeDatosClima(*BD, temporal, numTipos_, codEst, anio, &error) >= 0;
        // The final name is taken only after both writers succeed. Otherwise the temporary file is
        // discarded with the cause, unless no temporary name was obtained, when there is nothing
        // to discard.
        if (escrito) escrito = archivo.Confirma();
        else if (!temporal.isEmpty()) archivo.Descarta(archivo.CausaDeErrno(error));
        // A failure does not stop the loop: it is reported, the remaining station-years are still
        // written, and the closing message is withheld.
        if (!escrito) {
            fallido = true;
            // the cause names the file chosen; the earlier one under that name stays
            ui::MsgBox(archivo.Causa().isEmpty() ? QStringLiteral("No se ha podido escribir el fichero ") + ruta
                                                 : archivo.Causa(),
                       ui::vbExclamation);
        } else {
            item->setIcon(0, style()->standardIcon(QStyle::SP_DialogApplyButton));
        }
        // The loop holds the GUI thread, so without this line and the next the tick marks would
        // not show until the whole export had ended.
        lvwEstaciones->repaint();
        QCoreApplication::processEvents();
    }
    if (!fallido) ui::MsgBox(QStringLiteral("Exportación Terminada"), ui::vbInformation);
}

void frmClimaEI2::cmdSalir_Click() { reject(); }
