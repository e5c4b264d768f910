#include "U_ApuraSPEDArquivo.h"

#include <QStringList>

#include "U_BlocoSPED.h"
#include "U_ConexaoServidor.h"

namespace ApuraSPED {

namespace {

// The CFOP and ICMS of a record's rows, whether they are consumer sales (always a debit) and
// whether they are of late documents (COD_SIT 01, 07).
QString Parcela(const QString& Consulta, bool Consumidor, bool Tardio = false) {
    const auto logico = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral(
               "select r.CFOP::text AS cfop, r.VL_ICMS AS vl_icms, %1 AS consumidor, %2 AS "
               "tardio from (")
               .arg(logico(Consumidor), logico(Tardio)) +
           Consulta + QStringLiteral(") r");
}

}  // namespace

QString SQLApuraICMSArquivo(const TPeriodoApuracao& P, const QString& Versao) {
    const TTipoBD bd = P.Conexao->TipoBD();
    const QString& c = P.CodContribuinte;
    const QString& e = P.CodEstabelecimento;
    QStringList partes;
    // The ICMS of late documents is no debit or credit of the period: the guide takes their
    // debits as special debits (DEB_ESP), paid apart from the ledger.
    for (bool tardios : {false, true})
        partes << Parcela(
            TBlocoSPED::SQLRegistroC190Apuracao(c, e, P.DtaIni, P.DtaFim, bd, tardios), false,
            tardios);
    // The NFC-e gathered from coupon items, exits like any other.
    partes << Parcela(TBlocoSPED::SQLRegistroC190NfceApuracao(c, e, P.DtaIni, P.DtaFim, bd), false);
    for (TTipoIndicadorEmitente emitente : {tieEmissaoPropria, tieEmissaoTerceiros})
        for (bool tardios : {false, true}) {
            partes << Parcela(TBlocoSPED::SQLRegistroCX90Apuracao(c, e, P.DtaIni, P.DtaFim,
                                                                  emitente, false, bd, tardios),
                              false, tardios);
            partes << Parcela(TBlocoSPED::SQLRegistroD190Apuracao(c, e, P.DtaIni, P.DtaFim,
                                                                  emitente, bd, tardios),
                              false, tardios);
            partes << Parcela(TBlocoSPED::SQLRegistroCX90Apuracao(c, e, P.DtaIni, P.DtaFim,
                                                                  emitente, true, bd, tardios),
                              false, tardios);
        }
    partes << Parcela(
        TBlocoSPED::SQLRegistroC390(c, e, P.DtaIni, P.DtaFim, Versao, bd, tpsIcmsIpi, tsnSim),
        true);
    partes << Parcela(TBlocoSPED::SQLRegistroC490(c, e, QString(), P.DtaIni, P.DtaFim, P.DtaIni,
                                                  Versao, bd, tpsIcmsIpi, tsnSim),
                      true);
    partes << Parcela(TBlocoSPED::SQLRegistroC890(c, e, QString(), P.DtaIni, P.DtaFim, P.DtaIni,
                                                  Versao, bd, tpsIcmsIpi, tsnSim),
                      true);
    const QString debito = QStringLiteral(
        "x.consumidor or (substr(x.cfop, 1, 1) in ('5', '6', '7') and x.cfop <> '5605') or "
        "x.cfop = '1605'");
    const QString credito = QStringLiteral(
        "not x.consumidor and ((substr(x.cfop, 1, 1) in ('1', '2', '3') and x.cfop <> '1605') "
        "or x.cfop = '5605')");
    return QStringLiteral(
               "select nvl(sum(case when not x.tardio and (%1) then x.vl_icms end), 0) AS "
               "VL_DEBITOS, nvl(sum(case when not x.tardio and (%2) then x.vl_icms end), 0) AS "
               "VL_CREDITOS, nvl(sum(case when x.tardio and (%1) then x.vl_icms end), 0) AS "
               "VL_DEB_ESP from (")
               .arg(debito, credito) +
           partes.join(QStringLiteral(" union all ")) + QStringLiteral(") x");
}

QString SQLApuraIPIArquivo(const TPeriodoApuracao& P, const QString& Versao) {
    const TTipoBD bd = P.Conexao->TipoBD();
    const QString& c = P.CodContribuinte;
    const QString& e = P.CodEstabelecimento;
    // Every exit's IPI is a debit; an entry's IPI is a credit only under code 00 ("entrada com
    // recuperação de crédito"), or with no code (an item stored before the code was asked, which
    // the file's check names): under 49 and the exempt, untaxed, immune and suspended codes it
    // is an amount of the document that gives no credit.
    return QStringLiteral(
               "select nvl(sum(case when substr(i.cfop::text, 1, 1) in ('5', '6', '7') then "
               "i.vl_ipi end), 0) AS VL_DEB_IPI, nvl(sum(case when substr(i.cfop::text, 1, 1) "
               "in ('1', '2', '3') and coalesce(i.cst_ipi, '00') = '00' then i.vl_ipi end), 0) AS "
               "VL_CRED_IPI, "
               "(select "
               "nvl(sum(case when a.ind_aj = '0' then a.vl_aj end), 0) from (") +
           TBlocoSPED::SQLRegistroE530(c, e, P.DtaIni, P.DtaFim, Versao, bd) +
           QStringLiteral(
               ") a) AS VL_OD_IPI, (select nvl(sum(case when a.ind_aj = '1' then a.vl_aj end), "
               "0) from (") +
           TBlocoSPED::SQLRegistroE530(c, e, P.DtaIni, P.DtaFim, Versao, bd) +
           QStringLiteral(") a) AS VL_OC_IPI from (") +
           TBlocoSPED::SQLRegistroE510(c, e, P.DtaIni, P.DtaFim, Versao, bd) +
           QStringLiteral(") i");
}

}  // namespace ApuraSPED
