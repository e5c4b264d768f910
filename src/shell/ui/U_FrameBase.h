#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>

#include "U_CadastroFilhoPadrao.h"
#include "U_ClasseNegocioFilho.h"
#include "U_TiposPersistencia.h"

class QLabel;
class QToolButton;
class TClientDataSet;
class TDBGridVorstal;
class TDataSource;
class TListaFilhos;

// The status pictures of child rows (IL_StatusFilho): 0 new, 1 altered, 2 marked for deletion,
// 3 read, 4 inconsistent.
const QList<QPixmap>& ImagensStatusFilho();

// The embedded child grid: placed on a register window's record page (or on a processing
// window), it lists the rows of one child list of the window's business object and offers
// "Incluir", "Alterar" and "Excluir" for them through a child-row editor. The window sets its
// properties in ParametrizarListaObjetosFilhos and calls AtualizarFrame.
class TF_FrameBase : public QWidget {
    Q_OBJECT
  public:
    explicit TF_FrameBase(QWidget* parent = nullptr);
    ~TF_FrameBase() override;

    // --- Properties ---
    TClasseObjetoFilho ClasseObjetoFilho() const { return FClasseObjetoFilho; }
    void SetClasseObjetoFilho(TClasseObjetoFilho v) { FClasseObjetoFilho = v; }
    TListaFilhos* ListaFilhos() const { return FListaFilhos; }
    void SetListaFilhos(TListaFilhos* v) { FListaFilhos = v; }
    TClasseFormFilho ClasseFormularioFilho() const { return FClasseFormularioFilho; }
    void SetClasseFormularioFilho(TClasseFormFilho v) { FClasseFormularioFilho = v; }
    TClasseNegocio* ObjetoNegocioPai() const { return FObjetoNegocioPai; }
    void SetObjetoNegocioPai(TClasseNegocio* v) { FObjetoNegocioPai = v; }

    // --- Components ---
    QLabel* L_TituloFilho() const { return lTituloFilho_; }
    QToolButton* TB_Incluir() const { return tbIncluir_; }
    QToolButton* TB_Alterar() const { return tbAlterar_; }
    QToolButton* TB_Excluir() const { return tbExcluir_; }
    QToolButton* TB_Limpar() const { return tbLimpar_; }
    TDBGridVorstal* DBG_Filho() const { return dbgFilho_; }
    TDataSource* DS_Dados() const { return dsDados_; }

    // --- Virtual operations ---
    // No child class, toInclusao. The frame does not call it itself.
    virtual void ConfigurarFormulario();
    // Checks the properties, reads the rows when the list holds none, shows them.
    virtual void AtualizarFrame();

    // --- Other operations ---
    // The parent object takes the values of the current row of the window the frame sits on.
    void CarregarDatasetPai(QWidget* pParent);
    void MarcarInconsistencia();

    // --- Event handlers (windows may replace the buttons' handlers with their own) ---
    virtual void TB_IncluirClick();
    virtual void TB_AlterarClick();
    virtual void TB_ExcluirClick();
    virtual void TB_LimparClick();
    virtual void DBG_FilhoDblClick();
    virtual void DBG_FilhoCellClick() {}

  protected:
    // The list's control dataset holds rows.
    bool TemLinhas() const;
    // Creates, shows modally and frees an editor for the current row.
    void AbrirEditor(TTipoOperacao Operacao, bool ComLista);

    TClasseObjetoFilho FClasseObjetoFilho = nullptr;
    TListaFilhos* FListaFilhos = nullptr;
    TTipoOperacao FTipoOperacao = toInclusao;
    TClasseFormFilho FClasseFormularioFilho = nullptr;
    TClasseNegocio* FObjetoNegocioPai = nullptr;

  private:
    QLabel* lTituloFilho_ = nullptr;
    QToolButton* tbIncluir_ = nullptr;
    QToolButton* tbAlterar_ = nullptr;
    QToolButton* tbExcluir_ = nullptr;
    QToolButton* tbLimpar_ = nullptr;
    TDBGridVorstal* dbgFilho_ = nullptr;
    TDataSource* dsDados_ = nullptr;
};
