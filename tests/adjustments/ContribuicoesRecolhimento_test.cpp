// The PIS/COFINS amounts to collect: the window's type rule over the revenue code, the checks of
// the class, the revenue-code lookup of each contribution, and the M205/M605 records of a month,
// queried and in the file efd_gerar writes.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

#include "CaminhosTeste.h"
#include "PastaTemporaria.h"

#include "TesteAjustesContribuicoes.h"
#include "TesteTabelas.h"
#include "U_BlocoSPED.h"
#include "U_CadContribuicoesRecolhimento.h"
#include "U_ClientDataSet.h"
#include "U_ContribuicoesRecolhimento.h"
#include "U_LookupComboVorstal.h"

using namespace TesteAjustesContribuicoes;

namespace {

// Drives the window and the business class over a test database, then looks for the same amounts
// in the M205/M605 queries and in the file that the separate efd_gerar program writes. SetUp
// clears what earlier tests left and seeds the master data, two PIS revenue codes and one COFINS
// code, so a lookup that reads the wrong table shows at once. Obrigacao gives each test a complete
// record; a test then spoils one field to reach one check, or stores it as it is. Nothing is kept
// between tests, since TearDown clears the tables again.
class ContribuicoesRecolhimento : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        TesteBanco::Executar(
            SQLLimparContribuicoes() + QLatin1Char(';') + TesteAjustes::SQLCadastros() +
            QStringLiteral(";INSERT INTO tab_tipo_receita_pis VALUES ('810902', 'PIS - "
                           "Faturamento'), ('691202', 'PIS - Cumulativo');"
                           "INSERT INTO tab_tipo_receita_cofins VALUES ('217201', "
                           "'COFINS - Faturamento')"));
        // The rows go in before the base fixture starts, so whatever it opens already finds them.
        // TearDown undoes this in the opposite order.
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(SQLLimparContribuicoes());
    }
    QString Valor(const QString& sql) { return TesteAjustes::Valor(Conexao(), sql); }
    // The field belongs to the window's own dataset, so reads and writes hit its current record:
    // after a save, position it with Locate first.
    static TField* Campo(TF_CadContribuicoesRecolhimento* f, const char* nome) {
        return f->CDS_Dados()->FieldByName(QString::fromLatin1(nome));
    }
    // Joins text and detail with '|' so a test can search both at once. The empty check comes
    // first because last() must not be called on an empty list.
    QString UltimaMensagem() const {
        return msg_->Mensagens().isEmpty() ? QString()
                                           : msg_->Mensagens().last().Texto + QLatin1Char('|') +
                                                 msg_->Mensagens().last().Detalhe;
    }
    // Builds an unsaved record that passes the checks as it stands. The payment date is left
    // unset, which is what makes the stored column null later on.
    TNegocioPtr<TContribuicoesRecolhimento> Obrigacao(const char* tipo, const char* receita,
                                                      double valor) {
        auto r = TClasseNegocio::Novo<TContribuicoesRecolhimento>(&Conexao());
        r->SetFlgControlaTransacao(true);
        r->Setcnpj_licenca(kLicenca);
        r->cod_fcontribuinte = kContribuinte;
        r->flg_tipo_recolhimento = QString::fromLatin1(tipo);
        r->cod_campo_bloco_m = QStringLiteral("08");
        r->cod_receita = QString::fromLatin1(receita);
        // The first day of March 2024 lies inside the 1 to 31 March range used by the queries and
        // by the generated file. A test that needs another month overwrites this field.
        r->dta_competencia = TDateTime::FromQDate(QDate(2024, 3, 1));
        r->vlr_recolhimento = valor;
        return r;
    }
};

}  // namespace

