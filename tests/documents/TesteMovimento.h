#pragma once

// Rows of the three kinds of movement written straight into the tables, for the inconsistency
// search: invoices and their items, other documents and their items, and the ECF Z reductions
// with their coupon movements. The ECF tables belong to a later area: the tests create them, as
// that area defines them, in a schema of their own that comes first on the connection's path.

#include <QString>

#include "TesteDocumentos.h"

namespace TesteMovimento {

inline const QString kEsquemaECF = QStringLiteral("teste_ecf");

// The Z reductions and coupon movements (the columns the search and the windows read).
inline QString SQLTabelasECF() {
    return QStringLiteral(
        "CREATE SCHEMA IF NOT EXISTS teste_ecf;"
        "CREATE TABLE IF NOT EXISTS teste_ecf.tab_freducaoz_old (cod_fcontribuinte VARCHAR(14) "
        "NOT NULL, cod_festabelecimento VARCHAR(14) NOT NULL, num_ecf NUMERIC(10) NOT NULL, "
        "dta_reducaoz DATE NOT NULL, num_cro NUMERIC(10), num_crz NUMERIC(10), num_coo_ini "
        "NUMERIC(10), num_coo_fin NUMERIC(10), vlr_gt_ini NUMERIC(17,2), vlr_gt_fin "
        "NUMERIC(17,2), vlr_bruto NUMERIC(17,2), vlr_cancelado NUMERIC(17,2), vlr_contabil "
        "NUMERIC(17,2), vlr_imposto NUMERIC(17,2), mapa_id NUMERIC(10), cod_fsistema "
        "VARCHAR(10), flg_status_reg VARCHAR(1), cnpj_licenca VARCHAR(14), PRIMARY KEY "
        "(cod_fcontribuinte, cod_festabelecimento, num_ecf, dta_reducaoz));"
        "CREATE TABLE IF NOT EXISTS teste_ecf.tab_fmovto_ecf (cod_fcontribuinte VARCHAR(14) NOT "
        "NULL, cod_festabelecimento VARCHAR(14) NOT NULL, num_ecf NUMERIC(10) NOT NULL, "
        "dta_movto_ecf DATE NOT NULL, nr_seq_oper VARCHAR(20), num_fmovto_ecf NUMERIC(10) NOT "
        "NULL, cod_fproduto VARCHAR(60), cod_ftipo_ativ_item NUMERIC(2), qtd_item NUMERIC(17,5), "
        "vlr_item NUMERIC(17,2), vlr_desconto NUMERIC(17,2), qtd_cancelado NUMERIC(17,5), "
        "vlr_cancelado NUMERIC(17,2), cod_fcst_pis NUMERIC(2), alq_pis NUMERIC(9,4), vlr_pis "
        "NUMERIC(17,2), cod_fcst_cofins NUMERIC(2), alq_cofins NUMERIC(9,4), vlr_cofins "
        "NUMERIC(17,2), cod_fcst_icms VARCHAR(3), alq_icms NUMERIC(9,4), vlr_icms NUMERIC(17,2), "
        "vlr_icms_st NUMERIC(17,2), cod_fcfop NUMERIC(4), flg_ind_trib VARCHAR(1), cod_fcontabil "
        "VARCHAR(60), cod_fsistema VARCHAR(10), flg_status_reg VARCHAR(1), cnpj_licenca "
        "VARCHAR(14), PRIMARY KEY (num_fmovto_ecf));"
        "DELETE FROM teste_ecf.tab_fmovto_ecf; DELETE FROM teste_ecf.tab_freducaoz_old;"
        "DELETE FROM tab_fdocto_ex_item; DELETE FROM tab_fdocto_ex");
}

// An invoice header of the logged tenant (participant P01, system LEDRAVON01).
inline QString SQLNota(qint64 Codigo, const QString& Tipo, double Total,
                       const QString& Situacao = QStringLiteral("00"),
                       const QString& Data = QStringLiteral("2024-03-15"),
                       const QString& Licenca = TesteDocumentos::kLicenca) {
    return QStringLiteral(
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fmodelo, cod_fsituacao, num_docto_fiscal, "
               "dta_docto_fiscal, dta_ent_sai_exec_serv, vlr_docto_fiscal, "
               "cnpj_licenca) VALUES ('%1', '%2', %3, '%4', 'P01', 'LEDRAVON01', "
               "202403, '55', '%5', %6, date '%7', date '%7', %8, '%9')")
        .arg(TesteDocumentos::kContribuinte, TesteDocumentos::kEstab)
        .arg(Codigo)
        .arg(Tipo, Situacao)
        .arg(Codigo + 5000)
        .arg(Data)
        .arg(Total, 0, 'f', 2)
        .arg(Licenca);
}

// An item of that invoice: its value, ICMS base and CFOP, and its account ("null" for none).
inline QString SQLItemNota(qint64 Codigo, const QString& Tipo, int Item, double Valor, double Base,
                           int CFOP, const QString& Conta = QStringLiteral("1")) {
    const QString produto = Tipo == QLatin1String("0") || Tipo == QLatin1String("1")
                                ? QStringLiteral("'SRV1', 9")
                                : QStringLiteral("'PRD1', 0");
    return QStringLiteral(
               "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, "
               "cod_festabelecimento, cod_fdocto_fiscal, flg_docto_fiscal, "
               "cod_fparticipante, cod_fsistema, chv_escrita, cod_fdocto_fiscal_item, "
               "cod_fproduto, cod_ftipo_ativ_item, vlr_item, vlr_base_calc_icms, "
               "vlr_base_calc_pis, cod_fcfop, cod_fplano_contas, cnpj_licenca) VALUES "
               "('%1', '%2', %3, '%4', 'P01', 'LEDRAVON01', 202403, %5, %6, %7, %8, "
               "%7, %9, %10, '%11')")
        .arg(TesteDocumentos::kContribuinte, TesteDocumentos::kEstab)
        .arg(Codigo)
        .arg(Tipo)
        .arg(Item)
        .arg(produto)
        .arg(Valor, 0, 'f', 2)
        .arg(Base, 0, 'f', 2)
        .arg(CFOP)
        .arg(Conta, TesteDocumentos::kLicenca);
}

// An other document of kind "0" with its items (value = ICMS base, CFOP 1102), one per account.
inline QString SQLDoctoEx(qint64 Codigo, double Total, const QStringList& Contas) {
    QString sql = QStringLiteral(
                      "INSERT INTO tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, "
                      "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, "
                      "chv_escrita, cod_fsituacao, num_docto_ex, dta_docto_ex, vlr_docto_ex, "
                      "cnpj_licenca) VALUES ('%1', '%2', %3, '0', 'P01', 'LEDRAVON01', 202403, "
                      "'00', %4, date '2024-03-10', %5, '%6')")
                      .arg(TesteDocumentos::kContribuinte, TesteDocumentos::kEstab)
                      .arg(Codigo)
                      .arg(Codigo + 7000)
                      .arg(Total, 0, 'f', 2)
                      .arg(TesteDocumentos::kLicenca);
    int n = 0;
    for (const QString& conta : Contas)
        sql += QStringLiteral(
                   ";INSERT INTO tab_fdocto_ex_item (cod_fcontribuinte, "
                   "cod_festabelecimento, cod_fdocto_ex, flg_docto_ex, "
                   "cod_fparticipante, cod_fsistema, chv_escrita, cod_fdocto_ex_item, "
                   "cod_fproduto, cod_ftipo_ativ_item, vlr_item, vlr_base_calc_icms, "
                   "cod_fcfop, cod_fccontabil, cnpj_licenca) VALUES ('%1', '%2', %3, "
                   "'0', 'P01', 'LEDRAVON01', 202403, %4, 'PRD1', 0, 10, 10, 1102, "
                   "%5, '%6')")
                   .arg(TesteDocumentos::kContribuinte, TesteDocumentos::kEstab)
                   .arg(Codigo)
                   .arg(++n)
                   .arg(conta, TesteDocumentos::kLicenca);
    return sql;
}

// The Z reduction of ECF 7 on 20/03/2024: CRO 3, CRZ 41, COO 100 to 200, gross 80, cancelled 5.
inline QString SQLReducaoZ() {
    return QStringLiteral(
               "INSERT INTO teste_ecf.tab_freducaoz_old (cod_fcontribuinte, "
               "cod_festabelecimento, num_ecf, dta_reducaoz, num_cro, num_crz, "
               "num_coo_ini, num_coo_fin, vlr_bruto, vlr_cancelado, cod_fsistema, "
               "cnpj_licenca) VALUES ('%1', '%2', 7, date '2024-03-20', 3, 41, 100, "
               "200, 80, 5, 'LEDRAVON01', '%3')")
        .arg(TesteDocumentos::kContribuinte, TesteDocumentos::kEstab, TesteDocumentos::kLicenca);
}

// A coupon movement of ECF 7 on 20/03/2024 (CFOP 5102, no account).
inline QString SQLMovtoECF(qint64 Numero, const QString& Cupom, double Quantidade, double Cancelado,
                           double Valor) {
    return QStringLiteral(
               "INSERT INTO teste_ecf.tab_fmovto_ecf (cod_fcontribuinte, "
               "cod_festabelecimento, num_ecf, dta_movto_ecf, nr_seq_oper, "
               "num_fmovto_ecf, cod_fproduto, cod_ftipo_ativ_item, qtd_item, "
               "qtd_cancelado, vlr_item, cod_fcfop, flg_ind_trib, cod_fsistema, "
               "cnpj_licenca) VALUES ('%1', '%2', 7, date '2024-03-20', '%3', %4, "
               "'PRD1', 0, %5, %6, %7, 5102, 'T', 'LEDRAVON01', '%8')")
        .arg(TesteDocumentos::kContribuinte, TesteDocumentos::kEstab, Cupom)
        .arg(Numero)
        .arg(Quantidade)
        .arg(Cancelado)
        .arg(Valor, 0, 'f', 2)
        .arg(TesteDocumentos::kLicenca);
}

}  // namespace TesteMovimento
