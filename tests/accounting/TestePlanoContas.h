#pragma once

// The chart the chart-of-accounts tests share: a 2024 year of the registers' first taxpayer
// with mask 9.9.99.999, the complete-chart criterion and reduced numbers of 5 digits, and the
// accounts 1.0.00.000 to 1.1.02.005 (codes 1 to 6, reduced numbers 00001 to 00006).

#include <QString>

#include "TesteContabil.h"

namespace TestePlanoContas {

inline const QString kMascara = QStringLiteral("9.9.99.999");

// An account of the taxpayer's year, with its parent code and nature.
inline QString SQLConta(int Codigo, int Ano, const QString& Numero, const QString& Reduzido,
                        int Pai, const QString& Natureza,
                        const QString& Descricao = QStringLiteral("Conta")) {
    return QStringLiteral(
               "INSERT INTO tab_conta_contabil (cod_fcontribuinte, cod_conta_contabil, "
               "cod_exercicio_contabil, des_conta_contabil, des_num_conta_contabil, "
               "des_num_reduzido, cod_conta_contabil_pai, cod_nat_cc, cnpj_licenca) VALUES "
               "('%1', %2, %3, '%4', '%5', %6, %7, '%8', '%9')")
        .arg(TesteRegistros::kContribuinte, QString::number(Codigo), QString::number(Ano),
             Descricao, Numero,
             Reduzido.isNull() ? QStringLiteral("null")
                               : QLatin1Char('\'') + Reduzido + QLatin1Char('\''),
             QString::number(Pai), Natureza, TesteRegistros::kLicenca);
}

inline QString SQLPlano() {
    return TesteContabil::SQLExercicio(2024, QStringLiteral("2024-01-01"), kMascara) +
           QStringLiteral(";UPDATE tab_exercicio_contabil SET flg_tamanho_numero_reduzido = 5;") +
           SQLConta(1, 2024, QStringLiteral("1000000"), QStringLiteral("00001"), 0,
                    QStringLiteral("01"), QStringLiteral("Ativo")) +
           QLatin1Char(';') +
           SQLConta(2, 2024, QStringLiteral("1100000"), QStringLiteral("00002"), 1,
                    QStringLiteral("01"), QStringLiteral("Ativo Circulante")) +
           QLatin1Char(';') +
           SQLConta(3, 2024, QStringLiteral("1101000"), QStringLiteral("00003"), 2,
                    QStringLiteral("01"), QStringLiteral("Caixa")) +
           QLatin1Char(';') +
           SQLConta(4, 2024, QStringLiteral("1102000"), QStringLiteral("00004"), 2,
                    QStringLiteral("03"), QStringLiteral("Bancos")) +
           QLatin1Char(';') +
           SQLConta(5, 2024, QStringLiteral("1102001"), QStringLiteral("00005"), 4,
                    QStringLiteral("03"), QStringLiteral("Banco Um")) +
           QLatin1Char(';') +
           SQLConta(6, 2024, QStringLiteral("1102005"), QStringLiteral("00006"), 4,
                    QStringLiteral("03"), QStringLiteral("Banco Cinco")) +
           QStringLiteral(";SELECT setval('seq_conta_contabil', 100)");
}

}  // namespace TestePlanoContas
