// Entry of the operation data: a click (or Enter) on a box opens what its entry type names
// (date dialog, choice list, computed value), the arrow keys move between the boxes, typed
// keys are filtered by entry type and Delete clears a datum that is chosen, not typed.
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

#include <algorithm>

#include "applications/frmFertiliz.h"
#include "core/ErrorBD.h"
#include "core/mdlFunciones.h"
#include "core/mdlFuncionesCultivo.h"
#include "core/mdlMuestreos.h"
#include "core/ValorTecleado.h"
#include "core/mdlStdModulo.h"
#include "core/mdlTeclaDecimal.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/mdl_Fechas.h"
#include "core/print/frmIntroFecha.h"
#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"
#include "lists/frmOpenList.h"
#include "lists/frmOpenList2.h"
#include "lists/mdlLeeCombos.h"
#include "lists/mdlProductosRegistro.h"
#include "mainwindow/sheets/frmCalibrePatata.h"
#include "mainwindow/shell/frmMain.h"
#include "core/SinError.h"

using namespace mdlVariables;

namespace {
bool EsNumero(const QString& t)
{
    bool ok = false;
    QString s = t.trimmed();
    s.replace(',', '.');
    s.toDouble(&ok);
    return ok && !s.isEmpty();
}

// The choice list over the sheet, as wide as the box and from its top down; where it does not fit
// under the box's top in the sheet, it ends at the box's bottom.
void ColocaListaOpc(QListWidget* lista, const QLineEdit* caja)
{
    QWidget* marco = lista->parentWidget();
    const QRect c(caja->mapTo(marco, QPoint(0, 0)), caja->size());
    const int alto = ui::Px(1620);
    const int arriba = c.top() + alto <= marco->height() ? c.top() : qMax(0, c.bottom() + 1 - alto);
    lista->setGeometry(c.left(), arriba, c.width(), alto);
}
}

// ---------------------------------------------------------------- the net extractable-sugar index

// Datum 8 of a sugar-beet delivery, the net extractable-sugar index, from the quantity delivered
// (datum 4), the discount (7) and the polarisation (6); emptied when they do not give one, the
// reason told when 'avisa' (asked for by a click on the datum).
void frmMain::CalculaIEANeto(bool avisa)
{
    if (txtDOpc.size() <= 8) return;
    const QString r =
        mdlFunciones::IndicePrecioPolarizacion(txtDOpc[4]->text(), txtDOpc[7]->text(), txtDOpc[6]->text());
    if (r == "Faltan") {
        if (avisa)
            ui::MsgBox("Es necesario rellenar: " + lblDOpc[4]->text() + ", " + lblDOpc[7]->text() + ", " +
                       lblDOpc[6]->text());
        txtDOpc[8]->clear();
    } else if (r == "Error") {
        if (avisa) ui::MsgBox("Error al calcular el I.E.A. neto");
        txtDOpc[8]->clear();
    } else if (EsNumero(r)) {
        txtDOpc[8]->setText(r);
    }
}

// A change of the user's to the quantity, the polarisation or the discount of a delivery whose
// index has been worked out: the index follows it, as a click on it would give it.
void frmMain::SigueIEANeto(int Index)
{
    if (Index != 4 && Index != 6 && Index != 7) return;
    if (TipoEntradaOpc.size() <= 8 || TipoEntradaOpc[8] != 8 || txtDOpc.size() <= 8) return;
    if (txtDOpc[8]->isHidden() || txtDOpc[8]->text().trimmed().isEmpty()) return;
    CalculaIEANeto(false);
}

// ---------------------------------------------------------------- click on a box

