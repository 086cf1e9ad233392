// Land-register enclosures: the record and set classes, their readers, list and writer.
#include <QLabel>
#include <QTreeWidget>

#include "FixtureParcelas.h"
#include "parcels/clRecintos.h"

using fixpar::Filas;
using fixpar::Parcela;
using fixpar::Recinto;

namespace {

// Saves, reads, edits and lists sets of enclosures and compares the result with the rows of
// zRELPARCELAS_SIG2 or the lines of a tree widget. A set belongs to one parcel code and campaign;
// reading numbers its records k1, k2... in code order and adds up their areas, and saving replaces
// the stored rows of that parcel and campaign. The RecintosUHC fixture adds parcels to check the
// readers that gather the enclosures of a whole cultivation unit or notebook. Those readers also
// depend on the shared crop setting, which tests change midway.
const QString kPT = "41-091-012-00007-03";

class Recintos : public fixpar::ConBD {
protected:
    // Sorting by all the code columns makes the rows comparable whatever the order of insertion.
    // Null comes out as "~" and decimals with a comma.
    QStringList Guardados()
    {
        return Filas(bd, "SELECT * FROM zRELPARCELAS_SIG2 ORDER BY CODIGOPT, AÑOC, CODPROVINCIA, CODTERMINO, POLIGONO, "
                         "PARCELA, RECINTO, SUBRECINTO");
    }
    // Parts are numbered from 1: province, municipality, polygon, parcel, enclosure and
    // sub-enclosure, so partes[4] becomes part 5.
    static clRecinto Nuevo(const QStringList& partes, float supT = 0, float supPI = 0)
    {
        clRecinto r;
        for (int i = 0; i < partes.size(); ++i) r.DatoRecinto(i + 1, partes[i]);
        r.SuperfT = supT;
        r.SuperfPI = supPI;
        return r;
    }
    // Rows of the list view: columns 0..11 joined with "|" (trailing empty columns dropped).
    QStringList Lista()
    {
        QStringList r;
        for (int i = 0; i < lvw.topLevelItemCount(); ++i) {
            QStringList c;
            for (int k = 0; k < 12; ++k) c << lvw.topLevelItem(i)->text(k);
            while (!c.isEmpty() && c.last().isEmpty()) c.removeLast();
            r << c.join("|");
        }
        return r;
    }
    QStringList Claves()
    {
        QStringList r;
        for (int i = 0; i < lvw.topLevelItemCount(); ++i) r << lvw.topLevelItem(i)->data(0, Qt::UserRole).toString();
        return r;
    }
    QTreeWidget lvw;
    QLabel lbl;
};

TEST_F(Recintos, ParteDeRecintoSeCortaADosCifras)
{
    clRecinto r;
    // Part 5 keeps its last two characters, "005" giving "05". Parts 3 and 6 go in at the same
    // length or longer and must come back whole.
    r.DatoRecinto(5, "005");
    r.DatoRecinto(6, "abc");
    r.DatoRecinto(3, "0123");
    EXPECT_EQ(r.DatoRecinto(5), "05");
    EXPECT_EQ(r.DatoRecinto(6), "abc");
    EXPECT_EQ(r.DatoRecinto(3), "0123");
    EXPECT_EQ(r.DatoRecinto(1), "");
    r.DatoRecinto(7, "x");   // no such part
    EXPECT_EQ(r.DatoRecinto(7), "");
}

TEST_F(Recintos, GuardaYLeeUnaParcelaCampania)
{
    // The 2012 row must disappear when the set is saved; the 2011 one must survive, as it belongs
    // to another campaign.
    Crea({Recinto(kPT, 2012, "41", "091", "999", "99999", "99", "-", "9"),
          Recinto(kPT, 2011, "41", "091", "001", "00001", "01", "-", "4")});
    clRecintos s;
    s.CodParcT = kPT;
    s.AnioC = 2012;
    // On saving, an empty part becomes "-" and a zero area becomes Null. So k3 is stored as six
    // dashes, Null and 1,25, and sorts first when read back: it returns as k1, and the record
    // added here as k1 returns as k3.
    s.oRecintos.Add(Nuevo({"41", "091", "012", "00007", "003", ""}, 2.5f, 2.0f), "k1");
    s.oRecintos.Add(Nuevo({"41", "039", "012", "00007", "04", "B"}, 0, 0), "k2");
    s.oRecintos.Add(Nuevo({"", "", "", "", "", ""}, 0, 1.25f), "k3");
    s.GuardaRecintos(bd);
    EXPECT_EQ(Guardados(), QStringList({kPT + "|2011|41|091|001|00001|01|-|4|~", kPT + "|2012|-|-|-|-|-|-|~|1,25",
                                        kPT + "|2012|41|039|012|00007|04|B|~|~",
                                        kPT + "|2012|41|091|012|00007|03|-|2,5|2"}));

    clRecintos l;
    // A value set beforehand shows that LeeRecintos leaves the parcel count alone.
    l.NoParcUHC = 9;
    l.LeeRecintos(bd, kPT, "O'Neil", 2012);
    EXPECT_EQ(l.CodParcT, kPT);
    EXPECT_EQ(l.AnioC, 2012);
    ASSERT_EQ(l.oRecintos.Count(), 3);
    const clRecinto& r = l.oRecintos.Item("k3");   // code order
    EXPECT_EQ(r.DatoRecinto(5), "03");
    EXPECT_EQ(r.DatoRecinto(6), "-");
    EXPECT_EQ(r.NombParc, "O'Neil");
    EXPECT_EQ(r.ParcelaT, kPT);
    EXPECT_FLOAT_EQ(r.SuperfT, 2.5f);
    EXPECT_EQ(l.oRecintos.Item("k1").DatoRecinto(1), "-");
    EXPECT_FLOAT_EQ(l.oRecintos.Item("k2").SuperfT, 0.0f);
    EXPECT_FLOAT_EQ(l.SupTotalP, 2.5f);
    EXPECT_FLOAT_EQ(l.SupCultP, 3.25f);
    EXPECT_EQ(l.NoParcUHC, 9);

    clRecintos vacio;
    vacio.LeeRecintos(bd, "41-091-O'NEIL", "x", 2012);
    EXPECT_EQ(vacio.oRecintos.Count(), 0);
    EXPECT_FLOAT_EQ(vacio.SupTotalP, 0.0f);
    EXPECT_FLOAT_EQ(vacio.SupCultP, 0.0f);
    EXPECT_EQ(vacio.NoParcUHC, 0);
}

TEST_F(Recintos, GuardarUnConjuntoConRecintosRepetidosNoPierdeLosGuardados)
{
    Crea({Recinto(kPT, 2012, "41", "091", "012", "00007", "03", "-", "5")});
    const QStringList antes = Guardados();
    clRecintos s;
    s.CodParcT = kPT;
    s.AnioC = 2012;
    // An empty sub-enclosure is stored as "-", so these two records have the same key and the
    // second insert fails with 3022, the engine's duplicate key error. The row for enclosure 03
    // must still be there afterwards, so the replacement has to take effect as a whole or not at
    // all.
    s.oRecintos.Add(Nuevo({"41", "091", "012", "00007", "04", ""}), "k1");
    s.oRecintos.Add(Nuevo({"41", "091", "012", "00007", "04", "-"}), "k2");
    try {
        s.GuardaRecintos(bd);
        ADD_FAILURE() << "a repeated enclosure must fail";
    } catch (const ErrorBD& e) {
        EXPECT_EQ(e.numero, 3022);
    }
    EXPECT_EQ(Guardados(), antes);
    // The handle is still usable afterwards.
    s.EliminaRecinto("k2");
    s.GuardaRecintos(bd);
    EXPECT_EQ(Guardados(), QStringList({kPT + "|2012|41|091|012|00007|04|-|~|~"}));
}

TEST_F(Recintos, EliminaRecintoQuitaDelConjuntoSinTocarLosTotales)
{
    Crea({Recinto(kPT, 2012, "41", "091", "012", "00007", "03", "-", "5", "4"),
          Recinto(kPT, 2012, "41", "091", "012", "00007", "04", "-", "1", "1")});
    clRecintos s;
    s.LeeRecintos(bd, kPT, "Olivar", 2012);
    // Removing a record neither renumbers the others nor recalculates the areas: the total stays
    // at 5 + 1 = 6, the remaining record is still k2, and asking for k1 again throws.
    s.EliminaRecinto("k1");
    EXPECT_EQ(s.oRecintos.Count(), 1);
    EXPECT_FLOAT_EQ(s.SupTotalP, 6.0f);
    EXPECT_THROW(s.EliminaRecinto("k1"), ErrorBD);
    s.GuardaRecintos(bd);
    EXPECT_EQ(Guardados(), QStringList({kPT + "|2012|41|091|012|00007|04|-|1|1"}));
}

TEST_F(Recintos, ListaYTotales)
{
    Crea({Recinto(kPT, 2012, "41", "091", "012", "00007", "03", "-", "12.5", "10"),
          Recinto(kPT, 2012, "14", "777", "001", "00002", "01", "A", "Null", "Null")});
    // In this mode the list shows the parcel as its name plus the code without province and
    // municipality, "Olivar 012-00007-03".
    mdlVariables::gPrefsInicio.ModoListParc = 2;
    clRecintos s;
    s.LeeRecintos(bd, kPT, "Olivar", 2012);
    s.oRecintos.Item("k2").NoOrdPar = "3";
    s.oRecintos.Item("k2").SupToPar = "7,5";
    // The notebook number is padded on the left to six characters, so "3" gets five spaces. Null
    // areas show as blanks, which Lista drops from the end of the Córdoba row. Each row's key
    // joins the record key padded to four digits, "~", the campaign and the parcel code.
    s.LlenaListaRecintos(bd, &lvw, &lbl, "UHC");
    // Code order: the enclosure in Córdoba first; its municipality has no name.
    EXPECT_EQ(Lista(), QStringList({"Olivar 012-00007-03||Córdoba  (14)|  (777)|001|00002|01|A|-",
                                    "     3  /  Olivar 012-00007-03|7,5|Sevilla  (41)|Sevilla  (091)|012|00007|03|-|12,5|10|"
                                    "3: Vega de Sevilla"}));
    EXPECT_EQ(Claves(), QStringList({"k0001~2012" + kPT, "k0002~2012" + kPT}));
    EXPECT_EQ(lbl.text(), " Sup. Total UHC: 12,5    Sup. cultivada UHC: 10");

    // A new reading empties the list; a notebook number of six characters is not padded and
    // the notebook scope repeats the parcel text in the last column.
    s.LeeRecintos(bd, kPT, "Olivar", 2012);
    s.oRecintos.Item("k2").NoOrdPar = "123456";
    s.LlenaListaRecintos(bd, &lvw, &lbl, "Explotación");
    ASSERT_EQ(Lista().size(), 2);
    EXPECT_TRUE(Lista()[1].startsWith("123456  /  Olivar 012-00007-03|"));
    EXPECT_TRUE(Lista()[1].endsWith("|3: Vega de Sevilla|Olivar 012-00007-03"));
    EXPECT_EQ(lbl.text(), " Sup. Total Explotación: 12,5    Sup. cultivada Explotación: 10");

    // A set that was never read still clears the rows of the previous one, and the label leaves
    // out the total and shows no figure for the cultivated area.
    clRecintos vacio;
    vacio.LlenaListaRecintos(bd, &lvw, &lbl, "PARCELA");
    EXPECT_EQ(lvw.topLevelItemCount(), 0);
    EXPECT_EQ(lbl.text(), "    Sup. cultivada PARCELA: ");
}

class RecintosUHC : public Recintos {
protected:
    void SetUp() override
    {
        // For unit U'1 in 2012, Uno has three enclosures, Tres two and Dos one; Dos is the one
        // whose code ends in cycle 002. The parcel without enclosures, the 2011 row and unit U2
        // are there to be left out of the results.
        Crea({Parcela("41", "091", "001-00001-01-001", 2012, "Uno", ", DATO20, DATO9", ", 'U''1', 'OPI01-CE1'"),
              Parcela("41", "091", "001-00002-01-002", 2012, "Dos", ", DATO20, DATO9", ", 'U''1', 'OPI02-CE1'"),
              Parcela("41", "091", "001-00003-01-001", 2012, "Tres", ", DATO20, DATO9", ", 'U''1', 'OPI01-CE2'"),
              Parcela("41", "091", "001-00004-01-001", 2012, "Sin recintos", ", DATO20", ", 'U''1'"),
              Parcela("41", "091", "001-00001-01-001", 2011, "Uno", ", DATO20", ", 'U''1'"),
              Parcela("41", "091", "001-00005-01-001", 2012, "Otra unidad", ", DATO20", ", 'U2'"),
              Recinto("41-091-001-00001-01-001", 2012, "41", "091", "001", "00001", "01", "-", "3"),
              Recinto("41-091-001-00001-01-001", 2012, "41", "091", "001", "00001", "02", "-", "2"),
              Recinto("41-091-001-00001-01-001", 2012, "41", "091", "001", "00001", "03", "-", "1"),
              Recinto("41-091-001-00003-01-001", 2012, "41", "091", "001", "00003", "01", "-", "4"),
              Recinto("41-091-001-00003-01-001", 2012, "41", "091", "001", "00003", "02", "-", "5"),
              Recinto("41-091-001-00002-01-002", 2012, "41", "091", "001", "00002", "01", "-", "6"),
              Recinto("41-091-001-00001-01-001", 2011, "41", "091", "001", "00001", "01", "-", "7"),
              Recinto("41-091-001-00005-01-001", 2012, "41", "091", "001", "00005", "01", "-", "8")});
        mdlVariables::gCultivo = "Horticolas";
    }
    QStringList Leidos(const clRecintos& s)
    {
        QStringList r;
        for (int i = 1; i <= s.oRecintos.Count(); ++i) {
            const clRecinto& x = const_cast<clRecintos&>(s).oRecintos.Item("k" + QString::number(i));
            r << x.ParcelaT.mid(11, 5) + " " + x.NombParc + " " + x.DatoRecinto(5);
        }
        return r;
    }
};

TEST_F(RecintosUHC, UnidadDeCultivoPorCicloYCampania)
{
    clRecintos s;
    // The unit code is stored in DATO20, hence the 20. Cycle 1 takes Uno and Tres: 3 + 2 + 1 + 4 +
    // 5 = 15. The parcel without enclosures also ends in 001 but does not add to the count of 2.
    s.LeeRecintosUHC(bd, "U'1", 2012, "", 5, 20);   // a cycle above 3 counts as 1
    EXPECT_EQ(s.CodParcT, "U'1");
    EXPECT_EQ(s.NoParcUHC, 2);
    EXPECT_EQ(s.oRecintos.Count(), 5);
    EXPECT_FLOAT_EQ(s.SupTotalP, 15.0f);
    EXPECT_EQ(Leidos(s).first(), "00001 Uno 01");
    EXPECT_EQ(Leidos(s).last(), "00003 Tres 02");

    s.LeeRecintosUHC(bd, "U'1", 2012, "", 2, 20);
    EXPECT_EQ(Leidos(s), QStringList({"00002 Dos 01"}));
    EXPECT_EQ(s.NoParcUHC, 1);

    // For this crop cycle 0 is not "any cycle": no code ends in it, so the set is empty.
    clRecintos sinCiclo;
    sinCiclo.LeeRecintosUHC(bd, "U'1", 2012, "", 0, 20);
    EXPECT_EQ(sinCiclo.oRecintos.Count(), 0);
    EXPECT_EQ(sinCiclo.NoParcUHC, 0);

    mdlVariables::gCultivo = "Olivo";   // other crops do not look at the cycle
    s.LeeRecintosUHC(bd, "U'1", 2012, "", 0, 20);
    EXPECT_EQ(s.NoParcUHC, 3);
    EXPECT_EQ(s.oRecintos.Count(), 6);
}

TEST_F(RecintosUHC, SoloLasParcelasDelOperador)
{
    clRecintos s;
    // The operator is matched as the start of DATO9: OPI01 finds both OPI01-CE1 and OPI01-CE2. In
    // the second half Dos appears although cycle 1 is asked for and its code ends in 002, because
    // Olivo ignores the cycle.
    s.LeeRecintosUHC(bd, "U'1", 2012, "OPI01", 1, 20);
    EXPECT_EQ(s.NoParcUHC, 2);
    mdlVariables::gCultivo = "Olivo";
    s.LeeRecintosUHC(bd, "U'1", 2012, "OPI02", 1, 20);
    EXPECT_EQ(Leidos(s), QStringList({"00002 Dos 01"}));
}

TEST_F(RecintosUHC, CuadernoDeExplotacion)
{
    bd.Ejecutar("UPDATE D_PARCELAS SET DATO4 = '2', DATO10 = '1,5' WHERE DATO1 = 'Uno'");
    // Tres moves into the same notebook as Uno, giving 3 + 2 = 5 enclosures. Its name is now Null,
    // as are its DATO4 and DATO10, so it checks that Nulls are read as empty text.
    bd.Ejecutar("UPDATE D_PARCELAS SET DATO1 = Null, DATO9 = 'OPI01-CE1' WHERE DATO1 = 'Tres'");
    clRecintos s;
    s.CodParcT = "sin cambio";
    s.LeeRecintosCE(bd, "OPI01-CE1", 2012, 1);
    EXPECT_EQ(s.CodParcT, "sin cambio");
    ASSERT_EQ(s.oRecintos.Count(), 5);
    const clRecinto& uno = s.oRecintos.Item("k1");
    EXPECT_EQ(uno.NoOrdPar, "2");
    EXPECT_EQ(uno.SupToPar, "1,5");
    EXPECT_EQ(uno.NombParc, "Uno");
    EXPECT_EQ(uno.ParcelaT, "41-091-001-00001-01-001");
    const clRecinto& tres = s.oRecintos.Item("k5");
    EXPECT_EQ(tres.NombParc, "");
    EXPECT_EQ(tres.NoOrdPar, "");
    EXPECT_EQ(tres.ParcelaT, "41-091-001-00003-01-001");

    s.LeeRecintosCE(bd, "OPI01-CE1", 2012, 2);
    EXPECT_EQ(s.oRecintos.Count(), 0);

    mdlVariables::gDatoCodParcCE = "";   // the query cannot be built: an empty set
    s.LeeRecintosCE(bd, "OPI01-CE1", 2012, 1);
    EXPECT_EQ(s.oRecintos.Count(), 0);
}
}
