/*
 * Declares the conversion layer between the fiscal enumerations, the text codes that stand for
 * them and the lists windows offer. A stored code goes through a StringTo... method to become a
 * value, and the value goes through ToString or ToDescricao to become a code or a display text
 * again. The methods are static and share no declared state, so they can be called in any order.
 * Not every enumeration has all the forms: some have no reverse, some only a combo or only a
 * dataset. Reverses also differ on unknown text, since some raise and others return a default.
 */
#pragma once

#include <QString>
#include <QStringList>

#include "U_TiposFiscaisContribuicoes.h"
#include "U_TiposFiscaisContribuicoesRegistros.h"
#include "U_TiposFiscaisDocumentos.h"
#include "U_TiposFiscaisEscrituracao.h"

// Only pointers to the dataset appear here, so a forward declaration is enough; a caller that
// creates or reads one must include its header itself.
class TClientDataSet;

// How an establishment computes its credits (codes "1" and "2", converted by
// the establishment register).
enum TTipoApuracaoCredito : int { tacConsolidado, tacIndividualizado };

// Header of the last fiscal document entered, kept by the entry windows to
// pre-fill the next one.
struct THistoricoPreenchimento {
    // Starts false while the strings below start null, so a reader can test this flag instead of
    // guessing from empty texts whether there is a header to copy.
    bool Carregado = false;
    // The header fields are plain text, so nothing here checks them against the enumerations; a
    // wrong code shows up only when something converts or stores it.
    QString Flg_Docto_Fiscal;
    // As text, a code keeps any leading zeros that a number would lose.
    QString Cod_Festabelecimento;
    QString Flg_Emitente;
    // Model codes are not all numeric: the coupon rules in SituacaoCupomSQL compare against '2D'
    // as well as '02' and '59', so this cannot become an integer.
    QString Cod_FModelo;
    // SituacaoDocumentoSQL compares situation codes as two-character texts such as '02'; a value
    // reduced to '2' would match none of its list and the document would count.
    QString Cod_FSituacao;
};

// Conversions of the fiscal enumerations: value to code (...ToString) and to
// description (...ToDescricao), code to value (StringTo...), and the two forms
// a window shows a code list in: the texts and values of a combo
// (MontarCombo...) and a dataset with CHAVE_COMBO and DESC_COMBO
// (MontarDataSet...). A reverse conversion compares the whole text, letter case
// and blanks included, unless its comment says otherwise.
class TiposFiscais {
  public:
    // No object of this class can be created, so a method added here must be static to be
    // callable. A new enumerator has to be carried through each form its group has: code,
    // description, reverse and lists.
    TiposFiscais() = delete;

    // Documents and operations.

    static QString TipoDoctoFiscalToString(TTipoDoctoFiscal Tipo);
    // Takes the value, not the code. A caller holding a stored code converts it first: code to
    // StringToTipoDoctoFiscal, its result to this method, and the description comes out.
    static QString TipoDoctoFiscalToDescricao(TTipoDoctoFiscal Tipo);
    // Raises instead of choosing a default, so a caller reading stored or imported text must be
    // ready to catch. The comparison covers the whole text: if "X" were a valid code, "X " with a
    // trailing blank would still raise.
    static TTipoDoctoFiscal StringToTipoDoctoFiscal(
        const QString& Texto);  // unknown: EVorstalException
    // The two lists belong together, a text in one and its value in the other, so sorting or
    // filtering only one of them would make a selection yield the wrong code.
    static void MontarComboTipoDoctoFiscal(QStringList& Combo, QStringList& Valores);

    static QString TipoDoctoFiscalItemToString(TTipoDoctoFiscalItem Tipo);
    static QString TipoDoctoFiscalItemToDescricao(TTipoDoctoFiscalItem Tipo);
    // Document items have their own enumeration and reverse; a code read from an item goes through
    // this one, not through StringToTipoDoctoFiscal.
    static TTipoDoctoFiscalItem StringToTipoDoctoFiscalItem(
        const QString& Texto);  // unknown: EVorstalException
    static void MontarComboTipoDoctoFiscalItem(QStringList& Combo, QStringList& Valores);

    static QString TipoIndOperToString(TTipoIndOper Tipo);
    static QString TipoIndOperToDescricao(TTipoIndOper Tipo);
    static TTipoIndOper StringToTipoIndOper(const QString& Texto);  // unknown: EVorstalException
    // The caller supplies the dataset and nothing is returned, so its filled rows are the only
    // result. This group has no combo form.
    static void MontarDataSetTipoIndOper(TClientDataSet* DataSet);