void frmMain::txtDOpc_Click(int Index)
{
    if (Index < 1 || Index >= int(txtDOpc.size())) return;
    QLineEdit* caja = txtDOpc[Index];
    DatoActual = Index;
    const float t = Index < int(TipoEntradaOpc.size()) ? TipoEntradaOpc[Index] : 0.0f;
    DatosProducto[0] = -1;
    const bool abierta = Index < int(ListaAbiertaOpc.size()) && ListaAbiertaOpc[Index];
    int anio = 0, diaJul = 0;
    Recordset& rs = RecFichas[2];
    int lineas = -1;   // lines listed; -1 when the entry ended without a list
    // a value that a dialog of the entry writes into the box is the user's choice
    EntradaTecladoOpc = true;
    try {
        if (rs.Abierto() && !rs.Eof() && !rs.Bof()) {
            anio = rs["ANIO"].toInt();
            diaJul = rs["DIAJUL"].toInt();
        }
        const QString tipo = TipoFicha[2];
        auto lista = [&](const QString& tabla, const QString& campo, const QString& clave, const QString& valor,
                         int numero, bool conAnadir) {
            return mdlLeeCombos::LeeListaDatos(BDDatos, tabla, lstOpc, campo, clave, valor, numero, true, conAnadir);
        };
        auto listaOpc = [&](const QString& valor, int numero, bool conAnadir) {
            return lista("Z_DATOS_OPC", "DESCDATO", "TIPOOPC", valor, numero, conAnadir);
        };
        if (t >= 1000) {
            DatoClaveRechazado = false;
            QString codigo = QString::number(qint64(t));
            lineas = EntraProductoOpc(codigo);
        } else if (t >= 0 && t <= 3) {
            lineas = 0;
        } else if (t == 4) {
            const QString inicial = mdl_Fechas::FechaDeTexto(caja->text()).isValid() ? caja->text() : QString();
            QString elegida;
            frmIntroFecha dlg(this);
            if (dlg.Mostrar(inicial, "Fecha", Anio, elegida, "Todos") >= 1) caja->setText(elegida);
        } else if (t == 5) {
            if (gCultivo == "Remolacha" && lblDOpc[Index]->text().trimmed().toUpper().startsWith("VARIEDAD")) {
                EntraVariedadRemolacha("DOPC");
            } else {
                lineas = listaOpc(tipo, Index, abierta);
            }
        } else if (t == 7) {
            ui::MsgBox("Código entrada 7");
        } else if (t == 8) {
            CalculaIEANeto(true);
        } else if (t == 9) {
            int totalKg = 0;
            if (txtDOpc.size() > 3 && EsNumero(txtDOpc[3]->text()))
                totalKg = int(mdlValores::CLng(txtDOpc[3]->text().trimmed().replace(',', '.').toDouble()));
            frmCalibrePatata dlg(this);
            const QString calibres = dlg.Mostrar(totalKg, caja->text());
            if (!calibres.isEmpty()) caja->setText(calibres);
        } else if (t == 10) {
            lstOpc->clear();
            lstOpc->addItems({mdlLeeCombos::ItemSinDato, "Si", "No"});
            lineas = 3;
        } else if (t > 10 && t < 25) {
            lineas = listaOpc(tipo, int(t) - 20, true);
        } else if (t > 25 && t < 50) {
            lineas = listaOpc("TRATFP1", int(t) - 20, true);
        } else if (t > 50 && t < 60) {
            lineas = listaOpc("LABOREO", int(t) - 50, true);
        } else if (t > 100 && t < 200) {
            lineas = listaOpc("SIEMBRA", int(t) - 100, !(t == 101 && gCultivo == "Arroz"));
        } else if (t > 200 && t < 300) {
            lineas = listaOpc("TRATFP4", int(t) - 200, true);
        } else if (t == 305) {
            lineas = listaOpc("CONFYTM", 7, true);
        } else if (t == 306) {
            lineas = listaOpc("CONFYTM", 6, true);
        } else if (t == 410 || t == 411) {
            MuestraAviso("NoORDEN");
            if (mdlLeeCombos::LeeTratamientosDia(BDDatos, lstOpc, int(t), CodProvincia, CodTermino, anio, CodParcela,
                                                 diaJul) == 0) {
                MuestraAviso("DEF");
                ui::MsgBox("No se encuentra la aplicación correspondiente a esta fecha", ui::vbInformation);
            } else {
                lineas = lstOpc->count();
            }
        } else if (t == 511 || t == 512 || t == 513) {
            const QString col = t == 511 ? "NomComercial" : (t == 512 ? "Empresa" : "Especie");
            lineas = mdlLeeCombos::LeeValoresColumna(BDDatos, QStringLiteral("Añadir"), lstOpc, "Z_AGENTESBIO2", col,
                                                     QString(), QString());
        } else if (t == 530) {
            QString especie;
            if (gNumDatoEspecie > 0 && gNumDatoEspecie < int(txtDParc.size()))
                especie = txtDParc[gNumDatoEspecie]->text().trimmed();
            if (especie.isEmpty())
                ui::MsgBox("Debe introducir antes el dato Especie en Datos Parcela");
            else
                lineas = mdlLeeCombos::LeeVariedades(BDDatos, lstOpc, especie);
        } else if (t > 900 && t < 1000) {
            lineas = lista("Z_VARIEDADES", "VARIEDAD", "TIPOOPC", "SIEMBRA", 1, false);
        } else if (t == 610) {
            EntraFertirriego();
        } else {
            lineas = 0;
        }
    } catch (const ErrorBD& e) {
        EntradaTecladoOpc = false;
        // a list that cannot be read is reported and stays closed
        ui::MsgBox(e.descripcion);
        return;
    }
    EntradaTecladoOpc = false;

    if (lineas >= 1) {
        mdlLeeCombos::OrdenaLista(lstOpc);
        ColocaListaOpc(lstOpc, caja);
        mdlStdModulo::BuscaEnLista(true, lstOpc, caja->text(), 0);
        lstOpc->show();
        lstOpc->raise();
        lstOpc->setFocus();
        lstOpc_Click();   // the status of the line preselected
    } else if (lineas == 0) {
        if ((t >= 5 && t < 400) || (t > 500 && t < 600)) {
            // asked only where a list editor is there to add the values
            if (HayEditorListaOpc(int(t)) &&
                ui::MsgBox(mdlStdModulo::LeeLiteral("MAINMSG07"), ui::vbYesNo) == ui::vbYes)
                AmpliaListaOpc();
        } else if (t >= 1000) {
            if (ui::MsgBox(QStringLiteral("¿Introducir ahora desinfectantes de semillas?"),
                           ui::vbYesNo | ui::vbQuestion) == ui::vbYes) {
                frmOpenList dlg(this);
                dlg.BD = &BDDatos;
                int defLista = 3;
                QString item = QStringLiteral("DESINF"), item2;
                dlg.Mostrar(defLista, item, item2);
            }
        }
    }
}

