#pragma once

#include "U_ExpContaContabil.h"

// The single chart-of-accounts writer: one "CC01" line per account of the year, in masked-number
// order, each ended by a carriage return before the file's line feed.
class TExpContaContabilUnico : public TExpContaContabil {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TExpContaContabilUnico(TConexaoServidor* ConexaoServidor,
                                                QObject* parent = nullptr);
    void Processar() override;
};
