#pragma once

#include "U_TiposFiscaisTabela.h"

// Fiscal enumerations of the PIS/COFINS registers: fixed assets, withholdings,
// deductions, succession events and referenced processes.

// Kind of fixed asset whose depreciation or acquisition gives PIS/COFINS credit.
// clang-format off
#define LEDRAVON_ITENS_TTipoIdentBemImobilizado(X) \
    X(tibEdifBenfeitoria, "01", "01 - Edificações e Benfeitorias") \
    X(tibInstalacao, "02", "02 - Instalações") \
    X(tibMaquina, "03", "03 - Máquinas") \
    X(tipEquipamento, "04", "04 - Equipamentos") \
    X(tipVeiculo, "05", "05 - Veículos") \
    X(tipOutrosBens, "99", "99 - Outros Bens Incorporados ao Ativo Imobilizado")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIdentBemImobilizado, LEDRAVON_ITENS_TTipoIdentBemImobilizado)

// Use of such a fixed asset.
// clang-format off
#define LEDRAVON_ITENS_TTipoUtilBemImobilizado(X) \
    X(tubProducao, "1", "1 - Produção de Bens Destinados a Venda") \
    X(tubPrestacao, "2", "2 - Prestação de Serviços") \
    X(tubLocacao, "3", "3 - Locação a Terceiros") \
    X(tubOutros, "9", "9 - Outros")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoUtilBemImobilizado, LEDRAVON_ITENS_TTipoUtilBemImobilizado)

// Number of instalments in which the credit of a fixed asset is taken.
// clang-format off
#define LEDRAVON_ITENS_TTipoIndNrParcela(X) \
    X(tinp1Itengral, "1", "1 - Integral (Mês de Aquisição)") \
    X(tinp6Meses, "5", "5 - 6 Meses (Embalagens de bebidas frias)") \
    X(tinp12Meses, "2", "2 - 12 Meses") \
    X(tinp24Meses, "3", "3 - 24 Meses") \
    X(tinp48Meses, "4", "4 - 48 Meses") \
    X(tinpOutra, "9", "9 - Outra periodicidade definida em Lei")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndNrParcela, LEDRAVON_ITENS_TTipoIndNrParcela)

// Nature of a PIS/COFINS withholding at source.
// clang-format off
#define LEDRAVON_ITENS_TTipoRetidoFonte(X) \
    X(tirOrgao, "01", "01 - Retenção por Órgãos, Autarquias e Fundações Federais") \
    X(tirEntidades, "02", "02 - Retenção por outras Entidades da Administração Pública Federal") \
    X(tirPessoaJuridica, "03", "03 - Retenção por Pessoas Jurídicas de Direito Privado") \
    X(tirRecolhimento, "04", "04 - Recolhimento por Sociedade Cooperativa") \
    X(tirRetencao, "05", "05 - Retenção por Fabricante de Máquinas e Veículos") \
    X(tirOutras, "99", "99 - Outras Retenções")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoRetidoFonte, LEDRAVON_ITENS_TTipoRetidoFonte)

// Nature of the revenue on which the withholding fell.
// clang-format off
#define LEDRAVON_ITENS_TTipoIndNatRec(X) \
    X(tinRecNaoCumulativa, "0", "0 - Receita de Natureza Não Cumulativa") \
    X(tinRecCumulativa, "1", "1 - Receita de Natureza Cumulativa")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndNatRec, LEDRAVON_ITENS_TTipoIndNatRec)

// Condition of the declaring legal entity in the withholding.
// clang-format off
#define LEDRAVON_ITENS_TTipoIndCondPessoaDec(X) \
    X(ticpBenefeciariaRet, "0", "0 - Beneficiária da Retenção / Recolhimento") \
    X(ticpRespRecolhimento, "1", "1 - Responsável pelo Recolhimento")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndCondPessoaDec, LEDRAVON_ITENS_TTipoIndCondPessoaDec)

// Nature of a miscellaneous deduction: non-cumulative or cumulative.
// clang-format off
#define LEDRAVON_ITENS_TTipoIndicadorNaturezaDeducao(X) \
    X(tindDeducaoNaturezaNaoCumulativa, "0", "0 - Dedução Natureza Não Cumulativa") \
    X(tindDeducaoNaturezaCumulativa, "1", "1 - Dedução Natureza Cumulativa")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndicadorNaturezaDeducao, LEDRAVON_ITENS_TTipoIndicadorNaturezaDeducao)