// ---------------------------------------------------------------- fertiliser data

// The fertiliser richness dialog on the fertiliser data of the operation, which stand at
// fixed datum numbers: dose 6, N-P-K units 7 to 9, richnesses 14 to 16, dose units 17 and,
// for fertigation (datum 2 beginning with "fertir"), density 18 and amount applied 19.
void frmMain::EntraFertirriego()
{
    auto texto = [this](int n) { return n < int(txtDOpc.size()) ? txtDOpc[n]->text() : QString(); };
    auto pon = [this](int n, const QString& v) {
        if (n < int(txtDOpc.size())) txtDOpc[n]->setText(v);
    };
    QString dosis = texto(6), riqNPK = texto(14), ufN = texto(7), ufP = texto(8), ufK = texto(9),
            riqCaMgS = texto(15), riqOtros = texto(16), uids = texto(17), fRiego, densidad, abono;
    if (texto(2).left(6).toUpper() == QLatin1String("FERTIR")) {
        fRiego = QStringLiteral("Fertirriego");
        densidad = texto(18);
        abono = texto(19);
    }
    frmFertiliz dlg(this);
    if (dlg.Mostrar(dosis, riqNPK, ufN, ufP, ufK, riqCaMgS, riqOtros, uids, fRiego, densidad, abono) != 1) return;
    pon(6, dosis);
    pon(14, riqNPK);
    pon(7, ufN);
    pon(8, ufP);
    pon(9, ufK);
    pon(15, riqCaMgS);
    pon(16, riqOtros);
    pon(17, uids);
    if (fRiego == QLatin1String("Fertirriego")) {
        pon(2, fRiego);
        pon(18, densidad);
        pon(19, abono);
    }
}

