// Block E over stored ledgers and the manual entries behind them: the whole tree of an
// industrial establishment, the zero ledgers of a period without apuration, the IPI ledger by
// activity, and a state without ICMS-ST to collect.

#include <gtest/gtest.h>

#include "TesteBanco.h"
#include "TesteEscritaEfd.h"
#include "U_BlocoSPEDE000.h"

namespace {

const QString kEContribW = QStringLiteral("78888888000191");
const QString kEComercio = QStringLiteral("78888888000272");  // activity 1, nothing stored
const QString kESemST = QStringLiteral("78888888000353");     // activity 1, RJ with nothing due
const QString kESemAtiv = QStringLiteral("78888888000434");   // no activity indicator
const QString kEPartW = QStringLiteral("61300000000161");

QString FixtureE() {
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
               "VALUES ('%1', 'Industria E', '%1');"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "flg_ind_atividade, cnpj_licenca) VALUES ('%1', '%1', '0', '%1'), ('%1', '%3', "
               "'1', '%1'), ('%1', '%4', '1', '%1'), ('%1', '%5', '', '%1');"
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cnpj_licenca) VALUES ('%1', '%2', 'Cliente', '%1');"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%1');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', 'P1', 'Produto', "
               "'UN', 0, '%1');"
               "INSERT INTO tab_ficms_apur (cod_fcontribuinte, cod_festabelecimento, "
               "dta_ini_escrita, dta_fim_escrita, vlr_tot_debitos, vlr_icms_recolher, "
               "cnpj_licenca) VALUES ('%1', '%1', '2024-03-01', '2024-03-31', 100, 40, '%1');"
               "INSERT INTO tab_ficms_st_apur (cod_fcontribuinte, cod_festabelecimento, "
               "dta_ini_escrita, dta_fim_escrita, cod_fuf, flg_ind_mov_st, vlr_retencao_st, "
               "vlr_deducoes_st, vlr_icms_recol_st, cnpj_licenca) VALUES ('%1', '%1', "
               "'2024-03-01', '2024-03-31', 'SP', '1', 7.5, 3.25, 0.01, '%1'), ('%1', '%4', "
               "'2024-03-01', '2024-03-31', 'RJ', '1', 0, 0, 0, '%1');"
               "INSERT INTO tab_fipi_apur (cod_fcontribuinte, cod_festabelecimento, flg_ind_apur, "
               "dta_ini_escrita, dta_fim_escrita, vlr_deb_ipi, vlr_sd_ipi, cnpj_licenca) VALUES "
               "('%1', '%1', '0', '2024-03-01', '2024-03-31', 12, 12, '%1');"
               // An administrative process from SEFAZ (origin 0).
               "INSERT INTO tab_fprocesso_ref (idt_processo_ref, cod_fcontribuinte, "
               "flg_tipo_processo_ref, num_processo_ref, des_processo_ref, flg_ativo, "
               "flg_ind_orig_proc, cnpj_licenca) VALUES (6201, '%1', '2', 'ADM-1', 'Regime', "
               "'S', '0', '%1'), (6202, '%1', '1', 'JUD-3', 'Liminar', 'S', '3', '%1');"
               "INSERT INTO tab_ajuste_icms (cod_fcontribuinte, cod_ajuste_icms, dta_vigencia, "
               "des_ajuste_icms, flg_icms_st, cnpj_licenca) VALUES ('%1', 'SP000001', "
               "'2020-01-01', 'Estorno', 'N', '%1'), ('%1', 'SP000002', '2020-01-01', 'Credito', "
               "'N', '%1'), ('%1', 'SP010001', '2020-01-01', 'ST SP', 'S', '%1');"
               "INSERT INTO tab_mov_ajuste_icms (cod_fcontribuinte, cod_festabelecimento, "
               "dta_ajuste, cod_ajuste_icms, des_complemento, vlr_ajuste, idt_processo_ref, "
               "cnpj_licenca) VALUES ('%1', '%1', '2024-03-05', 'SP000001', null, 10, null, "
               "'%1'), ('%1', '%1', '2024-03-06', 'SP000002', 'Com processo', 15, 6201, '%1'), "
               "('%1', '%1', '2024-03-07', 'SP010001', null, 20, null, '%1');"
               "INSERT INTO tab_complemento_ajuste_icms (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fparticipante, cod_fproduto, cod_ftipo_ativ_item, cod_ajuste_icms, "
               "num_docto_fiscal, dta_ajuste, dta_docto_fiscal, cod_fmodelo, num_serie, "
               "vlr_ajuste, cnpj_licenca) VALUES ('%1', '%1', '%2', 'P1', 0, 'SP000001', '77', "
               "'2024-03-05', '2024-03-02', '55', '1', 4, '%1'), ('%1', '%1', '%2', 'P1', 0, "
               "'SP000001', '78', '2024-03-05', '2024-03-03', '55', '1', 6, '%1');"
               "INSERT INTO tab_ficms_obrig_rec (cod_ficms_obrig_rec, des_ficms_obrig_rec) VALUES "
               "('000', 'ICMS a recolher'), ('001', 'ICMS-ST') ON CONFLICT DO NOTHING;"
               "INSERT INTO tab_ficms_recolhimento (cod_fcontribuinte, cod_festabelecimento, "
               "num_icms_recolhimento, flg_ind_oper, cod_fuf, dta_competencia, "
               "cod_ficms_obrig_rec, vlr_icms_recolhimento, dta_vencto, cod_receita, "
               "idt_processo_ref, des_compl_rec, cnpj_licenca) VALUES "
               "('%1', '%1', 1, '0', 'SP', '2024-03-31', '000', 40, '2024-04-10', '046-2', 6202, "
               "null, '%1'), ('%1', '%1', 2, '1', 'SP', '2024-03-31', '001', 0.01, '2024-04-09', "
               "'063-2', null, null, '%1'), ('%1', '%4', 3, '1', 'RJ', '2024-03-31', '001', 9, "
               "'2024-04-09', '063-2', null, null, '%1');"
               "INSERT INTO tab_ajuste_ipi (cod_fcontribuinte, cod_ajuste_ipi, dta_vigencia, "
               "flg_tipo_ajuste, cnpj_licenca) VALUES ('%1', '001', '2020-01-01', '0', '%1');"
               "INSERT INTO tab_mov_ajuste_ipi (cod_fcontribuinte, cod_festabelecimento, "
               "dta_ajuste, cod_ajuste_ipi, des_complemento, vlr_ajuste, idt_processo_ref, "
               "cnpj_licenca) VALUES ('%1', '%1', '2024-03-10', '001', 'Ajuste IPI', 3, null, "
               "'%1');"
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, "
               "dta_docto_fiscal, dta_ent_sai_exec_serv, vlr_docto_fiscal, "
               "flg_docto_extemporaneo, cnpj_licenca) VALUES "
               "('%1', '%1', 1, '3', '%2', 'LEDRAVON01', 202403, '0', '55', '00', 1, "
               "'2024-03-10', '2024-03-10', 300, 'N', '%1'),"
               "('%1', '%1', 4, '2', '%2', 'LEDRAVON01', 202403, '1', '55', '00', 4, "
               "'2024-03-13', null, 80, 'N', '%1');"
               "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
               "cod_fcfop, vlr_item, cod_fcst_ipi, vlr_base_calc_ipi, vlr_ipi, cnpj_licenca) "
               "VALUES ('%1', '%1', 1, '3', '%2', 'LEDRAVON01', 202403, 1, 'P1', 0, 5102, 100, "
               "'50', 100, 10, '%1'), ('%1', '%1', 1, '3', '%2', 'LEDRAVON01', 202403, 2, 'P1', "
               "0, 5102, 200, null, 0, 0, '%1'), ('%1', '%1', 4, '2', '%2', 'LEDRAVON01', 202403, "
               "1, 'P1', 0, 1102, 80, '00', 80, 8, '%1');")
        .arg(kEContribW, kEPartW, kEComercio, kESemST, kESemAtiv);
}

