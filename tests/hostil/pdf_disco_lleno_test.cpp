// Every document the program prints to a PDF file, from the main window on a shipped example,
// onto a disk that is full or has room for only half of it, with an earlier PDF under
// the chosen name: the earlier file stays byte for byte, the message names the cause and the
// chosen file (never the hidden file written beside it), no success follows, and nothing of the
// new document is left on the disk. A notebook print stopped by a damaged table leaves no part of
// the document under the chosen name either.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <functional>
#include <iostream>

#include <sqlite3.h>

#include "FallosArchivo.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "applications/frmVistaPrevImp.h"
#include "charts/dialogs/frmPreImp.h"
#include "charts/window/frmGraficas.h"
#include "core/mdlFunciones.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/print/mdlStdModuloImpresion.h"
#include "core/ui/Prompts.h"
#include "exchange/window/frmExpImp.h"
#include "mainwindow/shell/frmMain.h"
#include "notebook/frmCuadernExp.h"
#include "notebook/print/fraOpImpCuaderno.h"
#include "reports/print/frmImprOPC.h"

namespace {

// A shipped example on one of its parcels in campaign 2024.
struct Ejemplo {
    const char* cultivo;
    int numCultivo;
    const char *prov, *term, *parcela, *nombre;
};
const Ejemplo kHorticolas{"Horticolas", 10, "04", "902", "012-00045-01-001", "Inv. Tomate Rama"};
// sampling cards are printed for the first crops only
const Ejemplo kOlivo{"Olivo", 2, "23", "092", "015-00210-01", "Olivar del Camino"};
constexpr int kAnio = 2024;

// Texts that say a print went well: none may follow a failed one.
const char* const kExitos[] = {"Documento enviado a la impresora"};

// A PDF writer as a user reaches it: 'imprime' starts it from the main window on the parcel
// shown; the printer dialog (PDF chosen) and the file name asked are answered by the fixture.
struct Impreso {
    const char* nombre;
    std::function<void(frmMain*, ui::GuionUI&)> imprime;
    const Ejemplo* ejemplo = &kHorticolas;
};

void Elige(QComboBox* c, int i)
{
    c->setCurrentIndex(i);
    emit c->activated(i);
}

// The notebook window from the tools menu, 'mano' run in it.
void EnCuadernos(ui::GuionUI& g, frmMain* f, const std::function<void(frmCuadernExp&)>& mano)
{
    bool abierta = false;
    g.Ventana("frmCuadernExp", [&](QDialog& d) {
        abierta = true;
        mano(static_cast<frmCuadernExp&>(d));
        return 0;
    });
    f->mnuCuaderno->trigger();
    EXPECT_TRUE(abierta) << "la ventana de cuadernos no se abre";
}

// The whole notebook printed from its print panel.
void ImprimeCuaderno(frmMain* f, ui::GuionUI& g)
{
    EnCuadernos(g, f, [](frmCuadernExp& v) {
        v.BotonToolbar("Imprimir")->trigger();
        v.panelImp->cmdImp->click();
        v.panelImp->cmdOpImpSalir->click();
        v.mnuSalir->trigger();
    });
}

const Impreso kImpresos[] = {
    {"orden de tratamiento",
     [](frmMain* f, ui::GuionUI& g) {
         f->tbsDatos->Selecciona(3);
         ASSERT_EQ(f->FichaActual, 5);
         ASSERT_GT(f->cmbFechas[5]->count(), 0);
         Elige(f->cmbFechas[5], 0);
         bool abierta = false;
         g.Ventana("frmVistaPrevImp", [&](QDialog& d) {
             abierta = true;
             static_cast<frmVistaPrevImp&>(d).mnuImprimir->trigger();
             return int(QDialog::Rejected);
         });
         f->mnuIOrden[1]->trigger();
         EXPECT_TRUE(abierta);
     }},
    {"lista de recintos de la parcela", [](frmMain* f, ui::GuionUI&) {
         f->mnuRelParcSIG->trigger();
         ASSERT_GT(f->lvwRefParcSIG->topLevelItemCount(), 0);
         f->cmdImprCE->click();
     }},
    {"informe de operaciones",
     [](frmMain* f, ui::GuionUI& g) {
         f->tbsDatos->Selecciona(4);
         g.Ventana("frmImprOPC", [](QDialog& d) {
             auto& v = static_cast<frmImprOPC&>(d);
             v.cmdImprimir->click();
             v.cmdCancelar->click();
             return 0;
         });
         f->mnuImpDatos->trigger();
     }},
    {"fichas de muestreo",
     [](frmMain* f, ui::GuionUI& g) {
         bool abierta = false;
         g.Ventana("frmExpImp", [&](QDialog& d) {
             abierta = true;
             auto& w = static_cast<frmExpImp&>(d);
             w.optCriterio[0]->click();
             w.cmdAddTodos->click();
             EXPECT_GT(w.lstSelecc->count(), 0);
             w.cmdImprimir->click();
             return int(QDialog::Rejected);
         });
         f->mnuImprimir[1]->trigger();
         EXPECT_TRUE(abierta);
     },
     &kOlivo},
    {"grafica",
     [](frmMain* f, ui::GuionUI& g) {
         g.Ventana("frmPreImp", [](QDialog& d) {
             static_cast<frmPreImp&>(d).mnuImprimir->trigger();
             return 1;
         });
         bool abierta = false;
         g.Ventana("frmGraficas", [&](QDialog& d) {
             abierta = true;
             auto& gr = static_cast<frmGraficas&>(d);
             if (gr.cmbMuestreos->count() > 0) Elige(gr.cmbMuestreos, 0);
             if (gr.cmbDatos->count() > 0) Elige(gr.cmbDatos, 0);
             gr.cmdRepresentar->click();
             gr.mnuImprimir->trigger();
             return 0;
         });
         f->mnuGraficas_Click();
         EXPECT_TRUE(abierta);
     }},
    {"cuaderno de explotacion", ImprimeCuaderno},
    {"lista de parcelas del cuaderno",
     [](frmMain* f, ui::GuionUI& g) {
         EnCuadernos(g, f, [](frmCuadernExp& v) {
             v.cmdImpPAyRec[1]->click();
             v.mnuSalir->trigger();
         });
     }},
};

class PdfDiscoLleno : public PruebaVentanaPrincipal {
protected:
    void TearDown() override
    {
        Impresoras::SinImpresoras(false);
        PruebaVentanaPrincipal::TearDown();
    }

