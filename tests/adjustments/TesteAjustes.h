#pragma once

// What the adjustment suites share: the logged taxpayer's establishments, participant and
// products, its ICMS and IPI codes (one code of each kept with two validities), two processes,
// reading one value from the database and cleaning the adjustment tables.

#include <QString>

#include "BancoEsquemaTeste.h"
#include "TesteRegistros.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"

namespace TesteAjustes {

using TesteRegistros::kContribuinte;
using TesteRegistros::kLicenca;

inline const QString kFilial = QStringLiteral("11222333000262");

inline QString SQLCadastros() {
    return TesteRegistros::SQLContribuintes() +
           QStringLiteral(
               ";INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "nom_estabelecimento, flg_perfil, cod_fmunicipio, flg_ind_atividade, cnpj_licenca) "
               "VALUES ('%1', "
               "'%1', 'Matriz', 'A', 3550308, '0', '%2'), ('%1', '%3', 'Filial', 'A', 3550308, "
               "'0', '%2') ON CONFLICT DO NOTHING;"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%2') ON CONFLICT DO NOTHING;"
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cnpj_licenca) VALUES ('%1', 'CLI1', 'Cliente', '%2') ON "
               "CONFLICT DO NOTHING;"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item, "
               "des_produto, und_produto, cod_fsistema, cnpj_licenca) VALUES ('%1', 'P1', 0, "
               "'Parafuso', 'UN', 'LEDRAVON01', '%2') ON CONFLICT DO NOTHING;"
               // SP000001 with two validities (the later one requires documents), an ST code,
               // a code not for separate entries, a code of another taxpayer.
               "INSERT INTO tab_ajuste_icms (cod_fcontribuinte, cod_ajuste_icms, dta_vigencia, "
               "des_ajuste_icms, flg_tipo_ajuste, flg_ativo, flg_requer_complemento, "
               "flg_lancamento_avulso, flg_icms_st, flg_uf, flg_apuracao, flg_utilizacao, "
               "flg_sequencial, cnpj_licenca) VALUES "
               "('%1', 'SP000001', '2020-01-01', 'Outros debitos antigo', 'D', 'S', 'N', 'S', "
               "'N', 'SP', '0', '0', '0001', '%2'),"
               "('%1', 'SP000001', '2024-01-01', 'Outros debitos', 'D', 'S', 'S', 'S', 'N', "
               "'SP', '0', '0', '0001', '%2'),"
               "('%1', 'SP120001', '2020-01-01', 'Outros creditos ST', 'C', 'S', 'N', 'S', 'S', "
               "'SP', '1', '2', '0001', '%2'),"
               "('%1', 'SP020009', '2020-01-01', 'Nao avulso', 'C', 'S', 'N', 'N', 'N', 'SP', "
               "'0', '2', '0009', '%2'),"
               "('%4', 'SP020001', '2020-01-01', 'Outro contribuinte', 'C', 'S', 'N', 'S', 'N', "
               "'SP', '0', '2', '0001', '%2') ON CONFLICT DO NOTHING;"
               // IPI code 001 with two validities (debit, then credit) and an inactive 002.
               "INSERT INTO tab_ajuste_ipi (cod_fcontribuinte, cod_ajuste_ipi, dta_vigencia, "
               "des_ajuste_ipi, flg_tipo_ajuste, flg_ativo, cnpj_licenca) VALUES "
               "('%1', '001', '2020-01-01', 'Estorno antigo', 'D', 'S', '%2'),"
               "('%1', '001', '2024-03-15', 'Estorno', 'C', 'S', '%2'),"
               "('%1', '002', '2020-01-01', 'Inativo', 'D', 'N', '%2') ON CONFLICT DO NOTHING;"
               // An administrative process from SEFAZ and a judicial one from a federal court.
               "INSERT INTO tab_fprocesso_ref (idt_processo_ref, cod_fcontribuinte, "
               "flg_tipo_processo_ref, num_processo_ref, des_processo_ref, num_ident_sec_jud, "
               "num_ident_vara, flg_ind_nat_acao, flg_ativo, flg_ind_orig_proc, "
               "flg_ind_aplic_efd, cnpj_licenca) VALUES "
               "(9001, '%1', '2', 'ADM-1', 'Regime especial', 'S1', 'V1', '01', 'S', '0', '2', "
               "'%2'), (9002, '%1', '1', 'JUD-2', 'Liminar', 'S2', 'V2', '03', 'N', '1', '2', "
               "'%2') ON CONFLICT DO NOTHING")
               .arg(kContribuinte, kLicenca, kFilial, TesteRegistros::kContribuinte2);
}

inline QString SQLLimpar() {
    return QStringLiteral(
        "DELETE FROM tab_complemento_ajuste_icms; DELETE FROM tab_mov_ajuste_icms; "
        "DELETE FROM tab_mov_ajuste_ipi");
}

inline QString SQLLimparRecolhimentos() {
    return QStringLiteral("DELETE FROM tab_notas_recolhimento; DELETE FROM tab_ficms_recolhimento");
}

// The first column of the first row, as text (empty without rows).
inline QString Valor(TConexaoServidor& c, const QString& sql) {
    return BancoEsquemaTeste::Valor(c, sql);
}

}  // namespace TesteAjustes