    static QString TipoIndicadorEmitenteToString(TTipoIndicadorEmitente Tipo);
    static QString TipoIndicadorEmitenteToDescricao(TTipoIndicadorEmitente Tipo);
    // An empty text gets no default either: unless it is itself a valid code, it raises like any
    // other unknown text.
    static TTipoIndicadorEmitente StringToTipoIndicadorEmitente(
        const QString& Texto);  // unknown: EVorstalException
    static void MontarComboTipoIndicadorEmitente(QStringList& Combo, QStringList& Valores);

    static QString TipoPagamentoToString(TTipoPagamento Tipo);
    static QString TipoPagamentoToDescricao(TTipoPagamento Tipo);
    // Raising keeps an unknown payment code from passing as one of the known kinds; convert before
    // changing any state that an exception would leave half done.
    static TTipoPagamento StringToTipoPagamento(
        const QString& Texto);  // unknown: EVorstalException
    static void MontarComboTipoPagamento(QStringList& Combo, QStringList& Valores);

    static QString TipoIndicaTipoFreteToString(TTipoIndicaTipoFrete Tipo);
    static QString TipoIndicaTipoFreteToDescricao(TTipoIndicaTipoFrete Tipo);
    // The freight payer, the CT-e type and the freight nature each have a separate enumeration,
    // and all three reverses raise on unknown text.
    static TTipoIndicaTipoFrete StringToTipoIndicaTipoFrete(
        const QString& Texto);  // unknown: EVorstalException
    static void MontarComboTipoIndicaTipoFrete(QStringList& Combo, QStringList& Valores);

    static QString TipoIndicaTipoCteToString(TTipoIndicaTipoCTe Tipo);
    static QString TipoIndicaTipoCteToDescricao(TTipoIndicaTipoCTe Tipo);
    static TTipoIndicaTipoCTe StringToTipoIndicaTipoCte(
        const QString& Texto);  // unknown: EVorstalException
    static void MontarComboTipoIndicaTipoCte(QStringList& Combo, QStringList& Valores);

    static QString TipoIndicaNatFreteToString(TTipoIndicaNatFrete Tipo);
    static QString TipoIndicaNatFreteToDescricao(TTipoIndicaNatFrete Tipo);
    static TTipoIndicaNatFrete StringToTipoIndicaNatFrete(
        const QString& Texto);  // unknown: EVorstalException
    static void MontarComboTipoIndicaNatFrete(QStringList& Combo, QStringList& Valores);

    static QString TipoDoctoImportacaoToString(TTipoDoctoImportacao Tipo);
    static QString TipoDoctoImportacaoToDescricao(TTipoDoctoImportacao Tipo);
    // The default hides bad input: an unknown "X" comes back as tdiCompleta, and writing that
    // value out again through TipoDoctoImportacaoToString replaces "X" with the code of
    // tdiCompleta. Keep the original text if it must survive a read and a save.
    static TTipoDoctoImportacao StringToTipoDoctoImportacao(
        const QString& Texto);  // unknown: tdiCompleta
    static void MontarComboTipoDoctoImportacao(QStringList& Combo, QStringList& Valores);

    static QString TipoIndMovtacaoFisicaItemToString(TTipoIndMovtacaoFisicaItem Tipo);
    static QString TipoIndMovtacaoFisicaItemToDescricao(TTipoIndMovtacaoFisicaItem Tipo);
    // A code that is not recognised reads as no physical movement, without any error to tell it
    // from a real "no".
    static TTipoIndMovtacaoFisicaItem StringToTipoIndMovtacaoFisicaItem(
        const QString& Texto);  // unknown: timfiNao
    static void MontarComboTipoIndMovtacaoFisicaItem(QStringList& Combo, QStringList& Valores);

    static QString TipoIndPeriodoApuracaoIPIToString(TTipoIndPeriodoApuracaoIPI Tipo);
    static QString TipoIndPeriodoApuracaoIPIToDescricao(TTipoIndPeriodoApuracaoIPI Tipo);
    // Text that matches no code yields the monthly period, so a caller that must tell a missing
    // period from a monthly one has to test the text beforehand.
    static TTipoIndPeriodoApuracaoIPI StringToTipoIndPeriodoApuracaoIPI(
        const QString& Texto);  // unknown: tipaiMensal
    static void MontarComboTipoIndPeriodoApuracaoIPI(QStringList& Combo, QStringList& Valores);

