#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

class TClientDataSet;
class TLayoutBase;

// The child rows of many parent rows read with one query instead of one query per parent. The
// query's rows carry their parent's key in the columns ColunasChave and come a parent's rows
// together, in the order they are written. Carregar takes the rows (opened by the writer) into
// the layout; Posicionar puts the layout's cursor on a parent's first row and says how many it
// has.
class TLeituraPeriodoSPED {
  public:
    TLeituraPeriodoSPED(std::unique_ptr<TLayoutBase> Layout, const QStringList& ColunasChave);
    ~TLeituraPeriodoSPED();

    TLayoutBase& Layout() const { return *FLayout; }
    // Replaces the rows held with those of Dados, whose cells are moved over (left null).
    void Carregar(TClientDataSet& Dados);
    // The cursor of the layout's rows on the first row of the parent Chave; the parent's rows.
    int Posicionar(const QString& Chave);
    // A parent's key from its parts, as Carregar builds it from the key columns.
    static QString Chave(const QStringList& Partes);

  private:
    struct TFaixa {
        int Primeira = 0;
        int Quantidade = 0;
    };
    std::unique_ptr<TLayoutBase> FLayout;
    QStringList FColunasChave;
    QHash<QString, TFaixa> FFaixas;
};
