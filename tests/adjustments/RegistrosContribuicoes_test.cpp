// The period-bound registers of asset credits, opening stock, succession events and
// extemporaneous contributions: each guarded by its own date on inclusion, alteration and
// deletion; the succession event's percentage rules; the blank description; and the
// credit-type lookups.

#include <gtest/gtest.h>

#include <functional>

#include "BancoEsquemaTeste.h"
#include "PeriodoEscritaTeste.h"
#include "TesteAjustes.h"
#include "TesteRegistros.h"
#include "U_ClientDataSet.h"
#include "U_RegistrosContribuicoes.h"
#include "U_TipoCredito.h"
#include "U_VorstalException.h"

using TesteAjustes::kContribuinte;
using TesteAjustes::kLicenca;

namespace {

// Inclusions compare this text whole. Alterations and deletions only look for it inside the error,
// because MensagemErro may join two texts.
const QString kPeriodoFechadoRegistros = QStringLiteral(
    "A data informada no documento pertence a um período fechado - Operação não Autorizada!");
// This day lies in March, which the guard test closes before its first inclusion. The April day
// below stays open until the second half of that test.
const QDate kMarcoFechado(2024, 3, 10);
const QDate kAbrilAberto(2024, 4, 10);

// Empties the register tables completely, but removes only the test contributor's periods and the
// credit types 0 and from 900 up. Other types stay, such as the 101 that Evento refers to. Rows a
// new test adds to the credit types should keep to these codes, or they will outlive it.
QString SQLLimparRegistros() {
    return QStringLiteral(
        "DELETE FROM tab_fbem; DELETE FROM tab_fbem_amort_deprec; DELETE FROM "
        "tab_festoque_abertura; DELETE FROM tab_fevento_sucessao; DELETE FROM "
        "tab_fcontrib_social_extemp; DELETE FROM tab_fescrita_fiscal WHERE cod_fcontribuinte = "
        "'11222333000181'; DELETE FROM tab_ftipo_credito WHERE cod_ftipo_credito = 0 OR "
        "cod_ftipo_credito >= 900");
}

// A complete row of one register whose guarded date is Guardada and whose other dates are
// Outra, created on the connection with the logged tenant.
using TFabricaRegistro =
    std::function<TNegocioPtr<TClasseNegocioEscrita>(TConexaoServidor*, QDate, QDate)>;

// Sets what the registers have in common: licence, contributor and establishment. T must have both
// code fields and the two setters. The caller still has to fill the key and the dates.
template <class T>
TNegocioPtr<T> NovoRegistro(TConexaoServidor* c) {
    auto o = TClasseNegocio::Novo<T>(c);
    o->SetFlgControlaTransacao(true);
    o->Setcnpj_licenca(kLicenca);
    // The contributor's own code is also used as establishment, so the row belongs to the main
    // establishment, the one Fechar closes.
    o->cod_fcontribuinte = o->cod_festabelecimento = kContribuinte;
    return o;
}

// Passes ownership from the pointer of the concrete class to one of the common base, so that every
// factory in the table can return the same type. The argument is taken by value: a named pointer
// must be moved in and is empty afterwards.
template <class T>
TNegocioPtr<TClasseNegocioEscrita> ComoEscrita(TNegocioPtr<T> o) {
    return TNegocioPtr<TClasseNegocioEscrita>(o.release());
}

// Gives an event that passes every check as it stands, so a test can spoil one field and know
// which rule answered. Only dta_apuracao gets the guarded date; competence and event date share
// the other one.
TNegocioPtr<TEventoSucessao> Evento(TConexaoServidor* c, QDate Apuracao, QDate Outra) {
    auto e = NovoRegistro<TEventoSucessao>(c);
    // A new number is drawn on each call, so several events can be stored side by side. To address
    // a stored event, the number has to be overwritten afterwards.
    e->num_fevento_sucessao = e->PegarProximoSequencial();
    e->dta_competencia = e->dta_evento = Outra;
    e->dta_apuracao = Apuracao;
    e->flg_nat_evento = QStringLiteral("01");
    e->cod_fparticipante = QStringLiteral("99888777000166");
    e->cod_ftipo_credito = 101;
    e->vlr_cred_pis = 10;
    e->vlr_cred_cofins = 46;
    // At 50 percent both credit amounts must be filled, which is why PIS is 10 and COFINS 46.
    e->per_cred_cis = 50;
    return e;
}

// The last date has no name because only the competence is set here. It is kept so that the
// function is called in the same way as Evento.
TNegocioPtr<TCONTRIB_SOCIAL_EXTEMP> Extemporanea(TConexaoServidor* c, QDate Competencia, QDate) {
    auto x = NovoRegistro<TCONTRIB_SOCIAL_EXTEMP>(c);
    x->num_fcontrib_social_extemp = x->PegarProximoSequencial();
    x->flg_tipo_contrib = QStringLiteral("1");
    x->dta_competencia = Competencia;
    x->des_contrib_social_extemp = QStringLiteral("PIS de 2022");
    x->cod_fnat_cont_rec = QStringLiteral("1");
    x->vlr_cont_ext = 30;
    x->flg_contrib_extemporaneo = QStringLiteral("N");
    return x;
}

// Each entry pairs a label for the failure trace with a factory. A factory puts its first date in
// the one field that must decide and its second in the remaining dates, so a check on the wrong
// field shows up when the two are swapped.
const struct {
    const char* registro;
    TFabricaRegistro criar;
} kRegistrosGuardados[] = {
    {"F130 by competence",
     [](TConexaoServidor* c, QDate Guardada, QDate Outra) {
         auto b = NovoRegistro<TBem>(c);
         // The code follows the month: "MAQ-3" for the March row and "MAQ-4" for the April one.
         // Building the April row again therefore gives the code that is already stored.
         b->cod_fbem = QStringLiteral("MAQ-%1").arg(Guardada.month());
         b->dta_competencia = Guardada;
         b->dta_bem_oper_aquis = Outra;
         b->vlr_oper_aquis = 1000;
         return ComoEscrita(std::move(b));
     }},
    {"F120 by depreciation date",
     [](TConexaoServidor* c, QDate Guardada, QDate Outra) {
         auto b = NovoRegistro<TBEMAMORTDEPREC>(c);
         b->cod_fbem = QStringLiteral("MAQ-%1").arg(Guardada.month());
         // The reverse of the entry above: here the depreciation date decides, and the competence
         // is the date that must not matter.
         b->dta_bem_amort_deprec = Guardada;
         b->dta_competencia = Outra;
         b->vlr_oper_dep = 80;
         return ComoEscrita(std::move(b));
     }},
    {"F150 by opening date",
     [](TConexaoServidor* c, QDate Guardada, QDate) {
         auto e = NovoRegistro<TEstoqueAbertura>(c);
         // This is the only date of the opening stock that is set, so the second date is ignored
         // and has no name.
         e->dta_abertura_estoque = Guardada;
         e->cod_fnat_bc_cred = 18;
         e->vlr_total_estoque = 5000;
         return ComoEscrita(std::move(e));
     }},
    {"F800 by computation date",
     [](TConexaoServidor* c, QDate Guardada, QDate Outra) {
         return ComoEscrita(Evento(c, Guardada, Outra));
     }},
    {"1200/1600 by competence",
     [](TConexaoServidor* c, QDate Guardada, QDate Outra) {
         return ComoEscrita(Extemporanea(c, Guardada, Outra));
     }},
};

// Runs the action and turns a refusal into text; an empty result means that nothing was thrown. An
// alert gives one text, while the general exception gives both parts joined with '|'. Exceptions
// of other types pass through and fail the test.
QString MensagemErro(const std::function<void()>& Acao) {
    try {
        Acao();
    } catch (const EVorstalAlert& e) {
        return e.Message2.isEmpty() ? e.Message : e.Message2;
    } catch (const EVorstalException& e) {
        return e.Message + QLatin1Char('|') + e.Message2;
    }
    return QString();
}

class RegistrosContribuicoes : public ::testing::Test {
  protected:
    void SetUp() override {
        // Cleaning comes before the seed as well as after the test, so rows left by an interrupted
        // run cannot disturb the exact counts.
        TesteBanco::Executar(SQLLimparRegistros() + QLatin1Char(';') +
                             TesteAjustes::SQLCadastros());
        c_ = BancoEsquemaTeste::NovaConexao();
    }
    void TearDown() override {
        // The connection goes first: a transaction still open on it could hold locks that the
        // deletes would wait for.
        c_.reset();
        TesteBanco::Executar(SQLLimparRegistros());
    }
    // Expects the first day of the month. The row covers the whole month: Fechar(1 March) makes 10
    // March refused, while 10 April still passes.
    void Fechar(QDate Inicio) {
        PeriodoEscritaTeste::InserirLinha(*c_, kLicenca, kContribuinte, kContribuinte,
                                          QStringLiteral("C"), Inicio, QStringLiteral("F"));
    }
    // Gives the count as text, for the test licence only, so the table needs a cnpj_licenca
    // column. The table name goes into the statement as it is and must come from the code.
    QString Linhas(const QString& Tabela) {
        return BancoEsquemaTeste::Valor(*c_, QStringLiteral("select count(*) from ") + Tabela +
                                                 QStringLiteral(" where cnpj_licenca = ") +
                                                 TConexaoServidor::Texto(kLicenca));
    }

