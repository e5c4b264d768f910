#pragma once

#include <QList>
#include <QPixmap>

#include "U_CadastroPadrao.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDBCheckBoxVorstal;
class TDBComboBoxVorstal;
class TDBEditVorstal;
class TUsuario;

// The users window: lists, adds, edits, deletes and prints the logged tenant's users (codes 0
// and 1 are never listed, nor any password digest) and changes their passwords. A password is
// typed twice in edits that no field is bound to; an ordinary alteration cannot change it: only
// "Alterar Senha", which refuses a password that differs from its confirmation or is empty and
// commits the new digest at once.
class TF_CadUsuario : public TF_CadastroPadrao {
    Q_OBJECT
  public:
    explicit TF_CadUsuario(QWidget* parent = nullptr);
    ~TF_CadUsuario() override;

    void ConfigurarFormulario() override;
    // The base's screen; browsing, "Alterar Senha" only when the list has a row.
    void ConfigurarTela() override;
    void ConfigurarObjetoNegocio(TClasseNegocio* Objeto) override;
    // Inserting: the password and its confirmation must match; the password goes into the
    // record and the user gets a fresh code from the sequence.
    void ValidarDadosFormulario() override;
    void FormatarCamposLista(TField* Campo) override;
    void ParametrizarListaObjetosFilhos() override {}

    void BB_IncluirClick() override;
    void BB_AlterarClick() override;
    void BB_ExcluirClick() override;
    void BB_PesquisarClick() override;
    void BB_FecharClick() override;
    void BB_GravarClick() override;
    void BB_AlterarSenhaClick();
    // Updates the match picture after a change of `Editado` (one of the password edits).
    void ME_SenhaChange(QLineEdit* Editado);

    // True while a password is being changed.
    bool AlterandoSenha() const { return FAlterandoSenha; }
    // The picture I_Senha shows: 8 the edits differ, 9 they match, 10 both empty.
    int IndiceImagemSenha() const { return indiceImagemSenha_; }
    static const QList<QPixmap>& Iml_Senha();

    TDBEditVorstal* E_Codigo = nullptr;
    TDBEditVorstal* E_NomeUsuario = nullptr;
    TDBEditVorstal* E_EMLUsuario = nullptr;
    TDBComboBoxVorstal* CB_TipoUsuario = nullptr;
    TDBCheckBoxVorstal* CB_Ativo = nullptr;
    TDBCheckBoxVorstal* CK_FLG_SUPERVISOR = nullptr;
    QGroupBox* P_Senha = nullptr;
    TDBEditVorstal* E_Login = nullptr;
    QLineEdit* ME_Senha = nullptr;
    QLineEdit* ME_Confirmacao = nullptr;
    QLabel* I_Senha = nullptr;
    QPushButton* BB_AlterarSenha = nullptr;

  protected:
    // The caption, once the base has shown its title.
    void showEvent(QShowEvent* event) override;

  private:
    void Montar();
    // The record's fields copied into the business object, the new password stored and
    // committed (rolled back on failure).
    void GravarSenha();
    void MostrarImagemSenha(int indice);
    TUsuario* Usuario() const;
    // The window's dataset holds a row (a user of the list, or the record being edited).
    bool TemLinhas() const;

    bool FAlterandoSenha = false;
    int indiceImagemSenha_ = 10;
};