    // The main window of a fresh copy of the example on its parcel; 'prepara' may change the
    // copy before the window opens it.
    frmMain* AbreEjemplo(const Ejemplo& e, const std::function<void(const QString&)>& prepara = {})
    {
        if (frmMain::Instancia()) delete frmMain::Instancia();
        NuevoEntorno();
        const QString ruta = CopiaEjemplo(e.cultivo);
        if (ruta.isEmpty()) return nullptr;
        if (prepara) prepara(ruta);
        ui::GuionUI g;
        g.AceptaMensajes(ui::vbYes);
        frmMain* f = Abre(e.numCultivo);
        if (!f || !IrA(f, e.prov, e.term, kAnio, e.parcela, e.nombre)) return nullptr;
        return f;
    }

    // Runs the writer into 'pdf' with the PDF printer chosen, every question answered yes;
    // the prompts shown.
    static QList<ui::Mostrado> Imprime(const Impreso& impreso, frmMain* f, const QString& pdf)
    {
        Impresoras::SinImpresoras(false);
        EXPECT_TRUE(Impresoras::Elige("PDF"));
        ui::GuionUI g;
        g.AceptaMensajes(ui::vbYes);
        g.Ventana("dlgImpresora", [](QDialog& d) {
            auto& v = static_cast<dlgImpresora&>(d);
            v.cboImpresoras->setCurrentIndex(v.cboImpresoras->findText("PDF"));
            v.cmdAceptar->click();
            return v.result();
        });
        g.Espera("Guardar", "PDF", pdf);
        impreso.imprime(f, g);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
        return g.Mostrados();
    }

