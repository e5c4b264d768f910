#pragma once

#include <QSet>
#include <QStringList>

#include "U_LayoutBase.h"

// The row of an NFS-e's document or item as the import stores it: one column per column of the
// class's integration row (typed as the class's property of that name; a number where the class
// has none), filled by the importer, never parsed from a line, and stored in the engine's
// grouped mode. The lines it refused in the run are kept.
class TLayOutNFSGravacao : public TLayoutBase {
    Q_OBJECT
  public:
    // Classe: TDoctoFiscalNFS or TDoctoFiscalItemNFS; Colunas: its integration row's columns.
    TLayOutNFSGravacao(TClasseObjeto Classe, const QStringList& Colunas, QObject* parent = nullptr);

    // Whether a line of the run was refused (logged).
    bool Recusada(int NumLinha) const { return FRecusadas.contains(NumLinha); }
    void NovaExecucao() override;

    using TLayoutBase::TratarErro;
    void TratarErro(const QString& Mensagem1, const QString& Mensagem2, int Linha) override;

  protected:
    void DefinirCampos() override;

  private:
    QStringList FColunas;
    QSet<int> FRecusadas;
};
