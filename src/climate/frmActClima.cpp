// Import of station-year climate files (.UCL) into the data database.
#include "climate/frmActClima.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "climate/FicheroSecuencial.h"
#include "climate/mdlClima.h"
#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/bd/ErroresArchivo.h"
#include "core/mdlConfig.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/mdl_Fechas.h"
#include "core/print/frmSelDir.h"
#include "core/ui/AvisoEscritura.h"
#include "core/ui/Prompts.h"

#include <cmath>
#include <limits>

namespace {

// More columns than any climate layout has: a file declaring them is not a climate file.
constexpr int kMaxColumnas = 500;

QStringList FicherosUCL(const QString& carpeta)
{
    if (carpeta.isEmpty()) return {};
    return QDir(carpeta).entryList(QStringList{QStringLiteral("*.UCL")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QString Une(const QString& carpeta, const QString& nombre)
{
    if (carpeta.endsWith(QLatin1Char('/')) || carpeta.endsWith(QLatin1Char('\\'))) return carpeta + nombre;
    return carpeta + QLatin1Char('/') + nombre;
}

// A number in a file beyond what its datum can hold: the file is refused as a whole.
struct FueraDeRango {
    qsizetype linea;
    QString texto;
};

// Reads the day lines of an open file into DATOS: one day number and one value per column,
// whatever the line breaks. A column DATOS lacks is left out; a day the table holds already
// keeps its stored values. Returns the last day read (0 when none).
int LeeDiasClima(BDatos& bd, mdlClima::LectorSecuencial& f, const QString& codEstacion, int anio,
                 const QStringList& nombres)
{
    Recordset rs = bd.AbreDynamic(QStringLiteral("SELECT * FROM DATOS "));
    std::vector<int> columnas;
    for (const QString& nombre : nombres) columnas.push_back(rs.IndiceCampo(nombre));
    const int cEstac = rs.IndiceCampo(QStringLiteral("CODESTAC"));
    const int cAnio = rs.IndiceCampo(QStringLiteral("ANIO"));
    const int cDia = rs.IndiceCampo(QStringLiteral("DIAJUL"));

    int ultimo = 0;
    while (!f.Eof()) {
        const qsizetype posicion = f.Posicion();
        double dia = 0;
        const bool diaValido = mdlClima::LeeNumeroPunto(f.LeeItem(), dia) && dia >= 1 && dia <= 366 &&
                               dia == double(int(dia));
        std::vector<QVariant> valores;
        for (qsizetype i = 0; i < nombres.size(); ++i) {
            bool hay = false;
            const QString s = f.LeeItem(&hay);
            double v = 0;
            // -99 stands for no value; so does a value that is missing or not a number
            if (hay && mdlClima::LeeNumeroPunto(s, v) && v != -99.0) {
                // a value no climate datum can hold refuses the whole file
                if (std::fabs(v) > std::numeric_limits<float>::max())
                    throw FueraDeRango{f.LineaDe(posicion), s};
                valores.emplace_back(static_cast<float>(v));
            }
            else
                valores.emplace_back();
        }
        if (!diaValido) continue;
        try {
            rs.AddNew();
            rs[cEstac] = codEstacion;
            rs[cAnio] = anio;
            rs[cDia] = int(dia);
            for (size_t i = 0; i < valores.size(); ++i)
                if (columnas[i] >= 0) rs[columnas[i]] = valores[i];
            rs.Update();
        } catch (const ErrorBD& e) {
            // a day already held (or a row the table refuses) keeps what the table has; a file
            // that takes no writes ends the whole file's import
            SinErrorBD([&] { rs.CancelUpdate(); });
            if (EsErrorDeArchivo(e)) throw;
        }
        ultimo = int(dia);
    }
    rs.Close();
    return ultimo;
}

}  // namespace

frmActClima::frmActClima(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmActClima"));
    setModal(true);
    setWindowTitle(mdlStdModulo::LeeLiteral(QStringLiteral("FRMACTCLIMA")));

    lblLocalizacion = new QLabel(QStringLiteral("Localización ficheros clima:"), this);
    txtCarpeta = new QLineEdit(this);
    txtCarpeta->setObjectName(QStringLiteral("txtCarpeta"));
    txtCarpeta->setReadOnly(true);
    cmdCarpeta = new QPushButton(QStringLiteral("..."), this);
    cmdCarpeta->setObjectName(QStringLiteral("cmdCarpeta"));
    lblCoincidentes = new QLabel(QStringLiteral("Para Estaciones-año coincidentes:"), this);
    optModo.push_back(nullptr);
    optModo.push_back(new QRadioButton(QStringLiteral("Reemplazar con los datos importados"), this));
    optModo.push_back(new QRadioButton(QStringLiteral("Importar sólo los datos nuevos"), this));
    optModo[1]->setChecked(true);
    lblFicheros = new QLabel(QStringLiteral("Ficheros actualizados:"), this);
    lstFicheros = new QListWidget(this);
    lstFicheros->setObjectName(QStringLiteral("lstFicheros"));
    lstFicheros->setMinimumSize(420, 180);
    cmdImportar = new QPushButton(QStringLiteral("Importar"), this);
    cmdImportar->setObjectName(QStringLiteral("cmdImportar"));
    cmdImportar->setEnabled(false);
    cmdSalir = new QPushButton(QStringLiteral("Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));

    auto* v = new QVBoxLayout(this);
    v->addWidget(lblLocalizacion);
    auto* h = new QHBoxLayout;
    h->addWidget(txtCarpeta, 1);
    h->addWidget(cmdCarpeta);
    v->addLayout(h);
    v->addWidget(lblCoincidentes);
    v->addWidget(optModo[1]);
    v->addWidget(optModo[2]);
    v->addWidget(lblFicheros);
    v->addWidget(lstFicheros, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(cmdImportar);
    b->addWidget(cmdSalir);
    v->addLayout(b);

    connect(cmdCarpeta, &QPushButton::clicked, this, &frmActClima::cmdCarpeta_Click);
    connect(cmdImportar, &QPushButton::clicked, this, &frmActClima::cmdImportar_Click);
    connect(cmdSalir, &QPushButton::clicked, this, &frmActClima::cmdSalir_Click);
}

int frmActClima::Mostrar()
{
    resultado_ = 0;
    ui::Ejecuta(*this);
    return resultado_;
}

void frmActClima::cmdCarpeta_Click()
{
    using mdlVariables::gCultivo;
    frmSelDir dlg(this);
    const QString carpeta = dlg.Mostrar(mdlStdModulo::LeeLiteral(QStringLiteral("CLIMAHOMSG03")),
                                        GetSetting(mdlConfig::kApp, gCultivo, QStringLiteral("DirImpUCL"), QString()));
    if (carpeta.isEmpty()) return;
    SaveSetting(mdlConfig::kApp, gCultivo, QStringLiteral("DirImpUCL"), carpeta);
    if (!FicherosUCL(carpeta).isEmpty()) {
        txtCarpeta->setText(carpeta);
        cmdImportar->setEnabled(true);
    } else {
        txtCarpeta->clear();
        cmdImportar->setEnabled(false);
        ui::MsgBox(QStringLiteral("La localización especificada") + QLatin1Char('\r') +
                       QStringLiteral("no contiene ficheros de clima Ulvera válidos"),
                   ui::vbExclamation);
    }
}

void frmActClima::cmdImportar_Click()
{
    const bool reemplazar = optModo[1]->isChecked();
    resultado_ = ImportaFicherosClima(txtCarpeta->text(), reemplazar);
}

void frmActClima::cmdSalir_Click() { accept(); }

int frmActClima::ImportaFicherosClima(const QString& carpeta, bool reemplazar)
{
    lstFicheros->clear();
    const QStringList ficheros = FicherosUCL(carpeta);
    if (ficheros.isEmpty()) {
        ui::MsgBox(mdlStdModulo::LeeLiteral(QStringLiteral("CLINO01")) + QLatin1Char(' ') + carpeta, ui::vbExclamation);
        return 0;
    }
    detenido_ = false;
    for (const QString& nombre : ficheros) {
        ImportaFicheroClima(Une(carpeta, nombre), reemplazar);
        QCoreApplication::processEvents();
        // the data file takes no writes: the files left are not tried, the list shows those stored
        if (detenido_) return 1;
    }
    ui::MsgBox(QStringLiteral("Importados ficheros de clima"), ui::vbInformation);
    return 1;
}

bool frmActClima::ImportaFicheroClima(const QString& ruta, bool reemplazar)
{
    // No name, code or description of a station-year file runs past 255 characters.
    ficheroSecuencial::Formato formato;
    formato.maxDato = 255;
    mdlClima::LectorSecuencial f(formato);
    if (!f.Abre(ruta)) {
        ui::MsgBox(f.ErrorTexto(), ui::vbExclamation);
        return false;
    }
    const QString noValido = QStringLiteral("El fichero ") + ruta + QStringLiteral(" no es un fichero de clima válido");

    // line 1: export date (not used), tag and version
    for (int i = 0; i < 3; ++i) f.LeeItem();
    const QString etiqueta = f.LeeItem();
    const QString version = f.LeeItem();
    if (!version.startsWith(QLatin1String("ver")) || etiqueta != mdlClima::kEtiquetaClima) {
        ui::MsgBox(noValido, ui::vbExclamation);
        return false;
    }
    // line 2: the station and its year
    const QString codProvincia = f.LeeItem();
    f.LeeItem();   // province name, not used
    const QString nomEstacion = f.LeeItem();
    const QString codEstacion = f.LeeItem().left(10);
    double anioNum = 0, nNum = 0;
    const bool anioOk = mdlClima::LeeNumeroPunto(f.LeeItem(), anioNum);
    const bool nOk = mdlClima::LeeNumeroPunto(f.LeeItem(), nNum);
    if (!anioOk || !nOk || nNum < 0 || codEstacion.isEmpty()) {
        ui::MsgBox(noValido, ui::vbExclamation);
        return false;
    }
    // The year and the column count are checked before anything is reserved for them: a
    // count must be whole and have its lines in the file (a description and a name each).
    if (anioNum != std::floor(anioNum) || anioNum < 1 || anioNum > 9999) {
        ui::MsgBox(noValido + QStringLiteral(" (línea 2: año ") + QString::number(anioNum, 'g', 12) +
                       QStringLiteral(" fuera de rango)"),
                   ui::vbExclamation);
        return false;
    }
    if (nNum != std::floor(nNum) || nNum > double(kMaxColumnas) || 2 * qsizetype(nNum) > f.LineasRestantes()) {
        ui::MsgBox(noValido + QStringLiteral(" (línea 2: declara ") + QString::number(nNum, 'g', 12) +
                       QStringLiteral(" columnas y el fichero no las contiene)"),
                   ui::vbExclamation);
        return false;
    }
    const int anio = int(anioNum);
    // the columns: a description line, then the column name
    const bool versionAnterior = version < mdlClima::kVersionClima;
    QStringList nombres;
    for (int i = 0; i < int(nNum); ++i) {
        QString descripcion;
        f.LeeLinea(descripcion);
        QString nombre = f.LeeItem();
        if (versionAnterior && nombre.compare(QLatin1String("VVieMin"), Qt::CaseInsensitive) == 0)
            nombre = QStringLiteral("VVieMed");
        nombres << nombre;
    }

    // The file's station-year is written as a whole or not at all: a replaced station-year
    // is never left with only part of the file's days.
    BDatos& bd = *BD;
    int ultimo = 0;
    try {
        TransaccionBD t(bd);
        if (reemplazar) {
            mdlClima::EliminaEstacionAnio(bd, QStringLiteral("DATOS"), codEstacion, anio);
            mdlClima::EliminaEstacionAnio(bd, QStringLiteral("ESTACIONANIO"), codEstacion, anio);
        }
        mdlClima::GuardaEstacion(bd, QStringLiteral("ESTACIONES"), codProvincia, codEstacion, nomEstacion, 0);
        mdlClima::GuardaEstacion(bd, QStringLiteral("ESTACIONANIO"), QString(), codEstacion, QString(), anio);
        ultimo = LeeDiasClima(bd, f, codEstacion, anio, nombres);
        t.Confirma();
    } catch (const ErrorBD& e) {
        if (EsErrorDeArchivo(e)) {
            // nothing of the file is stored; the user may try it again
            if (ui::AvisaFalloEscritura(QStringLiteral("No se ha importado nada del fichero ") + ruta + QLatin1Char('.'), e))
                return ImportaFicheroClima(ruta, reemplazar);
            detenido_ = true;
            return false;
        }
        ui::MsgBox(e.descripcion, ui::vbExclamation);
        return false;
    } catch (const FueraDeRango& e) {
        ui::MsgBox(ficheroSecuencial::EnLinea(ruta, e.linea) + QStringLiteral("el valor ") + e.texto +
                       QStringLiteral(" está fuera de rango. No se ha importado nada de este fichero."),
                   ui::vbExclamation);
        return false;
    }
    lstFicheros->addItem(nomEstacion + QLatin1Char(' ') + QString::number(anio) + QStringLiteral(" hasta ") +
                         mdl_Fechas::FechaDeDiaJul(ultimo, anio));
    lstFicheros->repaint();
    return true;
}
