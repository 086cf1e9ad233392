// The lines of the summary sampling card: the two builders of the work table X_FICHA_RES
// (the summary card from the data marked on the samplings sheet, the network card from the
// crop's fixed lines), the layout of the lines in two columns, and the pages.
#include <QApplication>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <algorithm>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/ValorTecleado.h"
#include "core/TransaccionBD.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"
#include "samplings/frmFichaRes.h"
#include "startup/mdlRecursos.h"

using namespace mdlVariables;
using ui::Px;

namespace {
constexpr int kFilasPaginaDiseno = 31;      // rows of a column on a page of the designed window
constexpr int kAnchoCaja = 1500;            // twips of a line's box
const QStringList kColumnasFicha = {"CODFICHA", "NORDEN",      "NoMUESTREO", "CODDATO", "DESCDATO",
                                    "TIPOENTRADA", "NoDATOFIN", "VALORMAX",   "RELACION"};

// Number at the start of a text written with a period as decimal mark, whatever the locale;
// reading stops at the first other character ("12.5x" -> 12.5, "1,5" -> 1).
float NumeroConPunto(const QString& t)
{
    QString s;
    bool punto = false;
    for (QChar c : t.trimmed()) {
        if (c.isDigit()) {
            s += c;
        } else if (c == '.' && !punto) {
            punto = true;
            s += c;
        } else if ((c == '-' || c == '+') && s.isEmpty()) {
            s += c;
        } else {
            break;
        }
    }
    return s.toFloat();
}

// What the card takes of a datum's definition.
struct DefinicionDato {
    QString descripcion, relacion;
    QVariant aviso;
};

// The sampling data definitions by code, read once per build.
QHash<QString, DefinicionDato> LeeDefiniciones()
{
    QHash<QString, DefinicionDato> r;
    Recordset rs = gBDAux().AbreStatic("SELECT CODDATO, DESCDATO, RELACION, VALORAVISO FROM X_ELABORADOS ");
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString cod = rs["CODDATO"].toString();
        if (r.contains(cod)) continue;   // the first row of a code counts
        r.insert(cod, {mdlValores::Nz(rs["DESCDATO"].Value()), mdlValores::Nz(rs["RELACION"].Value()),
                       rs["VALORAVISO"].Value()});
    }
    return r;
}

// The cursor of a kind of box: the program's own picture when it has one, else a standard one.
QCursor Cursor(const QString& nombre, Qt::CursorShape defecto)
{
    const QString ruta = mdlRecursos::RutaRecurso(nombre);
    if (!ruta.isEmpty()) {
        const QPixmap p(ruta);
        if (!p.isNull()) return QCursor(p);
    }
    return QCursor(defecto);
}
}  // namespace

// ---------------------------------------------------------------- builders

