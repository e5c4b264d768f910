#pragma once

#include "U_CadastroFilhoPadrao.h"

class QLineEdit;
class QPushButton;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TF_CadCertificadoLista;

// The editor of one certificate of an establishment. "&Selecionar Certificado" picks one of the
// certificate folder; the password is typed afterwards and stored scrambled. A row confirmed
// without a typed password keeps the stored one.
class TF_CadCertificado : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadCertificado(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                  TClasseNegocio* ObjetoPai);

    void ConfigurarFormulario() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;
    // A typed password goes scrambled into the row.
    void ValidarFilho() override;

    // The pick list of the certificate folder, chosen with OK.
    void BB_SelecionarCertificadoClick();
    // The pick list filled from the certificate folder.
    TF_CadCertificadoLista* CriarLista();
    // The selected certificate's serial, expiry and subject into the row; the password emptied.
    void AplicarSelecao(const TF_CadCertificadoLista& Lista);

    TDBEditVorstal* E_DES_SUBJECTNAME_CERT = nullptr;
    TDBEditVorstal* E_NUM_SERIE_CERTIFICADO = nullptr;
    TDBDateTimeEditVorstal* E_DTA_VENCIMENTO_CERT = nullptr;
    QLineEdit* E_SNH_CERTIFICADO = nullptr;
    QPushButton* BB_SelecionarCertificado = nullptr;
};
