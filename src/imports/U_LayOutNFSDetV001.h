#pragma once

#include "U_LayOutNFSDet.h"

// Version 001 of the NFS-e file's detail line.
class TLayOutNFSDetV001 : public TLayOutNFSDet {
    Q_OBJECT
  public:
    explicit TLayOutNFSDetV001(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
};
