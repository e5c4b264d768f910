#include "U_MovtoECFNFP.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_InclusaoLinhaECF.h"

namespace {

const QStringList kColunasItemNFP = {
    QStringLiteral("cod_fcontribuinte"), QStringLiteral("cod_festabelecimento"),
    QStringLiteral("num_ecf"),           QStringLiteral("dta_movto_ecf"),
    QStringLiteral("nr_seq_oper"),       QStringLiteral("num_fmovto_ecf"),
    QStringLiteral("cod_fproduto"),      QStringLiteral("cod_ftipo_ativ_item"),
    QStringLiteral("cod_fbarras"),       QStringLiteral("pr_cbarra"),
    QStringLiteral("und_mvto_ecf"),      QStringLiteral("qtd_item"),
    QStringLiteral("vlr_item"),          QStringLiteral("vlr_desconto"),
    QStringLiteral("vlr_acrescimo"),     QStringLiteral("qtd_cancelado"),
    QStringLiteral("vlr_cancelado"),     QStringLiteral("vlr_bc_icms"),
    QStringLiteral("vlr_bc_pis"),        QStringLiteral("vlr_bc_cofins"),
    QStringLiteral("cod_fncm"),          QStringLiteral("cod_fparticipante"),
    QStringLiteral("nom_participante"),  QStringLiteral("cod_fsistema"),
    QStringLiteral("cnpj_licenca"),      QStringLiteral("flg_ind_trib"),
    QStringLiteral("num_tot_ecf"),       QStringLiteral("alq_icms")};

}  // namespace

TMovtoECFNFP::TMovtoECFNFP(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                           QObject* parent)
    : TMovtoECF(ConexaoServidor, ObjetoPai, parent) {}

TMovtoECFNFP::~TMovtoECFNFP() = default;

QStringList TMovtoECFNFP::ColunasInclusaoIntegracao() const {
    return kColunasItemNFP;
}

QVariantList TMovtoECFNFP::ValoresInclusaoIntegracao(TClientDataSet* DataSet) {
    return InclusaoLinhaECF::ValoresInsercao(kColunasItemNFP, DataSet);
}

QString TMovtoECFNFP::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    QStringList colunas = kColunasItemNFP;
    colunas.removeAll(QStringLiteral("cnpj_licenca"));  // written when the row carries it
    return InclusaoLinhaECF::MontarInsercao(PegarNomeTabelaSQL(), colunas, DataSet,
                                            FConexaoServidor);
}
