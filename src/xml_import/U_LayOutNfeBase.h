#pragma once

#include <QString>
#include <cstddef>
#include <memory>

#include "U_LayoutBase.h"

// One column of an NF-e group table. A column with a version exists only in a layout whose
// version is that text when its columns are declared.
struct TCampoNfe {
    int Idx;
    const char* Nome;
    const char* Descricao;  // UTF-8
    TTipoCampoLayout Tipo;
    int Tamanho;
    int Decimal;
    const char* ValorPadrao;
    bool Obrigatorio;
    const char* Versao = nullptr;
};

// Base of the NF-e group layouts (groups A to ZA of the NF-e layout, one class each): each
// declares the columns of one table, holds the rows of its group in its data dataset and writes
// its table script. The table is named after the unit of the class ("U_LayOutNFEA" gives
// "TAB_NFEA"). No group layout reads or writes text lines.
//
// Created in two steps like every layout: TLayoutBase::Criar<T>() gives the columns as built
// (without version); CriarVersao<T>() sets the version first, so that the columns of that version
// are declared as well.
class TLayOutNfeBase : public TLayoutBase {
    Q_OBJECT
  public:
    explicit TLayOutNfeBase(QObject* parent = nullptr);

    template <class T>
    static std::unique_ptr<T> CriarVersao(const QString& Versao) {
        std::unique_ptr<T> l(new T());
        l->SetVersao(Versao);
        l->DepoisDeConstruir();
        return l;
    }

    // One column: no position in a line, no fill character, filled on the left, not a
    // dataset-only column.
    void AddCampoLayOut(int idx, const QString& Nome, const QString& Descricao,
                        TTipoCampoLayout TipoCampo, int Tamanho, int Decimal,
                        const QString& ValorPadrao, bool Obrigatorio);

  protected:
    // The columns of the table in their order, those of another version left out.
    template <std::size_t N>
    void AdicionarCampos(const TCampoNfe (&Campos)[N]) {
        AdicionarCampos(Campos, N);
    }
    void AdicionarCampos(const TCampoNfe* Campos, std::size_t Quantidade);
};
