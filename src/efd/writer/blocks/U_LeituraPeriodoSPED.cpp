/*
 * Indexes child rows by their parent's key so that one query can serve many parents. Carregar
 * walks the rows once, notes where each run of equal keys starts and how long it is, then hands
 * the rows to the layout; Posicionar looks a key up and moves the layout's cursor there. The query
 * has to be ordered by parent for this to work.
 */
#include "U_LeituraPeriodoSPED.h"

#include <vector>

#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_LayoutBase.h"

TLeituraPeriodoSPED::TLeituraPeriodoSPED(std::unique_ptr<TLayoutBase> Layout,
                                         const QStringList& ColunasChave)
    : FLayout(std::move(Layout)), FColunasChave(ColunasChave) {}

TLeituraPeriodoSPED::~TLeituraPeriodoSPED() = default;

QString TLeituraPeriodoSPED::Chave(const QStringList& Partes) {
    // The separator keeps the parts "1", "23" and "12", "3" from giving the same key.
    return Partes.join(QChar(0x1f));
}

void TLeituraPeriodoSPED::Carregar(TClientDataSet& Dados) {
    FFaixas.clear();
    std::vector<const TField*> campos;
    campos.reserve(std::size_t(FColunasChave.size()));
    for (const QString& coluna : FColunasChave)
        campos.push_back(Dados.FieldByName(coluna));
    // A parent's rows come together: its range is noted when the next parent's rows start (a
    // key met again later keeps its last range). The key is built only where its parts change.
    std::vector<QString> partes(campos.size());
    std::vector<QString> anteriores(campos.size());
    QString anterior;
    TFaixa faixa;
    int linha = 0;
    for (Dados.First(); !Dados.Eof(); Dados.Next()) {
        ++linha;
        // The first row has nothing before it: without this test, a row of empty parts would match
        // the initial empty texts.
        bool mesmasPartes = linha > 1;
        for (std::size_t i = 0; i < campos.size(); ++i) {
            partes[i] = campos[i]->AsString();
            mesmasPartes = mesmasPartes && partes[i] == anteriores[i];
        }
        // From here anteriores holds this row's parts; partes is overwritten by the next row.
        std::swap(partes, anteriores);
        if (mesmasPartes) {
            ++faixa.Quantidade;
            continue;
        }
        QString chave;
        for (std::size_t i = 0; i < anteriores.size(); ++i) {
            if (i > 0)
                chave += QChar(0x1f);
            chave += anteriores[i];
        }
        if (linha > 1 && chave == anterior) {
            ++faixa.Quantidade;
            continue;
        }
        if (linha > 1)
            FFaixas.insert(anterior, faixa);
        // Rows count from 1: three rows of A and two of B give A {1, 3} and B {4, 2}.
        faixa = TFaixa{linha, 1};
        std::swap(anterior, chave);
    }
    // No later key closes the last parent's range, so it is stored here.
    if (linha > 0)
        FFaixas.insert(anterior, faixa);
    TClientDataSet* ds = FLayout->DataSetLayOut();
    ds->EmptyDataSet();
    // Comes after the walk, since the cells of Dados are null once moved.
    FLayout->AssumirDataSet(Dados);
}

int TLeituraPeriodoSPED::Posicionar(const QString& Chave) {
    const auto faixa = FFaixas.constFind(Chave);
    if (faixa == FFaixas.constEnd())
        return 0;
    FLayout->DataSetLayOut()->SetRecNo(faixa->Primeira);
    return faixa->Quantidade;
}
