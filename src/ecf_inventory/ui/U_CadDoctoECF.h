#pragma once

#include <QMetaObject>
#include <QString>

#include "U_CadastroPadrao.h"
#include "U_FiltroInconsistenciaFiscal.h"

class QFormLayout;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TF_FrameBase;
class TListaFilhos;
class TLookupComboVorstal;
class TReducaoZ;

// The register of Z reductions: one ECF day of an establishment with its counters and totals,
// and on the page "Cupons" the day's coupons (grouped from the coupon items) with the items of
// the selected coupon, edited with TF_CadMovtoECF. A coupon added here exists only in the
// window until items are added under it; deleting a coupon deletes its items.
//
// The inconsistency viewer opens one reduction through AcertaInconsistencia, which keeps one
// window for all its calls while that window lives.
class TF_CadDoctoECF : public TF_CadastroPadrao {
    Q_OBJECT
  public:
    explicit TF_CadDoctoECF(QWidget* parent = nullptr);
    // Opened for one automatic update (see TF_CadastroPadrao).
    TF_CadDoctoECF(QWidget* parent, int ANumMaximoRegistros);
    ~TF_CadDoctoECF() override;

    // Opens (or reuses) the window on the reduction the filter identifies, in alteration, with
    // the coupons and items listed in ItensInconsistencia marked, and then clears the filter;
    // does nothing (and leaves the filter) when the filter is not valid. The item dataset stays
    // the caller's and must outlive the window's use of it.
    static void AcertaInconsistencia(QObject* Sender,
                                     TFiltroInconsistenciaFiscal& AFiltroInconsistenciaFiscal,
                                     TClientDataSet* ACDS_ItensInconsistencia);
    // The window AcertaInconsistencia opened, while it is open.
    static TF_CadDoctoECF* JanelaInconsistencia();

    void ConfigurarFormulario() override;
    void FormatarCamposLista(TField* Campo) override;
    void ParametrizarListaObjetosFilhos() override;
    void BB_IncluirClick() override;
    void BB_GravarClick() override;

    // --- Handlers ---
    // The selected coupon's items (data change of the coupon frame).
    void ListaItens();
    // A new coupon numbered after the last listed one (or after the initial COO).
    void CupomIncluirClick();
    // After confirmation, every item of the selected coupon goes through the item frame's
    // deletion.
    void CupomExcluirClick();

    TReducaoZ* ReducaoZ() const;

    TLookupComboVorstal* lccEstabelecimento = nullptr;
    TLookupComboVorstal* lccECF = nullptr;
    TDBDateTimeEditVorstal* E_Data = nullptr;
    TDBEditVorstal* E_ReducaoZ = nullptr;
    TDBEditVorstal* E_CRO = nullptr;
    TDBEditVorstal* E_CRZ = nullptr;
    TDBEditVorstal* E_COOIni = nullptr;
    TDBEditVorstal* E_COOFin = nullptr;
    QWidget* TS_Cupons = nullptr;
    TF_FrameBase* FM_Cupom = nullptr;
    TF_FrameBase* FM_ItensCupom = nullptr;

  protected:
    // The window of the inconsistency viewer forgets itself when it closes.
    void closeEvent(QCloseEvent* event) override;

  private:
    void MontarDadosPrincipais();
    void MontarCupons();
    TDBEditVorstal* NovoEdit(QFormLayout* Layout, const QString& Nome, const QString& Campo,
                             const QString& Rotulo);
    void Definir(const char* Campo, const QVariant& Valor);
    // The reduction's coupon list once the frame shows it; nullptr before.
    TListaFilhos* ListaCupons() const;
    // The coupon frame's data-change handler attached or detached.
    void LigarListaItens(bool Ligar);
    // Marks the coupons and the items the inconsistency viewer listed.
    void MarcarCuponsInconsistentes();
    void MarcarItensInconsistentes();

    TClientDataSet* FCDS_ItensInconsistencia = nullptr;
    QMetaObject::Connection ligacaoListaItens_;
};
