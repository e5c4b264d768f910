#pragma once

#include "U_TipoReceita.h"

// The revenue types of INSS (tab_tipo_receita_INSS).
const TFamiliaTipoReceita& FamiliaTipoReceitaINSS();

class TTipoReceitaINSS : public TTipoReceita {
    Q_OBJECT
    Q_PROPERTY(QString cod_tipo_receita_INSS READ Codigo WRITE SetCodigo)
    Q_PROPERTY(QString des_tipo_receita_INSS READ Descricao WRITE SetDescricao)
  public:
    Q_INVOKABLE explicit TTipoReceitaINSS(TConexaoServidor* ConexaoServidor,
                                          QObject* parent = nullptr);

    // Typed search, ordered by code.
    static QString SQLComboTipoReceita_INSS(const QString& Valor);
    // The row of one code (blanks around it ignored).
    static QString SQLComboTipoReceita_INSSchave(const QString& Valor);
};
