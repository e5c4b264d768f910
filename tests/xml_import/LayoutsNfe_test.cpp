// The NF-e group layouts: every group against the catalogue (keys, data columns, the columns a
// version adds, the definition values every column shares), then the groups whose columns need a
// closer look.

#include <gtest/gtest.h>

#include <QStringList>

#include "TesteLayoutsNfe.h"
#include "TesteXml.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"

using namespace TesteLayoutsNfe;

namespace {

// The columns of the data dataset, in order.
QStringList Colunas(const TLayoutBase& l) {
    // Names come from the fields of the dataset, not from its rows, so an empty dataset will do.
    QStringList r;
    const TClientDataSet& ds = *l.DataSetLayOut();
    for (int i = 0; i < ds.FieldCount(); ++i)
        r << ds.Fields(i)->FieldName();
    return r;
}

// One definition column of every row, in IDX order.
QStringList Definicao(const TLayoutBase& l, const char* Coluna) {
    QStringList r;
    // The dataset belongs to the layout and is not a copy: First() lets each call start over, and
    // the loop leaves the cursor at the end.
    TClientDataSet& d = *l.DataSetDefinicoes();
    for (d.First(); !d.Eof(); d.Next())
        r << d.FieldByName(QString::fromLatin1(Coluna))->AsString();
    return r;
}

// Looks a group up by its exact class name. An unknown name throws with that name as the message,
// so a mistyped one fails the test that asked for it.
const TGrupo& Grupo(const char* Classe) {
    for (const TGrupo& g : kGrupos)
        if (qstrcmp(g.Classe, Classe) == 0)
            return g;
    throw std::runtime_error(Classe);
}

}  // namespace

TEST(LayoutsNfe, CatalogoDosGrupos) {
    // A row dropped from kGrupos would otherwise go unnoticed, since the loop checks just the rows
    // it finds.
    ASSERT_EQ(std::size(kGrupos), 50u);
    for (const TGrupo& g : kGrupos) {
        SCOPED_TRACE(g.Classe);
        // An empty version gives the columns the group has in any case; they are the base for the
        // comparison with its version further down.
        const auto l = g.Fabrica(QString());
        // The name comes from the meta-object of the instance, which shows that the factory in
        // this row builds the class the row names.
        EXPECT_STREQ(l->metaObject()->className(), g.Classe);
        const QStringList chaves = QString::fromLatin1(g.Chaves).split(u',');
        const QStringList colunas = Colunas(*l);
        // Keys come first and data columns after them. A group of keys alone, such as TLayOutNFEM
        // with its three, has no column beyond them.
        ASSERT_EQ(colunas.size(), chaves.size() + g.Dados);
        EXPECT_EQ(colunas.mid(0, chaves.size()), chaves);
        // The data dataset follows the definitions, ordered by IDX.
        EXPECT_EQ(Definicao(*l, "NOME"), colunas);
        int anterior = 0;
        for (const QString& idx : Definicao(*l, "IDX")) {
            // Equal neighbours are allowed, as IDX may repeat (group B has 13 twice), and so are
            // gaps. Only a step backwards fails.
            EXPECT_GE(idx.toInt(), anterior);
            anterior = idx.toInt();
        }
        // Joining the rows checks them all at once: with 5 columns the text must be "00000".
        for (const char* c : {"POSINI", "POSFIN"})
            EXPECT_EQ(Definicao(*l, c).join(QString()), QString(colunas.size(), u'0')) << c;
        EXPECT_EQ(Definicao(*l, "ORIENTACAOPREENC").join(QString()), QString(colunas.size(), u'E'));
        // The joined text is empty only if every row is blank.
        EXPECT_EQ(Definicao(*l, "CARACPREENC").join(QString()), QString());
        EXPECT_EQ(Definicao(*l, "SOMENTEDATASET").join(QString()).count(QStringLiteral("True")), 0);
        for (const QString& t : Definicao(*l, "TIPOCAMPO"))
            EXPECT_TRUE(QStringList({"INT", "STR", "CUR", "DAT"}).contains(t)) << t.toStdString();
        // The keys: integers, required, the own key first with the default "0".
        EXPECT_EQ(Definicao(*l, "TIPOCAMPO").mid(0, chaves.size()),
                  QStringList(chaves.size(), QStringLiteral("INT")));
        EXPECT_EQ(Definicao(*l, "OBRIGATORIO").mid(0, chaves.size()),
                  QStringList(chaves.size(), QStringLiteral("True")));
        EXPECT_EQ(Definicao(*l, "VALORPADRAO").first(), QStringLiteral("0"));

        // With its version the layout adds its version-bound columns, the others stay.
        if (*g.Versao != 0) {
            const auto v = g.Fabrica(QString::fromLatin1(g.Versao));
            const QStringList comVersao = Colunas(*v);
            // Only the number of added columns is checked here. Membership is tested name by name
            // because the added columns are placed by IDX among the others, so the old list need
            // not be a prefix of the new one.
            EXPECT_EQ(comVersao.size(), colunas.size() + g.DaVersao);
            for (const QString& c : colunas)
                EXPECT_TRUE(comVersao.contains(c)) << c.toStdString();
            // Another version text adds nothing.
            EXPECT_EQ(Colunas(*g.Fabrica(QStringLiteral("3.10"))), colunas);
        } else {
            // A row without a version must declare no version-bound columns, or its count would
            // never be compared with anything.
            EXPECT_EQ(g.DaVersao, 0);
        }
    }
}

