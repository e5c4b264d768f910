#pragma once

#include "U_LayOutSPEDTabela.h"

// The inventory records of block H (EFD ICMS/IPI and the fiscal-integration file only).

// The inventory: date, total and, from layout version 6 on, its reason.
class TLayOutSPEDH005 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};

// One inventory position. The item value is written twice: VL_ITEM_BASE_IR, which the query
// lacks, takes VL_ITEM's value in the row being formatted (format the layout's own rows).
class TLayOutSPEDH010 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override;
};

// The ICMS of a position per tax situation; the CST keeps its three digits.
class TLayOutSPEDH020 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};
