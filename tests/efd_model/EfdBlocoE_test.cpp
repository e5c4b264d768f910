// Block E of one establishment in March 2024: the ledgers stored for March and for another span,
// ICMS adjustment codes (an own-operation code kept with two validities, ICMS-ST codes of SP
// and RJ) with entries, a process and a document behind an entry, obligations with and without
// a process, IPI adjustments and goods documents for the IPI by CFOP and CST.

#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QStringList>

#include "TesteBanco.h"
#include "TesteBlocoEfd.h"
#include "U_BlocoSPED.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_LayOutSPED.h"

namespace {

const QString kEContrib = QStringLiteral("61100000000161");
const QString kEPart = QStringLiteral("61200000000161");
const QDate kEIni(2024, 3, 1);
const QDate kEFim(2024, 3, 31);

QString EFixture() {
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
               "VALUES ('%1', 'Contribuinte E', '%1');"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "cnpj_licenca) VALUES ('%1', '%1', '%1');"
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cnpj_licenca) VALUES ('%1', '%2', 'Cliente', '%1');"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%1');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', 'P1', 'Produto', "
               "'UN', 0, '%1');"
               // The ledgers of March, and of a first fortnight computed earlier.
               "INSERT INTO tab_ficms_apur (cod_fcontribuinte, cod_festabelecimento, "
               "dta_ini_escrita, dta_fim_escrita, vlr_tot_debitos, vlr_icms_recolher, "
               "cnpj_licenca) VALUES ('%1', '%1', '2024-03-01', '2024-03-31', 100, 40, '%1'), "
               "('%1', '%1', '2024-03-01', '2024-03-15', 999, 999, '%1');"
               "INSERT INTO tab_ficms_st_apur (cod_fcontribuinte, cod_festabelecimento, "
               "dta_ini_escrita, dta_fim_escrita, cod_fuf, flg_ind_mov_st, vlr_retencao_st, "
               "vlr_deducoes_st, vlr_icms_recol_st, cnpj_licenca) VALUES ('%1', '%1', "
               "'2024-03-01', '2024-03-31', 'SP', '1', 7.5, 3.25, 4.25, '%1'), ('%1', '%1', "
               "'2024-03-01', '2024-03-15', 'RJ', '1', 1, 1, 1, '%1');"
               "INSERT INTO tab_fipi_apur (cod_fcontribuinte, cod_festabelecimento, flg_ind_apur, "
               "dta_ini_escrita, dta_fim_escrita, vlr_deb_ipi, vlr_sd_ipi, cnpj_licenca) VALUES "
               "('%1', '%1', '0', '2024-03-01', '2024-03-31', 12, 12, '%1'), ('%1', '%1', '0', "
               "'2024-03-01', '2024-03-15', 999, 999, '%1');"
               "INSERT INTO tab_fprocesso_ref (idt_processo_ref, cod_fcontribuinte, "
               "flg_tipo_processo_ref, num_processo_ref, des_processo_ref, flg_ativo, "
               "flg_ind_orig_proc, cnpj_licenca) VALUES (6101, '%1', '1', 'PROC-1', 'Liminar', "
               "'S', '9', '%1');"
               "INSERT INTO tab_ajuste_icms (cod_fcontribuinte, cod_ajuste_icms, dta_vigencia, "
               "des_ajuste_icms, flg_icms_st, cnpj_licenca) VALUES "
               "('%1', 'SP000001', '2020-01-01', 'Antigo', 'N', '%1'), ('%1', 'SP000001', "
               "'2024-01-01', 'Estorno', 'N', '%1'), ('%1', 'SP110001', '2020-01-01', 'ST SP', "
               "'S', '%1'), ('%1', 'RJ110001', '2020-01-01', 'ST RJ', 'S', '%1');"
               "INSERT INTO tab_mov_ajuste_icms (cod_fcontribuinte, cod_festabelecimento, "
               "dta_ajuste, cod_ajuste_icms, des_complemento, vlr_ajuste, idt_processo_ref, "
               "cnpj_licenca) VALUES ('%1', '%1', '2024-03-05', 'SP000001', 'Com processo', 10, "
               "6101, '%1'), ('%1', '%1', '2024-03-06', 'SP000001', 'Sem processo', 15, null, "
               "'%1'), ('%1', '%1', '2024-03-07', 'SP110001', null, 20, null, '%1'), ('%1', '%1', "
               "'2024-03-08', 'RJ110001', null, 30, null, '%1'), ('%1', '%1', '2024-04-01', "
               "'SP000001', null, 99, 6101, '%1');"
               "INSERT INTO tab_complemento_ajuste_icms (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fparticipante, cod_fproduto, cod_ftipo_ativ_item, cod_ajuste_icms, "
               "num_docto_fiscal, dta_ajuste, dta_docto_fiscal, cod_fmodelo, num_serie, "
               "vlr_ajuste, cnpj_licenca) VALUES ('%1', '%1', '%2', 'P1', 0, 'SP000001', '77', "
               "'2024-03-05', '2024-03-02', '55', '1', 10, '%1');"
               "INSERT INTO tab_ficms_obrig_rec (cod_ficms_obrig_rec, des_ficms_obrig_rec) VALUES "
               "('000', 'ICMS a recolher'), ('001', 'ICMS-ST') ON CONFLICT DO NOTHING;"
               "INSERT INTO tab_ficms_recolhimento (cod_fcontribuinte, cod_festabelecimento, "
               "num_icms_recolhimento, flg_ind_oper, cod_fuf, dta_competencia, "
               "cod_ficms_obrig_rec, vlr_icms_recolhimento, dta_vencto, cod_receita, "
               "idt_processo_ref, des_compl_rec, cnpj_licenca) VALUES "
               "('%1', '%1', 1, '0', 'SP', '2024-03-31', '000', 40, '2024-04-10', '046-2', 6101, "
               "'Com processo', '%1'), ('%1', '%1', 2, '0', 'SP', '2024-03-31', '000', 5, "
               "'2024-04-10', '046-2', null, null, '%1'), ('%1', '%1', 3, '1', 'SP', "
               "'2024-03-31', '001', 4.25, '2024-04-09', '063-2', null, null, '%1'), ('%1', '%1', "
               "4, '0', 'SP', '2024-04-30', '000', 99, '2024-05-10', '046-2', null, null, '%1');"
               "INSERT INTO tab_ajuste_ipi (cod_fcontribuinte, cod_ajuste_ipi, dta_vigencia, "
               "flg_tipo_ajuste, cnpj_licenca) VALUES ('%1', '001', '2020-01-01', '0', '%1');"
               "INSERT INTO tab_mov_ajuste_ipi (cod_fcontribuinte, cod_festabelecimento, "
               "dta_ajuste, cod_ajuste_ipi, des_complemento, vlr_ajuste, idt_processo_ref, "
               "cnpj_licenca) VALUES ('%1', '%1', '2024-03-10', '001', 'Ajuste IPI', 3, null, "
               "'%1');"
               // 1 exit with an item without IPI CST; 2 an extemporaneous entry; 3 a
               // cancelled exit; 4 an entry dated by its issue date only.
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, "
               "dta_docto_fiscal, dta_ent_sai_exec_serv, vlr_docto_fiscal, "
               "flg_docto_extemporaneo, cnpj_licenca) VALUES "
               "('%1', '%1', 1, '3', '%2', 'LEDRAVON01', 202403, '0', '55', '00', 1, "
               "'2024-03-10', '2024-03-10', 300, 'N', '%1'),"
               "('%1', '%1', 2, '2', '%2', 'LEDRAVON01', 202403, '1', '55', '00', 2, "
               "'2024-03-11', '2024-03-11', 500, 'S', '%1'),"
               "('%1', '%1', 3, '3', '%2', 'LEDRAVON01', 202403, '0', '55', '02', 3, "
               "'2024-03-12', '2024-03-12', 700, 'N', '%1'),"
               "('%1', '%1', 4, '2', '%2', 'LEDRAVON01', 202403, '1', '55', '00', 4, "
               "'2024-03-13', null, 80, 'N', '%1');"
               "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
               "cod_fcfop, vlr_item, cod_fcst_ipi, vlr_base_calc_ipi, vlr_ipi, cnpj_licenca) "
               "VALUES ('%1', '%1', 1, '3', '%2', 'LEDRAVON01', 202403, 1, 'P1', 0, 5102, 100, "
               "'50', 100, 10, '%1'), ('%1', '%1', 1, '3', '%2', 'LEDRAVON01', 202403, 2, 'P1', "
               "0, 5102, 200, null, 0, 0, '%1'), ('%1', '%1', 2, '2', '%2', 'LEDRAVON01', 202403, "
               "1, 'P1', 0, 1102, 500, '00', 500, 50, '%1'), ('%1', '%1', 3, '3', '%2', "
               "'LEDRAVON01', 202403, 1, 'P1', 0, 5102, 700, '50', 700, 70, '%1'), ('%1', '%1', 4, "
               "'2', '%2', 'LEDRAVON01', 202403, 1, 'P1', 0, 1102, 80, '00', 80, 8, '%1');")
        .arg(kEContrib, kEPart);
}

