#pragma once

#include "U_ExpContaContabil.h"

// The main chart-of-accounts writer: reports progress and runs the single writer.
class TExpContaContabilPrincipal : public TExpContaContabil {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TExpContaContabilPrincipal(TConexaoServidor* ConexaoServidor,
                                                    QObject* parent = nullptr);
    void Processar() override;
};
