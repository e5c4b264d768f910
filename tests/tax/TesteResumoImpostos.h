#pragma once

// The month the tax summaries and books are checked on: March 2024 of establishment
// 11222333000181 in São Paulo (a second establishment without movement), every document to or
// from one participant in Minas Gerais. The registers and movement tables are copies of the
// program's tables (same columns, no foreign keys) in a schema of the suite's own, ahead of
// the program's tables on the search path; states, CFOPs and taxpayers are the program's.
//
//   EN1 entry 2102 of 04/03 entered 05/03: 1,000.00, ICMS 500.00 x 12 % = 60.00, outros
//       200.00, exempt 300.00, IPI CST 49 on 1,000.00 = 50.00
//   EX1 exit 6102 of 10/03: two items of 100.00, ICMS 12.00 each, IPI CST 50 10.00 each,
//       PIS CST 01 1.65 % on 100.00
//   EX2 exit 5929 of 50.00; EX3 cancelled exit 5102 of 11/03, 1,000.00 x 18 %
//   EX4 exit of 12/03 without entry/exit date: three items 5102 of 0.30, PIS base 0.30
//   a coupon item of 10.00 on 15/03, CFOP 5405, ICMS CST 060, PIS CST 04 at 0 %, within a
//   Z reduction

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "TesteRegistros.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"

