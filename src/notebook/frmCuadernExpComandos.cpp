// The commands of the notebook window: new notebook and change of code (through the
// new-notebook dialog), deletion, editing of the header, the cover logo, leaving, the
// notebook exchange file and the printing and spreadsheet copy of the parcel lists.
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QTreeWidget>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/SinError.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlSQL.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/print/mdlStdModuloImpresion.h"
#include "core/ui/Prompts.h"
#include "notebook/frmCuadernExp.h"
#include "notebook/mdlFicheroCuadernos.h"
#include "operators/frmNewCE.h"

using namespace mdlVariables;

namespace {
const QString kCuaderno = QStringLiteral("Cuaderno Explotación");

bool PasaClave() { return mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada); }
}  // namespace

void frmCuadernExp::SalEdicion()
{
    if (Editando()) mnuEditar_Click();
}

// ---------------------------------------------------------------- new notebook, new code

void frmCuadernExp::mnuNuevo_Click(int Index)
{
    if (!PasaClave()) return;
    SalEdicion();
    QString codigo = Index == 2 ? lblNombre->text() : cuadernoSel_;
    if (Index == 2 && codigo.isEmpty()) {
        ui::MsgBox("No hay seleccionado ningún " + kCuaderno, ui::vbInformation);
        return;
    }
    if (modo_ == 2) anioNuevos_ = anioMostrado_;
    frmNewCE dialogo(this);
    dialogo.BD = BD;
    const int r = dialogo.Mostrar(Index, anioNuevos_, codigo);
    if (r < 1) {
        // opened for a new notebook of an operator: nothing more to do when it is not made
        if (r == 0 && cuadernoSel_.endsWith(QLatin1String("----"))) done(QDialog::Rejected);
        return;
    }
    // a new notebook is shown in its own campaign, which may be one the list did not hold yet
    const int anio = Index == 1 ? anioNuevos_ : anioMostrado_;
    RecargaCampanias(mdlCampania::NombreCampania(QString::number(anio)));
    SinError([&] { EligeCuaderno(codigo); });
    resultado_ = codigo;
}

// ---------------------------------------------------------------- deletion

void frmCuadernExp::mnuDelCuaderno_Click()
{
    if (!PasaClave()) return;
    const QString codigo = lblNombre->text();
    if (codigo.isEmpty()) {
        ui::MsgBox("No hay seleccionado ningún " + kCuaderno, ui::vbInformation);
        return;
    }
    if (ui::MsgBox("Eliminar cuaderno: " + codigo, ui::vbYesNo) != ui::vbYes) return;
    const QString campania = cmbAnios->currentText();
    SalEdicion();
    // only the notebook row goes: its parcels keep its code and their numbers in it, and its
    // plans stay, so that a notebook made again with the same code finds them all
    try {
        BD->Ejecutar("DELETE * FROM D_CUADERNOS WHERE CODIGO = " + mdlSQL::Texto(codigo) + " ");
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbExclamation);
    }
    LimpiaCuaderno();
    RecargaCampanias(campania);
}

// ---------------------------------------------------------------- editing, logos, leaving

void frmCuadernExp::mnuEditar_Click()
{
    if (!PasaClave()) return;
    if (Editando()) TerminaEdicion(false);
    else ModoEdicion(true);
}

QString frmCuadernExp::EligeFicheroLogo(const QString& palabra)
{
    return ui::DialogoAbrir("Logotipo " + palabra, QString(), "Imágenes (*.bmp *.dib *.jpg *.gif *.png)");
}

void frmCuadernExp::mnuLogoPI_Click()
{
    const QString ruta = EligeFicheroLogo("Producción Integrada");
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile()) return;
    // a file that is no picture is named, and the logo in use stays
    if (mdlFunciones::LeeImagen(ruta).isNull()) {
        ui::MsgBox("El fichero " + ruta + " no es una imagen válida o está dañado: se mantiene el logotipo anterior.",
                   ui::vbExclamation);
        return;
    }
    SaveSetting("Ulvera", gCultivo, "LogoPI", ruta);
    MuestraLogoPI(ruta);
}

void frmCuadernExp::mnuDefLogoPI_Click()
{
    SaveSetting("Ulvera", gCultivo, "LogoPI", "-");
    MuestraLogoPI("-");
}

void frmCuadernExp::mnuSalir_Click()
{
    if (!TerminaEdicion(true)) return;
    done(QDialog::Rejected);
}

// ---------------------------------------------------------------- exchange file

void frmCuadernExp::mnuExportar_Click()
{
    if (Editando()) GuardaCuaderno(*BD, lblNombre->text());
    mdlFicheroCuadernos::ComandoExportar(*BD);
}

void frmCuadernExp::mnuImportar_Click()
{
    if (!PasaClave()) return;
    if (Editando()) GuardaCuaderno(*BD, lblNombre->text());
    const QString campania = cmbAnios->currentText();
    const QString codigo = lblNombre->text();
    if (mdlFicheroCuadernos::ComandoImportar(*BD) != 1) return;
    SinError([&] {
        RecargaCampanias(campania);
        if (!codigo.isEmpty()) EligeCuaderno(codigo);
    });
}

// ---------------------------------------------------------------- lists: printer, spreadsheet

// The title of the parcel (1) or enclosure (2) list, printed or copied to a spreadsheet: the
// list, the notebook and, for vegetables, the cycle, apart from the notebook code.
QString frmCuadernExp::TituloListaPAyRec(int Index) const
{
    QString titulo = lblPAyRec[Index]->text() + " de " + kCuaderno + ": " + lblNombre->text();
    if (gCultivo == QLatin1String("Horticolas")) titulo += QLatin1Char(' ') + cmbCiclo->currentText();
    return titulo;
}

void frmCuadernExp::cmdImpPAyRec_Click(int Index)
{
    AparcaFoco();
    if (Index < 1 || Index > 2) return;
    QTreeWidget* lista = ListaDeIndice(Index);
    if (lista->topLevelItemCount() == 0) return;
    if (!HayImpresoras(true)) return;
    int orientacion = 1;
    if (!Impresoras::DialogoImpresora(orientacion)) return;   // a cancelled dialog prints nothing
    try {
        const QString titulo = TituloListaPAyRec(Index);
        const QString pie = QString::number(lista->topLevelItemCount()) +
                            (Index == 1 ? " Parcelas Agrícolas.  " : " Recintos.  ") + lblSuperficies->text();
        mdlStdModulo::ImprimeLista(lista, titulo, QString(), pie);
        if (Impresoras::Printer().UltimoCancelado()) return;
    } catch (...) {
        return;
    }
    ui::MsgBox("Documento enviado a la impresora");
}

void frmCuadernExp::cmdPAyRecExcel_Click(int Index)
{
    AparcaFoco();
    if (Index < 1 || Index > 2) return;
    QTreeWidget* lista = ListaDeIndice(Index);
    if (lista->topLevelItemCount() == 0) {
        ui::MsgBox("No hay datos que exportar", ui::vbExclamation);
        return;
    }
    // the file is proposed under the list's title
    const QString titulo = TituloListaPAyRec(Index);
    // the parcels' "Nº Orden" is an order number, aligned with blanks in the list
    mdlStdModulo::ListaAExcel(lista, QString(), Index == 1 ? QList<int>{0} : QList<int>{}, titulo);
}
