#pragma once

class TClientDataSet;
class TConexaoServidor;

// The confirmation of a reviewed staged item: its product and taxation become the model of
// every item of the same document that carries the same supplier product code.
namespace ReplicaItem {

// The current row of Itens is the model (its product is the new-product code when filled, else
// the product code). Every row with the model's cod_icprod, the current one included, takes the
// product, description, unit, CFOP, the ICMS, IPI and PIS CSTs (COFINS follows PIS) and the
// rates, each tax recomputed on the row's own value, the model's log text, and is marked
// changed ("A"). The dataset is left on the model's row.
void Replicar(TClientDataSet& Itens, TConexaoServidor* Conexao);

}  // namespace ReplicaItem
