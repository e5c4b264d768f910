#pragma once

#include "U_TiposFiscaisTabela.h"

// Fiscal enumerations of the EFD Contribuições (PIS/COFINS): regime, credits,
// adjustments, operation indicators and credit control.

// PIS/COFINS incidence regime of the taxpayer.
// clang-format off
#define LEDRAVON_ITENS_TTipoIncidenciaTributaria(X) \
    X(titNaoCumulativo, "1", "1 - Escrituração com incidência exclusivamente no regime não-cumulativo") \
    X(titCumulativo, "2", "2 - Escrituração com incidência exclusivamente no regime cumulativo") \
    X(titAmbos, "3", "3 - Escrituração com incidência nos regimes não-cumulativo e cumulativo") \
    X(titSimplesNacional, "4", "4 - Empresa Optante pelo Simples Nacional")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIncidenciaTributaria, LEDRAVON_ITENS_TTipoIncidenciaTributaria)

// Whether the taxpayer's EFD Contribuições keeps the non-cumulative regime's records, each line
// under its own CST: the acquisitions with credit (C500, block D), the other operations and
// credits of block F (F100 to F200), and the coupons per equipment and day, a printer's under
// the day's Z reduction (C400/C405, and C860 for the SAT units), so that its ledger counts a
// printer's coupons only on a day a reduction closed. So does a taxpayer under both regimes,
// whose ledger counts those documents too (the cumulative criterion of 0110 is for the
// cumulative regime alone); the cumulative regime consolidates its coupons (C490, F500, F550).
inline bool RegistrosNaoCumulativos(TTipoIncidenciaTributaria Incidencia) {
    return Incidencia == titNaoCumulativo || Incidencia == titAmbos;
}

// Method of apportioning common credits.
// clang-format off
#define LEDRAVON_ITENS_TTipoApropriacaoCredito(X) \
    X(tacDireta, "1", "1 - Método de Apropriação Direta") \
    X(tacProporcional, "2", "2 - Método de Rateio Proporcional (Receita Bruta)")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoApropriacaoCredito, LEDRAVON_ITENS_TTipoApropriacaoCredito)

// Kind of contribution computed: basic rate only or specific rates.
// clang-format off
#define LEDRAVON_ITENS_TTipoContribuicaoApurada(X) \
    X(tcaAlqBasica, "1", "1 - Apuração da Contribuição Exclusivamente a Alíquota Básica") \
    X(tcaAlqEspecifica, "2", "2 - Apuração da Contribuição a Alíquotas Específicas")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoContribuicaoApurada, LEDRAVON_ITENS_TTipoContribuicaoApurada)

// Criterion of the cumulative regime (cash or accrual, consolidated or detailed).
// clang-format off
#define LEDRAVON_ITENS_TTipoRegimeCumulativo(X) \
    X(titRegimeCaixa, "1", "1 - Regime de Caixa - Escrituração Consolidada") \
    X(titRegimeCompetencia, "2", "2 - Regime de Competência - Escrituração Consolidada") \
    X(titRegimeCompetenciaDetalhado, "9", "9 - Regime de Competência - Escrituração Detalhada")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoRegimeCumulativo, LEDRAVON_ITENS_TTipoRegimeCumulativo)

// Activity indicator of the EFD Contribuições.
// clang-format off
#define LEDRAVON_ITENS_TTipoIndicadorAtividade(X) \
    X(tiaIndustria, "0", "0 - Industrial ou equiparado a industrial") \
    X(tiaServico, "1", "1 - Prestador de serviços") \
    X(tiaComercio, "2", "2 - Atividade de comércio") \
    X(tiaFinanceiro, "3", "3 - Atividade financeira") \
    X(tiaImobiliaria, "4", "4 - Atividade imobiliária") \
    X(tiaOutro, "9", "9 - Outros")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndicadorAtividade, LEDRAVON_ITENS_TTipoIndicadorAtividade)

// Legal nature of the taxpayer for the EFD Contribuições.
// clang-format off
#define LEDRAVON_ITENS_TTipoNaturezaJuridica(X) \
    X(tnjEmpresaria, "00", "00 - Sociedade empresária em geral") \
    X(tnjCooperativa, "01", "01 - Sociedade cooperativa") \
    X(tnjExclusiva, "02", "02 - Entidade sujeita ao PIS/Pasep exclusiva")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoNaturezaJuridica, LEDRAVON_ITENS_TTipoNaturezaJuridica)

// Whether a PIS/COFINS adjustment applies to the contribution or to the credit.
// clang-format off
#define LEDRAVON_ITENS_TTipoAjusteContrib(X) \
    X(ttacContribuicoes, "0", "Contribuições") \
    X(ttacCredito, "1", "Crédito")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoAjusteContrib, LEDRAVON_ITENS_TTipoAjusteContrib)