// ---------------------------------------------------------------- extending a list

// Whether the lists of an operation datum of that entry type can be extended in a list editor.
bool frmMain::HayEditorListaOpc(int t)
{
    return t == 5 || (t > 10 && t < 25) || (t > 25 && t < 50) || (t > 50 && t < 60) || (t > 100 && t < 200) ||
           (t > 200 && t < 300) || t == 305 || t == 306 || (t >= 510 && t < 520) || t == 530;
}

// The list editor on the list of the datum being edited (after both passwords); then the
// datum's entry starts over on the extended list.
void frmMain::AmpliaListaOpc()
{
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada)) return;
    if (!mdlFunciones::CompruebaClave(gClave2, "Clave2", gClave2Dada)) return;
    QApplication::processEvents();
    const int d = DatoActual;
    if (d < 1 || d >= int(txtDOpc.size())) return;
    const int t = d < int(TipoEntradaOpc.size()) ? int(TipoEntradaOpc[d]) : 0;
    const int fila = d < int(FilaOpc.size()) ? FilaOpc[d] : d;
    const QString titulo = fila >= 0 && fila < int(lblDOpc.size()) ? lblDOpc[fila]->text().trimmed() : QString();
    auto descOpc = [](const QString& tipo) {
        return mdlFunciones::LeeDato(gBDAux(), "B_OPC", "TIPOMUESTREO", tipo, QString(), QString(), 0, "DESCOPC");
    };
    auto editor = [this](const QString& item, const QString& item2) {
        frmOpenList dlg(this);
        dlg.BD = &BDDatos;
        int defLista = 2;
        QString i1 = item, i2 = item2;
        dlg.Mostrar(defLista, i1, i2);
    };
    try {
        if (t == 5)
            editor(gTiposOpc.Valor(1, mdlMuestreos::IndiceOpc(TipoFicha[2])), titulo);
        else if (t > 10 && t < 25)
            editor(descOpc(TipoFicha[2]), titulo);
        else if (t > 25 && t < 50)
            editor(descOpc(QStringLiteral("TRATFP1")), titulo);
        else if (t > 50 && t < 60)
            editor(descOpc(QStringLiteral("LABOREO")), titulo);
        else if (t > 100 && t < 200)
            editor(descOpc(QStringLiteral("SIEMBRA")), titulo);
        else if (t > 200 && t < 300)
            editor(descOpc(QStringLiteral("TRATFP4")), titulo);
        else if (t == 305 || t == 306)
            editor(descOpc(QStringLiteral("CONFYTM")),
                   t == 305 ? QStringLiteral("Empresa suministradora") : QStringLiteral("Empresa productora"));
        else if ((t >= 510 && t < 520) || t == 530) {
            frmOpenList2 dlg(this);
            dlg.BD = &BDDatos;
            dlg.Mostrar(t == 530 ? 1 : 2);
        } else
            return;
    } catch (const ErrorBD&) {
        // the editor reports its own failures; the entry starts over in any case
    }
    txtDOpc_Click(d);
}

// ---------------------------------------------------------------- keys of a box

void frmMain::txtDOpc_KeyDown(int Index, int KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (Index < 1 || Index >= int(txtDOpc.size())) return;
    SinError([&] {
        if (KeyCode == 40 || KeyCode == 38) {
            const int paso = KeyCode == 40 ? 1 : -1;
            const int fila = FilaOpc[Index];
            for (int i = 1; i < int(txtDOpc.size()); ++i) {
                if (FilaOpc[i] == fila + paso && !txtDOpc[i]->isHidden()) {
                    txtDOpc[i]->setFocus();
                    DatoActual = i;
                    return;
                }
            }
        }
        const float t = Index < int(TipoEntradaOpc.size()) ? TipoEntradaOpc[Index] : 0.0f;
        if (KeyCode == 46 && t >= 4) {
            if (ui::MsgBox(QStringLiteral("¿Borrar dato seleccionado?"), ui::vbYesNo | ui::vbQuestion) == ui::vbYes) {
                EntradaTecladoOpc = true;   // the datum deleted by the user
                txtDOpc[Index]->clear();
                const QString codigo = QString::number(qint64(t));
                // the trade name, richness and company go with the active substance (for a
                // sowing, whose product data stand 10 further on, too)
                const int desplaza = (TipoFicha[2] == "SIEMBRA" || TipoFicha[2] == "RESIEMB") ? 10 : 0;
                if (t > 1000 && codigo.size() >= 6 && codigo.mid(2, 1).toInt() + desplaza == Index) {
                    for (int i = 1; i <= 4; ++i) DatosProducto[i] = codigo.mid(i, 1).toInt() + desplaza;
                    LimpiaProductoComercial();
                }
            }
        }
    });
    EntradaTecladoOpc = false;
}

