// The participant's checks and normalisation on the way into the table, the numbering of foreign
// participants, the coverage text's stored form and the tenant's list.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "TesteRegistros.h"
#include "TesteTabelas.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Participante.h"
#include "U_VorstalException.h"

using namespace TesteRegistros;

namespace {

// Stores participant records in a PostgreSQL test schema and compares the row written, or the
// refusal message, with what is expected. The fixture opens a connection, loads the taxpayers and
// empties the table; Novo then builds a valid record, which a test adapts and hands to Incluir.
// Bulk import takes another path: the record turns a dataset row into an insert statement, which
// the connection executes. The account provider is registered on the class and not on a record, so
// it outlives a test unless it is cleared.
constexpr qint64 kSaoPaulo = 3550308;
// A country other than the 1058 set by Novo. With it the cases below accept a short code and a
// missing municipality, which a Brazilian participant may not have.
constexpr qint64 kAlemanha = 230;

class Participante : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        // The table is emptied here as well as in TearDown, so rows left by an interrupted run
        // can't upset the row counts or the foreign numbering, which expects to begin at 1.
        BancoEsquemaTeste::Executar(
            *c_, SQLContribuintes() + QStringLiteral(";DELETE FROM tab_fparticipante"));
    }
    void TearDown() override {
        BancoEsquemaTeste::Executar(*c_, QStringLiteral("DELETE FROM tab_fparticipante"));
    }
    // A Brazilian participant (a CNPJ of São Paulo) that passes every check.
    TNegocioPtr<TParticipante> Novo(const QString& Codigo) {
        auto o = TClasseNegocio::Novo<TParticipante>(c_.get());
        o->cod_fcontribuinte = kContribuinte;
        o->Setcnpj_licenca(kLicenca);
        o->cod_fparticipante = Codigo;
        o->nom_participante = QStringLiteral("Participante ") + Codigo;
        // Country and municipality belong together: with 1058 a municipality of 0 is refused, so a
        // test that changes one usually has to change the other.
        o->cod_fpais = 1058;
        o->cod_fmunicipio = kSaoPaulo;
        o->cod_fsistema = QStringLiteral("LEDRAVON01");
        o->flg_tipo_participante = QStringLiteral("P");
        return o;
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }
    // Code, IE and municipality of a stored participant.
    QString Gravado(const QString& Codigo) {
        // concat_ws skips nulls, so each nullable column is replaced by '<nulo>'. Without that, a
        // row with no IE but a municipality would look like one with an IE and no municipality.
        return Valor(QStringLiteral("select concat_ws('|', cod_fparticipante, "
                                    "coalesce(num_ie_participante, '<nulo>'), "
                                    "coalesce(cod_fmunicipio::text, '<nulo>')) from "
                                    "tab_fparticipante where cod_fparticipante = '%1'")
                         .arg(Codigo));
    }
    // Records get this connection as a raw pointer. They are locals of the test bodies, so they
    // are gone before the fixture releases it.
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(Participante, ChecksAndNormalisationOfEachRow) {
    using TAjuste = std::function<void(TParticipante&)>;
    const QString vazio;
    // Codes may repeat because a refused row stores nothing: 98765432100 serves three refused
    // cases, and 11222333000182 is refused first and stored later, once ID_Estrangeiro is "S". Its
    // digits fail because 11222333000181 is the valid number: the second digit has the weighted
    // sum 120, 120 mod 11 is 10, and 11 - 10 gives 1. Keep at most one stored case per code.
    const struct {
        const char* Caso;
        QString Codigo;
        // Runs on the record after Novo has filled it, so a case states just the fields in which
        // it differs from a valid participant.
        TAjuste Ajuste;
        QString Mensagem;  // empty: stored
        QString Gravado;   // code|IE|municipality when stored
    } casos[] = {
        {"12-character Brazilian code", QStringLiteral("112223330001"), [](TParticipante&) {},
         QStringLiteral("CNPJ/CPF do participante inválido!"), vazio},
        {"failing CNPJ", QStringLiteral("11222333000182"), [](TParticipante&) {},
         QStringLiteral("CNPJ do participante inválido!"), vazio},
        {"failing CNPJ of a foreign id", QStringLiteral("11222333000182"),
         [](TParticipante& o) { o.ID_Estrangeiro = QStringLiteral("S"); }, vazio,
         QStringLiteral("11222333000182|<nulo>|3550308")},
        {"foreign country", QStringLiteral("123"),
         [](TParticipante& o) {
             // The foreign code 123 is padded with zeros to 14 characters, and the municipality 0
             // is stored as null. Compare the twelve-character Brazilian code above, which is
             // refused and not padded.
             o.cod_fpais = kAlemanha;
             o.cod_fmunicipio = 0;
         },
         vazio, QStringLiteral("00000000000123|<nulo>|<nulo>")},
        {"IE of the state typed with dots", QStringLiteral("11444777000161"),
         [](TParticipante& o) { o.num_ie_participante = QStringLiteral("110.042.490.114"); }, vazio,
         QStringLiteral("11444777000161|110042490114|3550308")},
        {"IE with a wrong digit", QStringLiteral("11444777000161"),
         [](TParticipante& o) { o.num_ie_participante = QStringLiteral("110.042.490.115"); },
         QStringLiteral("Inscrição Estadual Inválida para o estado Informado!"), vazio},
        {"CPF with IE 0000", QStringLiteral("52998224725"),
         [](TParticipante& o) { o.num_ie_participante = QStringLiteral("0000"); }, vazio,
         QStringLiteral("52998224725|<nulo>|3550308")},
        {"CPF with IE AB.12", QStringLiteral("11144477735"),
         [](TParticipante& o) { o.num_ie_participante = QStringLiteral("AB.12"); },
         QStringLiteral("O valor \"AB.12\" do campo NUM_IE_PARTICIPANTE não é um número válido!"),
         vazio},
        {"CPF with ISENTO", QStringLiteral("12345678909"),
         [](TParticipante& o) { o.num_ie_participante = QStringLiteral("ISENTO"); }, vazio,
         QStringLiteral("12345678909|ISENTO|3550308")},
        {"wrong CPF", QStringLiteral("52998224724"), [](TParticipante&) {},
         QStringLiteral("CPF do participante inválido!"), vazio},
        {"Brazilian without municipality", QStringLiteral("98765432100"),
         [](TParticipante& o) { o.cod_fmunicipio = 0; },
         QStringLiteral("O código do município é de preenchimento obrigatório!"), vazio},
        {"SUFRAMA ABC", QStringLiteral("98765432100"),
         [](TParticipante& o) { o.num_suframa_participante = QStringLiteral("ABC"); },
         QStringLiteral("Inscrição suframa inválida!"), vazio},
        {"no name", QStringLiteral("98765432100"),
         [](TParticipante& o) { o.nom_participante = QStringLiteral(" "); },
         QStringLiteral("O nome do participante é obrigatório!"), vazio},
        {"country 0", QStringLiteral("456"), [](TParticipante& o) { o.cod_fpais = 0; },
         QStringLiteral("O País é obrigatório!"), vazio},
        {"no code", QStringLiteral(" "), [](TParticipante&) {},
         QStringLiteral("O CNPJ/CPF do participante é obrigatório!"), vazio},
    };
    for (const auto& caso : casos) {
        auto o = Novo(caso.Codigo);
        caso.Ajuste(*o);
        EXPECT_EQ(Incluir(*o), caso.Mensagem) << caso.Caso;
        // The row is looked up by the record's own code and not by caso.Codigo, because saving
        // writes the normalised code back to the record: 123 has become 00000000000123, and a
        // search for 123 would find nothing.
        if (caso.Mensagem.isEmpty())
            EXPECT_EQ(Gravado(o->cod_fparticipante), caso.Gravado) << caso.Caso;
        else  // the import writes it to the integration log
            EXPECT_EQ(o->log_msg(), caso.Mensagem) << caso.Caso;
    }
    // Five of the cases have no message: the foreign id, the foreign country, the IE typed with
    // dots, and the CPFs with 0000 and ISENTO. A new case that is stored raises this number.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fparticipante")), QStringLiteral("5"));
}