TEST_F(ContribuicoesRecolhimento, WindowKeepsTheRevenueCodeOfItsType) {
    auto* f = Abrir<TF_CadContribuicoesRecolhimento>();
    // A list limited to the current period would drop the March 2024 row, and the Locate after the
    // save would not find it.
    f->CB_PeriodoAuto()->setChecked(false);
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    // These values are there before anything is typed: a new record starts as PIS and takes its
    // taxpayer from the login, which is why the taxpayer edit is disabled.
    EXPECT_EQ(Campo(f, "FLG_TIPO_RECOLHIMENTO")->AsString(), QStringLiteral("P"));
    EXPECT_EQ(Campo(f, "COD_FCONTRIBUINTE")->AsString(), kContribuinte);
    EXPECT_FALSE(f->E_CodContribuinte->isEnabled());
    EXPECT_EQ(f->E_DescContribuinte->text(), DM_Dados->DadosLogin.nom_contribuinte);
    // A PIS code typed, then the type switched to COFINS: the code is gone.
    Campo(f, "COD_RECEITA")->SetAsString(QStringLiteral("810902"));
    // 810902 was seeded only among the PIS codes, so keeping it under type C would leave a code
    // that the COFINS table does not have.
    Campo(f, "FLG_TIPO_RECOLHIMENTO")->SetAsString(QStringLiteral("C"));
    EXPECT_EQ(Campo(f, "FLG_TIPO_RECOLHIMENTO")->AsString(), QStringLiteral("C"));
    EXPECT_TRUE(Campo(f, "COD_RECEITA")->IsNull());
    // The code has to be set after the type. In the other order the change of type would clear it
    // again.
    Campo(f, "COD_RECEITA")->SetAsString(QStringLiteral("217201"));
    Campo(f, "COD_CAMPO_BLOCO_M")->SetAsString(QStringLiteral("08"));
    Campo(f, "DTA_COMPETENCIA")->SetAsDate(QDate(2024, 3, 1));
    // A negative amount is refused as a missing one.
    Campo(f, "VLR_RECOLHIMENTO")->SetAsFloat(-1);
    f->BB_Gravar()->click();
    EXPECT_NE(f->TipoOperacao(), toBrowser);
    EXPECT_TRUE(UltimaMensagem().contains(QStringLiteral("O Valor do recolhimento é obrigatório!")))
        << UltimaMensagem().toStdString();
    // The refused save left the record open with its other fields intact, so correcting the amount
    // is enough to save it.
    Campo(f, "VLR_RECOLHIMENTO")->SetAsFloat(120.5);
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // concat_ws leaves null arguments out of its result, so the payment date is asked as "is null"
    // and shows as t; the date itself would simply vanish from the string. The amount keyed as
    // 120.5 comes back as 120.50, and the licence is filled although the test never sets it.
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', flg_tipo_recolhimento, cod_receita, "
                                   "vlr_recolhimento, dta_pagamento is null, cnpj_licenca) from "
                                   "tab_fcontribuicoes_recto")),
              QStringLiteral("C|217201|120.50|t|%1").arg(kLicenca));
    ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("COD_RECEITA"), QStringLiteral("217201")));
    // Both descriptions follow from the stored type: C leads to the COFINS table for the code's
    // text and to COFINS as the type's name.
    EXPECT_EQ(Campo(f, "DES_RECEITA")->AsString(), QStringLiteral("COFINS - Faturamento"));
    EXPECT_EQ(Campo(f, "DES_TIPO_RECOLHIMENTO")->AsString(), QStringLiteral("COFINS"));

    // Altering keeps the code when the type changes, and the key stays locked.
    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    // With type and code both disabled, a user cannot set off the clearing seen during insertion;
    // the amount stays open for correction.
    EXPECT_FALSE(f->LCC_CodReceita->isEnabled());
    EXPECT_FALSE(f->LCB_TipoRecolhimento->isEnabled());
    EXPECT_TRUE(f->E_ValorRecolhimento->isEnabled());
    EXPECT_EQ(Campo(f, "COD_RECEITA")->AsString(), QStringLiteral("217201"));
}

