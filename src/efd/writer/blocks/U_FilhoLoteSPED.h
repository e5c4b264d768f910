#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "U_LeituraPeriodoSPED.h"

class TClientDataSet;
class TLayoutBase;

// One child record of a batch of parent rows: its rows read with one query for the whole batch
// (carrying their parent's key in ColunasChave), then written under each parent in the order
// of the parent's own query.
class TFilhoLoteSPED {
  public:
    // Opens a record query into Dados for the layout (the writer's AbrirRegistro).
    using TAbrir =
        std::function<void(const QString& Sql, const TLayoutBase& Layout, TClientDataSet& Dados)>;
    // Writes one line of the file (the writer's GravarLinha).
    using TGravar = std::function<void(const QString& Linha)>;

    TFilhoLoteSPED(std::unique_ptr<TLayoutBase> Layout, const QStringList& ColunasChave,
                   TAbrir Abrir, TGravar Gravar);

    TLayoutBase& Layout() const { return FLeitura.Layout(); }
    // Replaces the rows held with those of the batch's query.
    void Ler(const QString& Sql);
    // Writes the rows of the parent Chave (none for an empty key), Antes called on each row
    // before its line and Depois after it; returns how many.
    qint64 Gravar(const QString& Chave, const std::function<void(TClientDataSet*)>& Antes = {},
                  const std::function<void(TClientDataSet*)>& Depois = {});

  private:
    TLeituraPeriodoSPED FLeitura;
    TAbrir FAbrir;
    TGravar FGravar;
};
