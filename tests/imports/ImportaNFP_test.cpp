// The import of the ECF day file on the test database: one day stored as unit, Z reduction and
// coupon items, with the registered establishment left alone, the coupon numbers that pair
// items and totalizers, and the values that must never reach a statement unquoted.

#include <gtest/gtest.h>

#include <QFile>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "PastaTemporaria.h"
#include "ProgramaBanco.h"
#include "TesteArquivoNFP.h"
#include "TesteImportaNFP.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_ErroServidor.h"
#include "U_ImportaNFP.h"

class ImportaNFP : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        TesteImportaNFP::Preparar(*c_);
        conector_.SetConexaoServidor(c_.get());
    }
    void TearDown() override {
        TesteImportaNFP::Limpar(*c_);
        c_.reset();
    }

    // The window's calling order; whether the storage ran (false also when the day was there).
    bool Importar(const QStringList& Linhas, int* Existentes = nullptr) {
        const QString caminho = pasta_.Caminho() + QStringLiteral("movto.F3F");
        EXPECT_TRUE(TesteArquivoNFP::Gravar(caminho, Linhas));
        TImportaNFP imp(c_.get());
        imp.SetDataImp(TImportaNFP::DataDoNomeArquivo(caminho));
        imp.SetContribuinte(TesteArquivoNFP::ArqContribuinte());
        imp.CarregarEstabelecimentos();
        imp.SetNomeArquivo(caminho);
        imp.SetZQConector(&conector_);
        imp.Setcnpj_licenca(TesteImportaNFP::Licenca());
        imp.ImportarArquivo();
        const int existentes = imp.VerificaImportacao();
        if (Existentes)
            *Existentes = existentes;
        return existentes == 0 && imp.Gravar();
    }
    QString Valor(const QString& sql) {
        return BancoEsquemaTeste::Valor(*c_, sql.arg(TesteArquivoNFP::ArqContribuinte()));
    }
    int Linhas(const QString& Tabela) {
        return Valor(QStringLiteral("SELECT count(*) FROM ") + Tabela +
                     QStringLiteral(" WHERE cod_fcontribuinte = '%1'"))
            .toInt();
    }
    // The stored items, one text per item in coupon and product order.
    QString Itens() {
        return Valor(QStringLiteral(
            "SELECT string_agg(concat_ws('|', nr_seq_oper, dta_movto_ecf, cod_fproduto, "
            "cod_ftipo_ativ_item, cod_fncm, cod_fbarras, und_mvto_ecf, qtd_item, vlr_item, "
            "cod_fparticipante, nom_participante, num_ecf, cod_festabelecimento, cod_fsistema, "
            "cnpj_licenca), ' ; ' ORDER BY nr_seq_oper, cod_fproduto) FROM tab_fmovto_ecf "
            "WHERE cod_fcontribuinte = '%1'"));
    }

    std::unique_ptr<TConexaoServidor> c_;
    TZQConector conector_;
    PastaTemporaria pasta_;
};

