// The establishment's checks (CNPJ root, telephones, state registration), its history rule, its
// lookup kept to the tenant, and a child row that refuses the whole save.

#include <gtest/gtest.h>

#include <QDate>
#include <functional>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "TesteRegistros.h"
#include "TesteTabelas.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ECF.h"
#include "U_Estabelecimento.h"
#include "U_EstabelecimentoHistorico.h"
#include "U_ListaFilhos.h"

using namespace TesteRegistros;
using BancoEsquemaTeste::Valor;

namespace {

// It shares its root with kContribuinte, as an establishment must, and carries the branch number
// 0002 with the right check digits 62.
const QString kFilial = QStringLiteral("11222333000262");
// Valid for SP and written with dots on purpose: the test of stored registrations expects the
// twelve digits alone.
const QString kIESP = QStringLiteral("110.042.490.114");

// Tests build an establishment with Valido, change it and save it, then read the tables through
// Val. Nearly all of them reuse the code kFilial, so each must start without stored establishments
// of the two taxpayers Limpar covers.
class Estabelecimento : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        BancoEsquemaTeste::Executar(*c_, SQLContribuintes());
        Limpar();
    }
    void TearDown() override { Limpar(); }
    // The other tenant's taxpayer is cleaned too because the lookup test gives it an
    // establishment. Children go first and the establishment last, so no row refers to one already
    // deleted.
    void Limpar() {
        QString sql;
        for (const char* t :
             {"tab_fecf", "tab_festabelecimento_escrita", "tab_festabelecimento_ie_st",
              "tab_certificado", "tab_festabelecimento_historico", "tab_festabelecimento"})
            sql += QStringLiteral("DELETE FROM %1 WHERE cod_fcontribuinte IN ('%2', '%3');")
                       .arg(QLatin1String(t), kContribuinte, kContribuinteOutro);
        BancoEsquemaTeste::Executar(*c_, sql);
    }
    // An establishment that passes every check.
    TNegocioPtr<TEstabelecimento> Valido(const QString& Contribuinte = kContribuinte,
                                         const QString& Codigo = kFilial) {
        auto o = TClasseNegocio::Novo<TEstabelecimento>(c_.get());
        // Children are saved along with the establishment. The test of unit zero expects a refused
        // child to leave nothing behind, so the object is told to control the transaction itself.
        o->SetFlgControlaTransacao(true);
        // The licence follows the taxpayer: kContribuinteOutro belongs to the other tenant, any
        // other code gets kLicenca.
        o->Setcnpj_licenca(Contribuinte == kContribuinteOutro ? kOutraLicenca : kLicenca);
        o->cod_fcontribuinte = Contribuinte;
        o->cod_festabelecimento = Codigo;
        o->nom_estabelecimento = QStringLiteral("Filial Centro");
        o->nom_fantasia = QStringLiteral("Centro");
        o->cod_fuf = QStringLiteral("SP");
        o->cod_fmunicipio = 3550308;
        o->flg_ind_atividade = QStringLiteral("1");
        o->flg_perfil = QStringLiteral("A");
        o->cod_fsistema = QStringLiteral("LEDRAVON01");
        // Ten digits, the shortest length accepted. The cases below use nine, one too few, and
        // twelve, one too many.
        o->end_fone = QStringLiteral("1133334444");
        o->end_fax = QStringLiteral("1133334444");
        return o;
    }
    QString Val(const QString& sql) { return Valor(*c_, sql); }
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(Estabelecimento, EachCheckRefusesItsRowWithItsMessage) {
    using TAjuste = std::function<void(TEstabelecimento&)>;
    // The first code, 11444777000161, is a valid CNPJ, so only its root can be at fault; the
    // second keeps the root and breaks the check digits. The fax may be missing but the phone may
    // not, and both take 10 or 11 digits once given.
    const struct {
        const char* Caso;
        TAjuste Ajuste;
        QString Mensagem;  // empty: stored
    } casos[] = {
        {"another CNPJ root",
         [](TEstabelecimento& o) { o.cod_festabelecimento = QStringLiteral("11444777000161"); },
         QStringLiteral("CNPJ do estabelecimento inválido! A numeração do CNPJ não acompanha a "
                        "seguência estabelecida pelo CNPJ do Contribuinte. ")},
        {"wrong check digits",
         [](TEstabelecimento& o) { o.cod_festabelecimento = QStringLiteral("11222333000263"); },
         QStringLiteral("CNPJ do estabelecimento inválido!")},
        {"no fax", [](TEstabelecimento& o) { o.end_fax.clear(); }, QString()},
        {"9-digit fax", [](TEstabelecimento& o) { o.end_fax = QStringLiteral("113333444"); },
         QStringLiteral("O Campo FAX deve ter 10 ou 11 dígitos")},
        {"12-digit fax", [](TEstabelecimento& o) { o.end_fax = QStringLiteral("113333444455"); },
         QStringLiteral("O Campo FAX deve ter 10 ou 11 dígitos")},
        {"no phone", [](TEstabelecimento& o) { o.end_fone.clear(); },
         QStringLiteral("O Campo Fone deve ter 10 ou 11 dígitos")},
        {"9-digit phone", [](TEstabelecimento& o) { o.end_fone = QStringLiteral("113333444"); },
         QStringLiteral("O Campo Fone deve ter 10 ou 11 dígitos")},
        {"7-digit CEP", [](TEstabelecimento& o) { o.end_cep = QStringLiteral("0131010"); },
         QStringLiteral("O CEP deve ter 8 dígitos")},
        {"wrong IE for SP",
         [](TEstabelecimento& o) { o.num_ie_estabelecimento = QStringLiteral("110042490115"); },
         QStringLiteral("A Inscrição Estadual Inválida para o estado Informado!")},
        {"zeros as phone and fax",
         [](TEstabelecimento& o) {
             // Ten zeros have the right length, and the expected result is a stored row: the check
             // does not ask whether the number could exist.
             o.end_fone = QStringLiteral("0000000000");
             o.end_fax = QStringLiteral("0000000000");
         },
         QString()},
    };
    for (const auto& caso : casos) {
        // Two cases, "no fax" and the zeros, store a row under kFilial. Without this cleaning,
        // later cases would meet a code already in use and could be refused for that instead.
        Limpar();
        auto o = Valido();
        caso.Ajuste(*o);
        EXPECT_EQ(Incluir(*o), caso.Mensagem) << caso.Caso;
    }
}

