#pragma once

#include <QDate>

#include "U_CadastroFilhoPadrao.h"

class TDBComboBoxVorstal;
class TDBEditVorstal;
class TDoctoFiscal;
class TLookupComboVorstal;

// The editor of one service item of a service document (kinds "0" contracted and "1"
// provided): a new row takes the document's key, the next item number and the taxpayer's PIS
// and COFINS rates (exit rates for a contracted service, entry rates for a provided one);
// leaving the PIS or COFINS base or value completes that tax, and the PIS one then the ISS with
// the rate of the municipal ISS parameter; columns of a closed bookkeeping are locked in
// alteration.
class TF_CadDoctoFiscalItemServico : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadDoctoFiscalItemServico(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                             TClasseNegocio* ObjetoPai);
    ~TF_CadDoctoFiscalItemServico() override;

    void ConfigurarFormulario() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;

    // --- Event handlers ---
    void FormShowItem();
    void E_ProdutoCloseUp();
    // On leaving the PIS base or value; then the ISS.
    void CalcularAliqValorPIS();
    // On leaving the COFINS base or value.
    void CalcularAliqValorCOFINS();

    // --- Own operations ---
    void CalcularAliqValorISS();
    // The taxpayer's rate valid at the date: "PIS_E", "PIS_S", "COFINS_E" or "COFINS_S"; 0 when
    // no rate row is valid or for another code.
    static double RetornarAliquotaPISCOFINS(const QString& Contribuinte, TConexaoServidor* Conexao,
                                            const QString& Codigo, const QDate& Data);

    TDoctoFiscal* Documento() const;

    TLookupComboVorstal* E_Estabelecimento = nullptr;
    TLookupComboVorstal* cb_Participante = nullptr;
    TLookupComboVorstal* LBC_Sistema = nullptr;
    TDBComboBoxVorstal* cb_IndDocto = nullptr;
    TDBEditVorstal* E_CodDocto = nullptr;
    TDBEditVorstal* E_Item = nullptr;
    TLookupComboVorstal* E_Produto = nullptr;
    TDBEditVorstal* E_DescricaoCompl = nullptr;
    TDBEditVorstal* E_ValorUnitario = nullptr;
    TDBEditVorstal* E_ValorDesconto = nullptr;
    TLookupComboVorstal* CB_NatBase = nullptr;
    TDBComboBoxVorstal* cb_OrigemCredito = nullptr;
    TLookupComboVorstal* LC_cod_fplano_contas = nullptr;
    TDBEditVorstal* E_CentroCusto = nullptr;
    TLookupComboVorstal* lcc_CodSitTribPis = nullptr;
    TDBEditVorstal* E_BaseCalcPis = nullptr;
    TDBEditVorstal* E_AliqPis = nullptr;
    TDBEditVorstal* E_ValorPis = nullptr;
    TLookupComboVorstal* lcc_CodSitTribCofins = nullptr;
    TDBEditVorstal* E_BaseCalculoCofins = nullptr;
    TDBEditVorstal* E_AliqCofins = nullptr;
    TDBEditVorstal* E_ValorCofins = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

  private:
    void MontarTela();
    void LigarLookups();
    TClientDataSet* Linha() const;
    // The municipality of the service: the establishment's for a provided service, the
    // participant's for a contracted one (or no kind), 0 otherwise.
    qint64 MunicipioDoServico() const;
};