    // The business objects work on this connection through a plain pointer, so they must not
    // outlive it. As locals of a test they are gone before TearDown releases it.
    std::unique_ptr<TConexaoServidor> c_;
};

}  // namespace

// The first loop stores one April row per register while only March is closed. The second loop
// needs those rows, closes April as well and tries to change and delete them.
TEST_F(RegistrosContribuicoes, EachRegisterGuardsItsOwnDate) {
    Fechar(QDate(2024, 3, 1));
    for (const auto& r : kRegistrosGuardados) {
        SCOPED_TRACE(r.registro);
        // The guarded date decides, whatever the others say.
        EXPECT_EQ(TesteRegistros::Incluir(*r.criar(c_.get(), kMarcoFechado, kAbrilAberto)),
                  kPeriodoFechadoRegistros);
        // The same dates swapped: the closed one now sits in the fields that must not decide, and
        // the row has to be accepted.
        auto aberta = r.criar(c_.get(), kAbrilAberto, kMarcoFechado);
        ASSERT_EQ(TesteRegistros::Incluir(*aberta), QString());
        const QString tabela = aberta->PegarNomeTabelaSQL();
        // One row and not two, so the refused March inclusion stored nothing.
        EXPECT_EQ(Linhas(tabela), QStringLiteral("1"));
    }
    // With April closed too, the stored rows can be neither changed nor deleted.
    Fechar(QDate(2024, 4, 1));
    for (const auto& r : kRegistrosGuardados) {
        SCOPED_TRACE(r.registro);
        // Built again with the same dates instead of being read, so the codes and dates match
        // those of the stored row.
        auto o = r.criar(c_.get(), kAbrilAberto, kMarcoFechado);
        const QString tabela = o->PegarNomeTabelaSQL();
        // The numbered registers point at the stored row.
        if (auto* e = qobject_cast<TEventoSucessao*>(o.get()))
            e->num_fevento_sucessao =
                BancoEsquemaTeste::Valor(
                    *c_, QStringLiteral("select num_fevento_sucessao from tab_fevento_sucessao"))
                    .toLongLong();
        // qobject_cast gives null for other classes, so each block acts only on its own register.
        // Without the stored number, the object would carry the new one drawn by its factory and
        // address no row.
        if (auto* x = qobject_cast<TCONTRIB_SOCIAL_EXTEMP*>(o.get()))
            x->num_fcontrib_social_extemp =
                BancoEsquemaTeste::Valor(*c_, QStringLiteral("select num_fcontrib_social_extemp "
                                                             "from tab_fcontrib_social_extemp"))
                    .toLongLong();
        EXPECT_TRUE(MensagemErro([&] { o->Alterar(); }).contains(kPeriodoFechadoRegistros));
        EXPECT_TRUE(MensagemErro([&] { o->Excluir(); }).contains(kPeriodoFechadoRegistros));
        // Counted after both attempts, so it also shows that the deletion was really stopped.
        EXPECT_EQ(Linhas(tabela), QStringLiteral("1"));
    }
}