class EscritaEfdBlocoE : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() { EscritaEfdTeste::Executar(FixtureE()); }

    void SetUp() override { Entrar(kEContribW); }

    QStringList Gerar(const QString& estab, const QDate& inicio) {
        saida_.Linhas.clear();
        lista9900_.clear();
        TBlocoSPEDE000 e(c_);
        e.TipoProcessamentoSPED = tpsIcmsIpi;
        e.CodContribuinte = kEContribW;
        e.CodEstabelecimento = estab;
        e.DataInicial = inicio;
        e.DataFinal = inicio.addMonths(1).addDays(-1);
        e.Versao = QStringLiteral("017");
        Executar(e);
        return saida_.Linhas;
    }

    static std::string Registros(const QStringList& linhas) {
        QStringList regs;
        for (const QString& l : linhas)
            regs << l.section(QLatin1Char('|'), 1, 1);
        return regs.join(QLatin1Char(' ')).toStdString();
    }
};

}  // namespace

TEST_F(EscritaEfdBlocoE, ArvoreCompleta) {
    EXPECT_EQ(
        Texto(Gerar(kEContribW, QDate(2024, 3, 1))),
        Texto({QStringLiteral("|E001|0|"), QStringLiteral("|E100|01032024|31032024|"),
               // Columns the apuration left null: "0" in E110, empty in E210 and E520.
               QStringLiteral("|E110|100,00|0|0|0|0|0|0|0|0|0|0|40,00|0|0|"),
               QStringLiteral("|E111|SP000001|Estorno|10,00|"),
               QStringLiteral("|E113|%1|55|1||77|02032024|00P1|4,00|").arg(kEPartW),
               QStringLiteral("|E113|%1|55|1||78|03032024|00P1|6,00|").arg(kEPartW),
               QStringLiteral("|E111|SP000002|Credito|15,00|"),
               // An administrative process of SEFAZ: origin 0, not the process kind.
               QStringLiteral("|E112||ADM-1|0|Regime|Com processo|"),
               // A process of origin 3 (SECEX/SRF) is "9" in this file.
               QStringLiteral("|E116|000|40,00|10042024|046-2|JUD-3|9|Liminar||032024|"),
               QStringLiteral("|E200|SP|01032024|31032024|"),
               QStringLiteral("|E210|1||||||7,50||||3,25|0,01|||"),
               QStringLiteral("|E220|SP010001|ST SP|20,00|"),
               QStringLiteral("|E250|001|0,01|09042024|063-2|||||032024|"),
               QStringLiteral("|E500|0|01032024|31032024|"),
               QStringLiteral("|E510|1102|00|80,00|80,00|8,00|"),
               QStringLiteral("|E510|5102|50|100,00|100,00|10,00|"),
               QStringLiteral("|E510|5102|99|200,00|0,00|0,00|"),
               QStringLiteral("|E520||12,00|||||12,00|"),
               QStringLiteral("|E530|0|3,00|001|||Ajuste IPI|"), QStringLiteral("|E990|20|")}));
    EXPECT_EQ(Texto(lista9900_),
              "|9900|E001|1|\n|9900|E100|1|\n|9900|E113|2|\n|9900|E112|1|\n|9900|E111|2|\n"
              "|9900|E116|1|\n|9900|E110|1|\n|9900|E220|1|\n|9900|E200|1|\n|9900|E210|1|\n"
              "|9900|E250|1|\n|9900|E500|1|\n|9900|E510|3|\n|9900|E530|1|\n|9900|E520|1|\n"
              "|9900|E990|1|");
}