// Quotes and apostrophes are dropped by the box's own rule, for a paste as for a key (see
// CreaControlesOpc); the key value follows a key datum typed once the box is left or the sheet
// saved (ConfirmaClaveOpc).
void frmMain::txtDOpc_KeyPress(int Index, int& KeyAscii)
{
    if (Index < 1 || Index >= int(txtDOpc.size())) return;
    if (cmbFechas[2]->count() == 0) {
        KeyAscii = 0;
        return;
    }
    const float t = Index < int(TipoEntradaOpc.size()) ? TipoEntradaOpc[Index] : 0.0f;
    ValorTecleado::FiltraTecla(DatoOpc(Index), txtDOpc[Index], KeyAscii);
    if (KeyAscii == 13) {
        if (t >= 5)
            txtDOpc_Click(Index);
        else
            txtDOpc_KeyDown(Index, 40, 0);
    }
}

// ---------------------------------------------------------------- the choice list

void frmMain::lstOpc_KeyPress(int KeyAscii)
{
    if (KeyAscii == 13)
        lstOpc_DblClick();
    else if (KeyAscii == 27)
        OcultaListas();
}

// Takes the chosen line into the datum's box.
void frmMain::lstOpc_DblClick()
{
    const int d = DatoActual;
    if (!lstOpc || lstOpc->currentRow() < 0 || d < 1 || d >= int(txtDOpc.size())) return;
    const QString linea = lstOpc->currentItem()->text();
    const float t = d < int(TipoEntradaOpc.size()) ? TipoEntradaOpc[d] : 0.0f;
    EntradaTecladoOpc = true;
    if (linea.left(8) == QStringLiteral("(Añadir ")) {
        lstOpc->hide();
        if (pctRestricc) pctRestricc->hide();
        AmpliaListaOpc();
        EntradaTecladoOpc = false;
        return;
    }
    auto vacia = [this](int n) {
        if (n >= 1 && n < int(txtDOpc.size())) txtDOpc[n]->clear();
    };
    if (linea.left(8) == QStringLiteral("(Sin dat")) {
        txtDOpc[d]->setText(" ");
        VariedadBorradaOpc(d);
        if (t == 511) {
            vacia(d + 1);
            vacia(d + 2);
        }
    } else {
        txtDOpc[d]->setText(linea);
        VariedadElegidaOpc(d, linea);
        if (t >= 1000 && gCultivo != "TomateI") {
            // a trade name brings its substance, richness and company; a substance empties them
            if (DatosProducto[0] == 1)
                LeeProductoComercial(linea);
            else if (DatosProducto[0] == 2)
                LimpiaProductoComercial();
        }
        if (t == 511) {
            const QString empresa = mdlFunciones::LeeDato(BDDatos, "Z_AGENTESBIO2", "NomComercial", linea, QString(),
                                                          QString(), 0, "Empresa");
            const QString especie = mdlFunciones::LeeDato(BDDatos, "Z_AGENTESBIO2", "NomComercial", linea, QString(),
                                                          QString(), 0, "Especie");
            if (d + 1 < int(txtDOpc.size())) txtDOpc[d + 1]->setText(empresa);
            if (d + 2 < int(txtDOpc.size())) txtDOpc[d + 2]->setText(especie);
        } else if (t == 513) {
            vacia(d - 1);
            vacia(d - 2);
        } else if (t == 512) {
            vacia(d - 1);
            vacia(d + 1);
        }
    }
    OcultaListas();
    txtDOpc_KeyDown(d, 40, 0);
    EntradaTecladoOpc = false;
}

