#pragma once

// The DIFAL month of the summary's suites: March 2024 of the taxpayer 11222333000181, in copies
// of the register, movement and DIFAL ledger tables (same columns, no foreign keys) in a schema
// of the suite's own, ahead of the program's tables on the search path.
//
//   Matriz (…0181): 501 to MG, items Cadeira 100.00 (12 % -> 18 %, DIFAL 6.00, FCP 2 % 2.00)
//                   and Mesa 200.00 (12 % -> no destination rate, DIFAL 12.00);
//                   502 to MG, item Lousa 50.00 (12 % -> 18 %, DIFAL 3.00);
//                   601 to BA, item Cadeira 300.00 (12 % -> 18 %, DIFAL 18.00);
//                   left out: 503 to MG cancelled, 504 to MG with collection rate 0, 505 to a
//                   participant whose municipality has no known state.
//   Ledger rows:    Matriz MG debits 100 + 0 + 10, credits 30; Matriz BA debits 100 + 0 + 10,
//                   credits 150; Filial (…0262) MG debits 50, credits 50.

#include <QDate>
#include <QString>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "TesteRegistros.h"
#include "U_ConexaoServidor.h"

namespace TesteResumoDIFAL {

inline const QString kContrib = TesteRegistros::kContribuinte;
inline const QString kMatriz = QStringLiteral("11222333000181");
inline const QString kFilial = QStringLiteral("11222333000262");
inline const QDate kIni(2024, 3, 1);
inline const QDate kFim(2024, 3, 31);

inline QString SQLTabelas(const QString& Esquema) {
    QString s = QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1;").arg(Esquema);
    for (const char* t : {"tab_festabelecimento", "tab_fparticipante", "tab_fproduto",
                          "tab_fdocto_fiscal", "tab_fdocto_fiscal_item", "tab_ficms_difal_apur"})
        s += QStringLiteral("CREATE TABLE IF NOT EXISTS %1.%2 (LIKE public.%2);")
                 .arg(Esquema, QLatin1String(t));
    return s;
}

// Invoice `Doc` (number `Numero`) of the Matriz to `Part`, dated on `Dia` of March.
inline QString Documento(int Doc, int Numero, const QString& Part, int Municipio,
                         const QString& Situacao, int Dia) {
    return QStringLiteral(
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fmodelo, cod_fsituacao, num_serie, num_docto_fiscal, "
               "dta_docto_fiscal, dta_ent_sai_exec_serv, vlr_docto_fiscal, "
               "flg_docto_extemporaneo, cod_fmunicipio_part) VALUES ('%1', '%2', %3, '1', '%4', "
               "'LEDRAVON01', 202403, '55', '%5', '1', %6, date '2024-03-%7', date '2024-03-%7', "
               "0, 'N', %8);")
        .arg(kContrib, kMatriz, QString::number(Doc), Part, Situacao, QString::number(Numero))
        .arg(Dia, 2, 10, QLatin1Char('0'))
        .arg(Municipio);
}

// Item `Item` of invoice `Doc` (participant `Part`): product, value, origin and destination
// rates, collection rate, DIFAL to the destination, FCP rate and value.
inline QString Item(int Doc, const QString& Part, int Item, const QString& Produto,
                    const QString& Valores) {
    return QStringLiteral(
               "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
               "cod_fcfop, cod_fcst_icms, vlr_item, alq_icms, alq_icms_dif, "
               "alq_recolhimento_difal, vlr_difal_dest, alq_fundo_pobreza, vlr_fundo_pobreza, "
               "vlr_difal) VALUES ('%1', '%2', %3, '1', '%4', 'LEDRAVON01', 202403, %5, '%6', "
               "0, 6108, '000', %7);")
        .arg(kContrib, kMatriz, QString::number(Doc), Part, QString::number(Item), Produto,
             Valores);
}

inline QString Ledger(const QString& Estab, const QString& UF, const QString& Valores) {
    return QStringLiteral(
               "INSERT INTO tab_ficms_difal_apur (cod_fcontribuinte, cod_festabelecimento, "
               "dta_ini_escrita, dta_fim_escrita, cod_fuf, vlr_sld_cred_transportar, "
               "vlr_sld_dev_ant_difal, vlr_sld_cred_ant_difal, vlr_tot_debitos_difal, "
               "vlr_out_deb_difal, vlr_tot_deb_fcp, vlr_tot_creditos_difal, vlr_out_cred_difal, "
               "vlr_tot_cred_fcp) VALUES ('%1', '%2', date '2024-03-01', date '2024-03-31', "
               "'%3', %4);")
        .arg(kContrib, Estab, UF, Valores);
}

inline QString SQLFixture() {
    QString s = QStringLiteral(
                    "DELETE FROM tab_festabelecimento; DELETE FROM tab_fparticipante; DELETE "
                    "FROM tab_fproduto; DELETE FROM tab_fdocto_fiscal; DELETE FROM "
                    "tab_fdocto_fiscal_item; DELETE FROM tab_ficms_difal_apur;") +
                TesteRegistros::SQLContribuintes() + QLatin1Char(';');
    s += QStringLiteral(
             "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
             "nom_estabelecimento, num_ie_estabelecimento, cod_fmunicipio, cod_fuf) VALUES "
             "('%1', '%2', 'Matriz', '111111111111', 3550308, 'SP'), ('%1', '%3', 'Filial', "
             "'222222222222', 3550308, 'SP');"
             "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
             "nom_participante, cod_fmunicipio) VALUES ('%1', 'PMG', 'Cliente Mineiro', "
             "3106200), ('%1', 'PBA', 'Cliente Baiano', 2927408), ('%1', 'PXX', 'Sem Estado', "
             "9900001);"
             "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
             "cod_ftipo_ativ_item) VALUES ('%1', 'P1', 'Cadeira', 0), ('%1', 'P2', 'Mesa', 0), "
             "('%1', 'P3', 'Lousa', 0);")
             .arg(kContrib, kMatriz, kFilial);
    const QString mg = QStringLiteral("PMG");
    s += Documento(1, 501, mg, 3106200, QStringLiteral("00"), 5);
    s += Item(1, mg, 1, QStringLiteral("P1"), QStringLiteral("100, 12, 18, 6, 6, 2, 2, 0"));
    s += Item(1, mg, 2, QStringLiteral("P2"), QStringLiteral("200, 12, 0, 6, 12, 0, 0, 0"));
    s += Documento(2, 502, mg, 3106200, QStringLiteral("00"), 6);
    s += Item(2, mg, 1, QStringLiteral("P3"), QStringLiteral("50, 12, 18, 6, 3, 0, 0, 0"));
    s += Documento(3, 601, QStringLiteral("PBA"), 2927408, QStringLiteral("00"), 7);
    s += Item(3, QStringLiteral("PBA"), 1, QStringLiteral("P1"),
              QStringLiteral("300, 12, 18, 6, 18, 0, 0, 0"));
    s += Documento(4, 503, mg, 3106200, QStringLiteral("02"), 8);
    s += Item(4, mg, 1, QStringLiteral("P1"), QStringLiteral("100, 12, 18, 6, 6, 0, 0, 0"));
    s += Documento(5, 504, mg, 3106200, QStringLiteral("00"), 9);
    s += Item(5, mg, 1, QStringLiteral("P1"), QStringLiteral("100, 12, 18, 0, 6, 0, 0, 0"));
    s += Documento(6, 505, QStringLiteral("PXX"), 9900001, QStringLiteral("00"), 10);
    s += Item(6, QStringLiteral("PXX"), 1, QStringLiteral("P1"),
              QStringLiteral("100, 12, 18, 6, 6, 0, 0, 0"));
    s += Ledger(kMatriz, QStringLiteral("MG"), QStringLiteral("5, 0, 0, 100, 0, 10, 30, 0, 0"));
    s += Ledger(kMatriz, QStringLiteral("BA"), QStringLiteral("0, 0, 0, 100, 0, 10, 150, 0, 0"));
    s += Ledger(kFilial, QStringLiteral("MG"), QStringLiteral("0, 0, 0, 50, 0, 0, 50, 0, 0"));
    return s;
}

// A connection on the suite's schema with the month loaded afresh.
inline std::unique_ptr<TConexaoServidor> Conexao(const QString& Esquema) {
    auto admin = BancoEsquemaTeste::NovaConexao();
    BancoEsquemaTeste::Executar(*admin, SQLTabelas(Esquema));
    auto c = BancoEsquemaTeste::NovaConexao(Esquema);
    BancoEsquemaTeste::Executar(*c, SQLFixture());
    return c;
}

}  // namespace TesteResumoDIFAL