// A text with no digits is kept exactly as typed, so "isento" is not put in capitals and "PR-ABC"
// passes although the state is SP. A number loses its punctuation.
TEST_F(Estabelecimento, StateRegistrationIsStoredAsTypedOrAsItsDigits) {
    const struct {
        QString Digitada;
        QString Gravada;
    } casos[] = {
        {QStringLiteral("isento"), QStringLiteral("isento")},
        {kIESP, QStringLiteral("110042490114")},
        {QStringLiteral("PR-ABC"), QStringLiteral("PR-ABC")},
    };
    for (const auto& caso : casos) {
        Limpar();
        auto o = Valido();
        o->num_ie_estabelecimento = caso.Digitada;
        // ASSERT, because after a refused save there would be no row for the query below to read.
        ASSERT_EQ(Incluir(*o), QString()) << caso.Digitada.toStdString();
        EXPECT_EQ(Val(QStringLiteral("select num_ie_estabelecimento from tab_festabelecimento "
                                     "where cod_festabelecimento = '%1'")
                          .arg(kFilial)),
                  caso.Gravada);
    }
}

TEST_F(Estabelecimento, HistoryRowOneComesWithTheEstablishmentAndLaterRowsRewriteIt) {
    auto o = Valido();
    ASSERT_EQ(Incluir(*o), QString());
    // The database checks the date against its own current_date and writes the result as "t": row
    // 1, valid from today, under the establishment's licence.
    EXPECT_EQ(Val(QStringLiteral("select concat(cod_historico, '|', dta_vigencia = current_date, "
                                 "'|', cnpj_licenca) from tab_festabelecimento_historico where "
                                 "cod_festabelecimento = '%1'")
                      .arg(kFilial)),
              QStringLiteral("1|t|%1").arg(kLicenca));
    ASSERT_TRUE(o->EstabelecimentoCadastradoNoHistorico());

    // A history row added through the list on an update becomes the establishment's data.
    o->cadastrar_historico = false;
    // The list belongs to the establishment, and Alterar saves what is in it. It is read first so
    // that history row 1 is there when the new one is added.
    TListaFilhos* lista = o->ListaHistorico();
    lista->LerFilhos();
    // This object only carries values: it is never saved itself. Copying the establishment fills
    // the fields the test does not care about, and the name is then changed.
    auto h = TClasseNegocio::Novo<TEstabelecimentoHistorico>(c_.get(), o.get());
    h->CopiarDoEstabelecimento(*o);
    h->nom_estabelecimento = QStringLiteral("Filial Norte");
    // The 9 is replaced on saving by the number after the last one; the result below shows rows 1
    // and 2.
    h->cod_historico = 9;
    h->dta_vigencia = TDateTime::FromQDate(QDate(2030, 1, 1));
    // The order is fixed: IncluirFilho opens the row, AtributoToDataSet fills it from h, and Post
    // closes it. Only then can Alterar find it in the list.
    lista->IncluirFilho();
    h->AtributoToDataSet(lista->DataSetControle());
    lista->DataSetControle()->Post();
    ASSERT_NO_THROW(o->Alterar());
    // In memory o still had the name "Filial Centro" when Alterar was called, so "Filial Norte" in
    // the table can only come from the history row. The subquery adds the row numbers, giving both
    // results in one text.
    EXPECT_EQ(Val(QStringLiteral("select concat(nom_estabelecimento, '|', (select "
                                 "string_agg(cod_historico::text, ',' order by 1) from "
                                 "tab_festabelecimento_historico h where h.cod_festabelecimento "
                                 "= e.cod_festabelecimento)) from tab_festabelecimento e where "
                                 "cod_festabelecimento = '%1'")
                      .arg(kFilial)),
              QStringLiteral("Filial Norte|1,2"));
}

