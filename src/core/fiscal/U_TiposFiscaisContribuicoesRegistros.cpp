/*
 * Gives codes, display texts and combo lists for the enumerations behind PIS/COFINS fixed assets,
 * withholdings, deductions, succession events and referenced processes. Nearly every function only
 * binds an enum type to a template of TiposFiscaisGenerico; the process identifier is the
 * exception, with its own rule for reading text. Where text is read back, deductions and
 * succession events supply a fallback value, while the natures of judicial and administrative
 * actions supply an error message. The groups without a reading function go one way only, from
 * enum to text or list.
 */
#include "U_TiposFiscais.h"
#include "U_TiposFiscaisGenerico.h"

// PIS/COFINS fixed assets, withholdings, deductions and processes: thin
// wrappers over the generic table operations.

using namespace TiposFiscaisGenerico;

QString TiposFiscais::TipoIdentBemImobilizadoToString(TTipoIdentBemImobilizado Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIdentBemImobilizadoToDescricao(TTipoIdentBemImobilizado Tipo) {
    return Descricao(Tipo);
}
// The result comes back through the two lists, which belong to the caller. No third argument is
// passed, unlike in MontarComboBlocoRefPis, so this wrapper asks for no limit of its own.
void TiposFiscais::MontarComboTipoBemImobilizado(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoIdentBemImobilizado>(Combo, Valores);
}

QString TiposFiscais::TipoUtilBemImobilizadoToString(TTipoUtilBemImobilizado Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoUtilBemImobilizadoToDescricao(TTipoUtilBemImobilizado Tipo) {
    return Descricao(Tipo);
}
void TiposFiscais::MontarComboTipoUtilBemImobilizado(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoUtilBemImobilizado>(Combo, Valores);
}

// Code and display text come from separate calls: use this one for a value to be stored or
// compared, and TipoIndNrParcelaToDescricao for one to be shown.
QString TiposFiscais::TipoIndNrParcelaToString(TTipoIndNrParcela Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIndNrParcelaToDescricao(TTipoIndNrParcela Tipo) {
    return Descricao(Tipo);
}
void TiposFiscais::MontarComboTipoIndNrParcela(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoIndNrParcela>(Combo, Valores);
}

QString TiposFiscais::TipoRetidoFonteToString(TTipoRetidoFonte Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoRetidoFonteToDescricao(TTipoRetidoFonte Tipo) {
    return Descricao(Tipo);
}
// The enum is given as an explicit template argument because two string lists cannot tell the
// template which table to use. A copied wrapper with the wrong enum would still compile and list
// another table's entries.
void TiposFiscais::MontarComboTipoRetidoFonte(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoRetidoFonte>(Combo, Valores);
}

QString TiposFiscais::TipoIndNatRecToString(TTipoIndNatRec Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIndNatRecToDescricao(TTipoIndNatRec Tipo) {
    return Descricao(Tipo);
}
void TiposFiscais::MontarComboTipoIndNatRec(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoIndNatRec>(Combo, Valores);
}

QString TiposFiscais::TipoIndCondPessoaDecToString(TTipoIndCondPessoaDec Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIndCondPessoaDecToDescricao(TTipoIndCondPessoaDec Tipo) {
    return Descricao(Tipo);
}
void TiposFiscais::MontarComboTipoIndCondPessoaDec(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoIndCondPessoaDec>(Combo, Valores);
}

QString TiposFiscais::TipoIndicadorNaturezaDeducaoToString(TTipoIndicadorNaturezaDeducao Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIndicadorNaturezaDeducaoToDescricao(TTipoIndicadorNaturezaDeducao Tipo) {
    return Descricao(Tipo);
}
// Passes the non-cumulative nature as the fallback, so callers get no error for text that matches
// no code. A caller that must tell a missing value from a real non-cumulative one has to check
// Texto beforehand.
TTipoIndicadorNaturezaDeducao TiposFiscais::StringToTipoIndicadorNaturezaDeducao(
    const QString& Texto) {
    return ParaTipoOuPadrao(Texto, tindDeducaoNaturezaNaoCumulativa);
}
void TiposFiscais::MontarComboTipoIndicadorNaturezaDeducao(QStringList& Combo,
                                                           QStringList& Valores) {
    MontarCombo<TTipoIndicadorNaturezaDeducao>(Combo, Valores);
}

QString TiposFiscais::TipoIndicadorOrigemDeducoesDiversasToString(
    TTipoIndicadorOrigemDeducoesDiversas Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIndicadorOrigemDeducoesDiversasToDescricao(
    TTipoIndicadorOrigemDeducoesDiversas Tipo) {
    return Descricao(Tipo);
}
// The fallback is the entry for other deductions, which keeps unrecognised text from being
// assigned to a specific origin.
TTipoIndicadorOrigemDeducoesDiversas TiposFiscais::StringToTipoIndicadorOrigemDeducoesDiversas(
    const QString& Texto) {
    return ParaTipoOuPadrao(Texto, tioddOutrasDeducoes);
}
void TiposFiscais::MontarComboTipoIndicadorOrigemDeducoesDiversas(QStringList& Combo,
                                                                  QStringList& Valores) {
    MontarCombo<TTipoIndicadorOrigemDeducoesDiversas>(Combo, Valores);
}

QString TiposFiscais::TipoIndicadorNaturezaEventoSucessaoToString(
    TTipoIndicadorNaturezaEventoSucessao Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIndicadorNaturezaEventoSucessaoToDescricao(
    TTipoIndicadorNaturezaEventoSucessao Tipo) {
    return Descricao(Tipo);
}
// As with the deductions, unrecognised text is given a general value, tinesOutros, instead of an
// error message.
TTipoIndicadorNaturezaEventoSucessao TiposFiscais::StringToTipoIndicadorNaturezaEventoSucessao(
    const QString& Texto) {
    return ParaTipoOuPadrao(Texto, tinesOutros);
}
void TiposFiscais::MontarComboTipoIndicadorNaturezaEventoSucessao(QStringList& Combo,
                                                                  QStringList& Valores) {
    MontarCombo<TTipoIndicadorNaturezaEventoSucessao>(Combo, Valores);
}

// Returns the description, whereas the other ToString functions here return the code. The result
// is meant for display and does not suit StringToTipoIdentificadorProcesso, which compares with
// the stored code.
QString TiposFiscais::TipoIdentificadorProcessoToString(TTipoIdentificadorProcesso Tipo) {
    return Descricao(Tipo);
}
// Bypasses the generic table lookup and never raises an error. The comparison is exact, with no
// trimming: "1" gives ipJudicial, while an empty string, "01" or "1 " all give ipAdministrativo.
TTipoIdentificadorProcesso TiposFiscais::StringToTipoIdentificadorProcesso(const QString& Texto) {
    // The stored code, not the display text: only "1" is judicial.
    return Texto == QLatin1String("1") ? ipJudicial : ipAdministrativo;
}

QString TiposFiscais::TipoIdentificadorNaturezaJudicialToString(TTipoIdentNatAcaoJudicial Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIdentificadorNaturezaJudicialToDescricao(TTipoIdentNatAcaoJudicial Tipo) {
    return Descricao(Tipo);
}
// Strict reading, with a message that names the judicial nature. The administrative counterpart
// has its own text, so an error shows which of the two conversions rejected the value.
TTipoIdentNatAcaoJudicial TiposFiscais::StringToTipoIdentificadorNaturezaJudicial(
    const QString& Texto) {
    return ParaTipoOuExcecao<TTipoIdentNatAcaoJudicial>(Texto,
                                                        "Tipo de Indicador de Nat. Jud. Inválido.");
}
void TiposFiscais::MontarComboJudicial(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoIdentNatAcaoJudicial>(Combo, Valores);
}

QString TiposFiscais::TipoIdentificadorNaturezaAdministrativoToString(
    TTipoIdentNatAcaoAdministrativo Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIdentificadorNaturezaAdministrativoToDescricao(
    TTipoIdentNatAcaoAdministrativo Tipo) {
    return Descricao(Tipo);
}
// Judicial and administrative natures are separate enums with separate tables, so the kind of
// process must be known before choosing between this function and
// StringToTipoIdentificadorNaturezaJudicial.
TTipoIdentNatAcaoAdministrativo TiposFiscais::StringToTipoIdentificadorNaturezaAdministrativo(
    const QString& Texto) {
    return ParaTipoOuExcecao<TTipoIdentNatAcaoAdministrativo>(
        Texto, "Tipo de Indicador de Nat. Adm. Inválido.");
}
// Fills the natures of administrative actions; MontarComboJudicial does the same for judicial
// ones. A form that switches the kind of process has to switch the list as well, since the values
// of one belong to a different enum than those of the other.
void TiposFiscais::MontarComboAdministrativo(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoIdentNatAcaoAdministrativo>(Combo, Valores);
}

QString TiposFiscais::TipoAplicProcRefToString(TTipoAplicProcRef Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoAplicProcRefToDescricao(TTipoAplicProcRef Tipo) {
    return Descricao(Tipo);
}
void TiposFiscais::MontarComboTipoAplicProcRef(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoAplicProcRef>(Combo, Valores);
}
// Offers the same enum as MontarComboTipoAplicProcRef, but for a dataset. Both name
// TTipoAplicProcRef, so they must keep the same type for the two kinds of control to agree.
void TiposFiscais::MontarDataSetAplicProcRef(TClientDataSet* DataSet) {
    MontarDataSet<TTipoAplicProcRef>(DataSet, 1, 100);
}

QString TiposFiscais::TipoIndOrigProcToString(TTipoIndOrigProc Tipo) {
    return Codigo(Tipo);
}
QString TiposFiscais::TipoIndOrigProcToDescricao(TTipoIndOrigProc Tipo) {
    return Descricao(Tipo);
}
// The origin of the process has a combo and a dataset form too, both bound to TTipoIndOrigProc,
// and no function that reads it back from text.
void TiposFiscais::MontarComboTipoIndOrigProc(QStringList& Combo, QStringList& Valores) {
    MontarCombo<TTipoIndOrigProc>(Combo, Valores);
}
void TiposFiscais::MontarDataSetIndOrigProc(TClientDataSet* DataSet) {
    MontarDataSet<TTipoIndOrigProc>(DataSet, 1, 100);
}