TEST_F(EscritaEfdBlocoE, LivrosAusentesEAtividade) {
    const QString zeros110 = QStringLiteral(
        "|E110|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
        "0,00|0,00|0,00|0,00|0,00|");
    const struct {
        const char* nome;
        QString estab;
        QDate inicio;
        const char* registros;
        const char* contagens;
    } casos[] = {
        // Activity 1, nothing stored: the smallest block.
        {"comercio", kEComercio, QDate(2024, 3, 1), "E001 E100 E110 E990",
         "|9900|E001|1|\n|9900|E100|1|\n|9900|E110|1|\n|9900|E990|1|"},
        // Activity 0 without any ledger: the IPI ledger with zeros.
        {"industria sem livros", kEContribW, QDate(2024, 4, 1), "E001 E100 E110 E500 E520 E990",
         "|9900|E001|1|\n|9900|E100|1|\n|9900|E110|1|\n|9900|E500|1|\n|9900|E520|1|\n"
         "|9900|E990|1|"},
        // Nothing to collect in RJ: its obligation is not written, E250 counted 0.
        {"estado sem recolhimento", kESemST, QDate(2024, 3, 1), "E001 E100 E110 E200 E210 E990",
         "|9900|E001|1|\n|9900|E100|1|\n|9900|E110|1|\n|9900|E200|1|\n|9900|E210|1|\n"
         "|9900|E250|0|\n|9900|E990|1|"},
        // An empty activity indicator is not industrial.
        {"sem indicador", kESemAtiv, QDate(2024, 3, 1), "E001 E100 E110 E990",
         "|9900|E001|1|\n|9900|E100|1|\n|9900|E110|1|\n|9900|E990|1|"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QStringList linhas = Gerar(caso.estab, caso.inicio);
        EXPECT_EQ(Registros(linhas), caso.registros);
        EXPECT_EQ(Texto(lista9900_), caso.contagens);
        ASSERT_GE(linhas.size(), 4);
        EXPECT_EQ(linhas.at(2).toStdString(), zeros110.toStdString());
        EXPECT_EQ(linhas.last().toStdString(),
                  QStringLiteral("|E990|%1|").arg(linhas.size()).toStdString());
        if (linhas.contains(QStringLiteral("|E500|0|01042024|30042024|"))) {
            EXPECT_TRUE(
                linhas.contains(QStringLiteral("|E520|0,00|0,00|0,00|0,00|0,00|0,00|0,00|")));
        }
    }
}
