/*
 * Presets the panels' filters from the login and the settings file. Both preset functions read the
 * file again on each call, so a changed setting takes effect without a restart, and both answer
 * false when there is no usable default. As signals are held back, the caller must act on the
 * answer itself.
 */
#include "U_FiltrosEscrita.h"

#include <QSignalBlocker>
#include <QSpinBox>

#include "U_ArquivoIni.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_Estabelecimento.h"
#include "U_FuncoesVisuais.h"

namespace FiltrosEscrita {

const QString& Nenhum() {
    static const QString texto = QStringLiteral("Nenhum");
    return texto;
}

bool PreencherEstabelecimentos(TConexaoServidor* Conexao, TComboValores& Combo) {
    // Lasts until the function returns, so it also silences the choice of the default below.
    const QSignalBlocker bloqueio(&Combo);
    Combo.LimparItensValores();
    Combo.AddItemValue(Nenhum(), QStringLiteral("0"));
    if (Conexao != nullptr && DM_Dados != nullptr) {
        TClientDataSet ds;
        Conexao->AbrirSQL(TEstabelecimento::SQLComboEstabelecimento(
                              DM_Dados->DadosLogin.cod_contribuinte, QString(),
                              DM_Dados->DadosLogin.chave_licenca),
                          ds);
        FuncoesVisuais::MontarDBComboBox(ds, Combo);
    }
    // Leaves the chooser blank, not on "Nenhum", when no default applies.
    Combo.SetItemIndex(-1);
    if (DM_Dados == nullptr || DM_Dados->ArquivoIni() == nullptr)
        return false;
    DM_Dados->ArquivoIni()->LerArquivoIni();
    const QString padrao = DM_Dados->ArquivoIni()->ParametroPadrao().Cod_FEstabelecimento.trimmed();
    if (padrao.isEmpty() || !Combo.Values().contains(padrao))
        return false;
    Combo.SetValue(padrao);
    return true;
}

bool AplicarAnoPadrao(QSpinBox& Exercicio) {
    if (DM_Dados == nullptr || DM_Dados->ArquivoIni() == nullptr)
        return false;
    DM_Dados->ArquivoIni()->LerArquivoIni();
    bool ok = false;
    const int ano =
        DM_Dados->ArquivoIni()->ParamFiltroPeriodoAuto().AnoPesquisa.trimmed().toInt(&ok);
    // "2024" with spaces around it is accepted; empty or non-numeric text leaves the spin box
    // untouched. A year outside its range is clamped by setValue.
    if (!ok)
        return false;
    const QSignalBlocker bloqueio(&Exercicio);
    Exercicio.setValue(ano);
    return true;
}

bool EstabelecimentoEscolhido(const TComboValores& Combo) {
    const QString texto = Combo.Text().trimmed();
    return !texto.isEmpty() && texto != Nenhum();
}

}  // namespace FiltrosEscrita
