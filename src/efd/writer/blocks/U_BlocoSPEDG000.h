#pragma once

#include "U_BlocoSPEDSemDados.h"

// Block G (ICMS credit on fixed assets): the system keeps no such data, so the block is G001
// without movement and G990; the steps of G110 to G140 only show their texts.
class TBlocoSPEDG000 : public TBlocoSPEDSemDados {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TBlocoSPEDG000(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);
};

// Block K (production and stock control): K001 as the record query gives it, which never has
// movement, and K990.
class TBlocoSPEDK000 : public TBlocoSPEDSemDados {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TBlocoSPEDK000(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);

  protected:
    void GerarAbertura() override;
};