    static QByteArray Bytes(const QString& ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QStringList Archivos(const QString& carpeta)
    {
        return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
};

std::string Textos(const QList<ui::Mostrado>& m)
{
    QStringList r;
    for (const ui::Mostrado& x : m) r << x.tipo + ": " + x.texto;
    return r.join("\n").toStdString();
}

TEST_F(PdfDiscoLleno, CadaImpresoConservaElAnteriorYDiceLaCausa)
{
    for (const Impreso& impreso : kImpresos) {
        SCOPED_TRACE(impreso.nombre);
        frmMain* f = AbreEjemplo(*impreso.ejemplo);
        ASSERT_NE(f, nullptr);
        const QString carpeta = entorno->Ruta("disco");
        DiscoPequenio disco(carpeta, 16 * 1024);
        if (!disco.Montado()) {
            std::cout << "[ SKIPPED  ] impresos en un disco lleno: no se puede montar un disco pequeño\n";
            return;
        }
        const QString pdf = carpeta + "/impreso.pdf";
        // the earlier document, printed whole while there is room
        ASSERT_NO_FATAL_FAILURE(Imprime(impreso, f, pdf));
        const QByteArray anterior = Bytes(pdf);
        ASSERT_GT(anterior.size(), 1000);
        ASSERT_TRUE(anterior.trimmed().endsWith("%%EOF"));

        struct Modo {
            const char* nombre;
            long long libre;
        };
        for (const Modo& modo : {Modo{"disco lleno", 0}, Modo{"sitio para la mitad", anterior.size() / 2}}) {
            SCOPED_TRACE(modo.nombre);
            QFile::remove(carpeta + "/relleno");
            disco.Llena(modo.libre);
            QList<ui::Mostrado> mostrados;
            ASSERT_NO_FATAL_FAILURE(mostrados = Imprime(impreso, f, pdf));
            EXPECT_TRUE(Bytes(pdf) == anterior) << "el archivo anterior ha cambiado";
            EXPECT_EQ(Archivos(carpeta), QStringList({"impreso.pdf", "relleno"}));
            bool avisado = false;
            for (const ui::Mostrado& m : mostrados) {
                if (m.tipo != "MsgBox") continue;
                if (m.texto.contains("el disco está lleno") && m.texto.contains(pdf)) avisado = true;
                EXPECT_FALSE(m.texto.contains(carpeta + "/.")) << "nombra el archivo oculto: " << m.texto.toStdString();
                for (const char* exito : kExitos) EXPECT_FALSE(m.texto.contains(exito)) << m.texto.toStdString();
            }
            EXPECT_TRUE(avisado) << Textos(mostrados);
        }
    }
}

// ---------------------------------------------------------------- a damaged table

// Overwrites the pages of the table's records that hold rows of the parcel 'danio' and none of
// the parcel 'intacta' (the one the main window shows), where the engine finds them only when it
// reads those rows; false when no such page is found.
bool DaniaTabla(const QString& ruta, const QString& tabla, const QString& danio, const QString& intacta)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    const auto consulta = [&](const QString& sql, const std::function<void(sqlite3_stmt*)>& fila) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) return;
        while (sqlite3_step(st) == SQLITE_ROW) fila(st);
        sqlite3_finalize(st);
    };
    // everything in the main file, no journal beside it
    consulta("PRAGMA wal_checkpoint(TRUNCATE)", [](sqlite3_stmt*) {});
    int tamPagina = 0;
    consulta("PRAGMA page_size", [&](sqlite3_stmt* st) { tamPagina = sqlite3_column_int(st, 0); });
    // the leaves in key order, and the rows' parcels in the same order
    QList<std::pair<int, int>> hojas;
    consulta("SELECT pageno, ncell FROM dbstat WHERE name = '" + tabla + "' AND pagetype = 'leaf' ORDER BY path",
             [&](sqlite3_stmt* st) { hojas.append({sqlite3_column_int(st, 0), sqlite3_column_int(st, 1)}); });
    QStringList parcelas;
    consulta("SELECT CODIGOPT FROM " + tabla + " ORDER BY rowid", [&](sqlite3_stmt* st) {
        parcelas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    });
    sqlite3_close(db);
    QList<int> daniar;
    qsizetype fila = 0;
    for (const auto& [pagina, celdas] : hojas) {
        const QStringList suyas = parcelas.mid(fila, celdas);
        fila += celdas;
        if (suyas.contains(danio) && !suyas.contains(intacta)) daniar << pagina;
    }
    if (daniar.isEmpty() || tamPagina <= 0) return false;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadWrite)) return false;
    for (int pagina : daniar)
        if (!f.seek(qint64(pagina - 1) * tamPagina) || f.write(QByteArray(tamPagina, '\x5a')) != tamPagina) return false;
    return true;
}

// With pages of the operations table damaged, the notebook's print stops at the sheet that reads
// them, names the error, and leaves the earlier PDF under the chosen name as it was and nothing of
// the new one.
TEST_F(PdfDiscoLleno, CuadernoDetenidoPorTablaDaniadaNoDejaParteDelDocumento)
{
    {
        const char* const tabla = "D_OPC";
        bool daniada = false;
        // the other greenhouse of the notebook: the main window shows the tomato one
        frmMain* f = AbreEjemplo(kHorticolas, [&](const QString& ruta) {
            daniada = DaniaTabla(ruta, tabla, "04-902-013-00102-02-001", "04-902-012-00045-01-001");
        });
        ASSERT_TRUE(daniada);
        ASSERT_NE(f, nullptr);
        const QString pdf = entorno->Ruta("cuaderno.pdf");
        const QByteArray anterior = "%PDF-1.4\n% un documento anterior\n%%EOF\n";
        {
            QFile a(pdf);
            ASSERT_TRUE(a.open(QIODevice::WriteOnly));
            a.write(anterior);
        }
        const Impreso cuaderno{"cuaderno", ImprimeCuaderno};
        QList<ui::Mostrado> mostrados;
        ASSERT_NO_FATAL_FAILURE(mostrados = Imprime(cuaderno, f, pdf));
        EXPECT_TRUE(Bytes(pdf) == anterior) << "el documento anterior ha cambiado: " << Bytes(pdf).size() << " bytes";
        EXPECT_TRUE(Archivos(QFileInfo(pdf).absolutePath()).filter(".cuaderno.pdf").isEmpty());
        bool detenido = false, avisado = false;
        for (const ui::Mostrado& m : mostrados) {
            if (m.texto.contains("Error al imprimir la ficha")) detenido = true;
            if (m.texto.contains(pdf) && m.texto.contains("no se ha creado")) avisado = true;
        }
        EXPECT_TRUE(detenido) << Textos(mostrados);
        EXPECT_TRUE(avisado) << Textos(mostrados);
    }
}

}  // namespace
