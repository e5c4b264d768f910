#pragma once

#include "U_ClasseBasica.h"

class TConexaoServidor;

// Base of every class that works on the database without being a table row (processing,
// reports, importers): it only holds the connection, which it borrows and never frees.
class TClasseBasicaConexao : public TClasseBasica {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TClasseBasicaConexao(TConexaoServidor* ConexaoServidor,
                                              QObject* parent = nullptr);
    ~TClasseBasicaConexao() override;

    TConexaoServidor* ConexaoServidor() const { return FConexaoServidor; }

  protected:
    TConexaoServidor* FConexaoServidor;
};

// Class reference: the meta-object of a class with a Q_INVOKABLE constructor taking the
// connection.
using TClasseBasicaConexaoClass = const QMetaObject*;
