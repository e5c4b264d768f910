#include "U_Estabelecimento.h"

#include "U_ConexaoServidor.h"

TEstabelecimento::TEstabelecimento(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TEstabelecimento::~TEstabelecimento() = default;

QString TEstabelecimento::SQLComboEstabelecimento(const QString& cod_fcontribuinte,
                                                  const QString& valor) {
    const QString padrao = valor.contains(QLatin1Char('%'))
                               ? valor
                               : QStringLiteral("%") + valor + QStringLiteral("%");
    const QString descricao = QStringLiteral(
        "concat(et.cod_festabelecimento, ' - ', et.nom_estabelecimento, ' - Perfil ', "
        "et.flg_perfil)");
    return QStringLiteral(
               "select et.cod_festabelecimento as chave_combo, %1 as desc_combo, "
               "et.num_ie_estabelecimento, et.cod_fcontribuinte, et.nom_estabelecimento, "
               "mn.des_municipio, et.end_logr_estabelecimento, et.end_num_estabelecimento, "
               "et.end_compl_estabelecimento, et.end_bairro_estabelecimento, "
               "et.flg_ind_atividade, ct.flg_ind_ativ, ct.flg_inc_trib, et.cod_fmunicipio "
               "from tab_festabelecimento et "
               "inner join tab_fmunicipio mn on mn.cod_fmunicipio = et.cod_fmunicipio "
               "inner join tab_fcontribuinte ct on ct.cod_fcontribuinte = et.cod_fcontribuinte "
               "where upper(%1) like upper(%2) "
               "and et.cod_fcontribuinte = %3 "
               "order by et.cod_festabelecimento")
        .arg(descricao, TConexaoServidor::Texto(padrao),
             TConexaoServidor::Texto(cod_fcontribuinte));
}
