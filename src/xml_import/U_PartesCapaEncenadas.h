#pragma once

#include <QString>

#include "U_ValorContabilItem.h"

class TEDoctoFiscal;
class TInstrucaoMontada;

// The staged documents and items read by the statements of the items' values, and each staged
// goods item's shares of its document's header-only discount, freight, insurance and other
// expenses.
namespace PartesCapaEncenadas {

// The staged tables under the names of the fiscal documents' ones (the staged document's code
// also under its own name, cod_edocto_fiscal). An item takes its document's key, as the
// integration's copy of it does; the staged items keep no import duty.
ValorContabilItem::TFontes Fontes();

// The join, to the staged items under the alias Item, of each one's shares of its document's
// discount, freight, insurance and other expenses (ValorContabilItem::PartesCapa), the columns
// vlr_desconto_capa, vlr_frete_capa, vlr_seguro_capa and vlr_outras_despesas_capa under the
// alias Alias: for the items of the staged documents that Documentos selects (a condition over
// them under the alias cpd), read only for those whose header has any of those amounts; null
// for any other item.
QString Juncao(const QString& Item, const QString& Alias, const QString& Documentos);

// The same join for the items of the staged document Docto alone, appended to a statement being
// built, the document's whole key (EDoctoFiscalChave::Filtro, its source system included).
void Juncao(TInstrucaoMontada& Instrucao, const TEDoctoFiscal* Docto, const QString& Item,
            const QString& Alias);

}  // namespace PartesCapaEncenadas
