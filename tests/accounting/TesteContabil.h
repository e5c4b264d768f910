#pragma once

// What the accounting tests share: the logged taxpayer's accounting years, written straight to
// the database, and the cleaning of every accounting table they touch.

#include <QString>

#include "TesteRegistros.h"

namespace TesteContabil {

// A year of the registers' first taxpayer and tenant with the three masks given.
inline QString SQLExercicio(int Ano, const QString& Vigencia, const QString& MascaraConta,
                            const QString& MascaraCentro = QStringLiteral("9.99"),
                            const QString& MascaraGrupo = QStringLiteral("9.9")) {
    return QStringLiteral(
               "INSERT INTO tab_exercicio_contabil (cod_fcontribuinte, cod_exercicio_contabil, "
               "des_exercicio_contabil, dta_vigencia, msk_conta_contabil, msk_centro_custo, "
               "msk_grupo_ativo, flg_tipo_cad_plano, flg_tamanho_numero_reduzido, cnpj_licenca) "
               "VALUES ('%1', %2, 'Exercício %2', DATE '%3', '%4', '%5', '%6', '01', 7, '%7')")
        .arg(TesteRegistros::kContribuinte, QString::number(Ano), Vigencia, MascaraConta,
             MascaraCentro, MascaraGrupo, TesteRegistros::kLicenca);
}

// An account of the first taxpayer's year.
inline QString SQLConta(int Codigo, int Ano, const QString& Numero, const QString& Reduzido) {
    return QStringLiteral(
               "INSERT INTO tab_conta_contabil (cod_fcontribuinte, cod_conta_contabil, "
               "cod_exercicio_contabil, des_num_conta_contabil, des_num_reduzido, cnpj_licenca) "
               "VALUES ('%1', %2, %3, '%4', '%5', '%6')")
        .arg(TesteRegistros::kContribuinte, QString::number(Codigo), QString::number(Ano), Numero,
             Reduzido, TesteRegistros::kLicenca);
}

inline QString SQLLimparContabil() {
    return QStringLiteral(
        "DELETE FROM tab_parametro_cfop; DELETE FROM tab_parametro_contabil; "
        "DELETE FROM tab_historico_contabil; DELETE FROM tab_centro_custo; "
        "DELETE FROM tab_conta_contabil; DELETE FROM tab_exercicio_contabil");
}

}  // namespace TesteContabil