TEST_F(RegistrosContribuicoes, PercentagesDescriptionsAndCreditTypes) {
    // Each case changes a valid event just enough to meet one rule.
    const struct {
        const char* caso;
        std::function<void(TEventoSucessao&)> mudar;
        // The exact refusal expected, or empty when the event must be stored. The limit is
        // inclusive: 100 passes and 100.01 is refused.
        QString mensagem;
    } eventos[] = {
        {"100 percent", [](auto& e) { e.per_cred_cis = 100; }, QString()},
        {"above 100", [](auto& e) { e.per_cred_cis = 100.01; },
         QStringLiteral("O Valor Percentual Máximo Permitido é 100%!")},
        {"0 with no values",
         [](auto& e) {
             // At 0 percent both amounts may be zero. At 50 percent, as the next cases show, a
             // zero amount is refused, and with both at zero the PIS message comes first.
             e.per_cred_cis = 0;
             e.vlr_cred_pis = e.vlr_cred_cofins = 0;
         },
         QString()},
        {"50 without PIS", [](auto& e) { e.vlr_cred_pis = 0; },
         QStringLiteral("O Valor do Crédito Transferido de PIS/PASEP não foi informado!")},
        {"50 without either", [](auto& e) { e.vlr_cred_pis = e.vlr_cred_cofins = 0; },
         QStringLiteral("O Valor do Crédito Transferido de PIS/PASEP não foi informado!")},
        {"50 without COFINS", [](auto& e) { e.vlr_cred_cofins = 0; },
         QStringLiteral("O Valor do Crédito Transferido de COFINS não foi informado!")},
        {"credit type 0", [](auto& e) { e.cod_ftipo_credito = 0; },
         QStringLiteral("Código do crédito transferido, conforme Tabela 4.3.6 - Inválido!")},
        {"predecessor of 11", [](auto& e) { e.cod_fparticipante = QStringLiteral("12345678901"); },
         QStringLiteral("CNPJ da Pessoa Jurídica Sucedida é Inválido!")},
    };
    for (const auto& c : eventos) {
        SCOPED_TRACE(c.caso);
        // A fresh event for each case, so no change carries over and accepted events do not share
        // a number.
        auto e = Evento(c_.get(), kAbrilAberto, kAbrilAberto);
        c.mudar(*e);
        EXPECT_EQ(TesteRegistros::Incluir(*e), c.mensagem);
    }
    // Two of the cases are accepted, "100 percent" and "0 with no values", so exactly two rows
    // remain.
    EXPECT_EQ(Linhas(QStringLiteral("tab_fevento_sucessao")), QStringLiteral("2"));

    auto x = Extemporanea(c_.get(), kAbrilAberto, QDate());
    // Three spaces are not an empty string, yet they must count as no description.
    x->des_contrib_social_extemp = QStringLiteral("   ");
    EXPECT_EQ(TesteRegistros::Incluir(*x), QStringLiteral("Descrição Obrigatória."));
    EXPECT_EQ(Linhas(QStringLiteral("tab_fcontrib_social_extemp")), QStringLiteral("0"));

    // Credit types: 0 never offered; a reference date keeps the types valid after it; the key
    // only as a whole number; quotes stay text.
    TesteBanco::Executar(QStringLiteral(
        "INSERT INTO tab_ftipo_credito (cod_ftipo_credito, des_tipo_credito, dta_ini, dta_fin) "
        "VALUES (0, 'Nenhum credito', '2010-01-01', NULL), (901, 'Aliquota basica', "
        "'2010-01-01', NULL), (902, 'Aliquota diferenciada', '2010-01-01', '2024-02-29'), "
        "(903, 'Importacao basica', '2010-01-01', '2024-03-31') ON CONFLICT DO NOTHING"));
    // Wraps a lookup as a subquery and joins its codes in ascending order, keeping only 0 and
    // those from 900 up, so other types in the table cannot change the result. With no row left
    // string_agg gives null, which Valor reports as "<nulo>". The lookup must not end in a
    // semicolon.
    const auto codigos = [this](const QString& sql) {
        return BancoEsquemaTeste::Valor(
            *c_, QStringLiteral("select string_agg(cast(chave_combo as text), ',' order by "
                                "chave_combo) from (") +
                     sql + QStringLiteral(") l where chave_combo = 0 or chave_combo >= 900"));
    };
    // The first argument is either a search text or a whole-number key. With 01/03/2024 as
    // reference, 902 drops out because it ended on 29/02/2024, 903 stays until 31/03/2024 and 901
    // has no end. The same date also hides 902 when it is asked for by key.
    const struct {
        QString sql;
        QString esperado;
    } buscas[] = {
        {TTipoCredito::SQLComboTipoCredito(QString(), QString()), QStringLiteral("901,902,903")},
        {TTipoCredito::SQLComboTipoCredito(QStringLiteral("basica"), QString()),
         QStringLiteral("901,903")},
        {TTipoCredito::SQLComboTipoCredito(QString(), QStringLiteral("01/03/2024")),
         QStringLiteral("901,903")},
        {TTipoCredito::SQLComboTipoCredito(QStringLiteral("x' or '1'='1"), QString()),
         QStringLiteral("<nulo>")},
        {TTipoCredito::SQLComboTipoCredito(902, QString()), QStringLiteral("902")},
        {TTipoCredito::SQLComboTipoCredito(902, QStringLiteral("01/03/2024")),
         QStringLiteral("<nulo>")},
        {TTipoCredito::SQLComboTipoCredito(0, QString()), QStringLiteral("<nulo>")},
    };
    for (const auto& b : buscas) {
        SCOPED_TRACE(b.sql.toStdString());
        EXPECT_EQ(codigos(b.sql), b.esperado);
    }
    TClientDataSet ds;
    c_->AbrirSQL(TTipoCredito::SQLComboTipoCredito(901, QString()), ds);
    // Stops here on an empty result, as the description below is read from the current row.
    ASSERT_FALSE(ds.IsEmpty());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DESC_COMBO"))->AsString(),
              QStringLiteral("901 - Aliquota basica"));
}
