#pragma once

#include "U_TipoReceita.h"

// The revenue types of the Simples Nacional (tab_tipo_receita_SIMPLES).
const TFamiliaTipoReceita& FamiliaTipoReceitaSIMPLES();

class TTipoReceitaSIMPLES : public TTipoReceita {
    Q_OBJECT
    Q_PROPERTY(QString cod_tipo_receita_SIMPLES READ Codigo WRITE SetCodigo)
    Q_PROPERTY(QString des_tipo_receita_SIMPLES READ Descricao WRITE SetDescricao)
  public:
    Q_INVOKABLE explicit TTipoReceitaSIMPLES(TConexaoServidor* ConexaoServidor,
                                             QObject* parent = nullptr);

    // Typed search, ordered by code.
    static QString SQLComboTipoReceita_SIMPLES(const QString& Valor);
    // The row of one code (blanks around it ignored).
    static QString SQLComboTipoReceita_SIMPLESchave(const QString& Valor);
};
