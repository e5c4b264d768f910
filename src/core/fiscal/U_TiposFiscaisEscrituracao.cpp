/*
 * Converts the ICMS/IPI bookkeeping, EFD and flag enumerations to their stored codes and
 * descriptions and back, and fills combos and datasets from them. Each function picks a table
 * through its enumeration type and leaves the lookup to the templates of TiposFiscaisGenerico; no
 * state is kept here. A value is the row number in its table, not the code, so reordering a list
 * changes the values but not the codes. What is decided here is the column widths and whether an
 * unknown code falls back to a default or raises an exception.
 */
#include "U_TiposFiscais.h"
#include "U_TiposFiscaisGenerico.h"

// ICMS/IPI bookkeeping, EFD files and general flags: thin wrappers over the
// generic table operations.

using namespace TiposFiscaisGenerico;

QString TiposFiscais::TipoApuracaoAjusteICMSToString(TTipoApuracaoAjusteICMS Tipo) {
    // The value indexes the table: taaiICMSST is 1, and row 1 holds the code "1". A value outside
    // the table gives the empty text rather than an error.
    return Codigo(Tipo);
}
QString TiposFiscais::TipoApuracaoAjusteICMSToDescricao(TTipoApuracaoAjusteICMS Tipo) {
    return Descricao(Tipo);
}
void TiposFiscais::MontarComboTipoApuracaoAjusteICMS(QStringList& Combo, QStringList& Valores) {
    // The type is spelled out because no argument carries it for deduction. Without a quantity the
    // whole table is listed, so a position in Combo or Valores equals the enumeration value.
    MontarCombo<TTipoApuracaoAjusteICMS>(Combo, Valores);
}
void TiposFiscais::MontarDataSetTipoApuracaoAjusteICMS(TClientDataSet* DataSet) {
    MontarDataSet<TTipoApuracaoAjusteICMS>(DataSet, 2, 255);
}

