#pragma once

#include "U_ClasseBasica.h"

class TConexaoServidor;

// Base of the long processing classes that are not bound to one table (reprocessing of
// rejected integration rows, tax computations). Created with the process connection, which it
// borrows and never frees; each run is one call of Processar, which validates before any work.
// The subclasses keep their own parameters and progress fields.
class TProcessamentoBase : public TClasseBasica {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TProcessamentoBase(TConexaoServidor* ConexaoServidor,
                                            QObject* parent = nullptr);
    ~TProcessamentoBase() override;

    TConexaoServidor* ConexaoServidor() const { return FConexaoServidor; }

    // Runs EfetuarPreValidacao, then EfetuarValidacao. A subclass overrides it with the whole
    // run and calls this one first, so that an exception of either check stops the run before
    // any work.
    virtual void Processar();
    // Checks the parameters; raises the system's exceptions. Nothing here.
    virtual void EfetuarPreValidacao() {}
    // Checks the database state; raises the system's exceptions. Nothing here.
    virtual void EfetuarValidacao() {}

  protected:
    TConexaoServidor* FConexaoServidor;
};

// Class reference of processing classes: a class with a Q_INVOKABLE constructor taking the
// connection.
using TClasseProcessamento = const QMetaObject*;
