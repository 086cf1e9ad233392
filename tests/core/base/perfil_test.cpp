/*
 * Checks that choosing a crop by number fills the global profile variables, which tell the rest of
 * the program which DATO field holds which datum. The first test loads the crops 0 to 16 in turn
 * and compares their values as one joined row; the second covers empty roles and unknown crops.
 * The variables are global and outlive a call, so both tests also look for values left over from
 * the crop loaded before.
 */
#include <gtest/gtest.h>

#include "core/mdlVariables.h"
#include "startup/mdlPerfilCultivo.h"

using namespace mdlVariables;

namespace {
// Every profile value as one text, to compare whole rows.
QString Fila()
{
    // Empty values keep their place between the bars, so a role that is missing or has slipped
    // shows up at its position. The order here has to match the rows of the table below.
    return QStringList{gDescCultivo, gTipoCultivo, gLetraLaboreo, gDatoExplotacion, QString::number(gNumDatoCuaderno),
                       gDatoCodParcCE, gDatoTecnico, QString::number(gNumDatoSupCult), QString::number(gNumDatoComarca),
                       gDatoCampAjuste, gDatoGrupoATRIA, QString::number(gNumDatoEspecie), gDatoVariedad,
                       gDatoParcAsociada, gDatoCodigoVESO, gDatoRiego1, gDatoRiego2,
                       QString::number(gNumDatoSupSiembra), gDatoSupSiembra, gDatoVariedadSiembra, gDatoSupLaboreo,
                       gDatoExplotacion2}
        .join('|');
}
}

// The name returned is the plain one, such as "Algodon", and NumeroCultivo turns it back into the
// number; the accented description goes to gDescCultivo and the title. The sowing-area number and
// its DATO text are separate values: FlorCortada and EsparragoV have the number 7 with an empty
// text.
TEST(PerfilCultivo, CadaCultivoCompleto)
{
    struct { int n; const char* nombre; const char* fila; } casos[] = {
        {0, "Algodon", "Algodón|ANUAL|A|DATO2|25|DATO26|DATO9|5|12|DATO13|DATO24|0|DATO21|DATO32|DATO38|DATO3|DATO19|7|DATO7|DATO1|DATO3|"},
        {1, "Melocoton", "Melocotón - Ciruelo|PANUAL|M|DATO2|9|DATO4|DATO8|10|7|DATO28|DATO5|18|DATO19|DATO34||DATO45|DATO16|0||||"},
        {2, "Olivo", "Olivo|PANUAL|M|DATO2|9|DATO4|DATO8|10|7|DATO26|DATO5|0|DATO18|DATO40|DATO51|DATO49|DATO16|0||||"},
        {3, "Arroz", "Arroz|ANUAL|R|DATO7|12|DATO13|DATO6|15|5|DATO14||0|DATO22|DATO44|DATO42|||5|DATO5|DATO1|DATO2|"},
        {4, "Citricos", "Cítricos|PANUAL|M|DATO2|9|DATO4|DATO8|10|7|DATO28|DATO5|18|DATO19|DATO34|DATO47|DATO43|DATO16|0||||"},
        {5, "Patata", "Patata|ANUAL|R|DATO7|12|DATO13|DATO6|15|5|DATO14|DATO9|0|DATO22|DATO26||DATO18|DATO19|14|DATO14|DATO1||"},
        {6, "Fresa", "Fresa|ANUAL|R|DATO2|9|DATO4|DATO8|10|7|DATO20|DATO5|0|DATO18|DATO28|DATO38|DATO19|DATO16|7|DATO7|DATO2||"},
        {7, "Vid", "Vid|PANUAL|M|DATO2|9|DATO4|DATO8|10|7|DATO25|DATO5|0|DATO18|DATO30|DATO44|DATO42|DATO15|0||||"},
        {8, "Remolacha", "Remolacha|ANUAL|R|DATO7|12|DATO13|DATO10|15|5|DATO14|DATO9|0|DATO32|DATO45|DATO55|DATO22|DATO20|13|DATO13|||"},
        {9, "FlorCortada", "Flor Cortada|ANUAL|A|DATO9|13|DATO14|DATO8|16|5|DATO15|DATO11|22|DATO23|DATO43||DATO18|DATO19|7||DATO2|DATO3|"},
        {10, "Horticolas", "Hortícolas|ANUAL|A|DATO13|17|DATO18|DATO9|20|5|DATO19|DATO12|39|DATO40|DATO54|DATO62|DATO44|DATO45|10|DATO10|DATO3|DATO3|DATO16"},
        {11, "TomateI", "Tomate Industria|ANUAL|A|DATO2|25|DATO26|DATO9|5|12|DATO13|DATO24|0|DATO21|DATO32|DATO38|DATO3|DATO19|7|DATO7|DATO2|DATO3|"},
        {12, "Trigo", "Trigo duro|ANUAL|R|DATO7|12|DATO13|DATO10|15|5|DATO14|DATO9|0|DATO27|DATO33|DATO25|DATO22|DATO20|12|DATO12|DATO2||"},
        {13, "EsparragoV", "Esparrago verde|PANUAL|R|DATO13|15|DATO16|DATO10|18|5|DATO17|DATO12|0|DATO26|DATO42||DATO21|DATO22|7||||"},
        {14, "Dehesa", "Dehesa|PANUAL|M|DATO12|14|DATO15|DATO9|19|5|DATO18|DATO11|0|||DATO16|DATO31|DATO32|0||||"},
        {15, "Ajo", "Ajo|ANUAL|R|DATO12|14|DATO15|DATO9|19|5|DATO18|DATO10|0|DATO33|DATO40|DATO16|DATO24|DATO22|1|DATO1|DATO3||"},
        {16, "Almendro", "Almendro|PANUAL|M|DATO2|9|DATO4|DATO8|10|7|DATO28|DATO5|0|DATO19|DATO34||DATO45|DATO16|0||||"},
    };
    for (auto c : casos) {
        // Start from the crop with the most roles so that clearing is tested too.
        mdlPerfilCultivo::PerfilCultivo(10);
        // The operator number is not part of Fila, so it is given a value here and checked on its
        // own below. Without this, a 0 afterwards would not prove that the call resets it.
        gNumDatoOperador = 7;
        EXPECT_EQ(mdlPerfilCultivo::PerfilCultivo(c.n), QString::fromUtf8(c.nombre));
        // Crop 10 is the only one with a second holding field, DATO16, so a missed reset would
        // show at the end of another crop's row.
        EXPECT_EQ(Fila(), QString::fromUtf8(c.fila)) << "cultivo " << c.n;
        EXPECT_EQ(gNumDatoOperador, 0);
        EXPECT_EQ(gTituloApp, "Ulvera " + gDescCultivo);
        EXPECT_EQ(mdlPerfilCultivo::NumeroCultivo(QString::fromUtf8(c.nombre)), c.n);
    }
}