    // This group converts outwards only. With no reverse here, a caller that reads a stored code
    // and needs the enumeration value cannot get it from this class.
    static QString TipoIndFaturaToString(TTipoIndFatura Tipo);
    static QString TipoIndFaturaToDescricao(TTipoIndFatura Tipo);
    static void MontarComboTipoIndFatura(QStringList& Combo, QStringList& Valores);
    static void MontarDataSetTipoIndFatura(TClientDataSet* DataSet);

    static QString TipoOrigemMercadoriaToString(TTipoOrigemMercadoria Tipo);
    static QString TipoOrigemMercadoriaToDescricao(TTipoOrigemMercadoria Tipo);
    // The goods origin, as the FLG_ORIG_CRED combos show it.
    static void MontarComboTipoOrigemCredito(QStringList& Combo, QStringList& Valores);
    // Offers the same enumeration as MontarComboTipoOrigemCredito, but as dataset rows; a new
    // origin has to appear in both.
    static void MontarDataSetOrigemMercadoria(TClientDataSet* DataSet);

    // Another group without a reverse: values become codes, descriptions and lists, but a code
    // does not become a value here.
    static QString TipoDesoneracaoICMSToString(TTipoDesoneracaoICMS Tipo);
    static QString TipoDesoneracaoICMSToDescricao(TTipoDesoneracaoICMS Tipo);
    static void MontarComboTipoDesoneracaoICMS(QStringList& Combo, QStringList& Valores);
    static void MontarDataSetTipoDesoneracaoICMS(TClientDataSet* DataSet);

    static QString TipoIndicadorDOCToString(TTipoIndicadorDOC Tipo);
    static QString TipoIndicadorDOCToDescricao(TTipoIndicadorDOC Tipo);
    // The default is the catch-all kind, so a genuine "other document" and an unrecognised code
    // give the same result.
    static TTipoIndicadorDOC StringToTipoIndicadorDOC(
        const QString& Texto);  // unknown: tidOutrosDocto
    static void MontarComboTipoIndicadorDoc(QStringList& Combo, QStringList& Valores);

    static QString TipoIndicadorOPEROUTROToString(TTipoIndicadorOPEROUTRO Tipo);
    static QString TipoIndicadorOPEROUTROToDescricao(TTipoIndicadorOPEROUTRO Tipo);
    // Unknown text is taken as an acquisition, which settles the direction of the operation; test
    // the code first where the direction matters.
    static TTipoIndicadorOPEROUTRO StringToTipoIndicadorOPEROUTRO(
        const QString& Texto);  // unknown: tioAquisicao
    static void MontarComboTipoIndicadorOPEROUTRO(QStringList& Combo, QStringList& Valores);

    static QString TipoIndicadorOPERTELECOMToString(TTipoIndicadorOPERTELECOM Tipo);
    static QString TipoIndicadorOPERTELECOMToDescricao(TTipoIndicadorOPERTELECOM Tipo);
    // Has the same kind of default as StringToTipoIndicadorOPEROUTRO but returns the telecom
    // enumeration's own value, titAquisicao, so the two results are not interchangeable.
    static TTipoIndicadorOPERTELECOM StringToTipoIndicadorOPERTELECOM(
        const QString& Texto);  // unknown: titAquisicao
    static void MontarComboTipoIndicadorOPERTELECOM(QStringList& Combo, QStringList& Valores);

    static QString TipoIndicadorImpostoToString(TTipoIndicadorImposto Tipo);
    static QString TipoIndicadorImpostoToDescricao(TTipoIndicadorImposto Tipo);
    // ICMS is the answer for whatever is not recognised, including another tax's code written in a
    // different letter case.
    static TTipoIndicadorImposto StringToTipoIndicadorImposto(
        const QString& Texto);  // unknown: tiiICMS
    static void MontarComboTipoIndicadorImposto(QStringList& Combo, QStringList& Valores);

    static QString TipoPocessamentoFicalToString(TTipoPocessamentoFiscal Tipo);
    // Raises EVorstalAlert, not the EVorstalException of the reverses above, so a handler must be
    // written for the class named here. The group has neither descriptions nor lists.
    static TTipoPocessamentoFiscal StringToTipoProcessamentoFiscal(
        const QString& Texto);  // unknown: EVorstalAlert

    // ICMS/IPI bookkeeping, EFD files and general flags.