int frmFichaRes::GeneraFichaResumen()
{
    try {
        // the whole card or none: a failure leaves the previous card in the work table
        TransaccionBD t(gBDAux());
        gBDAux().Ejecutar("DELETE * FROM X_FICHA_RES");
        QHash<QString, int> tipos;
        for (int i = 1; i <= gNumTipos.Muestreo; ++i) tipos.insert(gTiposMuestreo.Valor(0, i), i);
        int orden = AgregaFenologia();
        const bool algodon = gCultivo == "Algodon";
        QString sql = "SELECT * FROM X_MUESTREOS WHERE SELECC = 1 ";
        if (algodon) sql += "AND CODDATO NOT LIKE 'D*' ";
        sql += "ORDER BY NORDEN ";
        Recordset rs = BD->AbreStatic(sql);
        // nothing marked at all: the card would be empty
        if (rs.Eof() && orden == 1) throw ErrorBD(NumErrorBD::SinRegistroActual, "No hay registro activo.");
        const QHash<QString, DefinicionDato> defs = LeeDefiniciones();
        Recordset dest = gBDAux().AbreDynamic("SELECT * FROM X_FICHA_RES");
        for (; !rs.Eof(); rs.MoveNext()) {
            if (mdlValores::NzNum(rs["SELECC"].Value()) <= 0) continue;
            const QString cod = mdlValores::Nz(rs["CODDATO"].Value());
            const QString letra = cod.left(1);
            const int n = int(mdlValores::Val(cod.right(2)));
            // the phenological states are entered on the phenology line
            if (!algodon && letra == "F" && n <= gNumEstadosF) continue;
            const auto tipo = tipos.constFind(letra);
            if (tipo == tipos.constEnd())
                throw ErrorBD(NumErrorBD::ElementoNoEncontrado,
                              "El dato " + cod + " es de un tipo de muestreo que no existe.");
            const DefinicionDato d = defs.value(cod);
            dest.AddNew();
            dest["CODFICHA"] = "FICHABASE";
            dest["NORDEN"] = orden;
            dest["CODDATO"] = cod;
            dest["DESCDATO"] = d.descripcion;
            dest["NoMUESTREO"] = tipo.value();
            if (!d.relacion.isEmpty()) dest["RELACION"] = d.relacion;
            if (!mdlValores::Nz(d.aviso).isEmpty()) {
                // the warning value as stored; a text takes its leading number written with a period
                bool esNumero = false;
                const double v = d.aviso.toDouble(&esNumero);
                dest["VALORMAX"] = d.aviso.typeId() == QMetaType::QString || !esNumero
                                       ? NumeroConPunto(d.aviso.toString())
                                       : float(v);
            }
            dest.Update();
            ++orden;
        }
        dest.Close();
        rs.Close();
        t.Confirma();
        return 1;
    } catch (const ErrorBD& e) {
        if (e.numero == NumErrorBD::SinRegistroActual)
            ui::MsgBox("No hay seleccionado datos para la ficha resumen\n"
                       "Marque alguno haciendo 'clic' sobre los casilleros de la izquierda",
                       ui::vbExclamation);
        else
            ui::MsgBox("Error al generar la Tabla de Ficha Resumen. " + e.descripcion, ui::vbExclamation);
        return 0;
    }
}

int frmFichaRes::AgregaFenologia()
{
    const bool algodon = gCultivo == "Algodon";
    try {
        Recordset rs = BD->AbreStatic(QString("SELECT * FROM X_MUESTREOS WHERE CODDATO LIKE '") +
                                      (algodon ? "D" : "F") + "*' AND SELECC > 0 ORDER BY CODDATO ");
        if (rs.Eof()) return 1;
        const int n = int(mdlValores::Val(mdlValores::Nz(rs["CODDATO"].Value()).right(2)));
        if (n > gNumEstadosF) return 1;
        if (algodon) {
            gBDAux().Ejecutar("INSERT INTO X_FICHA_RES SELECT * FROM X_FICHA_RES_o WHERE CODDATO LIKE 'D*' ");
            return 3;
        }
        gBDAux().Ejecutar("INSERT INTO X_FICHA_RES (CODFICHA, NORDEN, NoMUESTREO, CODDATO, DESCDATO, TIPOENTRADA) "
                          "VALUES ('FICHABASE', 1, 0, 'F01', 'Estados Fenológicos', 11); ");
        return 2;
    } catch (const ErrorBD&) {
        return 1;
    }
}

int frmFichaRes::GeneraFichaVESO()
{
    try {
        TransaccionBD t(gBDAux());
        gBDAux().Ejecutar("DELETE * FROM X_FICHA_RES");
        if (gNumCultivo == 10) {
            // the species names the column of X_FICHA_VESO that selects its lines; only a real
            // species column is put into the statement
            QString columna;
            for (const QString& c : gBDAux().Campos("X_FICHA_VESO")) {
                if (kColumnasFicha.contains(c, Qt::CaseInsensitive)) continue;
                if (c.compare(Especie.trimmed(), Qt::CaseInsensitive) == 0) columna = c;
            }
            if (columna.isEmpty())
                throw ErrorBD(NumErrorBD::ElementoNoEncontrado,
                              "La especie '" + Especie + "' no tiene datos definidos en la Ficha VESO.");
            gBDAux().Ejecutar("INSERT INTO X_FICHA_RES SELECT CODFICHA, NORDEN, NoMUESTREO, CODDATO, DESCDATO, "
                              "TIPOENTRADA, NoDATOFIN, VALORMAX FROM X_FICHA_VESO WHERE " +
                              columna + " > 0 ");
            lblEspecie->setText(Especie);
        } else {
            gBDAux().Ejecutar("INSERT INTO X_FICHA_RES SELECT * FROM  X_FICHA_VESO ");
        }
        if (gBDAux().AbreStatic("SELECT * FROM X_FICHA_RES ").Eof()) {
            // a card without lines cannot take any value
            ui::MsgBox("La Ficha VESO no tiene ningún dato" +
                           (gNumCultivo == 10 ? " para la especie " + Especie : QString()),
                       ui::vbExclamation);
            return 0;
        }
        t.Confirma();
        return 1;
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
        ui::MsgBox("Error al generar la Ficha VESO", ui::vbExclamation);
        return 0;
    }
}

