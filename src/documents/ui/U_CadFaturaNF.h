#pragma once

#include <QString>

#include "U_CadTabelaCodigo.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class TClientDataSet;
class TDBComboValores;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TDBGridVorstal;
class TDataSource;
class TF_FrameBase;
class TF_InterfaceVinculoFaturaNF;
class TFaturaNF;
class TField;
class TLookupComboVorstal;

// The register of invoices with instalments of the logged taxpayer: the title's data, its
// instalments (edited with TF_CadFaturaNFParcela, written with the invoice) and, for a stored
// invoice, the notes linked to it, linked and unlinked through TF_InterfaceVinculoFaturaNF.
// The bookkeeping key follows the bookkeeping date while the record is edited; the invoice's
// key can be changed only until its first instalment exists.
class TF_CadFaturaNF : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadFaturaNF(QWidget* parent = nullptr);
    ~TF_CadFaturaNF() override;

    void ConfigurarFormulario() override;
    // The instalments of the current invoice into the frame.
    void ParametrizarListaObjetosFilhos() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;
    void BB_ExcluirClick() override;

    // --- Reactions of the record page ---
    // CHV_ESCRITA := YYYYMM of DTA_ESCRITA_FISCAL, while the record is included or edited.
    void AtualizarChaveEscrita();
    // The instalment group shows only with establishment, taxpayer, participant and number.
    void AplicarRegraParcelamento();
    // Key columns locked, or (new invoice without instalments) open.
    void AplicarTravaChave();
    // Count, first and last due dates and total of the instalments not marked for deletion,
    // into the record.
    void AtualizarTotais();
    // After an instalment was included, changed or deleted through the frame.
    void ParcelasAlteradas();
    // The notes linked to the invoice of the current record.
    void ListarNotasVinculadas();
    // The link dialog of the stored invoice, shown modally; then the linked notes again.
    void BB_VincularClick();
    // A new link dialog with the values of the invoice as read (owned by the caller).
    TF_InterfaceVinculoFaturaNF* CriarDialogoVinculo();

    QString EstabelecimentoPadrao() const { return FEstabelecimentoPadrao; }
    TClientDataSet* CDS_NFVinculada() const { return FCDSNFVinculada; }

    TLookupComboVorstal* E_Estabelecimento = nullptr;
    TLookupComboVorstal* cb_Participante = nullptr;
    TDBComboValores* cb_IndEmitente = nullptr;
    TDBEditVorstal* E_NumDocto = nullptr;
    TDBEditVorstal* E_DesFaturaNf = nullptr;
    TDBComboValores* cb_TipoTitulo = nullptr;
    TDBDateTimeEditVorstal* E_DataDocto = nullptr;
    QToolButton* BT_Hoje = nullptr;
    QToolButton* BT_Limpa = nullptr;
    TLookupComboVorstal* LBC_Sistema = nullptr;
    QGroupBox* G_Parcelamento = nullptr;
    TF_FrameBase* FM_ParcelasFatura = nullptr;
    TDBEditVorstal* E_NumParcelas = nullptr;
    TDBEditVorstal* E_ValorTotal = nullptr;
    QWidget* TS_Vinculo = nullptr;
    QPushButton* BB_Vincular = nullptr;
    TDBEditVorstal* E_NumDoctoVinculo = nullptr;
    TDBEditVorstal* E_DesFaturaVinculo = nullptr;
    TDBGridVorstal* DBG_NFVinculada = nullptr;

  protected:
    // The window's caption; the title-type list, the first time the window is shown.
    void showEvent(QShowEvent* event) override;

  private:
    TDBEditVorstal* EditSomenteLeitura(QWidget* Pai, const QString& Nome, const QString& Campo);
    void MontarAbaVinculo();
    TFaturaNF* Fatura() const;
    bool Editando() const;
    QString Texto(const char* Campo) const;
    void Definir(const char* Campo, const QVariant& Valor);
    void CampoAlterado(TField* Campo);

    QString FEstabelecimentoPadrao;
    TClientDataSet* FCDSNFVinculada = nullptr;
    TDataSource* FDSNFVinculada = nullptr;
    bool FTiposTituloCarregados = false;
};
