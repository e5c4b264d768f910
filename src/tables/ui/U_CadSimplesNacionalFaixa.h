#pragma once

#include <QList>
#include <QString>

#include "U_CadastroFilhoPadrao.h"

class QGroupBox;
class TDBEditVorstal;

// The editor of one revenue band of a Simples Nacional annex. Code and validity come from the
// annex and are never typed. Which shares can be typed depends on the annex type: for type "5"
// none, with the total typed; for type "6" only ISS, the total typed once ISS has been left;
// for any other type all eight, the total being their sum (never typed).
class TF_CadSimplesNacionalFaixa : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadSimplesNacionalFaixa(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                           TClasseNegocio* ObjetoPai);
    ~TF_CadSimplesNacionalFaixa() override;

    void ConfigurarFormulario() override;
    // On include, the annex's code and validity.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;

    // Leaving a share: the sum into the total (other types) or the total made typeable (types
    // "5" and "6").
    void E_AliquotaExit();

    // The annex type of the owning annex.
    QString TipoAnexo() const;

    TDBEditVorstal* E_Codigo = nullptr;
    TDBEditVorstal* E_Vigencia = nullptr;
    TDBEditVorstal* E_ValorInicial = nullptr;
    TDBEditVorstal* E_ValorFinal = nullptr;
    QGroupBox* G_Aliquotas = nullptr;
    TDBEditVorstal* E_IRPJ = nullptr;
    TDBEditVorstal* E_CSLL = nullptr;
    TDBEditVorstal* E_COFINS = nullptr;
    TDBEditVorstal* E_PISPASEP = nullptr;
    TDBEditVorstal* E_CPP = nullptr;
    TDBEditVorstal* E_ICMS = nullptr;
    TDBEditVorstal* E_ISS = nullptr;
    TDBEditVorstal* E_IPI = nullptr;
    TDBEditVorstal* E_Aliquota = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QList<TDBEditVorstal*> Aliquotas() const;
    // Enables the fields for the annex type and places the focus.
    void AplicarTipoAnexo();
};
