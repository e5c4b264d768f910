#pragma once

#include <QSet>

#include "U_LayOutIntegracaoFiscal.h"

class TConexaoServidor;

// The ERP integration file record ZQ06: fiscal document items, stored through TDoctoFiscalItem, or
// TDoctoFiscalItemServico when the activity type is 9 (service). The ICMS CST is filled to three
// digits; an item of another bookkeeping period is refused, and so is a credit type outside the
// official table of PIS/COFINS credit types (an empty or 0 type is none).
class TLayOutZQ06 : public TLayOutIntegracaoFiscal {
    Q_OBJECT
  public:
    explicit TLayOutZQ06(QObject* parent = nullptr);

    void NovaExecucao() override;

  protected:
    void DefinirCampos() override;
    void FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                 TTipoCampoLayout Tipo) override;
    bool ValidarRegistro(TClientDataSet* DataSet) override;
    void PrepararObjetoNegocio() override;
    void AcertarObjetoNegocio(TClasseNegocio* Objeto, int NumLinha) override;

  private:
    // The credit type of the row: raises the refusal, naming line, field and value, of a type
    // outside the official table.
    void ConferirTipoCredito(TClientDataSet* DataSet);

    // The line being stored and the connection its object works on.
    int FLinha = 0;
    TConexaoServidor* FConexao = nullptr;
    // The official credit types, read once a run.
    QSet<qint64> FTiposCredito;
    bool FTiposLidos = false;
};
