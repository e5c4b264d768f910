#include "U_CamposCredito.h"

#include <QHash>

#include "U_Field.h"
#include "U_TiposBasicos.h"

namespace CamposCredito {

const QStringList& ColunasValor() {
    static const QStringList colunas = {
        QStringLiteral("vlr_cred_apu"),         QStringLiteral("vlr_cred_ext_apu"),
        QStringLiteral("vlr_tot_cred_apu"),     QStringLiteral("vlr_cred_desc_pa_ant"),
        QStringLiteral("vlr_cred_per_pa_ant"),  QStringLiteral("vlr_cred_dcomp_pa_ant"),
        QStringLiteral("vlr_sd_cred_disp_efd"), QStringLiteral("vlr_cred_desc_efd"),
        QStringLiteral("vlr_cred_per_efd"),     QStringLiteral("vlr_cred_dcomp_efd"),
        QStringLiteral("vlr_cred_trans"),       QStringLiteral("vlr_cred_out"),
        QStringLiteral("vlr_sld_cred_fim")};
    return colunas;
}

TResultadoCredito Calcular(const TValoresCredito& v) {
    const auto c = [](double x) { return Currency::FromDouble(x); };
    const Currency total = c(v.vlr_cred_apu) + c(v.vlr_cred_ext_apu);
    const Currency disponivel =
        total - c(v.vlr_cred_desc_pa_ant) - c(v.vlr_cred_per_pa_ant) - c(v.vlr_cred_dcomp_pa_ant);
    const Currency final_ = disponivel - c(v.vlr_cred_desc_efd) - c(v.vlr_cred_per_efd) -
                            c(v.vlr_cred_dcomp_efd) - c(v.vlr_cred_trans) - c(v.vlr_cred_out);
    return {total.ToDouble(), disponivel.ToDouble(), final_.ToDouble()};
}

QString Descricao(const QString& NomeCampo, bool Controle) {
    static const QHash<QString, QString> comuns = {
        {QStringLiteral("COD_FCONTRIBUINTE"), QStringLiteral("Contribuinte")},
        {QStringLiteral("DTA_INI_ESCRITA"), QStringLiteral("Dta Ini")},
        {QStringLiteral("DTA_FIM_ESCRITA"), QStringLiteral("Dta Fin")},
        {QStringLiteral("FLG_TIPO_CONTRIB"), QStringLiteral("TCont")},
        {QStringLiteral("FLG_IND_ORIGEM_REG"), QStringLiteral("Origem")},
        {QStringLiteral("COD_FTIPO_CREDITO"), QStringLiteral("TCred")},
        {QStringLiteral("FLG_IND_CRED_ORI"), QStringLiteral("TEven")},
        {QStringLiteral("COD_FPARTICIPANTE"), QStringLiteral("Participante")},
        {QStringLiteral("VLR_CRED_APU"), QStringLiteral("Vlr Créd. apur.")},
        {QStringLiteral("VLR_CRED_EXT_APU"), QStringLiteral("Vlr Créd.o Extemp. Apur.")},
        {QStringLiteral("VLR_TOT_CRED_APU"), QStringLiteral("Vlr Tot. Créd. Apur.")},
        {QStringLiteral("VLR_CRED_DESC_PA_ANT"), QStringLiteral("Vlr Créd. Desc. ant.")},
        {QStringLiteral("VLR_CRED_PER_PA_ANT"), QStringLiteral("Vlr Créd. Ped. Ressarc. Ant.")},
        {QStringLiteral("VLR_CRED_DCOMP_PA_ANT"), QStringLiteral("Vlr Créd. Decl. Comp. Ant.")},
        {QStringLiteral("VLR_SD_CRED_DISP_EFD"), QStringLiteral("Sld Créd. Disp. Per.")},
        {QStringLiteral("VLR_CRED_DESC_EFD"), QStringLiteral("Vlr Créd. Desc. Per. Esc.")},
        {QStringLiteral("VLR_CRED_PER_EFD"), QStringLiteral("Vlr Crédito Ped. Ressarc. Per. Esc.")},
        {QStringLiteral("VLR_CRED_DCOMP_EFD"), QStringLiteral("Vlr Crédito Decl. Comp. per. Esc.")},
        {QStringLiteral("VLR_CRED_TRANS"), QStringLiteral("Vlr Créd. Transf. Even. Suc.")},
        {QStringLiteral("VLR_CRED_OUT"), QStringLiteral("Vlr créd. Out. Formas.")},
        {QStringLiteral("VLR_SLD_CRED_FIM"), QStringLiteral("Sld créditos Per.")}};
    static const QHash<QString, QString> controle = {
        {QStringLiteral("NUM_CCREDITO_CONTROLE"), QStringLiteral("ID")},
        {QStringLiteral("DES_TIPO_CONTRIB"), QStringLiteral("Tipo Contribuição")},
        {QStringLiteral("DES_IND_ORIGEM_REG"), QStringLiteral("Tipo Lancto")},
        {QStringLiteral("DES_TIPO_CREDITO"), QStringLiteral("Tipo Crédito")},
        {QStringLiteral("DES_IND_CRED_ORI"), QStringLiteral("Origem Crédito")},
        {QStringLiteral("NOM_PARTICIPANTE"), QStringLiteral("Particpante")}};
    static const QHash<QString, QString> uso = {
        {QStringLiteral("NUM_CREDITO_UTILIZADO"), QStringLiteral("ID")},
        {QStringLiteral("NUM_CCREDITO_CONTROLE_REF"), QStringLiteral("ID Cred. Ref.")},
        {QStringLiteral("DTA_INI_ESCRITA_REF"), QStringLiteral("Dta Ini Ref")},
        {QStringLiteral("DTA_FIM_ESCRITA_REF"), QStringLiteral("Dta Fin Ref")}};
    const QString nome = NomeCampo.toUpper();
    const auto c = comuns.constFind(nome);
    if (c != comuns.constEnd())
        return c.value();
    const QHash<QString, QString>& proprias = Controle ? controle : uso;
    return proprias.value(nome, nome);
}

void Formatar(TField* Campo) {
    if (Campo == nullptr || !ColunasValor().contains(Campo->FieldName(), Qt::CaseInsensitive))
        return;
    Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
    Campo->SetEditFormat(QStringLiteral("0.00"));
}

}  // namespace CamposCredito
