// The mobile import window and its import command.
#include "exchange/mobileimport/frmImpDAFE.h"
#include "core/ArchivoEntero.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/TransaccionBD.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/print/mdlStdModuloImpresion.h"
#include "core/ui/Controles.h"
#include "core/ui/Nombrado.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"
#include "core/ui/ValoresLargos.h"
#include "exchange/export/mdlAct2CampCopia.h"
#include "exchange/export/mdlExpImp.h"
#include "core/ui/TeclasVentana.h"
#include "startup/mdlRecursos.h"

using namespace mdlVariables;

namespace {

// Limits of the campaign buttons: at 9999 a click on cmdAvance does nothing, and at 1901 one on
// cmdAtras does nothing.
constexpr int kAnioMin = 1901;
constexpr int kAnioMax = 9999;

// Header and width in twips of each column of a list; 0 hides the column.
struct Columna {
    // The bytes are UTF-8 and go through fromUtf8 in CreaLista; headers such as "Teléfono" would
    // be garbled by a Latin-1 conversion.
    const char* titulo;
    int ancho;
    bool derecha = false;
};

// Builds one of the window's lists from its column table. The rows come later from LlenaLista,
// which needs the alignment that is left here as a property of the tree.
QTreeWidget* CreaLista(QWidget* padre, const QString& nombre, std::initializer_list<Columna> columnas)
{
    auto* t = new QTreeWidget(padre);
    t->setObjectName(nombre);
    t->setRootIsDecorated(false);
    // Lets the view take one row height for all rows instead of measuring them one by one, which
    // matters with tens of thousands of rows.
    t->setUniformRowHeights(true);
    t->setAllColumnsShowFocus(true);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt must not sort the rows itself: the order belongs to the ListaFilas in Valores, and
    // OrdenaLista sorts that and refills the tree. The header stays clickable for this purpose.
    t->setSortingEnabled(false);
    t->header()->setSectionsClickable(true);
    t->header()->setStretchLastSection(false);
    QStringList titulos;
    for (const Columna& c : columnas) titulos << QString::fromUtf8(c.titulo);
    t->setHeaderLabels(titulos);
    int i = 0;
    for (const Columna& c : columnas) {
        // A hidden column still exists and keeps its position, so the column numbers of the tree
        // and of the reader's rows agree.
        if (c.ancho <= 0) t->setColumnHidden(i, true);
        else t->setColumnWidth(i, ui::Px(c.ancho));
        if (c.derecha) t->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        // Remembered as "derecha0", "derecha1" and so on; LlenaLista reads these names back, so
        // the two must be changed together.
        t->setProperty(QStringLiteral("derecha%1").arg(i).toUtf8().constData(), c.derecha);
        ++i;
    }
    ui::ColumnasConCabecera(t);
    return t;
}

// A list row that shows the texts of a row the reader left without copying them (they are
// shared with it), its key as its user data, the list's alignment and its crop picture. A
// file of 20,000 enclosures fills lists of 30,000 rows: rows that stored each text of each
// column for themselves took several times the time and the memory of the texts.
class FilaVista : public QTreeWidgetItem {
public:
    // Copying fila.Columnas copies no text: QStringList is implicitly shared, so the row and the
    // reader's row point to the same data until one of them is changed.
    FilaVista(const mdlImpDAFE::FilaLista& fila, int columnas, quint32 derecha, const QIcon& icono)
        : QTreeWidgetItem(QTreeWidgetItem::UserType),
          textos_(fila.Columnas),
          clave_(fila.Clave),
          icono_(icono),
          columnas_(columnas),
          derecha_(derecha)
    {
    }

    QVariant data(int columna, int rol) const override
    {
        // Answers from the row's own members for the columns the list has; other columns and roles
        // fall through to what the base class stores.
        if (columna >= 0 && columna < columnas_) {
            switch (rol) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                // A reader's row may have fewer texts than the list has columns; the missing ones
                // show as empty.
                return columna < textos_.size() ? textos_.at(columna) : QString();
            case Qt::UserRole:
                // The key hangs on column 0 alone. OrdenaLista reads it there to find the same row
                // again after a sort.
                if (columna == 0) return clave_;
                break;
            case Qt::DecorationRole:
                if (columna == 0 && !icono_.isNull()) return icono_;
                break;
            case Qt::TextAlignmentRole:
                // One bit per column, so columns from 32 on are left out: a shift by 32 or more on
                // a 32-bit value is undefined. Bit 6 set, for instance, aligns the seventh column
                // to the right.
                if (columna < 32 && (derecha_ & (1u << columna))) return int(Qt::AlignRight | Qt::AlignVCenter);
                break;
            default:
                break;
            }
        }
        return QTreeWidgetItem::data(columna, rol);
    }

    // A text or key set later replaces the reader's (the row stays shared until then).
    void setData(int columna, int rol, const QVariant& valor) override
    {
        if (columna >= 0 && columna < columnas_) {
            if (rol == Qt::DisplayRole || rol == Qt::EditRole) {
                while (textos_.size() <= columna) textos_.append(QString());
                // DisplayRole and EditRole share this one text, so setting either changes both.
                // The loop above first fills a short row up to the column.
                textos_[columna] = valor.toString();
                // The base class is not called on this path, so the view has to be told of the
                // change here.
                emitDataChanged();
                return;
            }
            if (rol == Qt::UserRole && columna == 0) {
                clave_ = valor.toString();
                emitDataChanged();
                return;
            }
            // A set alignment must win over the list's own: with the bit cleared, data() passes on
            // to the base class, which stores the new value in the call below.
            if (rol == Qt::TextAlignmentRole && columna < 32) derecha_ &= ~(1u << columna);
        }
        QTreeWidgetItem::setData(columna, rol, valor);
    }

private:
    QStringList textos_;
    QString clave_;
    QIcon icono_;
    int columnas_;
    quint32 derecha_;
};

}  // namespace

