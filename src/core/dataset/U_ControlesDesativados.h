#pragma once

#include "U_ClientDataSet.h"

// Keeps a dataset's controls disabled while alive, however the scope is left: the views hear
// once, at the end, of everything done meanwhile.
class TControlesDesativados {
  public:
    explicit TControlesDesativados(TClientDataSet& ds) : ds_(ds) { ds_.DisableControls(); }
    ~TControlesDesativados() { ds_.EnableControls(); }
    TControlesDesativados(const TControlesDesativados&) = delete;
    TControlesDesativados& operator=(const TControlesDesativados&) = delete;

  private:
    TClientDataSet& ds_;
};
