#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <utility>

#include "U_CadastroPadrao.h"
#include "U_FiltroInconsistenciaFiscal.h"
#include "U_TiposFiscais.h"

class QGroupBox;
class QLabel;
class QPushButton;
class TConfirmacaoDescarte;
class TDBCheckBoxVorstal;
class TDBComboBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TDBMemoVorstal;
class TDoctoFiscal;
class TF_FrameBase;
class TLookupComboVorstal;

// The register of fiscal documents of one kind ("0" services taken, "1" services rendered, "2"
// goods entry, "3" goods exit): the header with its totals and six pages of child rows (goods
// items, service items, import declarations, referenced processes, complementary information,
// ICMS adjustments) edited through their frames and written with the header. The editors follow
// the kind, the source system and whether the document's bookkeeping is still open; the header
// totals are proposed from the items; the last header saved is proposed to the next new one.
class TF_CadDoctoFiscal : public TF_CadastroPadrao {
    Q_OBJECT
  public:
    explicit TF_CadDoctoFiscal(QWidget* parent = nullptr);
    // The window of one automatic update (list limited, closed after "&Gravar" or "&Fechar").
    TF_CadDoctoFiscal(QWidget* parent, int ANumMaximoRegistros);
    ~TF_CadDoctoFiscal() override;

    // A new window of the kind, set up (the kind is known before the set-up runs).
    static TF_CadDoctoFiscal* CreateIncAuto(QWidget* Aowner, const QString& TipoDocumento);
    // Opens the document of the filter in alteration with the listed goods items marked, in the
    // one window kept for it (created on the first call). An invalid filter does nothing. The
    // items' dataset stays the caller's.
    static void AcertaInconsistencia(QObject* Sender,
                                     const TFiltroInconsistenciaFiscal& AFiltroInconsistenciaFiscal,
                                     TClientDataSet* ACDS_ItensInconsistencia);
    // The window AcertaInconsistencia keeps; nullptr when none is open.
    static TF_CadDoctoFiscal* JanelaAcertoInconsistencia();

    QString TipoDoctoAuto() const { return fflg_docto_fiscal_auto; }
    QString FlgConfigTipoDocto() const { return FFlgConfigTipoDocto; }
    void SetFlgConfigTipoDocto(const QString& v) { FFlgConfigTipoDocto = v; }
    const THistoricoPreenchimento& HistoricoPreenchimento() const {
        return FHistoricoPreenchimento;
    }
    TDoctoFiscal* Documento() const;

    // --- Hooks of the standard window ---
    void ConfigurarFormulario() override;
    void FormatarCamposLista(TField* Campo) override;
    void ParametrizarListaObjetosFilhos() override;
    void ConfigurarObjetoNegocio(TClasseNegocio* Objeto) override;
    // Enables or disables the header editors of the columns (clearing them when asked) while
    // the header is inserted or edited, without reloading the lookups' lists.
    void HabilitarFramesFilhos(const QString& Campos, bool Habilitar, bool Limpar) override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;
    void BB_ExcluirClick() override;
    void BB_GravarClick() override;
    // Cancelling an insert or change asks before what was typed is thrown away.
    void BB_FecharClick() override;

    // --- Rules of the data page ---
    // Editors, pages and labels of the kind; defaults of a new document.
    void SetaTipoDocto(const QString& iTipoDocto);
    // The kind combo changed: the data page follows it when it differs from the last configured.
    void EvtTipoDocumento();
    // The NF-e key open for model "55" and for service documents, else closed and cleared.
    void cb_ModeloExit();
    void CH_ExtemporaneaClick();
    void E_DataDoctoExit();
    void E_DataEntradaSaidaExit();
    void E_EstabelecimentoCloseUp();
    void cb_ParticipanteCloseUp();
    void cb_TipoPagtoEnter();
    void lcb_SituacaoEnter();
    // The item totals of the header's kind, left in the document.
    void TotalizarItensNF();
    // VLR_DOCTO_FISCAL from the header's totals, as the document is stored.
    void TotalizarNF();
    // Leaving a total editor: a zero column takes the items' total of that column.
    void TotalEditorExit(QWidget* Editor);
    // After the goods or service frame included, altered or deleted a row.
    void ItensAlterados(bool Servicos);
    // Leaving the header's freight, insurance or other expenses of a goods document: the
    // items' own where any item carries them, and the document's value follows.
    void AcessoriasDeixadas();
    void MarcarItensInconsistentes();
    void BB_AjusteICMSAutomaticoClick();

