#pragma once

#include <QString>

#include "U_CadTabelaCodigo.h"

class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TDBMemoVorstal;
class TF_FrameBase;
class TLookupComboVorstal;
class TMovAjusteICMS;

// The register of the logged taxpayer's manual ICMS and ICMS-ST adjustments. The code lookup
// offers the codes marked for separate entry, each validity row apart; the chosen row's
// validity is kept with the entry, and its documents tab is shown when the code requires them.
class TF_CadMovAjusteICMS : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadMovAjusteICMS(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    // The documents of the current entry into the frame.
    void ParametrizarListaObjetosFilhos() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;

    // The chosen code row: its validity into the entry and the documents tab by its
    // requirement.
    void CodigoAjusteEscolhido();
    bool AbaComplementoVisivel() const;

    TLookupComboVorstal* LC_Estabelecimento = nullptr;
    TDBDateTimeEditVorstal* DTE_Competencia = nullptr;
    TDBEditVorstal* E_Valor = nullptr;
    TLookupComboVorstal* LC_CodigoAjuste = nullptr;
    TDBMemoVorstal* M_TextoComplementar = nullptr;
    TLookupComboVorstal* LC_ProcessoRef = nullptr;
    QWidget* TS_Complemento = nullptr;
    TF_FrameBase* FM_Complemento = nullptr;

  private:
    TMovAjusteICMS* Entrada() const;
    QString Texto(const char* Campo) const;
    void MostrarAbaComplemento(bool Mostrar);
    // The loaded code row's requirement of documents ("S").
    bool CodigoRequerComplemento() const;
    // "Nenhum" selected when the entry has no process.
    void AcertarProcessoNenhum();
};
