// The accounting parameters: the header and its four child lists written and deleted together,
// the posting-type rule of the service rows, empty accounts stored as null and a participant's
// accounts per year.

#include <gtest/gtest.h>

#include <QDate>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "TesteIntegracaoContabil.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_ListaFilhos.h"
#include "U_ParametroContabil.h"
#include "U_ParametroParticipante.h"

using TesteRegistros::kContribuinte;
using TesteRegistros::kLicenca;

namespace {

// Saves, deletes and lists accounting parameters through a database connection and checks the rows
// that reach the tables. SetUp loads the shared movement; Cabecalho, Linha and Servico then build
// a header and its child rows in memory, Incluir writes them together and turns a refusal into
// text, and Total2025 counts the outcome. The saves use year 2025, which must be empty in the five
// parameter tables before a test adds to it. The suffixes below complete the column names that
// Servico fills.
const char* const kServicos[] = {"OPER_SERV", "ISS",    "ISS_RET",    "IRRF",     "PIS",
                                 "PIS_RET",   "COFINS", "COFINS_RET", "INSS_RET", "CSLL_RET"};

class ParametroContabil : public ::testing::Test {
  protected:
    // The connection must exist before the load. Carregar cleans first, so rows left by an
    // interrupted run do not collide with the new ones.
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        TesteIntegracaoContabil::Carregar(*c_);
    }
    void TearDown() override { TesteIntegracaoContabil::Limpar(*c_); }

    // A new header of 2025 with one CFOP, one participant and the fiscal result.
    TNegocioPtr<TParametroContabil> Cabecalho() {
        // Novo gets a plain pointer, so c_ stays the owner of the connection and must outlive the
        // header.
        auto p = TClasseNegocio::Novo<TParametroContabil>(c_.get());
        p->SetFlgControlaTransacao(true);
        p->Setcnpj_licenca(kLicenca);
        p->cod_fcontribuinte = kContribuinte;
        p->cod_exercicio = 2025;
        p->dta_vigencia = TDateTime::FromQDate(QDate(2025, 1, 1));
        p->des_descricao = QStringLiteral("Parâmetros 2025");
        // Only the code is set. The null-account test depends on this row having no account or
        // text.
        Linha(p->ListaCFOP(), {{"COD_FCFOP", 5102}});
        // The credit account is an explicit 0, which the service test reads back as "0", while a
        // CFOP account that was never set is stored as null.
        Linha(p->ListaParticipante(), {{"COD_FPARTICIPANTE", QStringLiteral("CLI1")},
                                       {"COD_CTA_DEB", 1},
                                       {"COD_CTA_CRED", 0}});
        Linha(p->ResultadoFiscal(), {{"COD_CTA_DEB_PIS", 1}, {"COD_CTA_CRED_PIS", 2}});
        return p;
    }
    static void Linha(TListaFilhos* lista,
                      std::initializer_list<std::pair<const char*, QVariant>> valores) {
        // The new child has to be added first, because the fields set below belong to the control
        // data set's current row.
        lista->IncluirFilho();
        TClientDataSet* ds = lista->DataSetControle();
        for (const auto& [campo, valor] : valores)
            ds->FieldByName(QLatin1String(campo))->SetValue(valor);
        ds->Post();
    }
    // A service row of type 7 with the flags given and the debit account of each kind, and the
    // credit account too when Credito.
    static void Servico(TParametroContabil* p, const QString& Flag, const QString& FlagIssRet,
                        bool Credito) {
        TListaFilhos* lista = p->ListaServico();
        lista->IncluirFilho();
        TClientDataSet* ds = lista->DataSetControle();
        ds->FieldByName(QStringLiteral("COD_FTP_SERVICO"))->SetValue(7);
        for (const char* k : kServicos) {
            const QString s = QLatin1String(k);
            // ISS_RET takes its own flag so that one kind alone can break the rule: "0" and "1"
            // give FLG_ANA_SINT_ISS = 0 but FLG_ANA_SINT_ISS_RET = 1.
            ds->FieldByName(QStringLiteral("FLG_ANA_SINT_") + s)
                ->SetAsString(s == QLatin1String("ISS_RET") ? FlagIssRet : Flag);
            ds->FieldByName(QStringLiteral("COD_CTA_DEB_") + s)->SetValue(1);
            // Without Credito the credit fields are not touched, which leaves each kind with its
            // debit account alone.
            if (Credito)
                ds->FieldByName(QStringLiteral("COD_CTA_CRED_") + s)->SetValue(2);
        }
        ds->Post();
    }
    // The header's save: empty when stored, else the message and its detail (a child row's
    // refusal reaches the header's save as its detail).
    static QString Incluir(TParametroContabil& p) {
        // Only EVorstalException becomes text; another exception leaves the method and fails the
        // test.
        try {
            p.Incluir();
        } catch (const EVorstalException& e) {
            // The bar is added even when both texts are empty, so an empty result can only mean
            // that the save went through.
            return e.Message + QLatin1Char('|') + e.Message2;
        }
        return QString();
    }
    // Counts the year's rows of every taxpayer, so it relies on the cleaning done by Carregar. The
    // table name goes into the SQL as it is.
    int Linhas(const char* tabela) {
        return BancoEsquemaTeste::Valor(
                   *c_, QStringLiteral("select count(*) from %1 where cod_exercicio = 2025")
                            .arg(QLatin1String(tabela)))
            .toInt();
    }
    // A header with one row in each list gives 1 + 1 + 1 + 1 + 1 = 5; the same header without a
    // Servico call gives 4.
    int Total2025() {
        return Linhas("tab_parametro_contabil") + Linhas("tab_parametro_cfop") +
               Linhas("tab_parametro_servico") + Linhas("tab_parametro_resultadofiscal") +
               Linhas("tab_parametro_participante");
    }

    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(ParametroContabil, ServiceRowsFollowThePostingTypeAndAFailureStoresNothing) {
    struct Caso {
        const char* Flag;
        const char* FlagIssRet;
        bool Credito;
        const char* Mensagem;
    };
    // Flag "0" accepts a debit account alone. In the second case just ISS_RET has flag "1" with
    // one account, which is enough to refuse the whole save. In the last case flag "1" passes,
    // since each kind has accounts 1 and 2.
    const Caso casos[] = {
        {"0", "0", false, ""},
        {"0", "1", false,
         "Para o Tipo de Apuração Sintético o ISS precisa ter duas contas selecionadas!"},
        {"", "", false,
         "Para o Tipo de Apuração Sintético a Operação Serviço precisa ter duas contas "
         "selecionadas!"},
        {"1", "1", true, ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.Flag) + "/" + caso.FlagIssRet);
        // A fresh header for each case keeps the child rows of the previous one out of this save.
        auto p = Cabecalho();
        Servico(p.get(), QLatin1String(caso.Flag), QLatin1String(caso.FlagIssRet), caso.Credito);
        const QString msg = Incluir(*p);
        EXPECT_TRUE(msg.contains(QString::fromUtf8(caso.Mensagem))) << msg.toStdString();
        // An empty expected text is contained in any message, so the check above proves nothing
        // for the cases that should be stored; this one does.
        EXPECT_EQ(msg.isEmpty(), *caso.Mensagem == 0);
        if (msg.isEmpty()) {
            // Header and four children, in one go; the participant's 0 stays 0.
            EXPECT_EQ(Total2025(), 5);
            EXPECT_EQ(BancoEsquemaTeste::Valor(
                          *c_, QStringLiteral("select cod_cta_cred from tab_parametro_participante "
                                              "where cod_exercicio = 2025")),
                      QStringLiteral("0"));
            // Deleting a header that never read its lists deletes every child row.
            auto outro = TClasseNegocio::Novo<TParametroContabil>(c_.get());
            outro->SetFlgControlaTransacao(true);
            // Taxpayer and year are all that is set to identify the header to delete.
            outro->cod_fcontribuinte = kContribuinte;
            outro->cod_exercicio = 2025;
            outro->SetTipoOperacao(toExclusao);
            outro->Excluir();
        }
        // Holds on both paths: a refused save left no header or child behind, and a stored one was
        // just deleted. The next case saves the same year again and needs the tables empty.
        EXPECT_EQ(Total2025(), 0);
    }
}

