#include "U_CreditoUtilizado.h"

#include "U_CCreditoControle.h"
#include "U_CamposCredito.h"
#include "U_ConexaoServidor.h"
#include "U_VorstalException.h"

TCreditoUtilizado::TCreditoUtilizado(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {
    FFlgControlaTransacao = true;
}

void TCreditoUtilizado::EfetuarCalculos() {
    const auto r = CamposCredito::Calcular({vlr_cred_apu, vlr_cred_ext_apu, vlr_cred_desc_pa_ant,
                                            vlr_cred_per_pa_ant, vlr_cred_dcomp_pa_ant,
                                            vlr_cred_desc_efd, vlr_cred_per_efd, vlr_cred_dcomp_efd,
                                            vlr_cred_trans, vlr_cred_out});
    vlr_tot_cred_apu = r.vlr_tot_cred_apu;
    vlr_sd_cred_disp_efd = r.vlr_sd_cred_disp_efd;
    vlr_sld_cred_fim = r.vlr_sld_cred_fim;
}

void TCreditoUtilizado::Ler() {
    TClasseNegocioEscrita::Ler();
    EfetuarCalculos();
}

void TCreditoUtilizado::EfetuarPreValidacao() {
    TClasseNegocioEscrita::EfetuarPreValidacao();
    if (FTipoOperacao != toInclusao)
        return;
    if (!(Currency::FromDouble(vlr_cred_desc_efd) > Currency()))
        throw EVorstalError(
            QStringLiteral("O valor do crédito lançado deve ser maior que 0.00 (zero)."));
    EfetuarCalculos();
}

void TCreditoUtilizado::EfetuarValidacao() {
    TClasseNegocioEscrita::EfetuarValidacao();
    if (FTipoOperacao == toInclusao)
        DebitarControleCredito();
    else if (FTipoOperacao == toExclusao)
        EstornarControleCredito();
}

void TCreditoUtilizado::DebitarControleCredito() {
    AjustarControle(tasDebito);
}

void TCreditoUtilizado::EstornarControleCredito() {
    AjustarControle(tasCredito);
}

void TCreditoUtilizado::AjustarControle(int TipoAjuste) {
    auto controle = TClasseNegocio::Novo<TCCreditoControle>(FConexaoServidor);
    controle->Setcnpj_licenca(cnpj_licenca());
    controle->cod_fcontribuinte = cod_fcontribuinte;
    controle->dta_ini_escrita = dta_ini_escrita_ref;
    controle->dta_fim_escrita = dta_fim_escrita_ref;
    controle->flg_tipo_contrib = flg_tipo_contrib;
    controle->num_ccredito_controle = num_ccredito_controle_ref;
    controle->AjustarSaldoCredito(static_cast<TTipoAjusteSaldo>(TipoAjuste), vlr_cred_desc_efd);
}

QString TCreditoUtilizado::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    return QString();
}

QString TCreditoUtilizado::RetornarDescCampo(const QString& NomeCampo) {
    return CamposCredito::Descricao(NomeCampo, false);
}

void TCreditoUtilizado::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioEscrita::FormatarCampoDataSet(Campo);
    CamposCredito::Formatar(Campo);
}

QString TCreditoUtilizado::SQLRetornaRegistrosPeriodoApuracao(const QString& CodContribuinte,
                                                              const QDate& DataInicial,
                                                              const QDate& DataFinal,
                                                              TConexaoServidor* ConexaoServidor) {
    return QStringLiteral(
               "select ccco.cod_fcontribuinte, ccco.num_credito_utilizado, ccco.dta_ini_escrita, "
               "ccco.dta_fim_escrita, ccco.flg_tipo_contrib, ccco.flg_ind_origem_reg, "
               "ccco.cod_ftipo_credito, ccco.flg_ind_cred_ori, ccco.dta_ini_escrita_ref, "
               "ccco.dta_fim_escrita_ref, ccco.num_ccredito_controle_ref from "
               "tab_fcredito_utilizado ccco where ccco.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(CodContribuinte) +
           QStringLiteral(" and ccco.dta_ini_escrita_ref = ") +
           ConexaoServidor->DataToSQL(DataInicial) +
           QStringLiteral(" and ccco.dta_fim_escrita_ref = ") +
           ConexaoServidor->DataToSQL(DataFinal);
}