// A record layout whose two fields keep the accented spelling of the ledger's aliases.
class TLayoutE210Teste : public TLayOutSPED {
  public:
    using TLayOutSPED::TLayOutSPED;

  protected:
    void DefinirCampos() override {
        TLayOutSPED::DefinirCampos();
        AdicionarCampo(1, QStringLiteral("VL_RETENÇAO_ST"), QStringLiteral("Retenção"), tclString,
                       20, 0, 0, 0, QString(), false, QString(), opDireita, false);
        AdicionarCampo(2, QStringLiteral("VL_DEDUÇÕES_ST"), QStringLiteral("Deduções"), tclString,
                       20, 0, 0, 0, QString(), false, QString(), opDireita, false);
    }
};

class EfdBlocoE : public TesteBlocoEfd {
  protected:
    static void SetUpTestSuite() { Preparar(EFixture()); }

    void SetUp() override { Entrar(kEContrib, kEContrib); }

    std::string Linhas(const QString& sql, const QStringList& colunas) {
        return Texto(LinhasDaConsulta(sql, colunas, QStringLiteral("<ausente>")));
    }
};

const QString kEV = QStringLiteral("017");

}  // namespace

TEST_F(EfdBlocoE, LivrosSomenteDoPeriodoExato) {
    const struct {
        QDate fim;
        int linhas;
    } periodos[] = {{kEFim, 1}, {QDate(2024, 3, 30), 0}, {QDate(2024, 3, 15), 1}};
    for (const auto& p : periodos) {
        const QString sqls[] = {
            TBlocoSPED::SQLRegistroE110(kEContrib, kEContrib, kEIni, p.fim, kEV, bdPostgreSQL),
            TBlocoSPED::SQLRegistroE200(kEContrib, kEContrib, kEIni, p.fim, kEV, bdPostgreSQL),
            TBlocoSPED::SQLRegistroE210(
                kEContrib, kEContrib, p.fim == kEFim ? QStringLiteral("SP") : QStringLiteral("RJ"),
                kEIni, p.fim, kEV, bdPostgreSQL),
            TBlocoSPED::SQLRegistroE520(kEContrib, kEContrib, kEIni, p.fim, kEV, bdPostgreSQL)};
        for (const QString& sql : sqls)
            EXPECT_EQ(LinhasDaConsulta(sql, {}).size(), p.linhas)
                << p.fim.toString(Qt::ISODate).toStdString() << "\n"
                << sql.toStdString();
    }
    EXPECT_EQ(
        Linhas(TBlocoSPED::SQLRegistroE110(kEContrib, kEContrib, kEIni, kEFim, kEV, bdPostgreSQL),
               {QStringLiteral("VL_TOT_DEBITOS"), QStringLiteral("VL_ICMS_RECOLHER")}),
        "100|40");
    EXPECT_EQ(
        Linhas(TBlocoSPED::SQLRegistroE200(kEContrib, kEContrib, kEIni, kEFim, kEV, bdPostgreSQL),
               {QStringLiteral("UF"), QStringLiteral("DT_INI"), QStringLiteral("DT_FIN")}),
        "SP|01032024|31032024");
}