// Origin of a miscellaneous deduction.
// clang-format off
#define LEDRAVON_ITENS_TTipoIndicadorOrigemDeducoesDiversas(X) \
    X(tioddCreditoPresumidoMedicamentos, "01", "01 - Créditos Presumidos-Medicamentos") \
    X(tioddCreditoAdmitidoRegimeCumulativo, "02", "02 - Créditos Admitidos no Regime Cumulativo-Bibidas Frias") \
    X(tioddContrPagaPeloSubstTribut, "03", "03 - Contribuição Paga Pelo Substituto Tributário-ZFM") \
    X(tioddSubstTributNaoOcorrenciaFatoGeradorPresumido, "04", "04 - Contribuição Tributária-Não Ocorrência do Fato Gerador Presumido") \
    X(tioddOutrasDeducoes, "99", "99 - Outras Deduções")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndicadorOrigemDeducoesDiversas,
                     LEDRAVON_ITENS_TTipoIndicadorOrigemDeducoesDiversas)

// Nature of a succession event of the legal entity.
// clang-format off
#define LEDRAVON_ITENS_TTipoIndicadorNaturezaEventoSucessao(X) \
    X(tinesIncorporacao, "01", "01 - Incorporação") \
    X(tinesFusao, "02", "02 - Fusão       ") \
    X(tinesCisaoTotal, "03", "03 - Cisão Total ") \
    X(tinesCisaoParcial, "04", "04 - Cisão Parcial") \
    X(tinesOutros, "99", "99 - Outros      ")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndicadorNaturezaEventoSucessao,
                     LEDRAVON_ITENS_TTipoIndicadorNaturezaEventoSucessao)

// Whether a referenced process is judicial or administrative. Only the display text is
// kept here; the stored code is read by the reverse conversion alone.
// clang-format off
#define LEDRAVON_ITENS_TTipoIdentificadorProcesso(X) \
    X(ipJudicial, nullptr, "1 - Judicial") \
    X(ipAdministrativo, nullptr, "2 - Administrativo")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIdentificadorProcesso, LEDRAVON_ITENS_TTipoIdentificadorProcesso)

// Nature of a judicial action of a referenced process.
// clang-format off
#define LEDRAVON_ITENS_TTipoIdentNatAcaoJudicial(X) \
    X(inj01, "01", "01 - Decisão Judicial Transitada em Julgado, a favor da Pessoa Jurídica.") \
    X(inj02, "02", "02 - Decisão Judicial não Transitada em Julgado, a favor da Pessoa Jurídica.") \
    X(inj03, "03", "03 - Decisão Judicial oriunda de Liminar em Mandado de Segurança.") \
    X(inj04, "04", "04 - Decisão Judicial oriunda de Liminar em Medida Cautelar.") \
    X(inj05, "05", "05 - Decisão Judicial oriunda de Antecipação de Tutela.") \
    X(inj06, "06", "06 - Decisão Judicial Vinculada a Depósito Administrativo ou Judicial em montante Integral.") \
    X(inj07, "07", "07 - Medida Judicial em que a Pessoa Jurídica não é o autor.") \
    X(inj08, "08", "08 - Súmula Vinculante aprovada pelo STF.") \
    X(inj99, "99", "99 - Outros")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIdentNatAcaoJudicial, LEDRAVON_ITENS_TTipoIdentNatAcaoJudicial)

// Nature of an administrative act of a referenced process.
// clang-format off
#define LEDRAVON_ITENS_TTipoIdentNatAcaoAdministrativo(X) \
    X(ina01, "01", "01 - Processo Administrativo de Consulta.") \
    X(ina02, "02", "02 - espacho Decisório.") \
    X(ina03, "03", "03 - Ato Declaratório Executivo.") \
    X(ina04, "04", "04 - Ato Declaratório Interpretativo.") \
    X(ina05, "05", "05 - Decisão Administrativa de DRJ ou do CARF.") \
    X(ina06, "06", "06 - Auto de Infração.") \
    X(ina99, "99", "99 - Outros")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIdentNatAcaoAdministrativo,
                     LEDRAVON_ITENS_TTipoIdentNatAcaoAdministrativo)

// Which EFD a referenced process applies to.
// clang-format off
#define LEDRAVON_ITENS_TTipoAplicProcRef(X) \
    X(taprEFDPisCofins, "1", "1 - EFD Contribuições (PIS/COFINS)") \
    X(taprEFDIcmsIpi, "2", "2 - EFD Fiscal (ICMS/IPI)") \
    X(taprEFDAmbos, "3", "3 - Indiferente")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoAplicProcRef, LEDRAVON_ITENS_TTipoAplicProcRef)

// Origin of a referenced process.
// clang-format off
#define LEDRAVON_ITENS_TTipoIndOrigProc(X) \
    X(tiopSEFAZ, "0", "0 - SEFAZ") \
    X(tiopJusticaFederal, "1", "1 - Justiça Federal") \
    X(tiopJusticaEstadual, "2", "2 - Justiça Estadual") \
    X(tiopSECEXSRF, "3", "3 - SECEX/SRF") \
    X(tiopOutros, "9", "9 - Outros")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndOrigProc, LEDRAVON_ITENS_TTipoIndOrigProc)
