#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "U_DialetoSQL.h"
#include "U_LayOutSPED.h"
#include "U_TiposFiscais.h"

class TConexaoServidor;

// The query texts of the ICMS/IPI apuration: sums over the EFD record queries, the ST and IPI
// totals per state, the state lists, the DIFAL/FCP ledger, the previous period's balances, the
// manual adjustments and the keys of the rows a new computation replaces. Plain functions: the
// connection only gives the date literals' form; keys enter as quoted literals.
//
// The previous period of a period starting at DtaIni is the one from add_months(DtaIni, -1)
// to the last day of that month.
namespace ApuraSPED {

// The keys and period every query is about.
struct TPeriodoApuracao {
    QString CodContribuinte;
    QString CodEstabelecimento;
    QDate DtaIni;
    QDate DtaFim;
    TConexaoServidor* Conexao = nullptr;
};

// Column COD_FVERSAO: the layout version valid at the period's start.
QString SQLApuraVersaoLayout(const QDate& DtaIni, const QDate& DtaFim, TTipoBD TipoBD,
                             TTipoProcessamentoSPED Variante);
// The keys of the period's ICMS-ST and DIFAL rows (cod_fcontribuinte, cod_festabelecimento,
// dta_ini_escrita, dta_fim_escrita, cod_fuf).
QString SQLApuraICMSSTLeitura(const TPeriodoApuracao& P);
QString SQLApuraICMSDIFALLeitura(const TPeriodoApuracao& P);

// The previous period's credits to carry: vlr_sld_credor_transportar,
// vlr_sld_cred_st_transportar of the state, VLR_SD_ANT_IPI of the apuration kind.
QString SQLApuraSaldoAnteriorICMS(const TPeriodoApuracao& P);
QString SQLApuraSaldoAnteriorICMSST(const TPeriodoApuracao& P, const QString& UF);
QString SQLApuraSaldoAnteriorIPI(const TPeriodoApuracao& P, TTipoIndPeriodoApuracaoIPI Tipo);

// The period's manual ICMS adjustments of own operations (code's third character "0") and of
// the ST of the state (third character "1", the state the first two), summed by use: columns
// VL_UTILIZACAO_0 (other debits), _1 (credit reversals), _2 (other credits), _3 (debit
// reversals), _4 (deductions) and _5 (special debits), each 0 without entries. The use is the
// code's fourth character; a code without one counts as other debits or other credits by its
// code row's kind (credit when it has none, or when the code has no row). An entry counts once
// however many validity rows its code has, and counts when its code has none.
QString SQLAjusteManualICMS(const TPeriodoApuracao& P);
QString SQLAjusteManualICMSST(const TPeriodoApuracao& P, const QString& UF);
// The period's manual IPI adjustments of the kind given (null when none): vlr_outros.
QString SQLAjusteManualIPI(const TPeriodoApuracao& P, TTipoOperacaoAjuste Operacao);

// Goods documents by CST, CFOP and rate, of the participants' state (every state when UF is
// empty). A record tag ("E220C04", "E220C05", "E220C06", "E220C08", "E210C15" the late exits'
// ST, "E520C03", "E520C04") picks the CFOPs and document kinds of its field; without one the
// operation set filters.
QString SQLApuraC190UF(const TPeriodoApuracao& P, const QString& UF,
                       const TTipoIndOperSet& Operacoes, const QString& Registro);
// One row per participant state (cod_fuf) with the sums of SQLApuraC190LocalICMSST for the
// registers E220C04, E220C05, E220C06, E220C08 and E210C15 (vl_icms_st_e220c04 ...) and of
// SQLApuraC190LocalIPI for E520C03 and E520C04 (vl_ipi_e520c03, vl_ipi_e520c04), read in one
// pass over the period's items.
QString SQLApuraC190LocalPorUF(const TPeriodoApuracao& P);
// Column VL_ICMS_ST, VL_IPI: the sums of SQLApuraC190UF.
QString SQLApuraC190LocalICMSST(const TPeriodoApuracao& P, const QString& UF,
                                const TTipoIndOperSet& Operacoes, const QString& Registro);
QString SQLApuraC190LocalIPI(const TPeriodoApuracao& P, const QString& UF,
                             const TTipoIndOperSet& Operacoes, const QString& Registro);

// The states of the ICMS-ST ledger: those of the participants of the period's documents, those
// of the previous period's ST rows and those of the period's ST adjustments, each once.
QString SQLApuraICMSSTCarga(const TPeriodoApuracao& P);
// The DIFAL/FCP ledger, one row per state with every value: the states of the period's
// documents and those of the previous period's DIFAL rows, whose credits are carried. An item
// counts once, its DIFAL document adjustments (code's fourth character "2") summed per kind
// (third character) first; an adjustment counts once however many items its product has. The
// manual DIFAL/FCP entries (third character "2") count by their use (fourth character), and
// give their state a row even without documents.
QString SQLApuraICMSDIFALCarga(const TPeriodoApuracao& P);
// The municipalities (cod_fmunicipio, des_municipio) of DIFAL documents of the period that
// belong to no registered state, so their DIFAL would have no state to go to.
QString SQLApuraDIFALMunicipioSemUF(const TPeriodoApuracao& P);

// Column VL_ICMS (C190 also VL_ICMS_ST): the sums of the EFD records of the establishment's
// period. The records the system keeps no data for give one row of zeros.
QString SQLApuraC190(const TPeriodoApuracao& P, const TTipoIndOperSet& Operacoes);
QString SQLApuraC390(const TPeriodoApuracao& P);
QString SQLApuraC490(const TPeriodoApuracao& P, const QString& Versao);
QString SQLApuraC890(const TPeriodoApuracao& P, const QString& Versao);
QString SQLApuraC590(const TPeriodoApuracao& P, TTipoIndicadorEmitente Emitente,
                     const QString& Versao);
QString SQLApuraD190(const TPeriodoApuracao& P, TTipoIndicadorEmitente Emitente,
                     const QString& Versao);
QString SQLApuraD590(const TPeriodoApuracao& P, TTipoIndicadorEmitente Emitente,
                     const QString& Versao);
QString SQLApuraSemDados();

}  // namespace ApuraSPED

