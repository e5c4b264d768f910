#include "U_ApuraSPED.h"

#include <QStringList>

#include "U_AjusteApuracaoSQL.h"
#include "U_ApuraAjustesDocumento.h"
#include "U_BlocoSPED.h"
#include "U_ConexaoServidor.h"
#include "U_SQLSPED.h"
#include "U_SQLSPEDBlocoC.h"

namespace ApuraSPED {

namespace {

QString Txt(const QString& Valor) {
    return TConexaoServidor::Texto(Valor);
}

QString Dt(const TPeriodoApuracao& P, const QDate& Data) {
    return P.Conexao->DataToSQL(Data);
}

QString Entre(const TPeriodoApuracao& P) {
    return QStringLiteral(" between ") + Dt(P, P.DtaIni) + QStringLiteral(" and ") +
           Dt(P, P.DtaFim);
}

// " and <a>.cod_fcontribuinte = ... and <a>.cod_festabelecimento = ..."
QString Estab(const TPeriodoApuracao& P, const QString& Alias) {
    return QStringLiteral(" and %1.cod_fcontribuinte = ").arg(Alias) + Txt(P.CodContribuinte) +
           QStringLiteral(" and %1.cod_festabelecimento = ").arg(Alias) + Txt(P.CodEstabelecimento);
}

// The previous period's rows of alias a.
QString Anterior(const TPeriodoApuracao& P, const QString& Alias) {
    const QString ini = Dt(P, P.DtaIni);
    return QStringLiteral(
               " and %1.dta_ini_escrita = add_months(%2, -1) and %1.dta_fim_escrita = "
               "last_day(add_months(%2, -1))")
        .arg(Alias, ini);
}

QString Periodo(const TPeriodoApuracao& P, const QString& Alias) {
    return QStringLiteral(" and %1.dta_ini_escrita = ").arg(Alias) + Dt(P, P.DtaIni) +
           QStringLiteral(" and %1.dta_fim_escrita = ").arg(Alias) + Dt(P, P.DtaFim);
}

// The seven key columns of a document's child row c against document d.
QString ChaveDoctoApuracao(const QString& Filho, const QString& Docto) {
    QStringList partes;
    for (const char* col : {"cod_fcontribuinte", "cod_festabelecimento", "cod_fdocto_fiscal",
                            "flg_docto_fiscal", "cod_fparticipante", "chv_escrita", "cod_fsistema"})
        partes << QStringLiteral("%1.%3 = %2.%3").arg(Filho, Docto, QLatin1String(col));
    return partes.join(QStringLiteral(" and "));
}

// The state of a municipality code: its first two digits.
QString UFDoMunicipio(const QString& AliasUF, const QString& Municipio) {
    return QStringLiteral("%1.cod_uf_ibge::text = substr(%2::text, 1, 2)").arg(AliasUF, Municipio);
}

const char* const kCfopsDevolucaoST =
    "1410, 1411, 1414, 1415, 1660, 1661, 1662, 2410, 2411, 2414, 2415, 2660, 2661, 2662";

QString FiltroRegistro(const QString& Registro) {
    const QString devolucao = QString::fromLatin1(kCfopsDevolucaoST);
    const QString entradas = QStringLiteral(" and df.flg_docto_fiscal in ('0', '1', '2')");
    const QString saidas = QStringLiteral(
        " and substr(dfi.cod_fcfop::text, 1, 1) in ('5', '6') and df.flg_docto_fiscal in ('3')");
    if (Registro == QLatin1String("E220C04"))
        return QStringLiteral(" and dfi.cod_fcfop in (%1)").arg(devolucao) + entradas;
    if (Registro == QLatin1String("E220C05"))
        return QStringLiteral(" and dfi.cod_fcfop in (1603, 2603)") + entradas;
    // The reimbursements (1603, 2603) have their own field: counted here too they would be
    // credited twice.
    if (Registro == QLatin1String("E220C06"))
        return QStringLiteral(" and dfi.cod_fcfop not in (%1, 1603, 2603)").arg(devolucao) +
               entradas;
    // The ST retained on the period's exits; that of a late exit (situation 01 or 07) is no
    // retention of the period but a special debit (DEB_ESP_ST), paid apart from the ledger.
    const QString tardio = QStringLiteral(" and df.cod_fsituacao in ('01', '07')");
    if (Registro == QLatin1String("E220C08"))
        return saidas + QStringLiteral(" and df.cod_fsituacao not in ('01', '07')");
    if (Registro == QLatin1String("E210C15"))
        return saidas + tardio;
    if (Registro == QLatin1String("E520C03"))
        return saidas;
    if (Registro == QLatin1String("E520C04"))
        return QStringLiteral(
            " and substr(dfi.cod_fcfop::text, 1, 1) in ('1', '2', '3') and df.flg_docto_fiscal "
            "in ('2')");
    return QString();
}

QString FiltroOperacoes(const TTipoIndOperSet& Operacoes) {
    QStringList codigos;
    for (TTipoIndOper op : {tdfNFEntrada, tdfNFSaida})
        if (Operacoes.contains(op))
            codigos << Txt(TiposFiscais::TipoIndOperToString(op));
    if (codigos.isEmpty())
        codigos << QStringLiteral("null");
    return QStringLiteral(
               " and (case dfi.flg_docto_fiscal when '3' then '1' when '2' then '0' else '9' "
               "end) in (") +
           codigos.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QString Soma(const QString& Coluna, const QString& Consulta) {
    return QStringLiteral("SELECT NVL(SUM(%1), 0) AS %1 FROM (").arg(Coluna) + Consulta +
           QStringLiteral(") reg");
}

// A document adjustment of the DIFAL/FCP ledger: a code of ten characters (the document
// adjustments' table) whose fourth character (the tax) is "2"; the other codes of ten belong to
// the ICMS and ICMS-ST ledgers, which take them by that character. The codes of eight the
// document window builds for an item's DIFAL (state, "2", use, "9999") carry the item's own
// DIFAL, which this ledger counts from the item: they add nothing.
QString AjusteDocumentoDIFAL(const QString& Alias) {
    return QStringLiteral(
               "length(%1.cod_ajuste_icms) = 10 and substr(%1.cod_ajuste_icms, 4, 1) = '2'")
        .arg(Alias);
}

// The DIFAL document adjustments per item key, product and code state, summed per use, with
// whether the item has any adjustment of each use. The use is the code's third character, as
// in the other ledgers: "3", "4", "5" a debit, "0", "1", "2" a credit, "6" a deduction, "7" a
// special debit. Filtro narrows the adjustments read (alias a).
QString AjustesDIFAL(const TPeriodoApuracao& P, const QString& Filtro = QString()) {
    QString usos;
    const struct {
        const char* nome;
        const char* codigos;
    } kUsos[] = {{"out_deb", "'3', '4', '5'"},
                 {"out_cred", "'0', '1', '2'"},
                 {"ded", "'6'"},
                 {"esp", "'7'"}};
    for (const auto& u : kUsos) {
        usos += QStringLiteral(
                    ", sum(case when substr(a.cod_ajuste_icms, 3, 1) in (%2) then "
                    "nvl(a.vlr_icms, 0) else 0 end) AS vlr_%1, max(case when "
                    "substr(a.cod_ajuste_icms, 3, 1) in (%2) then 1 else 0 end) AS tem_%1")
                    .arg(QLatin1String(u.nome), QLatin1String(u.codigos));
    }
    return QStringLiteral(
               "(select a.cod_fcontribuinte, a.cod_festabelecimento, a.cod_fdocto_fiscal, "
               "a.flg_docto_fiscal, a.cod_fparticipante, a.chv_escrita, a.cod_fsistema, "
               "a.cod_fproduto, substr(a.cod_ajuste_icms, 1, 2) AS cod_uf") +
           usos + QStringLiteral(" from tab_fdocto_fiscal_aj_icms a where ") +
           AjusteDocumentoDIFAL(QStringLiteral("a")) + Estab(P, QStringLiteral("a")) + Filtro +
           QStringLiteral(
               " group by a.cod_fcontribuinte, a.cod_festabelecimento, a.cod_fdocto_fiscal, "
               "a.flg_docto_fiscal, a.cod_fparticipante, a.chv_escrita, a.cod_fsistema, "
               "a.cod_fproduto, substr(a.cod_ajuste_icms, 1, 2))");
}

// The documents the DIFAL ledger reads: the establishment's, not cancelled ('02'), dated in
// the period, with their items.
QString DoctosDIFAL() {
    return QStringLiteral(" from tab_fdocto_fiscal_item dfi join tab_fdocto_fiscal df on ") +
           ChaveDoctoApuracao(QStringLiteral("dfi"), QStringLiteral("df"));
}

// The period's documents but those cancelled, denied or voided (situations 02 to 05), which
// count in no ledger.
QString CondicaoDIFAL(const TPeriodoApuracao& P) {
    return QStringLiteral(
               " where df.cod_fsituacao not in ('02', '03', '04', '05') and "
               "df.dta_docto_fiscal") +
           Entre(P) + Estab(P, QStringLiteral("df"));
}

const char* const kSaidaValida =
    "df.flg_docto_fiscal = '3' and df.cod_fsituacao not in ('01', '07')";
// A late document (extemporaneous, or late complement): its exit's DIFAL and its debit
// adjustments are special debits, paid apart from the ledger, as in the ICMS ledger.
const char* const kTardio = "df.cod_fsituacao in ('01', '07')";

// One half of the DIFAL items summed per state before the halves are joined: the state's
// sums over a few rows instead of over every item twice. Each amount is summed as the ledger
// sums it (nulls as 0), so the sum of the halves' sums is the same exact sum.
QString PorUFDIFAL(const QString& Metade) {
    static const char* const kValores[] = {
        "vlr_difal_debito",         "vlr_difal_credito",        "vlr_out_deb_difal",
        "vlr_out_cred_difal",       "vlr_deducoes_difal",       "deb_esp_difal",
        "vlr_fcp_debito",           "vlr_fcp_credito",          "vlr_out_deb_fcp",
        "vlr_out_cred_fcp",         "vlr_deducoes_fcp",         "deb_esp_fcp",
        "vlr_fundo_pobreza_debito", "vlr_fundo_pobreza_credito"};
    QString colunas;
    QString somas;
    for (const char* v : kValores) {
        colunas += QStringLiteral(", ") + QLatin1String(v);
        somas += QStringLiteral(", sum(nvl(h.%1, 0)) AS %1").arg(QLatin1String(v));
    }
    return QStringLiteral("select h.cod_fcontribuinte, h.cod_festabelecimento, h.cod_fuf") + somas +
           QStringLiteral(" from (") + Metade +
           QStringLiteral(") h (cod_fcontribuinte, cod_festabelecimento, cod_fuf") + colunas +
           QStringLiteral(") group by h.cod_fcontribuinte, h.cod_festabelecimento, h.cod_fuf");
}

}  // namespace

QString SQLApuraVersaoLayout(const QDate& DtaIni, const QDate& DtaFim, TTipoBD TipoBD,
                             TTipoProcessamentoSPED Variante) {
    return TBlocoSPED::SQLRegistroVersaoLayout(DtaIni, DtaFim, TipoBD, Variante);
}

QString SQLApuraICMSSTLeitura(const TPeriodoApuracao& P) {
    return QStringLiteral(
               "select s.cod_fcontribuinte, s.cod_festabelecimento, s.dta_ini_escrita, "
               "s.dta_fim_escrita, s.cod_fuf from tab_ficms_st_apur s where 1 = 1") +
           Estab(P, QStringLiteral("s")) + Periodo(P, QStringLiteral("s"));
}

QString SQLApuraICMSDIFALLeitura(const TPeriodoApuracao& P) {
    return QStringLiteral(
               "select s.cod_fcontribuinte, s.cod_festabelecimento, s.dta_ini_escrita, "
               "s.dta_fim_escrita, s.cod_fuf from tab_ficms_difal_apur s where 1 = 1") +
           Estab(P, QStringLiteral("s")) + Periodo(P, QStringLiteral("s"));
}

QString SQLApuraSaldoAnteriorICMS(const TPeriodoApuracao& P) {
    return QStringLiteral(
               "select nvl(sum(a.vlr_sld_credor_transportar), 0) AS vlr_sld_credor_transportar "
               "from tab_ficms_apur a where 1 = 1") +
           Estab(P, QStringLiteral("a")) + Anterior(P, QStringLiteral("a"));
}

QString SQLApuraSaldoAnteriorICMSST(const TPeriodoApuracao& P, const QString& UF) {
    return QStringLiteral(
               "select nvl(sum(a.vlr_sld_cred_st_transportar), 0) AS "
               "vlr_sld_cred_st_transportar from tab_ficms_st_apur a where a.cod_fuf = ") +
           Txt(UF) + Estab(P, QStringLiteral("a")) + Anterior(P, QStringLiteral("a"));
}

QString SQLApuraSaldoAnteriorIPI(const TPeriodoApuracao& P, TTipoIndPeriodoApuracaoIPI Tipo) {
    return QStringLiteral(
               "select nvl(sum(a.vlr_sc_ipi), 0) AS VLR_SD_ANT_IPI from tab_fipi_apur a where "
               "a.flg_ind_apur = ") +
           Txt(TiposFiscais::TipoIndPeriodoApuracaoIPIToString(Tipo)) +
           Estab(P, QStringLiteral("a")) + Anterior(P, QStringLiteral("a"));
}

namespace {

// The period's entries summed, each under the one code row it counts in (aic).
QString AjusteManual(const TPeriodoApuracao& P, const QString& TabelaMov,
                     const QString& LinhaCodigo, const QString& Coluna,
                     const QString& CondicaoCodigo, TTipoOperacaoAjuste Operacao) {
    return QStringLiteral("select sum(mai.vlr_ajuste) AS %1 from %2 mai").arg(Coluna, TabelaMov) +
           LinhaCodigo + QStringLiteral(" where mai.dta_ajuste") + Entre(P) +
           Estab(P, QStringLiteral("mai")) + QStringLiteral(" and aic.flg_tipo_ajuste = ") +
           Txt(TiposFiscais::TipoOperacaoAjusteToString(Operacao)) + CondicaoCodigo;
}

// The period's ICMS entries summed by the use their code's fourth character gives ("0" other
// debits to "5" special debits). A code whose fourth character is no use counts by its code
// row's kind: a debit as other debits, a credit (or a row without kind) as other credits.
// The use of a manual ICMS entry mai (its code row joined as aic): its code's fourth character
// ("0", "1" other debits, "2", "3" other credits, "4" deductions, "5" special debits), else by
// the row's kind a debit ("0") or a credit ("2").
QString UtilizacaoAjusteManual() {
    return QStringLiteral(
               "case when substr(mai.cod_ajuste_icms, 4, 1) in ('0', '1', '2', '3', '4', '5') "
               "then substr(mai.cod_ajuste_icms, 4, 1) when aic.flg_tipo_ajuste = ") +
           Txt(TiposFiscais::TipoOperacaoAjusteToString(toaDebito)) +
           QStringLiteral(" then '0' else '2' end");
}

QString AjustePorUtilizacao(const TPeriodoApuracao& P, const QString& CondicaoCodigo) {
    QString colunas;
    for (int u = 0; u <= 5; ++u)
        colunas += QStringLiteral(
                       "%1nvl(sum(case when a.utilizacao = '%2' then a.vlr_ajuste "
                       "end), 0) AS VL_UTILIZACAO_%2")
                       .arg(u == 0 ? QString() : QStringLiteral(", "))
                       .arg(u);
    return QStringLiteral("select ") + colunas + QStringLiteral(" from (select mai.vlr_ajuste, ") +
           UtilizacaoAjusteManual() +
           QStringLiteral(" AS utilizacao from tab_mov_ajuste_icms mai") +
           AjusteApuracaoSQL::LinhaAjusteICMS(QStringLiteral("mai"), QStringLiteral("aic"), true) +
           QStringLiteral(" where mai.dta_ajuste") + Entre(P) + Estab(P, QStringLiteral("mai")) +
           CondicaoCodigo + QStringLiteral(") a");
}

}  // namespace

QString SQLAjusteManualICMS(const TPeriodoApuracao& P) {
    return AjustePorUtilizacao(
        P, AjusteApuracaoSQL::TributoAjusteICMS(QStringLiteral("mai.cod_ajuste_icms"), false));
}

QString SQLAjusteManualICMSST(const TPeriodoApuracao& P, const QString& UF) {
    return AjustePorUtilizacao(
        P, AjusteApuracaoSQL::TributoAjusteICMS(QStringLiteral("mai.cod_ajuste_icms"), true, UF));
}

QString SQLAjusteManualIPI(const TPeriodoApuracao& P, TTipoOperacaoAjuste Operacao) {
    return AjusteManual(
        P, QStringLiteral("tab_mov_ajuste_ipi"),
        AjusteApuracaoSQL::LinhaAjusteIPI(QStringLiteral("mai"), QStringLiteral("aic")),
        QStringLiteral("vlr_outros"), QString(), Operacao);
}

namespace {

// The items of the ledger's invoices, not cancelled beyond the situations the ledger counts,
// whatever their participant's municipality (a foreign buyer, a participant keyed with none):
// the state of that municipality (up.cod_fuf, null when there is none) only splits the sums
// that are kept per state.
QString DoctosC190(const TPeriodoApuracao& P) {
    return QStringLiteral(" from tab_fdocto_fiscal_item dfi join tab_fdocto_fiscal df on ") +
           ChaveDoctoApuracao(QStringLiteral("dfi"), QStringLiteral("df")) +
           QStringLiteral(" left join tab_fuf up on ") +
           UFDoMunicipio(QStringLiteral("up"), QStringLiteral("df.cod_fmunicipio_part")) +
           QStringLiteral(" where dfi.flg_docto_fiscal in ('2', '3')") +
           Estab(P, QStringLiteral("dfi")) +
           QStringLiteral(" and df.cod_fsituacao in ('00', '01', '06', '07', '08')");
}

// An exit by its date, an entry by its entry date; written as two ranges so that each can be
// read through its index.
QString PeriodoC190(const TPeriodoApuracao& P) {
    return QStringLiteral(
               " and df.flg_docto_extemporaneo = 'N' and ((df.flg_docto_fiscal = '3' "
               "and df.dta_docto_fiscal") +
           Entre(P) +
           QStringLiteral(") or (df.flg_docto_fiscal <> '3' and df.dta_ent_sai_exec_serv") +
           Entre(P) + QStringLiteral("))");
}

}  // namespace

QString SQLApuraC190UF(const TPeriodoApuracao& P, const QString& UF,
                       const TTipoIndOperSet& Operacoes, const QString& Registro) {
    QString sql =
        QStringLiteral(
            "select lpad(coalesce(dfi.cod_fcst_icms, substr(dfi.cod_fcsosn, 2, 3)), 3, "
            "'0') AS cst_icms, dfi.cod_fcfop AS cfop, "
            "dfi.alq_icms AS aliq_icms, sum(nvl(dfi.vlr_item, 0) + nvl(dfi.vlr_icms_st, "
            "0) + nvl(dfi.vlr_ipi, 0)) AS vl_opr, sum(dfi.vlr_base_calc_icms) AS "
            "vl_bc_icms, sum(") +
        SQLSPEDC::IcmsComFcp(QStringLiteral("dfi")) +
        QStringLiteral(") AS vl_icms, sum(dfi.vlr_base_calc_icms_st) AS vl_bc_icms_st, sum(") +
        SQLSPEDC::IcmsStComFcp(QStringLiteral("dfi")) +
        QStringLiteral(
            ") AS vl_icms_st, sum(dfi.vlr_icms_outros) AS vl_red_bc, sum(dfi.vlr_ipi) AS "
            "vl_ipi, null::text AS cod_obs") +
        DoctosC190(P);
    if (!UF.isEmpty())
        sql += QStringLiteral(" and up.cod_fuf = ") + Txt(UF);
    sql += Registro.isEmpty() ? FiltroOperacoes(Operacoes) : FiltroRegistro(Registro);
    sql += PeriodoC190(P) +
           QStringLiteral(
               " group by lpad(coalesce(dfi.cod_fcst_icms, substr(dfi.cod_fcsosn, 2, 3)), 3, "
               "'0'), dfi.cod_fcfop, dfi.alq_icms");
    return sql;
}

QString SQLApuraC190LocalPorUF(const TPeriodoApuracao& P) {
    QString colunas;
    const struct {
        const char* valor;
        const char* soma;
        const char* registro;
    } kSomas[] = {
        {"vlr_icms_st", "vl_icms_st", "E220C04"}, {"vlr_icms_st", "vl_icms_st", "E220C05"},
        {"vlr_icms_st", "vl_icms_st", "E220C06"}, {"vlr_icms_st", "vl_icms_st", "E220C08"},
        {"vlr_icms_st", "vl_icms_st", "E210C15"}, {"vlr_ipi", "vl_ipi", "E520C03"},
        {"vlr_ipi", "vl_ipi", "E520C04"}};
    // The ICMS-ST as C190 VL_ICMS_ST counts it: with its FCP-ST.
    const QString icmsSt = SQLSPEDC::IcmsStComFcp(QStringLiteral("dfi"));
    for (const auto& s : kSomas) {
        const QString registro = QLatin1String(s.registro);
        // The register's filter without its leading " and ".
        const QString filtro = FiltroRegistro(registro).mid(5);
        const QString valor = qstrcmp(s.valor, "vlr_icms_st") == 0
                                  ? icmsSt
                                  : QStringLiteral("dfi.") + QLatin1String(s.valor);
        colunas += QStringLiteral(", nvl(sum(%1) filter (where %2), 0) AS %3_%4")
                       .arg(valor, filtro, QLatin1String(s.soma), registro.toLower());
    }
    return QStringLiteral("select up.cod_fuf") + colunas + DoctosC190(P) + PeriodoC190(P) +
           QStringLiteral(" group by up.cod_fuf");
}

QString SQLApuraC190LocalICMSST(const TPeriodoApuracao& P, const QString& UF,
                                const TTipoIndOperSet& Operacoes, const QString& Registro) {
    return Soma(QStringLiteral("VL_ICMS_ST"), SQLApuraC190UF(P, UF, Operacoes, Registro));
}

QString SQLApuraC190LocalIPI(const TPeriodoApuracao& P, const QString& UF,
                             const TTipoIndOperSet& Operacoes, const QString& Registro) {
    return Soma(QStringLiteral("VL_IPI"), SQLApuraC190UF(P, UF, Operacoes, Registro));
}

QString SQLApuraICMSSTCarga(const TPeriodoApuracao& P) {
    const QString chaves = Txt(P.CodContribuinte) + QStringLiteral(" AS cod_fcontribuinte, ") +
                           Txt(P.CodEstabelecimento) +
                           QStringLiteral(" AS cod_festabelecimento, ") + Dt(P, P.DtaIni) +
                           QStringLiteral(" AS dta_ini_escrita, ") + Dt(P, P.DtaFim) +
                           QStringLiteral(" AS dta_fim_escrita, ");
    return QStringLiteral("select distinct * from (select ") + chaves +
           QStringLiteral(
               "u.cod_fuf, '0' AS ind_mov_st from tab_fdocto_fiscal df join tab_fuf u "
               "on ") +
           UFDoMunicipio(QStringLiteral("u"), QStringLiteral("df.cod_fmunicipio_part")) +
           QStringLiteral(" where df.cod_fsituacao in ('00', '01', '06', '07', '08')") +
           Estab(P, QStringLiteral("df")) +
           QStringLiteral(" and ((df.flg_docto_fiscal = '3' and df.dta_docto_fiscal") + Entre(P) +
           QStringLiteral(
               ") or (df.flg_docto_fiscal = '2' and nvl(df.dta_ent_sai_exec_serv, "
               "df.dta_docto_fiscal)") +
           Entre(P) + QStringLiteral(")) group by u.cod_fuf union all select ") + chaves +
           QStringLiteral("a.cod_fuf, '0' AS ind_mov_st from tab_ficms_st_apur a where 1 = 1") +
           Estab(P, QStringLiteral("a")) + Anterior(P, QStringLiteral("a")) +
           QStringLiteral(" union all select ") + chaves +
           QStringLiteral("aj.cod_fuf, '0' AS ind_mov_st from (") + SQLUFsAjustesST(P) +
           // Every state the establishment is registered in as ST taxpayer (its 0015) has its
           // ledger, with no movement when it has none.
           QStringLiteral(") aj union all select ") + chaves +
           QStringLiteral(
               "ie.cod_fuf, '0' AS ind_mov_st from tab_festabelecimento_ie_st ie where "
               "ie.flg_ativo = 'S'") +
           Estab(P, QStringLiteral("ie")) + QStringLiteral(") ufs order by cod_fuf");
}

QString SQLApuraICMSDIFALCarga(const TPeriodoApuracao& P) {
    const QString aj = AjustesDIFAL(P);
    const QString chaveAj = ChaveDoctoApuracao(QStringLiteral("aj"), QStringLiteral("dfi")) +
                            QStringLiteral(" and aj.cod_fproduto = dfi.cod_fproduto");
    // An adjustment is keyed by its document and product, not by item: its amounts (aju) count
    // on the first item of its product only, and in one half only (the establishment's, when the
    // participant is of the same state); every item of the product keeps its kinds (aj).
    const QString chaveAju =
        ChaveDoctoApuracao(QStringLiteral("aju"), QStringLiteral("dfi")) +
        QStringLiteral(
            " and aju.cod_fproduto = dfi.cod_fproduto and dfi.cod_fdocto_fiscal_item = (select "
            "min(i1.cod_fdocto_fiscal_item) from tab_fdocto_fiscal_item i1 where ") +
        ChaveDoctoApuracao(QStringLiteral("i1"), QStringLiteral("dfi")) +
        QStringLiteral(" and i1.cod_fproduto = dfi.cod_fproduto)");
    const QString saida = QString::fromLatin1(kSaidaValida);
    const QString tardio = QString::fromLatin1(kTardio);
    // Half 1: the establishment's state, from the document's establishment municipality.
    const QString metade1 =
        QStringLiteral(
            "select df.cod_fcontribuinte, df.cod_festabelecimento, u.cod_fuf, case when %1 then "
            "nvl(dfi.vlr_difal, 0) else 0 end AS vlr_difal_debito, case when "
            "df.flg_docto_fiscal = '2' then nvl(dfi.vlr_difal, 0) else 0 end AS "
            "vlr_difal_credito, case when %2 then 0 else nvl(aju.vlr_out_deb, 0) end AS "
            "vlr_out_deb_difal, nvl(aju.vlr_out_cred, 0) AS vlr_out_cred_difal, nvl(aju.vlr_ded, "
            "0) AS vlr_deducoes_difal, case when aju.cod_uf = u.cod_fuf then nvl(aju.vlr_esp, 0) + "
            "case when %2 then nvl(aju.vlr_out_deb, 0) else 0 end else 0 end + case when "
            "df.flg_docto_fiscal = '3' and %2 then nvl(dfi.vlr_difal, 0) else 0 end AS "
            "deb_esp_difal, "
            "0 AS vlr_fcp_debito, 0 AS vlr_fcp_credito, 0 AS "
            "vlr_out_deb_fcp, 0 AS vlr_out_cred_fcp, 0 AS vlr_deducoes_fcp, 0 AS deb_esp_fcp, 0 "
            "AS vlr_fundo_pobreza_debito, 0 AS vlr_fundo_pobreza_credito")
            .arg(saida, tardio) +
        DoctosDIFAL() +
        QStringLiteral(
            " join tab_festabelecimento e on e.cod_fcontribuinte = df.cod_fcontribuinte and "
            "e.cod_festabelecimento = df.cod_festabelecimento join tab_fuf u on ") +
        UFDoMunicipio(QStringLiteral("u"), QStringLiteral("df.cod_fmunicipio_est")) +
        QStringLiteral(" left join ") + aj + QStringLiteral(" aj on ") + chaveAj +
        QStringLiteral(" and aj.cod_uf = e.cod_fuf left join ") + aj + QStringLiteral(" aju on ") +
        chaveAju + QStringLiteral(" and aju.cod_uf = e.cod_fuf") + CondicaoDIFAL(P);
    // Half 2: the participant's state, from the document's participant municipality. An item's
    // FCP counts once on its own side: a debit of an exit (a special debit when the exit is
    // late), a credit of an entry. A DIFAL/FCP adjustment of its product moves it only where it
    // reverses or deducts that side: a debit or special debit on an entry, a credit or a
    // deduction on an exit.
    const QString metade2 =
        QStringLiteral(
            "select df.cod_fcontribuinte, df.cod_festabelecimento, up.cod_fuf, case when %1 then "
            "nvl(dfi.vlr_difal_dest, 0) else 0 end, case when df.flg_docto_fiscal = '2' then "
            "nvl(dfi.vlr_difal_dest, 0) else 0 end, case when %2 then 0 else "
            "nvl(aju.vlr_out_deb, 0) end, nvl(aju.vlr_out_cred, 0), nvl(aju.vlr_ded, 0), "
            "nvl(aju.vlr_esp, 0) + case when %2 then nvl(aju.vlr_out_deb, 0) else 0 end + case "
            "when df.flg_docto_fiscal = '3' and %2 then nvl(dfi.vlr_difal_dest, 0) else 0 end, "
            "case when %1 then nvl(dfi.vlr_fundo_pobreza, 0) else 0 end, case when "
            "df.flg_docto_fiscal = '2' then nvl(dfi.vlr_fundo_pobreza, 0) else 0 end, case when "
            "df.flg_docto_fiscal = '2' and aj.tem_out_deb = 1 and not %2 then "
            "nvl(dfi.vlr_fundo_pobreza, 0) else 0 end, case when df.flg_docto_fiscal = '3' and "
            "aj.tem_out_cred = 1 then nvl(dfi.vlr_fundo_pobreza, 0) else 0 end, case when "
            "df.flg_docto_fiscal = '3' and aj.tem_ded = 1 then nvl(dfi.vlr_fundo_pobreza, 0) else "
            "0 end, case when (df.flg_docto_fiscal = '3' and %2) or (df.flg_docto_fiscal = '2' "
            "and (aj.tem_esp = 1 or (aj.tem_out_deb = 1 and %2))) then "
            "nvl(dfi.vlr_fundo_pobreza, 0) else 0 end, case when "
            "df.cod_fsituacao not in ('01', '07') and df.flg_docto_fiscal in ('0', '3') then "
            "nvl(dfi.vlr_fundo_pobreza, 0) else 0 end, case when df.flg_docto_fiscal in ('1', "
            "'2') then nvl(dfi.vlr_fundo_pobreza, 0) else 0 end")
            .arg(saida, tardio) +
        DoctosDIFAL() +
        QStringLiteral(
            " join tab_fparticipante p on p.cod_fcontribuinte = df.cod_fcontribuinte and "
            "p.cod_fparticipante = df.cod_fparticipante join tab_fuf up on ") +
        UFDoMunicipio(QStringLiteral("up"), QStringLiteral("df.cod_fmunicipio_part")) +
        QStringLiteral(
            " left join tab_festabelecimento e on e.cod_fcontribuinte = df.cod_fcontribuinte "
            "and e.cod_festabelecimento = df.cod_festabelecimento left join ") +
        aj + QStringLiteral(" aj on ") + chaveAj +
        QStringLiteral(" and aj.cod_uf = up.cod_fuf left join ") + aj + QStringLiteral(" aju on ") +
        chaveAju +
        QStringLiteral(" and aju.cod_uf = up.cod_fuf and up.cod_fuf is distinct from e.cod_fuf") +
        CondicaoDIFAL(P);
    // The DIFAL/FCP adjustments of a whole document, naming no item (kept under the empty
    // product), which no item's product reaches: each in the state its code names when that is
    // the document's establishment's or participant's, with the uses of the item's adjustments.
    const QString semItem =
        QStringLiteral(
            "select df.cod_fcontribuinte, df.cod_festabelecimento, ajd.cod_uf, 0, 0, case when "
            "%1 then 0 else nvl(ajd.vlr_out_deb, 0) end, nvl(ajd.vlr_out_cred, 0), "
            "nvl(ajd.vlr_ded, 0), nvl(ajd.vlr_esp, 0) + case when %1 then nvl(ajd.vlr_out_deb, 0) "
            "else 0 end, 0, 0, 0, 0, 0, 0, 0, 0 from tab_fdocto_fiscal df join ")
            .arg(tardio) +
        AjustesDIFAL(P, QStringLiteral(" and a.cod_fproduto = ''")) + QStringLiteral(" ajd on ") +
        ChaveDoctoApuracao(QStringLiteral("ajd"), QStringLiteral("df")) +
        QStringLiteral(
            " join tab_festabelecimento e on e.cod_fcontribuinte = df.cod_fcontribuinte and "
            "e.cod_festabelecimento = df.cod_festabelecimento left join tab_fuf up on ") +
        UFDoMunicipio(QStringLiteral("up"), QStringLiteral("df.cod_fmunicipio_part")) +
        CondicaoDIFAL(P) + QStringLiteral(" and ajd.cod_uf in (e.cod_fuf, up.cod_fuf)");
    // The previous period's states, so that their credits are carried.
    const QString anteriores =
        QStringLiteral(
            "select a.cod_fcontribuinte, a.cod_festabelecimento, a.cod_fuf, 0, 0, 0, 0, 0, 0, "
            "0, 0, 0, 0, 0, 0, 0, 0 from tab_ficms_difal_apur a where 1 = 1") +
        Estab(P, QStringLiteral("a")) + Anterior(P, QStringLiteral("a"));
    const QString porUF = QStringLiteral(
        "select i.cod_fcontribuinte, i.cod_festabelecimento, i.cod_fuf, '1' AS "
        "flg_ind_mov_difal, sum(nvl(i.vlr_difal_debito, 0)) AS vlr_tot_debitos_difal, "
        "sum(nvl(i.vlr_difal_credito, 0)) AS vlr_tot_creditos_difal, "
        "sum(nvl(i.vlr_deducoes_difal, 0)) AS vlr_deducoes_difal2, "
        "sum(nvl(i.vlr_out_deb_difal, 0)) AS vlr_out_deb_difal, "
        "sum(nvl(i.vlr_out_cred_difal, 0)) AS vlr_out_cred_difal, sum(nvl(i.deb_esp_difal, 0)) "
        "AS vlr_deb_esp_difal, sum(nvl(i.vlr_fundo_pobreza_debito, 0)) AS vlr_tot_deb_fcp, "
        "sum(nvl(i.vlr_fundo_pobreza_credito, 0)) AS vlr_tot_cred_fcp, "
        "sum(nvl(i.vlr_fcp_debito, 0)) AS vlr_tot_debitos_fcp, sum(nvl(i.vlr_fcp_credito, 0)) "
        "AS vlr_tot_creditos_fcp, sum(nvl(i.vlr_out_deb_fcp, 0)) AS vlr_out_deb_fcp, "
        "sum(nvl(i.vlr_out_cred_fcp, 0)) AS vlr_out_cred_fcp, sum(nvl(i.vlr_deducoes_fcp, 0)) "
        "AS vlr_deducoes_fcp, sum(nvl(i.deb_esp_fcp, 0)) AS vlr_deb_esp_fcp from (");
    // The manual DIFAL/FCP entries (code's third character "2") of the period, per state (the
    // code's first two characters) and use, as the other ledgers take theirs.
    const QString manuais =
        QStringLiteral(
            "select m.cod_fcontribuinte, m.cod_festabelecimento, m.cod_fuf, 0, 0, sum(case when "
            "m.utilizacao in ('0', '1') then m.vlr_ajuste else 0 end), sum(case when "
            "m.utilizacao in ('2', '3') then m.vlr_ajuste else 0 end), sum(case when "
            "m.utilizacao = '4' then m.vlr_ajuste else 0 end), sum(case when m.utilizacao = '5' "
            "then m.vlr_ajuste else 0 end), 0, 0, 0, 0, 0, 0, 0, 0 from (select "
            "mai.cod_fcontribuinte, mai.cod_festabelecimento, f.cod_fuf, mai.vlr_ajuste, ") +
        UtilizacaoAjusteManual() + QStringLiteral(" AS utilizacao from tab_mov_ajuste_icms mai") +
        AjusteApuracaoSQL::LinhaAjusteICMS(QStringLiteral("mai"), QStringLiteral("aic"), true) +
        QStringLiteral(
            " join tab_fuf f on f.cod_fuf = substr(mai.cod_ajuste_icms, 1, 2) where "
            "substr(mai.cod_ajuste_icms, 3, 1) = '2' and mai.dta_ajuste") +
        Entre(P) + Estab(P, QStringLiteral("mai")) +
        QStringLiteral(") m group by m.cod_fcontribuinte, m.cod_festabelecimento, m.cod_fuf");
    const QString saldos =
        QStringLiteral(
            "select t2.*, t2.vlr_deducoes_difal2 AS vlr_deducoes_difal, "
            "nvl(ant.vlr_sld_cred_transportar, 0) AS vlr_sld_cred_ant_difal, "
            "nvl(ant.vlr_sld_cred_transportar_fcp, 0) AS vlr_sld_cred_ant_fcp, "
            "greatest((t2.vlr_tot_debitos_difal + t2.vlr_out_deb_difal) - "
            "(nvl(ant.vlr_sld_cred_transportar, 0) + t2.vlr_tot_creditos_difal + "
            "t2.vlr_out_cred_difal), 0) AS vlr_sld_dev_ant_difal, "
            "greatest((t2.vlr_tot_debitos_fcp + t2.vlr_out_deb_fcp) - "
            "(nvl(ant.vlr_sld_cred_transportar_fcp, 0) + t2.vlr_tot_creditos_fcp + "
            "t2.vlr_out_cred_fcp), 0) AS vlr_sld_dev_ant_fcp from (") +
        porUF + PorUFDIFAL(metade1) + QStringLiteral(" union all ") + PorUFDIFAL(metade2) +
        QStringLiteral(" union all ") + PorUFDIFAL(semItem) + QStringLiteral(" union all ") +
        anteriores + QStringLiteral(" union all ") + manuais +
        QStringLiteral(
            ") i group by i.cod_fcontribuinte, i.cod_festabelecimento, i.cod_fuf) t2 left join "
            "tab_ficms_difal_apur ant on "
            "ant.cod_fcontribuinte = t2.cod_fcontribuinte and ant.cod_festabelecimento = "
            "t2.cod_festabelecimento and ant.cod_fuf = t2.cod_fuf") +
        Anterior(P, QStringLiteral("ant"));
    // One row per state already (the sums grouped by it, the previous period's row joined by
    // it): read as they come, in state order.
    return QStringLiteral(
               "select t3.*, greatest(t3.vlr_sld_dev_ant_difal - t3.vlr_deducoes_difal, "
               "0) AS vlr_recol, greatest((t3.vlr_sld_cred_ant_difal + "
               "t3.vlr_tot_creditos_difal + t3.vlr_out_cred_difal) - (t3.vlr_tot_debitos_difal "
               "+ t3.vlr_out_deb_difal), 0) AS vlr_sld_cred_transportar, "
               "greatest(t3.vlr_sld_dev_ant_fcp - t3.vlr_deducoes_fcp, 0) AS vlr_recol_fcp, "
               "greatest((t3.vlr_sld_cred_ant_fcp + t3.vlr_tot_cred_fcp + t3.vlr_out_cred_fcp) - "
               "(t3.vlr_tot_deb_fcp + t3.vlr_out_deb_fcp), 0) AS vlr_sld_cred_transportar_fcp "
               "from (") +
           saldos + QStringLiteral(") t3 order by t3.cod_fuf");
}

QString SQLApuraDIFALMunicipioSemUF(const TPeriodoApuracao& P) {
    // A document with DIFAL or FCP amounts, or DIFAL adjustments.
    const QString comDifal =
        QStringLiteral(
            " and (nvl(dfi.vlr_difal, 0) <> 0 or nvl(dfi.vlr_difal_dest, 0) <> 0 or "
            "nvl(dfi.vlr_fundo_pobreza, 0) <> 0 or exists (select 1 from tab_fdocto_fiscal_aj_icms "
            "aj where ") +
        ChaveDoctoApuracao(QStringLiteral("aj"), QStringLiteral("dfi")) +
        QStringLiteral(" and aj.cod_fproduto in (dfi.cod_fproduto, '') and ") +
        AjusteDocumentoDIFAL(QStringLiteral("aj")) + QStringLiteral("))");
    // The period's documents whose establishment's or participant's municipality belongs to no
    // state, found first (there are seldom any): only their items are then read.
    const QString semUF =
        QStringLiteral(
            "with df_sem_uf AS MATERIALIZED (select df.cod_fcontribuinte, df.cod_festabelecimento, "
            "df.cod_fdocto_fiscal, df.flg_docto_fiscal, df.cod_fparticipante, df.chv_escrita, "
            "df.cod_fsistema, df.cod_fmunicipio_est, df.cod_fmunicipio_part, ue.cod_fuf is null "
            "AS est_sem_uf, up.cod_fuf is null AS part_sem_uf from tab_fdocto_fiscal df left "
            "join tab_fuf ue on ") +
        UFDoMunicipio(QStringLiteral("ue"), QStringLiteral("df.cod_fmunicipio_est")) +
        QStringLiteral(" left join tab_fuf up on ") +
        UFDoMunicipio(QStringLiteral("up"), QStringLiteral("df.cod_fmunicipio_part")) +
        CondicaoDIFAL(P) + QStringLiteral(" and (ue.cod_fuf is null or up.cod_fuf is null)) ");
    const QString itens = QStringLiteral(" from tab_fdocto_fiscal_item dfi join df_sem_uf df on ") +
                          ChaveDoctoApuracao(QStringLiteral("dfi"), QStringLiteral("df"));
    return semUF +
           QStringLiteral(
               "select x.cod_fmunicipio, m.des_municipio from (select "
               "df.cod_fmunicipio_est AS cod_fmunicipio") +
           itens + QStringLiteral(" where df.est_sem_uf") + comDifal +
           QStringLiteral(" union select df.cod_fmunicipio_part") + itens +
           QStringLiteral(
               " join tab_fparticipante p on p.cod_fcontribuinte = df.cod_fcontribuinte and "
               "p.cod_fparticipante = df.cod_fparticipante where df.part_sem_uf") +
           comDifal +
           QStringLiteral(
               ") x left join tab_fmunicipio m on m.cod_fmunicipio = x.cod_fmunicipio order by "
               "x.cod_fmunicipio nulls first limit 1");
}

QString SQLApuraC190(const TPeriodoApuracao& P, const TTipoIndOperSet& Operacoes) {
    return QStringLiteral(
               "SELECT NVL(SUM(VL_ICMS), 0) AS VL_ICMS, NVL(SUM(VL_ICMS_ST), 0) AS VL_ICMS_ST "
               "FROM (") +
           TBlocoSPED::SQLRegistroC190(P.CodContribuinte, P.CodEstabelecimento, QString(),
                                       QString(), Operacoes, P.DtaIni, P.DtaFim, QString(),
                                       P.Conexao->TipoBD(), tpsIcmsIpi, tsnSim) +
           QStringLiteral(") reg");
}

QString SQLApuraC390(const TPeriodoApuracao& P) {
    return Soma(
        QStringLiteral("VL_ICMS"),
        TBlocoSPED::SQLRegistroC390(P.CodContribuinte, P.CodEstabelecimento, P.DtaIni, P.DtaFim,
                                    QString(), P.Conexao->TipoBD(), tpsIcmsIpi, tsnSim));
}

QString SQLApuraC490(const TPeriodoApuracao& P, const QString& Versao) {
    return Soma(QStringLiteral("VL_ICMS"),
                TBlocoSPED::SQLRegistroC490(P.CodContribuinte, P.CodEstabelecimento, QString(),
                                            P.DtaIni, P.DtaFim, P.DtaIni, Versao,
                                            P.Conexao->TipoBD(), tpsIcmsIpi, tsnSim));
}

QString SQLApuraC890(const TPeriodoApuracao& P, const QString& Versao) {
    return Soma(QStringLiteral("VL_ICMS"),
                TBlocoSPED::SQLRegistroC890(P.CodContribuinte, P.CodEstabelecimento, QString(),
                                            P.DtaIni, P.DtaFim, P.DtaIni, Versao,
                                            P.Conexao->TipoBD(), tpsIcmsIpi, tsnSim));
}

QString SQLApuraC590(const TPeriodoApuracao& P, TTipoIndicadorEmitente Emitente,
                     const QString& Versao) {
    return Soma(QStringLiteral("VL_ICMS"),
                TBlocoSPED::SQLRegistroC590(P.CodContribuinte, P.CodEstabelecimento, QString(),
                                            QString(), QString(), P.DtaIni, P.DtaFim, Emitente,
                                            Versao, P.Conexao->TipoBD(), tpsIcmsIpi, tsnSim));
}

QString SQLApuraD190(const TPeriodoApuracao& P, TTipoIndicadorEmitente Emitente,
                     const QString& Versao) {
    return Soma(QStringLiteral("VL_ICMS"),
                TBlocoSPED::SQLRegistroD190(P.CodContribuinte, P.CodEstabelecimento, QString(),
                                            QString(), QString(), P.DtaIni, P.DtaFim, Emitente,
                                            Versao, P.Conexao->TipoBD(), tpsIcmsIpi, tsnSim));
}

QString SQLApuraD590(const TPeriodoApuracao& P, TTipoIndicadorEmitente Emitente,
                     const QString& Versao) {
    return Soma(QStringLiteral("VL_ICMS"),
                TBlocoSPED::SQLRegistroD590(P.CodContribuinte, P.CodEstabelecimento, QString(),
                                            QString(), QString(), P.DtaIni, P.DtaFim, Emitente,
                                            Versao, P.Conexao->TipoBD(), tpsIcmsIpi, tsnSim));
}

QString SQLApuraSemDados() {
    return QStringLiteral(
        "SELECT NVL(SUM(0), 0) AS VL_ICMS, NVL(SUM(0), 0) AS VL_ICMS_ST FROM dual WHERE 1 = 2");
}

}  // namespace ApuraSPED
