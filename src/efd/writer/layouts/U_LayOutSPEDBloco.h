#pragma once

#include <QChar>

#include "U_LayOutSPEDTabela.h"

// The opening (x001: REG, IND_MOV "1") and closing (x990: REG, QTD_LIN_x) records shared by
// every block, for the block letter given. Declared for the three written file kinds.
class TLayOutSPEDAbertura : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    TLayOutSPEDAbertura(QChar Bloco, TTipoProcessamentoSPED pTipoProcessamentoSPED,
                        const QString& pVersaoLayout, QObject* parent = nullptr);
    QChar Bloco() const { return FBloco; }

  protected:
    void DefinirCampos() override;

  private:
    QChar FBloco;
};

class TLayOutSPEDEncerramento : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    TLayOutSPEDEncerramento(QChar Bloco, TTipoProcessamentoSPED pTipoProcessamentoSPED,
                            const QString& pVersaoLayout, QObject* parent = nullptr);
    // The name of the count field: QTD_LIN_ and the letter.
    QString CampoQuantidade() const;

  protected:
    void DefinirCampos() override;

  private:
    QChar FBloco;
};