TEST_F(Estabelecimento, LookupListsTheTenantsEstablishmentsOnly) {
    // The tenant gets two establishments, the branch and the head office, both with "Centro" in
    // their names.
    ASSERT_EQ(Incluir(*Valido()), QString());
    ASSERT_EQ(Incluir(*Valido(kContribuinte, kContribuinte)), QString());
    // The other tenant's taxpayer with an establishment of its own.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("INSERT INTO tab_festabelecimento (cod_fcontribuinte, "
                            "cod_festabelecimento, nom_estabelecimento, cod_fmunicipio, "
                            "flg_perfil, cnpj_licenca) VALUES ('%1', '%1', 'Outra Centro', "
                            "3550308, 'A', '%2')")
                 .arg(kContribuinteOutro, kOutraLicenca));
    // Coluna's result is compared unsorted, so the head office must come before the branch in the
    // query itself.
    const QStringList todos = {kContribuinte, kFilial};
    // A lone % gives the same list as no search text at all.
    for (const QString& valor : {QString(), QStringLiteral("%")})
        EXPECT_EQ(TesteTabelas::Coluna(*c_, TEstabelecimento::SQLComboEstabelecimento(
                                                kContribuinte, valor, kLicenca)),
                  todos);
    // Small letters find "Centro". "Outra Centro" also holds the word but belongs to the other
    // taxpayer, so it must stay out.
    EXPECT_EQ(TesteTabelas::Coluna(*c_, TEstabelecimento::SQLComboEstabelecimento(
                                            kContribuinte, QStringLiteral("centro"), kLicenca)),
              todos);
    // That taxpayer does have an establishment, stored under the other licence. Asking for it with
    // this tenant's licence must give nothing.
    EXPECT_TRUE(TesteTabelas::Coluna(*c_, TEstabelecimento::SQLComboEstabelecimento(
                                              kContribuinteOutro, QString(), kLicenca))
                    .isEmpty());
}

// The establishment is valid; only its child is not, since a unit needs a number other than 0. The
// test asks for some message, whatever its words, and for no establishment row, as a save must not
// keep the parent when a child is refused.
TEST_F(Estabelecimento, AnEcfUnitZeroRefusesTheWholeSave) {
    auto o = Valido();
    TListaFilhos* lista = o->ListaECF();
    lista->IncluirFilho();
    TClientDataSet* ds = lista->DataSetControle();
    // The zero is set through the list's dataset, the way a child reaches the save of its parent,
    // and not on a TECF object.
    ds->FieldByName(QStringLiteral("COD_FECF"))->SetAsInteger(0);
    ds->FieldByName(QStringLiteral("DTA_REGISTRO"))->SetAsDate(QDate(2024, 1, 1));
    ds->Post();
    EXPECT_FALSE(Incluir(*o).isEmpty());
    EXPECT_EQ(Val(QStringLiteral("select count(*) from tab_festabelecimento where "
                                 "cod_festabelecimento = '%1'")
                      .arg(kFilial)),
              QStringLiteral("0"));
}

TEST_F(Estabelecimento, ProfileDatasetIsBuiltOrRefilled) {
    TClientDataSet ds;
    TEstabelecimento::MontarDataSetIndicadorPerfil(&ds);
    // The second call meets a dataset that is already open and filled. It must refill it and not
    // append, so three keys are expected below, not six.
    TEstabelecimento::MontarDataSetIndicadorPerfil(&ds);
    QStringList chaves;
    for (ds.First(); !ds.Eof(); ds.Next())
        chaves << ds.FieldByName(QStringLiteral("CHAVE_COMBO"))->AsString();
    EXPECT_EQ(chaves, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

}  // namespace
