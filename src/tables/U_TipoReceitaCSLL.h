#pragma once

#include "U_TipoReceita.h"

// The revenue types of CSLL (tab_tipo_receita_CSLL).
const TFamiliaTipoReceita& FamiliaTipoReceitaCSLL();

class TTipoReceitaCSLL : public TTipoReceita {
    Q_OBJECT
    Q_PROPERTY(QString cod_tipo_receita_CSLL READ Codigo WRITE SetCodigo)
    Q_PROPERTY(QString des_tipo_receita_CSLL READ Descricao WRITE SetDescricao)
  public:
    Q_INVOKABLE explicit TTipoReceitaCSLL(TConexaoServidor* ConexaoServidor,
                                          QObject* parent = nullptr);

    // Typed search, ordered by code.
    static QString SQLComboTipoReceita_CSLL(const QString& Valor);
    // The row of one code (blanks around it ignored).
    static QString SQLComboTipoReceita_CSLLchave(const QString& Valor);
};