TEST_F(ContribuicoesRecolhimento, ChecksLookupsAndTheMonthsRecords) {
    const struct {
        // Each case spoils a single field of a valid record, so the message can come only from
        // that field's check. Type and revenue code are given blanks instead of an empty text,
        // which shows that blanks count as missing.
        const char* caso;
        std::function<void(TContribuicoesRecolhimento&)> mudar;
        QString mensagem;
    } casos[] = {
        {"no type", [](auto& r) { r.flg_tipo_recolhimento = QStringLiteral(" "); },
         QStringLiteral("O Tipo de Recolhimento é obrigatório!")},
        {"no field", [](auto& r) { r.cod_campo_bloco_m.clear(); },
         QStringLiteral("O Número do Campo é obrigatório!")},
        {"no revenue code", [](auto& r) { r.cod_receita = QStringLiteral("  "); },
         QStringLiteral("O Código da Receita é obrigatório!")},
        {"no competence", [](auto& r) { r.dta_competencia = TDateTime(); },
         QStringLiteral("A Data de Competência é obrigatória!")},
        {"zero", [](auto& r) { r.vlr_recolhimento = 0; },
         QStringLiteral("O Valor do recolhimento é obrigatório!")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A new record for each case keeps one case's damage out of the next.
        auto r = Obrigacao("P", "810902", 10);
        c.mudar(*r);
        // Incluir hands back the error message, or an empty string when the record was stored; the
        // later inserts in this file rely on the same convention.
        EXPECT_EQ(TesteRegistros::Incluir(*r), c.mensagem);
    }
    // Five refusals must leave no row behind. A check made after the insert, without undoing it,
    // would show here.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fcontribuicoes_recto")),
              QStringLiteral("0"));

    // Each type looks up its own table; a typed "%" is the whole pattern; quotes stay text.
    using T = TContribuicoesRecolhimento;
    const struct {
        // An empty value lists the whole table of the type, here the single COFINS code. "fatur"
        // finds "PIS - Faturamento" inside the description and whatever the case, but not "PIS -
        // Cumulativo". "69%" finds 691202 by the start of its code. The last value would list both
        // PIS codes if its quotes ended the SQL literal; as plain text it matches nothing.
        QString valor;
        TTipoRecolhimentoContribuicoes tipo;
        QStringList codigos;
    } buscas[] = {
        {QString(), rcCOFINS, {QStringLiteral("217201")}},
        {QStringLiteral("fatur"), rcPIS, {QStringLiteral("810902")}},
        {QStringLiteral("69%"), rcPIS, {QStringLiteral("691202")}},
        {QStringLiteral("x' or '1'='1"), rcPIS, {}},
    };
    for (const auto& b : buscas) {
        SCOPED_TRACE(b.valor.toStdString());
        QStringList codigos =
            TesteTabelas::Coluna(Conexao(), T::SQLComboCodigoReceita(b.valor, b.tipo));
        // Sorting keeps the comparison independent of the order in which the query returns its
        // rows.
        codigos.sort();
        EXPECT_EQ(codigos, b.codigos);
    }
    QStringList itens;
    QStringList valores;
    T::MontarComboTipoRecolhimentoContribuicoes(itens, valores);
    // The two lists are parallel: the caption at a position belongs to the value at the same
    // position, PIS with P and COFINS with C. Reordering one alone would store the wrong type.
    EXPECT_EQ(itens, (QStringList{QStringLiteral("PIS"), QStringLiteral("COFINS")}));
    EXPECT_EQ(valores, (QStringList{QStringLiteral("P"), QStringLiteral("C")}));
    TClientDataSet ds;
    T::MontarDataSetTipoRecolhimentoContribuicoes(&ds);
    EXPECT_EQ(ds.RecordCount(), 2);
    // An unknown letter raises an exception and does not fall back to one of the two types.
    EXPECT_THROW(T::StringToTipoRecolhimentoContribuicoes(QStringLiteral("X")), EVorstalException);

    // Rows without payment date are stored with a null one and reported in their month.
    ASSERT_EQ(TesteRegistros::Incluir(*Obrigacao("P", "810902", 12.5)), QString());
    ASSERT_EQ(TesteRegistros::Incluir(*Obrigacao("C", "217201", 57.6)), QString());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fcontribuicoes_recto where "
                                   "dta_pagamento is null")),
              QStringLiteral("2"));
    const QDate inicio(2024, 3, 1);
    const QDate fim(2024, 3, 31);
    // Runs the query once for each column and joins the results, so a single row gives exactly
    // three strings. A second row would give six and fail the comparison, which makes this a check
    // on the number of rows too.
    const auto linhas = [&](const QString& sql) {
        return TesteTabelas::Coluna(Conexao(), sql, QStringLiteral("REG")) +
               TesteTabelas::Coluna(Conexao(), sql, QStringLiteral("COD_REC")) +
               TesteTabelas::Coluna(Conexao(), sql, QStringLiteral("VL_DEBITO"));
    };
    // Both obligations are of the same month, yet M205 returns only the PIS one. The query gives
    // the amount as text with a decimal comma and no padding, 12.5 as "12,5"; the two decimals
    // appear only in the generated file.
    EXPECT_EQ(
        linhas(TBlocoSPED::SQLRegistroM205(kContribuinte, inicio, fim, titNaoCumulativo,
                                           QStringLiteral("006"), bdPostgreSQL, tpsPisCofins)),
        (QStringList{QStringLiteral("M205"), QStringLiteral("810902"), QStringLiteral("12,5")}));
    // The arguments are the same as for M205, so only the record type separates the rows: here the
    // COFINS obligation alone.
    EXPECT_EQ(
        linhas(TBlocoSPED::SQLRegistroM605(kContribuinte, inicio, fim, titNaoCumulativo,
                                           QStringLiteral("006"), bdPostgreSQL, tpsPisCofins)),
        (QStringList{QStringLiteral("M605"), QStringLiteral("217201"), QStringLiteral("57,6")}));
}