    static QString TipoApuracaoAjusteICMSToString(TTipoApuracaoAjusteICMS Tipo);
    static QString TipoApuracaoAjusteICMSToDescricao(TTipoApuracaoAjusteICMS Tipo);
    static void MontarComboTipoApuracaoAjusteICMS(QStringList& Combo, QStringList& Valores);
    // The adjustment's assessment type can fill a combo or a dataset, but there is no reverse for
    // it in this class.
    static void MontarDataSetTipoApuracaoAjusteICMS(TClientDataSet* DataSet);

    static QString TipoUtilizacaoAjusteICMSToString(TTipoUtilizacaoAjusteICMS Tipo);
    static QString TipoUtilizacaoAjusteICMSToDescricao(TTipoUtilizacaoAjusteICMS Tipo);
    static void MontarComboTipoUtilizacaoAjusteICMS(QStringList& Combo, QStringList& Valores);
    static void MontarDataSetTipoUtilizacaoAjusteICMS(TClientDataSet* DataSet);

    static QString TipoOperacaoAjusteToString(TTipoOperacaoAjuste Tipo);
    static QString TipoOperacaoAjusteToDescricao(TTipoOperacaoAjuste Tipo);
    // An unrecognised code becomes a credit, not an error, so the sign of an adjustment read from
    // outside depends on the code matching exactly.
    static TTipoOperacaoAjuste StringToTipoOperacaoAjuste(
        const QString& Texto);  // unknown: toaCredito

    static QString TipoObservacaoFiscalToString(TTipoObservacaoFiscal Tipo);
    static QString TipoObservacaoFiscalToDescricao(TTipoObservacaoFiscal Tipo);
    static void MontarComboTipoObservacaoFiscal(QStringList& Combo, QStringList& Valores);
    static void MontarDataSetTipoObservacaoFiscal(TClientDataSet* DataSet);

    // The enumeration is TTipoMotivoInventario although the conversions leave out "Tipo"; the
    // combo method below keeps it.
    static QString MotivoInventarioToString(TTipoMotivoInventario Tipo);
    static QString MotivoInventarioToDescricao(TTipoMotivoInventario Tipo);
    static void MontarComboTipoMotivoInventario(QStringList& Combo, QStringList& Valores);
    static void MontarDataSetMotivoInventario(TClientDataSet* DataSet);

    static QString IndicadorPerfilToString(TTipoIndicadorPerfil Tipo);
    static QString IndicadorPerfilToDescricao(TTipoIndicadorPerfil Tipo);
    // The profile is offered only as a dataset, so a window using a pair of string lists has no
    // ready method for it.
    static void MontarDataSetIndicadorPerfil(TClientDataSet* DataSet);

    // Takes TTipoIndicadorAtividadeFiscal. TipoAtividadeToString, in the PIS/COFINS section, takes
    // TTipoIndicadorAtividade, a separate enumeration with its own codes and list.
    static QString TipoAtividadeFiscalToString(TTipoIndicadorAtividadeFiscal Tipo);
    static QString TipoAtividadeFiscalToDescricao(TTipoIndicadorAtividadeFiscal Tipo);
    static void MontarDataSetTipoAtividadeFiscal(TClientDataSet* DataSet);

    static QString TipoEscrituracaoToString(TTipoEscrituracao Tipo);
    static QString TipoEscrituracaoToDescricao(TTipoEscrituracao Tipo);
    // Raises the alert class, like StringToTipoProcessamentoFiscal and
    // StringToTipoSituacaoEspecial, so the three can share one handler.
    static TTipoEscrituracao StringToTipoEscrituracao(
        const QString& Texto);  // unknown: EVorstalAlert
    static void MontarComboTipoEscrituracao(QStringList& Combo, QStringList& Valores);

    // tseNenhum has the empty code; its reverse also takes "NENHUM" in any
    // letter case. Unknown texts raise EVorstalAlert.
    static QString TipoSituacaoEspecialToString(TTipoSituacaoEspecial Tipo);
    static QString TipoSituacaoEspecialToDescricao(TTipoSituacaoEspecial Tipo);
    // An absent situation is valid input: "" and "nenhum" both give tseNenhum. A single blank is
    // neither, so " " raises.
    static TTipoSituacaoEspecial StringToTipoSituacaoEspecial(const QString& Texto);

    // The reverse reads the first letter only; unknown: tsaSemMovimentos.
    static QString TipoStatusApuracaoToString(TTipoStatusApuracao Tipo);
    static QString TipoStatusApuracaoToDescricao(TTipoStatusApuracao Tipo);
    // Because one letter decides, a code and any longer text starting with the same letter give
    // the same status. Two statuses may therefore not share a first letter, and a leading blank in
    // the text leads to the default.
    static TTipoStatusApuracao StringToTipoStatusApuracao(const QString& Texto);
    static void MontarComboTipoStatusApuracao(QStringList& Combo, QStringList& Valores);
    static void MontarDataSetTipoStatusApuracao(TClientDataSet* DataSet);