TEST_F(EfdBlocoE, AcentosDoE210PreenchemOLayout) {
    TClientDataSet ds;
    c_->AbrirSQL(TBlocoSPED::SQLRegistroE210(kEContrib, kEContrib, QStringLiteral("SP"), kEIni,
                                             kEFim, kEV, bdPostgreSQL),
                 ds);
    auto layout = TLayoutBase::Criar<TLayoutE210Teste>(tpsIcmsIpi, kEV);
    layout->ImportarDataSet(&ds, false);
    TClientDataSet* l = layout->DataSetLayOut();
    ASSERT_EQ(l->RecordCount(), 1);
    l->First();
    EXPECT_EQ(l->FieldByName(QStringLiteral("VL_RETENÇAO_ST"))->AsString(), QStringLiteral("7,5"));
    EXPECT_EQ(l->FieldByName(QStringLiteral("VL_DEDUÇÕES_ST"))->AsString(), QStringLiteral("3,25"));
}

TEST_F(EfdBlocoE, AjustesPorCodigoEPorUf) {
    const QStringList cols = {QStringLiteral("cod_aj_apur"), QStringLiteral("descr_compl_aj"),
                              QStringLiteral("vl_aj_apur")};
    // Two entries of one code summed, under the code's latest description; ST codes never.
    EXPECT_EQ(
        Linhas(TBlocoSPED::SQLRegistroE111(kEContrib, kEContrib, kEIni, kEFim, kEV, bdPostgreSQL),
               cols),
        "SP000001|Estorno|25");
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroE220(kEContrib, kEContrib, QStringLiteral("SP"), kEIni,
                                                 kEFim, kEV, bdPostgreSQL),
                     cols),
              "SP110001|ST SP|20");
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroE220(kEContrib, kEContrib, QStringLiteral("RJ"), kEIni,
                                                 kEFim, kEV, bdPostgreSQL),
                     cols),
              "RJ110001|ST RJ|30");
}

