/*
 * Decides whether a dated row may still be written by passing each question on to the period guard
 * that the object owns. The questions go through Guarda, which sets the current tenant on the
 * guard first. The answers are handed straight back, except in CarregaEscrita, which stores them
 * in the flags and the open period that subclasses read later. Those stored values are a snapshot
 * for one taxpayer, establishment and date, so they must be loaded again when one of these
 * changes.
 */
#include "U_ClasseNegocioEscrita.h"

TClasseNegocioEscrita::TClasseNegocioEscrita(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent),
      // The guard only answers period questions: it goes without the history list a period
      // row edited in its window has (an import makes one object per row it stores).
      FControleEscrita(new TControleEscrita(ConexaoServidor)) {}

TClasseNegocioEscrita::~TClasseNegocioEscrita() = default;

// The tenant is copied on each call and not once in the constructor, because Fcnpj_licenca may
// change during the object's life. Code in this class should reach the guard through here, since
// using FControleEscrita directly could ask with an earlier tenant.
TControleEscrita* TClasseNegocioEscrita::Guarda() {
    FControleEscrita->Setcnpj_licenca(Fcnpj_licenca);
    return FControleEscrita.get();
}

bool TClasseNegocioEscrita::ValidaEscritaFiscal(const QString& CodContribuinte,
                                                const QString& CodEstabelecimento,
                                                const QDate& dtaMovto) {
    return Guarda()->PermiteEdicaoPeriodo(CodContribuinte, CodEstabelecimento, dtaMovto, tefFiscal);
}

bool TClasseNegocioEscrita::ValidaEscritaContribuicoes(const QString& CodContribuinte,
                                                       const QDate& dtaMovto) {
    return Guarda()->PermiteEdicaoPeriodo(CodContribuinte, QString(), dtaMovto, tefContribuicoes);
}

bool TClasseNegocioEscrita::ValidaEscritaGeral(const QString& CodContribuinte,
                                               const QString& CodEstabelecimento,
                                               const QDate& dtaMovto) {
    return ValidaEscritaContribuicoes(CodContribuinte, dtaMovto) &&
           ValidaEscritaFiscal(CodContribuinte, CodEstabelecimento, dtaMovto);
}

void TClasseNegocioEscrita::CarregaEscrita(const QString& CodContribuinte,
                                           const QString& CodEstabelecimento,
                                           const QDate& dtaMovto) {
    // Both books are asked even when the first is closed, unlike in ValidaEscritaGeral, because
    // each flag needs its own answer. The two methods are virtual, so a subclass that overrides
    // them also changes the flags.
    FbEscreveContrib = ValidaEscritaContribuicoes(CodContribuinte, dtaMovto);
    FbEscreveFiscal = ValidaEscritaFiscal(CodContribuinte, CodEstabelecimento, dtaMovto);
    // Both books open, as ValidaEscritaGeral answers, without asking the server again.
    FbEscritaAtiva = FbEscreveContrib && FbEscreveFiscal;
    // dtaMovto plays no part here: this is the taxpayer's first open period, not necessarily the
    // one the date falls in.
    FPeriodoEscrita = Guarda()->RetornaPeriodoAberto(CodContribuinte, QString(), tefIndiferente);
}

void TClasseNegocioEscrita::CarregarFiltroInconsistencia(
    const TFiltroInconsistenciaFiscal& AFiltroInconsistenciaFiscal) {
    FFiltroInconsistenciaFiscal = AFiltroInconsistenciaFiscal;
}

bool TClasseNegocioEscrita::PermiteSaldoAbertura(const QString& CodContribuinte,
                                                 const QString& CodEstabelecimento,
                                                 TTipoEscritaFiscal /*Livro*/) {
    return Guarda()->VerificaSaldoAbertura(CodContribuinte, CodEstabelecimento, tefFiscal);
}

bool TClasseNegocioEscrita::PermiteSaldoAberturaInclusao(const QString& CodContribuinte,
                                                         const QString& CodEstabelecimento,
                                                         TTipoEscritaFiscal /*Livro*/) {
    return Guarda()->VerificaSaldoAberturaInclusao(CodContribuinte, CodEstabelecimento, tefFiscal);
}

QDate TClasseNegocioEscrita::PermiteIntegracaoSaldoAbertura(const QString& CodContribuinte,
                                                            const QString& CodEstabelecimento,
                                                            TTipoEscritaFiscal /*Livro*/) {
    return Guarda()->VerificaIntegracaoSaldoAbertura(CodContribuinte, CodEstabelecimento,
                                                     tefFiscal);
}
