#pragma once

#include "U_LayOutNFSDet.h"

// Version 003 of the NFS-e file's detail line.
class TLayOutNFSDetV003 : public TLayOutNFSDet {
    Q_OBJECT
  public:
    explicit TLayOutNFSDetV003(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
};
