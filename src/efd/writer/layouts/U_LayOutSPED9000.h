#pragma once

#include "U_LayOutSPEDTabela.h"

// The records of block 9: its opening, one count line per record type, its line count and the
// file's line count.
class TLayOutSPED9001 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    void DefinirCampos() override;
};

class TLayOutSPED9900 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    void DefinirCampos() override;
};

class TLayOutSPED9990 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    void DefinirCampos() override;
};

class TLayOutSPED9999 : public TLayOutSPEDTabela {
    Q_OBJECT
  public:
    using TLayOutSPEDTabela::TLayOutSPEDTabela;

  protected:
    void DefinirCampos() override;
};
