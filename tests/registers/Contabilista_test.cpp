// The accountant's checks, in their order, and the accountants the EFD file may name: those of
// the taxpayer whose activity covers the date.

#include <gtest/gtest.h>

#include <QDate>
#include <functional>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "TesteRegistros.h"
#include "TesteTabelas.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Contabilista.h"

using namespace TesteRegistros;

namespace {

// A valid CPF: for 529982247 the two check digits come out as 2 and 5. Refused cases of the check
// test can share it, while each case that is stored brings a CPF of its own.
const QString kCPF = QStringLiteral("52998224725");

// Each test gets a new connection and finds tab_fcontabilista empty for all taxpayers, not just
// for its own, so the lists and counts expected below can be exact.
class Contabilista : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        // The taxpayers' SQL and the delete go to the server as one text, so the delete brings the
        // semicolon that parts them.
        BancoEsquemaTeste::Executar(
            *c_, SQLContribuintes() + QStringLiteral(";DELETE FROM tab_fcontabilista"));
    }
    // GoogleTest calls this after a failed assertion too, so a failing test leaves no accountants
    // behind for the next one.
    void TearDown() override {
        BancoEsquemaTeste::Executar(*c_, QStringLiteral("DELETE FROM tab_fcontabilista"));
    }
    // An accountant that passes every check.
    TNegocioPtr<TContabilista> Valido(const QString& CPF) {
        // The object gets a plain pointer while c_ keeps ownership, so it must be gone before the
        // fixture is.
        auto o = TClasseNegocio::Novo<TContabilista>(c_.get());
        o->cod_fcontribuinte = kContribuinte;
        o->Setcnpj_licenca(kLicenca);
        o->cod_fcontabilista = CPF;
        o->nom_contabilista = QStringLiteral("Fulano de Tal");
        o->num_crc_contabilista = QStringLiteral("SP-123456");
        o->num_cnpj_contabilidade = QStringLiteral("11222333000181");
        o->nom_contabilidade = QStringLiteral("Escritório Contábil");
        o->cod_fcep = QStringLiteral("01310100");
        o->des_email_contabilista = QStringLiteral("fulano@escritorio.com.br");
        // The date cases build on this start: they put the end on the same day or on 2019-12-31.
        // The end stays unset here, which leaves the period open.
        o->dat_ini_contabilista = TDateTime::FromQDate(QDate(2020, 1, 1));
        o->flg_qualificacao = QStringLiteral("C");
        return o;
    }
    // Data is SQL text, not a plain date: callers pass DataNowBD() or the result of DataToSQL().
    // Licenca stays empty unless a test asks for one tenant's view.
    QStringList Oferecidos(const QString& Valor, const QString& Data,
                           const QString& Contribuinte = kContribuinte,
                           const QString& Licenca = QString()) {
        QStringList r = TesteTabelas::Coluna(
            *c_, TContabilista::SQLComboContabilista(Valor, Data, Contribuinte, Licenca));
        // Sorting frees the tests from the query's row order, but expected lists must then stand
        // in ascending text order, 11144477735 before 52998224725.
        r.sort();
        return r;
    }
    std::unique_ptr<TConexaoServidor> c_;
};

