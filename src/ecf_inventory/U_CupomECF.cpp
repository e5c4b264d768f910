/*
 * Lists the coupons of one ECF unit and day by grouping the item rows of tab_fmovto_ecf. The
 * parent object supplies unit, day and tenant through DiaECF::DoPai, and DiaECF::Filtro turns them
 * into the where clause. Captions are borrowed from TMovtoECF.
 */
#include "U_CupomECF.h"

#include "U_ConexaoServidor.h"
#include "U_DiaECF.h"
#include "U_Field.h"
#include "U_MovtoECF.h"

TCupomECF::TCupomECF(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {}

TCupomECF::~TCupomECF() = default;

QString TCupomECF::SQLListarFilhos() {
    const DiaECF::TDiaECF dia = DiaECF::DoPai(FObjetoNegocioPai);
    // Each plain column of the select also has to stand in the group by; three item rows that
    // share all six collapse into one row with num_itens = 3.
    return QStringLiteral(
               "select ecf.cod_fcontribuinte, ecf.cod_festabelecimento, ecf.num_ecf, "
               "ecf.nr_seq_oper, ecf.dta_movto_ecf, ecf.chv_cfe, count(*) as num_itens, "
               "sum(ecf.vlr_item) as vlr_item, sum(ecf.vlr_desconto) as vlr_desconto, "
               "sum(ecf.vlr_acrescimo) as vlr_acrescimo, sum(ecf.vlr_pis) as vlr_pis, "
               "sum(ecf.vlr_cofins) as vlr_cofins, sum(ecf.vlr_icms) as vlr_icms, "
               "sum(ecf.vlr_cancelado) as vlr_cancelado from tab_fmovto_ecf ecf where") +
           DiaECF::Filtro(QStringLiteral("ecf"), dia, FConexaoServidor) +
           QStringLiteral(
               " group by ecf.cod_fcontribuinte, ecf.cod_festabelecimento, ecf.num_ecf, "
               "ecf.nr_seq_oper, ecf.dta_movto_ecf, ecf.chv_cfe order by ecf.cod_fcontribuinte, "
               "ecf.cod_festabelecimento, ecf.num_ecf, ecf.nr_seq_oper, ecf.dta_movto_ecf");
}

QString TCupomECF::RetornarDescCampo(const QString& NomeCampo) {
    return TMovtoECF::DescricaoCampo(NomeCampo);
}

void TCupomECF::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioFilho::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    const QString n = Campo->FieldName().toUpper();
    // The name was upper-cased first, so vlr_pis matches the VLR_ prefix too; num_itens matches
    // neither branch and keeps the base class's format.
    if (n == QLatin1String("DTA_MOVTO_ECF"))
        Campo->SetDisplayFormat(QStringLiteral("DD/MM/YYYY"));
    else if (n.startsWith(QLatin1String("VLR_")))
        Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
}