TEST_F(Participante, TheListKeepsToTheTenantAndShowsForeignParticipants) {
    auto estrangeiro = Novo(QStringLiteral("123"));
    // This participant is saved without a municipality, so a list query that required a matching
    // municipality would lose it.
    estrangeiro->cod_fpais = kAlemanha;
    estrangeiro->cod_fmunicipio = 0;
    ASSERT_EQ(Incluir(*estrangeiro), QString());
    auto nacional = Novo(QStringLiteral("11444777000161"));
    ASSERT_EQ(Incluir(*nacional), QString());
    // A row of the same taxpayer written under another tenant.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("INSERT INTO tab_fparticipante (cod_fcontribuinte, "
                            "cod_fparticipante, nom_participante, cod_fpais, cnpj_licenca) "
                            "VALUES ('%1', '52998224725', 'Alheio', 1058, '%2')")
                 .arg(kContribuinte, kOutraLicenca));
    // The record holds no participant here; it only carries the taxpayer and the tenant that
    // SQLListaCadastro filters by. Both must be set before the query is built.
    auto lista = TClasseNegocio::Novo<TParticipante>(c_.get());
    lista->cod_fcontribuinte = kContribuinte;
    lista->Setcnpj_licenca(kLicenca);
    QStringList linhas =
        TesteTabelas::Coluna(*c_, lista->SQLListaCadastro(), QStringLiteral("COD_FPARTICIPANTE"));
    // Sorted so that the comparison doesn't depend on the order the query returns.
    linhas.sort();
    EXPECT_EQ(linhas,
              (QStringList{QStringLiteral("00000000000123"), QStringLiteral("11444777000161")}));
    // The lookups offer the taxpayer's participants; a quote in the text is only text.
    EXPECT_EQ(TesteTabelas::Coluna(*c_, TParticipante::SQLComboParticipanteChave(
                                            QStringLiteral("00000000000123"), kContribuinte)),
              QStringList{QStringLiteral("00000000000123")});
    // Were the text joined to the query unquoted, its 'a'='a' part would be a true condition and
    // rows would come back; the empty result shows it was compared as plain text.
    EXPECT_TRUE(TesteTabelas::Coluna(*c_, TParticipante::SQLComboParticipante(
                                              QStringLiteral("x' or 'a'='a"), kContribuinte))
                    .isEmpty());

    // The accounts come from the accounting area's query; none before it gives one.
    TClientDataSet contas;
    // With no provider registered the dataset stays closed instead of opening empty, so a caller
    // has to look at Active() before reading fields.
    TParticipante::ListarContaContabil(kContribuinte, QStringLiteral("00000000000123"), &contas,
                                       c_.get());
    EXPECT_FALSE(contas.Active());
    // The provider returns only the SQL, and ListarContaContabil opens it in the dataset. Texto
    // makes the quoted literals, and arg with both values replaces them in one pass, so a percent
    // sign inside the first value isn't taken for a placeholder.
    TParticipante::RegistrarProvedorContaContabil(
        [](const QString& Contribuinte, const QString& Participante) {
            return QStringLiteral("select %1 as contribuinte, %2 as participante")
                .arg(TConexaoServidor::Texto(Contribuinte), TConexaoServidor::Texto(Participante));
        });
    TParticipante::ListarContaContabil(kContribuinte, QStringLiteral("00000000000123"), &contas,
                                       c_.get());
    // An empty function removes the provider. This comes before the ASSERT because a failing
    // ASSERT leaves the test at once and would keep the provider registered for later tests.
    TParticipante::RegistrarProvedorContaContabil({});
    ASSERT_TRUE(contas.Active());
    EXPECT_EQ(contas.FieldByName(QStringLiteral("PARTICIPANTE"))->AsString(),
              QStringLiteral("00000000000123"));
}