    // The reverse reads the first letter only; unknown: tlaFiscal.
    static QString TipoLivroApuracaoToString(TTipoLivroApuracao Tipo);
    static QString TipoLivroApuracaoToDescricao(TTipoLivroApuracao Tipo);
    // Accepts longer texts in the same way, so a book added to the enumeration needs a first
    // letter no other book uses, or the reverse could not tell them apart.
    static TTipoLivroApuracao StringToTipoLivroApuracao(const QString& Texto);
    static void MontarComboTipoLivroApuracao(QStringList& Combo, QStringList& Valores);
    static void MontarDataSetTipoLivroApuracao(TClientDataSet* DataSet);

    static QString TipoSimNaoToString(TTipoSimNao Tipo);
    static QString TipoSimNaoToDescricao(TTipoSimNao Tipo);
    // A missing flag, or one in the wrong letter case, reads as "no" and raises nothing. That
    // suits optional flags; where "not informed" must stay distinct from "no", test the text
    // before converting.
    static TTipoSimNao StringToTipoSimNao(const QString& Texto);  // unknown: tsnNao
    static void MontarComboTipoSimNao(QStringList& Combo, QStringList& Valores);
    static void MontarDataSetTipoSimNao(TClientDataSet* DataSet);

    static QString TipoDadoToString(TTipoDado Tipo);
    static QString TipoDadoToDescricao(TTipoDado Tipo);
    // The default treats the data as informed. The td prefix of tdInformado is also used by the
    // TTipoDocto values, such as tdNenhum, so the prefix alone does not tell the type.
    static TTipoDado StringToTipoDado(const QString& Texto);  // unknown: tdInformado
    static void MontarComboTipoDado(QStringList& Combo, QStringList& Valores);
    static void MontarDataSetTipoDado(TClientDataSet* DataSet);

    static QString TipoApuracaoParametroContabilToString(TTipoApuracaoParametroContabil Tipo);
    static QString TipoApuracaoParametroContabilToDescricao(TTipoApuracaoParametroContabil Tipo);
    // Unknown text selects the synthetic form without notice, so a misspelt analytic setting
    // changes the level of detail and not the control flow.
    static TTipoApuracaoParametroContabil StringToTipoApuracaoParametroContabil(
        const QString& Texto);  // unknown: ttapcSintetico
    static void MontarComboTipoApuracaoParametroContabil(QStringList& Combo, QStringList& Valores);
    static void MontarDataSetTipoApuracaoParametroContabil(TClientDataSet* DataSet);

    static QString TipoImpressaoToString(TTipoImpressao Tipo);
    static QString TipoImpressaoToDescricao(TTipoImpressao Tipo);
    // Unlike the flags and settings just above, the print type has no default, so a caller must
    // handle the exception.
    static TTipoImpressao StringToTipoImpressao(
        const QString& Texto);  // unknown: EVorstalException
    static void MontarComboTipoImpressao(QStringList& Combo, QStringList& Valores);

    // PIS/COFINS regime, credits and adjustments.

    static QString TipoIncidenciaTributariaToString(TTipoIncidenciaTributaria Tipo);
    static QString TipoIncidenciaTributariaToDescricao(TTipoIncidenciaTributaria Tipo);
    // This reverse and those of credit appropriation, assessed contribution and cumulative regime
    // all raise on unknown text: none of these regime settings falls back to a default.
    static TTipoIncidenciaTributaria StringToTipoIncidenciaTributaria(
        const QString& Texto);  // unknown: EVorstalException
    // Use this list where stored records are shown: a record holding titSimplesNacional would find
    // no matching row in the Inclusao list below, which leaves that value out.
    static void MontarDataSetIncidenciaTributaria(TClientDataSet* DataSet);
    // Without titSimplesNacional.
    static void MontarDataSetIncidenciaTributariaInclusao(TClientDataSet* DataSet);

    static QString TipoApropriacaoCreditoToString(TTipoApropriacaoCredito Tipo);
    static QString TipoApropriacaoCreditoToDescricao(TTipoApropriacaoCredito Tipo);
    static TTipoApropriacaoCredito StringToTipoApropriacaoCredito(
        const QString& Texto);  // unknown: EVorstalException
    // The appropriation method is offered only as a dataset, as are the assessed contribution and
    // the cumulative regime that follow.
    static void MontarDataSetApropriacaoCredito(TClientDataSet* DataSet);