TEST(LayoutsNfe, GrupoBRepeteIdx13) {
    const auto b = TLayoutBase::Criar<TLayOutNFEB>();
    const QStringList nomes = Definicao(*b, "NOME");
    const QStringList idx = Definicao(*b, "IDX");
    // FLG_TIPO_OPERACAO and COD_MUNICIPIO share IDX 13 and nothing takes 14. Renumbering one of
    // them would change this layout.
    EXPECT_EQ(idx.count(QStringLiteral("13")), 2);
    EXPECT_EQ(idx.count(QStringLiteral("14")), 0);
    // The first 13 starts the pair, and taking two rows from there also proves that they are
    // adjacent and in this order, in the definitions and in the data dataset alike.
    const qsizetype p = idx.indexOf(QStringLiteral("13"));
    EXPECT_EQ(nomes.mid(p, 2), QStringList({"FLG_TIPO_OPERACAO", "COD_MUNICIPIO"}));
    EXPECT_EQ(Colunas(*b).mid(p, 2), QStringList({"FLG_TIPO_OPERACAO", "COD_MUNICIPIO"}));
    // "v2.0" places its columns at their IDX: COD_NUMERICO (4) between COD_UF and the nature.
    const auto v = TLayOutNfeBase::CriarVersao<TLayOutNFEB>(QStringLiteral("v2.0"));
    // A version column simply appended at the end would fail here, since the check reads positions
    // 2 to 4.
    EXPECT_EQ(Colunas(*v).mid(2, 3), QStringList({"COD_UF", "COD_NUMERICO", "DES_NAT_OPERACAO"}));
}

TEST(LayoutsNfe, GruposSoComChaves) {
    const auto m = TLayoutBase::Criar<TLayOutNFEM>();
    EXPECT_EQ(Colunas(*m), QStringList({"ID_REGM", "ID_REGH", "ID_REGA"}));

    // The group's own key leads, followed by those of the groups it hangs from. Both N groups have
    // nothing else until a version is given.
    const QStringList chavesN = {"ID_REGN", "ID_REGH", "ID_REGA", "ID_REGM"};
    EXPECT_EQ(Colunas(*TLayoutBase::Criar<TLayOutNFENICMS202>()), chavesN);
    EXPECT_EQ(Colunas(*TLayoutBase::Criar<TLayOutNFENICMSST>()), chavesN);
    // With "2.00": the Simples Nacional group keeps its gap at IDX 10, and the second ST value of
    // ICMSST (the destination state's) has a name of its own.
    const auto sn = TLayOutNfeBase::CriarVersao<TLayOutNFENICMS202>(QStringLiteral("2.00"));
    EXPECT_FALSE(Definicao(*sn, "IDX").contains(QStringLiteral("10")));
    EXPECT_EQ(Colunas(*sn).mid(4, 2), QStringList({"NUM_ORIGEM", "COD_CSOSN"}));
    // Row 5 is COD_CSOSN: the four keys take 0 to 3 and NUM_ORIGEM takes 4. Its default is the
    // code the group is named after.
    EXPECT_EQ(Definicao(*sn, "VALORPADRAO").at(5), QStringLiteral("202"));
    const auto st = TLayOutNfeBase::CriarVersao<TLayOutNFENICMSST>(QStringLiteral("2.00"));
    // Skips the four keys and the two columns after them, leaving the two pairs of base and value.
    // Names must differ within a dataset, so the destination pair cannot reuse the names of the
    // withheld one.
    EXPECT_EQ(Colunas(*st).mid(6),
              QStringList({"VLR_BASE_CALCULO_ST_RETIDO", "VLR_ICMS_ST_RETIDO",
                           "VLR_BASE_CALCULO_ST_DESTINO", "VLR_ICMS_ST_DESTINO"}));
    EXPECT_EQ(Definicao(*st, "DESCRICAO").last(),
              QStringLiteral("(vICMSSTDes)-Valor do ICMS ST da UF destino"));
}

