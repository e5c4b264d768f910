#pragma once

#include <memory>
#include <vector>

#include "U_ClasseBasica.h"

class TConexaoServidor;
class TLayOutNfeBase;

// Writes the table script of every NF-e group (all but the destination-state ICMS group) into
// SQL/ of the current folder, one file per table, while the SQL debugging switch is on
// (FuncoesBasicas::IDECarregado); otherwise it only builds the layouts. The layouts are created
// without a version: the scripts hold the columns as built. A file that cannot be written is
// skipped.
class TProcessamentoScript : public TClasseBasica {
    Q_OBJECT
  public:
    // The connection is accepted for the processing classes' interface; none is needed.
    explicit TProcessamentoScript(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TProcessamentoScript() override;

    virtual void Processar();

    // The 49 layouts, in the order their scripts are written.
    const std::vector<std::unique_ptr<TLayOutNfeBase>>& LayOuts() const { return FLayOuts; }

  private:
    template <class T>
    void Adicionar(std::unique_ptr<T> Layout) {
        FLayOuts.push_back(std::move(Layout));
    }

    std::vector<std::unique_ptr<TLayOutNfeBase>> FLayOuts;
};