// ---------------------------------------------------------------- layout

void frmFichaRes::BorraLineas()
{
    for (size_t i = 1; i < lblDElab.size(); ++i) delete lblDElab[i];
    for (size_t i = 1; i < txtDElabv.size(); ++i) delete txtDElabv[i];
    lblDElab.resize(1);
    txtDElabv.resize(1);
    Lineas.assign(1, LineaFicha{});
    NumLineas = 0;
    LineaActual = 0;
}

void frmFichaRes::CreaFicha()
{
    BorraLineas();
    QStringList descripciones{QString()};
    try {
        Recordset rs = gBDAux().AbreStatic("SELECT * FROM X_FICHA_RES ORDER BY NORDEN ");
        for (; !rs.Eof(); rs.MoveNext()) {
            LineaFicha l;
            const QString cod = mdlValores::Nz(rs["CODDATO"].Value());
            l.Tipo = cod.left(1);
            l.Dato = int(mdlValores::Val(cod.right(2)));
            l.TipoEntrada = int(mdlValores::NzNum(rs["TIPOENTRADA"].Value()));
            l.DatoFin = int(mdlValores::NzNum(rs["NoDATOFIN"].Value()));
            l.ValorMax = float(mdlValores::NzNum(rs["VALORMAX"].Value()));
            l.Relacion = mdlValores::Nz(rs["RELACION"].Value());
            Lineas.push_back(l);
            descripciones << mdlValores::Nz(rs["DESCDATO"].Value());
        }
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbExclamation);
    }
    const int n = int(Lineas.size()) - 1;
    NumLineas = n;
    const QColor amarillo = ui::ColorQt(0xC0FFFF);
    const QColor ayuda = QApplication::palette().color(QPalette::ToolTipBase);
    const QCursor escribe = Cursor("ESCRIT", Qt::IBeamCursor);
    const QCursor pulsa = Cursor("PULSAR", Qt::PointingHandCursor);
    // every row as high as a box shows its text, one pixel apart: no line reaches the next
    const int alto = txtDElabv[0]->fontMetrics().height() + 4;
    pasoFila_ = alto + rejillaLineas_->verticalSpacing();
    const int mitad = n / 2;
    bool alterno = false;
    for (int i = 1; i <= n; ++i) {
        const LineaFicha& l = Lineas[size_t(i)];
        auto* e = new QLabel(fraFichaMovil);
        e->setObjectName(QString("lblDElab_%1").arg(i));
        e->setAutoFillBackground(true);
        e->setFont(lblDElab[0]->font());
        e->setFixedHeight(alto);
        auto* c = new QLineEdit(fraFichaMovil);
        c->setObjectName(QString("txtDElabv_%1").arg(i));
        c->setAlignment(txtDElabv[0]->alignment());
        c->setFont(txtDElabv[0]->font());
        c->setFixedSize(Px(kAnchoCaja), alto);
        c->setTextMargins(0, 0, 0, 0);
        c->setProperty("indiceLinea", i);
        c->installEventFilter(this);
        connect(c, &QLineEdit::textEdited, this, [this, i] { txtDElabv_Editado(i); });
        c->setCursor(l.TipoEntrada < 6 ? escribe : pulsa);
        if (i > 1 && l.Tipo != Lineas[size_t(i - 1)].Tipo) alterno = !alterno;
        QColor fondo;
        if (l.TipoEntrada < 6)
            fondo = alterno ? ayuda : amarillo;
        else if (l.TipoEntrada == 12)
            fondo = ui::ColorQt(0xC0C0FF);
        else
            fondo = ui::ColorQt(0xC0FFC0);
        PonFondo(e, fondo);
        // line 1 and the first half on the left, the rest on the right
        const bool derecha = i > mitad && i != 1;
        const int fila = (derecha ? i - mitad : i) - 1;
        rejillaLineas_->addWidget(e, fila, derecha ? 3 : 0);
        rejillaLineas_->addWidget(c, fila, derecha ? 4 : 1);
        e->setText(" " + descripciones[i]);
        e->setToolTip(descripciones[i]);
        c->setReadOnly(l.TipoEntrada > 5);
        lblDElab.push_back(e);
        txtDElabv.push_back(c);
        // a number line's box is described once: its keys, a paste and the save read by it
        if (LineaNumerica(i)) ValorTecleado::Instala(c, DatoLinea(i));
    }
    // the captions take what the boxes leave; the rows stay at the top
    rejillaLineas_->setColumnStretch(0, 1);
    rejillaLineas_->setColumnStretch(3, 1);
    for (int f = 0; f < rejillaLineas_->rowCount(); ++f) rejillaLineas_->setRowStretch(f, 0);
    rejillaLineas_->setRowStretch(std::max(1, n - mitad), 1);
    lstDatos->raise();
    CalculaPaginas(n);
}