// The crops are loaded one over another on purpose: Horticolas fills the variety, associated
// parcel, ATRIA and irrigation roles, which Dehesa or Arroz must then leave empty.
TEST(PerfilCultivo, CasosQueLeenLasVentanas)
{
    mdlPerfilCultivo::PerfilCultivo(10);
    EXPECT_EQ(gTituloApp, QString::fromUtf8("Ulvera Hortícolas"));
    mdlPerfilCultivo::PerfilCultivo(14);   // Dehesa: no variety and no associated parcel
    EXPECT_TRUE(gDatoVariedad.isEmpty());
    EXPECT_TRUE(gDatoParcAsociada.isEmpty());
    mdlPerfilCultivo::PerfilCultivo(3);    // Arroz: no ATRIA group and no irrigation copy
    EXPECT_TRUE(gDatoGrupoATRIA.isEmpty());
    EXPECT_TRUE(gDatoRiego1.isEmpty());
    EXPECT_TRUE(gDatoRiego2.isEmpty());
    // 17 is the first number past the last crop, Almendro with 16. An unknown number gives an
    // empty name and an unknown name gives -1, while letter case is ignored.
    EXPECT_EQ(mdlPerfilCultivo::NombreCultivo(17), "");
    EXPECT_EQ(mdlPerfilCultivo::NumeroCultivo("horticolas"), 10);
    EXPECT_EQ(mdlPerfilCultivo::NumeroCultivo("Nada"), -1);
    EXPECT_EQ(mdlPerfilCultivo::PerfilCultivo(99), "");
    // Arroz had left DATO7 here, so an empty value shows that an unknown number clears the profile
    // and does not keep the previous crop.
    EXPECT_TRUE(gDatoExplotacion.isEmpty());
}
