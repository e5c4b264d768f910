/*
 * Gives the program text forms for the document and operation enumerations. A value goes out as
 * its stored code or its display description, and both are looked up in the item tables of the
 * header, so wording and codes are changed there and not here. Text comes back in by one of two
 * policies: some conversions raise an error with a Portuguese message when no entry matches,
 * others quietly return a fixed default. The list builders offer the same tables to the screens,
 * either as a pair of string lists or as a dataset. No state is kept between calls.
 */
#include "U_TiposFiscais.h"
#include "U_TiposFiscaisGenerico.h"

// Documents and operations: thin wrappers over the generic table operations.

using namespace TiposFiscaisGenerico;

// The code comes from the table entry, not from the position in the enumeration. tdfNFCTe is fifth
// in its list, yet its code is "6", so casting the value to a number would not give the stored
// code.
QString TiposFiscais::TipoDoctoFiscalToString(TTipoDoctoFiscal Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoDoctoFiscalToDescricao(TTipoDoctoFiscal Tipo) {
    return Descricao(Tipo);
}
// The enumeration has to be named as a template argument because nothing in the argument list
// reveals it. Codes "4" and "5" have no entry, so they raise the error although "3" and "6" are
// accepted.
TTipoDoctoFiscal TiposFiscais::StringToTipoDoctoFiscal(const QString& Texto) {
    return ParaTipoOuExcecao<TTipoDoctoFiscal>(Texto, "Tipo de Indicador Emitente Inválido.");
}
void TiposFiscais::MontarComboTipoDoctoFiscal(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoDoctoFiscal>(Combo, Valores);
}

QString TiposFiscais::TipoDoctoFiscalItemToString(TTipoDoctoFiscalItem Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoDoctoFiscalItemToDescricao(TTipoDoctoFiscalItem Tipo) {
    return Descricao(Tipo);
}
TTipoDoctoFiscalItem TiposFiscais::StringToTipoDoctoFiscalItem(const QString& Texto) {
    return ParaTipoOuExcecao<TTipoDoctoFiscalItem>(Texto,
                                                   "Tipo de Documento Fiscal Item Inválido.");
}
void TiposFiscais::MontarComboTipoDoctoFiscalItem(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoDoctoFiscalItem>(Combo, Valores);
}

QString TiposFiscais::TipoIndOperToString(TTipoIndOper Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIndOperToDescricao(TTipoIndOper Tipo) {
    return Descricao(Tipo);
}
// The same text means different things in different tables: "1" is tdfNFSaida here but
// tdfNFServicoPrestado in StringToTipoDoctoFiscal. The caller must choose the conversion by the
// field the text came from.
TTipoIndOper TiposFiscais::StringToTipoIndOper(const QString& Texto) {
    return ParaTipoOuExcecao<TTipoIndOper>(Texto, "Tipo de Indicador de Operação Inválido.");
}
// The numbers are the widths of the code and description fields. One character is enough for the
// codes "0" and "1"; a longer code added to the table needs a larger width here too.
void TiposFiscais::MontarDataSetTipoIndOper(TClientDataSet* DataSet) {
    MontarDataSet<TTipoIndOper>(DataSet, 1, 100);
}

QString TiposFiscais::TipoIndicadorEmitenteToString(TTipoIndicadorEmitente Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIndicadorEmitenteToDescricao(TTipoIndicadorEmitente Tipo) {
    return Descricao(Tipo);
}
TTipoIndicadorEmitente TiposFiscais::StringToTipoIndicadorEmitente(const QString& Texto) {
    return ParaTipoOuExcecao<TTipoIndicadorEmitente>(Texto, "Tipo de Indicador Emitente Inválido.");
}
void TiposFiscais::MontarComboTipoIndicadorEmitente(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoIndicadorEmitente>(Combo, Valores);
}

QString TiposFiscais::TipoPagamentoToString(TTipoPagamento Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoPagamentoToDescricao(TTipoPagamento Tipo) {
    return Descricao(Tipo);
}
// The accepted codes have a gap: "0", "1" and "2" are followed by "9" for tpSemPagamento, so "3"
// raises the error instead of being taken as no payment.
TTipoPagamento TiposFiscais::StringToTipoPagamento(const QString& Texto) {
    return ParaTipoOuExcecao<TTipoPagamento>(Texto, "Tipo de Pagamento Inválido.");
}
void TiposFiscais::MontarComboTipoPagamento(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoPagamento>(Combo, Valores);
}

QString TiposFiscais::TipoIndicaTipoFreteToString(TTipoIndicaTipoFrete Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIndicaTipoFreteToDescricao(TTipoIndicaTipoFrete Tipo) {
    return Descricao(Tipo);
}
TTipoIndicaTipoFrete TiposFiscais::StringToTipoIndicaTipoFrete(const QString& Texto) {
    return ParaTipoOuExcecao<TTipoIndicaTipoFrete>(
        Texto, "Tipo de Indicador Emitente de Tipo de Frete Inválido.");
}
void TiposFiscais::MontarComboTipoIndicaTipoFrete(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoIndicaTipoFrete>(Combo, Valores);
}

QString TiposFiscais::TipoIndicaTipoCteToString(TTipoIndicaTipoCTe Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIndicaTipoCteToDescricao(TTipoIndicaTipoCTe Tipo) {
    return Descricao(Tipo);
}
TTipoIndicaTipoCTe TiposFiscais::StringToTipoIndicaTipoCte(const QString& Texto) {
    return ParaTipoOuExcecao<TTipoIndicaTipoCTe>(Texto, "Tipo de Indicador de CT-e Inválido.");
}
void TiposFiscais::MontarComboTipoIndicaTipoCte(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoIndicaTipoCTe>(Combo, Valores);
}

QString TiposFiscais::TipoIndicaNatFreteToString(TTipoIndicaNatFrete Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIndicaNatFreteToDescricao(TTipoIndicaNatFrete Tipo) {
    return Descricao(Tipo);
}
TTipoIndicaNatFrete TiposFiscais::StringToTipoIndicaNatFrete(const QString& Texto) {
    return ParaTipoOuExcecao<TTipoIndicaNatFrete>(
        Texto, "Indicador da Natureza do Frete Contratado Inválido.");
}
void TiposFiscais::MontarComboTipoIndicaNatFrete(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoIndicaNatFrete>(Combo, Valores);
}

QString TiposFiscais::TipoDoctoImportacaoToString(TTipoDoctoImportacao Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoDoctoImportacaoToDescricao(TTipoDoctoImportacao Tipo) {
    return Descricao(Tipo);
}
// The default also tells the template which enumeration to search, so replacing it with a value of
// another enumeration would change the table being read. The tdi prefix is no guide, since
// TTipoDesoneracaoICMS uses it as well.
TTipoDoctoImportacao TiposFiscais::StringToTipoDoctoImportacao(const QString& Texto) {
    return ParaTipoOuPadrao(Texto, tdiCompleta);
}
void TiposFiscais::MontarComboTipoDoctoImportacao(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoDoctoImportacao>(Combo, Valores);
}

QString TiposFiscais::TipoIndMovtacaoFisicaItemToString(TTipoIndMovtacaoFisicaItem Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIndMovtacaoFisicaItemToDescricao(TTipoIndMovtacaoFisicaItem Tipo) {
    return Descricao(Tipo);
}
// Unmatched text counts as no physical movement, which is code "1" and not "0". In this table "0"
// means yes, so the text must not be treated as a usual boolean.
TTipoIndMovtacaoFisicaItem TiposFiscais::StringToTipoIndMovtacaoFisicaItem(const QString& Texto) {
    return ParaTipoOuPadrao(Texto, timfiNao);
}
void TiposFiscais::MontarComboTipoIndMovtacaoFisicaItem(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoIndMovtacaoFisicaItem>(Combo, Valores);
}

QString TiposFiscais::TipoIndPeriodoApuracaoIPIToString(TTipoIndPeriodoApuracaoIPI Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIndPeriodoApuracaoIPIToDescricao(TTipoIndPeriodoApuracaoIPI Tipo) {
    return Descricao(Tipo);
}
// Text that matches no entry is taken as the monthly period, with no error to tell the caller that
// the default was used.
TTipoIndPeriodoApuracaoIPI TiposFiscais::StringToTipoIndPeriodoApuracaoIPI(const QString& Texto) {
    return ParaTipoOuPadrao(Texto, tipaiMensal);
}
void TiposFiscais::MontarComboTipoIndPeriodoApuracaoIPI(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoIndPeriodoApuracaoIPI>(Combo, Valores);
}

QString TiposFiscais::TipoIndFaturaToString(TTipoIndFatura Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIndFaturaToDescricao(TTipoIndFatura Tipo) {
    return Descricao(Tipo);
}
void TiposFiscais::MontarComboTipoIndFatura(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoIndFatura>(Combo, Valores);
}
// Codes here have two characters with a leading zero, such as "00" for tifDuplicata, hence a code
// width of 2.
void TiposFiscais::MontarDataSetTipoIndFatura(TClientDataSet* DataSet) {
    MontarDataSet<TTipoIndFatura>(DataSet, 2, 255);
}

QString TiposFiscais::TipoOrigemMercadoriaToString(TTipoOrigemMercadoria Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoOrigemMercadoriaToDescricao(TTipoOrigemMercadoria Tipo) {
    return Descricao(Tipo);
}
// The list offered is the goods origin table, codes "0" to "8".
void TiposFiscais::MontarComboTipoOrigemCredito(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoOrigemMercadoria>(Combo, Valores);
}
void TiposFiscais::MontarDataSetOrigemMercadoria(TClientDataSet* DataSet) {
    MontarDataSet<TTipoOrigemMercadoria>(DataSet, 1, 100);
}

QString TiposFiscais::TipoDesoneracaoICMSToString(TTipoDesoneracaoICMS Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoDesoneracaoICMSToDescricao(TTipoDesoneracaoICMS Tipo) {
    return Descricao(Tipo);
}
void TiposFiscais::MontarComboTipoDesoneracaoICMS(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoDesoneracaoICMS>(Combo, Valores);
}
// The code width must stay at 2 because this table mixes lengths. At width 1, "10" and "11" would
// both be cut to "1", the code of tdiTaxi.
void TiposFiscais::MontarDataSetTipoDesoneracaoICMS(TClientDataSet* DataSet) {
    MontarDataSet<TTipoDesoneracaoICMS>(DataSet, 2, 255);
}

QString TiposFiscais::TipoIndicadorDOCToString(TTipoIndicadorDOC Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIndicadorDOCToDescricao(TTipoIndicadorDOC Tipo) {
    return Descricao(Tipo);
}
// An unknown code such as "7" comes back as tidOutrosDocto, exactly as a real "0" does. A caller
// that must tell the two apart has to check the text beforehand.
TTipoIndicadorDOC TiposFiscais::StringToTipoIndicadorDOC(const QString& Texto) {
    return ParaTipoOuPadrao(Texto, tidOutrosDocto);
}
void TiposFiscais::MontarComboTipoIndicadorDoc(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoIndicadorDOC>(Combo, Valores);
}

QString TiposFiscais::TipoIndicadorOPEROUTROToString(TTipoIndicadorOPEROUTRO Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIndicadorOPEROUTROToDescricao(TTipoIndicadorOPEROUTRO Tipo) {
    return Descricao(Tipo);
}
TTipoIndicadorOPEROUTRO TiposFiscais::StringToTipoIndicadorOPEROUTRO(const QString& Texto) {
    return ParaTipoOuPadrao(Texto, tioAquisicao);
}
void TiposFiscais::MontarComboTipoIndicadorOPEROUTRO(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoIndicadorOPEROUTRO>(Combo, Valores);
}

QString TiposFiscais::TipoIndicadorOPERTELECOMToString(TTipoIndicadorOPERTELECOM Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIndicadorOPERTELECOMToDescricao(TTipoIndicadorOPERTELECOM Tipo) {
    return Descricao(Tipo);
}
// The table has a single entry, which is also the default, so the result is titAquisicao whatever
// the text.
TTipoIndicadorOPERTELECOM TiposFiscais::StringToTipoIndicadorOPERTELECOM(const QString& Texto) {
    return ParaTipoOuPadrao(Texto, titAquisicao);
}
void TiposFiscais::MontarComboTipoIndicadorOPERTELECOM(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoIndicadorOPERTELECOM>(Combo, Valores);
}

QString TiposFiscais::TipoIndicadorImpostoToString(TTipoIndicadorImposto Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIndicadorImpostoToDescricao(TTipoIndicadorImposto Tipo) {
    return Descricao(Tipo);
}
// Codes in this table are words, not digits: "ISS" gives tiiISS, while a digit such as "1" matches
// nothing and falls back to tiiICMS.
TTipoIndicadorImposto TiposFiscais::StringToTipoIndicadorImposto(const QString& Texto) {
    return ParaTipoOuPadrao(Texto, tiiICMS);
}
void TiposFiscais::MontarComboTipoIndicadorImposto(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoIndicadorImposto>(Combo, Valores);
}

// Only the code is offered for this enumeration, as its table holds a null description for every
// entry.
QString TiposFiscais::TipoPocessamentoFicalToString(TTipoPocessamentoFiscal Tipo) {
    return Codigo(Tipo);
}
// Names EVorstalAlert as the exception type, where the other throwing conversions here leave the
// template's default. Code that catches the error depends on that type. The text for tpfZQ0401 is
// "0401", without the ZQ prefix its neighbours carry.
TTipoPocessamentoFiscal TiposFiscais::StringToTipoProcessamentoFiscal(const QString& Texto) {
    return ParaTipoOuExcecao<TTipoPocessamentoFiscal, EVorstalAlert>(
        Texto, "[TTipoProcessamentoFiscal] O tipo Informado não existe.");
}
