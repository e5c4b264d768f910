#pragma once

#include "U_TiposFiscaisTabela.h"

// Fiscal enumerations of documents and operations: document and item kinds,
// operation and issuer indicators, payment and freight, import documents, goods
// origin, ICMS relief, other-documents register, ECF taxes and the record kinds
// of the ERP integration file.

// Kind of a fiscal document: contracted or provided service invoice, goods entry or exit invoice,
// transport document (CT-e).
// clang-format off
#define LEDRAVON_ITENS_TTipoDoctoFiscal(X) \
    X(tdfNFServicoContratado, "0", "0 - NF Serviço Contratado") \
    X(tdfNFServicoPrestado, "1", "1 - NF Serviço Prestado") \
    X(tdfNFEntradaMerc, "2", "2 - NF Entrada de Mercadoria") \
    X(tdfNFSaidaMerc, "3", "3 - NF Saída de Mercadoria") \
    X(tdfNFCTe, "6", "6 - Conhecimento de Transporte (CTe)")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoDoctoFiscal, LEDRAVON_ITENS_TTipoDoctoFiscal)

// Kind of a document item: service or goods.
// clang-format off
#define LEDRAVON_ITENS_TTipoDoctoFiscalItem(X) \
    X(tdfiServico, "0", "1 - Serviço") \
    X(tdfiMercadoria, "1", "2 - Mercadorias")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoDoctoFiscalItem, LEDRAVON_ITENS_TTipoDoctoFiscalItem)

// Operation indicator of a document: entry or exit.
// clang-format off
#define LEDRAVON_ITENS_TTipoIndOper(X) \
    X(tdfNFEntrada, "0", "0 - Entrada") \
    X(tdfNFSaida, "1", "1 - Saida")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndOper, LEDRAVON_ITENS_TTipoIndOper)

// Issuer indicator: issued by the taxpayer or by a third party.
// clang-format off
#define LEDRAVON_ITENS_TTipoIndicadorEmitente(X) \
    X(tieEmissaoPropria, "0", "0 - Emissão Própria") \
    X(tieEmissaoTerceiros, "1", "1 - Emissão de Terceiros")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndicadorEmitente, LEDRAVON_ITENS_TTipoIndicadorEmitente)

// Payment indicator of a document.
// clang-format off
#define LEDRAVON_ITENS_TTipoPagamento(X) \
    X(tpAVista, "0", "0 - À vista") \
    X(tpAPrazo, "1", "1 - À prazo") \
    X(tpOutros, "2", "2 - Outros") \
    X(tpSemPagamento, "9", "9 - Sem Pagamento")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoPagamento, LEDRAVON_ITENS_TTipoPagamento)

// Freight indicator: who bears the freight.
// clang-format off
#define LEDRAVON_ITENS_TTipoIndicaTipoFrete(X) \
    X(titfPorContaTerceiros, "0", "0 - Por Conta de Terceiros") \
    X(titfPorContaEmitente, "1", "1 - Por Conta do Emitente") \
    X(titfPorContaDestinatario, "2", "2 - Por Conta do Destinatario") \
    X(titfSemCobrancaFrete, "9", "9 - Sem Cobranca de Frete")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndicaTipoFrete, LEDRAVON_ITENS_TTipoIndicaTipoFrete)

// Kind of a CT-e (normal, value complement, value annulment, substitute).
// clang-format off
#define LEDRAVON_ITENS_TTipoIndicaTipoCTe(X) \
    X(tictNormal, "0", "0 - CT-e Normal") \
    X(tictComplVal, "1", "1 - CT-e de Complemento de Valores") \
    X(tictAnulVal, "2", "2 - CT-e de Anulação de Valores") \
    X(tictSubstituto, "3", "3 - CT-e Substituto")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndicaTipoCTe, LEDRAVON_ITENS_TTipoIndicaTipoCTe)

// Nature of contracted freight (PIS/COFINS bookkeeping of freight items).
// clang-format off
#define LEDRAVON_ITENS_TTipoIndicaNatFrete(X) \
    X(tinfOpVndEstVend, "0", "0 - Operações de vendas, com ônus suportado pelo estabelecimento vendedor") \
    X(tinfOpVndEstAdquir, "1", "1 - Operações de vendas, com ônus suportado pelo adquirente") \
    X(tinfCprGerCred, "2", "2 - Operações de compras (bens para revenda, matérias-prima e outros produtos, geradores de crédito)") \
    X(tinfCprNaoGerCred, "3", "3 - Operações de compras (bens para revenda, matérias-prima e outros produtos, não geradores de crédito)") \
    X(tinfTransfProdAcab, "4", "4 - Transferência de produtos acabados entre estabelecimentos da pessoa jurídica") \
    X(tinfTransfProdElab, "5", "5 - Transferência de produtos em elaboração entre estabelecimentos da pessoa jurídica") \
    X(tinfOutros, "9", "9 - Outras")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndicaNatFrete, LEDRAVON_ITENS_TTipoIndicaNatFrete)

