#include "U_ApuraAjustesDocumento.h"

#include "U_BlocoSPED.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"

namespace ApuraSPED {

namespace {

// The C197 and D197 of the period as the file writes them (alias x: COD_AJ, VL_ICMS, COD_SIT).
QString AjustesDocumentoArquivo(const TPeriodoApuracao& P) {
    const TTipoBD bd = P.Conexao->TipoBD();
    return TBlocoSPED::SQLRegistroC197Apuracao(P.CodContribuinte, P.CodEstabelecimento, P.DtaIni,
                                               P.DtaFim, bd) +
           QStringLiteral(" union all ") +
           TBlocoSPED::SQLRegistroD197Apuracao(P.CodContribuinte, P.CodEstabelecimento, P.DtaIni,
                                               P.DtaFim, bd);
}

// The sums of the adjustments of the ledger `Apuracao` (the code's fourth characters, quoted).
QString SomasAjustesDocumento(const TPeriodoApuracao& P, const QString& Apuracao,
                              const QString& Condicao) {
    const QString reflexo = QStringLiteral("substr(x.COD_AJ, 3, 1)");
    // Only the ledger's own codes (fourth character "0" own operations, "1" ICMS-ST) are
    // deductions and special debits, and make a late document's debit special: a sub-ledger's
    // code (fourth character "3" to "8") is a debit or a credit of the ledger and nothing else.
    const QString principal = QStringLiteral("substr(x.COD_AJ, 4, 1) in ('0', '1')");
    const QString tardio = QStringLiteral("x.COD_SIT in ('01', '07') and ") + principal;
    return QStringLiteral(
               "select nvl(sum(case when %1 in ('3', '4', '5') and not (%2) then x.VL_ICMS "
               "end), 0) AS VL_AJ_DEBITOS, nvl(sum(case when %1 in ('0', '1', '2') then "
               "x.VL_ICMS end), 0) AS VL_AJ_CREDITOS, nvl(sum(case when %1 = '6' and %3 then "
               "x.VL_ICMS end), 0) AS VL_DEDUCOES, nvl(sum(case when (%1 = '7' and %3) or (%1 "
               "in ('3', '4', '5') and %2) then x.VL_ICMS end), 0) AS VL_DEB_ESP from (")
               .arg(reflexo, tardio, principal) +
           AjustesDocumentoArquivo(P) +
           QStringLiteral(") x where length(x.COD_AJ) = 10 and substr(x.COD_AJ, 4, 1) in (%1)")
               .arg(Apuracao) +
           Condicao;
}

}  // namespace

QString SQLAjustesDocumentoICMS(const TPeriodoApuracao& P) {
    return SomasAjustesDocumento(P, QStringLiteral("'0', '3', '4', '5', '6', '7', '8'"), QString());
}

QString SQLAjustesDocumentoICMSST(const TPeriodoApuracao& P, const QString& UF) {
    return SomasAjustesDocumento(
        P, QStringLiteral("'1'"),
        QStringLiteral(" and substr(x.COD_AJ, 1, 2) = ") + TConexaoServidor::Texto(UF));
}

QString SQLUFsAjustesST(const TPeriodoApuracao& P) {
    return QStringLiteral(
               "select f.cod_fuf from tab_fuf f where f.cod_fuf in (select substr(x.COD_AJ, 1, "
               "2) from (") +
           AjustesDocumentoArquivo(P) +
           QStringLiteral(
               ") x where length(x.COD_AJ) = 10 and substr(x.COD_AJ, 4, 1) = '1' union all select "
               "substr(m.cod_ajuste_icms, 1, 2) from tab_mov_ajuste_icms m where m.dta_ajuste "
               "between ") +
           P.Conexao->DataToSQL(P.DtaIni) + QStringLiteral(" and ") +
           P.Conexao->DataToSQL(P.DtaFim) + QStringLiteral(" and m.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(P.CodContribuinte) +
           QStringLiteral(" and m.cod_festabelecimento = ") +
           TConexaoServidor::Texto(P.CodEstabelecimento) +
           QStringLiteral(" and substr(m.cod_ajuste_icms, 3, 1) = '1')");
}

TAjustesDocumento LerAjustesDocumento(const TPeriodoApuracao& P, const QString& sSQL) {
    TClientDataSet ds;
    P.Conexao->AbrirSQL(sSQL, ds);
    TAjustesDocumento a;
    if (ds.IsEmpty())
        return a;
    ds.First();
    const auto valor = [&ds](const char* Nome) {
        const TField* f = ds.FieldByName(QString::fromLatin1(Nome));
        return f->IsNull() ? Currency() : f->AsCurrency();
    };
    a.Debitos = valor("VL_AJ_DEBITOS");
    a.Creditos = valor("VL_AJ_CREDITOS");
    a.Deducoes = valor("VL_DEDUCOES");
    a.DebitosEspeciais = valor("VL_DEB_ESP");
    return a;
}

}  // namespace ApuraSPED
