#pragma once

#include "U_TiposFiscaisTabela.h"

// Fiscal enumerations of the ICMS/IPI bookkeeping, the EFD file header, the
// bookkeeping period and a few general flags.

// Which ICMS ledger an adjustment code belongs to.
// clang-format off
#define LEDRAVON_ITENS_TTipoApuracaoAjusteICMS(X) \
    X(taaiICMS, "0", "ICMS") \
    X(taaiICMSST, "1", "ICMS ST") \
    X(taaiICMS_DIFAL, "2", "ICMS DIFAL")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoApuracaoAjusteICMS, LEDRAVON_ITENS_TTipoApuracaoAjusteICMS)

// Use of an ICMS adjustment code (the kind of entry it makes in the ledger).
// clang-format off
#define LEDRAVON_ITENS_TTipoUtilizacaoAjusteICMS(X) \
    X(tuaiOutrosDebitos, "0", "Outros Débitos") \
    X(tuaiEstornoCredito, "1", "Estorno de Crédito") \
    X(tuaiOutrosCreditos, "2", "Outros Créditos") \
    X(tuaiEstornoDebito, "3", "Estorno de Débito") \
    X(tuaiDevolucaoImpostoApurado, "4", "Devolução do Imposto Apurado") \
    X(tuaiDebitoEspecial, "5", "Débito Especial")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoUtilizacaoAjusteICMS, LEDRAVON_ITENS_TTipoUtilizacaoAjusteICMS)

// Direction of an adjustment: credit or debit.
// clang-format off
#define LEDRAVON_ITENS_TTipoOperacaoAjuste(X) \
    X(toaCredito, "C", "Crédito") \
    X(toaDebito, "D", "Débito")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoOperacaoAjuste, LEDRAVON_ITENS_TTipoOperacaoAjuste)

// Tax to which a fiscal observation text belongs.
// clang-format off
#define LEDRAVON_ITENS_TTipoObservacaoFiscal(X) \
    X(tofICMS, "00", "00 - ICMS") \
    X(tofICMSST, "01", "01 - ICMS ST") \
    X(tofIPI, "02", "02 - IPI") \
    X(tofContribuicoes, "03", "03 - Contribuições")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoObservacaoFiscal, LEDRAVON_ITENS_TTipoObservacaoFiscal)

// Reason of an inventory position.
// clang-format off
#define LEDRAVON_ITENS_TTipoMotivoInventario(X) \
    X(tmiNoFinal, "01", "01 - Final do período") \
    X(tmiNaMudanca, "02", "02 - Mudança  de Tributação de ICMS") \
    X(tmiNaSolicitacao, "03", "03 - Baixa Cadastral, paralização e outras situações") \
    X(tmiNaAlteracao, "04", "04 - Alteração de regime de pagamento - condição do contribuinte") \
    X(tmiPorSolicitacao, "05", "05 - Determinação do Fisco")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoMotivoInventario, LEDRAVON_ITENS_TTipoMotivoInventario)

// EFD ICMS/IPI profile of a taxpayer.
// clang-format off
#define LEDRAVON_ITENS_TTipoIndicadorPerfil(X) \
    X(tipPerfilA, "A", "Perfil A") \
    X(tipPerfilB, "B", "Perfil B") \
    X(tipPerfilC, "C", "Perfil C")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndicadorPerfil, LEDRAVON_ITENS_TTipoIndicadorPerfil)

// Activity indicator of the EFD ICMS/IPI.
// clang-format off
#define LEDRAVON_ITENS_TTipoIndicadorAtividadeFiscal(X) \
    X(tiafIndustrial, "0", "0 - Industrial ou equiparado a industrial") \
    X(tiafOutros, "1", "1 - Outros")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndicadorAtividadeFiscal, LEDRAVON_ITENS_TTipoIndicadorAtividadeFiscal)

// Kind of EFD file: original or rectifying.
// clang-format off
#define LEDRAVON_ITENS_TTipoEscrituracao(X) \
    X(teOriginal, "0", "0 - Original (Remessa do arquivo orginal)") \
    X(teRetificadora, "1", "1 - Retificadora (Remessa do arquivo Substituto)")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoEscrituracao, LEDRAVON_ITENS_TTipoEscrituracao)

// Special situation declared in an EFD file header (opening, split, merger, incorporation, closing)
// or none.
// clang-format off
#define LEDRAVON_ITENS_TTipoSituacaoEspecial(X) \
    X(tseNenhum, "", "Nenhum") \
    X(tseAbertura, "0", "0 - Abertura") \
    X(tseCisao, "1", "1 - Cisão") \
    X(tseFusao, "2", "2 - Fusão") \
    X(tseIncorporacao, "3", "3 - Incorporação") \
    X(tseEncerramento, "4", "4 - Encerramento")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoSituacaoEspecial, LEDRAVON_ITENS_TTipoSituacaoEspecial)

// Status of a bookkeeping period (column flg_status_escrita of the period table).
// clang-format off
#define LEDRAVON_ITENS_TTipoStatusApuracao(X) \
    X(tsaSaldoAbertura, "I", "I - Saldo Abertura") \
    X(tsaSemMovimentos, "S", "S - Sem Movimentos") \
    X(tsaComMovimentos, "A", "A - Com Movimentos") \
    X(tsaReaberto, "R", "R - Reaberta") \
    X(tsaApurado, "X", "X - Apurado") \
    X(tsaFechado, "F", "F - Fechado")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoStatusApuracao, LEDRAVON_ITENS_TTipoStatusApuracao)

// Book a bookkeeping period belongs to: contributions (PIS/COFINS) or fiscal (ICMS/IPI).
// clang-format off
#define LEDRAVON_ITENS_TTipoLivroApuracao(X) \
    X(tlaContribuicoes, "C", "C - Contribuições") \
    X(tlaFiscal, "F", "F - Fiscal")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoLivroApuracao, LEDRAVON_ITENS_TTipoLivroApuracao)

// A yes/no flag stored as a letter.
// clang-format off
#define LEDRAVON_ITENS_TTipoSimNao(X) \
    X(tsnSim, "S", "Sim") \
    X(tsnNao, "N", "Não")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoSimNao, LEDRAVON_ITENS_TTipoSimNao)

// Origin of a value: computed automatically or keyed in.
// clang-format off
#define LEDRAVON_ITENS_TTipoDado(X) \
    X(tdAutomatico, "A", "Automático") \
    X(tdInformado, "I", "Informado")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoDado, LEDRAVON_ITENS_TTipoDado)

// Whether an accounting parameter posts analytically or synthetically.
// clang-format off
#define LEDRAVON_ITENS_TTipoApuracaoParametroContabil(X) \
    X(ttapcAnalitico, "0", "Analítico") \
    X(ttapcSintetico, "1", "Sintético")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoApuracaoParametroContabil, LEDRAVON_ITENS_TTipoApuracaoParametroContabil)

// Page orientation of a printout.
// clang-format off
#define LEDRAVON_ITENS_TTipoImpressao(X) \
    X(tiRetrato, "0", "0 - Retrato") \
    X(tiPaisagem, "1", "1 - Paisagem")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoImpressao, LEDRAVON_ITENS_TTipoImpressao)
