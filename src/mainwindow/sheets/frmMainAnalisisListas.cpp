// The choice lists of the analyses sheet: the value lists, yes/no, positive/negative and the
// residue limits of the crop and species with their information box; extending a value list
// through the list editor; the agenda buttons and the residue-limit web link.
#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QPushButton>

#include "core/ErrorBD.h"
#include "core/mdlFunciones.h"
#include "core/PaginasWeb.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "lists/frmOpenList.h"
#include "lists/mdlLeeCombos.h"
#include "core/ui/Controles.h"
#include "mainwindow/shell/frmMain.h"
#include "mainwindow/sheets/ResiduosAnalisis.h"
#include "registers/frmAgenda.h"
#include "core/SinError.h"

using namespace mdlVariables;

namespace {
const QString kAnadirModificar = QStringLiteral("(Añadir-Modificar dato)");
}

// The residue-limit columns of the crop and the parcel's species; false (after the message,
// when 'avisa') when the crop reads a species that the parcel sheet leaves empty.
static bool ColumnasLMR(frmMain* f, QString& columna, QString& columna2, bool avisa = true)
{
    columna = QStringLiteral("LMR");
    columna2.clear();
    if (gNumDatoEspecie > 0) {
        QString especie;
        SinErrorBD([&] {
            if (f->RecDParc.Abierto() && !f->RecDParc.Eof()) {
                const QVariant v = f->RecDParc.Valor("DATO" + QString::number(gNumDatoEspecie));
                if (!v.isNull()) especie = v.toString().trimmed();
            }
        });
        if (especie.isEmpty()) {
            if (avisa) ui::MsgBox("Debe rellenar el dato ESPECIE en la ficha de datos parcela", ui::vbInformation);
            return false;
        }
        if (gCultivo == QLatin1String("Melocoton")) {
            // the upgrade writes the species in mixed case with accents: both spellings match
            QString e = especie.toUpper();
            e.replace(QChar(0x00D3), QChar('O'));
            if (e == QLatin1String("CIRUELO")) columna = QStringLiteral("LMR_CIRUE");
            else if (e == QLatin1String("NECTARINO") || e == QLatin1String("MELOCOTON"))
                columna = QStringLiteral("LMR_MELOC");
            else columna = especie;
        } else if (gCultivo == QLatin1String("Citricos")) {
            columna = "LMR_" + especie.left(5);
        } else if (gCultivo == QLatin1String("Horticolas")) {
            columna = "LMR_" + especie;
        } else {
            columna = especie;
        }
    }
    if (gCultivo == QLatin1String("Olivo")) {
        columna = QStringLiteral("LMR");
        columna2 = QStringLiteral("LMR_ALMAZARA");
    } else if (gCultivo == QLatin1String("Vid")) {
        columna = QStringLiteral("LMR_VINIFICACION");
        columna2 = QStringLiteral("LMR_MESA");
    }
    return true;
}

const std::vector<QLineEdit*>& frmMain::CajasAnalisis(const QString& tipoCaja) const
{
    if (tipoCaja == QLatin1String("T")) return txtDAnalisisT;
    if (tipoCaja == QLatin1String("V")) return txtDAnalisisV;
    return txtDAnalisisB;
}

QString ResiduoMasAncho(frmMain& f, const QFontMetrics& fm)
{
    QString col, col2;
    if (!ColumnasLMR(&f, col, col2, false)) return {};
    QListWidget lista;
    try {
        mdlLeeCombos::LeeLMR(f.BDDatos, &lista, col, col2, QString());
    } catch (const ErrorBD&) {
        return {};
    }
    QString ancho;
    for (int i = 0; i < lista.count(); ++i)
        if (fm.horizontalAdvance(lista.item(i)->text()) > fm.horizontalAdvance(ancho)) ancho = lista.item(i)->text();
    return ancho;
}

