#include "U_FaturaNFParcela.h"

#include "U_ConexaoServidor.h"
#include "U_FaturaNF.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_VorstalException.h"

TFaturaNFParcela::TFaturaNFParcela(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                   QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    if (ObjetoPai != nullptr)
        AcertarChaveObjetoFilho(ObjetoPai);
}

TFaturaNFParcela::~TFaturaNFParcela() = default;

void TFaturaNFParcela::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    TClasseNegocioFilho::AcertarChaveObjetoFilho(ObjetoPai);
    const auto* fatura = qobject_cast<const TFaturaNF*>(ObjetoPai);
    if (fatura == nullptr)
        return;
    cod_fcontribuinte = fatura->cod_fcontribuinte;
    cod_festabelecimento = fatura->cod_festabelecimento;
    cod_fparticipante = fatura->cod_fparticipante;
    cod_fatura_nf = fatura->cod_fatura_nf;
    cod_fsistema = fatura->cod_fsistema;
    chv_escrita = fatura->chv_escrita;
    if (!fatura->cnpj_licenca().isEmpty())
        Setcnpj_licenca(fatura->cnpj_licenca());
}

QString TFaturaNFParcela::SQLListarFilhos() {
    const auto* fatura = qobject_cast<const TFaturaNF*>(FObjetoNegocioPai);
    const auto valor = [fatura](const QString& proprio, const QString TFaturaNF::*campo) {
        return TConexaoServidor::Texto(fatura != nullptr ? fatura->*campo : proprio);
    };
    return QStringLiteral(
               "select fp.cod_fcontribuinte, fp.cod_festabelecimento, fp.cod_fparticipante, "
               "fp.cod_fatura_nf, fp.cod_fsistema, fp.chv_escrita, fp.num_parcela, "
               "fp.dta_vencimento, fp.vlr_parcela, fp.dta_escrita_fiscal, fp.flg_status_reg "
               "from tab_fatura_nf_parcela fp where fp.COD_FCONTRIBUINTE = ") +
           valor(cod_fcontribuinte, &TFaturaNF::cod_fcontribuinte) +
           QStringLiteral(" and fp.COD_FESTABELECIMENTO = ") +
           valor(cod_festabelecimento, &TFaturaNF::cod_festabelecimento) +
           QStringLiteral(" and fp.COD_FPARTICIPANTE = ") +
           valor(cod_fparticipante, &TFaturaNF::cod_fparticipante) +
           QStringLiteral(" and fp.COD_FSISTEMA = ") +
           valor(cod_fsistema, &TFaturaNF::cod_fsistema) +
           QStringLiteral(" and fp.CHV_ESCRITA = ") +
           QString::number(fatura != nullptr ? fatura->chv_escrita : chv_escrita) +
           QStringLiteral(" and fp.COD_FATURA_NF = ") +
           valor(cod_fatura_nf, &TFaturaNF::cod_fatura_nf) +
           FiltroLicenca(fatura != nullptr ? fatura->cnpj_licenca() : cnpj_licenca(),
                         QStringLiteral("fp"));
}

void TFaturaNFParcela::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioFilho::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    const QString n = Campo->FieldName().toUpper();
    if (n == QLatin1String("DTA_VENCIMENTO"))
        Campo->SetDisplayFormat(QStringLiteral("DD/MM/YYYY"));
    else if (n == QLatin1String("VLR_PARCELA"))
        Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
}

void TFaturaNFParcela::DataSetToAtributoFixo(TClientDataSet* /*DataSet*/) {
    throw EVorstalError(QStringLiteral("Método DataSetToAtributoFixo não Implementado."));
}

QString TFaturaNFParcela::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    throw EVorstalError(QStringLiteral("Método MontarSQLInclusaoIntegracao não Implementado"));
}
