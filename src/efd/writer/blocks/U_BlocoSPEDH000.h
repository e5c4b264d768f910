#pragma once

#include "U_BlocoSPEDEscrita.h"

// Block H, the inventory of the chosen date and reason: H001, then H005 with every position
// (H010) and, for a reason other than "01", each position's ICMS per tax situation (H020) right
// after it; H990.
class TBlocoSPEDH000 : public TBlocoSPEDEscrita {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TBlocoSPEDH000(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);

    void Processar() override;

  protected:
    // Whether the inventory has positions (the query's indicator).
    bool GerarRegistroH001();
    void GerarRegistroH005();
    // The positions a batch at a time, with their ICMS (H020) read once per batch.
    void GerarRegistroH010(qint64& TotalH010, qint64& TotalH020);
    void GerarRegistroH990();

  private:
};
