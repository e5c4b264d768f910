#pragma once

#include <QString>
#include <memory>

#include "U_ComboVorstal.h"
#include "U_PesquisaOpcoesCombo.h"

class TClientDataSet;
class TZQConector;

// The data-aware lookup combo: the user types part of a code or description and presses Enter
// (or clicks the control); the window gives the lookup SQL (OnCarregarListaOpcoes), the rows
// become the options, and the chosen option's CHAVE_COMBO is written to the bound field.
class TLookupComboVorstal : public TDBComboValores {
    Q_OBJECT
    Q_PROPERTY(int NumMinCaracteres READ NumMinCaracteres WRITE SetNumMinCaracteres)
    Q_PROPERTY(bool IncluirNenhum READ IncluirNenhum WRITE SetIncluirNenhum)
    Q_PROPERTY(
        QString CodOpcaoNenhumDefault READ CodOpcaoNenhumDefault WRITE SetCodOpcaoNenhumDefault)
  public:
    explicit TLookupComboVorstal(QWidget* parent = nullptr);
    ~TLookupComboVorstal() override;

    // The connector whose connection runs the lookup SQL (not owned).
    TZQConector* ZQConector() const { return pesquisa_->ZQConector; }
    void SetZQConector(TZQConector* c) { pesquisa_->ZQConector = c; }
    void SetOnCarregarListaOpcoes(TOnCarregarListaOpcoes f) {
        pesquisa_->OnCarregarListaOpcoes = std::move(f);
    }
    // The SQL that fetches the option of a stored key (shown while a record is edited).
    void SetOnCarregarListaOpcoesEdit(TOnCarregarListaOpcoes f) {
        pesquisa_->OnCarregarListaOpcoesEdit = std::move(f);
    }
    // Minimum length of the typed text before a search runs (3 after construction).
    int NumMinCaracteres() const { return pesquisa_->NumMinCaracteres; }
    void SetNumMinCaracteres(int n) { pesquisa_->NumMinCaracteres = n; }
    // The list begins with "Nenhum" (true after construction).
    bool IncluirNenhum() const { return pesquisa_->IncluirNenhum; }
    void SetIncluirNenhum(bool v) { pesquisa_->IncluirNenhum = v; }
    // The value of "Nenhum" ("0" after construction).
    QString CodOpcaoNenhumDefault() const { return pesquisa_->CodOpcaoNenhumDefault; }
    void SetCodOpcaoNenhumDefault(const QString& v) { pesquisa_->CodOpcaoNenhumDefault = v; }
    // The rows of the last lookup (owned by the combo).
    TClientDataSet* DataSetLookup() const { return pesquisa_->DataSetLookup(); }

    // Runs the SQL into the lookup dataset (nothing without a connector). Errors propagate.
    virtual void AbrirListaOpcoes(const QString& SQL);
    // Preloads the option of a known key (the business class's key lookup), so the stored key
    // shows as its description. Errors propagate and leave the list as it was.
    void SetarValorPadrao(const QString& SQL);
    // While the bound dataset is in edit state and the field holds a key: the list becomes the
    // option of that key (OnCarregarListaOpcoesEdit) and shows it. The register window and the
    // child-row editor call it for every lookup combo their DataField walks visit. Errors
    // propagate and leave the list as it was.
    void RecarregarListaEdicao();
    // The next RecarregarListaEdicao reads the key's option again even when its SQL is the one
    // already loaded (a record opened anew may show a description changed since).
    void EsquecerListaEdicao() { pesquisa_->EsquecerCarga(); }
    // The SQL that RecarregarListaEdicao would read now (empty: nothing to read), and the rows
    // of that SQL read elsewhere taken as the combo's: so the reloads of several combos go to
    // the server together. Rows that are no lookup's are refused (false).
    QString SQLListaEdicao() const;
    bool AssumirListaEdicao(const QString& SQL, TClientDataSet& Linhas) {
        return pesquisa_->AssumirCarga(SQL, Linhas);
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void TomarSelecao() override;
    void SelecaoSemEscolha() override;

  private:
    std::unique_ptr<TPesquisaOpcoesCombo> pesquisa_;
};

// The same search combo without a bound field (establishment choosers, filter selectors); its
// list always begins with "Nenhum" of value "0".
class TComboBoxVorstal : public TComboValores {
    Q_OBJECT
    Q_PROPERTY(int NumMinCaracteres READ NumMinCaracteres WRITE SetNumMinCaracteres)
  public:
    explicit TComboBoxVorstal(QWidget* parent = nullptr);
    ~TComboBoxVorstal() override;

    TZQConector* ZQConector() const { return pesquisa_->ZQConector; }
    void SetZQConector(TZQConector* c) { pesquisa_->ZQConector = c; }
    void SetOnCarregarListaOpcoes(TOnCarregarListaOpcoes f) {
        pesquisa_->OnCarregarListaOpcoes = std::move(f);
    }
    // Accepted for symmetry with the lookup combo; without a bound field it has no effect.
    void SetOnCarregarListaOpcoesEdit(TOnCarregarListaOpcoes f) {
        pesquisa_->OnCarregarListaOpcoesEdit = std::move(f);
    }
    int NumMinCaracteres() const { return pesquisa_->NumMinCaracteres; }
    void SetNumMinCaracteres(int n) { pesquisa_->NumMinCaracteres = n; }

    virtual void AbrirListaOpcoes(const QString& SQL);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;

  private:
    // A press with the list closed: the search without opening the list; false on an error.
    bool PesquisarNoClique();

    std::unique_ptr<TPesquisaOpcoesCombo> pesquisa_;
};
