#pragma once

#include <QMetaObject>
#include <QString>

#include "U_CadastroPadrao.h"

class QCheckBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;
class TClientDataSet;
class TComboValores;
class TDBEditVorstal;
class TDBGridVorstal;
class TDBRadioGroupVorstal;
class TDataSource;
class TF_FrameBase;
class TListaFilhos;
class TLookupComboVorstal;
class TMRCAB;

// The register of daily summary maps: one map (counters, grand totals, totalizers, rounding,
// equipment) with its rate lines edited in TF_CadMapaResumoALQ, and on the page "Cupons" the
// coupons of the map's unit and day with the items of the selected coupon, written with the map.
//
// "&Gerar Mapa Emergencial" opens the emergency page (its tab hidden): for one establishment,
// unit and range of days of a month, the unit's coupon totals per day beside the liquid value
// of that day's map; the marked days are generated again from the coupon items, each day in
// its own transaction.
class TF_CadMapaResumo : public TF_CadastroPadrao {
    Q_OBJECT
  public:
    explicit TF_CadMapaResumo(QWidget* parent = nullptr);
    ~TF_CadMapaResumo() override;

    void ConfigurarFormulario() override;
    void ConfigurarTela() override;
    void FormatarCamposLista(TField* Campo) override;
    void ParametrizarListaObjetosFilhos() override;
    // The standard save; on the emergency page, the generation of the marked days.
    void BB_GravarClick() override;
    void BB_FecharClick() override;

    // --- Handlers ---
    // Enters the emergency page.
    void BB_GerarMapaClick();
    // Lists the chosen days of the unit against their maps.
    void BB_PesquisaMapaEmergClick();
    // The day lists of the chosen month.
    void AtualizaPeriodo();
    void chkExibirDiferencaClick();
    void tbtMarcarTodosClick();
    void tbtDesmarcarTodosClick();
    void RG_ARREDONDAMENTOChange();
    // The selected coupon's items (data change of the coupon frame).
    void ListaItens();
    // Leaving "GT Final": the gross value; leaving a totalizer: the liquid value.
    void E_GTFinalExit();
    void E_TotalizadorExit();

    TMRCAB* MapaResumo() const;
    // The emergency page is the one showing.
    bool EmergenciaVisivel() const;
    TClientDataSet* cds_MapaEmergencial() const { return cdsMapaEmergencial_; }

    TLookupComboVorstal* lccEstabelecimento = nullptr;
    TDBRadioGroupVorstal* RG_ARREDONDAMENTO = nullptr;
    TDBRadioGroupVorstal* RG_OBTENCAO = nullptr;
    TDBRadioGroupVorstal* RG_EQUIPAMENTO = nullptr;
    TF_FrameBase* FM_Aliquotas = nullptr;
    QLabel* L_TotalBasesNT = nullptr;
    QLabel* L_TotalValor = nullptr;
    QWidget* TS_Cupons = nullptr;
    TF_FrameBase* FM_Cupom = nullptr;
    TF_FrameBase* FM_ItensCupom = nullptr;
    QPushButton* BB_GerarMapaEmergencial = nullptr;

    QWidget* TS_MapaEmergencial = nullptr;
    TComboValores* CB_Estabelecimento = nullptr;
    TComboValores* CB_ECF = nullptr;
    TComboValores* CB_Mes = nullptr;
    QSpinBox* SE_Ano = nullptr;
    TComboValores* CB_DiaInicial = nullptr;
    TComboValores* CB_DiaFinal = nullptr;
    QPushButton* BB_GerarMapa = nullptr;
    QToolButton* BB_PesquisaMapaEmerg = nullptr;
    QToolButton* tbtMarcarTodos = nullptr;
    QToolButton* tbtDesmarcarTodos = nullptr;
    QCheckBox* chkExibirDiferenca = nullptr;
    TDBGridVorstal* DBG_MapaEmergencial = nullptr;

  private:
    void MontarDadosPrincipais();
    void MontarCupons();
    void MontarMapaEmergencial();
    TDBEditVorstal* NovoEdit(QFormLayout* Layout, const QString& Campo, const QString& Rotulo);
    // Clears the emergency page.
    void LimparMapaEmergencial();
    // The establishment's units in the ECF list.
    void CarregarECFs();
    // Runs the search; false when it failed (the message shown).
    bool Pesquisar();
    void FiltrarDiferencas();
    void Marcar(const QString& Valor);
    void MostrarTotais();
    void LigarListaItens(bool Ligar);
    TListaFilhos* ListaCupons() const;
    bool Editando() const;

    TClientDataSet* cdsMapaEmergencial_ = nullptr;
    TDataSource* dsMapaEmergencial_ = nullptr;
    bool modoEmergencial_ = false;
    QMetaObject::Connection ligacaoListaItens_;
};
