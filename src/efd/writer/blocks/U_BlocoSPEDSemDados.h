#pragma once

#include <QChar>
#include <QStringList>

#include "U_BlocoSPEDEscrita.h"

// A block written as its two records only: x001 with IND_MOV "1" and x990 with 2, each counted
// in block 9. Block G and K are such blocks (with their step texts for the records between),
// and so is a mandatory block of an EFD Contribuições file whose taxpayer's regime gives it no
// content.
class TBlocoSPEDSemDados : public TBlocoSPEDEscrita {
    Q_OBJECT
  public:
    TBlocoSPEDSemDados(QChar Bloco, TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);

    void Processar() override;

  protected:
    // Writes the x001 line (from the defaults) and counts it.
    virtual void GerarAbertura();
    // Writes the x990 line with the block's line count.
    void GerarEncerramento();
    QChar Bloco() const { return FBloco; }
    // Texts of the record steps between the two records, each shown in turn.
    QStringList PassosIntermediarios;

  private:
    QChar FBloco;
};
