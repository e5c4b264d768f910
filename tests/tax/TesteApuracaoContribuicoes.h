#pragma once

// What the PIS/COFINS apuration suites share: the fixture of
// tests/tax/apuracao_contribuicoes.sql, movements of February 2024 written as one document per
// item, earlier credit-control rows, a run of the engine and the stored rows as comparable text.

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include "BancoEsquemaTeste.h"
#include "CaminhosTeste.h"
#include "TesteBanco.h"
#include "U_ApuraEFDContribuicoes.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_VorstalException.h"

namespace TesteApuracaoContribuicoes {

inline const QString kContrib = QStringLiteral("11222333000181");
inline const QDate kFevIni(2024, 2, 1);
inline const QDate kFevFim(2024, 2, 29);
inline const QDate kJanIni(2024, 1, 1);
inline const QDate kJanFim(2024, 1, 31);

inline std::string Juntar(const QStringList& l) {
    return l.join(QLatin1Char('\n')).toStdString();
}

inline void CarregarContribuicoes() {
    QFile f(CaminhosTeste::PastaFonte() + QStringLiteral("/tests/tax/apuracao_contribuicoes.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    TesteBanco::Executar(QString::fromUtf8(f.readAll()));
}

// Empties the taxpayer's other documents, which the other suites of the program also read.
inline void LimparOutrosDocumentos() {
    TesteBanco::Executar(QStringLiteral(
        "DELETE FROM tab_fdocto_ex_item WHERE cod_fcontribuinte = '11222333000181'; DELETE FROM "
        "tab_fdocto_ex WHERE cod_fcontribuinte = '11222333000181'"));
}

// Empties the movements, other documents, ledgers, controls, uses, deductions, adjustments and
// periods, and sets the taxpayer's regime.
inline void Limpar(const QString& Regime = QStringLiteral("1")) {
    TesteBanco::Executar(
        QStringLiteral(
            "DELETE FROM tab_fdocto_fiscal_item; DELETE FROM tab_fdocto_fiscal; DELETE FROM "
            "tab_fccredito_apur_det; DELETE FROM tab_fccredito_apur; DELETE FROM "
            "tab_fccontrib_apur_det; DELETE FROM tab_fccontrib_apur; DELETE FROM "
            "tab_fcredito_utilizado; DELETE FROM tab_fccredito_controle; DELETE FROM "
            "tab_fdeducao_diversa; DELETE FROM tab_fcontrib_cred_aj_apur; DELETE FROM "
            "tab_fescrita_fiscal; UPDATE tab_fcontribuinte SET flg_inc_trib = '%1' WHERE "
            "cod_fcontribuinte = '11222333000181'")
            .arg(Regime));
    LimparOutrosDocumentos();
}

// One item of a document of its own: kind "3" sale or "0"/"2" purchase, situation, issue and
// entry dates, PIS CST, credit type (0: none), value (also the PIS base), rates, rates per
// unit with their quantities, NCM and revenue nature (empty: none).
struct TItem {
    QString Tipo = QStringLiteral("3");
    int Cst = 1;
    double Valor = 0;
    double AlqPis = 1.65;
    double AlqCofins = 7.6;
    int TipoCredito = 0;
    QString Situacao = QStringLiteral("00");
    QDate Emissao = QDate(2024, 2, 10);
    QDate Entrada;
    double AlqPisQtd = 0;
    double AlqCofinsQtd = 0;
    double Qtd = 0;
    QString Ncm;
    QString NatRec;
    int NatContRec = 0;  // the contribution code the item carries (0: none)
};

inline QString Lit(const QString& v) {
    return v.isEmpty() ? QStringLiteral("null") : TConexaoServidor::Texto(v);
}

inline QString Num(double v, int casas = 2) {
    return QString::number(v, 'f', casas);
}

inline void Inserir(const QList<TItem>& Itens) {
    static int doc = 0;
    QString sql;
    for (const TItem& i : Itens) {
        ++doc;
        const QString part =
            i.Tipo == QStringLiteral("3") ? QStringLiteral("PC") : QStringLiteral("PF");
        const QString chave = QStringLiteral(
                                  "'11222333000181', '11222333000181', %1, '%2', '%3', "
                                  "'LEDRAVON01', 202402")
                                  .arg(doc)
                                  .arg(i.Tipo, part);
        const QDate entrada = i.Entrada.isValid() ? i.Entrada : i.Emissao;
        sql += QStringLiteral(
                   "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
                   "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                   "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, "
                   "dta_docto_fiscal, dta_ent_sai_exec_serv, flg_docto_extemporaneo, "
                   "cod_fmunicipio_est, cod_fmunicipio_part, cnpj_licenca) VALUES (%1, '0', "
                   "'55', '%2', %3, date '%4', date '%5', 'N', 3550308, 3550308, "
                   "'11222333000181');")
                   .arg(chave, i.Situacao)
                   .arg(doc)
                   .arg(i.Emissao.toString(Qt::ISODate), entrada.toString(Qt::ISODate));
        sql +=
            QStringLiteral(
                "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
                "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
                "und_item, cod_fcfop, vlr_item, cod_fcst_pis, vlr_base_calc_pis, alq_pis, "
                "vlr_pis, alq_cofins, vlr_cofins, cod_ftipo_credito, alq_pis_qtd, "
                "qtd_base_calc_pis, alq_cofins_qtd, qtd_base_calc_cofins, cod_fncm, "
                "cod_ftipi, cod_fnat_rec_pis, cod_fnat_cont_rec, cnpj_licenca) VALUES (%1, 1, "
                "'1001', 0, 'UN', %2, %3, %4, %3, %5, round(%3 * %5 / 100, 2), %6, "
                "round(%3 * %6 / 100, 2), %7, %8, %9, %10, %9, %11, %12, %13, %14, "
                "'11222333000181');")
                .arg(chave, i.Tipo == QStringLiteral("3") ? QStringLiteral("5102")
                                                          : QStringLiteral("1102"))
                .arg(Num(i.Valor))
                .arg(i.Cst)
                .arg(Num(i.AlqPis, 4), Num(i.AlqCofins, 4),
                     i.TipoCredito == 0 ? QStringLiteral("null") : QString::number(i.TipoCredito),
                     Num(i.AlqPisQtd, 4), Num(i.Qtd, 3), Num(i.AlqCofinsQtd, 4), Lit(i.Ncm),
                     i.Ncm.isEmpty() ? QStringLiteral("null") : QStringLiteral("0"), Lit(i.NatRec),
                     i.NatContRec == 0 ? QStringLiteral("null") : QString::number(i.NatContRec));
    }
    TesteBanco::Executar(sql);
}

// An earlier credit-control row of the type, period starting at Inicio and origin, with its
// credit and the amount already used.
inline void Controle(const QString& Tipo, const QDate& Inicio, const QString& Origem,
                     double Credito, double Usado = 0) {
    TesteBanco::Executar(
        QStringLiteral(
            "INSERT INTO tab_fccredito_controle (cod_fcontribuinte, num_ccredito_controle, "
            "dta_ini_escrita, dta_fim_escrita, flg_tipo_contrib, flg_ind_origem_reg, "
            "cod_ftipo_credito, flg_ind_cred_ori, vlr_cred_apu, vlr_cred_ext_apu, "
            "vlr_tot_cred_apu, vlr_cred_desc_pa_ant, vlr_cred_per_pa_ant, "
            "vlr_cred_dcomp_pa_ant, vlr_sd_cred_disp_efd, vlr_cred_desc_efd, vlr_cred_per_efd, "
            "vlr_cred_dcomp_efd, vlr_cred_trans, vlr_cred_out, vlr_sld_cred_fim, cnpj_licenca) "
            "VALUES ('11222333000181', nextval('seq_fccredito_controle'), date '%1', date '%2', "
            "'%3', '%4', 101, '01', %5, 0, %5, %6, 0, 0, %7, 0, 0, 0, 0, 0, %7, "
            "'11222333000181')")
            .arg(Inicio.toString(Qt::ISODate),
                 Inicio.addMonths(1).addDays(-1).toString(Qt::ISODate), Tipo, Origem, Num(Credito),
                 Num(Usado), Num(Credito - Usado)));
}

// A PIS/COFINS adjustment of February: "0" of contributions or "1" of credits, "0" reduction
// or "1" increase, PIS and COFINS values.
inline void Ajuste(const QString& TipoAj, const QString& IndAj, double Pis, double Cofins) {
    TesteBanco::Executar(
        QStringLiteral("INSERT INTO tab_fcontrib_cred_aj_apur (cod_fcontribuinte, "
                       "num_fcontrib_cred_aj_apur, flg_tipo_aj, flg_ind_aj, dta_aj, "
                       "cod_fcontrib_cred_aj, vlr_pis_aj, vlr_cofins_aj, cod_fnat_bc_cred, "
                       "cod_fnat_cont_rec, cnpj_licenca) VALUES ('11222333000181', "
                       "nextval('seq_fcontrib_cred_aj_apur'), '%1', '%2', date '2024-02-15', "
                       "'06', %3, %4, 1, 1, '11222333000181')")
            .arg(TipoAj, IndAj, Num(Pis), Num(Cofins)));
}

inline void ApurarPeriodo(TConexaoServidor& c, const QDate& ini = kFevIni,
                          const QDate& fim = kFevFim, QString* aviso = nullptr) {
    TApuraEFDContribuicoes apuracao(kContrib, ini, fim, &c);
    apuracao.Processar();
    if (aviso != nullptr)
        *aviso = apuracao.AvisoDeducao;
}

// The first column of every row, nulls as "null".
inline QStringList Linhas(TConexaoServidor& c, const QString& sql) {
    TClientDataSet ds;
    c.AbrirSQL(sql, ds);
    QStringList l;
    for (ds.First(); !ds.Eof(); ds.Next())
        l << ds.Fields(0)->AsString();
    return l;
}

// The named columns of a table joined by "|", nulls as "null", in the given order.
inline QStringList Tabela(TConexaoServidor& c, const QString& Tabela, const QStringList& Colunas,
                          const QString& Ordem, const QString& Onde = QStringLiteral("true")) {
    QStringList partes;
    for (const QString& col : Colunas)
        partes << QStringLiteral("coalesce(%1::text, 'null')").arg(col);
    return Linhas(c, QStringLiteral("select concat_ws('|', %1) from %2 where %3 order by %4")
                         .arg(partes.join(QStringLiteral(", ")), Tabela, Onde, Ordem));
}

inline QStringList Creditos(TConexaoServidor& c) {
    return Tabela(c, QStringLiteral("tab_fccredito_apur"),
                  {QStringLiteral("flg_tipo_contrib"), QStringLiteral("cod_ftipo_credito"),
                   QStringLiteral("vlr_bc_cred"), QStringLiteral("alq_contrib"),
                   QStringLiteral("qtd_bc_contrib"), QStringLiteral("alq_contrib_quant"),
                   QStringLiteral("vlr_cred"), QStringLiteral("vlr_ajus_acres"),
                   QStringLiteral("vlr_ajus_reduc"), QStringLiteral("vlr_cred_disp"),
                   QStringLiteral("flg_ind_desc_cred"), QStringLiteral("vlr_cred_desc"),
                   QStringLiteral("vlr_sld_cred"), QStringLiteral("cnpj_licenca")},
                  QStringLiteral("flg_tipo_contrib, cod_ftipo_credito, alq_contrib"));
}

inline QStringList Contribuicoes(TConexaoServidor& c) {
    return Tabela(c, QStringLiteral("tab_fccontrib_apur"),
                  {QStringLiteral("flg_tipo_contrib"), QStringLiteral("vlr_tot_cont_nc_per"),
                   QStringLiteral("vlr_tot_cred_desc"), QStringLiteral("vlr_tot_cred_desc_ant"),
                   QStringLiteral("vlr_tot_cont_nc_dev"), QStringLiteral("vlr_ret_nc"),
                   QStringLiteral("vlr_out_ded_nc"), QStringLiteral("vlr_cont_nc_rec"),
                   QStringLiteral("vlr_tot_cont_cum_per"), QStringLiteral("vlr_out_ded_cum"),
                   QStringLiteral("vlr_cont_cum_rec"), QStringLiteral("vlr_tot_cont_rec"),
                   QStringLiteral("cnpj_licenca")},
                  QStringLiteral("flg_tipo_contrib"));
}

inline QStringList Detalhes(TConexaoServidor& c) {
    return Tabela(c, QStringLiteral("tab_fccontrib_apur_det"),
                  {QStringLiteral("flg_tipo_contrib"), QStringLiteral("cod_fnat_cont_rec"),
                   QStringLiteral("vlr_rec_brt"), QStringLiteral("alq_contrib"),
                   QStringLiteral("qtd_bc_contrib"), QStringLiteral("alq_contrib_quant"),
                   QStringLiteral("vlr_cont_apur"), QStringLiteral("vlr_ajus_acres"),
                   QStringLiteral("vlr_ajus_reduc"), QStringLiteral("vlr_cont_per"),
                   QStringLiteral("cnpj_licenca")},
                  QStringLiteral("flg_tipo_contrib, alq_contrib desc"));
}

inline QStringList Controles(TConexaoServidor& c) {
    return Tabela(
        c, QStringLiteral("tab_fccredito_controle"),
        {QStringLiteral("flg_tipo_contrib"), QStringLiteral("to_char(dta_ini_escrita, 'MM/YYYY')"),
         QStringLiteral("flg_ind_origem_reg"), QStringLiteral("flg_ind_cred_ori"),
         QStringLiteral("vlr_sld_cred_fim"), QStringLiteral("vlr_cred_desc_pa_ant"),
         QStringLiteral("cnpj_licenca")},
        QStringLiteral("flg_tipo_contrib, dta_ini_escrita desc"));
}

inline QStringList Usos(TConexaoServidor& c) {
    return Tabela(
        c, QStringLiteral("tab_fcredito_utilizado"),
        {QStringLiteral("flg_tipo_contrib"), QStringLiteral("vlr_cred_desc_efd"),
         QStringLiteral("to_char(dta_ini_escrita_ref, 'MM/YYYY')"), QStringLiteral("cnpj_licenca")},
        QStringLiteral("flg_tipo_contrib, num_credito_utilizado"));
}

// February of the fixture: the movements, the earlier control rows and what the computation
// leaves.

inline const QString kLic = QStringLiteral("|11222333000181");

inline QStringList CreditosFevereiro() {
    return {
        QStringLiteral("1|101|5734.56|1.6500|null|null|94.62|0.00|0.00|94.62|0|94.62|0.00") + kLic,
        QStringLiteral("1|103|0.00|0.0000|15.000|0.8600|12.90|0.00|0.00|12.90|0|12.90|0.00") + kLic,
        QStringLiteral("2|101|5734.56|7.6000|null|null|435.83|0.00|0.00|435.83|0|435.83|0.00") +
            kLic,
        QStringLiteral("2|103|0.00|0.0000|15.000|3.9600|59.40|0.00|0.00|59.40|0|59.40|0.00") +
            kLic};
}

inline QStringList ContribuicoesFevereiro() {
    return {
        QStringLiteral("1|203.70|107.52|96.18|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00") + kLic,
        QStringLiteral("2|938.27|495.23|400.00|43.04|0.00|0.00|43.04|0.00|0.00|0.00|43.04") + kLic};
}

inline QStringList DetalhesFevereiro() {
    return {QStringLiteral("1|1|12345.67|1.6500|null|null|203.70|0.00|0.00|203.70") + kLic,
            QStringLiteral("2|1|12345.67|7.6000|null|null|938.27|0.00|0.00|938.27") + kLic};
}

inline QStringList ControlesFevereiro() {
    return {QStringLiteral("1|01/2024|A|01|0.00|50.00") + kLic,
            QStringLiteral("1|11/2023|I|01|133.82|66.18") + kLic,
            QStringLiteral("2|01/2024|A|01|0.00|100.00") + kLic,
            QStringLiteral("2|12/2023|I|01|0.00|300.00") + kLic};
}

inline QStringList UsosFevereiro() {
    return {QStringLiteral("1|50.00|01/2024") + kLic, QStringLiteral("1|46.18|11/2023") + kLic,
            QStringLiteral("2|100.00|01/2024") + kLic, QStringLiteral("2|300.00|12/2023") + kLic};
}

inline void InserirFevereiro() {
    TItem venda;
    TItem compra;
    compra.Tipo = QStringLiteral("2");
    compra.Cst = 50;
    compra.TipoCredito = 101;
    TItem cancelada = venda;
    cancelada.Situacao = QStringLiteral("02");
    TItem isenta = venda;
    isenta.Cst = 6;
    isenta.AlqPis = isenta.AlqCofins = 0;
    isenta.Ncm = QStringLiteral("73181500");
    isenta.NatRec = QStringLiteral("101");
    TItem servico = compra;
    servico.Tipo = QStringLiteral("0");
    TItem foraDaLista = compra;
    foraDaLista.Cst = 70;
    TItem unidade = compra;
    unidade.TipoCredito = 103;
    unidade.AlqPis = unidade.AlqCofins = 0;
    unidade.AlqPisQtd = 0.86;
    unidade.AlqCofinsQtd = 3.96;
    const auto com = [](TItem i, double v, QDate emissao = QDate(2024, 2, 10),
                        QDate entrada = QDate()) {
        i.Valor = v;
        i.Emissao = emissao;
        i.Entrada = entrada;
        return i;
    };
    TItem unidade10 = unidade;
    unidade10.Qtd = 10;
    TItem unidade5 = unidade;
    unidade5.Qtd = 5;
    Inserir({com(venda, 10000), com(venda, 2345.67), com(cancelada, 5000), com(isenta, 1000),
             com(compra, 4000), com(compra, 1234.56, QDate(2024, 1, 31), QDate(2024, 2, 28)),
             com(servico, 500), com(foraDaLista, 999.99), unidade10, unidade5});
    Controle(QStringLiteral("1"), kJanIni, QStringLiteral("A"), 50);
    Controle(QStringLiteral("1"), QDate(2023, 11, 1), QStringLiteral("I"), 200, 20);
    Controle(QStringLiteral("2"), kJanIni, QStringLiteral("A"), 100);
    Controle(QStringLiteral("2"), QDate(2023, 12, 1), QStringLiteral("I"), 300);
}

inline void EsperarFevereiro(TConexaoServidor& c) {
    EXPECT_EQ(Creditos(c), CreditosFevereiro()) << Juntar(Creditos(c));
    EXPECT_EQ(Contribuicoes(c), ContribuicoesFevereiro()) << Juntar(Contribuicoes(c));
    EXPECT_EQ(Detalhes(c), DetalhesFevereiro()) << Juntar(Detalhes(c));
    EXPECT_EQ(Controles(c), ControlesFevereiro()) << Juntar(Controles(c));
    EXPECT_EQ(Usos(c), UsosFevereiro()) << Juntar(Usos(c));
}

}  // namespace TesteApuracaoContribuicoes
