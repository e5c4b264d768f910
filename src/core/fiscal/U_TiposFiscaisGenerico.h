#pragma once

#include <QString>
#include <QStringList>
#include <span>

#include "U_TiposFiscaisTabela.h"
#include "U_VorstalException.h"

class TClientDataSet;

// The operations every fiscal enumeration offers, written once over its table:
// code and description of a value, value of a code (failing with an exception
// or falling back to a default), the combo lists and the code-list dataset.
namespace TiposFiscaisGenerico {

// Code and description of the row Indice; an absent one, or an index outside
// the table, gives the empty text.
QString Codigo(std::span<const TItemTipoFiscal> Itens, int Indice);
QString Descricao(std::span<const TItemTipoFiscal> Itens, int Indice);

// Row whose code equals Texto exactly (letter case and blanks included), or -1.
int Procurar(std::span<const TItemTipoFiscal> Itens, const QString& Texto);

// Replaces the contents of Combo with the descriptions of Itens and of Valores
// with their codes. A table without descriptions shows its codes.
void MontarCombo(std::span<const TItemTipoFiscal> Itens, QStringList& Combo, QStringList& Valores);

// Fills DataSet with one row per item: CHAVE_COMBO the code, DESC_COMBO the
// description. A closed dataset gets both fields with the given widths; an open
// one is emptied, and its two fields are made wider first when they would cut a
// value. No dataset raises EVorstalAlert with MensagemSemDataSet; an open one
// without CHAVE_COMBO raises EVorstalAlert too.
void MontarDataSet(std::span<const TItemTipoFiscal> Itens, TClientDataSet* DataSet,
                   int LarguraChave, int LarguraDescricao, const QString& MensagemSemDataSet);

// The standard message for a missing dataset.
QString MensagemDataSetNaoInformado();

// Typed forms of the operations above.

template <typename E>
QString Codigo(E Valor) {
    return Codigo(ItensTipoFiscal<E>(), static_cast<int>(Valor));
}

template <typename E>
QString Descricao(E Valor) {
    return Descricao(ItensTipoFiscal<E>(), static_cast<int>(Valor));
}

// Value of the code Texto; an unknown code raises Excecao with Mensagem.
template <typename E, typename Excecao = EVorstalException>
E ParaTipoOuExcecao(const QString& Texto, const char* Mensagem) {
    const int Indice = Procurar(ItensTipoFiscal<E>(), Texto);
    if (Indice < 0) {
        throw Excecao(QString::fromUtf8(Mensagem));
    }
    return static_cast<E>(Indice);
}

// Value of the code Texto; an unknown code gives Padrao.
template <typename E>
E ParaTipoOuPadrao(const QString& Texto, E Padrao) {
    const int Indice = Procurar(ItensTipoFiscal<E>(), Texto);
    return Indice < 0 ? Padrao : static_cast<E>(Indice);
}

// Combo of the first Quantidade values (all when negative).
template <typename E>
void MontarCombo(QStringList& Combo, QStringList& Valores, int Quantidade = -1) {
    const auto Itens = ItensTipoFiscal<E>();
    MontarCombo(Quantidade < 0 ? Itens : Itens.first(Quantidade), Combo, Valores);
}

// Dataset of the first Quantidade values (all when negative).
template <typename E>
void MontarDataSet(TClientDataSet* DataSet, int LarguraChave, int LarguraDescricao,
                   int Quantidade = -1,
                   const QString& MensagemSemDataSet = MensagemDataSetNaoInformado()) {
    const auto Itens = ItensTipoFiscal<E>();
    MontarDataSet(Quantidade < 0 ? Itens : Itens.first(Quantidade), DataSet, LarguraChave,
                  LarguraDescricao, MensagemSemDataSet);
}

}  // namespace TiposFiscaisGenerico