TEST_F(ParametroContabil, ACfopWithoutAccountsStoresNullAccountsAndTexts) {
    auto p = Cabecalho();
    // Stops on a refusal, so that its message is shown rather than a wrong count further down.
    ASSERT_EQ(Incluir(*p), QString());
    // num_nonnulls counts the columns that have a value, so the row matches only if all thirteen
    // are null; a single stored 0 or empty text would bring the count down to 0.
    EXPECT_EQ(BancoEsquemaTeste::Valor(
                  *c_, QStringLiteral(
                           "select count(*) from tab_parametro_cfop where cod_exercicio = 2025 "
                           "and cnpj_licenca = '%1' and num_nonnulls(cod_hist_contab_ipi, "
                           "des_hist_ipi, cod_cta_deb_ipi, cod_cta_cred_ipi, cod_cta_deb_icms, "
                           "cod_cta_cred_icms, cod_hist_contab_icms, des_hist_icms, "
                           "cod_cta_deb_oper_merc, cod_cta_cred_oper_merc, cod_cta_sped, "
                           "cod_cta_deb_icms_dif, cod_cta_cred_icms_dif) = 0")
                           .arg(kLicenca)),
              QStringLiteral("1"));
}

TEST_F(ParametroContabil, AParticipantsAccountsComeNewestYearFirstAndFormatted) {
    // Adds an older year beside the 2024 row that comes with the movement, the header before its
    // participant row.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("INSERT INTO tab_parametro_contabil (cod_fcontribuinte, "
                            "cod_exercicio, cnpj_licenca) VALUES ('%1', 2023, '%2');"
                            "INSERT INTO tab_parametro_participante (cod_fcontribuinte, "
                            "cod_fparticipante, cod_exercicio, cod_cta_deb, cod_cta_cred, "
                            "cnpj_licenca) VALUES ('%1', 'CLI1', 2023, 99, 5, '%2')")
                 .arg(kContribuinte, kLicenca));
    TClientDataSet ds;
    c_->AbrirSQL(TParametroParticipante::ListarContaContabil(kContribuinte, QStringLiteral("CLI1")),
                 ds);
    ASSERT_EQ(ds.RecordCount(), 2);
    ds.First();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("COD_EXERCICIO"))->AsInteger(), 2024);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CONTA_DEBITO"))->AsString(),
              QStringLiteral("1.1.02.005"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CONTA_CREDITO"))->AsString(),
              QStringLiteral("3.1.01.001"));
    ds.Next();
    // The 2023 row is listed although neither of its accounts can be resolved: a missing account
    // leaves the text null and does not drop the year.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("COD_EXERCICIO"))->AsInteger(), 2023);
    // Account 99 is not in the chart; the 2023 chart has no account 5 either.
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("CONTA_DEBITO"))->IsNull());
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("CONTA_CREDITO"))->IsNull());
}

}  // namespace