TEST_F(Participante, BulkImportRefusesFreeTextInNumbersAndKeepsTheTenant) {
    // Every column is text, as in an import file, so numbers such as the country and the
    // municipality still have to be checked when the insert is built.
    const auto linha = [this](const QString& Municipio) {
        auto ds = std::make_unique<TClientDataSet>();
        c_->AbrirSQL(
            QStringLiteral("select %1::text as cod_fcontribuinte, '52998224725'::text as "
                           "cod_fparticipante, 'Importado'::text as nom_participante, "
                           "'1058'::text as cod_fpais, ''::text as num_ie_participante, "
                           "%2::text as cod_fmunicipio, ''::text as "
                           "num_suframa_participante, ''::text as end_logr_participante, "
                           "''::text as end_num_participante, ''::text as "
                           "end_compl_participante, ''::text as end_bairro_participante, "
                           "'0'::text as flg_status_reg, 'TARQUELO01'::text as "
                           "cod_fsistema, ''::text as cod_cnae")
                .arg(TConexaoServidor::Texto(kContribuinte), TConexaoServidor::Texto(Municipio)),
            *ds);
        ds->First();
        return ds;
    };
    // The participant's data come from the dataset row, but the tenant comes from this record: the
    // row has no cnpj_licenca column.
    auto o = Novo(QString());
    EXPECT_THROW(c_->ExecutarSQL(o->MontarSQLInclusaoIntegracao(
                     linha(QStringLiteral("1); delete from tab_fparticipante; --")).get())),
                 EVorstalException);
    c_->ExecutarSQL(o->MontarSQLInclusaoIntegracao(linha(QStringLiteral("3550308")).get()));
    // The count of 1 covers both imports: the refused one left no row. With a single row, min()
    // simply returns its values.
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', count(*), min(cnpj_licenca), "
                                   "min(flg_tipo_participante)) from tab_fparticipante")),
              QStringLiteral("1|%1|P").arg(kLicenca));
}

