#pragma once

#include "U_EstatisticasCarga.h"

class TConexaoServidor;
class TDoctoFiscal;

// The statistics of the fiscal documents and their items kept in step while a run books
// documents one by one (the XML import's automatic integration, the integration of staged
// documents), each in a transaction of its own by an object of its own. Every document's split
// of its items (OutrasIcmsItem) and its checks read the items by the document's key: planned
// on a table that has no figures, the server may read them through any index led by the
// taxpayer or the tenant, every item of the establishment for each document stored.
class TEstatisticasDocumentos {
  public:
    // Counts the document about to be stored and its goods items, within its transaction
    // (TEstatisticasCarga: the tables analysed when their figures are missing or outgrown).
    void Registrar(TConexaoServidor* Conexao, TDoctoFiscal& Documento);

  private:
    TEstatisticasCarga FDocumentos{QStringLiteral("tab_fdocto_fiscal"), 10};
    TEstatisticasCarga FItens{QStringLiteral("tab_fdocto_fiscal_item"), 100};
};