TEST_F(ContribuicoesRecolhimento, RowsWithoutPaymentReachTheFileOfTheirMonth) {
    // March 2024's stored contributions, each with one detail, and its amounts to collect (one
    // of February, left out).
    // A non-cumulative taxpayer with the other regime data of the file, for this file only.
    struct TRegime {
        // The values are passed as SQL literals with their own quotes, so that the destructor can
        // pass null, which must go without quotes.
        TRegime() { Definir(QStringLiteral("'1'"), QStringLiteral("'00'"), QStringLiteral("'2'")); }
        // Restoring in the destructor matters because a failed ASSERT returns from the test at
        // once; the taxpayer's row goes back to null on that path too.
        ~TRegime() {
            Definir(QStringLiteral("null"), QStringLiteral("null"), QStringLiteral("null"));
        }
        // %1 is used three times, so the first argument sets flg_inc_trib, flg_apro_cred and
        // flg_tipo_cont to the same value; the other two arguments set one column each.
        static void Definir(const QString& v, const QString& natureza, const QString& atividade) {
            TesteBanco::Executar(
                QStringLiteral("UPDATE tab_fcontribuinte SET flg_inc_trib = %1, flg_apro_cred = "
                               "%1, flg_tipo_cont = %1, flg_nat_pj = %2, flg_ind_ativ = %3 WHERE "
                               "cod_fcontribuinte = '%4'")
                    .arg(v, natureza, atividade, kContribuinte));
        }
    } regime;
    // Type '1' carries the PIS figures and '2' the COFINS ones, and each detail agrees with its
    // total: 757.58 at 1.65% gives 12.50, and 757.89 at 7.6% gives 57.60. The obligations inserted
    // next use the same two amounts.
    TesteBanco::Executar(
        QStringLiteral(
            "INSERT INTO tab_fccontrib_apur (cod_fcontribuinte, dta_ini_escrita, "
            "dta_fim_escrita, flg_tipo_contrib, vlr_tot_cont_nc_per, vlr_cont_nc_rec, "
            "vlr_tot_cont_rec, cnpj_licenca) VALUES ('%1', '2024-03-01', '2024-03-31', '1', "
            "12.5, 12.5, 12.5, '%2'), ('%1', '2024-03-01', '2024-03-31', '2', 57.6, 57.6, 57.6, "
            "'%2');"
            "INSERT INTO tab_fccontrib_apur_det (cod_fcontribuinte, dta_ini_escrita, "
            "dta_fim_escrita, flg_tipo_contrib, cod_fnat_cont_rec, alq_contrib, vlr_rec_brt, "
            "vlr_bc_cont, vlr_cont_apur, vlr_ajus_acres, vlr_ajus_reduc, vlr_cont_per, "
            "cnpj_licenca) VALUES ('%1', '2024-03-01', '2024-03-31', '1', 1, 1.65, 757.58, "
            "757.58, 12.5, 0, 0, 12.5, '%2'), ('%1', '2024-03-01', '2024-03-31', '2', 1, 7.6, "
            "757.89, 757.89, 57.6, 0, 0, 57.6, '%2')")
            .arg(kContribuinte, kLicenca));
    ASSERT_EQ(TesteRegistros::Incluir(*Obrigacao("P", "810902", 12.5)), QString());
    ASSERT_EQ(TesteRegistros::Incluir(*Obrigacao("C", "217201", 57.6)), QString());
    // It has to be stored successfully, otherwise its absence from the file would prove nothing.
    // If the month were ignored, a second M605 line of 3,00 would appear.
    auto fevereiro = Obrigacao("C", "217201", 3);
    fevereiro->dta_competencia = TDateTime::FromQDate(QDate(2024, 2, 1));
    ASSERT_EQ(TesteRegistros::Incluir(*fevereiro), QString());

    // The generator is another process and shares only the database and files with this one, so
    // its ini must exist before it starts.
    ProgramaBanco::GravarIni(pasta_.Caminho(), QStringLiteral("efd_gerar.ini"));
    PastaTemporaria saida;
    const QString arquivo = saida.Caminho() + QStringLiteral("efd.txt");
    QProcess p;
    p.start(CaminhosTeste::Caminho("EFD_GERAR"),
            {QStringLiteral("--tipo"), QStringLiteral("PC"), QStringLiteral("--inicio"),
             QStringLiteral("01/03/2024"), QStringLiteral("--fim"), QStringLiteral("31/03/2024"),
             QStringLiteral("--contribuinte"), kContribuinte, QStringLiteral("--contabilista"),
             QStringLiteral("12345678901"), QStringLiteral("--versao"), QStringLiteral("006"),
             QStringLiteral("--licenca"), kLicenca, QStringLiteral("--saida"), arquivo});
    // The exit code means something only once the process has ended, so the wait of up to two
    // minutes is asserted first.
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Latin-1 gives every byte a character, so accented text cannot break the decoding.
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'));
    // Anchored at the line start, the pattern accepts only M205 and M605. filter keeps the order
    // of the file, so the comparison also fixes M205 before M605, the two decimals and the absence
    // of any further line of either kind.
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^\\|M[26]05\\|"))),
              (QStringList{QStringLiteral("|M205|08|810902|12,50|"),
                           QStringLiteral("|M605|08|217201|57,60|")}))
        << linhas.join(QLatin1Char('\n')).toStdString();
}