TEST_F(EfdBlocoE, DetalhesDocumentosEObrigacoes) {
    // Only the entry with a process has a detail.
    EXPECT_EQ(
        Linhas(TBlocoSPED::SQLRegistroE112(kEContrib, kEContrib, QStringLiteral("SP000001"), kEIni,
                                           kEFim, kEV, bdPostgreSQL),
               {QStringLiteral("num_da"), QStringLiteral("num_proc"), QStringLiteral("ind_proc"),
                QStringLiteral("proc"), QStringLiteral("txt_compl")}),
        "|PROC-1|9|Liminar|Com processo");
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroE230(kEContrib, kEContrib, QStringLiteral("SP"),
                                                 QStringLiteral("SP110001"), kEIni, kEFim, kEV,
                                                 bdPostgreSQL),
                     {QStringLiteral("num_proc")}),
              "");
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroE113(kEContrib, kEContrib, QStringLiteral("SP000001"),
                                                 kEIni, kEFim, kEV, bdPostgreSQL),
                     {QStringLiteral("cod_part"), QStringLiteral("cod_mod"),
                      QStringLiteral("num_doc"), QStringLiteral("dt_doc"),
                      QStringLiteral("cod_item"), QStringLiteral("vl_aj_item")}),
              Texto({kEPart + QStringLiteral("|55|77|02032024|00P1|10")}));
    // An obligation without a process keeps its row with empty process columns.
    const QStringList cols = {QStringLiteral("REG"),      QStringLiteral("COD_OR"),
                              QStringLiteral("VL_OR"),    QStringLiteral("DT_VCTO"),
                              QStringLiteral("NUM_PROC"), QStringLiteral("IND_PROC"),
                              QStringLiteral("PROC"),     QStringLiteral("MES_REF")};
    EXPECT_EQ(
        Linhas(TBlocoSPED::SQLRegistroE116(kEContrib, kEContrib, kEIni, kEFim, kEV, bdPostgreSQL),
               cols),
        Texto({QStringLiteral("E116|000|40|10042024|PROC-1|9|Liminar|032024"),
               QStringLiteral("E116|000|5|10042024||||032024")}));
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroE250(kEContrib, kEContrib, QStringLiteral("SP"), kEIni,
                                                 kEFim, kEV, bdPostgreSQL),
                     cols),
              "E250|001|4,25|09042024||||032024");
}