// A case takes a passing accountant, spoils or changes one thing and compares the text returned by
// Incluir with the expected message. As the rest of the row is valid, the message points to the
// check under test.
TEST_F(Contabilista, EachCheckRefusesItsRowWithItsMessage) {
    using TAjuste = std::function<void(TContabilista&)>;
    const QString vazio;
    // The CPF has a column of its own because Valido needs it before Ajuste runs. Blanks count as
    // missing: three spaces as CPF and one as name get the "obrigatório" messages. The CEP and the
    // firm's CNPJ may be empty, but once given they must be right.
    const struct {
        const char* Caso;
        QString CPF;
        TAjuste Ajuste;
        QString Mensagem;  // empty: stored
    } casos[] = {
        {"end equal to start", QStringLiteral("11144477735"),
         [](TContabilista& o) { o.dat_fim_contabilista = o.dat_ini_contabilista; }, vazio},
        {"end a day before start", kCPF,
         [](TContabilista& o) {
             // One day before the start is refused, while the first case, with both dates on
             // 2020-01-01, is stored: the end may equal the start.
             o.dat_fim_contabilista = TDateTime::FromQDate(QDate(2019, 12, 31));
         },
         QStringLiteral("Data final da Vigência da Atividade do Contabilista e menor que a data "
                        "início. - Inválida!")},
        {"no start", kCPF, [](TContabilista& o) { o.dat_ini_contabilista = TDateTime(); },
         QStringLiteral("Data início da Atividade do Contabilista é obrigatória!")},
        {"7-character CEP", kCPF, [](TContabilista& o) { o.cod_fcep = QStringLiteral("0131010"); },
         QStringLiteral("O CEP deve ter 8 dígitos")},
        {"empty CEP", QStringLiteral("12345678909"), [](TContabilista& o) { o.cod_fcep.clear(); },
         vazio},
        {"empty firm CNPJ", QStringLiteral("98765432100"),
         [](TContabilista& o) { o.num_cnpj_contabilidade.clear(); }, vazio},
        {"wrong firm CNPJ", kCPF,
         [](TContabilista& o) { o.num_cnpj_contabilidade = QStringLiteral("11222333000182"); },
         QStringLiteral("CNPJ do escritório de contabilidade inválido!")},
        {"empty e-mail", kCPF, [](TContabilista& o) { o.des_email_contabilista.clear(); },
         QStringLiteral("O e-mail do contabilista é obrigatório!")},
        {"invalid e-mail", kCPF,
         [](TContabilista& o) { o.des_email_contabilista = QStringLiteral("fulano.escritorio"); },
         QStringLiteral("O e-mail do contabilista é inválido!")},
        {"empty CPF", QStringLiteral("   "), [](TContabilista&) {},
         QStringLiteral("O Código do Contabilista é Obrigatório! \r\n\r\nATENÇÃO: \r\nO Código "
                        "refere-se ao Número do CPF do contabilista.")},
        {"wrong CPF", QStringLiteral("52998224724"), [](TContabilista&) {},
         QStringLiteral("CPF do contabilista inválido!")},
        {"CPF with letters", QStringLiteral("5299822472A"), [](TContabilista&) {},
         QStringLiteral("CPF do contabilista inválido!")},
        {"taxpayer is a CPF", kCPF,
         [](TContabilista& o) { o.cod_fcontribuinte = QStringLiteral("52998224725"); },
         QStringLiteral("CNPJ do contribuinte inválido!")},
        {"no taxpayer", kCPF, [](TContabilista& o) { o.cod_fcontribuinte.clear(); },
         QStringLiteral("O CNPJ do contribuinte é obrigatório!")},
        {"no name", kCPF, [](TContabilista& o) { o.nom_contabilista = QStringLiteral(" "); },
         QStringLiteral("O nome do contabilista é obrigatório!")},
        {"no CRC", kCPF, [](TContabilista& o) { o.num_crc_contabilista.clear(); },
         QStringLiteral("O CRC do contabilista é obrigatório!")},
    };
    int gravados = 0;
    for (const auto& caso : casos) {
        auto o = Valido(caso.CPF);
        caso.Ajuste(*o);
        // EXPECT lets the loop go on after a mismatch, and Caso names the row in the failure text.
        EXPECT_EQ(Incluir(*o), caso.Mensagem) << caso.Caso;
        // Counting the cases meant to be stored, three here, keeps the total below in step with
        // the table.
        if (caso.Mensagem.isEmpty())
            ++gravados;
    }
    // A message alone would not show that a refused row reached the table all the same; the count
    // does. Valor hands back text, hence the comparison with "3" and not 3.
    EXPECT_EQ(BancoEsquemaTeste::Valor(
                  *c_, QStringLiteral("select count(*) from tab_fcontabilista where "
                                      "cod_fcontribuinte = '%1' and cnpj_licenca = '%2'")
                           .arg(kContribuinte, kLicenca)),
              QString::number(gravados));
}