// The residue information beside an open residue-limit list, while the line chosen in it has
// some to show (a leading item, or a substance the limits table lacks, leaves no empty frame on
// the sheet): at the list's right edge, a box's height above the list's top, as high as its
// description needs and kept inside the sheet.
static void MuestraInfoResiduo(frmMain& f)
{
    const auto& cajas = f.CajasAnalisis(f.TipoCajaAnalisis);
    QLineEdit* caja = f.DatoActual >= 1 && f.DatoActual < int(cajas.size()) ? cajas[size_t(f.DatoActual)] : nullptr;
    const bool residuos = caja && !f.lstAnalisis->isHidden() && caja->property("TipoEntrada").toInt() == 1000;
    const bool conDatos = !f.lblActLMR->text().isEmpty() || !f.lblDescResiduo->text().isEmpty();
    if (!residuos || !conDatos) {
        f.pctInfoLMR->hide();
        return;
    }
    f.pctInfoLMR->adjustSize();
    const QSize hoja = f.fraDatos[4]->size();
    const QRect lista = f.lstAnalisis->geometry();
    f.pctInfoLMR->move(std::max(0, std::min(lista.x() + lista.width(), hoja.width() - f.pctInfoLMR->width())),
                       std::max(0, std::min(lista.y() - caja->height(), hoja.height() - f.pctInfoLMR->height())));
    f.pctInfoLMR->show();
    f.pctInfoLMR->raise();
}

void frmMain::ListaDatoAnalisis(int caja, const QString& tipoCaja)
{
    const auto& cajas = CajasAnalisis(tipoCaja);
    if (caja < 1 || caja >= int(cajas.size()) || !lstAnalisis) return;
    QLineEdit* box = cajas[caja];
    const int t = box->property("TipoEntrada").toInt();
    {
        const QSignalBlocker b(lstAnalisis);
        if (t >= 5 && t <= 49) {
            try {
                mdlLeeCombos::LeeListaDatos(BDDatos, "Z_DATOS_OPC", lstAnalisis, "DESCDATO", "TIPOOPC", "ANALISI", t,
                                            true, true);
            } catch (const ErrorBD&) {
                lstAnalisis->clear();
                lstAnalisis->addItems({mdlLeeCombos::ItemSinDato, mdlLeeCombos::ItemAnadirDato});
            }
        } else if (t == 80) {
            lstAnalisis->clear();
            lstAnalisis->addItems({mdlLeeCombos::ItemSinDato, QStringLiteral("Si"), QStringLiteral("No")});
        } else if (t == 81) {
            lstAnalisis->clear();
            lstAnalisis->addItems({mdlLeeCombos::ItemSinDato, QStringLiteral("Positivo"), QStringLiteral("Negativo"),
                                   QStringLiteral("No Analizado")});
        } else if (t == 1000) {
            QString col, col2;
            if (!ColumnasLMR(this, col, col2)) return;
            lstAnalisis->clear();
            lstAnalisis->addItems({mdlLeeCombos::ItemSinDato, kAnadirModificar});
            try {
                mdlLeeCombos::LeeLMR(BDDatos, lstAnalisis, col, col2, QString());
            } catch (const ErrorBD&) {
                // a limit column the table lacks: the two leading items only
                while (lstAnalisis->count() > 2) delete lstAnalisis->takeItem(2);
            }
        } else {
            return;
        }
    }
    // laid over the sheet: the list from the box down, the residue box right of it a row higher,
    // as high as its description needs and kept inside the sheet
    const QRect r(box->mapTo(fraDatos[4], QPoint(0, 0)), box->size());
    // at least as wide as its longest item with the scroll bar, and kept inside the sheet
    const int anchoItems = lstAnalisis->sizeHintForColumn(0) + 2 * lstAnalisis->frameWidth() +
                           lstAnalisis->verticalScrollBar()->sizeHint().width() + 4;
    // and leaving the residue box its room on the sheet at the list's right
    const int reserva = t == 1000 ? pctInfoLMR->width() : 0;
    const int sitio = std::max(fraDatos[4]->width() - reserva, std::min(r.width(), fraDatos[4]->width()));
    const int ancho = std::min(std::max(r.width(), anchoItems), sitio);
    lstAnalisis->setGeometry(std::max(0, std::min(r.x(), sitio - ancho)), r.y(), ancho, ui::Px(1230));
    {
        const QSignalBlocker b(lstAnalisis);
        mdlStdModulo::BuscaEnLista(true, lstAnalisis, box->text(), 0);
    }
    lstAnalisis_Click();
    lstAnalisis->show();
    lstAnalisis->raise();
    MuestraInfoResiduo(*this);
    lstAnalisis->setFocus();
}

