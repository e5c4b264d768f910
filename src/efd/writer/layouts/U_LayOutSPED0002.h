#pragma once

#include "U_LayOutSPEDTabela.h"

// The industrial classification of the establishment (EFD ICMS/IPI and its fiscal-integration
// variant from layout 014, the file of an industrial establishment): CLAS_ESTAB_IND, a code of
// table 4.5.5.
class TLayOutSPED0002 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

    // The first layout version of EFD ICMS/IPI that has the record.
    static constexpr int kPrimeiraVersao = 14;

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override;
    void DefinirCampos() override;
};
