#pragma once

#include <QString>
#include <vector>

#include "U_EstatisticasCarga.h"

class TConexaoServidor;
class TDoctoFiscal;

// The statistics of the fiscal documents and their items kept in step while a run books
// documents one by one (the XML import's automatic integration, the integration of staged
// documents), each in a transaction of its own by an object of its own. Every document's split
// of its items (OutrasIcmsItem) reads its header and items by the document's key: planned on
// figures that do not know the run's participant or month yet, the server takes them for a few
// rows and may read them through an index led by the taxpayer, the participant or the tenant,
// every document of the participant for each item stored.
class TEstatisticasDocumentos {
  public:
    // Counts the document about to be stored, within its transaction: every tenth document the
    // tables are analysed by their key columns when their figures are missing or the tables grew
    // by a tenth (TEstatisticasCarga::SQLAtualizarMes); a table another session holds the
    // analysis lock of (the server's own vacuum) is left for the next check, not waited for.
    void Registrar(TConexaoServidor* Conexao, TDoctoFiscal& Documento);

    // The documents' and items' tables with the columns the month's statements select, join
    // and filter them by: the document's key, the tenant, the dates and the item's product.
    static std::vector<TEstatisticasCarga::TTabelaMes> Tabelas();

  private:
    long long FDocumentos = 0;
    // The question of SQLMesDesatualizado, built once.
    QString FVerificacao;
};
