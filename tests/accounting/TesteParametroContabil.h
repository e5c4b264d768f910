/*
 * Builds the SQL text that clears and loads a small set of accounting parameters; nothing is run
 * here, the caller executes the returned string. SQLCarregar already contains SQLLimpar, so
 * loading twice starts from the same state, and SQLLimpar alone serves to clean up afterwards. The
 * rows refer to each other by fixed codes, so changing an account or entry text code means
 * changing the parameter rows that use it.
 */
#pragma once

// The accounting-parameter tests' fixture: the registers' first taxpayer with its own-code
// establishment and participant PART1 (São Paulo), the years 2022 and 2024 (mask 9.9.99.999)
// with a few accounts and entry texts each, and the parameter header of 2024 with rows for CFOP
// 5102, service 1401, the fiscal result and PART1.
//
// Entry texts of 2024: 2 "A01" (debit account 1, no credit account), 3 "B02" (accounts 2 and 3,
// "01" in its description), 101 "C03" (accounts 1 and 2), 4 "D04"; of 2022: 1 "H01".

#include <QString>

#include "TesteContabil.h"
#include "TesteRegistros.h"

namespace TesteParametroContabil {

// The same code is written out as 'PART1' in the participant and parameter rows of SQLCarregar, so
// the two must change together.
inline const QString kParticipante = QStringLiteral("PART1");

// Deletes from the dependent tables towards the ones they refer to: parameter rows, their header,
// entry texts, cost centres, accounts and then years. The accounting tables are emptied for every
// taxpayer, while participants and establishments go only for the first taxpayer and the reference
// accounts only for code 900. The text ends without a semicolon, so whoever appends a statement
// must add one.
inline QString SQLLimpar() {
    return QStringLiteral(
               "DELETE FROM tab_parametro_participante; DELETE FROM tab_parametro_servico; "
               "DELETE FROM tab_parametro_resultadofiscal; DELETE FROM tab_parametro_cfop; "
               "DELETE FROM tab_parametro_contabil; DELETE FROM tab_historico_contabil; "
               "DELETE FROM tab_centro_custo; DELETE FROM tab_conta_contabil; "
               "DELETE FROM tab_exercicio_contabil; DELETE FROM tab_conta_ref WHERE "
               "cod_conta_ref = 900; DELETE FROM tab_fparticipante WHERE cod_fcontribuinte = "
               "'%1'; DELETE FROM tab_festabelecimento WHERE cod_fcontribuinte = '%1'")
        .arg(TesteRegistros::kContribuinte);
}

// Years come before accounts, accounts before entry texts, and both before the parameter rows that
// name them; keep that order when adding rows.
inline QString SQLCarregar() {
    // Numbers have seven digits to fit the mask's groups of 1, 1, 2 and 3: 1101001 reads
    // 1.1.01.001. Accounts 11 and 1 share that number and the reduced number 1 in 2022 and 2024,
    // so a lookup that ignores the year finds two. Only account 1 has a reference account. Setting
    // the sequence to 200 makes its next value 201, above the highest entry text code used here,
    // 101. Accounts 98 and 99 must stay out of the chart, because the PIS of CFOP 5102 stands for
    // missing accounts.
    const QString sql = QStringLiteral(
        "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
        "nom_estabelecimento, num_ie_estabelecimento, cod_fmunicipio, cnpj_licenca) VALUES "
        "('%1', '%1', 'Matriz A', '110042490114', 3550308, '%2');"
        "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, nom_participante, "
        "num_ie_participante, cod_fmunicipio, cnpj_licenca) VALUES ('%1', 'PART1', "
        "'Participante Um', '123456', 3550308, '%2');"
        "INSERT INTO tab_conta_ref (cod_conta_ref, des_num_conta_ref, des_descricao) VALUES "
        "(900, '1.01.01', 'Caixa referencial');"
        "INSERT INTO tab_conta_contabil (cod_fcontribuinte, cod_conta_contabil, "
        "cod_exercicio_contabil, des_conta_contabil, des_num_conta_contabil, des_num_reduzido, "
        "cod_conta_ref, cnpj_licenca) VALUES "
        "('%1', 11, 2022, 'Caixa 2022', '1101001', '1', NULL, '%2'),"
        "('%1', 1, 2024, 'Caixa', '1101001', '1', 900, '%2'),"
        "('%1', 2, 2024, 'Fornecedores', '2101001', '2', NULL, '%2'),"
        "('%1', 3, 2024, 'Receita', '3101001', '3', NULL, '%2');"
        "INSERT INTO tab_historico_contabil (cod_fcontribuinte, cod_exercicio, "
        "cod_historico_contabil, cod_historico, des_descricao_resumida, des_descricao_ana, "
        "des_descricao_sint, cod_cta_deb, cod_cta_cred, dta_vigencia, cnpj_licenca) VALUES "
        "('%1', 2022, 1, 'H01', 'Antigo', 'ANTIGO ANA', 'ANTIGO SINT', 11, 11, DATE "
        "'2022-01-01', '%2'),"
        "('%1', 2024, 2, 'A01', 'Venda', 'VENDA ANALITICA', 'VENDA SINTETICA', 1, NULL, DATE "
        "'2024-01-01', '%2'),"
        "('%1', 2024, 3, 'B02', 'Compra 01', 'COMPRA ANA', 'COMPRA SINT', 2, 3, DATE "
        "'2024-01-01', '%2'),"
        "('%1', 2024, 101, 'C03', 'Frete', 'FRETE ANA', 'FRETE SINT', 1, 2, DATE '2024-01-01', "
        "'%2'),"
        "('%1', 2024, 4, 'D04', 'Outros', 'OUTROS ANA', 'OUTROS SINT', 3, 3, DATE '2024-01-01', "
        "'%2');"
        "SELECT setval('seq_historico_contabil', 200);"
        "INSERT INTO tab_parametro_contabil (cod_fcontribuinte, cod_exercicio, dta_vigencia, "
        "des_descricao, dta_cadastro, cnpj_licenca) VALUES ('%1', 2024, DATE '2024-01-01', "
        "'Parâmetros 2024', DATE '2024-01-02', '%2');"
        // 5102: the operation by entry text 2 (synthetic), the ICMS by a free text, the IPI by
        // entry text 3 (analytic) and the PIS with accounts missing from the chart.
        "INSERT INTO tab_parametro_cfop (cod_fcontribuinte, cod_fcfop, cod_exercicio, "
        "cod_hist_contab_oper_merc, cod_cta_deb_oper_merc, cod_cta_cred_oper_merc, "
        "flg_ana_sint_oper_merc, cod_hist_contab_icms, des_hist_icms, cod_cta_deb_icms, "
        "cod_cta_cred_icms, flg_ana_sint_icms, cod_hist_contab_ipi, flg_ana_sint_ipi, "
        "cod_cta_deb_pis, cod_cta_cred_pis, flg_ana_sint_pis, cnpj_licenca) VALUES ('%1', 5102, "
        "2024, 2, 1, 3, '1', 0, 'ICMS LIVRE', 1, 2, '0', 3, '0', 98, 99, '1', '%2');"
        "INSERT INTO tab_parametro_servico (cod_fcontribuinte, cod_ftp_servico, cod_exercicio, "
        "cod_hist_contab_iss_ret, flg_ana_sint_iss_ret, cod_cta_deb_iss, cod_cta_cred_iss, "
        "flg_ana_sint_iss, cnpj_licenca) VALUES ('%1', 1401, 2024, 3, '1', 1, 2, '0', '%2');"
        "INSERT INTO tab_parametro_resultadofiscal (cod_fcontribuinte, cod_exercicio, "
        "cod_hist_contab_irpj, des_hist_pis, cod_cta_deb_pis, cod_cta_cred_pis, cnpj_licenca) "
        "VALUES ('%1', 2024, 2, 'PIS LIVRE', 2, 3, '%2');"
        "INSERT INTO tab_parametro_participante (cod_fcontribuinte, cod_fparticipante, "
        "cod_exercicio, cod_cta_deb, cod_cta_cred, cnpj_licenca) VALUES ('%1', 'PART1', 2024, 1, "
        "2, '%2')");
    // The cleaning runs before the years are inserted, so rows of an earlier load cannot collide
    // with them. The placeholders in sql are filled only here: %1 becomes the taxpayer and %2 the
    // tenant, wherever they occur. The other pieces arrive already filled in, and the separators
    // between them are added by hand.
    return TesteRegistros::SQLContribuintes() + QLatin1Char(';') + SQLLimpar() + QLatin1Char(';') +
           TesteContabil::SQLExercicio(2022, QStringLiteral("2022-01-01"),
                                       QStringLiteral("9.9.99.999")) +
           QLatin1Char(';') +
           TesteContabil::SQLExercicio(2024, QStringLiteral("2024-01-01"),
                                       QStringLiteral("9.9.99.999")) +
           QLatin1Char(';') + sql.arg(TesteRegistros::kContribuinte, TesteRegistros::kLicenca);
}

}  // namespace TesteParametroContabil
