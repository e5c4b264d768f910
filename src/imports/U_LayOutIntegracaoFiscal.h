#pragma once

#include "U_LayoutBase.h"

// The base of the ERP integration file's storing records: a row must belong to the taxpayer of
// the file's header. A row of another taxpayer is refused with its message (into the
// integration log, like any rejected row) and nothing of it is stored.
class TLayOutIntegracaoFiscal : public TLayoutBase {
    Q_OBJECT
  public:
    explicit TLayOutIntegracaoFiscal(QObject* parent = nullptr);

    // The taxpayer of the file's header; empty accepts every row.
    QString ContribuinteArquivo() const { return FContribuinteArquivo; }
    void SetContribuinteArquivo(const QString& v) { FContribuinteArquivo = v; }

    static QString MensagemOutroContribuinte() {
        return QStringLiteral(
            "O contribuinte do registro difere do contribuinte do arquivo (ZQ00).");
    }

  protected:
    bool ValidarRegistro(TClientDataSet* DataSet) override;

  private:
    QString FContribuinteArquivo;
};
