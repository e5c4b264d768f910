#pragma once

// Rows of the bookkeeping-period table for the tests of the period guard and of the
// period-bound business classes.

#include <QDate>
#include <QString>

#include "BancoEsquemaTeste.h"

namespace PeriodoEscritaTeste {

inline QString Licenca() {
    return QStringLiteral("11111111000111");
}
inline QString OutraLicenca() {
    return QStringLiteral("22222222000122");
}

// Inserts and commits one row of the month starting at `inicio`, numbered by the sequence.
inline void InserirLinha(TConexaoServidor& c, const QString& licenca, const QString& contribuinte,
                         const QString& estabelecimento, const QString& livro, const QDate& inicio,
                         const QString& status, const QString& ocorrencia = QStringLiteral("V")) {
    const QDate fim = inicio.addMonths(1).addDays(-1);
    BancoEsquemaTeste::Executar(
        c, QStringLiteral("insert into tab_fescrita_fiscal (cnpj_licenca, cod_fcontribuinte, "
                          "cod_festabelecimento, num_fescrita_fiscal, flg_livro_fiscal, "
                          "dta_ini_escrita, dta_fim_escrita, flg_status_escrita, "
                          "dta_status_escrita, cod_usuario, flg_ocorrencia_escrita) values (") +
               TConexaoServidor::Texto(licenca) + QStringLiteral(", ") +
               TConexaoServidor::Texto(contribuinte) + QStringLiteral(", ") +
               TConexaoServidor::Texto(estabelecimento) +
               QStringLiteral(", nextval('seq_fescrita_fiscal'), ") +
               TConexaoServidor::Texto(livro) + QStringLiteral(", date '") +
               inicio.toString(Qt::ISODate) + QStringLiteral("', date '") +
               fim.toString(Qt::ISODate) + QStringLiteral("', ") + TConexaoServidor::Texto(status) +
               QStringLiteral(", clock_timestamp(), 1, ") + TConexaoServidor::Texto(ocorrencia) +
               QStringLiteral(")"));
}

}  // namespace PeriodoEscritaTeste