// Kind of import document: import declaration or simplified import declaration.
// clang-format off
#define LEDRAVON_ITENS_TTipoDoctoImportacao(X) \
    X(tdiCompleta, "0", "0 - Declaração de Importação") \
    X(tdiSimplificada, "1", "1 - Declaração Simplificada de Importação")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoDoctoImportacao, LEDRAVON_ITENS_TTipoDoctoImportacao)

// Whether a document item moves physically.
// clang-format off
#define LEDRAVON_ITENS_TTipoIndMovtacaoFisicaItem(X) \
    X(timfiSim, "0", "0 - Sim") \
    X(timfiNao, "1", "1 - Não")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndMovtacaoFisicaItem, LEDRAVON_ITENS_TTipoIndMovtacaoFisicaItem)

// IPI computation period of an item: monthly or ten-day.
// clang-format off
#define LEDRAVON_ITENS_TTipoIndPeriodoApuracaoIPI(X) \
    X(tipaiMensal, "0", "0 - Mensal") \
    X(tipaiDecendial, "1", "1 - Decendial")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndPeriodoApuracaoIPI, LEDRAVON_ITENS_TTipoIndPeriodoApuracaoIPI)

// Kind of credit title of an invoice with instalments.
// clang-format off
#define LEDRAVON_ITENS_TTipoIndFatura(X) \
    X(tifDuplicata, "00", "00 - Duplicata") \
    X(tifCheque, "01", "01 - Cheque") \
    X(tifPromissoria, "02", "02 - Promissoria") \
    X(tifRecibo, "03", "03 - Recibo") \
    X(tifOutros, "99", "99 - Outros (descrever)")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndFatura, LEDRAVON_ITENS_TTipoIndFatura)

// Origin of goods (the first digit of an ICMS tax-situation code).
// clang-format off
#define LEDRAVON_ITENS_TTipoOrigemMercadoria(X) \
    X(tomNacional, "0", "0 – Nacional, exceto as indicadas nos códigos 3 a 5") \
    X(tomEstrangeiraDireta, "1", "1 – Estrangeira – Importação direta, exceto a indicada no código 6") \
    X(tomEstrangeiraInterna, "2", "2 – Estrangeira – Adquirida no mercado interno, exceto a indicada no código 7") \
    X(tomNacionalS40, "3", "3 – Nacional, mercadoria ou bem com Conteúdo de Importação superior a 40% (quarenta por cento)") \
    X(tomNacionalCom, "4", "4 – Nacional, cuja produção tenha sido feita em conformidade com os processos produtivos básicos de que tratam o Decreto-Lei nº 288/67, e as Leis nºs 8.248/91, 8.387/91, 10.176/01 e 11.484/ 07") \
    X(tomNacionalII40, "5", "5 – Nacional, mercadoria ou bem com Conteúdo de Importação inferior ou igual a 40% (quarenta por cento)") \
    X(tomEstrangeiraDiretaSS, "6", "6 – Estrangeira – Importação direta, sem similar nacional, constante em lista de Resolução Camex") \
    X(tomEstrangeiraInternaSS, "7", "7 – Estrangeira – Adquirida no mercado interno, sem similar nacional, constante em lista de Resolução Camex.") \
    X(tomNacional70PorCento, "8", "8 - Nacional, mercadoria ou Bem com Conteúdo de Importação superior a 70% (setenta por cento).")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoOrigemMercadoria, LEDRAVON_ITENS_TTipoOrigemMercadoria)

// Reason for an ICMS relief on a document item.
// clang-format off
#define LEDRAVON_ITENS_TTipoDesoneracaoICMS(X) \
    X(tdiTaxi, "1", "1 - Táxi") \
    X(tdiProdAgrupecuario, "3", "3 - Produtor Agropecuário") \
    X(tdiFrotistaLoc, "4", "4 - Frotista/Locadora") \
    X(tdiDiplomatico, "5", "5 - Diplomático/Consular") \
    X(tdiUtiliAmazo, "6", "6 - Utilitários e Motocicletas da Amazônia Ocidental e Áreas de Livre Comércio") \
    X(tdiSUFRAMA, "7", "7 - SUFRAMA") \
    X(tdiVendaOrgPub, "8", "8 - Venda a Órgão Público") \
    X(tdiOutros, "9", "9 - Outros") \
    X(tdiDeficienteCond, "10", "10 - Deficiente Condutor") \
    X(tdiDeficienteNaoCond, "11", "11 - Deficiente Não Condutor") \
    X(tdiOlimpiadas2016, "16", "16 - limpíadas Rio 2016 (NT 2015.002)")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoDesoneracaoICMS, LEDRAVON_ITENS_TTipoDesoneracaoICMS)