// The PIS/COFINS apuration of a taxpayer's month: the credits of the acquisitions (M100/M105,
// M500/M505), the contributions of the revenues (M200/M210, M600/M610), the loads that store
// them and the reads of the ledger and credit-control rows. Contribution type "1" is PIS, "2"
// COFINS; every row built here is automatic ('A') and carries the taxpayer's tenant.
namespace ApuraSPED {

struct TApuracaoContrib {
    QString CodContribuinte;
    TTipoIncidenciaTributaria Incidencia = titNaoCumulativo;
    QString Versao;
    TTipoProcessamentoSPED TipoProcSPED = tpsPisCofins;
    TTipoBD TipoBD = bdPostgreSQL;
    QDate DataInicial;
    QDate DataFinal;
    // The bookkeeping keys of the period's documents, by entry date (the credits) and by issue
    // date (the contributions), once read by LerFaixasContrib: the loads then bound the items
    // by these numbers, which the planner can weigh, instead of by subqueries.
    bool FaixasLidas = false;
    qint64 ChvEntradaIni = 1;
    qint64 ChvEntradaFim = 0;
    qint64 ChvEmissaoIni = 1;
    qint64 ChvEmissaoFim = 0;
};

// The key ranges of the period's documents (ent_ini, ent_fim, emi_ini, emi_fim), and their
// reading into A (an empty range when there are none).
QString SQLFaixasContrib(const TApuracaoContrib& A);
void LerFaixasContrib(TConexaoServidor& Conexao, TApuracaoContrib& A);

// Keys of the period's credit rows (of one type when TipoContrib is not empty).
QString SQLApuraCreditoContribLeitura(const QString& CodContribuinte, const QString& TipoContrib,
                                      const QString& Versao, TConexaoServidor* ConexaoServidor,
                                      const QDate& DataInicial, const QDate& DataFinal);
// Modo "A": the period's automatic control rows; "P": the earlier balances above 0, shaped as
// usage rows, newest first.
QString SQLApuraControleCreditoLeitura(const QString& CodContribuinte, const QString& TipoContrib,
                                       const QString& Modo, TConexaoServidor* ConexaoServidor,
                                       const QString& Versao, const QDate& DataInicial,
                                       const QDate& DataFinal);
// vlr_sld_cred_ant, vlr_sld_cred_per and vlr_sld_cred_transp of one contribution.
QString SQLApuraSaldosCredContrib(const QString& CodContribuinte, const QString& TipoContrib,
                                  TTipoBD TipoBD, const QDate& DataInicial, const QDate& DataFinal);
QString SQLApuraSaldosCredContrib(const QString& CodContribuinte, const QString& TipoContrib,
                                  const QString& Versao, TConexaoServidor* ConexaoServidor,
                                  const QDate& DataInicial, const QDate& DataFinal);
QString SQLApuraMX05(const TApuracaoContrib& A);
QString SQLApuraM100(const TApuracaoContrib& A);
QString SQLApuraM500(const TApuracaoContrib& A);
QString SQLApuraM105(const TApuracaoContrib& A);
QString SQLApuraM505(const TApuracaoContrib& A);
QString SQLApuraMY10(const TApuracaoContrib& A);
QString SQLApuraM210(const TApuracaoContrib& A);
QString SQLApuraM610(const TApuracaoContrib& A);
QString SQLApuraM200(const TApuracaoContrib& A);
QString SQLApuraM600(const TApuracaoContrib& A);
// The period's credit rows and their details (tab_fccredito_apur, tab_fccredito_apur_det),
// and its contribution rows and their details (tab_fccontrib_apur, tab_fccontrib_apur_det).
QString SQLCargaCreditoApur(const TApuracaoContrib& A);
QString SQLCargaContribApur(const TApuracaoContrib& A);
// The statements of the period's loads, in order, inside one transaction.
QStringList SQLCargasContrib(const TApuracaoContrib& A);
// The period's contribution rows with a description "PIS" or "COFINS".
QString SQLContribuicoesApuradas(const QString& CodContribuinte, TTipoBD TipoBD,
                                 const QDate& DataInicial, const QDate& DataFinal);
// The earliest closed period ("F" or "G" in the contributions book) of the taxpayer that used
// credits of the given period: column dta_ini_escrita.
QString SQLUsoCreditoPeriodoFechado(const QString& CodContribuinte, TTipoBD TipoBD,
                                    const QDate& DataInicial, const QDate& DataFinal);

}  // namespace ApuraSPED