TEST_F(Participante, ForeignCodesAreNumberedAndCoverageIsStoredAsBase64) {
    const auto estrangeiro = [this](const QString& Nome) {
        auto o = Novo(QString());
        o->nom_participante = Nome;
        o->cod_fpais = kAlemanha;
        o->cod_fmunicipio = 9999999;
        // The code is asked for last, once the name is known, because the number depends on the
        // name: a name already stored gets its existing code back.
        o->cod_fparticipante = o->PegarSequencialExterior(kContribuinte, Nome);
        return o;
    };
    auto primeiro = estrangeiro(QStringLiteral("Müller GmbH"));
    EXPECT_EQ(primeiro->cod_fparticipante, QStringLiteral("00000000000001"));
    primeiro->flg_tipo_participante = QStringLiteral("S");
    primeiro->des_cobertura = QStringLiteral("Cobertura de incêndio");
    // The record must be stored before the next two calls. They search the table, where the same
    // name in capitals finds code 1 and a new name gets 1 + 1 = 2.
    ASSERT_EQ(Incluir(*primeiro), QString());
    EXPECT_EQ(estrangeiro(QStringLiteral("MÜLLER GMBH"))->cod_fparticipante,
              QStringLiteral("00000000000001"));
    EXPECT_EQ(estrangeiro(QStringLiteral("Outra Firma"))->cod_fparticipante,
              QStringLiteral("00000000000002"));

    // The text is encoded with one byte per character: 21 characters give 21 bytes, hence 28
    // base64 characters and no padding. In UTF-8 the accented letter would take two bytes and the
    // stored value would differ.
    const QString base64 = QStringLiteral("Q29iZXJ0dXJhIGRlIGluY+puZGlv");
    const QString coluna = QStringLiteral(
        "select des_cobertura from tab_fparticipante where cod_fparticipante = "
        "'00000000000001'");
    EXPECT_EQ(Valor(coluna), base64);
    // Reading decodes and saving encodes again. The second round shows that repeated saves neither
    // encode the text twice nor leave it plain in the column.
    for (int gravacao = 0; gravacao < 2; ++gravacao) {
        auto lido = Novo(QStringLiteral("00000000000001"));
        lido->Ler();
        EXPECT_EQ(lido->des_cobertura, QStringLiteral("Cobertura de incêndio"));
        EXPECT_EQ(lido->DataSetLido()->FieldByName(QStringLiteral("DES_COBERTURA"))->AsString(),
                  QStringLiteral("Cobertura de incêndio"));
        lido->cod_fpais = kAlemanha;
        lido->Alterar();
        EXPECT_EQ(Valor(coluna), base64) << "after save " << gravacao + 1;
    }

    // A list is decoded in place; an empty one (nothing to print) is left alone.
    TClientDataSet lista;
    c_->AbrirSQL(QStringLiteral("select des_cobertura from tab_fparticipante"
                                " where cod_fparticipante = '00000000000001'"),
                 lista);
    // A query opened directly on the connection returns the stored base64; this call is needed
    // before the text is shown.
    TParticipante::DecodificarCoberturaDataSet(&lista);
    EXPECT_EQ(lista.FieldByName(QStringLiteral("DES_COBERTURA"))->AsString(),
              QStringLiteral("Cobertura de incêndio"));
    c_->AbrirSQL(QStringLiteral("select des_cobertura from tab_fparticipante where false"), lista);
    EXPECT_NO_THROW(TParticipante::DecodificarCoberturaDataSet(&lista));
}

}  // namespace