namespace TesteResumoImpostos {

inline const QString kContribuinteRes = TesteRegistros::kContribuinte;
inline const QString kEstabRes = QStringLiteral("11222333000181");
inline const QString kEstabResSemMovto = QStringLiteral("11222333000262");
inline const QDate kIniRes(2024, 3, 1);
inline const QDate kFimRes(2024, 3, 31);
inline const QDate kIniResVazio(2024, 5, 1);
inline const QDate kFimResVazio(2024, 5, 31);

inline const QStringList kTabelasRes = {QStringLiteral("tab_festabelecimento"),
                                        QStringLiteral("tab_fparticipante"),
                                        QStringLiteral("tab_fproduto"),
                                        QStringLiteral("tab_fdocto_fiscal"),
                                        QStringLiteral("tab_fdocto_fiscal_item"),
                                        QStringLiteral("tab_fdocto_ex"),
                                        QStringLiteral("tab_fdocto_ex_item"),
                                        QStringLiteral("tab_fmovto_ecf"),
                                        QStringLiteral("tab_fecf"),
                                        QStringLiteral("tab_parametro_cfop")};

inline QString SQLTabelasRes(const QString& Esquema) {
    QString s = QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1;").arg(Esquema);
    // With the program's defaults: a row stored without a column gets what the table gives.
    for (const QString& t : kTabelasRes)
        s += QStringLiteral("CREATE TABLE IF NOT EXISTS %1.%2 (LIKE public.%2 INCLUDING DEFAULTS);")
                 .arg(Esquema, t);
    // The reductions are read through a view of the program's table.
    s += QStringLiteral(
             "CREATE TABLE IF NOT EXISTS %1.tab_freducaoz (LIKE public.tab_freducaoz_old)")
             .arg(Esquema);
    return s;
}

inline QString SQLLimparRes() {
    QString s;
    for (const QString& t : kTabelasRes)
        s += QStringLiteral("DELETE FROM ") + t + QLatin1Char(';');
    return s + QStringLiteral("DELETE FROM tab_freducaoz");
}

// A document's key columns and the item's: number `Doc`, kind `Tipo`. EN1 is booked under
// February's bookkeeping key and EX1 under April's: a month's documents count whatever key
// they were booked under.
inline QString ChaveRes(int Doc, const QString& Tipo) {
    const int escrita = Doc == 1 ? 202402 : Doc == 2 ? 202404 : 202403;
    return QStringLiteral("'%1', '%2', %3, '%4', 'MG1', 'LEDRAVON', %5")
        .arg(kContribuinteRes, kEstabRes)
        .arg(Doc)
        .arg(Tipo)
        .arg(escrita);
}

inline QString DocumentoRes(int Doc, const QString& Tipo, const QString& Situacao, int Numero,
                            const QString& Emissao, const QString& EntSai, double Total) {
    return QStringLiteral(
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fmodelo, cod_fsituacao, num_serie, num_docto_fiscal, "
               "dta_docto_fiscal, dta_ent_sai_exec_serv, vlr_docto_fiscal, "
               "flg_docto_extemporaneo, cod_fmunicipio_part) VALUES (%1, '55', '%2', '1', %3, "
               "date '%4', %5, %6, 'N', 3106200);")
        .arg(ChaveRes(Doc, Tipo), Situacao, QString::number(Numero), Emissao,
             EntSai.isEmpty() ? QStringLiteral("null")
                              : QStringLiteral("date '") + EntSai + QLatin1Char('\''),
             QString::number(Total, 'f', 2));
}

// Item `Item` of document `Doc`: the columns given, the product P1 always.
inline QString ItemRes(int Doc, const QString& Tipo, int Item, const QString& Colunas,
                       const QString& Valores) {
    return QStringLiteral(
               "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, %1) "
               "VALUES (%2, %3, 'P1', 0, %4);")
        .arg(Colunas, ChaveRes(Doc, Tipo), QString::number(Item), Valores);
}

inline QString SQLFixtureRes() {
    const QString c = kContribuinteRes;
    QString s = TesteRegistros::SQLContribuintes() + QLatin1Char(';');
    s += QStringLiteral(
             "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
             "nom_estabelecimento, num_ie_estabelecimento, cod_fmunicipio) VALUES ('%1', '%2', "
             "'Matriz', '111111111111', 3550308), ('%1', '%3', 'Filial', '222222222222', "
             "3550308);"
             "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
             "nom_participante, num_ie_participante, cod_fmunicipio) VALUES ('%1', 'MG1', "
             "'Fornecedor Mineiro', '0012345', 3106200);"
             "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
             "cod_ftipo_ativ_item, cod_fncm) VALUES ('%1', 'P1', 'Refrigerante', 0, "
             "'22021000');")
             .arg(c, kEstabRes, kEstabResSemMovto);
    const QString icms = QStringLiteral(
        "vlr_item, cod_fcfop, cod_fcst_icms, vlr_base_calc_icms, alq_icms, vlr_icms, "
        "vlr_icms_outros, vlr_icms_isentos, cod_fcst_ipi, vlr_base_calc_ipi, alq_ipi, vlr_ipi, "
        "cod_fcst_pis, vlr_base_calc_pis, alq_pis, vlr_pis");
    s += DocumentoRes(1, QStringLiteral("2"), QStringLiteral("00"), 101,
                      QStringLiteral("2024-03-04"), QStringLiteral("2024-03-05"), 1050);
    s += ItemRes(1, QStringLiteral("2"), 1, icms,
                 QStringLiteral("1000, 2102, '090', 500, 12, 60, 200, 300, '49', 1000, 5, 50, "
                                "null, null, null, null"));
    s += DocumentoRes(2, QStringLiteral("3"), QStringLiteral("00"), 201,
                      QStringLiteral("2024-03-10"), QStringLiteral("2024-03-10"), 220);
    for (int item = 1; item <= 2; ++item)
        s += ItemRes(2, QStringLiteral("3"), item, icms,
                     QStringLiteral("100, 6102, '000', 100, 12, 12, 0, 0, '50', 100, 10, 10, 1, "
                                    "100, 1.65, 1.65"));
    s += DocumentoRes(3, QStringLiteral("3"), QStringLiteral("00"), 202,
                      QStringLiteral("2024-03-10"), QStringLiteral("2024-03-10"), 50);
    s += ItemRes(3, QStringLiteral("3"), 1, QStringLiteral("vlr_item, cod_fcfop"),
                 QStringLiteral("50, 5929"));
    s += DocumentoRes(4, QStringLiteral("3"), QStringLiteral("02"), 203,
                      QStringLiteral("2024-03-11"), QStringLiteral("2024-03-11"), 1000);
    s += ItemRes(4, QStringLiteral("3"), 1, icms,
                 QStringLiteral("1000, 5102, '000', 1000, 18, 180, 0, 0, null, null, null, null, "
                                "1, 1000, 1.65, 16.50"));
    s += DocumentoRes(5, QStringLiteral("3"), QStringLiteral("00"), 204,
                      QStringLiteral("2024-03-12"), QString(), 0.90);
    for (int item = 1; item <= 3; ++item)
        s += ItemRes(5, QStringLiteral("3"), item,
                     QStringLiteral("vlr_item, cod_fcfop, cod_fcst_pis, vlr_base_calc_pis, "
                                    "alq_pis, vlr_pis"),
                     QStringLiteral("0.30, 5102, 1, 0.30, 1.65, 0.00"));
    s += QStringLiteral(
             "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
             "dta_movto_ecf, nr_seq_oper, num_fmovto_ecf, cod_fproduto, cod_ftipo_ativ_item, "
             "qtd_item, vlr_item, qtd_cancelado, cod_fcst_pis, alq_pis, vlr_pis, "
             "cod_fcst_cofins, alq_cofins, vlr_cofins, cod_fcst_icms, alq_icms, vlr_icms, "
             "cod_fcfop, flg_cupom_cancelado) VALUES ('%1', '%2', 1, date '2024-03-15', '5', 1, "
             "'P1', 0, 1, 10, 0, 4, 0, 0, 4, 0, 0, '060', 0, 0, 5405, 'N');"
             "INSERT INTO tab_freducaoz (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
             "dta_reducaoz, num_coo_ini, num_coo_fin, mapa_id, num_cro) VALUES ('%1', '%2', 1, "
             "date '2024-03-15', 1, 10, 7, 1);"
             "INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, "
             "dta_registro, cod_fmodelo, num_fab_ecf) VALUES ('%1', '%2', 1, date '2024-01-01', "
             "'2D', 'BE0101')")
             .arg(c, kEstabRes);
    return s;
}

// Documents that share the month's bookkeeping key 202403 with EX4 without being the
// establishment's March documents: one under EX4's own number in the establishment without
// movement on 10/03, one of the establishment with movement dated in April. Each has one exit
// item, CFOP 6102, 100.00 at 12 %.
inline QString SQLVizinhosDaChaveRes() {
    QString s;
    const auto documento = [&s](const QString& Estab, int Doc, const QString& Data) {
        const QString chave = QStringLiteral("'%1', '%2', %3, '3', 'MG1', 'LEDRAVON', 202403")
                                  .arg(kContribuinteRes, Estab)
                                  .arg(Doc);
        s += QStringLiteral(
                 "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
                 "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                 "chv_escrita, cod_fmodelo, cod_fsituacao, num_serie, num_docto_fiscal, "
                 "dta_docto_fiscal, dta_ent_sai_exec_serv, vlr_docto_fiscal, "
                 "flg_docto_extemporaneo, cod_fmunicipio_part) VALUES (%1, '55', '00', '1', "
                 "%2, date '%3', date '%3', 100, 'N', 3106200);"
                 "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
                 "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                 "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
                 "vlr_item, cod_fcfop, cod_fcst_icms, vlr_base_calc_icms, alq_icms, vlr_icms) "
                 "VALUES (%1, 1, 'P1', 0, 100, 6102, '000', 100, 12, 12);")
                 .arg(chave)
                 .arg(900 + Doc)
                 .arg(Data);
    };
    documento(kEstabResSemMovto, 5, QStringLiteral("2024-03-10"));
    documento(kEstabRes, 6, QStringLiteral("2024-04-02"));
    return s;
}

// The suite's connection, with the month loaded afresh.
inline std::unique_ptr<TConexaoServidor> ConexaoRes(const QString& Esquema) {
    auto admin = BancoEsquemaTeste::NovaConexao();
    BancoEsquemaTeste::Executar(*admin, SQLTabelasRes(Esquema));
    auto c = BancoEsquemaTeste::NovaConexao(Esquema);
    BancoEsquemaTeste::Executar(*c, SQLLimparRes() + QLatin1Char(';') + SQLFixtureRes());
    return c;
}

// The rows of a dataset as "a|b|c": the named columns, numbers with two decimals ("-" for a
// null); a name ending in '$' is read as text.
inline QStringList LinhasRes(TClientDataSet& ds, const QStringList& Colunas) {
    QStringList linhas;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList v;
        for (QString nome : Colunas) {
            const bool texto = nome.endsWith(QLatin1Char('$'));
            if (texto)
                nome.chop(1);
            TField* f = ds.FieldByName(nome);
            if (f->IsNull())
                v << QStringLiteral("-");
            else
                v << (texto ? f->AsString() : QString::number(f->AsFloat(), 'f', 2));
        }
        linhas << v.join(QLatin1Char('|'));
    }
    return linhas;
}

}  // namespace TesteResumoImpostos