// ---------------------------------------------------------------- pages

void frmFichaRes::CalculaPaginas(int numLineas)
{
    filasPagina_ = kFilasPaginaDiseno;
    Paginas = numLineas >= 125 ? 3 : numLineas >= 65 ? 2 : 1;
    const bool varias = Paginas > 1;
    lblPagina->setVisible(varias);
    Label2->setVisible(varias);
    UpDownH->setVisible(varias);
    {
        const QSignalBlocker b(UpDownH);
        UpDownH->setRange(1, Paginas);
        UpDownH->setValue(Paginas);
    }
    UpDownH_Change();
}

void frmFichaRes::Form_Resize()
{
    if (fraFichaMovil) AjustaPaginas(NumLineas);
}

// Pages after a change of size: the lines of the longer column are cut into pages of the rows
// that fit, so that every line stays reachable whatever the window's height.
void frmFichaRes::AjustaPaginas(int numLineas)
{
    if (numLineas <= 0) return;
    const int filas = numLineas == 1 ? 1 : numLineas - numLineas / 2;
    const int caben = std::max(1, (fraFichaMovil->height() + rejillaLineas_->verticalSpacing()) / pasoFila_);
    filasPagina_ = std::min(kFilasPaginaDiseno, caben);
    const int paginas = filas <= caben ? 1 : (filas + filasPagina_ - 1) / filasPagina_;
    const int actual = Paginas - UpDownH->value() + 1;
    Paginas = paginas;
    const bool varias = Paginas > 1;
    lblPagina->setVisible(varias);
    Label2->setVisible(varias);
    UpDownH->setVisible(varias);
    {
        const QSignalBlocker b(UpDownH);
        UpDownH->setRange(1, Paginas);
        UpDownH->setValue(Paginas - std::min(actual, Paginas) + 1);
    }
    UpDownH_Change();
}

void frmFichaRes::UpDownH_Change()
{
    const int p = std::clamp(Paginas - UpDownH->value() + 1, 1, std::max(1, Paginas));
    MuestraPagina(p);
    lblPagina->setText(QString::number(p) + " / " + QString::number(Paginas));
}

// Page p shows the rows from (p - 1) pages down; the last page also the rows left after it.
void frmFichaRes::MuestraPagina(int pagina)
{
    const int desde = (pagina - 1) * filasPagina_;
    const int hasta = pagina >= Paginas ? NumLineas : desde + filasPagina_;
    const int mitad = NumLineas / 2;
    for (int i = 1; i <= NumLineas; ++i) {
        const bool derecha = i > mitad && i != 1;
        const int fila = (derecha ? i - mitad : i) - 1;
        const bool ve = fila >= desde && fila < hasta;
        lblDElab[size_t(i)]->setVisible(ve);
        txtDElabv[size_t(i)]->setVisible(ve);
    }
}
