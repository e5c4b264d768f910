#pragma once

#include <QString>

#include "U_ClasseBasicaConexao.h"

class TClientDataSet;

// Base of the list reports' data classes: fetches the header row of a printed list, the
// taxpayer with one of its establishments. It holds only the connection it was created with.
class TRelDadosContribuinte : public TClasseBasicaConexao {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TRelDadosContribuinte(TConexaoServidor* ConexaoServidor,
                                               QObject* parent = nullptr);
    ~TRelDadosContribuinte() override;

    // The header query: COD_FCONTRIBUINTE, COD_FESTABELECIMENTO, NOM_ESTABELECIMENTO,
    // NUM_IE_ESTABELECIMENTO and NOM_CONTRIBUINTE of the taxpayer's establishments, only the one
    // of code CodEstabelecimento when it is not empty. The codes are trimmed and quoted through
    // the connection.
    QString SQLDadosContribuinte(const QString& CodContribuinte,
                                 const QString& CodEstabelecimento) const;
    // Runs the header query into DataSet through the connection.
    void CarregarDadosContribuinte(TClientDataSet* DataSet, const QString& CodContribuinte,
                                   const QString& CodEstabelecimento);
};