    // --- Editors ---
    TLookupComboVorstal* E_Estabelecimento = nullptr;
    TDBEditVorstal* E_CodDocto = nullptr;
    TDBComboBoxVorstal* cb_IndDocto = nullptr;
    TDBComboBoxVorstal* cb_IndEmitente = nullptr;
    TLookupComboVorstal* cb_Participante = nullptr;
    TLookupComboVorstal* cb_Modelo = nullptr;
    TLookupComboVorstal* lcb_Situacao = nullptr;
    TDBEditVorstal* E_Serie = nullptr;
    TDBEditVorstal* E_SubSerie = nullptr;
    TDBEditVorstal* E_NumDocto = nullptr;
    TDBEditVorstal* E_ChaveNfe = nullptr;
    QLabel* L_ChaveNfe = nullptr;
    TDBDateTimeEditVorstal* E_DataDocto = nullptr;
    TDBDateTimeEditVorstal* E_DataEntradaSaida = nullptr;
    QLabel* L_DataEntradaSaida = nullptr;
    TDBComboBoxVorstal* cb_TipoPagto = nullptr;
    TLookupComboVorstal* E_Municipio_Est = nullptr;
    TLookupComboVorstal* E_Municipio_Part = nullptr;
    TDBEditVorstal* E_ValorDocto = nullptr;
    TDBEditVorstal* E_Abatimento = nullptr;
    TDBEditVorstal* E_ValorDesconto = nullptr;
    TDBEditVorstal* E_ValorMercServ = nullptr;
    TDBComboBoxVorstal* cb_TipoFrete = nullptr;
    TDBEditVorstal* E_ValorFrete = nullptr;
    TDBEditVorstal* E_ValorSeguro = nullptr;
    TDBEditVorstal* E_ValorOutrasDesp = nullptr;
    TDBEditVorstal* E_ValorIPI = nullptr;
    TDBEditVorstal* E_BaseCalcPis = nullptr;
    TDBEditVorstal* E_ValorPis = nullptr;
    TDBEditVorstal* E_ValorPisStRet = nullptr;
    QLabel* L_ValorPisStRet = nullptr;
    TDBEditVorstal* E_BaseCalcCofins = nullptr;
    TDBEditVorstal* E_ValorCofins = nullptr;
    TDBEditVorstal* E_CofinsStRet = nullptr;
    QLabel* L_CofinsStRet = nullptr;
    TDBEditVorstal* E_ValorBaseCalculo = nullptr;
    TDBEditVorstal* E_ValorICMS = nullptr;
    TDBEditVorstal* E_BaseCalcIcmsSt = nullptr;
    TDBEditVorstal* E_ValorIcmsSt = nullptr;
    TDBEditVorstal* E_ValorFCP = nullptr;
    TDBEditVorstal* E_ValorFCPST = nullptr;
    TDBEditVorstal* E_ValorFCPSTRET = nullptr;
    TDBEditVorstal* E_ValorICMSDeson = nullptr;
    TDBEditVorstal* E_ValorISS = nullptr;
    TLookupComboVorstal* LBC_Sistema = nullptr;
    TDBCheckBoxVorstal* CH_Extemporanea = nullptr;
    TDBDateTimeEditVorstal* E_dtaExtemporanea = nullptr;

    // --- Child pages (index 1 to 6 of PC_Dados) ---
    QWidget* TS_Produtos = nullptr;
    QWidget* TS_Servicos = nullptr;
    QWidget* TS_Importacao = nullptr;
    QWidget* TS_ProcessoReferenciado = nullptr;
    QWidget* TS_InformacaoComplementar = nullptr;
    QWidget* TS_InfoAjustes = nullptr;
    TF_FrameBase* FM_DoctoFiscalitem = nullptr;
    TConfirmacaoDescarte* FDescarte = nullptr;
    TF_FrameBase* FM_DoctoFiscalItemServico = nullptr;
    TF_FrameBase* FM_DoctoImportacao = nullptr;
    TF_FrameBase* FM_ProcessoReferenciado = nullptr;
    TF_FrameBase* FM_InformacaoComplementar = nullptr;
    TF_FrameBase* FM_InfoAjustes = nullptr;
    TDBMemoVorstal* M_IC = nullptr;
    QPushButton* BB_AjusteICMSAutomatico = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

  private:
    void MontarDadosPrincipais();
    void MontarPaginasFilhas();
    void GuardarEditoresCabecalho();
    void LigarLookups();
    void LigarEventosDocto();
    TLookupComboVorstal* NovoLookupDocto(QWidget* Pai, const QString& Nome, const QString& Campo);
    TDBEditVorstal* NovoEditDocto(QWidget* Pai, const QString& Nome, const QString& Campo);
    TF_FrameBase* NovaPaginaFilha(QWidget*& Pagina, const QString& NomePagina,
                                  const QString& Caption, const QString& NomeFrame,
                                  const QString& Titulo);
    void MostrarPagina(QWidget* Pagina, bool Mostrar);
    bool Editando() const;
    QString Texto(const char* Campo) const;
    void Definir(const char* Campo, const QVariant& Valor);
    QString TipoCabecalho() const;
    void PrepararSituacaoPadrao();
    // Steps of the window's own showing, run once after the standard one.
    void FormShowDocto();

    // The header editors bound to a column, and the column of each.
    QList<std::pair<QWidget*, QString>> FEditoresCabecalho;
    QString fflg_docto_fiscal_auto;
    QString FFlgConfigTipoDocto;
    THistoricoPreenchimento FHistoricoPreenchimento;
    TClientDataSet* FCDS_ItensInconsistencia = nullptr;
    bool FMostradoDocto = false;
};
