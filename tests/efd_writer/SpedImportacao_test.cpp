// Reading an EFD ICMS/IPI file back into the registers: what each pass stores, the rows it
// refuses, a file of another taxpayer and a second run of the same importer.

#include <gtest/gtest.h>

#include <QFile>
#include <memory>

#include "ArquivoSpedTeste.h"
#include "PastaTemporaria.h"
#include "TesteEscritaEfd.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_EspelhamentoLogLedravon.h"
#include "U_Field.h"
#include "U_ImportarDadosSPEDIcms.h"
#include "U_VorstalException.h"

namespace {

const QString kImpCompleto = QStringLiteral("71000001000100");
const QString kImpOutro = QStringLiteral("71000002000100");
const QString kImpSegunda = QStringLiteral("71000003000100");

class SpedImportacao : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() {
        EscritaEfdTeste::Executar(ArquivoSpedTeste::Contribuinte(kImpCompleto) +
                                  ArquivoSpedTeste::Contribuinte(kImpOutro) +
                                  ArquivoSpedTeste::Contribuinte(kImpSegunda));
    }

    // Logged in as the taxpayer, with the integration-log mirrors the program makes at start.
    void EntrarComEspelhos(const QString& contribuinte) {
        Entrar(contribuinte);
        TEspelhamentoLogLedravon espelhos(c_, contribuinte);
        QStringList tabelas;
        espelhos.CarregaListaTabelasLOG(tabelas);
        if (!espelhos.ValidarEstruturaTabelasLog(tabelas))
            espelhos.AcertarEstruturaTabelasLog(tabelas);
    }

    // Imports the lines as the taxpayer's file; the run's failure, if any, is returned.
    QString Importar(const QString& contribuinte, const QStringList& linhas,
                     const QString& nome = QStringLiteral("sped.txt")) {
        caminho_ = pasta_.Caminho() + nome;
        ArquivoSpedTeste::Gravar(caminho_, linhas);
        if (!imp_) {
            imp_ = std::make_unique<TImportarDadosSPEDIcms>(c_);
            imp_->PontoProcessamento = &ponto_;
            imp_->PercProcessamento = &perc_;
        }
        imp_->SetNomeArquivo(caminho_);
        imp_->Setcnpj_licenca(contribuinte);
        imp_->fcod_fcontribuinte = contribuinte;
        imp_->fVersao = QStringLiteral("017");
        try {
            imp_->ImportarArquivo();
        } catch (const EVorstalException& e) {
            return e.Message;
        }
        return QString();
    }

    QString Valor(const QString& sql) {
        TClientDataSet ds;
        c_->AbrirSQL(sql, ds);
        return ds.Eof() ? QString() : ds.Fields(0)->AsString();
    }
    int Contar(const QString& tabela, const QString& contribuinte,
               const QString& condicao = QStringLiteral("true")) {
        return Valor(QStringLiteral("select count(*) from %1 where cod_fcontribuinte = '%2' and %3")
                         .arg(tabela, contribuinte, condicao))
            .toInt();
    }

    PastaTemporaria pasta_;
    QString caminho_;
    QString ponto_, perc_;
    std::unique_ptr<TImportarDadosSPEDIcms> imp_;
};