void frmMain::lstAnalisis_Click()
{
    QListWidgetItem* it = lstAnalisis->currentItem();
    if (!it) return;
    const QString linea = it->text();
    const int p = linea.indexOf(" /");
    const QString materia = p >= 0 ? linea.left(p).trimmed() : linea.left(10).trimmed();
    lblDescResiduo->setText(mdlFunciones::LeeDato(BDDatos, "LMR", "M_ACTIVA", materia, QString(), QString(), 0,
                                                  "DESCRESIDUO"));
    lblActLMR->setText(
        mdlFunciones::LeeDato(BDDatos, "LMR", "M_ACTIVA", materia, QString(), QString(), 0, "ACTUALIZADO"));
    MuestraInfoResiduo(*this);
}

void frmMain::lstAnalisis_DblClick()
{
    QListWidgetItem* it = lstAnalisis->currentItem();
    if (it) {
        const QString linea = it->text();
        const QString inicio = linea.left(8);
        if (inicio == QStringLiteral("(Añadir ")) {
            AmpliaListaAnalisis(BDDatos);
        } else if (inicio == QStringLiteral("(Añadir-")) {
            frmOpenList editor(this);
            editor.BD = &BDDatos;
            int def = 8;
            QString item, item2;
            editor.Mostrar(def, item, item2);
        } else {
            const QString texto = inicio == QStringLiteral("(Sin dat") ? QString() : linea;
            const auto& cajas = CajasAnalisis(TipoCajaAnalisis);
            if (DatoActual >= 1 && DatoActual < int(cajas.size())) cajas[DatoActual]->setText(texto);
        }
    }
    OcultaListaAnalisis();
    DevuelveFocoAnalisis();
}

void frmMain::lstAnalisis_KeyPress(int KeyAscii)
{
    if (KeyAscii == 27) {
        OcultaListaAnalisis();
        DevuelveFocoAnalisis();
    } else if (KeyAscii == 13) {
        lstAnalisis_DblClick();
    }
}

void frmMain::OcultaListaAnalisis()
{
    if (lstAnalisis) lstAnalisis->hide();
    if (pctInfoLMR) pctInfoLMR->hide();
}

void frmMain::AmpliaListaAnalisis(BDatos& BD)
{
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada)) return;
    if (!mdlFunciones::CompruebaClave(gClave2, "Clave2", gClave2Dada)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents();
    const auto& cajas = CajasAnalisis(TipoCajaAnalisis);
    int t = 0;
    if (DatoActual >= 1 && DatoActual < int(cajas.size())) t = cajas[DatoActual]->property("TipoEntrada").toInt();
    QString item = QStringLiteral("ANALISIS");
    QString item2 = mdlFunciones::LeeDato(gBDAux(), "X_OPC", "TIPOMUESTREO", "ANALISI", "CODDATO", QString(), t,
                                          "DESCDATO");
    frmOpenList editor(this);
    editor.BD = &BD;
    int def = 2;
    QApplication::restoreOverrideCursor();
    editor.Mostrar(def, item, item2);
}

void frmMain::DevuelveFocoAnalisis()
{
    const auto& cajas = CajasAnalisis(TipoCajaAnalisis);
    if (DatoActual >= 1 && DatoActual < int(cajas.size())) cajas[DatoActual]->setFocus();
}

// The agenda on the card named by the header box, entity type 12 (the analysis bodies).
void frmMain::cmdAgendaAnal_Click(int Index)
{
    if (Index < 1 || Index >= int(txtDAnalisisB.size())) return;
    if (txtDAnalisisB[Index]->text().isEmpty()) {
        ui::MsgBox("Debe rellenar el dato antes", ui::vbInformation);
        cmdDummy->setFocus();
        return;
    }
    const bool abierta = EstadoBD == 1;
    if (abierta && !mnuCerrarBD_Click()) return;
    frmAgenda::Abre(&BDDatos, txtDAnalisisB[Index]->text(), 12, this);
    cmdDummy->setFocus();
    if (abierta) mnuAbrirBD_Click();
}

void frmMain::lblLinkLMR_Click()
{
    if (gRutaNavegador.isEmpty()) return;
    const QString pagina = PaginasWeb::Direccion(PaginasWeb::Pagina::LimitesResiduos);
    SinError([&] { mdlStdModulo::EjecutaPrograma(gRutaNavegador + " " + pagina); });
}