TEST_F(Contabilista, TheComboOffersTheTaxpayersAccountantsActiveAtTheDate) {
    // The first accountant is open since 2020-01-01 and the second covers 2020 only. The third has
    // the same licence but another taxpayer, and the fourth differs in both. Placeholder numbers
    // follow the arg list, so %4 and %5 are the other tenant's pair.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral(
                 "INSERT INTO tab_fcontabilista (cod_fcontribuinte, cod_fcontabilista, "
                 "nom_contabilista, nom_contabilidade, num_cnpj_contabilidade, "
                 "dat_ini_contabilista, dat_fim_contabilista, cnpj_licenca) VALUES "
                 "('%1', '52998224725', 'Ativo', 'Escritório', '11222333000181', "
                 "DATE '2020-01-01', NULL, '%3'),"
                 "('%1', '11144477735', 'Encerrado', NULL, NULL, DATE '2020-01-01', "
                 "DATE '2020-12-31', '%3'),"
                 "('%2', '12345678909', 'Outro contribuinte', NULL, NULL, DATE '2000-01-01', "
                 "NULL, '%3'),"
                 "('%4', '98765432100', 'Outra licença', NULL, NULL, DATE '2000-01-01', NULL, "
                 "'%5')")
                 .arg(kContribuinte, kContribuinte2, kLicenca, kContribuinteOutro, kOutraLicenca));
    const QString agora = c_->DataNowBD();
    EXPECT_EQ(Oferecidos(QString(), agora), QStringList{QStringLiteral("52998224725")});
    // Both ends of a period belong to it: on 2020-12-31 the closed accountant is still offered, on
    // 2021-01-01 no longer, and the day before the common start offers nobody.
    EXPECT_EQ(Oferecidos(QString(), c_->DataToSQL(QDate(2020, 12, 31))),
              (QStringList{QStringLiteral("11144477735"), QStringLiteral("52998224725")}));
    EXPECT_EQ(Oferecidos(QString(), c_->DataToSQL(QDate(2021, 1, 1))),
              QStringList{QStringLiteral("52998224725")});
    EXPECT_EQ(Oferecidos(QString(), c_->DataToSQL(QDate(2019, 12, 31))), QStringList());
    // The typed text is searched in CPF, name, firm and firm CNPJ; a quote is only text.
    EXPECT_EQ(Oferecidos(QStringLiteral("encerr"), c_->DataToSQL(QDate(2020, 6, 1))),
              QStringList{QStringLiteral("11144477735")});
    // Only the first row's firm holds this word, its accountant being named "Ativo", so the match
    // must come from the firm's name.
    EXPECT_EQ(Oferecidos(QStringLiteral("escritório"), agora),
              QStringList{QStringLiteral("52998224725")});
    EXPECT_EQ(Oferecidos(QStringLiteral("d'Ávila' or 1=1 --"), agora), QStringList());
    // Another taxpayer's accountants are its own, and a tenant sees only the rows it wrote.
    EXPECT_EQ(Oferecidos(QString(), agora, kContribuinte2),
              QStringList{QStringLiteral("12345678909")});
    EXPECT_EQ(Oferecidos(QString(), agora, kContribuinteOutro, kLicenca), QStringList());
    // With the same licence the taxpayer's own accountant is found, so the empty list above is not
    // the work of a filter that drops every row.
    EXPECT_EQ(Oferecidos(QString(), agora, kContribuinte, kLicenca),
              QStringList{QStringLiteral("52998224725")});
}

TEST_F(Contabilista, TheQualificationsFillAComboDataSet) {
    EXPECT_EQ(TContabilista::TipoQualificacaoToString(QuaTecnico), QStringLiteral("T"));
    EXPECT_EQ(TContabilista::TipoQualificacaoToDescricao(QuaContador),
              QStringLiteral("C - Contador"));
    // A try block, unlike EXPECT_THROW, lets the message be compared as well. ADD_FAILURE catches
    // the case where the call simply returns.
    try {
        TContabilista::MontarDataSetTipoQualificacao(nullptr);
        ADD_FAILURE() << "no dataset was accepted";
    } catch (const EVorstalAlert& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Atenção Desenvolvedor: Dataset não informado!"));
    }
    TClientDataSet ds;
    TContabilista::MontarDataSetTipoQualificacao(&ds);
    TContabilista::MontarDataSetTipoQualificacao(&ds);  // an open dataset is emptied first
    QStringList linhas;
    // Key and description are joined by a bar so that one comparison covers both columns and the
    // row order. After two fills there must be two rows, not four.
    for (ds.First(); !ds.Eof(); ds.Next())
        linhas << ds.FieldByName(QStringLiteral("CHAVE_COMBO"))->AsString() + QLatin1Char('|') +
                      ds.FieldByName(QStringLiteral("DESC_COMBO"))->AsString();
    EXPECT_EQ(linhas,
              (QStringList{QStringLiteral("C|C - Contador"), QStringLiteral("T|T - Técnico")}));
}

}  // namespace
