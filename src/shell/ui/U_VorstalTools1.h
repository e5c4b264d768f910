#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The administrator tool: sets a new password for the built-in administrator (user code 1) of
// the logged tenant and, on request, creates the tenant's second administrator (user code 10).
// That user's first password comes from the setting SENHA_USUARIO_LICENCA of section
// [ADMINISTRADOR] of the program's INI file (stored scrambled; a value typed in clear is
// scrambled when read), removed once the tenant has user 10; without it nobody is created.
// The digest of the
// typed password is never shown. Each write is its own transaction, rolled back on failure.
class TF_VorstalTools1 : public QDialog {
    Q_OBJECT
  public:
    explicit TF_VorstalTools1(QWidget* parent = nullptr);
    ~TF_VorstalTools1() override;

    // After a change of `Editado` (one of the password edits): the match picture, and the apply
    // button shown only while both edits hold the same password.
    void ME_SenhaChange(QLineEdit* Editado);
    void BB_AlterarSenhaClick();
    // Stores the typed password as the password of user 1 of the logged tenant. True when it
    // was stored; a failure is shown and rolled back.
    bool AlterarSenhaAdministrador();
    // Creates user 10 of the logged tenant when it does not exist yet. True when it was created.
    bool CriarUsuariosCNPJ();
    // The first password of user 10 (the INI setting); empty when not given.
    static QString SenhaInicialUsuarioLicenca();
    // Removes that setting from the INI file.
    static void RemoverSenhaInicialUsuarioLicenca();

    // The picture I_Senha shows: 0 the edits differ, 1 they match, 2 both empty.
    int IndiceImagemSenha() const { return indiceImagemSenha_; }

    QLabel* L_TituloForm = nullptr;
    QGroupBox* P_Senha = nullptr;
    QLineEdit* E_Login = nullptr;
    QLineEdit* ME_Senha = nullptr;
    QLineEdit* ME_Confirmacao = nullptr;
    QLabel* I_Senha = nullptr;
    QCheckBox* CB_CriarUsuarioCNPJ = nullptr;
    QPushButton* BB_AlterarSenha = nullptr;
    QProgressBar* PS_Processamento = nullptr;

  private:
    void Montar();
    void MostrarImagemSenha(int indice);

    QString senhaConfirmada_;
    int indiceImagemSenha_ = 2;
};