TEST_F(ImportaNFP, DiaGravaUnidadeReducaoEItensDeCadaCupom) {
    ASSERT_TRUE(Importar(TesteArquivoNFP::Dia()));

    EXPECT_EQ(Valor(QStringLiteral(
                  "SELECT string_agg(concat_ws('|', cod_festabelecimento, cod_fecf, dta_registro, "
                  "cod_fcfop, cod_fmodelo, flg_ativo, num_fab_ecf, modelo_ecf, cnpj_licenca), ';') "
                  "FROM tab_fecf WHERE cod_fcontribuinte = '%1'")),
              QStringLiteral("45111222000271|1|2015-03-01|5102|2D|S|BE091010100011200345|"
                             "MP-4000 TH FI|45111222000190"));
    // The registered establishment is left as it was, and nothing was refused.
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', nom_estabelecimento, cod_fsistema) FROM "
                                   "tab_festabelecimento WHERE cod_fcontribuinte = '%1'")),
              QStringLiteral("LOJA CADASTRADA"));
    for (const char* espelho : {"tlg_festabelecimento", "tlg_freducaoz_old", "tlg_fmovto_ecf"})
        EXPECT_EQ(Linhas(QString::fromLatin1(espelho)), 0) << espelho;

    // 18%: 200,00 of its own reduction (the 12% of reduction 119 is not its); FS, IS and N
    // fill nothing; gross 300,00 out of the grand total 5.000,00; first coupon after 340.
    EXPECT_EQ(
        Valor(QStringLiteral(
            "SELECT concat_ws('|', num_ecf, num_crz, num_cro, num_coo_ini, num_coo_fin, "
            "vlr_bruto, vlr_gt_fin, vlr_gt_ini, vlr_icms_7, vlr_icms_12, vlr_icms_18, vlr_icms_25, "
            "vlr_icms_st, vlr_icms_isento, vlr_cancelado, vlr_contabil, vlr_imposto, cnpj_licenca) "
            "FROM tab_freducaoz_old WHERE cod_fcontribuinte = '%1' AND dta_reducaoz = date "
            "'2015-03-15'")),
        QStringLiteral("1|120|2|341|350|300.00|5000.00|4700.00|0.00|0.00|200.00|0.00|0.00|0.00|"
                       "15.00|200.00|36.00|45111222000190"));

    EXPECT_EQ(
        Itens(),
        QStringLiteral("341|2015-03-15|P1|0|22021000|7891000100103|UN|1.00000|100.00|12345678909|"
                       "MARIA DA SILVA|1|45111222000271|NFPAULISTA|45111222000190 ; "
                       "341|2015-03-15|P2|0|04061010|07891000200200|KG|2.50000|125.00|12345678909|"
                       "MARIA DA SILVA|1|45111222000271|NFPAULISTA|45111222000190 ; "
                       "342|2015-03-15|P3|0|19052090|7891000300307|UN|1.00000|75.00|98765432100|"
                       "JOSE DE SOUZA|1|45111222000271|NFPAULISTA|45111222000190"));
    // Each item's partial totalizer: ICMS at 18 % (the first such), substitution, and an ISSQN
    // one that carries no ICMS.
    EXPECT_EQ(Valor(QStringLiteral(
                  "SELECT string_agg(concat_ws('|', nr_seq_oper, cod_fproduto, "
                  "coalesce(flg_ind_trib, '-'), coalesce(num_tot_ecf::text, '-'), "
                  "coalesce(alq_icms::text, '-')), ' ; ' ORDER BY nr_seq_oper, cod_fproduto) FROM "
                  "tab_fmovto_ecf WHERE cod_fcontribuinte = '%1'")),
              QStringLiteral("341|P1|T|1|18.0000 ; 341|P2|F|1|- ; 342|P3|-|-|-"));
}

TEST_F(ImportaNFP, DiaJaImportadoNaoGravaNadaDeNovo) {
    ASSERT_TRUE(Importar(TesteArquivoNFP::Dia()));
    const QString itens = Itens();
    int existentes = 0;
    EXPECT_FALSE(Importar(TesteArquivoNFP::Dia(), &existentes));
    EXPECT_EQ(existentes, 1);
    EXPECT_EQ(Itens(), itens);
    EXPECT_EQ(Linhas(QStringLiteral("tab_freducaoz_old")), 2);
    EXPECT_EQ(Linhas(QStringLiteral("tab_fecf")), 1);
}

TEST_F(ImportaNFP, PrimeiroDiaDeUmaUnidadeComecaNoMenorCupomDoArquivo) {
    // The earlier reductions are of another unit (and one of unit 1 is over a year old).
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("UPDATE tab_freducaoz_old SET num_ecf = 2 WHERE cod_fcontribuinte = "
                            "'%1'")
                 .arg(TesteArquivoNFP::ArqContribuinte()));
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("INSERT INTO tab_freducaoz_old (cod_fcontribuinte, "
                            "cod_festabelecimento, num_ecf, dta_reducaoz, num_cro, num_crz, "
                            "num_coo_ini, num_coo_fin, cnpj_licenca) VALUES ('%1', '%2', 1, date "
                            "'2014-03-13', 1, 10, 1, 90, '%1')")
                 .arg(TesteArquivoNFP::ArqContribuinte(), TesteArquivoNFP::ArqEstabelecimento()));
    ASSERT_TRUE(Importar(TesteArquivoNFP::Dia()));
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT num_coo_ini FROM tab_freducaoz_old WHERE "
                             "cod_fcontribuinte = '%1' AND dta_reducaoz = date '2015-03-15'")),
        QStringLiteral("341"));
}

