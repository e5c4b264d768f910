#include "U_ContribuicoesRecolhimento.h"

#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

TTipoRecolhimentoContribuicoes TContribuicoesRecolhimento::StringToTipoRecolhimentoContribuicoes(
    const QString& Valor) {
    if (Valor == QLatin1String("P"))
        return rcPIS;
    if (Valor == QLatin1String("C"))
        return rcCOFINS;
    throw EVorstalException(QStringLiteral("Tipo de Recolhimento Inexistente ou Inválido!..."));
}

QString TContribuicoesRecolhimento::SQLComboCodigoReceita(const QString& Valor,
                                                          TTipoRecolhimentoContribuicoes Tipo) {
    const QString imposto = Tipo == rcPIS ? QStringLiteral("pis") : QStringLiteral("cofins");
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_tipo_receita_") + imposto + QStringLiteral(" r");
    c.Chave = QStringLiteral("r.cod_tipo_receita_") + imposto;
    c.Descricao =
        Concatenar({c.Chave, Separador(), QStringLiteral("r.des_tipo_receita_") + imposto});
    return SQLPesquisa(c, Valor);
}