TEST(LayoutsNfe, Icms40_41_50DiferemSoNoCst) {
    const auto g40 = TLayoutBase::Criar<TLayOutNFENICMS40>();
    const auto g41 = TLayoutBase::Criar<TLayOutNFENICMS41>();
    const auto g50 = TLayoutBase::Criar<TLayOutNFENICMS50>();
    // The definition columns in which the three groups could differ; those the catalogue test
    // holds constant for every group are left out.
    const QStringList colunasDef = {"IDX",     "NOME",    "OBRIGATORIO", "TIPOCAMPO",
                                    "TAMANHO", "DECIMAL", "VALORPADRAO", "DESCRICAO"};
    const int cst = int(Definicao(*g40, "NOME").indexOf(QStringLiteral("COD_CST")));
    // The position serves for all three groups, so it is fixed before any row is taken out by
    // index.
    ASSERT_EQ(cst, 5);
    const struct {
        const TLayoutBase* l;
        const char* Cst;
    } casos[] = {{g40.get(), "40"}, {g41.get(), "41"}, {g50.get(), "50"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Cst);
        for (const QString& d : colunasDef) {
            QStringList esta = Definicao(*c.l, d.toLatin1().constData());
            QStringList base = Definicao(*g40, d.toLatin1().constData());
            // Only these two columns carry the code. Its row is checked and then removed from both
            // lists, so that the rest can be compared whole: for 41 the default is "41" and the
            // description ends in "= 41", while all other rows must equal those of group 40.
            if (d == QLatin1String("VALORPADRAO") || d == QLatin1String("DESCRICAO")) {
                const QString esperado = d == QLatin1String("VALORPADRAO")
                                             ? QString::fromLatin1(c.Cst)
                                             : QStringLiteral("(CST)-Tributação do ICMS = ") +
                                                   QString::fromLatin1(c.Cst);
                EXPECT_EQ(esta.takeAt(cst), esperado);
                base.removeAt(cst);
            }
            EXPECT_EQ(esta, base) << d.toStdString();
        }
    }
}

TEST(LayoutsNfe, NomesEDescricoesComoDeclarados) {
    // The mixed-case column keeps its case in the data dataset.
    const auto w = TLayoutBase::Criar<TLayOutNFEW>();
    // Code that looks the column up by name depends on this spelling, so both the presence of the
    // mixed-case name and the absence of the upper-case one are checked.
    EXPECT_TRUE(Colunas(*w).contains(QStringLiteral("VLR_Desc")));
    EXPECT_FALSE(Colunas(*w).contains(QStringLiteral("VLR_DESC")));
    EXPECT_NE(w->DataSetLayOut()->FindField(QStringLiteral("VLR_Desc")), nullptr);

    // Descriptions letter for letter, trailing blanks and quotes included.
    const struct {
        // Each case owns its layout, which keeps the datasets alive while the loop reads them.
        std::unique_ptr<TLayOutNfeBase> l;
        const char* Coluna;
        const char* Descricao;
    } casos[] = {
        {Grupo("TLayOutNFED").Fabrica({}), "ID_REGD",
         "Identificador do Registro REGD Chave Primária   "},
        {Grupo("TLayOutNFEL").Fabrica({}), "NUM_CANO",
         "(nCano)-Número de série do cano           "},
        {Grupo("TLayOutNFEY").Fabrica({}), "DTA_VENCIMENTO",
         "(dVenc)-Data de Vencto \"AAAA-MM-DD\""},
        {Grupo("TLayOutNFEY").Fabrica({}), "NUM_FATURA", "(nFat )-Número da Fatura         "},
        {Grupo("TLayOutNFEG").Fabrica({}), "DES_UF", "(UF)- Sigla da UF"},
        {Grupo("TLayOutNFENICMSInterConsFinal").Fabrica({}), "pICMSInterPart",
         "% provisório de partilha do ICMS Interestadual"},
        {Grupo("TLayOutNFEC").Fabrica(QStringLiteral("v2.0")), "COD_CRT",
         "(CRT)-Código de Regime Tributário: 1–Simples Nacional; 2–Simples Nacional; 3–Regime "
         "Normal."},
    };
    for (const auto& c : casos) {
        const QStringList nomes = Definicao(*c.l, "NOME");
        const qsizetype i = nomes.indexOf(QString::fromLatin1(c.Coluna));
        // indexOf gives -1 for a missing column, and at(-1) would be out of range, so the test
        // stops here first.
        ASSERT_GE(i, 0) << c.Coluna;
        // Both lists are read in the same row order, so the index found by name also finds the
        // description. The expected text is decoded as UTF-8 because it holds accents and long
        // dashes; the column names are plain ASCII.
        EXPECT_EQ(Definicao(*c.l, "DESCRICAO").at(i), QString::fromUtf8(c.Descricao));
    }
}
