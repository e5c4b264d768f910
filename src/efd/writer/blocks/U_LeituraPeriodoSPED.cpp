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
    return Partes.join(QChar(0x1f));
}

void TLeituraPeriodoSPED::Carregar(TClientDataSet& Dados) {
    FFaixas.clear();
    std::vector<const TField*> campos;
    campos.reserve(std::size_t(FColunasChave.size()));
    for (const QString& coluna : FColunasChave)
        campos.push_back(Dados.FieldByName(coluna));
    QStringList partes;
    QString anterior;
    int linha = 0;
    for (Dados.First(); !Dados.Eof(); Dados.Next()) {
        ++linha;
        partes.clear();
        for (const TField* campo : campos)
            partes << campo->AsString();
        QString chave = Chave(partes);
        if (linha > 1 && chave == anterior) {
            ++FFaixas[chave].Quantidade;
            continue;
        }
        FFaixas.insert(chave, TFaixa{linha, 1});
        anterior = std::move(chave);
    }
    TClientDataSet* ds = FLayout->DataSetLayOut();
    ds->EmptyDataSet();
    FLayout->ImportarDataSet(&Dados, false);
}

int TLeituraPeriodoSPED::Posicionar(const QString& Chave) {
    const auto faixa = FFaixas.constFind(Chave);
    if (faixa == FFaixas.constEnd())
        return 0;
    FLayout->DataSetLayOut()->SetRecNo(faixa->Primeira);
    return faixa->Quantidade;
}
