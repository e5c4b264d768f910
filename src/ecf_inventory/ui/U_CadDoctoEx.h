#pragma once

#include <QHash>
#include <QString>
#include <functional>

#include "U_CadastroPadrao.h"
#include "U_FiltroInconsistenciaFiscal.h"
#include "U_TiposFiscais.h"

class QLabel;
class TDBCheckBoxVorstal;
class TDBComboBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TDoctoEx;
class TF_FrameBase;
class TLookupComboVorstal;

// The register of the other documents of the logged taxpayer: one document and its items, ICMS
// adjustments and CT-e keys. The document kind decides which header editors are open (those a
// kind does not use are closed and emptied) and which operation indicators are offered; in an
// alteration of a period no longer active every header editor is closed, and "&Gravar" stays
// open while one of the period's books may still be written. The service and document values
// follow the items. The last document saved is offered again for the next new one. The
// inconsistency viewer opens it on one document through AcertaInconsistencia.
class TF_CadDoctoEx : public TF_CadastroPadrao {
    Q_OBJECT
  public:
    explicit TF_CadDoctoEx(QWidget* parent = nullptr);
    // Opened on one document (the inconsistency viewer's use).
    TF_CadDoctoEx(QWidget* parent, int ANumMaximoRegistros);
    ~TF_CadDoctoEx() override;

    // Opens (or reuses) the window kept for this use on the filter's document, in alteration,
    // with the items of the dataset (column CodFDoctoFiscalItem) marked; the dataset stays the
    // caller's. An invalid filter does nothing.
    static void AcertaInconsistencia(QObject* Sender,
                                     const TFiltroInconsistenciaFiscal& AFiltroInconsistenciaFiscal,
                                     TClientDataSet* ACDS_ItensInconsistencia);
    // The window AcertaInconsistencia keeps open; nullptr when none.
    static TF_CadDoctoEx* JanelaAcerto();

    void ConfigurarFormulario() override;
    void FormatarCamposLista(TField* Campo) override;
    void ParametrizarListaObjetosFilhos() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;
    void BB_ExcluirClick() override;
    void BB_GravarClick() override;
    void BB_FecharClick() override;

    // --- Own operations ---
    void ConfigurarTipoDocumento(const QString& Tipo);
    void HabilitarDataExtemporanea();
    void AtualizarTotaisDocumento();
    void MarcarItensInconsistentes();

    // --- Event handlers ---
    void E_IndDocChange();
    void E_DtDocExit() { DataDeixada(QStringLiteral("DTA_DOCTO_EX")); }
    void E_DtEntradaExit() { DataDeixada(QStringLiteral("DTA_ENT_SAI_AQUIS_SERV")); }
    void E_VlrServExit();
    void E_ValDescExit();
    void E_VlrPISExit();
    void E_VlrCOFINSExit();
    void E_VlrIcmsSTExit();
    void LC_InformacaoComplementarCloseUp();
    // After the item frame's own action.
    void ItensAlterados();

    TDoctoEx* Documento() const;
    QString FlgConfigTipoDocto() const { return FFlgConfigTipoDocto; }
    const THistoricoPreenchimento& HistoricoPreenchimento() const {
        return FHistoricoPreenchimento;
    }

    TDBEditVorstal* E_Codigo = nullptr;
    TDBComboBoxVorstal* E_IndDoc = nullptr;
    TLookupComboVorstal* E_Estabelecimento = nullptr;
    TLookupComboVorstal* E_Partic = nullptr;
    TDBComboBoxVorstal* E_Emitente = nullptr;
    TLookupComboVorstal* E_Modelo = nullptr;
    TLookupComboVorstal* E_Situa = nullptr;
    TDBEditVorstal* E_Serie = nullptr;
    TDBEditVorstal* E_SubSerie = nullptr;
    TDBEditVorstal* E_Documento = nullptr;
    QLabel* L_IndOper = nullptr;
    TDBComboBoxVorstal* E_IndOper = nullptr;
    TDBEditVorstal* E_DocDesc = nullptr;
    TDBDateTimeEditVorstal* E_DtDoc = nullptr;
    TDBDateTimeEditVorstal* E_DtEntrada = nullptr;
    TDBEditVorstal* E_Nfe = nullptr;
    TDBComboBoxVorstal* CB_TipoFrete = nullptr;
    TDBEditVorstal* E_CHaveRef = nullptr;
    // A freight document's municipalities (IBGE codes) where the service starts and ends.
    TDBEditVorstal* E_MunOrigem = nullptr;
    TDBEditVorstal* E_MunDestino = nullptr;
    TDBComboBoxVorstal* CB_TipoConhecimentoTransp = nullptr;
    TDBEditVorstal* E_VlrDoc = nullptr;
    QLabel* L_VlrServ = nullptr;
    TDBEditVorstal* E_VlrServ = nullptr;
    TDBEditVorstal* E_VlrSerNT = nullptr;
    TDBEditVorstal* E_ValDesc = nullptr;
    TDBEditVorstal* E_valTerc = nullptr;
    TDBEditVorstal* E_VlrOutras = nullptr;
    TDBEditVorstal* E_VlrPIS = nullptr;
    TDBEditVorstal* E_VlrCOFINS = nullptr;
    TDBEditVorstal* E_VlrPISST = nullptr;
    TDBEditVorstal* E_CofinsST = nullptr;
    TDBEditVorstal* E_BaseCalc = nullptr;
    TDBEditVorstal* E_VlrIcms = nullptr;
    TDBEditVorstal* E_VlrBCIcmsST = nullptr;
    TDBEditVorstal* E_VlrIcmsST = nullptr;
    TDBEditVorstal* E_VlrISS = nullptr;
    TDBEditVorstal* E_CCOntabil = nullptr;
    TDBCheckBoxVorstal* CH_Extemporaneo = nullptr;
    TDBDateTimeEditVorstal* E_dtaExtemporanea = nullptr;
    TLookupComboVorstal* LC_InformacaoComplementar = nullptr;
    TF_FrameBase* FM_ITEM = nullptr;
    TF_FrameBase* FM_AjustesICMS = nullptr;
    TF_FrameBase* FM_NotasCTe = nullptr;

  protected:
    // The caption stays the window's own while the title above the pages names the module.
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

  private:
    void MontarCabecalho();
    void MontarValores();
    void MontarFrames();
    void LigarLookups();
    void AoSair(QWidget* Editor, std::function<void()> Acao);
    bool Editando() const;
    QString Texto(const char* Campo) const;
    Currency Moeda(const char* Campo) const;
    void Definir(const char* Campo, const QVariant& Valor);
    // An empty date left in a new document takes the server's date.
    void DataDeixada(const QString& Campo);
    // The operation indicators offered.
    void PreencherIndOper(void (*Montar)(QStringList&, QStringList&));

    QString FFlgConfigTipoDocto;
    TClientDataSet* FCDS_ItensInconsistencia = nullptr;
    THistoricoPreenchimento FHistoricoPreenchimento;
    QHash<QObject*, std::function<void()>> saidas_;
};
