#pragma once

#include "U_TipoReceita.h"

// The revenue types of IPI (tab_tipo_receita_ipi).
const TFamiliaTipoReceita& FamiliaTipoReceitaIPI();

class TTipoReceitaIPI : public TTipoReceita {
    Q_OBJECT
    Q_PROPERTY(QString cod_tipo_receita_ipi READ Codigo WRITE SetCodigo)
    Q_PROPERTY(QString des_tipo_receita_ipi READ Descricao WRITE SetDescricao)
  public:
    Q_INVOKABLE explicit TTipoReceitaIPI(TConexaoServidor* ConexaoServidor,
                                         QObject* parent = nullptr);

    // Typed search, ordered by code.
    static QString SQLComboTipoReceita_IPI(const QString& Valor);
    // The row of one code (blanks around it ignored).
    static QString SQLComboTipoReceita_IPIchave(const QString& Valor);
};