    static QString TipoContribuicaoApuradaToString(TTipoContribuicaoApurada Tipo);
    static QString TipoContribuicaoApuradaToDescricao(TTipoContribuicaoApurada Tipo);
    static TTipoContribuicaoApurada StringToTipoContribuicaoApurada(
        const QString& Texto);  // unknown: EVorstalException
    static void MontarDataSetContribuicaoApurada(TClientDataSet* DataSet);

    static QString TipoRegimeCumulativoToString(TTipoRegimeCumulativo Tipo);
    static QString TipoRegimeCumulativoToDescricao(TTipoRegimeCumulativo Tipo);
    static TTipoRegimeCumulativo StringToTipoRegimeCumulativo(
        const QString& Texto);  // unknown: EVorstalException
    static void MontarDataSetRegimeCumulativo(TClientDataSet* DataSet);

    static QString TipoAtividadeToString(TTipoIndicadorAtividade Tipo);
    static QString TipoAtividadeToDescricao(TTipoIndicadorAtividade Tipo);
    // Lists TTipoIndicadorAtividade; the similarly named MontarDataSetTipoAtividadeFiscal serves
    // the other activity enumeration.
    static void MontarDataSetTipoAtividade(TClientDataSet* DataSet);

    static QString TipoNaturezaJuridicaToString(TTipoNaturezaJuridica Tipo);
    static QString TipoNaturezaJuridicaToDescricao(TTipoNaturezaJuridica Tipo);
    static void MontarDataSetNaturezaJuridica(TClientDataSet* DataSet);

    static QString TipoAjusteContribToString(TTipoAjusteContrib Tipo);
    static QString TipoAjusteContribToDescricao(TTipoAjusteContrib Tipo);
    // Returns a credit for unknown text, as StringToTipoOperacaoAjuste does, but in the
    // contributions' own enumeration: ttacCredito here, toaCredito there.
    static TTipoAjusteContrib StringToTipoAjusteContrib(
        const QString& Texto);  // unknown: ttacCredito
    static void MontarComboTipoAjusteContrib(QStringList& Combo, QStringList& Valores);
    static void MontarDataSetTipoAjusteContrib(TClientDataSet* DataSet);

    static QString IndicadorModalidadeAjusteToString(TIndicadorModalidadeAjuste Tipo);
    static QString IndicadorModalidadeAjusteToDescricao(TIndicadorModalidadeAjuste Tipo);
    // An unrecognised modality counts as an increase, so a reduction whose code does not match
    // exactly would change direction without an error.
    static TIndicadorModalidadeAjuste StringToIndicadorModalidadeAjuste(
        const QString& Texto);  // unknown: timaAcrescimo
    static void MontarDataSetIndicadorModalidadeAjuste(TClientDataSet* DataSet);
    static void MontarComboIndicadorModalidadeAjuste(QStringList& Combo, QStringList& Valores);

    static QString IndicadorOperacaoToString(TTipoIndicadorOperacao Tipo);
    static QString IndicadorOperacaoToDescricao(TTipoIndicadorOperacao Tipo);
    static void MontarDataSetIndicadorOperacao(TClientDataSet* DataSet);

    // Three groups have nearly the same name. This one takes TTipoIndicadorOrigemCredito,
    // TipoIndicadorOrigemCredToString takes TTipoIndicadorOrigCred, and
    // MontarComboTipoOrigemCredito lists the origin of goods. Check the parameter type before
    // choosing a list or a conversion.
    static QString IndicadorOrigemCreditoToString(TTipoIndicadorOrigemCredito Tipo);
    static QString IndicadorOrigemCreditoToDescricao(TTipoIndicadorOrigemCredito Tipo);
    static void MontarDataSetIndicadorOrigemCredito(TClientDataSet* DataSet);

    // The combo lists the first 20 registers (A111 to F211), the code as text and value.
    static QString TipoBlocoRefPisToString(TTipoBlocoRefPis Tipo);
    // The code is also the text shown, so the group needs no description method. Text that names
    // no register raises.
    static TTipoBlocoRefPis StringToTipoBlocoRefPis(
        const QString& Texto);  // unknown: EVorstalException
    // A stored register beyond the listed 20 has no entry to select, so a window showing such a
    // record must cope with a code missing from Valores.
    static void MontarComboBlocoRefPis(QStringList& Combo, QStringList& Valores);