// Direction of a PIS/COFINS adjustment: reduction or increase.
// clang-format off
#define LEDRAVON_ITENS_TIndicadorModalidadeAjuste(X) \
    X(timaReducao, "0", "Ajuste de Redução") \
    X(timaAcrescimo, "1", "Ajuste de Acréscimo")
// clang-format on
LEDRAVON_TIPO_FISCAL(TIndicadorModalidadeAjuste, LEDRAVON_ITENS_TIndicadorModalidadeAjuste)

// Operation indicator of a PIS/COFINS operation register.
// clang-format off
#define LEDRAVON_ITENS_TTipoIndicadorOperacao(X) \
    X(tioOperacao0, "0", "0 - Operação Representativa de Aquisição, Custos, Despesa ou Encargos, Sujeita à Incidência de Crédito") \
    X(tioOperacao1, "1", "1 - Operação Representativa de Receita Auferida Sujeita ao Pagamento da Contribuição ") \
    X(tioOperacao2, "2", "2 - Operação Representativa de Receita Auferida Não Sujeita ao Pagamento da Contribuição ")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndicadorOperacao, LEDRAVON_ITENS_TTipoIndicadorOperacao)

// Origin of a PIS/COFINS credit: internal market or import.
// clang-format off
#define LEDRAVON_ITENS_TTipoIndicadorOrigemCredito(X) \
    X(tiocMercadoInterno, "0", "0 – Operação no Mercado Interno") \
    X(tiocImportacao, "1", "1 – Operação de Importação")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndicadorOrigemCredito, LEDRAVON_ITENS_TTipoIndicadorOrigemCredito)

// EFD Contribuições register that refers to a process (the register code itself).
// clang-format off
#define LEDRAVON_ITENS_TTipoBlocoRefPis(X) \
    X(tbrpA111, "A111", nullptr) \
    X(tbrpC111, "C111", nullptr) \
    X(tbrpC188, "C188", nullptr) \
    X(tbrpC198, "C198", nullptr) \
    X(tbrpC489, "C489", nullptr) \
    X(tbrpC499, "C499", nullptr) \
    X(tbrpC509, "C509", nullptr) \
    X(tbrpC609, "C609", nullptr) \
    X(tbrpC830, "C830", nullptr) \
    X(tbrpC890, "C890", nullptr) \
    X(tbrpD111, "D111", nullptr) \
    X(tbrpD209, "D209", nullptr) \
    X(tbrpD309, "D309", nullptr) \
    X(tbrpD359, "D359", nullptr) \
    X(tbrpD509, "D509", nullptr) \
    X(tbrpD609, "D609", nullptr) \
    X(tbrpF111, "F111", nullptr) \
    X(tbrpF129, "F129", nullptr) \
    X(tbrpF139, "F139", nullptr) \
    X(tbrpF211, "F211", nullptr) \
    X(tbrpF509, "F509", nullptr) \
    X(tbrpF519, "F519", nullptr) \
    X(tbrpF559, "F559", nullptr) \
    X(tbrpF569, "F569", nullptr) \
    X(tbrp1010, "1010", nullptr) \
    X(tbrp1020, "1020", nullptr) \
    X(tbrp1809, "1809", nullptr)
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoBlocoRefPis, LEDRAVON_ITENS_TTipoBlocoRefPis)

// Which contribution a credit or withholding belongs to: PIS or COFINS.
// clang-format off
#define LEDRAVON_ITENS_TTipoIndicadorCredFiscal(X) \
    X(tifPis, "1", "1 - PIS") \
    X(tifCofins, "2", "2 - COFINS")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndicadorCredFiscal, LEDRAVON_ITENS_TTipoIndicadorCredFiscal)

// How a PIS/COFINS credit was used (credit-control registers 1100 and 1500).
// clang-format off
#define LEDRAVON_ITENS_TTipoIndicadorControleCred(X) \
    X(tccApurEFDDACON, "01", "01 - Apurado na EFD ou em demons. DACON. (1100/1500)") \
    X(tccMedianteDesconto, "02", "02 - Mediante Desconto (1100/1500)") \
    X(tccRessarcimento, "03", "03 - Mediante Pedido de Ressarcimento. (1100/1500)") \
    X(tccCompensacao, "04", "04 - Mediante Decl. de Compensação (Export.) (1100/1500)") \
    X(tccOutros, "05", "05 - Outras formas. (1100/1500)")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndicadorControleCred, LEDRAVON_ITENS_TTipoIndicadorControleCred)

// Origin of a controlled credit: own operations or transferred by a succeeded company.
// clang-format off
#define LEDRAVON_ITENS_TTipoIndicadorOrigCred(X) \
    X(ticPropria, "01", "01 - Crédito decorrente de operações próprias") \
    X(ticJuridica, "02", "02 - Crédito transferido por pessoa jurídica sucedida")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndicadorOrigCred, LEDRAVON_ITENS_TTipoIndicadorOrigCred)