TEST_F(SpedImportacao, ArquivoCompletoGravaCadastrosNotaDeTerceiroEMovimentoECF) {
    EntrarComEspelhos(kImpCompleto);
    ASSERT_EQ(Importar(kImpCompleto, ArquivoSpedTeste::Completo(kImpCompleto)).toStdString(), "");
    const QString& t = kImpCompleto;
    EXPECT_EQ(Contar(QStringLiteral("tab_fparticipante"), t), 3);
    EXPECT_EQ(Contar(QStringLiteral("tab_funidade"), t), 2);
    EXPECT_EQ(Contar(QStringLiteral("tab_fproduto"), t), 4);
    EXPECT_EQ(
        Contar(QStringLiteral("tab_fproduto"), t, QStringLiteral("cod_fsistema = 'TARQUELO01'")),
        4);
    // The individual is keyed by the CPF, and the one invoice taken refers to it.
    EXPECT_EQ(Contar(QStringLiteral("tab_fparticipante"), t,
                     QStringLiteral("cod_fparticipante = '12345678909'")),
              1);
    EXPECT_EQ(Valor(QStringLiteral("select num_docto_fiscal || '/' || cod_fparticipante || '/' || "
                                   "cod_fdocto_fiscal from tab_fdocto_fiscal where "
                                   "cod_fcontribuinte = '%1'")
                        .arg(t))
                  .toStdString(),
              "300/12345678909/19");
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal"), t), 1);
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(cod_fdocto_fiscal_item::text, ',' order by "
                                   "cod_fdocto_fiscal_item) from tab_fdocto_fiscal_item where "
                                   "cod_fcontribuinte = '%1'")
                        .arg(t))
                  .toStdString(),
              "1,2,3");
    // Item by item: net value, CST, the ICMS outside the base, PIS and the account code.
    TClientDataSet itens;
    c_->AbrirSQL(QStringLiteral("select cod_fproduto, vlr_item, cod_fcst_icms, vlr_icms_outros, "
                                "vlr_icms_isentos, cod_fcst_pis, vlr_base_calc_pis, alq_pis, "
                                "vlr_pis, cod_fcst_cofins, vlr_cofins, cod_fplano_contas, "
                                "chv_escrita from tab_fdocto_fiscal_item where "
                                "cod_fcontribuinte = '%1' order by cod_fdocto_fiscal_item")
                     .arg(t),
                 itens);
    const char* esperado[] = {
        "P1|90|000|0|0|50|100|1.65|1|50|4||202403",
        "P2|50|060|50|0|50|50|1.65|1|50|4||202403",
        "P4|150|040|0|150|50|0|0|0|50|0||202403",
    };
    int i = 0;
    for (itens.First(); !itens.Eof(); itens.Next(), ++i) {
        QStringList campos;
        for (int f = 0; f < itens.FieldCount(); ++f) {
            const TField* campo = itens.Fields(f);
            campos << (campo->IsFloat() ? QString::number(campo->AsFloat()) : campo->AsString());
        }
        ASSERT_LT(i, 3);
        EXPECT_EQ(campos.join(QLatin1Char('|')).toStdString(), esperado[i]);
    }
    EXPECT_EQ(i, 3);
    // The account code that is not a number is reported once in the day log.
    EXPECT_EQ(programa_->Pasta().LinhasLogCom(QStringLiteral("\"1.1.01.001\"")).size(), 1);
    // The product whose NCM is not in the TIPI table takes the register's "no NCM", and the
    // first refusal stays in the day log.
    EXPECT_EQ(Valor(QStringLiteral("select cod_fncm from tab_fproduto where cod_fcontribuinte = "
                                   "'%1' and cod_fproduto = 'P4'")
                        .arg(t))
                  .toStdString(),
              "77000000");
    EXPECT_EQ(programa_->Pasta()
                  .LinhasLogCom(QStringLiteral("Erro de Integração de Produtos - Produto: P4"))
                  .size(),
              1);
    // The coupon-printer day: its unit, one reduction with its totalizers, five items.
    EXPECT_EQ(Contar(QStringLiteral("tab_fecf"), t), 1);
    EXPECT_EQ(Valor(QStringLiteral("select num_ecf || '/' || num_crz || '/' || vlr_icms_18 || '/' "
                                   "|| vlr_icms_st || '/' || vlr_icms_7 from tab_freducaoz_old "
                                   "where cod_fcontribuinte = '%1'")
                        .arg(t))
                  .toStdString(),
              "1/10/50.00/10.00/0.00");
    EXPECT_EQ(Contar(QStringLiteral("tab_freducaoz_old"), t), 1);
    EXPECT_EQ(Contar(QStringLiteral("tab_fmovto_ecf"), t), 5);
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(nr_seq_oper || ':' || cod_fproduto || ':' || "
                                   "flg_ind_trib || ':' || vlr_icms, ' ' order by num_fmovto_ecf) "
                                   "from tab_fmovto_ecf where cod_fcontribuinte = '%1'")
                        .arg(t))
                  .toStdString(),
              "501:P1:T:3.60 501:P2:F:0.00 501:P3:I:0.00 502:P1:T:1.80 502:P3:T:1.80");
    EXPECT_EQ(Contar(QStringLiteral("tlg_fmovto_ecf"), t), 0);
}

TEST_F(SpedImportacao, ArquivoDeOutroContribuinteNaoGravaNadaEFicaComoErro) {
    EntrarComEspelhos(kImpOutro);
    const QString erro =
        Importar(kImpOutro, ArquivoSpedTeste::Completo(QStringLiteral("71999999000172")));
    EXPECT_EQ(erro.toStdString(),
              "[TImportaExportaBase] Linha 2: Arquivo de SPED não pertence ao Conbtribuinte "
              "Logado.");
    for (const char* tabela : {"tab_fparticipante", "tab_funidade", "tab_fproduto",
                               "tab_fdocto_fiscal", "tab_fmovto_ecf"})
        EXPECT_EQ(Contar(QString::fromLatin1(tabela), kImpOutro), 0) << tabela;
    EXPECT_FALSE(QFile::exists(caminho_));
    EXPECT_TRUE(QFile::exists(caminho_ + QStringLiteral("_Erro")));
}