TEST_F(EfdBlocoE, IpiPorCfopECst) {
    // The item without CST goes under none (written empty, its document named); the
    // extemporaneous and the cancelled documents stay out; the entry without execution date
    // counts by its issue date.
    EXPECT_EQ(
        Linhas(TBlocoSPED::SQLRegistroE510(kEContrib, kEContrib, kEIni, kEFim, kEV, bdPostgreSQL),
               {QStringLiteral("cfop"), QStringLiteral("cst_ipi"), QStringLiteral("vl_cont_ipi"),
                QStringLiteral("vl_bc_ipi"), QStringLiteral("vl_ipi")}),
        Texto({QStringLiteral("1102|00|88|80|8"), QStringLiteral("5102|50|110|100|10"),
               QStringLiteral("5102||200|0|0")}));
    EXPECT_EQ(
        Linhas(TBlocoSPED::SQLDocumentosSemCstIpi(kEContrib, kEContrib, kEIni, kEFim, bdPostgreSQL),
               {QStringLiteral("num_doc"), QStringLiteral("cod_part")}),
        Texto({QStringLiteral("1|") + kEPart}));
    EXPECT_EQ(
        Linhas(TBlocoSPED::SQLRegistroE530(kEContrib, kEContrib, kEIni, kEFim, kEV, bdPostgreSQL),
               {QStringLiteral("ind_aj"), QStringLiteral("vl_aj"), QStringLiteral("cod_aj"),
                QStringLiteral("ind_doc"), QStringLiteral("num_doc"), QStringLiteral("descr_aj")}),
        "0|3|001|9||Ajuste IPI");
}

TEST_F(EfdBlocoE, IpiDaSaidaNoMesDaEmissao) {
    // An exit is a document of the month of its issue, as C100 and the IPI ledger take it:
    // document 1 issued on 31/03 and leaving on 01/04 is March's; issued on 29/02 and leaving on
    // 01/03, it is not.
    const auto restaurar = qScopeGuard([] {
        TesteBanco::Executar(
            QStringLiteral("UPDATE tab_fdocto_fiscal SET dta_docto_fiscal = "
                           "'2024-03-10', dta_ent_sai_exec_serv = '2024-03-10' "
                           "WHERE cod_fcontribuinte = '%1' AND cod_fdocto_fiscal = 1")
                .arg(kEContrib));
    });
    const struct {
        const char* Emissao;
        const char* Saida;
        bool NoMes;
    } casos[] = {{"2024-03-31", "2024-04-01", true}, {"2024-02-29", "2024-03-01", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Emissao);
        TesteBanco::Executar(QStringLiteral("UPDATE tab_fdocto_fiscal SET dta_docto_fiscal = "
                                            "'%2', dta_ent_sai_exec_serv = '%3' WHERE "
                                            "cod_fcontribuinte = '%1' AND cod_fdocto_fiscal = 1")
                                 .arg(kEContrib, QLatin1String(c.Emissao), QLatin1String(c.Saida)));
        const std::string e510 = Linhas(
            TBlocoSPED::SQLRegistroE510(kEContrib, kEContrib, kEIni, kEFim, kEV, bdPostgreSQL),
            {QStringLiteral("cfop"), QStringLiteral("cst_ipi"), QStringLiteral("vl_cont_ipi")});
        EXPECT_EQ(e510.find("5102|50|110") != std::string::npos, c.NoMes) << e510;
    }
}

