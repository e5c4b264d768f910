#include <QStringList>

#include "U_ApuraSPED.h"
#include "U_BlocoSPED.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DialetoSQL.h"
#include "U_Field.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_SituacaoCupomSQL.h"
#include "U_SituacaoDocumentoSQL.h"
#include "U_TiposFiscais.h"
#include "U_ValorContabilItem.h"

namespace ApuraSPED {

namespace {

QString TxtContrib(const QString& Valor) {
    return TConexaoServidor::Texto(Valor);
}

QString DtContrib(TTipoBD TipoBD, const QDate& Data) {
    return TDialetoSQL::DataToSQL(TipoBD, Data);
}

// An other document (alias dxc) that counts: not cancelled, denied or voided (situations 02 to
// 05), whose records the file leaves without values.
QString OutroDocumentoValido() {
    return SituacaoDocumentoSQL::Conta(QStringLiteral("dxc"));
}

QString EntreContrib(const TApuracaoContrib& A) {
    return QStringLiteral(" between ") + DtContrib(A.TipoBD, A.DataInicial) +
           QStringLiteral(" and ") + DtContrib(A.TipoBD, A.DataFinal);
}

// The taxpayer's tenant, which every row written carries.
QString LicencaContrib(const QString& CodContribuinte) {
    return QStringLiteral(
               "(select t.cnpj_licenca from tab_fcontribuinte t where t.cod_fcontribuinte = ") +
           TxtContrib(CodContribuinte) + QLatin1Char(')');
}

QString PeriodoContrib(const QString& Alias, TTipoBD TipoBD, const QDate& Ini, const QDate& Fim) {
    return QStringLiteral(" and %1.dta_ini_escrita = ").arg(Alias) + DtContrib(TipoBD, Ini) +
           QStringLiteral(" and %1.dta_fim_escrita = ").arg(Alias) + DtContrib(TipoBD, Fim);
}

QString ChaveContrib(const QString& Filho, const QString& Docto, const char* Codigo,
                     const char* Flag) {
    QStringList partes;
    for (const char* col : {"cod_fcontribuinte", "cod_festabelecimento", "cod_fparticipante",
                            Codigo, "chv_escrita", Flag, "cod_fsistema"})
        partes << QStringLiteral("%1.%3 = %2.%3").arg(Filho, Docto, QLatin1String(col));
    return partes.join(QStringLiteral(" and "));
}

// The bookkeeping keys of the taxpayer's documents dated in the period (min or max).
QString ChvPeriodoContrib(const char* Agregado, const QString& Contribuinte, const QString& Data,
                          const TApuracaoContrib& A) {
    return QStringLiteral(
               "(select %1(f.chv_escrita) from tab_fdocto_fiscal f where "
               "f.cod_fcontribuinte = ")
               .arg(QLatin1String(Agregado)) +
           Contribuinte + QStringLiteral(" and ") +
           QString(Data).replace(QStringLiteral("dfc."), QStringLiteral("f.")) + EntreContrib(A) +
           QLatin1Char(')');
}

const char* const kDataEntradaContrib = "coalesce(dfc.dta_ent_sai_exec_serv, dfc.dta_docto_fiscal)";
const char* const kDataEmissaoContrib = "dfc.dta_docto_fiscal";

// The items of the documents dated in the period: an item carries its document's
// bookkeeping key, so only the keys of those documents are read (the item index by taxpayer,
// kind and key serves it) however many months the tables hold. The range read beforehand
// (LerFaixasContrib) goes in as numbers; else the subqueries read it.
QString FaixaChvContrib(const QString& Item, const QString& Contribuinte, const char* Data,
                        const QString& Kinds, const TApuracaoContrib& A) {
    const bool entrada = Data == kDataEntradaContrib;
    const QString data = QLatin1String(Data);
    const QString ini = A.FaixasLidas ? QString::number(entrada ? A.ChvEntradaIni : A.ChvEmissaoIni)
                                      : ChvPeriodoContrib("min", Contribuinte, data, A);
    const QString fim = A.FaixasLidas ? QString::number(entrada ? A.ChvEntradaFim : A.ChvEmissaoFim)
                                      : ChvPeriodoContrib("max", Contribuinte, data, A);
    return QStringLiteral(" and %1.cod_fcontribuinte = ").arg(Item) + Contribuinte +
           QStringLiteral(" and %1.flg_docto_fiscal in (%2) and %1.chv_escrita between ")
               .arg(Item, Kinds) +
           ini + QStringLiteral(" and ") + fim;
}

// The period's goods items of the document kinds given, summed per the item columns the
// computation groups by (its rates, CST and the extra columns given), under the alias dfi and
// the item's column names: the computation's groups are built over these few rows instead of
// over every item, and a sum of sums is the same exact sum. Valor is summed under the name
// Nome, by default the column Valor names; the PIS and COFINS bases as the items' records carry
// them (ValorContabilItem::BaseContribuicao) under vlr_bc_pis and vlr_bc_cofins. Only the
// documents that count (SituacaoDocumentoSQL), as the file writes them.
QString ItensAgrupados(const TApuracaoContrib& A, const QString& Extras, const QString& Valor,
                       const char* Kinds, const char* Data, const QString& FiltroItem,
                       const QString& Nome = QString()) {
    const QString c = TxtContrib(A.CodContribuinte);
    QString chaves = QStringLiteral(
        "dfi.cod_fcontribuinte, dfi.cod_fcst_pis, dfi.alq_pis, dfi.alq_cofins, dfi.alq_pis_qtd, "
        "dfi.alq_cofins_qtd");
    if (!Extras.isEmpty())
        chaves += QStringLiteral(", ") + Extras;
    const QString coluna = Nome.isEmpty() ? Valor.mid(4) : Nome;
    return QStringLiteral("select ") + chaves +
           QStringLiteral(
               ", sum(coalesce(dfi.qtd_base_calc_pis, 0)) AS qtd_base_calc_pis, "
               "sum(coalesce(dfi.qtd_base_calc_cofins, 0)) AS qtd_base_calc_cofins, sum(%1) AS "
               "%2, sum(%3) AS vlr_bc_pis, sum(%4) AS vlr_bc_cofins, sum(dfi.vlr_pis) AS "
               "vlr_pis, sum(dfi.vlr_cofins) AS vlr_cofins from tab_fdocto_fiscal_item dfi join "
               "tab_fdocto_fiscal dfc on ")
               .arg(
                   Valor, coluna,
                   ValorContabilItem::BaseContribuicao(QStringLiteral("dfi"), QStringLiteral("dfc"),
                                                       true, QStringLiteral("dfp")),
                   ValorContabilItem::BaseContribuicao(QStringLiteral("dfi"), QStringLiteral("dfc"),
                                                       false, QStringLiteral("dfp"))) +
           ChaveContrib(QStringLiteral("dfi"), QStringLiteral("dfc"), "cod_fdocto_fiscal",
                        "flg_docto_fiscal") +
           ValorContabilItem::JuncaoPartes(QStringLiteral("dfi"), QStringLiteral("dfp")) +
           QStringLiteral(" where dfc.cod_fcontribuinte = ") + c +
           QStringLiteral(" and dfc.flg_docto_fiscal in (%1)").arg(QLatin1String(Kinds)) +
           FiltroItem + SituacaoDocumentoSQL::Conta(QStringLiteral("dfc")) +
           QStringLiteral(" and ") + QLatin1String(Data) + EntreContrib(A) +
           FaixaChvContrib(QStringLiteral("dfi"), c, Data, QLatin1String(Kinds), A) +
           QStringLiteral(" group by ") + chaves;
}

const char* const kCstCredito = "50, 51, 52, 53, 54, 55, 56, 60, 61, 62, 63, 64, 65, 67";

// The PIS basic rate of the cumulative regime (percent).
const char* const kAlqPisCumulativa = "0.65";

// The contribution codes of the cumulative regime (the others are non-cumulative).
const char* const kCodigosCumulativos = "31, 51, 52, 53, 54, 72";

// Columns of one contribution over the credit base or the revenue base.
struct TColunasContrib {
    QString Tipo;      // '1' or '2'
    QString Alq;       // alq_pis
    QString AlqQtd;    // alq_pis_qtd
    QString Qtd;       // qtd_base_calc_pis
    QString Registro;  // M100...
};

TColunasContrib Colunas(bool Pis) {
    const QString s = Pis ? QStringLiteral("pis") : QStringLiteral("cofins");
    return {Pis ? QStringLiteral("1") : QStringLiteral("2"), QStringLiteral("alq_") + s,
            QStringLiteral("alq_%1_qtd").arg(s), QStringLiteral("qtd_base_calc_") + s, QString()};
}

// Totals of the period's adjustments: one row with vl_acres, vl_reduc, vl_bc_acres,
// vl_bc_reduc (0 when none) over an adjustment record query (IND_AJ "1" increase, "0"
// reduction).
QString TotaisAjuste(const QString& Registro) {
    return QStringLiteral(
               "(select coalesce(sum(case when aj.ind_aj::text = '1' then aj.vl_aj end), 0) AS "
               "vl_acres, coalesce(sum(case when aj.ind_aj::text = '0' then aj.vl_aj end), 0) AS "
               "vl_reduc, coalesce(sum(case when aj.ind_aj::text = '1' then aj.vl_bc_aj end), 0) "
               "AS vl_bc_acres, coalesce(sum(case when aj.ind_aj::text = '0' then aj.vl_bc_aj "
               "end), 0) AS vl_bc_reduc from (") +
           Registro + QStringLiteral(") aj)");
}

// Credit adjustments of every nature of the period.
QString AjustesCredito(const TApuracaoContrib& A, bool Pis) {
    return TotaisAjuste(TBlocoSPED::SQLRegistroMXAJ(A.CodContribuinte, A.DataInicial, A.DataFinal,
                                                    Pis ? tifPis : tifCofins, ttacCredito, 0,
                                                    A.Versao, A.TipoBD, A.TipoProcSPED));
}

// Contribution adjustments of every nature; the regimes the block M keeps no adjustment for
// read its typed empty record.
QString AjustesContribuicao(const TApuracaoContrib& A, bool Pis) {
    if (A.Incidencia == titNaoCumulativo)
        return TotaisAjuste(TBlocoSPED::SQLRegistroMXAJ(
            A.CodContribuinte, A.DataInicial, A.DataFinal, Pis ? tifPis : tifCofins,
            ttacContribuicoes, 0, A.Versao, A.TipoBD, A.TipoProcSPED));
    return TotaisAjuste(
        Pis ? TBlocoSPED::SQLRegistroM220(A.CodContribuinte, A.DataInicial, A.DataFinal,
                                          A.Incidencia, A.Versao, A.TipoBD, A.TipoProcSPED)
            : TBlocoSPED::SQLRegistroM620(A.CodContribuinte, A.DataInicial, A.DataFinal,
                                          A.Incidencia, A.Versao, A.TipoBD, A.TipoProcSPED));
}

// Credit rows of one contribution. The quantity base is summed and the rate per quantity kept
// when the group has one (null with two). The period's credit adjustments go, whole, to the
// largest credit (ties: credit type, then rate); the others carry 0.
QString MX00(const TApuracaoContrib& A, bool Pis, const QString& Base) {
    const TColunasContrib c = Colunas(Pis);
    const QString periodo =
        DtContrib(A.TipoBD, A.DataInicial) + QStringLiteral(" AS dta_ini_escrita, ") +
        DtContrib(A.TipoBD, A.DataFinal) + QStringLiteral(" AS dta_fim_escrita");
    return QStringLiteral(
               "select cr.cod_fcontribuinte, %1, '%2'::varchar AS flg_tipo_contrib, "
               "'A'::varchar AS flg_ind_origem_reg, cr.cod_ftipo_credito, '0'::varchar AS "
               "flg_ind_cred_ori, cr.vlr_bc_cred, cr.alq_contrib, cr.qtd_bc_contrib, "
               "cr.alq_contrib_quant, cr.vlr_cred, case when cr.ordem = 1 then aj.vl_acres else "
               "0 end AS vlr_ajus_acres, case when cr.ordem = 1 then aj.vl_reduc else 0 end AS "
               "vlr_ajus_reduc, 0 AS vlr_cred_dif, cr.vlr_cred + case when cr.ordem = 1 then "
               "aj.vl_acres - aj.vl_reduc else 0 end AS vlr_cred_disp, '2'::varchar AS "
               "flg_ind_desc_cred, 0 AS vlr_cred_desc, 0 AS vlr_sld_cred from (select g.*, "
               "row_number() over (order by g.vlr_cred desc, g.cod_ftipo_credito, "
               "g.alq_contrib) AS ordem from (select b.cod_fcontribuinte, b.cod_ftipo_credito, "
               "b.%3 AS alq_contrib, sum(b.vlr_bc_contrib) AS vlr_bc_cred, nullif(sum(b.%5), 0) "
               "AS qtd_bc_contrib, case when min(b.%4) filter (where b.%5 <> 0) = max(b.%4) "
               "filter (where b.%5 <> 0) then nullif(max(b.%4) filter (where b.%5 <> 0), 0) end "
               "AS alq_contrib_quant, round(coalesce(sum(b.vlr_bc_contrib), 0) * b.%3 / 100 + "
               "sum(b.%5 * b.%4), 2) AS vlr_cred from (")
               .arg(periodo, c.Tipo, c.Alq, c.AlqQtd, c.Qtd) +
           Base +
           QStringLiteral(
               ") b where b.cod_ftipo_credito > 0 group by b.cod_fcontribuinte, "
               "b.cod_ftipo_credito, b.%1) g) cr cross join ")
               .arg(c.Alq) +
           AjustesCredito(A, Pis) + QStringLiteral(" aj");
}

QString MX05Det(const TApuracaoContrib& A, bool Pis, const QString& Base) {
    const TColunasContrib c = Colunas(Pis);
    return QStringLiteral("select ") + TxtContrib(A.CodContribuinte) +
           QStringLiteral("::varchar AS cod_fcontribuinte, ") + DtContrib(A.TipoBD, A.DataInicial) +
           QStringLiteral(" AS dta_ini_escrita, ") + DtContrib(A.TipoBD, A.DataFinal) +
           QStringLiteral(
               " AS dta_fim_escrita, '%1'::varchar AS flg_tipo_contrib, 'A'::varchar AS "
               "flg_ind_origem_reg, b.cod_fnat_bc_cred, b.cod_fcst_contrib, "
               "sum(b.vlr_bc_contrib) AS vlr_bc_contrib_tot, null::numeric AS "
               "vlr_bc_contrib_cum, sum(b.vlr_bc_contrib) AS vlr_bc_contrib_nc, "
               "sum(b.vlr_bc_contrib) AS vlr_bc_contrib, sum(b.%3) AS qtd_bc_contrib_tot, 0 AS "
               "qtd_bc_contrib, case when b.cod_fnat_bc_cred = 13 then 'Conforme Lei N. XXXX ' "
               "end AS des_cred, '0'::varchar AS flg_ind_cred_ori, b.cod_ftipo_credito, b.%2 AS "
               "alq_contrib, ")
               .arg(c.Tipo, c.Alq, c.Qtd) +
           LicencaContrib(A.CodContribuinte) + QStringLiteral(" AS cnpj_licenca from (") + Base +
           QStringLiteral(
               ") b where b.cod_ftipo_credito > 0 group by b.cod_fnat_bc_cred, "
               "b.cod_fcst_contrib, b.cod_ftipo_credito, b.%1")
               .arg(c.Alq);
}

// Contribution detail rows of one contribution: per contribution code, rate and rate per
// quantity; the revenue, the base and the contribution are the sums of those of the items (of
// documents, other documents and coupons) as the file's detail records carry them, and the
// quantity base is summed. The period's adjustments go, whole, to the largest contribution
// (ties: code, then rate); vlr_cont_per has them applied.
QString MY10Det(const TApuracaoContrib& A, bool Pis, const QString& Base) {
    const TColunasContrib c = Colunas(Pis);
    return QStringLiteral("select ") + TxtContrib(A.CodContribuinte) +
           QStringLiteral("::varchar AS cod_fcontribuinte, ") + DtContrib(A.TipoBD, A.DataInicial) +
           QStringLiteral(" AS dta_ini_escrita, ") + DtContrib(A.TipoBD, A.DataFinal) +
           QStringLiteral(
               " AS dta_fim_escrita, '%1'::varchar AS flg_tipo_contrib, 'A'::varchar AS "
               "flg_ind_origem_reg, v.cod_fnat_cont_rec, v.vl_receita AS vlr_rec_brt, "
               "v.vl_contrib AS vlr_bc_cont, v.alq_contrib, v.qtd_bc_contrib, "
               "v.alq_contrib_quant, v.vlr_cont_apur, case when v.ordem = 1 then aj.vl_bc_acres "
               "else 0 end AS vlr_ajus_acres_bc, case when v.ordem = 1 then aj.vl_bc_reduc else "
               "0 end AS vlr_ajus_reduc_bc, case when v.ordem = 1 then aj.vl_acres else 0 end AS "
               "vlr_ajus_acres, case when v.ordem = 1 then aj.vl_reduc else 0 end AS "
               "vlr_ajus_reduc, 0 AS vlr_cont_difer, 0 AS vlr_cont_difer_ant, v.vlr_cont_apur + "
               "case when v.ordem = 1 then aj.vl_acres - aj.vl_reduc else 0 end AS vlr_cont_per "
               "from (select g.*, row_number() over (order by g.vlr_cont_apur desc, "
               "g.cod_fnat_cont_rec, g.alq_contrib) AS ordem from (select y.cod_fnat_cont_rec, "
               "y.%2 AS alq_contrib, nullif(y.%3, 0) AS alq_contrib_quant, nullif(sum(y.%4), 0) "
               "AS qtd_bc_contrib, sum(y.vlr_item) AS vl_receita, coalesce(sum(y.vlr_bc_%5), 0) "
               "AS vl_contrib, coalesce(sum(y.vlr_%5), 0) AS vlr_cont_apur from (")
               .arg(c.Tipo, c.Alq, c.AlqQtd, c.Qtd,
                    Pis ? QStringLiteral("pis") : QStringLiteral("cofins")) +
           Base +
           QStringLiteral(
               ") y group by y.cod_fnat_cont_rec, y.%1, nullif(y.%2, 0)) g) v cross join ")
               .arg(c.Alq, c.AlqQtd) +
           AjustesContribuicao(A, Pis) + QStringLiteral(" aj");
}

// Contribution rows over the detail rows. A type without detail rows still gets its row of
// zeros, so a month of purchases only is computed.
QString MY00(const TApuracaoContrib& A, bool Pis, const QString& Base) {
    const QString tipo = Pis ? QStringLiteral("1") : QStringLiteral("2");
    const bool cum = A.Incidencia == titCumulativo;
    const QString soma = QStringLiteral("coalesce(sum(d.%1), 0)");
    QString per = soma.arg(QStringLiteral("vlr_cont_per"));
    QString perCum = per;
    if (A.Incidencia == titAmbos) {
        // Under both regimes each code's contribution goes to its own regime's total.
        const QString filtro = QStringLiteral(
            "coalesce(sum(d.vlr_cont_per) filter (where d.cod_fnat_cont_rec %1 in "
            "(%2)), 0)");
        per = filtro.arg(QStringLiteral("not"), QLatin1String(kCodigosCumulativos));
        perCum = filtro.arg(QString(), QLatin1String(kCodigosCumulativos));
    }
    return QStringLiteral("select ") + TxtContrib(A.CodContribuinte) +
           QStringLiteral("::varchar AS cod_fcontribuinte, ") + DtContrib(A.TipoBD, A.DataInicial) +
           QStringLiteral(" AS dta_ini_escrita, ") + DtContrib(A.TipoBD, A.DataFinal) +
           QStringLiteral(
               " AS dta_fim_escrita, '%1'::varchar AS flg_tipo_contrib, 0 AS vlr_tot_cred_desc, 0 "
               "AS vlr_tot_cred_desc_ant, 0 AS vlr_tot_cont_nc_dev, 0 AS vlr_cont_nc_rec, %2 AS "
               "vlr_tot_cont_nc_per, %3 AS vlr_tot_cont_cum_per, 0 AS vlr_out_ded_cum, 0 AS "
               "vlr_ret_nc, 0 AS vlr_out_ded_nc, 0 AS vlr_ret_cum, 0 AS vlr_cont_cum_rec, 0 AS "
               "vlr_tot_cont_rec, ")
               .arg(tipo, cum ? QStringLiteral("0") : per,
                    cum || A.Incidencia == titAmbos ? perCum : QStringLiteral("0")) +
           LicencaContrib(A.CodContribuinte) + QStringLiteral(" AS cnpj_licenca from (") +
           MY10Det(A, Pis, Base) + QStringLiteral(") d");
}

// A load's base (the period's items grouped) read once for PIS and COFINS: the statement's
// rows read it by name.
QString BaseUmaVez(const QString& Nome, const QString& Base) {
    return QStringLiteral("WITH %1 AS MATERIALIZED (").arg(Nome) + Base + QStringLiteral(") ");
}

const QString kLerBase = QStringLiteral("select * from %1");

}  // namespace

// Both ranges in one pass over the taxpayer's documents dated in the period either way.
QString SQLFaixasContrib(const TApuracaoContrib& A) {
    const QString entrada = QString(QLatin1String(kDataEntradaContrib))
                                .replace(QStringLiteral("dfc."), QStringLiteral("f.")) +
                            EntreContrib(A);
    const QString emissao = QString(QLatin1String(kDataEmissaoContrib))
                                .replace(QStringLiteral("dfc."), QStringLiteral("f.")) +
                            EntreContrib(A);
    return QStringLiteral(
               "select min(f.chv_escrita) filter (where %1) AS ent_ini, max(f.chv_escrita) "
               "filter (where %1) AS ent_fim, min(f.chv_escrita) filter (where %2) AS emi_ini, "
               "max(f.chv_escrita) filter (where %2) AS emi_fim from tab_fdocto_fiscal f where "
               "f.cod_fcontribuinte = %3 and (%1 or %2)")
        .arg(entrada, emissao, TxtContrib(A.CodContribuinte));
}

void LerFaixasContrib(TConexaoServidor& Conexao, TApuracaoContrib& A) {
    TClientDataSet ds;
    Conexao.AbrirSQL(SQLFaixasContrib(A), ds);
    ds.First();
    const auto faixa = [&](const char* Ini, const char* Fim, qint64& De, qint64& Ate) {
        const TField* i = ds.FieldByName(QLatin1String(Ini));
        const TField* f = ds.FieldByName(QLatin1String(Fim));
        De = 1;
        Ate = 0;
        if (!ds.IsEmpty() && !i->IsNull() && !f->IsNull()) {
            De = i->AsString().toLongLong();
            Ate = f->AsString().toLongLong();
        }
    };
    faixa("ent_ini", "ent_fim", A.ChvEntradaIni, A.ChvEntradaFim);
    faixa("emi_ini", "emi_fim", A.ChvEmissaoIni, A.ChvEmissaoFim);
    A.FaixasLidas = true;
}

QString SQLApuraCreditoContribLeitura(const QString& CodContribuinte, const QString& TipoContrib,
                                      const QString& /*Versao*/, TConexaoServidor* ConexaoServidor,
                                      const QDate& DataInicial, const QDate& DataFinal) {
    const TTipoBD TipoBD = ConexaoServidor->TipoBD();
    QString sql = QStringLiteral(
                      "select cca.cod_fcontribuinte, cca.dta_ini_escrita, cca.dta_fim_escrita, "
                      "cca.flg_tipo_contrib, cca.flg_ind_origem_reg, cca.cod_ftipo_credito, "
                      "cca.flg_ind_cred_ori, cca.alq_contrib from tab_fccredito_apur cca where "
                      "cca.cod_fcontribuinte = ") +
                  TxtContrib(CodContribuinte) +
                  PeriodoContrib(QStringLiteral("cca"), TipoBD, DataInicial, DataFinal);
    if (!TipoContrib.isEmpty())
        sql += QStringLiteral(" and cca.flg_tipo_contrib = ") + TxtContrib(TipoContrib);
    // Credits are used by credit type, then rate.
    return sql + QStringLiteral(
                     " order by cca.cod_ftipo_credito, cca.alq_contrib, cca.flg_ind_origem_reg, "
                     "cca.flg_ind_cred_ori");
}

QString SQLApuraControleCreditoLeitura(const QString& CodContribuinte, const QString& TipoContrib,
                                       const QString& Modo, TConexaoServidor* ConexaoServidor,
                                       const QString& /*Versao*/, const QDate& DataInicial,
                                       const QDate& DataFinal) {
    const TTipoBD TipoBD = ConexaoServidor->TipoBD();
    QString sql;
    if (Modo == QStringLiteral("A")) {
        sql = QStringLiteral(
                  "select ccco.cod_fcontribuinte, ccco.num_ccredito_controle, "
                  "ccco.dta_ini_escrita, ccco.dta_fim_escrita, ccco.flg_tipo_contrib, "
                  "ccco.flg_ind_origem_reg, ccco.cod_ftipo_credito, ccco.flg_ind_cred_ori from "
                  "tab_fccredito_controle ccco where ccco.cod_fcontribuinte = ") +
              TxtContrib(CodContribuinte) +
              PeriodoContrib(QStringLiteral("ccco"), TipoBD, DataInicial, DataFinal) +
              QStringLiteral(" and ccco.flg_ind_origem_reg = 'A'");
    } else {
        sql = QStringLiteral(
                  "select ccco.cod_fcontribuinte, 0 AS num_credito_utilizado, %1 AS "
                  "dta_ini_escrita, %2 AS dta_fim_escrita, ccco.flg_tipo_contrib, "
                  "ccco.flg_ind_origem_reg, ccco.cod_ftipo_credito, ccco.flg_ind_cred_ori, "
                  "ccco.cod_fparticipante, ccco.vlr_cred_apu, ccco.vlr_cred_ext_apu, "
                  "ccco.vlr_tot_cred_apu, ccco.vlr_cred_desc_pa_ant, ccco.vlr_cred_per_pa_ant, "
                  "ccco.vlr_cred_dcomp_pa_ant, ccco.vlr_sld_cred_fim AS vlr_sd_cred_disp_efd, 0 "
                  "AS vlr_cred_desc_efd, ccco.vlr_cred_per_efd, ccco.vlr_cred_dcomp_efd, "
                  "ccco.vlr_cred_trans, ccco.vlr_cred_out, ccco.vlr_sld_cred_fim, "
                  "ccco.num_ccredito_controle AS num_ccredito_controle_ref, ccco.dta_ini_escrita "
                  "AS dta_ini_escrita_ref, ccco.dta_fim_escrita AS dta_fim_escrita_ref from "
                  "tab_fccredito_controle ccco where ccco.cod_fcontribuinte = ")
                  .arg(DtContrib(TipoBD, DataInicial), DtContrib(TipoBD, DataFinal)) +
              TxtContrib(CodContribuinte);
        if (!TipoContrib.isEmpty())
            sql += QStringLiteral(" and ccco.flg_tipo_contrib = ") + TxtContrib(TipoContrib);
        sql += QStringLiteral(" and ccco.dta_fim_escrita < ") + DtContrib(TipoBD, DataInicial) +
               QStringLiteral(" and ccco.vlr_sld_cred_fim > 0");
    }
    return sql + QStringLiteral(" order by ccco.dta_ini_escrita desc, ccco.num_ccredito_controle");
}

QString SQLApuraSaldosCredContrib(const QString& CodContribuinte, const QString& TipoContrib,
                                  const QString& /*Versao*/, TConexaoServidor* ConexaoServidor,
                                  const QDate& DataInicial, const QDate& DataFinal) {
    const TTipoBD TipoBD = ConexaoServidor->TipoBD();
    return QStringLiteral(
               "select s.vlr_sld_cred_ant, s.vlr_sld_cred_per, s.vlr_sld_cred_ant + "
               "s.vlr_sld_cred_per AS vlr_sld_cred_transp from (select (select "
               "coalesce(sum(ccco.vlr_sld_cred_fim), 0) from tab_fccredito_controle ccco where "
               "ccco.cod_fcontribuinte = %1 and ccco.flg_tipo_contrib = %2 and "
               "ccco.dta_fim_escrita < %3) AS vlr_sld_cred_ant, (select "
               "coalesce(sum(cca.vlr_sld_cred), 0) from tab_fccredito_apur cca where "
               "cca.cod_fcontribuinte = %1 and cca.flg_tipo_contrib = %2")
               .arg(TxtContrib(CodContribuinte), TxtContrib(TipoContrib),
                    DtContrib(TipoBD, DataInicial)) +
           PeriodoContrib(QStringLiteral("cca"), TipoBD, DataInicial, DataFinal) +
           QStringLiteral(") AS vlr_sld_cred_per) s");
}

QString SQLApuraMX05(const TApuracaoContrib& A) {
    const QString cst = A.TipoProcSPED == tpsPisCofins
                            ? QStringLiteral(" and %1.cod_fcst_pis in (") +
                                  QLatin1String(kCstCredito) + QLatin1Char(')')
                            : QString();
    return QStringLiteral(
               "select dfi.cod_fcontribuinte, 'DFS'::text AS origem, "
               "coalesce(nullif(dfi.cod_ftipo_credito, 0), 199) AS cod_ftipo_credito, "
               "coalesce(nullif(cf.cod_fnat_bc_cred, 0), nullif(dfi.cod_fnat_bc_cred, "
               "'')::numeric, 1) AS cod_fnat_bc_cred, dfi.cod_fcst_pis AS cod_fcst_contrib, "
               "coalesce(dfi.alq_pis, 0) AS alq_pis, coalesce(dfi.alq_cofins, 0) AS alq_cofins, "
               "coalesce(dfi.alq_pis_qtd, 0) AS alq_pis_qtd, sum(coalesce(dfi.qtd_base_calc_pis, "
               "0)) AS qtd_base_calc_pis, coalesce(dfi.alq_cofins_qtd, 0) AS alq_cofins_qtd, "
               "sum(coalesce(dfi.qtd_base_calc_cofins, 0)) AS qtd_base_calc_cofins, "
               "sum(dfi.vlr_base_calc_pis) AS vlr_bc_contrib, sum(dfi.vlr_pis) AS vlr_pis, "
               "sum(dfi.vlr_cofins) AS vlr_cofins from (") +
           ItensAgrupados(
               A, QStringLiteral("dfi.cod_fcfop, dfi.cod_ftipo_credito, dfi.cod_fnat_bc_cred"),
               QStringLiteral("dfi.vlr_base_calc_pis"), "'0', '2'", kDataEntradaContrib,
               cst.arg(QStringLiteral("dfi"))) +
           QStringLiteral(
               ") dfi left join tab_fcfop cf on cf.cod_fcfop = dfi.cod_fcfop group by "
               "dfi.cod_fcontribuinte, coalesce(nullif(dfi.cod_ftipo_credito, 0), 199), "
               "coalesce(nullif(cf.cod_fnat_bc_cred, 0), nullif(dfi.cod_fnat_bc_cred, "
               "'')::numeric, 1), dfi.cod_fcst_pis, coalesce(dfi.alq_pis, 0), "
               "coalesce(dfi.alq_cofins, 0), coalesce(dfi.alq_pis_qtd, 0), "
               "coalesce(dfi.alq_cofins_qtd, 0) union all select dxi.cod_fcontribuinte, "
               "'DFX'::text AS origem, coalesce(nullif(dxi.cod_ftipo_credito, 0), 199), "
               "coalesce(nullif(dxi.cod_fnat_bc_cred::text, '')::numeric, 1), dxi.cod_fcst_pis, "
               "coalesce(dxi.alq_pis, 0), coalesce(dxi.alq_cofins, 0), 0.00, 0.00, 0.00, 0.00, "
               "sum(dxi.vlr_base_calc_pis), sum(dxi.vlr_pis), sum(dxi.vlr_cofins) from "
               "tab_fdocto_ex_item dxi join tab_fdocto_ex dxc on ") +
           ChaveContrib(QStringLiteral("dxi"), QStringLiteral("dxc"), "cod_fdocto_ex",
                        "flg_docto_ex") +
           QStringLiteral(" where dxc.cod_fcontribuinte = ") + TxtContrib(A.CodContribuinte) +
           cst.arg(QStringLiteral("dxi")) + OutroDocumentoValido() +
           QStringLiteral(" and coalesce(dxc.dta_ent_sai_aquis_serv, dxc.dta_docto_ex)") +
           EntreContrib(A) +
           QStringLiteral(
               " group by dxi.cod_fcontribuinte, coalesce(nullif(dxi.cod_ftipo_credito, 0), 199), "
               "coalesce(nullif(dxi.cod_fnat_bc_cred::text, '')::numeric, 1), dxi.cod_fcst_pis, "
               "coalesce(dxi.alq_pis, 0), coalesce(dxi.alq_cofins, 0)");
}

QString SQLApuraM100(const TApuracaoContrib& A) {
    return MX00(A, true, SQLApuraMX05(A));
}

QString SQLApuraM500(const TApuracaoContrib& A) {
    return MX00(A, false, SQLApuraMX05(A));
}

QString SQLApuraM105(const TApuracaoContrib& A) {
    return MX05Det(A, true, SQLApuraMX05(A));
}

QString SQLApuraM505(const TApuracaoContrib& A) {
    return MX05Det(A, false, SQLApuraMX05(A));
}

QString SQLApuraMY10(const TApuracaoContrib& A) {
    const bool ambos = A.Incidencia == titAmbos;
    // The contribution code of a CST under the regime, valid in the period. Under both regimes
    // the line's regime is the one of the contribution code its item carries (a cumulative code,
    // 51 to 54, 31 or 72, puts it under the cumulative regime, any other under the
    // non-cumulative one); a line without one is cumulative when it is of the basic rate (CST
    // 01) at the cumulative basic rate (PIS 0,65 %, COFINS 3 %), non-cumulative otherwise. The
    // table then gives the code of its CST under that regime (01, 02, 03 or 51, 52, 53).
    const auto natureza = [&](const QString& Cst, const QString& CodigoItem) {
        QString inc = TxtContrib(TiposFiscais::TipoIncidenciaTributariaToString(A.Incidencia));
        if (ambos) {
            const QString cum =
                TxtContrib(TiposFiscais::TipoIncidenciaTributariaToString(titCumulativo));
            inc = QStringLiteral(
                      "(case when %1 in (%2) then %3 when %1 is not null then %4 when %5 = 1 and "
                      "coalesce(%6.alq_pis, 0) = %7 then %3 else %4 end)")
                      .arg(CodigoItem, QLatin1String(kCodigosCumulativos), cum, inc, Cst,
                           Cst.section(QLatin1Char('.'), 0, 0), QLatin1String(kAlqPisCumulativa));
        }
        return QStringLiteral(
                   " join tab_fnat_cont_rec ncr on ncr.cod_fcst_contrib = %1 and "
                   "ncr.cod_finc_trib = %2 and ncr.flg_find_apur = 'C' and (ncr.dta_ini is null "
                   "or ncr.dta_ini <= %3) and (ncr.dta_fin is null or ncr.dta_fin >= %4)")
            .arg(Cst, inc, DtContrib(A.TipoBD, A.DataFinal), DtContrib(A.TipoBD, A.DataInicial));
    };
    // The columns of one source under the alias a: its revenue (Receita), its PIS and COFINS
    // bases (BasePis, BaseCofins) and contributions.
    const auto colunas = [](const QString& a, const QString& Origem, const QString& AlqPisQtd,
                            const QString& QtdPis, const QString& AlqCofQtd, const QString& QtdCof,
                            const QString& Receita, const QString& BasePis,
                            const QString& BaseCofins) {
        return QStringLiteral(
                   "select %1.cod_fcontribuinte, '%2'::text AS origem, %1.cod_fcst_pis AS "
                   "cod_fcst_contrib, ncr.cod_fnat_cont_rec, coalesce(%1.alq_pis, 0) AS alq_pis, "
                   "coalesce(%1.alq_cofins, 0) AS alq_cofins, coalesce(%1.%3, 0) AS alq_pis_qtd, "
                   "sum(coalesce(%1.%4, 0)) AS qtd_base_calc_pis, coalesce(%1.%5, 0) AS "
                   "alq_cofins_qtd, sum(coalesce(%1.%6, 0)) AS qtd_base_calc_cofins, "
                   "sum(%7) AS vlr_item, sum(%8) AS vlr_bc_pis, sum(%9) AS vlr_bc_cofins, "
                   "sum(%1.vlr_pis) AS vlr_pis, sum(%1.vlr_cofins) AS vlr_cofins from ")
            .arg(a, Origem, AlqPisQtd, QtdPis, AlqCofQtd, QtdCof, Receita, BasePis, BaseCofins);
    };
    const auto grupo = [](const QString& a, const QString& AlqPisQtd, const QString& AlqCofQtd) {
        return QStringLiteral(
                   " group by %1.cod_fcontribuinte, %1.cod_fcst_pis, ncr.cod_fnat_cont_rec, "
                   "coalesce(%1.alq_pis, 0), coalesce(%1.alq_cofins, 0), coalesce(%1.%2, 0), "
                   "coalesce(%1.%3, 0)")
            .arg(a, AlqPisQtd, AlqCofQtd);
    };
    const QString c = TxtContrib(A.CodContribuinte);
    return colunas(QStringLiteral("dfi"), QStringLiteral("DFS"), QStringLiteral("alq_pis_qtd"),
                   QStringLiteral("qtd_base_calc_pis"), QStringLiteral("alq_cofins_qtd"),
                   QStringLiteral("qtd_base_calc_cofins"), QStringLiteral("dfi.vlr_item"),
                   QStringLiteral("dfi.vlr_bc_pis"), QStringLiteral("dfi.vlr_bc_cofins")) +
           QLatin1Char('(') +
           // The revenue of an item by the rule of the accounting value: its goods net of every
           // unconditional discount (the header's share included), with the freight, insurance
           // and other expenses charged.
           // Under both regimes the items are kept apart by the contribution code they carry.
           ItensAgrupados(A, ambos ? QStringLiteral("dfi.cod_fnat_cont_rec") : QString(),
                          ValorContabilItem::Receita(QStringLiteral("dfi"), QStringLiteral("dfc"),
                                                     QStringLiteral("dfp")),
                          "'1', '3'", kDataEmissaoContrib, QString(), QStringLiteral("vlr_item")) +
           QStringLiteral(") dfi") +
           natureza(QStringLiteral("dfi.cod_fcst_pis"), QStringLiteral("dfi.cod_fnat_cont_rec")) +
           grupo(QStringLiteral("dfi"), QStringLiteral("alq_pis_qtd"),
                 QStringLiteral("alq_cofins_qtd")) +
           QStringLiteral(" union all ") +
           // The other documents as F100 writes them: dated in the period, not extemporaneous.
           colunas(QStringLiteral("dxi"), QStringLiteral("DFX"), QStringLiteral("alq_pis_qtd_dif"),
                   QStringLiteral("qtd_base_calc_pis_dif"), QStringLiteral("alq_cofins_qtd_dif"),
                   QStringLiteral("qtd_base_calc_cofins_dif"),
                   QStringLiteral("coalesce(dxi.vlr_item, 0) - coalesce(dxi.vlr_desconto, 0)"),
                   QStringLiteral("dxi.vlr_base_calc_pis"),
                   QStringLiteral("coalesce(dxi.vlr_base_calc_cofins, dxi.vlr_base_calc_pis)")) +
           QStringLiteral("tab_fdocto_ex dxc join tab_fdocto_ex_item dxi on ") +
           ChaveContrib(QStringLiteral("dxi"), QStringLiteral("dxc"), "cod_fdocto_ex",
                        "flg_docto_ex") +
           natureza(QStringLiteral("dxi.cod_fcst_pis"),
                    PesquisaTabelaCodigo::CodigoTextoComoNumero(
                        QStringLiteral("dxi.cod_fnat_cont_rec"))) +
           QStringLiteral(" where dxc.cod_fcontribuinte = ") + c + OutroDocumentoValido() +
           QStringLiteral(
               " and dxc.flg_docto_ex = '0' and dxc.flg_docto_extemporaneo = 'N' and "
               "dxc.dta_docto_ex") +
           EntreContrib(A) +
           grupo(QStringLiteral("dxi"), QStringLiteral("alq_pis_qtd_dif"),
                 QStringLiteral("alq_cofins_qtd_dif")) +
           QStringLiteral(" union all ") +
           // Coupons, CF-e and NFC-e from coupons that count by the one cancellation rule and
           // in the contributions, of an equipment in use on their day as the file's coupon
           // records take them (a printer's under its day's Z reduction where the file carries
           // the coupons per day, C405), each by its value and bases net of its cancelled part.
           colunas(QStringLiteral("ecf"), QStringLiteral("ECF"), QStringLiteral("alq_pis_qtd"),
                   QStringLiteral("qtd_base_calc_pis"), QStringLiteral("alq_cofins_qtd"),
                   QStringLiteral("qtd_base_calc_cofins"),
                   SituacaoCupomSQL::ValorLiquido(QStringLiteral("ecf")),
                   SituacaoCupomSQL::BaseContribuicao(QStringLiteral("ecf"), QStringLiteral("pis")),
                   SituacaoCupomSQL::BaseContribuicao(QStringLiteral("ecf"),
                                                      QStringLiteral("cofins"))) +
           QStringLiteral("tab_fmovto_ecf ecf") +
           natureza(QStringLiteral("ecf.cod_fcst_pis"),
                    PesquisaTabelaCodigo::CodigoTextoComoNumero(
                        QStringLiteral("ecf.cod_fnat_cont_rec"))) +
           QStringLiteral(" where ecf.cod_fcontribuinte = ") + c +
           QStringLiteral(" and ecf.dta_movto_ecf") + EntreContrib(A) +
           SituacaoCupomSQL::Conta(QStringLiteral("ecf")) +
           SituacaoCupomSQL::ContaContribuicoes(QStringLiteral("ecf")) +
           SituacaoCupomSQL::EquipamentoEmUso(QStringLiteral("ecf"),
                                              RegistrosNaoCumulativos(A.Incidencia)) +
           grupo(QStringLiteral("ecf"), QStringLiteral("alq_pis_qtd"),
                 QStringLiteral("alq_cofins_qtd"));
}

QString SQLApuraM210(const TApuracaoContrib& A) {
    return MY10Det(A, true, SQLApuraMY10(A));
}

QString SQLApuraM610(const TApuracaoContrib& A) {
    return MY10Det(A, false, SQLApuraMY10(A));
}

QString SQLApuraM200(const TApuracaoContrib& A) {
    return MY00(A, true, SQLApuraMY10(A));
}

QString SQLApuraM600(const TApuracaoContrib& A) {
    return MY00(A, false, SQLApuraMY10(A));
}

// Each load reads its base (the period's items grouped) once for both of its tables: the
// header rows are stored by a statement of the WITH, the detail rows by the statement itself, so
// the items are read twice per computation instead of four times.
QString SQLCargaCreditoApur(const TApuracaoContrib& A) {
    return BaseUmaVez(QStringLiteral("mx05"), SQLApuraMX05(A)) +
           QStringLiteral(
               ", cab AS (INSERT INTO TAB_FCCREDITO_APUR (cod_fcontribuinte, dta_ini_escrita, "
               "dta_fim_escrita, flg_tipo_contrib, flg_ind_origem_reg, cod_ftipo_credito, "
               "flg_ind_cred_ori, vlr_bc_cred, alq_contrib, qtd_bc_contrib, alq_contrib_quant, "
               "vlr_cred, vlr_ajus_acres, vlr_ajus_reduc, vlr_cred_dif, vlr_cred_disp, "
               "flg_ind_desc_cred, vlr_cred_desc, vlr_sld_cred, cnpj_licenca) SELECT c.*, ") +
           LicencaContrib(A.CodContribuinte) + QStringLiteral(" FROM (") +
           MX00(A, true, kLerBase.arg(QStringLiteral("mx05"))) + QStringLiteral(" UNION ALL ") +
           MX00(A, false, kLerBase.arg(QStringLiteral("mx05"))) +
           QStringLiteral(
               ") c WHERE c.cod_ftipo_credito > 0) INSERT INTO TAB_FCCREDITO_APUR_DET "
               "SELECT * FROM (") +
           MX05Det(A, true, kLerBase.arg(QStringLiteral("mx05"))) + QStringLiteral(" UNION ALL ") +
           MX05Det(A, false, kLerBase.arg(QStringLiteral("mx05"))) +
           QStringLiteral(") d WHERE d.cod_ftipo_credito > 0");
}

QString SQLCargaContribApur(const TApuracaoContrib& A) {
    return BaseUmaVez(QStringLiteral("my10"), SQLApuraMY10(A)) +
           QStringLiteral(
               ", cab AS (INSERT INTO TAB_FCCONTRIB_APUR (cod_fcontribuinte, dta_ini_escrita, "
               "dta_fim_escrita, flg_tipo_contrib, vlr_tot_cred_desc, vlr_tot_cred_desc_ant, "
               "vlr_tot_cont_nc_dev, vlr_cont_nc_rec, vlr_tot_cont_nc_per, "
               "vlr_tot_cont_cum_per, vlr_out_ded_cum, vlr_ret_nc, vlr_out_ded_nc, "
               "vlr_ret_cum, vlr_cont_cum_rec, vlr_tot_cont_rec, cnpj_licenca) ") +
           MY00(A, true, kLerBase.arg(QStringLiteral("my10"))) + QStringLiteral(" UNION ALL ") +
           MY00(A, false, kLerBase.arg(QStringLiteral("my10"))) +
           QStringLiteral(
               ") INSERT INTO TAB_FCCONTRIB_APUR_DET (cod_fcontribuinte, dta_ini_escrita, "
               "dta_fim_escrita, flg_tipo_contrib, flg_ind_origem_reg, cod_fnat_cont_rec, "
               "vlr_rec_brt, vlr_bc_cont, alq_contrib, qtd_bc_contrib, alq_contrib_quant, "
               "vlr_cont_apur, vlr_ajus_acres_bc, vlr_ajus_reduc_bc, vlr_ajus_acres, "
               "vlr_ajus_reduc, vlr_cont_difer, vlr_cont_difer_ant, vlr_cont_per, cnpj_licenca) "
               "SELECT d.*, ") +
           LicencaContrib(A.CodContribuinte) + QStringLiteral(" FROM (") +
           MY10Det(A, true, kLerBase.arg(QStringLiteral("my10"))) + QStringLiteral(" UNION ALL ") +
           MY10Det(A, false, kLerBase.arg(QStringLiteral("my10"))) + QStringLiteral(") d");
}

QStringList SQLCargasContrib(const TApuracaoContrib& A) {
    // The loads group the items by up to a dozen columns: the planner foresees about as many
    // groups as items and, past a few hundred thousand items, sorts them on disk within the
    // default memory, though a month has a handful of groups. With this memory it keeps the
    // groups in a hash table (a few kB used). The items' revenue and bases carry the rule of
    // the document's shares (ValorContabilItem), whose sub-queries run only for the few items
    // that need them: compiling them to machine code would cost seconds a month and save
    // nothing, so the loads run without it. SET LOCAL: until the transaction ends.
    return {QStringLiteral("SET LOCAL work_mem = '32MB'"), QStringLiteral("SET LOCAL jit = off"),
            SQLCargaCreditoApur(A), SQLCargaContribApur(A)};
}

QString SQLContribuicoesApuradas(const QString& CodContribuinte, TTipoBD TipoBD,
                                 const QDate& DataInicial, const QDate& DataFinal) {
    return QStringLiteral(
               "select cap.flg_tipo_contrib, case when cap.flg_tipo_contrib = '1' then 'PIS' "
               "else 'COFINS' end AS des_tipo_contrib, cap.vlr_tot_cont_nc_per, "
               "cap.vlr_tot_cred_desc, cap.vlr_tot_cred_desc_ant, cap.vlr_tot_cont_nc_dev, "
               "cap.vlr_ret_nc, cap.vlr_out_ded_nc, cap.vlr_cont_nc_rec, "
               "cap.vlr_tot_cont_cum_per, cap.vlr_ret_cum, cap.vlr_out_ded_cum, "
               "cap.vlr_cont_cum_rec, cap.vlr_tot_cont_rec from tab_fccontrib_apur cap where "
               "cap.cod_fcontribuinte = ") +
           TxtContrib(CodContribuinte) +
           PeriodoContrib(QStringLiteral("cap"), TipoBD, DataInicial, DataFinal) +
           QStringLiteral(" order by cap.flg_tipo_contrib");
}

QString SQLUsoCreditoPeriodoFechado(const QString& CodContribuinte, TTipoBD TipoBD,
                                    const QDate& DataInicial, const QDate& DataFinal) {
    return QStringLiteral(
               "select min(u.dta_ini_escrita) AS dta_ini_escrita from tab_fcredito_utilizado u "
               "where u.cod_fcontribuinte = %1 and u.dta_ini_escrita_ref = %2 and "
               "u.dta_fim_escrita_ref = %3 and (select e.flg_status_escrita from "
               "tab_fescrita_fiscal e where e.cod_fcontribuinte = u.cod_fcontribuinte and "
               "e.flg_livro_fiscal = 'C' and e.dta_ini_escrita = u.dta_ini_escrita order by "
               "e.num_fescrita_fiscal desc limit 1) in ('F', 'G')")
        .arg(TxtContrib(CodContribuinte), DtContrib(TipoBD, DataInicial),
             DtContrib(TipoBD, DataFinal));
}

}  // namespace ApuraSPED
