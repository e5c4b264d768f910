#pragma once

#include "U_BlocoSPEDEscrita.h"

// Block A of EFD Contribuições, the service documents: A001, then per establishment with
// documents in the period its A010, each document (A100) followed by its referenced processes
// (A111) and items (A170); A990. A001's IND_MOV follows the body. A cumulative taxpayer under
// the detailed competence regime lists only the services it rendered. The establishments are
// left in cdsEstabelecimento.
class TBlocoSPEDA000 : public TBlocoSPEDEscrita {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TBlocoSPEDA000(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);

    void Processar() override;

  protected:
    void GerarRegistroA001(const QString& IndMov);
    void GerarRegistroA010();
    // The documents a batch at a time, each with its items (A170) read once per batch.
    void GerarRegistroA100();
    void GerarRegistroA111();
    void GerarRegistroA990();

  private:
};
