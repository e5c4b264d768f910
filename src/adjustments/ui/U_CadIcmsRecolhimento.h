#pragma once

#include <QString>

#include "U_CadTabelaCodigo.h"

class TClientDataSet;
class TDBComboBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TDBMemoVorstal;
class TF_FrameBase;
class TIcmsRecolhimento;
class TLookupComboVorstal;

// The register of the logged taxpayer's ICMS and ICMS-ST obligations to collect, with the
// documents each refers to. A new obligation takes the next number of the taxpayer when its
// establishment is chosen and again when saved, unless it was prepared for a GARE (GerandoGare),
// whose number is kept. "I&mprimir" prints the GARE of an obligation of revenue code "063-2".
class TF_CadIcmsRecolhimento : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadIcmsRecolhimento(QWidget* parent = nullptr);
    ~TF_CadIcmsRecolhimento() override;

    void ConfigurarFormulario() override;
    // The notes of the current obligation into the frame.
    void ParametrizarListaObjetosFilhos() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;
    void BB_GravarClick() override;
    void BB_ImprimirClick() override;

    // Close-up of the establishment lookup while including: the row into the object, the next
    // number (unless GerandoGare) and the server's date as competence.
    void EstabelecimentoEscolhido();

    bool GerandoGare() const { return FGerandoGare; }
    void SetGerandoGare(bool v) { FGerandoGare = v; }
    // The GARE header rows of the last print (owned by the window).
    TClientDataSet* cds_InfGare() const { return Fcds_InfGare; }
    void Setcds_InfGare(TClientDataSet* v);

    TIcmsRecolhimento* Recolhimento() const;

    TLookupComboVorstal* LC_Estabelecimento = nullptr;
    TDBEditVorstal* E_Numero = nullptr;
    TDBComboBoxVorstal* CB_IndOper = nullptr;
    TLookupComboVorstal* LC_UF = nullptr;
    TDBDateTimeEditVorstal* DTE_Competencia = nullptr;
    TLookupComboVorstal* LC_ObrigRec = nullptr;
    TDBEditVorstal* E_Valor = nullptr;
    TDBDateTimeEditVorstal* DTE_Vencto = nullptr;
    TDBEditVorstal* E_Receita = nullptr;
    TLookupComboVorstal* LC_ProcessoRef = nullptr;
    TDBMemoVorstal* M_TextoComplementar = nullptr;
    TDBEditVorstal* E_Multa = nullptr;
    TDBEditVorstal* E_Juros = nullptr;
    TDBEditVorstal* E_Honorarios = nullptr;
    TDBEditVorstal* E_Acrescimos = nullptr;
    QWidget* TS_Notas = nullptr;
    TF_FrameBase* FM_Notas = nullptr;

  private:
    QString Texto(const char* Campo) const;
    // "Nenhum" selected when the obligation has no process.
    void AcertarProcessoNenhum();
    void DefinirCampo(const char* Campo, const QVariant& Valor);

    bool FGerandoGare = false;
    TClientDataSet* Fcds_InfGare = nullptr;
};
