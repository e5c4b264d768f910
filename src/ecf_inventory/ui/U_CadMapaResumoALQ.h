#pragma once

#include "U_CadastroFilhoPadrao.h"

class TDBComboValores;
class TDBEditVorstal;

// The editor of one rate line of a daily summary map: tax, rate, base and tax value. Leaving
// the base recomputes the tax, leaving the tax value recomputes the base, both rounded by the
// map's rounding kind. The line takes the map's key fields when the map is written.
class TF_CadMapaResumoALQ : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadMapaResumoALQ(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                    TClasseNegocio* ObjetoPai);
    ~TF_CadMapaResumoALQ() override;

    void ConfigurarFormulario() override;
    // Nothing: the header's fields reach the line when the map is written.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;

    // Base and rate rounded; tax := base x rate / 100 rounded (0 unless both are positive).
    void E_BaseCalcExit();
    // Rate and tax rounded; base := tax x 100 / rate rounded when both are positive.
    void E_VlrTributacaoExit();

    TDBComboValores* CB_Imposto = nullptr;
    TDBEditVorstal* E_Aliquota = nullptr;
    TDBEditVorstal* E_BaseCalc = nullptr;
    TDBEditVorstal* E_VlrTributacao = nullptr;

  protected:
    // The tax list; a new line is an ICMS taxed line; the focus on the rate.
    void showEvent(QShowEvent* event) override;

  private:
    TDBEditVorstal* NovoEditAliquota(const QString& Nome, const QString& Campo);
    int TipoArredondamento() const;
    bool Editando() const;

    bool impostosCarregados_ = false;
};