// Kind of document of the other-documents register, each naming the EFD register it goes to.
// clang-format off
#define LEDRAVON_ITENS_TTipoIndicadorDOC(X) \
    X(tidOutrosDocto, "0", "0 - Outros Documentos (F100)") \
    X(tidNFVendaCons, "1", "1 - NF Consumidor Final (C350/C395)") \
    X(tidNFTelecom, "2", "2 - NF Telecomunicações (D500)") \
    X(tidNFEnergia, "3", "3 - NF Energia Elétrica (C500)") \
    X(tidNFAgua, "4", "4 - NF Água/Esgoto (C500)") \
    X(tidNFGas, "5", "5 - NF Gás (C500)") \
    X(tidNFFrete, "6", "6 - NF Frete (D100)")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndicadorDOC, LEDRAVON_ITENS_TTipoIndicadorDOC)

// Operation indicator of the other-documents register (PIS/COFINS).
// clang-format off
#define LEDRAVON_ITENS_TTipoIndicadorOPEROUTRO(X) \
    X(tioAquisicao, "0", "0 – Aquisição, Custos, Despesas ou Engargos Sujeita à Incidência de Créditos de PIS/PASEP ou COFINS.") \
    X(tioReceitaSujeita, "1", "1 – Receita Auferida Sujeita ao Pagamento da Contribuição para o PIS/PASEP ou COFINS.") \
    X(tioReceitaNaoSujeita, "2", "2 - Receita Auferida Não Sujeita ao Pagamento da Contribuição para o PIS/PASEP ou COFINS.")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndicadorOPEROUTRO, LEDRAVON_ITENS_TTipoIndicadorOPEROUTRO)

// Operation indicator of telecommunication documents.
// clang-format off
#define LEDRAVON_ITENS_TTipoIndicadorOPERTELECOM(X) \
    X(titAquisicao, "0", "0 - Aquisição")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndicadorOPERTELECOM, LEDRAVON_ITENS_TTipoIndicadorOPERTELECOM)

// Tax of a rate line of an ECF daily summary map.
// clang-format off
#define LEDRAVON_ITENS_TTipoIndicadorImposto(X) \
    X(tiiICMS, "ICMS", "ICMS") \
    X(tiiISS, "ISS", "ISS") \
    X(tiiPISCOFINS, "PIS/COFINS", "PIS/COFINS")
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoIndicadorImposto, LEDRAVON_ITENS_TTipoIndicadorImposto)

// Record kind of the ERP integration file (the four-character record type at the start of each
// line).
// clang-format off
#define LEDRAVON_ITENS_TTipoPocessamentoFiscal(X) \
    X(tpfZQ00, "ZQ00", nullptr) \
    X(tpfZQ01, "ZQ01", nullptr) \
    X(tpfZQ02, "ZQ02", nullptr) \
    X(tpfZQ03, "ZQ03", nullptr) \
    X(tpfZQ04, "ZQ04", nullptr) \
    X(tpfZQ0401, "0401", nullptr) \
    X(tpfZQ05, "ZQ05", nullptr) \
    X(tpfZQ06, "ZQ06", nullptr) \
    X(tpfZQ07, "ZQ07", nullptr) \
    X(tpfZQ08, "ZQ08", nullptr) \
    X(tpfZQ09, "ZQ09", nullptr) \
    X(tpfZQ10, "ZQ10", nullptr) \
    X(tpfZQ11, "ZQ11", nullptr) \
    X(tpfZQ50, "ZQ50", nullptr) \
    X(tpfZQ99, "ZQ99", nullptr)
// clang-format on
LEDRAVON_TIPO_FISCAL(TTipoPocessamentoFiscal, LEDRAVON_ITENS_TTipoPocessamentoFiscal)

#include "U_TiposFiscaisConjunto.h"

using TTipoIndOperSet = TConjuntoTipoFiscal<TTipoIndOper>;
using TTipoIndicadorDOCSet = TConjuntoTipoFiscal<TTipoIndicadorDOC>;
