// Parcel selection of the exchange window: the criteria, the found list and the selected list.
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "exchange/window/frmExpImp.h"
#include "lists/mdlLeeCombos.h"
#include "parcels/mdlParcelas.h"

using namespace mdlVariables;

namespace {

// Resolves a province code through the common database: the row of B_PROVINCIAS whose CODPROVINCIA
// equals the code gives the description. It runs again for each found parcel, so a long list costs
// as many lookups.
QString NombreProvincia(const QString& cod)
{
    return mdlFunciones::LeeDato(gBDComun(), QStringLiteral("B_PROVINCIAS"), QStringLiteral("CODPROVINCIA"), cod,
                                 QString(), QString(), 0, QStringLiteral("DESCPROVINCIA"));
}

// The municipality is searched by its own code and its province together, so both must be passed;
// the same CODTERMINO under another province is a different row.
QString NombreTermino(const QString& prov, const QString& term)
{
    return mdlFunciones::LeeDato(gBDComun(), QStringLiteral("B_TERMINOS"), QStringLiteral("CODTERMINO"), term,
                                 QStringLiteral("CODPROVINCIA"), prov, 0, QStringLiteral("DESCTERMINO"));
}

// A null field becomes an empty string, so the keys and labels built from it can be joined without
// further checks.
QString TextoSinNulo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

// Sets the two years the window works with: AnioCampania selects the records, while AnioFechas is
// a calendar year. They differ only when Anio is 1111, the value of the "MEDIO" campaign: queries
// then still look for ANIO = 1111, but dates use the current year.
void frmExpImp::IniciaCampania()
{
    if (Anio == 1111) {
        AnioFechas = QDate::currentDate().year();
        NomCampania = QStringLiteral("MEDIO");
    } else {
        AnioFechas = Anio;
        NomCampania = mdlCampania::NombreCampania(QString::number(Anio));
    }
    AnioCampania = Anio;
    // Outside export both date boxes, 1 and 2, get limits wide enough not to restrict the user;
    // for export their limits are left as they were.
    if (Modo != QLatin1String("Exportar")) {
        for (int i = 1; i <= 2; ++i) {
            DTP1[size_t(i)]->setMinimumDate(QDate(1601, 1, 1));
            DTP1[size_t(i)]->setMaximumDate(QDate(3000, 12, 31));
        }
    }
}

// Preselects a province and then a municipality. The order matters because the municipality box is
// filled by the province's handler; when the province is not found, the method stops and the
// municipality box keeps its state.
void frmExpImp::SeleccionaProvTermIni(const QString& provincia, const QString& termino)
{
    // choosing an entry runs its handler, which fills the next box and the found list
    if (mdlStdModulo::BuscaEnLista(true, cmbProvincias, provincia, 0) < 0) return;
    mdlStdModulo::BuscaEnLista(true, cmbTerminos, termino, 0);
}

// Switches the criterion and refills the found list for it. Criteria 1 and 2 reuse the handlers of
// their own boxes; any other index lists the whole campaign, with no column or value.
void frmExpImp::optCriterio_Click(int indice)
{
    // The old frame must be hidden before CriterioActual changes, since that is the only record of
    // which frame is showing. The new value must in turn be set before the handlers below run:
    // cmbTerminos_Click leaves the list alone unless it reads 1.
    fraCriterio[size_t(CriterioActual)]->hide();
    CriterioActual = indice;
    fraCriterio[size_t(indice)]->show();
    optCriterio[size_t(indice)]->setChecked(true);
    if (indice == 1) {
        cmbTerminos_Click();
    } else if (indice == 2) {
        cmbDatParc_Click();
    } else {
        LlenaListaParcelas(QString(), QString(), AnioCampania);
        lblEncontradas->setText(QStringLiteral("Todas en campaña ") + NomCampania + QStringLiteral(" (") +
                                QString::number(lstParcelas->count()) + QStringLiteral(" parcelas)"));
    }
    QApplication::processEvents();
}

// Stores the chosen province as two-character text, so 4 becomes "04", and reloads the
// municipalities that belong to it. A database error empties the municipality box, and its handler
// is then not called.
void frmExpImp::cmbProvincias_Click()
{
    if (!BDie || cmbProvincias->currentIndex() < 0) return;
    slotProv_[1] = mdlStdModulo::RellenaCeros(cmbProvincias->currentData().toInt(), 2);
    try {
        mdlLeeCombos::LeeTerminosParcelas(*BDie, cmbTerminos, slotProv_[1], AnioCampania, QStringLiteral("SICONDATOS"),
                                          false, 0);
    } catch (const ErrorBD&) {
        cmbTerminos->clear();
    }
    if (cmbTerminos->count() > 0) {
        cmbTerminos->setCurrentIndex(0);
        cmbTerminos_Click();
    }
}

void frmExpImp::cmbTerminos_Click()
{
    if (!BDie || cmbTerminos->count() == 0 || cmbTerminos->currentIndex() < 0) return;
    // The municipality is remembered even while another criterion is showing, so only the list
    // refresh below depends on the criterion.
    slotTerm_[1] = mdlLeeCombos::CodTerminoDeDato(cmbTerminos->currentData().toInt());
    if (CriterioActual != 1) return;   // the found list belongs to the criterion shown
    try {
        mdlLeeCombos::LeeParcelas(*BDie, lstParcelas, slotProv_[1], slotTerm_[1], AnioCampania, 2, false, 0);
    } catch (const ErrorBD&) {
        // After a failed read the list is emptied, and the label below therefore reports 0
        // parcels.
        lstParcelas->clear();
    }
    if (lstParcelas->count() > 0) lstParcelas->setCurrentRow(0);
    lblEncontradas->setText(QStringLiteral("Parcelas en ") + cmbTerminos->currentText() + QStringLiteral(" (") +
                            QString::number(lstParcelas->count()) + QStringLiteral(" parcelas)"));
}

// Prepares the second box according to the chosen datum, then searches with its first entry. Three
// cases are told apart: network export by province, plain export of the network datum, and the
// ordinary list of values.
void frmExpImp::cmbDatParc_Click()
{
    cmbCriterio->clear();
    if (cmbDatParc->currentIndex() >= 0) {
        const int numDato = cmbDatParc->currentData().toInt();
        // The item's number gives the column name: 7 becomes "DATO7". LlenaListaParcelas puts this
        // name straight into its SQL.
        columnaDato_ = QStringLiteral("DATO") + QString::number(numDato);
        // Dropping the first four characters leaves the number of the network datum: "DATO12"
        // gives 12, which is compared with the chosen one.
        const bool datoVESO =
            !gDatoCodigoVESO.isEmpty() && numDato == int(mdlValores::Val(gDatoCodigoVESO.mid(4)));
        if (ModoVESO() && columnaDato_.compare(gDatoCodigoVESO, Qt::CaseInsensitive) == 0) {
            // network export: one entry per province whose parcels carry a network code
            lblCriterio3->setText(QStringLiteral("de Provincia:"));
            LeeProvinciasVESO();
        } else if (datoVESO && Modo == QLatin1String("Exportar")) {
            lblCriterio3->setText(QStringLiteral("Criterio búsqueda:"));
            // This text is also a marker: LlenaListaParcelas compares the box with it to ask for
            // any filled value instead of an exact one. Both places must change together.
            cmbCriterio->addItem(QStringLiteral("Parc. VESO"));
        } else if (BDie) {
            lblCriterio3->setText(QStringLiteral("Criterio búsqueda:"));
            try {
                mdlLeeCombos::LeeValoresDatoParcela(*BDie, cmbCriterio, columnaDato_, QStringLiteral("-1"), QString(),
                                                    AnioCampania);
            } catch (const ErrorBD&) {
                // A partly filled box is discarded on error, which leads to the "Ninguna parcela"
                // branch below.
                cmbCriterio->clear();
            }
        }
    }
    if (cmbCriterio->count() == 0) {
        // no parcel has a value of the datum: the count says so, not what another criterion found
        LlenaListaParcelas(QString(), QString(), -1);
        lblEncontradas->setText(QStringLiteral("Ninguna parcela con ") + cmbDatParc->currentText() +
                                QStringLiteral(" (0 parcelas)"));
        return;
    }
    cmbCriterio->setCurrentIndex(0);
    cmbCriterio_Click();
}

// Searches by the chosen entry. In network export the entry is a province name, and
// LlenaListaParcelas then ignores the text passed here and takes the province number from the
// item's data.
void frmExpImp::cmbCriterio_Click()
{
    if (cmbCriterio->count() == 0 || cmbCriterio->currentIndex() < 0) return;
    const QString valor = cmbCriterio->currentText();
    LlenaListaParcelas(columnaDato_, valor, AnioCampania);
    lblEncontradas->setText(QStringLiteral("Parcelas-Año de ") + valor + QStringLiteral(" (") +
                            QString::number(lstParcelas->count()) + QStringLiteral(" parcelas)"));
}

// Rebuilds the found list together with five parallel lists (province, municipality, name, parcel
// code and label). Position n in each of them describes the same parcel, so they are cleared and
// appended to together.
void frmExpImp::LlenaListaParcelas(const QString& columna, const QString& valor, int anio)
{
    lstParcelas->clear();
    codProvincia_.clear();
    codTermino_.clear();
    dato1_.clear();
    gCodParcelas2.clear();
    gNomParcelas2.clear();
    // A year of -1 means "just empty the lists": cmbDatParc_Click uses it when the datum has no
    // values. It has to come after the clearing above.
    if (anio == -1 || !BDie) return;
    QString sql = QStringLiteral("SELECT * FROM D_PARCELAS WHERE ANIO = ") + QString::number(anio) + QStringLiteral(" ");
    const QString lleno = QStringLiteral(" AND ") + columna + QStringLiteral(" <> Null ") + QStringLiteral(" AND ") +
                          columna + QStringLiteral(" <> '' ");
    if (ModoVESO()) {
        // the chosen province's parcels that carry a network code
        sql += QStringLiteral(" AND CODPROVINCIA = ") +
               mdlSQL::Texto(mdlStdModulo::RellenaCeros(cmbCriterio->currentData().toInt(), 2)) + QStringLiteral(" ") +
               lleno;
    } else if (CriterioActual == 0) {
    } else if (Modo == QLatin1String("Exportar") && cmbCriterio->currentText() == QLatin1String("Parc. VESO")) {
        sql += lleno;
    } else {
        // Ordinary search: the column must equal the chosen value. Criterion 0 outside network
        // export adds no condition, so every parcel of the year is listed.
        sql += QStringLiteral(" AND ") + columna + QStringLiteral(" = ") + mdlSQL::Texto(valor) + QStringLiteral(" ");
    }
    sql += QStringLiteral(" ORDER BY CODIGOPT ");
    try {
        Recordset rs = BDie->AbreStatic(sql);
        int i = 0;
        while (!rs.Eof()) {
            const QString nombre = TextoSinNulo(rs[QStringLiteral("DATO1")].Value());
            const QString prov = TextoSinNulo(rs[QStringLiteral("CODPROVINCIA")].Value());
            const QString term = TextoSinNulo(rs[QStringLiteral("CODTERMINO")].Value());
            const QString parc = TextoSinNulo(rs[QStringLiteral("CODPARCELA")].Value());
            dato1_ << nombre;
            codProvincia_ << prov;
            codTermino_ << term;
            gCodParcelas2 << parc;
            gNomParcelas2 << parc + QStringLiteral(" ") + nombre;
            auto* item = new QListWidgetItem(NombreProvincia(prov) + QStringLiteral(" ") + NombreTermino(prov, term) +
                                             QStringLiteral(" ") + gNomParcelas2.last());
            // Each item carries its position in the parallel lists, so the third record holds 2;
            // cmdAdd_Click reads it back to find the parcel's codes.
            item->setData(Qt::UserRole, i++);
            lstParcelas->addItem(item);
            rs.MoveNext();
        }
    } catch (const ErrorBD& e) {
        // A failure part-way is reported, but the rows already read stay listed, and the callers'
        // counts include them.
        ui::MsgBox(QStringLiteral("No se han podido leer las parcelas.\n") + e.descripcion, ui::vbExclamation);
    }
}

// Copies the parcel at the given position into the slot of the current criterion, along with the
// names used for display. Under criterion 1 all the found parcels share the province and
// municipality of the boxes; otherwise these come from the parallel lists. A position out of range
// gives empty strings, since value() does not fail.
void frmExpImp::TomaDatosParcela(int posicion)
{
    const size_t c = size_t(CriterioActual);
    if (CriterioActual == 1) {
        slotProv_[1] = mdlStdModulo::RellenaCeros(cmbProvincias->currentData().toInt(), 2);
        slotTerm_[1] = mdlLeeCombos::CodTerminoDeDato(cmbTerminos->currentData().toInt());
        nomProvTomada_ = cmbProvincias->currentText();
        nomTermTomado_ = cmbTerminos->currentText();
    } else {
        slotProv_[c] = codProvincia_.value(posicion);
        slotTerm_[c] = codTermino_.value(posicion);
        nomProvTomada_ = NombreProvincia(slotProv_[c]);
        nomTermTomado_ = NombreTermino(slotProv_[c], slotTerm_[c]);
        slotNombre_[c] = dato1_.value(posicion);
    }
    slotParc_[c] = gCodParcelas2.value(posicion);
    etiquetaTomada_ = gNomParcelas2.value(posicion);
}

// Adds the current parcel to the selection, unless nothing is current or the parcel is already
// there. TomaDatosParcela has to run first, as the slots read below are filled by it.
void frmExpImp::cmdAdd_Click()
{
    cmdDummy->setFocus();
    QListWidgetItem* item = lstParcelas->currentItem();
    if (!item) return;
    // Items without a stored position fall back on their row number.
    const int pos = item->data(Qt::UserRole).isValid() ? item->data(Qt::UserRole).toInt() : lstParcelas->row(item);
    TomaDatosParcela(pos);
    const size_t c = size_t(CriterioActual);
    Parametros p;
    p.CodProv = slotProv_[c];
    p.CodTerm = slotTerm_[c];
    p.CodParc = slotParc_[c];
    try {
        p.CodTCat = mdlParcelas::LeeDatoParcela(*BDie, p.CodProv, p.CodTerm, AnioCampania, p.CodParc,
                                                QStringLiteral("TERMCATAS"));
    } catch (const ErrorBD&) {
        // TERMCATAS is optional here: if it can't be read the parcel is still added, with the
        // field empty.
        p.CodTCat.clear();
    }
    // TomaDatosParcela does not fill slotNombre_ under criterion 1, so the label with code and
    // name is used instead.
    p.NomParc = CriterioActual == 1 ? etiquetaTomada_ : slotNombre_[c];
    // Province, municipality and parcel codes together identify a parcel, so one already added
    // under a different criterion is also refused.
    const QString clave = p.CodProv + p.CodTerm + p.CodParc;
    for (const Parametros& s : colSelecc) {
        if (s.CodProv + s.CodTerm + s.CodParc == clave) {
            ui::MsgBox(QStringLiteral("Parcela ya Seleccionada"), ui::vbOKOnly);
            return;
        }
    }
    // colSelecc and lstSelecc grow in step: row n of the list is entry n of the collection, which
    // is what cmdDel_Click relies on.
    colSelecc.append(p);
    // Under the other criteria the found item's text already begins with the province and
    // municipality, so the shorter label is used to avoid showing them twice.
    lstSelecc->addItem(nomProvTomada_ + QStringLiteral(" ") + nomTermTomado_.left(12) + QStringLiteral(" ") +
                       (CriterioActual == 1 ? item->text() : etiquetaTomada_));
}

// Makes each row current in turn and adds it as a single click would. Parcels already selected are
// skipped, with one message for each.
void frmExpImp::cmdAddTodos_Click()
{
    cmdDummy->setFocus();
    const int n = lstParcelas->count();
    for (int i = 0; i < n; ++i) {
        lstParcelas->setCurrentRow(i);
        cmdAdd_Click();
    }
}

void frmExpImp::cmdDel_Click()
{
    cmdDummy->setFocus();
    const int p = lstSelecc->currentRow();
    if (p < 0 || p >= lstSelecc->count()) return;
    // The same index is removed from both the collection and the list to keep them aligned.
    colSelecc.removeAt(p);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete lstSelecc->takeItem(p);
    // The next row takes the selection, or the new last one: removing row 2 of three leaves two
    // rows, and min(2, 1) selects row 1.
    if (lstSelecc->count() > 0) lstSelecc->setCurrentRow(std::min(p, lstSelecc->count() - 1));
}

// The count is fixed beforehand because the list shrinks; removing row 0 that many times empties
// it.
void frmExpImp::cmdDelTodos_Click()
{
    cmdDummy->setFocus();
    const int n = lstSelecc->count();
    for (int i = 0; i < n; ++i) {
        lstSelecc->setCurrentRow(0);
        cmdDel_Click();
    }
}

bool frmExpImp::ModoVESO() const
{
    return Modo == QLatin1String("Exportar") && TablaFicha == QLatin1String("VESO");
}

// Fills the box with the provinces that have network codes in the campaign, each with its number
// as data ("04" is stored as 4 and padded again when searching). Returns 1 after a complete read,
// even with no rows, and 0 without a database or datum, or on an error.
int frmExpImp::LeeProvinciasVESO()
{
    cmbCriterio->clear();
    if (!BDie || gDatoCodigoVESO.isEmpty()) return 0;
    try {
        Recordset rs = BDie->AbreStatic(QStringLiteral("SELECT DISTINCT CODPROVINCIA FROM D_PARCELAS ") +
                                        QStringLiteral("WHERE ") + gDatoCodigoVESO + QStringLiteral(" <> Null AND ") +
                                        gDatoCodigoVESO + QStringLiteral(" <> '' AND ANIO = ") +
                                        QString::number(AnioCampania) + QStringLiteral(" "));
        while (!rs.Eof()) {
            const QString cod = TextoSinNulo(rs[QStringLiteral("CODPROVINCIA")].Value());
            cmbCriterio->addItem(NombreProvincia(cod), int(mdlValores::Val(cod)));
            rs.MoveNext();
        }
        return 1;
    } catch (const ErrorBD&) {
        return 0;   // the provinces read so far stay
    }
}