    static QString TipoIndicadorCredFiscalToString(TTipoIndicadorCredFiscal Tipo);
    static QString TipoIndicadorCredFiscalToDescricao(TTipoIndicadorCredFiscal Tipo);
    // PIS is the default, so a COFINS record whose code does not match would be handled as PIS
    // with no sign of it.
    static TTipoIndicadorCredFiscal StringToTipoIndicadorCredFiscal(
        const QString& Texto);  // unknown: tifPis
    static void MontarComboTipoIndicadorCredFiscal(QStringList& Combo, QStringList& Valores);

    static QString TipoIndicadorControleCredToString(TTipoIndicadorControleCred Tipo);
    static QString TipoIndicadorControleCredToDescricao(TTipoIndicadorControleCred Tipo);
    // Falls back to the catch-all value; a result of tccOutros does not prove that the stored code
    // was the one for "others".
    static TTipoIndicadorControleCred StringToTipoIndicadorControleCred(
        const QString& Texto);  // unknown: tccOutros
    static void MontarComboTipoIndicadorControleCred(QStringList& Combo, QStringList& Valores);

    static QString TipoIndicadorOrigemCredToString(TTipoIndicadorOrigCred Tipo);
    static QString TipoIndicadorOrigemCredToDescricao(TTipoIndicadorOrigCred Tipo);
    // Unknown text is taken as the company's own credit, not one from elsewhere.
    static TTipoIndicadorOrigCred StringToTipoIndicadorOrigemCred(
        const QString& Texto);  // unknown: ticPropria
    static void MontarComboTipoIndicadorOrigemCred(QStringList& Combo, QStringList& Valores);

    // PIS/COFINS fixed assets, withholdings, deductions and processes.

    static QString TipoIdentBemImobilizadoToString(TTipoIdentBemImobilizado Tipo);
    static QString TipoIdentBemImobilizadoToDescricao(TTipoIdentBemImobilizado Tipo);
    // Goes with the TTipoIdentBemImobilizado conversions above; the use given to the asset has its
    // own combo just below.
    static void MontarComboTipoBemImobilizado(QStringList& Combo, QStringList& Valores);

    // The groups from the asset's identification down to TipoIndCondPessoaDec have no reverse and
    // no dataset form. Their windows can work with the codes in Valores, but this class gives no
    // way from a code back to a value.
    static QString TipoUtilBemImobilizadoToString(TTipoUtilBemImobilizado Tipo);
    static QString TipoUtilBemImobilizadoToDescricao(TTipoUtilBemImobilizado Tipo);
    static void MontarComboTipoUtilBemImobilizado(QStringList& Combo, QStringList& Valores);

    static QString TipoIndNrParcelaToString(TTipoIndNrParcela Tipo);
    static QString TipoIndNrParcelaToDescricao(TTipoIndNrParcela Tipo);
    static void MontarComboTipoIndNrParcela(QStringList& Combo, QStringList& Valores);

    static QString TipoRetidoFonteToString(TTipoRetidoFonte Tipo);
    static QString TipoRetidoFonteToDescricao(TTipoRetidoFonte Tipo);
    // Only the kind of withholding is listed here; the nature of the revenue and the condition of
    // the declaring person are separate choices with their own combos.
    static void MontarComboTipoRetidoFonte(QStringList& Combo, QStringList& Valores);

    static QString TipoIndNatRecToString(TTipoIndNatRec Tipo);
    static QString TipoIndNatRecToDescricao(TTipoIndNatRec Tipo);
    static void MontarComboTipoIndNatRec(QStringList& Combo, QStringList& Valores);

    static QString TipoIndCondPessoaDecToString(TTipoIndCondPessoaDec Tipo);
    static QString TipoIndCondPessoaDecToDescricao(TTipoIndCondPessoaDec Tipo);
    static void MontarComboTipoIndCondPessoaDec(QStringList& Combo, QStringList& Valores);

    static QString TipoIndicadorNaturezaDeducaoToString(TTipoIndicadorNaturezaDeducao Tipo);
    static QString TipoIndicadorNaturezaDeducaoToDescricao(TTipoIndicadorNaturezaDeducao Tipo);
    // Unknown text is assigned to the non-cumulative side, so an exact code is needed for a
    // deduction to reach the cumulative one.
    static TTipoIndicadorNaturezaDeducao StringToTipoIndicadorNaturezaDeducao(
        const QString& Texto);  // unknown: tindDeducaoNaturezaNaoCumulativa
    static void MontarComboTipoIndicadorNaturezaDeducao(QStringList& Combo, QStringList& Valores);

