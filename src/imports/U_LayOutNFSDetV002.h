#pragma once

#include "U_LayOutNFSDet.h"

// Version 002 of the NFS-e file's detail line.
class TLayOutNFSDetV002 : public TLayOutNFSDet {
    Q_OBJECT
  public:
    explicit TLayOutNFSDetV002(QObject* parent = nullptr);

  protected:
    void DefinirCampos() override;
};
