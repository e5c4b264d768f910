#pragma once

#include <QDialog>

#include "U_AcessosSalvos.h"

class QLineEdit;
class QPushButton;

// Asks for a new saved login entry: the tenant's CNPJ, a description and the
// user's login. "&Gravar" accepts only a valid entry.
class TF_LoginAcesso : public QDialog {
    Q_OBJECT
  public:
    explicit TF_LoginAcesso(QWidget* parent = nullptr);
    ~TF_LoginAcesso() override;

    void SetCnpjLicenca(const QString& Cnpj);
    // The entry as typed, cleaned.
    TAcessoSalvo Acesso() const { return acesso_; }

    QLineEdit* E_CnpjLicenca() const { return eCnpj_; }
    QLineEdit* E_Descricao() const { return eDescricao_; }
    QLineEdit* E_Login() const { return eLogin_; }
    QPushButton* BB_Gravar() const { return bbGravar_; }
    QPushButton* BB_Cancelar() const { return bbCancelar_; }

  private:
    void BB_GravarClick();

    TAcessoSalvo acesso_;
    QLineEdit* eCnpj_ = nullptr;
    QLineEdit* eDescricao_ = nullptr;
    QLineEdit* eLogin_ = nullptr;
    QPushButton* bbGravar_ = nullptr;
    QPushButton* bbCancelar_ = nullptr;
};
