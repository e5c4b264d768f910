#pragma once

#include <QString>

// The contribution whose revenue codes are meant.
enum TTipoRecolhimentoContribuicoes { rcPIS, rcCOFINS };

// The PIS/COFINS obligations to collect: here, the type conversion and the revenue-code lookup
// that the collection parameters use.
class TContribuicoesRecolhimento {
  public:
    // "P" gives rcPIS, "C" gives rcCOFINS; any other text raises EVorstalException
    // "Tipo de Recolhimento Inexistente ou Inválido!...".
    static TTipoRecolhimentoContribuicoes StringToTipoRecolhimentoContribuicoes(
        const QString& Valor);
    // Typed search over the revenue codes of one contribution (tab_tipo_receita_pis or
    // tab_tipo_receita_cofins): CHAVE_COMBO the code, DESC_COMBO code " - " description; no order.
    static QString SQLComboCodigoReceita(const QString& Valor, TTipoRecolhimentoContribuicoes Tipo);
};