TEST_F(SpedImportacao, SegundaExecucaoGravaSoOArquivoNovoEItemSemQuantidadeVaiAoLog) {
    EntrarComEspelhos(kImpSegunda);
    ASSERT_EQ(Importar(kImpSegunda, ArquivoSpedTeste::Completo(kImpSegunda)).toStdString(), "");
    ASSERT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal"), kImpSegunda), 1);
    ASSERT_EQ(Contar(QStringLiteral("tab_fmovto_ecf"), kImpSegunda), 5);
    // The second file: one more invoice of the supplier, one of the foreigner (both registered
    // already) and a coupon item without quantity.
    const QStringList segundo = {
        ArquivoSpedTeste::Cabecalho(kImpSegunda),
        QStringLiteral(
            "|0150|F01|FORNECEDOR LTDA|1058|44556677000186|||3550308||RUA A|10||CENTRO|"),
        QStringLiteral("|0150|X03|ACME INC|2496||||||||||"),
        ArquivoSpedTeste::C100("0", "1", QStringLiteral("F01"), 400, QStringLiteral("10,00")),
        ArquivoSpedTeste::C170(1, QStringLiteral("P3"), QStringLiteral("10,00"),
                               QStringLiteral("0"), QStringLiteral("000"), QStringLiteral("10,00"),
                               QStringLiteral("50"), QStringLiteral("77")),
        ArquivoSpedTeste::C100("0", "1", QStringLiteral("X03"), 500, QStringLiteral("10,00")),
        QStringLiteral("|C400|2D|MODELO X|FAB123456|1|"),
        QStringLiteral("|C405|16032024|1|11|600|10010,00|10,00|"),
        QStringLiteral("|C460|2D|00|601|16032024|10,00|0|0|||"),
        QStringLiteral("|C470|P1|0|0|UN|10,00|000|5102|18,00|0|0|"),
    };
    ASSERT_EQ(Importar(kImpSegunda, segundo, QStringLiteral("segundo.txt")).toStdString(), "");
    // The second invoice (referring to the supplier by its CNPJ) and its item, nothing of the
    // first file again.
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal"), kImpSegunda), 3);
    // The foreigner, already registered by the first run under the key the register gave it,
    // is found under that key by its invoice.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fdocto_fiscal d join "
                                   "tab_fparticipante p on p.cod_fcontribuinte = "
                                   "d.cod_fcontribuinte and p.cod_fparticipante = "
                                   "d.cod_fparticipante where d.cod_fcontribuinte = '%1' and "
                                   "d.num_docto_fiscal = 500 and p.nom_participante = 'ACME INC'")
                        .arg(kImpSegunda))
                  .toStdString(),
              "1");
    EXPECT_EQ(Valor(QStringLiteral("select cod_fparticipante || '/' || cod_fdocto_fiscal from "
                                   "tab_fdocto_fiscal where cod_fcontribuinte = '%1' and "
                                   "num_docto_fiscal = 400")
                        .arg(kImpSegunda))
                  .toStdString(),
              "44556677000186/4");
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal_item"), kImpSegunda), 4);
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal_item"), kImpSegunda,
                     QStringLiteral("cod_fplano_contas = 77")),
              1);
    EXPECT_EQ(Contar(QStringLiteral("tab_freducaoz_old"), kImpSegunda), 2);
    // The item without quantity is refused with a readable reason; nothing else is logged.
    EXPECT_EQ(Contar(QStringLiteral("tab_fmovto_ecf"), kImpSegunda), 5);
    EXPECT_EQ(Contar(QStringLiteral("tlg_fmovto_ecf"), kImpSegunda), 1);
    EXPECT_EQ(Valor(QStringLiteral("select log_msg || '/' || cod_fproduto from tlg_fmovto_ecf "
                                   "where cod_fcontribuinte = '%1'")
                        .arg(kImpSegunda))
                  .toStdString(),
              "Quantidade zero no item do cupom./P1");
    EXPECT_EQ(Contar(QStringLiteral("tlg_fdocto_fiscal"), kImpSegunda), 0);
    EXPECT_EQ(Contar(QStringLiteral("tlg_fdocto_fiscal_item"), kImpSegunda), 0);
}

}  // namespace
