/*
 * Holds one child record's rows for a batch of parents and writes them out parent by parent. Ler
 * comes first: it fills FLeitura, and Gravar then exports from that same layout, moving its
 * cursor.
 */
#include "U_FilhoLoteSPED.h"

#include "U_ClientDataSet.h"
#include "U_LayoutBase.h"

TFilhoLoteSPED::TFilhoLoteSPED(std::unique_ptr<TLayoutBase> Layout, const QStringList& ColunasChave,
                               TAbrir Abrir, TGravar Gravar)
    : FLeitura(std::move(Layout), ColunasChave),
      FAbrir(std::move(Abrir)),
      FGravar(std::move(Gravar)) {}

void TFilhoLoteSPED::Ler(const QString& Sql) {
    TClientDataSet dados;
    FAbrir(Sql, FLeitura.Layout(), dados);
    FLeitura.Carregar(dados);
}

qint64 TFilhoLoteSPED::Gravar(const QString& Chave,
                              const std::function<void(TClientDataSet*)>& Antes,
                              const std::function<void(TClientDataSet*)>& Depois) {
    if (Chave.isEmpty())
        return 0;
    const int quantidade = FLeitura.Posicionar(Chave);
    TLayoutBase& layout = FLeitura.Layout();
    TClientDataSet* ds = layout.DataSetLayOut();
    // Counts rows instead of testing for the end, because the next parent's rows follow in the
    // same dataset.
    for (int k = 0; k < quantidade; ++k, ds->Next()) {
        if (Antes)
            Antes(ds);
        FGravar(layout.Exportarlinha(ds));
        if (Depois)
            Depois(ds);
    }
    return quantidade;
}
