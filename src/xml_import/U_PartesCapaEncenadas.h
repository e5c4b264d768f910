#pragma once

#include <QString>

#include "U_ValorContabilItem.h"

// The staged documents and items read by the statements of the items' values, and each staged
// goods item's shares of its document's header-only discount and freight.
namespace PartesCapaEncenadas {

// The staged tables under the names of the fiscal documents' ones. An item takes its
// document's key, as the integration's copy of it does; the staged items keep no import duty.
ValorContabilItem::TFontes Fontes();

// The join, to the staged items under the alias Item, of each one's shares of its document's
// discount and freight (ValorContabilItem::PartesCapa): the columns vlr_desconto_capa and
// vlr_frete_capa under the alias Alias, null for an item of a document with neither on its
// header.
QString Juncao(const QString& Item, const QString& Alias);

}  // namespace PartesCapaEncenadas
