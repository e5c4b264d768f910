// The IPI adjustment-entry window offscreen, its code lookups, and the end-to-end path: entries
// keyed through the adjustment classes reach the month's ledger once each and the block E lines
// that efd_gerar writes, with the process indicators of the EFD.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "CaminhosTeste.h"
#include "PastaTemporaria.h"
#include "TesteAjustes.h"
#include "TesteTabelas.h"
#include "U_ApuraEFDFiscal.h"
#include "U_CadMovAjusteIPI.h"
#include "U_ComboVorstal.h"
#include "U_ComplementoAjusteICMS.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_MovAjusteICMS.h"
#include "U_MovAjusteIPI.h"
#include "U_PROCESSO_REF.h"

using namespace TesteAjustes;

namespace {

// Same preparation as the ICMS fixture, for two kinds of test: one goes through the window, the
// other builds entries with the classes and follows them into the ledger and the generated file.
class MovAjusteIpi : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        // The registers are loaded before the base fixture starts, and TearDown undoes the two
        // steps in reverse.
        TesteBanco::Executar(SQLLimpar() + QLatin1Char(';') + SQLCadastros());
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(SQLLimpar());
    }
    static TField* Campo(TF_CadMovAjusteIPI* f, const char* nome) {
        return f->CDS_Dados()->FieldByName(QString::fromLatin1(nome));
    }
    QString UltimaMensagem() const {
        return msg_->Mensagens().isEmpty() ? QString()
                                           : msg_->Mensagens().last().Texto + QLatin1Char('|') +
                                                 msg_->Mensagens().last().Detalhe;
    }
    // Builds a complete entry without storing it; the caller passes it to TesteRegistros::Incluir.
    // No validity is set, so the date alone has to decide which row of code 001 applies.
    TNegocioPtr<TMovAjusteIPI> EntradaIPI(const QDate& data, double valor, qint64 processo) {
        auto o = TClasseNegocio::Novo<TMovAjusteIPI>(&Conexao());
        o->SetFlgControlaTransacao(true);
        o->Setcnpj_licenca(kLicenca);
        o->cod_fcontribuinte = kContribuinte;
        o->cod_festabelecimento = kContribuinte;
        o->cod_ajuste_ipi = QStringLiteral("001");
        o->dta_ajuste = TDateTime::FromQDate(data);
        o->vlr_ajuste = valor;
        // The day goes into the text so that each entry can be recognised in the file: the one of
        // 20 March reads "Ajuste de 20".
        o->des_complemento = QStringLiteral("Ajuste de %1").arg(data.day());
        o->idt_processo_ref = processo;
        return o;
    }
};

}  // namespace

TEST_F(MovAjusteIpi, NoProcessIsStoredAsNullAndAnyAmountIsAccepted) {
    // The period filter is left as it opens, since the stored rows are read by SQL and not looked
    // up in the list.
    auto* f = Abrir<TF_CadMovAjusteIPI>();
    for (const double valor : {0.0, -3.5}) {
        SCOPED_TRACE(valor);
        f->BB_Incluir()->click();
        ASSERT_EQ(f->TipoOperacao(), toInclusao);
        // The lookup shows a text for the missing process, while the table must hold null and not
        // some number standing for it; the query below checks that side.
        EXPECT_EQ(f->LC_ProcessoRef->currentText(), QStringLiteral("Nenhum"));
        Campo(f, "COD_FESTABELECIMENTO")->SetAsString(kContribuinte);
        // The entries share taxpayer, establishment and code, so each needs its own date: 1 March
        // for zero, 2 March for -3.5. The query sorts by that date, which fixes the order of the
        // expected text.
        Campo(f, "DTA_AJUSTE")->SetAsDate(QDate(2024, 3, valor == 0 ? 1 : 2));
        Campo(f, "COD_AJUSTE_IPI")->SetAsString(QStringLiteral("001"));
        Campo(f, "VLR_AJUSTE")->SetAsFloat(valor);
        f->BB_Gravar()->click();
        ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    }
    // The process is tested with "is null" because concat_ws would skip a null column without a
    // trace.
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select string_agg(concat_ws('|', vlr_ajuste, "
                                              "idt_processo_ref is null, cod_fcontribuinte, "
                                              "cnpj_licenca), ';' order by dta_ajuste) from "
                                              "tab_mov_ajuste_ipi")),
              QStringLiteral("0.00|t|%1|%2;-3.50|t|%1|%2").arg(kContribuinte, kLicenca));
    // Everything that identifies the entry is given except the date, so the refusal can be tied to
    // it.
    auto o = TClasseNegocio::Novo<TMovAjusteIPI>(&Conexao());
    o->cod_fcontribuinte = kContribuinte;
    o->cod_festabelecimento = kContribuinte;
    o->cod_ajuste_ipi = QStringLiteral("001");
    EXPECT_EQ(TesteRegistros::Incluir(*o),
              QStringLiteral("A data do Ajuste é de preenchimento obrigatório."));
}

