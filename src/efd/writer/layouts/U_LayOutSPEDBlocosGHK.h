/*
 * Gives three blocks their first and last records from two templates, so that the aliases at the
 * end differ from their siblings in the block letter alone. The letter is a template argument: the
 * constructor hands it to the base as a QLatin1Char, and the base does the rest of the
 * construction.
 */
#pragma once

#include "U_LayOutSPEDBloco.h"

// Opening and closing records of blocks G, H and K: EFD ICMS/IPI and the fiscal-integration file
// only.
template <char Letra>
class TLayOutSPEDAberturaFiscal : public TLayOutSPEDAbertura {
  public:
    TLayOutSPEDAberturaFiscal(TTipoProcessamentoSPED pTipoProcessamentoSPED,
                              const QString& pVersaoLayout, QObject* parent = nullptr)
        : TLayOutSPEDAbertura(QLatin1Char(Letra), pTipoProcessamentoSPED, pVersaoLayout, parent) {}

  protected:
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override {
        return Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
    }
};

template <char Letra>
class TLayOutSPEDEncerramentoFiscal : public TLayOutSPEDEncerramento {
  public:
    TLayOutSPEDEncerramentoFiscal(TTipoProcessamentoSPED pTipoProcessamentoSPED,
                                  const QString& pVersaoLayout, QObject* parent = nullptr)
        : TLayOutSPEDEncerramento(QLatin1Char(Letra), pTipoProcessamentoSPED, pVersaoLayout,
                                  parent) {}

  protected:
    // Has to accept the same kinds as the opening record's DeclaraPara, or a block would be opened
    // and not closed.
    bool DeclaraPara(TTipoProcessamentoSPED Tipo) const override {
        return Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
    }
};

using TLayOutSPEDG001 = TLayOutSPEDAberturaFiscal<'G'>;
using TLayOutSPEDG990 = TLayOutSPEDEncerramentoFiscal<'G'>;
using TLayOutSPEDH001 = TLayOutSPEDAberturaFiscal<'H'>;
using TLayOutSPEDH990 = TLayOutSPEDEncerramentoFiscal<'H'>;
using TLayOutSPEDK001 = TLayOutSPEDAberturaFiscal<'K'>;
using TLayOutSPEDK990 = TLayOutSPEDEncerramentoFiscal<'K'>;
