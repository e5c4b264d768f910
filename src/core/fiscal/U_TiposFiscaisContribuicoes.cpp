/*
 * Turns the PIS/COFINS enumerations into their codes and display texts, reads some of them back
 * from text, and fills datasets and combo lists with their values. Each wrapper ties one enum type
 * to a template of TiposFiscaisGenerico, while the codes and texts themselves stand in the item
 * tables of U_TiposFiscaisContribuicoes.h. What varies between groups is the argument passed
 * along: an error message or a fallback value when reading text, and the numbers given to the
 * dataset and combo builders. The wrappers keep no state of their own, so a change to a code or
 * text belongs in the item table, not here.
 */
#include "U_TiposFiscais.h"
#include "U_TiposFiscaisGenerico.h"

// PIS/COFINS regime, credits and adjustments: thin wrappers over the generic
// table operations.

using namespace TiposFiscaisGenerico;

// Codigo takes no explicit template argument: the enum type of Tipo selects the table. That keeps
// apart enumerations that share codes, such as "1", which is titNaoCumulativo here and tacDireta
// for the credit method.
QString TiposFiscais::TipoIncidenciaTributariaToString(TTipoIncidenciaTributaria Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIncidenciaTributariaToDescricao(TTipoIncidenciaTributaria Tipo) {
    return Descricao(Tipo);
}
// The enum has to be named explicitly because Texto says nothing about it. A message is handed
// over instead of a fallback value, so an unknown regime is not quietly replaced by a known one;
// "2" stands for titCumulativo.
TTipoIncidenciaTributaria TiposFiscais::StringToTipoIncidenciaTributaria(const QString& Texto) {
    return ParaTipoOuExcecao<TTipoIncidenciaTributaria>(Texto,
                                                        "Tipo de Incidência Tributária Inválida.");
}
void TiposFiscais::MontarDataSetIncidenciaTributaria(TClientDataSet* DataSet) {
    MontarDataSet<TTipoIncidenciaTributaria>(DataSet, 1, 100);
}
// Differs from MontarDataSetIncidenciaTributaria only in the extra 3, while the table holds four
// regimes, the last being titSimplesNacional. The 3 is a literal not tied to an enumerator, so
// check it whenever entries are added or reordered.
void TiposFiscais::MontarDataSetIncidenciaTributariaInclusao(TClientDataSet* DataSet) {
    MontarDataSet<TTipoIncidenciaTributaria>(DataSet, 1, 100, 3);
}

QString TiposFiscais::TipoApropriacaoCreditoToString(TTipoApropriacaoCredito Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoApropriacaoCreditoToDescricao(TTipoApropriacaoCredito Tipo) {
    return Descricao(Tipo);
}
TTipoApropriacaoCredito TiposFiscais::StringToTipoApropriacaoCredito(const QString& Texto) {
    return ParaTipoOuExcecao<TTipoApropriacaoCredito>(Texto,
                                                      "Tipo de Apropriação de Crédito Inválida.");
}
void TiposFiscais::MontarDataSetApropriacaoCredito(TClientDataSet* DataSet) {
    MontarDataSet<TTipoApropriacaoCredito>(DataSet, 1, 100);
}

QString TiposFiscais::TipoContribuicaoApuradaToString(TTipoContribuicaoApurada Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoContribuicaoApuradaToDescricao(TTipoContribuicaoApurada Tipo) {
    return Descricao(Tipo);
}
TTipoContribuicaoApurada TiposFiscais::StringToTipoContribuicaoApurada(const QString& Texto) {
    return ParaTipoOuExcecao<TTipoContribuicaoApurada>(Texto,
                                                       "Tipo de Contribuição Apurada Inválida.");
}
void TiposFiscais::MontarDataSetContribuicaoApurada(TClientDataSet* DataSet) {
    MontarDataSet<TTipoContribuicaoApurada>(DataSet, 1, 100);
}

QString TiposFiscais::TipoRegimeCumulativoToString(TTipoRegimeCumulativo Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoRegimeCumulativoToDescricao(TTipoRegimeCumulativo Tipo) {
    return Descricao(Tipo);
}
// The codes are "1", "2" and "9", so the third entry, titRegimeCompetenciaDetalhado, has a code
// that does not follow its position. Converting has to go through the table; parsing the digit and
// casting it to the enum would fail for "9".
TTipoRegimeCumulativo TiposFiscais::StringToTipoRegimeCumulativo(const QString& Texto) {
    return ParaTipoOuExcecao<TTipoRegimeCumulativo>(Texto, "Tipo de Regime Cumulativo Inválido.");
}
void TiposFiscais::MontarDataSetRegimeCumulativo(TClientDataSet* DataSet) {
    MontarDataSet<TTipoRegimeCumulativo>(DataSet, 1, 100);
}

// Code and table position agree for "0" to "4" but part at tiaOutro, the sixth entry, whose code
// is "9". Casting the enum to a number is therefore no substitute for this call.
QString TiposFiscais::TipoAtividadeToString(TTipoIndicadorAtividade Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoAtividadeToDescricao(TTipoIndicadorAtividade Tipo) {
    return Descricao(Tipo);
}
void TiposFiscais::MontarDataSetTipoAtividade(TClientDataSet* DataSet) {
    MontarDataSet<TTipoIndicadorAtividade>(DataSet, 1, 100);
}

QString TiposFiscais::TipoNaturezaJuridicaToString(TTipoNaturezaJuridica Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoNaturezaJuridicaToDescricao(TTipoNaturezaJuridica Tipo) {
    return Descricao(Tipo);
}
// The codes of this table have two characters, "00" to "02", and the leading zero is part of the
// code.
void TiposFiscais::MontarDataSetNaturezaJuridica(TClientDataSet* DataSet) {
    MontarDataSet<TTipoNaturezaJuridica>(DataSet, 2, 100);
}

QString TiposFiscais::TipoAjusteContribToString(TTipoAjusteContrib Tipo) {
    return Codigo(Tipo);
}
// These texts are plain words, "Contribuições" and "Crédito", without the code in front that most
// other tables carry. The code cannot be recovered from them; take it from
// TipoAjusteContribToString.
QString TiposFiscais::TipoAjusteContribToDescricao(TTipoAjusteContrib Tipo) {
    return Descricao(Tipo);
}
// Reading is lenient here: ttacCredito is passed as the fallback and no error message is given.
// "0" is needed to obtain ttacContribuicoes.
TTipoAjusteContrib TiposFiscais::StringToTipoAjusteContrib(const QString& Texto) {
    return ParaTipoOuPadrao(Texto, ttacCredito);
}
void TiposFiscais::MontarComboTipoAjusteContrib(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoAjusteContrib>(Combo, Valores);
}
void TiposFiscais::MontarDataSetTipoAjusteContrib(TClientDataSet* DataSet) {
    MontarDataSet<TTipoAjusteContrib>(DataSet, 2, 255);
}

QString TiposFiscais::IndicadorModalidadeAjusteToString(TIndicadorModalidadeAjuste Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::IndicadorModalidadeAjusteToDescricao(TIndicadorModalidadeAjuste Tipo) {
    return Descricao(Tipo);
}
// The fallback is timaAcrescimo, the second entry, not the first. Changing it would turn the
// direction of adjustments with unrecognised text from increase to reduction.
TIndicadorModalidadeAjuste TiposFiscais::StringToIndicadorModalidadeAjuste(const QString& Texto) {
    return ParaTipoOuPadrao(Texto, timaAcrescimo);
}
void TiposFiscais::MontarDataSetIndicadorModalidadeAjuste(TClientDataSet* DataSet) {
    MontarDataSet<TIndicadorModalidadeAjuste>(DataSet, 2, 255);
}
void TiposFiscais::MontarComboIndicadorModalidadeAjuste(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TIndicadorModalidadeAjuste>(Combo, Valores);
}

QString TiposFiscais::IndicadorOperacaoToString(TTipoIndicadorOperacao Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::IndicadorOperacaoToDescricao(TTipoIndicadorOperacao Tipo) {
    return Descricao(Tipo);
}
// Passes 255 where most groups pass 100; the longest text of this table, the one for code "0", has
// 102 characters.
void TiposFiscais::MontarDataSetIndicadorOperacao(TClientDataSet* DataSet) {
    MontarDataSet<TTipoIndicadorOperacao>(DataSet, 1, 255);
}

QString TiposFiscais::IndicadorOrigemCreditoToString(TTipoIndicadorOrigemCredito Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::IndicadorOrigemCreditoToDescricao(TTipoIndicadorOrigemCredito Tipo) {
    return Descricao(Tipo);
}
void TiposFiscais::MontarDataSetIndicadorOrigemCredito(TClientDataSet* DataSet) {
    MontarDataSet<TTipoIndicadorOrigemCredito>(DataSet, 1, 100);
}

QString TiposFiscais::TipoBlocoRefPisToString(TTipoBlocoRefPis Tipo) {
    return Codigo(Tipo);
}
// Accepts the register code itself, such as "C111". The items of this table carry nullptr as
// description, which is why the group offers no Descricao wrapper.
TTipoBlocoRefPis TiposFiscais::StringToTipoBlocoRefPis(const QString& Texto) {
    return ParaTipoOuExcecao<TTipoBlocoRefPis>(Texto, "Tipo de Bloco Proc. Ref. PIS Inválido.");
}
// The third argument is derived from an enumerator: counting the table from zero, tbrpF211 is 19,
// so 20 is passed out of 27 entries. An entry inserted before F211 raises the number by itself,
// while one added after it, next to F509 or 1010, leaves it unchanged.
void TiposFiscais::MontarComboBlocoRefPis(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoBlocoRefPis>(Combo, Valores, tbrpF211 + 1);
}

QString TiposFiscais::TipoIndicadorCredFiscalToString(TTipoIndicadorCredFiscal Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIndicadorCredFiscalToDescricao(TTipoIndicadorCredFiscal Tipo) {
    return Descricao(Tipo);
}
TTipoIndicadorCredFiscal TiposFiscais::StringToTipoIndicadorCredFiscal(const QString& Texto) {
    return ParaTipoOuPadrao(Texto, tifPis);
}
void TiposFiscais::MontarComboTipoIndicadorCredFiscal(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoIndicadorCredFiscal>(Combo, Valores);
}

QString TiposFiscais::TipoIndicadorControleCredToString(TTipoIndicadorControleCred Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIndicadorControleCredToDescricao(TTipoIndicadorControleCred Tipo) {
    return Descricao(Tipo);
}
// Falls back on tccOutros, code "05", the table's entry for other forms of use, so unrecognised
// text is not taken for a specific one such as compensation.
TTipoIndicadorControleCred TiposFiscais::StringToTipoIndicadorControleCred(const QString& Texto) {
    return ParaTipoOuPadrao(Texto, tccOutros);
}
void TiposFiscais::MontarComboTipoIndicadorControleCred(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoIndicadorControleCred>(Combo, Valores);
}

// Not to be confused with IndicadorOrigemCreditoToString: that enum tells internal market from
// import with "0" and "1", this one tells own credits from transferred ones with "01" and "02".
QString TiposFiscais::TipoIndicadorOrigemCredToString(TTipoIndicadorOrigCred Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIndicadorOrigemCredToDescricao(TTipoIndicadorOrigCred Tipo) {
    return Descricao(Tipo);
}
TTipoIndicadorOrigCred TiposFiscais::StringToTipoIndicadorOrigemCred(const QString& Texto) {
    return ParaTipoOuPadrao(Texto, ticPropria);
}
void TiposFiscais::MontarComboTipoIndicadorOrigemCred(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoIndicadorOrigCred>(Combo, Valores);
}
