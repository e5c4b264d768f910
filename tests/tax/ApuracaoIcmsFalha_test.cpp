// A computation that stops: DIFAL of a municipality outside every state is refused before
// anything is written; a row the database refuses stops the run where it is; a new run
// repairs the period.

#include "TesteApuracaoIcms.h"
#include "U_VorstalException.h"

using namespace TesteApuracaoIcms;

class ApuracaoIcmsFalha : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CarregarFixture(); }
    void SetUp() override { c_ = BancoEsquemaTeste::NovaConexao(); }

    int Contar(const QString& tabela) {
        return BancoEsquemaTeste::Valor(
                   *c_, QStringLiteral("select count(*) from %1 where dta_ini_escrita = "
                                       "'2024-02-01' and dta_fim_escrita = '2024-02-29'")
                            .arg(tabela))
            .toInt();
    }

    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(ApuracaoIcmsFalha, DifalSemUFRecusadoEFalhaDeGravacaoReparavel) {
    Apurar(*c_, kApFevIni, kApFevFim);
    // An exit with DIFAL to a participant whose municipality belongs to no state.
    ExecutarSQL(QStringLiteral(
        "INSERT INTO tab_fmunicipio (cod_fmunicipio, des_municipio) VALUES (9900001, "
        "'Município sem UF');"
        "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, nom_participante, "
        "cnpj_licenca) VALUES ('11222333000181', 'PXX', 'Sem UF', '11222333000181');"
        "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, dta_docto_fiscal, "
        "dta_ent_sai_exec_serv, flg_docto_extemporaneo, cod_fmunicipio_est, "
        "cod_fmunicipio_part, cnpj_licenca) VALUES ('11222333000181', '11222333000181', 7, "
        "'3', 'PXX', 'LEDRAVON01', 202402, '0', '55', '00', 7, '2024-02-25', '2024-02-25', "
        "'N', 3550308, 9900001, '11222333000181');"
        "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, und_item, cod_fcfop, "
        "vlr_item, vlr_difal_dest, cnpj_licenca) VALUES ('11222333000181', '11222333000181', "
        "7, '3', 'PXX', 'LEDRAVON01', 202402, 1, '1001', 0, 'UN', 6102, 100, 5, "
        "'11222333000181')"));
    try {
        Apurar(*c_, kApFevIni, kApFevFim);
        ADD_FAILURE() << "the run went on";
    } catch (const EVorstalError& e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("Apuração do DIFAL negada: o município 9900001 - Município sem "
                                 "UF não pertence a nenhuma UF cadastrada."));
    }
    for (const char* t :
         {"tab_ficms_apur", "tab_ficms_st_apur", "tab_ficms_difal_apur", "tab_fipi_apur"})
        EXPECT_EQ(Contar(QString::fromLatin1(t)), 0) << t;

    // Without it, the database refuses MG's new DIFAL row (January's stays as it is): what
    // was written before stays.
    ExecutarSQL(QStringLiteral(
        "DELETE FROM tab_fdocto_fiscal_item WHERE cod_fdocto_fiscal = 7;"
        "DELETE FROM tab_fdocto_fiscal WHERE cod_fdocto_fiscal = 7;"
        "ALTER TABLE tab_ficms_difal_apur ADD CONSTRAINT ck_teste_difal_mg CHECK (cod_fuf <> "
        "'MG') NOT VALID"));
    EXPECT_THROW(Apurar(*c_, kApFevIni, kApFevFim), EVorstalDBError);
    EXPECT_EQ(Contar(QStringLiteral("tab_ficms_apur")), 1);
    EXPECT_EQ(Contar(QStringLiteral("tab_ficms_st_apur")), 3);
    EXPECT_EQ(Contar(QStringLiteral("tab_fipi_apur")), 0);

    ExecutarSQL(
        QStringLiteral("ALTER TABLE tab_ficms_difal_apur DROP CONSTRAINT ck_teste_difal_mg"));
    Apurar(*c_, kApFevIni, kApFevFim);
    EXPECT_EQ(Ledgers(*c_, kApFevIni, kApFevFim), LedgersFevereiro())
        << Texto(Ledgers(*c_, kApFevIni, kApFevFim));
}
