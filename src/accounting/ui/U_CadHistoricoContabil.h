#pragma once

#include "U_CadTabelaCodigo.h"

class QLineEdit;
class THistoricoContabil;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TDBMemoVorstal;
class TLookupComboVorstal;

// The register window of the logged taxpayer's standard entry texts. The validity date gives the
// accounting year (its latest year not after the date's calendar year, with a notice when there
// is none); the two account lookups list the accounts of that year. A new entry text takes its
// identifier from the sequence when it is saved.
class TF_CadHistoricoContabil : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadHistoricoContabil(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    // The business class decides which list columns show.
    void FormatarCamposLista(TField* Campo) override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;
    void BB_ExcluirClick() override;
    void BB_GravarClick() override;
    // Leaving the validity date: the accounting year of its calendar year.
    void E_DTA_VIGENCIAExit();

    QLineEdit* E_COD_FCONTRIBUINTE = nullptr;
    TDBDateTimeEditVorstal* E_DTA_VIGENCIA = nullptr;
    TDBEditVorstal* E_COD_EXERCICIO = nullptr;
    TDBEditVorstal* E_DTA_CADASTRO = nullptr;
    TDBEditVorstal* E_COD_HISTORICO = nullptr;
    TDBEditVorstal* E_DES_DESCRICAO_RESUMIDA = nullptr;
    TLookupComboVorstal* LC_COD_CTA_DEB = nullptr;
    TLookupComboVorstal* LC_COD_CTA_CRED = nullptr;
    TDBMemoVorstal* E_DES_DESCRICAO_SINT = nullptr;
    TDBMemoVorstal* E_DES_DESCRICAO_ANA = nullptr;

  protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

  private:
    THistoricoContabil* Historico() const;
    TLookupComboVorstal* NovoLookupConta(const QString& Nome, const QString& Campo,
                                         const QString& Rotulo);
    TDBMemoVorstal* NovoMemo(const QString& Nome, const QString& Campo, const QString& Rotulo);
    // The taxpayer shown, and the controls no operation enables.
    void AcertarCamposFixos();
};