TEST_F(ImportaNFP, CodigoDeBarrasComAspaNaoAlteraAInstrucao) {
    ASSERT_TRUE(Importar(TesteArquivoNFP::Dia(QStringLiteral("78910'0300307"))));
    // The item has no product: refused by the item's own rule into the log, with its bar code as
    // read; the other items are stored.
    EXPECT_EQ(Linhas(QStringLiteral("tab_fmovto_ecf")), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', coalesce(cod_fproduto, '<vazio>'), "
                                   "cod_fbarras, nr_seq_oper, cod_fparticipante) FROM "
                                   "tlg_fmovto_ecf WHERE cod_fcontribuinte = '%1'")),
              QStringLiteral("<vazio>|78910'0300307|342|98765432100"));
}

TEST_F(ImportaNFP, UnidadeJaCadastradaFicaComoEstava) {
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, "
                            "cod_fecf, dta_registro, cod_fmodelo, num_fab_ecf, cod_fcfop, "
                            "flg_ativo, cnpj_licenca) VALUES ('%1', '%2', 1, date '2010-01-01', "
                            "'2D', 'OUTRA', 5102, 'S', '%1')")
                 .arg(TesteArquivoNFP::ArqContribuinte(), TesteArquivoNFP::ArqEstabelecimento()));
    ASSERT_TRUE(Importar(TesteArquivoNFP::Dia()));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(concat_ws('|', dta_registro, num_fab_ecf), "
                                   "';') FROM tab_fecf WHERE cod_fcontribuinte = '%1'")),
              QStringLiteral("2010-01-01|OUTRA"));
    EXPECT_EQ(Linhas(QStringLiteral("tab_fmovto_ecf")), 3);
}

// A new unit the database refuses leaves a forced line in the day's log (its table has no log
// mirror); the rest of the day is stored.
TEST_F(ImportaNFP, UnidadeRecusadaVaiParaOLogDoDiaEODiaSegue) {
    TPastaAplicacaoTeste pasta;
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("ALTER TABLE tab_fecf ADD CONSTRAINT ck_unidade_recusada_nfp CHECK "
                            "(cod_fcontribuinte <> '%1') NOT VALID")
                 .arg(TesteArquivoNFP::ArqContribuinte()));
    const bool importado = Importar(TesteArquivoNFP::Dia());
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("ALTER TABLE tab_fecf DROP CONSTRAINT ck_unidade_recusada_nfp"));
    EXPECT_TRUE(importado);
    EXPECT_EQ(Linhas(QStringLiteral("tab_fecf")), 0);
    EXPECT_EQ(Linhas(QStringLiteral("tab_fmovto_ecf")), 3);
    EXPECT_FALSE(pasta.LinhasLogCom(QStringLiteral("ck_unidade_recusada_nfp")).isEmpty())
        << pasta.LinhasLog().join(QLatin1Char('\n')).toStdString();
}

// A day file with its E01 record alone holds no day: refused as the other imports refuse a file
// with a header only, the file put aside and nothing stored.
TEST_F(ImportaNFP, SoORegistroE01RecusadoComoArquivoSemRegistros) {
    QString mensagem;
    try {
        Importar({TesteArquivoNFP::E01()});
    } catch (const std::exception& e) {
        mensagem = MensagemExcecao(e);
    }
    EXPECT_EQ(mensagem,
              QStringLiteral("[TImportaExportaBase] ") +
                  TImportaExportaBase::MensagemArquivoSemRegistros(QStringLiteral("movto.F3F")));
    EXPECT_TRUE(QFile::exists(pasta_.Caminho() + QStringLiteral("movto.F3F_Erro")));
    for (const char* t : {"tab_fecf", "tab_fmovto_ecf"})
        EXPECT_EQ(Linhas(QString::fromLatin1(t)), 0) << t;
}
