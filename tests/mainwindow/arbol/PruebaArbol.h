#pragma once
// The main window on the examples of olive and vegetables, with a few parcels added so that
// the tree's groups and the history's rows have something to show.
#include <QTreeWidget>

#include "PruebaVentanaPrincipal.h"
#include "core/BDatos.h"

struct CasoArbol {
    const char* cultivo;
    int numCultivo;
    const char* prov;
    const char* term;            // municipality of the parcel shown
    const char* parcela;
    const char* nombre;
    const char* termOtro;        // another municipality of the campaign, one parcel
    const char* parcelaOtra;
    const char* nombreOtra;
    const char* campoExplotacion;
    const char* campoTecnico;
    const char* parcelaA;        // added: holding with an apostrophe, technician "JL", marked
    const char* parcelaB;        // added: no holding, blank technician
};
inline void PrintTo(const CasoArbol& c, std::ostream* os) { *os << c.cultivo; }

inline const CasoArbol kCasosArbol[] = {
    {"Olivo", 2, "23", "092", "015-00210-01", "Olivar del Camino", "009", "008-00066-02", "Los Cerrillos", "DATO2",
     "DATO8", "015-00900-01", "015-00901-01"},
    {"Horticolas", 10, "04", "902", "012-00045-01-001", "Inv. Tomate Rama", "066", "031-00008-01-002",
     "Parral Melón", "DATO13", "DATO9", "012-00900-01-001", "012-00901-01-001"},
};

class PruebaArbol : public PruebaVentanaPrincipal, public ::testing::WithParamInterface<CasoArbol> {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        const CasoArbol& c = GetParam();
        rutaBD = CopiaEjemplo(c.cultivo);
        ASSERT_FALSE(rutaBD.isEmpty());
        ASSERT_EQ(bd.AbrirGrupo(rutaBD), 1);
        const QString campos = QString("TIPOPARC, CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, MARCA, MARCA2, "
                                       "DATO1, %1, %2")
                                   .arg(c.campoExplotacion, c.campoTecnico);
        auto inserta = [&](const QString& parcela, int anio, const QString& nombre, const QString& valores) {
            bd.Ejecutar(QString("INSERT INTO D_PARCELAS (%1) VALUES ('PCC', '%2-%3-%4', '%2', '%3', '%4', %5, 0, 1, "
                                "'%6', %7)")
                            .arg(campos, c.prov, c.term, parcela)
                            .arg(anio)
                            .arg(nombre, valores));
        };
        inserta(c.parcelaA, 2024, "Haza Nueva", "'Cortijo O''Donnell', 'JL'");
        inserta(c.parcelaB, 2024, "Haza Vieja", "Null, '  '");
        inserta(c.parcela, 2023, c.nombre, "'Cortijo La Loma', 'JL'");
    }
    void TearDown() override
    {
        bd.Cerrar();
        PruebaVentanaPrincipal::TearDown();
    }

    // The window open on the crop with the parcel of the case shown in 2024.
    frmMain* AbreEnParcela()
    {
        const CasoArbol& c = GetParam();
        frmMain* f = Abre(c.numCultivo);
        if (f && !IrA(f, c.prov, c.term, 2024, c.parcela, c.nombre)) return nullptr;
        return f;
    }

    QString rutaBD;
    BDatos bd;
};

// Keys of a node's children, in order.
inline QStringList ClavesHijos(QTreeWidgetItem* n)
{
    QStringList r;
    if (!n) return r;
    for (int i = 0; i < n->childCount(); ++i) r << n->child(i)->data(0, Qt::UserRole).toString();
    return r;
}
