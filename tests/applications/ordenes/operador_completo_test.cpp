// Who the notebook and the orders are about, on every crop's example opened in the main window:
// the treatment order and the notebook cover name the operator in full, and the cover gives the
// certification body's registration number and the holder's tax number.
#include <QAction>
#include <QRegularExpression>

#include "SoporteOrdenes.h"
#include "notebook/frmCuadernExp.h"
#include "notebook/print/fraOpImpCuaderno.h"

using namespace ordenes;

namespace {

struct Caso {
    Ejemplo ej;          // a parcel of the example with a treatment of 2024
    const char* operador;   // the whole name on the operator's agenda card
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.ej.cultivo; }
std::string Nombre(const ::testing::TestParamInfo<Caso>& i) { return i.param.ej.cultivo; }

const Caso kCasos[] = {
    {{"Algodon", "41", "053", "022-00118-01", "Hoja del Pozo"}, "Manuel Romero Ruiz"},
    {{"Melocoton", "41", "005", "003-00027-01", "Nectarinas Viejas"}, "Rosario Núñez Vela"},
    {{"Olivo", "23", "092", "015-00210-01", "Olivar del Camino"}, "Francisco Jiménez Moreno"},
    {{"Arroz", "41", "902", "004-00012-01", "Tabla 7"}, "José Antonio Vargas León"},
    {{"Citricos", "14", "049", "012-00055-01", "Navelinas del Río"}, "Antonio Castro Molina"},
    {{"Patata", "41", "024", "009-00150-01", "Vega Baja"}, "Pedro Luis Gómez Arias"},
    {{"Fresa", "21", "050", "011-00034-01", "Las Madres 1"}, "Carmen Domínguez Rivas"},
    {{"Vid", "11", "020", "041-00077-01", "Pago Macharnudo"}, "Fernando Lorenzo Ávila"},
    {{"Remolacha", "11", "020", "041-00090-01", "Los Llanos"}, "Luis Miguel Barroso Peña"},
    {{"FlorCortada", "11", "016", "005-00311-01", "Invernadero Claveles"}, "Dolores Caro Bernal"},
    {{"Horticolas", "04", "902", "012-00045-01-001", "Inv. Tomate Rama"}, "Juan Francisco López Martín"},
    {{"TomateI", "41", "020", "011-00050-01", "Marismilla Alta"}, "Joaquín Herrera Campos"},
    {{"Trigo", "41", "039", "031-00007-01", "El Cerro"}, "Rafael Osuna Llamas"},
    {{"EsparragoV", "18", "100", "006-00140-01", "Vega del Genil"}, "Encarnación Ruiz Páez"},
    {{"Dehesa", "21", "007", "017-00009-01", "Cerca del Pozo"}, "ATRIA Sierra de Aracena"},
    {{"Ajo", "14", "040", "008-00066-01", "La Noria"}, "Francisco Javier Pino Reina"},
    {{"Almendro", "18", "023", "020-00110-01", "Cerro del Almendral"}, "Antonio Sánchez Galera"},
};

class OperadorCompleto : public PruebaOrdenes, public ::testing::WithParamInterface<Caso> {};

}  // namespace

TEST_P(OperadorCompleto, LaOrdenYLaPortadaLoNombranEntero)
{
    const Caso& c = GetParam();
    ui::GuionUI guion;
    frmMain* f = AbreEnAplicaciones(c.ej);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->AplicActual, nullptr);

    QStringList orden;
    AbreOrden(guion, f, 1, [&](frmVistaPrevImp& v) { orden = TextosDe(*v.pctPrev); });
    EXPECT_TRUE(orden.contains("OPERADOR: " + QString::fromUtf8(c.operador))) << orden.join("\n").toStdString();
    // the holding's and the technician's tax numbers come from their cards
    EXPECT_EQ(orden.filter(QRegularExpression("^CIF/NIF: \\d{8}[A-Z]$")).size(), 1) << orden.join("\n").toStdString();
    EXPECT_EQ(orden.filter(QRegularExpression(" / \\d{8}[A-Z]$")).size(), 1) << orden.join("\n").toStdString();

    // the wooded pasture's notebook (ATRIA groups) has no cover
    if (QString(c.ej.cultivo) != "Dehesa") {
        QStringList portada;
        bool abierta = false;
        guion.Ventana("frmCuadernExp", [&](QDialog& d) {
            abierta = true;
            auto& v = static_cast<frmCuadernExp&>(d);
            v.mnuImpPortada[0]->trigger();
            EXPECT_TRUE(v.panelImp->VistaPortadaVisible());
            portada = TextosDe(*v.panelImp->pctPrev);
            v.panelImp->cmdClosePrevPort->click();
            return 0;
        });
        f->mnuCuaderno->trigger();
        ASSERT_TRUE(abierta);
        EXPECT_TRUE(portada.contains("NOMBRE: " + QString::fromUtf8(c.operador))) << portada.join("\n").toStdString();
        EXPECT_TRUE(portada.contains("Nº DE INSCRIPCIÓN: OC-PI-AND-007")) << portada.join("\n").toStdString();
        EXPECT_EQ(portada.filter(QRegularExpression("^NIF/CIF: \\d{8}[A-Z]$")).size(), 1)
            << portada.join("\n").toStdString();
    }
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cultivos, OperadorCompleto, ::testing::ValuesIn(kCasos), Nombre);
