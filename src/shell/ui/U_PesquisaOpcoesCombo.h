#pragma once

#include <QString>
#include <functional>

class TClientDataSet;
class TComboValores;
class TZQConector;

// The window's answer to a search: the lookup SQL for a typed text (or for a stored key). The
// SQL returns the columns CHAVE_COMBO (the key) and DESC_COMBO (the text shown), and may return
// more, which the window reads from the lookup dataset after a choice.
using TOnCarregarListaOpcoes = std::function<void(QString& SQLPesquisa, const QString& Valor)>;

// The search that the two search combos share: runs the window's lookup SQL through the
// connector and rebuilds the combo's options from the rows, optionally headed by "Nenhum".
class TPesquisaOpcoesCombo {
  public:
    // `abrir` runs an SQL into the lookup dataset (the combo's AbrirListaOpcoes);
    // `tomarSelecao` takes the combo's selected item as the user's.
    TPesquisaOpcoesCombo(TComboValores& combo, std::function<void(const QString&)> abrir,
                         std::function<void()> tomarSelecao);
    ~TPesquisaOpcoesCombo();

    TZQConector* ZQConector = nullptr;
    TOnCarregarListaOpcoes OnCarregarListaOpcoes;
    TOnCarregarListaOpcoes OnCarregarListaOpcoesEdit;
    int NumMinCaracteres = 3;
    bool IncluirNenhum = true;
    QString CodOpcaoNenhumDefault = QStringLiteral("0");

    TClientDataSet* DataSetLookup() const { return dataSetLookup_; }

    // Runs the SQL through the connector into the lookup dataset (nothing without a connector
    // or connection). The lookup dataset is replaced only when the SQL ran and returned
    // CHAVE_COMBO and DESC_COMBO; errors propagate.
    void AbrirSQL(const QString& sql);
    // Rebuilds the options from the lookup dataset: "Nenhum" first when offered, then one per
    // row; nothing selected; with "Nenhum" a typed fragment (a text without "-") is cleared.
    void MontarListaOpcoes();
    // Enter: a text shorter than NumMinCaracteres leaves only "Nenhum" (when offered) selected;
    // otherwise the window's search runs, the list is rebuilt and, with `abrirLista`, opened.
    // True when the search ran.
    bool Pesquisar(bool abrirLista);
    // Runs the SQL, rebuilds the list, then selects item 0 with more than two items and item 1
    // otherwise (so with "Nenhum" first a single row is selected, several leave "Nenhum").
    void SetarValorPadrao(const QString& sql);
    // Shows a stored key with its description: the window's SQL for the key, the list rebuilt
    // and the key's item selected. Nothing happens for an empty key or without the event. The
    // SQL runs again only when it differs from the last one the lookup dataset holds, or after
    // EsquecerCarga.
    void MostrarChave(const QString& chave);
    // The next MostrarChave reads its rows again, even for the same SQL.
    void EsquecerCarga() { sqlCarregado_.clear(); }
    // The SQL that MostrarChave(chave) would read now; empty when it would read nothing new (an
    // empty key or SQL, no event, the rows already held).
    QString SQLChavePendente(const QString& chave) const;
    // Takes rows read elsewhere for `sql` as the lookup dataset's, as AbrirSQL would have left
    // them; rows without CHAVE_COMBO or DESC_COMBO are refused (false) and change nothing.
    bool AssumirCarga(const QString& sql, TClientDataSet& linhas);
    // Moves the lookup dataset to the row of the combo's item `item` (the rows follow the items,
    // after "Nenhum" when offered) when that row's CHAVE_COMBO is `chave`; otherwise to the
    // first row whose CHAVE_COMBO is `chave`. Rows of one key (validities of one code) stay
    // apart so.
    void PosicionarLookup(const QString& chave, int item = -1);

  private:
    TComboValores& combo_;
    std::function<void(const QString&)> abrir_;
    std::function<void()> tomarSelecao_;
    TClientDataSet* dataSetLookup_;
    // The SQL whose rows dataSetLookup_ holds (empty when unknown).
    QString sqlCarregado_;
};