void frmMain::OcultaListaOpc()
{
    if (pctRestricc) pctRestricc->hide();
    if (!lstOpc || lstOpc->isHidden()) return;
    lstOpc->hide();
    if (DatoActual >= 1 && DatoActual < int(txtDOpc.size()) && !txtDOpc[DatoActual]->isHidden())
        txtDOpc[DatoActual]->setFocus();
    MuestraAviso("DEF");
}

// ---------------------------------------------------------------- events of the sheet's controls

bool frmMain::FiltraEventoOpc(QObject* o, QEvent* e)
{
    if (o == fraTiposOpc) {
        if (e->type() == QEvent::MouseButtonPress) fraTipos_Click(2);
        return false;
    }
    if (o == lstOpc) {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                lstOpc_KeyPress(13);
                return true;
            }
            if (k == Qt::Key_Escape) {
                lstOpc_KeyPress(27);
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            OcultaListaOpc();
        }
        return false;
    }
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (o == lblLinkHlp) {
            lblLinkHlp_Click();
            return true;
        }
        if (o == ImgHLPCultivo) {
            ImgHLPCultivo_Click();
            return true;
        }
        if (o == lblVerRestricc) {
            lblVerRestricc_Click();
            return true;
        }
        if (o == lblVerTProduc) {
            lblVerTProduc_Click();
            return true;
        }
    }
    auto* caja = qobject_cast<QLineEdit*>(o);
    if (!caja) return false;
    const int n = caja->property("indiceOpc").toInt();
    if (n < 1 || n >= int(txtDOpc.size()) || txtDOpc[n] != caja) return false;
    if (e->type() == QEvent::MouseButtonRelease) {
        if (caja->isEnabled() && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) txtDOpc_Click(n);
        return false;
    }
    if (e->type() == QEvent::FocusOut) {
        // the key datum left (not for its own menu or another window): its value is whole, its
        // key checked and, taken, saved with the sheet, as a key chosen from a list is
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (EstadoBD == 1 && r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason &&
            !QApplication::activePopupWidget() && ConfirmaClaveOpc(n) == 1)
            GuardaFichaOpc();
        return false;
    }
    if (e->type() != QEvent::KeyPress) return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    const int shift = (ke->modifiers() & Qt::ShiftModifier) ? 1 : 0;
    int codigoTecla = 0;
    switch (ke->key()) {
    case Qt::Key_Down: codigoTecla = 40; break;
    case Qt::Key_Up: codigoTecla = 38; break;
    case Qt::Key_Delete: codigoTecla = 46; break;
    default:
        // letters and digits keep their code; no other character is taken for a key of its own
        // code ('.' is 46 as Delete is, '(' 40 as Down is)
        codigoTecla = (ke->key() >= Qt::Key_0 && ke->key() <= Qt::Key_9) || (ke->key() >= Qt::Key_A && ke->key() <= Qt::Key_Z)
                          ? ke->key()
                          : 0;
        break;
    }
    txtDOpc_KeyDown(n, codigoTecla, shift);
    if (codigoTecla == 40 || codigoTecla == 38) return true;
    if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    int ascii = 0;
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
        ascii = 13;
    else if (ke->key() == Qt::Key_Backspace)
        ascii = 8;
    else if (ke->key() == Qt::Key_Escape)
        ascii = 27;
    else if (ke->key() != Qt::Key_Delete && !ke->text().isEmpty() && ke->text().at(0).unicode() >= 32 &&
             ke->text().at(0).unicode() != 127)
        ascii = ke->text().at(0).unicode();
    if (ascii == 0) return false;
    int k = ascii;
    txtDOpc_KeyPress(n, k);
    if (k == 0 || ascii == 13) return true;
    if (k != ascii) {
        if (!caja->isReadOnly()) caja->insert(QString(QChar(k)));
        return true;
    }
    return false;
}