namespace {

const QString kChContrib = QStringLiteral("61500000000161");
const QString kChPart = QStringLiteral("61600000000161");
const QString kChOutro = QStringLiteral("61700000000161");

// The documents behind one adjustment entry of March 2024, each naming a document of February
// by participant, model, series, number and date as a person keys it (numbers and series with
// or without leading zeros), and the documents the program stores: an NF-e, an NFC-e, a CT-e,
// a CF-e coupon, a model 01 invoice, and an NF-e of the same number from another participant.
QString EChaveFixture() {
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
               "VALUES ('%1', 'Contribuinte Chaves', '%1');"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "cnpj_licenca) VALUES ('%1', '%1', '%1');"
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cnpj_licenca) VALUES ('%1', '%2', 'Cliente', '%1'), ('%1', '%3', "
               "'Outro', '%1');"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%1');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', 'P1', 'Produto', "
               "'UN', 0, '%1');"
               "INSERT INTO tab_ajuste_icms (cod_fcontribuinte, cod_ajuste_icms, dta_vigencia, "
               "des_ajuste_icms, flg_icms_st, cnpj_licenca) VALUES ('%1', 'SP000009', "
               "'2020-01-01', 'Estorno', 'N', '%1');"
               "INSERT INTO tab_mov_ajuste_icms (cod_fcontribuinte, cod_festabelecimento, "
               "dta_ajuste, cod_ajuste_icms, vlr_ajuste, cnpj_licenca) VALUES ('%1', '%1', "
               "'2024-03-05', 'SP000009', 60, '%1');"
               "INSERT INTO tab_complemento_ajuste_icms (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fparticipante, cod_fproduto, cod_ftipo_ativ_item, cod_ajuste_icms, "
               "num_docto_fiscal, dta_ajuste, dta_docto_fiscal, cod_fmodelo, num_serie, "
               "vlr_ajuste, cnpj_licenca) SELECT '%1', '%1', '%2', 'P1', 0, 'SP000009', c.num, "
               "'2024-03-05', '2024-02-20', c.modelo, c.serie, 10, '%1' FROM (VALUES "
               "('000077', '55', '001'), ('78', '65', '1'), ('79', '57', '1'), ('80', '59', "
               "null), ('81', '01', '1'), ('82', '55', '1')) c (num, modelo, serie);"
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_serie, "
               "num_docto_fiscal, chv_nfe, dta_docto_fiscal, dta_ent_sai_exec_serv, "
               "flg_docto_extemporaneo, cnpj_licenca) SELECT '%1', '%1', d.num, '3', d.part, "
               "'LEDRAVON01', 202402, '0', d.modelo, '00', '1', d.num, d.chave, '2024-02-20', "
               "'2024-02-20', 'N', '%1' FROM (VALUES (77, '%2', '55', repeat('55', 22)), (78, "
               "'%2', '65', repeat('65', 22)), (81, '%2', '01', repeat('01', 22)), (82, '%3', "
               "'55', repeat('82', 22))) d (num, part, modelo, chave);"
               "INSERT INTO tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
               "flg_ind_oper, flg_emitente, cod_fmodelo, cod_fsituacao, num_serie, num_docto_ex, "
               "chv_nfe, dta_docto_ex, dta_ent_sai_aquis_serv, cnpj_licenca) VALUES ('%1', '%1', "
               "79, '6', '%2', 'LEDRAVON01', 202402, '1', '0', '57', '00', '1', 79, "
               "repeat('57', 22), '2024-02-20', '2024-02-20', '%1');"
               "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_movto_ecf, num_fmovto_ecf, cod_fmodelo, num_cupom, chv_cfe, cnpj_licenca) "
               "VALUES ('%1', '%1', 1, '2024-02-20', 1, '59', '000080', repeat('59', 22), "
               "'%1');")
        .arg(kChContrib, kChPart, kChOutro);
}

class EfdBlocoEChaveDocumento : public TesteBlocoEfd {
  protected:
    static void SetUpTestSuite() { Preparar(EChaveFixture()); }

    void SetUp() override { Entrar(kChContrib, kChContrib); }
};

}  // namespace

TEST_F(EfdBlocoEChaveDocumento, ChaveDoDocumentoEletronicoArmazenado) {
    const QStringList linhas = LinhasDaConsulta(
        TBlocoSPED::SQLRegistroE113(kChContrib, kChContrib, QStringLiteral("SP000009"), kEIni,
                                    kEFim, kEV, bdPostgreSQL),
        {QStringLiteral("num_doc"), QStringLiteral("cod_mod"), QStringLiteral("chv_doce")});
    const QStringList esperadas = {
        // The NF-e and NFC-e found whatever the leading zeros of number and series.
        QStringLiteral("000077|55|") + QStringLiteral("55").repeated(22),
        QStringLiteral("78|65|") + QStringLiteral("65").repeated(22),
        // The CT-e among the other documents, the CF-e among the coupons.
        QStringLiteral("79|57|") + QStringLiteral("57").repeated(22),
        QStringLiteral("80|59|") + QStringLiteral("59").repeated(22),
        // A model without a key has none, whatever its row holds.
        QStringLiteral("81|01|"),
        // The same number from another participant is another document.
        QStringLiteral("82|55|"),
    };
    EXPECT_EQ(Texto(linhas), Texto(esperadas));
}
