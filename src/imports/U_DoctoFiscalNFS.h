#pragma once

#include "U_DoctoFiscal.h"

// The service document of an imported NFS-e as the import stores it: a TDoctoFiscal without
// child lists, since its single item is stored on its own (TDoctoFiscalItemNFS) and it has no
// other child rows. Thousands of them are made in one run, one per NFS-e.
class TDoctoFiscalNFS : public TDoctoFiscal {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TDoctoFiscalNFS(TConexaoServidor* ConexaoServidor,
                                         QObject* parent = nullptr);
    ~TDoctoFiscalNFS() override;

    void CriarObjetosFilhos() override {}
    // No child row is written or deleted with the header.
    void ProcessarFilhos() override;
};
