#pragma once

// The daily consolidation of the energy, water and gas bills the taxpayer issues (EFD
// Contribuições C600) with its PIS (C601) and COFINS (C605) per situation, rate and account.
// Each row carries its group's key (PAI_GRUPO), never written, that ties the children to it.

#include "U_LayOutSPEDTabela.h"

class TLayOutSPEDC600 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDC601 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

class TLayOutSPEDC605 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};