TEST_F(MovAjusteIpi, EntriesReachTheLedgerOnceAndTheBlockELinesOfTheMonth) {
    // An ICMS entry under the later validity of its code, with the administrative process and
    // two documents; IPI entries under each validity of code 001, one per process kind.
    auto icms = TClasseNegocio::Novo<TMovAjusteICMS>(&Conexao());
    // The ledger and efd_gerar read these rows later, the latter from its own process, so the
    // insert has to be committed by then.
    icms->SetFlgControlaTransacao(true);
    icms->Setcnpj_licenca(kLicenca);
    icms->cod_fcontribuinte = kContribuinte;
    icms->cod_festabelecimento = kContribuinte;
    icms->cod_ajuste_icms = QStringLiteral("SP000001");
    // SP000001 has two validity rows, so the entry names the one it was made under instead of
    // leaving it to the code.
    icms->dta_vigencia_icms = TDateTime::FromQDate(QDate(2024, 1, 1));
    icms->dta_ajuste = TDateTime::FromQDate(QDate(2024, 3, 5));
    icms->vlr_ajuste = 100;
    icms->des_complemento = QStringLiteral("Regime");
    icms->idt_processo_ref = 9001;
    TListaFilhos* docs = icms->ListaComplementoAjusteICMS();
    // The amounts add up to the entry's 100, and the two numbers let the E113 lines be told apart.
    for (const auto& [numero, valor] : {std::pair{"77", 60.0}, std::pair{"78", 40.0}}) {
        docs->IncluirFilho();
        TClientDataSet* l = docs->DataSetControle();
        l->FieldByName(QStringLiteral("COD_FPARTICIPANTE"))->SetAsString(QStringLiteral("CLI1"));
        l->FieldByName(QStringLiteral("COD_FPRODUTO"))->SetAsString(QStringLiteral("P1"));
        l->FieldByName(QStringLiteral("COD_FTIPO_ATIV_ITEM"))->SetAsInteger(0);
        l->FieldByName(QStringLiteral("COD_FMODELO"))->SetAsString(QStringLiteral("55"));
        l->FieldByName(QStringLiteral("NUM_SERIE"))->SetAsString(QStringLiteral("1"));
        l->FieldByName(QStringLiteral("NUM_DOCTO_FISCAL"))
            ->SetAsString(QString::fromLatin1(numero));
        l->FieldByName(QStringLiteral("DTA_DOCTO_FISCAL"))->SetAsDate(QDate(2024, 3, 2));
        l->FieldByName(QStringLiteral("VLR_AJUSTE"))->SetAsFloat(valor);
        l->Post();
    }
    // Entry and documents are stored by this single call. All three inserts must come before the
    // ledger is computed, which works from the stored rows.
    ASSERT_EQ(TesteRegistros::Incluir(*icms), QString());
    // The later date is stored first, so the order of the lines in the file cannot simply follow
    // the order of insertion.
    ASSERT_EQ(TesteRegistros::Incluir(*EntradaIPI(QDate(2024, 3, 20), 30, 9001)), QString());
    ASSERT_EQ(TesteRegistros::Incluir(*EntradaIPI(QDate(2024, 3, 10), 7, 9002)), QString());

    // The month's ledger counts each entry once, under the kind of its code row.
    {
        // Covers exactly 1 to 31 March 2024, the same month the file is asked for below.
        TApuraEFDFiscal apuracao(kContribuinte, kContribuinte, QDate(2024, 3, 1),
                                 QDate(2024, 3, 31), &Conexao());
        apuracao.Processar();
    }
    // Counting the entry once per document, or once per validity row of its code, would give 200
    // instead of 100.
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select vlr_tot_aj_debitos from tab_ficms_apur "
                                              "where cod_festabelecimento = '%1'")
                                   .arg(kContribuinte)),
              QStringLiteral("100"));
    // The same code lands on both sides: 7.00 of 10 March as a debit and 30.00 of 20 March as a
    // credit. The row valid on the entry's date decides the kind, so joining by code alone would
    // mix or double the amounts.
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select concat_ws('|', vlr_od_ipi, vlr_oc_ipi) "
                                              "from tab_fipi_apur where cod_festabelecimento = "
                                              "'%1' and flg_ind_apur = '0'")
                                   .arg(kContribuinte)),
              QStringLiteral("7.00|30.00"));

    // The file of March 2024.
    ProgramaBanco::GravarIni(pasta_.Caminho(), QStringLiteral("efd_gerar.ini"));
    // Has to outlive the reading of the file, which is written into this folder.
    PastaTemporaria saida;
    const QString arquivo = saida.Caminho() + QStringLiteral("efd.txt");
    QProcess p;
    // Runs as a program of its own, with the settings file written just above, so it sees what was
    // committed and nothing held in this test's objects. The dates are given as day/month/year.
    p.start(CaminhosTeste::Caminho("EFD_GERAR"),
            {QStringLiteral("--tipo"), QStringLiteral("II"), QStringLiteral("--inicio"),
             QStringLiteral("01/03/2024"), QStringLiteral("--fim"), QStringLiteral("31/03/2024"),
             QStringLiteral("--contribuinte"), kContribuinte, QStringLiteral("--estabelecimento"),
             kContribuinte, QStringLiteral("--contabilista"), QStringLiteral("12345678901"),
             QStringLiteral("--versao"), QStringLiteral("018"), QStringLiteral("--licenca"),
             kLicenca, QStringLiteral("--saida"), arquivo});
    ASSERT_TRUE(p.waitForFinished(120000));
    // Checked before the file is opened, so a failed run reports the program's own error output
    // and not just a missing file.
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Split at the line feed alone, so the exact comparisons also require each line to end in its
    // closing bar.
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'));
    // Picks lines by record name, anchored at the start: E111 becomes ^\|E111\|, which does not
    // match the same text further along a line.
    const auto registro = [&linhas](const QString& reg) {
        return linhas.filter(QRegularExpression(QStringLiteral("^\\|%1\\|").arg(reg)));
    };
    // Comparing the whole list demands exactly one line, so a duplicate fails as well as a wrong
    // value.
    EXPECT_EQ(registro(QStringLiteral("E111")),
              QStringList{QStringLiteral("|E111|SP000001|Outros debitos|100,00|")});
    // Process ADM-1 has indicator 0 here but 1 in the E530 lines below: the two records use
    // different code tables, so one mapping cannot serve both.
    EXPECT_EQ(registro(QStringLiteral("E112")),
              QStringList{QStringLiteral("|E112||ADM-1|0|Regime especial|Regime|")});
    EXPECT_EQ(registro(QStringLiteral("E113")).size(), 2) << linhas.join('\n').toStdString();
    // value(0) yields an empty string when there is no line, so the check fails instead of reading
    // past the list. The date 2 March 2024 is written as 02032024, and the field before the number
    // is empty.
    EXPECT_TRUE(registro(QStringLiteral("E113"))
                    .value(0)
                    .startsWith(QStringLiteral("|E113|CLI1|55|1||77|02032024|")))
        << registro(QStringLiteral("E113")).join('\n').toStdString();
    // The kind as the EFD writes it: debit "0", credit "1".
    EXPECT_EQ(registro(QStringLiteral("E530")),
              (QStringList{QStringLiteral("|E530|0|7,00|001|0|JUD-2|Ajuste de 10|"),
                           QStringLiteral("|E530|1|30,00|001|1|ADM-1|Ajuste de 20|")}));
}
