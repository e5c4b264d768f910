/*
 * Ties rate lines to their summary map by copying the header's key and common fields into each
 * line and by listing lines with that same key. The copy is a snapshot, so a header changed later
 * reaches its lines only through AcertarChaveObjetoFilho.
 */
#include "U_MR_DET.h"

#include "U_ConexaoServidor.h"
#include "U_FiltroLicenca.h"
#include "U_MR_CAB.h"

TMRDET::TMRDET(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    CopiarCabecalho(ObjetoPai);
}

TMRDET::~TMRDET() = default;

void TMRDET::CopiarCabecalho(TClasseNegocio* ObjetoPai) {
    const auto* cab = qobject_cast<TMRCAB*>(ObjetoPai);
    // With no parent, or one that is not a TMRCAB, the line keeps the values it already has.
    if (cab == nullptr)
        return;
    cod_fcontribuinte = cab->cod_fcontribuinte;
    cod_festabelecimento = cab->cod_festabelecimento;
    lj_associacao = cab->lj_associacao;
    lj_codig = cab->lj_codig;
    cod_fsistema = cab->cod_fsistema;
    num_funcao = cab->num_funcao;
    dta_movimento = cab->dta_movimento;
    num_id = cab->num_id;
    num_ecf = cab->num_ecf;
    num_seq_operacao = cab->num_seq_operacao;
    flg_ind_equipamento = cab->flg_ind_equipamento;
    // An empty tenant in the header must not erase the one the line already holds.
    if (!cab->cnpj_licenca().isEmpty())
        Setcnpj_licenca(cab->cnpj_licenca());
}

void TMRDET::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    // The base class runs first, so the header values copied afterwards prevail.
    TClasseNegocioFilho::AcertarChaveObjetoFilho(ObjetoPai);
    CopiarCabecalho(ObjetoPai);
}

QString TMRDET::SQLListarFilhos() {
    const auto* cab = qobject_cast<TMRCAB*>(FObjetoNegocioPai);
    // Without a header the key falls back to empty codes and num_id 0, so the statement is still
    // complete.
    const QString contribuinte = cab != nullptr ? cab->cod_fcontribuinte : QString();
    const QString estabelecimento = cab != nullptr ? cab->cod_festabelecimento : QString();
    const qint64 id = cab != nullptr ? cab->num_id : 0;
    return QStringLiteral("select * from tab_mr_det where COD_FCONTRIBUINTE = ") +
           TConexaoServidor::Texto(contribuinte) + QStringLiteral(" and cod_festabelecimento = ") +
           TConexaoServidor::Texto(estabelecimento) + QStringLiteral(" and num_id = ") +
           QString::number(id) + FiltroLicenca(cab != nullptr ? cab->cnpj_licenca() : QString()) +
           QStringLiteral(" order by alq_tributacao");
}

QString TMRDET::RetornarDescCampo(const QString& NomeCampo) {
    const QString nome = NomeCampo.toUpper();
    if (nome == QLatin1String("COD_FCONTRIBUINTE"))
        return QStringLiteral("Contribuinte");
    if (nome == QLatin1String("COD_FESTABELECIMENTO"))
        return QStringLiteral("Estabelecimento");
    return nome;
}
