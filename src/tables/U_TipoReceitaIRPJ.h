#pragma once

#include "U_TipoReceita.h"

// The revenue types of IRPJ (tab_tipo_receita_irpj).
const TFamiliaTipoReceita& FamiliaTipoReceitaIRPJ();

class TTipoReceitaIRPJ : public TTipoReceita {
    Q_OBJECT
    Q_PROPERTY(QString cod_tipo_receita_irpj READ Codigo WRITE SetCodigo)
    Q_PROPERTY(QString des_tipo_receita_irpj READ Descricao WRITE SetDescricao)
  public:
    Q_INVOKABLE explicit TTipoReceitaIRPJ(TConexaoServidor* ConexaoServidor,
                                          QObject* parent = nullptr);

    // Typed search, ordered by code.
    static QString SQLComboTipoReceita_IRPJ(const QString& Valor);
    // The row of one code (blanks around it ignored).
    static QString SQLComboTipoReceita_IRPJchave(const QString& Valor);
};
