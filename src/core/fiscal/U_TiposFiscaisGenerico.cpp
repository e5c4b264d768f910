/*
 * Looks up rows of the code tables in both directions, from a row number to its texts and from a
 * code to its row, and builds the combo lists. The tables hold UTF-8 text with pointers that may
 * be null, and a null one is read out as the empty text.
 */
#include "U_TiposFiscaisGenerico.h"

namespace TiposFiscaisGenerico {

namespace {

QString DeUtf8(const char* Utf8) {
    return Utf8 == nullptr ? QString() : QString::fromUtf8(Utf8);
}

bool IndiceValido(std::span<const TItemTipoFiscal> Itens, int Indice) {
    return Indice >= 0 && static_cast<std::size_t>(Indice) < Itens.size();
}

}  // namespace

QString Codigo(std::span<const TItemTipoFiscal> Itens, int Indice) {
    return IndiceValido(Itens, Indice) ? DeUtf8(Itens[Indice].Codigo) : QString();
}

QString Descricao(std::span<const TItemTipoFiscal> Itens, int Indice) {
    return IndiceValido(Itens, Indice) ? DeUtf8(Itens[Indice].Descricao) : QString();
}

int Procurar(std::span<const TItemTipoFiscal> Itens, const QString& Texto) {
    for (std::size_t I = 0; I < Itens.size(); ++I) {
        // The empty code matches only the empty text; an absent code matches nothing.
        if (Itens[I].Codigo != nullptr && Texto == QString::fromUtf8(Itens[I].Codigo)) {
            // If two rows shared a code, the first would win.
            return static_cast<int>(I);
        }
    }
    return -1;
}

void MontarCombo(std::span<const TItemTipoFiscal> Itens, QStringList& Combo, QStringList& Valores) {
    Combo.clear();
    Valores.clear();
    for (const TItemTipoFiscal& Item : Itens) {
        const QString Codigo = DeUtf8(Item.Codigo);
        Combo.append(Item.Descricao != nullptr ? DeUtf8(Item.Descricao) : Codigo);
        // Appended even when the code is absent, so that a position in Valores and in Combo means
        // the same item.
        Valores.append(Codigo);
    }
}

QString MensagemDataSetNaoInformado() {
    return QStringLiteral("Atenção Desenvolvedor: Dataset não informado!");
}

}  // namespace TiposFiscaisGenerico