// Builds the widgets first and connects them at the end, so that filling the tab bar does not yet
// run TabStrip1_Click. The window keeps its data in Valores: the reader fills it, MuestraDatos
// copies it to the widgets, and the import works from it. Texts that depend on the mode or the
// campaign are set later by Form_Load.
frmImpDAFE::frmImpDAFE(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImpDAFE"));
    setModal(true);
    setWindowTitle(QStringLiteral("Importación datos DAFE-MOVIL"));

    // ---- file choice
    Label2 = new QLabel(QStringLiteral("Localización fichero exportado DAFE:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtFichero = new QLineEdit(this);
    txtFichero->setObjectName(QStringLiteral("txtFichero"));
    txtFichero->setReadOnly(true);
    cmdAbreFichero = new QPushButton(QStringLiteral("..."), this);
    cmdAbreFichero->setObjectName(QStringLiteral("cmdAbreFichero"));
    cmdAbreFichero->setToolTip(QStringLiteral("Seleccionar fichero"));

    // ---- tabs and their frames
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setUsesScrollButtons(false);   // every tab shows whole, even at the least size
    for (const char* t : {"Operador P. Integrada", "Productores", "Parcelas Agrícolas", "Servicios técnicos",
                          "Recintos SIGPAC"})
        TabStrip1->addTab(QString::fromUtf8(t));
    auto* pila = new QWidget(this);
    auto* capas = new QStackedLayout(pila);
    capas->setStackingMode(QStackedLayout::StackOne);
    // Six entries for five tabs: entry 0 stays null so that the index is the tab number.
    // lblCuenta[1] stays null too, because tab 1 has no count, and loops over the counts must
    // start at 2.
    fraFicha.assign(6, nullptr);
    lblCuenta.assign(6, nullptr);
    for (int i = 1; i <= 5; ++i) {
        fraFicha[size_t(i)] = new QFrame(pila);
        fraFicha[size_t(i)]->setObjectName(QStringLiteral("fraFicha_%1").arg(i));
        capas->addWidget(fraFicha[size_t(i)]);
        if (i >= 2) {
            lblCuenta[size_t(i)] = new QLabel(fraFicha[size_t(i)]);
            lblCuenta[size_t(i)]->setObjectName(QStringLiteral("lblCuenta_%1").arg(i));
        }
    }

    // tab 1: applicant, code and campaign
    QFrame* f1 = fraFicha[1];
    auto* g1 = new QGridLayout(f1);
    // The labels are made without a parent here; the frame becomes their parent when its layout
    // takes them in.
    auto valor = [](const QString& nombre) {
        auto* l = ui::Nombrado<QLabel>(nombre);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(ui::Px(2400));
        return l;
    };
    g1->addWidget(new QLabel(QStringLiteral("Nombre o razón social solicitante:")), 0, 0, 1, 2);
    lblNombreOPI = valor(QStringLiteral("lblNombreOPI"));
    g1->addWidget(lblNombreOPI, 1, 0, 1, 4);
    lblProv = ui::Nombrado<QLabel>(QStringLiteral("lblProv"), QStringLiteral("Provincia en que se solicita: "));
    g1->addWidget(lblProv, 2, 0, 1, 2);
    lblProvincia = valor(QStringLiteral("lblProvincia"));
    g1->addWidget(lblProvincia, 3, 0, 1, 2);
    // operator code: community / province - register number
    Label4 = ui::Nombrado<QLabel>(QStringLiteral("Label4"), QStringLiteral("Código del operador:"));
    g1->addWidget(Label4, 4, 0);
    auto* codigo = new QHBoxLayout;
    lblCA = valor(QStringLiteral("lblCA"));
    lblCA->setMinimumWidth(ui::Px(500));
    txtCod[1] = new QLineEdit(f1);
    txtCod[1]->setObjectName(QStringLiteral("txtCod_1"));
    // The province part of the code comes from the file and cannot be typed, unlike the register
    // number in txtCod[2].
    txtCod[1]->setReadOnly(true);
    txtCod[1]->setEnabled(false);
    ui::LimitaTecleo(txtCod[1], 2);
    txtCod[1]->setFixedWidth(ui::Px(500));
    txtCod[2] = new QLineEdit(f1);
    txtCod[2]->setObjectName(QStringLiteral("txtCod_2"));
    ui::LimitaTecleo(txtCod[2], 5);
    txtCod[2]->setFixedWidth(ui::Px(1000));
    codigo->addWidget(new QLabel(QStringLiteral("C.Auton.")));
    codigo->addWidget(lblCA);
    codigo->addWidget(new QLabel(QStringLiteral("/")));
    codigo->addWidget(new QLabel(QStringLiteral("C. Provin")));
    codigo->addWidget(txtCod[1]);
    codigo->addWidget(new QLabel(QStringLiteral("-")));
    codigo->addWidget(txtCod[2]);
    codigo->addStretch();
    g1->addLayout(codigo, 5, 0, 1, 4);
    Label3 = ui::Nombrado<QLabel>(QStringLiteral("Label3"), QStringLiteral("Nº Inscripción en Registro de Operadores (5 dígitos)"));
    g1->addWidget(Label3, 6, 0, 1, 4);
    // The number is both the index in lblAgOPI and the end of the object name. There is a gap at
    // 9, which MuestraDatos passes over; entry 4 also goes into the file name NombrePropuesto
    // makes.
    const std::array<std::pair<int, const char*>, 7> agentes{{{4, " CIF/ NIF Titular"},
                                                              {5, " Dirección / Cód. Postal"},
                                                              {6, " Municipio"},
                                                              {7, " Provincia"},
                                                              {8, " Teléfono"},
                                                              {10, " Fax"},
                                                              {11, " Correo electrónico"}}};
    int fila = 7;
    for (const auto& [i, texto] : agentes) {
        lblEtiAgOPI[size_t(i)] = ui::Nombrado<QLabel>(QStringLiteral("lblEtiAgOPI_%1").arg(i), QString::fromUtf8(texto));
        lblAgOPI[size_t(i)] = valor(QStringLiteral("lblAgOPI_%1").arg(i));
        g1->addWidget(lblEtiAgOPI[size_t(i)], fila, 0);
        g1->addWidget(lblAgOPI[size_t(i)], fila, 1, 1, 3);
        ++fila;
    }
    fraAnio = new QGroupBox(f1);
    fraAnio->setObjectName(QStringLiteral("fraAño"));
    auto* ha = new QHBoxLayout(fraAnio);
    lblAnio = new QLabel(fraAnio);
    lblAnio->setObjectName(QStringLiteral("lblAño"));
    cmdAtras = new QPushButton(QStringLiteral("<"), fraAnio);
    cmdAtras->setObjectName(QStringLiteral("cmdAtras"));
    txtAnio = new QLineEdit(fraAnio);
    txtAnio->setObjectName(QStringLiteral("txtAño"));
    txtAnio->setReadOnly(true);
    txtAnio->setAlignment(Qt::AlignCenter);
    txtAnio->setFixedWidth(ui::Px(1100));
    cmdAvance = new QPushButton(QStringLiteral(">"), fraAnio);
    cmdAvance->setObjectName(QStringLiteral("cmdAvance"));
    for (QPushButton* b : {cmdAtras, cmdAvance}) b->setFixedWidth(ui::Px(400));
    ha->addWidget(lblAnio);
    ha->addWidget(cmdAtras);
    ha->addWidget(txtAnio);
    ha->addWidget(cmdAvance);
    ha->addStretch();
    g1->addWidget(fraAnio, 0, 4, 3, 2);
    fraCampania = new QGroupBox(f1);
    fraCampania->setObjectName(QStringLiteral("fraCampaña"));
    auto* gc = new QGridLayout(fraCampania);
    lblEcc = new QLabel(fraCampania);
    lblEcc->setObjectName(QStringLiteral("lblEcc"));
    lblCodAPI = new QLabel(fraCampania);
    lblCodAPI->setObjectName(QStringLiteral("lblCodAPI"));
    gc->addWidget(new QLabel(QStringLiteral("Entidad de certificación:"), fraCampania), 0, 0);
    gc->addWidget(lblEcc, 1, 0);
    gc->addWidget(new QLabel(QStringLiteral("El operador es un API:"), fraCampania), 2, 0);
    gc->addWidget(lblCodAPI, 3, 0);
    g1->addWidget(fraCampania, 3, 4, 4, 2);
    fraNomATRIA = new QGroupBox(f1);
    fraNomATRIA->setObjectName(QStringLiteral("fraNomATRIA"));
    auto* gn = new QVBoxLayout(fraNomATRIA);
    gn->addWidget(new QLabel(QStringLiteral("Denominación ATRIA:"), fraNomATRIA));
    txtNomATRIA = new QLineEdit(fraNomATRIA);
    txtNomATRIA->setObjectName(QStringLiteral("txtNomATRIA"));
    ui::LimitaTecleo(txtNomATRIA, 25);
    gn->addWidget(txtNomATRIA);
    // Hidden until Form_Load finds the ATRIA mode; in the other mode the name is neither asked for
    // nor checked.
    fraNomATRIA->hide();
    g1->addWidget(fraNomATRIA, 7, 4, 2, 2);
    lblHlpCodeATRIA = ui::Nombrado<QLabel>(QStringLiteral("lblHlpCodeATRIA"), QString());
    lblHlpCodeATRIA->setWordWrap(true);
    g1->addWidget(lblHlpCodeATRIA, 9, 4, 3, 2);
    // The seven rows of details start at row 7, so fila is 14 here: an empty row below them that
    // takes the spare height and keeps the fields together at the top.
    g1->setRowStretch(fila, 1);
    g1->setColumnStretch(3, 1);

    // tabs 2 to 5: the lists
    lvwProd = CreaLista(fraFicha[2], QStringLiteral("lvwProd"),
                        {{"Productor", 3000}, {"NIF/CIF", 1035}, {"Provincia", 900}, {"Municipio", 1440},
                         {"Domicilio / C.Postal", 3000}, {"Teléfono", 1440}, {"Fax", 1440}, {"Nombre", 0},
                         {"Apell-1", 0}, {"Apell-2", 0}});
    // The order of the columns must be that of the texts in the reader's rows, because LlenaLista
    // matches them by position, the hidden ones included.
    lvwParc = CreaLista(fraFicha[3], QStringLiteral("lvwParc"),
                        {{"Productor", 3000}, {"Nº Orden Parcela en Explot.", 1440}, {"Identificación", 1440},
                         {"Provincia", 900}, {"Municipio", 1440}, {"Codigo parc. agrícola", 2400},
                         {"Superf. Total", 1440, true}, {"Técnico", 3000}, {"UHC", 3000}, {"Cultivo", 1440},
                         {"CodST", 0}, {"Cód. Productor", 0}, {"Importar", 0}, {"Ciclo1", 1440}, {"Ciclo2", 1440},
                         {"Ciclo3", 1440}});
    lblParcelaSel = new QLabel(fraFicha[3]);
    lblParcelaSel->setObjectName(QStringLiteral("lblParcelaSel"));
    lblParcelaSel->setStyleSheet(QStringLiteral("color: red;"));
    // Holds the enclosures of one parcel at a time; it is refilled when a parcel is clicked and
    // while the import runs.
    lvwRecin = CreaLista(fraFicha[3], QStringLiteral("lvwRecin"),
                         {{"Provincia", 900}, {"Término", 1440}, {"Código recinto", 3000}, {"Digit. op.", 1440},
                          {"Superf.", 1440, true}});
    lvwServ = CreaLista(fraFicha[4], QStringLiteral("lvwServ"),
                        {{"Apell-Nombre", 3000}, {"CIF", 1035}, {"Tipo", 3000}, {"Empresa", 3000},
                         {"CIF/NIF empresa", 1440}});
    lvwExpl = CreaLista(fraFicha[5], QStringLiteral("lvwExpl"),
                        {{"Productor", 3000}, {"Nº Orden en Explot.", 900}, {"Identificación", 1440},
                         {"Provincia", 900}, {"Municipio", 1440}, {"Pol-Parc-Recinto", 1440}, {"Dogit. op.", 900},
                         {"Superf.", 1440, true}, {"Técnico", 3000}, {"UHC", 1440}, {"Especie", 3000}, {"CodST", 0},
                         {"Código", 0}, {"Código Parcela/Invernadero", 3000}, {"Ciclo1", 1500}, {"Ciclo2", 1500},
                         {"Ciclo3", 1500}});
    for (int i : {2, 4, 5}) {
        auto* v = new QVBoxLayout(fraFicha[size_t(i)]);
        v->addWidget(lblCuenta[size_t(i)]);
        // Three of the four list tabs have one list under the count; tab 3 is laid out apart
        // because it holds two.
        v->addWidget(i == 2 ? lvwProd : i == 4 ? lvwServ : lvwExpl, 1);
    }
    {
        auto* v = new QVBoxLayout(fraFicha[3]);
        v->addWidget(lblCuenta[3]);
        v->addWidget(lvwParc, 1);
        v->addWidget(lblParcelaSel);
        v->addWidget(lvwRecin, 1);
    }

    // ---- buttons along the bottom
    cmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdImprimir->setEnabled(false);
    lblMensaje1 = new QLabel(QStringLiteral("Sólo se importarán las parcelas correspondientes al cultivo"), this);
    lblMensaje1->setObjectName(QStringLiteral("lblMensaje1"));
    lblMensaje1->setStyleSheet(QStringLiteral("color: red;"));
    lblMensaje1->hide();
    cmdImportar[1] = new QPushButton(QStringLiteral("Importar en esta B.Datos"), this);
    cmdImportar[1]->setObjectName(QStringLiteral("cmdImportar_1"));
    cmdImportar[1]->hide();   // importing into the open database is not offered
    cmdImportar[1]->setEnabled(false);
    cmdImportar[0] = new QPushButton(QStringLiteral("Importar en B.Datos externa"), this);
    cmdImportar[0]->setObjectName(QStringLiteral("cmdImportar_0"));
    cmdImportar[0]->setEnabled(false);
    cmdCancelar = new QPushButton(QStringLiteral("Salir"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdAyuda = new QPushButton(QStringLiteral("?"), this);
    cmdAyuda->setObjectName(QStringLiteral("cmdAyuda"));
    cmdAyuda->setToolTip(QStringLiteral("Ayuda"));
    // A button of one pixel that serves to receive the focus: opening the file dialog and changing
    // tab move it here, away from the control that had it.
    cmdDummy = new QPushButton(this);
    cmdDummy->setObjectName(QStringLiteral("cmdDummy"));
    cmdDummy->setFixedSize(1, 1);
    cmdDummy->setFlat(true);

    auto* v = new QVBoxLayout(this);
    auto* hf = new QHBoxLayout;
    hf->addWidget(Label2);
    hf->addWidget(txtFichero, 1);
    hf->addWidget(cmdAbreFichero);
    v->addLayout(hf);
    v->addWidget(TabStrip1);
    v->addWidget(pila, 1);
    auto* hb = new QHBoxLayout;
    hb->addWidget(cmdDummy);
    hb->addWidget(lblMensaje1);
    hb->addStretch();
    hb->addWidget(cmdImprimir);
    hb->addSpacing(ui::Px(1260));
    hb->addWidget(cmdImportar[1]);
    hb->addWidget(cmdImportar[0]);
    hb->addWidget(cmdCancelar);
    hb->addWidget(cmdAyuda);
    v->addLayout(hb);

    // ---- handlers
    connect(cmdAbreFichero, &QPushButton::clicked, this, &frmImpDAFE::cmdAbreFichero_Click);
    connect(TabStrip1, &QTabBar::currentChanged, this, &frmImpDAFE::TabStrip1_Click);
    connect(cmdAvance, &QPushButton::clicked, this, &frmImpDAFE::cmdAvance_Click);
    connect(cmdAtras, &QPushButton::clicked, this, &frmImpDAFE::cmdAtras_Click);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmImpDAFE::cmdImprimir_Click);
    connect(cmdAyuda, &QPushButton::clicked, this, &frmImpDAFE::cmdAyuda_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmImpDAFE::cmdCancelar_Click);
    ui::TeclasDeVentana(this, cmdImportar[0], cmdCancelar);
    connect(cmdImportar[0], &QPushButton::clicked, this, [this] { Importa(); });
    connect(cmdDummy, &QPushButton::clicked, this, [] {});
    // The position in this array is the index handed to OrdenaLista, whose two arrays must stay in
    // the same order.
    const std::array<QTreeWidget*, 5> listas{lvwExpl, lvwProd, lvwServ, lvwParc, lvwRecin};
    for (int i = 0; i < 5; ++i)
        mdlFunciones::ConectaOrden(listas[size_t(i)], [this, i](int columna) { OrdenaLista(i, columna); });
    // itemClicked comes from a click of the user and not from setCurrentItem, so selecting a row
    // in code, as the import and the sort do, does not run SeleccionaParcela.
    connect(lvwParc, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* it) { SeleccionaParcela(lvwParc->indexOfTopLevelItem(it)); });
    // textEdited is sent for typing and not for setText, so MuestraDatos can fill the box without
    // the value coming back into Valores.
    connect(txtCod[2], &QLineEdit::textEdited, this, [this](const QString& t) { Valores.txtCod[2] = t; });
    connect(txtNomATRIA, &QLineEdit::textEdited, this, [this](const QString& t) { Valores.txtNomATRIA = t; });

    // the import shows the parcels it writes
    Valores.AlEmpezarImportacion = [this] {
        SeleccionaFicha(3);
        // Forgets a parcel held back by an earlier import; invalidating the timer below makes the
        // first parcel of this one show at once.
        parcelaSinMostrar_ = -1;
        vistaImportacion_.invalidate();
    };
    // The screen follows at the pace the import lets events through (every 40 ms): refilling
    // the lists for each of thousands of parcels would cost more than writing them. The last
    // parcel written is shown when the import ends.
    Valores.AlImportarParcela = [this](int i) {
        // If parcels 5, 6 and 7 arrive 10, 20 and 30 ms after the last one shown, they just
        // replace each other in parcelaSinMostrar_; one arriving at 45 ms is shown and starts the
        // count again.
        if (vistaImportacion_.isValid() && vistaImportacion_.elapsed() < 40) {
            parcelaSinMostrar_ = i;
            return;
        }
        MuestraParcelaImportada(i);
    };
}

// The parcel being written, selected in the parcel list, with its enclosures.
void frmImpDAFE::MuestraParcelaImportada(int fila)
{
    // Nothing is pending any more: this parcel is at least as recent as the one held back.
    parcelaSinMostrar_ = -1;
    LlenaLista(lvwRecin, Valores.lvwRecin);
    lblParcelaSel->setText(Valores.lblParcelaSel);
    // topLevelItem gives null for a row outside the list, and the selection then stays where it
    // was.
    if (QTreeWidgetItem* it = lvwParc->topLevelItem(fila)) {
        lvwParc->setCurrentItem(it);
        lvwParc->scrollToItem(it);
    }
    // Started after the refill, so the 40 ms count from the end of the drawing work and a slow
    // refill does not use them up.
    vistaImportacion_.start();
}

void frmImpDAFE::Mostrar(const QString& Modo)
{
    // Both copies of the mode must be set before Form_Load, which reads modo_ to choose the texts
    // and the fields; Valores.Modo is the copy that goes to the reader and the import.
    modo_ = Modo;
    Valores.Modo = Modo;
    Form_Load();
    ui::AbreMaximizada(this);
    ui::Ejecuta(*this);
}

void frmImpDAFE::Form_Load()
{
    FichaActual = 1;
    ColumnaOrden.fill(0);
    lblAnio->setText(gTxtCampania.isEmpty() ? QStringLiteral("Campaña de cultivo:") : gTxtCampania);
    // The number is what the campaign buttons move; the box and Valores.txtAnio hold the name made
    // from it, and the two are set together wherever the number changes.
    CampaniaSel = mdlCampania::CampaniaActual();
    txtAnio->setText(mdlCampania::NombreCampania(QString::number(CampaniaSel)));
    Valores.txtAnio = txtAnio->text();
    lblParcelaSel->clear();
    if (gCultivo == QLatin1String("Horticolas")) TabStrip1->setTabText(2, QStringLiteral("Parcela/Invernadero"));
    if (modo_ == QLatin1String("ATRIA")) {
        setWindowTitle(QStringLiteral("Importación datos ATRIA-DAFE"));
        fraCampania->hide();
        Label2->setText(QStringLiteral("Localización fichero exportado ATRIA:"));
        Label3->setText(QStringLiteral("Código interno"));
        Label4->setText(QStringLiteral("Código de ATRIA (*)"));
        TabStrip1->setTabText(0, QStringLiteral("ATRIA"));
        fraNomATRIA->show();
        // In this mode the second part of the code cannot be typed. Importa still demands five
        // characters in it, so they have to come from the file.
        txtCod[2]->setEnabled(false);
        lblHlpCodeATRIA->setText(QStringLiteral("(*) Este código (código C.A. + Provincia + 5 últimos dígitos del "
                                                "CIF/NIF solicitante) es sólo para uso interno del programa"));
    }
    SeleccionaFicha(1);
}

// ---------------------------------------------------------------- the file

void frmImpDAFE::cmdAbreFichero_Click()
{
    // Takes the focus off the button before the dialog opens.
    cmdDummy->setFocus();
    const QString carpeta = GetSetting(mdlConfig::kApp, gCultivo, QStringLiteral("DirImpDFE"));
    const QString ruta = ui::DialogoAbrir(QStringLiteral("Seleccion del Fichero exportado DAFE-MOVIL"), carpeta,
                                          QStringLiteral("Ficheros de texto (*.TXT *.txt)"));
    // A cancelled dialog leaves the file read before, its lists and the enabled buttons as they
    // are.
    if (ruta.isEmpty()) return;
    LeeFichero(ruta);
}

// Reads the file into Valores and shows the result; true when the reader accepted it. The import
// buttons are enabled here and nowhere else, so their state also tells TabStrip1_Click whether
// there is something to print.
bool frmImpDAFE::LeeFichero(const QString& ruta)
{
    Valores.RutaFichero = ruta;
    txtFichero->setText(ruta);
    Valores.txtAnio = txtAnio->text();
    const bool leido = mdlImpDAFE::LeeFicheroDAFE(Valores);
    // Runs after a failed read as well, so that the widgets show what Valores holds now and not
    // the lists of the file before.
    MuestraDatos();
    if (leido) {
        txtFichero->setText(ruta);
        cmdImportar[0]->setEnabled(true);
        cmdImportar[1]->setEnabled(true);
        // Tab 1 has no list to print, so printing waits for one of the tabs 2 to 5.
        cmdImprimir->setEnabled(FichaActual >= 2);
        // Both kinds of separator are looked for and the later one counts: for "C:/datos/a.txt"
        // barra is 8 and the saved folder is "C:/datos/", with its separator.
        const int barra = qMax(ruta.lastIndexOf(QLatin1Char('/')), ruta.lastIndexOf(QLatin1Char('\\')));
        if (barra >= 0) SaveSetting(mdlConfig::kApp, gCultivo, QStringLiteral("DirImpDFE"), ruta.left(barra + 1));
    } else {
        txtFichero->clear();
        cmdImportar[0]->setEnabled(false);
        cmdImportar[1]->setEnabled(false);
        cmdImprimir->setEnabled(false);
    }
    return leido;
}

// Copies one way, from Valores to the widgets. The campaign and the ATRIA name are left alone:
// they belong to the user and not to the file.
void frmImpDAFE::MuestraDatos()
{
    const mdlImpDAFE::ValoresVentana& v = Valores;
    lblNombreOPI->setText(v.lblNombreOPI);
    lblProvincia->setText(v.lblProvincia);
    lblCA->setText(v.lblCA);
    txtCod[1]->setText(v.txtCod[1]);
    txtCod[2]->setText(v.txtCod[2]);
    // The array has numbers without a label, such as 9, so the pointer is tested before its use.
    for (size_t i = 0; i < lblAgOPI.size(); ++i)
        if (lblAgOPI[i]) lblAgOPI[i]->setText(v.lblAgOPI[i]);
    lblEcc->setText(v.lblEcc);
    lblCodAPI->setText(v.lblCodAPI);
    for (int i = 2; i <= 5; ++i) lblCuenta[size_t(i)]->setText(v.lblCuenta[size_t(i)]);
    lblMensaje1->setVisible(v.lblMensaje1Visible);
    LlenaLista(lvwProd, v.lvwProd);
    LlenaLista(lvwParc, v.lvwParc);
    LlenaLista(lvwServ, v.lvwServ);
    LlenaLista(lvwExpl, v.lvwExpl);
    LlenaLista(lvwRecin, v.lvwRecin);
    lblParcelaSel->setText(v.lblParcelaSel);
}

void frmImpDAFE::LlenaLista(QTreeWidget* arbol, const mdlImpDAFE::ListaFilas& lista)
{
    // Deletes the rows, so a QTreeWidgetItem pointer taken before this call must not be used after
    // it.
    arbol->clear();
    const int columnas = arbol->columnCount();
    // One bit per column: for lvwRecin, whose surface is column 4, the mask is 16; for lvwParc,
    // with column 6, it is 64.
    quint32 derecha = 0;   // the columns shown right-aligned, looked up once for the whole list
    for (int c = 0; c < columnas && c < 32; ++c)
        if (arbol->property(QStringLiteral("derecha%1").arg(c).toUtf8().constData()).toBool()) derecha |= 1u << c;
    // a row's crop picture (its number is the crop number + 1), each one made once for the list
    QHash<int, QIcon> iconos;
    // Number 3 asks for the picture of crop 2; 0 or less means a row without a picture. The
    // pictures are kept in iconos, so thousands of rows of one crop share a single one.
    const auto icono = [&iconos](int numero) {
        if (numero <= 0) return QIcon();
        auto it = iconos.constFind(numero);
        if (it == iconos.constEnd()) it = iconos.insert(numero, mdlRecursos::IconoCultivo(numero - 1));
        return *it;
    };
    QList<QTreeWidgetItem*> items;
    items.reserve(lista.Cuenta());
    for (int i = 0; i < lista.Cuenta(); ++i)
        items << new FilaVista(lista[i], columnas, derecha, icono(lista[i].Icono));
    // The rows go in with one call, which makes the tree their owner and updates the view once
    // instead of row by row.
    arbol->addTopLevelItems(items);
    // the header shows the order the rows were put in
    if (lista.Ordenada) {
        // This just draws the arrow in the header, since sorting by the tree is turned off; the
        // rows already come in this order.
        arbol->header()->setSortIndicator(lista.ColumnaOrden, lista.Ascendente ? Qt::AscendingOrder : Qt::DescendingOrder);
        arbol->header()->setSortIndicatorShown(true);
    } else {
        mdlFunciones::QuitaOrden(arbol);
    }
}

// ---------------------------------------------------------------- tabs, campaign, sorting

void frmImpDAFE::SeleccionaFicha(int ficha)
{
    // currentChanged is not sent when the tab is already the current one, so in that case the
    // handler is called directly.
    if (TabStrip1->currentIndex() != ficha - 1) TabStrip1->setCurrentIndex(ficha - 1);   // runs TabStrip1_Click
    else TabStrip1_Click(ficha - 1);
}

void frmImpDAFE::TabStrip1_Click(int indice)
{
    // Moves the focus off the tab being left, so that it does not stay in a box that is about to
    // be hidden.
    cmdDummy->setFocus();
    const int ficha = indice + 1;
    // QTabBar reports -1 when it has no current tab, which would give 0 here, the null entry of
    // fraFicha.
    if (ficha < 1 || ficha > 5) return;
    cmdImprimir->setEnabled(ficha >= 2 && cmdImportar[0]->isEnabled());
    // isVisibleTo asks whether the frame would show if the window did, so the test also works from
    // Form_Load, before the window is on the screen.
    if (ficha == FichaActual && fraFicha[size_t(ficha)]->isVisibleTo(this)) return;
    if (auto* capas = qobject_cast<QStackedLayout*>(fraFicha[size_t(ficha)]->parentWidget()->layout()))
        capas->setCurrentWidget(fraFicha[size_t(ficha)]);
    FichaActual = ficha;
}

void frmImpDAFE::cmdAvance_Click()
{
    if (CampaniaSel >= kAnioMax) return;
    ++CampaniaSel;
    txtAnio->setText(mdlCampania::NombreCampania(QString::number(CampaniaSel)));
    // The import takes the campaign from Valores, so the copy follows the box at each step.
    Valores.txtAnio = txtAnio->text();
}

void frmImpDAFE::cmdAtras_Click()
{
    if (CampaniaSel <= kAnioMin) return;
    --CampaniaSel;
    txtAnio->setText(mdlCampania::NombreCampania(QString::number(CampaniaSel)));
    Valores.txtAnio = txtAnio->text();
}

// A header click: ascending by a new column, the order reversed on the same column. The
// window's lists and the rows the import reads are kept in the same order.
void frmImpDAFE::OrdenaLista(int indice, int columna)
{
    // Same order as the array of lists in the constructor: 0 is lvwExpl and 3 is lvwParc. The
    // index from the header click picks the data and its tree together.
    mdlImpDAFE::ListaFilas* listas[] = {&Valores.lvwExpl, &Valores.lvwProd, &Valores.lvwServ, &Valores.lvwParc,
                                        &Valores.lvwRecin};
    QTreeWidget* arboles[] = {lvwExpl, lvwProd, lvwServ, lvwParc, lvwRecin};
    mdlImpDAFE::ListaFilas& lista = *listas[indice];
    QTreeWidget* arbol = arboles[indice];
    // An empty list returns before ColumnaOrden is changed, so the click leaves no trace.
    if (lista.Cuenta() == 0) return;
    const QTreeWidgetItem* actual = arbol->currentItem();
    // The key is copied out now because LlenaLista deletes the item it is read from; it is also
    // what finds the row in its new place.
    const QString clave = actual ? actual->data(0, Qt::UserRole).toString() : QString();
    // A second click on column 3 turns ascending into descending; a click on column 5 after that
    // starts ascending again.
    const bool ascendente = columna == ColumnaOrden[size_t(indice)] ? !lista.Ascendente : true;
    // Sorts the data and not the tree, so the import goes through the parcels in the order on the
    // screen and the row numbers it reports fit the tree.
    lista.Ordena(columna, ascendente);
    ColumnaOrden[size_t(indice)] = columna;
    LlenaLista(arbol, lista);
    // ParcelaSeleccionada is a row position, which the sort has made stale, so it is worked out
    // again from the key.
    if (arbol == lvwParc && Valores.ParcelaSeleccionada >= 0) Valores.ParcelaSeleccionada = lista.Posicion(clave);
    if (!clave.isEmpty()) {
        const int pos = lista.Posicion(clave);
        // A position outside the list gives a null item, and then no row is selected.
        if (QTreeWidgetItem* it = arbol->topLevelItem(pos)) {
            arbol->setCurrentItem(it);
            arbol->scrollToItem(it);
        }
    }
}

void frmImpDAFE::SeleccionaParcela(int fila)
{
    // The enclosures of the clicked parcel are put in Valores first; the list and the red label
    // are then filled from there.
    mdlImpDAFE::lvwParc_ItemClick(Valores, fila);
    LlenaLista(lvwRecin, Valores.lvwRecin);
    lblParcelaSel->setText(Valores.lblParcelaSel);
}

// ---------------------------------------------------------------- print, help, close

void frmImpDAFE::cmdImprimir_Click()
{
    // Tab 3 prints its parcels and not the enclosures under them; tab 1 has nothing to print and
    // gives null.
    QTreeWidget* lista = FichaActual == 2   ? lvwProd
                         : FichaActual == 3 ? lvwParc
                         : FichaActual == 4 ? lvwServ
                         : FichaActual == 5 ? lvwExpl
                                            : nullptr;
    if (!lista) return;
    if (!HayImpresoras(true)) return;
    int orientacion = 1;
    if (!Impresoras::DialogoImpresora(orientacion)) return;
    try {
        QString titulo = TabStrip1->tabText(FichaActual - 1);
        titulo += modo_ == QLatin1String("ATRIA") ? ".  ATRIA: " + txtNomATRIA->text()
                                                  : ".  Operador: " + lblNombreOPI->text();
        titulo += "  cód: " + lblCA->text() + "/" + txtCod[1]->text() + "-" + txtCod[2]->text();
        mdlStdModulo::ImprimeLista(lista, titulo, QString(), QString());
        // A print cancelled half-way raises no error, so it is asked about here; otherwise the
        // message below would say the document had been sent.
        if (Impresoras::Printer().UltimoCancelado()) return;
    } catch (...) {
        return;   // a print that fails says nothing
    }
    ui::MsgBox(QStringLiteral("Documento enviado a la impresora"));
}

void frmImpDAFE::cmdAyuda_Click()
{
    mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + QStringLiteral("/UlveraN.chm"),
                               mdlStdModulo::AyudaContexto, 140);
}

void frmImpDAFE::cmdCancelar_Click() { close(); }

// ---------------------------------------------------------------- the import

void frmImpDAFE::AvisaCampoVacio(QLineEdit* caja, const QString& texto)
{
    // Both boxes this is called with are on tab 1, which must be in front for the red box to be
    // seen.
    SeleccionaFicha(1);
    // The style is kept so that the box gets back exactly what it had once the message is closed.
    const QString estilo = caja->styleSheet();
    caja->setStyleSheet(QStringLiteral("background: red;"));
    ui::MsgBox(texto, ui::vbInformation);
    caja->setStyleSheet(estilo);
    // In ATRIA mode the code box is disabled and could not take the focus.
    if (caja->isEnabled()) caja->setFocus();
}

QString frmImpDAFE::NombrePropuesto() const
{
    // With "X1" as the holder's CIF/NIF and the crop Horticolas the name is "OPI_X1_Horticolas_",
    // then today's date as year, month and day, then ".MDB".
    return (modo_ == QLatin1String("ATRIA") ? QStringLiteral("ATRIA_") : QStringLiteral("OPI_")) + lblAgOPI[4]->text() +
           "_" + gCultivo + "_" + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + ".MDB";
}

// A database in use: the open data database itself, or one whose lock or journal file is there.
bool frmImpDAFE::EnUso(const QString& ruta) const
{
    // Compares canonical paths, so the open database is recognised by whatever path it was chosen.
    // Importa calls this after checking that ruta exists, since a missing file has an empty
    // canonical path.
    if (BD && !BD->Ruta().isEmpty() && QFileInfo(BD->Ruta()).canonicalFilePath() == QFileInfo(ruta).canonicalFilePath())
        return true;
    // For "a.MDB" the names are "a.ldb", where the last three characters are replaced, and
    // "a.MDB-wal", where the ending is added to the whole name.
    return QFile::exists(ruta.left(ruta.size() - 3) + QStringLiteral("ldb")) || QFile::exists(ruta + "-wal");
}

// Writes the parcels read from the file into a new database and returns its path, or an empty text
// when something was missing, the user gave up or the work failed. The checks come first, then the
// questions to the user, and then the filling of a temporary copy of the template, which takes the
// chosen name at the very end.
QString frmImpDAFE::Importa()
{
    // The boxes are read once more at this point, so the import works with what is on the screen
    // whatever way the texts got there.
    Valores.txtAnio = txtAnio->text();
    Valores.txtCod[2] = txtCod[2]->text();
    Valores.txtNomATRIA = txtNomATRIA->text();
    if (Valores.lvwParc.Cuenta() == 0) {
        SeleccionaFicha(3);
        ui::MsgBox(QStringLiteral("No hay parcelas para importar"), ui::vbOKOnly);
        return {};
    }
    // Spaces at the ends do not count: " 1234" fills the five places of the box but is refused.
    if (txtCod[2]->text().trimmed().size() < 5) {
        // Label3 is put into the message because its text depends on the mode: the register
        // number, or "Código interno" for an ATRIA.
        AvisaCampoVacio(txtCod[2], QStringLiteral("Debe rellenar el ") + Label3->text());
        return {};
    }
    if (modo_ == QLatin1String("ATRIA") && txtNomATRIA->text().trimmed().isEmpty()) {
        AvisaCampoVacio(txtNomATRIA, QStringLiteral("Debe introducir un nombre para la ATRIA"));
        return {};
    }
    ui::MsgBox(QStringLiteral("Seleccione la localización y nombre para crear una nueva Base de Datos con las parcelas "
                              "importadas"),
               ui::vbInformation);
    const QString ruta = ui::DialogoGuardar(QStringLiteral("Nueva Base Datos Ulvera con parcelas importadas"),
                                            gCarpetaBD + NombrePropuesto(), QStringLiteral("Base Datos (*.MDB)"));
    if (ruta.isEmpty()) return {};
    // The empty database that serves as template lies in the program folder and is named after
    // gNomBD with "4.MDB" added.
    const QString plantilla = mdlConfig::CarpetaPrograma() + "/" + gNomBD + "4.MDB";
    if (!QFile::exists(plantilla)) {
        ui::MsgBox(QStringLiteral("Falta fichero: \r") + plantilla, ui::vbCritical);
        return {};
    }
    if (QFile::exists(ruta)) {
        // Asked before the question about replacing, so that the user does not agree to something
        // that is then refused.
        if (EnUso(ruta)) {
            ui::MsgBox(QStringLiteral("Ya existe una Base de datos con ese nombre y está en uso. Debe exportar con otro nombre"),
                       ui::vbInformation);
            return {};
        }
        if (ui::MsgBox(QStringLiteral("Ya existe el fichero. ¿Reemplazar?"), ui::vbQuestion | ui::vbYesNo) != ui::vbYes)
            return {};
    }
    // The new database is made beside the chosen name and replaces a file there only when whole:
    // a failure leaves no half-made database and the earlier file as it was.
    ArchivoEntero archivo(ruta);
    // The rows go to this path, while the messages and the returned value speak of ruta, the name
    // the user chose.
    const QString temporal = archivo.Temporal();
    if (!archivo.CopiaDe(plantilla)) {
        ui::MsgBox(QStringLiteral("No se ha podido crear el fichero: \r") +
                       (archivo.Causa().isEmpty() ? ruta : archivo.Causa()),
                   ui::vbCritical);
        return {};
    }
    // Gives the owner the right to write whatever permissions the template has, because the copy
    // is opened and filled next.
    QFile::setPermissions(temporal, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);

    {
        // Lives in a block of its own, so that the database object is gone before ConfirmaBD puts
        // the file in its final place.
        BDatos nueva;
        if (nueva.Abrir(temporal, QString()) != 1) {
            archivo.DescartaBD();
            return {};
        }
        // The lists and data the new database takes from the open one: a table read short because
        // the open database is damaged (the copies pass it over) leaves no database behind.
        mdlExpImp::DanioCopia danio;
        try {
            // Being inside the try, the transaction object is destroyed before the handler closes
            // the database.
            TransaccionBD t(nueva);
            mdlImpDAFE::ImportaParcelas(Valores, nueva);
            // The pace limit may have held back the last parcels; this brings the screen to the
            // final one before the tables are copied.
            if (parcelaSinMostrar_ >= 0) MuestraParcelaImportada(parcelaSinMostrar_);
            for (const char* tabla : {"D_AGENDA", "D_MAQUINAS", "D_MAQUINAREV2"})
                mdlExpImp::CopiaTabla(*BD, nueva, QString::fromLatin1(tabla), QString(), QString(), -1);
            // From here on the data comes from the open database and not from the mobile file: the
            // choice of samplings, the lists and the climate data.
            mdlExpImp::CopiaSeleccionMuestreos(*BD, nueva);
            mdlAct2Camp::CopiaListas(*BD, nueva);
            mdlAct2Camp::CopiaClima(*BD, nueva, 0);
            // The copies do not stop at a table read short, so it is asked here, before Confirma;
            // the throw leads to the same handler as any other database error.
            if (danio.Danio()) throw *danio.Danio();
            t.Confirma();
        } catch (const ErrorBD& e) {
            // Closed first, because the file it holds open is about to be discarded.
            nueva.Cerrar();
            // the engine's message names the file chosen, not the one being filled beside it
            const QString causa = archivo.CausaDeErrorBD(e);
            archivo.DescartaBD();
            // If the watch saw damage, the message names the table, even when the error caught is
            // another one that came up later.
            if (danio.Danio())
                ui::MsgBox(QStringLiteral("No se ha creado la Base de Datos: al copiar la tabla %1 no se han podido "
                                          "leer enteros los datos.\n%2\nNo se ha escrito el fichero %3; el que "
                                          "hubiera con ese nombre se conserva.")
                               .arg(danio.Tabla(), causa, QDir::toNativeSeparators(ruta)),
                           ui::vbExclamation);
            else
                ui::MsgBox(QStringLiteral("No se ha creado la Base de Datos: ") + causa, ui::vbExclamation);
            return {};
        }
        // The file must be closed and complete before it takes the chosen name.
        nueva.Cerrar();
    }
    // The chosen name changes hands here, so this can still fail with the database filled, and the
    // function then returns an empty text like the other failures.
    if (!archivo.ConfirmaBD()) {
        ui::MsgBox(QStringLiteral("No se ha creado la Base de Datos: ") + archivo.Causa(), ui::vbExclamation);
        return {};
    }
    ui::MsgBox(QStringLiteral("Se ha creado la siguiente Base de Datos con las parcelas importadas:\r\r") + ruta +
                   QStringLiteral("\r\rPuede abrirla directamente con este programa, o utilizar la opción de Importar "
                                  "Datos del menú principal para incorporar las parcelas a esta base de datos"),
               ui::vbInformation);
    // A path that is not empty tells the caller that the database is in place under this name.
    return ruta;
}