QString TiposFiscais::TipoUtilizacaoAjusteICMSToString(TTipoUtilizacaoAjusteICMS Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoUtilizacaoAjusteICMSToDescricao(TTipoUtilizacaoAjusteICMS Tipo) {
    return Descricao(Tipo);
}
void TiposFiscais::MontarComboTipoUtilizacaoAjusteICMS(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoUtilizacaoAjusteICMS>(Combo, Valores);
}
void TiposFiscais::MontarDataSetTipoUtilizacaoAjusteICMS(TClientDataSet* DataSet) {
    MontarDataSet<TTipoUtilizacaoAjusteICMS>(DataSet, 2, 255);
}

QString TiposFiscais::TipoOperacaoAjusteToString(TTipoOperacaoAjuste Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoOperacaoAjusteToDescricao(TTipoOperacaoAjuste Tipo) {
    return Descricao(Tipo);
}
TTipoOperacaoAjuste TiposFiscais::StringToTipoOperacaoAjuste(const QString& Texto) {
    // The comparison is exact: "D" gives toaDebito, while "d", "Débito" and the empty text all
    // give toaCredito.
    return ParaTipoOuPadrao(Texto, toaCredito);
}

QString TiposFiscais::TipoObservacaoFiscalToString(TTipoObservacaoFiscal Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoObservacaoFiscalToDescricao(TTipoObservacaoFiscal Tipo) {
    return Descricao(Tipo);
}
void TiposFiscais::MontarComboTipoObservacaoFiscal(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoObservacaoFiscal>(Combo, Valores);
}
void TiposFiscais::MontarDataSetTipoObservacaoFiscal(TClientDataSet* DataSet) {
    // The key needs both characters here: the codes run from "00" to "03", and the leading zero is
    // part of them.
    MontarDataSet<TTipoObservacaoFiscal>(DataSet, 2, 255);
}

QString TiposFiscais::MotivoInventarioToString(TTipoMotivoInventario Tipo) {
    // The codes start at "01" but the values at 0: tmiNoFinal is 0 and gives "01", so the number
    // of a value can't stand in for its code.
    return Codigo(Tipo);
}
QString TiposFiscais::MotivoInventarioToDescricao(TTipoMotivoInventario Tipo) {
    return Descricao(Tipo);
}
void TiposFiscais::MontarComboTipoMotivoInventario(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoMotivoInventario>(Combo, Valores);
}
void TiposFiscais::MontarDataSetMotivoInventario(TClientDataSet* DataSet) {
    MontarDataSet<TTipoMotivoInventario>(DataSet, 2, 255);
}

QString TiposFiscais::IndicadorPerfilToString(TTipoIndicadorPerfil Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::IndicadorPerfilToDescricao(TTipoIndicadorPerfil Tipo) {
    return Descricao(Tipo);
}
void TiposFiscais::MontarDataSetIndicadorPerfil(TClientDataSet* DataSet) {
    MontarDataSet<TTipoIndicadorPerfil>(DataSet, 1, 100);
}

QString TiposFiscais::TipoAtividadeFiscalToString(TTipoIndicadorAtividadeFiscal Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoAtividadeFiscalToDescricao(TTipoIndicadorAtividadeFiscal Tipo) {
    return Descricao(Tipo);
}
void TiposFiscais::MontarDataSetTipoAtividadeFiscal(TClientDataSet* DataSet) {
    MontarDataSet<TTipoIndicadorAtividadeFiscal>(DataSet, 1, 100);
}

QString TiposFiscais::TipoEscrituracaoToString(TTipoEscrituracao Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoEscrituracaoToDescricao(TTipoEscrituracao Tipo) {
    return Descricao(Tipo);
}
TTipoEscrituracao TiposFiscais::StringToTipoEscrituracao(const QString& Texto) {
    // Only "0" and "1" are accepted; the empty text raises EVorstalAlert too, since no row of this
    // table has an empty code.
    return ParaTipoOuExcecao<TTipoEscrituracao, EVorstalAlert>(Texto,
                                                               "Tipo de Escrituração Inválida.");
}
void TiposFiscais::MontarComboTipoEscrituracao(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoEscrituracao>(Combo, Valores);
}

QString TiposFiscais::TipoSituacaoEspecialToString(TTipoSituacaoEspecial Tipo) {
    // tseNenhum gives the empty text, which StringToTipoSituacaoEspecial reads back as tseNenhum.
    // The other codes trail the values by one: tseAbertura is 1 and gives "0".
    return Codigo(Tipo);
}
QString TiposFiscais::TipoSituacaoEspecialToDescricao(TTipoSituacaoEspecial Tipo) {
    return Descricao(Tipo);
}
TTipoSituacaoEspecial TiposFiscais::StringToTipoSituacaoEspecial(const QString& Texto) {
    // The empty text is tseNenhum's own code.
    if (Texto.compare(QStringLiteral("NENHUM"), Qt::CaseInsensitive) == 0) {
        // The word is accepted in any letter case; without this branch it would match no code and
        // raise the exception below.
        return tseNenhum;
    }
    return ParaTipoOuExcecao<TTipoSituacaoEspecial, EVorstalAlert>(
        Texto, "Tipo de Situação Especial Inválida.");
}

QString TiposFiscais::TipoStatusApuracaoToString(TTipoStatusApuracao Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoStatusApuracaoToDescricao(TTipoStatusApuracao Tipo) {
    return Descricao(Tipo);
}
TTipoStatusApuracao TiposFiscais::StringToTipoStatusApuracao(const QString& Texto) {
    // Only the first character is looked up, so the code "X" and the description "X - Apurado"
    // both give tsaApurado. The empty text stays empty after the cut, matches no row and gives
    // tsaSemMovimentos, as a lower-case letter does.
    return ParaTipoOuPadrao(Texto.left(1), tsaSemMovimentos);
}
void TiposFiscais::MontarComboTipoStatusApuracao(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoStatusApuracao>(Combo, Valores);
}
void TiposFiscais::MontarDataSetTipoStatusApuracao(TClientDataSet* DataSet) {
    MontarDataSet<TTipoStatusApuracao>(DataSet, 2, 255);
}

QString TiposFiscais::TipoLivroApuracaoToString(TTipoLivroApuracao Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoLivroApuracaoToDescricao(TTipoLivroApuracao Tipo) {
    return Descricao(Tipo);
}
TTipoLivroApuracao TiposFiscais::StringToTipoLivroApuracao(const QString& Texto) {
    // "C - Contribuições" is cut to "C" and gives tlaContribuicoes; an unknown first letter, or
    // none, gives tlaFiscal.
    return ParaTipoOuPadrao(Texto.left(1), tlaFiscal);
}
void TiposFiscais::MontarComboTipoLivroApuracao(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoLivroApuracao>(Combo, Valores);
}
void TiposFiscais::MontarDataSetTipoLivroApuracao(TClientDataSet* DataSet) {
    MontarDataSet<TTipoLivroApuracao>(DataSet, 2, 255);
}

QString TiposFiscais::TipoSimNaoToString(TTipoSimNao Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoSimNaoToDescricao(TTipoSimNao Tipo) {
    return Descricao(Tipo);
}
TTipoSimNao TiposFiscais::StringToTipoSimNao(const QString& Texto) {
    // The whole text is compared, with no cut to the first letter: "S" gives tsnSim, but "Sim" and
    // "s" give tsnNao.
    return ParaTipoOuPadrao(Texto, tsnNao);
}
void TiposFiscais::MontarComboTipoSimNao(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoSimNao>(Combo, Valores);
}
void TiposFiscais::MontarDataSetTipoSimNao(TClientDataSet* DataSet) {
    MontarDataSet<TTipoSimNao>(DataSet, 2, 255);
}

QString TiposFiscais::TipoDadoToString(TTipoDado Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoDadoToDescricao(TTipoDado Tipo) {
    return Descricao(Tipo);
}
TTipoDado TiposFiscais::StringToTipoDado(const QString& Texto) {
    // Just the exact code "A" gives tdAutomatico; other text, the empty one included, counts as
    // keyed in.
    return ParaTipoOuPadrao(Texto, tdInformado);
}
void TiposFiscais::MontarComboTipoDado(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoDado>(Combo, Valores);
}
void TiposFiscais::MontarDataSetTipoDado(TClientDataSet* DataSet) {
    MontarDataSet<TTipoDado>(DataSet, 2, 255);
}

QString TiposFiscais::TipoApuracaoParametroContabilToString(TTipoApuracaoParametroContabil Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoApuracaoParametroContabilToDescricao(
    TTipoApuracaoParametroContabil Tipo) {
    return Descricao(Tipo);
}
TTipoApuracaoParametroContabil TiposFiscais::StringToTipoApuracaoParametroContabil(
    const QString& Texto) {
    return ParaTipoOuPadrao(Texto, ttapcSintetico);
}
void TiposFiscais::MontarComboTipoApuracaoParametroContabil(QStringList& Combo,
                                                            QStringList& Valores) {
    MontarCombo<TTipoApuracaoParametroContabil>(Combo, Valores);
}
void TiposFiscais::MontarDataSetTipoApuracaoParametroContabil(TClientDataSet* DataSet) {
    // The -1 keeps the whole table and is passed only to reach the last parameter, which replaces
    // the standard message; this text differs from it by the blank before the exclamation mark.
    MontarDataSet<TTipoApuracaoParametroContabil>(
        DataSet, 2, 255, -1, QStringLiteral("Atenção Desenvolvedor: Dataset não informado !"));
}

QString TiposFiscais::TipoImpressaoToString(TTipoImpressao Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoImpressaoToDescricao(TTipoImpressao Tipo) {
    return Descricao(Tipo);
}
TTipoImpressao TiposFiscais::StringToTipoImpressao(const QString& Texto) {
    // With no exception type named, an unknown code raises the template's default
    // EVorstalException, not the EVorstalAlert that StringToTipoEscrituracao asks for.
    return ParaTipoOuExcecao<TTipoImpressao>(Texto, "Indicador de Tipo de Impressão Inválido.");
}
void TiposFiscais::MontarComboTipoImpressao(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoImpressao>(Combo, Valores);
}