    static QString TipoIndicadorOrigemDeducoesDiversasToString(
        TTipoIndicadorOrigemDeducoesDiversas Tipo);
    static QString TipoIndicadorOrigemDeducoesDiversasToDescricao(
        TTipoIndicadorOrigemDeducoesDiversas Tipo);
    // The default is the "other deductions" value, so a total by origin can hold both real ones
    // and rows whose code was not recognised.
    static TTipoIndicadorOrigemDeducoesDiversas StringToTipoIndicadorOrigemDeducoesDiversas(
        const QString& Texto);  // unknown: tioddOutrasDeducoes
    static void MontarComboTipoIndicadorOrigemDeducoesDiversas(QStringList& Combo,
                                                               QStringList& Valores);

    static QString TipoIndicadorNaturezaEventoSucessaoToString(
        TTipoIndicadorNaturezaEventoSucessao Tipo);
    static QString TipoIndicadorNaturezaEventoSucessaoToDescricao(
        TTipoIndicadorNaturezaEventoSucessao Tipo);
    // Again the catch-all serves as default: tinesOutros may mean a stored "other" event or a text
    // that matched nothing.
    static TTipoIndicadorNaturezaEventoSucessao StringToTipoIndicadorNaturezaEventoSucessao(
        const QString& Texto);  // unknown: tinesOutros
    static void MontarComboTipoIndicadorNaturezaEventoSucessao(QStringList& Combo,
                                                               QStringList& Valores);

    // ...ToString gives the display text ("1 - Judicial"); the reverse reads the
    // stored code: "1" is ipJudicial, anything else ipAdministrativo.
    static QString TipoIdentificadorProcessoToString(TTipoIdentificadorProcesso Tipo);
    // Does not undo TipoIdentificadorProcessoToString. ipJudicial gives "1 - Judicial", and that
    // text passed back here is not "1", so it returns ipAdministrativo. Pass the stored code,
    // never the displayed text.
    static TTipoIdentificadorProcesso StringToTipoIdentificadorProcesso(const QString& Texto);

    static QString TipoIdentificadorNaturezaJudicialToString(TTipoIdentNatAcaoJudicial Tipo);
    static QString TipoIdentificadorNaturezaJudicialToDescricao(TTipoIdentNatAcaoJudicial Tipo);
    // Judicial and administrative actions have separate nature enumerations, so the caller must
    // know the kind of process before converting its nature code. Both reverses raise on text they
    // do not know.
    static TTipoIdentNatAcaoJudicial StringToTipoIdentificadorNaturezaJudicial(
        const QString& Texto);  // unknown: EVorstalException
    // Lists the natures of judicial actions, not the process kinds; MontarComboAdministrativo is
    // its counterpart, and a window that switches the process kind has to refill from the other
    // one.
    static void MontarComboJudicial(QStringList& Combo, QStringList& Valores);

    static QString TipoIdentificadorNaturezaAdministrativoToString(
        TTipoIdentNatAcaoAdministrativo Tipo);
    static QString TipoIdentificadorNaturezaAdministrativoToDescricao(
        TTipoIdentNatAcaoAdministrativo Tipo);
    static TTipoIdentNatAcaoAdministrativo StringToTipoIdentificadorNaturezaAdministrativo(
        const QString& Texto);  // unknown: EVorstalException
    static void MontarComboAdministrativo(QStringList& Combo, QStringList& Valores);

    static QString TipoAplicProcRefToString(TTipoAplicProcRef Tipo);
    static QString TipoAplicProcRefToDescricao(TTipoAplicProcRef Tipo);
    static void MontarComboTipoAplicProcRef(QStringList& Combo, QStringList& Valores);
    // Fills the caller's dataset for windows bound to data; the combo method above serves the same
    // enumeration, so a new value must reach both.
    static void MontarDataSetAplicProcRef(TClientDataSet* DataSet);

    // Like the group before it, the process origin has both list forms but no reverse, so a stored
    // code is matched against the lists and not turned into a value here.
    static QString TipoIndOrigProcToString(TTipoIndOrigProc Tipo);
    static QString TipoIndOrigProcToDescricao(TTipoIndOrigProc Tipo);
    static void MontarComboTipoIndOrigProc(QStringList& Combo, QStringList& Valores);
    static void MontarDataSetIndOrigProc(TClientDataSet* DataSet);
};
